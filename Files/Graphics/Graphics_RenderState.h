// The render-state cache. Every render and sampler state of the runner is
// set here: a set only changes the pending value and its dirty bit, and
// nothing reaches the device until the vertex batch is flushed, which sends
// exactly the dirty states (through Graphics_StateApply). A state is dirty
// exactly when its pending value differs from the value last sent, so
// setting a state back costs nothing. The batch is never extended while any
// state is dirty, so each batch draws with the states set before its first
// vertex.
#pragma once

#include <cstdint>

struct RenderStateCacheData {
    uint32_t renderDirty = 0;  // id i uses bit i mod 32
    uint32_t deviceRender[33];
    uint32_t pendingRender[33];
    uint64_t samplerDirty = 0;  // entry stage * 4 + kind uses that bit
    uint32_t deviceSampler[32];
    uint32_t pendingSampler[32];
    uint32_t savedRender[33];
    uint32_t savedSampler[32];

    RenderStateCacheData();
};
extern RenderStateCacheData RenderStateCache;

// The mask RenderState_ForceApply marks: ids 1-8, 10-13, 15-18, 20, 21, 23, 24.
constexpr uint32_t RENDER_STATE_FORCE_MASK = 0x01B7BDFE;

void RenderState_Set(uint32_t id, uint32_t value);
void SamplerState_Set(uint32_t stage, uint32_t kind, uint32_t value);
// Sends every dirty state in id order, then every dirty sampler entry.
void RenderState_Flush();
// Marks the states the device may have lost track of and flushes.
void RenderState_ForceApply();
void RenderState_Save();
void RenderState_Restore();

// True when any render or sampler state waits to be sent.
inline bool RenderState_AnyDirty() {
    return RenderStateCache.renderDirty != 0 || RenderStateCache.samplerDirty != 0;
}
