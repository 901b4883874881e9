// The script, time-line, object, room and asset built-ins of the resource
// family, on a small world of objects and compiled scripts.
#include <gtest/gtest.h>

#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Object/Object_Events.h"
#include "Files/Room/Room_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Timeline/Timeline_Main.h"
#include "tests/misc/BuiltinCall.h"

namespace {

// Recording writes these three on each call and the script_execute test reads them afterwards.
// They are globals that SetUp does not reset, so a test must make its own call before it reads
// them.
int seen_argc = -1;
int32_t seen_argument_count = -1;
double seen_last = 0;

// Stands in for the body of the script "thing". A call must bring at least one argument, because
// the last one is read at argc - 1.
ScriptValue* Recording(CObjectInstance*, CObjectInstance*, ScriptValue* result, int argc, ScriptValue** args) {
    seen_argc = argc;
    // The count is taken while the script runs, so a test can compare it with the value that is
    // back in place after the call.
    seen_argument_count = ScriptArguments_Count;
    seen_last = args[argc - 1]->real;
    // What result held before is released first, since the next line overwrites it.
    Value_Free(result);
    *result = Text("done");
    return result;
}

// The entry count handed to Code_SetCompiledFunctions in SetUp must match the length of this
// table.
const CompiledFunctionEntry compiled[] = {{"hnl_Script_thing", nullptr, Recording}};

class ResourceObjects : public testing::Test {
protected:
    // The function table is emptied before the built-ins are registered, and the compiled table is
    // in place before the scripts are loaded and prepared. If Script_Prepare fails, the test body
    // does not run.
    void SetUp() override {
        BuiltinFunction_Free();
        InitResourceFunctions();
        Event_RegisterBuiltins();
        Code_SetCompiledFunctions(compiled, 1);
        ScriptRecord records[] = {{"thing", 0, nullptr}};
        Script_Load(records, 1);
        ASSERT_TRUE(Script_Prepare());
        Room_InitTable();
        Error_Reset();
        // The small family the tests rely on: b is a child of a, and c has no parent.
        a = world.AddObject(0, "thing")->index;
        b = world.AddObject(1, "child", a)->index;
        c = world.AddObject(2, "other")->index;
    }
    void TearDown() override {
        CRoom* current = Run_Room;  // the world's room frees its own instances
        Run_Room = nullptr;
        Room_FreeTable();
        // The pointer goes back because world is a member of the fixture and is destroyed only
        // after TearDown.
        Run_Room = current;
        Script_Free();
        Arguments_Free();
        Code_SetCompiledFunctions(nullptr, 0);
        ObjectLists_Free();
        BuiltinFunction_Free();
        Error_Reset();
    }
    RuntimeWorld world{0};
    int32_t a = 0, b = 0, c = 0;
};

TEST_F(ResourceObjects, ParentChangesRefuseCyclesAndChangeNothing) {
    // The first argument is the object asked about, the second its possible ancestor. An object
    // does not count as its own ancestor, and an unknown object gives -1 rather than 0.
    EXPECT_EQ(CallReal("object_is_ancestor", {Real(b), Real(a)}), 1);
    EXPECT_EQ(CallReal("object_is_ancestor", {Real(a), Real(a)}), 0);
    EXPECT_EQ(CallReal("object_is_ancestor", {Real(9), Real(a)}), -1);

    // With b under a, giving a the parent b would close the ring a, b, a. The error is cleared in
    // each round, so the second round cannot pass on the message of the first.
    for (int32_t parent : {b, a}) {  // b's parent is a; and a itself
        Error_Reset();
        CallBuiltin("object_set_parent", {Real(a), Real(parent)});
        EXPECT_NE(LastError().find("Creating a cycle in the parent relation."), std::string::npos) << parent;
        EXPECT_EQ(CallReal("object_get_parent", {Real(a)}), -1);
    }
    // No object 7 exists. c had no parent before, so -1 afterwards shows that the refused call
    // left it alone.
    CallBuiltin("object_set_parent", {Real(c), Real(7)});
    EXPECT_NE(LastError().find("Setting a non-existing parent."), std::string::npos);
    EXPECT_EQ(CallReal("object_get_parent", {Real(c)}), -1);

    // Unlike 7, the index -1 is accepted and means no parent, which also ends the ancestry.
    CallBuiltin("object_set_parent", {Real(b), Real(-1)});
    EXPECT_EQ(CallReal("object_get_parent", {Real(b)}), -1);
    EXPECT_EQ(CallReal("object_is_ancestor", {Real(b), Real(a)}), 0);
}

TEST_F(ResourceObjects, InstancesFollowTheirObjectToItsNewAncestors) {
    // An instance is listed with its own object and with each ancestor. Moving b from a to c must
    // therefore take it off a's list, put it on c's and keep it on b's.
    CObjectInstance* instance = world.AddInstance(b);
    EXPECT_TRUE(Object_Get(a)->instancesRecursive.Contains(instance));
    CallBuiltin("object_set_parent", {Real(b), Real(c)});
    EXPECT_EQ(CallReal("object_get_parent", {Real(b)}), c);
    EXPECT_FALSE(Object_Get(a)->instancesRecursive.Contains(instance));
    EXPECT_TRUE(Object_Get(c)->instancesRecursive.Contains(instance));
    EXPECT_TRUE(Object_Get(b)->instancesRecursive.Contains(instance));
}

TEST_F(ResourceObjects, ObjectFieldsAndTheirSetters) {
    // Flags turn true from 0.5 upwards, so 0.4 is stored as 0. The depth is cut towards zero
    // instead: -7.8 becomes -7, where rounding would give -8.
    CallBuiltin("object_set_solid", {Real(c), Real(0.5)});
    EXPECT_EQ(CallReal("object_get_solid", {Real(c)}), 1);
    CallBuiltin("object_set_visible", {Real(c), Real(0.4)});
    EXPECT_EQ(CallReal("object_get_visible", {Real(c)}), 0);
    CallBuiltin("object_set_depth", {Real(c), Real(-7.8)});
    EXPECT_EQ(CallReal("object_get_depth", {Real(c)}), -7);
    // For an object that does not exist the depth is -1, which is also a possible real depth; the
    // name getter answers with a text of its own.
    EXPECT_EQ(CallReal("object_get_depth", {Real(40)}), -1);
    EXPECT_EQ(CallText("object_get_name", {Real(40)}), "<undefined>");
    int32_t made = static_cast<int32_t>(CallReal("object_add", {}));
    EXPECT_EQ(CallText("object_name", {Real(made)}), "__newobject" + std::to_string(made));
    // The first delete succeeds with 1. The same index then names nothing, so the second returns 0
    // and raises the error.
    EXPECT_EQ(CallReal("object_delete", {Real(made)}), 1);
    EXPECT_EQ(CallReal("object_delete", {Real(made)}), 0);
    EXPECT_NE(LastError().find("Trying to delete non-existing object."), std::string::npos);
}

TEST_F(ResourceObjects, ScriptExecutePassesAtMostFifteenArguments) {
    // The 3 is a marker: the call must put it back after showing the script its own count.
    ScriptArguments_Count = 3;
    std::vector<ScriptValue> args{Real(0)};
    // Each value equals its position, so the last value seen tells which arguments were kept. Of
    // the values 1 to 19 the script gets 1 to 15; the leading 0 is the script's index and is not
    // passed on.
    for (int i = 1; i < 20; i++) args.push_back(Real(i));
    EXPECT_EQ(CallText("script_execute", args), "done");
    EXPECT_EQ(seen_argc, 15);
    EXPECT_EQ(seen_argument_count, 15);
    EXPECT_EQ(seen_last, 15);
    EXPECT_EQ(ScriptArguments_Count, 3);

    CallBuiltin("script_execute", {Real(0), Real(4)});
    EXPECT_EQ(seen_argc, 1);
    // The count is global, so the marker is taken back here.
    ScriptArguments_Count = 0;

    // A script is found by index only: the text "thing" is refused although a script has that
    // name, and 5 lies beyond the single loaded script.
    for (ScriptValue first : {Text("thing"), Real(5)}) {
        Error_Reset();
        CallBuiltin("script_execute", {first});
        EXPECT_NE(LastError().find("Trying to execute non-existing script."), std::string::npos);
    }
    EXPECT_EQ(CallText("script_get_name", {Real(0)}), "thing");
    EXPECT_EQ(CallText("script_get_text", {Real(3)}), "");
    // timeline_add returns -1 here and no timeline 0 exists, so the delete returns 0 with an
    // error.
    EXPECT_EQ(CallReal("timeline_add", {}), -1);
    EXPECT_EQ(CallReal("timeline_delete", {Real(0)}), 0);
    EXPECT_NE(LastError().find("Trying to delete non-existing timeline."), std::string::npos);
}

TEST_F(ResourceObjects, Rooms) {
    int32_t first = static_cast<int32_t>(CallReal("room_add", {}));
    EXPECT_EQ(CallReal("room_add", {}), first + 1);
    EXPECT_EQ(CallText("room_get_name", {Real(first)}), "__newroom" + std::to_string(first));
    CRoom* room = Room_Get(first);
    // Views run from 0 to 7, so 8 must be refused. The visible flag is passed as 1, so a write
    // that strayed into another view would show in the loop below.
    CallBuiltin("room_set_view", {Real(first), Real(8), Real(1), Real(5), Real(5), Real(5), Real(5), Real(5), Real(5),
                                  Real(5), Real(5), Real(5), Real(5), Real(5), Real(5), Real(5)});
    for (const RoomView& view : room->views) EXPECT_FALSE(view.visible);
    // The sixth argument, 320, lands in viewWidth and the last one in followedObject.
    CallBuiltin("room_set_view", {Real(first), Real(7), Real(1), Real(10), Real(20), Real(320), Real(240), Real(0),
                                  Real(0), Real(640), Real(480), Real(32), Real(32), Real(-1), Real(-1), Real(c)});
    EXPECT_TRUE(room->views[7].visible);
    EXPECT_EQ(room->views[7].viewWidth, 320);
    EXPECT_EQ(room->views[7].followedObject, c);
    CallBuiltin("room_set_caption", {Real(first), Text("Hall")});
    EXPECT_STREQ(room->caption, "Hall");

    // The fourth row of backgrounds, index 3, is not there, so no tile is made and the result is
    // -1.
    EXPECT_EQ(CallReal("room_tile_add", {Real(first), Real(3), Real(0), Real(0), Real(16), Real(16), Real(0), Real(0),
                                         Real(0)}),
              -1);
    EXPECT_NE(LastError().find("Background does not exist."), std::string::npos);
    EXPECT_GT(CallReal("room_instance_add", {Real(first), Real(4), Real(5), Real(a)}), 0);
    // Failure values differ between the built-ins: an unknown room gives -1 when adding an
    // instance but 0 when duplicating.
    EXPECT_EQ(CallReal("room_instance_add", {Real(99), Real(4), Real(5), Real(a)}), -1);
    EXPECT_EQ(CallReal("room_duplicate", {Real(99)}), 0);
    EXPECT_NE(LastError().find("Trying to duplicate non-existing room."), std::string::npos);
}

TEST_F(ResourceObjects, AssetsByName) {
    // The object "thing" hides the script of the same name.
    EXPECT_EQ(CallReal("asset_get_index", {Text("thing")}), a);
    // Type 0 is the answer for an object, which confirms that "thing" was resolved to the object
    // and not to the script.
    EXPECT_EQ(CallReal("asset_get_type", {Text("thing")}), 0);
    EXPECT_EQ(CallReal("asset_get_type", {Text("child")}), 0);
    // A constant is found by name and gives its value as the index, yet it has no asset type and
    // so reports -1.
    Constant_AddReal("resource_test_constant", 42);
    EXPECT_EQ(CallReal("asset_get_index", {Text("resource_test_constant")}), 42);
    EXPECT_EQ(CallReal("asset_get_type", {Text("resource_test_constant")}), -1);
    // A number is not taken as a name, so it gives -1 just like an unknown name.
    EXPECT_EQ(CallReal("asset_get_index", {Real(0)}), -1);
    EXPECT_EQ(CallReal("asset_get_index", {Text("no_such_asset")}), -1);
    // TearDown does not free the constants, so the test does it itself.
    Constant_Free();
}

}  // namespace
