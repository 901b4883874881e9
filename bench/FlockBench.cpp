// The birds' flock and the bots, in the enemies' test game on the game's own
// content with its field widened to the game's largest room (3072 by 1536)
// and a field of pillars: 200 raarrr birds made, each building its grid of
// 4-pixel cells over the whole room (768 by 384 cells), and then one step
// of the aggressive birds (100 to 800 of them) with 12 bots re-pathing
// towards the player. Against a frame of 33.3 ms at 30 steps a second. An
// aggressive bird looks at no other bird and the spatial index answers its
// sight lines from what lies along them, so a bird's step does the same
// work at every size: the step of 800 birds is 8 times that of 100, and
// what it costs beyond is their memory outgrowing the processor's caches.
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

constexpr int BIRDS = 200, BOTS = 12, SITES = 800;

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
        if (CGrid* grid = MotionGrid_Get(i)) bytes += 1.0 * grid->Columns() * grid->Rows();  // a byte a cell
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

    // The birds stand on sites 60 px apart, 40 across and 20 down. Taken in
    // steps of 293 sites (prime to their 800), any number of birds spreads
    // over the whole field, so a bird's situation (its distance to the
    // player, the pillars between) is alike at every size, and only the
    // number of birds grows; 800 birds fill every site.
    std::vector<CObjectInstance*> Birds(int count = BIRDS) {
        std::vector<CObjectInstance*> made;
        for (int k = 0; k < count; k++) {
            int site = (k * 293) % SITES;
            made.push_back(Make(hnl::rawbird, 64 + (site % 40) * 60, 64 + (site / 40) * 60));
        }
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
// its runs ("_min") is the figure to compare between sizes. A run is a
// second of play (30 steps): its first step, which finds every bird's
// memory out of the caches after the making of their grids, is one step
// among many, as in a game.
BENCHMARK(BM_FlockStep)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); });

}  // namespace
