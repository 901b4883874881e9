// Start-up of the game built into the program (content/) up to its first
// frame, two ways:
// - the real program: a small driver starts the built binary and times it
//   from exec to its first presented frame, and each start-up step on the
//   way (the program reports them with HOLLIN_STARTUP_MARKS); under xvfb-run
//   with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software rasteriser;
// - in-process on the null device: load both passes, prepare, start the game
//   in its first room, one step drawn (the runner's own work alone).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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

extern "C" char** environ;

// Runs the program once; the milliseconds from exec to each start-up mark
// (read from its standard error as it writes them). False when it cannot be
// started or ends badly.
bool RunProgramOnce(std::map<std::string, double>* marks) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; entry++) environment.emplace_back(*entry);
    environment.emplace_back("HOLLIN_FRAME_LIMIT=1");
    environment.emplace_back("HOLLIN_STARTUP_MARKS=1");
    environment.emplace_back("HOLLIN_DIALOGS=off");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = HOLLIN_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    FILE* output = fdopen(pipeEnds[0], "r");
    char line[512];
    while (output && std::fgets(line, sizeof line, output)) {
        char step[64];
        long long micros = 0;
        if (std::sscanf(line, "hollin-startup %63s %lld", step, &micros) == 2)
            (*marks)[step] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (output) std::fclose(output);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && marks->count("first-frame");
}

void BM_ProgramExecToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    std::map<std::string, double> total;
    int64_t runs = 0;
    for (auto _ : state) {
        std::map<std::string, double> marks;
        if (!RunProgramOnce(&marks)) {
            state.SkipWithError("the program did not reach its first frame");
            return;
        }
        state.SetIterationTime(marks["first-frame"] / 1000.0);
        for (const auto& [step, ms] : marks) total[step] += ms;
        runs++;
    }
    // Each step's end, in milliseconds from exec (means over the runs).
    for (const auto& [step, ms] : total) state.counters[step + "_ms"] = runs ? ms / static_cast<double>(runs) : 0;
}
BENCHMARK(BM_ProgramExecToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupToFirstFrameNullDevice(benchmark::State& state) {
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
BENCHMARK(BM_StartupToFirstFrameNullDevice)->Unit(benchmark::kMillisecond);

}  // namespace
