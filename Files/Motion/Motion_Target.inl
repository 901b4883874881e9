// The walk over a target's instances (see Target_Find), and the same walk
// through the room's spatial index (see Target_FindNear).
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"

template <typename Test>
CObjectInstance* Target_Find(int32_t target, Test test) {
    if (target == -3) {
        if (!Run_Room) return nullptr;
        for (CObjectInstance* instance = Run_Room->active.head; instance;) {
            CObjectInstance* next = instance->next;
            if (instance->IsLive() && test(instance)) return instance;
            instance = next;
        }
        return nullptr;
    }
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        return instance && instance->IsLive() && test(instance) ? instance : nullptr;
    }
    const CObjectDef* object = Object_Get(target);
    if (!object) return nullptr;
    for (auto* node = object->instancesRecursive.head; node && node->item;) {
        auto* next = node->next;
        if (node->item->IsLive() && test(node->item)) return node->item;
        node = next;
    }
    return nullptr;
}

namespace target_near {

// Lists this short are walked: the index would cost more than it saves.
constexpr int32_t FEW = 16;
// Beyond this distance from the origin a float no longer holds every whole
// pixel, and the tests' float comparisons could part from the index's.
constexpr double FARTHEST = 8388608.0;

struct Candidate {
    uint64_t order;
    CObjectInstance* instance;
};

// The candidates of every search: a search adds its own after those of
// any search it runs within, and takes them off again at its end.
inline std::vector<Candidate>& Buffer() {
    static std::vector<Candidate> candidates;
    return candidates;
}

}  // namespace target_near

template <typename Test>
CObjectInstance* Target_FindNear(int32_t target, const QueryArea& area, Test test) {
    CRoom* room = Run_Room;
    if (target >= INSTANCE_ID_FIRST || !room || !room->active.grid || !InstanceGrid::SearchesOn)
        return Target_Find(target, test);
    InstanceGrid* grid = room->active.grid;
    const InstanceRefList* list = nullptr;
    int32_t count = room->active.count;
    if (target != -3) {
        const CObjectDef* object = Object_Get(target);
        if (!object) return nullptr;
        list = &object->instancesRecursive;
        count = list->count;
        // Every instance of the object's list must be in this room's index.
        if (list->unindexed != 0 || grid->Joined() != InstanceGrid::JoinedEverywhere()) return Target_Find(target, test);
    }
    if (count <= target_near::FEW) return Target_Find(target, test);
    for (double edge : {area.left, area.top, area.right, area.bottom}) {
        if (!(std::fabs(edge) < target_near::FARTHEST)) return Target_Find(target, test);
    }
    grid->Refresh();
    InstanceGrid::CellRange range = grid->CellsOf(area.left, area.top, area.right, area.bottom);
    // An area of more cells, or of more instances, than the target has is
    // cheaper to answer from the target's own list: in a crowd of other
    // objects' instances the cells would cost a search more the larger the
    // crowd grows.
    if (range.Cells() > count || grid->PlacesIn(range, count) > count) return Target_Find(target, test);
    InstanceGrid::Searches++;
    std::vector<target_near::Candidate>& found = target_near::Buffer();
    size_t start = found.size();
    grid->ForEachIn(range, [&](CObjectInstance* instance) {
        if (!instance->IsLive() || !(instance->boxLeft <= area.right) ||
            !(static_cast<double>(instance->boxRight) + 1 > area.left) || !(instance->boxTop <= area.bottom) ||
            !(static_cast<double>(instance->boxBottom) + 1 > area.top))
            return;
        if (list) {
            const InstanceListNode* place = list->Find(instance);
            if (place) found.push_back({place->order, instance});
        } else if (instance->roomList == &room->active) {
            found.push_back({instance->roomOrder, instance});
        }
    });
    std::sort(found.begin() + static_cast<std::ptrdiff_t>(start), found.end(),
              [](const target_near::Candidate& a, const target_near::Candidate& b) { return a.order < b.order; });
    CObjectInstance* hit = nullptr;
    for (size_t i = start; i < found.size() && !hit; i++) {
        if (test(found[i].instance)) hit = found[i].instance;
    }
    found.resize(start);
    return hit;
}
