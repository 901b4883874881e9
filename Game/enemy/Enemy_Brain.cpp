// The ground brains: scr_ai_roach (walkers, hunchbacks, gols),
// scr_ai_shawroach (the roach shaman, which dances to heal and stays by hurt
// allies) and scr_ai_wraith (which howls). Each is a state machine on
// animation_type: the timed states hold the enemy still while their
// animation plays, "default" chooses between patrol and attack.
#include "Game/enemy/Enemy_Brain.h"

namespace hnl {

namespace {

enum class Brain { Roach, Shaman, Wraith };

void ReleaseKeys() {
    self[keyboard_left] = 0;
    self[keyboard_right] = 0;
}

// Counts the timer down; true in the step in which the state ends.
bool TimerRunsOut() {
    self[animation_timer] -= 1;
    if (!(self[animation_timer] < 0)) return false;
    self[animation_type] = "default";
    return true;
}

void WalkSprite() { self[sprite_index] = self[helmetless] != 0 ? self[sprite_walk] : self[sprite_walk_helm]; }

void AggroState(Brain brain) {
    if (brain == Brain::Wraith) {
        self[hsp] = 0;
        self[image_speed] = 0;
    }
    ReleaseKeys();
    if (TimerRunsOut() && brain == Brain::Wraith) WalkSprite();
}

// The stomp shakes the screen on the frames where the foot lands.
void StompState() {
    ReleaseKeys();
    self[animation_timer] -= 1;
    if (self[image_index] > self[image_number] - 10 && self[image_index] < self[image_number] - 7 &&
        instance_exists(guy) && hud[view_shake_long] < 10)
        hud[view_shake_long] = 10;
    if (self[animation_timer] < 0) self[animation_type] = "default";
}

// One healing aura is left in every step of the dance.
void BuffState() {
    ReleaseKeys();
    self[hsp] = 0;
    instance_create(self[x], self[y], shawroach_buff);
    if (TimerRunsOut()) {
        self[time_since_buffed] = 0;
        self[sprite_index] = spr_shawroach_walk;
    }
}

void HowlState() {
    self[hsp] = 0;
    self[image_speed] = 1;
    ReleaseKeys();
    self[animation_timer] -= 1;
    if (self[sprite_index] != self[sprite_howl]) self[sprite_index] = self[sprite_howl];
    if (self[animation_timer] < 0) {
        self[animation_type] = "default";
        WalkSprite();
    }
}

// Gives up the chase for a while and goes on patrolling.
void GiveUp() {
    self[can_attack] = -3 * self[direction_counter_max];
    ReleaseKeys();
    self[desired_position] += 1;
    self[switch_delay] = 5;
}

// The shaman stays with the nearest hurt ally (a roach, else a flying roach,
// else the roach boss) within three quarters of its engage distance.
void HurtAllyRule() {
    if (!instance_exists(roach) && !instance_exists(froach) && !instance_exists(aroach)) return;
    self[ID] = instance_nearest(self[x], self[y], roach);
    if (self[ID] < 1) self[ID] = instance_nearest(self[x], self[y], froach);
    if (self[ID] < 1) self[ID] = instance_nearest(self[x], self[y], aroach);
    Value ally = self[ID];
    if (point_distance(self[x], self[y], of(ally)[x], of(ally)[y]) < 0.75 * self[engage_distance] &&
        of(ally)[hp] < of(ally)[hp_max] - 10)
        GiveUp();
}

bool PermanentMarkerOnRow() {
    return collision_line(self[x], self[y], self[x] + 128, self[y], enemy_marker_permanent, true, true) ||
           collision_line(self[x], self[y], self[x] - 128, self[y], enemy_marker_permanent, true, true);
}

void ChooseMovement(Brain brain) {
    switch (brain) {
        case Brain::Roach:
            if (self[can_attack] != 1 || self[object_index] == sgol || PermanentMarkerOnRow())
                scr_patrol();
            else
                scr_attack();
            break;
        case Brain::Shaman:
            if (self[can_attack] != 1)
                scr_patrol();
            else
                scr_attack();
            break;
        case Brain::Wraith:
            if (self[can_attack] == 1 || (self[object_index] == dwraith && self[aggro] == 1))
                scr_attack();
            else
                scr_patrol();
            break;
    }
}

void DefaultState(Brain brain) {
    if (self[can_attack] < 1) self[can_attack] += 1;
    if (Value(self[seeyou]).Int() != 0 && !(self[headless] > 0.5) && instance_exists(guy)) {
        if (self[can_attack] == 1 && self[vsp] == 0 && Enemy_WayAheadClosed()) GiveUp();
        if (brain == Brain::Shaman) HurtAllyRule();
        ChooseMovement(brain);
    }
    bool perceives = self[seeyou] > 0.5 && instance_exists(guy);
    if (brain == Brain::Roach) {
        if (!(perceives && self[headless] != 1)) scr_patrol();
    } else if (!perceives) {
        scr_patrol();
    }
}

void Think(Brain brain) {
    scr_compute_seeyou();
    if (self[aggro] == 0) scr_check_aggro();
    if (brain == Brain::Shaman && string(self[animation_type]) != "buff") {
        self[time_since_buffed] += 1;
        if (!(self[in_water] > 0.5)) scr_check_buff();
    }
    std::string state = Value(string(self[animation_type])).ToText();
    if (state == "default")
        DefaultState(brain);
    else if (state == "aggro")
        AggroState(brain);
    else if (state == "stomp" && brain == Brain::Roach)
        StompState();
    else if (state == "buff" && brain == Brain::Shaman)
        BuffState();
    else if (state == "howl" && brain == Brain::Wraith)
        HowlState();
}

}  // namespace

HNL_SCRIPT_BODY(scr_ai_roach) {
    Think(Brain::Roach);
    return nothing;
}

HNL_SCRIPT_BODY(scr_ai_shawroach) {
    Think(Brain::Shaman);
    return nothing;
}

HNL_SCRIPT_BODY(scr_ai_wraith) {
    Think(Brain::Wraith);
    return nothing;
}

}  // namespace hnl
