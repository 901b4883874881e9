// The path table: paths from the game data, adding, finding, duplicating,
// deleting and assigning; a PATH chunk that does not fit is refused; the
// path built-ins and their errors; draw_path.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Graphics/Graphics_DrawBuiltins.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Path/Path_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "tests/paths/PathsSupport.h"

namespace {

class PathTable : public PathsFixture {};

TEST_F(PathTable, PathsFromTheGameData) {
    ASSERT_EQ(Path_Count(), 3);
    EXPECT_STREQ(Path_GetName(0), "pth_line");
    EXPECT_FALSE(Path_Exists(1));  // no resource took index 1
    EXPECT_STREQ(Path_GetName(1), "<undefined>");
    EXPECT_EQ(Path_Find("pth_corner"), 2);
    // Compiled code's names find paths too.
    ConstantResourceFinder find = Constant_GetResourceFinder(CONSTANT_RESOURCE_PATH);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find("pth_line"), 0);
    const CPath* line = Path_Get(0);
    EXPECT_EQ(line->GetClosed(), 0);
    EXPECT_FLOAT_EQ(line->GetLength(), 100);
    EXPECT_FLOAT_EQ(line->GetPoint(1).speed, 50);
    const CPath* corner = Path_Get(2);
    EXPECT_EQ(corner->GetKind(), 1);
    EXPECT_EQ(corner->GetPrecision(), 1);
    ASSERT_EQ(corner->CurveCount(), 3);
    EXPECT_FLOAT_EQ(corner->CurvePoint(1).x, 87.5f);
    EXPECT_FLOAT_EQ(corner->CurvePoint(1).y, 12.5f);
}

TEST_F(PathTable, SlotsAreNeverReused) {
    EXPECT_EQ(Path_Add(), 3);
    EXPECT_STREQ(Path_GetName(3), "__newpath3");
    EXPECT_TRUE(Path_Delete(3));
    EXPECT_FALSE(Path_Exists(3));
    EXPECT_FALSE(Path_Delete(3));
    EXPECT_EQ(Path_Find("__newpath3"), -1);  // only a deleted slot had it
    EXPECT_EQ(Path_Add(), 4);
    EXPECT_EQ(Path_Duplicate(3), -1);
    int32_t copy = Path_Duplicate(2);
    EXPECT_EQ(copy, 5);
    EXPECT_STREQ(Path_GetName(copy), "__newpath5");
    EXPECT_EQ(Path_Get(copy)->GetKind(), 1);
    EXPECT_EQ(Path_Get(copy)->CurveCount(), 3);
    for (int32_t bad : {-1, 6, 1}) {
        EXPECT_FALSE(Path_Exists(bad)) << bad;
        EXPECT_EQ(Path_Get(bad), nullptr) << bad;
    }
}

TEST_F(PathTable, Assigning) {
    Error_Reset();
    EXPECT_FALSE(Path_Assign(0, 0));
    EXPECT_NE(LastError().find("ERROR: Can not assign a path to itself!"), std::string::npos);
    EXPECT_FLOAT_EQ(Path_Get(0)->GetLength(), 100);
    EXPECT_FALSE(Path_Assign(0, 1));   // no source
    EXPECT_FALSE(Path_Assign(9, 0));   // target outside the table
    // Into an empty slot: a path again, which can be found by its new name.
    EXPECT_TRUE(Path_Assign(1, 0));
    ASSERT_TRUE(Path_Exists(1));
    EXPECT_FLOAT_EQ(Path_Get(1)->GetLength(), 100);
    EXPECT_EQ(Path_Find(Path_GetName(1)), 1);
    // Into a live one: the points, kind, closed flag and precision, not the name.
    EXPECT_TRUE(Path_Assign(0, 2));
    EXPECT_STREQ(Path_GetName(0), "pth_line");
    EXPECT_EQ(Path_Get(0)->GetKind(), 1);
    EXPECT_EQ(Path_Get(0)->GetNumber(), 3);
}

