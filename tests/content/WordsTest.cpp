// The words on the game's pictures, as the sprite files of content/ draw
// them with `text` steps: every card and slide carries words, no word shown
// is a resource's name or a raw identifier, every text lies inside its
// picture as the builder renders it, and every key or button a card names
// is one the game's code reads (and the Controls card names them all).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Font.h"
#include "tools/builder/Builder_Image.h"
#include "tools/builder/Builder_Text.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Words {
    std::string text;
    int x = 0, y = 0, size = 12;
    std::string font = "DejaVuSans.ttf";
    Colour colour;
    int line = 0;
};

// A sprite file's pictures: its size and, per frame, the words it draws.
struct Picture {
    std::string name;
    int w = 0, h = 0;
    std::vector<std::vector<Words>> frames;
};

Picture ReadPicture(const fs::path& path) {
    Picture p;
    p.name = path.stem().string();
    BuildDiagnostics diag;
    std::vector<Statement> steps;
    EXPECT_TRUE(Text_ParseFile(path.string(), &steps, diag)) << diag.Text();
    for (const Statement& st : steps) {
        if (st.keyword == "size" && st.Arity(2, 2, diag)) {
            p.w = st.Int(0, diag);
            p.h = st.Int(1, diag);
        } else if (st.keyword == "frame" || (st.keyword == "strip" && st.Arity(1, 2, diag))) {
            int n = st.keyword == "strip" && st.Count() > 1 ? st.Int(1, diag) : 1;
            for (int i = 0; i < n; i++) p.frames.emplace_back();
        } else if (st.keyword == "text" && st.Arity(4, 4, diag)) {
            if (p.frames.empty()) p.frames.emplace_back();
            Words w;
            w.x = st.Int(0, diag);
            w.y = st.Int(1, diag);
            w.text = st.Word(2);
            w.colour = st.Colour_(3, diag);
            w.size = std::stoi(st.Option("size", "12"));
            w.font = st.Option("font", "DejaVuSans.ttf");
            w.line = st.line;
            p.frames.back().push_back(w);
        }
    }
    return p;
}

std::vector<Picture> Pictures(const std::string& prefix) {
    std::vector<Picture> out;
    for (const auto& entry : fs::directory_iterator(fs::path(CONTENT_TREE) / "sprites")) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".txt" && name.rfind(prefix, 0) == 0) out.push_back(ReadPicture(entry.path()));
    }
    std::sort(out.begin(), out.end(), [](const Picture& a, const Picture& b) { return a.name < b.name; });
    return out;
}

// The cards and slides: every full-view picture the cue manager and the
// slide shows put up.
const std::vector<Picture>& Cards() {
    static const std::vector<Picture> cards = Pictures("cue_");
    return cards;
}

const std::vector<Picture>& AllPictures() {
    static const std::vector<Picture> all = Pictures("");
    return all;
}

TEST(PictureWords, EveryCardAndSlideFrameCarriesWords) {
    ASSERT_GE(Cards().size(), 80u) << "the cards and slides are in content/sprites";
    for (const Picture& card : Cards()) {
        ASSERT_FALSE(card.frames.empty()) << card.name;
        for (size_t f = 0; f < card.frames.size(); f++) {
            size_t letters = 0;
            for (const Words& w : card.frames[f]) letters += w.text.find_first_not_of(' ') != std::string::npos;
            EXPECT_GT(letters, 0u) << card.name << " frame " << f << " shows no words";
        }
    }
}

