// The last run's arenas tried by the route's bot with a chosen kit: what a
// player must carry past the last fountain to win the six arenas after it.
// The ending's start save (ending_start.ini, or the save TRIAL_SAVE names,
// such as the route's own kept at the last fountain) is continued from the
// title at room_fin_save2; the kit is put into the hud in place of the
// save's (TRIAL_KIT=save keeps the save's own) (the
// guns in the quick bar after the torch and the access units, their
// reserves, the helmet and the armour, the vials, the upgrades and the
// health); the bot then plays the last segment's moves (Route.cpp) from
// the room asked for (the fountain's room walks out by its right exit; an
// arena is entered where one coming in from the left arrives) and prints,
// at each room it comes into and at its end, the health, the helmet and
// the rounds left.
//
// A diagnostic, run by hand (CTest does not run it): in the build tree,
//   TRIAL_KIT='long:12 hunter:12 carbine:12 helmet=sgol_helmet armor=armor_hev bull=3'
//   TRIAL_FROM=fin_bbf TRIAL_TO=fin_bbf TRIAL_IDLE=0
//   tests/playthrough/test_playthrough_arenas
// TRIAL_KIT's words: GUN or GUN:CLIPS (the reserve in clips, the carrying
// upgrade's most when not given), helmet=, armor=, bull= (Strong Like Bull's
// level), hard= (Hard-Headed's), accuracy=, djump=1, sleight=1, life=1
// (Life Support), green= and red= (vials), hp=. TRIAL_FROM names the room
// the play starts in (room_fin_save2 when not given), TRIAL_TO the last
// room played (the run stops as the player leaves it), TRIAL_IDLE the steps
// stood still first (another course of the random numbers) and TRIAL_AT
// ("ROOM:X ...") the places where those rooms' fights are held instead.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Object/Instance_Class.h"
#include "Game/damage/Guns.h"
#include "tests/playthrough/Bot.h"
#include "tests/playthrough/Route.h"

namespace {

std::string Env(const char* name, const char* otherwise = "") {
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}

struct HelmetKind {
    const char* word;
    hnl::Var& strength;
    hnl::Var& grip;
};

const HelmetKind kHelmets[] = {
    {"sgol_helmet", hnl::sgol_helmet_hp_max, hnl::sgol_helmet_adhesion_max},
    {"wraith_helmet", hnl::wraith_helmet_hp_max, hnl::wraith_helmet_adhesion_max},
    {"mine_helmet", hnl::mine_helmet_hp_max, hnl::mine_helmet_adhesion_max},
    {"mwraith_helmet", hnl::mwraith_helmet_hp_max, hnl::mwraith_helmet_adhesion_max},
    {"cwraith_helmet", hnl::cwraith_helmet_hp_max, hnl::cwraith_helmet_adhesion_max},
    {"rwraith_helmet", hnl::rwraith_helmet_hp_max, hnl::rwraith_helmet_adhesion_max},
    {"exgol_helmet", hnl::exgol_helmet_hp_max, hnl::exgol_helmet_adhesion_max},
    {"aroach_helmet", hnl::aroach_helmet_hp_max, hnl::aroach_helmet_adhesion_max},
    {"gold_helmet", hnl::gold_helmet_hp_max, hnl::gold_helmet_adhesion_max},
    {"cowboy_helmet", hnl::cowboy_helmet_hp_max, hnl::cowboy_helmet_adhesion_max},
};

const HelmetKind* FindHelmet(const std::string& word) {
    for (const HelmetKind& h : kHelmets)
        if (word == h.word) return &h;
    return nullptr;
}

// What the player carries into the trial.
struct Kit {
    struct Carried {
        std::string gun;
        int clips = -1;  // the reserve in clips; -1: as many as may be carried
    };
    std::vector<Carried> guns;
    std::string helmet = "none", armor = "none";
    int bull = 0, hard = 0, accuracy = 0, green = 0, red = 0;
    bool djump = false, sleight = false, life = false;
    double hp = 100;
};

// Reads TRIAL_KIT's words; "" or the word it cannot read.
std::string ReadKit(const std::string& text, Kit* kit) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        size_t eq = word.find('=');
        if (eq == std::string::npos) {
            size_t colon = word.find(':');
            Kit::Carried c{word.substr(0, colon)};
            if (colon != std::string::npos) c.clips = std::atoi(word.c_str() + colon + 1);
            if (!hnl::Gun_Find(hnl::Value(c.gun))) return word;
            kit->guns.push_back(c);
            continue;
        }
        std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        int n = std::atoi(value.c_str());
        if (key == "helmet" && value != "none" && !FindHelmet(value)) return word;
        if (key == "helmet") kit->helmet = value;
        else if (key == "armor") kit->armor = value;
        else if (key == "bull") kit->bull = n;
        else if (key == "hard") kit->hard = n;
        else if (key == "accuracy") kit->accuracy = n;
        else if (key == "green") kit->green = n;
        else if (key == "red") kit->red = n;
        else if (key == "djump") kit->djump = n != 0;
        else if (key == "sleight") kit->sleight = n != 0;
        else if (key == "life") kit->life = n != 0;
        else if (key == "hp") kit->hp = std::atof(value.c_str());
        else return word;
    }
    return "";
}

