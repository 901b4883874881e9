// Fights played by the real game on its own content: the player is put in a
// room that holds an enemy of a family, armed through the hud (a gun in the
// first slot, in hand, with a loaded clip and a reserve), and fights it by
// the mouse until it dies. The input reaches the game as recording records
// through -playback: each step's record (the pointer on the enemy, the left
// button) is written to the end of the played-back file just before the
// step reads it, so the file is the fight's recording as it was played.
//
// The checks read what the game exposes: the enemy no longer an enemy (gone,
// or changed into its death form), the player alive with no more health
// than it began with, rounds spent from the clip and reserve, the loot the
// death throws paid into the upgrade manager's confidence as it reaches the
// player, and no error report in the output log. The random sequence is
// seeded as each fight's room is entered, so a fight goes the same way every
// run, whatever fights the program played before it. The other enemies of
// the room are deactivated, so the fight is with the one enemy alone.
//
// FIGHT_TRACE=1 prints the enemy's and the player's state every ten steps.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Files/Base/Random_Main.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Record.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_State.h"
#include "Files/Sound/Sound_Main.h"
#include "Game/damage/Guns.h"
#include "Linux/SystemM.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/playthrough/WindowPoint.h"

namespace {

// One fight: the room, the enemy (the room's first of that object), where
// the player stands from it (on the floor below that point),
// the gun, and how it is fired (held down for an automatic, else pressed
// every `cadence` steps).
struct Fight {
    const char* family;
    const char* room;
    const char* enemy;
    double player_dx, player_dy;  // from the enemy's position
    const char* gun;
    int cadence;  // 0: the button is held
    int steps;    // the most the fight may take
};

// What the player carries into an arena, through the hud's own inventory.
struct BossKit {
    const char* gun;
    int cadence;  // 0: the button is held
    // The clips the player carries beside the loaded one, all full: 3 at
    // the start, 5, 7 or 12 with the levels of the carrying upgrade.
    int clips;
    const char* armour;  // worn in the body-armour slot, or null
    const char* helmet;  // worn in the helmet slot at its full durability, or null
};

// A boss in its arena, fought the way a player meets it: the player comes
// through the area's entrance room (whose start gives the hud the area's
// music and boss music) and then into the arena, whose start plays the boss
// music. Every enemy of the arena takes part; the player stands beside the
// first boss, wears the armour and carries the gun a player would have by
// then, and shoots at the nearest enemy that can be hurt.
struct BossFight {
    const char* area;
    const char* entrance;  // the area's entrance room
    const char* room;      // the arena
    const char* boss;      // the arena's boss object (all of them die)
    // From the first boss's position: the player stands on the ground or
    // the platform below that point (a negative dy above the boss's feet
    // reaches the ledges over the arena's floor).
    double player_dx, player_dy;
    // Where the pointer rests on the target: from the top of its box (0) to
    // the bottom (1); armour that turns bullets away leaves the head.
    double aim;
    BossKit kit;
    int steps;  // the most the fight may take
    // The arena opens when its lever turns the lights on: the player pulls
    // it once the bosses are dead.
    bool lever;
    // The door's opening gives way from the boss music to the boss-death
    // theme; false where the door opens without it and the boss music
    // plays on (the jungle's wraith arena).
    bool death_theme;
    // The player walks towards a target further than this across, jumping
    // where it is stopped (0: it holds its ground).
    double approach = 0;
};

// The hud's boss music of each area.
struct AreaBossMusic {
    const char* area;
    const hnl::Var* music;
};
const AreaBossMusic kAreaBossMusic[] = {
    {"tutorial", &hnl::area_boss_tutorial}, {"swamp", &hnl::area_boss_swamp}, {"water", &hnl::area_boss_water},
    {"jungle", &hnl::area_boss_jungle},     {"regen", &hnl::area_boss_regen}, {"dark", &hnl::area_boss_dark},
    {"ice", &hnl::area_boss_ice},           {"final", &hnl::area_boss_final},
};

// The movement keys: left, right and jump.
constexpr int kKeyLeft = 65, kKeyRight = 68, kKeyJump = 87;

// The helmets a kit may name: the hud's full durability and grip of each.
struct Helmet {
    const char* word;
    const hnl::Var* hp_max;
    const hnl::Var* adhesion_max;
};
const Helmet kHelmets[] = {
    {"mine_helmet", &hnl::mine_helmet_hp_max, &hnl::mine_helmet_adhesion_max},
    {"exgol_helmet", &hnl::exgol_helmet_hp_max, &hnl::exgol_helmet_adhesion_max},
    {"aroach_helmet", &hnl::aroach_helmet_hp_max, &hnl::aroach_helmet_adhesion_max},
};

class FightTest : public FlowTest {
protected:
    void TearDown() override {
        if (feed_) std::fclose(feed_);
        feed_ = nullptr;
        FlowTest::TearDown();
        if (!recording_dir_.empty()) System_RemoveTree(recording_dir_);
    }

