/*
 * Moves instances, tests places for them and finds, counts and measures other instances around
 * them. A placement test puts the instance at the place, asks the target walk for an overlapping
 * instance and puts it back; the movements repeat such tests step by step or angle by angle before
 * they settle a position, speed or direction. The searches hand the same walk a test for one
 * shape, or compare distances over all candidates. Finding the n-th instance instead keeps cursors
 * between calls, which count only while the list's stamp is unchanged. Boxes are computed late, so
 * code here that reads one checks boxDirty first.
 */
#include "Files/Motion/Motion_Commands.h"

#include <algorithm>
#include <cmath>

#include "Files/Base/Random_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Motion/Motion_Activation.h"
#include "Files/Object/Instance_Collision.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Pi rounded to single precision but held in a double; a more exact value would slightly change
// every direction computed here.
constexpr double PI_AS_FLOAT = 3.1415927410125732;
constexpr int32_t DEFAULT_STEPS = 1000;
// A squared distance, 10000 * 10000, because Extreme compares squares and takes no root.
constexpr double NEAREST_START = 100000000.0;
constexpr float BOX_DISTANCE_NONE = 1000000.0f;

// The product is formed in double and then narrowed. 90 degrees gives about 1.5707964, whose
// cosine is about -0.00000004 rather than 0, so an upward step carries a tiny x part that vanishes
// when added to an x such as 100.
float Radians(float degrees) { return static_cast<float>(degrees * PI_AS_FLOAT / 180.0); }

// Runs `test` with the instance moved to (x, y), then puts it back.
template <typename Test>
auto AtPlace(CObjectInstance* instance, float x, float y, Test test) {
    // The test runs while the instance stands at (x, y), so it must finish its work there: the
    // result is kept first and the old position restored afterwards, whatever the test answered.
    float old_x = instance->x, old_y = instance->y;
    Instance_SetPosition(instance, x, y);
    auto result = test();
    Instance_SetPosition(instance, old_x, old_y);
    return result;
}

// With `all` every overlapping instance blocks the place, without it solid ones only. The
// movements below pass their own `all` through to here.
bool FreeAt(CObjectInstance* instance, float x, float y, bool all) {
    return all ? Instance_PlaceEmpty(instance, x, y) : Instance_PlaceFree(instance, x, y);
}

// The sprite's size for wrapping; 0 without a sprite.
void SpriteSize(const CObjectInstance* instance, float* width, float* height) {
    // The scales keep their sign, so a sprite 32 wide with a scale of -1 gives a width of -32.
    const CSprite* sprite = Sprite_Get(instance->spriteIndex);
    *width = sprite ? static_cast<float>(sprite->width * static_cast<double>(instance->imageXScale)) : 0.0f;
    *height = sprite ? static_cast<float>(sprite->height * static_cast<double>(instance->imageYScale)) : 0.0f;
}

// Rounds to a whole number of steps, halves to the even one by default: 2.5 gives 2 and 0.4 gives
// 0, which leaves the callers with their starting test alone.
int32_t StepCount(float maximum) { return maximum > 0 ? Arg_Saturate(std::nearbyint(maximum)) : DEFAULT_STEPS; }

// The candidates of a collision query: not-me leaves self out. Only
// instances whose box meets the area can pass the test.
template <typename Test>
CObjectInstance* FindExcept(CObjectInstance* self, int32_t target, bool not_me, const QueryArea& area, Test test) {
    // The one instance this id could name is the one left out, so there is nothing to search.
    if (target >= INSTANCE_ID_FIRST && not_me && self && self->id == target) return nullptr;
    // Self is compared by pointer before the shape test runs, which spares that test for it. A
    // null self excludes nobody.
    return Target_FindNear(target, area, [&](CObjectInstance* candidate) {
        return !(not_me && candidate == self) && test(candidate);
    });
}

// The corners may come in either order; the area needs left <= right and top <= bottom.
QueryArea AreaOf(float x1, float y1, float x2, float y2) {
    return QueryArea{std::min<double>(x1, x2), std::min<double>(y1, y2), std::max<double>(x1, x2),
                     std::max<double>(y1, y2)};
}

