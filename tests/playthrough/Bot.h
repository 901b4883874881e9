// The player that makes the recorded runs: it plays the real game with the
// keys and the mouse, a few moves a room, with feedback from the live game,
// feeding each step's input to the program's -playback through a file that
// fills as it plays, and writes what it fed as a play-through script (for
// tools/playthrough/make-recording, which gives the same records) and
// checkpoints of the run.
//
// On every move it jumps what stops it on land (in the water it swims up
// over it, then down to an opening lower down), hops the holes a move
// names, puts help cards away with Space and, armed, fires at the nearest
// enemy in sight (not at birds or fish): with the newest gun, and in an
// arena that holds its doors with the first (the strongest). An enemy with
// an axe or a cleaver is fought from beyond its swing, a headless boss in
// armour that no round hurts kept away from while it bleeds out. PLAYTHROUGH_TRACE=1
// prints its progress every ten steps and such a fight every step.
#pragma once

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/playthrough/PlaythroughSupport.h"
#include "tests/playthrough/ScriptedRecord.h"
#include "tests/playthrough/Ways.h"

// What the bot does in a room, in order.
enum class Act {
    Title,   // Load and slot 1 on the title screen (the splash, if it
             // shows, played out), until the saved room is entered
    NewGame, // New and slot 1 on the title screen of a fresh install (the
             // splash played out), the intro paged, until the first room
    Quit,    // the pause menu's Main Menu, then the title's Exit
    Walk,    // to x on the floor it stands on, jumping what stops it
    Climb,   // up the ledges at x, jumping until the room changes
    Leave,   // holding `key` (and jumping what stops it) until the room
             // changes
    Swim,    // right along the water's surface, leaping out of it, and down
             // from x to an opening under the water, until the room changes
    Take,    // a right click on the room point x, y from beside it
    Panel,   // the access unit in hand, pointed at the circuit panel at x, y
             // from beside it until the panel has taken it
    Unlock,  // a silver key in hand, pointed at the lock at x, y from beside
             // it until the lock has opened and its door is gone
    Lever,   // a right click on the lever at x, y from beside it until it
             // stands switched on
    Drop,    // the item `what` in hand by its slot's number key, and the
             // drop key until its slot holds it no more (a full inventory
             // makes room for what lies ahead)
    Dive,    // down in the water, kept over x, until the room changes
    Save,    // onto the fountain at x until the save file is written
    Heal,    // onto the health fountain at x until the health is full
    Fight,   // at the nearest enemy (or the nearest of `what`), closing in
             // (no further than x, when given), until the room holds none;
             // out of rounds, to an ammunition crate in the room
    Snipe,   // from x (on the ledge it reaches), firing at the nearest of
             // `what` until the room holds none
    Loot,    // a right click on each gun lying near the floor the player
             // stands on, nearest first, from beside it
    Bench,   // up into the upgrade bench at x, and on its page each
             // upgrade of the bot's list it has the points for, then the
             // page put away
    Stand,   // still (firing at what comes) until the room changes
    Slides,  // the slides paged with Space until the room changes
    Way,     // the room's designed way (Ways.h) from where the player
             // stands to `what`: "exit WORD" or "place OBJECT" (the one
             // nearest x, y), step by step to its end
};

// A move at a thing (a save, a heal, a bench, a panel, a lock, a take or a
// pull) whose x and y are both 0 acts on the thing nearest the player.
struct Move {
    const char* room;
    Act act;
    double x = 0, y = 0;
    int key = 0;
    // For a take or a pull: the object lying there, aimed at the middle of
    // its box; for a fight or a snipe: the enemies' object.
    const char* what = nullptr;
    // Where the move hops over a hole in the floor on its way: a jump,
    // and a second one in the air.
    std::vector<double> hops = {};
};

constexpr int KEY_A = 65, KEY_D = 68, KEY_S = 83, KEY_W = 87, KEY_X = 88, KEY_SPACE = 32, KEY_ESCAPE = 27;

class RouteBot : public Playthrough {
protected:
    void TearDown() override;

