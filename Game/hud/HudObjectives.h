// What the rooms' objective rules (HudObjectives.cpp) ask of the rooms: the
// stages in which a rule leads the objective path to a guide point. The
// rooms place the guide points; a few rules make their own (a centre guide,
// a bleeder room's tracking).
#pragma once

#include "HNL_Names.h"

namespace hnl {

struct ObjectiveGuide {
    enum class How {
        Sets,      // the rule's actions set waypoint_path to the guide's number
        WaitsFor,  // the rule fires only while waypoint_path holds it
        Tracks,    // the rule keeps the guide on its quarry
    };
    const char* room = nullptr;  // the room's name
    int rule = 0;                // the rule's place among the room's rules, from 1
    How how = How::Sets;
    int guide = 1;               // 1, 2 or 3: waypoint1, waypoint2 or waypoint3
    const char* text = nullptr;  // the objective the rule gives, or null
    // A stage the rule sets on finding an item carried: the item's word (the
    // player has just taken it), else null.
    const char* carried = nullptr;
    bool made = false;  // the room's own rules make that guide
};

// The stages in the table's order: their count, and the n-th (false past
// the end).
int HudObjectives_GuideCount();
bool HudObjectives_Guide(int n, ObjectiveGuide* out);

}  // namespace hnl
