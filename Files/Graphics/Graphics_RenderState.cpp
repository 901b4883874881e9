/*
 * Keeps three copies of the render and sampler states: what the device last received, what drawing
 * wants next, and one saved set. Setters write the wanted copy and mark differences as dirty bits;
 * the flush sends the marked entries and records them in the device copy. Save and restore work on
 * the wanted copy, so a restore reaches the device only with the next flush.
 */
#include "Files/Graphics/Graphics_RenderState.h"

#include <cstring>

#include "Files/Graphics/Graphics_StateApply.h"

RenderStateCacheData RenderStateCache;

// The copies start equal and the dirty masks start at zero, so nothing is sent until a setter
// changes a value or RenderState_ForceApply runs. For a state outside the force mask, such as 25,
// the device is taken to hold the listed value already.
RenderStateCacheData::RenderStateCacheData() {
    static const uint32_t initial[33] = {
        0,           // 0 unused
        0,           // 1 depth test
        3,           // 2 fill mode
        1,           // 3 shade mode
        1,           // 4 depth write
        0,           // 5 alpha test
        5,           // 6 source blend
        6,           // 7 destination blend
        0,           // 8 cull mode
        4,           // 9 depth comparison
        1,           // 10 alpha reference
        5,           // 11 alpha comparison
        1,           // 12 alpha blending
        0,           // 13 fog
        0,           // 14 cache only
        0,           // 15 fog colour
        1,           // 16 table fog mode
        0,           // 17 fog start (0.0)
        0x3F800000,  // 18 fog end (1.0)
        0,           // 19 cache only
        0,           // 20 range fog
        0,           // 21 lighting
        0,           // 22 cache only
        3,           // 23 vertex fog mode
        15,          // 24 colour write mask
        0,           // 25 stencil
        1, 1, 1,     // 26-28 stencil operations
        8,           // 29 stencil comparison
        0,           // 30 stencil reference
        0xFFFFFFFF,  // 31 stencil mask
        0xFFFFFFFF,  // 32 stencil write mask
    };
    std::memcpy(deviceRender, initial, sizeof initial);
    std::memcpy(pendingRender, initial, sizeof initial);
    std::memcpy(savedRender, initial, sizeof initial);
    std::memset(deviceSampler, 0, sizeof deviceSampler);
    std::memset(pendingSampler, 0, sizeof pendingSampler);
    std::memset(savedSampler, 0, sizeof savedSampler);
}

void RenderState_Set(uint32_t id, uint32_t value) {
    RenderStateCacheData& cache = RenderStateCache;
    // The comparison is with the pending value, not the device value: when the wish is unchanged,
    // its dirty bit is already right.
    if (id >= 33 || cache.pendingRender[id] == value) return;
    uint32_t bit = 1u << (id % 32);
    // If the device holds 0 for state 5, setting 1 marks bit 5 and setting 0 again clears it, so
    // the flush has nothing to send for it.
    if (cache.deviceRender[id] != value)
        cache.renderDirty |= bit;
    else
        cache.renderDirty &= ~bit;
    cache.pendingRender[id] = value;
}

void SamplerState_Set(uint32_t stage, uint32_t kind, uint32_t value) {
    RenderStateCacheData& cache = RenderStateCache;
    if (stage > 7 || kind > 3) return;
    // Stage 2, kind 1 is entry 2 * 4 + 1 = 9, which is bit 0x200.
    uint32_t entry = stage * 4 + kind;
    if (cache.pendingSampler[entry] == value) return;
    uint64_t bit = uint64_t{1} << entry;
    if (cache.deviceSampler[entry] != value)
        cache.samplerDirty |= bit;
    else
        cache.samplerDirty &= ~bit;
    cache.pendingSampler[entry] = value;
}

void RenderState_Flush() {
    RenderStateCacheData& cache = RenderStateCache;
    if (cache.renderDirty != 0) {
        for (uint32_t id = 0; id < 33; id++) {
            if (!(cache.renderDirty & (1u << (id % 32)))) continue;
            RenderState_Apply(id, cache.pendingRender[id]);
            // The device copy must follow the send, or later sets would compare with a stale value
            // and mark the wrong states.
            cache.deviceRender[id] = cache.pendingRender[id];
        }
        cache.renderDirty = 0;
    }
    if (cache.samplerDirty != 0) {
        for (uint32_t entry = 0; entry < 32; entry++) {
            if (!(cache.samplerDirty & (uint64_t{1} << entry))) continue;
            SamplerState_Apply(entry / 4, entry % 4, cache.pendingSampler[entry]);
            cache.deviceSampler[entry] = cache.pendingSampler[entry];
        }
        cache.samplerDirty = 0;
    }
}

void RenderState_ForceApply() {
    RenderStateCache.renderDirty = RENDER_STATE_FORCE_MASK;
    // These are entries 0 to 9: the four kinds of stages 0 and 1, and kinds 0 and 1 of stage 2.
    RenderStateCache.samplerDirty |= 0x3FF;
    RenderState_Flush();
}

void RenderState_Save() {
    // There is one slot, so a second save replaces the first. Pending values are taken, so sets
    // still waiting for a flush are included.
    std::memcpy(RenderStateCache.savedRender, RenderStateCache.pendingRender, sizeof RenderStateCache.savedRender);
    std::memcpy(RenderStateCache.savedSampler, RenderStateCache.pendingSampler,
                sizeof RenderStateCache.savedSampler);
}

void RenderState_Restore() {
    // Going through the setters keeps the dirty bits in step; copying the arrays back would leave
    // the changes unmarked.
    for (uint32_t id = 0; id < 33; id++)
        if (RenderStateCache.savedRender[id] != RenderStateCache.pendingRender[id])
            RenderState_Set(id, RenderStateCache.savedRender[id]);
    for (uint32_t entry = 0; entry < 32; entry++)
        if (RenderStateCache.savedSampler[entry] != RenderStateCache.pendingSampler[entry])
            SamplerState_Set(entry / 4, entry % 4, RenderStateCache.savedSampler[entry]);
}
