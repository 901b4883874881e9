// The render device: the small drawing interface that the runner's graphics
// code talks to. It is shaped after the fixed-function device the runner was
// designed around (numbered render states, sampler and texture-stage states,
// flexible vertex formats, render-target and depth surfaces, dynamic vertex
// buffers, clears, present and reset), with our own names and types.
//
// The state numbers, state values, formats and primitive types below are the
// ones the runner's state tables and scripts use, so they keep the numbering
// of that device; everything else (memory layout, object lifetime) is ours.
//
// Two implementations: the OpenGL 3.3 device of the platform layer
// (Linux/Graphics_DeviceGLM) and the null device (Graphics_NullDevice), which
// counts calls and draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Results of device calls. Success is 0; every failure is one of the values
// the runner distinguishes.
enum DeviceResult : int32_t {
    DEVICE_OK = 0,
    DEVICE_FAILED = -1,
    DEVICE_INVALID_CALL = -2,
    DEVICE_OUT_OF_MEMORY = -3,
    DEVICE_LOST = -4,       // the device is lost and cannot be reset yet
    DEVICE_NOT_RESET = -5,  // the device is lost and may be reset now
};

inline bool Device_Succeeded(DeviceResult result) { return result >= 0; }

// Render-state numbers (the device-side copy of the runner is indexed by them).
enum DeviceRenderState : uint32_t {
    DRS_ZENABLE = 7,
    DRS_FILLMODE = 8,
    DRS_SHADEMODE = 9,
    DRS_ZWRITEENABLE = 14,
    DRS_ALPHATESTENABLE = 15,
    DRS_LASTPIXEL = 16,
    DRS_SRCBLEND = 19,
    DRS_DESTBLEND = 20,
    DRS_CULLMODE = 22,
    DRS_ZFUNC = 23,
    DRS_ALPHAREF = 24,
    DRS_ALPHAFUNC = 25,
    DRS_DITHERENABLE = 26,
    DRS_ALPHABLENDENABLE = 27,
    DRS_FOGENABLE = 28,
    DRS_SPECULARENABLE = 29,
    DRS_FOGCOLOR = 34,
    DRS_FOGTABLEMODE = 35,
    DRS_FOGSTART = 36,
    DRS_FOGEND = 37,
    DRS_FOGDENSITY = 38,
    DRS_RANGEFOGENABLE = 48,
    DRS_STENCILENABLE = 52,
    DRS_STENCILFAIL = 53,
    DRS_STENCILZFAIL = 54,
    DRS_STENCILPASS = 55,
    DRS_STENCILFUNC = 56,
    DRS_STENCILREF = 57,
    DRS_STENCILMASK = 58,
    DRS_STENCILWRITEMASK = 59,
    DRS_TEXTUREFACTOR = 60,
    DRS_LIGHTING = 137,
    DRS_AMBIENT = 139,
    DRS_FOGVERTEXMODE = 140,
    DRS_NORMALIZENORMALS = 143,
    DRS_COLORWRITEENABLE = 168,
    DRS_SCISSORTESTENABLE = 174,
    DRS_BLENDOP = 171,
    DRS_BLENDFACTOR = 193,
};
constexpr uint32_t DEVICE_RENDER_STATE_COUNT = 211;  // states 0..210