    // Starts the game playing back a file the bot fills as it plays.
    bool Begin(const std::vector<std::string>& switches);
    // Runs the moves in order; answers "" once all are done, else what went
    // wrong. A fall through a hole in the floor may take a few steps into
    // the next move's room.
    std::string PlayMoves(const std::vector<Move>& moves);
    // One step with nothing pressed.
    void Idle() { Step(ScriptedStep{}); }
    // The script of what was fed ("steps N" first), the checkpoints
    // written as it went, and the steps played.
    std::string Script() const;
    const std::string& Points() const { return points_; }
    int Steps() const { return step_; }
    // The rooms entered, joined by " > ".
    std::string RoomsEntered() const;
    // The step in which slot 1's save was last written (0: not yet).
    int SaveStep() const { return save_written_; }
    // Checks that the script written turns back into the records fed.
    std::string ScriptGivesTheRecordsFed(const std::string& tools);

    // The upgrades bought at a bench, in the order the bot wants them, as
    // the page names them.
    static const std::vector<std::string>& Wanted();

    // The end of the game as a run shows it: the save's progress key as the
    // gold room gives way to rm_end, the game's most progress then, and each
    // slide of rm_end's show as it first comes up, with whether the credits
    // music plays under it (counted in steps at the room's speed; never
    // without audio).
    struct Ending {
        std::string progress_after_gold;
        double most_progress = -1;
        std::vector<std::string> slides;
        std::vector<bool> music;
    };
    // Watches the run for it step by step (in each_step_).
    void WatchTheEnding(Ending* ending);
    // The death in the gold room rewrote the progress that the save `start`
    // held with the game's most (in the step that goes on to rm_end) and
    // left the rest; the twelve slides came in order, with the credits music
    // under each when `music`; the game is back at the title.
    void ExpectTheEnding(const Ending& ending, const std::string& start, bool music);
    // From the ending on: idle until the title, then `linger` steps more;
    // "" or what went wrong.
    std::string IdleToTheTitle(int linger);

private:
    void Step(ScriptedStep now);
    bool SaveWritten();
    void Point(bool values);
    std::string PlayMove(const Move& given, const std::string& next_room);
    static const char* Target(const Move& m);
    std::string BuyAtBench(const Move& m, ScriptedStep* now, int* aimed);
    // Where the player is along a way it follows.
    struct Following {
        const Way* way = nullptr;
        size_t index = 0;
        int tries = 0, phase = 0;
        double from_y = 0;  // where the jump took off, or the lift was boarded
        int still = 0;      // steps stopped on the way on after a jump landed
        bool jumped = false;  // the step's jump has taken off once
        double last_x = 0;
    };
    std::string StartWay(const Move& m, Following* f);
    std::string FollowWay(Following* f, bool falling, ScriptedStep* now);

    // Whether the instance is still one of the room's live ones.
    bool StillLies(CObjectInstance* instance);
    // Whether the player is in the air (not standing on a floor or a top).
    bool Airborne(CObjectInstance* guy);
    CObjectInstance* Nearest(const char* object, double x, double y);
    bool Melee(CObjectInstance* enemy) const;
    CObjectInstance* NearestHelmet(double px, double py);
    CObjectInstance* NearestLying(double px, double py, double along, double updown,
                                  const std::function<bool(CObjectInstance*)>& is);
    CObjectInstance* ArmOf(CObjectInstance* enemy) const;
    static size_t Enemies();
    int Armed();
    void Fire(double px, double py, int k, ScriptedStep* now);
    CObjectInstance* NearestGun(double px, double py, const std::set<CObjectInstance*>& passed);
    int SlotOf(const std::string& item);

    ScriptedInput input_;
    std::FILE* feed_ = nullptr;
    std::string feed_dir_, feed_path_;  // the folder is removed with the test
    int step_ = 0, last_point_ = 0, save_written_ = 0, entered_step_ = 0;
    int pointer_x_ = 0, pointer_y_ = 0;
    std::set<int> last_keys_;  // the keys down in the step before
    long long save_stamp_ = -1;
    std::string room_, points_;
    std::vector<std::string> entered_;
    std::vector<Way> ways_;
    bool ways_read_ = false;
};
