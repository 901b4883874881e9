/*
 * Saves, restores and switches the device's colour targets and depth surface. A push stores the
 * current surfaces in the next free level, which owns these references until a pop hands them back
 * to the device and releases them. Pops and switches flush the vertex batch first, so queued
 * vertices land in the target they were drawn for.
 */
#include "Files/Graphics/Graphics_RenderTarget.h"

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_TextureRecord.h"

RenderTargetStack GR_TargetStack;

namespace {

// The limits of 1 and 4 keep the loops over targets inside a level's array, whatever the display
// reports.
int TargetCount() {
    int count = static_cast<int>(GR_Display.renderTargetCount);
    return count < 1 ? 1 : count > RENDER_TARGET_MAX_TARGETS ? RENDER_TARGET_MAX_TARGETS : count;
}

void ReleaseLevel(RenderTargetLevel& level) {
    for (DeviceSurface*& target : level.targets) {
        if (target) target->Release();
        target = nullptr;
    }
    if (level.depth) level.depth->Release();
    level.depth = nullptr;
}

}  // namespace

bool RenderTarget_Push() {
    if (!GR_Device) return false;
    RenderTargetStack& stack = GR_TargetStack;
    if (stack.count >= RENDER_TARGET_STACK_LEVELS) return false;
    RenderTargetLevel& level = stack.levels[stack.count];
    for (int index = 0; index < TargetCount(); index++) {
        // A target that cannot be fetched is kept as null, which ReleaseLevel skips.
        if (!Device_Succeeded(GR_Device->GetRenderTarget(index, &level.targets[index])))
            level.targets[index] = nullptr;
    }
    if (!Device_Succeeded(GR_Device->GetDepthStencilSurface(&level.depth))) level.depth = nullptr;
    stack.count++;
    return true;
}

bool RenderTarget_Pop() {
    RenderTargetStack& stack = GR_TargetStack;
    if (!GR_Device || stack.count == 0) return false;
    Batch_Flush();
    // The count drops before the restore is tried, so a refused restore still uses up the level
    // and the loop in RenderTarget_PopAll ends.
    stack.count--;
    RenderTargetLevel& level = stack.levels[stack.count];
    bool restored = true;
    for (int index = 0; index < TargetCount() && restored; index++)
        restored = Device_Succeeded(GR_Device->SetRenderTarget(index, level.targets[index]));
    if (restored) restored = Device_Succeeded(GR_Device->SetDepthStencilSurface(level.depth));
    // The level's references go whether or not the device took them back.
    ReleaseLevel(level);
    return restored;
}

void RenderTarget_PopAll() {
    while (GR_TargetStack.count > 0) {
        // Without a device RenderTarget_Pop returns before it lowers the count, and this loop
        // would never end; the references are released here instead.
        if (!GR_Device) {
            ReleaseLevel(GR_TargetStack.levels[--GR_TargetStack.count]);
            continue;
        }
        RenderTarget_Pop();
    }
}

void RenderTarget_DropAbove(int keep) {
    // With five levels and keep 2, levels 4, 3 and 2 go while 0 and 1 stay; a negative keep
    // empties the stack.
    while (GR_TargetStack.count > keep && GR_TargetStack.count > 0)
        ReleaseLevel(GR_TargetStack.levels[--GR_TargetStack.count]);
}

bool RenderTarget_Set(int index, TextureRecord* record) {
    if (!GR_Device) return false;
    Batch_Flush();
    if (index < 0 || index >= TargetCount() || !record || !record->drawingSurface) return false;
    DeviceResult result = GR_Device->SetRenderTarget(index, record->drawingSurface);
    // Only target 0 brings its depth surface along; the other targets leave the current one in
    // place.
    if (index == 0) result = GR_Device->SetDepthStencilSurface(record->depthSurface);
    record->flags |= TEXTURE_FLAG_DIRTY;
    return Device_Succeeded(result);
}
