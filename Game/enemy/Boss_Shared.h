// What the bosses share: research by resting the cursor on them, the loss
// sound, the helmet they drop, their arms' release at death and the weapon
// words of the markers under them.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// Research on hover, run from a boss's End Step while a guy exists: the
// count of steps the cursor has rested on the boss within its inspect
// distance, and the award once it passes the card's hover delay. The roach
// boss also waits for the weapon card to be hidden.
void Boss_ResearchOnHover(bool waitForWeaponCard = false);

// snd_lose_helmet at the boss against the listener, weapon falloffs.
void Boss_LossSound();

// The walking wraith bosses' picture while calm or aggressive: the
// helmeted or bare walk, facing its horizontal speed, animated at `pace`
// while a walking key is held.
void Boss_WraithWalkPicture(const Resource& helmeted, const Resource& bare, double pace);

// A boss held at 1 stands still: true when it is (the step ends there).
bool Boss_HeldStill();

// Whether no helmet of this kind lies in the room and the player wears none.
bool Boss_HelmetFree(const Object& helmet, const char* word);

// The durability a worn helmet drops with: two thirds of the full M plus
// the share of the boss's own helmet points for the last third.
Value Boss_HelmetShare(const Value& full);

// How a dropped helmet is thrown: straight up, or up and sideways (the
// sideways speed drawn before or after its turn).
enum class BossThrow { Falling, FlungFirst, FlungLast };

// Drops the helmet at the top of the boss with the durability; its id is
// kept in the boss's ID.
void Boss_DropHelmet(const Object& helmet, const Value& durability, BossThrow how);

// Tells the arm in the boss's slot (stuckid or stuckid2) to drop its weapon;
// nothing when the slot names no live instance (an arm not bound yet).
void Boss_ReleaseArm(const Var& slot);

// Binds the arm lying under the boss into the slot; false when none is.
bool Boss_BindArm(const Var& slot, const Object& arm);

// A weapon marker under a boss and what it gives.
struct BossMarker {
    const Object* marker;
    double engage;
    const Var* slot;
    const char* word;
};

// Tests the markers in order at the boss's position; a later match
// overrides an earlier one.
template <size_t N>
void Boss_ReadMarkers(const BossMarker (&markers)[N]) {
    for (const BossMarker& m : markers) {
        if (!place_meeting(self[x], self[y], *m.marker)) continue;
        self[engage_distance] = m.engage;
        self[*m.slot] = m.word;
    }
}

// The blood that bursts from a dying boss: n black droplets around it.
void Boss_BlackBlood(int n, const Value& spread, const Value& speedLow, const Value& speedHigh);

}  // namespace hnl
