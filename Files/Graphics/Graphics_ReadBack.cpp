/*
 * Copies pixels back from the screen target and from textures, and serves the script functions
 * that save the screen or read a pixel. Reads flush the batch first, clip the rectangle, then go
 * through a temporary render target or a texture lock into a heap buffer that the caller frees.
 * Screen saves pass from the script function through SaveScreenRect, which reads, swaps red and
 * blue and frees, to Image_SavePNG, which resolves the path and writes the file. A rectangle can
 * shrink at several stages, so later steps must use the size the read reported.
 */
#include "Files/Graphics/Graphics_ReadBack.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Base/Pixels_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Float.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Files/Graphics/Graphics_RoomDrawState.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_WindowViewTable.h"
#include "Files/IO/LoadSave.h"
#include "Files/Support/Support_File.h"
#include "Linux/Graphics_DisplayM.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"

// Returns a buffer to be released with Memory_Free, or null. Its rows are packed at the width
// actually read times 4 bytes, which can be less than the width asked for, so a caller needs
// readWidth to find the rows. Both sizes stay 0 on failure.
uint8_t* GR_ReadScreenPixels(int32_t screenWidth, int32_t screenHeight, int32_t x, int32_t y, int32_t width,
                             int32_t height, int32_t* readWidth, int32_t* readHeight) {
    if (readWidth) *readWidth = 0;
    if (readHeight) *readHeight = 0;
    // Vertices still waiting in the batch have to reach the target before it is read, or the
    // picture would lack them.
    Batch_Flush();
    // A negative origin moves to 0 while the size stays as asked. A caller that wants the part
    // outside cut off must shorten the size first, as F_ScreenSavePart does.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (static_cast<int64_t>(x) + width > screenWidth) width = screenWidth - x;
    if (static_cast<int64_t>(y) + height > screenHeight) height = screenHeight - y;
    if (width < 1 || height < 1 || !GR_Device) return nullptr;
    DeviceDisplayMode mode;
    if (!DisplayM_GetAdapterDisplayMode(0, &mode)) return nullptr;
    DeviceSurface* screen = GR_ScreenSurfaceForRead();
    if (!screen) return nullptr;
    // The rectangle must lie inside the target itself.
    int32_t targetWidth = static_cast<int32_t>(screen->width);
    int32_t targetHeight = static_cast<int32_t>(screen->height);
    if (static_cast<int64_t>(x) + width > targetWidth) width = targetWidth - x;
    if (static_cast<int64_t>(y) + height > targetHeight) height = targetHeight - y;
    if (width < 1 || height < 1) return nullptr;

    DeviceSurface* copy = nullptr;
    // Rounds each side up to a multiple of 8: 101 becomes 104, and 96 stays 96. The copy can
    // therefore be larger than the picture, and only the destination rectangle is filled and read.
    uint32_t copyWidth = (static_cast<uint32_t>(width) + 7) & ~7u;
    uint32_t copyHeight = (static_cast<uint32_t>(height) + 7) & ~7u;
    if (!Device_Succeeded(GR_Device->CreateRenderTarget(copyWidth, copyHeight, DFMT_A8R8G8B8, 0, true, &copy)))
        return nullptr;
    // Both rectangles have the same size, so the stretch copies without scaling.
    DeviceRect source{x, y, x + width, y + height};
    DeviceRect destination{0, 0, width, height};
    uint8_t* pixels = nullptr;
    if (Device_Succeeded(
            GR_Device->StretchRect(screen, &source, copy, &destination, DTEXF_LINEAR))) {
        pixels = static_cast<uint8_t*>(MEMORY_ALLOC_RAW(static_cast<size_t>(width) * height * 4));
        if (!Device_Succeeded(GR_Device->ReadSurface(copy, destination, pixels, static_cast<uint32_t>(width) * 4))) {
            Memory_Free(pixels);
            pixels = nullptr;
        }
    }
    copy->Release();
    if (pixels && readWidth) *readWidth = width;
    if (pixels && readHeight) *readHeight = height;
    return pixels;
}

