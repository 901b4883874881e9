// The null device: the render device without pixels. It keeps every state it
// is given, makes resources with plain memory behind them (so locks give
// writable memory), checks calls as the real device does, counts every call
// (and logs it, unless told not to), and draws nothing. Tests use it where no display exists, and
// the program uses it under SDL's dummy video driver.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Files/Graphics/Graphics_Device.h"

enum class NullCall : uint8_t {
    TestCooperativeLevel,
    Reset,
    BeginScene,
    EndScene,
    Present,
    CreateTexture,
    CreateRenderTarget,
    CreateDepthStencilSurface,
    CreateVertexBuffer,
    SetRenderTarget,
    GetRenderTarget,
    SetDepthStencilSurface,
    GetDepthStencilSurface,
    StretchRect,
    ReadSurface,
    SetRenderState,
    SetSamplerState,
    SetTextureStageState,
    SetTexture,
    SetTransform,
    SetViewport,
    Clear,
    SetFVF,
    SetStreamSource,
    DrawPrimitive,
    DrawPrimitiveUP,
    LockVertexBuffer,
    UnlockVertexBuffer,
    CreateVertexDeclaration,
    SetVertexDeclaration,
    CreateShader,
    SetVertexShader,
    SetPixelShader,
    SetShaderConstantF,
    SetShaderConstantI,
    SetShaderConstantB,
    SetMaterial,
    SetLight,
    LightEnable,
    Count
};

struct NullDeviceCall {
    NullCall call;
    uint32_t a = 0, b = 0, c = 0;
};

class NullDevice final : public IRenderDevice {
public:
    explicit NullDevice(const PresentParameters& parameters);

    // What the device was asked to do, in order, while keepCalls is on. The
    // device the program makes for a headless run keeps none (its calls
    // would pile up frame after frame); the counts below are kept always.
    bool keepCalls = true;
    std::vector<NullDeviceCall> calls;
    // Calls since the device was made or ClearCalls: of one kind;
    // SetRenderState calls for one state; SetSamplerState calls for one
    // stage and state; the primitives that DrawPrimitive and DrawPrimitiveUP
    // were asked to draw.
    uint32_t Count(NullCall call) const;
    uint32_t CountRenderState(uint32_t state) const;
    uint32_t CountSamplerState(uint32_t stage, uint32_t state) const;
    uint64_t PrimitivesDrawn() const { return primitivesDrawn; }
    void ClearCalls();
    // With keepVertices set, what every draw drew: its primitive type and
    // count, the vertex stride and the vertices' bytes (the first 8 bytes of
    // each vertex are its x and y as floats).
    struct DrawnVertices {
        uint32_t type = 0, primitiveCount = 0, stride = 0;
        std::vector<uint8_t> bytes;
    };
    bool keepVertices = false;
    std::vector<DrawnVertices> drawnVertices;

    // The state as last set.
    PresentParameters parameters;
    uint32_t renderStates[DEVICE_RENDER_STATE_COUNT] = {};
    uint32_t samplerStates[DEVICE_SAMPLER_STAGES][DEVICE_SAMPLER_STATE_COUNT] = {};
    uint32_t stageStates[8][DEVICE_TEXTURE_STAGE_STATE_COUNT] = {};
    float transforms[3][16] = {};  // view, projection, world
    DeviceViewport viewport;
    uint32_t fvf = 0;
    DeviceTexture* textures[DEVICE_SAMPLER_STAGES] = {};
    DeviceSurface* renderTargets[4] = {};
    DeviceSurface* depthStencil = nullptr;
    DeviceSurface* backBuffer = nullptr;
    uint32_t lastClearColour = 0;
    DeviceVertexDeclaration* declaration = nullptr;
    DeviceShader* vertexShader = nullptr;
    DeviceShader* pixelShader = nullptr;
    ShaderRegisterFiles registers;
    DeviceMaterial material;
    DeviceLight lights[DEVICE_LIGHTS];
    bool lightEnabled[DEVICE_LIGHTS] = {};

    // Knobs for tests.
    DeviceResult cooperativeLevel = DEVICE_OK;
    int resetFailures = 0;         // so many Resets fail
    int vertexBufferFailures = 0;  // so many vertex buffer creations fail
    int lockFailures = 0;          // so many vertex buffer locks fail
    uint32_t maxSamples = 16;
    DeviceCaps caps;
    const char* driverName = "Null device";

    // Objects of null devices alive now (devices included).
    static int LiveObjects;

