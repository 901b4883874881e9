// User vertex buffers: vertices of a user vertex format collected in memory
// element by element (vertex_begin, the element writers, vertex_end) and
// drawn with vertex_submit, through the vertex batch or, once frozen, from a
// static device buffer of their own. Handles are indices into the buffer
// table, which grows from 32 entries by doubling; a deleted buffer leaves
// its entry empty for the next new buffer.
#pragma once

#include <cstdint>

struct DynamicVertexBuffer;
struct VertexFormat;

constexpr uint32_t VERTEX_BUFFER_DEFAULT_SIZE = 32768;
constexpr uint32_t VERTEX_BUFFER_MIN_SIZE = 256;
// No buffer grows beyond this many bytes.
constexpr uint32_t VERTEX_BUFFER_MAX_SIZE = 0x10000000;

struct VertexBuffer {
    uint8_t* data = nullptr;  // a tracked block; null once frozen
    uint32_t capacity = 0;
    uint32_t writeOffset = 0;
    uint32_t elementMask = 0;  // elements of the vertex being written
    uint32_t vertexCount = 0;
    bool frozen = false;
    VertexFormat* writing = nullptr;    // between vertex_begin and vertex_end
    VertexFormat* committed = nullptr;  // set by vertex_end
    DynamicVertexBuffer* frozenBuffer = nullptr;
};

// A new buffer of `size` bytes; its handle.
int32_t VertexBuffer_Create(uint32_t size);
// The buffer of a handle, or null.
VertexBuffer* VertexBuffer_Get(int64_t handle);
bool VertexBuffer_Delete(int64_t handle);
int32_t VertexBuffer_TableSize();

// The writers' outcome.
enum class VertexWriteResult { Written, NoSuchElement, AlreadyWritten, TooLarge };
// Finds the next unwritten element of the type (and the usage, unless
// `anyUsage`) and stores `bytes` there, growing the buffer at a vertex's
// first element.
VertexWriteResult VertexBuffer_WriteElement(VertexBuffer* buffer, uint32_t type, uint32_t usage, bool anyUsage,
                                            const void* bytes, uint32_t size);

// Makes the static device buffer and frees the memory copy; the fatal
// report ends the program when no device buffer can be made at all.
void VertexBuffer_Freeze(VertexBuffer* buffer);
// Draws the buffer (primitive types 1..5) with a texture record or null.
void VertexBuffer_Submit(VertexBuffer* buffer, uint32_t type, struct TextureRecord* texture);

// Frees every buffer and the table (shutdown, tests).
void VertexBuffer_FreeAll();

// Registers vertex_create_buffer .. vertex_freeze in their order.
void InitVertexBufferFunctions();
