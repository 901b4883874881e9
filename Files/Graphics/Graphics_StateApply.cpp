/*
 * Filters state requests on their way to GR_Device. RenderState_Apply looks an engine id up in a
 * table, maps the value, updates RenderState_Facts and then ends in the same copy check and send
 * as RenderState_SetDirect, which takes device numbers as they are. SamplerState_Apply follows the
 * same pattern on its own pair of arrays. A state changed on the device behind these copies makes
 * later requests compare against an old value until RenderState_ResetDevice or
 * RenderState_ForgetDeviceCopies clears the flags.
 */
#include "Files/Graphics/Graphics_StateApply.h"

#include <cstring>

#include "Files/Graphics/Graphics_Device.h"
#include "Files/Graphics/Graphics_Display.h"

// Indexed by device state number, not by engine id. An entry means nothing while its flag in
// RenderState_CopyKnown is false, as all flags are at program start.
uint32_t RenderState_DeviceCopy[211];
bool RenderState_CopyKnown[211];
uint32_t SamplerState_DeviceCopy[8][16];
bool SamplerState_CopyKnown[8][16];
RenderStateFacts RenderState_Facts;

namespace {

// Engine id -> device render state (0: none).
constexpr uint32_t DeviceStateOfId[ENGINE_RENDER_STATE_COUNT] = {
    0,
    DRS_ZENABLE,
    DRS_FILLMODE,
    DRS_SHADEMODE,
    DRS_ZWRITEENABLE,
    DRS_ALPHATESTENABLE,
    DRS_SRCBLEND,
    DRS_DESTBLEND,
    DRS_CULLMODE,
    DRS_ZFUNC,
    DRS_ALPHAREF,
    DRS_ALPHAFUNC,
    DRS_ALPHABLENDENABLE,
    DRS_FOGENABLE,
    0,
    DRS_FOGCOLOR,
    DRS_FOGTABLEMODE,
    DRS_FOGSTART,
    DRS_FOGEND,
    0,
    DRS_RANGEFOGENABLE,
    DRS_LIGHTING,
    0,
    DRS_FOGVERTEXMODE,
    DRS_COLORWRITEENABLE,
    DRS_STENCILENABLE,
    DRS_STENCILFAIL,
    DRS_STENCILZFAIL,
    DRS_STENCILPASS,
    DRS_STENCILFUNC,
    DRS_STENCILREF,
    DRS_STENCILMASK,
    DRS_STENCILWRITEMASK,
};

// The position is the EngineSamplerKind value, so the order must follow that enum. The result also
// indexes the second dimension of the sampler copies.
constexpr uint32_t DeviceSamplerOfKind[4] = {DSAMP_MAGFILTER, DSAMP_MINFILTER, DSAMP_ADDRESSU, DSAMP_ADDRESSV};

uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Does no bounds check; callers validate the state first. Without the flag, a leftover 0 in the
// copy would swallow a needed request for 0.
bool CopyHolds(uint32_t state, uint32_t value) {
    return RenderState_CopyKnown[state] && RenderState_DeviceCopy[state] == value;
}

// Sends without comparing and without a null check, so callers must have tested GR_Device.
void SendRenderState(uint32_t state, uint32_t value) {
    RenderState_DeviceCopy[state] = value;
    RenderState_CopyKnown[state] = true;
    GR_Device->SetRenderState(state, value);
}

}  // namespace

uint32_t RenderState_MapBlend(uint32_t value) { return value >= 2 && value <= 17 ? value : DBLEND_ZERO; }
// 8 lies outside the kept range but still comes out as 8, through DCMP_ALWAYS.
uint32_t RenderState_MapCompare(uint32_t value) { return value >= 1 && value <= 7 ? value : DCMP_ALWAYS; }
uint32_t RenderState_MapFog(uint32_t value) { return value <= 2 ? value : DFOG_LINEAR; }
uint32_t RenderState_MapStencilOp(uint32_t value) {
    return value >= 2 && value <= 8 ? value : DSTENCILOP_KEEP;
}
uint32_t RenderState_MapCull(uint32_t value) {
    return value == 1 ? DCULL_CW : value == 2 ? DCULL_CCW : DCULL_NONE;
}
uint32_t RenderState_MapFill(uint32_t value) {
    return value == 1 ? DFILL_POINT : value == 2 ? DFILL_WIREFRAME : DFILL_SOLID;
}
uint32_t RenderState_MapShade(uint32_t value) { return value == 1 ? DSHADE_FLAT : DSHADE_GOURAUD; }

// Ids 0, 14, 19 and 22 have a 0 entry in the table, and ids from 33 up are stopped by the bound;
// RenderState_Apply ignores them all.
uint32_t RenderState_DeviceState(uint32_t id) {
    return id < ENGINE_RENDER_STATE_COUNT ? DeviceStateOfId[id] : 0;
}

