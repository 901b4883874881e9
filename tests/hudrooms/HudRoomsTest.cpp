// The hud through the rooms: room start and end, the area title's fade, the
// help cards, the first sight of vask, the room objectives with the bleeder
// hunt, the draw event's death timer and progress record, the enemy labels,
// the vision toggle, the game end and the soak test. The game is the game's
// own content with small rooms named as the game's; the title room's
// controller makes the hud and the managers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/hud/HudStep.h"
#include "HNL_Names.h"
#include "tests/support/SharedGame.h"

namespace hnl {
// The tests call these events directly, so a check sees one event's effect and not that of a whole
// step. KeyPress_70, KeyPress_27 and KeyPress_13 are the F, Esc and Enter keys; Other_2, Other_3
// and Other_5 are game start, game end and room end. The signatures must match the game's
// definitions, or the test program does not link.
void hnl_Object_hud_KeyPress_70(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_hud_KeyPress_27(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_hud_KeyPress_13(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_hud_Other_3(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_hud_Other_5(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_hud_Other_2(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_hud_Draw_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

// Serves both as the text expected from the game and as the text written into the hud to set up a
// hunt, so it must match the game's wording letter for letter.
const char* const HUNT_TEXT = "Find And Kill All The Bleeders";

// The fixture drives the running game in two ways: Step lets whole steps pass, while RunHud and
// RunStage run a single event or stage with no time passing. Anything that reads or writes through
// hnl::self, or calls a runtime function, first opens an hnl::Frame that says which instance is
// self. Step counts in the tests are counted from GoTo, which leaves the new room before its first
// step.
class HudRoomsTest : public SharedGameTest {
protected:
    // Returns void because gtest's ASSERT macros leave the function with a plain return. The
    // checks make sure that the menu's controller has already made the hud, which the other
    // helpers use without a test for null.
    void Begin() {
        ASSERT_TRUE(StartGame(HUDROOMS_CONTAINER)) << Output();
        ASSERT_EQ(RoomName(), "menu");
        ASSERT_NE(Hud(), nullptr) << "the controller makes the hud";
    }

    // Looked up afresh on each call and not kept: a restart of the game replaces the hud, and a
    // pointer taken before it would be stale.
    CObjectInstance* Hud() const { return First(hnl::hud); }
    CObjectInstance* Control() const { return First(hnl::persistent_control); }

    // Goes to a room: its room start has run, no step of it yet.
    void GoTo(const std::string& room) {
        {
            // The frame closes before Step runs, so the step does not run inside the controller's
            // frame.
            hnl::Frame frame(Control(), Control());
            hnl::room_goto(hnl::asset_get_index(room));
        }
        // room_goto only asks for the change; this step carries it out. That step is not counted
        // in the new room, so a following Step(n) ends just after the room's nth step.
        Step(1);
        ASSERT_EQ(RoomName(), room);
        ASSERT_EQ(HudReal(hnl::room_history), 0) << "the room start comes before the room's first step";
    }

    double HudReal(const hnl::Var& variable) { return Get(Hud(), variable).Real(); }
    std::string HudText(const hnl::Var& variable) { return Get(Hud(), variable).ToText(); }
    // The Value is built while the frame is open, because hnl::self means the hud only for as long
    // as the frame lasts.
    hnl::Value HudElement(const hnl::Var& array, int index) {
        hnl::Frame frame(Hud(), Hud());
        return hnl::Value(hnl::self[array][index]);
    }
    void SetHudElement(const hnl::Var& array, int index, const hnl::Value& value) {
        hnl::Frame frame(Hud(), Hud());
        hnl::self[array][index] = value;
    }
    // Entry 1 of string_vars is the text of the current objective; entry 0 is the area's name.
    std::string Objective() { return HudElement(hnl::string_vars, 1).ToText(); }
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }

    // Whether a voice of the sound was started and not stopped since (music
    // streams stop a moment after they are told to, so the record is read).
    bool Playing(int sound) const {
        // One voice not stopped is enough: a sound started twice and stopped once still counts as
        // playing.
        for (const AudioPlayRecord& play : Plays())
            if (play.sound == sound && !play.stopped) return true;
        return false;
    }
    bool Playing(const hnl::Resource& sound) const { return Playing(sound.Index()); }
    // Starts the sound looping, so it cannot run out by itself before a test asks whether the game
    // stopped it.
    void Play(const hnl::Resource& sound) {
        hnl::Frame frame(Hud(), Hud());
        hnl::audio_play_sound(sound, 1, true);
    }

    // Runs one of the hud's events or stages with the hud as self.
    void RunHud(void (*event)(CObjectInstance*, CObjectInstance*)) { event(Hud(), Hud()); }
    // Stages take no arguments and work on the current frame's self, so the frame is opened here;
    // the events that RunHud calls are handed their self and other instead.
    void RunStage(void (*stage)()) {
        hnl::Frame frame(Hud(), Hud());
        stage();
    }

    // Binary mode keeps line ends as they are, so tests can compare a file byte for byte. A file
    // that does not exist reads as an empty string.
    std::string ReadSave(const std::string& name) const {
        std::ifstream in(SaveArea() + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces any file of that name. The directory is made first because an ofstream does not
    // create one, and the stream, being a temporary, is flushed and closed by the end of the
    // statement.
    void WriteSave(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(SaveArea());
        std::ofstream(SaveArea() + name, std::ios::binary) << text;
    }
    // A save in slot 1 that holds its room and `keys`: every other key loads
    // as its default (the player at (0, 0) with no health).
    void WriteSlot1In(const char* room, const std::string& keys = "") {
        // Looking up an asset needs no instance, so the frame has neither self nor other. The room
        // is saved as its index, looked up at run time. `keys` must end with a line break, or
        // room= would run on from the last key: "guy.x=200\n" gives the lines [save], guy.x=200
        // and room=<index>.
        hnl::Frame frame(nullptr, nullptr);
        WriteSave("save_slot1.ini",
                  "[save]\n" + keys + "room=" + std::to_string(hnl::asset_get_index(room).Int()) + "\n");
    }
};

// ------------------------------------------------------------ room start

TEST_F(HudRoomsTest, AnAreaEntranceTakesOverTheAreaAndOtherRoomsKeepIt) {
    Begin();
    Play(hnl::mus_tutorial_dungeon);
    // Entry 23 is the area's music. Naming the sound that is now playing there gives the room
    // start something of the old area to stop.
    SetHudElement(hnl::swag_vars, 23, hnl::mus_tutorial_dungeon);
    GoTo("room_down_swamp");
    EXPECT_EQ(HudReal(hnl::area_first), 1);
    EXPECT_EQ(HudElement(hnl::string_vars, 0), Get(Hud(), hnl::area_name_swamp));
    EXPECT_EQ(HudElement(hnl::swag_vars, 23), Get(Hud(), hnl::area_music_swamp));
    EXPECT_EQ(HudElement(hnl::swag_vars, 40), Get(Hud(), hnl::area_chime_swamp));
    EXPECT_EQ(HudElement(hnl::swag_vars, 41), Get(Hud(), hnl::area_boss_swamp));
    EXPECT_FALSE(Playing(hnl::mus_tutorial_dungeon)) << "the music of the area left behind stops";
    EXPECT_EQ(Count(hnl::visit_counter), 1u);

    // Set to 1 so that the 0 checked in the next room must come from entering it.
    Set(Hud(), hnl::seen_objectives, 1);
    GoTo("room1_2");
    EXPECT_EQ(HudReal(hnl::area_first), 0) << "the room end cleared it and this room is no entrance";
    EXPECT_EQ(HudElement(hnl::string_vars, 0), Get(Hud(), hnl::area_name_swamp));
    EXPECT_EQ(HudReal(hnl::seen_objectives), 0);

    // The first visit's marker is still in the room, and this entry adds a second: 1 + 1 = 2.
    GoTo("room_down_swamp");
    EXPECT_EQ(Count(hnl::visit_counter), 2u) << "the kept room holds one marker per entry";
}

TEST_F(HudRoomsTest, TheBleederHuntStartsAfreshOnEveryEntry) {
    Begin();
    // A set flag and a count of -3 stand for a hunt left half done, so the 4 and the zeros below
    // come from the room start and not from the hud's first values.
    Set(Hud(), hnl::bleedroom2_clear, 1);
    Set(Hud(), hnl::remaining_bleeders, -3);
    GoTo("room86_save");
    EXPECT_EQ(HudReal(hnl::remaining_bleeders), 4);
    for (const hnl::Var* flag :
         {&hnl::bleedroom1_clear, &hnl::bleedroom2_clear, &hnl::bleedroom3_clear, &hnl::bleedroom4_clear})
        EXPECT_EQ(HudReal(*flag), 0) << flag->name;
}

TEST_F(HudRoomsTest, TheAreaTitleFadesInHoldsAndFadesOut) {
    Begin();
    GoTo("room_down_swamp");
    // The case table rests on a duration of 90. The alpha rises by 0.05 a step and reaches 1 in
    // step 20, holds through step 44, and falls by 0.05 a step from step 45, half the duration. By
    // step 64 it has fallen 20 times, 20 * 0.05 = 1, and is at 0.
    ASSERT_EQ(HudReal(hnl::area_fade_duration), 90);
    struct Case {
        int afterStep;
        double alpha;
    };
    int done = 0;
    for (Case c : std::vector<Case>{{1, 0.05}, {19, 0.95}, {20, 1}, {44, 1}, {45, 0.95}, {64, 0}, {90, 0}}) {
        // The table counts steps from the room's start, so only the difference is run: from step 1
        // to step 19 that is 18 steps.
        Step(c.afterStep - done);
        done = c.afterStep;
        EXPECT_NEAR(HudReal(hnl::area_alpha), c.alpha, 1e-5) << "after step " << c.afterStep;
    }
    // Repeated sums of 0.05 need not land exactly on 0, so a tiny remainder is allowed. One
    // decrease too many would give about -0.05 and fail here.
    EXPECT_GT(HudReal(hnl::area_alpha), -0.01) << "no decrease once it is at 0";
}

// ------------------------------------------------- room end and game end

TEST_F(HudRoomsTest, TheRoomEndStopsTheRoomsOwnSoundsAndLeavesTheAreaMusic) {
    Begin();
    GoTo("room_down_swamp");
    for (const hnl::Resource* sound : {&hnl::mus_vask2, &hnl::snd_boss, &hnl::mus_boss_death}) Play(*sound);
    // The boss music differs by area, so it is read from entry 41, which the entrance room filled,
    // and is not named.
    hnl::Value boss = HudElement(hnl::swag_vars, 41);
    Play(hnl::mus_swamp_dungeon);
    ASSERT_TRUE(Playing(hnl::mus_swamp_dungeon));
    {
        // Play takes a resource, and the boss music is held as a Value, so it is started by hand
        // in the same way.
        hnl::Frame frame(Hud(), Hud());
        hnl::audio_play_sound(boss, 1, true);
    }
    // Only the event runs and the room does not change, so no room start can be the one that
    // stopped a sound.
    RunHud(hnl::hnl_Object_hud_Other_5);
    EXPECT_EQ(HudReal(hnl::area_first), 0);
    for (const hnl::Resource* sound : {&hnl::mus_vask2, &hnl::snd_boss, &hnl::mus_boss_death})
        EXPECT_FALSE(Playing(*sound)) << sound->name;
    EXPECT_FALSE(Playing(boss.Int())) << "the area's boss music";
    EXPECT_TRUE(Playing(hnl::mus_swamp_dungeon)) << "the area's own music plays on";
}

TEST_F(HudRoomsTest, TheGameStartSilencesEverythingAndPlaysTheMenuMusicOnce) {
    Begin();
    Play(hnl::snd_boss);
    Play(hnl::mus_swamp_dungeon);
    size_t before = Plays().size();
    RunHud(hnl::hnl_Object_hud_Other_2);
    EXPECT_FALSE(Playing(hnl::snd_boss));
    EXPECT_FALSE(Playing(hnl::mus_swamp_dungeon));
    // Exactly one new play: counting the record catches a second start of the menu music, which
    // Playing could not tell from one.
    ASSERT_EQ(Plays().size(), before + 1);
    EXPECT_EQ(Plays().back().sound, hnl::mus_menu.Index());
    EXPECT_FALSE(Plays().back().loop);
}

TEST_F(HudRoomsTest, TheGameEndFreesTheHeartbeatEmitterOnce) {
    Begin();
    double emitter = HudReal(hnl::hbeat_emitter);
    // Takes the number as a parameter, so the same check serves the hud's own emitter and the
    // later one after the hud has forgotten its own.
    auto exists = [&](double id) {
        hnl::Frame frame(Hud(), Hud());
        return static_cast<bool>(hnl::audio_emitter_exists(id));
    };
    ASSERT_TRUE(exists(emitter));
    RunHud(hnl::hnl_Object_hud_Other_3);
    EXPECT_FALSE(exists(emitter));
    // With -1 in the field the hud no longer holds the freed number, which a later emitter may be
    // given.
    EXPECT_EQ(HudReal(hnl::hbeat_emitter), -1);
    // An emitter made afterwards may take the freed number: a second game
    // end (or the hud's destroy) leaves it alone.
    double later;
    {
        hnl::Frame frame(Hud(), Hud());
        later = hnl::audio_emitter_create().Real();
    }
    RunHud(hnl::hnl_Object_hud_Other_3);
    EXPECT_TRUE(exists(later));
}

// ------------------------------------------------------------- cue cards

TEST_F(HudRoomsTest, HelpCardsComeOnceAfterTheirWaitAndSomeWaitForAFreePanel) {
    Begin();
    GoTo("rm_tutorial2");
    // The card comes up in the room's 16th step: 15 steps are run and show nothing, then one more.
    // Entry 26 is the flag of the first card and entry 35 that of the second; cue_manager's
    // visible says whether the panel is in use.
    Step(15);
    EXPECT_EQ(HudElement(hnl::swag_vars, 26).Real(), 0) << "not in the fifteenth step";
    Step(1);
    EXPECT_EQ(HudElement(hnl::swag_vars, 26).Real(), 1);
    EXPECT_EQ(Get(First(hnl::cue_manager), hnl::visible).Real(), 1);
    Step(20);
    EXPECT_EQ(HudElement(hnl::swag_vars, 35).Real(), 0) << "the second card waits while the first shows";
    // Clearing visible stands in for the player dismissing the card. The second card's own wait is
    // over by now, so it needs just one more step.
    Set(First(hnl::cue_manager), hnl::visible, 0);
    Step(1);
    EXPECT_EQ(HudElement(hnl::swag_vars, 35).Real(), 1);

    // A new visit shows neither again.
    Set(First(hnl::cue_manager), hnl::visible, 0);
    GoTo("room1_2");
    GoTo("rm_tutorial2");
    // 40 steps are well past the 16 the first card needed, and the panel was cleared before
    // leaving, so a card on show here could only come from this visit.
    Step(40);
    EXPECT_EQ(Get(First(hnl::cue_manager), hnl::visible).Real(), 0);
}

TEST_F(HudRoomsTest, TheTutorialsWaypointCardFollowsItsObjectiveAndTakesThePanelAway) {
    Begin();
    Set(Hud(), hnl::seen_objectives, 0);
    GoTo("rm_tutorial");
    ASSERT_EQ(Count(hnl::memslot), 1u);
    // The room's own walking card comes up after a second; dismissed.
    Step(40);
    ASSERT_EQ(Get(First(hnl::cue_manager), hnl::visible).Real(), 1);
    Set(First(hnl::cue_manager), hnl::visible, 0);
    // 40 + 170 = 210 steps, which is seven seconds at 30 steps a second; the objective comes in
    // step 211. The walking card is dismissed first so that it does not hold the objective back.
    Step(170);
    EXPECT_EQ(HudReal(hnl::seen_objectives), 0) << "the objective waits seven seconds";
    Step(1);
    EXPECT_EQ(Objective(), "Loot the Cave");
    EXPECT_EQ(HudReal(hnl::seen_objectives), 1);
    // 211 steps have run, so this ends after step 360, twelve seconds in, with the waypoint card
    // still to come.
    Step(360 - 211);
    EXPECT_EQ(HudReal(hnl::seen_objectives), 1) << "not before twelve seconds";
    for (int step = 0; step < 600 && HudReal(hnl::seen_objectives) == 1; step++) {
        // Taken before the step, since it is the state the step starts from that decides whether
        // the card may come. The limit of 600 steps ends the loop if the card never does; the
        // check after it then fails.
        bool banner = Count(hnl::objective) > 0;
        Step(1);
        if (HudReal(hnl::seen_objectives) == 2) {
            EXPECT_FALSE(banner) << "shown only once no banner is up";
        }
    }
    EXPECT_EQ(HudReal(hnl::seen_objectives), 2);
    EXPECT_EQ(Get(First(hnl::cue_manager), hnl::visible).Real(), 1);
    // The card and the removal of memslot fall in different steps, so the count is read one step
    // later.
    Step(1);
    EXPECT_EQ(Count(hnl::memslot), 0u);

    // The room keeps the arrival flag of the room before: a later visit with
    // the flag at 0 is told again.
    Set(First(hnl::cue_manager), hnl::visible, 0);
    GoTo("room1_2");
    // Lets room1_2's own arrival objective come, which it does in step 31, before the flag is put
    // back to 0.
    Step(40);
    Set(Hud(), hnl::seen_objectives, 0);
    GoTo("rm_tutorial");
    Step(40);
    Set(First(hnl::cue_manager), hnl::visible, 0);
    // 40 + 171 = 211, the same step as on the first visit.
    Step(171);
    EXPECT_EQ(HudReal(hnl::seen_objectives), 1);
}

TEST_F(HudRoomsTest, ASwitchedOffBlingKeepsItsFlagsAtZero) {
    Begin();
    GoTo("room1_2");
    CObjectInstance* shop = First(hnl::swagger_manager);
    ASSERT_NE(shop, nullptr);
    // Gives all 64 entries the same value, so the test need not know which upgrade each of the
    // four flags depends on. The table replaces the shop's whole array.
    auto everyUpgrade = [&](double enabled) {
        hnl::Value table;
        for (int k = 0; k < 64; k++) table[k] = enabled;
        Set(shop, hnl::swag_enabled, table);
    };
    struct Case {
        double enabled;
        double flagsAfter;
    };
    for (Case c : std::vector<Case>{{0, 0}, {1, 1}}) {
        everyUpgrade(c.enabled);
        // Set again for each case: the first case leaves the flags at 0, and the second must show
        // that a 1 stays when the upgrades are on.
        for (int entry = 15; entry <= 18; entry++) SetHudElement(hnl::swag_vars, entry, 1);
        Step(1);
        for (int entry = 15; entry <= 18; entry++)
            EXPECT_EQ(HudElement(hnl::swag_vars, entry).Real(), c.flagsAfter) << "entry " << entry;
    }
}

// ---------------------------------------------------------- vask's scene

TEST_F(HudRoomsTest, VaskIsSeenCloseByWithNoWallBetween) {
    Begin();
    GoTo("room_ice_up2");
    CObjectInstance* guy = Create(hnl::guy, 400, 400);
    CObjectInstance* vask = Create(hnl::vask, 600, 400);
    // Clears the scene's flag in entry 22, without which a scene that has started once would block
    // the later cases, and puts the player back at (400, 400).
    auto reset = [&] {
        SetHudElement(hnl::swag_vars, 22, 0);
        Set(guy, hnl::x, 400);
        Set(guy, hnl::y, 400);
    };
    struct Case {
        double vaskX;
        bool wall;
        bool starts;
    };
    // The distance must be below 200: vask at 600 is exactly 200 away and starts nothing, at 599
    // he is 199 away and does. The third case is the same 199 with a block in the line between
    // them.
    for (Case c : std::vector<Case>{{600, false, false}, {599, false, true}, {599, true, false}}) {
        reset();
        Set(vask, hnl::x, c.vaskX);
        Set(vask, hnl::y, 400);
        CObjectInstance* wall = c.wall ? Create(hnl::block, 480, 368) : nullptr;
        // Managers of earlier scenes may still exist, so the number added is checked and not the
        // total.
        size_t scenes = Count(hnl::intro_manager);
        RunStage(hnl::HudStep_FirstSightOfVask);
        EXPECT_EQ(HudElement(hnl::swag_vars, 22).Real(), c.starts ? 1 : 0) << c.vaskX << " wall " << c.wall;
        EXPECT_EQ(Count(hnl::intro_manager), scenes + (c.starts ? 1 : 0));
        if (wall) {
            // instance_destroy acts on the frame's self, here the block. With it gone, the checks
            // after the loop have a free line of sight.
            hnl::Frame frame(wall, wall);
            hnl::instance_destroy();
        }
    }
    // Started once, it does not start again.
    Set(vask, hnl::x, 599);
    // The last case was blocked and left the flag at 0, so this call starts the scene; the next
    // one, with nothing else changed, must add no manager.
    RunStage(hnl::HudStep_FirstSightOfVask);
    size_t scenes = Count(hnl::intro_manager);
    RunStage(hnl::HudStep_FirstSightOfVask);
    EXPECT_EQ(Count(hnl::intro_manager), scenes);
}

TEST_F(HudRoomsTest, TheScenesSlidesAreTheRoomsOwn) {
    Begin();
    struct Case {
        const char* room;
        std::vector<std::string> slides;
    };
    for (const Case& c : std::vector<Case>{{"room_ice_up2", {"cue_vask6_1"}},
                                           {"room_vask", {"cue_vask2", "cue_vask3", "cue_vask4", "cue_vask5"}}}) {
        GoTo(c.room);
        // The hud carries its flags from room to room, so the first case's 1 would keep the second
        // room's scene from starting.
        SetHudElement(hnl::swag_vars, 22, 0);
        Create(hnl::guy, 400, 400);
        Create(hnl::vask, 450, 400);
        // Something must be playing for the test to tell the two rooms apart: the scene leaves it
        // on in room_ice_up2 and stops it in room_vask.
        Play(hnl::snd_boss);
        RunStage(hnl::HudStep_FirstSightOfVask);
        ASSERT_EQ(HudElement(hnl::swag_vars, 22).Real(), 1) << c.room;
        // The last manager listed is taken as this case's.
        hnl::Value slides = Get(Instances(hnl::intro_manager).back(), hnl::sprites);
        ASSERT_TRUE(slides.IsArray()) << c.room;
        hnl::Frame frame(Hud(), Hud());
        ASSERT_EQ(hnl::array_length_1d(slides).Real(), c.slides.size()) << c.room;
        for (size_t k = 0; k < c.slides.size(); k++)
            EXPECT_EQ(slides[static_cast<int>(k)].Real(), hnl::asset_get_index(c.slides[k].c_str()).Real());
        EXPECT_TRUE(Playing(hnl::mus_vask2));
        EXPECT_EQ(Playing(hnl::snd_boss), c.room != std::string("room_vask")) << "only vask's room stops all";
        for (CObjectInstance* instance : Instances(hnl::guy)) {
            hnl::Frame gone(instance, instance);
            hnl::instance_destroy();
        }
    }
}

// ------------------------------------------------------------ objectives

TEST_F(HudRoomsTest, AnArrivalObjectiveWaitsForTheArrivalDelay) {
    Begin();
    // The step counts below rest on this delay of 30: nothing in step 30, the objective in step
    // 31.
    ASSERT_EQ(HudReal(hnl::waypoint_delay), 30);
    GoTo("room1_2");
    // The old text is read and not assumed, so the test holds whatever objective the hud came in
    // with.
    std::string before = Objective();
    Step(30);
    EXPECT_EQ(Objective(), before) << "not in the thirtieth step";
    Step(1);
    EXPECT_EQ(Objective(), "Loot the Cave Some More");
    EXPECT_EQ(HudReal(hnl::seen_objectives), 1);
    EXPECT_EQ(Count(hnl::objective), 2u) << "the close and the new banner";
}

TEST_F(HudRoomsTest, ASecondVisitGivesNoArrivalObjectiveMissedOnTheFirst) {
    Begin();
    GoTo("room1_2");
    // Leaves after 10 steps, before the objective is due in step 31. The 60 steps of the second
    // visit are about twice the wait, so the objective is not just late.
    Step(10);
    GoTo("room_down_swamp");
    GoTo("room1_2");
    std::string before = Objective();
    Step(60);
    EXPECT_EQ(Objective(), before);
}

TEST_F(HudRoomsTest, ACardShowingHoldsTheObjectiveBack) {
    Begin();
    GoTo("room1_2");
    Set(First(hnl::cue_manager), hnl::visible, 1);
    std::string before = Objective();
    Step(40);
    EXPECT_EQ(Objective(), before);
    Set(First(hnl::cue_manager), hnl::visible, 0);
    // The wait ran on behind the card: 40 steps are past the 31 needed, so the objective comes in
    // the first step after the panel is free and the delay does not start over.
    Step(1);
    EXPECT_EQ(Objective(), "Loot the Cave Some More");
}

TEST_F(HudRoomsTest, TheBleederHuntEndsWhenFourClearedRoomsBringItToZero) {
    Begin();
    GoTo("room86_save");
    ASSERT_EQ(HudReal(hnl::remaining_bleeders), 4);
    // These small rooms hold no bleeder, so a room counts as cleared on the visit itself. The
    // count goes 4, 3 in room86_1, 2 in room86_2, 1 in room86_top and 0 in room86_bottom.
    GoTo("room86_1");
    Step(31);
    EXPECT_EQ(Objective(), HUNT_TEXT) << "the first bleeder room's arrival objective";
    EXPECT_EQ(HudReal(hnl::remaining_bleeders), 3);
    EXPECT_EQ(HudReal(hnl::waypoint_path), 1) << "no bleeder: the path is back on the first guide";
    struct Room {
        const char* name;
        double left;
    };
    for (Room r : std::vector<Room>{{"room86_2", 2}, {"room86_top", 1}}) {
        GoTo(r.name);
        Step(40);
        EXPECT_EQ(HudReal(hnl::remaining_bleeders), r.left) << r.name;
        EXPECT_EQ(Objective(), HUNT_TEXT) << r.name;
    }
    GoTo("room86_bottom");
    // Counting and telling are separate: the count reaches 0 in the room's first step, but the
    // text changes only in step 1 + 29 + 1 = 31.
    Step(1);
    EXPECT_EQ(HudReal(hnl::remaining_bleeders), 0);
    Step(29);
    EXPECT_EQ(Objective(), HUNT_TEXT) << "the hunt end waits for the arrival delay";
    Step(1);
    EXPECT_EQ(Objective(), "Fly the Coup");
    EXPECT_EQ(HudReal(hnl::seen_objectives), 1);
    EXPECT_EQ(HudReal(hnl::waypoint_path), 1);

    // A cleared room is counted once per hunt.
    GoTo("room86_2");
    // The room's clear flag is still set from the first visit, so the count stays at 0 and does
    // not go to -1.
    Step(40);
    EXPECT_EQ(HudReal(hnl::remaining_bleeders), 0);
}

TEST_F(HudRoomsTest, TheHuntEndNeedsTheHuntsTextAndACountOfExactlyZero) {
    Begin();
    struct Case {
        const char* text;
        double left;
    };
    // Each case meets one condition and misses the other: 1 goes to 0 under the wrong text, and 2
    // goes to 1 under the right one. Neither may end the hunt.
    for (Case c : std::vector<Case>{{"Something Else", 1}, {HUNT_TEXT, 2}}) {
        GoTo("room86_top");
        // Written after GoTo so that the room start cannot overwrite it. The flag must be 0 or the
        // room would not be counted down, as it was already cleared in the first round.
        Set(Hud(), hnl::bleedroom3_clear, 0);
        Set(Hud(), hnl::remaining_bleeders, c.left);
        SetHudElement(hnl::string_vars, 1, c.text);
        Step(40);
        EXPECT_EQ(HudReal(hnl::remaining_bleeders), c.left - 1);
        EXPECT_EQ(Objective(), c.text) << "count " << c.left - 1;
        // Leaves the room, so the next round enters it anew and its step count starts from 0.
        GoTo("room1_2");
    }
}

TEST_F(HudRoomsTest, ABleederRoomPutsTheGuideOnTheNearestBleeder) {
    Begin();
    GoTo("room86_2");
    Create(hnl::guy, 300, 300);
    CObjectInstance* bleeder = Create(hnl::bleeder, 900, 700);
    ASSERT_EQ(Count(hnl::waypoint2), 0u);
    // Starts on the first guide, 1, so the 2 checked below must come from the stage.
    Set(Hud(), hnl::waypoint_path, 1);
    Set(bleeder, hnl::x, 900);
    Set(bleeder, hnl::y, 700);
    // Only the stage runs, so the bleeder has no step in which to move and the guide's place can
    // be compared exactly.
    RunStage(hnl::HudStep_RoomObjectives);
    ASSERT_EQ(Count(hnl::waypoint2), 1u) << "made where there was none";
    EXPECT_EQ(Get(First(hnl::waypoint2), hnl::x).Real(), 900);
    EXPECT_EQ(Get(First(hnl::waypoint2), hnl::y).Real(), 700);
    EXPECT_EQ(HudReal(hnl::waypoint_path), 2);
    EXPECT_EQ(HudReal(hnl::bleedroom2_clear), 0) << "a room with a bleeder is not cleared";
}

TEST_F(HudRoomsTest, AHuntKeepsTheGuideOnTheNearestQuarryAndClosesOnceItIsGone) {
    Begin();
    GoTo("room85_3");
    Create(hnl::guy, 300, 300);
    // From the player at x 300 the far one is 1200 away and the near one 300. The far one is made
    // first, so a guide that took the first bleeder it found would fail.
    CObjectInstance* far = Create(hnl::bleeder, 1500, 300);
    CObjectInstance* near = Create(hnl::bleeder, 600, 300);
    Step(16);
    ASSERT_EQ(HudElement(hnl::seen_array, 10).Real(), 1) << "the room's help card";
    Set(First(hnl::cue_manager), hnl::visible, 0);
    // 16 + 74 = 90 steps, three delays of 30, and the objective comes in step 91. The help card is
    // dismissed beforehand because a card on show would hold it back.
    Step(74);
    EXPECT_EQ(HudReal(hnl::seen_objectives), 0) << "the arrival waits three delays";
    Step(1);
    EXPECT_EQ(Objective(), "Kill The Bleeders");
    EXPECT_EQ(HudReal(hnl::waypoint_path), 2);
    ASSERT_EQ(Count(hnl::waypoint2), 1u) << "the centre guide";
    // Within a step's walk of the nearest bleeder (it may move after the hud).
    EXPECT_NEAR(Get(First(hnl::waypoint2), hnl::x).Real(), Get(near, hnl::x).Real(), 40) << "on the nearest bleeder";
    EXPECT_NEAR(Get(First(hnl::waypoint2), hnl::y).Real(), Get(near, hnl::y).Real(), 40);
    // With both gone no quarry is left, which closes the hunt within the next two steps.
    for (CObjectInstance* bleeder : {far, near}) {
        hnl::Frame frame(bleeder, bleeder);
        hnl::instance_destroy();
    }
    Step(2);
    EXPECT_EQ(Objective(), "Move Out Smartly");
    EXPECT_EQ(HudReal(hnl::waypoint_path), 1);
    EXPECT_EQ(HudReal(hnl::remaining_bleeders), 0);
    size_t banners = Count(hnl::objective);
    Step(5);
    // Banners may go by themselves during the five steps, so the count may fall; a completion that
    // ran again would add to it.
    EXPECT_LE(Count(hnl::objective), banners) << "the completion runs once";
}

// ------------------------------------------------------------ draw event

TEST_F(HudRoomsTest, ADeathShowsTheTipsAfterASecondAndRestartsAfterTen) {
    Begin();
    GoTo("room1_2");
    // The limit of death is tried from both sides: 0.05 still counts as alive and 0.049 does not.
    Set(Hud(), hnl::hp, 0.05);
    Step(5);
    EXPECT_EQ(HudReal(hnl::restart_counter), 0) << "0.05 is no death";
    Set(Hud(), hnl::hp, 0.049);
    // Kept only to be compared with later lookups: a different pointer after the 301st frame shows
    // that the restart made a new hud.
    CObjectInstance* hud = Hud();
    int frames = 0;
    while (frames < 31) {
        // Written before each step, so nothing in the game that changes hp can end the death while
        // the frames are counted.
        Set(Hud(), hnl::hp, 0.049);
        Step(1);
        frames++;
    }
    EXPECT_EQ(Count(hnl::display_tips), 0u) << "not by the 31st frame";
    Step(1);
    frames++;
    EXPECT_EQ(Count(hnl::display_tips), 1u) << "made in the 32nd frame";
    EXPECT_EQ(HudReal(hnl::restart_counter), 32);
    while (frames < 300) {
        Set(Hud(), hnl::hp, 0.049);
        Step(1);
        frames++;
    }
    ASSERT_EQ(Hud(), hud);
    EXPECT_EQ(HudReal(hnl::restart_counter), 300);
    Step(1);
    EXPECT_NE(Hud(), hud) << "the game restarted after the 301st frame";
}

TEST_F(HudRoomsTest, TheTitleRoomDrawsNothingAndKeepsNoDeathTime) {
    Begin();
    Set(Hud(), hnl::hp, 0.01);
    // Longer than the 32 frames after which another room shows the tips.
    Step(40);
    EXPECT_EQ(HudReal(hnl::restart_counter), 0);
    EXPECT_EQ(Count(hnl::display_tips), 0u);
}

TEST_F(HudRoomsTest, ADeathInTheLastRoomRecordsTheProgressAndKeepsTheRestOfTheSlot) {
    struct Case {
        const char* file;
        std::vector<std::string> after;
        std::vector<std::string> never;
    };
    // The record only changes a key that is there. In the first case the 4 becomes 33 and the
    // other keys stay; in the second the key is missing and is not added; in the third there is no
    // [save] section, so neither it nor the key is made, and the same key under [other] keeps its
    // 4.
    const std::vector<Case> cases = {
        {"[save]\nroom=12\nhud.swag_vars[36]=4\nhud.hp=77\n",
         {"hud.swag_vars[36]=33", "hud.hp=77", "room=12"},
         {"=4\n"}},
        {"[save]\nroom=12\nhud.hp=77\n", {"hud.hp=77", "room=12"}, {"=33"}},
        {"[other]\nhud.swag_vars[36]=4\n", {"[other]", "hud.swag_vars[36]=4"}, {"=33", "[save]"}},
    };
    Begin();
    // savename holds the name without its ending; the file is save_slot2.ini.
    Set(Control(), hnl::savename, "save_slot2");
    for (const Case& c : cases) {
        WriteSave("save_slot2.ini", c.file);
        // The same hud goes through all the cases, so the timer would otherwise start from the
        // last case's count.
        Set(Hud(), hnl::restart_counter, 0);
        GoTo("rm_gold");
        // The same 301 frames as an ordinary death, but here they lead to rm_end and not to a
        // restart.
        for (int frame = 0; frame < 301; frame++) {
            Set(Hud(), hnl::hp, 0.01);
            Step(1);
        }
        EXPECT_EQ(RoomName(), "rm_end") << c.file;
        EXPECT_EQ(Count(hnl::display_tips), 0u) << "no death screen in the last room";
        std::string after = ReadSave("save_slot2.ini");
        for (const std::string& text : c.after) EXPECT_NE(after.find(text), std::string::npos) << after;
        for (const std::string& text : c.never) EXPECT_EQ(after.find(text), std::string::npos) << after;
        // Alive again, so the death timer does not run on while the next case is set up.
        Set(Hud(), hnl::hp, 100);
    }
}

TEST_F(HudRoomsTest, AProgressRecordOpensOnlyASaveSlotsFile) {
    Begin();
    // The file holds the very key that would be rewritten in a slot's file, so only its name can
    // keep it as it is. The room still changes to rm_end.
    WriteSave("elsewhere.ini", "[save]\nhud.swag_vars[36]=4\n");
    Set(Control(), hnl::savename, "elsewhere");
    GoTo("rm_gold");
    for (int frame = 0; frame < 301; frame++) {
        Set(Hud(), hnl::hp, 0.01);
        Step(1);
    }
    EXPECT_EQ(RoomName(), "rm_end");
    EXPECT_EQ(ReadSave("elsewhere.ini"), "[save]\nhud.swag_vars[36]=4\n");
}

TEST_F(HudRoomsTest, AnEnemysLabelFadesOverTheLastTwoThirdsOfItsTime) {
    Begin();
    GoTo("room1_2");
    CObjectInstance* enemy = Create(hnl::enemy_generic, 500, 500);
    struct Case {
        double counter;
        double alpha;
    };
    // The alpha is (max - counter) / (max * 2/3). With a max of 30 that is (30 - counter) / 20: 30
    // / 20 = 1.5, 20 / 20 = 1 and 10 / 20 = 0.5. Values above 1 draw as fully opaque, so the label
    // does not start to fade until a third of its time has passed.
    for (Case c : std::vector<Case>{{0, 1.5}, {10, 1}, {20, 0.5}}) {
        Set(enemy, hnl::aggro, 0);
        Set(enemy, hnl::draw_hp_counter, c.counter);
        Set(enemy, hnl::draw_hp_counter_max, 30);
        // No fade gives -7, so finding it unchanged later proves that the draw event did not touch
        // this enemy's label.
        Set(enemy, hnl::draw_alpha, -7);
        Set(enemy, hnl::myName, "Enemy");
        Set(enemy, hnl::hp_bar_xscaler, 1);
        Set(enemy, hnl::hp, 0.2);
        Set(enemy, hnl::hp_max, 10);
        RunHud(hnl::hnl_Object_hud_Draw_0);
        EXPECT_NEAR(Get(enemy, hnl::draw_alpha).Real(), c.alpha, 1e-9) << "counter " << c.counter;
    }
    Set(enemy, hnl::draw_hp_counter, 30);
    Set(enemy, hnl::draw_alpha, -7);
    RunHud(hnl::hnl_Object_hud_Draw_0);
    EXPECT_EQ(Get(enemy, hnl::draw_alpha).Real(), -7) << "no label once the time is up";
    EXPECT_EQ(HudReal(hnl::i), 1) << "the loop leaves its counter in the hud";
}

// ---------------------------------------------------------- vision toggle

TEST_F(HudRoomsTest, TheFKeySwitchesTheWornVisionHelmetsMode) {
    Begin();
    struct Case {
        const char* helmet;
        double gone;
        double heatAfter, nightAfter;
        bool click;
    };
    // sgol_helmet switches the heat vision and cwraith_helmet the night vision, and only with
    // theyre_gone above 3. 3.000001 still counts as 3, as the runtime's comparisons allow a small
    // tolerance. Other helmets, or too low a value, change nothing and make no sound.
    const std::vector<Case> cases = {
        {"sgol_helmet", 4, 0, 1, true},  {"cwraith_helmet", 4, 1, 0, true},      {"cwraith_helmet", 2, 1, 1, false},
        {"sgol_helmet", 3, 1, 1, false}, {"sgol_helmet", 3.000001, 1, 1, false}, {"mine_helmet", 10, 1, 1, false},
        {"none", 10, 1, 1, false},
    };
    for (const Case& c : cases) {
        // Both modes start switched on, so a case shows the mode that was switched as well as the
        // one that must be left alone.
        Set(Hud(), hnl::heat_vision, 1);
        Set(Hud(), hnl::night_vision, 1);
        Set(Hud(), hnl::helmet, c.helmet);
        Set(Hud(), hnl::theyre_gone, c.gone);
        size_t plays = Plays().size();
        RunHud(hnl::hnl_Object_hud_KeyPress_70);
        EXPECT_EQ(HudReal(hnl::heat_vision), c.heatAfter) << c.helmet << " " << c.gone;
        EXPECT_EQ(HudReal(hnl::night_vision), c.nightAfter) << c.helmet << " " << c.gone;
        // A play added to the record is the click; which sound it is goes unchecked.
        EXPECT_EQ(Plays().size() > plays, c.click) << c.helmet << " " << c.gone;
    }
    Set(Hud(), hnl::helmet, "sgol_helmet");
    Set(Hud(), hnl::heat_vision, 0);
    Set(Hud(), hnl::theyre_gone, 4);
    RunHud(hnl::hnl_Object_hud_KeyPress_70);
    EXPECT_EQ(HudReal(hnl::heat_vision), 1) << "a second F switches it back on";
}

// ------------------------------------------------------------ soak test

TEST_F(HudRoomsTest, TheSoakTestRunsAPassFromSlotOneAndWritesItsSection) {
    Begin();
    WriteSlot1In("hmid1", "guy.x=200\nguy.y=1340\nhud.hp=100\n");  // alive, above the floor
    Set(Hud(), hnl::stress_testing, 1);
    Step(1);
    ASSERT_EQ(RoomName(), "hmid1") << "the pass start loaded slot 1";
    EXPECT_EQ(HudReal(hnl::stress_iteration), 0) << "a file without the section keeps the count";
    EXPECT_EQ(HudReal(hnl::slot), 1);
    // With the step that loaded the slot this makes seven, after which nothing is written. The
    // next step writes the section and restarts the game in one go, so the file must be looked at
    // before it.
    Step(6);
    ASSERT_EQ(RoomName(), "hmid1");
    EXPECT_EQ(ReadSave("save_slot1.ini").find("[stress_testing]"), std::string::npos) << "not before the 7th step";
    ASSERT_NE(First(hnl::guy), nullptr);
    EXPECT_EQ(Get(First(hnl::guy), hnl::image_xscale).Real(), 1) << "the player faces right";
    Step(1);
    EXPECT_EQ(RoomName(), "menu") << "the pass ended with a restart";
    EXPECT_EQ(HudReal(hnl::stress_testing), 0) << "the new hud starts with the test off";
    std::string after = ReadSave("save_slot1.ini");
    EXPECT_NE(after.find("[stress_testing]"), std::string::npos) << after;
    // The count written is this pass's own, 0; it goes up when the next pass start reads it.
    EXPECT_NE(after.find("hud.stress_iteration=0"), std::string::npos) << after;
    EXPECT_NE(after.find("persistent_control.savename="), std::string::npos) << after;
    // Searched for from the key onwards and not as one string, so it does not matter whether the
    // value is written in quotes.
    EXPECT_NE(after.find("save_slot1", after.find("persistent_control.savename=")), std::string::npos) << after;
    EXPECT_NE(after.find("[save]"), std::string::npos) << "the save stays";

    // The next pass start reads it and counts on.
    Set(Hud(), hnl::stress_testing, 1);
    Step(1);
    EXPECT_EQ(Get(First(hnl::hud), hnl::stress_iteration).Real(), 1);

    // Enter counts from 1 again; Esc removes the section and ends the game.
    Set(Hud(), hnl::stress_iteration, 7);
    RunHud(hnl::hnl_Object_hud_KeyPress_13);
    EXPECT_EQ(HudReal(hnl::stress_iteration), 1);
    RunHud(hnl::hnl_Object_hud_KeyPress_27);
    after = ReadSave("save_slot1.ini");
    EXPECT_EQ(after.find("[stress_testing]"), std::string::npos) << after;
    EXPECT_NE(after.find("[save]"), std::string::npos) << after;
    // Esc only asks for the end; the game stops running in the step after it.
    Step(1);
    EXPECT_FALSE(Running());
}

TEST_F(HudRoomsTest, TheSoakTestSwitchedOffDoesNothing) {
    Begin();
    WriteSlot1In("hmid1");
    // The file says 5 and the hud is given 3, so a pass start that read the section would show up
    // in the count.
    WriteSave("save_slot1.ini", ReadSave("save_slot1.ini") + "[stress_testing]\nhud.stress_iteration=5\n");
    GoTo("hmid1");
    // The name is a valid slot, which leaves the switch as the only thing that keeps Enter and Esc
    // from acting.
    Set(Control(), hnl::savename, "save_slot1");
    std::string before = ReadSave("save_slot1.ini");
    Set(Hud(), hnl::stress_iteration, 3);
    RunHud(hnl::hnl_Object_hud_KeyPress_13);
    RunHud(hnl::hnl_Object_hud_KeyPress_27);
    Step(10);
    EXPECT_TRUE(Running());
    EXPECT_EQ(HudReal(hnl::stress_iteration), 3);
    EXPECT_EQ(ReadSave("save_slot1.ini"), before);
    GoTo("menu");
    // With the test on, the menu's first step would load the slot and go to its room.
    Step(3);
    EXPECT_EQ(RoomName(), "menu");
    EXPECT_EQ(HudReal(hnl::stress_iteration), 3);
}

TEST_F(HudRoomsTest, TheSoakTestWritesOnlyIntoASaveSlotsFile) {
    Begin();
    WriteSave("notaslot.ini", "[save]\nroom=1\n");
    GoTo("hmid1");
    Set(Control(), hnl::savename, "notaslot");
    Set(Hud(), hnl::stress_testing, 1);
    // Longer than a pass, so the step that would write the section is among these.
    Step(10);
    EXPECT_EQ(ReadSave("notaslot.ini"), "[save]\nroom=1\n");
    // The ten steps may have restarted the game, so the hud and the controller are looked up again
    // and given their values anew before Esc is tried on the same file.
    Set(First(hnl::hud), hnl::stress_testing, 1);
    Set(First(hnl::persistent_control), hnl::savename, "notaslot");
    RunHud(hnl::hnl_Object_hud_KeyPress_27);
    EXPECT_EQ(ReadSave("notaslot.ini"), "[save]\nroom=1\n");
}

}  // namespace
