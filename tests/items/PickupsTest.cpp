// The items lying in the world: the right press's reach, the hand-over of a
// dropped load, the touches and the confidence loot.
#include <cmath>

#include "tests/items/ItemsGame.h"

namespace {

using hnl::Value;

constexpr double ITEM_X = 600, ITEM_Y = 800;  // in the air: each case runs its event at once

class PickupsTest : public ItemsTest {
protected:
    // The message box as the last notice left it, cleared for the next.
    std::string Notice() {
        std::string text = Text(message, hnl::title) + " / " + Text(message, hnl::text);
        Set(message, hnl::title, "");
        Set(message, hnl::text, "");
        return text;
    }
    void ClearSlots() {
        for (int k = 0; k < 9; k++) Put(k, "empty", 0);
    }
    bool Gone(CObjectInstance* item) {
        for (CObjectInstance* left : Instances(hnl::droppable_generic))
            if (left == item) return false;
        return true;
    }
};

// A right press takes an item from 120 pixels, not from 120.5, nor across a
// block on the line from 20 pixels above the item; a full inventory refuses
// with its own notice. The same for every kind of item that goes to a slot.
TEST_F(PickupsTest, ARightPressReachesOnly120PixelsWithAClearLine) {
    Begin();
    const std::string closer = "Notification / You need to get closer.";
    const std::string full = "Notificaton / Inventory is already full. You will need to drop an item.";
    struct Item {
        const hnl::Object* object;
        const char* word;
    };
    const Item items[] = {{&hnl::pistol, "pistol"},   {&hnl::trowel, "trowel"},
                          {&hnl::katana, "katana"},   {&hnl::health_green, "health_green"},
                          {&hnl::drop_nade, "nades"}, {&hnl::gas_shells, "gas_shells"},
                          {&hnl::lantern, "lantern"}, {&hnl::helmet_generic, "sgol_helmet"}};
    struct Case {
        double dx, dy;
        bool wall, inventoryFull;
        const std::string* notice;  // none when taken
    };
    const Case cases[] = {
        {120, 0, false, false, nullptr},    {0, 120, false, false, nullptr}, {120.5, 0, false, false, &closer},
        {0, -120.5, false, false, &closer}, {100, 0, true, false, &closer},  {60, 0, false, true, &full},
    };
    CObjectInstance* guy = Player(ITEM_X, ITEM_Y);
    for (const Item& item : items) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(item.word) + " at " + std::to_string(c.dx) + "," + std::to_string(c.dy));
            ClearSlots();
            if (c.inventoryFull)
                for (int k = 0; k < 9; k++) Put(k, "key");
            SetHud(hnl::helmet, "none");
            CObjectInstance* wall = c.wall ? Create(hnl::block, ITEM_X + 30, ITEM_Y - 40) : nullptr;
            CObjectInstance* thing = Create(*item.object, ITEM_X, ITEM_Y);
            Set(guy, hnl::x, ITEM_X + c.dx);
            Set(guy, hnl::y, ITEM_Y + c.dy);
            Notice();
            Perform(thing, 6, 5);
            if (c.notice == nullptr) {
                EXPECT_EQ(SlotWord(0), item.word);
                EXPECT_EQ(Notice(), " / ");
            } else {
                EXPECT_EQ(Notice(), *c.notice);
                EXPECT_NE(SlotWord(0), item.word);
            }
            On(thing, [] {
                hnl::instance_destroy();
                return Value();
            });
            if (wall != nullptr)
                On(wall, [] {
                    hnl::instance_destroy();
                    return Value();
                });
            Set(message, hnl::visible, 0);
            Step(1);
        }
    }
}

// Without the player a right press does nothing at all.
TEST_F(PickupsTest, WithoutThePlayerARightPressDoesNothing) {
    Begin();
    ClearSlots();
    CObjectInstance* gun = Create(hnl::pistol, ITEM_X, ITEM_Y);
    Notice();
    Perform(gun, 6, 5);
    EXPECT_EQ(Notice(), " / ");
    EXPECT_EQ(SlotWord(0), "empty");
}

