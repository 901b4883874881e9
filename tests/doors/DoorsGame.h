// The doors' tests run in the items test game: a floor with its top at
// y 1400, the hud, the cards, the message box and the cursor. Objects'
// events are run directly where a test needs an exact case (the arm's
// touch, a right press from a given distance).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/items/ItemsGame.h"

namespace hnl {
void hnl_Object_lock_Collision_76(CObjectInstance*, CObjectInstance*);
void hnl_Object_lock_low_Collision_76(CObjectInstance*, CObjectInstance*);
void hnl_Object_lock_haven_Collision_76(CObjectInstance*, CObjectInstance*);
void hnl_Object_memslot_Collision_76(CObjectInstance*, CObjectInstance*);
}  // namespace hnl

constexpr double FLOOR_Y = 1400;

class DoorsTest : public ItemsTest {
protected:
    // The message box's title and text as the last notice left them,
    // cleared for the next.
    std::string Notice() {
        std::string text = Text(message, hnl::title) + " / " + Text(message, hnl::text);
        Set(message, hnl::title, "");
        Set(message, hnl::text, "");
        return text;
    }
    void ClearSlots() {
        for (int k = 0; k < 9; k++) Put(k, "empty", 0);
    }
    bool Alive(CObjectInstance* instance, const hnl::Object& object) {
        for (CObjectInstance* left : Instances(object))
            if (left == instance) return true;
        return false;
    }
    bool Is(CObjectInstance* instance, const hnl::Object& object) {
        return Real(instance, hnl::object_index) == object.index;
    }
    bool BlockAt(double x, double y) {
        return On(hud, [&] { return hnl::Value(hnl::position_meeting(x, y, hnl::block)); }).Real() > 0.5;
    }
    // Walls the case puts up, removed by Clear.
    CObjectInstance* Wall(double x, double y) {
        CObjectInstance* wall = Create(hnl::block, x, y);
        walls.push_back(wall);
        return wall;
    }
    // Removes what a case left in the room (the player and arm, the doors,
    // the items, the chests, the enemies, its walls) and the notice, so that
    // the next case of the same game starts from the bare field.
    void Clear() {
        for (const hnl::Object* kind : {&hnl::guy, &hnl::arm, &hnl::door, &hnl::door_low, &hnl::door_haven,
                                        &hnl::hold_doors, &hnl::droppable_generic, &hnl::chest, &hnl::enemy_generic,
                                        &hnl::loot_small, &hnl::chest_splosion, &hnl::nadesplosion})
            for (CObjectInstance* left : Instances(*kind)) Destroy(left);
        for (CObjectInstance* wall : walls) Destroy(wall);
        walls.clear();
        ClearSlots();
        Step(1);
        Notice();
    }
    void TakeDown(CObjectInstance* wall) {
        Destroy(wall);
        walls.erase(std::remove(walls.begin(), walls.end(), wall), walls.end());
    }
    void Destroy(CObjectInstance* instance) {
        On(instance, [] {
            hnl::instance_destroy();
            return hnl::Value();
        });
    }
    // The player on the floor away from the doors, a step taken: its arm,
    // whose touch a case then runs (null when none was made).
    CObjectInstance* PlayerArm() {
        Player(200, FLOOR_Y - 40);
        Step(1);
        return First(hnl::arm);
    }
    void Equip(int slot, const std::string& word, double count) {
        Put(slot, word, count);
        SetHud(hnl::current_item_index, slot);
        SetHud(hnl::current_item, word);
    }

    std::vector<CObjectInstance*> walls;
};
