// The vertex batch. All 2-D drawing ends as vertices appended to one current
// batch (a primitive type, a texture and a vertex format), written straight
// into a locked dynamic vertex buffer. The batch grows while the next request
// has the same type, texture and vertex size, is no strip or fan, fits into
// the buffer and no render or sampler state is dirty; anything else flushes
// it (one draw call) and starts a new one. A buffer is reused within the
// frame that filled it and then rests three frames, so the device never
// waits for a buffer it may still be reading.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_Device.h"

struct TextureRecord;

// The fixed vertex formats: 16 bytes (x, y, z, ARGB colour), 24 bytes
// (x, y, z, colour, u, v) and 36 bytes (x, y, z, nx, ny, nz, colour, u, v).
constexpr uint32_t FVF_POSITION_COLOUR = 0x42;
constexpr uint32_t FVF_POSITION_COLOUR_TEXTURE = 0x142;
constexpr uint32_t FVF_POSITION_NORMAL_COLOUR_TEXTURE = 0x152;

struct Vertex16 {
    float x, y, z;
    uint32_t colour;
};
struct Vertex24 {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
struct Vertex36 {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex16) == 16 && sizeof(Vertex24) == 24 && sizeof(Vertex36) == 36);

constexpr uint32_t VERTEX_BUFFER_LOCKED = 0x1;
constexpr uint32_t VERTEX_BUFFER_DYNAMIC = 0x2;
constexpr uint32_t VERTEX_BUFFER_USED = 0x4;

struct DynamicVertexBuffer {
    DynamicVertexBuffer* previous = nullptr;
    DynamicVertexBuffer* next = nullptr;
    uint32_t flags = 0;
    DeviceVertexBuffer* buffer = nullptr;
    uint32_t format = 0;
    uint32_t stride = 0;
    int32_t batchStart = 0;
    int32_t writePosition = 0;
    int32_t capacity = 0;
    uint8_t* locked = nullptr;
    uint64_t lastUsedFrame = 0;
};

struct BatchState {
    int32_t type = -1;  // the pending primitive type, -1 when nothing is pending
    TextureRecord* texture = nullptr;
    uint32_t stride = 0;
    DynamicVertexBuffer* current = nullptr;
    uint8_t* lockedBase = nullptr;
    // The batch reserved memory that reaches no buffer (a lock failed): it is
    // dropped at the flush.
    bool scratch = false;
    uint32_t textureStage = 0;
    int32_t minimumBufferSize = 16384;
    uint64_t frameCounter = 10;
    // Every vertex of the pending batch came from Batch_AllocOpaqueVertices.
    bool opaque = false;
    // Opaque batches are drawn unblended while this is on (the default; the
    // tests compare the pixels both ways), and the draws that were so far.
    bool unblendedOpaque = true;
    uint32_t unblendedDraws = 0;
    // Of those, the draws of batches all of opaque white, which take the
    // texture as it is instead of modulating it by the colour.
    uint32_t whiteDraws = 0;
    DynamicVertexBuffer* first = nullptr;
    DynamicVertexBuffer* last = nullptr;
    uint32_t drawCalls = 0;
};
extern BatchState GR_Batch;

// Primitives that `vertices` vertices of a type make (0 for none or an
// unknown type).
uint32_t Batch_PrimitiveCount(int32_t type, int32_t vertices);
// Bytes per vertex of a vertex format (user formats included).
uint32_t FVF_GetStride(uint32_t format);

// Room for `count` vertices of a primitive type with a texture (or null) and
// a vertex size of 16, 24 or 36 (or a vertex format number). Never null.
void* Batch_AllocVertices(uint32_t type, TextureRecord* texture, uint32_t sizeOrFormat, int32_t count);
// Batch_AllocVertices for quads (triangle lists) that draw with full vertex
// alpha only texels of full alpha, each of whose edges reaches only texels
// of full alpha or none. Blended as usual (source over the target), such a
// quad covers a pixel wholly or leaves it as it was, so a batch of nothing
// else is drawn without blending, the texels without alpha discarded, when
// blending is source over, samples take the nearest texel, and no depth,
// stencil or shader sees the difference: the same pixels, and the device
// need not read the target.
void* Batch_AllocOpaqueVertices(uint32_t type, TextureRecord* texture, uint32_t size, int32_t count);
// Draws the pending batch, then sends the dirty states.
void Batch_Flush();
// Gives back vertices reserved but not written.
void Batch_Unreserve(int32_t count);
// End of the frame: unlock, rewind and rest the buffers used in it.
void Batch_EndFrame();
DynamicVertexBuffer* Batch_FindBuffer(int32_t count, uint32_t format);
DynamicVertexBuffer* Batch_CreateBuffer(uint32_t format, int32_t count);
bool DynamicVertexBuffer_Lock(DynamicVertexBuffer* buffer);
void DynamicVertexBuffer_Unlock(DynamicVertexBuffer* buffer);
// A texture record is going away: the batch must not bind it any more.
void Batch_ForgetTexture(TextureRecord* record);
// Releases every buffer (at exit, and for tests).
void Batch_ReleaseBuffers();
