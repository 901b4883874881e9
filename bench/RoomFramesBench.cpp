// Frames of the real program in the rooms that cost the most to draw, and
// on the title: the game is started in-process on the null device, the
// player put on each room's floor, and the game's own save script writes
// slot 1 there; then the built program (a process of its own, on the
// OpenGL device) continues that slot from the title through its Load
// button (bench/roomframes/continue.run) and runs unpaced, writing a line
// per frame (HOLLIN_FRAME_MARKS). The rooms: room_fin_center, room_lagoon1,
// room_swamp1_1 (and any ROOMFRAMES_ROOMS names) and the three other rooms
// that place the most instances;
// the title's figures come from the frames before the Load click.
//
// Per room: frames a second (wall clock) and the process's CPU per frame
// (every thread: Mesa's rasteriser threads count), over the frames after
// the room has settled. With ROOMFRAMES_ANCHOR naming another build of the
// program, that one runs in turn with ours on the same saves, and its
// figures and the ratios of ours to it are given too. With
// ROOMFRAMES_PASSES set, ours runs once more with the device's fill marks
// (HOLLIN_FILL_MARKS) and the passes a frame makes over at least a quarter
// of the window, draws and clears, are counted (`passes`, `title_passes`);
// the list of one timed frame's passes is written to standard error.
//
// Run it pinned, under Mesa's software rasteriser:
//   LIBGL_ALWAYS_SOFTWARE=1 taskset -c 0-3
//     xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" build/rel/bench/bench_roomframes
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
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

namespace fs = std::filesystem;

constexpr const char* NAMED_ROOMS[] = {"room_fin_center", "room_lagoon1", "room_swamp1_1"};
constexpr int BUSIEST_OTHERS = 3;
// The recording clicks Load at step 331 and slot 1 at 352; the title's
// frames are timed before that, a room's once it has settled.
constexpr int64_t TITLE_FIRST = 60, TITLE_LAST = 320;
constexpr int64_t ROOM_SETTLE = 30, ROOM_TIMED = 150;
constexpr int64_t FRAME_LIMIT = 352 + 30 + ROOM_SETTLE + ROOM_TIMED;

extern "C" char** environ;

struct Measured {
    int64_t frames = 0, wallMicros = 0, cpuMicros = 0, passes = 0;
    std::string lastPasses;
    void Add(const Measured& other) {
        frames += other.frames;
        wallMicros += other.wallMicros;
        cpuMicros += other.cpuMicros;
        passes += other.passes;
    }
    double Passes() const { return frames > 0 ? static_cast<double>(passes) / frames : 0; }
    double Fps() const { return wallMicros > 0 ? 1e6 * static_cast<double>(frames) / wallMicros : 0; }
    double CpuMs() const { return frames > 0 ? static_cast<double>(cpuMicros) / 1000.0 / frames : 0; }
};

struct Run {
    bool ok = false;
    Measured title, room;
};

struct Mark {
    int64_t frame = 0;
    int32_t room = -1;
    int64_t clock = 0, cpu = 0;
    // The big passes presented since the mark before (fill marks only).
    int64_t passes = 0;
    std::string passList;
};

// The saves, made once for the process: a save area per room.
struct Saves {
    bool made = false;
    std::string error, scratch;
    int32_t title = -1;
    std::vector<int32_t> rooms;
    std::vector<std::string> names, areas;
    ~Saves() {
        if (!scratch.empty()) System_RemoveTree(scratch);
    }
};

void GoTo(int32_t room) {
    {
        hnl::Frame frame(nullptr, nullptr);
        hnl::room_goto(room);
    }
    for (int k = 0; k < 2; k++) Run_FrameWork();
}

CObjectInstance* FirstOf(const hnl::Object& object) {
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
        if (i->IsLive() && i->objectIndex == object.Index()) return i;
    return nullptr;
}

size_t Placed(int32_t room) {
    size_t placed = 0;
    for (const RoomInstanceRecord& i : Room_Get(room)->record->instances) placed += i.present;
    return placed;
}

// The named rooms and those ROOMFRAMES_ROOMS names (separated by spaces).
std::vector<std::string> NamedRooms() {
    std::vector<std::string> names(std::begin(NAMED_ROOMS), std::end(NAMED_ROOMS));
    std::string word;
    for (const char* c = std::getenv("ROOMFRAMES_ROOMS"); c; c++) {
        if (*c && *c != ' ') {
            word += *c;
            continue;
        }
        if (!word.empty()) names.push_back(word);
        word.clear();
        if (!*c) break;
    }
    return names;
}

// The named rooms, then the rooms that place the most instances among the
// others.
std::vector<int32_t> ChosenRooms() {
    std::vector<int32_t> chosen, others;
    std::vector<std::string> names = NamedRooms();
    for (const std::string& name : names) {
        for (int32_t r = 0; r < Room_Count(); r++)
            if (name == Room_GetName(r) && std::find(chosen.begin(), chosen.end(), r) == chosen.end())
                chosen.push_back(r);
    }
    for (int32_t r = 0; r < Room_Count(); r++)
        if (std::find(chosen.begin(), chosen.end(), r) == chosen.end()) others.push_back(r);
    std::stable_sort(others.begin(), others.end(), [](int32_t a, int32_t b) { return Placed(a) > Placed(b); });
    for (int k = 0; k < BUSIEST_OTHERS && k < static_cast<int>(others.size()); k++) chosen.push_back(others[k]);
    return chosen;
}

