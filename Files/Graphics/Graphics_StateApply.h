// Turning the engine's render and sampler states into device states. The
// render-state cache (Graphics_RenderState) speaks in engine state ids 1..32
// and engine values; this layer maps each to its device state and value and
// sends it only when the device does not already hold that value, keeping a
// device-side copy of everything sent. It also sets the device to the
// runner's defaults after creation or a reset, and keeps four facts of the
// current state that the overlay saves and restores around its drawing.
#pragma once

#include <cstdint>

// Engine render-state ids.
enum EngineRenderState : uint32_t {
    ERS_ZENABLE = 1,
    ERS_FILLMODE = 2,
    ERS_SHADEMODE = 3,
    ERS_ZWRITEENABLE = 4,
    ERS_ALPHATESTENABLE = 5,
    ERS_SRCBLEND = 6,
    ERS_DESTBLEND = 7,
    ERS_CULLMODE = 8,
    ERS_ZFUNC = 9,
    ERS_ALPHAREF = 10,
    ERS_ALPHAFUNC = 11,
    ERS_ALPHABLENDENABLE = 12,
    ERS_FOGENABLE = 13,
    ERS_FOGCOLOR = 15,
    ERS_FOGTABLEMODE = 16,
    ERS_FOGSTART = 17,
    ERS_FOGEND = 18,
    ERS_RANGEFOGENABLE = 20,
    ERS_LIGHTING = 21,
    ERS_FOGVERTEXMODE = 23,
    ERS_COLORWRITEENABLE = 24,
    ERS_STENCILENABLE = 25,
    ERS_STENCILFAIL = 26,
    ERS_STENCILZFAIL = 27,
    ERS_STENCILPASS = 28,
    ERS_STENCILFUNC = 29,
    ERS_STENCILREF = 30,
    ERS_STENCILMASK = 31,
    ERS_STENCILWRITEMASK = 32,
};
constexpr uint32_t ENGINE_RENDER_STATE_COUNT = 33;  // ids 0..32

// Engine sampler kinds (per stage 0..7).
enum EngineSamplerKind : uint32_t { ESK_MAGFILTER = 0, ESK_MINFILTER = 1, ESK_ADDRESSU = 2, ESK_ADDRESSV = 3 };

// The device-side copies: one value per device render-state number, and per
// sampler stage one per device sampler-state number, each with a flag that
// says whether the copy holds the device's value. An entry that does not is
// always sent by the next request, whatever its value (all ones included).
extern uint32_t RenderState_DeviceCopy[211];
extern bool RenderState_CopyKnown[211];
extern uint32_t SamplerState_DeviceCopy[8][16];
extern bool SamplerState_CopyKnown[8][16];

struct RenderStateFacts {
    bool depthTest = false;
    bool fog = false;
    bool lighting = false;
    int32_t cull = 0;  // the engine cull value last applied
};
extern RenderStateFacts RenderState_Facts;

// The value maps.
uint32_t RenderState_MapBlend(uint32_t value);      // 2..17 kept, else 1 (zero)
uint32_t RenderState_MapCompare(uint32_t value);    // 1..7 kept, else 8 (always)
uint32_t RenderState_MapFog(uint32_t value);        // 0 none, 1 exp, 2 exp2, else linear
uint32_t RenderState_MapStencilOp(uint32_t value);  // 2..8 kept, else 1 (keep)
uint32_t RenderState_MapCull(uint32_t value);       // 1 clockwise, 2 counter-clockwise, else none
uint32_t RenderState_MapFill(uint32_t value);       // 1 point, 2 wireframe, else solid
uint32_t RenderState_MapShade(uint32_t value);      // 1 flat, else Gouraud

// The device render state of an engine id; 0 for ids without one.
uint32_t RenderState_DeviceState(uint32_t id);

// Maps and sends an engine render state (ids 1..32) unless the copy holds the
// value; the facts follow even when nothing is sent.
void RenderState_Apply(uint32_t id, uint32_t value);
// The same for a sampler kind of a stage (0..7, kinds 0..3).
void SamplerState_Apply(uint32_t stage, uint32_t kind, uint32_t value);
// Sends a device render state (below 211) directly unless the copy holds it.
void RenderState_SetDirect(uint32_t state, uint32_t value);
// Forgets the copies and sends the runner's default device states.
void RenderState_ResetDevice();
// After graphics start-up: no copy entry is trusted any more, so the next
// request of every render and sampler state is sent.
void RenderState_ForgetDeviceCopies();
