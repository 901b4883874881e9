// One game step of 300 confidence tokens and 500 items lying in one pile
// under the cursor, beside the player: every item of the pile overlaps the
// others, so each one's prompt looks through all items for one of a higher
// object index. The tokens lie out of the player's reach and do not fly. The
// step includes the room drawing on the null device.
#include <benchmark/benchmark.h>

#include <string>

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

constexpr int TOKENS = 300, ITEMS = 500;
constexpr float PILE_X = 300, PILE_Y = 1350;

void BuildRoom() {
    Instance_Create(hnl::guy.Index(), PILE_X + 60, 1300);
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) {
        if (i->objectIndex == hnl::cursor.Index()) {
            hnl::Frame frame(i, i);
            hnl::self[hnl::x] = PILE_X;
            hnl::self[hnl::y] = PILE_Y;
        }
        if (i->objectIndex == hnl::swagger_manager.Index()) {
            hnl::Frame frame(i, i);
            hnl::self[hnl::self_confidence] = 0;
        }
    }
    const hnl::Object* kinds[] = {&hnl::pistol, &hnl::trowel, &hnl::katana, &hnl::gas_shells, &hnl::health_green};
    for (int n = 0; n < ITEMS; n++) Instance_Create(kinds[n % 5]->Index(), PILE_X + (n % 7), PILE_Y);
    for (int n = 0; n < TOKENS; n++)
        Instance_Create(hnl::loot_small.Index(), static_cast<float>(1200 + (n % 60) * 12), 1200 + (n / 60) * 20.0f);
}

int Count(const hnl::Object& object) {
    int n = 0;
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
        if (!i->deleted && i->objectIndex == object.Index()) n++;
    return n;
}

void BM_ItemsStep(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("pickups-bench");
    if (!BenchGame_Start(ITEMS_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    BuildRoom();
    // Let everything land.
    for (int k = 0; k < 60; k++) Run_Step();
    for (auto _ : state) Run_Step();
    state.counters["tokens"] = Count(hnl::loot_small);
    state.counters["items"] = Count(hnl::pistol) + Count(hnl::trowel) + Count(hnl::katana) + Count(hnl::gas_shells) +
                              Count(hnl::health_green);
    Run_Running = false;
    EndGame();
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    System_RemoveTree(scratch);
}
BENCHMARK(BM_ItemsStep)->Unit(benchmark::kMillisecond);

}  // namespace
