// Instances in bulk: creating and destroying 10,000 instances (Create event,
// destroy, purge), performing an empty event on each of 10,000, and a loop
// over instance_find(object, i) for i = 0, 1, 2 ... over 1,000 to 8,000
// instances, every tenth destroyed (the time per instance stays flat while
// each find costs one step).
#include <benchmark/benchmark.h>

#include <vector>

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Motion/Motion_Commands.h"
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

void BM_FindEachInTurn(benchmark::State& state) {
    World world(32);
    auto count = static_cast<int32_t>(state.range(0));
    for (int32_t i = 0; i < count; i++) {
        CObjectInstance* instance = Instance_Create(0, static_cast<float>(i), 0);
        if (i % 10 == 0) Instance_Destroy(instance);
    }
    for (auto _ : state) {
        int64_t ids = 0;
        for (int32_t i = 0; i < Instance_Number(0); i++) ids += Instance_Find(0, i)->id;
        benchmark::DoNotOptimize(ids);
    }
    state.SetItemsProcessed(state.iterations() * Instance_Number(0));
}
BENCHMARK(BM_FindEachInTurn)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace
