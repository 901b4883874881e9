#include "Files/Run/Run_Events.h"

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"

namespace {

// The object walk of (kind, sub-kind): the counter is taken and advanced
// once; an instance made after that misses the stage's event.
void ObjectWalk(int32_t kind, int32_t sub_kind) {
    if (kind < 0 || kind >= EVENT_KIND_COUNT || sub_kind < 0 || sub_kind >= OBJECT_LIST_SUBKINDS) return;
    uint64_t stage = EventStage_Counter++;
    const ObjectEventList& list = ObjectLists[kind][sub_kind];
    for (int32_t i = 0; i < list.count; i++) {
        CObjectDef* object = Object_Get(list.objects[i]);
        if (!object) continue;
        for (auto* node = object->instances.head; node;) {
            auto* next = node->next;
            CObjectInstance* instance = node->item;
            if (instance->IsLive() && instance->creationStamp <= stage) {
                PerformEvent_Instance(instance, instance, kind, sub_kind);
            }
            node = next;
        }
    }
}

}  // namespace

void Events_Step(int32_t sub_kind) { ObjectWalk(EVENT_STEP, sub_kind); }
void Events_Timelines() {}
void Events_Alarm() {}
void Events_Keyboard() {}
void Events_Joystick() {}
void Events_Mouse() {}
void Events_OutsideBoundary() {}
void Events_Async() {}
void Events_Collision() {}
