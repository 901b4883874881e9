// What the recorded play-throughs share: a run of the real program on an
// input recording checked against its checkpoints (the room, the player's
// position and chosen saved values at chosen steps), the rooms it entered,
// the saved values of the step in which slot 1's save file last changed,
// and the output log's check.
//
// PLAYTHROUGH_TRACE=1 prints the room, the player's position, health and
// first slot every ten steps and at each room change, to write a script's
// checkpoints from.
//
// A checkpoint's word shot=NAME takes the frame the player sees at that
// step and compares it with the reference shots/NAME.png beside the
// checkpoints file (Shots.h: the tolerance). A run with shots draws on the
// OpenGL device, so its test program needs a display (DISPLAY in
// hollin_test); a shot that differs fails the test, names the checkpoint
// and the share of differing pixels, and leaves the frame taken and a
// difference picture in shots-failed/ of the test's working directory; the
// run goes on. PLAYTHROUGH_UPDATE_SHOTS=1 writes the references anew
// instead of comparing.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/flow/FlowTestSupport.h"

struct Checkpoint {
    int step = 0;
    std::string room;
    bool player = false;  // "-" in the file: no player in the room
    double x = 0, y = 0;
    // Saved values by their key in the save file (hud.hp, hud.slots_0, ...).
    std::vector<std::pair<std::string, std::string>> values;
    // The reference picture's name (shot=NAME), or empty.
    std::string shot;
    // What the line says after its '#' (the shot's note), or empty.
    std::string note;
};

// The frames a run with shots draws in full (Shots.h: the others only run
// their events): the SHOT_LEAD_FRAMES before each shot; or also each shot's
// room from the step after the one that enters it, for rooms that draw
// into surfaces keeping what earlier frames left (stains, lights); or
// every frame, for a shot that shows what its room builds in the step that
// enters it (the mask of its walls that the stains are drawn through).
enum class ShotDrawing { ShotFrames, ShotRooms, EveryFrame };

// One checkpoint a line, in step order: STEP ROOM X Y or STEP ROOM -, then
// any number of KEY=VALUE words ('#' comments), shot=NAME among them. A
// line that is none of these, a shot name that is not letters, digits, '_'
// and '-', or a name used twice fails the test with its place.
std::vector<Checkpoint> ReadCheckpoints(const std::string& path);
// The same of a checkpoints file's text; `source` names it in a failure.
std::vector<Checkpoint> ParseCheckpoints(const std::string& text, const std::string& source);

// The bytes of the file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);

// Two values alike: the same text, or numbers within a hundredth (the save
// file writes reals with six places).
bool Alike(const std::string& a, const std::string& b);

// The keys of the save file's section "save".
std::map<std::string, std::string> SaveSection(const std::string& text);

// What a save must bring back: the player's place, health, inventory and
// ammunition, the worn armour and the research points.
bool Kept(const std::string& key);

class Playthrough : public FlowTest {
protected:
    // One frame of the main loop as Run_Frame runs it, without waiting for
    // the frame's time: the same steps, in a fraction of the time.
    static void Frame();

    // The saved values of the live game by their key in the save file; a
    // value whose object is not there is missing.
    std::map<std::string, std::string> Live();

    // Starts the game on the recording (and any further start-up switches)
    // and runs it to its end; answers "" when every checkpoint holds, else
    // the first one that differs.
    std::string Play(const std::string& recording, const std::string& checkpoints,
                     const std::vector<std::string>& switches = {});

    // The rooms entered, joined by " > ".
    std::string Rooms() const;

    // A live instance of enemy_generic's family.
    static bool IsEnemy(const CObjectInstance* i);

    // The live enemy nearest the room point and nearer than reach, or
    // nullptr; none of the objects `spared`.
    static CObjectInstance* NearestEnemy(double x, double y, double reach,
                                         std::initializer_list<const hnl::Object*> spared = {});

    // Where a shot at the enemy aims: the middle of its box, or a roach
    // boss's head (its armour takes most of a body hit, and a head hit
    // leaves the flier bleeding to death), inside the head's top seventh
    // of the box while the armour takes every body hit.
    std::pair<double, double> AimPoint(CObjectInstance* enemy) const;

    // No terrain and no one-way top (its top piece) on the line between the
    // two room points, against their own shapes, as a shot meets them: a
    // shot along it reaches its end.
    static bool ClearLine(double x0, double y0, double x1, double y1);

    // The run's output log holds no runtime error report and names no
    // function the program lacks.
    void ExpectCleanLog(const char* run);

    // Puts the room in the state a player leaving it by any exit would have
    // brought about, through the game's own state and events: no save since
    // coming in (the barriers open), the bleeder rooms counted as cleared,
    // the circuit panels filled with an access unit, the levers pulled, the
    // guardians of a closed door beaten, and, with `unlocked`, every lock
    // opened; the doors that open then are given the steps they take. The
    // random numbers are seeded alike, so what follows goes the same way
    // whatever came before. Answers "" or what could not be done.
    std::string OpenTheWay(CObjectInstance* guy, int seed, bool unlocked = false);

    // Called after each step's frame, with the step, to watch what the
    // checkpoints cannot hold (none: nothing is watched).
    std::function<void(int)> each_step_;
    ShotDrawing drawing_ = ShotDrawing::ShotFrames;

    std::vector<std::string> rooms_;
    int save_step_ = 0, save_room_ = -1;
    std::string save_room_name_;
    // The saved values of the game in the step in which the save file last
    // changed: what a save written then must hold.
    std::map<std::string, std::string> at_save_;

private:
    bool DoorOpening();
    std::string Run(int steps, const std::vector<Checkpoint>& expected, bool trace);
    bool WatchSave(int step);
    // Compares the frame on the screen with the checkpoint's reference (or
    // writes the reference); a difference is a test failure.
    void CheckShot(const Checkpoint& c, const std::string& which);
    std::string shots_;  // the references' directory, with a trailing '/'
    std::vector<std::string> shot_failures_;
    std::pair<long long, long long> save_stamp_;
};

// A run whose checkpoints take pictures: the first game of the program
// picks the video driver, so the display's is asked for before any game
// starts; with the trace's variable set (LOOKS_TRACE, SCREENS_TRACE),
// Trace prints what a run's checkpoints are chosen from after every step.
class PicturedPlaythrough : public Playthrough {
protected:
    explicit PicturedPlaythrough(const char* trace_variable) : trace_variable_(trace_variable) {}
    void SetUp() override;
    virtual void Trace(int step) = 0;

private:
    const char* trace_variable_;
};
