// The gun emplacement: manned by an operator roach that asks for it, or
// mounted by the player with the right button; aims within its limits,
// fires every second step at most, glows as the player comes near and can
// be researched by resting the cursor on it.
#include "Game/enemyarm/EnemyArm.h"
#include "Game/enemyarm/Emplacement.h"
#include "Game/pickups/Pickups.h"

namespace hnl {

// Runs a gun emplacement as a small state machine held in instance variables. With engaged and
// bonded_roach both 0 it is free, with only engaged at 1 the player has it, and with both at 1 an
// operator roach does. Each Step first recovers from the last shot, then settles who holds the
// gun, then aims, fires and updates the glow. Both kinds of operator fire through Shot, and both
// aims pass through Emplacement_AimLimit. The Emplacement_ functions take the operator object,
// turn rate and seat heights as arguments, while the anonymous namespace supplies the turret's own
// values.
void Emplacement_AimLimit(const Value& d) {
    Value m = self[max_rotation];
    // Facing right, the free arc wraps through 0, so it is the two ends of the circle that are
    // allowed. With max_rotation 15 that means below 75 or above 285.
    if (self[starting_direction] == 0) {
        if (d < 90 - m || d > 270 + m) {
            self[image_angle] = d;
            return;
        }
        Value a = self[image_angle];
        // Outside the arc the gun goes to the limit nearer its present angle, not nearer the
        // target, so it doesn't jump across. From 10 the distances are 65 and 275, giving 75; from
        // 350 they are 275 and 65, giving 285.
        self[image_angle] = (abs(a - (90 - m)) < abs(a - (270 + m))) ? Value(90 - m) : Value(270 + m);
        return;
    }
    // Facing left, the arc is one unbroken range, 105 to 255 for a max_rotation of 15. A target at
    // 20 puts the gun at 105, and one at 300 puts it at 255.
    if (d > 90 + m && d < 270 - m)
        self[image_angle] = d;
    else if (d < 90 + m)
        self[image_angle] = 90 + m;
    else
        self[image_angle] = 270 - m;
}

void Emplacement_Glow() {
    if (!instance_exists(guy)) return;
    Value r = point_distance(self[x], self[y], guy[x], guy[y]);
    // The alpha works out as 104 / r: full at 104 pixels, 0.5 at 208, then cut to 0 from 250 on.
    // At r == 0 the old alpha stays, which avoids a division by zero.
    if (r < 250 && r != 0)
        self[image_alpha] = 1.3 / (r / 80);
    else if (r >= 250)
        self[image_alpha] = 0;
}

bool Emplacement_Crewed() { return self[engaged] == 1 && self[bonded_roach] == 1; }

// Frees the emplacement once its operator is no longer there. The probes 60 pixels to either side
// match the sideways offset at which Emplacement_Seat places the roach, so changing one means
// changing the other.
void Emplacement_CheckOperator(const Object& operators) {
    if (!Emplacement_Crewed() || place_meeting(self[x] + 60, self[y], operators) ||
        place_meeting(self[x] - 60, self[y], operators) || place_meeting(self[x], self[y], operators))
        return;
    self[bonded_roach] = 0;
    // bondid is cleared with the flags, so the old id isn't kept once the roach is gone. The roach
    // itself isn't touched here.
    self[bondid] = 0;
    self[engaged] = 0;
    self[depth] = -30;
}

// Tries to take on the operator overlapping the emplacement. engaged is raised first and put back
// on failure, and on success bondid and armid hold the roach and whatever its stuckid names.
bool Emplacement_Bond(const Object& operators, bool needs_arm) {
    self[engaged] = 1;
    self[bondid] = instance_place(self[x], self[y], operators);
    // The request is used up whether or not the bond succeeds, so an operator has to ask again
    // after a failure.
    self[bond_roach] = 0;
    Value roach = self[bondid];
    // instance_place gives a negative value when nothing is hit, so this test must come before the
    // roach is read. With needs_arm, a roach whose stuckid is 0 is turned down as well.
    if (!(roach >= 0) || (needs_arm && of(roach)[stuckid] == 0)) {
        self[bonded_roach] = 0;
        self[engaged] = 0;
        return false;
    }
    self[bonded_roach] = 1;
    self[armid] = of(roach)[stuckid];
    return true;
}

// Turns image_direction and then lets the limit decide image_angle. The caller must make sure that
// the player exists whenever sees_player is true, since guy is read without a check.
void Emplacement_OperatorAims(bool sees_player, double turn_rate) {
    Value roach = self[bondid];
    if (of(roach)[hp] < of(roach)[hp_max]) of(roach)[aggro] = 1;
    if (of(roach)[headless] == 0 && sees_player) {
        Value gx = guy[x], gy = guy[y];
        self[image_direction] = scr_rotate_towards_point(self[image_direction], self[x], self[y], gx, gy, turn_rate);
        if (point_distance(self[x], self[y], gx, gy) < of(roach)[pursue_distance]) of(roach)[aggro] = 1;
    } else if (of(roach)[headless] == 1) {
        // A headless operator ignores the player and picks a new direction within 20 degrees of
        // the facing side at each call. One with a head that sees nobody keeps its last direction.
        self[image_direction] = self[starting_direction] - 20 + random(40);
    }
    Emplacement_AimLimit(self[image_direction]);
}

void Emplacement_LetGo(const Value& roach) {
    self[depth] = -30;
    self[engaged] = 0;
    of(roach)[hold] = 0;
    self[bonded_roach] = 0;
    self[image_angle] = Emplacement_RandomAim();
}

// Steps the gun back from a shot. Shot leaves can_shoot at -1, so it reads 0 after one call and 1
// after two, and the callers fire only at 1. The frames run 1 at the shot, 2 on the next step,
// then 0.
void Emplacement_Recover() {
    if (self[shooting] > 0) {
        self[image_index] = 2;
        self[shooting] -= 1;
    } else {
        self[image_index] = 0;
    }
    if (self[can_shoot] < 1) self[can_shoot] += 1;
    // Spread shrinks by a third each step, so the 8 added by one shot is about 5.3 after one step
    // and 3.6 after two.
    if (self[inaccuracy] > 0) self[inaccuracy] = self[inaccuracy] / 1.5;
    if (self[inaccuracy] > 35) self[inaccuracy] = 35;
}

void Emplacement_Draw() {
    if (self[engaged] == 0 && self[bonded_roach] == 0) {
        // A free gun shows frame 1 while the cursor is over it. Otherwise frame 1 is laid over
        // frame 0 at the alpha set by Emplacement_Glow, so the highlight grows with nearness.
        Value frame = (instance_exists(guy) && place_meeting(self[x], self[y], cursor)) ? 1 : 0;
        draw_sprite_ext(self[sprite_index], frame, self[x], self[y], self[image_xscale], self[image_yscale],
                        self[image_angle], c_white, 1);
        draw_sprite_ext(self[sprite_index], 1, self[x], self[y], self[image_xscale], self[image_yscale],
                        self[image_angle], c_white, self[image_alpha]);
    } else {
        draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale],
                        self[image_yscale], self[image_angle], c_white, 1);
    }
}

