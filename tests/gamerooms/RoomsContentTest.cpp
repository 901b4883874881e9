// The game's rooms as the container holds them: the index order, the room
// records, the openings and arrival markers that every pair of the
// room-connection table needs, the edges that lead nowhere staying closed,
// the counts of placed objects that the game's design states, a headless run
// through every room, and the room map of the builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Game/hud/HudObjectives.h"
#include "Game/player/Player_Exits.h"
#include "HNL_Names.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RunProgram.h"
#include "tools/builder/Builder_Image.h"
#include "tools/builder/Builder_Map.h"

namespace {

constexpr int32_t CELL = 64;

struct Pair {
    std::string from, word, to;
};

// The room-connection table of the content tree.
std::vector<Pair> ConnectionTable() {
    std::ifstream in(std::string(CONTENT_TOOLS) + "/connections.tsv");
    std::vector<Pair> pairs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        Pair p;
        std::getline(s, p.from, '\t');
        std::getline(s, p.word, '\t');
        std::getline(s, p.to, '\t');
        pairs.push_back(p);
    }
    return pairs;
}

// Where an exit word leaves a room, and the marker it arrives on.
struct WordFacts {
    const char* word;
    const char* edge;
    const char* marker;
};
const WordFacts WORDS[] = {
    {"right", "right", "spawn_left"},          {"left", "left", "spawn_right"},
    {"down", "bottom", "spawn_top"},           {"up", "top", "spawn_bottom"},
    {"alt_right", "right", "spawn_alt_left"},  {"alt_left", "left", "spawn_alt_right"},
    {"alt_down", "bottom", "spawn_alt_top"},   {"alt_up", "top", "spawn_alt_bottom"},
    {"alt_down2", "bottom", "spawn_alt_top2"}, {"alt_up2", "top", "spawn_alt_bottom2"},
};
const WordFacts& Facts(const std::string& word) {
    for (const WordFacts& f : WORDS) {
        if (word == f.word) return f;
    }
    ADD_FAILURE() << "no exit word " << word;
    return WORDS[0];
}

// The word a position along an edge gives, as the game's exit code chooses
// it (from tools/rooms/edges.tsv, the table the generator placed the
// openings by).
std::string WordAt(const std::string& room, const std::string& edge, double along, double length) {
    bool side = edge == "left" || edge == "right";
    hnl::RoomEdge e = edge == "left"    ? hnl::RoomEdge::Left
                      : edge == "right" ? hnl::RoomEdge::Right
                      : edge == "top"   ? hnl::RoomEdge::Top
                                        : hnl::RoomEdge::Bottom;
    return hnl::PlayerExit_Word(Room_Find(room.c_str()), e, side ? 0 : along, side ? along : 0, side ? 0 : length,
                                side ? length : 0);
}

bool DescendsFrom(int32_t object, const char* ancestor) {
    int32_t target = Object_Find(ancestor);
    for (int32_t at = object, steps = 0; at >= 0 && steps < 1000; steps++) {
        if (at == target) return true;
        at = Object_Exists(at) ? Object_Get(at)->parentIndex : -1;
    }
    return false;
}

struct Box {
    double left, top, right, bottom;  // right and bottom exclusive
    bool Contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A loaded room's record, and the instances of an object placed in it.
const RoomRecord& RecordOf(const std::string& room) {
    int32_t index = Room_Find(room.c_str());
    EXPECT_GE(index, 0) << room;
    return *Room_Get(std::max(index, 0))->record;
}

std::vector<const RoomInstanceRecord*> PlacedIn(const std::string& room, const char* object) {
    std::vector<const RoomInstanceRecord*> out;
    int32_t index = Object_Find(object);
    EXPECT_GE(index, 0) << object;
    for (const RoomInstanceRecord& i : RecordOf(room).instances) {
        if (i.present && i.objectIndex == index) out.push_back(&i);
    }
    return out;
}

class GameRooms : public GameFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadGame(ReadFileBytes(GAME_CONTAINER), GAME_FUNCTIONS, {}, &error)) << error;
    }

    static const RoomRecord& Record(const std::string& room) { return RecordOf(room); }
    static std::vector<const RoomInstanceRecord*> Placed(const std::string& room, const char* object) {
        return PlacedIn(room, object);
    }
    static int Count(const std::string& room, const char* object) {
        return static_cast<int>(Placed(room, object).size());
    }

    // Terrain as the movement code sees it: the block family and the
    // jump-through pieces, each a cell of 64 (doors and barriers 64 x 128),
    // scaled and turned by quarter turns. `gates` leaves out what opens in
    // play (doors, arena doors, save barriers).
    static std::vector<Box> Terrain(const RoomRecord& r, bool gates) {
        std::vector<Box> out;
        for (const RoomInstanceRecord& i : r.instances) {
            if (!i.present || i.objectIndex < 0) continue;
            bool gate = DescendsFrom(i.objectIndex, "door") || DescendsFrom(i.objectIndex, "door_low") ||
                        DescendsFrom(i.objectIndex, "door_haven") || DescendsFrom(i.objectIndex, "save_barrier");
            if (!DescendsFrom(i.objectIndex, "block") && !DescendsFrom(i.objectIndex, "two_way_generic")) continue;
            if (gate && !gates) continue;
            double w = CELL * i.xScale, h = (gate ? 2 * CELL : CELL) * i.yScale;
            int quarter = static_cast<int>(std::lround(i.rotation / 90.0)) & 3;
            Box b{double(i.x), double(i.y), i.x + w, i.y + h};
            if (quarter == 1) b = {double(i.x), i.y - w, i.x + h, double(i.y)};
            if (quarter == 2) b = {i.x - w, i.y - h, double(i.x), double(i.y)};
            if (quarter == 3) b = {i.x - h, double(i.y), double(i.x), i.y + w};
            out.push_back(b);
        }
        return out;
    }
    static bool Covered(const std::vector<Box>& terrain, double x, double y) {
        return std::any_of(terrain.begin(), terrain.end(), [&](const Box& b) { return b.Contains(x, y); });
    }

    // The open stretches of an edge (in cells along it) where no terrain
    // stands in the border cell.
    static std::vector<std::pair<int32_t, int32_t>> OpenRuns(const RoomRecord& r, const std::string& edge) {
        std::vector<Box> terrain = Terrain(r, false);
        bool side = edge == "left" || edge == "right";
        int32_t cells = (side ? r.height : r.width) / CELL;
        std::vector<std::pair<int32_t, int32_t>> runs;
        for (int32_t k = 0; k < cells; k++) {
            double along = k * CELL + CELL / 2.0;
            double x = edge == "left" ? CELL / 2.0 : edge == "right" ? r.width - CELL / 2.0 : along;
            double y = edge == "top" ? CELL / 2.0 : edge == "bottom" ? r.height - CELL / 2.0 : along;
            if (Covered(terrain, x, y)) continue;
            if (!runs.empty() && runs.back().second == k) {
                runs.back().second = k + 1;
            } else {
                runs.push_back({k, k + 1});
            }
        }
        return runs;
    }
};

// ---------------------------------------------------------------- order

TEST_F(GameRooms, RoomOrderFollowsTheStatedIndices) {
    const struct {
        int32_t index;
        const char* name;
    } stated[] = {
        {0, "zibbo"},           {1, "menu"},           {3, "rm_txt"},          {4, "rm_tutorial"},
        {14, "room1_2"},        {15, "room1_3"},       {41, "room_swamp2_3"},  {43, "room_lagoon_top"},
        {44, "room_lagoon_bottom"}, {45, "room_lagoon1"}, {46, "room_lagoon2"}, {48, "room2_1"},
        {51, "room2_dungeonright"}, {53, "room_water3"}, {54, "room_water2"},   {69, "mid2"},
        {72, "mid1_bottom"},    {77, "hmid1"},         {78, "hmid_top"},       {109, "test1"},
        {111, "test1_alt_left"}, {114, "room5_2"},     {115, "test2"},         {129, "room7_1"},
        {130, "room7_2"},       {133, "room8_2"},      {135, "room8_2_top"},   {136, "room8_3"},
        {144, "room_9_something"}, {146, "room_9_why"}, {147, "room_9_who"},   {148, "room_fin_save"},
        {149, "room_fin_center"}, {150, "room_fin_bottom"}, {152, "room_fin_top"}, {155, "room10_top2"},
        {156, "room10_top3"},   {163, "room_vask"},    {164, "rm_gold"},       {165, "rm_end"},
    };
    EXPECT_EQ(Room_Count(), 166);
    for (const auto& s : stated) {
        EXPECT_EQ(Room_Find(s.name), s.index) << s.name;
    }
    // The connection table lists its rooms in room order: rm_tutorial (4) to
    // room_vask (163), each once.
    std::vector<std::string> order;
    for (const Pair& p : ConnectionTable()) {
        if (order.empty() || order.back() != p.from) order.push_back(p.from);
    }
    ASSERT_EQ(order.size(), 160u);
    for (size_t i = 0; i < order.size(); i++) EXPECT_EQ(Room_Find(order[i].c_str()), int32_t(4 + i)) << order[i];
    // The playing order is the index order.
    ASSERT_EQ(Room_OrderCount(), 166);
    for (int32_t i = 0; i < 166; i++) EXPECT_EQ(Room_OrderAt(i), i);
}

TEST_F(GameRooms, EveryRoomRunsAtThirtyWithOneScreenView) {
    for (int32_t i = 0; i < Room_Count(); i++) {
        const RoomRecord& r = *Room_Get(i)->record;
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.speed, 30);
        EXPECT_EQ(r.persistent, i >= 4 && i <= 163);
        EXPECT_TRUE(r.viewsEnabled);
        ASSERT_FALSE(r.views.empty());
        const RoomViewRecord& v = r.views[0];
        EXPECT_TRUE(v.visible);
        EXPECT_EQ(v.viewWidth, 1024);
        EXPECT_EQ(v.viewHeight, 768);
        EXPECT_EQ(v.portWidth, 1024);
        EXPECT_EQ(v.portHeight, 768);
        EXPECT_GE(r.width, 1024);
        EXPECT_GE(r.height, 768);
    }
}

// The splash and title rooms, written as stated.
TEST_F(GameRooms, SplashAndTitleRoomsHoldWhatIsStated) {
    const RoomRecord& zibbo = Record("zibbo");
    EXPECT_EQ(zibbo.width, 1024);
    EXPECT_EQ(zibbo.height, 768);
    EXPECT_EQ(zibbo.colour & 0xFFFFFF, 0u);
    EXPECT_TRUE(zibbo.showColour);
    ASSERT_EQ(zibbo.instances.size(), 1u);
    EXPECT_EQ(zibbo.instances[0].objectIndex, Object_Find("zibbo_controller"));
    EXPECT_EQ(zibbo.instances[0].x, 416);
    EXPECT_EQ(zibbo.instances[0].y, 288);
    for (const RoomBackgroundRecord& b : zibbo.backgrounds) EXPECT_FALSE(b.visible);

    const RoomRecord& menu = Record("menu");
    EXPECT_EQ(menu.width, 1024);
    EXPECT_EQ(menu.height, 768);
    EXPECT_FALSE(menu.showColour);
    ASSERT_FALSE(menu.backgrounds.empty());
    EXPECT_TRUE(menu.backgrounds[0].visible);
    EXPECT_EQ(menu.backgrounds[0].x, 0);
    EXPECT_EQ(menu.backgrounds[0].y, 0);
    EXPECT_TRUE(menu.backgrounds[0].tileHorizontal && menu.backgrounds[0].tileVertical);
    const struct {
        const char* object;
        int32_t x, y;
    } first[] = {
        {"obj_exit", 512, 590},         {"newprof", 512, 448},      {"loadprof", 512, 320},
        {"menu_title", 630, 150},       {"back_button", 680, 592},  {"persistent_control", 128, 192},
        {"mister_dj", 50, 132},         {"industrial_light", 514, 16}, {"obj_really_dimness", 130, 320},
        {"water", 396, 432},            {"tfish", 434, 670},
    };
    ASSERT_GT(menu.instances.size(), std::size(first));
    for (size_t i = 0; i < std::size(first); i++) {
        SCOPED_TRACE(first[i].object);
        EXPECT_EQ(menu.instances[i].objectIndex, Object_Find(first[i].object));
        EXPECT_EQ(menu.instances[i].x, first[i].x);
        EXPECT_EQ(menu.instances[i].y, first[i].y);
    }
    const struct {
        const char* object;
        int count;
    } counts[] = {{"block", 16}, {"wedge_left", 6}, {"wedge_left_mirrored", 3}, {"wedge_right", 6},
                  {"wedge_right_mirrored", 3}, {"mushroom1", 1}, {"mushroom2", 1}, {"persistent_control", 1}};
    for (const auto& c : counts) EXPECT_EQ(Count("menu", c.object), c.count) << c.object;
    EXPECT_EQ(menu.instances.size(), std::size(first) + 34 + 2);
    EXPECT_EQ(Placed("menu", "mushroom1")[0]->x, 922);
    EXPECT_EQ(Placed("menu", "mushroom2")[0]->rotation, -20.0f);
    EXPECT_EQ(menu.tiles.size(), 73u);
    // No other room places the controller.
    for (int32_t i = 0; i < Room_Count(); i++) {
        if (i != 1) {
            EXPECT_EQ(Count(Room_GetName(i), "persistent_control"), 0) << Room_GetName(i);
        }
    }
}

// ---------------------------------------------------------------- exits

