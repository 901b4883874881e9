// One step of 30 fliers that chase the player across a room of the game's
// largest size (3072 by 1536, 96 by 48 cells of 32 px) with a field of
// pillars: each flier runs the parent's step and its brain, which replans
// its path on its own grid on about four steps in five. The steps are timed
// alone, in the enemy tests' fixture game, on the null device.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "HNL_Names.h"
#include "Linux/SystemM.h"
#include "bench/BenchGame.h"

namespace hnl {
void hnl_Test_flier_Step(CObjectInstance* self, CObjectInstance* other);
}

namespace {

CObjectInstance* First(const hnl::Object& object) {
    hnl::Frame frame(nullptr, nullptr);
    hnl::Value found = hnl::instance_find(object, 0);
    return found.Real() < 0 ? nullptr : Instance_Get(found.Int());
}

CObjectInstance* Make(const hnl::Object& object, double px, double py) {
    return Instance_Create(object.index, static_cast<float>(px), static_cast<float>(py));
}

void BM_FliersReplan(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("enemy-bench");
    if (!BenchGame_Start(ENEMY_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    {
        hnl::Frame frame(First(hnl::hud), nullptr);
        hnl::room_goto(2);  // the fixture's large room
    }
    for (int k = 0; k < 2; k++) Run_Frame();
    // Pillars three cells high on a grid of 256 px, with a floor.
    for (double px = 128; px < 3072; px += 256)
        for (double py = 192; py < 1344; py += 384)
            for (int k = 0; k < 3; k++) Make(hnl::block, px, py + 64 * k);
    for (double px = 0; px < 3072; px += 64) Make(hnl::block, px, 1472);
    Make(hnl::guy, 2900, 1300);
    std::vector<CObjectInstance*> fliers;
    for (int k = 0; k < 30; k++) {
        CObjectInstance* flier = Make(hnl::froach, 64 + (k % 15) * 60, 64 + (k / 15) * 60);
        hnl::Frame frame(flier, flier);
        hnl::self[hnl::aggro] = 1;
        hnl::self[hnl::swarm_x] = 2900;
        hnl::self[hnl::swarm_y] = 1300;
        fliers.push_back(flier);
    }
    for (auto _ : state)
        for (CObjectInstance* flier : fliers) hnl::hnl_Test_flier_Step(flier, flier);
    int lost = 0;
    for (CObjectInstance* flier : fliers) {
        hnl::Frame frame(flier, flier);
        if (hnl::self[hnl::cant_find_path] == 1) lost++;
    }
    state.counters["fliers"] = static_cast<double>(fliers.size());
    state.counters["without_path"] = lost;
    state.counters["frame_ms"] = 1000.0 / 30;
    Run_Running = false;
    EndGame();
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    System_RemoveTree(scratch);
}
BENCHMARK(BM_FliersReplan)->Unit(benchmark::kMillisecond);

}  // namespace
