// The ordinary doors and the arena doors. A door is solid terrain (a child
// of block) until it removes itself: an ordinary door opens once no lock of
// its own family overlaps it, an arena door once its room's rules allow.
#include "Game/doors/Doors.h"
#include "HNL_Names.h"

namespace hnl {
using namespace doors;

namespace {

void DoorCreate() {
    self[state] = "closed";
    self[open_counter] = -1;
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
}

void DoorStep(const Object& holder) {
    if (DoorsCountDown()) instance_destroy();
    if (self[state] == "closed" && !(place_meeting(self[x], self[y], holder) > 0.5)) DoorsStartOpening();
}

bool InRoom(std::initializer_list<const Resource*> rooms) {
    for (const Resource* r : rooms)
        if (global[room] == *r) return true;
    return false;
}

// The boss music gives way to the room's own and the boss-death theme, but
// only while it plays.
void BossDeathMusic() {
    Value boss = hud[swag_vars][41];
    if (!(audio_is_playing(boss) > 0.5)) return;
    audio_stop_sound(boss);
    audio_play_sound(hud[swag_vars][23], 4, false);
    audio_stop_sound(snd_boss);
    audio_play_sound(mus_boss_death, 6, false);
}

// The guardian rule: lights on, the generator boss or the wraith boss gone,
// or the arena's enemies dead (in the fish arena, its big roach).
bool GuardiansGone() {
    bool arena = instance_exists(hold_doors) > 0.5;
    if (InRoom({&room_hunch, &room_ex}) && !arena && foreground_lighting[industrial_lights_on] == 1) return true;
    if (global[room] == room_regen_boss && !(instance_exists(boss_gen) > 0.5)) return true;
    if (arena && !(instance_exists(enemy_generic) > 0.5)) return true;
    if (arena && instance_exists(tfish) > 0.5 && !(instance_exists(bffroach) > 0.5)) return true;
    if (global[room] == mid_end && !(instance_exists(cwraith) > 0.5)) return true;
    return false;
}

}  // namespace

HNL_EVENT(hnl_Object_door_Create_0) { DoorCreate(); }
HNL_EVENT(hnl_Object_door_Step_0) { DoorStep(lock); }
HNL_EVENT(hnl_Object_door_low_Create_0) { DoorCreate(); }
HNL_EVENT(hnl_Object_door_low_Step_0) { DoorStep(lock_low); }

HNL_EVENT(hnl_Object_door_haven_Create_0) {
    self[color] = global[c_mushroom_green];
    DoorsPulseSetUp();
    DoorCreate();
}

HNL_EVENT(hnl_Object_door_haven_Step_0) {
    scr_fade_mushroom();
    if (DoorsCountDown()) {
        if (global[room] == rm_gold) {
            with(bird_spitter) self[go_forth_my_children] = 1;
            audio_play_sound(snd_boss, 4, false);
        }
        instance_destroy();
    }
    Value bleeders = hud[remaining_bleeders];
    bool arena = instance_exists(hold_doors) > 0.5;
    if (self[state] == "closed" && bleeders == 0 && !InRoom({&room_regen_boss, &mid_end, &room_hunch, &room_ex}) &&
        !arena && !(place_meeting(self[x], self[y], lock_haven) > 0.5) && !(instance_exists(memslot) > 0.5))
        DoorsStartOpening();
    if (self[state] == "closed" && bleeders == 0 && GuardiansGone()) {
        DoorsStartOpening();
        if (InRoom({&room_regen_boss, &room_hunch, &room_ex}) || arena) BossDeathMusic();
    }
    if (global[room] == room_water_boss && lever[position] == 1 && self[state] == "closed") DoorsStartOpening();
}

}  // namespace hnl