TEST_F(GameRooms, ConnectionTableHoldsItsPairs) {
    std::vector<Pair> pairs = ConnectionTable();
    EXPECT_EQ(pairs.size(), 351u);
    std::set<std::pair<std::string, std::string>> keys;
    for (const Pair& p : pairs) {
        EXPECT_TRUE(keys.insert({p.from, p.word}).second) << p.from << " " << p.word << " twice";
        EXPECT_GE(Room_Find(p.to.c_str()), 0) << p.to;
    }
    const Pair stated[] = {
        {"rm_tutorial", "right", "rm_down_tutorial"}, {"room_save1", "up", "room1"},
        {"room8_2", "alt_down2", "room8_3"},          {"room8_3", "alt_up2", "room8_2"},
        {"room_vask", "right", "rm_gold"},            {"test2", "left", "test1"},
    };
    for (const Pair& s : stated) {
        auto found = std::find_if(pairs.begin(), pairs.end(),
                                  [&](const Pair& p) { return p.from == s.from && p.word == s.word; });
        ASSERT_NE(found, pairs.end()) << s.from << " " << s.word;
        EXPECT_EQ(found->to, s.to);
    }
}

// Each pair: the source room is open on the word's part of its edge, and
// the next room holds the word's arrival marker once, inside the room,
// clear of terrain, with floor under it.
TEST_F(GameRooms, EveryPairLeavesByAnOpeningAndArrivesOnFloor) {
    for (const Pair& p : ConnectionTable()) {
        SCOPED_TRACE(p.from + " " + p.word + " -> " + p.to);
        const WordFacts& f = Facts(p.word);
        const RoomRecord& from = Record(p.from);
        bool side = std::string(f.edge) == "left" || std::string(f.edge) == "right";
        double length = side ? from.height : from.width;
        // Where the edge gives the word somewhere, the opening lies in that
        // part; a word the edge never gives (room_swamp2_3's "left",
        // room_fin_R's "alt_left") needs an opening on the edge all the same.
        int32_t cells = int32_t(length) / CELL;
        bool given = false, open = false, open_anywhere = false;
        for (int32_t k = 0; k < cells; k++) given |= WordAt(p.from, f.edge, k * CELL + CELL / 2.0, length) == p.word;
        for (auto [a, b] : OpenRuns(from, f.edge)) {
            open_anywhere = true;
            for (int32_t k = a; k < b; k++) open |= WordAt(p.from, f.edge, k * CELL + CELL / 2.0, length) == p.word;
        }
        EXPECT_TRUE(given ? open : open_anywhere) << "no opening for the word on the " << f.edge << " edge";

        std::vector<const RoomInstanceRecord*> markers = Placed(p.to, f.marker);
        ASSERT_EQ(markers.size(), 1u) << f.marker;
        const RoomRecord& to = Record(p.to);
        double x = markers[0]->x, y = markers[0]->y;
        EXPECT_TRUE(x > 0 && x < to.width && y > 0 && y < to.height) << f.marker << " outside the room";
        std::vector<Box> terrain = Terrain(to, true);
        EXPECT_FALSE(Covered(terrain, x, y)) << f.marker << " inside terrain";
        bool floor = false;
        for (double below = y + 1; below <= y + CELL && !floor; below += 1) floor = Covered(terrain, x, below);
        EXPECT_TRUE(floor) << f.marker << " has no floor under it";
    }
}

// No part of an edge that the player can walk out of lacks a pair; the
// rooms outside the table (the splash, the title, the text and end rooms)
// are closed, and the gold room has no way out.
TEST_F(GameRooms, EdgesWithoutAPairStayClosed) {
    std::set<std::pair<std::string, std::string>> keys;
    for (const Pair& p : ConnectionTable()) keys.insert({p.from, p.word});
    for (int32_t i = 4; i <= 164; i++) {
        std::string room = Room_GetName(i);
        const RoomRecord& r = Record(room);
        for (const char* edge : {"left", "right", "top", "bottom"}) {
            bool side = std::string(edge) == "left" || std::string(edge) == "right";
            double length = side ? r.height : r.width;
            for (auto [a, b] : OpenRuns(r, edge)) {
                for (int32_t k = a; k < b; k++) {
                    std::string word = WordAt(room, edge, k * CELL + CELL / 2.0, length);
                    EXPECT_TRUE(keys.count({room, word})) << room << " opens its " << edge << " edge at cell " << k
                                                          << " with '" << word << "', which leads nowhere";
                }
            }
        }
    }
}

// A walking and jumping player, on the room's grid of 64-pixel cells: it
// stands in an open cell over terrain or a jump-through platform, walks to
// the next cell, jumps up to three cells (through platforms, not terrain)
// and four cells across (three at the full rise), as the heaviest kit does
// from a stand (tools/rooms/moves.txt), falls until something holds it,
// swims in the water and leaps out at its surface, crawls under the low
// roofs (slabs a quarter of a cell thick, their cell's air under them too
// low to stand or jump in), and rides the moving platforms along their
// swing. Doors,
// arena doors and barriers count as open: they open in play; so do the
// breakable blocks, which a rocket or a rail slug breaks, unless `whole`.
// Answers the exit words it can reach from the standing cell under each
// point.
std::set<std::string> ReachableExits(const std::string& room, const RoomRecord& r,
                                     const std::vector<std::pair<double, double>>& starts, bool whole = false) {
    int32_t cols = r.width / CELL, rows = r.height / CELL;
    std::vector<std::vector<char>> cell(rows, std::vector<char>(cols, ' '));
    for (const RoomInstanceRecord& i : r.instances) {
        if (!i.present || i.objectIndex < 0) continue;
        bool platform = DescendsFrom(i.objectIndex, "two_way_generic");
        if (!platform && !DescendsFrom(i.objectIndex, "block")) continue;
        if (DescendsFrom(i.objectIndex, "door") || DescendsFrom(i.objectIndex, "door_low") ||
            DescendsFrom(i.objectIndex, "door_haven") || DescendsFrom(i.objectIndex, "save_barrier")) {
            continue;
        }
        if (!whole && DescendsFrom(i.objectIndex, "block_destructable")) continue;
        int32_t c = i.x / CELL, row = i.y / CELL;
        char kind = platform ? '=' : i.yScale < 1 ? 's' : '#';
        if (row >= 0 && row < rows && c >= 0 && c < cols && cell[row][c] != '#') cell[row][c] = kind;
    }
    // A moving platform stands on every cell of its swing, as a ladder of
    // one-way tops: up and down with a lift, across with a ferry.
    for (const RoomInstanceRecord* p : PlacedIn(room, "moving_platform_generic")) {
        auto at = [&](const char* marker) {
            for (const RoomInstanceRecord* m : PlacedIn(room, marker))
                if (m->x == p->x && m->y == p->y) return true;
            return false;
        };
        int32_t reach = at("swing2") ? 1 : at("swing3") ? 2 : at("swing8") ? 7 : 3;
        bool up = at("platform_up_marker");
        int32_t c = p->x / CELL, row = p->y / CELL;
        for (int32_t k = -reach; k <= reach; k++) {
            int32_t rr = up ? row + k : row, cc = up ? c : c + k;
            if (rr >= 0 && rr < rows && cc >= 0 && cc < cols && cell[rr][cc] == ' ') cell[rr][cc] = '=';
        }
    }
    std::set<std::string> exits;
    auto exit_at = [&](const char* edge, double along) {
        bool side = std::string(edge) == "left" || std::string(edge) == "right";
        exits.insert(WordAt(room, edge, along, side ? r.height : r.width));
    };
    auto solid = [&](int32_t row, int32_t c) {
        return row >= 0 && row < rows && c >= 0 && c < cols && cell[row][c] == '#';
    };
    auto slab = [&](int32_t row, int32_t c) {
        return row >= 0 && row < rows && c >= 0 && c < cols && cell[row][c] == 's';
    };
    // Under the water line the player swims: a cell whose middle is under
    // it is one he floats in and moves out of every way.
    double line = 1e9;
    for (const RoomInstanceRecord* w : PlacedIn(room, "water")) line = std::min(line, double(w->y));
    auto wet = [&](int32_t row, int32_t c) {
        return row >= 0 && row < rows && c >= 0 && c < cols && cell[row][c] != '#' && row * CELL + CELL / 2 > line;
    };
    auto holds = [&](int32_t row, int32_t c) { return row + 1 < rows && cell[row + 1][c] != ' '; };
    std::set<std::pair<int32_t, int32_t>> seen;
    std::vector<std::pair<int32_t, int32_t>> todo;
    // Falls from a cell to where it stands, or out by the bottom edge.
    auto fall = [&](int32_t row, int32_t c) {
        if (c < 0) return exit_at("left", row * CELL + CELL / 2.0);
        if (c >= cols) return exit_at("right", row * CELL + CELL / 2.0);
        if (row < 0) return exit_at("top", c * CELL + CELL / 2.0);
        if (solid(row, c)) return;
        while (row < rows && !holds(row, c) && !wet(row, c)) row++;
        if (row >= rows - 1 && !holds(std::min(row, rows - 1), c) ) return exit_at("bottom", c * CELL + CELL / 2.0);
        if (seen.insert({row, c}).second) todo.push_back({row, c});
    };
    for (auto [x, y] : starts) fall(int32_t(y) / CELL, int32_t(x) / CELL);
    while (!todo.empty()) {
        auto [row, c] = todo.back();
        todo.pop_back();
        bool swimming = wet(row, c);
        if (slab(row, c)) {
            // Under a low roof: crawls out either way, and no more.
            for (int32_t dir : {-1, 1})
                if (!solid(row, c + dir)) fall(row, c + dir);
            continue;
        }
        if (swimming) {
            for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                if (row + dr >= rows) exit_at("bottom", c * CELL + CELL / 2.0);
                else if (!solid(row + dr, c + dc)) fall(row + dr, c + dc);
            }
            // Only at the surface does a leap carry him out of the water.
            if (wet(row - 1, c)) continue;
        }
        for (int32_t up = 0; up <= (swimming ? 2 : 3); up++) {
            if (up > 0 && (solid(row - up, c) || slab(row - up, c))) break;
            if (row - up < 0) {
                exit_at("top", c * CELL + CELL / 2.0);
                break;
            }
            for (int32_t dir : {-1, 1}) {
                for (int32_t across = 1; across <= (swimming ? 2 : up < 3 ? 4 : 3); across++) {
                    int32_t to = c + dir * across;
                    if (solid(row - up, to)) break;
                    if (slab(row - up, to)) {
                        // A low roof's air is crawled into from the floor beside it.
                        if (up == 0 && across == 1) fall(row, to);
                        break;
                    }
                    fall(row - up, to);
                    if (to < 0 || to >= cols) break;
                }
            }
            fall(row - up, c);
        }
    }
    return exits;
}

// From every arrival marker (and the player placed in rm_tutorial), every
// exit of the room that the table joins can be reached on foot.
TEST_F(GameRooms, EveryExitCanBeReachedFromEveryArrival) {
    std::map<std::string, std::set<std::string>> words;
    for (const Pair& p : ConnectionTable()) words[p.from].insert(p.word);
    for (int32_t i = 4; i <= 164; i++) {
        std::string room = Room_GetName(i);
        SCOPED_TRACE(room);
        const RoomRecord& r = Record(room);
        std::vector<std::pair<double, double>> starts;
        for (const WordFacts& f : WORDS) {
            for (const RoomInstanceRecord* m : Placed(room, f.marker)) starts.push_back({m->x, m->y});
        }
        for (const RoomInstanceRecord* g : Placed(room, "guy")) starts.push_back({g->x, g->y});
        ASSERT_FALSE(starts.empty());
        for (auto start : starts) {
            std::set<std::string> reached = ReachableExits(room, r, {start});
            for (const std::string& w : words[room]) {
                // Words no position of their edge gives cannot be walked to.
                if ((room == "room_swamp2_3" && w == "left") || (room == "room_fin_R" && w == "alt_left")) continue;
                EXPECT_TRUE(reached.count(w)) << "from " << start.first << "," << start.second << " the exit '" << w
                                              << "' cannot be reached";
            }
            for (const std::string& w : reached) {
                EXPECT_TRUE(words[room].count(w)) << "the player can leave by '" << w << "', which leads nowhere";
            }
        }
    }
}

// ---------------------------------------------------------------- shapes

// The terrain piece in each cell of a room, as the instances lay it: the
// doors and barriers, which open in play, stand apart in the cells they
// cover whole. Rock deep inside the terrain has no instance: it is the
// cells the ground's material covers, the room's deepest tiles, whole
// cells of them.
enum class Piece { Air, Rock, RiseRight, RiseLeft, RoofRight, RoofLeft, Platform, Slab, Door };

struct Cells {
    int32_t cols = 0, rows = 0;
    std::vector<Piece> piece;
    Piece At(int32_t row, int32_t c) const {
        if (row < 0 || row >= rows || c < 0 || c >= cols) return Piece::Rock;
        return piece[row * cols + c];
    }
};

