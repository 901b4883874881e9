// Start-up of the game built into the program (content/) up to its first
// frame, two ways:
// - the real program as a whole process, against LÖVE opening an empty
//   window of the game's size and drawing one frame (bench/love-window),
//   the two started in turn within one run, on a first start and on a
//   start with saves: wall time from exec to the
//   first presented frame and peak resident memory of each, and the game's
//   start-up steps on the way, read from the program's own marks
//   (HOLLIN_STARTUP_MARKS). Under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 for
//   Mesa's software rasteriser; without LÖVE installed (tools/install-deps
//   bench) the game runs alone;
// - in-process on the null device: load both passes, prepare, start the game
//   in its first room with the game's code bound, one step drawn (no window
//   or driver).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Code/Code_GameFunctions.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Load.h"
#include "Linux/SystemM.h"
#include "tools/builder/Builder_Build.h"

namespace {

class QuietConsole : public tagIConsole {
public:
    void OutputV(const char*, va_list) override {}
};

IRenderDevice* MakeNullDevice(PlatformWindow*, uint32_t, uint32_t, const PresentParameters& parameters) {
    return new NullDevice(parameters);
}

extern "C" char** environ;

int64_t MonotonicMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// One start of a program, from exec to its exit.
struct ProcessRun {
    bool ok = false;
    double firstFrameMs = 0;  // exec to the line that says the first frame is presented
    double peakMiB = 0;       // the process's peak resident memory
    std::map<std::string, double> steps;      // the game's marks: exec to each step's end
    std::map<std::string, double> stepPeaks;  // and the peak resident memory by then, in MiB
};

// Starts argv with the extra environment, reads its standard error line by
// line and waits for it. `frameLine` starts the line that the program
// writes once its first frame is presented.
ProcessRun RunProcess(std::vector<std::string> argv, const std::vector<std::string>& extra, const char* frameLine) {
    ProcessRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> environment;
    // A variable given in `extra` stands in place of the benchmark's own.
    for (char** entry = environ; *entry; entry++) {
        std::string text = *entry;
        bool replaced = false;
        for (const std::string& setting : extra)
            replaced = replaced || text.compare(0, setting.find('=') + 1, setting, 0, setting.find('=') + 1) == 0;
        if (!replaced) environment.push_back(text);
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    std::vector<char*> envp, args;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    int64_t start = MonotonicMicros();
    pid_t child = 0;
    int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    FILE* output = fdopen(pipeEnds[0], "r");
    char line[512];
    bool framed = false;
    while (output && std::fgets(line, sizeof line, output)) {
        if (!framed && std::strncmp(line, frameLine, std::strlen(frameLine)) == 0) {
            run.firstFrameMs = static_cast<double>(MonotonicMicros() - start) / 1000.0;
            framed = true;
        }
        char step[64];
        long long sinceMain = 0, clock = 0, peakKiB = 0;
        if (std::sscanf(line, "hollin-startup %63s %lld %lld %lld", step, &sinceMain, &clock, &peakKiB) == 4) {
            run.steps[step] = static_cast<double>(clock - start) / 1000.0;
            run.stepPeaks[step] = static_cast<double>(peakKiB) / 1024.0;
        }
    }
    if (output) std::fclose(output);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && framed;
    return run;
}

// The program with its save area in `dataHome` (XDG_DATA_HOME).
ProcessRun RunGame(const std::string& dataHome) {
    return RunProcess({HOLLIN_PROGRAM},
                      {"HOLLIN_PRESENT_LIMIT=1", "HOLLIN_STARTUP_MARKS=1", "HOLLIN_DIALOGS=off",
                       "XDG_DATA_HOME=" + dataHome},
                      "hollin-startup first-frame ");
}

// A save area as a player's is after a few games: made by a first start,
// then the three slots holding a save of the route (the one the ending runs
// start from).
bool MakeAreaWithSaves(const std::string& dataHome) {
    if (!RunGame(dataHome).ok) return false;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(dataHome, failed)) {
        if (!entry.is_directory()) continue;
        for (int slot = 1; slot <= 3; slot++)
            std::filesystem::copy_file(HOLLIN_SAVE_FIXTURE, entry.path() / ("save_slot" + std::to_string(slot) + ".ini"),
                                       std::filesystem::copy_options::overwrite_existing, failed);
        return !failed;
    }
    return false;
}

ProcessRun RunLove() { return RunProcess({"love", HOLLIN_LOVE_WINDOW}, {}, "love-first-frame"); }

bool LoveIsThere() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin";
    for (size_t at = 0; at <= folders.size();) {
        size_t end = std::min(folders.find(':', at), folders.size());
        if (access((folders.substr(at, end - at) + "/love").c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Iteration time: the game's wall time from exec to its first presented
// frame, on a first start (an empty save area each time: argument 0) or on
// a start with saves (argument 1). Counters: game_ms and love_ms (means), game_to_love (their
// ratio), the peaks in MiB (the largest of the runs), and for each start-up
// step of the game its end in ms from exec (mean) and the peak resident
// memory by then (the largest). LÖVE starts right after each start of the
// game, so both see the same machine. The benchmark's area starts with an
// empty cache of the GL driver's compiled shaders, so the first run of
// each kind compiles what later runs mostly find: game_first_ms and
// love_first_ms give that run alone, game_later_ms and love_later_ms the
// mean of the others.
void BM_ProgramFirstFrameAgainstLove(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    bool love = LoveIsThere();
    bool withSaves = state.range(0) == 1;
    std::string scratch = System_MakeTempDirectory("startup-bench");
    std::string saved = scratch + "saved/";
    if (withSaves && !MakeAreaWithSaves(saved)) {
        state.SkipWithError("the save area with saves could not be made");
        System_RemoveTree(scratch);
        return;
    }
    std::map<std::string, double> steps, stepPeaks;
    double gameMs = 0, loveMs = 0, gamePeak = 0, lovePeak = 0;
    double gameFirstMs = 0, loveFirstMs = 0;
    int64_t runs = 0;
    int64_t fresh = 0;
    for (auto _ : state) {
        std::string dataHome = withSaves ? saved : scratch + "fresh" + std::to_string(fresh++) + "/";
        ProcessRun game = RunGame(dataHome);
        if (!withSaves) System_RemoveTree(dataHome);
        if (!game.ok) {
            state.SkipWithError("the program did not reach its first frame");
            System_RemoveTree(scratch);
            return;
        }
        if (love) {
            ProcessRun peer = RunLove();
            if (!peer.ok) {
                state.SkipWithError("LÖVE did not reach its first frame");
                System_RemoveTree(scratch);
                return;
            }
            loveMs += peer.firstFrameMs;
            if (runs == 0) loveFirstMs = peer.firstFrameMs;
            lovePeak = std::max(lovePeak, peer.peakMiB);
        }
        state.SetIterationTime(game.firstFrameMs / 1000.0);
        gameMs += game.firstFrameMs;
        if (runs == 0) gameFirstMs = game.firstFrameMs;
        gamePeak = std::max(gamePeak, game.peakMiB);
        for (const auto& [step, ms] : game.steps) steps[step] += ms;
        for (const auto& [step, peak] : game.stepPeaks) stepPeaks[step] = std::max(stepPeaks[step], peak);
        runs++;
    }
    System_RemoveTree(scratch);
    if (runs == 0) return;
    double n = static_cast<double>(runs);
    // The mean of the runs after the first, or the first when it is alone.
    auto later = [&](double sum, double first) { return runs > 1 ? (sum - first) / (n - 1) : first; };
    state.counters["game_ms"] = gameMs / n;
    state.counters["game_first_ms"] = gameFirstMs;
    state.counters["game_later_ms"] = later(gameMs, gameFirstMs);
    state.counters["game_peak_MiB"] = gamePeak;
    if (love) {
        state.counters["love_ms"] = loveMs / n;
        state.counters["love_first_ms"] = loveFirstMs;
        state.counters["love_later_ms"] = later(loveMs, loveFirstMs);
        state.counters["love_peak_MiB"] = lovePeak;
        state.counters["game_to_love"] = loveMs > 0 ? gameMs / loveMs : 0;
    } else {
        state.SetLabel("LÖVE is not installed: the game alone");
    }
    for (const auto& [step, ms] : steps) state.counters["step_" + step + "_ms"] = ms / n;
    for (const auto& [step, peak] : stepPeaks) state.counters["step_" + step + "_peak_MiB"] = peak;
}
BENCHMARK(BM_ProgramFirstFrameAgainstLove)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
    // The game's own code, bound to the data as the program binds it.
    GameFunctions_SetBindOnLoad(true);
    GR_SetDeviceFactory(MakeNullDevice);
    for (auto _ : state) {
        Startup_RegisterModules();  // a shutdown lets the modules go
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
    GameFunctions_SetBindOnLoad(false);
    Console_Debug = saved;
}
BENCHMARK(BM_StartupToFirstFrameNullDevice)->Unit(benchmark::kMillisecond);

}  // namespace
