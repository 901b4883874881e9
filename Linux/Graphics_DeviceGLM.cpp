#include "Linux/Graphics_DeviceGLM.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_DeviceChecks.h"
#include "Files/Graphics/Graphics_DrawnArea.h"
#include "Linux/Graphics_DisplayM.h"
#include "Linux/Graphics_ProgramGLM.h"

// How the device's conventions become OpenGL's:
// - Pixel centres. The device puts pixel (i, j) at coordinate (i, j); OpenGL
//   at (i + 0.5, j + 0.5). Every position is moved half a pixel right and
//   down, so that the same coordinates cover the same pixels (a filled
//   rectangle from 10 to 21 covers pixels 10 to 20, ties going to the top and
//   the left edge).
// - Orientation. Off-screen targets keep their rows top to bottom in memory,
//   as the device does, so a target read back or sampled as a texture has
//   its first row on top; the window's back buffer has OpenGL's bottom-up
//   rows. The y axis of clip space flips with the kind of target, and the
//   winding that counts as the front follows it.
// - Depth. The device's clip depth runs 0..w; OpenGL's -w..w.

namespace {

class GLDevice;
std::vector<GLDevice*> LiveDevices;

class GLObject {
public:
    explicit GLObject(GLDevice* device);
    virtual ~GLObject();
    bool Live() const;
    GLDevice* owner;
};

struct FormatInfo {
    GLenum internal = 0, format = 0, type = 0;
    uint32_t bytes = 0;
};

FormatInfo ColourFormat(DeviceFormat format) {
    switch (format) {
        case DFMT_A8R8G8B8:
        case DFMT_X8R8G8B8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4};
        case DFMT_A4R4G4B4: return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2};
        default: return {};
    }
}

GLenum DepthFormat(DeviceFormat format) {
    switch (format) {
        case DFMT_D24S8: return GL_DEPTH24_STENCIL8;
        case DFMT_D16: return GL_DEPTH_COMPONENT16;
        case DFMT_D32: return GL_DEPTH_COMPONENT24;
        default: return 0;
    }
}

// A draw or clear is cut into at most this many parts; beyond that it is cut
// to the rectangle around them all.
constexpr size_t MOST_AREAS = 24;

// Clears of a whole depth-stencil buffer kept for later: what they clear and
// to what values.
struct PendingDepthClear {
    GLbitfield bits = 0;
    float z = 1.0f;
    GLint stencil = 0;

    void Record(uint32_t flags, float depth, uint32_t value) {
        if (flags & DCLEAR_ZBUFFER) bits |= GL_DEPTH_BUFFER_BIT, z = depth;
        if (flags & DCLEAR_STENCIL) bits |= GL_STENCIL_BUFFER_BIT, stencil = static_cast<GLint>(value);
    }
    // Makes them on the bound framebuffer (the caller marks its state dirty).
    void Make() {
        if (!bits) return;
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFFFFFFFF);
        glClearDepth(z);
        glClearStencil(stencil);
        glClear(bits);
        bits = 0;
    }
};

class GLSurface final : public DeviceSurface, public GLObject {
public:
    GLSurface(GLDevice* device, DeviceSurfaceKind k, uint32_t w, uint32_t h, DeviceFormat f, uint32_t s)
        : GLObject(device) {
        kind = k;
        width = w;
        height = h;
        format = f;
        samples = s;
    }
    ~GLSurface() override;

    GLuint renderbuffer = 0;
    GLuint texture = 0;  // a texture level's texture
    GLint level = 0;
    DeviceTexture* container = nullptr;  // held while the surface lives
    // A depth-stencil surface takes its memory when a draw first tests depth
    // or stencil on it (most targets of a 2-D game never do); clears before
    // then of the whole surface are remembered and made then.
    GLenum depthFormat = 0;
    bool hasStorage = true;
    PendingDepthClear pending;
};

class GLTexture final : public DeviceTexture, public GLObject {
public:
    GLTexture(GLDevice* device) : GLObject(device) {}
    ~GLTexture() override {
        if (Live() && name) glDeleteTextures(1, &name);
    }

    DeviceResult GetSurfaceLevel(uint32_t level, DeviceSurface** surface) override;
    DeviceResult LockRect(uint32_t level, DeviceLockedRect* locked, const DeviceRect* rect, uint32_t flags) override;
    DeviceResult UnlockRect(uint32_t level) override;

    uint32_t LevelWidth(uint32_t level) const { return std::max(1u, width >> level); }
    uint32_t LevelHeight(uint32_t level) const { return std::max(1u, height >> level); }
    // Gives the texture its memory, transparent black, if it has none yet.
    void MakeStorage();

    GLuint name = 0;
    FormatInfo info;
    // A render target takes its memory when it is first drawn into, sampled,
    // copied, read or locked: until then it is transparent black, and clears
    // of all of it to that leave it without (a room-sized surface that a game
    // makes and only clears costs nothing).
    bool hasStorage = true;
    // What a render target holds outside the part drawn since it was last
    // cleared whole: while `clearKnown`, every pixel outside `drawn` is
    // `clearColour`. Set by a clear of the whole texture; forgotten when
    // anything else writes into it (a lock, a copy).
    bool clearKnown = false;
    uint32_t clearColour = 0;
    DrawnTiles drawn;
    // The memory copy of each level that locks work on, kept from one lock
    // to the next so that a partial lock finds what the level holds. A lock
    // of whole rows that discards their contents (DLOCK_DISCARD) of a level
    // with no memory copy gets memory of those rows alone, not cleared, which
    // goes once they are sent: the level then lives in the GL texture alone
    // (readBack), and a later lock that keeps contents reads it back first.
    std::vector<std::unique_ptr<uint8_t[]>> shadow;
    std::vector<uint8_t> readBack;
    std::vector<std::unique_ptr<uint8_t[]>> bands;  // the rows of a discarding lock while it lasts
    std::vector<DeviceRect> lockedRect;
    std::vector<uint32_t> lockFlags;
    std::vector<uint8_t> locked;
};

class GLVertexBuffer final : public DeviceVertexBuffer, public GLObject {
public:
    GLVertexBuffer(GLDevice* device) : GLObject(device) {}
    ~GLVertexBuffer() override {
        if (Live() && name) glDeleteBuffers(1, &name);
    }

    DeviceResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
        if (!Live() || !DeviceCheck_LockVertexBuffer(length, locked, offset, &size, data)) return DEVICE_INVALID_CALL;
        if (flags & DLOCK_DISCARD) {
            discardPending = true;
            dirtyStart = 0;
            dirtyEnd = 0;
        }
        if (dirtyStart == dirtyEnd) {
            dirtyStart = offset;
            dirtyEnd = offset + size;
        } else {
            dirtyStart = std::min(dirtyStart, offset);
            dirtyEnd = std::max(dirtyEnd, offset + size);
        }
        locked = true;
        *data = shadow.data() + offset;
        return DEVICE_OK;
    }

    DeviceResult Unlock() override {
        if (!DeviceCheck_UnlockVertexBuffer(locked)) return DEVICE_INVALID_CALL;
        locked = false;
        return DEVICE_OK;
    }

    // Sends the part of [start, end) that was written since it was last sent.
    // The buffer is bound to GL_ARRAY_BUFFER.
    void Upload(uint32_t start, uint32_t end) {
        if (discardPending) {
            glBufferData(GL_ARRAY_BUFFER, length, nullptr, GL_STREAM_DRAW);
            discardPending = false;
        }
        uint32_t from = std::max(start, dirtyStart);
        uint32_t to = std::min(end, dirtyEnd);
        if (from >= to) return;
        glBufferSubData(GL_ARRAY_BUFFER, from, to - from, shadow.data() + from);
        if (from == dirtyStart) dirtyStart = to;
        if (dirtyStart >= dirtyEnd) dirtyStart = dirtyEnd = 0;
    }

    GLuint name = 0;
    std::vector<uint8_t> shadow;
    uint32_t dirtyStart = 0, dirtyEnd = 0;
    bool discardPending = false;
    bool locked = false;
};

class GLDeclaration final : public DeviceVertexDeclaration, public GLObject {
public:
    GLDeclaration(GLDevice* device) : GLObject(device) {}
};

class GLShader final : public DeviceShader, public GLObject {
public:
    GLShader(GLDevice* device, const ShaderCode& source) : GLObject(device), code(source) { kind = source.kind; }
    ~GLShader() override;

    ShaderCode code;
    GLuint name = 0;  // the compiled stage
};

// A vertex and a pixel program linked together.
struct LinkedProgram {
    GLShader* vertex = nullptr;
    GLShader* pixel = nullptr;
    GLuint program = 0;
    GLint clipAdjust = -1;
    GLint alphaTest = -1;
    GLuint blockIndex[2] = {GL_INVALID_INDEX, GL_INVALID_INDEX};
};

GLenum BlendFactor(uint32_t factor) {
    switch (factor) {
        case DBLEND_ZERO: return GL_ZERO;
        case DBLEND_ONE: return GL_ONE;
        case DBLEND_SRCCOLOR:
        case DBLEND_SRCCOLOR2: return GL_SRC_COLOR;
        case DBLEND_INVSRCCOLOR:
        case DBLEND_INVSRCCOLOR2: return GL_ONE_MINUS_SRC_COLOR;
        case DBLEND_SRCALPHA:
        case DBLEND_BOTHSRCALPHA: return GL_SRC_ALPHA;
        case DBLEND_INVSRCALPHA:
        case DBLEND_BOTHINVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case DBLEND_DESTALPHA: return GL_DST_ALPHA;
        case DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case DBLEND_DESTCOLOR: return GL_DST_COLOR;
        case DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        case DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
        case DBLEND_BLENDFACTOR: return GL_CONSTANT_COLOR;
        case DBLEND_INVBLENDFACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
        default: return GL_ZERO;
    }
}

GLenum BlendEquation(uint32_t op) {
    switch (op) {
        case DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
        case DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
        case DBLENDOP_MIN: return GL_MIN;
        case DBLENDOP_MAX: return GL_MAX;
        default: return GL_FUNC_ADD;
    }
}

GLenum Comparison(uint32_t value) {
    static const GLenum functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return value >= 1 && value <= 8 ? functions[value - 1] : GL_ALWAYS;
}

GLenum StencilOp(uint32_t value) {
    static const GLenum ops[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return value >= 1 && value <= 8 ? ops[value - 1] : GL_KEEP;
}

GLenum AddressMode(uint32_t value) {
    switch (value) {
        case DTADDRESS_MIRROR:
        case 5: return GL_MIRRORED_REPEAT;
        case DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
        case DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
        default: return GL_REPEAT;
    }
}

GLenum PrimitiveMode(uint32_t type) {
    switch (type) {
        case DPT_POINTLIST: return GL_POINTS;
        case DPT_LINELIST: return GL_LINES;
        case DPT_LINESTRIP: return GL_LINE_STRIP;
        case DPT_TRIANGLELIST: return GL_TRIANGLES;
        case DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
        default: return GL_TRIANGLE_FAN;
    }
}

void ColourOfARGB(uint32_t argb, float out[4]) {
    out[0] = static_cast<float>(argb >> 16 & 0xFF) / 255.0f;
    out[1] = static_cast<float>(argb >> 8 & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24 & 0xFF) / 255.0f;
}

float FloatOfBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void MultiplyRowMajor(float out[16], const float a[16], const float b[16]) {
    float result[16];
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++) {
            float sum = 0.0f;
            for (int k = 0; k < 4; k++) sum += a[row * 4 + k] * b[k * 4 + column];
            result[row * 4 + column] = sum;
        }
    std::memcpy(out, result, sizeof result);
}

// The inverse transpose of the upper 3 x 3 of a row-major matrix, row-major;
// zeros for a singular one.
void NormalMatrixOf(const float m[16], float out[9]) {
    double a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[6], g = m[8], h = m[9], i = m[10];
    double cofactors[9] = {e * i - f * h, -(d * i - f * g), d * h - e * g,  -(b * i - c * h), a * i - c * g,
                           -(a * h - b * g), b * f - c * e,  -(a * f - c * d), a * e - b * d};
    double determinant = a * cofactors[0] + b * cofactors[1] + c * cofactors[2];
    // The inverse is the transposed cofactors over the determinant, so its
    // transpose is the cofactors themselves over it.
    for (int k = 0; k < 9; k++)
        out[k] = determinant != 0.0 ? static_cast<float>(cofactors[k] / determinant) : 0.0f;
}

// A row vector (x, y, z, w) times a row-major matrix.
void TransformRow(const float v[3], float w, const float m[16], float out[3]) {
    for (int column = 0; column < 3; column++)
        out[column] = v[0] * m[column] + v[1] * m[4 + column] + v[2] * m[8 + column] + w * m[12 + column];
}

void Normalise3(float v[3]) {
    float size = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (size > 0.0f)
        for (int k = 0; k < 3; k++) v[k] /= size;
}

void Hold(DeviceObject** slot, DeviceObject* object) {
    if (object) object->AddRef();
    if (*slot) (*slot)->Release();
    *slot = object;
}

template <typename T>
void HoldAs(T*& slot, T* object) {
    DeviceObject* held = slot;
    Hold(&held, object);
    slot = static_cast<T*>(held);
}

// A test aid for measuring how many pixels a frame fills: with
// HOLLIN_FILL_MARKS set, every draw is counted by an occlusion query and
// every clear and copy by its area, and each presented frame writes
// "hollin-fill <frame> <pixels drawn> <pixels cleared> <pixels copied>
// <draws>" to standard error, then a line per target ("hollin-fill-target
// <width>x<height> <draws> <drawn> <cleared> <copied>") and one per draw that
// filled at least a quarter of the window ("hollin-fill-big <width>x<height>
// <pixels> <source blend> <destination blend> <stage 0's texture size>"), or
// clear of that many ("hollin-fill-big <width>x<height> <pixels> clear
// <colour as hex ARGB>"), in the order they were made.
struct FillTally {
    struct Draw {
        GLuint query;  // 0: a clear of `pixels`
        uint32_t width, height, source, destination, textureWidth, textureHeight;
        uint64_t pixels = 0;
    };
    struct Target {
        uint32_t width = 0, height = 0, draws = 0;
        uint64_t drawn = 0, cleared = 0, copied = 0;
    };
    bool on = false;
    uint64_t frame = 0;
    std::vector<GLuint> pool;
    std::vector<Draw> draws;
    std::vector<Target> targets;

    Target& Of(uint32_t width, uint32_t height) {
        for (Target& target : targets)
            if (target.width == width && target.height == height) return target;
        targets.push_back(Target{width, height});
        return targets.back();
    }
    GLuint Begin(uint32_t width, uint32_t height, uint32_t source, uint32_t destination, uint32_t textureWidth,
                 uint32_t textureHeight) {
        if (pool.empty()) {
            pool.resize(64);
            glGenQueries(static_cast<GLsizei>(pool.size()), pool.data());
        }
        GLuint query = pool.back();
        pool.pop_back();
        draws.push_back(Draw{query, width, height, source, destination, textureWidth, textureHeight});
        glBeginQuery(GL_SAMPLES_PASSED, query);
        return query;
    }
    void End() { glEndQuery(GL_SAMPLES_PASSED); }
    void Cleared(uint32_t width, uint32_t height, uint64_t pixels, uint32_t argb) {
        Of(width, height).cleared += pixels;
        draws.push_back(Draw{0, width, height, argb, 0, 0, 0, pixels});
    }
    void Report(uint32_t windowWidth, uint32_t windowHeight) {
        uint64_t drawn = 0, cleared = 0, copied = 0;
        size_t made = 0;
        std::vector<std::string> big;
        for (const Draw& draw : draws) {
            if (draw.query == 0) {
                if (draw.pixels * 4 >= uint64_t{windowWidth} * windowHeight) {
                    char colour[16];
                    std::snprintf(colour, sizeof colour, "%08x", draw.source);
                    big.push_back("hollin-fill-big " + std::to_string(draw.width) + "x" +
                                  std::to_string(draw.height) + " " + std::to_string(draw.pixels) + " clear " +
                                  colour + "\n");
                }
                continue;
            }
            made++;
            GLuint pixels = 0;
            glGetQueryObjectuiv(draw.query, GL_QUERY_RESULT, &pixels);
            pool.push_back(draw.query);
            Target& target = Of(draw.width, draw.height);
            target.draws++;
            target.drawn += pixels;
            if (uint64_t{pixels} * 4 >= uint64_t{windowWidth} * windowHeight)
                big.push_back("hollin-fill-big " + std::to_string(draw.width) + "x" + std::to_string(draw.height) +
                              " " + std::to_string(pixels) + " " + std::to_string(draw.source) + " " +
                              std::to_string(draw.destination) + " " + std::to_string(draw.textureWidth) + "x" +
                              std::to_string(draw.textureHeight) + "\n");
        }
        for (const Target& target : targets) {
            drawn += target.drawn;
            cleared += target.cleared;
            copied += target.copied;
        }
        std::fprintf(stderr, "hollin-fill %llu %llu %llu %llu %zu\n", static_cast<unsigned long long>(frame),
                     static_cast<unsigned long long>(drawn), static_cast<unsigned long long>(cleared),
                     static_cast<unsigned long long>(copied), made);
        for (const Target& target : targets)
            std::fprintf(stderr, "hollin-fill-target %ux%u %u %llu %llu %llu\n", target.width, target.height,
                         target.draws, static_cast<unsigned long long>(target.drawn),
                         static_cast<unsigned long long>(target.cleared),
                         static_cast<unsigned long long>(target.copied));
        for (const std::string& line : big) std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        draws.clear();
        targets.clear();
        frame++;
    }
};

class GLDevice final : public IRenderDevice {
public:
    friend void ::GLDevice_UseGeneralProgram(IRenderDevice* device, bool general);
    friend size_t(::GLDevice_GeneratedProgramCount)(IRenderDevice* device);
    friend size_t(::GLDevice_DroppedClears)(IRenderDevice* device);
    friend size_t(::GLDevice_DroppedDraws)(IRenderDevice* device);
    friend size_t(::GLDevice_OpaqueRuns)(IRenderDevice* device);
    friend size_t(::GLDevice_OneQuadDraws)(IRenderDevice* device);
    friend void ::GLDevice_MakeDrawsAsGiven(IRenderDevice* device, bool given);
    friend size_t(::GLDevice_NearestTexelDraws)(IRenderDevice* device);
    friend size_t(::GLDevice_LeftOutDraws)(IRenderDevice* device);
    friend size_t(::GLDevice_UnblendedDraws)(IRenderDevice* device);
    friend void ::GLDevice_DropDrawing(IRenderDevice* device, bool drop);
    GLDevice(PlatformWindow* window, const PresentParameters& parameters);
    bool Initialise();

