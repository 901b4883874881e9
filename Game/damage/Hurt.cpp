// The steps the hurt routines share (see Hurt.h).
#include "Game/damage/Hurt.h"

namespace hnl {

// The offsets are taken in opposite senses on the two axes: with the listener at (100, 100) and
// the enemy at (130, 80), the sound is placed at (-30, -20).
void Hurt_PlayAtListener(const Resource& sound, const Value& reference, const Value& maximum) {
    audio_play_sound_at(sound, mister_dj[x] - self[x], self[y] - mister_dj[y], 0, reference, maximum, 1, false, 4);
}

void Hurt_ArmourClink() {
    if (!Hurt_IsObject({&roach2, &froach2})) return;
    for (int round = 0; round < 2; round++) {
        for (const Resource* sound : {&snd_tink, &snd_casing, &snd_casing2, &snd_casing3})
            audio_play_sound(*sound, 4, false);
    }
}

// For an enemy 120 wide and 70 high the zone is 100 by 10 pixels. The collision call gives a
// negative value when it finds nothing, hence the test against 0.
bool Hurt_StandardHeadZone() {
    Value width = self[bbox_right] - self[bbox_left];
    Value height = self[bbox_bottom] - self[bbox_top];
    return collision_rectangle(self[bbox_left] + width / 12, self[bbox_top], self[bbox_right] - width / 12,
                               self[bbox_top] + height / 7, bullet_generic, true, false) >= 0;
}

// Cutting width / 2.5 from each side leaves a fifth: a 100 pixel width keeps 40 to 60.
bool Hurt_NarrowHeadZone(bool precise) {
    Value width = self[bbox_right] - self[bbox_left];
    Value height = self[bbox_bottom] - self[bbox_top];
    return collision_rectangle(self[bbox_left] + width / 2.5, self[bbox_top] + 1, self[bbox_right] - width / 2.5,
                               self[bbox_top] + height / 12, bullet_generic, precise, false) >= 0;
}

// With a helmet of 30, damage 50 and divisor 2, the helmet breaks and hp loses (50 - 30) / 2 = 10.
// Equal strengths also break it, but hp loses nothing.
bool Hurt_HelmetTakes(const Value& divisor) {
    if (self[helmet_hp] == 0) {
        self[hp] -= self[damage_head] / divisor;
        return false;
    }
    if (self[helmet_hp] > self[damage_head]) {
        self[helmet_hp] -= self[damage_head];
        return true;
    }
    // Must come before helmet_hp is zeroed, or the helmet would absorb nothing.
    self[damage_head] -= self[helmet_hp];
    self[helmet_hp] = 0;
    self[lose_helmet] = 1;
    self[hp] -= self[damage_head] / divisor;
    return false;
}

void Hurt_BloodByColour() {
    Value hitter = self[obj_other];
    // The hitter's position is read below, so it must still exist.
    if (!instance_exists(hitter)) return;
    Value colour = string(self[blood_color]);
    Value hx = of(hitter)[x], hy = of(hitter)[y], hid = of(hitter)[id];
    if (colour == "red")
        scr_bloodshot(hx, hy, hid);
    else if (colour == "green")
        scr_bloodshot_green(hx, hy, hid);
    else if (colour == "black")
        scr_bloodshot_black(hx, hy, hid);
}

bool Hurt_IsObject(std::initializer_list<const Object*> objects) {
    Value kind = self[object_index];
    for (const Object* object : objects)
        if (kind == *object) return true;
    return false;
}

// roach2 and froach2 are not listed, so HeadCheck lets them lose their head only on a killing hit.
bool Hurt_IsRoach() { return Hurt_IsObject({&roach, &sroach, &nroach, &froach, &aroach, &shawroach, &bffroach}); }

}  // namespace hnl