// The rows of the upgrade manager's table and their effects in the hud's
// swag_vars, as the shop writes them on a purchase.
constexpr int ROW_DJUMP = 0, ROW_ACCURACY = 3, ROW_SLEIGHT = 4, ROW_BULL = 6, ROW_LIFE = 9, ROW_HARD = 10;
constexpr double ACCURACY[4] = {0.35, 0.65, 0.05, 0.02};
constexpr double LOAD[3] = {0.7, 0.4, 0.15}, CLIPS[3] = {5, 7, 12}, NADES[3] = {10, 16, 30};
constexpr double HEAD[3] = {0.75, 0.5, 0.15};

// The place TRIAL_AT ("ROOM:X ...") gives the room's fight, or 0.
double HeldAt(const std::string& room) {
    std::istringstream places(Env("TRIAL_AT"));
    for (std::string at; places >> at;) {
        size_t colon = at.find(':');
        if (colon != std::string::npos && at.substr(0, colon) == room) return std::atof(at.c_str() + colon + 1);
    }
    return 0;
}

class ArenaTrial : public RouteBot {
protected:
    void GiveKit(const Kit& kit);
    std::string Report();
    std::string Trial(const Kit& kit, bool keep_kit, const std::string& from, const std::string& to, int idle);
};

void ArenaTrial::GiveKit(const Kit& kit) {
    using namespace hnl;
    {
        hnl::Frame frame(First(swagger_manager), First(swagger_manager));
        self[swag_unlocks][ROW_DJUMP] = kit.djump ? 1 : 0;
        self[swag_unlocks][ROW_ACCURACY] = kit.accuracy;
        self[swag_unlocks][ROW_SLEIGHT] = kit.sleight ? 1 : 0;
        self[swag_unlocks][ROW_BULL] = kit.bull;
        self[swag_unlocks][ROW_LIFE] = kit.life ? 1 : 0;
        self[swag_unlocks][ROW_HARD] = kit.hard;
    }
    hnl::Frame frame(Hud(), Hud());
    self[swag_vars][0] = kit.djump ? 1 : 0;
    self[swag_vars][4] = kit.accuracy > 0 ? ACCURACY[kit.accuracy - 1] : 0;
    self[swag_vars][8] = kit.sleight ? 0.4 : 0;
    self[swag_vars][11] = kit.bull > 0 ? LOAD[kit.bull - 1] : 1;
    self[swag_vars][10] = kit.bull > 0 ? CLIPS[kit.bull - 1] : 3;
    self[swag_vars][9] = kit.bull > 0 ? NADES[kit.bull - 1] : 5;
    self[swag_vars][13] = kit.life ? 1 : 0;
    self[swag_vars][14] = kit.hard > 0 ? HEAD[kit.hard - 1] : 1;
    for (const Gun& gun : kGuns) {
        self[gun.clip] = 0;
        self[gun.ammo] = 0;
    }
    for (int k = 0; k < 9; k++) {
        self[slots][k] = "empty";
        self[quantities][k] = 0;
    }
    // The torch and the two access units the route carries to the end.
    int slot = 0;
    self[slots][slot] = "torch", self[quantities][slot++] = 1;
    self[slots][slot] = "memory", self[quantities][slot++] = 2;
    self[memory_stack] = 2;
    auto stack = [&](const char* word, int n, Var& count) {
        self[count] = n;
        if (n <= 0 || slot >= 9) return;
        self[slots][slot] = word, self[quantities][slot++] = n;
    };
    stack("health_green", kit.green, health_green_stack);
    stack("health_red", kit.red, health_red_stack);
    double most = Value(self[swag_vars][10]).Real();
    for (const Kit::Carried& c : kit.guns) {
        if (slot >= 9) break;
        const Gun* gun = Gun_Find(Value(c.gun));
        self[slots][slot] = gun->word, self[quantities][slot++] = 1;
        self[gun->clip] = self[gun->clipCap];
        self[gun->ammo] = Value(self[gun->clipCap]).Real() * (c.clips < 0 ? most : std::min<double>(c.clips, most));
    }
    self[slots][9] = kit.helmet == "none" ? "empty" : kit.helmet.c_str();
    self[quantities][9] = kit.helmet == "none" ? 0 : 1;
    self[helmet] = kit.helmet.c_str();
    if (const HelmetKind* worn = FindHelmet(kit.helmet)) {
        // The picked-up helmet's strength and grip, as the pickup gives them.
        self[helmet_hp] = self[worn->strength];
        self[adhesion] = self[adhesion_max] = self[worn->grip];
    } else {
        self[helmet_hp] = 0;
    }
    self[slots][10] = kit.armor == "none" ? "empty" : kit.armor.c_str();
    self[quantities][10] = kit.armor == "none" ? 0 : 1;
    self[current_item_index] = 2;
    self[current_item] = self[slots][2];
    self[hp] = kit.hp;
}

