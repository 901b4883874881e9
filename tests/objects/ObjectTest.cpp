// Object definitions from the OBJT chunk, event lookup through parents,
// performing events, the event built-ins and the per-event object lists.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Object/Object_Names.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Form.h"
#include "tests/objects/ObjectsGame.h"

namespace {

// Puts a little-endian number together byte by byte: 78 56 34 12 gives 0x12345678. Each byte is
// widened to unsigned first, since a byte of 0x80 or more shifted by 24 would overflow a signed
// int.
uint32_t GetU32(const std::vector<uint8_t>& b, uint32_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// Writes in the byte order GetU32 reads, and changes four bytes in place without resizing, so the
// other offsets in the container stay valid.
void SetU32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The file is read once, at the first call, and then shared. It is const, so a test that patches
// bytes must take its own copy.
const std::vector<uint8_t>& Container() {
    static const std::vector<uint8_t> bytes = ReadFileBytes(OBJECTS_CONTAINER);
    return bytes;
}

// The container offset of an object's record.
uint32_t ObjectRecord(const std::vector<uint8_t>& bytes, int32_t index) {
    FormChunk chunk;
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(Form_FindChunk(FormImage{bytes.data(), static_cast<uint32_t>(bytes.size())}, Form_Tag("OBJT"), &chunk));
    // The chunk starts with the object count, followed by one four-byte offset per object: index 2
    // is read at chunk.offset + 4 + 8. The offsets count from the start of the container.
    return GetU32(bytes, chunk.offset + 4 + 4 * static_cast<uint32_t>(index));
}

// Loads the game and an empty room for each test, so tests that add, delete or reparent objects
// don't affect one another.
class Objects : public GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadGame(Container(), OBJECTS_FUNCTIONS, ObjectsGameFunctions()));
        UseEmptyRoom();
    }

    CObjectInstance* Make(int32_t object) { return Instance_Create(object, 0, 0); }
};

TEST_F(Objects, LoadsTheRecords) {
    EXPECT_EQ(Object_Count, 14);
    CObjectDef* grand = Object_Get(OBJ_GRAND);
    ASSERT_NE(grand, nullptr);
    EXPECT_STREQ(grand->name, "obj_grand");
    EXPECT_EQ(grand->flags, OBJECT_FLAG_SOLID | OBJECT_FLAG_VISIBLE | OBJECT_FLAG_PERSISTENT);
    EXPECT_EQ(grand->spriteIndex, -1);
    EXPECT_EQ(grand->parentIndex, OBJ_GREAT);
    EXPECT_EQ(grand->parent, Object_Get(OBJ_GREAT));
    EXPECT_EQ(Object_Get(OBJ_GREAT)->parentIndex, -100);  // this game writes -100 for none
    // A negative parent index resolves to a null pointer, which is what ends a walk up the chain.
    EXPECT_EQ(Object_Get(OBJ_GREAT)->parent, nullptr);
    EXPECT_EQ(Object_Get(OBJ_CHILD)->flags, 0u);
    EXPECT_EQ(Object_Get(OBJ_CHILD)->depth, 5);

    const CObjectDef* phys = Object_Get(OBJ_PHYS);
    // The physics numbers differ from each other, so a field read from its neighbour's place would
    // fail. They are also exact in binary, so rounding plays no part.
    EXPECT_TRUE(phys->usesPhysics && phys->physicsSensor && phys->kinematic && !phys->awake);
    EXPECT_EQ(phys->physicsShape, 2);
    EXPECT_EQ(phys->physicsGroup, 3);
    EXPECT_FLOAT_EQ(phys->density, 2.5f);
    EXPECT_FLOAT_EQ(phys->restitution, 0.5f);
    EXPECT_FLOAT_EQ(phys->linearDamping, 0.25f);
    EXPECT_FLOAT_EQ(phys->angularDamping, 0.75f);
    EXPECT_FLOAT_EQ(phys->friction, 0.125f);
    ASSERT_EQ(phys->shapePointCount, 3);
    EXPECT_FLOAT_EQ(phys->shapePoints[2].x, 8);
    EXPECT_FLOAT_EQ(phys->shapePoints[2].y, 12);

    EXPECT_EQ(Object_Find("obj_keys"), OBJ_KEYS);
    EXPECT_EQ(Object_Find("obj_none"), -1);
    // A missing object yields a readable placeholder instead of null, so the name can go straight
    // into a message.
    EXPECT_STREQ(Object_GetName(99), "<undefined>");
    // The test climbs the whole chain, here three steps from child to great, and it works in that
    // direction only.
    EXPECT_TRUE(Object_IsChildOf(Object_Get(OBJ_CHILD), OBJ_GREAT));
    EXPECT_FALSE(Object_IsChildOf(Object_Get(OBJ_GREAT), OBJ_CHILD));
}

