/*
 * Implements a render device that records state and calls instead of drawing. A device method
 * typically logs its call, lets a DeviceCheck_ function judge the arguments, and then stores the
 * state or makes a resource. Because the log comes first, refused calls are usually counted too.
 * Resources are reference counted and also register with the device that made them, so that the
 * device can cut them loose when it is destroyed before they are. Bound resources are held by the
 * device's slots, and the back buffer set is built by the constructor and again by each successful
 * Reset.
 */
#include "Files/Graphics/Graphics_NullDevice.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Files/Graphics/Graphics_DeviceChecks.h"
#include "Platform/MemoryManager.h"

// Shared by all null devices. Constructors raise it and destructors lower it, so a value above its
// starting point after a teardown means that something is still referenced.
int NullDevice::LiveObjects = 0;

// The second base of each resource below, next to its device interface. It ties the object's
// lifetime to the live count and to the owner's list.
class NullObject {
public:
    explicit NullObject(NullDevice* device) : owner(device) {
        NullDevice::LiveObjects++;
        // Runs before the derived part is built, so Adopt may store the pointer but must not use
        // the object yet.
        if (owner) owner->Adopt(this);
    }
    virtual ~NullObject() {
        NullDevice::LiveObjects--;
        // Skipped once the device is gone, because ~NullDevice has set owner to null and its list
        // no longer exists.
        if (owner) owner->Disown(this);
    }
    // Null after the device has been destroyed. Methods that need the device test this first and
    // refuse the call.
    NullDevice* owner;
};

