// The font table: fonts by index (the font numbers of scripts), with their
// names. Fonts of the game data are named by their resource names, fonts
// made at run time "__newfont" and their index. A deleted font leaves an
// empty slot; indexes are never reused. Bad indexes are answered, never
// trapped.
//
// The default font is made on first need: when text is drawn or measured
// while the current font does not exist.
#pragma once

#include <cstdint>

class CFontHN;
class FormReader;

// Starts FreeType (once) and empties the table.
void Font_Init();
// The FONT chunk: a counted list of font records, then the 256 code-page
// entries (the Unicode code of every Windows-1252 byte) in its last 512
// bytes. False, with the reason in the reader's status, for a chunk that
// does not hold what it says.
bool Font_Load(const FormReader& chunk);
// Empties the table (the chunk reader's clear step, and shutdown).
void Font_Clear();
// Registers the FONT chunk reader with the game-data loader and the font
// names with the named constants.
void Font_InstallChunkReader();

int32_t Font_Count();
bool Font_Exists(int32_t index);
CFontHN* Font_Get(int32_t index);
// "<undefined>" when there is no font.
const char* Font_GetName(int32_t index);
// The lowest index whose font exists and has exactly this name, else -1.
int32_t Font_Find(const char* name);

int32_t Font_Add(const char* file, int32_t size, bool bold, bool italic, int32_t first, int32_t last);
// Frame i of the sprite becomes the code-page character first + i.
int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation);
int32_t Font_AddSpriteExt(int32_t sprite, const char* text, bool proportional, int32_t separation);
// False when the index lies outside the table; the name stays.
bool Font_Replace(int32_t index, const char* file, int32_t size, bool bold, bool italic, int32_t first,
                  int32_t last);
// Frame i becomes the character first + i itself (no code page).
bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation);
bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* text, bool proportional, int32_t separation);
// False unless a font is there.
bool Font_Delete(int32_t index);

// The Unicode code of a Windows-1252 byte: the game data's table once a
// FONT chunk is loaded, else the code page's own values.
uint16_t Font_CodePage(int32_t byte);

void Font_InitTextures();
void Font_FreeTextures();
void Font_Shutdown();

void Font_CreateDefault();
void Font_DeleteDefault();
// The default font (made when it does not exist yet).
CFontHN* Font_GetDefault();