TEST_F(Objects, PreparingNamesEveryObjectInTableOrder) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Object_Prepare());
    std::string log = testing::internal::GetCapturedStdout();
    // Position 0 means that nothing was printed before the heading, which a plain search for the
    // text wouldn't show.
    EXPECT_EQ(log.find("Preparing 14 objects:\n\tObjects 0: obj_grand\n\tObjects 1: obj_parent\n"), 0u) << log;
    EXPECT_NE(log.find("\tObjects 13: obj_phys\n"), std::string::npos);
    EXPECT_EQ(Event_Current.objectIndex, 0);  // left as it was
}

TEST_F(Objects, FindsEventsAlongTheParentChains) {
    struct Case {
        int32_t object, kind, sub_kind;
        int32_t owner;  // -1: nothing found
    };
    // The rows cover an object's own event, events one and two levels up, and none at all. For
    // collisions the sub-kind is an object index, and the lookup also climbs that object's
    // parents: the hitter's event for tparent answers for tchild, but tchild has no event for the
    // hitter. Kinds 12 and -1 and object 99 lie outside their tables.
    const Case cases[] = {
        {OBJ_CHILD, EVENT_STEP, 0, OBJ_CHILD},              // its own empty event
        {OBJ_CHILD, EVENT_CREATE, 0, OBJ_GRAND},            // two levels up
        {OBJ_CHILD, EVENT_DRAW, 0, OBJ_GRAND},
        {OBJ_CHILD, EVENT_STEP, 2, OBJ_PARENT},
        {OBJ_GRAND, EVENT_CREATE, 0, OBJ_GRAND},
        {OBJ_GREAT, EVENT_STEP, 0, -1},
        {OBJ_HITTER, EVENT_COLLISION, OBJ_TPARENT, OBJ_HITTER},
        {OBJ_HITTER, EVENT_COLLISION, OBJ_TCHILD, OBJ_HITTER},  // through the other object's parent
        {OBJ_HITTER, EVENT_COLLISION, OBJ_GRAND, -1},
        {OBJ_TCHILD, EVENT_COLLISION, OBJ_HITTER, -1},
        {OBJ_KEYS, EVENT_KEYPRESS, 129, OBJ_KEYS},
        {OBJ_KEYS, EVENT_KEYPRESS, 300, -1},
        {OBJ_GRAND, 12, 0, -1},
        {OBJ_GRAND, -1, 0, -1},
        {99, EVENT_CREATE, 0, -1},
    };
    for (const Case& c : cases) {
        // No object has index -7, so an owner that the lookup forgot to set can't pass for a real
        // one.
        int32_t owner = -7;
        CEvent* event = Event_FindInherited(c.object, c.kind, c.sub_kind, &owner);
        SCOPED_TRACE(std::to_string(c.object) + " " + std::to_string(c.kind) + "/" + std::to_string(c.sub_kind));
        EXPECT_EQ(event != nullptr, c.owner >= 0);
        if (event) {
            EXPECT_EQ(owner, c.owner);
        }
        // Asks the same question from the definition instead of the index; both ways must agree.
        EXPECT_EQ(Object_HasEvent(Object_Get(c.object), c.kind, c.sub_kind), c.owner >= 0);
    }
}

