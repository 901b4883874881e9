// The guns that load from a clip (see Guns.h).
#include "Game/damage/Guns.h"

namespace hnl {

#define GUN(word, sound, fast, fixed, gains)                                                                           \
    Gun {                                                                                                              \
#word, word##_ammo, word##_clip, word##_clip_cap, word##_reload_time, word##_mclip_scaler, sound, fast, fixed, \
            gains                                                                                                      \
    }

const Gun kGuns[20] = {
    GUN(pistol, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(hsniper, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(sawedoff, &snd_reload_sawedoff, &snd_fast_reload, 0, true),
    GUN(launcher, &snd_reload_launcher, &snd_fast_reload, 2, true),
    GUN(rifle, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(sniper, &snd_reload_long, &snd_fast_reload, 0, true),
    GUN(assault, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(laser, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(rail, &snd_reload_long, &snd_fast_reload, 0, false),
    GUN(roach_pistol, &snd_fast_reload, &snd_fast_reload, 0, true),
    GUN(long, &snd_reload_long, &snd_fast_reload, 0, true),
    GUN(sub, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(carbine, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(charge, &snd_reload_long, &snd_fast_reload, 0, true),
    GUN(gas, &snd_fast_reload, &snd_fast_reload, 0, true),
    GUN(blaster, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(tracker, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(hunter, &snd_clip_reload, &snd_fast_reload, 0, true),
    GUN(rocket, &snd_reload_rocket, &snd_fast_reload, 2, true),
    GUN(bow, nullptr, nullptr, 0, false),
};

#undef GUN

const Gun* Gun_Find(const Value& word) {
    if (!word.IsString()) return nullptr;
    for (const Gun& gun : kGuns)
        if (word == Value(gun.word)) return &gun;
    return nullptr;
}

}  // namespace hnl
