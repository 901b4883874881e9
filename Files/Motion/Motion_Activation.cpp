/*
 * Switches instances of the running room off and on, chosen all together, by target number or by
 * rectangle. The bulk operations first collect candidates into Room_CollectedInstances and then
 * visit them, testing each one again before changing it. A change sets the instance's flag and
 * enters it in Pending_Activations; no room list is relinked in this code. Region calls also share
 * ActivationRegion, which must be set before the visit because the per-instance tests read it.
 */
#include "Files/Motion/Motion_Activation.h"

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sprite/Sprite_Main.h"

// Overwritten by each region call and left standing afterwards, so the two IfInRegion functions
// judge by the latest one.
ActivationRegionRecord ActivationRegion;
// Holds plain pointers without owning them; the next collection replaces the contents.
std::vector<CObjectInstance*> Room_CollectedInstances;

namespace {

constexpr size_t COLLECTION_FIRST_CAPACITY = 32;

// Both lists are walked because the flag may already have changed while the instance still sits in
// its old list; `take` decides, not the list. With a callback nothing is stored and the callback
// runs during the walk, so it must leave the instance's `next` link usable. Without a room the
// collection ends up empty.
template <typename Take>
void Collect(void (*callback)(CObjectInstance*), Take take) {
    Room_CollectedInstances.clear();
    Room_CollectedInstances.reserve(COLLECTION_FIRST_CAPACITY);
    if (!Run_Room) return;
    for (InstanceList* list : {&Run_Room->active, &Run_Room->deactivated}) {
        for (CObjectInstance* instance = list->head; instance; instance = instance->next) {
            if (!take(instance)) continue;
            if (callback) {
                callback(instance);
            } else {
                Room_CollectedInstances.push_back(instance);
            }
        }
    }
}

// Through the collection by index, its count read again at each step.
template <typename Visit>
void EachCollected(Visit visit) {
    for (size_t i = 0; i < Room_CollectedInstances.size(); i++) visit(Room_CollectedInstances[i]);
}

// With neither a sprite nor a mask there is no box, so the position alone is tested. The
// comparisons are strict, so touching or partly overlapping is not outside: with right at 100, a
// box from 100 to 130 still counts as within, if it also fits vertically.
bool OutsideRegion(CObjectInstance* instance) {
    const ActivationRegionRecord& r = ActivationRegion;
    if (!Sprite_Exists(instance->spriteIndex) && !Sprite_Exists(instance->maskIndex)) {
        return instance->x < r.left || instance->x > r.right || instance->y < r.top || instance->y > r.bottom;
    }
    // Must come before the box is read, or a moved instance would be judged by its old place.
    if (instance->boxDirty) Instance_ComputeBBox(instance);
    return instance->boxRight < r.left || instance->boxLeft > r.right || instance->boxBottom < r.top ||
           instance->boxTop > r.bottom;
}

void SetRegion(float left, float top, float width, float height, bool inside) {
    ActivationRegion.inside = inside;
    ActivationRegion.left = left;
    ActivationRegion.top = top;
    ActivationRegion.right = left + width;
    ActivationRegion.bottom = top + height;
}

// Matches the object itself or a descendant; the null check guards instances that have no object
// record.
bool OfObject(const CObjectInstance* instance, int32_t target) {
    return instance->objectIndex == target || (instance->object && Object_IsChildOf(instance->object, target));
}

}  // namespace

void Room_CollectActive(void (*callback)(CObjectInstance*)) {
    Collect(callback, [](const CObjectInstance* instance) { return instance->IsLive(); });
}

void Room_CollectDeactivated(void (*callback)(CObjectInstance*)) {
    Collect(callback, [](const CObjectInstance* instance) { return !instance->deleted && instance->deactivated; });
}

void Instance_Deactivate(CObjectInstance* instance) {
    Pending_Activations.AddUnique(instance);
    instance->deactivated = true;
}

