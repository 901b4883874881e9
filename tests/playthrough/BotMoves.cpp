// The bot's moves, one handler each (RouteBot::kKinds names them): a
// handler gives the step its keys and pointer and leaves it to the shared
// part (firing, cards put away, jumping what stops the walk), plays the
// step itself, or ends the move.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "tests/playthrough/Bot.h"

namespace {

// How near an axe or a cleaver is let come: beyond its swing's reach.
constexpr double KEEP_OFF = 260;
// The title's buttons: Load (where New stands on a fresh install) and,
// once it has faded in, slot 1 in its place.
constexpr int TITLE_FIRST_CLICK = 331, TITLE_SLOT_CLICK = 352;

double RoomWidth() { return hnl::Value(hnl::global[hnl::room_width]).Real(); }

}  // namespace

double RouteBot::ReachOn(CObjectInstance* i) {
    double box = std::min(Get(i, hnl::bbox_right).Real() - Get(i, hnl::bbox_left).Real(),
                          Get(i, hnl::bbox_bottom).Real() - Get(i, hnl::bbox_top).Real());
    return std::clamp(box / 4, 2.0, 16.0);
}

std::pair<int, int> RouteBot::BoxMiddle(CObjectInstance* i) {
    return PointAt((Get(i, hnl::bbox_left).Real() + Get(i, hnl::bbox_right).Real()) / 2,
                   (Get(i, hnl::bbox_top).Real() + Get(i, hnl::bbox_bottom).Real()) / 2);
}

std::pair<int, int> RouteBot::PointAt(double x, double y) {
    CObjectInstance* guy = Player();
    Aiming at = guy ? Aim(x, y, Get(guy, hnl::x).Real(), Get(guy, hnl::y).Real() - 20) : Aim(x, y, x, y);
    return {at.x, at.y};
}

bool RouteBot::InWater(CObjectInstance* guy) { return Get(guy, hnl::in_water).Real() != 0; }

// The title's two clicks, each from its step on until it has gone down
// (the hands make it once the pointer is there and still), `clicks`
// counting those made.
void RouteBot::ClickTheTitle(MovePlay& p) {
    if (Pressed(1)) {
        p.clicks++;
        return;
    }
    int next = step_ + 1;
    if ((p.clicks == 0 && next >= TITLE_FIRST_CLICK) || (p.clicks == 1 && next >= TITLE_SLOT_CLICK))
        p.now.buttons = {1};
}

// Load and slot 1 on the title screen (the splash, if it shows, played
// out, the hand resting where Load comes up), until the saved room is
// entered.
RouteBot::Then RouteBot::PlayTitle(MovePlay& p) {
    if (RoomName() != "zibbo" && RoomName() != "menu") return Then::Done;
    p.now.x = 512, p.now.y = 320;
    ClickTheTitle(p);
    Step(p.now);
    return Then::Stepped;
}

// New and slot 1 on the title of a fresh install (New stands lower than
// Load; the slots come up where Load was), then the intro paged until the
// first room.
RouteBot::Then RouteBot::PlayNewGame(MovePlay& p) {
    if (RoomName() == p.m.room) return Then::Done;
    if (RoomName() == "zibbo" || RoomName() == "menu") {
        ClickTheTitle(p);
        p.now.x = 512, p.now.y = p.clicks == 0 ? 448 : 320;
    } else {
        PageOn(p, 34);
    }
    Step(p.now);
    return Then::Stepped;
}

// Space once the page has been up longer than `wait` steps since the last
// Space that went down.
void RouteBot::PageOn(MovePlay& p, int wait) {
    if (last_keys_.count(KEY_SPACE)) p.paged = step_;
    if (step_ - p.paged > wait) p.now.keys.insert(KEY_SPACE);
}

// Escape, the pause menu's Main Menu, and on the title Exit, until the
// game ends.
RouteBot::Then RouteBot::PlayQuit(MovePlay& p) {
    ++p.aimed;
    if (RoomName() == "menu" && p.aimed > 20) {
        p.now.x = 512, p.now.y = 590;
        if (p.aimed % 60 == 0) p.now.buttons = {1};
        if (!Running()) return Then::Done;
    } else if (RoomName() != "menu" && RoomName() != "zibbo") {
        // (Escape again until it has gone down.)
        if (p.aimed == 2 && !last_keys_.count(KEY_ESCAPE)) p.aimed = 1;
        if (p.aimed == 1) p.now.keys.insert(KEY_ESCAPE);
        p.now.x = 512, p.now.y = 576;
        // (Main Menu clicked once it has gone down.)
        if (Pressed(1)) p.clicks++;
        if (p.aimed >= 16 && p.clicks == 0 && !Pressed(1)) p.now.buttons = {1};
    }
    Step(p.now);
    return Running() ? Then::Stepped : Then::Done;
}

RouteBot::Then RouteBot::PlayWalk(MovePlay& p) {
    if (std::abs(p.x - p.m.x) < 8) return Finish(p);
    p.now.keys.insert(p.toward);
    p.may_be_stopped = true;
    return Then::Shared;
}