void Emplacement_Upright() {
    Value a = mod(self[image_angle], 360);
    // A gun turned past the vertical would appear upside down, so it is mirrored for angles
    // between 90 and 270.
    self[image_yscale] = (a > 90 && a < 270) ? -1 : 1;
}

// Up to 45 degrees either side of the facing direction. With max_rotation 15 this stays inside the
// arc, so the result can be used without Emplacement_AimLimit.
Value Emplacement_RandomAim() { return self[starting_direction] - 45 + random(90); }

// Puts the operator behind the gun, on the side away from its facing, and holds it there. Only
// image_direction is set here; image_angle follows when the aim is next limited.
void Emplacement_Seat(const Value& roach, const Value& arm, double rise, double armRise, const Resource& armSprite) {
    self[image_direction] = Emplacement_RandomAim();
    bool right = self[starting_direction] == 0;
    double side = right ? -60 : 60;
    of(roach)[x] = self[x] + side;
    of(roach)[y] = self[y] - rise;
    of(roach)[image_xscale] = right ? 1 : -1;
    of(roach)[hold] = 1;
    self[depth] = -8;
    // An operator without an arm keeps nothing in stuckid: a 0 there would
    // name an object and move every instance of it.
    if (!IsLiveInstance(arm)) return;
    of(arm)[image_angle] = right ? 0 : 180;
    of(arm)[x] = self[x] + side;
    of(arm)[y] = self[y] - armRise;
    of(arm)[image_yscale] = right ? 1 : -1;
    of(arm)[sprite_index] = armSprite;
}

