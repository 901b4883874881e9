#include "Files/Motion/Motion_Grid.h"

#include <algorithm>

#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Collision.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Path/Path_Class.h"

namespace {

// A grid holds at most this many cells (16 MiB of them, and a search over
// one of this size 64 MiB of distances).
constexpr int64_t GRID_MAX_CELLS = int64_t(1) << 24;
constexpr uint32_t COLOUR_RED = 255;
constexpr uint32_t COLOUR_GREEN = 32768;

std::vector<CGrid*>& Grids() {
    static std::vector<CGrid*> grids;
    return grids;
}

// The search's first-in first-out queue of cell indexes, shared by every
// grid; it keeps its room between searches.
std::vector<int32_t>& SearchQueue() {
    static std::vector<int32_t> queue;
    return queue;
}

// The search's distances, by cell index, also shared by every grid: 0 for a
// cell not reached, else its distance in moves from the start plus 1. Only
// a search writes them, and it sets back every one it wrote, so between
// searches all are 0. Kept apart from the grids, a grid takes a byte a cell
// and the distances stay in the caches from one search to the next, however
// many grids there are; they grow to the largest grid searched.
std::vector<int32_t>& SearchDistances(size_t cells) {
    static std::vector<int32_t> distances;
    if (distances.size() < cells) distances.resize(cells, 0);
    return distances;
}

int8_t CellByte(int32_t value) { return value == GRID_CELL_FORBIDDEN ? -1 : 0; }

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

CGrid::CGrid(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cell_width, int32_t cell_height)
    : left_(left),
      top_(top),
      cellWidth_(cell_width),
      cellHeight_(cell_height),
      columns_(columns),
      rows_(rows),
      cells_(size_t(int64_t(columns) * rows), GRID_CELL_FREE) {}

void CGrid::Clear() { std::fill(cells_.begin(), cells_.end(), GRID_CELL_FREE); }

int32_t CGrid::Cell(int32_t column, int32_t row) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return GRID_CELL_FORBIDDEN;
    return cells_[IndexOf(column, row)];
}

void CGrid::SetCell(int32_t column, int32_t row, int32_t value) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
    cells_[IndexOf(column, row)] = CellByte(value);
}

void CGrid::SetRange(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t value,
                     CObjectInstance* precise_instance) {
    int64_t first_column = std::max<int64_t>(0, ColumnOf(std::min(x1, x2)));
    int64_t last_column = std::min<int64_t>(columns_ - 1, ColumnOf(std::max(x1, x2)));
    int64_t first_row = std::max<int64_t>(0, RowOf(std::min(y1, y2)));
    int64_t last_row = std::min<int64_t>(rows_ - 1, RowOf(std::max(y1, y2)));
    for (int64_t i = first_column; i <= last_column; i++) {
        for (int64_t j = first_row; j <= last_row; j++) {
            int8_t& cell = cells_[IndexOf(i, j)];
            if (precise_instance) {
                if (cell == GRID_CELL_FORBIDDEN) continue;
                float cx1 = static_cast<float>(left_ + i * cellWidth_);
                float cy1 = static_cast<float>(top_ + j * cellHeight_);
                float cx2 = static_cast<float>(left_ + (i + 1) * cellWidth_ - 1);
                float cy2 = static_cast<float>(top_ + (j + 1) * cellHeight_ - 1);
                if (!Instance_CollisionRectangle(precise_instance, cx1, cy1, cx2, cy2, true)) continue;
            }
            cell = CellByte(value);
        }
    }
}

void CGrid::SetRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value) {
    SetRange(x1, y1, x2, y2, value, nullptr);
}

void CGrid::AddInstance(CObjectInstance* instance, bool precise) {
    if (!instance) return;
    if (instance->boxDirty) Instance_ComputeBBox(instance);
    SetRange(instance->boxLeft, instance->boxTop, instance->boxRight, instance->boxBottom, GRID_CELL_FORBIDDEN,
             precise ? instance : nullptr);
}

bool CGrid::Inside(int32_t x, int32_t y) const {
    return x >= left_ && x < int64_t(left_) + int64_t(columns_) * cellWidth_ && y >= top_ &&
           y < int64_t(top_) + int64_t(rows_) * cellHeight_;
}

