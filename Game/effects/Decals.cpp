// The stamps into the room's stain surface (blood drops, rubble, splats),
// the solid profile the stains are masked with, and the store of stain
// surfaces that outlive a room visit (foreground_lighting's t0 to t12).
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

constexpr int STORE_SLOTS = 13;

Ref Slot(int slot) {
    static const Var* const SLOTS[STORE_SLOTS] = {&t0, &t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8, &t9, &t10, &t11, &t12};
    return foreground_lighting[*SLOTS[slot]];
}

// Makes the stain surface the target with additive blending, runs the
// stamp, and leaves the target and blend mode as they were.
template <typename Stamp>
void IntoStains(Stamp stamp) {
    surface_set_target(blood_and_rubble[surf_blood]);
    draw_set_blend_mode(bm_add);
    stamp();
    draw_set_blend_mode(bm_normal);
    surface_reset_target();
}

bool StainsThere() { return instance_exists(blood_and_rubble) && surface_exists(blood_and_rubble[surf_blood]); }

}  // namespace

void Effects_ForgetStored(const Value& surface) {
    if (!instance_exists(foreground_lighting)) return;
    for (int slot = 0; slot < STORE_SLOTS; slot++)
        if (Value(Slot(slot)) == surface) Slot(slot) = -1;
}

HNL_SCRIPT_BODY(scr_solid_profile_add) {
    self[surface_name] = argument(0);
    if (!surface_exists(self[surface_name])) return nothing;
    surface_set_target(self[surface_name]);
    draw_set_blend_mode(bm_normal);
    draw_set_colour(c_white);
    draw_set_alpha(1);
    self[i] = 0;
    while (self[i] < instance_number(block)) {
        self[ID] = instance_find(block, self[i]);
        // A solid without a sprite has no profile to draw.
        if (sprite_exists(of(self[ID])[sprite_index]))
            draw_sprite(of(self[ID])[sprite_index], 1, of(self[ID])[x], of(self[ID])[y]);
        self[i] += 1;
    }
    self[i] = 0;
    while (self[i] < instance_number(block2)) {
        self[ID] = instance_find(block2, self[i]);
        Value kind = of(self[ID])[object_index];
        if (!(kind == moving_platform_generic || object_is_ancestor(kind, moving_platform_generic)) &&
            sprite_exists(of(self[ID])[sprite_index]))
            draw_sprite(of(self[ID])[sprite_index], 1, of(self[ID])[x], of(self[ID])[y]);
        self[i] += 1;
    }
    draw_set_blend_mode(bm_normal);
    surface_reset_target();
    return nothing;
}

HNL_SCRIPT_BODY(scr_add_blood) {
    self[destroy] = 0;
    if (!StainsThere()) return nothing;
    IntoStains([] {
        if (self[trailing] == 0) {
            Value sx = self[x] + random_range(-20, 20);
            Value sy = self[y] + random_range(-20, 20);
            Value xs = 0.3 + random(0.7);
            Value ys = 0.3 + random(0.7);
            draw_sprite_ext(self[sprite_index], self[image_index], sx, sy, xs, ys, self[image_angle], c_white,
                            self[image_alpha]);
        } else {
            self[image_xscale] *= self[image_xscale] > 0.4 ? 0.992 : 0.998;
            self[image_yscale] = self[image_xscale];
            draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale],
                            self[image_yscale], self[image_angle], c_white, self[image_alpha]);
            if (random(35) > 34) self[destroy] = 1;
        }
    });
    if (self[destroy] == 1) instance_destroy();
    return nothing;
}

HNL_SCRIPT_BODY(scr_add_rubble) {
    self[scale] = 1 + random(0.5);
    self[jitter] = random_range(-10, 10);
    if (!StainsThere()) return nothing;
    IntoStains([] {
        Value frame = floor(random(self[image_number]));
        Value angle = random(360);
        Value alpha = 0.7 + random(0.25);
        draw_sprite_ext(spr_rubble, frame, self[x] + self[jitter], self[y] + self[jitter], self[scale], self[scale],
                        angle, c_white, alpha);
    });
    return nothing;
}

HNL_SCRIPT_BODY(scr_add_bloodsplat) {
    if (!surface_exists(blood_and_rubble[surf_blood]) || !instance_exists(blood_and_rubble)) return nothing;
    IntoStains([] {
        draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], 1, 1, self[image_angle],
                        self[image_blend], self[image_alpha]);
    });
    return nothing;
}

HNL_SCRIPT_BODY(scr_surface_held) {
    self[surf] = argument(0);
    for (int slot = 0; slot < STORE_SLOTS; slot++)
        if (Value(Slot(slot)) == self[surf]) return 1;
    return 0;
}

// Keeps the store in the order the surfaces came: the free slots are closed
// up and the new id goes after the others. A full store frees its oldest
// surface to make room, so no stain surface is ever left alive unrecorded.
HNL_SCRIPT_BODY(scr_surface_store) {
    self[surf] = argument(0);
    if (!instance_exists(foreground_lighting)) return 0;
    Value kept[STORE_SLOTS];
    int count = 0;
    for (int slot = 0; slot < STORE_SLOTS; slot++) {
        Value held = Slot(slot);
        if (held != -1) kept[count++] = held;
    }
    int first = 0;
    if (count == STORE_SLOTS) {
        if (surface_exists(kept[0])) surface_free(kept[0]);
        first = 1;
    }
    int slot = 0;
    for (int k = first; k < count; k++) Slot(slot++) = kept[k];
    Slot(slot++) = self[surf];
    while (slot < STORE_SLOTS) Slot(slot++) = -1;
    return 1;
}

}  // namespace hnl
