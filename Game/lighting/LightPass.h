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

}  // namespace hnl
