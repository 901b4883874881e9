// What instances need of paths to follow them: a path by index, its length
// and the point (with its speed factor) at a position along it.
//
// Stand-in until paths are built: the table holds no path, unless a path
// source is installed (tests use one to drive path following).
#pragma once

#include <cstdint>

class CPath;

struct PathSource {
    CPath* (*get)(int32_t index);
    float (*length)(const CPath* path);
    // The point at `position` (a fraction 0..1 of the length) and the path's
    // speed factor there in percent.
    void (*position)(const CPath* path, float position, float* x, float* y, float* speed);
};
// Null removes it.
void Path_SetSource(const PathSource* source);

bool Path_Exists(int32_t index);
// The path of an index, or null (also for a negative index).
CPath* Path_Get(int32_t index);
// The length in pixels; a path of length 0 or less is not followed.
float CPath_GetLength(const CPath* path);
void CPath_GetPosition(const CPath* path, float position, float* x, float* y, float* speed);
float CPath_GetX(const CPath* path, float position);
float CPath_GetY(const CPath* path, float position);
