// The hud's twelfth stage: a switched-off "Bling" keeps its four effect
// flags at 0, the area title fades in and out over the visit, and the help
// cards come up once each, in their rooms, after their wait.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// One help card. The wait is in steps, or in seconds of the room's speed
// when `perSecond`; the shown flag is an entry of swag_vars or seen_array.
struct CueCard {
    const Resource& room;
    double wait;
    bool perSecond;
    bool panelMustBeFree;
    Var& flags;
    int entry;
    const char* sprite;  // looked up by name: a card the game lacks shows nothing
};

const CueCard kCueCards[] = {
    {rm_tutorial2, 15, false, false, swag_vars, 26, "cue_hunchbacks"},
    {rm_tutorial2, 30, false, true, swag_vars, 35, "cue_whos_boss"},
    {rm_tutorial3, 15, false, false, swag_vars, 34, "cue_controls_small"},
    {rm_tutorial3, 30, false, true, swag_vars, 37, "cue_options"},
    {rm_tutorial4, 15, false, false, swag_vars, 38, "cue_inventory"},
    {room1, 15, false, false, swag_vars, 39, "cue_reload"},
    {room1_1tunnel, 15, false, false, swag_vars, 27, "cue_roaches"},
    {room_down_swamp2, 50, false, false, swag_vars, 30, "cue_raw_birds"},
    {mid1, 25, false, false, swag_vars, 29, "cue_gol"},
    {hmid2, 25, false, false, swag_vars, 33, "cue_wraiths"},
    {hmid1, 25, false, false, swag_vars, 28, "cue_snipers"},
    {room33_2, 25, false, false, swag_vars, 31, "cue_gol_snipers"},
    {room_swamp2_1, 25, false, false, swag_vars, 20, "cue_go_around"},
    {room85_save, 25, false, false, swag_vars, 32, "cue_bots"},
    {room_save1, 10, false, false, swag_vars, 25, "cue_save_rooms"},
    {room1_tut_exit, 25, false, false, swag_vars, 21, "cue_hedonism"},
    {room_fish1, 0.5, true, false, seen_array, 8, "cue_stealth"},
    {room_fish2, 0.5, true, false, seen_array, 9, "cue_chicken"},
    {room85_3, 0.5, true, false, seen_array, 10, "cue_bleeders"},
    {room_ice_up1, 0.5, true, false, seen_array, 11, "cue_aroaches"},
};

bool PanelShowing() { return instance_exists(cue_manager) && cue_manager[visible] > 0.5; }

double Wait(double amount, bool perSecond) { return perSecond ? amount * Value(global[room_speed]).Real() : amount; }

void BlingSwitchOff() {
    if (!instance_exists(swagger_manager)) return;
    Value enabled = swagger_manager[swag_enabled];
    if (!enabled.IsArray()) return;
    Value which = scr_swagger_name_number("Bling");
    if (!which.IsReal() || which.Real() < 0 || which.Real() >= array_length_1d(enabled).Real()) return;
    if (enabled[which] == 0) {
        for (int entry = 15; entry <= 18; entry++) self[swag_vars][entry] = 0;
    }
}

void AreaTitleFade() {
    if (self[room_history] - self[area_fade_duration] / 2 < 0) {
        if (self[area_alpha] < 1) self[area_alpha] += self[area_alpha_increment];
    } else {
        if (self[area_alpha] > 0) self[area_alpha] -= self[area_alpha_increment];
    }
}

// The tutorial's own card: once per visit in which the arrival objective
// was given, when no banner and no card are up; it takes the circuit panel
// away.
void WaypointCard() {
    if (!(global[room] == rm_tutorial && self[room_history] > Wait(12, true) && self[seen_objectives] == 1 &&
          !instance_exists(objective) && !PanelShowing()))
        return;
    self[seen_objectives] = 2;
    scr_cue(cue_waypoints);
    with(memslot) instance_destroy();
}

void HelpCards() {
    WaypointCard();
    for (const CueCard& card : kCueCards) {
        if (!(global[room] == card.room)) continue;
        if (!(self[room_history] > Wait(card.wait, card.perSecond))) continue;
        if (!(self[card.flags][card.entry] == 0)) continue;
        if (card.panelMustBeFree && PanelShowing()) continue;
        self[card.flags][card.entry] = 1;
        scr_cue(asset_get_index(card.sprite));
    }
}

}  // namespace

void HudStep_UpgradesAndCueCards() {
    BlingSwitchOff();
    AreaTitleFade();
    HelpCards();
}

}  // namespace hnl
