// One light-map pass on a room of the game's largest size (3072 by 1536)
// with night vision on (every silhouette drawn ten times): 40 enemies, 30
// burning torches, 20 bulbs, 20 sun rays, 50 glow motes and 100 friendly
// bullets with their glows, in the light-map tests' fixture game. The pass
// is timed alone (the light-map object's step), on the null device, so the
// figure is the pass's own work and the batching, not the GPU's fill.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "HNL_Names.h"
#include "Linux/SystemM.h"
#include "bench/BenchGame.h"

namespace hnl {
// Starts a fixture game, moves it into the large room, fills that room and then calls the
// light-map step directly in the timing loop. Script variables are reached through hnl::self,
// which refers to whichever instance the innermost hnl::Frame names, so each write below sits
// inside a frame. The order matters: the room change comes before the filling, and the counters
// are read before the game is torn down.
void hnl_Object_foreground_lighting_Step_0(CObjectInstance* self, CObjectInstance* other);
}

namespace {

// Runs under an empty frame because no instance is executing here; a negative id from
// instance_find becomes nullptr, which callers test.
CObjectInstance* First(const hnl::Object& object) {
    hnl::Frame frame(nullptr, nullptr);
    hnl::Value found = hnl::instance_find(object, 0);
    return found.Real() < 0 ? nullptr : Instance_Get(found.Int());
}

CObjectInstance* Make(const hnl::Object& object, double px, double py) {
    return Instance_Create(object.index, static_cast<float>(px), static_cast<float>(py));
}

void DressHud(CObjectInstance* hud) {
    {
        hnl::Frame frame(hud, hud);
        hnl::self[hnl::helmet] = "cwraith_helmet";
        hnl::self[hnl::night_vision] = 1;
        hnl::self[hnl::swag_vars][6] = 2;
        hnl::self[hnl::swag_vars][40] = 0;
        hnl::self[hnl::slots][8] = "";
        hnl::self[hnl::current_item_index] = 0;
        hnl::self[hnl::current_item] = "";
    }
}

void FillRoom() {
    CObjectInstance* blood = First(hnl::blood_and_rubble);
    // Optional, unlike the light map and hud, whose absence ends the benchmark.
    if (blood) {
        hnl::Frame frame(blood, blood);
        hnl::self[hnl::surf_blood] = -1;
        hnl::self[hnl::surf_blood_temp] = -1;
    }
    Make(hnl::obj_darkness, 0, 0);
    // The remainder binds before the product, so y cycles through 300, 500, 700, 900 and 1100,
    // while x runs from 60 to 2790, inside the room's width.
    for (int k = 0; k < 40; k++) Make(hnl::enemy_generic, 60 + k * 70, 300 + k % 5 * 200);
    for (int k = 0; k < 30; k++) {
        // The frame makes the new torch self until the loop body ends, so the write below lands on
        // that torch alone.
        hnl::Frame frame(Make(hnl::torch, 100 + k * 95, 900), nullptr);
        hnl::self[hnl::lit] = 1;
    }
    for (int k = 0; k < 20; k++) {
        hnl::Frame frame(Make(hnl::light_bulb, 150 + k * 140, 64), nullptr);
        hnl::self[hnl::bulb_broken] = 0;
        hnl::self[hnl::color] = 65535;
    }
    for (int k = 0; k < 20; k++) {
        hnl::Frame frame(Make(hnl::obj_sun_ray, 120 + k * 150, 0), nullptr);
        hnl::self[hnl::image_yscale] = 4;
    }
    for (int k = 0; k < 50; k++) {
        hnl::Frame frame(Make(hnl::glow_particle, 50 + k * 60, 1200), nullptr);
        hnl::self[hnl::color] = 16777215;
        hnl::self[hnl::intensity] = 1;
        hnl::self[hnl::opacity] = 1;
    }
    // The last bullet stands at 30 + 99 * 30 = 3000, still short of the right edge at 3072.
    for (int k = 0; k < 100; k++) {
        hnl::Frame frame(Make(hnl::bullet_generic, 30 + k * 30, 700), nullptr);
        hnl::self[hnl::friendly] = 1;
        hnl::self[hnl::sprite_index] = hnl::spr_fmj_bullet_header.index;  // bullets fly with a picture
    }
}

void BM_LightMapPass(benchmark::State& state) {
    std::string scratch = System_MakeTempDirectory("lighting-bench");
    if (!BenchGame_Start(LIGHTING_BENCH_CONTAINER, scratch)) {
        state.SkipWithError("the benchmark's game did not start");
        return;
    }
    CObjectInstance* lighting = First(hnl::foreground_lighting);
    CObjectInstance* hud = First(hnl::hud);
    if (!lighting || !hud) {
        state.SkipWithError("the fixture has no light map");
        return;
    }
    DressHud(hud);
    {
        hnl::Frame frame(lighting, lighting);
        hnl::room_goto(2);  // the fixture's large room
    }
    // The room change is carried out by the frames, not by the room_goto call itself.
    for (int k = 0; k < 2; k++) Run_Frame();
    // Looked up again, since the pointer from the previous room may no longer be the live
    // instance.
    lighting = First(hnl::foreground_lighting);
    if (!lighting) {
        state.SkipWithError("the light map did not follow into the large room");
        return;
    }
    FillRoom();
    // Whole frames let the new instances take part in normal steps first; the timed loop runs no
    // other object's events.
    for (int k = 0; k < 3; k++) Run_Frame();
    for (auto _ : state) hnl::hnl_Object_foreground_lighting_Step_0(lighting, lighting);
    {
        hnl::Frame frame(lighting, lighting);
        state.counters["times"] = hnl::Value(hnl::self[hnl::times]).Real();
        state.counters["room_w"] = hnl::Value(hnl::global[hnl::room_width]).Real();
    }
    // A fixed yardstick of about 33.3 ms, the time one frame has at 30 a second, not a
    // measurement.
    state.counters["frame_ms"] = 1000.0 / 30;
    Run_Running = false;
    EndGame();
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    // Comes last, once the game and its file layer are shut down.
    System_RemoveTree(scratch);
}
BENCHMARK(BM_LightMapPass)->Unit(benchmark::kMillisecond);

}  // namespace