namespace {

// Moves a slot's reference from its old object to a new one; either may be null. The new object is
// referenced before the old one is released, so putting the same object into its slot again cannot
// drop its last reference in between.
void Hold(DeviceObject*& slot, DeviceObject* object) {
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

// Hold for a slot of a derived type. A T*& cannot bind to a DeviceObject*&, so the pointer passes
// through a local of the base type and is cast back, which is valid because it is either null or
// the T passed in.
template <typename T>
void HoldAs(T*& slot, T* object) {
    DeviceObject* held = slot;
    Hold(held, object);
    slot = static_cast<T*>(held);
}

class NullSurface final : public DeviceSurface, public NullObject {
public:
    NullSurface(NullDevice* device, uint32_t w, uint32_t h, DeviceFormat f, uint32_t s, DeviceSurfaceKind k,
                DeviceTexture* container = nullptr)
        : NullObject(device), container(container) {
        width = w;
        height = h;
        format = f;
        samples = s;
        kind = k;
        // A surface that stands for a texture level keeps its texture alive, even if the caller
        // releases the texture first. Other surfaces have no container.
        if (container) container->AddRef();
    }
    ~NullSurface() override {
        // May destroy the texture, which then takes itself off the owner's list before this
        // surface does the same in ~NullObject.
        if (container) container->Release();
    }
    DeviceTexture* container;
};

class NullTexture final : public DeviceTexture, public NullObject {
public:
    NullTexture(NullDevice* device, uint32_t w, uint32_t h, uint32_t l, uint32_t u, DeviceFormat f, DevicePool p)
        : NullObject(device), memory(l), locked(l) {
        width = w;
        height = h;
        levels = l;
        usage = u;
        format = f;
        pool = p;
    }

    // Makes a new surface object on each call, so two calls for one level give different pointers,
    // and each belongs to its caller.
    DeviceResult GetSurfaceLevel(uint32_t level, DeviceSurface** surface) override {
        if (!owner || level >= levels || !surface) return DEVICE_INVALID_CALL;
        // Each level halves the size but never goes below 1: level 5 of a 64 x 16 texture is 2 x
        // 1.
        uint32_t w = std::max(1u, width >> level), h = std::max(1u, height >> level);
        *surface = new NullSurface(owner, w, h, format, 0, DeviceSurfaceKind::TextureLevel, this);
        return DEVICE_OK;
    }

    DeviceResult LockRect(uint32_t level, DeviceLockedRect* out, const DeviceRect* rect, uint32_t) override {
        DeviceRect area;
        // The level is compared before locked is indexed, so a level out of range reaches the
        // check as not locked instead of reading past the vector.
        if (!owner || !DeviceCheck_LockTexture(*this, level, level < levels && locked[level], rect, out, &area))
            return DEVICE_INVALID_CALL;
        uint32_t w = std::max(1u, width >> level), h = std::max(1u, height >> level);
        uint32_t bytes = DeviceCheck_ColourFormatBytes(format);
        // The block is kept after unlocking, so a later lock finds what was written before. A
        // failed allocation returns before the level is marked as locked.
        if (!memory[level].bits) {
            // Zero-filled plain memory (the memory report counts no device
            // memory), through the memory manager's keeping of large blocks.
            size_t size = std::max<size_t>(static_cast<size_t>(w) * h * bytes, 1);
            memory[level].bits = static_cast<uint8_t*>(Memory_AllocPlain(size));
            if (!memory[level].bits) return DEVICE_OUT_OF_MEMORY;
            memory[level].size = size;
        }
        locked[level] = 1;
        // The pitch is that of the whole level even when only a part is locked. For a level 32
        // wide at 4 bytes a pixel it is 128, and an area at top 2, left 3 starts at byte 2 * 128 +
        // 3 * 4 = 268.
        out->pitch = static_cast<int32_t>(w * bytes);
        out->bits =
            memory[level].bits + static_cast<size_t>(area.top) * w * bytes + static_cast<size_t>(area.left) * bytes;
        return DEVICE_OK;
    }

    DeviceResult UnlockRect(uint32_t level) override {
        // Does not ask for an owner as LockRect does, since only the texture's own lock flags are
        // needed.
        if (!DeviceCheck_UnlockTexture(*this, level, level < levels && locked[level])) return DEVICE_INVALID_CALL;
        locked[level] = 0;
        return DEVICE_OK;
    }

    // A level's memory, made when it is first locked.
    struct Level {
        Level() = default;
        // A copy would share bits, and both destructors would then free the same block.
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        // For a level that was never locked this passes null and 0.
        ~Level() { Memory_FreePlain(bits, size); }
        uint8_t* bits = nullptr;
        size_t size = 0;
    };
    std::vector<Level> memory;
    std::vector<uint8_t> locked;
};

class NullVertexBuffer final : public DeviceVertexBuffer, public NullObject {
public:
    // The whole buffer is allocated at once and starts as zeros, unlike texture levels, which wait
    // for their first lock.
    NullVertexBuffer(NullDevice* device, uint32_t l, uint32_t u, uint32_t f, DevicePool p)
        : NullObject(device), memory(l) {
        length = l;
        usage = u;
        fvf = f;
        pool = p;
    }

    DeviceResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
        if (!owner || !data) return DEVICE_INVALID_CALL;
        // Logged before any refusal, so Count includes failed locks. The size is recorded as the
        // caller gave it, before the check receives a pointer to it.
        owner->Log(NullCall::LockVertexBuffer, offset, size, flags);
        // A forced failure comes before the check and leaves the buffer's lock flag alone. With
        // lockFailures at 2, the next two locks of any buffers of this device fail and the third
        // is judged normally.
        if (owner->lockFailures > 0) {
            owner->lockFailures--;
            *data = nullptr;
            return DEVICE_FAILED;
        }
        if (!DeviceCheck_LockVertexBuffer(length, locked, offset, &size, data)) return DEVICE_INVALID_CALL;
        locked = true;
        *data = memory.data() + offset;
        return DEVICE_OK;
    }

    DeviceResult Unlock() override {
        if (!owner || !DeviceCheck_UnlockVertexBuffer(locked)) return DEVICE_INVALID_CALL;
        // Logged after the check, unlike Lock, so only accepted unlocks are counted.
        owner->Log(NullCall::UnlockVertexBuffer);
        locked = false;
        return DEVICE_OK;
    }

    std::vector<uint8_t> memory;
    bool locked = false;
};

// Adds nothing but the bookkeeping; CreateVertexDeclaration fills in the elements after
// construction.
class NullDeclaration final : public DeviceVertexDeclaration, public NullObject {
public:
    explicit NullDeclaration(NullDevice* device) : NullObject(device) {}
};

class NullShader final : public DeviceShader, public NullObject {
public:
    // kind is set in the base part too, where it can be read through a plain DeviceShader pointer.
    NullShader(NullDevice* device, const ShaderCode& source) : NullObject(device), code(source) { kind = source.kind; }
    ShaderCode code;
};

}  // namespace