// Up the ledges at x, jumping (a held jump, let go a few steps in every
// sixteen) until the room changes.
RouteBot::Then RouteBot::PlayClimb(MovePlay& p) {
    if (std::abs(p.x - p.m.x) > 24) p.now.keys.insert(p.toward);
    p.climb = (p.climb + 1) % 16;
    if (p.climb < 13) p.now.keys.insert(KEY_W);
    return Then::Shared;
}

RouteBot::Then RouteBot::PlayLeave(MovePlay& p) {
    p.now.keys.insert(p.m.key);
    p.may_be_stopped = true;
    return Then::Shared;
}

RouteBot::Then RouteBot::PlaySwim(MovePlay& p) {
    p.now.keys.insert(KEY_D);
    p.now.keys.insert(p.x < p.m.x ? KEY_W : KEY_S);
    return Then::Shared;
}

RouteBot::Then RouteBot::PlayDive(MovePlay& p) {
    p.may_be_stopped = std::abs(p.x - p.m.x) > 16;
    p.now.keys.insert(p.may_be_stopped ? p.toward : KEY_S);
    return Then::Shared;
}

bool RouteBot::ReachAndPoint(MovePlay& p) {
    if (std::abs(p.x - p.m.x) > 40) {
        p.now.keys.insert(p.toward);
        return false;
    }
    std::tie(p.now.x, p.now.y) = PointAt(p.m.x, p.m.y);
    if (CObjectInstance* item = p.m.what ? Nearest(p.m.what, p.m.x, p.m.y) : nullptr) {
        std::tie(p.now.x, p.now.y) = BoxMiddle(item);
        p.reach = ReachOn(item);
    }
    return true;
}

// Counting the steps the pointer rests on the place wanted before a click
// (3 of them), the click asked for again while it has not gone down: false
// while it is not there yet.
bool RouteBot::RestOn(MovePlay& p) {
    if (p.aimed == 4 && !Pressed(2)) p.aimed = 3;
    if (p.aimed >= 3) return true;
    bool resting = hands_.Still() >= 1 && std::hypot(hands_.X() - p.now.x, hands_.Y() - p.now.y) <= p.reach;
    return resting;
}

// The pointer rests on the item a few steps, then the right button takes
// it.
RouteBot::Then RouteBot::PlayTake(MovePlay& p) {
    if (!ReachAndPoint(p)) {
        p.may_be_stopped = true;
        return Then::Shared;
    }
    if (p.falling && p.aimed < 4 && !InWater(Player())) return Then::Shared;
    if (!RestOn(p)) return Then::Shared;
    if (++p.aimed == 4) p.now.buttons = {2};
    if (p.aimed == 10) return Finish(p);
    return Then::Shared;
}

// The pointer rests on the lever a few steps, then the right button pulls
// it (again while it stays off).
RouteBot::Then RouteBot::PlayLever(MovePlay& p) {
    p.may_be_stopped = true;
    if (!ReachAndPoint(p)) return Then::Shared;
    CObjectInstance* lever = Nearest(p.m.what, p.m.x, p.m.y);
    if (!lever) return Fail(p, "no lever in " + std::string(p.m.room));
    if (Get(lever, hnl::position).Real() == 1) return Finish(p);
    if (++p.aimed % 12 == 4) p.now.buttons = {2};
    if (p.aimed > 120) return Fail(p, "the lever did not switch on");
    return Then::Shared;
}

// The access unit or the key in hand (by its slot's number key), pointed at
// the panel or the lock until it has taken it (a low lock, as the move
// names it, takes the low key); a lock's door stands until its opening has
// played.
RouteBot::Then RouteBot::PlayPanelOrLock(MovePlay& p) {
    if (!ReachAndPoint(p)) {
        p.may_be_stopped = true;
        return Then::Shared;
    }
    bool panel = p.m.act == Act::Panel;
    auto gone = [&](const char* object) {
        CObjectInstance* i = Nearest(object, p.m.x, p.m.y);
        return !i || std::hypot(i->x - p.m.x, i->y - p.m.y) > 80;
    };
    std::string lock = p.m.what ? p.m.what : "lock";
    bool taken = panel ? gone("memslot") : gone(lock.c_str());
    if (taken && (panel || gone("door"))) return Finish(p);
    if (taken) return Then::Shared;
    const char* item = panel ? "memory" : lock == "lock_low" ? "key_low" : "key";
    int slot = SlotOf(item);
    if (slot < 0) return Fail(p, std::string("no ") + item + " for the " + (panel ? "panel" : "lock"));
    if (Get(Hud(), hnl::current_item).ToText() != item && p.k % 4 == 0) p.now.keys.insert('1' + slot);
    if (++p.aimed > 200)
        return Fail(p, std::string("the ") + (panel ? "panel" : "lock") + " did not take the " + item);
    return Then::Shared;
}