    bool contextAlive = true;
    // Draws and clears are dropped whole (GLDevice_DropDrawing).
    bool droppingDrawing = false;
    PlatformWindow* window;
    std::vector<GLObject*> objects;

    DeviceResult TestCooperativeLevel() override { return DEVICE_OK; }
    DeviceResult Reset(const PresentParameters& parameters) override;
    DeviceResult BeginScene() override { return DEVICE_OK; }
    DeviceResult EndScene() override { return DEVICE_OK; }
    DeviceResult Present() override;
    void GetCaps(DeviceCaps* caps) override { *caps = this->caps; }
    bool CheckMultiSampleType(uint32_t samples) override {
        return samples == 0 || samples <= static_cast<uint32_t>(maxSamples);
    }
    const char* DriverName() override { return driverName.c_str(); }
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
    DeviceResult SetMaterial(const DeviceMaterial& material) override;
    DeviceResult SetLight(uint32_t index, const DeviceLight& light) override;
    DeviceResult LightEnable(uint32_t index, bool enable) override;
    DeviceResult GetViewport(DeviceViewport* viewport) override {
        *viewport = this->viewport;
        return DEVICE_OK;
    }
    DeviceResult SetScissorRect(const DeviceRect& rect) override {
        scissor = {rect.left, rect.top, rect.right, rect.bottom};
        return DEVICE_OK;
    }
    DeviceResult Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
    DeviceResult SetFVF(uint32_t fvf) override {
        this->fvf = fvf;
        return DEVICE_OK;
    }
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
                                    uint32_t count) override {
        return registers.SetF(kind, start, values, count);
    }
    DeviceResult SetShaderConstantI(DeviceShaderKind kind, uint32_t start, const int32_t* values,
                                    uint32_t count) override {
        return registers.SetI(kind, start, values, count);
    }
    DeviceResult SetShaderConstantB(DeviceShaderKind kind, uint32_t start, const int32_t* values,
                                    uint32_t count) override {
        return registers.SetB(kind, start, values, count);
    }

    // A program is going away: the links made with it go too.
    void ForgetShader(GLShader* shader);
    // A texture is about to change: draws held that sample it are made
    // first.
    void TextureChanges(const DeviceTexture* texture);

private:
    ~GLDevice() override;

    void SetDefaultStates();
    void MakeBackBuffer();
    // Binds the current targets for drawing; false when they cannot be drawn
    // into (an incomplete combination).
    bool BindTargets();
    // Gives the current depth-stencil surface its memory, if it has none yet.
    void RealiseDepth();
    // Makes the clears of the window's depth and stencil that wait for a draw
    // testing them (see Clear).
    void SettleWindowDepth();
    // Attaches a colour surface to an attachment point of the bound framebuffer.
    static void AttachColour(GLenum target, GLenum attachment, GLSurface* surface);
    // The surface's framebuffer for a copy; 0 for the back buffer.
    GLuint BindCopyFramebuffer(GLenum target, GLuint framebuffer, GLSurface* surface);
    void Drawable(int* width, int* height);
    void ApplyViewport();
    void ApplyState();
    void ApplySamplers();
    // Whether the draw about to be made of these vertices takes stage 0's
    // texture by the nearest texel though its filters are bilinear: the fixed
    // pipeline samples a texture of one level, and every pixel the draw
    // covers samples a texel centre, where the two filters give the one
    // texel (DrawnArea_SamplesTexelCentres); the nearest costs a software
    // rasteriser a third less.
    bool SamplesNearestTexel(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride) const;
    // Sets what the next draw takes stage 0's texels by.
    void TakeNearestTexel(bool nearest);
    // The alpha bytes of a draw's vertices: whether each is 255, whether
    // each is 0 (neither when the format brings no colour).
    struct VertexAlphas {
        bool opaque = false, clear = false;
    };
    VertexAlphas AlphasOf(const uint8_t* vertices, uint32_t count, uint32_t stride) const;
    // Whether stage 0's alpha is the vertices' alpha itself: from them and
    // from the absent texture (which reads as opaque white) alone.
    bool AlphaIsTheVertices() const;
    // Whether stage 0's alpha is the vertices' alpha times something of at
    // most 1 (the texture's, a modulation), so that it is 0 where theirs is.
    bool AlphaScalesByTheVertices() const;
    // Whether blending gives the source as it is and the target no weight
    // for a source of full alpha.
    bool BlendGivesOpaqueSource() const;
    // Whether the draw about to be made of these vertices leaves its target
    // as it was: a source of no alpha whose blend keeps the target, and
    // nothing else written. Such a draw is not made.
    bool DrawLeavesTargetAsItIs(const uint8_t* vertices, uint32_t count, uint32_t stride) const;
    // Whether the draw about to be made of these vertices writes its source
    // as it is, so that blending can be off: the fixed pipeline without a
    // texture, of full alpha at every vertex, under a blend that gives the
    // source of full alpha as it is (source over, one and zero). A software
    // rasteriser then need not read the target.
    bool SourceReplacesTarget(const uint8_t* vertices, uint32_t count, uint32_t stride) const;
    // Sets whether the next draw blends (blending off overrides the state).
    void TakeBlendingOff(bool off);
    // The bytes per vertex that the current format reads (0 when nothing can
    // be drawn with it).
    uint32_t FormatStride() const;
    bool ReadyToDraw();
    // A texture bound for sampling that is also a target of the draw is
    // sampled from a copy of itself taken just before the draw (OpenGL does
    // not say what a draw reads from a texture it writes).
    void SampleCopiesOfTargets(bool programmable);
    // glDrawArrays of the bound vertices; a list in pieces that the driver
    // handles well.
    void DrawArraysInPieces(uint32_t type, uint32_t vertices);
    void SetAttributes(uintptr_t base, uint32_t stride);
    void SetFixedAttributes(uint32_t fvf, uintptr_t base, uint32_t stride);
    void SetDeclarationAttributes(uintptr_t base, uint32_t stride);
    // The fixed pipeline's program for the state (generated, or the general
    // one when asked for or when the driver refuses the generated one); null
    // when there is none.
    const FixedProgram* FixedProgramFor(const FixedProgramState& state);
    // The linked pair of the current programs; null for the fixed pipeline.
    LinkedProgram* CurrentProgram();
    void ApplyProgramConstants(LinkedProgram* linked);
    void ApplyLighting(const FixedProgram& program, const float worldView[16]);
    // The colour a vertex format without one draws with.
    void NoVertexColour();
    // Makes the back buffer's alpha opaque as presenting left it to do (see
    // Present), before anything reads or draws into it.
    void SettlePresentedAlpha();
    // Whether the first target is the back buffer, and whether a clear of it
    // now covers its every pixel.
    bool DrawsToBackBuffer() const {
        return renderTargets[0] && renderTargets[0]->kind == DeviceSurfaceKind::BackBuffer;
    }
    // Whether the viewport covers a target of that size (the back buffer's:
    // the viewport is stretched over the drawable as the back buffer is).
    bool ViewportCovers(uint32_t width, uint32_t height) const;
    bool ViewportCoversBackBuffer() const {
        return ViewportCovers(parameters.backBufferWidth, parameters.backBufferHeight);
    }

    std::string driverName;
    DeviceCaps caps;
    GLint maxSamples = 0;
    PresentParameters parameters;

    uint32_t renderStates[DEVICE_RENDER_STATE_COUNT] = {};
    uint32_t samplerStates[DEVICE_SAMPLER_STAGES][DEVICE_SAMPLER_STATE_COUNT] = {};
    uint32_t stageStates[8][DEVICE_TEXTURE_STAGE_STATE_COUNT] = {};
    float world[16], view[16], projection[16];
    DeviceMaterial material;
    DeviceLight lights[DEVICE_LIGHTS];
    bool lightEnabled[DEVICE_LIGHTS] = {};
    DeviceViewport viewport;
    uint32_t fvf = 0;
    DeviceTexture* textures[DEVICE_SAMPLER_STAGES] = {};
    DeviceSurface* renderTargets[4] = {};
    DeviceSurface* depthStencil = nullptr;
    DeviceSurface* backBuffer = nullptr;
    DeviceSurface* autoDepth = nullptr;
    DeviceVertexBuffer* stream = nullptr;
    uint32_t streamOffset = 0, streamStride = 0;
    DeviceVertexDeclaration* declaration = nullptr;
    GLShader* vertexShader = nullptr;
    GLShader* pixelShader = nullptr;
    ShaderRegisterFiles registers;
    std::vector<LinkedProgram> linked;
    GLuint constantBuffers[2] = {};
    std::vector<uint8_t> blockBytes;
    uint32_t attributeArrays = 0;  // vertex attribute arrays enabled, one bit per location

    GLuint vertexArray = 0;
    GLuint drawFramebuffer = 0, readFramebuffer = 0, copyFramebuffer = 0;
    GLuint immediateBuffer = 0;
    GLuint samplers[DEVICE_SAMPLER_STAGES] = {};
    // The copies of targets that stages sample, made when first needed.
    struct TargetCopy {
        GLuint name = 0;
        uint32_t width = 0, height = 0;
        DeviceFormat format = DFMT_UNKNOWN;
    };
    TargetCopy targetCopies[DEVICE_SAMPLER_STAGES];
    // The general fixed-pipeline programs (made when first asked for) and
    // the programs generated for each state key, made on first use.
    FixedProgram smooth, flat;
    std::unordered_map<uint64_t, FixedProgram> generated;
    bool generalOnly = false;
    bool generalRefused[2] = {false, false};
    bool drawable = true;  // the fixed pipeline's program for the state exists

    bool targetsDirty = true;
    bool targetsComplete = false;
    bool drawingToWindow = true;
    // Clip space is laid over the target with its first row on top: always
    // for off-screen targets, for the window when the driver can put the
    // origin of window coordinates at the upper left (the rasteriser then
    // decides the same ties in both, so both give the same pixels).
    bool rowsTopDown = false;
    bool clipControl = false;
    bool windowAlpha = false;  // the window's back buffer keeps alpha
    bool windowShowsAlpha = true;  // the window can show that alpha through
    // A presented frame's alpha not yet made opaque: the window shows none of
    // it, so it is made opaque only when the back buffer is next read, drawn
    // into or copied before a clear covers it all.
    bool presentedAlphaPending = false;
    // Clears of the whole window's depth and stencil made before any draw
    // tests them since: a software rasteriser fills every tile's depth on a
    // clear, and most frames of a 2-D game never test depth.
    PendingDepthClear windowDepth;
    // What a fixed-pipeline draw reads of the device's state, kept for a draw
    // made later (its texture held).
    struct DrawState {
        uint32_t render[DEVICE_RENDER_STATE_COUNT];
        uint32_t stage[DEVICE_TEXTURE_STAGE_STATE_COUNT];
        uint32_t sampler[DEVICE_SAMPLER_STATE_COUNT];
        DeviceTexture* texture = nullptr;
        float world[16], view[16], projection[16];
        DeviceViewport viewport;
        PixelArea scissor;
        uint32_t fvf = 0;
    };
    // The current state, its texture held for the copy.
    DrawState CurrentDrawState() const;
    // Puts a kept state back as the current one.
    void InstallDrawState(const DrawState& state);
    // A draw into the window held with the clear under it, with the vertices
    // and state it was given and the pixels it may change.
    struct HeldDraw {
        DrawState state;
        uint32_t type = 0, count = 0, stride = 0;
        bool inPieces = false;  // drawn from a stream: lists in pieces
        std::vector<uint8_t> vertices;
        PixelArea area;
    };
    // A clear of the window's colours not yet made, with the fixed-pipeline
    // draws made over it since (a few): a frame's clears are nearly always
    // followed by another clear or an opaque draw over the same pixels, and a
    // room's background may lie under an opaque gradient; each is a pass
    // over them for a software rasteriser. They are made before anything
    // else reads or changes the window or what they sample (see HoldClear,
    // HoldDraw), or dropped once a later clear or draw leaves none of their
    // pixels to them.
    struct HeldClear {
        bool on = false;
        PixelArea area;
        uint32_t argb = 0;
        std::vector<HeldDraw> draws;
        size_t dropped = 0, droppedDraws = 0;  // test aids' counts
    } heldClear;
    // Holds a clear of the window's colours over `area`, or makes it at
    // once where the drawable is not the back buffer pixel for pixel.
    bool HoldClear(const PixelArea& area, uint32_t argb);
    // Holds the draw about to be made of these vertices over the held clear,
    // where it can be made later as now: the fixed pipeline into the window,
    // unlit, testing neither depth nor stencil, a few draws of a few
    // vertices. False when it is to be made now.
    bool HoldDraw(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride, bool inPieces);
    // The pixels the held clear and draws may change.
    PixelArea HeldArea() const;
    // Makes the held clear and draws, if any.
    void MakeHeldClear();
    // Drops them: something writes every one of their pixels.
    void DropHeldClear();
    // Whether the draw about to be made of these vertices writes every pixel
    // of the held clear and draws whatever the window held there.
    bool DrawCoversHeldClear(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride) const;
    // Before a draw: drops the held clear when the draw covers it, makes it
    // otherwise. `ready` is ReadyToDraw's answer.
    void SettleHeldClear(bool covers, bool ready);
    // Opaque draws into the window kept to be made nearest first: lists of
    // triangles drawn with blending off, each pixel written wholly or (by
    // the alpha test) not at all, so that a pixel ends as the last triangle
    // that writes it left it. Made in the reverse order, each triangle at a
    // depth nearer than every one before it, with the depth test: a pixel
    // then ends as it would, and the rasteriser, which tests depth before it
    // runs the pixel program, draws no pixel that a later triangle covers.
    // They use the window's depth while it waits for a clear of all of it
    // (see SettleWindowDepth), which is left to come as it would.
    struct OpaqueRun {
        std::vector<HeldDraw> draws;
        size_t bytes = 0, triangles = 0;
        bool drawing = false;  // its draws are being made
        size_t made = 0;       // a test aid's count of the runs made
    } opaqueRun;
    // Keeps the draw about to be made of these vertices in the opaque run,
    // where it can be made so; false when it is to be made now.
    bool RunsOpaque(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride, bool inPieces);
    // Makes the opaque run's draws, if any.
    void MakeOpaqueRun();
    // A kept draw of the run that is a grid of quads of one rectangle of
    // texels, each one texel a pixel at texel centres, over a rectangle of
    // the target (a tiled background): drawn as one quad over that rectangle
    // of a texture holding the texels alone, repeated, each pixel sampling
    // the same texel at its centre. False, the draw as it was, otherwise.
    bool DrawsAsOneQuad(const HeldDraw& draw, std::vector<uint8_t>* quad);
    // The texture of a grid drawn as one quad (see DrawsAsOneQuad).
    DeviceTexture* tileTexture = nullptr;
    // Runs `make`, which makes kept draws, with the window as the target and
    // no programs, and puts the state back after it.
    template <typename Make>
    void DrawKeptDraws(Make make);
    // Makes a kept draw of these vertices with the state installed, and lets
    // its texture go.
    void DrawKept(HeldDraw& draw, const std::vector<uint8_t>& vertices);
    // Makes the draw of these vertices with the current state; `covers` is
    // DrawCoversHeldClear's answer, `send` binds the buffer holding them and
    // answers their offset in it.
    template <typename Send>
    void DrawNow(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride, bool covers, bool inPieces,
                 Send send);
    // A draw as a caller asks for it: left out when it leaves the target as
    // it is, taken into an opaque run or held over a held clear where it
    // can be, else made now.
    template <typename Send>
    void Submit(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride, bool inPieces, Send send);
    bool stateDirty = true;
    PixelArea scissor;
    // The texture whose only level is the first target, drawn into
    // directly; null for the window and other surfaces.
    GLTexture* TrackedTarget() const;
    // The viewport within the target, cut to the scissor rectangle while it
    // is on.
    PixelArea DrawableArea() const;
    // The parts of the target, disjoint, that a draw of `count` vertices at
    // `vertices` may change, from its positions, the drawn part of the
    // texture it samples and of the target; none when it changes nothing.
    // Records what it draws into the target.
    std::vector<PixelArea> DrawAreas(const uint8_t* vertices, uint32_t count, uint32_t stride);
    // Limits the next draw or clear to the area (target pixels).
    void ScissorTo(const PixelArea& area);
    // Draws `draw` once within each area (the same primitives, cut by the
    // scissor), or not at all when there are none.
    template <typename Draw>
    void DrawWithin(const std::vector<PixelArea>& areas, Draw draw);
    // The textures bound for sampling take their memory before a draw reads
    // them (a draw that covers no pixel leaves them without).
    void GiveSampledTexturesStorage();
    // A draw kept to be made later gives the textures it samples their
    // memory as it is kept, as it would if made at once.
    void KeptDrawGivesStorage(const uint8_t* vertices, uint32_t count, uint32_t stride);
    FillTally fill;
    // The size of the first target, for the fill tally.
    void TargetSize(uint32_t* width, uint32_t* height) const {
        *width = renderTargets[0] ? renderTargets[0]->width : 0;
        *height = renderTargets[0] ? renderTargets[0]->height : 0;
    }
    void BeginFill() {
        if (!fill.on) return;
        uint32_t width, height;
        TargetSize(&width, &height);
        bool blending = renderStates[DRS_ALPHABLENDENABLE] != 0;
        auto* texture = static_cast<GLTexture*>(textures[0]);
        fill.Begin(width, height, blending ? renderStates[DRS_SRCBLEND] : 0,
                   blending ? renderStates[DRS_DESTBLEND] : 0, texture ? texture->width : 0,
                   texture ? texture->height : 0);
    }
    void EndFill() {
        if (fill.on) fill.End();
    }
    bool samplersDirty[DEVICE_SAMPLER_STAGES] = {true, true, true, true, true, true, true, true};
    // Stage 0's sampler takes the nearest texel whatever its filters (see
    // SamplesNearestTexel).
    bool stageZeroNearest = false;
    // A test aid: every draw is made as it is given, with its filters and
    // blending, none left out.
    bool drawsAsGiven = false;
    size_t nearestTexelDraws = 0;  // a test aid's count
    // The next draw is made with blending off whatever the state (see
    // SourceReplacesTarget).
    bool blendingOff = false;
    size_t leftOutDraws = 0, unblendedDraws = 0, oneQuadDraws = 0;  // test aids' counts
};