// `all` is the room's terrain with its doors and barriers, `rock` without.
Cells CellsOf(const RoomRecord& r, const std::vector<Box>& all, const std::vector<Box>& rock) {
    Cells out;
    out.cols = r.width / CELL, out.rows = r.height / CELL;
    out.piece.assign(out.cols * out.rows, Piece::Air);
    int32_t deepest = INT32_MIN;
    for (const RoomTileRecord& t : r.tiles) deepest = std::max(deepest, t.depth);
    for (const RoomTileRecord& t : r.tiles) {
        if (t.depth != deepest || t.sourceHeight != CELL || t.x % CELL || t.y % CELL) continue;
        for (int32_t c = t.x / CELL; c < (t.x + t.sourceWidth) / CELL && c < out.cols; c++)
            if (t.y / CELL < out.rows) out.piece[t.y / CELL * out.cols + c] = Piece::Rock;
    }
    for (int32_t row = 0; row < out.rows; row++) {
        for (int32_t c = 0; c < out.cols; c++) {
            double x = c * CELL + CELL / 2.0, y = row * CELL + CELL / 2.0;
            auto in = [&](const std::vector<Box>& boxes) {
                return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Contains(x, y); });
            };
            if (in(all) && !in(rock)) out.piece[row * out.cols + c] = Piece::Door;
        }
    }
    for (const RoomInstanceRecord& i : r.instances) {
        if (!i.present || i.objectIndex < 0 || i.x % CELL || i.y % CELL) continue;
        if (DescendsFrom(i.objectIndex, "door") || DescendsFrom(i.objectIndex, "door_low") ||
            DescendsFrom(i.objectIndex, "door_haven") || DescendsFrom(i.objectIndex, "save_barrier"))
            continue;
        std::string name = Object_GetName(i.objectIndex);
        Piece p = Piece::Air;
        if (DescendsFrom(i.objectIndex, "two_way_generic")) p = Piece::Platform;
        else if (name.rfind("wedge_right_mirrored", 0) == 0 || name == "wedge_right_ice_mirrored") p = Piece::RoofRight;
        else if (name.rfind("wedge_left_mirrored", 0) == 0 || name == "wedge_left_ice_mirrored") p = Piece::RoofLeft;
        else if (name.rfind("wedge_right", 0) == 0) p = Piece::RiseRight;
        else if (name.rfind("wedge_left", 0) == 0) p = Piece::RiseLeft;
        else if (DescendsFrom(i.objectIndex, "block")) p = i.yScale < 1 ? Piece::Slab : Piece::Rock;
        int32_t c = i.x / CELL, row = i.y / CELL;
        if (p != Piece::Air && row >= 0 && row < out.rows && c >= 0 && c < out.cols) out.piece[row * out.cols + c] = p;
    }
    return out;
}

// Whether a piece fills its cell's side towards (dr, dc) from corner to
// corner: rock all round, a slope along its two straight sides.
bool FullSide(Piece p, int dr, int dc) {
    switch (p) {
        case Piece::Rock: return true;
        case Piece::RiseRight: return dc == 1 || dr == 1;
        case Piece::RiseLeft: return dc == -1 || dr == 1;
        case Piece::RoofRight: return dc == 1 || dr == -1;
        case Piece::RoofLeft: return dc == -1 || dr == -1;
        default: return false;
    }
}

bool IsSlope(Piece p) {
    return p == Piece::RiseRight || p == Piece::RiseLeft || p == Piece::RoofRight || p == Piece::RoofLeft;
}

// Every body of water lies in open cells: the water a room places is its
// bodies, each at the one water line, scaled to its cells (64 x scale wide
// about its x, 64 x scale deep), with no terrain in it, rock or the room's
// bottom under it, and rock or more water beside it under the line. (The
// title room's pool, written by hand with banks of slopes, keeps the one
// sheet over the room that the design gives it.)
TEST_F(GameRooms, EveryWaterBodyLiesInOpenCells) {
    int rooms = 0;
    for (int32_t i = 4; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        std::vector<const RoomInstanceRecord*> bodies = Placed(room, "water");
        if (bodies.empty()) continue;
        SCOPED_TRACE(room);
        rooms++;
        const RoomRecord& r = Record(room);
        Cells cells = CellsOf(r, Terrain(r, true), Terrain(r, false));
        double line = bodies[0]->y;
        std::set<std::pair<int32_t, int32_t>> wet;  // (row, column) of the bodies' cells
        for (const RoomInstanceRecord* b : bodies) {
            EXPECT_EQ(b->y, line) << "a body not at the water line";
            ASSERT_FALSE(b->xScale == 1 && b->yScale == 1) << "water over the whole room at " << b->x;
            double left = b->x - 32.0 * b->xScale, cols = b->xScale, depth = b->yScale;
            ASSERT_TRUE(std::fmod(left, CELL) == 0 && std::fmod(line, CELL) == 0 && cols == std::floor(cols) &&
                        depth == std::floor(depth))
                << "a body off the cells at " << b->x;
            for (int32_t c = int32_t(left) / CELL; c < int32_t(left) / CELL + int32_t(cols); c++) {
                for (int32_t row = int32_t(line) / CELL; row < int32_t(line) / CELL + int32_t(depth); row++) {
                    EXPECT_TRUE(cells.At(row, c) == Piece::Air || cells.At(row, c) == Piece::Platform)
                        << "the body at " << b->x << " lies over terrain at row " << row << ", column " << c;
                    wet.insert({row, c});
                }
                int32_t bed = int32_t(line) / CELL + int32_t(depth);
                EXPECT_TRUE(bed >= cells.rows || cells.At(bed, c) == Piece::Rock)
                    << "no rock under the body at " << b->x << " in column " << c;
            }
        }
        for (auto [row, c] : wet) {
            for (int32_t dc : {-1, 1}) {
                bool rock = cells.At(row, c + dc) == Piece::Rock;
                EXPECT_TRUE(rock || wet.count({row, c + dc}))
                    << "water beside the bodies that none holds at row " << row << ", column " << c + dc;
            }
        }
    }
    EXPECT_EQ(rooms, 25);
}

// An object's collision box about its origin (its sprite's box, as the
// content tree's sprite file gives it): left, top, right, bottom, inclusive.
Box SpriteBox(const std::string& object) {
    auto words = [](const std::string& file, const std::string& key) {
        std::ifstream in(std::string(CONTENT_TREE) + "/" + file);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(key + " ", 0) == 0) {
                std::istringstream rest(line.substr(key.size()));
                std::vector<std::string> out;
                for (std::string w; rest >> w;) out.push_back(w);
                return out;
            }
        }
        ADD_FAILURE() << file << " has no " << key;
        return std::vector<std::string>(6, "0");
    };
    std::string sprite = words("objects/" + object + ".txt", "sprite")[0];
    std::vector<std::string> origin = words("sprites/" + sprite + ".txt", "origin");
    std::vector<std::string> box = words("sprites/" + sprite + ".txt", "bbox");
    double ox = std::stod(origin[0]), oy = std::stod(origin[1]);
    return {std::stod(box[1]) - ox, std::stod(box[2]) - oy, std::stod(box[3]) - ox, std::stod(box[4]) - oy};
}

// How far under its origin an object's box ends.
double BoxBottom(const std::string& object) { return SpriteBox(object).bottom + 1; }

// Every door and barrier meets the floor it stands on, or, lying as a
// hatch across a gap of a floor or a roof, the rock at both its ends; every
// lock rests on the floor at its door or chest (its box's bottom on the
// rock, not on the door it hangs beside, or in the hatch it holds) and is
// not shut in rock.
TEST_F(GameRooms, EveryDoorAndLockMeetsItsFloor) {
    int doors = 0, locks = 0;
    for (int32_t i = 4; i <= 164; i++) {
        std::string room = Room_GetName(i);
        SCOPED_TRACE(room);
        const RoomRecord& r = Record(room);
        std::vector<Box> rock = Terrain(r, false), hatches;
        for (const char* kind : {"door", "door_low", "door_haven", "save_barrier"}) {
            for (const RoomInstanceRecord* d : Placed(room, kind)) {
                doors++;
                double w = CELL * d->xScale, h = 2 * CELL * d->yScale;
                int quarter = static_cast<int>(std::lround(d->rotation / 90.0)) & 3;
                if (quarter % 2) std::swap(w, h);
                double left = quarter == 2 || quarter == 3 ? d->x - w : d->x;
                double top = quarter == 1 || quarter == 2 ? d->y - h : d->y;
                if (h > w) {
                    EXPECT_TRUE(Covered(rock, left + w / 2, top + h)) << "the " << kind << " at " << d->x << ","
                                                                      << d->y << " stands on no floor";
                } else {
                    EXPECT_TRUE(Covered(rock, left - 1, top + h / 2) && Covered(rock, left + w, top + h / 2))
                        << "the " << kind << " at " << d->x << "," << d->y << " lies with an end in the air";
                    hatches.push_back({left, top, left + w, top + h});
                }
            }
        }
        for (const char* kind : {"lock", "lock_low", "lock_haven"}) {
            double foot = BoxBottom(kind);
            for (const RoomInstanceRecord* l : Placed(room, kind)) {
                locks++;
                double bottom = l->y + foot;
                EXPECT_TRUE(Covered(rock, l->x, bottom) || Covered(hatches, l->x, bottom))
                    << "the " << kind << " at " << l->x << "," << l->y << " hangs over the floor";
                EXPECT_FALSE(Covered(rock, l->x, l->y)) << "the " << kind << " at " << l->x << "," << l->y
                                                        << " is shut in rock";
            }
        }
    }
    EXPECT_EQ(locks, 23);
    EXPECT_GT(doors, 100);
}

// The roofs slope the way they fall: every rock slope has its straight
// sides against rock and its slope against the air (a roof's wedge leans
// the way the roof rises, a floor's the way the floor does), and no roof
// is a sawtooth: where the underside of the rock hanging from a room's top
// can be followed (not through an opening in it), it never steps down and
// back up, or up and back down, within two columns.
TEST_F(GameRooms, RoofsSlopeTheWayTheyFall) {
    for (int32_t i = 4; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        SCOPED_TRACE(room);
        const RoomRecord& r = Record(room);
        Cells cells = CellsOf(r, Terrain(r, true), Terrain(r, false));
        for (int32_t row = 0; row < cells.rows; row++) {
            for (int32_t c = 0; c < cells.cols; c++) {
                Piece p = cells.At(row, c);
                if (!IsSlope(p)) continue;
                for (auto [dr, dc] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
                    bool full = FullSide(p, dr, dc), other = FullSide(cells.At(row + dr, c + dc), -dr, -dc);
                    EXPECT_EQ(full, other) << "the slope at row " << row << ", column " << c
                                           << (full ? " sticks out into the air" : " faces rock") << " towards "
                                           << dr << "," << dc;
                }
            }
        }
        // The underside's steps along the room: (where, rows down); a
        // step of 0 starts a stretch.
        std::vector<std::pair<double, int>> steps;
        int last = -1;
        for (int32_t c = 1; c < cells.cols - 1; c++) {
            int32_t k = 0;
            while (k < cells.rows && (cells.At(k, c) == Piece::Rock || cells.At(k, c) == Piece::Door)) k++;
            if (k == 0 || k == cells.rows) {
                // An opening, or no roof to follow: the measure starts again.
                last = -1;
                continue;
            }
            // The underside's row at the column's left and right edges.
            int left = k, right = k;
            if (cells.At(k, c) == Piece::RoofRight) right = k + 1;
            if (cells.At(k, c) == Piece::RoofLeft) left = k + 1;
            if (last < 0) steps.push_back({c, 0});
            else if (left != last) steps.push_back({c, left - last});
            if (right != left) steps.push_back({c + 0.5, right - left});
            last = right;
        }
        for (size_t n = 1; n < steps.size(); n++) {
            auto [x0, d0] = steps[n - 1];
            auto [x1, d1] = steps[n];
            if (d0 == 0 || d1 == 0) continue;
            EXPECT_FALSE((d0 > 0) != (d1 > 0) && x1 - x0 < 2)
                << "the roof steps " << (d0 > 0 ? "down" : "up") << " at column " << x0 << " and back at " << x1;
        }
    }
}

// ---------------------------------------------------------------- counts

TEST_F(GameRooms, SaveRoomsHoldFountainsBarriersAndProgress) {
    const char* saves[] = {
        "room_save1", "room1_3_save", "room1_2_save", "room_fish_save", "room_open1", "room_swamp2_save",
        "room_savex", "room_lagoon_save", "room_save2", "room_open2", "room_water_extra_save",
        "room_bffroach_save", "room_open3", "room_save3", "mid_save", "mid_end_save", "room_open4",
        "room85_save", "room86_save", "room_open5", "room33_save", "room_save", "room_roach_save",
        "room_open6", "room6_save", "room7_save", "room8_save", "room_dwraith_save", "room_open7",
        "room9_save", "room_fin_save", "room_fin_save2", "room_regen_save",
    };
    std::set<std::string> save_rooms(std::begin(saves), std::end(saves));
    int barrier_rooms = 0, fountains = 0, points = 0;
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        SCOPED_TRACE(room);
        bool save = save_rooms.count(room) > 0;
        EXPECT_EQ(Count(room, "save_fountain"), save ? 1 : 0);
        EXPECT_EQ(Count(room, "fountain_placeholder"), save ? 1 : 0);
        EXPECT_EQ(Count(room, "health_fountain"), save ? 1 : 0);
        EXPECT_EQ(Count(room, "progress_point"), save && room != "room_regen_save" ? 1 : 0);
        int barriers = Count(room, "save_barrier");
        EXPECT_LE(barriers, 1);
        if (save) {
            EXPECT_EQ(barriers, 1);
        }
        barrier_rooms += barriers;
        fountains += Count(room, "save_fountain");
        points += Count(room, "progress_point");
        if (save) {
            // The placeholder stands just below its fountain.
            const RoomInstanceRecord* f = Placed(room, "save_fountain")[0];
            const RoomInstanceRecord* h = Placed(room, "fountain_placeholder")[0];
            EXPECT_EQ(h->x, f->x);
            EXPECT_GT(h->y, f->y);
        }
    }
    EXPECT_EQ(fountains, 33);
    EXPECT_EQ(barrier_rooms, 33 + 34);
    EXPECT_EQ(points, 32);
}

