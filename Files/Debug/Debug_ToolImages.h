// The debug window's pictures, drawn here pixel by pixel: the nine tool-bar
// images (16 x 15, in the order of the tool bar's buttons) and the form's
// 16 x 16 icon. Colours are 0xAARRGGBB; 0 is transparent.
#pragma once

#include <cstdint>

constexpr int DEBUG_TOOL_IMAGE_COUNT = 9;
constexpr int DEBUG_TOOL_IMAGE_WIDTH = 16;
constexpr int DEBUG_TOOL_IMAGE_HEIGHT = 15;
constexpr int DEBUG_ICON_SIZE = 16;

// The pixel of a tool image; 0 outside the image or for an unknown image.
uint32_t DebugToolImage_Pixel(int image, int x, int y);
// The pixel of the form's icon; 0 outside it.
uint32_t DebugIcon_Pixel(int x, int y);
