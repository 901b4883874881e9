// The persistent controller and the travel from room to room: the room
// that an exit word leads to from each room, and the arrival marker that
// places the player in the new room.
#include "Game/flow/RoomFlow.h"
#include "Game/flow/FlowCalls.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// From room, exit word, next room. Rooms are held by name and found in the
// game data when a word is looked up, so the table reads as the map of the
// world and does not depend on the rooms' indexes.
struct RoomExit {
    // Compared as text with the current room's name from the game data, so it must be spelled
    // exactly as the room is. A misspelt name never matches, and the word then stays pending in
    // that room.
    const char* from;
    // The value of room_flow that selects the row. A word used here also needs an entry in
    // ArrivalMarker, or the player changes rooms without being moved to a marker.
    const char* word;
    // Checked against the game data only when the row is used. A name the game lacks makes
    // NextRoom return -1, so the room does not change.
    const char* to;
};

// Each row is one direction of travel, and the way back needs a row of its own. It need not mirror
// the first: test2 leads "left" to test1, but test1 has no "right" and reaches test2 by "up".
// Rooms without rows, such as rm_gold, cannot be left by a word. Both lookups take the first row
// that fits, so a second row with the same room and word would have no effect on them.
constexpr RoomExit ROOM_EXITS[] = {
    {"rm_tutorial", "right", "rm_down_tutorial"},
    {"rm_down_tutorial", "left", "rm_tutorial"},
    {"rm_down_tutorial", "down", "rm_tutorial1"},
    {"rm_tutorial1", "right", "rm_tutorial2"},
    {"rm_tutorial1", "up", "rm_down_tutorial"},
    {"rm_tutorial2", "left", "rm_tutorial1"},
    {"rm_tutorial2", "down", "rm_tutorial3"},
    {"rm_tutorial3", "right", "rm_tutorial4"},
    {"rm_tutorial3", "up", "rm_tutorial2"},
    {"rm_tutorial4", "right", "room_save1"},
    {"rm_tutorial4", "left", "rm_tutorial3"},
    {"room_save1", "left", "rm_tutorial4"},
    {"room_save1", "up", "room1"},
    {"room1", "right", "room1_1tunnel"},
    {"room1", "down", "room_save1"},
    {"room1_1tunnel", "right", "room_fish_save"},
    {"room1_1tunnel", "left", "room1"},
    {"room1_3_save", "right", "room1_2"},
    {"room1_3_save", "left", "room_fish2"},
    {"room1_2", "right", "room1_3"},
    {"room1_2", "left", "room1_3_save"},
    {"room1_2", "alt_right", "room1_3"},
    {"room1_3", "right", "room1_2_save"},
    {"room1_3", "left", "room1_2"},
    {"room1_3", "down", "room1_4"},
    {"room1_3", "alt_left", "room1_2"},
    {"room1_4", "right", "room1_5"},
    {"room1_4", "up", "room1_3"},
    {"room1_5", "left", "room1_4"},
    {"room1_2_save", "right", "room_hunch"},
    {"room1_2_save", "left", "room1_3"},
    {"room_hunch", "right", "room1_tut_exit"},
    {"room_hunch", "left", "room1_2_save"},
    {"room1_tut_exit", "right", "room_open1"},
    {"room1_tut_exit", "left", "room_hunch"},
    {"room_fish_save", "right", "room_fish1"},
    {"room_fish_save", "left", "room1_1tunnel"},
    {"room_fish1", "right", "room_fish2"},
    {"room_fish1", "left", "room_fish_save"},
    {"room_fish2", "right", "room1_3_save"},
    {"room_fish2", "left", "room_fish1"},
    {"room_fish2", "up", "fish2_top"},
    {"fish2_top", "down", "room_fish2"},
    {"room_open1", "right", "room_down_swamp"},
    {"room_open1", "left", "room1_tut_exit"},
    {"room_down_swamp", "right", "room_down_swamp2"},
    {"room_down_swamp", "left", "room_open1"},
    {"room_down_swamp2", "right", "room_swamp1_1"},
    {"room_down_swamp2", "left", "room_down_swamp"},
    {"room_swamp1_1", "right", "room_swamp1_2"},
    {"room_swamp1_1", "left", "room_down_swamp2"},
    {"room_swamp1_2", "right", "room_swamp1_3"},
    {"room_swamp1_2", "left", "room_swamp1_1"},
    {"room_swamp1_3", "left", "room_swamp1_2"},
    {"room_swamp1_3", "down", "room_swamp1_4"},
    {"room_swamp1_4", "right", "room_swamp2_save"},
    {"room_swamp1_4", "up", "room_swamp1_3"},
    {"room_swamp2_save", "right", "room_swamp2_1"},
    {"room_swamp2_save", "left", "room_swamp1_4"},
    {"room_swamp2_1", "right", "room_swamp2_2"},
    {"room_swamp2_1", "left", "room_swamp2_save"},
    {"room_swamp2_1", "up", "room_swamp2_1_top"},
    {"room_swamp2_1_top", "right", "room_swamp2_2_top"},
    {"room_swamp2_1_top", "down", "room_swamp2_1"},
    {"room_swamp2_2", "right", "room_savex"},
    {"room_swamp2_2", "left", "room_swamp2_1"},
    {"room_swamp2_2", "down", "room_swamp2_2_bottom"},
    {"room_swamp2_2", "up", "room_swamp2_2_top"},
    {"room_swamp2_2_top", "left", "room_swamp2_1_top"},
    {"room_swamp2_2_top", "down", "room_swamp2_2"},
    {"room_swamp2_2_bottom", "up", "room_swamp2_2"},
    {"room_savex", "left", "room_swamp2_2"},
    {"room_savex", "up", "room_ex"},
    {"room_ex", "left", "room_ex2"},
    {"room_ex", "down", "room_savex"},
    {"room_ex2", "right", "room_ex"},
    {"room_ex2", "alt_right", "room_swamp2_3"},
    {"room_swamp2_3", "right", "room_open2"},
    {"room_swamp2_3", "left", "room_ex2"},
    {"room_swamp2_3", "alt_left", "room_ex2"},
    {"room_lagoon_dungeon", "up", "room_lagoon_bottom"},
    {"room_lagoon_top", "down", "room_lagoon1"},
    {"room_lagoon_top", "alt_down", "room_lagoon1"},
    {"room_lagoon_bottom", "down", "room_lagoon_dungeon"},
    {"room_lagoon_bottom", "up", "room_lagoon1"},
    {"room_lagoon_bottom", "alt_up", "room_lagoon2"},
    {"room_lagoon1", "right", "room_lagoon2"},
    {"room_lagoon1", "left", "room_lagoon_save"},
    {"room_lagoon1", "down", "room_lagoon_bottom"},
    {"room_lagoon1", "up", "room_lagoon_top"},
    {"room_lagoon1", "alt_up", "room_lagoon_top"},
    {"room_lagoon2", "right", "room_water_extra_save"},
    {"room_lagoon2", "left", "room_lagoon1"},
    {"room_lagoon2", "alt_down", "room_lagoon_bottom"},
    {"room_lagoon_save", "right", "room_lagoon1"},
    {"room_lagoon_save", "left", "room2_2"},
    {"room2_1", "right", "room2_2"},
    {"room2_1", "left", "room_save2"},
    {"room2_1", "down", "room2_dungeonleft"},
    {"room2_1", "alt_down", "room2_dungeonright"},
    {"room2_2", "right", "room_lagoon_save"},
    {"room2_2", "left", "room2_1"},
    {"room2_dungeonleft", "right", "room2_dungeonright"},
    {"room2_dungeonleft", "up", "room2_1"},
    {"room2_dungeonright", "left", "room2_dungeonleft"},
    {"room2_dungeonright", "alt_up", "room2_1"},
    {"room_save2", "right", "room2_1"},
    {"room_save2", "left", "room_water3"},
    {"room_water3", "right", "room_save2"},
    {"room_water3", "alt_right", "room_water2"},
    {"room_water2", "left", "room_water1"},
    {"room_water2", "alt_left", "room_water3"},
    {"room_water1", "right", "room_water2"},
    {"room_water1", "left", "room_open2"},
    {"room_open2", "right", "room_water1"},
    {"room_open2", "left", "room_swamp2_3"},
    {"room_water_extra_save", "right", "room_water_space"},
    {"room_water_extra_save", "left", "room_lagoon2"},
    {"room_water_space", "right", "room_water_boss"},
    {"room_water_space", "left", "room_water_extra_save"},
    {"room_water_boss", "right", "room_bffroach_save"},
    {"room_water_boss", "left", "room_water_space"},
    {"room_bffroach_save", "right", "room_bffroach"},
    {"room_bffroach_save", "left", "room_water_boss"},
    {"room_bffroach", "right", "room_water_up"},
    {"room_bffroach", "left", "room_bffroach_save"},
    {"room_water_up", "right", "room_open3"},
    {"room_water_up", "left", "room_bffroach"},
    {"room_open3", "right", "room_jungle1_1"},
    {"room_open3", "left", "room_water_up"},
    {"room_jungle1_1", "right", "room_jungle1_2"},
    {"room_jungle1_1", "left", "room_open3"},
    {"room_jungle1_2", "right", "room_save3"},
    {"room_jungle1_2", "left", "room_jungle1_1"},
    {"room_save3", "right", "mid1"},
    {"room_save3", "left", "room_jungle1_2"},
    {"mid1", "right", "mid2"},
    {"mid1", "left", "room_save3"},
    {"mid1", "down", "mid1_bottom"},
    {"mid2_top", "down", "mid2"},
    {"mid2", "right", "mid3"},
    {"mid2", "left", "mid1"},
    {"mid2", "up", "mid2_top"},
    {"mid2", "alt_down", "mid1_bottom"},
    {"mid3", "right", "test4"},
    {"mid3", "left", "mid2"},
    {"mid3", "down", "mid2_bottom"},
    {"test4", "right", "mid_save"},
    {"test4", "left", "mid3"},
    {"mid1_bottom", "right", "mid2_bottom"},
    {"mid1_bottom", "down", "mid1_dungeon"},
    {"mid1_bottom", "up", "mid1"},
    {"mid1_bottom", "alt_up", "mid2"},
    {"mid1_dungeon", "down", "mid1_dungeon2"},
    {"mid1_dungeon", "up", "mid1_bottom"},
    {"mid1_dungeon2", "up", "mid1_dungeon"},
    {"mid2_bottom", "left", "mid1_bottom"},
    {"mid2_bottom", "up", "mid3"},
    {"mid_save", "right", "hmid1"},
    {"mid_save", "left", "test4"},
    {"hmid1", "left", "mid_save"},
    {"hmid1", "down", "hmid2"},
    {"hmid1", "up", "hmid_top"},
    {"hmid1", "alt_up", "hmid_top"},
    {"hmid_top", "down", "hmid1"},
    {"hmid_top", "alt_down", "hmid1"},
    {"hmid2", "left", "test1_dungeon"},
    {"hmid2", "up", "hmid1"},
    {"test1_dungeon", "right", "hmid2"},
    {"test1_dungeon", "up", "mid_end_save"},
    {"mid_end_save", "right", "mid_end"},
    {"mid_end_save", "down", "test1_dungeon"},
    {"mid_end", "right", "room_jungle_up1"},
    {"mid_end", "left", "mid_end_save"},
    {"room_jungle_up1", "right", "room_jungle_up2"},
    {"room_jungle_up1", "left", "mid_end"},
    {"room_jungle_up2", "right", "room_open4"},
    {"room_jungle_up2", "left", "room_jungle_up1"},
    {"room_open4", "left", "room_jungle_up2"},
    {"room_open4", "down", "room_regen1"},
    {"room_regen1", "right", "room_regen2"},
    {"room_regen1", "up", "room_open4"},
    {"room_regen2", "right", "room85_save"},
    {"room_regen2", "left", "room_regen1"},
    {"room85_save", "right", "room85_1"},
    {"room85_save", "left", "room_regen2"},
    {"room85_1", "left", "room85_save"},
    {"room85_1", "up", "room85_2"},
    {"room85_2", "right", "room85_3"},
    {"room85_2", "down", "room85_1"},
    {"room85_3", "right", "room86_save"},
    {"room85_3", "left", "room85_2"},
    {"room86_save", "right", "room86_1"},
    {"room86_save", "left", "room85_3"},
    {"room86_1", "right", "room86_2"},
    {"room86_1", "left", "room86_save"},
    {"room86_1", "down", "room86_bottom"},
    {"room86_1", "up", "room86_top"},
    {"room86_2", "left", "room86_1"},
    {"room86_top", "right", "room_regen_save"},
    {"room86_top", "down", "room86_1"},
    {"room_regen_save", "right", "room_regen_boss"},
    {"room_regen_save", "left", "room86_top"},
    {"room_regen_boss", "right", "room_regen_up"},
    {"room_regen_boss", "left", "room_regen_save"},
    {"room86_bottom", "up", "room86_1"},
    {"room_regen_up", "right", "room_regen_up2"},
    {"room_regen_up", "left", "room_regen_boss"},
    {"room_regen_up2", "right", "room_open5"},
    {"room_regen_up2", "left", "room_regen_up"},
    {"room_open5", "right", "room_dark_down1"},
    {"room_open5", "left", "room_regen_up2"},
    {"room_dark_down1", "right", "room_dark_down2"},
    {"room_dark_down1", "left", "room_open5"},
    {"room_dark_down2", "left", "room_dark_down1"},
    {"room_dark_down2", "down", "room33_save"},
    {"room33_save", "left", "room33_1"},
    {"room33_save", "up", "room_dark_down2"},
    {"room33_1", "right", "room33_save"},
    {"room33_1", "down", "room33_2"},
    {"room33_2", "left", "room33_3"},
    {"room33_2", "up", "room33_1"},
    {"room33_3", "right", "room33_2"},
    {"room33_3", "up", "room_save"},
    {"room_save", "right", "test1"},
    {"room_save", "down", "room33_3"},
    {"test1", "left", "room_save"},
    {"test1", "down", "room5_1bottom"},
    {"test1", "up", "test2"},
    {"test1", "alt_left", "test1_alt_left"},
    {"room5_1bottom", "right", "room5_2"},
    {"room5_1bottom", "left", "room5_switch"},
    {"room5_1bottom", "down", "room5_1dungeon"},
    {"room5_1bottom", "up", "test1"},
    {"test1_alt_left", "alt_right", "test1"},
    {"room5_switch", "right", "room5_1bottom"},
    {"room5_1dungeon", "up", "room5_1bottom"},
    {"room5_2", "right", "room_roach_save"},
    {"room5_2", "left", "room5_1bottom"},
    {"room5_2", "alt_left", "test2"},
    {"test2", "left", "test1"},
    {"test2", "down", "test1"},
    {"test2", "alt_right", "room5_2"},
    {"room_roach_save", "right", "room_roach"},
    {"room_roach_save", "left", "room5_2"},
    {"room_roach", "right", "room_dark_up1"},
    {"room_roach", "left", "room_roach_save"},
    {"room_dark_up1", "right", "room_dark_up"},
    {"room_dark_up1", "left", "room_roach"},
    {"room_dark_up", "left", "room_dark_up1"},
    {"room_dark_up", "up", "room_open6"},
    {"room_open6", "right", "room_ice_up1"},
    {"room_open6", "down", "room_dark_up"},
    {"room_ice_up1", "right", "room_ice_up2"},
    {"room_ice_up1", "left", "room_open6"},
    {"room_ice_up2", "right", "room6_save"},
    {"room_ice_up2", "left", "room_ice_up1"},
    {"room6_save", "right", "room6_1"},
    {"room6_save", "left", "room_ice_up2"},
    {"room6_1", "right", "room6_cache"},
    {"room6_1", "left", "room6_save"},
    {"room6_1", "up", "room6_2"},
    {"room6_2", "down", "room6_1"},
    {"room6_2", "up", "room6_3"},
    {"room6_3", "down", "room6_2"},
    {"room6_3", "up", "room7_save"},
    {"room6_cache", "left", "room6_1"},
    {"room7_save", "down", "room6_3"},
    {"room7_save", "up", "room7_1"},
    {"room7_1", "right", "room8_save"},
    {"room7_1", "down", "room7_save"},
    {"room7_1", "alt_right", "room7_2"},
    {"room7_2", "alt_left", "room7_1"},
    {"room8_save", "right", "room8_1"},
    {"room8_save", "left", "room7_1"},
    {"room8_1", "right", "room_dwraith_save"},
    {"room8_1", "left", "room8_save"},
    {"room8_1", "down", "room8_bottom"},
    {"room8_1", "up", "room8_2"},
    {"room8_2", "down", "room8_1"},
    {"room8_2", "up", "room8_2_top"},
    {"room8_2", "alt_down", "room8_3"},
    {"room8_2", "alt_up", "room8_2_top"},
    {"room8_2", "alt_down2", "room8_3"},
    {"room8_bottom", "up", "room8_1"},
    {"room8_2_top", "down", "room8_2"},
    {"room8_2_top", "alt_down", "room8_2"},
    {"room8_3", "alt_up", "room8_2"},
    {"room8_3", "alt_up2", "room8_2"},
    {"room_dwraith_save", "right", "room_dwraith"},
    {"room_dwraith_save", "left", "room8_1"},
    {"room_dwraith", "right", "room_ice_down"},
    {"room_dwraith", "left", "room_dwraith_save"},
    {"room_ice_down", "right", "room_open7"},
    {"room_ice_down", "left", "room_dwraith"},
    {"room_open7", "right", "room_final_down1"},
    {"room_open7", "left", "room_ice_down"},
    {"room_final_down1", "right", "room_final_down2"},
    {"room_final_down1", "left", "room_open7"},
    {"room_final_down2", "right", "room9_save"},
    {"room_final_down2", "left", "room_final_down1"},
    {"room9_save", "right", "room_9_something"},
    {"room9_save", "left", "room_final_down2"},
    {"room_9_something", "right", "room_9_what"},
    {"room_9_something", "left", "room9_save"},
    {"room_9_something", "alt_right", "room_9_who"},
    {"room_9_something", "alt_left", "room_fin_save"},
    {"room_9_what", "right", "room_9_why"},
    {"room_9_what", "left", "room_9_something"},
    {"room_9_why", "left", "room_9_what"},
    {"room_9_why", "alt_left", "room_9_who"},
    {"room_9_who", "alt_right", "room_9_why"},
    {"room_9_who", "alt_left", "room_9_something"},
    {"room_fin_save", "right", "room_fin_center"},
    {"room_fin_save", "alt_right", "room_9_something"},
    {"room_fin_center", "right", "room_fin_R"},
    {"room_fin_center", "left", "room_fin_save"},
    {"room_fin_center", "down", "room_fin_bottom"},
    {"room_fin_center", "up", "room_fin_top"},
    {"room_fin_center", "alt_right", "room_fin_R"},
    {"room_fin_center", "alt_down", "room_fin_bottom"},
    {"room_fin_center", "alt_up", "room_fin_top"},
    {"room_fin_bottom", "up", "room_fin_center"},
    {"room_fin_bottom", "alt_up", "room_fin_center"},
    {"room_fin_R", "right", "room_fin_save2"},
    {"room_fin_R", "left", "room_fin_center"},
    {"room_fin_R", "alt_left", "room_fin_center"},
    {"room_fin_top", "down", "room_fin_center"},
    {"room_fin_top", "alt_down", "room_fin_center"},
    {"room_fin_save2", "right", "room10_top1"},
    {"room_fin_save2", "left", "room_fin_R"},
    {"room10_top1", "right", "room10_top2"},
    {"room10_top1", "left", "room_fin_save2"},
    {"room10_top2", "right", "room10_top3"},
    {"room10_top2", "left", "room10_top1"},
    {"room10_top3", "right", "fin_hunch"},
    {"room10_top3", "left", "room10_top2"},
    {"fin_hunch", "right", "fin_ex"},
    {"fin_hunch", "left", "room10_top3"},
    {"fin_ex", "right", "fin_bbf"},
    {"fin_ex", "left", "fin_hunch"},
    {"fin_bbf", "right", "fin_cwraith"},
    {"fin_bbf", "left", "fin_ex"},
    {"fin_cwraith", "right", "fin_roach"},
    {"fin_cwraith", "left", "fin_bbf"},
    {"fin_roach", "right", "fin_dwraith"},
    {"fin_roach", "left", "fin_cwraith"},
    {"fin_dwraith", "right", "room_vask"},
    {"fin_dwraith", "left", "fin_roach"},
    {"room_vask", "right", "rm_gold"},
    {"room_vask", "left", "fin_dwraith"},
};

