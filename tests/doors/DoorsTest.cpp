// Doors, locks, arena doors, keys and circuit panels.
#include "Files/Runner/Runner_Pages.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "tests/doors/DoorsGame.h"

namespace {

using hnl::Value;

constexpr double DOOR_X = 900, DOOR_Y = FLOOR_Y - 128;  // a door standing on the floor

class DoorCases : public DoorsTest {
protected:
    void ALockOpenedInOneStepOpensItsDoorFromTheNext();
    void OnlyALockOfItsOwnFamilyHoldsADoor();
    void OnlyTheMatchingKeyOpensALock();
    void AnOpeningLockJumpsAwayFromWalls();
    void AnOpenedLockSettlesOnTheFloor();
    void AnArenaDoorOpensOnceItsHoldersAreGone();
    void KeysAreTakenWithinReachAndStackByTouch();
    void APanelTakesOneAccessUnit();
    void ThePanelsLightBlinksEvery21Steps();
};

// The arm showing the silver key touches the lock on the door's left edge in
// the collision stage of step N: the door starts opening in step N + 1 (its
// counter at 28), counts down in steps N + 2 to N + 29, keeps blocking all
// the while, and is removed in step N + 29.
void DoorCases::ALockOpenedInOneStepOpensItsDoorFromTheNext() {
    ClearSlots();
    Equip(0, "key", 1);
    SetHud(hnl::key_stack, 1);
    CObjectInstance* door = Create(hnl::door, DOOR_X, DOOR_Y);
    CObjectInstance* lockOn = Create(hnl::lock, DOOR_X, DOOR_Y + 64);
    CObjectInstance* guy = Player(DOOR_X - 200, FLOOR_Y - 40);
    ASSERT_NE(guy, nullptr);
    Step(2);
    ASSERT_TRUE(Alive(door, hnl::door));
    EXPECT_EQ(Text(door, hnl::state), "closed");
    CObjectInstance* arm = First(hnl::arm);
    ASSERT_NE(arm, nullptr);
    Set(arm, hnl::x_override, DOOR_X);
    Set(arm, hnl::y_override, DOOR_Y + 64);
    int changed = 0;
    for (int step = 1; step <= 5 && changed == 0; step++) {
        Step(1);
        if (Is(lockOn, hnl::lock_open)) changed = step;
        if (changed == 0) {
            EXPECT_EQ(Text(door, hnl::state), "closed");
        }
    }
    ASSERT_NE(changed, 0) << "the arm never opened the lock";
    Set(arm, hnl::x_override, 0);
    EXPECT_EQ(Text(door, hnl::state), "closed");  // the door's Step ran before the collision
    EXPECT_EQ(HudReal(hnl::key_stack), 0);
    EXPECT_EQ(SlotCount(0), 0);
    EXPECT_EQ(PlaysOf(hnl::snd_gate_open), 1u);
    Step(1);
    EXPECT_EQ(Text(door, hnl::state), "open");
    EXPECT_EQ(Real(door, hnl::open_counter), 28);
    for (int k = 2; k <= 28; k++) {
        Step(1);
        ASSERT_TRUE(Alive(door, hnl::door)) << "gone after step N+" << k;
        EXPECT_TRUE(BlockAt(DOOR_X + 32, DOOR_Y + 100)) << "step N+" << k;
    }
    Step(1);
    EXPECT_FALSE(Alive(door, hnl::door));
    EXPECT_FALSE(BlockAt(DOOR_X + 32, DOOR_Y + 100));
}

// A door opens in its first step unless a lock of its own family holds it;
// an opened lock holds nothing, and a lock moving back over an opening door
// does not stop it.
void DoorCases::OnlyALockOfItsOwnFamilyHoldsADoor() {
    struct Case {
        const hnl::Object* door;
        const hnl::Object* lock;  // none: no lock
        bool held;
    };
    const Case cases[] = {
        {&hnl::door, nullptr, false},         {&hnl::door, &hnl::lock, true},
        {&hnl::door, &hnl::lock_low, false},  {&hnl::door_low, &hnl::lock_low, true},
        {&hnl::door_low, &hnl::lock, false},  {&hnl::door, &hnl::lock_open, false},
        {&hnl::door, &hnl::lock_haven, false},
    };
    double at = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.door->index) + " with " + (c.lock ? std::to_string(c.lock->index) : "none"));
        CObjectInstance* door = Create(*c.door, at, 200);
        if (c.lock) Create(*c.lock, at + 64, 264);
        Step(1);
        EXPECT_EQ(Text(door, hnl::state), c.held ? "closed" : "open");
        at += 200;
    }
    CObjectInstance* opening = First(hnl::door);
    for (CObjectInstance* d : Instances(hnl::door))
        if (Text(d, hnl::state) == "open") opening = d;
    ASSERT_EQ(Text(opening, hnl::state), "open");
    double left = Real(opening, hnl::open_counter);
    Create(hnl::lock, Real(opening, hnl::x), Real(opening, hnl::y) + 64);
    Step(1);
    EXPECT_EQ(Text(opening, hnl::state), "open");
    EXPECT_EQ(Real(opening, hnl::open_counter), left - 1);
}