NullDevice::NullDevice(const PresentParameters& initial) : parameters(initial) {
    LiveObjects++;
    // caps is public and is passed to the checks on each call, so a test that changes it also
    // changes what the device accepts.
    caps.rasterCaps = DPRASTERCAPS_FOGTABLE | DPRASTERCAPS_FOGVERTEX;
    // In the Direct3D layout the high word tells vertex from pixel shaders and the low word holds
    // the version: 0x0300 is 3.0.
    caps.vertexShaderVersion = 0xFFFE0300;
    caps.pixelShaderVersion = 0xFFFF0300;
    caps.numSimultaneousRTs = 4;
    caps.maxTextureWidth = caps.maxTextureHeight = 8192;
    // Needs parameters, which the initialiser list has already copied.
    MakeBackBuffer();
}

NullDevice::~NullDevice() {
    // The slots are emptied while the object list is still whole, because any resource destroyed
    // here calls back into Disown.
    for (DeviceTexture*& texture : textures) HoldAs<DeviceTexture>(texture, nullptr);
    for (DeviceSurface*& target : renderTargets) HoldAs<DeviceSurface>(target, nullptr);
    HoldAs<DeviceSurface>(depthStencil, nullptr);
    HoldAs<DeviceVertexBuffer>(stream, nullptr);
    HoldAs<DeviceSurface>(backBuffer, nullptr);
    HoldAs<DeviceSurface>(autoDepth, nullptr);
    HoldAs<DeviceVertexDeclaration>(declaration, nullptr);
    HoldAs<DeviceShader>(vertexShader, nullptr);
    HoldAs<DeviceShader>(pixelShader, nullptr);
    // What is left is still referenced from outside. Clearing owner lets those objects outlive the
    // device: their destructors skip Disown, and calls that need a device are refused.
    for (NullObject* object : objects) object->owner = nullptr;
    LiveObjects--;
}

void NullDevice::Adopt(NullObject* object) { objects.push_back(object); }

// Searches the list from the start, so the cost grows with the number of living objects. An object
// that is not listed is ignored.
void NullDevice::Disown(NullObject* object) {
    auto found = std::find(objects.begin(), objects.end(), object);
    if (found != objects.end()) objects.erase(found);
}

// Builds the back buffer and the optional depth surface from parameters, then binds them as the
// current targets. Any older pair is released by the slots but lives on while someone else holds a
// reference.
void NullDevice::MakeBackBuffer() {
    auto* colour = new NullSurface(this, parameters.backBufferWidth, parameters.backBufferHeight, DFMT_A8R8G8B8,
                                   parameters.multiSampleType, DeviceSurfaceKind::BackBuffer);
    HoldAs<DeviceSurface>(backBuffer, colour);
    // The slot has its own reference by now, so the one from creation is given up.
    colour->Release();
    DeviceSurface* depth = nullptr;
    if (parameters.enableAutoDepthStencil) {
        depth = new NullSurface(this, parameters.backBufferWidth, parameters.backBufferHeight,
                                parameters.autoDepthStencilFormat, parameters.multiSampleType,
                                DeviceSurfaceKind::AutoDepth);
    }
    // Without automatic depth this passes null, which clears the old surface, and depthStencil
    // below becomes null as well.
    HoldAs<DeviceSurface>(autoDepth, depth);
    if (depth) depth->Release();
    // Targets 1 to 3 are unbound, so that after a Reset only the new back buffer is a colour
    // target.
    for (uint32_t index = 1; index < 4; index++) HoldAs<DeviceSurface>(renderTargets[index], nullptr);
    HoldAs<DeviceSurface>(renderTargets[0], backBuffer);
    HoldAs<DeviceSurface>(depthStencil, autoDepth);
    viewport = DeviceViewport{0, 0, parameters.backBufferWidth, parameters.backBufferHeight, 0.0f, 1.0f};
}

