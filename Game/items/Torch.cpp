// The torch: it burns until water puts it out, hangs still on its mount
// until a blast or a bullet knocks it off, and is taken by a right press
// while it burns. The light map paints its light from `lit`. The life
// support is built the same way: it stands upright, never goes out, is not
// pushed and is carried once.
#include "Game/items/Items.h"
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
using namespace items;
using pickups::InReach;
using pickups::Inspect;

namespace {

void DropMount() {
    self[ID] = instance_place(self[x], self[y], torch_marker);
    if (self[ID] > 0) with(self[ID]) instance_destroy();
}

void Knocked(const Value& heading) {
    DropMount();
    self[direction] = heading;
    self[speed] = 8 + random(8);
    self[standing_2way] = 0;
}

// One more torch joins the carried ones; the torch's slot is selected
// unless the item in hand is in use.
void Taken() {
    hud[torch_stack] += 1;
    if (hud[item_hold] == 0) hud[current_item_index] = scr_item_index("torch");
    DropMount();
    instance_destroy();
}

void TorchLikeCreate(const Resource& accent, double speed) {
    scr_unstick_from_block();
    self[already_researched] = 0;
    self[hover_counter] = 0;
    self[drop_ammo_amount] = 0;
    self[inspect_distance] = 600;
    self[research_value] = 10;
    self[alarm][0] = 1;
    event_inherited();
    self[sprite1] = self[sprite_index];
    self[sprite2] = accent;
    self[image_speed] = speed;
    self[lit] = 1;
}

void TorchLikeStep() {
    pickups::NearGlow();
    event_inherited();
    if (instance_place(self[x], self[y], torch_marker) >= 0) self[gravity] = 0;
}

void LitDrawing(bool pointed) {
    draw_sprite_ext(pointed ? Value(self[sprite2]) : Value(self[sprite1]), self[image_index], self[x], self[y],
                    self[image_xscale], self[image_yscale], self[image_angle], c_white, 1);
    draw_sprite_ext(self[sprite2], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, self[image_alpha]);
}

}  // namespace

HNL_EVENT(hnl_Object_torch_Create_0) { TorchLikeCreate(spr_torch_accent, 0.4); }

HNL_EVENT(hnl_Object_torch_Alarm_0) { ItemsOwnAmount(); }

HNL_EVENT(hnl_Object_torch_Step_0) { TorchLikeStep(); }

HNL_EVENT(hnl_Object_torch_Step_2) { Inspect(hnl_Script_scr_research_torch, false, true); }

// Walls shield the torch from a blast, and so do 400 pixels.
HNL_EVENT(hnl_Object_torch_Collision_339) {
    if (collision_line(self[x], self[y], other[x], other[y], block, true, true) > 0.5) return;
    if (!(point_distance(self[x], self[y], other[x], other[y]) < 400)) return;
    Knocked(point_direction(other[x], other[y], self[x], self[y]));
}

HNL_EVENT(hnl_Object_torch_Collision_104) { Knocked(other[direction]); }

HNL_EVENT(hnl_Object_torch_Mouse_5) {
    if (!instance_exists(guy) || !InReach()) return;
    if (self[lit] == 0) {
        scr_notification(spr_item_torch, "Notification", "Torch is no longer lit");
        return;
    }
    if (scr_item_has("torch") > 0.5) {
        hud[quantities][scr_quantity_index("torch")] += 1;
        Taken();
        return;
    }
    if (scr_assign_item("torch", 1) > 0.5) Taken();
}

HNL_EVENT(hnl_Object_torch_Draw_0) {
    bool pointed = ItemsPointedAt();
    if (self[lit] == 1) {
        LitDrawing(pointed);
    } else {
        draw_sprite_ext(spr_torch_unlit, pointed ? 1 : 0, self[x], self[y], self[image_xscale], self[image_yscale],
                        self[image_angle], c_white, 1);
        draw_sprite_ext(spr_torch_unlit, 1, self[x], self[y], self[image_xscale], self[image_yscale],
                        self[image_angle], c_white, self[image_alpha]);
    }
    pickups::Prompt();
}

HNL_EVENT(hnl_Object_life_support_Create_0) { TorchLikeCreate(spr_life_support_glow, 1); }
HNL_EVENT(hnl_Object_life_support_Alarm_0) { ItemsOwnAmount(); }

HNL_EVENT(hnl_Object_life_support_Step_0) {
    TorchLikeStep();
    self[lit] = 1;
    self[fakedirection] = 0;
    self[image_angle] = 0;
}

HNL_EVENT(hnl_Object_life_support_Step_2) { Inspect(hnl_Script_scr_research_life_support, false, true); }

// The player carries one life support at most.
HNL_EVENT(hnl_Object_life_support_Mouse_5) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_item_has("life_support") > 0.5) {
        audio_play_sound(snd_denied, 3, false);
        return;
    }
    if (!(scr_assign_item("life_support", 1) > 0.5)) return;
    if (hud[seen_array][5] == 0) {
        hud[seen_array][5] = 1;
        scr_cue(cue_life_support);
    }
    instance_destroy();
}

HNL_EVENT(hnl_Object_life_support_Draw_0) { LitDrawing(ItemsPointedAt()); }

}  // namespace hnl
