#include "Files/Graphics/Graphics_ReadBack.h"

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Linux/Graphics_DisplayM.h"
#include "Platform/MemoryManager.h"

uint8_t* GR_ReadScreenPixels(int32_t screenWidth, int32_t screenHeight, int32_t x, int32_t y, int32_t width,
                             int32_t height) {
    Batch_Flush();
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (static_cast<int64_t>(x) + width > screenWidth) width = screenWidth - x;
    if (static_cast<int64_t>(y) + height > screenHeight) height = screenHeight - y;
    if (width < 1 || height < 1 || !GR_Device) return nullptr;
    DeviceDisplayMode mode;
    if (!DisplayM_GetAdapterDisplayMode(0, &mode)) return nullptr;
    TextureRecord* screen = GR_Display.screenTarget;
    if (!screen || !screen->drawingSurface) return nullptr;
    // The rectangle must lie inside the target itself.
    int32_t targetWidth = static_cast<int32_t>(screen->drawingSurface->width);
    int32_t targetHeight = static_cast<int32_t>(screen->drawingSurface->height);
    if (static_cast<int64_t>(x) + width > targetWidth) width = targetWidth - x;
    if (static_cast<int64_t>(y) + height > targetHeight) height = targetHeight - y;
    if (width < 1 || height < 1) return nullptr;

    DeviceSurface* copy = nullptr;
    uint32_t copyWidth = (static_cast<uint32_t>(width) + 7) & ~7u;
    uint32_t copyHeight = (static_cast<uint32_t>(height) + 7) & ~7u;
    if (!Device_Succeeded(GR_Device->CreateRenderTarget(copyWidth, copyHeight, DFMT_A8R8G8B8, 0, true, &copy)))
        return nullptr;
    DeviceRect source{x, y, x + width, y + height};
    DeviceRect destination{0, 0, width, height};
    uint8_t* pixels = nullptr;
    if (Device_Succeeded(
            GR_Device->StretchRect(screen->drawingSurface, &source, copy, &destination, DTEXF_LINEAR))) {
        pixels = static_cast<uint8_t*>(MEMORY_ALLOC_RAW(static_cast<size_t>(width) * height * 4));
        if (!Device_Succeeded(GR_Device->ReadSurface(copy, destination, pixels, static_cast<uint32_t>(width) * 4))) {
            Memory_Free(pixels);
            pixels = nullptr;
        }
    }
    copy->Release();
    return pixels;
}

void GR_SetDeviceViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!GR_Device) return;
    DeviceViewport viewport;
    viewport.x = x < 0 ? 0 : static_cast<uint32_t>(x);
    viewport.y = y < 0 ? 0 : static_cast<uint32_t>(y);
    viewport.width = width < 0 ? 0 : static_cast<uint32_t>(width);
    viewport.height = height < 0 ? 0 : static_cast<uint32_t>(height);
    GR_Device->SetViewport(viewport);
}
