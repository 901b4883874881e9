// The sprite table: sprites by index from 0, with their names. A deleted
// sprite leaves its index empty, and no index is given out twice. Sprites
// made while the game runs are named "__newsprite" followed by their index.
// Sprites come from the SPRT chunk of the game data, from PNG files of the
// save area or the bundle, from downloads, from bitmaps and as copies.
#pragma once

#include <cstdint>

#include "Files/Sprite/Sprite_Class.h"

class FormReader;

// Before the game data is read: every sprite and name goes.
void Sprite_Init();
// The SPRT chunk (a counted offset list of records).
bool Sprite_Load(const FormReader& chunk);
// Registers the SPRT reader with the game-data loader.
void Sprite_RegisterChunkReader();
// After the device exists ("Sprite_InitTextures()\n" is announced by the
// caller): the textures and local page entries of the sprites that own
// bitmaps.
void Sprite_InitTextures();

int32_t Sprite_Count();
bool Sprite_Exists(int32_t index);
CSprite* Sprite_Get(int32_t index);
// "<undefined>" for an index out of range or empty.
const char* Sprite_GetName(int32_t index);
// The first live sprite of exactly this name, or -1.
int32_t Sprite_Find(const char* name);

// A PNG file (save area first, then bundle) or an http(s) address, as a
// strip of `frames` frames. A missing or undecodable local file gives -1
// and gives no index out; an address gives the new index at once and fills
// the sprite when its download ends.
int32_t Sprite_Add(const char* file, int32_t frames, bool precise, bool removeBackground, bool smooth, bool preload,
                   int32_t xOrigin, int32_t yOrigin);
[[nodiscard]] bool Sprite_Replace(int32_t index, const char* file, int32_t frames, bool precise, bool removeBackground,
                    bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin);
// Local PNG files only, keeping the image's own alpha.
int32_t Sprite_AddAlpha(const char* file, int32_t frames, bool precise, bool unused, int32_t xOrigin,
                        int32_t yOrigin);
bool Sprite_ReplaceAlpha(int32_t index, const char* file, int32_t frames, bool precise, bool unused,
                         int32_t xOrigin, int32_t yOrigin);
bool Sprite_Delete(int32_t index);
int32_t Sprite_Duplicate(int32_t index);
bool Sprite_Assign(int32_t destination, int32_t source);
// A new empty sprite, for the built-ins that fill one from the screen or a
// surface.
int32_t Sprite_AddEmpty();
// At exit.
void Sprite_Shutdown();
