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
// seeded before each fight, so a fight goes the same way every run. The
// other enemies of the room are deactivated, so the fight is with the one
// enemy alone.
//
// FIGHT_TRACE=1 prints the enemy's and the player's state every ten steps.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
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

class FightTest : public FlowTest {
protected:
    void TearDown() override {
        if (feed_) std::fclose(feed_);
        feed_ = nullptr;
        FlowTest::TearDown();
    }

    // Starts the game playing back a file this test fills step by step.
    void Begin() {
        recording_ = System_MakeTempDirectory("fight") + "fight.rec";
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

    // Plays one fight; answers "" when the enemy died as it should.
    std::string Play(const Fight& f) {
        Random_SetSeed(63);
        Travel(f.room);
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
        double px = 0, py = 0;
        {
            hnl::Frame frame(nullptr, nullptr);
            double width = hnl::Value(hnl::global[hnl::room_width]).Real();
            double height = hnl::Value(hnl::global[hnl::room_height]).Real();
            px = std::min(std::max(ex + f.player_dx, 96.0), width - 96);
            py = ey + f.player_dy;
            auto solid = [&](double y) {
                return hnl::collision_point(px, y, hnl::block, false, true) != hnl::noone.Number();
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
        double hp_before = Real(Hud(), hnl::hp), rounds_before = Rounds(*gun);
        if (rounds_before <= 0) return "the gun was not loaded";
        if (!First(hnl::swagger_manager)) return "no upgrade manager to pay the loot into";
        double confidence_before = Real(First(hnl::swagger_manager), hnl::self_confidence);
        size_t tokens_before = Instances(hnl::loot_small).size();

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
        // The death plays out with the button up, and the loot it throws
        // flies to the player (once 30 steps old) and is paid in.
        Frame();
        size_t tokens = Instances(hnl::loot_small).size() - tokens_before;
        for (int k = 0; k < (tokens > 0 ? 120 : 15) && Running(); k++) {
            Frame();
            if (Real(First(hnl::swagger_manager), hnl::self_confidence) > confidence_before) break;
        }
        if (RoomName() != f.room) return "the player left the room for " + RoomName();
        if (!Running()) return "the game ended: " + Output().substr(Output().size() > 600 ? Output().size() - 600 : 0);

        std::string why;
        if (died < 0) {
            CObjectInstance* e = Find(id);
            why = "the enemy still stands after " + std::to_string(f.steps) + " steps" +
                  (e ? " with hp " + std::to_string(Real(e, hnl::hp)) : "");
            return why;
        }
        if (!Player()) return "the player did not live through it";
        double hp_after = Real(Hud(), hnl::hp);
        if (!(hp_after > 0 && hp_after <= hp_before))
            return "the player's health went from " + std::to_string(hp_before) + " to " + std::to_string(hp_after);
        double rounds_after = Rounds(*gun);
        if (!(rounds_after < rounds_before && rounds_after >= 0))
            return "the rounds went from " + std::to_string(rounds_before) + " to " + std::to_string(rounds_after);
        double confidence_after = Real(First(hnl::swagger_manager), hnl::self_confidence);
        size_t left = Instances(hnl::loot_small).size() - tokens_before;
        if (tokens > 0 && !(confidence_after > confidence_before && left < tokens))
            return "none of the " + std::to_string(tokens) + " loot tokens was paid in";
        if (trace)
            std::fprintf(stderr,
                         "%s: died at step %d into %s, hp %.1f -> %.1f, rounds %.0f -> %.0f, %zu tokens (%zu left), "
                         "confidence %.0f -> %.0f\n",
                         f.family, died, became.c_str(), hp_before, hp_after, rounds_before, rounds_after, tokens, left,
                         confidence_before, confidence_after);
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

    std::string recording_;
    std::FILE* feed_ = nullptr;
    Hand before_;
};

// The walking enemies of the first areas. The scarecrow is left out: it is
// a straw practice target that no room places and that bullets leave
// standing at no health (only its own hit routine, which nothing runs,
// shoots it apart).
TEST_F(FightTest, TheGroundEnemiesDieToTheGun) {
    PlayAll({
        {"roach", "rm_tutorial1", "roach", -300, -8, "assault", 0, 300},
        {"hunchback", "room_jungle1_1", "hunchback", -300, -8, "assault", 0, 300},
    });
}

// The fliers, the swimmer and the bots' generator.
TEST_F(FightTest, TheFliersTheSwimmerAndTheBotsDieToTheGun) {
    PlayAll({
        {"bird", "room_jungle1_2", "rawbird", -300, 0, "assault", 0, 300},
        {"fish", "room_fish1", "tfish", -250, -20, "laser", 4, 300},
        {"bot", "room86_1", "bot_gen", -300, -8, "assault", 0, 300},
    });
}

// The gols, the wraiths and a boss.
TEST_F(FightTest, TheGolsTheWraithsAndABossDieToTheGun) {
    PlayAll({
        {"gol", "mid2_top", "gol", -300, -8, "assault", 0, 400},
        {"wraith", "hmid_top", "wraith", -300, -8, "assault", 0, 400},
        {"boss", "room_hunch", "ahunchback", 200, -8, "laser", 4, 500},
    });
}

}  // namespace
