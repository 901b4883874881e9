/*
 * Keeps a two-dimensional table of script values and combines, measures, searches, shuffles and
 * sorts its cells. Region and disk calls turn their coordinates into a clipped Span; ForEachCell
 * then walks it and hands each cell to a small visitor that writes, totals or compares. Cells own
 * their contents: overwriting copies the new value in, whereas Shuffle and SortByColumn move cells
 * whole, so each text keeps one owner. DS_GridCreate and DS_GridSet reach grids by index through
 * the shared table.
 */
#include "Files/Support/Support_Data_Structures_Grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Random_Main.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int32_t JOIN_BUFFER_SIZE = 1024;  // the longest join, with its terminator
constexpr double STATISTIC_LOW = -100000000.0;
constexpr double STATISTIC_HIGH = 100000000.0;

// The order of SortByColumn's key cells for ascending sorts: a total order,
// so the sort is never handed an inconsistent comparison. Reals order by
// value with NaN after every number; every non-real orders before every real;
// two strings compare as unsigned bytes (a missing text is the empty text);
// other non-reals order by kind word.
int32_t SortKeyOrder(const ScriptValue* a, const ScriptValue* b) {
    // Reals compare here as full doubles, without the containers' precision: equality within a
    // tolerance is not transitive, and std::sort needs it to be. 16777216 and 16777217 therefore
    // sort apart, although DS_CompareValues calls them equal at the default precision.
    bool a_real = a->kind == VALUE_REAL;
    bool b_real = b->kind == VALUE_REAL;
    if (a_real && b_real) {
        bool a_nan = std::isnan(a->real);
        bool b_nan = std::isnan(b->real);
        // NaN answers false to both < and >, so without this case it would tie with every number
        // and break the order.
        if (a_nan || b_nan) return a_nan == b_nan ? 0 : (a_nan ? 1 : -1);
        return a->real < b->real ? -1 : (a->real > b->real ? 1 : 0);
    }
    if (a_real != b_real) return a_real ? 1 : -1;
    if (a->kind == VALUE_STRING && b->kind == VALUE_STRING) {
        int order = std::strcmp(Value_Text(a), Value_Text(b));
        return order == 0 ? 0 : (order < 0 ? -1 : 1);
    }
    return a->kind == b->kind ? 0 : (a->kind < b->kind ? -1 : 1);
}

void JoinTexts(ScriptValue* cell, const ScriptValue* value) {
    // The join is built in a separate buffer because the cell's own text is both an input and the
    // target. A text of 1000 bytes joined with one of 100 keeps 23 bytes of the second: 1000 + 23
    // = 1023, plus the terminator.
    char joined[JOIN_BUFFER_SIZE];
    const char* first = Value_Text(cell);
    const char* second = Value_Text(value);
    size_t first_length = std::min(std::strlen(first), static_cast<size_t>(JOIN_BUFFER_SIZE - 1));
    std::memcpy(joined, first, first_length);
    size_t second_length = std::min(std::strlen(second), JOIN_BUFFER_SIZE - 1 - first_length);
    std::memcpy(joined + first_length, second, second_length);
    joined[first_length + second_length] = '\0';
    ScriptValue text{};
    text.kind = VALUE_STRING;
    text.text = joined;
    Value_Copy(cell, &text);  // reuses the cell's block when it is large enough
}

}  // namespace

void DS_CombineValue(int32_t op, ScriptValue* cell, const ScriptValue* value) {
    if (cell == value) {  // a cell combined with itself: work from a copy
        // Without the copy, a set would release the cell and so wipe the value before reading it.
        // The inner call gets a different address, so it recurses only once.
        ScriptValue copy{};
        Value_Copy(&copy, value);
        DS_CombineValue(op, cell, &copy);
        Value_Free(&copy);
        return;
    }
    bool both_reals = cell->kind == VALUE_REAL && value->kind == VALUE_REAL;
    switch (op) {
        case DS_COMBINE_ADD:
            if (both_reals) {
                cell->real += value->real;
                return;
            }
            if (cell->kind == VALUE_STRING && value->kind == VALUE_STRING) {
                JoinTexts(cell, value);
                return;
            }
            [[fallthrough]];
        case DS_COMBINE_SET:
            DS_ReleaseEntry(cell);
            Value_Copy(cell, value);
            return;
        case DS_COMBINE_MULTIPLY:
            if (both_reals) cell->real *= value->real;
            return;
        default: return;
    }
}

