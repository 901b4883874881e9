// GIF reading through giflib from the block in memory: the first image is
// painted onto its logical screen.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

namespace {

// The colour index that the graphics control extension of the image's
// extension block names transparent, or -1.
int TransparentIndex(const GifByteType* block) {
    // The block: its length (4), the flags, the delay (2 bytes), the index.
    if (block && block[0] == 4 && (block[1] & 1)) return block[4];
    return -1;
}

// Reads up to the first image's descriptor, noting the transparent index of
// the extensions before it; false at the end of the file or an error.
bool ReadToFirstImage(GifFileType* gif, int* transparent) {
    while (true) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) == GIF_OK;
        if (type == TERMINATE_RECORD_TYPE) return false;
        if (type != EXTENSION_RECORD_TYPE) continue;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
        if (code == GRAPHICS_EXT_FUNC_CODE) *transparent = TransparentIndex(block);
        while (block) {
            if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
        }
    }
}

// Paints the first image's rows onto the screen's pixels as they are read
// (interlaced images in their four passes); only the part on the screen.
bool PaintImage(GifFileType* gif, const ColorMapObject* colours, int transparent, uint8_t* pixels, int32_t w,
                int32_t h) {
    const GifImageDesc& desc = gif->Image;
    std::vector<GifPixelType> row(static_cast<size_t>(desc.Width));
    static const int32_t first[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; pass++) {
        for (int32_t y = desc.Interlace ? first[pass] : 0; y < desc.Height; y += desc.Interlace ? step[pass] : 1) {
            if (DGifGetLine(gif, row.data(), desc.Width) != GIF_OK) return false;
            int32_t sy = desc.Top + y;
            if (sy < 0 || sy >= h) continue;
            for (int32_t x = 0; x < desc.Width; x++) {
                int32_t sx = desc.Left + x;
                if (sx < 0 || sx >= w) continue;
                int index = row[static_cast<size_t>(x)];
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
    return true;
}

// Reads the records after the first image to the file's end: every later
// image's size is checked like the first's and its data passed over
// undecoded. False for a bad size, an error or a file cut short.
bool ReadToEnd(GifFileType* gif) {
    while (true) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        if (type == TERMINATE_RECORD_TYPE) return true;
        GifByteType* block = nullptr;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK) return false;
            if (!Bitmap_SizeIsSensible(gif->Image.Width, gif->Image.Height)) return false;
            int code_size = 0;
            if (DGifGetCode(gif, &code_size, &block) != GIF_OK) return false;
            while (block) {
                if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
            }
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
            while (block) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
            }
        }
    }
}

}  // namespace

// The file is read record by record: each image's size is checked against
// the same limit as the screen's before any of its pixels is allocated; the
// first is painted, the others only passed over.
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
    int transparent = -1;
    if (!Bitmap_SizeIsSensible(w, h)) {
        Console_Debug->Output("GIF_Decode :: the screen size is not sensible\n");
    } else if (!ReadToFirstImage(gif, &transparent)) {
        Console_Debug->Output("GIF_Decode :: %s\n", gif->Error ? GifErrorString(gif->Error) : "no image");
    } else if (!Bitmap_SizeIsSensible(gif->Image.Width, gif->Image.Height)) {
        Console_Debug->Output("GIF_Decode :: the image size is not sensible\n");
    } else {
        const ColorMapObject* colours = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
        if (!colours || !colours->Colors) {
            Console_Debug->Output("GIF_Decode :: no colour map\n");
        } else {
            // The rest of the screen stays transparent black.
            pixels = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(w) * h * 4));
            if (!PaintImage(gif, colours, transparent, pixels, w, h) || !ReadToEnd(gif)) {
                Console_Debug->Output("GIF_Decode :: %s\n",
                                      gif->Error ? GifErrorString(gif->Error) : "an image size is not sensible");
                Memory_Free(pixels);
                pixels = nullptr;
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
