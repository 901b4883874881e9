/*
 * Keeps the linked values of a moving instance in step. Velocity is held twice, as hspeed/vspeed
 * and as direction/speed, and a change to one pair derives the other from it. Changes of position,
 * sprite, mask, scale or angle only mark the bounding box dirty and queue the instance in its
 * grid; Instance_ComputeBBox then works out the box, clears the mark and places the instance in
 * the grid. Instance_PathStart lays down the path state that Instance_PathStep advances, and each
 * step moves the instance through the same position and speed setters.
 */
#include "Files/Object/Instance_Motion.h"

#include <algorithm>
#include <cmath>

#include "Files/Function/Function_Args.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Grid.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Angles turn into radians with pi as a float holds it.
constexpr double PI_AS_FLOAT = 3.1415927410125732;
constexpr float SNAP_DISTANCE = 0.0001f;
// Beyond this many turns a direction is reduced by the remainder first, so
// that wrapping it never loops for long.
constexpr float DIRECTION_LOOP_LIMIT = 360.0f * 64.0f;

// The product is formed in double and then narrowed to float, so 90 degrees gives a cosine of
// about -0.00000004 instead of 0. Snap removes such residues from the speeds.
float Radians(float degrees) { return static_cast<float>(degrees * PI_AS_FLOAT / 180.0); }

// A value within 0.0001 of a whole number becomes that number (a zero
// without its sign).
float Snap(float value) {
    double whole = std::nearbyint(static_cast<double>(value));
    // Adding 0.0 turns a negative zero into a positive one. For example 2.99995 becomes 3, while
    // 2.999 stays as it is.
    if (std::fabs(static_cast<float>(value - whole)) < SNAP_DISTANCE) return static_cast<float>(whole + 0.0);
    return value;
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundToInt(double value) { return Arg_Saturate(std::nearbyint(value)); }

}  // namespace

// The box keeps its old numbers until Instance_ComputeBBox runs. An instance without a grid is
// only flagged.
void Instance_MarkBoxDirty(CObjectInstance* instance) {
    instance->boxDirty = true;
    if (instance->grid) instance->grid->Queue(instance);
}

void Instance_SetPosition(CObjectInstance* instance, float x, float y) {
    // An unchanged position returns early, so it does not queue the instance in the grid again.
    if (instance->x == x && instance->y == y) return;
    instance->x = x;
    instance->y = y;
    Instance_MarkBoxDirty(instance);
}

void Instance_SetHSpeed(CObjectInstance* instance, float hspeed) {
    if (instance->hspeed == hspeed) return;
    instance->hspeed = hspeed;
    Instance_ComputeDirectionSpeed(instance);
}

void Instance_SetVSpeed(CObjectInstance* instance, float vspeed) {
    if (instance->vspeed == vspeed) return;
    instance->vspeed = vspeed;
    Instance_ComputeDirectionSpeed(instance);
}

void Instance_SetSpeed(CObjectInstance* instance, float speed) {
    if (instance->speed == speed) return;
    instance->speed = speed;
    Instance_ComputeHVSpeed(instance);
}

void Instance_SetDirection(CObjectInstance* instance, float direction) {
    // The negated test also sends NaN through fmod. NaN and infinity both come out as NaN, for
    // which the two loops below do not run.
    if (!(std::fabs(direction) <= DIRECTION_LOOP_LIMIT)) direction = std::fmod(direction, 360.0f);
    while (direction < 0) direction += 360.0f;
    while (direction > 360.0f) direction -= 360.0f;
    // The loops can leave exactly 360, which becomes 0 here; -90 arrives as 270.
    instance->direction = std::fmod(direction, 360.0f);
    Instance_ComputeHVSpeed(instance);
}

// The direction goes first and already splits the old speed along the new angle. If the speed is
// unchanged, Instance_SetSpeed returns early and that split is the final result.
void Instance_MotionSet(CObjectInstance* instance, float direction, float speed) {
    Instance_SetDirection(instance, direction);
    Instance_SetSpeed(instance, speed);
}

