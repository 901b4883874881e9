// One frame of a 1024 x 768 room: a tiled background layer, 500 tiles of
// 32 x 32, 2,000 sprite instances of 32 x 32 at mixed depths, every one of
// them turning and moving each frame, and a line of text, drawn by Room_Draw
// and presented. Reports per frame the wall time and the whole process's CPU
// time (every thread, from getrusage: the driver's threads count too), and
// the batches (draw calls), on the null device (the runner's own work) and on
// the OpenGL device; and the OpenGL device against LÖVE 11.4 drawing the
// same scene (bench/roomdraw/love), in turns. Run it under
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX"
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/HNL.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Load.h"
#include "Linux/Graphics_DisplayM.h"
#include "tools/builder/Builder_Build.h"

namespace {

constexpr int32_t WIDTH = 1024, HEIGHT = 768;
constexpr int TILES = 500, INSTANCES = 2000, OBJECTS = 4;

class QuietConsole : public tagIConsole {
public:
    void OutputV(const char*, va_list) override {}
};

NullDevice* LastNullDevice = nullptr;

IRenderDevice* MakeNullDevice(PlatformWindow*, uint32_t, uint32_t, const PresentParameters& parameters) {
    return LastNullDevice = new NullDevice(parameters);
}

// The triangles the null device was asked to draw since its calls were cleared.
uint64_t NullTriangles() {
    uint64_t triangles = 0;
    if (LastNullDevice)
        for (const NullDeviceCall& call : LastNullDevice->calls)
            if (call.call == NullCall::DrawPrimitive && call.a == DPT_TRIANGLELIST) triangles += call.c;
    return triangles;
}

const CompiledFunctionEntry kNoFunctions[1] = {{"", nullptr, nullptr}};
const CompiledGame kGame{kNoFunctions, 0, hnl::ResolveNames};

// A small fixed generator, so that every run places the same room.
uint32_t Next(uint32_t* seed) {
    *seed = *seed * 1664525u + 1013904223u;
    return *seed >> 8;
}

// How each instance moves and turns every frame.
struct Motion {
    CObjectInstance* instance;
    float dx, dy, spin;
};

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Moves every instance along its own line, wrapping at the room's edges, and
// turns it.
void MoveAll(std::vector<Motion>& motions) {
    for (Motion& motion : motions) {
        CObjectInstance* instance = motion.instance;
        instance->x += motion.dx;
        instance->y += motion.dy;
        if (instance->x < 0) instance->x += WIDTH;
        if (instance->x >= WIDTH) instance->x -= WIDTH;
        if (instance->y < 0) instance->y += HEIGHT;
        if (instance->y >= HEIGHT) instance->y -= HEIGHT;
        instance->imageAngle += motion.spin;
        if (instance->imageAngle >= 360) instance->imageAngle -= 360;
    }
}

void FillRoom(CRoom* room, std::vector<Motion>* motions) {
    uint32_t seed = 12345;
    for (int i = 0; i < TILES; i++) {
        RoomTile tile{};
        tile.x = static_cast<float>(Next(&seed) % (WIDTH - 32));
        tile.y = static_cast<float>(Next(&seed) % (HEIGHT - 32));
        tile.backgroundIndex = 1;  // bg_tiles
        tile.sourceLeft = static_cast<int32_t>(Next(&seed) % 2) * 32;
        tile.sourceTop = static_cast<int32_t>(Next(&seed) % 2) * 32;
        tile.sourceWidth = tile.sourceHeight = 32;
        tile.depth = static_cast<float>(static_cast<int32_t>(Next(&seed) % 3) * 50 - 50);
        tile.xScale = tile.yScale = 1;
        tile.blend = 0xFFFFFF;
        tile.alpha = 1;
        tile.visible = true;
        Room_AddTile(room, tile);
    }
    for (int i = 0; i < INSTANCES; i++) {
        float x = static_cast<float>(Next(&seed) % WIDTH), y = static_cast<float>(Next(&seed) % HEIGHT);
        CObjectInstance* instance = CRoom_CreateInstance(room, x, y, static_cast<int32_t>(Next(&seed) % OBJECTS));
        instance->imageAngle = static_cast<float>(Next(&seed) % 360);
        Motion motion{instance, static_cast<float>(Next(&seed) % 9) - 4.0f,
                      static_cast<float>(Next(&seed) % 9) - 4.0f, static_cast<float>(Next(&seed) % 7) + 1.0f};
        motions->push_back(motion);
        room->active.Unlink(instance);
        instance->depth = static_cast<float>(static_cast<int32_t>(Next(&seed) % 5) * 25 - 50);
        InstanceList_InsertByDepth(&room->active, instance);
    }
}

// The benchmark's game started on a device, its room filled, ready to draw
// frames; stopped by its destructor.
class Scene {
public:
    bool Start(PlatformWindow* window, std::string* error) {
        BuildOutput built;
        BuildDiagnostics diag;
        if (!Build_Tree(HOLLIN_ROOMDRAW_TREE, &built, nullptr, diag)) {
            *error = diag.Text();
            return false;
        }
        saved_ = Console_Debug;
        Console_Debug = &quiet_;
        Code_SetCompiledGame(&kGame);
        Startup_RegisterModules();
        GR_SetGameSize(WIDTH, HEIGHT);
        bool ok = RunnerLoadGame_FromMemory(built.container.data(), static_cast<uint32_t>(built.container.size()),
                                            "roomdraw.hgd") &&
                  Form_PreLoad() && GR_D3D_Init(window, WIDTH, HEIGHT, 0) && Startup_DoTheWork() && Run_Room;
        if (!ok) {
            *error = "the start-up failed";
            Console_Debug = saved_;
            return false;
        }
        started_ = true;
        FillRoom(Run_Room, &motions_);
        return true;
    }
    ~Scene() {
        if (!started_) return;
        Run_Running = false;
        EndGame();
        Startup_Shutdown();
        Console_Debug = saved_;
    }
    // One frame; answers the batches drawn.
    uint32_t Frame() {
        MoveAll(motions_);
        GR_D3D_StartFrame();
        if (LastNullDevice) LastNullDevice->ClearCalls();
        uint32_t before = GR_Batch.drawCalls;
        Room_Draw(Run_Room);
        Text_Draw(16, 16, "2,000 sprites turning and moving over 500 tiles", -1, -1);
        uint32_t batches = GR_Batch.drawCalls - before;
        GR_D3D_EndFrame(true);
        return batches;
    }

private:
    QuietConsole quiet_;
    tagIConsole* saved_ = nullptr;
    bool started_ = false;
    std::vector<Motion> motions_;
};

void RunFrames(benchmark::State& state, PlatformWindow* window) {
    Scene scene;
    std::string error;
    if (!scene.Start(window, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    uint64_t batches = 0, frames = 0, triangles = 0;
    uint32_t unblendedBefore = GR_Batch.unblendedDraws, whiteBefore = GR_Batch.whiteDraws;
    double cpuStart = ProcessCpuSeconds();
    auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        batches += scene.Frame();
        triangles += NullTriangles();
        frames++;
    }
    double cpu = ProcessCpuSeconds() - cpuStart;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["process_cpu_ms_per_frame"] = frames ? cpu * 1000.0 / static_cast<double>(frames) : 0;
    state.counters["wall_ms_per_frame"] = frames ? wall * 1000.0 / static_cast<double>(frames) : 0;
    if (LastNullDevice)
        state.counters["triangles_per_frame"] = frames ? static_cast<double>(triangles) / frames : 0;
    state.counters["batches_per_frame"] = frames ? static_cast<double>(batches) / static_cast<double>(frames) : 0;
    // Of those, the unblended batches of opaque sprites and, among them, the
    // ones all of white sprites, which draw the texture as it is.
    double perFrame = frames ? 1.0 / static_cast<double>(frames) : 0;
    state.counters["unblended_batches_per_frame"] = (GR_Batch.unblendedDraws - unblendedBefore) * perFrame;
    state.counters["white_batches_per_frame"] = (GR_Batch.whiteDraws - whiteBefore) * perFrame;
    state.counters["instances"] = INSTANCES;
    state.counters["straight_to_window"] = GR_Display.drawingDirect ? 1 : 0;
    state.counters["tiles"] = TILES;
}

void BM_RoomDrawNullDevice(benchmark::State& state) {
    GR_SetDeviceFactory(MakeNullDevice);
    RunFrames(state, nullptr);
    GR_SetDeviceFactory(nullptr);
    LastNullDevice = nullptr;
}
BENCHMARK(BM_RoomDrawNullDevice)->Unit(benchmark::kMillisecond);

void BM_RoomDrawOpenGL(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    PlatformWindow* window = DisplayM_CreateWindow(WIDTH, HEIGHT, 0);
    if (!window || !window->context) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    GR_SetDeviceFactory(nullptr);
    RunFrames(state, window);
    DisplayM_DestroyWindow(window);
}
BENCHMARK(BM_RoomDrawOpenGL)->Unit(benchmark::kMillisecond);

// LÖVE drawing the same scene (bench/roomdraw/love), started as a child
// process on the same display for `frames` frames after 30 of warming up:
// the CPU time per frame of its whole process, as it reports it.
bool LoveFrames(int frames, double* cpu_ms, std::string* error) {
    int out[2];
    if (pipe(out) != 0) {
        *error = "no pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string dir = HOLLIN_ROOMDRAW_LOVE, count = std::to_string(frames);
    std::string words[] = {"love", dir, "--frames", count, "--warm", "30"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "love", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char chunk[512];
    for (ssize_t got; spawned == 0 && (got = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    size_t at = text.find("process_cpu_ms_per_frame ");
    if (spawned != 0 || at == std::string::npos) {
        *error = spawned != 0 ? "love (LÖVE 11.4) is not installed" : "love reported nothing: " + text;
        return false;
    }
    *cpu_ms = std::atof(text.c_str() + at + std::strlen("process_cpu_ms_per_frame "));
    return true;
}

// The OpenGL device and LÖVE on the same scene in one run, in turns: five
// rounds of 200 frames each, ours first. The figures are the CPU time per
// frame of each whole process (the rasteriser's threads included), the mean
// over the rounds, and their ratio (ours over LÖVE's).
void BM_RoomDrawAgainstLove(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    PlatformWindow* window = DisplayM_CreateWindow(WIDTH, HEIGHT, 0);
    if (!window || !window->context) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    GR_SetDeviceFactory(nullptr);
    constexpr int FRAMES = 200, ROUNDS = 5, WARM = 30;
    std::vector<double> ours, theirs;
    {
        Scene scene;
        std::string error;
        if (!scene.Start(window, &error)) {
            state.SkipWithError(error.c_str());
            DisplayM_DestroyWindow(window);
            return;
        }
        for (int k = 0; k < WARM; k++) scene.Frame();
        for (auto _ : state) {
            for (int round = 0; round < ROUNDS; round++) {
                double start = ProcessCpuSeconds();
                for (int k = 0; k < FRAMES; k++) scene.Frame();
                ours.push_back((ProcessCpuSeconds() - start) * 1000.0 / FRAMES);
                double love = 0;
                if (!LoveFrames(FRAMES, &love, &error)) {
                    state.SkipWithError(error.c_str());
                    break;
                }
                theirs.push_back(love);
            }
        }
    }
    DisplayM_DestroyWindow(window);
    if (theirs.size() != ours.size() || ours.empty()) return;
    double mine = 0, love = 0;
    for (size_t k = 0; k < ours.size(); k++) mine += ours[k], love += theirs[k];
    state.counters["process_cpu_ms_per_frame"] = mine / static_cast<double>(ours.size());
    state.counters["love_process_cpu_ms_per_frame"] = love / static_cast<double>(theirs.size());
    state.counters["ratio_to_love"] = mine / love;
}
BENCHMARK(BM_RoomDrawAgainstLove)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
