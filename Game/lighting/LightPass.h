// What the stages of the light-map pass share.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// Walks the live instances of an object and its descendants with the light
// map's own `i` and `ID`, as every stage of the pass does; both keep their
// last values afterwards.
template <class Body>
void Lighting_EachInstance(const Object& object, Body body) {
    self[i] = 0;
    while (self[i] < instance_number(object)) {
        self[ID] = instance_find(object, self[i]);
        body();
        self[i] += 1;
    }
}

// The glows of the flames (sun, generators, bleeders).
void Lighting_FlameGlows();
// The glows of every other light source, from the benches to the lights in
// the hand, in drawing order.
void Lighting_SourceGlows();

// The sections of the source glows that live in their own file, each called
// in its place by Lighting_SourceGlows. `held` is the item in the hand, read
// once for the whole pass.
void Lighting_MotesDoorsAndLamps();
void Lighting_ArmourAndHelmets();
void Lighting_MemoriesRaysAndBulbs();
void Lighting_LivingGlows(const Value& held);
void Lighting_ProjectileGlows();
void Lighting_HandLights(const Value& held);

}  // namespace hnl