// Where another instance's box must lie to overlap the instance's.
QueryArea AreaOfBox(CObjectInstance* instance) {
    // A move or another change may have left the box stale. Reading it without this would query
    // the area of an earlier position.
    if (instance->boxDirty) Instance_ComputeBBox(instance);
    return QueryArea{static_cast<double>(instance->boxLeft), static_cast<double>(instance->boxTop),
                     static_cast<double>(instance->boxRight), static_cast<double>(instance->boxBottom)};
}

// The target's live instances, each given to `visit` (the walk goes on).
template <typename Visit>
void ForEachTarget(int32_t target, Visit visit) {
    // Answering false after each visit keeps Target_Find from stopping at the first instance.
    Target_Find(target, [&](CObjectInstance* instance) {
        visit(instance);
        return false;
    });
}

}  // namespace

// ---- Placement ---------------------------------------------------------------

bool Instance_PlaceEmpty(CObjectInstance* instance, float x, float y) {
    // Without a room there is nothing to overlap, so the place counts as free.
    if (!Run_Room) return true;
    // AreaOfBox is called inside the lambda, when the instance has already moved. Taken outside,
    // the area would be that of the old place and instances near (x, y) would be missed.
    return AtPlace(instance, x, y, [&] {
        return Target_FindNear(-3, AreaOfBox(instance), [&](CObjectInstance* other) {
                   return Instance_CollisionInstance(instance, other, true);
               }) == nullptr;
    });
}

bool Instance_PlaceFree(CObjectInstance* instance, float x, float y) {
    if (!Run_Room) return true;
    return AtPlace(instance, x, y, [&] {
        return Target_FindNear(-3, AreaOfBox(instance), [&](CObjectInstance* other) {
                   // The solid flag is read first, so the costlier collision test is skipped for
                   // instances that cannot block.
                   return other->solid && Instance_CollisionInstance(instance, other, true);
               }) == nullptr;
    });
}

CObjectInstance* Instance_PlaceFind(CObjectInstance* instance, float x, float y, int32_t target) {
    return AtPlace(instance, x, y, [&] {
        return Target_FindNear(target, AreaOfBox(instance), [&](CObjectInstance* other) {
            return Instance_CollisionInstance(instance, other, true);
        });
    });
}

bool Instance_PlaceMeeting(CObjectInstance* instance, int32_t target, float x, float y) {
    return Instance_PlaceFind(instance, x, y, target) != nullptr;
}

// ---- Movement ------------------------------------------------------------------

void Instance_MoveRandom(CObjectInstance* instance, int32_t h_snap, int32_t v_snap) {
    if (!Run_Room) return;
    // Without sprite and mask the position itself ranges over the room. The limits are 64-bit so
    // that their difference below cannot overflow.
    int64_t x_min = 0, x_max = Run_Room->width, y_min = 0, y_max = Run_Room->height;
    if (Sprite_Exists(instance->spriteIndex) || Sprite_Exists(instance->maskIndex)) {
        // The distances from the position to the box edges are taken from the current place, so
        // the box must be up to date.
        if (instance->boxDirty) Instance_ComputeBBox(instance);
        // The whole box stays inside the room.
        x_min = Arg_Saturate(std::nearbyint(static_cast<double>(instance->x) - instance->boxLeft));
        // With x 100, a box from 84 to 115 and a room 640 wide, x_min is 16 and x_max is 625: at
        // 16 the box's left edge lies at 0, at 625 its right edge at 640.
        x_max = Arg_Saturate(std::nearbyint(static_cast<double>(Run_Room->width) + instance->x - instance->boxRight));
        y_min = Arg_Saturate(std::nearbyint(static_cast<double>(instance->y) - instance->boxTop));
        y_max = Arg_Saturate(std::nearbyint(static_cast<double>(Run_Room->height) + instance->y - instance->boxBottom));
    }
    // A range without room keeps the coordinate as it is.
    auto candidate = [](int64_t low, int64_t high, int32_t snap, float current) -> double {
        int64_t range = high - low;
        // Random_Int takes a 32-bit range, so a larger one is refused along with an empty one, and
        // no random number is drawn.
        if (range <= 0 || range > INT32_MAX) return current;
        double value = static_cast<double>(low + Random_Int(static_cast<int32_t>(range)));
        // Snaps down to the multiple at or below the value: 37 with a snap of 16 becomes 32. A
        // snap of 0 or less leaves it unsnapped.
        if (snap > 0) value = std::floor(value / snap) * snap;
        return value;
    };
    // Tries up to 100 random places and takes the first that no solid instance blocks. When all
    // fail, the instance stays where it was. The draw for x comes before the one for y, so
    // swapping them would change which places a given random sequence yields.
    for (int attempt = 0; attempt < 100; attempt++) {
        double x = candidate(x_min, x_max, h_snap, instance->x);
        double y = candidate(y_min, y_max, v_snap, instance->y);
        if (Instance_PlaceFree(instance, static_cast<float>(x), static_cast<float>(y))) {
            Instance_SetPosition(instance, static_cast<float>(x), static_cast<float>(y));
            return;
        }
    }
}

