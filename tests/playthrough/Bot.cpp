#include "tests/playthrough/Bot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <tuple>

#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/IO/IO_Record.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_State.h"
#include "Game/damage/Guns.h"
#include "Game/flow/RoomFlow.h"
#include "Linux/SystemM.h"

bool RouteBot::Tracing() { return std::getenv("PLAYTHROUGH_TRACE") != nullptr; }

const std::vector<std::string>& RouteBot::Wanted() {
    // More clips carried for every gun first: rounds are what a fight
    // runs out of; then a steadier aim.
    static const std::vector<std::string> wanted = {"Strong Like Bull", "Accuracy"};
    return wanted;
}

void RouteBot::TearDown() {
    if (feed_) std::fclose(feed_);
    feed_ = nullptr;
    Playthrough::TearDown();
    if (!feed_dir_.empty()) System_RemoveTree(feed_dir_);
}

bool RouteBot::Begin(const std::vector<std::string>& switches) {
    if (feed_) std::fclose(feed_);
    feed_ = nullptr;
    if (!feed_dir_.empty()) System_RemoveTree(feed_dir_);
    feed_dir_ = System_MakeTempDirectory("bot");
    feed_path_ = feed_dir_ + "feed.rec";
    feed_ = std::fopen(feed_path_.c_str(), "wb");
    if (!feed_) return false;
    std::vector<std::string> start = {"-playback", feed_path_};
    start.insert(start.end(), switches.begin(), switches.end());
    if (!StartGame(GAME_CONTAINER, {}, start)) return false;
    SaveWritten();
    return true;
}

bool RouteBot::GoToRoom(const std::string& room) {
    if (RoomName() == room) return true;
    {
        hnl::Frame frame(nullptr, nullptr);
        hnl::room_goto(Room_Find(room.c_str()));
    }
    for (int k = 0; k < 10 && RoomName() != room && Running(); k++) Idle();
    return RoomName() == room && Player();
}

std::map<std::pair<std::string, std::string>, std::string> RouteBot::NextRooms() {
    std::map<std::pair<std::string, std::string>, std::string> next;
    for (int n = 0; n < hnl::RoomFlow_PairCount(); n++) {
        const char* word = nullptr;
        const char* to = nullptr;
        const char* from = hnl::RoomFlow_Pair(n, &word, &to);
        next[{from, word}] = to;
    }
    return next;
}

bool RouteBot::StartForWalks() {
    if (!Begin({"-noaudio"})) return false;
    for (int k = 0; k < 400 && RoomName() != "menu" && Running(); k++) Idle();
    Run_DrawEnabled = false;
    return GoToRoom("rm_tutorial");
}

std::string RouteBot::WalkAlone(const Way& way, const std::string& to, bool heaviest, const char* item) {
    // How near the end of a way to a place the player must come.
    constexpr double NEAR = 48;
    constexpr int SEED = 1;
    // (Come in where he stood in the room before, past an edge of this one,
    // he may be sent on by it at once: put at the way's start first.)
    auto enter = [&] {
        for (int tries = 0; tries < 3 && RoomName() != way.room; tries++) {
            if (!GoToRoom(way.room)) return false;
            Still(Player());
            Set(Player(), hnl::x, way.from_x);
            Set(Player(), hnl::y, way.from_y);
            Idle();
        }
        return RoomName() == way.room && Player();
    };
    if (!enter()) return "could not enter the room";
    CObjectInstance* guy = Player();
    Still(guy);
    std::string blocked = OpenTheWay(guy, SEED, true);
    if (!blocked.empty()) return blocked;
    // A barricade the way waits at is broken, as a rocket breaks it: its
    // pieces stand within two cells of the one the gate names.
    for (const WayStep& s : way.steps) {
        if (s.move != "gate" || s.object != "block_destructable") continue;
        for (CObjectInstance* piece : Instances(hnl::block_destructable)) {
            if (std::hypot(piece->x - s.x, piece->y - s.y) > 160) continue;
            hnl::Frame frame(piece, piece);
            hnl::instance_destroy();
        }
    }
    // (Put at the lever to pull it, he may have fallen out of the room.)
    if (!enter()) return "could not enter the room again once its way was opened";
    // The enemies asleep, and the save fountains (one saved at shuts the
    // room's barrier behind the player, as it should); the room's lighting
    // and torches too, which nothing on a way goes by.
    {
        hnl::Frame frame(nullptr, nullptr);
        for (const hnl::Object* o : {&hnl::enemy_generic, &hnl::save_fountain, &hnl::foreground_lighting,
                                     &hnl::background_drawer, &hnl::torch, &hnl::obj_dimness})
            hnl::instance_deactivate_object(*o);
    }
    guy = Player();
    if (!guy) return "no player in the room";
    Still(guy);
    Set(guy, hnl::x, way.from_x);
    Set(guy, hnl::y, way.from_y);
    if (heaviest) CarryTheHeaviestKit(item);
    Set(Hud(), hnl::hp, 100);
    Idle();
    // (Put over an opening in the floor, he falls out by it at once.)
    if (RoomName() != way.room) return RoomName() == to ? "" : "fell into " + RoomName() + ", not " + to;
    std::string what = (way.to_exit ? "exit " : "place ") + way.target;
    Move move{way.room.c_str(), Act::Way, way.to_x, way.to_y, 0, what.c_str()};
    walked_ = &way;
    std::string why = PlayMoves({move});
    walked_ = nullptr;
    if (!Running()) return "the game ended";
    if (!why.empty()) return why;
    if (way.to_exit) {
        for (int k = 0; k < 30 && RoomName() == way.room; k++) Idle();
        return RoomName() == to ? "" : "arrived in " + RoomName() + ", not " + to;
    }
    guy = Player();
    if (!guy || RoomName() != way.room) return "left the room for " + RoomName();
    const WayStep& last = way.steps.back();
    double d = std::hypot(Get(guy, hnl::x).Real() - last.x, Get(guy, hnl::y).Real() - last.y);
    if (d > NEAR) {
        char at[120];
        std::snprintf(at, sizeof at, "ended at %.0f,%.0f, %.0f from the way's end", Get(guy, hnl::x).Real(),
                      Get(guy, hnl::y).Real(), d);
        return at;
    }
    return "";
}