    // Starts the game playing back a file this test fills step by step.
    void Begin() {
        if (feed_) std::fclose(feed_);
        feed_ = nullptr;
        if (!recording_dir_.empty()) System_RemoveTree(recording_dir_);
        recording_dir_ = System_MakeTempDirectory("fight");
        recording_ = recording_dir_ + "fight.rec";
        feed_ = std::fopen(recording_.c_str(), "wb");
        ASSERT_NE(feed_, nullptr);
        ASSERT_TRUE(StartGame(GAME_CONTAINER, {}, {"-playback", recording_})) << Output();
        Travel("menu");
    }

    // The state of the mouse and keys in one step.
    struct Hand {
        bool left = false;
        int x = 0, y = 0;  // window position
        int key = 0;       // a key held down, 0 for none
    };

    // Writes the step's record and runs one frame of the main loop as
    // Run_Frame does, without waiting for the frame's time.
    void Frame() { Frame(Hand{}); }
    void Frame(const Hand& now) {
        InputStateRecord state{};
        if (now.key > 0) {
            state.keyDown[now.key] = 1;
            state.keyPressed[now.key] = before_.key != now.key;
            state.lastKey = state.currentKey = now.key;
        }
        if (before_.key > 0 && before_.key != now.key) state.keyReleased[before_.key] = 1;
        state.buttonDown[0] = now.left;
        state.buttonPressed[0] = now.left && !before_.left;
        state.buttonReleased[0] = before_.left && !now.left;
        state.lastButton[0] = state.currentButton[0] = now.left ? 1 : 0;
        state.mouseX[0] = state.windowMouseX = state.cursorX = now.x;
        state.mouseY[0] = state.windowMouseY = state.cursorY = now.y;
        uint8_t record[IO_RECORD_SIZE];
        IO_EncodeRecord(state, record);
        std::fwrite(record, 1, IO_RECORD_SIZE, feed_);
        std::fflush(feed_);
        before_ = now;

        Run_FrameWork();
        OS_ProcessMessages();
    }

    void Travel(const std::string& room) {
        {
            hnl::Frame frame(nullptr, nullptr);
            hnl::room_goto(hnl::asset_get_index(room));
        }
        Frame();
        ASSERT_EQ(RoomName(), room);
    }

    // The instance of an id that is not destroyed, active or deactivated,
    // or nullptr.
    // Puts the player, still, on the floor (or also a platform) below the
    // place, at least 96 pixels inside the room's sides; makes one where
    // the room has none.
    CObjectInstance* StandPlayer(double x, double y, bool platforms) {
        double px = 0, py = 0;
        {
            hnl::Frame frame(nullptr, nullptr);
            double width = hnl::Value(hnl::global[hnl::room_width]).Real();
            double height = hnl::Value(hnl::global[hnl::room_height]).Real();
            px = std::min(std::max(x, 96.0), width - 96);
            py = y;
            auto solid = [&](double at) {
                return hnl::collision_point(px, at, hnl::block, false, true) != hnl::noone.Number() ||
                       (platforms &&
                        hnl::collision_point(px, at, hnl::two_way_generic, false, true) != hnl::noone.Number());
            };
            while (py > 0 && solid(py)) py -= 8;
            while (py < height && !solid(py)) py += 4;
            py -= 36;
        }
        CObjectInstance* guy = Player();
        if (!guy) guy = Create(hnl::guy, px, py);
        for (const hnl::Var* v : {&hnl::hsp, &hnl::vsp, &hnl::hold}) Set(guy, *v, 0);
        Set(guy, hnl::x, px);
        Set(guy, hnl::y, py);
        return guy;
    }

    static CObjectInstance* Find(int32_t id) {
        if (!Run_Room) return nullptr;
        for (const InstanceList* list : {&Run_Room->active, &Run_Room->deactivated})
            for (CObjectInstance* i = list->head; i; i = i->next)
                if (i->id == id && !i->deleted) return i;
        return nullptr;
    }
    static bool IsEnemy(CObjectInstance* i) {
        return i && (i->objectIndex == hnl::enemy_generic.index ||
                     Object_IsChildOf(Object_Get(i->objectIndex), hnl::enemy_generic.index));
    }

    double Real(CObjectInstance* i, const hnl::Var& v) const { return Get(i, v).Real(); }

    // The rounds the gun holds, clip and reserve together.
    double Rounds(const hnl::Gun& gun) { return Real(Hud(), gun.clip) + Real(Hud(), gun.ammo); }