GLObject::GLObject(GLDevice* device) : owner(device) {
    if (owner) owner->objects.push_back(this);
}

GLObject::~GLObject() {
    if (!owner) return;
    auto found = std::find(owner->objects.begin(), owner->objects.end(), this);
    if (found != owner->objects.end()) owner->objects.erase(found);
}

bool GLObject::Live() const { return owner && owner->contextAlive; }

GLSurface::~GLSurface() {
    if (Live() && renderbuffer) glDeleteRenderbuffers(1, &renderbuffer);
    if (container) container->Release();
}

DeviceResult GLTexture::GetSurfaceLevel(uint32_t level, DeviceSurface** surface) {
    if (!owner || level >= levels || !surface) return DEVICE_INVALID_CALL;
    auto* result =
        new GLSurface(owner, DeviceSurfaceKind::TextureLevel, LevelWidth(level), LevelHeight(level), format, 0);
    result->texture = name;
    result->level = static_cast<GLint>(level);
    result->container = this;
    AddRef();
    *surface = result;
    return DEVICE_OK;
}

// Zero bytes to upload from: fresh pages that are only read, which the
// system maps to its one page of zeros, so they cost no memory.
const uint8_t* Zeros(size_t bytes) {
    static void* zeros = nullptr;
    static size_t size = 0;
    if (bytes > size) {
        if (zeros) munmap(zeros, size);
        zeros = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        size = zeros == MAP_FAILED ? 0 : bytes;
        if (zeros == MAP_FAILED) zeros = nullptr;
    }
    return static_cast<const uint8_t*>(zeros);
}

void GLTexture::MakeStorage() {
    if (hasStorage || !Live()) return;
    hasStorage = true;
    glBindTexture(GL_TEXTURE_2D, name);
    // Written as zeros: a new level's contents are the driver's to choose.
    const uint8_t* zeros = Zeros(static_cast<size_t>(width) * height * info.bytes);
    for (uint32_t level = 0; level < levels; level++)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(info.internal),
                     static_cast<GLsizei>(LevelWidth(level)), static_cast<GLsizei>(LevelHeight(level)), 0, info.format,
                     info.type, zeros);
}

DeviceResult GLTexture::LockRect(uint32_t level, DeviceLockedRect* out, const DeviceRect* rect, uint32_t flags) {
    if (owner && !(flags & DLOCK_READONLY)) owner->TextureChanges(this);
    clearKnown = false;
    DeviceRect area;
    if (!Live() || !DeviceCheck_LockTexture(*this, level, level < levels && locked[level], rect, out, &area))
        return DEVICE_INVALID_CALL;
    uint32_t w = LevelWidth(level), h = LevelHeight(level);
    bool wholeRows = area.left == 0 && area.right == static_cast<int32_t>(w);
    bool whole = wholeRows && area.top == 0 && area.bottom == static_cast<int32_t>(h);
    if (flags & DLOCK_READONLY) flags &= ~DLOCK_DISCARD;
    lockedRect[level] = area;
    locked[level] = 1;
    out->pitch = static_cast<int32_t>(w * info.bytes);
    if ((flags & DLOCK_DISCARD) && wholeRows && !shadow[level]) {
        // Rows the caller writes whole: memory of their own, not cleared,
        // that goes once they are sent (a picture can be sent band by band
        // without a copy of the whole level).
        lockFlags[level] = flags;
        bands[level].reset(new uint8_t[static_cast<size_t>(area.bottom - area.top) * w * info.bytes]);
        out->bits = bands[level].get();
        return DEVICE_OK;
    }
    if (!whole) flags &= ~DLOCK_DISCARD;
    lockFlags[level] = flags;
    if (!shadow[level]) {
        size_t bytes = static_cast<size_t>(w) * h * info.bytes;
        shadow[level].reset(new uint8_t[bytes]);
        if (readBack[level]) {
            glBindTexture(GL_TEXTURE_2D, name);
            glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), info.format, info.type, shadow[level].get());
        } else {
            std::memset(shadow[level].get(), 0, bytes);
        }
    }
    out->bits =
        shadow[level].get() + (static_cast<size_t>(area.top) * w + static_cast<size_t>(area.left)) * info.bytes;
    return DEVICE_OK;
}

DeviceResult GLTexture::UnlockRect(uint32_t level) {
    if (!DeviceCheck_UnlockTexture(*this, level, level < levels && locked[level])) return DEVICE_INVALID_CALL;
    locked[level] = 0;
    if (!Live() || (lockFlags[level] & DLOCK_READONLY)) {
        bands[level].reset();
        return DEVICE_OK;
    }
    const DeviceRect& area = lockedRect[level];
    uint32_t w = LevelWidth(level);
    const uint8_t* from =
        bands[level] ? bands[level].get()
                     : shadow[level].get() + (static_cast<size_t>(area.top) * w + static_cast<size_t>(area.left)) * info.bytes;
    MakeStorage();
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(w));
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), area.left, area.top, area.right - area.left,
                    area.bottom - area.top, info.format, info.type, from);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (lockFlags[level] & DLOCK_DISCARD) {
        bands[level].reset();
        shadow[level].reset();
        readBack[level] = 1;
    }
    return DEVICE_OK;
}

GLDevice::GLDevice(PlatformWindow* target, const PresentParameters& initial) : window(target), parameters(initial) {
    LiveDevices.push_back(this);
}

GLDevice::~GLDevice() {
    HoldAs<DeviceTexture>(tileTexture, nullptr);
    for (std::vector<HeldDraw>* draws : {&heldClear.draws, &opaqueRun.draws}) {
        for (HeldDraw& draw : *draws) HoldAs<DeviceTexture>(draw.state.texture, nullptr);
        draws->clear();
    }
    for (DeviceTexture*& texture : textures) HoldAs<DeviceTexture>(texture, nullptr);
    for (DeviceSurface*& target : renderTargets) HoldAs<DeviceSurface>(target, nullptr);
    HoldAs<DeviceSurface>(depthStencil, nullptr);
    HoldAs<DeviceVertexBuffer>(stream, nullptr);
    HoldAs<DeviceSurface>(backBuffer, nullptr);
    HoldAs<DeviceSurface>(autoDepth, nullptr);
    HoldAs<DeviceVertexDeclaration>(declaration, nullptr);
    HoldAs<GLShader>(vertexShader, nullptr);
    HoldAs<GLShader>(pixelShader, nullptr);
    if (contextAlive) {
        for (LinkedProgram& program : linked) glDeleteProgram(program.program);
        glDeleteBuffers(2, constantBuffers);
        FixedProgram_Destroy(&smooth);
        FixedProgram_Destroy(&flat);
        for (auto& entry : generated) FixedProgram_Destroy(&entry.second);
        glDeleteSamplers(DEVICE_SAMPLER_STAGES, samplers);
        glDeleteBuffers(1, &immediateBuffer);
        for (TargetCopy& copy : targetCopies)
            if (copy.name) glDeleteTextures(1, &copy.name);
        GLuint framebuffers[] = {drawFramebuffer, readFramebuffer, copyFramebuffer};
        glDeleteFramebuffers(3, framebuffers);
        glDeleteVertexArrays(1, &vertexArray);
    }
    // What is still alive outlives the device: it no longer touches OpenGL.
    for (GLObject* object : objects) object->owner = nullptr;
    LiveDevices.erase(std::find(LiveDevices.begin(), LiveDevices.end(), this));
}

bool GLDevice::Initialise() {
    // The program of the default state (a texture modulated by the colour),
    // made now so that a driver that cannot build the fixed pipeline's
    // programs is found at once.
    FixedProgramState usual{DTOP_MODULATE, DTA_TEXTURE, DTA_CURRENT, DTOP_SELECTARG1, DTA_TEXTURE, DTA_CURRENT,
                            false,         DCMP_ALWAYS, false,       DFOG_NONE,       DFOG_NONE,   false,
                            false,         true,        false};
    if (!FixedProgramFor(usual)) return false;
    fill.on = std::getenv("HOLLIN_FILL_MARKS") != nullptr;
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    driverName = std::string(vendor ? vendor : "") + " " + (renderer ? renderer : "");
    GLint value = 0;
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &value);
    caps.numSimultaneousRTs = static_cast<uint32_t>(std::clamp(value, 1, 4));
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    caps.maxTextureWidth = caps.maxTextureHeight = static_cast<uint32_t>(value);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    caps.rasterCaps = DPRASTERCAPS_FOGTABLE | DPRASTERCAPS_FOGVERTEX;
    caps.vertexShaderVersion = 0xFFFE0300;
    caps.pixelShaderVersion = 0xFFFF0300;

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenFramebuffers(1, &drawFramebuffer);
    glGenFramebuffers(1, &readFramebuffer);
    glGenFramebuffers(1, &copyFramebuffer);
    glGenBuffers(1, &immediateBuffer);
    glGenBuffers(2, constantBuffers);
    glGenSamplers(DEVICE_SAMPLER_STAGES, samplers);
    for (GLuint unit = 0; unit < DEVICE_SAMPLER_STAGES; unit++) glBindSampler(unit, samplers[unit]);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glDisable(GL_DITHER);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint alphaBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
    windowAlpha = alphaBits >= 8;
    clipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    // Drawing into the back buffer gives the pixels of an off-screen target.
    caps.backBufferDrawsAsTarget = clipControl && windowAlpha;
    caps.unseenQuadsLeftOut = true;
    windowShowsAlpha = DisplayM_WindowShowsAlpha(window);
    SetDefaultStates();
    MakeBackBuffer();
    SDL_GL_SetSwapInterval(parameters.presentationInterval == DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    return glGetError() == GL_NO_ERROR;
}

void GLDevice::SetDefaultStates() {
    std::memset(renderStates, 0, sizeof renderStates);
    const uint32_t defaults[][2] = {
        {DRS_ZENABLE, parameters.enableAutoDepthStencil ? 1u : 0u},
        {DRS_FILLMODE, DFILL_SOLID},
        {DRS_SHADEMODE, DSHADE_GOURAUD},
        {DRS_ZWRITEENABLE, 1},
        {DRS_LASTPIXEL, 1},
        {DRS_SRCBLEND, DBLEND_ONE},
        {DRS_DESTBLEND, DBLEND_ZERO},
        {DRS_CULLMODE, DCULL_CCW},
        {DRS_ZFUNC, DCMP_LESSEQUAL},
        {DRS_ALPHAFUNC, DCMP_ALWAYS},
        {DRS_FOGEND, 0x3F800000},
        {DRS_FOGDENSITY, 0x3F800000},
        {DRS_STENCILFAIL, DSTENCILOP_KEEP},
        {DRS_STENCILZFAIL, DSTENCILOP_KEEP},
        {DRS_STENCILPASS, DSTENCILOP_KEEP},
        {DRS_STENCILFUNC, DCMP_ALWAYS},
        {DRS_STENCILMASK, 0xFFFFFFFF},
        {DRS_STENCILWRITEMASK, 0xFFFFFFFF},
        {DRS_TEXTUREFACTOR, 0xFFFFFFFF},
        {DRS_LIGHTING, 1},
        {DRS_COLORWRITEENABLE, 15},
        {DRS_BLENDOP, DBLENDOP_ADD},
        {DRS_BLENDFACTOR, 0xFFFFFFFF},
    };
    for (const auto& entry : defaults) renderStates[entry[0]] = entry[1];
    for (auto& stage : samplerStates) {
        std::memset(stage, 0, sizeof stage);
        stage[DSAMP_ADDRESSU] = stage[DSAMP_ADDRESSV] = stage[DSAMP_ADDRESSW] = DTADDRESS_WRAP;
        stage[DSAMP_MAGFILTER] = stage[DSAMP_MINFILTER] = DTEXF_POINT;
    }
    std::memset(stageStates, 0, sizeof stageStates);
    for (auto& stage : stageStates) {
        stage[DTSS_COLOROP] = stage[DTSS_ALPHAOP] = DTOP_DISABLE;
        stage[DTSS_COLORARG1] = stage[DTSS_ALPHAARG1] = DTA_TEXTURE;
        stage[DTSS_COLORARG2] = stage[DTSS_ALPHAARG2] = DTA_CURRENT;
    }
    stageStates[0][DTSS_COLOROP] = DTOP_MODULATE;
    stageStates[0][DTSS_ALPHAOP] = DTOP_SELECTARG1;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(world, identity, sizeof world);
    std::memcpy(view, identity, sizeof view);
    std::memcpy(projection, identity, sizeof projection);
    material = DeviceMaterial{};
    for (DeviceLight& light : lights) light = DeviceLight{};
    std::fill(std::begin(lightEnabled), std::end(lightEnabled), false);
    stateDirty = true;
    std::fill(std::begin(samplersDirty), std::end(samplersDirty), true);
}

void GLDevice::MakeBackBuffer() {
    // A window without alpha bits has a back buffer that reads alpha as opaque.
    auto* colour = new GLSurface(this, DeviceSurfaceKind::BackBuffer, parameters.backBufferWidth,
                                 parameters.backBufferHeight, windowAlpha ? DFMT_A8R8G8B8 : DFMT_X8R8G8B8, 0);
    HoldAs<DeviceSurface>(backBuffer, colour);
    colour->Release();
    DeviceSurface* depth = nullptr;
    if (parameters.enableAutoDepthStencil)
        depth = new GLSurface(this, DeviceSurfaceKind::AutoDepth, parameters.backBufferWidth,
                              parameters.backBufferHeight, parameters.autoDepthStencilFormat, 0);
    HoldAs<DeviceSurface>(autoDepth, depth);
    if (depth) depth->Release();
    for (uint32_t index = 1; index < 4; index++) HoldAs<DeviceSurface>(renderTargets[index], nullptr);
    HoldAs<DeviceSurface>(renderTargets[0], backBuffer);
    HoldAs<DeviceSurface>(depthStencil, autoDepth);
    viewport = DeviceViewport{0, 0, parameters.backBufferWidth, parameters.backBufferHeight, 0.0f, 1.0f};
    targetsDirty = true;
    stateDirty = true;
}

DeviceResult GLDevice::Reset(const PresentParameters& next) {
    if (!DeviceCheck_Reset(caps, next, CheckMultiSampleType(next.multiSampleType))) return DEVICE_INVALID_CALL;
    if (!contextAlive) return DEVICE_LOST;
    MakeHeldClear();
    parameters = next;
    SDL_GL_SetSwapInterval(parameters.presentationInterval == DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    for (DeviceTexture*& texture : textures) HoldAs<DeviceTexture>(texture, nullptr);
    HoldAs<DeviceVertexBuffer>(stream, nullptr);
    HoldAs<DeviceVertexDeclaration>(declaration, nullptr);
    // The programs stay set: the runner's shader selection outlives a reset.
    SetDefaultStates();
    MakeBackBuffer();
    return DEVICE_OK;
}

DeviceResult GLDevice::Present() {
    if (!contextAlive) return DEVICE_LOST;
    MakeHeldClear();
    if (windowAlpha) {
        // The window shows opaque whatever alpha the frame left in the back
        // buffer (a compositor would show a window with alpha through). A
        // window that keeps no alpha shows it opaque by itself: there the
        // back buffer's alpha is made opaque only once something reads or
        // draws into it before a clear has covered it (a masked clear of the
        // whole window is a pass over every pixel for a software
        // rasteriser, and a frame nearly always begins with a clear).
        presentedAlphaPending = true;
        if (windowShowsAlpha) SettlePresentedAlpha();
    }
    if (fill.on) fill.Report(parameters.backBufferWidth, parameters.backBufferHeight);
    SDL_GL_SwapWindow(window->window);
    return DEVICE_OK;
}

void GLDevice::SettlePresentedAlpha() {
    if (!presentedAlphaPending || !contextAlive) return;
    MakeHeldClear();
    presentedAlphaPending = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    targetsDirty = true;
    stateDirty = true;
}

bool GLDevice::ViewportCovers(uint32_t width, uint32_t height) const {
    return viewport.x == 0 && viewport.y == 0 && viewport.width >= width && viewport.height >= height;
}

DeviceResult GLDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                     DeviceFormat format, DevicePool pool, DeviceTexture** out) {
    FormatInfo info = ColourFormat(format);
    if (!contextAlive || !DeviceCheck_CreateTexture(caps, width, height, usage, format, pool, out))
        return DEVICE_INVALID_CALL;
    uint32_t fullChain = 1;
    for (uint32_t size = std::max(width, height); size > 1; size >>= 1) fullChain++;
    if (levels == 0 || levels > fullChain) levels = fullChain;
    auto* texture = new GLTexture(this);
    texture->width = width;
    texture->height = height;
    texture->levels = levels;
    texture->usage = usage;
    texture->format = format;
    texture->pool = pool;
    texture->info = info;
    texture->shadow.resize(levels);
    texture->readBack.resize(levels);
    texture->bands.resize(levels);
    texture->lockedRect.resize(levels);
    texture->lockFlags.resize(levels);
    texture->locked.resize(levels);
    glGenTextures(1, &texture->name);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    if (usage & DUSAGE_RENDERTARGET) {
        texture->hasStorage = false;
        texture->clearKnown = true;
        texture->clearColour = 0;
        texture->drawn.Reset(width, height);
    }
    for (uint32_t level = 0; texture->hasStorage && level < levels; level++)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(info.internal),
                     static_cast<GLsizei>(texture->LevelWidth(level)), static_cast<GLsizei>(texture->LevelHeight(level)),
                     0, info.format, info.type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    if (format == DFMT_X8R8G8B8) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (glGetError() != GL_NO_ERROR) {
        texture->Release();
        return DEVICE_OUT_OF_MEMORY;
    }
    *out = texture;
    return DEVICE_OK;
}

