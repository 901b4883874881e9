// The title screen's modes and slots, the message box's Enter and the
// graphics toggles, the intro's pages and sounds, and the death tips'
// delay, on the game's own content.
#include "tests/menus/MenusFixture.h"

namespace hnl {
void hnl_Object_message_KeyPress_13(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_intro_manager_KeyPress_32(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_display_tips_KeyPress_32(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

void Press(CObjectInstance* instance) {
    hnl::Frame frame(instance, instance);
    hnl::event_perform(hnl::ev_mouse, hnl::ev_left_press);
}

CObjectInstance* SlotNumbered(const std::vector<CObjectInstance*>& slots, int number) {
    for (CObjectInstance* slot : slots) {
        hnl::Frame frame(slot, slot);
        if (Value(hnl::self[hnl::slot]).Real() == number) return slot;
    }
    return nullptr;
}

// Load and New each open the panel of three slots in their own mode, one
// closing the other; a slot answers only once it has faded in, and then
// starts a new game in its slot or loads the game saved there.
TEST_F(Menus, TheTitleModesKeepOnePanelAndASlotStartsOrLoadsItsGame) {
    StartTheGame();
    CObjectInstance* load = First(hnl::loadprof);
    CObjectInstance* fresh = First(hnl::newprof);
    ASSERT_NE(load, nullptr);
    ASSERT_NE(fresh, nullptr);
    Press(load);
    EXPECT_EQ(Instances(hnl::obj_slots).size(), 3u);
    Press(fresh);
    EXPECT_EQ(Get(load, hnl::clicked), 0);
    EXPECT_EQ(Get(fresh, hnl::clicked), 1);
    std::vector<CObjectInstance*> slots = Instances(hnl::obj_slots);
    ASSERT_EQ(slots.size(), 3u) << "never more than three slots";
    CObjectInstance* first = SlotNumbered(slots, 1);
    ASSERT_NE(first, nullptr);
    Press(first);
    Step(1);
    EXPECT_EQ(RoomName(), "menu") << "a slot pressed as it appears does nothing";
    Step(10);
    Press(first);
    Step(1);
    EXPECT_EQ(RoomName(), "rm_txt");
    EXPECT_EQ(Get(Control(), hnl::savename), Value("save_slot1"));

    // Loading: a slot with a saved room goes there under its own name; an
    // empty slot leaves the title screen as it is.
    WriteSave("save_slot2.ini", "[save]\nroom=" + std::to_string(hnl::room_save1.index) + "\n");
    GoTo("menu");
    Press(First(hnl::loadprof));
    Step(10);
    Press(SlotNumbered(Instances(hnl::obj_slots), 3));
    Step(1);
    EXPECT_EQ(RoomName(), "menu");
    EXPECT_EQ(Get(Hud(), hnl::slot), 3);
    Press(SlotNumbered(Instances(hnl::obj_slots), 2));
    Step(1);
    EXPECT_EQ(RoomName(), "room_save1");
    EXPECT_EQ(Get(Control(), hnl::savename), Value("save_slot2"));
}

// Enter answers the box only while it shows: a pop-up is let go without
// moving the conversation on, any other box moves it on by one.
TEST_F(Menus, EnterAnswersTheBoxOnlyWhileItShows) {
    StartTheGame();
    GoTo("room_save1");
    Create(hnl::guy, 320, 240);
    CObjectInstance* box = First(hnl::message);
    ASSERT_NE(box, nullptr);
    auto enter = [&] { hnl::hnl_Object_message_KeyPress_13(box, box); };
    Set(box, hnl::visible, 0);
    enter();
    EXPECT_EQ(Get(box, hnl::conversation_index), 0) << "a hidden box ignores Enter";
    {
        hnl::Frame frame(Control(), Control());
        hnl::scr_popup(hnl::spr_glass, "Pop-up", "a pop-up");
    }
    ASSERT_EQ(Get(box, hnl::visible), 1);
    enter();
    EXPECT_EQ(Get(box, hnl::popup), 0);
    EXPECT_EQ(Get(box, hnl::conversation_index), 0);
    Step(1);
    EXPECT_EQ(Get(box, hnl::visible), 0);
    EXPECT_TRUE(Instances(hnl::okay).empty());
    {
        hnl::Frame frame(Control(), Control());
        hnl::scr_message(hnl::spr_glass, "Message", "a message");
    }
    enter();
    EXPECT_EQ(Get(box, hnl::conversation_index), 1);
}

// The graphics panel's toggles: two clicks give back the picture and the
// setting; once the panel's okay is gone the toggles go too.
TEST_F(Menus, GraphicsTogglesFlipTheirSettingAndLeaveWithThePanel) {
    StartTheGame();
    GoTo("room_save1");
    Create(hnl::guy, 320, 240);
    CObjectInstance* lighting = First(hnl::foreground_lighting);
    ASSERT_NE(lighting, nullptr);
    Set(lighting, hnl::draw_blood, 0);
    {
        hnl::Frame frame(Control(), Control());
        hnl::scr_message_graphics(hnl::spr_glass, "Graphics", "options");
    }
    CObjectInstance* blood = First(hnl::onoff_blood);
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(Get(blood, hnl::sprite_index), hnl::spr_off.index) << "the setting is off as the panel opens";
    Press(blood);
    EXPECT_EQ(Get(blood, hnl::sprite_index), hnl::spr_on.index);
    EXPECT_EQ(Get(lighting, hnl::draw_blood), 1);
    Press(blood);
    EXPECT_EQ(Get(blood, hnl::sprite_index), hnl::spr_off.index);
    EXPECT_EQ(Get(lighting, hnl::draw_blood), 0);
    Press(First(hnl::okay));
    Step(2);
    EXPECT_EQ(Get(First(hnl::message), hnl::visible), 0);
    EXPECT_TRUE(Instances(hnl::onoff_blood).empty());
    EXPECT_TRUE(Instances(hnl::onoff_surfaces).empty());
}

// The intro pages with its sounds and leads into the first tutorial room;
// a Space on a slide's first steps is ignored.
TEST_F(Menus, TheIntroPagesWithItsSoundsIntoTheTutorial) {
    StartTheGame();
    GoTo("rm_txt");
    CObjectInstance* show = First(hnl::intro_manager);
    ASSERT_NE(show, nullptr);
    {
        hnl::Frame frame(show, show);
        ASSERT_EQ(Value(hnl::array_length_1d(hnl::self[hnl::sprites])).Real(), 9);
    }
    auto space = [&] { hnl::hnl_Object_intro_manager_KeyPress_32(show, show); };
    space();
    EXPECT_EQ(Get(show, hnl::draw_index), 0);
    for (int page = 1; page <= 9; page++) {
        SCOPED_TRACE(page);
        Step(31);
        size_t before = Plays().size();
        space();
        std::vector<AudioPlayRecord> played(Plays().begin() + before, Plays().end());
        EXPECT_EQ(PlaysOf(played, hnl::snd_pellam_hit), page == 5 ? 1 : 0);
        EXPECT_EQ(PlaysOf(played, hnl::snd_confidence_up), page == 8 ? 1 : 0);
        if (page < 9) {
            EXPECT_EQ(Get(show, hnl::draw_index), page);
        }
    }
    Step(1);
    EXPECT_EQ(RoomName(), "rm_tutorial");
}

// The death tips: Space waits two seconds, then restarts the game at once.
TEST_F(Menus, TheTipsScreenTakesSpaceOnlyAfterItsDelay) {
    StartTheGame();
    GoTo("room_save1");
    CObjectInstance* tips = Create(hnl::display_tips, 512, 384);
    EXPECT_EQ(Get(tips, hnl::draw_tip), 1);
    Step(60);
    EXPECT_EQ(Get(tips, hnl::skip_alpha), 0) << "no prompt before step 61";
    hnl::hnl_Object_display_tips_KeyPress_32(tips, tips);
    Step(1);
    EXPECT_EQ(RoomName(), "room_save1") << "Space in the first 60 steps is ignored";
    EXPECT_GT(Get(tips, hnl::skip_alpha).Real(), 0);
    hnl::hnl_Object_display_tips_KeyPress_32(tips, tips);
    Step(2);
    EXPECT_NE(RoomName(), "room_save1") << "the game restarted";
}

}  // namespace
