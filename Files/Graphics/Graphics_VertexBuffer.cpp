/*
 * Lets scripts build vertex data in memory and draw it, either copied into the batch or from a
 * device buffer made by freezing. Scripts hold a handle, the index into one shared table. A begin
 * picks the vertex format and rewinds the buffer, the element writers fill one vertex at a time in
 * any order, and an end commits the format so that the buffer can be submitted. Freezing moves the
 * vertices to the device and drops the memory copy, after which the buffer can only be submitted,
 * frozen again without effect, or deleted. The script functions check their arguments and report
 * errors; the VertexBuffer functions below do the work.
 */
#include "Files/Graphics/Graphics_VertexBuffer.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_VertexFormat.h"
#include "Platform/MemoryManager.h"

namespace {

// Indexed by handle. A null entry is a free slot, so a handle stays fixed while its buffer lives
// and is given out again after deletion.
std::vector<VertexBuffer*> Buffers;

// Does nothing for a buffer that was never frozen or was frozen empty, as neither has a device
// record. The device buffer is released before the record that holds its pointer goes.
void ReleaseFrozen(VertexBuffer* buffer) {
    if (!buffer->frozenBuffer) return;
    if (buffer->frozenBuffer->buffer) buffer->frozenBuffer->buffer->Release();
    delete buffer->frozenBuffer;
    buffer->frozenBuffer = nullptr;
}

// Leaves the table entry pointing at the freed buffer; the caller must clear the entry or the
// whole table.
void FreeBuffer(VertexBuffer* buffer) {
    Memory_Free(buffer->data);
    ReleaseFrozen(buffer);
    delete buffer;
}

// The static device buffer of `bytes` bytes: write-only in the managed pool,
// else write-only in the default pool; null when neither can be made.
DeviceVertexBuffer* CreateStaticBuffer(uint32_t bytes, uint32_t* flags) {
    DeviceVertexBuffer* made = nullptr;
    *flags = 0;
    if (!GR_Device) return nullptr;
    // With the plain device object the buffer goes to the managed pool without the dynamic usage,
    // since Direct3D 9 does not allow the two together. Otherwise it is dynamic and in the default
    // pool.
    DevicePool first = GR_Display.usePlainObject ? DPOOL_MANAGED : DPOOL_DEFAULT;
    uint32_t usage = GR_Display.usePlainObject ? DUSAGE_WRITEONLY : DUSAGE_WRITEONLY | DUSAGE_DYNAMIC;
    if (Device_Succeeded(GR_Device->CreateVertexBuffer(bytes, usage, 0, first, &made))) {
        // Tells the caller that a discarding lock is allowed. The fallback below asks for no
        // dynamic usage, so it leaves the flags at 0.
        if (usage & DUSAGE_DYNAMIC) *flags = VERTEX_BUFFER_DYNAMIC;
        return made;
    }
    made = nullptr;
    if (Device_Succeeded(GR_Device->CreateVertexBuffer(bytes, DUSAGE_WRITEONLY, 0, DPOOL_DEFAULT, &made))) return made;
    return nullptr;
}

// ---- built-ins ---------------------------------------------------------------

using Self = CObjectInstance*;

// Callers return straight after this, so none of them counts on the report ending the run.
void Fatal(const char* text) { Error_ShowReport(text, true); }

// True for no arguments, so the count has to be checked separately, and first: the arguments are
// read up to argc.
bool AllReal(int argc, const ScriptValue* args) {
    for (int index = 0; index < argc; index++)
        if (!Value_IsReal(&args[index])) return false;
    return true;
}

void vertex_create_buffer(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    // Setting the result first means every early return below already answers -1; only a
    // successful creation replaces it with a handle, which is 0 or more.
    Result_Real(result, -1);
    if (argc != 0) {
        Fatal("vertex_create_buffer: Illegal argument count");
        return;
    }
    Result_Real(result, VertexBuffer_Create(VERTEX_BUFFER_DEFAULT_SIZE));
}

void vertex_create_buffer_ext(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc != 1) {
        Fatal("vertex_create_buffer: Illegal argument count");
        return;
    }
    if (!Value_IsReal(&args[0])) {
        Fatal("vertex_create_buffer: Illegal argument type");
        return;
    }
    // The size is taken as an unsigned integer: a negative one wraps round
    // to a size beyond any buffer and is refused like one.
    int64_t size = static_cast<int64_t>(static_cast<uint32_t>(Arg_Trunc(args, 0)));
    if (size > VERTEX_BUFFER_MAX_SIZE) {
        Fatal("vertex_create_buffer: Buffer size too large");
        return;
    }
    Result_Real(result, VertexBuffer_Create(static_cast<uint32_t>(size)));
}

