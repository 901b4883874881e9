// What the enemies share of a flier's motion planning.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// A new motion-planning grid in `mygrid` (the arguments of mp_grid_create),
// marked as the calling enemy's own.
void Enemy_MakeGrid(const Value& left, const Value& top, const Value& columns, const Value& rows,
                    const Value& cell_width, const Value& cell_height);
// A new empty path in `mypath`, marked as the calling enemy's own; the path
// it made before is deleted.
void Enemy_MakePath();

// Frees the calling enemy's motion-planning grid and its path, each only
// when this enemy made it (`grid_made`, `path_made`), and sets each freed id
// to -1. An enemy whose parent's Create never ran reads `mygrid` and `mypath`
// as 0, which may name another flier's grid or the light map's: it frees
// nothing. The parent's Destroy, game end and room end run it; code that
// turns an enemy into another object without events (the death scripts'
// instance_change) runs it first, since no Destroy event will.
void Enemy_FreePlanning();

}  // namespace hnl
