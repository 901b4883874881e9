// Creating, copying and changing instances, activation by all, object and
// region, the room requests, and the small game built-ins.
#include <cstring>
#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Code/HNL.h"
#include "Files/Graphics/Graphics_Transition.h"
#include "Files/Motion/Motion_Functions.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Timer.h"
#include "Files/Variable/Variable_Main.h"
#include "tests/builtins/BuiltinsSupport.h"

namespace {

class InstanceBuiltins : public BuiltinsFixture {
protected:
    // Matches a part of the last error, and is false when there is none. An older error would also
    // match, so tests call Error_Reset before provoking a new one.
    static bool Reported(const char* text) { return Error_Last && std::strstr(Error_Last, text); }
    // The frame makes hnl::self stand for this instance until the function returns.
    static double Hp(CObjectInstance* instance) {
        hnl::Frame frame(instance, instance);
        return hnl::self[hnl::hp].Get().Real();
    }
};

TEST_F(InstanceBuiltins, CreatingAndCopying) {
    Error_Reset();
    // A text where y belongs refuses the whole call: the result is -1 and the room stays empty.
    EXPECT_EQ(Call("instance_create", nullptr, {10, "20", OBJ_THING}), -1);
    EXPECT_TRUE(Reported("instance_create( ) error: Illegal type"));
    EXPECT_EQ(Run_Room->active.count, 0);
    EXPECT_EQ(Call("instance_create", nullptr, {10, 20, 77}), -1);
    EXPECT_TRUE(Reported("Creating instance for non-existing object: 77"));

    double id = Call("instance_create", nullptr, {10, 20, OBJ_THING});
    CObjectInstance* original = Instance_Get(static_cast<int32_t>(id));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(Hp(original), 10);  // its Create event ran
    EventLog().clear();
    {
        // The block ends the frame before the copy is made. The value 3 differs from the 10 that
        // the Create event sets, so hp later tells whether that event ran.
        hnl::Frame frame(original, original);
        hnl::self[hnl::hp] = 3;
    }
    Instance_SetPosition(original, 12, 22);
    double copy_id = Call("instance_copy", original, {0});
    CObjectInstance* copy = Instance_Get(static_cast<int32_t>(copy_id));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->id, original->id);
    EXPECT_EQ(Hp(copy), 3);  // no Create event: the variables as self's
    EXPECT_TRUE(EventLog().empty());
    EXPECT_FLOAT_EQ(copy->x, 12);
    EXPECT_EQ(Instance_Get(original->id), original);
    // With the flag at 1 the Create event does run on the copy, so hp is 10 again although the
    // original holds 3, and exactly one entry is logged.
    CObjectInstance* created = Instance_Get(static_cast<int32_t>(Call("instance_copy", original, {1})));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Hp(created), 10);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"thing create"});
}

TEST_F(InstanceBuiltins, ChangingAndDestroyingByPosition) {
    // The boxes span x 0 to 15 and 100 to 115, so the point (5, 5) hits only a and (105, 5) only
    // b.
    CObjectInstance* a = Make(OBJ_THING, 0, 0, box16);
    CObjectInstance* b = Make(OBJ_THING, 100, 0, box16);
    Error_Reset();
    Call("position_change", nullptr, {5, 5, 77, 0});
    EXPECT_TRUE(Reported("Asking to change into non-existing object: 77"));
    Call("position_change", nullptr, {5, 5, OBJ_DEEP, 0});
    EXPECT_EQ(a->objectIndex, OBJ_DEEP);
    EXPECT_EQ(b->objectIndex, OBJ_THING);
    Call("position_destroy", nullptr, {105, 5});
    // Destroying only marks the instance here, which is why b can still be read through its
    // pointer.
    EXPECT_TRUE(b->deleted && b->destroyDone);
    EXPECT_FALSE(a->deleted);
    Call("instance_change", a, {OBJ_SOLID, 0.4});  // the flag below 0.5: no events, still changed
    EXPECT_EQ(a->objectIndex, OBJ_SOLID);
}

