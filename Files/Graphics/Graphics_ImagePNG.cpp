// PNG reading and writing through libpng. libpng reports errors by a long
// jump back to the stage that started; the functions here hold no C++
// objects across those stages, only plain pointers that the error paths
// free.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <initializer_list>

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

// Where the decode puts the picture's rows.
struct PNGTarget {
    enum Kind { OWN_BLOCK, ONE_ROW, CALLER } kind = OWN_BLOCK;
    const ImageRowBand* band = nullptr;  // CALLER: hands out the rows' memory
    png_uint_32 bandRows = 0;            // CALLER: rows asked for at a time
    png_uint_32 width = 0, height = 0;   // CALLER: the size the memory holds
};

// The decode proper; answers false on any failure. The blocks it makes are
// kept in State as soon as they exist, so the failure path can free them.
// With ONE_ROW the rows all land in one scratch row: every byte of the file
// is still read, inflated and checked as for a whole decode, but no image is
// kept (checking a file costs one row, not its picture). With CALLER the
// rows go straight into the caller's memory, which must be of the image's
// size, handed out band by band (all at once for an interlaced file, whose
// passes revisit every row).
bool ReadPNG(PNGSource* source, const PNGTarget& target) {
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
    if (target.kind == PNGTarget::CALLER && (width != target.width || height != target.height))
        png_error(png, "the image is not of the size its header gave");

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
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");
    if (target.kind == PNGTarget::CALLER && passes == 1) {
        png_uint_32 step = std::max<png_uint_32>(target.bandRows, 1);
        for (png_uint_32 first = 0; first < height; first += step) {
            png_uint_32 count = std::min(step, height - first);
            size_t pitch = 0;
            uint8_t* rows = (*target.band)(static_cast<int32_t>(first), static_cast<int32_t>(count), &pitch);
            if (!rows || pitch < rowBytes) png_error(png, "no memory to decode into");
            for (png_uint_32 row = 0; row < count; row++) png_read_row(png, rows + pitch * row, nullptr);
        }
    } else {
        State.rows = static_cast<png_bytep*>(MEMORY_ALLOC_RAW(sizeof(png_bytep) * height));
        if (target.kind == PNGTarget::CALLER) {
            size_t pitch = 0;
            uint8_t* rows = (*target.band)(0, static_cast<int32_t>(height), &pitch);
            if (!rows || pitch < rowBytes) png_error(png, "no memory to decode into");
            for (png_uint_32 row = 0; row < height; row++) State.rows[row] = rows + pitch * row;
        } else {
            bool whole = target.kind == PNGTarget::OWN_BLOCK;
            State.image = static_cast<uint8_t*>(MEMORY_ALLOC_RAW(whole ? rowBytes * height : rowBytes));
            for (png_uint_32 row = 0; row < height; row++)
                State.rows[row] = State.image + (whole ? rowBytes * row : 0);
        }
        png_read_image(png, State.rows);
    }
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

bool Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, const PNGTarget& target) {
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
    if (!ReadPNG(&source, target)) {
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
    return Decode(data, size, width, height, PNGTarget{}) ? State.image : nullptr;
}

uint8_t* PNG_TakeImage() {
    uint8_t* image = State.image;
    State.image = nullptr;
    PNG_Release();
    return image;
}

bool PNG_Check(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height) {
    PNGTarget oneRow;
    oneRow.kind = PNGTarget::ONE_ROW;
    bool ok = Decode(data, size, width, height, oneRow);
    PNG_Release();
    return ok;
}

bool PNG_DecodeBands(const uint8_t* data, uint32_t size, int32_t width, int32_t height, int32_t bandRows,
                     const ImageRowBand& band) {
    if (width < 1 || height < 1) {
        PNG_Release();
        std::snprintf(LastError, sizeof(LastError), "no memory of the picture's size to decode into");
        return false;
    }
    PNGTarget caller;
    caller.kind = PNGTarget::CALLER;
    caller.band = &band;
    caller.bandRows = static_cast<png_uint_32>(std::max(bandRows, 1));
    caller.width = static_cast<png_uint_32>(width);
    caller.height = static_cast<png_uint_32>(height);
    int32_t w = 0, h = 0;
    bool ok = Decode(data, size, &w, &h, caller);
    PNG_Release();
    return ok;
}

bool PNG_DecodeInto(const uint8_t* data, uint32_t size, int32_t width, int32_t height, uint8_t* pixels,
                    size_t pitch) {
    if (!pixels || pitch < static_cast<size_t>(std::max(width, 0)) * 4) {
        PNG_Release();
        std::snprintf(LastError, sizeof(LastError), "no memory of the picture's size to decode into");
        return false;
    }
    return PNG_DecodeBands(data, size, width, height, height, [&](int32_t first, int32_t, size_t* rowPitch) {
        *rowPitch = pitch;
        return pixels + pitch * static_cast<size_t>(first);
    });
}

// ---- What can be checked without inflating --------------------------------

namespace {

uint32_t BigEndian(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

bool Fail(const char* why) {
    std::snprintf(LastError, sizeof(LastError), "%s", why);
    return false;
}

bool IsChunk(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

bool IsUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(uint8_t c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }

// The bit depths the format allows for each colour type, and the channels.
bool DepthFits(int colourType, int depth, int* channels) {
    auto among = [depth](std::initializer_list<int> allowed) {
        return std::find(allowed.begin(), allowed.end(), depth) != allowed.end();
    };
    switch (colourType) {
        case 0: *channels = 1; return among({1, 2, 4, 8, 16});
        case 2: *channels = 3; return among({8, 16});
        case 3: *channels = 1; return among({1, 2, 4, 8});
        case 4: *channels = 2; return among({8, 16});
        case 6: *channels = 4; return among({8, 16});
        default: return false;
    }
}

// Deflate turns at most 1032 bytes into one (a match of 258 bytes in two
// bits): image data shorter than the picture's bits by more than that
// cannot hold it.
constexpr uint64_t DEFLATE_MOST_SHRINK = 1032;

struct Header {
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, channels = 0;
};

bool ReadHeader(const uint8_t* chunk, uint32_t length, Header* header) {
    if (length != 13) return Fail("IHDR: invalid length");
    const uint8_t* field = chunk + 8;
    header->width = BigEndian(field);
    header->height = BigEndian(field + 4);
    header->depth = field[8];
    header->colourType = field[9];
    if (header->width < 1 || header->height < 1 || header->width > 0x7FFFFFFF || header->height > 0x7FFFFFFF)
        return Fail("IHDR: invalid image size");
    if (!Bitmap_SizeIsSensible(header->width, header->height)) return Fail("the image is too large");
    if (!DepthFits(header->colourType, header->depth, &header->channels))
        return Fail("IHDR: invalid colour type or bit depth");
    if (field[10] != 0 || field[11] != 0 || field[12] > 1)
        return Fail("IHDR: unknown compression, filter or interlace method");
    return true;
}

}  // namespace

bool PNG_ChecksumsRight(const uint8_t* data, uint32_t size) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    for (uint32_t at = 8;;) {
        if (size - at < 12) return false;
        const uint8_t* type = data + at + 4;
        uint32_t length = BigEndian(data + at);
        if (length > 0x7FFFFFFF || length > size - at - 12) return false;
        if (crc32(crc32(0, nullptr, 0), type, length + 4) != BigEndian(type + 4 + length)) return false;
        at += 12 + length;
        if (IsChunk(type, "IEND")) return true;
    }
}

bool PNG_CheckLayout(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, bool checksums) {
    if (width) *width = -1;
    if (height) *height = -1;
    LastError[0] = 0;
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return Fail("not a PNG");
    Header header;
    bool palette = false, idatRunEnded = false;
    uint64_t idatBytes = 0;
    const uint8_t* streamStart = nullptr;  // the first two bytes of image data, when the first IDAT holds them
    uint32_t firstIdatLength = 0;
    for (uint32_t at = 8, index = 0;; index++) {
        if (size - at < 12) return Fail("the file ends early");
        const uint8_t* chunk = data + at;
        uint32_t length = BigEndian(chunk);
        const uint8_t* type = chunk + 4;
        if (length > 0x7FFFFFFF || length > size - at - 12) return Fail("the file ends early");
        for (int i = 0; i < 4; i++)
            if (!IsLetter(type[i])) return Fail("a chunk's type is not four letters");
        if (checksums && crc32(crc32(0, nullptr, 0), type, length + 4) != BigEndian(type + 4 + length)) {
            char why[32];
            std::snprintf(why, sizeof(why), "%.4s: CRC error", reinterpret_cast<const char*>(type));
            return Fail(why);
        }
        at += 12 + length;
        if (index == 0) {
            if (!IsChunk(type, "IHDR")) return Fail("the header chunk IHDR does not come first");
            if (!ReadHeader(chunk, length, &header)) return false;
            continue;
        }
        if (IsChunk(type, "IHDR")) return Fail("IHDR: out of place");
        if (IsChunk(type, "IDAT")) {
            if (idatRunEnded) return Fail("IDAT: the image data is broken up by other chunks");
            if (header.colourType == 3 && !palette) return Fail("a palette image has no PLTE before its data");
            if (idatBytes == 0) {
                firstIdatLength = length;
                streamStart = chunk + 8;
            }
            idatBytes += length;
            continue;
        }
        if (idatBytes > 0) idatRunEnded = true;
        if (IsChunk(type, "PLTE")) {
            if (palette || idatBytes > 0) return Fail("PLTE: out of place");
            if (length == 0 || length % 3 != 0 || length > 3 * 256) return Fail("PLTE: invalid palette length");
            palette = true;
            continue;
        }
        if (IsChunk(type, "IEND")) {
            if (length != 0) return Fail("IEND: invalid length");
            break;
        }
        if (IsUpper(type[0])) return Fail("an unknown critical chunk");
    }
    if (idatBytes == 0) return Fail("no image data");
    // The zlib stream's header: deflate with a window of at most 32 KiB, no
    // preset dictionary, and its check bits.
    if (firstIdatLength >= 2) {
        uint32_t method = streamStart[0], flags = streamStart[1];
        if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method << 8 | flags) % 31 != 0 || (flags & 0x20))
            return Fail("IDAT: the image data does not start a zlib stream");
    }
    uint64_t pictureBytes = uint64_t{header.width} * header.height * header.channels * header.depth / 8;
    if (pictureBytes / DEFLATE_MOST_SHRINK > idatBytes) return Fail("IDAT: too little image data for the picture");
    if (width) *width = static_cast<int32_t>(header.width);
    if (height) *height = static_cast<int32_t>(header.height);
    return true;
}

bool PNG_ReadSize(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height) {
    if (width) *width = -1;
    if (height) *height = -1;
    LastError[0] = 0;
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return Fail("not a PNG");
    if (size < 8 + 12 + 13 || !IsChunk(data + 12, "IHDR")) return Fail("the header chunk IHDR does not come first");
    Header header;
    if (!ReadHeader(data + 8, BigEndian(data + 8), &header)) return false;
    if (width) *width = static_cast<int32_t>(header.width);
    if (height) *height = static_cast<int32_t>(header.height);
    return true;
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
