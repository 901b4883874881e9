// The effects fixture in the harness: the game started in its kept
// thousand-pixel room with the hud, the light map's stand-in, the listener
// and the particle controller, and the helpers the tests share.
#pragma once

#include <functional>

#include "Files/Object/Instance_Class.h"
#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

// The events the tests run directly on an instance.
namespace hnl {
#define EFFECTS_EVENT(name) void name(CObjectInstance* self, CObjectInstance* other);
EFFECTS_EVENT(hnl_Object_particle_controller_Other_3)
EFFECTS_EVENT(hnl_Object_particle_controller_Other_4)
EFFECTS_EVENT(hnl_Object_particle_controller_Other_5)
EFFECTS_EVENT(hnl_Object_particle_controller_Step_2)
EFFECTS_EVENT(hnl_Object_casing_generic_Step_0)
EFFECTS_EVENT(hnl_Object_casing_generic_Collision_153)
EFFECTS_EVENT(hnl_Object_tossable_generic_Step_0)
EFFECTS_EVENT(hnl_Object_tossable_generic_Collision_153)
EFFECTS_EVENT(hnl_Object_blood_particle_Step_0)
EFFECTS_EVENT(hnl_Object_limb_generic_Step_0)
EFFECTS_EVENT(hnl_Object_die_generic_Collision_339)
EFFECTS_EVENT(hnl_Object_brain_matter_Step_0)
#undef EFFECTS_EVENT
}  // namespace hnl

class EffectsHarness : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        ASSERT_TRUE(StartGame(EFFECTS_CONTAINER)) << Output();
        On(nullptr, [] { hnl::random_set_seed(4711); });
        hud_ = Create(hnl::hud, 0, 0);
        lighting_ = Create(hnl::foreground_lighting, 0, 0);
        Create(hnl::mister_dj, 500, 300);
        controller_ = Create(hnl::particle_controller, 0, 0);
    }

    void On(CObjectInstance* me, const std::function<void()>& body) {
        hnl::Frame frame(me ? me : hud_, me ? me : hud_);
        body();
    }
    hnl::Value Eval(CObjectInstance* me, const std::function<hnl::Value()>& body) {
        hnl::Value result;
        On(me, [&] { result = body(); });
        return result;
    }
    double Real(CObjectInstance* me, const hnl::Var& variable) { return Get(me, variable).Real(); }
    double IdOf(CObjectInstance* instance) const { return Get(instance, hnl::id).Real(); }
    size_t Count(const hnl::Object& object) const { return Instances(object).size(); }
    bool Exists(double instance) {
        return static_cast<bool>(Eval(nullptr, [&] { return hnl::Value(hnl::instance_exists(instance)); }));
    }
    bool SurfaceExists(const hnl::Value& surface) {
        return static_cast<bool>(Eval(nullptr, [&] { return hnl::Value(hnl::surface_exists(surface)); }));
    }
    // A floor of the game's blocks (laid every 64 pixels so they close up).
    void Row(double y, double left, double right, const hnl::Object& wall = hnl::block) {
        for (double x = left; x < right; x += 64) Create(wall, x, y);
    }
    void GoTo(const char* room) {
        On(nullptr, [&] { hnl::room_goto(hnl::asset_get_index(room)); });
        Step(1);
    }
    int PlaysOf(const hnl::Resource& sound) const {
        int count = 0;
        for (const AudioPlayRecord& play : Plays())
            if (play.sound == sound.index) count++;
        return count;
    }

    CObjectInstance* hud_ = nullptr;
    CObjectInstance* lighting_ = nullptr;
    CObjectInstance* controller_ = nullptr;
};