DeviceResult GLDevice::CreateRenderTarget(uint32_t width, uint32_t height, DeviceFormat format, uint32_t samples,
                                          bool, DeviceSurface** out) {
    FormatInfo info = ColourFormat(format);
    if (!contextAlive || !DeviceCheck_CreateRenderTarget(caps, width, height, format, CheckMultiSampleType(samples), out))
        return DEVICE_INVALID_CALL;
    auto* surface = new GLSurface(this, DeviceSurfaceKind::RenderTarget, width, height, format, samples);
    glGenRenderbuffers(1, &surface->renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(samples), info.internal,
                                     static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    if (glGetError() != GL_NO_ERROR) {
        surface->Release();
        return DEVICE_OUT_OF_MEMORY;
    }
    *out = surface;
    return DEVICE_OK;
}

DeviceResult GLDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, DeviceFormat format,
                                                 uint32_t samples, DeviceSurface** out) {
    GLenum internal = DepthFormat(format);
    if (!contextAlive || !DeviceCheck_CreateDepthStencil(caps, width, height, format, CheckMultiSampleType(samples), out))
        return DEVICE_INVALID_CALL;
    auto* surface = new GLSurface(this, DeviceSurfaceKind::DepthStencil, width, height, format, samples);
    glGenRenderbuffers(1, &surface->renderbuffer);
    surface->depthFormat = internal;
    surface->hasStorage = false;
    if (glGetError() != GL_NO_ERROR) {
        surface->Release();
        return DEVICE_OUT_OF_MEMORY;
    }
    *out = surface;
    return DEVICE_OK;
}

void GLDevice::SettleWindowDepth() {
    if (!windowDepth.bits || !contextAlive) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetsDirty = true;
    stateDirty = true;
    windowDepth.Make();
}

void GLDevice::RealiseDepth() {
    auto* depth = static_cast<GLSurface*>(depthStencil);
    if (!depth || depth->kind != DeviceSurfaceKind::DepthStencil || depth->hasStorage) return;
    glBindRenderbuffer(GL_RENDERBUFFER, depth->renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(depth->samples), depth->depthFormat,
                                     static_cast<GLsizei>(depth->width), static_cast<GLsizei>(depth->height));
    depth->hasStorage = true;
    targetsDirty = true;
    if (!depth->pending.bits || !BindTargets()) return;
    // The clears made before the memory existed, over the whole surface.
    stateDirty = true;
    depth->pending.Make();
}

DeviceResult GLDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t format, DevicePool pool,
                                          DeviceVertexBuffer** out) {
    if (!contextAlive || !DeviceCheck_CreateVertexBuffer(length, out)) return DEVICE_INVALID_CALL;
    auto* buffer = new GLVertexBuffer(this);
    buffer->length = length;
    buffer->usage = usage;
    buffer->fvf = format;
    buffer->pool = pool;
    buffer->shadow.assign(length, 0);
    glGenBuffers(1, &buffer->name);
    glBindBuffer(GL_ARRAY_BUFFER, buffer->name);
    glBufferData(GL_ARRAY_BUFFER, length, nullptr, GL_STREAM_DRAW);
    if (glGetError() != GL_NO_ERROR) {
        buffer->Release();
        return DEVICE_OUT_OF_MEMORY;
    }
    *out = buffer;
    return DEVICE_OK;
}

DeviceResult GLDevice::SetRenderTarget(uint32_t index, DeviceSurface* surface) {
    if (!DeviceCheck_SetRenderTarget(caps, index, surface)) return DEVICE_INVALID_CALL;
    HoldAs<DeviceSurface>(renderTargets[index], surface);
    if (index == 0) {
        viewport = DeviceViewport{0, 0, surface->width, surface->height, 0.0f, 1.0f};
        stateDirty = true;
    }
    targetsDirty = true;
    return DEVICE_OK;
}

DeviceResult GLDevice::GetRenderTarget(uint32_t index, DeviceSurface** surface) {
    if (!DeviceCheck_GetTarget(index, surface)) return DEVICE_INVALID_CALL;
    *surface = renderTargets[index];
    if (!*surface) return DEVICE_FAILED;
    (*surface)->AddRef();
    return DEVICE_OK;
}

DeviceResult GLDevice::SetDepthStencilSurface(DeviceSurface* surface) {
    if (!DeviceCheck_SetDepthStencil(surface)) return DEVICE_INVALID_CALL;
    HoldAs<DeviceSurface>(depthStencil, surface);
    targetsDirty = true;
    return DEVICE_OK;
}

DeviceResult GLDevice::GetDepthStencilSurface(DeviceSurface** surface) {
    if (!DeviceCheck_GetTarget(0, surface)) return DEVICE_INVALID_CALL;
    *surface = depthStencil;
    if (!*surface) return DEVICE_FAILED;
    (*surface)->AddRef();
    return DEVICE_OK;
}

void GLDevice::AttachColour(GLenum target, GLenum attachment, GLSurface* surface) {
    if (!surface) {
        glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, 0);
    } else if (surface->kind == DeviceSurfaceKind::TextureLevel) {
        if (surface->container) static_cast<GLTexture*>(surface->container)->MakeStorage();
        glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, surface->texture, surface->level);
    } else {
        glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, surface->renderbuffer);
    }
}

bool GLDevice::BindTargets() {
    if (!contextAlive) return false;
    if (!targetsDirty) return targetsComplete;
    if (!DrawsToBackBuffer()) MakeHeldClear();
    targetsDirty = false;
    stateDirty = true;  // the orientation and the viewport depend on the target
    auto* colour = static_cast<GLSurface*>(renderTargets[0]);
    if (!colour) {
        targetsComplete = false;
        return false;
    }
    if (colour->kind == DeviceSurfaceKind::BackBuffer) {
        // The window's own framebuffer brings its own depth and stencil.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawingToWindow = true;
        rowsTopDown = clipControl;
        if (clipControl) glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
        targetsComplete = true;
        return true;
    }
    drawingToWindow = false;
    rowsTopDown = true;
    if (clipControl) glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    for (uint32_t index = 0; index < 4; index++) {
        auto* surface = static_cast<GLSurface*>(renderTargets[index]);
        if (surface && surface->kind == DeviceSurfaceKind::BackBuffer) surface = nullptr;
        AttachColour(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, surface);
    }
    auto* depth = static_cast<GLSurface*>(depthStencil);
    GLuint depthName =
        depth && depth->kind == DeviceSurfaceKind::DepthStencil && depth->hasStorage ? depth->renderbuffer : 0;
    bool withStencil = depth && depth->format == DFMT_D24S8;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depthName);
    // The fixed pipeline writes the first target only.
    GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);
    targetsComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return targetsComplete;
}

void GLDevice::Drawable(int* width, int* height) {
    SDL_GL_GetDrawableSize(window->window, width, height);
    if (*width <= 0 || *height <= 0) {
        *width = static_cast<int>(parameters.backBufferWidth);
        *height = static_cast<int>(parameters.backBufferHeight);
    }
}

void GLDevice::ApplyViewport() {
    GLint x = static_cast<GLint>(viewport.x), y = static_cast<GLint>(viewport.y);
    GLsizei w = static_cast<GLsizei>(viewport.width), h = static_cast<GLsizei>(viewport.height);
    if (drawingToWindow) {
        // The back buffer is stretched over the window as presenting does.
        int drawableWidth, drawableHeight;
        Drawable(&drawableWidth, &drawableHeight);
        double sx = static_cast<double>(drawableWidth) / std::max(1u, parameters.backBufferWidth);
        double sy = static_cast<double>(drawableHeight) / std::max(1u, parameters.backBufferHeight);
        GLint bottom = static_cast<GLint>(parameters.backBufferHeight) - y - h;
        glViewport(static_cast<GLint>(x * sx), static_cast<GLint>(bottom * sy), static_cast<GLsizei>(w * sx),
                   static_cast<GLsizei>(h * sy));
        glScissor(static_cast<GLint>(x * sx), static_cast<GLint>(bottom * sy), static_cast<GLsizei>(w * sx),
                  static_cast<GLsizei>(h * sy));
    } else {
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
    }
    glDepthRange(viewport.minZ, viewport.maxZ);
}

void GLDevice::ApplyState() {
    if (!stateDirty) return;
    stateDirty = false;
    ApplyViewport();
    const uint32_t* rs = renderStates;

    if (rs[DRS_ALPHABLENDENABLE] && !blendingOff) {
        glEnable(GL_BLEND);
        uint32_t source = rs[DRS_SRCBLEND], destination = rs[DRS_DESTBLEND];
        GLenum sourceFactor = BlendFactor(source), destinationFactor = BlendFactor(destination);
        // The "both" factors set the destination from the source.
        if (source == DBLEND_BOTHSRCALPHA) destinationFactor = GL_ONE_MINUS_SRC_ALPHA;
        if (source == DBLEND_BOTHINVSRCALPHA) destinationFactor = GL_SRC_ALPHA;
        // Colour and alpha blend with the same factors.
        glBlendFunc(sourceFactor, destinationFactor);
        glBlendEquation(BlendEquation(rs[DRS_BLENDOP]));
        float constant[4];
        ColourOfARGB(rs[DRS_BLENDFACTOR], constant);
        glBlendColor(constant[0], constant[1], constant[2], constant[3]);
    } else {
        glDisable(GL_BLEND);
    }

    if (rs[DRS_ZENABLE]) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(Comparison(rs[DRS_ZFUNC]));
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(rs[DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);

    if (rs[DRS_STENCILENABLE]) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(Comparison(rs[DRS_STENCILFUNC]), static_cast<GLint>(rs[DRS_STENCILREF]), rs[DRS_STENCILMASK]);
        glStencilOp(StencilOp(rs[DRS_STENCILFAIL]), StencilOp(rs[DRS_STENCILZFAIL]), StencilOp(rs[DRS_STENCILPASS]));
    } else {
        glDisable(GL_STENCIL_TEST);
    }
    glStencilMask(rs[DRS_STENCILWRITEMASK]);

    // "Front" is counter-clockwise as the triangle appears on the target.
    glFrontFace(rowsTopDown ? GL_CW : GL_CCW);
    if (rs[DRS_CULLMODE] == DCULL_CW || rs[DRS_CULLMODE] == DCULL_CCW) {
        glEnable(GL_CULL_FACE);
        glCullFace(rs[DRS_CULLMODE] == DCULL_CCW ? GL_FRONT : GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glPolygonMode(GL_FRONT_AND_BACK, rs[DRS_FILLMODE] == DFILL_POINT       ? GL_POINT
                                     : rs[DRS_FILLMODE] == DFILL_WIREFRAME ? GL_LINE
                                                                           : GL_FILL);
    uint32_t mask = rs[DRS_COLORWRITEENABLE];
    glColorMask(mask & 1, mask & 2, mask & 4, mask & 8);

    const uint32_t* stage = stageStates[0];
    FixedProgramState choice{stage[DTSS_COLOROP],      stage[DTSS_COLORARG1],      stage[DTSS_COLORARG2],
                             stage[DTSS_ALPHAOP],      stage[DTSS_ALPHAARG1],      stage[DTSS_ALPHAARG2],
                             rs[DRS_ALPHATESTENABLE] != 0, rs[DRS_ALPHAFUNC],     rs[DRS_FOGENABLE] != 0,
                             rs[DRS_FOGTABLEMODE],     rs[DRS_FOGVERTEXMODE],      rs[DRS_RANGEFOGENABLE] != 0,
                             projection[11] != 0.0f,   textures[0] != nullptr,     rs[DRS_SHADEMODE] == DSHADE_FLAT};
    choice.lighting = rs[DRS_LIGHTING] != 0;
    for (uint32_t i = 0; i < DEVICE_LIGHTS; i++)
        choice.lightKinds[i] = choice.lighting && lightEnabled[i] ? static_cast<uint8_t>(lights[i].type) : 0;
    const FixedProgram* chosen = FixedProgramFor(choice);
    if (!chosen) {
        drawable = false;
        return;
    }
    drawable = true;
    const FixedProgram& program = *chosen;
    glUseProgram(program.program);
    float worldView[16], worldViewProjection[16];
    MultiplyRowMajor(worldView, world, view);
    MultiplyRowMajor(worldViewProjection, worldView, projection);
    glUniformMatrix4fv(program.worldViewProjection, 1, GL_FALSE, worldViewProjection);
    glUniformMatrix4fv(program.worldView, 1, GL_FALSE, worldView);
    ApplyLighting(program, worldView);
    float width = static_cast<float>(std::max(1u, viewport.width));
    float height = static_cast<float>(std::max(1u, viewport.height));
    glUniform3f(program.clipAdjust, 1.0f / width, rowsTopDown ? -1.0f : 1.0f, 1.0f / height);

    glUniform3i(program.colourStage, static_cast<GLint>(stage[DTSS_COLOROP]), static_cast<GLint>(stage[DTSS_COLORARG1]),
                static_cast<GLint>(stage[DTSS_COLORARG2]));
    glUniform3i(program.alphaStage, static_cast<GLint>(stage[DTSS_ALPHAOP]), static_cast<GLint>(stage[DTSS_ALPHAARG1]),
                static_cast<GLint>(stage[DTSS_ALPHAARG2]));
    float factor[4];
    ColourOfARGB(rs[DRS_TEXTUREFACTOR], factor);
    glUniform4fv(program.textureFactor, 1, factor);
    glUniform3i(program.alphaTest, rs[DRS_ALPHATESTENABLE] ? 1 : 0, static_cast<GLint>(rs[DRS_ALPHAFUNC]),
                static_cast<GLint>(rs[DRS_ALPHAREF] & 0xFF));
    glUniform1i(program.hasTexture, textures[0] ? 1 : 0);

    // Pixel (table) fog takes precedence over vertex fog.
    int tableFog = 0, vertexFog = 0;
    if (rs[DRS_FOGENABLE]) {
        if (rs[DRS_FOGTABLEMODE] != DFOG_NONE)
            tableFog = 1;
        else if (rs[DRS_FOGVERTEXMODE] != DFOG_NONE)
            vertexFog = static_cast<int>(std::min<uint32_t>(rs[DRS_FOGVERTEXMODE], 3));
    }
    glUniform2i(program.tableFog, tableFog ? 1 : vertexFog ? 2 : 0,
                static_cast<GLint>(std::min<uint32_t>(rs[DRS_FOGTABLEMODE], 3)));
    glUniform1i(program.vertexFog, vertexFog);
    glUniform1i(program.rangeFog, rs[DRS_RANGEFOGENABLE] ? 1 : 0);
    // A perspective projection fogs by eye distance (w), others by depth.
    glUniform1i(program.fogFromW, projection[11] != 0.0f ? 1 : 0);
    glUniform3f(program.fogParameters, FloatOfBits(rs[DRS_FOGSTART]), FloatOfBits(rs[DRS_FOGEND]),
                FloatOfBits(rs[DRS_FOGDENSITY]));
    float fogColour[4];
    ColourOfARGB(rs[DRS_FOGCOLOR], fogColour);
    glUniform4fv(program.fogColour, 1, fogColour);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures[0] ? static_cast<GLTexture*>(textures[0])->name : 0);
}

void GLDevice::ApplyLighting(const FixedProgram& program, const float worldView[16]) {
    bool lit = renderStates[DRS_LIGHTING] != 0;
    glUniform1i(program.lighting, lit ? 1 : 0);
    if (!lit) return;
    float normal[9];
    NormalMatrixOf(worldView, normal);
    glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, normal);
    auto colour = [](const DeviceColourValue& c, float* out) {
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
    };
    float value[4];
    colour(material.ambient, value);
    glUniform4fv(program.materialAmbient, 1, value);
    colour(material.emissive, value);
    glUniform4fv(program.materialEmissive, 1, value);
    ColourOfARGB(renderStates[DRS_AMBIENT], value);
    glUniform4fv(program.globalAmbient, 1, value);
    GLint kinds[DEVICE_LIGHTS];
    float diffuse[DEVICE_LIGHTS][4], ambient[DEVICE_LIGHTS][4], position[DEVICE_LIGHTS][4] = {},
          direction[DEVICE_LIGHTS][4] = {}, attenuation[DEVICE_LIGHTS][4], spot[DEVICE_LIGHTS][2];
    for (uint32_t i = 0; i < DEVICE_LIGHTS; i++) {
        const DeviceLight& light = lights[i];
        kinds[i] = lightEnabled[i] ? static_cast<GLint>(light.type) : 0;
        colour(light.diffuse, diffuse[i]);
        colour(light.ambient, ambient[i]);
        // Positions and directions are world coordinates: into eye space.
        TransformRow(light.position, 1.0f, view, position[i]);
        position[i][3] = light.range;
        TransformRow(light.direction, 0.0f, view, direction[i]);
        Normalise3(direction[i]);
        if (light.type == DLIGHT_DIRECTIONAL)
            for (int k = 0; k < 3; k++) direction[i][k] = -direction[i][k];
        attenuation[i][0] = light.attenuation0, attenuation[i][1] = light.attenuation1;
        attenuation[i][2] = light.attenuation2, attenuation[i][3] = light.falloff;
        spot[i][0] = std::cos(light.theta / 2.0f);
        spot[i][1] = std::cos(light.phi / 2.0f);
    }
    glUniform1iv(program.lightKind, DEVICE_LIGHTS, kinds);
    glUniform4fv(program.lightDiffuse, DEVICE_LIGHTS, &diffuse[0][0]);
    glUniform4fv(program.lightAmbient, DEVICE_LIGHTS, &ambient[0][0]);
    glUniform4fv(program.lightPosition, DEVICE_LIGHTS, &position[0][0]);
    glUniform4fv(program.lightDirection, DEVICE_LIGHTS, &direction[0][0]);
    glUniform4fv(program.lightAttenuation, DEVICE_LIGHTS, &attenuation[0][0]);
    glUniform2fv(program.lightSpot, DEVICE_LIGHTS, &spot[0][0]);
}

void GLDevice::NoVertexColour() {
    // Lit, the material's diffuse colour takes the place of the vertex's.
    if (renderStates[DRS_LIGHTING] != 0)
        glVertexAttrib4f(ATTRIBUTE_COLOUR, material.diffuse.r, material.diffuse.g, material.diffuse.b,
                         material.diffuse.a);
    else
        glVertexAttrib4f(ATTRIBUTE_COLOUR, 1.0f, 1.0f, 1.0f, 1.0f);
}

DeviceResult GLDevice::SetMaterial(const DeviceMaterial& next) {
    material = next;
    stateDirty = true;
    return DEVICE_OK;
}