// Values of the render states.
enum DeviceFillMode : uint32_t { DFILL_POINT = 1, DFILL_WIREFRAME = 2, DFILL_SOLID = 3 };
enum DeviceShadeMode : uint32_t { DSHADE_FLAT = 1, DSHADE_GOURAUD = 2 };
enum DeviceCullMode : uint32_t { DCULL_NONE = 1, DCULL_CW = 2, DCULL_CCW = 3 };
enum DeviceBlend : uint32_t {
    DBLEND_ZERO = 1,
    DBLEND_ONE = 2,
    DBLEND_SRCCOLOR = 3,
    DBLEND_INVSRCCOLOR = 4,
    DBLEND_SRCALPHA = 5,
    DBLEND_INVSRCALPHA = 6,
    DBLEND_DESTALPHA = 7,
    DBLEND_INVDESTALPHA = 8,
    DBLEND_DESTCOLOR = 9,
    DBLEND_INVDESTCOLOR = 10,
    DBLEND_SRCALPHASAT = 11,
    DBLEND_BOTHSRCALPHA = 12,
    DBLEND_BOTHINVSRCALPHA = 13,
    DBLEND_BLENDFACTOR = 14,
    DBLEND_INVBLENDFACTOR = 15,
    DBLEND_SRCCOLOR2 = 16,
    DBLEND_INVSRCCOLOR2 = 17,
};
enum DeviceBlendOp : uint32_t {
    DBLENDOP_ADD = 1,
    DBLENDOP_SUBTRACT = 2,
    DBLENDOP_REVSUBTRACT = 3,
    DBLENDOP_MIN = 4,
    DBLENDOP_MAX = 5,
};
enum DeviceCompare : uint32_t {
    DCMP_NEVER = 1,
    DCMP_LESS = 2,
    DCMP_EQUAL = 3,
    DCMP_LESSEQUAL = 4,
    DCMP_GREATER = 5,
    DCMP_NOTEQUAL = 6,
    DCMP_GREATEREQUAL = 7,
    DCMP_ALWAYS = 8,
};
enum DeviceStencilOp : uint32_t {
    DSTENCILOP_KEEP = 1,
    DSTENCILOP_ZERO = 2,
    DSTENCILOP_REPLACE = 3,
    DSTENCILOP_INCRSAT = 4,
    DSTENCILOP_DECRSAT = 5,
    DSTENCILOP_INVERT = 6,
    DSTENCILOP_INCR = 7,
    DSTENCILOP_DECR = 8,
};
enum DeviceFogMode : uint32_t { DFOG_NONE = 0, DFOG_EXP = 1, DFOG_EXP2 = 2, DFOG_LINEAR = 3 };
constexpr uint32_t DCOLORWRITE_RED = 1, DCOLORWRITE_GREEN = 2, DCOLORWRITE_BLUE = 4,
                   DCOLORWRITE_ALPHA = 8;

// Sampler states (per stage 0..7) and their values.
enum DeviceSamplerState : uint32_t {
    DSAMP_ADDRESSU = 1,
    DSAMP_ADDRESSV = 2,
    DSAMP_ADDRESSW = 3,
    DSAMP_BORDERCOLOR = 4,
    DSAMP_MAGFILTER = 5,
    DSAMP_MINFILTER = 6,
    DSAMP_MIPFILTER = 7,
};
constexpr uint32_t DEVICE_SAMPLER_STATE_COUNT = 16;
constexpr uint32_t DEVICE_SAMPLER_STAGES = 8;
enum DeviceTextureFilter : uint32_t { DTEXF_NONE = 0, DTEXF_POINT = 1, DTEXF_LINEAR = 2 };
enum DeviceTextureAddress : uint32_t {
    DTADDRESS_WRAP = 1,
    DTADDRESS_MIRROR = 2,
    DTADDRESS_CLAMP = 3,
    DTADDRESS_BORDER = 4,
};

// Texture-stage states (per stage 0..7): how a stage combines its arguments.
enum DeviceTextureStageState : uint32_t {
    DTSS_COLOROP = 1,
    DTSS_COLORARG1 = 2,
    DTSS_COLORARG2 = 3,
    DTSS_ALPHAOP = 4,
    DTSS_ALPHAARG1 = 5,
    DTSS_ALPHAARG2 = 6,
};
constexpr uint32_t DEVICE_TEXTURE_STAGE_STATE_COUNT = 33;
enum DeviceTextureOp : uint32_t {
    DTOP_DISABLE = 1,
    DTOP_SELECTARG1 = 2,
    DTOP_SELECTARG2 = 3,
    DTOP_MODULATE = 4,
    DTOP_MODULATE2X = 5,
    DTOP_MODULATE4X = 6,
    DTOP_ADD = 7,
    DTOP_ADDSIGNED = 8,
    DTOP_SUBTRACT = 10,
};
// Stage arguments; the two modifier bits may be or-ed in.
enum DeviceTextureArg : uint32_t {
    DTA_DIFFUSE = 0,
    DTA_CURRENT = 1,
    DTA_TEXTURE = 2,
    DTA_TFACTOR = 3,
    DTA_COMPLEMENT = 0x10,
    DTA_ALPHAREPLICATE = 0x20,
};