// A container of one PATH chunk: `slots` list entries that all name one
// record with `count` points and the bytes of `stored` points, then the
// text "walk", which the record names unless `name_offset` is given.
std::vector<uint8_t> PathContainer(uint32_t count, uint32_t stored, uint32_t name_offset = 0, uint32_t slots = 1) {
    std::vector<uint8_t> bytes;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) bytes.push_back(uint8_t(v >> (8 * i)));
    };
    const uint32_t record = 16 + 4 + 4 * slots;
    const uint32_t text = record + 20 + 12 * stored + 4;
    const uint32_t body = text + 8 - 16;
    bytes.insert(bytes.end(), {'F', 'O', 'R', 'M'});
    u32(8 + body);
    bytes.insert(bytes.end(), {'P', 'A', 'T', 'H'});
    u32(body);
    u32(slots);
    for (uint32_t i = 0; i < slots; i++) u32(record);
    u32(name_offset ? name_offset : text);
    u32(0);      // straight
    u32(0);      // open
    u32(4);      // precision
    u32(count);  // points
    for (uint32_t i = 0; i < stored * 3; i++) u32(0);
    u32(4);
    bytes.insert(bytes.end(), {'w', 'a', 'l', 'k', 0, 0, 0, 0});
    return bytes;
}

bool LoadChunk(const std::vector<uint8_t>& bytes, FormStatus& status) {
    FormImage image{bytes.data(), static_cast<uint32_t>(bytes.size())};
    FormReader chunk(image, 16, bytes.size() - 16, "PATH", status);
    return Path_Load(chunk);
}

TEST_F(PathTable, FindGivesTheLowestLivePathOfAName) {
    FormStatus status;
    ASSERT_TRUE(LoadChunk(PathContainer(2, 2, 0, 3), status)) << status.Message();
    ASSERT_EQ(Path_Count(), 3);
    EXPECT_EQ(Path_Find("walk"), 0);
    Path_Delete(0);
    EXPECT_EQ(Path_Find("walk"), 1);
    EXPECT_EQ(Path_Find("Walk"), -1);  // names are compared exactly
    EXPECT_EQ(Path_Find(nullptr), -1);
}

TEST_F(PathTable, AChunkThatDoesNotFitIsRefusedWhole) {
    struct Case {
        uint32_t count, stored, name;
        bool ok;
    };
    const Case cases[] = {
        {2, 2, 0, true},
        {5, 2, 0, false},            // more points than the chunk holds
        {0xFFFFFFFFu, 2, 0, false},  // a count whose bytes overflow
        {2, 2, 0x7FFFFFF0u, false},  // a name outside the container
    };
    for (const Case& c : cases) {
        FormStatus status;
        EXPECT_EQ(LoadChunk(PathContainer(c.count, c.stored, c.name), status), c.ok) << c.count;
        EXPECT_EQ(Path_Count(), c.ok ? 1 : 0) << c.count;
        EXPECT_EQ(status.Ok(), c.ok) << status.Message();
        if (c.ok) {
            EXPECT_EQ(Path_Get(0)->GetNumber(), 2);
            EXPECT_STREQ(Path_GetName(0), "walk");
        }
    }
}

