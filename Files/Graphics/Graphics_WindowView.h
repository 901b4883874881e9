// The mouse in the room: through the views of the last drawn frame
// (Graphics_WindowViewTable.h), or without views scaled from the screen image
// to the current room.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_WindowViewTable.h"

// A window point into the room: through the highest-numbered view whose
// view rectangle holds the result, or, without views, scaled from the image
// to the current room.
void IO_MouseToRoom(int32_t x, int32_t y, int32_t* roomX, int32_t* roomY);
// A mouse device's position in the room (mouse_x, mouse_y); 0 for a device
// outside 0..4.
int32_t IO_MouseRoomX(int32_t device);
int32_t IO_MouseRoomY(int32_t device);
// The mouse through one view.
int32_t WindowView_MouseGetX(int32_t view);
int32_t WindowView_MouseGetY(int32_t view);
