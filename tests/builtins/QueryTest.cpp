// The collision and instance queries: place tests, collision shapes, the
// nearest and furthest instance, finding, counting and existence, distances.
#include <random>
#include <string>
#include <vector>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "tests/builtins/BuiltinsSupport.h"

namespace {

class Queries : public BuiltinsFixture {};

TEST_F(Queries, PlaceTestsNeverFindTheInstanceItself) {
    CObjectInstance* a = Make(OBJ_THING, 0, 0, box16);
    CObjectInstance* b = Make(OBJ_THING, 10, 0, box16);
    Make(OBJ_SOLID, 40, 0, box16);
    EXPECT_EQ(Call("place_meeting", a, {0, 0, OBJ_THING}), 1);
    EXPECT_EQ(Call("instance_place", a, {0, 0, OBJ_THING}), b->id);
    Instance_SetPosition(b, 100, 100);
    EXPECT_EQ(Call("place_meeting", a, {0, 0, OBJ_THING}), 0);   // its own object: never itself
    EXPECT_EQ(Call("place_meeting", a, {0, 0, -1}), 0);          // self's id
    EXPECT_EQ(Call("place_meeting", a, {90, 90, -2}, b), 1);     // other's id
    EXPECT_EQ(Call("instance_place", a, {90, 90, -2}, b), -4);   // here -2 names no object
    EXPECT_EQ(Call("place_meeting", a, {90, 90, b->id}), 1);
    EXPECT_EQ(Call("place_free", a, {30, 0}), 0);                // the solid one
    EXPECT_EQ(Call("place_free", a, {90, 90}), 1);               // b is not solid
    EXPECT_EQ(Call("place_empty", a, {90, 90}), 0);
    EXPECT_EQ(Call("place_empty", a, {300, 300}), 1);
    EXPECT_FLOAT_EQ(a->x, 0);  // back where it was
    Instance_Destroy(b);
    EXPECT_EQ(Call("place_meeting", a, {90, 90, OBJ_THING}), 0);
}

TEST_F(Queries, CollisionShapesFindTheFirstInWalkingOrder) {
    CObjectInstance* self = Make(OBJ_THING, 20, 0, box16);  // depth 0
    Make(OBJ_DEEP, 50, 0, box16);                           // depth 100
    CObjectInstance* child = Make(OBJ_CHILD, 80, 0, box16); // depth -10: first in the list
    EXPECT_EQ(Call("collision_line", self, {0, 8, 200, 8, -3, 0, 0}), child->id);
    EXPECT_EQ(Call("collision_line", self, {0, 8, 40, 8, -3, 0, 0}), self->id);
    EXPECT_EQ(Call("collision_line", self, {0, 8, 40, 8, -3, 0, 1}), -4);  // not me
    EXPECT_EQ(Call("collision_line", self, {0, 8, 40, 8, self->id, 0, 1}), -4);
    EXPECT_EQ(Call("collision_point", self, {85, 5, OBJ_PARENT, 1, 0}), child->id);  // through the parent
    EXPECT_EQ(Call("collision_point", self, {75, 5, -3, 1, 0}), -4);
    EXPECT_EQ(Call("collision_rectangle", self, {60, -5, 70, 0, OBJ_DEEP, 0, 0}), Call("instance_find", self, {OBJ_DEEP, 0}));
    EXPECT_EQ(Call("collision_circle", self, {100, 8, 3, -3, 0, 0}), -4);
    EXPECT_EQ(Call("collision_circle", self, {100, 8, 6, -3, 0, 0}), child->id);
    EXPECT_EQ(Call("collision_ellipse", self, {92, -10, 110, 30, -3, 0, 1}), child->id);
}

TEST_F(Queries, NearestAndFurthestByPosition) {
    CObjectInstance* first = Make(OBJ_THING, 10, 0);
    CObjectInstance* second = Make(OBJ_THING, 0, 10);  // as near as the first
    CObjectInstance* far = Make(OBJ_THING, 20000, 0);
    EXPECT_EQ(Call("instance_nearest", nullptr, {0, 0, OBJ_THING}), first->id);
    EXPECT_EQ(Call("instance_nearest", nullptr, {1, 9, -3}), second->id);
    EXPECT_EQ(Call("instance_furthest", nullptr, {0, 0, OBJ_THING}), far->id);
    EXPECT_EQ(Call("instance_nearest", nullptr, {0, 0, first->id}), -4);  // an id names none here
    Instance_Destroy(first);
    Instance_Destroy(second);
    // 10000 pixels or more away is never the nearest.
    EXPECT_EQ(Call("instance_nearest", nullptr, {0, 0, OBJ_THING}), -4);
    EXPECT_EQ(Call("instance_nearest", nullptr, {19000, 0, OBJ_THING}), far->id);
}

TEST_F(Queries, FindingCountingAndExistence) {
    CObjectInstance* a = Make(OBJ_THING, 0, 0);
    CObjectInstance* b = Make(OBJ_THING, 0, 0);
    CObjectInstance* child = Make(OBJ_CHILD, 0, 0);
    EXPECT_EQ(Call("instance_find", nullptr, {OBJ_THING, 1}), b->id);
    EXPECT_EQ(Call("instance_find", nullptr, {OBJ_THING, 2}), -4);
    EXPECT_EQ(Call("instance_find", nullptr, {-3, 0}), child->id);  // the lowest depth
    EXPECT_EQ(Call("instance_find", nullptr, {a->id, 0}), a->id);
    EXPECT_EQ(Call("instance_find", nullptr, {a->id, 1}), -4);
    EXPECT_EQ(Call("instance_number", nullptr, {OBJ_PARENT}), 1);  // its child
    EXPECT_EQ(Call("instance_number", nullptr, {-3}), 3);
    EXPECT_EQ(Call("instance_number", a, {-1}), 1);
    EXPECT_EQ(Call("instance_number", a, {-2}), 0);

    // Changed during the stage: counted under the new object at once.
    Instance_ChangeObject(b, OBJ_DEEP, false);
    EXPECT_EQ(Call("instance_number", nullptr, {OBJ_DEEP}), 1);
    Run_ApplyPending();
    EXPECT_EQ(Call("instance_number", nullptr, {OBJ_DEEP}), 1);

    // Destroyed: gone at once, though it stays in the lists until the purge.
    Call("instance_destroy", a, {});
    EXPECT_EQ(Call("instance_exists", a, {a->id}), 0);
    EXPECT_EQ(Call("instance_exists", a, {-1}), 0);
    EXPECT_EQ(Call("instance_exists", nullptr, {OBJ_THING}), 0);
    EXPECT_EQ(Call("instance_exists", nullptr, {-3}), 1);
    EXPECT_EQ(Call("instance_exists", nullptr, {-4}), 0);

    // Activated during the stage: exists before it rejoins its object's list.
    Call("instance_deactivate_object", nullptr, {OBJ_CHILD});
    Run_ApplyPending();
    EXPECT_EQ(Call("instance_exists", nullptr, {OBJ_CHILD}), 0);
    Call("instance_activate_object", nullptr, {child->id});
    EXPECT_EQ(Call("instance_exists", nullptr, {OBJ_CHILD}), 1);
}

// The n-th live instance by a walk from the head, as instance_find answers.
double NthByWalk(int32_t target, int32_t n) {
    int32_t seen = 0;
    if (target == -3) {
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
            if (i->IsLive() && seen++ == n) return i->id;
        return -4;
    }
    for (auto* node = Object_Get(target)->instancesRecursive.head; node; node = node->next)
        if (node->item->IsLive() && seen++ == n) return node->item->id;
    return -4;
}

TEST_F(Queries, FindAnswersTheWalkWhateverChangesBetweenFinds) {
    // Loops up, down and within one another over targets whose instances
    // are made, destroyed, deactivated, changed and purged between finds.
    std::mt19937 random(7);
    auto pick = [&](int32_t below) { return static_cast<int32_t>(random() % static_cast<uint32_t>(below)); };
    const int32_t targets[] = {-3, OBJ_THING, OBJ_PARENT, OBJ_DEEP};
    std::vector<CObjectInstance*> made;
    for (int32_t k = 0; k < 30; k++) made.push_back(Make(pick(2) ? OBJ_THING : OBJ_CHILD, 0, 0));
    int32_t checked = 0;
    for (int32_t round = 0; round < 120; round++) {
        CObjectInstance* some = made[static_cast<size_t>(pick(static_cast<int32_t>(made.size())))];
        switch (pick(7)) {
            case 0: made.push_back(Make(static_cast<int32_t>(OBJ_THING + pick(4)), 0, 0)); break;
            case 1: Instance_Destroy(some); break;
            case 2: Call("instance_deactivate_object", nullptr, {some->id}); break;
            case 3: Call("instance_activate_all", nullptr, {}); break;
            case 4: Instance_ChangeObject(some, pick(2) ? OBJ_DEEP : OBJ_CHILD, false); break;
            case 5: Run_ApplyPending(); break;
            default:  // the room list sorts it again with the pending changes
                some->depth = static_cast<float>(pick(3) * 10 - 10);
                Pending_DepthChanges.AddUnique(some);
                break;
        }
        int32_t target = targets[pick(4)];
        int32_t count = static_cast<int32_t>(Call("instance_number", nullptr, {target})) + 2;
        bool down = pick(2);
        for (int32_t k = 0; k < count; k++) {
            int32_t n = down ? count - 1 - k : k;
            ASSERT_EQ(Call("instance_find", nullptr, {target, n}), NthByWalk(target, n)) << round << " " << n;
            checked++;
            if (k == count / 2) {  // an inner loop over another target, then back
                int32_t inner = targets[pick(4)];
                for (int32_t j = 0; j < 4; j++)
                    ASSERT_EQ(Call("instance_find", nullptr, {inner, j}), NthByWalk(inner, j)) << round;
                if (pick(3) == 0) Instance_Destroy(some);
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(Queries, PositionQueriesTestThePixelsAtAPoint) {
    CObjectInstance* self = Make(OBJ_THING, 0, 0, box16);
    CObjectInstance* other = Make(OBJ_DEEP, 100, 0, box16);
    Make(OBJ_THING, 300, 300);  // no sprite: never at a point
    struct Case {
        const char* name;
        std::initializer_list<Arg> args;
        double expected;
    };
    const Case cases[] = {
        {"instance_position", {5, 5, -3}, static_cast<double>(self->id)},
        {"instance_position", {105, 5, OBJ_THING}, -4},
        {"instance_position", {105, 5, other->id}, static_cast<double>(other->id)},
        {"instance_position", {300, 300, -3}, -4},
        {"position_empty", {50, 50}, 1},
        {"position_empty", {115, 15}, 0},
        {"position_empty", {116, 15}, 1},  // just past the box
        {"position_meeting", {5, 5, -1}, 1},
        {"position_meeting", {105, 5, -1}, 0},
        {"position_meeting", {105, 5, -2}, 1},
        {"instance_furthest", {0, 0, -3}, -1},  // filled in below
        {"distance_to_object", {-2}, 85},  // box 0..15 to box 100..115
    };
    for (const Case& c : cases) {
        double expected = c.expected;
        if (std::string(c.name) == "instance_furthest") expected = Call("instance_find", nullptr, {OBJ_THING, 1});
        EXPECT_EQ(Call(c.name, self, c.args, other), expected) << c.name;
    }
}

TEST_F(Queries, DistancesBetweenBoxes) {
    CObjectInstance* self = Make(OBJ_THING, 0, 0, box16);  // box 0..15
    EXPECT_EQ(Call("distance_to_object", self, {OBJ_DEEP}), 1000000);
    EXPECT_EQ(Call("distance_to_object", self, {-1}), 1000000);
    Make(OBJ_DEEP, 19, 19, box16);  // box 19..34: 4 right, 4 down
    EXPECT_FLOAT_EQ(Call("distance_to_object", self, {OBJ_DEEP}), 5.656854f);
    CObjectInstance* near = Make(OBJ_DEEP, 0, 18, box16);
    EXPECT_EQ(Call("distance_to_object", self, {-3}), 3);
    EXPECT_EQ(Call("distance_to_object", self, {near->id}), 3);
    EXPECT_EQ(Call("distance_to_point", self, {18, 19}), 5);
    EXPECT_EQ(Call("distance_to_point", self, {8, 8}), 0);
}

}  // namespace
