// The melee weapons lying in the world and their broken forms. A pickup
// carries its own durability (full when made; the drop key sets the worn
// value after); a right press from near enough hands it to the player's
// weapon of that kind, moves the pickup out of the room and removes it 100
// End Steps later. A weapon already carried is refused with a sound. The
// broken forms are only looked at.
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
namespace {
using namespace pickups;

struct Melee {
    const char* word;
    const Var* hpVar;
    const Var* maxVar;
};

const Melee kKatana{"katana", &katana_hp, &katana_hp_max};
const Melee kCleaver{"cleaver", &cleaver_hp, &cleaver_hp_max};
const Melee kKnife{"knife", &knife_hp, &knife_hp_max};
const Melee kAxe{"axe", &axe_hp, &axe_hp_max};

void Create(const Melee& weapon) {
    event_inherited();
    self[hp] = hud[*weapon.maxVar];
    self[hp_max] = self[hp];
    self[destroy_counter] = -1;
}

void RightPress(const Melee& weapon) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_item_has(weapon.word) > 0.5) {
        audio_play_sound(snd_denied, 3, false);
        return;
    }
    if (!(scr_assign_item(weapon.word, 1) > 0.5)) return;
    if (&weapon == &kKnife && hud[seen_knife] == 0) {
        hud[seen_knife] = 1;
        scr_cue(cue_knife);
    }
    hud[*weapon.hpVar] = self[hp];
    self[x] = -200;
    self[destroy_counter] = 100;
}

// After the take: one count an End Step with the player, then removal.
void EndStep(ScriptEntry card) {
    if (!Inspect(card, false, true)) return;
    if (self[destroy_counter] > 0) {
        self[destroy_counter] -= 1;
        if (self[destroy_counter] == 0) instance_destroy();
    }
}

bool InTurnedRoom() { return global[room] == Value(room10_top3.index); }

}  // namespace

HNL_EVENT(hnl_Object_katana_Create_0) { Create(kKatana); }
HNL_EVENT(hnl_Object_knife_Create_0) { Create(kKnife); }
HNL_EVENT(hnl_Object_axe_Create_0) { Create(kAxe); }
HNL_EVENT(hnl_Object_cleaver_Create_0) {
    Create(kCleaver);
    if (InTurnedRoom()) self[image_angle] = 90;
}

HNL_EVENT(hnl_Object_katana_Mouse_5) { RightPress(kKatana); }
HNL_EVENT(hnl_Object_cleaver_Mouse_5) { RightPress(kCleaver); }
HNL_EVENT(hnl_Object_knife_Mouse_5) { RightPress(kKnife); }
HNL_EVENT(hnl_Object_axe_Mouse_5) { RightPress(kAxe); }

HNL_EVENT(hnl_Object_katana_Step_2) { EndStep(hnl_Script_scr_research_katana); }
HNL_EVENT(hnl_Object_knife_Step_2) { EndStep(hnl_Script_scr_research_knife); }
HNL_EVENT(hnl_Object_axe_Step_2) { EndStep(hnl_Script_scr_research_axe); }
HNL_EVENT(hnl_Object_cleaver_Step_2) {
    if (InTurnedRoom()) self[image_angle] = 90;
    EndStep(hnl_Script_scr_research_cleaver);
}

HNL_EVENT(hnl_Object_katana_broken_Step_2) { Inspect(hnl_Script_scr_research_katana_broken, false, false); }
HNL_EVENT(hnl_Object_knife_broken_Step_2) { Inspect(hnl_Script_scr_research_knife_broken, false, false); }
HNL_EVENT(hnl_Object_axe_broken_Step_2) { Inspect(hnl_Script_scr_research_axe_broken, false, false); }
HNL_EVENT(hnl_Object_cleaver_broken_Step_2) { Inspect(hnl_Script_scr_research_cleaver_broken, false, false); }

// A broken weapon cannot be taken.
HNL_EVENT(hnl_Object_katana_broken_Mouse_5) {}
HNL_EVENT(hnl_Object_knife_broken_Mouse_5) {}
HNL_EVENT(hnl_Object_axe_broken_Mouse_5) {}
HNL_EVENT(hnl_Object_cleaver_broken_Mouse_5) {}

}  // namespace hnl
