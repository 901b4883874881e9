// The room map: a picture of one room of the content tree from above its
// grid, so that a person can look at a room's layout without running it.
// Water is a blue wash under its line; terrain cells are drawn as filled
// squares and slopes as their triangles (jump-through ones as a thin line
// along their top), ice, spikes and breakable blocks in colours of their
// own, moving platforms with a line over the range they travel, doors and
// barriers as tall bars, and every other instance as a small mark coloured
// by its kind.
#pragma once

#include <cstdint>
#include <string>

#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Image.h"

// One map pixel stands for this many room pixels.
constexpr int32_t MAP_SCALE = 4;

// The kinds of instance the map tells apart, each with its colour.
enum class MapKind { Terrain, Platform, Door, Arrival, Enemy, Item, Light, Other, Water, Ice, Spikes, Breakable, Moving };
Colour Map_Colour(MapKind kind);
// The kind of an object, found through its parents.
MapKind Map_KindOf(const Content& content, const std::string& object);

// Draws the named room; fails (with the reason in `diag`) when the tree has
// no such room.
bool Map_Render(const Content& content, const std::string& room, Image* map, BuildDiagnostics& diag);