void Instance_Activate(CObjectInstance* instance) {
    Pending_Activations.AddUnique(instance);
    instance->deactivated = false;
}

void Instance_DeactivateIfInRegion(CObjectInstance* instance) {
    if (!instance->IsLive()) return;
    // With `inside` true this picks instances that are not outside the rectangle; with false it
    // picks those that are.
    if (OutsideRegion(instance) != ActivationRegion.inside) Instance_Deactivate(instance);
}

void Instance_ActivateIfInRegion(CObjectInstance* instance) {
    if (instance->deleted || !instance->deactivated) return;
    if (OutsideRegion(instance) != ActivationRegion.inside) Instance_Activate(instance);
}

// Compares the exact object index, so children do not count, unlike in OfObject. Deactivated
// instances are queued too, hence the IsLive test.
bool Activation_HasPendingOfObject(int32_t object_index) {
    for (int32_t i = 0; i < Pending_Activations.count; i++) {
        const CObjectInstance* instance = Pending_Activations.items[i];
        if (instance->objectIndex == object_index && instance->IsLive()) return true;
    }
    return false;
}

void Activation_DeactivateAll(CObjectInstance* self, bool not_me) {
    Room_CollectActive();
    EachCollected([](CObjectInstance* instance) {
        if (instance->IsLive()) Instance_Deactivate(instance);
    });
    // `self` was switched off with the rest, so it is switched on again last.
    if (self && not_me && !self->deleted) Instance_Activate(self);
}

// The special values are handled first, then instance ids, and what remains is taken as an object
// index. The -1 and -2 cases act without a liveness test.
void Activation_DeactivateObject(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (target == -1 || target == -2) {
        if (CObjectInstance* instance = target == -1 ? self : other) Instance_Deactivate(instance);
        return;
    }
    if (target == -3) {
        // Passing false means that `self` is deactivated as well.
        Activation_DeactivateAll(self, false);
        return;
    }
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        if (instance && instance->IsLive()) Instance_Deactivate(instance);
        return;
    }
    if (!Object_Exists(target)) return;
    Room_CollectActive();
    EachCollected([&](CObjectInstance* instance) {
        if (instance->IsLive() && OfObject(instance, target)) Instance_Deactivate(instance);
    });
}

void Activation_DeactivateRegion(CObjectInstance* self, float left, float top, float width, float height, bool inside,
                                 bool not_me) {
    SetRegion(left, top, width, height, inside);
    Room_CollectActive();
    EachCollected(Instance_DeactivateIfInRegion);
    // The deactivated test keeps `self` out of the queue when the region left it alone.
    if (self && not_me && !self->deleted && self->deactivated) Instance_Activate(self);
}

void Activation_ActivateAll() {
    Room_CollectDeactivated();
    EachCollected([](CObjectInstance* instance) {
        if (!instance->deleted && instance->deactivated) Instance_Activate(instance);
    });
}

void Activation_ActivateObject(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (target == -1 || target == -2) {
        CObjectInstance* instance = target == -1 ? self : other;
        // Unlike the id case below, this does not ask whether the instance is deactivated, so an
        // active one is queued as well.
        if (instance && !instance->deleted) Instance_Activate(instance);
        return;
    }
    if (target == -3) {
        Activation_ActivateAll();
        return;
    }
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        if (instance && !instance->deleted && instance->deactivated) Instance_Activate(instance);
        return;
    }
    // An index that no deactivated instance matches, directly or through a parent, changes
    // nothing.
    Room_CollectDeactivated();
    EachCollected([&](CObjectInstance* instance) {
        if (!instance->deleted && instance->deactivated && OfObject(instance, target)) Instance_Activate(instance);
    });
}

void Activation_ActivateRegion(float left, float top, float width, float height, bool inside) {
    // Goes first because Instance_ActivateIfInRegion takes its rectangle and its sense from the
    // shared record.
    SetRegion(left, top, width, height, inside);
    Room_CollectDeactivated();
    EachCollected(Instance_ActivateIfInRegion);
}