void vertex_delete_buffer(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc != 1) {
        Fatal("vertex_delete_buffer: Illegal argument count");
        return;
    }
    if (!Value_IsReal(&args[0])) {
        Fatal("vertex_delete_buffer: Illegal argument type");
        return;
    }
    // The result stays -1 on success too, so a script can tell failure only by the report.
    if (!VertexBuffer_Delete(Arg_Round(args, 0))) Fatal("vertex_delete_buffer: Invalid vertex buffer specified");
}

void vertex_begin(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (argc != 2) {
        Fatal("vertex_begin: Illegal argument count");
        return;
    }
    if (!AllReal(2, args)) {
        Fatal("vertex_begin: Illegal argument type");
        return;
    }
    VertexBuffer* buffer = VertexBuffer_Get(Arg_Round(args, 0));
    if (!buffer || buffer->frozen) {
        Fatal("vertex_begin: Illegal vertex buffer specified.");
        return;
    }
    int32_t id = Arg_Round(args, 1);
    VertexFormat* format = id < 0 ? nullptr : VertexFormat_Get(static_cast<uint32_t>(id));
    if (!format) {
        Fatal("vertex_create_buffer: Illegal vertex format specified");
        return;
    }
    // Beginning again discards the vertices written before but keeps the memory at its grown size,
    // so refilling a buffer each frame soon needs no more allocation. The committed format is left
    // alone until the end; while `writing` is set a submit is refused, so the old format is not
    // used with the new data.
    buffer->writeOffset = 0;
    buffer->elementMask = 0;
    buffer->vertexCount = 0;
    buffer->writing = format;
}

void vertex_end(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (argc != 1) {
        Fatal("vertex_end: Illegal argument count");
        return;
    }
    if (!Value_IsReal(&args[0])) {
        Fatal("vertex_end: Illegal argument type");
        return;
    }
    VertexBuffer* buffer = VertexBuffer_Get(Arg_Round(args, 0));
    if (!buffer || buffer->frozen) {
        Fatal("vertex_end: Illegal vertex buffer specified.");
        return;
    }
    // A non-zero mask means some elements of the current vertex are written and others are still
    // missing. The buffer stays open after this report, so the missing elements can still be
    // written and the end called again.
    if (buffer->elementMask != 0) {
        Fatal("vertex_end: Must finish writing vertex before end.");
        return;
    }
    // Ending a buffer that was never begun keeps the format it had.
    if (buffer->writing) buffer->committed = buffer->writing;
    buffer->writing = nullptr;
}

