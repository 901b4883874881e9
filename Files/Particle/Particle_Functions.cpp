// The particle built-ins: thin wrappers that convert their arguments and
// call one operation of the particle module. Indexes, counts, kinds, lives
// and colours are rounded (halves to even), flags are true from 0.5 up, all
// other numbers are taken in single precision; arguments are not checked
// for their kind. Every built-in is padded, so a call with fewer arguments
// reads the missing ones as 0.
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Graphics/Graphics_Float.h"
#include "Files/Particle/Particle_Main.h"

namespace {

// The parameter list shared by every wrapper. The two instances and the argument count have no
// names, so a body cannot tell how many arguments were passed and relies on the padding done at
// registration.
#define PARTICLE_ARGS ScriptValue *result, CObjectInstance *, CObjectInstance *, int, ScriptValue *args
// These short macros use the names args and result, so they work only inside a wrapper with the
// list above. Rounding to even makes 2.5 into 2 and 3.5 into 4. They are undefined after the last
// wrapper to keep single letters out of the code that follows.
#define I(n) Arg_Round(args, n)
// Reads the number field directly, whatever kind of value the argument holds.
#define F(n) GR_Float(args[n].real)
#define B(n) Arg_Flag(args, n)
// Rounds as a signed number first and then keeps the bits, so -1 becomes 0xFFFFFFFF.
#define C(n) static_cast<uint32_t>(Arg_Round(args, n))
// Scripts have one number type, so indexes, counts and yes-or-no answers all go back as a double;
// a true answer reads as 1.
#define R(value) Result_Real(result, static_cast<double>(value))

// The returned index is the first argument of the other part_type functions.
void F_part_type_create(PARTICLE_ARGS) {
    (void)args;
    R(Particle_TypeCreate());
}

// Live particles may still carry the index of a destroyed type; Particle_TypeRecord goes on giving
// them a record to read.
void F_part_type_destroy(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeDestroy(I(0));
}

void F_part_type_exists(PARTICLE_ARGS) {
    R(Particle_TypeExists(I(0)));
}

void F_part_type_clear(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeClear(I(0));
}

// Shapes 0 to 13 have a texture. A type that also has an existing sprite is drawn with the sprite
// instead.
void F_part_type_shape(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeShape(I(0), I(1));
}

// The flags are animate, stretch and random start frame, and stretch counts only together with
// animate. With 8 frames, life 100 and age 50, a stretched animation is 4 frames on, while a plain
// one is 50 frames on and wraps.
void F_part_type_sprite(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeSprite(I(0), I(1), B(2), B(3), B(4));
}

// Minimum, maximum, change per step and wiggle, the same order as for speed, direction and
// orientation. Size 1 draws a shape 64 pixels wide.
void F_part_type_size(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeSize(I(0), F(1), F(2), F(3), F(4));
}

// The scale multiplies the size when drawing: an x scale of 2 at size 0.5 gives a shape 64 pixels
// wide again.
void F_part_type_scale(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeScale(I(0), F(1), F(2));
}

// Lives are whole steps, so 10.5 is taken as 10.
void F_part_type_life(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeLife(I(0), I(1), I(2));
}

// The number of particles to emit comes before their type, here and in the death function; the
// create, burst and stream functions take the type first.
void F_part_type_step(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeStep(I(0), I(1), I(2));
}

void F_part_type_death(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeDeath(I(0), I(1), I(2));
}

void F_part_type_speed(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeSpeed(I(0), F(1), F(2), F(3), F(4));
}

// Degrees run counter-clockwise: 90 is up and 270 is down.
void F_part_type_direction(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeDirection(I(0), F(1), F(2), F(3), F(4));
}

// The last flag adds the direction of movement to the angle at drawing time: angle 10 with
// direction 90 is drawn at 100.
void F_part_type_orientation(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeOrientation(I(0), F(1), F(2), F(3), F(4), B(5));
}

void F_part_type_gravity(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeGravity(I(0), F(1), F(2));
}

void F_part_type_color_mix(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeColorMix(I(0), C(1), C(2));
}

// The six values are limits for the colour components, not whole colours, but they pass through
// the same rounding.
void F_part_type_color_rgb(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeColorRGB(I(0), C(1), C(2), C(3), C(4), C(5), C(6));
}

void F_part_type_color_hsv(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeColorHSV(I(0), C(1), C(2), C(3), C(4), C(5), C(6));
}

void F_part_type_color1(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeColor1(I(0), C(1));
}

void F_part_type_color2(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeColor2(I(0), C(1), C(2));
}

// Registered twice, as part_type_color3 and as part_type_color, so a change here reaches both
// names.
void F_part_type_color3(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeColor3(I(0), C(1), C(2), C(3));
}

void F_part_type_alpha1(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeAlpha1(I(0), F(1));
}

void F_part_type_alpha2(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeAlpha2(I(0), F(1), F(2));
}

// Also serves two names, part_type_alpha3 and part_type_alpha.
void F_part_type_alpha3(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeAlpha3(I(0), F(1), F(2), F(3));
}

// Turns additive blending on or off. Drawing puts neighbouring shape particles into one piece only
// while this setting agrees, so mixing both kinds in a system makes more and smaller pieces.
void F_part_type_blend(PARTICLE_ARGS) {
    (void)result;
    Particle_TypeBlend(I(0), B(1));
}

// The returned index is needed by the other part_system functions and by those for particles,
// emitters, attractors, destroyers, deflectors and changers.
void F_part_system_create(PARTICLE_ARGS) {
    (void)args;
    R(Particle_SystemCreate());
}

void F_part_system_destroy(PARTICLE_ARGS) {
    (void)result;
    Particle_SystemDestroy(I(0));
}

void F_part_system_exists(PARTICLE_ARGS) {
    R(Particle_SystemExists(I(0)));
}

void F_part_system_clear(PARTICLE_ARGS) {
    (void)result;
    Particle_SystemClear(I(0));
}

// True draws the oldest particles first, so new ones land on top. Drawing just walks the list from
// the other end when it is false; the stored order stays the same.
void F_part_system_draw_order(PARTICLE_ARGS) {
    (void)result;
    Particle_SystemDrawOrder(I(0), B(1));
}

// The room drawing goes from high depths to low ones and treats systems less than 0.01 from the
// asked depth as lying at it.
void F_part_system_depth(PARTICLE_ARGS) {
    (void)result;
    Particle_SystemDepth(I(0), F(1));
}

// The position is an offset added while drawing, so particles already in the system shift on the
// screen too, while their own coordinates stay as they were.
void F_part_system_position(PARTICLE_ARGS) {
    (void)result;
    Particle_SystemPosition(I(0), F(1), F(2));
}

void F_part_system_automatic_update(PARTICLE_ARGS) {
    (void)result;
    Particle_SystemAutomaticUpdate(I(0), B(1));
}

// When off, the room drawing passes the system over, and part_system_drawit is the way to show it.
void F_part_system_automatic_draw(PARTICLE_ARGS) {
    (void)result;
    Particle_SystemAutomaticDraw(I(0), B(1));
}

void F_part_system_update(PARTICLE_ARGS) {
    (void)result;
    Particles_UpdateSystem(I(0));
}

// Draws at once, whether or not automatic drawing is on. Unless the system does not exist, the
// blend mode is normal afterwards, even if the script had set another one before.
void F_part_system_drawit(PARTICLE_ARGS) {
    (void)result;
    Particle_SystemDraw(I(0));
}

// The type comes before the number. Creations beyond PARTICLE_SYSTEM_LIMIT are dropped.
void F_part_particles_create(PARTICLE_ARGS) {
    (void)result;
    Particle_ParticlesCreate(I(0), F(1), F(2), I(3), I(4));
}

// The colour stands between type and number, so the number is argument 5 here and argument 4 in
// the function above.
void F_part_particles_create_color(PARTICLE_ARGS) {
    (void)result;
    Particle_ParticlesCreateColor(I(0), F(1), F(2), I(3), C(4), I(5));
}

void F_part_particles_clear(PARTICLE_ARGS) {
    (void)result;
    Particle_SystemClearParticles(I(0));
}

void F_part_particles_count(PARTICLE_ARGS) {
    R(Particle_ParticlesCount(I(0)));
}

// Emitters are kept in a list of their own system, so the returned index means something only
// along with that system's index. Attractors, destroyers, deflectors and changers work the same
// way, which is why their functions start with two indexes.
void F_part_emitter_create(PARTICLE_ARGS) {
    R(Particle_EmitterCreate(I(0)));
}

void F_part_emitter_destroy(PARTICLE_ARGS) {
    (void)result;
    Particle_EmitterDestroy(I(0), I(1));
}

void F_part_emitter_destroy_all(PARTICLE_ARGS) {
    (void)result;
    Particle_EmitterDestroyAll(I(0));
}

void F_part_emitter_exists(PARTICLE_ARGS) {
    R(Particle_EmitterExists(I(0), I(1)));
}

void F_part_emitter_clear(PARTICLE_ARGS) {
    (void)result;
    Particle_EmitterClear(I(0), I(1));
}

// The region is given as left, right, top, bottom, in pairs per axis and not as two corners; the
// other region functions do the same. This is the longest argument list of the module, with eight
// values.
void F_part_emitter_region(PARTICLE_ARGS) {
    (void)result;
    Particle_EmitterRegion(I(0), I(1), F(2), F(3), F(4), F(5), I(6), I(7));
}

// Emits once, at the call; the stream function below leaves its type and number with the emitter
// for the updates that follow.
void F_part_emitter_burst(PARTICLE_ARGS) {
    (void)result;
    Particle_EmitterBurst(I(0), I(1), I(2), I(3));
}

void F_part_emitter_stream(PARTICLE_ARGS) {
    (void)result;
    Particle_EmitterStream(I(0), I(1), I(2), I(3));
}

void F_part_attractor_create(PARTICLE_ARGS) {
    R(Particle_AttractorCreate(I(0)));
}

void F_part_attractor_destroy(PARTICLE_ARGS) {
    (void)result;
    Particle_AttractorDestroy(I(0), I(1));
}

void F_part_attractor_destroy_all(PARTICLE_ARGS) {
    (void)result;
    Particle_AttractorDestroyAll(I(0));
}

void F_part_attractor_exists(PARTICLE_ARGS) {
    R(Particle_AttractorExists(I(0), I(1)));
}

void F_part_attractor_clear(PARTICLE_ARGS) {
    (void)result;
    Particle_AttractorClear(I(0), I(1));
}

void F_part_attractor_position(PARTICLE_ARGS) {
    (void)result;
    Particle_AttractorPosition(I(0), I(1), F(2), F(3));
}

// Force and distance stay fractions, while the kind is rounded to a whole number and the last
// value is the additive flag.
void F_part_attractor_force(PARTICLE_ARGS) {
    (void)result;
    Particle_AttractorForce(I(0), I(1), F(2), F(3), I(4), B(5));
}

void F_part_destroyer_create(PARTICLE_ARGS) {
    R(Particle_DestroyerCreate(I(0)));
}

void F_part_destroyer_destroy(PARTICLE_ARGS) {
    (void)result;
    Particle_DestroyerDestroy(I(0), I(1));
}

void F_part_destroyer_destroy_all(PARTICLE_ARGS) {
    (void)result;
    Particle_DestroyerDestroyAll(I(0));
}

void F_part_destroyer_exists(PARTICLE_ARGS) {
    R(Particle_DestroyerExists(I(0), I(1)));
}

void F_part_destroyer_clear(PARTICLE_ARGS) {
    (void)result;
    Particle_DestroyerClear(I(0), I(1));
}

// Takes a shape after the four sides, but no distribution as the emitter does, since nothing is
// created in it.
void F_part_destroyer_region(PARTICLE_ARGS) {
    (void)result;
    Particle_DestroyerRegion(I(0), I(1), F(2), F(3), F(4), F(5), I(6));
}

void F_part_deflector_create(PARTICLE_ARGS) {
    R(Particle_DeflectorCreate(I(0)));
}

void F_part_deflector_destroy(PARTICLE_ARGS) {
    (void)result;
    Particle_DeflectorDestroy(I(0), I(1));
}

void F_part_deflector_destroy_all(PARTICLE_ARGS) {
    (void)result;
    Particle_DeflectorDestroyAll(I(0));
}

void F_part_deflector_exists(PARTICLE_ARGS) {
    R(Particle_DeflectorExists(I(0), I(1)));
}

void F_part_deflector_clear(PARTICLE_ARGS) {
    (void)result;
    Particle_DeflectorClear(I(0), I(1));
}

// Has no shape argument, unlike the other regions: the deflector's record keeps just the four
// sides.
void F_part_deflector_region(PARTICLE_ARGS) {
    (void)result;
    Particle_DeflectorRegion(I(0), I(1), F(2), F(3), F(4), F(5));
}

void F_part_deflector_kind(PARTICLE_ARGS) {
    (void)result;
    Particle_DeflectorKind(I(0), I(1), I(2));
}

// Friction keeps its fraction, whereas the kind set above is rounded.
void F_part_deflector_friction(PARTICLE_ARGS) {
    (void)result;
    Particle_DeflectorFriction(I(0), I(1), F(2));
}

void F_part_changer_create(PARTICLE_ARGS) {
    R(Particle_ChangerCreate(I(0)));
}

void F_part_changer_destroy(PARTICLE_ARGS) {
    (void)result;
    Particle_ChangerDestroy(I(0), I(1));
}

void F_part_changer_destroy_all(PARTICLE_ARGS) {
    (void)result;
    Particle_ChangerDestroyAll(I(0));
}

void F_part_changer_exists(PARTICLE_ARGS) {
    R(Particle_ChangerExists(I(0), I(1)));
}

void F_part_changer_clear(PARTICLE_ARGS) {
    (void)result;
    Particle_ChangerClear(I(0), I(1));
}

void F_part_changer_region(PARTICLE_ARGS) {
    (void)result;
    Particle_ChangerRegion(I(0), I(1), F(2), F(3), F(4), F(5), I(6));
}

void F_part_changer_kind(PARTICLE_ARGS) {
    (void)result;
    Particle_ChangerKind(I(0), I(1), I(2));
}

// The type to look for comes first, then the type to change into. In a fresh record both are -1.
void F_part_changer_types(PARTICLE_ARGS) {
    (void)result;
    Particle_ChangerTypes(I(0), I(1), I(2), I(3));
}

// The effect kind comes first, then the position, the size and the colour. The size is rounded
// before it is sorted into small, medium or large, so 0.5 becomes 0 and is small, and 1.5 becomes
// 2 and is large.
void F_effect_create_below(PARTICLE_ARGS) {
    (void)result;
    Effect_Create(true, I(0), F(1), F(2), I(3), C(4));
}

// Differs from the function above in the flag alone, which picks the system in front.
void F_effect_create_above(PARTICLE_ARGS) {
    (void)result;
    Effect_Create(false, I(0), F(1), F(2), I(3), C(4));
}

// Clears the effects below and above together; there is no argument to choose one.
void F_effect_clear(PARTICLE_ARGS) {
    (void)result;
    (void)args;
    Effect_Clear();
}

#undef I
#undef F
#undef B
#undef C
#undef R

// The padding template gets at least 1 even for a function without arguments, while the registered
// count stays 0. The function is a template argument, so each entry has its own padded version.
#define ENTRY(name, function, count) BuiltinRegistration{name, Builtin_Padded<function, ((count) > 0 ? (count) : 1)>, count}

// The count must cover the highest argument its wrapper reads: F_part_emitter_region goes up to
// args[7], so its entry says 8. With a smaller count the wrapper would read past the padded
// values. The names are what scripts call, so renaming one breaks the games that use it.
const BuiltinRegistration PARTICLE_BUILTINS[] = {
    ENTRY("part_type_create", F_part_type_create, 0),
    ENTRY("part_type_destroy", F_part_type_destroy, 1),
    ENTRY("part_type_exists", F_part_type_exists, 1),
    ENTRY("part_type_clear", F_part_type_clear, 1),
    ENTRY("part_type_shape", F_part_type_shape, 2),
    ENTRY("part_type_sprite", F_part_type_sprite, 5),
    ENTRY("part_type_size", F_part_type_size, 5),
    ENTRY("part_type_scale", F_part_type_scale, 3),
    ENTRY("part_type_life", F_part_type_life, 3),
    ENTRY("part_type_step", F_part_type_step, 3),
    ENTRY("part_type_death", F_part_type_death, 3),
    ENTRY("part_type_speed", F_part_type_speed, 5),
    ENTRY("part_type_direction", F_part_type_direction, 5),
    ENTRY("part_type_orientation", F_part_type_orientation, 6),
    ENTRY("part_type_gravity", F_part_type_gravity, 3),
    ENTRY("part_type_color_mix", F_part_type_color_mix, 3),
    ENTRY("part_type_color_rgb", F_part_type_color_rgb, 7),
    ENTRY("part_type_color_hsv", F_part_type_color_hsv, 7),
    ENTRY("part_type_color1", F_part_type_color1, 2),
    ENTRY("part_type_color2", F_part_type_color2, 3),
    ENTRY("part_type_color3", F_part_type_color3, 4),
    ENTRY("part_type_color", F_part_type_color3, 4),
    ENTRY("part_type_alpha1", F_part_type_alpha1, 2),
    ENTRY("part_type_alpha2", F_part_type_alpha2, 3),
    ENTRY("part_type_alpha3", F_part_type_alpha3, 4),
    ENTRY("part_type_alpha", F_part_type_alpha3, 4),
    ENTRY("part_type_blend", F_part_type_blend, 2),
    ENTRY("part_system_create", F_part_system_create, 0),
    ENTRY("part_system_destroy", F_part_system_destroy, 1),
    ENTRY("part_system_exists", F_part_system_exists, 1),
    ENTRY("part_system_clear", F_part_system_clear, 1),
    ENTRY("part_system_draw_order", F_part_system_draw_order, 2),
    ENTRY("part_system_depth", F_part_system_depth, 2),
    ENTRY("part_system_position", F_part_system_position, 3),
    ENTRY("part_system_automatic_update", F_part_system_automatic_update, 2),
    ENTRY("part_system_automatic_draw", F_part_system_automatic_draw, 2),
    ENTRY("part_system_update", F_part_system_update, 1),
    ENTRY("part_system_drawit", F_part_system_drawit, 1),
    ENTRY("part_particles_create", F_part_particles_create, 5),
    ENTRY("part_particles_create_color", F_part_particles_create_color, 6),
    ENTRY("part_particles_clear", F_part_particles_clear, 1),
    ENTRY("part_particles_count", F_part_particles_count, 1),
    ENTRY("part_emitter_create", F_part_emitter_create, 1),
    ENTRY("part_emitter_destroy", F_part_emitter_destroy, 2),
    ENTRY("part_emitter_destroy_all", F_part_emitter_destroy_all, 1),
    ENTRY("part_emitter_exists", F_part_emitter_exists, 2),
    ENTRY("part_emitter_clear", F_part_emitter_clear, 2),
    ENTRY("part_emitter_region", F_part_emitter_region, 8),
    ENTRY("part_emitter_burst", F_part_emitter_burst, 4),
    ENTRY("part_emitter_stream", F_part_emitter_stream, 4),
    ENTRY("part_attractor_create", F_part_attractor_create, 1),
    ENTRY("part_attractor_destroy", F_part_attractor_destroy, 2),
    ENTRY("part_attractor_destroy_all", F_part_attractor_destroy_all, 1),
    ENTRY("part_attractor_exists", F_part_attractor_exists, 2),
    ENTRY("part_attractor_clear", F_part_attractor_clear, 2),
    ENTRY("part_attractor_position", F_part_attractor_position, 4),
    ENTRY("part_attractor_force", F_part_attractor_force, 6),
    ENTRY("part_destroyer_create", F_part_destroyer_create, 1),
    ENTRY("part_destroyer_destroy", F_part_destroyer_destroy, 2),
    ENTRY("part_destroyer_destroy_all", F_part_destroyer_destroy_all, 1),
    ENTRY("part_destroyer_exists", F_part_destroyer_exists, 2),
    ENTRY("part_destroyer_clear", F_part_destroyer_clear, 2),
    ENTRY("part_destroyer_region", F_part_destroyer_region, 7),
    ENTRY("part_deflector_create", F_part_deflector_create, 1),
    ENTRY("part_deflector_destroy", F_part_deflector_destroy, 2),
    ENTRY("part_deflector_destroy_all", F_part_deflector_destroy_all, 1),
    ENTRY("part_deflector_exists", F_part_deflector_exists, 2),
    ENTRY("part_deflector_clear", F_part_deflector_clear, 2),
    ENTRY("part_deflector_region", F_part_deflector_region, 6),
    ENTRY("part_deflector_kind", F_part_deflector_kind, 3),
    ENTRY("part_deflector_friction", F_part_deflector_friction, 3),
    ENTRY("part_changer_create", F_part_changer_create, 1),
    ENTRY("part_changer_destroy", F_part_changer_destroy, 2),
    ENTRY("part_changer_destroy_all", F_part_changer_destroy_all, 1),
    ENTRY("part_changer_exists", F_part_changer_exists, 2),
    ENTRY("part_changer_clear", F_part_changer_clear, 2),
    ENTRY("part_changer_region", F_part_changer_region, 7),
    ENTRY("part_changer_kind", F_part_changer_kind, 3),
    ENTRY("part_changer_types", F_part_changer_types, 4),
    ENTRY("effect_create_below", F_effect_create_below, 5),
    ENTRY("effect_create_above", F_effect_create_above, 5),
    ENTRY("effect_clear", F_effect_clear, 0),
};

}  // namespace

// Makes the whole table known to the script side. The length is worked out from the array, so a
// new entry needs no change here.
void Particle_RegisterBuiltins() {
    Builtin_RegisterAll(PARTICLE_BUILTINS, static_cast<int>(sizeof PARTICLE_BUILTINS / sizeof PARTICLE_BUILTINS[0]));
}