TEST_F(InstanceBuiltins, DeactivatingAllAndByObject) {
    CObjectInstance* self = Make(OBJ_THING, 0, 0);
    CObjectInstance* other = Make(OBJ_THING, 0, 0);
    CObjectInstance* child = Make(OBJ_CHILD, 0, 0);
    // The argument 1 spares the caller. The deactivated flags change at once, but the instances
    // move between the room's lists only in Run_ApplyPending, so the counts are checked after it.
    Call("instance_deactivate_all", self, {1});
    EXPECT_FALSE(self->deactivated);
    EXPECT_TRUE(other->deactivated && child->deactivated);
    Run_ApplyPending();
    EXPECT_EQ(Run_Room->active.count, 1);
    EXPECT_EQ(Run_Room->deactivated.count, 2);

    // Through the parent: the child comes back and rejoins its object.
    Call("instance_activate_object", nullptr, {OBJ_PARENT});
    Run_ApplyPending();
    EXPECT_FALSE(child->deactivated);
    EXPECT_EQ(Call("instance_number", nullptr, {OBJ_CHILD}), 1);
    // It is an OBJ_THING, which does not descend from OBJ_PARENT, so activating the parent passes
    // it by.
    EXPECT_TRUE(other->deactivated);

    Call("instance_deactivate_all", self, {0});  // the caller too
    Run_ApplyPending();
    EXPECT_TRUE(self->deactivated);
    EXPECT_EQ(Run_Room->active.count, 0);
    Call("instance_activate_all", nullptr, {});
    Run_ApplyPending();
    EXPECT_EQ(Run_Room->active.count, 3);
    // Since -4 matches no instance, the single deactivated one counted below comes from the next
    // call, where an id picks one instance rather than all of its object.
    Call("instance_deactivate_object", nullptr, {-4});  // names nothing
    Call("instance_deactivate_object", nullptr, {other->id});
    Run_ApplyPending();
    EXPECT_EQ(Run_Room->deactivated.count, 1);
}

TEST_F(InstanceBuiltins, DeactivatingByRegion) {
    CObjectInstance* self = Make(OBJ_THING, 0, 0, box16);      // box 0..15
    CObjectInstance* touching = Make(OBJ_THING, 95, 0, box16); // box 95..110 touches x 100
    CObjectInstance* outside = Make(OBJ_THING, 300, 0, box16);
    CObjectInstance* point = Make(OBJ_THING, 50, 50);          // no sprite: by its position
    // The region starts at x 100 and is 100 wide and high. The box of touching reaches 110 and
    // overlaps it, while self ends at 15, point lies at 50 and outside begins at 300. The flags
    // are read directly, so no Run_ApplyPending is needed.
    Call("instance_deactivate_region", self, {100, 0, 100, 100, 1, 1});
    EXPECT_TRUE(touching->deactivated);
    EXPECT_FALSE(outside->deactivated || point->deactivated || self->deactivated);
    Call("instance_activate_region", nullptr, {0, 0, 1000, 1000, 1});
    EXPECT_FALSE(touching->deactivated);
    // Inside 0: those wholly outside the region.
    Call("instance_deactivate_region", self, {40, 40, 20, 20, 0, 1});
    // The region covers 40 to 60 on both axes. Both boxes end at y 15, above it, while point at
    // (50, 50) is inside. The box of self is outside too, so only the last argument keeps it
    // active.
    EXPECT_TRUE(touching->deactivated && outside->deactivated);
    EXPECT_FALSE(point->deactivated);
    EXPECT_FALSE(self->deactivated);  // not me
}

