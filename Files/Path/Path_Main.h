// The path table: every path by index with its name, loaded from the game
// data's PATH chunk and grown at run time. Slots are never removed: deleting
// empties a slot and adding appends one, so an index handed out never names
// a different path later.
#pragma once

#include <cstdint>

#include "Files/Path/Path_Class.h"

class FormReader;

// Empties the table and offers draw_path the table's paths.
void Path_Init();
// Frees every path and name; the table has no slots afterwards.
void Path_FreeAll();
// Reads the PATH chunk (a counted list of path records; 0 leaves a slot
// empty). A record that does not fit its chunk refuses the whole chunk and
// leaves the table empty.
bool Path_Load(const FormReader& chunk);
// Registers the PATH reader and the name lookup of the constants.
void Path_RegisterChunkReader();

int32_t Path_Count();
// Whether the index names a path (inside the table, slot not empty).
bool Path_Exists(int32_t index);
// The path of an index, or null.
CPath* Path_Get(int32_t index);
// The slot's name, or "<undefined>" for an index that names no path.
const char* Path_GetName(int32_t index);
// The lowest index of a path with exactly this name, or -1.
int32_t Path_Find(const char* name);
// Appends a slot named "__newpath<index>" holding a new straight, closed
// path of precision 4 with no points.
int32_t Path_Add();
// A new slot (named as by Path_Add) holding a copy of the path; -1 when the
// index names no path.
int32_t Path_Duplicate(int32_t index);
// Frees the path and its name, leaving the slot empty; false when the index
// names no path.
bool Path_Delete(int32_t index);
// Copies the source into the target (making a path in an empty target slot,
// which is then named as by Path_Add). False when the source names no path,
// the target lies outside the table, or both are the same (reported).
bool Path_Assign(int32_t target, int32_t source);
// draw_path's part: the path drawn where it lies or moved to start at (x, y).
void Path_Draw(int32_t index, float x, float y, bool absolute);
