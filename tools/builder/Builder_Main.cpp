// hollin-build: writes a game-data container from a content tree.
//
//   hollin-build CONTENT_DIR -o OUTPUT [--functions FILE] [--names FILE] [--depfile FILE] [--sound-cache DIR]
//   hollin-build CONTENT_DIR --gallery SHEET.png
//   hollin-build CONTENT_DIR --frames NAME... DIR
//   hollin-build CONTENT_DIR --map ROOM MAP.png
//   hollin-build CONTENT_DIR --sound NAME OUT.wav
//
// --functions writes the compiled functions in code-index order, one name a
// line; --names writes the names game code may use (its resources and
// scripts, "KIND NAME" a line); --depfile writes a make-style list of every
// file the build read; --gallery draws every sprite's first frame on one
// labelled sheet (with -o the container is written too); --frames writes
// DIR/NAME.png for each sprite named: its frames at full size side by side,
// the origin ticked on the margins and, under each frame, the area it
// collides by; --sound-cache keeps
// the synthesised sounds in DIR for the next build (of any tree) to take;
// --sound writes one synthesised sound as a WAVE file at its volume, to
// listen to or to look at.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/builder/Builder_Build.h"
#include "tools/builder/Builder_Frames.h"
#include "tools/builder/Builder_Gallery.h"
#include "tools/builder/Builder_Map.h"
#include "tools/builder/Builder_Sound.h"

namespace {

// Writes a file through a temporary name, so that a failed build never
// leaves half a file behind.
bool WriteFile(const std::string& path, const void* data, size_t size) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string Escape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out.push_back('\\');
        if (c == '$') out.push_back('$');
        out.push_back(c);
    }
    return out;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: hollin-build CONTENT_DIR -o OUTPUT [--functions FILE] [--names FILE] [--depfile FILE]\n"
                 "                   [--sound-cache DIR]\n"
                 "       hollin-build CONTENT_DIR --names FILE [--depfile FILE]\n"
                 "       hollin-build CONTENT_DIR --gallery SHEET.png\n"
                 "       hollin-build CONTENT_DIR --frames NAME... DIR\n"
                 "       hollin-build CONTENT_DIR --map ROOM MAP.png\n"
                 "       hollin-build CONTENT_DIR --sound NAME OUT.wav\n");
    return 2;
}

