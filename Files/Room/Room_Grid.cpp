/*
 * Finds instances by position: an instance stands in the square cells its bounding box meets, or
 * in the list of large ones. Insert and Queue leave it waiting in a queue; Refresh empties that
 * queue, computes dirty boxes and has Place move what changed cells. CellsOf, PlacesIn and
 * ForEachIn therefore need a Refresh before them. Where an instance stands is written in the
 * instance itself (gridCells, gridLarge, gridQueue), and Unplace relies on those fields to find it
 * again.
 */
#include "Files/Room/Room_Grid.h"

#include <algorithm>
#include <cmath>

#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_InstanceList.h"

namespace {

// Cells of 64 pixels, wider when the room would need more than this many.
constexpr int32_t FIRST_SHIFT = 6;
constexpr int64_t MOST_CELLS = 1 << 16;
// An instance whose box meets more cells than this stands in the large list.
constexpr int64_t MOST_CELLS_PER_INSTANCE = 64;

// The sum of joined_ over the living grids; the destructor takes its own share off again.
int32_t JoinedTotal = 0;

// The cells 0, 0, -1, -1 mean "nowhere": a right column below the left one makes an empty range,
// so loops over it do not run.
bool Placed(const CObjectInstance* instance) {
    return instance->gridLarge || instance->gridCells[2] >= instance->gridCells[0];
}

// The last pointer fills the gap, so the order within a cell is not kept.
void ErasePointer(std::vector<CObjectInstance*>& list, const CObjectInstance* instance) {
    auto found = std::find(list.begin(), list.end(), instance);
    if (found == list.end()) return;
    *found = list.back();
    list.pop_back();
}

}  // namespace

bool InstanceGrid::SearchesOn = true;
uint64_t InstanceGrid::Searches = 0;

InstanceGrid::InstanceGrid(const int32_t* room_width, const int32_t* room_height)
    : roomWidth_(room_width), roomHeight_(room_height) {
    // One cell matches the starting columns_ and rows_ of 1, so Cell has something to answer
    // before the first Resize.
    cells_.resize(1);
}

InstanceGrid::~InstanceGrid() { JoinedTotal -= joined_; }

int32_t InstanceGrid::JoinedEverywhere() { return JoinedTotal; }

void InstanceGrid::JoinedChanged(int32_t change) {
    joined_ += change;
    JoinedTotal += change;
}

// Gives a walk its own mark, so that ForEachIn recognises an instance met in an earlier cell
// without clearing marks between walks. Zero is skipped.
uint32_t InstanceGrid::NextMark() {
    if (++mark_ == 0) {
        // The marks went round: none may look like the new one.
        for (auto& cell : cells_)
            for (CObjectInstance* instance : cell) instance->gridMark = 0;
        mark_ = 1;
    }
    return mark_;
}

InstanceGrid::CellRange InstanceGrid::CellsOf(double left, double top, double right, double bottom) const {
    auto cell = [&](double value, int32_t count) {
        double index = std::floor(value / static_cast<double>(int64_t{1} << shift_));
        if (!(index > 0)) return 0;  // below the first cell, or not a number
        // Compared before the cast: a value too large for int32_t never reaches it. With 64-pixel
        // cells, 130 gives column 2 and -10 gives column 0.
        if (index >= count - 1) return count - 1;
        return static_cast<int32_t>(index);
    };
    return CellRange{cell(left, columns_), cell(top, rows_), cell(right, columns_), cell(bottom, rows_)};
}

// Counting stops soon after the limit is passed, so an answer above it means "more than limit" and
// is not the full count.
int64_t InstanceGrid::PlacesIn(const CellRange& range, int64_t limit) const {
    int64_t places = static_cast<int64_t>(large_.size());
    for (int32_t row = range.top; row <= range.bottom && places <= limit; row++)
        for (int32_t column = range.left; column <= range.right && places <= limit; column++)
            places += static_cast<int64_t>(Cell(column, row).size());
    return places;
}

void InstanceGrid::Insert(CObjectInstance* instance) {
    instance->grid = this;
    instance->gridCells[0] = instance->gridCells[1] = 0;
    instance->gridCells[2] = instance->gridCells[3] = -1;
    instance->gridLarge = false;
    // Queue ignores an instance whose gridQueue is not negative, so a leftover value here would
    // keep it from being placed.
    instance->gridQueue = -1;
    size_++;
    for (InstanceListNode* node = instance->places; node; node = node->nextPlace) node->list->unindexed--;
    if (instance->places) JoinedChanged(+1);
    // Placed at the next search, whether its box is dirty or not.
    Queue(instance);
}