// The room the pair leads to, or -1 when the current room has no exit for
// the word (or the game data lacks the room named).
double NextRoom(const Value& word, const Value& current) {
    // A word that is not a string cannot name an exit and gets the same -1 as a missing row, so
    // the caller has one failure value to test.
    if (!word.IsString()) return -1;
    // The room index becomes a name here because the table is keyed by name. Renumbering the rooms
    // therefore leaves the table valid, while renaming one means changing each row that mentions
    // it.
    std::string from = room_get_name(current).ToText();
    std::string exit_word = word.Text();
    // A linear search in table order. For rm_tutorial1 and "up", the rows before it fail on the
    // word or the room, and the row {"rm_tutorial1", "up", "rm_down_tutorial"} ends the search.
    for (const RoomExit& exit : ROOM_EXITS) {
        // Both sides compare as text, not as pointers, since the left operands are std::string.
        // Word and room must both match, because the same word appears under many rooms.
        if (exit_word != exit.word || from != exit.from) continue;
        // The name is resolved at the moment of travel, so no room index is kept between lookups.
        Value next = asset_get_index(exit.to);
        // asset_get_index searches assets of every kind, and its result may be the index of a
        // sprite or sound that happens to be a valid room number too. Reading the name back from
        // the room with that index proves that it is the room asked for. A failed check ends the
        // search at once, so later rows are not tried.
        if (next.Real() < 0 || !room_exists(next) || room_get_name(next).ToText() != exit.to) return -1;
        // Room index 0 is a valid result, which is why failure is -1 and the caller tests for >=
        // 0.
        return next.Real();
    }
    // No row fits the room and word, as for "left" in rm_tutorial, whose only row is "right".
    return -1;
}