CDS_Grid::CDS_Grid(int32_t grid_width, int32_t grid_height) {
    Resize(std::max(grid_width, 0), std::max(grid_height, 0));
}

CDS_Grid::~CDS_Grid() { FreeCells(); }

void CDS_Grid::FreeCells() {
    for (int32_t x = 0; x < columnCount; x++) {
        DS_GridColumn& column = columns[x];
        for (int32_t y = 0; y < column.cellCount; y++) Value_Free(&column.cells[y]);
        Memory_Free(column.cells);
    }
    Memory_Free(columns);
    columns = nullptr;
    columnCount = width = height = 0;
}

void CDS_Grid::Resize(int32_t new_width, int32_t new_height) {
    if (new_width < 0 || new_height < 0) return;
    for (int32_t x = new_width; x < columnCount; x++) {
        DS_GridColumn& column = columns[x];
        for (int32_t y = 0; y < column.cellCount; y++) Value_Free(&column.cells[y]);
        Memory_Free(column.cells);
        // With a new width of 0 the column array itself is kept, so the cleared record stops a
        // later widening from finding freed cells.
        column = DS_GridColumn{};
    }
    if (new_width > 0) MEMORY_REALLOC_PTR(&columns, sizeof(DS_GridColumn) * static_cast<size_t>(new_width));
    columnCount = new_width;
    // This loop also fills new columns, which must arrive with cellCount 0 and no cells so that
    // their whole height is grown.
    for (int32_t x = 0; x < new_width; x++) {
        DS_GridColumn& column = columns[x];
        // Rows cut off are zeroed, but their memory stays. Shrinking from 3 rows to 1 and back to
        // 3 thus shows the real 0 in rows 1 and 2, not the old values.
        for (int32_t y = new_height; y < column.cellCount; y++) DS_ReleaseEntry(&column.cells[y]);
        if (new_height > column.cellCount) DS_GrowEntries(&column.cells, new_height);
        column.cellCount = new_height;
    }
    width = new_width;
    height = new_height;
}

void CDS_Grid::Clear(const ScriptValue* value) {
    for (int32_t x = 0; x < width; x++) {
        for (int32_t y = 0; y < height; y++) {
            ScriptValue* cell = &columns[x].cells[y];
            // The value may be a cell of this grid; releasing it would wipe the source for the
            // cells still to come.
            if (cell == value) continue;
            DS_ReleaseEntry(cell);
            Value_Copy(cell, value);
        }
    }
}

ScriptValue* CDS_Grid::Cell(int32_t x, int32_t y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) return nullptr;
    return &columns[x].cells[y];
}

ScriptValue* CDS_Grid::GetCell(int32_t grid_index, int32_t x, int32_t y) const {
    ScriptValue* cell = Cell(x, y);
    if (!cell) {
        Console_Output->Output("Grid %d, index out of bounds reading [%d,%d] - size is [%d,%d]\n", grid_index, x, y,
                               width, height);
    }
    return cell;
}

void CDS_Grid::CombineCell(int32_t grid_index, int32_t op, int32_t x, int32_t y, const ScriptValue* value) {
    ScriptValue* cell = Cell(x, y);
    if (!cell) {
        Console_Output->Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", grid_index, x, y,
                               width, height);
        return;
    }
    DS_CombineValue(op, cell, value);
}

// Clipping can leave the low bound above the high one, which ForEachCell treats as no cells. At
// width 4, x1 = 5 and x2 = -2 give columns 0 to 3, while 6 and 8 give 6 to 3, hence none.
CDS_Grid::Span CDS_Grid::RegionSpan(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    Span span{};
    span.xlo = std::max(std::min(x1, x2), 0);
    span.xhi = std::min(std::max(x1, x2), width - 1);
    span.ylo = std::max(std::min(y1, y2), 0);
    span.yhi = std::min(std::max(y1, y2), height - 1);
    return span;
}

