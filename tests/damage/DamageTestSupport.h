// The damage tests' game: the fixture started in its open room with a floor
// of blocks along y 400, the hud and mister_dj made, and helpers that make an
// enemy with a full set of variables and run a script with chosen instances
// as self and other.
#pragma once

#include <functional>

#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

class DamageTest : public GameHarness {
protected:
    void SetUp() override;

    // An enemy of `object` standing with its origin at (x, y): hp 100 of 100,
    // no helmet, armour 1, mass 1, no blood, every flag down.
    CObjectInstance* MakeEnemy(const hnl::Object& object, double x, double y);
    // A friendly projectile of `object` at (x, y).
    CObjectInstance* MakeShot(const hnl::Object& object, double x, double y);
    // A column of blocks from (x, top) down to below `bottom`.
    void MakeWall(double x, double top, double bottom);

    // Runs `body` with `self` and `other` as the running instances.
    hnl::Value On(CObjectInstance* me, CObjectInstance* them, const std::function<hnl::Value()>& body);
    hnl::Value OnHud(const std::function<hnl::Value()>& body) { return On(hud_, hud_, body); }

    // How often a sound was started since the game began.
    int PlaysOf(const hnl::Resource& sound) const;

    double Real(CObjectInstance* instance, const hnl::Var& variable) const { return Get(instance, variable).Real(); }

    CObjectInstance* hud_ = nullptr;
    CObjectInstance* arm_ = nullptr;
};
