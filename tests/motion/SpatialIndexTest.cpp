// The room's spatial index against the walks it stands in for: every
// collision and placement query, asked through the index and by walking its
// target, finds the same instance (the first in the target's order) in a
// crowded room of box and pixel masks, scaled, mirrored and turned
// instances, a mask taken from another sprite and instances without a
// sprite, after moves, changes of sprite, mask, scale, angle and depth,
// deactivation, destruction before the purge, new instances, the purge and
// a change of the room's size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/Motion/Motion_Commands.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Grid.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Main.h"

namespace {

// Objects: a base, a wall below it, a crate below the wall, and a ghost of
// its own.
enum : int32_t { O_BASE = 0, O_WALL = 1, O_CRATE = 2, O_GHOST = 3 };

// A small fixed generator, so that every run lays out the same room.
uint32_t Next(uint32_t* seed) {
    *seed = *seed * 1664525u + 1013904223u;
    return *seed >> 8;
}

class SpatialIndex : public testing::Test {
protected:
    void SetUp() override {
        Sprite_Init();
        box = MakeSprite(16, 16, 8, 8, false, [](int, int) { return true; });
        // A ring: solid between radius 4 and 7 around the middle.
        ring = MakeSprite(16, 16, 8, 8, true, [](int x, int y) {
            double r = std::hypot(x - 7.5, y - 7.5);
            return r >= 4 && r <= 7;
        });
        // A bar whose right quarter is hollow.
        bar = MakeSprite(32, 6, 0, 3, true, [](int x, int) { return x < 24; });
        Object_InitTable();
        Variable_SetSlotCounts(2, 0);
        AddObject(O_BASE, "base", -1);
        AddObject(O_WALL, "wall", O_BASE);
        AddObject(O_CRATE, "crate", O_WALL);
        AddObject(O_GHOST, "ghost", -1);
        room = new CRoom();
        room->width = 640;
        room->height = 480;
        Run_Room = room;
        uint32_t seed = 77;
        for (int i = 0; i < 160; i++) Place(&seed);
    }

    void TearDown() override {
        InstanceGrid::SearchesOn = true;
        Run_Room = nullptr;
        delete room;
        InstanceHash_Clear();
        Pending_ObjectChanges.Free();
        Pending_DepthChanges.Free();
        Pending_Activations.Free();
        Object_FreeAll();
        Variable_SetSlotCounts(0, 0);
        Sprite_Init();
    }

    template <typename Solid>
    static int32_t MakeSprite(int32_t w, int32_t h, int32_t ox, int32_t oy, bool precise, Solid solid) {
        int32_t index = Sprite_AddEmpty();
        CSprite* sprite = Sprite_Get(index);
        sprite->width = w;
        sprite->height = h;
        sprite->xOrigin = ox;
        sprite->yOrigin = oy;
        sprite->frameCount = 1;
        sprite->box = SpriteBox{0, 0, w - 1, h - 1};
        sprite->precise = precise;
        sprite->masks.assign(1, std::vector<uint8_t>(static_cast<size_t>(w * h), 0));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) sprite->masks[0][static_cast<size_t>(y * w + x)] = solid(x, y) ? 1 : 0;
        return index;
    }

    static void AddObject(int32_t index, const char* name, int32_t parent) {
        auto* object = new CObjectDef();
        object->index = index;
        object->name = String_Duplicate(name);
        object->parentIndex = parent;
        Object_Insert(object);
        Object_LinkParents();
    }

    // One instance: most in a crowd in the middle, some anywhere in the room
    // and a few outside it; of every object, sprite and shape.
    CObjectInstance* Place(uint32_t* seed) {
        bool crowd = Next(seed) % 3 != 0;
        float x = crowd ? 280.0f + static_cast<float>(Next(seed) % 80) : static_cast<float>(Next(seed) % 760) - 60.0f;
        float y = crowd ? 200.0f + static_cast<float>(Next(seed) % 80) : static_cast<float>(Next(seed) % 560) - 40.0f;
        int32_t object = static_cast<int32_t>(Next(seed) % 4);
        CObjectInstance* instance = CRoom_CreateInstance(room, x, y, object);
        const int32_t sprites[] = {box, ring, bar, -1};
        Instance_SetSpriteIndex(instance, sprites[Next(seed) % 4]);
        switch (Next(seed) % 6) {
            case 0: Instance_SetImageXScale(instance, 2.5f); break;
            case 1: Instance_SetImageXScale(instance, -1); break;
            case 2: Instance_SetImageAngle(instance, 30); break;
            case 3: Instance_SetImageAngle(instance, 90); Instance_SetImageYScale(instance, 0.5f); break;
            case 4: Instance_SetMaskIndex(instance, ring); break;
            default: break;
        }
        instance->solid = Next(seed) % 2 == 0;
        instance->depth = static_cast<float>(Next(seed) % 3) * 10;
        room->active.Unlink(instance);
        InstanceList_InsertByDepth(&room->active, instance);
        made.push_back(instance);
        return instance;
    }

