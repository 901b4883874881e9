// Frames of the real game in its busiest room: the room of the game data
// whose placed instances are the most, entered from the title room as play
// enters it, with the player on its first arrival marker; each frame is a
// whole step of the game and its drawing on the null device, run back to
// back (frames per second in items_per_second). The game needs 30 a second.
#include <benchmark/benchmark.h>

#include <string>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "Files/Sound/Sound_Main.h"
#include "HNL_Names.h"
#include "Linux/SystemM.h"
#include "bench/BenchGame.h"

namespace {

int32_t BusiestRoom() {
    int32_t best = -1;
    size_t most = 0;
    for (int32_t r = 0; r < Room_Count(); r++) {
        size_t placed = 0;
        for (const RoomInstanceRecord& i : Room_Get(r)->record->instances) placed += i.present;
        if (placed > most) most = placed, best = r;
    }
    return best;
}

void GoTo(int32_t room) {
    Room_Goto(room);
    for (int k = 0; k < 2; k++) Run_Frame();
}

// A frame as the main loop runs it, without its wait for the frame's time.
void Frame() {
    Run_FrameWork();
}

int Live() {
    int n = 0;
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) n += !i->deleted;
    return n;
}

void BM_BusiestRoomFrame(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("playthrough-bench");
    if (!BenchGame_Start(TARNWICK_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the game did not start");
        return;
    }
    GoTo(hnl::menu.Index());
    int32_t room = BusiestRoom();
    GoTo(room);
    float x = 200, y = 200;
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) {
        std::string name = Object_Get(i->objectIndex)->name;
        if (name.rfind("spawn_", 0) == 0) {
            hnl::Frame frame(i, i);
            x = static_cast<float>(hnl::Value(hnl::self[hnl::x]).Real());
            y = static_cast<float>(hnl::Value(hnl::self[hnl::y]).Real());
            break;
        }
    }
    bool has_player = false;
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) has_player |= i->objectIndex == hnl::guy.Index();
    if (!has_player) Instance_Create(hnl::guy.Index(), x, y);
    for (int k = 0; k < 30; k++) Run_Frame();
    for (auto _ : state) Frame();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(Room_GetName(room));
    state.counters["instances"] = Live();
    state.counters["in_room"] = Run_RoomIndex == room;
    Run_Running = false;
    EndGame();
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    System_RemoveTree(scratch);
}
BENCHMARK(BM_BusiestRoomFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