// The marker whose first instance receives the player arriving by a word.
const Object* ArrivalMarker(const Value& word) {
    // Without a string there is no marker, and Room Start then leaves the player where it is.
    if (!word.IsString()) return nullptr;
    // The marker lies on the side opposite to the word, because a player who leaves to the right
    // enters the next room from its left. Going "right" from room1 into room1_1tunnel places the
    // player on spawn_left. The numbered words have markers of their own, so alt_up2 arrives on
    // spawn_alt_bottom2 and not on spawn_alt_bottom.
    static const struct {
        const char* word;
        // Points to the object, not to an instance of it. The new room may hold no instance, so
        // the caller has to test that before reading a position.
        const Object* marker;
    } markers[] = {
        {"up", &spawn_bottom},          {"down", &spawn_top},           {"right", &spawn_left},
        {"left", &spawn_right},         {"alt_up", &spawn_alt_bottom},  {"alt_up2", &spawn_alt_bottom2},
        {"alt_down", &spawn_alt_top},   {"alt_down2", &spawn_alt_top2}, {"alt_right", &spawn_alt_left},
        {"alt_left", &spawn_alt_right},
    };
    // Held as std::string so that the comparison below is by content and not by address.
    std::string text = word.Text();
    for (const auto& entry : markers)
        if (text == entry.word) return entry.marker;
    // "empty" has no entry and ends here. That matters after scr_load, which changes rooms without
    // writing room_flow: with the word still "empty", the player keeps the saved position instead
    // of jumping to a marker.
    return nullptr;
}

}  // namespace