    DeviceResult TestCooperativeLevel() override;
    DeviceResult Reset(const PresentParameters& parameters) override;
    DeviceResult BeginScene() override;
    DeviceResult EndScene() override;
    DeviceResult Present() override;
    void GetCaps(DeviceCaps* caps) override;
    bool CheckMultiSampleType(uint32_t samples) override;
    const char* DriverName() override { return driverName; }
    DeviceResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                               DeviceFormat format, DevicePool pool, DeviceTexture** texture) override;
    DeviceResult CreateRenderTarget(uint32_t width, uint32_t height, DeviceFormat format, uint32_t samples,
                                    bool lockable, DeviceSurface** surface) override;
    DeviceResult CreateDepthStencilSurface(uint32_t width, uint32_t height, DeviceFormat format, uint32_t samples,
                                           DeviceSurface** surface) override;
    DeviceResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, DevicePool pool,
                                    DeviceVertexBuffer** buffer) override;
    DeviceResult SetRenderTarget(uint32_t index, DeviceSurface* surface) override;
    DeviceResult GetRenderTarget(uint32_t index, DeviceSurface** surface) override;
    DeviceResult SetDepthStencilSurface(DeviceSurface* surface) override;
    DeviceResult GetDepthStencilSurface(DeviceSurface** surface) override;
    DeviceResult StretchRect(DeviceSurface* source, const DeviceRect* sourceRect, DeviceSurface* destination,
                             const DeviceRect* destinationRect, uint32_t filter) override;
    DeviceResult ReadSurface(DeviceSurface* surface, const DeviceRect& rect, void* pixels, uint32_t pitch) override;
    DeviceResult SetRenderState(uint32_t state, uint32_t value) override;
    DeviceResult SetSamplerState(uint32_t stage, uint32_t state, uint32_t value) override;
    DeviceResult SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
    DeviceResult SetTexture(uint32_t stage, DeviceTexture* texture) override;
    DeviceResult SetTransform(DeviceTransform kind, const float matrix[16]) override;
    DeviceResult SetViewport(const DeviceViewport& viewport) override;
    DeviceResult GetViewport(DeviceViewport* viewport) override;
    DeviceResult SetMaterial(const DeviceMaterial& material) override;
    DeviceResult SetLight(uint32_t index, const DeviceLight& light) override;
    DeviceResult LightEnable(uint32_t index, bool enable) override;
    DeviceResult Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
    DeviceResult SetFVF(uint32_t fvf) override;
    DeviceResult SetStreamSource(uint32_t stream, DeviceVertexBuffer* buffer, uint32_t offset,
                                 uint32_t stride) override;
    DeviceResult DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) override;
    DeviceResult DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices,
                                 uint32_t stride) override;

    DeviceResult CreateVertexDeclaration(const DeviceVertexElement* elements,
                                         DeviceVertexDeclaration** declaration) override;
    DeviceResult SetVertexDeclaration(DeviceVertexDeclaration* declaration) override;
    DeviceResult CreateVertexShader(const ShaderCode& code, DeviceShader** shader) override;
    DeviceResult CreatePixelShader(const ShaderCode& code, DeviceShader** shader) override;
    DeviceResult SetVertexShader(DeviceShader* shader) override;
    DeviceResult SetPixelShader(DeviceShader* shader) override;
    DeviceResult SetShaderConstantF(DeviceShaderKind kind, uint32_t start, const float* values,
                                    uint32_t count) override;
    DeviceResult SetShaderConstantI(DeviceShaderKind kind, uint32_t start, const int32_t* values,
                                    uint32_t count) override;
    DeviceResult SetShaderConstantB(DeviceShaderKind kind, uint32_t start, const int32_t* values,
                                    uint32_t count) override;

    void Log(NullCall call, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0);
    // Objects made by this device register themselves; when the device goes
    // first, the ones left are cut loose.
    void Adopt(class NullObject* object);
    void Disown(class NullObject* object);

private:
    ~NullDevice() override;
    void MakeBackBuffer();
    std::vector<class NullObject*> objects;

    uint32_t callCounts[static_cast<size_t>(NullCall::Count)] = {};
    std::map<uint64_t, uint32_t> stateCounts;  // by call kind, stage (or 0) and state
    uint64_t primitivesDrawn = 0;

    DeviceVertexBuffer* stream = nullptr;
    DeviceSurface* autoDepth = nullptr;
    uint32_t streamOffset = 0, streamStride = 0;
};
