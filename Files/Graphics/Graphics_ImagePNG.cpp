// PNG reading and writing through libpng. libpng reports errors by a long
// jump back to the stage that started; the functions here hold no C++
// objects across those stages, only plain pointers that the error paths
// free.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Platform/MemoryManager.h"

namespace {

struct PNGSource {
    const uint8_t* data;
    uint32_t size;
    uint32_t position;
};

// The one decoded image the decoder holds until PNG_Release.
struct PNGState {
    uint8_t* image = nullptr;
    png_bytep* rows = nullptr;
    int32_t width = -1, height = -1;
};
PNGState State;
char LastError[200] = "";

void ReadCallback(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PNGSource*>(png_get_io_ptr(png));
    if (count > source->size - source->position) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->position, count);
    source->position += static_cast<uint32_t>(count);
}

void SilentWarning(png_structp, png_const_charp) {}

// No block libpng asks for may be larger than what the data can hold: a
// chunk's data is never longer than the file, and libpng's own blocks (row
// buffers, the inflate window) are at most a few rows of the widest image.
// A chunk whose length claims more is skipped (and the short read that
// follows refuses the file) before anything that large is allocated.
struct PNGAllocator {
    size_t limit;
};

png_voidp LimitedMalloc(png_structp png, png_alloc_size_t size) {
    const auto* allocator = static_cast<const PNGAllocator*>(png_get_mem_ptr(png));
    if (size > allocator->limit) return nullptr;
    return std::malloc(size);
}

void LimitedFree(png_structp, png_voidp block) { std::free(block); }

void ErrorCallback(png_structp png, png_const_charp message) {
    Console_Debug->Output("libpng: %s\n", message);
    std::snprintf(LastError, sizeof(LastError), "%s", message);
    png_longjmp(png, 1);
}

// The decode proper; answers false on any failure. The blocks it makes are
// kept in State as soon as they exist, so the failure path can free them.
// With `whole` false the rows all land in one scratch row: every byte of
// the file is still read, inflated and checked as for a whole decode, but
// no image is kept (checking a file costs one row, not its picture).
bool ReadPNG(PNGSource* source, bool whole) {
    constexpr size_t WIDEST_ROW = static_cast<size_t>(BITMAP_MAX_SIDE) * 8;  // 16-bit RGBA
    PNGAllocator allocator{std::max<size_t>(source->size, 4 * WIDEST_ROW) + 4096};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, ErrorCallback, SilentWarning,
                                               &allocator, LimitedMalloc, LimitedFree);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = info ? png_create_info_struct(png) : nullptr;
    if (!info || !endInfo) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    png_set_user_limits(png, BITMAP_MAX_SIDE, BITMAP_MAX_SIDE);
    png_set_chunk_malloc_max(png, source->size);
    png_set_read_fn(png, source, ReadCallback);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    if (!Bitmap_SizeIsSensible(width, height)) png_error(png, "the image is too large");

    png_bytep transparency = nullptr;
    int transparencyCount = 0;
    bool paletteAlpha = colourType == PNG_COLOR_TYPE_PALETTE &&
                        png_get_tRNS(png, info, &transparency, &transparencyCount, nullptr) &&
                        transparencyCount > 0;
    // Every kind arrives as 8-bit blue, green, red, alpha.
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8 && colourType != PNG_COLOR_TYPE_PALETTE) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
        if (paletteAlpha) png_set_tRNS_to_alpha(png);
    }
    if (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_GRAY ||
        (colourType == PNG_COLOR_TYPE_PALETTE && !paletteAlpha))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");
    State.image = static_cast<uint8_t*>(MEMORY_ALLOC_RAW(whole ? rowBytes * height : rowBytes));
    State.rows = static_cast<png_bytep*>(MEMORY_ALLOC_RAW(sizeof(png_bytep) * height));
    for (png_uint_32 row = 0; row < height; row++) State.rows[row] = State.image + (whole ? rowBytes * row : 0);
    png_read_image(png, State.rows);
    png_read_end(png, endInfo);
    png_destroy_read_struct(&png, &info, &endInfo);
    State.width = static_cast<int32_t>(width);
    State.height = static_cast<int32_t>(height);
    return true;
}

}  // namespace