namespace {

// Packs the call into the top 8 bits, the stage into the 24 below and the state into the low 32,
// so one map serves both kinds of count. SetSamplerState is 16 in the enum, so stage 2, state 5
// gives 0x1000000200000005.
uint64_t StateKey(NullCall call, uint32_t stage, uint32_t state) {
    return static_cast<uint64_t>(call) << 56 | static_cast<uint64_t>(stage) << 32 | state;
}

}  // namespace

// The meaning of a, b and c depends on the call, and the counters below rely on the order the
// callers use. NullCall::Count is not a valid call here, since callCounts ends just before it.
void NullDevice::Log(NullCall call, uint32_t a, uint32_t b, uint32_t c) {
    callCounts[static_cast<size_t>(call)]++;
    // The state is in a for SetRenderState; for SetSamplerState a is the stage and b the state.
    if (call == NullCall::SetRenderState) stateCounts[StateKey(call, 0, a)]++;
    if (call == NullCall::SetSamplerState) stateCounts[StateKey(call, a, b)]++;
    // DrawPrimitive passes its primitive count third and DrawPrimitiveUP second. Both log before
    // checking, so refused draws add to the total.
    if (call == NullCall::DrawPrimitive) primitivesDrawn += c;
    if (call == NullCall::DrawPrimitiveUP) primitivesDrawn += b;
    if (keepCalls) calls.push_back({call, a, b, c});
}

// Forgets the records only. Device state, bound resources, the keep switches and the failure
// counters stay as they are.
void NullDevice::ClearCalls() {
    calls.clear();
    drawnVertices.clear();
    std::fill(std::begin(callCounts), std::end(callCounts), 0u);
    stateCounts.clear();
    primitivesDrawn = 0;
}

uint32_t NullDevice::Count(NullCall call) const {
    // Count itself, or anything above it, would index past the array and gives 0 instead.
    return call < NullCall::Count ? callCounts[static_cast<size_t>(call)] : 0;
}

uint32_t NullDevice::CountRenderState(uint32_t state) const {
    // Uses find, not [], so asking about a state that was never set adds no entry to the map.
    auto found = stateCounts.find(StateKey(NullCall::SetRenderState, 0, state));
    return found == stateCounts.end() ? 0 : found->second;
}

uint32_t NullDevice::CountSamplerState(uint32_t stage, uint32_t state) const {
    auto found = stateCounts.find(StateKey(NullCall::SetSamplerState, stage, state));
    return found == stateCounts.end() ? 0 : found->second;
}

DeviceResult NullDevice::TestCooperativeLevel() {
    Log(NullCall::TestCooperativeLevel);
    return cooperativeLevel;
}

DeviceResult NullDevice::Reset(const PresentParameters& next) {
    Log(NullCall::Reset, next.backBufferWidth, next.backBufferHeight, next.multiSampleType);
    // A forced failure changes nothing but the counter: the parameters, the targets and
    // cooperativeLevel stay, as they do when the check refuses.
    if (resetFailures > 0) {
        resetFailures--;
        return DEVICE_FAILED;
    }
    if (!DeviceCheck_Reset(caps, next, CheckMultiSampleType(next.multiSampleType))) return DEVICE_INVALID_CALL;
    // Must come before MakeBackBuffer, which reads the sizes and formats from here. Render,
    // sampler and stage states, textures, transforms, shaders and the stream are not touched by a
    // reset.
    parameters = next;
    // Ends a lost state that a test has set through cooperativeLevel.
    cooperativeLevel = DEVICE_OK;
    // A reset forgets the lighting, as the OpenGL device does.
    material = DeviceMaterial{};
    for (DeviceLight& light : lights) light = DeviceLight{};
    for (bool& enabled : lightEnabled) enabled = false;
    MakeBackBuffer();
    return DEVICE_OK;
}

DeviceResult NullDevice::BeginScene() {
    Log(NullCall::BeginScene);
    return DEVICE_OK;
}

DeviceResult NullDevice::EndScene() {
    Log(NullCall::EndScene);
    return DEVICE_OK;
}

DeviceResult NullDevice::Present() {
    Log(NullCall::Present);
    return DEVICE_OK;
}

void NullDevice::GetCaps(DeviceCaps* out) { *out = caps; }

// A plain upper limit: with maxSamples at 16, each value from 0 to 16 passes, 3 included. Reset
// and both surface creators use it, and it is not logged.
bool NullDevice::CheckMultiSampleType(uint32_t samples) { return samples <= maxSamples; }

