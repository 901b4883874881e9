// The hud's last stage: the room's objectives. First the bleeder hunt's
// count of cleared rooms, then the rules of the current room, in the order
// of the table, every step. A rule fires when all its conditions hold, and
// its actions run in order; an earlier rule's actions are seen by the later
// ones of the same step. A rule fires once because its actions change what
// its conditions test (the arrival flag, the guide's stage, the text).
#include "Game/hud/HudObjectives.h"
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// ------------------------------------------------------------ vocabulary

enum class If : unsigned char {
    End,
    Wait,           // room_history above waypoint_delay
    Wait3,          // ... above three times waypoint_delay
    WaitThird,      // ... above a third of waypoint_delay
    SevenSeconds,   // ... above seven seconds of the room's speed
    TitleGone,      // ... above area_fade_duration
    NoCard,         // the cue panel shows nothing
    NoUpgrades,     // the upgrade screen is closed
    NotGiven,       // seen_objectives is 0
    FirstVisit,     // one visit marker in the room
    SecondVisit,    // two visit markers in the room
    CameFromCache,  // the room before was room6_cache
    LeverOn,        // the lever's position is 1
    PathIs,         // waypoint_path = n
    PathBelow,      // waypoint_path < n
    PathAbove,      // waypoint_path > n
    Has,            // the item word is in the inventory
    Lacks,          // it is not
    Exists,         // an instance of the object exists
    Near,           // the first a lies within n pixels of the first b
};

struct Cond {
    If kind = If::End;
    double n = 0;
    const char* word = nullptr;
    const Object* a = nullptr;
    const Object* b = nullptr;
};

Cond Is(If kind) { return {kind}; }
Cond Path(If kind, double n) { return {kind, n}; }
Cond Has(const char* word) { return {If::Has, 0, word}; }
Cond Lacks(const char* word) { return {If::Lacks, 0, word}; }
Cond Exists(const Object& object) { return {If::Exists, 0, nullptr, &object}; }
Cond Near(const Object& a, const Object& b, double d) { return {If::Near, d, nullptr, &a, &b}; }

enum class Do : unsigned char {
    End,
    Close,        // "Objective Complete" over the current text
    New,          // "New Objective" with the text, which becomes current
    Text,         // the text becomes current, without a banner
    SetPath,      // waypoint_path = n
    Mark,         // seen_objectives = 1
    CentreGuide,  // a waypoint2 at the room's centre
    GuideToEdge,  // every waypoint1 to the right edge at half the height
};

struct Act {
    Do kind = Do::End;
    double n = 0;
    const char* text = nullptr;
};

Act Run(Do kind) { return {kind}; }
Act New(const char* text) { return {Do::New, 0, text}; }
Act Text(const char* text) { return {Do::Text, 0, text}; }
Act SetPath(double n) { return {Do::SetPath, n}; }

// A room's rule: conditions and actions; a hunt, which keeps a guide on its
// quarry and runs its actions once the quarry is gone; or the tracking and
// hunt end of a bleeder room.
enum class Kind : unsigned char { Plain, Hunt, BleederRoom };

constexpr int MAX_CONDS = 9, MAX_ACTS = 6;

struct Rule {
    const Resource* room = nullptr;
    Kind kind = Kind::Plain;
    Cond when[MAX_CONDS] = {};
    Act then[MAX_ACTS] = {};
    // Hunts.
    const Object* quarry = nullptr;
    bool nearest = false;          // the quarry instance nearest the player, not the first
    bool trackOnlyOnPath = false;  // track only while waypoint_path holds the hunt's value
    const Object* guide = nullptr;
    double value = 2;
    // Bleeder rooms: a guide is made when the room has none.
    bool makesGuide = false;
};

template <typename T, int N>
void CopyInto(T (&into)[N], std::initializer_list<T> from) {
    int k = 0;
    for (const T& item : from)
        if (k < N - 1) into[k++] = item;  // the last stays End
}

Rule When(const Resource& room, std::initializer_list<Cond> when, std::initializer_list<Act> then) {
    Rule rule;
    rule.room = &room;
    CopyInto(rule.when, when);
    CopyInto(rule.then, then);
    return rule;
}

