// One game step of 500 walking actors, each running the shared physics step
// (scr_basic_physics, with its unstick, pixel-stepping, water and ground
// tests) over floors of precise-mask blocks: twenty floors, 25 actors on
// each, walking by their virtual keys until they meet the walls at the
// floors' ends, where they push on. The argument is the number of blocks in
// all (2,000: floors of a hundred blocks; 20,000: floors ten times as long,
// in a room as wide as they are, with the same actors at the same places):
// a step should cost what the actors do, not what the room holds. The
// actors are the movement fixture's enemies, the blocks the game's own. The
// step is a frame as the main loop runs it (Run_FrameWork: the step, the
// room drawing on the null device and the frame's end; the blocks are
// invisible, the actors draw their sprites). Both sizes time the same 300
// steps from the start: the actors walk, meet the walls and push on, so a
// step costs more once they stand at the walls, and runs of different
// lengths would time different steps. BM_ActorsStep keeps the floors of a
// hundred blocks and has 20 or 160 of them, so 500 or 4,000 actors: a step
// should cost what the actors do, eight times as much for eight times as
// many.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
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

constexpr int FLOORS = 20, ACTORS_PER_FLOOR = 25;
constexpr double FLOOR_SPACING = 192;

void BuildRoom(int blocks_per_floor, int floors = FLOORS) {
    // The room is as wide as its floors, and as high.
    Run_Room->width = std::max(Run_Room->width, blocks_per_floor * 64);
    Run_Room->height = std::max(Run_Room->height, static_cast<int>(128 + floors * FLOOR_SPACING));
    for (int f = 0; f < floors; f++) {
        double floor_y = 128 + f * FLOOR_SPACING;
        for (int b = 0; b < blocks_per_floor - 2; b++)
            Instance_Create(hnl::block.Index(), static_cast<float>(b * 64), static_cast<float>(floor_y));
        // The walls at the floor's ends.
        Instance_Create(hnl::block.Index(), 0, static_cast<float>(floor_y - 64));
        Instance_Create(hnl::block.Index(), static_cast<float>((blocks_per_floor - 3) * 64),
                        static_cast<float>(floor_y - 64));
        for (int a = 0; a < ACTORS_PER_FLOOR; a++) {
            CObjectInstance* actor = Instance_Create(hnl::roach.Index(), static_cast<float>(100 + a * 240),
                                                     static_cast<float>(floor_y - 20));
            hnl::Frame frame(actor, nullptr);
            hnl::self[hnl::keyboard_right] = a % 2;
            hnl::self[hnl::keyboard_left] = 1 - a % 2;
        }
    }
}

void Step(benchmark::State& state, int blocks_per_floor, int floors) {
    std::string scratch = System_MakeTempDirectory("movement-bench");
    if (!BenchGame_Start(MOVEMENT_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    BuildRoom(blocks_per_floor, floors);
    // Let everyone land and reach its walking speed.
    for (int k = 0; k < 10; k++) Run_FrameWork();
    for (auto _ : state) Run_FrameWork();
    state.counters["actors"] = floors * ACTORS_PER_FLOOR;
    state.counters["blocks"] = floors * blocks_per_floor;
    state.counters["slot_bytes_per_instance"] = BenchGame_SlotBytes().perInstance;
    Run_Running = false;
    EndGame();
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    System_RemoveTree(scratch);
}
void BM_PhysicsStep(benchmark::State& state) { Step(state, static_cast<int>(state.range(0)) / FLOORS, FLOORS); }
BENCHMARK(BM_PhysicsStep)->Arg(2000)->Arg(20000)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_ActorsStep(benchmark::State& state) { Step(state, 100, static_cast<int>(state.range(0))); }
BENCHMARK(BM_ActorsStep)->Arg(FLOORS)->Arg(8 * FLOORS)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
