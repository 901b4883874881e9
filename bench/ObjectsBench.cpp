// Instances in bulk: creating and destroying 10,000 instances (Create event,
// destroy, purge), and performing an empty event on each of 10,000.
#include <benchmark/benchmark.h>

#include <vector>

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Variable/Variable_Main.h"

namespace {

constexpr int kInstances = 10000;
// The game's own instance variables: every instance carries this many
// slots (the game has 1,182; the smaller figure shows the rest of the cost).
constexpr int kGameSlots = 1182;

void Nothing(CObjectInstance*, CObjectInstance*) {}
const CompiledFunctionEntry kFunctions[] = {{"empty", Nothing, nullptr}};

struct World {
    explicit World(int slots) {
        Code_SetCompiledFunctions(kFunctions, 1);
        Variable_SetSlotCounts(slots, 0);
        Object_InitTable();
        auto* object = new CObjectDef();
        object->index = 0;
        for (int kind : {EVENT_CREATE, EVENT_STEP}) {
            ObjectEventSlot& slot = object->events[kind];
            slot.count = 1;
            slot.events = static_cast<CEvent**>(MEMORY_ALLOC(sizeof(CEvent*)));
            slot.events[0] = new CEvent();
            slot.events[0]->text = "";
            slot.events[0]->code = CCode_FromIndex(0, false);
        }
        Object_Insert(object);
        Run_Room = &room;
    }
    ~World() {
        CRoom_Clear(&room);
        Run_Room = nullptr;
        Object_FreeAll();
        Variable_SetSlotCounts(0, 0);
        Code_SetCompiledFunctions(nullptr, 0);
        Pending_DepthChanges.Free();
    }
    CRoom room;
};

void BM_CreateAndDestroy10000(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < kInstances; i++) Instance_Create(0, static_cast<float>(i), 0);
        for (CObjectInstance* instance = world.room.active.head; instance; instance = instance->next) {
            Instance_Destroy(instance);
        }
        CRoom_PurgeDeleted(&world.room);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_CreateAndDestroy10000)->Arg(kGameSlots)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_EmptyEventOn10000(benchmark::State& state) {
    World world(kGameSlots);
    for (int i = 0; i < kInstances; i++) Instance_Create(0, static_cast<float>(i), 0);
    for (auto _ : state) {
        for (CObjectInstance* instance = world.room.active.head; instance; instance = instance->next) {
            PerformEvent_Instance(instance, instance, EVENT_STEP, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_EmptyEventOn10000)->Unit(benchmark::kMicrosecond);

}  // namespace
