// The player that makes the recorded runs: it plays the real game with the
// keys and the mouse, a few moves a room, with feedback from the live game,
// feeding each step's input to the program's -playback through a file that
// fills as it plays, and writes what it fed as a play-through script (for
// tools/playthrough/make-recording, which gives the same records) and
// checkpoints of the run. It plays within a person's reach: its hands
// (Hands.h) give each step's input from what it wants.
//
// Each act of a move has its handler (BotMoves.cpp) and each kind of step
// of a designed way its own (BotWays.cpp). On every move the bot jumps what
// stops it on land (in the water it swims up over it, then down to an
// opening lower down), puts help cards away with Space and, armed, fires at
// the nearest enemy in sight (not at birds or fish): with the newest gun,
// and in an arena that holds its doors with the first (the strongest). An
// enemy with an axe or a cleaver is fought from beyond its swing, a
// headless boss in armour that no round hurts kept away from while it
// bleeds out. PLAYTHROUGH_TRACE=1 prints its progress every ten steps and
// such a fight every step.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/playthrough/Hands.h"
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
             // stands on (within 700 pixels along, or x when given),
             // nearest first, from beside it (one over his head,
             // in a dead enemy's hand or falling, waited for); then, with
             // no helmet on, on the helmet last worn lying so (knocked off)
    Bench,   // up into the upgrade bench at x, and on its page each
             // upgrade of the bot's list it has the points for, then the
             // page put away
    Stand,   // still (firing at what comes) until the room changes
    Slides,  // the slides paged with Space until the room changes
    Way,     // the room's designed way (Ways.h) from where the player
             // stands to `what`: "exit WORD" or "place OBJECT" (the one
             // nearest x, y), step by step to its end; "barricade exit WORD"
             // the way to that exit as far as the breakable blocks it waits
             // at (to blow them)
    Hold,    // at x, firing at what comes, until the room holds no enemy
             // (or none of `what`): under cover the fight is met where the
             // player stands (no keeping off, no hops); out of rounds, to an
             // ammunition crate in the room
    Blast,   // the gun `what` in hand, fired from where the player stands at
             // the breakable block nearest x, y until none stands within two
             // cells of it (a barricade blown)
};

// The rooms' designed ways, the worn kit's (tools/rooms/ways.txt) or the
// laden kit's (LADEN_WAYS); `error` is "" when they were read whole, else
// says what went wrong.
constexpr const char* WORN_WAYS = "ways.txt";
constexpr const char* LADEN_WAYS = "ways_laden.txt";
std::vector<Way> DesignedWays(std::string* error, const std::string& file = WORN_WAYS);