// Puts the player (made if the room has none) at x, y and lets the room
// run 30 frames: whether he is still in it.
bool SettledAt(int32_t room, float x, float y) {
    CObjectInstance* player = FirstOf(hnl::guy);
    if (!player) player = Instance_Create(hnl::guy.Index(), x, y);
    {
        hnl::Frame frame(player, player);
        hnl::self[hnl::x] = x;
        hnl::self[hnl::y] = y;
    }
    for (int k = 0; k < 30; k++) Run_FrameWork();
    return Run_RoomIndex == room;
}

// The game's own save script writes slot 1 where the player stands.
bool SaveHere() {
    CObjectInstance* hud = FirstOf(hnl::hud);
    hnl::Frame frame(hud, hud);
    hnl::persistent_control[hnl::savename] = "save_slot1";
    hnl::scr_save();
    return true;
}

// Puts the player where he arrives in the room, lets the room settle and
// has the game save slot 1 there. The arrivals are tried in turn, from the
// bottom one on: a player put at an arrival he reaches by climbing up a
// shaft falls back out of the room, and the room is entered again for the
// next. A room without arrival markers takes him at (200, 200).
bool SaveIn(int32_t room) {
    GoTo(room);
    if (Run_RoomIndex != room) return false;
    const hnl::Object* arrivals[] = {&hnl::spawn_bottom, &hnl::spawn_left, &hnl::spawn_right, &hnl::spawn_top};
    bool marked = false;
    for (const hnl::Object* arrival : arrivals) {
        CObjectInstance* marker = FirstOf(*arrival);
        if (!marker) continue;
        marked = true;
        if (SettledAt(room, marker->x, marker->y)) return SaveHere();
        GoTo(room);
        if (Run_RoomIndex != room) return false;
    }
    return !marked && SettledAt(room, 200, 200) && SaveHere();
}

Saves& TheSaves() {
    static Saves saves;
    if (saves.made || !saves.error.empty()) return saves;
    saves.scratch = System_MakeTempDirectory("roomframes-bench");
    std::string game = saves.scratch + "game/";
    if (!BenchGame_Start(TARNWICK_BENCH_CONTAINER, game)) {
        saves.error = "the game did not start in-process";
        return saves;
    }
    {
        hnl::Frame frame(nullptr, nullptr);
        hnl::random_set_seed(4711);
    }
    saves.title = hnl::menu.Index();
    GoTo(saves.title);
    std::vector<int32_t> chosen = ChosenRooms();
    for (int32_t room : chosen) {
        if (!SaveIn(room)) {
            saves.error = std::string("the player could not be saved in ") + Room_GetName(room);
            break;
        }
        // The whole save area as the game left it (the splash's mark, the
        // options, slot 1), one copy a room.
        std::string area = saves.scratch + "room" + std::to_string(room) + "/";
        std::error_code failed;
        fs::copy(game + "data", area, fs::copy_options::recursive | fs::copy_options::overwrite_existing, failed);
        if (failed) {
            saves.error = "the save area could not be copied: " + failed.message();
            break;
        }
        saves.rooms.push_back(room);
        saves.names.push_back(Room_GetName(room));
        saves.areas.push_back(area);
    }
    Run_Running = false;
    EndGame();
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    saves.made = saves.error.empty();
    return saves;
}

// Sums the frames from `first` to `last` of one room (after the room's
// own first frame plus `settle` when `settle` >= 0).
Measured Window(const std::vector<Mark>& marks, int32_t room, int64_t first, int64_t last, int64_t settle) {
    Measured measured;
    int64_t entered = -1;
    for (size_t k = 1; k < marks.size(); k++) {
        const Mark& mark = marks[k];
        if (mark.room != room) {
            if (entered >= 0) break;
            continue;
        }
        if (entered < 0) entered = mark.frame;
        int64_t from = settle >= 0 ? entered + settle : first;
        int64_t to = settle >= 0 ? from + last : first + last;
        if (mark.frame <= from || mark.frame > to || marks[k - 1].room != room) continue;
        measured.frames++;
        measured.wallMicros += mark.clock - marks[k - 1].clock;
        measured.cpuMicros += mark.cpu - marks[k - 1].cpu;
        measured.passes += mark.passes;
        measured.lastPasses = mark.passList;
    }
    return measured;
}

