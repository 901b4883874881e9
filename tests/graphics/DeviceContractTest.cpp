// One table of calls with their arguments and what the device must answer,
// run against the null device and the OpenGL device (under Xvfb): the two
// check the arguments of every call alike, so that game tests on the null
// device see the refusals that the real device gives.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_NullDevice.h"
#include "Linux/Graphics_DeviceGLM.h"
#include "Linux/Graphics_DisplayM.h"

namespace {

// The members must stay in the order that FORMAT describes, position and then diffuse colour. That
// makes 16 bytes, the stride that the valid draws use.
struct Vertex {
    float x, y, z;
    uint32_t colour;
};
// Three floats for the position and one 32-bit colour, without texture coordinates. It has to be
// changed together with Vertex.
constexpr uint32_t FORMAT = DFVF_XYZ | DFVF_DIFFUSE;

// What every case may use, made fresh on the device for each case.
struct Things {
    IRenderDevice* device = nullptr;
    DeviceVertexBuffer* buffer = nullptr;  // room for 6 vertices
    DeviceSurface* target = nullptr;       // 16 x 16
    DeviceSurface* depth = nullptr;        // 16 x 16
    DeviceTexture* texture = nullptr;      // 8 x 8, managed
    DeviceTexture* targetTexture = nullptr;
    // Zeroed, and enough for two triangles. The cases look only at the device's answer, so the
    // positions need not form a visible shape.
    Vertex vertices[6] = {};

