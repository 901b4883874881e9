/*
 * Runs the ds_* built-ins by name through the function table and checks their results, argument
 * counts and error reports. The fixture refills the table before each test; Call boxes C++
 * arguments as script values, dispatches by id and hands back the result, often compared through
 * the text Describe makes. Errors travel separately: a report stays in Error_Last until TakeError
 * or Reported fetches and clears it, so a check for no error covers the calls since the last
 * fetch. Containers are named by index, and the expected indexes depend on the order of creation
 * within a test.
 */
#include <utility>

#include "DsTestSupport.h"
#include "Files/Function/Function_Table.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_Data_Structures_Grid.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Files/Support/Support_Data_Structures_Queue.h"
#include "Linux/SystemM.h"

namespace {

const std::string NO_INDEX = "Data structure with index does not exist.";

class Builtins : public DsTest {
protected:
    // The table is emptied before registering so that ids start at 0; RegisteredInTheDesignedOrder
    // uses its loop counter as the id.
    void SetUp() override {
        DsTest::SetUp();
        BuiltinFunction_Free();
        Run_RoomRequest = ROOM_REQUEST_NONE;
        DS_RegisterBuiltins();
    }
    // The grid test ends with an abort request pending, so the request goes back to none here. The
    // base class cleans up last, in the reverse order of SetUp.
    void TearDown() override {
        BuiltinFunction_Free();
        Run_RoomRequest = ROOM_REQUEST_NONE;
        System_TakeQuit();
        DsTest::TearDown();
    }

    // Calls a built-in by name with the given arguments (reals, texts, or
    // values given by pointer) and answers its result.
    template <typename... A>
    V Call(const char* name, A... arguments) {
        int32_t id = BuiltinFunction_Find(name);
        EXPECT_GE(id, 0) << name;
        std::vector<V> values;
        (values.emplace_back(arguments), ...);
        // Pointers are collected in a second pass because a growing vector moves its elements,
        // which would leave pointers taken during the first pass dangling.
        std::vector<ScriptValue*> pointers;
        for (V& v : values) pointers.push_back(v.get());
        // Starts as the real 0, so a built-in that writes no result is seen as "0". An expected
        // "0" by itself does not show whether anything was stored.
        V result(0);
        Function_CallBuiltin(id, nullptr, nullptr, result.get(), static_cast<int>(pointers.size()), pointers.data());
        return result;
    }
    std::string CallText(const char* name, int32_t index) { return Describe(Call(name, index)); }

    // The message of the last error report (empty when none), then forgets it.
    std::string TakeError() {
        // A null Error_Last counts as no error. The text is copied first, so the answer does not
        // depend on storage that the reset may release.
        std::string text = Error_Last ? Error_Last : "";
        Error_Reset();
        return text;
    }
    // Matches a part of the report and consumes it whether or not it matches, so a second call
    // right after sees an empty text.
    bool Reported(const std::string& message) { return TakeError().find(message) != std::string::npos; }
};

}  // namespace

