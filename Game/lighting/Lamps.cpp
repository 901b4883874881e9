// The lamps: bulbs that take their colour from the marker under them and
// break when shot, blasted or struck; the techno bulb's jumping hue; the
// industrial light that follows the power switch, blinks its standby light
// and dims now and then.
#include "HNL_Names.h"

namespace hnl {

namespace {

void BulbBasics() {
    self[bulb_broken] = 0;
    self[image_index] = 0;
    self[image_speed] = 0;
    self[standing_2way] = 1;
}

// The marker tests run in order and a later hit wins.
struct Marker {
    const Object* marker;
    double fixed;          // the colour, unless `colour` names one
    const Var* colour;     // a global colour
    bool flashlight;       // the light map's flashlight colour
};

void ColourFromMarkers(const Marker* markers, int count) {
    for (int k = 0; k < count; k++) {
        const Marker& m = markers[k];
        if (instance_place(self[x], self[y], *m.marker) == -4) continue;
        if (m.flashlight)
            self[color] = foreground_lighting[color_flashlight];
        else if (m.colour)
            self[color] = global[*m.colour];
        else
            self[color] = m.fixed;
    }
}

// Breaks an intact bulb: the broken frame and the shatter sound, placed
// against the listener with the explosions' falloff; a light_bulb hit by a
// bullet or a blast also throws an orange flash first.
void BreakBulb(bool flash) {
    if (!(self[bulb_broken] == 0)) return;
    if (flash) {
        self[ID] = instance_create(self[x], self[y], muzzle_flash);
        of(self[ID])[flash_color] = of(self[ID])[flash_orange];
    }
    self[image_index] = 1;
    self[bulb_broken] = 1;
    audio_play_sound_at(snd_shatter, mister_dj[x] - self[x], self[y] - mister_dj[y], 0, global[splosion_falloff_ref],
                        global[splosion_falloff_dist], 1, false, 4);
}

Value Trunc(const Value& v) { return v > 0 ? floor(v) : ceil(v); }

// A melee strike of the player's arm with a striking weapon in hand.
bool StruckByArm() {
    if (Trunc(other[stab]) == 0 && Trunc(other[slash]) == 0) return false;
    Value held = hud[current_item];
    for (const char* weapon : {"knife", "pick", "rifle", "axe", "cleaver", "katana"})
        if (held == weapon) return true;
    return false;
}

}  // namespace

HNL_EVENT(hnl_Object_light_bulb_Create_0) {
    BulbBasics();
    self[color] = 6671341;
    static const Marker MARKERS[] = {{&mushmark_purple, 16711680, nullptr, false},
                                     {&mushmark_red, 0, &c_mushroom_red, false},
                                     {&mushmark_green, 0, &c_mushroom_green, false},
                                     {&mushmark_yellow, 0, nullptr, true}};
    ColourFromMarkers(MARKERS, 4);
}
HNL_EVENT(hnl_Object_light_bulb_Collision_104) { BreakBulb(true); }
HNL_EVENT(hnl_Object_light_bulb_Collision_339) { BreakBulb(true); }
HNL_EVENT(hnl_Object_light_bulb_Collision_340) { BreakBulb(true); }
HNL_EVENT(hnl_Object_light_bulb_Collision_76) {
    if (self[bulb_broken] == 0 && StruckByArm()) BreakBulb(false);
}

HNL_EVENT(hnl_Object_light_bulb2_Create_0) {
    BulbBasics();
    self[color] = c_white;
    static const Marker MARKERS[] = {{&mushmark_red, 0, &c_mushroom_red, false},
                                     {&mushmark_green, 0, &c_mushroom_green, false},
                                     {&mushmark_purple, 0, &c_mushroom_purple, false}};
    ColourFromMarkers(MARKERS, 3);
}
HNL_EVENT(hnl_Object_light_bulb2_Collision_104) { BreakBulb(false); }
// A blast runs the bulb's own bullet handler.
HNL_EVENT(hnl_Object_light_bulb2_Collision_339) { event_perform(ev_collision, bullet_generic); }
HNL_EVENT(hnl_Object_light_bulb2_Collision_340) { event_perform(ev_collision, bullet_generic); }
HNL_EVENT(hnl_Object_light_bulb2_Collision_76) {
    if (self[bulb_broken] == 0 && StruckByArm()) BreakBulb(false);
}

HNL_EVENT(hnl_Object_light_bulb_techno_Create_0) {
    BulbBasics();
    self[hue] = make_color_hsv(random(250), 240, 186);
    self[hue_counter] = 0;
    self[hue_counter_max] = random_range(2, 8);
}
HNL_EVENT(hnl_Object_light_bulb_techno_Step_0) {
    self[hue_counter] += 1;
    if (self[hue_counter] > self[hue_counter_max]) {
        self[hue] = make_color_hsv(random(250), 240, 186);
        self[hue_counter] = 0;
        self[hue_counter_max] = random_range(2, 8);
    }
}
HNL_EVENT(hnl_Object_light_bulb_techno_Collision_104) { BreakBulb(false); }
HNL_EVENT(hnl_Object_light_bulb_techno_Collision_339) { event_perform(ev_collision, bullet_generic); }
HNL_EVENT(hnl_Object_light_bulb_techno_Collision_340) { event_perform(ev_collision, bullet_generic); }
HNL_EVENT(hnl_Object_light_bulb_techno_Collision_76) {
    if (self[bulb_broken] == 0 && StruckByArm()) BreakBulb(false);
}

HNL_EVENT(hnl_Object_industrial_light_Create_0) {
    self[bulb_broken] = 0;
    self[bulb_on] = 0;
    self[image_index] = 0;
    self[image_speed] = 0;
    self[counter_max] = 20;
    self[counter] = random_range(0, 20);
    self[blinker] = 1;
    if (random(2) - 1 > 0) self[blinker] = 0;
    self[standing_2way] = 1;
    self[flicker] = 0;
    self[flicker_counter] = 0;
    self[flicker_counter_max] = random_range(750, 1500);
    self[flicker_duration] = floor(random_range(global[room_speed] * 0.25, global[room_speed]));
    self[color] = c_white;
    for (const Resource* r : {&mid1, &mid2_top, &mid2, &mid3, &test4, &mid1_bottom, &mid2_bottom, &mid1_dungeon,
                              &mid1_dungeon2})
        if (global[room] == *r) self[color] = 16711935;
}
HNL_EVENT(hnl_Object_industrial_light_Step_0) {
    self[counter] += 1;
    if (self[counter] > self[counter_max]) {
        self[counter] = 0;
        self[blinker] = floor(self[blinker]) ^ 1;
    }
    self[bulb_on] = foreground_lighting[industrial_lights_on] == 1 ? 1 : 0;
    self[flicker_counter] += 1;
    if (self[flicker_counter] > self[flicker_counter_max]) {
        self[flicker_counter] = 0;
        self[flicker] = 1;
        self[image_alpha] = 0.5;
    }
    if (self[flicker_counter] > self[flicker_duration] && self[flicker] == 1) {
        self[flicker_counter] = 0;
        self[flicker] = 0;
        self[image_alpha] = 1;
    }
}
// The industrial light never breaks.
HNL_EVENT(hnl_Object_industrial_light_Collision_76) {}
HNL_EVENT(hnl_Object_industrial_light_Collision_104) {}
HNL_EVENT(hnl_Object_industrial_light_Collision_339) {}
HNL_EVENT(hnl_Object_industrial_light_Collision_340) {}

}  // namespace hnl
