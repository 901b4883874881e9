// One game step of 300 bullets in flight with their tracers, in a room of
// 2,000 precise-mask blocks: twenty rows of a hundred blocks, 15 bullets
// between each pair of rows flying level, each leaving a tracer a step (a
// tracer lives up to 31 steps, so some 9,000 segments are alive). A bullet
// that reaches the end of its row is put back at its start, so the count
// stays 300. The step is a frame as the main loop runs it (Run_FrameWork:
// the step, the room drawing on the null device and the frame's end, which
// lets the batch's vertex buffers rest and be used again).
#include <benchmark/benchmark.h>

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

constexpr int ROWS = 20, BLOCKS_PER_ROW = 100, BULLETS_PER_ROW = 15;
constexpr double ROW_SPACING = 192, BULLET_SPEED = 20, RIGHT_END = 6200;

std::vector<CObjectInstance*> BuildRoom() {
    std::vector<CObjectInstance*> bullets;
    CObjectInstance* hud = Instance_Create(hnl::hud.Index(), 0, 0);
    {
        hnl::Frame frame(hud, hud);
        for (int n = 0; n < 16; n++) hnl::self[hnl::swag_vars][n] = 1;
        hnl::self[hnl::swag_vars][15] = 0;
    }
    for (int r = 0; r < ROWS; r++) {
        double row_y = 100 + r * ROW_SPACING;
        for (int b = 0; b < BLOCKS_PER_ROW; b++)
            Instance_Create(hnl::block.Index(), static_cast<float>(b * 64), static_cast<float>(row_y));
        for (int n = 0; n < BULLETS_PER_ROW; n++) {
            CObjectInstance* shot =
                Instance_Create(hnl::bullet.Index(), static_cast<float>(100 + n * 400), static_cast<float>(row_y + 96));
            hnl::Frame frame(shot, shot);
            hnl::self[hnl::direction] = 0;
            hnl::self[hnl::image_angle] = 0;
            hnl::self[hnl::speed] = BULLET_SPEED;
            bullets.push_back(shot);
        }
    }
    return bullets;
}

void WrapBullets(const std::vector<CObjectInstance*>& bullets) {
    for (CObjectInstance* shot : bullets) {
        hnl::Frame frame(shot, shot);
        if (hnl::self[hnl::x] > RIGHT_END) hnl::self[hnl::x] = 100;
    }
}

void BM_BulletsStep(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("projectiles-bench");
    if (!BenchGame_Start(PROJECTILES_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    std::vector<CObjectInstance*> bullets = BuildRoom();
    // Let the tracers fill up to their full number.
    for (int k = 0; k < 40; k++) {
        Run_FrameWork();
        WrapBullets(bullets);
    }
    for (auto _ : state) {
        Run_FrameWork();
        WrapBullets(bullets);
    }
    state.counters["bullets"] = static_cast<double>(bullets.size());
    state.counters["blocks"] = ROWS * BLOCKS_PER_ROW;
    state.counters["tracers"] = 0;
    {
        int tracers = 0;
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
            if (!i->deleted && i->objectIndex == hnl::bullet_trail.Index()) tracers++;
        state.counters["tracers"] = tracers;
    }
    Run_Running = false;
    EndGame();
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    System_RemoveTree(scratch);
}
BENCHMARK(BM_BulletsStep)->Unit(benchmark::kMillisecond);

}  // namespace
