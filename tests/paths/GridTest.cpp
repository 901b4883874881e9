// Motion-planning grids: cells forbidden by hand, by rectangles and by
// instances, and routes found around them (with and without diagonal
// moves) or not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Path/Path_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "tests/paths/PathsSupport.h"

namespace {

class Grids : public PathsFixture {
protected:
    // The cells as rows of '.' (free) and '#' (forbidden).
    static std::string Picture(int32_t grid) {
        const CGrid* g = MotionGrid_Get(grid);
        std::string picture;
        for (int32_t j = 0; j < g->Rows(); j++) {
            for (int32_t i = 0; i < g->Columns(); i++) picture += g->Cell(i, j) == GRID_CELL_FORBIDDEN ? '#' : '.';
            picture += '\n';
        }
        return picture;
    }
    // A grid of 10-pixel cells at (0, 0) drawn as rows of '.' and '#'.
    static int32_t Drawn(std::initializer_list<const char*> rows) {
        int32_t columns = static_cast<int32_t>(std::strlen(*rows.begin()));
        int32_t grid = MotionGrid_Create(0, 0, columns, static_cast<int32_t>(rows.size()), 10, 10);
        int32_t j = 0;
        for (const char* row : rows) {
            for (int32_t i = 0; i < columns; i++)
                if (row[i] == '#') MotionGrid_AddCell(grid, i, j);
            j++;
        }
        return grid;
    }
    // Each point lies on a free cell and one move (straight or diagonal,
    // not between two forbidden cells) from the one before.
    static void ExpectValidRoute(int32_t grid, const CPath* path) {
        const CGrid* g = MotionGrid_Get(grid);
        for (int32_t k = 0; k < path->GetNumber(); k++) {
            int32_t i = static_cast<int32_t>(path->GetPoint(k).x) / 10, j = static_cast<int32_t>(path->GetPoint(k).y) / 10;
            EXPECT_EQ(g->Cell(i, j), GRID_CELL_FREE) << k;
            if (k == 0) continue;
            int32_t pi = static_cast<int32_t>(path->GetPoint(k - 1).x) / 10;
            int32_t pj = static_cast<int32_t>(path->GetPoint(k - 1).y) / 10;
            EXPECT_LE(std::abs(i - pi), 1) << k;
            EXPECT_LE(std::abs(j - pj), 1) << k;
            if (i != pi && j != pj) {
                EXPECT_EQ(g->Cell(pi, j), GRID_CELL_FREE) << "corner cut at " << k;
                EXPECT_EQ(g->Cell(i, pj), GRID_CELL_FREE) << "corner cut at " << k;
            }
        }
    }
    int32_t NewPath() {
        int32_t path = Path_Add();
        Path_Get(path)->SetClosed(0);
        return path;
    }
    double GridPath(int32_t grid, int32_t path, int32_t xs, int32_t ys, int32_t xg, int32_t yg, bool diagonal) {
        return Call("mp_grid_path", {double(grid), double(path), double(xs), double(ys), double(xg), double(yg),
                                     diagonal ? 1.0 : 0.0});
    }
};

TEST_F(Grids, CellsAndRectangles) {
    int32_t grid = static_cast<int32_t>(Call("mp_grid_create", {0, 0, 10, 5, 32, 32}));
    ASSERT_EQ(grid, 0);
    Call("mp_grid_add_cell", {double(grid), 2, 7});  // no row 7
    Call("mp_grid_add_cell", {double(grid), 3, 1});
    Call("mp_grid_clear_cell", {double(grid), 3, 7});
    EXPECT_EQ(Picture(grid), "..........\n...#......\n..........\n..........\n..........\n");
    Call("mp_grid_clear_all", {double(grid)});
    // Beside the origin by less than a cell still counts as column and row 0.
    Call("mp_grid_add_rectangle", {double(grid), -20, -20, 5, 5});
    EXPECT_EQ(Picture(grid), "#.........\n..........\n..........\n..........\n..........\n");
    Call("mp_grid_add_rectangle", {double(grid), 300, 150, 64, 100});  // corners in any order
    EXPECT_EQ(Picture(grid), "#.........\n..........\n..........\n..########\n..########\n");
    Call("mp_grid_clear_rectangle", {double(grid), 96, 96, 200, 200});
    EXPECT_EQ(Picture(grid), "#.........\n..........\n..........\n..#....###\n..#....###\n");
    Call("mp_grid_add_rectangle", {double(grid), 1000, 1000, 2000, 2000});  // beside the grid
    Call("mp_grid_add_rectangle", {double(grid), -2000, 0, -1000, 0});
    EXPECT_EQ(Picture(grid), "#.........\n..........\n..........\n..#....###\n..#....###\n");

    // A destroyed grid's index goes to the next one; bad indexes do nothing.
    Call("mp_grid_destroy", {double(grid)});
    EXPECT_EQ(MotionGrid_Get(grid), nullptr);
    Call("mp_grid_add_cell", {double(grid), 0, 0});
    EXPECT_EQ(Call("mp_grid_create", {0, 0, 2, 2, 8, 8}), 0);
    EXPECT_EQ(Call("mp_grid_create", {0, 0, 2, 2, 8, 8}), 1);
    // Cells of no size cannot map a pixel: no grid.
    EXPECT_EQ(Call("mp_grid_create", {0, 0, 2, 2, 0, 8}), -1);
    EXPECT_EQ(Call("mp_grid_create", {0, 0, 2, 2, 8, -1}), -1);
    EXPECT_EQ(Call("mp_grid_create", {0, 0, -2, 2, 8, 8}), -1);
}

TEST_F(Grids, InstancesForbidTheCellsUnderThem) {
    int32_t grid = MotionGrid_Create(0, 0, 6, 4, 20, 20);
    Make(OBJ_WALL, 25, 5);           // box 25..40 x 5..20: columns 1-2, rows 0-1
    Make(OBJ_WALL, 100, 60, 8, 8);   // one cell
    Make(OBJ_BLOCK, 0, 60, 4, 4);
    Call("mp_grid_add_instances", {double(grid), OBJ_WALL, 0});
    EXPECT_EQ(Picture(grid), ".##...\n.##...\n......\n.....#\n");
    Call("mp_grid_add_instances", {double(grid), -3, 0});  // every instance
    EXPECT_EQ(Picture(grid), ".##...\n.##...\n......\n#....#\n");
    // Precise: the same for boxes, since these sprites have no masks.
    MotionGrid_ClearAll(grid);
    Call("mp_grid_add_instances", {double(grid), OBJ_WALL, 1});
    EXPECT_EQ(Picture(grid), ".##...\n.##...\n......\n.....#\n");
}

TEST_F(Grids, PreciseInstancesForbidOnlyTheCellsTheirMaskMeets) {
    // A 32 x 32 precise sprite, opaque in its top-left 8 x 8 corner and at
    // its bottom-right pixel: the box covers 4 x 4 cells of 8 pixels.
    std::vector<uint32_t> pixels(32 * 32, 0);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) pixels[size_t(y * 32 + x)] = 0xFFFFFFFFu;
    pixels[32 * 32 - 1] = 0xFFFFFFFFu;
    int32_t sprite = Sprite_AddEmpty();
    ASSERT_TRUE(Sprite_Get(sprite)->LoadFromBitmapData(pixels.data(), 32, 32, 1, true, false, false, 0, 0, true));
    Sprite_Get(sprite)->transparent = true;
    Sprite_Get(sprite)->CreateMask();
    CObjectInstance* wall = Instance_Create(OBJ_WALL, 0, 0);
    Instance_SetSpriteIndex(wall, sprite);
    int32_t grid = MotionGrid_Create(0, 0, 5, 5, 8, 8);
    MotionGrid_AddInstance(grid, wall, false);
    EXPECT_EQ(Picture(grid), "####.\n####.\n####.\n####.\n.....\n");
    MotionGrid_ClearAll(grid);
    MotionGrid_AddCell(grid, 4, 4);  // a forbidden cell stays forbidden
    MotionGrid_AddInstance(grid, wall, true);
    EXPECT_EQ(Picture(grid), "#....\n.....\n.....\n...#.\n....#\n");
}

