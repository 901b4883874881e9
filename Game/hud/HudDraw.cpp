// The hud's draw event: over the room and its light map, the inventory hud,
// the two notices above the player, the death veil (with the death timer,
// the death screen and the restart), the soak test's readout, the enemies'
// markers, names and health bars, the player's confidence and FMJ bars and
// the area title. Drawing here turns the owners' counters into alpha; the
// death timer is the one counter this event keeps.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

constexpr double WHITE = c_white, RED = c_red, YELLOW = c_yellow;

struct View {
    Value x, y, w, h;
};

View CurrentView() {
    return {global[view_xview][0], global[view_yview][0], global[view_wview][0], global[view_hview][0]};
}

bool InRoom(const Resource& which) { return global[room] == which; }

void Notice(Var& counter, Var& maximum, const char* text) {
    if (!(self[counter] > 0 && instance_exists(guy))) return;
    draw_set_font(fnt_message_title);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_colour(RED);
    draw_set_alpha(Value(self[counter]) / self[maximum]);
    draw_text(guy[x], Value(guy[y]) - 128, text);
    draw_set_alpha(1);
    draw_set_colour(WHITE);
}

// In rm_gold the death records the furthest progress in the save instead of
// restarting: only the key of entry 36 is rewritten, only when it is there,
// and only in a save slot's own file; the rest of the slot stays as it was.
void RecordProgress() {
    if (!instance_exists(persistent_control)) return;
    Value name = persistent_control[savename];
    if (!Hud_IsSaveSlotName(name)) return;
    Value key = Value("hud.swag_vars[") + string(36) + "]";
    ini_open(name + ".ini");
    if (ini_section_exists("save") && ini_key_exists("save", key)) {
        ini_key_delete("save", key);
        ini_write_real("save", key, persistent_control[maximum_progress_points]);
    }
    ini_close();
}

void Death(const View& view) {
    if (!(self[hp] < 0.05)) return;
    if (self[restart_counter] > global[room_speed] && !instance_exists(display_tips) && !InRoom(rm_gold))
        instance_create(view.x + view.w * 0.5, view.y + view.h * 0.5, display_tips);
    self[restart_counter] += 1;
    draw_set_alpha(Value(self[restart_counter]) / (Value(global[room_speed]) * 40));
    draw_set_colour(RED);
    draw_rectangle(view.x, view.y, view.x + view.w, view.y + view.h, false);
    draw_set_colour(WHITE);
    draw_set_alpha(1);
    if (!(self[restart_counter] > Value(global[room_speed]) * 10)) return;
    if (!InRoom(rm_gold)) {
        scr_save_death_vars();
        game_restart();
    } else {
        RecordProgress();
        room_goto(rm_end);
    }
}

Var* const kSurfaceSlots[] = {&t0, &t1, &t2, &t3, &t4, &t5, &t6, &t7};

void StressReadout(const View& view) {
    if (!(self[stress_testing] == 1)) return;
    draw_set_font(fnt_message_title);
    draw_set_colour(WHITE);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    draw_text(view.x + 512, view.y + 64, Value("Stress Testing Iteration: ") + string(self[stress_iteration]));
    if (!instance_exists(foreground_lighting)) return;
    for (int k = 0; k < 8; k++) {
        Value line = Value("t") + string(k) + " = " + string(foreground_lighting[*kSurfaceSlots[k]]);
        draw_text(view.x + 512, view.y + 128 + 64 * k, line);
    }
}

// A bar of spr_hp_scaler: its backing (frame 1) and its fill over it.
void Bar(const Value& x0, const Value& y0, const Value& xscale, const Value& yscale, double fillFrame,
         const Value& fill, double fillColour, const Value& backAlpha, const Value& fillAlpha) {
    draw_sprite_ext(spr_hp_scaler, 1, x0, y0, xscale, yscale, 0, WHITE, backAlpha);
    draw_sprite_ext(spr_hp_scaler, fillFrame, x0, y0, xscale * fill, yscale, 0, fillColour, fillAlpha);
}

bool Labelled(const Target& enemy) {
    Value kind = enemy[object_index];
    return enemy[draw_hp_counter] < enemy[draw_hp_counter_max] && (kind != tfish || self[room_history] > 200) &&
           (kind != rawbird || self[room_history] > 200) && kind != bot_gen && !InRoom(rm_gold);
}