    // What a fight is judged by: the hud's health, the gun's rounds, the
    // upgrade manager's confidence and the loot tokens lying in the room.
    struct Tally {
        double hp = 0, rounds = 0, confidence = 0;
        size_t tokens = 0;
    };
    // The loot tokens lying in the room: one thrown by a body that fell out
    // of the room falls on for ever, out of any player's reach.
    std::vector<CObjectInstance*> Tokens() const {
        double height = 0;
        {
            hnl::Frame frame(nullptr, nullptr);
            height = hnl::Value(hnl::global[hnl::room_height]).Real();
        }
        std::vector<CObjectInstance*> found;
        for (CObjectInstance* t : Instances(hnl::loot_small))
            if (t->y < height) found.push_back(t);
        return found;
    }

    Tally Count(const hnl::Gun& gun) {
        return {Real(Hud(), hnl::hp), Rounds(gun), Real(First(hnl::swagger_manager), hnl::self_confidence),
                Tokens().size()};
    }

    // "" when the player lived with no more health than before, spent
    // rounds and, where the fight threw loot tokens, had them paid into its
    // confidence (and `taken`, the tokens gone from the room).
    std::string Outcome(const Tally& before, const Tally& after, size_t tokens, bool taken) {
        if (!Player()) return "the player did not live through it";
        if (!(after.hp > 0 && after.hp <= before.hp))
            return "the player's health went from " + std::to_string(before.hp) + " to " + std::to_string(after.hp);
        if (!(after.rounds < before.rounds && after.rounds >= 0))
            return "the rounds went from " + std::to_string(before.rounds) + " to " + std::to_string(after.rounds);
        if (tokens > 0 && !(after.confidence > before.confidence && taken))
            return "none of the " + std::to_string(tokens) + " loot tokens was paid in";
        return "";
    }

    // The loot the deaths threw flies to the player once near and is paid
    // in; the player walks towards what lies further, and towards a token
    // that lies old enough to fly but does not, with a wall, a platform or
    // a mound in the way. Ends once a token is paid in; answers whether a
    // token that lay in the room meanwhile is gone from it (a body can
    // throw more as it falls apart, so the count alone does not tell).
    bool GatherLoot(size_t tokens, bool trace, const char* room) {
        double walked_from = -1;
        const double confidence = Real(First(hnl::swagger_manager), hnl::self_confidence);
        std::set<int32_t> seen;
        for (int k = 0; k < (tokens > 0 ? 240 : 15) && Running() && Player(); k++) {
            for (CObjectInstance* t : Tokens()) seen.insert(t->id);
            Hand hand;
            CObjectInstance* g = Player();
            CObjectInstance* token = nullptr;
            for (CObjectInstance* t : Tokens())
                if (!token || std::hypot(t->x - g->x, t->y - g->y) < std::hypot(token->x - g->x, token->y - g->y))
                    token = t;
            bool covered = token && Real(token, hnl::magnetize) == 0 &&
                           Real(token, hnl::counter) > Real(token, hnl::magnetize_delay) + 1;
            double off = token ? std::abs(token->x - g->x) : 0;
            if (off > 300 || (covered && off > 16)) hand.key = Walk(g->x, token->x, k, walked_from);
            if (trace && k % 10 == 0)
                std::fprintf(stderr, "%s loot %d: %zu tokens, nearest at %.0f,%.0f; player %.0f,%.0f\n", room, k,
                             Tokens().size(), token ? token->x : 0.0, token ? token->y : 0.0, g->x, g->y);
            Frame(hand);
            if (Real(First(hnl::swagger_manager), hnl::self_confidence) > confidence) break;
        }
        std::set<int32_t> lying;
        for (CObjectInstance* t : Tokens()) lying.insert(t->id);
        return std::any_of(seen.begin(), seen.end(), [&](int32_t id) { return !lying.count(id); });
    }