void RouteBot::CarryTheHeaviestKit(const char* item) {
    CObjectInstance* hud = Hud();
    hnl::Frame frame(hud, hud);
    hnl::hud[hnl::slots][9] = "exgol_helmet";
    hnl::hud[hnl::slots][10] = "armor_hev";
    hnl::hud[hnl::helmet_hp] = 100;
    hnl::hud[hnl::adhesion] = 100;  // a grip that keeps the helmet on
    hnl::hud[hnl::slots][hnl::hud[hnl::current_item_index]] = item ? item : "empty";
    hnl::hud[hnl::axe_hp] = hnl::hud[hnl::axe_hp_max];  // an axe whole, not one used up
    hnl::hud[hnl::hp] = 100;
}

void RouteBot::Still(CObjectInstance* guy) {
    for (const hnl::Var* v : {&hnl::hsp, &hnl::vsp, &hnl::hold, &hnl::myPress_a, &hnl::myPress_d, &hnl::myPress_w,
                              &hnl::myPress_s})
        Set(guy, *v, 0);
}

void RouteBot::Step(const ScriptedStep& wanted, double reach, bool firing) {
    ScriptedStep now = hands_.Next({wanted, reach, firing});
    uint8_t record[IO_RECORD_SIZE];
    input_.Encode(++step_, now, record);
    pointer_x_ = now.x, pointer_y_ = now.y;
    last_keys_ = now.keys;
    last_buttons_ = now.buttons;
    std::fwrite(record, 1, IO_RECORD_SIZE, feed_);
    std::fflush(feed_);
    Frame();
    std::string room = RoomName();
    CObjectInstance* guy = Player();
    bool changed = room != room_;
    if (changed) entered_.push_back(room), entered_step_ = step_;
    room_ = room;
    if (CObjectInstance* hud = Hud(); hud && Get(hud, hnl::helmet).ToText() != "none")
        last_helmet_ = Get(hud, hnl::helmet).ToText();
    bool saved = SaveWritten();
    if (changed || saved || (guy && step_ - last_point_ >= 300) || point_also_at_.count(step_)) Point(changed || saved);
    static const int every = std::getenv("PLAYTHROUGH_TRACE_EVERY") ? std::atoi(std::getenv("PLAYTHROUGH_TRACE_EVERY")) : 10;
    std::string keys;
    for (int k : now.keys) keys += k == KEY_SPACE ? '_' : k == KEY_ESCAPE ? '^' : char(k);
    if (Tracing() && step_ % std::max(1, every) == 0) {
        // The nearest enemy, by its offset from the player.
        double gx = guy ? Get(guy, hnl::x).Real() : 0, gy = guy ? Get(guy, hnl::y).Real() : 0;
        std::string near;
        if (CObjectInstance* e = guy ? NearestEnemy(gx, gy, 1e9) : nullptr)
            near = std::string(" ") + Object_GetName(e->objectIndex) + "@" + std::to_string(int(e->x - gx)) + "," +
                   std::to_string(int(e->y - gy)) + " hp " + Get(e, hnl::hp).ToText();
        std::fprintf(stderr, "%d %s %.1f %.1f vsp %.1f s2 %.0f hp %s helmet %s enemies %zu%s %s [%s]\n", step_,
                     room.c_str(), gx, gy,
                     guy ? Get(guy, hnl::vsp).Real() : 0, guy ? Get(guy, hnl::standing_2way).Real() : 0,
                     Hud() ? Get(Hud(), hnl::hp).ToText().c_str() : "-",
                     Hud() ? Get(Hud(), hnl::helmet_hp).ToText().c_str() : "-", Enemies(), near.c_str(),
                     Hud() ? Get(Hud(), hnl::current_item).ToText().c_str() : "", keys.c_str());
    }
}

std::string RouteBot::RoomsEntered() const {
    std::string out;
    for (const std::string& r : entered_) out += (out.empty() ? "" : " > ") + r;
    return out;
}

bool RouteBot::SaveWritten() {
    struct stat info;
    // No file yet (a fresh install): its first writing counts.
    if (stat((SaveArea() + "save_slot1.ini").c_str(), &info) != 0) {
        save_stamp_ = 0;
        return false;
    }
    long long stamp = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec + info.st_size;
    bool written = save_stamp_ >= 0 && stamp != save_stamp_;
    save_stamp_ = stamp;
    if (written) save_written_ = step_;
    if (written && Tracing()) std::fprintf(stderr, "%d the save file is written in %s\n", step_, RoomName().c_str());
    return written;
}

