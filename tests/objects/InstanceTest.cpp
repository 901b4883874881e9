// Instances: construction and defaults, the id hash, the order of the active
// list, the creation stamp, destruction and the purge, changes of object
// through the pending lists, copies, release and the game-save record.
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "tests/objects/ObjectsGame.h"

namespace {

// Loads the game anew for each test, so object tables, pending lists and ids left by one test
// don't decide the result of the next. The tests drive the instance functions directly and then
// read the room's lists, the object's lists and the event log.
class Instances : public GameFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests may take a
        // loaded game for granted.
        ASSERT_TRUE(LoadGame(ReadFileBytes(OBJECTS_CONTAINER), OBJECTS_FUNCTIONS, ObjectsGameFunctions()));
        ASSERT_EQ(Variable_InstanceSlotCount, 1);  // the fixture's one variable, tally
        // The tests compare whole lists and exact counts of the active list, which holds only if
        // the room starts with no instances of its own.
        UseEmptyRoom();
        // A flag shared with the game's event functions. One test sets it, and without this reset
        // it would stay set for later tests in the same process.
        DestroyAgain = false;
    }

    // The objects of the active list, head to tail.
    static std::vector<int32_t> ActiveIds() {
        // Walks the next links instead of going through the hash, so the result shows the order of
        // the list and not just its members.
        std::vector<int32_t> ids;
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) ids.push_back(i->id);
        return ids;
    }
};

TEST_F(Instances, TakeTheirDefaultsFromTheObject) {
    // Read before the creation, because the test relies on the step of one and not on a fixed
    // first id.
    int32_t last = Room_LastInstanceId;
    // Any value would do; 41 is set just before the creation so that the stamp can be traced to
    // this counter.
    EventStage_Counter = 41;
    CObjectInstance* grand = Instance_Create(OBJ_GRAND, 10.5f, -3);
    ASSERT_NE(grand, nullptr);
    EXPECT_EQ(grand->id, last + 1);
    EXPECT_EQ(Room_LastInstanceId, last + 1);
    EXPECT_EQ(Instance_Get(grand->id), grand);
    EXPECT_EQ(grand->creationStamp, 41u);
    EXPECT_TRUE(grand->created);
    EXPECT_TRUE(grand->solid && grand->visible && grand->persistent);
    EXPECT_FALSE(grand->deleted || grand->deactivated || grand->destroyDone || grand->carried);
    EXPECT_EQ(grand->objectIndex, OBJ_GRAND);
    EXPECT_EQ(grand->object, Object_Get(OBJ_GRAND));
    // One pair of coordinates fills the current, the start and the previous position, so a new
    // instance has no movement behind it.
    EXPECT_FLOAT_EQ(grand->x, 10.5f);
    EXPECT_FLOAT_EQ(grand->xStart, 10.5f);
    EXPECT_FLOAT_EQ(grand->yPrevious, -3);
    EXPECT_FLOAT_EQ(grand->gravityDirection, 270);
    EXPECT_FLOAT_EQ(grand->imageSpeed, 1);
    EXPECT_EQ(grand->imageBlend, 0xFFFFFFu);
    EXPECT_EQ(grand->spriteIndex, -1);
    EXPECT_EQ(grand->maskIndex, -1);
    EXPECT_EQ(grand->pathIndex, -1);
    EXPECT_EQ(grand->timelineIndex, -1);
    EXPECT_TRUE(grand->boxDirty);
    // Minus one marks an alarm that isn't running; zero would be a different state.
    for (int32_t alarm : grand->alarms) EXPECT_EQ(alarm, -1);
    ASSERT_TRUE(grand->slots);
    EXPECT_EQ(grand->variables, nullptr);
    EXPECT_DOUBLE_EQ(grand->slots[0].real, 1);  // its Create event counted itself

    // The chain is child, parent, grand, great. The child has its own clear flags and its own
    // depth of 5, so neither value comes from the ancestors, whose visible flag is set in grand.
    CObjectInstance* child = Instance_Create(OBJ_CHILD, 0, 0);
    EXPECT_FALSE(child->visible);
    EXPECT_FLOAT_EQ(child->depth, 5);
    // Joined to its own object and, through the recursive lists, its ancestors.
    EXPECT_TRUE(Object_Get(OBJ_CHILD)->instances.Contains(child));
    // The plain list holds exact members only, so the child is missing here although grand is one
    // of its ancestors; the recursive list is the one that takes descendants.
    EXPECT_FALSE(Object_Get(OBJ_GRAND)->instances.Contains(child));
    EXPECT_TRUE(Object_Get(OBJ_GREAT)->instancesRecursive.Contains(child));
    EXPECT_TRUE(Object_Get(OBJ_GREAT)->instancesRecursive.Contains(grand));
}