DeviceResult GLDevice::SetLight(uint32_t index, const DeviceLight& light) {
    if (!DeviceCheck_Light(index, light)) return DEVICE_INVALID_CALL;
    lights[index] = light;
    stateDirty = true;
    return DEVICE_OK;
}

DeviceResult GLDevice::LightEnable(uint32_t index, bool enable) {
    if (!DeviceCheck_LightIndex(index)) return DEVICE_INVALID_CALL;
    lightEnabled[index] = enable;
    stateDirty = true;
    return DEVICE_OK;
}

const FixedProgram* GLDevice::FixedProgramFor(const FixedProgramState& state) {
    if (!generalOnly) {
        FixedProgramKey key = FixedProgram_KeyOf(state);
        auto found = generated.find(key.Packed());
        if (found == generated.end()) {
            FixedProgram made;
            // A refused program is remembered as such (program 0), so that
            // the general one draws without another try every draw.
            FixedProgram_Build(&made, key.flat != 0, &key);
            found = generated.emplace(key.Packed(), made).first;
        }
        if (found->second.program) return &found->second;
    }
    FixedProgram& general = state.flat ? flat : smooth;
    if (!general.program && !generalRefused[state.flat ? 1 : 0])
        generalRefused[state.flat ? 1 : 0] = !FixedProgram_Build(&general, state.flat);
    return general.program ? &general : nullptr;
}

void GLDevice::ApplySamplers() {
    for (uint32_t stage = 0; stage < DEVICE_SAMPLER_STAGES; stage++) {
        if (!samplersDirty[stage]) continue;
        samplersDirty[stage] = false;
        const uint32_t* ss = samplerStates[stage];
        GLuint sampler = samplers[stage];
        bool nearest = stage == 0 && stageZeroNearest;
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                            ss[DSAMP_MAGFILTER] >= DTEXF_LINEAR && !nearest ? GL_LINEAR : GL_NEAREST);
        bool linear = ss[DSAMP_MINFILTER] >= DTEXF_LINEAR && !nearest;
        GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
        if (ss[DSAMP_MIPFILTER] == DTEXF_POINT) minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        if (ss[DSAMP_MIPFILTER] >= DTEXF_LINEAR) minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(ss[DSAMP_ADDRESSU])));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(ss[DSAMP_ADDRESSV])));
        float border[4];
        ColourOfARGB(ss[DSAMP_BORDERCOLOR], border);
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    }
}

bool GLDevice::SamplesNearestTexel(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride) const {
    auto* texture = static_cast<GLTexture*>(textures[0]);
    const uint32_t* ss = samplerStates[0];
    if (drawsAsGiven || (vertexShader && pixelShader) || fvf == 0 || !texture || texture->levels != 1 ||
        (ss[DSAMP_MAGFILTER] < DTEXF_LINEAR && ss[DSAMP_MINFILTER] < DTEXF_LINEAR))
        return false;
    float worldView[16], m[16];
    MultiplyRowMajor(worldView, world, view);
    MultiplyRowMajor(m, worldView, projection);
    return DrawnArea_SamplesTexelCentres(vertices, count, stride, type, fvf, m, viewport, texture->width,
                                         texture->height);
}

void GLDevice::TakeNearestTexel(bool nearest) {
    if (nearest) nearestTexelDraws++;
    if (nearest == stageZeroNearest) return;
    stageZeroNearest = nearest;
    samplersDirty[0] = true;
}

GLDevice::VertexAlphas GLDevice::AlphasOf(const uint8_t* vertices, uint32_t count, uint32_t stride) const {
    VertexAlphas alphas;
    uint32_t diffuseOffset = 12 + (fvf & DFVF_NORMAL ? 12 : 0);
    if (!(fvf & DFVF_XYZ) || (fvf & DFVF_XYZRHW) || !(fvf & DFVF_DIFFUSE) || stride < diffuseOffset + 4 || count == 0)
        return alphas;
    alphas.opaque = alphas.clear = true;
    for (uint32_t k = 0; k < count; k++) {
        uint32_t argb;
        std::memcpy(&argb, vertices + static_cast<size_t>(k) * stride + diffuseOffset, sizeof argb);
        alphas.opaque = alphas.opaque && (argb >> 24) == 255;
        alphas.clear = alphas.clear && (argb >> 24) == 0;
    }
    return alphas;
}

namespace {

// A stage argument that reads the vertices' colour or the texture as it is.
bool PlainArgument(uint32_t argument, bool texture) {
    uint32_t source = argument & 15;
    return (source == DTA_DIFFUSE || source == DTA_CURRENT || (texture && source == DTA_TEXTURE)) &&
           !(argument & DTA_COMPLEMENT);
}

}  // namespace

bool GLDevice::AlphaIsTheVertices() const {
    if (textures[0]) return false;
    const uint32_t* stage = stageStates[0];
    uint32_t op = stage[DTSS_ALPHAOP];
    return op == DTOP_DISABLE || (op == DTOP_SELECTARG1 && PlainArgument(stage[DTSS_ALPHAARG1], true)) ||
           (op == DTOP_SELECTARG2 && PlainArgument(stage[DTSS_ALPHAARG2], true)) ||
           (op == DTOP_MODULATE && PlainArgument(stage[DTSS_ALPHAARG1], true) &&
            PlainArgument(stage[DTSS_ALPHAARG2], true));
}

bool GLDevice::AlphaScalesByTheVertices() const {
    const uint32_t* stage = stageStates[0];
    uint32_t op = stage[DTSS_ALPHAOP], first = stage[DTSS_ALPHAARG1], second = stage[DTSS_ALPHAARG2];
    // The vertices' alpha as one factor of a product; the other, the
    // texture's alpha or theirs again, is at most 1.
    bool vertexFirst = PlainArgument(first, false), vertexSecond = PlainArgument(second, false);
    switch (op) {
        case DTOP_DISABLE: return true;
        case DTOP_SELECTARG1: return vertexFirst;
        case DTOP_SELECTARG2: return vertexSecond;
        case DTOP_MODULATE:
        case DTOP_MODULATE2X:
        case DTOP_MODULATE4X: return vertexFirst || vertexSecond;
        default: return false;
    }
}

bool GLDevice::BlendGivesOpaqueSource() const {
    const uint32_t* rs = renderStates;
    if (!rs[DRS_ALPHABLENDENABLE]) return true;
    uint32_t source = rs[DRS_SRCBLEND], destination = rs[DRS_DESTBLEND];
    if (rs[DRS_BLENDOP] != DBLENDOP_ADD) return false;
    if (source == DBLEND_BOTHSRCALPHA) return true;
    return (source == DBLEND_SRCALPHA || source == DBLEND_ONE) &&
           (destination == DBLEND_ZERO || destination == DBLEND_INVSRCALPHA);
}

bool GLDevice::DrawLeavesTargetAsItIs(const uint8_t* vertices, uint32_t count, uint32_t stride) const {
    const uint32_t* rs = renderStates;
    if (drawsAsGiven || vertexShader || pixelShader || !rs[DRS_ALPHABLENDENABLE] || rs[DRS_STENCILENABLE] ||
        (rs[DRS_ZENABLE] && rs[DRS_ZWRITEENABLE]))
        return false;
    // A source factor of the source's alpha (or none) and a target factor
    // of one for a source of no alpha, added to the target or taken from it.
    uint32_t source = rs[DRS_SRCBLEND], destination = rs[DRS_DESTBLEND], op = rs[DRS_BLENDOP];
    if (op != DBLENDOP_ADD && op != DBLENDOP_REVSUBTRACT) return false;
    bool keeps = source == DBLEND_BOTHSRCALPHA ||
                 ((source == DBLEND_SRCALPHA || source == DBLEND_ZERO) &&
                  (destination == DBLEND_ONE || destination == DBLEND_INVSRCALPHA));
    return keeps && AlphaScalesByTheVertices() && AlphasOf(vertices, count, stride).clear;
}

bool GLDevice::SourceReplacesTarget(const uint8_t* vertices, uint32_t count, uint32_t stride) const {
    const uint32_t* rs = renderStates;
    return !drawsAsGiven && !vertexShader && !pixelShader && rs[DRS_ALPHABLENDENABLE] && !rs[DRS_LIGHTING] &&
           AlphaIsTheVertices() &&
           BlendGivesOpaqueSource() && AlphasOf(vertices, count, stride).opaque;
}

void GLDevice::TakeBlendingOff(bool off) {
    if (off) unblendedDraws++;
    if (off == blendingOff) return;
    blendingOff = off;
    stateDirty = true;
}

uint32_t GLDevice::FormatStride() const { return DeviceCheck_FormatStride(fvf, declaration); }

bool GLDevice::ReadyToDraw() {
    if (FormatStride() == 0) return false;
    if (presentedAlphaPending && DrawsToBackBuffer()) SettlePresentedAlpha();
    if ((renderStates[DRS_ZENABLE] || renderStates[DRS_STENCILENABLE]) && !opaqueRun.drawing) {
        RealiseDepth();
        if (DrawsToBackBuffer()) SettleWindowDepth();
    }
    if (!BindTargets()) return false;
    ApplyState();
    ApplySamplers();
    LinkedProgram* program = CurrentProgram();
    if (!program && !drawable) return false;
    if (program) {
        ApplyProgramConstants(program);
        // The fixed pipeline's program and uniforms are set again for the
        // next draw without these programs.
        stateDirty = true;
    } else if (fvf == 0) {
        // The fixed pipeline needs a position that it transforms itself.
        bool position = false;
        for (const DeviceVertexElement& element : declaration->elements)
            if (element.usage == DDECLUSAGE_POSITION && element.usageIndex == 0) position = true;
        if (!position) return false;
    }
    SampleCopiesOfTargets(program != nullptr);
    return true;
}

void GLDevice::SampleCopiesOfTargets(bool programmable) {
    // The fixed pipeline samples stage 0 alone.
    uint32_t stages = programmable ? DEVICE_SAMPLER_STAGES : 1;
    for (uint32_t stage = 0; stage < stages; stage++) {
        auto* texture = static_cast<GLTexture*>(textures[stage]);
        if (!texture || texture->levels != 1) continue;
        GLSurface* target = nullptr;
        for (DeviceSurface* surface : renderTargets) {
            auto* colour = static_cast<GLSurface*>(surface);
            if (colour && colour->kind == DeviceSurfaceKind::TextureLevel && colour->texture == texture->name)
                target = colour;
        }
        if (!target) continue;
        TargetCopy& copy = targetCopies[stage];
        if (!copy.name) glGenTextures(1, &copy.name);
        glActiveTexture(GL_TEXTURE0 + stage);
        glBindTexture(GL_TEXTURE_2D, copy.name);
        if (copy.width != texture->width || copy.height != texture->height || copy.format != texture->format) {
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(texture->info.internal),
                         static_cast<GLsizei>(texture->width), static_cast<GLsizei>(texture->height), 0,
                         texture->info.format, texture->info.type, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, texture->format == DFMT_X8R8G8B8 ? GL_ONE : GL_ALPHA);
            copy.width = texture->width;
            copy.height = texture->height;
            copy.format = texture->format;
        }
        BindCopyFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer, target);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, static_cast<GLsizei>(texture->width),
                            static_cast<GLsizei>(texture->height));
        if (fill.on) fill.Of(texture->width, texture->height).copied += uint64_t{texture->width} * texture->height;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
        // The next draw binds the stages' own textures again.
        stateDirty = true;
    }
    glActiveTexture(GL_TEXTURE0);
}

void GLDevice::SetAttributes(uintptr_t base, uint32_t stride) {
    // Arrays that a program's inputs enabled beyond the fixed four go off.
    for (GLuint location = 4; location < 16; location++)
        if (attributeArrays & (1u << location)) glDisableVertexAttribArray(location);
    attributeArrays = 0;
    for (GLuint location = 0; location < 4; location++) glDisableVertexAttribArray(location);
    if (fvf != 0 && !CurrentProgram())
        SetFixedAttributes(fvf, base, stride);
    else
        SetDeclarationAttributes(base, stride);
}

namespace {

// Points an attribute at one declaration element.
void ElementPointer(GLuint location, const DeviceVertexElement& element, uintptr_t base, uint32_t stride) {
    const void* at = reinterpret_cast<const void*>(base + element.offset);
    GLsizei step = static_cast<GLsizei>(stride);
    glEnableVertexAttribArray(location);
    switch (element.type) {
        case DDECLTYPE_FLOAT1: glVertexAttribPointer(location, 1, GL_FLOAT, GL_FALSE, step, at); break;
        case DDECLTYPE_FLOAT2: glVertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, step, at); break;
        case DDECLTYPE_FLOAT3: glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, step, at); break;
        case DDECLTYPE_FLOAT4: glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, step, at); break;
        // ARGB words are the bytes B, G, R, A in memory.
        case DDECLTYPE_D3DCOLOR: glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, step, at); break;
        case DDECLTYPE_UBYTE4: glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_FALSE, step, at); break;
        default: glDisableVertexAttribArray(location); break;
    }
}

const DeviceVertexElement* FindElement(const std::vector<DeviceVertexElement>& elements, uint8_t usage,
                                       uint8_t index) {
    for (const DeviceVertexElement& element : elements)
        if (element.usage == usage && element.usageIndex == index) return &element;
    return nullptr;
}

// The elements of a flexible vertex format, as a declaration would give them.
std::vector<DeviceVertexElement> ElementsOfFVF(uint32_t fvf) {
    std::vector<DeviceVertexElement> elements;
    uint16_t offset = 0;
    auto add = [&](uint8_t type, uint8_t usage) {
        elements.push_back(DeviceVertexElement{0, offset, type, 0, usage, 0});
        offset = static_cast<uint16_t>(offset + Device_DeclTypeSize(type));
    };
    if (fvf & DFVF_XYZ) add(DDECLTYPE_FLOAT3, DDECLUSAGE_POSITION);
    if (fvf & DFVF_NORMAL) add(DDECLTYPE_FLOAT3, DDECLUSAGE_NORMAL);
    if (fvf & DFVF_DIFFUSE) add(DDECLTYPE_D3DCOLOR, DDECLUSAGE_COLOR);
    if (fvf & DFVF_TEX1) add(DDECLTYPE_FLOAT2, DDECLUSAGE_TEXCOORD);
    return elements;
}

}  // namespace

void GLDevice::SetDeclarationAttributes(uintptr_t base, uint32_t stride) {
    static const std::vector<DeviceVertexElement> none;
    std::vector<DeviceVertexElement> fromFVF;
    if (fvf != 0) fromFVF = ElementsOfFVF(fvf);
    const std::vector<DeviceVertexElement>& elements =
        fvf != 0 ? fromFVF : declaration ? declaration->elements : none;
    if (LinkedProgram* program = CurrentProgram()) {
        // Each input of the vertex program reads the element of its usage
        // and usage index; inputs without one read (0, 0, 0, 1).
        for (const ShaderInput& input : program->vertex->code.inputs) {
            if (input.location >= 16) continue;
            const DeviceVertexElement* element = FindElement(elements, input.usage, input.usageIndex);
            if (element) {
                ElementPointer(input.location, *element, base, stride);
                attributeArrays |= 1u << input.location;
            } else {
                glVertexAttrib4f(input.location, 0.0f, 0.0f, 0.0f, 1.0f);
            }
        }
        return;
    }
    // The fixed pipeline reads the first position, normal, colour and
    // texture coordinates; a missing colour is white.
    const DeviceVertexElement* position = FindElement(elements, DDECLUSAGE_POSITION, 0);
    if (position) ElementPointer(ATTRIBUTE_POSITION, *position, base, stride);
    if (const DeviceVertexElement* normal = FindElement(elements, DDECLUSAGE_NORMAL, 0))
        ElementPointer(ATTRIBUTE_NORMAL, *normal, base, stride);
    else
        glVertexAttrib3f(ATTRIBUTE_NORMAL, 0.0f, 0.0f, 0.0f);
    if (const DeviceVertexElement* colour = FindElement(elements, DDECLUSAGE_COLOR, 0))
        ElementPointer(ATTRIBUTE_COLOUR, *colour, base, stride);
    else
        NoVertexColour();
    if (const DeviceVertexElement* texcoord = FindElement(elements, DDECLUSAGE_TEXCOORD, 0))
        ElementPointer(ATTRIBUTE_TEXCOORD, *texcoord, base, stride);
    else
        glVertexAttrib2f(ATTRIBUTE_TEXCOORD, 0.0f, 0.0f);
}

void GLDevice::SetFixedAttributes(uint32_t format, uintptr_t base, uint32_t stride) {
    uintptr_t offset = base;
    glEnableVertexAttribArray(ATTRIBUTE_POSITION);
    glVertexAttribPointer(ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    offset += 12;
    if (format & DFVF_NORMAL) {
        glEnableVertexAttribArray(ATTRIBUTE_NORMAL);
        glVertexAttribPointer(ATTRIBUTE_NORMAL, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset));
        offset += 12;
    } else {
        glDisableVertexAttribArray(ATTRIBUTE_NORMAL);
        glVertexAttrib3f(ATTRIBUTE_NORMAL, 0.0f, 0.0f, 0.0f);
    }
    if (format & DFVF_DIFFUSE) {
        // ARGB words are the bytes B, G, R, A in memory.
        glEnableVertexAttribArray(ATTRIBUTE_COLOUR);
        glVertexAttribPointer(ATTRIBUTE_COLOUR, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset));
        offset += 4;
    } else {
        glDisableVertexAttribArray(ATTRIBUTE_COLOUR);
        NoVertexColour();
    }
    if (format & DFVF_TEX1) {
        glEnableVertexAttribArray(ATTRIBUTE_TEXCOORD);
        glVertexAttribPointer(ATTRIBUTE_TEXCOORD, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset));
    } else {
        glDisableVertexAttribArray(ATTRIBUTE_TEXCOORD);
        glVertexAttrib2f(ATTRIBUTE_TEXCOORD, 0.0f, 0.0f);
    }
}

DeviceResult GLDevice::SetRenderState(uint32_t state, uint32_t value) {
    if (!DeviceCheck_RenderState(state)) return DEVICE_INVALID_CALL;
    if (renderStates[state] != value) {
        renderStates[state] = value;
        stateDirty = true;
    }
    return DEVICE_OK;
}

