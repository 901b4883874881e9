/*
 * Helpers that work on the current instance, `self`, and are called from the enemies' own events.
 * The hover count and the research flag live on the enemy and carry over between steps, while the
 * reward goes to the hud. Arm release only sets a flag, which the arm acts on in its own step.
 */
#include "Game/enemy/Gol_Shared.h"

#include "Game/enemyarm/EnemyArm.h"

namespace hnl {

bool Gol_GuyExists() { return static_cast<bool>(instance_exists(guy)); }

bool Gol_ResearchHover() {
    // Reads the player's position, so callers check Gol_GuyExists first.
    bool over = place_meeting(self[x], self[y], cursor) &&
                point_distance(self[x], self[y], guy[x], guy[y]) < self[inspect_distance];
    if (!over) {
        self[hover_counter] = 0;
        return false;
    }
    self[hover_counter] += 1;
    bool studied = self[hover_counter] > item_profile[hover_delay] && message[visible] == 0;
    // The count goes on rising past the delay, so this flag is what limits the reward to one
    // payment.
    if (studied && self[already_researched] == 0) {
        hud[research] += self[research_value];
        self[already_researched] = 1;
    }
    return studied;
}

bool Gol_IsLive(const Value& id) { return IsLiveInstance(id); }

void Gol_ReleaseArm() {
    if (Gol_IsLive(self[stuckid])) of(self[stuckid])[destroy] = 1;
}

void Gol_DropHelmet(const Object& helmet, const Value& strength, bool worn) {
    self[ID] = instance_create(self[x], self[bbox_top] + 20, helmet);
    Value full = strength;
    // With a full strength of 75, a knocked-off helmet keeps 50; a worn one with a third of its
    // health left keeps ceil(50 + 25 / 3) = 59.
    Value kept = ceil(2 * full / 3);
    if (worn) {
        Value share = self[helmet_hp_max] > 0 ? Value(self[helmet_hp] / self[helmet_hp_max]) : Value(0);
        kept = ceil(2 * full / 3 + (full / 3) * share);
    }
    of(self[ID])[hp] = kept;
    with(of(self[ID])) {
        self[vsp] = -8 - random(12);
        self[image_angle] = 45 + random(90);
    }
}

void Wraith_EndRedirect(const Resource& roll_helm, const Resource& roll, const Resource& walk_helm,
                        const Resource& walk) {
    if (!(self[redirect_counter] > 0)) return;
    self[redirect_counter] -= 1;
    if (self[redirect_counter] != 0) return;
    if (collision_rectangle(self[bbox_left], self[bbox_top] - 50, self[bbox_right], self[bbox_bottom] - 40, block,
                            true, true) != noone.Number()) {
        scr_trip_roll(roll_helm, roll);
    } else {
        self[sprite_index] = self[helmetless] == 0 ? walk_helm : walk;
        self[y] -= 37;
        self[image_speed] = 0;
        self[rolling] = 0;
        self[animation_type] = "default";
        self[animation_timer] = 0;
    }
    // Reached only in the step the count hits 0, after either branch.
    if (self[aggro] == 0) scr_trip_aggro();
}

}  // namespace hnl
