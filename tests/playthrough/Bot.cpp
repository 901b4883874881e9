#include "tests/playthrough/Bot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <tuple>

#include "Files/IO/IO_Record.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Record.h"
#include "Files/Run/Run_State.h"
#include "Game/damage/Guns.h"
#include "Linux/SystemM.h"
#include "tests/playthrough/WindowPoint.h"

namespace {

// How near an axe or a cleaver is let come: beyond its swing's reach.
constexpr double KEEP_OFF = 260;
// The title's buttons: Load (where New stands on a fresh install) and,
// once it has faded in, slot 1 in its place.
constexpr int TITLE_FIRST_CLICK = 331, TITLE_SLOT_CLICK = 352;

bool Tracing() { return std::getenv("PLAYTHROUGH_TRACE") != nullptr; }

// Whether a floor or a one-way top lies under x for a body at y (a few
// pixels under its feet).
bool FloorUnder(double x, double y) {
    hnl::Frame frame(nullptr, nullptr);
    return hnl::collision_point(x, y + 40, hnl::block, false, true) != hnl::noone.Number() ||
           hnl::collision_point(x, y + 40, hnl::two_way_generic, false, true) != hnl::noone.Number();
}

}  // namespace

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

void RouteBot::Step(ScriptedStep now) {
    uint8_t record[IO_RECORD_SIZE];
    input_.Encode(++step_, now, record);
    pointer_x_ = now.x, pointer_y_ = now.y;
    last_keys_ = now.keys;
    std::fwrite(record, 1, IO_RECORD_SIZE, feed_);
    std::fflush(feed_);
    Frame();
    std::string room = RoomName();
    CObjectInstance* guy = Player();
    bool changed = room != room_;
    if (changed) entered_.push_back(room), entered_step_ = step_;
    room_ = room;
    bool saved = SaveWritten();
    if (changed || saved || (guy && step_ - last_point_ >= 300)) Point(changed || saved);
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
        case Act::Unlock: return "lock";
        case Act::Take:
        case Act::Lever: return m.what;
        default: return nullptr;
    }
}