bool Instance_PlaceSnapped(const CObjectInstance* instance, double h_snap, double v_snap) {
    // Measures the distance to the nearest multiple, on either side, with a tolerance for
    // fractions: for a snap of 32, 64.0005 counts as snapped and 64.002 does not. A snap of 0 or
    // less never objects.
    auto off = [](double value, double snap) {
        return snap > 0 && std::fabs(value - std::nearbyint(value / snap) * snap) >= 0.001;
    };
    return !off(instance->x, h_snap) && !off(instance->y, v_snap);
}

// Goes to the nearest multiple, unlike the downward snap of Instance_MoveRandom; by default a tie
// goes to the even multiple. With a snap of 32, 50 becomes 64, 48 becomes 64 and 16 becomes 0. No
// collision is tested.
void Instance_MoveSnap(CObjectInstance* instance, double h_snap, double v_snap) {
    double x = instance->x, y = instance->y;
    if (h_snap > 0) x = std::nearbyint(x / h_snap) * h_snap;
    if (v_snap > 0) y = std::nearbyint(y / v_snap) * v_snap;
    Instance_SetPosition(instance, static_cast<float>(x), static_cast<float>(y));
}

// The offset to the point serves only to set the direction, so the speed must come last: an offset
// of (30, 40) alone would mean a speed of 50.
void Instance_MoveTowardsPoint(CObjectInstance* instance, float x, float y, float speed) {
    Instance_SetHSpeed(instance, static_cast<float>(static_cast<double>(x) - instance->x));
    Instance_SetVSpeed(instance, static_cast<float>(static_cast<double>(y) - instance->y));
    Instance_SetSpeed(instance, speed);
}

bool Instance_MoveContact(CObjectInstance* instance, float direction, float maximum, bool all) {
    int32_t steps = StepCount(maximum);
    // The y axis grows downwards, hence the minus on the sine: direction 90 gives a dy of -1.
    double r = Radians(direction);
    auto dx = static_cast<float>(std::cos(r)), dy = static_cast<float>(-std::sin(r));
    bool free = FreeAt(instance, instance->x, instance->y, all);
    if (!free) return false;
    // Each place is tested before the instance goes there, so it ends on the last free one. False
    // then means it met something, true that the steps ran out with the way still free.
    for (int32_t i = 0; i < steps; i++) {
        float x = instance->x + dx, y = instance->y + dy;
        free = FreeAt(instance, x, y, all);
        if (!free) break;
        Instance_SetPosition(instance, x, y);
    }
    return free;
}

bool Instance_MoveOutside(CObjectInstance* instance, float direction, float maximum, bool all) {
    int32_t steps = StepCount(maximum);
    double r = Radians(direction);
    auto dx = static_cast<float>(std::cos(r)), dy = static_cast<float>(-std::sin(r));
    bool free = FreeAt(instance, instance->x, instance->y, all);
    // Here the move comes before the test, since the present place is known to be blocked. When
    // the steps run out the instance stays at the last place reached, still blocked, and the
    // answer is false.
    for (int32_t i = 0; i < steps && !free; i++) {
        Instance_SetPosition(instance, instance->x + dx, instance->y + dy);
        free = FreeAt(instance, instance->x, instance->y, all);
    }
    return free;
}

