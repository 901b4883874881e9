// Frames of the real game in its busiest room through a fight: the room of
// the game data whose placed instances are the most, entered from the title
// room as play enters it, with the player standing on the room's floor.
// Three roaches, one after the other a second apart, stand beside the player
// and are each shot (the blood spray) and blown apart (the six pieces, the
// loot, the voice and the burst of blood), as a blast at close range does;
// the frames from the first blast on, five seconds of play, are timed one
// by one.
// Each frame is a whole step of the game and its drawing on the null device,
// run as the main loop runs it without its wait for the frame's time.
//
// The game starts once for the process. The figures are steps per second
// of the main thread's CPU time (on a shared machine a frame's wall time
// also holds the time the thread waited for a processor; the wall time's
// figures are given as wall_...): `steps_per_s` over all the timed frames,
// `worst_tenth_steps_per_s` over the slowest tenth of them (the game needs
// 30 a second); `instances_most` is the most instances a timed frame began
// with. The run fails, with in_room 0, when a timed frame leaves the room.
// `slot_bytes_per_instance` is what an instance of the room keeps of the
// game's own variables at the end, `slot_bytes_every_slot` what a value for
// every variable of the game would take, `slot_MB` the room's in all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/IO/IO_Main.h"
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
#include "HNL_Names.h"
#include "Linux/SystemM.h"
#include "bench/BenchGame.h"

namespace {

constexpr int SETTLING_FRAMES = 30;
constexpr int TIMED_FRAMES = 150;
constexpr int BLASTS = 3, FRAMES_BETWEEN_BLASTS = 30;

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
    {
        hnl::Frame frame(nullptr, nullptr);
        hnl::room_goto(room);
    }
    for (int k = 0; k < 2; k++) Run_FrameWork();
}

// The main thread's CPU time: on a shared machine the wall time of a frame
// also holds the time the thread waited for a processor.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Steps per second over all frames and over the slowest tenth of them.
std::pair<double, double> StepsPerSecond(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end(), std::greater<>());
    size_t tenth = std::max<size_t>(1, ms.size() / 10);
    double worst = 0, all = 0;
    for (size_t k = 0; k < ms.size(); k++) {
        all += ms[k];
        if (k < tenth) worst += ms[k];
    }
    return {1000.0 * static_cast<double>(ms.size()) / all, 1000.0 * static_cast<double>(tenth) / worst};
}

int Live() { return Run_Room ? Run_Room->active.live : 0; }

CObjectInstance* FirstOf(const hnl::Object& object) {
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
        if (i->IsLive() && i->objectIndex == object.Index()) return i;
    return nullptr;
}

// The player, on the floor at the room's bottom arrival marker (or made
// there when the room's start made none).
CObjectInstance* PlacePlayer() {
    float x = 200, y = 200;
    if (CObjectInstance* marker = FirstOf(hnl::spawn_bottom)) x = marker->x, y = marker->y;
    CObjectInstance* player = FirstOf(hnl::guy);
    if (!player) player = Instance_Create(hnl::guy.Index(), x, y);
    hnl::Frame frame(player, player);
    hnl::self[hnl::x] = x;
    hnl::self[hnl::y] = y;
    return player;
}

// A roach a little beside the player, shot and torn apart at once.
void BlowApartBeside(CObjectInstance* player, int n) {
    double side = n % 2 == 0 ? 1 : -1;
    double px = player->x + side * 90, py = player->y - 8;
    CObjectInstance* enemy = Instance_Create(hnl::roach.Index(), static_cast<float>(px), static_cast<float>(py));
    CObjectInstance* shot =
        Instance_Create(hnl::bullet.Index(), static_cast<float>(px - side * 10), static_cast<float>(py - 5));
    if (!enemy || !shot) return;
    hnl::Value shot_id;
    {
        hnl::Frame frame(shot, shot);
        hnl::self[hnl::direction] = side > 0 ? 0 : 180;
        shot_id = hnl::self[hnl::id];
    }
    hnl::Frame frame(enemy, player);
    using namespace hnl;
    self[species] = "roach";
    self[myLoot] = 10;
    self[backstabbed] = 0;
    self[blood_color] = "red";
    scr_bloodshot(px - side * 10, py - 5, shot_id);
    scr_die_splosion(roach_pieces);
}

void BM_BusiestRoomFight(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("playthrough-bench");
    if (!BenchGame_Start(TARNWICK_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the game did not start");
        return;
    }
    {
        hnl::Frame frame(nullptr, nullptr);
        hnl::random_set_seed(4711);
    }
    GoTo(hnl::menu.Index());
    int32_t room = BusiestRoom();
    GoTo(room);
    CObjectInstance* player = PlacePlayer();
    for (int k = 0; k < SETTLING_FRAMES; k++) Run_FrameWork();
    bool in_room = Run_RoomIndex == room;
    std::vector<double> frame_ms, wall_ms;
    int most = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < TIMED_FRAMES && in_room; frame++) {
            if (frame % FRAMES_BETWEEN_BLASTS == 0 && frame / FRAMES_BETWEEN_BLASTS < BLASTS)
                BlowApartBeside(player, frame / FRAMES_BETWEEN_BLASTS);
            most = std::max(most, Live());
            const double start = ThreadCpuMs();
            const auto wall_start = std::chrono::steady_clock::now();
            Run_FrameWork();
            frame_ms.push_back(ThreadCpuMs() - start);
            wall_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count());
            in_room = Run_RoomIndex == room && Run_RoomRequest == ROOM_REQUEST_NONE;
        }
    }
    state.SetLabel(Room_GetName(room));
    state.counters["in_room"] = in_room;
    if (!in_room) {
        state.SkipWithError("a timed frame left the room");
    } else if (!frame_ms.empty()) {
        auto [mean, worst] = StepsPerSecond(frame_ms);
        state.counters["steps_per_s"] = mean;
        state.counters["worst_tenth_steps_per_s"] = worst;
        auto [wall_mean, wall_worst] = StepsPerSecond(wall_ms);
        state.counters["wall_steps_per_s"] = wall_mean;
        state.counters["wall_worst_tenth_steps_per_s"] = wall_worst;
        state.counters["instances_most"] = most;
        BenchSlotBytes slots = BenchGame_SlotBytes();
        state.counters["slot_bytes_per_instance"] = slots.perInstance;
        state.counters["slot_bytes_every_slot"] = slots.everySlot;
        state.counters["slot_MB"] = slots.perInstance * slots.instances / (1024 * 1024);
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
BENCHMARK(BM_BusiestRoomFight)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