CDS_Grid::Span CDS_Grid::DiskSpan(double xm, double ym, double r) const {
    Span span{0, -1, 0, -1, true, xm, ym, r};
    // A negative radius, or a centre or radius that is not a number, has no cells.
    if (!(r >= 0) || std::isnan(xm) || std::isnan(ym)) return span;
    // The bounds are rounded outwards and clipped as doubles, so a huge centre or radius is
    // brought into the grid's range before the casts to int32_t, which would otherwise be
    // undefined.
    double xlo = std::max(std::floor(xm - r), 0.0);
    double xhi = std::min(std::ceil(xm + r), width - 1.0);
    double ylo = std::max(std::floor(ym - r), 0.0);
    double yhi = std::min(std::ceil(ym + r), height - 1.0);
    // The comparisons are negated so that NaN also ends here: an infinite centre with an infinite
    // radius gives infinity minus infinity.
    if (!(xlo <= xhi) || !(ylo <= yhi)) return span;
    span.xlo = static_cast<int32_t>(xlo);
    span.xhi = static_cast<int32_t>(xhi);
    span.ylo = static_cast<int32_t>(ylo);
    span.yhi = static_cast<int32_t>(yhi);
    return span;
}

template <typename Visit>
void CDS_Grid::ForEachCell(const Span& span, Visit visit) const {
    for (int32_t x = span.xlo; x <= span.xhi; x++) {
        for (int32_t y = span.ylo; y <= span.yhi; y++) {
            if (span.disk) {
                double dx = x - span.xm;
                double dy = y - span.ym;
                // The span is only the box around the disk; the squared distance picks the cells,
                // edge included. In a large enough grid, centre (2, 2) with radius 1 walks a box
                // of 9 cells and keeps 5, because each corner has 1 + 1 > 1.
                if (dx * dx + dy * dy > span.r * span.r) continue;
            }
            if (!visit(x, y, &columns[x].cells[y])) return;
        }
    }
}

void CDS_Grid::CombineRegion(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value) {
    ForEachCell(RegionSpan(x1, y1, x2, y2), [&](int32_t, int32_t, ScriptValue* cell) {
        DS_CombineValue(op, cell, value);
        return true;
    });
}

void CDS_Grid::CombineDisk(int32_t op, double xm, double ym, double r, const ScriptValue* value) {
    ForEachCell(DiskSpan(xm, ym, r), [&](int32_t, int32_t, ScriptValue* cell) {
        DS_CombineValue(op, cell, value);
        return true;
    });
}

void CDS_Grid::CombineGridRegion(int32_t op, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t xpos, int32_t ypos) {
    if (!source) return;
    // In 64 bits: the shifts below may pass the 32-bit range.
    int64_t xlo = std::max(std::min(x1, x2), 0);
    int64_t xhi = std::min(std::max(x1, x2), source->width - 1);
    int64_t ylo = std::max(std::min(y1, y2), 0);
    int64_t yhi = std::min(std::max(y1, y2), source->height - 1);
    int64_t to_x = xpos, to_y = ypos;
    // A negative target drops that many source cells: xpos -2 with source columns 0 to 4 leaves
    // columns 2 to 4, written from column 0 on.
    if (to_x < 0) {
        xlo -= to_x;
        to_x = 0;
    }
    if (to_y < 0) {
        ylo -= to_y;
        to_y = 0;
    }
    // Cuts the source so that the copy ends at this grid's last column. With width 5, target 3 and
    // source 0 to 4, 4 - 0 + 3 = 7 > 4, so xhi becomes 4 - 3 + 0 = 1: columns 0 and 1 land on 3
    // and 4.
    if (xhi - xlo + to_x > width - 1) xhi = width - 1 - to_x + xlo;
    if (yhi - ylo + to_y > height - 1) yhi = height - 1 - to_y + ylo;
    if (xlo > xhi || ylo > yhi) return;

    // When source and target overlap in one grid, the walk starts from the side the cells move
    // towards. Copying columns 0 to 2 onto 1 to 3 goes 2, 1, 0; going up would overwrite column 1
    // before it was read. With no shift in x, the y direction decides.
    bool x_down = xlo < to_x;
    bool y_down = ylo < to_y;
    for (int64_t i = 0; i <= xhi - xlo; i++) {
        int64_t x = x_down ? xhi - i : xlo + i;
        for (int64_t j = 0; j <= yhi - ylo; j++) {
            int64_t y = y_down ? yhi - j : ylo + j;
            int64_t dx = to_x + x - xlo, dy = to_y + y - ylo;
            if (x >= source->width || y >= source->height || dx >= width || dy >= height) continue;
            DS_CombineValue(op, &columns[dx].cells[dy], &source->columns[x].cells[y]);
        }
    }
}