TEST_F(InstanceBuiltins, RoomRequests) {
    // Requests are only stored in Run_RoomRequest and never acted on here, so the test sets the
    // current room by hand.
    Run_RoomIndex = RM_FIRST;
    Call("room_goto", nullptr, {RM_SECOND});
    Call("room_goto", nullptr, {RM_THIRD});  // the later request replaces the earlier
    EXPECT_EQ(Run_RoomRequest, RM_THIRD);
    Call("room_restart", nullptr, {});
    EXPECT_EQ(Run_RoomRequest, RM_FIRST);
    Error_Reset();
    // A room number that does not exist replaces the pending request with an abort, rather than
    // leaving the earlier one standing.
    Call("room_goto", nullptr, {99});
    EXPECT_TRUE(Reported("Unexisting room number: 99"));
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);

    struct Neighbour {
        const char* name;
        int32_t room, expected;
    };
    // These two look up the neighbour of the room they are given, not of the current one. Both
    // ends and an unknown room answer -1 without needing a request.
    for (const Neighbour& n : {Neighbour{"room_previous", RM_FIRST, -1}, Neighbour{"room_previous", RM_SECOND, RM_FIRST},
                               Neighbour{"room_next", RM_SECOND, RM_THIRD}, Neighbour{"room_next", RM_THIRD, -1},
                               Neighbour{"room_next", 99, -1}}) {
        EXPECT_EQ(Call(n.name, nullptr, {n.room}), n.expected) << n.name << " " << n.room;
    }

    // The abort from room 99 is still pending; without this reset the abort check below would pass
    // whatever the call did.
    Run_RoomRequest = ROOM_REQUEST_NONE;
    Error_Reset();
    Call("room_goto_previous", nullptr, {});
    EXPECT_TRUE(Reported("Moving to previous room before the first room."));
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);
    Run_RoomRequest = ROOM_REQUEST_NONE;
    Run_RoomIndex = RM_SECOND;
    Call("room_goto_previous", nullptr, {});
    EXPECT_EQ(Run_RoomRequest, RM_FIRST);
    // The step counts from Run_RoomIndex, not from the request already pending: from RM_SECOND it
    // gives RM_THIRD, although RM_FIRST was just asked for.
    Call("room_goto_next", nullptr, {});
    EXPECT_EQ(Run_RoomRequest, RM_THIRD);

    Run_RoomRequest = ROOM_REQUEST_NONE;
    Run_RoomIndex = RM_THIRD;
    Error_Reset();
    Call("room_goto_next", nullptr, {});
    EXPECT_TRUE(Reported("Moving to next room after the last room."));
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);
    Run_RoomRequest = ROOM_REQUEST_NONE;
    Call("game_restart", nullptr, {});
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_RESTART);
    Call("game_end", nullptr, {});
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_END_GAME);
    Run_RoomRequest = ROOM_REQUEST_NONE;
}

// Time in microseconds that moves only through the two functions below. Each reading adds 1, so a
// loop that polls the clock still makes progress, and a sleep of 2 milliseconds adds 2000.
int64_t fake_now = 0;
int64_t FakeClock() { return fake_now++; }
void FakeSleep(int64_t milliseconds) { fake_now += milliseconds * 1000; }

TEST_F(InstanceBuiltins, SleepTransitionsAndSavesThatAreNotAsked) {
    Timer_SetSource(FakeClock, FakeSleep);
    Timer_Start();
    int64_t before = Timer_Now();
    Call("sleep", nullptr, {0.5});
    int64_t waited = Timer_Now() - before;
    // Half a millisecond is 500 microseconds, so the fraction is not cut to zero. The margin of 20
    // allows for the ticks that the clock readings add themselves.
    EXPECT_GE(waited, 500);
    EXPECT_LT(waited, 520);
    // A negative time must simply return.
    Call("sleep", nullptr, {-3});
    // Takes the fake clock out again, since the source is shared with whatever runs next.
    Timer_SetSource(nullptr, nullptr);

    EXPECT_EQ(Call("transition_exists", nullptr, {21}), 1);
    EXPECT_EQ(Call("transition_exists", nullptr, {22}), 0);
    // A name that matches no script is refused with 0.
    EXPECT_EQ(Call("transition_define", nullptr, {30, "no_such_script"}), 0);
    // A kind defined by a script is kept with it; transition_exists still
    // answers only for the built-in kinds.
    EXPECT_EQ(Call("transition_define", nullptr, {30, "scr_transition"}), 1);
    // What is kept is the script's index, and 0 is a real index here, not a sign of absence.
    EXPECT_EQ(Transition_GetScript(30), 0);
    EXPECT_EQ(Call("transition_exists", nullptr, {30}), 0);

    // A number where a file name belongs: nothing happens, the result is -1.
    EXPECT_EQ(Call("game_save", nullptr, {3}), -1);
    EXPECT_EQ(Call("game_load", nullptr, {3}), -1);
    // The reverse case: a text is not converted into a buffer index, even when it spells a number.
    EXPECT_EQ(Call("game_save_buffer", nullptr, {"3"}), -1);

    Error_Reset();
    Screen_SaveImage("");
    EXPECT_TRUE(Reported("Trying to save screen to empty image file name."));
    // Drops the error just provoked, so the null check below speaks only for the second call.
    Error_Reset();
    Screen_SaveImage("shot.png");  // no screen to read: nothing is written, nothing reported
    EXPECT_EQ(Error_Last, nullptr);
}

}  // namespace
