#include "Files/Option/Options_Main.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Files/Runner/Runner_Form.h"

GameOptions Options;
bool Options_InAWindow = false;
StartupIniSettings Options_Ini;

void GameOptions_Defaults() { Options = GameOptions{}; }

namespace {

// A decimal integer at the start of a text, as the runner reads numbers in
// option texts: leading blanks, an optional sign, digits; 0 without digits.
// Values beyond 32 bits are clamped.
int32_t LeadingInteger(std::string_view text) {
    std::string copy(text);
    errno = 0;
    long long value = std::strtoll(copy.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

bool GameOptions_Read(const FormReader& chunk, uint8_t version, GameOptions* options) {
    GameOptions o = *options;
    for (int i = 0; i < GAME_OPTION_WORDS; i++) {
        if (i == 34 && version < 5) continue;
        o.words[i] = chunk.U32(4 * i);
    }
    if (!chunk.Ok()) return false;
    o.fullScreen = o.words[0] != 0 && !Options_InAWindow;
    o.newAudio = o.words[2] != 0;
    o.cursorShown = o.words[4] != 0;
    o.windowColour = o.words[8] | 0xFF000000u;
    o.setDisplayMode = o.words[9] != 0;
    o.colourDepthCode = static_cast<int32_t>(o.words[10]);
    o.resolutionCode = static_cast<int32_t>(o.words[11]);
    o.refreshCode = static_cast<int32_t>(o.words[12]);
    o.altEnterFullScreen = o.words[15] != 0;
    o.freezeWhenInactive = o.words[22] != 0;
    o.abortOnAllErrors = o.words[32] != 0;
    o.unsetVariableIsError = o.words[33] != 0;

    uint32_t count = chunk.U32(140);
    FormReader pairs = chunk.Array(144, count, 8, "the game constants");
    if (!chunk.Ok()) return false;
    o.constants.assign(count, GameConstant{});
    for (uint32_t i = 0; i < count; i++) {
        FormText name = pairs.Text(8 * i);
        FormText value = pairs.Text(8 * i + 4);
        if (!chunk.Ok()) return false;
        GameConstant& c = o.constants[i];
        c.hasName = name.Present();
        c.name = name.Copy();
        c.hasValue = value.Present();
        c.value = value.Copy();
        if (c.name == "VersionMajor") o.versionMajor = LeadingInteger(c.value);
        if (c.name == "VersionMinor") o.versionMinor = LeadingInteger(c.value);
    }
    *options = std::move(o);
    return true;
}

// A stand-in for the INI reader of the file layer, reading only what start-up
// needs: the value of `key` in section `section`. Sections are "[name]"
// lines, keys "name=value" lines; '#' and ';' start comments; a quoted value
// runs to its closing quote. Where a name repeats, the last one counts.
bool IniText_Find(const char* text, const char* section, const char* key, std::string* value) {
    if (!text) return false;
    std::string_view rest(text);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    bool in_section = false, found = false;
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
        return s;
    };
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            if (close == std::string_view::npos) break;
            std::string_view name = line.substr(1, close - 1);
            // A later section of the same name replaces the earlier one.
            if (name == section) found = false;
            in_section = name == section;
            continue;
        }
        size_t equals = line.find('=');
        if (!in_section || equals == std::string_view::npos) continue;
        std::string_view name = line.substr(0, equals);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
        if (name != key) continue;
        std::string_view v = trim(line.substr(equals + 1));
        if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
            size_t close = v.find(v.front(), 1);
            v = v.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        } else {
            v = trim(v.substr(0, v.find_first_of("#;")));
        }
        *value = std::string(v);
        found = true;
    }
    return found;
}

void Options_ReadIni(const char* ini_text) {
    std::string value;
    auto flag = [&](const char* key, bool* target) {
        if (IniText_Find(ini_text, "DEFAULT", key, &value)) *target = LeadingInteger(value) != 0;
    };
    flag("OrientLandscape", &Options_Ini.orientLandscape);
    flag("OrientLandscapeFlipped", &Options_Ini.orientLandscapeFlipped);
    flag("OrientPortrait", &Options_Ini.orientPortrait);
    flag("OrientPortraitFlipped", &Options_Ini.orientPortraitFlipped);
    if (IniText_Find(ini_text, "DEFAULT", "Debug", &value)) {
        Options_Ini.debugGiven = true;
        Options_Ini.debug = LeadingInteger(value) != 0;
    }
    if (IniText_Find(ini_text, "DEFAULT", "Trace", &value)) {
        Options_Ini.traceGiven = true;
        Options_Ini.trace = LeadingInteger(value) != 0;
    }
}