// The health, the helmet and the rounds of each gun carried.
std::string ArenaTrial::Report() {
    CObjectInstance* hud = Hud();
    if (!hud) return "no hud";
    char line[160];
    std::snprintf(line, sizeof line, "hp %.1f helmet %s %.0f", Get(hud, hnl::hp).Real(),
                  Get(hud, hnl::helmet).ToText().c_str(), Get(hud, hnl::helmet_hp).Real());
    std::string out = line;
    hnl::Value slots = Get(hud, hnl::slots);
    for (int k = 0; k < 11; k++) {
        std::string word = slots[k].ToText();
        if (const hnl::Gun* gun = hnl::Gun_Find(slots[k])) {
            std::snprintf(line, sizeof line, " %s %.0f+%.0f", word.c_str(), Get(hud, gun->clip).Real(),
                          Get(hud, gun->ammo).Real());
            out += line;
        } else if (word != "empty") {
            out += " " + word;
            if (Get(hud, hnl::quantities)[k].Real() > 1) out += "x" + Get(hud, hnl::quantities)[k].ToText();
        }
    }
    return out;
}

// The moves of the last segment from the room `from` on, to the end of
// the room `to`: "" when the player came out of it alive, else what
// happened.
std::string ArenaTrial::Trial(const Kit& kit, bool keep_kit, const std::string& from, const std::string& to,
                              int idle) {
    const RouteSegment* last = nullptr;
    for (const RouteSegment& s : Route())
        if (!s.end) last = &s;
    if (!last) return "the route has no last segment";
    std::string save = Env("TRIAL_SAVE", PLAYTHROUGH_SOURCE "/ending_start.ini");
    std::string start = ReadFile(save);
    if (start.empty()) return "no " + save;
    if (!Begin({"-noaudio"})) return "the game did not start";
    std::filesystem::create_directories(SaveArea());
    WriteSave("save_slot1.ini", start);
    std::string why = PlayMoves({{"menu", Act::Title}});
    if (!why.empty()) return why;
    if (RoomName() != "room_fin_save2") return "the save came back in " + RoomName();
    if (from != "room_fin_save2") {
        if (!GoToRoom(from)) return "could not go to " + from;
        // Where one coming in from the left arrives.
        CObjectInstance* spawn = First(hnl::spawn_left);
        Set(Player(), hnl::x, spawn ? spawn->x : 96);
        Set(Player(), hnl::y, spawn ? spawn->y : 608);
    }
    if (!keep_kit) GiveKit(kit);
    for (int k = 0; k < idle; k++) Idle();
    std::vector<Move> moves;
    bool on = false;
    for (const Move& m : last->moves) {
        if (m.room == from) on = true;
        if (!on) continue;
        // The fountain's room is only walked out of, but with the save's
        // own kit (whose crate and bench are the route's).
        if (!keep_kit && m.room == std::string("room_fin_save2") &&
            !(m.act == Act::Way && std::string(m.what) == "exit right"))
            continue;
        // TRIAL_AT: the room's fight held at X instead.
        moves.push_back(m);
        double x = HeldAt(m.room);
        if (x > 0 && (m.act == Act::Fight || m.act == Act::Hold)) moves.back() = {m.room, Act::Hold, x, 0, 0, m.what};
        if (m.room == to && m.act == Act::Way && m.what && std::string(m.what).rfind("exit ", 0) == 0) break;
    }
    std::fprintf(stderr, "start %s: %s\n", from.c_str(), Report().c_str());
    why = "";
    for (size_t n = 0; n < moves.size() && why.empty(); n++) {
        const Move& m = moves[n];
        for (int k = 0; k < 90 && RoomName() != m.room && Running(); k++) Idle();
        if (RoomName() != m.room) {
            why = "in " + RoomName() + " for a move in " + m.room;
            break;
        }
        int before = Steps();
        why = PlayMoves({m});
        std::fprintf(stderr, "  %s %s %s: %d steps, %s\n", m.room, m.act == Act::Fight ? "fight" : "move",
                     m.what ? m.what : "", Steps() - before, Report().c_str());
    }
    for (int k = 0; k < 30 && Running(); k++) Idle();
    std::fprintf(stderr, "end in %s after %d steps: %s%s%s\n", RoomName().c_str(), Steps(), Report().c_str(),
                 why.empty() ? "" : "; ", why.c_str());
    return why;
}

TEST_F(ArenaTrial, TheKitWinsTheArenas) {
    Kit kit;
    // TRIAL_KIT=save: the save's own kit, as it was saved.
    bool keep_kit = Env("TRIAL_KIT") == "save";
    std::string bad = keep_kit ? "" : ReadKit(Env("TRIAL_KIT", "long hunter carbine rifle sub roach_pistol pistol helmet=sgol_helmet "
                                               "armor=armor_hev bull=3"),
                              &kit);
    ASSERT_EQ(bad, "") << "TRIAL_KIT cannot read " << bad;
    std::string from = Env("TRIAL_FROM", "room_fin_save2"), to = Env("TRIAL_TO", "rm_gold");
    int idle = std::atoi(Env("TRIAL_IDLE", "0").c_str());
    std::string why = Trial(kit, keep_kit, from, to, idle);
    EXPECT_EQ(why, "");
}

}  // namespace