RouteBot::Then RouteBot::PlayDrop(MovePlay& p) {
    int slot = SlotOf(p.m.what);
    if (slot < 0) return Finish(p);
    if (Get(Hud(), hnl::current_item).ToText() != p.m.what) {
        if (p.k % 4 == 0) p.now.keys.insert('1' + slot);
    } else if (p.k % 6 == 0) {
        p.now.keys.insert(KEY_X);
    }
    if (++p.aimed > 200) return Fail(p, std::string("the ") + p.m.what + " was not dropped");
    return Then::Shared;
}

// Onto the fountain until it has saved since the room was entered (a way
// onto the fountain saves as it arrives).
RouteBot::Then RouteBot::PlaySave(MovePlay& p) {
    if (save_written_ > 0 && save_written_ >= entered_step_) {
        for (int wait = 0; wait < 15; wait++) Idle();
        return Then::Done;
    }
    if (std::abs(p.x - p.m.x) > 6) {
        p.now.keys.insert(p.toward);
        p.may_be_stopped = true;
    }
    return Then::Shared;
}

// Onto the health fountain until the health is full, or as full as the
// fountain makes it (it stops a hair short of 100 from some values).
RouteBot::Then RouteBot::PlayHeal(MovePlay& p) {
    if (std::abs(p.x - p.m.x) > 6) {
        p.now.keys.insert(p.toward);
        p.may_be_stopped = true;
        return Then::Shared;
    }
    double hp = Get(Hud(), hnl::hp).Real();
    p.stalled = hp > p.last_hp ? 0 : p.stalled + 1;
    p.last_hp = hp;
    if (hp >= 100 || (hp > 99 && p.stalled >= 10)) return Finish(p);
    if (++p.aimed > 400) return Fail(p, "the health fountain did not heal");
    return Then::Shared;
}

RouteBot::Then RouteBot::PlayBench(MovePlay& p) {
    std::string done = BuyAtBench(p);
    if (done == "done") return Finish(p);
    if (!done.empty()) return Fail(p, done);
    return Then::Shared;
}

RouteBot::Then RouteBot::PlayStand(MovePlay&) { return Then::Shared; }

// Space once a slide has been up for a second and a bit.
RouteBot::Then RouteBot::PlaySlides(MovePlay& p) {
    if (First(hnl::intro_manager)) PageOn(p, 36);
    Step(p.now);
    return Then::Stepped;
}

// The room's designed way from where the player stands to its end. A way
// to an enemy ends once it is in sight on the level, within a shot's reach,
// with the player on his feet (a drop's run would carry him on past where
// the way lands it): the fight goes on from there.
RouteBot::Then RouteBot::PlayWay(MovePlay& p) {
    if (p.fighting) {
        CObjectInstance* enemy = Nearest(p.place.c_str(), p.x, p.y);
        if (!enemy) return Finish(p);
        bool standing = InWater(Player()) || !Airborne(Player());
        if (standing && std::abs(enemy->x - p.x) < 400 && std::abs(enemy->y - p.y) < 100 &&
            ClearLine(p.x, p.y - 20, enemy->x, enemy->y - 20))
            return Finish(p);
    }
    // Come into the room in the air (up through its floor, the player rises
    // on), the way starts from where he lands.
    if (!p.following.way && !InWater(Player()) && Airborne(Player())) return Then::Shared;
    // A fish in the water the way goes into next is shot from the bank
    // first (a while, not for ever: it may keep out of sight).
    p.quarry = nullptr;
    if (p.following.way && !InWater(Player()) && !Airborne(Player()) && p.fish_wait < 450) {
        if (CObjectInstance* fish = FishAhead(p.following)) {
            p.quarry = fish;
            p.fish_wait++;
            return Then::Shared;
        }
    }
    bool airborne = !InWater(Player()) && Airborne(Player());
    if (!p.following.way) {
        std::string why = StartWay(p.m, &p.following);
        if (!why.empty()) return Fail(p, why);
    } else if (p.airborne && !airborne && p.replans < 8) {
        if (Replan(p.m, &p.following)) p.replans++;
    }
    p.airborne = airborne;
    // Come within a rocket's reach of the breakable blocks the way waits
    // at, and far enough off for its blast to spare the player (some four
    // cells), the blocks' face in sight, to blow them from there.
    const Following& f = p.following;
    if (p.to_barricade && !airborne) {
        for (size_t k = f.index; k < f.way->steps.size(); k++) {
            const WayStep& s = f.way->steps[k];
            if (s.move != "gate" || s.object != "block_destructable") continue;
            CObjectInstance* block = Nearest("block_destructable", s.x, s.y);
            if (!block) break;
            bool east = block->x > p.x;
            double face = east ? Get(block, hnl::bbox_left).Real() - 4 : Get(block, hnl::bbox_right).Real() + 4;
            double middle = (Get(block, hnl::bbox_top).Real() + Get(block, hnl::bbox_bottom).Real()) / 2;
            double along = std::abs(face - p.x);
            if (along < 420 && along > 240 && ClearLine(p.x, p.y - 20, face, middle)) return Finish(p);
            break;
        }
    }
    std::string why = FollowWay(&p.following, p.falling, &p.now);
    if (why == "done") return Finish(p);
    if (!why.empty()) return Fail(p, why);
    // A walk, a drop or the walk out by an edge may be stopped.
    if (f.index < f.way->steps.size()) {
        const WayStep& s = f.way->steps[f.index];
        p.may_be_stopped = s.move == "walk" || s.move == "drop" || (s.move == "leave" && !p.now.keys.count(KEY_W));
        // Shot at on a long walk over open floor: hopping on, a harder mark.
        bool long_walk = s.move == "walk" && std::abs(s.x - p.x) > 200;
        if (long_walk && p.hop == 0 && !airborne && !InWater(Player()) && UnderFire(p.x, p.y) && OpenToHop(p)) p.hop = 20;
        Hop(p);
    }
    return Then::Shared;
}