    explicit Things(IRenderDevice* d) : device(d) {
        // 6 * 16 = 96 bytes, exactly two triangles. A draw of two triangles from vertex 1 would
        // need a seventh vertex, which is how the case past the stream's end works.
        device->CreateVertexBuffer(6 * sizeof(Vertex), 0, FORMAT, DPOOL_DEFAULT, &buffer);
        device->CreateRenderTarget(16, 16, DFMT_A8R8G8B8, 0, true, &target);
        device->CreateDepthStencilSurface(16, 16, DFMT_D24S8, 0, &depth);
        device->CreateTexture(8, 8, 1, 0, DFMT_A8R8G8B8, DPOOL_MANAGED, &texture);
        // A render target must be in the default pool. One of the cases asks for the managed pool
        // instead and expects to be refused.
        device->CreateTexture(8, 8, 1, DUSAGE_RENDERTARGET, DFMT_A8R8G8B8, DPOOL_DEFAULT, &targetTexture);
        device->SetFVF(FORMAT);
        device->SetStreamSource(0, buffer, 0, sizeof(Vertex));
    }
    ~Things() {
        // Takes the buffer off the device before it is released, so that the stream does not go on
        // naming an object this case has given up.
        device->SetStreamSource(0, nullptr, 0, 0);
        // The members have different pointer types, so the list names their common base. A
        // creation that failed has left its pointer null, and that one is passed over.
        for (DeviceObject* object : std::initializer_list<DeviceObject*>{buffer, target, depth, texture, targetTexture})
            if (object) object->Release();
    }
};

// The direction is passed on as given, without being normalised or checked, because some cases
// need a zero vector or NAN to reach the device.
DeviceLight DirectionalLight(float x, float y, float z) {
    DeviceLight light;
    light.type = DLIGHT_DIRECTIONAL;
    light.direction[0] = x, light.direction[1] = y, light.direction[2] = z;
    return light;
}

// Takes bad numbers unchanged too, such as a negative range. Whatever is not set here keeps the
// default of DeviceLight.
DeviceLight PointLight(float range, float attenuation0, float attenuation1) {
    DeviceLight light;
    light.type = DLIGHT_POINT;
    light.range = range;
    light.attenuation0 = attenuation0;
    light.attenuation1 = attenuation1;
    return light;
}

struct Case {
    const char* name;
    // Only the returned result is judged. Calls that a case makes beforehand to set the scene are
    // not checked by themselves.
    std::function<DeviceResult(Things&)> call;
    // False stands for one particular answer, DEVICE_INVALID_CALL, and not for just any failure;
    // RunCases compares both.
    bool accepted;
};

// Gives the first result if it failed and otherwise the second, so a pair counts as accepted only
// when both calls succeeded.
DeviceResult Both(DeviceResult first, DeviceResult second) { return Device_Succeeded(first) ? second : first; }

// The table is built on the first call and then shared by both tests, so neither device can be
// held to a different list. The functions capture nothing and reach the device only through the
// Things they are given.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a draw of vertices from memory",
         [](Things& t) { return t.device->DrawPrimitiveUP(DPT_TRIANGLELIST, 2, t.vertices, sizeof(Vertex)); }, true},
        {"a draw of no primitives from memory",
         [](Things& t) { return t.device->DrawPrimitiveUP(DPT_TRIANGLELIST, 0, t.vertices, sizeof(Vertex)); }, false},
        {"a stride below the vertex format",
         [](Things& t) { return t.device->DrawPrimitiveUP(DPT_TRIANGLELIST, 1, t.vertices, 12); }, false},
        {"no vertices", [](Things& t) { return t.device->DrawPrimitiveUP(DPT_TRIANGLELIST, 1, nullptr, 16); }, false},
        {"a format this device does not draw draws nothing",
         [](Things& t) {
             // This format has four floats before the colour, so the stride of 20 fits it and is
             // not the reason for any refusal. The call must succeed although nothing is drawn,
             // and the next Things sets FORMAT again.
             t.device->SetFVF(DFVF_XYZRHW | DFVF_DIFFUSE);
             return t.device->DrawPrimitiveUP(DPT_TRIANGLELIST, 1, t.vertices, 20);
         },
         true},
        {"a draw from the stream", [](Things& t) { return t.device->DrawPrimitive(DPT_TRIANGLELIST, 0, 2); }, true},
        {"a draw of no primitives from the stream",
         [](Things& t) { return t.device->DrawPrimitive(DPT_TRIANGLELIST, 0, 0); }, false},
        {"a draw past the stream's end", [](Things& t) { return t.device->DrawPrimitive(DPT_TRIANGLELIST, 1, 2); },
         false},
        {"a stream stride below the vertex format",
         [](Things& t) {
             // 8 bytes are half a Vertex. The result judged is that of the draw, not of this call.
             t.device->SetStreamSource(0, t.buffer, 0, 8);
             return t.device->DrawPrimitive(DPT_TRIANGLELIST, 0, 1);
         },
         false},
        {"a draw without a stream",
         [](Things& t) {
             t.device->SetStreamSource(0, nullptr, 0, 0);
             return t.device->DrawPrimitive(DPT_TRIANGLELIST, 0, 1);
         },
         false},
        {"a second stream", [](Things& t) { return t.device->SetStreamSource(1, t.buffer, 0, 16); }, false},

        {"a texture", [](Things& t) {
             DeviceTexture* made = nullptr;
             // A level count of 0 is valid, and so are sides of different length. Unlike the
             // refused creations, this one has an object to release.
             DeviceResult result = t.device->CreateTexture(4, 2, 0, 0, DFMT_A4R4G4B4, DPOOL_MANAGED, &made);
             if (made) made->Release();
             return result;
         }, true},
        {"a texture of no width", [](Things& t) {
             DeviceTexture* made = nullptr;
             return t.device->CreateTexture(0, 4, 1, 0, DFMT_A8R8G8B8, DPOOL_MANAGED, &made);
         }, false},
        {"a texture wider than the caps allow", [](Things& t) {
             DeviceCaps caps;
             // The limit is asked of the device under test, since the two may differ, and is then
             // passed by a single texel.
             t.device->GetCaps(&caps);
             DeviceTexture* made = nullptr;
             return t.device->CreateTexture(caps.maxTextureWidth + 1, 4, 1, 0, DFMT_A8R8G8B8, DPOOL_MANAGED, &made);
         }, false},
        {"a texture of a format without colour", [](Things& t) {
             DeviceTexture* made = nullptr;
             return t.device->CreateTexture(4, 4, 1, 0, DFMT_R32F, DPOOL_MANAGED, &made);
         }, false},
        {"a render-target texture outside the default pool", [](Things& t) {
             DeviceTexture* made = nullptr;
             return t.device->CreateTexture(4, 4, 1, DUSAGE_RENDERTARGET, DFMT_A8R8G8B8, DPOOL_MANAGED, &made);
         }, false},
        {"a render target of a depth format", [](Things& t) {
             DeviceSurface* made = nullptr;
             return t.device->CreateRenderTarget(4, 4, DFMT_D24S8, 0, true, &made);
         }, false},
        {"a depth surface of a colour format", [](Things& t) {
             DeviceSurface* made = nullptr;
             return t.device->CreateDepthStencilSurface(4, 4, DFMT_A8R8G8B8, 0, &made);
         }, false},
        {"a vertex buffer of no bytes", [](Things& t) {
             DeviceVertexBuffer* made = nullptr;
             return t.device->CreateVertexBuffer(0, 0, FORMAT, DPOOL_DEFAULT, &made);
         }, false},

        {"a render target", [](Things& t) { return t.device->SetRenderTarget(0, t.target); }, true},
        {"no first render target", [](Things& t) { return t.device->SetRenderTarget(0, nullptr); }, false},
        {"a depth surface as the render target", [](Things& t) { return t.device->SetRenderTarget(0, t.depth); },
         false},
        {"a render target past the fourth", [](Things& t) { return t.device->SetRenderTarget(4, t.target); }, false},
        {"a depth surface", [](Things& t) { return t.device->SetDepthStencilSurface(t.depth); }, true},
        {"a colour surface as the depth surface",
         [](Things& t) { return t.device->SetDepthStencilSurface(t.target); }, false},

        {"a copy between colour surfaces", [](Things& t) {
             // Source and destination are the same surface, but the two quarters do not overlap:
             // one ends at 8 where the other begins.
             DeviceRect from{0, 0, 8, 8}, to{8, 8, 16, 16};
             return t.device->StretchRect(t.target, &from, t.target, &to, DTEXF_POINT);
         }, true},
        {"a copy from outside the source", [](Things& t) {
             // The surface is 16 wide, so a right edge of 17 is one column too far.
             DeviceRect from{8, 8, 17, 16};
             return t.device->StretchRect(t.target, &from, t.target, nullptr, DTEXF_POINT);
         }, false},
        {"a copy of an empty rectangle", [](Things& t) {
             // Left and right are both 4, so the rectangle has a height but no width.
             DeviceRect from{4, 4, 4, 8};
             return t.device->StretchRect(t.target, &from, t.target, nullptr, DTEXF_POINT);
         }, false},
        {"a copy from a depth surface",
         [](Things& t) { return t.device->StretchRect(t.depth, nullptr, t.target, nullptr, DTEXF_POINT); }, false},
        {"a read of a surface", [](Things& t) {
             uint32_t pixels[16 * 16];
             // Pixels take 4 bytes, so a row of 16 needs 64, and the pitch given is just enough.
             return t.device->ReadSurface(t.target, DeviceRect{0, 0, 16, 16}, pixels, 64);
         }, true},
        {"a read with rows shorter than the rectangle", [](Things& t) {
             uint32_t pixels[16 * 16];
             // 32 bytes hold only half of a row of 16 pixels, so the rows would overlap in memory.
             return t.device->ReadSurface(t.target, DeviceRect{0, 0, 16, 16}, pixels, 32);
         }, false},
        {"a read past the surface", [](Things& t) {
             // The array and the pitch of 17 * 4 = 68 both suit the wider rectangle, so the only
             // thing wrong is that it leaves the surface.
             uint32_t pixels[17 * 16];
             return t.device->ReadSurface(t.target, DeviceRect{0, 0, 17, 16}, pixels, 68);
         }, false},
        {"a read of a depth surface", [](Things& t) {
             uint32_t pixels[16];
             // The rectangle, the array and the pitch of 4 * 4 = 16 all fit, which leaves the kind
             // of surface as the one reason to refuse.
             return t.device->ReadSurface(t.depth, DeviceRect{0, 0, 4, 4}, pixels, 16);
         }, false},

        {"a render state past the last",
         [](Things& t) { return t.device->SetRenderState(DEVICE_RENDER_STATE_COUNT, 0); }, false},
        {"a sampler past the last",
         [](Things& t) { return t.device->SetSamplerState(DEVICE_SAMPLER_STAGES, DSAMP_MAGFILTER, 0); }, false},
        {"a texture stage past the eighth",
         [](Things& t) { return t.device->SetTextureStageState(8, DTSS_COLOROP, DTOP_MODULATE); }, false},
        {"a texture on a stage past the last",
         [](Things& t) { return t.device->SetTexture(DEVICE_SAMPLER_STAGES, t.texture); }, false},
        {"a transform of an unknown kind", [](Things& t) {
             // A proper matrix, so that the refusal can come only from the kind of transform.
             const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
             return t.device->SetTransform(static_cast<DeviceTransform>(1), identity);
         }, false},
        {"a transform without a matrix",
         [](Things& t) { return t.device->SetTransform(DTS_WORLD, nullptr); }, false},

        {"a vertex buffer locked twice", [](Things& t) {
             void* data = nullptr;
             DeviceResult first = t.buffer->Lock(0, 0, &data, 0);
             // Asked for while the first lock is still held, so this is the call that has to be
             // refused.
             DeviceResult second = t.buffer->Lock(0, 0, &data, 0);
             // Ends the first lock before the buffer is released at the end of the case.
             t.buffer->Unlock();
             return Both(first, second);
         }, false},
        {"a vertex buffer lock past its end", [](Things& t) {
             void* data = nullptr;
             // Offset 16 plus 96 bytes reaches 112 in a buffer of 96, though either number would
             // be fine alone.
             return t.buffer->Lock(16, 6 * sizeof(Vertex), &data, 0);
         }, false},
        {"a vertex buffer unlocked without a lock", [](Things& t) { return t.buffer->Unlock(); }, false},
        {"a texture locked and unlocked", [](Things& t) {
             DeviceLockedRect locked;
             DeviceRect part{2, 2, 6, 6};
             // Made in a statement of its own, because the order in which the arguments of Both
             // are worked out is not fixed and the unlock must come second.
             DeviceResult lock = t.texture->LockRect(0, &locked, &part, 0);
             return Both(lock, t.texture->UnlockRect(0));
         }, true},
        {"a texture level locked twice", [](Things& t) {
             DeviceLockedRect locked;
             DeviceResult first = t.texture->LockRect(0, &locked, nullptr, 0);
             DeviceResult second = t.texture->LockRect(0, &locked, nullptr, 0);
             t.texture->UnlockRect(0);
             return Both(first, second);
         }, false},
        {"a texture lock past the level", [](Things& t) {
             DeviceLockedRect locked;
             // The level is 8 wide, so the right edge of 9 goes one texel past it, while the
             // bottom edge of 8 is still allowed.
             DeviceRect part{4, 4, 9, 8};
             return t.texture->LockRect(0, &locked, &part, 0);
         }, false},
        {"a texture level unlocked without a lock", [](Things& t) { return t.texture->UnlockRect(0); }, false},
        {"a lock of a render-target texture", [](Things& t) {
             DeviceLockedRect locked;
             return t.targetTexture->LockRect(0, &locked, nullptr, 0);
         }, false},

        {"a pixel program given as a vertex program", [](Things& t) {
             ShaderCode code;
             code.kind = DSHADER_PIXEL;
             // There is source text here, so only the kind can be the reason for the refusal; the
             // next case turns this round, with the right kind and no source.
             code.source = "void main() {}";
             DeviceShader* made = nullptr;
             return t.device->CreateVertexShader(code, &made);
         }, false},
        {"a program without source", [](Things& t) {
             ShaderCode code;
             code.kind = DSHADER_VERTEX;
             DeviceShader* made = nullptr;
             return t.device->CreateVertexShader(code, &made);
         }, false},
        {"a reset to no width", [](Things& t) {
             PresentParameters parameters;
             // The height is valid, so the width alone is at fault. The refused reset must leave
             // the device working, as the later cases run on it.
             parameters.backBufferWidth = 0;
             parameters.backBufferHeight = 32;
             return t.device->Reset(parameters);
         }, false},
        {"a material", [](Things& t) { return t.device->SetMaterial(DeviceMaterial{}); }, true},
        {"a directional light", [](Things& t) { return t.device->SetLight(7, DirectionalLight(0, 0, -1)); }, true},
        {"a light past the eighth slot",
         [](Things& t) { return t.device->SetLight(8, DirectionalLight(0, 0, -1)); }, false},
        {"a directional light without a direction",
         [](Things& t) { return t.device->SetLight(0, DirectionalLight(0, 0, 0)); }, false},
        {"a directional light whose direction is not a number",
         [](Things& t) { return t.device->SetLight(0, DirectionalLight(NAN, 0, 1)); }, false},
        {"a point light of range 0", [](Things& t) { return t.device->SetLight(0, PointLight(0, 1, 0)); }, true},
        {"a point light of negative range",
         [](Things& t) { return t.device->SetLight(0, PointLight(-1, 1, 0)); }, false},
        {"a point light without attenuation",
         [](Things& t) { return t.device->SetLight(0, PointLight(10, 0, 0)); }, false},
        {"a point light of negative attenuation",
         [](Things& t) { return t.device->SetLight(0, PointLight(10, 1, -1)); }, false},
        {"a light of an unknown type",
         [](Things& t) {
             // Starts from a light that would be accepted, so that the type is its only fault.
             DeviceLight light = DirectionalLight(0, 0, 1);
             light.type = 4;
             return t.device->SetLight(0, light);
         }, false},
        {"a light switched on", [](Things& t) { return t.device->LightEnable(7, true); }, true},
        {"a light past the eighth switched on", [](Things& t) { return t.device->LightEnable(8, true); }, false},
    };
    return cases;
}

