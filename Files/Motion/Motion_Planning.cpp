/*
 * Walks an instance toward a goal point one step at a time, testing each place with Motion_IsFree
 * before moving there. The path forms run the step forms on the real instance, so each collision
 * test sees it where the walk has brought it. A Route made before the first step notes the places
 * passed, and Route::Finish writes them to the path and restores position and direction. The
 * potential planner reads the one shared Settings on each try, so a call to
 * Motion_PotentialSettings affects the later steps of every instance.
 */
#include "Files/Motion/Motion_Planning.h"

#include <cmath>
#include <vector>

#include "Files/Motion/Motion_Commands.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Path/Path_Main.h"

namespace {

// Pi rounded to single precision; the conversions to degrees and to radians both use it.
constexpr double PI_SINGLE = 3.1415927410125732;
constexpr int32_t TARGET_ALL = -3;
// A path form gives up after this many steps: the route would be far longer
// than any room.
constexpr int32_t PATH_STEP_LIMIT = 1000000;

MotionPotentialSettings Settings = {30, 10, 3, true};

float Distance(float x1, float y1, float x2, float y2) {
    // The squares of large float differences could overflow a float, so only the root is narrowed
    // back.
    double dx = double(x2) - x1, dy = double(y2) - y1;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// The route a path form records: its points and its length as the path
// will measure it, written into the path once at the end.
class Route {
public:
    // Must be made before the first step: it keeps the position and direction that Finish
    // restores, and the start becomes the path's first point.
    explicit Route(CObjectInstance* instance)
        : instance_(instance), x_(instance->x), y_(instance->y), direction_(instance->direction) {
        Add(x_, y_);
    }
    void Add(float x, float y) {
        // A point equal to the last adds 0, so turning on the spot uses up none of the length
        // limit in Motion_PotentialPath.
        if (!points_.empty()) length_ += Distance(points_.back().x, points_.back().y, x, y);
        points_.push_back(PathPoint{x, y, 100});
    }
    float Length() const { return length_; }
    // Fills the path (straight and open) and puts the instance back.
    bool Finish(CPath* path, bool found) {
        // Done for a failed walk too: `found` is only passed through, so the path's old points are
        // replaced either way.
        path->SetAll(0, false, path->GetPrecision(), points_.data(), static_cast<int32_t>(points_.size()));
        Instance_SetPosition(instance_, x_, y_);
        Instance_SetDirection(instance_, direction_);
        return found;
    }

private:
    CObjectInstance* instance_;
    float x_, y_, direction_;
    std::vector<PathPoint> points_;
    float length_ = 0;
};

}  // namespace

bool Motion_IsFree(CObjectInstance* instance, float x, float y, int32_t target, bool check_all) {
    // A named target is the only thing tested, and `check_all` then has no effect.
    if (target != TARGET_ALL) return !Instance_PlaceMeeting(instance, target, x, y);
    return check_all ? Instance_PlaceEmpty(instance, x, y) : Instance_PlaceFree(instance, x, y);
}

float Motion_Direction(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1, dy = y2 - y1;
    if (dx == 0) {
        if (dy > 0) return 270;
        if (dy < 0) return 90;
        return 0;
    }
    // With y growing downwards the angle comes out mirrored, so its sign is flipped: from (0, 0)
    // to (10, 10) a is 45 and the answer 315; to (10, -10) a is -45 and the answer 45.
    float a = static_cast<float>(std::atan2(double(dy), double(dx)) * 180 / PI_SINGLE);
    return a > 0 ? 360 - a : -a;
}

float Motion_AngleDifference(float a, float b) {
    // Into [0, 360), as adding or taking 360 repeatedly would.
    auto wrap = [](float v) {
        v = std::fmod(v, 360.0f);
        if (v < 0) v += 360;
        // Adding 360 to a tiny negative value can round to 360 itself, which has to become 0.
        return v >= 360 ? 0.0f : v;
    };
    // Takes the shorter way round: 350 and 10 differ by 340 as numbers, so the answer is 20.
    float d = std::fabs(wrap(b) - wrap(a));
    return d > 180 ? 360 - d : d;
}

// ---- Straight line ---------------------------------------------------------------------

bool Motion_LinearStep(CObjectInstance* instance, float x, float y, float step, int32_t target, bool check_all) {
    if (!instance) return false;
    if (instance->x == x && instance->y == y) return true;
    float d = Distance(instance->x, instance->y, x, y);
    // The last step lands exactly on the goal instead of passing it. From (0, 0) to (30, 40) d is
    // 50, so a step of 10 leads to (6, 8).
    bool reaches = step >= d;
    float tx = x, ty = y;
    if (!reaches) {
        tx = static_cast<float>(instance->x + (double(x) - instance->x) * step / d);
        ty = static_cast<float>(instance->y + (double(y) - instance->y) * step / d);
    }
    // A goal or a step that is not a number leads nowhere.
    if (std::isfinite(tx) && std::isfinite(ty) && Motion_IsFree(instance, tx, ty, target, check_all)) {
        Instance_SetDirection(instance, Motion_Direction(instance->x, instance->y, tx, ty));
        Instance_SetPosition(instance, tx, ty);
    }
    return reaches;
}

bool Motion_LinearPath(CObjectInstance* instance, int32_t path_index, float x, float y, float step, int32_t target,
                       bool check_all) {
    CPath* path = Path_Get(path_index);
    // The negated comparison also refuses a step that is not a number.
    if (!instance || !path || !(step > 0)) return false;
    Route route(instance);
    for (int32_t i = 0; i < PATH_STEP_LIMIT; i++) {
        float px = instance->x, py = instance->y;
        if (Motion_LinearStep(instance, x, y, step, target, check_all)) {
            route.Add(x, y);
            return route.Finish(path, true);
        }
        // The step form does not tell when it was blocked; an unchanged position shows it, and
        // also catches a step too small to alter the float coordinates.
        if (instance->x == px && instance->y == py) return route.Finish(path, false);
        route.Add(instance->x, instance->y);
    }
    return route.Finish(path, false);
}

// ---- Potential field -----------------------------------------------------------------

void Motion_PotentialSettings(float max_rotation, float rotate_step, float ahead, bool on_spot) {
    // The lower bounds matter elsewhere: Motion_PotentialPath divides by maxRotation, and the loop
    // in Motion_PotentialStep advances by rotateStep.
    Settings.maxRotation = max_rotation < 1 ? 1 : max_rotation;
    Settings.rotateStep = rotate_step < 1 ? 1 : rotate_step;
    Settings.ahead = ahead < 1 ? 1 : ahead;
    Settings.onSpot = on_spot;
}

MotionPotentialSettings Motion_GetPotentialSettings() { return Settings; }

bool Motion_TryDirection(float direction, CObjectInstance* instance, float step, int32_t target, bool check_all) {
    if (Motion_AngleDifference(direction, instance->direction) > Settings.maxRotation) return false;
    float r = static_cast<float>(direction * PI_SINGLE / 180);
    float c = std::cos(r), s = std::sin(r);
    // With ahead 3 and a step of 4, the place 12 pixels on is tested first, then the one 4 pixels
    // on, where the instance would land.
    float far = Settings.ahead * step;
    if (!Motion_IsFree(instance, instance->x + c * far, instance->y - s * far, target, check_all)) return false;
    float sx = instance->x + c * step, sy = instance->y - s * step;
    if (!Motion_IsFree(instance, sx, sy, target, check_all)) return false;
    Instance_SetDirection(instance, direction);
    Instance_SetPosition(instance, sx, sy);
    return true;
}

bool Motion_PotentialStep(CObjectInstance* instance, float x, float y, float step, int32_t target, bool check_all) {
    if (!instance) return false;
    if (instance->x == x && instance->y == y) return true;
    // Within one step of the goal the rotation limit no longer applies.
    if (step >= Distance(instance->x, instance->y, x, y)) {
        if (Motion_IsFree(instance, x, y, target, check_all)) {
            Instance_SetDirection(instance, Motion_Direction(instance->x, instance->y, x, y));
            Instance_SetPosition(instance, x, y);
        }
        return true;
    }
    float goal = Motion_Direction(instance->x, instance->y, x, y);
    // The first direction that passes wins, so those nearest the goal's come first, and at equal
    // offset goal - a. With the goal at 0, the instance facing 90 and the default settings,
    // offsets up to 50 fail on rotation; at 60, the direction 60 is just 30 away and is tried.
    for (float a = 0; a < 180; a += Settings.rotateStep) {
        if (Motion_TryDirection(goal - a, instance, step, target, check_all)) return false;
        if (Motion_TryDirection(goal + a, instance, step, target, check_all)) return false;
    }
    if (Settings.onSpot) Instance_SetDirection(instance, instance->direction + Settings.maxRotation);
    return false;
}

bool Motion_PotentialPath(CObjectInstance* instance, int32_t path_index, float x, float y, float step, float factor,
                          int32_t target, bool check_all) {
    CPath* path = Path_Get(path_index);
    if (!instance || !path || !(factor >= 1) || !(step > 0)) return false;
    const float limit = Distance(instance->x, instance->y, x, y) * factor;
    Route route(instance);
    // An instance that cannot move turns in place at most once round before
    // the search gives up; one that neither moves nor turns gives up at once.
    const float turns_allowed = 360 / Settings.maxRotation + 1;
    // Counts steps in a row that only turned. At the default rotation of 30 turns_allowed is 13,
    // so the fourteenth such step ends the search.
    int32_t still = 0;
    for (int32_t i = 0; i < PATH_STEP_LIMIT; i++) {
        float px = instance->x, py = instance->y, pd = instance->direction;
        if (Motion_PotentialStep(instance, x, y, step, target, check_all)) {
            route.Add(x, y);
            return route.Finish(path, true);
        }
        route.Add(instance->x, instance->y);
        if (route.Length() > limit) return route.Finish(path, false);
        if (instance->x == px && instance->y == py) {
            if (instance->direction == pd || ++still > turns_allowed) return route.Finish(path, false);
        } else {
            still = 0;
        }
    }
    return route.Finish(path, false);
}