// A checkpoint of this step: the room, the player's place and, at a room
// change or a save, the hud's health, first slot, item in hand and research.
void RouteBot::Point(bool values) {
    CObjectInstance* guy = Player();
    char line[200];
    if (guy)
        std::snprintf(line, sizeof line, "%d %s %.2f %.2f", step_, room_.c_str(), Get(guy, hnl::x).Real(),
                      Get(guy, hnl::y).Real());
    else
        std::snprintf(line, sizeof line, "%d %s -", step_, room_.c_str());
    points_ += line;
    if (values && guy) {
        std::map<std::string, std::string> live = Live();
        for (const char* key : {"hud.hp", "hud.slots_0", "hud.quantities_0", "hud.current_item", "hud.research"})
            if (live.count(key)) points_ += std::string(" ") + key + "=" + live[key];
    }
    points_ += "\n";
    last_point_ = step_;
}

std::string RouteBot::Script() const { return "steps " + std::to_string(step_) + "\n" + input_.Script(); }

std::string RouteBot::ScriptGivesTheRecordsFed(const std::string& tools) {
    std::fflush(feed_);
    std::string dir = System_MakeTempDirectory("script");
    std::ofstream(dir + "fed.run") << Script();
    std::string command = "'" + tools + "/make-recording' '" + dir + "fed.run' '" + dir + "fed.rec'";
    if (std::system(command.c_str()) != 0) return "make-recording refused the script";
    std::string fed = ReadFile(feed_path_), made = ReadFile(dir + "fed.rec");
    System_RemoveTree(dir);
    if (fed.size() != made.size()) return "the script gives another number of records";
    for (size_t at = 0; at < fed.size(); at++)
        if (fed[at] != made[at]) return "the script differs in step " + std::to_string(at / IO_RECORD_SIZE + 1);
    return "";
}

std::string RouteBot::PlayMoves(const std::vector<Move>& moves) {
    for (size_t n = 0; n < moves.size(); n++) {
        const Move& m = moves[n];
        if (m.act != Act::Title && m.act != Act::NewGame) {
            for (int k = 0; k < 90 && RoomName() != m.room && Running(); k++) Idle();
            if (RoomName() != m.room) return "in " + RoomName() + " for a move in " + m.room;
        }
        std::string why = PlayMove(m, n + 1 < moves.size() ? moves[n + 1].room : "");
        if (!why.empty()) return why;
    }
    return "";
}

// The object a move at a thing acts on, when the move names no place: the
// one nearest the player in the room.
const char* RouteBot::Target(const Move& m) {
    switch (m.act) {
        case Act::Save: return "save_fountain";
        case Act::Heal: return "health_fountain";
        case Act::Bench: return "swag_bench";
        case Act::Panel: return "memslot";
        case Act::Unlock: return m.what ? m.what : "lock";
        case Act::Take:
        case Act::Lever: return m.what;
        case Act::Blast: return "block_destructable";
        default: return nullptr;
    }
}


// The handler of each act and how it is played, in the order of the acts.
constexpr RouteBot::MoveKind RouteBot::kKinds[] = {
    // act        handler                     menu   ends_leaving points
    {Act::Title, &RouteBot::PlayTitle, true, false, false},
    {Act::NewGame, &RouteBot::PlayNewGame, true, false, false},
    {Act::Quit, &RouteBot::PlayQuit, true, false, false},
    {Act::Walk, &RouteBot::PlayWalk, false, false, false},
    {Act::Climb, &RouteBot::PlayClimb, false, true, false},
    {Act::Leave, &RouteBot::PlayLeave, false, true, false},
    {Act::Swim, &RouteBot::PlaySwim, false, true, false},
    {Act::Take, &RouteBot::PlayTake, false, false, true},
    {Act::Panel, &RouteBot::PlayPanelOrLock, false, false, true},
    {Act::Unlock, &RouteBot::PlayPanelOrLock, false, false, true},
    {Act::Lever, &RouteBot::PlayLever, false, false, true},
    {Act::Drop, &RouteBot::PlayDrop, false, false, true},
    {Act::Dive, &RouteBot::PlayDive, false, true, false},
    {Act::Save, &RouteBot::PlaySave, false, false, false},
    {Act::Heal, &RouteBot::PlayHeal, false, false, false},
    {Act::Fight, &RouteBot::PlayFight, false, false, false},
    {Act::Snipe, &RouteBot::PlaySnipe, false, false, false},
    {Act::Loot, &RouteBot::PlayLoot, false, false, true},
    {Act::Bench, &RouteBot::PlayBench, false, false, true},
    {Act::Stand, &RouteBot::PlayStand, false, true, false},
    {Act::Slides, &RouteBot::PlaySlides, false, true, false},
    {Act::Way, &RouteBot::PlayWay, false, false, false},
    {Act::Hold, &RouteBot::PlayHold, false, false, false},
    {Act::Blast, &RouteBot::PlayBlast, false, false, true},
};

constexpr bool RouteBot::KindsInOrder() {
    for (size_t n = 0; n < std::size(kKinds); n++)
        if (kKinds[n].act != Act(n)) return false;
    return std::size(kKinds) == size_t(Act::Blast) + 1;
}

