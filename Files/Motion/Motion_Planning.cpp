#include "Files/Motion/Motion_Planning.h"

bool Motion_LinearStep(CObjectInstance*, float, float, float, int32_t, bool) { return false; }
bool Motion_PotentialStep(CObjectInstance*, float, float, float, int32_t, bool) { return false; }
void Motion_PotentialSettings(float, float, float, bool) {}
bool Motion_LinearPath(CObjectInstance*, int32_t, float, float, float, int32_t, bool) { return false; }
bool Motion_PotentialPath(CObjectInstance*, int32_t, float, float, float, float, int32_t, bool) { return false; }

int32_t MotionGrid_Create(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
void MotionGrid_Destroy(int32_t) {}
void MotionGrid_ClearAll(int32_t) {}
void MotionGrid_Draw(int32_t) {}
void MotionGrid_ClearCell(int32_t, int32_t, int32_t) {}
void MotionGrid_AddCell(int32_t, int32_t, int32_t) {}
void MotionGrid_ClearRectangle(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void MotionGrid_AddRectangle(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void MotionGrid_AddInstance(int32_t, CObjectInstance*, bool) {}
bool MotionGrid_Path(int32_t, CPath*, int32_t, int32_t, int32_t, int32_t, bool) { return false; }
void MotionGrid_FreeAll() {}
