// The backdrop behind every room (a gradient over the view, a background
// tiled at a slower scroll, a black veil), chosen by room and by the hud's
// area, and the parallax layers: one large sprite each, placed from the
// view at a scroll rate divided by its distance and darkened beyond the
// nearest layer.
#include "HNL_Names.h"

namespace hnl {

namespace {

// The way a backdrop row is matched: by a list of rooms, by the hud's area, or without any
// condition.
enum class BackdropTest { Rooms, Swamp, Final, Water, Any };

// One backdrop and the condition for it. Rows are tried in table order, so a row placed earlier
// wins when several would match.
struct BackdropChoice {
    BackdropTest test;
    // The list does not own its elements. In the namespace-level table they live as long as the
    // table, but a choice built inside a function and returned would point to elements that are
    // gone.
    std::initializer_list<const Resource*> rooms;
    // Tested before brown, so it wins if both are set.
    bool sky;
    bool brown;  // brown gradient, else white to black
    // Null leaves the gradient without a tiled picture.
    const Resource* background;
    // Opacity of the black drawn last: at 0.7 the picture keeps 30% of its brightness.
    double veil;
    bool orWater;  // the water area too
};

// The first test that holds decides.
const BackdropChoice BACKDROPS[] = {
    {BackdropTest::Rooms, {&menu}, false, true, &bg_fin, 0.7, false},
    {BackdropTest::Rooms,
     {&rm_tutorial1, &rm_tutorial2, &rm_tutorial3, &rm_tutorial4, &room_save1, &room1, &room1_1tunnel, &hmid2,
      &test1_dungeon},
     false, true, &bg_ground, 0.7, false},
    {BackdropTest::Rooms, {&rm_tutorial, &room_open1, &room_open2}, true, false, nullptr, 0.55, false},
    {BackdropTest::Swamp, {}, false, true, &bg_swamp, 0.75, false},
    {BackdropTest::Final, {}, false, true, &bg_stone, 0.6, false},
    {BackdropTest::Rooms, {&room1_3_save, &room1_2, &room1_3, &room1_4, &room1_5}, false, false, &bg_test, 0.7, false},
    {BackdropTest::Rooms, {&room_savex, &room_ex, &room_ex2}, false, false, &bg_stone2, 0.7, false},
    {BackdropTest::Rooms,
     {&room_fish_save, &room_fish1, &room_fish2, &fish2_top, &room2_1, &room2_2, &room2_dungeonleft,
      &room2_dungeonright, &room_save2},
     false, false, &bg_stone, 0.7, true},
    {BackdropTest::Rooms, {&mid_save, &hmid1, &hmid_top}, false, false, &bg_jungle, 0.7, false},
    {BackdropTest::Rooms, {&room33_save, &room33_1, &room33_2, &room33_3}, false, false, &bg_light2, 0.7, false},
    {BackdropTest::Rooms,
     {&test4, &room_save, &test1, &room5_1bottom, &test1_alt_left, &room5_switch, &room5_1dungeon, &room5_2, &test2},
     false, false, &bg_light, 0.8, false},
    {BackdropTest::Rooms,
     {&room_lagoon_dungeon, &room_lagoon_top, &room_lagoon_bottom, &room_lagoon1, &room_lagoon2, &room_lagoon_save},
     false, false, &bg_lagoon, 0.8, false},
    {BackdropTest::Rooms, {&room8_save, &room8_1, &room8_2, &room8_bottom, &room8_2_top, &room8_3}, false, false,
     &bg_stone2, 0.8, false},
    {BackdropTest::Rooms, {&room9_save}, false, false, &bg_ground_sat, 0.7, false},
    {BackdropTest::Rooms, {&room86_save, &room86_1, &room86_2, &room86_top, &room86_bottom}, false, false, &bg_red,
     0.5, false},
    {BackdropTest::Rooms, {&room_bffroach_save, &room_bffroach, &room10_top1, &room10_top2, &room10_top3}, false,
     false, &bg_stone2, 0.8, false},
    {BackdropTest::Any, {}, false, false, &bg_dark, 0.7, false},
};

// The hud's area against one of its area names, read afresh; without a hud
// both reads are 0 and the test holds.
bool BackdropArea(const Var& name) { return hud[string_vars][0] == hud[name]; }

bool BackdropHolds(const BackdropChoice& c) {
    switch (c.test) {
        case BackdropTest::Swamp: return BackdropArea(area_name_swamp);
        case BackdropTest::Final: return BackdropArea(area_name_final);
        case BackdropTest::Any: return true;
        default: break;
    }
    // Only the room rows get this far. An empty list matches no room, which leaves the water area
    // as the one remaining way to hold.
    for (const Resource* r : c.rooms)
        if (global[room] == *r) return true;
    return c.orWater && BackdropArea(area_name_water);
}

}  // namespace

HNL_EVENT(hnl_Object_background_drawer_Create_0) {
    self[color_blue] = 13985071;
    self[color_light_blue] = 16769220;
    self[color_brown] = 7052738;
    self[color_dark_brown] = 2111821;
}

HNL_EVENT(hnl_Object_background_drawer_Draw_0) {
    // Starts at the last row, the one without a condition, so there is a valid choice whatever the
    // loop finds. The choice is made afresh at each draw, and a change of area shows at once.
    const BackdropChoice* chosen = &BACKDROPS[std::size(BACKDROPS) - 1];
    for (const BackdropChoice& c : BACKDROPS)
        if (BackdropHolds(c)) {
            chosen = &c;
            break;
        }
    Value l = global[view_xview][0], t = global[view_yview][0];
    Value r = l + global[view_wview][0], b = t + global[view_hview][0];
    Value top = c_white, bottom = 0;
    if (chosen->sky) {
        top = self[color_light_blue];
        bottom = self[color_blue];
    } else if (chosen->brown) {
        top = self[color_brown];
        bottom = self[color_dark_brown];
    }
    // The colours go round the corners from the top left, so this order gives a gradient from top
    // to bottom.
    draw_rectangle_color(l, t, r, b, top, top, bottom, bottom, false);
    // The picture's origin moves by two thirds of the view's horizontal movement, so it slides
    // across the screen at a third of the speed. A view at 300 puts it at 200. Vertically, a view
    // at 220 puts it at 120.
    if (chosen->background)
        draw_background_tiled_ext(*chosen->background, l - l / 3, t - t / 2.2, 1, 1, c_white, 0.75);
    draw_set_alpha(chosen->veil);
    draw_rectangle_color(l, t, r, b, 0, 0, 0, 0, false);
    // The drawing alpha is shared by everything drawn afterwards, which would otherwise take on
    // the veil's transparency.
    draw_set_alpha(1);
}

HNL_EVENT(hnl_Object_parallax_generic_Create_0) {
    // Scales the place in the room down to a place in the view: x 1000 in a room 4000 wide with a
    // view of 800 gives 200.
    self[x_offset] = self[x] / global[room_width] * global[view_wview][0];
    self[sprite] = spr_mountain;
    self[layer] = 1;
    if (random(10) > 5) self[layer] = 2;
    // A greater depth is drawn earlier, so the farther layer ends up behind the nearer one.
    self[depth] = self[layer] * 1500000;
    self[image_xscale] = random_range(0.8, 1);
    self[image_yscale] = self[image_xscale];
    self[orientation] = "bottom";
    // Keeps the distance from the room's bottom edge: an object 50 above it gets 550 in a view 600
    // high.
    self[y_offset] = global[view_hview][0] + (self[y] - global[room_height]);
    self[parallax_layer_scaler] = 21.3333333333333;
}

HNL_EVENT(hnl_Object_parallax_generic_Draw_0) {
    Value vx = global[view_xview][0], vy = global[view_yview][0], vh = global[view_hview][0];
    Value s = self[parallax_layer_scaler], layerN = self[layer];
    // With the view at the room's bottom the second term is 0 and the sprite sits at its offset.
    // With the view 300 higher, layer 1 and the default scaler draw it 100 lower. For any other
    // orientation ydraw keeps the value it already has.
    if (string(self[orientation]) == "bottom")
        self[ydraw] = (vy + self[y_offset]) + (global[room_height] - (vy + vh)) / 64 * s / layerN;
    // 0.015625 is 1/64, so the default scaler gives a rate of a third divided by the layer. With
    // the view at 600, layer 1 lags by 200 and layer 2 by 100, which makes far layers slide more
    // slowly across the screen.
    Value xd = (vx + self[x_offset]) - vx * 0.015625 * s / layerN;
    draw_sprite_ext(self[sprite], floor(self[image_index]), xd, self[ydraw], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, self[image_alpha]);
    // A black copy over the sprite darkens it with distance: 0.5 at layer 2 and 0.75 at layer 3,
    // times the sprite's own alpha.
    if (layerN > 1)
        draw_sprite_ext(self[sprite], floor(self[image_index]), xd, self[ydraw], self[image_xscale],
                        self[image_yscale], self[image_angle], 0, layerN * 0.25 * self[image_alpha]);
}

namespace {

void ParallaxLayer(const Value& picture, double layerN, double depthN) {
    self[sprite] = picture;
    self[layer] = layerN;
    self[depth] = depthN;
}

// Uses twice the default scaler, so at equal layer numbers a catwalk slides across the screen
// twice as fast as a mountain. It also undoes the random scale.
void ParallaxCatwalk(const Value& picture, double layerN, double depthN) {
    self[image_xscale] = 1;
    self[image_yscale] = 1;
    ParallaxLayer(picture, layerN, depthN);
    self[parallax_layer_scaler] = 42.6666666666667;
    self[image_alpha] = 0.5;
}

}  // namespace

HNL_EVENT(hnl_Object_mountain_Create_0) {
    // Must come first: the inherited event may set the layer and depth too, and would overwrite
    // the fixed ones chosen here.
    event_inherited();
    ParallaxLayer(spr_mountain, 1, 1500000);
}
HNL_EVENT(hnl_Object_mountain_far_Create_0) {
    event_inherited();
    ParallaxLayer(spr_mountain, 2, 3000000);
}
HNL_EVENT(hnl_Object_mountain_furthest_Create_0) {
    event_inherited();
    ParallaxLayer(spr_mountain, 3, 4500000);
}
HNL_EVENT(hnl_Object_catwalk_Create_0) {
    event_inherited();
    self[image_xscale] = 1;
    self[image_yscale] = 1;
    // random(2) lies between 0 and 2, so each picture comes up about half the time.
    Value pick = (ceil(random(2)) > 1) ? Value(spr_catwalk_scaled) : Value(spr_catwalk2);
    ParallaxCatwalk(pick, 1, 1500000);
}
HNL_EVENT(hnl_Object_catwalk_far_Create_0) {
    event_inherited();
    self[image_xscale] = 1;
    self[image_yscale] = 1;
    // Here the limit is 0.5 out of 2, so the scaled picture comes up about three times in four.
    Value pick = (random(2) > 0.5) ? Value(spr_catwalk_scaled) : Value(spr_catwalk2);
    ParallaxCatwalk(pick, 1.15, 1.15 * 1500000);
}
HNL_EVENT(hnl_Object_catwalk_furthest_Create_0) {
    event_inherited();
    self[image_xscale] = 1;
    self[image_yscale] = 1;
    Value pick = (random(2) > 0.5) ? Value(spr_catwalk_scaled) : Value(spr_catwalk2);
    // The depth follows the same rule as the other layers: 1.3 * 1500000.
    ParallaxCatwalk(pick, 1.3, 1950000);
}

}  // namespace hnl