// The checks every element writer shares; the buffer when they pass.
VertexBuffer* WriterBuffer(int argc, int wanted, const ScriptValue* args) {
    if (argc != wanted) {
        Fatal("VERTEX BUILDER: Illegal argument count");
        return nullptr;
    }
    if (!AllReal(argc, args)) {
        Fatal("VERTEX BUILDER: Illegal argument type");
        return nullptr;
    }
    VertexBuffer* buffer = VertexBuffer_Get(Arg_Round(args, 0));
    if (!buffer || buffer->frozen) {
        Fatal("VERTEX BUILDER: Illegal vertex buffer specified.");
        return nullptr;
    }
    // The element search reads the format through `writing`, so a buffer without one must not get
    // past here.
    if (!buffer->writing) {
        Fatal("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return nullptr;
    }
    return buffer;
}

// Turns the outcome of one element write into the matching report; a refused write leaves the
// vertex as it was, without that element.
void Write(VertexBuffer* buffer, uint32_t type, uint32_t usage, bool anyUsage, const void* bytes, uint32_t size) {
    switch (VertexBuffer_WriteElement(buffer, type, usage, anyUsage, bytes, size)) {
        case VertexWriteResult::Written: break;
        case VertexWriteResult::NoSuchElement: Fatal("VERTEX BUILDER: Vertex format does not contain selected type.\n\n"); break;
        case VertexWriteResult::AlreadyWritten:
            Fatal("VERTEX BUILDER: element already written, must write the whole vertex first\n\n");
            break;
        case VertexWriteResult::TooLarge: Fatal("VERTEX BUILDER: Vertex buffer too large\n\n"); break;
    }
}

// Writes `count` floats from argument 1 on into the next element.
void WriteFloats(ScriptValue* result, int argc, ScriptValue* args, int count, uint32_t type, uint32_t usage,
                 bool anyUsage) {
    // The count wanted is one more than the floats because argument 0 is the buffer: a 3D position
    // has 3 floats and needs 4 arguments.
    Result_Real(result, 0);
    VertexBuffer* buffer = WriterBuffer(argc, count + 1, args);
    if (!buffer) return;
    float values[4] = {};
    for (int index = 0; index < count; index++) values[index] = static_cast<float>(Arg_Real(args, index + 1));
    Write(buffer, type, usage, anyUsage, values, sizeof(float) * static_cast<uint32_t>(count));
}

void vertex_position(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    WriteFloats(result, argc, args, 2, VERTEX_TYPE_FLOAT2, VERTEX_USAGE_POSITION, false);
}
void vertex_position_3d(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    WriteFloats(result, argc, args, 3, VERTEX_TYPE_FLOAT3, VERTEX_USAGE_POSITION, false);
}
void vertex_texcoord(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    WriteFloats(result, argc, args, 2, VERTEX_TYPE_FLOAT2, VERTEX_USAGE_TEXCOORD, false);
}
void vertex_normal(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    WriteFloats(result, argc, args, 3, VERTEX_TYPE_FLOAT3, VERTEX_USAGE_NORMAL, false);
}
// The float1 to float4 and ubyte4 writers match on type alone, so the usage of 0 passed here is
// ignored. They fill the next unwritten element of that type whatever its usage, even a position
// or texture coordinate.
void vertex_float1(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    WriteFloats(result, argc, args, 1, VERTEX_TYPE_FLOAT1, 0, true);
}
void vertex_float2(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    WriteFloats(result, argc, args, 2, VERTEX_TYPE_FLOAT2, 0, true);
}
void vertex_float3(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    WriteFloats(result, argc, args, 3, VERTEX_TYPE_FLOAT3, 0, true);
}
void vertex_float4(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    WriteFloats(result, argc, args, 4, VERTEX_TYPE_FLOAT4, 0, true);
}

void vertex_colour(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    VertexBuffer* buffer = WriterBuffer(argc, 3, args);
    if (!buffer) return;
    uint32_t argb = GR_ColourToARGB(static_cast<uint32_t>(Arg_Trunc(args, 1)), Arg_Real(args, 2));
    Write(buffer, VERTEX_TYPE_COLOUR, VERTEX_USAGE_COLOUR, false, &argb, 4);
}

void vertex_argb(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    VertexBuffer* buffer = WriterBuffer(argc, 2, args);
    if (!buffer) return;
    // The value as a 32-bit word: whole numbers up to 2^32 - 1 keep their
    // bits, negative ones their two's complement.
    double real = Arg_Real(args, 1);
    // Values outside both ranges, and NaN, for which every comparison is false, stay 0. Converting
    // them directly would be undefined in C++. Within range, -1 becomes 0xFFFFFFFF.
    uint32_t argb = 0;
    if (real >= 0 && real < 4294967296.0)
        argb = static_cast<uint32_t>(real);
    else if (real < 0 && real >= -2147483648.0)
        argb = static_cast<uint32_t>(static_cast<int32_t>(real));
    Write(buffer, VERTEX_TYPE_COLOUR, VERTEX_USAGE_COLOUR, false, &argb, 4);
}

void vertex_ubyte4(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    VertexBuffer* buffer = WriterBuffer(argc, 5, args);
    if (!buffer) return;
    uint8_t bytes[4];
    // Only the low byte is kept, so values wrap instead of clamping: 256 gives 0 and -1 gives 255.
    for (int index = 0; index < 4; index++) bytes[index] = static_cast<uint8_t>(Arg_Trunc(args, index + 1) & 0xFF);
    Write(buffer, VERTEX_TYPE_UBYTE4, 0, true, bytes, 4);
}

void vertex_submit(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc != 3) {
        Fatal("vertex_submit: Illegal argument count");
        return;
    }
    if (!AllReal(3, args)) {
        Fatal("vertex_submit: Illegal argument type");
        return;
    }
    VertexBuffer* buffer = VertexBuffer_Get(Arg_Round(args, 0));
    if (!buffer) {
        Fatal("vertex_submit: Illegal vertex buffer specified.");
        return;
    }
    // A frozen buffer skips this test because it draws from its device record. For one still in
    // memory, a submit without a committed format would have no stride or format id to draw with,
    // and one still being written may hold half a vertex.
    if (!buffer->frozen && (buffer->writing || !buffer->committed)) {
        Fatal("vertex_submit: Must finish with vertex_end() before submitting.");
        return;
    }
    int32_t type = Arg_Round(args, 1);
    if (type < static_cast<int32_t>(DPT_POINTLIST) || type > static_cast<int32_t>(DPT_TRIANGLESTRIP)) {
        Fatal("vertex_submit: Primitive type error.");
        return;
    }
    // A texture value that names no texture draws without one.
    TextureRecord* texture = TextureHandle_Record(Arg_Round(args, 2), nullptr);
    VertexBuffer_Submit(buffer, static_cast<uint32_t>(type), texture);
}

