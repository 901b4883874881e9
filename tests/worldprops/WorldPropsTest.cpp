// The world props in the field: terrain boxes and the jump-through chain,
// lever presses, barrel hits, vase loot, mushroom colours and bursts, the
// pieces in water and in a crowd, destructible blocks, rock piles and the
// debris fragments.
#include <cmath>

#include "tests/worldprops/WorldGame.h"

namespace {

using hnl::Value;

class WorldPropsTest : public WorldTest {
protected:
    std::string Notice() {
        // Reading empties the text, so the next call reports just what was written in between.
        std::string text = Text(message, hnl::text);
        Set(message, hnl::text, "");
        return text;
    }
    // Loot paid since `small`, `large` were counted, in units.
    double LootUnits(size_t small, size_t large) {
        // The loot_small count includes the large ones, so they are taken off before weighing:
        // three small and three large make 3 + 5 x 3 = 18 units. Callers must count `small` the
        // same way, without the large. The subtraction is unsigned, so neither count may have
        // fallen since.
        return double(Count(hnl::loot_small) - Count(hnl::loot_large) - small) + 5.0 * double(Count(hnl::loot_large) - large);
    }
    // Puts the one arm at a place with a given strike and item. An existing arm is reused and
    // moved, so the cases of a loop share it and the position has to be set again.
    CObjectInstance* Arm(double x, double y, double stab, const char* item) {
        CObjectInstance* arm = First(hnl::arm);
        if (!arm) arm = Create(hnl::arm, x, y);
        Set(arm, hnl::x, x);
        Set(arm, hnl::y, y);
        Set(arm, hnl::stab, stab);
        // With slash at 0, stab alone decides whether the arm is striking.
        Set(arm, hnl::slash, 0);
        Set(hud, hnl::current_item, item);
        Set(arm, hnl::sprite_index, hnl::spr_vase_pieces);  // a swing of nine frames
        // The animation stands still, so image_index keeps the frame a test sets.
        Set(arm, hnl::image_speed, 0);
        return arm;
    }
};

TEST_F(WorldPropsTest, ABlockBoxesItsCellAndALoneJumpThroughCellMakesItsLandingSurface) {
    CObjectInstance* block = Create(hnl::block, 640, 640);
    // The box reaches three pixels beyond a 64-pixel cell on all four sides: 640 - 3 = 637 and 640
    // + 63 + 3 = 706, so the boxes of neighbouring cells overlap.
    EXPECT_EQ(Real(block, hnl::bbox_left), 637);
    EXPECT_EQ(Real(block, hnl::bbox_right), 706);
    EXPECT_EQ(Real(block, hnl::bbox_top), 637);
    EXPECT_EQ(Real(block, hnl::bbox_bottom), 706);

    size_t tops = Count(hnl::block2_top), surfaces = Count(hnl::block2_top_true);
    CObjectInstance* cell = Create(hnl::block2, 1280, 640);
    // The cell settles its state and makes its block2_top while being created; the block2_top_true
    // surface is still absent here and has to appear within the two steps below.
    EXPECT_EQ(Text(cell, hnl::state), "top");
    EXPECT_EQ(Count(hnl::block2_top), tops + 1);
    EXPECT_EQ(Count(hnl::block2_top_true), surfaces);
    Step(2);
    ASSERT_EQ(Count(hnl::block2_top_true), surfaces + 1);
    // Relies on the newest instance being last in the list.
    CObjectInstance* surface = Instances(hnl::block2_top_true).back();
    EXPECT_EQ(Real(surface, hnl::x), 1280);
    EXPECT_EQ(Real(surface, hnl::y), 640);
    EXPECT_EQ(Text(surface, hnl::state), "top");
}

// A press is taken within 128 pixels to the left (not 128.1), refused more
// than 100 pixels to the right or across a block; the cue shows once, the
// sound plays on every accepted press.
TEST_F(WorldPropsTest, ALeverTakesAPressOnlyFromCloseByOnItsLeft) {
    const double LX = 1000, LY = 1300;
    CObjectInstance* guy = Create(hnl::guy, LX, LY);
    // Empties the message box, so the first case does not read text left from before.
    Notice();
    struct Case {
        // The player's x minus the lever's: negative stands to the left.
        double dx;
        bool wall;
        bool accepted;
    };
    // The pair -110 and 110 shows that the reach differs by side, and 100 is the last distance
    // taken on the right. At -90 the distance would do, so the block alone is the reason for the
    // refusal.
    const Case cases[] = {{-128, false, true}, {-128.1, false, false}, {110, false, false},
                          {-110, false, true}, {100, false, true},     {-90, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dx " + std::to_string(c.dx) + (c.wall ? " across a block" : ""));
        CObjectInstance* lever = Create(hnl::lever, LX, LY);
        CObjectInstance* wall = c.wall ? Create(hnl::block, LX - 64, LY - 64) : nullptr;
        Set(guy, hnl::x, LX + c.dx);
        Set(guy, hnl::y, LY);
        size_t sounds = PlaysOf(hnl::snd_lights_on);
        Perform(lever, hnl::ev_mouse, c.accepted ? hnl::ev_left_press : hnl::ev_right_press);
        EXPECT_EQ(Real(lever, hnl::position), c.accepted ? 1 : 0);
        EXPECT_EQ(PlaysOf(hnl::snd_lights_on), sounds + (c.accepted ? 1 : 0));
        EXPECT_EQ(Notice(), c.accepted ? "" : "You need to get closer.");
        // Lever and block go before the next case, or a block left standing would cut off the
        // cases after it.
        On(lever, [] {
            hnl::instance_destroy();
            return Value();
        });
        if (wall) On(wall, [] {
            hnl::instance_destroy();
            return Value();
        });
    }
    EXPECT_EQ(Element(hud, hnl::seen_array, 6).Real(), 1);
}

TEST_F(WorldPropsTest, ALeverOnDrawsMirroredWithAGreenLight) {
    CObjectInstance* lever = Create(hnl::lever, 1000, 1300);
    Step(1);
    EXPECT_EQ(Real(lever, hnl::image_xscale), 1);
    EXPECT_EQ(Get(lever, hnl::color), Global(hnl::c_mushroom_red));
    // The position is set by hand, so neither a press nor the player's distance plays a part; the
    // following step brings scale and colour into line with it.
    Set(lever, hnl::position, 1);
    Step(1);
    EXPECT_EQ(Real(lever, hnl::image_xscale), -1);
    EXPECT_EQ(Get(lever, hnl::color), Global(hnl::c_mushroom_green));
}

// A blast centred 274 pixels away breaks a barrel and 275 does not; a sticky
// blast breaks it at any distance; a break leaves five flashes and four
// fragments and turns the barrel into a blast.
TEST_F(WorldPropsTest, ABarrelBreaksFromBlastsWithin275PixelsAndBecomesABlast) {
    struct Case {
        const hnl::Object* blast;
        double distance;
        bool breaks;
    };
    // 274 and 275 stand on either side of the limit; 600 is far outside it, so that break can come
    // only from the kind of blast.
    const Case cases[] = {{&hnl::nadesplosion, 274, true},
                          {&hnl::nadesplosion, 275, false},
                          {&hnl::sticky_splosion, 600, true}};
    double y = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance));
        CObjectInstance* barrel = Create(hnl::barrel, 500, y);
        CObjectInstance* blast = Create(*c.blast, 500 + c.distance, y);
        size_t flashes = Count(hnl::muzzle_flash), pieces = Count(hnl::shroompieces_generic);
        Collide(barrel, blast, *c.blast);
        if (c.breaks) {
            // The barrel changes object in place, so the same pointer is read after the break and
            // no separate blast instance is looked for.
            EXPECT_EQ(Real(barrel, hnl::object_index), hnl::nadesplosion.Index());
            EXPECT_EQ(Count(hnl::muzzle_flash), flashes + 5);
            EXPECT_EQ(Count(hnl::shroompieces_generic), pieces + 4);
        } else {
            EXPECT_EQ(Real(barrel, hnl::object_index), hnl::barrel.Index());
            EXPECT_EQ(Count(hnl::shroompieces_generic), pieces);
        }
        // Barrels and blasts of earlier cases stay in the room, so the cases get rows of their own
        // at y 400, 600 and 800.
        y += 200;
    }
}