std::string RouteBot::PlayMove(const Move& given, const std::string& next_room) {
    Move m = given;
    // A way to a place names its object: the way goes to the one nearest.
    std::string place = m.act == Act::Way && m.what && std::string(m.what).rfind("place ", 0) == 0
                            ? std::string(m.what).substr(6)
                            : std::string();
    const char* target = place.empty() ? Target(m) : place.c_str();
    const bool fighting = !place.empty() && Object_Find(target) >= 0 &&
                          Object_IsChildOf(Object_Get(Object_Find(target)), hnl::enemy_generic.index);
    if (m.x == 0 && m.y == 0 && target && RoomName() == m.room && Player()) {
        CObjectInstance* at = Nearest(target, Get(Player(), hnl::x).Real(), Get(Player(), hnl::y).Real());
        // The way to an enemy already killed on the way is walked.
        if (!at && fighting) return "";
        // So is the way to, and the taking of, a thing picked up already
        // (two lying together go at one click, a crate at a touch); a lock
        // left without its key still says so when it is opened.
        static const std::set<std::string> taken_along = {"key", "key_low", "memory", "torch", "pistol_shells"};
        if (!at && (m.act == Act::Take || !place.empty()) && taken_along.count(target)) return "";
        if (!at) return std::string("no ") + target + " in " + m.room;
        m.x = at->x, m.y = at->y;
    }
    ScriptedStep now;
    int stuck = 0, jump = 0, aimed = 0, hop = 0, stalled = 0, vault = 0, vault_key = 0, paged = -100;
    int above = 0, descend_key = 0;
    double last_hp = -1;
    CObjectInstance* looting = nullptr;
    CObjectInstance* hat = nullptr;  // a helmet knocked off in a fight
    std::set<CObjectInstance*> passed;
    bool dive = true;
    double before_x = -1, before_y = -1;
    int budget = m.act == Act::Slides || m.act == Act::Stand ? 4000 : 1500;
    Following following, to_crate;
    for (int k = 0; k < budget && Running(); k++) {
        now.x = pointer_x_, now.y = pointer_y_;
        now.keys.clear();
        now.buttons.clear();
        if (m.act == Act::Title) {
            if (RoomName() != "zibbo" && RoomName() != "menu") return "";
            int next = step_ + 1;
            if (next >= TITLE_FIRST_CLICK - 1) now.x = 512, now.y = 320;
            if (next == TITLE_FIRST_CLICK || next == TITLE_SLOT_CLICK) now.buttons = {1};
            Step(now);
            continue;
        }
        if (m.act == Act::NewGame) {
            // New stands lower than Load; the slots come up where Load was.
            if (RoomName() == m.room) return "";
            int next = step_ + 1;
            if (RoomName() == "zibbo" || RoomName() == "menu") {
                if (next >= TITLE_FIRST_CLICK - 1) now.x = 512, now.y = next < TITLE_FIRST_CLICK + 5 ? 448 : 320;
                if (next == TITLE_FIRST_CLICK || next == TITLE_SLOT_CLICK) now.buttons = {1};
            } else if (step_ - paged > 34) {
                now.keys.insert(KEY_SPACE);
                paged = step_;
            }
            Step(now);
            continue;
        }
        if (m.act == Act::Quit) {
            // Escape, the pause menu's Main Menu, and on the title Exit.
            ++aimed;
            if (RoomName() == "menu" && aimed > 20) {
                now.x = 512, now.y = 590;
                if (aimed % 60 == 0) now.buttons = {1};
                if (!Running()) return "";
            } else if (RoomName() != "menu" && RoomName() != "zibbo") {
                if (aimed == 1) now.keys.insert(KEY_ESCAPE);
                now.x = 512, now.y = 576;
                if (aimed == 16) now.buttons = {1};
            }
            Step(now);
            if (!Running()) return "";
            continue;
        }
        if (RoomName() != m.room) {
            if (m.act == Act::Climb || m.act == Act::Leave || m.act == Act::Swim || m.act == Act::Dive ||
                m.act == Act::Stand || m.act == Act::Slides ||
                (m.act == Act::Way && std::string(m.what).rfind("exit ", 0) == 0))
                return "";
            // A walk over a hole in the floor ends in the room below.
            if (RoomName() == next_room) return "";
            return "left " + std::string(m.room) + " for " + RoomName();
        }
        // Slides that come up (a story's, the ending's) hold the game:
        // Space once one has been up for a second and a bit.
        if (m.act == Act::Slides || First(hnl::intro_manager)) {
            if (First(hnl::intro_manager) && step_ - paged > 36) {
                now.keys.insert(KEY_SPACE);
                paged = step_;
            }
            Step(now);
            continue;
        }
        CObjectInstance* guy = Player();
        if (!guy) {
            Step(now);
            continue;
        }
        double x = Get(guy, hnl::x).Real();
        stuck = std::abs(x - before_x) < 0.5 ? stuck + 1 : 0;
        // Still in the air (a walk may end mid-jump): out of reach of what
        // lies on the floor.
        bool falling = std::abs(Get(guy, hnl::y).Real() - before_y) >= 0.5;
        before_x = x;
        before_y = Get(guy, hnl::y).Real();
        int toward = m.x > x ? KEY_D : KEY_A;
        switch (m.act) {
            case Act::Title:
            case Act::NewGame:
            case Act::Quit:
            case Act::Slides: break;
            case Act::Stand: break;
            case Act::Way: {
                // A way to an enemy ends once it is in sight on the level,
                // within a shot's reach: the fight goes on from there.
                if (fighting) {
                    CObjectInstance* enemy = Nearest(place.c_str(), x, before_y);
                    if (!enemy) {
                        Step(now);
                        return "";
                    }
                    if (std::abs(enemy->x - x) < 400 && std::abs(enemy->y - before_y) < 100 &&
                        ClearLine(x, before_y - 20, enemy->x, enemy->y - 20)) {
                        Step(now);
                        return "";
                    }
                }
                // Come into the room in the air (up through its floor, the
                // player rises on), the way starts from where he lands.
                if (!following.way && Get(Player(), hnl::in_water).Real() == 0 && Airborne(Player())) break;
                if (!following.way) {
                    std::string why = StartWay(m, &following);
                    if (!why.empty()) return why;
                }
                std::string why = FollowWay(&following, falling, &now);
                if (why == "done") {
                    Step(now);
                    return "";
                }
                if (!why.empty()) return why;
                break;
            }
            case Act::Walk:
                if (std::abs(x - m.x) < 8) {
                    Step(now);
                    return "";
                }
                now.keys.insert(toward);
                break;
            case Act::Save:
                // Written since the room was entered (a way onto the
                // fountain saves as it arrives).
                if (save_written_ > 0 && save_written_ >= entered_step_) {
                    for (int wait = 0; wait < 15; wait++) Idle();
                    return "";
                }
                if (std::abs(x - m.x) > 6) now.keys.insert(toward);
                break;
            case Act::Heal: {
                if (std::abs(x - m.x) > 6) {
                    now.keys.insert(toward);
                    break;
                }
                // Full, or as full as the fountain makes it (it stops a
                // hair short of 100 from some values).
                double hp = Get(Hud(), hnl::hp).Real();
                stalled = hp > last_hp ? 0 : stalled + 1;
                last_hp = hp;
                if (hp >= 100 || (hp > 99 && stalled >= 10)) {
                    Step(now);
                    return "";
                }
                if (++aimed > 400) return "the health fountain did not heal";
                break;
            }
            case Act::Bench: {
                std::string done = BuyAtBench(m, &now, &aimed);
                if (done == "done") {
                    Step(now);
                    return "";
                }
                if (!done.empty()) return done;
                break;
            }
            case Act::Fight: {
                CObjectInstance* quarry = m.what ? Nearest(m.what, x, before_y) : NearestEnemy(x, before_y, 1e9);
                if (!quarry) {
                    Step(now);
                    return "";
                }
                // Within the gun's reach of it (nearer in an arena, where
                // every round must tell), nearer while a wall is in the way,
                // and off a ledge above or below it.
                double dx = quarry->x - x;
                bool open = ClearLine(x, before_y - 20, quarry->x, quarry->y - 20);
                bool level = std::abs(quarry->y - before_y) < 100;
                bool bound = m.x > 0 && (dx >= 0 ? x >= m.x : x <= m.x);
                // (The hunter's pellets lose their force as they fly: it is
                // fired from close by.)
                double reach = Get(Hud(), hnl::current_item).ToText() == "hunter" ? 140
                               : First(hnl::hold_doors)                          ? 300
                                                                                 : 450;
                if ((std::abs(dx) > (open ? reach : 100) || !level) && !bound) now.keys.insert(dx >= 0 ? KEY_D : KEY_A);
                // Kept above the quarry by a ledge that it stays under (a
                // walk towards it turns on the ledge): after a while on in
                // one direction, turning at a wall, until the player drops.
                bool below = quarry->y - before_y >= 100;
                if (!below || bound) {
                    above = 0, descend_key = 0;
                } else if (++above > 90) {
                    if (!descend_key) descend_key = dx >= 0 ? KEY_D : KEY_A;
                    if (stuck == 20) descend_key = descend_key == KEY_D ? KEY_A : KEY_D;
                    now.keys.erase(KEY_A), now.keys.erase(KEY_D);
                    now.keys.insert(descend_key);
                }
                // A quarry kept under the player's level leads him on: not
                // out of the room by its edge, where he turns.
                {
                    double width = hnl::Value(hnl::global[hnl::room_width]).Real();
                    bool out_right = x > width - 160 && now.keys.count(KEY_D);
                    bool out_left = x < 160 && now.keys.count(KEY_A);
                    if (out_right || out_left) {
                        now.keys.erase(KEY_A), now.keys.erase(KEY_D);
                        descend_key = out_right ? KEY_A : KEY_D;
                        now.keys.insert(descend_key);
                    }
                }
                // The roach bosses' guns find the head: jumped under all the
                // while, a moving mark.
                // (Not under a one-way top, which the shots do not pass and a
                // jump would go up through.)
                bool gunner = quarry->objectIndex == hnl::bffroach.index || quarry->objectIndex == hnl::aroach.index;
                bool roofed = false;
                {
                    hnl::Frame frame(nullptr, nullptr);
                    roofed = hnl::collision_rectangle(x - 8, before_y - 200, x + 8, before_y - 40,
                                                      hnl::two_way_generic, false, true) != hnl::noone.Number();
                }
                if (gunner && !falling && !roofed && hop == 0) hop = 20;
                if (level && Melee(quarry)) {
                    // An axe or a cleaver is fought from beyond its swing:
                    // backed away from while nearer than that, jumped over
                    // once a wall is at the player's back and the arm has
                    // swung (it rests a while after a blow).
                    CObjectInstance* arm = ArmOf(quarry);
                    bool resting =
                        arm && Get(arm, hnl::shooting).Real() == 0 && Get(arm, hnl::can_shoot).Real() < -25;
                    double width = hnl::Value(hnl::global[hnl::room_width]).Real();
                    bool cornered = dx >= 0 ? x < 200 : x > width - 200;
                    if (vault > 0) {
                        now.keys.insert(vault_key);
                        if (--vault == 0) vault_key = 0;
                    } else if (std::abs(dx) < KEEP_OFF) {
                        now.keys.erase(KEY_A), now.keys.erase(KEY_D);
                        if (!cornered) {
                            now.keys.insert(dx >= 0 ? KEY_A : KEY_D);
                        } else if (resting || std::abs(dx) < 120) {
                            vault_key = dx >= 0 ? KEY_D : KEY_A;
                            vault = 40;
                            hop = 20;
                            now.keys.insert(vault_key);
                        }
                    }
                    if (Tracing())
                        std::fprintf(stderr, "  fight dx %.0f arm %s/%s hp %s%s\n", dx,
                                     arm ? Get(arm, hnl::shooting).ToText().c_str() : "-",
                                     arm ? Get(arm, hnl::can_shoot).ToText().c_str() : "-",
                                     Get(quarry, hnl::hp).ToText().c_str(), vault ? " vault" : "");
                }
                // Headless in armour no round goes through, it bleeds to
                // death by itself: kept away from, at the far end of the room.
                if (Get(quarry, hnl::headless).Real() == 1 && Get(quarry, hnl::armor_scalar).Real() > 100 &&
                    Get(quarry, hnl::armorless).Real() != 1) {
                    double width = hnl::Value(hnl::global[hnl::room_width]).Real();
                    double far = quarry->x < width / 2 ? width - 160 : 160;
                    now.keys.erase(KEY_A), now.keys.erase(KEY_D);
                    if (std::abs(x - far) > 24) now.keys.insert(far > x ? KEY_D : KEY_A);
                }
                if (Armed() < 0) {
                    // Out of rounds: to an ammunition crate lying in the
                    // room, which fills the reserves again.
                    // The designed way to it, wherever in the room it lies.
                    CObjectInstance* crate = Nearest("pistol_shells", x, before_y);
                    if (!crate)
                        return "nothing left to fight with in " + std::string(m.room) + ", the enemy's health at " +
                               Get(quarry, hnl::hp).ToText();
                    now.keys.clear();
                    if (!to_crate.way) {
                        Move to{m.room, Act::Way, crate->x, crate->y, 0, "place pistol_shells"};
                        std::string why = StartWay(to, &to_crate);
                        if (!why.empty()) return why;
                    }
                    std::string why = FollowWay(&to_crate, falling, &now);
                    if (why == "done") {
                        // Not taken at the way's end: on over it.
                        to_crate = Following{};
                        now.keys.insert(crate->x > x ? KEY_D : KEY_A);
                    } else if (!why.empty()) {
                        return why;
                    }
                } else {
                    to_crate = Following{};
                }
                // A helmet knocked off in the fight is taken up again when
                // it lies near on the level: else the head takes the shots.
                hat = Get(Hud(), hnl::helmet).ToText() == "none" ? NearestHelmet(x, before_y) : nullptr;
                if (hat && std::abs(hat->x - x) > 40) {
                    now.keys.erase(KEY_A), now.keys.erase(KEY_D);
                    now.keys.insert(hat->x > x ? KEY_D : KEY_A);
                }
                break;
            }
            case Act::Snipe: {
                CObjectInstance* quarry = Nearest(m.what, x, before_y);
                if (!quarry) {
                    Step(now);
                    return "";
                }
                if (Tracing())
                    std::fprintf(stderr, "  snipe %s at %.0f,%.0f hp %s\n", m.what, quarry->x, quarry->y,
                                 Get(quarry, hnl::hp).ToText().c_str());
                if (std::abs(x - m.x) > 12) now.keys.insert(toward);
                // Up out of the water, with a leap at its surface.
                if (Get(guy, hnl::in_water).Real() != 0) now.keys.insert(k % 8 < 6 ? KEY_W : KEY_D);
                if (Armed() < 0) return "nothing left to fight with in " + std::string(m.room);
                break;
            }
            case Act::Loot: {
                // The gun gone for stays the one gone for while it lies there
                // (the way to it may climb or swim away from its height).
                CObjectInstance* gun = looting && StillLies(looting) && !passed.count(looting)
                                           ? looting
                                           : NearestGun(x, before_y, passed);
                if (!gun) {
                    Step(now);
                    return "";
                }
                if (gun != looting) looting = gun, aimed = 0;
                if (Tracing())
                    std::fprintf(stderr, "  loot %s at %.0f,%.0f aimed %d\n", Object_GetName(gun->objectIndex), gun->x,
                                 gun->y, aimed);
                if (std::abs(x - gun->x) > 40) {
                    // One behind a wall the walk cannot pass is let lie.
                    if (stuck > 60) {
                        passed.insert(gun);
                        break;
                    }
                    now.keys.insert(gun->x > x ? KEY_D : KEY_A);
                    break;
                }
                std::tie(now.x, now.y) =
                    WindowPoint((Get(gun, hnl::bbox_left).Real() + Get(gun, hnl::bbox_right).Real()) / 2,
                                (Get(gun, hnl::bbox_top).Real() + Get(gun, hnl::bbox_bottom).Real()) / 2);
                if (falling && aimed < 4 && Get(guy, hnl::in_water).Real() == 0) break;
                if (++aimed == 4) now.buttons = {2};
                // One that stays (a full reserve) is passed by.
                if (aimed == 12) passed.insert(gun);
                break;
            }
            case Act::Climb:
                if (std::abs(x - m.x) > 24) now.keys.insert(toward);
                jump = (jump + 1) % 16;
                if (jump < 13) now.keys.insert(KEY_W);
                break;
            case Act::Leave: now.keys.insert(m.key); break;
            case Act::Dive: now.keys.insert(std::abs(x - m.x) > 16 ? toward : KEY_S); break;
            case Act::Swim:
                now.keys.insert(KEY_D);
                now.keys.insert(x < m.x ? KEY_W : KEY_S);
                break;
            case Act::Drop: {
                int slot = SlotOf(m.what);
                if (slot < 0) {
                    Step(now);
                    return "";
                }
                if (Get(Hud(), hnl::current_item).ToText() != m.what) {
                    if (k % 4 == 0) now.keys.insert('1' + slot);
                } else if (k % 6 == 0) {
                    now.keys.insert(KEY_X);
                }
                if (++aimed > 200) return std::string("the ") + m.what + " was not dropped";
                break;
            }
            case Act::Take:
            case Act::Lever:
            case Act::Panel:
            case Act::Unlock:
                if (std::abs(x - m.x) > 40) {
                    now.keys.insert(toward);
                    break;
                }
                std::tie(now.x, now.y) = WindowPoint(m.x, m.y);
                if (CObjectInstance* item = m.what ? Nearest(m.what, m.x, m.y) : nullptr)
                    std::tie(now.x, now.y) =
                        WindowPoint((Get(item, hnl::bbox_left).Real() + Get(item, hnl::bbox_right).Real()) / 2,
                                    (Get(item, hnl::bbox_top).Real() + Get(item, hnl::bbox_bottom).Real()) / 2);
                if (m.act == Act::Take) {
                    // The pointer rests on the item a few steps, then the
                    // right button takes it.
                    if (falling && aimed < 4 && Get(guy, hnl::in_water).Real() == 0) break;
                    if (++aimed == 4) now.buttons = {2};
                    if (aimed == 10) {
                        Step(now);
                        return "";
                    }
                } else if (m.act == Act::Lever) {
                    CObjectInstance* lever = Nearest(m.what, m.x, m.y);
                    if (!lever) return "no lever in " + std::string(m.room);
                    if (Get(lever, hnl::position).Real() == 1) {
                        Step(now);
                        return "";
                    }
                    // The pointer rests on it a few steps, then the right
                    // button pulls it (again while it stays off).
                    if (++aimed % 12 == 4) now.buttons = {2};
                    if (aimed > 120) return "the lever did not switch on";
                } else {
                    // A door stands until its opening has played.
                    bool panel = m.act == Act::Panel;
                    auto gone = [&](const char* object) {
                        CObjectInstance* i = Nearest(object, m.x, m.y);
                        return !i || std::hypot(i->x - m.x, i->y - m.y) > 80;
                    };
                    bool taken = panel ? gone("memslot") : gone("lock");
                    if (taken && (panel || gone("door"))) {
                        Step(now);
                        return "";
                    }
                    if (taken) break;
                    // The access unit or the key is picked by its slot's
                    // number key.
                    const char* item = panel ? "memory" : "key";
                    int slot = SlotOf(item);
                    if (slot < 0) return std::string("no ") + item + " for the " + (panel ? "panel" : "lock");
                    if (Get(Hud(), hnl::current_item).ToText() != item && k % 4 == 0) now.keys.insert('1' + slot);
                    if (++aimed > 200)
                        return std::string("the ") + (panel ? "panel" : "lock") + " did not take the " + item;
                }
                break;
        }
        for (double at : m.hops)
            if (std::abs(x - at) < 24 && !falling && hop == 0) hop = 20;
        if (hop > 0 && (hop-- > 12 || hop < 10)) now.keys.insert(KEY_W);
        // Armed, the player fires at the nearest enemy in sight on its way
        // (the pointer stays on what a take or a pull aims at).
        bool pointing = m.act == Act::Take || m.act == Act::Lever || m.act == Act::Panel || m.act == Act::Unlock ||
                        m.act == Act::Loot || m.act == Act::Bench || m.act == Act::Drop;
        if (!pointing) Fire(x, before_y, k, &now);
        if (m.act == Act::Fight && hat && std::abs(hat->x - x) <= 90) {
            std::tie(now.x, now.y) = WindowPoint((Get(hat, hnl::bbox_left).Real() + Get(hat, hnl::bbox_right).Real()) / 2,
                                                 (Get(hat, hnl::bbox_top).Real() + Get(hat, hnl::bbox_bottom).Real()) / 2);
            now.buttons.clear();
            if (k % 6 == 3) now.buttons = {2};
        }
        // A help card that comes up is put away with Space.
        CObjectInstance* cue = First(hnl::cue_manager);
        if (cue && Get(cue, hnl::visible).Real() == 1 && k % 2 == 0 && m.act != Act::Bench)
            now.keys.insert(KEY_SPACE);
        // So is the upgrade page that a jump into a bench on the way opens
        // (once it has been up a moment).
        CObjectInstance* page = First(hnl::swagger_manager);
        if (page && Get(page, hnl::visible).Real() == 1 && m.act != Act::Bench && k % 20 == 19)
            now.keys.insert(KEY_SPACE);
        // What stops a walk is jumped on land; in the water the player swims
        // up over it and, stopped again, dives to an opening lower down.
        bool swimming = Get(guy, hnl::in_water).Real() != 0;
        bool on_the_way =
            ((m.act == Act::Take || m.act == Act::Panel || m.act == Act::Unlock) && std::abs(x - m.x) > 40) ||
            ((m.act == Act::Heal || m.act == Act::Save) && std::abs(x - m.x) > 6) ||
            (m.act == Act::Dive && std::abs(x - m.x) > 16);
        bool closing_in =
            (m.act == Act::Fight || m.act == Act::Loot) && (now.keys.count(KEY_A) || now.keys.count(KEY_D));
        if (m.act == Act::Way && following.way && following.index < following.way->steps.size()) {
            const std::string& move = following.way->steps[following.index].move;
            on_the_way = move == "walk" || move == "drop" || (move == "leave" && !now.keys.count(KEY_W));
        }
        if ((m.act == Act::Walk || m.act == Act::Leave || m.act == Act::Lever || on_the_way || closing_in) &&
            stuck >= 6 && jump == 0 && (swimming || !last_keys_.count(KEY_W))) {
            // A stroke up (or down) or a jump runs its course before the next
            // is tried: swimming up over what stops the way takes longer than
            // a jump. (On land the key is let go a step between two jumps: a
            // held key jumps once.)
            dive = swimming && !dive;
            jump = swimming && !dive ? 40 : 14;
        }
        if (m.act != Act::Climb && m.act != Act::Bench && jump > 0) {
            now.keys.insert(dive ? KEY_S : KEY_W);
            jump--;
        }
        Step(now);
    }
    return Running() ? std::string("the move in ") + m.room + " did not end" : "the game ended";
}