void Instance_AddMotion(CObjectInstance* instance, float direction, float length) {
    double r = Radians(direction);
    // Room y grows downward while angles turn counter-clockwise, so the sine is subtracted:
    // direction 90 with length 2 lowers vspeed by 2.
    instance->hspeed = static_cast<float>(instance->hspeed + std::cos(r) * length);
    instance->vspeed = static_cast<float>(instance->vspeed - std::sin(r) * length);
    Instance_ComputeDirectionSpeed(instance);
}

// The speed derived here is never negative, so an instance that had a negative speed comes out
// with the opposite direction and a positive speed.
void Instance_ComputeDirectionSpeed(CObjectInstance* instance) {
    float h = instance->hspeed, v = instance->vspeed;
    float direction;
    if (h == 0) {
        direction = v > 0 ? 270.0f : v < 0 ? 90.0f : 0.0f;
    } else {
        auto a = static_cast<float>(std::atan2(static_cast<double>(v), static_cast<double>(h)) * 180.0 / PI_AS_FLOAT);
        // atan2 works with y downward, so its sign is flipped into 0..360. With h = 3 and v = -3
        // it gives -45, hence direction 45; with v = 3 it gives 45, hence 315.
        direction = a > 0 ? 360.0f - a : -a;
    }
    // Snapping can lift a value just under 360 to 360 itself, so the remainder is taken afterwards
    // to bring it back to 0.
    instance->direction = std::fmod(Snap(direction), 360.0f);
    auto squares = static_cast<float>(static_cast<double>(h) * h + static_cast<double>(v) * v);
    instance->speed = Snap(std::sqrt(squares));
    Instance_MarkBoxDirty(instance);
}

// The direction is left alone, so an instance whose speed becomes 0 still remembers where it was
// heading.
void Instance_ComputeHVSpeed(CObjectInstance* instance) {
    double r = Radians(instance->direction);
    instance->hspeed = Snap(static_cast<float>(std::cos(r) * instance->speed));
    instance->vspeed = Snap(static_cast<float>(-std::sin(r) * instance->speed));
    Instance_MarkBoxDirty(instance);
}

void Instance_ApplyFrictionGravity(CObjectInstance* instance) {
    float friction = instance->friction;
    if (friction != 0) {
        float speed = instance->speed;
        // Friction pulls the speed toward zero from either side: with friction 0.5, a speed of 5
        // becomes 4.5 and -2 becomes -1.5.
        float next = speed > 0 ? static_cast<float>(static_cast<double>(speed) - friction)
                               : static_cast<float>(static_cast<double>(speed) + friction);
        // Crossing zero means the friction was larger than the remaining speed, so the instance
        // stops instead of reversing: 0.5 less 0.75 would be -0.25 and is stored as 0.
        if ((speed > 0 && next < 0) || (speed < 0 && next > 0)) {
            instance->speed = 0;
            Instance_ComputeHVSpeed(instance);
        } else if (speed != 0 && next != speed) {
            instance->speed = next;
            Instance_ComputeHVSpeed(instance);
        }
    }
    // Gravity is added after friction, so this step's friction does not reduce it. It works on
    // hspeed and vspeed, and direction and speed are derived again from the sum.
    if (instance->gravity != 0) Instance_AddMotion(instance, instance->gravityDirection, instance->gravity);
}

void Instance_SetSpriteIndex(CObjectInstance* instance, int32_t sprite_index) {
    // The index must be stored before the frame check, because Instance_GetImageNumber reads the
    // instance's current sprite.
    instance->spriteIndex = sprite_index;
    double frame = std::trunc(static_cast<double>(instance->imageIndex));
    // With 4 frames an imageIndex of 3.9 is kept and 4.0 returns to 0. A missing sprite counts 0
    // frames, so an index of 0 or more becomes 0, as does NaN.
    if (!(frame < static_cast<double>(Instance_GetImageNumber(instance)))) instance->imageIndex = 0;
    Instance_MarkBoxDirty(instance);
}

