/*
 * Gathers vertices in a locked buffer and turns them into one draw call when the batch can grow no
 * further. AllocVertices either extends the pending batch or calls Batch_Flush, then finds and
 * locks a buffer and returns the address to write to. Batch_Flush binds the texture, draws through
 * Batch_Draw and only then sends the dirty render states, so queued vertices are drawn under the
 * states they were queued with. GR_Batch holds both the pending batch and the list of buffers.
 * Batch_Flush must come before Batch_EndFrame, which drops whatever is still pending.
 */
#include "Files/Graphics/Graphics_Batch.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_StateApply.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_VertexFormat.h"

BatchState GR_Batch;

namespace {

// Where a batch writes when no buffer memory can be had (no device, a failed
// lock, a format without a size): the caller gets writable memory and the
// flush draws nothing.
std::vector<uint8_t> ScratchVertices;

constexpr uint32_t LARGEST_USER_VERTEX = 512;  // 32 elements of 16 bytes

// Each request gets the start of the same memory, and a larger one may move it, so a pointer holds
// only until the next request. Stride 0 means the vertex size is unknown and the largest is
// assumed: 6 vertices then take 3072 bytes.
void* ScratchFor(int32_t count, uint32_t stride) {
    size_t bytes = static_cast<size_t>(count) * (stride ? stride : LARGEST_USER_VERTEX);
    if (ScratchVertices.size() < bytes) ScratchVertices.resize(bytes);
    GR_Batch.scratch = true;
    return ScratchVertices.data();
}

// Vertices appended to a strip or fan would be linked to the earlier ones by extra primitives, so
// these types are not merged.
bool IsStripOrFan(uint32_t type) {
    return type == DPT_LINESTRIP || type == DPT_TRIANGLESTRIP || type == DPT_TRIANGLEFAN;
}

}  // namespace

uint32_t Batch_PrimitiveCount(int32_t type, int32_t vertices) {
    int32_t count = 0;
    switch (type) {
        case DPT_POINTLIST: count = vertices; break;
        case DPT_LINELIST: count = vertices / 2; break;
        case DPT_LINESTRIP: count = vertices - 1; break;
        case DPT_TRIANGLELIST: count = vertices / 3; break;
        case DPT_TRIANGLESTRIP:
        case DPT_TRIANGLEFAN: count = vertices - 2; break;
        default: break;
    }
    // Too few vertices can go below zero: 7 vertices make 2 triangles as a list or 5 as a strip,
    // while 1 vertex as a strip gives -1 and so 0.
    return count < 1 ? 0 : static_cast<uint32_t>(count);
}

