// A frame of 10,000 textured quads from one texture: how many batches
// (draw calls) the batching rules make of it and how long the frame takes,
// on the null device (the runner's own work) and on the OpenGL device under
// Mesa (run under xvfb-run when there is no display).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Linux/Graphics_DisplayM.h"

namespace {

// Times the same quad workload on two devices. Each benchmark picks its device and window and
// hands over to RunFrames, which builds one texture, times whole frames from start to present and
// reports the batch count. The device factory is shared global state, so it has to be set before
// RunFrames brings the graphics up.
constexpr int QUADS = 10000;

IRenderDevice* MakeNullDevice(PlatformWindow*, uint32_t, uint32_t, const PresentParameters& parameters) {
    return new NullDevice(parameters);
}

void DrawQuads(TextureRecord* texture) {
    for (int quad = 0; quad < QUADS; quad++) {
        // The moduli are the 640 x 480 game size less the 8-pixel quad, so each quad lies wholly
        // on screen: quad 18 gives 666 % 632 = 34 and 954 % 472 = 10.
        float x = static_cast<float>(quad * 37 % 632), y = static_cast<float>(quad * 53 % 472);
        auto* v = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, texture, 24, 6));
        v[0] = {x, y, 0, 0xFFFFFFFF, 0, 0};
        // 0.125 is 8 / 64, so the quad's 8 pixels span 8 texels of the 64-wide texture.
        v[1] = {x + 8, y, 0, 0xFFFFFFFF, 0.125f, 0};
        v[2] = {x + 8, y + 8, 0, 0xFFFFFFFF, 0.125f, 0.125f};
        // The second triangle reuses two corners, so v[0] and v[2] must be filled first.
        v[3] = v[2];
        v[4] = {x, y + 8, 0, 0xFFFFFFFF, 0, 0.125f};
        v[5] = v[0];
    }
}

void RunFrames(benchmark::State& state, PlatformWindow* window) {
    GR_SetGameSize(640, 480);
    if (!GR_D3D_Init(window, 640, 480, 0)) {
        state.SkipWithError("no device");
        return;
    }
    TextureRecord* texture = Texture_Create(64, 64, 1, 0, TEXFMT_A8R8G8B8);
    DeviceLockedRect locked;
    if (texture && Device_Succeeded(texture->texture->LockRect(0, &locked, nullptr, 0))) {
        // Rows are stepped by the pitch in bytes, which may be more than 64 * 4. Red follows x and
        // blue follows y: the texel at (1, 2) is 0xFF040008.
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] =
                    0xFF000000u | static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 4);
        texture->texture->UnlockRect(0);
    }
    uint64_t batches = 0, frames = 0;
    for (auto _ : state) {
        GR_D3D_StartFrame();
        uint32_t before = GR_Batch.drawCalls;
        DrawQuads(texture);
        // Flushed before the counter is read, so quads still waiting in the batch count towards
        // this frame.
        Batch_Flush();
        batches += GR_Batch.drawCalls - before;
        GR_D3D_EndFrame(true);
        frames++;
    }
    state.counters["batches_per_frame"] = frames ? static_cast<double>(batches) / frames : 0;
    state.counters["quads_per_frame"] = QUADS;
    Texture_Free(texture);
    GR_D3D_Release();
    GR_ReleaseScreenTarget();
}

void BM_QuadsNullDevice(benchmark::State& state) {
    GR_SetDeviceFactory(MakeNullDevice);
    RunFrames(state, nullptr);
    // BM_QuadsOpenGL sets no factory itself and relies on this reset.
    GR_SetDeviceFactory(nullptr);
}
BENCHMARK(BM_QuadsNullDevice)->Unit(benchmark::kMillisecond);

void BM_QuadsOpenGL(benchmark::State& state) {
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
    RunFrames(state, window);
    DisplayM_DestroyWindow(window);
}
BENCHMARK(BM_QuadsOpenGL)->Unit(benchmark::kMillisecond);

}  // namespace
