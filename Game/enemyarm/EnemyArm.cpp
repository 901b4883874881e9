/*
 * Gives the arm scripts guarded access to what lies outside the arm: its holder, the listener and
 * the charge emitter. The arm functions work on self, so they must be called with the arm as the
 * current instance. Flashes and smoke are placed from its position and angle.
 */
#include "Game/enemyarm/EnemyArm.h"

namespace hnl {

// An object index can pass `instance_exists`, but the instance it reaches carries its own id, so
// the last comparison fails.
bool IsLiveInstance(const Value& id) { return id > 0 && instance_exists(id) && of(id)[hnl::id] == id; }

bool Arm_HolderExists() { return IsLiveInstance(self[stuckid]); }

Value Arm_Holder(const Var& variable) {
    if (!Arm_HolderExists()) return Value(0);
    return of(self[stuckid])[variable];
}

void Arm_WeaponSound(const Value& sound) {
    if (!instance_exists(mister_dj)) return;
    audio_play_sound_at(sound, mister_dj[x] - self[x], self[y] - mister_dj[y], 0, global[weapon_falloff_ref],
                        global[weapon_falloff_dist], 1, false, 4);
}

void EnemyArm_Flash(const Value& length, const FlashColour& colour, const Value& dy) {
    self[ID] = instance_create(self[x] + scr_trigx(length), self[y] + scr_trigy(length) + dy, muzzle_flash);
    Value flash = self[ID];
    if (colour.own)
        of(flash)[flash_color] = of(flash)[*colour.own];
    else if (colour.lighting)
        of(flash)[flash_color] = foreground_lighting[*colour.lighting];
    else
        of(flash)[flash_color] = colour.fixed;
    of(flash)[image_angle] = self[image_angle];
}

void EnemyArm_Smoke() {
    Value a = degtorad(mod(self[image_angle], 360));
    // The sine is subtracted because y grows downwards: at 90 degrees the puff is 95 px above the
    // arm.
    effect_create_below(ef_smokeup, self[x] + 95 * cos(a), self[y] - 95 * sin(a), 1, c_gray);
}

void Arm_MakeChargeEmitter() {
    self[charge_hum] = audio_emitter_create();
    self[charge_hum_on] = 1;
    if (Arm_HolderExists()) of(self[stuckid])[em_charge2] = self[charge_hum];
}

bool Arm_ChargeEmitterLive() { return self[charge_hum_on] == 1 && audio_emitter_exists(self[charge_hum]); }

void EnemyArm_FreeChargeEmitter() {
    // Makes a repeated call do nothing, as when a charge shot has already freed the emitter before
    // the arm is destroyed.
    if (self[charge_hum_on] != 1) return;
    if (audio_emitter_exists(self[charge_hum])) audio_emitter_free(self[charge_hum]);
    self[charge_hum_on] = 0;
    if (Arm_HolderExists()) of(self[stuckid])[em_charge2] = -1;
}

std::string Arm_Word() {
    Value word = self[weapon];
    return word.IsString() ? std::string(word.Text()) : std::string();
}

}  // namespace hnl
