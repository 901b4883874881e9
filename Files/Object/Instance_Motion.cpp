#include "Files/Object/Instance_Motion.h"

#include "Files/Object/Instance_Class.h"

void Instance_SetPosition(CObjectInstance* instance, float x, float y) {
    instance->x = x;
    instance->y = y;
    instance->boxDirty = true;
}

void Instance_ComputeBBox(CObjectInstance*) {}

void Instance_ApplyFrictionGravity(CObjectInstance*) {}

bool Instance_PathStep(CObjectInstance*) { return false; }

void Instance_SetSpriteIndex(CObjectInstance* instance, int32_t sprite_index) {
    instance->spriteIndex = sprite_index;
    instance->boxDirty = true;
}