double CDS_Grid::Sum(const Span& span) const {
    double sum = 0;
    ForEachCell(span, [&](int32_t, int32_t, const ScriptValue* cell) {
        if (cell->kind == VALUE_REAL) sum += cell->real;
        return true;
    });
    return sum;
}

double CDS_Grid::Max(const Span& span) const {
    double best = STATISTIC_LOW;
    ForEachCell(span, [&](int32_t, int32_t, const ScriptValue* cell) {
        if (cell->kind == VALUE_REAL && !(cell->real < best)) best = cell->real;
        return true;
    });
    return best;
}

double CDS_Grid::Min(const Span& span) const {
    double best = STATISTIC_HIGH;
    ForEachCell(span, [&](int32_t, int32_t, const ScriptValue* cell) {
        if (cell->kind == VALUE_REAL && !(cell->real > best)) best = cell->real;
        return true;
    });
    return best;
}

double CDS_Grid::Mean(const Span& span) const {
    double sum = 0;
    int64_t reals = 0;
    ForEachCell(span, [&](int32_t, int32_t, const ScriptValue* cell) {
        if (cell->kind == VALUE_REAL) {
            sum += cell->real;
            reals++;
        }
        return true;
    });
    // The divisor counts reals only: cells 2, "a" and 4 give 6 / 2 = 3. Without the zero test, a
    // span without reals would give NaN.
    return reals == 0 ? 0 : sum / static_cast<double>(reals);
}

// Column and row are set to 0 before the walk, so RegionValueX and the other position calls can
// ignore the returned flag.
bool CDS_Grid::FindValue(const Span& span, const ScriptValue* value, int32_t* found_x, int32_t* found_y) const {
    bool found = false;
    *found_x = *found_y = 0;
    ForEachCell(span, [&](int32_t x, int32_t y, const ScriptValue* cell) {
        if (DS_CompareValues(cell, value) != 0) return true;
        found = true;
        *found_x = x;
        *found_y = y;
        return false;
    });
    return found;
}

double CDS_Grid::RegionSum(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    return Sum(RegionSpan(x1, y1, x2, y2));
}
double CDS_Grid::RegionMax(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    return Max(RegionSpan(x1, y1, x2, y2));
}
double CDS_Grid::RegionMin(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    return Min(RegionSpan(x1, y1, x2, y2));
}
double CDS_Grid::RegionMean(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    return Mean(RegionSpan(x1, y1, x2, y2));
}
double CDS_Grid::DiskSum(double xm, double ym, double r) const { return Sum(DiskSpan(xm, ym, r)); }
double CDS_Grid::DiskMax(double xm, double ym, double r) const { return Max(DiskSpan(xm, ym, r)); }
double CDS_Grid::DiskMin(double xm, double ym, double r) const { return Min(DiskSpan(xm, ym, r)); }
double CDS_Grid::DiskMean(double xm, double ym, double r) const { return Mean(DiskSpan(xm, ym, r)); }