// Transforms.
enum DeviceTransform : uint32_t { DTS_VIEW = 2, DTS_PROJECTION = 3, DTS_WORLD = 256 };

// Flexible vertex format bits. Elements lie in this order in a vertex:
// position (x, y, z floats; or x, y, z, rhw for a transformed position),
// normal (3 floats), diffuse (ARGB word), texture coordinates (u, v floats).
constexpr uint32_t DFVF_XYZ = 0x2, DFVF_XYZRHW = 0x4, DFVF_NORMAL = 0x10, DFVF_DIFFUSE = 0x40,
                   DFVF_TEX1 = 0x100;

enum DevicePrimitive : uint32_t {
    DPT_POINTLIST = 1,
    DPT_LINELIST = 2,
    DPT_LINESTRIP = 3,
    DPT_TRIANGLELIST = 4,
    DPT_TRIANGLESTRIP = 5,
    DPT_TRIANGLEFAN = 6,
};

// Pixel formats of textures and surfaces.
enum DeviceFormat : uint32_t {
    DFMT_UNKNOWN = 0,
    DFMT_A8R8G8B8 = 21,
    DFMT_X8R8G8B8 = 22,
    DFMT_A4R4G4B4 = 26,
    DFMT_D32 = 71,
    DFMT_D24S8 = 75,
    DFMT_D16 = 80,
    DFMT_R16F = 111,
    DFMT_R32F = 114,
    DFMT_DXT1 = 0x31545844,
    DFMT_DXT2 = 0x32545844,
    DFMT_DXT3 = 0x33545844,
    DFMT_DXT4 = 0x34545844,
    DFMT_DXT5 = 0x35545844,
};

enum DevicePool : uint32_t { DPOOL_DEFAULT = 0, DPOOL_MANAGED = 1, DPOOL_SYSTEMMEM = 2 };
constexpr uint32_t DUSAGE_RENDERTARGET = 0x1, DUSAGE_DEPTHSTENCIL = 0x2, DUSAGE_WRITEONLY = 0x8,
                   DUSAGE_DYNAMIC = 0x200;
constexpr uint32_t DLOCK_READONLY = 0x10, DLOCK_NOOVERWRITE = 0x1000, DLOCK_DISCARD = 0x2000;
constexpr uint32_t DCLEAR_TARGET = 1, DCLEAR_ZBUFFER = 2, DCLEAR_STENCIL = 4;

constexpr uint32_t DPRESENT_INTERVAL_DEFAULT = 0;
constexpr uint32_t DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;
enum DeviceSwapEffect : uint32_t { DSWAP_DISCARD = 1, DSWAP_COPY = 3 };

// Behaviour flags of device creation.
constexpr uint32_t DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20, DCREATE_HARDWARE_VERTEXPROCESSING = 0x40,
                   DCREATE_FPU_PRESERVE = 0x02;

// Raster capability bits the runner reads.
constexpr uint32_t DPRASTERCAPS_FOGVERTEX = 0x80, DPRASTERCAPS_FOGTABLE = 0x100;

struct PresentParameters {
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    DeviceFormat backBufferFormat = DFMT_UNKNOWN;
    uint32_t backBufferCount = 0;
    uint32_t multiSampleType = 0;  // samples, 0 for none
    uint32_t swapEffect = 0;
    bool windowed = false;
    bool enableAutoDepthStencil = false;
    DeviceFormat autoDepthStencilFormat = DFMT_UNKNOWN;
    uint32_t presentationInterval = 0;
};

struct DeviceCaps {
    uint32_t rasterCaps = 0;
    uint32_t vertexShaderVersion = 0;
    uint32_t pixelShaderVersion = 0;
    uint32_t numSimultaneousRTs = 1;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    // Drawing into the back buffer gives the pixels that drawing into an
    // off-screen target of its size gives (orientation, rasterisation ties,
    // alpha kept).
    bool backBufferDrawsAsTarget = false;
    // Quads that leave every pixel of their target as it was may be left
    // out: the device gives nothing back for them but the pixels (a device
    // that records its calls keeps every one).
    bool unseenQuadsLeftOut = false;
};

