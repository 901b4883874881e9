// Reading pixels back from the device and saving them: the screen target or
// a texture's surface is copied into a tracked buffer of 32-bit pixels
// (bytes blue, green, red, alpha; rows top to bottom, width x 4 bytes apart;
// the caller frees it with Memory_Free), and such a buffer can be written as
// a PNG file in the save area. Every read-back first flushes the vertex
// batch, so the pixels include everything drawn before the call.
#pragma once

#include <cstdint>

class CObjectInstance;
class TBitmap;
struct TextureRecord;
struct ScriptValue;

// The rectangle (x, y, width, height) of the screen target, limited to
// screenWidth x screenHeight and to the target; null when nothing can be read.
// The rows are as wide as the rectangle after the limits, which readWidth and
// readHeight receive when given.
uint8_t* GR_ReadScreenPixels(int32_t screenWidth, int32_t screenHeight, int32_t x, int32_t y, int32_t width,
                             int32_t height, int32_t* readWidth = nullptr, int32_t* readHeight = nullptr);

// The rectangle of a texture: a buffer of the size asked for, zero where the
// rectangle passes the texture's edge; null when nothing of it lies on the
// texture or the read fails.
uint8_t* GR_ReadTexturePixels(TextureRecord* record, int32_t x, int32_t y, int32_t width, int32_t height);

// Copies a rectangle between two textures' surfaces on the device.
void GR_CopyTextureRect(TextureRecord* destination, int32_t dx, int32_t dy, TextureRecord* source, int32_t sx,
                        int32_t sy, int32_t width, int32_t height);

// Sets the device viewport, depth range 0..1 (with a device).
void GR_SetDeviceViewport(int32_t x, int32_t y, int32_t width, int32_t height);

// A rectangle of the screen as a new 32-bit bitmap (the caller deletes it);
// null for an empty rectangle, unfilled when the read-back fails. The limits
// are the size of the room drawing's culling rectangle.
TBitmap* GR_ScreenToBitmap(int32_t x, int32_t y, int32_t width, int32_t height);

// Writes pixels whose bytes are red, green, blue, alpha as a PNG file; the
// script's name is mapped into the save area (LoadSave_SavePath: names that
// would leave it are refused). True when the file was written.
bool Image_SavePNG(const char* name, const uint8_t* pixels, int32_t width, int32_t height);

// Built-ins: screen_save (name), screen_save_part (name, x, y, w, h),
// draw_getpixel (x, y), draw_getpixel_ext (x, y).
void F_ScreenSave(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args);
void F_ScreenSavePart(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                      ScriptValue* args);
void F_DrawGetPixel(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args);
void F_DrawGetPixelExt(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                       ScriptValue* args);
