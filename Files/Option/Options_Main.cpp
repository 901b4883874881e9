/*
 * Fills the game's option record from its chunk and the start-up settings from an ini file. Both
 * paths share one lenient number parser, so text without leading digits counts as 0 and is not an
 * error. The chunk read is all or nothing, while the ini read changes just the settings whose keys
 * are present.
 */
#include "Files/Option/Options_Main.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Files/Base/IniFile.h"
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
    // strtoll needs a terminated string, which a view need not be. It saturates beyond 64 bits, so
    // the clamp below holds for any number of digits.
    std::string copy(text);
    errno = 0;
    long long value = std::strtoll(copy.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

bool GameOptions_Read(const FormReader& chunk, uint8_t version, GameOptions* options) {
    // Work on a copy, so that a failed read leaves the caller's options as they were.
    GameOptions o = *options;
    for (int i = 0; i < GAME_OPTION_WORDS; i++) {
        // The skipped word keeps the value already in the caller's options.
        if (i == 34 && version < 5) continue;
        o.words[i] = chunk.U32(4 * i);
    }
    if (!chunk.Ok()) return false;
    o.fullScreen = o.words[0] != 0 && !Options_InAWindow;
    o.newAudio = o.words[2] != 0;
    o.cursorShown = o.words[4] != 0;
    // A stored 0x00FFFFFF becomes 0xFFFFFFFF here, while words[8] keeps the stored form.
    o.windowColour = o.words[8] | 0xFF000000u;
    o.setDisplayMode = o.words[9] != 0;
    o.colourDepthCode = static_cast<int32_t>(o.words[10]);
    o.resolutionCode = static_cast<int32_t>(o.words[11]);
    o.refreshCode = static_cast<int32_t>(o.words[12]);
    o.altEnterFullScreen = o.words[15] != 0;
    o.freezeWhenInactive = o.words[22] != 0;
    o.abortOnAllErrors = o.words[32] != 0;
    o.unsetVariableIsError = o.words[33] != 0;

    // The count follows 35 words of 4 bytes, hence 140; each constant then takes two 4-byte text
    // entries, name and value.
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
        // If a name occurs twice, the last one wins; "2.5" as the value gives 2.
        if (c.name == "VersionMajor") o.versionMajor = LeadingInteger(c.value);
        if (c.name == "VersionMinor") o.versionMinor = LeadingInteger(c.value);
    }
    *options = std::move(o);
    return true;
}

void Options_ReadIni(const IniFile& ini) {
    auto flag = [&](const char* key, bool* target) {
        // Text without digits, such as "true", reads as 0 and turns the flag off.
        if (const IniKey* found = ini.FindKey("DEFAULT", key)) *target = LeadingInteger(found->value) != 0;
    };
    flag("OrientLandscape", &Options_Ini.orientLandscape);
    flag("OrientLandscapeFlipped", &Options_Ini.orientLandscapeFlipped);
    flag("OrientPortrait", &Options_Ini.orientPortrait);
    flag("OrientPortraitFlipped", &Options_Ini.orientPortraitFlipped);
    if (const IniKey* debug = ini.FindKey("DEFAULT", "Debug")) {
        // Presence is kept apart from the value, so a given 0 differs from a missing key.
        Options_Ini.debugGiven = true;
        Options_Ini.debug = LeadingInteger(debug->value) != 0;
    }
    if (const IniKey* trace = ini.FindKey("DEFAULT", "Trace")) {
        Options_Ini.traceGiven = true;
        Options_Ini.trace = LeadingInteger(trace->value) != 0;
    }
}