DeviceResult GLDevice::SetSamplerState(uint32_t stage, uint32_t state, uint32_t value) {
    if (!DeviceCheck_SamplerState(stage, state)) return DEVICE_INVALID_CALL;
    if (samplerStates[stage][state] != value) {
        samplerStates[stage][state] = value;
        samplersDirty[stage] = true;
    }
    return DEVICE_OK;
}

DeviceResult GLDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    if (!DeviceCheck_TextureStageState(stage, state)) return DEVICE_INVALID_CALL;
    stageStates[stage][state] = value;
    stateDirty = true;
    return DEVICE_OK;
}

DeviceResult GLDevice::SetTexture(uint32_t stage, DeviceTexture* texture) {
    if (!DeviceCheck_TextureStage(stage)) return DEVICE_INVALID_CALL;
    if (textures[stage] != texture) {
        HoldAs<DeviceTexture>(textures[stage], texture);
        stateDirty = true;
    }
    return DEVICE_OK;
}

DeviceResult GLDevice::SetTransform(DeviceTransform kind, const float matrix[16]) {
    if (!DeviceCheck_Transform(kind, matrix)) return DEVICE_INVALID_CALL;
    float* target = kind == DTS_VIEW ? view : kind == DTS_PROJECTION ? projection : world;
    std::memcpy(target, matrix, sizeof(float) * 16);
    stateDirty = true;
    return DEVICE_OK;
}

DeviceResult GLDevice::SetViewport(const DeviceViewport& next) {
    viewport = next;
    stateDirty = true;
    return DEVICE_OK;
}

DeviceResult GLDevice::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
    if (droppingDrawing) return DEVICE_OK;
    MakeOpaqueRun();
    auto* depth = static_cast<GLSurface*>(depthStencil);
    // Drawing to the window tests the window's own depth and stencil
    // whatever depth surface is set (see BindTargets): the clear goes there.
    if ((flags & (DCLEAR_ZBUFFER | DCLEAR_STENCIL)) && !DrawsToBackBuffer() && depth &&
        depth->kind == DeviceSurfaceKind::DepthStencil && !depth->hasStorage) {
        if (ViewportCovers(depth->width, depth->height)) {
            // The whole surface: kept for when the memory is made.
            depth->pending.Record(flags, z, stencil);
            flags &= ~(DCLEAR_ZBUFFER | DCLEAR_STENCIL);
        } else {
            RealiseDepth();
        }
    }
    if ((flags & (DCLEAR_ZBUFFER | DCLEAR_STENCIL)) && DrawsToBackBuffer()) {
        // The window's own depth and stencil: a clear of all of them waits
        // for the first draw that tests them; a clear of a part makes the
        // waiting ones first.
        if (ViewportCoversBackBuffer()) {
            windowDepth.Record(flags, z, stencil);
            flags &= ~(DCLEAR_ZBUFFER | DCLEAR_STENCIL);
        } else {
            SettleWindowDepth();
        }
    }
    // A clear of depth and stencil alone leaves the colours as they are.
    if (presentedAlphaPending && (flags & DCLEAR_TARGET) && DrawsToBackBuffer()) {
        if (ViewportCoversBackBuffer())
            presentedAlphaPending = false;
        else
            SettlePresentedAlpha();
    }
    // A render target without memory is transparent black: a clear of all
    // of it to that (and of no depth surface) leaves it so.
    if (GLTexture* target = TrackedTarget(); target && !target->hasStorage && (flags & DCLEAR_TARGET) && argb == 0 &&
                                             (!(flags & (DCLEAR_ZBUFFER | DCLEAR_STENCIL)) || !depthStencil)) {
        PixelArea whole{0, 0, static_cast<int32_t>(target->width), static_cast<int32_t>(target->height)};
        if (DrawableArea().Covers(whole)) return DEVICE_OK;
    }
    if (!BindTargets()) return DEVICE_OK;
    PixelArea area = DrawableArea();
    if (heldClear.on && (flags & DCLEAR_TARGET)) {
        // A clear of the colours over all of the held one's pixels leaves
        // it nothing to do; a clear of depth or stencil alone passes it by.
        if (DrawsToBackBuffer() && area.Covers(HeldArea())) {
            DropHeldClear();
        } else {
            MakeHeldClear();
        }
    }
    if (flags == DCLEAR_TARGET && DrawsToBackBuffer() && HoldClear(area, argb)) return DEVICE_OK;
    stateDirty = true;  // the masks below are the clear's, not the drawing's
    ApplyViewport();
    std::vector<PixelArea> parts;
    if (GLTexture* target = TrackedTarget(); target && (flags & DCLEAR_TARGET)) {
        PixelArea whole{0, 0, static_cast<int32_t>(target->width), static_cast<int32_t>(target->height)};
        if (area.Covers(whole)) {
            // Outside what was drawn since the last whole clear to the same
            // colour the pixels hold that colour already.
            if (target->clearKnown && target->clearColour == argb && !(flags & (DCLEAR_ZBUFFER | DCLEAR_STENCIL))) {
                parts = target->drawn.Areas(MOST_AREAS);
                if (parts.empty()) flags &= ~DCLEAR_TARGET;
            }
            target->clearKnown = true;
            target->clearColour = argb;
            target->drawn.Reset(target->width, target->height);
        } else if (target->clearKnown) {
            target->drawn.Mark(area);
        }
        if (!(flags & (DCLEAR_TARGET | DCLEAR_ZBUFFER | DCLEAR_STENCIL))) return DEVICE_OK;
    }
    glEnable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (flags & DCLEAR_TARGET) {
        float colour[4];
        ColourOfARGB(argb, colour);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & DCLEAR_ZBUFFER) {
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & DCLEAR_STENCIL) {
        glStencilMask(0xFFFFFFFF);
        glClearStencil(static_cast<GLint>(stencil));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // Without parts of its own the clear keeps the viewport's scissor box,
    // which ApplyViewport set, unless the scissor rectangle cuts it.
    bool ownBox = !parts.empty() || renderStates[DRS_SCISSORTESTENABLE];
    if (parts.empty()) parts.push_back(area);
    for (const PixelArea& part : parts) {
        if (!bits) break;
        if (ownBox) ScissorTo(part);
        glClear(bits);
        if (fill.on) {
            uint32_t width, height;
            TargetSize(&width, &height);
            fill.Cleared(width, height,
                         uint64_t(part.right - part.left) * static_cast<uint64_t>(part.bottom - part.top),
                         (flags & DCLEAR_TARGET) ? argb : 0);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    return DEVICE_OK;
}

DeviceResult GLDevice::SetStreamSource(uint32_t index, DeviceVertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    if (!DeviceCheck_StreamSource(index)) return DEVICE_INVALID_CALL;
    HoldAs<DeviceVertexBuffer>(stream, buffer);
    streamOffset = offset;
    streamStride = stride;
    return DEVICE_OK;
}

namespace {
// Lists are drawn in pieces of at most this many vertices: a draw of which
// one primitive crosses the edge of the target takes Mesa's clipping path
// for all of its primitives, and a batch of a frame's sprites nearly always
// has one that does.
constexpr uint32_t PIECE_VERTICES = 1536;
}  // namespace

void GLDevice::DrawArraysInPieces(uint32_t type, uint32_t vertices) {
    GLenum mode = PrimitiveMode(type);
    bool list = type == DPT_TRIANGLELIST || type == DPT_LINELIST || type == DPT_POINTLIST;
    if (!list || vertices <= PIECE_VERTICES) {
        glDrawArrays(mode, 0, static_cast<GLsizei>(vertices));
        return;
    }
    for (uint32_t first = 0; first < vertices; first += PIECE_VERTICES)
        glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(std::min(PIECE_VERTICES, vertices - first)));
}

GLTexture* GLDevice::TrackedTarget() const {
    auto* colour = static_cast<GLSurface*>(renderTargets[0]);
    if (!colour || colour->kind != DeviceSurfaceKind::TextureLevel || colour->samples != 0 || !colour->container)
        return nullptr;
    auto* texture = static_cast<GLTexture*>(colour->container);
    return texture->levels == 1 ? texture : nullptr;
}

PixelArea GLDevice::DrawableArea() const {
    uint32_t width = renderTargets[0] ? renderTargets[0]->width : 0;
    uint32_t height = renderTargets[0] ? renderTargets[0]->height : 0;
    if (DrawsToBackBuffer()) width = parameters.backBufferWidth, height = parameters.backBufferHeight;
    PixelArea area = DrawnArea_Intersect(
        {static_cast<int32_t>(viewport.x), static_cast<int32_t>(viewport.y),
         static_cast<int32_t>(viewport.x + viewport.width), static_cast<int32_t>(viewport.y + viewport.height)},
        {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)});
    return renderStates[DRS_SCISSORTESTENABLE] ? DrawnArea_Intersect(area, scissor) : area;
}

std::vector<PixelArea> GLDevice::DrawAreas(const uint8_t* vertices, uint32_t count, uint32_t stride) {
    PixelArea area = DrawableArea();
    bool fixed = !vertexShader && !pixelShader && fvf != 0;
    float worldView[16], m[16];
    MultiplyRowMajor(worldView, world, view);
    MultiplyRowMajor(m, worldView, projection);
    PixelArea covered;
    if (fixed && DrawnArea_OfVertices(vertices, count, stride, m, viewport, &covered))
        area = DrawnArea_Intersect(area, covered);
    std::vector<PixelArea> areas;
    if (area.Empty()) return areas;
    areas.push_back(area);
    // A texture that is transparent black outside what was drawn into it
    // changes nothing there under a blend that keeps the target for a
    // transparent black source: the draw is cut to the images of its drawn
    // parts.
    auto* sampled = static_cast<GLTexture*>(textures[0]);
    GLTexture* target = TrackedTarget();
    // Depth and stencil are written where the colour stays as it was.
    bool colourAlone = !renderStates[DRS_STENCILENABLE] && !(renderStates[DRS_ZENABLE] && renderStates[DRS_ZWRITEENABLE]);
    if (fixed && colourAlone && sampled && sampled != target && sampled->clearKnown && sampled->clearColour == 0 &&
        sampled->levels == 1) {
        const uint32_t* stage = stageStates[0];
        SampledBlend blend{renderStates[DRS_ALPHABLENDENABLE] != 0,
                           renderStates[DRS_SRCBLEND],
                           renderStates[DRS_DESTBLEND],
                           renderStates[DRS_BLENDOP],
                           stage[DTSS_COLOROP],
                           stage[DTSS_COLORARG1],
                           stage[DTSS_COLORARG2],
                           stage[DTSS_ALPHAOP],
                           stage[DTSS_ALPHAARG1],
                           stage[DTSS_ALPHAARG2],
                           renderStates[DRS_FOGENABLE] != 0};
        if (DrawnArea_TransparentKeepsTarget(blend)) {
            bool wrapU = samplerStates[0][DSAMP_ADDRESSU] != DTADDRESS_CLAMP;
            bool wrapV = samplerStates[0][DSAMP_ADDRESSV] != DTADDRESS_CLAMP;
            // The images marked on tiles of the target, which makes them
            // disjoint: no pixel is drawn twice.
            DrawnTiles images;
            images.Reset(static_cast<uint32_t>(std::max(0, area.right)), static_cast<uint32_t>(std::max(0, area.bottom)));
            bool mapped = true;
            for (const PixelArea& part : sampled->drawn.Areas(MOST_AREAS)) {
                PixelArea image;
                if (!DrawnArea_ImageOfWritten(vertices, count, stride, fvf, m, viewport, sampled->width,
                                              sampled->height, part, wrapU, wrapV, &image)) {
                    mapped = false;
                    break;
                }
                images.Mark(DrawnArea_Intersect(image, area));
            }
            if (mapped) {
                areas.clear();
                for (const PixelArea& part : images.Areas(MOST_AREAS)) {
                    PixelArea cut = DrawnArea_Intersect(part, area);
                    if (!cut.Empty()) areas.push_back(cut);
                }
            }
        }
    }
    if (target && target->clearKnown) {
        // A draw whose source counts for nothing keeps transparent black
        // pixels as they are.
        bool keeps = colourAlone && target->clearColour == 0 &&
                     DrawnArea_KeepsTransparentBlack(renderStates[DRS_ALPHABLENDENABLE] != 0, renderStates[DRS_SRCBLEND],
                                                     renderStates[DRS_BLENDOP]);
        std::vector<PixelArea> kept;
        for (const PixelArea& part : areas) {
            if (keeps) {
                PixelArea cut = DrawnArea_Intersect(part, target->drawn.Bounds());
                if (!cut.Empty()) kept.push_back(cut);
            } else {
                target->drawn.Mark(part);
            }
        }
        if (keeps) areas.swap(kept);
    }
    return areas;
}

bool GLDevice::HoldClear(const PixelArea& area, uint32_t argb) {
    int drawableWidth, drawableHeight;
    Drawable(&drawableWidth, &drawableHeight);
    if (area.Empty() || drawableWidth != static_cast<int>(parameters.backBufferWidth) ||
        drawableHeight != static_cast<int>(parameters.backBufferHeight))
        return false;
    heldClear.on = true;
    heldClear.area = area;
    heldClear.argb = argb;
    return true;
}

void GLDevice::MakeHeldClear() {
    MakeOpaqueRun();
    if (!heldClear.on) return;
    heldClear.on = false;
    std::vector<HeldDraw> draws;
    draws.swap(heldClear.draws);
    if (!contextAlive) {
        for (HeldDraw& draw : draws) HoldAs<DeviceTexture>(draw.state.texture, nullptr);
        return;
    }
    // The window's framebuffer, whatever is bound: the next draw binds its
    // own targets and states again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetsDirty = true;
    stateDirty = true;
    const PixelArea& area = heldClear.area;
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.left, static_cast<GLint>(parameters.backBufferHeight) - area.bottom, area.right - area.left,
              area.bottom - area.top);
    float colour[4];
    ColourOfARGB(heldClear.argb, colour);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (fill.on)
        fill.Cleared(parameters.backBufferWidth, parameters.backBufferHeight,
                     uint64_t(area.right - area.left) * static_cast<uint64_t>(area.bottom - area.top), heldClear.argb);
    DrawKeptDraws([&] {
        for (HeldDraw& draw : draws) {
            InstallDrawState(draw.state);
            DrawKept(draw, draw.vertices);
        }
    });
}

template <typename Make>
void GLDevice::DrawKeptDraws(Make make) {
    // Into the window, without the programs set since; then the state as it
    // stands.
    DrawState current = CurrentDrawState();
    DeviceSurface* target = renderTargets[0];
    GLShader* shaders[2] = {vertexShader, pixelShader};
    if (target) target->AddRef();
    for (GLShader* shader : shaders)
        if (shader) shader->AddRef();
    HoldAs<DeviceSurface>(renderTargets[0], backBuffer);
    HoldAs<GLShader>(vertexShader, nullptr);
    HoldAs<GLShader>(pixelShader, nullptr);
    targetsDirty = true;
    make();
    InstallDrawState(current);
    HoldAs<DeviceTexture>(current.texture, nullptr);
    HoldAs<DeviceSurface>(renderTargets[0], target);
    HoldAs<GLShader>(vertexShader, shaders[0]);
    HoldAs<GLShader>(pixelShader, shaders[1]);
    if (target) target->Release();
    for (GLShader* shader : shaders)
        if (shader) shader->Release();
    targetsDirty = true;
}

void GLDevice::DrawKept(HeldDraw& draw, const std::vector<uint8_t>& vertices) {
    DrawNow(draw.type, vertices.data(), draw.count, draw.stride, false, draw.inPieces, [&] {
        glBindBuffer(GL_ARRAY_BUFFER, immediateBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STREAM_DRAW);
        return uintptr_t{0};
    });
    HoldAs<DeviceTexture>(draw.state.texture, nullptr);
}

void GLDevice::DropHeldClear() {
    heldClear.on = false;
    heldClear.dropped++;
    heldClear.droppedDraws += heldClear.draws.size();
    for (HeldDraw& draw : heldClear.draws) HoldAs<DeviceTexture>(draw.state.texture, nullptr);
    heldClear.draws.clear();
}

void GLDevice::TextureChanges(const DeviceTexture* texture) {
    for (const std::vector<HeldDraw>* draws : {&heldClear.draws, &opaqueRun.draws})
        for (const HeldDraw& draw : *draws)
            if (draw.state.texture == texture) {
                MakeHeldClear();
                return;
            }
}

bool GLDevice::RunsOpaque(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride, bool inPieces) {
    constexpr size_t MOST_RUN_BYTES = 1 << 22;
    const uint32_t* rs = renderStates;
    size_t bytes = static_cast<size_t>(count) * stride;
    if (drawsAsGiven || !contextAlive || !DrawsToBackBuffer() || type != DPT_TRIANGLELIST || count < 3 ||
        vertexShader || pixelShader || fvf == 0 || (fvf & DFVF_XYZRHW) || !(fvf & DFVF_XYZ) || stride < 12 ||
        rs[DRS_ALPHABLENDENABLE] || rs[DRS_ZENABLE] || rs[DRS_STENCILENABLE] || rs[DRS_LIGHTING] ||
        rs[DRS_FOGENABLE] || rs[DRS_FILLMODE] != DFILL_SOLID || (rs[DRS_COLORWRITEENABLE] & 15) != 15 ||
        opaqueRun.bytes + bytes > MOST_RUN_BYTES || !(viewport.maxZ > viewport.minZ))
        return false;
    // The window's depth free to use until its clear, and depth that the
    // vertices' z alone decides, through a matrix that takes z to nothing
    // else.
    if (!(windowDepth.bits & GL_DEPTH_BUFFER_BIT) || !parameters.enableAutoDepthStencil) return false;
    float worldView[16], m[16];
    MultiplyRowMajor(worldView, world, view);
    MultiplyRowMajor(m, worldView, projection);
    if (m[8] != 0 || m[9] != 0 || m[11] != 0 || m[2] != 0 || m[6] != 0 || m[3] != 0 || m[7] != 0 || m[10] == 0 ||
        !(m[15] > 0))
        return false;
    if (opaqueRun.draws.empty()) MakeHeldClear();
    HeldDraw draw;
    draw.state = CurrentDrawState();
    draw.type = type;
    draw.count = count / 3 * 3;
    draw.stride = stride;
    draw.inPieces = inPieces;
    draw.vertices.assign(vertices, vertices + static_cast<size_t>(draw.count) * stride);
    opaqueRun.bytes += bytes;
    opaqueRun.triangles += draw.count / 3;
    KeptDrawGivesStorage(vertices, count, stride);
    opaqueRun.draws.push_back(std::move(draw));
    return true;
}