    // Plays one fight; answers "" when the enemy died as it should.
    std::string Play(const Fight& f) {
        // Seeded once the room is entered: the room left behind ends in that
        // step, and what the fight before left in it (loot, knocked things)
        // would otherwise draw on the sequence this fight plays with.
        Travel(f.room);
        Random_SetSeed(63);
        if (HasFatalFailure()) return "the room did not start";
        int32_t enemy_object = Object_Find(f.enemy);
        if (enemy_object < 0) return std::string("no object ") + f.enemy;

        CObjectInstance* target = nullptr;
        for (CObjectInstance* i = Run_Room->active.head; i && !target; i = i->next)
            if (i->IsLive() && i->objectIndex == enemy_object) target = i;
        if (!target) return std::string("the room holds no ") + f.enemy;
        int32_t id = target->id;
        double ex = target->x, ey = target->y;

        // The other enemies leave the fight.
        {
            hnl::Frame frame(nullptr, nullptr);
            std::vector<int32_t> others;
            for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
                if (i->IsLive() && i->id != id && IsEnemy(i)) others.push_back(i->id);
            for (int32_t other : others) hnl::instance_deactivate_object(other);
        }

        // The player stands on the floor below its place beside the enemy.
        StandPlayer(ex + f.player_dx, ey + f.player_dy, false);

        const hnl::Gun* gun = hnl::Gun_Find(f.gun);
        if (!gun) return std::string("no gun ") + f.gun;
        {
            hnl::Frame frame(Hud(), Hud());
            hnl::self[hnl::slots][0] = f.gun;
            hnl::self[hnl::quantities][0] = 1;
            hnl::self[hnl::current_item_index] = 0;
            hnl::self[hnl::current_item] = f.gun;
            hnl::self[gun->clip] = hnl::self[gun->clipCap];
            hnl::self[gun->ammo] = hnl::Value(hnl::self[gun->clipCap]).Real() * 6;
            hnl::self[hnl::hp] = 100;
        }
        // A few steps for the arm to take the gun and the view to settle.
        for (int k = 0; k < 5; k++) Frame();
        if (!First(hnl::swagger_manager)) return "no upgrade manager to pay the loot into";
        const Tally before = Count(*gun);
        if (before.rounds <= 0) return "the gun was not loaded";

        bool trace = std::getenv("FIGHT_TRACE") != nullptr;
        int died = -1;
        std::string became;
        for (int step = 1; step <= f.steps && Running(); step++) {
            if (RoomName() != f.room) return "the player left the room for " + RoomName();
            CObjectInstance* e = Find(id);
            if (e && e->deactivated) return "the enemy was deactivated";
            if (!IsEnemy(e)) {
                died = step;
                became = e ? Object_Get(e->objectIndex)->name : "nothing";
                break;
            }
            double tx = (Real(e, hnl::bbox_left) + Real(e, hnl::bbox_right)) / 2;
            double ty = (Real(e, hnl::bbox_top) + Real(e, hnl::bbox_bottom)) / 2;
            auto [wx, wy] = WindowPoint(tx, ty);
            Hand hand;
            hand.x = wx;
            hand.y = wy;
            hand.left = f.cadence == 0 || step % f.cadence == 0;
            // A help card that comes up is put away with Space, as a player
            // would, once it can be.
            CObjectInstance* cue = First(hnl::cue_manager);
            if (cue && Real(cue, hnl::visible) == 1 && step % 2 == 0) hand.key = 32;
            if (trace && step % 10 == 0) {
                CObjectInstance* g = Player();
                std::fprintf(stderr,
                             "%s %d: enemy %.0f,%.0f hp %.1f; player %.0f,%.0f hp %.1f; rounds %.0f; %s active %s "
                             "shoot %s at %d,%d\n",
                             f.family, step, tx, ty, Real(e, hnl::hp), g ? Real(g, hnl::x) : 0, g ? Real(g, hnl::y) : 0,
                             Real(Hud(), hnl::hp), Rounds(*gun), Get(Hud(), hnl::current_item).ToText().c_str(),
                             Get(Hud(), hnl::screen_active).ToText().c_str(),
                             Get(Hud(), hnl::can_shoot).ToText().c_str(), wx, wy);
            }
            Frame(hand);
        }
        // The death plays out with the button up, and the loot it throws is
        // gathered.
        Frame();
        size_t tokens = Tokens().size() - before.tokens;
        bool taken = GatherLoot(tokens, trace, f.room);
        if (RoomName() != f.room) return "the player left the room for " + RoomName();
        if (!Running()) return "the game ended: " + Output().substr(Output().size() > 600 ? Output().size() - 600 : 0);

        std::string why;
        if (died < 0) {
            CObjectInstance* e = Find(id);
            why = "the enemy still stands after " + std::to_string(f.steps) + " steps" +
                  (e ? " with hp " + std::to_string(Real(e, hnl::hp)) : "");
            return why;
        }
        const Tally after = Count(*gun);
        size_t left = after.tokens - before.tokens;
        std::string outcome = Outcome(before, after, tokens, taken);
        if (!outcome.empty()) return outcome;
        if (trace)
            std::fprintf(stderr,
                         "%s: died at step %d into %s, hp %.1f -> %.1f, rounds %.0f -> %.0f, %zu tokens (%zu left), "
                         "confidence %.0f -> %.0f\n",
                         f.family, died, became.c_str(), before.hp, after.hp, before.rounds, after.rounds, tokens, left,
                         before.confidence, after.confidence);
        return "";
    }

    void PlayAll(const std::vector<Fight>& fights) {
        Begin();
        if (HasFatalFailure()) return;
        for (const Fight& f : fights) {
            EXPECT_EQ(Play(f), "") << f.family << " in " << f.room;
            if (!Running()) return;
        }
        std::string log = Output();
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
        if (std::getenv("FIGHT_TRACE")) std::fprintf(stderr, "%s", log.c_str());
    }

    // The live enemies of the room, not deactivated.
    static std::vector<CObjectInstance*> Enemies() {
        std::vector<CObjectInstance*> found;
        if (!Run_Room) return found;
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
            if (i->IsLive() && !i->deactivated && IsEnemy(i)) found.push_back(i);
        return found;
    }