Run RunProgram(const std::string& program, const std::string& area, int32_t title, int32_t room,
               bool fillMarks = false) {
    Run run;
    int ends[2];
    if (pipe(ends) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> environment;
    // The in-process game set the dummy video driver and its own save area
    // in this process's environment: the program gets its own.
    for (char** entry = environ; *entry; entry++) {
        std::string text = *entry;
        bool ours = false;
        for (const char* name : {"SDL_VIDEODRIVER=", "XDG_DATA_HOME=", "HOLLIN_DIALOGS=", "ALSOFT_DRIVERS="})
            ours = ours || text.rfind(name, 0) == 0;
        if (!ours) environment.push_back(text);
    }
    for (std::string extra : {"HOLLIN_FRAME_MARKS=1", "HOLLIN_UNPACED=1", "HOLLIN_DIALOGS=off", "ALSOFT_DRIVERS=null"})
        environment.push_back(extra);
    environment.push_back("HOLLIN_FRAME_LIMIT=" + std::to_string(FRAME_LIMIT));
    environment.push_back("XDG_DATA_HOME=" + area);
    if (fillMarks) environment.push_back("HOLLIN_FILL_MARKS=1");
    std::vector<std::string> argv = {program, "-noaudio", "-playback", ROOMFRAMES_RECORDING};
    std::vector<char*> envp, args;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t child = 0;
    int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return run;
    }
    std::vector<Mark> marks;
    FILE* output = fdopen(ends[0], "r");
    char line[512];
    int64_t passes = 0;
    std::string passList;
    while (output && std::fgets(line, sizeof line, output)) {
        if (std::strncmp(line, "hollin-fill-big ", 16) == 0) {
            passes++;
            passList += line + 16;
            continue;
        }
        Mark mark;
        long long frame = 0, clock = 0, cpu = 0;
        int roomIndex = -1;
        if (std::sscanf(line, "hollin-frame %lld %d %lld %lld", &frame, &roomIndex, &clock, &cpu) == 4) {
            mark.frame = frame;
            mark.room = roomIndex;
            mark.clock = clock;
            mark.cpu = cpu;
            mark.passes = passes;
            mark.passList = passList;
            passes = 0;
            passList.clear();
            marks.push_back(mark);
        }
    }
    if (output) std::fclose(output);
    int status = 0;
    waitpid(child, &status, 0);
    run.title = Window(marks, title, TITLE_FIRST, TITLE_LAST - TITLE_FIRST, -1);
    run.room = Window(marks, room, 0, ROOM_TIMED, ROOM_SETTLE);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.room.frames == ROOM_TIMED;
    return run;
}

void BM_RoomFrames(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    Saves& saves = TheSaves();
    if (!saves.made) {
        state.SkipWithError(saves.error.c_str());
        return;
    }
    size_t which = static_cast<size_t>(state.range(0));
    if (which >= saves.rooms.size()) {
        state.SkipWithError("no such room");
        return;
    }
    const char* anchor = std::getenv("ROOMFRAMES_ANCHOR");
    Measured title, room, anchorTitle, anchorRoom;
    for (auto _ : state) {
        Run ours = RunProgram(HOLLIN_PROGRAM, saves.areas[which], saves.title, saves.rooms[which]);
        if (!ours.ok) {
            state.SkipWithError("the program did not stay in the room for its timed frames");
            return;
        }
        state.SetIterationTime(static_cast<double>(ours.room.wallMicros) / 1e6 / ours.room.frames);
        title.Add(ours.title);
        room.Add(ours.room);
        if (anchor && *anchor) {
            Run theirs = RunProgram(anchor, saves.areas[which], saves.title, saves.rooms[which]);
            if (!theirs.ok) {
                state.SkipWithError("the anchor did not stay in the room for its timed frames");
                return;
            }
            anchorTitle.Add(theirs.title);
            anchorRoom.Add(theirs.room);
        }
    }
    if (const char* passes = std::getenv("ROOMFRAMES_PASSES"); passes && *passes) {
        Run counted = RunProgram(HOLLIN_PROGRAM, saves.areas[which], saves.title, saves.rooms[which], true);
        if (counted.ok) {
            state.counters["passes"] = counted.room.Passes();
            state.counters["title_passes"] = counted.title.Passes();
            std::fprintf(stderr, "%s, a frame's passes:\n%stitle, a frame's passes:\n%s", saves.names[which].c_str(),
                         counted.room.lastPasses.c_str(), counted.title.lastPasses.c_str());
        }
    }
    state.SetLabel(saves.names[which]);
    state.counters["fps"] = room.Fps();
    state.counters["cpu_ms"] = room.CpuMs();
    state.counters["title_fps"] = title.Fps();
    state.counters["title_cpu_ms"] = title.CpuMs();
    if (anchorRoom.frames > 0) {
        state.counters["anchor_fps"] = anchorRoom.Fps();
        state.counters["anchor_cpu_ms"] = anchorRoom.CpuMs();
        state.counters["anchor_title_fps"] = anchorTitle.Fps();
        state.counters["anchor_title_cpu_ms"] = anchorTitle.CpuMs();
        state.counters["cpu_to_anchor"] = room.CpuMs() / anchorRoom.CpuMs();
        state.counters["title_cpu_to_anchor"] = title.CpuMs() / anchorTitle.CpuMs();
    }
}
BENCHMARK(BM_RoomFrames)
    ->DenseRange(0, static_cast<int>(NamedRooms().size()) + BUSIEST_OTHERS - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