// The arm's touch as a table: only the matching key opens a lock, and only
// from a slot holding the key word; a red lock on a chest sounds like a
// chest; the haven key turns on the arm's second frame and takes its slot.
void DoorCases::OnlyTheMatchingKeyOpensALock() {
    CObjectInstance* arm = PlayerArm();
    ASSERT_NE(arm, nullptr);
    using Touch = void (*)(CObjectInstance*, CObjectInstance*);
    struct Case {
        const char* name;
        const hnl::Object* lock;
        Touch touch;
        const hnl::Resource* armSprite;
        double frame;
        const char* slotWord;  // slot 2, equipped
        const hnl::Object* becomes;
        const hnl::Resource* sound;
    };
    const Case cases[] = {
        {"silver key, silver lock", &hnl::lock, hnl::hnl_Object_lock_Collision_76, &hnl::spr_arm_key, 0, "key",
         &hnl::lock_open, &hnl::snd_gate_open},
        {"red key, silver lock", &hnl::lock, hnl::hnl_Object_lock_Collision_76, &hnl::spr_arm_key_low, 0, "key_low",
         &hnl::lock, nullptr},
        {"silver key, red lock", &hnl::lock_low, hnl::hnl_Object_lock_low_Collision_76, &hnl::spr_arm_key, 0, "key",
         &hnl::lock_low, nullptr},
        {"red key, red lock", &hnl::lock_low, hnl::hnl_Object_lock_low_Collision_76, &hnl::spr_arm_key_low, 0,
         "key_low", &hnl::lock_low_open, &hnl::snd_gate_open},
        {"the key's arm but no key carried", &hnl::lock, hnl::hnl_Object_lock_Collision_76, &hnl::spr_arm_key, 0,
         "pistol", &hnl::lock, nullptr},
        {"haven key, first frame", &hnl::lock_haven, hnl::hnl_Object_lock_haven_Collision_76, &hnl::spr_arm_key_haven,
         0, "key_haven", &hnl::lock_haven, nullptr},
        {"haven key, second frame", &hnl::lock_haven, hnl::hnl_Object_lock_haven_Collision_76,
         &hnl::spr_arm_key_haven, 1, "key_haven", &hnl::lock_haven_open, &hnl::snd_gate_open},
        {"an empty hand", &hnl::lock, hnl::hnl_Object_lock_Collision_76, &hnl::spr_arm, 0, "key", &hnl::lock,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSlots();
        Equip(2, c.slotWord, 2);
        SetHud(hnl::key_stack, 2);
        SetHud(hnl::key_low_stack, 2);
        CObjectInstance* lockOn = Create(*c.lock, 1200, 600);
        Set(arm, hnl::sprite_index, c.armSprite->index);
        Set(arm, hnl::image_index, c.frame);
        size_t before = c.sound ? PlaysOf(*c.sound) : 0;
        c.touch(lockOn, arm);
        EXPECT_TRUE(Is(lockOn, *c.becomes));
        bool opened = !Is(lockOn, *c.lock);
        if (c.sound) {
            EXPECT_EQ(PlaysOf(*c.sound), before + 1);
        }
        if (c.lock == &hnl::lock_haven) {
            EXPECT_EQ(SlotWord(2), opened ? "empty" : c.slotWord);
        } else {
            EXPECT_EQ(SlotCount(2), opened ? 1 : 2);
            const hnl::Var& stack = c.lock == &hnl::lock ? hnl::key_stack : hnl::key_low_stack;
            EXPECT_EQ(HudReal(stack), opened ? 1 : 2);
        }
        EXPECT_EQ(Real(lockOn, hnl::x), opened ? 1200 - 32 : 1200);  // free on both sides: it moves left
    }
}

// The opening lock jumps 32 pixels away from a wall, stays when both sides
// are barred, and on a chest sounds like a chest.
void DoorCases::AnOpeningLockJumpsAwayFromWalls() {
    CObjectInstance* arm = PlayerArm();
    ASSERT_NE(arm, nullptr);
    struct Case {
        const char* name;
        bool wallLeft, wallRight, onChest;
        double dx;
    };
    const Case cases[] = {{"free", false, false, false, -32},
                          {"wall on the left", true, false, false, 32},
                          {"walls on both sides", true, true, false, 0},
                          {"on a chest", false, false, true, -32}};
    double at = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSlots();
        Equip(0, "key_low", 1);
        SetHud(hnl::key_low_stack, 1);
        if (c.wallLeft) Wall(at - 90, 600 - 23);  // ends within 32 pixels of the lock's left
        if (c.wallRight) Wall(at + 17 + 10, 600 - 23);
        if (c.onChest) Create(hnl::chest, at, 640);
        CObjectInstance* lockOn = Create(hnl::lock_low, at, 600);
        Set(arm, hnl::sprite_index, hnl::spr_arm_key_low.index);
        size_t chestSounds = PlaysOf(hnl::snd_chest_open), gateSounds = PlaysOf(hnl::snd_gate_open);
        hnl::hnl_Object_lock_low_Collision_76(lockOn, arm);
        EXPECT_TRUE(Is(lockOn, hnl::lock_low_open));
        EXPECT_EQ(Real(lockOn, hnl::x), at + c.dx);
        EXPECT_EQ(PlaysOf(hnl::snd_chest_open), chestSounds + (c.onChest ? 1 : 0));
        EXPECT_EQ(PlaysOf(hnl::snd_gate_open), gateSounds + (c.onChest ? 0 : 1));
        at += 300;
    }
}