DeviceResult NullDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                       DeviceFormat format, DevicePool pool, DeviceTexture** texture) {
    Log(NullCall::CreateTexture, width, height, format);
    if (!DeviceCheck_CreateTexture(caps, width, height, usage, format, pool, texture)) return DEVICE_INVALID_CALL;
    // 0 asks for the full chain down to 1 x 1, counted from the longer side: 256 x 64 halves eight
    // times and gets 9 levels. Any other number is kept as given.
    if (levels == 0) {
        levels = 1;
        for (uint32_t size = std::max(width, height); size > 1; size >>= 1) levels++;
    }
    *texture = new NullTexture(this, width, height, levels, usage, format, pool);
    return DEVICE_OK;
}

// The lockable flag has no name here because it is neither used nor logged.
DeviceResult NullDevice::CreateRenderTarget(uint32_t width, uint32_t height, DeviceFormat format, uint32_t samples,
                                            bool, DeviceSurface** surface) {
    Log(NullCall::CreateRenderTarget, width, height, samples);
    if (!DeviceCheck_CreateRenderTarget(caps, width, height, format, CheckMultiSampleType(samples), surface))
        return DEVICE_INVALID_CALL;
    *surface = new NullSurface(this, width, height, format, samples, DeviceSurfaceKind::RenderTarget);
    return DEVICE_OK;
}

DeviceResult NullDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, DeviceFormat format,
                                                   uint32_t samples, DeviceSurface** surface) {
    Log(NullCall::CreateDepthStencilSurface, width, height, samples);
    if (!DeviceCheck_CreateDepthStencil(caps, width, height, format, CheckMultiSampleType(samples), surface))
        return DEVICE_INVALID_CALL;
    *surface = new NullSurface(this, width, height, format, samples, DeviceSurfaceKind::DepthStencil);
    return DEVICE_OK;
}

DeviceResult NullDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t format, DevicePool pool,
                                            DeviceVertexBuffer** buffer) {
    Log(NullCall::CreateVertexBuffer, length, usage, pool);
    // Answers before the check and with an out-of-memory result, so a test can tell a forced
    // failure from a refused argument.
    if (vertexBufferFailures > 0) {
        vertexBufferFailures--;
        return DEVICE_OUT_OF_MEMORY;
    }
    if (!DeviceCheck_CreateVertexBuffer(length, buffer)) return DEVICE_INVALID_CALL;
    *buffer = new NullVertexBuffer(this, length, usage, format, pool);
    return DEVICE_OK;
}

DeviceResult NullDevice::SetRenderTarget(uint32_t index, DeviceSurface* surface) {
    Log(NullCall::SetRenderTarget, index, surface ? surface->width : 0, surface ? surface->height : 0);
    if (!DeviceCheck_SetRenderTarget(caps, index, surface)) return DEVICE_INVALID_CALL;
    // The check has to keep index within the four slots and refuse null for target 0, whose size
    // is read next.
    HoldAs<DeviceSurface>(renderTargets[index], surface);
    // Binding target 0 replaces the viewport with the full surface, so a smaller viewport must be
    // set after the target. The other targets leave it alone.
    if (index == 0) viewport = DeviceViewport{0, 0, surface->width, surface->height, 0.0f, 1.0f};
    return DEVICE_OK;
}

DeviceResult NullDevice::GetRenderTarget(uint32_t index, DeviceSurface** surface) {
    Log(NullCall::GetRenderTarget, index);
    if (!DeviceCheck_GetTarget(index, surface)) return DEVICE_INVALID_CALL;
    *surface = renderTargets[index];
    // An empty slot fails with *surface already null. On success the caller receives a reference
    // and must release it.
    if (!*surface) return DEVICE_FAILED;
    (*surface)->AddRef();
    return DEVICE_OK;
}

DeviceResult NullDevice::SetDepthStencilSurface(DeviceSurface* surface) {
    Log(NullCall::SetDepthStencilSurface, surface ? surface->width : 0, surface ? surface->height : 0);
    if (!DeviceCheck_SetDepthStencil(surface)) return DEVICE_INVALID_CALL;
    HoldAs<DeviceSurface>(depthStencil, surface);
    return DEVICE_OK;
}