// Every save room holds one upgrade bench, beside its fountain and clear of
// the walk: it bobs 28 pixels either way and swells to 1.6 times its 74
// pixels, and a player standing on the fountain's floor is 64 pixels tall
// (swimming, the player floats with its middle on the water line).
TEST_F(GameRooms, EverySaveRoomHoldsABenchBesideItsFountainOverTheWalk) {
    int benches = 0, rooms = 0;
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        int n = Count(room, "swag_bench");
        benches += n;
        rooms += n > 0;
        if (n == 0) continue;
        SCOPED_TRACE(room);
        ASSERT_EQ(n, 1);
        ASSERT_EQ(Count(room, "save_fountain"), 1);
        const RoomInstanceRecord* bench = Placed(room, "swag_bench")[0];
        const RoomInstanceRecord* fountain = Placed(room, "save_fountain")[0];
        double ground = fountain->y + 32;
        double walk = ground - 64, reach = ground - 4 * CELL;
        for (const RoomInstanceRecord* w : Placed(room, "water")) {
            if (w->y < ground - CELL) walk = std::min(walk, w->y - 32.0), reach = w->y - 3 * CELL;
        }
        double half = 37 * 1.6;
        EXPECT_LT(bench->y + 28 + half, walk) << "the bench comes down into the walk";
        EXPECT_GT(bench->y, reach) << "the bench floats out of a jump's reach";
        EXPECT_GE(std::abs(bench->x - fountain->x), 2 * CELL) << "the bench hangs over the fountain";
        EXPECT_LE(std::abs(bench->x - fountain->x), 5 * CELL) << "the bench is not beside the fountain";
    }
    EXPECT_EQ(benches, 33);
    EXPECT_EQ(rooms, 33);
}

// A save closes the save room's barrier at once, so it must stand on the
// way the player came in by: on the way on it would shut the player in
// with the fountain (or send them back round) after every save. Save rooms
// along the way through the game, with the edge of their way on.
TEST_F(GameRooms, ASaveRoomsBarrierStandsOnTheWayBackNotTheWayOn) {
    const struct {
        const char* room;
        const char* way_on;
    } cases[] = {
        {"room_save1", "top"},
        {"room_fish_save", "right"},
        {"room1_3_save", "right"},
        {"room1_2_save", "right"},
        // Past the swamp the way runs on through the flooded caves to the
        // lagoon, each of these entered from its left.
        {"room_open2", "right"},
        {"room_save2", "right"},
        {"room_lagoon_save", "right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const RoomRecord& r = Record(c.room);
        std::vector<const RoomInstanceRecord*> barrier = Placed(c.room, "save_barrier");
        ASSERT_EQ(barrier.size(), 1u);
        int32_t x = barrier[0]->x, y = barrier[0]->y;
        std::string edge = x < CELL ? "left" : x >= r.width - CELL ? "right" : y < CELL ? "top" : "bottom";
        EXPECT_NE(edge, c.way_on);
    }
}

TEST_F(GameRooms, BossRoomsHoldTheirBossesMusicAndDoors) {
    const struct {
        const char* room;
        const char* boss;
        int bosses, music, hold, arena_doors;
    } rooms[] = {
        {"room_hunch", "ahunchback", 2, 1, 0, 1},   {"fin_hunch", "ahunchback", 3, 1, 1, 2},
        {"room5_1bottom", "ahunchback", 1, 0, 0, 0}, {"room5_2", "ahunchback", 1, 0, 0, 1},
        {"room6_3", "ahunchback", 1, 0, 0, 0},      {"room_ex", "exgol", 1, 1, 1, 1},
        {"fin_ex", "exgol", 1, 1, 1, 2},            {"room_bffroach", "bffroach", 1, 1, 1, 1},
        {"fin_bbf", "bffroach", 2, 1, 1, 2},        {"mid_end", "cwraith", 1, 1, 0, 1},
        {"fin_cwraith", "cwraith", 1, 1, 1, 2},     {"room_regen_boss", "boss_gen", 1, 1, 0, 1},
        {"room_roach", "aroach", 1, 1, 1, 1},       {"fin_roach", "aroach", 1, 1, 1, 2},
        {"room_dwraith", "dwraith", 1, 1, 1, 1},    {"fin_dwraith", "dwraith", 2, 1, 1, 2},
    };
    int music = 0, hold = 0, doors = 0;
    for (int32_t i = 0; i < Room_Count(); i++) {
        music += Count(Room_GetName(i), "boss_music");
        hold += Count(Room_GetName(i), "hold_doors");
        doors += Count(Room_GetName(i), "door_haven");
    }
    EXPECT_EQ(music, 13);
    EXPECT_EQ(hold, 10);
    EXPECT_EQ(doors, 35);
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.room);
        EXPECT_EQ(Count(r.room, r.boss), r.bosses);
        EXPECT_EQ(Count(r.room, "boss_music"), r.music);
        EXPECT_EQ(Count(r.room, "hold_doors"), r.hold);
        EXPECT_EQ(Count(r.room, "door_haven"), r.arena_doors);
    }
    // Placed where stated, each standing on the marker that arms it.
    EXPECT_EQ(Placed("room_regen_boss", "boss_gen")[0]->x, 766);
    EXPECT_EQ(Placed("room_regen_boss", "boss_gen")[0]->y, 340);
    EXPECT_EQ(Placed("room_dwraith", "dwraith")[0]->x, 768);
    EXPECT_EQ(Placed("fin_dwraith", "dwraith")[1]->x, 730);
    EXPECT_EQ(Record("room_regen_boss").width, 1536);
    EXPECT_EQ(Record("room_dwraith").height, 1024);
    EXPECT_EQ(Record("fin_dwraith").width, 1344);
    const struct {
        const char* room;
        const char* boss;
        const char* marker;
    } armed[] = {{"room_ex", "exgol", "gol_axe_marker"},       {"fin_bbf", "bffroach", "roach_rifle_marker"},
                 {"fin_bbf", "bffroach", "roach_pistol_marker"}, {"mid_end", "cwraith", "hunter_marker"}};
    for (const auto& a : armed) {
        for (const RoomInstanceRecord* boss : Placed(a.room, a.boss)) {
            bool found = false;
            for (const RoomInstanceRecord* m : Placed(a.room, a.marker)) found |= std::abs(m->x - boss->x) < 8;
            EXPECT_TRUE(found) << a.room << ": no " << a.marker << " under the " << a.boss;
        }
    }
}

// Doors by room, each held by one lock of its family that overlaps it; the
// keys to open them.
// Only the player's weapons hurt enemies, an arena that holds its doors
// opens only once its enemies are dead, and a gun carries three clips in
// reserve: some room the player can reach from the first room without such
// an arena's kills must place a weapon, and some room past the first such
// arena but before the next must place an ammunition crate.
TEST_F(GameRooms, WeaponsAndAmmunitionLieOnTheWayToTheArenasThatOpenOnKills) {
    const char* weapons[] = {"pistol",  "roach_pistol", "rifle",   "assault", "carbine", "sub",   "hunter",
                             "long",    "sawedoff",     "hsniper", "sniper",  "rail",    "laser", "charge",
                             "gas",     "blaster",      "tracker", "launcher", "rocket", "bow",   "knife",
                             "cleaver", "katana",       "axe"};
    std::map<std::string, std::vector<std::string>> next;
    for (const Pair& p : ConnectionTable()) next[p.from].push_back(p.to);
    // The rooms reached through no more than `arenas` of those arenas.
    auto reach = [&](int arenas) {
        std::map<std::string, int> crossed = {{"rm_tutorial", 0}};
        std::vector<std::string> todo = {"rm_tutorial"};
        while (!todo.empty()) {
            std::string room = todo.back();
            todo.pop_back();
            for (const std::string& to : next[room]) {
                int n = crossed[room] + (Count(to, "hold_doors") > 0);
                if (n > arenas || (crossed.count(to) && crossed[to] <= n)) continue;
                crossed[to] = n;
                todo.push_back(to);
            }
        }
        std::set<std::string> rooms;
        for (const auto& [room, n] : crossed) rooms.insert(room);
        return rooms;
    };
    std::set<std::string> before = reach(0), past_one = reach(1);
    ASSERT_LT(before.size(), past_one.size());
    std::set<std::string> armed, stocked;
    for (const std::string& room : before)
        for (const char* w : weapons)
            if (Count(room, w) > 0) armed.insert(room + " " + w);
    for (const std::string& room : past_one)
        if (!before.count(room) && Count(room, "pistol_shells") > 0) stocked.insert(room);
    EXPECT_FALSE(armed.empty()) << "no weapon in the " << before.size() << " rooms before the first such arena";
    EXPECT_FALSE(stocked.empty()) << "no ammunition crate past the first such arena";
    EXPECT_EQ(Count("room_down_swamp2", "pistol"), 1);
    EXPECT_EQ(Count("room_water_boss", "pistol_shells"), 1);
    // One crate more than the design places: the economy table
    // (tools/rooms/economy.txt) finds the guns near empty after the
    // bleeders' rooms, before the generator's arena and the dark caves.
    EXPECT_EQ(Count("room_regen_save", "pistol_shells"), 1);
}

// The works' door holds until every bleeder is dead: each hangs over a floor
// near enough to be shot from it, no more than five cells up.
TEST_F(GameRooms, TheBleedersHangInShotOverAFloor) {
    int bleeders = 0;
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        std::vector<Box> terrain = Terrain(Record(room), true);
        for (const RoomInstanceRecord* b : Placed(room, "bleeder")) {
            bleeders++;
            double below = b->y;
            while (below < b->y + 6 * CELL && !Covered(terrain, b->x, below)) below += 4;
            EXPECT_LE(below - b->y, 5.5 * CELL) << room << " bleeder at " << b->x << "," << b->y;
        }
    }
    EXPECT_EQ(bleeders, 9);
}

// Where a shot pushes an actor that does not fly: pixel by pixel along its
// row either way, climbing a step of 4, 10 or 25 pixels, until its box
// (`box` about its origin) would meet a block or a one-way top or it comes
// within 5 pixels of the room's side (the game's knockback). Every place
// it can stand, from (x, y).
std::vector<std::pair<double, double>> PushedAlong(const RoomRecord& r, const std::vector<Box>& terrain, const Box& box,
                                                   double x, double y) {
    auto free = [&](double l, double t, double rr, double b) {
        return std::none_of(terrain.begin(), terrain.end(), [&](const Box& k) {
            return l < k.right && rr >= k.left && t < k.bottom && b >= k.top;
        });
    };
    std::vector<std::pair<double, double>> out{{x, y}};
    for (int step : {-1, 1}) {
        double cx = x, cy = y;
        for (bool moved = true; moved;) {
            moved = false;
            for (int lift : {0, 4, 10, 25}) {
                if (cx < r.width - 5 && cx > 5 &&
                    free(cx + box.left + 2 * step, cy + box.top - lift, cx + box.right + 2 * step,
                         cy + box.bottom - lift)) {
                    cx += step, cy -= lift;
                    out.push_back({cx, cy});
                    moved = true;
                    break;
                }
            }
        }
    }
    return out;
}

// What a room's way on waits for must lie where the player's shots and
// blasts reach it: in open cells joined to his arrivals (not in rock, whose
// deep cells have no block and would let a body fall into a hollow no shot
// gets into). The actors the doors wait on: in an arena that holds its
// doors, every enemy it places; the bleeders, whose count holds the doors
// of their halls; the generator of room_regen_boss, whose door waits for
// its death, which waits for its shield to drop, which waits for every bull
// it makes (320 pixels under itself, one 20 to the west of it, wherever the
// shots have pushed it along its row) to die; the bot generators' bots (40
// pixels before them) in the arenas that hold their doors.
TEST_F(GameRooms, WhatTheWayOnWaitsForLiesWhereTheShotsReachIt) {
    const Box bull = SpriteBox("bhunchback");
    const Box generator = SpriteBox("boss_gen");
    int rooms = 0, actors = 0, spawns = 0;
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        const RoomRecord& r = Record(room);
        if (r.width < CELL || r.height < CELL) continue;
        rooms++;
        SCOPED_TRACE(room);
        std::vector<Box> all = Terrain(r, true), rock = Terrain(r, false);
        Cells cells = CellsOf(r, all, rock);
        // The open cells joined to the arrivals and the placed player.
        std::vector<char> open(cells.cols * cells.rows, 0);
        std::vector<std::pair<int32_t, int32_t>> todo;
        auto reach = [&](double x, double y) {
            int32_t c = int32_t(std::floor(x / CELL)), row = int32_t(std::floor(y / CELL));
            if (c < 0 || row < 0 || c >= cells.cols || row >= cells.rows) return;
            if (cells.At(row, c) == Piece::Rock || open[row * cells.cols + c]) return;
            open[row * cells.cols + c] = 1;
            todo.push_back({row, c});
        };
        for (const WordFacts& f : WORDS)
            for (const RoomInstanceRecord* m : Placed(room, f.marker)) reach(m->x, m->y);
        for (const RoomInstanceRecord* g : Placed(room, "guy")) reach(g->x, g->y);
        while (!todo.empty()) {
            auto [row, c] = todo.back();
            todo.pop_back();
            for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                reach((c + dc) * CELL + CELL / 2.0, (row + dr) * CELL + CELL / 2.0);
        }
        // A point in rock (or off the room), or in open cells the arrivals
        // do not join.
        auto why_not = [&](double x, double y) -> std::string {
            int32_t c = int32_t(std::floor(x / CELL)), row = int32_t(std::floor(y / CELL));
            if (cells.At(row, c) == Piece::Rock) return "in rock";
            if (!open[row * cells.cols + c]) return "in a hollow the player's shots do not reach";
            return "";
        };
        auto expect_open = [&](const std::string& what, double x, double y, const Box* box) {
            std::string why = why_not(x, y);
            if (box && why.empty())
                for (double bx : {x + box->left, x + box->right})
                    for (double by : {y + box->top, y + box->bottom})
                        if (cells.At(int32_t(std::floor(by / CELL)), int32_t(std::floor(bx / CELL))) == Piece::Rock)
                            why = "with its box in rock";
            EXPECT_EQ(why, "") << what << " at " << x << "," << y;
            return why.empty();
        };
        bool arena = Count(room, "hold_doors") > 0;
        for (const RoomInstanceRecord& e : r.instances) {
            if (!e.present || e.objectIndex < 0 || !DescendsFrom(e.objectIndex, "enemy_generic")) continue;
            std::string name = Object_GetName(e.objectIndex);
            bool waited = arena || name == "bleeder" || name == "boss_gen" || (room == "mid_end" && name == "cwraith");
            if (!waited) continue;
            actors++;
            expect_open(name, e.x, e.y, nullptr);
            if (name == "bot_gen") {
                spawns++;
                expect_open("the bot its generator makes", e.x + 40 * e.xScale, e.y, nullptr);
            }
            if (name != "boss_gen") continue;
            // (The first place either way that fails is said.)
            bool west_failed = false, east_failed = false;
            for (auto [gx, gy] : PushedAlong(r, all, generator, e.x, e.y)) {
                spawns++;
                bool& failed = gx < e.x ? west_failed : east_failed;
                for (double dx : {0.0, -20.0})
                    if (!failed)
                        failed = !expect_open("a bull of the generator pushed to " + std::to_string(int(gx)) + "," +
                                                  std::to_string(int(gy)),
                                              gx + dx, gy + 320, &bull);
            }
        }
    }
    EXPECT_GE(rooms, 162);
    EXPECT_GT(actors, 20);
    EXPECT_GT(spawns, 100);
}

