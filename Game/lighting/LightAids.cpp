// The aids drawn over the composited light layer: enemy laser sights, the
// throw-arc preview, the FMJ bullet heads, the targeted warning and the
// objective overlay.
#include "Game/lighting/LightAids.h"

#include "Game/lighting/LightPass.h"

namespace hnl {

namespace {

// A dotted trace starts `forward` pixels ahead of an arm along its aim and
// `side` pixels across it, on the side the sign of its vertical scale picks.
constexpr double NO_ONE = -4;

struct Start {
    Value x, y;
};

// The sideways part takes the aim turned by 90 degrees and is multiplied by `yscale`, so a scale
// other than 1 or -1 also stretches it. The angle is wrapped before the 90 is added, so 300 is
// passed on as 390, not as 30. Both vertical parts are subtracted because y grows downward in a
// room.
Start TraceStart(const Value& arm_x, const Value& arm_y, const Value& angle, const Value& yscale, double forward,
                 double side) {
    return {arm_x + scr_trigx_input(forward, angle) + scr_trigx_input(side, mod(angle, 360) + 90) * yscale,
            arm_y - scr_trigy_input(forward, angle) - scr_trigy_input(side, mod(angle, 360) + 90) * yscale};
}

// All four comparisons are strict: a point exactly on the room's edge already counts as outside
// and ends the trace.
bool InsideRoom(const Value& px, const Value& py) {
    return px > 0 && px < global[room_width] && py > 0 && py < global[room_height];
}

// ------------------------------------------------------------ laser sights

struct Beam {
    const Object* arms;
    const Object* needs;  // null: always
    const char* weapon;
    double forward, side;
    const Resource* dot;
    double fade;  // dot n has alpha 1 - n / fade
};

// `fade` sets how fast the dots dim: dot 64 has alpha 0.8 in a row with 320 and 0.5 in the row
// with 128. The `gol_arm` row has no needed object, so it is tried whenever such an arm exists.
const Beam BEAMS[] = {
    {&froach_arm, &froach, "long", 115, 10, &spr_motion_tracker_red, 320},
    {&gol_arm, nullptr, "sub", 111, 4, &spr_motion_tracker_blue, 128},
    {&roach_arm, &roach, "roach_pistol", 80, 10, &spr_motion_tracker_red, 320},
    {&shawroach_arm, &shawroach, "roach_pistol", 80, 10, &spr_motion_tracker_red, 320},
};

// Walks a point from the muzzle and draws a dot after each move. The working state is kept in the
// running instance's own variables, so each beam overwrites the last one's; `self[ID]` must
// already hold the arm.
void TraceBeam(const Beam& beam) {
    Value arm_id = self[ID];
    Value angle = of(arm_id)[image_angle];
    self[step_history] = 0;
    Start start = TraceStart(of(arm_id)[x], of(arm_id)[y], angle, of(arm_id)[image_yscale], beam.forward, beam.side);
    self[xpos] = start.x;
    self[ypos] = start.y;
    self[grav] = 0;
    // Divided by the step size of 60, a speed of 100 moves the point about 1.67 pixels a step, so
    // 320 steps reach some 533 pixels at most.
    self[hsp] = cos(degtorad(angle)) * 100;
    self[vsp] = sin(degtorad(angle)) * -100;
    self[step_size] = 60;
    // The test is made at the current point before the next move, so a beam that starts inside an
    // obstacle draws no dot, and the last dot may already lie in what stops the beam.
    while (!position_meeting(self[xpos], self[ypos], character_generic) &&
           !position_meeting(self[xpos], self[ypos], block2_top) &&
           !position_meeting(self[xpos], self[ypos], shootable_generic) && self[step_history] < 320 &&
           InsideRoom(self[xpos], self[ypos])) {
        self[step_history] += 1;
        draw_set_alpha(1 - self[step_history] / beam.fade);
        self[vsp] += self[grav] / self[step_size];
        self[xpos] += self[hsp] / self[step_size];
        self[ypos] += self[vsp] / self[step_size];
        draw_sprite(*beam.dot, -1, self[xpos], self[ypos]);
    }
}

// ------------------------------------------------------------- throw arc

enum class ArcKind { Aimed, Launcher, Thrown };

struct Arc {
    const char* item;
    ArcKind kind;
    double forward, side, gravity, stepSize, limit;
};

// `limit` is a count of steps, not pixels. Aimed rows move 100 / 60 pixels a step, so 256 steps
// make about 427 pixels and the 128 of "sub" about 213.
const Arc ARCS[] = {
    {"roach_pistol", ArcKind::Aimed, 80, 10, 0, 60, 256},
    {"long", ArcKind::Aimed, 115, 10, 0, 60, 256},
    {"sub", ArcKind::Aimed, 100, 0, 0, 60, 128},
    {"launcher", ArcKind::Launcher, 50, 0, 1, 20, 768},
    {"torch", ArcKind::Thrown, 0, 0, 1, 20, 768},
    {"nades", ArcKind::Thrown, 0, 0, 1, 20, 768},
    {"glowstick", ArcKind::Thrown, 0, 0, 1, 20, 768},
    {"glowstick_blue", ArcKind::Thrown, 0, 0, 1, 20, 768},
    {"glowstick_purple", ArcKind::Thrown, 0, 0, 1, 20, 768},
    {"glowstick_orange", ArcKind::Thrown, 0, 0, 1, 20, 768},
};

// Resets the trace that ArcStep, SquareMeets and the drawing loops share. It lives in the arm's
// variables, so this must run before any of them; otherwise they go on from the end of an earlier
// trace.
void SetUpArc(const Arc& arc, const Value& speed) {
    Value angle = arm[image_angle];
    arm[step_history_max] = arc.limit;
    arm[step_history] = 0;
    Start start = TraceStart(arm[x], arm[y], angle, arm[image_yscale], arc.forward, arc.side);
    arm[xpos] = start.x;
    arm[ypos] = start.y;
    arm[grav] = arc.gravity;
    arm[hsp] = speed * cos(degtorad(angle));
    arm[vsp] = -speed * sin(degtorad(angle));
    arm[step_size] = arc.stepSize;
}

// Whether an instance of the object (not the running one) overlaps the
// square of half-width `half` around the traced point, by precise masks.
bool SquareMeets(const Object& object, double half) {
    Value px = arm[xpos], py = arm[ypos];
    return collision_rectangle(px - half, py - half, px + half, py + half, object, true, true) != NO_ONE;
}

// Moves first and adds gravity afterwards, so a step uses the speed left by the one before. With
// gravity 1 and step size 20 the fall speeds up by 0.05 a step.
void ArcStep() {
    arm[step_history] += 1;
    arm[xpos] += arm[hsp] / arm[step_size];
    arm[ypos] += arm[vsp] / arm[step_size];
    // At or below the water's surface gravity stops and the arc runs on in a straight line. The
    // existence test comes first so that `water[y]` is read only when there is water.
    if (!instance_exists(water) || arm[ypos] < water[y]) arm[vsp] += arm[grav] / arm[step_size];
    draw_set_alpha(1 - arm[step_history] / arm[step_history_max]);
}

void AimedLine(const Arc& arc) {
    SetUpArc(arc, 100);
    // The dot's colour hangs on the limit: the row with 128 steps gets blue, the others red.
    // Changing that limit in the table changes the colour too.
    const Resource& dot = arc.limit == 128 ? spr_motion_tracker_blue : spr_motion_tracker_red;
    // `guy[hold]` does not change inside the loop, so any value but 0 means that no dot is drawn
    // at all.
    while (guy[hold] == 0 && !position_meeting(arm[xpos], arm[ypos], block2_top) &&
           !position_meeting(arm[xpos], arm[ypos], block) && arm[step_history] < arm[step_history_max] &&
           InsideRoom(arm[xpos], arm[ypos])) {
        arm[step_history] += 1;
        arm[vsp] += arm[grav] / arm[step_size];
        arm[xpos] += arm[hsp] / arm[step_size];
        arm[ypos] += arm[vsp] / arm[step_size];
        draw_set_alpha(1 - arm[step_history] / arm[step_history_max]);
        draw_sprite(dot, -1, arm[xpos], arm[ypos]);
    }
}

void LauncherArc(const Arc& arc) {
    // With no throw strength, an empty clip, a launcher not ready or the player on hold, it leaves
    // before the arm's trace variables are touched.
    if (!(arm[toss_power] > 0 && hud[launcher_clip] > 0 && hud[can_shoot] == 1 && guy[hold] == 0)) return;
    SetUpArc(arc, arm[toss_power]);
    // The probe is 18 pixels wide against `block2_top` but 30 against `block`, so the arc stops
    // farther from the latter.
    while (!SquareMeets(block2_top, 9) && !SquareMeets(block, 15) && arm[step_history] < arm[step_history_max] &&
           InsideRoom(arm[xpos], arm[ypos])) {
        ArcStep();
        // 800 / 20 is 40, so the first 40 steps are traced but not drawn and the first dot appears
        // at step 41.
        if (arm[step_history] > 800 / arm[step_size])
            draw_sprite(spr_motion_tracker_yellow, -1, arm[xpos], arm[ypos]);
    }
}

void ThrownArc(const Arc& arc) {
    // The hold flag is raised even when only the counter is running and no arc will be drawn; it
    // is not lowered here.
    if (arm[toss_power] > 0 || arm[toss_counter] > 0) hud[item_hold] = 1;
    if (!(arm[toss_power] > 0)) return;
    SetUpArc(arc, arm[toss_power]);
    struct Tint {
        const char* item;
        const Var* colour;  // null: no tint
    };
    static const Tint TINTS[] = {{"glowstick", &c_glowstick_green},
                                 {"glowstick_blue", &c_glowstick_blue},
                                 {"glowstick_purple", &c_glowstick_purple},
                                 {"glowstick_orange", &c_glowstick_orange}};
    std::string item = arc.item;
    // There is no room test as in the other traces: a high throw may leave the view and fall back
    // into it. The step limit ends an arc that meets nothing.
    while (!SquareMeets(block2_top, 9) && !SquareMeets(block, 9) && arm[step_history] < arm[step_history_max]) {
        ArcStep();
        Value px = arm[xpos], py = arm[ypos];
        // Dots over the player are left out. The step has already been taken, so `continue` still
        // brings the loop nearer its limit.
        if (collision_rectangle(px - 4, py - 4, px + 4, py + 4, guy, false, false) != NO_ONE) continue;
        // Steps 128, 256, 384 and so on get the highlight sprite as distance marks.
        const Resource& dot = mod(arm[step_history], 128) == 0 ? spr_motion_highlight : spr_motion_tracker;
        if (item == "torch") {
            // `draw_sprite_ext` takes its alpha as an argument, so the torch repeats the fade
            // here, while the glowsticks below pass 1 and stay at full strength.
            draw_sprite_ext(dot, -1, px, py, 1, 1, 0, 255, 1 - arm[step_history] / arm[step_history_max]);
        } else if (item == "nades") {
            draw_sprite(dot, -1, px, py);
        } else {
            // An item with an arc row but no tint row would be traced without a single dot, so a
            // new glowstick needs a row in both tables.
            for (const Tint& tint : TINTS)
                if (item == tint.item) draw_sprite_ext(dot, -1, px, py, 1, 1, 0, floor(global[*tint.colour]), 1);
        }
    }
}

}  // namespace

void LightAids_LaserSights() {
    for (const Beam& beam : BEAMS) {
        if (beam.needs && !instance_exists(*beam.needs)) continue;
        self[i] = 0;
        while (self[i] < instance_number(*beam.arms)) {
            self[ID] = instance_find(*beam.arms, self[i]);
            if (string(of(self[ID])[weapon]) == beam.weapon) TraceBeam(beam);
            // TraceBeam leaves the alpha of its last dot set, so it is put back before the next
            // arm.
            draw_set_alpha(1);
            self[i] += 1;
        }
    }
}

void LightAids_ThrowArc() {
    std::string item = string(hud[current_item]).ToText();
    for (const Arc& arc : ARCS) {
        if (item != arc.item) continue;
        if (arc.kind == ArcKind::Aimed) AimedLine(arc);
        if (arc.kind == ArcKind::Launcher) LauncherArc(arc);
        if (arc.kind == ArcKind::Thrown) ThrownArc(arc);
        break;
    }
    draw_set_alpha(1);
}

void LightAids_FmjMarks() {
    if (!instance_exists(hud) || !(hud[swag_vars][6] > 1)) return;
    Lighting_EachInstance(bullet_generic, [] {
        Value bullet = self[ID];
        if (!(of(bullet)[friendly] == 1)) return;
        draw_set_blend_mode(bm_normal);
        draw_sprite_ext(spr_fmj_bullet_header, 0, of(bullet)[x], of(bullet)[y], of(bullet)[image_xscale],
                        of(bullet)[image_yscale], of(bullet)[image_angle], 255, 1);
    });
}

namespace {

bool LineClear(const Value& x1, const Value& y1, const Value& x2, const Value& y2, const Object& object) {
    return collision_line(x1, y1, x2, y2, object, false, false) == NO_ONE;
}

}  // namespace

void LightAids_TargetedWarning() {
    // Both flags are cleared before the player is looked for, so a warning from an earlier call
    // cannot linger.
    self[target_yellow] = 0;
    self[target_red] = 0;
    if (!instance_exists(guy)) return;
    Lighting_EachInstance(sniper, [] {
        Value s = self[ID];
        Value px = guy[x], py = guy[y], sx = of(s)[x], sy = of(s)[y];
        if (!(of(s)[bonded_roach] == 1)) return;
        // Two lines run to the player's own point and a third to 20 pixels above it; one blocked
        // line is enough to drop this sniper. The `return` leaves only the lambda, not the whole
        // warning.
        if (!LineClear(sx, sy, px, py, block) || !LineClear(sx, sy, px, py - 20, block2_top) ||
            !LineClear(sx, sy, px, py, block2_top))
            return;
        // The player must be on the side the sniper started out facing. Any direction other than 0
        // or 180, or an equal x, gives no warning.
        if ((of(s)[starting_direction] == 0 && px > sx) || (of(s)[starting_direction] == 180 && px < sx))
            self[target_yellow] = 1;
    });
    Lighting_EachInstance(sgol, [] {
        Value s = self[ID];
        Value px = guy[x], py = guy[y], sx = of(s)[x], sy = of(s)[y];
        if (of(s)[seeyou] == 1 && point_distance(sx, sy, px, py) < of(s)[engage_distance] &&
            LineClear(sx, sy, px, py, block2_top) && LineClear(sx, sy, px, py, block))
            self[target_red] = 1;
    });
    // -1 means no marker. If both flags are set the first branch fails on `target_red`, so red
    // wins over yellow.
    Value colour = -1;
    if (self[target_yellow] == 1 && !(self[target_red] > 0.5) && instance_exists(guy))
        colour = 65535;
    else if (self[target_red] == 1 && instance_exists(guy))
        colour = 255;
    if (colour == -1) return;
    draw_sprite_ext(spr_targeted, -1, guy[x], guy[y] - 25, 3, 3, 0, colour, 1);
}

void LightAids_ObjectiveOverlay() {
    if (self[show_waypoints] > 0.5) {
        // The texts are centred on the view, whatever alignment earlier
        // drawing left; the alignment is put back to left and top after.
        draw_set_halign(fa_center);
        draw_set_valign(fa_middle);
        draw_set_font(fnt_press_space);
        draw_set_colour(c_white);
        Value cx = global[view_xview][0] + 0.5 * global[view_wview][0];
        Value cy = global[view_yview][0] + 0.5 * global[view_hview][0];
        draw_text(cx, cy - 40, "Current Objective:");
        draw_set_font(fnt_message_title);
        if (instance_exists(hud)) draw_text(cx, cy + 40, hud[string_vars][1]);
        draw_set_halign(fa_left);
        draw_set_valign(fa_top);
        Value path = floor(hud[waypoint_path]);
        // Any path other than 2 or 3 falls back to the first waypoint; the floor above makes 2.7
        // count as 2.
        self[seeking] = path == 3 ? Value(waypoint3) : path == 2 ? Value(waypoint2) : Value(waypoint1);
        if (instance_exists(self[seeking])) {
            // The path is created anew on each call and must be deleted below whether or not a
            // route was found, or paths would pile up with every draw.
            self[mypath] = path_add();
            Value goal = self[seeking];
            if (mp_grid_path(self[mygrid], self[mypath], guy[x], guy[y], of(goal)[x], of(goal)[y], true))
                draw_path(self[mypath], guy[x], guy[y], true);
            path_delete(self[mypath]);
        }
    }
    draw_set_colour(c_white);
}

}  // namespace hnl