void GR_SetDeviceViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!GR_Device) return;
    DeviceViewport viewport;
    // The viewport fields are unsigned, so negatives become 0 first; a plain cast would turn -1
    // into 4294967295.
    viewport.x = x < 0 ? 0 : static_cast<uint32_t>(x);
    viewport.y = y < 0 ? 0 : static_cast<uint32_t>(y);
    viewport.width = width < 0 ? 0 : static_cast<uint32_t>(width);
    viewport.height = height < 0 ? 0 : static_cast<uint32_t>(height);
    GR_Device->SetViewport(viewport);
}

// Returns a buffer of the requested size, to be freed by the caller, or null. Unlike the screen
// read, the rows keep the requested width as their stride even when the texture is smaller, and
// only the top left part that overlaps the texture is written from it. Managed textures are locked
// and read directly; others are copied from their drawing surface through a temporary render
// target.
uint8_t* GR_ReadTexturePixels(TextureRecord* record, int32_t x, int32_t y, int32_t width, int32_t height) {
    Batch_Flush();
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (!record || !record->texture || width < 1 || height < 1 || !GR_Device) return nullptr;
    if (!Bitmap_SizeIsSensible(width, height)) return nullptr;
    DeviceDisplayMode mode;
    if (!DisplayM_GetAdapterDisplayMode(0, &mode)) return nullptr;
    // With a 64 pixel wide texture, x = 50 and width = 32, clippedWidth is 14 while the stride
    // stays 128 bytes. An origin beyond the texture gives less than 1 and returns before the
    // buffer is allocated.
    int64_t clippedWidth = std::min<int64_t>(width, static_cast<int64_t>(record->Width()) - x);
    int64_t clippedHeight = std::min<int64_t>(height, static_cast<int64_t>(record->Height()) - y);
    if (clippedWidth < 1 || clippedHeight < 1) return nullptr;
    int32_t cw = static_cast<int32_t>(clippedWidth), ch = static_cast<int32_t>(clippedHeight);
    size_t stride = static_cast<size_t>(width) * 4;
    auto* pixels = static_cast<uint8_t*>(MEMORY_ALLOC(stride * static_cast<size_t>(height)));
    bool read = false;
    if (record->flags & TEXTURE_FLAG_MANAGED) {
        DeviceRect rect{x, y, x + cw, y + ch};
        DeviceLockedRect locked;
        if (Device_Succeeded(record->texture->LockRect(0, &locked, &rect, DLOCK_READONLY)) && locked.bits) {
            for (int32_t row = 0; row < ch; row++) {
                const uint8_t* in = static_cast<const uint8_t*>(locked.bits) + static_cast<size_t>(row) * locked.pitch;
                uint8_t* out = pixels + static_cast<size_t>(row) * stride;
                if (record->format == TEXFMT_A4R4G4B4) {
                    // 16-bit pixels, four bits a channel, widened to eight.
                    for (int32_t column = 0; column < cw; column++) {
                        // Joins two bytes, low byte first, then takes the lowest four bits as
                        // channel 0. Multiplying by 17 maps 0..15 exactly onto 0..255: the word
                        // 0x8F31 becomes the bytes 17, 51, 255 and 136.
                        uint16_t word = static_cast<uint16_t>(in[column * 2] | in[column * 2 + 1] << 8);
                        for (int channel = 0; channel < 4; channel++)
                            out[column * 4 + channel] = static_cast<uint8_t>((word >> (4 * channel) & 0xF) * 17);
                    }
                } else {
                    std::memcpy(out, in, static_cast<size_t>(cw) * 4);
                }
            }
            record->texture->UnlockRect(0);
            read = true;
        }
    } else if (record->drawingSurface) {
        DeviceSurface* copy = nullptr;
        if (Device_Succeeded(GR_Device->CreateRenderTarget(static_cast<uint32_t>(cw), static_cast<uint32_t>(ch),
                                                           DFMT_A8R8G8B8, 0, true, &copy))) {
            DeviceRect source{x, y, x + cw, y + ch};
            DeviceRect destination{0, 0, cw, ch};
            read = Device_Succeeded(
                       GR_Device->StretchRect(record->drawingSurface, &source, copy, &destination, DTEXF_LINEAR)) &&
                   Device_Succeeded(GR_Device->ReadSurface(copy, destination, pixels, static_cast<uint32_t>(stride)));
            copy->Release();
        }
    }
    if (!read) {
        Memory_Free(pixels);
        return nullptr;
    }
    return pixels;
}