void vertex_freeze(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc != 1) {
        Fatal("vertex_freeze: Illegal argument count");
        return;
    }
    if (!Value_IsReal(&args[0])) {
        Fatal("vertex_freeze: Illegal argument type");
        return;
    }
    VertexBuffer* buffer = VertexBuffer_Get(Arg_Round(args, 0));
    if (!buffer) {
        Fatal("vertex_freeze: Illegal vertex buffer specified.");
        return;
    }
    VertexBuffer_Freeze(buffer);
}

}  // namespace

int32_t VertexBuffer_Create(uint32_t size) {
    if (size < VERTEX_BUFFER_MIN_SIZE) size = VERTEX_BUFFER_MIN_SIZE;
    auto* buffer = new VertexBuffer;
    buffer->data = static_cast<uint8_t*>(MEMORY_ALLOC(size));
    buffer->capacity = size;
    // The lowest free slot is taken first: after handles 0, 1 and 2 are made and 1 is deleted, the
    // next buffer becomes handle 1. A script that kept the old handle then reaches the new buffer.
    for (size_t index = 0; index < Buffers.size(); index++) {
        if (!Buffers[index]) {
            Buffers[index] = buffer;
            return static_cast<int32_t>(index);
        }
    }
    size_t index = Buffers.size();
    // The old size is the first new slot, so it is read before the resize. The table goes 32, 64,
    // 128 and so on, with the new entries null.
    Buffers.resize(Buffers.empty() ? 32 : Buffers.size() * 2, nullptr);
    Buffers[index] = buffer;
    return static_cast<int32_t>(index);
}

// Null for a negative handle, one past the table and a free slot alike, so callers need a single
// test for all three.
VertexBuffer* VertexBuffer_Get(int64_t handle) {
    if (handle < 0 || static_cast<uint64_t>(handle) >= Buffers.size()) return nullptr;
    return Buffers[static_cast<size_t>(handle)];
}

bool VertexBuffer_Delete(int64_t handle) {
    VertexBuffer* buffer = VertexBuffer_Get(handle);
    if (!buffer) return false;
    FreeBuffer(buffer);
    Buffers[static_cast<size_t>(handle)] = nullptr;
    return true;
}

// Counts slots, free ones included, so it is an upper bound for walking handles and not the number
// of live buffers.
int32_t VertexBuffer_TableSize() { return static_cast<int32_t>(Buffers.size()); }