TEST_F(Instances, OfAMissingObjectAreNotCreated) {
    // The object table ends at 13, so 99 has no definition. Instance_Create answers null, while
    // Instance_CreateAt, which hands out ids, answers -1; in both cases the room's list stays
    // empty.
    EXPECT_EQ(Instance_Create(99, 0, 0), nullptr);
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "Creating instance for non-existing object: 99"), nullptr);
    EXPECT_EQ(Instance_CreateAt(0, 0, -1), -1);
    EXPECT_EQ(Run_Room->active.count, 0);
}

TEST_F(Instances, StandInTheActiveListByDepthNewestLast) {
    // The list runs from the lowest depth to the highest. The creation order here differs from
    // that order on purpose: depths 5, 0, -3, 0, -7 must come out as -7, -3, 0, 0, 5, with the two
    // zeros in order of creation.
    int32_t parent = Instance_CreateAt(0, 0, OBJ_PARENT);  // depth 5
    int32_t first = Instance_CreateAt(0, 0, OBJ_GRAND);    // depth 0
    int32_t b = Instance_CreateAt(0, 0, OBJ_CHANGE_B);     // depth -3
    int32_t second = Instance_CreateAt(0, 0, OBJ_GRAND);   // depth 0, after the first
    int32_t phys = Instance_CreateAt(0, 0, OBJ_PHYS);      // depth -7
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{phys, b, first, second, parent}));
    EXPECT_EQ(Run_Room->active.count, 5);
    EXPECT_EQ(Run_Room->active.tail->id, parent);

    // A depth change takes effect when the pending lists are applied: the
    // instance goes behind those already at its new depth.
    Instance_Get(phys)->depth = 0;
    Pending_DepthChanges.AddUnique(Instance_Get(phys));
    EXPECT_EQ(ActiveIds().front(), phys);
    Run_ApplyPending();
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{b, first, second, phys, parent}));
    EXPECT_EQ(Pending_DepthChanges.count, 0);
}

TEST_F(Instances, AreDestroyedOnceAndPurgedLater) {
    DestroyAgain = true;  // the Destroy event destroys the instance again
    CObjectInstance* d = Instance_Create(OBJ_DESTROYER, 0, 0);
    int32_t id = d->id;
    // Three destroy calls reach the instance: these two and the one made from inside its Destroy
    // event. The single log line below shows that the event ran once.
    Instance_Destroy(d);
    Instance_Destroy(d);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"destroyer destroy found in obj_destroyer for obj_destroyer #0"});
    EXPECT_TRUE(d->deleted && d->destroyDone);
    EXPECT_EQ(Instance_Get(id), d);  // still there until the purge
    EXPECT_EQ(Run_Room->active.count, 1);
    // The purge is what frees the instance, so from here on the test uses the saved id and no
    // longer touches d.
    CRoom_PurgeDeleted(Run_Room);
    EXPECT_EQ(Instance_Get(id), nullptr);
    EXPECT_EQ(Run_Room->active.count, 0);
    EXPECT_EQ(Object_Get(OBJ_DESTROYER)->instances.count, 0);
}