// The bottom of the picture of a sprite drawn at y: the row under the
// lowest pixel of its frame 0 that is not clear (its page entry holds the
// frame trimmed to what it shows).
double PictureBottom(double y, double sprite) {
    const CSprite* s = Sprite_Get(static_cast<int32_t>(sprite));
    const TPageEntry* frame = s->pageEntries.at(0);
    return y - s->yOrigin + frame->yOffset + frame->targetH;
}

// A lock stands on the floor at its door's edge, the bottom of its box on
// the floor, as the rooms place it; opened, it jumps aside and falls as a
// loose item, and settles with its padlock's picture on the floor rather
// than hanging over it.
void DoorCases::AnOpenedLockSettlesOnTheFloor() {
    CObjectInstance* arm = PlayerArm();
    ASSERT_NE(arm, nullptr);
    using Touch = void (*)(CObjectInstance*, CObjectInstance*);
    struct Case {
        const hnl::Object *door, *lock, *opened;
        Touch touch;
        const hnl::Resource* armSprite;
        const char* key;
        const hnl::Var* stack;
    };
    const Case cases[] = {
        {&hnl::door, &hnl::lock, &hnl::lock_open, hnl::hnl_Object_lock_Collision_76, &hnl::spr_arm_key, "key",
         &hnl::key_stack},
        {&hnl::door_low, &hnl::lock_low, &hnl::lock_low_open, hnl::hnl_Object_lock_low_Collision_76,
         &hnl::spr_arm_key_low, "key_low", &hnl::key_low_stack},
    };
    double at = DOOR_X;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock->name);
        ClearSlots();
        Equip(0, c.key, 1);
        SetHud(*c.stack, 1);
        Create(*c.door, at, DOOR_Y);
        CObjectInstance* lockOn = Create(*c.lock, at, DOOR_Y + 64);
        Set(lockOn, hnl::y, FLOOR_Y - (Real(lockOn, hnl::bbox_bottom) + 1 - Real(lockOn, hnl::y)));
        EXPECT_EQ(Real(lockOn, hnl::bbox_bottom) + 1, FLOOR_Y);
        Set(arm, hnl::sprite_index, c.armSprite->index);
        c.touch(lockOn, arm);
        ASSERT_TRUE(Is(lockOn, *c.opened));
        Step(60);
        EXPECT_NEAR(PictureBottom(Real(lockOn, hnl::y), Real(lockOn, hnl::sprite_index)), FLOOR_Y, 3);
        at += 400;
    }
}

