/*
 * Tests a grid of script values: combining over disks and regions, statistics and searches,
 * copying, and resizing, sorting, shuffling and assigning. Cells are written through
 * DS_CombineValue and read back as Describe strings, which show a real and a text differently, so
 * an expected row pins kind as well as value. Coordinates are column first, then row, and regions
 * include both corners. The fixture compares the tracked block count around each test, so values
 * copied by hand and grids made with new have to be released before a test ends.
 */
#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "DsTestSupport.h"
#include "Files/Base/Random_Main.h"
#include "Files/Support/Support_Data_Structures_Grid.h"

namespace {

using Grids = DsTest;
using Cells = std::set<std::pair<int, int>>;
// Serves as a disk centre, where no distance comparison can hold, and as a sort key that has no
// natural place among the reals.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Callers pass temporaries that free their text at the end of the statement, so the cell has to
// end up with a text of its own. The coordinates must name an existing cell, because Cell returns
// null otherwise.
void Set(CDS_Grid& grid, int x, int y, const ScriptValue* value) {
    DS_CombineValue(DS_COMBINE_SET, grid.Cell(x, y), value);
}

// The strings keep the kinds apart: a real 2 reads as "2" and a text as "'2'", so a comparison
// also catches a cell of the wrong kind.
std::vector<std::string> Row(const CDS_Grid& grid, int y) {
    std::vector<std::string> out;
    for (int x = 0; x < grid.Width(); x++) out.push_back(Describe(grid.Cell(x, y)));
    return out;
}

std::vector<std::string> Column(const CDS_Grid& grid, int x) {
    std::vector<std::string> out;
    for (int y = 0; y < grid.Height(); y++) out.push_back(Describe(grid.Cell(x, y)));
    return out;
}

// The cells a disk touches, found by adding 1 over it.
Cells DiskCells(double xm, double ym, double r) {
    // The grid relies on new cells being real 0. Adding 1 then leaves a nonzero real in each
    // touched cell; a cell visited twice would hold 2 and still count as touched once.
    CDS_Grid grid(6, 6);
    grid.CombineDisk(DS_COMBINE_ADD, xm, ym, r, V(1));
    Cells cells;
    for (int x = 0; x < 6; x++)
        for (int y = 0; y < 6; y++)
            if (grid.Cell(x, y)->real != 0) cells.insert({x, y});
    return cells;
}

}  // namespace

// A cell is covered when the distance from its whole coordinates to the centre is at most the
// radius. Around (2,2), the cell (1,1) is about 1.41 away, so radius 1 leaves it out and radius
// 1.5 takes it in.
TEST_F(Grids, DisksAndRegions) {
    struct Case {
        double xm, ym, r;
        Cells cells;
    };
    // The centre may lie between cells or off the grid: from (-0.5, 0) with radius 1 only (0,0) is
    // in reach, at distance 0.5, while (0,1) is about 1.12 away. Radius 0 still covers the cell
    // exactly at the centre.
    const Case cases[] = {
        {2, 2, 1, {{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}}},
        {2, 2, 1.5, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
        {-0.5, 0, 1, {{0, 0}}},
        {3, 4, 0, {{3, 4}}},
        {2, 2, -1, {}},
        {2, 2, -0.2, {}},  // a negative radius covers nothing, even at the centre
        {-5, -5, 2, {}},
        {NaN, 2, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xm << "," << c.ym << " r " << c.r);
        EXPECT_EQ(DiskCells(c.xm, c.ym, c.r), c.cells);
    }

    CDS_Grid grid(4, 3);
    // The corners sort to columns 2 to 5 and rows -7 to 1, and clipping to the 4 x 3 grid leaves
    // columns 2 and 3 of rows 0 and 1.
    grid.CombineRegion(DS_COMBINE_SET, 5, 1, 2, -7, V(9));  // corners in either order, clipped
    EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"0", "0", "9", "9"}));
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"0", "0", "9", "9"}));
    EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"0", "0", "0", "0"}));
    grid.CombineRegion(DS_COMBINE_SET, 10, 10, 20, 20, V(1));  // entirely outside: nothing
    // Four cells of 9 make 36; a single cell changed to 1 by the outside region would alter the
    // sum.
    EXPECT_EQ(grid.RegionSum(0, 0, 3, 2), 36);
}