TEST_F(Instances, ReleaseFreesWhatTheirVariablesHold) {
    // The total is compared for equality at the end, so what is allocated between here and the
    // purge, the instance and its slots included, must be given back in full.
    uint64_t before = Memory_Total();
    CObjectInstance* grand = Instance_Create(OBJ_GRAND, 0, 0);
    ScriptValue text{};
    text.kind = VALUE_STRING;
    text.text = String_Duplicate("a text the slot keeps");
    // The slot already holds the count from the Create event; it is released before the array is
    // built in its place.
    Value_Free(&grand->slots[0]);
    Value_SetElement(&grand->slots[0], &text, 3);  // an array holding a copy of the text
    // The array has its own copy of the text, so the local value must be freed separately or it
    // would spoil the memory balance itself.
    Value_Free(&text);
    Instance_Destroy(grand);
    CRoom_PurgeDeleted(Run_Room);
    EXPECT_EQ(Memory_Total(), before);
}

TEST_F(Instances, ChangeObjectThroughThePendingLists) {
    CObjectInstance* a = Instance_Create(OBJ_CHANGE_A, 0, 0);
    // Creating the instance ran its Create event; clearing the log leaves just what the change
    // causes.
    EventLog().clear();

    // With false no events run. The index and the depth change at once, but the instance stays in
    // the old object's list until the pending lists are applied, so code walking that list during
    // an event isn't disturbed.
    Instance_ChangeObject(a, OBJ_CHANGE_B, false);
    EXPECT_TRUE(EventLog().empty());
    EXPECT_EQ(a->objectIndex, OBJ_CHANGE_B);
    EXPECT_FLOAT_EQ(a->depth, -3);
    EXPECT_TRUE(Pending_ObjectChanges.Contains(a));
    EXPECT_TRUE(Pending_DepthChanges.Contains(a));
    EXPECT_TRUE(Object_Get(OBJ_CHANGE_A)->instances.Contains(a));  // lists change later
    EXPECT_FALSE(Object_Get(OBJ_CHANGE_B)->instances.Contains(a));

    // A second change in the same stage: the first old object is left, the
    // last new one joined.
    Instance_ChangeObject(a, OBJ_GRAND, false);
    Run_ApplyPending();
    EXPECT_FALSE(Object_Get(OBJ_CHANGE_A)->instances.Contains(a));
    EXPECT_FALSE(Object_Get(OBJ_CHANGE_B)->instances.Contains(a));
    EXPECT_TRUE(Object_Get(OBJ_GRAND)->instances.Contains(a));
    // Cleared once applied, so that a later change records its own starting object.
    EXPECT_EQ(a->previousObject, nullptr);
    EXPECT_EQ(Pending_ObjectChanges.count, 0);

    // With events: the old object's Destroy, then the new one's Create.
    CObjectInstance* b = Instance_Create(OBJ_CHANGE_A, 0, 0);
    EventLog().clear();
    // The events run inside this call and don't wait for Run_ApplyPending. Each one is found in
    // the object the instance has at that moment: A for Destroy, B for Create.
    Instance_ChangeObject(b, OBJ_CHANGE_B, true);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"a destroy found in obj_change_a for obj_change_a #0",
                                                     "b create found in obj_change_b for obj_change_b #0"}));

    // Already destroyed: no second Destroy event, but the new Create.
    Instance_Destroy(b);
    EventLog().clear();
    Instance_ChangeObject(b, OBJ_CHANGE_A, true);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"a create found in obj_change_a for obj_change_a #0"});

    // Into its own object: nothing at all; into a missing one: a report.
    EventLog().clear();
    // Emptied by hand, because the changes above are still queued and would hide whether the next
    // call adds an entry.
    Pending_ObjectChanges.Clear();
    Instance_ChangeObject(b, OBJ_CHANGE_A, true);
    EXPECT_TRUE(EventLog().empty());
    EXPECT_EQ(Pending_ObjectChanges.count, 0);
    Instance_ChangeObject(b, 99, true);
    EXPECT_EQ(b->objectIndex, OBJ_CHANGE_A);
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "Asking to change into non-existing object: 99"), nullptr);
    Run_ApplyPending();
}