// A move played step by step: its thing found in the room when it names no
// place, then each step handed to the act's handler, which leaves the step
// to the shared part or plays it itself, or ends the move.
std::string RouteBot::PlayMove(const Move& given, const std::string& next_room) {
    static_assert(KindsInOrder(), "every act has its kind, in the order of the acts");
    MovePlay p;
    p.m = given;
    p.next_room = next_room;
    const Move& m = p.m;
    // A way as far as a barricade is the way to the exit beyond it.
    if (m.act == Act::Way && m.what && std::string(m.what).rfind("barricade ", 0) == 0) {
        p.to_barricade = true;
        p.way_to = std::string(m.what).substr(10);
        p.m.what = p.way_to.c_str();
    }
    // A way to a place names its object: the way goes to the one nearest.
    if (m.act == Act::Way && m.what && std::string(m.what).rfind("place ", 0) == 0)
        p.place = std::string(m.what).substr(6);
    p.to_exit = m.act == Act::Way && m.what && std::string(m.what).rfind("exit ", 0) == 0;
    const char* target = p.place.empty() ? Target(m) : p.place.c_str();
    p.fighting = !p.place.empty() && Object_Find(target) >= 0 &&
                 Object_IsChildOf(Object_Get(Object_Find(target)), hnl::enemy_generic.index);
    if (m.x == 0 && m.y == 0 && target && RoomName() == m.room && Player()) {
        CObjectInstance* at = Nearest(target, Get(Player(), hnl::x).Real(), Get(Player(), hnl::y).Real());
        // The way to an enemy already killed on the way is walked.
        if (!at && p.fighting) return "";
        // So is the way to, and the taking of, a thing picked up already
        // (two lying together go at one click, a crate at a touch); a lock
        // left without its key still says so when it is opened.
        static const std::set<std::string> taken_along = {"key", "key_low", "memory", "torch", "pistol_shells"};
        if (!at && (m.act == Act::Take || !p.place.empty()) && taken_along.count(target)) return "";
        // A panel that the unit in hand filled on the way (its arm touched
        // it) stands full; a lock the key in hand opened so stands open.
        bool panel = std::string(target) == "memslot" && (m.act == Act::Panel || !p.place.empty());
        if (!at && panel && First(hnl::memslot_full)) return "";
        bool lock = std::string(target) == "lock" && (m.act == Act::Unlock || !p.place.empty());
        if (!at && lock && First(hnl::lock_open)) return "";
        if (!at) return std::string("no ") + target + " in " + m.room;
        p.m.x = at->x, p.m.y = at->y;
    }
    const MoveKind& kind = kKinds[size_t(m.act)];
    // (A boss's fight goes in waves: it may take minutes, and held off from
    // a place out of its reach, twice as long.)
    // (A laden way's jumps are each set up from rest at the take-off.)
    bool laden = m.act == Act::Way && ways_file_ == LADEN_WAYS;
    int budget = m.act == Act::Hold ? 18000 : m.act == Act::Fight ? 9000
                 : m.act == Act::Slides || m.act == Act::Stand || laden ? 4000 : 1500;
    for (p.k = 0; p.k < budget && Running(); p.k++) {
        p.now.x = pointer_x_, p.now.y = pointer_y_;
        p.now.keys.clear();
        p.now.buttons.clear();
        p.may_be_stopped = false;
        p.reach = 2, p.firing = false;
        Then then;
        if (kind.menu) {
            then = (this->*kind.play)(p);
        } else if (RoomName() != m.room) {
            // A walk over a hole in the floor ends in the room below.
            if (kind.ends_leaving || p.to_exit || RoomName() == next_room) return "";
            return "left " + std::string(m.room) + " for " + RoomName();
        } else if (m.act == Act::Slides || First(hnl::intro_manager)) {
            // Slides that come up (a story's, the ending's) hold the game.
            then = PlaySlides(p);
        } else if (!Player()) {
            Idle();
            then = Then::Stepped;
        } else {
            Measure(p);
            then = (this->*kind.play)(p);
        }
        if (then == Then::Done) return "";
        if (then == Then::Failed) return p.why;
        if (then == Then::Stepped) continue;
        // Armed, the player fires at the nearest enemy in sight on his way
        // (the pointer stays on what a move at a thing aims at).
        if (!kind.points) Fire(p);
        PointAtTheHelmet(p);
        PutCardsAway(p);
        JumpWhatStops(p);
        Step(p.now, p.reach, p.firing);
    }
    return Running() ? std::string("the move in ") + m.room + " did not end" : "the game ended";
}

// Where the player stands as the step starts, and how he has moved since
// the step before: a move may end mid-jump, still in the air, out of reach
// of what lies on the floor; stopped while walking, he is stuck.
void RouteBot::Measure(MovePlay& p) {
    CObjectInstance* guy = Player();
    double x = Get(guy, hnl::x).Real(), y = Get(guy, hnl::y).Real();
    // (Stopped while walking: standing still by choice is not being stuck.)
    bool walking = last_keys_.count(KEY_A) || last_keys_.count(KEY_D);
    p.stuck = std::abs(x - p.before_x) < 0.5 && walking ? p.stuck + 1 : 0;
    p.falling = std::abs(y - p.before_y) >= 0.5;
    p.before_x = p.x = x;
    p.before_y = p.y = y;
    p.toward = p.m.x > x ? KEY_D : KEY_A;
}

// A help card that comes up is put away with Space; so is the upgrade page
// that a jump into a bench on the way opens (once it has been up a moment).
// (A bench's own move puts its page away itself.)
void RouteBot::PutCardsAway(MovePlay& p) {
    if (p.m.act == Act::Bench) return;
    CObjectInstance* cue = First(hnl::cue_manager);
    if (cue && Get(cue, hnl::visible).Real() == 1 && p.k % 6 == 0) p.now.keys.insert(KEY_SPACE);
    CObjectInstance* page = First(hnl::swagger_manager);
    if (page && Get(page, hnl::visible).Real() == 1 && p.k % 20 == 19) p.now.keys.insert(KEY_SPACE);
}