namespace {

// collision_line returns an instance id or a negative value, so 0 and above means that something
// stands in the way.
bool Blocked(const Value& tx, const Value& ty, const Object& wall) {
    return collision_line(self[x], self[y], tx, ty, wall, true, true) >= 0;
}

// A player exactly level in x is on neither side, so an operator doesn't track one straight above
// or below.
bool FacesPlayer() {
    if (self[starting_direction] == 0) return guy[x] > self[x];
    if (self[starting_direction] == 180) return guy[x] < self[x];
    return false;
}

// A shot, by the operator roach or by the player; false when its bullet
// found no emplacement under it, which ends the firing event. Once the sound
// has played the clock restarts whatever the bullet or the casing found, so a
// failed look-up never lets the emplacement fire every step; a casing that
// finds none is only removed.
bool Shot(bool byRoach) {
    Value roach = self[bondid];
    if (byRoach) of(roach)[aggro] = 1;
    self[shooting] = 1;
    if (byRoach) {
        hud[view_shake_short] += 2;
        Arm_WeaponSound(snd_turret);
        self[image_index] = 1;
    } else {
        audio_play_sound_at(snd_turret, 0, 0, 0, 350, 800, 1, false, 4);
        self[image_index] = 1;
        hud[view_shake_short] += 2;
    }
    bool found = true;
    Value bullet = instance_create(self[x], self[y], bullet_turret);
    // Inside the block self is the bullet, so the turret has to be looked up again by position to
    // read its angle and spread. byRoach and found are locals and stay reachable; break leaves the
    // block.
    with(of(bullet)) {
        Value t = instance_place(self[x], self[y], turret);
        if (!(t >= 0)) {
            instance_destroy();
            found = false;
            break;
        }
        self[friendly] = byRoach ? 0 : 1;
        // The direction falls evenly within the spread on both sides: angle 180 with inaccuracy 8
        // gives 172 to 188. The spread is read before this shot adds its own 8.
        self[direction] = of(t)[image_angle] - of(t)[inaccuracy] + random(of(t)[inaccuracy] + of(t)[inaccuracy]);
        self[image_angle] = self[direction];
        self[speed] = 60 + random(25);
        if (byRoach) scr_initial_collision_check();
    }
    if (!found) {
        self[can_shoot] = -1;
        return false;
    }
    Value casing = instance_create(self[x] + scr_trigx(40), self[y] + scr_trigy(40), turret_casing);
    with(of(casing)) {
        Value t = instance_place(self[x], self[y], turret);
        if (!(t >= 0)) {
            instance_destroy();
            break;
        }
        // The mirrored scale makes the casing fly up and backwards on both sides: 100 to 120
        // degrees for a gun at 0, and 60 to 80 for one at 180.
        self[direction] = of(t)[image_yscale] * 110 + of(t)[image_angle] - 10 + random(20);
        self[image_angle] = random(360);
        self[speed] = 12 + random(10);
    }
    self[ID] = instance_create(self[x] + scr_trigx(90), self[y] + scr_trigy(90), shotgun_flash);
    Value flash = self[ID];
    of(flash)[flash_color] = of(flash)[flash_orange];
    of(flash)[direction] = self[image_angle];
    of(flash)[image_angle] = self[image_angle];
    self[can_shoot] = -1;
    self[inaccuracy] += 8;
    return true;
}

void Bond() {
    if (!Emplacement_Bond(sroach, false)) return;
    Value roach = self[bondid];
    Value arm_ = self[armid];
    // The roach is stopped before it is seated, so leftover speed or animation doesn't carry on at
    // the gun.
    of(roach)[image_speed] = 0;
    of(roach)[hsp] = 0;
    of(roach)[vsp] = 0;
    Emplacement_Seat(roach, arm_, 15, 15, spr_arm_sroach);
}

// The turret sees the player past the blocks and the jump-through tops on
// its facing side, and turns 2 degrees a step.
void RoachAim() {
    Value gx = guy[x], gy = guy[y];
    Emplacement_OperatorAims(!Blocked(gx, gy, block) && !Blocked(gx, gy, block2_top) && FacesPlayer(), 2);
}

// Stricter on angle but looser on sight than RoachAim: the gun must point within 10 degrees of the
// player, who must be nearer than 900 pixels.
bool RoachMayFire() {
    Value roach = self[bondid];
    Value gx = guy[x], gy = guy[y];
    // A headless operator passes the angle test on about half of its tries, so it fires without
    // having aimed at the player.
    bool skipAim = of(roach)[headless] == 1 && random(10) > 5;
    bool onTarget =
        skipAim || abs(mod(self[image_angle], 360) - point_direction(self[x], self[y], gx, gy)) < 10;
    if (!onTarget || !(self[can_shoot] == 1)) return false;
    if (!(point_distance(self[x], self[y], gx, gy) < 900)) return false;
    // A kind of obstacle stops the shot only if it blocks both the line to the player and the one
    // 45 pixels higher, so a player whose upper part shows over cover can still be shot at.
    bool wall = Blocked(gx, gy, block) && Blocked(gx, gy - 45, block);
    bool top = Blocked(gx, gy, block2_top) && Blocked(gx, gy - 45, block2_top);
    return !wall && !top;
}

void DrawBase() {
    draw_sprite_ext(spr_turret_base, 0, self[x], self[y] + 8, self[image_xscale], 1, 0, c_white, 1);
}

}  // namespace

