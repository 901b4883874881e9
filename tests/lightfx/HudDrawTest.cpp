// The HUD's drawing, read back from a surface: the health bar's fill and
// its layer, the percentage, the confidence fill, and the item panel with
// no capacity to divide by, and the firearms' clip row under its frame.
#include <cmath>
#include <string>

#include "Game/damage/Guns.h"
#include "tests/lightfx/LightFxSupport.h"

namespace {

// Draws one part of the HUD at a time on a surface of its own, with the hud instance as self, and
// reads pixels back. They are compared with fixed values or with a second surface on which the
// test draws the expected content itself.
class HudDrawTest : public LightFxGame {
protected:
    // The text as the HUD writes the percentage, drawn alone.
    double Reference(const char* text) {
        // The text starts at x 210.5: the bar's left edge at 72, its width of 130.5 and a gap of
        // 8.
        double surface = Surface(0, 0);
        DrawInto(surface, hud, [&] {
            hnl::draw_set_font(hnl::fnt_message_title);
            hnl::draw_text(72 + 130.5 + 8, 20, text);
        });
        return surface;
    }

    // The pixels of the percentage's place that differ between two surfaces.
    int TextDifference(double a, double b) {
        // The window starts at x 205, past the bar's end at 202.5, so a different fill does not
        // count as a different text. Only red and alpha are compared.
        int differ = 0;
        for (int py = 18; py < 44; py++)
            for (int px = 205; px < 280; px++) {
                Pixel p = At(a, px, py), q = At(b, px, py);
                if (p.r != q.r || p.a != q.a) differ++;
            }
        return differ;
    }

