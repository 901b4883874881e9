/*
 * Plays an input recording through the real game one step at a time and holds the live state
 * against a parsed list of checkpoints. Play reads the checkpoints, starts the game with its
 * output captured and hands over to Run, which returns a text for the first room, position or
 * saved value that differs. Shots that differ do not stop the run: CheckShot gathers them in
 * shot_failures_, and Play reports them once the capture has ended. After each step WatchSave
 * looks for a changed save file and keeps the saved values of that moment. The remaining helpers
 * read or alter the running game for tests that steer it themselves.
 */
#include "tests/playthrough/PlaythroughSupport.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Files/Graphics/Graphics_Display.h"
#include "Files/IO/IO_Record.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_State.h"
#include "tests/playthrough/Shots.h"

namespace hnl {
// Event handlers of the game, declared here so that OpenTheWay can call them directly instead of
// bringing about the collision or the click.
void hnl_Object_memslot_Collision_76(CObjectInstance*, CObjectInstance*);
void hnl_Object_lever_Mouse_4(CObjectInstance*, CObjectInstance*);
}  // namespace hnl

// Binary mode keeps line ends as they are in the file. An empty file and one that cannot be opened
// both give "", so a caller cannot tell them apart.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string();
}

std::vector<Checkpoint> ReadCheckpoints(const std::string& path) { return ParseCheckpoints(ReadFile(path), path); }

// A bad line is reported and left out, and parsing goes on, so one run names every bad line. Step
// order is judged against the last line accepted.
std::vector<Checkpoint> ParseCheckpoints(const std::string& text, const std::string& source) {
    std::istringstream in(text);
    std::vector<Checkpoint> out;
    std::set<std::string> shots;
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
        // The first '#' ends the checkpoint, so no value can contain one. The note starts after
        // any further '#' and blanks: "120 rm_a - ## at the door" leaves the note "at the door".
        // Without a '#', hash is npos and substr keeps the whole line.
        size_t hash = line.find('#');
        size_t note = hash == std::string::npos ? std::string::npos : line.find_first_not_of(" #", hash);
        Checkpoint c;
        if (note != std::string::npos) c.note = line.substr(note);
        line = line.substr(0, hash);
        std::istringstream words(line);
        std::string first;
        // Blank and comment-only lines are skipped here, yet still counted by the loop, which
        // keeps the line numbers in failures right.
        if (!(words >> first)) continue;
        std::string x;
        // x is read as text first because it may be "-". Steps must strictly rise: after step 120,
        // another 120 is refused and 121 accepted. Run depends on this, as it only ever looks at
        // the next checkpoint.
        bool good =
            std::istringstream(first) >> c.step && words >> c.room >> x && (out.empty() || c.step > out.back().step);
        c.player = x != "-";
        if (good && c.player) good = std::istringstream(x) >> c.x && words >> c.y;
        for (std::string word; good && words >> word;) {
            // The word splits at its first '=', so a value may hold more of them. An empty key
            // ("=5") is refused, an empty value is not.
            size_t is = word.find('=');
            good = is != std::string::npos && is > 0;
            // The order of the tests matters: c.shot must still be empty before the name is
            // assigned to it, which refuses a second shot on one line, and insert's second is
            // false for a name an earlier line used.
            if (good && word.substr(0, is) == "shot")
                good = c.shot.empty() && ShotNameIsSafe(c.shot = word.substr(is + 1)) && shots.insert(c.shot).second;
            else if (good)
                c.values.push_back({word.substr(0, is), word.substr(is + 1)});
        }
        if (good)
            out.push_back(c);
        else
            ADD_FAILURE() << source << ":" << number
                          << ": not a checkpoint in step order (a shot's name is letters, digits, '_' and '-', once "
                             "a file): "
                          << line;
    }
    return out;
}

namespace {

// Words one side of a mismatch, so that the expected place and the run's read alike in the
// message.
std::string Describe(const std::string& room, bool player, double x, double y) {
    if (!player) return room + " without the player";
    char at[64];
    std::snprintf(at, sizeof at, " at %.2f,%.2f", x, y);
    return room + at;
}

}  // namespace