// Both devices are made from these values, so that a different answer cannot come from a different
// setup. The size is also that of the window in the OpenGL test.
PresentParameters Parameters() {
    PresentParameters parameters;
    parameters.backBufferWidth = 32;
    parameters.backBufferHeight = 32;
    parameters.backBufferFormat = DFMT_A8R8G8B8;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = DFMT_D24S8;
    // Presenting does not wait for the screen's refresh.
    parameters.presentationInterval = DPRESENT_INTERVAL_IMMEDIATE;
    return parameters;
}

void RunCases(IRenderDevice* device, const char* deviceName) {
    for (const Case& c : Cases()) {
        // Made inside the loop, so that its objects are released before the next case makes its
        // own, and before the caller releases the device.
        Things things(device);
        DeviceResult result = c.call(things);
        // An EXPECT, so one wrong answer does not hide the rest of the table. The names say which
        // device and which case it was.
        EXPECT_EQ(Device_Succeeded(result), c.accepted) << deviceName << ": " << c.name;
        if (!c.accepted) {
            // A refusal must be this very code. Another failure, such as one from a lack of
            // memory, would mean that the arguments were not what stopped the call.
            EXPECT_EQ(result, DEVICE_INVALID_CALL) << deviceName << ": " << c.name;
        }
    }
}

TEST(DeviceContractTest, TheNullDeviceChecksEveryCallAsTheTableSays) {
    auto* device = new NullDevice(Parameters());
    RunCases(device, "null device");
    device->Release();
}

TEST(DeviceContractTest, TheOpenGLDeviceChecksEveryCallAsTheTableSays) {
    // This test needs a display that SDL can open. Each assertion ends the test before the next
    // line would use what could not be made.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    PlatformWindow* window = DisplayM_CreateWindow(32, 32, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->context, nullptr) << "an OpenGL 3.3 core context";
    IRenderDevice* device = GLDevice_Create(window, Parameters());
    ASSERT_NE(device, nullptr);
    RunCases(device, "OpenGL device");
    // The device was made on this window's OpenGL context, so it has to go before the window does.
    device->Release();
    DisplayM_DestroyWindow(window);
}

}  // namespace