TEST_F(Objects, AnEmptyEventOfAChildSwitchesTheParentsOff) {
    CObjectInstance* parent = Make(OBJ_PARENT);
    CObjectInstance* child = Make(OBJ_CHILD);
    EventLog().clear();
    // The child's Step event exists but does nothing. The lookup stops at the first event it
    // finds, so the parent's Step isn't reached.
    PerformEvent_Instance(child, child, EVENT_STEP, 0);
    EXPECT_TRUE(EventLog().empty());
    PerformEvent_Instance(parent, parent, EVENT_STEP, 0);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"parent step found in obj_parent for obj_parent #0"});
    // The event context is shared state. It has to go back to its former values, or later code
    // would take itself to be inside the finished event.
    EXPECT_EQ(Event_Current.objectIndex, 0);  // restored after the outermost event
    EXPECT_EQ(Event_Current.depth, 0);
}

TEST_F(Objects, InheritedEventsRunTheParentsOfWhereTheEventWasFound) {
    CObjectInstance* child = Make(OBJ_CHILD);
    Make(OBJ_INHERIT);
    // The child has no Create of its own, so the event is found in grand, and the inherited call
    // goes on from there to great. Going on from the instance's own object would find grand again
    // and never end. The log isn't cleared first, because the creations themselves are under test.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{
                              "grand create found in obj_grand for obj_child #0",
                              "great create found in obj_great for obj_child #0",
                              "inherit create found in obj_inherit for obj_inherit #0",
                              "grand create found in obj_grand for obj_inherit #0",
                              "great create found in obj_great for obj_inherit #0",
                          }));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->created);
}

TEST_F(Objects, CollisionEventsTakeTheOtherObjectsIndexAsSubKind) {
    CObjectInstance* hitter = Make(OBJ_HITTER);
    CObjectInstance* target = Make(OBJ_TCHILD);
    EventLog().clear();
    PerformEvent_Instance(hitter, target, EVENT_COLLISION, OBJ_TCHILD);
    // The event is stored for tparent, yet the number it sees is 5, the index of tchild: the
    // sub-kind passed in is kept and not replaced by the one that matched.
    EXPECT_EQ(EventLog(), std::vector<std::string>{"hitter hits found in obj_hitter for obj_hitter #5"});
}

TEST_F(Objects, EventsNestThirtyTwoDeepAndNoDeeper) {
    CObjectInstance* nester = Make(OBJ_NESTER);
    // The limit sets how deep the event performs itself again. At 32 nothing may be reported, so
    // the guard must not trip one level early.
    NesterLimit = 32;
    PerformEvent_Instance(nester, nester, EVENT_OTHER, 10);
    EXPECT_EQ(NesterDeepest, 32);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_NONE);
    EXPECT_EQ(Error_Last, nullptr);

    // One level more is refused: the deepest level stays at 32, the error is set and the run is
    // asked to abort.
    NesterLimit = 33;
    PerformEvent_Instance(nester, nester, EVENT_OTHER, 10);
    EXPECT_EQ(NesterDeepest, 32);
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last,
                          "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting"),
              nullptr);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);
    // The depth counts back to zero although the innermost call was refused; otherwise later
    // events would start with fewer levels left.
    EXPECT_EQ(Event_Current.depth, 0);
}