struct DeviceViewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

// A rectangle in pixels, right and bottom exclusive.
struct DeviceRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DeviceDisplayMode {
    uint32_t width = 0, height = 0, refreshRate = 0;
    DeviceFormat format = DFMT_UNKNOWN;
};

struct DeviceLockedRect {
    int32_t pitch = 0;
    void* bits = nullptr;
};

// Every device object is reference counted: a creating call or a getter hands
// out one reference, Release gives it back, and the object goes when the last
// one is gone. Objects bound to the device (render targets, the depth surface,
// textures on stages, the vertex stream) are also held by the device while
// bound, so releasing them while in use is safe.
class DeviceObject {
public:
    DeviceObject() = default;
    DeviceObject(const DeviceObject&) = delete;
    DeviceObject& operator=(const DeviceObject&) = delete;

    uint32_t AddRef() { return ++references; }
    uint32_t Release() {
        uint32_t left = --references;
        if (left == 0) delete this;
        return left;
    }
    uint32_t References() const { return references; }

protected:
    virtual ~DeviceObject() = default;

private:
    uint32_t references = 1;
};

enum class DeviceSurfaceKind : uint8_t { BackBuffer, AutoDepth, TextureLevel, RenderTarget, DepthStencil };

class DeviceSurface : public DeviceObject {
public:
    uint32_t width = 0, height = 0;
    DeviceFormat format = DFMT_UNKNOWN;
    uint32_t samples = 0;
    DeviceSurfaceKind kind = DeviceSurfaceKind::RenderTarget;
};

class DeviceTexture : public DeviceObject {
public:
    uint32_t width = 0, height = 0, levels = 1;
    DeviceFormat format = DFMT_UNKNOWN;
    uint32_t usage = 0;
    DevicePool pool = DPOOL_DEFAULT;

    // One reference to the surface of a level.
    virtual DeviceResult GetSurfaceLevel(uint32_t level, DeviceSurface** surface) = 0;
    virtual DeviceResult LockRect(uint32_t level, DeviceLockedRect* locked, const DeviceRect* rect,
                                  uint32_t flags) = 0;
    virtual DeviceResult UnlockRect(uint32_t level) = 0;
};

class DeviceVertexBuffer : public DeviceObject {
public:
    uint32_t length = 0;  // bytes
    uint32_t usage = 0;
    uint32_t fvf = 0;
    DevicePool pool = DPOOL_DEFAULT;

    // A pointer to `size` bytes from `offset` (size 0: to the end).
    virtual DeviceResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
    virtual DeviceResult Unlock() = 0;
};

// Vertex declarations: the layout of a vertex given element by element, for
// the vertex formats that scripts build. A declaration is used for drawing
// while the flexible vertex format is 0.
enum DeviceDeclType : uint8_t {
    DDECLTYPE_FLOAT1 = 0,
    DDECLTYPE_FLOAT2 = 1,
    DDECLTYPE_FLOAT3 = 2,
    DDECLTYPE_FLOAT4 = 3,
    DDECLTYPE_D3DCOLOR = 4,  // an ARGB word, read as red, green, blue, alpha 0..1
    DDECLTYPE_UBYTE4 = 5,    // four bytes, read as 0..255
    DDECLTYPE_UNUSED = 17,
};
enum DeviceDeclUsage : uint8_t {
    DDECLUSAGE_POSITION = 0,
    DDECLUSAGE_BLENDWEIGHT = 1,
    DDECLUSAGE_BLENDINDICES = 2,
    DDECLUSAGE_NORMAL = 3,
    DDECLUSAGE_PSIZE = 4,
    DDECLUSAGE_TEXCOORD = 5,
    DDECLUSAGE_TANGENT = 6,
    DDECLUSAGE_BINORMAL = 7,
    DDECLUSAGE_TESSFACTOR = 8,
    DDECLUSAGE_POSITIONT = 9,
    DDECLUSAGE_COLOR = 10,
    DDECLUSAGE_FOG = 11,
    DDECLUSAGE_DEPTH = 12,
    DDECLUSAGE_SAMPLE = 13,
};
struct DeviceVertexElement {
    uint16_t stream = 0;
    uint16_t offset = 0;
    uint8_t type = DDECLTYPE_UNUSED;
    uint8_t method = 0;
    uint8_t usage = 0;
    uint8_t usageIndex = 0;
};
// The element that ends a declaration's list.
constexpr DeviceVertexElement DDECL_END = {0xFF, 0, DDECLTYPE_UNUSED, 0, 0, 0};
// Bytes of an element type; 0 for an unknown one.
uint32_t Device_DeclTypeSize(uint32_t type);