// Whether an enemy with a gun (an arm and no blade) has the player in sight
// within 700 pixels.
bool RouteBot::UnderFire(double x, double y) {
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) {
        if (!IsEnemy(i) || Melee(i) || std::hypot(i->x - x, i->y - y) > 700) continue;
        if (ArmOf(i) && ClearLine(i->x, i->y - 20, x, y - 20)) return true;
    }
    return false;
}

// Room for a hop on the walk: no roof within a jump's height and floor on
// for a jump's length ahead.
bool RouteBot::OpenToHop(MovePlay& p) {
    int side = p.now.keys.count(KEY_D) ? 1 : p.now.keys.count(KEY_A) ? -1 : 0;
    if (side == 0) return false;
    hnl::Frame frame(nullptr, nullptr);
    bool roofed = hnl::collision_rectangle(p.x - 12, p.y - 220, p.x + 12 + side * 160, p.y - 40, hnl::block, true,
                                           true) != hnl::noone.Number();
    return !roofed && FloorUnder(p.x + side * 96, p.y) && FloorUnder(p.x + side * 192, p.y);
}

// The fish in the water that the way's next step goes into (a drop, a
// swim or a dive to a point under the water's line), near that point.
CObjectInstance* RouteBot::FishAhead(const Following& f) {
    if (f.index >= f.way->steps.size()) return nullptr;
    const WayStep& s = f.way->steps[f.index];
    if (s.move != "drop" && s.move != "swim" && s.move != "dive") return nullptr;
    CObjectInstance* line = First(hnl::water);
    if (!line || s.y + 32 <= line->y) return nullptr;
    CObjectInstance* fish = Nearest("tfish", s.x, s.y);
    if (!fish || !IsEnemy(fish) || std::hypot(fish->x - s.x, fish->y - s.y) > 400) return nullptr;
    return fish;
}

// From x (on the ledge it reaches), firing at the nearest of `what` until
// the room holds none.
RouteBot::Then RouteBot::PlaySnipe(MovePlay& p) {
    CObjectInstance* quarry = Nearest(p.m.what, p.x, p.y);
    if (!quarry) return Finish(p);
    // (Shot at whatever else is near, and however far off, while in sight.)
    p.quarry = quarry;
    if (Tracing())
        std::fprintf(stderr, "  snipe %s at %.0f,%.0f hp %s\n", p.m.what, quarry->x, quarry->y,
                     Get(quarry, hnl::hp).ToText().c_str());
    if (std::abs(p.x - p.m.x) > 12) p.now.keys.insert(p.toward);
    // Up out of the water, with a leap at its surface.
    if (InWater(Player())) p.now.keys.insert(p.k % 8 < 6 ? KEY_W : KEY_D);
    if (Armed() < 0) return Fail(p, "nothing left to fight with in " + std::string(p.m.room));
    return Then::Shared;
}

// The gun named in hand, fired from where the player stands at the
// breakable block nearest the move's point until none stands within two
// cells of it: a barricade that only a rocket (or a rail gun's slug) breaks.
RouteBot::Then RouteBot::PlayBlast(MovePlay& p) {
    CObjectInstance* block = Nearest("block_destructable", p.m.x, p.m.y);
    if (!block || std::hypot(block->x - p.m.x, block->y - p.m.y) > 2 * 64) return Finish(p);
    int slot = SlotOf(p.m.what);
    if (slot < 0 || !SlotLoaded(Get(Hud(), hnl::slots), slot)) return Fail(p, std::string("no ") + p.m.what + " to blast with in " + p.m.room);
    if (Get(Hud(), hnl::current_item_index).Real() != slot) {
        if (p.k % 4 == 0) p.now.keys.insert('1' + slot);
        return Then::Shared;
    }
    int bx = 0, by = 0;
    std::tie(bx, by) = BoxMiddle(block);
    p.now.x = bx, p.now.y = by;
    p.reach = std::max(ReachOn(block), 4.0);
    p.firing = true;
    const hnl::Gun* kind = hnl::Gun_Find(p.m.what);
    bool ready = kind && Get(Hud(), kind->clip).Real() > 0 && Get(Hud(), hnl::can_shoot).Real() == 1;
    if (Tracing())
        std::fprintf(stderr, "  blast at %.0f,%.0f with %s, pointer %d,%d, clip %s, can_shoot %s\n", block->x, block->y,
                     p.m.what, pointer_x_, pointer_y_, kind ? Get(Hud(), kind->clip).ToText().c_str() : "-",
                     Get(Hud(), hnl::can_shoot).ToText().c_str());
    if (ready && !Pressed(1)) p.now.buttons.insert(1);
    return Then::Shared;
}

