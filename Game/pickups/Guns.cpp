// The gun pickups and the two tools. A gun carries a load of rounds, drawn
// from its clip capacity a step after it appears (five for the roach
// pistol) or handed over by the code that made it mid-room. Walking over a
// gun the player already carries moves the load into that gun's reserve
// while the reserve is below its carrying maximum; a right press from near
// enough takes the gun into a free slot, or only its load when the gun is
// already carried. The first take of some guns shows their cue card.
#include "Game/damage/Guns.h"
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
namespace {
using namespace pickups;

// The gun table is the one the reload reads; every gun pickup has its row.
const Gun& GunNamed(const char* word) { return *Gun_Find(Value(word)); }

bool IsRail(const Gun& gun) { return gun.load == GunLoad::Clips5to8; }
bool IsBow(const Gun& gun) { return gun.load == GunLoad::Bolts; }

// Clip capacity x clips carried x the gun's multiplier; the rail's rounded
// down.
Value CarryMax(const Gun& gun) {
    Value most = Value(hud[gun.clipCap]) * hud[swag_vars][10] * hud[gun.mclipScaler];
    return IsRail(gun) ? floor(most) : most;
}

void Create(const Gun& gun) {
    self[alarm][0] = gun.loadAfter;
    event_inherited();
}

void DrawLoad(const Gun& gun) {
    Value c = gun.load == GunLoad::Rockets ? Value(0) : Value(hud[gun.clipCap]);
    switch (gun.load) {
        case GunLoad::Clips5to6: self[drop_ammo_amount] = ceil(random_range(5 * c, 6 * c)); break;
        case GunLoad::Clips5to8: self[drop_ammo_amount] = ceil(random_range(5 * c, 8 * c)); break;
        case GunLoad::Rockets: self[drop_ammo_amount] = ceil(random_range(8, 10)); break;
        case GunLoad::Bolts: self[drop_ammo_amount] = ceil(random(2 * c)); break;
    }
    TakeHandOver();
}

void Touch(const Gun& gun) {
    if (!(scr_item_has(gun.word) > 0.5)) return;
    if (IsBow(gun)) {
        hud[gun.ammo] = Value(hud[gun.ammo]) + self[drop_ammo_amount];
        instance_destroy();
        return;
    }
    if (Value(hud[gun.ammo]) < CarryMax(gun)) {
        hud[gun.ammo] = Value(hud[gun.ammo]) + self[drop_ammo_amount];
        audio_play_sound(snd_pick_up_item, 3, false);
        instance_destroy();
    }
}

// The full-reserve test comes first, wherever the player stands; then the
// reach; a carried gun takes only the load, and no slot.
void RightPress(const Gun& gun) {
    if (!instance_exists(guy)) return;
    if (!IsBow(gun) && Value(hud[gun.ammo]) >= CarryMax(gun)) {
        scr_fail_ammo_maxed();
        return;
    }
    if (!InReach()) return;
    if (scr_item_has(gun.word) > 0.5) {
        hud[gun.ammo] = Value(hud[gun.ammo]) + self[drop_ammo_amount];
        instance_destroy();
        return;
    }
    if (!(scr_assign_item(gun.word, 1) > 0.5)) return;
    if (gun.seen != nullptr && hud[*gun.seen] == 0) {
        hud[*gun.seen] = 1;
        scr_cue(asset_get_index(gun.cue));
    }
    hud[gun.ammo] = Value(hud[gun.ammo]) + self[drop_ammo_amount];
    instance_destroy();
}

void ToolPress(const char* word) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_assign_item(word, 1) > 0.5) instance_destroy();
}

}  // namespace

#define GUN_EVENTS(w)                                                                        \
    HNL_EVENT(hnl_Object_##w##_Create_0) { Create(GunNamed(#w)); }                           \
    HNL_EVENT(hnl_Object_##w##_Alarm_0) { DrawLoad(GunNamed(#w)); }                          \
    HNL_EVENT(hnl_Object_##w##_Step_2) { Inspect(hnl_Script_scr_profile_##w, true, false); } \
    HNL_EVENT(hnl_Object_##w##_Collision_75) { Touch(GunNamed(#w)); }                        \
    HNL_EVENT(hnl_Object_##w##_Mouse_5) { RightPress(GunNamed(#w)); }

GUN_EVENTS(rail)
GUN_EVENTS(pistol)
GUN_EVENTS(hsniper)
GUN_EVENTS(sub)
GUN_EVENTS(roach_pistol)
GUN_EVENTS(sawedoff)
GUN_EVENTS(long)
GUN_EVENTS(hunter)
GUN_EVENTS(charge)
GUN_EVENTS(launcher)
GUN_EVENTS(rocket)
GUN_EVENTS(rifle)
GUN_EVENTS(carbine)
GUN_EVENTS(laser)
GUN_EVENTS(gas)
GUN_EVENTS(blaster)
GUN_EVENTS(tracker)
GUN_EVENTS(assault)
GUN_EVENTS(bow)

#undef GUN_EVENTS

// The pistol's drawing leaves the prompt's text settings behind, whatever
// the inherited drawing left.
HNL_EVENT(hnl_Object_pistol_Draw_0) {
    event_inherited();
    draw_set_colour(c_white);
    draw_set_font(fnt_hud);
    draw_set_halign(fa_center);
    draw_set_valign(fa_top);
}

HNL_EVENT(hnl_Object_trowel_Step_2) { Inspect(hnl_Script_scr_research_trowel, false, true); }
HNL_EVENT(hnl_Object_trowel_Mouse_5) { ToolPress("trowel"); }
HNL_EVENT(hnl_Object_pick_Step_2) { Inspect(hnl_Script_scr_research_pick, false, true); }
HNL_EVENT(hnl_Object_pick_Mouse_5) { ToolPress("pick"); }

}  // namespace hnl