int32_t CGrid::CentreX(int32_t column) const {
    return Clamp32(left_ + int64_t(column) * cellWidth_ + cellWidth_ / 2);
}
int32_t CGrid::CentreY(int32_t row) const { return Clamp32(top_ + int64_t(row) * cellHeight_ + cellHeight_ / 2); }

bool CGrid::FindPath(CPath* path, int32_t x_start, int32_t y_start, int32_t x_goal, int32_t y_goal, bool diagonal) {
    std::vector<int32_t>& queue = SearchQueue();
    queue.clear();
    if (!path || !Inside(x_start, y_start) || !Inside(x_goal, y_goal)) return false;
    const int32_t start_column = static_cast<int32_t>(ColumnOf(x_start)), start_row = static_cast<int32_t>(RowOf(y_start));
    const int32_t goal_column = static_cast<int32_t>(ColumnOf(x_goal)), goal_row = static_cast<int32_t>(RowOf(y_goal));
    if (Cell(start_column, start_row) == GRID_CELL_FORBIDDEN || Cell(goal_column, goal_row) == GRID_CELL_FORBIDDEN)
        return false;

    const int32_t goal = goal_column * rows_ + goal_row;
    std::vector<int32_t>& distance = SearchDistances(cells_.size());
    // What the cell holds for the search: -1 forbidden (or outside the
    // grid), 0 free and not reached yet, else its distance plus 1.
    auto at = [&](int32_t ci, int32_t cj) {
        return Cell(ci, cj) == GRID_CELL_FORBIDDEN ? GRID_CELL_FORBIDDEN : distance[IndexOf(ci, cj)];
    };
    distance[IndexOf(start_column, start_row)] = 1;
    queue.push_back(start_column * rows_ + start_row);
    bool found = false;
    for (size_t read = 0; read < queue.size(); read++) {
        const int32_t c = queue[read];
        if (c == goal) {
            found = true;
            break;
        }
        const int32_t i = c / rows_, j = c % rows_;
        const int32_t v = distance[size_t(c)] + 1;
        auto open = [&](int32_t ci, int32_t cj) { return at(ci, cj) == GRID_CELL_FREE; };
        const bool left = open(i - 1, j), right = open(i + 1, j), up = open(i, j - 1), down = open(i, j + 1);
        const bool left_down = open(i - 1, j + 1), left_up = open(i - 1, j - 1);
        const bool right_down = open(i + 1, j + 1), right_up = open(i + 1, j - 1);
        auto give = [&](bool noted, int32_t ci, int32_t cj) {
            if (!noted) return;
            distance[IndexOf(ci, cj)] = v;
            queue.push_back(ci * rows_ + cj);
        };
        give(left, i - 1, j);
        give(right, i + 1, j);
        give(up, i, j - 1);
        give(down, i, j + 1);
        if (diagonal) {
            give(left_down && down && left, i - 1, j + 1);
            give(left_up && up && left, i - 1, j - 1);
            give(right_down && down && right, i + 1, j + 1);
            give(right_up && up && right, i + 1, j - 1);
        }
    }

    if (found) {
        std::vector<PathPoint> points;
        points.push_back(PathPoint{float(x_goal), float(y_goal), 100});
        int32_t i = goal_column, j = goal_row;
        while (i != start_column || j != start_row) {
            const int32_t previous = at(i, j) - 1;
            // A diagonal move back is taken only where neither side cell is
            // forbidden, so the route never slips between two forbidden
            // cells that touch at a corner.
            auto back = [&](int32_t ci, int32_t cj) {
                if (at(ci, cj) != previous) return false;
                if (ci != i && cj != j &&
                    (Cell(ci, j) == GRID_CELL_FORBIDDEN || Cell(i, cj) == GRID_CELL_FORBIDDEN))
                    return false;
                i = ci;
                j = cj;
                return true;
            };
            bool moved = back(i - 1, j) || back(i + 1, j) || back(i, j - 1) || back(i, j + 1);
            if (!moved && diagonal)
                moved = back(i - 1, j + 1) || back(i + 1, j + 1) || back(i - 1, j - 1) || back(i + 1, j - 1);
            if (!moved) break;  // cannot happen: every reached cell has a neighbour one move nearer
            if (i != start_column || j != start_row) points.push_back(PathPoint{float(CentreX(i)), float(CentreY(j)), 100});
        }
        points.push_back(PathPoint{float(x_start), float(y_start), 100});
        std::reverse(points.begin(), points.end());
        path->SetAll(0, false, path->GetPrecision(), points.data(), static_cast<int32_t>(points.size()));
    }

    // The cells given a distance are the ones it queued: only those go back
    // to 0, so a search costs what it reached, not the whole grid.
    for (int32_t c : queue) distance[size_t(c)] = 0;
    return found;
}

