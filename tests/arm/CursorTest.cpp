// The cursor: it follows the mouse in every step stage, hides the system
// pointer, and draws the crosshair of whatever is in hand.
#include "tests/arm/ArmGame.h"

namespace {

class Cursor : public ArmTest {};

TEST_F(Cursor, TheCursorFollowsTheMouseAndHidesThePointer) {
    Begin({{1, {.x = 650, .y = 250}}, {4, {.x = 120, .y = 500}}}, 6);
    Step(2);
    EXPECT_EQ(Real(cursor, hnl::x), 650);
    EXPECT_EQ(Real(cursor, hnl::y), 250);
    EXPECT_EQ(Global(hnl::cursor_sprite).Real(), -1);
    Step(2);
    EXPECT_EQ(Real(cursor, hnl::x), 120);
    EXPECT_EQ(Real(cursor, hnl::y), 500);
}

// Every crosshair, at rest and at a wide spread, with and without the
// warning and with and without a player to sight to, draws without a
// runtime error and leaves the drawing colour white.
TEST_F(Cursor, EveryCrosshairDrawsAndLeavesTheColourWhite) {
    Begin();
    Step(2);
    const char* words[] = {"sawedoff", "rocket", "rifle", "assault", "pistol", "hsniper", "rail",
                           "roach_pistol", "sub", "carbine", "charge", "blaster", "gas", "hunter",
                           "tracker", "laser", "sniper", "long", "bow", "empty"};
    Set(cursor, hnl::x, 600);
    Set(cursor, hnl::y, 300);
    for (bool warning : {false, true}) {
        for (double spread : {0.0, 2.9, 3.0, 80.0}) {
            for (const char* word : words) {
                Set(hud, hnl::current_item, word);
                Set(hud, hnl::inaccuracy, spread);
                Set(hud, hnl::draw_underwater_counter, warning ? 40 : 0);
                Set(arm, hnl::burst, spread > 3 ? 2 : 0);
                Run(hnl::hnl_Object_cursor_Draw_0, cursor);
                EXPECT_TRUE(Running()) << word << " " << spread;
                On(cursor, [&] { EXPECT_EQ(hnl::draw_get_colour().Real(), 16777215) << word; });
            }
        }
    }
    Clear(hnl::guy);
    Step(1);
    ASSERT_EQ(Count(hnl::arm), 0u);
    for (const char* word : words) {
        Set(hud, hnl::current_item, word);
        Run(hnl::hnl_Object_cursor_Draw_0, cursor);
        EXPECT_TRUE(Running()) << word;
    }
    EXPECT_EQ(Output().find("rror"), std::string::npos) << Output();
}

}  // namespace
