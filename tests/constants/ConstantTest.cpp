/*
 * Checks the table that turns constant names into script values: the built-in set, the constants a
 * game defines, and the order in which a name is looked up. The table, the resource finders and
 * the global Options outlive a test, so the fixture empties the table around each one and puts the
 * finders back afterwards. Tests fill the table through registering, defining, adding or
 * preparing, then read it by name or by index. Failed definitions are judged by their return value
 * and by the text caught from standard error.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Options_Main.h"
#include "Platform/MemoryManager.h"

namespace {

class Constants : public testing::Test {
protected:
    // Starts from an empty table, because several tests expect exact counts and indexes.
    void SetUp() override { Constant_Free(); }
    void TearDown() override {
        Constant_Free();
        // Finders are set apart from the table. Left in place, the test finders would let a later
        // test resolve "c_red" to room 2 instead of 255.
        Constant_SetResourceFinder(CONSTANT_RESOURCE_OBJECT, Object_Find);
        Constant_SetResourceFinder(CONSTANT_RESOURCE_SPRITE, nullptr);
        Constant_SetResourceFinder(CONSTANT_RESOURCE_ROOM, nullptr);
    }

    // Reads the number before freeing the value. A failed lookup is reported but does not stop the
    // test, so the caller still gets a number back.
    double Resolved(const char* name) {
        ScriptValue value{};
        EXPECT_TRUE(Constant_Resolve(name, &value)) << name;
        double real = value.real;
        Value_Free(&value);
        return real;
    }

    // Scans from the oldest entry, so a name held twice gives its first index. Every name up to
    // the match must be non-null, since a std::string cannot be built from null.
    int32_t IndexOf(const char* name) {
        for (int32_t i = 0; i < Constant_Count(); i++) {
            if (std::string(Constant_NameAt(i)) == name) return i;
        }
        return -1;
    }

    // The message box text that a failed definition shows (it goes to
    // standard error where no dialog can be shown).
    bool DefineShowing(const char* name, const char* value, std::string* shown) {
        testing::internal::CaptureStderr();
        // The result waits in a local so that the capture is ended before returning; gtest allows
        // only one stderr capture at a time.
        bool defined = Constant_Define(name, value);
        *shown = testing::internal::GetCapturedStderr();
        return defined;
    }
};

// Test resource tables.
int32_t FindHero(const char* name) { return std::string(name) == "hero" ? 4 : -1; }
// Answers to "hero" as the object finder does, so the two kinds compete for it, while "spr" is
// known to this one alone. -1 means not found.
int32_t FindHeroSprite(const char* name) { return std::string(name) == "hero" || std::string(name) == "spr" ? 9 : -1; }
int32_t FindCRedRoom(const char* name) { return std::string(name) == "c_red" ? 2 : -1; }

}  // namespace

TEST_F(Constants, BuiltinValues) {
    Constant_RegisterBuiltins();
    EXPECT_EQ(Constant_Count(), 363 + 73) << "the platform adds its 73";
    struct Case {
        const char* name;
        double value;
    };
    // Colours keep red in the lowest byte: c_red is 255 and c_navy, a dark blue, is 0x800000.
    // Different names may share a value, as both spellings of bm_src_color do.
    const Case cases[] = {
        {"self", -1}, {"other", -2}, {"all", -3}, {"noone", -4}, {"global", -5}, {"local", -7},
        {"os_windows", 0}, {"os_linux", 6}, {"os_llvm_winphone", 65543}, {"device_tablet", 2},
        {"browser_not_a_browser", -1}, {"achievement_challenge_launched", 1011}, {"ds_type_queue", 4},
        {"true", 1}, {"false", 0},
        {"pi", 3.1415927410125732},
        {"pr_trianglefan", 6},
        {"c_red", 255}, {"c_orange", 0x40A0FF}, {"c_aqua", 0xFFFF00}, {"c_navy", 0x800000},
        {"c_silver", 0xC0C0C0}, {"c_ltgray", 0xC0C0C0}, {"c_olive", 0x008080},
        {"bm_normal", 0}, {"bm_add", 1}, {"bm_max", 2}, {"bm_subtract", 3},
        {"bm_zero", 1}, {"bm_one", 2}, {"bm_src_color", 3}, {"bm_src_colour", 3}, {"bm_inv_src_colour", 4},
        {"bm_src_alpha", 5}, {"bm_inv_src_alpha", 6}, {"bm_dest_alpha", 7}, {"bm_inv_dest_alpha", 8},
        {"bm_dest_color", 9}, {"bm_dest_colour", 9}, {"bm_inv_dest_colour", 10}, {"bm_src_alpha_sat", 11},
        {"se_equalizer", 64}, {"fa_center", 1}, {"fa_bottom", 2}, {"mb_any", -1}, {"mb_middle", 3},
        {"vk_nokey", 0}, {"vk_anykey", 1}, {"vk_enter", 13}, {"vk_return", 13}, {"vk_backspace", 8},
        {"vk_printscreen", 44}, {"vk_left", 37}, {"vk_up", 38}, {"vk_right", 39}, {"vk_down", 40},
        {"vk_pageup", 33}, {"vk_f1", 112}, {"vk_f12", 123}, {"vk_numpad0", 96}, {"vk_numpad9", 105},
        {"vk_multiply", 106}, {"vk_decimal", 110}, {"vk_lshift", 160}, {"vk_rshift", 161}, {"vk_ralt", 165},
        {"gp_face1", 32769}, {"gp_start", 32778}, {"gp_axisrv", 32788},
        {"ev_create", 0}, {"ev_alarm", 2}, {"ev_step", 3}, {"ev_collision", 4}, {"ev_keyrelease", 10},
        {"ev_global_release", 13}, {"ev_joystick1_left", 16}, {"ev_joystick1_button1", 21},
        {"ev_joystick1_button8", 28}, {"ev_joystick2_down", 34}, {"ev_joystick2_button8", 43},
        {"ev_global_middle_release", 58}, {"ev_mouse_wheel_down", 61},
        {"ev_no_more_health", 9}, {"ev_user0", 10}, {"ev_user15", 25}, {"ev_close_button", 30},
        {"ev_step_end", 2}, {"ev_gui", 64}, {"ty_string", 1}, {"dll_stdcall", 1}, {"fa_archive", 32},
        {"cr_beam", -4}, {"cr_size_nesw", -6}, {"cr_size_all", -22},
        {"pt_shape_pixel", 0}, {"pt_shape_snow", 13}, {"ps_distr_invgaussian", 2}, {"ps_change_motion", 2},
        {"ef_snow", 11}, {"display_portrait_flipped", 3},
        {"phy_joint_angle", 8}, {"phy_joint_motor_speed", 7}, {"phy_joint_frequency", 18},
        {"phy_debug_render_collision_pairs", 64}, {"audio_falloff_exponent_distance_clamped", 6},
        {"audio_new_system", 1}, {"ov_achievements", 5}, {"lb_sort_descending", 2}, {"lb_disp_time_ms", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptValue* value = Constant_Find(c.name);
        // Stops here on a missing name, because the next checks read through the pointer.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->kind, VALUE_REAL);
        // Compares exactly, so pi has to be the single-precision value widened to double.
        EXPECT_EQ(value->real, c.value);
    }
    EXPECT_EQ(Constant_Find("bm_inv_dest_color"), nullptr) << "only the ending -colour exists";
    std::set<std::string> names;
    for (int32_t i = 0; i < Constant_Count(); i++) {
        std::string name = Constant_NameAt(i);
        EXPECT_TRUE(Constant_IsValidName(name.c_str())) << name;
        // A repeated name would hide its earlier entry, since lookups take the newest one.
        EXPECT_TRUE(names.insert(name).second) << name << " is registered twice";
        // rfind with position 0 matches only at the start, so this is a prefix test.
        if (name.rfind("cr_", 0) == 0) {
            EXPECT_NE(Constant_ValueAt(i)->real, -5) << name;
        }
    }
}

TEST_F(Constants, BuiltinOrder) {
    Constant_RegisterBuiltins();
    EXPECT_EQ(IndexOf("self"), 0);
    EXPECT_EQ(IndexOf("pi"), 8);
    // Index 362 is the last of the 363 common constants, so the platform's 73 come after it.
    EXPECT_EQ(IndexOf("lb_disp_time_ms"), 362);
    // A missing name fails on either side: without a the first test is false, and without b its
    // index is -1, which no valid index is below.
    auto before = [&](const char* a, const char* b) { return IndexOf(a) >= 0 && IndexOf(a) < IndexOf(b); };
    // Table order is not value order: ev_step (3) comes before ev_alarm (2), and phy_joint_angle
    // (8) before phy_joint_motor_speed (7).
    const char* const ordered[][2] = {
        {"c_yellow", "c_orange"},   {"ev_step", "ev_alarm"},       {"ev_mouse", "ev_collision"},
        {"ev_keyrelease", "ev_left_button"}, {"ev_mouse_wheel_down", "ev_outside"},
        {"phy_joint_angle", "phy_joint_motor_speed"}, {"vk_pagedown", "vk_f1"}, {"vk_numpad9", "vk_divide"},
        {"gp_axisrv", "ev_create"}, {"cr_size_all", "pt_shape_pixel"},
    };
    for (const auto& pair : ordered) EXPECT_TRUE(before(pair[0], pair[1])) << pair[0] << " before " << pair[1];
}

TEST_F(Constants, ResolvingTriesResourcesThenTheNewestConstant) {
    Constant_RegisterBuiltins();
    EXPECT_EQ(Resolved("c_red"), 255);
    EXPECT_EQ(Resolved("pi"), 3.1415927410125732);
    EXPECT_NE(Resolved("pi"), 3.141592653589793);

    ScriptValue out{};
    // Starts from 99 to show that a failed lookup overwrites the output with a real 0 rather than
    // leaving it alone.
    out.real = 99;
    EXPECT_FALSE(Constant_Resolve("no_such_name", &out));
    EXPECT_EQ(out.kind, VALUE_REAL);
    EXPECT_EQ(out.real, 0);
    EXPECT_EQ(Constant_Find("no_such_name"), nullptr);

    // A game constant under a built-in name wins every lookup.
    ASSERT_TRUE(Constant_Define("c_red", "7"));
    EXPECT_EQ(Resolved("c_red"), 7);
    EXPECT_EQ(Constant_Find("c_red")->real, 7);

    // A resource name hides a constant; an earlier kind hides a later one.
    Constant_SetResourceFinder(CONSTANT_RESOURCE_OBJECT, FindHero);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_SPRITE, FindHeroSprite);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_ROOM, FindCRedRoom);
    // Gives "hero" three candidates: object 4, sprite 9 and constant 1.
    Constant_Define("hero", "1");
    EXPECT_EQ(Resolved("hero"), 4) << "the object, not the sprite or the constant";
    EXPECT_EQ(Resolved("spr"), 9);
    // Room 2 wins over both the game's 7 and the built-in 255.
    EXPECT_EQ(Resolved("c_red"), 2);

    // A string constant resolves to a copy.
    ScriptValue text{};
    text.kind = VALUE_STRING;
    text.text = String_Duplicate("words");
    Constant_Add("greeting", &text);
    // The caller's text is released at once, so the "words" found below must come from the table's
    // own copy.
    Value_Free(&text);
    ScriptValue resolved{};
    ASSERT_TRUE(Constant_Resolve("greeting", &resolved));
    EXPECT_EQ(resolved.kind, VALUE_STRING);
    EXPECT_STREQ(resolved.text, "words");
    // Different pointers mean that the caller owns the resolved text and must free it without
    // touching the table's.
    EXPECT_NE(resolved.text, Constant_Find("greeting")->text);
    Value_Free(&resolved);

    Constant_Add(nullptr, &out);  // nameless entries are never found
    EXPECT_EQ(Constant_NameAt(Constant_Count() - 1), nullptr);
    // An empty name does not match the nameless entry just added.
    EXPECT_FALSE(Constant_Resolve("", &out));
}

TEST_F(Constants, NamesMustBeIdentifiers) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"_a1", true}, {"HUD_RELOAD", true}, {"x", true}, {"_", true}, {"1abc", false}, {"", false},
        {"a-b", false}, {"a b", false}, {"caf\xC3\xA9", false}, {nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Constant_IsValidName(c.text), c.valid) << (c.text ? c.text : "null");

    std::string shown;
    // Blanks, tabs and newlines around a name are dropped before it is checked and stored.
    EXPECT_TRUE(DefineShowing(" \t_a1 \n", "3", &shown));
    EXPECT_EQ(shown, "");
    EXPECT_EQ(Constant_NameAt(0), std::string("_a1"));
    EXPECT_FALSE(DefineShowing("  1abc ", "3", &shown));
    // Both spaces after the name belong to the message, not to the input's trailing blank: an
    // empty name leaves three spaces in a row.
    EXPECT_NE(shown.find("Constant name 1abc  is not valid."), std::string::npos) << shown;
    EXPECT_EQ(Constant_Count(), 1);
}

TEST_F(Constants, GameConstantsKeepPlainNumbers) {
    struct Case {
        const char* text;
        double value;
    };
    // Text counts only if all of it is a plain decimal number: "1e" gives 0, not 1, and "3 4"
    // gives 0, not 3. Hexadecimal, "inf" and "nan", which strtod would accept, give 0 too.
    const Case cases[] = {
        {"12", 12}, {" -3.5 ", -3.5}, {"+.5", 0.5}, {"1e3", 1000}, {"2.", 2},
        {"1/6", 0}, {"$FF", 0}, {"0x10", 0}, {"inf", 0}, {"nan", 0}, {"1e", 0}, {".", 0},
        {"", 0}, {nullptr, 0}, {"c_red", 0}, {"3 4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        // Unusable or null text still defines the constant. The same name is defined on every
        // pass, so each check also relies on the newest definition winning.
        ASSERT_TRUE(Constant_Define("SEEN_CHEST", c.text));
        EXPECT_EQ(Constant_Find("SEEN_CHEST")->real, c.value);
    }
}

TEST_F(Constants, PreparingStopsAtTheFirstBadName) {
    // The fixture does not reset Options, so this test clears it here and again at its end.
    Options = GameOptions{};
    EXPECT_TRUE(Code_Constant_Prepare()) << "a game without constants";
    Options.constants = {{true, true, "HUD_RELOAD", "4"}, {true, true, "2bad", "1"}, {true, true, "LATER", "2"}};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Code_Constant_Prepare());
    // Ends the capture, dropping its text, so that the second half can start another.
    testing::internal::GetCapturedStderr();
    // Entries before the bad name stay defined; preparing does not roll them back.
    EXPECT_EQ(Constant_Count(), 1);
    EXPECT_EQ(Constant_Find("HUD_RELOAD")->real, 4);
    EXPECT_EQ(Constant_Find("LATER"), nullptr);

    Constant_Free();
    Options.constants = {{true, false, "NO_VALUE", ""}, {false, true, "", "3"}};
    std::string shown;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Code_Constant_Prepare()) << "a constant without a name";
    shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Constant name   is not valid."), std::string::npos) << shown;
    EXPECT_EQ(Constant_Find("NO_VALUE")->real, 0);
    Options = GameOptions{};
}

TEST_F(Constants, FreeingReleasesEverything) {
    // Taken after SetUp has emptied the table, so it is the level that freeing must return to.
    uint64_t blocks = Memory_BlockCount();
    Constant_RegisterBuiltins();
    ScriptValue text{};
    text.kind = VALUE_STRING;
    text.text = String_Duplicate("kept");
    Constant_Add("text", &text);
    // The test's own string has to go before the final count, or its block would look like a leak.
    Value_Free(&text);
    // Proves that the counter sees the table's memory; otherwise the equality after freeing would
    // show nothing.
    EXPECT_GT(Memory_BlockCount(), blocks);
    Constant_Free();
    EXPECT_EQ(Memory_BlockCount(), blocks);
    EXPECT_EQ(Constant_Count(), 0);
    EXPECT_EQ(Constant_Find("self"), nullptr);
}