Rule Hunt(const Resource& room, const Object& quarry, bool nearest, std::initializer_list<Act> then,
          const Object& guide = waypoint2, double value = 2, bool trackOnlyOnPath = false) {
    Rule rule = When(room, {}, then);
    rule.kind = Kind::Hunt;
    rule.quarry = &quarry;
    rule.nearest = nearest;
    rule.guide = &guide;
    rule.value = value;
    rule.trackOnlyOnPath = trackOnlyOnPath;
    return rule;
}

Rule BleederRoom(const Resource& room, bool makesGuide) {
    Rule rule = When(room, {}, {});
    rule.kind = Kind::BleederRoom;
    rule.makesGuide = makesGuide;
    return rule;
}

constexpr bool NEAREST = true, FIRST = false;
const char* const BLEEDER_HUNT = "Find And Kill All The Bleeders";

// --------------------------------------------------------------- the table

const Cond W = Is(If::Wait), W3 = Is(If::Wait3), W_3 = Is(If::WaitThird), T7 = Is(If::SevenSeconds),
           A = Is(If::TitleGone), Q = Is(If::NoCard), U = Is(If::NoUpgrades), N = Is(If::NotGiven),
           F = Is(If::FirstVisit), Guy = Exists(guy);
Cond P(double n) { return Path(If::PathIs, n); }
Cond Pl(double n) { return Path(If::PathBelow, n); }
Cond Pg(double n) { return Path(If::PathAbove, n); }
const Act Close = Run(Do::Close), Mark = Run(Do::Mark), Centre = Run(Do::CentreGuide);
const Act P1 = SetPath(1), P2 = SetPath(2), P3 = SetPath(3);

