// Deactivating and activating instances: by all, by object and by region.
// Both are two-phase: the deactivated flag changes at once (stages, queries
// and the drawing follow it from then on) and the instance is queued in the
// pending activation list; the room moves it between its lists at the end
// of the stage.
#pragma once

#include <cstdint>
#include <vector>

class CObjectInstance;

// The region of the last region call: an instance is inside when its box
// (or, without a sprite or mask, its position) touches the rectangle.
struct ActivationRegionRecord {
    bool inside = false;
    float left = 0, top = 0, right = 0, bottom = 0;
};
extern ActivationRegionRecord ActivationRegion;

// The instances gathered by the last collection.
extern std::vector<CObjectInstance*> Room_CollectedInstances;

// The current room's active list, then its deactivated list: the instances
// that are neither destroyed nor deactivated (CollectActive) or not
// destroyed and deactivated (CollectDeactivated). Each goes to the callback
// when one is given, else into Room_CollectedInstances (emptied first).
void Room_CollectActive(void (*callback)(CObjectInstance*) = nullptr);
void Room_CollectDeactivated(void (*callback)(CObjectInstance*) = nullptr);

// Queued with its flag set or cleared at once.
void Instance_Deactivate(CObjectInstance* instance);
void Instance_Activate(CObjectInstance* instance);
// By ActivationRegion: with its inside flag the instances inside it change,
// without it those outside.
void Instance_DeactivateIfInRegion(CObjectInstance* instance);
void Instance_ActivateIfInRegion(CObjectInstance* instance);
// A live instance of exactly that object waits in the pending activations.
bool Activation_HasPendingOfObject(int32_t object_index);

// The built-ins' commands. `self` may be null.
void Activation_DeactivateAll(CObjectInstance* self, bool not_me);
void Activation_DeactivateObject(CObjectInstance* self, CObjectInstance* other, int32_t target);
void Activation_DeactivateRegion(CObjectInstance* self, float left, float top, float width, float height, bool inside,
                                 bool not_me);
void Activation_ActivateAll();
void Activation_ActivateObject(CObjectInstance* self, CObjectInstance* other, int32_t target);
void Activation_ActivateRegion(float left, float top, float width, float height, bool inside);