    // Whether a sound plays, by the game's own test.
    static bool Playing(const hnl::Value& sound) {
        hnl::Frame frame(nullptr, nullptr);
        return hnl::audio_is_playing(sound) > 0.5;
    }

    // Whether a play of the sound started at or after the record's index.
    bool Started(int32_t sound, size_t since) const {
        for (size_t k = since; k < Plays().size(); k++)
            if (Plays()[k].sound == sound) return true;
        return false;
    }

    // The key that walks the player at x towards `to` in this step: the
    // jump every fourth step while the walk is stopped (x unchanged since
    // four steps before, kept in `from`).
    static int Walk(double x, double to, int step, double& from) {
        int key = to < x ? kKeyLeft : kKeyRight;
        if (step % 4 == 0) {
            if (std::abs(x - from) < 1) key = kKeyJump;
            from = x;
        }
        return key;
    }

    // Whether a shot from the player's shoulder to the point meets no wall
    // and no one-way top (both stop bullets).
    static bool Open(CObjectInstance* g, double x, double y) {
        hnl::Frame frame(nullptr, nullptr);
        double sx = g->x, sy = g->y - 8;
        return hnl::collision_line(sx, sy, x, y, hnl::block, false, true) == hnl::noone.Number() &&
               hnl::collision_line(sx, sy, x, y, hnl::block2_top, false, true) == hnl::noone.Number();
    }

    // The point to aim at: the chosen one where the line to it is open,
    // else the first point of the target's box, from the middle out, that
    // a shot reaches past the cover (a player aims at the part in sight).
    std::pair<double, double> InSight(CObjectInstance* g, CObjectInstance* target, double x, double y) const {
        if (Open(g, x, y)) return {x, y};
        double left = Real(target, hnl::bbox_left), right = Real(target, hnl::bbox_right);
        double top = Real(target, hnl::bbox_top), bottom = Real(target, hnl::bbox_bottom);
        for (double fy : {0.5, 0.25, 0.75, 0.1, 0.9})
            for (double fx : {0.5, 0.25, 0.75, 0.1, 0.9}) {
                double px = left + (right - left) * fx, py = top + (bottom - top) * fy;
                if (Open(g, px, py)) return {px, py};
            }
        return {x, y};
    }