TEST_F(Grids, RoutesAroundAWall) {
    int32_t grid = Drawn({
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        ".....",
    });
    int32_t path = NewPath();
    // Straight moves only: down, across the bottom row and up: 12 moves.
    ASSERT_EQ(GridPath(grid, path, 3, 4, 47, 2, false), 1);
    const CPath* p = Path_Get(path);
    ASSERT_EQ(p->GetNumber(), 13);
    EXPECT_EQ(p->GetPoint(0).x, 3);  // the start and the goal exactly
    EXPECT_EQ(p->GetPoint(0).y, 4);
    EXPECT_EQ(p->GetPoint(12).x, 47);
    EXPECT_EQ(p->GetPoint(12).y, 2);
    EXPECT_EQ(p->GetPoint(1).x, 5);  // cell centres between
    EXPECT_EQ(p->GetPoint(1).y, 15);
    EXPECT_EQ(p->GetPoint(6).x, 25);
    EXPECT_EQ(p->GetPoint(6).y, 45);
    EXPECT_EQ(p->GetKind(), 0);
    EXPECT_EQ(p->GetClosed(), 0);
    ExpectValidRoute(grid, p);
    // Diagonals cut the way down and up, never round the wall's foot.
    ASSERT_EQ(GridPath(grid, path, 3, 4, 47, 2, true), 1);
    EXPECT_EQ(p->GetNumber(), 11);  // 10 moves
    ExpectValidRoute(grid, p);
    int32_t diagonal_points = p->GetNumber();
    // The same again: the first search's distances are gone.
    ASSERT_EQ(GridPath(grid, path, 3, 4, 47, 2, true), 1);
    EXPECT_EQ(p->GetNumber(), diagonal_points);
    for (int32_t i = 0; i < 5; i++)
        for (int32_t j = 0; j < 5; j++) EXPECT_LE(MotionGrid_Get(grid)->Cell(i, j), 0);
}