HNL_EVENT(hnl_Object_turret_Create_0) {
    self[mass] = 0.1;
    self[mass_original] = 0;
    self[inspect_distance] = 600;
    self[research_value] = 10;
    self[already_researched] = 0;
    self[hover_counter] = 0;
    self[shooting] = 0;
    self[standing_2way] = 0;
    self[keyboard_timer] = 0;
    self[can_shoot] = 1;
    self[bondid] = 0;
    self[engaged] = 0;
    self[bond_roach] = 0;
    self[bonded_roach] = 0;
    self[image_speed] = 0;
    self[image_index] = 0;
    self[inaccuracy] = 0;
    self[hp] = 100;
    self[aggro] = 0;
    self[rotation_direction] = 1;
    self[rotation_speed] = 5;
    self[max_rotation] = 15;
    // A marker placed under the turret in the room makes it face left; without one it faces right.
    // This must be known before Emplacement_RandomAim is called.
    self[starting_direction] = place_meeting(self[x], self[y], turret_left_marker) ? 180 : 0;
    self[image_direction] = Emplacement_RandomAim();
    self[image_angle] = self[image_direction];
    self[rspeed] = random(3);
    self[hsp] = 0;
    self[vsp] = 0;
    self[grav] = 0;
    self[gfric] = 0;
    self[counter] = 0;
    self[fakespeed] = 0;
    self[fakedirection] = random(360);
    self[gfric_max] = 2;
    self[slide_left] = 0;
    self[slide_right] = 0;
    self[crawling] = 0;
    self[rolling] = 0;
    self[redirect_counter] = 0;
}