// Works on the table alone and does not ask the game data whether the room exists, which NextRoom
// does. The returned text belongs to the table and stays valid for the whole run, so the caller
// must not free it.
const char* RoomFlow_NextRoomName(const std::string& from, const std::string& word) {
    // The same first-match rule as NextRoom. For "mid3", "down" gives "mid2_bottom" and "up" gives
    // null.
    for (const RoomExit& exit : ROOM_EXITS)
        if (word == exit.word && from == exit.from) return exit.to;
    return nullptr;
}

// Taken from the size of the array, so adding or removing a row needs no change here. The cast
// gives a signed number that compares cleanly with the signed n in RoomFlow_Pair.
int RoomFlow_PairCount() { return static_cast<int>(sizeof ROOM_EXITS / sizeof ROOM_EXITS[0]); }

// Lets a caller walk the table by raising n from 0 until null comes back. For n = 0 it returns
// "rm_tutorial" and sets word to "right" and to to "rm_down_tutorial". Both output pointers must
// be valid, as they are written without a test.
const char* RoomFlow_Pair(int n, const char** word, const char** to) {
    // Refuses a negative n as well as one past the end. The outputs are left untouched in that
    // case, so the caller must look at the result before using them.
    if (n < 0 || n >= RoomFlow_PairCount()) return nullptr;
    *word = ROOM_EXITS[n].word;
    *to = ROOM_EXITS[n].to;
    return ROOM_EXITS[n].from;
}

