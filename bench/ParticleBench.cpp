// A particle system of 10,000 particles: one update (motion with gravity,
// wiggles, size, colour and alpha over the life) and one drawing of all of
// them as shape quads on the null device (the runner's own work: vertices
// into the batch and the batch's draw calls).
#include <benchmark/benchmark.h>

#include "Files/Base/Random_Main.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Particle/Particle_Main.h"

namespace {

constexpr int32_t PARTICLES = 10000;

IRenderDevice* MakeNullDevice(PlatformWindow*, uint32_t, uint32_t, const PresentParameters& parameters) {
    return new NullDevice(parameters);
}

// A system of PARTICLES long-lived particles of a type that uses most of
// the per-step work; gives the system.
int32_t MakeSystem() {
    Particle_FreeAll();
    Random_SetSeed(7);
    int32_t system = Particle_SystemCreate();
    int32_t type = Particle_TypeCreate();
    Particle_TypeShape(type, 1);
    Particle_TypeLife(type, 1000000000, 1000000000);
    Particle_TypeSpeed(type, 0.5f, 2, 0, 0.2f);
    Particle_TypeDirection(type, 0, 360, 0.5f, 5);
    Particle_TypeGravity(type, 0.01f, 270);
    Particle_TypeSize(type, 0.1f, 0.3f, 0, 0.05f);
    Particle_TypeOrientation(type, 0, 360, 1, 0, false);
    Particle_TypeColor3(type, 0x0000FF, 0x00FF00, 0xFF0000);
    Particle_TypeAlpha3(type, 1, 0.6f, 0);
    int32_t emitter = Particle_EmitterCreate(system);
    Particle_EmitterRegion(system, emitter, 0, 1024, 0, 768, 1, 0);
    Particle_EmitterBurst(system, emitter, type, PARTICLES);
    return system;
}

void BM_ParticleUpdate(benchmark::State& state) {
    int32_t system = MakeSystem();
    for (auto _ : state) Particles_UpdateSystem(system);
    state.counters["particles"] = Particle_ParticlesCount(system);
    state.SetItemsProcessed(state.iterations() * PARTICLES);
    Particle_FreeAll();
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);

void BM_ParticleDraw(benchmark::State& state) {
    GR_SetDeviceFactory(MakeNullDevice);
    GR_SetGameSize(1024, 768);
    if (!GR_D3D_Init(nullptr, 1024, 768, 0)) {
        state.SkipWithError("no null device");
        return;
    }
    Particle_CreateTextures();
    int32_t system = MakeSystem();
    for (int i = 0; i < 10; i++) Particles_UpdateSystem(system);
    uint64_t calls = 0;
    for (auto _ : state) {
        GR_D3D_StartFrame();
        uint32_t before = GR_Batch.drawCalls;
        Particle_SystemDraw(system);
        Batch_Flush();
        calls += GR_Batch.drawCalls - before;
        GR_D3D_EndFrame(false);
    }
    state.counters["draw_calls"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * PARTICLES);
    Particle_Shutdown();
    GR_D3D_Release();
}
BENCHMARK(BM_ParticleDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
