// The background table: backgrounds by index from 0, with their names. A
// deleted background leaves its index empty, and no index is given out
// twice. Backgrounds made while the game runs are named "__newbackground"
// followed by their index.
#pragma once

#include <cstdint>

#include "Files/Background/Background_Class.h"

class FormReader;

void Background_Init();
// The BGND chunk (a counted offset list of 20-byte records).
bool Background_Load(const FormReader& chunk);
void Background_RegisterChunkReader();
// After the device exists: the textures of backgrounds that own bitmaps.
void Background_InitTextures();

int32_t Background_Count();
bool Background_Exists(int32_t index);
CBackground* Background_Get(int32_t index);
const char* Background_GetName(int32_t index);
int32_t Background_Find(const char* name);

// A PNG file (save area first, then bundle) or an http(s) address. A local
// file that is missing or does not decode gives -1 and gives no index out;
// an address gives the new index at once, the background empty until its
// download ends.
int32_t Background_Add(const char* file, bool transparent, bool smooth, bool preload);
// True when a local file was loaded; an address starts a download (false).
[[nodiscard]] bool Background_Replace(int32_t index, const char* file, bool transparent, bool smooth, bool preload);
int32_t Background_AddAlpha(const char* file, bool preload);
bool Background_ReplaceAlpha(int32_t index, const char* file, bool preload);
bool Background_Delete(int32_t index);
int32_t Background_Duplicate(int32_t index);
bool Background_Assign(int32_t destination, int32_t source);
int32_t Background_AddEmpty();
void Background_NewSlot();
void Background_Shutdown();
