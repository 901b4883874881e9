// What the screen tests share: the game started on its own content and
// brought to the title room, its cue card and pause menu, and the sounds
// played.
#pragma once

#include <vector>

#include "tests/flow/FlowTestSupport.h"

using hnl::Value;

const int ESCAPE = static_cast<int>(hnl::vk_escape);

inline int PlaysOf(const std::vector<AudioPlayRecord>& plays, const Value& sound) {
    int n = 0;
    for (const AudioPlayRecord& play : plays)
        if (play.sound == sound.Int()) n++;
    return n;
}

class Menus : public FlowTest {
protected:
    // Starts the game with the recorded keys and brings it to the title
    // room in two steps, whether or not this start shows the splash.
    void StartTheGame(const std::vector<InputStateRecord>& input = {}) {
        ASSERT_TRUE(StartGame(GAME_CONTAINER, input)) << Output();
        Step(1);
        if (RoomName() != "menu")
            GoTo("menu");
        else
            Step(1);
        ASSERT_NE(First(hnl::cue_manager), nullptr);
        ASSERT_NE(First(hnl::menu_manager), nullptr);
    }
    // Room zibbo places its own controller; the one from the start of the
    // run, being persistent, would decide as well.
    void EnterZibbo() {
        for (CObjectInstance* controller : Instances(hnl::zibbo_controller)) {
            hnl::Frame frame(controller, controller);
            hnl::instance_destroy();
        }
        hnl::Frame frame(Control(), Control());
        hnl::room_goto(0);
    }
    void ShowCard(const char* card) {
        hnl::Frame frame(Control(), Control());
        hnl::scr_cue(hnl::asset_get_index(card));
    }
    CObjectInstance* Cue() const { return First(hnl::cue_manager); }
    CObjectInstance* Menu() const { return First(hnl::menu_manager); }
};