// A full reserve refuses a gun wherever the player stands; a carried gun
// takes only the load, without a slot, and may pass the maximum.
TEST_F(PickupsTest, AGunsLoadGoesToItsReserve) {
    Begin();
    CObjectInstance* guy = Player(ITEM_X + 50, ITEM_Y);
    ClearSlots();
    SetHud(hnl::pistol_clip_cap, 6);
    On(hud, [] {
        hnl::self[hnl::swag_vars][10] = 3;
        return Value();
    });
    SetHud(hnl::pistol_mclip_scaler, 1);
    struct Case {
        double reserve;
        bool carried;
        double far;
        double reserveAfter;
        bool taken;
    };
    const Case cases[] = {
        {18, false, 1000, 18, false},  // full: refused, even far away
        {17, true, 0, 22, true},       // carried: the whole load, past the maximum
        {0, false, 0, 5, true},        // not carried: into a slot with its load
    };
    for (const Case& c : cases) {
        ClearSlots();
        if (c.carried) Put(4, "pistol");
        SetHud(hnl::pistol_ammo, c.reserve);
        CObjectInstance* gun = Create(hnl::pistol, ITEM_X, ITEM_Y);
        Set(gun, hnl::drop_ammo_amount, 5);
        Set(guy, hnl::x, ITEM_X + 50 + c.far);
        Set(guy, hnl::y, ITEM_Y);
        Perform(gun, 6, 5);
        EXPECT_EQ(HudReal(hnl::pistol_ammo), c.reserveAfter) << c.reserve;
        EXPECT_EQ(SlotWord(0), !c.carried && c.taken ? "pistol" : "empty");
        Step(1);
        EXPECT_EQ(Gone(gun), c.taken);
        if (!Gone(gun))
            On(gun, [] {
                hnl::instance_destroy();
                return Value();
            });
    }
    // Walking over a carried gun refills below the maximum only.
    ClearSlots();
    Put(0, "pistol");
    for (double reserve : {17.0, 18.0}) {
        SetHud(hnl::pistol_ammo, reserve);
        CObjectInstance* gun = Create(hnl::pistol, ITEM_X, ITEM_Y);
        Set(gun, hnl::drop_ammo_amount, 30);
        Perform(gun, 4, hnl::guy.index);
        EXPECT_EQ(HudReal(hnl::pistol_ammo), reserve < 18 ? 47 : 18);
        Step(1);
        EXPECT_EQ(Gone(gun), reserve < 18);
    }
}

// The hand-over of a dropped load: a vial placed in the room ignores it, the
// gun dropped mid-room takes it and leaves none pending, the next gun keeps
// the load it drew; a grenade leaves none pending either.
TEST_F(PickupsTest, ADroppedLoadGoesToTheFirstGunOnly) {
    Begin();
    SetHud(hnl::room_history, 100);
    SetHud(hnl::pistol_clip_cap, 6);
    SetHud(hnl::drop_ammo_amount, 17);
    CObjectInstance* vial = Create(hnl::health_green, 300, 800);
    CObjectInstance* first = Create(hnl::pistol, 400, 800);
    Step(2);
    EXPECT_EQ(Real(vial, hnl::drop_ammo_amount), 1);
    EXPECT_EQ(Real(first, hnl::drop_ammo_amount), 17);
    EXPECT_EQ(HudReal(hnl::drop_ammo_amount), -1);
    CObjectInstance* second = Create(hnl::pistol, 500, 800);
    Step(2);
    double drawn = Real(second, hnl::drop_ammo_amount);
    EXPECT_GE(drawn, 30);
    EXPECT_LE(drawn, 36);
    EXPECT_EQ(drawn, std::ceil(drawn));
    EXPECT_EQ(Real(first, hnl::drop_ammo_amount), 17);

    SetHud(hnl::drop_ammo_amount, 3);
    CObjectInstance* nade = Create(hnl::drop_nade, 600, 800);
    Step(2);
    EXPECT_EQ(Real(nade, hnl::drop_ammo_amount), 3);
    EXPECT_EQ(HudReal(hnl::drop_ammo_amount), -1);
    CObjectInstance* box = Create(hnl::gas_shells, 700, 800);
    Step(2);
    EXPECT_EQ(Real(box, hnl::drop_ammo_amount), 400);

    // Early in a room nothing is taken: the load stays pending.
    SetHud(hnl::drop_ammo_amount, 9);
    SetHud(hnl::room_history, 5);
    CObjectInstance* early = Create(hnl::rifle_shells, 800, 800);
    Step(2);
    EXPECT_EQ(Real(early, hnl::drop_ammo_amount), 96);
    EXPECT_EQ(HudReal(hnl::drop_ammo_amount), 9);
}