TEST_F(Objects, EventBuiltinsPerformTheirEvents) {
    CObjectInstance* grand = Make(OBJ_GRAND);
    CObjectInstance* nester = Make(OBJ_NESTER);
    EventLog().clear();
    ScriptValue args[3] = {};
    ScriptValue result{};

    args[0].real = 0.4;  // rounds to 0: the Other event 10
    F_EventUser(&result, grand, grand, 1, args);
    // Names the same event by kind and number, so the log shows the same line as for the user
    // event.
    args[0].real = 7;
    args[1].real = 10;
    F_EventPerform(&result, grand, grand, 2, args);
    args[0].real = OBJ_GRAND;
    args[1].real = EVENT_DRAW;
    args[2].real = 0;
    // The event is looked up in grand but runs for the nester, which has no relation to grand; the
    // log line names both.
    F_EventPerformObject(&result, nester, nester, 3, args);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{
                              "grand user0 found in obj_grand for obj_grand #10",
                              "grand user0 found in obj_grand for obj_grand #10",
                              "grand draw found in obj_grand for obj_nester #0",
                          }));

    // event_inherited follows the current event's object: its parent's
    // event of the current kind runs, and nothing for an object without one.
    EventLog().clear();
    // No event is running here, so the test sets the context by hand. F_EventInherited starts from
    // this object and not from the instance's own, which is grand in both calls.
    Event_Current.objectIndex = OBJ_GREAT;
    F_EventInherited(&result, grand, grand, 0, nullptr);
    EXPECT_TRUE(EventLog().empty());
    Event_Current.objectIndex = OBJ_GRAND;
    Event_Current.kind = EVENT_CREATE;
    F_EventInherited(&result, grand, grand, 0, nullptr);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"great create found in obj_great for obj_grand #0"});
}

TEST_F(Objects, ARequestedRoomChangeLetsOnlyCreateEventsOfPersistentInstancesRun) {
    CObjectInstance* grand = Make(OBJ_GRAND);     // persistent
    CObjectInstance* parent = Make(OBJ_PARENT);   // inherits persistence from nothing: its own flag is clear
    // Both instances are made before the request is set, since a waiting room change would hold
    // back Create events as well. Their log lines are dropped here.
    EventLog().clear();
    Run_RoomRequest = 3;
    // Fails for lack of persistence, and the draw below fails for its kind; the last call meets
    // both conditions. Its inherited event passes too, because it is a Create of the same
    // instance.
    PerformEvent_Instance(parent, parent, EVENT_CREATE, 0);
    PerformEvent_Instance(grand, grand, EVENT_DRAW, 0);
    EXPECT_TRUE(EventLog().empty());
    PerformEvent_Instance(grand, grand, EVENT_CREATE, 0);
    EXPECT_EQ(EventLog().size(), 2u);  // grand create and, inherited, great create
}

TEST_F(Objects, PerEventListsHoldTheObjectsThatHandleAnEvent) {
    // The lists are a snapshot of the object table and don't follow later changes, so they are
    // rebuilt after a parent is changed.
    ObjectLists_Build();
    // Copies count entries into a vector, so that a list can be compared as a whole, order
    // included.
    auto list = [](int32_t kind, int32_t sub_kind) {
        const ObjectEventList& l = ObjectLists[kind][sub_kind];
        return std::vector<int32_t>(l.objects, l.objects + l.count);
    };
    using V = std::vector<int32_t>;
    // Objects that merely inherit the event are listed too, in ascending index order.
    EXPECT_EQ(list(EVENT_CREATE, 0), (V{0, 1, 2, 9, 10, 11, 12}));
    EXPECT_EQ(list(EVENT_STEP, 0), (V{1, 2, 11}));
    EXPECT_EQ(list(EVENT_STEP, 16), V{OBJ_KEYS});
    EXPECT_EQ(list(EVENT_ALARM, 11), (V{0, 1, 2, 11}));
    EXPECT_EQ(list(EVENT_KEYBOARD, 65), V{OBJ_KEYS});
    EXPECT_EQ(list(EVENT_KEYPRESS, 128), V{OBJ_KEYS});
    EXPECT_EQ(list(EVENT_KEYPRESS, 129), V{});  // the lists stop at 128
    EXPECT_EQ(list(EVENT_KEYRELEASE, 200), V{});
    EXPECT_EQ(list(EVENT_MOUSE, 61), V{OBJ_KEYS});
    EXPECT_EQ(list(EVENT_OTHER, 71), V{OBJ_KEYS});
    EXPECT_EQ(list(EVENT_OTHER, 10), (V{0, 1, 2, 6, 11}));
    // Collision events have no list per sub-kind; they go into the pair table checked next.
    EXPECT_EQ(list(EVENT_COLLISION, OBJ_TPARENT), V{});
    ASSERT_EQ(ObjectLists_CollisionPairCount, 2);
    EXPECT_EQ(ObjectLists_CollisionPairs[0].first, OBJ_HITTER);
    EXPECT_EQ(ObjectLists_CollisionPairs[0].second, OBJ_TPARENT);
    // Only tparent is named in the hitter's event. The second pair comes from tchild being its
    // child.
    EXPECT_EQ(ObjectLists_CollisionPairs[1].second, OBJ_TCHILD);

    // A rebuild after a parent change follows the new chain.
    ASSERT_TRUE(Object_SetParent(OBJ_TCHILD, OBJ_PARENT));
    ObjectLists_Build();
    EXPECT_EQ(list(EVENT_STEP, 0), (V{1, 2, 5, 11}));
    EXPECT_EQ(ObjectLists_CollisionPairCount, 1);
}