TEST_F(WorldPropsTest, OnlyABladedStrikeBreaksABarrel) {
    struct Case {
        const char* item;
        double stab;
        bool breaks;
    };
    // Both conditions are needed: a pistol with stab 1 has the strike but no blade, and a pick
    // with stab 0 has the blade but no strike.
    const Case cases[] = {{"pick", 1, true}, {"katana", 1.5, true}, {"pistol", 1, false}, {"pick", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CObjectInstance* barrel = Create(hnl::barrel, 500, 500);
        CObjectInstance* arm = Arm(500, 500, c.stab, c.item);
        Collide(barrel, arm, hnl::arm);
        EXPECT_EQ(Real(barrel, hnl::object_index), (c.breaks ? hnl::nadesplosion : hnl::barrel).Index());
    }
}

// The loot loop pays while any part of a unit remains.
TEST_F(WorldPropsTest, AVasePaysItsLootRoundedUp) {
    struct Case {
        const hnl::Object* vase;
        double loot;
        double paid;
    };
    // Whole amounts are paid exactly, while 17.3 leaves 0.3 after 17 units and costs one more, 18;
    // likewise 3.5 pays 4.
    const Case cases[] = {{&hnl::vase_generic, 15, 15}, {&hnl::vase_generic, 17.3, 18},
                          {&hnl::vase_generic, 20, 20}, {&hnl::vase_small, 3.5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loot));
        CObjectInstance* vase = Create(*c.vase, 600, 800);
        Set(vase, hnl::myLoot, c.loot);
        // The large loot is taken out of the small count here, as LootUnits expects.
        size_t small = Count(hnl::loot_small) - Count(hnl::loot_large), large = Count(hnl::loot_large);
        size_t flashes = Count(hnl::muzzle_flash);
        // No bullet is made: the vase stands in as its own other, and the object index alone
        // selects the bullet event.
        Collide(vase, vase, hnl::bullet_generic);
        EXPECT_EQ(LootUnits(small, large), c.paid);
        EXPECT_EQ(Count(hnl::muzzle_flash), flashes + 4);
        // A small vase pays in small loot alone, so the count of large loot must not move.
        if (c.vase == &hnl::vase_small) {
            EXPECT_EQ(Count(hnl::loot_large), large);
        }
        Step(1);
        EXPECT_FALSE(Alive(vase, *c.vase));
    }
    // Shards come from the vases' own piece sprites.
    size_t shards = 0;
    // Counts over all four vases broken above, 16 shards together. Filtering by sprite keeps out
    // casings that came from elsewhere.
    for (CObjectInstance* c : Instances(hnl::casing_generic)) {
        Value s = Get(c, hnl::sprite_index);
        if (s == hnl::spr_vase_pieces || s == hnl::spr_vase_small_pieces) shards++;
    }
    EXPECT_EQ(shards, 16u);
}