TEST_F(Builtins, RegisteredInTheDesignedOrder) {
    // The position in this list is the expected id: stacks begin at 2, queues at 13, lists at 25,
    // maps at 43, priority queues at 64 and grids at 80, and ds_grid_sort ends it at 117. A
    // built-in inserted in the middle shifts the ids after it, and the count of 118 changes too.
    const std::pair<const char*, int> expected[] = {
        {"ds_set_precision", 1}, {"ds_exists", 2},
        {"ds_stack_create", 0}, {"ds_stack_destroy", 1}, {"ds_stack_clear", 1}, {"ds_stack_copy", 2},
        {"ds_stack_size", 1}, {"ds_stack_empty", 1}, {"ds_stack_push", 2}, {"ds_stack_pop", 1},
        {"ds_stack_top", 1}, {"ds_stack_write", 1}, {"ds_stack_read", 2},
        {"ds_queue_create", 0}, {"ds_queue_destroy", 1}, {"ds_queue_clear", 1}, {"ds_queue_copy", 2},
        {"ds_queue_size", 1}, {"ds_queue_empty", 1}, {"ds_queue_enqueue", 2}, {"ds_queue_dequeue", 1},
        {"ds_queue_head", 1}, {"ds_queue_tail", 1}, {"ds_queue_write", 1}, {"ds_queue_read", 2},
        {"ds_list_create", 0}, {"ds_list_destroy", 1}, {"ds_list_clear", 1}, {"ds_list_copy", 2},
        {"ds_list_size", 1}, {"ds_list_empty", 1}, {"ds_list_add", 2}, {"ds_list_insert", 3},
        {"ds_list_replace", 3}, {"ds_list_delete", 2}, {"ds_list_find_index", 2}, {"ds_list_find_value", 2},
        {"ds_list_mark_as_list", 2}, {"ds_list_mark_as_map", 2}, {"ds_list_sort", 2}, {"ds_list_shuffle", 1},
        {"ds_list_write", 1}, {"ds_list_read", 2},
        {"ds_map_create", 0}, {"ds_map_destroy", 1}, {"ds_map_clear", 1}, {"ds_map_copy", 2},
        {"ds_map_size", 1}, {"ds_map_empty", 1}, {"ds_map_add", 3}, {"ds_map_add_list", 3},
        {"ds_map_add_map", 3}, {"ds_map_replace", 3}, {"ds_map_replace_list", 3}, {"ds_map_replace_map", 3},
        {"ds_map_delete", 2}, {"ds_map_exists", 2}, {"ds_map_find_value", 2}, {"ds_map_find_previous", 2},
        {"ds_map_find_next", 2}, {"ds_map_find_first", 1}, {"ds_map_find_last", 1}, {"ds_map_write", 1},
        {"ds_map_read", 2},
        {"ds_priority_create", 0}, {"ds_priority_destroy", 1}, {"ds_priority_clear", 1},
        {"ds_priority_copy", 2}, {"ds_priority_size", 1}, {"ds_priority_empty", 1}, {"ds_priority_add", 3},
        {"ds_priority_change_priority", 3}, {"ds_priority_find_priority", 2}, {"ds_priority_delete_value", 2},
        {"ds_priority_delete_min", 1}, {"ds_priority_find_min", 1}, {"ds_priority_delete_max", 1},
        {"ds_priority_find_max", 1}, {"ds_priority_write", 1}, {"ds_priority_read", 2},
        {"ds_grid_create", 2}, {"ds_grid_destroy", 1}, {"ds_grid_copy", 2}, {"ds_grid_resize", 3},
        {"ds_grid_width", 1}, {"ds_grid_height", 1}, {"ds_grid_clear", 2}, {"ds_grid_set", 4},
        {"ds_grid_add", 4}, {"ds_grid_multiply", 4}, {"ds_grid_set_region", 6}, {"ds_grid_add_region", 6},
        {"ds_grid_multiply_region", 6}, {"ds_grid_set_disk", 5}, {"ds_grid_add_disk", 5},
        {"ds_grid_multiply_disk", 5}, {"ds_grid_set_grid_region", 8}, {"ds_grid_add_grid_region", 8},
        {"ds_grid_multiply_grid_region", 8}, {"ds_grid_get", 3}, {"ds_grid_get_sum", 5},
        {"ds_grid_get_max", 5}, {"ds_grid_get_min", 5}, {"ds_grid_get_mean", 5}, {"ds_grid_get_disk_sum", 4},
        {"ds_grid_get_disk_max", 4}, {"ds_grid_get_disk_min", 4}, {"ds_grid_get_disk_mean", 4},
        {"ds_grid_value_exists", 6}, {"ds_grid_value_x", 6}, {"ds_grid_value_y", 6},
        {"ds_grid_value_disk_exists", 5}, {"ds_grid_value_disk_x", 5}, {"ds_grid_value_disk_y", 5},
        {"ds_grid_shuffle", 1}, {"ds_grid_write", 1}, {"ds_grid_read", 2}, {"ds_grid_sort", 3},
    };
    ASSERT_EQ(BuiltinFunction_Count(), 118);
    for (int32_t i = 0; i < 118; i++) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(i);
        EXPECT_STREQ(entry->name, expected[i].first) << i;
        EXPECT_EQ(entry->argumentCount, expected[i].second) << expected[i].first;
    }
}

