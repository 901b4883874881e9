#include "Files/Support/Support_Crc32.h"

namespace {

constexpr uint32_t CRC32_POLYNOMIAL = 0xEDB88320u;
constexpr uint32_t CRC32_START = 0xFFFFFFFFu;

// Entry i: the byte i shifted out eight times, the polynomial folded in
// whenever a 1 leaves the low end.
constexpr std::array<uint32_t, 256> BuildTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t value = 0; value < 256; ++value) {
        uint32_t remainder = value;
        for (int step = 0; step < 8; ++step) {
            bool low_bit = (remainder & 1u) != 0;
            remainder >>= 1;
            if (low_bit) remainder ^= CRC32_POLYNOMIAL;
        }
        table[value] = remainder;
    }
    return table;
}

inline uint32_t Step(uint32_t crc_register, uint8_t byte) {
    return (crc_register >> 8) ^ CRC32_Table[(crc_register ^ byte) & 0xFFu];
}

}  // namespace

constinit const std::array<uint32_t, 256> CRC32_Table = BuildTable();

void CRC32_InitTable() {}

uint32_t CRC32_OfBytes(const void* bytes, int32_t count) {
    uint32_t crc_register = CRC32_START;
    if (!bytes || count < 1) return crc_register;
    const auto* byte = static_cast<const uint8_t*>(bytes);
    for (int32_t i = 0; i < count; ++i) crc_register = Step(crc_register, byte[i]);
    return crc_register;
}

uint32_t CRC32_OfText(const char* text) {
    uint32_t crc_register = CRC32_START;
    if (!text) return crc_register;
    for (const auto* byte = reinterpret_cast<const uint8_t*>(text); *byte; ++byte)
        crc_register = Step(crc_register, *byte);
    return crc_register;
}
