// The glowsticks: green, blue and purple sticks that glow for as long as
// they exist, and the cycling stick the "Techno Rave" upgrade makes of half
// of the new ones, whose light jumps to a new colour and size every few
// steps. A stick is taken by a right press within reach, or by touch once
// its colour is carried and it has lain for more than a second.
#include "Game/items/Items.h"
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
using namespace items;
using pickups::InReach;
using pickups::Inspect;

namespace {

// What sets one colour apart from another. The Var pointers name fields of the hud, so the shared
// handlers reach the right counter through hud[*stick.stack].
struct Stick {
    const char* word;
    const Var* stack;
    const Var* seen;  // none for the cycling stick
    ScriptEntry card;
    int soundsOnFirst;  // pick-up sounds this event adds when the colour enters a free slot
};

// With 0 here, a first green stick plays no sound from Press itself, while the other colours play
// one.
const Stick GREEN{"glowstick", &glowstick_stack, &seen_glowstick, hnl_Script_scr_research_glowstick, 0};
const Stick BLUE{"glowstick_blue", &glowstick_blue_stack, &seen_glowstick_blue, hnl_Script_scr_research_glowstick_blue,
                 1};
const Stick PURPLE{"glowstick_purple", &glowstick_purple_stack, &seen_glowstick_purple,
                   hnl_Script_scr_research_glowstick_purple, 1};
// The null seen field makes Press skip both the seen flag and the upgrade's progress.
const Stick CYCLING{"glowstick_orange", &glowstick_orange_stack, nullptr, hnl_Script_scr_research_glowstick_orange,
                    1};

void PickUpSound() {
    audio_play_sound_at(snd_pick_up_item, 0, 0, 0, global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false,
                        4);
}

// The alarm set here runs ItemsOwnAmount a step later, which turns drop_ammo_amount from 0 to 1 if
// the hud exists.
void StickCreate() {
    scr_unstick_from_block();
    self[already_researched] = 0;
    self[hover_counter] = 0;
    self[drop_ammo_amount] = 0;
    self[inspect_distance] = 600;
    self[research_value] = 10;
    self[alarm][0] = 1;
    event_inherited();
}

// The true argument makes the instance run the cycling stick's own Create event, so StickCreate
// runs a second time and NewHue sets up its colour. Keep this call last in the plain sticks'
// Create.
void Rave() {
    if (hud[swag_vars][12] == 1 && random(1) > 0.5) instance_change(glowstick_orange, true);
}

// Also picks how long the hue lasts. The limit is a fraction between 2 and 8, and the counter must
// pass it: a limit of 2.5 gives a new hue on the third step.
void NewHue() {
    self[hue] = make_color_hsv(random(250), 240, 186);
    self[hue_counter] = 0;
    self[hue_counter_max] = random_range(2, 8);
}

// Leaves the selection alone while the item in hand is in use. Call it once the stick is carried,
// since it looks up the word's index.
void Select(const Stick& stick) {
    if (hud[item_hold] == 0) hud[current_item_index] = scr_item_index(stick.word);
}

// Touch only adds to a colour already carried. It never fills a new slot and never changes the
// selection. A counter above room_speed means more than one second's worth of steps.
void Touch(const Stick& stick) {
    if (!(scr_item_has(stick.word) > 0.5) || !(self[counter] > global[room_speed])) return;
    // The colour's stack and the slot's quantity both count these sticks, so they must go up
    // together.
    hud[*stick.stack] += 1;
    hud[quantities][scr_quantity_index(stick.word)] += 1;
    PickUpSound();
    instance_destroy();
}

void Press(const Stick& stick) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_item_has(stick.word) > 0.5) {
        hud[*stick.stack] += 1;
        hud[quantities][scr_quantity_index(stick.word)] += 1;
        Select(stick);
        PickUpSound();
        instance_destroy();
        return;
    }
    // If no slot can be assigned, the stick stays in the world and nothing has been counted. The
    // amount 1 goes in with this call, so only the stack is raised below.
    if (!(scr_assign_item(stick.word, 1) > 0.5)) return;
    if (stick.seen) {
        // The flag is set before the sum so that this colour counts at once. With green seen
        // earlier and blue taken now, the progress is 1 + 1 + 0 = 2. A negative upgrade number
        // skips the update.
        hud[*stick.seen] = 1;
        Value upgrade = scr_swagger_name_number("Techno Rave");
        if (instance_exists(swagger_manager) && upgrade >= 0)
            swagger_manager[unlock_progress][upgrade] =
                Value(hud[seen_glowstick]) + hud[seen_glowstick_blue] + hud[seen_glowstick_purple];
    }
    hud[*stick.stack] += 1;
    Select(stick);
    for (int k = 0; k < stick.soundsOnFirst; k++) PickUpSound();
    instance_destroy();
}

// The first pass is opaque and the second lays frame 1 over it at image_alpha. At 0 only the first
// shows; when the cursor points at the stick both use frame 1.
void Draw() {
    Value frame = ItemsPointedAt() ? 1 : 0;
    draw_sprite_ext(self[sprite_index], frame, self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, 1);
    draw_sprite_ext(self[sprite_index], 1, self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, self[image_alpha]);
}

}  // namespace

// The events that all four sticks share. Create and Step_0 are left out because the cycling stick
// needs its own.
#define STICK_EVENTS(name, stick)                                                            \
    HNL_EVENT(hnl_Object_##name##_Alarm_0) { ItemsOwnAmount(); }                             \
    HNL_EVENT(hnl_Object_##name##_Step_2) { Inspect(stick.card, false, true); }             \
    HNL_EVENT(hnl_Object_##name##_Collision_75) { Touch(stick); }                           \
    HNL_EVENT(hnl_Object_##name##_Mouse_5) { Press(stick); }                                \
    HNL_EVENT(hnl_Object_##name##_Draw_0) { Draw(); }

STICK_EVENTS(glowstick, GREEN)
STICK_EVENTS(glowstick_blue, BLUE)
STICK_EVENTS(glowstick_purple, PURPLE)
STICK_EVENTS(glowstick_orange, CYCLING)

#define PLAIN_STICK(name)                             \
    HNL_EVENT(hnl_Object_##name##_Create_0) {         \
        StickCreate();                                \
        Rave();                                       \
    }                                                 \
    HNL_EVENT(hnl_Object_##name##_Step_0) {           \
        pickups::NearGlow();                          \
        event_inherited();                            \
    }

PLAIN_STICK(glowstick)
PLAIN_STICK(glowstick_blue)
PLAIN_STICK(glowstick_purple)

HNL_EVENT(hnl_Object_glowstick_orange_Create_0) {
    // There is no Rave call here, so a stick that is already cycling isn't rolled for again.
    StickCreate();
    NewHue();
}

HNL_EVENT(hnl_Object_glowstick_orange_Step_0) {
    pickups::NearGlow();
    self[hue_counter] += 1;
    if (self[hue_counter] > self[hue_counter_max]) NewHue();
    event_inherited();
}

}  // namespace hnl