TEST_F(WorldPropsTest, AVaseGlowsItsOwnColourOnAnyMarker) {
    // The marker has to exist before the vases, since their colour is read straight after creation
    // with no step between.
    Create(hnl::mushmark_red, 600, 800);
    CObjectInstance* large = Create(hnl::vase_generic, 600, 800);
    CObjectInstance* small = Create(hnl::vase_small, 600, 800);
    EXPECT_EQ(Real(large, hnl::color), 65535);
    EXPECT_EQ(Real(small, hnl::color), 16777215);
}

TEST_F(WorldPropsTest, AMushroomTakesTheLastMarkerUnderIt) {
    struct Case {
        std::vector<const hnl::Object*> markers;
        const hnl::Var* colour;  // none: techno, 0
    };
    // The markers are made in the order listed. Red then purple gives purple, green then techno
    // gives 0, and with no marker the mushroom is green.
    const Case cases[] = {{{}, &hnl::c_mushroom_green},
                          {{&hnl::mushmark_red, &hnl::mushmark_purple}, &hnl::c_mushroom_purple},
                          {{&hnl::mushmark_yellow}, &hnl::c_mushroom_yellow},
                          {{&hnl::mushmark_teal}, &hnl::c_mushroom_teal},
                          {{&hnl::mushmark_green, &hnl::mushmark_techno}, nullptr}};
    double x = 100;
    for (const Case& c : cases) {
        // The markers come first because the mushroom's colour is checked without a step. It
        // stands 32 pixels right of and below them, and moving 200 pixels per case keeps one
        // case's markers from under the next mushroom.
        for (const hnl::Object* m : c.markers) Create(*m, x, 800);
        CObjectInstance* mushroom = Create(hnl::mushroom1, x + 32, 832);
        Value expected = c.colour ? Global(*c.colour) : Value(0);
        EXPECT_EQ(Get(mushroom, hnl::color), expected) << x;
        x += 200;
    }
}