TEST_F(Instances, PurgedInstancesLeaveThePendingLists) {
    CObjectInstance* a = Instance_Create(OBJ_CHANGE_A, 0, 0);
    Instance_ChangeObject(a, OBJ_CHANGE_B, false);
    // The object change has already queued the instance for a new object and a new depth; with
    // this line it stands in all three pending lists when it is purged.
    Pending_Activations.AddUnique(a);
    Instance_Destroy(a);
    CRoom_PurgeDeleted(Run_Room);
    EXPECT_EQ(Pending_ObjectChanges.count, 0);
    EXPECT_EQ(Pending_DepthChanges.count, 0);
    EXPECT_EQ(Pending_Activations.count, 0);
    Run_ApplyPending();  // nothing left to touch freed memory
    // The change to B was never applied, so the purge has to take the instance out of A's list,
    // although its index already says B.
    EXPECT_EQ(Object_Get(OBJ_CHANGE_A)->instances.count, 0);
}

TEST_F(Instances, ActivationMovesInstancesBetweenTheLists) {
    CObjectInstance* a = Instance_Create(OBJ_CHANGE_A, 0, 0);
    CObjectInstance* b = Instance_Create(OBJ_CHANGE_B, 0, 0);
    // The flag says where the instance should be; queuing it is what makes Run_ApplyPending move
    // it. Both are needed, here and for the way back.
    a->deactivated = true;
    Pending_Activations.AddUnique(a);
    Run_ApplyPending();
    EXPECT_EQ(Run_Room->active.count, 1);
    EXPECT_EQ(Run_Room->deactivated.head, a);
    EXPECT_FALSE(Object_Get(OBJ_CHANGE_A)->instances.Contains(a));
    EXPECT_EQ(Instance_Get(a->id), a);  // deactivated instances stay in the hash

    // Activated again and given a new object and depth in the same stage: it
    // comes back into the active list once, sorted, under its new object.
    a->deactivated = false;
    Pending_Activations.AddUnique(a);
    // Now the instance waits in the activation, object and depth lists together. A second
    // insertion by one of them would give an active count of 3 or an object count of 2. OBJ_PARENT
    // has depth 5 and b has -3, so b leads and a ends the list.
    Instance_ChangeObject(a, OBJ_PARENT, false);
    Run_ApplyPending();
    EXPECT_EQ(Run_Room->deactivated.count, 0);
    EXPECT_EQ(Run_Room->active.count, 2);
    EXPECT_EQ(Run_Room->active.head, b);
    EXPECT_EQ(Run_Room->active.tail, a);
    EXPECT_TRUE(Object_Get(OBJ_PARENT)->instances.Contains(a));
    EXPECT_EQ(Object_Get(OBJ_PARENT)->instances.count, 1);
    // Joining OBJ_PARENT also joins the recursive list of its parent, and again just once.
    EXPECT_EQ(Object_Get(OBJ_GRAND)->instancesRecursive.count, 1);
}

TEST_F(Instances, CopiesAreDuplicatesWithTheirOwnLife) {
    CObjectInstance* source = Instance_Create(OBJ_GRAND, 4, 5);
    source->pathIndex = 2;
    source->pathPosition = 0.25f;
    source->pathOriginX = 64;
    source->pathOriginY = 32;
    source->alarms[3] = 7;
    source->hspeed = 1.5f;
    ScriptValue one{};
    one.real = 42;
    Value_SetElement(&source->slots[0], &one, 1);
    // Changed after the source was created, so a stamp copied from the source can be told from one
    // taken by the copy itself.
    EventStage_Counter = 9;
    // The copy starts as a different object, so Instance_CopyFrom has to move it from one object's
    // list to the other's.
    CObjectInstance* copy = Instance_New(0, 0, 0, OBJ_CHANGE_A, true);
    Instance_CopyFrom(copy, source, true);
    // The id is taken over too, so source and copy share one number while both exist.
    EXPECT_EQ(copy->id, source->id);
    EXPECT_EQ(copy->objectIndex, OBJ_GRAND);
    EXPECT_FALSE(Object_Get(OBJ_CHANGE_A)->instances.Contains(copy));
    EXPECT_TRUE(Object_Get(OBJ_GRAND)->instances.Contains(copy));
    EXPECT_EQ(copy->pathIndex, 2);
    EXPECT_FLOAT_EQ(copy->pathPosition, 0.25f);
    EXPECT_FLOAT_EQ(copy->pathOriginX, 64);
    EXPECT_EQ(copy->alarms[3], 7);
    EXPECT_FLOAT_EQ(copy->hspeed, 1.5f);
    EXPECT_EQ(copy->creationStamp, 9u);  // its own
    EXPECT_FALSE(copy->created);
    // The variables are copied deeply: the copy's array is its own.
    ScriptValue two{};
    two.real = 2;
    // Writes to the same element that holds 42 in the source. If the two shared the array, the
    // read below would give 2.
    Value_SetElement(&copy->slots[0], &two, 1);
    ScriptValue read{};
    Value_GetElement(&read, &source->slots[0], 1);
    EXPECT_DOUBLE_EQ(read.real, 42);
    Instance_Free(copy);
}