void GR_CopyTextureRect(TextureRecord* destination, int32_t dx, int32_t dy, TextureRecord* source, int32_t sx,
                        int32_t sy, int32_t width, int32_t height) {
    if (!GR_Device || !destination || !source || !destination->drawingSurface || !source->drawingSurface) return;
    if (sx < 0) sx = 0;
    if (sy < 0) sy = 0;
    if (width <= 0 || height <= 0) return;
    // One size has to fit both textures, so it is cut by each in turn and the copy never scales. A
    // width of 64 going to dx = 80 in a 100 wide destination becomes 20, and the source can only
    // reduce it further.
    int64_t w = std::min<int64_t>(width, static_cast<int64_t>(destination->Width()) - dx);
    int64_t h = std::min<int64_t>(height, static_cast<int64_t>(destination->Height()) - dy);
    w = std::min<int64_t>(w, static_cast<int64_t>(source->Width()) - sx);
    h = std::min<int64_t>(h, static_cast<int64_t>(source->Height()) - sy);
    if (w < 1 || h < 1) return;
    // Drawing still held in the batch must land before the copy, as it may belong to either
    // texture.
    Batch_Flush();
    DeviceRect from{sx, sy, static_cast<int32_t>(sx + w), static_cast<int32_t>(sy + h)};
    DeviceRect to{dx, dy, static_cast<int32_t>(dx + w), static_cast<int32_t>(dy + h)};
    GR_Device->StretchRect(source->drawingSurface, &from, destination->drawingSurface, &to, DTEXF_LINEAR);
    // A render target's texture takes the new pixels when it is next bound.
    if (!(destination->flags & TEXTURE_FLAG_MANAGED)) destination->flags |= TEXTURE_FLAG_DIRTY;
}

// Returns null when nothing is left after limiting the rectangle to the size of the cull
// rectangle. When only the pixel read fails, the caller still gets a bitmap of the limited size,
// without screen pixels in it.
TBitmap* GR_ScreenToBitmap(int32_t x, int32_t y, int32_t width, int32_t height) {
    CullRect cull = RoomDraw_GetCullRect();
    int64_t limitWidth = static_cast<int64_t>(cull.right) - cull.left;
    int64_t limitHeight = static_cast<int64_t>(cull.bottom) - cull.top;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    int64_t w = std::min<int64_t>(width, limitWidth - x), h = std::min<int64_t>(height, limitHeight - y);
    if (w <= 0 || h <= 0 || !Bitmap_SizeIsSensible(w, h)) return nullptr;
    TBitmap* bitmap = TBitmap_New();
    bitmap->SetWidth(static_cast<int32_t>(w));
    bitmap->SetHeight(static_cast<int32_t>(h));
    bitmap->SetFormat(BITMAP_32BIT);
    auto clamp = [](int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, 0x7FFFFFFF)); };
    // The read may be cut to the screen target: only the rows and columns it
    // holds are copied.
    int32_t readWidth = 0, readHeight = 0;
    uint8_t* pixels = GR_ReadScreenPixels(clamp(limitWidth), clamp(limitHeight), x, y, static_cast<int32_t>(w),
                                          static_cast<int32_t>(h), &readWidth, &readHeight);
    if (pixels) {
        uint8_t* row0 = nullptr;
        int32_t pitch = 0;
        uint8_t* base = bitmap->Lock(0, &row0, &pitch);
        if (base && readWidth > 0 && readHeight > 0) {
            for (int32_t row = 0; row < readHeight; row++)
                std::memcpy(row0 + static_cast<size_t>(row) * pitch,
                            pixels + static_cast<size_t>(row) * readWidth * 4, static_cast<size_t>(readWidth) * 4);
        }
        bitmap->Unlock(base);
        Memory_Free(pixels);
    }
    return bitmap;
}

