// The enemy test game, shared by the enemies' tests: the game's own content
// in a walled field (EnemyFixture.cmake, enemy_fixture/rooms/ef_field.txt)
// with the HUD, the message box, the cursor, the listener and the player.
// A test spawns an enemy on the weapon markers it chooses (the markers are
// made first, as the rooms place them under the enemy), lets the enemy bind
// its arm (alarm 0, one step later), sets `hp`, `hold` and the death flags
// itself, and runs on a seeded random sequence.
//
//     class RoachTest : public EnemyFixture {};
//     TEST_F(RoachTest, TakesTheRifle) {
//         Begin(ROACH_CONTAINER);
//         CObjectInstance* roach = SpawnBound(hnl::roach, 600, GROUND_Y, {&hnl::roach_rifle_marker});
//         EXPECT_EQ(Text(roach, hnl::weapon), "roach_rifle");
//     }
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HNL_Names.h"
#include "tests/support/SharedGame.h"

class EnemyFixture : public SharedGameTest {
protected:
    // The field's geometry (room pixels).
    static constexpr double FLOOR_TOP = 900;       // top of the floor, x 0 to 1536
    static constexpr double FLOOR_RIGHT = 1472;    // the floor's last pixel column ends here
    static constexpr double POOL_LEFT = 1539;      // the pool: x 1539 to 1987
    static constexpr double POOL_BOTTOM = 1280;    // top of the pool's floor
    static constexpr double WATER_LINE = 1000;     // `water.y`
    static constexpr double LEDGE_X = 1024, LEDGE_TOP = 640;  // one block standing alone
    static constexpr double GROUND_Y = 860;        // a spawn height above the floor for most bodies
    static constexpr double PLAYER_X = 200;        // where Begin puts the player

    struct Options {
        bool player = true;      // make the player at (PLAYER_X, GROUND_Y), held still
        uint32_t seed = 48;      // the random sequence's seed
        int roomHistory = 100;   // the HUD's steps in the room (arms act after 20)
    };

    // Starts the field of the container (the test's <NAME>_CONTAINER).
    void Begin(const std::string& container);
    void Begin(const std::string& container, const Options& options);

    // The player at (x, y), held still (`hold`) unless the test lets it go.
    CObjectInstance* Player(double x, double y);
    // Removes every player (as when it has died and gone).
    void RemovePlayer();
    CObjectInstance* Guy() { return First(hnl::guy); }

    // A marker at (x, y); the weapon markers end themselves 3 steps later.
    CObjectInstance* Marker(const hnl::Object& marker, double x, double y);
    // The enemy at (x, y) on the markers (made first, at the same point).
    // Its Create has run; its alarm 0 has not.
    CObjectInstance* Spawn(const hnl::Object& enemy, double x, double y,
                           const std::vector<const hnl::Object*>& markers = {});
    // Spawn, then one step: the enemy's alarm 0 has bound its arm.
    CObjectInstance* SpawnBound(const hnl::Object& enemy, double x, double y,
                                const std::vector<const hnl::Object*>& markers = {});
    // The enemy's arm (its `stuckid`), or null when it has none.
    CObjectInstance* ArmOf(CObjectInstance* enemy);

    // The death requests and the head: each sets its flag to 1.
    void Request(CObjectInstance* enemy, const hnl::Var& flag) { Set(enemy, flag, 1); }
    void SetHp(CObjectInstance* enemy, double hp) { Set(enemy, hnl::hp, hp); }
    void Hold(CObjectInstance* enemy, bool held = true) { Set(enemy, hnl::hold, held ? 1 : 0); }

    // Restarts the random sequence at the seed.
    void Seed(uint32_t seed);
    // Moves the pointer (whole room pixels) and the cursor object with it.
    void CursorAt(double x, double y);

    // Runs an event of an instance as the runner would, or code as it.
    void Perform(CObjectInstance* self, double type, double number);
    hnl::Value As(CObjectInstance* self, const std::function<hnl::Value()>& body);

    // Whether an instance (by id) still exists, and whether a pointer still
    // names a live instance of the object (instances are never reused
    // within a test's checks, see Exists for ids).
    bool Exists(double id);
    bool Alive(CObjectInstance* instance, const hnl::Object& object);
    double Id(CObjectInstance* instance) { return Get(instance, hnl::id).Real(); }
    double ObjectOf(CObjectInstance* instance) { return Get(instance, hnl::object_index).Real(); }

    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    std::string Text(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).ToText(); }
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }
    size_t PlaysOf(const hnl::Resource& sound, size_t from = 0);

    CObjectInstance* hud = nullptr;
    CObjectInstance* cursor = nullptr;
    CObjectInstance* message = nullptr;
};