// At the bench: under it and up into it until its page opens; on the page
// the pointer rests on the button of each wanted upgrade the points pay for,
// then the left button buys it; once nothing more is bought, Space puts the
// page away. Answers "done" when the page is away again, "" to go on, else
// what went wrong.
std::string RouteBot::BuyAtBench(const Move& m, ScriptedStep* now, int* aimed) {
    CObjectInstance* page = First(hnl::swagger_manager);
    CObjectInstance* bench = Nearest("swag_bench", m.x, 0);
    if (!page || !bench) return "no upgrade bench in " + std::string(m.room);
    double x = Get(Player(), hnl::x).Real();
    bool open = Get(page, hnl::visible).Real() == 1;
    if (!open) {
        if (*aimed > 0) return "done";  // bought and put away
        // Under it, a jump now and then: the bench bobs, and a jump that
        // came short is not made again while the key stays down.
        if (std::abs(x - bench->x) > 6) now->keys.insert(bench->x > x ? KEY_D : KEY_A);
        else if (Steps() % 30 < 15) now->keys.insert(KEY_W);
        return "";
    }
    double points = Get(page, hnl::upgrades_available).Real();
    CObjectInstance* buy = nullptr;
    for (const std::string& name : Wanted()) {
        for (CObjectInstance* b : Instances(hnl::swagger_clickable_generic)) {
            if (Get(b, hnl::swag_name).ToText() != name || Get(b, hnl::swag_visible).Real() != 1) continue;
            double unlocks = Get(b, hnl::unlocks).Real(), cap = Get(b, hnl::unlock_cap).Real();
            bool more = unlocks < cap || (cap < 0 && unlocks == 0) || Get(b, hnl::uncappable).Real() == 1;
            if (more && Get(b, hnl::swag_price).Real() <= points) buy = b;
        }
        if (buy) break;
    }
    ++*aimed;
    if (buy) {
        std::tie(now->x, now->y) = WindowPoint(buy->x, buy->y);
        // The page takes a moment to come up; the press comes once the
        // pointer has rested on the button.
        if (*aimed % 20 == 19) now->buttons = {1};
    } else if (*aimed % 20 == 19) {
        now->keys.insert(KEY_SPACE);
    }
    if (*aimed > 600) return "the upgrade page did not go away";
    return "";
}

