// The fast buffer: unsigned bytes only, at the position or an offset, with
// no alignment, wrapping or growth.
#include "Files/Buffer/Buffer_Encoding.h"
#include "Files/Buffer/IBuffer.h"

// The type is tested before the room, so a wrong type at the end still answers
// BUFFER_FAST_ONLY_BYTES. The position can reach `size` but not pass it.
int Buffer_Fast::Write(int type, const ScriptValue* value) {
    if (type != BUFFER_U8) return BUFFER_FAST_ONLY_BYTES;
    if (position >= size) return BUFFER_NO_ROOM;
    BufferValueBytes encoded;
    // The answer needs no check because the byte type always encodes; 256 is stored as 0.
    Buffer_EncodeValue(BUFFER_U8, value, &encoded);
    data[position++] = encoded.bytes[0];
    return BUFFER_OK;
}

int Buffer_Fast::Read(int type, ScriptValue* value) {
    if (!value) return BUFFER_BAD_TYPE;
    // Cleared before the tests, so a refused read leaves a real 0 instead of the earlier content.
    Buffer_SetReal(value, 0.0);
    if (type != BUFFER_U8) return BUFFER_FAST_ONLY_BYTES;
    if (position >= size) return BUFFER_NO_ROOM;
    Buffer_SetReal(value, data[position++]);
    return BUFFER_OK;
}

void Buffer_Fast::Peek(int32_t offset, int type, ScriptValue* value) {
    if (!value) return;
    Buffer_SetReal(value, 0.0);
    if (type != BUFFER_U8 || offset < 0 || offset >= size) return;
    Buffer_SetReal(value, data[offset]);
}

void Buffer_Fast::Poke(int32_t offset, int type, const ScriptValue* value) {
    if (type != BUFFER_U8 || offset < 0 || offset >= size) return;
    BufferValueBytes encoded;
    Buffer_EncodeValue(BUFFER_U8, value, &encoded);
    data[offset] = encoded.bytes[0];
}