TEST_F(GameRooms, DoorsHaveTheirLocksAndTheKeysAreLaid) {
    const struct {
        const char* room;
        int doors, low_doors;
    } rooms[] = {
        {"rm_tutorial4", 1, 0},   {"room_open1", 1, 0},      {"room2_1", 2, 0},       {"room_open2", 1, 0},
        {"room_open3", 1, 0},     {"room_regen1", 1, 0},     {"room_dark_down1", 1, 0}, {"room_ice_up2", 1, 0},
        {"room_open7", 1, 0},     {"room_final_down1", 3, 0}, {"room_9_why", 1, 0},    {"room_9_who", 1, 0},
        {"room_fin_center", 1, 0}, {"room_vask", 1, 0},      {"room1_4", 0, 1},       {"room_swamp2_2_top", 0, 1},
        {"mid1_bottom", 0, 1},    {"room85_2", 0, 1},        {"test2", 0, 1},
    };
    int doors = 0, low = 0, keys = 0, red_keys = 0, locks = 0, low_locks = 0;
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        doors += Count(room, "door");
        low += Count(room, "door_low");
        keys += Count(room, "key");
        red_keys += Count(room, "key_low");
        locks += Count(room, "lock");
        low_locks += Count(room, "lock_low");
        EXPECT_EQ(Count(room, "key_haven"), 0) << room;
    }
    EXPECT_EQ(doors, 17);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(locks, 17);
    EXPECT_EQ(low_locks, 6);
    EXPECT_EQ(keys, 9);
    EXPECT_EQ(red_keys, 5);
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.room);
        EXPECT_EQ(Count(r.room, "door"), r.doors);
        EXPECT_EQ(Count(r.room, "door_low"), r.low_doors);
        for (const auto& [door, lock] : {std::pair{"door", "lock"}, std::pair{"door_low", "lock_low"}}) {
            for (const RoomInstanceRecord* d : Placed(r.room, door)) {
                int held = 0;
                for (const RoomInstanceRecord* l : Placed(r.room, lock)) {
                    double w = CELL * d->xScale, h = 2 * CELL * d->yScale;
                    Box box = std::lround(d->rotation) % 180 ? Box{double(d->x), d->y - w, d->x + h, double(d->y)}
                                                             : Box{double(d->x), double(d->y), d->x + w, d->y + h};
                    held += box.Contains(l->x, l->y) || box.Contains(l->x + 1, l->y) || box.Contains(l->x - 1, l->y);
                }
                EXPECT_EQ(held, 1) << "a " << door << " at " << d->x << "," << d->y;
            }
        }
    }
    // The lock without a door holds the chest of the dungeon.
    ASSERT_EQ(Count("mid1_dungeon2", "lock_low"), 1);
    ASSERT_EQ(Count("mid1_dungeon2", "chest"), 1);
    EXPECT_EQ(Placed("mid1_dungeon2", "lock_low")[0]->x, Placed("mid1_dungeon2", "chest")[0]->x);
}

TEST_F(GameRooms, PlacedObjectsMatchTheStatedCounts) {
    const struct {
        const char* object;
        int total;
    } totals[] = {
        {"chest", 21},       {"fake_boobs", 5},          {"memslot", 11},       {"memory", 8},
        {"rawbird", 53},     {"tfish", 36},              {"hunchback", 51},     {"bhunchback", 1},
        {"gol", 18},         {"gol_sub_marker", 11},     {"gol_carbine_marker", 7}, {"nadegol", 3},
        {"sgol", 3},         {"gol_rail_marker", 3},     {"bot_gen", 19},       {"torch", 87},
        {"torch_marker", 83}, {"glowstick", 11},         {"glowstick_blue", 20}, {"glowstick_purple", 23},
        {"vask", 8},         {"bird_spitter", 4},        {"guy", 1},            {"cleaver", 1},
        {"intro_manager", 2}, {"swag_bench", 33},        {"obj_sun_ray", 202},  {"obj_doorway_light", 46},
        {"block2_top", 37},  {"block2_top_true", 3},     {"block_destructable", 20}, {"bleeder", 9},
        {"armor_gold", 4},   {"armor_light", 3},         {"armor_med", 4},      {"armor_leather", 3},
        {"armor_hev", 3},    {"armor_glow", 0},          {"armor_roach", 0},
        // Five crates as designed, and fourteen the fights ask for (the game
        // cannot be finished without them): room_regen_save's and the
        // generator's arena's two (its barrier shuts the player in with the
        // bulls' waves: one on the pit floor, one on the west board for a
        // player firing from there), the two of the bleeders' hunt (room86_save,
        // room86_top), the armoured wraith's antechamber's (mid_end_save),
        // and eight of the last run, with no fountain between its six arenas
        // (room_fin_bottom, room_fin_save2 and one in each arena).
        {"pistol_shells", 19},
    };
    std::map<std::string, int> found, rooms_with;
    for (int32_t i = 0; i < Room_Count(); i++) {
        for (const auto& t : totals) {
            int n = Count(Room_GetName(i), t.object);
            found[t.object] += n;
            rooms_with[t.object] += n > 0;
        }
    }
    for (const auto& t : totals) EXPECT_EQ(found[t.object], t.total) << t.object;
    EXPECT_EQ(rooms_with["tfish"], 20);
    EXPECT_EQ(rooms_with["hunchback"], 28);
    EXPECT_EQ(rooms_with["torch"], 41);
    EXPECT_EQ(rooms_with["bot_gen"], 6);
    EXPECT_EQ(rooms_with["obj_sun_ray"], 26);
    EXPECT_EQ(rooms_with["block_destructable"], 3);
    EXPECT_EQ(rooms_with["bleeder"], 5);

    // 80 of the torches hang in a mount; three mounts stand empty.
    int mounted = 0;
    for (int32_t i = 0; i < Room_Count(); i++) {
        for (const RoomInstanceRecord* t : Placed(Room_GetName(i), "torch")) {
            for (const RoomInstanceRecord* m : Placed(Room_GetName(i), "torch_marker"))
                mounted += t->x >= m->x && t->x < m->x + CELL && t->y >= m->y && t->y < m->y + CELL;
        }
    }
    EXPECT_EQ(mounted, 80);
    // Sun rays hang from the upper edge into the room; doorway lights stand
    // just outside an edge, at an opening, shining in.
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        const RoomRecord& r = Record(room);
        for (const RoomInstanceRecord* ray : Placed(room, "obj_sun_ray"))
            EXPECT_TRUE(ray->y == 0 && ray->x >= 0 && ray->x < r.width) << room << " ray at " << ray->x << "," << ray->y;
        for (const RoomInstanceRecord* light : Placed(room, "obj_doorway_light")) {
            SCOPED_TRACE(room + " doorway light at " + std::to_string(light->x) + "," + std::to_string(light->y));
            bool left = light->x < 0, right = light->x > r.width, top = light->y < 0, bottom = light->y > r.height;
            ASSERT_EQ(left + right + top + bottom, 1) << "not outside one edge";
            const char* edge = left ? "left" : right ? "right" : top ? "top" : "bottom";
            double along = left || right ? light->y : light->x;
            bool open = false;
            for (auto [a, b] : OpenRuns(r, edge)) open |= along >= a * CELL && along < b * CELL;
            EXPECT_TRUE(open) << "no opening in the " << edge << " edge beside it";
        }
    }

    const struct {
        const char* room;
        const char* object;
        int count;
    } per_room[] = {
        {"room85_2", "rawbird", 17},        {"room_9_who", "rawbird", 7},  {"room_swamp1_1", "rawbird", 7},
        {"room_swamp2_1", "rawbird", 7},    {"room8_2_top", "rawbird", 4}, {"room_jungle1_2", "rawbird", 4},
        {"room85_3", "rawbird", 3},         {"room_down_swamp2", "rawbird", 2}, {"room_swamp2_1_top", "rawbird", 2},
        {"menu", "tfish", 1},               {"room86_bottom", "chest", 2}, {"test1_alt_left", "chest", 2},
        {"room_swamp2_2", "fake_boobs", 1}, {"test1_dungeon", "fake_boobs", 1}, {"room86_bottom", "fake_boobs", 1},
        {"test1_alt_left", "fake_boobs", 1}, {"room_fin_R", "fake_boobs", 1}, {"room10_top1", "exgol_helmet", 0},
        {"room5_2", "cwraith_helmet", 2},   {"room_9_why", "wraith_helmet", 1}, {"test1_dungeon", "bhunchback", 1},
        {"rm_tutorial", "guy", 1},          {"room_water_boss", "lever", 1},
    };
    for (const auto& c : per_room) EXPECT_EQ(Count(c.room, c.object), c.count) << c.room << " " << c.object;

    // Helmets: the 25 the design places, one of each kind but the
    // executioner's in room10_top1.
    const char* helmets[] = {"aroach_helmet", "cowboy_helmet", "cwraith_helmet", "exgol_helmet", "gold_helmet",
                             "mine_helmet",   "mwraith_helmet", "rwraith_helmet", "sgol_helmet", "wraith_helmet"};
    int all_helmets = 0;
    for (const char* h : helmets) {
        for (int32_t i = 0; i < Room_Count(); i++) all_helmets += Count(Room_GetName(i), h);
        EXPECT_EQ(Count("room10_top1", h), std::string(h) == "exgol_helmet" ? 0 : 1) << h;
    }
    EXPECT_EQ(all_helmets, 25);

    // Positions the design gives.
    const struct {
        const char* room;
        const char* object;
        int32_t x, y;
    } at[] = {
        {"rm_tutorial", "guy", 504, 496},     {"room10_top3", "cleaver", 290, 608}, {"room_open1", "vask", 1366, 426},
        {"room_regen1", "vask", 854, 1324},   {"room_ice_up2", "vask", 798, 228},   {"room_vask", "vask", 1146, 556},
        {"rm_gold", "bird_spitter", -24, 376}, {"room86_bottom", "chest", 1324, 1130},
    };
    for (const auto& a : at) {
        bool found_at = false;
        for (const RoomInstanceRecord* i : Placed(a.room, a.object)) found_at |= i->x == a.x && i->y == a.y;
        EXPECT_TRUE(found_at) << a.room << " " << a.object << " at " << a.x << "," << a.y;
    }
    EXPECT_EQ(Record("test1_alt_left").width, 2048);
    // The objective path leads somewhere in every room the player walks on
    // from: one waypoint1 at the way on.
    for (int32_t i = 4; i <= 163; i++) EXPECT_EQ(Count(Room_GetName(i), "waypoint1"), 1) << Room_GetName(i);
    EXPECT_EQ(Count("rm_gold", "waypoint1"), 0);
}