// No picture shows a resource's name (its file's name, or a sprite's name
// without its prefix, as "title" for spr_title) or a word joined with
// underscores the way the game's names are.
TEST(PictureWords, NoWordShownIsAResourceNameOrAnIdentifier) {
    std::set<std::string> names;
    for (const char* kind : {"sprites", "objects", "backgrounds", "fonts", "sounds", "rooms", "code", "paths"}) {
        fs::path dir = fs::path(CONTENT_TREE) / kind;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().stem().string();
            names.insert(name);
            for (const char* prefix : {"spr_", "cue_"})
                if (name.rfind(prefix, 0) == 0 && name.size() > 4) names.insert(name.substr(4));
        }
    }
    ASSERT_TRUE(names.count("cue_walk") && names.count("title") && names.count("newprof"));
    size_t seen = 0;
    for (const Picture& p : AllPictures()) {
        for (const auto& frame : p.frames) {
            for (const Words& w : frame) {
                seen++;
                EXPECT_EQ(names.count(w.text), 0u) << p.name << ".txt:" << w.line << " shows the name \"" << w.text << "\"";
                EXPECT_EQ(w.text.find('_'), std::string::npos)
                    << p.name << ".txt:" << w.line << " shows the identifier \"" << w.text << "\"";
            }
        }
    }
    EXPECT_GT(seen, 500u);
}

// Every text, rendered as the builder renders it, leaves all its ink inside
// its picture.
TEST(PictureWords, EveryTextFitsItsPicture) {
    constexpr int PAD = 64;
    // One canvas serves every text, cleared to the size the text needs: a
    // new one each time would map and fault in megabytes for every word.
    Image image;
    for (const Picture& p : AllPictures()) {
        for (const auto& frame : p.frames) {
            for (const Words& w : frame) {
                std::string font = Content_FindFont(CONTENT_TREE "/sprites", w.font);
                ASSERT_FALSE(font.empty()) << w.font;
                image.width = p.w + 2 * PAD + w.size * int(w.text.size());
                image.height = p.h + 2 * PAD + 2 * w.size;
                image.rgba.assign(size_t(image.width) * image.height * 4, 0);
                std::string error;
                ASSERT_TRUE(Font_DrawText(&image, w.x + PAD, w.y + PAD, w.text, Colour{255, 255, 255, 255}, w.size,
                                          font, &error))
                    << error;
                int32_t box[4];
                if (!Image_OpaqueBox(image, box)) continue;
                EXPECT_TRUE(box[0] >= PAD && box[1] >= PAD && box[2] < PAD + p.w && box[3] < PAD + p.h)
                    << p.name << ".txt:" << w.line << " \"" << w.text << "\" inks " << box[0] - PAD << "," << box[1] - PAD
                    << " to " << box[2] - PAD << "," << box[3] - PAD << " of a " << p.w << "x" << p.h << " picture";
            }
        }
    }
}

// ---------------------------------------------------------------- keys

// The key codes and mouse buttons by the names the cards give them; a mouse
// button's code is its negative: -1 left, -2 right, -3 the wheel.
const std::map<std::string, int>& KeyNames() {
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> m = {
            {"SPACE", 32},  {"SHIFT", 16},  {"CTRL", 17},     {"ALT", 18},          {"ESC", 27},
            {"ENTER", 13},  {"DELETE", 46}, {"TAB", 9},       {"BACKSPACE", 8},     {"UP", 38},
            {"DOWN", 40},   {"LEFT", 37},   {"RIGHT", 39},    {"LEFT CLICK", -1},   {"RIGHT CLICK", -2},
            {"MOUSE WHEEL", -3},
        };
        for (char c = 'A'; c <= 'Z'; c++) m[std::string(1, c)] = c;
        for (char c = '0'; c <= '9'; c++) m[std::string(1, c)] = c;
        return m;
    }();
    return names;
}

// The keys a picture names: the words that are a key's name on their own
// (a key cap; "1", "to", "9" a range), and the longer key names in its
// running text.
std::set<int> KeysNamed(const Picture& p) {
    std::set<int> keys;
    std::string running;
    for (const auto& frame : p.frames) {
        for (size_t i = 0; i < frame.size(); i++) {
            const std::string& t = frame[i].text;
            running += " " + t;
            auto named = KeyNames().find(t);
            if (named == KeyNames().end()) continue;
            keys.insert(named->second);
            if (i + 2 < frame.size() && frame[i + 1].text == "to") {
                auto last = KeyNames().find(frame[i + 2].text);
                if (last != KeyNames().end() && std::isdigit(static_cast<unsigned char>(t[0])) &&
                    std::isdigit(static_cast<unsigned char>(frame[i + 2].text[0]))) {
                    for (int k = named->second; k <= last->second; k++) keys.insert(k);
                }
            }
        }
    }
    static const std::regex longer("\\b(LEFT CLICK|RIGHT CLICK|MOUSE WHEEL|SPACE|SHIFT|CTRL|ALT|ESC|ENTER|DELETE|TAB|"
                                   "BACKSPACE)\\b");
    for (std::sregex_iterator m(running.begin(), running.end(), longer), end; m != end; ++m) {
        keys.insert(KeyNames().at((*m)[1]));
    }
    return keys;
}