class DeviceVertexDeclaration : public DeviceObject {
public:
    std::vector<DeviceVertexElement> elements;  // without the end marker
};
// Copies a declaration's elements up to the end marker. False for an element
// of another stream or of an unknown type, or past 64 elements.
bool Device_ReadDeclElements(const DeviceVertexElement* list, std::vector<DeviceVertexElement>* elements);

// Shader programs. A program is compiled (Graphics_ShaderCompile) into the
// device's own source form together with the layout of its constants. The
// device keeps register files as the runner's shader interface knows them:
// per program kind, float registers of four floats, integer registers of four
// integers and boolean registers, set by index. Before each draw the device
// hands every constant of the current programs the registers it occupies.
enum DeviceRegisterSet : uint8_t { DREGSET_BOOL = 0, DREGSET_INT4 = 1, DREGSET_FLOAT4 = 2, DREGSET_SAMPLER = 3 };
constexpr uint32_t DEVICE_VERTEX_FLOAT_REGISTERS = 256;
constexpr uint32_t DEVICE_PIXEL_FLOAT_REGISTERS = 224;
constexpr uint32_t DEVICE_INT_REGISTERS = 16;
constexpr uint32_t DEVICE_BOOL_REGISTERS = 16;

// The parameter classes and types of a constant's description.
enum ShaderParameterClass : uint32_t {
    SHADER_CLASS_SCALAR = 0,
    SHADER_CLASS_VECTOR = 1,
    SHADER_CLASS_MATRIX_ROWS = 2,
    SHADER_CLASS_MATRIX_COLUMNS = 3,
    SHADER_CLASS_OBJECT = 4,
    SHADER_CLASS_STRUCT = 5,
};
enum ShaderParameterType : uint32_t {
    SHADER_TYPE_VOID = 0,
    SHADER_TYPE_BOOL = 1,
    SHADER_TYPE_INT = 2,
    SHADER_TYPE_FLOAT = 3,
    SHADER_TYPE_SAMPLER = 10,
    SHADER_TYPE_SAMPLER1D = 11,
    SHADER_TYPE_SAMPLER2D = 12,
    SHADER_TYPE_SAMPLER3D = 13,
    SHADER_TYPE_SAMPLERCUBE = 14,
};

// One constant of a compiled program: its description and where its
// registers lie in the program's constant block (register k of the constant
// is `registerBytes` bytes at blockOffset + k x registerStride). A sampler's
// register is the texture stage it samples.
struct ShaderConstant {
    std::string name;
    uint8_t registerSet = DREGSET_FLOAT4;
    uint32_t registerIndex = 0;
    uint32_t registerCount = 0;
    uint32_t parameterClass = SHADER_CLASS_SCALAR;
    uint32_t parameterType = SHADER_TYPE_FLOAT;
    uint32_t rows = 1, columns = 1, elements = 1;
    uint32_t bytes = 0;
    uint32_t blockOffset = 0;
    uint32_t registerStride = 16;
    uint32_t registerBytes = 16;
};

// A vertex-program input: the declaration usage and usage index that feed it.
struct ShaderInput {
    uint32_t location = 0;
    uint8_t usage = DDECLUSAGE_POSITION;
    uint8_t usageIndex = 0;
};

enum DeviceShaderKind : uint8_t { DSHADER_VERTEX = 0, DSHADER_PIXEL = 1 };