// Arena doors hold while the room's holders last: the marked arena's
// enemies, the circuit panel, a haven lock, and any running bleeder
// challenge.
void DoorCases::AnArenaDoorOpensOnceItsHoldersAreGone() {
    CObjectInstance* marker = Create(hnl::hold_doors, 0, 0);
    CObjectInstance* foe = Create(hnl::enemy_generic, 1500, 300);
    CObjectInstance* door = Create(hnl::door_haven, 600, 200);
    Step(2);
    EXPECT_EQ(Text(door, hnl::state), "closed");
    On(foe, [] {
        hnl::instance_destroy();
        return Value();
    });
    Step(1);
    EXPECT_EQ(Text(door, hnl::state), "open");
    double low = Real(door, hnl::intensity_min);
    EXPECT_GE(Real(door, hnl::intensity), low);
    EXPECT_LE(Real(door, hnl::intensity), 1);

    On(marker, [] {
        hnl::instance_destroy();
        return Value();
    });
    CObjectInstance* panel = Create(hnl::memslot, 1500, 600);
    CObjectInstance* held = Create(hnl::door_haven, 300, 200);
    CObjectInstance* haven = Create(hnl::door_haven, 1000, 200);
    Create(hnl::lock_haven, 1000, 264);
    Step(2);
    EXPECT_EQ(Text(held, hnl::state), "closed");
    On(panel, [] {
        hnl::instance_change(hnl::memslot_full, true);
        return Value();
    });
    SetHud(hnl::remaining_bleeders, 1);
    Step(2);
    EXPECT_EQ(Text(held, hnl::state), "closed");
    SetHud(hnl::remaining_bleeders, 0);
    Step(1);
    EXPECT_EQ(Text(held, hnl::state), "open");
    EXPECT_EQ(Text(haven, hnl::state), "closed");
    Step(28);
    EXPECT_FALSE(Alive(held, hnl::door_haven));
}

// A key or an access unit is taken from 120 pixels with a clear line; the
// first silver key shows the key cue; touching one joins a carried stack,
// and without one does nothing; haven keys each take a slot.
void DoorCases::KeysAreTakenWithinReachAndStackByTouch() {
    CObjectInstance* guy = Player(600, 800);
    const std::string closer = "Notification / You need to get closer.";
    struct Case {
        double dx;
        bool wall;
        bool taken;
    };
    const Case reach[] = {{120, false, true}, {120.1, false, false}, {-60, true, false}};
    for (const hnl::Object* kind : {&hnl::key, &hnl::key_low, &hnl::memory, &hnl::key_haven})
        for (const Case& c : reach) {
            SCOPED_TRACE(std::to_string(kind->index) + " at " + std::to_string(c.dx));
            ClearSlots();
            CObjectInstance* wall = c.wall ? Wall(560, 740) : nullptr;
            CObjectInstance* item = Create(*kind, 600 + c.dx, 800);
            Set(guy, hnl::x, 600);
            Set(guy, hnl::y, 800);
            Notice();
            Perform(item, 6, 5);
            EXPECT_EQ(Alive(item, *kind), !c.taken);
            EXPECT_EQ(Notice(), c.taken ? " / " : closer);
            if (!c.taken)
                On(item, [] {
                    hnl::instance_destroy();
                    return Value();
                });
            if (wall) TakeDown(wall);
        }
    Step(1);

    ClearSlots();
    SetHud(hnl::key_stack, 0);
    On(hud, [] {
        hnl::self[hnl::seen_array][4] = 0;
        return Value();
    });
    size_t popups = PlaysOf(hnl::snd_popup);
    Perform(Create(hnl::key, 600, 800), 6, 5);
    EXPECT_EQ(SlotWord(0), "key");
    EXPECT_EQ(HudReal(hnl::key_stack), 1);
    EXPECT_EQ(On(hud, [] { return Value(hnl::self[hnl::seen_array][4]); }).Real(), 1);
    EXPECT_EQ(PlaysOf(hnl::snd_popup), popups + 1);
    Perform(Create(hnl::key_low, 600, 800), 6, 5);
    EXPECT_EQ(SlotWord(1), "key_low");
    EXPECT_EQ(PlaysOf(hnl::snd_popup), popups + 1);

    CObjectInstance* second = Create(hnl::key, 600, 800);
    Perform(second, 4, hnl::guy.index);
    EXPECT_FALSE(Alive(second, hnl::key));
    EXPECT_EQ(SlotCount(0), 2);
    EXPECT_EQ(HudReal(hnl::key_stack), 2);
    CObjectInstance* unit = Create(hnl::memory, 600, 800);
    Perform(unit, 4, hnl::guy.index);
    EXPECT_TRUE(Alive(unit, hnl::memory));

    CObjectInstance* havenA = Create(hnl::key_haven, 600, 800);
    CObjectInstance* havenB = Create(hnl::key_haven, 600, 800);
    Perform(havenA, 6, 5);
    Perform(havenB, 6, 5);
    EXPECT_EQ(SlotWord(2), "key_haven");
    EXPECT_EQ(SlotWord(3), "key_haven");
    EXPECT_EQ(SlotCount(3), 1);

    // A key made mid-room keeps its own count and leaves the hud's pending
    // load to the pickup it belongs to.
    SetHud(hnl::drop_ammo_amount, 7);
    CObjectInstance* dropped = Create(hnl::key_low, 900, 300);
    Step(2);
    EXPECT_EQ(Real(dropped, hnl::drop_ammo_amount), 1);
    EXPECT_EQ(HudReal(hnl::drop_ammo_amount), 7);
    SetHud(hnl::drop_ammo_amount, -1);
}