void EnemyLabel(const Target& enemy) {
    draw_set_font(fnt_hud);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_colour(WHITE);
    Value alpha = 1.5 - Value(enemy[draw_hp_counter]) * 1.5 / enemy[draw_hp_counter_max];
    draw_set_alpha(alpha);
    enemy[draw_alpha] = alpha;
    draw_text(enemy[x], Value(enemy[bbox_top]) - 48, enemy[myName]);
    Value scale = enemy[hp_bar_xscaler];
    Value x0 = Value(enemy[x]) - sprite_get_width(spr_hp_scaler) * scale / 2;
    Value fill = ceil(enemy[hp]) / enemy[hp_max];
    Bar(x0, Value(enemy[bbox_top]) - 30, scale, 0.5, 0, fill, WHITE, enemy[draw_alpha], enemy[draw_alpha]);
}

// The loop counts the enemies again before every pass, on the hud's own i
// and ID, which keep their last values.
void Enemies() {
    self[i] = 0;
    while (self[i] < instance_number(enemy_generic)) {
        self[ID] = instance_find(enemy_generic, self[i]);
        Target enemy = of(self[ID]);
        if (enemy[aggro] > 0.5) {
            Value left = enemy[bbox_left];
            draw_sprite(spr_aggro, -1, left + (Value(enemy[bbox_right]) - left) / 2, Value(enemy[bbox_top]) - 65);
        }
        if (Labelled(enemy)) EnemyLabel(enemy);
        self[i] += 1;
    }
}

void ConfidenceBar() {
    if (!instance_exists(swagger_manager)) return;
    if (!(swagger_manager[draw_conf_counter] < swagger_manager[draw_conf_counter_max])) return;
    draw_set_font(fnt_hud);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_colour(WHITE);
    Value alpha = 1.5 - Value(swagger_manager[draw_conf_counter]) * 1.5 / swagger_manager[draw_conf_counter_max];
    draw_set_alpha(alpha);
    swagger_manager[draw_alpha] = alpha;
    Value scale = swagger_manager[conf_bar_xscaler];
    Value x0 = Value(guy[x]) - sprite_get_width(spr_hp_scaler) * scale / 2;
    Value y0 = Value(guy[bbox_top]) - 30;
    Value fill = ceil(swagger_manager[self_confidence]) / swagger_manager[self_confidence_max];
    Bar(x0, y0, scale, 1, 3, fill, YELLOW, alpha, alpha);
    draw_text(guy[x], y0, "SELF CONFIDENCE");
}

void FullMetalJacketBar() {
    if (!(self[swag_vars][6] > 1)) return;
    draw_set_font(fnt_hud);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_colour(WHITE);
    draw_set_alpha(1);
    Value scale = instance_exists(swagger_manager) ? Value(swagger_manager[conf_bar_xscaler]) : Value(1);
    Value x0 = Value(guy[x]) - sprite_get_width(spr_hp_scaler) * scale / 2;
    Value y0 = Value(guy[bbox_top]) - 60;
    Value fill = Value(self[swag_vars][5]) / self[swag_vars][7];
    Bar(x0, y0, scale, 1, 3, fill, RED, 0.75, 1);
    draw_text(guy[x], y0, "FULL METAL JACKET");
}

// No colour is set: the title takes the one in force.
void AreaTitle(const View& view) {
    if (!(self[room_history] < self[area_fade_duration])) return;
    draw_set_alpha(self[area_alpha]);
    if (self[area_first] == 1) {
        draw_set_font(fnt_area);
        draw_set_halign(fa_center);
        draw_set_valign(fa_middle);
        draw_text(view.x + view.w * 0.5, view.y + view.h * 0.5, self[string_vars][0]);
    } else {
        draw_set_font(fnt_message_title);
        draw_set_halign(fa_right);
        draw_set_valign(fa_bottom);
        draw_text(view.x + view.w, view.y + view.h, self[string_vars][0]);
    }
}

}  // namespace

HNL_EVENT(hnl_Object_hud_Draw_0) {
    if (InRoom(menu) || InRoom(rm_txt) || InRoom(rm_end)) return;
    const View view = CurrentView();
    scr_draw_hud();
    Notice(draw_underwater_counter, draw_underwater_counter_max, "Under Water");
    Notice(draw_ammo_maxed_counter, draw_ammo_maxed_counter_max, "At Capacity");
    Death(view);
    StressReadout(view);
    Enemies();
    if (instance_exists(guy)) {
        ConfidenceBar();
        FullMetalJacketBar();
    }
    AreaTitle(view);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_alpha(1);
}

}  // namespace hnl
