// The world props: the start of a room whose placements are 20,000 terrain
// cells (19,000 solid cells and 1,000 jump-through cells in stacks of four,
// whose tops make their top pieces: the instances made, their Create
// events, the Room Start events and the room's first drawing), and one game step with 50 mushroom pieces and 31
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
#include "Files/Room/Room_Main.h"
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

// Exactly the instances of one object (its children not counted).
int CountExactly(const hnl::Object& object) {
    int n = 0;
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
        if (!i->deleted && i->objectIndex == object.Index()) n++;
    return n;
}

// A new room whose placements are the cells, below the field; the stacks are
// placed top-down, so the top cell finds nothing above it. -1 when the room
// or a placement could not be made.
int32_t MakeTerrainRoom(int32_t home) {
    int32_t room = Room_Add();
    CRoom* made = Room_Get(room);
    const CRoom* field = Room_Get(home);
    if (!made || !field) return -1;
    // The field's views, so the window keeps its size.
    made->viewsEnabled = field->viewsEnabled;
    for (int v = 0; v < 8; v++) made->views[v] = field->views[v];
    made->width = 150 * 64;
    made->height = 12000 + (JUMP_THROUGH / 4 / 100 + 1) * 512;
    for (int n = 0; n < SOLID; n++)
        if (Room_AddTemplateInstance(room, static_cast<float>((n % 150) * 64), static_cast<float>(2000 + (n / 150) * 64),
                                     hnl::block.Index()) < 0)
            return -1;
    for (int n = 0; n < JUMP_THROUGH; n++) {
        int stack = n / 4, level = n % 4;
        if (Room_AddTemplateInstance(room, static_cast<float>((stack % 100) * 128),
                                     static_cast<float>(12000 + (stack / 100) * 512 + level * 64),
                                     hnl::block2.Index()) < 0)
            return -1;
    }
    return room;
}

void BM_RoomStartWithTerrain(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("world-bench");
    if (!BenchGame_Start(WORLD_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    int32_t home = Run_RoomIndex;
    int32_t terrain = MakeTerrainRoom(home);
    if (terrain < 0) {
        state.SkipWithError("the terrain room could not be made");
        Stop(scratch);
        return;
    }
    Room_Leave(false);
    for (auto _ : state) {
        Room_Enter(terrain, false);
        state.PauseTiming();
        // Every cell stands, and each stack's top made its top piece.
        if (!Run_Room || CountExactly(hnl::block) != SOLID || CountExactly(hnl::block2) != JUMP_THROUGH ||
            CountExactly(hnl::block2_top) != JUMP_THROUGH / 4) {
            state.SkipWithError("the terrain room did not start with its cells and top pieces");
            break;
        }
        Room_Leave(false);
        state.ResumeTiming();
    }
    if (!Run_Room) Room_Enter(home, false);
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