    // Plays a boss fight in its arena; answers "" when it went as it should.
    std::string PlayBoss(const BossFight& f) {
        Random_SetSeed(63);
        Travel(f.entrance);
        if (HasFatalFailure()) return "the area's entrance did not start";
        size_t plays_before = Plays().size();
        // A player comes into an arena from the save room beside it, having
        // saved at its fountain: the fountain's lock closes the barriers on
        // the way back (an open one leaves a hole in a wall or the floor
        // that the bosses walk out of).
        {
            hnl::Frame frame(nullptr, nullptr);
            hnl::persistent_control[hnl::block_back_to_save_room] = 2;
        }
        Travel(f.room);
        if (HasFatalFailure()) return "the arena did not start";
        int32_t boss_object = Object_Find(f.boss);
        if (boss_object < 0) return std::string("no object ") + f.boss;
        auto bosses = [&] {
            int n = 0;
            for (CObjectInstance* e : Enemies()) n += e->objectIndex == boss_object;
            return n;
        };
        CObjectInstance* first = nullptr;
        for (CObjectInstance* e : Enemies())
            if (e->objectIndex == boss_object) {
                first = e;
                break;
            }
        if (!first) return std::string("the arena holds no ") + f.boss;
        int boss_count = bosses();
        if (Instances(hnl::door_haven).empty()) return "the arena has no door";

        // The boss music the area gave the hud, started by the arena.
        hnl::Value boss_music;
        {
            hnl::Frame frame(Hud(), Hud());
            boss_music = hnl::Value(hnl::self[hnl::swag_vars][41]);
        }
        hnl::Value death_theme = hnl::mus_boss_death;
        const hnl::Var* area_boss = nullptr;
        for (const AreaBossMusic& a : kAreaBossMusic)
            if (std::string(a.area) == f.area) area_boss = a.music;
        if (!area_boss) return std::string("no boss music for the area ") + f.area;
        if (!(boss_music == Get(Hud(), *area_boss)))
            return "the hud holds the boss music " + boss_music.ToText() + ", not the area's " +
                   Get(Hud(), *area_boss).ToText();
        if (!Started(int32_t(boss_music.Real()), plays_before) || !Playing(boss_music))
            return "the arena did not start the area's boss music " + boss_music.ToText();

        // The player stands on the ground or a platform below its place
        // beside the first boss.
        StandPlayer(first->x + f.player_dx, first->y + f.player_dy, true);

        // The kit, through the hud's own inventory: the gun in the first
        // slot and in hand, loaded, with a reserve; the armour in its slot.
        const BossKit& kit = f.kit;
        const hnl::Gun* gun = hnl::Gun_Find(kit.gun);
        if (!gun) return std::string("no gun ") + kit.gun;
        const Helmet* helmet = nullptr;
        if (kit.helmet) {
            for (const Helmet& h : kHelmets)
                if (std::string(h.word) == kit.helmet) helmet = &h;
            if (!helmet) return std::string("no helmet ") + kit.helmet;
        }
        {
            hnl::Frame frame(Hud(), Hud());
            hnl::self[hnl::slots][0] = kit.gun;
            hnl::self[hnl::quantities][0] = 1;
            hnl::self[hnl::slots][10] = kit.armour ? kit.armour : "empty";
            hnl::self[hnl::quantities][10] = kit.armour ? 1 : 0;
            hnl::self[hnl::slots][9] = kit.helmet ? kit.helmet : "empty";
            hnl::self[hnl::quantities][9] = kit.helmet ? 1 : 0;
            if (helmet) {
                hnl::self[hnl::helmet_hp] = hnl::self[*helmet->hp_max];
                hnl::self[hnl::adhesion] = hnl::self[*helmet->adhesion_max];
            }
            hnl::self[hnl::current_item_index] = 0;
            hnl::self[hnl::current_item] = kit.gun;
            hnl::self[gun->clip] = hnl::self[gun->clipCap];
            hnl::self[hnl::swag_vars][10] = kit.clips;
            hnl::self[gun->ammo] = hnl::Value(hnl::self[gun->clipCap]).Real() * kit.clips;
            hnl::self[hnl::hp] = 100;
        }
        for (int k = 0; k < 5; k++) Frame();
        if (kit.armour && Get(Hud(), hnl::armor).ToText() != kit.armour)
            return std::string("the hud does not wear ") + kit.armour + " but " + Get(Hud(), hnl::armor).ToText();
        if (kit.helmet && Get(Hud(), hnl::helmet).ToText() != kit.helmet)
            return std::string("the hud does not wear ") + kit.helmet + " but " + Get(Hud(), hnl::helmet).ToText();
        if (!First(hnl::swagger_manager)) return "no upgrade manager to pay the loot into";
        const Tally before = Count(*gun);
        if (before.rounds <= 0) return "the gun was not loaded";

        bool trace = std::getenv("FIGHT_TRACE") != nullptr;
        int died = -1, opened = -1;
        double walked_from = -1;
        size_t tokens = 0, plays_at_death = 0, plays_last_frame = Plays().size();
        for (int step = 1; step <= f.steps && Running(); step++) {
            if (RoomName() != f.room) return "the player left the room for " + RoomName();
            CObjectInstance* g = Player();
            if (!g) return "the player did not live through it";
            if (died < 0 && bosses() == 0) {
                died = step;
                tokens = Tokens().size() - before.tokens;
                plays_at_death = plays_last_frame;  // the death may open the door in its own frame
            }
            if (died > 0 && Instances(hnl::door_haven).empty()) {
                opened = step;
                break;
            }
            // The nearest enemy that can be hurt, else the nearest shielded
            // one (held in the sights, not fired at); with none left, the
            // lever.
            CObjectInstance* target = nullptr;
            double nearest = 1e18;
            bool shielded = false;
            for (CObjectInstance* e : Enemies()) {
                bool shield = Real(e, hnl::cant_touch_this) != 0;
                double d = std::hypot(e->x - g->x, e->y - g->y);
                if (target && shield && !shielded) continue;
                if (d < nearest || (shielded && !shield)) {
                    nearest = d;
                    target = e;
                    shielded = shield;
                }
            }
            bool pull = false;
            if (!target && f.lever && died > 0) {
                target = First(hnl::lever);
                pull = target && Real(target, hnl::position) == 0;
            }
            Hand hand;
            if (target) {
                double tx = (Real(target, hnl::bbox_left) + Real(target, hnl::bbox_right)) / 2;
                double top = Real(target, hnl::bbox_top), bottom = Real(target, hnl::bbox_bottom);
                double ty = pull ? (top + bottom) / 2 : top + (bottom - top) * f.aim;
                if (!pull) std::tie(tx, ty) = InSight(g, target, tx, ty);
                std::tie(hand.x, hand.y) = WindowPoint(tx, ty);
                if (pull)
                    hand.left = step % 2 == 0;
                else if (!shielded)
                    hand.left = kit.cadence == 0 || step % kit.cadence == 0;
                // The lever is pulled from beside it.
                double reach = pull ? 90 : f.approach;
                if (reach > 0 && std::abs(tx - g->x) > reach) hand.key = Walk(g->x, tx, step, walked_from);
            }
            CObjectInstance* cue = First(hnl::cue_manager);
            if (cue && Real(cue, hnl::visible) == 1 && step % 2 == 0) hand.key = 32;
            if (trace && step % 10 == 0)
                std::fprintf(stderr,
                             "%s %d: %zu enemies, target %s at %.0f,%.0f box %.0f,%.0f-%.0f,%.0f hp %.1f helmet "
                             "%.0f%s; player %.0f,%.0f hp %.1f; rounds %.0f; active %s shoot %s at %d,%d%s\n",
                             f.room, step, Enemies().size(), target ? Object_Get(target->objectIndex)->name : "none",
                             target ? target->x : 0.0, target ? target->y : 0.0,
                             target ? Real(target, hnl::bbox_left) : 0.0, target ? Real(target, hnl::bbox_top) : 0.0,
                             target ? Real(target, hnl::bbox_right) : 0.0,
                             target ? Real(target, hnl::bbox_bottom) : 0.0,
                             target && !pull ? Real(target, hnl::hp) : 0.0,
                             target && !pull ? Real(target, hnl::helmet_hp) : 0.0, shielded ? " (shielded)" : "", g->x,
                             g->y, Real(Hud(), hnl::hp), Rounds(*gun), Get(Hud(), hnl::screen_active).ToText().c_str(),
                             Get(Hud(), hnl::can_shoot).ToText().c_str(), hand.x, hand.y, hand.left ? " fire" : "");
            plays_last_frame = Plays().size();
            Frame(hand);
        }
        if (!Running()) return "the game ended: " + Output().substr(Output().size() > 600 ? Output().size() - 600 : 0);
        if (RoomName() != f.room) return "the player left the room for " + RoomName();
        if (died < 0)
            return "of the " + std::to_string(boss_count) + " " + f.boss + ", " + std::to_string(bosses()) +
                   " still stand after " + std::to_string(f.steps) + " steps";
        if (opened < 0) return "the arena's door did not open after the bosses died";
        if (!Player()) return "the player did not live through it";

        GatherLoot(tokens, trace, f.room);
        const Tally after = Count(*gun);
        std::string outcome = Outcome(before, after, tokens, true);
        if (!outcome.empty()) return outcome;
        if (f.death_theme) {
            if (Playing(boss_music)) return "the boss music plays on after the arena opened";
            if (!Started(int32_t(death_theme.Real()), plays_at_death))
                return "the boss-death theme did not start as the arena opened";
        } else if (Started(int32_t(death_theme.Real()), plays_before)) {
            return "the boss-death theme started in an arena that keeps its music";
        }
        if (trace)
            std::fprintf(stderr,
                         "%s: %d %s dead at step %d, door open at %d, hp %.1f -> %.1f, rounds %.0f -> %.0f, "
                         "%zu tokens, confidence %.0f -> %.0f\n",
                         f.room, boss_count, f.boss, died, opened, before.hp, after.hp, before.rounds, after.rounds,
                         tokens, before.confidence, after.confidence);
        return "";
    }

