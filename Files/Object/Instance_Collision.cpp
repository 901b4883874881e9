/*
 * Answers whether one instance touches a point, rectangle, ellipse, line or another instance,
 * going from the cheap test to the dear one. A test first refreshes a stale box, then rejects by
 * box, then applies what its shape adds, and last hands position, scale, angle and frame to the
 * sprite's own pixel test. The helpers in the unnamed namespace keep rounding, box refresh and the
 * choice of sprite the same for all the shapes. Nothing is stored between calls; the one lasting
 * effect is the recomputed box of the instance.
 */
#include "Files/Object/Instance_Collision.h"

#include <algorithm>
#include <cmath>

#include "Files/Function/Function_Args.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Sprite/Sprite_Class.h"

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundToInt(double value) { return Arg_Saturate(std::nearbyint(value)); }

// The box is computed lazily, so this must run before any box field is read; otherwise a moved
// instance is tested where it used to be.
void UpToDate(CObjectInstance* instance) {
    if (instance->boxDirty) Instance_ComputeBBox(instance);
}

SpriteBox BoxOf(const CObjectInstance* instance) {
    return SpriteBox{instance->boxLeft, instance->boxTop, instance->boxRight, instance->boxBottom};
}

// The collision sprite when it has frames to test, else null.
const CSprite* TestedSprite(const CObjectInstance* instance) {
    // A sprite without frames counts as no sprite, so the pixel tests are not asked about a frame
    // that cannot exist.
    const CSprite* sprite = Instance_CollisionSprite(instance);
    return sprite && sprite->frameCount > 0 ? sprite : nullptr;
}

int32_t FrameOf(const CObjectInstance* instance) { return Arg_Saturate(instance->imageIndex); }

// The box test against a rectangle whose corners are already ordered: the
// box covers left <= X < right + 1.
bool MissesRectangle(const CObjectInstance* instance, double min_x, double min_y, double max_x, double max_y) {
    // With boxRight 9, a rectangle starting at 9.5 still touches and one starting at 10 misses.
    // The sums are made in double, so a boxRight at the int32 limit does not overflow.
    return instance->deleted || min_x >= static_cast<double>(instance->boxRight) + 1 ||
           static_cast<double>(instance->boxLeft) > max_x || min_y >= static_cast<double>(instance->boxBottom) + 1 ||
           static_cast<double>(instance->boxTop) > max_y;
}

}  // namespace

bool Instance_CollisionPoint(CObjectInstance* instance, float x, float y, bool precise) {
    UpToDate(instance);
    if (instance->deleted) return false;
    // Written as a negated "inside" test, so a NaN coordinate fails every comparison and ends as
    // no hit.
    if (!(static_cast<float>(instance->boxLeft) <= x && x < static_cast<float>(instance->boxRight) + 1.0f &&
          static_cast<float>(instance->boxTop) <= y && y < static_cast<float>(instance->boxBottom) + 1.0f)) {
        return false;
    }
    const CSprite* sprite = TestedSprite(instance);
    // A point needs a sprite with frames even when only the box decides; the rectangle, ellipse
    // and line tests answer from the box before they look for one.
    if (!sprite) return false;
    if (!precise || !sprite->precise) return true;
    return sprite->CollisionPoint(FrameOf(instance), BoxOf(instance), RoundToInt(instance->x),
                                  RoundToInt(instance->y), instance->imageXScale, instance->imageYScale,
                                  instance->imageAngle, RoundToInt(x), RoundToInt(y));
}

bool Instance_CollisionRectangle(CObjectInstance* instance, float x1, float y1, float x2, float y2, bool precise) {
    UpToDate(instance);
    // The corners may come in any order; MissesRectangle and the sprite test rely on ordered ones.
    double min_x = std::min(x1, x2), max_x = std::max(x1, x2);
    double min_y = std::min(y1, y2), max_y = std::max(y1, y2);
    if (MissesRectangle(instance, min_x, min_y, max_x, max_y)) return false;
    if (!precise || !instance->precise) return true;
    const CSprite* sprite = TestedSprite(instance);
    if (!sprite) return false;
    return sprite->CollisionRectangle(FrameOf(instance), BoxOf(instance), RoundToInt(instance->x),
                                      RoundToInt(instance->y), instance->imageXScale, instance->imageYScale,
                                      instance->imageAngle, RoundToInt(min_x), RoundToInt(min_y),
                                      RoundToInt(max_x), RoundToInt(max_y));
}

bool Rect_PointInEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y) {
    // Centre and radii are whole numbers, summed in 64 bits so that large corners do not overflow.
    // For left 0 and right 5 the centre is 2 and the radius 2, so x = 4 can still lie inside while
    // x = 5 cannot.
    int64_t cx = (int64_t{left} + right) / 2, rx = (int64_t{right} - left) / 2;
    int64_t cy = (int64_t{top} + bottom) / 2, ry = (int64_t{bottom} - top) / 2;
    if (rx == 0 || ry == 0) return false;
    double ex = static_cast<double>(x - cx) / static_cast<double>(rx);
    double ey = static_cast<double>(y - cy) / static_cast<double>(ry);
    // For the rectangle (0, 0)-(10, 10), the point (9, 5) gives 0.64 and is inside; (9, 9) gives
    // 0.64 + 0.64 = 1.28 and is outside.
    return ex * ex + ey * ey <= 1.0;
}

