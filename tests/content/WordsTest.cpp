// The words on the game's pictures, as the sprite files of content/ draw
// them with `text` steps: every card and slide carries words, no word shown
// is a resource's name or a raw identifier, every text lies inside its
// picture as the builder renders it, every key or button a card names is
// one the game's code reads (and the Controls card names them all), and
// every row of key caps says what its keys do there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// The button a mouse event answers by its number (pressed, released or
// held, over the instance or anywhere): -1 left, -2 right, -3 the wheel, or
// 0 for none.
int MouseButton(int event) {
    static const std::set<int> left = {0, 4, 7, 50, 53, 56}, right = {1, 5, 8, 51, 54, 57}, wheel = {60, 61};
    return left.count(event) ? -1 : right.count(event) ? -2 : wheel.count(event) ? -3 : 0;
}

// The keys and buttons the game's code acts on: object key events and mouse
// button events with a body, and keys read by number (a literal or a named
// constant of the file). The retired objects are left out: no room places
// them.
std::set<int> ReadKeys() {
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
            if (int button = MouseButton(n)) keys.insert(button);
        }
        for (std::sregex_iterator m(code.begin(), code.end(), check), end; m != end; ++m) {
            std::string arg = (*m)[1];
            if (std::isdigit(static_cast<unsigned char>(arg[0]))) keys.insert(std::stoi(arg));
            else if (constants.count(arg)) keys.insert(constants[arg]);
        }
    }
    return keys;
}

const std::set<int>& KeysTheGameReads() {
    static const std::set<int> keys = ReadKeys();
    return keys;
}

std::string NameOf(int key) {
    for (const auto& [name, code] : KeyNames())
        if (code == key && (name.size() > 1 || code >= '0')) return name;
    return std::to_string(key);
}

TEST(PictureKeys, EveryKeyACardNamesIsOneTheGameReadsAndControlsNamesThemAll) {
    const std::set<int>& read = KeysTheGameReads();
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

// ---------------------------------------------------------------- key rows

// What the keys do, as the game's input handling does it: for each key the
// actions a card may teach, by the words a row names them with, and the
// function of the game's code that performs the action. An action the
// player's code refuses while he swims is done on land only; one that only
// swimming gives is done in the water only.
enum class Where { Anywhere, Land, Water };

struct Binding {
    std::vector<std::string> keys;
    std::vector<std::string> words;
    const char* handler;
    Where where = Where::Anywhere;
};

const std::vector<Binding>& Bindings() {
    static const std::vector<Binding> table = {
        {{"A", "D"}, {"walk"}, "SidewaysKey", Where::Land},
        {{"A", "D"}, {"swim"}, "SidewaysKey", Where::Water},
        {{"W"}, {"jump", "kick off"}, "hnl_Object_guy_KeyPress_87", Where::Land},
        {{"W"}, {"swim up", "leap out"}, "scr_keyboard_w", Where::Water},
        {{"S"}, {"crawl", "stand"}, "hnl_Object_guy_KeyPress_83", Where::Land},
        {{"S"}, {"swim down"}, "scr_keyboard_s", Where::Water},
        {{"SHIFT"}, {"roll"}, "hnl_Object_guy_KeyPress_16", Where::Land},
        {{"DELETE"}, {"give up"}, "hnl_Object_guy_Keyboard_46"},
        {{"LEFT CLICK"}, {"fire", "strike", "stab", "throw", "drink", "use the item"}, "hnl_Object_arm_Mouse_53"},
        {{"LEFT CLICK"}, {"open"}, "hnl_Object_chest_Mouse_4"},
        {{"RIGHT CLICK"}, {"pick up", "pick it up"}, "hnl_Object_key_Mouse_5"},
        {{"RIGHT CLICK"}, {"open"}, "hnl_Object_chest_Mouse_5"},
        {{"RIGHT CLICK"}, {"pull", "throw the switch"}, "hnl_Object_lever_Mouse_5"},
        {{"RIGHT CLICK"}, {"save"}, "hnl_Object_save_fountain_Mouse_5"},
        {{"RIGHT CLICK"}, {"stab with the bayonet"}, "hnl_Object_arm_Mouse_54"},
        {{"RIGHT CLICK"}, {"set off"}, "hnl_Object_grenade_Mouse_54"},
        {{"R"}, {"reload"}, "scr_check_for_reload"},
        {{"F"}, {"vision"}, "hnl_Object_hud_KeyPress_70"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"take"}, "hnl_Object_hud_KeyPress_49"},
        {{"0"}, {"helmet's slot"}, "hnl_Object_hud_KeyPress_48"},
        {{"Q", "E"}, {"step"}, "hnl_Object_hud_KeyPress_81"},
        {{"MOUSE WHEEL"}, {"step"}, "hnl_Object_hud_Mouse_60"},
        {{"X"}, {"drop"}, "hnl_Object_hud_KeyPress_88"},
        {{"SPACE"}, {"the way"}, "hnl_Object_foreground_lighting_KeyPress_32"},
        {{"SPACE"}, {"close"}, "hnl_Object_menu_manager_KeyPress_32"},
        {{"SPACE"}, {"go on"}, "hnl_Object_intro_manager_KeyPress_32"},
        {{"ESC"}, {"menu"}, "hnl_Object_menu_manager_KeyPress_27"},
        {{"ESC"}, {"close a card"}, "hnl_Object_cue_manager_KeyPress_27"},
        {{"ENTER"}, {"answer a message"}, "hnl_Object_message_KeyPress_13"},
    };
    return table;
}