TEST_F(Instances, AlarmsOutsideTheTwelveReadMinusOne) {
    CObjectInstance* grand = Instance_Create(OBJ_GRAND, 0, 0);
    // Valid alarm numbers are 0 to 11. Setting 12 or -1 has no effect, and reading them gives -1,
    // the same answer as for an alarm that isn't running.
    Instance_SetAlarm(grand, 11, 4);
    Instance_SetAlarm(grand, 12, 9);
    Instance_SetAlarm(grand, -1, 9);
    EXPECT_EQ(Instance_GetAlarm(grand, 11), 4);
    EXPECT_EQ(Instance_GetAlarm(grand, 12), -1);
    EXPECT_EQ(Instance_GetAlarm(grand, -1), -1);
    EXPECT_EQ(Instance_GetImageNumber(grand), 0);  // no sprite
    // The index is checked before it is stored, so a missing sprite leaves -1 in place and is only
    // reported.
    Instance_SetSpriteChecked(grand, 3);
    EXPECT_EQ(grand->spriteIndex, -1);
    EXPECT_NE(std::strstr(Error_Last, "Setting instance to non-existing sprite: 3"), nullptr);
}

class SaveRecord : public Instances {
protected:
    // Gives neighbouring fields different values, so two fields swapped in the record would show
    // up in the comparison.
    CObjectInstance* MakeSaved() {
        CObjectInstance* grand = Instance_Create(OBJ_GRAND, 12.5f, 7);
        grand->alarms[0] = 30;
        grand->boxLeft = 1;
        grand->boxRight = 2;
        grand->boxTop = 3;
        grand->boxBottom = 4;
        grand->boxDirty = false;  // the box as set here; a dirty box is recomputed by the save
        grand->imageBlend = 0x123456;
        grand->timelineRunning = true;
        // The string is written into the slot directly, so its old value must be released first;
        // afterwards the slot owns the duplicated text.
        Value_Free(&grand->slots[0]);
        grand->slots[0].kind = VALUE_STRING;
        grand->slots[0].text = String_Duplicate("kept");
        return grand;
    }
    // Reads at an absolute byte offset. The fields checked are four bytes wide, so field n starts
    // at n * 4; a 32-bit integer passes through the double in v.real without loss.
    static int32_t IntAt(Buffer_Standard& buffer, int32_t at) {
        ScriptValue v{};
        buffer.Peek(at, BUFFER_S32, &v);
        return static_cast<int32_t>(v.real);
    }
};

TEST_F(SaveRecord, RoundTrips) {
    CObjectInstance* grand = MakeSaved();
    Buffer_Standard buffer(0, BUFFER_GROW, 1);
    Instance_Serialise(grand, &buffer);
    // Fixed offsets pin the layout itself. A round trip alone would still pass if the writer and
    // the reader changed in the same way.
    EXPECT_EQ(IntAt(buffer, 0), grand->id);
    EXPECT_EQ(IntAt(buffer, 8), OBJ_GRAND);
    EXPECT_EQ(IntAt(buffer, 27 * 4), 1);  // box left, right, top, bottom
    EXPECT_EQ(IntAt(buffer, 28 * 4), 2);
    EXPECT_EQ(IntAt(buffer, 29 * 4), 3);
    EXPECT_EQ(IntAt(buffer, 34 * 4), 30);  // alarm 0
    EXPECT_EQ(IntAt(buffer, 62 * 4), 1);   // the slot count

    // Writing left the position at the end of the record, and the reader starts at the current
    // position.
    buffer.Seek(0, 0);
    // Starts without an object; the index, the definition and the place in the object's list must
    // all come from the record.
    CObjectInstance* loaded = Instance_New(0, 0, 0, -1, false);
    ASSERT_TRUE(Instance_Deserialise(loaded, &buffer));
    EXPECT_EQ(loaded->id, grand->id);
    EXPECT_EQ(loaded->object, Object_Get(OBJ_GRAND));
    EXPECT_TRUE(Object_Get(OBJ_GRAND)->instances.Contains(loaded));
    EXPECT_FLOAT_EQ(loaded->x, 12.5f);
    EXPECT_EQ(loaded->alarms[0], 30);
    EXPECT_EQ(loaded->boxBottom, 4);
    EXPECT_EQ(loaded->imageBlend, 0x123456u);
    EXPECT_TRUE(loaded->timelineRunning && loaded->persistent && loaded->solid);
    EXPECT_STREQ(Value_Text(&loaded->slots[0]), "kept");
    Instance_Free(loaded);
}