// Every list and pair holds what a lookup of each object's events through
// its parents finds, however the parents are arranged.
TEST_F(Objects, PerEventListsAgreeWithTheLookupOfEveryObject) {
    // Rebuilds the lists and compares them with a plain search over the objects, so the expected
    // result needs no hand-written table for each arrangement.
    auto check = [](const char* arrangement) {
        SCOPED_TRACE(arrangement);
        ObjectLists_Build();
        auto lookup = [](int32_t kind, int32_t sub_kind) {
            std::vector<int32_t> objects;
            for (int32_t index = 0; index < Object_Count; index++) {
                int32_t owner = 0;
                // Collected in ascending index order, so the comparison checks the order of the
                // list as well as its members.
                if (Object_Exists(index) && Event_FindInherited(index, kind, sub_kind, &owner)) objects.push_back(index);
            }
            return objects;
        };
        // Each entry gives a kind and its last listed sub-kind. The loop includes that last
        // number, so ALARM 11 means twelve lists.
        const std::pair<int32_t, int32_t> listed[] = {{EVENT_CREATE, 0},     {EVENT_DESTROY, 0},   {EVENT_DRAW, 0},
                                                      {EVENT_ALARM, 11},     {EVENT_STEP, 16},     {EVENT_KEYBOARD, 128},
                                                      {EVENT_MOUSE, 128},    {EVENT_OTHER, 128},   {EVENT_KEYPRESS, 128},
                                                      {EVENT_KEYRELEASE, 128}};
        for (const auto& [kind, last] : listed) {
            for (int32_t sub_kind = 0; sub_kind <= last; sub_kind++) {
                const ObjectEventList& list = ObjectLists[kind][sub_kind];
                EXPECT_EQ(std::vector<int32_t>(list.objects, list.objects + list.count), lookup(kind, sub_kind))
                    << kind << "/" << sub_kind;
            }
        }
        std::vector<std::pair<int32_t, int32_t>> pairs, expected;
        for (int32_t p = 0; p < ObjectLists_CollisionPairCount; p++)
            pairs.emplace_back(ObjectLists_CollisionPairs[p].first, ObjectLists_CollisionPairs[p].second);
        for (int32_t a = 0; a < Object_Count; a++) {
            for (int32_t b = 0; b < Object_Count; b++) {
                int32_t owner = 0;
                if (!Object_Exists(a) || !Event_FindInherited(a, EVENT_COLLISION, b, &owner)) continue;
                // The smaller index goes first, so a pair found from either side is the same pair
                // and is entered once. The order is that of the first find, and the comparison
                // below checks it too.
                std::pair<int32_t, int32_t> pair{std::min(a, b), std::max(a, b)};
                if (std::find(expected.begin(), expected.end(), pair) == expected.end()) expected.push_back(pair);
            }
        }
        EXPECT_EQ(pairs, expected);
    };
    check("as loaded");
    ASSERT_TRUE(Object_SetParent(OBJ_TCHILD, OBJ_PARENT));
    ASSERT_TRUE(Object_SetParent(OBJ_HITTER, OBJ_CHILD));
    check("the hitter under the chain of three");
    // The hitter's collision event is now inherited by the very object it is aimed at, so tparent
    // forms a pair with itself, with the same index on both sides.
    ASSERT_TRUE(Object_SetParent(OBJ_TPARENT, OBJ_HITTER));
    ASSERT_TRUE(Object_SetParent(OBJ_KEYS, OBJ_TCHILD));
    check("collision objects under each other");
}

