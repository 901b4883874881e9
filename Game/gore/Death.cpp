// The three deaths of an actor: rewards, sounds, blood, the remains (a
// corpse or six flung pieces), and the actor itself turned into an inert
// useless_placeholder that keeps its id and variables.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

// Exact match on the object, so a child object of guy does not count.
bool IsPlayer() { return self[object_index] == guy; }

// Asks what the hud holds at this moment, not what dealt the blow; a true answer silences the
// extra headshot and splosion sounds.
bool BladeInHand() {
    Value item = hud[current_item];
    return item == "katana" || item == "axe" || item == "knife" || item == "cleaver";
}

// object_is_ancestor is false for enemy_generic itself, so only its descendants keep their own
// species for the death sound.
void VoiceFamily() {
    if (!object_is_ancestor(self[object_index], enemy_generic)) self[species] = "dumbass";
}

// The medal and loot of the kill itself; a backstab pays six times.
void BaseRewards(bool backstab_counts) {
    if (self[backstabbed] == 1 && backstab_counts) {
        scr_medal(self[x], self[bbox_top] - 45, spr_backstab);
        // The raised value stays in myLoot, so later bonuses build on it: loot of 10 bursts as 60
        // here, then as 90 in scr_die_splosion.
        self[myLoot] *= 6;
    }
    scr_burst_loot(self[myLoot], self[x], self[y]);
}

// Stores the arguments on the dying instance, so this must run before GiveCorpse copies
// sprite_pieces from it.
void KeepArguments() {
    self[sprite] = argument(0);
    self[bleeding] = argument(1);
    self[blood_offset] = argument(2);
    self[xblood_offset] = argument(3);
    self[sprite_pieces] = argument(4);
}

// Every particle of its own direction and speed.
void BloodBurst() {
    // One particle per call, because scr_burst_blood_particles gives a whole burst the same
    // heading and speed.
    const double count = Effects_Whole(random_range(10, 15));
    for (double k = 0; k < count; k++) {
        Value heading = random(360);
        Value pace = random_range(8, 16);
        scr_burst_blood_particles(1, self[blood_color], self[x], self[y], heading, pace);
    }
}

// An enemy's motion grid and path go with it, as its Destroy event would
// free them; the placeholder it becomes has no events to do so.
void BecomePlaceholder() {
    if (object_is_ancestor(self[object_index], enemy_generic)) {
        if (self[mygrid] > -1) {
            mp_grid_destroy(self[mygrid]);
            self[mygrid] = -1;
        }
        if (path_exists(self[mypath])) {
            path_delete(self[mypath]);
            self[mypath] = -1;
        }
    }
    // Comes last: IsPlayer, VoiceFamily and the enemy test above read object_index, which this
    // changes. The false skips the Destroy and Create events.
    instance_change(useless_placeholder, false);
}

// Needs self[ID] to hold the new corpse already.
void GiveCorpse() {
    of(self[ID])[sprite_pieces] = self[sprite_pieces];
    of(self[ID])[blood_color] = self[blood_color];
    of(self[ID])[inspect_distance] = self[inspect_distance];
    of(self[ID])[hover_counter] = self[hover_counter];
    of(self[ID])[image_xscale] = self[image_xscale];
}

struct Piece {
    double frame;
    bool from_head;  // the row's y: above (head) or below (foot) the origin
    // With y at 100 and bbox_top at 60, a head reach of 0.5 puts the piece at 80, and 0 leaves it
    // at 100.
    double reach;    // share of the distance to the head or the foot
    // Launch speed is base plus a random part up to spread: the first row gives 8 to 20.
    double spread, base;
};

// Row order counts: scr_die_splosion compares the row's index with the sprite's frame count.
const Piece PIECES[6] = {
    {0, true, 1, 12, 8}, {1, true, 0.5, 8, 8}, {2, true, 0, 18, 12}, {3, false, 0.5, 18, 12}, {4, false, 1, 18, 15}, {5, true, 0, 12, 3},
};

}  // namespace

