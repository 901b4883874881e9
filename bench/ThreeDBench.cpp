// 3-D frames, lit by one directional light: 1,000 draws of a recorded model
// (a block) per frame, and 10,000 vertices through the primitive builder per
// frame, on the null device (the runner's own work) and on the OpenGL device
// under Mesa (run under xvfb-run when there is no display).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Files/Graphics/Graphics_3D.h"
#include "Files/Graphics/Graphics_3D_Model.h"
#include "Files/Graphics/Graphics_3D_Prim.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Light.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_View.h"
#include "Linux/Graphics_DisplayM.h"

namespace {

// Builds the same lit frame around two kinds of geometry and runs each on two devices.
// OnNullDevice and OnOpenGL prepare the device's source and hand over to RunFrames, which
// initialises the display, records the model, times the frames and releases everything again. The
// device factory is shared state, so it must be set before RunFrames and cleared after it.
constexpr int MODEL_DRAWS = 1000;
constexpr int BUILDER_VERTICES = 10000;

IRenderDevice* MakeNullDevice(PlatformWindow*, uint32_t, uint32_t, const PresentParameters& parameters) {
    return new NullDevice(parameters);
}

void DrawModels(Model3D* model) {
    // The steps scatter the blocks: draw 17 lands at x = 629 % 600 = 29 and y = 901 % 440 = 21.
    // Offsets stay at or below 599 and 439, within the 640 by 480 projection.
    for (int draw = 0; draw < MODEL_DRAWS; draw++)
        Model_Draw(model, static_cast<float>(draw * 37 % 600), static_cast<float>(draw * 53 % 440), 0, -1);
}

void DrawBuilderVertices() {
    Prim3D_Begin(DPT_TRIANGLELIST, -1);
    for (int vertex = 0; vertex < BUILDER_VERTICES; vertex++) {
        // Vertex 100 goes to x = 700 % 640 = 60, y = 1100 % 480 = 140, with depth 100 % 3 = 1. The
        // three vertices of a triangle thus have depths 0, 1 and 2.
        float x = static_cast<float>(vertex * 7 % 640), y = static_cast<float>(vertex * 11 % 480);
        Prim3D_VertexNormalColour(x, y, static_cast<float>(vertex % 3), 0, 0, -1, 0x80FF40, 1);
    }
    Prim3D_End();
}

// Chooses both the geometry drawn in a frame and the counter reported at the end.
enum class Work { Models, Builder };

void RunFrames(benchmark::State& state, PlatformWindow* window, Work work) {
    GR_SetGameSize(640, 480);
    if (!GR_D3D_Init(window, 640, 480, 0)) {
        state.SkipWithError("no device");
        return;
    }
    int32_t index = Model_Create();
    Model3D* model = Model_Get(index);
    ModelValue block[10] = {};
    block[3].f = block[4].f = block[5].f = 16;
    block[6].f = block[7].f = 1;
    // Recorded once, before the timed loop, so the frames measure drawing the model and not
    // building it.
    Model_AddCommand(model, MODEL_BLOCK, block);
    uint64_t draws = 0, frames = 0;
    // The null device's log of calls would grow without end.
    auto* null = dynamic_cast<NullDevice*>(GR_Device);
    for (auto _ : state) {
        // The cast gives null on the OpenGL device, which has no such log to clear.
        if (null) null->ClearCalls();
        GR_D3D_StartFrame();
        D3D_SetMode3D(true);
        D3D_SetProjectionOrtho(0, 0, 640, 480, 0);
        D3D_SetLighting(true);
        Light_DefineAmbient(0x202020);
        Light_SetDirectional(0, 0, 0, 1, 0xFFFFFF);
        Light_Enable(0, true);
        uint32_t before = GR_Batch.drawCalls;
        if (work == Work::Models)
            DrawModels(model);
        else
            DrawBuilderVertices();
        // Pushes out geometry still waiting in the batch, so that its draw calls fall inside this
        // frame's difference.
        Batch_Flush();
        draws += GR_Batch.drawCalls - before;
        D3D_SetLighting(false);
        D3D_SetMode3D(false);
        GR_D3D_EndFrame(true);
        frames++;
    }
    // The model figure is the fixed number requested, while the builder figure is the measured
    // mean: 30 draw calls over 10 frames would give 3.
    if (work == Work::Models)
        state.counters["model_draws_per_frame"] = MODEL_DRAWS;
    else
        state.counters["batches_per_frame"] = frames ? static_cast<double>(draws) / frames : 0;
    // Models go first, while the device still exists.
    Model_FreeAll();
    GR_D3D_Release();
    GR_ReleaseScreenTarget();
}

void OnNullDevice(benchmark::State& state, Work work) {
    GR_SetDeviceFactory(MakeNullDevice);
    RunFrames(state, nullptr, work);
    // Cleared so that the OpenGL benchmark that runs next does not get a null device.
    GR_SetDeviceFactory(nullptr);
}

void OnOpenGL(benchmark::State& state, Work work) {
    // Without DISPLAY the test stops here and SDL is not touched.
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    PlatformWindow* window = DisplayM_CreateWindow(640, 480, 0);
    if (!window || !window->context) {
        state.SkipWithError("no OpenGL 3.3 context");
        DisplayM_DestroyWindow(window);
        return;
    }
    RunFrames(state, window, work);
    // RunFrames has released the device by now, so the window outlives its user.
    DisplayM_DestroyWindow(window);
}

void BM_ModelDrawsNullDevice(benchmark::State& state) { OnNullDevice(state, Work::Models); }
void BM_ModelDrawsOpenGL(benchmark::State& state) { OnOpenGL(state, Work::Models); }
void BM_BuilderVerticesNullDevice(benchmark::State& state) { OnNullDevice(state, Work::Builder); }
void BM_BuilderVerticesOpenGL(benchmark::State& state) { OnOpenGL(state, Work::Builder); }
// One iteration is one frame, so 1 ms here means about 1 microsecond for each of the 1000 model
// draws.
BENCHMARK(BM_ModelDrawsNullDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelDrawsOpenGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuilderVerticesNullDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuilderVerticesOpenGL)->Unit(benchmark::kMillisecond);

}  // namespace