TEST_F(Objects, EventNames) {
    struct Case {
        int32_t kind, number;
        const char* long_name;
        const char* short_name;
    };
    // The number means something different for each kind: an alarm, an object index, a key code or
    // a sub-event. User events start at 10, so 13 reads as User Defined 3. An unknown key or kind
    // gets a placeholder text instead of null.
    const Case cases[] = {
        {EVENT_CREATE, 0, "Create Event", "Create"},
        {EVENT_ALARM, 3, "Alarm Event for alarm 3", "Alarm 3"},
        {EVENT_STEP, 1, " Step Event1", "BeginStep"},
        {EVENT_STEP, 0, " Step Event0", "Step"},
        {EVENT_COLLISION, OBJ_HITTER, " Step Eventobj_hitter", "obj_hitter"},
        {EVENT_KEYBOARD, 37, "Keyboard Event for <Left> Key", "<Left>"},
        {EVENT_MOUSE, 22, "Mouse Event for Joystick 1 Button 2", "Joystick 1 Button 2"},
        {EVENT_OTHER, 13, "Other Event: User Defined 3", "User Defined 3"},
        {EVENT_OTHER, 62, "Web Event: HTTP", "HTTP"},
        {EVENT_KEYPRESS, 65, "Key Press Event for A-key Key", "press A-key"},
        {EVENT_KEYRELEASE, 112, "Key Release Event for F1 Key", "release F1"},
        {EVENT_KEYPRESS, 200, "Key Press Event for <unknown> Key", "press <unknown>"},
        {11, 0, "<Unknown Event>", "<Unknown Event>"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Event_GetName(c.kind, c.number), c.long_name);
        EXPECT_STREQ(Event_GetShortName(c.kind, c.number), c.short_name);
    }
}

TEST_F(Objects, AddedObjectsAreNamedAfterTheirIndex) {
    int32_t index = Object_Add();
    // The new object takes the next index after the fourteen loaded ones, and its name is built
    // from that index.
    EXPECT_EQ(index, 14);
    EXPECT_EQ(Object_Count, 15);
    EXPECT_STREQ(Object_GetName(index), "__newobject14");
    EXPECT_EQ(Object_Find("__newobject14"), 14);
    // Searches between changes to the table find what it holds then.
    EXPECT_EQ(Object_Add(), 15);
    EXPECT_EQ(Object_Find("__newobject15"), 15) << "added after a search";
    EXPECT_TRUE(Object_Delete(14));
    EXPECT_EQ(Object_Find("__newobject14"), -1) << "deleted after a search";
    // Deleting object 14 doesn't shift the others, so indexes held elsewhere stay valid.
    EXPECT_EQ(Object_Find("obj_keys"), OBJ_KEYS);
}

TEST_F(Objects, AParentThatWouldMakeALoopIsRefused) {
    // Great is at the top of child's chain, so this parent would close a circle and a walk up the
    // parents would never end.
    EXPECT_FALSE(Object_SetParent(OBJ_GREAT, OBJ_CHILD));
    // The check comes before the change: a refused call leaves the old parent in place.
    EXPECT_EQ(Object_Get(OBJ_GREAT)->parentIndex, -100);
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "would make the parent chain loop"), nullptr);
    EXPECT_FALSE(Object_SetParent(OBJ_GRAND, OBJ_GRAND));
    // The hitter stands outside this chain, so it is accepted, and objects lower down, such as
    // child, gain it as an ancestor at once.
    EXPECT_TRUE(Object_SetParent(OBJ_GREAT, OBJ_HITTER));
    EXPECT_EQ(Object_Get(OBJ_GREAT)->parent, Object_Get(OBJ_HITTER));
    EXPECT_TRUE(Object_IsChildOf(Object_Get(OBJ_CHILD), OBJ_HITTER));
}