// A right click on each gun lying near the floor the player stands on,
// nearest first, from beside it; then, with no helmet on, on the helmet
// last worn lying so (knocked off in the fight).
RouteBot::Then RouteBot::PlayLoot(MovePlay& p) {
    // The gun gone for stays the one gone for while it lies there (the way
    // to it may climb or swim away from its height).
    CObjectInstance* gun = p.looting && StillLies(p.looting) && !p.passed.count(p.looting)
                               ? p.looting
                               : NearestGun(p.x, p.y, p.passed, p.m.x > 0 ? p.m.x : 700);
    if (!gun && Get(Hud(), hnl::helmet).ToText() == "none") gun = KnockedOffHelmet(p.x, p.y, p.passed);
    // One over his head, dropped by an enemy killed in the air, is waited
    // for, as a player watches it come down (for no more than three
    // seconds).
    if (!gun && p.k < 180 && GunAbove(p.x, p.y)) return Then::Shared;
    if (!gun) return Finish(p);
    return TakeTheGun(p, gun);
}

// A right click on the gun lying at `gun` from beside it, walked to on the
// floor (one behind a wall the walk cannot pass is let lie).
RouteBot::Then RouteBot::TakeTheGun(MovePlay& p, CObjectInstance* gun) {
    if (gun != p.looting) p.looting = gun, p.aimed = 0;
    if (Tracing())
        std::fprintf(stderr, "  loot %s at %.0f,%.0f aimed %d\n", Object_GetName(gun->objectIndex), gun->x, gun->y,
                     p.aimed);
    if (std::abs(p.x - gun->x) > 40) {
        if (p.stuck > 60) {
            p.passed.insert(gun);
            return Then::Shared;
        }
        p.now.keys.insert(gun->x > p.x ? KEY_D : KEY_A);
        p.may_be_stopped = true;
        JumpTheHole(p, gun->y);
        Hop(p);
        return Then::Shared;
    }
    std::tie(p.now.x, p.now.y) = BoxMiddle(gun);
    p.reach = ReachOn(gun);
    if (p.falling && p.aimed < 4 && !InWater(Player())) return Then::Shared;
    if (!RestOn(p)) return Then::Shared;
    if (++p.aimed == 4) p.now.buttons = {2};
    // One that stays (a full reserve) is passed by.
    if (p.aimed == 12) p.passed.insert(gun);
    return Then::Shared;
}

// At the nearest enemy (or the nearest of `what`), until the room holds
// none.
RouteBot::Then RouteBot::PlayFight(MovePlay& p) {
    CObjectInstance* quarry = p.m.what ? Nearest(p.m.what, p.x, p.y) : NearestEnemy(p.x, p.y, 1e9);
    if (!quarry) return Finish(p);
    if (!ToTheQuarry(p, quarry)) CloseIn(p, quarry);
    JumpUnderGunners(p, quarry);
    // (The nearest on the level that strikes close, be it the quarry or
    // not.)
    CObjectInstance* blade = nullptr;
    for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next)
        if (IsEnemy(i) && std::abs(i->y - p.y) < 100 && Melee(i) &&
            (!blade || std::abs(i->x - p.x) < std::abs(blade->x - p.x)))
            blade = i;
    if (blade) KeepOffTheBlade(p, blade);
    KeepAwayFromTheHeadless(p, quarry);
    if (ToTheCrate(p, quarry) == Then::Failed) return Then::Failed;
    TakeUpTheHelmet(p);
    JumpTheHole(p, quarry->y);
    Hop(p);
    p.may_be_stopped = p.now.keys.count(KEY_A) || p.now.keys.count(KEY_D);
    return Then::Shared;
}

// A quarry of the move's object off the player's level and out of his
// sight is gone to by the room's designed way to where it was placed, while
// there is one (the way ends once it is in sight on the level); false to
// close in on it as it stands.
bool RouteBot::ToTheQuarry(MovePlay& p, CObjectInstance* quarry) {
    bool sighted = std::abs(quarry->x - p.x) < 400 && std::abs(quarry->y - p.y) < 100 &&
                   ClearLine(p.x, p.y - 20, quarry->x, quarry->y - 20);
    if (!p.m.what || sighted || p.no_way_to.count(quarry)) {
        p.to_quarry = Following{};
        return false;
    }
    if (p.to_quarry.way && p.chased != quarry) p.to_quarry = Following{};
    p.chased = quarry;
    if (!p.to_quarry.way) {
        p.quarry_place = std::string("place ") + p.m.what;
        Move to{p.m.room, Act::Way, quarry->x, quarry->y, 0, p.quarry_place.c_str()};
        if (!StartWay(to, &p.to_quarry).empty()) {
            p.no_way_to.insert(quarry);
            p.to_quarry = Following{};
            return false;
        }
    }
    std::string why = FollowWay(&p.to_quarry, p.falling, &p.now);
    if (why.empty()) return true;
    // At the way's end, or off it: closed in on from there.
    p.no_way_to.insert(quarry);
    p.to_quarry = Following{};
    return false;
}

