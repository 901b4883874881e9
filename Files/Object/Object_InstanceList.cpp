/*
 * Keeps instances in per-object lists whose places are linked twice: along the list, and through
 * nextPlace from the instance's own `places`. Add and Remove keep both chains, the counts, the
 * stamp and the tally of the instance's grid in step. InstanceLists_FlagChanged carries a change
 * of liveness into every list the instance stands in, without which the live counts would drift.
 */
#include "Files/Object/Object_InstanceList.h"

#include <vector>

#include "Files/Object/Instance_Class.h"
#include "Files/Room/Room_Class.h"

namespace {

// Places are made in blocks and handed back to a free chain; blocks live
// until the process ends.
constexpr size_t PLACES_PER_BLOCK = 1024;
InstanceListNode* FreePlaces = nullptr;

InstanceListNode* NewPlace() {
    if (!FreePlaces) {
        static std::vector<InstanceListNode*> blocks;
        auto* block = new InstanceListNode[PLACES_PER_BLOCK];
        blocks.push_back(block);
        // Only `next` is set here; Add fills every field of a place it takes.
        for (size_t i = 0; i < PLACES_PER_BLOCK; i++) {
            block[i].next = FreePlaces;
            FreePlaces = &block[i];
        }
    }
    InstanceListNode* node = FreePlaces;
    FreePlaces = node->next;
    return node;
}

void FreePlace(InstanceListNode* node) {
    node->item = nullptr;
    node->list = nullptr;
    node->next = FreePlaces;
    FreePlaces = node;
}

}  // namespace

uint64_t InstanceLists_LastStamp = 0;

void InstanceRefList::Add(CObjectInstance* item) {
    InstanceListNode* node = NewPlace();
    node->next = nullptr;
    node->item = item;
    node->previous = tail;
    node->list = this;
    node->order = nextOrder++;
    (tail ? tail->next : head) = node;
    tail = node;
    count++;
    stamp = InstanceLists_NewStamp();
    if (item->IsLive()) live++;
    // Read before the new place is linked: the grid counts an instance once, when it gets its
    // first place, and Remove takes it off with the last.
    bool had_places = item->places != nullptr;
    node->nextPlace = item->places;
    item->places = node;
    if (item->grid) {
        if (!had_places) item->grid->JoinedChanged(+1);
    } else {
        unindexed++;
    }
}

const InstanceListNode* InstanceRefList::Find(const CObjectInstance* item) const {
    // An instance may stand twice in a list; its first place is the one
    // nearest the head.
    const InstanceListNode* found = nullptr;
    for (const InstanceListNode* node = item->places; node; node = node->nextPlace) {
        if (node->list == this && (!found || node->order < found->order)) found = node;
    }
    return found;
}

bool InstanceRefList::Remove(const CObjectInstance* item) {
    auto* node = const_cast<InstanceListNode*>(Find(item));
    if (!node) return false;
    auto* instance = node->item;
    (node->previous ? node->previous->next : head) = node->next;
    (node->next ? node->next->previous : tail) = node->previous;
    count--;
    stamp = InstanceLists_NewStamp();
    if (instance->IsLive()) live--;
    // The instance's chain is singly linked and spans all its lists, so the link that points at
    // this place is searched for and bent round it.
    for (InstanceListNode** link = &instance->places; *link; link = &(*link)->nextPlace) {
        if (*link == node) {
            *link = node->nextPlace;
            break;
        }
    }
    if (instance->grid) {
        if (!instance->places) instance->grid->JoinedChanged(-1);
    } else {
        unindexed--;
    }
    FreePlace(node);
    return true;
}

void InstanceRefList::Clear() {
    for (InstanceListNode* node = head; node;) {
        // Read first, because FreePlace reuses `next` for the free chain.
        InstanceListNode* next = node->next;
        FreePlace(node);
        node = next;
    }
    head = tail = nullptr;
    count = live = unindexed = 0;
    stamp = InstanceLists_NewStamp();
}

// Call it after the flag has changed: `was_live` is the state before, IsLive the state now. When
// both agree, as for destroying an instance already deactivated, the live counts and stamps stay
// as they are.
void InstanceLists_FlagChanged(CObjectInstance* instance, bool destroyed, bool was_live) {
    if (destroyed && instance->roomList) instance->roomList->destroyed += instance->deleted ? 1 : -1;
    if (instance->IsLive() == was_live) return;
    int32_t change = was_live ? -1 : 1;
    for (InstanceListNode* node = instance->places; node; node = node->nextPlace) {
        node->list->live += change;
        node->list->stamp = InstanceLists_NewStamp();
    }
    if (instance->roomList) {
        instance->roomList->live += change;
        instance->roomList->stamp = InstanceLists_NewStamp();
    }
}