double CDS_Grid::RegionValueExists(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value) const {
    int32_t x, y;
    return FindValue(RegionSpan(x1, y1, x2, y2), value, &x, &y) ? 1 : 0;
}
// A result of 0 means column 0 or no match; RegionValueExists tells the two apart.
double CDS_Grid::RegionValueX(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value) const {
    int32_t x, y;
    FindValue(RegionSpan(x1, y1, x2, y2), value, &x, &y);
    return x;
}
double CDS_Grid::RegionValueY(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value) const {
    int32_t x, y;
    FindValue(RegionSpan(x1, y1, x2, y2), value, &x, &y);
    return y;
}
double CDS_Grid::DiskValueExists(double xm, double ym, double r, const ScriptValue* value) const {
    int32_t x, y;
    return FindValue(DiskSpan(xm, ym, r), value, &x, &y) ? 1 : 0;
}
double CDS_Grid::DiskValueX(double xm, double ym, double r, const ScriptValue* value) const {
    int32_t x, y;
    FindValue(DiskSpan(xm, ym, r), value, &x, &y);
    return x;
}
double CDS_Grid::DiskValueY(double xm, double ym, double r, const ScriptValue* value) const {
    int32_t x, y;
    FindValue(DiskSpan(xm, ym, r), value, &x, &y);
    return y;
}

void CDS_Grid::Shuffle() {
    // A grid of 3 by 2 makes 48 swaps. An empty grid has 0 rounds, so Random_Int is never asked
    // for a range of 0.
    int64_t rounds = static_cast<int64_t>(width) * height * 8;
    for (int64_t round = 0; round < rounds; round++) {
        int32_t x1 = Random_Int(width);
        int32_t x2 = Random_Int(width);
        int32_t y1 = Random_Int(height);
        int32_t y2 = Random_Int(height);
        std::swap(columns[x1].cells[y1], columns[x2].cells[y2]);
    }
}

void CDS_Grid::SortByColumn(int32_t column, int32_t direction) {
    if (column < 0 || column >= width || height <= 1) return;
    const ScriptValue* keys = columns[column].cells;
    // Row numbers are sorted, not cells, so the keys stay put while they are compared. Ascending
    // keys 3, 1, 2 give the order 1, 2, 0: new row 0 takes old row 1, and so on.
    std::vector<int32_t> order(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; y++) order[y] = y;
    // A direction of 0 sorts ascending too. Descending flips the whole order, so NaN comes first,
    // then the numbers, then the texts.
    int32_t sign = direction < 0 ? -1 : 1;
    std::sort(order.begin(), order.end(),
              [&](int32_t a, int32_t b) { return SortKeyOrder(&keys[a], &keys[b]) * sign < 0; });
    // Cells move whole through one column-sized copy: nothing is copied or released.
    std::vector<ScriptValue> moved(static_cast<size_t>(height));
    for (int32_t x = 0; x < width; x++) {
        ScriptValue* cells = columns[x].cells;
        std::memcpy(moved.data(), cells, sizeof(ScriptValue) * static_cast<size_t>(height));
        for (int32_t y = 0; y < height; y++) cells[y] = moved[order[y]];
    }
}

void CDS_Grid::Assign(const CDS_Grid* other) {
    // Assigning a grid to itself must stop here, because the loop releases each cell before
    // reading its source.
    if (!other || other == this) return;
    Resize(other->width, other->height);
    for (int32_t x = 0; x < width; x++) {
        for (int32_t y = 0; y < height; y++) {
            DS_ReleaseEntry(&columns[x].cells[y]);
            Value_Copy(&columns[x].cells[y], &other->columns[x].cells[y]);
        }
    }
}

int32_t DS_GridCreate(int32_t grid_width, int32_t grid_height) {
    if (grid_width < 0 || grid_height < 0) return -1;
    return DS_TableTake(&DS_Grids, new CDS_Grid(grid_width, grid_height));
}

void DS_GridSet(int32_t grid_index, int32_t x, int32_t y, const ScriptValue* value) {
    CDS_Grid* grid = DS_TableGet(DS_Grids, grid_index);
    if (!grid) return;
    ScriptValue* cell = grid->Cell(x, y);
    if (!cell) {
        Console_Output->Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", grid_index, x, y,
                               grid->Width(), grid->Height());
        return;
    }
    // When both are the same cell, the release below would wipe the value before the copy.
    if (cell == value) return;
    DS_ReleaseEntry(cell);
    Value_Copy(cell, value);
}
