// The guns that load from a clip (see Guns.h).
#include "Game/damage/Guns.h"

namespace hnl {

// The sniper rifle has no pickup of its own: its pickup columns are unread.
#define GUN(word, sound, fast, fixed, gains, load, after, seen, cue, special, profile)                                 \
    Gun {                                                                                                              \
#word, word##_ammo, word##_clip, word##_clip_cap, word##_reload_time, word##_mclip_scaler, sound, fast, fixed, \
            gains, GunLoad::load, after, seen, cue, word##_inaccuracy, word##_damage_head, word##_damage_body,         \
            word##_range, word##_time_shot, special, profile                                                           \
    }

// Each row's first word is both the lookup text and the prefix of its hud variables: pistol yields
// "pistol", pistol_ammo, pistol_damage_head and so on, so renaming it changes both. The entries
// hold references to those variables, not values; a reader such as the weapon card applies them to
// hud when it needs the current number. Gun is filled by position, so a field added or moved there
// must be matched in the macro. The bow has null sounds and a null profile, and several guns have
// neither seen nor cue, so test these pointers before use.
const Gun kGuns[20] = {
    GUN(pistol, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, &seen_firstgun, "cue_firstgun", "none",
        hnl_Script_scr_profile_pistol),
    GUN(hsniper, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, &seen_hsniper, "cue_hsniper", "scope",
        hnl_Script_scr_profile_hsniper),
    GUN(sawedoff, &snd_reload_sawedoff, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "none",
        hnl_Script_scr_profile_sawedoff),
    GUN(launcher, &snd_reload_launcher, &snd_fast_reload, 2, true, Clips5to6, 1, &seen_launcher, "cue_launcher",
        "charge", hnl_Script_scr_profile_launcher),
    GUN(rifle, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, &seen_roach_rifle, "cue_roach_rifle",
        "bayonette", hnl_Script_scr_profile_rifle),
    GUN(sniper, &snd_reload_long, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "zoom",
        hnl_Script_scr_profile_sniper),
    GUN(assault, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, &seen_assault, "cue_assault", "flashlight",
        hnl_Script_scr_profile_assault),
    GUN(laser, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "none",
        hnl_Script_scr_profile_laser),
    GUN(rail, &snd_reload_long, &snd_fast_reload, 0, false, Clips5to8, 1, &seen_rail, "cue_rail", "zoom",
        hnl_Script_scr_profile_rail),
    GUN(roach_pistol, &snd_fast_reload, &snd_fast_reload, 0, true, Clips5to6, 5, nullptr, nullptr, "charge",
        hnl_Script_scr_profile_roach_pistol),
    GUN(long, &snd_reload_long, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "none",
        hnl_Script_scr_profile_long),
    GUN(sub, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "none",
        hnl_Script_scr_profile_sub),
    GUN(carbine, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "none",
        hnl_Script_scr_profile_carbine),
    GUN(charge, &snd_reload_long, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "none",
        hnl_Script_scr_profile_charge),
    GUN(gas, &snd_fast_reload, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "none",
        hnl_Script_scr_profile_gas),
    GUN(blaster, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "homing",
        hnl_Script_scr_profile_blaster),
    GUN(tracker, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "homing",
        hnl_Script_scr_profile_tracker),
    GUN(hunter, &snd_clip_reload, &snd_fast_reload, 0, true, Clips5to6, 1, nullptr, nullptr, "heat-seeking",
        hnl_Script_scr_profile_hunter),
    GUN(rocket, &snd_reload_rocket, &snd_fast_reload, 2, true, Rockets, 1, nullptr, nullptr, "none",
        hnl_Script_scr_profile_rocket),
    GUN(bow, nullptr, nullptr, 0, false, Bolts, 1, nullptr, nullptr, "none", nullptr),
};

#undef GUN

// Walks the table from the top and returns the first entry whose word equals the given one. The
// result points into kGuns itself, so it stays valid and the caller must not free it. Callers have
// to handle nullptr: TakeStats then leaves the card's numbers as they were, and WatchQuickBar
// opens no card.
const Gun* Gun_Find(const Value& word) {
    // A value that is not text can name no gun, so it is turned away before any comparison.
    if (!word.IsString()) return nullptr;
    // The loop variable has to be a reference, because its address is returned; a copy would be
    // gone once the function ends.
    for (const Gun& gun : kGuns)
        if (word == Value(gun.word)) return &gun;
    // Reached for text that names no clip-loaded gun, such as "knife" or "axe".
    return nullptr;
}

}  // namespace hnl