// A burst: six pieces within 10 pixels, six flashes, six sounds; a blast
// behind a block or 400 pixels away leaves the mushroom whole; a shot piece
// moves only after its fifteenth step.
TEST_F(WorldPropsTest, AMushroomBurstsIntoSixPiecesOnlyWhenTheBlastSeesIt) {
    // 700 - 300 = 400 pixels from the blast, with no block made in between, so distance is what
    // spares this one.
    CObjectInstance* far = Create(hnl::mushroom1, 300, 800);
    CObjectInstance* blast = Create(hnl::nadesplosion, 700, 800);
    size_t pieces = Count(hnl::shroompieces_generic);
    Collide(far, blast, hnl::nadesplosion);
    EXPECT_EQ(Count(hnl::shroompieces_generic), pieces);

    // Only 200 pixels from the blast, nearer than the mushroom at 300 pixels that bursts below, so
    // the block must be what protects it. The block's box spans x 573 to 642 and y 765 to 834,
    // across the straight line at y 800.
    CObjectInstance* hidden = Create(hnl::mushroom1, 500, 800);
    Create(hnl::block, 576, 768);
    Collide(hidden, blast, hnl::nadesplosion);
    EXPECT_EQ(Count(hnl::shroompieces_generic), pieces);

    CObjectInstance* near = Create(hnl::mushroom1, 1000, 800);
    size_t flashes = Count(hnl::muzzle_flash), sounds = PlaysOf(hnl::snd_mushroom);
    Collide(near, blast, hnl::nadesplosion);
    ASSERT_EQ(Count(hnl::shroompieces_generic), pieces + 6);
    EXPECT_EQ(Count(hnl::muzzle_flash), flashes + 6);
    EXPECT_EQ(PlaysOf(hnl::snd_mushroom), sounds + 6);
    std::vector<CObjectInstance*> made = Instances(hnl::shroompieces_generic);
    // The six pieces just made are the last in the list; pieces from before the burst are not
    // looked at.
    for (size_t k = made.size() - 6; k < made.size(); k++) {
        EXPECT_LE(std::fabs(Real(made[k], hnl::x) - 1000), 10);
        EXPECT_LE(std::fabs(Real(made[k], hnl::y) - 800), 10);
        EXPECT_GE(Real(made[k], hnl::speed), 6);
        EXPECT_LT(Real(made[k], hnl::speed), 28);
        EXPECT_EQ(Get(made[k], hnl::sprite_index), Value(hnl::spr_mushroom1));
    }
    CObjectInstance* piece = made.back();
    Set(piece, hnl::counter, 15);
    // The speed is cleared so that a kick shows: still 0 at counter 15, at least 6 at counter 16.
    Set(piece, hnl::speed, 0);
    Collide(piece, piece, hnl::bullet_generic);
    EXPECT_EQ(Real(piece, hnl::speed), 0);
    Set(piece, hnl::counter, 16);
    Collide(piece, piece, hnl::bullet_generic);
    EXPECT_GE(Real(piece, hnl::speed), 6);
    EXPECT_EQ(Real(piece, hnl::standing_2way), 0);
}