struct ShaderCode {
    DeviceShaderKind kind = DSHADER_VERTEX;
    std::string source;     // the program in the device's shading language
    std::string blockName;  // the block of the constants; empty when it has none
    uint32_t blockSize = 0;
    std::vector<ShaderConstant> constants;  // in register order of each set
    std::vector<ShaderInput> inputs;        // vertex programs only
};

// Fixed-function lighting: a material, up to DEVICE_LIGHTS lights switched
// on one by one, and the ambient render state. Colours are 0..1 floats.
struct DeviceColourValue {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};
struct DeviceMaterial {
    DeviceColourValue diffuse, ambient, specular, emissive;
    float power = 0.0f;
};
enum DeviceLightType : uint32_t { DLIGHT_POINT = 1, DLIGHT_SPOT = 2, DLIGHT_DIRECTIONAL = 3 };
struct DeviceLight {
    uint32_t type = DLIGHT_DIRECTIONAL;
    DeviceColourValue diffuse, specular, ambient;
    float position[3] = {};
    float direction[3] = {};  // where the light travels
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
    float theta = 0.0f, phi = 0.0f;  // a spot's inner and outer cone angles, radians
};
constexpr uint32_t DEVICE_LIGHTS = 8;

class DeviceShader : public DeviceObject {
public:
    DeviceShaderKind kind = DSHADER_VERTEX;
};

class IRenderDevice : public DeviceObject {
public:
    // Frame and presentation.
    virtual DeviceResult TestCooperativeLevel() = 0;
    virtual DeviceResult Reset(const PresentParameters& parameters) = 0;
    virtual DeviceResult BeginScene() = 0;
    virtual DeviceResult EndScene() = 0;
    virtual DeviceResult Present() = 0;
    virtual void GetCaps(DeviceCaps* caps) = 0;
    virtual bool CheckMultiSampleType(uint32_t samples) = 0;
    // A human-readable name of the driver behind the device.
    virtual const char* DriverName() = 0;