namespace {

// Whether the device's states let an opaque batch be drawn without blending
// (see Batch_AllocOpaqueVertices): source-over blending, no alpha test,
// neither depth writes nor stencil, the nearest texel at the batch's stage
// and no shader. (The blend operation is always the device's default, which
// adds; the engine's blend factors and comparisons are the device's numbers.)
bool DrawsAsOpaque() {
    const uint32_t* state = RenderStateCache.deviceRender;
    uint32_t stage = GR_Batch.textureStage;
    // The stage is range-checked before it indexes the sampler states, four entries to a stage:
    // stage 7 starts at entry 28.
    if (!state[ERS_ALPHABLENDENABLE] || state[ERS_SRCBLEND] != DBLEND_SRCALPHA ||
        state[ERS_DESTBLEND] != DBLEND_INVSRCALPHA || state[ERS_ALPHATESTENABLE] ||
        (state[ERS_ZENABLE] && state[ERS_ZWRITEENABLE]) || state[ERS_STENCILENABLE] || stage > 7 ||
        RenderStateCache.deviceSampler[stage * 4 + ESK_MAGFILTER] == 0 ||
        RenderStateCache.deviceSampler[stage * 4 + ESK_MINFILTER] == 0 || Shader_Current())
        return false;
    return true;
}

// True when every vertex of the pending batch is opaque white, its texture at
// stage 0 is modulated by the vertex colour (the default combination) and
// lighting is off: the texture alone then gives the same pixels, and the
// rasteriser need not interpolate and multiply the colour. Read while the
// batch's vertices are still locked.
bool TextureAsItIs(const DynamicVertexBuffer* buffer, int32_t vertices) {
    const uint8_t* vertex = GR_Batch.lockedBase;
    if (!vertex || !(buffer->flags & VERTEX_BUFFER_LOCKED) || buffer->format != FVF_POSITION_COLOUR_TEXTURE ||
        GR_Batch.textureStage != 0 || !GR_Settings.textureBlending ||
        RenderStateCache.deviceRender[ERS_LIGHTING])
        return false;
    constexpr size_t COLOUR_OFFSET = 12;  // after x, y and z
    // lockedBase is the batch's first vertex, not the buffer's, and the walk stops at the first
    // vertex that is not white.
    for (int32_t k = 0; k < vertices; k++, vertex += buffer->stride) {
        uint32_t colour;
        std::memcpy(&colour, vertex + COLOUR_OFFSET, sizeof colour);
        if (colour != 0xFFFFFFFFu) return false;
    }
    return true;
}

void Batch_Draw(int32_t type, int32_t vertices) {
    DynamicVertexBuffer* buffer = GR_Batch.current;
    if (!buffer) return;
    bool white = GR_Batch.opaque && GR_Batch.unblendedOpaque && type == DPT_TRIANGLELIST &&
                 TextureAsItIs(buffer, vertices);
    // Unlocked before anything else: vertices that make no primitive must not
    // stay in the locked region and join the next batch.
    DynamicVertexBuffer_Unlock(buffer);
    uint32_t count = Batch_PrimitiveCount(type, vertices);
    if (count == 0 || !GR_Device) return;
    if (buffer->format & VERTEX_FORMAT_USER) {
        GR_Device->SetFVF(0);
        VertexFormat_SetDeclaration(buffer->format);
    } else {
        GR_Device->SetFVF(buffer->format);
    }
    // The stream starts at the batch's own first vertex, so the draw counts from 0: batchStart 100
    // with stride 24 gives offset 2400.
    GR_Device->SetStreamSource(0, buffer->buffer, static_cast<uint32_t>(buffer->batchStart) * buffer->stride,
                               buffer->stride);
    bool opaque = GR_Batch.opaque && GR_Batch.unblendedOpaque && type == DPT_TRIANGLELIST && DrawsAsOpaque();
    if (opaque) {
        GR_Batch.unblendedDraws++;
        RenderState_Apply(ERS_ALPHABLENDENABLE, 0);
        // With blending off, this test keeps only pixels of alpha 255. Without it, transparent
        // texels would overwrite the target.
        RenderState_Apply(ERS_ALPHATESTENABLE, 1);
        RenderState_Apply(ERS_ALPHAFUNC, DCMP_GREATEREQUAL);
        RenderState_Apply(ERS_ALPHAREF, 0xFF);
    }
    white = white && opaque;
    if (white) {
        GR_Batch.whiteDraws++;
        GR_Device->SetTextureStageState(0, DTSS_COLOROP, DTOP_SELECTARG1);
        GR_Device->SetTextureStageState(0, DTSS_ALPHAOP, DTOP_SELECTARG1);
    }
    GR_Device->DrawPrimitive(static_cast<uint32_t>(type), 0, count);
    if (white) {
        // Modulate is the combination to return to, since TextureAsItIs accepts a batch only while
        // textureBlending is on.
        GR_Device->SetTextureStageState(0, DTSS_COLOROP, DTOP_MODULATE);
        GR_Device->SetTextureStageState(0, DTSS_ALPHAOP, DTOP_MODULATE);
    }
    if (opaque) {
        // The device gets back what the cache says it holds.
        for (uint32_t id : {ERS_ALPHABLENDENABLE, ERS_ALPHATESTENABLE, ERS_ALPHAFUNC, ERS_ALPHAREF})
            RenderState_Apply(id, RenderStateCache.deviceRender[id]);
    }
    GR_Batch.drawCalls++;
}

// Turns the three fixed vertex sizes into their formats, so 24 becomes 0x142. Any other value is
// taken to be a format already.
uint32_t FormatOfSize(uint32_t sizeOrFormat) {
    switch (sizeOrFormat) {
        case 16: return FVF_POSITION_COLOUR;
        case 24: return FVF_POSITION_COLOUR_TEXTURE;
        case 36: return FVF_POSITION_NORMAL_COLOUR_TEXTURE;
        default: return sizeOrFormat;
    }
}

}  // namespace