HNL_EVENT(hnl_Object_persistent_control_Create_0) {
    // A number here means that no slot has been chosen. OpenSlotFile tests whether savename is a
    // string and writes nothing until scr_new_save or scr_load has stored a slot name.
    self[savename] = 0;
    // Stays 0 until the first Room End outside the title room, or until a load restores the saved
    // value.
    self[one_room_ago] = 0;
    // "empty" is the word for no pending travel. Step, the arrival code and this event must agree
    // on the exact spelling.
    self[room_flow] = "empty";
    self[block_back_to_save_room] = 0;
    // Each manager runs its Create before the next is made: the hud exists
    // when the cue, upgrade and pause managers start.
    instance_create(self[x], self[y], cursor);
    instance_create(self[x], self[y], message);
    // Most groups of the save snapshot read and write variables of the hud, so saving and loading
    // depend on this instance.
    instance_create(self[x], self[y], hud);
    instance_create(self[x], self[y], cue_manager);
    // SaveSnapshot_Bound asks this manager for the length of the upgrade table, so it too must
    // exist before a save or a load.
    instance_create(self[x], self[y], swagger_manager);
    instance_create(self[x], self[y], menu_manager);
    // Set after the managers above are made, so their Create events run before this value is
    // there. It is not among the saved keys, so a load leaves it as it is.
    self[maximum_progress_points] = 33;
}