void Instance_Bounce(CObjectInstance* instance, bool advanced, bool all) {
    bool hit = false;
    // An instance already overlapping first goes back to its previous position, and the tests
    // below start from there; that is why x and y are read only afterwards.
    if (!FreeAt(instance, instance->x, instance->y, all)) {
        Instance_SetPosition(instance, instance->xPrevious, instance->yPrevious);
        hit = true;
    }
    float x = instance->x, y = instance->y;
    if (!advanced) {
        // Tests the next step along x alone, along y alone and along both. With a speed of (4, 3)
        // and a wall to the right only, free_h is false and free_v true, so the speed becomes (-4,
        // 3).
        float h = instance->hspeed, v = instance->vspeed;
        bool free_h = FreeAt(instance, x + h, y, all);
        bool free_v = FreeAt(instance, x, y + v, all);
        bool free_d = FreeAt(instance, x + h, y + v, all);
        if (!free_h) {
            Instance_SetHSpeed(instance, -h);
            if (!free_v) Instance_SetVSpeed(instance, -v);
        } else if (free_v) {
            // Both axes are free on their own but the diagonal is not: the instance is heading for
            // a corner, and both speeds turn round.
            if (!free_d) {
                Instance_SetHSpeed(instance, -h);
                Instance_SetVSpeed(instance, -v);
            }
        } else {
            Instance_SetVSpeed(instance, -v);
        }
        return;
    }
    // The nearest free directions on either side, ten degrees apart.
    double d = std::nearbyint(instance->direction / 10.0) * 10.0;
    float speed = instance->speed;
    // Tries the place one step of the current speed away at that angle, from the position fixed
    // above.
    auto free_towards = [&](double angle) {
        double r = Radians(static_cast<float>(angle));
        return FreeAt(instance, static_cast<float>(x + std::cos(r) * speed), static_cast<float>(y - std::sin(r) * speed),
                      all);
    };
    // These stand when no angle on that side is free.
    double a = d - 350, b = d + 350;
    // The direction d itself is not tried. A blocked angle on either side sets `hit`; when both
    // first neighbours are free and the start was too, the direction stays as it is.
    for (int i = 1; i <= 35; i++) {
        if (free_towards(d - 10.0 * i)) {
            a = d - 10.0 * i;
            break;
        }
        hit = true;
    }
    for (int i = 1; i <= 35; i++) {
        if (free_towards(d + 10.0 * i)) {
            b = d + 10.0 * i;
            break;
        }
        hit = true;
    }
    // a and b lie along the obstacle's surface, and this mirrors d on it. Flying at 40 towards a
    // wall on the right, with a at -90 and b at 90, gives -90 + 90 + 180 - 40 = 140: the x part
    // turns, the y part stays.
    if (hit) Instance_SetDirection(instance, static_cast<float>(a + b + 180 - d));
}

void Instance_MoveWrap(CObjectInstance* instance, bool horizontal, bool vertical, float margin) {
    if (!Run_Room) return;
    double m = margin, w = Run_Room->width, h = Run_Room->height;
    double x = instance->x, y = instance->y;
    if (horizontal) {
        // Shifts by the room size plus both margins. With a width of 640 and a margin of 16, -20
        // becomes 652 and 660 becomes -12. A value wrapped here ends below w + m, so the next line
        // cannot send it back.
        if (x < -m) x = w + x + 2 * m;
        if (x > w + m) x = x - w - 2 * m;
    }
    if (vertical) {
        if (y < -m) y = h + y + 2 * m;
        if (y > h + m) y = y - h - 2 * m;
    }
    Instance_SetPosition(instance, static_cast<float>(x), static_cast<float>(y));
}

void Instance_MoveWrapBySprite(CObjectInstance* instance, bool horizontal, bool vertical) {
    if (!Run_Room) return;
    float width, height;
    SpriteSize(instance, &width, &height);
    double x = instance->x, y = instance->y, w = Run_Room->width, h = Run_Room->height;
    if (horizontal) {
        // The sign of the speed matters: in a room 640 wide with a sprite 32 wide, -5 becomes 667,
        // which is past the right edge, and only the leftward speed keeps the next line from
        // wrapping it back.
        if (instance->hspeed < 0 && x < 0) x = w + x + width;
        if (instance->hspeed > 0 && x >= w) x = x - w - width;
    }
    if (vertical) {
        if (instance->vspeed < 0 && y < 0) y = h + y + height;
        if (instance->vspeed > 0 && y >= h) y = y - h - height;
    }
    Instance_SetPosition(instance, static_cast<float>(x), static_cast<float>(y));
}

// ---- Finding instances -------------------------------------------------------

