#include "tests/playthrough/Route.h"

const std::vector<RouteSegment>& Route() {
    static const std::vector<RouteSegment> route = {
        // A new game: the splash, New and slot 1 on the title screen, the
        // intro paged, the tutorial's rooms to the first fountain, which
        // saves; then the pause menu's Main Menu and the title's Exit.
        {"01_title_to_save1",
         nullptr,
         "room_save1",
         "zibbo > menu > rm_txt > rm_tutorial > rm_down_tutorial > rm_tutorial1 > rm_tutorial2 > rm_tutorial3 > "
         "rm_tutorial4 > room_save1 > zibbo > menu",
         {}},
        // Up the ledges out of the first fountain's cave, past the
        // hunchbacks of the cave above and the tunnel to the pool's
        // fountain.
        {"02_save1_to_fish",
         "room_save1",
         "room_fish_save",
         "menu > room_save1 > room1 > room1_1tunnel > room_fish_save",
         {
             {"room_save1", Act::Walk, 1056},
             {"room_save1", Act::Climb, 1056},
             {"room1", Act::Leave, 0, 0, KEY_D},
             {"room1_1tunnel", Act::Leave, 0, 0, KEY_D},
             {"room_fish_save", Act::Save, 544},
         }},
        // Through the flooded passage and its fish to the fountain of the
        // cave beyond.
        {"03_fish_to_save1_3",
         "room_fish_save",
         "room1_3_save",
         "menu > room_fish_save > room_fish1 > room_fish2 > room1_3_save",
         {
             {"room_fish_save", Act::Leave, 0, 0, KEY_D},
             {"room_fish1", Act::Swim, 1900},
             {"room_fish2", Act::Swim, 1900},
             {"room1_3_save", Act::Save, 544},
         }},
        // The haven door on the way on needs an access unit: down through
        // the next cave's floor and on to the small cave that holds one
        // (and a miner's helmet), back up the ledges and into the panel.
        {"04_save1_3_to_save1_2",
         "room1_3_save",
         "room1_2_save",
         "menu > room1_3_save > room1_2 > room1_3 > room1_4 > room1_5 > room1_4 > room1_3 > room1_2_save > "
         "room_hunch > room1_2_save",
         {
             {"room1_3_save", Act::Leave, 0, 0, KEY_D},
             {"room1_2", Act::Leave, 0, 0, KEY_D},
             {"room1_3", Act::Walk, 1024},
             {"room1_4", Act::Leave, 0, 0, KEY_D},
             {"room1_5", Act::Take, 416, 680, 0, "mine_helmet"},
             {"room1_5", Act::Take, 544, 672, 0, "memory"},
             {"room1_5", Act::Leave, 0, 0, KEY_A},
             {"room1_4", Act::Walk, 1056},
             {"room1_4", Act::Climb, 1056},
             {"room1_3", Act::Panel, 1312, 1435},
             {"room1_3", Act::Leave, 0, 0, KEY_D},
             // The save lock closed this barrier room too, so its fountain
             // refuses; a step into the arena beyond and back brings the
             // room in anew, open, and the fountain saves.
             {"room1_2_save", Act::Leave, 0, 0, KEY_D},
             {"room_hunch", Act::Leave, 0, 0, KEY_A},
             {"room1_2_save", Act::Save, 544},
         }},
        // The arena's lever turns the lights on and its haven door opens
        // with them: past the Twins, the roach of the cave beyond and its
        // leather armour, to the fountain out in the open.
        {"05_save1_2_to_open1",
         "room1_2_save",
         "room_open1",
         "menu > room1_2_save > room_hunch > room1_tut_exit > room_open1",
         {
             {"room1_2_save", Act::Leave, 0, 0, KEY_D},
             {"room_hunch", Act::Lever, 1056, 672, 0, "lever"},
             {"room_hunch", Act::Leave, 0, 0, KEY_D},
             {"room1_tut_exit", Act::Walk, 900},
             {"room1_tut_exit", Act::Take, 928, 680, 0, "armor_leather"},
             {"room1_tut_exit", Act::Leave, 0, 0, KEY_D},
             {"room_open1", Act::Walk, 928},
             {"room_open1", Act::Save, 928},
         }},
        // Healed at the fountain beside the save, over the locked door and
        // out through the swamp's caves: the access unit of the second
        // cave opens the haven door in the floor of the third, and the
        // cave below leads to the swamp's fountain.
        {"06_open1_to_swamp2_save",
         "room_open1",
         "room_swamp2_save",
         "menu > room_open1 > room_down_swamp > room_down_swamp2 > room_swamp1_1 > room_swamp1_2 > room_swamp1_3 > "
         "room_swamp1_4 > room_swamp2_save",
         {
             {"room_open1", Act::Heal, 1056},
             {"room_open1", Act::Leave, 0, 0, KEY_D},
             {"room_down_swamp", Act::Leave, 0, 0, KEY_D},
             {"room_down_swamp2", Act::Take, 928, 692, 0, "pistol"},
             {"room_down_swamp2", Act::Fight, 0, 0, 0, "roach"},
             {"room_down_swamp2", Act::Loot},
             {"room_down_swamp2", Act::Leave, 0, 0, KEY_D},
             {"room_swamp1_1", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp1_1", Act::Loot},
             {"room_swamp1_1", Act::Leave, 0, 0, KEY_D},
             {"room_swamp1_2", Act::Take, 1056, 680, 0, "memory"},
             {"room_swamp1_2", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp1_2", Act::Loot},
             {"room_swamp1_2", Act::Leave, 0, 0, KEY_D},
             {"room_swamp1_3", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp1_3", Act::Loot},
             {"room_swamp1_3", Act::Panel, 1248, 1435},
             {"room_swamp1_3", Act::Walk, 1024},
             {"room_swamp1_4", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp1_4", Act::Loot},
             {"room_swamp1_4", Act::Leave, 0, 0, KEY_D},
             {"room_swamp2_save", Act::Save, 544},
         }},
        // Through the two swamp caves beyond, each roach fought and its
        // gun taken, over the hole in the second one's floor, to the
        // fountain under the executioner's arena.
        {"07_swamp2_save_to_savex",
         "room_swamp2_save",
         "room_savex",
         "menu > room_swamp2_save > room_swamp2_1 > room_swamp2_2 > room_savex",
         {
             {"room_swamp2_save", Act::Leave, 0, 0, KEY_D},
             {"room_swamp2_1", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp2_1", Act::Loot},
             {"room_swamp2_1", Act::Leave, 0, 0, KEY_D},
             {"room_swamp2_2", Act::Fight, 640, 0, 0, "roach"},
             {"room_swamp2_2", Act::Leave, 0, 0, KEY_D, nullptr, {880}},
             {"room_savex", Act::Heal, 928},
             {"room_savex", Act::Save, 1184},
         }},
        // Up into the executioner's arena, which holds its doors until he
        // is dead; out through its haven door, the flooded cave beyond and
        // the last swamp cave to the fountain out in the open.
        {"08_savex_to_open2",
         "room_savex",
         "room_open2",
         "menu > room_savex > room_ex > room_ex2 > room_swamp2_3 > room_open2",
         {
             {"room_savex", Act::Climb, 1056},
             {"room_ex", Act::Fight, 0, 0, 0, "exgol"},
             {"room_ex", Act::Leave, 0, 0, KEY_A},
             {"room_ex2", Act::Leave, 0, 0, KEY_D},
             {"room_swamp2_3", Act::Leave, 0, 0, KEY_D},
             {"room_open2", Act::Heal, 1056},
             {"room_open2", Act::Save, 928},
         }},
        // The point the executioner's death brought spent at the bench on
        // a steadier aim; over the open room's locked door and through the
        // flooded caves beyond to the fountain at their end.
        {"09_open2_to_save2",
         "room_open2",
         "room_save2",
         "menu > room_open2 > room_water1 > room_water2 > room_water3 > room_save2",
         {
             {"room_open2", Act::Bench, 736},
             {"room_open2", Act::Heal, 1056},
             {"room_open2", Act::Leave, 0, 0, KEY_D},
             {"room_water1", Act::Swim, 1900},
             {"room_water2", Act::Walk, 400},
             {"room_water2", Act::Leave, 0, 0, KEY_A},
             {"room_water3", Act::Walk, 1650},
             {"room_water3", Act::Leave, 0, 0, KEY_D},
             {"room_save2", Act::Heal, 416},
             {"room_save2", Act::Save, 544},
         }},
        // Over the hole and the locked door of the next cave, the access
        // unit and a key taken between its doors, the second door opened
        // with the key and over the hole beyond; the
        // unit into the panel of the cave beyond, whose haven door opens
        // the way back. The save lock closed that cave's barrier too: a
        // step back and in again brings it in open, and on to the lagoon's
        // fountain.
        {"10_save2_to_lagoon_save",
         "room_save2",
         "room_lagoon_save",
         "menu > room_save2 > room2_1 > room2_2 > room2_1 > room2_2 > room_lagoon_save",
         {
             {"room_save2", Act::Leave, 0, 0, KEY_D},
             {"room2_1", Act::Take, 1056, 1440, 0, "memory", {380}},
             {"room2_1", Act::Take, 1184, 1408, 0, "key"},
             {"room2_1", Act::Unlock, 1280, 1408},
             {"room2_1", Act::Leave, 0, 0, KEY_D, nullptr, {1420}},
             {"room2_2", Act::Panel, 544, 667},
             {"room2_2", Act::Leave, 0, 0, KEY_A},
             {"room2_1", Act::Leave, 0, 0, KEY_D},
             {"room2_2", Act::Leave, 0, 0, KEY_D},
             {"room_lagoon_save", Act::Heal, 416},
             {"room_lagoon_save", Act::Save, 544},
         }},
        // Down through the lagoon's flooded caves to the access unit at
        // the bottom of the lowest, back up and into the panel of the cave
        // whose haven door lets out to the next fountain.
        {"11_lagoon_save_to_water_extra_save",
         "room_lagoon_save",
         "room_water_extra_save",
         "menu > room_lagoon_save > room_lagoon1 > room_lagoon_bottom > room_lagoon_dungeon > room_lagoon_bottom > "
         "room_lagoon2 > room_water_extra_save",
         {
             {"room_lagoon_save", Act::Leave, 0, 0, KEY_D},
             {"room_lagoon1", Act::Dive, 768},
             {"room_lagoon_bottom", Act::Dive, 1024},
             {"room_lagoon_dungeon", Act::Walk, 1260},
             {"room_lagoon_dungeon", Act::Take, 928, 1440, 0, "memory"},
             {"room_lagoon_dungeon", Act::Climb, 1056},
             {"room_lagoon_bottom", Act::Climb, 1568},
             {"room_lagoon2", Act::Panel, 864, 1435},
             {"room_lagoon2", Act::Swim, 1900},
             {"room_water_extra_save", Act::Heal, 416},
             {"room_water_extra_save", Act::Save, 544},
         }},
        // Along the surface of two flooded caves, out of the fish's way
        // (no rounds are left for them); in the second one the ammunition
        // crate on the bottom, and its lever, which opens the haven door to
        // the fountain before the roach boss's arena.
        {"12_water_extra_save_to_bffroach_save",
         "room_water_extra_save",
         "room_bffroach_save",
         "menu > room_water_extra_save > room_water_space > room_water_boss > room_bffroach_save",
         {
             {"room_water_extra_save", Act::Leave, 0, 0, KEY_D},
             {"room_water_space", Act::Swim, 1900},
             {"room_water_boss", Act::Take, 800, 688, 0, "pistol_shells"},
             {"room_water_boss", Act::Lever, 928, 672, 0, "lever"},
             {"room_water_boss", Act::Swim, 1900},
             {"room_bffroach_save", Act::Heal, 416},
             {"room_bffroach_save", Act::Save, 544},
         }},
        // Into the roach boss's arena, which holds its doors until the
        // boss is dead: up out of the water onto the ledge at its surface,
        // out of the fish's reach, firing at the boss's head; on through
        // the flooded cave beyond to the fountain out in the open.
        {"13_bffroach_save_to_open3",
         "room_bffroach_save",
         "room_open3",
         "menu > room_bffroach_save > room_bffroach > room_water_up > room_open3",
         {
             {"room_bffroach_save", Act::Leave, 0, 0, KEY_D},
             {"room_bffroach", Act::Snipe, 1184, 0, 0, "bffroach"},
             {"room_bffroach", Act::Swim, 1900},
             {"room_water_up", Act::Swim, 1900},
             {"room_open3", Act::Heal, 1056},
             {"room_open3", Act::Save, 928},
         }},
        // Over the open room's locked door, past the jungle's hunchbacks
        // and birds to the fountain before the jungle's middle.
        {"14_open3_to_save3",
         "room_open3",
         "room_save3",
         "menu > room_open3 > room_jungle1_1 > room_jungle1_2 > room_save3",
         {
             {"room_open3", Act::Heal, 1056},
             {"room_open3", Act::Leave, 0, 0, KEY_D},
             {"room_jungle1_1", Act::Leave, 0, 0, KEY_D},
             {"room_jungle1_2", Act::Leave, 0, 0, KEY_D},
             {"room_save3", Act::Heal, 416},
             {"room_save3", Act::Save, 544},
         }},
        // Down through the jungle's middle to the access unit in its
        // dungeon, back up and on to the panel of the cave before the next
        // fountain.
        {"15_save3_to_mid_save",
         "room_save3",
         "mid_save",
         "menu > room_save3 > mid1 > mid1_bottom > mid1_dungeon > mid1_bottom > mid1 > mid2 > mid3 > test4 > "
         "mid_save",
         {
             {"room_save3", Act::Leave, 0, 0, KEY_D},
             {"mid1", Act::Walk, 1024},
             {"mid1_bottom", Act::Walk, 1024},
             {"mid1_bottom", Act::Walk, 1260},
             {"mid1_bottom", Act::Walk, 1024},
             {"mid1_dungeon", Act::Walk, 1250},
             {"mid1_dungeon", Act::Take, 864, 1440, 0, "memory"},
             {"mid1_dungeon", Act::Climb, 1056},
             {"mid1_bottom", Act::Climb, 544},
             {"mid1", Act::Leave, 0, 0, KEY_D, nullptr, {900}},
             {"mid2", Act::Leave, 0, 0, KEY_D, nullptr, {900}},
             {"mid3", Act::Leave, 0, 0, KEY_D, nullptr, {900}},
             {"test4", Act::Panel, 544, 667},
             {"test4", Act::Leave, 0, 0, KEY_D},
             {"mid_save", Act::Heal, 416},
             {"mid_save", Act::Save, 544},
         }},
        // Down through the caves past the gols, the wraith and the big
        // hunchback, and up to the fountain before the armoured wraith's
        // arena.
        {"16_mid_save_to_mid_end_save",
         "mid_save",
         "mid_end_save",
         "menu > mid_save > hmid1 > hmid2 > test1_dungeon > mid_end_save",
         {
             {"mid_save", Act::Leave, 0, 0, KEY_D},
             {"hmid1", Act::Walk, 1024},
             {"hmid2", Act::Leave, 0, 0, KEY_A},
             {"test1_dungeon", Act::Climb, 1056},
             {"mid_end_save", Act::Walk, 1420},
             {"mid_end_save", Act::Heal, 1248},
             {"mid_end_save", Act::Save, 864, 0, 0, nullptr, {1120}},
         }},
    };
    return route;
}

const RouteSegment* SegmentEndingAt(const std::string& room) {
    for (const RouteSegment& s : Route())
        if (room == s.end) return &s;
    return nullptr;
}

const RouteSegment* SegmentBefore(const RouteSegment& s) {
    const std::vector<RouteSegment>& route = Route();
    for (size_t n = 1; n < route.size(); n++)
        if (std::string(route[n].name) == s.name) return &route[n - 1];
    return nullptr;
}

std::string ChainSave(const RouteSegment& s) { return std::string(PLAYTHROUGH_DIR "/route-saves/") + s.name + ".ini"; }

std::string RouteFile(const std::string& name) { return PLAYTHROUGH_SOURCE "/route/" + name; }
