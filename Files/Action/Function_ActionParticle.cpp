// The particle actions: one particle system of their own, made on first
// use, sixteen type slots and sixteen emitter slots addressed by number.
// A type or emitter number outside 0..15 is refused with a report; an
// emitter slot empties when its emitter (or the whole system) is destroyed.
#include "Files/Action/Function_Action.h"
#include "Files/Action/Function_ActionInternal.h"
#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Particle/Particle_Main.h"

namespace {

// A negative number means that no system exists. The reference is to the shared slot itself, so
// the number made here is kept for later calls, and after F_ActionPartsystDestroy has put -1 back
// the next call makes a new system.
int32_t& System() {
    if (ActionParticleSlots.system < 0) ActionParticleSlots.system = Particle_SystemCreate();
    return ActionParticleSlots.system;
}

// Guards the slot arrays: nothing may index them with a number that has not passed here. A refused
// number is reported with the caller's message.
bool SlotNumber(int32_t number, const char* message) {
    if (number >= 0 && number < ACTION_PARTICLE_SLOTS) return true;
    Error_ShowReport(message, false);
    return false;
}

// The type slot of a number, or null (with a report) outside 0..15.
int32_t* TypeSlot(int32_t number) {
    if (!SlotNumber(number, "Particle type numbers run from 0 to 15.")) return nullptr;
    return &ActionParticleSlots.types[number];
}

// Gives the address of the slot so that callers can fill or empty it. They have two cases to test:
// null for a refused number, and a negative content for a slot without an emitter.
int32_t* EmitterSlot(int32_t number) {
    if (!SlotNumber(number, "Particle emitter numbers run from 0 to 15.")) return nullptr;
    return &ActionParticleSlots.emitters[number];
}

// The type of the first argument, made when its slot is empty; -1 (after a
// report) for a number outside 0..15.
int32_t TypeOf(const ScriptValue* args) {
    // Called only for its effect: an action on a type makes the system exist, even when the number
    // is refused afterwards.
    System();
    int32_t* slot = TypeSlot(Arg_Round(args, 0));
    if (!slot) return -1;
    // An occupied slot keeps its type, so a second create action on number 3 changes the settings
    // of the same type instead of making another.
    if (*slot < 0) *slot = Particle_TypeCreate();
    return *slot;
}

// Only forgets the numbers and destroys no emitter; it is called once the system has been cleared
// or destroyed.
void EmptyEmitterSlots() {
    for (int32_t& emitter : ActionParticleSlots.emitters) emitter = -1;
}

void F_ActionPartsystCreate(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t system = System();
    // System may just have made the system or may return one already in use, so it is cleared in
    // either case to start from the same state.
    Particle_SystemClear(system);
    // The depth is rounded to a whole number first: 2.7 is passed as 3.
    Particle_SystemDepth(system, static_cast<float>(Arg_Round(args, 0)));
    // With its slot emptied, a type number gets a newly made type the next time it goes through
    // TypeOf.
    for (int32_t& type : ActionParticleSlots.types) type = -1;
    EmptyEmitterSlots();
}

void F_ActionPartsystDestroy(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    // Tests the slot directly, because System() would make a system just to destroy it.
    if (ActionParticleSlots.system >= 0) Particle_SystemDestroy(ActionParticleSlots.system);
    // Without this System() would go on handing out the number of the destroyed system. The type
    // slots are kept, so their types remain addressable until F_ActionPartsystCreate empties them.
    ActionParticleSlots.system = -1;
    EmptyEmitterSlots();  // the emitters went with their system
}

void F_ActionPartsystClear(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    // Neither makes a system nor touches a slot: types and emitters keep their numbers, and
    // without a system nothing happens.
    if (ActionParticleSlots.system >= 0) Particle_SystemClearParticles(ActionParticleSlots.system);
}

void F_ActionParttypeCreateOld(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t type = TypeOf(args);
    if (type < 0) return;
    Particle_TypeShape(type, Arg_Round(args, 1));
    // The last two values are fixed at 0 here; F_ActionParttypeCreate fills the first of them from
    // args[5].
    Particle_TypeSize(type, ActionArg_Float(args, 2), ActionArg_Float(args, 3), 0, 0);
    Particle_TypeColor2(type, static_cast<uint32_t>(Arg_Round(args, 4)), static_cast<uint32_t>(Arg_Round(args, 5)));
}

void F_ActionParttypeCreate(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t type = TypeOf(args);
    if (type < 0) return;
    Particle_TypeShape(type, Arg_Round(args, 1));
    Particle_TypeSprite(type, Arg_Round(args, 2), true, false, false);
    Particle_TypeSize(type, ActionArg_Float(args, 3), ActionArg_Float(args, 4), ActionArg_Float(args, 5), 0);
}

void F_ActionParttypeColour(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t type = TypeOf(args);
    if (type < 0) return;
    uint32_t first = static_cast<uint32_t>(Arg_Round(args, 2)), second = static_cast<uint32_t>(Arg_Round(args, 3));
    // Any value that does not round to 0 selects the two-colour call; 0 selects the mix. Both take
    // the same pair of colours.
    if (Arg_Round(args, 1) != 0) {
        Particle_TypeColor2(type, first, second);
    } else {
        Particle_TypeColorMix(type, first, second);
    }
    Particle_TypeAlpha2(type, ActionArg_Float(args, 4), ActionArg_Float(args, 5));
}

void F_ActionParttypeLife(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t type = TypeOf(args);
    if (type >= 0) Particle_TypeLife(type, Arg_Round(args, 1), Arg_Round(args, 2));
}

void F_ActionParttypeSpeed(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t type = TypeOf(args);
    if (type < 0) return;
    // args[5] changes sign on the way: 0.5 is passed as -0.5. The negation is done on the double,
    // before narrowing.
    Particle_TypeSpeed(type, ActionArg_Float(args, 1), ActionArg_Float(args, 2), GR_Float(-args[5].real), 0);
    Particle_TypeDirection(type, ActionArg_Float(args, 3), ActionArg_Float(args, 4), 0, 0);
}

void F_ActionParttypeGravity(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t type = TypeOf(args);
    if (type >= 0) Particle_TypeGravity(type, ActionArg_Float(args, 1), ActionArg_Float(args, 2));
}

void F_ActionParttypeSecondary(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t type = TypeOf(args);
    if (type < 0) return;
    // The secondary slots are read as they are: an empty one passes -1.
    const int32_t* step = TypeSlot(Arg_Round(args, 1));
    // Both slots are looked up before either is tested, so two bad numbers give two reports, and
    // one bad number keeps both settings from being applied.
    const int32_t* death = TypeSlot(Arg_Round(args, 3));
    if (!step || !death) return;
    // The number comes before the type in these calls, the reverse of the argument order: args[2]
    // goes with the slot named by args[1], args[4] with that of args[3].
    Particle_TypeStep(type, Arg_Round(args, 2), *step);
    Particle_TypeDeath(type, Arg_Round(args, 4), *death);
}

void F_ActionPartemitCreate(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t system = System();
    int32_t* slot = EmitterSlot(Arg_Round(args, 0));
    if (!slot) return;
    // Creating an emitter again under the same number reuses it and only sets its region anew.
    if (*slot < 0) *slot = Particle_EmitterCreate(system);
    // The second argument goes behind the four region values, so the indices run 2, 3, 4, 5 and
    // then 1.
    Particle_EmitterRegion(system, *slot, ActionArg_Float(args, 2), ActionArg_Float(args, 3), ActionArg_Float(args, 4),
                           ActionArg_Float(args, 5), Arg_Round(args, 1), 0);
}

void F_ActionPartemitDestroy(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t system = System();
    int32_t* slot = EmitterSlot(Arg_Round(args, 0));
    // Destroying an empty slot is no error and gives no report, unlike using one in EmitterUse.
    if (!slot || *slot < 0) return;
    // The emitter's number is read from the slot, so the slot can only be emptied after this call.
    Particle_EmitterDestroy(system, *slot);
    *slot = -1;
}

// Burst or stream: the emitter must have been created, the type is the one
// in the slot of the type number (-1 when that slot is empty).
void EmitterUse(const ScriptValue* args, void (*use)(int32_t, int32_t, int32_t, int32_t)) {
    int32_t system = System();
    int32_t* slot = EmitterSlot(Arg_Round(args, 0));
    if (!slot) return;
    // A missing emitter is reported rather than made here, since only F_ActionPartemitCreate has
    // the region to give it.
    if (*slot < 0) {
        Error_ShowReport("The particle emitter must first be created.", false);
        return;
    }
    const int32_t* type = TypeSlot(Arg_Round(args, 1));
    if (!type) return;
    // Arguments 2, 5, 10 thus pass the emitter in slot 2, the type in slot 5 and the number 10.
    use(system, *slot, *type, Arg_Round(args, 2));
}

void F_ActionPartemitBurst(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    EmitterUse(args, Particle_EmitterBurst);
}

void F_ActionPartemitStream(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    EmitterUse(args, Particle_EmitterStream);
}

void F_ActionEffect(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    // The number is not handed to Effect_Create; the call only makes sure that the system exists
    // beforehand.
    System();
    float x = ActionArg_Float(args, 1), y = ActionArg_Float(args, 2);
    Action_RelativePosition(self, &x, &y);
    // The flag is inverted: an args[5] of 0 gives true and 1 gives false.
    Effect_Create(args[5].real < 0.5, Arg_Round(args, 0), x, y, Arg_Round(args, 3),
                  static_cast<uint32_t>(Arg_Round(args, 4)));
}

// Both spellings of the colour action lead to one function. Each count must reach past the highest
// argument index read, since padding stops there.
const BuiltinRegistration PARTICLE_ACTIONS[] = {
    ACTION_ENTRY("action_partsyst_create", F_ActionPartsystCreate, 1),
    ACTION_ENTRY("action_partsyst_destroy", F_ActionPartsystDestroy, 0),
    ACTION_ENTRY("action_partsyst_clear", F_ActionPartsystClear, 0),
    ACTION_ENTRY("action_parttype_create_old", F_ActionParttypeCreateOld, 6),
    ACTION_ENTRY("action_parttype_create", F_ActionParttypeCreate, 6),
    ACTION_ENTRY("action_parttype_color", F_ActionParttypeColour, 6),
    ACTION_ENTRY("action_parttype_colour", F_ActionParttypeColour, 6),
    ACTION_ENTRY("action_parttype_life", F_ActionParttypeLife, 3),
    ACTION_ENTRY("action_parttype_speed", F_ActionParttypeSpeed, 6),
    ACTION_ENTRY("action_parttype_gravity", F_ActionParttypeGravity, 3),
    ACTION_ENTRY("action_parttype_secondary", F_ActionParttypeSecondary, 5),
    ACTION_ENTRY("action_partemit_create", F_ActionPartemitCreate, 6),
    ACTION_ENTRY("action_partemit_destroy", F_ActionPartemitDestroy, 1),
    ACTION_ENTRY("action_partemit_burst", F_ActionPartemitBurst, 3),
    ACTION_ENTRY("action_partemit_stream", F_ActionPartemitStream, 3),
    ACTION_ENTRY("action_effect", F_ActionEffect, 6),
};

}  // namespace

// Hands out the static table, which lives as long as the program, with a count taken from its
// size.
ActionFamily ActionFamily_Particle() {
    return {PARTICLE_ACTIONS, static_cast<int32_t>(sizeof PARTICLE_ACTIONS / sizeof PARTICLE_ACTIONS[0])};
}
