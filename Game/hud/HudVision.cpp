// The hud's F key switches the worn vision helmet's mode off and on: heat
// vision for "sgol_helmet", night vision for "cwraith_helmet". Within three
// steps of a panel, the shop, the menu or the intro the key does nothing.
// The M key has a handler that does nothing.
#include "HNL_Names.h"

namespace hnl {
namespace {

void Toggle(const char* worn, Var& mode) {
    if (!(self[helmet] == worn && self[theyre_gone] > 3)) return;
    self[mode] = Value(self[mode]).Int() ^ 1;
    audio_play_sound(snd_select_item, 4, false);
}

}  // namespace

HNL_EVENT(hnl_Object_hud_KeyPress_70) {
    Toggle("sgol_helmet", heat_vision);
    Toggle("cwraith_helmet", night_vision);
}

HNL_EVENT(hnl_Object_hud_KeyPress_77) {}

}  // namespace hnl