// What stops a walk is jumped on land; in the water the player swims up
// over it and, stopped again, dives to an opening lower down. A stroke up
// (or down) or a jump runs its course before the next is tried: swimming up
// over what stops the way takes longer than a jump. (On land the key is let
// go a step between two jumps: a held key jumps once.)
void RouteBot::JumpWhatStops(MovePlay& p) {
    bool swimming = Get(Player(), hnl::in_water).Real() != 0;
    if (p.may_be_stopped && p.stuck >= 6 && p.jump == 0 && (swimming || !last_keys_.count(KEY_W))) {
        p.dive = swimming && !p.dive;
        p.jump = swimming && !p.dive ? 40 : 14;
    }
    if (p.jump > 0) {
        p.now.keys.insert(p.dive ? KEY_S : KEY_W);
        p.jump--;
    }
}

CObjectInstance* RouteBot::Nearest(const char* object, double x, double y) {
    CObjectInstance* best = nullptr;
    double best_distance = 1e9;
    int32_t index = Object_Find(object);
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) {
        if (!i->IsLive() || i->objectIndex != index) continue;
        double distance = std::hypot(i->x - x, i->y - y);
        if (distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

bool RouteBot::Melee(CObjectInstance* enemy) const {
    // The armoured hunchback's touch costs the most health of any (two a
    // step), the generator's bulls charge and leap at the player, and the
    // flying roach boss's guns hit the harder the nearer: all kept off like
    // a blade.
    if (enemy->objectIndex == hnl::ahunchback.index || enemy->objectIndex == hnl::bffroach.index ||
        enemy->objectIndex == hnl::bhunchback.index)
        return true;
    std::string weapon = Get(enemy, hnl::weapon).ToText();
    return weapon == "axe" || weapon == "cleaver";
}

CObjectInstance* RouteBot::ArmOf(CObjectInstance* enemy) const {
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next)
        if (i->IsLive() && Get(i, hnl::stuckid).Real() == enemy->id) return i;
    return nullptr;
}

size_t RouteBot::Enemies() {
    size_t n = 0;
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) n += IsEnemy(i);
    return n;
}

// Whether the hud slot n holds a gun with rounds in its clip or reserve.
bool RouteBot::SlotLoaded(const hnl::Value& slots, int n) {
    const hnl::Gun* gun = hnl::Gun_Find(slots[n].ToText());
    return gun && Get(Hud(), gun->clip).Real() + Get(Hud(), gun->ammo).Real() > 0;
}

// Whether the only guns with rounds left are pistols (none at all: false).
bool RouteBot::OnlyPistolsLoaded() {
    hnl::Value slots = Get(Hud(), hnl::slots);
    bool pistol = false;
    for (int n = 0; n < 9; n++) {
        if (!SlotLoaded(slots, n)) continue;
        if (slots[n].ToText().find("pistol") == std::string::npos) return false;
        pistol = true;
    }
    return pistol;
}

// The hud slot of the gun to fire, or -1 when no gun has rounds left: in an
// arena the strongest that has (by the heaviest shot, the automatic guns
// before the pistols, whose rounds come slower; against armour only a head
// hit gets through, the surest aim; so too against a gunner whose one shot
// takes all the health), elsewhere the last taken of the guns no stronger
// than the rifle, to keep the strong ones' rounds for the arenas (one of
// those only when nothing else is left). A gun whose shot bursts (the
// rocket launcher, the grenade launcher) is not fired while an enemy stands
// within 560 px: the blast hurts out to 350, and a shot bursts short on
// whatever it meets first.
int RouteBot::Armed() {
    static const char* const strongest_first[] = {
        "sniper", "hunter", "long",  "charge",  "launcher", "rocket",  "laser",   "hsniper", "sawedoff", "bow",
        "rifle",  "assault", "blaster", "gas",  "sub",      "carbine", "tracker", "pistol",  "roach_pistol"};
    // Against armour that only a head hit gets through, the surest aim
    // first (a shotgun's pellets scatter off the body: the pistol's single
    // round, 175 on the head, before the long rifle's).
    static const char* const surest_first[] = {"sniper", "hsniper", "pistol", "long",   "bow",    "rifle",
                                               "carbine", "laser",  "sub",    "charge", "roach_pistol", "hunter"};
    hnl::Value slots = Get(Hud(), hnl::slots);
    CObjectInstance* guy = Player();
    CObjectInstance* quarry = guy ? NearestEnemy(Get(guy, hnl::x).Real(), Get(guy, hnl::y).Real(), 1e9) : nullptr;
    bool close = quarry && std::hypot(quarry->x - Get(guy, hnl::x).Real(), quarry->y - Get(guy, hnl::y).Real()) < 560;
    auto loaded = [&](int n) {
        std::string word = slots[n].ToText();
        return SlotLoaded(slots, n) && !(close && (word == "rocket" || word == "launcher"));
    };
    auto strong = [&](int n) {
        for (const char* word : strongest_first) {
            if (std::string(word) == "rifle") return false;
            if (slots[n].ToText() == word) return true;
        }
        return false;
    };
    int armed = -1, armed_weak = -1;
    for (int n = 0; n < 9; n++)
        if (loaded(n)) armed = n, armed_weak = strong(n) ? armed_weak : n;
    if (armed < 0) return armed;
    if (armed_weak >= 0) armed = armed_weak;
    // (But for the tracker, whose rounds scratch: any other of the weak ones
    // loaded goes first.)
    if (armed_weak >= 0 && slots[armed_weak].ToText() == "tracker")
        for (int n = 0; n < 9; n++)
            if (n != armed_weak && loaded(n) && !strong(n)) armed = n;
    // (An arena: one that holds its doors, or a boss's room that its haven
    // door shuts. The gol's rail gun takes all the health with a shot, a
    // while after it has the player in sight: that gol is killed before then
    // with the strongest gun too.)
    bool deadly = quarry && Get(quarry, hnl::weapon).ToText() == "rail";
    if (!First(hnl::hold_doors) && !First(hnl::door_haven) && !deadly) return armed;
    bool armoured = quarry && Get(quarry, hnl::armor_scalar).Real() > 100;
    // (The hunter's pellets lose their force as they fly: not for a quarry
    // further off than a few steps, but for the rail gun's gol, whom they
    // still hurt more than any other gun's rounds do, from further off.)
    double reach = deadly ? 700 : 250;
    bool far = quarry && std::hypot(quarry->x - Get(guy, hnl::x).Real(), quarry->y - Get(guy, hnl::y).Real()) > reach;
    auto first_loaded = [&](const auto& order) {
        for (const char* word : order)
            for (int n = 0; n < 9; n++)
                if (slots[n].ToText() == word && loaded(n) && !(far && slots[n].ToText() == "hunter")) return n;
        return -1;
    };
    int best = armoured ? first_loaded(surest_first) : first_loaded(strongest_first);
    if (best >= 0) return best;
    for (int n = 0; n < 9; n++)
        if (loaded(n)) return n;
    return armed;
}

