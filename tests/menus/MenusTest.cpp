// The screens and overlays on the game's own content: the boot splash and
// its mark in "intro.ini", the title's music, the slot panel's play-time
// text, the cue card's time-out and Escape, the pause menu under a cue card,
// and the message box's refusal sound.

#include <cstdio>

#include "Game/flow/SlotPanelText.h"
#include "tests/menus/MenusFixture.h"

namespace {

TEST(SlotPanelTime, ReadsAsThePanelWritesIt) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "Time Played: "},
        {59, "Time Played: 1 minute"},
        {60, "Time Played: 1 minute"},
        {61, "Time Played: 2 minutes"},
        {3600, "Time Played: 1 hour : "},
        {7260, "Time Played: 2 hours1 minute"},
    };
    for (const Case& c : cases) EXPECT_EQ(hnl::SlotPanel_TimePlayed(c.seconds), c.text) << c.seconds;
}

// Without the mark the splash runs to the title room and leaves the mark;
// with it, room zibbo moves on at the end of its first frame.
TEST_F(Menus, TheSplashRunsOnceAndMarksTheInstall) {
    StartTheGame();
    std::remove((SaveArea() + "intro.ini").c_str());
    EnterZibbo();
    Step(1);
    ASSERT_EQ(RoomName(), "zibbo");
    EXPECT_EQ(Instances(hnl::zibbo_generic).size(), 4u);
    EXPECT_NE(ReadSave("intro.ini").find("[staap]"), std::string::npos);
    int steps = 0;
    while (RoomName() == "zibbo" && steps < 400) {
        Step(1);
        steps++;
    }
    EXPECT_EQ(RoomName(), "menu");
    EXPECT_GE(steps, 265);
    EXPECT_LE(steps, 275);

    // The mark holds any value: only the section counts.
    WriteSave("intro.ini", "[staap]\ndo_staap=0\n");
    EnterZibbo();
    Step(1);
    EXPECT_EQ(RoomName(), "zibbo");
    EXPECT_TRUE(Instances(hnl::zibbo_generic).empty());
    Step(1);
    EXPECT_EQ(RoomName(), "menu");
}

// The menu music starts in the hud's game-start handler, and no hud is there
// when a game starts: a launch runs the splash (the first room), the title
// room's controller makes the hud afterwards, and a restart drops it. So the
// title is silent at a launch, and after a game the title keeps the area's
// music, which nothing stops when the game ends.
TEST_F(Menus, TheTitleIsSilentAtALaunchAndKeepsTheAreasMusicAfterARestart) {
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    ASSERT_EQ(RoomName(), "zibbo");
    int steps = 0;
    while (RoomName() != "menu" && steps < 400) {
        Step(1);
        steps++;
    }
    ASSERT_EQ(RoomName(), "menu");
    ASSERT_NE(First(hnl::hud), nullptr) << "the title room makes the hud";
    Step(90);  // three seconds at the room's speed
    EXPECT_TRUE(Plays().empty()) << "no sound at all from the launch to three seconds into the title";

    GoTo("rm_down_tutorial");
    Step(30);
    Value area_music = hnl::mus_tutorial_dungeon;
    ASSERT_EQ(PlaysOf(Plays(), area_music), 1);
    {
        hnl::Frame frame(Control(), Control());
        hnl::game_restart();
    }
    Step(1);
    EXPECT_EQ(RoomName(), "zibbo") << "a restart begins in the first room again";
    EXPECT_EQ(First(hnl::hud), nullptr) << "the restart drops the hud";
    for (steps = 0; RoomName() != "menu" && steps < 400; steps++) Step(1);
    ASSERT_EQ(RoomName(), "menu");
    Step(90);
    EXPECT_EQ(PlaysOf(Plays(), hnl::mus_menu), 0);
    EXPECT_EQ(hnl::audio_is_playing(area_music), 1) << "the area's music plays on over the title";
}

TEST_F(Menus, ACardLeftAloneGoesAfter420StepsAndEscapeTakesItAtOnce) {
    StartTheGame();
    ShowCard("spr_glass");
    ASSERT_EQ(Get(Cue(), hnl::visible), 1);
    Step(419);
    EXPECT_EQ(Get(Cue(), hnl::visible), 1) << "still up on its 419th step";
    Step(1);
    EXPECT_EQ(Get(Cue(), hnl::visible), 0);
}

TEST_F(Menus, EscapeTakesTheCardAwayAtOnce) {
    // The key is pressed in step 4 of the run: the card is shown in step 2.
    StartTheGame(Keys(6, {{4, {ESCAPE}}}));
    ShowCard("spr_glass");
    Step(1);
    EXPECT_EQ(Get(Cue(), hnl::visible), 1);
    Step(1);
    EXPECT_EQ(Get(Cue(), hnl::visible), 0);
}