// Whether a floor or a one-way top lies under x for a body at y (a few
// pixels under its feet).
bool FloorUnder(double x, double y);
// How far along the floor under a body at (x, y) it ends in a drop, the
// way `side` gives, following it up and down its slopes; -1 when a wall or a
// rise higher than a step comes first (or no end within 40 cells).
double FloorEnd(double x, double y, int side);
// Whether a one-way top lies over the point, near enough to be risen into
// by a jump to it.
bool OneWayOver(double x, double y);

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
    // The designed ways a Way move follows from now on (WORN_WAYS, as the
    // route goes, or LADEN_WAYS).
    void FollowWaysOf(const std::string& file) { ways_file_ = file, ways_read_ = false; }
    // Into the room by the game's own room change (from a test's setting up,
    // not a way); whether the player is there.
    bool GoToRoom(const std::string& room);
    // The game started for ways walked alone (WalkAlone): the title played
    // out, a new game's player made in the first room, and the rooms'
    // drawing off (as the moves table is measured: what the player does
    // hangs on none of it). Whether it started.
    bool StartForWalks();
    // A designed way (or a part of one) walked alone: the player put at its
    // start in the room, with the room's way opened (every lock opened) and
    // its enemies and save fountains asleep, at full health (with
    // `heaviest`, in the heaviest kit with `item` in hand:
    // CarryTheHeaviestKit), that way followed; "" when he left by its exit
    // into `to` (an exit's way) or came to its place, else what went wrong.
    std::string WalkAlone(const Way& way, const std::string& to, bool heaviest = false, const char* item = nullptr);
    // The room each room's exit word leads to (the connection table).
    static std::map<std::pair<std::string, std::string>, std::string> NextRooms();
    // The heaviest armour and helmet worn and `item` in hand (nothing: the
    // worn kit alone), put into the hud's own slots, at full health.
    void CarryTheHeaviestKit(const char* item);
    // The player still, with no key carried over from the room before (a
    // room entered keeps the player's speed and the keys he held).
    void Still(CObjectInstance* guy);
    // One step with nothing pressed, the pointer left where it is.
    void Idle() {
        ScriptedStep still;
        still.x = pointer_x_, still.y = pointer_y_;
        Step(still);
    }
    // One step with `keys` held, as the hands give them (a press they
    // cannot make yet waits for a later step), the pointer left where it
    // is; whether every key is down.
    bool Hold(const std::set<int>& keys) {
        ScriptedStep held;
        held.keys = keys;
        held.x = pointer_x_, held.y = pointer_y_;
        Step(held);
        return std::includes(last_keys_.begin(), last_keys_.end(), keys.begin(), keys.end());
    }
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
    // Steps that get a checkpoint besides the bot's own (a remade segment's
    // shots keep their steps).
    void PointAlsoAt(std::set<int> steps) { point_also_at_ = std::move(steps); }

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
    // One step of what the bot wants, as its hands give it (Hands.h): a
    // button goes down only with the pointer within `reach` of the place
    // wanted; `firing`, the left button fires.
    void Step(const ScriptedStep& wanted, double reach = 2, bool firing = false);
    bool SaveWritten();
    void Point(bool values);

    // Where the player is along a way it follows.
    struct Following {
        const Way* way = nullptr;
        size_t index = 0;
        int tries = 0, phase = 0;
        double from_y = 0;  // where the jump took off, or the lift was boarded
        int still = 0;      // steps stopped on the way on after a jump landed
        bool jumped = false;  // the step's jump has taken off once
        double last_x = 0;
        int off_end = 0;  // going off a floor over the point that way (1 right, -1 left)
        // Taken up at its start from apart on about its level (a fight
        // carried him off): to the start first, as a jump there is played.
        bool to_start = false;
        // A step begun afresh: its counters back to none.
        void Afresh() { tries = 0, phase = 0, still = 0, jumped = false, off_end = 0; }
    };

    // A move as it is played, step by step: the move (with the place of the
    // thing it acts on filled in), this step's input and what the player
    // does, and what its handler keeps from step to step.
    struct MovePlay {
        Move m;
        std::string next_room;  // the room of the move after, or ""
        std::string place;      // a way to a place: the place's object
        bool fighting = false;  // ... one of the enemies
        bool to_exit = false;   // a way to an exit word
        bool to_barricade = false;  // ... as far as its barricade
        std::string way_to;     // a way's target, "exit WORD" or "place OBJECT"
        int k = 0;              // the steps of the move so far
        ScriptedStep now;       // this step's input
        std::string why;        // what went wrong
        // The player at the step's start: his place, whether he moved up or
        // down since the step before (still in the air), the key towards
        // the move's x, and the steps he has not moved along.
        double x = 0, y = 0;
        bool falling = false;
        int toward = 0, stuck = 0;
        // How near the pointer must come to the place wanted for a button to
        // go down, and whether the left button fires.
        double reach = 2;
        bool firing = false;
        double before_x = -1, before_y = -1;
        // Jumping what stops him: whether the move's walk may be stopped
        // this step, the jump or stroke under way, up or down.
        bool may_be_stopped = false;
        int jump = 0;
        bool dive = true;
        // The counters of the moves at a thing, the slides and the bench.
        int aimed = 0, stalled = 0, climb = 0, paged = -100, clicks = 0;
        double last_hp = -1;
        // A fight's: a hop of a jump under way, a vault over a blade, the
        // way off a ledge over the quarry, a helmet knocked off, the way
        // to an ammunition crate.
        int hop = 0, vault = 0, vault_key = 0, above = 0, descend_key = 0;
        CObjectInstance* hat = nullptr;
        Following to_crate;
        // A hold's: whether the player has stood at its place, and the
        // height he stood at.
        bool held = false;
        double held_y = 0;
        // ... and the way to a quarry out of sight, the quarry it goes to,
        // the way's target, and the quarries no way goes to.
        Following to_quarry;
        CObjectInstance* chased = nullptr;
        std::string quarry_place;
        std::set<CObjectInstance*> no_way_to;
        // Looting's: the gun gone for, those passed by.
        CObjectInstance* looting = nullptr;
        std::set<CObjectInstance*> passed;
        // A designed way's, whether he was in the air in the step before,
        // and the times it was taken up anew.
        Following following;
        bool airborne = false;
        int replans = 0;
        // What the shots go for whatever else is near (a fish in the water
        // ahead), and the steps spent on the fish.
        CObjectInstance* quarry = nullptr;
        int fish_wait = 0;
    };
    // What a move's handler leaves of the step: the shared part to play
    // (firing, cards put away, jumping what stops the walk, then the step),
    // the step played by the handler, the move over (the step played or
    // not), or a failure (MovePlay::why).
    enum class Then { Shared, Stepped, Done, Failed };
    using MoveHandler = Then (RouteBot::*)(MovePlay&);
    // How a move of each act is played: its handler; whether it is played
    // on the title or a menu (before the room is looked at), ends when the
    // room changes, and has the pointer on what it acts at (no firing on
    // the way).
    struct MoveKind {
        Act act;
        MoveHandler play;
        bool menu, ends_leaving, points;
    };
    static const MoveKind kKinds[];
    static constexpr bool KindsInOrder();
    static bool Tracing();

    std::string PlayMove(const Move& given, const std::string& next_room);
    void Measure(MovePlay& p);
    static const char* Target(const Move& m);
    Then Fail(MovePlay& p, const std::string& why) {
        p.why = why;
        return Then::Failed;
    }
    // The step played and the move over.
    Then Finish(MovePlay& p) {
        Step(p.now, p.reach, p.firing);
        return Then::Done;
    }
    // Whether the button went down in the step before (the hands make a
    // press only once the pointer is there and a press can be made).
    bool Pressed(int button) const { return last_buttons_.count(button) > 0; }

    // One handler a move.
    Then PlayTitle(MovePlay& p);
    Then PlayNewGame(MovePlay& p);
    Then PlayQuit(MovePlay& p);
    Then PlayWalk(MovePlay& p);
    Then PlayClimb(MovePlay& p);
    Then PlayLeave(MovePlay& p);
    Then PlaySwim(MovePlay& p);
    Then PlayTake(MovePlay& p);
    Then PlayPanelOrLock(MovePlay& p);
    Then PlayLever(MovePlay& p);
    Then PlayDrop(MovePlay& p);
    Then PlayDive(MovePlay& p);
    Then PlaySave(MovePlay& p);
    Then PlayHeal(MovePlay& p);
    Then PlayFight(MovePlay& p);
    Then PlaySnipe(MovePlay& p);
    Then PlayLoot(MovePlay& p);
    Then TakeTheGun(MovePlay& p, CObjectInstance* gun);
    Then PlayBench(MovePlay& p);
    Then PlayStand(MovePlay& p);
    Then PlaySlides(MovePlay& p);
    Then PlayWay(MovePlay& p);
    Then PlayHold(MovePlay& p);
    Then PlayBlast(MovePlay& p);

    // The pieces the moves share.
    void ClickTheTitle(MovePlay& p);
    void PageOn(MovePlay& p, int wait);
    // Walked up to the move's thing (false while on the way), the pointer
    // on it (on the middle of the box of the object lying there).
    bool ReachAndPoint(MovePlay& p);
    bool RestOn(MovePlay& p);
    // A help card or the upgrade page that comes up put away with Space.
    void PutCardsAway(MovePlay& p);
    // What stops the walk jumped on land; in the water swum up over, then
    // down to an opening lower down.
    void JumpWhatStops(MovePlay& p);
    // A jump held for a hop's steps, and a hole on the way jumped so.
    void Hop(MovePlay& p);
    void JumpTheHole(MovePlay& p, double to_y);
    bool UnderFire(double x, double y);
    bool OpenToHop(MovePlay& p);
    // A fight's pieces: closing in on the quarry (off a ledge above it, not
    // out of the room), jumping under the roach bosses' guns, keeping off a
    // blade, away from a headless boss in armour, to an ammunition crate
    // once out of rounds, and a helmet knocked off taken up again.
    bool ToTheQuarry(MovePlay& p, CObjectInstance* quarry);
    void CloseIn(MovePlay& p, CObjectInstance* quarry);
    bool SightAlong(CObjectInstance* quarry, double x, double y, int prefer, double* at);
    void JumpUnderGunners(MovePlay& p, CObjectInstance* quarry);
    void KeepOffTheBlade(MovePlay& p, CObjectInstance* quarry);
    void KeepAwayFromTheHeadless(MovePlay& p, CObjectInstance* quarry);
    Then ToTheCrate(MovePlay& p, CObjectInstance* quarry, bool pistol_only = false);
    void TakeUpTheHelmet(MovePlay& p);
    void PointAtTheHelmet(MovePlay& p);
    std::string BuyAtBench(MovePlay& p);

    // A designed way: taken up at the point nearest the player, and played
    // step by step (one handler a kind of way step).
    std::string StartWay(const Move& m, Following* f);
    std::string FindStart(const Move& m, Following* f, double* distance);
    // Whether the way was taken up anew.
    bool Replan(const Move& m, Following* f);
    std::string FollowWay(Following* f, bool falling, ScriptedStep* now);
    CObjectInstance* FishAhead(const Following& f);
    struct WayPlay {
        Following* f;
        const WayStep& s;
        CObjectInstance* guy;
        double x, y;
        bool falling_now;  // as the move saw it (moved up or down)
        bool falling;      // in the air (Airborne)
        bool swimming;
        ScriptedStep* now;
        // The key towards `to` while further than `within`.
        void Toward(double to, double within);
    };
    using WayHandler = std::string (RouteBot::*)(WayPlay&);
    std::string NextWayStep(WayPlay& w);
    std::string WalkOrDrop(WayPlay& w);
    std::string Crawl(WayPlay& w);
    std::string Jump(WayPlay& w);
    std::string RunJump(WayPlay& w);
    std::string JumpAsMeasured(WayPlay& w, bool run);
    static double TakeOff(const Following& f);
    std::string JumpInTheAir(WayPlay& w);
    std::string JumpFromTheGround(WayPlay& w);
    bool DropStraight(WayPlay& w, int side);
    std::string LeapAsMeasured(WayPlay& w, double line);
    std::string OffTheNearerEnd(WayPlay& w);
    std::string SwimDiveOrLeap(WayPlay& w);
    std::string Ride(WayPlay& w);
    std::string RideLift(WayPlay& w, CObjectInstance* platform);
    std::string RideFerry(WayPlay& w, CObjectInstance* platform);
    std::string Gate(WayPlay& w);
    std::string LeaveByEdge(WayPlay& w);

    // Where the pointer goes for the game to read the room point (x, y) in
    // the coming step, the camera's lean towards the pointer as the step
    // begins taken in; a point the window cannot reach is aimed at along
    // the line from (from_x, from_y) towards it, as far as the window goes.
    struct Aiming {
        int x, y;
        bool reached;
    };
    Aiming Aim(double x, double y, double from_x, double from_y);
    // The middle of the instance's box, as a window point, and how near
    // the pointer must come to it for a click (a quarter of the box).
    std::pair<int, int> BoxMiddle(CObjectInstance* i);
    std::pair<int, int> PointAt(double x, double y);
    double ReachOn(CObjectInstance* i);
    bool InWater(CObjectInstance* guy);
    // Whether the instance is still one of the room's live ones.
    bool StillLies(CObjectInstance* instance);
    // Whether a barrel within BARREL_KEEP_OFF pixels of (x0, y0) stands on
    // the line from there to (x1, y1): a shot bursts it.
    bool BarrelOnTheLine(double x0, double y0, double x1, double y1);
    // A barrel in sight from (px, py), further than BARREL_KEEP_OFF and
    // within 800 pixels, with an enemy inside its blast: the nearest such.
    CObjectInstance* BarrelToShoot(double px, double py);
    // Whether the player is in the air (not standing on a floor or a top).
    bool Airborne(CObjectInstance* guy);
    CObjectInstance* Nearest(const char* object, double x, double y);
    bool Melee(CObjectInstance* enemy) const;
    CObjectInstance* NearestHelmet(double px, double py);
    CObjectInstance* KnockedOffHelmet(double px, double py, const std::set<CObjectInstance*>& passed);
    CObjectInstance* NearestLying(double px, double py, double along, double updown,
                                  const std::function<bool(CObjectInstance*)>& is);
    CObjectInstance* ArmOf(CObjectInstance* enemy) const;
    static size_t Enemies();
    int Armed();
    bool SlotLoaded(const hnl::Value& slots, int n);
    bool OnlyPistolsLoaded();
    // Armed, the pointer on the nearest enemy in sight, leading it, and the
    // trigger pressed (or held, for an automatic gun, in bursts) when the
    // pointer is on it and the gun is ready.
    void Fire(MovePlay& p);
    // Where a shot at the enemy is aimed, the room point it will be at when
    // the shot meets it.
    std::pair<double, double> Lead(CObjectInstance* enemy, double px, double py);
    CObjectInstance* NearestGun(double px, double py, const std::set<CObjectInstance*>& passed, double along = 700);
    bool GunAbove(double px, double py);
    int SlotOf(const std::string& item);

    ScriptedInput input_;
    std::FILE* feed_ = nullptr;
    std::string feed_dir_, feed_path_;  // the folder is removed with the test
    int step_ = 0, last_point_ = 0, save_written_ = 0, entered_step_ = 0;
    Hands hands_;
    int pointer_x_ = kWindowWidth / 2, pointer_y_ = kWindowHeight / 2;
    std::set<int> last_keys_, last_buttons_;  // the keys and buttons down in the step before
    std::string last_helmet_;                 // the helmet last worn
    double stood_y_ = 0;                      // the height the player last stood at on a way
    // The steps an automatic gun's trigger has been held, and the step its
    // rest after a burst ends.
    int burst_ = 0, burst_rest_until_ = 0;
    long long save_stamp_ = -1;
    std::string room_, points_;
    std::set<int> point_also_at_;
    std::vector<std::string> entered_;
    std::vector<Way> ways_;
    const Way* walked_ = nullptr;  // the way a walk alone follows (WalkAlone), not one found
    std::string ways_file_ = WORN_WAYS;
    bool ways_read_ = false;
};