DeviceResult NullDevice::GetDepthStencilSurface(DeviceSurface** surface) {
    Log(NullCall::GetDepthStencilSurface);
    // There is no index for depth, so 0 is passed and only the output pointer is really in
    // question.
    if (!DeviceCheck_GetTarget(0, surface)) return DEVICE_INVALID_CALL;
    *surface = depthStencil;
    if (!*surface) return DEVICE_FAILED;
    (*surface)->AddRef();
    return DEVICE_OK;
}

DeviceResult NullDevice::StretchRect(DeviceSurface* source, const DeviceRect* sourceRect, DeviceSurface* destination,
                                     const DeviceRect* destinationRect, uint32_t filter) {
    Log(NullCall::StretchRect, source ? source->width : 0, destination ? destination->width : 0, filter);
    // The check writes the resolved areas here. They are not used, since no pixels are copied.
    DeviceRect sourceArea, destinationArea;
    return DeviceCheck_StretchRect(source, sourceRect, destination, destinationRect, &sourceArea, &destinationArea)
               ? DEVICE_OK
               : DEVICE_INVALID_CALL;
}

DeviceResult NullDevice::ReadSurface(DeviceSurface* surface, const DeviceRect& rect, void* pixels, uint32_t pitch) {
    Log(NullCall::ReadSurface, static_cast<uint32_t>(rect.right - rect.left),
        static_cast<uint32_t>(rect.bottom - rect.top));
    // Each pixel takes 4 bytes whatever the surface's format, and the rectangle lands at the start
    // of pixels. For left 10, right 14, top 5, bottom 7 and pitch 64, 16 bytes are cleared at
    // offsets 0 and 64; the bytes between rows are left alone.
    if (!DeviceCheck_ReadSurface(surface, rect, pixels, pitch)) return DEVICE_INVALID_CALL;
    // Nothing is drawn, so every pixel reads as 0.
    for (int32_t row = rect.top; row < rect.bottom; row++)
        std::memset(static_cast<uint8_t*>(pixels) + static_cast<size_t>(row - rect.top) * pitch, 0,
                    static_cast<size_t>(rect.right - rect.left) * 4);
    return DEVICE_OK;
}

DeviceResult NullDevice::SetRenderState(uint32_t state, uint32_t value) {
    Log(NullCall::SetRenderState, state, value);
    // Guards the array index below. A refused state has been counted but is not stored.
    if (!DeviceCheck_RenderState(state)) return DEVICE_INVALID_CALL;
    renderStates[state] = value;
    return DEVICE_OK;
}

DeviceResult NullDevice::SetSamplerState(uint32_t stage, uint32_t state, uint32_t value) {
    Log(NullCall::SetSamplerState, stage, state, value);
    if (!DeviceCheck_SamplerState(stage, state)) return DEVICE_INVALID_CALL;
    samplerStates[stage][state] = value;
    return DEVICE_OK;
}

DeviceResult NullDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    // Counted by kind only; Log keeps counts by state just for render and sampler states.
    Log(NullCall::SetTextureStageState, stage, state, value);
    if (!DeviceCheck_TextureStageState(stage, state)) return DEVICE_INVALID_CALL;
    stageStates[stage][state] = value;
    return DEVICE_OK;
}

DeviceResult NullDevice::SetTexture(uint32_t stage, DeviceTexture* texture) {
    Log(NullCall::SetTexture, stage, texture ? texture->width : 0);
    if (!DeviceCheck_TextureStage(stage)) return DEVICE_INVALID_CALL;
    // The device holds its own reference until the stage is set again or the device is destroyed,
    // so the caller may release the texture while it is bound.
    HoldAs<DeviceTexture>(textures[stage], texture);
    return DEVICE_OK;
}

DeviceResult NullDevice::SetTransform(DeviceTransform kind, const float matrix[16]) {
    Log(NullCall::SetTransform, kind);
    if (!DeviceCheck_Transform(kind, matrix)) return DEVICE_INVALID_CALL;
    // Matches the order of transforms: view 0, projection 1 and any other kind the check lets
    // through 2, the world matrix.
    int index = kind == DTS_VIEW ? 0 : kind == DTS_PROJECTION ? 1 : 2;
    // The size is taken from the destination, 64 bytes; matrix is a pointer here, and its sizeof
    // would be the pointer's.
    std::memcpy(transforms[index], matrix, sizeof transforms[index]);
    return DEVICE_OK;
}