TEST_F(Builtins, IndexesRoundHalvesToEvenAndBadOnesAreReported) {
    // Lists 0 to 4 each get one entry of ten times their index, so the value that comes back tells
    // which list an index was taken to mean.
    for (int i = 0; i < 5; i++) EXPECT_EQ(Call("ds_list_create").value.real, i);
    for (int i = 0; i < 5; i++) Call("ds_list_add", i, i * 10);
    EXPECT_EQ(Call("ds_list_find_value", 2.5, 0).value.real, 20) << "2.5 names list 2";
    EXPECT_EQ(Call("ds_list_find_value", 3.5, 0).value.real, 40) << "3.5 names list 4";
    // List 2 has 20 at position 0. Had 2.7 been rounded to list 3, which holds 30, the search
    // would have found nothing.
    EXPECT_EQ(Call("ds_list_find_index", 2.7, 20).value.real, 0) << "find_index truncates: list 2";
    EXPECT_EQ(Call("ds_list_find_value", 2.7, 0).value.real, 30) << "find_value rounds: list 3";
    EXPECT_EQ(TakeError(), "");

    struct Bad {
        const char* name;
        double index;
    };
    // The indexes are bad for different reasons: -1 is negative, 5 is one past the last list,
    // 1e300 does not fit an int32_t, and 0 is bad for stacks, grids and priority queues because
    // none has been created yet.
    const Bad bad[] = {
        {"ds_list_size", -1}, {"ds_list_size", 5}, {"ds_list_size", 1e300}, {"ds_stack_size", 0},
        {"ds_grid_height", 0}, {"ds_priority_find_min", 0},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(Describe(Call(b.name, b.index)), "0");
        EXPECT_TRUE(Reported(NO_INDEX));
    }

    // Copies report either bad index and change nothing.
    Call("ds_list_copy", 0, 9);
    EXPECT_TRUE(Reported(NO_INDEX));
    Call("ds_list_copy", 9, 0);
    EXPECT_TRUE(Reported(NO_INDEX));
    // The first argument is the destination: list 0 held 0 and now has the 10 of list 1.
    Call("ds_list_copy", 0, 1);
    EXPECT_EQ(Call("ds_list_find_value", 0, 0).value.real, 10);
    EXPECT_EQ(TakeError(), "");

    // Destroying twice: stacks report a free slot, lists and maps only an
    // index outside the table.
    Call("ds_stack_create");
    Call("ds_stack_destroy", 0);
    EXPECT_EQ(TakeError(), "");
    Call("ds_stack_destroy", 0);
    EXPECT_TRUE(Reported(NO_INDEX));
    Call("ds_list_destroy", 4);
    Call("ds_list_destroy", 4);
    EXPECT_EQ(TakeError(), "");
    // Five lists were made, so slot 4 is still inside the table after its list is gone, and 5 is
    // the first index outside it.
    Call("ds_list_destroy", 5);
    EXPECT_TRUE(Reported(NO_INDEX));
    Call("ds_list_destroy", -1);
    EXPECT_TRUE(Reported(NO_INDEX));
    Call("ds_map_create");
    Call("ds_map_destroy", 0);
    Call("ds_map_destroy", 0);
    EXPECT_EQ(TakeError(), "");
    Call("ds_map_destroy", 1);
    EXPECT_TRUE(Reported(NO_INDEX));

    // ds_exists never reports.
    Call("ds_map_create");
    // Lists 0 to 3 and map 0 are alive at this point, so index 0 answers 1 for two kinds, while
    // list 4 was destroyed above.
    EXPECT_EQ(Call("ds_exists", 0, 1).value.real, 1);
    EXPECT_EQ(Call("ds_exists", 0, 2).value.real, 1) << "list 0 exists too";
    EXPECT_EQ(Call("ds_exists", 4, 2).value.real, 0);
    EXPECT_EQ(Call("ds_exists", 0, 3).value.real, 0);
    EXPECT_EQ(Call("ds_exists", 0, 7).value.real, 0);
    EXPECT_EQ(TakeError(), "");

    // Too few arguments do nothing rather than read past them.
    V result(0), list_index(0);
    // ds_list_add is registered with 2 arguments, but this array has one pointer, so reading a
    // second would go past it. List 0 keeps the single entry it got from the copy above.
    ScriptValue* only[] = {list_index.get()};
    Function_CallBuiltin(BuiltinFunction_Find("ds_list_add"), nullptr, nullptr, result.get(), 1, only);
    EXPECT_EQ(Call("ds_list_size", 0).value.real, 1);
}