bool GLDevice::DrawsAsOneQuad(const HeldDraw& draw, std::vector<uint8_t>* quad) {
    constexpr uint32_t FORMAT = DFVF_XYZ | DFVF_DIFFUSE | DFVF_TEX1, STRIDE = 24;
    auto* page = static_cast<GLTexture*>(draw.state.texture);
    if (draw.state.fvf != FORMAT || draw.stride != STRIDE || draw.count < 12 || draw.count % 6 != 0 || !page ||
        page->levels != 1)
        return false;
    struct Vertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    std::vector<Vertex> vertices(draw.count);
    std::memcpy(vertices.data(), draw.vertices.data(), vertices.size() * sizeof(Vertex));
    float worldView[16], m[16];
    MultiplyRowMajor(worldView, draw.state.world, draw.state.view);
    MultiplyRowMajor(m, worldView, draw.state.projection);
    // Every quad of the same size and texels, on the grid of the first.
    auto bounds = [&](size_t first, float Vertex::*axis, float* low, float* high) {
        *low = *high = vertices[first].*axis;
        for (size_t k = first; k < first + 6; k++) {
            *low = std::min(*low, vertices[k].*axis);
            *high = std::max(*high, vertices[k].*axis);
        }
    };
    float x0, x1, y0, y1, u0, u1, v0, v1;
    bounds(0, &Vertex::x, &x0, &x1);
    bounds(0, &Vertex::y, &y0, &y1);
    bounds(0, &Vertex::u, &u0, &u1);
    bounds(0, &Vertex::v, &v0, &v1);
    float width = x1 - x0, height = y1 - y0;
    if (!(width > 0) || !(height > 0)) return false;
    float left = x0, top = y0, right = x1, bottom = y1;
    std::vector<std::pair<int64_t, int64_t>> cells;
    for (size_t first = 0; first < vertices.size(); first += 6) {
        float a0, a1, b0, b1, c0, c1, d0, d1;
        bounds(first, &Vertex::x, &a0, &a1);
        bounds(first, &Vertex::y, &b0, &b1);
        bounds(first, &Vertex::u, &c0, &c1);
        bounds(first, &Vertex::v, &d0, &d1);
        if (a1 - a0 != width || b1 - b0 != height || c0 != u0 || c1 != u1 || d0 != v0 || d1 != v1) return false;
        for (size_t k = first; k < first + 6; k++) {
            const Vertex& v = vertices[k];
            // Each corner's texels the same corner's, the colour one.
            if ((v.x == a0) != (v.u == u0) || (v.y == b0) != (v.v == v0) || v.colour != vertices[0].colour)
                return false;
        }
        PixelArea covered;
        if (!DrawnArea_CoveredByRectangle(draw.vertices.data() + first * STRIDE, 6, STRIDE, DPT_TRIANGLELIST, m,
                                          draw.state.viewport, &covered))
            return false;
        double column = (a0 - x0) / width, row = (b0 - y0) / height;
        if (column != std::floor(column) || row != std::floor(row)) return false;
        cells.push_back({static_cast<int64_t>(row), static_cast<int64_t>(column)});
        left = std::min(left, a0), top = std::min(top, b0), right = std::max(right, a1), bottom = std::max(bottom, b1);
    }
    // Each cell of the rectangle once.
    double columns = (right - left) / width, rows = (bottom - top) / height;
    if (columns * rows != static_cast<double>(cells.size())) return false;
    std::sort(cells.begin(), cells.end());
    if (std::adjacent_find(cells.begin(), cells.end()) != cells.end()) return false;
    // The texels: a whole rectangle of the texture, sampled at its centres.
    double tx = static_cast<double>(u0) * page->width, ty = static_cast<double>(v0) * page->height;
    double tw = static_cast<double>(u1 - u0) * page->width, th = static_cast<double>(v1 - v0) * page->height;
    auto whole = [](double value) { return std::fabs(value - std::nearbyint(value)) < 1e-3; };
    if (!whole(tx) || !whole(ty) || !whole(tw) || !whole(th) || tw < 1 || th < 1 || tx < 0 || ty < 0 ||
        tx + tw > page->width || ty + th > page->height ||
        !DrawnArea_SamplesTexelCentres(draw.vertices.data(), draw.count, STRIDE, DPT_TRIANGLELIST, FORMAT, m,
                                       draw.state.viewport, page->width, page->height))
        return false;
    auto texelsWide = static_cast<uint32_t>(std::nearbyint(tw)), texelsHigh = static_cast<uint32_t>(std::nearbyint(th));
    Vertex corners[4] = {{left, top, 0, vertices[0].colour, 0, 0},
                         {right, top, 0, vertices[0].colour, static_cast<float>(columns), 0},
                         {right, bottom, 0, vertices[0].colour, static_cast<float>(columns), static_cast<float>(rows)},
                         {left, bottom, 0, vertices[0].colour, 0, static_cast<float>(rows)}};
    Vertex two[6] = {corners[0], corners[1], corners[2], corners[2], corners[3], corners[0]};
    quad->resize(sizeof two);
    std::memcpy(quad->data(), two, sizeof two);
    if (!DrawnArea_SamplesTexelCentres(quad->data(), 6, STRIDE, DPT_TRIANGLELIST, FORMAT, m, draw.state.viewport,
                                       texelsWide, texelsHigh))
        return false;
    // The texels copied into a texture of their own.
    if (!tileTexture || tileTexture->width != texelsWide || tileTexture->height != texelsHigh ||
        tileTexture->format != page->format) {
        HoldAs<DeviceTexture>(tileTexture, nullptr);
        DeviceTexture* made = nullptr;
        if (!Device_Succeeded(CreateTexture(texelsWide, texelsHigh, 1, DUSAGE_RENDERTARGET, page->format, DPOOL_DEFAULT,
                                            &made)))
            return false;
        tileTexture = made;
    }
    DeviceSurface* from = nullptr;
    DeviceSurface* to = nullptr;
    bool copied = Device_Succeeded(page->GetSurfaceLevel(0, &from)) && Device_Succeeded(tileTexture->GetSurfaceLevel(0, &to));
    DeviceRect rect{static_cast<int32_t>(std::nearbyint(tx)), static_cast<int32_t>(std::nearbyint(ty)),
                    static_cast<int32_t>(std::nearbyint(tx + tw)), static_cast<int32_t>(std::nearbyint(ty + th))};
    copied = copied && Device_Succeeded(StretchRect(from, &rect, to, nullptr, DTEXF_POINT));
    if (from) from->Release();
    if (to) to->Release();
    return copied;
}

void GLDevice::MakeOpaqueRun() {
    if (opaqueRun.draws.empty() || opaqueRun.drawing) return;
    std::vector<HeldDraw> draws;
    draws.swap(opaqueRun.draws);
    size_t triangles = opaqueRun.triangles;
    opaqueRun.bytes = opaqueRun.triangles = 0;
    if (!contextAlive) {
        for (HeldDraw& draw : draws) HoldAs<DeviceTexture>(draw.state.texture, nullptr);
        return;
    }
    opaqueRun.drawing = true;
    opaqueRun.made++;
    // Far depth everywhere (stencil too where its clear waits as well).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (windowDepth.bits & GL_STENCIL_BUFFER_BIT) {
        glStencilMask(0xFFFFFFFF);
        glClearStencil(0);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    targetsDirty = true;
    stateDirty = true;
    // Triangle t of the run (counted from its first) lies at depth
    // 1 - (t + 1) / (triangles + 1) of the viewport's range: each nearer
    // than those before it.
    DrawKeptDraws([&] {
        size_t first = triangles;  // the first triangle of the draw, counted from the run's
        std::vector<uint8_t> reversed;
        for (size_t index = draws.size(); index-- > 0;) {
            HeldDraw& draw = draws[index];
            size_t own = draw.count / 3;
            first -= own;
            InstallDrawState(draw.state);
            renderStates[DRS_ZENABLE] = 1;
            renderStates[DRS_ZFUNC] = DCMP_LESS;
            renderStates[DRS_ZWRITEENABLE] = 1;
            float worldView[16], m[16];
            MultiplyRowMajor(worldView, world, view);
            MultiplyRowMajor(m, worldView, projection);
            // A grid's triangles do not overlap: all of them may take the
            // depth of its last.
            std::vector<uint8_t> quad;
            bool oneQuad = DrawsAsOneQuad(draw, &quad);
            const std::vector<uint8_t>& source = oneQuad ? quad : draw.vertices;
            size_t drawn = source.size() / (static_cast<size_t>(draw.stride) * 3);
            size_t triangleBytes = static_cast<size_t>(draw.stride) * 3;
            reversed.resize(source.size());
            for (size_t t = 0; t < drawn; t++) {
                uint8_t* to = reversed.data() + (drawn - 1 - t) * triangleBytes;
                std::memcpy(to, source.data() + t * triangleBytes, triangleBytes);
                size_t at = oneQuad ? own - 1 : t;
                double depth = 1.0 - static_cast<double>(first + at + 1) / static_cast<double>(triangles + 1);
                auto z = static_cast<float>((depth * m[15] - m[14]) / m[10]);
                for (int k = 0; k < 3; k++) std::memcpy(to + static_cast<size_t>(k) * draw.stride + 8, &z, sizeof z);
            }
            if (oneQuad) {
                HoldAs<DeviceTexture>(textures[0], tileTexture);
                samplerStates[0][DSAMP_ADDRESSU] = samplerStates[0][DSAMP_ADDRESSV] = DTADDRESS_WRAP;
                samplersDirty[0] = true;
                oneQuadDraws++;
            }
            HeldDraw made = std::move(draw);
            made.count = static_cast<uint32_t>(drawn * 3);
            DrawKept(made, reversed);
        }
    });
    opaqueRun.drawing = false;
}


PixelArea GLDevice::HeldArea() const {
    PixelArea area = heldClear.area;
    for (const HeldDraw& draw : heldClear.draws) area = DrawnArea_Union(area, draw.area);
    return area;
}

GLDevice::DrawState GLDevice::CurrentDrawState() const {
    DrawState state;
    std::memcpy(state.render, renderStates, sizeof state.render);
    std::memcpy(state.stage, stageStates[0], sizeof state.stage);
    std::memcpy(state.sampler, samplerStates[0], sizeof state.sampler);
    state.texture = textures[0];
    if (state.texture) state.texture->AddRef();
    std::memcpy(state.world, world, sizeof state.world);
    std::memcpy(state.view, view, sizeof state.view);
    std::memcpy(state.projection, projection, sizeof state.projection);
    state.viewport = viewport;
    state.scissor = scissor;
    state.fvf = fvf;
    return state;
}

void GLDevice::InstallDrawState(const DrawState& state) {
    std::memcpy(renderStates, state.render, sizeof state.render);
    std::memcpy(stageStates[0], state.stage, sizeof state.stage);
    std::memcpy(samplerStates[0], state.sampler, sizeof state.sampler);
    HoldAs<DeviceTexture>(textures[0], state.texture);
    std::memcpy(world, state.world, sizeof state.world);
    std::memcpy(view, state.view, sizeof state.view);
    std::memcpy(projection, state.projection, sizeof state.projection);
    viewport = state.viewport;
    scissor = state.scissor;
    fvf = state.fvf;
    stateDirty = true;
    samplersDirty[0] = true;
}

bool GLDevice::HoldDraw(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride, bool inPieces) {
    constexpr size_t MOST_HELD_DRAWS = 4, MOST_HELD_BYTES = 1 << 16;
    const uint32_t* rs = renderStates;
    size_t bytes = static_cast<size_t>(count) * stride;
    if (!heldClear.on || !contextAlive || !DrawsToBackBuffer() || vertexShader || pixelShader || fvf == 0 ||
        (fvf & DFVF_XYZRHW) || !(fvf & DFVF_XYZ) || rs[DRS_LIGHTING] || rs[DRS_ZENABLE] || rs[DRS_STENCILENABLE] ||
        heldClear.draws.size() >= MOST_HELD_DRAWS || bytes > MOST_HELD_BYTES)
        return false;
    HeldDraw draw;
    draw.state = CurrentDrawState();
    draw.type = type;
    draw.count = count;
    draw.stride = stride;
    draw.inPieces = inPieces;
    draw.vertices.assign(vertices, vertices + bytes);
    float worldView[16], m[16];
    MultiplyRowMajor(worldView, world, view);
    MultiplyRowMajor(m, worldView, projection);
    draw.area = DrawableArea();
    PixelArea covered;
    if (DrawnArea_OfVertices(vertices, count, stride, m, viewport, &covered))
        draw.area = DrawnArea_Intersect(draw.area, covered);
    KeptDrawGivesStorage(vertices, count, stride);
    heldClear.draws.push_back(std::move(draw));
    return true;
}

bool GLDevice::DrawCoversHeldClear(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride) const {
    // The fixed pipeline without a texture, lighting or a test that can
    // leave a pixel out, writing every channel.
    if (!DrawsToBackBuffer() || vertexShader || pixelShader || textures[0]) return false;
    if (!(fvf & DFVF_XYZ) || (fvf & DFVF_XYZRHW) || !(fvf & DFVF_DIFFUSE)) return false;
    const uint32_t* rs = renderStates;
    if (rs[DRS_LIGHTING] || rs[DRS_STENCILENABLE] || (rs[DRS_COLORWRITEENABLE] & 15) != 15) return false;
    // Filled, and neither triangle culled whichever way it winds.
    if (rs[DRS_FILLMODE] != DFILL_SOLID || rs[DRS_CULLMODE] != DCULL_NONE) return false;
    if (rs[DRS_ZENABLE] && rs[DRS_ZFUNC] != DCMP_ALWAYS) return false;
    if (!(fvf & DFVF_DIFFUSE)) return false;
    bool sourceOpaque = AlphasOf(vertices, count, stride).opaque && AlphaIsTheVertices();
    if (rs[DRS_ALPHATESTENABLE]) {
        // Only an opaque source passes for certain, and only a comparison
        // that full alpha passes.
        uint32_t reference = rs[DRS_ALPHAREF] & 255;
        bool passes = false;
        switch (rs[DRS_ALPHAFUNC]) {
            case DCMP_EQUAL:
            case DCMP_LESSEQUAL: passes = reference == 255; break;
            case DCMP_GREATER:
            case DCMP_NOTEQUAL: passes = reference != 255; break;
            case DCMP_GREATEREQUAL:
            case DCMP_ALWAYS: passes = true; break;
            default: break;
        }
        if (!sourceOpaque || !passes) return false;
    }
    if (rs[DRS_ALPHABLENDENABLE]) {
        // What the window held counts for nothing: its factor is zero, or
        // one minus the source's alpha where that is 1; and the source's
        // own factor does not read the window.
        uint32_t source = rs[DRS_SRCBLEND], destination = rs[DRS_DESTBLEND];
        if (rs[DRS_BLENDOP] != DBLENDOP_ADD) return false;
        bool sourceFactorOwn = source == DBLEND_ZERO || source == DBLEND_ONE || source == DBLEND_SRCCOLOR ||
                               source == DBLEND_INVSRCCOLOR || source == DBLEND_SRCALPHA ||
                               source == DBLEND_INVSRCALPHA;
        bool windowDropped = destination == DBLEND_ZERO || (sourceOpaque && BlendGivesOpaqueSource());
        if (!sourceFactorOwn || !windowDropped) return false;
    }
    float worldView[16], m[16];
    MultiplyRowMajor(worldView, world, view);
    MultiplyRowMajor(m, worldView, projection);
    PixelArea covered;
    if (!DrawnArea_CoveredByRectangle(vertices, count, stride, type, m, viewport, &covered)) return false;
    return DrawnArea_Intersect(covered, DrawableArea()).Covers(HeldArea());
}

void GLDevice::SettleHeldClear(bool covers, bool ready) {
    if (!covers) return;
    if (ready) {
        DropHeldClear();  // the draw writes every one of their pixels
    } else {
        MakeHeldClear();
    }
}

void GLDevice::ScissorTo(const PixelArea& area) {
    if (drawingToWindow) {
        int drawableWidth, drawableHeight;
        Drawable(&drawableWidth, &drawableHeight);
        double sx = static_cast<double>(drawableWidth) / std::max(1u, parameters.backBufferWidth);
        double sy = static_cast<double>(drawableHeight) / std::max(1u, parameters.backBufferHeight);
        GLint bottom = static_cast<GLint>(parameters.backBufferHeight) - area.bottom;
        GLint x0 = static_cast<GLint>(std::floor(area.left * sx)), y0 = static_cast<GLint>(std::floor(bottom * sy));
        GLint x1 = static_cast<GLint>(std::ceil(area.right * sx));
        GLint y1 = static_cast<GLint>(std::ceil((bottom + area.bottom - area.top) * sy));
        glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
        glScissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
}

void GLDevice::GiveSampledTexturesStorage() {
    for (uint32_t stage = 0; stage < DEVICE_SAMPLER_STAGES; stage++) {
        auto* texture = static_cast<GLTexture*>(textures[stage]);
        if (!texture || texture->hasStorage) continue;
        glActiveTexture(GL_TEXTURE0 + stage);
        texture->MakeStorage();  // on the unit the texture is bound to
    }
    glActiveTexture(GL_TEXTURE0);
}

void GLDevice::KeptDrawGivesStorage(const uint8_t* vertices, uint32_t count, uint32_t stride) {
    for (DeviceTexture* texture : textures)
        if (texture && !static_cast<GLTexture*>(texture)->hasStorage) {
            if (!DrawAreas(vertices, count, stride).empty()) GiveSampledTexturesStorage();
            return;
        }
}

template <typename Draw>
void GLDevice::DrawWithin(const std::vector<PixelArea>& areas, Draw draw) {
    if (!areas.empty()) GiveSampledTexturesStorage();
    // The viewport clips every draw already; a smaller area is cut by the
    // scissor, which leaves the pixels inside as the whole draw makes them.
    PixelArea whole{static_cast<int32_t>(viewport.x), static_cast<int32_t>(viewport.y),
                    static_cast<int32_t>(viewport.x + viewport.width), static_cast<int32_t>(viewport.y + viewport.height)};
    for (const PixelArea& area : areas) {
        bool cut = !area.Covers(whole);
        if (cut) {
            ScissorTo(area);
            glEnable(GL_SCISSOR_TEST);
        }
        BeginFill();
        draw();
        EndFill();
        if (cut) glDisable(GL_SCISSOR_TEST);
    }
}

DeviceResult GLDevice::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
    uint32_t vertices = Device_PrimitiveVertices(type, primitiveCount);
    uint64_t start = 0, end = 0;
    if (!DeviceCheck_DrawPrimitive(type, startVertex, primitiveCount, stream, streamOffset, streamStride, FormatStride(),
                                   &start, &end))
        return DEVICE_INVALID_CALL;
    if (droppingDrawing) return DEVICE_OK;
    auto* buffer = static_cast<GLVertexBuffer*>(stream);
    Submit(type, buffer->shadow.data() + start, vertices, streamStride, true, [&] {
        glBindBuffer(GL_ARRAY_BUFFER, buffer->name);
        buffer->Upload(static_cast<uint32_t>(start), static_cast<uint32_t>(end));
        return static_cast<uintptr_t>(start);
    });
    return DEVICE_OK;
}

