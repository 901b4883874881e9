// The item card: one persistent panel with a thing's picture, name,
// description and, for melee weapons and helmets, its durability. A card
// script fills it through scr_item_profile every step the mouse rests on the
// thing; image_alpha is both its opacity and its hold time (3 with hit
// points, 1 without), and the card fades by fade_decrement a step once its
// caller stops. The step ends with the watches of the inventory bar
// (ItemCardWatch.cpp).
#include "Game/cards/Cards.h"
#include "HNL_Names.h"

namespace hnl {
void ItemCard_WatchInventory();
void ItemCard_WatchHeldWeapon();

namespace {
using namespace cards;

void LiveLink() {
    if (!(self[hp_idlink] > 1)) return;
    Value linked = self[hp_idlink];
    bool enemy = instance_exists(linked) && object_get_parent(of(linked)[object_index]) == Value(enemy_generic.index);
    if (enemy) {
        self[hp] = of(linked)[hp];
        self[hp_max] = of(linked)[hp_max];
        self[jumpx] = of(linked)[x];
        self[jumpy] = of(linked)[y];
    } else if (self[image_alpha] > 1) {
        self[image_alpha] = 1;
    }
}

void RoomChange() {
    self[counter] = 0;
    self[visible] = 0;
    self[hp_idlink] = -1;
}

}  // namespace

HNL_EVENT(hnl_Object_item_profile_Create_0) {
    self[title] = "Default Message Title";
    self[image] = spr_glass;
    self[item] = "none";
    self[hp] = 50;
    self[hp_max] = 100;
    self[hp_idlink] = 0;
    self[jumpx] = 0;
    self[jumpy] = 0;
    self[jumpx_offset_original] = CardW() / 4;
    self[jumpy_offset_original] = CardH() / 12;
    self[jumpx_offset] = self[jumpx_offset_original];
    self[jumpy_offset] = self[jumpy_offset_original];
    self[myslotnumber] = 0;
    self[fade] = 0;
    self[fade_decrement] = 0.075;
    self[counter] = 0;
    self[inspecting] = 0;
    self[hover_delay] = 5;
    self[item_counter] = 0;
    self[image_alpha] = 1.5;
}

HNL_EVENT(hnl_Object_item_profile_Step_0) {
    self[counter] += 1;
    self[fade_decrement] = 0.075;
    if (self[visible] == 0) self[hp_idlink] = 0;
    if (self[image_alpha] < 0.9) self[inspecting] = 0;
    LiveLink();
    HangWhileHovered();
    PlaceCard();
    if (Shows(message) || Shows(weapon_profile)) self[visible] = 0;
    FadeOut();
    ItemCard_WatchInventory();
    ItemCard_WatchHeldWeapon();
}

HNL_EVENT(hnl_Object_item_profile_Other_4) { RoomChange(); }
HNL_EVENT(hnl_Object_item_profile_Other_5) { RoomChange(); }

// Fills and shows the card: anchor, picture, title, text, item word and hit
// points (-1 for none). Nothing opens over the cue panel or the pause menu;
// while the weapon card shows the card fills unseen.
HNL_SCRIPT_BODY(scr_item_profile) {
    if (Shows(cue_manager) || Shows(menu_manager)) return nothing;
    item_profile[jumpx] = argument(0);
    item_profile[jumpy] = argument(1);
    item_profile[image] = argument(2);
    item_profile[title] = argument(3);
    item_profile[text] = argument(4);
    item_profile[item] = argument(5);
    item_profile[hp] = argument(6);
    item_profile[hp_max] = argument(7);
    item_profile[sprite_index] = spr_weapon_profile;
    with(item_profile) {
        AnchorAsItOpens();
        PlaceCard();
        self[counter] = 0;
        self[visible] = Shows(weapon_profile) ? 0 : 1;
        self[fade] = 1;
        self[image_alpha] = self[hp] < 0 ? 1 : 3;
        if (self[inspecting] == 0) {
            self[inspecting] = 1;
            audio_play_sound(snd_inspect, 3, false);
        }
    }
    return nothing;
}

}  // namespace hnl
