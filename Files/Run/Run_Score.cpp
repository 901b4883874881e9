/*
 * Keeps ten name-and-score pairs in one file-local array and moves them to and from a small binary
 * image. Highscore_Init comes first, because it fills in the placeholders that Highscore_Load then
 * overwrites from disk. Highscore_Add inserts in rank order and raises the changed flag, which
 * Highscore_Save tests before it builds and writes the image. Highscore_Free must follow the last
 * save, since it empties the table and drops the flag.
 */
#include "Files/Run/Run_Score.h"

#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/String_Main.h"
#include "Files/IO/LoadSave.h"
#include "Platform/MemoryManager.h"

const char* const HIGHSCORE_FILE_NAME = "hiscore.dat";
HighscoreDisplaySettings Highscore_Display;

namespace {

struct HighscoreEntry {
    // Null, or an allocation this entry alone owns; two entries left sharing one would free it
    // twice.
    char* name;
    int32_t score;
};

HighscoreEntry entries[HIGHSCORE_COUNT];
bool changed = false;

bool ValidPlace(int place) { return place >= 1 && place <= HIGHSCORE_COUNT; }

// Frees before it copies, so text must not be the slot's own string.
void ReplaceText(char** slot, const char* text) {
    Memory_Free(*slot);
    *slot = String_Duplicate(text);
}

// Widens each byte before its shift: a byte of 128 or more shifted by 24 would overflow a signed
// int.
uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
    for (int i = 0; i < 4; i++) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

void Highscore_Init() {
    Highscore_Free();
    ReplaceText(&Highscore_Display.fontName, "Times New Roman");
    ReplaceText(&Highscore_Display.caption, "Top Ten Players");
    ReplaceText(&Highscore_Display.nobody, "<nobody>");
    ReplaceText(&Highscore_Display.footer, "press <Escape> to close");
    for (int place = 1; place <= HIGHSCORE_COUNT; place++) Highscore_Set(place, Highscore_Display.nobody, 0);
    changed = false;
}

void Highscore_Startup() {}

void Highscore_Set(int place, const char* name, int32_t score) {
    if (!ValidPlace(place)) return;
    HighscoreEntry& entry = entries[place - 1];
    ReplaceText(&entry.name, name ? name : "");
    entry.score = score;
}

void Highscore_Clear() {
    for (int place = 1; place <= HIGHSCORE_COUNT; place++) Highscore_Set(place, Highscore_Display.nobody, 0);
}

// Relies on the table being sorted, best first. With scores 50, 40, 40, 10 at the top, adding 40
// stops the scan at index 3, so the new pair takes place 4.
void Highscore_Add(const char* name, int32_t score) {
    int found = 0;
    while (found < HIGHSCORE_COUNT && entries[found].score >= score) found++;
    if (found == HIGHSCORE_COUNT) return;
    Memory_Free(entries[HIGHSCORE_COUNT - 1].name);
    // Runs from the end so that no entry is overwritten before it is copied. Only pointers move:
    // afterwards entries[found] still holds the name now owned by the entry below, which is why
    // that slot is assigned without a free.
    for (int i = HIGHSCORE_COUNT - 1; i > found; i--) entries[i] = entries[i - 1];
    entries[found].name = String_Duplicate(name);
    entries[found].score = score;
    changed = true;
}

int32_t Highscore_GetScore(int place) { return ValidPlace(place) ? entries[place - 1].score : 0; }

const char* Highscore_GetName(int place) { return ValidPlace(place) ? entries[place - 1].name : nullptr; }

bool Highscore_Changed() { return changed; }

void Highscore_Show(int) {}

void Highscore_Load() {
    changed = false;
    int32_t size = 0;
    uint8_t* data = LoadSave_ReadSaveFile(HIGHSCORE_FILE_NAME, &size);
    if (!data) return;
    const int64_t length = size;
    if (length >= 8 && std::memcmp(data, "HISC", 4) == 0 && ReadU32(data + 4) <= static_cast<uint64_t>(length)) {
        int64_t at = 8;
        for (int i = 0; i < HIGHSCORE_COUNT; i++) {
            if (at + 4 > length) break;
            uint32_t name_length = ReadU32(data + at);
            // Checked before anything is replaced, so a damaged entry keeps its old values while
            // those read before it stay. An entry named "Bob" takes 4 + 3 + 4 = 11 bytes, moving
            // at from 8 to 19.
            if (name_length > HIGHSCORE_NAME_LIMIT || at + 4 + name_length + 4 > length) break;
            at += 4;
            char* name = nullptr;
            if (name_length > 0) {
                name = static_cast<char*>(MEMORY_ALLOC(name_length + 1));
                std::memcpy(name, data + at, name_length);
            }
            at += name_length;
            Memory_Free(entries[i].name);
            entries[i].name = name;
            entries[i].score = static_cast<int32_t>(ReadU32(data + at));
            at += 4;
        }
    }
    Memory_Free(data);
}

bool Highscore_Save() {
    if (!changed) return true;
    std::vector<uint8_t> image{'H', 'I', 'S', 'C', 0, 0, 0, 0};
    for (const HighscoreEntry& entry : entries) {
        uint32_t name_length = entry.name ? static_cast<uint32_t>(std::strlen(entry.name)) : 0;
        PutU32(&image, name_length);
        image.insert(image.end(), entry.name, entry.name + name_length);
        PutU32(&image, static_cast<uint32_t>(entry.score));
    }
    uint32_t total = static_cast<uint32_t>(image.size());
    // Fills in the length left as zeros above, known only now. Ten entries named "<nobody>" give 8
    // + 10 * (4 + 8 + 4) = 168, stored as 168, 0, 0, 0.
    for (int i = 0; i < 4; i++) image[4 + i] = static_cast<uint8_t>(total >> (8 * i));
    // A table that could not be written stays changed, so the next save
    // writes it.
    if (!LoadSave_WriteSaveFile(HIGHSCORE_FILE_NAME, image.data(), static_cast<int32_t>(image.size()))) {
        Console_Output->Output("Cannot write the high-score table %s\n", HIGHSCORE_FILE_NAME);
        return false;
    }
    changed = false;
    return true;
}

void Highscore_Free() {
    for (HighscoreEntry& entry : entries) {
        Memory_Free(entry.name);
        entry = {nullptr, 0};
    }
    for (char** text : {&Highscore_Display.fontName, &Highscore_Display.caption, &Highscore_Display.nobody,
                        &Highscore_Display.footer}) {
        Memory_Free(*text);
        *text = nullptr;
    }
    // Must follow the frees above, since it overwrites the text pointers.
    Highscore_Display = HighscoreDisplaySettings{};
    changed = false;
}
