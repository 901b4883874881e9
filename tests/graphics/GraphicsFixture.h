// Shared set-up of the graphics tests: a clean display state, SDL's video
// started, and the display brought up on a null device (or on the OpenGL
// device of a real window for the tests that look at pixels).
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Files/Graphics/Graphics_Adapter.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_RenderTarget.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_StateApply.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_View.h"
#include "Linux/Graphics_DisplayM.h"

// The null devices that the test factory makes, and how many makes fail.
struct NullFactory {
    static inline NullDevice* last = nullptr;
    static inline int failures = 0;
    static inline uint32_t lastBehaviour = 0;
    static inline PresentParameters lastParameters;
    static inline uint32_t maxSamples = 16;
    static inline uint32_t rasterCaps = DPRASTERCAPS_FOGTABLE | DPRASTERCAPS_FOGVERTEX;

    static IRenderDevice* Make(PlatformWindow*, uint32_t, uint32_t behaviour, const PresentParameters& parameters) {
        lastBehaviour = behaviour;
        lastParameters = parameters;
        if (failures > 0) {
            failures--;
            return nullptr;
        }
        last = new NullDevice(parameters);
        last->maxSamples = maxSamples;
        last->caps.rasterCaps = rasterCaps;
        return last;
    }
};

// Releases the device and every texture record, and puts the display's
// tables back as the program starts with them.
inline void Graphics_ResetForTest() {
    GR_D3D_Release();
    GR_ReleaseScreenTarget();
    while (Texture_FirstRecord()) Texture_Free(Texture_FirstRecord());
    GR_Display = DisplayState{};
    GR_Settings = RenderSettings{};
    RenderStateCache = RenderStateCacheData{};
    GR_View = ViewState{};
    GR_Batch = BatchState{};
    RenderState_Facts = RenderStateFacts{};
    GR_Adapters.clear();
    GR_SetDeviceFactory(nullptr);
    NullFactory::last = nullptr;
    NullFactory::failures = 0;
    NullFactory::maxSamples = 16;
    NullFactory::rasterCaps = DPRASTERCAPS_FOGTABLE | DPRASTERCAPS_FOGVERTEX;
}

class NullDisplayTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    void SetUp() override { Graphics_ResetForTest(); }
    void TearDown() override { Graphics_ResetForTest(); }

    // The display on a null device for a game of width x height.
    NullDevice* Start(int32_t width = 640, int32_t height = 480, uint32_t flags = DISPLAY_FLAG_INTERPOLATE) {
        GR_SetDeviceFactory(NullFactory::Make);
        GR_SetGameSize(width, height);
        EXPECT_TRUE(GR_D3D_Init(nullptr, width, height, flags));
        EXPECT_NE(NullFactory::last, nullptr);
        if (NullFactory::last) NullFactory::last->ClearCalls();
        return NullFactory::last;
    }
};

inline Vertex24* Quad(TextureRecord* texture, float x0, float y0, float x1, float y1, uint32_t colour) {
    auto* v = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, texture, 24, 6));
    v[0] = {x0, y0, 0, colour, 0, 0};
    v[1] = {x1, y0, 0, colour, 1, 0};
    v[2] = {x1, y1, 0, colour, 1, 1};
    v[3] = v[2];
    v[4] = {x0, y1, 0, colour, 0, 1};
    v[5] = v[0];
    return v;
}