CObjectInstance* Collision_PointFind(CObjectInstance* self, float x, float y, int32_t target, bool precise,
                                     bool not_me) {
    // A point is an area whose edges coincide.
    return FindExcept(self, target, not_me, AreaOf(x, y, x, y),
                      [&](CObjectInstance* candidate) { return Instance_CollisionPoint(candidate, x, y, precise); });
}

CObjectInstance* Collision_RectangleFind(CObjectInstance* self, float x1, float y1, float x2, float y2,
                                         int32_t target, bool precise, bool not_me) {
    return FindExcept(self, target, not_me, AreaOf(x1, y1, x2, y2), [&](CObjectInstance* candidate) {
        return Instance_CollisionRectangle(candidate, x1, y1, x2, y2, precise);
    });
}

CObjectInstance* Collision_EllipseFind(CObjectInstance* self, float x1, float y1, float x2, float y2, int32_t target,
                                       bool precise, bool not_me) {
    return FindExcept(self, target, not_me, AreaOf(x1, y1, x2, y2), [&](CObjectInstance* candidate) {
        return Instance_CollisionEllipse(candidate, x1, y1, x2, y2, precise);
    });
}

CObjectInstance* Collision_LineFind(CObjectInstance* self, float x1, float y1, float x2, float y2, int32_t target,
                                    bool precise, bool not_me) {
    // The area covers both ends in sorted order, but the test gets them as given, since sorting
    // each axis separately could turn a falling line into a rising one.
    return FindExcept(self, target, not_me, AreaOf(x1, y1, x2, y2), [&](CObjectInstance* candidate) {
        return Instance_CollisionLine(candidate, x1, y1, x2, y2, precise);
    });
}

// No self takes part, so the instance that asks can itself be the answer.
CObjectInstance* Instance_Position(float x, float y, int32_t target) {
    return Target_FindNear(target, AreaOf(x, y, x, y),
                           [&](CObjectInstance* candidate) { return Instance_CollisionPoint(candidate, x, y, true); });
}

namespace {

// The instance whose squared distance wins `better` against the best so
// far, held as a float.
template <typename Better>
CObjectInstance* Extreme(float x, float y, int32_t target, float start, Better better) {
    // Ids, self and other are refused; only objects and -3 give several candidates to compare.
    if (target != -3 && (target < 0 || target >= INSTANCE_ID_FIRST)) return nullptr;
    float best = start;
    CObjectInstance* found = nullptr;
    ForEachTarget(target, [&](CObjectInstance* candidate) {
        double dx = static_cast<double>(candidate->x) - x, dy = static_cast<double>(candidate->y) - y;
        double squared = dx * dx + dy * dy;
        // Both comparisons passed in are strict, so an equal candidate does not replace the one
        // held.
        if (better(squared, static_cast<double>(best))) {
            best = static_cast<float>(squared);
            found = candidate;
        }
    });
    return found;
}

}  // namespace

CObjectInstance* Instance_Nearest(float x, float y, int32_t target) {
    return Extreme(x, y, target, static_cast<float>(NEAREST_START), [](double d, double best) { return d < best; });
}

// Starting below zero lets a candidate exactly at the point, with a squared distance of 0, still
// be found.
CObjectInstance* Instance_Furthest(float x, float y, int32_t target) {
    return Extreme(x, y, target, -1.0f, [](double d, double best) { return d > best; });
}