// Vials pile up by touch only while one of their colour is carried.
TEST_F(PickupsTest, WalkingOverAVialTakesItOnlyWhileOneIsCarried) {
    Begin();
    Player(ITEM_X, ITEM_Y);
    ClearSlots();
    Put(2, "health_green", 2);
    SetHud(hnl::health_green_stack, 2);
    SetHud(hnl::health_red_stack, 0);
    CObjectInstance* green = Create(hnl::health_green, ITEM_X, ITEM_Y);
    CObjectInstance* red = Create(hnl::health_red, ITEM_X, ITEM_Y);
    Perform(green, 4, hnl::guy.index);
    Perform(red, 4, hnl::guy.index);
    Step(1);
    EXPECT_TRUE(Gone(green));
    EXPECT_FALSE(Gone(red));
    EXPECT_EQ(HudReal(hnl::health_green_stack), 3);
    EXPECT_EQ(SlotCount(2), 3);
    EXPECT_EQ(HudReal(hnl::health_red_stack), 0);
}

// A taken melee weapon hands over its durability, leaves the room and is
// removed in the hundredth End Step; one already carried is refused.
TEST_F(PickupsTest, ATakenMeleeWeaponIsRemovedAHundredStepsLater) {
    Begin();
    CObjectInstance* guy = Player(ITEM_X, ITEM_Y);
    ClearSlots();
    CObjectInstance* katana = Create(hnl::katana, ITEM_X, ITEM_Y);
    EXPECT_EQ(Real(katana, hnl::hp), HudReal(hnl::katana_hp_max));
    Set(katana, hnl::hp, 40);
    Set(guy, hnl::x, ITEM_X + 30);
    Set(guy, hnl::y, ITEM_Y);
    Perform(katana, 6, 5);
    EXPECT_EQ(HudReal(hnl::katana_hp), 40);
    EXPECT_EQ(Real(katana, hnl::x), -200);
    Step(99);
    EXPECT_FALSE(Gone(katana));
    Step(1);
    EXPECT_TRUE(Gone(katana));

    size_t denied = PlaysOf(hnl::snd_denied);
    CObjectInstance* second = Create(hnl::katana, ITEM_X, ITEM_Y);
    Set(guy, hnl::x, ITEM_X + 30);
    Set(guy, hnl::y, ITEM_Y);
    Perform(second, 6, 5);
    EXPECT_EQ(PlaysOf(hnl::snd_denied), denied + 1);
    EXPECT_EQ(Real(second, hnl::x), ITEM_X);
}

// Touching the player pays a token into the upgrade manager; a token right
// on the player's origin flies at 20, and a splash leaves its glow counter.
TEST_F(PickupsTest, ConfidenceLootPaysFliesAndKeepsItsPulse) {
    Begin();
    CObjectInstance* guy = Player(ITEM_X, ITEM_Y);
    CObjectInstance* manager = First(hnl::swagger_manager);
    for (const hnl::Object* token : {&hnl::loot_small, &hnl::loot_large}) {
        CObjectInstance* loot = Create(*token, ITEM_X, ITEM_Y);
        Perform(loot, 4, hnl::guy.index);
    }
    EXPECT_EQ(Real(manager, hnl::self_confidence), 12);
    EXPECT_EQ(Count(hnl::muzzle_flash), 2u);

    CObjectInstance* loot = Create(hnl::loot_small, 0, 0);
    Set(loot, hnl::x, Real(guy, hnl::x));
    Set(loot, hnl::y, Real(guy, hnl::y));
    Set(loot, hnl::counter, 40);
    Perform(loot, 3, 0);
    EXPECT_EQ(Real(loot, hnl::magnetize), 1);
    EXPECT_EQ(Real(loot, hnl::speed), 20);
    EXPECT_TRUE(std::isfinite(Real(loot, hnl::direction)));

    Create(hnl::water, 0, 100);
    CObjectInstance* wet = Create(hnl::loot_small, 300, 700);
    Set(wet, hnl::in_water, 0);
    Set(wet, hnl::counter, 0);
    Set(wet, hnl::index, 2.5);
    Set(wet, hnl::index2, 1);
    Set(wet, hnl::transition_time, 100);
    Set(wet, hnl::pause_time, 100);
    Perform(wet, 3, 0);
    EXPECT_EQ(Real(wet, hnl::in_water), 1);
    EXPECT_EQ(Real(wet, hnl::index), 2.5);
}