void InstanceGrid::Remove(CObjectInstance* instance) {
    if (instance->grid != this) return;
    if (instance->gridQueue >= 0) {
        // The last entry moves into the freed place and learns its new position. If the instance
        // is itself the last, this still works, because its gridQueue becomes -1 only afterwards.
        CObjectInstance* last = queue_.back();
        queue_[static_cast<size_t>(instance->gridQueue)] = last;
        last->gridQueue = instance->gridQueue;
        queue_.pop_back();
        instance->gridQueue = -1;
    }
    Unplace(instance);
    for (InstanceListNode* node = instance->places; node; node = node->nextPlace) node->list->unindexed++;
    if (instance->places) JoinedChanged(-1);
    instance->grid = nullptr;
    size_--;
}

void InstanceGrid::Queue(CObjectInstance* instance) {
    if (instance->gridQueue >= 0) return;
    instance->gridQueue = static_cast<int32_t>(queue_.size());
    queue_.push_back(instance);
}

void InstanceGrid::Unplace(CObjectInstance* instance) {
    if (instance->gridLarge) {
        ErasePointer(large_, instance);
    } else {
        for (int32_t row = instance->gridCells[1]; row <= instance->gridCells[3]; row++)
            for (int32_t column = instance->gridCells[0]; column <= instance->gridCells[2]; column++)
                ErasePointer(Cell(column, row), instance);
    }
    instance->gridLarge = false;
    instance->gridCells[0] = instance->gridCells[1] = 0;
    instance->gridCells[2] = instance->gridCells[3] = -1;
}

void InstanceGrid::Place(CObjectInstance* instance) {
    if (instance->grid != this || instance->boxDirty) return;
    CellRange range = CellsOf(instance->boxLeft, instance->boxTop, instance->boxRight, instance->boxBottom);
    // With 64-pixel cells, a box from 0 to 511 both ways meets 8 x 8 = 64 cells and stays in them;
    // stretched to 512 across, it meets 9 x 8 = 72 and counts as large.
    bool large = range.Cells() > MOST_CELLS_PER_INSTANCE;
    const int32_t* cells = instance->gridCells;
    if (Placed(instance) && large == instance->gridLarge &&
        (large || (cells[0] == range.left && cells[1] == range.top && cells[2] == range.right &&
                   cells[3] == range.bottom)))
        return;
    Unplace(instance);
    if (large) {
        instance->gridLarge = true;
        large_.push_back(instance);
        return;
    }
    for (int32_t row = range.top; row <= range.bottom; row++)
        for (int32_t column = range.left; column <= range.right; column++) Cell(column, row).push_back(instance);
    instance->gridCells[0] = range.left;
    instance->gridCells[1] = range.top;
    instance->gridCells[2] = range.right;
    instance->gridCells[3] = range.bottom;
}

void InstanceGrid::Resize() {
    // Everything placed goes back into the queue and the cells are laid out
    // afresh for the room's size.
    for (auto& cell : cells_) {
        for (CObjectInstance* instance : cell) {
            // These cells belong to the old layout; kept, they would send Unplace to wrong or
            // missing cells. An instance met in several cells is queued once, as Queue ignores the
            // repeats.
            instance->gridCells[0] = instance->gridCells[1] = 0;
            instance->gridCells[2] = instance->gridCells[3] = -1;
            Queue(instance);
        }
        cell.clear();
    }
    for (CObjectInstance* instance : large_) {
        instance->gridLarge = false;
        Queue(instance);
    }
    large_.clear();
    width_ = *roomWidth_;
    height_ = *roomHeight_;
    int64_t width = std::max(width_, 1), height = std::max(height_, 1);
    shift_ = FIRST_SHIFT;
    // Rounds up, so a partly filled last cell counts. A room of 16384 x 16384 gives 256 x 256
    // cells, just within MOST_CELLS; at 16385 wide it would be 257 x 256, so the cells grow to 128
    // pixels.
    auto count = [&](int64_t size) { return (size + (int64_t{1} << shift_) - 1) >> shift_; };
    while (count(width) * count(height) > MOST_CELLS) shift_++;
    columns_ = static_cast<int32_t>(count(width));
    rows_ = static_cast<int32_t>(count(height));
    cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
}

void InstanceGrid::Refresh() {
    // Comes first, since a resize puts placed instances back into the queue that the loop below
    // empties.
    if (*roomWidth_ != width_ || *roomHeight_ != height_) Resize();
    while (!queue_.empty()) {
        CObjectInstance* instance = queue_.back();
        queue_.pop_back();
        instance->gridQueue = -1;
        // Computing the box places the instance.
        if (instance->boxDirty) {
            Instance_ComputeBBox(instance);
        } else {
            Place(instance);
        }
    }
}
