// The commands behind the motion and collision built-ins (the action library
// calls them too): placement tests, moving to contact and out of it,
// bouncing, wrapping, finding instances by position, shape and distance,
// counting them and measuring distances between boxes.
//
// Targets name instances: -3 every instance of the current room's active
// list (ascending depth, in insertion order within a depth); 100000 and
// above the instance of that id; any other value the instances of that
// object and of its descendants, oldest first. Destroyed and deactivated
// instances are never found.
#pragma once

#include <cstdint>

class CObjectInstance;

// -4: what a query answers when it finds no instance.
constexpr int32_t MOTION_NOONE = -4;

// The first live instance of the target for which `test` answers true, or
// null; the walk stops there.
template <typename Test>
CObjectInstance* Target_Find(int32_t target, Test test);

// An area in room pixels, edges included. A bounding box meets it when
// left <= area right, right + 1 > area left, and the same for top and bottom.
struct QueryArea {
    double left, top, right, bottom;
};
// Target_Find for a test that can only answer true for instances whose
// bounding box meets the area: it asks the room's spatial index for the
// instances near the area and tests those in the target's order, so it
// finds what Target_Find finds.
template <typename Test>
CObjectInstance* Target_FindNear(int32_t target, const QueryArea& area, Test test);

// ---- Placement (each moves the instance to (x, y) for the test and back).
// No solid instance overlaps the instance there.
bool Instance_PlaceFree(CObjectInstance* instance, float x, float y);
// No instance at all overlaps it there.
bool Instance_PlaceEmpty(CObjectInstance* instance, float x, float y);
// The first instance of the target it would overlap at (x, y).
CObjectInstance* Instance_PlaceFind(CObjectInstance* instance, float x, float y, int32_t target);
bool Instance_PlaceMeeting(CObjectInstance* instance, int32_t target, float x, float y);

// ---- Movement.
void Instance_MoveRandom(CObjectInstance* instance, int32_t h_snap, int32_t v_snap);
bool Instance_PlaceSnapped(const CObjectInstance* instance, double h_snap, double v_snap);
void Instance_MoveSnap(CObjectInstance* instance, double h_snap, double v_snap);
void Instance_MoveTowardsPoint(CObjectInstance* instance, float x, float y, float speed);
// Unit steps in the direction while the next place is free (of solid
// instances, or with `all` of every instance), at most `maximum` of them
// (1000 for 0 or less); nothing when the start is not free. Answers the last
// free test.
bool Instance_MoveContact(CObjectInstance* instance, float direction, float maximum, bool all);
// Unit steps in the direction until the place is free, at most `maximum`;
// nothing when the start is free.
bool Instance_MoveOutside(CObjectInstance* instance, float direction, float maximum, bool all);
void Instance_Bounce(CObjectInstance* instance, bool advanced, bool all);
void Instance_MoveWrap(CObjectInstance* instance, bool horizontal, bool vertical, float margin);
// The action library's wrap: by the sprite's size, in the direction of motion.
void Instance_MoveWrapBySprite(CObjectInstance* instance, bool horizontal, bool vertical);

// ---- Finding instances.
CObjectInstance* Collision_PointFind(CObjectInstance* self, float x, float y, int32_t target, bool precise,
                                     bool not_me);
CObjectInstance* Collision_RectangleFind(CObjectInstance* self, float x1, float y1, float x2, float y2,
                                         int32_t target, bool precise, bool not_me);
CObjectInstance* Collision_EllipseFind(CObjectInstance* self, float x1, float y1, float x2, float y2, int32_t target,
                                       bool precise, bool not_me);
CObjectInstance* Collision_LineFind(CObjectInstance* self, float x1, float y1, float x2, float y2, int32_t target,
                                    bool precise, bool not_me);
// The first instance of the target whose pixels (precisely) cover the point.
CObjectInstance* Instance_Position(float x, float y, int32_t target);
// By position (x, y fields), within 10000 pixels; ids name none. Among
// equally near ones the first in walking order.
CObjectInstance* Instance_Nearest(float x, float y, int32_t target);
CObjectInstance* Instance_Furthest(float x, float y, int32_t target);
// The n-th live instance of the target (counting from 0), or null.
CObjectInstance* Instance_Find(int32_t target, int32_t n);

// Live instances of the target; an object counts the instances changed into
// it during the current stage too.
int32_t Instance_Number(int32_t target);
// -1 self and -2 other as given; an object also counts an instance activated
// during the current stage.
bool Instance_Exists(CObjectInstance* self, CObjectInstance* other, int32_t target);
// -1 and -2: 1 or 0; any other target: Instance_Number.
int32_t Instance_ExistsSimple(CObjectInstance* self, CObjectInstance* other, int32_t target);

// ---- Distances between boxes.
double Instance_DistanceToPoint(CObjectInstance* self, float x, float y);
// 1000000 for a missing, destroyed or deactivated candidate and for self.
float Instance_BoxDistance(CObjectInstance* candidate, CObjectInstance* self);
double Instance_DistanceToObject(CObjectInstance* self, CObjectInstance* other, int32_t target);

// ---- Template body.
#include "Files/Motion/Motion_Target.inl"