DeviceResult NullDevice::SetMaterial(const DeviceMaterial& next) {
    Log(NullCall::SetMaterial);
    material = next;
    return DEVICE_OK;
}

DeviceResult NullDevice::SetLight(uint32_t index, const DeviceLight& light) {
    Log(NullCall::SetLight, index, light.type);
    if (!DeviceCheck_Light(index, light)) return DEVICE_INVALID_CALL;
    lights[index] = light;
    return DEVICE_OK;
}

DeviceResult NullDevice::LightEnable(uint32_t index, bool enable) {
    Log(NullCall::LightEnable, index, enable ? 1 : 0);
    if (!DeviceCheck_LightIndex(index)) return DEVICE_INVALID_CALL;
    // Kept apart from the light's data, so a light can be switched on before or after SetLight.
    lightEnabled[index] = enable;
    return DEVICE_OK;
}

DeviceResult NullDevice::SetViewport(const DeviceViewport& next) {
    Log(NullCall::SetViewport, next.width, next.height);
    // Stored without a check. It holds until the next SetViewport, a new target 0 or a successful
    // Reset.
    viewport = next;
    return DEVICE_OK;
}

DeviceResult NullDevice::GetViewport(DeviceViewport* out) {
    *out = viewport;
    return DEVICE_OK;
}

DeviceResult NullDevice::Clear(uint32_t flags, uint32_t argb, float, uint32_t stencil) {
    Log(NullCall::Clear, flags, argb, stencil);
    // Remembered whatever the flags say, even if they do not ask for colour. The depth value is
    // neither kept nor logged.
    lastClearColour = argb;
    return DEVICE_OK;
}

DeviceResult NullDevice::SetFVF(uint32_t format) {
    Log(NullCall::SetFVF, format);
    // Does not unbind a vertex declaration; the draws pass both to DeviceCheck_FormatStride.
    fvf = format;
    return DEVICE_OK;
}

DeviceResult NullDevice::SetStreamSource(uint32_t index, DeviceVertexBuffer* buffer, uint32_t offset,
                                         uint32_t stride) {
    Log(NullCall::SetStreamSource, index, offset, stride);
    if (!DeviceCheck_StreamSource(index)) return DEVICE_INVALID_CALL;
    // There is one stream slot, so index is checked but chooses nothing. A null buffer empties the
    // slot.
    HoldAs<DeviceVertexBuffer>(stream, buffer);
    streamOffset = offset;
    streamStride = stride;
    return DEVICE_OK;
}

DeviceResult NullDevice::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
    Log(NullCall::DrawPrimitive, type, startVertex, primitiveCount);
    // Byte offsets into the stream's memory, filled in by the check and used only when the
    // vertices are kept.
    uint64_t start = 0, end = 0;
    if (!DeviceCheck_DrawPrimitive(type, startVertex, primitiveCount, stream, streamOffset, streamStride,
                                   DeviceCheck_FormatStride(fvf, declaration), &start, &end))
        return DEVICE_INVALID_CALL;
    if (keepVertices) {
        // The cast holds only for buffers made by a null device, so no other kind may be set as
        // the stream. The bytes are copied at the time of the draw, so a later lock cannot change
        // the record.
        const std::vector<uint8_t>& memory = static_cast<NullVertexBuffer*>(stream)->memory;
        drawnVertices.push_back({type, primitiveCount, streamStride,
                                 std::vector<uint8_t>(memory.begin() + static_cast<std::ptrdiff_t>(start),
                                                      memory.begin() + static_cast<std::ptrdiff_t>(end))});
    }
    return DEVICE_OK;
}

