// The cursor follows the mouse in every step stage (other objects test the
// pointer against it) and draws the crosshair of the item in hand, sized by
// the current spread; the scoped rifles colour theirs while nothing stands
// between the crosshair and the player. The scope marker rides on it.
#include "Game/arm/Arm.h"

namespace hnl {

namespace {

// Keeps the cursor on the mouse and draws a mark there for the item in hand. The draw event sets a
// colour, looks up the item's word in CROSSHAIRS and hands the row to DrawMark, which spaces its
// lines, circles or triangles by the current inaccuracy. The draw colour is state shared by all of
// these steps: the event sets it first, some marks change it, and the event puts white back at the
// end. The sniper_zoom instance copies the cursor's position in the same three step stages.
constexpr double WHITE = c_white, BLACK = c_black, RED = c_red, YELLOW = c_yellow, LIGHT_BLUE = 16744785;

enum class Mark { Ring, Ticks, Box, Charge, Triangles, Laser, Hsniper, Rail, Sniper };

// For ticks, a and b are the inner and outer ends before the spread is added, and k turns the
// spread into pixels. The Triangles and Laser marks take their distances from DrawMark, so their
// size has to be changed there.
struct CrosshairRow {
    const char* word;
    Mark mark;
    double a, b, k, width;  // ring: a is the base radius and k the growth
    // Names the hud variable that inaccuracy is divided by. It is null for the Charge row, so
    // Spread must not be called with that row.
    const Var* divisor;
};

// An item without a row gets the small filled dot of the draw event.
const CrosshairRow CROSSHAIRS[] = {
    {"sawedoff", Mark::Ring, 25, 0, 120, 0, &sawedoff_inaccuracy},
    {"rocket", Mark::Ring, 20, 0, 225, 0, &rocket_inaccuracy},
    {"rifle", Mark::Ring, 10, 0, 105, 0, &rifle_inaccuracy},
    {"assault", Mark::Ring, 10, 0, 96, 0, &assault_inaccuracy},
    {"pistol", Mark::Ring, 5, 0, 66, 0, &pistol_inaccuracy},
    {"hsniper", Mark::Hsniper, 30, 38, 100, 2, &hsniper_inaccuracy},
    {"rail", Mark::Rail, 40, 47, 250, 2, &rail_inaccuracy},
    {"roach_pistol", Mark::Ring, 5, 0, 24 / 1.25, 0, &roach_pistol_inaccuracy},
    {"sub", Mark::Box, 4, 14, 30 * 9, 1, &sub_inaccuracy},
    {"carbine", Mark::Ticks, 3, 15, 90, 2, &carbine_inaccuracy},
    {"charge", Mark::Charge, 0, 0, 0, 0, nullptr},
    {"blaster", Mark::Triangles, 5, 0, 150, 0, &blaster_inaccuracy},
    {"gas", Mark::Triangles, 5, 0, 150, 0, &gas_inaccuracy},
    {"hunter", Mark::Ticks, 6, 15, 200, 1, &hunter_inaccuracy},
    {"tracker", Mark::Ticks, 3, 15, 90, 1, &tracker_inaccuracy},
    {"laser", Mark::Laser, 6, 0, 32, 0, &laser_inaccuracy},
    {"sniper", Mark::Sniper, 40, 52, 90, 2, &hsniper_inaccuracy},
    {"long", Mark::Ring, 12, 0, 210, 0, &sawedoff_inaccuracy},
};

// The spread as pixels: I x K / B.
Value Spread(const CrosshairRow& row) { return hud[inaccuracy] * row.k / hud[*row.divisor]; }

// The spread moves both ends of a tick, so its length stays b - a. With 3 and 15 and a spread of
// 10, each tick runs from 13 to 25 pixels out.
void CrossTicks(const Value& a, const Value& b, const Value& s, const Value& w) {
    Value cx = self[x], cy = self[y];
    draw_line_width(cx + a + s, cy, cx + b + s, cy, w);
    draw_line_width(cx - a - s, cy, cx - b - s, cy, w);
    draw_line_width(cx, cy + a + s, cx, cy + b + s, w);
    draw_line_width(cx, cy - a - s, cx, cy - b - s, w);
}

// Both axes move by a + s, so the ticks lie further out than the same numbers would put them in
// CrossTicks: 40 with no spread starts about 57 pixels from the centre.
void CornerTicks(const Value& a, const Value& b, const Value& s) {
    Value cx = self[x], cy = self[y];
    draw_line_width(cx + a + s, cy - a - s, cx + b + s, cy - b - s, 2);
    draw_line_width(cx - a - s, cy - a - s, cx - b - s, cy - b - s, 2);
    draw_line_width(cx + a + s, cy + a + s, cx + b + s, cy + b + s, 2);
    draw_line_width(cx - a - s, cy + a + s, cx - b - s, cy + b + s, 2);
}

// collision_line gives the id of an instance it hits, or a negative value for none, so the
// comparison turns it into yes or no.
bool Meets(const Value& x1, const Value& y1, const Value& x2, const Value& y2, const Object& wall) {
    return collision_line(x1, y1, x2, y2, wall, true, false) > 0.5;
}

// Six sight lines from the cursor (nudged d up and down) to the player; the
// fourth moves the player's end instead.
bool SightClear(const Value& d) {
    Value cx = self[x], cy = self[y];
    // guy is read without a test, so callers must check that it exists first.
    Value gx = guy[x], gy = guy[y];
    return !Meets(cx, cy, gx, gy, block) && !Meets(cx, cy, gx, gy, block2_top) && !Meets(cx, cy + d, gx, gy, block) &&
           !Meets(cx, cy, gx, gy + d, block2_top) && !Meets(cx, cy - d, gx, gy, block) &&
           !Meets(cx, cy - d, gx, gy, block2_top);
}

// Sprites take their tint from the arguments here, not from draw_set_colour, so the colour set by
// the event does not reach these marks.
void Triangle(const Value& tx, const Value& ty, const Value& yscale, const Value& angle) {
    draw_sprite_ext(spr_cursor_tri, -1, tx, ty, 1, yscale, angle, -1, 1);
}

void DrawMark(const CrosshairRow& row) {
    Value cx = self[x], cy = self[y];
    Value I = hud[inaccuracy];
    switch (row.mark) {
        // With inaccuracy at 3 and rifle_inaccuracy at 9, the rifle's radius is 10 + 3 * 105 / 9 =
        // 45.
        case Mark::Ring: draw_circle(cx, cy, row.a + Spread(row), true); break;
        case Mark::Ticks: CrossTicks(row.a, row.b, Spread(row), row.width); break;
        case Mark::Box:
            draw_rectangle(cx - 9, cy - 9, cx + 9, cy + 9, true);
            CrossTicks(row.a, row.b, Spread(row), row.width);
            break;
        case Mark::Charge: {
            // A burst of 1 or more takes the place of the charge stage. A value of 3 puts each
            // side 25 pixels from the centre.
            Value c = arm[burst] < 1 ? Value(arm[charge_stage]) : Value(arm[burst]);
            draw_rectangle(cx - 5 * c - 10, cy - 5 * c - 10, cx + 5 * c + 10, cy + 5 * c + 10, true);
            break;
        }
        case Mark::Triangles: {
            Value q = I;
            q /= hud[*row.divisor];
            // With q at 0.1 the two triangles sit 20 pixels below and above the centre.
            Triangle(cx, cy + 5 + 150 * q, -1, 0);
            Triangle(cx, cy - 5 - 150 * q, 1, 0);
            break;
        }
        case Mark::Laser: {
            Value q = I;
            q /= hud[*row.divisor];
            // With q at 0.5 all four triangles sit 22 pixels out.
            Value off = 6 + 32 * q;
            Triangle(cx + off, cy, 1, 90);
            Triangle(cx - off, cy, 1, 270);
            Triangle(cx, cy - off, 1, 180);
            Triangle(cx, cy + off, 1, 0);
            break;
        }
        case Mark::Hsniper:
            // The quick rifle sights from its scope beside the arm.
            self[xst] = arm[x];
            // The offset changes sign with image_yscale, so the sighting point is mirrored along
            // with the arm.
            self[yst] = arm[y] + scr_trigy2(arm[image_yscale] * 14, arm[image_angle] + 90);
            if (instance_exists(guy) && !Meets(self[xst], self[yst], cx, cy, block) &&
                !Meets(self[xst], self[yst], cx, cy, block2_top))
                draw_set_colour(LIGHT_BLUE);
            // This tests the raw inaccuracy, not the spread in pixels, so changing the row's k
            // does not move the point at which the circle appears.
            if (I < 3) draw_circle(cx, cy, 3, true);
            CrossTicks(row.a, row.b, Spread(row), row.width);
            break;
        case Mark::Rail:
            // A colour holds for whatever is drawn after it, so the black lines must come before
            // the change to white. The corner ticks then come out white, or red when the sight is
            // clear.
            draw_set_colour(BLACK);
            draw_line(cx, cy - 120, cx, cy - 110);
            draw_line(cx, cy + 120, cx, cy + 110);
            draw_line(cx - 120, cy, cx - 110, cy);
            draw_line(cx + 120, cy, cx + 110, cy);
            draw_set_colour(WHITE);
            if (instance_exists(guy) && SightClear(8)) {
                draw_set_colour(RED);
                if (I < 3) draw_sprite(spr_rail_dot, 0, cx, cy);
            }
            CornerTicks(row.a, row.b, Spread(row));
            break;
        case Mark::Sniper:
            // The nudge is half the rail's, so the sight lines lie closer together and fit through
            // a narrower gap. When blocked, the colour set by the draw event stays.
            if (instance_exists(guy) && SightClear(4)) draw_set_colour(YELLOW);
            if (I < 3) {
                draw_line(cx + 3, cy + 3, cx - 3, cy - 3);
                draw_line(cx + 3, cy - 3, cx - 3, cy + 3);
            }
            CrossTicks(row.a, row.b, Spread(row), row.width);
            break;
    }
}

void FollowMouse() {
    self[x] = global[mouse_x];
    self[y] = global[mouse_y];
}

// The scope marker sits on the cursor while an arm exists.
void FollowCursor() {
    // The marker removes itself once no arm is left, since nothing would then need the scope.
    if (instance_exists(arm)) {
        self[x] = cursor[x];
        self[y] = cursor[y];
    } else {
        instance_destroy();
    }
}

}  // namespace

HNL_EVENT(hnl_Object_cursor_Create_0) { action_set_cursor(-1, 0); }
// Step_1 is the begin step and Step_2 the end step, so the position is refreshed before, during
// and after the normal steps of other objects.
HNL_EVENT(hnl_Object_cursor_Step_1) { FollowMouse(); }
HNL_EVENT(hnl_Object_cursor_Step_0) { FollowMouse(); }
HNL_EVENT(hnl_Object_cursor_Step_2) { FollowMouse(); }

HNL_EVENT(hnl_Object_cursor_Draw_0) {
    // Either counter turns the mark red while it is in its upper half: with a maximum of 60, from
    // just above 30.
    bool warning = hud[draw_underwater_counter] > hud[draw_underwater_counter_max] / 2 ||
                   hud[draw_ammo_maxed_counter] > hud[draw_ammo_maxed_counter_max] / 2;
    draw_set_colour(warning ? RED : WHITE);
    if (!instance_exists(hud) || !instance_exists(arm)) {
        draw_set_colour(WHITE);
        draw_circle(self[x], self[y], 5, false);
        return;
    }
    const std::string word = Arm_ItemWord();
    const CrosshairRow* row = nullptr;
    for (const CrosshairRow& r : CROSSHAIRS) {
        if (word == r.word) {
            row = &r;
            break;
        }
    }
    if (row)
        DrawMark(*row);
    else
        draw_circle(self[x], self[y], 5, false);
    // The draw colour outlives the event, so without this a red or yellow mark would tint what is
    // drawn next.
    draw_set_colour(WHITE);
}

HNL_EVENT(hnl_Object_sniper_zoom_Step_1) { FollowCursor(); }
HNL_EVENT(hnl_Object_sniper_zoom_Step_0) { FollowCursor(); }
HNL_EVENT(hnl_Object_sniper_zoom_Step_2) { FollowCursor(); }
HNL_EVENT(hnl_Object_sniper_zoom_Mouse_57) { instance_destroy(); }

}  // namespace hnl