// Of overlapping items under the pointer only the one of the higher object
// index may show "RIGHT_CLICK"; items of one object do not hold each other
// back.
TEST_F(PickupsTest, OnlyTheHighestOfOverlappingItemsPrompts) {
    Begin();
    Player(ITEM_X + 100, ITEM_Y);
    struct Case {
        const hnl::Object* a;
        const hnl::Object* b;
    };
    for (const Case& c : {Case{&hnl::trowel, &hnl::pistol}, Case{&hnl::pistol, &hnl::pistol}}) {
        // Through the view as last drawn, which the player's first step
        // made as large as the room.
        CursorAt(ITEM_X, ITEM_Y);
        CObjectInstance* first = Create(*c.a, ITEM_X, ITEM_Y);
        CObjectInstance* second = Create(*c.b, ITEM_X + 2, ITEM_Y);
        for (CObjectInstance* item : {first, second}) Perform(item, 8, 0);
        bool same = c.a == c.b;
        bool firstHigher = c.a->index > c.b->index;
        EXPECT_EQ(Real(first, hnl::can_draw), same || firstHigher ? 1 : 0);
        EXPECT_EQ(Real(second, hnl::can_draw), same || !firstHigher ? 1 : 0);
        for (CObjectInstance* item : {first, second})
            On(item, [] {
                hnl::instance_destroy();
                return Value();
            });
        Step(1);
    }
}

// A new item lies still; a toss throws it up and to the left, turned by 100
// to 135 degrees; motion given through the runner's own speed does not move
// it; its glow is 104 / d inside 250 pixels of the player and nothing beyond.
TEST_F(PickupsTest, AnItemIsTossedGlowsAndIgnoresTheRunnersMotion) {
    Begin();
    CObjectInstance* guy = Player(ITEM_X, ITEM_Y);
    CObjectInstance* gun = Create(hnl::pistol, ITEM_X, ITEM_Y);
    EXPECT_EQ(Real(gun, hnl::hsp), 0);
    EXPECT_EQ(Real(gun, hnl::vsp), 0);
    EXPECT_EQ(Real(gun, hnl::image_angle), 0);
    Perform(gun, 2, 1);  // the toss
    double angle = Real(gun, hnl::fakedirection), speed = Real(gun, hnl::fakespeed);
    EXPECT_GE(angle, 100);
    EXPECT_LT(angle, 135);
    EXPECT_GE(speed, 10);
    EXPECT_LT(speed, 20);
    EXPECT_LT(Real(gun, hnl::hsp), 0);
    EXPECT_LT(Real(gun, hnl::vsp), 0);
    EXPECT_NEAR(std::hypot(Real(gun, hnl::hsp), Real(gun, hnl::vsp)), speed, 1e-3);

    struct Case {
        double distance, glow;
    };
    for (const Case& c : {Case{52, 2}, Case{104, 1}, Case{200, 0.52}, Case{250, 0}}) {
        Set(gun, hnl::hsp, 0);
        Set(gun, hnl::vsp, 0);
        Set(gun, hnl::x, ITEM_X);
        Set(gun, hnl::y, ITEM_Y);
        Set(guy, hnl::x, ITEM_X + c.distance);
        Set(guy, hnl::y, ITEM_Y);
        Set(gun, hnl::speed, 30);
        Set(gun, hnl::direction, 0);
        Perform(gun, 3, 0);
        EXPECT_NEAR(Real(gun, hnl::image_alpha), c.glow, 1e-5) << c.distance;
        EXPECT_EQ(Real(gun, hnl::speed), 0);
    }
}

}  // namespace
