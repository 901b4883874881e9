// Choosing the slot in hand: the wheel steps through the bar (0 to 8), Q and
// E through all eleven slots, the digit keys pick one. Each choice drops a
// throw being charged and clicks; nothing moves while the item lock is set.
// The item in hand follows at the step of the same frame.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

using Rule = Value (*)(const Value& index);

void StopTechnoWhile(bool holdingOrange) {
    if (holdingOrange && audio_is_playing(snd_techno)) audio_stop_sound(snd_techno);
}

void Select(Rule rule, const Resource& click) {
    if (self[item_hold]) return;
    Hud_KeepSelectionReadable();
    StopTechnoWhile(self[current_item] == "glowstick_orange");
    self[current_item_index] = rule(self[current_item_index]);
    StopTechnoWhile(self[slots][self[current_item_index]] == "glowstick_orange");
    arm[toss_power] = 0;
    audio_play_sound_at(click, 0, 0, 0, 350, 800, 1, false, 4);
}

Value BarForward(const Value& i) { return i < 8 ? i + 1 : Value(0); }
Value BarBack(const Value& i) { return i > 0 ? i - 1 : Value(8); }
Value AllForward(const Value& i) { return i < 10 ? i + 1 : Value(0); }
Value AllBack(const Value& i) { return i > 0 ? i - 1 : Value(10); }

template <int Slot>
Value Pick(const Value&) {
    return Slot;
}

}  // namespace

HNL_EVENT(hnl_Object_hud_Mouse_61) { Select(BarForward, snd_select_high); }
HNL_EVENT(hnl_Object_hud_Mouse_60) { Select(BarBack, snd_select_low); }
HNL_EVENT(hnl_Object_hud_KeyPress_69) { Select(AllForward, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_81) { Select(AllBack, snd_select_low); }
// The keyboard row: 1 to 9 pick the bar's slots 0 to 8, 0 the helmet slot.
HNL_EVENT(hnl_Object_hud_KeyPress_49) { Select(Pick<0>, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_50) { Select(Pick<1>, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_51) { Select(Pick<2>, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_52) { Select(Pick<3>, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_53) { Select(Pick<4>, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_54) { Select(Pick<5>, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_55) { Select(Pick<6>, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_56) { Select(Pick<7>, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_57) { Select(Pick<8>, snd_select_high); }
HNL_EVENT(hnl_Object_hud_KeyPress_48) { Select(Pick<9>, snd_select_high); }

}  // namespace hnl
