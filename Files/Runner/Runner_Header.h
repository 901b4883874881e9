// The game header: the GEN8 chunk (GEN7 and GENL are older tags of the same
// record). The pre-pass takes the names, the window size and the flags; the
// main pass takes the id counters and the room order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"

// Info flags (header offset 68), the bits the runner reads.
constexpr uint32_t GAME_INFO_FULLSCREEN = 0x1;
constexpr uint32_t GAME_INFO_VSYNC = 0x2;
constexpr uint32_t GAME_INFO_SOFTWARE_VERTICES = 0x4;
constexpr uint32_t GAME_INFO_INTERPOLATE = 0x8;
constexpr uint32_t GAME_INFO_KEEP_ASPECT = 0x10;
constexpr uint32_t GAME_INFO_SHOW_CURSOR = 0x20;
constexpr uint32_t GAME_INFO_RESIZABLE = 0x40;
constexpr uint32_t GAME_INFO_NO_EXTERNAL_CALLS = 0x1000;
constexpr uint32_t GAME_INFO_SAVE_IN_APPDATA = 0x2000;

// Option flags (header offset 112): game pads may be polled.
constexpr uint64_t GAME_OPTION_GAMEPADS = 4;

// Container generations: 800 once a header was met in the pre-pass, 700 for
// a GEN7 or GENL header.
constexpr int32_t FORM_GENERATION_NEW = 800;
constexpr int32_t FORM_GENERATION_OLD = 700;

struct GameHeader {
    bool present = false;
    uint8_t flags = 0;    // bit 0 clear: debug_mode is 1; 0: start the debugger's server
    uint8_t version = 0;  // the format version; selects the optional fields
    std::string fileName;
    std::string configName;
    int32_t lastInstanceId = 0;
    int32_t lastTileId = 0;
    int32_t gameId = 0;
    uint8_t guid[16] = {};
    std::string displayName;  // names the save area's folder
    int32_t windowWidth = 0;  // version 8 and later
    int32_t windowHeight = 0;
    uint32_t infoFlags = 0;
    std::string caption;                  // version 10 and later
    uint64_t optionFlags = ~uint64_t(0);  // version 12 and later; all set before
    uint32_t steamAppId = 0;              // version 13 and later
    std::vector<int32_t> roomOrder;
    int32_t generation = 0;
};

// Header offset of the room count for a format version.
uint32_t GameHeader_RoomCountOffset(uint8_t version);

// Reads a header record. False (with the status failed) when a field the
// version asks for lies outside the chunk or a text or count is bad.
bool GameHeader_Read(const FormReader& chunk, GameHeader* header);
