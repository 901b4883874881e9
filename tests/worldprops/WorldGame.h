// The world and upgrade tests run in the world test game: a floor of blocks,
// the HUD (with both cards), the message box, the cursor and the upgrade
// manager, with a seeded random sequence. Tests create the props and run
// their events directly where a case needs exact positions.
//
// The game starts once for all tests of a program (its start is most of a
// test's time): before each test the instances a test made are destroyed,
// the upgrade manager is made afresh, the hud's upgrade values and flags,
// the message box and the view are put back as the start left them, and
// the random sequence is seeded again.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

class WorldTest : public GameHarness {
protected:
    void SetUp() override;
    void TearDown() override {}
    static void TearDownTestSuite();

    // Runs code or an event as `self`, with `other` as the other instance.
    hnl::Value On(CObjectInstance* self, const std::function<hnl::Value()>& body, CObjectInstance* other = nullptr);
    void Perform(CObjectInstance* self, double type, double number, CObjectInstance* other = nullptr);
    // A collision event of `self` with `other`'s object.
    void Collide(CObjectInstance* self, CObjectInstance* other, const hnl::Object& with);

    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    std::string Text(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).ToText(); }
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }
    size_t PlaysOf(const hnl::Resource& sound);
    bool Alive(CObjectInstance* instance, const hnl::Object& object);
    // Element `index` of an array variable.
    hnl::Value Element(CObjectInstance* instance, const hnl::Var& array, int index);
    void SetElement(CObjectInstance* instance, const hnl::Var& array, int index, const hnl::Value& value);

    CObjectInstance* hud = nullptr;
    CObjectInstance* message = nullptr;
    CObjectInstance* cursor = nullptr;
    CObjectInstance* manager = nullptr;
};