// Puts one element at its place inside the current vertex. With the vertex starting at byte 48 and
// a colour at offset 12 in the format, the colour goes to byte 60, whichever elements came before
// it. The buffer must have a format in `writing`.
VertexWriteResult VertexBuffer_WriteElement(VertexBuffer* buffer, uint32_t type, uint32_t usage, bool anyUsage,
                                            const void* bytes, uint32_t size) {
    const VertexFormat* format = buffer->writing;
    // Room is made only at the start of a vertex and for a whole one, so later elements of the
    // same vertex need no growth. The sums are 64-bit so that they cannot wrap round and pass the
    // test.
    if (buffer->elementMask == 0 && uint64_t{buffer->writeOffset} + format->stride > buffer->capacity) {
        // Grows by half plus one vertex: capacity 1000 with stride 24 becomes 1000 + 500 + 24 =
        // 1524. The added stride guarantees room for the vertex even when the capacity is small.
        uint64_t grown = uint64_t{buffer->capacity} + buffer->capacity / 2 + format->stride;
        if (grown > VERTEX_BUFFER_MAX_SIZE) return VertexWriteResult::TooLarge;
        // The block may move, so a pointer into the old data must not be kept across a write.
        MEMORY_REALLOC_PTR(&buffer->data, static_cast<size_t>(grown));
        buffer->capacity = static_cast<uint32_t>(grown);
    }
    const VertexElement* found = nullptr;
    bool matches = false;
    for (const VertexElement& element : format->elements) {
        if (element.type != type || (!anyUsage && element.usage != usage)) continue;
        matches = true;
        // Skips elements already written, so repeated calls fill like elements in format order:
        // with two texture coordinates the first call fills the first and the second call the
        // second. `matches` remembers that the type was there at all, which separates a third call
        // from a format without the element.
        if (!(buffer->elementMask & element.bit)) {
            found = &element;
            break;
        }
    }
    if (!matches) return VertexWriteResult::NoSuchElement;
    if (!found) return VertexWriteResult::AlreadyWritten;
    // The vertex fits: the growth above made room for a whole one.
    if (uint64_t{buffer->writeOffset} + found->offset + size > buffer->capacity) return VertexWriteResult::TooLarge;
    buffer->elementMask |= found->bit;
    std::memcpy(buffer->data + buffer->writeOffset + found->offset, bytes, size);
    // The last missing element completes the vertex and moves on to the next. Until then the count
    // and offset stand still, so a partial vertex is never counted, and the offset is always the
    // count times the stride.
    if (buffer->elementMask == format->elementMask) {
        buffer->elementMask = 0;
        buffer->vertexCount++;
        buffer->writeOffset += format->stride;
    }
    return VertexWriteResult::Written;
}

// Moves the vertices to a device buffer for good; nothing here turns a frozen buffer back into a
// writable one. Failing to create the device buffer ends the program.
void VertexBuffer_Freeze(VertexBuffer* buffer) {
    if (buffer->frozen) return;
    const VertexFormat* format = buffer->committed;
    uint64_t bytes = format ? uint64_t{buffer->vertexCount} * format->stride : 0;
    // An empty buffer (or one never ended) freezes with nothing to draw: a
    // device buffer of no bytes cannot be made.
    if (bytes > 0) {
        uint32_t flags = 0;
        DeviceVertexBuffer* made = CreateStaticBuffer(static_cast<uint32_t>(bytes), &flags);
        if (!made) {
            Error_ShowReport("Fatel Error: Can not create vertex buffer", true);
            std::exit(-1);
        }
        auto* record = new DynamicVertexBuffer;
        record->buffer = made;
        record->flags = flags;
        record->format = format->id;
        record->stride = format->stride;
        // The capacity is the exact vertex count, and a later submit works out its primitive count
        // from it.
        record->capacity = static_cast<int32_t>(buffer->vertexCount);
        buffer->frozenBuffer = record;
        // The smaller of the two sizes keeps the copy within both the bytes written and the device
        // buffer.
        uint32_t copy = buffer->writeOffset < bytes ? buffer->writeOffset : static_cast<uint32_t>(bytes);
        void* target = nullptr;
        // The discard flag is valid only for dynamic buffers, so a managed or fallback buffer is
        // locked with no flags.
        if (!Device_Succeeded(made->Lock(0, 0, &target, (flags & VERTEX_BUFFER_DYNAMIC) ? DLOCK_DISCARD : 0)) ||
            !target) {
            Error_ShowReport("Error: Could not update vertex buffer", false);
        } else {
            std::memcpy(target, buffer->data, copy);
            if (!Device_Succeeded(made->Unlock())) Error_ShowReport("Error: Could not unlock vertex buffer", false);
        }
    }
    // From here on begin, end and the element writers refuse the buffer, which they must, as its
    // memory is given up just below.
    buffer->frozen = true;
    buffer->writing = nullptr;
    Memory_Free(buffer->data);
    buffer->data = nullptr;
}