// Draws the gallery sheet of the tree's sprites.
int WriteGallery(const std::string& root, const std::string& path) {
    Content content;
    BuildDiagnostics diag;
    Image sheet;
    std::vector<GalleryCell> cells;
    std::vector<uint8_t> png;
    std::string error;
    bool ok = Content_LoadTree(root, &content, diag) && Gallery_Render(content, &sheet, &cells, diag);
    if (!ok) {
        std::fprintf(stderr, "%s", diag.Text().c_str());
        std::fprintf(stderr, "hollin-build: %s was not written\n", path.c_str());
        return 1;
    }
    if (!Image_EncodePng(sheet, 6, &png, &error) || !WriteFile(path, png.data(), png.size())) {
        std::fprintf(stderr, "hollin-build: cannot write %s %s\n", path.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

// Writes the frames' sheet of each named sprite into the folder.
int WriteFrames(const std::string& root, const std::vector<std::string>& names, const std::string& folder) {
    Content content;
    BuildDiagnostics diag;
    if (!Content_LoadTree(root, &content, diag)) {
        std::fprintf(stderr, "%s", diag.Text().c_str());
        return 1;
    }
    int result = 0;
    for (const std::string& name : names) {
        auto s = std::find_if(content.sprites.begin(), content.sprites.end(),
                              [&](const SpriteDef& d) { return d.name == name; });
        if (s == content.sprites.end()) {
            std::fprintf(stderr, "hollin-build: the tree has no sprite %s\n", name.c_str());
            result = 1;
            continue;
        }
        Image sheet;
        std::vector<uint8_t> png;
        std::string error, path = folder + "/" + name + ".png";
        if (!Frames_Render(*s, &sheet, diag)) {
            std::fprintf(stderr, "%s", diag.Text().c_str());
            std::fprintf(stderr, "hollin-build: %s was not written\n", path.c_str());
            result = 1;
            continue;
        }
        if (!Image_EncodePng(sheet, 6, &png, &error) || !WriteFile(path, png.data(), png.size())) {
            std::fprintf(stderr, "hollin-build: cannot write %s %s\n", path.c_str(), error.c_str());
            result = 1;
        }
    }
    return result;
}

// Draws the map of one room.
int WriteMap(const std::string& root, const std::string& room, const std::string& path) {
    Content content;
    BuildDiagnostics diag;
    Image map;
    std::vector<uint8_t> png;
    std::string error;
    if (!Content_LoadTree(root, &content, diag) || !Map_Render(content, room, &map, diag)) {
        std::fprintf(stderr, "%s", diag.Text().c_str());
        std::fprintf(stderr, "hollin-build: %s was not written\n", path.c_str());
        return 1;
    }
    if (!Image_EncodePng(map, 6, &png, &error) || !WriteFile(path, png.data(), png.size())) {
        std::fprintf(stderr, "hollin-build: cannot write %s %s\n", path.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

// Writes one synthesised sound of the tree.
int WriteSound(const std::string& root, const std::string& name, const std::string& path) {
    Content content;
    BuildDiagnostics diag;
    if (!Content_LoadTree(root, &content, diag)) {
        std::fprintf(stderr, "%s", diag.Text().c_str());
        return 1;
    }
    for (const SoundDef& s : content.sounds) {
        if (s.name != name) continue;
        if (!s.sourceFile.empty() || s.tones.empty()) {
            std::fprintf(stderr, "hollin-build: the sound %s is not synthesised\n", name.c_str());
            return 1;
        }
        std::vector<uint8_t> wave = Sound_WaveFile(Sound_Synthesize(s), s.rate);
        if (!WriteFile(path, wave.data(), wave.size())) {
            std::fprintf(stderr, "hollin-build: cannot write %s\n", path.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "hollin-build: the tree has no sound %s\n", name.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, output, functions, names, depfile, gallery, map_room, map_file, sound_cache, sound_name,
        sound_file;
    std::vector<std::string> frame_names;  // the sprites named after --frames, then their folder
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        auto value = [&](std::string* into) {
            if (i + 1 >= argc) return false;
            *into = argv[++i];
            return true;
        };
        if (arg == "-o") {
            if (!value(&output)) return Usage();
        } else if (arg == "--functions") {
            if (!value(&functions)) return Usage();
        } else if (arg == "--names") {
            if (!value(&names)) return Usage();
        } else if (arg == "--depfile") {
            if (!value(&depfile)) return Usage();
        } else if (arg == "--sound-cache") {
            if (!value(&sound_cache)) return Usage();
        } else if (arg == "--sound") {
            if (!value(&sound_name) || !value(&sound_file)) return Usage();
        } else if (arg == "--map") {
            if (!value(&map_room) || !value(&map_file)) return Usage();
        } else if (arg == "--frames") {
            while (i + 1 < argc && argv[i + 1][0] != '-') frame_names.push_back(argv[++i]);
            if (frame_names.size() < 2) return Usage();
        } else if (arg == "--gallery") {
            if (!value(&gallery)) return Usage();
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else if (root.empty()) {
            root = arg;
        } else {
            return Usage();
        }
    }
    if (!frame_names.empty()) {
        if (root.empty() || !output.empty() || !names.empty() || !gallery.empty() || !map_file.empty() ||
            !sound_file.empty())
            return Usage();
        std::string folder = frame_names.back();
        frame_names.pop_back();
        return WriteFrames(root, frame_names, folder);
    }
    if (!sound_file.empty()) {
        if (root.empty() || !output.empty() || !names.empty() || !gallery.empty() || !map_file.empty()) return Usage();
        return WriteSound(root, sound_name, sound_file);
    }
    if (root.empty() || (output.empty() && names.empty() && gallery.empty() && map_file.empty())) return Usage();
    if (!map_file.empty()) {
        int result = WriteMap(root, map_room, map_file);
        if (result != 0 || (output.empty() && names.empty() && gallery.empty())) return result;
    }
    if (!gallery.empty()) {
        int result = WriteGallery(root, gallery);
        if (result != 0 || (output.empty() && names.empty())) return result;
    }

    Sound_SetCache(sound_cache);
    BuildOutput built;
    BuildDiagnostics diag;
    std::vector<std::string> files;
    if (output.empty()) {
        // Only the names: the tree is read, nothing is built.
        if (!Build_Names(root, &built.names, &files, diag)) {
            std::fprintf(stderr, "%s", diag.Text().c_str());
            std::fprintf(stderr, "hollin-build: %s was not written\n", names.c_str());
            return 1;
        }
        output = names;
    } else if (!Build_Tree(root, &built, &files, diag)) {
        std::fprintf(stderr, "%s", diag.Text().c_str());
        std::fprintf(stderr, "hollin-build: %s was not written\n", output.c_str());
        return 1;
    }
    if (output != names && !WriteFile(output, built.container.data(), built.container.size())) {
        std::fprintf(stderr, "hollin-build: cannot write %s\n", output.c_str());
        return 1;
    }
    if (!functions.empty()) {
        std::string text;
        for (const std::string& name : built.functions) text += name + "\n";
        if (!WriteFile(functions, text.data(), text.size())) {
            std::fprintf(stderr, "hollin-build: cannot write %s\n", functions.c_str());
            return 1;
        }
    }
    if (!names.empty()) {
        std::string text;
        for (const std::string& line : built.names) text += line + "\n";
        if (!WriteFile(names, text.data(), text.size())) {
            std::fprintf(stderr, "hollin-build: cannot write %s\n", names.c_str());
            return 1;
        }
    }
    if (!depfile.empty()) {
        std::string text = Escape(output) + ":";
        for (const std::string& file : files) text += " \\\n  " + Escape(file);
        text += "\n";
        if (!WriteFile(depfile, text.data(), text.size())) {
            std::fprintf(stderr, "hollin-build: cannot write %s\n", depfile.c_str());
            return 1;
        }
    }
    return 0;
}
