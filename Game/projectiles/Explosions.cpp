// The blasts and the shrapnel. A blast is invisible and lives a step or two;
// victims hurt themselves in their own collision events with it. It leaves
// rubble, a noise marker, smoke, a flash and a shake of the view, and the
// hand-grenade blast first moves out of the ground. Shrapnel pieces fly in
// ten-pixel steps, fade and hit what they touch.
#include "Game/projectiles/Projectiles.h"

namespace hnl {

namespace {

constexpr double BLACK = 0, DARK_GREY = 0x313131, SILVER = 0xC0C0C0, GREY = 0x808080;

// One puff of smoke: effect kind, the spread of its random offset, size,
// colour (red in the low byte).
struct Smoke {
    double kind;
    double spread;
    double size;
    double colour;
};

const Smoke BLAST_SMOKE[] = {
    {ef_smoke, 80, 1, BLACK}, {ef_smoke, 80, 2, BLACK},     {ef_smoke, 80, 2, DARK_GREY}, {ef_smoke, 80, 2, BLACK},
    {ef_smoke, 40, 2, BLACK}, {ef_smoke, 40, 2, DARK_GREY}, {ef_smokeup, 40, 2, SILVER},  {ef_smokeup, 40, 2, GREY},
};

const Smoke STICKY_SMOKE[] = {
    {ef_smoke, 40, 2, 0xFFFFFF},
    {ef_smoke, 40, 2, 0x0076AE},
    {ef_smoke, 40, 2, 0x6FD0FF},
    {ef_smoke, 40, 2, 0x00ABFD},
};

// Puffs relative to the blast; layer 0 is below the instances, 1 above.
template <size_t N>
void Puffs(const Smoke (&puffs)[N], int layer) {
    for (const Smoke& puff : puffs) {
        action_set_relative(1);
        action_effect(puff.kind, random(puff.spread) - puff.spread / 2, random(puff.spread) - puff.spread / 2,
                      puff.size, puff.colour, layer);
        action_set_relative(0);
    }
}

// The blast's centre is taken out of any wall or one-way top by a 2 × 2
// placeholder pushed free the way the movement code frees actors.
void MoveOutOfGround() {
    self[ID] = instance_create(self[x], self[y], useless_placeholder);
    of(self[ID])[sprite_index] = spr_motion_tracker_red;
    with(self[ID]) scr_unstick_topblocks_highres();
    self[x] = of(self[ID])[x];
    self[y] = of(self[ID])[y];
    with(self[ID]) instance_destroy();
}

// The shrapnel's own motion: whole ten-pixel moves, x first, each checking
// the probe point behind the piece for something it can hit.
bool ShrapnelHits(const Value& probe_x, const Value& probe_y, const Object& as) {
    if (!position_meeting(probe_x, probe_y, shootable_generic)) return false;
    Value hit = instance_position(probe_x, probe_y, shootable_generic);
    with(hit) event_perform(ev_collision, as);
    instance_destroy();
    return true;
}

void ShrapnelStep(double damping, const Object& as) {
    self[counter] -= 1;
    if (self[counter] < 1) self[visible] = 1;
    self[image_alpha] -= 0.1;
    self[hsp] /= damping;
    self[vsp] /= damping;
    if (!(self[image_alpha] > 0.1)) self[destroy] = 1;
    if (self[destroy] == 1) instance_destroy();
    const Value probe_x = self[x] - 5 * sign(self[hsp]);
    const Value probe_y = self[y] - 5 * sign(self[hsp]);
    const double across = Value(floor(abs(self[hsp] / 10))).Real();
    for (double n = 0; n < across; n++) {
        if (ShrapnelHits(probe_x, probe_y, as)) return;
        self[x] += 10 * sign(self[hsp]);
    }
    const double down = Value(floor(abs(self[vsp] / 10))).Real();
    for (double n = 0; n < down; n++) {
        if (ShrapnelHits(probe_x, probe_y, as)) return;
        self[y] += 10 * sign(self[vsp]);
    }
}

}  // namespace

HNL_EVENT(hnl_Object_nadesplosion_Create_0) {
    action_set_relative(0);
    action_set_alarm(2, 0);
    action_set_alarm(1, 1);
    self[fromRocket] = 0;
    scr_add_rubble();
    scr_add_rubble();
    self[friendly] = 1;
    instance_create(self[x], self[y], gunshot_generic);
    MoveOutOfGround();
    Puffs(BLAST_SMOKE, 0);
    action_set_relative(0);
}
// The flash in the blast's size and the shake of the view, a rocket's
// impact shaking it harder.
HNL_EVENT(hnl_Object_nadesplosion_Alarm_1) {
    self[ID] = instance_create(self[x], self[y], nade_flash);
    of(self[ID])[flash_color] = of(self[ID])[flash_orange];
    of(self[ID])[scale] = self[image_xscale];
    if (instance_exists(hud)) hud[view_shake_long] += (self[fromRocket] == 0) ? 7 : 10;
}
HNL_EVENT(hnl_Object_nadesplosion_Alarm_0) { instance_destroy(); }
// Moves out of a block only from a free place, which it never is while it
// overlaps the block: the blast stays where it is.
HNL_EVENT(hnl_Object_nadesplosion_Collision_153) { action_move_contact(-1, -1, 1); }

HNL_EVENT(hnl_Object_sticky_splosion_Create_0) {
    action_set_relative(1);
    self[ID] = instance_create(self[x], self[y], nade_flash);
    of(self[ID])[flash_color] = of(self[ID])[flash_orange];
    scr_add_rubble();
    self[friendly] = 1;
    self[alarm][1] = 1;
    instance_create(self[x], self[y], gunshot_generic);
    action_set_relative(0);
    Puffs(STICKY_SMOKE, 1);
    action_set_relative(0);
}
HNL_EVENT(hnl_Object_sticky_splosion_Alarm_1) { instance_destroy(); }
HNL_EVENT(hnl_Object_sticky_splosion_Collision_153) { action_move_contact(-1, -1, 1); }

HNL_EVENT(hnl_Object_shrapnel_Create_0) {
    self[image_angle] = random(360);
    self[image_alpha] = random(0.5) + 0.65;
    self[image_index] = random(self[image_number]);
    self[image_speed] = 0;
    self[image_xscale] = random(0.5) + 0.5;
    self[image_yscale] = self[image_xscale];
    self[counter] = 2;
    self[hsp] = 0;
    self[vsp] = 0;
    if (place_meeting(self[x], self[y], block)) instance_destroy();
    self[friendly] = 1;
    self[destroy] = 0;
    self[alarm][0] = 1;
}
// The piece takes over its motion from the runner.
HNL_EVENT(hnl_Object_shrapnel_Alarm_0) {
    self[hsp] = lengthdir_x(self[speed], self[direction]);
    self[vsp] = lengthdir_y(self[speed], self[direction]);
    self[speed] = 0;
}
HNL_EVENT(hnl_Object_shrapnel_Step_0) { ShrapnelStep(1.5, shrapnel); }
HNL_EVENT(hnl_Object_shrapnel_Other_0) { action_kill_object(); }
HNL_EVENT(hnl_Object_shrapnel_sticky_Step_0) { ShrapnelStep(2.25, shrapnel_sticky); }

// A trail copies the look of the piece it lies on and fades.
HNL_EVENT(hnl_Object_shrapnel_trail_Create_0) {
    self[image_angle] = self[direction];
    self[image_speed] = 0;
    self[originid] = instance_place(self[x], self[y], shrapnel);
    if (!(self[originid] > 0)) return;
    Value piece = self[originid];
    self[image_index] = of(piece)[image_index];
    self[image_angle] = of(piece)[image_angle];
    self[image_xscale] = of(piece)[image_xscale];
    self[image_yscale] = of(piece)[image_yscale];
    self[image_alpha] = of(piece)[image_alpha];
}
HNL_EVENT(hnl_Object_shrapnel_trail_Step_0) {
    self[image_angle] = self[direction];
    self[image_alpha] -= 0.1;
    if (self[image_alpha] < 0.1) instance_destroy();
}

}  // namespace hnl
