/*
 * Turns loaded game content into one binary container and lists the resource names that game code
 * may use. ContainerBuild works in two phases over shared members: preparation resolves names,
 * numbers functions and ids, renders pictures, makes the audio and packs texture pages, then the
 * chunk writers turn those results into records through one ContainerWriter. Mistakes collect in
 * the shared diagnostics, and writing starts only if none was reported. Records point ahead
 * through symbols, which are made first and defined where their target is written. Build_Tree adds
 * loading from disk, while Build_Names loads and lists without building.
 */
#include "tools/builder/Builder_Build.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <sstream>
#include <set>
#include <thread>

#include "Files/Room/Room_Layout.h"
#include "tools/builder/Builder_Font.h"
#include "tools/builder/Builder_Image.h"
#include "tools/builder/Builder_Pack.h"
#include "tools/builder/Builder_Sound.h"
#include "tools/builder/Builder_Writer.h"

namespace {

constexpr int32_t FORMAT_VERSION = 13;
constexpr int32_t EVENT_KINDS = 12;
constexpr int32_t ACTION_RECORD_SIZE = 64;
constexpr int32_t ACTION_CODE_INDEX_AT = 32;
// Written as the parent of an object that has none, in place of the -1 that Lookup returns. The
// sprite and mask fields of the same record keep the plain -1.
constexpr int32_t NO_PARENT = -100;
// Both id bases are exclusive: the first ids handed out are 100001 and 10000001, and AssignIds
// reports an explicit id that is not above its base.
constexpr int32_t FIRST_INSTANCE_ID = 100000;
constexpr int32_t FIRST_TILE_ID = 10000000;
constexpr int32_t PAGE_GAP = 2;
// Limit for each side of a sprite or background. WriteTPAG casts frame sizes to int16_t, whose
// largest value is 32767, so 16384 still fits; a limit above 32767 would wrap in the record.
constexpr int32_t LARGEST_PICTURE = 16384;

// Windows-1252 to Unicode: the code-page table at the end of the FONT chunk.
constexpr uint16_t CP1252_HIGH[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Maps each name to its position in the list, which is the index that records store. Entries
// without a name are left out, so an empty name is never found. When two entries share a name,
// emplace keeps the first one's index.
template <typename T>
std::map<std::string, int32_t> NameMap(const std::vector<T>& list) {
    std::map<std::string, int32_t> map;
    for (size_t i = 0; i < list.size(); i++) {
        if (!list[i].name.empty()) map.emplace(list[i].name, static_cast<int32_t>(i));
    }
    return map;
}

// A picture that goes onto a texture page, with the frame it was cut from.
struct PageItem {
    Image picture;  // the trimmed picture
    // Where the trimmed picture sits inside the untrimmed frame; both stay 0 when nothing was
    // trimmed.
    int32_t xOffset = 0, yOffset = 0;
    int32_t untrimmedW = 0, untrimmedH = 0;
    // Width and height are set by AddPageItem; position and page are known only after PackPages
    // has copied the packed rectangle back.
    PackRect rect;
    // Stays NO_SYMBOL until Run gives every item its symbol, just before the first chunk is
    // written.
    Symbol entry = NO_SYMBOL;
};

// What MakeSprites works out for one sprite and WriteSPRT writes. The vector of these runs
// parallel to the content's sprites, so a slot without a name has an empty entry here.
struct SpriteBuild {
    // Indexes into items_, one per frame in frame order. They are indexes and not pointers because
    // items_ grows while sprites, backgrounds and fonts are added.
    std::vector<size_t> frameItems;
    int32_t width = 0, height = 0;
    int32_t box[4] = {};  // left, top, right, bottom
    // Empty for no masks, one mask for Shared, or one per frame for Separate. WriteSPRT writes the
    // count from this size.
    std::vector<std::vector<uint8_t>> masks;
};

// The code entries in code-index order, by the name that the content gives
// them. A compiled function is its own name; source text ("text:" and its
// file) gets the file's stem as its name and carries the text.
struct FunctionTable {
    std::vector<std::string> names;
    std::vector<std::string> sources;  // empty for a compiled function
    std::vector<bool> isText;
    // Keyed by the name exactly as the content gives it, prefix included, and not by the shortened
    // entry name in names. A lookup must therefore use the content's spelling.
    std::map<std::string, int32_t> index;

    // Returns the code index of a function and appends an entry the first time the name is seen; a
    // repeat returns the earlier index. The three vectors grow together, so one index fits them
    // all. A source file that cannot be read is reported but still gets its entry, so the
    // numbering goes on and later mistakes are found too.
    int32_t Add(const std::string& name, BuildDiagnostics& diag) {
        auto found = index.find(name);
        if (found != index.end()) return found->second;
        int32_t i = static_cast<int32_t>(names.size());
        std::string source;
        bool text = name.rfind(CODE_TEXT_PREFIX, 0) == 0;
        std::string entry_name = name;
        if (text) {
            std::filesystem::path path = name.substr(std::strlen(CODE_TEXT_PREFIX));
            // The stem drops both the folder and the last extension, so a path ending in
            // scripts/open_door.gml gives the entry name open_door.
            entry_name = path.stem().string();
            std::ifstream in(path, std::ios::binary);
            std::stringstream content;
            // Reading through the buffer leaves the state of the input stream as opening it left
            // it. The test below therefore catches a file that did not open, while an empty file
            // sets the fail bit on content only and is accepted as empty source.
            content << in.rdbuf();
            source = content.str();
            if (!in) diag.Error(path.string() + ": the source text cannot be read");
            if (source.find('\0') != std::string::npos) diag.Error(path.string() + ": the source text holds a NUL byte");
        }
        names.push_back(entry_name);
        sources.push_back(source);
        isText.push_back(text);
        index.emplace(name, i);
        return i;
    }
};

// One object serves one build: Run appends to the members and nothing clears them, so a second Run
// on the same object would add to the first one's results. Content and diagnostics are held by
// reference and must outlive it.
class ContainerBuild {
public:
    ContainerBuild(const Content& content, BuildDiagnostics& diag) : c_(content), diag_(diag) {}
    bool Run(BuildOutput* output);

private:
    // Preparation
    void ResolveNames();
    void MakeFunctionTable();
    bool LoadPng(const std::string& path, const Image** image);
    bool RenderPicture(const PictureDef& picture, int32_t width, int32_t height, Image* out, const std::string& where);
    size_t AddPageItem(const Image& frame, bool trim, const std::string& what);
    void MakeSprites();
    void MakeBackgrounds();
    void MakeFonts();
    void MakeSounds();
    std::vector<int32_t> PictureGroups() const;
    bool PackPages();
    void AssignIds();
    void CheckReferences();

    int32_t Lookup(const std::map<std::string, int32_t>& names, const std::string& name, const char* kind,
                   const std::string& file, int line);
    int32_t Function(const std::string& name) const;

    // Chunks
    std::vector<Symbol> List(size_t count, const std::vector<bool>& present);
    void Action(int32_t code_index);
    void WriteGEN8();
    void WriteOPTN();
    void WriteEXTN();
    void WriteSOND();
    void WriteSPRT();
    void WriteBGND();
    void WritePATH();
    void WriteSCPT();
    void WriteCODE();
    void WriteSHDR();
    void WriteFONT();
    void WriteTMLN();
    void WriteOBJT();
    void WriteROOM();
    void WriteTPAG();
    void WriteTXTR();
    void WriteAUDO();
    void Begin(const char (&tag)[5]);

    const Content& c_;
    BuildDiagnostics& diag_;
    ContainerWriter w_;
    std::map<std::string, int32_t> sprites_, backgrounds_, objects_, rooms_;
    FunctionTable functions_;
    // Decoded PNG files by path, so that a strip shared by many frames is decoded once. LoadPng
    // hands out pointers into this map; they stay valid as it grows because std::map does not move
    // its elements.
    std::map<std::string, Image> pngs_;
    std::vector<PageItem> items_;
    std::vector<SpriteBuild> spriteBuilds_;
    // Index into items_ for each background, or -1 where there is no picture. It is signed for
    // that reason, and fontItems_ works the same way.
    std::vector<int64_t> backgroundItems_;
    std::vector<int64_t> fontItems_;
    std::vector<FontAtlas> atlases_;
    std::vector<std::vector<uint8_t>> audio_;  // AUDO entries
    std::vector<int32_t> soundAudio_;          // AUDO index of each sound
    std::vector<std::vector<uint8_t>> pagePngs_;
    // Indexed by room, then by the position of the instance or tile in that room. WriteROOM reads
    // them with the same two indexes, so AssignIds must push one id for every entry, whether
    // explicit or generated.
    std::vector<std::vector<int32_t>> instanceIds_, tileIds_;
    // The highest ids in use, or the bases if there are none. WriteGEN8 writes them, so AssignIds
    // has to run before it.
    int32_t lastInstanceId_ = FIRST_INSTANCE_ID, lastTileId_ = FIRST_TILE_ID;
    std::vector<int32_t> roomOrder_;
};

int32_t ContainerBuild::Lookup(const std::map<std::string, int32_t>& names, const std::string& name,
                               const char* kind, const std::string& file, int line) {
    if (name.empty()) return -1;
    auto found = names.find(name);
    if (found != names.end()) return found->second;
    diag_.Error(file, line, std::string("no ") + kind + " is named " + name);
    return -1;
}

// Gives the code index for a function named by the content, or -1 for an empty or unknown name. It
// reports nothing, so it relies on MakeFunctionTable having added every function that a record
// names.
int32_t ContainerBuild::Function(const std::string& name) const {
    if (name.empty()) return -1;
    auto found = functions_.index.find(name);
    return found == functions_.index.end() ? -1 : found->second;
}

void ContainerBuild::ResolveNames() {
    sprites_ = NameMap(c_.sprites);
    backgrounds_ = NameMap(c_.backgrounds);
    objects_ = NameMap(c_.objects);
    rooms_ = NameMap(c_.rooms);
    // Without an explicit order the named rooms run in index order. With rooms at slots 0 and 2
    // and an unnamed slot 1, the order becomes 0, 2. An unknown name in an explicit order leaves
    // -1 in the list and an error, which stops the build before the list is written.
    if (c_.game.roomOrder.empty()) {
        for (size_t i = 0; i < c_.rooms.size(); i++) {
            if (!c_.rooms[i].name.empty()) roomOrder_.push_back(static_cast<int32_t>(i));
        }
    } else {
        for (const std::string& name : c_.game.roomOrder) {
            roomOrder_.push_back(Lookup(rooms_, name, "room", (std::filesystem::path(c_.root) / "game.txt").string(), 0));
        }
    }
}

// Fixes the code indexes that scripts, events, timelines, rooms and instances are written with.
// The order of the Add calls is the order of the CODE entries, so moving one of these loops
// renumbers the functions. A function used in several places keeps the index from its first use.
void ContainerBuild::MakeFunctionTable() {
    for (const ScriptDef& s : c_.scripts) {
        size_t before = functions_.names.size();
        functions_.Add(s.function, diag_);
        // A table that did not grow means the function was known already. Scripts are added before
        // everything else, so at this point only an earlier script can have added it; running this
        // loop after the events would make the message wrong.
        if (functions_.names.size() == before) {
            diag_.Error((std::filesystem::path(c_.root) / "scripts.txt").string() + ": the script " + s.name + " runs " + s.function +
                        ", which another script runs already");
        }
    }
    for (const ObjectDef& o : c_.objects) {
        // A copy, because resolving the sub-objects and sorting change the events and the content
        // is const. WriteOBJT makes the same copy and sorts it the same way.
        std::vector<EventDef> events = o.events;
        for (EventDef& e : events) {
            // An event that names another object uses that object's index as its sub-kind. This
            // has to happen before the sort, which compares the sub-kinds.
            if (!e.subObject.empty()) e.subKind = Lookup(objects_, e.subObject, "object", o.file, e.line);
        }
        std::stable_sort(events.begin(), events.end(), [](const EventDef& a, const EventDef& b) {
            return a.kind != b.kind ? a.kind < b.kind : a.subKind < b.subKind;
        });
        for (size_t i = 0; i < events.size(); i++) {
            // After the sort, two events of the same kind and sub-kind stand side by side, so
            // comparing each with its predecessor finds every duplicate. The stable sort keeps
            // them in file order, so the error points to the later one.
            if (i > 0 && events[i].kind == events[i - 1].kind && events[i].subKind == events[i - 1].subKind) {
                diag_.Error(o.file, events[i].line, "the object has this event twice");
            }
            functions_.Add(events[i].function, diag_);
        }
    }
    for (const TimelineDef& t : c_.timelines) {
        for (const auto& [step, function] : t.moments) functions_.Add(function, diag_);
    }
    for (const RoomDef& r : c_.rooms) {
        if (!r.code.empty()) functions_.Add(r.code, diag_);
    }
    for (const RoomDef& r : c_.rooms) {
        for (const InstanceDef& in : r.instances) {
            if (!in.code.empty()) functions_.Add(in.code, diag_);
        }
    }
}

// Sets the pointer only on success and reports the error itself, so callers just give up on their
// item. Only successful loads are kept; a file that failed is tried again at its next use.
bool ContainerBuild::LoadPng(const std::string& path, const Image** image) {
    auto found = pngs_.find(path);
    if (found == pngs_.end()) {
        Image loaded;
        std::string error;
        if (!Image_LoadPng(path, &loaded, &error)) {
            diag_.Error(error);
            return false;
        }
        found = pngs_.emplace(path, std::move(loaded)).first;
    }
    *image = &found->second;
    return true;
}

// Builds one frame from a blank canvas: first the PNG, if there is one, then the drawing
// operations on top of it. A picture without a PNG is made of the operations alone.
bool ContainerBuild::RenderPicture(const PictureDef& picture, int32_t width, int32_t height, Image* out,
                                   const std::string& where) {
    *out = Image(width, height);
    if (!picture.png.empty()) {
        const Image* png = nullptr;
        if (!LoadPng(picture.png, &png)) return false;
        // A PNG may hold several frames side by side. A 96 pixel wide file with a strip count of 3
        // gives frames of 32 pixels, and strip index 2 is cut from x = 64.
        int32_t frame_w = png->width / picture.stripCount;
        if (frame_w != width || png->height != height) {
            diag_.Error(where + ": the picture " + picture.png + " gives frames of " + std::to_string(frame_w) + "x" +
                        std::to_string(png->height) + ", not " + std::to_string(width) + "x" + std::to_string(height));
            return false;
        }
        out->Paste(png->Crop(picture.stripIndex * frame_w, 0, frame_w, height), 0, 0);
    }
    return Image_Draw(out, picture.ops, diag_, where);
}

// Queues a picture for the texture pages and returns its index in items_. With trim, only the
// opaque box is stored, and the offset together with the untrimmed size lets the frame be placed
// as before. Without trim the picture is kept whole at offset 0.
size_t ContainerBuild::AddPageItem(const Image& frame, bool trim, const std::string& what) {
    PageItem item;
    item.untrimmedW = frame.width;
    item.untrimmedH = frame.height;
    int32_t box[4];
    if (!trim) {
        item.picture = frame;
    } else if (Image_OpaqueBox(frame, box)) {
        item.xOffset = box[0];
        item.yOffset = box[1];
        // The box is inclusive on all sides, hence the + 1: columns 2 to 9 are 8 pixels wide.
        item.picture = frame.Crop(box[0], box[1], box[2] - box[0] + 1, box[3] - box[1] + 1);
    } else {
        item.picture = Image(1, 1);  // a wholly transparent frame keeps one clear pixel
    }
    item.rect.width = item.picture.width;
    item.rect.height = item.picture.height;
    // A picture larger than a page has a page of its own, up to the largest.
    int32_t room = PACK_LARGEST_PAGE - 2 * PAGE_GAP;
    if (item.rect.width > room || item.rect.height > room) {
        diag_.Error(what + ": its picture of " + std::to_string(item.rect.width) + "x" +
                    std::to_string(item.rect.height) + " pixels does not fit a texture page of " +
                    std::to_string(PACK_LARGEST_PAGE) + " pixels (with a gap of " + std::to_string(PAGE_GAP) +
                    " around it)");
    }
    // An item that is too large is queued all the same, so the returned index stays usable. The
    // error keeps Run from reaching the packing.
    items_.push_back(std::move(item));
    return items_.size() - 1;
}

void ContainerBuild::MakeSprites() {
    spriteBuilds_.resize(c_.sprites.size());
    for (size_t i = 0; i < c_.sprites.size(); i++) {
        const SpriteDef& s = c_.sprites[i];
        // The slot stays in spriteBuilds_ with its default values, so that index i still means the
        // same sprite in both lists.
        if (s.name.empty()) continue;
        SpriteBuild& b = spriteBuilds_[i];
        b.width = s.width;
        b.height = s.height;
        // If either side is missing, both come from the first frame's PNG, so a size with just one
        // side given is replaced as a whole. Only frame 0 is asked; RenderPicture then checks that
        // the other PNG frames match.
        if ((b.width == 0 || b.height == 0) && !s.frames.empty() && !s.frames[0].png.empty()) {
            const Image* png = nullptr;
            if (!LoadPng(s.frames[0].png, &png)) continue;
            b.width = png->width / s.frames[0].stripCount;
            b.height = png->height;
        }
        if (b.width < 1 || b.height < 1 || b.width > LARGEST_PICTURE || b.height > LARGEST_PICTURE) {
            diag_.Error(s.file + ": a sprite needs a size from 1 to " + std::to_string(LARGEST_PICTURE) +
                        " pixels (a size line or a PNG frame)");
            continue;
        }
        std::vector<Image> frames(s.frames.size());
        for (size_t f = 0; f < s.frames.size(); f++) {
            RenderPicture(s.frames[f], b.width, b.height, &frames[f], s.file + " frame " + std::to_string(f));
        }
        // This looks at all errors so far, not only this sprite's. After any mistake in the build
        // the remaining sprites are still sized and rendered, which finds their errors, but boxes,
        // masks and page items are skipped because nothing will be written.
        if (!diag_.Ok()) continue;
        // Bounding box.
        if (s.bboxMode == 2) {
            std::copy(s.bbox, s.bbox + 4, b.box);
        } else if (s.bboxMode == 1 || frames.empty()) {
            int32_t full[4] = {0, 0, b.width - 1, b.height - 1};
            int32_t none[4] = {0, 0, 0, 0};
            std::copy(s.bboxMode == 1 ? full : none, (s.bboxMode == 1 ? full : none) + 4, b.box);
        } else {
            // The union of the frames' opaque boxes; a sprite with no opaque
            // pixel keeps the inverted start box.
            int32_t u[4] = {b.width - 1, b.height - 1, 0, 0};
            for (const Image& frame : frames) {
                int32_t box[4];
                if (!Image_OpaqueBox(frame, box)) continue;
                u[0] = std::min(u[0], box[0]);
                u[1] = std::min(u[1], box[1]);
                u[2] = std::max(u[2], box[2]);
                u[3] = std::max(u[3], box[3]);
            }
            std::copy(u, u + 4, b.box);
        }
        // Collision masks: one bit a pixel, rows of whole bytes, bit 7 leftmost.
        size_t stride = (size_t(b.width) + 7) / 8;
        // Combines the frames from first up to but not including last. A bit is set if the pixel
        // is not fully transparent in at least one of them, so the shared mask covers the whole
        // animation.
        auto make_mask = [&](size_t first, size_t last) {
            std::vector<uint8_t> mask(stride * b.height, 0);
            for (size_t f = first; f < last; f++) {
                for (int32_t y = 0; y < b.height; y++) {
                    for (int32_t x = 0; x < b.width; x++) {
                        if (frames[f].Alpha(x, y) > 0) mask[y * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
                    }
                }
            }
            return mask;
        };
        if (!frames.empty()) {
            if (s.masks == MaskMode::Shared) b.masks.push_back(make_mask(0, frames.size()));
            if (s.masks == MaskMode::Separate) {
                for (size_t f = 0; f < frames.size(); f++) b.masks.push_back(make_mask(f, f + 1));
            }
        }
        // The masks above are made from the full frames, so trimming happens only now, on the way
        // to the texture page. Box and mask coordinates therefore refer to the untrimmed sprite.
        for (const Image& frame : frames) b.frameItems.push_back(AddPageItem(frame, true, s.file));
    }
}

// Turns each named background into one untrimmed page item. Size rules follow MakeSprites, except
// that a missing size is taken from the full width of the PNG.
void ContainerBuild::MakeBackgrounds() {
    backgroundItems_.assign(c_.backgrounds.size(), -1);
    for (size_t i = 0; i < c_.backgrounds.size(); i++) {
        const BackgroundDef& bg = c_.backgrounds[i];
        if (bg.name.empty()) continue;
        int32_t w = bg.width, h = bg.height;
        if ((w == 0 || h == 0) && !bg.picture.png.empty()) {
            const Image* png = nullptr;
            if (!LoadPng(bg.picture.png, &png)) continue;
            w = png->width;
            h = png->height;
        }
        if (w < 1 || h < 1 || w > LARGEST_PICTURE || h > LARGEST_PICTURE) {
            diag_.Error(bg.file + ": a background needs a size (a size line or an image)");
            continue;
        }
        Image picture;
        if (RenderPicture(bg.picture, w, h, &picture, bg.file)) backgroundItems_[i] = AddPageItem(picture, false, bg.file);
    }
}

void ContainerBuild::MakeFonts() {
    fontItems_.assign(c_.fonts.size(), -1);
    atlases_.resize(c_.fonts.size());
    for (size_t i = 0; i < c_.fonts.size(); i++) {
        const FontDef& f = c_.fonts[i];
        // A font without a font file is skipped without an error. Its item stays -1, and WriteFONT
        // then gives its slot an absent reference.
        if (f.name.empty() || f.fontFile.empty()) continue;
        std::string error;
        if (!Font_Render(f, &atlases_[i], &error)) {
            diag_.Error(f.file + ": " + error);
            continue;
        }
        fontItems_[i] = AddPageItem(atlases_[i].image, false, f.file);
    }
}

void ContainerBuild::MakeSounds() {
    // Each sound on its own, a few at a time: the long ones (music) take
    // most of a build's time.
    std::vector<std::vector<uint8_t>> made(c_.sounds.size());
    std::vector<std::string> errors(c_.sounds.size());
    // Chars and not bools, since std::vector<bool> packs several flags into one byte, and threads
    // that set neighbouring flags would then race. Each worker writes only the elements of the
    // index it drew.
    std::vector<char> ok(c_.sounds.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands out each index once, so no two threads work on the same sound.
        // Every worker ends when it draws an index past the last sound.
        for (size_t i = next++; i < c_.sounds.size(); i = next++) {
            const SoundDef& s = c_.sounds[i];
            if (s.name.empty() || s.kind == 100) continue;  // a streamed sound plays its file beside the program
            ok[i] = Sound_Audio(s, &made[i], &errors[i]) ? 1 : 0;
        }
    };
    // hardware_concurrency may return 0 when the number is not known; the clamp turns that into 1.
    // The calling thread does a share of the work itself, so the loop below starts one thread
    // fewer than this count.
    size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::thread> threads;
    for (size_t w = 1; w < workers; w++) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    // Results and errors are gathered after all threads have joined, in sound order. The
    // diagnostics are thus used by one thread only, and the AUDO indexes do not depend on which
    // sound was finished first. Streamed and unnamed sounds keep -1.
    soundAudio_.assign(c_.sounds.size(), -1);
    for (size_t i = 0; i < c_.sounds.size(); i++) {
        const SoundDef& s = c_.sounds[i];
        if (s.name.empty() || s.kind == 100) continue;
        if (!ok[i]) {
            diag_.Error(s.file + ": " + errors[i]);
            continue;
        }
        soundAudio_[i] = static_cast<int32_t>(audio_.size());
        audio_.push_back(std::move(made[i]));
    }
}

// When each picture is first wanted, as the packing's order: fonts first
// (text is drawn in every room), then the pictures of each room in the
// game's room order (its instances' objects' sprites and masks, its
// backgrounds and tiles), then whatever no room names. Pictures wanted
// together share pages, so a room's first frame decodes few of them.
std::vector<int32_t> ContainerBuild::PictureGroups() const {
    // Groups run from 0 for fonts through 1 to n for the rooms in order, and n + 1 for the rest.
    // With three rooms, a sprite used in the second and third gets group 2, and one that no room
    // uses gets 4.
    const int32_t unnamed = static_cast<int32_t>(roomOrder_.size()) + 1;
    std::vector<int32_t> spriteGroup(c_.sprites.size(), unnamed), backgroundGroup(c_.backgrounds.size(), unnamed);
    auto wanted = [](std::vector<int32_t>& groups, const std::map<std::string, int32_t>& names,
                     const std::string& name, int32_t group) {
        auto found = names.find(name);
        // The smallest group wins, so a picture belongs to the first room that wants it. An empty
        // or unknown name is not in the map and changes nothing.
        if (found != names.end()) groups[found->second] = std::min(groups[found->second], group);
    };
    for (size_t k = 0; k < roomOrder_.size(); k++) {
        if (roomOrder_[k] < 0) continue;
        const RoomDef& room = c_.rooms[static_cast<size_t>(roomOrder_[k])];
        int32_t group = static_cast<int32_t>(k) + 1;
        for (const InstanceDef& in : room.instances) {
            auto object = objects_.find(in.object);
            if (object == objects_.end()) continue;
            const ObjectDef& o = c_.objects[static_cast<size_t>(object->second)];
            wanted(spriteGroup, sprites_, o.sprite, group);
            wanted(spriteGroup, sprites_, o.mask, group);
        }
        for (const RoomBackgroundDef& b : room.backgrounds) wanted(backgroundGroup, backgrounds_, b.image, group);
        for (const TileDef& t : room.tiles) wanted(backgroundGroup, backgrounds_, t.background, group);
    }
    // The groups are gathered per resource and now spread to the page items, so all frames of a
    // sprite share its group. This needs items_ to be complete, which is why packing follows all
    // the picture steps.
    std::vector<int32_t> groups(items_.size(), unnamed);
    for (size_t i = 0; i < spriteBuilds_.size(); i++)
        for (size_t item : spriteBuilds_[i].frameItems) groups[item] = spriteGroup[i];
    for (size_t i = 0; i < backgroundItems_.size(); i++)
        if (backgroundItems_[i] >= 0) groups[static_cast<size_t>(backgroundItems_[i])] = backgroundGroup[i];
    for (int64_t item : fontItems_)
        if (item >= 0) groups[static_cast<size_t>(item)] = 0;
    return groups;
}

// Places every item on a page, pastes the pictures and encodes the pages as PNG. The groups are
// attached to copies of the rectangles, and the packed copies are written back for WriteTPAG.
bool ContainerBuild::PackPages() {
    std::vector<PackRect> rects;
    std::vector<int32_t> groups = PictureGroups();
    for (size_t i = 0; i < items_.size(); i++) {
        rects.push_back(items_[i].rect);
        rects.back().group = groups[i];
    }
    PackResult result;
    std::string error;
    if (!Pack_Rectangles(&rects, c_.game.pageSize, PAGE_GAP, &result, &error)) {
        diag_.Error(error);
        return false;
    }
    std::vector<Image> pages;
    for (const auto& [w, h] : result.pageSizes) pages.emplace_back(w, h);
    for (size_t i = 0; i < items_.size(); i++) {
        // Items and rectangles are matched by index alone, so this relies on the packing leaving
        // the vector in the order it was given.
        items_[i].rect = rects[i];
        pages[rects[i].page].Paste(items_[i].picture, rects[i].x, rects[i].y);
    }
    for (const Image& page : pages) {
        std::vector<uint8_t> png;
        if (!Image_EncodePng(page, c_.game.pngLevel, &png, &error, PngRows::Unfiltered)) {
            diag_.Error(error);
            return false;
        }
        pagePngs_.push_back(std::move(png));
    }
    return true;
}

// Every name a record refers to, checked before anything is drawn, so that
// all such mistakes are reported at once.
void ContainerBuild::CheckReferences() {
    for (const ObjectDef& o : c_.objects) {
        Lookup(sprites_, o.sprite, "sprite", o.file, o.spriteLine);
        Lookup(sprites_, o.mask, "sprite", o.file, o.maskLine);
        Lookup(objects_, o.parent, "object", o.file, o.parentLine);
    }
    for (const RoomDef& r : c_.rooms) {
        for (const RoomBackgroundDef& b : r.backgrounds) Lookup(backgrounds_, b.image, "background", r.file, b.line);
        for (const RoomViewDef& v : r.views) Lookup(objects_, v.follow, "object", r.file, v.line);
        for (const InstanceDef& in : r.instances) Lookup(objects_, in.object, "object", r.file, in.line);
        for (const TileDef& t : r.tiles) Lookup(backgrounds_, t.background, "background", r.file, t.line);
    }
}

// Works in two passes over all rooms. The first collects and checks the explicit ids, the second
// numbers the entries whose id is 0. Joining them could hand out an id that a later room claims
// explicitly.
void ContainerBuild::AssignIds() {
    std::set<int32_t> instance_ids, tile_ids;
    for (const RoomDef& r : c_.rooms) {
        for (const InstanceDef& in : r.instances) {
            if (in.id != 0 && !instance_ids.insert(in.id).second) {
                diag_.Error(r.file, in.line, "the instance id " + std::to_string(in.id) + " is used twice");
            }
            if (in.id != 0 && in.id <= FIRST_INSTANCE_ID) {
                diag_.Error(r.file, in.line, "instance ids lie above " + std::to_string(FIRST_INSTANCE_ID));
            }
        }
        for (const TileDef& t : r.tiles) {
            if (t.id != 0 && !tile_ids.insert(t.id).second) {
                diag_.Error(r.file, t.line, "the tile id " + std::to_string(t.id) + " is used twice");
            }
            if (t.id != 0 && t.id <= FIRST_TILE_ID) {
                diag_.Error(r.file, t.line, "tile ids lie above " + std::to_string(FIRST_TILE_ID));
            }
        }
    }
    int32_t next_instance = FIRST_INSTANCE_ID, next_tile = FIRST_TILE_ID;
    instanceIds_.resize(c_.rooms.size());
    tileIds_.resize(c_.rooms.size());
    for (size_t i = 0; i < c_.rooms.size(); i++) {
        for (const InstanceDef& in : c_.rooms[i].instances) {
            int32_t id = in.id;
            if (id == 0) {
                // Steps at least once and then past every explicit id. If 100002 is taken, two
                // unnumbered instances get 100001 and 100003. The counter runs on from room to
                // room, so ids are unique over the whole game.
                do next_instance++;
                while (instance_ids.count(next_instance));
                id = next_instance;
            }
            instanceIds_[i].push_back(id);
            lastInstanceId_ = std::max(lastInstanceId_, id);
        }
        for (const TileDef& t : c_.rooms[i].tiles) {
            int32_t id = t.id;
            if (id == 0) {
                do next_tile++;
                while (tile_ids.count(next_tile));
                id = next_tile;
            }
            tileIds_[i].push_back(id);
            lastTileId_ = std::max(lastTileId_, id);
        }
    }
}

// ---- Chunks -----------------------------------------------------------------

void ContainerBuild::Begin(const char (&tag)[5]) {
    w_.Align(4);
    w_.Begin(tag);
}

// Writes a count and one reference per slot, and returns the symbols, which the caller must define
// where each record starts. Absent slots are counted and get NO_SYMBOL, so the later ones keep
// their index: with names A, none and C the count is 3 and C is still number 2.
std::vector<Symbol> ContainerBuild::List(size_t count, const std::vector<bool>& present) {
    std::vector<Symbol> symbols(count, NO_SYMBOL);
    w_.U32(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; i++) {
        if (present[i]) symbols[i] = w_.NewSymbol();
        w_.Ref(symbols[i]);
    }
    return symbols;
}

template <typename T>
std::vector<bool> Present(const std::vector<T>& list) {
    std::vector<bool> present;
    for (const T& item : list) present.push_back(!item.name.empty());
    return present;
}

// Appends one action record: 64 zero bytes, with the code index patched in at byte 32 of the
// record. A missing function, -1, becomes 0xFFFFFFFF through the unsigned cast.
void ContainerBuild::Action(int32_t code_index) {
    uint32_t start = w_.Position();
    w_.Zeros(ACTION_RECORD_SIZE);
    w_.Patch32(start + ACTION_CODE_INDEX_AT, static_cast<uint32_t>(code_index));
}

// The order and width of these writes are the format. The zero runs keep the later fields in
// place: 16 bytes from offset 44 put the window width at 60.
void ContainerBuild::WriteGEN8() {
    const GameDef& g = c_.game;
    Begin("GEN8");
    w_.U8(g.headerFlags);
    w_.U8(FORMAT_VERSION);
    w_.U16(0);
    w_.Text(g.fileName);
    w_.Text(g.configName);
    w_.I32(lastInstanceId_);
    w_.I32(lastTileId_);
    w_.I32(g.gameId);
    w_.Bytes(g.guid, sizeof g.guid);
    w_.Text(g.displayName);
    w_.Zeros(16);  // 44 to 59: not read
    w_.I32(g.windowWidth);
    w_.I32(g.windowHeight);
    w_.U32(g.infoFlags);
    w_.Zeros(28);  // 72 to 99: not read
    // No caption is a zero word here, not a reference to an empty text.
    if (g.caption.empty()) w_.U32(0);
    else w_.Text(g.caption);
    w_.U64(0);
    w_.U64(g.optionFlags);
    w_.U32(g.steamAppId);
    w_.U32(static_cast<uint32_t>(roomOrder_.size()));
    for (int32_t room : roomOrder_) w_.I32(room);
}

void ContainerBuild::WriteOPTN() {
    Begin("OPTN");
    for (uint32_t word : c_.game.options) w_.U32(word);
    w_.U32(static_cast<uint32_t>(c_.game.constants.size()));
    for (const auto& [name, value] : c_.game.constants) {
        w_.Text(name);
        w_.Text(value);
    }
}

// Nests three lists: packages, their files and the files' functions. Each inner list is written at
// the end of the record that owns it, followed by the records it refers to, so every symbol is
// defined soon after its list.
void ContainerBuild::WriteEXTN() {
    Begin("EXTN");
    std::vector<Symbol> packages = List(c_.extensions.size(), Present(c_.extensions));
    for (size_t i = 0; i < c_.extensions.size(); i++) {
        const ExtensionDef& e = c_.extensions[i];
        if (packages[i] == NO_SYMBOL) continue;
        w_.Define(packages[i]);
        w_.Text(e.identifier);
        w_.Text(e.name);
        std::vector<Symbol> files = List(e.files.size(), std::vector<bool>(e.files.size(), true));
        for (size_t f = 0; f < e.files.size(); f++) {
            const ExtensionFileDef& file = e.files[f];
            w_.Define(files[f]);
            w_.Text(file.name);
            w_.Text(file.final);
            w_.Text(file.init);
            w_.I32(file.kind);
            std::vector<Symbol> fns = List(file.functions.size(), std::vector<bool>(file.functions.size(), true));
            for (size_t k = 0; k < file.functions.size(); k++) {
                const ExtensionFunctionDef& fn = file.functions[k];
                w_.Define(fns[k]);
                w_.Text(fn.name);
                w_.I32(fn.id);
                w_.I32(fn.convention);
                w_.I32(fn.resultType);
                w_.Text(fn.external);
                w_.U32(static_cast<uint32_t>(fn.argumentTypes.size()));
                for (int32_t type : fn.argumentTypes) w_.I32(type);
            }
        }
    }
}

void ContainerBuild::WriteSOND() {
    Begin("SOND");
    std::vector<Symbol> records = List(c_.sounds.size(), Present(c_.sounds));
    for (size_t i = 0; i < c_.sounds.size(); i++) {
        const SoundDef& s = c_.sounds[i];
        if (records[i] == NO_SYMBOL) continue;
        // A streamed sound without a source file is written as an .ogg, so one named theme gets
        // the file name theme.ogg. All others use the extension from the content.
        std::string extension = s.kind == 100 && s.sourceFile.empty() ? ".ogg" : s.extension;
        w_.Define(records[i]);
        w_.Text(s.name);
        w_.I32(s.kind);
        w_.Text(extension);
        w_.Text(s.name + extension);
        w_.I32(s.effects);
        w_.F32(s.volume);
        w_.F32(s.pan);
        w_.I32(s.preload ? 1 : 0);
        // The sound's position in the AUDO list, or -1 for a streamed sound, which has no entry
        // there.
        w_.I32(soundAudio_[i]);
    }
}

void ContainerBuild::WriteSPRT() {
    Begin("SPRT");
    std::vector<Symbol> records = List(c_.sprites.size(), Present(c_.sprites));
    for (size_t i = 0; i < c_.sprites.size(); i++) {
        const SpriteDef& s = c_.sprites[i];
        const SpriteBuild& b = spriteBuilds_[i];
        if (records[i] == NO_SYMBOL) continue;
        w_.Define(records[i]);
        w_.Text(s.name);
        w_.I32(b.width);
        w_.I32(b.height);
        w_.I32(b.box[0]);  // left, right, bottom, top: the record's order
        w_.I32(b.box[2]);
        w_.I32(b.box[3]);
        w_.I32(b.box[1]);
        w_.I32(s.transparent ? 1 : 0);
        w_.I32(s.smooth ? 1 : 0);
        w_.I32(s.preload ? 1 : 0);
        w_.I32(s.bboxMode);
        w_.I32(s.precise ? 1 : 0);
        w_.I32(s.originX);
        w_.I32(s.originY);
        w_.U32(static_cast<uint32_t>(b.frameItems.size()));
        for (size_t item : b.frameItems) w_.Ref(items_[item].entry);
        w_.I32(static_cast<int32_t>(b.masks.size()));
        for (const std::vector<uint8_t>& mask : b.masks) w_.Bytes(mask.data(), mask.size());
        // The masks follow each other without padding and need not end on a multiple of four: one
        // mask of a 10 by 9 sprite takes 2 * 9 = 18 bytes. The alignment puts the next record back
        // on a four-byte boundary.
        w_.Align(4);
    }
}

void ContainerBuild::WriteBGND() {
    Begin("BGND");
    std::vector<Symbol> records = List(c_.backgrounds.size(), Present(c_.backgrounds));
    for (size_t i = 0; i < c_.backgrounds.size(); i++) {
        const BackgroundDef& bg = c_.backgrounds[i];
        if (records[i] == NO_SYMBOL) continue;
        w_.Define(records[i]);
        w_.Text(bg.name);
        w_.I32(bg.transparent ? 1 : 0);
        w_.I32(bg.smooth ? 1 : 0);
        w_.I32(bg.preload ? 1 : 0);
        w_.Ref(backgroundItems_[i] >= 0 ? items_[backgroundItems_[i]].entry : NO_SYMBOL);
    }
}

void ContainerBuild::WritePATH() {
    Begin("PATH");
    std::vector<Symbol> records = List(c_.paths.size(), Present(c_.paths));
    for (size_t i = 0; i < c_.paths.size(); i++) {
        const PathDef& p = c_.paths[i];
        if (records[i] == NO_SYMBOL) continue;
        w_.Define(records[i]);
        w_.Text(p.name);
        w_.I32(p.kind);
        w_.I32(p.closed ? 1 : 0);
        w_.I32(p.precision);
        w_.U32(static_cast<uint32_t>(p.points.size()));
        for (const PathDef::Point& pt : p.points) {
            w_.F32(pt.x);
            w_.F32(pt.y);
            w_.F32(pt.speed);
        }
    }
}

void ContainerBuild::WriteSCPT() {
    Begin("SCPT");
    // Every script gets a record, unlike the lists that use Present, so no slot is left absent.
    std::vector<Symbol> records = List(c_.scripts.size(), std::vector<bool>(c_.scripts.size(), true));
    for (size_t i = 0; i < c_.scripts.size(); i++) {
        w_.Define(records[i]);
        w_.Text(c_.scripts[i].name);
        w_.I32(Function(c_.scripts[i].function));
    }
}

// One entry per code, in code-index order: its name and no bytecode. The
// runner binds the names to the program's functions. An entry of source
// text sets the top bit of its length word and carries the text's offset
// after its (empty) bytecode; the runner compiles it.
void ContainerBuild::WriteCODE() {
    Begin("CODE");
    std::vector<Symbol> records = List(functions_.names.size(), std::vector<bool>(functions_.names.size(), true));
    for (size_t i = 0; i < functions_.names.size(); i++) {
        w_.Define(records[i]);
        w_.Text(functions_.names[i]);
        if (functions_.isText[i]) {
            w_.U32(CODE_LENGTH_SOURCE_BIT);
            w_.Text(functions_.sources[i]);
        } else {
            w_.U32(0);
        }
    }
}

void ContainerBuild::WriteSHDR() {
    Begin("SHDR");
    std::vector<Symbol> records = List(c_.shaders.size(), Present(c_.shaders));
    for (size_t i = 0; i < c_.shaders.size(); i++) {
        const ShaderDef& s = c_.shaders[i];
        if (records[i] == NO_SYMBOL) continue;
        w_.Define(records[i]);
        w_.Text(s.name);
        w_.I32(s.kind);
        for (int p = 0; p < 8; p++) {
            // The flag decides and not the text, so a program that is present but empty still gets
            // a text reference, while an absent one is a zero word. All eight slots are written
            // for every shader.
            if (s.hasProgram[p]) w_.Text(s.programs[p]);
            else w_.U32(0);
        }
        w_.U32(static_cast<uint32_t>(s.attributes.size()));
        for (const std::string& a : s.attributes) w_.Text(a);
    }
}

void ContainerBuild::WriteFONT() {
    Begin("FONT");
    std::vector<bool> present;
    // Presence depends on the rendered item and not on the name, since a named font without a font
    // file has no atlas to write.
    for (size_t i = 0; i < c_.fonts.size(); i++) present.push_back(fontItems_[i] >= 0);
    std::vector<Symbol> records = List(c_.fonts.size(), present);
    for (size_t i = 0; i < c_.fonts.size(); i++) {
        const FontDef& f = c_.fonts[i];
        if (records[i] == NO_SYMBOL) continue;
        const FontAtlas& atlas = atlases_[i];
        w_.Define(records[i]);
        w_.Text(f.name);
        w_.Text(f.face);
        w_.I32(f.size);
        w_.I32(f.bold ? 1 : 0);
        w_.I32(f.italic ? 1 : 0);
        // Three values share one word: the first character in the low 16 bits, the charset in the
        // next 8, and antialias + 1 in the top 8. First 32, charset 1 and antialias 2 give
        // 0x03010020.
        w_.U32((uint32_t(f.first) & 0xFFFF) | (uint32_t(f.charset) & 0xFF) << 16 |
               (uint32_t(f.antialias + 1) & 0xFF) << 24);
        w_.I32(f.last);
        w_.Ref(items_[fontItems_[i]].entry);
        w_.F32(f.scaleX);
        w_.F32(f.scaleY);
        std::vector<Symbol> glyphs = List(atlas.glyphs.size(), std::vector<bool>(atlas.glyphs.size(), true));
        for (size_t g = 0; g < atlas.glyphs.size(); g++) {
            const FontGlyph& glyph = atlas.glyphs[g];
            w_.Define(glyphs[g]);
            w_.U16(glyph.code);
            w_.U16(glyph.x);
            w_.U16(glyph.y);
            w_.U16(glyph.w);
            w_.U16(glyph.h);
            w_.I16(glyph.shift);
            w_.I16(glyph.offset);
            w_.U16(0);  // no kerning pairs
        }
    }
    w_.Align(4);
    // One entry for each byte value. Only 128 to 159 go through the table, so byte 128 takes its
    // element 0, while every other value maps to itself. The table is written once, after the
    // records of all fonts.
    for (int i = 0; i < 256; i++) w_.U16(i >= 128 && i < 160 ? CP1252_HIGH[i - 128] : static_cast<uint16_t>(i));
}

void ContainerBuild::WriteTMLN() {
    Begin("TMLN");
    std::vector<Symbol> records = List(c_.timelines.size(), Present(c_.timelines));
    for (size_t i = 0; i < c_.timelines.size(); i++) {
        const TimelineDef& t = c_.timelines[i];
        if (records[i] == NO_SYMBOL) continue;
        w_.Define(records[i]);
        w_.Text(t.name);
        w_.U32(static_cast<uint32_t>(t.moments.size()));
        std::vector<Symbol> moments;
        for (const auto& [step, function] : t.moments) {
            // All pairs of step and reference come first, and the moments they point to follow in
            // the same order. Defining a moment inside this loop would put its record between the
            // pairs.
            w_.I32(step);
            moments.push_back(w_.NewSymbol());
            w_.Ref(moments.back());
        }
        for (size_t m = 0; m < t.moments.size(); m++) {
            w_.Define(moments[m]);
            // Each moment holds a list with a single action: the count, the reference and then the
            // action itself.
            w_.U32(1);
            Symbol action = w_.NewSymbol();
            w_.Ref(action);
            w_.Define(action);
            Action(Function(t.moments[m].second));
        }
    }
}

void ContainerBuild::WriteOBJT() {
    Begin("OBJT");
    std::vector<Symbol> records = List(c_.objects.size(), Present(c_.objects));
    for (size_t i = 0; i < c_.objects.size(); i++) {
        const ObjectDef& o = c_.objects[i];
        if (records[i] == NO_SYMBOL) continue;
        w_.Define(records[i]);
        w_.Text(o.name);
        w_.I32(Lookup(sprites_, o.sprite, "sprite", o.file, 0));
        w_.I32(o.visible ? 1 : 0);
        w_.I32(o.solid ? 1 : 0);
        w_.I32(o.depth);
        w_.I32(o.persistent ? 1 : 0);
        int32_t parent = Lookup(objects_, o.parent, "object", o.file, 0);
        w_.I32(parent < 0 ? NO_PARENT : parent);
        w_.I32(Lookup(sprites_, o.mask, "sprite", o.file, 0));
        w_.I32(o.physics ? 1 : 0);
        w_.I32(o.sensor ? 1 : 0);
        w_.I32(o.shape);
        w_.F32(o.density);
        w_.F32(o.restitution);
        w_.I32(o.group);
        w_.F32(o.linearDamping);
        w_.F32(o.angularDamping);
        w_.I32(static_cast<int32_t>(o.shapePoints.size()));
        w_.F32(o.friction);
        w_.I32(o.awake ? 1 : 0);
        w_.I32(o.kinematic ? 1 : 0);
        for (const auto& [x, y] : o.shapePoints) {
            w_.F32(x);
            w_.F32(y);
        }
        // The event lists, one per kind.
        std::vector<EventDef> events = o.events;
        for (EventDef& e : events) {
            // Resolves the sub-object once more on this local copy, without reporting, because
            // MakeFunctionTable has already reported the unknown names.
            if (!e.subObject.empty()) e.subKind = objects_.count(e.subObject) ? objects_.at(e.subObject) : -1;
        }
        std::stable_sort(events.begin(), events.end(), [](const EventDef& a, const EventDef& b) {
            return a.kind != b.kind ? a.kind < b.kind : a.subKind < b.subKind;
        });
        w_.U32(EVENT_KINDS);
        std::vector<Symbol> lists;
        // All kinds get a list, even an empty one, so that a list's position is its event kind.
        // The references are written together before the first list is defined.
        for (int32_t k = 0; k < EVENT_KINDS; k++) {
            lists.push_back(w_.NewSymbol());
            w_.Ref(lists.back());
        }
        for (int32_t k = 0; k < EVENT_KINDS; k++) {
            // Pointers into the sorted local copy, so events must not be changed or resized while
            // the lists are written. The sort leaves each list in ascending order of sub-kind.
            std::vector<const EventDef*> of_kind;
            for (const EventDef& e : events) {
                if (e.kind == k) of_kind.push_back(&e);
            }
            w_.Define(lists[k]);
            std::vector<Symbol> records_k = List(of_kind.size(), std::vector<bool>(of_kind.size(), true));
            for (size_t e = 0; e < of_kind.size(); e++) {
                w_.Define(records_k[e]);
                w_.I32(of_kind[e]->subKind);
                w_.U32(1);
                Symbol action = w_.NewSymbol();
                w_.Ref(action);
                w_.Define(action);
                Action(Function(of_kind[e]->function));
            }
        }
    }
}

void ContainerBuild::WriteROOM() {
    Begin("ROOM");
    std::vector<Symbol> records = List(c_.rooms.size(), Present(c_.rooms));
    for (size_t i = 0; i < c_.rooms.size(); i++) {
        const RoomDef& r = c_.rooms[i];
        if (records[i] == NO_SYMBOL) continue;
        // The room record comes before its four lists but refers to them, so their symbols are
        // made first and each is defined below, just before its list.
        Symbol backgrounds = w_.NewSymbol(), views = w_.NewSymbol(), instances = w_.NewSymbol(),
               tiles = w_.NewSymbol();
        w_.Define(records[i]);
        RecordWriter room(w_, RoomField::SIZE);
        room.Text(RoomField::NAME, r.name);
        room.Text(RoomField::CAPTION, r.caption);
        room.I32(RoomField::WIDTH, r.width);
        room.I32(RoomField::HEIGHT, r.height);
        room.I32(RoomField::SPEED, r.speed);
        room.I32(RoomField::PERSISTENT, r.persistent ? 1 : 0);
        room.U32(RoomField::COLOUR, r.colour.Bgr());
        room.I32(RoomField::SHOW_COLOUR, r.showColour ? 1 : 0);
        room.I32(RoomField::CREATION_CODE, Function(r.code));
        room.I32(RoomField::VIEWS_ENABLED, r.viewsEnabled ? 1 : 0);
        room.Ref(RoomField::BACKGROUNDS, backgrounds);
        room.Ref(RoomField::VIEWS, views);
        room.Ref(RoomField::INSTANCES, instances);
        room.Ref(RoomField::TILES, tiles);
        room.I32(RoomField::PHYSICS_WORLD, r.physics ? 1 : 0);
        // The physics bounds are the same for every room, 640 by 480 from the origin, and do not
        // follow the room's own size.
        room.I32(RoomField::PHYSICS_LEFT, 0);
        room.I32(RoomField::PHYSICS_TOP, 0);
        room.I32(RoomField::PHYSICS_RIGHT, 640);
        room.I32(RoomField::PHYSICS_BOTTOM, 480);
        room.F32(RoomField::GRAVITY_X, r.gravityX);
        room.F32(RoomField::GRAVITY_Y, r.gravityY);
        room.F32(RoomField::PIXELS_TO_METRES, r.pixelsToMetres);
        room.End();

        w_.Define(backgrounds);
        // Every room has the full set of layers, and unused ones are written with their default
        // values. The views below follow the same rule, so r.backgrounds and r.views must hold at
        // least ROOM_LAYER_COUNT entries.
        std::vector<Symbol> bg = List(ROOM_LAYER_COUNT, std::vector<bool>(ROOM_LAYER_COUNT, true));
        for (uint32_t b = 0; b < ROOM_LAYER_COUNT; b++) {
            const RoomBackgroundDef& d = r.backgrounds[b];
            w_.Define(bg[b]);
            RecordWriter background(w_, BackgroundField::SIZE);
            background.I32(BackgroundField::VISIBLE, d.visible ? 1 : 0);
            background.I32(BackgroundField::FOREGROUND, d.foreground ? 1 : 0);
            background.I32(BackgroundField::BACKGROUND_INDEX, Lookup(backgrounds_, d.image, "background", r.file, 0));
            background.I32(BackgroundField::X, d.x);
            background.I32(BackgroundField::Y, d.y);
            background.I32(BackgroundField::TILE_HORIZONTAL, d.tileH ? 1 : 0);
            background.I32(BackgroundField::TILE_VERTICAL, d.tileV ? 1 : 0);
            background.I32(BackgroundField::HSPEED, d.speedH);
            background.I32(BackgroundField::VSPEED, d.speedV);
            background.I32(BackgroundField::STRETCH, d.stretch ? 1 : 0);
            background.End();
        }
        w_.Define(views);
        std::vector<Symbol> vw = List(ROOM_LAYER_COUNT, std::vector<bool>(ROOM_LAYER_COUNT, true));
        for (uint32_t v = 0; v < ROOM_LAYER_COUNT; v++) {
            const RoomViewDef& d = r.views[v];
            w_.Define(vw[v]);
            RecordWriter view(w_, ViewField::SIZE);
            view.I32(ViewField::VISIBLE, d.visible ? 1 : 0);
            // Four consecutive 32-bit fields starting at VIEW_X, addressed by steps of four bytes;
            // the port fields are laid out in the same way.
            for (uint32_t k = 0; k < 4; k++) view.I32(ViewField::VIEW_X + 4 * k, d.view[k]);
            for (uint32_t k = 0; k < 4; k++) view.I32(ViewField::PORT_X + 4 * k, d.port[k]);
            view.I32(ViewField::HBORDER, d.borderH);
            view.I32(ViewField::VBORDER, d.borderV);
            view.I32(ViewField::HSPEED, d.speedH);
            view.I32(ViewField::VSPEED, d.speedV);
            view.I32(ViewField::FOLLOWED_OBJECT, Lookup(objects_, d.follow, "object", r.file, 0));
            view.End();
        }
        w_.Define(instances);
        std::vector<Symbol> in = List(r.instances.size(), std::vector<bool>(r.instances.size(), true));
        for (size_t n = 0; n < r.instances.size(); n++) {
            const InstanceDef& d = r.instances[n];
            w_.Define(in[n]);
            RecordWriter instance(w_, InstanceField::SIZE);
            instance.I32(InstanceField::X, d.x);
            instance.I32(InstanceField::Y, d.y);
            instance.I32(InstanceField::OBJECT_INDEX, Lookup(objects_, d.object, "object", r.file, d.line));
            instance.I32(InstanceField::ID, instanceIds_[i][n]);
            instance.I32(InstanceField::CREATION_CODE, Function(d.code));
            instance.F32(InstanceField::X_SCALE, d.scaleX);
            instance.F32(InstanceField::Y_SCALE, d.scaleY);
            // Instances and tiles carry their alpha in the top byte, so alpha 255 sets it to 0xFF.
            // The room's own colour above is written without one.
            instance.U32(InstanceField::COLOUR, d.colour.Bgr() | uint32_t(d.colour.a) << 24);
            instance.F32(InstanceField::ROTATION, d.rotation);
            instance.End();
        }
        w_.Define(tiles);
        std::vector<Symbol> tl = List(r.tiles.size(), std::vector<bool>(r.tiles.size(), true));
        for (size_t n = 0; n < r.tiles.size(); n++) {
            const TileDef& d = r.tiles[n];
            w_.Define(tl[n]);
            RecordWriter tile(w_, TileField::SIZE);
            tile.I32(TileField::X, d.x);
            tile.I32(TileField::Y, d.y);
            tile.I32(TileField::BACKGROUND_INDEX, Lookup(backgrounds_, d.background, "background", r.file, d.line));
            tile.I32(TileField::SOURCE_LEFT, d.left);
            tile.I32(TileField::SOURCE_TOP, d.top);
            tile.I32(TileField::SOURCE_WIDTH, d.width);
            tile.I32(TileField::SOURCE_HEIGHT, d.height);
            tile.I32(TileField::DEPTH, d.depth);
            tile.I32(TileField::ID, tileIds_[i][n]);
            tile.F32(TileField::X_SCALE, d.scaleX);
            tile.F32(TileField::Y_SCALE, d.scaleY);
            tile.U32(TileField::COLOUR, d.colour.Bgr() | uint32_t(d.colour.a) << 24);
            tile.End();
        }
    }
}

// The entries' symbols were made before the chunks that name them.
void ContainerBuild::WriteTPAG() {
    Begin("TPAG");
    w_.U32(static_cast<uint32_t>(items_.size()));
    for (const PageItem& item : items_) w_.Ref(item.entry);
    for (const PageItem& item : items_) {
        w_.Define(item.entry);
        // x, y, w, h on the page; the offset inside the frame; the target
        // size (the picture is never scaled); the frame size; the page.
        const int32_t fields[11] = {item.rect.x,  item.rect.y,     item.rect.width, item.rect.height,
                                    item.xOffset, item.yOffset,    item.rect.width, item.rect.height,
                                    item.untrimmedW, item.untrimmedH, item.rect.page};
        // Eleven 16-bit values make an entry 22 bytes long, and the entries are not padded. Three
        // entries end after 66 bytes, which is why the chunk is aligned only once at its end.
        for (int32_t f : fields) w_.I16(static_cast<int16_t>(f));
    }
    w_.Align(4);
}

// Writes the page records first and the PNG data after all of them, in page order, so the small
// records stay together.
void ContainerBuild::WriteTXTR() {
    Begin("TXTR");
    std::vector<Symbol> records = List(pagePngs_.size(), std::vector<bool>(pagePngs_.size(), true));
    std::vector<Symbol> images;
    for (size_t i = 0; i < pagePngs_.size(); i++) {
        w_.Define(records[i]);
        w_.U32(1);
        images.push_back(w_.NewSymbol());
        w_.Ref(images.back());
    }
    for (size_t i = 0; i < pagePngs_.size(); i++) {
        // The alignment must come before Define. The other way round, the symbol would point at
        // the padding instead of the first byte of the PNG.
        w_.Align(128);
        w_.Define(images[i]);
        w_.Bytes(pagePngs_[i].data(), pagePngs_[i].size());
    }
}

void ContainerBuild::WriteAUDO() {
    Begin("AUDO");
    std::vector<Symbol> records = List(audio_.size(), std::vector<bool>(audio_.size(), true));
    for (size_t i = 0; i < audio_.size(); i++) {
        w_.Align(4);
        w_.Define(records[i]);
        // The length is that of the audio alone; the padding before the next entry is not counted.
        w_.U32(static_cast<uint32_t>(audio_[i].size()));
        w_.Bytes(audio_[i].data(), audio_[i].size());
    }
}

// The order of the steps matters. The name maps serve every later lookup, the function table and
// the ids must exist before the chunks that store them, and packing needs all page items. The
// preparation steps up to the sounds run on after a mistake, so one build reports as many as it
// can. The output is filled only at the end, once nothing has failed.
bool ContainerBuild::Run(BuildOutput* output) {
    ResolveNames();
    CheckReferences();
    MakeFunctionTable();
    AssignIds();
    MakeSprites();
    MakeBackgrounds();
    MakeFonts();
    MakeSounds();
    if (!diag_.Ok() || !PackPages()) return false;

    // TPAG comes late in the file, but the records before it name its
    // entries: their symbols are made first.
    for (PageItem& item : items_) item.entry = w_.NewSymbol();
    WriteGEN8();
    WriteOPTN();
    WriteEXTN();
    WriteSOND();
    WriteSPRT();
    WriteBGND();
    WritePATH();
    WriteSCPT();
    WriteSHDR();
    WriteFONT();
    WriteTMLN();
    WriteOBJT();
    WriteROOM();
    // DAFL, and VARI and FUNC further down, are started and left empty: the chunks are there, with
    // no content.
    Begin("DAFL");
    WriteTPAG();
    WriteCODE();
    Begin("VARI");
    Begin("FUNC");
    Begin("STRG");
    // By now every chunk that refers to a text has been written, CODE included. TXTR and AUDO add
    // no texts, so they may follow; a chunk that calls Text must go above this point.
    w_.WriteStrings();
    WriteTXTR();
    WriteAUDO();
    if (!diag_.Ok()) return false;
    std::string error;
    if (!w_.Finish(&output->container, &error)) {
        diag_.Error(error);
        return false;
    }
    output->functions = functions_.names;
    output->pageCount = static_cast<int32_t>(pagePngs_.size());
    output->pageEntryCount = static_cast<int32_t>(items_.size());
    return true;
}

}  // namespace

// Makes a fresh ContainerBuild for each call, so no state passes from one build to the next.
bool Build_Container(const Content& content, BuildOutput* output, BuildDiagnostics& diag) {
    ContainerBuild build(content, diag);
    return build.Run(output);
}

namespace {

// The names game code may use: see BuildOutput::names.
std::vector<std::string> NameList(const Content& content) {
    std::vector<std::string> names;
    auto add = [&](const char* kind, const auto& resources) {
        std::vector<std::string> sorted;
        for (const auto& resource : resources) {
            // Indexes nobody takes stay empty slots without a name.
            if (!resource.name.empty()) sorted.push_back(std::string(kind) + " " + resource.name);
        }
        std::sort(sorted.begin(), sorted.end());
        names.insert(names.end(), sorted.begin(), sorted.end());
    };
    add("object", content.objects);
    add("sprite", content.sprites);
    add("background", content.backgrounds);
    add("sound", content.sounds);
    add("font", content.fonts);
    add("room", content.rooms);
    add("path", content.paths);
    add("timeline", content.timelines);
    for (const ScriptDef& script : content.scripts) names.push_back("script " + script.name + " " + script.function);
    return names;
}

}  // namespace

// Returns true only if both loading and building succeeded. The files read and the names are
// filled in either case, from whatever could be loaded. The files_read pointer may be null.
bool Build_Tree(const std::string& root, BuildOutput* output, std::vector<std::string>* files_read,
                BuildDiagnostics& diag) {
    Content content;
    // The build runs on a tree with mistakes too, so that the mistakes of
    // every file and of the references between them are reported at once.
    bool loaded = Content_LoadTree(root, &content, diag);
    if (files_read) *files_read = content.filesRead;
    bool built = Build_Container(content, output, diag);
    // The container is cleared even if the build itself succeeded on a tree with mistakes, so a
    // caller never finds bytes next to a false result.
    if (!loaded || !built) output->container.clear();
    output->names = NameList(content);
    return loaded && built;
}

// Only loads the tree and does no rendering, sound work or packing. Mistakes that just the build
// can find, such as a reference to an unknown name between records, are therefore not looked for
// by the steps above. On failure the list is emptied and not left with old contents, while the
// files read are still given.
bool Build_Names(const std::string& root, std::vector<std::string>* names, std::vector<std::string>* files_read,
                 BuildDiagnostics& diag) {
    Content content;
    bool loaded = Content_LoadTree(root, &content, diag);
    if (files_read) *files_read = content.filesRead;
    *names = loaded ? NameList(content) : std::vector<std::string>();
    return loaded;
}
