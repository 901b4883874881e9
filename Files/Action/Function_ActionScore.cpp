// Score, lives, health and their captions: setting them (with the events
// for running out of lives and health), drawing them and the high-score
// table.
#include <cmath>
#include <string>

#include "Files/Action/Function_Action.h"
#include "Files/Action/Function_ActionInternal.h"
#include "Files/Function/Function_Args.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Score.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// A 32-bit signed total, saturated at the ends.
double Total(double current, double value) {
    double sum = Action_Relative ? current + value : value;
    return Arg_Saturate(sum);
}

void F_ActionSetScore(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    ActionVar_SetReal(self, "score", Total(ActionVar_GetReal(self, "score"), Arg_Round(args, 0)));
}

// Running out of lives or health raises its event in the variable's own
// setter (other event 6 when lives fall from 1 or more below 1, other event 9
// when health falls from above 0 to 0 or below), so writing the variable is
// all an action does.
void F_ActionSetLife(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    ActionVar_SetReal(self, "lives", Total(ActionVar_GetReal(self, "lives"), Arg_Round(args, 0)));
}

void F_ActionSetHealth(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    double value = args[0].real;
    if (Action_Relative) value += ActionVar_GetReal(self, "health");
    ActionVar_SetReal(self, "health", value);
}

// The caption (empty when there is none) followed by the number.
void DrawCounter(CObjectInstance* self, ScriptValue* args, const char* variable) {
    int32_t number = Arg_Saturate(ActionVar_GetReal(self, variable));
    std::string text = Arg_Text(args, 2);
    text += std::to_string(number);
    Text_Draw(ActionArg_Float(args, 0), ActionArg_Float(args, 1), text.c_str(), -1, -1);
}

void F_ActionDrawScore(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    DrawCounter(self, args, "score");
}

void F_ActionDrawLife(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    DrawCounter(self, args, "lives");
}

void F_ActionDrawLifeImages(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    CSprite* sprite = Sprite_Get(Arg_Round(args, 2));
    if (!sprite) return;
    int32_t lives = Arg_Saturate(ActionVar_GetReal(self, "lives"));
    double x = ActionArg_Float(args, 0);
    float y = ActionArg_Float(args, 1);
    for (int32_t i = 0; i < lives; i++) {
        sprite->DrawExt(0, GR_Float(x + static_cast<double>(i) * sprite->width), y, 1, 1, 0, 0xFFFFFF, 1);
    }
}

void F_ActionDrawHealth(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    HealthBarColours colours = Action_HealthBarColours(args[4].real, args[5].real);
    Draw_Healthbar(ActionArg_Float(args, 0), ActionArg_Float(args, 1), ActionArg_Float(args, 2),
                   ActionArg_Float(args, 3), GR_Float(ActionVar_GetReal(self, "health")), colours.back,
                   colours.minimum, colours.middle, colours.maximum, 0, colours.showBack, true);
}

void F_ActionSetCaption(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    const char* const SHOWS[3] = {"show_score", "show_lives", "show_health"};
    const char* const CAPTIONS[3] = {"caption_score", "caption_lives", "caption_health"};
    for (int i = 0; i < 3; i++) {
        ActionVar_SetReal(self, SHOWS[i], Arg_Round(args, 2 * i) == 1 ? 1 : 0);
        ActionVar_SetText(self, CAPTIONS[i], Arg_Text(args, 2 * i + 1));
    }
    // Writing show_score has switched the caption-set flag on.
}

void F_ActionHighscoreShow(ACTION_ARGS) {
    (void)result, (void)argc, (void)args;
    int32_t width = Run_Room ? Run_Room->width : 0, height = Run_Room ? Run_Room->height : 0;
    double left = width / 2 - 100, top = height / 2 - 100;
    Action_CallReals("draw_highscore", self, other, nullptr, {left, top, left + 200, top + 200});
}

void F_ActionHighscoreClear(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Highscore_Clear();
}

const BuiltinRegistration SCORE_ACTIONS[] = {
    ACTION_ENTRY("action_set_score", F_ActionSetScore, 1),
    ACTION_ENTRY("action_set_life", F_ActionSetLife, 1),
    ACTION_ENTRY("action_set_health", F_ActionSetHealth, 1),
    ACTION_ENTRY("action_draw_score", F_ActionDrawScore, 3),
    ACTION_ENTRY("action_draw_life", F_ActionDrawLife, 3),
    ACTION_ENTRY("action_draw_life_images", F_ActionDrawLifeImages, 3),
    ACTION_ENTRY("action_draw_health", F_ActionDrawHealth, 6),
    ACTION_ENTRY("action_set_caption", F_ActionSetCaption, 6),
    ACTION_ENTRY("action_highscore_show", F_ActionHighscoreShow, 11),
    ACTION_ENTRY("action_highscore_clear", F_ActionHighscoreClear, 0),
};

}  // namespace

ActionFamily ActionFamily_Score() {
    return {SCORE_ACTIONS, static_cast<int32_t>(sizeof SCORE_ACTIONS / sizeof SCORE_ACTIONS[0])};
}