TEST_F(Builtins, ListsHandBackEntriesWithoutMarks) {
    int32_t list = static_cast<int32_t>(Call("ds_list_create").value.real);
    int32_t nested = static_cast<int32_t>(Call("ds_list_create").value.real);
    Call("ds_list_add", list, nested);
    Call("ds_list_add", list, "text");
    EXPECT_EQ(Describe(Call("ds_list_mark_as_list", list, 0)), "1") << "the result carries no mark";
    // Looks at the stored entry itself, because the built-ins used here remove the mark from what
    // they hand back.
    EXPECT_TRUE(DS_IsMarked(DS_TableGet(DS_Lists, list)->Get(0)));
    EXPECT_EQ(Describe(Call("ds_list_find_value", list, 0)), "1");
    EXPECT_EQ(Describe(Call("ds_list_mark_as_map", list, 1)), "'text'") << "any entry may be marked";
    EXPECT_EQ(Describe(Call("ds_list_mark_as_list", list, -1)), "0");
    EXPECT_EQ(Describe(Call("ds_list_mark_as_list", list, 2)), "0");
    EXPECT_EQ(Describe(Call("ds_list_find_value", list, 2)), "0");
    EXPECT_EQ(Describe(Call("ds_list_find_value", list, -1)), "0");

    std::string text = Describe(Call("ds_list_write", list));
    EXPECT_EQ(text, "'2D010000" "02000000" "00000040" "01000080'") << "marked entries write only their kind words";
    // Entry 0 is the real 1 with a list mark, so clearing takes list 1 with it. The text in entry
    // 1 names no container in spite of its mark.
    Call("ds_list_clear", list);
    EXPECT_EQ(DS_TableGet(DS_Lists, nested), nullptr) << "clearing destroyed the marked list";

    Call("ds_list_add", list, 2);
    Call("ds_list_add", list, 1);
    // The order argument turns at 0.5: the entries 2, 1 become 1, 2 with 0.5 and go back to 2, 1
    // with 0.4. Grids treat 0.5 the other way.
    Call("ds_list_sort", list, 0.5);
    EXPECT_EQ(Describe(Call("ds_list_find_value", list, 0)), "1") << "0.5 sorts ascending";
    Call("ds_list_sort", list, 0.4);
    EXPECT_EQ(Describe(Call("ds_list_find_value", list, 0)), "2");

    // A string value whose text pointer is null, as opposed to one that points to an empty text.
    ScriptValue no_text{};
    no_text.kind = VALUE_STRING;
    Call("ds_list_read", list, &no_text);
    EXPECT_EQ(Call("ds_list_size", list).value.real, 2) << "no text leaves the list as it was";
    Call("ds_list_read", list, "2D01000001000000" "000000000000000000001440");
    EXPECT_EQ(Describe(Call("ds_list_find_value", list, 0)), "5");
}