TEST_F(Grids, TheRouteBackNeverSlipsPastAForbiddenCorner) {
    // The search reaches the goal cell (0, 1) from (1, 0); (1, 2) lies as
    // near the start, but the move from it to the goal would pass the
    // forbidden corner of (0, 2).
    int32_t grid = Drawn({
        "....",
        "..#.",
        "#...",
        "#...",
    });
    int32_t path = NewPath();
    ASSERT_EQ(GridPath(grid, path, 35, 15, 5, 15, true), 1);
    const CPath* p = Path_Get(path);
    ExpectValidRoute(grid, p);
    ASSERT_EQ(p->GetNumber(), 5);
    const float expected[][2] = {{35, 15}, {35, 5}, {25, 5}, {15, 5}, {5, 15}};
    for (int32_t i = 0; i < 5; i++) {
        EXPECT_EQ(p->GetPoint(i).x, expected[i][0]) << i;
        EXPECT_EQ(p->GetPoint(i).y, expected[i][1]) << i;
    }
}

TEST_F(Grids, NoRoute) {
    int32_t path = NewPath();
    Path_Get(path)->AddPoint(1, 2, 100);
    const CPath* p = Path_Get(path);
    struct Case {
        std::initializer_list<const char*> rows;
        int32_t xs, ys, xg, yg;
        bool diagonal;
        const char* what;
    };
    const Case cases[] = {
        {{"..#..", "..#..", "..#.."}, 5, 5, 45, 5, true, "a wall across"},
        {{".#", "#."}, 5, 5, 15, 15, true, "cells that touch at a corner only"},
        {{"...", "..#"}, 5, 5, 25, 15, false, "a goal on a forbidden cell"},
        {{"...", "..."}, -5, 5, 25, 15, false, "a start left of the grid"},
        {{"...", "..."}, 5, 5, 25, -1, false, "a goal above the grid"},
        {{"...", "..."}, 5, 5, 30, 5, false, "a goal right of the grid"},
    };
    // Every grid's search keeps its distances in one shared array: a search
    // that reached cells and failed must leave none behind for the next
    // grid's, here across an open grid of 3 by 3 cells, corner to corner.
    const int32_t open_grid = Drawn({"...", "...", "..."});
    const int32_t across = NewPath();
    for (const Case& c : cases) {
        int32_t grid = Drawn(c.rows);
        EXPECT_EQ(GridPath(grid, path, c.xs, c.ys, c.xg, c.yg, c.diagonal), 0) << c.what;
        EXPECT_EQ(p->GetNumber(), 1) << c.what;  // untouched
        const CGrid* g = MotionGrid_Get(grid);
        for (int32_t i = 0; i < g->Columns(); i++)
            for (int32_t j = 0; j < g->Rows(); j++) EXPECT_LE(g->Cell(i, j), 0) << c.what;
        ASSERT_EQ(GridPath(open_grid, across, 5, 5, 25, 25, true), 1) << c.what;
        EXPECT_EQ(Path_Get(across)->GetNumber(), 3) << c.what;  // two diagonal moves
        MotionGrid_Destroy(grid);
    }
    MotionGrid_Destroy(open_grid);
    // An invalid grid, or a path that does not exist.
    EXPECT_EQ(GridPath(7, path, 5, 5, 5, 5, false), 0);
    int32_t grid = Drawn({".."});
    Error_Reset();
    EXPECT_EQ(GridPath(grid, 99, 5, 5, 15, 5, false), 0);
    EXPECT_NE(LastError().find("Trying to assign to a non-existing path."), std::string::npos);
    // Start and goal in one cell: the two points.
    ASSERT_EQ(GridPath(grid, path, 2, 3, 8, 7, false), 1);
    ASSERT_EQ(p->GetNumber(), 2);
    EXPECT_EQ(p->GetPoint(0).x, 2);
    EXPECT_EQ(p->GetPoint(1).x, 8);
}

}  // namespace