const Rule kRules[] = {
    When(rm_tutorial, {T7, Q, N}, {Mark, New("Loot the Cave")}),
    When(room1_2, {W, Q, F, N}, {Mark, Close, New("Loot the Cave Some More")}),
    When(room1_3, {W, Q, P(1), Guy, Exists(memslot), Near(guy, memslot, 300)}, {Close, New("Find an Access Unit"), P2}),
    When(room1_3, {W, Q, P(3), Guy, Exists(memslot_full)}, {Close, Text("Ransack Everything You Find"), P1}),
    When(room1_5, {W_3, Q, Pl(3), Guy, Has("memory")}, {Close, New("Override the Security Door"), P3}),
    When(room_hunch, {W, Q, U, N, F}, {New("Slay These Fools"), P2, Centre, Mark}),
    Hunt(room_hunch, ahunchback, NEAREST, {Close, Text("Keep Moving Up In The World"), P1}),
    When(room_fish1, {W, Q, F, N}, {Mark, Close, New("Don't Get Eaten")}),
    When(room_down_swamp, {W, Q, F, A, N}, {Mark, New("Trudge Through The Mud"), P1}),
    When(room_swamp1_2, {W, Q, Pl(3), Has("memory")}, {Close, New("Override the Security Door"), P3}),
    When(room_swamp1_3, {W, Q, Exists(memslot), Guy, P(1), Near(guy, memslot, 200)},
         {Close, New("Find an Access Unit"), P2}),
    When(room_swamp1_3, {W, Q, Pg(1), Exists(memslot_full)}, {Close, Text("Trudge Through More Mud"), P1}),
    When(room_swamp2_1, {W, Q, Pl(2), Has("rocket")}, {Close, New("Destroy the Barricade"), P2}),
    When(room_swamp2_1, {W3, Q, F, N}, {Mark, New("Get That Rocket Launcher"), P1}),
    When(room_swamp2_1_top, {W, Q, Pl(2), Has("rocket")}, {Close, New("Destroy the Barricade"), P2}),
    When(room_savex, {W, Q, U, N, F}, {Mark, Close, Text("Find a Way Out of The Swamp"), P1}),
    When(room_ex, {W, Q, U, N, F}, {New("Mop The Floor With This Guy"), P2, Centre, Mark}),
    Hunt(room_ex, exgol, FIRST, {Close, Text("Assert Your Dominance"), P1}),
    When(room_lagoon_dungeon, {W, Q, P(2), Guy, Has("memory")}, {Text("Navigate Through The Lagoon"), P1}),
    When(room_lagoon2, {W, Q, P(1), Guy, Exists(memslot), Lacks("memory"), Near(guy, memslot, 300)},
         {New("Find an Access Unit"), P2}),
    When(room_lagoon_save, {}, {P1}),
    When(room_water_up, {}, {P1}),
    When(room2_1, {W, Q, Pl(2), Has("memory")}, {Close, New("Override the Security Door"), P2}),
    When(room2_2, {W, Q, P(2), Guy, Exists(memslot_full), N}, {Mark, Close, Text("Go For A Refreshing Swim"), P2}),
    When(room_open2, {W, Q, U, N, F}, {Close, Text("Keep Moving Up In The World"), P1, Mark}),
    When(room_bffroach_save, {W, Q, F, A, N}, {Mark, Close, Text("Get in there, son."), P1}),
    When(room_bffroach, {W, Q, F, A, N}, {Mark, New("Kill This Mofo ... (Morbidly Obese Flying Object)"), P1}),
    Hunt(room_bffroach, bffroach, FIRST, {Run(Do::GuideToEdge), Close, Text("Take A Victory Lap"), P2}, waypoint1, 1),
    When(test4, {W, Q, P(1), Guy, Exists(memslot), Near(guy, memslot, 300)}, {Close, New("Find an Access Unit"), P2}),
    When(test4, {W, Q, P(3), Guy, Exists(memslot_full)}, {Close, Text("Strut Through the Jungle"), P1}),
    When(mid1_dungeon2, {W_3, Q, Pl(3), Guy, Has("memory")}, {Close, New("Override the Security Door"), P3}),
    When(mid_end, {W, Q, U, N, F}, {New("Pop A Cap In This Space Pirate"), P2, Centre, Mark}),
    Hunt(mid_end, cwraith, FIRST, {Close, Text("Find More Things To Pillage"), P1}),
    When(room85_1, {W, Q, F, A, N}, {Mark, Close, New("Pillage the Hatchery!"), P1}),
    When(room85_3, {W3, Q, U, N, F}, {Close, New("Kill The Bleeders"), P2, Centre, Mark}),
    Hunt(room85_3, bleeder, NEAREST, {Close, Text("Move Out Smartly"), P1}, waypoint2, 2, true),
    When(room86_1, {W, Q, U, N, F}, {New(BLEEDER_HUNT), P2, Centre, Mark}),
    BleederRoom(room86_1, false),
    BleederRoom(room86_2, true),
    BleederRoom(room86_top, true),
    BleederRoom(room86_bottom, true),
    When(room_regen_boss, {W, Q, U, N, F}, {New("Get It On"), P2, Centre, Mark}),
    Hunt(room_regen_boss, boss_gen, FIRST, {Close, Text("Keep Moving Up In The World"), P1}),
    When(room_open5, {W, Q, U, N, F}, {Text("Get mad, Get strong, Get greedy"), P1, Mark}),
    When(room_dark_down2, {W, Q, U, N, F}, {New("Don't Be Afraid of The Dark"), P1, Mark}),
    When(room33_2, {W, Q, U, N, F}, {New("Try Not To Get Railed"), P1, Mark}),
    When(room33_3, {W, Q, U, N, F}, {Close, Text("Don't Be Afraid of The Dark"), P1, Mark}),
    When(test1, {W, Q, U, N, F}, {New("RUN SHOW . . . all the way to the door"), P1, Mark}),
    When(room5_1dungeon, {W_3, Q, Pl(3), Guy, Has("memory")},
         {Close, New("Tell That Security Door You Mean Business"), P3}),
    When(room5_2, {W, Q, P(1), Guy, Exists(door_haven), Exists(memslot), Near(guy, door_haven, 300)},
         {Close, New("Find an Access Unit"), P2}),
    When(room5_2, {W, Q, P(3), Guy, Exists(memslot_full)}, {Close, New("Get The Hell Out of Dodge"), P1}),
    When(room_roach, {W, Q, U, N, F}, {New("Smoke this Roach"), P2, Mark}),
    Hunt(room_roach, aroach, FIRST, {Close, New("Now Blow This Joint"), P1}),
    When(room_open6, {W, Q, U, N, F}, {New("Stay Frosty"), P1, Mark}),
    When(room6_1, {W, Q, U, N, F}, {New("Raid The Gol Supply Cache. They'll Love it."), P1, Mark}),
    When(room6_1, {W, Q, U, N, Is(If::SecondVisit), Is(If::CameFromCache)},
         {Close, Text("Steep Mountain? Climb dat ish"), P2, Mark}),
    When(room6_3, {}, {P2, Text("Steep Mountain? Climb dat ish")}),
    When(room7_1, {W, Q, U, N, F}, {New("SNIPER, NO SNIPING!"), P1, Mark}),
    When(room8_save, {W, Q, U, N, F}, {Close, Text("Pillage Anything That Moves... or Doesn't"), P1, Mark}),
    When(room8_1, {W3, Q, U, N, F}, {New("Extend the Range of the Moving Platform"), P1, Mark}),
    When(room8_2, {W, Q, U, N, Is(If::LeverOn)}, {Close, New("Get Lifted"), P2, Mark}),
    When(room_dwraith_save, {W, Q, U, N, F}, {Close, Text("Call out the Chief"), P1, Mark}),
    When(room_dwraith, {W, Q, U, N, F}, {New("Show Him Why a Cleaver Was A Bad Idea"), P2, Centre, Mark}),
    Hunt(room_dwraith, dwraith, FIRST, {Close, Text("Victory Lap"), P1}),
    When(room_ice_down, {W, Q, U, N, F}, {Close, Text("Remain Frosty"), P1, Mark}),
    When(room_open7, {W, Q, U, N, F}, {Text("Let's Turn Up The Heat"), P1, Mark}),
    When(room_final_down1, {W, Q, U, N, F}, {New("Pillage Until You're Red In The Face"), P1, Mark}),
    When(room_fin_save, {W3, Q, U, N, F}, {Close, New("TURN DOWN FO WHAT?!"), P1, Mark}),
    When(room_fin_center, {W_3, Q, Pl(2), Guy, Has("memory")}, {Close, New("Override the Security Door"), P2}),
    When(room_fin_R, {W, Q, P(2), Guy, Exists(memslot_full), N}, {Close, Text("Continue"), P2, Mark}),
    When(room_fin_save2, {W, Q, U, N, F}, {Text("Bring the Pain"), P1, Mark}),
    When(room_vask, {W, Q, U, N, F}, {Close, Text("Open The Doors -- The Halls Will Flood With Gold"), P1, Mark}),
};

