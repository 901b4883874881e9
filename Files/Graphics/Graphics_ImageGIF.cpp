// GIF reading through giflib: the whole file is read with DGifSlurp from the
// block in memory, and the first image is painted onto its logical screen.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Platform/MemoryManager.h"

namespace {

struct GIFSource {
    const uint8_t* data;
    uint32_t size;
    uint32_t position;
};

// Copies what is asked for, or what is left; giflib treats a short read as
// the end of the file.
int ReadCallback(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<GIFSource*>(gif->UserData);
    if (count <= 0) return 0;
    uint32_t left = source->size - source->position;
    uint32_t n = std::min(static_cast<uint32_t>(count), left);
    std::memcpy(out, source->data + source->position, n);
    source->position += n;
    return static_cast<int>(n);
}

}  // namespace

bool Image_LooksLikeGIF(const uint8_t* data, uint32_t size) {
    return data && size >= 4 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F' && data[3] == '8';
}

uint8_t* GIF_Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    if (!data || size == 0) return nullptr;
    GIFSource source{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadCallback, &error);
    if (!gif) {
        Console_Debug->Output("GIF_Decode :: %s\n", GifErrorString(error));
        return nullptr;
    }
    uint8_t* pixels = nullptr;
    int32_t w = gif->SWidth, h = gif->SHeight;
    if (!Bitmap_SizeIsSensible(w, h)) {
        Console_Debug->Output("GIF_Decode :: the screen size is not sensible\n");
    } else if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || !gif->SavedImages) {
        Console_Debug->Output("GIF_Decode :: %s\n", GifErrorString(gif->Error));
    } else {
        const SavedImage& image = gif->SavedImages[0];
        const ColorMapObject* colours = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        int transparent = -1;
        for (int i = 0; i < image.ExtensionBlockCount; i++) {
            const ExtensionBlock& block = image.ExtensionBlocks[i];
            if (block.Function == GRAPHICS_EXT_FUNC_CODE && block.ByteCount == 4 && (block.Bytes[0] & 1))
                transparent = block.Bytes[3];
        }
        if (!colours || !colours->Colors || !image.RasterBits) {
            Console_Debug->Output("GIF_Decode :: no colour map\n");
        } else {
            pixels = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(w) * h * 4));
            const GifImageDesc& desc = image.ImageDesc;
            // Only the part of the first image that lies on the screen; the
            // rest of the screen stays transparent black.
            for (int32_t y = 0; y < desc.Height; y++) {
                int32_t sy = desc.Top + y;
                if (sy < 0 || sy >= h) continue;
                for (int32_t x = 0; x < desc.Width; x++) {
                    int32_t sx = desc.Left + x;
                    if (sx < 0 || sx >= w) continue;
                    int index = image.RasterBits[static_cast<size_t>(y) * desc.Width + x];
                    if (index >= colours->ColorCount) continue;
                    uint8_t* out = pixels + (static_cast<size_t>(sy) * w + sx) * 4;
                    const GifColorType& c = colours->Colors[index];
                    out[0] = c.Blue;
                    out[1] = c.Green;
                    out[2] = c.Red;
                    out[3] = index == transparent ? 0 : 255;
                }
            }
        }
    }
    DGifCloseFile(gif, &error);
    if (pixels) {
        if (width) *width = w;
        if (height) *height = h;
    }
    return pixels;
}