namespace {

// The guns that fire as fast as they go while the trigger is held.
bool Automatic(const std::string& gun) {
    for (const char* word : {"rifle", "assault", "sub", "blaster", "tracker", "charge"})
        if (gun == word) return true;
    return false;
}

// How far a shot of the gun flies in a step.
double ShotSpeed(const std::string& gun, double muzzle_velocity) {
    if (gun == "sub") return 40;
    if (gun == "rail") return 150;
    return muzzle_velocity > 0 ? muzzle_velocity : 60;
}

// An automatic gun's burst: the trigger held so many steps, then let go
// for a rest.
constexpr int BURST_STEPS = 15, BURST_REST = 6;
// A barrel's blast kills within 150 pixels of a player without armour and
// hurts out to 350.
constexpr double BARREL_KEEP_OFF = 360;

}  // namespace

std::pair<double, double> RouteBot::Lead(CObjectInstance* enemy, double px, double py) {
    auto [tx, ty] = AimPoint(enemy);
    // Where it goes: as far as it moved in the last step, for each step
    // the pointer and the shot take to get there.
    double vx = enemy->x - Get(enemy, hnl::xprevious).Real(), vy = enemy->y - Get(enemy, hnl::yprevious).Real();
    if (std::hypot(vx, vy) > 40) vx = vy = 0;  // put, not moved
    std::string gun = Get(Hud(), hnl::current_item).ToText();
    double steps = 1 + std::hypot(tx - px, ty - py) / ShotSpeed(gun, Get(Hud(), hnl::muzzle_velocity).Real());
    steps = std::min(steps, 20.0);
    return {tx + vx * steps, ty + vy * steps};
}

// With a gun that has rounds: that gun in hand (by its slot's number key)
// and, with an enemy in sight within 800 pixels, the pointer on where a
// shot at it meets it, and the trigger pressed once the pointer is on it
// (an automatic gun's held in bursts) and the gun is ready. The birds and
// the fish are let be (rounds are few, a flier is hard to hit and a fish is
// left behind with its water) but for a bird or a fish that comes near.
void RouteBot::Fire(MovePlay& p) {
    int slot = Armed();
    if (slot < 0) return;
    if (Get(Hud(), hnl::current_item_index).Real() != slot) {
        if (p.k % 4 == 0) p.now.keys.insert('1' + slot);
        return;
    }
    double px = p.x, py = p.y;
    // Where a shot at it goes: its aim point, or with that behind a rise of
    // the floor, the top of its box; false when neither is in sight.
    double ty = 0;
    bool top = false;
    auto in_sight = [&](CObjectInstance* e) {
        double tx = 0;
        std::tie(tx, ty) = AimPoint(e);
        top = false;
        if (ClearLine(px, py - 20, tx, ty)) return true;
        ty = Get(e, hnl::bbox_top).Real() + 8, top = true;
        return ClearLine(px, py - 20, tx, ty);
    };
    // The nearest in sight within 800 pixels, a bird or a fish only when it
    // closes in (within 220: it bites); one the move hunts whatever else
    // is near.
    CObjectInstance* enemy = nullptr;
    if (p.quarry && StillLies(p.quarry) && IsEnemy(p.quarry) && Get(p.quarry, hnl::cant_touch_this).Real() <= 0.5 &&
        in_sight(p.quarry))
        enemy = p.quarry;
    std::vector<std::pair<double, CObjectInstance*>> near;
    for (CObjectInstance* i = enemy || !Run_Room ? nullptr : Run_Room->active.head; i; i = i->next) {
        // (Not one behind its shield, which no shot hurts.)
        if (!IsEnemy(i) || Get(i, hnl::cant_touch_this).Real() > 0.5) continue;
        double d = std::hypot(i->x - px, i->y - py);
        bool small = i->objectIndex == hnl::rawbird.index || i->objectIndex == hnl::tfish.index;
        if (d < (small ? 220 : 800)) near.push_back({d, i});
    }
    std::sort(near.begin(), near.end());
    for (const auto& [d, i] : near)
        if (!enemy && in_sight(i)) enemy = i;
    if (!enemy) return;
    in_sight(enemy);
    // A barrel with an enemy inside its blast, far enough off that the blast
    // leaves him be, is shot first: it takes the enemy with it, and no stray
    // round bursts it later beside him.
    if (CObjectInstance* barrel = BarrelToShoot(px, py)) {
        enemy = barrel;
        ty = AimPoint(barrel).second;
        top = false;
    }
    auto [lx, ly] = Lead(enemy, px, py);
    if (top) ly += ty - AimPoint(enemy).second;
    // Out of the window's reach: towards it from the arm, at the window's
    // edge (the shot goes the way the pointer shows from the arm).
    Aiming at = Aim(lx, ly, px, py - 20);
    p.now.x = at.x, p.now.y = at.y;
    // The pointer near enough the mark: within a quarter of its box.
    p.reach = std::max(ReachOn(enemy), 4.0);
    p.firing = true;
    if (Tracing())
        std::fprintf(stderr, "  fire at %s %.0f,%.0f hp %s, pointer %d,%d for %d,%d%s\n", Object_GetName(enemy->objectIndex),
                     enemy->x, enemy->y, Get(enemy, hnl::hp).ToText().c_str(), pointer_x_, pointer_y_, p.now.x,
                     p.now.y, at.reached ? "" : " (towards it)");
    // A barrel near him on the line of fire bursts at the shot and takes him
    // with it: the shot waits until the line is clear of it.
    if (BarrelOnTheLine(px, py - 20, lx, ly)) return;
    std::string gun = Get(Hud(), hnl::current_item).ToText();
    if (Automatic(gun)) {
        if (step_ < burst_rest_until_) return;
        burst_ = Pressed(1) ? burst_ + 1 : 0;
        if (burst_ >= BURST_STEPS) {
            burst_rest_until_ = step_ + BURST_REST;
            burst_ = 0;
            return;
        }
        p.now.buttons.insert(1);
        return;
    }
    const hnl::Gun* kind = hnl::Gun_Find(gun);
    bool ready = kind && Get(Hud(), kind->clip).Real() > 0 && Get(Hud(), hnl::can_shoot).Real() == 1;
    if (ready && !Pressed(1)) p.now.buttons.insert(1);
}