TEST_F(Objects, DeletingAnObjectLeavesNoPointerToIt) {
    CObjectInstance* grand = Make(OBJ_GRAND);
    CObjectInstance* child = Make(OBJ_CHILD);
    // Until now the recursive list of grand held both instances. Deleting the object between them
    // cuts child off, so its instance must leave the lists of grand and great right away.
    ASSERT_TRUE(Object_Delete(OBJ_PARENT));
    EXPECT_FALSE(Object_Exists(OBJ_PARENT));
    EXPECT_EQ(Object_Get(OBJ_CHILD)->parent, nullptr);
    // The child's instance no longer counts as the grandparent's.
    EXPECT_EQ(Object_Get(OBJ_GRAND)->instancesRecursive.count, 1);
    EXPECT_EQ(Object_Get(OBJ_GREAT)->instancesRecursive.count, 1);
    Instance_Destroy(child);
    Instance_Destroy(grand);
    // The child's instance now has a chain of one object, and the purge must cope without the
    // deleted one. Grand's instance leaves as well, which brings the count to 0.
    CRoom_PurgeDeleted(Run_Room);
    EXPECT_EQ(Object_Get(OBJ_GRAND)->instancesRecursive.count, 0);
    // A second deletion finds no object at that index and says so through its result.
    EXPECT_FALSE(Object_Delete(OBJ_PARENT));
}

// Takes the plain fixture because each case loads its own damaged container; a game loaded in
// SetUp would be in the way.
class CorruptObjects : public GameFixture {};

TEST_F(CorruptObjects, AreRefusedWithAMessage) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*patch)(std::vector<uint8_t>&);
        const char* message;
    };
    // Each case damages one number and leaves the rest intact, so the load must fail for that
    // reason, and the expected text names it. The first one points great's parent field, at +24 of
    // the record, back down to child.
    const Case cases[] = {
        {"parent loop", [](std::vector<uint8_t>& b) { SetU32(b, ObjectRecord(b, OBJ_GREAT) + 24, OBJ_CHILD); },
         "the parent chain of object"},
        {"negative sub-kind",
         [](std::vector<uint8_t>& b) {
             uint32_t record = ObjectRecord(b, OBJ_GRAND);
             uint32_t create_list = GetU32(b, record + 84);  // kind 0 after the kind count at +80
             // Follows two offsets: from the record to the list of kind 0, then past that list's
             // count to its first entry, which starts with the sub-kind. The bits 0xFFFFFFFF read
             // as the signed number -1.
             SetU32(b, GetU32(b, create_list + 4), 0xFFFFFFFF);
         },
         "sub-kind -1, out of range"},
        {"shape points", [](std::vector<uint8_t>& b) { SetU32(b, ObjectRecord(b, OBJ_PHYS) + 64, 0x7FFFFFFF); },
         "shape points of object 13 do not fit"},
        {"object outside the chunk",
         [](std::vector<uint8_t>& b) {
             FormChunk chunk;
             const FormImage image{b.data(), static_cast<uint32_t>(b.size())};
             EXPECT_TRUE(Form_FindChunk(image, Form_Tag("OBJT"), &chunk));
             // Redirects the table entry of object 0 to eight bytes before the end of the chunk.
             // The start is still inside, but a record, whose fields reach beyond +80, can't fit.
             SetU32(b, chunk.offset + 4, chunk.offset + chunk.size - 8);
         },
         "object 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so the damage of one doesn't carry over into the next.
        std::vector<uint8_t> bytes = Container();
        c.patch(bytes);
        std::string error;
        EXPECT_FALSE(LoadGame(bytes, OBJECTS_FUNCTIONS, ObjectsGameFunctions(), &error));
        // Checks the reason and not just the failure, since a load that stops for some other cause
        // would also return false.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(Object_Count, 0);  // nothing stays half-loaded
    }
}

}  // namespace