// ------------------------------------------------- the guides of the stages

int GuideNumber(const Object* guide) { return guide == &waypoint3 ? 3 : guide == &waypoint2 ? 2 : 1; }

// Whether the room's rules make a waypoint2 of their own: a centre guide, or
// a bleeder room's tracking that makes one where there is none.
bool RoomMakesGuide(const Resource* room) {
    for (const Rule& rule : kRules) {
        if (rule.room != room) continue;
        if (rule.kind == Kind::BleederRoom && rule.makesGuide) return true;
        for (const Act& a : rule.then)
            if (a.kind == Do::CentreGuide) return true;
    }
    return false;
}

// Calls visit(stage) for each stage in which a rule leads the path to a
// guide point, in the table's order, until it answers false.
template <typename Visit>
void EachGuide(Visit visit) {
    const Resource* at = nullptr;
    int place = 0;
    for (const Rule& rule : kRules) {
        place = rule.room == at ? place + 1 : 1;
        at = rule.room;
        const char *text = nullptr, *carried = nullptr;
        for (const Cond& c : rule.when)
            if (c.kind == If::Has) carried = c.word;
        for (const Act& a : rule.then)
            if (a.kind == Do::New || a.kind == Do::Text) text = a.text;
        auto stage = [&](ObjectiveGuide::How how, int guide, const char* gives) {
            ObjectiveGuide g;
            g.room = at->name;
            g.rule = place;
            g.how = how;
            g.guide = guide;
            g.text = gives;
            g.carried = how == ObjectiveGuide::How::Sets ? carried : nullptr;
            g.made = guide == 2 && RoomMakesGuide(at);
            return visit(g);
        };
        if (rule.kind == Kind::BleederRoom) {
            // The tracking holds the path on waypoint2; the hunt's end gives
            // the next objective on waypoint1.
            if (!stage(ObjectiveGuide::How::Tracks, 2, nullptr)) return;
            if (!stage(ObjectiveGuide::How::Sets, 1, "Fly the Coup")) return;
            continue;
        }
        if (rule.kind == Kind::Hunt && !stage(ObjectiveGuide::How::Tracks, GuideNumber(rule.guide), nullptr)) return;
        for (const Cond& c : rule.when) {
            if (c.kind == If::PathIs && !stage(ObjectiveGuide::How::WaitsFor, static_cast<int>(c.n), text)) return;
            if (c.kind == If::PathAbove) {
                for (int n = static_cast<int>(c.n) + 1; n <= 3; n++)
                    if (!stage(ObjectiveGuide::How::WaitsFor, n, text)) return;
            }
        }
        for (const Act& a : rule.then)
            if (a.kind == Do::SetPath && !stage(ObjectiveGuide::How::Sets, static_cast<int>(a.n), text)) return;
    }
}

