#include "Files/Runner/Runner_Header.h"

#include <cstring>

uint32_t GameHeader_RoomCountOffset(uint8_t version) {
    if (version <= 7) return 36;
    switch (version) {
        case 10: return 104;
        case 11: return 112;
        case 12: return 120;
        case 13: return 124;
        default: return 100;  // 8, 9 and 14 on
    }
}

bool GameHeader_Read(const FormReader& chunk, GameHeader* header) {
    GameHeader h;
    h.present = true;
    h.flags = chunk.U8(0);
    h.version = chunk.U8(1);
    h.fileName = chunk.Text(4).Copy();
    h.configName = chunk.Text(8).Copy();
    h.lastInstanceId = chunk.I32(12);
    h.lastTileId = chunk.I32(16);
    h.gameId = chunk.I32(20);
    if (const uint8_t* guid = chunk.Bytes(24, 16)) std::memcpy(h.guid, guid, sizeof h.guid);
    // The room order follows the fields of its version; a field that would
    // stand where the count or the order stands is not part of that version
    // (the display name up to version 7, the fields from 100 on in version 14
    // and later).
    uint32_t count_at = GameHeader_RoomCountOffset(h.version);
    auto has = [count_at](uint32_t at) { return at < count_at; };
    if (has(40)) h.displayName = chunk.Text(40).Copy();
    if (h.version >= 8) {
        h.windowWidth = chunk.I32(60);
        h.windowHeight = chunk.I32(64);
        h.infoFlags = chunk.U32(68);
    }
    if (h.version >= 10 && has(100)) h.caption = chunk.Text(100).Copy();
    if (h.version >= 12 && has(112)) h.optionFlags = chunk.U64(112);
    if (h.version >= 13 && has(120)) h.steamAppId = chunk.U32(120);

    uint32_t count = chunk.U32(count_at);
    FormReader order = chunk.Array(count_at + 4, count, 4, "the room order");
    if (!chunk.Ok()) return false;
    h.roomOrder.resize(count);
    for (uint32_t i = 0; i < count; i++) h.roomOrder[i] = order.I32(4 * i);
    if (!chunk.Ok()) return false;
    *header = std::move(h);
    return true;
}
