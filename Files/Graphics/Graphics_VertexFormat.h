#pragma once
#include <cstdint>
// User vertex formats (numbers with bit 24 set), as far as the batch needs
// them. Stand-in until vertex formats are built: none exist.

constexpr uint32_t VERTEX_FORMAT_USER = 0x1000000;

// Bytes per vertex of a user format; 0 for a format that does not exist.
uint32_t VertexFormat_GetStride(uint32_t format);
// Sets the format's vertex layout on the device; false when it has none.
bool VertexFormat_SetDeclaration(uint32_t format);