// ------------------------------------------------------------ evaluation

// A panel that is not there shows nothing.
bool PanelHidden(const Object& panel) { return !instance_exists(panel) || panel[visible] == 0; }

bool Holds(const Cond& c) {
    switch (c.kind) {
        case If::End: return true;
        case If::Wait: return self[room_history] > self[waypoint_delay];
        case If::Wait3: return self[room_history] > Value(self[waypoint_delay]) * 3;
        case If::WaitThird: return self[room_history] > Value(self[waypoint_delay]) / 3;
        case If::SevenSeconds: return self[room_history] > Value(global[room_speed]) * 7;
        case If::TitleGone: return self[room_history] > self[area_fade_duration];
        case If::NoCard: return PanelHidden(cue_manager);
        case If::NoUpgrades: return PanelHidden(swagger_manager);
        case If::NotGiven: return self[seen_objectives] == 0;
        case If::FirstVisit: return instance_number(visit_counter) == 1;
        case If::SecondVisit: return instance_number(visit_counter) == 2;
        case If::CameFromCache:
            return instance_exists(persistent_control) && persistent_control[one_room_ago] == room6_cache;
        case If::LeverOn: return instance_exists(lever) && lever[position] == 1;
        case If::PathIs: return self[waypoint_path] == c.n;
        case If::PathBelow: return self[waypoint_path] < c.n;
        case If::PathAbove: return self[waypoint_path] > c.n;
        case If::Has: return static_cast<bool>(scr_item_has(c.word));
        case If::Lacks: return !static_cast<bool>(scr_item_has(c.word));
        case If::Exists: return static_cast<bool>(instance_exists(*c.a));
        case If::Near:
            return instance_exists(*c.a) && instance_exists(*c.b) &&
                   point_distance((*c.a)[x], (*c.a)[y], (*c.b)[x], (*c.b)[y]) < c.n;
    }
    return false;
}

bool AllHold(const Cond (&when)[MAX_CONDS]) {
    for (const Cond& c : when) {
        if (c.kind == If::End) return true;
        if (!Holds(c)) return false;
    }
    return true;
}

void Perform(const Act& a) {
    switch (a.kind) {
        case Do::End: return;
        case Do::Close: scr_objective("Objective Complete", Value(self[string_vars][1]), 1); return;
        case Do::New: scr_objective("New Objective", a.text, 0); return;
        case Do::Text: self[string_vars][1] = a.text; return;
        case Do::SetPath: self[waypoint_path] = a.n; return;
        case Do::Mark: self[seen_objectives] = 1; return;
        case Do::CentreGuide:
            instance_create(Value(global[room_width]) * 0.5, Value(global[room_height]) * 0.5, waypoint2);
            return;
        case Do::GuideToEdge: {
            Value edge = Value(global[room_width]) - 1, middle = Value(global[room_height]) * 0.5;
            with(waypoint1) {
                self[x] = edge;
                self[y] = middle;
            }
            return;
        }
    }
}