// Entering water brakes a piece or a fragment: 9 and 4 become 2.4 and 1.6,
// 0.5 and -4 become 1 and 1; one already in the water keeps its speeds.
TEST_F(WorldPropsTest, PiecesAndFragmentsBrakeAsTheyEnterTheWater) {
    // The surface is at y 1000 and the pieces are made at y 1100, so they are under water from the
    // first step event.
    Create(hnl::water, 0, 1000);
    struct Case {
        // vspeed, hspeed and wasIn are set before the step event; v and h are the speeds expected
        // after it.
        double vspeed, hspeed, wasIn, v, h;
    };
    // The sign is not kept: -4 comes out as 1, and 0.5 is raised to 1. The third case repeats the
    // speeds of the first, with in_water already 1, so that flag alone makes the difference.
    const Case cases[] = {{9, 4, 0, 2.4, 1.6}, {0.5, -4, 0, 1, 1}, {9, 4, 1, 9, 4}};
    for (const hnl::Object* kind : {&hnl::shroompieces_generic, &hnl::destructable_casing}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.vspeed) + "," + std::to_string(c.hspeed));
            CObjectInstance* piece = Create(*kind, 600, 1100);
            Set(piece, hnl::in_water, c.wasIn);
            // Without gravity and friction, braking by the water is the one thing left to change
            // the speeds.
            Set(piece, hnl::gravity, 0);
            Set(piece, hnl::friction, 0);
            Set(piece, hnl::vspeed, c.vspeed);
            Set(piece, hnl::hspeed, c.hspeed);
            // Runs the step event alone rather than a whole game step, so the piece is not moved
            // before its speeds are read.
            Perform(piece, hnl::ev_step, 0);
            // Speeds are kept in single precision.
            EXPECT_NEAR(Real(piece, hnl::vspeed), c.v, 1e-5);
            EXPECT_NEAR(Real(piece, hnl::hspeed), c.h, 1e-5);
            EXPECT_EQ(Real(piece, hnl::in_water), 1);
            On(piece, [] {
                hnl::instance_destroy();
                return Value();
            });
        }
    }
}

TEST_F(WorldPropsTest, FiftyPiecesNeverFadeAndThirtyOneFragmentsAllDo) {
    std::vector<CObjectInstance*> pieces;
    for (int k = 0; k < 50; k++) pieces.push_back(Create(hnl::shroompieces_generic, 40 + k * 30, 1300));
    // Sixty rounds of the step event for all fifty pieces give a fade based on age or crowding
    // time to show.
    for (int s = 0; s < 60; s++)
        for (CObjectInstance* p : pieces) Perform(p, hnl::ev_step, 0);
    for (CObjectInstance* p : pieces) EXPECT_EQ(Real(p, hnl::fade), 0);

    // Fragments count as casing_generic, so casings already in the room use up part of the limit.
    // The loop fills the family to exactly 30; it must start below 30, or there would be no front
    // fragment to check.
    size_t family = Count(hnl::casing_generic);
    std::vector<CObjectInstance*> fragments;
    for (size_t k = family; k < 30; k++) fragments.push_back(Create(hnl::destructable_casing, 100 + k * 40, 1300));
    Perform(fragments.front(), hnl::ev_step, 0);
    EXPECT_EQ(Real(fragments.front(), hnl::fade), 0);
    // The 31st member tips the balance: the same fragment that stayed at fade 0 with 30 now starts
    // to fade at its next step event.
    fragments.push_back(Create(hnl::destructable_casing, 1900, 1300));
    Perform(fragments.front(), hnl::ev_step, 0);
    EXPECT_EQ(Real(fragments.front(), hnl::fade), 1);
}

