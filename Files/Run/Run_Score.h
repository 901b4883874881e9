// The high-score table: the ten best scores with the players' names, best
// first, loaded from "hiscore.dat" in the save area at start-up and written
// back at the end of the program when a score was added.
//
// "hiscore.dat", all integers 32-bit little-endian: the tag "HISC", the
// total length of the file, then the ten entries in table order, each the
// name's length (0 for no name), the name's bytes and the score.
#pragma once

#include <cstdint>

constexpr int HIGHSCORE_COUNT = 10;
constexpr uint32_t HIGHSCORE_NAME_LIMIT = 256;  // longer names mark a damaged file
extern const char* const HIGHSCORE_FILE_NAME;   // "hiscore.dat"

// The look of the table display. The display itself is not shown on this
// platform; only the empty-entry name is used (by Highscore_Init and
// Highscore_Clear). Texts are tracked copies or null.
struct HighscoreDisplaySettings {
    int32_t background = -1;
    bool border = true;
    int32_t backColour = 15793151;
    int32_t newColour = 255;
    int32_t otherColour = 0;
    char* fontName = nullptr;  // "Times New Roman" once set up
    int32_t fontSize = 12;
    char* caption = nullptr;   // "Top Ten Players"
    char* nobody = nullptr;    // "<nobody>"
    char* footer = nullptr;    // "press <Escape> to close"
};
extern HighscoreDisplaySettings Highscore_Display;

// Start-up: the display settings take their first values and every entry
// becomes the empty-entry name with score 0.
void Highscore_Init();
// Start-up hook of the display; nothing to do.
void Highscore_Startup();
// Reads "hiscore.dat". A missing file, another tag, or a stored length above
// the bytes really there leave the table alone; a name length above 256 or
// an entry cut short ends the reading there. The table is unchanged after.
void Highscore_Load();
// Writes "hiscore.dat" when a score was added since the last read or write.
// A table that cannot be written is said so on the output console and stays
// changed, to be written by the next save; false then.
[[nodiscard]] bool Highscore_Save();

// Entry numbers run from 1 (best) to 10; other numbers change nothing and
// read as score 0 without a name.
void Highscore_Set(int place, const char* name, int32_t score);
void Highscore_Clear();
// Puts the pair above the first entry with a lower score (an equal score
// stays below the older one); the last entry drops out. Nothing when no
// entry is lower.
void Highscore_Add(const char* name, int32_t score);
int32_t Highscore_GetScore(int place);
// The entry's own name (not a copy), or null.
const char* Highscore_GetName(int place);
bool Highscore_Changed();
// The table display; not shown on this platform.
void Highscore_Show(int number);

// Releases the names and the display texts (shutdown, tests).
void Highscore_Free();
