// Where the pointer goes for the game to read a room point.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "Files/Graphics/Graphics_WindowView.h"

// The window position whose pointer the game reads as the room point: the
// game's own window-to-room mapping, sampled at two points and turned
// round (it is linear in each axis).
inline std::pair<int, int> WindowPoint(double x, double y) {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    IO_MouseToRoom(0, 0, &x0, &y0);
    IO_MouseToRoom(1000, 1000, &x1, &y1);
    if (x1 == x0 || y1 == y0) return {0, 0};
    return {int(std::lround((x - x0) * 1000.0 / (x1 - x0))), int(std::lround((y - y0) * 1000.0 / (y1 - y0)))};
}
