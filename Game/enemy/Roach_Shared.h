// What the roaches, the hunchbacks and the scarecrow share: the start of
// their Create, the weapon markers, the arm binding, the head thrown off,
// the green bleeding of a headless body, the order to the arm at death and
// the research on hover.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// The first act of every Create of these enemies: no grid and no path of
// their own yet, so that freeing them at death never frees another
// instance's grid 0 or path 0 (a variable nobody wrote reads 0).
void Roach_NoPlanning();

// A weapon marker and what standing on it gives.
struct RoachMarker {
    const Object* marker;
    double engage;
    const char* weapon;
};
// Tests the markers under (x, y) in their order; each match sets
// `engage_distance` and `weapon`, so the last match wins.
void Roach_TakeMarkers(std::initializer_list<RoachMarker> markers);

// Makes the arm at (x, y) (its Create binds it to this body at once) and
// sets alarm 0 to 1, when it binds back.
void Roach_MakeArm(const Object& arm);
// Alarm 0: `stuckid` = the arm at (x, y); a body without one ends itself.
void Roach_BindArm(const Object& arm);
// The Create every roach, gol and wraith arm shares: its holder under it,
// the weapon and its distance; an arm without a holder ends itself. False
// when it has ended.
bool Enemy_ArmCreate(const Object& holder);

// Tells the arm to drop its weapon and go: written only when `stuckid` is
// a live instance (before alarm 0 it is 0, an object index).
void Roach_ArmGoes();

// The head, at (x, y - 40), flying nearly straight up: direction
// 85 + random(10), then speed base + random(spread), still on frame 0.
void Roach_ThrowHead(const Object& pieces, double base, double spread);

// The green bleeding of a headless body: when random(100) > chance,
// floor(random(most)) drops from (x, y - 15).
void Roach_BleedGreen(double chance, double most);

// The walk cycle and the facing of a walker: facing follows `hsp` (0 keeps
// it); 0.8 while a virtual key is held, else still.
void Roach_Face();
void Roach_Animate();

// Research on hover (the end step's), while a `guy` exists: the cursor on
// the body with the player within `inspect_distance` counts
// `hover_counter`; past the card's delay with no message shown (and, when
// asked, no weapon card shown) the points are given once. `card` runs in
// every step past the delay with no message shown.
void Roach_Research(bool waitForWeaponCard, void (*card)() = nullptr);

// The outside-room handler: back where it stood before this step's motion.
void Roach_StepBack();

// The pieces' Create: the limb's, then still on frame 0 with the colour.
void Roach_Pieces(const char* colour);

}  // namespace hnl
