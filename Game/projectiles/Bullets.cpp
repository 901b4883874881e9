// The straight bullets: they show after a short countdown, leave one tracer
// a step while visible and are drawn as a bar with a bright head. The
// shotgun pellet fades out and counts its age, which sets its damage.
#include "Game/projectiles/Projectiles.h"

namespace hnl {

namespace {

// The Create shared by the plain bullet, the snipers, the rail slug, the
// rifle and the assault bullet: the shooter sets the heading afterwards.
void StraightCreate() {
    self[image_angle] = self[direction];
    self[counter] = 2;
    self[friendly] = 1;
}

// Shows from the second step on and then leaves a tracer every step.
void StraightStep(const Object& trail) {
    self[counter] -= 1;
    if (self[counter] < 1) self[visible] = 1;
    if (self[visible] == 1) Projectile_LeaveTracer(trail);
}

void DrawWithHead(const Value& body, const Value& head) {
    for (const Value* sprite : {&body, &head}) {
        if (*sprite < 0) continue;
        draw_sprite_ext(*sprite, self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                        self[image_angle], self[image_blend], self[image_alpha]);
    }
}

}  // namespace

HNL_EVENT(hnl_Object_bullet_Create_0) {
    event_inherited();
    StraightCreate();
}
HNL_EVENT(hnl_Object_bullet_Step_0) { StraightStep(bullet_trail); }
HNL_EVENT(hnl_Object_bullet_Draw_0) {
    if (self[object_index] == bullet)
        DrawWithHead(spr_bullet, spr_bullet_normal_header);
    else
        DrawWithHead(self[sprite_index], -1);
}

HNL_EVENT(hnl_Object_bullet_turret_Create_0) {
    event_inherited();
    self[visible] = 0;
    self[alarm][0] = 2;
}
HNL_EVENT(hnl_Object_bullet_turret_Alarm_0) { self[visible] = 1; }
// The turret's bullet makes its tracer with the motion action: the heading
// is set before the tracer's Create runs, and the tracer stays hostile.
HNL_EVENT(hnl_Object_bullet_turret_Step_0) {
    action_set_relative(1);
    self[counter] -= 1;
    if (action_if_variable(self[visible], 1, 0)) action_create_object_motion(bullet_trail, 0, 0, 0, self[image_angle]);
    action_set_relative(0);
}
// Turret bullets pass through turrets.
HNL_EVENT(hnl_Object_bullet_turret_Collision_173) {}

HNL_EVENT(hnl_Object_bullet_roach_pistol_Create_0) {
    event_inherited();
    self[amSub] = 0;
}
HNL_EVENT(hnl_Object_bullet_roach_pistol_Step_0) { StraightStep(bullet_trail_roach_pistol); }
HNL_EVENT(hnl_Object_bullet_roach_pistol_Draw_0) { DrawWithHead(spr_bullet_roach_pistol, spr_bullet_roach_header); }

HNL_EVENT(hnl_Object_bullet_carbine_Step_0) { StraightStep(bullet_trail_carbine); }
HNL_EVENT(hnl_Object_bullet_carbine_Draw_0) { DrawWithHead(spr_bullet_carbine, spr_bullet_header); }

HNL_EVENT(hnl_Object_bullet_rifle_Create_0) {
    event_inherited();
    StraightCreate();
}
HNL_EVENT(hnl_Object_bullet_rifle_Step_0) { StraightStep(bullet_trail_rifle); }
HNL_EVENT(hnl_Object_bullet_rifle_Draw_0) { DrawWithHead(spr_bullet_thin, spr_bullet_shotgun_header); }
// The rifle and assault bullets meet walls exactly as every bullet does.
HNL_EVENT(hnl_Object_bullet_rifle_Collision_153) { Bullet_WallContact(); }
HNL_EVENT(hnl_Object_bullet_rifle_Collision_156) { event_perform(ev_collision, block); }

HNL_EVENT(hnl_Object_bullet_assault_Create_0) {
    event_inherited();
    StraightCreate();
}
HNL_EVENT(hnl_Object_bullet_assault_Step_0) { StraightStep(bullet_trail_assault); }
HNL_EVENT(hnl_Object_bullet_assault_Draw_0) { DrawWithHead(spr_bullet_assault, -1); }
HNL_EVENT(hnl_Object_bullet_assault_Collision_153) { Bullet_WallContact(); }
HNL_EVENT(hnl_Object_bullet_assault_Collision_156) { event_perform(ev_collision, block); }

HNL_EVENT(hnl_Object_bullet_sniper_Create_0) {
    event_inherited();
    StraightCreate();
}
HNL_EVENT(hnl_Object_bullet_sniper_Step_0) { StraightStep(bullet_sniper_trail); }

HNL_EVENT(hnl_Object_bullet_hsniper_Create_0) {
    event_inherited();
    StraightCreate();
}
HNL_EVENT(hnl_Object_bullet_hsniper_Step_0) { StraightStep(bullet_sniper_trail); }

// The rail slug is never seen; the particle and lighting controllers show
// its path.
HNL_EVENT(hnl_Object_bullet_rail_Create_0) {
    event_inherited();
    StraightCreate();
}
HNL_EVENT(hnl_Object_bullet_rail_Step_0) {
    self[counter] -= 1;
    if (self[counter] < 1) self[visible] = 0;
}

// The pellet: hidden until the shooter's alarm 1, its age growing by
// counter_increment each step, faded out in its 19th step.
HNL_EVENT(hnl_Object_bullet_sawedoff_Create_0) {
    event_inherited();
    self[image_angle] = self[direction];
    self[counter] = 1;
    self[friendly] = 1;
    self[counter_increment] = 1;
    self[visible] = 0;
}
HNL_EVENT(hnl_Object_bullet_sawedoff_Alarm_1) { self[visible] = 1; }
HNL_EVENT(hnl_Object_bullet_sawedoff_Step_0) {
    self[image_angle] = self[direction];
    self[image_alpha] -= 0.05;
    if (self[image_alpha] < 0.1) {
        instance_destroy();
        return;
    }
    self[counter] += self[counter_increment];
    if (self[visible] == 1) Projectile_LeaveTracer(bullet_trail_sawedoff);
}
HNL_EVENT(hnl_Object_bullet_sawedoff_Draw_0) { DrawWithHead(spr_bullet_sawedoff, spr_bullet_shotgun_header); }

}  // namespace hnl
