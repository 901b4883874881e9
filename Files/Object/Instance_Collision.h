// The collision tests of one instance against a point, a rectangle, an
// ellipse, a line and another instance. Each brings the box up to date
// first. A box covers the half-open range left <= X < right + 1 (likewise
// for y); a destroyed instance never collides. With `precise` the pixel
// masks of precise sprites decide once the boxes touch.
#pragma once

#include <cstdint>

class CObjectInstance;

bool Instance_CollisionPoint(CObjectInstance* instance, float x, float y, bool precise);
bool Instance_CollisionRectangle(CObjectInstance* instance, float x1, float y1, float x2, float y2, bool precise);
// The ellipse inside the rectangle (x1, y1)-(x2, y2).
bool Instance_CollisionEllipse(CObjectInstance* instance, float x1, float y1, float x2, float y2, bool precise);
bool Instance_CollisionLine(CObjectInstance* instance, float x1, float y1, float x2, float y2, bool precise);
// False for an instance against itself.
bool Instance_CollisionInstance(CObjectInstance* a, CObjectInstance* b, bool precise);

// Whether the point lies in the ellipse inside the rectangle, computed from
// its integer centre and radii; a rectangle less than 2 wide or high holds
// no point.
bool Rect_PointInEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y);
