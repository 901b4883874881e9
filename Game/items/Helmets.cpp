// The ten helmet pickups and the nine broken helmets. A helmet lying in
// the world carries its own hit points and adhesion; a right press within
// reach drops the worn helmet and puts this one on, and a helmet worn out
// below 0.05 turns into its broken remains, which are only examined. The
// cowboy hat never breaks.
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
using pickups::InReach;
using pickups::Inspect;

namespace {

// What putting the helmet on brings besides protection. Heat vision is handled wholly in
// ItemsHelmetExtras, but night vision is split: its cue is there and its switch is in
// ItemsHelmetPress.
enum class Extra { None, Miner, NightVision, HeatVision };

// The data that separates one helmet from another. hpMax and adhesionMax name fields of the hud,
// not values, so they are looked up when a helmet is created.
struct HelmetKind {
    const char* word;
    const Var* hpMax;
    const Var* adhesionMax;
    ScriptEntry card;
    const Object* broken;  // none for the cowboy hat
    bool wornTest;         // whether the kind counts as carried when worn
    Extra extra;
};

// The inherited event runs first, so the values set here stand. The maximum is read once, so a
// later change to the hud's field doesn't reach helmets that already exist.
void ItemsHelmetCreate(const HelmetKind& kind) {
    event_inherited();
    self[hp] = hud[*kind.hpMax];
    self[hp_max] = self[hp];
    self[adhesion] = hud[*kind.adhesionMax];
}

// The wear test is skipped in any step where Inspect returns false. A helmet at 0.04 hit points
// turns into its remains, one at exactly 0.05 does not, and a kind with a null broken object is
// never changed.
void ItemsHelmetEndStep(const HelmetKind& kind) {
    if (!Inspect(kind.card, false, false)) return;
    if (kind.broken && self[hp] < 0.05) instance_change(*kind.broken, true);
}

// Each cue plays once, guarded by its flag on the hud. Heat vision itself is switched on at every
// wearing, which is why it sits outside the flag test.
void ItemsHelmetExtras(Extra extra) {
    if (extra == Extra::Miner && hud[seen_mine_helm] == 0) {
        hud[seen_mine_helm] = 1;
        scr_cue(cue_mine_helm);
    }
    if (extra == Extra::NightVision && hud[seen_array][0] == 0) {
        hud[seen_array][0] = 1;
        scr_cue(cue_night_vision);
    }
    if (extra == Extra::HeatVision) {
        if (hud[seen_array][1] == 0) {
            hud[seen_array][1] = 1;
            scr_cue(cue_sgol_helm);
        }
        hud[heat_vision] = 1;
    }
}

// Drops the worn helmet, then wears this one with its own hit points and
// full adhesion.
void ItemsHelmetPress(const HelmetKind& kind) {
    // Operator 2 is "greater than", so the counter must be above 5. At 5 or below the press is
    // ignored, and so it is when there is no player.
    if (!(action_if_variable(self[counter], 5, 2) > 0.5) || !instance_exists(guy)) return;
    if (!InReach()) return;
    // Slot 9 is the helmet's. The drop has to come before the test for "none" below, otherwise a
    // player who already wears a helmet could never change it.
    scr_drop_item(9);
    // The two look-ups are different scripts, and wornTest chooses which one decides whether this
    // kind is already carried.
    bool carried = kind.wornTest ? scr_armor_item_has(kind.word) > 0.5 : scr_item_has(kind.word) > 0.5;
    if (carried) return;
    if (!(string(hud[helmet]) == Value("none"))) return;
    // When the assignment fails, this helmet stays in the world with its state unchanged.
    // Everything below relies on it having succeeded.
    if (!(scr_assign_armor_item(kind.word, 1, 9) > 0.5)) return;
    ItemsHelmetExtras(kind.extra);
    // If the item profile is linked to this helmet, it is hidden and unlinked before the instance
    // goes, so it doesn't keep the id of a destroyed helmet.
    if (item_profile[hp_idlink] == self[id]) {
        item_profile[visible] = 0;
        item_profile[hp_idlink] = 0;
    }
    if (kind.extra == Extra::NightVision) hud[night_vision] = 1;
    hud[helmet] = kind.word;
    // Wear travels with the helmet: one picked up with half its hit points is worn with half, not
    // with the kind's maximum.
    hud[helmet_hp] = self[hp];
    hud[adhesion] = self[adhesion];
    // The worn maximum is taken from this helmet's own adhesion, so both hud fields start equal.
    // With an adhesion of 30 the hud holds 30 of 30.
    hud[adhesion_max] = self[adhesion];
    // Must stay last, since the lines above still read this instance's fields.
    instance_destroy();
}

// The only kind with wornTest set, so its carried test goes through scr_armor_item_has.
const HelmetKind GOLD{"gold_helmet",          &gold_helmet_hp_max,  &gold_helmet_adhesion_max,
                      hnl_Script_scr_research_gold_helmet, &gold_helmet_broken, true, Extra::None};
const HelmetKind MINE{"mine_helmet",          &mine_helmet_hp_max,  &mine_helmet_adhesion_max,
                      hnl_Script_scr_research_mine_helmet, &mine_helmet_broken, false, Extra::Miner};
// The one kind that switches on night vision.
const HelmetKind CWRAITH{"cwraith_helmet",    &cwraith_helmet_hp_max, &cwraith_helmet_adhesion_max,
                         hnl_Script_scr_research_cwraith_helmet, &cwraith_helmet_broken, false, Extra::NightVision};
const HelmetKind RWRAITH{"rwraith_helmet",    &rwraith_helmet_hp_max, &rwraith_helmet_adhesion_max,
                         hnl_Script_scr_research_rwraith_helmet, &rwraith_helmet_broken, false, Extra::None};
const HelmetKind AROACH{"aroach_helmet",      &aroach_helmet_hp_max, &aroach_helmet_adhesion_max,
                        hnl_Script_scr_research_aroach_helmet, &aroach_helmet_broken, false, Extra::None};
const HelmetKind EXGOL{"exgol_helmet",        &exgol_helmet_hp_max, &exgol_helmet_adhesion_max,
                       hnl_Script_scr_research_exgol_helmet, &exgol_helmet_broken, false, Extra::None};
// The null here is what keeps ItemsHelmetEndStep from ever changing this one, however low its hit
// points fall.
const HelmetKind COWBOY{"cowboy_helmet",      &cowboy_helmet_hp_max, &cowboy_helmet_adhesion_max,
                        hnl_Script_scr_research_cowboy_helmet, nullptr, false, Extra::None};
// The one kind that switches on heat vision.
const HelmetKind SGOL{"sgol_helmet",          &sgol_helmet_hp_max,  &sgol_helmet_adhesion_max,
                      hnl_Script_scr_research_sgol_helmet, &sgol_helmet_broken, false, Extra::HeatVision};
const HelmetKind MWRAITH{"mwraith_helmet",    &mwraith_helmet_hp_max, &mwraith_helmet_adhesion_max,
                         hnl_Script_scr_research_mwraith_helmet, &mwraith_helmet_broken, false, Extra::None};
const HelmetKind WRAITH{"wraith_helmet",      &wraith_helmet_hp_max, &wraith_helmet_adhesion_max,
                        hnl_Script_scr_research_wraith_helmet, &wraith_helmet_broken, false, Extra::None};

}  // namespace