bool Instance_CollisionEllipse(CObjectInstance* instance, float x1, float y1, float x2, float y2, bool precise) {
    UpToDate(instance);
    double min_x = std::min(x1, x2), max_x = std::max(x1, x2);
    double min_y = std::min(y1, y2), max_y = std::max(y1, y2);
    if (MissesRectangle(instance, min_x, min_y, max_x, max_y)) return false;
    // Corners that round to the same column or row leave an ellipse with a zero radius, so the
    // shape is treated as a rectangle.
    if (RoundToInt(x1) == RoundToInt(x2) || RoundToInt(y1) == RoundToInt(y2)) {
        return Instance_CollisionRectangle(instance, x1, y1, x2, y2, precise);
    }
    int32_t left = RoundToInt(min_x), top = RoundToInt(min_y), right = RoundToInt(max_x), bottom = RoundToInt(max_y);
    double centre_x = (static_cast<double>(x1) + x2) / 2, centre_y = (static_cast<double>(y1) + y2) / 2;
    // The box already overlaps the bounding rectangle. If it also spans the centre's column or row
    // it crosses an axis of the ellipse, which is a sure hit.
    bool touch = (centre_x >= instance->boxLeft && centre_x <= instance->boxRight) ||
                 (centre_y >= instance->boxTop && centre_y <= instance->boxBottom);
    if (!touch) {
        // Otherwise the box lies wholly in one quarter of the ellipse, and it touches only if the
        // corner nearest the centre is inside. Trying all four saves working out which one that
        // is.
        const int32_t corners[4][2] = {{instance->boxLeft, instance->boxTop},
                                       {instance->boxLeft, instance->boxBottom},
                                       {instance->boxRight, instance->boxTop},
                                       {instance->boxRight, instance->boxBottom}};
        for (const auto& corner : corners) {
            if (Rect_PointInEllipse(left, top, right, bottom, corner[0], corner[1])) {
                touch = true;
                break;
            }
        }
        if (!touch) return false;
    }
    if (!precise || !instance->precise) return true;
    const CSprite* sprite = TestedSprite(instance);
    if (!sprite) return false;
    return sprite->CollisionEllipse(FrameOf(instance), BoxOf(instance), RoundToInt(instance->x),
                                    RoundToInt(instance->y), instance->imageXScale, instance->imageYScale,
                                    instance->imageAngle, left, top, right, bottom);
}

bool Instance_CollisionLine(CObjectInstance* instance, float fx1, float fy1, float fx2, float fy2, bool precise) {
    UpToDate(instance);
    double x1 = fx1, y1 = fy1, x2 = fx2, y2 = fy2;
    if (MissesRectangle(instance, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))) {
        return false;
    }
    // The clipping below needs the ends ordered from left to right; y is swapped along so that the
    // slope stays the same.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Clipped to the box's columns. The box test above keeps x1 != x2
    // wherever a division happens.
    double left = instance->boxLeft, right_edge = static_cast<double>(instance->boxRight) + 1;
    // For a box with left 10 and boxRight 14, the line (0, 0)-(20, 20) is first cut to start at
    // (10, 10), then to end at (15, 15).
    if (left > x1) {
        y1 += (left - x1) * (y2 - y1) / (x2 - x1);
        x1 = left;
    }
    if (x2 > right_edge) {
        y2 += (right_edge - x2) * (y2 - y1) / (x2 - x1);
        x2 = right_edge;
    }
    double top = instance->boxTop, bottom_edge = static_cast<double>(instance->boxBottom) + 1;
    // Within the box's columns the line misses only if both ends are above or both below; with one
    // on each side it must cross.
    if ((y1 < top && y2 < top) || (y1 >= bottom_edge && y2 >= bottom_edge)) return false;
    if (!precise || !instance->precise) return true;
    const CSprite* sprite = TestedSprite(instance);
    if (!sprite) return false;
    return sprite->CollisionLine(FrameOf(instance), BoxOf(instance), RoundToInt(instance->x),
                                 RoundToInt(instance->y), instance->imageXScale, instance->imageYScale,
                                 instance->imageAngle, RoundToInt(x1), RoundToInt(y1), RoundToInt(x2),
                                 RoundToInt(y2));
}

bool Instance_CollisionInstance(CObjectInstance* a, CObjectInstance* b, bool precise) {
    if (a == b || a->deleted || b->deleted) return false;
    UpToDate(a);
    UpToDate(b);
    // Widened to 64 bits so that adding 1 at the int32 limit does not overflow. Boxes 0..9 and
    // 10..19 are neighbours and do not touch; 0..9 and 9..19 do.
    if (!(b->boxLeft < int64_t{a->boxRight} + 1 && int64_t{b->boxRight} + 1 > a->boxLeft &&
          b->boxTop < int64_t{a->boxBottom} + 1 && int64_t{b->boxBottom} + 1 > a->boxTop)) {
        return false;
    }
    const CSprite* sprite_a = TestedSprite(a);
    const CSprite* sprite_b = TestedSprite(b);
    if (!sprite_a || !sprite_b) return false;
    // One precise sprite is enough to require the pixel test; two plain ones are settled by their
    // boxes.
    if (!precise || !(sprite_a->precise || sprite_b->precise)) return true;
    return sprite_a->CollisionSprite(FrameOf(a), BoxOf(a), RoundToInt(a->x), RoundToInt(a->y), a->imageXScale,
                                     a->imageYScale, a->imageAngle, sprite_b, FrameOf(b), BoxOf(b),
                                     RoundToInt(b->x), RoundToInt(b->y), b->imageXScale, b->imageYScale,
                                     b->imageAngle);
}