    // What a query finds with the index and by the walk, as ids (-4 none);
    // the index must have answered at least one search on the way.
    void Compare(const std::string& state) {
        CObjectInstance* probe = made[0];
        const int32_t targets[] = {-3, O_BASE, O_WALL, O_CRATE, O_GHOST};
        std::vector<std::pair<std::string, std::function<CObjectInstance*()>>> queries;
        for (int32_t target : targets) {
            std::string t = " target " + std::to_string(target);
            for (float x = -40; x <= 680; x += 61) {
                for (float y = -20; y <= 500; y += 53) {
                    std::string at = " at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
                    for (bool precise : {false, true}) {
                        std::string p = precise ? " precise" : "";
                        queries.push_back({"point" + at + t + p, [=] {
                                               return Collision_PointFind(probe, x + 0.5f, y, target, precise, false);
                                           }});
                        queries.push_back({"rectangle" + at + t + p, [=] {
                                               return Collision_RectangleFind(probe, x, y, x - 23, y + 17.5f, target,
                                                                              precise, true);
                                           }});
                        queries.push_back({"circle" + at + t + p, [=] {
                                               float r = 13;
                                               return Collision_EllipseFind(probe, x - r, y - r, x + r, y + r, target,
                                                                            precise, false);
                                           }});
                        queries.push_back({"ellipse" + at + t + p, [=] {
                                               return Collision_EllipseFind(probe, x, y, x + 40, y + 9, target, precise,
                                                                            true);
                                           }});
                        queries.push_back({"line" + at + t + p, [=] {
                                               return Collision_LineFind(probe, x, y, x + 60, y + 25, target, precise,
                                                                         false);
                                           }});
                    }
                    queries.push_back({"position" + at + t, [=] { return Instance_Position(x, y, target); }});
                    queries.push_back({"place" + at + t, [=] { return Instance_PlaceFind(probe, x, y, target); }});
                    if (target == -3) {
                        queries.push_back({"free" + at, [=] {
                                               return Instance_PlaceFree(probe, x, y) ? nullptr : probe;
                                           }});
                        queries.push_back({"empty" + at, [=] {
                                               return Instance_PlaceEmpty(probe, x, y) ? nullptr : probe;
                                           }});
                    }
                }
            }
        }
        uint64_t searches = InstanceGrid::Searches;
        int found = 0;
        for (auto& [name, query] : queries) {
            InstanceGrid::SearchesOn = true;
            CObjectInstance* indexed = query();
            InstanceGrid::SearchesOn = false;
            CObjectInstance* walked = query();
            InstanceGrid::SearchesOn = true;
            found += walked != nullptr;
            ASSERT_EQ(indexed ? indexed->id : -4, walked ? walked->id : -4) << name << " (" << state << ")";
        }
        EXPECT_GT(InstanceGrid::Searches, searches) << state;
        EXPECT_GT(found, static_cast<int>(queries.size()) / 20) << "too few hits to show anything: " << state;
    }

    int32_t box = -1, ring = -1, bar = -1;
    CRoom* room = nullptr;
    std::vector<CObjectInstance*> made;
};

TEST_F(SpatialIndex, QueriesFindWhatTheWalkFinds) {
    Compare("as placed");

    // Moves, by the motion setters and straight to a place, some far off.
    for (size_t i = 1; i < made.size(); i += 3) {
        CObjectInstance* instance = made[i];
        Instance_SetPosition(instance, instance->x + 45, instance->y - 20);
    }
    Instance_SetPosition(made[5], -5000, 30);
    Instance_SetPosition(made[6], 200, 90000);
    Compare("moved");

    // New sprites, masks, scales and angles.
    for (size_t i = 2; i < made.size(); i += 4) {
        CObjectInstance* instance = made[i];
        Instance_SetSpriteIndex(instance, i % 8 == 2 ? bar : box);
        Instance_SetMaskIndex(instance, i % 12 == 2 ? ring : -1);
        Instance_SetImageXScale(instance, i % 3 == 0 ? -2 : 1.5f);
        Instance_SetImageAngle(instance, static_cast<float>(i * 7 % 360));
    }
    // One as large as the room.
    Instance_SetImageXScale(made[9], 60);
    Instance_SetImageYScale(made[9], 40);
    Compare("reshaped");

    // New depths: the room's order changes.
    for (size_t i = 0; i < made.size(); i += 5) {
        CObjectInstance* instance = made[i];
        instance->depth = -instance->depth - 5;
        room->active.Unlink(instance);
        InstanceList_InsertByDepth(&room->active, instance);
    }
    Compare("re-sorted");

    // Deactivated: at once by the flag, then moved to the other list; and
    // destroyed, still in the lists until the purge.
    for (size_t i = 3; i < made.size(); i += 7) made[i]->deactivated = true;
    Compare("deactivated, lists not yet changed");
    CRoom_UpdateActivation(room);
    for (size_t i = 4; i < made.size(); i += 6) made[i]->deleted = true;
    Compare("deactivated, destroyed before the purge");

    // New instances, then the purge, then a larger room.
    uint32_t seed = 1234;
    for (int i = 0; i < 40; i++) Place(&seed);
    Compare("with new instances");
    CRoom_PurgeDeleted(room);
    Compare("purged");
    room->width = 2000;
    room->height = 1500;
    Instance_SetPosition(made[10], 1500, 1200);
    Compare("in a larger room");
}

TEST_F(SpatialIndex, CountsFollowCreationDestructionAndActivation) {
    auto walk_count = [](int32_t target) {
        int32_t count = 0;
        Target_Find(target, [&](CObjectInstance*) {
            count++;
            return false;
        });
        return count;
    };
    auto check = [&](const char* state) {
        const int32_t targets[] = {-3, O_BASE, O_WALL, O_CRATE, O_GHOST};
        for (int32_t target : targets)
            EXPECT_EQ(Instance_Number(target), walk_count(target)) << "target " << target << ", " << state;
    };
    check("as placed");
    made[1]->deleted = true;
    made[2]->deactivated = true;
    check("flags set");
    made[2]->deactivated = false;
    check("activated again in the same stage");
    made[2]->deactivated = true;
    CRoom_UpdateActivation(room);
    check("deactivated");
    made[2]->deactivated = false;
    CRoom_UpdateActivation(room);
    check("activated");
    CRoom_PurgeDeleted(room);
    check("purged");
    EXPECT_EQ(Instance_Number(-3), room->active.count);
}

}  // namespace