    // Resources.
    virtual DeviceResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                       DeviceFormat format, DevicePool pool, DeviceTexture** texture) = 0;
    virtual DeviceResult CreateRenderTarget(uint32_t width, uint32_t height, DeviceFormat format,
                                            uint32_t samples, bool lockable, DeviceSurface** surface) = 0;
    virtual DeviceResult CreateDepthStencilSurface(uint32_t width, uint32_t height, DeviceFormat format,
                                                   uint32_t samples, DeviceSurface** surface) = 0;
    virtual DeviceResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, DevicePool pool,
                                            DeviceVertexBuffer** buffer) = 0;

    // Render targets. Setting render target 0 also sets the viewport to the
    // whole of the new target.
    virtual DeviceResult SetRenderTarget(uint32_t index, DeviceSurface* surface) = 0;
    virtual DeviceResult GetRenderTarget(uint32_t index, DeviceSurface** surface) = 0;
    virtual DeviceResult SetDepthStencilSurface(DeviceSurface* surface) = 0;
    virtual DeviceResult GetDepthStencilSurface(DeviceSurface** surface) = 0;
    // Copies (and scales) a rectangle between surfaces; null rectangles mean
    // the whole surface. `filter` is a DeviceTextureFilter.
    virtual DeviceResult StretchRect(DeviceSurface* source, const DeviceRect* sourceRect,
                                     DeviceSurface* destination, const DeviceRect* destinationRect,
                                     uint32_t filter) = 0;
    // Reads a rectangle of a colour surface as ARGB words (blue in the low
    // byte), rows top to bottom, `pitch` bytes apart.
    virtual DeviceResult ReadSurface(DeviceSurface* surface, const DeviceRect& rect, void* pixels,
                                     uint32_t pitch) = 0;

    // State.
    virtual DeviceResult SetRenderState(uint32_t state, uint32_t value) = 0;
    virtual DeviceResult SetSamplerState(uint32_t stage, uint32_t state, uint32_t value) = 0;
    virtual DeviceResult SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) = 0;
    virtual DeviceResult SetTexture(uint32_t stage, DeviceTexture* texture) = 0;
    virtual DeviceResult SetTransform(DeviceTransform kind, const float matrix[16]) = 0;
    virtual DeviceResult SetViewport(const DeviceViewport& viewport) = 0;
    virtual DeviceResult GetViewport(DeviceViewport* viewport) = 0;
    // While DRS_SCISSORTESTENABLE is on, clears and draws change only the
    // pixels of the rectangle (within the viewport). A device that draws
    // nothing may ignore it.
    virtual DeviceResult SetScissorRect(const DeviceRect&) { return DEVICE_OK; }
    // Lighting of the fixed pipeline (while DRS_LIGHTING is on): vertices
    // are lit in eye space from the material, the enabled lights and
    // DRS_AMBIENT; a vertex colour, when the format has one, stands for the
    // material's diffuse colour.
    virtual DeviceResult SetMaterial(const DeviceMaterial& material) = 0;
    virtual DeviceResult SetLight(uint32_t index, const DeviceLight& light) = 0;
    virtual DeviceResult LightEnable(uint32_t index, bool enable) = 0;

    // Drawing. Clear works on the viewport of the current targets.
    virtual DeviceResult Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;
    virtual DeviceResult SetFVF(uint32_t fvf) = 0;
    virtual DeviceResult SetStreamSource(uint32_t stream, DeviceVertexBuffer* buffer, uint32_t offset,
                                         uint32_t stride) = 0;
    virtual DeviceResult DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    virtual DeviceResult DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices,
                                         uint32_t stride) = 0;

    // Vertex declarations: `elements` ends with DDECL_END.
    virtual DeviceResult CreateVertexDeclaration(const DeviceVertexElement* elements,
                                                 DeviceVertexDeclaration** declaration) = 0;
    virtual DeviceResult SetVertexDeclaration(DeviceVertexDeclaration* declaration) = 0;

    // Programs. With both a vertex and a pixel program set, they draw in
    // place of the fixed pipeline; null sets the fixed pipeline back.
    virtual DeviceResult CreateVertexShader(const ShaderCode& code, DeviceShader** shader) = 0;
    virtual DeviceResult CreatePixelShader(const ShaderCode& code, DeviceShader** shader) = 0;
    virtual DeviceResult SetVertexShader(DeviceShader* shader) = 0;
    virtual DeviceResult SetPixelShader(DeviceShader* shader) = 0;
    // `count` registers from `start`: four values each for floats and
    // integers, one value each for booleans.
    virtual DeviceResult SetShaderConstantF(DeviceShaderKind kind, uint32_t start, const float* values,
                                            uint32_t count) = 0;
    virtual DeviceResult SetShaderConstantI(DeviceShaderKind kind, uint32_t start, const int32_t* values,
                                            uint32_t count) = 0;
    virtual DeviceResult SetShaderConstantB(DeviceShaderKind kind, uint32_t start, const int32_t* values,
                                            uint32_t count) = 0;
};

// The register files of a device, with the checked writes every device uses.
struct ShaderRegisterFiles {
    float floats[2][DEVICE_VERTEX_FLOAT_REGISTERS][4] = {};
    int32_t ints[2][DEVICE_INT_REGISTERS][4] = {};
    int32_t bools[2][DEVICE_BOOL_REGISTERS] = {};

    static uint32_t FloatCount(DeviceShaderKind kind) {
        return kind == DSHADER_VERTEX ? DEVICE_VERTEX_FLOAT_REGISTERS : DEVICE_PIXEL_FLOAT_REGISTERS;
    }
    DeviceResult SetF(DeviceShaderKind kind, uint32_t start, const float* values, uint32_t count);
    DeviceResult SetI(DeviceShaderKind kind, uint32_t start, const int32_t* values, uint32_t count);
    DeviceResult SetB(DeviceShaderKind kind, uint32_t start, const int32_t* values, uint32_t count);
    // Fills a program's constant block from the registers of its kind.
    void FillBlock(const ShaderCode& code, uint8_t* block) const;
};

// Bytes per vertex of a flexible vertex format: 12 for a position, 16 for a
// transformed position, 12 for a normal, 4 for a diffuse colour and 8 for one
// set of texture coordinates; other bits add nothing.
uint32_t Device_FVFStride(uint32_t fvf);

// Vertices that `count` primitives of a type use; 0 for an unknown type.
uint32_t Device_PrimitiveVertices(uint32_t type, uint32_t count);
