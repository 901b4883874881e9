// The title screen: Load, New and Exit, the panel of three save slots that
// Load and New open in their own mode, the back button, the logo's blood
// bursts, and the hover bases of every clickable thing of the game.
#include "Game/flow/FlowCalls.h"
#include "Game/flow/SlotPanelText.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// Removing the slots is also what brings Load, New and Exit back: the menu's step works out what
// is shown from whether any obj_slots exists.
void DestroySlots() {
    with (obj_slots) instance_destroy();
}

// Load and New share their press: `theirs` is the other button,
// `first` the offset of the first slot from the pressed one.
void ModePress(const Object& theirs, double first) {
    // Step clears vis while the panel is open, and a hidden button still gets its mouse events, so
    // the press has to be turned away here.
    if (self[vis] == 0) return;
    self[clicked] = Value(self[clicked]).Int() ^ 1;
    // The two clicked flags must not both stay 1, since the slots, the heading and the slot's own
    // press read them to tell the mode. The other mode's slots go too, or two panels would
    // overlap.
    if (theirs[clicked] == 1) {
        theirs[clicked] = Value(theirs[clicked]).Int() ^ 1;
        DestroySlots();
    }
    if (Value(self[clicked]).Int() == 0) {
        DestroySlots();
    } else {
        // The flags have to be settled by now, because each slot's Create runs inside
        // instance_create and reads them. For a button at y = 300, Load (offset 0) puts slots at
        // 300, 428 and 556, and New (offset -128) puts them at 172, 300 and 428.
        for (int i = 0; i < 3; i++) instance_create(self[x], self[y] + 128 * i + first, obj_slots);
    }
}

// The slot number of a slot at height y in the panel below `button`.
int SlotBelow(const Value& y, const Value& top) {
    // `top` is the height of the middle slot, not of the first. With top = 300, a slot at 172
    // gives 1, at 300 gives 2 and at 428 gives 3. The callers must pass the very height ModePress
    // used, as the middle slot is found by equality.
    if (y < top) return 1;
    if (y == top) return 2;
    return 3;
}

// The greatest whole number not above v.
double WholeBelow(double v) {
    // The cast cuts toward zero, which is already right for positive values but one too high for
    // negative fractions: -2.5 becomes -2, which is above v, so -3 is returned. v has to fit a
    // long long.
    double whole = static_cast<double>(static_cast<long long>(v));
    return whole > v ? whole - 1 : whole;
}

// Picks the wording by count, with a small tolerance so that a value a hair under 1 or 2 still
// counts as reached. `none` covers zero, `one` is a complete text with its number, and `many` is
// only the part after the number.
std::string Plural(double count, const char* one, const char* many, const char* none) {
    if (count < 1 - 0.00001) return none;
    if (count < 2 - 0.00001) return one;
    return Value(count).ToText() + many;
}

// The saved unlock progress of an upgrade, found by its name; an unknown
// name gives the index -1, which no file holds.
Value UnlockProgress(const char* upgrade) {
    // Reads from whichever ini file is open, so it may only be called between ini_open and
    // ini_close. A missing key counts as no progress.
    Value index = RunScriptNamed("scr_swagger_name_number", upgrade);
    return ini_read_real("save", "swagger_manager.unlock_progress[" + string(index) + "]", 0);
}

}  // namespace

// Hours are rounded down and the minutes left over are rounded up, by negating before and after
// WholeBelow. 5400 seconds give 1 hour and 90 - 60 = 30 minutes, so "Time Played: 1 hour : 30
// minutes"; 61 seconds give no hour part and "2 minutes".
std::string SlotPanel_TimePlayed(double seconds) {
    double hours = WholeBelow(seconds / 3600);
    double minutes = -WholeBelow(-(seconds / 60 - hours * 60));
    return "Time Played: " + Plural(hours, "1 hour : ", " hours", "") + Plural(minutes, "1 minute", " minutes", "");
}

HNL_EVENT(hnl_Object_title_menu_generic_Create_0) {
    // The animation stands still because the frame serves as the hover state: 0 is idle, 1 is
    // under the mouse.
    self[image_speed] = 0;
    self[image_index] = 0;
    self[clicked] = 0;
    self[vis] = 1;
}

HNL_EVENT(hnl_Object_title_menu_generic_Step_0) {
    // Slots must leave here. They are not the back button, so the rule below would hide them as
    // soon as they made the panel exist.
    if (self[object_index] == obj_slots) return;
    // Derived afresh each step, so code that opens or closes the panel need not touch vis or
    // visible. The back button shows only with the panel, the other buttons only without it.
    bool panel = static_cast<bool>(instance_exists(obj_slots));
    bool shown = self[object_index] == back_button ? panel : !panel;
    self[vis] = shown ? 1 : 0;
    self[visible] = shown ? 1 : 0;
}

HNL_EVENT(hnl_Object_title_menu_generic_Mouse_10) {
    self[image_index] = 1;
    // A lower depth is drawn later, so the hovered button lies over its neighbours until the mouse
    // leaves.
    self[depth] = -100;
}

HNL_EVENT(hnl_Object_title_menu_generic_Mouse_11) {
    self[image_index] = 0;
    self[depth] = 0;
}