bool RouteBot::BarrelOnTheLine(double x0, double y0, double x1, double y1) {
    hnl::Frame frame(nullptr, nullptr);
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) {
        if (!i->IsLive() || i->objectIndex != hnl::barrel.index) continue;
        if (std::hypot(i->x - x0, i->y - y0) > BARREL_KEEP_OFF) continue;
        if (hnl::collision_line(x0, y0, x1, y1, hnl::Value(static_cast<double>(i->id)), true, false) !=
            hnl::noone.Number())
            return true;
    }
    return false;
}

CObjectInstance* RouteBot::BarrelToShoot(double px, double py) {
    CObjectInstance* best = nullptr;
    double best_distance = 800;
    for (CObjectInstance* b = Run_Room ? Run_Room->active.head : nullptr; b; b = b->next) {
        if (!b->IsLive() || b->objectIndex != hnl::barrel.index) continue;
        double d = std::hypot(b->x - px, b->y - py);
        if (d <= BARREL_KEEP_OFF || d >= best_distance) continue;
        auto [bx, by] = AimPoint(b);
        if (!ClearLine(px, py - 20, bx, by)) continue;
        bool beside = false;
        for (CObjectInstance* e = Run_Room->active.head; e && !beside; e = e->next)
            beside = IsEnemy(e) && std::hypot(e->x - b->x, e->y - b->y) < 350;
        if (beside) best = b, best_distance = d;
    }
    return best;
}

bool RouteBot::StillLies(CObjectInstance* instance) {
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next)
        if (i == instance) return i->IsLive();
    return false;
}