TEST_F(SaveRecord, FewerSlotsLoadWithAWarningMoreAreRefused) {
    CObjectInstance* grand = MakeSaved();
    Buffer_Standard buffer(0, BUFFER_GROW, 1);
    Instance_Serialise(grand, &buffer);
    ScriptValue extra{};
    extra.real = 5;
    // Appended straight behind the record, so the two slots claimed below are really there. The
    // refusal then comes from the count being above the game's one slot, not from missing data.
    Value_Save(&extra, &buffer);  // a second stored value
    ScriptValue count{};
    count.real = 2;
    buffer.Poke(62 * 4, BUFFER_S32, &count);

    // A record of another game with more slots than this one has.
    buffer.Seek(0, 0);
    CObjectInstance* loaded = Instance_New(0, 0, 0, -1, false);
    EXPECT_FALSE(Instance_Deserialise(loaded, &buffer));
    Instance_Free(loaded);

    // With none stored, the game's one slot keeps its fresh value.
    count.real = 0;
    // The stored values still follow, but a count of 0 means none is read: the position ends at 62
    // * 4 + 4 = 252, just behind the count.
    buffer.Poke(62 * 4, BUFFER_S32, &count);
    buffer.Seek(0, 0);
    loaded = Instance_New(0, 0, 0, -1, false);
    testing::internal::CaptureStdout();
    bool ok = Instance_Deserialise(loaded, &buffer);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok);
    EXPECT_NE(log.find("WARNING! game_load variable mismatch - unpredictable results!\n"), std::string::npos);
    EXPECT_EQ(buffer.GetPosition(), 62 * 4 + 4);
    // A real and not the text "kept", which shows that the value left in the buffer wasn't loaded.
    EXPECT_TRUE(Value_IsReal(&loaded->slots[0]));
    Instance_Free(loaded);
}

TEST_F(SaveRecord, ShortOrLyingRecordsAreRefused) {
    CObjectInstance* grand = MakeSaved();
    Buffer_Standard whole(0, BUFFER_GROW, 1);
    Instance_Serialise(grand, &whole);
    // The cuts fall inside the first field, after ten fields, right before the slot count at 248,
    // and two bytes into the first stored value, where the count itself is still readable.
    for (int32_t length : {1, 40, 62 * 4, 62 * 4 + 6}) {
        Buffer_Standard part(length, BUFFER_FIXED, 1);
        whole.Copy(0, length, &part, 0);
        CObjectInstance* loaded = Instance_New(0, 0, 0, -1, false);
        EXPECT_FALSE(Instance_Deserialise(loaded, &part)) << length;
        Instance_Free(loaded);
    }
    ScriptValue huge{};
    // The claim fits a 32-bit integer, so it arrives as a large positive count while one value is
    // stored; the count has to be rejected.
    huge.real = 1e9;
    whole.Poke(62 * 4, BUFFER_S32, &huge);
    whole.Seek(0, 0);
    CObjectInstance* loaded = Instance_New(0, 0, 0, -1, false);
    EXPECT_FALSE(Instance_Deserialise(loaded, &whole));
    Instance_Free(loaded);
}

}  // namespace