// A Controls card over the pause menu blocks its buttons; an Escape after
// the menu's first ten steps closes the card and the menu together.
TEST_F(Menus, AControlsCardOverThePauseMenu) {
    const int escape_open = 5, escape_close = 25;
    StartTheGame(Keys(60, {{escape_open, {ESCAPE}}, {escape_close, {ESCAPE}}}));
    GoTo("room_save1");
    Create(hnl::guy, 320, 240);
    while (Get(Menu(), hnl::visible) == 0 && Running()) Step(1);
    ASSERT_EQ(Get(Menu(), hnl::visible), 1);
    std::vector<CObjectInstance*> buttons = Instances(hnl::menu_clickable_generic);
    ASSERT_EQ(buttons.size(), 3u);
    {
        hnl::Frame frame(buttons[0], buttons[0]);
        hnl::event_perform(hnl::ev_mouse, hnl::ev_left_press);  // Controls
    }
    ASSERT_EQ(Get(Cue(), hnl::visible), 1);
    {
        hnl::Frame frame(buttons[2], buttons[2]);
        hnl::event_perform(hnl::ev_mouse, hnl::ev_left_press);  // Main Menu
    }
    Step(1);
    EXPECT_EQ(RoomName(), "room_save1") << "Main Menu does nothing under a card";
    Step(escape_close - escape_open + 1);
    EXPECT_EQ(Get(Cue(), hnl::visible), 0);
    Step(6);
    EXPECT_EQ(Get(Menu(), hnl::visible), 0);
}

TEST_F(Menus, NotificationsPlayTheRefusalSoundOnlyForARefusal) {
    StartTheGame();
    struct Case {
        const char* text;
        int denied, popup;
    } cases[] = {
        {"You need to get closer.", 1, 0},
        {"health is already full.", 1, 0},
        {"You need to get closer. This chest opens from the left.", 0, 1},
    };
    for (const Case& c : cases) {
        {
            hnl::Frame frame(Control(), Control());
            hnl::audio_stop_all();
        }
        size_t before = Plays().size();
        {
            hnl::Frame frame(Control(), Control());
            hnl::scr_notification(hnl::spr_glass, "Notification", c.text);
        }
        std::vector<AudioPlayRecord> played(Plays().begin() + before, Plays().end());
        EXPECT_EQ(PlaysOf(played, hnl::snd_denied), c.denied) << c.text;
        EXPECT_EQ(PlaysOf(played, hnl::snd_popup), c.popup) << c.text;
    }
}

}  // namespace

namespace {

// A goal met and the next given in one step: the second banner waits its
// turn and outlives the first; the hud keeps the second text.
TEST_F(Menus, ASecondObjectiveBannerWaitsForTheFirst) {
    StartTheGame();
    GoTo("room_save1");
    {
        hnl::Frame frame(Hud(), Hud());
        hnl::scr_objective("Objective Complete", "Loot the Cave", 1);
        hnl::scr_objective("New Objective", "Find an Access Unit", 0);
    }
    std::vector<CObjectInstance*> banners = Instances(hnl::objective);
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(Get(banners[1], hnl::image_alpha), -0.5);
    Value texts = Get(Hud(), hnl::string_vars);
    EXPECT_EQ(Value(texts[1]), Value("Find an Access Unit"));
    Step(40);
    EXPECT_EQ(Instances(hnl::objective).size(), 1u) << "a completed banner alone lasts 34 steps";
    Step(80);
    EXPECT_EQ(Instances(hnl::objective).size(), 1u) << "the waiting banner lasts 129 steps";
    Step(12);
    EXPECT_TRUE(Instances(hnl::objective).empty());
}

}  // namespace

namespace {

// A scene of two slides: a Space within a slide's first 30 steps is
// ignored; the second accepted Space sends the figure away and ends it.
TEST_F(Menus, AStoryScenePagesOnlyAfterItsDelayAndEndsAfterItsSlides) {
    const int space = static_cast<int>(hnl::vk_space);
    StartTheGame(Keys(90, {{10, {space}}, {40, {space}}, {75, {space}}}));
    GoTo("room_save1");
    CObjectInstance* figure = Create(hnl::vask, 600, 300);
    CObjectInstance* show = Create(hnl::intro_manager, 0, 0);
    {
        hnl::Frame frame(show, show);
        hnl::self[hnl::sprites][0] = hnl::spr_glass;
        hnl::self[hnl::sprites][1] = hnl::spr_glass;
    }
    Step(8);  // through step 11
    EXPECT_EQ(Get(show, hnl::draw_index), 0) << "Space on a slide's first steps is ignored";
    Step(30);  // through step 41
    EXPECT_EQ(Get(show, hnl::draw_index), 1);
    Step(40);  // through step 81
    EXPECT_EQ(Get(figure, hnl::shoo), 1);
    EXPECT_TRUE(Instances(hnl::intro_manager).empty());
}

}  // namespace