// The rooms are shaped each to its own: many sizes, no two terrains alike,
// slopes in most rooms of every area, and the hazards and ways of the areas
// that have them (the area of a room is the one its generated file names).
TEST_F(GameRooms, EveryRoomHasAShapeOfItsOwn) {
    struct Area {
        int rooms = 0, sloped = 0;
        std::set<std::string> features;
    };
    std::map<std::string, Area> areas;
    std::set<std::pair<int32_t, int32_t>> sizes;
    std::map<std::string, std::string> terrains;  // the terrain as text, and the room that has it
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        std::ifstream source(std::string(CONTENT_TREE) + "/rooms/" + room + ".txt");
        std::string line, area;
        while (std::getline(source, line) && line.rfind("#", 0) == 0) {
            size_t at = line.find(": area ");
            if (at != std::string::npos) area = line.substr(at + 7, line.find(',', at) - at - 7);
        }
        if (area.empty()) continue;  // written by hand, or bare
        const RoomRecord& r = Record(room);
        std::vector<std::string> cells;
        bool sloped = false;
        std::set<std::string> features;
        for (const RoomInstanceRecord& inst : r.instances) {
            if (!inst.present || inst.objectIndex < 0) continue;
            std::string name = Object_GetName(inst.objectIndex);
            bool terrain = DescendsFrom(inst.objectIndex, "block") || DescendsFrom(inst.objectIndex, "two_way_generic");
            if (terrain) cells.push_back(name + "@" + std::to_string(int(inst.x)) + "," + std::to_string(int(inst.y)));
            sloped |= name.rfind("wedge", 0) == 0;
            if (name.find("_ice") != std::string::npos) features.insert("ice");
            for (const char* f : {"spikes", "block_destructable"})
                if (name == f) features.insert(f);
        }
        if (cells.empty()) continue;
        std::sort(cells.begin(), cells.end());
        std::string terrain = std::to_string(r.width) + "x" + std::to_string(r.height);
        for (const std::string& c : cells) terrain += " " + c;
        auto [it, fresh] = terrains.emplace(terrain, room);
        EXPECT_TRUE(fresh) << room << " has the terrain of " << it->second;
        sizes.insert({r.width, r.height});
        Area& a = areas[area];
        a.rooms++;
        a.sloped += sloped;
        a.features.insert(features.begin(), features.end());
    }
    EXPECT_GE(sizes.size(), 12u);
    EXPECT_GE(areas.size(), 15u);
    std::set<std::string> all;
    for (const auto& [name, a] : areas) {
        EXPECT_GT(2 * a.sloped, a.rooms) << "slopes in " << a.sloped << " of the " << a.rooms << " rooms of " << name;
        all.insert(a.features.begin(), a.features.end());
    }
    EXPECT_TRUE(areas["ice"].features.count("ice"));
    // (The red works' only spikes lie in its pit drawn by hand.)
    for (const char* works : {"stone2", "regen", "final"}) EXPECT_TRUE(areas[works].features.count("spikes")) << works;
    for (const char* f : {"spikes", "block_destructable"}) EXPECT_TRUE(all.count(f)) << f;
    // Every moving platform stands on one swing marker (and each marker on
    // a platform): the top it carries its rider on swings through open
    // cells, a lift's (on a platform_up_marker) up and down its shaft, a
    // ferry's along its row. It turns swing - 64 px from where it is put
    // and brakes some 25 further (moves.txt's platform_range and
    // platform_lift).
    const struct {
        const char* marker;
        int32_t swing;
    } swings[] = {{"swing2", 128}, {"swing3", 192}, {"swing4", 256}, {"swing8", 512}};
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        const RoomRecord& r = Record(room);
        auto at = [&](const char* object, const RoomInstanceRecord* p) {
            int n = 0;
            for (const RoomInstanceRecord* m : Placed(room, object)) n += m->x == p->x && m->y == p->y;
            return n;
        };
        int markers = 0;
        for (const auto& w : swings) markers += Count(room, w.marker);
        EXPECT_EQ(markers, Count(room, "moving_platform_generic")) << room;
        Cells cells = CellsOf(r, Terrain(r, true), Terrain(r, false));
        for (const RoomInstanceRecord* p : Placed(room, "moving_platform_generic")) {
            SCOPED_TRACE(room + " platform at " + std::to_string(p->x) + "," + std::to_string(p->y));
            int32_t range = -1;
            for (const auto& w : swings)
                if (at(w.marker, p)) range = w.swing - CELL + 25;
            ASSERT_GE(range, 0) << "no swing marker under it";
            bool up = at("platform_up_marker", p) == 1;
            for (int32_t d = -range; d <= range; d += CELL / 4) {
                int32_t x = p->x + CELL / 2 + (up ? 0 : d), y = p->y + (up ? d : 0);
                Piece under = cells.At(y / CELL, x / CELL);
                EXPECT_TRUE(under == Piece::Air || under == Piece::Platform) << "rock in its way at " << x << "," << y;
            }
        }
    }
    ASSERT_EQ(Count("room8_1", "moving_platform_generic"), 1);
    const RoomInstanceRecord* lift = Placed("room8_1", "moving_platform_generic")[0];
    ASSERT_EQ(Count("room8_1", "platform_up_marker"), 1);
    EXPECT_EQ(Placed("room8_1", "platform_up_marker")[0]->x, lift->x);
    EXPECT_EQ(Placed("room8_1", "platform_up_marker")[0]->y, lift->y);
    // Lit, it runs 704 pixels either way of where the room puts it (and
    // brakes some 25 further): its shaft is open all that way.
    const RoomRecord& hall = Record("room8_1");
    Cells cells = CellsOf(hall, Terrain(hall, true), Terrain(hall, false));
    for (double y = lift->y - 704 - 25; y < lift->y + 704 + 25 + CELL; y += CELL / 2.0) {
        Piece p = cells.At(int32_t(y) / CELL, lift->x / CELL);
        EXPECT_TRUE(p == Piece::Air || p == Piece::Platform) << "rock in the lift's shaft at y " << y;
    }
}

// What no room places: the bases of the terrain family, the retired and
// unused objects, the bosses' arms, the ammunition boxes (dropped from the
// inventory only), the filled panel, the broken helmets and weapons, the
// glow and roach body armour, and the rest that only code creates.
TEST_F(GameRooms, NothingIsPlacedThatNoRoomPlaces) {
    const char* never[] = {
        "wedge", "two_way_generic", "wedge2", "obj_darkness_pulse", "armor_glow", "armor_roach", "scarecrow",
        "sucker", "fish", "bot", "arm_old", "hud_old", "controls", "shrapnel", "shrapnel_sticky",
        "shrapnel_trail", "key_haven", "memslot_full", "gas_shells", "sawedoff_shells", "launcher_shells",
        "rifle_shells", "sniper_shells", "bow_shells", "helmet_generic", "life_support", "glowstick_orange",
        "guard", "click_here_journal", "click_here_key", "journal", "box", "aroach_arm_big", "aroach_arm_small",
        "bffroach_arm_big", "bffroach_arm_small", "aroach_helmet_broken", "cwraith_helmet_broken",
        "exgol_helmet_broken", "gold_helmet_broken", "mine_helmet_broken", "mwraith_helmet_broken",
        "rwraith_helmet_broken", "sgol_helmet_broken", "wraith_helmet_broken",
    };
    for (int32_t i = 0; i < Room_Count(); i++)
        for (const char* object : never) EXPECT_EQ(Count(Room_GetName(i), object), 0) << Room_GetName(i) << " " << object;
}

// A room's weather is one marker of each kind at most: of two, the game
// makes only the one it prefers (light snow over heavy, heavy haze over
// light), so a room that places its own weather has it in place of its
// area's.
TEST_F(GameRooms, EveryRoomHasOneWeatherOfEachKind) {
    const std::vector<std::vector<const char*>> kinds = {{"haze_light", "haze_medium", "haze_heavy"},
                                                         {"fog_light", "fog_medium"},
                                                         {"clouds_light", "clouds_dark"},
                                                         {"snow_light", "snow_medium", "snow_heavy"}};
    for (int32_t i = 0; i < Room_Count(); i++) {
        for (const auto& kind : kinds) {
            int markers = 0;
            for (const char* marker : kind) markers += Count(Room_GetName(i), marker);
            EXPECT_LE(markers, 1) << Room_GetName(i) << " holds " << markers << " markers of " << kind[0];
        }
    }
}

// The roster (roster.tsv beside this test): every enemy, marker, gun, blade,
// tool, item and prop the design has rooms place, each with how many the
// rooms hold in all: a stated count, at least one, or none.
TEST_F(GameRooms, TheRosterIsPlacedAsStated) {
    std::ifstream in(ROSTER_TABLE);
    ASSERT_TRUE(in) << ROSTER_TABLE;
    std::string line;
    int rows = 0;
    for (int number = 1; std::getline(in, line); number++) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string object, placed, made_by, why;
        std::getline(s, object, '\t');
        std::getline(s, placed, '\t');
        std::getline(s, made_by, '\t');
        std::getline(s, why, '\t');
        SCOPED_TRACE("roster.tsv:" + std::to_string(number) + " " + object + " (" + why + ")");
        ASSERT_GE(Object_Find(object.c_str()), 0) << "no such object";
        bool at_least = placed.rfind(">=", 0) == 0;
        ASSERT_TRUE(at_least || placed.rfind("=", 0) == 0) << "placed is =N or >=N, not " << placed;
        int stated = std::stoi(placed.substr(at_least ? 2 : 1));
        int found = 0;
        std::string where;
        for (int32_t i = 0; i < Room_Count(); i++) {
            int n = Count(Room_GetName(i), object.c_str());
            found += n;
            if (n) where += std::string(" ") + Room_GetName(i);
        }
        if (at_least) {
            EXPECT_GE(found, stated) << "placed in:" << where;
        } else {
            EXPECT_EQ(found, stated) << "placed in:" << where;
        }
        rows++;
    }
    EXPECT_GT(rows, 0);
}


// Whether a weapon marker lies under an enemy: its 64-pixel box within a
// cell of the enemy's origin (the enemy's mask meets it where it stands).
bool Under(const RoomInstanceRecord* marker, const RoomInstanceRecord* enemy) {
    return std::abs(marker->x + CELL / 2 - enemy->x) <= CELL && std::abs(marker->y + CELL / 2 - enemy->y) <= CELL;
}

// What the objectives send the player for lies in the objective's room or
// in a room on the way there: the swamp's rocket launcher (up in
// room_swamp2_1_top, whose rule then sends him back), the barricade that
// bars room_swamp2_1's way on until it is broken, the access units the
// circuit panels ask for, and the quarries the hunts name.
TEST_F(GameRooms, WhatTheObjectivesNameLiesInTheirRoomsOrOnTheWay) {
    const struct {
        const char* objective;
        const char* object;
        std::vector<const char*> rooms;
    } named[] = {
        {"Get That Rocket Launcher", "rocket", {"room_swamp2_1", "room_swamp2_1_top"}},
        {"Destroy the Barricade", "block_destructable", {"room_swamp2_1"}},
        {"Find an Access Unit (room1_3)", "memory", {"room1_3", "room1_4", "room1_5"}},
        {"Find an Access Unit (room_swamp1_3)", "memory", {"room_swamp1_3", "room_swamp1_2"}},
        {"Find an Access Unit (room_lagoon2)", "memory", {"room_lagoon2", "room_lagoon_bottom", "room_lagoon_dungeon"}},
        {"Find an Access Unit (room5_2)", "memory", {"room5_2", "room5_1bottom", "room5_1dungeon"}},
        {"Slay These Fools", "ahunchback", {"room_hunch"}},
        {"Mop The Floor With This Guy", "exgol", {"room_ex"}},
        {"Kill This Mofo", "bffroach", {"room_bffroach"}},
        {"Pop A Cap In This Space Pirate", "cwraith", {"mid_end"}},
        {"Kill The Bleeders", "bleeder", {"room85_3"}},
        {"Find And Kill All The Bleeders", "bleeder", {"room86_1", "room86_2", "room86_top", "room86_bottom"}},
        {"Get It On", "boss_gen", {"room_regen_boss"}},
        {"Try Not To Get Railed", "sgol", {"room33_2"}},
        {"Smoke this Roach", "aroach", {"room_roach"}},
        {"Raid The Gol Supply Cache", "chest", {"room6_cache"}},
        {"SNIPER, NO SNIPING!", "sgol", {"room7_1"}},
        {"Show Him Why a Cleaver Was A Bad Idea", "dwraith", {"room_dwraith"}},
    };
    for (const auto& n : named) {
        int found = 0;
        for (const char* room : n.rooms) found += Count(room, n.object);
        EXPECT_GT(found, 0) << "\"" << n.objective << "\": no " << n.object << " in its room or on the way";
    }
    // The barricade stands across the way on: from the way in (and from
    // the way down from the launcher's room) the way on is reached only
    // once it is broken; from its far side, only back out.
    const RoomRecord& r = Record("room_swamp2_1");
    for (const char* marker : {"spawn_left", "spawn_top"}) {
        SCOPED_TRACE(marker);
        ASSERT_EQ(Count("room_swamp2_1", marker), 1);
        std::pair<double, double> at{Placed("room_swamp2_1", marker)[0]->x, Placed("room_swamp2_1", marker)[0]->y};
        EXPECT_FALSE(ReachableExits("room_swamp2_1", r, {at}, true).count("right"));
        EXPECT_TRUE(ReachableExits("room_swamp2_1", r, {at}).count("right"));
    }
    std::pair<double, double> behind{Placed("room_swamp2_1", "spawn_right")[0]->x,
                                     Placed("room_swamp2_1", "spawn_right")[0]->y};
    EXPECT_EQ(ReachableExits("room_swamp2_1", r, {behind}, true), std::set<std::string>{"right"});
}