void PNG_Release() {
    Memory_Free(State.image);
    Memory_Free(State.rows);
    State = PNGState{};
}

namespace {

bool Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, bool whole) {
    // Each call decodes the data it is given.
    PNG_Release();
    if (width) *width = -1;
    if (height) *height = -1;
    LastError[0] = 0;
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        Console_Debug->Output("Not a PNG\n");
        std::snprintf(LastError, sizeof(LastError), "not a PNG");
        return false;
    }
    PNGSource source{data, size, 8};
    if (!ReadPNG(&source, whole)) {
        Console_Debug->Output("ReadPNG :: a PNG error occured\n");
        if (!LastError[0]) std::snprintf(LastError, sizeof(LastError), "libpng could not start");
        PNG_Release();
        return false;
    }
    if (width) *width = State.width;
    if (height) *height = State.height;
    return true;
}

}  // namespace

uint8_t* PNG_Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, bool) {
    return Decode(data, size, width, height, true) ? State.image : nullptr;
}

uint8_t* PNG_TakeImage() {
    uint8_t* image = State.image;
    State.image = nullptr;
    PNG_Release();
    return image;
}

bool PNG_Check(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height) {
    bool ok = Decode(data, size, width, height, false);
    PNG_Release();
    return ok;
}

const char* PNG_LastError() { return LastError; }

bool Image_LooksLikePNG(const uint8_t* data, uint32_t size) {
    return data && size >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
}

// ---- Writing ---------------------------------------------------------------

namespace {

struct PNGWriter {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
};

void WriteErrorCallback(png_structp png, png_const_charp message) {
    Console_Debug->Output("libpng: %s\n", message);
    png_longjmp(png, 1);
}

// One stage of the writer under libpng's error recovery; false after its
// message.
bool WriteStage(PNGWriter* w, int stage, const uint8_t* pixels, int32_t width, int32_t height) {
    if (setjmp(png_jmpbuf(w->png))) {
        static const char* const messages[] = {
            "[write_png_file] Error during init_io\n",
            "[write_png_file] Error during writing header\n",
            "[write_png_file] Error during writing bytes",
            "[write_png_file] Error during end of write",
        };
        Console_Debug->Output("%s", messages[stage]);
        return false;
    }
    switch (stage) {
        case 0: png_init_io(w->png, w->file); break;
        case 1:
            png_set_IHDR(w->png, w->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                         PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            png_write_info(w->png, w->info);
            break;
        case 2:
            for (int32_t row = 0; row < height; row++)
                w->rows[row] = const_cast<png_bytep>(pixels + static_cast<size_t>(row) * width * 4);
            png_write_image(w->png, w->rows);
            break;
        default: png_write_end(w->png, nullptr); break;
    }
    return true;
}

}  // namespace

bool Image_WritePNGFile(const char* path, const uint8_t* pixels, int32_t width, int32_t height) {
    if (!path || !*path || !pixels || !Bitmap_SizeIsSensible(width, height)) return false;
    PNGWriter w;
    w.file = std::fopen(path, "wb");
    if (!w.file) return false;
    bool written = false;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, WriteErrorCallback, SilentWarning);
    if (!w.png) {
        Console_Debug->Output("[write_png_file] png_create_write_struct failed\n");
    } else {
        w.info = png_create_info_struct(w.png);
        if (!w.info) {
            Console_Debug->Output("[write_png_file] png_create_info_struct failed\n");
        } else {
            w.rows = static_cast<png_bytep*>(MEMORY_ALLOC(sizeof(png_bytep) * static_cast<size_t>(height)));
            written = true;
            for (int stage = 0; stage < 4 && written; stage++) written = WriteStage(&w, stage, pixels, width, height);
        }
        png_destroy_write_struct(&w.png, w.info ? &w.info : nullptr);
    }
    Memory_Free(w.rows);
    // A file that does not close cleanly was not written.
    if (std::fclose(w.file) != 0) written = false;
    return written;
}