// Two reals are computed and two texts are joined. With mixed kinds, adding replaces the cell by
// the value, while multiplying leaves the cell as it was.
TEST_F(Grids, CombiningValues) {
    struct Case {
        const char* label;
        V cell;
        int op;
        V value;
        std::string result;
    };
    // Two of these would join to 2000 bytes, well past the 1023 at which the result is cut.
    std::string long_text(1000, 'x');
    const Case cases[] = {
        {"add texts", V("cd"), DS_COMBINE_ADD, V("ab"), "'cdab'"},
        {"add reals", V(2), DS_COMBINE_ADD, V(3), "5"},
        {"add a real to a text", V("cd"), DS_COMBINE_ADD, V(4), "4"},
        {"add a text to a real", V(4), DS_COMBINE_ADD, V("t"), "'t'"},
        {"multiply reals", V(2), DS_COMBINE_MULTIPLY, V(3), "6"},
        {"multiply a text", V("cd"), DS_COMBINE_MULTIPLY, V(3), "'cd'"},
        {"multiply by a text", V(2), DS_COMBINE_MULTIPLY, V("x"), "2"},
        {"set a text", V(1), DS_COMBINE_SET, V("s"), "'s'"},
        {"set a real over a text", V("s"), DS_COMBINE_SET, V(7), "7"},
        {"unknown op", V(1), 9, V(5), "1"},
        {"add joins to at most 1023 bytes", V(long_text.c_str()), DS_COMBINE_ADD, V(long_text.c_str()),
         "'" + std::string(1023, 'x') + "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The operation changes its target, so it works on a copy and the const table stays
        // intact. The copy belongs to this loop and is freed at its end.
        ScriptValue cell{};
        Value_Copy(&cell, c.cell);
        DS_CombineValue(c.op, &cell, c.value);
        EXPECT_EQ(Describe(&cell), c.result);
        Value_Free(&cell);
    }

    ScriptValue self{};
    Value_Copy(&self, V("ab"));
    // Cell and value are one object here, so the joined text has to be complete before the old
    // text is released; otherwise the source would vanish while being read.
    DS_CombineValue(DS_COMBINE_ADD, &self, &self);
    EXPECT_EQ(Describe(&self), "'abab'") << "a cell combined with itself";
    DS_CombineValue(DS_COMBINE_SET, &self, &self);
    EXPECT_EQ(Describe(&self), "'abab'");
    Value_Free(&self);
}

TEST_F(Grids, StatisticsAndSearches) {
    // Row 0 is "a", 5, -2 and row 1 is 5, "b", 1. The statistics skip texts, so the sum 9 comes
    // from four reals and the mean divides by 4, not by the 6 cells.
    CDS_Grid grid(3, 2);
    Set(grid, 0, 0, V("a"));
    Set(grid, 1, 0, V(5));
    Set(grid, 2, 0, V(-2));
    Set(grid, 0, 1, V(5));
    Set(grid, 1, 1, V("b"));
    Set(grid, 2, 1, V(1));
    EXPECT_EQ(grid.RegionSum(0, 0, 2, 1), 9);
    EXPECT_EQ(grid.RegionMax(0, 0, 2, 1), 5);
    EXPECT_EQ(grid.RegionMin(0, 0, 2, 1), -2);
    EXPECT_EQ(grid.RegionMean(0, 0, 2, 1), 9.0 / 4);
    // Only texts: the starting values.
    EXPECT_EQ(grid.RegionMax(0, 0, 0, 0), -100000000);
    EXPECT_EQ(grid.RegionMin(0, 0, 0, 0), 100000000);
    // With no reals to count, the mean is 0 instead of the NaN that 0 / 0 would give.
    EXPECT_EQ(grid.RegionMean(0, 0, 0, 0), 0);
    EXPECT_EQ(grid.RegionSum(0, 0, 0, 0), 0);
    EXPECT_EQ(grid.DiskSum(1, 0, 1), 5 - 2);  // (0,0) text, (1,0), (2,0), (1,1) text
    EXPECT_EQ(grid.DiskMax(1, 0, 1), 5);

    // Searches go column by column: (0,1) holds 5 before (1,0) does.
    EXPECT_EQ(grid.RegionValueExists(0, 0, 2, 1, V(5)), 1);
    // Column 0 is a real hit here, yet a failed search returns 0 too, so a caller has to ask
    // RegionValueExists to tell them apart.
    EXPECT_EQ(grid.RegionValueX(0, 0, 2, 1, V(5)), 0);
    EXPECT_EQ(grid.RegionValueY(0, 0, 2, 1, V(5)), 1);
    EXPECT_EQ(grid.RegionValueX(0, 0, 2, 1, V(5.000000001)), 0) << "within the precision";
    EXPECT_EQ(grid.RegionValueExists(0, 0, 2, 1, V(7)), 0);
    EXPECT_EQ(grid.RegionValueX(0, 0, 2, 1, V(7)), 0) << "not found reads like column 0";
    EXPECT_EQ(grid.RegionValueY(0, 0, 2, 1, V("b")), 1);
    // A disk of radius 0 searches the single cell (2,1), which holds 1.
    EXPECT_EQ(grid.DiskValueX(2, 1, 0, V(1)), 2);
    EXPECT_EQ(grid.DiskValueExists(2, 1, 0, V(5)), 0);
}

TEST_F(Grids, CopyingRegionsBetweenAndWithinGrids) {
    // Builds a one-row grid with a text in each cell. The caller owns the returned grid and must
    // delete it.
    auto row = [](std::vector<const char*> texts) {
        CDS_Grid* grid = new CDS_Grid(static_cast<int32_t>(texts.size()), 1);
        for (size_t i = 0; i < texts.size(); i++) Set(*grid, static_cast<int>(i), 0, V(texts[i]));
        return grid;
    };
    struct Case {
        int x1, x2, xpos, ypos;
        std::vector<std::string> result;
    };
    // Overlapping copies act as if the source were read in full before any write: moving columns 0
    // to 2 one to the right gives a, a, b, c, where a plain left-to-right copy would smear "a"
    // over the row. With xpos -2, columns 0 and 1 land outside and are skipped, so c and d arrive
    // in columns 0 and 1. The two extreme positions check that adding a column offset does not
    // wrap back into the grid.
    const Case self_cases[] = {
        {0, 2, 1, 0, {"'a'", "'a'", "'b'", "'c'"}},
        {1, 3, 0, 0, {"'b'", "'c'", "'d'", "'d'"}},
        {0, 3, 0, 0, {"'a'", "'b'", "'c'", "'d'"}},
        {0, 3, -2, 0, {"'c'", "'d'", "'c'", "'d'"}},
        {0, 3, 0, -1, {"'a'", "'b'", "'c'", "'d'"}},  // the only source row is skipped
        {0, 3, 3, 0, {"'a'", "'b'", "'c'", "'a'"}},
        {0, 3, 2147483647, 0, {"'a'", "'b'", "'c'", "'d'"}},
        {0, 3, -2147483647 - 1, 0, {"'a'", "'b'", "'c'", "'d'"}},
    };
    for (const Case& c : self_cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << ".." << c.x2 << " to " << c.xpos << "," << c.ypos);
        CDS_Grid* grid = row({"a", "b", "c", "d"});
        grid->CombineGridRegion(DS_COMBINE_SET, grid, c.x1, 0, c.x2, 0, c.xpos, c.ypos);
        EXPECT_EQ(Row(*grid, 0), c.result);
        delete grid;
    }

    CDS_Grid source(2, 3), destination(3, 2);
    // Each value spells its own position, 12 being column 1, row 2, so a misplaced cell shows in
    // the result.
    for (int x = 0; x < 2; x++)
        for (int y = 0; y < 3; y++) Set(source, x, y, V(10 * x + y));
    destination.Clear(V(1));
    // With ypos -1, source row 0 falls above the destination and is skipped. Source (1,1) holds 11
    // and lands on (2,0), where adding it to 1 gives 12; destination column 0 is not reached.
    destination.CombineGridRegion(DS_COMBINE_ADD, &source, 0, 0, 1, 2, 1, -1);
    EXPECT_EQ(Row(destination, 0), (std::vector<std::string>{"1", "2", "12"}));
    EXPECT_EQ(Row(destination, 1), (std::vector<std::string>{"1", "3", "13"}));
}