    // Sets the state first and then draws, returning the surface. A colour keeps red in its lowest
    // byte, so 255 is pure red. The same drawing also paints the confidence box, which is why the
    // confidence test calls this too.
    double Health(double hp) {
        Set(hud, hnl::hp, hp);
        Set(hud, hnl::healthbar_blend, 255);
        double surface = Surface(0, 0);
        DrawInto(surface, hud, [] { hnl::scr_draw_health(); });
        return surface;
    }
};

TEST_F(HudDrawTest, HealthBarFillLayerAndPercentage) {
    // At 50 the fill is 65.25 pixels wide: red below, the layer over it red
    // at alpha 0.5 on the white background above, white past its end.
    double half = Health(50);
    // The fill ends at 72 + 65.25 = 137.25, so x 136 is the last sample inside it and x 138 the
    // first past it. The layer is sampled higher up, at y 17, where it covers the bar.
    Pixel fill = At(half, 72 + 64, 13 + 20), layer = At(half, 72 + 30, 13 + 4), past = At(half, 72 + 66, 13 + 20);
    EXPECT_EQ(fill.r, 255);
    EXPECT_EQ(fill.g, 0);
    EXPECT_EQ(layer.r, 255);
    // Red at alpha 0.5 over white leaves half of the green, 127.5, hence 128 with a little room
    // for rounding.
    EXPECT_NEAR(layer.g, 128, 2) << "the layer's alpha is the health fraction";
    EXPECT_EQ(past.g, 255);
    EXPECT_EQ(At(half, 72 + 129, 13 + 20).g, 255) << "the background runs 130.5 pixels";
    // The background ends at 202.5: x 201 is still white and x 203 is untouched, with alpha 0.
    EXPECT_EQ(At(half, 72 + 131, 13 + 20).a, 0);

    // The percentage is the health rounded up.
    struct Case {
        double hp;
        const char* text;
        // A near miss, as rounding down or a lost digit would give.
        const char* wrong;
    } cases[] = {{37.2, "38 %", "37 %"}, {100, "100 %", "10 %"}, {0, "0 %", "1 %"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double drawn = Health(c.hp), right = Reference(c.text), wrong = Reference(c.wrong);
        EXPECT_EQ(TextDifference(drawn, right), 0);
        // The match above would also hold if the window missed the text altogether; a difference
        // from the wrong text shows that it does not.
        EXPECT_GT(TextDifference(drawn, wrong), 0);
    }
}

TEST_F(HudDrawTest, ConfidenceFillRisesWithThePointsAndNeedsAManager) {
    struct Case {
        bool manager;
        double points, most;
        int top;  // first filled row of the box, 64: none
    } cases[] = {{true, 25, 100, 48}, {true, 100, 100, 0}, {true, 30, 0, 64}, {false, 0, 0, 64}};
    // The box is 64 rows high and fills from the bottom: 25 of 100 points fill 16 rows, so the
    // first filled one is 64 - 16 = 48. A maximum of 0 must leave it empty even with 30 points,
    // and so must a missing manager.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + "/" + std::to_string(c.most));
        // A manager left from before would feed the drawing its own points, so it is destroyed and
        // a step run before the case sets up its own.
        On(hud, [] { with (hnl::swagger_manager) hnl::instance_destroy(); });
        Step(1);
        if (c.manager) {
            CObjectInstance* manager = Create(hnl::swagger_manager, 0, 0);
            Set(manager, hnl::self_confidence, c.points);
            Set(manager, hnl::self_confidence_max, c.most);
            Set(manager, hnl::upgrades_available, 0);
        }
        // Errors are looked for in the output, so it is taken before drawing and must be the same
        // afterwards.
        std::string before = Output();
        double surface = Health(100);
        // The two rows on either side of the edge settle its place. At top 0 only row 0 exists to
        // be checked, at top 64 only row 63.
        for (int py : {c.top - 1, c.top}) {
            if (py < 0 || py > 63) continue;
            EXPECT_EQ(At(surface, 5, py).a, py >= c.top ? 255 : 0) << "row " << py;
        }
        if (c.top == 64) {
            EXPECT_EQ(At(surface, 5, 63).a, 0) << "no fill";
        }
        EXPECT_EQ(Output(), before) << "no error is reported";
    }
}

TEST_F(HudDrawTest, ItemPanelWithoutCapacityOrFullDurabilityDividesByNothing) {
    struct Case {
        const char* item;
        // The HUD variable the panel would divide by for this item: a clip capacity, or the
        // greatest durability for the knife.
        const hnl::Var* zero;
    } cases[] = {{"pistol", &hnl::pistol_clip_cap}, {"rifle", &hnl::rifle_clip_cap}, {"knife", &hnl::knife_hp_max}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        On(hud, [&] {
            hnl::self[hnl::slots][0] = c.item;
            hnl::self[hnl::current_item_index] = 0;
        });
        Set(hud, *c.zero, 0);
        // -1 means no reload is running; a running one would keep the rounds white by itself and
        // hide the case under test.
        Set(hud, hnl::reload_counter, -1);
        std::string before = Output();
        double surface = Surface(0, 0);
        DrawInto(surface, hud, [] { hnl::scr_draw_additional_item_info(); });
        EXPECT_EQ(Output(), before);
        // 16777215 is white, the colour of a clip that is not low.
        EXPECT_EQ(Get(hud, hnl::clip_blend).Real(), 16777215) << "no low-clip test without a capacity";
        On(hud, [&] { hnl::surface_free(surface); });
    }
    // A selection outside the inventory draws nothing and raises nothing.
    Set(hud, hnl::current_item_index, -1);
    // Only the output is compared here: index -1 must not be reported as an error.
    std::string before = Output();
    double surface = Surface(0, 0);
    DrawInto(surface, hud, [] { hnl::scr_draw_additional_item_info(); });
    EXPECT_EQ(Output(), before);
}

TEST_F(HudDrawTest, SlotsPlaceTheirIconsAndWriteTheGasAmount) {
    On(hud, [] {
        // All eleven slots are emptied, the nine of the bar and those of helmet and armour, so
        // that the only icon drawn is the one a case puts in.
        for (int k = 0; k < 11; k++) {
            hnl::self[hnl::slots][k] = "empty";
            hnl::self[hnl::quantities][k] = 0;
        }
    });
    // -1 stands for no slot grabbed, so no icon is taken from its cell.
    Set(hud, hnl::slot_grabbed, -1);
    Set(hud, hnl::box_slot_grabbed, -1);
    // A knife's solid icon sits on its cell: bar slots from view x 256, the
    // helmet and armour cells below the view's corner.
    struct Place {
        int slot, left, top;
    } places[] = {{0, 256, 0}, {3, 448, 0}, {8, 768, 0}, {9, 0, 64}, {10, 64, 64}};
    // Cells are 64 pixels wide, so bar slot k starts at 256 + 64 * k: slot 3 at 448, slot 8 at
    // 768. Slots 9 and 10 leave that row and start at y 64.
    for (const Place& p : places) {
        SCOPED_TRACE(p.slot);
        On(hud, [&] { hnl::self[hnl::slots][p.slot] = "knife"; });
        double surface = Surface(0, 0);
        DrawInto(surface, hud, [] { hnl::scr_draw_items_in_slots(); });
        // Offsets 2 and 61 lie just inside opposite corners of the 64 pixel cell, so an icon
        // shifted by a few pixels misses one of them. Offset 66 is already in the next cell.
        EXPECT_EQ(At(surface, p.left + 2, p.top + 2).g, 255);
        EXPECT_EQ(At(surface, p.left + 61, p.top + 61).g, 255);
        EXPECT_EQ(At(surface, p.left + 66, p.top + 32).g, 0) << "the next cell holds nothing";
        // The slot is emptied again, or its icon would show up in the next case.
        On(hud, [&] {
            hnl::self[hnl::slots][p.slot] = "empty";
            hnl::surface_free(surface);
        });
    }

    // Gas below a hundred reads as a percentage centred 4 pixels left of the
    // cell's middle, from a hundred on as whole cartridges.
    struct Gas {
        double amount;
        const char* text;
        // The text's centre from the cell's left edge: 32 is the middle of the cell, 28 makes room
        // for the percent sign.
        double at;
    } gases[] = {{0, "0 %", 28}, {99.5, "99 %", 28}, {100, "X 1", 32}, {150, "X 2", 32}, {250, "X 3", 32}};
    // Percentages are rounded down, so 99.5 reads 99 and not 100, while cartridges are rounded up:
    // 150 is one full and one begun, which reads X 2.
    for (const Gas& g : gases) {
        SCOPED_TRACE(g.text);
        On(hud, [&] {
            hnl::self[hnl::slots][0] = "gas_shells";
            hnl::self[hnl::quantities][0] = g.amount;
        });
        double drawn = Surface(0, 0), right = Surface(0, 0);
        DrawInto(drawn, hud, [] { hnl::scr_draw_items_in_slots(); });
        DrawInto(right, hud, [&] {
            hnl::draw_set_font(hnl::fnt_hud);
            // The given x is the middle of the text only with centred alignment; without it the
            // reference would start there.
            hnl::draw_set_halign(hnl::fa_center);
            hnl::draw_text(256 + g.at, 49, g.text);
        });
        int differ = 0, inked = 0;
        // The window stays inside the first cell, x 256 to 319, and covers the strip at its bottom
        // where the amount is written.
        for (int py = 42; py < 63; py++)
            for (int px = 258; px < 318; px++) {
                Pixel p = At(drawn, px, py), q = At(right, px, py);
                if (p.r != q.r || p.a != q.a) differ++;
                if (q.a > 0) inked++;
            }
        EXPECT_EQ(differ, 0);
        // Two blank strips would match as well, so the reference must have left some ink.
        EXPECT_GT(inked, 0);
        On(hud, [&] {
            hnl::surface_free(drawn);
            hnl::surface_free(right);
        });
    }
}

TEST_F(HudDrawTest, LowClipTurnsTheRoundsRedUnlessAReloadRuns) {
    struct Case {
        const char* item;
        // Pointers to the HUD's variables let one loop set up every gun.
        const hnl::Var *clip, *cap, *ammo;
        double loaded, capacity, reserve, reload;
        // The expected tint: 255 is red for a low clip, 16777215 is white.
        double blend;
    } cases[] = {
        {"rifle", &hnl::rifle_clip, &hnl::rifle_clip_cap, &hnl::rifle_ammo, 9, 24, 10, -1, 255},
        {"rifle", &hnl::rifle_clip, &hnl::rifle_clip_cap, &hnl::rifle_ammo, 10, 24, 10, -1, 16777215},
        {"laser", &hnl::laser_clip, &hnl::laser_clip_cap, &hnl::laser_ammo, 2, 5, 0, -1, 255},
        {"laser", &hnl::laser_clip, &hnl::laser_clip_cap, &hnl::laser_ammo, 3, 5, 0, -1, 16777215},
        {"pistol", &hnl::pistol_clip, &hnl::pistol_clip_cap, &hnl::pistol_ammo, 2, 6, 0, -1, 255},
        {"pistol", &hnl::pistol_clip, &hnl::pistol_clip_cap, &hnl::pistol_ammo, 0, 6, 0, 5, 16777215},
        {"rail", &hnl::rail_clip, &hnl::rail_clip_cap, &hnl::rail_ammo, 0, 1, 0, -1, 255},
    };
    // The pairs close in on the limit as a share of the capacity. Red are 9 of 24 (0.375) and 2 of
    // 5 (0.4), white are 10 of 24 (about 0.417) and 3 of 5, so it lies at 0.4 or just above. An
    // empty pistol stays white while its reload counter is 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.loaded));
        On(hud, [&] {
            hnl::self[hnl::slots][0] = c.item;
            hnl::self[hnl::current_item_index] = 0;
        });
        Set(hud, *c.clip, c.loaded);
        Set(hud, *c.cap, c.capacity);
        Set(hud, *c.ammo, c.reserve);
        Set(hud, hnl::reload_counter, c.reload);
        double surface = Surface(0, 0);
        DrawInto(surface, hud, [] { hnl::scr_draw_additional_item_info(); });
        EXPECT_EQ(Get(hud, hnl::clip_blend).Real(), c.blend);
        On(hud, [&] { hnl::surface_free(surface); });
    }
}

