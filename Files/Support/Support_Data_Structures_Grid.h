// CDS_Grid: a rectangle of owned cells, column x and row y, stored column by
// column (each column one contiguous array, row 0 first). Every cell always
// holds a value; a new cell is the real 0. Grids never hold marked entries.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

// The operations of DS_CombineValue.
enum DSCombineOp : int32_t {
    DS_COMBINE_SET = 1,
    DS_COMBINE_ADD = 2,
    DS_COMBINE_MULTIPLY = 3,
};

// Combines a value into a cell:
// - set: the cell becomes a copy of the value;
// - add: two reals add, two strings join (cut to 1023 bytes), any other pair
//   of kinds sets;
// - multiply: two reals multiply, anything else leaves the cell;
// - any other op: nothing.
void DS_CombineValue(int32_t op, ScriptValue* cell, const ScriptValue* value);

struct DS_GridColumn {
    int32_t cellCount;  // equal to the grid's height
    ScriptValue* cells;
};

class CDS_Grid {
public:
    // width columns of height cells, all the real 0 (negative sizes count as 0).
    CDS_Grid(int32_t width, int32_t height);
    virtual ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    // Keeps the cells that remain inside; new cells are the real 0. Negative
    // sizes do nothing.
    void Resize(int32_t new_width, int32_t new_height);
    // Every cell takes a copy of the value.
    void Clear(const ScriptValue* value);
    // The cell at (x, y), or null outside the grid.
    ScriptValue* Cell(int32_t x, int32_t y) const;
    // The cell, or null after the reading message on the error console
    // (`grid_index` only names the grid in the message).
    ScriptValue* GetCell(int32_t grid_index, int32_t x, int32_t y) const;
    // DS_CombineValue on one cell, or the writing message.
    void CombineCell(int32_t grid_index, int32_t op, int32_t x, int32_t y, const ScriptValue* value);
    // DS_CombineValue on every cell of a region (corners in either order,
    // clipped to the grid) or of a disk (reals, not rounded).
    void CombineRegion(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value);
    void CombineDisk(int32_t op, double xm, double ym, double r, const ScriptValue* value);
    // Each cell of the source region combined into this grid from (xpos,
    // ypos) on; the source may be this grid, in which case every source cell
    // is read before it is overwritten.
    void CombineGridRegion(int32_t op, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           int32_t xpos, int32_t ypos);

    // Statistics over the real cells of a region or a disk (texts and arrays
    // are skipped): the sum, the maximum (-100000000 when nothing is above
    // it), the minimum (100000000 likewise) and the mean (0 without reals).
    double RegionSum(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    double RegionMax(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    double RegionMin(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    double RegionMean(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    double DiskSum(double xm, double ym, double r) const;
    double DiskMax(double xm, double ym, double r) const;
    double DiskMin(double xm, double ym, double r) const;
    double DiskMean(double xm, double ym, double r) const;

    // The first cell, column by column, that compares equal to the value
    // (DS_CompareValues): 1, its column, its row; 0 for all three when none.
    double RegionValueExists(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value) const;
    double RegionValueX(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value) const;
    double RegionValueY(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value) const;
    double DiskValueExists(double xm, double ym, double r, const ScriptValue* value) const;
    double DiskValueX(double xm, double ym, double r, const ScriptValue* value) const;
    double DiskValueY(double xm, double ym, double r, const ScriptValue* value) const;

    // width x height x 8 swaps of two cells drawn at random.
    void Shuffle();
    // Reorders the rows by the cells of one column, ascending (direction +1)
    // or descending (-1); strings sort before reals when ascending. Rows with
    // equal keys end in no defined order. A column outside the grid does
    // nothing.
    void SortByColumn(int32_t column, int32_t direction);
    // Becomes a copy of the other grid; the grid itself changes nothing.
    void Assign(const CDS_Grid* other);

    char* WriteToString() const;
    bool ReadFromString(const char* text);

private:
    struct Span {
        int32_t xlo, xhi, ylo, yhi;
        bool disk;
        double xm, ym, r;
    };
    Span RegionSpan(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    Span DiskSpan(double xm, double ym, double r) const;
    // Calls visit(x, y, cell) for every cell of a span, column by column;
    // stops when visit answers false.
    template <typename Visit>
    void ForEachCell(const Span& span, Visit visit) const;
    double Sum(const Span& span) const;
    double Max(const Span& span) const;
    double Min(const Span& span) const;
    double Mean(const Span& span) const;
    // The first equal cell of a span: true with its column and row.
    bool FindValue(const Span& span, const ScriptValue* value, int32_t* x, int32_t* y) const;
    // Releases every cell and frees the columns.
    void FreeCells();

    int32_t width = 0;
    int32_t height = 0;
    int32_t columnCount = 0;
    DS_GridColumn* columns = nullptr;
};

// A new grid in the first free slot of the grid table; -1 (no grid) for a
// negative size.
int32_t DS_GridCreate(int32_t width, int32_t height);
// The cell (x, y) of the grid at an index takes a copy of the value, or the
// writing message when (x, y) lies outside; nothing when no grid is there.
void DS_GridSet(int32_t grid_index, int32_t x, int32_t y, const ScriptValue* value);