void RenderState_Apply(uint32_t id, uint32_t value) {
    uint32_t state = RenderState_DeviceState(id);
    if (state == 0) return;
    uint32_t mapped = value;
    switch (id) {
        case ERS_ZENABLE: RenderState_Facts.depthTest = value != 0; break;
        case ERS_FILLMODE: mapped = RenderState_MapFill(value); break;
        case ERS_SHADEMODE: mapped = RenderState_MapShade(value); break;
        case ERS_SRCBLEND:
        case ERS_DESTBLEND: mapped = RenderState_MapBlend(value); break;
        case ERS_CULLMODE:
            mapped = RenderState_MapCull(value);
            // Keeps the unmapped engine value, so it can be handed back to RenderState_Apply: a
            // request of 2 stores 2 here and sends DCULL_CCW.
            RenderState_Facts.cull = static_cast<int32_t>(value);
            break;
        case ERS_ZFUNC:
        case ERS_ALPHAFUNC:
        case ERS_STENCILFUNC: mapped = RenderState_MapCompare(value); break;
        case ERS_FOGENABLE: RenderState_Facts.fog = value != 0; break;
        case ERS_FOGTABLEMODE:
        case ERS_FOGVERTEXMODE: mapped = RenderState_MapFog(value); break;
        case ERS_LIGHTING: RenderState_Facts.lighting = value != 0; break;
        // Only the low four bits pass: 0x1F becomes 15.
        case ERS_COLORWRITEENABLE: mapped = value & 15; break;
        case ERS_STENCILFAIL:
        case ERS_STENCILZFAIL:
        case ERS_STENCILPASS: mapped = RenderState_MapStencilOp(value); break;
        default: break;
    }
    // Compares the mapped value, so blend 0 followed by blend 18 sends DBLEND_ZERO only once. The
    // device test comes after the switch so that the facts are updated even without a device.
    if (!GR_Device || CopyHolds(state, mapped)) return;
    SendRenderState(state, mapped);
}

void SamplerState_Apply(uint32_t stage, uint32_t kind, uint32_t value) {
    if (stage > 7 || kind > 3 || !GR_Device) return;
    uint32_t state = DeviceSamplerOfKind[kind];
    uint32_t mapped;
    // Relies on both filter kinds being numbered before the address kinds. Any nonzero value means
    // point filtering or clamping.
    if (kind <= ESK_MINFILTER)
        mapped = value == 0 ? DTEXF_LINEAR : DTEXF_POINT;
    else
        mapped = value == 0 ? DTADDRESS_WRAP : DTADDRESS_CLAMP;
    if (SamplerState_CopyKnown[stage][state] && SamplerState_DeviceCopy[stage][state] == mapped) return;
    SamplerState_DeviceCopy[stage][state] = mapped;
    SamplerState_CopyKnown[stage][state] = true;
    GR_Device->SetSamplerState(stage, state, mapped);
}

// Neither maps the value nor touches RenderState_Facts: DRS_ZENABLE sent this way leaves depthTest
// as it was.
void RenderState_SetDirect(uint32_t state, uint32_t value) {
    if (state >= DEVICE_RENDER_STATE_COUNT || !GR_Device) return;
    if (CopyHolds(state, value)) return;
    SendRenderState(state, value);
}

void RenderState_ResetDevice() {
    for (uint32_t state = 0; state < 210; state++) RenderState_CopyKnown[state] = false;
    std::memset(SamplerState_CopyKnown, 0, sizeof SamplerState_CopyKnown);
    if (!GR_Device) return;
    // These are device states and device values, so they skip the engine maps.
    static const uint32_t defaults[][2] = {
        {DRS_LIGHTING, 1},
        {DRS_ZENABLE, 1},
        {DRS_FILLMODE, DFILL_SOLID},
        {DRS_SHADEMODE, DSHADE_GOURAUD},
        {DRS_ZWRITEENABLE, 1},
        {DRS_ALPHATESTENABLE, 0},
        {DRS_LASTPIXEL, 1},
        {DRS_SRCBLEND, DBLEND_ONE},
        {DRS_DESTBLEND, DBLEND_ZERO},
        {DRS_CULLMODE, DCULL_NONE},
        {DRS_ZFUNC, DCMP_LESSEQUAL},
        {DRS_ALPHAREF, 128},
        {DRS_ALPHAFUNC, DCMP_ALWAYS},
        {DRS_DITHERENABLE, 1},
        {DRS_ALPHABLENDENABLE, 0},
        {DRS_FOGENABLE, 0},
        {DRS_SPECULARENABLE, 0},
        {DRS_FOGCOLOR, 0},
        {DRS_FOGTABLEMODE, DFOG_NONE},
        {DRS_FOGSTART, FloatBits(0.0f)},
        {DRS_FOGEND, FloatBits(1.0f)},
        {DRS_STENCILENABLE, 0},
        {DRS_STENCILZFAIL, DSTENCILOP_KEEP},
        {DRS_COLORWRITEENABLE, 15},
        {DRS_BLENDOP, DBLENDOP_ADD},
        {DRS_NORMALIZENORMALS, 1},
    };
    // Sends each default unconditionally, which also marks its copy as known. Samplers get no
    // defaults; their first request after this is sent.
    for (const auto& entry : defaults) SendRenderState(entry[0], entry[1]);
}

void RenderState_ForgetDeviceCopies() {
    std::memset(RenderState_CopyKnown, 0, sizeof RenderState_CopyKnown);
    std::memset(SamplerState_CopyKnown, 0, sizeof SamplerState_CopyKnown);
}
