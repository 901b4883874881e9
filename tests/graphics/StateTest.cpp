// The render-state translation, the render-state cache and the render
// settings, on the null device.
#include <cstring>

#include "GraphicsFixture.h"

namespace {

uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class StateTest : public NullDisplayTest {};

TEST(StateMaps, EngineValuesBecomeDeviceValues) {
    struct Case {
        uint32_t (*map)(uint32_t);
        uint32_t value, expected;
    } cases[] = {
        {RenderState_MapBlend, 0, DBLEND_ZERO},       {RenderState_MapBlend, 1, DBLEND_ZERO},
        {RenderState_MapBlend, 5, DBLEND_SRCALPHA},   {RenderState_MapBlend, 17, 17},
        {RenderState_MapBlend, 18, DBLEND_ZERO},      {RenderState_MapCompare, 0, DCMP_ALWAYS},
        {RenderState_MapCompare, 7, 7},               {RenderState_MapCompare, 9, DCMP_ALWAYS},
        {RenderState_MapFog, 0, DFOG_NONE},           {RenderState_MapFog, 2, DFOG_EXP2},
        {RenderState_MapFog, 7, DFOG_LINEAR},         {RenderState_MapStencilOp, 1, DSTENCILOP_KEEP},
        {RenderState_MapStencilOp, 8, 8},             {RenderState_MapStencilOp, 9, DSTENCILOP_KEEP},
        {RenderState_MapCull, 1, DCULL_CW},           {RenderState_MapCull, 2, DCULL_CCW},
        {RenderState_MapCull, 3, DCULL_NONE},         {RenderState_MapFill, 1, DFILL_POINT},
        {RenderState_MapFill, 2, DFILL_WIREFRAME},    {RenderState_MapFill, 0, DFILL_SOLID},
        {RenderState_MapShade, 1, DSHADE_FLAT},       {RenderState_MapShade, 0, DSHADE_GOURAUD},
    };
    for (const Case& c : cases) EXPECT_EQ(c.map(c.value), c.expected) << "value " << c.value;
}

TEST_F(StateTest, ApplySendsOnlyWhatTheDeviceDoesNotHold) {
    NullDevice* device = Start();
    RenderState_ResetDevice();
    device->ClearCalls();

    RenderState_Apply(ERS_ZENABLE, 1);  // the default list sent ZENABLE 1
    EXPECT_EQ(device->CountRenderState(DRS_ZENABLE), 0u);
    RenderState_Apply(ERS_ZENABLE, 0);
    EXPECT_EQ(device->CountRenderState(DRS_ZENABLE), 1u);
    EXPECT_FALSE(RenderState_Facts.depthTest);

    RenderState_Apply(ERS_CULLMODE, 1);
    RenderState_Apply(ERS_CULLMODE, 1);
    EXPECT_EQ(device->CountRenderState(DRS_CULLMODE), 1u);
    EXPECT_EQ(device->renderStates[DRS_CULLMODE], DCULL_CW);
    EXPECT_EQ(RenderState_Facts.cull, 1);

    RenderState_Apply(ERS_SRCBLEND, 18);
    EXPECT_EQ(device->renderStates[DRS_SRCBLEND], DBLEND_ZERO);
    RenderState_Apply(ERS_COLORWRITEENABLE, 0x1F);
    EXPECT_EQ(device->renderStates[DRS_COLORWRITEENABLE], 15u);

    device->ClearCalls();
    for (uint32_t id : {0u, 14u, 19u, 22u, 33u}) RenderState_Apply(id, 7);
    SamplerState_Apply(8, 0, 1);
    SamplerState_Apply(0, 4, 1);
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(StateTest, DeviceResetSendsTheDefaultsAndForgetsSamplers) {
    NullDevice* device = Start();
    SamplerState_Apply(3, ESK_ADDRESSU, 1);
    RenderState_ResetDevice();
    const uint32_t order[] = {DRS_LIGHTING,      DRS_ZENABLE,      DRS_FILLMODE,        DRS_SHADEMODE,
                              DRS_ZWRITEENABLE,  DRS_ALPHATESTENABLE, DRS_LASTPIXEL,    DRS_SRCBLEND,
                              DRS_DESTBLEND,     DRS_CULLMODE,     DRS_ZFUNC,           DRS_ALPHAREF,
                              DRS_ALPHAFUNC,     DRS_DITHERENABLE, DRS_ALPHABLENDENABLE, DRS_FOGENABLE,
                              DRS_SPECULARENABLE, DRS_FOGCOLOR,    DRS_FOGTABLEMODE,    DRS_FOGSTART,
                              DRS_FOGEND,        DRS_STENCILENABLE, DRS_STENCILZFAIL,   DRS_COLORWRITEENABLE,
                              DRS_BLENDOP,       DRS_NORMALIZENORMALS};
    std::vector<uint32_t> sent;
    for (const NullDeviceCall& call : device->calls)
        if (call.call == NullCall::SetRenderState) sent.push_back(call.a);
    ASSERT_GE(sent.size(), std::size(order));
    EXPECT_TRUE(std::equal(std::begin(order), std::end(order), sent.end() - std::size(order)));
    EXPECT_EQ(device->renderStates[DRS_FOGEND], Bits(1.0f));
    EXPECT_EQ(device->renderStates[DRS_ALPHAREF], 128u);

    device->ClearCalls();
    SamplerState_Apply(3, ESK_ADDRESSU, 1);  // the same value as before the reset
    EXPECT_EQ(device->CountSamplerState(3, DSAMP_ADDRESSU), 1u);
    EXPECT_EQ(device->samplerStates[3][DSAMP_ADDRESSU], DTADDRESS_CLAMP);
}

TEST_F(StateTest, CacheSendsAStateOnlyWhenItChanged) {
    NullDevice* device = Start();
    Batch_Flush();
    device->ClearCalls();

    // Set and set back before a flush: nothing is dirty, nothing is sent.
    RenderState_Set(ERS_SRCBLEND, 2);
    EXPECT_TRUE(RenderState_AnyDirty());
    RenderState_Set(ERS_SRCBLEND, 5);
    EXPECT_FALSE(RenderState_AnyDirty());
    RenderState_Flush();
    EXPECT_TRUE(device->calls.empty());

    // A redundant set costs nothing; a change is sent once, at the flush.
    RenderState_Set(ERS_DESTBLEND, 6);
    RenderState_Set(ERS_ALPHATESTENABLE, 1);
    RenderState_Set(ERS_ALPHATESTENABLE, 1);
    EXPECT_EQ(device->Count(NullCall::SetRenderState), 0u);
    RenderState_Flush();
    EXPECT_EQ(device->Count(NullCall::SetRenderState), 1u);
    EXPECT_EQ(device->renderStates[DRS_ALPHATESTENABLE], 1u);
    RenderState_Flush();
    EXPECT_EQ(device->Count(NullCall::SetRenderState), 1u);

    // Id 32 shares its dirty bit with id 0 and is still sent.
    RenderState_Set(ERS_STENCILWRITEMASK, 0xF0);
    EXPECT_EQ(RenderStateCache.renderDirty, 1u);
    RenderState_Flush();
    EXPECT_EQ(device->renderStates[DRS_STENCILWRITEMASK], 0xF0u);

    // Samplers the same way, stage by stage.
    SamplerState_Set(2, ESK_MINFILTER, 1);
    SamplerState_Set(9, ESK_MINFILTER, 1);
    RenderState_Flush();
    EXPECT_EQ(device->CountSamplerState(2, DSAMP_MINFILTER), 1u);
    EXPECT_EQ(device->samplerStates[2][DSAMP_MINFILTER], DTEXF_POINT);
}

TEST_F(StateTest, ForceApplyResendsOnlyWhatTheCopyDoesNotHold) {
    NullDevice* device = Start();
    RenderState_ForceApply();
    device->ClearCalls();
    RenderState_ForceApply();
    EXPECT_EQ(device->Count(NullCall::SetRenderState), 0u) << "device and copy agree already";
    EXPECT_EQ(RenderStateCache.renderDirty, 0u);

    // Something changed the device behind the cache's back: the states of
    // the force mask whose value differs from the device defaults go again.
    RenderState_ResetDevice();
    device->ClearCalls();
    RenderState_ForceApply();
    EXPECT_EQ(device->CountRenderState(DRS_ZENABLE), 1u);
    EXPECT_EQ(device->CountRenderState(DRS_ZWRITEENABLE), 0u) << "the default already matches";
    EXPECT_EQ(device->CountRenderState(DRS_STENCILENABLE), 0u) << "outside the force mask";
    EXPECT_EQ(device->renderStates[DRS_SRCBLEND], DBLEND_SRCALPHA);
    EXPECT_EQ(device->renderStates[DRS_DESTBLEND], DBLEND_INVSRCALPHA);
    EXPECT_EQ(device->renderStates[DRS_ALPHABLENDENABLE], 1u);
}

TEST_F(StateTest, SaveAndRestore) {
    Start();
    RenderState_Save();
    RenderState_Set(ERS_ZENABLE, 1);
    SamplerState_Set(0, ESK_ADDRESSV, 0);
    RenderState_Flush();
    EXPECT_EQ(NullFactory::last->samplerStates[0][DSAMP_ADDRESSV], DTADDRESS_WRAP);
    RenderState_Restore();
    EXPECT_TRUE(RenderState_AnyDirty());
    RenderState_Flush();
    EXPECT_EQ(NullFactory::last->renderStates[DRS_ZENABLE], 0u);
    EXPECT_EQ(NullFactory::last->samplerStates[0][DSAMP_ADDRESSV], DTADDRESS_CLAMP);
}

TEST_F(StateTest, BlendModes) {
    NullDevice* device = Start();
    struct Case {
        int32_t mode;
        uint32_t source, destination;
    } cases[] = {{BM_NORMAL, 5, 6}, {BM_ADD, 5, 2}, {BM_MAX, 5, 4}, {BM_SUBTRACT, 1, 4}, {7, 5, 6}};
    for (const Case& c : cases) {
        Draw_SetBlendMode(c.mode);
        RenderState_Flush();
        EXPECT_EQ(device->renderStates[DRS_SRCBLEND], c.source) << c.mode;
        EXPECT_EQ(device->renderStates[DRS_DESTBLEND], c.destination) << c.mode;
    }
    Draw_SetBlendModeExt(9, 40);
    RenderState_Flush();
    EXPECT_EQ(device->renderStates[DRS_SRCBLEND], DBLEND_DESTCOLOR);
    EXPECT_EQ(device->renderStates[DRS_DESTBLEND], DBLEND_ZERO) << "a factor outside 2..17 is zero";

    Draw_SetColourWriteEnable(true, false, true, false);
    RenderState_Flush();
    EXPECT_EQ(device->renderStates[DRS_COLORWRITEENABLE], 5u);
}

TEST_F(StateTest, HiddenSurfacesOnlyIn3DMode) {
    NullDevice* device = Start();
    D3D_SetHidden(true);
    RenderState_Flush();
    EXPECT_EQ(device->renderStates[DRS_ZENABLE], 0u);
    D3D_SetMode3D(true);
    RenderState_Flush();
    EXPECT_EQ(device->renderStates[DRS_ZENABLE], 1u);
    EXPECT_TRUE(GR_Settings.perspective);
}

TEST_F(StateTest, Fog) {
    NullDevice* device = Start();
    D3D_SetFog(true, 0x0000FF, 70000, 1001);
    EXPECT_EQ(GR_Settings.fogStart, 4464.0f) << "start and end are 16-bit values";
    RenderState_Flush();
    EXPECT_EQ(device->renderStates[DRS_FOGENABLE], 1u);
    EXPECT_EQ(device->renderStates[DRS_FOGTABLEMODE], DFOG_LINEAR);
    EXPECT_EQ(device->renderStates[DRS_FOGCOLOR], 0xFFFF0000u) << "red in the ARGB word";
    // Orthographic: the range goes straight to the device as depths.
    EXPECT_EQ(device->renderStates[DRS_FOGEND], Bits((1001.0f - 1.0f) / 31999.0f));

    // A device with neither table nor vertex fog: the request is fog off.
    Graphics_ResetForTest();
    NullFactory::rasterCaps = 0;
    device = Start();
    D3D_SetFog(true, 0xFFFFFF, 0, 100);
    RenderState_Flush();
    EXPECT_FALSE(GR_Settings.fog);
    EXPECT_EQ(device->renderStates[DRS_FOGENABLE], 0u);
}

TEST_F(StateTest, InterpolationAndRepeatPerStage) {
    NullDevice* device = Start();
    Texture_SetStageInterpolation(8, false);
    Texture_SetStageRepeat(8, true);
    EXPECT_FALSE(RenderState_AnyDirty());
    Texture_SetInterpolation(false);
    Texture_SetStageRepeat(2, true);
    RenderState_Flush();
    EXPECT_EQ(device->samplerStates[7][DSAMP_MAGFILTER], DTEXF_POINT);
    EXPECT_EQ(device->samplerStates[2][DSAMP_ADDRESSU], DTADDRESS_WRAP);
    EXPECT_EQ(device->samplerStates[0][DSAMP_ADDRESSU], DTADDRESS_CLAMP);
    EXPECT_FALSE(Texture_GetInterpolation());
    EXPECT_FALSE(Texture_GetRepeat());
}

TEST_F(StateTest, SettingsSurviveADeviceReset) {
    NullDevice* device = Start();
    D3D_SetFog(true, 0x00FF00, 10, 500);
    Draw_SetBlendModeExt(2, 2);
    D3D_SetCulling(true);
    D3D_SetShading(false);
    D3D_SetLighting(true);
    Texture_SetInterpolation(false);
    Texture_SetStageInterpolation(1, true);
    Texture_SetStageRepeat(3, true);
    Draw_SetColourWriteEnable(true, true, true, false);
    Draw_SetAlphaTest(true);
    Draw_SetAlphaTestRef(40);
    RenderState_Flush();

    ASSERT_TRUE(GR_D3D_Reset());
    Batch_Flush();
    const uint32_t expected[][2] = {
        {DRS_FOGCOLOR, 0xFF00FF00}, {DRS_FOGENABLE, 1},   {DRS_SRCBLEND, 2},      {DRS_DESTBLEND, 2},
        {DRS_CULLMODE, DCULL_CCW},  {DRS_SHADEMODE, 1},   {DRS_LIGHTING, 1},      {DRS_COLORWRITEENABLE, 7},
        {DRS_ALPHATESTENABLE, 1},   {DRS_ALPHAREF, 40},   {DRS_ALPHAFUNC, DCMP_GREATER},
    };
    for (const auto& entry : expected) EXPECT_EQ(device->renderStates[entry[0]], entry[1]) << "state " << entry[0];
    EXPECT_EQ(device->samplerStates[0][DSAMP_MAGFILTER], DTEXF_POINT);
    EXPECT_EQ(device->samplerStates[1][DSAMP_MAGFILTER], DTEXF_LINEAR) << "each stage keeps its own";
    EXPECT_TRUE(GR_Settings.repeat[3]);
    EXPECT_FALSE(GR_Settings.repeat[0]);
    EXPECT_EQ(device->samplerStates[0][DSAMP_ADDRESSU], DTADDRESS_CLAMP);
}

TEST_F(StateTest, EveryStateRequestedAfterStartUpOrAResetReachesTheDevice) {
    // The device holds alpha blending on after start-up; turning it off must
    // be sent even though no request has gone through the copy since.
    NullDevice* device = Start();
    ASSERT_EQ(device->renderStates[DRS_ALPHABLENDENABLE], 1u);
    RenderState_Set(ERS_ALPHABLENDENABLE, 0);
    Batch_Flush();
    EXPECT_EQ(device->renderStates[DRS_ALPHABLENDENABLE], 0u);
    // White fog is all ones: an entry the copy does not hold is sent anyway.
    D3D_SetFog(true, 0xFFFFFF, 0, 100);
    Batch_Flush();
    EXPECT_EQ(device->renderStates[DRS_FOGCOLOR], 0xFFFFFFFFu);
    RenderState_ResetDevice();
    device->ClearCalls();
    RenderState_Apply(ERS_STENCILREF, 0xFFFFFFFF);
    EXPECT_EQ(device->CountRenderState(DRS_STENCILREF), 1u);
}

}  // namespace