// The keys and buttons the game's code acts on: object key events and mouse
// button events with a body, and keys read by number (a literal or a named
// constant of the file). The retired objects are left out: no room places
// them.
std::set<int> KeysTheGameReads() {
    static const std::regex event("HNL_EVENT\\(hnl_Object_\\w+?_(KeyPress|Keyboard|KeyRelease|Mouse)_(\\d+)\\)\\s*\\{\\s*(\\})?");
    static const std::regex check("keyboard_check\\w*\\(\\s*(\\w+)\\s*\\)");
    static const std::regex constant("constexpr int (\\w+) = (\\d+);");
    std::set<int> keys;
    for (const auto& entry : fs::recursive_directory_iterator(GAME_SOURCES)) {
        if (entry.path().extension() != ".cpp" || entry.path().string().find("/retired/") != std::string::npos) continue;
        std::string code = ReadFile(entry.path());
        std::map<std::string, int> constants;
        for (std::sregex_iterator m(code.begin(), code.end(), constant), end; m != end; ++m)
            constants[(*m)[1]] = std::stoi((*m)[2]);
        for (std::sregex_iterator m(code.begin(), code.end(), event), end; m != end; ++m) {
            if ((*m)[3].matched) continue;  // an empty handler reads nothing
            int n = std::stoi((*m)[2]);
            if ((*m)[1] != "Mouse") {
                keys.insert(n);
                continue;
            }
            static const std::set<int> left = {0, 4, 7, 50, 53, 56}, right = {1, 5, 8, 51, 54, 57}, wheel = {60, 61};
            if (left.count(n)) keys.insert(-1);
            if (right.count(n)) keys.insert(-2);
            if (wheel.count(n)) keys.insert(-3);
        }
        for (std::sregex_iterator m(code.begin(), code.end(), check), end; m != end; ++m) {
            std::string arg = (*m)[1];
            if (std::isdigit(static_cast<unsigned char>(arg[0]))) keys.insert(std::stoi(arg));
            else if (constants.count(arg)) keys.insert(constants[arg]);
        }
    }
    return keys;
}

std::string NameOf(int key) {
    for (const auto& [name, code] : KeyNames())
        if (code == key && (name.size() > 1 || code >= '0')) return name;
    return std::to_string(key);
}

TEST(PictureKeys, EveryKeyACardNamesIsOneTheGameReadsAndControlsNamesThemAll) {
    std::set<int> read = KeysTheGameReads();
    // What the search must find, or it finds nothing: W jumps, R reloads,
    // the wheel steps through the bar, the left button fires.
    for (int key : {87, 82, 65, -3, -1}) ASSERT_TRUE(read.count(key)) << NameOf(key);
    size_t named = 0;
    for (const Picture& card : Cards()) {
        for (int key : KeysNamed(card)) {
            named++;
            EXPECT_TRUE(read.count(key)) << card.name << " names " << NameOf(key) << ", which no game code reads";
        }
    }
    EXPECT_GT(named, 40u);
    auto controls = std::find_if(Cards().begin(), Cards().end(), [](const Picture& p) { return p.name == "cue_controls"; });
    ASSERT_NE(controls, Cards().end());
    std::set<int> listed = KeysNamed(*controls);
    for (int key : read) EXPECT_TRUE(listed.count(key)) << "the Controls card does not name " << NameOf(key);
}

}  // namespace
