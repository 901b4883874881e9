// Instance geometry and motion: the motion fields kept consistent (direction
// and speed on one side, hspeed and vspeed on the other), friction and
// gravity, the setters that mark the bounding box dirty when they change
// what it depends on, the box itself from the sprite or mask with scale and
// rotation, and following a path.
//
// The fields are 32-bit floats; intermediate results are computed in double
// precision and stored back as floats. Angles are degrees counter-clockwise
// on the screen (y grows downwards): direction 90 moves up. Motion values
// within 0.0001 of a whole number are snapped to it, so that the eight
// principal directions move exactly.
#pragma once

#include <cstdint>

class CObjectInstance;
class CSprite;

// Stores the position and marks the box dirty when either coordinate
// changes; nothing otherwise.
void Instance_SetPosition(CObjectInstance* instance, float x, float y);
// When the value changes: stored, and direction and speed recomputed.
void Instance_SetHSpeed(CObjectInstance* instance, float hspeed);
void Instance_SetVSpeed(CObjectInstance* instance, float vspeed);
// When the value changes: stored, and hspeed and vspeed recomputed.
void Instance_SetSpeed(CObjectInstance* instance, float speed);
// Always: wrapped into 0..360, stored, hspeed and vspeed recomputed.
void Instance_SetDirection(CObjectInstance* instance, float direction);
// The direction, then the speed.
void Instance_MotionSet(CObjectInstance* instance, float direction, float speed);
// Adds the vector (direction, length) to hspeed and vspeed.
void Instance_AddMotion(CObjectInstance* instance, float direction, float length);
void Instance_ComputeDirectionSpeed(CObjectInstance* instance);
void Instance_ComputeHVSpeed(CObjectInstance* instance);
// Once per step: friction towards speed 0 (never past it), then gravity.
void Instance_ApplyFrictionGravity(CObjectInstance* instance);

// Stores the sprite; an image index past the new sprite's frames starts at
// 0 again. The box is marked dirty.
void Instance_SetSpriteIndex(CObjectInstance* instance, int32_t sprite_index);
// These mark the box dirty when the value changes.
void Instance_SetMaskIndex(CObjectInstance* instance, int32_t mask_index);
void Instance_SetImageXScale(CObjectInstance* instance, float scale);
void Instance_SetImageYScale(CObjectInstance* instance, float scale);
void Instance_SetImageAngle(CObjectInstance* instance, float angle);
// Clamped to 0..1.
void Instance_SetPathPosition(CObjectInstance* instance, float position);
void Instance_SetPathPositionPrevious(CObjectInstance* instance, float position);
void Instance_SetPathSpeed(CObjectInstance* instance, float speed);

// The sprite whose box and mask the instance collides with: the mask's when
// the mask index is 0 or more, else the sprite's; null when it does not
// exist.
CSprite* Instance_CollisionSprite(const CObjectInstance* instance);
// Recomputes the box (call it when box dirty is set; the readers below do).
// Without a collision sprite the box is the truncated position.
void Instance_ComputeBBox(CObjectInstance* instance);

// Starts following a path: a negative index ends following; a missing path,
// one of length 0 or a negative scale leaves the path index -1. Without
// `relative` the instance moves to the path's start.
void Instance_PathStart(CObjectInstance* instance, int32_t path_index, float speed, float scale, float orientation,
                        bool relative, int32_t end_action);
// One step along the path (end actions 0 stop, 1 restart, 2 continue,
// 3 reverse); true when an end was reached with a non-zero path speed. The
// instance moves to the new point and its direction points along the path;
// speed, hspeed and vspeed end at 0.
bool Instance_PathStep(CObjectInstance* instance);