void PerformAll(const Act (&then)[MAX_ACTS]) {
    for (const Act& a : then) {
        if (a.kind == Do::End) return;
        Perform(a);
    }
}

// Every instance of the guide to the position of one instance.
void MoveGuide(const Object& guide, const Value& target) {
    Value tx = of(target)[x], ty = of(target)[y];
    with(guide) {
        self[x] = tx;
        self[y] = ty;
    }
}

void RunHunt(const Rule& rule) {
    const Object& quarry = *rule.quarry;
    bool tracking = static_cast<bool>(instance_exists(quarry));
    if (rule.nearest) tracking = tracking && instance_exists(guy);
    if (rule.trackOnlyOnPath) tracking = tracking && self[waypoint_path] == rule.value;
    if (tracking) {
        Value target;
        if (rule.nearest) {
            self[ID] = instance_nearest(guy[x], guy[y], quarry);
            target = self[ID];
        } else {
            target = instance_find(quarry, 0);
        }
        MoveGuide(*rule.guide, target);
    } else if (self[waypoint_path] == rule.value) {
        PerformAll(rule.then);
    }
}

bool IsBleederHuntText(const Value& text) { return text.IsString() && std::string(text.Text()) == BLEEDER_HUNT; }

void RunBleederRoom(const Rule& rule) {
    if (instance_exists(bleeder) && instance_exists(guy)) {
        self[ID] = instance_nearest(guy[x], guy[y], bleeder);
        self[waypoint_path] = 2;
        if (rule.makesGuide && !instance_exists(waypoint2)) instance_create(self[x], self[y], waypoint2);
        MoveGuide(waypoint2, self[ID]);
    } else if (self[waypoint_path] == 2) {
        self[waypoint_path] = 1;
    }
    if (self[room_history] > self[waypoint_delay] && PanelHidden(cue_manager) && PanelHidden(swagger_manager) &&
        self[seen_objectives] == 0 && !instance_exists(bleeder) && self[remaining_bleeders] == 0 &&
        IsBleederHuntText(self[string_vars][1])) {
        Perform(Run(Do::Close));
        Perform(New("Fly the Coup"));
        Perform(SetPath(1));
        Perform(Run(Do::Mark));
    }
}

// A bleeder room counts once per hunt, in the first step it holds none.
struct BleederCount {
    const Resource& room;
    Var& cleared;
};

const BleederCount kBleederRooms[] = {
    {room86_1, bleedroom1_clear},
    {room86_2, bleedroom2_clear},
    {room86_top, bleedroom3_clear},
    {room86_bottom, bleedroom4_clear},
};

void CountClearedBleederRooms() {
    for (const BleederCount& count : kBleederRooms) {
        if (global[room] == count.room && !instance_exists(bleeder) && self[count.cleared] == 0) {
            self[count.cleared] = 1;
            self[remaining_bleeders] -= 1;
        }
    }
    if (global[room] == room85_3 && !instance_exists(bleeder)) self[remaining_bleeders] = 0;
}

}  // namespace

void HudStep_RoomObjectives() {
    CountClearedBleederRooms();
    for (const Rule& rule : kRules) {
        if (!(global[room] == *rule.room)) continue;
        switch (rule.kind) {
            case Kind::Plain:
                if (AllHold(rule.when)) PerformAll(rule.then);
                break;
            case Kind::Hunt: RunHunt(rule); break;
            case Kind::BleederRoom: RunBleederRoom(rule); break;
        }
    }
}

int HudObjectives_GuideCount() {
    int count = 0;
    EachGuide([&](const ObjectiveGuide&) {
        count++;
        return true;
    });
    return count;
}

bool HudObjectives_Guide(int n, ObjectiveGuide* out) {
    bool found = false;
    EachGuide([&](const ObjectiveGuide& g) {
        if (n-- > 0) return true;
        *out = g;
        found = true;
        return false;
    });
    return found;
}

}  // namespace hnl
