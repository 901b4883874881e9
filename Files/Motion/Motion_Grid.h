// Motion-planning grids: a rectangle of the room in equal cells, each free
// or forbidden, and a breadth-first search over the free cells that writes a
// shortest route between two points into a path. Grids are addressed by
// index; a destroyed grid's index goes to the next one made. An index that
// names no grid makes every operation do nothing (the search answers false).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CObjectInstance;
class CPath;

constexpr int32_t GRID_CELL_FREE = 0;
constexpr int32_t GRID_CELL_FORBIDDEN = -1;

class CGrid {
public:
    CGrid(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cell_width, int32_t cell_height);
    virtual ~CGrid() = default;

    // Every cell free.
    void Clear();
    // Cell (column, row): 0 free, -1 forbidden; -1 outside the grid.
    int32_t Cell(int32_t column, int32_t row) const;
    // Sets the cell free (0) or forbidden (-1); nothing happens outside the
    // grid.
    void SetCell(int32_t column, int32_t row, int32_t value);
    // Every cell that the pixel rectangle touches (bounds inclusive).
    void SetRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value);
    // Forbids the cells under the instance's box; with `precise` only those
    // whose pixels meet its mask.
    void AddInstance(CObjectInstance* instance, bool precise);
    // Fills the path with the route of fewest moves (straight and, with
    // `diagonal`, corner to corner where both sides are free too) from the
    // start point to the goal point; false, with the path untouched, when
    // either lies outside the grid or on a forbidden cell, or no route exists.
    bool FindPath(CPath* path, int32_t x_start, int32_t y_start, int32_t x_goal, int32_t y_goal, bool diagonal);
    // Forbidden cells red, free ones green, in the drawing alpha.
    void Draw() const;

    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }

private:
    // The index of cell (column, row) in the cells, column by column.
    size_t IndexOf(int64_t column, int64_t row) const { return size_t(column) * size_t(rows_) + size_t(row); }
    // The column (row) of a pixel coordinate, toward zero.
    int64_t ColumnOf(int64_t x) const { return (x - left_) / cellWidth_; }
    int64_t RowOf(int64_t y) const { return (y - top_) / cellHeight_; }
    void SetRange(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t value,
                  CObjectInstance* precise_instance);
    bool Inside(int32_t x, int32_t y) const;
    int32_t CentreX(int32_t column) const;
    int32_t CentreY(int32_t row) const;

    int32_t left_, top_;
    int32_t cellWidth_, cellHeight_;
    int32_t columns_, rows_;
    // 0 free, -1 forbidden, column by column: cell (i, j) is i * rows + j.
    // A search keeps its distances apart, in an array shared by every grid.
    std::vector<int8_t> cells_;
};

// A new grid with every cell free, in the first empty slot; -1 when the
// cells would have no size or the grid would be too large to hold.
int32_t MotionGrid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cell_width,
                          int32_t cell_height);
void MotionGrid_Destroy(int32_t grid);
// The grid of an index, or null.
CGrid* MotionGrid_Get(int32_t grid);
void MotionGrid_ClearAll(int32_t grid);
void MotionGrid_Draw(int32_t grid);
void MotionGrid_ClearCell(int32_t grid, int32_t column, int32_t row);
void MotionGrid_AddCell(int32_t grid, int32_t column, int32_t row);
void MotionGrid_ClearRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void MotionGrid_AddRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void MotionGrid_AddInstance(int32_t grid, CObjectInstance* instance, bool precise);
bool MotionGrid_Path(int32_t grid, CPath* path, int32_t x_start, int32_t y_start, int32_t x_goal, int32_t y_goal,
                     bool diagonal);
// Deletes every grid (shutdown).
void MotionGrid_FreeAll();