HNL_EVENT(hnl_Object_loadprof_Mouse_4) { ModePress(newprof, 0); }
HNL_EVENT(hnl_Object_newprof_Mouse_4) { ModePress(loadprof, -128); }

HNL_EVENT(hnl_Object_back_button_Mouse_4) {
    if (global[room] == menu && !(self[vis] == 0)) DestroySlots();
}

HNL_EVENT(hnl_Object_back_button_Draw_0) {
    draw_sprite(self[sprite_index], self[image_index], self[x], self[y]);
    draw_set_font(fnt_message_title);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    // Both headings stand above Load, whichever button was pressed. The draw colour outlives the
    // event, so each branch puts white back.
    if (newprof[clicked] == 1) {
        draw_set_colour(0x008000);
        draw_text(loadprof[x], loadprof[y] - 64, "New Session");
        draw_set_colour(c_white);
    }
    if (loadprof[clicked] == 1) {
        // Colours are ordered blue, green, red, so 0xFF0000 is blue here, and 0x0000FF in the
        // slot's overwrite warning is red.
        draw_set_colour(0xFF0000);
        draw_text(loadprof[x], loadprof[y] - 64, "Load Session");
        draw_set_colour(c_white);
    }
}

HNL_EVENT(hnl_Object_obj_exit_Mouse_4) {
    if (self[vis] == 0) return;
    ini_open("intro.ini");
    if (ini_section_exists("staap")) ini_section_delete("staap");
    // Closing writes the changed file back, so it has to come before the game ends.
    ini_close();
    game_end();
}

HNL_EVENT(hnl_Object_controls_Mouse_4) { self[clicked] = Value(self[clicked]).Int() ^ 1; }

HNL_EVENT(hnl_Object_obj_slots_Create_0) {
    self[slot] = 0;
    self[image_alpha] = 0;
    // The heights passed in are those of the middle slot: New's own height, but one row of 128
    // below Load, matching the offsets ModePress used. The number must be known before the sprite
    // and the file name are chosen.
    if (newprof[clicked] == 1) self[slot] = SlotBelow(self[y], newprof[y]);
    if (loadprof[clicked] == 1) self[slot] = SlotBelow(self[y], loadprof[y] + 128);
    int n = Value(self[slot]).Int();
    if (n == 1) self[sprite_index] = spr_slot1;
    if (n == 2) self[sprite_index] = spr_slot2;
    if (n == 3) self[sprite_index] = spr_slot3;
    self[image_index] = 0;
    self[image_speed] = 0;
    // This text doubles as the flag for a slot without a save: Draw compares against it before
    // showing any figures. A section without the area key reads "default" instead, so such a save
    // still counts as present.
    self[myArea] = "no save data";
    self[myTimePlayed] = 0;
    self[hours] = 0;
    self[minutes] = 0;
    self[pminutes] = "";
    self[phours] = "";
    self[ptime] = "";
    self[booms] = 0;
    self[backstabs] = 0;
    self[headshots] = 0;
    self[progress_points] = 0;
    // Only the slot number names the file; a slot without the section, or
    // with keys missing, keeps its defaults.
    ini_open("save_slot" + string(self[slot]) + ".ini");
    if (ini_section_exists("save")) {
        self[myArea] = ini_read_string("save", "hud.string_vars[0]", "default");
        self[myTimePlayed] = ini_read_real("save", "hud.swag_vars[24]", 0);
        self[progress_points] = ini_read_real("save", "hud.swag_vars[36]", 0);
        // The three kill figures are not saved under names of their own; they are the unlock
        // progress of these upgrades. The calls need the ini file still open.
        self[backstabs] = UnlockProgress("Below the Radar");
        self[booms] = UnlockProgress("FMJ");
        self[headshots] = UnlockProgress("Bling");
    }
    ini_close();
    event_inherited();
}

HNL_EVENT(hnl_Object_obj_slots_Step_0) {
    // Twenty steps take the slot from invisible to fully drawn.
    if (self[image_alpha] < 1) self[image_alpha] += 0.05;
    event_inherited();
}

HNL_EVENT(hnl_Object_obj_slots_Mouse_4) {
    // Presses count only after about eight steps of fading in. Load's first slot appears exactly
    // where the pressed button stood, so an early second press would otherwise pick it.
    if (self[image_alpha] < 0.4) return;
    if (newprof[clicked] == 1) {
        scr_new_save();
    } else if (loadprof[clicked] == 1) {
        // The number is copied to hud first because scr_load runs as hud, where self no longer
        // means this slot.
        hud[slot] = self[slot];
        with (hud) scr_load();
    }
}

