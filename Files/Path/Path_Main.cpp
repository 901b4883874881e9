#include "Files/Path/Path_Main.h"

namespace {
const PathSource* path_source = nullptr;
}  // namespace

void Path_SetSource(const PathSource* source) { path_source = source; }

bool Path_Exists(int32_t index) { return Path_Get(index) != nullptr; }

CPath* Path_Get(int32_t index) {
    if (index < 0 || !path_source) return nullptr;
    return path_source->get(index);
}

float CPath_GetLength(const CPath* path) { return path && path_source ? path_source->length(path) : 0.0f; }

void CPath_GetPosition(const CPath* path, float position, float* x, float* y, float* speed) {
    *x = *y = 0;
    *speed = 100;
    if (path && path_source) path_source->position(path, position, x, y, speed);
}

float CPath_GetX(const CPath* path, float position) {
    float x, y, speed;
    CPath_GetPosition(path, position, &x, &y, &speed);
    return x;
}

float CPath_GetY(const CPath* path, float position) {
    float x, y, speed;
    CPath_GetPosition(path, position, &x, &y, &speed);
    return y;
}
