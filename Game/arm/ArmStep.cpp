// The arm's step: the scope marker, the colour cycle, the sprite and frame
// of the item in hand, the count-downs, the charge stages and their sounds,
// and the arm put on the player and turned to the pointer.
#include "Game/arm/Arm.h"

namespace hnl {

namespace {

// Each step, the word for the item in hand picks a row of SPRITE_ROWS, and that row's Frames rule
// sets the sprite and frame. The counters then drop, the charge is sorted into a stage with its
// sound, and the arm is placed on guy and turned to the mouse. The order matters: ShowItem runs
// before CountDown, so a counter at 1 still shows its frame in this step, and before ChargeStages,
// so a new stage shows its sprite one step later. While guy[hold] is above zero, all of this
// waits, and only the scope marker, the off-hand charge sound and the colour cycle are handled.
enum class Frames {
    Untouched,   // the sprite alone
    Stroke,      // melee: the resting pose unless a stroke runs
    Shot,        // frame 1 while firing
    ShotReload,  // and frame 2 while reloading
    Rifle,       // the stab frames, the reload frame only with ammunition left
    Barrel,      // frame 2 during a stab, else as ShotReload (laser, rail, hsniper)
    Assault,     // frame 1 while stabbing or firing
    Charge,      // the charge sprites by stage
    Rocket,      // frame 1 while firing or early in a reload, 2 late in it
    Nades,       // the stack rule; the frame is left while a throw is prepared
    Glowstick,   // the stack rule; frame 0 while a throw is prepared
    Torch,       // idle, drawn back or throwing; goes out under water
};

// The sprite is kept by address and read only when a row is shown, so the table takes no copy of
// the resource's value.
struct SpriteRow {
    const char* word;
    const Resource* sprite;
    Frames frames;
};

// ShowItem takes the first row whose word matches. The charge and torch rules choose among several
// sprites by themselves, so a change to those two looks belongs in ChargeSprite and TorchSprite,
// not in their rows.
const SpriteRow SPRITE_ROWS[] = {
    {"glass", &spr_arm_glass, Frames::Untouched},
    {"trowel", &spr_arm_trowel_stab, Frames::Stroke},
    {"knife", &spr_arm_knife_stab, Frames::Stroke},
    {"axe", &spr_arm_axe_swing, Frames::Stroke},
    {"pick", &spr_arm_pick_swing, Frames::Stroke},
    {"cleaver", &spr_arm_cleaver_swing, Frames::Stroke},
    {"katana", &spr_arm_katana_swing, Frames::Stroke},
    {"health_green", &spr_arm_health_green, Frames::Untouched},
    {"health_red", &spr_arm_health_red, Frames::Untouched},
    {"pistol", &spr_arm_pistol, Frames::ShotReload},
    {"sniper", &spr_arm_sniper, Frames::ShotReload},
    {"key", &spr_arm_key, Frames::Shot},
    {"memory", &spr_arm_memory, Frames::Shot},
    {"key_low", &spr_arm_key_low, Frames::Shot},
    {"key_haven", &spr_arm_key_haven, Frames::Shot},
    {"lantern", &spr_arm_lantern, Frames::Shot},
    {"rifle", &spr_arm_rifle, Frames::Rifle},
    {"laser", &spr_arm_laser, Frames::Barrel},
    {"rail", &spr_arm_rail, Frames::Barrel},
    {"hsniper", &spr_arm_hsniper, Frames::Barrel},
    {"assault", &spr_arm_assault, Frames::Assault},
    {"sawedoff", &spr_arm_sawedoff, Frames::ShotReload},
    {"launcher", &spr_arm_launcher, Frames::ShotReload},
    {"roach_pistol", &spr_arm_roach_pistol, Frames::ShotReload},
    {"long", &spr_arm_long, Frames::ShotReload},
    {"sub", &spr_arm_sub, Frames::ShotReload},
    {"carbine", &spr_arm_carbine, Frames::ShotReload},
    {"charge", &spr_arm_charge, Frames::Charge},
    {"gas", &spr_arm_gas, Frames::ShotReload},
    {"blaster", &spr_arm_blaster, Frames::ShotReload},
    {"tracker", &spr_arm_tracker, Frames::ShotReload},
    {"hunter", &spr_arm_hunter, Frames::ShotReload},
    {"rocket", &spr_arm_rocket, Frames::Rocket},
    {"bow", &spr_arm_bow, Frames::ShotReload},
    {"nades", &spr_arm_nade, Frames::Nades},
    {"glowstick", &spr_arm_glowstick, Frames::Glowstick},
    {"glowstick_blue", &spr_arm_glowstick_blue, Frames::Glowstick},
    {"glowstick_purple", &spr_arm_glowstick_purple, Frames::Glowstick},
    {"glowstick_orange", &spr_arm_glowstick_orange, Frames::Glowstick},
    {"torch", &spr_arm_torch_idle, Frames::Torch},
};

// Writes the frame in both cases, so it has to run before ReloadRule, whose frame 2 it would
// otherwise overwrite.
void ShotRule() { self[image_index] = self[shooting] > 0 ? 1 : 0; }
// Leaves the frame alone when no reload runs, so it can be laid over any frame chosen earlier.
// With shooting at 2 and reload_counter at 10, ShotRule sets frame 1 and this turns it into 2.
void ReloadRule() {
    if (hud[reload_counter] > 0) self[image_index] = 2;
}

// Frames count from 0, so a stack sprite with 6 frames rests on frame 5. The animation is stopped
// only while toss_counter is 0; a speed set elsewhere survives as long as that counter runs.
void StackRule(const SpriteRow& row) {
    self[sprite_index] = *row.sprite;
    if (self[toss_counter] == 0) self[image_speed] = 0;
    if (self[toss_power] == 0)
        self[image_index] = self[image_number] - 1;
    else if (row.frames == Frames::Glowstick)
        self[image_index] = 0;
}

// The later tests win: reload beats the stage sprites, these beat the shooting sprite, and that
// beats the plain one. At stage 2 with shooting at 3, spr_arm_charge_shoot is set first and
// spr_arm_charge_2 replaces it.
void ChargeSprite() {
    self[image_speed] = 1;
    if (self[charge_stage] == 0) self[sprite_index] = spr_arm_charge;
    if (self[shooting] > 0) self[sprite_index] = spr_arm_charge_shoot;
    const Resource* stages[] = {&spr_arm_charge_1, &spr_arm_charge_2, &spr_arm_charge_3, &spr_arm_charge_4};
    // Stages run from 1 to 4 and the array from 0, so stage 3 picks stages[2]. Stage 0 matches
    // nothing and keeps the sprite chosen above.
    for (int k = 0; k < 4; k++)
        if (self[charge_stage] == k + 1) self[sprite_index] = *stages[k];
    if (hud[reload_counter] > 0) self[sprite_index] = spr_arm_charge_reload;
}

// A held torch whose tip dips below the water goes out: one torch less,
// an unlit one left where the arm is, and the hand moves on a slot.
void TorchUnderWater() {
    if (!instance_exists(water) || !(hud[room_history] > 5)) return;
    Value tip = self[y] + scr_trigy(70) + scr_trigy2(-5, self[image_angle] - 90);
    // y grows downwards, so a tip at 410 is under a surface at 400.
    if (!(tip > water[y])) return;
    if (scr_item_has("torch")) {
        // An index that is not a real number counts as slot 0, and a negative one is skipped, so
        // quantities is not written before its start.
        Value k = scr_quantity_index("torch");
        if (!k.IsReal()) k = 0;
        if (k >= 0) hud[quantities][k] -= 1;
    }
    // Other items read these two values as well: StackRule chooses its frame by them and the
    // launcher fires on toss_power above 0. Left set, they would carry over to the item in the
    // next slot.
    self[toss_power] = 0;
    self[toss_counter] = 0;
    self[ID] = instance_create(self[x], self[y], torch);
    of(self[ID])[lit] = 0;
    // The slots run from 0 to 8, so the step on from 8 wraps round to 0. This happens even when
    // torches are left in the stack.
    hud[current_item_index] += 1;
    if (hud[current_item_index] > 8) hud[current_item_index] = 0;
}

// A toss_counter other than 0 outranks toss_power; only at 0 does the power choose between the
// idle and the drawn-back sprite. The water test comes last, so a torch that goes out keeps the
// sprite chosen here until the next step.
void TorchSprite() {
    if (self[toss_counter] == 0 && self[toss_power] == 0) {
        self[sprite_index] = spr_arm_torch_idle;
        self[image_speed] = 0.4;
    }
    if (self[toss_counter] == 0 && self[toss_power] != 0) {
        self[sprite_index] = spr_arm_torch_idle_back;
        self[image_speed] = 0.4;
    }
    if (self[toss_counter] != 0) self[sprite_index] = spr_arm_torch_throw;
    TorchUnderWater();
}

void ShowItem(const std::string& word) {
    const SpriteRow* row = nullptr;
    for (const SpriteRow& r : SPRITE_ROWS)
        if (word == r.word) {
            row = &r;
            break;
        }
    // Returning here skips the frame rules too, so image_index and image_speed stay as they were.
    if (!row) {
        self[sprite_index] = spr_arm;
        return;
    }
    switch (row->frames) {
        case Frames::Untouched:
            self[sprite_index] = *row->sprite;
            break;
        case Frames::Stroke:
            // During a stroke the frame and speed are left alone so that the swing can play on.
            // Once stab is below 1 the first frame is held still.
            if (self[stab] > 0) self[sprite_index] = *row->sprite;
            if (self[stab] < 1) {
                self[sprite_index] = *row->sprite;
                self[image_speed] = 0;
                self[image_index] = 0;
            }
            break;
        case Frames::Shot:
            self[sprite_index] = *row->sprite;
            ShotRule();
            break;
        case Frames::ShotReload:
            self[sprite_index] = *row->sprite;
            ShotRule();
            ReloadRule();
            break;
        case Frames::Rifle:
            self[sprite_index] = *row->sprite;
            // stab falls by one a step, so the frame climbs: 8 gives frame 1 and 1 gives frame 8.
            if (self[stab] > 0)
                self[image_index] = 9 - self[stab];
            else
                ShotRule();
            if (hud[reload_counter] > 0 && hud[rifle_ammo] > 0) self[image_index] = 2;
            break;
        case Frames::Barrel:
            self[sprite_index] = *row->sprite;
            if (self[stab] > 0)
                self[image_index] = 2;
            else
                ShotRule();
            ReloadRule();
            break;
        case Frames::Assault:
            self[sprite_index] = *row->sprite;
            self[image_index] = (self[stab] > 0 || self[shooting] > 0) ? 1 : 0;
            ReloadRule();
            break;
        case Frames::Charge:
            ChargeSprite();
            break;
        case Frames::Rocket:
            self[sprite_index] = *row->sprite;
            // A reload at 60 shows frame 1 if shoot_count is above 0, and frame 0 if neither it
            // nor shooting is. From 50 down to 1 the next test puts frame 2 over either.
            self[image_index] =
                (self[shooting] > 0 || (hud[reload_counter] > 50 && self[shoot_count] > 0)) ? 1 : 0;
            if (hud[reload_counter] > 0 && hud[reload_counter] < 51) self[image_index] = 2;
            break;
        case Frames::Nades:
        case Frames::Glowstick:
            StackRule(*row);
            break;
        case Frames::Torch:
            TorchSprite();
            break;
    }
}

// A value at or below zero is left alone, so whole numbers stop at 0. A shooting value of 3
// therefore lasts for three calls of ShowItem: at 3, 2 and 1.
void CountDown() {
    for (const Var* v : {&item_switch_hold, &stab, &shooting, &alt_trip, &shoot_count})
        if (self[*v] > 0) self[*v] -= 1;
}

// Frees the rising sound and starts the held loop on a fresh emitter.
void HoldSwitch(int tracker) {
    // Without an emitter nothing changes, not even stage_tracker, so ChargeStages will ask again
    // on the next step.
    if (!audio_emitter_exists(self[em_charge])) return;
    self[stage_tracker] = tracker;
    audio_emitter_free(self[em_charge]);
    self[em_charge] = audio_emitter_create();
    audio_play_sound_on(self[em_charge], snd_chargeup_hold, true, 4);
}

// Cuts charge_time into bands of length T, one for each stage, with N as the highest stage
// allowed. With T at 30 and N at 2, a time of 75 is cut to 59 and gives stage 2.
void ChargeStages() {
    Value T = hud[charge_stage_time];
    Value N = hud[charge_clip];
    if (self[charge_time] > 3 * T) self[charge_time] = 3 * T;
    // The limits go from the highest stage down, so a value cut by one is tested again by the
    // next. With T at 30 and N at 1, a time of 95 becomes 90, 89, 59 and then 29, which is stage
    // 1.
    if (self[charge_time] >= 3 * T && N < 4) self[charge_time] = 3 * T - 1;
    if (self[charge_time] >= 2 * T && N < 3) self[charge_time] = 2 * T - 1;
    if (self[charge_time] >= T && N < 2) self[charge_time] = T - 1;
    if (self[charge_time] >= 0 && N < 1) self[charge_time] = 0;
    // Clearing stage_tracker lets the next charge create its emitter and play the rising sound
    // again.
    if (self[charge_time] == 0) {
        self[charge_stage] = 0;
        self[stage_tracker] = 0;
    }
    Value ct = self[charge_time];
    if (ct > 0 && ct < T) {
        // The tracker makes the rising sound start once per charge instead of on every step.
        if (self[stage_tracker] == 0) {
            self[stage_tracker] = 1;
            self[em_charge] = audio_emitter_create();
            audio_play_sound_on(self[em_charge], snd_chargeup, false, 4);
        }
        self[charge_stage] = 1;
        if (self[stage_tracker] < 2 && N == 1) HoldSwitch(2);
    } else if (ct >= T && ct < 2 * T) {
        self[charge_stage] = 2;
        // At the stage equal to N the charge can rise no further, so the held loop takes over. The
        // tracker is set one past the stage so that this happens once: with N at 2 it goes from 1
        // to 3, and the test for less than 3 then fails.
        if (self[stage_tracker] < 3 && N == 2) HoldSwitch(3);
    } else if (ct >= 2 * T && ct < 3 * T) {
        self[charge_stage] = 3;
        if (self[stage_tracker] < 4 && N == 3) HoldSwitch(4);
    } else if (ct >= 3 * T) {
        self[charge_stage] = 4;
        // N needs no test here, because the limits above let the time reach 3 * T only when N is
        // at least 4.
        if (self[stage_tracker] < 4) HoldSwitch(4);
    }
}

// The held loop (and a rising sound still playing) ends once the charged
// weapon is no longer in hand.
void ChargeSoundOffHand(const std::string& word) {
    if (word != "charge" && audio_emitter_exists(self[em_charge])) Arm_FreeChargeEmitter();
}

// The three special items aim at a point shifted from the mouse, the others at the mouse itself.
// The shift is worked out from the angle and image_yscale of the step before, since the new angle
// is set at the end and Face runs later.
void Aim(const std::string& word) {
    Value a = self[image_angle];
    Value s = self[image_yscale];
    Value mx = global[mouse_x], my = global[mouse_y];
    Value tx = mx, ty = my;
    if (word == "hsniper") {
        tx = mx + scr_trigx2(80, a);
        ty = my + scr_trigy2(80, a) - scr_trigy2(16 * s, a + 90);
    } else if (word == "pistol") {
        tx = mx + scr_trigx2(20, a);
        ty = my + scr_trigy2(20, a) - scr_trigy2(12 * s, a + 90);
    } else if (word == "rocket") {
        Value L = hud[rocket_length] - 8;
        tx = mx + scr_trigx(L);
        ty = my + scr_trigy(L) - scr_trigy2(15 * s, a + 90);
    }
    self[image_angle] = point_direction(self[x], self[y], tx, ty);
}

// The arm is mirrored on every call, but guy turns only if none of the tests further down returns
// first. The comparison is strict, so a mouse at exactly the arm's x counts as left and gives -1.
void Face() {
    Value facing = 1;
    if (self[x] < global[mouse_x]) {
        self[image_yscale] = 1;
    } else {
        self[image_yscale] = -1;
        facing = -1;
    }
    if (keyboard_check(65) || keyboard_check(68)) return;
    for (const Var* v : {&wall_delay, &rolling, &slide_left, &slide_right})
        if (guy[*v] != 0) return;
    // collision_rectangle gives an instance id, or a negative value when nothing is hit. A block
    // within 5 pixels of either side, near the top of guy's box, thus keeps his facing.
    if (collision_rectangle(guy[bbox_left] - 5, guy[bbox_top] - 1, guy[bbox_right] + 5, guy[bbox_top] + 25, block,
                            false, false) > 0)
        return;
    guy[image_xscale] = facing;
}

}  // namespace

HNL_EVENT(hnl_Object_arm_Step_0) {
    // Taken once, so the calls below agree on the item even if a torch going out moves
    // current_item_index during ShowItem.
    const std::string word = Arm_ItemWord();
    if (word == "sniper" || word == "hsniper" || word == "rail") {
        // This runs every step, so the test keeps it from adding a marker each time.
        if (!instance_exists(sniper_zoom)) instance_create(cursor[x], cursor[y], sniper_zoom);
    } else if (instance_exists(sniper_zoom)) {
        with(sniper_zoom) instance_destroy();
    }
    // Placed ahead of the hold test so that the loop also ends on a step where the rest is
    // skipped.
    ChargeSoundOffHand(word);

    self[hue_counter] += 1;
    // The limit is a fraction between 2 and 8: at 4.5, the colour changes when the counter reaches
    // 5.
    if (self[hue_counter] > self[hue_counter_max]) {
        self[hue] = make_color_hsv(random(250), 240, 186);
        self[hue_counter] = 0;
        self[hue_counter_max] = random_range(2, 8);
    }

    if (guy[hold] > 0) {
        self[image_speed] = 0;
        return;
    }
    ShowItem(word);
    CountDown();
    ChargeStages();

    if (!instance_exists(guy)) {
        instance_destroy();
        return;
    }
    self[x] = guy[x];
    self[y] = guy[y];
    // x_override alone decides for both axes, and 0 means that guy's position stands.
    if (self[x_override] != 0) {
        self[x] = self[x_override];
        self[y] = self[y_override];
    }
    // The position has to be final by now, because the angle is measured from it.
    Aim(word);
    self[fakedirection] = self[image_angle];
    Face();
}

}  // namespace hnl