bool Alike(const std::string& a, const std::string& b) {
    if (a == b) return true;
    char* end_a = nullptr;
    char* end_b = nullptr;
    double na = std::strtod(a.c_str(), &end_a), nb = std::strtod(b.c_str(), &end_b);
    // Both texts must be numbers to their last character. The checks for empty text are needed
    // because strtod reads "" as 0 with nothing left over, which would make it equal to "0". So
    // "100" matches "100.000000", while "(none)" matches no number.
    return !a.empty() && !b.empty() && *end_a == 0 && *end_b == 0 && std::abs(na - nb) < 0.01;
}

// Lines outside [save] are ignored, and a key written twice keeps its last value.
std::map<std::string, std::string> SaveSection(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    bool in_save = false;
    for (std::string line; std::getline(lines, line);) {
        // getline leaves the '\r' of a Windows line end, which would spoil both the match of
        // "[save]" and the closing quote.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            in_save = line == "[save]";
            continue;
        }
        size_t is = line.find('=');
        if (in_save && is != std::string::npos) {
            std::string value = line.substr(is + 1);
            // One pair of enclosing quotes is taken off: "memory" in quotes becomes the bare word.
            // The size check keeps a lone quote mark from counting as both ends.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            keys[line.substr(0, is)] = value;
        }
    }
    return keys;
}

// Array cells are matched by prefix, whatever their index; the other keys must match in full.
bool Kept(const std::string& key) {
    for (const char* cells : {"hud.slots_", "hud.quantities_"})
        if (key.rfind(cells, 0) == 0) return true;
    // Each name stands between blanks, the first and last included, and the search adds blanks to
    // the key. So hud.bow_ammo is found, but hud.bow is not.
    static const std::string KEPT =
        " guy.x guy.y hud.hp hud.current_item hud.pistol_ammo hud.pistol_clip hud.hsniper_ammo hud.hsniper_clip"
        " hud.sawedoff_ammo hud.sawedoff_clip hud.bow_ammo hud.bow_clip hud.nade_ammo hud.torch_stack hud.armor"
        " hud.helmet hud.research ";
    return KEPT.find(" " + key + " ") != std::string::npos;
}

// The parts run in a fixed order: saved state, circuit panels, levers, guardians, locks, then time
// for the doors. A part that fails returns at once and leaves the earlier ones done.
std::string Playthrough::OpenTheWay(CObjectInstance* guy, int seed, bool unlocked) {
    {
        // hnl::Frame is a scoped object of the game's runtime, not this class's Frame(). The
        // braces end it before the next part, which opens one for the instances it acts for.
        hnl::Frame frame(Control(), Control());
        hnl::random_set_seed(seed);
        hnl::persistent_control[hnl::block_back_to_save_room] = 0;
        with(hnl::save_barrier_controller) hnl::self[hnl::barrier] = "off";
        for (const hnl::Var* cleared :
             {&hnl::bleedroom1_clear, &hnl::bleedroom2_clear, &hnl::bleedroom3_clear, &hnl::bleedroom4_clear})
            hnl::hud[*cleared] = 1;
        hnl::hud[hnl::remaining_bleeders] = 0;
    }
    // The circuit panel takes the access unit the player carries in hand,
    // the arm showing it.
    for (CObjectInstance* panel : Instances(hnl::memslot)) {
        CObjectInstance* arm = First(hnl::arm);
        CObjectInstance* hud = Hud();
        if (!arm || !hud) return "no arm or hud to fill the circuit panel";
        {
            hnl::Frame frame(hud, hud);
            // Rounded down to a whole number, since it indexes both slots and quantities; the two
            // cells must describe the same item.
            hnl::Value slot = hnl::floor(hnl::hud[hnl::current_item_index]);
            hnl::hud[hnl::slots][slot] = "memory";
            hnl::hud[hnl::quantities][slot] = 1;
            hnl::hud[hnl::current_item] = "memory";
        }
        Set(arm, hnl::sprite_index, hnl::spr_arm_memory.index);
        // The hand, the slot and the arm's sprite are set before this call. Success is read from
        // the panel itself, which must have become a memslot_full when the handler returns.
        hnl::hnl_Object_memslot_Collision_76(panel, arm);
        if (Get(panel, hnl::object_index).Real() != hnl::memslot_full.index)
            return "the circuit panel did not take the access unit";
    }
    // The power lever, pulled from where it stands.
    bool pulled = false;
    for (CObjectInstance* lever : Instances(hnl::lever)) {
        // A lever at position 1 is already pulled and is left alone, so calling this twice in a
        // room is harmless to it.
        if (Get(lever, hnl::position).Real() == 1) continue;
        // The player is not put back afterwards: he stays at the last lever pulled, and a caller
        // that needs him elsewhere must place him again.
        Set(guy, hnl::x, Get(lever, hnl::x));
        Set(guy, hnl::y, Get(lever, hnl::y));
        hnl::hnl_Object_lever_Mouse_4(lever, lever);
        if (Get(lever, hnl::position).Real() != 1) return "the lever could not be pulled";
        pulled = true;
    }
    // (The lever lights the room in its step, and what the light drives
    // takes it in the step after: room8_1's lift widens its swing then.)
    if (pulled) Frame();
    // The guardians of a closed door beaten: an arena's enemies, the
    // generator and the wraith boss.
    if (!Instances(hnl::door_haven).empty()) {
        hnl::Frame frame(Control(), Control());
        // Ordinary enemies are removed only where a hold_doors exists; the generator and the
        // wraith go in any room with a door_haven.
        if (hnl::instance_exists(hnl::hold_doors) > 0.5) with(hnl::enemy_generic) hnl::instance_destroy();
        with(hnl::boss_gen) hnl::instance_destroy();
        with(hnl::cwraith) hnl::instance_destroy();
    }
    // A lock taken away opens its door.
    if (unlocked) {
        hnl::Frame frame(Control(), Control());
        with(hnl::lock) hnl::instance_destroy();
        with(hnl::lock_low) hnl::instance_destroy();
    }
    // The doors that open now are given the time they take.
    Frame();
    // One frame has already run, so a door has had a step to change its state. The limit of 120
    // more keeps a door that stays "open" from hanging the test; reaching it is not reported as a
    // failure.
    for (int step = 0; step < 120 && DoorOpening(); step++) Frame();
    return "";
}