void VertexBuffer_Submit(VertexBuffer* buffer, uint32_t type, TextureRecord* texture) {
    if (buffer->frozen) {
        // This draw goes straight to the device, so everything batched earlier has to be drawn
        // first to keep the drawing order.
        Batch_Flush();
        Texture_SetStage(GR_Batch.textureStage, texture);
        DynamicVertexBuffer* record = buffer->frozenBuffer;
        // A buffer frozen empty has no record and ends here, with the batch already flushed and
        // the texture set.
        if (!record || !GR_Device) return;
        uint32_t count = Batch_PrimitiveCount(static_cast<int32_t>(type), record->capacity);
        if (count < 1) return;
        // The vertex layout comes from the declaration set next, not from a fixed vertex format
        // code.
        GR_Device->SetFVF(0);
        VertexFormat_SetDeclaration(record->format);
        GR_Device->SetStreamSource(0, record->buffer, 0, record->stride);
        GR_Device->DrawPrimitive(type, 0, count);
        GR_Batch.drawCalls++;
        return;
    }
    const VertexFormat* format = buffer->committed;
    // The batch takes a signed 32-bit count, so a larger one would turn negative in the cast.
    if (buffer->vertexCount > 0x7FFFFFFF) return;
    void* vertices =
        Batch_AllocVertices(type, texture, format->id, static_cast<int32_t>(buffer->vertexCount));
    // The vertices are copied into the batch, so the script may rewrite, resubmit or delete the
    // buffer right after. The offset is the byte size of the complete vertices, matching the count
    // asked for above.
    std::memcpy(vertices, buffer->data, buffer->writeOffset);
}

void VertexBuffer_FreeAll() {
    for (VertexBuffer* buffer : Buffers)
        if (buffer) FreeBuffer(buffer);
    // Dropping the table makes every old handle invalid, and the next creation starts again at
    // handle 0.
    Buffers.clear();
}

// The number beside each name equals the argument count its function checks for, the buffer handle
// included, so the two must be changed together.
void InitVertexBufferFunctions() {
    BuiltinFunction_Add("vertex_create_buffer", vertex_create_buffer, 0);
    BuiltinFunction_Add("vertex_create_buffer_ext", vertex_create_buffer_ext, 1);
    BuiltinFunction_Add("vertex_delete_buffer", vertex_delete_buffer, 1);
    BuiltinFunction_Add("vertex_begin", vertex_begin, 2);
    BuiltinFunction_Add("vertex_end", vertex_end, 1);
    BuiltinFunction_Add("vertex_position", vertex_position, 3);
    BuiltinFunction_Add("vertex_position_3d", vertex_position_3d, 4);
    BuiltinFunction_Add("vertex_colour", vertex_colour, 3);
    BuiltinFunction_Add("vertex_argb", vertex_argb, 2);
    BuiltinFunction_Add("vertex_texcoord", vertex_texcoord, 3);
    BuiltinFunction_Add("vertex_normal", vertex_normal, 4);
    BuiltinFunction_Add("vertex_float1", vertex_float1, 2);
    BuiltinFunction_Add("vertex_float2", vertex_float2, 3);
    BuiltinFunction_Add("vertex_float3", vertex_float3, 4);
    BuiltinFunction_Add("vertex_float4", vertex_float4, 5);
    BuiltinFunction_Add("vertex_ubyte4", vertex_ubyte4, 5);
    BuiltinFunction_Add("vertex_submit", vertex_submit, 3);
    BuiltinFunction_Add("vertex_freeze", vertex_freeze, 1);
}