void Instance_SetMaskIndex(CObjectInstance* instance, int32_t mask_index) {
    if (instance->maskIndex == mask_index) return;
    instance->maskIndex = mask_index;
    Instance_MarkBoxDirty(instance);
}

void Instance_SetImageXScale(CObjectInstance* instance, float scale) {
    if (instance->imageXScale == scale) return;
    instance->imageXScale = scale;
    Instance_MarkBoxDirty(instance);
}

void Instance_SetImageYScale(CObjectInstance* instance, float scale) {
    if (instance->imageYScale == scale) return;
    instance->imageYScale = scale;
    Instance_MarkBoxDirty(instance);
}

void Instance_SetImageAngle(CObjectInstance* instance, float angle) {
    if (instance->imageAngle == angle) return;
    instance->imageAngle = angle;
    Instance_MarkBoxDirty(instance);
}

void Instance_SetPathPosition(CObjectInstance* instance, float position) {
    // Only the fraction along the path is stored, clamped to 0..1. The instance itself moves at
    // its next Instance_PathStep.
    instance->pathPosition = std::clamp(position, 0.0f, 1.0f);
}

void Instance_SetPathPositionPrevious(CObjectInstance* instance, float position) {
    instance->pathPositionPrevious = std::clamp(position, 0.0f, 1.0f);
}

void Instance_SetPathSpeed(CObjectInstance* instance, float speed) { instance->pathSpeed = speed; }

CSprite* Instance_CollisionSprite(const CObjectInstance* instance) {
    // A mask index of 0 or more replaces the drawn sprite for collisions; a negative one falls
    // back to it.
    return Sprite_Get(instance->maskIndex >= 0 ? instance->maskIndex : instance->spriteIndex);
}

void Instance_ComputeBBox(CObjectInstance* instance) {
    const CSprite* sprite = Instance_CollisionSprite(instance);
    if (!sprite) {
        // Without a sprite the box shrinks to a single point at the instance's position. The mark
        // is still cleared and the grid still updated, as on the normal way out.
        instance->boxLeft = instance->boxRight = Arg_Saturate(instance->x);
        instance->boxTop = instance->boxBottom = Arg_Saturate(instance->y);
        instance->precise = false;
        instance->boxDirty = false;
        if (instance->grid) instance->grid->Place(instance);
        return;
    }
    const SpriteBox& box = sprite->box;
    double x = instance->x, y = instance->y;
    float xscale = instance->imageXScale, yscale = instance->imageYScale;
    int32_t left, right, top, bottom;
    if (instance->imageAngle == 0) {
        left = RoundToInt(static_cast<double>(int64_t{box.left} - sprite->xOrigin) * xscale + x);
        // Edges are inclusive, hence the + 1 and - 1, and the right edge builds on the already
        // rounded left one. A box of 0..31 with origin 16 at x = 100 and scale 2 gives left 68 and
        // right 131. A negative scale can cross the edges, so they are swapped afterwards.
        right = RoundToInt(static_cast<double>(int64_t{box.right} - box.left + 1) * xscale + left - 1);
        if (left > right) std::swap(left, right);
        top = RoundToInt(static_cast<double>(int64_t{box.top} - sprite->yOrigin) * yscale + y);
        bottom = RoundToInt(static_cast<double>(int64_t{box.bottom} - box.top + 1) * yscale + top - 1);
        if (top > bottom) std::swap(top, bottom);
    } else {
        // The box's corners turned about the origin point by the angle.
        int64_t lo_x = std::min(box.left, box.right), hi_x = std::max(box.left, box.right);
        int64_t lo_y = std::min(box.top, box.bottom), hi_y = std::max(box.top, box.bottom);
        // a, b, c and d are the scaled left, right, top and bottom edges relative to the origin.
        auto a = static_cast<float>(static_cast<double>(lo_x - sprite->xOrigin) * xscale);
        auto b = static_cast<float>(static_cast<double>(hi_x - sprite->xOrigin + 1) * xscale - 1);
        auto c = static_cast<float>(static_cast<double>(lo_y - sprite->yOrigin) * yscale);
        auto d = static_cast<float>(static_cast<double>(hi_y - sprite->yOrigin + 1) * yscale - 1);
        double r = Radians(instance->imageAngle);
        double cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        // A turned corner lies at cs * dx + sn * dy across and cs * dy - sn * dx down. Each term
        // depends on one edge only, so the extremes can be taken term by term without visiting
        // four corners. A box of 0..31 with origin 16, turned by 90 at (100, 100), spans 84..115
        // across and 85..116 down.
        left = RoundToInt(x + std::min(cs * a, cs * b) + std::min(sn * c, sn * d));
        right = RoundToInt(x + std::max(cs * a, cs * b) + std::max(sn * c, sn * d));
        top = RoundToInt(y + std::min(cs * c, cs * d) - std::max(sn * a, sn * b));
        bottom = RoundToInt(y + std::max(cs * c, cs * d) - std::min(sn * a, sn * b));
    }
    instance->boxLeft = left;
    instance->boxRight = right;
    instance->boxTop = top;
    instance->boxBottom = bottom;
    instance->precise = sprite->precise;
    instance->boxDirty = false;
    // The grid is told last, when the new edges are stored and the dirty mark is gone.
    if (instance->grid) instance->grid->Place(instance);
}