// The nearest place along the floor the player stands on (to either side,
// as far as it goes without a wall or a drop, within 20 cells) from which a
// shot reaches the quarry, on its `prefer` side (1 right of it, -1 left)
// if there is one; false when there is none.
bool RouteBot::SightAlong(CObjectInstance* quarry, double x, double y, int prefer, double* at) {
    auto [tx, ty] = AimPoint(quarry);
    // The places along the floor, nearest first, as far as it goes.
    std::vector<double> along = {x};
    for (int side : {1, -1})
        for (int k = 1; k <= 40; k++) {
            double px = x + side * k * 32;
            if (!FloorUnder(px, y) || !ClearLine(px - side * 32, y - 20, px, y - 20)) break;
            along.push_back(px);
        }
    std::sort(along.begin(), along.end(), [x](double a, double b) { return std::abs(a - x) < std::abs(b - x); });
    for (bool preferred : {true, false})
        for (double px : along)
            if ((!preferred || (px - quarry->x) * prefer > 0) && ClearLine(px, y - 20, tx, ty)) {
                *at = px;
                return true;
            }
    return false;
}

// Within the gun's reach of the quarry (nearer in an arena, where every
// round must tell), nearer while a wall is in the way, and off a ledge
// above or below it (no further than the move's x, when given).
void RouteBot::CloseIn(MovePlay& p, CObjectInstance* quarry) {
    double x = p.x, y = p.y, dx = quarry->x - x;
    bool open = ClearLine(x, y - 20, quarry->x, quarry->y - 20);
    bool level = std::abs(quarry->y - y) < 100;
    bool bound = p.m.x > 0 && (dx >= 0 ? x >= p.m.x : x <= p.m.x);
    // (The hunter's pellets lose their force as they fly: it is fired from
    // close by.)
    double reach = Get(Hud(), hnl::current_item).ToText() == "hunter" ? 140 : First(hnl::hold_doors) ? 300 : 450;
    // (Not into the water after one down in it where a fish swims: shot at
    // from the bank.)
    CObjectInstance* fish = Nearest("tfish", quarry->x, quarry->y);
    if (InWater(quarry) && fish && std::hypot(fish->x - quarry->x, fish->y - quarry->y) < 600) bound = true;
    // One above him is shot at from where a shot reaches it (not from right
    // under a one-way top): to the nearest such place on his floor, then
    // still; with none, he waits where he is for it to come into sight.
    // (The side of it that a hit knocks it from towards the room's middle
    // first; with no such place, to the middle of his floor to wait.)
    double sight = 0;
    bool over = quarry->y - y <= -100 && !bound;
    if (over) {
        int prefer = quarry->x > RoomWidth() / 2 ? 1 : -1;
        if (!SightAlong(quarry, x, y, prefer, &sight)) sight = RoomWidth() / 2;
        if (std::abs(sight - x) > 12) p.now.keys.insert(sight > x ? KEY_D : KEY_A);
    } else if ((std::abs(dx) > (open ? reach : 100) || !level) && !bound) {
        p.now.keys.insert(dx >= 0 ? KEY_D : KEY_A);
    }
    // Kept above the quarry by a ledge that it stays under (a walk towards
    // it turns on the ledge): after a while on in one direction, turning at
    // a wall, until the player drops.
    bool below = quarry->y - y >= 100;
    if (!below || bound) {
        p.above = 0, p.descend_key = 0;
    } else if (++p.above > 90) {
        if (!p.descend_key) p.descend_key = dx >= 0 ? KEY_D : KEY_A;
        if (p.stuck == 20) p.descend_key = p.descend_key == KEY_D ? KEY_A : KEY_D;
        p.now.keys.erase(KEY_A), p.now.keys.erase(KEY_D);
        p.now.keys.insert(p.descend_key);
    }
    // A quarry kept under the player's level leads him on: not out of the
    // room by its edge, where he turns.
    bool out_right = x > RoomWidth() - 160 && p.now.keys.count(KEY_D);
    bool out_left = x < 160 && p.now.keys.count(KEY_A);
    if (out_right || out_left) {
        p.now.keys.erase(KEY_A), p.now.keys.erase(KEY_D);
        p.descend_key = out_right ? KEY_A : KEY_D;
        p.now.keys.insert(p.descend_key);
    }
}