// In the air until the feet are on the ground or on a one-way top: the
// game's ground contact reaches a few pixels under the feet (and a one-way
// top counts while rising through it), so landed once the vertical speed
// has settled too (a walk down a slope keeps a little).
bool RouteBot::Airborne(CObjectInstance* guy) {
    // (The game's own marks of standing also count a one-way top the body
    // rises through: the feet are looked under here, for a floor or a top
    // they rest on and are not inside of.)
    hnl::Frame frame(nullptr, nullptr);
    double left = Get(guy, hnl::bbox_left).Real(), right = Get(guy, hnl::bbox_right).Real();
    double bottom = Get(guy, hnl::bbox_bottom).Real();
    auto under = [&](const hnl::Object& piece, double from, double to) {
        return hnl::collision_rectangle(left, bottom + from, right, bottom + to, piece, false, true) !=
               hnl::noone.Number();
    };
    bool ground = under(hnl::block, 1, 3) || (under(hnl::two_way_generic, 1, 3) && !under(hnl::two_way_generic, -6, -3));
    return !ground || std::abs(Get(guy, hnl::vsp).Real()) > 2.5;
}

// The way to the move's target from where the player stands (the start
// nearest), taken up at the point along it nearest the player: a player
// come from an earlier move in the room goes on from there.
std::string RouteBot::StartWay(const Move& m, Following* f) {
    if (!ways_read_) {
        std::string path = PLAYTHROUGH_SOURCE "/../../tools/rooms/ways.txt";
        std::string text = ReadFile(path);
        if (text.empty()) return "no designed ways in " + path;
        std::string error;
        ways_ = ReadWays(text, &error);
        ways_read_ = true;
        if (!error.empty()) return path + ": " + error;
    }
    std::istringstream target(m.what ? m.what : "");
    std::string kind, name;
    target >> kind >> name;
    if ((kind != "exit" && kind != "place") || name.empty()) return "a way goes to \"exit WORD\" or \"place OBJECT\"";
    double x = Get(Player(), hnl::x).Real(), y = Get(Player(), hnl::y).Real();
    f->way = FindWay(ways_, m.room, x, y, kind == "exit", name, m.x, m.y);
    if (!f->way) return "no way through " + std::string(m.room) + " to " + m.what;
    if (!f->way->Walkable()) return "the way through " + std::string(m.room) + " to " + m.what + " is none: " +
                                    f->way->steps.front().reason;
    double best = WayDistance(f->way->from_x, f->way->from_y, x, y);
    f->index = 0;
    for (size_t k = 0; k < f->way->steps.size(); k++) {
        const WayStep& step = f->way->steps[k];
        if (!step.Stands()) continue;
        double d = WayDistance(step.x, step.y, x, y);
        if (d < best) best = d, f->index = d < 48 ? k + 1 : k;
    }
    return "";
}