HNL_SCRIPT_BODY(scr_die_normal) {
    VoiceFamily();
    if (!IsPlayer()) BaseRewards(true);
    KeepArguments();
    BloodBurst();
    // Must follow BloodBurst, whose burst script overwrites self[ID] with each particle.
    self[ID] = instance_create(self[x], self[y], die_generic);
    scr_enemy_sound("die", self[species], 1);
    of(self[ID])[kind] = "normal";
    GiveCorpse();
    of(self[ID])[hp_max] = self[hp_max];
    // Only a scale of exactly 1 gives 0; a mirrored -1 gives 180.
    of(self[ID])[fakedirection] = self[image_xscale] == 1 ? 0 : 180;
    of(self[ID])[sprite_index] = self[sprite];
    of(self[ID])[image_speed] = 1;
    of(self[ID])[bleeding] = self[bleeding];
    of(self[ID])[blood_offset] = self[blood_offset];
    of(self[ID])[xblood_offset] = self[xblood_offset];
    BecomePlaceholder();
    return nothing;
}

HNL_SCRIPT_BODY(scr_die_headless) {
    VoiceFamily();
    if (!IsPlayer()) BaseRewards(true);
    // Backstabs are left out: plain loot of 10 bursts as 10 and then 20, a backstab only as 60.
    if (!IsPlayer() && self[backstabbed] == 0) {
        scr_medal(self[x], self[bbox_top] - 45, spr_headshot);
        self[myLoot] *= 2;
        scr_burst_loot(self[myLoot], self[x], self[y]);
    }
    KeepArguments();
    BloodBurst();
    if (!BladeInHand() && !IsPlayer())
        Effects_PlayAtListener(snd_headshot, global[weapon_falloff_ref], global[weapon_falloff_dist]);
    self[ID] = instance_create(self[x], self[y], die_generic);
    of(self[ID])[kind] = "headshot";
    GiveCorpse();
    of(self[ID])[fakedirection] = 90;
    of(self[ID])[sprite_index] = self[sprite];
    of(self[ID])[bleeding] = self[bleeding];
    of(self[ID])[blood_offset] = self[blood_offset];
    of(self[ID])[xblood_offset] = self[xblood_offset];
    of(self[ID])[hp_max] = self[hp_max];
    BecomePlaceholder();
    return nothing;
}

HNL_SCRIPT_BODY(scr_die_splosion) {
    const Value pieces = argument(0);
    VoiceFamily();
    const Value kind_of = self[object_index];
    // A bot still drops its loot, but without the backstab medal or multiplier.
    if (!IsPlayer()) BaseRewards(kind_of != bot);
    // A corpse that is blown up pays the base loot only.
    if (!IsPlayer() && kind_of != die_generic) {
        if (self[backstabbed] == 0 && kind_of != rawbird && kind_of != bot && kind_of != bot_gen && kind_of != tfish)
            scr_medal(self[x], self[bbox_top] - 45, spr_boom);
        // Outside the medal test, so backstabbed victims and the kinds without a medal get this
        // second burst too.
        self[myLoot] *= 1.5;
        scr_burst_loot(self[myLoot], self[x], self[y]);
    }
    scr_enemy_sound("die", self[species], 0.3);
    self[dist_to_head] = self[y] - self[bbox_top];
    self[dist_to_foot] = self[bbox_bottom] - self[y];
    if (!BladeInHand() && kind_of != rawbird && kind_of != tfish)
        Effects_PlayAtListener(snd_gnashed, global[weapon_falloff_ref], global[weapon_falloff_dist]);
    for (int k = 0; k < 6; k++) {
        const Piece& row = PIECES[k];
        Value px = self[x] - 10 + random(20);
        // Worked out before the with block, where self becomes the piece instead of the victim.
        Value py = row.from_head ? self[y] - self[dist_to_head] * row.reach : self[y] + self[dist_to_foot] * row.reach;
        Value made = instance_create(px, py, pieces);
        with(made) {
            self[extra_speed] = 0;
            if (global[room] == room_regen_boss) self[extra_speed] = 10;
            self[direction] = random(360);
            self[speed] = random(row.spread) + row.base + self[extra_speed];
            self[image_speed] = 0;
            self[image_index] = row.frame;
            // Drops pieces whose frame the sprite lacks: with 3 frames, k of 3, 4 and 5 are
            // destroyed. The first two always stay.
            if (k >= 2 && self[image_number] < k + 1) instance_destroy();
        }
    }
    Value count = random_range(10, 15);
    // Unlike BloodBurst, the whole spray shares one heading, straight away from other.
    Value away = point_direction(other[x], other[y], self[x], self[y]);
    Value pace = random_range(8, 16);
    scr_burst_blood_particles(count, self[blood_color], self[x], self[y], away, pace);
    BecomePlaceholder();
    return nothing;
}

}  // namespace hnl