// The roach bosses' guns find the head: jumped under all the while, a
// moving mark. (Not under a one-way top, which the shots do not pass and a
// jump would go up through.)
void RouteBot::JumpUnderGunners(MovePlay& p, CObjectInstance* quarry) {
    bool gunner = quarry->objectIndex == hnl::bffroach.index || quarry->objectIndex == hnl::aroach.index;
    bool roofed = false;
    {
        hnl::Frame frame(nullptr, nullptr);
        roofed = hnl::collision_rectangle(p.x - 8, p.y - 200, p.x + 8, p.y - 40, hnl::two_way_generic, false, true) !=
                 hnl::noone.Number();
    }
    if (gunner && !p.falling && !roofed && p.hop == 0) p.hop = 20;
}

// An axe or a cleaver is fought from beyond its swing: backed away from
// while nearer than that, jumped over once a wall is at the player's back
// and the arm has swung (it rests a while after a blow).
void RouteBot::KeepOffTheBlade(MovePlay& p, CObjectInstance* quarry) {
    double x = p.x, dx = quarry->x - x;
    CObjectInstance* arm = ArmOf(quarry);
    bool resting = arm && Get(arm, hnl::shooting).Real() == 0 && Get(arm, hnl::can_shoot).Real() < -25;
    // (Backed to the room's wall, or to a drop behind him: down it he
    // would fall out of the fight, maybe out of the room.)
    double back = dx >= 0 ? -1 : 1;
    bool drop_behind = !Airborne(Player()) && !FloorUnder(x + back * 40, p.y) && !FloorUnder(x + back * 40, p.y + 64);
    bool cornered = (dx >= 0 ? x < 200 : x > RoomWidth() - 200) || drop_behind;
    if (p.vault > 0) {
        p.now.keys.insert(p.vault_key);
        if (--p.vault == 0) p.vault_key = 0;
    } else if (std::abs(dx) < KEEP_OFF) {
        p.now.keys.erase(KEY_A), p.now.keys.erase(KEY_D);
        if (!cornered) {
            p.now.keys.insert(dx >= 0 ? KEY_A : KEY_D);
        } else if (resting || std::abs(dx) < 120) {
            p.vault_key = dx >= 0 ? KEY_D : KEY_A;
            p.vault = 40;
            p.hop = 20;
            p.now.keys.insert(p.vault_key);
        }
    }
    if (Tracing())
        std::fprintf(stderr, "  fight dx %.0f arm %s/%s hp %s%s\n", dx,
                     arm ? Get(arm, hnl::shooting).ToText().c_str() : "-",
                     arm ? Get(arm, hnl::can_shoot).ToText().c_str() : "-", Get(quarry, hnl::hp).ToText().c_str(),
                     p.vault ? " vault" : "");
}

// Headless in armour no round goes through, it bleeds to death by itself:
// kept away from, at the far end of the room.
void RouteBot::KeepAwayFromTheHeadless(MovePlay& p, CObjectInstance* quarry) {
    if (Get(quarry, hnl::headless).Real() != 1 || Get(quarry, hnl::armor_scalar).Real() <= 100 ||
        Get(quarry, hnl::armorless).Real() == 1)
        return;
    double far = quarry->x < RoomWidth() / 2 ? RoomWidth() - 160 : 160;
    p.now.keys.erase(KEY_A), p.now.keys.erase(KEY_D);
    if (std::abs(p.x - far) > 24) p.now.keys.insert(far > p.x ? KEY_D : KEY_A);
}

// Out of rounds (or, for a hold, with pistols' rounds alone: `pistol_only`):
// the designed way to an ammunition crate lying in the room, wherever in
// the room it lies, which fills the reserves again.
RouteBot::Then RouteBot::ToTheCrate(MovePlay& p, CObjectInstance* quarry, bool pistol_only) {
    if (Armed() >= 0 && !pistol_only) {
        p.to_crate = Following{};
        return Then::Shared;
    }
    CObjectInstance* crate = Nearest("pistol_shells", p.x, p.y);
    if (!crate && !pistol_only) {
        // Without a crate, a gun lying in the room on his level (a killed
        // enemy's, with its rounds) is taken up as a loot takes it.
        CObjectInstance* gun = p.looting && StillLies(p.looting) && !p.passed.count(p.looting)
                                   ? p.looting
                                   : NearestGun(p.x, p.y, p.passed, 1e9);
        if (gun) {
            p.now.keys.clear();
            return TakeTheGun(p, gun);
        }
    }
    if (!crate)
        return Fail(p, "nothing left to fight with in " + std::string(p.m.room) + ", the enemy's health at " +
                           Get(quarry, hnl::hp).ToText());
    p.now.keys.clear();
    if (!p.to_crate.way) {
        Move to{p.m.room, Act::Way, crate->x, crate->y, 0, "place pistol_shells"};
        std::string why = StartWay(to, &p.to_crate);
        if (!why.empty()) return Fail(p, why);
    }
    std::string why = FollowWay(&p.to_crate, p.falling, &p.now);
    if (why == "done") {
        // Not taken at the way's end: on over it.
        p.to_crate = Following{};
        p.now.keys.insert(crate->x > p.x ? KEY_D : KEY_A);
    } else if (!why.empty()) {
        return Fail(p, why);
    }
    return Then::Shared;
}