// The thing lying nearest the player's place (by the distance along) for
// which `is` holds, within `along` pixels along and `updown` up or down.
CObjectInstance* RouteBot::NearestLying(double px, double py, double along, double updown,
                                        const std::function<bool(CObjectInstance*)>& is) {
    CObjectInstance* best = nullptr;
    double best_distance = along;
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) {
        if (!i->IsLive() || !is(i)) continue;
        double distance = std::abs(i->x - px);
        if (std::abs(i->y - py) < updown && distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

// A gun lying within `along` pixels along and 160 up or down, not passed
// by and not on spikes (one dropped into a spiked pit is let lie).
CObjectInstance* RouteBot::NearestGun(double px, double py, const std::set<CObjectInstance*>& passed, double along) {
    return NearestLying(px, py, along, 160, [&](CObjectInstance* i) {
        if (passed.count(i) || hnl::Gun_Find(Object_GetName(i->objectIndex)) == nullptr) return false;
        hnl::Frame frame(nullptr, nullptr);
        return hnl::collision_rectangle(i->x - 8, i->y, i->x + 8, i->y + 64, hnl::spikes, false, true) ==
               hnl::noone.Number();
    });
}

// Whether a gun within 700 pixels along hangs or falls above the player,
// higher than a gun is looted from (one dropped by an enemy killed in the
// air, still in its hand or on its way down).
bool RouteBot::GunAbove(double px, double py) {
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next)
        if (i->IsLive() && std::abs(i->x - px) < 700 && i->y < py - 160 &&
            hnl::Gun_Find(Object_GetName(i->objectIndex)) != nullptr)
            return true;
    return false;
}

namespace {

// A helmet that can be worn (not a broken one).
bool WearableHelmet(CObjectInstance* i) {
    std::string name = Object_GetName(i->objectIndex);
    bool broken = name.size() > 7 && name.compare(name.size() - 7, 7, "_broken") == 0;
    return !broken && Object_IsChildOf(Object_Get(i->objectIndex), hnl::helmet_generic.index);
}

}  // namespace

// A helmet lying within 300 pixels along and 120 up or down.
CObjectInstance* RouteBot::NearestHelmet(double px, double py) { return NearestLying(px, py, 300, 120, WearableHelmet); }

// A helmet of the kind last worn lying as near as a gun is looted from
// (700 pixels along, 160 up or down), but for those passed by.
CObjectInstance* RouteBot::KnockedOffHelmet(double px, double py, const std::set<CObjectInstance*>& passed) {
    return NearestLying(px, py, 700, 160, [&](CObjectInstance* i) {
        return !passed.count(i) && WearableHelmet(i) && last_helmet_ == Object_GetName(i->objectIndex);
    });
}

int RouteBot::SlotOf(const std::string& item) {
    hnl::Value slots = Get(Hud(), hnl::slots);
    for (int n = 0; n < 9; n++)
        if (slots[n].ToText() == item) return n;
    return -1;
}

namespace {

// How far the camera leans towards the pointer, as a share of the view's
// size per half view the pointer stands off its middle: the player's
// camera's own table (Game/player/Player_Camera.cpp), twice that under the
// gol sniper's helmet.
double CameraLean(const std::string& item, bool scope) {
    if (item == "sniper" || item == "rail") return scope ? 4.0 / 3 : 1.0 / 3;
    if (item == "hsniper") return scope ? 4.0 / 3 : 1.0 / 2;
    if (item == "laser") return 4.0 / 7;
    if (item == "pistol") return 3.0 / 7;
    if (item == "carbine") return 1.0 / 2;
    return 1.0 / 3;
}

}  // namespace

RouteBot::Aiming RouteBot::Aim(double tx, double ty, double from_x, double from_y) {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    IO_MouseToRoom(0, 0, &x0, &y0);
    IO_MouseToRoom(1000, 1000, &x1, &y1);
    double bx = (x1 - x0) / 1000.0, by = (y1 - y0) / 1000.0;
    if (bx <= 0 || by <= 0) return {kWindowWidth / 2, kWindowHeight / 2, false};
    CObjectInstance* guy = Player();
    CObjectInstance* page = First(hnl::swagger_manager);
    CObjectInstance* menu = First(hnl::menu_manager);
    bool stands = !guy || (page && Get(page, hnl::visible).Real() != 0) || (menu && Get(menu, hnl::visible).Real() != 0);
    double lean = 0;
    if (!stands) {
        lean = CameraLean(Get(Hud(), hnl::current_item).ToText(), First(hnl::sniper_zoom) != nullptr);
        if (Get(Hud(), hnl::helmet).ToText() == "sgol_helmet") lean *= 2;
    }
    // The room point under window point w along an axis once the step's
    // camera has leant: the view starts at `view` (its size `size`, the
    // room `room` long), the player stands at `at`; r = origin + b w with
    // the view as it is.
    auto under = [&](double w, double origin, double b, double view, double size, double room, double at) {
        double offset = std::clamp((origin + b * w - (view + size / 2)) / (size / 2), -1.0, 1.0);
        double leant = stands ? view : std::clamp(at + 16 - size / 2 + offset * size * lean, 0.0, room - size);
        return origin - view + b * w + leant;
    };
    double gx = Get(guy ? guy : Hud(), hnl::x).Real(), gy = Get(guy ? guy : Hud(), hnl::y).Real();
    hnl::Value vx = hnl::global[hnl::view_xview][0], vy = hnl::global[hnl::view_yview][0];
    hnl::Value vw = hnl::global[hnl::view_wview][0], vh = hnl::global[hnl::view_hview][0];
    double room_w = hnl::Value(hnl::global[hnl::room_width]).Real();
    double room_h = hnl::Value(hnl::global[hnl::room_height]).Real();
    auto ux = [&](double w) { return under(w, x0, bx, vx.Real(), vw.Real(), room_w, gx); };
    auto uy = [&](double w) { return under(w, y0, by, vy.Real(), vh.Real(), room_h, gy); };
    // What the window reaches (a few pixels in from its edges), and the
    // point towards the target from `from` that lies within it.
    const double margin = 8;
    double left = ux(margin), right = ux(kWindowWidth - 1 - margin);
    double top = uy(margin), bottom = uy(kWindowHeight - 1 - margin);
    double s = 1;
    auto fit = [&](double from, double to, double low, double high) {
        if (to < low && from < to) s = std::min(s, 0.0);
        if (to < low && from > to) s = std::min(s, (from - low) / (from - to));
        if (to > high && from > to) s = std::min(s, 0.0);
        if (to > high && from < to) s = std::min(s, (high - from) / (to - from));
    };
    fit(from_x, tx, left, right);
    fit(from_y, ty, top, bottom);
    bool reached = s >= 1;
    tx = from_x + (tx - from_x) * std::max(s, 0.0), ty = from_y + (ty - from_y) * std::max(s, 0.0);
    // The window point under which the target comes (the room point under
    // it grows with it).
    auto solve = [](const auto& f, double target, double high) {
        double lo = 0, hi = high;
        for (int k = 0; k < 24; k++) {
            double mid = (lo + hi) / 2;
            (f(mid) < target ? lo : hi) = mid;
        }
        return int(std::lround((lo + hi) / 2));
    };
    return {solve(ux, tx, kWindowWidth - 1), solve(uy, ty, kWindowHeight - 1), reached};
}
