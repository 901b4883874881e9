// The shared parts of the roaches, the hunchbacks and the scarecrow.
#include "Game/enemy/Roach_Shared.h"

#include "Game/enemy/Enemy_Create.h"
#include "Game/enemyarm/EnemyArm.h"

namespace hnl {

void Roach_NoPlanning() {
    self[mygrid] = -1;
    self[mypath] = -1;
}

// A body standing on no marker keeps the weapon and `engage_distance` it already had. Call this
// before Roach_MakeArm, because the arm copies both values while it is being created.
void Roach_TakeMarkers(std::initializer_list<RoachMarker> markers) {
    for (const RoachMarker& row : markers) {
        if (place_meeting(self[x], self[y], *row.marker)) {
            self[engage_distance] = row.engage;
            self[weapon] = row.weapon;
        }
    }
}

void Roach_MakeArm(const Object& arm) {
    instance_create(self[x], self[y], arm);
    // The arm's Create has already run inside instance_create; the alarm leaves the body to look
    // for the arm one step later.
    self[alarm][0] = 1;
}

void Roach_BindArm(const Object& arm) {
    // If the arm ended itself in Enemy_ArmCreate there is nothing to find here, so an unpaired
    // body goes too instead of living on unarmed.
    self[stuckid] = instance_place(self[x], self[y], arm);
    if (self[stuckid] == noone.Number()) instance_destroy();
}

void Enemy_ArmStartsLoose() {
    self[destroy] = 0;
    self[xhold] = 0;
    self[yhold] = 0;
    self[seeyou] = 0;
    self[headless_counter] = 0;
    self[image_angle] = random(360);
    self[rotation_direction] = 0;
    self[aim_head] = 0;
    // The choice is made once per arm, at about even odds.
    if (random(1) > 0.5) self[aim_head] = 1;
}

bool Enemy_ArmCreate(const Object& holder) {
    self[stuckid] = 0;
    self[weapon] = "none";
    self[stuckid] = instance_place(self[x], self[y], holder);
    Enemy_ArmStartsLoose();
    if (self[stuckid] == noone.Number()) {
        instance_destroy();
        return false;
    }
    // Weapon and distance are copied once, so a later change on the holder does not reach the arm
    // through here.
    self[weapon] = string(of(self[stuckid])[weapon]);
    self[engage_distance] = of(self[stuckid])[engage_distance];
    self[shooting] = 0;
    self[can_shoot] = 1;
    self[inaccuracy] = 0;
    return true;
}

void Roach_ArmGoes() {
    if (IsLiveInstance(self[stuckid])) of(self[stuckid])[destroy] = 1;
}

void Roach_ThrowHead(const Object& pieces, double base, double spread) {
    Value made = instance_create(self[x], self[y] - 40, pieces);
    with (made) {
        self[image_speed] = 0;
        self[image_index] = 0;
        Value towards = 85 + random(10);
        Value speed_drawn = base + random(spread);
        motion_set(towards, speed_drawn);
    }
}

void Roach_BleedGreen(double chance, double most) {
    if (!(random(100) > chance)) return;
    // The cast drops the fraction: with `most` 3 a draw of 2.9 gives 2 drops and a draw of 0.7
    // gives none.
    const int drops = static_cast<int>(Value(random(most)).Real());
    for (int k = 0; k < drops; k++) {
        Value made = instance_create(self[x], self[y] - 15, blood_particle_green);
        with (made) {
            Value towards = 85 + random(10);
            Value speed_drawn = 6 + random(12);
            motion_set(towards, speed_drawn);
        }
    }
}

void Roach_Face() {
    if (self[hsp] > 0)
        self[image_xscale] = 1;
    else if (self[hsp] < 0)
        self[image_xscale] = -1;
}

void Roach_Animate() { self[image_speed] = (self[keyboard_right] || self[keyboard_left]) ? 0.8 : 0; }

void Roach_Research(bool waitForWeaponCard, void (*card)()) {
    if (!instance_exists(guy)) return;
    if (place_meeting(self[x], self[y], cursor) &&
        point_distance(self[x], self[y], guy[x], guy[y]) < self[inspect_distance]) {
        self[hover_counter] += 1;
        if (self[hover_counter] > item_profile[hover_delay] && message[visible] == 0) {
            // A shown weapon card holds back only the points; `card` below still runs.
            bool cardShown = waitForWeaponCard && weapon_profile[visible] != 0;
            if (!cardShown && self[already_researched] == 0) {
                hud[research] += self[research_value];
                self[already_researched] = 1;
            }
            if (card != nullptr) card();
        }
    } else {
        // Leaving the body or the inspect distance loses all hover time, so the delay must be
        // served in one unbroken stretch.
        self[hover_counter] = 0;
    }
}

void Roach_StepBack() {
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

void Roach_Pieces(const char* colour) {
    // The inherited Create runs first so that the values below override what it set.
    action_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = colour;
}

}  // namespace hnl
