// Start-up of the game built into the program (the small fixture room of
// content/) up to its first frame, in-process on the null device: load both
// passes, prepare, start the game in its first room, one step drawn.
#include <benchmark/benchmark.h>

#include "Files/Base/Console_Class.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/HNL.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Load.h"
#include "tools/builder/Builder_Build.h"

namespace {

class QuietConsole : public tagIConsole {
public:
    void OutputV(const char*, va_list) override {}
};

IRenderDevice* MakeNullDevice(PlatformWindow*, uint32_t, uint32_t, const PresentParameters& parameters) {
    return new NullDevice(parameters);
}

const CompiledFunctionEntry kNoFunctions[1] = {{"", nullptr, nullptr}};
const CompiledGame kGame{kNoFunctions, 0, hnl::ResolveNames};

void BM_StartupToFirstFrame(benchmark::State& state) {
    BuildOutput built;
    BuildDiagnostics diag;
    if (!Build_Tree(HOLLIN_CONTENT_TREE, &built, nullptr, diag)) {
        state.SkipWithError(diag.Text().c_str());
        return;
    }
    QuietConsole quiet;
    tagIConsole* saved = Console_Debug;
    Console_Debug = &quiet;
    Code_SetCompiledGame(&kGame);
    Startup_RegisterModules();
    GR_SetDeviceFactory(MakeNullDevice);
    for (auto _ : state) {
        bool ok = RunnerLoadGame_FromMemory(built.container.data(), static_cast<uint32_t>(built.container.size()),
                                            "content.hgd") &&
                  Form_PreLoad() && GR_D3D_Init(nullptr, 640, 480, 0) && Startup_DoTheWork();
        if (!ok) {
            state.SkipWithError("the start-up failed");
            break;
        }
        if (!Run_Room) {
            state.SkipWithError("no first room");
            break;
        }
        GR_D3D_StartFrame();
        Run_Step();
        GR_D3D_EndFrame(true);
        state.PauseTiming();
        Run_Running = false;
        EndGame();
        Startup_Shutdown();
        state.ResumeTiming();
    }
    GR_SetDeviceFactory(nullptr);
    Console_Debug = saved;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
