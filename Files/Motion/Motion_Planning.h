// Motion planning without a grid: the straight-line planner steps straight
// at a goal while the way is free; the potential-field planner, when the
// straight way is blocked, tries directions ever further left and right of
// the goal's, turning the instance only a little per step. Each has a step
// form, which moves the instance one step now and answers whether the goal
// is reached, and a path form, which simulates the steps into a path and
// puts the instance back as it was.
//
// `target` is an object index or an instance id whose instances block the
// way, or -3: then with `check_all` every instance blocks, else only solid
// ones. Directions are degrees (0 right, 90 up; y grows downwards).
#pragma once

#include <cstdint>

#include "Files/Motion/Motion_Grid.h"

class CObjectInstance;

// The instance placed at (x, y) meets nothing of the target.
bool Motion_IsFree(CObjectInstance* instance, float x, float y, int32_t target, bool check_all);
// From the first point to the second, in 0..360.
float Motion_Direction(float x1, float y1, float x2, float y2);
// Between two directions, 0..180.
float Motion_AngleDifference(float a, float b);

// A step of `step` pixels straight at the goal when that place is free; true
// when the goal lies within the step (also when it was not free).
bool Motion_LinearStep(CObjectInstance* instance, float x, float y, float step, int32_t target, bool check_all);
// The straight steps from the instance into the path (an index); false when
// a step cannot move, with the points up to there kept in the path.
bool Motion_LinearPath(CObjectInstance* instance, int32_t path, float x, float y, float step, int32_t target,
                       bool check_all);

// The potential-field settings (defaults 30, 10, 3, on): how far a step may
// turn the instance, how far apart tried directions lie, how many steps ahead
// a direction must be free (the first three at least 1), and whether a
// blocked instance turns in place.
void Motion_PotentialSettings(float max_rotation, float rotate_step, float ahead, bool on_spot);
struct MotionPotentialSettings {
    float maxRotation, rotateStep, ahead;
    bool onSpot;
};
MotionPotentialSettings Motion_GetPotentialSettings();
// Moves a step in the direction when it lies within the maximum rotation of
// the instance's and the way ahead is free.
bool Motion_TryDirection(float direction, CObjectInstance* instance, float step, int32_t target, bool check_all);
// True when the goal is reached (or lies within the step); false while on
// the way.
bool Motion_PotentialStep(CObjectInstance* instance, float x, float y, float step, int32_t target, bool check_all);
// The potential steps into the path; false once the route grows longer than
// `factor` times the straight distance, or when the instance can go nowhere.
bool Motion_PotentialPath(CObjectInstance* instance, int32_t path, float x, float y, float step, float factor,
                          int32_t target, bool check_all);
