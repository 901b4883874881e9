// The records of the ROOM chunk, as the builder writes them and the runner
// reads them: each field's byte offset in its record and each record's
// size. Every field is one little-endian 32-bit word; texts and lists are
// container offsets (0: none).
#pragma once

#include <cstdint>

// A room.
namespace RoomField {
constexpr uint32_t NAME = 0;              // text
constexpr uint32_t CAPTION = 4;           // text
constexpr uint32_t WIDTH = 8;
constexpr uint32_t HEIGHT = 12;
constexpr uint32_t SPEED = 16;
constexpr uint32_t PERSISTENT = 20;       // non-zero: persistent
constexpr uint32_t COLOUR = 24;           // blue-green-red
constexpr uint32_t SHOW_COLOUR = 28;      // non-zero: cleared to the colour
constexpr uint32_t CREATION_CODE = 32;    // a function index (-1: none), or a text with source code
constexpr uint32_t VIEWS_ENABLED = 36;
constexpr uint32_t BACKGROUNDS = 40;      // a list of 8 background records
constexpr uint32_t VIEWS = 44;            // a list of 8 view records
constexpr uint32_t INSTANCES = 48;        // a list of instance records (an entry of 0 places nothing)
constexpr uint32_t TILES = 52;            // a list of tile records
// From version 6 of the game data on.
constexpr uint32_t PHYSICS_WORLD = 56;    // non-zero: the room has a physics world
constexpr uint32_t PHYSICS_LEFT = 60;     // 60 to 72: the world's bounds, not read
constexpr uint32_t PHYSICS_TOP = 64;
constexpr uint32_t PHYSICS_RIGHT = 68;
constexpr uint32_t PHYSICS_BOTTOM = 72;
constexpr uint32_t GRAVITY_X = 76;        // float
constexpr uint32_t GRAVITY_Y = 80;        // float
constexpr uint32_t PIXELS_TO_METRES = 84; // float
constexpr uint32_t SIZE = 88;
}  // namespace RoomField

// A room background: ten words in this order.
namespace BackgroundField {
constexpr uint32_t VISIBLE = 0;
constexpr uint32_t FOREGROUND = 4;
constexpr uint32_t BACKGROUND_INDEX = 8;
constexpr uint32_t X = 12;
constexpr uint32_t Y = 16;
constexpr uint32_t TILE_HORIZONTAL = 20;
constexpr uint32_t TILE_VERTICAL = 24;
constexpr uint32_t HSPEED = 28;
constexpr uint32_t VSPEED = 32;
constexpr uint32_t STRETCH = 36;
constexpr uint32_t COUNT = 10;
constexpr uint32_t SIZE = 4 * COUNT;
}  // namespace BackgroundField

// A room view: fourteen words in this order.
namespace ViewField {
constexpr uint32_t VISIBLE = 0;
constexpr uint32_t VIEW_X = 4;  // then y, width and height
constexpr uint32_t PORT_X = 20;  // then y, width and height
constexpr uint32_t HBORDER = 36;
constexpr uint32_t VBORDER = 40;
constexpr uint32_t HSPEED = 44;
constexpr uint32_t VSPEED = 48;
constexpr uint32_t FOLLOWED_OBJECT = 52;  // an object index (-1: none)
constexpr uint32_t COUNT = 14;
constexpr uint32_t SIZE = 4 * COUNT;
}  // namespace ViewField

// An instance placed in a room.
namespace InstanceField {
constexpr uint32_t X = 0;
constexpr uint32_t Y = 4;
constexpr uint32_t OBJECT_INDEX = 8;
constexpr uint32_t ID = 12;
constexpr uint32_t CREATION_CODE = 16;  // as the room's
constexpr uint32_t X_SCALE = 20;        // float
constexpr uint32_t Y_SCALE = 24;        // float
constexpr uint32_t COLOUR = 28;         // blue-green-red, alpha in the high byte
constexpr uint32_t ROTATION = 32;       // float
constexpr uint32_t SIZE = 36;
}  // namespace InstanceField

// A tile: nine whole-number words, then the scales and the colour.
namespace TileField {
constexpr uint32_t X = 0;
constexpr uint32_t Y = 4;
constexpr uint32_t BACKGROUND_INDEX = 8;
constexpr uint32_t SOURCE_LEFT = 12;
constexpr uint32_t SOURCE_TOP = 16;
constexpr uint32_t SOURCE_WIDTH = 20;
constexpr uint32_t SOURCE_HEIGHT = 24;
constexpr uint32_t DEPTH = 28;
constexpr uint32_t ID = 32;
constexpr uint32_t WHOLE_COUNT = 9;  // the words from X to ID
constexpr uint32_t X_SCALE = 36;     // float
constexpr uint32_t Y_SCALE = 40;     // float
constexpr uint32_t COLOUR = 44;      // blue-green-red, alpha in the high byte
constexpr uint32_t SIZE = 48;
}  // namespace TileField

// A room holds at most this many backgrounds and views.
constexpr uint32_t ROOM_LAYER_COUNT = 8;
