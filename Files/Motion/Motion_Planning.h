// Motion planning as the motion built-ins call it: straight and
// potential-field steps towards a goal, paths filled with such steps, and
// the grids of forbidden cells with their paths.
//
// Stand-in until motion planning is built: no step reaches its goal or
// moves the instance, no path is filled, and no grid is ever made (grids
// answer -1 and every grid operation does nothing).
#pragma once

#include <cstdint>

class CObjectInstance;
class CPath;

bool Motion_LinearStep(CObjectInstance* instance, float x, float y, float step, int32_t target, bool check_all);
bool Motion_PotentialStep(CObjectInstance* instance, float x, float y, float step, int32_t target, bool check_all);
void Motion_PotentialSettings(float max_rotation, float rotate_step, float ahead, bool on_spot);
bool Motion_LinearPath(CObjectInstance* instance, int32_t path, float x, float y, float step, int32_t target,
                       bool check_all);
bool Motion_PotentialPath(CObjectInstance* instance, int32_t path, float x, float y, float step, float factor,
                          int32_t target, bool check_all);

int32_t MotionGrid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cell_width,
                          int32_t cell_height);
void MotionGrid_Destroy(int32_t grid);
void MotionGrid_ClearAll(int32_t grid);
void MotionGrid_Draw(int32_t grid);
void MotionGrid_ClearCell(int32_t grid, int32_t column, int32_t row);
void MotionGrid_AddCell(int32_t grid, int32_t column, int32_t row);
void MotionGrid_ClearRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void MotionGrid_AddRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void MotionGrid_AddInstance(int32_t grid, CObjectInstance* instance, bool precise);
bool MotionGrid_Path(int32_t grid, CPath* path, int32_t x_start, int32_t y_start, int32_t x_goal, int32_t y_goal,
                     bool diagonal);
void MotionGrid_FreeAll();
