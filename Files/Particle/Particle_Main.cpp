// The tables of particle types and systems, their settings, the creation of
// particles and the helpers that the update and the effects share. Slots are
// never removed: a destroyed type, system or modifier keeps its slot, and the
// next creation of its kind takes the lowest free one.
#include "Files/Particle/Particle_Main.h"

#include <algorithm>
#include <cmath>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Random_Main.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Internal.h"

namespace {

// A type's index in this list is its handle. Growing the list can move the records, so a pointer
// or reference into it must not be kept across Particle_TypeCreate.
std::vector<CParticleType> Types;
// Handled like Types: callers hold indices, and a CParticleSystem pointer may dangle once another
// system is created or the list is cleared.
std::vector<CParticleSystem> Systems;

// Gives null both for an index out of range and for a slot whose type was destroyed. The setters
// below rely on this to ignore a bad index without a message.
CParticleType* LiveType(int32_t type) {
    if (type < 0 || type >= static_cast<int32_t>(Types.size())) return nullptr;
    CParticleType& record = Types[static_cast<size_t>(type)];
    return record.used ? &record : nullptr;
}

// The first slot whose used flag is off, else a new one.
template <typename Record>
int32_t FreeSlot(std::vector<Record>& list) {
    // With slots 0, 1 and 2 in use and 1 then destroyed, the scan returns 1, so an old index can
    // come to name a new record.
    for (size_t i = 0; i < list.size(); i++)
        if (!list[i].used) return static_cast<int32_t>(i);
    // The caller has to switch the used flag on before the next call, or the same slot is handed
    // out twice. Growing may also move the existing records, so callers index the list again
    // afterwards.
    list.emplace_back();
    return static_cast<int32_t>(list.size() - 1);
}

// The pointer to member picks which of the system's lists to search, so one template serves
// emitters, attractors, destroyers, deflectors and changers. The result is null if either the
// system or the modifier is gone.
template <typename Record>
Record* LiveModifier(std::vector<Record> CParticleSystem::*list, int32_t system, int32_t index) {
    CParticleSystem* record = Particle_GetSystem(system);
    if (!record) return nullptr;
    std::vector<Record>& modifiers = record->*list;
    if (index < 0 || index >= static_cast<int32_t>(modifiers.size())) return nullptr;
    Record& modifier = modifiers[static_cast<size_t>(index)];
    return modifier.used ? &modifier : nullptr;
}

// Returns -1 when the system does not exist; otherwise the index counts within that system's list
// of this kind, so two systems can both have a modifier 0.
template <typename Record>
int32_t CreateModifier(std::vector<Record> CParticleSystem::*list, int32_t system) {
    CParticleSystem* record = Particle_GetSystem(system);
    if (!record) return -1;
    std::vector<Record>& modifiers = record->*list;
    int32_t index = FreeSlot(modifiers);
    // A reused slot still holds the settings of its former owner, because DestroyModifier drops
    // just the flag. The reset comes before the flag is set, since it overwrites the flag as well.
    modifiers[static_cast<size_t>(index)] = Record{};
    modifiers[static_cast<size_t>(index)].used = true;
    return index;
}

// The record stays in place with its flag off, so the indices of the other modifiers do not shift.
template <typename Record>
void DestroyModifier(std::vector<Record> CParticleSystem::*list, int32_t system, int32_t index) {
    if (Record* modifier = LiveModifier(list, system, index)) modifier->used = false;
}

// Unlike single destruction this drops the slots themselves, so numbering starts again: the next
// modifier of this kind in the system gets index 0, and earlier indices must be forgotten.
template <typename Record>
void DestroyAllModifiers(std::vector<Record> CParticleSystem::*list, int32_t system) {
    if (CParticleSystem* record = Particle_GetSystem(system)) {
        (record->*list).clear();
        (record->*list).shrink_to_fit();
    }
}

// Puts the settings back to their defaults while the modifier stays alive under the same index.
template <typename Record>
void ClearModifier(std::vector<Record> CParticleSystem::*list, int32_t system, int32_t index) {
    if (Record* modifier = LiveModifier(list, system, index)) {
        *modifier = Record{};
        // The fresh record replaced the flag together with the settings, and without this line the
        // slot would count as free.
        modifier->used = true;
    }
}

// A single-precision value as a whole number toward zero without undefined
// behaviour (NaN gives 0, values beyond the range its ends).
int32_t TruncToInt(float value) {
    // NaN must be caught first: it fails both comparisons below and would reach the cast, where
    // the result is undefined.
    if (std::isnan(value)) return 0;
    // In single precision this limit is really 2147483648, the first value that does not fit. The
    // next lower float is 2147483520, which converts without trouble.
    if (value >= 2147483647.0f) return 2147483647;
    // The lowest int32_t is written as a subtraction because 2147483648 does not fit an int, so
    // negating it would give a wider type.
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

// The low byte of the whole part of a random channel between two limits
// read as unsigned numbers.
uint8_t RandomChannel(uint32_t minimum, uint32_t maximum) {
    // Limits above 16777216 may be rounded on their way to float. If the maximum is not above the
    // minimum, the minimum comes back and no random number is drawn.
    float value = std::trunc(Particle_RandomRange(static_cast<float>(minimum), static_cast<float>(maximum), 0));
    // Written as a negated test so that NaN becomes 0 too.
    if (!(value >= 0)) value = 0;
    // This constant rounds to 4294967296 as a float, one more than 32 bits hold, which is why the
    // cast below goes through 64 bits. The mask then wraps instead of clamping: 300 gives 44.
    if (value > 4294967295.0f) value = 4294967295.0f;
    return static_cast<uint8_t>(static_cast<uint64_t>(value) & 0xFF);
}

// Replacing the whole record empties the particle and modifier lists and resets every setting, yet
// the system keeps its index because the used flag is carried over.
void ClearSystemRecord(CParticleSystem* record) {
    bool used = record->used;
    *record = CParticleSystem{};
    record->used = used;
}

// Appends `number` particles of a valid type; gives the index of the first.
size_t AppendParticles(CParticleSystem* record, float x, float y, int32_t type, int32_t number) {
    // The record must be non-null and the type already checked, which the two callers do through
    // CanCreate.
    std::vector<CParticle>& particles = record->particles;
    size_t first = particles.size();
    // A request beyond the limit is cut down rather than refused. At a full system room is 0,
    // nothing is added and the returned index equals the size.
    int32_t room = PARTICLE_SYSTEM_LIMIT - static_cast<int32_t>(first);
    if (number > room) number = room;
    // Reserving the total once spares the loop from growing the list step by step. The test for a
    // negative number matters because the cast to size_t would turn it into a huge count.
    Particle_Reserve(record, first + static_cast<size_t>(number < 0 ? 0 : number));
    for (int32_t i = 0; i < number; i++) {
        CParticle particle;
        // Each particle is initialised separately, so a burst at one point still gets individual
        // speeds, directions and lives.
        Particle_Init(&particle, type, x, y);
        particles.push_back(particle);
    }
    // Since new particles go at the end, everything from this index to the end of the list belongs
    // to this call. Particle_ParticlesCreateColor depends on that.
    return first;
}

// Whether creation may go ahead; writes the designed messages when not.
bool CanCreate(CParticleSystem* record, int32_t type) {
    // The system is tested first, so a call with both a bad system and a bad type prints one
    // message.
    if (!record) {
        Console_Output->Output("part_particles_create :: particle system does not exist!\n");
        return false;
    }
    if (!LiveType(type)) {
        Console_Output->Output("part_particles_create :: particle type does not exist!\n");
        return false;
    }
    return true;
}

}  // namespace

// Changes the capacity and not the size, and never shrinks. When it does grow, pointers and
// references to the system's particles become invalid.
void Particle_Reserve(CParticleSystem* system, size_t count) {
    std::vector<CParticle>& particles = system->particles;
    if (count <= particles.capacity()) return;
    // Whole blocks of 100, and at least half again the present capacity so
    // that a list built up by many small bursts is not copied for each one.
    size_t capacity = std::max(count, particles.capacity() + particles.capacity() / 2);
    size_t block = static_cast<size_t>(PARTICLE_GROWTH);
    // Rounds up to a whole block. From a capacity of 100, a count of 101 asks for max(101, 150) =
    // 150 and reserves 200; from an empty list, a count of 1 reserves 100.
    particles.reserve((capacity + block - 1) / block * block);
}

// ---- Tables -------------------------------------------------------------------

CParticleSystem* Particle_GetSystem(int32_t system) {
    // The bounds test comes before the indexing, so negative and too large indices give null, as
    // does a destroyed system.
    if (system < 0 || system >= static_cast<int32_t>(Systems.size())) return nullptr;
    CParticleSystem& record = Systems[static_cast<size_t>(system)];
    return record.used ? &record : nullptr;
}

// Unlike LiveType this always yields a record and does not look at the used flag. Particles can
// outlive their type: a destroyed slot reads as defaults, and once the slot is reused those
// particles follow the new type.
const CParticleType& Particle_TypeRecord(int32_t type) {
    // Built once and shared, so the returned reference stays valid after the call.
    static const CParticleType defaults;
    if (type < 0 || type >= static_cast<int32_t>(Types.size())) return defaults;
    return Types[static_cast<size_t>(type)];
}

// Counts slots, destroyed ones included. A loop up to this number has to test Particle_TypeExists
// for each index.
int32_t Particle_TypeCount() { return static_cast<int32_t>(Types.size()); }
int32_t Particle_SystemCount() { return static_cast<int32_t>(Systems.size()); }

// ---- Types --------------------------------------------------------------------

int32_t Particle_TypeCreate() {
    int32_t index = FreeSlot(Types);
    Types[static_cast<size_t>(index)] = CParticleType{};
    Types[static_cast<size_t>(index)].used = true;
    return index;
}

// The default record has its used flag off, so this one assignment both frees the slot and wipes
// the settings that remaining particles would read.
void Particle_TypeDestroy(int32_t type) {
    if (CParticleType* record = LiveType(type)) *record = CParticleType{};
}

bool Particle_TypeExists(int32_t type) { return LiveType(type) != nullptr; }

// The same reset as destruction, except that the index stays taken and in use.
void Particle_TypeClear(int32_t type) {
    if (CParticleType* record = LiveType(type)) {
        *record = CParticleType{};
        record->used = true;
    }
}

void Particle_TypeShape(int32_t type, int32_t shape) {
    if (CParticleType* record = LiveType(type)) {
        record->shape = shape;
        // A shape and a sprite exclude each other here: choosing a shape drops the sprite, whereas
        // Particle_TypeSprite leaves the stored shape alone.
        record->sprite = -1;
    }
}

void Particle_TypeSprite(int32_t type, int32_t sprite, bool animate, bool stretch, bool random_frame) {
    if (CParticleType* record = LiveType(type)) {
        record->sprite = sprite;
        record->animate = animate;
        record->stretch = stretch;
        record->randomFrame = random_frame;
    }
}

// The limits are stored as given. If minimum exceeds maximum, Particle_RandomRange later returns
// the minimum.
void Particle_TypeSize(int32_t type, float minimum, float maximum, float increment, float wiggle) {
    if (CParticleType* record = LiveType(type)) {
        record->sizeMin = minimum;
        record->sizeMax = maximum;
        record->sizeIncrement = increment;
        record->sizeWiggle = wiggle;
    }
}

void Particle_TypeScale(int32_t type, float x_scale, float y_scale) {
    if (CParticleType* record = LiveType(type)) {
        record->xScale = x_scale;
        record->yScale = y_scale;
    }
}

// Particle_Init draws between the limits and cuts the fraction off, so with limits 10 and 20 a
// draw of 19.9 gives a life of 19.
void Particle_TypeLife(int32_t type, int32_t minimum, int32_t maximum) {
    if (CParticleType* record = LiveType(type)) {
        record->lifeMin = minimum;
        record->lifeMax = maximum;
    }
}

// step_type is not checked, so it may name a type that does not exist or is destroyed later; the
// same holds for death_type below.
void Particle_TypeStep(int32_t type, int32_t number, int32_t step_type) {
    if (CParticleType* record = LiveType(type)) {
        record->stepNumber = number;
        record->stepType = step_type;
    }
}

void Particle_TypeDeath(int32_t type, int32_t number, int32_t death_type) {
    if (CParticleType* record = LiveType(type)) {
        record->deathNumber = number;
        record->deathType = death_type;
    }
}

// Particle_Init reads the minimum and maximum when a particle is made; the increment and wiggle
// are not applied there.
void Particle_TypeSpeed(int32_t type, float minimum, float maximum, float increment, float wiggle) {
    if (CParticleType* record = LiveType(type)) {
        record->speedMin = minimum;
        record->speedMax = maximum;
        record->speedIncrement = increment;
        record->speedWiggle = wiggle;
    }
}

void Particle_TypeDirection(int32_t type, float minimum, float maximum, float increment, float wiggle) {
    if (CParticleType* record = LiveType(type)) {
        record->directionMin = minimum;
        record->directionMax = maximum;
        record->directionIncrement = increment;
        record->directionWiggle = wiggle;
    }
}

void Particle_TypeOrientation(int32_t type, float minimum, float maximum, float increment, float wiggle,
                              bool relative) {
    if (CParticleType* record = LiveType(type)) {
        record->orientationMin = minimum;
        record->orientationMax = maximum;
        record->orientationIncrement = increment;
        record->orientationWiggle = wiggle;
        record->orientationRelative = relative;
    }
}

void Particle_TypeGravity(int32_t type, float amount, float direction) {
    if (CParticleType* record = LiveType(type)) {
        record->gravityAmount = amount;
        record->gravityDirection = direction;
    }
}

namespace {
// The mode decides how the numbers in colours are read, so both are set together. The array must
// have room for the longest list passed, which is six values.
void SetColours(int32_t type, int32_t mode, std::initializer_list<uint32_t> values) {
    CParticleType* record = LiveType(type);
    if (!record) return;
    record->colourMode = mode;
    size_t i = 0;
    // Entries past the end of the list keep their old numbers. That does no harm as long as each
    // mode reads just the entries its own setter writes, as Particle_ComputeColourOf does.
    for (uint32_t value : values) record->colours[i++] = value;
}
}  // namespace

void Particle_TypeColor1(int32_t type, uint32_t colour) { SetColours(type, PARTICLE_COLOUR_ONE, {colour}); }
void Particle_TypeColor2(int32_t type, uint32_t start, uint32_t end) {
    SetColours(type, PARTICLE_COLOUR_TWO, {start, end});
}
void Particle_TypeColor3(int32_t type, uint32_t start, uint32_t middle, uint32_t end) {
    SetColours(type, PARTICLE_COLOUR_THREE, {start, middle, end});
}
void Particle_TypeColorRGB(int32_t type, uint32_t red_min, uint32_t red_max, uint32_t green_min, uint32_t green_max,
                           uint32_t blue_min, uint32_t blue_max) {
    // The order of minimum and maximum pairs must match the index pairs (0, 1), (2, 3) and (4, 5)
    // in Particle_ComputeColourOf.
    SetColours(type, PARTICLE_COLOUR_RGB, {red_min, red_max, green_min, green_max, blue_min, blue_max});
}
void Particle_TypeColorHSV(int32_t type, uint32_t hue_min, uint32_t hue_max, uint32_t saturation_min,
                           uint32_t saturation_max, uint32_t value_min, uint32_t value_max) {
    SetColours(type, PARTICLE_COLOUR_HSV, {hue_min, hue_max, saturation_min, saturation_max, value_min, value_max});
}
void Particle_TypeColorMix(int32_t type, uint32_t first, uint32_t second) {
    SetColours(type, PARTICLE_COLOUR_MIX, {first, second});
}

// One and two alphas are stored as three, so readers of the record need no mode for alpha.
void Particle_TypeAlpha1(int32_t type, float alpha) { Particle_TypeAlpha3(type, alpha, alpha, alpha); }
void Particle_TypeAlpha2(int32_t type, float start, float end) {
    // The middle is the average, which makes the two halves one straight line: 1 to 0 passes
    // through 0.5.
    Particle_TypeAlpha3(type, start, (start + end) / 2, end);
}
void Particle_TypeAlpha3(int32_t type, float start, float middle, float end) {
    if (CParticleType* record = LiveType(type)) {
        // alpha1 is also the alpha a particle is born with, copied in Particle_Init.
        record->alpha1 = start;
        record->alpha2 = middle;
        record->alpha3 = end;
    }
}

void Particle_TypeBlend(int32_t type, bool additive) {
    if (CParticleType* record = LiveType(type)) record->additive = additive;
}

// ---- Systems ------------------------------------------------------------------

int32_t Particle_SystemCreate() {
    int32_t index = FreeSlot(Systems);
    // The reference is taken after FreeSlot, because that call may have moved the whole list.
    CParticleSystem& record = Systems[static_cast<size_t>(index)];
    record = CParticleSystem{};
    record.used = true;
    return index;
}

void Particle_SystemDestroy(int32_t system) {
    // Assigning a default record also releases the system's particles and modifiers.
    if (CParticleSystem* record = Particle_GetSystem(system)) *record = CParticleSystem{};
}

bool Particle_SystemExists(int32_t system) { return Particle_GetSystem(system) != nullptr; }

// Position, depth, draw order and the automatic flags go back to their defaults as well. Use
// Particle_SystemClearParticles to drop the particles and keep the rest.
void Particle_SystemClear(int32_t system) {
    if (CParticleSystem* record = Particle_GetSystem(system)) ClearSystemRecord(record);
}

void Particle_SystemDrawOrder(int32_t system, bool old_to_new) {
    if (CParticleSystem* record = Particle_GetSystem(system)) record->oldToNew = old_to_new;
}
void Particle_SystemDepth(int32_t system, float depth) {
    if (CParticleSystem* record = Particle_GetSystem(system)) record->depth = depth;
}
// The particles' own coordinates are left as they are.
void Particle_SystemPosition(int32_t system, float x, float y) {
    if (CParticleSystem* record = Particle_GetSystem(system)) {
        record->x = x;
        record->y = y;
    }
}
void Particle_SystemAutomaticUpdate(int32_t system, bool on) {
    if (CParticleSystem* record = Particle_GetSystem(system)) record->automaticUpdate = on;
}
void Particle_SystemAutomaticDraw(int32_t system, bool on) {
    if (CParticleSystem* record = Particle_GetSystem(system)) record->automaticDraw = on;
}

void Particle_SystemClearParticles(int32_t system) {
    if (CParticleSystem* record = Particle_GetSystem(system)) {
        record->particles.clear();
        record->particles.shrink_to_fit();
    }
}

// A missing system and an empty one both give 0. Particles marked dead are counted until
// Particle_RemoveDead has run.
int32_t Particle_ParticlesCount(int32_t system) {
    CParticleSystem* record = Particle_GetSystem(system);
    return record ? static_cast<int32_t>(record->particles.size()) : 0;
}

void Particle_ParticlesCreate(int32_t system, float x, float y, int32_t type, int32_t number) {
    CParticleSystem* record = Particle_GetSystem(system);
    // CanCreate runs first, so a bad system or type is reported even when number is below 1, while
    // a low number by itself returns silently.
    if (!CanCreate(record, type) || number < 1) return;
    AppendParticles(record, x, y, type, number);
}

void Particle_ParticlesCreateColor(int32_t system, float x, float y, int32_t type, uint32_t colour, int32_t number) {
    CParticleSystem* record = Particle_GetSystem(system);
    if (!CanCreate(record, type) || number < 1) return;
    size_t first = AppendParticles(record, x, y, type, number);
    // Overwrites the colour that Particle_Init computed. For types with two or three colours it
    // lasts until Particle_ComputeColourOf is next called with an age above 0, which blends from
    // the type's colours again.
    for (size_t i = first; i < record->particles.size(); i++) record->particles[i].colour = colour;
}

// Works on a particle in any state, as it is wholly replaced. A type that is out of range gives a
// particle with default settings.
void Particle_Init(CParticle* particle, int32_t type, float x, float y) {
    const CParticleType& record = Particle_TypeRecord(type);
    *particle = CParticle{};
    particle->alive = true;
    particle->type = type;
    // The previous position starts equal to the current one, so a new particle shows no movement
    // yet.
    particle->x = particle->xPrevious = x;
    particle->y = particle->yPrevious = y;
    // The random draws follow a fixed order from here to randomValue. Reordering them, or adding
    // one between, changes which number each property receives from the same random sequence.
    particle->speed = Particle_RandomRange(record.speedMin, record.speedMax, 0);
    particle->direction = Particle_RandomRange(record.directionMin, record.directionMax, 0);
    particle->angle = Particle_RandomRange(record.orientationMin, record.orientationMax, 0);
    particle->life = TruncToInt(Particle_RandomRange(static_cast<float>(record.lifeMin),
                                                     static_cast<float>(record.lifeMax), 0));
    particle->age = 0;
    // Type, age and life must be set before this call: the type selects the colours, and age 0
    // selects the colour at birth.
    Particle_ComputeColor(particle);
    particle->alpha = record.alpha1;
    particle->size = Particle_RandomRange(record.sizeMin, record.sizeMax, 0);
    // The random number is drawn only if the option is on, so switching it shifts the draws that
    // follow.
    particle->startFrame = record.randomFrame ? Random_Int(10000) : 0;
    particle->randomValue = Random_Int(100000);
}

void Particle_RemoveDead(CParticleSystem* system) {
    std::vector<CParticle>& particles = system->particles;
    // The survivors keep their order, which the oldest-to-newest draw order needs, but their
    // indices move down: with the middle one of three dead, the third becomes index 1. Capacity is
    // kept for later bursts.
    particles.erase(std::remove_if(particles.begin(), particles.end(), [](const CParticle& p) { return !p.alive; }),
                    particles.end());
}

// The types remain. All system indices become invalid, and the next system created gets 0.
void Particle_DestroyAllSystems() {
    Systems.clear();
    Systems.shrink_to_fit();
}

void Particle_FreeAll() {
    Types.clear();
    Types.shrink_to_fit();
    Particle_DestroyAllSystems();
    // The effects must forget their systems and types along with the tables; indices kept from
    // before would name whatever is created in those slots next.
    Effect_Reset();
}

// ---- Modifiers ------------------------------------------------------------------

int32_t Particle_EmitterCreate(int32_t system) { return CreateModifier(&CParticleSystem::emitters, system); }
void Particle_EmitterDestroy(int32_t system, int32_t emitter) {
    DestroyModifier(&CParticleSystem::emitters, system, emitter);
}
void Particle_EmitterDestroyAll(int32_t system) { DestroyAllModifiers(&CParticleSystem::emitters, system); }
bool Particle_EmitterExists(int32_t system, int32_t emitter) {
    return LiveModifier(&CParticleSystem::emitters, system, emitter) != nullptr;
}
void Particle_EmitterClear(int32_t system, int32_t emitter) {
    ClearModifier(&CParticleSystem::emitters, system, emitter);
}
void Particle_EmitterRegion(int32_t system, int32_t emitter, float x_min, float x_max, float y_min, float y_max,
                            int32_t shape, int32_t distribution) {
    // Here and in the other region setters the edges are stored as given, without sorting minimum
    // and maximum.
    if (CParticleEmitter* record = LiveModifier(&CParticleSystem::emitters, system, emitter)) {
        record->xMin = x_min;
        record->xMax = x_max;
        record->yMin = y_min;
        record->yMax = y_max;
        record->shape = shape;
        record->distribution = distribution;
    }
}
// The type is not checked against the table and number may have any value; both are just recorded
// for later.
void Particle_EmitterStream(int32_t system, int32_t emitter, int32_t type, int32_t number) {
    if (CParticleEmitter* record = LiveModifier(&CParticleSystem::emitters, system, emitter)) {
        record->type = type;
        record->streamNumber = number;
    }
}

int32_t Particle_AttractorCreate(int32_t system) { return CreateModifier(&CParticleSystem::attractors, system); }
void Particle_AttractorDestroy(int32_t system, int32_t attractor) {
    DestroyModifier(&CParticleSystem::attractors, system, attractor);
}
void Particle_AttractorDestroyAll(int32_t system) { DestroyAllModifiers(&CParticleSystem::attractors, system); }
bool Particle_AttractorExists(int32_t system, int32_t attractor) {
    return LiveModifier(&CParticleSystem::attractors, system, attractor) != nullptr;
}
void Particle_AttractorClear(int32_t system, int32_t attractor) {
    ClearModifier(&CParticleSystem::attractors, system, attractor);
}
void Particle_AttractorPosition(int32_t system, int32_t attractor, float x, float y) {
    if (CParticleAttractor* record = LiveModifier(&CParticleSystem::attractors, system, attractor)) {
        record->x = x;
        record->y = y;
    }
}
// The kind is stored as a plain number without a range check, as are the shapes and kinds of the
// other modifiers.
void Particle_AttractorForce(int32_t system, int32_t attractor, float force, float distance, int32_t kind,
                             bool additive) {
    if (CParticleAttractor* record = LiveModifier(&CParticleSystem::attractors, system, attractor)) {
        record->force = force;
        record->distance = distance;
        record->kind = kind;
        record->additive = additive;
    }
}

int32_t Particle_DestroyerCreate(int32_t system) { return CreateModifier(&CParticleSystem::destroyers, system); }
void Particle_DestroyerDestroy(int32_t system, int32_t destroyer) {
    DestroyModifier(&CParticleSystem::destroyers, system, destroyer);
}
void Particle_DestroyerDestroyAll(int32_t system) { DestroyAllModifiers(&CParticleSystem::destroyers, system); }
bool Particle_DestroyerExists(int32_t system, int32_t destroyer) {
    return LiveModifier(&CParticleSystem::destroyers, system, destroyer) != nullptr;
}
void Particle_DestroyerClear(int32_t system, int32_t destroyer) {
    ClearModifier(&CParticleSystem::destroyers, system, destroyer);
}
void Particle_DestroyerRegion(int32_t system, int32_t destroyer, float x_min, float x_max, float y_min, float y_max,
                              int32_t shape) {
    if (CParticleDestroyer* record = LiveModifier(&CParticleSystem::destroyers, system, destroyer)) {
        record->xMin = x_min;
        record->xMax = x_max;
        record->yMin = y_min;
        record->yMax = y_max;
        record->shape = shape;
    }
}

int32_t Particle_DeflectorCreate(int32_t system) { return CreateModifier(&CParticleSystem::deflectors, system); }
void Particle_DeflectorDestroy(int32_t system, int32_t deflector) {
    DestroyModifier(&CParticleSystem::deflectors, system, deflector);
}
void Particle_DeflectorDestroyAll(int32_t system) { DestroyAllModifiers(&CParticleSystem::deflectors, system); }
bool Particle_DeflectorExists(int32_t system, int32_t deflector) {
    return LiveModifier(&CParticleSystem::deflectors, system, deflector) != nullptr;
}
void Particle_DeflectorClear(int32_t system, int32_t deflector) {
    ClearModifier(&CParticleSystem::deflectors, system, deflector);
}
// A deflector takes no shape, unlike the emitter, destroyer and changer regions.
void Particle_DeflectorRegion(int32_t system, int32_t deflector, float x_min, float x_max, float y_min, float y_max) {
    if (CParticleDeflector* record = LiveModifier(&CParticleSystem::deflectors, system, deflector)) {
        record->xMin = x_min;
        record->xMax = x_max;
        record->yMin = y_min;
        record->yMax = y_max;
    }
}
void Particle_DeflectorKind(int32_t system, int32_t deflector, int32_t kind) {
    if (CParticleDeflector* record = LiveModifier(&CParticleSystem::deflectors, system, deflector)) record->kind = kind;
}
void Particle_DeflectorFriction(int32_t system, int32_t deflector, float friction) {
    if (CParticleDeflector* record = LiveModifier(&CParticleSystem::deflectors, system, deflector))
        record->friction = friction;
}

int32_t Particle_ChangerCreate(int32_t system) { return CreateModifier(&CParticleSystem::changers, system); }
void Particle_ChangerDestroy(int32_t system, int32_t changer) {
    DestroyModifier(&CParticleSystem::changers, system, changer);
}
void Particle_ChangerDestroyAll(int32_t system) { DestroyAllModifiers(&CParticleSystem::changers, system); }
bool Particle_ChangerExists(int32_t system, int32_t changer) {
    return LiveModifier(&CParticleSystem::changers, system, changer) != nullptr;
}
void Particle_ChangerClear(int32_t system, int32_t changer) {
    ClearModifier(&CParticleSystem::changers, system, changer);
}
void Particle_ChangerRegion(int32_t system, int32_t changer, float x_min, float x_max, float y_min, float y_max,
                            int32_t shape) {
    if (CParticleChanger* record = LiveModifier(&CParticleSystem::changers, system, changer)) {
        record->xMin = x_min;
        record->xMax = x_max;
        record->yMin = y_min;
        record->yMax = y_max;
        record->shape = shape;
    }
}
// Neither type has to exist at this point, so the order of creating types and changers is free.
void Particle_ChangerTypes(int32_t system, int32_t changer, int32_t from_type, int32_t to_type) {
    if (CParticleChanger* record = LiveModifier(&CParticleSystem::changers, system, changer)) {
        record->fromType = from_type;
        record->toType = to_type;
    }
}
void Particle_ChangerKind(int32_t system, int32_t changer, int32_t kind) {
    if (CParticleChanger* record = LiveModifier(&CParticleSystem::changers, system, changer)) record->kind = kind;
}

// ---- Shared helpers -------------------------------------------------------------

float Particle_RandomRange(float minimum, float maximum, int32_t distribution) {
    float width = maximum - minimum;
    // Equal or reversed limits give the minimum, and no random number is used up: 5 to 3 gives 5.
    if (width <= 0) return minimum;
    if (distribution == 1 || distribution == 2) {
        float g, p;
        do {
            // Rejection sampling of a bell curve: g is a candidate spread evenly over -3 to 3. The
            // number of random draws therefore varies from call to call.
            g = (static_cast<float>(Random_Double(1.0)) - 0.5f) * 6.0f;
            // p is the height of the curve at g, 1 at the centre, and the loop keeps g with that
            // probability. A g of 2 has p of about 0.135 and survives roughly one time in seven.
            p = std::exp(-g * g / 2.0f);
        } while (!(p > static_cast<float>(Random_Double(1.0))));
        // Both forms map g to 0..6. Distribution 1 peaks in the middle of the range; 2 moves the
        // negative half to the far end, so values gather at both limits. For g = -0.6, 1 gives
        // 2.4, or 0.4 of the width, and 2 gives 5.4, or 0.9.
        float u = distribution == 1 ? g + 3.0f : (g < 0 ? g + 6.0f : g);
        return minimum + u * (1.0f / 6.0f) * width;
    }
    // Every other distribution number ends up here with an even spread: from 2 to 6, a draw of
    // 0.25 gives 3.
    return minimum + static_cast<float>(Random_Double(1.0)) * width;
}

namespace {

// Colour_Merge at an amount in 0..1. Two colours alike give that colour:
// each channel's mix is then within a few rounding errors of the channel,
// which rounds back to it.
uint32_t MergeWithin(uint32_t colour1, uint32_t colour2, float amount) {
    // Bits above the low 24 are ignored in the comparison and removed from the result.
    if ((colour1 & 0xFFFFFF) == (colour2 & 0xFFFFFF)) return colour1 & 0xFFFFFF;
    return Colour_Merge(colour1, colour2, amount);
}

}  // namespace

// Looks the type up on each call; code that already holds the record can call
// Particle_ComputeColourOf directly.
void Particle_ComputeColor(CParticle* particle) {
    Particle_ComputeColourOf(particle, Particle_TypeRecord(particle->type));
}

// Has two phases: an ageing particle has its colour blended along its life, and any other gets its
// starting colour, which may be random.
void Particle_ComputeColourOf(CParticle* particle, const CParticleType& type) {
    const uint32_t* c = type.colours;
    // Requiring a life above 0 also keeps the divisions below from dividing by zero.
    if (particle->age > 0 && particle->life > 0) {
        float age = static_cast<float>(particle->age), life = static_cast<float>(particle->life);
        if (type.colourMode == PARTICLE_COLOUR_TWO) {
            // Age 30 of life 60 blends halfway. The cap holds the end colour once the age passes
            // the life.
            float t = std::min(age / life, 1.0f);
            particle->colour = MergeWithin(c[0], c[1], t);
        } else if (type.colourMode == PARTICLE_COLOUR_THREE) {
            // t runs from 0 to 2 across the life, one unit for each pair of colours. With life 60,
            // age 15 gives 0.5 between the first two, and age 45 gives 1.5, halfway between the
            // last two.
            float t = std::min(2.0f * age / life, 2.0f);
            particle->colour = t < 1 ? MergeWithin(c[0], c[1], t) : MergeWithin(c[1], c[2], t - 1);
        }
        // The other modes keep the colour from birth. Falling through would roll a new random
        // colour on each call.
        return;
    }
    switch (type.colourMode) {
        case PARTICLE_COLOUR_RGB: {
            // The channels are drawn in separate statements to fix their order; as arguments of
            // one call they could be evaluated in any order.
            uint8_t red = RandomChannel(c[0], c[1]);
            uint8_t green = RandomChannel(c[2], c[3]);
            uint8_t blue = RandomChannel(c[4], c[5]);
            ColourRGB rgb;
            ColourRGB_Set(&rgb, red, green, blue);
            particle->colour = ColourRGB_Pack(rgb);
            break;
        }
        case PARTICLE_COLOUR_HSV: {
            // Hue is drawn as a byte like the other two, so limits above 255 wrap around.
            uint8_t hue = RandomChannel(c[0], c[1]);
            uint8_t saturation = RandomChannel(c[2], c[3]);
            uint8_t value = RandomChannel(c[4], c[5]);
            ColourHSV hsv;
            ColourHSV_Set(&hsv, hue, saturation, value);
            particle->colour = ColourHSV_ToColour(hsv);
            break;
        }
        case PARTICLE_COLOUR_MIX:
            // A single amount serves all channels, so the result lies on the blend between the two
            // colours and is not an independent mix of each channel.
            particle->colour = Colour_Merge(c[0], c[1], static_cast<float>(Random_Double(1.0)));
            break;
        default:
            // The one, two and three colour modes all start at the first colour.
            particle->colour = c[0];
            break;
    }
}

void Particle_VectorToMotion(float vx, float vy, float* direction, float* speed) {
    // With both components 0 the direction is left as it was, so a halted particle keeps its
    // heading. The caller must therefore pass in a direction that already holds a value.
    if (vx == 0) {
        if (vy > 0) *direction = 270;
        else if (vy < 0) *direction = 90;
    } else {
        // Directions run counterclockwise in degrees while y grows downward, hence the flipped
        // sign: (1, -1) gives a = -45 and direction 45, and (1, 1) gives 315. The wrap below
        // brings the result into 0 to 360, including a kept direction such as 450, which becomes
        // 90.
        float a = std::atan2(vy, vx) * 180.0f / PARTICLE_PI;
        *direction = a > 0 ? 360 - a : -a;
    }
    *direction -= 360.0f * std::floor(*direction / 360.0f);
    *speed = std::sqrt(vx * vx + vy * vy);
}