namespace {

// Where recent finds in a list stopped: the n-th live instance of the list
// as it stood at the stamp. A loop asking for n = 0, 1, 2 ... (or down
// again) walks on from there instead of from the head, so each find costs
// the distance from the nearest of the head, the tail and a cursor. A few
// cursors serve loops within loops; the one used longest ago gives way.
struct FindCursor {
    // Used only for comparison, as the identity of the list.
    const void* list = nullptr;
    // The list's stamp when the cursor was stored. `at` may be followed only while it still
    // matches, since the list may have changed otherwise.
    uint64_t stamp = 0;
    int32_t index = 0;
    void* at = nullptr;  // the list's place (an object list) or instance (a room list)
    // The clock's value at the last use; 0 marks a slot not used yet, so such slots are filled
    // first.
    uint64_t used = 0;
};
constexpr int FIND_CURSORS = 4;
FindCursor FindCursors[FIND_CURSORS];
uint64_t FindCursorClock = 0;

// The steps along a room list and along an object's list.
struct RoomListWalk {
    using Place = CObjectInstance;
    static Place* Next(Place* place) { return place->next; }
    static Place* Previous(Place* place) { return place->previous; }
    static CObjectInstance* Item(Place* place) { return place; }
};
// The steps go along the list's nodes, while liveness is asked of the instance each node holds.
struct ObjectListWalk {
    using Place = InstanceListNode;
    static Place* Next(Place* place) { return place->next; }
    static Place* Previous(Place* place) { return place->previous; }
    static CObjectInstance* Item(Place* place) { return place->item; }
};

// The place of the n-th live instance of a list (head and tail as given,
// `live` of its places live), or null.
template <typename Walk>
typename Walk::Place* FindLive(const void* list, uint64_t stamp, typename Walk::Place* head,
                               typename Walk::Place* tail, int32_t live, int32_t n) {
    using Place = typename Walk::Place;
    // The caller has ruled out a negative n. `live` must equal the number of live places in the
    // list, since the walk from the tail numbers its first live place live - 1.
    if (n >= live) return nullptr;
    // The nearest start: a cursor of this list (preferred on a tie, so a
    // loop keeps its own), else the head or the tail.
    FindCursor* cursor = nullptr;
    int32_t apart = 0;
    for (FindCursor& candidate : FindCursors) {
        if (candidate.list != list || candidate.stamp != stamp) continue;
        int32_t distance = candidate.index > n ? candidate.index - n : n - candidate.index;
        if (!cursor || distance < apart) {
            cursor = &candidate;
            apart = distance;
        }
    }
    // With 100 live places and a cursor at 40, asking for 41 is 1 step from the cursor against 41
    // from the head, so the cursor serves. Asking for 2 is 38 steps against 2, so it is dropped
    // for the head.
    if (cursor && apart > std::min(n, live - 1 - n)) cursor = nullptr;
    Place* at;
    int32_t index;
    if (cursor) {
        at = static_cast<Place*>(cursor->at);
        index = cursor->index;
    } else if (n <= live - 1 - n) {
        // Dead places stay in the list without an index, so index 0 belongs to the first live
        // place, which need not be the head.
        at = head;
        while (at && !Walk::Item(at)->IsLive()) at = Walk::Next(at);
        index = 0;
    } else {
        at = tail;
        while (at && !Walk::Item(at)->IsLive()) at = Walk::Previous(at);
        index = live - 1;
    }
    // At most one of the two loops runs. The index moves only once the next live place is reached,
    // so dead places in between are not counted.
    while (at && index < n) {
        at = Walk::Next(at);
        while (at && !Walk::Item(at)->IsLive()) at = Walk::Next(at);
        index++;
    }
    while (at && index > n) {
        at = Walk::Previous(at);
        while (at && !Walk::Item(at)->IsLive()) at = Walk::Previous(at);
        index--;
    }
    if (!at) return nullptr;
    // A cursor that served is moved along to n, so a loop keeps a single slot. Only a walk from an
    // end takes over the slot with the oldest use.
    if (!cursor) {
        cursor = &FindCursors[0];
        for (FindCursor& candidate : FindCursors) {
            if (candidate.used < cursor->used) cursor = &candidate;
        }
    }
    *cursor = FindCursor{list, stamp, n, at, ++FindCursorClock};
    return at;
}

}  // namespace

CObjectInstance* Instance_Find(int32_t target, int32_t n) {
    if (n < 0) return nullptr;
    // An id names at most one instance, so only n = 0 can find it.
    if (target >= INSTANCE_ID_FIRST) return n == 0 ? Target_Find(target, [](CObjectInstance*) { return true; }) : nullptr;
    if (target == -3) {
        if (!Run_Room) return nullptr;
        InstanceList& list = Run_Room->active;
        return FindLive<RoomListWalk>(&list, list.stamp, list.head, list.tail, list.live, n);
    }
    if (target < 0) return nullptr;
    CObjectDef* object = Object_Get(target);
    if (!object) return nullptr;
    // This list covers the object's descendants too. Its address and stamp are what the cursors
    // are matched by.
    InstanceRefList& list = object->instancesRecursive;
    InstanceListNode* found = FindLive<ObjectListWalk>(&list, list.stamp, list.head, list.tail, list.live, n);
    return found ? found->item : nullptr;
}

