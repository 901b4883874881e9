// The birds' flock and the bots, in the enemies' test game on the game's own
// content with its field widened to the game's largest room (3072 by 1536)
// and a field of pillars: 200 raarrr birds made, each building its grid of
// 4-pixel cells over the whole room (768 by 384 cells), and then one step
// of the aggressive birds (100 to 800 of them) with 12 bots re-pathing
// towards the player. Against a frame of 33.3 ms at 30 steps a second; each
// bird's step looks at every bird, so the step of 800 birds stays within
// about 8 times that of 100 only while that look costs little per bird.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Files/IO/IO_Main.h"
#include "Files/Motion/Motion_Grid.h"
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
void hnl_Object_rawbird_Step_0(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_bot_Step_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

constexpr int BIRDS = 200, BOTS = 12;

CObjectInstance* First(const hnl::Object& object) {
    hnl::Frame frame(nullptr, nullptr);
    hnl::Value found = hnl::instance_find(object, 0);
    return found.Real() < 0 ? nullptr : Instance_Get(found.Int());
}

CObjectInstance* Make(const hnl::Object& object, double px, double py) {
    return Instance_Create(object.index, static_cast<float>(px), static_cast<float>(py));
}

void Destroy(const hnl::Object& object) {
    hnl::Frame frame(First(hnl::hud), nullptr);
    with(object) hnl::instance_destroy();
}

double GridBytes() {
    double bytes = 0;
    for (int i = 0; i < 4096; i++)
        if (CGrid* grid = MotionGrid_Get(i)) bytes += 4.0 * grid->Columns() * grid->Rows();
    return bytes;
}

struct Flock {
    std::string scratch;
    bool ok = false;

    Flock() {
        scratch = System_MakeTempDirectory("flock-bench");
        if (!BenchGame_Start(FLOCK_BENCH_CONTAINER, scratch)) return;
        {
            hnl::Frame frame(First(hnl::hud), nullptr);
            hnl::room_set_width(hnl::global[hnl::room], 3072);
            hnl::room_set_height(hnl::global[hnl::room], 1536);
            hnl::room_restart();
        }
        for (int k = 0; k < 2; k++) Run_Frame();
        // Pillars three cells high on a grid of 256 px, with a floor.
        for (double px = 128; px < 3072; px += 256)
            for (double py = 192; py < 1344; py += 384)
                for (int k = 0; k < 3; k++) Make(hnl::block, px, py + 64 * k);
        for (double px = 0; px < 3072; px += 64) Make(hnl::block, px, 1472);
        CObjectInstance* guy = Make(hnl::guy, 2900, 1300);
        hnl::Frame frame(guy, guy);
        hnl::self[hnl::hold] = 1000;
        ok = true;
    }
    ~Flock() {
        Run_Running = false;
        EndGame();
        IO_Shutdown();
        OS_PostQuit();
        System_TakeQuit();
        Startup_Shutdown();
        GameFunctions_SetBindOnLoad(false);
        System_RemoveTree(scratch);
    }

    std::vector<CObjectInstance*> Birds(int count = BIRDS) {
        std::vector<CObjectInstance*> made;
        for (int k = 0; k < count; k++) made.push_back(Make(hnl::rawbird, 64 + (k % 40) * 60, 64 + (k / 40) * 60));
        return made;
    }
};

void BM_BirdsMade(benchmark::State& state) {
    Flock flock;
    if (!flock.ok) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    double bytes = 0;
    for (auto _ : state) {
        flock.Birds();
        state.PauseTiming();
        bytes = GridBytes();
        Destroy(hnl::rawbird);
        state.ResumeTiming();
    }
    state.counters["birds"] = BIRDS;
    state.counters["grid_MB"] = bytes / (1024 * 1024);
}
BENCHMARK(BM_BirdsMade)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FlockStep(benchmark::State& state) {
    Flock flock;
    if (!flock.ok) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    std::vector<CObjectInstance*> birds = flock.Birds(static_cast<int>(state.range(0)));
    for (CObjectInstance* bird : birds) {
        hnl::Frame frame(bird, bird);
        hnl::self[hnl::aggro] = 1;
        hnl::self[hnl::can_raw] = 0;
    }
    std::vector<CObjectInstance*> bots;
    for (int k = 0; k < BOTS; k++) bots.push_back(Make(hnl::bot, 200 + k * 200, 100));
    for (auto _ : state) {
        for (CObjectInstance* bird : birds) hnl::hnl_Object_rawbird_Step_0(bird, bird);
        for (CObjectInstance* bot : bots) hnl::hnl_Object_bot_Step_0(bot, bot);
    }
    state.counters["birds"] = static_cast<double>(birds.size());
    state.counters["bots"] = BOTS;
    state.counters["grid_MB"] = GridBytes() / (1024 * 1024);
    state.counters["frame_ms"] = 1000.0 / 30;
    BenchSlotBytes slots = BenchGame_SlotBytes();
    state.counters["slot_bytes_per_instance"] = slots.perInstance;
    state.counters["slot_bytes_every_slot"] = slots.everySlot;
}
// The machine's speed moves between runs by up to twice (other work on the
// same processor): each size is started five times, and the fastest of
// its runs ("_min") is the figure to compare between sizes.
BENCHMARK(BM_FlockStep)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); });

}  // namespace
