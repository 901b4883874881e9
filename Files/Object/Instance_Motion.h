// Instance geometry and motion as the instance life cycle and the frame
// loop need them: position, bounding box, friction and gravity, the path
// step and the sprite index.
//
// Stand-in until instance motion and collisions are built: the position is
// set and marks the box dirty, the box is not computed (it keeps what it
// holds), friction, gravity and paths do nothing.
#pragma once

#include <cstdint>

class CObjectInstance;

void Instance_SetPosition(CObjectInstance* instance, float x, float y);
// Brings the box up to date when it is marked dirty.
void Instance_ComputeBBox(CObjectInstance* instance);
void Instance_ApplyFrictionGravity(CObjectInstance* instance);
// One step along the instance's path; true when the path's end was reached.
bool Instance_PathStep(CObjectInstance* instance);
void Instance_SetSpriteIndex(CObjectInstance* instance, int32_t sprite_index);