DeviceResult NullDevice::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices,
                                         uint32_t stride) {
    Log(NullCall::DrawPrimitiveUP, type, primitiveCount, stride);
    if (!DeviceCheck_DrawPrimitiveUP(type, primitiveCount, vertices, stride, DeviceCheck_FormatStride(fvf, declaration)))
        return DEVICE_INVALID_CALL;
    if (keepVertices) {
        const auto* bytes = static_cast<const uint8_t*>(vertices);
        // Widened before multiplying so that a large draw does not wrap at 32 bits. Where the
        // primitives need 6 vertices, a stride of 20 copies 120 bytes.
        size_t size = static_cast<size_t>(Device_PrimitiveVertices(type, primitiveCount)) * stride;
        drawnVertices.push_back({type, primitiveCount, stride, std::vector<uint8_t>(bytes, bytes + size)});
    }
    return DEVICE_OK;
}

DeviceResult NullDevice::CreateVertexDeclaration(const DeviceVertexElement* elements,
                                                 DeviceVertexDeclaration** out) {
    Log(NullCall::CreateVertexDeclaration);
    if (!elements || !out) return DEVICE_INVALID_CALL;
    // Made before the elements are read, because they are read straight into it. If reading fails,
    // the Release gives the object up and *out is not written.
    auto* made = new NullDeclaration(this);
    if (!Device_ReadDeclElements(elements, &made->elements)) {
        made->Release();
        return DEVICE_INVALID_CALL;
    }
    *out = made;
    return DEVICE_OK;
}

DeviceResult NullDevice::SetVertexDeclaration(DeviceVertexDeclaration* next) {
    Log(NullCall::SetVertexDeclaration, next ? static_cast<uint32_t>(next->elements.size()) : 0);
    // Null is accepted and unbinds the current declaration.
    HoldAs<DeviceVertexDeclaration>(declaration, next);
    return DEVICE_OK;
}

DeviceResult NullDevice::CreateVertexShader(const ShaderCode& code, DeviceShader** out) {
    // Vertex and pixel shaders share one call kind, so Count(CreateShader) is the sum of both; the
    // first logged argument tells them apart.
    Log(NullCall::CreateShader, DSHADER_VERTEX);
    if (!DeviceCheck_ShaderCode(code, DSHADER_VERTEX, out)) return DEVICE_INVALID_CALL;
    *out = new NullShader(this, code);
    return DEVICE_OK;
}

DeviceResult NullDevice::CreatePixelShader(const ShaderCode& code, DeviceShader** out) {
    Log(NullCall::CreateShader, DSHADER_PIXEL);
    if (!DeviceCheck_ShaderCode(code, DSHADER_PIXEL, out)) return DEVICE_INVALID_CALL;
    *out = new NullShader(this, code);
    return DEVICE_OK;
}

DeviceResult NullDevice::SetVertexShader(DeviceShader* shader) {
    Log(NullCall::SetVertexShader, shader ? 1 : 0);
    // The wanted kind goes to the check, so that a pixel shader can be told from a vertex shader
    // before it is bound.
    if (!DeviceCheck_SetShader(shader, DSHADER_VERTEX)) return DEVICE_INVALID_CALL;
    HoldAs<DeviceShader>(vertexShader, shader);
    return DEVICE_OK;
}

DeviceResult NullDevice::SetPixelShader(DeviceShader* shader) {
    Log(NullCall::SetPixelShader, shader ? 1 : 0);
    if (!DeviceCheck_SetShader(shader, DSHADER_PIXEL)) return DEVICE_INVALID_CALL;
    HoldAs<DeviceShader>(pixelShader, shader);
    return DEVICE_OK;
}

DeviceResult NullDevice::SetShaderConstantF(DeviceShaderKind kind, uint32_t start, const float* values,
                                            uint32_t count) {
    Log(NullCall::SetShaderConstantF, kind, start, count);
    // No check is made here: the register files judge the range and their result is returned as it
    // is. The call has been counted either way.
    return registers.SetF(kind, start, values, count);
}

DeviceResult NullDevice::SetShaderConstantI(DeviceShaderKind kind, uint32_t start, const int32_t* values,
                                            uint32_t count) {
    Log(NullCall::SetShaderConstantI, kind, start, count);
    return registers.SetI(kind, start, values, count);
}

DeviceResult NullDevice::SetShaderConstantB(DeviceShaderKind kind, uint32_t start, const int32_t* values,
                                            uint32_t count) {
    Log(NullCall::SetShaderConstantB, kind, start, count);
    return registers.SetB(kind, start, values, count);
}
