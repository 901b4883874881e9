// The light map's tables: the helmet vision modes and the silhouette passes.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// One vision mode: the helmet it needs (and the switch of the hud that must
// be 1, or none), how many times silhouettes are drawn, their colours, the
// alpha of the black fill laid over the view (negative: none), their alpha
// and whether every enemy is silhouetted.
struct VisionMode {
    const char* helmet;      // nullptr: any helmet
    const Var* vision;       // hud switch that must be 1, or nullptr
    double times;
    double itemColour;
    double guyColour;  // negative: make_color_hsv(guyHue, 240, 179)
    double guyHue;
    double fillAlpha;  // negative: no fill
    double alpha;
    double illumAll;
};

// A silhouette pass over one object and its descendants.
enum class SilhouetteTest { None, Enemy, NotHealthFountain, Tossable };
struct SilhouettePass {
    const Object* object;
    SilhouetteTest test;
    bool guys;   // c_guys, else c_items
    bool aged;   // alpha - counter / 70
};

const VisionMode& Lighting_VisionMode(const Value& helmet, const Value& nightVision, const Value& heatVision);
extern const SilhouettePass LIGHTING_SILHOUETTES[];
extern const int LIGHTING_SILHOUETTE_COUNT;
extern const Object* const LIGHTING_ENTRANCES[];
extern const int LIGHTING_ENTRANCE_COUNT;

}  // namespace hnl