// The body of a function of the game's code: the braces after its name
// where the name is defined (an event, a script, a helper), not called.
std::string FunctionBody(const std::string& name) {
    static const std::string code = [] {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(GAME_SOURCES)) {
            if (entry.path().extension() == ".cpp" && entry.path().string().find("/retired/") == std::string::npos)
                all += ReadFile(entry.path());
        }
        return all;
    }();
    auto word = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        size_t end = at + name.size();
        if ((at > 0 && word(code[at - 1])) || (end < code.size() && word(code[end]))) continue;
        size_t open = code.find_first_of("{};", end);
        if (open == std::string::npos || code[open] != '{' || open - end > 60) continue;
        size_t depth = 0;
        for (size_t i = open; i < code.size(); i++) {
            if (code[i] == '{') depth++;
            if (code[i] == '}' && --depth == 0) return code.substr(open, i - open + 1);
        }
    }
    return "";
}

// The key or button an event's name says it answers (a mouse event by its
// button, -1 left, -2 right, -3 the wheel), or 0 for a script or helper.
int KeyOfEvent(const std::string& handler) {
    static const std::regex event("_(KeyPress|Keyboard|KeyRelease|Mouse)_(\\d+)$");
    std::smatch m;
    if (!std::regex_search(handler, m, event)) return 0;
    int n = std::stoi(m[2]);
    return m[1] == "Mouse" ? MouseButton(n) : n;
}

TEST(PictureKeys, TheBindingsAreTheGameCodesOwn) {
    std::set<int> bound;
    for (const Binding& b : Bindings()) {
        std::string body = FunctionBody(b.handler);
        EXPECT_GT(body.size(), 2u) << b.handler << " is no function of the game's code with a body";
        int key = KeyOfEvent(b.handler);
        if (key) {
            std::set<int> keys;
            for (const std::string& k : b.keys) keys.insert(KeyNames().at(k));
            EXPECT_TRUE(keys.count(key)) << b.handler << " answers " << NameOf(key) << ", not " << b.keys[0];
        }
        if (b.where != Where::Anywhere) {
            EXPECT_NE(body.find("in_water"), std::string::npos)
                << b.handler << " does not ask whether the player swims, so it does not act on land or in the "
                   "water alone";
        }
        for (const std::string& k : b.keys) bound.insert(KeyNames().at(k));
    }
    for (int key : KeysTheGameReads()) EXPECT_TRUE(bound.count(key)) << "nothing tells what " << NameOf(key) << " does";
}

// A row of a card: its key caps and what it says they do.
struct KeyRow {
    std::vector<std::string> keys;
    std::string text;
};

std::string Lower(std::string s) {
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The rows of a card: a run of key caps (the key names set in the caps'
// bold face; a range of digits drawn as its first and last with "to"
// between), then the lines of text set to their right, one under another;
// any other text ends the row.
std::vector<KeyRow> KeyRows(const Picture& p) {
    std::vector<KeyRow> rows;
    for (const auto& frame : p.frames) {
        bool inRow = false;
        int capX = 0, textX = -1;
        for (size_t i = 0; i < frame.size(); i++) {
            const Words& w = frame[i];
            bool cap = KeyNames().count(w.text) && w.font.find("Bold") != std::string::npos;
            if (cap) {
                if (!inRow || textX >= 0) {
                    rows.push_back({});
                    inRow = true;
                    capX = w.x;
                    textX = -1;
                }
                std::vector<std::string>& keys = rows.back().keys;
                if (!keys.empty() && frame[i - 1].text == "to") {
                    for (char d = char(keys.back()[0] + 1); d <= w.text[0]; d++) keys.push_back(std::string(1, d));
                } else {
                    keys.push_back(w.text);
                }
            } else if (inRow && textX < 0 && w.text == "to") {
                continue;
            } else if (inRow && w.x > capX && (textX < 0 || w.x == textX)) {
                textX = w.x;
                rows.back().text += (rows.back().text.empty() ? "" : " ") + w.text;
            } else {
                inRow = false;
            }
        }
    }
    return rows;
}

// Whether a text names an action by one of its words, whole words only.
bool Names(const std::string& text, const std::vector<std::string>& words) {
    std::string t = " " + Lower(text) + " ";
    for (char& ch : t)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '\'') ch = ' ';
    for (const std::string& w : words)
        if (t.find(" " + Lower(w) + " ") != std::string::npos) return true;
    return false;
}

// A card about the water (its words speak of swimming or the water)
// teaches what the keys do there.
bool SpeaksOfTheWater(const Picture& p) {
    for (const auto& frame : p.frames)
        for (const Words& w : frame)
            if (Names(w.text, {"swim", "swims", "swimming", "water"})) return true;
    return false;
}

TEST(PictureKeys, EveryRowOfKeysSaysWhatTheyDoThere) {
    size_t rows = 0;
    for (const Picture& card : Cards()) {
        bool water = SpeaksOfTheWater(card);
        for (const KeyRow& row : KeyRows(card)) {
            rows++;
            EXPECT_FALSE(row.text.empty()) << card.name << ": the caps " << row.keys[0] << " say nothing";
            for (const std::string& key : row.keys) {
                bool does = false, doesHere = false;
                for (const Binding& b : Bindings()) {
                    if (std::find(b.keys.begin(), b.keys.end(), key) == b.keys.end() || !Names(row.text, b.words))
                        continue;
                    does = true;
                    doesHere |= !(water && b.where == Where::Land);
                }
                EXPECT_TRUE(does) << card.name << ": " << key << " does not \"" << row.text << "\"";
                EXPECT_TRUE(!does || doesHere) << card.name << " is about the water, where " << key << " does not \""
                                               << row.text << "\": the player's code refuses it while he swims";
            }
        }
    }
    EXPECT_GT(rows, 60u) << "the rows of caps are found on the cards";
}

}  // namespace
