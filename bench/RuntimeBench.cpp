// The routes of compiled game code: its own variables by slot, a built-in
// through the table, and a with loop over many instances.
#include <benchmark/benchmark.h>

#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "Files/Code/HNL.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Variable/Variable_Main.h"

namespace hnl {
// Times game-code access paths against a small World that each benchmark builds for itself and
// tears down at the end. World sets up one object, one built-in and a room of instances, and a
// Frame then makes an instance current so that self resolves to it. The raw slot benchmark skips
// the Frame and gives the floor for the slot route.
HNL_VAR(bench_hp);
HNL_BUILTIN(bench_add);
}  // namespace hnl

namespace {

// Reads two arguments without a check, which fits its registration with a count of 2; bench_add(1,
// 2) yields 3.
void Add(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    result->real = args[0].real + args[1].real;
}

struct World {
    explicit World(int count) {
        Object_InitTable();
        auto* object = new CObjectDef();
        object->index = 0;
        Object_Insert(object);
        BuiltinFunction_Add("bench_add", Add, 2);
        // Comes after BuiltinFunction_Add so that bench_add is already in the table when names are
        // resolved.
        hnl::ResolveNames();
        Run_Room = &room;
        for (int i = 0; i < count; i++) {
            auto* instance = new CObjectInstance();
            // Consecutive ids keep each instance distinct in the hash.
            instance->id = INSTANCE_ID_FIRST + i;
            instance->object = object;
            InstanceSlots_Open(&instance->slots, 0);
            CObjectDef_AddInstance(object, instance);
            InstanceHash_Add(instance);
            room.active.Append(instance);
            instances.push_back(instance);
        }
    }
    ~World() {
        room.active = InstanceList{};  // the instances are freed here, not by the room
        for (CObjectInstance* instance : instances) {
            InstanceSlots_Release(&instance->slots);
            delete instance;
        }
        InstanceHash_Clear();
        Object_FreeAll();
        BuiltinFunction_Free();
        Run_Room = nullptr;
    }
    CRoom room;
    std::vector<CObjectInstance*> instances;
};

}  // namespace

static void BM_SlotReadWrite(benchmark::State& state) {
    World world(1);
    hnl::Frame frame(world.instances[0], world.instances[0]);
    hnl::self[hnl::bench_hp] = 0;
    for (auto _ : state) hnl::self[hnl::bench_hp] += 1;
    benchmark::DoNotOptimize(world.instances[0]->slots[hnl::bench_hp.slot].real);
}
BENCHMARK(BM_SlotReadWrite);

static void BM_RawSlotReadWrite(benchmark::State& state) {
    World world(1);
    // Taken once, after World has resolved the slot number, so the loop pays for no lookup.
    ScriptValue* slot = &world.instances[0]->slots[hnl::bench_hp.slot];
    for (auto _ : state) {
        slot->real += 1;
        benchmark::DoNotOptimize(slot->real);
    }
}
BENCHMARK(BM_RawSlotReadWrite);

static void BM_BuiltinThroughTable(benchmark::State& state) {
    World world(1);
    hnl::Frame frame(world.instances[0], world.instances[0]);
    for (auto _ : state) benchmark::DoNotOptimize(hnl::bench_add(1, 2).Real());
}
BENCHMARK(BM_BuiltinThroughTable);

static void BM_WithOverInstances(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    // No instance is current at the start; the with loop supplies each one. Its 0 is the index
    // World gave its object.
    hnl::Frame frame(nullptr, nullptr);
    for (auto _ : state) {
        with (0) hnl::self[hnl::bench_hp] += 1;
    }
    // With 1000 instances the rate counts single instance updates, not whole loops.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WithOverInstances)->Arg(1000);
