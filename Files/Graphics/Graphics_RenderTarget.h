// The stack of saved render targets: up to eight levels, each holding the
// colour targets and the depth surface that were current when it was pushed.
// The frame pushes the back buffer before it draws into the screen target,
// surfaces push when they become the target, and pops restore.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_Device.h"

struct TextureRecord;

constexpr int RENDER_TARGET_STACK_LEVELS = 8;
constexpr int RENDER_TARGET_MAX_TARGETS = 4;

struct RenderTargetLevel {
    DeviceSurface* targets[RENDER_TARGET_MAX_TARGETS] = {};
    DeviceSurface* depth = nullptr;
};

struct RenderTargetStack {
    RenderTargetLevel levels[RENDER_TARGET_STACK_LEVELS];
    int count = 0;
};
extern RenderTargetStack GR_TargetStack;

// Saves the current targets and depth surface. A ninth level is refused
// (false) and changes nothing.
bool RenderTarget_Push();
// Restores the targets of the top level and releases them; false without a
// device, with an empty stack or when the device refuses a target.
bool RenderTarget_Pop();
void RenderTarget_PopAll();
// Drops the levels above the first `keep` without restoring them (their
// surfaces are released).
void RenderTarget_DropAbove(int keep);
// Makes a texture record's drawing surface target `index` (and, for index 0,
// its depth surface the depth surface); marks the record dirty.
bool RenderTarget_Set(int index, TextureRecord* record);