TEST_F(Builtins, MapsWithNestedContainers) {
    int32_t map = static_cast<int32_t>(Call("ds_map_create").value.real);
    int32_t list = static_cast<int32_t>(Call("ds_list_create").value.real);  // list 0
    int32_t other_map = static_cast<int32_t>(Call("ds_map_create").value.real);  // map 1, and no list 1
    // Index 1 has to be a map and not a list: the ds_map_replace_list check below uses it to show
    // that each variant looks in its own table.
    ASSERT_EQ(other_map, 1);

    EXPECT_EQ(Describe(Call("ds_map_add_list", map, "l", "0")), "0");
    EXPECT_TRUE(Reported("Invalid list index for value")) << "a text is no list index";
    EXPECT_EQ(Describe(Call("ds_map_add_map", map, "m", 5)), "0");
    EXPECT_TRUE(Reported("Invalid map index for value"));
    EXPECT_EQ(Describe(Call("ds_map_add_list", 7, "l", list)), "0");
    EXPECT_TRUE(Reported(NO_INDEX));
    EXPECT_EQ(Call("ds_map_size", map).value.real, 0);

    // The index is truncated for the check: 0.7 means list 0, where rounding would give 1 and
    // there is no list 1. The stored value stays 0.7.
    EXPECT_EQ(Describe(Call("ds_map_add_list", map, "l", list + 0.7)), "1");
    EXPECT_EQ(Describe(Call("ds_map_find_value", map, "l")), "0.7") << "stored as given, handed back without its mark";
    // The map variant takes a map index and stores the map mark.
    EXPECT_EQ(Describe(Call("ds_map_replace_map", map, "m", other_map)), "0") << "absent: added";
    EXPECT_EQ(TakeError(), "");
    const DS_MapEntry* entry = DS_TableGet(DS_Maps, map)->Find(V("m"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->value.kind, DS_MARK_MAP);
    EXPECT_EQ(Describe(Call("ds_map_replace_list", map, "m", other_map)), "0");
    EXPECT_TRUE(Reported("Invalid list index for value")) << "map 1 is no list";

    // The result tells whether the key was there. Adding gives 1 for a new key and 0 for a present
    // one, which keeps its value; replacing gives 1 for a present key and 0 when it had to add the
    // pair.
    EXPECT_EQ(Describe(Call("ds_map_add", map, "l", 3)), "0") << "present: not added";
    EXPECT_EQ(Describe(Call("ds_map_replace", map, "new", 3)), "0") << "absent: added";
    EXPECT_EQ(Describe(Call("ds_map_replace", map, "new", 4)), "1");
    EXPECT_EQ(Describe(Call("ds_map_exists", map, "new")), "1");
    EXPECT_EQ(Describe(Call("ds_map_exists", map, "gone")), "0");
    Call("ds_map_delete", map, "new");
    EXPECT_EQ(Describe(Call("ds_map_find_value", map, "new")), "0");

    // Key "l" still has its list mark, since the plain add of 3 was refused, and "m" kept its map
    // mark after the failed replace. Destroying the map therefore takes list 0 and map 1 along.
    Call("ds_map_destroy", map);
    EXPECT_EQ(DS_TableGet(DS_Lists, list), nullptr) << "destroying the map destroyed what it owned";
    EXPECT_EQ(DS_TableGet(DS_Maps, other_map), nullptr);
}

TEST_F(Builtins, MapIterationThroughTheBuiltins) {
    int32_t map = static_cast<int32_t>(Call("ds_map_create").value.real);
    // The built-in is registered with 0 arguments, yet a first argument serves as the bucket
    // count. Both maps then get the same pairs in the same order, so a different iteration order
    // comes from the buckets.
    int32_t small = static_cast<int32_t>(Call("ds_map_create", 8.9).value.real);  // the runner's bucket count
    for (int32_t m : {map, small}) {
        Call("ds_map_add", m, "a", 1);
        Call("ds_map_add", m, "b", 2);
        Call("ds_map_add", m, "c", 3);
    }
    // Iteration does not follow insertion: the order is b, c, a here and c, a, b in the small map.
    // Stepping beyond either end gives 0.
    EXPECT_EQ(CallText("ds_map_find_first", map), "'b'");
    EXPECT_EQ(CallText("ds_map_find_last", map), "'a'");
    EXPECT_EQ(Describe(Call("ds_map_find_next", map, "b")), "'c'");
    EXPECT_EQ(Describe(Call("ds_map_find_next", map, "a")), "0");
    EXPECT_EQ(Describe(Call("ds_map_find_previous", map, "b")), "0");
    EXPECT_EQ(Describe(Call("ds_map_find_previous", map, "a")), "'c'");
    EXPECT_EQ(Describe(Call("ds_map_write", map)), "'1:62:40,1:63:4008,1:61:3FF0'");
    EXPECT_EQ(CallText("ds_map_find_first", small), "'c'");
    EXPECT_EQ(Describe(Call("ds_map_find_next", small, "c")), "'a'");
    EXPECT_EQ(CallText("ds_map_find_last", small), "'b'");

    Call("ds_map_copy", small, map);
    EXPECT_EQ(CallText("ds_map_find_first", small), "'c'") << "the copy keeps its own buckets";
    Call("ds_map_read", small, "0:40:3FF0");
    EXPECT_EQ(CallText("ds_map_size", small), "1");
    EXPECT_EQ(Describe(Call("ds_map_find_value", small, 2)), "1");
    ScriptValue no_text{};
    no_text.kind = VALUE_STRING;
    // Unlike ds_list_read, which ignores a string without text, this empties the map.
    Call("ds_map_read", small, &no_text);
    EXPECT_EQ(CallText("ds_map_empty", small), "1") << "no text reads as the empty text";
    EXPECT_EQ(CallText("ds_map_find_first", small), "0");
}

TEST_F(Builtins, GridsThroughTheBuiltins) {
    // Both refused sizes answer -1 and take no slot, so the grid created next gets index 0, the
    // number in the console lines below.
    EXPECT_EQ(Call("ds_grid_create", 0, 3).value.real, -1);
    EXPECT_TRUE(Reported("Error: Can not create a grid with a dimension of 0 or less"));
    EXPECT_EQ(Call("ds_grid_create", 3, -2).value.real, -1);
    EXPECT_TRUE(Reported("Error: Can not create a grid with a dimension of 0 or less"));
    EXPECT_EQ(DS_Grids.used, 0);

    int32_t grid = static_cast<int32_t>(Call("ds_grid_create", 2, 2).value.real);
    EXPECT_EQ(Error_Aborting, false);
    Call("ds_grid_set", grid, 0, 0, 3);
    Call("ds_grid_set", grid, 0, 1, 1);
    Call("ds_grid_set", grid, 1, 0, "x");
    // Accesses outside the grid are reported on standard output and not through the error state.
    // In a 2 by 2 grid the valid coordinates are 0 and 1.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Describe(Call("ds_grid_get", grid, 5, 0)), "0");
    Call("ds_grid_set", grid, 0, -1, 7);
    Call("ds_grid_add", grid, 2, 2, 7);
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(console,
              "Grid 0, index out of bounds reading [5,0] - size is [2,2]\n"
              "Grid 0, index out of bounds writing [0,-1] - size is [2,2]\n"
              "Grid 0, index out of bounds writing [2,2] - size is [2,2]\n");
    EXPECT_EQ(TakeError(), "") << "cells outside the grid are not an error report";

    EXPECT_EQ(Describe(Call("ds_grid_get", grid, 1, 0)), "'x'");
    Call("ds_grid_add", grid, 1, 0, "y");
    Call("ds_grid_multiply", grid, 0, 0, 2);
    EXPECT_EQ(Describe(Call("ds_grid_get", grid, 1, 0)), "'xy'");
    // 6 + 1 = 7: the text "xy" does not count and the cell that was not set adds nothing.
    EXPECT_EQ(Describe(Call("ds_grid_get_sum", grid, 0, 0, 1, 1)), "7");
    EXPECT_EQ(Describe(Call("ds_grid_value_y", grid, 0, 0, 1, 1, 1)), "1");
    EXPECT_EQ(Describe(Call("ds_grid_get_disk_max", grid, 0, 0, 1)), "6");

    // Sorting: 0.5 is descending for grids; anything but three reals does nothing.
    Call("ds_grid_sort", grid, 0, 0.5);
    EXPECT_EQ(Describe(Call("ds_grid_get", grid, 0, 0)), "6");
    // Rows move as a whole when column 0 is sorted: the row with 6 and "xy" ends up below the row
    // with 1. The copy made later depends on it, as it expects "xy" at [1,1].
    Call("ds_grid_sort", grid, 0, 1);
    EXPECT_EQ(Describe(Call("ds_grid_get", grid, 0, 0)), "1");
    Call("ds_grid_sort", grid, 0, "up");
    Call("ds_grid_sort", 9.0, 0, 1);
    EXPECT_TRUE(Reported(NO_INDEX));
    EXPECT_EQ(Describe(Call("ds_grid_get", grid, 0, 0)), "1");

    std::string text = Describe(Call("ds_grid_write", grid));
    int32_t copy = static_cast<int32_t>(Call("ds_grid_create", 1, 1).value.real);
    // Describe put quotes around the text, so one character is cut from each end. The temporary
    // string lives until the call returns. Reading also resizes the copy, which starts as 1 by 1.
    Call("ds_grid_read", copy, text.substr(1, text.size() - 2).c_str());
    EXPECT_EQ(Describe(Call("ds_grid_width", copy)), "2");
    EXPECT_EQ(Describe(Call("ds_grid_get", copy, 1, 1)), "'xy'");
    EXPECT_EQ(Describe(Call("ds_grid_width", 9)), "0");
    EXPECT_TRUE(Reported(NO_INDEX));

    // Resizing: sizes are checked before rounding; 0 ends the game.
    Call("ds_grid_resize", copy, 0.3, 2);
    // 0.3 is above 0 and passes the size check, then rounds to a width of 0 without a report.
    EXPECT_EQ(Describe(Call("ds_grid_width", copy)), "0");
    EXPECT_EQ(TakeError(), "");
    // A size of exactly 0 fails the check: the abort flag and the room request are set, and the
    // resize is not carried out.
    Call("ds_grid_resize", grid, 0, 2);
    EXPECT_TRUE(Error_Aborting);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);
    EXPECT_NE(TakeError().find("FATAL ERROR"), std::string::npos);
    EXPECT_EQ(Describe(Call("ds_grid_width", grid)), "2") << "the grid keeps its size";
}

