// How the buffers turn script values into the bytes of a data type and back.
// Shared by the typed writes, pokes and fills and by the typed reads and
// peeks of both buffer classes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Variable/Value.h"

// The bytes of one value as a data type stores them, little-endian.
struct BufferValueBytes {
    const uint8_t* bytes;  // `number`, or the text of a text value
    int64_t count;         // for a text: its length + 1 (the terminator)
    uint8_t number[8];
};

// False for the 16-bit float type and for types outside 1..11. A value that
// holds no text stands for the empty text in type 11; a null value for 0.
bool Buffer_EncodeValue(int type, const ScriptValue* value, BufferValueBytes* out);

// The real that the Buffer_DataTypeSize(type) bytes of a number type read as
// (types 1 to 6 and 8 to 10; 0 for any other).
double Buffer_DecodeNumber(int type, const uint8_t* bytes);

// Overwrite a value (its old content is not released).
void Buffer_SetReal(ScriptValue* value, double real);
// A string value holding a new tracked text of `length` bytes and a zero.
void Buffer_SetText(ScriptValue* value, const void* bytes, size_t length);