void CGrid::Draw() const {
    for (int32_t i = 0; i < columns_; i++) {
        for (int32_t j = 0; j < rows_; j++) {
            uint32_t colour = Cell(i, j) == GRID_CELL_FORBIDDEN ? COLOUR_RED : COLOUR_GREEN;
            float x1 = static_cast<float>(left_ + int64_t(i) * cellWidth_);
            float y1 = static_cast<float>(top_ + int64_t(j) * cellHeight_);
            float x2 = static_cast<float>(left_ + int64_t(i + 1) * cellWidth_);
            float y2 = static_cast<float>(top_ + int64_t(j + 1) * cellHeight_);
            Draw_RectangleColour(x1, y1, x2, y2, colour, colour, colour, colour, false);
        }
    }
}

// ---- The grid table -------------------------------------------------------------------

int32_t MotionGrid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cell_width,
                          int32_t cell_height) {
    // Cells of no size would map every pixel to a division by zero; a
    // negative count or a grid beyond memory cannot be held.
    if (cell_width <= 0 || cell_height <= 0 || columns < 0 || rows < 0 || int64_t(columns) * rows > GRID_MAX_CELLS)
        return -1;
    std::vector<CGrid*>& grids = Grids();
    auto* grid = new CGrid(left, top, columns, rows, cell_width, cell_height);
    for (size_t i = 0; i < grids.size(); i++) {
        if (!grids[i]) {
            grids[i] = grid;
            return static_cast<int32_t>(i);
        }
    }
    grids.push_back(grid);
    return static_cast<int32_t>(grids.size() - 1);
}

CGrid* MotionGrid_Get(int32_t grid) {
    std::vector<CGrid*>& grids = Grids();
    return grid >= 0 && size_t(grid) < grids.size() ? grids[size_t(grid)] : nullptr;
}

void MotionGrid_Destroy(int32_t grid) {
    if (CGrid* g = MotionGrid_Get(grid)) {
        delete g;
        Grids()[size_t(grid)] = nullptr;
    }
}

void MotionGrid_ClearAll(int32_t grid) {
    if (CGrid* g = MotionGrid_Get(grid)) g->Clear();
}
void MotionGrid_Draw(int32_t grid) {
    if (const CGrid* g = MotionGrid_Get(grid)) g->Draw();
}
void MotionGrid_ClearCell(int32_t grid, int32_t column, int32_t row) {
    if (CGrid* g = MotionGrid_Get(grid)) g->SetCell(column, row, GRID_CELL_FREE);
}
void MotionGrid_AddCell(int32_t grid, int32_t column, int32_t row) {
    if (CGrid* g = MotionGrid_Get(grid)) g->SetCell(column, row, GRID_CELL_FORBIDDEN);
}
void MotionGrid_ClearRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (CGrid* g = MotionGrid_Get(grid)) g->SetRectangle(x1, y1, x2, y2, GRID_CELL_FREE);
}
void MotionGrid_AddRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (CGrid* g = MotionGrid_Get(grid)) g->SetRectangle(x1, y1, x2, y2, GRID_CELL_FORBIDDEN);
}
void MotionGrid_AddInstance(int32_t grid, CObjectInstance* instance, bool precise) {
    if (CGrid* g = MotionGrid_Get(grid)) g->AddInstance(instance, precise);
}
bool MotionGrid_Path(int32_t grid, CPath* path, int32_t x_start, int32_t y_start, int32_t x_goal, int32_t y_goal,
                     bool diagonal) {
    CGrid* g = MotionGrid_Get(grid);
    return g && g->FindPath(path, x_start, y_start, x_goal, y_goal, diagonal);
}

void MotionGrid_FreeAll() {
    std::vector<CGrid*>& grids = Grids();
    for (CGrid* grid : grids) delete grid;
    grids.clear();
    grids.shrink_to_fit();
}