TEST_F(Builtins, SequencesAndTheRunnersQueueEntryPoints) {
    int32_t queue = static_cast<int32_t>(Call("ds_queue_create").value.real);
    Call("ds_queue_enqueue", queue, "first");
    Call("ds_queue_enqueue", queue, 2);
    EXPECT_EQ(DS_QueueSize(queue), 2);
    EXPECT_EQ(DS_QueueSize(-1), 0);
    EXPECT_EQ(DS_QueueSize(5), 0);
    EXPECT_TRUE(Reported(NO_INDEX));
    V out(0);
    DS_QueueDequeue(queue, out.get());
    EXPECT_EQ(Describe(out), "'first'");
    // The earlier text is still in out, so nothing was written to it. The error check below covers
    // this call and the negative clear.
    DS_QueueDequeue(-1, out.get());
    EXPECT_EQ(Describe(out), "'first'") << "a negative index does nothing";
    DS_QueueClear(-3);
    EXPECT_EQ(TakeError(), "");
    DS_QueueClear(queue);
    EXPECT_EQ(DS_QueueSize(queue), 0);
    EXPECT_EQ(CallText("ds_queue_dequeue", queue), "0");
    EXPECT_EQ(CallText("ds_queue_write", queue), "'C9000000000000000000000000000000'");

    int32_t stack = static_cast<int32_t>(Call("ds_stack_create").value.real);
    Call("ds_stack_push", stack, 2);
    EXPECT_EQ(CallText("ds_stack_write", stack), "'6500000001000000000000000000000000000040'");
    Call("ds_stack_read", stack, "2D01000000000000");
    EXPECT_EQ(CallText("ds_stack_top", stack), "2") << "a list's text leaves the stack";
    EXPECT_EQ(CallText("ds_stack_pop", stack), "2");
    EXPECT_EQ(CallText("ds_stack_pop", stack), "0");

    int32_t priority = static_cast<int32_t>(Call("ds_priority_create").value.real);
    // The lowest priority is shared by b and c, and b leaves first because it was added first.
    // After that a has the highest priority, and c is what remains.
    Call("ds_priority_add", priority, "a", 3);
    Call("ds_priority_add", priority, "b", 1);
    Call("ds_priority_add", priority, "c", 1);
    EXPECT_EQ(CallText("ds_priority_delete_min", priority), "'b'");
    EXPECT_EQ(CallText("ds_priority_find_max", priority), "'a'");
    EXPECT_EQ(Describe(Call("ds_priority_find_priority", priority, "c")), "1");
    EXPECT_EQ(Describe(Call("ds_priority_find_priority", priority, "z")), "0");
    EXPECT_EQ(CallText("ds_priority_delete_max", priority), "'a'");
    EXPECT_EQ(CallText("ds_priority_delete_max", priority), "'c'");
    EXPECT_EQ(CallText("ds_priority_delete_max", priority), "0");

    Call("ds_set_precision", -0.5);
    EXPECT_EQ(DS_GetPrecision(), 0.5);
}
