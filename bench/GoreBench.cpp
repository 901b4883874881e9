// Ten enemies blown apart at once in a walled 2048 x 1536 room of the
// effects tests' fixture game: each is hit (a red blood spray from the
// bullet), then torn into six pieces with its loot, voice and blood burst.
// The next 60 frames run whole (steps, the sprays' alarms, the pieces'
// bleeding, the drops' stamps into the stain surface, the airborne pass,
// the blood system drawn into the controller's surface, and the drawing);
// the worst and the mean frame are the figures, against the 33.3 ms of a
// frame at 30 steps a second. The null device by default; with
// GORE_BENCH_DEVICE=opengl (and an X display, such as Xvfb) the OpenGL one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_Timer.h"
#include "HNL_Names.h"
#include "Linux/SystemM.h"
#include "bench/BenchGame.h"

namespace {

CObjectInstance* Make(const hnl::Object& object, double px, double py) {
    return Instance_Create(object.index, static_cast<float>(px), static_cast<float>(py));
}

bool StartGore(const std::string& scratch) {
    const char* device = std::getenv("GORE_BENCH_DEVICE");
    if (!(device && std::strcmp(device, "opengl") == 0)) return BenchGame_Start(GORE_BENCH_CONTAINER, scratch);
    // The OpenGL device: the same start without the dummy video driver.
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("HOLLIN_DIALOGS", "off", 1);
    setenv("XDG_DATA_HOME", (scratch + "data").c_str(), 1);
    Runtime_Reset();
    std::string line = std::string("bench -game \"") + GORE_BENCH_CONTAINER + "\" -output \"" + scratch + "output.log\"";
    Startup_SetCommandLine(line.c_str());
    Startup_ParseCommandLine(Startup_CommandLineArea);
    Startup_RegisterModules();
    GameFunctions_SetBindOnLoad(true);
    return Startup_InitEngine() && Startup_InitGame() && Run_Running;
}

// Walls all round and a floor, of the game's blocks every 64 pixels.
void Walls() {
    for (double px = 0; px < 2048; px += 64) {
        Make(hnl::block, px, 0);
        Make(hnl::block, px, 1472);
    }
    for (double py = 64; py < 1472; py += 64) {
        Make(hnl::block, 0, py);
        Make(hnl::block, 1984, py);
    }
}

void BlowApart() {
    for (int k = 0; k < 10; k++) {
        CObjectInstance* enemy = Make(hnl::roach, 200 + k * 170, 1400);
        CObjectInstance* shot = Make(hnl::bullet, 190 + k * 170, 1395);
        hnl::Value shot_id;
        {
            hnl::Frame frame(shot, shot);
            hnl::self[hnl::direction] = 20 * k;
            shot_id = hnl::self[hnl::id];
        }
        hnl::Frame frame(enemy, enemy);
        using namespace hnl;
        self[species] = "roach";
        self[myLoot] = 10;
        self[backstabbed] = 0;
        self[blood_color] = "red";
        self[mygrid] = -1;
        self[mypath] = -1;
        scr_bloodshot(190 + k * 170, 1395, shot_id);
    }
    hnl::Frame frame(nullptr, nullptr);
    with(hnl::roach) hnl::scr_die_splosion(hnl::roach_pieces);
}

void BM_TenEnemiesBlownApart(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("gore-bench");
    if (!StartGore(scratch)) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    {
        hnl::Frame frame(nullptr, nullptr);
        hnl::random_set_seed(4711);
    }
    Make(hnl::hud, 0, 0);
    Make(hnl::foreground_lighting, 0, 0);
    Make(hnl::mister_dj, 1024, 768);
    Make(hnl::particle_controller, 0, 0);
    {
        hnl::Frame frame(nullptr, nullptr);
        hnl::room_goto(hnl::asset_get_index("rm_wide"));
    }
    Run_Frame();
    Walls();
    Make(hnl::blood_and_rubble, 0, 0);
    Run_Frame();
    double worst = 0, total = 0;
    for (auto _ : state) {
        BlowApart();
        for (int frame = 0; frame < 60; frame++) {
            // The frame is due now: the loop's wait for the room's pace is
            // not part of the figure.
            Run_Timing.lastScheduledStart = Timer_Now() - 1000000;
            const auto start = std::chrono::steady_clock::now();
            Run_Frame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            total += ms;
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = total / 60;
    state.counters["budget_ms"] = 1000.0 / 30;
    {
        hnl::Frame frame(nullptr, nullptr);
        state.counters["blood_left"] = hnl::Value(hnl::instance_number(hnl::blood_particle)).Real();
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
BENCHMARK(BM_TenEnemiesBlownApart)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