uint32_t FVF_GetStride(uint32_t format) {
    if (format & VERTEX_FORMAT_USER) return VertexFormat_GetStride(format);
    return Device_FVFStride(format);
}

namespace {

void* AllocVertices(uint32_t type, TextureRecord* texture, uint32_t sizeOrFormat, int32_t count, bool opaque) {
    BatchState& batch = GR_Batch;
    if (count < 0) count = 0;
    DynamicVertexBuffer* buffer = batch.current;
    // The request is compared with a stride, so callers passing a size can extend a batch, while
    // format 0x142 (322) does not match its stride of 24 and starts a new one.
    if (buffer && !batch.scratch && static_cast<int32_t>(type) == batch.type && texture == batch.texture &&
        sizeOrFormat == batch.stride && !IsStripOrFan(type) &&
        static_cast<int64_t>(buffer->writePosition) + count <= buffer->capacity &&
        !RenderState_AnyDirty()) {
        // lockedBase stands for batchStart, so the offset is relative to it: batchStart 100 and
        // writePosition 106 with stride 24 give byte 144.
        uint8_t* vertices = batch.lockedBase + static_cast<size_t>(buffer->writePosition - buffer->batchStart) *
                                                   batch.stride;
        buffer->writePosition += count;
        // One request without the opaque promise makes the whole batch draw blended.
        batch.opaque = batch.opaque && opaque;
        return vertices;
    }

    // The flush reads the old type, texture and buffer, so it must come before they are
    // overwritten.
    Batch_Flush();
    batch.opaque = opaque;
    batch.type = static_cast<int32_t>(type);
    batch.texture = texture;
    uint32_t format = FormatOfSize(sizeOrFormat);
    batch.stride = FVF_GetStride(format);
    // Tested before Batch_FindBuffer, which ends the program if it cannot create a buffer. The
    // type is already set, so the next flush sees a pending batch and clears the scratch mark.
    if (!GR_Device || batch.stride == 0) return ScratchFor(count, batch.stride);
    buffer = Batch_FindBuffer(count, format);
    batch.current = buffer;
    if (!DynamicVertexBuffer_Lock(buffer)) return ScratchFor(count, batch.stride);
    batch.lockedBase = buffer->locked;
    uint8_t* vertices =
        batch.lockedBase + static_cast<size_t>(buffer->writePosition - buffer->batchStart) * batch.stride;
    buffer->writePosition += count;
    return vertices;
}

}  // namespace

void* Batch_AllocVertices(uint32_t type, TextureRecord* texture, uint32_t sizeOrFormat, int32_t count) {
    return AllocVertices(type, texture, sizeOrFormat, count, false);
}

void* Batch_AllocOpaqueVertices(uint32_t type, TextureRecord* texture, uint32_t size, int32_t count) {
    return AllocVertices(type, texture, size, count, true);
}

