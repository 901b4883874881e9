// The world props: a room's start with 20,000 terrain cells (19,000 solid
// cells and 1,000 jump-through cells in stacks of four, whose tops make
// their top pieces), and one game step with 50 mushroom pieces and 31
// debris fragments in flight (the fragments' family pass makes every
// fragment work over all debris). The step includes the room drawing on
// the null device.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "HNL_Names.h"
#include "Linux/SystemM.h"
#include "bench/BenchGame.h"

namespace {

constexpr int SOLID = 19000, JUMP_THROUGH = 1000, PIECES = 50, FRAGMENTS = 31;

int Count(const hnl::Object& object) {
    int n = 0;
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
        if (!i->deleted && (i->objectIndex == object.Index() ||
                            Object_IsChildOf(Object_Get(i->objectIndex), object.Index())))
            n++;
    return n;
}

void Stop(const std::string& scratch) {
    Run_Running = false;
    EndGame();
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    System_RemoveTree(scratch);
}

// The cells lie below the field, out of the way of its floor.
std::vector<CObjectInstance*> MakeTerrain() {
    std::vector<CObjectInstance*> made;
    made.reserve(SOLID + JUMP_THROUGH * 2);
    for (int n = 0; n < SOLID; n++)
        made.push_back(Instance_Create(hnl::block.Index(), static_cast<float>((n % 150) * 64),
                                       static_cast<float>(2000 + (n / 150) * 64)));
    // Stacks are made top-down, so the top cell finds nothing above it.
    for (int n = 0; n < JUMP_THROUGH; n++) {
        int stack = n / 4, level = n % 4;
        made.push_back(Instance_Create(hnl::block2.Index(), static_cast<float>((stack % 100) * 128),
                                       static_cast<float>(12000 + (stack / 100) * 512 + level * 64)));
    }
    return made;
}

void BM_RoomStartWithTerrain(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("world-bench");
    if (!BenchGame_Start(WORLD_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    for (auto _ : state) {
        std::vector<CObjectInstance*> made = MakeTerrain();
        state.PauseTiming();
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
            if (!i->deleted && (i->objectIndex == hnl::block2.Index() || i->objectIndex == hnl::block2_top.Index()))
                Instance_Destroy(i);
        for (CObjectInstance* i : made)
            if (!i->deleted) Instance_Destroy(i);
        Run_Step();
        state.ResumeTiming();
    }
    state.counters["cells"] = SOLID + JUMP_THROUGH;
    Stop(scratch);
}
BENCHMARK(BM_RoomStartWithTerrain)->Unit(benchmark::kMillisecond);

void TopUp(const hnl::Object& object, int wanted) {
    for (int n = Count(object); n < wanted; n++) {
        CObjectInstance* made =
            Instance_Create(object.Index(), static_cast<float>(100 + (n % 25) * 70), static_cast<float>(900 + n));
        hnl::Frame frame(made, made);
        hnl::self[hnl::direction] = 45 + (n * 7) % 90;
        hnl::self[hnl::speed] = 12;
    }
}

void BM_StepWithPiecesAndDebris(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("world-bench");
    if (!BenchGame_Start(WORLD_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    Run_Step();
    for (auto _ : state) {
        state.PauseTiming();
        TopUp(hnl::shroompieces_generic, PIECES);
        TopUp(hnl::destructable_casing, FRAGMENTS);
        state.ResumeTiming();
        Run_Step();
    }
    state.counters["pieces"] = PIECES;
    state.counters["fragments"] = FRAGMENTS;
    Stop(scratch);
}
BENCHMARK(BM_StepWithPiecesAndDebris)->Unit(benchmark::kMillisecond);

}  // namespace