// ---- Paths -------------------------------------------------------------------

namespace {

// The room point of a path point: its offset from the path's first point,
// turned by the orientation and scaled, from the path origin.
void PathPointInRoom(const CObjectInstance* instance, const CPath* path, float position, double* x, double* y) {
    // With orientation 90 and scale 2, a point 10 to the right of the path's start lands 20 above
    // the path origin.
    double r = Radians(instance->pathOrientation);
    double cs = std::cos(r), sn = std::sin(r);
    float px, py, speed, x0, y0;
    CPath_GetPosition(path, position, &px, &py, &speed);
    CPath_GetPosition(path, 0, &x0, &y0, &speed);
    double dx = static_cast<double>(px) - x0, dy = static_cast<double>(py) - y0;
    *x = (sn * dy + cs * dx) * instance->pathScale + instance->pathOriginX;
    *y = (cs * dy - sn * dx) * instance->pathScale + instance->pathOriginY;
}

}  // namespace

void Instance_PathStart(CObjectInstance* instance, int32_t path_index, float speed, float scale, float orientation,
                        bool relative, int32_t end_action) {
    instance->pathIndex = path_index;
    // A negative index just ends path following; the other path fields and the position stay as
    // they were.
    if (path_index < 0) return;
    const CPath* path = Path_Get(path_index);
    if (!path || !(CPath_GetLength(path) > 0)) {
        instance->pathIndex = -1;
        return;
    }
    instance->pathSpeed = speed;
    // A negative speed runs the path backward, so it begins at the far end.
    instance->pathPosition = speed >= 0 ? 0.0f : 1.0f;
    instance->pathPositionPrevious = instance->pathPosition;
    instance->pathScale = scale;
    if (scale < 0) {
        instance->pathIndex = -1;
        return;
    }
    instance->pathOrientation = orientation;
    instance->pathEndAction = end_action;
    if (!relative) {
        float start = speed >= 0 ? 0.0f : 1.0f;
        Instance_SetPosition(instance, CPath_GetX(path, start), CPath_GetY(path, start));
    }
    // Read after the possible jump above, since every later step measures from this origin. A
    // relative start skips the jump and lays the path's first point on the instance's current
    // place.
    instance->pathOriginX = instance->x;
    instance->pathOriginY = instance->y;
}