TEST_F(HudDrawTest, ClipFrameLetsTheClipsTextAndTheRoundsShow) {
    // Every firearm's row, the two pistols' and the seventeen others': its
    // round, where the first round stands from the panel's left edge, the
    // step to the next, the row's height and the clip's capacity.
    struct Row {
        const char* item;
        const hnl::Resource* round;
        double start, step, top, capacity;
    } rows[] = {
        {"pistol", &hnl::spr_item_pistol_round, 11.4, 17, 80, 6},
        {"roach_pistol", &hnl::spr_item_pistol_round, 11.4, 8, 80, 13},
        {"sawedoff", &hnl::spr_sawedoff_round, 36.4, 43, 92, 2},
        {"launcher", &hnl::spr_launcher_round, 18.4, 28, 92, 4},
        {"rifle", &hnl::spr_item_rifle_round, 11.4, 4, 80, 24},
        {"laser", &hnl::spr_long_round, 18.4, 18, 80, 5},
        {"rail", &hnl::spr_rail_round, 69.4, 35, 92, 1},
        {"assault", &hnl::spr_item_rifle_round, 8.2, 3, 80, 36},
        {"sniper", &hnl::spr_sniper_round, 20.4, 35, 92, 3},
        {"hsniper", &hnl::spr_sniper_round, 20.4, 27, 92, 4},
        {"long", &hnl::spr_long_round, 18.4, 21, 80, 5},
        {"sub", &hnl::spr_item_rifle_round, 11.4, 4, 80, 24},
        {"carbine", &hnl::spr_item_rifle_round, 11.4, 4, 80, 24},
        {"charge", &hnl::spr_long_round, 18.4, 21, 80, 4},
        {"gas", &hnl::spr_item_rifle_round, 11.4, 6, 80, 18},
        {"blaster", &hnl::spr_item_rifle_round, 11.4, 4, 80, 26},
        {"tracker", &hnl::spr_item_tracker_round, 8.2, 2, 80, 50},
        {"hunter", &hnl::spr_long_round, 16.4, 18, 80, 6},
        {"rocket", &hnl::spr_launcher_round, 31.4, 30, 92, 1},
    };
    // The panel's lower band, where the frame lies.
    static constexpr int X = 832, Y = 64, W = 192, H = 48;
    // The widest clips text: the most clips the best upgrade lets the
    // reserve hold, all of them carried.
    double carried = 0;
    // The entry is shared state of the hud, so its old value is kept and put back at the end of
    // the test. With 12 in it the clips text gets its greatest count.
    On(hud, [&] {
        carried = hnl::Value(hnl::hud[hnl::swag_vars][10]).Real();
        hnl::hud[hnl::swag_vars][10] = 12;
    });
    Set(hud, hnl::reload_counter, -1);
    double frame = Surface(0, 0);
    // Image -1 stands for the drawing instance's own image_index, so the frame is drawn with the
    // hud as self.
    DrawInto(frame, hud, [] { hnl::draw_sprite_ext(hnl::spr_item_clip_barrier, -1, X, Y, 1, 1, 0, hnl::c_white, 1); });
    // The frame is the same for each gun, so its pixels are read once and reused for every row.
    std::vector<Pixel> frames = Region(frame, X, Y, W, H);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        // The gun's record names the HUD variables for its clip, capacity, reserve and clip
        // scaler, which the lines below set. A word without a record ends the test here, before
        // the pointer is used.
        const hnl::Gun* gun = hnl::Gun_Find(hnl::Value(row.item));
        ASSERT_NE(gun, nullptr);
        double most = 12 * Get(hud, gun->mclipScaler).Real();
        // The rail's count is cut to a whole number because its clip holds one round: the reserve
        // is then a whole number of rounds too.
        if (std::string(row.item) == "rail") most = std::floor(most);
        // Carried clips over the most allowed; both are equal because the reserve is filled to the
        // top.
        std::string clips = std::to_string(int(most)) + "/" + std::to_string(int(most));
        On(hud, [&] {
            hnl::self[hnl::slots][0] = row.item;
            hnl::self[hnl::current_item_index] = 0;
        });
        // A clip filled to its capacity makes the panel draw each place with a loaded round, the
        // widest row it can show.
        Set(hud, gun->clipCap, row.capacity);
        Set(hud, gun->clip, row.capacity);
        Set(hud, gun->ammo, most * row.capacity);
        // The panel as the game draws it; the clips text alone, and the row
        // alone (its places, then the loaded rounds over them), as the
        // panel draws them before its frame.
        double panel = Surface(0, 0), text = Surface(0, 0), rounds = Surface(0, 0);
        DrawInto(panel, hud, [] { hnl::scr_draw_additional_item_info(); });
        DrawInto(text, hud, [&] {
            hnl::draw_set_font(hnl::fnt_hud);
            // 981 is 149 pixels into the panel; 20 is the line spacing and 182 the width at which
            // the text would wrap.
            hnl::draw_text_ext(981, 80, clips.c_str(), 20, 182);
        });
        DrawInto(rounds, hud, [&] {
            // Image 1, the empty place, comes first so that the loaded round, image 0, ends up on
            // top. With the pistol the sixth round stands at 832 + 11.4 + 5 * 17 = 928.4.
            for (int image : {1, 0})
                for (int k = 0; k < row.capacity; k++)
                    hnl::draw_sprite_ext(*row.round, image, X + row.start + k * row.step, row.top, 1, 1, 0,
                                         hnl::c_white, 1);
        });
        // The regions all have the same rectangle, so index k means the same pixel in the frame,
        // the panel and each layer.
        std::vector<Pixel> drawn = Region(panel, X, Y, W, H);
        struct Layer {
            const char* what;
            std::vector<Pixel> alone;
        } layers[] = {{"the clips text", Region(text, X, Y, W, H)}, {"the rounds", Region(rounds, X, Y, W, H)}};
        for (const Layer& layer : layers) {
            int inked = 0, covered = 0, unlike = 0;
            for (size_t k = 0; k < layer.alone.size(); k++) {
                const Pixel &p = layer.alone[k], &f = frames[k], &d = drawn[k];
                // Pixels the layer leaves clear are skipped: the panel may show anything there,
                // the frame included.
                if (p.a == 0) continue;
                inked++;
                if (f.a > 0) covered++;
                // All four channels must match, so a pixel that is merely tinted by something
                // drawn over it counts as well.
                if (d.r != p.r || d.g != p.g || d.b != p.b || d.a != p.a) unlike++;
            }
            // Without ink the two checks below would pass on an empty layer.
            EXPECT_GT(inked, 0) << layer.what;
            EXPECT_EQ(covered, 0) << layer.what << ": pixels under the frame's, of " << inked;
            // This also catches the text and the rounds running into each other, which the frame's
            // check cannot see.
            EXPECT_EQ(unlike, 0) << layer.what << ": pixels the panel shows otherwise, of " << inked;
        }
        // Each row makes three surfaces, so they are freed here rather than piling up over
        // nineteen rows.
        On(hud, [&] {
            hnl::surface_free(panel);
            hnl::surface_free(text);
            hnl::surface_free(rounds);
        });
    }
    On(hud, [&] {
        hnl::surface_free(frame);
        hnl::hud[hnl::swag_vars][10] = carried;
    });
}

}  // namespace
