// The old arm's life: create, begin step, the step (sprite of the item in
// hand, count-downs, position, aim, facing) and the end step's grenade
// throw.
#include "Game/arm/Arm.h"
#include "Game/retired/RetiredArm.h"

namespace hnl {

namespace {

enum class Retired_Frames {
    Untouched,  // the sprite alone
    Shot,       // frame 1 while firing
    ShotReload, // and the reload frame while reloading
    Rifle,      // frame 1 while stabbing, 2 while firing, 3 while reloading
    Laser,      // frame 2 while stabbing, 1 while firing, 2 while reloading
    Assault,    // frame 1 while stabbing or firing, 2 while reloading
    Trowel,     // the stab, the slash or the idle trowel
    Nades,      // the hand at rest until a throw is charged
};

struct Retired_SpriteRow {
    const char* word;
    const Resource* sprite;
    Retired_Frames frames;
};

// The search in Retired_ShowItem does not stop at a match, so a repeated word would take its last
// row. A word with no row shows spr_arm and keeps the frame it had.
const Retired_SpriteRow RETIRED_SPRITES[] = {
    {"glass", &spr_arm_glass, Retired_Frames::Untouched},
    {"trowel", &spr_arm_trowel_stab, Retired_Frames::Trowel},
    {"pistol", &spr_arm_pistol, Retired_Frames::ShotReload},
    {"sniper", &spr_arm_sniper, Retired_Frames::ShotReload},
    {"key", &spr_arm_key, Retired_Frames::Shot},
    {"key_haven", &spr_arm_key_haven, Retired_Frames::Shot},
    {"lantern", &spr_arm_lantern, Retired_Frames::Shot},
    {"rifle", &spr_arm_rifle, Retired_Frames::Rifle},
    {"laser", &spr_arm_laser, Retired_Frames::Laser},
    {"assault", &spr_arm_assault, Retired_Frames::Assault},
    {"sawedoff", &spr_arm_sawedoff, Retired_Frames::ShotReload},
    {"launcher", &spr_arm_launcher, Retired_Frames::ShotReload},
    {"roach_pistol", &spr_arm_roach_pistol, Retired_Frames::ShotReload},
    {"long", &spr_arm_long, Retired_Frames::ShotReload},
    {"sub", &spr_arm_sub, Retired_Frames::ShotReload},
    {"carbine", &spr_arm_carbine, Retired_Frames::ShotReload},
    {"nades", &spr_arm_nade, Retired_Frames::Nades},
};

void Retired_ShotFrame() { self[image_index] = self[shooting] > 0 ? 1 : 0; }
// Writes nothing unless a reload is running, so it must come after the shot or stab frame, which
// it then overrides. The hud rests this counter at -1.
void Retired_ReloadFrame(int frame) {
    if (hud[reload_counter] > 0) self[image_index] = frame;
}

void Retired_ShowItem(const std::string& word) {
    const Retired_SpriteRow* row = nullptr;
    for (const Retired_SpriteRow& r : RETIRED_SPRITES)
        if (word == r.word) row = &r;
    if (!row) {
        self[sprite_index] = spr_arm;
        return;
    }
    self[sprite_index] = *row->sprite;
    switch (row->frames) {
        case Retired_Frames::Untouched: break;
        case Retired_Frames::Shot: Retired_ShotFrame(); break;
        case Retired_Frames::ShotReload:
            Retired_ShotFrame();
            Retired_ReloadFrame(2);
            break;
        case Retired_Frames::Rifle:
            // A stab outranks a shot, and a reload outranks both: with stab at 3, shooting at 2
            // and a reload running, the frame becomes 1 and then 3.
            if (self[stab] > 0)
                self[image_index] = 1;
            else
                self[image_index] = self[shooting] > 0 ? 2 : 0;
            Retired_ReloadFrame(3);
            break;
        case Retired_Frames::Laser:
            if (self[stab] > 0)
                self[image_index] = 2;
            else
                Retired_ShotFrame();
            Retired_ReloadFrame(2);
            break;
        case Retired_Frames::Assault:
            self[image_index] = (self[stab] > 0 || self[shooting] > 0) ? 1 : 0;
            Retired_ReloadFrame(2);
            break;
        case Retired_Frames::Trowel:
            // The slash is tested after the stab, so it shows when both are running. The animation
            // stops on frame 0 only once both counts are below 1.
            if (self[stab] > 0) self[sprite_index] = spr_arm_trowel_stab;
            if (self[slash] > 0) self[sprite_index] = spr_arm_trowel_slash;
            if (self[stab] < 1 && self[slash] < 1) {
                self[sprite_index] = spr_arm_trowel_stab;
                self[image_speed] = 0;
                self[image_index] = 0;
            }
            break;
        case Retired_Frames::Nades:
            // Without a wind-up the sprite stands still; without power it rests on its last frame.
            // Once power is charged the frame is left alone, so the frame 0 set by the held key
            // stays visible.
            if (self[toss_counter] == 0) self[image_speed] = 0;
            if (self[toss_power] == 0) self[image_index] = self[image_number] - 1;
            break;
    }
}

// Needs a living player, which the step checks before calling. The arm follows the cursor on each
// call, but the player's own facing changes only if none of the tests below returns early.
void Retired_AimAndFace() {
    self[x] = guy[x];
    self[y] = guy[y];
    self[image_angle] = point_direction(self[x], self[y], global[mouse_x], global[mouse_y]);
    self[fakedirection] = self[image_angle];
    Value facing = 1;
    if (self[x] < global[mouse_x]) {
        self[image_yscale] = 1;
    } else {
        // Aimed to the left, the rotated sprite would appear upside down, so it is mirrored. A
        // cursor exactly at the arm's x counts as left.
        self[image_yscale] = -1;
        facing = -1;
    }
    if (keyboard_check(65) || keyboard_check(68)) return;
    if (guy[rolling] != 0 || guy[slide_left] != 0 || guy[slide_right] != 0) return;
    if (collision_rectangle(guy[bbox_left] - 5, guy[bbox_top] - 1, guy[bbox_right] + 5, guy[bbox_top] + 25, block,
                            false, false) > 0)
        return;
    guy[image_xscale] = facing;
}

// The grenade leaves the hand along the player's arm, and the item held
// before the grenades comes back.
void Retired_Throw() {
    Value made = instance_create(self[x], self[y], nade);
    // Both are read before the power is cleared and outside the with block, where self is the
    // grenade. The charged power becomes the grenade's speed.
    Value direction_now = arm[image_angle], power = arm[toss_power];
    with(made) motion_set(direction_now, power);
    self[toss_power] = 0;
    hud[item_hold] = 0;
    self[image_index] = self[image_number] - 1;
    self[image_speed] = 0;
    hud[nade_ammo] -= 1;
    // The word "empty" means that nothing was interrupted, so the selection stays as it is. If a
    // pistol in slot 2 was interrupted, item and index return to it and the record is reset.
    if (string(hud[item_interrupted]).ToText() != "empty") {
        hud[current_item] = hud[item_interrupted];
        hud[current_item_index] = hud[item_interrupted_index];
        hud[item_interrupted_index] = 0;
        hud[item_interrupted] = "empty";
    }
}

// A release starts the wind-up: the whole steps of the throw's animation.
void Retired_WindUp() {
    self[image_speed] = 3;
    // The speed must be set first because it divides here. A sprite of 10 frames gives (10 - 1) /
    // 3 = 3 steps before the end step throws.
    self[toss_counter] = ceil((self[image_number] - 1) / self[image_speed]);
}

}  // namespace

HNL_EVENT(hnl_Object_arm_old_Create_0) {
    self[image_speed] = 0;
    self[image_index] = 0;
    for (const Var* v : {&stab, &slash, &shooting, &fakedirection, &toss_power, &toss_counter, &burst}) self[*v] = 0;
}

HNL_EVENT(hnl_Object_arm_old_Step_1) {
    if (!instance_exists(guy)) instance_destroy();
}

HNL_EVENT(hnl_Object_arm_old_Step_0) {
    if (guy[hold] > 0) return;
    // The sprite is chosen before the counts fall, so a stab of 8 shows for eight steps, the last
    // with a count of 1.
    Retired_ShowItem(Arm_ItemWord());
    for (const Var* v : {&stab, &slash, &shooting})
        if (self[*v] > 0) self[*v] -= 1;
    if (instance_exists(guy)) Retired_AimAndFace();
    if (!instance_exists(guy)) instance_destroy();
}

HNL_EVENT(hnl_Object_arm_old_Step_2) {
    if (Arm_ItemWord() == "sub" && !Retired_BurstStep()) return;
    // A count below 1 is idle, so a wind-up throws once, on the step that takes it from 1 to 0. If
    // another item is in hand by then, nothing is thrown.
    if (!(self[toss_counter] >= 1)) return;
    self[toss_counter] -= 1;
    if (self[toss_counter] == 0 && Arm_ItemWord() == "nades") Retired_Throw();
}

HNL_EVENT(hnl_Object_arm_old_Keyboard_70) {
    if (action_if(guy[hold])) return;
    if (!static_cast<bool>(scr_item_has("nades"))) return;
    // The event repeats while the key is down. Recording only when another item is in hand keeps
    // the grenades from overwriting the interrupted item.
    if (Arm_ItemWord() != "nades") {
        hud[item_interrupted] = string(hud[current_item]);
        hud[item_interrupted_index] = hud[current_item_index];
        hud[current_item_index] = scr_item_index("nades");
    }
    // Power grows by one per step held: 10 steps give 10, and from 26 steps on it stays at 26.
    if (self[toss_power] < 26) self[toss_power] += 1;
    self[image_index] = 0;
    self[image_speed] = 0;
}

HNL_EVENT(hnl_Object_arm_old_KeyRelease_70) {
    if (action_if(guy[hold])) return;
    if (Arm_ItemWord() == "nades") Retired_WindUp();
}

HNL_EVENT(hnl_Object_arm_old_Mouse_56) {
    if (action_if(guy[hold])) return;
    if (Arm_ItemWord() == "nades" && self[toss_power] != 0) Retired_WindUp();
}

HNL_EVENT(hnl_Object_arm_old_Mouse_54) {
    if (action_if(guy[hold])) return;
    const std::string word = Arm_ItemWord();
    if (self[stab] != 0 || self[slash] != 0) return;
    if (word == "trowel") {
        self[image_speed] = 1.5;
        self[sprite_index] = spr_arm_trowel_slash;
        // The frame count is read after the sprite changes, so it is the slash's own. With 9
        // frames at speed 1.5 the slash lasts 6 steps, and further presses are ignored until it
        // ends.
        self[slash] = floor(self[image_number] / self[image_speed]);
    } else if (word == "rifle") {
        self[stab] = 8;
    }
}

HNL_EVENT(hnl_Object_arm_old_Mouse_51) {
    if (action_if(guy[hold])) return;
    const std::string word = Arm_ItemWord();
    if (word == "launcher") {
        if ((hud[launcher_clip] > 0 && hud[can_shoot] == 1) || self[toss_power] != 0) {
            // The 40 is added once, however long the button is held, because the power is then no
            // longer below 40.
            if (self[toss_power] < 40) self[toss_power] += 40;
            self[image_index] = 1;
            self[image_speed] = 0;
        }
    } else if (word == "sniper") {
        if (!instance_exists(sniper_zoom)) instance_create(cursor[x], cursor[y], sniper_zoom);
    }
}

HNL_EVENT(hnl_Object_arm_old_Mouse_57) {
    if (action_if(guy[hold])) return;
    if (Arm_ItemWord() == "launcher" && self[toss_power] != 0) {
        self[toss_power] = 0;
        self[image_index] = 0;
        self[image_speed] = 0;
        hud[item_hold] = 0;
    }
}

// The space bar does nothing on the old arm.
HNL_EVENT(hnl_Object_arm_old_KeyPress_32) {}

}  // namespace hnl