void Batch_Flush() {
    BatchState& batch = GR_Batch;
    if (batch.type != -1) {
        if (!batch.scratch && batch.current) {
            Texture_SetStage(batch.textureStage, batch.texture);
            Batch_Draw(batch.type, batch.current->writePosition - batch.current->batchStart);
            // Marking the buffer full keeps Batch_FindBuffer from offering it for more vertices
            // until Batch_EndFrame rewinds it.
            if (GR_Display.retireBuffers) batch.current->writePosition = batch.current->capacity;
        }
        batch.type = -1;
        batch.stride = 0;
        batch.scratch = false;
        batch.opaque = false;
    }
    // Runs even when nothing is pending, so a flush can also serve just to send changed states.
    RenderState_Flush();
}

// Takes room off the end of the batch, so it must follow the reservation it trims: reserve 12,
// write 6, give back 6. Giving back everything leaves no vertices, and Batch_Draw then draws
// nothing.
void Batch_Unreserve(int32_t count) {
    DynamicVertexBuffer* buffer = GR_Batch.current;
    if (!buffer || GR_Batch.scratch || count <= 0) return;
    buffer->writePosition -= count;
    if (buffer->writePosition < buffer->batchStart) buffer->writePosition = buffer->batchStart;
}

void Batch_EndFrame() {
    BatchState& batch = GR_Batch;
    for (DynamicVertexBuffer* buffer = batch.first; buffer; buffer = buffer->next) {
        DynamicVertexBuffer_Unlock(buffer);
        if (buffer->flags & VERTEX_BUFFER_USED) {
            buffer->writePosition = 0;
            // The rest is counted from here: a buffer used in frame 10 passes the test in
            // Batch_FindBuffer again in frame 14.
            buffer->lastUsedFrame = batch.frameCounter;
            buffer->flags &= ~VERTEX_BUFFER_USED;
        }
    }
    batch.frameCounter++;
    batch.current = nullptr;
    batch.lockedBase = nullptr;
    batch.type = -1;
    batch.stride = 0;
    batch.scratch = false;
    // Retired buffers serve one batch per frame, so more of them are needed and new ones are made
    // smaller.
    if (GR_Display.retireBuffers) batch.minimumBufferSize = 4096;
}

// lastUsedFrame changes only at the end of a frame, so a buffer taken in this frame still
// qualifies for later batches while it has room. A new buffer has 0 there and, with the counter
// starting at 10, qualifies at once.
DynamicVertexBuffer* Batch_FindBuffer(int32_t count, uint32_t format) {
    for (DynamicVertexBuffer* buffer = GR_Batch.first; buffer; buffer = buffer->next) {
        if (buffer->format == format && buffer->capacity - buffer->writePosition >= count &&
            buffer->lastUsedFrame + 3 < GR_Batch.frameCounter)
            return buffer;
    }
    return Batch_CreateBuffer(format, count);
}

// Capacity is counted in vertices: a request for 6 of 24 bytes gets 16384 at the default minimum,
// which is 393216 bytes. The result is never null, because failure ends the program. New buffers
// join the end of the list, so older ones are tried first.
DynamicVertexBuffer* Batch_CreateBuffer(uint32_t format, int32_t count) {
    BatchState& batch = GR_Batch;
    int32_t capacity = count < batch.minimumBufferSize ? batch.minimumBufferSize : count;
    uint32_t stride = FVF_GetStride(format);
    uint32_t fvf = (format & VERTEX_FORMAT_USER) ? 0 : format;
    uint64_t bytes = static_cast<uint64_t>(capacity) * stride;
    DeviceVertexBuffer* deviceBuffer = nullptr;
    uint32_t flags = 0;
    if (GR_Device && bytes > 0 && bytes <= 0x7FFFFFFF) {
        // Only this first kind of buffer gets the dynamic flag, which allows
        // DynamicVertexBuffer_Lock to discard old contents.
        if (Device_Succeeded(GR_Device->CreateVertexBuffer(static_cast<uint32_t>(bytes), DUSAGE_DYNAMIC, fvf,
                                                           DPOOL_SYSTEMMEM, &deviceBuffer)))
            flags = VERTEX_BUFFER_DYNAMIC;
        else if (!Device_Succeeded(GR_Device->CreateVertexBuffer(static_cast<uint32_t>(bytes), DUSAGE_WRITEONLY,
                                                                 fvf, DPOOL_DEFAULT, &deviceBuffer)))
            deviceBuffer = nullptr;
    }
    if (!deviceBuffer) {
        Error_ShowReport("Fatel Error: Can not create vertex buffer", true);
        std::exit(-1);
    }
    auto* buffer = new DynamicVertexBuffer;
    buffer->flags = flags;
    buffer->buffer = deviceBuffer;
    buffer->format = format;
    buffer->stride = stride;
    buffer->capacity = capacity;
    buffer->previous = batch.last;
    if (batch.last)
        batch.last->next = buffer;
    else
        batch.first = buffer;
    batch.last = buffer;
    return buffer;
}