// A helmet knocked off in the fight is taken up again when it lies near on
// the level: else the head takes the shots.
void RouteBot::TakeUpTheHelmet(MovePlay& p) {
    p.hat = Get(Hud(), hnl::helmet).ToText() == "none" ? NearestHelmet(p.x, p.y) : nullptr;
    if (p.hat && std::abs(p.hat->x - p.x) > 40) {
        p.now.keys.erase(KEY_A), p.now.keys.erase(KEY_D);
        p.now.keys.insert(p.hat->x > p.x ? KEY_D : KEY_A);
    }
}

// ... and within reach, the pointer on it and the right button now and then
// (over the firing).
void RouteBot::PointAtTheHelmet(MovePlay& p) {
    if (!p.hat || std::abs(p.hat->x - p.x) > 90) return;
    std::tie(p.now.x, p.now.y) = BoxMiddle(p.hat);
    p.reach = ReachOn(p.hat);
    p.now.buttons.clear();
    if (p.k % 6 == 3) p.now.buttons = {2};
}

// A hole in the floor on the way to something on his level or above is
// jumped from the floor's end (a jump and a second one in the air), the
// jump's key let go first if it is down, and stood at while no press is
// left in the second.
void RouteBot::JumpTheHole(MovePlay& p, double to_y) {
    int side = p.now.keys.count(KEY_D) ? 1 : p.now.keys.count(KEY_A) ? -1 : 0;
    if (side == 0 || p.hop > 0 || p.falling || InWater(Player()) || Airborne(Player())) return;
    if (FloorUnder(p.x + side * 24, p.y) || to_y > p.y + 48) return;
    if (last_keys_.count(KEY_W) || !hands_.CanPress()) {
        p.now.keys.erase(side > 0 ? KEY_D : KEY_A);
        return;
    }
    p.hop = 20;
}

// A jump, and a second one in the air.
void RouteBot::Hop(MovePlay& p) {
    if (p.hop > 0 && (p.hop-- > 12 || p.hop < 10)) p.now.keys.insert(KEY_W);
}

// At the bench: under it and up into it until its page opens; on the page
// the pointer rests on the button of each wanted upgrade the points pay for,
// then the left button buys it; once nothing more is bought, Space puts the
// page away. Answers "done" when the page is away again, "" to go on, else
// what went wrong.
std::string RouteBot::BuyAtBench(MovePlay& p) {
    const Move& m = p.m;
    ScriptedStep* now = &p.now;
    int* aimed = &p.aimed;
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
        std::tie(now->x, now->y) = PointAt(buy->x, buy->y);
        p.reach = 6;
        // The page takes a moment to come up; the press comes once the
        // pointer has rested on the button.
        if (*aimed % 20 == 19) now->buttons = {1};
    } else if (*aimed % 20 == 19) {
        now->keys.insert(KEY_SPACE);
    }
    if (*aimed > 600) return "the upgrade page did not go away";
    return "";
}

// At x until the room holds no enemy (or none of `what`): the player stays
// where the move puts him (under a roof that the fliers' shots do not
// pass, on a bench that the boss below cannot climb) and the enemies are
// shot as they come; out of rounds, he goes to an ammunition crate.
RouteBot::Then RouteBot::PlayHold(MovePlay& p) {
    CObjectInstance* quarry = p.m.what ? Nearest(p.m.what, p.x, p.y) : NearestEnemy(p.x, p.y, 1e9);
    if (!quarry) return Finish(p);
    // Out of rounds, or with only a pistol's left while a crate lies in the
    // room, he goes to the crate.
    bool pistol_only = OnlyPistolsLoaded();
    if (Armed() < 0 || (pistol_only && Nearest("pistol_shells", p.x, p.y))) return ToTheCrate(p, quarry, pistol_only);
    p.to_crate = Following{};
    // He goes to the place, down off a ledge on the way if need be. Knocked
    // off it onto a lower floor, he goes back towards it no further than
    // that floor's end (a step off it would drop him among what he holds
    // off), and up through the one-way tops over him towards its height.
    int side = p.m.x > p.x ? 1 : -1;
    if (std::abs(p.x - p.m.x) <= 12 && !p.falling && (!p.held || p.y <= p.held_y + 8)) p.held = true, p.held_y = p.y;
    if (std::abs(p.x - p.m.x) > 12 && (p.falling || !p.held || FloorUnder(p.x + side * 24, p.y)))
        p.now.keys.insert(side > 0 ? KEY_D : KEY_A);
    if (p.held && !p.falling && p.y > p.held_y + 40 && OneWayOver(p.x, p.y) && p.k % 20 == 0)
        p.now.keys.insert(KEY_W);
    // A helmet knocked off that lies within reach of the place is put on
    // again from there (no walk after one further off).
    p.hat = Get(Hud(), hnl::helmet).ToText() == "none" ? NearestHelmet(p.x, p.y) : nullptr;
    return Then::Shared;
}
