// Virtual keys: screen rectangles in GUI coordinates that act as a key, or
// as a mouse button of device 0, while a touch point lies inside them. They
// come from "options.ini" (sections "IO_VIRTUAL_BUTTONS" and "IO_BUTTON_%d")
// or from the game. Nothing fills the touch points on this platform, so the
// keys never react here; shown keys are drawn as white rectangles.
#pragma once

#include <cstdint>
#include <string>

class IBuffer;
class IniFile;

constexpr int IO_VIRTUAL_KEY_COUNT = 128;
constexpr uint16_t VIRTUAL_KEY_IN_USE = 1;  // hit-tested
constexpr uint16_t VIRTUAL_KEY_SHOWN = 2;   // drawn

struct VirtualKey {
    uint16_t flags;  // 0: the record is free
    uint16_t index;  // the record's own index; its handle is index + 1
    int32_t left, top, right, bottom, width, height;
    int32_t u, v;         // texture coordinates from the configuration (not drawn here)
    int32_t key;          // the key code it presses, 0 none
    int32_t mouseButton;  // the button 1..3 it presses when it has no key
};

constexpr int IO_TOUCH_POINT_COUNT = 128;
constexpr uint32_t TOUCH_POINT_ACTIVE = 0x80000000u;
struct TouchPoint {
    uint32_t flags;
    int32_t x, y;  // window coordinates
};
extern TouchPoint IO_TouchPoints[IO_TOUCH_POINT_COUNT];

// The table: null until made. Its size is IO_VIRTUAL_KEY_COUNT.
extern VirtualKey* IO_VirtualKeys;

void IO_ClearTouchPoints();
// Makes the table of free records when it does not exist yet. Records that
// the options file placed before the input started are kept.
void IO_CreateVirtualKeys();
void IO_FreeVirtualKeys();

// Reads the virtual buttons of "options.ini". "VK_..." and "MB_..." names
// are looked up in the named-constant table, exactly as written (the
// table's key names are lower case).
void IO_LoadVirtualButtons(const IniFile& ini);
// The "TEXTURE" setting of the options file, stored only.
const std::string& IO_VirtualButtonTexture();

// The first free record (the table is made when needed), or null when all
// are in use.
VirtualKey* IO_FindFreeVirtualKey();
// Frees the record of an index 0..127.
void IO_DeleteVirtualKey(int32_t index);
// Frees every record (a room ends).
void IO_ClearVirtualKeys();

// Part of the start of a step: hit-tests the active touch points and turns
// the keys that went on, stay on and went off into pressed, down and
// released flags of the step state. Only records 0..31 take part.
void IO_UpdateVirtualKeys();
// After the step: draws the shown keys over the frame.
void IO_DrawVirtualKeys();

// The game save's virtual-key section: 851, the record count, then per record
// flags and index (16-bit) and the ten 32-bit fields. Loading checks the
// whole section before it changes anything and answers false for a bad one.
void IO_SaveVirtualKeys(IBuffer* buffer);
bool IO_LoadVirtualKeys(IBuffer* buffer);