// Travel is requested by writing a word to room_flow. This event polls for it once a step, so the
// writer does not have to know the next room.
HNL_EVENT(hnl_Object_persistent_control_Step_0) {
    Value word = self[room_flow];
    // Spares the search through the whole table in the steps where nobody is travelling. The
    // lookup would find no row for "empty" either.
    if (word == Value("empty")) return;
    // The script takes the word from self, so it has to run as the persistent controller.
    scr_room_flow();
}

// A word without an exit from this room stays pending and is looked up
// again every step until the player writes another.
HNL_SCRIPT_BODY(scr_room_flow) {
    // The pair is made of the pending word and the room the game is in now. With "down" pending in
    // room1_3, the result is the index of room1_4.
    double next = NextRoom(self[room_flow], global[room]);
    // The word is deliberately not cleared here. Room Start in the new room still needs it to
    // choose the marker and the upward throw, and clears it afterwards.
    if (next >= 0) room_goto(next);
    return nothing;
}

// Room End: the room being left, unless it is the title room.
HNL_EVENT(hnl_Object_persistent_control_Other_5) {
    // Returning early also protects a loaded game. When scr_load is run in room 1, it restores
    // one_room_ago and then leaves that room, which triggers this event; recording room 1 here
    // would overwrite the value just loaded.
    if (global[room] == 1) return;
    // During Room End the global room is still the one being left. The value goes into the save
    // slot with GROUP_16 of the snapshot.
    self[one_room_ago] = global[room];
}