HNL_EVENT(hnl_Object_obj_slots_Draw_0) {
    // The numbered sprite is used in this event only for its width; what gets drawn is the shared
    // clear sprite, with the fill bar over it.
    Value w = sprite_get_width(self[sprite_index]);
    draw_sprite_ext(spr_slot_clear, 0, self[x], self[y], self[image_xscale], self[image_yscale], self[image_angle],
                    self[image_blend], self[image_alpha]);
    // instance_place gives a negative value when the cursor is not over the slot, so the details
    // show only on hover.
    if (instance_place(self[x], self[y], cursor) >= 0) {
        self[image_index] = 1;
        draw_set_halign(fa_left);
        draw_set_valign(fa_middle);
        draw_set_font(fnt_message_title);
        draw_set_colour(c_white);
        self[hsep] = 16;
        self[hlength] = 48;
        self[vsep] = 24;
        Value tx = self[x] + w * 0.5 + 2 * self[hsep] + self[hlength];
        draw_line_width(self[x] + w * 0.5 + self[hsep], self[y], self[x] + w * 0.5 + self[hsep] + self[hlength],
                        self[y], 2);
        draw_text(tx, self[y], self[myArea]);
        if (!(self[myArea] == Value("no save data"))) {
            self[ptime] = SlotPanel_TimePlayed(Value(self[myTimePlayed]).Real());
            if (newprof[clicked] == 1) {
                draw_set_colour(0x0000FF);
                draw_text(tx, self[y] - self[vsep], "OVERWRITE?");
                draw_set_colour(c_white);
            }
            draw_set_font(fnt_hud);
            draw_text(tx, self[y] + self[vsep], self[ptime]);
            draw_text(tx, self[y] + 2 * self[vsep], "HEADSHOTS: " + string(self[headshots]));
            draw_text(tx, self[y] + 3 * self[vsep], "BACKSTABS: " + string(self[backstabs]));
            draw_text(tx, self[y] + 4 * self[vsep], "BOOM kills: " + string(self[booms]));
        }
    } else {
        self[image_index] = 0;
    }
    bool fresh = newprof[clicked] == 1;
    Value most = persistent_control[maximum_progress_points];
    // The share is the fill bar's horizontal scale, so half the points draw it at half width. A
    // maximum of 0 gives an empty bar rather than a division by zero.
    Value share = most == 0 ? Value(0) : self[progress_points] / most;
    draw_sprite_ext(spr_slot_fill, fresh ? 1 : 0, self[x] - w * 0.5 + 15, self[y], share, self[image_yscale],
                    self[image_angle], c_white, self[image_alpha]);
    draw_set_halign(fa_center);
    draw_set_font(fnt_message_title);
    if (self[progress_points] <= 0) {
        draw_text(self[x], self[y], "empty");
    } else if (self[progress_points] < most) {
        draw_set_font(fnt_press_space);
        // Reached only when the points lie between 0 and `most`, so the divisor is above zero.
        // Rounding up keeps a started save from reading 0%: 1 point of 300 shows "1%".
        draw_text(self[x], self[y], string(ceil(self[progress_points] * 100 / most)) + "%");
    } else {
        draw_text(self[x], self[y], "complete");
    }
}

HNL_EVENT(hnl_Object_menu_title_Other_4) { self[counter] = 0; }

HNL_EVENT(hnl_Object_menu_title_Step_1) {
    self[counter] += 1;
    // True only in the first step after the room starts, so one colour is drawn for the whole
    // stay. Green has a 30% chance, black 30% of the remaining 70%, thus 21%, and plain blood 49%.
    if (self[counter] < 2) {
        if (random(10) > 7)
            self[drop_kind] = blood_particle_green;
        else if (random(10) > 7)
            self[drop_kind] = blood_particle_black;
        else
            self[drop_kind] = blood_particle;
    }
    // The chance is one in room_speed per step, about one burst a second on average, once the
    // first ten steps are over.
    if (self[counter] > 10 && random(global[room_speed]) > global[room_speed] - 1) {
        self[splosion_x] = random(global[room_width]);
        self[splosion_y] = random_range(0, 5);
        // random(3) cut to a whole number gives 0 to 2, so a burst has one to three drops.
        int n = static_cast<int>(Value(random(3)).Real()) + 1;
        for (int k = 0; k < n; k++) {
            Value drop = instance_create(self[splosion_x] + random_range(-5, 5), self[splosion_y] + random_range(-5, 5),
                                         self[drop_kind]);
            of(drop)[speed] = random_range(0, 3);
            // Directions run counter-clockwise with 270 pointing straight down, so drops fall
            // within 45 degrees of it.
            of(drop)[direction] = random_range(225, 315);
        }
    }
}

HNL_EVENT(hnl_Object_button_generic_Create_0) {
    self[image_index] = 0;
    self[image_speed] = 0;
}
HNL_EVENT(hnl_Object_button_generic_Mouse_10) { self[image_index] = 1; }
HNL_EVENT(hnl_Object_button_generic_Mouse_11) { self[image_index] = 0; }

HNL_EVENT(hnl_Object_clickable_generic_Create_0) {
    self[image_index] = 0;
    self[image_speed] = 0;
}
HNL_EVENT(hnl_Object_clickable_generic_Mouse_10) {
    // These light up only while "glass" is the current item. Leaving resets the frame without that
    // test, so a change of item during the hover cannot leave it lit.
    if (string(hud[current_item]) == Value("glass")) self[image_index] = 1;
}
HNL_EVENT(hnl_Object_clickable_generic_Mouse_11) { self[image_index] = 0; }

}  // namespace hnl