    // Plays one boss fight in a game of its own and checks the log.
    void PlayBossFight(const BossFight& f) {
        Begin();
        if (HasFatalFailure()) return;
        EXPECT_EQ(PlayBoss(f), "") << f.boss << " in " << f.room << " (" << f.area << ")";
        if (!Running()) return;
        std::string log = Output();
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
        if (std::getenv("FIGHT_TRACE")) std::fprintf(stderr, "%s", log.c_str());
    }

    std::string recording_dir_, recording_;  // the folder is removed with the test
    std::FILE* feed_ = nullptr;
    Hand before_;
};

// The walking enemies: the roaches and the hunchback of the first areas,
// the armored roach of the ice and the roaches that man the turret and the
// sniper post. The scarecrow is left out: it is
// a straw practice target that no room places and that bullets leave
// standing at no health (only its own hit routine, which nothing runs,
// shoots it apart).
TEST_F(FightTest, TheGroundEnemiesDieToTheGun) {
    PlayAll({
        {"roach", "rm_tutorial1", "roach", 300, -8, "assault", 0, 300},
        {"hunchback", "room_jungle1_1", "hunchback", -300, -8, "assault", 0, 300},
        {"armored roach", "room_ice_up1", "roach2", -300, -8, "assault", 0, 400},
        // The roaches at their guns, met from behind the way the guns face.
        {"support roach", "room85_1", "sroach", -250, -8, "assault", 0, 300},
        {"sniper roach", "hmid1", "nroach", -150, -8, "assault", 0, 300},
    });
}

// The fliers (the flying roach and the armored one among them), the
// swimmer and the bots' generator. The fish is shot from
// the floor over the west end of its pool, down through the water's line.
TEST_F(FightTest, TheFliersTheSwimmerAndTheBotsDieToTheGun) {
    PlayAll({
        {"bird", "room_jungle1_2", "rawbird", -300, 0, "assault", 0, 300},
        {"fish", "room_fish1", "tfish", -190, -140, "laser", 4, 300},
        {"bot", "room86_1", "bot_gen", -300, -8, "assault", 0, 300},
        {"flying roach", "room_water_up", "froach", -300, 0, "assault", 0, 300},
        {"armored flier", "room_ice_up1", "froach2", -300, 0, "assault", 0, 400},
    });
}

// The gols, the wraith (the ricochet pistol's) and a boss.
TEST_F(FightTest, TheGolsTheWraithsAndABossDieToTheGun) {
    PlayAll({
        {"gol", "mid2_top", "gol", -300, -8, "assault", 0, 400},
        {"wraith", "hmid2", "wraith", -300, -8, "assault", 0, 400},
        {"boss", "room_hunch", "ahunchback", 200, -8, "laser", 4, 500},
    });
}

// The stronger wraiths, each with the laser: the raider and the marauder.
TEST_F(FightTest, TheRaiderAndTheMarauderDieToTheGun) {
    PlayAll({
        {"raider", "room_9_what", "rwraith", -300, -8, "assault", 0, 400},
        {"marauder", "room_fin_center", "mwraith", 300, -8, "assault", 0, 400},
    });
}

// The bosses of the areas, each in its arena, in the order a player meets
// them, each fight a game of its own.
class BossFightTest : public FightTest, public ::testing::WithParamInterface<BossFight> {};

TEST_P(BossFightTest, TheBossDiesAndTheArenaOpens) { PlayBossFight(GetParam()); }

// Where the arenas put the bosses: the executioner is met down his hall,
// walking to the player; the water's roach from the west bank, over its
// pool; the ice wraith from the floor under where it hangs; the final
// armoured hunchbacks from the step in the west pit, walked to across the
// island (the two in the east pit keep under its step, out of a shot from
// above); the final pair of roaches from the west entrance, walked to;
// the final wraiths from the floor between where they hang.
// clang-format off
const BossFight kBossFights[] = {
    // area      entrance             arena               boss          dx     dy    aim   kit: gun, cadence, clips, armour, helmet        steps lever  theme  approach
    {"tutorial", "rm_down_tutorial",  "room_hunch",       "ahunchback", 192,   -80,  0.5,  {"laser", 4, 3, nullptr, nullptr},              900,  true,  true},
    {"swamp",    "room_down_swamp",   "room_ex",          "exgol",      -600,  0,    0.5,  {"laser", 4, 3, nullptr, "mine_helmet"},        900,  false, true},
    {"water",    "room_water1",       "room_bffroach",    "bffroach",   -190,  0,    0.5,  {"laser", 4, 3, "armor_light", "exgol_helmet"}, 900,  false, true},
    {"jungle",   "room_jungle1_1",    "mid_end",          "cwraith",    -150,  0,    0.5,  {"laser", 2, 5, "armor_med", "exgol_helmet"},   900,  false, false},
    {"regen",    "room_regen2",       "room_regen_boss",  "boss_gen",   -196,  0,    0.5,  {"laser", 2, 12, "armor_med", "exgol_helmet"},  1500, false, true},
    {"dark",     "room_dark_down2",   "room_roach",       "aroach",     -416,  0,    0.08, {"laser", 2, 3, "armor_med", "exgol_helmet"},   900,  false, true},
    {"ice",      "room_open6",        "room_dwraith",     "dwraith",    0,     0,    0.5,  {"sub", 0, 7, "armor_med", "exgol_helmet"},     900,  false, true},
    {"final",    "room_final_down1",  "fin_hunch",        "ahunchback", 178,   -130, 0.5,  {"laser", 2, 12, "armor_hev", "aroach_helmet"}, 900,  false, true,  120},
    {"final",    "room_final_down1",  "fin_ex",           "exgol",      -356,  0,    0.5,  {"laser", 2, 12, "armor_hev", "aroach_helmet"}, 900,  false, true},
    {"final",    "room_final_down1",  "fin_bbf",          "bffroach",   -300,  0,    0.15, {"laser", 2, 12, "armor_hev", "aroach_helmet"}, 900,  false, true,  450},
    {"final",    "room_final_down1",  "fin_cwraith",      "cwraith",    150,   0,    0.5,  {"laser", 2, 12, "armor_hev", "aroach_helmet"}, 1200, false, true,  150},
    {"final",    "room_final_down1",  "fin_roach",        "aroach",     -480,  0,    0.08, {"laser", 2, 12, "armor_hev", "aroach_helmet"}, 900,  false, true},
    {"final",    "room_final_down1",  "fin_dwraith",      "dwraith",    80,    0,    0.5,  {"laser", 2, 12, "armor_hev", "aroach_helmet"}, 900,  false, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Arenas, BossFightTest, ::testing::ValuesIn(kBossFights),
                         [](const ::testing::TestParamInfo<BossFight>& info) { return std::string(info.param.room); });

}  // namespace
