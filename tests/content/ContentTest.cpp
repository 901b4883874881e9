// The game's container as the runner loads it: the objects and sprites whose
// facts the game's design fixes, every parent chain, and every name of the
// content catalogue found in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "tests/content/GameContent.h"
#include "tests/content/TabSplit.h"

namespace {

// One table of the catalogue (content/catalogue/NAME.tsv): its rows as
// columns by header.
std::vector<std::map<std::string, std::string>> ReadTable(const std::string& name) {
    // The tables come from the content tree on disk, not from the loaded container, so a test that
    // compares the two holds the container to its source. `name` is given bare: "objects" reads
    // catalogue/objects.tsv under CONTENT_TREE.
    return ReadTabTable((std::filesystem::path(CONTENT_TREE) / "catalogue" / (name + ".tsv")).string());
}

// Objects whose definition the game's design gives: index, parent, sprite,
// depth and the visible, solid and persistent flags.
struct ObjectCase {
    const char* name;
    // Used for lookup by the rows of OBJECTS only. NAMED_OBJECTS puts -1 here, and CheckObject
    // never reads the field, so the -1 is not compared with anything.
    int32_t index;
    // Parent and sprite are kept as names, with "none" where there is none, because they are
    // compared with the text that ObjectName and SpriteName give.
    const char* parent;
    const char* sprite;
    int32_t depth;
    bool visible, solid, persistent;
};

// Rows may lean on each other: guy (75) names character_generic (112), which names
// shootable_generic (116), which has no parent. The indices matter beyond this table, since
// collision events use the other object's index as their number: 277 is spikes and 156 is
// block2_top in the event cases below.
const ObjectCase OBJECTS[] = {
    {"guy", 75, "character_generic", "spr_guy_walkr", -10, true, false, true},
    {"character_generic", 112, "shootable_generic", "none", 0, true, false, false},
    {"shootable_generic", 116, "none", "none", 0, true, false, false},
    {"arm", 76, "none", "spr_arm", -15, true, false, true},
    {"hud", 91, "none", "spr_heart", -100, true, false, true},
    {"enemy_generic", 99, "shootable_generic", "none", 0, true, false, false},
    {"die_generic", 103, "none", "none", 0, true, false, false},
    {"clickable_generic", 107, "button_generic", "none", 0, true, false, false},
    {"droppable_generic", 110, "clickable_generic", "none", 0, true, false, false},
    {"casing_generic", 114, "none", "none", 0, true, false, false},
    {"tossable_generic", 115, "none", "none", 0, true, false, false},
    {"useless_placeholder", 152, "none", "none", 0, true, false, false},
    {"block2_top", 156, "two_way_generic", "spr_block_green", 0, false, false, false},
    {"rail", 172, "droppable_generic", "spr_rail_ground", -30, true, false, false},
    {"turret", 173, "none", "spr_turret", -30, true, false, false},
    {"sniper", 174, "turret", "spr_sniper_ground", -30, true, false, false},
    {"pistol", 177, "droppable_generic", "spr_pistol_ground", -30, true, false, false},
    {"key", 218, "droppable_generic", "spr_key_ground", -35, true, false, false},
    {"save_fountain", 272, "droppable_dynamic", "spr_save_fountain", -30, true, false, false},
    {"health_fountain", 273, "droppable_generic", "spr_health_fountain", -29, true, false, false},
    {"spikes", 277, "clickable_generic", "spr_spikes", 9800000, true, false, false},
    {"nadesplosion", 339, "none", "spr_nade_splosion", 0, false, false, false},
    {"roach", 357, "enemy_generic", "spr_roach_walk", -16, true, false, false},
    {"roach_pieces", 358, "limb_generic", "spr_roach_pieces", 0, true, false, false},
    {"ahunchback", 369, "hunchback", "spr_ahunch", -16, true, false, false},
    {"sgol_arm", 400, "gol_arm", "spr_arm_sgol", -17, true, false, false},
    {"hud_old", 446, "none", "spr_heart", -100, true, false, true},
    {"test_arm", 448, "none", "spr_arm_sroach_roach_pistol", 0, true, false, false},
};

// Objects whose index the design leaves open: found by name.
const ObjectCase NAMED_OBJECTS[] = {
    {"persistent_control", -1, "none", "spr_key_haven_ground", -1000, false, false, true},
    {"swagger_manager", -1, "none", "none", -100000, false, false, true},
    {"background_drawer", -1, "none", "none", 9900000, true, false, true},
    {"foreground_lighting", -1, "none", "none", -99, true, false, true},
    {"chest", -1, "none", "spr_chest", -35, true, false, false},
    {"fake_boobs", -1, "chest", "spr_chest", -35, true, false, false},
    {"zibbo_controller", -1, "none", "none", 0, true, false, true},
    // Light-level markers that rooms place but nothing defines: the least
    // definition, invisible and without a sprite.
    {"obj_dimness", -1, "none", "none", 0, false, false, false},
    {"obj_really_dimness", -1, "none", "none", 0, false, false, false},
    {"obj_dim_as_fuck", -1, "none", "none", 0, false, false, false},
    {"obj_darkness", -1, "none", "none", 0, false, false, false},
};

// Takes the index apart from the case, as the named objects only learn theirs from Object_Find.
// The caller has already turned the parent and sprite indices into names.
void CheckObject(const ObjectCase& c, int32_t index, const std::string& parent, const std::string& sprite) {
    SCOPED_TRACE(c.name);
    // A failed ASSERT returns from this helper only, so it keeps the null or foreign entry from
    // being read below while the caller's loop goes on to the next case.
    ASSERT_TRUE(Object_Exists(index));
    const CObjectDef* o = Object_Get(index);
    // For a case looked up by index this proves that the slot holds the expected object, and not
    // merely some object.
    EXPECT_STREQ(o->name, c.name);
    EXPECT_EQ(parent, c.parent);
    EXPECT_EQ(sprite, c.sprite);
    EXPECT_EQ(o->depth, c.depth);
    // The flag is a bit in a mask, so it is reduced to true or false before it is compared with
    // the bool of the case.
    EXPECT_EQ((o->flags & OBJECT_FLAG_VISIBLE) != 0, c.visible);
    EXPECT_EQ((o->flags & OBJECT_FLAG_SOLID) != 0, c.solid);
    EXPECT_EQ((o->flags & OBJECT_FLAG_PERSISTENT) != 0, c.persistent);
}

TEST_F(GameContent, ObjectsHaveTheDefinitionsTheGameFixes) {
    for (const ObjectCase& c : OBJECTS) {
        // CheckObject tests this too, but its arguments already read parentIndex and spriteIndex
        // through `o`, so the object must be known to exist before the call.
        ASSERT_TRUE(Object_Exists(c.index)) << c.name;
        const CObjectDef* o = Object_Get(c.index);
        CheckObject(c, c.index, ObjectName(o->parentIndex), SpriteName(o->spriteIndex));
    }
    for (const ObjectCase& c : NAMED_OBJECTS) {
        int32_t index = Object_Find(c.name);
        // A negative index means the name was not found. Stopping here keeps it from reaching
        // Object_Get.
        ASSERT_GE(index, 0) << c.name;
        const CObjectDef* o = Object_Get(index);
        CheckObject(c, index, ObjectName(o->parentIndex), SpriteName(o->spriteIndex));
    }
}

TEST_F(GameContent, EveryParentChainEnds) {
    int32_t count = 0;
    for (int32_t i = 0; i < Object_Count; i++) {
        // Indices may have gaps: an empty slot is passed over and not counted.
        if (!Object_Exists(i)) continue;
        count++;
        int32_t at = i, steps = 0;
        // A chain without a repeat visits at most Object_Count objects, so it has left through a
        // negative parent by then. One step more is allowed, and only a loop can use it. With
        // three slots, 0 to 1 to 2 to none ends after three steps, while 0 to 1 to 0 is cut off
        // after four with `at` still at an object.
        while (at >= 0 && steps <= Object_Count) {
            // Checked on every step before the parent is read, so a parent index pointing at an
            // empty slot stops the test and names the object the walk began from.
            ASSERT_TRUE(Object_Exists(at)) << Object_GetName(i) << " has a parent that is no object";
            at = Object_Get(at)->parentIndex;
            steps++;
        }
        EXPECT_LT(at, 0) << "the parents of " << Object_GetName(i) << " run in a loop";
    }
    // Without a lower bound, a container with few or no objects would pass, as the loop would have
    // little to check.
    EXPECT_GT(count, 400);
}

// Events carry the compiled functions named after the object, the event's
// kind and its number; collisions name the other object by its index.
TEST_F(GameContent, EventsNameTheirCompiledFunctions) {
    // `sub` depends on `kind`: for kind 4 it is the index of the other object, for kind 2 the
    // alarm's number. The function name ends in the same number, so {"guy", 4, 277} expects a name
    // ending in Collision_277.
    const struct {
        const char* object;
        int32_t kind, sub;
        const char* function;
    } cases[] = {
        {"guy", 0, 0, "hnl_Object_guy_Create_0"},
        {"guy", 3, 1, "hnl_Object_guy_Step_1"},
        {"guy", 3, 2, "hnl_Object_guy_Step_2"},
        {"guy", 4, 277, "hnl_Object_guy_Collision_277"},
        {"guy", 5, 46, "hnl_Object_guy_Keyboard_46"},
        {"guy", 9, 16, "hnl_Object_guy_KeyPress_16"},
        {"guy", 10, 65, "hnl_Object_guy_KeyRelease_65"},
        {"guy", 7, 5, "hnl_Object_guy_Other_5"},
        {"guy", 8, 0, "hnl_Object_guy_Draw_0"},
        {"die_generic", 2, 0, "hnl_Object_die_generic_Alarm_0"},
        {"casing_generic", 4, 156, "hnl_Object_casing_generic_Collision_156"},
        {"pistol", 6, 5, "hnl_Object_pistol_Mouse_5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        int32_t index = Object_Find(c.object);
        ASSERT_GE(index, 0);
        CEvent* event = Object_GetEvent(Object_Get(index), c.kind, c.sub);
        ASSERT_NE(event, nullptr);
        // An event can be present without code, so both pointers are checked before the name is
        // read.
        ASSERT_NE(event->code, nullptr);
        EXPECT_STREQ(event->code->Name(), c.function);
    }
    // The guy has its own events only: no collision it was not given.
    EXPECT_EQ(Object_GetEvent(Object_Get(Object_Find("guy")), 4, 153), nullptr);
}

// Sprites whose size, origin, frames and box the design states.
TEST_F(GameContent, SpritesHaveTheSizesTheGameStates) {
    // Each row gives width, height, origin, frame count and, in the first four, a box. A box may
    // reach past its picture: spr_dot is 12 by 12, yet its box runs from -5 to 17.
    const SpriteFact cases[] = {
        {"spr_chest", 138, 156, 64, 104, 3, {30, 55, 99, 118}},
        {"spr_box", 105, 104, 52, 52, 3, {23, 15, 83, 84}},
        {"spr_torch", 94, 130, 47, 80, 3, {15, 56, 78, 110}},
        {"spr_dot", 12, 12, 6, 6, 1, {-5, -5, 17, 17}},
        {"spr_turret", 241, 105, 58, 55, 3},
        {"spr_sniper_ground", 157, 79, 43, 40, 2},
        {"spr_bullet", 100, 3, 0, 1, 1},
        {"spr_bullet_carbine", 100, 2, 0, 1, 1},
        {"spr_hp_scaler", 128, 24, 0, 12, 5},
        {"spr_aggro", 70, 70, 35, 35, 13},
        {"spr_bleeder", 165, 183, 82, 91, 4},
        {"spr_lock", 44, 55, 22, 27, 2},  // the plain lock and its highlight
        {"spr_brain_matter", 35, 32, 17, 16, 1},
        {"spr_bloodshot2", 192, 64, 0, 32, 5},
        {"spr_shrapnel", 48, 45, 24, 22, 4},
        {"spr_sun_ray", 352, 1164, 176, 0, 1},
        {"spr_lantern_blend", 934, 934, 467, 467, 1},
        {"spr_zibbo", 1024, 768, 512, 384, 1},
    };
    for (const SpriteFact& c : cases) ExpectSpriteFact(c);
    // These three are held to exact indices, so being found under the name is not enough.
    EXPECT_EQ(Sprite_Find("spr_guy_walkr"), 101);
    EXPECT_EQ(Font_Find("fnt_hud"), 0);
    EXPECT_EQ(Font_Find("fnt_message_title"), 1);
}

// Every name the catalogue holds (the names the game's code uses) is found
// in the container under its kind; the object table is the catalogue's.
TEST_F(GameContent, EveryCatalogueNameResolves) {
    const struct {
        const char* table;
        // All six lookups share this signature and give a negative index for an unknown name,
        // which lets one loop serve every kind.
        int32_t (*find)(const char*);
    } kinds[] = {
        {"objects", Object_Find}, {"sprites", Sprite_Find}, {"backgrounds", Background_Find},
        {"fonts", Font_Find},     {"scripts", Script_Find}, {"sounds", Audio_FindByName},
    };
    for (const auto& kind : kinds) {
        std::vector<std::map<std::string, std::string>> rows = ReadTable(kind.table);
        // An empty table would make the loop below pass without checking a name.
        EXPECT_FALSE(rows.empty()) << kind.table;
        for (const auto& row : rows) {
            // EXPECT lets the run go on, so one run lists every missing name. `at` throws if the
            // table has no "name" column.
            EXPECT_GE(kind.find(row.at("name").c_str()), 0) << kind.table << ": " << row.at("name");
        }
    }
    // The first pass shows only that the names exist; this one also holds each object to the
    // catalogue's index and parent.
    for (const auto& row : ReadTable("objects")) {
        SCOPED_TRACE(row.at("name"));
        int32_t index = std::stoi(row.at("index"));
        ASSERT_TRUE(Object_Exists(index));
        // Goes from index to name, the reverse of the lookup above, so an object found under its
        // name but sitting at another index fails here.
        EXPECT_EQ(Object_GetName(index), row.at("name"));
        // The catalogue leaves the cell empty for an object without a parent, where ObjectName
        // says "none", so the empty cell is translated before comparing.
        EXPECT_EQ(ObjectName(Object_Get(index)->parentIndex), row.at("parent").empty() ? "none" : row.at("parent"));
    }
}

}  // namespace