// The enemies the cards warn of stand where the cards are shown, each on
// the marker that arms it: the armoured roaches in the ice from
// room_ice_up1 on; the wraiths first met in hmid2 (none in a room before
// it), every wraith on the marker of a gun, each of the wraiths' guns
// handed at least once, the laser to a marauder and to a raider, the raider
// the commoner of the two; a sniper roach at a post in hmid1 and every
// sniper roach at a post; a support roach beside every turret, near enough
// to man it.
TEST_F(GameRooms, TheNewEnemiesStandWhereTheCardsWarnOfThem) {
    int32_t ice = Room_Find("room_ice_up1"), caves = Room_Find("hmid2");
    EXPECT_GE(Count("room_ice_up1", "roach2"), 1);
    EXPECT_GE(Count("room_ice_up1", "froach2"), 1);
    std::map<std::string, int> total, armed;
    std::set<std::pair<std::string, std::string>> guns;
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        for (const char* armoured : {"roach2", "froach2"})
            EXPECT_TRUE(Count(room, armoured) == 0 || (i >= ice && i < Room_Find("room_final_down1")))
                << room << " holds a " << armoured << " outside the ice";
        for (const char* kind : {"wraith", "mwraith", "rwraith"}) {
            for (const RoomInstanceRecord* w : Placed(room, kind)) {
                total[kind]++;
                EXPECT_GE(i, caves) << room << " holds a " << kind << " before hmid2";
                bool on = false;
                for (const char* marker : {"blaster_marker", "tracker_marker", "gas_marker", "laser_marker"}) {
                    bool laser = std::string(marker) == "laser_marker";
                    for (const RoomInstanceRecord* m : Placed(room, marker)) {
                        if (!Under(m, w) || (laser && std::string(kind) == "wraith")) continue;
                        on = true;
                        guns.insert({kind, marker});
                    }
                }
                armed[kind] += on;
                EXPECT_TRUE(on) << room << ": a " << kind << " at " << w->x << "," << w->y << " holds no gun";
            }
        }
    }
    for (const char* gun : {"blaster_marker", "tracker_marker", "gas_marker"})
        EXPECT_TRUE(guns.count({"wraith", gun})) << "no wraith on a " << gun;
    EXPECT_TRUE(guns.count({"mwraith", "laser_marker"}));
    EXPECT_TRUE(guns.count({"rwraith", "laser_marker"}));
    EXPECT_GT(total["rwraith"], total["mwraith"]);
    EXPECT_GE(total["mwraith"], 1);
    bool gas_in_caves = false;
    for (const RoomInstanceRecord* w : Placed("hmid2", "wraith"))
        for (const RoomInstanceRecord* m : Placed("hmid2", "gas_marker")) gas_in_caves |= Under(m, w);
    EXPECT_TRUE(gas_in_caves) << "hmid2's card speaks of wraiths firing ricochet rounds";

    // The crews at their guns (a roach manning one is bound where the gun
    // stands: the post binds the sniper roach at its own point, the turret
    // the support roach whose origin lies within 90 pixels of its own).
    EXPECT_GE(Count("hmid1", "sniper"), 1);
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        for (const auto& [crew, post] : {std::pair{"nroach", "sniper"}, std::pair{"sroach", "turret"}}) {
            for (const RoomInstanceRecord* p : Placed(room, post)) {
                bool manned = false;
                for (const RoomInstanceRecord* c : Placed(room, crew))
                    manned |= std::hypot(c->x - p->x, c->y - p->y) < 90;
                EXPECT_TRUE(manned) << room << ": no " << crew << " at the " << post << " at " << p->x << "," << p->y;
            }
            for (const RoomInstanceRecord* c : Placed(room, crew)) {
                bool at_post = false;
                for (const RoomInstanceRecord* p : Placed(room, post)) at_post |= std::hypot(c->x - p->x, c->y - p->y) < 90;
                EXPECT_TRUE(at_post) << room << ": a " << crew << " with no " << post;
            }
        }
    }
}

// The permanent limit markers: one at least in every boss arena (a room
// with boss music), in the floor cell of a doorway; and round the tiger
// fish of room_fish2, in its pools' water, which is the only other room
// holding them.
TEST_F(GameRooms, PermanentLimitsStandInTheArenasDoorwaysAndTheFishPools) {
    for (int32_t i = 0; i < Room_Count(); i++) {
        std::string room = Room_GetName(i);
        const RoomRecord& r = Record(room);
        std::vector<const RoomInstanceRecord*> limits = Placed(room, "enemy_marker_permanent");
        if (Count(room, "boss_music")) {
            EXPECT_GE(limits.size(), 1u) << room;
            for (const RoomInstanceRecord* m : limits) {
                EXPECT_TRUE(m->x == 0 || m->x == r.width - CELL) << room << ": not in a doorway, at " << m->x;
                bool open = false;
                for (auto [a, b] : OpenRuns(r, m->x == 0 ? "left" : "right")) open |= m->y / CELL + 1 == b;
                EXPECT_TRUE(open) << room << ": not on a doorway's floor, at " << m->x << "," << m->y;
            }
        } else if (room != "room_fish2") {
            EXPECT_TRUE(limits.empty()) << room;
        }
    }
    std::vector<const RoomInstanceRecord*> walls = Placed("room_fish2", "enemy_marker_permanent");
    EXPECT_GE(walls.size(), 1u);
    for (const RoomInstanceRecord* m : walls) {
        bool wet = false;
        for (const RoomInstanceRecord* w : Placed("room_fish2", "water")) {
            double half = w->xScale * CELL / 2;
            wet |= m->x >= w->x - half && m->x + CELL <= w->x + half && m->y >= w->y &&
                   m->y + CELL <= w->y + w->yScale * CELL;
        }
        EXPECT_TRUE(wet) << "a wall at " << m->x << "," << m->y << " outside the fish's water";
    }
}
// ---------------------------------------------------------------- running

class GameRoomsRun : public GameHarness {};

// Every room is entered in turn and stepped a few frames; nothing reports
// an error.
TEST_F(GameRoomsRun, EveryRoomEntersAndSteps) {
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    for (int32_t i = 0; i < Room_Count() && Running(); i++) {
        SCOPED_TRACE(Room_GetName(i));
        // The room's own start may ask for another room: the room is checked
        // in the frame that entered it.
        Room_Goto(i);
        Step(1);
        EXPECT_EQ(Run_RoomIndex, i);
        Step(3);
    }
    EXPECT_TRUE(Running());
    EXPECT_EQ(Output().find("ERROR"), std::string::npos) << Output();
}

// Holding Space draws the path to the guide point of the objective's stage.
// Every stage of the hud's rules (its own table, HudObjectives_Guide) that
// leads the path to waypoint2 or waypoint3 finds that guide in its room,
// unless the room's rules make it (a centre guide, the bleeders' tracking):
// from every arrival the overlay's search over the room's grid (the
// lighting's, as the room start lays it) reaches it, and where the stage
// begins with an item carried, the guide does not stand where that item
// lies (the player has just taken it).
TEST_F(GameRoomsRun, EveryGuideTheObjectivesLeadToStandsInItsRoom) {
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    // The title room's controller makes the hud, and the hud the lighting
    // whose room start lays the grid the path is searched on.
    for (const char* room : {"menu", "rm_tutorial"}) {
        Room_Goto(Room_Find(room));
        Step(1);
    }
    std::map<std::string, std::vector<hnl::ObjectiveGuide>> stages;
    for (int n = 0; n < hnl::HudObjectives_GuideCount(); n++) {
        hnl::ObjectiveGuide g;
        ASSERT_TRUE(hnl::HudObjectives_Guide(n, &g));
        if (g.guide >= 2 && !g.made) stages[g.room].push_back(g);
    }
    ASSERT_TRUE(stages.count("room1_3") && stages.count("room_roach")) << "the rules' stages are read";
    const char* hows[] = {"sets", "waits for", "tracks its quarry with"};
    for (const auto& [room, of_room] : stages) {
        int32_t index = Room_Find(room.c_str());
        ASSERT_GE(index, 0) << room;
        Room_Goto(index);
        Step(1);
        ASSERT_EQ(Run_RoomIndex, index) << room;
        CObjectInstance* lighting = First(hnl::foreground_lighting);
        ASSERT_NE(lighting, nullptr) << room;
        // The arrivals, but one in the pocket behind a barricade of breakable
        // blocks (in their rows, between them and the edge): a player comes
        // in there only once they are broken.
        const RoomRecord& r = RecordOf(room);
        std::vector<std::pair<std::string, const RoomInstanceRecord*>> arrivals;
        for (const WordFacts& f : WORDS) {
            for (const RoomInstanceRecord* m : PlacedIn(room, f.marker)) {
                bool behind = false;
                for (const RoomInstanceRecord* b : PlacedIn(room, "block_destructable"))
                    behind |=
                        m->y >= b->y && m->y < b->y + CELL && (b->x > r.width / 2 ? m->x >= b->x + CELL : m->x < b->x);
                if (!behind) arrivals.push_back({f.marker, m});
            }
        }
        for (const hnl::ObjectiveGuide& g : of_room) {
            std::string guide = "waypoint" + std::to_string(g.guide);
            SCOPED_TRACE(room + " rule " + std::to_string(g.rule) + " " + hows[static_cast<int>(g.how)] + " " + guide +
                         (g.text ? std::string(" (\"") + g.text + "\")" : std::string()));
            CObjectInstance* point = First(g.guide == 3 ? hnl::waypoint3 : hnl::waypoint2);
            if (!point) {
                ADD_FAILURE() << "the room holds no " << guide;
                continue;
            }
            double gx = Get(point, hnl::x).Real(), gy = Get(point, hnl::y).Real();
            if (g.carried) {
                for (const RoomInstanceRecord* item : PlacedIn(room, g.carried))
                    EXPECT_GE(std::hypot(item->x - gx, item->y - gy), CELL)
                        << guide << " at " << gx << "," << gy << " stands where the " << g.carried << " lies";
            }
            for (const auto& [marker, at] : arrivals) {
                hnl::Frame frame(lighting, lighting);
                hnl::Value path = hnl::path_add();
                bool found =
                    static_cast<bool>(hnl::mp_grid_path(Get(lighting, hnl::mygrid), path, at->x, at->y, gx, gy, true));
                hnl::path_delete(path);
                EXPECT_TRUE(found) << "no path from " << marker << " at " << at->x << "," << at->y << " to " << guide
                                   << " at " << gx << "," << gy;
            }
        }
    }
    EXPECT_EQ(Output().find("ERROR"), std::string::npos) << Output();
}

// The room planner's economy (tools/rooms/economy.txt) holds a copy of the
// game's numbers: each gun's clip, reserve factor and the damage of a round,
// each enemy's health, body armour and helmet. They are the game's own: the
// hud's gun blocks, as its Create sets them, and each enemy's Create.
TEST_F(GameRoomsRun, TheEconomysGunsAndEnemiesAreTheGames) {
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    Step(2);
    CObjectInstance* hud = First(hnl::hud);
    if (!hud) hud = Create(hnl::hud, 0, 0);
    ASSERT_NE(hud, nullptr);
    // Each gun's hud block and the block of the round it fires (the sub
    // fires the roach pistol's round: ArmHeld.cpp). The shotguns' pellets
    // hurt 55 on the body and 65 on the head over their age
    // (Enemy_Damage.cpp; HurtBullet.cpp), the economy counting four at
    // close range of age 1.5, the least whole damage; the launcher's and
    // the rocket's blasts and the rail's kill are the economy's own
    // figures; the bow's bolts are carried without a limit (no scaler).
    struct Gun {
        const char* word;
        const hnl::Var *clip, *scaler, *body, *head;
        bool pellets;
    };
    using namespace hnl;
    const Gun guns[] = {
        {"pistol", &pistol_clip_cap, &pistol_mclip_scaler, &pistol_damage_body, &pistol_damage_head, false},
        {"roach_pistol", &roach_pistol_clip_cap, &roach_pistol_mclip_scaler, &roach_pistol_damage_body,
         &roach_pistol_damage_head, false},
        {"rifle", &rifle_clip_cap, &rifle_mclip_scaler, &rifle_damage_body, &rifle_damage_head, false},
        {"sub", &sub_clip_cap, &sub_mclip_scaler, &roach_pistol_damage_body, &roach_pistol_damage_head, false},
        {"carbine", &carbine_clip_cap, &carbine_mclip_scaler, &carbine_damage_body, &carbine_damage_head, false},
        {"sniper", &sniper_clip_cap, &sniper_mclip_scaler, &sniper_damage_body, &sniper_damage_head, false},
        {"hunter", &hunter_clip_cap, &hunter_mclip_scaler, nullptr, nullptr, true},
        {"long", &long_clip_cap, &long_mclip_scaler, nullptr, nullptr, true},
        {"charge", &charge_clip_cap, &charge_mclip_scaler, nullptr, nullptr, true},
        {"launcher", &launcher_clip_cap, &launcher_mclip_scaler, nullptr, nullptr, false},
        {"rail", &rail_clip_cap, &rail_mclip_scaler, nullptr, nullptr, false},
        {"gas", &gas_clip_cap, &gas_mclip_scaler, &gas_damage_body, &gas_damage_head, false},
        {"blaster", &blaster_clip_cap, &blaster_mclip_scaler, &blaster_damage_body, &blaster_damage_head, false},
        {"tracker", &tracker_clip_cap, &tracker_mclip_scaler, &tracker_damage_body, &tracker_damage_head, false},
        {"laser", &laser_clip_cap, &laser_mclip_scaler, &laser_damage_body, &laser_damage_head, false},
        {"assault", &assault_clip_cap, &assault_mclip_scaler, &assault_damage_body, &assault_damage_head, false},
        {"hsniper", &hsniper_clip_cap, &hsniper_mclip_scaler, &hsniper_damage_body, &hsniper_damage_head, false},
        {"sawedoff", &sawedoff_clip_cap, &sawedoff_mclip_scaler, nullptr, nullptr, true},
        {"bow", &bow_clip_cap, nullptr, &bow_damage_body, &bow_damage_head, false},
        {"rocket", &rocket_clip_cap, &rocket_mclip_scaler, nullptr, nullptr, false},
    };
    struct Enemy {
        const char* word;
        const hnl::Object* object;
    };
    const Enemy enemies[] = {
        {"roach", &roach},   {"hunchback", &hunchback}, {"ahunchback", &ahunchback}, {"bhunchback", &bhunchback},
        {"gol", &gol},       {"sgol", &sgol},           {"nadegol", &nadegol},       {"wraith", &wraith},
        {"bot_gen", &bot_gen}, {"bleeder", &bleeder},   {"exgol", &exgol},           {"bffroach", &bffroach},
        {"cwraith", &cwraith}, {"aroach", &aroach},     {"dwraith", &dwraith},       {"boss_gen", &boss_gen},
        {"rwraith", &rwraith}, {"mwraith", &mwraith},   {"froach", &froach},         {"roach2", &roach2},
        {"froach2", &froach2}, {"sroach", &sroach},     {"nroach", &nroach},
    };
    auto number = [](const std::map<std::string, std::string>& f, const std::string& key, double fallback) {
        auto at = f.find(key);
        return at == f.end() ? fallback : std::stod(at->second);
    };
    double bull_hp = Get(Create(bhunchback, 300, 300), hp).Real();
    std::ifstream in(std::string(CONTENT_TOOLS) + "/economy.txt");
    ASSERT_TRUE(in.good());
    int checked_guns = 0, checked_enemies = 0;
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string kind, word;
        if (!(words >> kind >> word) || (kind != "gun" && kind != "enemy")) continue;
        std::map<std::string, std::string> f;
        for (std::string w; words >> w;)
            if (size_t eq = w.find('='); eq != std::string::npos) f[w.substr(0, eq)] = w.substr(eq + 1);
        SCOPED_TRACE("economy.txt:" + std::to_string(n) + ": " + line);
        if (kind == "gun") {
            const Gun* g = nullptr;
            for (const Gun& each : guns) g = word == each.word ? &each : g;
            ASSERT_NE(g, nullptr) << "a gun the test does not know";
            checked_guns++;
            EXPECT_EQ(number(f, "clip", -1), Get(hud, *g->clip).Real());
            if (g->scaler) {
                EXPECT_EQ(number(f, "scaler", 1), Get(hud, *g->scaler).Real());
            }
            if (g->body) {
                EXPECT_EQ(number(f, "body", -1), Get(hud, *g->body).Real());
                EXPECT_EQ(number(f, "head", -1), Get(hud, *g->head).Real());
            }
            if (g->pellets) {
                EXPECT_EQ(number(f, "body", -1), std::floor(4 * 55 / 1.5));
                EXPECT_EQ(number(f, "head", -1), std::floor(4 * 65 / 1.5));
            }
            continue;
        }
        const Enemy* e = nullptr;
        for (const Enemy& each : enemies) e = word == each.word ? &each : e;
        ASSERT_NE(e, nullptr) << "an enemy the test does not know";
        checked_enemies++;
        CObjectInstance* made = Create(*e->object, 300, 300);
        ASSERT_NE(made, nullptr);
        double health = Get(made, hp).Real();
        // The generator's figure is its own health and that of the four
        // bulls it makes when it falls in three rounds.
        if (word == "boss_gen") health += 4 * bull_hp;
        EXPECT_EQ(number(f, "hp", -1), health);
        EXPECT_EQ(number(f, "armour", 1), Get(made, armor_scalar).Real());
        EXPECT_EQ(number(f, "helmet", 0), Get(made, helmet_hp).Real());
    }
    EXPECT_EQ(checked_guns, 20);
    EXPECT_EQ(checked_enemies, 23);
}

