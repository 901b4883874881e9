// The particle actions' system and slots: made on first use, slots filled
// once and reused, numbers outside 0..15 refused, emitter slots emptied
// when their emitters go.
#include "Files/Action/Function_Action.h"
#include "Files/Base/Error_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "tests/actions/ActionsGame.h"

namespace {

// Starts each test without particles and with empty slots. The slots are global and hold only ids,
// so they are reset together with the systems and types they name.
class ActionParticles : public ActionGame {
protected:
    void SetUp() override {
        ActionGame::SetUp();
        Particle_FreeAll();
        Action_ResetParticleSlots();
    }
    void TearDown() override {
        Particle_FreeAll();
        ActionGame::TearDown();
    }
};

TEST_F(ActionParticles, TheSystemIsMadeOnFirstUseAndTypeSlotsAreReused) {
    // -1 marks an empty slot, for the system as for types and emitters.
    EXPECT_EQ(ActionParticleSlots.system, -1);
    Call("action_parttype_life", {Real(3), Real(10), Real(20)});
    ASSERT_GE(ActionParticleSlots.system, 0);
    EXPECT_TRUE(Particle_SystemExists(ActionParticleSlots.system));
    int32_t type = ActionParticleSlots.types[3];
    EXPECT_TRUE(Particle_TypeExists(type));
    Call("action_parttype_gravity", {Real(3.4), Real(1), Real(270)});  // rounds to slot 3 again
    // The same id as before shows that the second action changed the existing type instead of
    // making another one.
    EXPECT_EQ(ActionParticleSlots.types[3], type);
    for (int32_t i = 0; i < ACTION_PARTICLE_SLOTS; i++) {
        if (i != 3) {
            EXPECT_EQ(ActionParticleSlots.types[i], -1);
        }
    }
    // A new system empties every slot and keeps the system.
    int32_t system = ActionParticleSlots.system;
    // Fills emitter slot 0, so that the next call has both a type and an emitter to forget.
    Call("action_partemit_create", {Real(0), Real(0), Real(0), Real(10), Real(0), Real(10)});
    Call("action_partsyst_create", {Real(-5)});
    EXPECT_EQ(ActionParticleSlots.system, system);
    EXPECT_EQ(ActionParticleSlots.types[3], -1);
    EXPECT_EQ(ActionParticleSlots.emitters[0], -1);
}

TEST_F(ActionParticles, NumbersOutsideTheSlotsAreRefused) {
    struct Case {
        const char* action;
        std::vector<double> args;
        const char* report;
    };
    // The rows take the edges: 16 is one past the last slot, -0.6 rounds to -1, and 1e12 does not
    // fit a 32-bit integer, so it must be refused and not wrap into the range. In the secondary
    // row the first number, 0, is valid and only the second, 99, is refused.
    const Case cases[] = {
        {"action_parttype_life", {16, 1, 2}, "Particle type numbers run from 0 to 15."},
        {"action_parttype_create", {-1, 0, 0, 1, 1, 0}, "Particle type numbers run from 0 to 15."},
        {"action_parttype_secondary", {0, 99, 1, 0, 1}, "Particle type numbers run from 0 to 15."},
        {"action_partemit_create", {16, 0, 0, 1, 0, 1}, "Particle emitter numbers run from 0 to 15."},
        {"action_partemit_destroy", {-0.6}, "Particle emitter numbers run from 0 to 15."},
        {"action_partemit_burst", {1e12, 0, 5}, "Particle emitter numbers run from 0 to 15."},
    };
    for (const Case& c : cases) {
        // Several rows in a row expect the same report, so the previous one is cleared; otherwise
        // a silent action could pass on its neighbour's message.
        Error_Reset();
        std::vector<ScriptValue> args;
        for (double real : c.args) args.push_back(Real(real));
        Call(c.action, args);
        EXPECT_TRUE(Reported(c.report)) << c.action;
    }
    for (int32_t i = 0; i < ACTION_PARTICLE_SLOTS; i++) {
        EXPECT_EQ(ActionParticleSlots.emitters[i], -1);
        if (i != 0) {
            EXPECT_EQ(ActionParticleSlots.types[i], -1);  // the secondary's own type was made
        }
    }
}

TEST_F(ActionParticles, EmitterSlotsEmptyWhenTheirEmittersAreDestroyed) {
    Call("action_partemit_burst", {Real(2), Real(0), Real(5)});
    EXPECT_TRUE(Reported("The particle emitter must first be created."));
    Call("action_partemit_create", {Real(2), Real(0), Real(0), Real(10), Real(0), Real(10)});
    // The ids are copied now because the slots are emptied by the destroy actions, and the tests
    // below still ask whether the old system and emitter exist.
    int32_t system = ActionParticleSlots.system;
    int32_t emitter = ActionParticleSlots.emitters[2];
    ASSERT_TRUE(Particle_EmitterExists(system, emitter));
    Call("action_partemit_destroy", {Real(2)});
    EXPECT_FALSE(Particle_EmitterExists(system, emitter));
    EXPECT_EQ(ActionParticleSlots.emitters[2], -1);
    // Created again, the slot holds a live emitter.
    Call("action_partemit_create", {Real(2), Real(0), Real(0), Real(10), Real(0), Real(10)});
    EXPECT_TRUE(Particle_EmitterExists(system, ActionParticleSlots.emitters[2]));
    // Clears the report of the early burst, so that a null Error_Last can only mean that the
    // stream was accepted.
    Error_Reset();
    Call("action_partemit_stream", {Real(2), Real(0), Real(5)});
    EXPECT_EQ(Error_Last, nullptr);
    // The system goes with its emitters; the types stay for the next system.
    Call("action_parttype_life", {Real(1), Real(1), Real(2)});
    int32_t type = ActionParticleSlots.types[1];
    Call("action_partsyst_destroy", {});
    EXPECT_EQ(ActionParticleSlots.system, -1);
    EXPECT_FALSE(Particle_SystemExists(system));
    EXPECT_EQ(ActionParticleSlots.emitters[2], -1);
    // Types do not belong to a system: the slot keeps its id after the system is gone.
    EXPECT_EQ(ActionParticleSlots.types[1], type);
    // The burst makes the system before it looks at the emitter slot, so it leaves a new system
    // behind even though it reports an error.
    Call("action_partemit_burst", {Real(2), Real(1), Real(5)});
    EXPECT_TRUE(Reported("The particle emitter must first be created."));
    EXPECT_GE(ActionParticleSlots.system, 0);  // remade by the burst
    // Clearing or destroying without a system does nothing.
    Call("action_partsyst_destroy", {});
    Call("action_partsyst_clear", {});
    EXPECT_EQ(ActionParticleSlots.system, -1);
}

}  // namespace