// Committing an access unit takes one unit of the stack (the slot empties
// with the last), moves the panel 32 pixels off a wall and turns it into a
// filled panel that keeps its facing.
void DoorCases::APanelTakesOneAccessUnit() {
    CObjectInstance* arm = PlayerArm();
    ASSERT_NE(arm, nullptr);
    struct Case {
        const char* name;
        bool wallLeft, wallRight, armShowsUnit;
        double carried, dx;
    };
    const Case cases[] = {
        {"two carried, free", false, false, true, 2, -32},
        {"the last one, wall on the left", true, false, true, 1, 32},
        {"boxed in", true, true, true, 3, 0},
        {"another sprite", false, false, false, 2, 0},
        {"nothing carried", false, false, true, 0, 0},
    };
    double at = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSlots();
        if (c.carried > 0) {
            Equip(4, "memory", c.carried);
            SetHud(hnl::memory_stack, c.carried);
        }
        if (c.wallLeft) Wall(at - 24 - 20 - 64, 600 - 37);
        if (c.wallRight) Wall(at + 24 + 20, 600 - 37);
        CObjectInstance* panel = Create(hnl::memslot, at, 600);
        Set(arm, hnl::sprite_index, (c.armShowsUnit ? hnl::spr_arm_memory : hnl::spr_arm_key).index);
        hnl::hnl_Object_memslot_Collision_76(panel, arm);
        bool filled = c.armShowsUnit && c.carried > 0;
        EXPECT_EQ(Is(panel, hnl::memslot_full), filled);
        EXPECT_EQ(Real(panel, hnl::x), at + c.dx);
        if (c.carried > 0) {
            double left = filled ? c.carried - 1 : c.carried;
            EXPECT_EQ(SlotWord(4), left > 0 ? "memory" : "empty");
            if (left > 0) {
                EXPECT_EQ(SlotCount(4), left);
            }
            EXPECT_EQ(HudReal(hnl::memory_stack), left);
        }
        at += 300;
    }
    CObjectInstance* marker = Create(hnl::turret_left_marker, 1700, 300);
    ASSERT_NE(marker, nullptr);
    CObjectInstance* facing = Create(hnl::memslot, 1700, 300);
    EXPECT_EQ(Real(facing, hnl::image_angle), 180);
    Equip(4, "memory", 1);
    Set(arm, hnl::sprite_index, hnl::spr_arm_memory.index);
    hnl::hnl_Object_memslot_Collision_76(facing, arm);
    EXPECT_TRUE(Is(facing, hnl::memslot_full));
    EXPECT_EQ(Real(facing, hnl::image_angle), 180);
}

// The empty panel's red light starts lit and toggles every 21st step.
void DoorCases::ThePanelsLightBlinksEvery21Steps() {
    CObjectInstance* panel = Create(hnl::memslot, 1500, 600);
    EXPECT_EQ(Real(panel, hnl::blinker), 1);
    Step(20);
    EXPECT_EQ(Real(panel, hnl::blinker), 1);
    Step(1);
    EXPECT_EQ(Real(panel, hnl::blinker), 0);
    Step(21);
    EXPECT_EQ(Real(panel, hnl::blinker), 1);
}

// One game for the doors and the locks: each case clears what it left.
TEST_F(DoorCases, DoorsHoldWhileTheirLocksDo) {
    Begin();
    ALockOpenedInOneStepOpensItsDoorFromTheNext();
    Clear();
    OnlyALockOfItsOwnFamilyHoldsADoor();
    Clear();
    OnlyTheMatchingKeyOpensALock();
    Clear();
    AnOpeningLockJumpsAwayFromWalls();
    Clear();
    AnOpenedLockSettlesOnTheFloor();
}

// One game for the arena doors, the keys and the panels.
TEST_F(DoorCases, ArenaDoorsKeysAndPanels) {
    Begin();
    AnArenaDoorOpensOnceItsHoldersAreGone();
    Clear();
    KeysAreTakenWithinReachAndStackByTouch();
    Clear();
    APanelTakesOneAccessUnit();
    Clear();
    ThePanelsLightBlinksEvery21Steps();
}

}  // namespace
