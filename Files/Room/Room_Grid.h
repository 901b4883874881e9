// The spatial index of a room's active instances: a uniform grid of square
// cells over the room, each holding the instances whose bounding box meets
// it, so that a collision query tests only the instances near its area.
// Instances far outside the room fall into the edge cells; an instance
// whose box covers too many cells stands in a list of large ones that every
// search meets. A box marked dirty waits in a queue until the next search
// (or a reader) computes it; computing a box moves the instance to the
// cells of its new box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CObjectInstance;

class InstanceGrid {
public:
    // The grid covers the room whose size these point at; a change of size
    // rebuilds it at the next search.
    InstanceGrid(const int32_t* room_width, const int32_t* room_height);
    ~InstanceGrid();
    InstanceGrid(const InstanceGrid&) = delete;
    InstanceGrid& operator=(const InstanceGrid&) = delete;

    void Insert(CObjectInstance* instance);
    void Remove(CObjectInstance* instance);
    // The instance's box is dirty: it is computed at the next search.
    void Queue(CObjectInstance* instance);
    // The instance's box changed: it moves to the cells the box meets.
    void Place(CObjectInstance* instance);
    // Computes every queued box, so that each instance stands in the cells
    // of its current box.
    void Refresh();

    // The columns and rows of cells that the area (room pixels, inclusive)
    // meets, clamped to the grid; after Refresh.
    struct CellRange {
        int32_t left, top, right, bottom;
        int64_t Cells() const { return int64_t{right - left + 1} * (bottom - top + 1); }
    };
    CellRange CellsOf(double left, double top, double right, double bottom) const;

    // The places the cells of the range hold (an instance counts in each of
    // its cells) and the large instances, counted until they pass `limit`:
    // what a search of the range would walk; after Refresh.
    int64_t PlacesIn(const CellRange& range, int64_t limit) const;

    // Calls visit once for every instance of the cells in the range and for
    // every large instance; after Refresh.
    template <typename Visit>
    void ForEachIn(const CellRange& range, Visit visit);

    int32_t Size() const { return size_; }

    // Searches go through the indexes while this is on (the default); off,
    // every query walks its target, which the tests compare with.
    static bool SearchesOn;
    // Searches answered through an index so far.
    static uint64_t Searches;

    // Instances of this index that stand in at least one object list, and
    // of all indexes together: when the two are equal, every instance of an
    // object list that an index holds is in this one.
    int32_t Joined() const { return joined_; }
    static int32_t JoinedEverywhere();
    void JoinedChanged(int32_t change);

private:
    void Resize();
    void Unplace(CObjectInstance* instance);
    size_t CellIndex(int32_t column, int32_t row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }
    std::vector<CObjectInstance*>& Cell(int32_t column, int32_t row) { return cells_[CellIndex(column, row)]; }
    const std::vector<CObjectInstance*>& Cell(int32_t column, int32_t row) const {
        return cells_[CellIndex(column, row)];
    }
    uint32_t NextMark();

    const int32_t* roomWidth_;
    const int32_t* roomHeight_;
    int32_t width_ = -1, height_ = -1;  // the room size the cells were laid out for
    int32_t shift_ = 6;                 // cells of 1 << shift_ pixels
    int32_t columns_ = 1, rows_ = 1;
    std::vector<std::vector<CObjectInstance*>> cells_;
    std::vector<CObjectInstance*> large_;
    std::vector<CObjectInstance*> queue_;
    uint32_t mark_ = 0;
    int32_t size_ = 0;
    int32_t joined_ = 0;
};

#include "Files/Object/Instance_Class.h"

template <typename Visit>
void InstanceGrid::ForEachIn(const CellRange& range, Visit visit) {
    uint32_t mark = NextMark();
    for (int32_t row = range.top; row <= range.bottom; row++) {
        for (int32_t column = range.left; column <= range.right; column++) {
            for (CObjectInstance* instance : Cell(column, row)) {
                if (instance->gridMark == mark) continue;
                instance->gridMark = mark;
                visit(instance);
            }
        }
    }
    for (CObjectInstance* instance : large_) visit(instance);
}