TEST_F(PathTable, BuiltinsOnGoodAndBadIndexes) {
    EXPECT_EQ(Call("path_add", {}), 3);
    EXPECT_EQ(Call("path_add", {}), 4);
    Call("path_name", {4});
    EXPECT_EQ(lastText, "__newpath4");
    Call("path_add_point", {4, 0, 0, 100});
    Call("path_add_point", {4, 30, 40, 100});
    Call("path_set_closed", {4, 0.4});  // open: below 0.5
    EXPECT_DOUBLE_EQ(Call("path_get_length", {4}), 50);
    EXPECT_DOUBLE_EQ(Call("path_get_x", {4, 0.5}), 15);
    EXPECT_DOUBLE_EQ(Call("path_get_y", {4, 0.5}), 20);
    EXPECT_DOUBLE_EQ(Call("path_get_speed", {4, 0.5}), 100);
    EXPECT_DOUBLE_EQ(Call("path_get_point_x", {4, 99}), 0);  // bad point: 0
    Call("path_set_kind", {4, 5});
    EXPECT_EQ(Call("path_get_kind", {4}), 0);
    Call("path_set_precision", {4, 12});
    EXPECT_EQ(Call("path_get_precision", {4}), 8);
    Call("path_insert_point", {4, 1, 30, 0, 100});
    EXPECT_EQ(Call("path_get_number", {4}), 3);
    EXPECT_DOUBLE_EQ(Call("path_get_length", {4}), 70);

    // Getters answer -1 for an index that names no path, without a report.
    Error_Reset();
    for (const char* getter : {"path_get_length", "path_get_kind", "path_get_closed", "path_get_precision",
                               "path_get_number"}) {
        for (double bad : {-1.0, 1.0, 99.0}) EXPECT_EQ(Call(getter, {bad}), -1) << getter << " " << bad;
    }
    for (const char* getter : {"path_get_point_x", "path_get_point_y", "path_get_point_speed", "path_get_x",
                               "path_get_y", "path_get_speed"}) {
        EXPECT_EQ(Call(getter, {-1, 0}), -1) << getter;
    }
    EXPECT_EQ(Call("path_exists", {1}), 0);
    Call("path_get_name", {1});
    EXPECT_EQ(lastText, "<undefined>");
    Call("path_add_point", {1, 5, 5, 100});  // edits do nothing
    Call("path_shift", {1, 5, 5});
    EXPECT_FALSE(Path_Exists(1));
    EXPECT_EQ(Error_Last, nullptr);

    // The built-ins with a message.
    struct Case {
        const char* name;
        std::initializer_list<double> args;
        const char* message;
        double result;
    };
    const Case cases[] = {
        {"path_duplicate", {1}, "Trying to duplicate non-existing path.", 0},
        {"path_delete", {1}, "Trying to delete non-existing path.", 0},
        {"path_assign", {1, 7}, "Error assigning a path.", 0},
        {"path_assign", {4, 4}, "Error assigning a path.", 0},
        {"path_append", {1, 7}, "Appending to non-existing path.", 0},
        {"path_append", {4, 7}, "Appending a non-existing path.", 0},
    };
    for (const Case& c : cases) {
        Error_Reset();
        EXPECT_EQ(Call(c.name, c.args), c.result) << c.name;
        EXPECT_NE(LastError().find(c.message), std::string::npos) << c.name << ": " << LastError();
    }
    EXPECT_EQ(Call("path_get_number", {4}), 3);  // the failed edits left it as it was

    EXPECT_EQ(Call("path_delete", {4}), 1);
    EXPECT_EQ(Call("path_exists", {4}), 0);
    EXPECT_EQ(Call("path_duplicate", {0}), 5);
    Call("path_append", {5, 0});
    EXPECT_EQ(Call("path_get_number", {5}), 4);
}

TEST_F(PathTable, DrawPathFollowsTheCurve) {
    // The line from (0, 0) to (100, 0): 25 segments of 4 pixels, 26 vertices.
    Path_Draw(0, 0, 0, true);
    EXPECT_EQ(Draw_PrimitiveVertexCount(), 26);
    // A path of 8000 pixels keeps the first 1001 vertices of a user primitive.
    int32_t long_path = Path_Add();
    Path_Get(long_path)->SetClosed(0);
    Path_Get(long_path)->AddPoint(0, 0, 100);
    Path_Get(long_path)->AddPoint(8000, 0, 100);
    Path_Draw(long_path, 0, 0, true);
    EXPECT_EQ(Draw_PrimitiveVertexCount(), USER_PRIMITIVE_MAX_VERTICES);

    ScriptValue args[4] = {};
    args[0].real = 1;  // no path
    ScriptValue result{};
    Error_Reset();
    Builtin_DrawPath(&result, nullptr, nullptr, 4, args);
    EXPECT_NE(LastError().find("Trying to drawn non-existing path."), std::string::npos);
}

}  // namespace