// Locks everything from the write position to the end, not just one request, so the batch can grow
// without another lock. A buffer already locked keeps its batchStart.
bool DynamicVertexBuffer_Lock(DynamicVertexBuffer* buffer) {
    if (!buffer) return false;
    if (buffer->flags & VERTEX_BUFFER_LOCKED) return buffer->locked != nullptr;
    buffer->batchStart = buffer->writePosition;
    // Contents may be discarded only at the frame's first lock. Later locks in the frame follow
    // batches already drawn from this buffer, whose vertices must stay intact.
    bool firstLock = !(buffer->flags & VERTEX_BUFFER_USED);
    uint32_t lockFlags = firstLock && (buffer->flags & VERTEX_BUFFER_DYNAMIC) ? DLOCK_DISCARD : 0;
    uint32_t offset = static_cast<uint32_t>(buffer->writePosition) * buffer->stride;
    uint32_t size = static_cast<uint32_t>(buffer->capacity - buffer->writePosition) * buffer->stride;
    void* data = nullptr;
    if (size == 0 || !Device_Succeeded(buffer->buffer->Lock(offset, size, &data, lockFlags)) || !data) {
        buffer->locked = nullptr;
        return false;
    }
    buffer->flags |= VERTEX_BUFFER_USED | VERTEX_BUFFER_LOCKED;
    buffer->locked = static_cast<uint8_t*>(data);
    return true;
}

// Does nothing when the buffer is not locked, so the draw, the end of the frame and the release
// can each call it without checking.
void DynamicVertexBuffer_Unlock(DynamicVertexBuffer* buffer) {
    if (!buffer || !(buffer->flags & VERTEX_BUFFER_LOCKED)) return;
    buffer->buffer->Unlock();
    buffer->flags &= ~VERTEX_BUFFER_LOCKED;
    buffer->locked = nullptr;
}

// Call this while the record still exists, because the flush passes it to Texture_SetStage. A
// flush leaves the pointer in place, so it is cleared even when nothing is pending.
void Batch_ForgetTexture(TextureRecord* record) {
    if (!record || GR_Batch.texture != record) return;
    // Vertices already reserved were drawn for this texture: draw them now.
    if (GR_Batch.type != -1) Batch_Flush();
    GR_Batch.texture = nullptr;
}

// Pending vertices are dropped without being drawn. The list ends up empty, so the next batch
// creates a new buffer.
void Batch_ReleaseBuffers() {
    BatchState& batch = GR_Batch;
    for (DynamicVertexBuffer* buffer = batch.first; buffer;) {
        // Read before the delete, since the link lives in the buffer being freed.
        DynamicVertexBuffer* next = buffer->next;
        DynamicVertexBuffer_Unlock(buffer);
        if (buffer->buffer) buffer->buffer->Release();
        delete buffer;
        buffer = next;
    }
    batch.first = batch.last = batch.current = nullptr;
    batch.lockedBase = nullptr;
    batch.type = -1;
    batch.stride = 0;
    batch.scratch = false;
}
