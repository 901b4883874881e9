// CRC-32 over the reflected polynomial 0xEDB88320, as the data-structure maps
// use it to hash their keys. The register starts at 0xFFFFFFFF and is given
// back as it stands, without the final inversion of the common CRC-32: every
// result is the bitwise complement of the usual checksum of the same bytes
// ("abc" gives 0xCADBBE3D where the usual one is 0x352441C2).
#pragma once

#include <array>
#include <cstdint>

// The 256 remainders, one per byte value. Built when the program is compiled,
// so they are ready before anything runs and are never written.
extern const std::array<uint32_t, 256> CRC32_Table;

// Kept for the engine's start-up sequence; the table needs no filling.
void CRC32_InitTable();

// The register over the bytes of a zero-terminated text; 0xFFFFFFFF for the
// empty or null text.
uint32_t CRC32_OfText(const char* text);

// The register over exactly `count` bytes; 0xFFFFFFFF when count < 1 or the
// bytes are null.
uint32_t CRC32_OfBytes(const void* bytes, int32_t count);