// Joins an object's three events to its row of data. The name is pasted into the handlers' names,
// so it must be the object's exact name, while kind is one of the constants above.
#define HELMET_EVENTS(name, kind)                                         \
    HNL_EVENT(hnl_Object_##name##_Create_0) { ItemsHelmetCreate(kind); }  \
    HNL_EVENT(hnl_Object_##name##_Step_2) { ItemsHelmetEndStep(kind); }   \
    HNL_EVENT(hnl_Object_##name##_Mouse_5) { ItemsHelmetPress(kind); }

// A new helmet needs both a HelmetKind and a line here; without the line none of the shared
// handlers is defined for it.
HELMET_EVENTS(gold_helmet, GOLD)
HELMET_EVENTS(mine_helmet, MINE)
HELMET_EVENTS(cwraith_helmet, CWRAITH)
HELMET_EVENTS(rwraith_helmet, RWRAITH)
HELMET_EVENTS(aroach_helmet, AROACH)
HELMET_EVENTS(exgol_helmet, EXGOL)
HELMET_EVENTS(cowboy_helmet, COWBOY)
HELMET_EVENTS(sgol_helmet, SGOL)
HELMET_EVENTS(mwraith_helmet, MWRAITH)
HELMET_EVENTS(wraith_helmet, WRAITH)

// The broken helmets are only examined; a right press does nothing.
#define BROKEN_EVENTS(name)                                                                        \
    HNL_EVENT(hnl_Object_##name##_Step_2) { Inspect(hnl_Script_scr_research_##name, false, false); } \
    HNL_EVENT(hnl_Object_##name##_Mouse_5) {}

BROKEN_EVENTS(sgol_helmet_broken)
BROKEN_EVENTS(wraith_helmet_broken)
BROKEN_EVENTS(mine_helmet_broken)
BROKEN_EVENTS(mwraith_helmet_broken)
BROKEN_EVENTS(gold_helmet_broken)
BROKEN_EVENTS(rwraith_helmet_broken)
BROKEN_EVENTS(aroach_helmet_broken)
BROKEN_EVENTS(cwraith_helmet_broken)
BROKEN_EVENTS(exgol_helmet_broken)

}  // namespace hnl