TEST_F(Grids, ResizeSortShuffleAndCopy) {
    CDS_Grid grid(3, 3);
    grid.Clear(V("t"));
    grid.Resize(2, 1);
    EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"'t'", "'t'"}));
    grid.Resize(3, 3);
    EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"'t'", "'t'", "0"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"'t'", "0", "0"})) << "cells outside the smaller size are 0";
    grid.Resize(0, 5);
    EXPECT_EQ(grid.Width(), 0);
    EXPECT_EQ(grid.Cell(0, 0), nullptr);
    // The whole call is refused, so even the valid height 2 is not taken over.
    grid.Resize(-1, 2);
    EXPECT_EQ(grid.Height(), 5) << "negative sizes do nothing";

    CDS_Grid table(2, 3);
    const double keys[] = {3, 1, 2};
    for (int y = 0; y < 3; y++) {
        Set(table, 0, y, V(keys[y]));
        // Column 1 records the row each key started in, which shows whether rows travel as a unit.
        Set(table, 1, y, V(y));
    }
    table.SortByColumn(0, -1);
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"0", "2", "1"})) << "whole rows move";
    table.SortByColumn(0, 1);
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"1", "2", "3"}));
    // Column 5 and column -1 do not exist in this grid, and sorting by them leaves the order
    // alone.
    table.SortByColumn(5, 1);
    table.SortByColumn(-1, 1);
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"1", "2", "3"}));

    CDS_Grid mixed(1, 2);
    Set(mixed, 0, 0, V(2));
    Set(mixed, 0, 1, V("a"));
    mixed.SortByColumn(0, 1);
    EXPECT_EQ(Column(mixed, 0), (std::vector<std::string>{"'a'", "2"})) << "ascending puts texts first";

    // Keys that the plain difference cannot order (NaN, infinities, missing
    // texts) still sort in a consistent order.
    CDS_Grid odd(1, 40);
    // A string value whose text pointer is null; Describe shows it like an empty text.
    ScriptValue missing{};
    missing.kind = VALUE_STRING;
    // Five kinds of key take turns, giving 8 rows of each. Ascending order should be 16 empty or
    // missing texts, the finite reals 4, 9, up to 39 in rows 16 to 23, then 8 infinities and 8
    // NaNs.
    for (int y = 0; y < 40; y++) {
        switch (y % 5) {
            case 0: Set(odd, 0, y, V(NaN)); break;
            case 1: Set(odd, 0, y, &missing); break;
            case 2: Set(odd, 0, y, V(std::numeric_limits<double>::infinity())); break;
            case 3: Set(odd, 0, y, V("")); break;
            default: Set(odd, 0, y, V(y)); break;
        }
    }
    odd.SortByColumn(0, 1);
    for (int y = 0; y < 16; y++) EXPECT_EQ(Describe(odd.Cell(0, y)), "''") << y;
    for (int y = 1; y < 8; y++) EXPECT_LT(odd.Cell(0, 15 + y)->real, odd.Cell(0, 16 + y)->real);
    EXPECT_EQ(Describe(odd.Cell(0, 24)), "inf");
    EXPECT_EQ(Describe(odd.Cell(0, 39)), "nan");

    CDS_Grid one(1, 1);
    Set(one, 0, 0, V("only"));
    one.Shuffle();
    EXPECT_EQ(Describe(one.Cell(0, 0)), "'only'");
    Random_SetSeed(77);
    CDS_Grid empty(0, 3);
    empty.Shuffle();
    // The first draw after the shuffle must equal the first draw from a fresh seed, which holds
    // only if the shuffle consumed no numbers.
    uint32_t next = Random_Next();
    Random_SetSeed(77);
    EXPECT_EQ(Random_Next(), next) << "shuffling a grid without cells draws nothing";

    // Each round draws x1, x2, y1, y2 in that order.
    CDS_Grid replayed(3, 2);
    for (int i = 0; i < 6; i++) Set(replayed, i % 3, i / 3, V(i));
    Random_SetSeed(5);
    replayed.Shuffle();
    int expected[3][2];
    for (int i = 0; i < 6; i++) expected[i % 3][i / 3] = i;
    Random_SetSeed(5);
    for (int round = 0; round < 6 * 8; round++) {
        // Separate declarators are initialised from left to right, which fixes the order of the
        // draws; as arguments of one call their order would be unspecified.
        int x1 = Random_Int(3), x2 = Random_Int(3), y1 = Random_Int(2), y2 = Random_Int(2);
        std::swap(expected[x1][y1], expected[x2][y2]);
    }
    for (int i = 0; i < 6; i++) EXPECT_EQ(replayed.Cell(i % 3, i / 3)->real, expected[i % 3][i / 3]) << i;
    CDS_Grid many(4, 4);
    for (int i = 0; i < 16; i++) Set(many, i % 4, i / 4, V(i));
    many.Shuffle();
    // The values 0 to 15 add up to 120, so a lost or doubled cell would normally change the sum.
    EXPECT_EQ(many.RegionSum(0, 0, 3, 3), 120) << "a shuffle only moves cells";

    CDS_Grid copy(1, 1);
    copy.Assign(&many);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(copy.RegionSum(0, 0, 3, 3), 120);
    // Assigning a grid to itself must not release the cells it is about to read.
    copy.Assign(&copy);
    EXPECT_EQ(copy.RegionSum(0, 0, 3, 3), 120);
    CDS_Grid small(1, 1);
    many.Assign(&small);
    EXPECT_EQ(many.Width(), 1);
    EXPECT_EQ(many.Height(), 1);
}