// Returns true only on a step that reaches an end of the path with a nonzero pathSpeed, also when
// the end action lets the path go on.
bool Instance_PathStep(CObjectInstance* instance) {
    if (instance->pathIndex < 0) return false;
    const CPath* path = Path_Get(instance->pathIndex);
    if (!path) return false;
    float length = CPath_GetLength(path);
    if (!(length > 0)) return false;

    float px, py, factor;
    CPath_GetPosition(path, instance->pathPosition, &px, &py, &factor);
    // The path's own speed factor is a percentage. Dividing by the scale keeps the speed in room
    // units: speed 4, factor 100 and scale 2 advance 2 path units, which the scale turns back into
    // 4. On a path of length 200 that is a position change of 0.01.
    double step = static_cast<double>(instance->pathSpeed) * factor / (static_cast<double>(instance->pathScale) * 100);
    float position = static_cast<float>(instance->pathPosition + step / length);

    bool ended = false;
    if (position >= 1 || position <= 0) {
        ended = instance->pathSpeed != 0;
        // Landing exactly on 0 is the start, not the far end; and an instance
        // that did not move (a speed of 0) is not restarted, carried on or
        // turned, which would make it jump between the two ends every step.
        const bool atStart = position <= 0;
        const int32_t action = instance->pathEndAction;
        const bool wraps = action >= 1 && action <= 3;
        switch (wraps && step == 0 ? -1 : action) {
            case -1:  // did not move: stays where it is
                break;
            case 0:  // stop
                if (instance->pathSpeed != 0) {
                    position = 1;
                    instance->pathIndex = -1;
                }
                break;
            case 1:  // restart
                // The overshoot is carried into the next lap: 1.03 becomes 0.03 and -0.02 becomes
                // 0.98.
                position += atStart ? 1.0f : -1.0f;
                break;
            case 2: {  // continue: the path's end-to-start displacement moves the origin on
                double r = Radians(instance->pathOrientation);
                double cs = std::cos(r), sn = std::sin(r);
                float x0, y0, x1, y1, speed;
                CPath_GetPosition(path, 0, &x0, &y0, &speed);
                CPath_GetPosition(path, 1, &x1, &y1, &speed);
                double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
                // Turned and scaled exactly as in PathPointInRoom, so the new lap's start meets
                // the old lap's end. If the end lies 100 to the right at scale 1, an origin at 50
                // moves to 150.
                double mx = (sn * dy + cs * dx) * instance->pathScale;
                double my = (cs * dy - sn * dx) * instance->pathScale;
                if (atStart) {
                    instance->pathOriginX = static_cast<float>(instance->pathOriginX - mx);
                    instance->pathOriginY = static_cast<float>(instance->pathOriginY - my);
                    position += 1;
                } else {
                    instance->pathOriginX = static_cast<float>(instance->pathOriginX + mx);
                    instance->pathOriginY = static_cast<float>(instance->pathOriginY + my);
                    position -= 1;
                }
                break;
            }
            case 3:  // reverse
                if (atStart) {
                    position = std::fabs(position);
                    instance->pathSpeed = std::fabs(instance->pathSpeed);
                } else {
                    // The overshoot is reflected at the end: 1.03 becomes 0.97 and the speed turns
                    // negative. At the start, -0.02 becomes 0.02 with a positive speed.
                    position = 2 - position;
                    instance->pathSpeed = -std::fabs(instance->pathSpeed);
                }
                break;
            default:
                position = 1;
                instance->pathIndex = -1;
                break;
        }
    }
    instance->pathPosition = position;

    double x, y;
    // Also runs when the path has just ended and pathIndex is -1, so the instance is still placed
    // for this last step. That is why the path pointer fetched at the top is used here.
    PathPointInRoom(instance, path, position, &x, &y);
    // The displacement is set as a velocity only to turn the direction along the movement. Setting
    // speed to 0 afterwards keeps that direction, and the position is then written directly. The
    // differences must be taken before Instance_SetPosition, or they would be zero.
    Instance_SetHSpeed(instance, static_cast<float>(x - instance->x));
    Instance_SetVSpeed(instance, static_cast<float>(y - instance->y));
    Instance_SetSpeed(instance, 0);
    Instance_SetPosition(instance, static_cast<float>(x), static_cast<float>(y));
    return ended;
}
