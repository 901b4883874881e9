// The gun pickups and the two tools. A gun carries a load of rounds, drawn
// from its clip capacity a step after it appears (five for the roach
// pistol) or handed over by the code that made it mid-room. Walking over a
// gun the player already carries moves the load into that gun's reserve
// while the reserve is below its carrying maximum; a right press from near
// enough takes the gun into a free slot, or only its load when the gun is
// already carried. The first take of some guns shows their cue card.
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
namespace {
using namespace pickups;

enum class Load { Clips5to6, Clips5to8, Rockets, Bolts };

struct Gun {
    const char* word;
    const Var* reserve;
    const Var* clipCap;
    const Var* scaler;
    Load load;
    int loadAfter;  // steps from creation to the load
    const Var* seen;
    const char* cue;  // the cue card, looked up by name
};

#define GUN(w, load, after, seen, cue) \
    { #w, &w##_ammo, &w##_clip_cap, &w##_mclip_scaler, load, after, seen, cue }

const Gun kGuns[] = {
    GUN(rail, Load::Clips5to8, 1, &seen_rail, "cue_rail"),
    GUN(pistol, Load::Clips5to6, 1, &seen_firstgun, "cue_firstgun"),
    GUN(hsniper, Load::Clips5to6, 1, &seen_hsniper, "cue_hsniper"),
    GUN(sub, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(roach_pistol, Load::Clips5to6, 5, nullptr, nullptr),
    GUN(sawedoff, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(long, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(hunter, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(charge, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(launcher, Load::Clips5to6, 1, &seen_launcher, "cue_launcher"),
    GUN(rocket, Load::Rockets, 1, nullptr, nullptr),
    GUN(rifle, Load::Clips5to6, 1, &seen_roach_rifle, "cue_roach_rifle"),
    GUN(carbine, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(laser, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(gas, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(blaster, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(tracker, Load::Clips5to6, 1, nullptr, nullptr),
    GUN(assault, Load::Clips5to6, 1, &seen_assault, "cue_assault"),
    GUN(bow, Load::Bolts, 1, nullptr, nullptr),
};

#undef GUN

const Gun& GunNamed(const char* word) {
    for (const Gun& gun : kGuns)
        if (Value(gun.word) == Value(word)) return gun;
    return kGuns[0];
}

bool IsRail(const Gun& gun) { return gun.load == Load::Clips5to8; }
bool IsBow(const Gun& gun) { return gun.load == Load::Bolts; }

// Clip capacity x clips carried x the gun's multiplier; the rail's rounded
// down.
Value CarryMax(const Gun& gun) {
    Value most = Value(hud[*gun.clipCap]) * hud[swag_vars][10] * hud[*gun.scaler];
    return IsRail(gun) ? floor(most) : most;
}

void Create(const Gun& gun) {
    self[alarm][0] = gun.loadAfter;
    event_inherited();
}

void DrawLoad(const Gun& gun) {
    Value c = gun.load == Load::Rockets ? Value(0) : Value(hud[*gun.clipCap]);
    switch (gun.load) {
        case Load::Clips5to6: self[drop_ammo_amount] = ceil(random_range(5 * c, 6 * c)); break;
        case Load::Clips5to8: self[drop_ammo_amount] = ceil(random_range(5 * c, 8 * c)); break;
        case Load::Rockets: self[drop_ammo_amount] = ceil(random_range(8, 10)); break;
        case Load::Bolts: self[drop_ammo_amount] = ceil(random(2 * c)); break;
    }
    TakeHandOver();
}

void Touch(const Gun& gun) {
    if (!(scr_item_has(gun.word) > 0.5)) return;
    if (IsBow(gun)) {
        hud[*gun.reserve] = Value(hud[*gun.reserve]) + self[drop_ammo_amount];
        instance_destroy();
        return;
    }
    if (Value(hud[*gun.reserve]) < CarryMax(gun)) {
        hud[*gun.reserve] = Value(hud[*gun.reserve]) + self[drop_ammo_amount];
        audio_play_sound(snd_pick_up_item, 3, false);
        instance_destroy();
    }
}

// The full-reserve test comes first, wherever the player stands; then the
// reach; a carried gun takes only the load, and no slot.
void RightPress(const Gun& gun) {
    if (!instance_exists(guy)) return;
    if (!IsBow(gun) && Value(hud[*gun.reserve]) >= CarryMax(gun)) {
        scr_fail_ammo_maxed();
        return;
    }
    if (!InReach()) return;
    if (scr_item_has(gun.word) > 0.5) {
        hud[*gun.reserve] = Value(hud[*gun.reserve]) + self[drop_ammo_amount];
        instance_destroy();
        return;
    }
    if (!(scr_assign_item(gun.word, 1) > 0.5)) return;
    if (gun.seen != nullptr && hud[*gun.seen] == 0) {
        hud[*gun.seen] = 1;
        scr_cue(asset_get_index(gun.cue));
    }
    hud[*gun.reserve] = Value(hud[*gun.reserve]) + self[drop_ammo_amount];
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
