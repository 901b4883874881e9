// The walk over a target's instances (see Target_Find).
#pragma once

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