template <typename Send>
void GLDevice::Submit(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride, bool inPieces,
                      Send send) {
    if (DrawLeavesTargetAsItIs(vertices, count, stride)) {
        leftOutDraws++;
        return;
    }
    if (RunsOpaque(type, vertices, count, stride, inPieces)) return;
    bool covers = heldClear.on && DrawCoversHeldClear(type, vertices, count, stride);
    if (!covers) {
        if (HoldDraw(type, vertices, count, stride, inPieces)) return;
        MakeHeldClear();
    }
    DrawNow(type, vertices, count, stride, covers, inPieces, send);
}

template <typename Send>
void GLDevice::DrawNow(uint32_t type, const uint8_t* vertices, uint32_t count, uint32_t stride, bool covers,
                       bool inPieces, Send send) {
    TakeNearestTexel(SamplesNearestTexel(type, vertices, count, stride));
    TakeBlendingOff(SourceReplacesTarget(vertices, count, stride));
    bool ready = ReadyToDraw();
    SettleHeldClear(covers, ready);
    if (!ready) return;
    SetAttributes(send(), stride);
    DrawWithin(DrawAreas(vertices, count, stride), [&] {
        if (inPieces)
            DrawArraysInPieces(type, count);
        else
            glDrawArrays(PrimitiveMode(type), 0, static_cast<GLsizei>(count));
    });
}

DeviceResult GLDevice::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* data, uint32_t stride) {
    uint32_t vertices = Device_PrimitiveVertices(type, primitiveCount);
    if (!DeviceCheck_DrawPrimitiveUP(type, primitiveCount, data, stride, FormatStride())) return DEVICE_INVALID_CALL;
    if (droppingDrawing) return DEVICE_OK;
    Submit(type, static_cast<const uint8_t*>(data), vertices, stride, false, [&] {
        glBindBuffer(GL_ARRAY_BUFFER, immediateBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uint64_t{vertices} * stride), data, GL_STREAM_DRAW);
        return uintptr_t{0};
    });
    return DEVICE_OK;
}

DeviceResult GLDevice::CreateVertexDeclaration(const DeviceVertexElement* elements,
                                               DeviceVertexDeclaration** out) {
    if (!elements || !out || !contextAlive) return DEVICE_INVALID_CALL;
    auto* made = new GLDeclaration(this);
    if (!Device_ReadDeclElements(elements, &made->elements)) {
        made->Release();
        return DEVICE_INVALID_CALL;
    }
    *out = made;
    return DEVICE_OK;
}

DeviceResult GLDevice::SetVertexDeclaration(DeviceVertexDeclaration* next) {
    HoldAs<DeviceVertexDeclaration>(declaration, next);
    return DEVICE_OK;
}

GLShader::~GLShader() {
    if (owner) owner->ForgetShader(this);
    if (Live() && name) glDeleteShader(name);
}

DeviceResult GLDevice::CreateVertexShader(const ShaderCode& code, DeviceShader** out) {
    if (!contextAlive || !DeviceCheck_ShaderCode(code, DSHADER_VERTEX, out)) return DEVICE_INVALID_CALL;
    GLuint name = GLM_CompileStage(GL_VERTEX_SHADER, code.source);
    if (!name) return DEVICE_INVALID_CALL;
    auto* shader = new GLShader(this, code);
    shader->name = name;
    *out = shader;
    return DEVICE_OK;
}

DeviceResult GLDevice::CreatePixelShader(const ShaderCode& code, DeviceShader** out) {
    if (!contextAlive || !DeviceCheck_ShaderCode(code, DSHADER_PIXEL, out)) return DEVICE_INVALID_CALL;
    GLuint name = GLM_CompileStage(GL_FRAGMENT_SHADER, code.source);
    if (!name) return DEVICE_INVALID_CALL;
    auto* shader = new GLShader(this, code);
    shader->name = name;
    *out = shader;
    return DEVICE_OK;
}

DeviceResult GLDevice::SetVertexShader(DeviceShader* shader) {
    if (!DeviceCheck_SetShader(shader, DSHADER_VERTEX)) return DEVICE_INVALID_CALL;
    HoldAs<GLShader>(vertexShader, static_cast<GLShader*>(shader));
    stateDirty = true;
    return DEVICE_OK;
}

DeviceResult GLDevice::SetPixelShader(DeviceShader* shader) {
    if (!DeviceCheck_SetShader(shader, DSHADER_PIXEL)) return DEVICE_INVALID_CALL;
    HoldAs<GLShader>(pixelShader, static_cast<GLShader*>(shader));
    stateDirty = true;
    return DEVICE_OK;
}

void GLDevice::ForgetShader(GLShader* shader) {
    for (size_t index = linked.size(); index-- > 0;) {
        if (linked[index].vertex != shader && linked[index].pixel != shader) continue;
        if (contextAlive) glDeleteProgram(linked[index].program);
        linked.erase(linked.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

LinkedProgram* GLDevice::CurrentProgram() {
    // A program pair draws only together: one program alone leaves the
    // drawing to the fixed pipeline.
    if (!vertexShader || !pixelShader || !contextAlive) return nullptr;
    for (LinkedProgram& program : linked)
        if (program.vertex == vertexShader && program.pixel == pixelShader)
            return program.program ? &program : nullptr;
    LinkedProgram made;
    made.vertex = vertexShader;
    made.pixel = pixelShader;
    GLuint name = glCreateProgram();
    glAttachShader(name, vertexShader->name);
    glAttachShader(name, pixelShader->name);
    glLinkProgram(name);
    glDetachShader(name, vertexShader->name);
    glDetachShader(name, pixelShader->name);
    GLint done = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &done);
    if (!done) {
        char log[2048] = {};
        glGetProgramInfoLog(name, sizeof log - 1, nullptr, log);
        Console_Debug->Output("OpenGL program: %s\n", log);
        glDeleteProgram(name);
        // Remembered as failed, so that it is not linked again every draw.
        linked.push_back(made);
        return nullptr;
    }
    made.program = name;
    made.clipAdjust = glGetUniformLocation(name, "hollin_ClipAdjust");
    made.alphaTest = glGetUniformLocation(name, "hollin_AlphaTest");
    glUseProgram(name);
    const GLShader* stages[2] = {vertexShader, pixelShader};
    for (int kind = 0; kind < 2; kind++) {
        const ShaderCode& code = stages[kind]->code;
        if (!code.blockName.empty()) {
            made.blockIndex[kind] = glGetUniformBlockIndex(name, code.blockName.c_str());
            if (made.blockIndex[kind] != GL_INVALID_INDEX)
                glUniformBlockBinding(name, made.blockIndex[kind], static_cast<GLuint>(kind));
        }
        for (const ShaderConstant& constant : code.constants) {
            if (constant.registerSet != DREGSET_SAMPLER) continue;
            GLint location = glGetUniformLocation(name, constant.name.c_str());
            if (location >= 0 && constant.registerIndex < DEVICE_SAMPLER_STAGES)
                glUniform1i(location, static_cast<GLint>(constant.registerIndex));
        }
    }
    linked.push_back(made);
    stateDirty = true;
    return &linked.back();
}

void GLDevice::ApplyProgramConstants(LinkedProgram* program) {
    glUseProgram(program->program);
    float width = static_cast<float>(std::max(1u, viewport.width));
    float height = static_cast<float>(std::max(1u, viewport.height));
    glUniform3f(program->clipAdjust, 1.0f / width, rowsTopDown ? -1.0f : 1.0f, 1.0f / height);
    const uint32_t* rs = renderStates;
    glUniform3i(program->alphaTest, rs[DRS_ALPHATESTENABLE] ? 1 : 0, static_cast<GLint>(rs[DRS_ALPHAFUNC]),
                static_cast<GLint>(rs[DRS_ALPHAREF] & 0xFF));
    const GLShader* stages[2] = {program->vertex, program->pixel};
    for (int kind = 0; kind < 2; kind++) {
        const ShaderCode& code = stages[kind]->code;
        if (program->blockIndex[kind] == GL_INVALID_INDEX || code.blockSize == 0) continue;
        blockBytes.assign(code.blockSize, 0);
        registers.FillBlock(code, blockBytes.data());
        glBindBuffer(GL_UNIFORM_BUFFER, constantBuffers[kind]);
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(blockBytes.size()), blockBytes.data(), GL_STREAM_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(kind), constantBuffers[kind]);
    }
    for (uint32_t stage = 0; stage < DEVICE_SAMPLER_STAGES; stage++) {
        glActiveTexture(GL_TEXTURE0 + stage);
        glBindTexture(GL_TEXTURE_2D, textures[stage] ? static_cast<GLTexture*>(textures[stage])->name : 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

GLuint GLDevice::BindCopyFramebuffer(GLenum target, GLuint framebuffer, GLSurface* surface) {
    if (surface->kind == DeviceSurfaceKind::BackBuffer) {
        glBindFramebuffer(target, 0);
        if (target == GL_READ_FRAMEBUFFER) glReadBuffer(GL_BACK);
        return 0;
    }
    glBindFramebuffer(target, framebuffer);
    AttachColour(target, GL_COLOR_ATTACHMENT0, surface);
    for (GLenum attachment : {GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3})
        AttachColour(target, attachment, nullptr);
    glFramebufferRenderbuffer(target, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (target == GL_READ_FRAMEBUFFER)
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    else {
        GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &drawBuffer);
    }
    return framebuffer;
}

DeviceResult GLDevice::StretchRect(DeviceSurface* source, const DeviceRect* sourceRect, DeviceSurface* destination,
                                   const DeviceRect* destinationRect, uint32_t filter) {
    auto* from = static_cast<GLSurface*>(source);
    auto* to = static_cast<GLSurface*>(destination);
    DeviceRect fromArea, toArea;
    if (!contextAlive || !DeviceCheck_StretchRect(from, sourceRect, to, destinationRect, &fromArea, &toArea))
        return DEVICE_INVALID_CALL;
    MakeHeldClear();
    if (from->kind == DeviceSurfaceKind::BackBuffer || to->kind == DeviceSurfaceKind::BackBuffer)
        SettlePresentedAlpha();
    targetsDirty = true;
    if (to->kind == DeviceSurfaceKind::TextureLevel && to->container)
        static_cast<GLTexture*>(to->container)->clearKnown = false;

    // A multisampled source is resolved whole first.
    GLuint resolved = 0;
    GLSurface resolveSurface(nullptr, DeviceSurfaceKind::RenderTarget, from->width, from->height, from->format, 0);
    if (from->samples != 0) {
        glGenRenderbuffers(1, &resolved);
        glBindRenderbuffer(GL_RENDERBUFFER, resolved);
        glRenderbufferStorage(GL_RENDERBUFFER, ColourFormat(from->format).internal, static_cast<GLsizei>(from->width),
                              static_cast<GLsizei>(from->height));
        resolveSurface.renderbuffer = resolved;
        BindCopyFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer, from);
        BindCopyFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer, &resolveSurface);
        GLint w = static_cast<GLint>(from->width), h = static_cast<GLint>(from->height);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        from = &resolveSurface;
    }

    // Rows of off-screen surfaces lie top to bottom; the back buffer's bottom up.
    auto rows = [this](GLSurface* surface, const DeviceRect& r, GLint* y0, GLint* y1) {
        if (surface->kind == DeviceSurfaceKind::BackBuffer) {
            int drawableWidth, drawableHeight;
            Drawable(&drawableWidth, &drawableHeight);
            *y0 = drawableHeight - r.top;
            *y1 = drawableHeight - r.bottom;
        } else {
            *y0 = r.top;
            *y1 = r.bottom;
        }
    };
    GLint fromTop, fromBottom, toTop, toBottom;
    rows(from, fromArea, &fromTop, &fromBottom);
    rows(to, toArea, &toTop, &toBottom);
    bool sameSize = fromArea.right - fromArea.left == toArea.right - toArea.left &&
                    fromArea.bottom - fromArea.top == toArea.bottom - toArea.top;
    BindCopyFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer, from);
    BindCopyFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer, to);
    glBlitFramebuffer(fromArea.left, fromTop, fromArea.right, fromBottom, toArea.left, toTop, toArea.right, toBottom,
                      GL_COLOR_BUFFER_BIT, sameSize || filter == DTEXF_POINT ? GL_NEAREST : GL_LINEAR);
    if (fill.on)
        fill.Of(to->width, to->height).copied +=
            uint64_t(toArea.right - toArea.left) * static_cast<uint64_t>(toArea.bottom - toArea.top);
    if (resolved) {
        resolveSurface.renderbuffer = 0;
        glDeleteRenderbuffers(1, &resolved);
    }
    return glGetError() == GL_NO_ERROR ? DEVICE_OK : DEVICE_FAILED;
}

DeviceResult GLDevice::ReadSurface(DeviceSurface* surface, const DeviceRect& rect, void* pixels, uint32_t pitch) {
    auto* from = static_cast<GLSurface*>(surface);
    if (!contextAlive || !DeviceCheck_ReadSurface(from, rect, pixels, pitch)) return DEVICE_INVALID_CALL;
    MakeHeldClear();
    GLsizei w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (from->samples != 0) {
        // Resolved through a plain target of the same size.
        DeviceSurface* plain = nullptr;
        DeviceResult result = CreateRenderTarget(from->width, from->height, from->format, 0, true, &plain);
        if (!Device_Succeeded(result)) return result;
        result = StretchRect(from, nullptr, plain, nullptr, DTEXF_POINT);
        if (Device_Succeeded(result)) result = ReadSurface(plain, rect, pixels, pitch);
        plain->Release();
        return result;
    }
    if (from->kind == DeviceSurfaceKind::BackBuffer) SettlePresentedAlpha();
    targetsDirty = true;
    BindCopyFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer, from);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch / 4));
    if (from->kind == DeviceSurfaceKind::BackBuffer) {
        int drawableWidth, drawableHeight;
        Drawable(&drawableWidth, &drawableHeight);
        // Read bottom-up rows, then turn them over.
        std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glReadPixels(rect.left, drawableHeight - rect.bottom, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
        for (GLsizei row = 0; row < h; row++)
            std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(row) * pitch,
                        rows.data() + static_cast<size_t>(h - 1 - row) * w * 4, static_cast<size_t>(w) * 4);
    } else {
        glReadPixels(rect.left, rect.top, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return glGetError() == GL_NO_ERROR ? DEVICE_OK : DEVICE_FAILED;
}

}  // namespace

IRenderDevice* GLDevice_Create(PlatformWindow* window, const PresentParameters& parameters) {
    if (!window || !window->context || parameters.backBufferWidth == 0 || parameters.backBufferHeight == 0)
        return nullptr;
    SDL_GL_MakeCurrent(window->window, window->context);
    auto* device = new GLDevice(window, parameters);
    if (!device->Initialise()) {
        Console_Debug->Output("OpenGL device: the driver lacks what the device needs\n");
        device->Release();
        return nullptr;
    }
    return device;
}

void GLDevice_UseGeneralProgram(IRenderDevice* device, bool general) {
    if (auto* gl = dynamic_cast<GLDevice*>(device)) {
        gl->generalOnly = general;
        gl->stateDirty = true;
    }
}

size_t GLDevice_GeneratedProgramCount(IRenderDevice* device) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    if (!gl) return 0;
    size_t count = 0;
    for (const auto& entry : gl->generated)
        if (entry.second.program) count++;
    return count;
}

size_t GLDevice_DroppedClears(IRenderDevice* device) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    return gl ? gl->heldClear.dropped : 0;
}

size_t GLDevice_OneQuadDraws(IRenderDevice* device) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    return gl ? gl->oneQuadDraws : 0;
}

size_t GLDevice_OpaqueRuns(IRenderDevice* device) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    return gl ? gl->opaqueRun.made : 0;
}

size_t GLDevice_DroppedDraws(IRenderDevice* device) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    return gl ? gl->heldClear.droppedDraws : 0;
}

void GLDevice_MakeDrawsAsGiven(IRenderDevice* device, bool given) {
    if (auto* gl = dynamic_cast<GLDevice*>(device)) gl->drawsAsGiven = given;
}

size_t GLDevice_NearestTexelDraws(IRenderDevice* device) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    return gl ? gl->nearestTexelDraws : 0;
}

size_t GLDevice_LeftOutDraws(IRenderDevice* device) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    return gl ? gl->leftOutDraws : 0;
}

size_t GLDevice_UnblendedDraws(IRenderDevice* device) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    return gl ? gl->unblendedDraws : 0;
}

bool GLDevice_TextureHasMemory(DeviceTexture* texture) {
    auto* gl = dynamic_cast<GLTexture*>(texture);
    return gl && gl->hasStorage;
}

void GLDevice_DropDrawing(IRenderDevice* device, bool drop) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    if (!gl || !gl->contextAlive) return;
    gl->droppingDrawing = drop;
    // What the device draws of its own (copies through a draw, the window's
    // alpha, held work made later) goes too: the device never sets this
    // switch otherwise, so it holds until changed here.
    if (drop)
        glEnable(GL_RASTERIZER_DISCARD);
    else
        glDisable(GL_RASTERIZER_DISCARD);
}

void GLDevice_ContextGone(PlatformWindow* window) {
    for (GLDevice* device : LiveDevices)
        if (device->window == window) device->contextAlive = false;
}