// Only a rocket's blast or a rail slug within 400 pixels breaks the block;
// the glow is full at 104 pixels and gone at 250; the cue shows once.
TEST_F(WorldPropsTest, ADestructibleBlockBreaksOnlyFromRocketsAndGlowsNearThePlayer) {
    struct Case {
        const hnl::Object* hit;
        double rocket, distance;
        bool breaks;
    };
    // The blast without a rocket fails even at 100 pixels, so the distance is not what stops it.
    // 400 still breaks and 400.5 does not, which makes the limit inclusive. The rail slug needs no
    // fromRocket.
    const Case cases[] = {{&hnl::nadesplosion, 1, 300, true},
                          {&hnl::nadesplosion, 0, 100, false},
                          {&hnl::nadesplosion, 1, 400.5, false},
                          {&hnl::bullet_rail, 0, 400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance));
        CObjectInstance* b = Create(hnl::block_destructable, 640, 640);
        CObjectInstance* hit = Create(*c.hit, 640 + c.distance, 640);
        Set(hit, hnl::fromRocket, c.rocket);
        size_t fragments = Count(hnl::destructable_casing);
        Collide(b, hit, *c.hit);
        EXPECT_EQ(Count(hnl::destructable_casing), fragments + (c.breaks ? 4 : 0));
        // The block is looked for after a step has run. Blocks that survived earlier cases still
        // stand at the same spot, which does no harm, as Alive looks for this very pointer.
        Step(1);
        EXPECT_EQ(Alive(b, hnl::block_destructable), !c.breaks);
    }

    // A fresh block well to the right of the earlier ones, for the glow alone.
    CObjectInstance* b = Create(hnl::block_destructable, 1280, 640);
    CObjectInstance* guy = Create(hnl::guy, 1280 + 104, 640);
    // Puts the player d pixels to the right of the block and runs only the block's step event,
    // which sets its image_alpha from that distance.
    auto glowAt = [&](double d) {
        Set(guy, hnl::x, 1280 + d);
        Set(guy, hnl::y, 640);
        Perform(b, hnl::ev_step, 0);
        return Real(b, hnl::image_alpha);
    };
    EXPECT_NEAR(glowAt(104), 1, 1e-9);
    EXPECT_EQ(Element(hud, hnl::swag_vars, 19).Real(), 1);
    EXPECT_EQ(glowAt(250), 0);
    glowAt(104);
    // Standing on the block gives the same 1 as 104 pixels: the glow is capped and does not grow
    // further on the way in.
    EXPECT_NEAR(glowAt(0), 1, 1e-9);
}

// From the swing's third frame a pick strike takes 10 hit points once, and
// the gate reopens two steps after the swing's last frame.
TEST_F(WorldPropsTest, APickDigsARockPileAwayInTenStrikes) {
    CObjectInstance* pile = Create(hnl::rock_pile, 800, 1300);
    CObjectInstance* arm = Arm(780, 1300, 1, "pick");
    // At image_index 2 the strike takes nothing and leaves the gate open, or the strike at index 3
    // below would not count.
    Set(arm, hnl::image_index, 2);
    Collide(pile, arm, hnl::arm);
    EXPECT_EQ(Real(pile, hnl::hp), 100);
    Set(arm, hnl::image_index, 3);
    Collide(pile, arm, hnl::arm);
    // The second collision of the same swing meets a closed gate, so hp goes from 100 to 90 and
    // not to 80.
    Collide(pile, arm, hnl::arm);
    EXPECT_EQ(Real(pile, hnl::hp), 90);
    int reopened = 0;
    while (Real(pile, hnl::meleeable) < 1) {
        Perform(pile, hnl::ev_step, 0);
        reopened++;
    }
    // Struck at frame 3 of an n-frame swing: open again n - 1 steps later.
    EXPECT_EQ(reopened, Real(arm, hnl::image_number) - 1);
    // The gate is open again and the frame is still 3, so the item alone makes this strike fail.
    Set(hud, hnl::current_item, "axe");
    Collide(pile, arm, hnl::arm);
    EXPECT_EQ(Real(pile, hnl::hp), 90);
    Set(hud, hnl::current_item, "pick");
    // Nine strikes of 10 take the remaining 90. Setting meleeable by hand skips the wait between
    // swings.
    for (int k = 0; k < 9; k++) {
        Set(pile, hnl::meleeable, 1);
        Collide(pile, arm, hnl::arm);
    }
    EXPECT_NEAR(Real(pile, hnl::hp), 0, 1e-9);
    Step(1);
    EXPECT_FALSE(Alive(pile, hnl::rock_pile));
}