bool Image_SavePNG(const char* name, const uint8_t* pixels, int32_t width, int32_t height) {
    char path[LOADSAVE_LONG_PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name ? name : "");
    if (!name || !path[0]) return false;  // refused: the name would leave the save area
    File_CreateParentDirectory(path);
    return Image_WritePNGFile(path, pixels, width, height);
}

namespace {

// The game's size (the window's game size, not its client area).
int32_t GameWidth() { return Window_GetWidth(); }
int32_t GameHeight() { return Window_GetHeight(); }

// Passing w and h both by value and by address works because the read takes its own copies of the
// sizes before it zeroes the results. Red and blue are swapped in place before the PNG is written,
// so the buffer no longer has the screen's channel order afterwards.
void SaveScreenRect(const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The picture is what the read gave: it can be smaller than asked for
    // when the screen target is.
    uint8_t* pixels = GR_ReadScreenPixels(GameWidth(), GameHeight(), x, y, w, h, &w, &h);
    if (!pixels) return;
    Pixels_SwapRedBlue(pixels, w, h);
    Image_SavePNG(name, pixels, w, h);
    Memory_Free(pixels);
}

// A missing argument counts as an empty name, so both cases show the same report and return false.
bool ScreenSaveName(int argc, ScriptValue* args, const char** name) {
    *name = argc >= 1 ? Arg_Text(args, 0) : "";
    if (**name) return true;
    Error_ShowReport("Trying to save screen to empty image file name.", false);
    return false;
}

}  // namespace

void F_ScreenSave(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    const char* name;
    if (!ScreenSaveName(argc, args, &name)) return;
    int32_t w = GameWidth(), h = GameHeight();
    if (w < 1 || h < 1) return;
    SaveScreenRect(name, 0, 0, w, h);
}

void F_ScreenSavePart(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    const char* name;
    if (!ScreenSaveName(argc, args, &name) || argc < 5) return;
    int64_t x = Arg_Round(args, 1), y = Arg_Round(args, 2), w = Arg_Round(args, 3), h = Arg_Round(args, 4);
    // Cuts off the part left of or above the screen before the read, which would otherwise keep
    // the full size. With x = -10 and w = 50, the saved part starts at 0 and is 40 wide. The
    // 64-bit values keep these sums from overflowing.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    w = std::min<int64_t>(w, GameWidth() - x);
    h = std::min<int64_t>(h, GameHeight() - y);
    if (w < 1 || h < 1) return;
    SaveScreenRect(name, static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w),
                   static_cast<int32_t>(h));
}

void F_DrawGetPixelExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 2) return;
    // The room point, as floats, onto the window through the view being drawn.
    int32_t wx = 0, wy = 0;
    WindowView_RoomToWindow(RoomDraw_GetCurrentView(), GR_Float(args[0].real), GR_Float(args[1].real), &wx, &wy);
    Result_Real(result, static_cast<double>(GR_GetPixel(wx, wy)));
}

void F_DrawGetPixel(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args) {
    F_DrawGetPixelExt(result, self, other, argc, args);
    // Keeps the low 24 bits of the extended result, so the top byte is dropped: 0xFF102030 becomes
    // 0x102030.
    Result_Real(result, static_cast<double>(static_cast<uint32_t>(result->real) & 0xFFFFFF));
}