// In every save room the bench opens the upgrade page when the player jumps
// into it, and not when the player walks on under it.
class BenchInPlay : public GameHarness {
protected:
    void GoTo(int32_t room) {
        Room_Goto(room);
        Frame();
        ASSERT_EQ(Run_RoomIndex, room) << Room_GetName(room);
    }
    CObjectInstance* Player() const { return First(hnl::guy); }
    // A frame of the main loop without the frame-rate wait.
    static void Frame() {
        Run_FrameWork();
        OS_ProcessMessages();
    }
    bool PageOpen() { return Get(First(hnl::swagger_manager), hnl::visible).Real() == 1; }
    static bool HoldsBench(int32_t room) {
        for (const RoomInstanceRecord& i : Room_Get(room)->record->instances)
            if (i.present && i.objectIndex == hnl::swag_bench.index) return true;
        return false;
    }
    // Holds the key for `frames` frames (at most; until `done` holds).
    void Hold(int key, int frames, const std::function<bool()>& done = {}) {
        for (int k = 0; k < frames && Running() && !(done && done()); k++) {
            IO_OnKeyDown(key, 0, 0);
            Frame();
        }
        IO_OnKeyUp(key, 0);
        Frame();
    }
};

TEST_F(BenchInPlay, JumpingIntoASaveRoomsBenchOpensTheUpgradePage) {
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    GoTo(Room_Find("menu"));
    GoTo(Room_Find("rm_tutorial"));
    int rooms = 0;
    for (int32_t i = 4; i <= 163 && Running(); i++) {
        if (!HoldsBench(i)) continue;
        std::string room = Room_GetName(i);
        SCOPED_TRACE(room);
        rooms++;
        GoTo(i);
        // The room's enemies asleep (a fish of the pool beside the bench
        // bites as its random walk brings it): the bench alone is tested.
        {
            hnl::Frame frame(nullptr, nullptr);
            hnl::instance_deactivate_object(hnl::enemy_generic);
        }
        CObjectInstance* guy = Player();
        CObjectInstance* bench = First(hnl::swag_bench);
        CObjectInstance* fountain = First(hnl::save_fountain);
        ASSERT_TRUE(guy && bench && fountain);
        // Kept from the room before, the player may stand outside this one,
        // and be hurt: healed, so that nothing on the way kills him.
        Set(First(hnl::hud), hnl::hp, 100);
        Set(guy, hnl::x, Get(fountain, hnl::x));
        Set(guy, hnl::y, Get(fountain, hnl::y).Real() - CELL);
        double bx = Get(bench, hnl::x).Real();
        // A walk in from either side (a door may stand on one).
        double nearest = 1e9;
        for (int from : {1, -1}) {
            Set(guy, hnl::x, bx + from * 2 * CELL);
            Set(guy, hnl::y, Get(fountain, hnl::y).Real() - CELL);
            for (const hnl::Var* v : {&hnl::hsp, &hnl::vsp}) Set(guy, *v, 0);
            for (int k = 0; k < 30; k++) Frame();
            // (A player who died is gone: his instance is not read again.)
            Hold(from > 0 ? 65 : 68, 40, [&] {
                if (Player() != guy) return true;
                nearest = std::min(nearest, std::abs(Get(guy, hnl::x).Real() - bx));
                return from * (Get(guy, hnl::x).Real() - bx) < -CELL;
            });
            ASSERT_EQ(Player(), guy) << "the player died on the walk under the bench";
            EXPECT_FALSE(PageOpen()) << "walking under the bench opened the page";
        }
        EXPECT_LT(nearest, 24) << "no walk came under the bench";
        // Back under it (on the fountain's floor, wherever a walk left him:
        // set down just over it, as a bench may float lower than a cell over
        // a standing head), and up.
        Set(guy, hnl::x, bx);
        Set(guy, hnl::y, Get(fountain, hnl::y).Real() - 8);
        for (const hnl::Var* v : {&hnl::hsp, &hnl::vsp}) Set(guy, *v, 0);
        for (int k = 0; k < 30; k++) Frame();
        EXPECT_FALSE(PageOpen());
        ASSERT_EQ(Player(), guy) << "the player died under the bench";
        Hold(87, 150, [&] { return PageOpen() || Player() != guy; });
        ASSERT_EQ(Player(), guy) << "the player died jumping into the bench";
        ASSERT_TRUE(PageOpen()) << "the jump did not open the page";
        EXPECT_EQ(Get(guy, hnl::x).Real(), Get(bench, hnl::x).Real());
        // Space puts the page away again once it has been up a moment.
        for (int k = 0; k < 60 && Running() && PageOpen(); k++) {
            if (k > 30) IO_OnKeyDown(32, 0, 0);
            Frame();
            IO_OnKeyUp(32, 0);
        }
        for (int k = 0; k < 20; k++) Frame();
        ASSERT_FALSE(PageOpen());
    }
    EXPECT_EQ(rooms, 33);
    EXPECT_EQ(Output().find("ERROR"), std::string::npos) << Output();
}

// ---------------------------------------------------------------- the map

std::string TempPath(const std::string& name) {
    return testing::TempDir() + "rooms_content_" + std::to_string(getpid()) + "_" + name;
}

TEST(RoomMap, DrawsTheRoomWithItsMarkers) {
    std::string file = TempPath("room8_2.png");
    ASSERT_EQ(hollin_test::RunProgram({HOLLIN_BUILD, CONTENT_TREE, "--map", "room8_2", file}), 0);
    Image map;
    std::string error;
    ASSERT_TRUE(Image_LoadPng(file, &map, &error)) << error;
    std::remove(file.c_str());
    EXPECT_EQ(map.width, 3072 / 4);
    EXPECT_EQ(map.height, 1792 / 4);
    // The bottom-left corner is wall; the three bottom openings and the two
    // top ones show as gaps in the border row.
    EXPECT_GT(map.At(0, map.height - 1)[0], 100);
    int gaps = 0;
    for (int32_t x = 1; x < map.width; x++) {
        bool open = map.At(x, map.height - 2)[0] < 60, was = map.At(x - 1, map.height - 2)[0] < 60;
        gaps += open && !was;
    }
    EXPECT_EQ(gaps, 3);
    // Arrival markers are drawn in yellow.
    int yellow = 0;
    for (int32_t y = 0; y < map.height; y++) {
        for (int32_t x = 0; x < map.width; x++) {
            const uint8_t* p = map.At(x, y);
            yellow += p[0] == 255 && p[1] == 230 && p[2] == 40;
        }
    }
    EXPECT_GT(yellow, 0);
}

// A room of the content tree's terrain family, one piece of each kind, and
// the water: each is drawn in its own colour and shape.
TEST(RoomMap, DrawsWaterAndEveryKindOfTerrain) {
    Content content;
    auto object = [&](const char* name, const char* parent) {
        ObjectDef o;
        o.name = name;
        o.parent = parent;
        content.objects.push_back(o);
    };
    object("block", "");
    object("wedge", "block");
    object("wedge_right", "wedge");
    object("wedge_left_mirrored", "wedge");
    object("block_ice", "wedge");
    object("wedge_left_ice", "block_ice");
    object("two_way_generic", "");
    object("block2", "two_way_generic");
    object("wedge2", "block2");
    object("wedge_right2", "wedge2");
    object("block2_top", "two_way_generic");
    object("block2_top_true", "");
    object("moving_platform_generic", "block2");
    object("block_destructable", "block");
    object("spikes", "");
    object("water", "");
    object("swing2", "");
    object("platform_up_marker", "");
    RoomDef room;
    room.name = "kinds";
    room.width = 1024;
    room.height = 768;
    auto put = [&](const char* name, int32_t x, int32_t y) {
        InstanceDef i;
        i.object = name;
        i.x = x, i.y = y;
        room.instances.push_back(i);
    };
    put("water", 512, 512);
    put("block", 0, 0);
    put("wedge_right", 64, 0);
    put("wedge_left_mirrored", 128, 0);
    put("block_ice", 192, 0);
    put("wedge_left_ice", 256, 0);
    put("block2", 320, 0);
    put("wedge_right2", 384, 0);
    put("block2_top", 448, 0);
    put("block2_top_true", 512, 0);
    put("block_destructable", 576, 0);
    put("spikes", 640, 0);
    put("moving_platform_generic", 512, 256);
    put("swing2", 512, 256);
    put("moving_platform_generic", 256, 384);
    put("platform_up_marker", 256, 384);
    content.rooms.push_back(room);
    Image map;
    BuildDiagnostics diag;
    ASSERT_TRUE(Map_Render(content, "kinds", &map, diag)) << diag.Text();
    auto is = [&](int32_t x, int32_t y, MapKind kind) {
        Colour c = Map_Colour(kind);
        const uint8_t* p = map.At(x / MAP_SCALE, y / MAP_SCALE);
        return p[0] == c.r && p[1] == c.g && p[2] == c.b;
    };
    // Under the water line and over it.
    EXPECT_TRUE(is(900, 700, MapKind::Water));
    EXPECT_TRUE(is(900, 520, MapKind::Water));
    EXPECT_FALSE(is(900, 500, MapKind::Water));
    const struct {
        int32_t x, y;
        MapKind kind;
        bool drawn;
    } cells[] = {
        {32, 32, MapKind::Terrain, true},
        // Floor rising to the right: solid low on the right, open high on the left.
        {64 + 56, 56, MapKind::Terrain, true},    {64 + 8, 8, MapKind::Terrain, false},
        // Ceiling falling to the left: solid high on the left, open low on the right.
        {128 + 8, 8, MapKind::Terrain, true},     {128 + 56, 56, MapKind::Terrain, false},
        {192 + 32, 32, MapKind::Ice, true},       {256 + 56, 60, MapKind::Ice, true},
        {256 + 8, 4, MapKind::Ice, false},
        // Jump-through pieces show their top only.
        {320 + 32, 2, MapKind::Platform, true},   {320 + 32, 40, MapKind::Platform, false},
        {384 + 56, 10, MapKind::Platform, true},  {448 + 32, 2, MapKind::Platform, true},
        {512 + 32, 2, MapKind::Platform, true},   {576 + 32, 32, MapKind::Breakable, true},
        {640 + 8, 60, MapKind::Spikes, true},
        // A moving platform and the range it swings over (a swing2 range of
        // 128 either way, a vertical one of 256).
        {512 + 32, 256, MapKind::Moving, true},
    };
    for (const auto& c : cells) EXPECT_EQ(is(c.x, c.y, c.kind), c.drawn) << c.x << "," << c.y;
    auto tinted = [&](int32_t x, int32_t y) {
        const uint8_t* p = map.At(x / MAP_SCALE, y / MAP_SCALE);
        return p[1] > p[2] && p[1] > 60;
    };
    EXPECT_TRUE(tinted(512 - 100, 256 + 4));
    EXPECT_FALSE(tinted(512 - 200, 256 + 4));
    EXPECT_TRUE(tinted(256 + 32, 384 - 200));
    EXPECT_FALSE(tinted(256 + 32, 384 - 300));
}

TEST(RoomMap, RefusesAnUnknownRoom) {
    std::string file = TempPath("none.png");
    EXPECT_EQ(hollin_test::RunProgram({HOLLIN_BUILD, CONTENT_TREE, "--map", "no_such_room", file}), 1);
    std::ifstream in(file);
    EXPECT_FALSE(in.good());
}

}  // namespace