TEST_F(WorldPropsTest, ARockPileWalledOffOnEveryLineCannotBeMined) {
    CObjectInstance* pile = Create(hnl::rock_pile, 800, 1200);
    // Five blocks 64 pixels apart, from y 1072 to 1328, form a wall without gaps between the arm
    // at x 560 and the pile at x 800.
    for (int k = -2; k <= 2; k++) Create(hnl::block, 640, 1200 + 64 * k);
    CObjectInstance* arm = Arm(560, 1200, 1, "pick");
    // Frame 4 is late enough in the swing for a strike to count, which leaves the wall as the
    // reason for the refusal.
    Set(arm, hnl::image_index, 4);
    Collide(pile, arm, hnl::arm);
    EXPECT_EQ(Real(pile, hnl::hp), 100);
    Set(arm, hnl::x, 760);  // inside the wall: every line is free
    Collide(pile, arm, hnl::arm);
    // The first strike now lands without waiting, so the refused one did not close the gate.
    EXPECT_EQ(Real(pile, hnl::hp), 90);
}

TEST_F(WorldPropsTest, WaterAtTheRoomsBottomTintsNothing) {
    // The room ends at y 1536: one water starts exactly on that edge and the other 64 pixels below
    // it, and both keep an alpha_increment of 0.
    CObjectInstance* low = Create(hnl::water, 0, 1536);
    CObjectInstance* below = Create(hnl::water, 0, 1600);
    EXPECT_EQ(Real(low, hnl::alpha_increment), 0);
    EXPECT_EQ(Real(below, hnl::alpha_increment), 0);
}

}  // namespace

namespace {

// With the view at the room's bottom a layer stands where the room placed
// it, whatever its distance; each pixel the view rises sinks it by
// scaler / (64 x layer).
TEST_F(WorldPropsTest, AParallaxLayerStandsAtItsPlaceWhenTheViewIsAtTheRoomsBottom) {
    // Sets the top edge of view 0; the layers read it when their draw event runs, so it has to be
    // set before that event.
    auto viewAt = [&](double top) {
        On(hud, [&] {
            hnl::global[hnl::view_yview][0] = top;
            return hnl::Value();
        });
    };
    // The view is 768 pixels high, so its top is at 768 when it rests on the room's bottom.
    viewAt(1536 - 768);
    for (const hnl::Object* kind : {&hnl::mountain, &hnl::mountain_far, &hnl::mountain_furthest, &hnl::catwalk_far}) {
        CObjectInstance* layer = Create(*kind, 500, 1300);
        // ydraw is worked out in the draw event, so it is performed directly and no frame has to
        // be drawn.
        Perform(layer, hnl::ev_draw, 0);
        EXPECT_NEAR(Real(layer, hnl::ydraw), 1300, 1e-6);
    }
    CObjectInstance* far = Create(hnl::mountain_far, 500, 1300);
    viewAt(1536 - 768 - 64);
    Perform(far, hnl::ev_draw, 0);
    // The view rose by 64, and this layer sinks a sixth of a pixel for each: 1300 - 64 + 10.67 =
    // 1246.67. Measured from the top of the view, the layer goes from 1300 - 768 = 532 to 1246.67
    // - 704 = 542.67.
    EXPECT_NEAR(Real(far, hnl::ydraw), 1300 - 64 + 64.0 / 6, 1e-6);
    viewAt(0);
}

}  // namespace
