#include "tests/worldprops/WorldGame.h"

void WorldTest::Begin() {
    ASSERT_TRUE(StartGame(WORLD_CONTAINER)) << Output();
    SetGlobal(hnl::weapon_falloff_ref, 350);
    SetGlobal(hnl::weapon_falloff_dist, 800);
    hud = First(hnl::hud);
    message = First(hnl::message);
    cursor = First(hnl::cursor);
    manager = First(hnl::swagger_manager);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(message, nullptr);
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(manager, nullptr);
    On(hud, [] {
        hnl::random_set_seed(53);
        return hnl::Value();
    });
    Step(1);
}

hnl::Value WorldTest::On(CObjectInstance* self, const std::function<hnl::Value()>& body, CObjectInstance* other) {
    hnl::Frame frame(self, other ? other : self);
    return body();
}

void WorldTest::Perform(CObjectInstance* self, double type, double number, CObjectInstance* other) {
    hnl::Frame frame(self, other ? other : self);
    hnl::event_perform(type, number);
}

void WorldTest::Collide(CObjectInstance* self, CObjectInstance* other, const hnl::Object& with) {
    Perform(self, hnl::ev_collision, with.Index(), other);
}

size_t WorldTest::PlaysOf(const hnl::Resource& sound) {
    size_t n = 0;
    for (const auto& play : Plays())
        if (play.sound == sound.index) n++;
    return n;
}

bool WorldTest::Alive(CObjectInstance* instance, const hnl::Object& object) {
    for (CObjectInstance* left : Instances(object))
        if (left == instance) return true;
    return false;
}

hnl::Value WorldTest::Element(CObjectInstance* instance, const hnl::Var& array, int index) {
    return On(instance, [&] { return hnl::Value(hnl::self[array][index]); });
}

void WorldTest::SetElement(CObjectInstance* instance, const hnl::Var& array, int index, const hnl::Value& value) {
    On(instance, [&] {
        hnl::self[array][index] = value;
        return hnl::Value();
    });
}