// Room Start: the player arrives on the marker of the exit word. Where the
// new room has no such marker the player keeps its position. The upward
// words also throw the player up out of the floor opening, more gently when
// it arrives under water.
HNL_EVENT(hnl_Object_persistent_control_Other_4) {
    // Must be read before the reset at the end of this event, as the marker and the throw both
    // depend on it.
    Value word = self[room_flow];
    const Object* marker = ArrivalMarker(word);
    // The null test has to come first because the second test dereferences the marker.
    if (marker && instance_exists(*marker)) {
        guy[x] = (*marker)[x];
        guy[y] = (*marker)[y];
    }
    // "up" and "alt_up2" share one underwater speed, and "alt_up" has another, hence two flags.
    // The downward and sideways words set neither.
    bool up = word == Value("up") || word == Value("alt_up2");
    bool alt_up = word == Value("alt_up");
    // Does not depend on the marker: the throw is given even when the room has none for the word
    // and the player was not moved.
    if (up || alt_up) {
        // Any sideways speed carried over from the old room is dropped, so the throw goes straight
        // up.
        guy[hsp] = 0;
        // Negative is upward, because y grows downward in GameMaker. This is the speed out of
        // water, and the next line may replace it.
        guy[vsp] = -40;
        // The room is asked for water first, so the check script runs only where a water instance
        // exists. Under water, "up" and "alt_up2" change -40 to -2, while "alt_up" changes it to
        // 0, which leaves no throw at all. The order matters: assigning -40 after this line would
        // undo the gentler speed.
        if (instance_exists(water) && RunScriptNamed("scr_check_water", guy)) guy[vsp] = up ? -2 : 0;
    }
    // Without this reset, Step would look the old word up again from the new room. One "right" in
    // room1 would lead to room1_1tunnel, then at once to room_fish_save and room_fish1, and so on
    // until a room without a "right" exit. It runs on each Room Start, also when no marker was
    // found.
    self[room_flow] = "empty";
}

}  // namespace hnl