// A door counts as still opening while its state reads "open"; the wait ends when no door of the
// three kinds has that state.
bool Playthrough::DoorOpening() {
    for (const hnl::Object* door : {&hnl::door_haven, &hnl::door, &hnl::door_low})
        for (CObjectInstance* d : Instances(*door))
            if (Get(d, hnl::state).ToText() == "open") return true;
    return false;
}

// Run counts steps itself, so frames that OpenTheWay runs through here advance the game without
// advancing a step number.
void Playthrough::Frame() {
    Run_FrameWork();
    OS_ProcessMessages();
}

bool Playthrough::IsEnemy(const CObjectInstance* i) {
    return i->IsLive() && (i->objectIndex == hnl::enemy_generic.index ||
                           Object_IsChildOf(Object_Get(i->objectIndex), hnl::enemy_generic.index));
}

// The distance to beat starts at reach and shrinks with each find. An enemy exactly at reach is
// not taken, and of two equally near the first in the list wins. `spared` compares the exact
// object, so a child of a spared object can still be chosen. Without a room the answer is nullptr.
CObjectInstance* Playthrough::NearestEnemy(double x, double y, double reach,
                                           std::initializer_list<const hnl::Object*> spared) {
    CObjectInstance* best = nullptr;
    double best_distance = reach;
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) {
        if (!IsEnemy(i) ||
            std::any_of(spared.begin(), spared.end(), [&](const hnl::Object* o) { return i->objectIndex == o->index; }))
            continue;
        double distance = std::hypot(i->x - x, i->y - y);
        if (distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

// Room y grows downwards, so top is the smaller number. For a box from 100 to 170 the aim is 105
// under full armour (half of a seventh down), 117.5 for the two roaches (a quarter down) and 135
// for the rest.
std::pair<double, double> Playthrough::AimPoint(CObjectInstance* enemy) const {
    double left = Get(enemy, hnl::bbox_left).Real(), right = Get(enemy, hnl::bbox_right).Real();
    double top = Get(enemy, hnl::bbox_top).Real(), bottom = Get(enemy, hnl::bbox_bottom).Real();
    // Armour that takes every body hit (the roach boss's, while he wears
    // it) leaves the head, the top seventh of the box: aimed at its middle.
    if (Get(enemy, hnl::armor_scalar).Real() > 100 && Get(enemy, hnl::armorless).Real() != 1)
        return {(left + right) / 2, top + (bottom - top) / 14};
    bool roach = enemy->objectIndex == hnl::bffroach.index || enemy->objectIndex == hnl::aroach.index;
    double high = roach ? 0.75 : 0.5;
    return {(left + right) / 2, top * high + bottom * (1 - high)};
}

// Both searches must answer noone for the line to be free; the second is skipped when terrain
// already blocks it.
bool Playthrough::ClearLine(double x0, double y0, double x1, double y1) {
    hnl::Frame frame(nullptr, nullptr);
    return hnl::collision_line(x0, y0, x1, y1, hnl::block, true, true) == hnl::noone.Number() &&
           hnl::collision_line(x0, y0, x1, y1, hnl::block2_top, true, true) == hnl::noone.Number();
}

// Keys come from SaveSnapshot_Key, so checkpoints can name values as the save file does. The First
// check keeps a value from being read off an object that has no instance.
std::map<std::string, std::string> Playthrough::Live() {
    std::map<std::string, std::string> out;
    EachSavedValue([&](const hnl::SaveGroup& group, const hnl::SaveKey& key, int index) {
        if (First(*group.object)) out[hnl::SaveSnapshot_Key(group, key, index)] = Saved(group, key, index).ToText();
    });
    return out;
}

// Nothing may return between the start and the end of the stdout capture: googletest allows one
// capture at a time, and a later run would trip over one left open.
std::string Playthrough::Play(const std::string& recording, const std::string& checkpoints,
                              const std::vector<std::string>& switches) {
    std::vector<Checkpoint> expected = ReadCheckpoints(checkpoints);
    EXPECT_FALSE(expected.empty()) << checkpoints;
    // Opened at its end, so tellg gives the size; whole records are the steps, and a partial last
    // one is dropped. A missing recording gives 0 steps, which Run reports as ending before
    // checkpoint 1.
    std::ifstream bytes(recording, std::ios::binary | std::ios::ate);
    int steps = bytes ? static_cast<int>(bytes.tellg() / IO_RECORD_SIZE) : 0;
    size_t slash = checkpoints.rfind('/');
    // "a/b/look.points" gives "a/b/shots/", and a name without a slash gives "shots/".
    shots_ = (slash == std::string::npos ? std::string() : checkpoints.substr(0, slash + 1)) + "shots/";
    bool shots = false;
    for (const Checkpoint& c : expected) shots = shots || !c.shot.empty();
    // Shots need pixels: the game draws on the OpenGL device of the display
    // the test runs under (the harness asks for the headless driver).
    if (shots && std::getenv("DISPLAY")) unsetenv("SDL_VIDEODRIVER");
    std::vector<std::string> start = {"-playback", recording};
    start.insert(start.end(), switches.begin(), switches.end());
    if (!StartGame(GAME_CONTAINER, {}, start)) return "the game did not start: " + Output();
    // The frame is read after its step: the screen's image stays in the
    // screen target instead of going straight to the back buffer, whose
    // pixels are undefined once it has been presented.
    if (shots) GR_Display.screenImageKept = true;
    testing::internal::CaptureStdout();
    shot_failures_.clear();
    std::string differs = Run(steps, expected, std::getenv("PLAYTHROUGH_TRACE") != nullptr);
    // Run may end with drawing switched off. It is switched on again because the next Run assumes
    // that state at its start.
    RasteriseFrames(true);
    testing::internal::GetCapturedStdout();
    // Reported once the output is the test's again (a failure prints there).
    for (const std::string& failure : shot_failures_) ADD_FAILURE() << failure;
    return differs;
}

// next is the first checkpoint not yet met. A wrong place or value ends the run there, as later
// checkpoints would mostly repeat the same drift.
std::string Playthrough::Run(int steps, const std::vector<Checkpoint>& expected, bool trace) {
    size_t next = 0;
    std::string last_room;
    rooms_.clear();
    // The steps whose frames are drawn in full (all of them while the
    // references are written or with PLAYTHROUGH_DRAW_ALL=1).
    std::vector<std::pair<int, int>> drawn;
    const char* update = std::getenv("PLAYTHROUGH_UPDATE_SHOTS");
    const char* all = std::getenv("PLAYTHROUGH_DRAW_ALL");
    bool draw_all = drawing_ == ShotDrawing::EveryFrame || (update && std::string(update) == "1") ||
                    (all && std::string(all) == "1");
    // Both ends are included: a shot at step 500 draws from 500 - SHOT_LEAD_FRAMES up to 500
    // itself.
    for (const Checkpoint& c : expected)
        if (!c.shot.empty()) drawn.push_back({c.step - SHOT_LEAD_FRAMES, c.step});
    bool drawing = true;
    for (int step = 1; step <= steps && Running(); step++) {
        if (!draw_all) {
            bool draw = false;
            for (const auto& [from, to] : drawn) draw = draw || (step >= from && step <= to);
            if (drawing_ == ShotDrawing::ShotRooms) {
                // Only the nearest shot still to come counts, so drawing in its room stops once
                // the last shot is taken. RoomName is read before the frame and gives the room the
                // previous step ended in, which is why the step that enters the room is not
                // covered.
                auto shot = std::find_if(expected.begin() + static_cast<std::ptrdiff_t>(next), expected.end(),
                                         [](const Checkpoint& c) { return !c.shot.empty(); });
                draw = draw || (shot != expected.end() && shot->room == RoomName());
            }
            // Switched before Frame, because it governs the frame about to run, and only when the
            // choice changes.
            if (draw != drawing) RasteriseFrames(drawing = draw);
        }
        Frame();
        std::string room = RoomName();
        CObjectInstance* guy = Player();
        double x = guy ? Get(guy, hnl::x).Real() : 0, y = guy ? Get(guy, hnl::y).Real() : 0;
        // last_room starts empty, so the first room is listed too, and a room entered again is
        // listed again.
        if (room != last_room) rooms_.push_back(room);
        // x and y were read before this call: a watcher that moves the player does not alter this
        // step's position check, but Live below sees the values it changed.
        if (each_step_) each_step_(step);
        // WatchSave stands first so that it runs on every step, traced or not.
        if (WatchSave(step) && trace) std::fprintf(stderr, "%d the save file is written\n", step);
        if (trace && (step % 10 == 0 || room != last_room)) {
            CObjectInstance* hud = Hud();
            std::fprintf(
                stderr, "%d %s %s%s\n", step, room.c_str(),
                guy ? (std::to_string(x) + " " + std::to_string(y)).c_str() : "-",
                hud ? (" hud.hp=" + Get(hud, hnl::hp).ToText() + " hud.slots_0=" + Get(hud, hnl::slots)[0].ToText())
                          .c_str()
                    : "");
        }
        last_room = room;
        while (next < expected.size() && expected[next].step == step) {
            const Checkpoint& c = expected[next++];
            // next has already moved on, so it is the checkpoint's number counted from 1.
            std::string which = "checkpoint " + std::to_string(next) + " (step " + std::to_string(c.step) + "): ";
            bool same = c.room == room && c.player == (guy != nullptr) &&
                        (!c.player || (std::abs(c.x - x) < 0.01 && std::abs(c.y - y) < 0.01));
            if (!same)
                return which + "expected " + Describe(c.room, c.player, c.x, c.y) + ", the run is in " +
                       Describe(room, guy != nullptr, x, y);
            // Live walks all the saved values, so it is called only for a checkpoint that names
            // some.
            std::map<std::string, std::string> live = c.values.empty() ? std::map<std::string, std::string>{} : Live();
            for (const auto& [key, value] : c.values) {
                auto found = live.find(key);
                std::string now = found == live.end() ? "(none)" : found->second;
                if (!Alike(value, now)) return which + "expected " + key + "=" + value + ", the run has " + now;
            }
            if (!c.shot.empty()) CheckShot(c, which);
        }
    }
    // Reached when the recording is too short or the game stopped running early; next + 1 numbers
    // the first checkpoint not met.
    if (next < expected.size()) return "the run ended before checkpoint " + std::to_string(next + 1);
    return "";
}

void Playthrough::CheckShot(const Checkpoint& c, const std::string& which) {
    std::string reference = shots_ + c.shot + ".png";
    std::error_code no_directory;
    // The error_code form of current_path does not throw; if it fails, the path stays relative to
    // the working directory.
    std::string failed = (std::filesystem::current_path(no_directory) / "shots-failed" / c.shot).string();
    Picture frame = TakeFrame();
    if (frame.Empty()) {
        shot_failures_.push_back(which + "shot " + c.shot +
                                 ": no frame to take (the game draws on no device with pixels: the test needs a "
                                 "display)");
        return;
    }
    // Only the exact value "1" writes references. The frame replaces the reference without being
    // compared, so the shot passes unless writing fails.
    const char* update = std::getenv("PLAYTHROUGH_UPDATE_SHOTS");
    if (update && std::string(update) == "1") {
        std::string error = WritePicture(reference, frame);
        if (error.empty())
            std::fprintf(stderr, "%swrote %s\n", which.c_str(), reference.c_str());
        else
            shot_failures_.push_back(which + "shot " + c.shot + ": " + error);
        return;
    }
    Picture expected;
    std::string error = ReadPicture(reference, &expected);
    ShotComparison comparison;
    if (error.empty()) comparison = CompareShot(frame, expected);
    // Pictures left by an earlier failure go before the shot can pass, so that a passing
    // comparison leaves none behind.
    std::remove((failed + ".png").c_str());
    std::remove((failed + "-difference.png").c_str());
    if (error.empty() && !comparison.Fails()) return;
    // kept holds an error text, empty when the write worked. A difference picture needs a
    // reference that could be read, hence the test of error.
    std::string kept = WritePicture(failed + ".png", frame);
    if (error.empty() && kept.empty()) kept = WritePicture(failed + "-difference.png", comparison.difference);
    std::string what;
    if (!error.empty()) {
        what = error + " (PLAYTHROUGH_UPDATE_SHOTS=1 writes the references)";
    } else if (comparison.sizes_differ) {
        what = "the frame is " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
               ", the reference " + std::to_string(expected.width) + "x" + std::to_string(expected.height);
    } else {
        char share[96];
        // share is a fraction: 0.0025 prints as 0.250%.
        std::snprintf(share, sizeof share, "%.3f%% of the pixels differ (%ld; more than %.3f%% fails)",
                      comparison.share * 100, comparison.differing, SHOT_SHARE_TOLERANCE * 100);
        what = share;
    }
    shot_failures_.push_back(which + "shot " + c.shot + ": " + what + "; " +
                             (kept.empty() ? "the frame taken and the difference are " + failed + ".png and " +
                                                 failed + "-difference.png"
                                           : kept));
}

// A write is recognised by a new modification time or size. The stamp starts as zeros, so a save
// file put in place before the run counts as written at the first step looked at. Without a file
// nothing changes and the answer is false.
bool Playthrough::WatchSave(int step) {
    struct stat info;
    if (stat((SaveArea() + "save_slot1.ini").c_str(), &info) != 0) return false;
    // Seconds and nanoseconds make one number: 5 s and 20 ns become 5000000020. Whole seconds
    // would miss a second save of the same size within one second.
    std::pair<long long, long long> stamp = {info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec, info.st_size};
    if (stamp == save_stamp_) return false;
    save_stamp_ = stamp;
    save_step_ = step;
    save_room_ = Room();
    save_room_name_ = RoomName();
    at_save_ = Live();
    return true;
}

std::string Playthrough::Rooms() const {
    std::string out;
    for (const std::string& r : rooms_) out += (out.empty() ? "" : " > ") + r;
    return out;
}

void Playthrough::ExpectCleanLog(const char* run) {
    std::string log = Output();
    // "nknown function" lacks its first letter to match both "Unknown" and "unknown". EXPECT
    // rather than ASSERT lets each fault found be reported.
    for (const char* fault : {"ERROR", "nknown function", "Game function missing"})
        EXPECT_EQ(log.find(fault), std::string::npos) << run << " logged \"" << fault << "\":\n" << log;
}

// The base's SetUp runs first, so a driver it asks for is still cleared here.
void PicturedPlaythrough::SetUp() {
    Playthrough::SetUp();
    if (std::getenv("DISPLAY")) unsetenv("SDL_VIDEODRIVER");
    // Any value of the trace variable turns the trace on, even "0". Run then calls Trace through
    // each_step_ after each frame, before that step's checkpoint is checked.
    if (std::getenv(trace_variable_)) each_step_ = [this](int step) { Trace(step); };
}
