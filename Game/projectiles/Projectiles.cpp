/*
 * Helpers run as the calling projectile, reading its position and heading from self.
 */
#include "Game/projectiles/Projectiles.h"

namespace hnl {

bool Projectile_LineMeets(const Value& wall, const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    // collision_line answers an instance id or the negative noone, hence the test above 0.
    return collision_line(x1, y1, x2, y2, wall, true, true) > 0;
}

void Projectile_PlayAtListener(const Value& sound, const Value& reference, const Value& maximum) {
    if (!instance_exists(mister_dj)) return;
    // The x offset is mirrored: 100 pixels right of the listener gives -100, 100 below gives +100.
    audio_play_sound_at(sound, mister_dj[x] - self[x], self[y] - mister_dj[y], 0, reference, maximum, 1, false, 4);
}

void Projectile_LeaveTracer(const Object& trail) {
    self[ID] = instance_create(self[x], self[y], trail);
    of(self[ID])[image_angle] = self[image_angle];
    // Heading comes from the bullet's image_angle, not its direction.
    of(self[ID])[direction] = self[image_angle];
    of(self[ID])[friendly] = self[friendly];
}

}  // namespace hnl