// The keys of the step of the way the player is on, and the step done when
// its point is reached: a walk or a drop (jumping what stops it), a held
// jump (again from where it landed short), swimming to the point, a dive,
// a leap out of the water, a ride on a moving platform, a gate waited at
// until its door has gone, and the edge left by. Answers "done" at the
// way's end, "" to go on, else what went wrong.
std::string RouteBot::FollowWay(Following* f, bool falling_now, ScriptedStep* now) {
    if (f->index >= f->way->steps.size()) return "done";
    const WayStep& s = f->way->steps[f->index];
    CObjectInstance* guy = Player();
    double x = Get(guy, hnl::x).Real(), y = Get(guy, hnl::y).Real();
    // In the air until the feet are on the ground or on a one-way top (a
    // player standing on a slope or in shallow water moves up and down
    // without falling).
    bool falling = Airborne(guy);
    bool swimming = Get(guy, hnl::in_water).Real() != 0;
    auto toward = [&](double to, double within) {
        if (std::abs(to - x) > within) now->keys.insert(to > x ? KEY_D : KEY_A);
    };
    // A step done goes straight on to the next one's keys in this frame (a
    // frame without them would lose the speed a jump needs).
    auto next = [&] {
        f->index++, f->tries = 0, f->phase = 0, f->still = 0, f->jumped = false;
        if (f->index >= f->way->steps.size()) return std::string("done");
        now->keys.clear();
        return FollowWay(f, falling_now, now);
    };
    // Standing on a later step's point (a jump or a leap carried on past
    // its own), the way goes on from there.
    if (!falling && !swimming) {
        for (size_t k = f->way->steps.size(); k-- > f->index + 1;) {
            const WayStep& later = f->way->steps[k];
            if (later.move == "gate" || later.move == "leave") continue;
            if (std::abs(x - later.x) < 24 && std::abs(y - later.y) < 24) {
                f->index = k, f->tries = 0, f->phase = 0, f->jumped = false;
                return next();
            }
        }
    }
    bool there = std::abs(x - s.x) < 12 && std::abs(y - s.y) < 40;
    if (Tracing())
        std::fprintf(stderr, "  way %zu %s %.0f,%.0f phase %d falling %d at %.0f,%.0f in_water %d\n", f->index,
                     s.move.c_str(), s.x, s.y, f->phase, int(falling), x, y, int(swimming));
    // Crawling off a low way (an S on land), up again first: a crawl is
    // slow.
    if (s.move != "crawl" && Get(guy, hnl::crawling).Real() == 1 && !swimming) {
        if (f->tries++ % 2 == 0) now->keys.insert(KEY_S);
        return "";
    }
    if (++f->tries > 900) return "the way's " + s.move + " to " + std::to_string(int(s.x)) + "," +
                                 std::to_string(int(s.y)) + " in " + f->way->room + " did not end";
    if (s.move == "walk" || s.move == "drop") {
        if (std::abs(x - s.x) < 8 && (!falling || swimming)) return next();
        // A walk on the ground brakes in time to stop at its point (it may
        // be the end of a narrow ledge); one going on into the next step
        // does not.
        double hsp = Get(guy, hnl::hsp).Real(), dx = s.x - x;
        bool last_walk = f->index + 1 >= f->way->steps.size() || f->way->steps[f->index + 1].move != "walk";
        if (s.move == "walk" && !falling && last_walk && hsp * dx > 0 && std::abs(dx) < hsp * hsp / 4 + 4)
            now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
        else
            toward(s.x, 0);
    } else if (s.move == "crawl") {
        // Down on hands and knees (S) where the low way begins, along it to
        // the first place past it to stand, and up again (S) there.
        bool crawling = Get(guy, hnl::crawling).Real() == 1;
        if (!crawling && !falling && std::abs(x - s.x) < 8) return next();
        if (!crawling && std::abs(x - s.x) >= 8) {
            if (!falling && f->phase == 0) now->keys.insert(KEY_S), f->phase = 1;
            else f->phase = 0;
        } else if (crawling && std::abs(x - s.x) < 8) {
            if (f->phase == 0) now->keys.insert(KEY_S), f->phase = 1;
            else f->phase = 0;
        } else {
            toward(s.x, 0);
        }
    } else if (s.move == "jump") {
        // Held from the floor while the jump rises, until the feet are over
        // the point's (a jump held to its top would rise past a one-way top
        // over the point and land there); landed at the point's height,
        // walked on to it; landed short of it, once more.
        if (falling) {
            // In the air the player drifts on: braked once he would
            // overshoot the point (the keys change his speed by 2 a step).
            // Only a jump of this step's own counts as one (phase 2 is its
            // take-off); a fall into the room or off a ledge does not.
            if (f->phase == 2) f->phase = 1;
            double hsp = Get(guy, hnl::hsp).Real(), dx = s.x - x;
            // Up beside a ledge overhead: straight up until the feet are
            // near its top, and over then (drifting on, the head would
            // meet its underside).
            double side = dx > 0 ? 1 : -1;
            bool overhead = false;
            if (s.y < f->from_y - 96 && y > s.y + 8) {
                hnl::Frame frame(nullptr, nullptr);
                overhead = hnl::collision_rectangle(x + side * 9, y - 61, x + side * 30, y, hnl::block, false, true) !=
                           hnl::noone.Number();
            }
            if (overhead) {
                if (hsp * dx > 0) now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
            } else if (hsp * dx > 0 && std::abs(dx) < hsp * hsp / 4 + 4)
                now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
            else
                toward(s.x, 4);
            // Held while rising, to the point's height; a long way short
            // of it, to the jump's top (a hop over a hole needs its length).
            // (Not for a point above the take-off: a one-way top over it
            // would be risen past.)
            bool across = s.y >= f->from_y - 8 && std::abs(s.x - x) > 96;
            if (Get(guy, hnl::vsp).Real() < 0 && (y > s.y + 8 || across)) now->keys.insert(KEY_W);
        } else if ((f->phase == 1 || std::abs(x - s.x) < 48) && std::abs(y - s.y) < 40) {
            if (std::abs(x - s.x) < 8) return next();
            // Stopped on the way on (landed low on a slope under a step):
            // the jump once more.
            f->still = std::abs(x - f->last_x) < 0.5 ? f->still + 1 : 0;
            f->last_x = x;
            if (f->still > 30) f->phase = 0, f->still = 0;
            toward(s.x, 0);
        } else {
            // On the ground short of it: a jump pressed afresh (a held key
            // jumps once).
            // Not before the speed has come round towards the point, and
            // for a long jump not before it is near a walk's.
            // A long one goes from the end of the floor: while there is
            // floor a step ahead and the way is open, on.
            f->phase = 0;
            double hsp = Get(guy, hnl::hsp).Real(), dx = s.x - x;
            // Landed on a one-way top over the point (the jump rose through
            // it on the way): off its nearer end towards the point, to fall
            // there.
            if (f->jumped && s.y > y + 24) {
                double side = dx > 0 ? 1 : -1;
                if (std::abs(dx) < 8) {
                    int k = 1;
                    while (k < 16 && FloorUnder(x + k * 16, y) && FloorUnder(x - k * 16, y)) k++;
                    side = FloorUnder(x + k * 16, y) ? -1 : 1;
                }
                now->keys.insert(side > 0 ? KEY_D : KEY_A);
                return "";
            }
            // Under the end of a ledge overhead: up from where he stands
            // (a step on could be a step off a slope's top).
            double side = dx > 0 ? 1 : -1;
            hnl::Frame under(nullptr, nullptr);
            if (s.y < y - 96 && std::abs(dx) < 3 * 64 &&
                hnl::collision_rectangle(x + side * 9, y - 140, x + side * 40, y - 40, hnl::block, false, true) !=
                    hnl::noone.Number()) {
                // (Right under it, out from under it first.)
                if (hnl::collision_rectangle(x - 8, y - 140, x + 8, y - 40, hnl::block, false, true) !=
                    hnl::noone.Number()) {
                    now->keys.insert(side > 0 ? KEY_A : KEY_D);
                    return "";
                }
                if (std::abs(hsp) < 3 && f->tries % 4 < 2) {
                    now->keys.insert(KEY_W);
                    f->phase = 2;
                    f->from_y = y;
                    f->jumped = true;
                }
                return "";
            }
            toward(s.x, 4);
            // (With no room to gain it, as in a pit, it goes as it is.)
            bool pinned = f->tries > 30 && std::abs(hsp) < 1;
            bool ready = hsp * dx >= 0 || pinned, edge = false;
            // (As is a short one to a place level with the feet: a jump from
            // here could rise into a one-way top overhead and land there.)
            // Any jump goes at once at the floor's end.
            if (ready && !pinned) {
                bool floor = FloorUnder(x + (dx > 0 ? 1 : -1) * 24, y);
                hnl::Frame frame(nullptr, nullptr);
                // (A wall ahead is jumped from where the box is about to
                // touch it, as a standing jump is measured.)
                double front = x + (dx > 0 ? 1 : -1) * 12;
                bool open = hnl::collision_line(x, y, front, y, hnl::block, false, true) == hnl::noone.Number();
                bool walk_on = std::abs(dx) >= 3 * 64 || std::abs(s.y - y) < 24;
                if (walk_on && floor && open && std::abs(y - s.y) < 2 * 64) ready = false;
                // At the floor's end the jump goes at once (the key is
                // fresh: it was not pressed on the walk there).
                edge = ready && !floor;
            }
            if (ready && last_keys_.count(KEY_W)) {
                // Still held from the jump before (one landed on a ledge):
                // let go for a step, standing at the floor's end.
                if (edge) now->keys.erase(dx > 0 ? KEY_D : KEY_A);
            } else if (ready && (edge || f->tries % 4 < 2)) {
                now->keys.insert(KEY_W);
                f->phase = 2;
                f->from_y = y;
                f->jumped = true;
            }
        }
    } else if (s.move == "swim" || s.move == "dive" || s.move == "leap") {
        // (A swim need not hit its point: the fish are quicker.)
        if (std::hypot(x - s.x, y - s.y) < (s.move == "swim" ? 48 : 20) && (s.move != "leap" || !swimming))
            return next();
        // A leap may carry up through a one-way top beside the point and
        // land on it: out and landed near it is done.
        // (Not one landed short, standing in the shallows under it, nor one
        // still rising through a one-way top.)
        CObjectInstance* line = Nearest("water", x, y);
        bool dry = !line || y < line->y;
        if (s.move == "leap" && !swimming && !falling && dry && std::abs(x - s.x) < 96 && y >= s.y - 24 &&
            y <= s.y + 72)
            return next();
        toward(s.x, 6);
        // A leap goes from the surface under the bank: swum over to it first
        // (or until the bank stops the stroke), then up and out.
        bool under_bank = std::abs(x - s.x) < 2 * 64 + 16;
        if (s.move == "leap" && swimming && !under_bank) {
            if (y > s.y + 2 * 64) now->keys.insert(KEY_W);
        } else if (s.move == "leap" ? swimming : y > s.y + 8) {
            now->keys.insert(KEY_W);
        } else if (y < s.y - 8 && swimming) {
            now->keys.insert(KEY_S);
        }
    } else if (s.move == "ride") {
        // Waits for the platform under the feet (a ferry: steps onto it as
        // it comes alongside the floor's end, towards the point), stands on
        // it while it carries the player nearer the point, then steps off
        // to it. (A platform's origin is its left edge.)
        CObjectInstance* platform = Nearest("moving_platform_generic", x, y + 32);
        // While it is away, the player edges up to the end of his floor (a
        // step's tap at a time, from a stand), where it comes alongside.
        auto creep = [&](double side) {
            hnl::Frame frame(nullptr, nullptr);
            double front = x + side * 8;
            bool ground = hnl::collision_rectangle(front + side, y + 33, front + side * 6, y + 36, hnl::block, false,
                                                   true) != hnl::noone.Number();
            if (ground && Get(guy, hnl::hsp).Real() == 0) now->keys.insert(side > 0 ? KEY_D : KEY_A);
        };
        if (there && !falling) return next();
        double middle = platform ? platform->x + 32 : 0;
        bool level = platform && std::abs(platform->y - (y + 32)) < 40;
        if (platform && Get(platform, hnl::up).Real() == 1) {
            // A lift, in its shaft beside the floor: stepped onto as its top
            // passes the feet or a little under them (falling onto it), stood
            // on until its top comes level with the point's floor (feet at
            // s.y + 32), stepped off there.
            double feet = y + 32, goal = s.y + 32, top = platform->y;
            bool rising = s.y < f->from_y - 8;
            if (f->phase == 0) {
                if (std::abs(middle - x) < 24 && !falling && std::abs(top - feet) < 4) {
                    f->phase = 1;
                    f->from_y = y;
                } else if (top >= feet - 2 && top <= feet + 48) {
                    toward(middle, 0);
                }
            } else if (f->phase == 1) {
                if (std::abs(middle - x) > 48) f->phase = 0;
                else if (rising ? top <= goal + 2 : top >= goal - 2) f->phase = 2;
            } else {
                toward(s.x, 0);
            }
            return "";
        }
        if (f->phase == 0) {
            double side = s.x > x ? 1 : -1;
            if (level && std::abs(middle - x) < 24)
                f->phase = 1;
            else if (level && side * (middle - x) > 0 && !falling) {
                // Stepped onto as its near edge meets the box's front, and not
                // while it draws away.
                double near_edge = side > 0 ? platform->x : platform->x + 64;
                bool alongside = side * (near_edge - (x + side * 8)) < 12;
                if (alongside && side * Get(platform, hnl::hsp).Real() <= 1) toward(s.x, 0);
                else creep(side);
            } else if (!falling) {
                creep(side);
            }
        } else if (f->phase == 1) {
            // On it: the step's speed braked away (the platform carries the
            // player, his own speed takes him over its edge).
            double hsp = Get(guy, hnl::hsp).Real();
            if (hsp > 1) now->keys.insert(KEY_A);
            else if (hsp < -1) now->keys.insert(KEY_D);
            if (!platform || std::abs(middle - x) > 48) f->phase = 0;
            else if (std::abs(Get(platform, hnl::hsp).Real()) + std::abs(Get(platform, hnl::vsp).Real()) < 0.1 ||
                     std::abs(x - s.x) < 96)
                f->phase = 2;
        } else {
            toward(s.x, 0);
        }
    } else if (s.move == "gate" && !f->way->to_exit && f->way->target.rfind("lock", 0) == 0) {
        // A way to a lock that comes to a shut door has come to the lock's
        // door: the lock is opened from here.
        return "done";
    } else if (s.move == "gate") {
        CObjectInstance* door = Nearest(s.object.c_str(), s.x, s.y);
        if (!door || std::hypot(door->x - s.x, door->y - s.y) > 80) return next();
    } else if (s.move == "leave") {
        if (s.edge == "left") now->keys.insert(KEY_A);
        if (s.edge == "right") now->keys.insert(KEY_D);
        if (s.edge == "top" || s.edge == "bottom") toward(s.x, 8);
        if (s.edge == "top" && std::abs(x - s.x) <= 24 && f->phase++ % 16 < 13) now->keys.insert(KEY_W);
        if (s.edge == "bottom" && swimming) now->keys.insert(KEY_S);
    } else {
        return "the way through " + f->way->room + " has a step " + s.move + " the bot does not play";
    }
    return "";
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
    // step), and the flying roach boss's guns hit the harder the nearer:
    // both kept off like a blade.
    if (enemy->objectIndex == hnl::ahunchback.index || enemy->objectIndex == hnl::bffroach.index) return true;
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

// The hud slot of the gun to fire, or -1 when no gun has rounds left: in an
// arena that holds its doors the strongest that has (by the heaviest
// shot; against armour only a head hit gets through, the surest aim),
// elsewhere the last taken, to keep the strong ones' rounds for the arenas.
int RouteBot::Armed() {
    static const char* const strongest_first[] = {"sniper", "hunter", "long",   "charge", "launcher", "laser",
                                                  "pistol", "carbine", "sub",   "rifle",  "roach_pistol"};
    // Against armour that only a head hit gets through, the surest aim
    // first (a shotgun's pellets scatter off the body).
    static const char* const surest_first[] = {"sniper", "long",   "pistol",       "rifle", "carbine", "laser",
                                               "sub",    "charge", "roach_pistol", "hunter"};
    hnl::Value slots = Get(Hud(), hnl::slots);
    auto loaded = [&](int n) {
        const hnl::Gun* gun = hnl::Gun_Find(slots[n].ToText());
        return gun && Get(Hud(), gun->clip).Real() + Get(Hud(), gun->ammo).Real() > 0;
    };
    int armed = -1;
    for (int n = 0; n < 9; n++)
        if (loaded(n)) armed = n;
    if (armed < 0 || !First(hnl::hold_doors)) return armed;
    CObjectInstance* guy = Player();
    CObjectInstance* quarry = guy ? NearestEnemy(Get(guy, hnl::x).Real(), Get(guy, hnl::y).Real(), 1e9) : nullptr;
    bool armoured = quarry && Get(quarry, hnl::armor_scalar).Real() > 100;
    auto first_loaded = [&](const auto& order) {
        for (const char* word : order)
            for (int n = 0; n < 9; n++)
                if (slots[n].ToText() == word && loaded(n)) return n;
        return -1;
    };
    int best = armoured ? first_loaded(surest_first) : first_loaded(strongest_first);
    if (best >= 0) return best;
    for (int n = 0; n < 9; n++)
        if (loaded(n)) return n;
    return armed;
}

// With a gun that has rounds: that gun in hand (by its slot's number key)
// and, with an enemy in sight within 650 pixels, the pointer on where a
// shot at it aims and the left button down every other step. The birds and
// the fish are let be (rounds are few, a flier is hard to hit and a fish is
// left behind with its water) but for a bird or a fish that comes near.
void RouteBot::Fire(double px, double py, int k, ScriptedStep* now) {
    int slot = Armed();
    if (slot < 0) return;
    if (Get(Hud(), hnl::current_item_index).Real() != slot) {
        if (k % 4 == 0) now->keys.insert('1' + slot);
        return;
    }
    // A flier or a fish that closes in bites: it is shot at once near.
    CObjectInstance* enemy = NearestEnemy(px, py, 650, {&hnl::rawbird, &hnl::tfish});
    CObjectInstance* near = NearestEnemy(px, py, 220);
    if (near && (near->objectIndex == hnl::rawbird.index || near->objectIndex == hnl::tfish.index)) enemy = near;
    if (!enemy) return;
    auto [tx, ty] = AimPoint(enemy);
    // Half hidden behind a rise of the floor: at the top of its box.
    if (!ClearLine(px, py - 20, tx, ty)) {
        ty = Get(enemy, hnl::bbox_top).Real() + 8;
        if (!ClearLine(px, py - 20, tx, ty)) return;
    }
    std::tie(now->x, now->y) = WindowPoint(tx, ty);
    if (k % 2 == 0) now->buttons.insert(1);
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

// The gun pickup lying within 700 pixels along and 160 up or down, but for
// those passed by.
// A gun lying within 700 pixels along and 160 up or down, not passed by
// and not on spikes (one dropped into a spiked pit is let lie).
CObjectInstance* RouteBot::NearestGun(double px, double py, const std::set<CObjectInstance*>& passed) {
    return NearestLying(px, py, 700, 160, [&](CObjectInstance* i) {
        if (passed.count(i) || hnl::Gun_Find(Object_GetName(i->objectIndex)) == nullptr) return false;
        hnl::Frame frame(nullptr, nullptr);
        return hnl::collision_rectangle(i->x - 8, i->y, i->x + 8, i->y + 64, hnl::spikes, false, true) ==
               hnl::noone.Number();
    });
}

// A helmet (not a broken one) lying within 300 pixels along and 120 up or
// down.
CObjectInstance* RouteBot::NearestHelmet(double px, double py) {
    return NearestLying(px, py, 300, 120, [](CObjectInstance* i) {
        std::string name = Object_GetName(i->objectIndex);
        bool broken = name.size() > 7 && name.compare(name.size() - 7, 7, "_broken") == 0;
        return !broken && Object_IsChildOf(Object_Get(i->objectIndex), hnl::helmet_generic.index);
    });
}

int RouteBot::SlotOf(const std::string& item) {
    hnl::Value slots = Get(Hud(), hnl::slots);
    for (int n = 0; n < 9; n++)
        if (slots[n].ToText() == item) return n;
    return -1;
}

namespace {

const char* const kProgressKey = "hud.swag_vars[36]";

// The ending's slides, first to last.
const char* const kEndingSlides[] = {"cue_fin1", "cue_fin12", "cue_fin13", "cue_fin14", "cue_fin15", "cue_fin2",
                                     "cue_fin3", "cue_fin4",  "cue_fin5",  "cue_fin6",  "cue_fin",   "cue_credits1"};

uint64_t LittleEndian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; i--) value = value << 8 | bytes[i];
    return value;
}

// The seconds an Ogg Vorbis stream lasts: its last page's sample position
// over the rate its identification header gives; 0 for anything else.
double OggSeconds(const std::vector<uint8_t>& ogg) {
    uint64_t rate = 0, samples = 0;
    for (size_t at = 0; at + 27 <= ogg.size() && std::memcmp(&ogg[at], "OggS", 4) == 0;) {
        size_t segments = ogg[at + 26], body = at + 27 + segments, length = 0;
        if (body > ogg.size()) break;
        for (size_t k = 0; k < segments; k++) length += ogg[at + 27 + k];
        if (body + length > ogg.size()) break;
        if (at == 0 && length >= 16 && ogg[body] == 1 && std::memcmp(&ogg[body + 1], "vorbis", 6) == 0)
            rate = LittleEndian(&ogg[body + 12], 4);
        uint64_t position = LittleEndian(&ogg[at + 6], 8);
        if (position != ~uint64_t{0}) samples = position;
        at = body + length;
    }
    return rate ? static_cast<double>(samples) / static_cast<double>(rate) : 0;
}

// The bytes a sound of the game data plays from.
std::vector<uint8_t> SoundBytes(int32_t index) {
    const CAudioSound* sound = Audio_GetSound(index);
    if (!sound) return {};
    if (sound->compressedData) return {sound->compressedData, sound->compressedData + sound->compressedSize};
    if (!sound->streamPath.empty()) {
        std::ifstream in(sound->streamPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    if (sound->entry) return {sound->entry, sound->entry + sound->entrySize};
    return {};
}

}  // namespace

void RouteBot::WatchTheEnding(Ending* ending) {
    // Whether the credits music plays under a slide is counted in steps, not
    // read from the sound device, which plays in real time while the steps
    // run as fast as they go: it plays when it was started, the game has not
    // stopped it, and it loops or fewer steps have passed since its start
    // than its length takes at the room's speed.
    struct Credits {
        int id = -1, start = 0;
        double steps = 0;
    };
    each_step_ = [this, ending, last_room = std::string(), credits = Credits()](int step) mutable {
        std::string room = RoomName();
        if (last_room == "rm_gold" && room == "rm_end") {
            ending->progress_after_gold = SaveSection(ReadSave("save_slot1.ini"))[kProgressKey];
            if (Control()) ending->most_progress = Get(Control(), hnl::maximum_progress_points).Real();
        }
        last_room = room;
        CObjectInstance* show = room == "rm_end" ? First(hnl::intro_manager) : nullptr;
        if (!show) return;
        if (credits.id < 0) {
            for (const AudioPlayRecord& play : Plays()) {
                if (play.sound != hnl::mus_credits.Index()) continue;
                credits.id = play.id;
                credits.start = step;
                credits.steps = play.loop ? HUGE_VAL
                                          : OggSeconds(SoundBytes(play.sound)) * Global(hnl::room_speed).Real();
            }
        }
        int at = int(Get(show, hnl::draw_index).Real());
        if (at < int(ending->slides.size()) || at >= int(std::size(kEndingSlides))) return;
        hnl::Frame frame(nullptr, nullptr);
        hnl::Value slide = Get(show, hnl::sprites)[at];
        std::string name = "(index " + slide.ToText() + ")";
        for (const char* known : kEndingSlides)
            if (hnl::Value(hnl::asset_get_index(known)) == slide) name = known;
        ending->slides.push_back(name);
        bool stopped = true;
        for (const AudioPlayRecord& play : Plays())
            if (play.id == credits.id) stopped = play.stopped;
        ending->music.push_back(credits.id >= 0 && !stopped && step - credits.start < credits.steps);
    };
}

void RouteBot::ExpectTheEnding(const Ending& ending, const std::string& start, bool music) {
    std::map<std::string, std::string> stored = SaveSection(start);
    ASSERT_TRUE(stored.count(kProgressKey)) << "the start save holds no " << kProgressKey;
    EXPECT_FALSE(Alike(stored[kProgressKey], "33")) << "the start save already holds the most progress";
    EXPECT_EQ(ending.most_progress, 33);
    EXPECT_TRUE(Alike(ending.progress_after_gold, "33"))
        << kProgressKey << " after rm_gold: " << ending.progress_after_gold;
    // (Written in the step that goes on to rm_end.)
    EXPECT_EQ(save_room_name_, "rm_end") << "the save was last written in step " << save_step_;
    std::map<std::string, std::string> saved = SaveSection(ReadSave("save_slot1.ini"));
    for (const auto& [key, value] : stored) {
        if (key == kProgressKey) continue;
        EXPECT_EQ(saved[key], value) << key << " changed in the save";
    }
    ASSERT_EQ(ending.slides.size(), std::size(kEndingSlides))
        << "slides shown: " << ::testing::PrintToString(ending.slides);
    for (size_t k = 0; k < ending.slides.size(); k++) {
        EXPECT_EQ(ending.slides[k], kEndingSlides[k]) << "slide " << k + 1;
        if (music) {
            EXPECT_TRUE(ending.music[k]) << "no credits music under slide " << k + 1;
        }
    }
    EXPECT_EQ(RoomName(), "menu") << "the game did not come back to the title";
}

std::string RouteBot::IdleToTheTitle(int linger) {
    for (int k = 0; k < 400 && RoomName() != "menu" && Running(); k++) Idle();
    if (RoomName() != "menu") return "the ending did not lead back to the title";
    for (int k = 0; k < linger; k++) Idle();
    return "";
}