HNL_EVENT(hnl_Object_turret_Step_0) {
    // Recovery runs before any firing, so a roach's shot on one step is followed by the next two
    // steps later at the earliest.
    Emplacement_Recover();
    if (hud[helmet] == "cowboy_helmet") self[inaccuracy] = self[inaccuracy] / 2.5;
    Value a = self[image_angle];
    self[image_yscale] = (a > 90 && a < 270) ? -1 : 1;

    bool player = instance_exists(guy) > 0.5;
    if (player && self[engaged] == 1 && self[bonded_roach] == 0) {
        guy[hold] += 1;
        Value mx = global[mouse_x], my = global[mouse_y];
        // Within 50 pixels of the pivot the aim is left alone, since small cursor movements there
        // would swing the angle widely.
        if (point_distance(self[x], self[y], mx, my) > 50) {
            self[image_direction] = mod(point_direction(self[x], self[y], mx, my), 360);
            Emplacement_AimLimit(self[image_direction]);
        }
    }
    // Must come before the code below reads through bondid, because it drops the bond when the
    // roach has gone.
    Emplacement_CheckOperator(sroach);
    if (self[engaged] == 0 && self[bond_roach] == 1) {
        Bond();
        return;
    }
    // An operator whose hold has been cleared elsewhere gives up the gun. The arm is released only
    // if armid names a live instance, as a roach may be seated without one.
    if (Emplacement_Crewed() && of(self[bondid])[hold] == 0) {
        if (IsLiveInstance(self[armid])) of(self[armid])[hold] = 0;
        Emplacement_LetGo(self[bondid]);
        return;
    }
    if (Emplacement_Crewed() && player) RoachAim();
    if (Emplacement_Crewed() && player && RoachMayFire() && !Shot(true)) return;
    Emplacement_Glow();
    if (player) {
        // Only the player's own mounting is left by key; an operator roach
        // keeps the emplacement.
        if (self[engaged] == 1 && self[bonded_roach] == 0 && guy[hold] > 0 &&
            (keyboard_check(65) || keyboard_check(68))) {
            self[keyboard_timer] += 1;
            // A or D must be held for nine steps in a row to leave, because letting go of both
            // resets the timer.
            if (self[keyboard_timer] > 8) {
                self[depth] = -30;
                self[engaged] = 0;
                guy[hold] = 0;
            }
        } else {
            self[keyboard_timer] = 0;
        }
    }
}

HNL_EVENT(hnl_Object_turret_Step_2) { pickups::Inspect(hnl_Script_scr_research_turret, false, false); }

HNL_EVENT(hnl_Object_turret_Mouse_50) {
    if (instance_exists(guy) && self[can_shoot] == 1 && self[engaged] == 1 && self[bonded_roach] == 0 &&
        guy[hold] > 0)
        Shot(false);
}

HNL_EVENT(hnl_Object_turret_Mouse_5) {
    if (!instance_exists(guy)) return;
    Value gx = guy[x], gy = guy[y];
    // The box reaches 2 pixels below the player's feet, so touching ground counts as standing. The
    // same alignment test guards both mounting and leaving.
    bool standing = collision_rectangle(guy[bbox_left], guy[bbox_top], guy[bbox_right], guy[bbox_bottom] + 2,
                                        block2_top, true, true) >= 0 ||
                    collision_rectangle(guy[bbox_left], guy[bbox_top], guy[bbox_right], guy[bbox_bottom] + 2, block,
                                        true, true) >= 0;
    bool aligned = point_distance(self[x], self[y], gx, gy) <= 80 &&
                   !(collision_line(self[x], self[y] - 20, gx, gy, block, true, true) >= 0) && standing;
    if (!aligned) {
        scr_notification(spr_item_caution, "Notification", "You are not aligned properly");
        return;
    }
    if (self[engaged] == 0 && self[bonded_roach] == 0) {
        audio_play_sound(snd_pick_up_item, 3, false);
        self[engaged] = 1;
        bool right = self[starting_direction] == 0;
        double side = right ? -40 : 40;
        guy[x] = self[x] + side;
        guy[image_xscale] = right ? 1 : -1;
        arm[image_angle] = right ? 0 : 180;
        arm[x] = self[x] + side;
        arm[image_yscale] = right ? 1 : -1;
        // Firing and leaving both require a hold above 0, so mounting has to set it.
        guy[hold] = 20;
        self[depth] = -8;
        arm[sprite_index] = spr_arm;
        return;
    }
    // Leaving is for a player who mounted it: an operator roach's emplacement
    // stays bonded to the roach.
    if (self[bonded_roach] == 0 && guy[hold] > 0) {
        audio_play_sound(snd_pick_up_item, 3, false);
        self[depth] = -30;
        self[engaged] = 0;
        guy[hold] = 0;
    }
}

HNL_EVENT(hnl_Object_turret_Draw_0) {
    Emplacement_Draw();
    // The base is drawn after the gun and without rotation, so it covers the gun's pivot whatever
    // the angle.
    DrawBase();
}

}  // namespace hnl