int32_t Instance_Number(int32_t target) {
    if (target == -3) return Run_Room ? Run_Room->active.live : 0;
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        return instance && instance->IsLive() ? 1 : 0;
    }
    const CObjectDef* object = Object_Get(target);
    int32_t count = object ? object->instancesRecursive.live : 0;
    // Instances changed into the object during this stage join its lists
    // only after the stage.
    for (int32_t i = 0; i < Pending_ObjectChanges.count; i++) {
        const CObjectInstance* instance = Pending_ObjectChanges.items[i];
        // Compares with the object itself, so a pending change into a descendant is not counted
        // for its ancestor.
        if (instance->objectIndex == target && instance->IsLive()) count++;
    }
    return count;
}

bool Instance_Exists(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (target == -1) return self && self->IsLive();
    if (target == -2) return other && other->IsLive();
    if (target == -3) return Run_Room && Run_Room->active.live > 0;
    if (target < 0) return false;
    if (target < INSTANCE_ID_FIRST) {
        const CObjectDef* object = Object_Get(target);
        if (object && object->instancesRecursive.live > 0) return true;
    } else if (Target_Find(target, [](CObjectInstance*) { return true; })) {
        return true;
    }
    // Reached by an object without live instances in its lists and by an id that was not found;
    // only the object is looked up among the pending activations.
    return target < INSTANCE_ID_FIRST && Activation_HasPendingOfObject(target);
}

int32_t Instance_ExistsSimple(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (target == -2) return other && other->IsLive() ? 1 : 0;
    if (target == -1) return self && self->IsLive() ? 1 : 0;
    // Unlike Instance_Exists, this does not look at pending activations.
    return Instance_Number(target);
}

// ---- Distances -------------------------------------------------------------------

double Instance_DistanceToPoint(CObjectInstance* self, float x, float y) {
    if (self->boxDirty) Instance_ComputeBBox(self);
    // An axis on which the point lies within the box adds nothing, so a point inside gives 0. For
    // a box from 10 to 20 on both axes, (23, 24) gives 3 and 4, hence 5. The signs vanish in the
    // squares.
    double dx = 0, dy = 0;
    if (x > self->boxRight) dx = static_cast<double>(x) - self->boxRight;
    if (x < self->boxLeft) dx = static_cast<double>(x) - self->boxLeft;
    if (y > self->boxBottom) dy = static_cast<double>(y) - self->boxBottom;
    if (y < self->boxTop) dy = static_cast<double>(y) - self->boxTop;
    return std::sqrt(dx * dx + dy * dy);
}

float Instance_BoxDistance(CObjectInstance* candidate, CObjectInstance* self) {
    if (!candidate || candidate == self || !candidate->IsLive()) return BOX_DISTANCE_NONE;
    if (candidate->boxDirty) Instance_ComputeBBox(candidate);
    if (self->boxDirty) Instance_ComputeBBox(self);
    // The gap runs between edge coordinates: a box ending at 31 and one starting at 32 are 1
    // apart, and overlapping boxes 0. The 64-bit type keeps differences of far-apart edges from
    // overflowing.
    int64_t dx = 0, dy = 0;
    if (candidate->boxLeft > self->boxRight) dx = int64_t{candidate->boxLeft} - self->boxRight;
    if (candidate->boxRight < self->boxLeft) dx = int64_t{candidate->boxRight} - self->boxLeft;
    if (candidate->boxTop > self->boxBottom) dy = int64_t{candidate->boxTop} - self->boxBottom;
    if (candidate->boxBottom < self->boxTop) dy = int64_t{candidate->boxBottom} - self->boxTop;
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

double Instance_DistanceToObject(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    double best = BOX_DISTANCE_NONE;
    if (target == -2) return std::min(best, static_cast<double>(Instance_BoxDistance(other, self)));
    // An id's distance is returned as measured, while the other branches cap it at 1000000.
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        return instance && instance->IsLive() ? Instance_BoxDistance(instance, self) : best;
    }
    // This includes -1: self has no distance to itself and gets the value for none.
    if (target != -3 && target < 0) return best;
    // Self may be among the candidates, but its 1000000 cannot lower the best. With no candidates
    // that starting value is the answer.
    ForEachTarget(target, [&](CObjectInstance* candidate) {
        best = std::min(best, static_cast<double>(Instance_BoxDistance(candidate, self)));
    });
    return best;
}
