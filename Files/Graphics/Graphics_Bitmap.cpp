/*
 * Keeps a bitmap as one allocated block, header first and pixels after it, with a separate pointer
 * to where the pixels start. Loading a file, copying another bitmap and attaching a ready block
 * all end in ReadHeader, which derives format, size, pitch and pixel pointer from the block's own
 * fields and frees the block if they do not fit. Lock goes the other way: it builds a block from
 * the size and format already set. The loader keeps a master block and gives a separate copy to
 * each bitmap it creates.
 */
#include "Files/Graphics/Graphics_Bitmap.h"

#include <cstring>
#include <vector>

#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {

// Assembles the value byte by byte, lowest first, so neither alignment nor the machine's byte
// order matters. Each byte is widened before its shift, which keeps the top one out of a signed
// int's sign bit. Bytes 54, 0, 0, 0 give 54.
uint32_t GetU32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}
uint16_t GetU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
void PutU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; i++) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void PutU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// Any count not listed is taken as 32 bits, so ReadHeader then demands four bytes per pixel from
// the block.
int32_t FormatOfBitCount(uint32_t bits) {
    switch (bits) {
        case 1: return BITMAP_1BIT;
        case 4: return BITMAP_4BIT;
        case 8: return BITMAP_8BIT;
        case 15: return BITMAP_15BIT;
        case 16: return BITMAP_16BIT;
        case 24: return BITMAP_24BIT;
        default: return BITMAP_32BIT;
    }
}

uint16_t BitCountOfFormat(int32_t format) {
    switch (format) {
        case BITMAP_1BIT: return 1;
        case BITMAP_4BIT: return 4;
        case BITMAP_8BIT: return 8;
        case BITMAP_15BIT: return 15;
        case BITMAP_16BIT: return 16;
        case BITMAP_24BIT: return 24;
        default: return 32;
    }
}

// Works in 64 bits so that no int32_t width can overflow the products; ComputePitch narrows the
// result.
int64_t PitchOf(int32_t format, int64_t width, bool padded) {
    if (width < 0) width = 0;
    int64_t bytes;
    switch (format) {
        case BITMAP_1BIT: bytes = padded ? (width + 7) / 8 : width / 8; break;
        case BITMAP_4BIT: bytes = padded ? (width + 1) / 2 : width / 2; break;
        case BITMAP_8BIT: bytes = width; break;
        case BITMAP_15BIT:
        case BITMAP_16BIT: bytes = width * 2; break;
        case BITMAP_24BIT: bytes = width * 3; break;
        default: bytes = width * 4; break;
    }
    // Adding 3 and clearing the two low bits rounds up to a multiple of 4: a padded 24-bit row of
    // 3 pixels takes 9 bytes and becomes 12.
    return padded ? (bytes + 3) & ~int64_t{3} : bytes;
}

// The pixel offset field holds the offset of the pixels in a BMP file, two
// bytes more than in the block (which leaves out the "BM"): blocks the runner
// builds keep to that too, so that every block is read the same way.
constexpr uint32_t RUNNER_PIXEL_OFFSET = BITMAP_HEADER_SIZE + 2;

// The header of a runner-built block.
void FillHeader(uint8_t* block, int32_t width, int32_t height, int32_t format) {
    PutU32(block + 8, RUNNER_PIXEL_OFFSET);
    PutU32(block + 12, 40);
    PutU32(block + 16, static_cast<uint32_t>(width));
    PutU32(block + 20, static_cast<uint32_t>(height));
    PutU16(block + 24, 1);
    PutU16(block + 26, BitCountOfFormat(format));
    PutU32(block + 28, 0);
}

}  // namespace

TBitmap::~TBitmap() { Free(); }

TBitmap* TBitmap_New() { return new TBitmap; }

void TBitmap::Free() {
    Memory_Free(block);
    block = nullptr;
    pixels = nullptr;
    blockSize = 0;
}

void TBitmap::ComputePitch() {
    int64_t p = PitchOf(format, width, paddedRows);
    // A width of 1,000,000,000 at 32 bits needs 4,000,000,000 bytes a row; clamping keeps the
    // pitch from wrapping to a negative number.
    pitch = p > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(p);
}

// Changes the numbers but not a block already held. Set width, height and format before the first
// Lock, which sizes the new block from them.
void TBitmap::SetWidth(int32_t w) {
    width = w;
    ComputePitch();
}

void TBitmap::SetHeight(int32_t h) {
    height = h;
    ComputePitch();
}

void TBitmap::SetFormat(int32_t f) {
    format = f;
    ComputePitch();
}

// Neither the returned base nor the row address carries ownership. The caller keeps `row` between
// 0 and height - 1, as it is multiplied by the pitch unchecked.
uint8_t* TBitmap::Lock(int32_t row, uint8_t** rowAddress, int32_t* rowPitch) {
    if (!block) {
        // A block for the bitmap's own size; a size that cannot be held
        // gives no block, and the caller sees a null base.
        int64_t bytes = static_cast<int64_t>(pitch) * (height > 0 ? height : 0) + BITMAP_HEADER_SIZE;
        // The 1s stand in for zero sides in this test alone, so a 0 x 0 bitmap is accepted and
        // gets a block of just the 52 header bytes. A 100 x 50 bitmap at 32 bits gets 400 x 50 +
        // 52 = 20052 bytes.
        if (width < 0 || height < 0 || pitch < 0 || !Bitmap_SizeIsSensible(width > 0 ? width : 1, height > 0 ? height : 1) ||
            bytes > 0x7FFFFFFF) {
            if (rowAddress) *rowAddress = nullptr;
            if (rowPitch) *rowPitch = pitch;
            return nullptr;
        }
        block = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(bytes)));
        blockSize = static_cast<uint32_t>(bytes);
        paddedRows = false;
        FillHeader(block, width, height, format);
        pixels = block + BITMAP_HEADER_SIZE;
    }
    if (rowAddress) *rowAddress = pixels + static_cast<int64_t>(pitch) * row;
    if (rowPitch) *rowPitch = pitch;
    return pixels;
}

// The caller sets paddedRows beforehand, since the header does not record it and the pitch depends
// on it. On failure the block is gone, but width, height and format may already hold the refused
// values.
bool TBitmap::ReadHeader() {
    if (!block || blockSize < BITMAP_HEADER_SIZE) {
        Free();
        return false;
    }
    uint32_t pixelOffset = GetU32(block + 8);
    int32_t w = static_cast<int32_t>(GetU32(block + 16));
    // Read as signed: a negative height, BMP's mark for rows stored top to bottom, is refused by
    // the h < 1 test below.
    int32_t h = static_cast<int32_t>(GetU32(block + 20));
    format = FormatOfBitCount(GetU16(block + 26));
    width = w;
    height = h;
    ComputePitch();
    // The pixels start at the file's pixel offset, two bytes earlier in the
    // block, and every row must lie inside the block.
    if (pixelOffset < 2 || w < 1 || h < 1 || pitch < 1) {
        Free();
        return false;
    }
    uint64_t start = pixelOffset - 2;
    // The first test keeps the subtraction from wrapping, and the product is taken in 64 bits. A 2
    // x 2 padded 24-bit image has a pitch of 8 and needs 16 bytes, so with start 52 a block of 68
    // bytes just passes.
    if (start > blockSize || static_cast<uint64_t>(pitch) * static_cast<uint64_t>(h) > blockSize - start) {
        Free();
        return false;
    }
    pixels = block + start;
    return true;
}

// Frees before any check, so a null stream, one at its end or one without the signature leaves no
// block.
void TBitmap::LoadBMP(CStream* stream) {
    Free();
    if (!stream) return;
    int32_t size = stream->GetSize();
    int32_t position = stream->GetPosition();
    if (position < 0 || position >= size) return;
    uint8_t signature[2] = {0, 0};
    if (stream->ReadBytes(signature, 2) != 2 || signature[0] != 'B' || signature[1] != 'M') return;
    // The file is the whole stream.
    LoadBMPData(stream->GetData(), static_cast<uint32_t>(size));
}

bool TBitmap::LoadBMPData(const uint8_t* data, uint32_t size) {
    Free();
    if (!data || size < 2 + BITMAP_HEADER_SIZE || data[0] != 'B' || data[1] != 'M') return false;
    // Block offsets are two less than file offsets, hence the added 2: compression is at 30 in the
    // file and at 28 in the block.
    uint32_t compression = GetU32(data + 2 + 28);
    uint16_t bits = GetU16(data + 2 + 26);
    // Only plain rows (and 16- or 32-bit rows with colour masks) are read.
    if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32))) return false;
    blockSize = size - 2;
    block = static_cast<uint8_t*>(MEMORY_ALLOC_RAW(blockSize));
    std::memcpy(block, data + 2, blockSize);
    // Must come before ReadHeader, which computes the pitch from it.
    paddedRows = true;
    if (!ReadHeader() || !Bitmap_SizeIsSensible(width, height)) {
        Free();
        return false;
    }

    // BMP rows run bottom to top.
    std::vector<uint8_t> row(static_cast<size_t>(pitch));
    // Swaps rows from both ends towards the middle through one spare row. With height 5, rows 0
    // and 4 swap, then 1 and 3, and row 2 stays.
    for (int32_t top = 0, bottom = height - 1; top < bottom; top++, bottom--) {
        uint8_t* a = pixels + static_cast<size_t>(top) * pitch;
        uint8_t* b = pixels + static_cast<size_t>(bottom) * pitch;
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }

    if (format == BITMAP_8BIT) {
        // Through the palette that follows the information header; indexes
        // beyond the entries the file holds give black.
        uint32_t infoSize = GetU32(block + 12);
        // The information header begins at block offset 12, so its size leads to the palette: 12 +
        // 40 = 52. With pixels at 1076 that leaves 1024 / 4 = 256 entries. Counting only up to the
        // pixels, which ReadHeader has placed inside the block, keeps every palette read inside it
        // too.
        uint64_t paletteStart = 12 + uint64_t{infoSize};
        uint64_t pixelStart = static_cast<uint64_t>(pixels - block);
        uint64_t entries = pixelStart > paletteStart ? (pixelStart - paletteStart) / 4 : 0;
        if (entries > 256) entries = 256;
        uint32_t newSize = 0;
        uint8_t* converted = Bitmap_NewBlock(width, height, &newSize);
        if (!converted) {
            Free();
            return false;
        }
        // Width and height carry over. Bit count and pixel offset are then replaced, because the
        // pixels become four bytes each and move up to where the palette was.
        std::memcpy(converted, block, BITMAP_HEADER_SIZE);
        PutU16(converted + 26, 32);
        PutU32(converted + 8, RUNNER_PIXEL_OFFSET);
        uint8_t* out = converted + BITMAP_HEADER_SIZE;
        for (int32_t y = 0; y < height; y++) {
            const uint8_t* in = pixels + static_cast<size_t>(y) * pitch;
            for (int32_t x = 0; x < width; x++) {
                uint8_t* pixel = out + (static_cast<size_t>(y) * width + x) * 4;
                uint32_t index = in[x];
                if (index < entries) {
                    const uint8_t* entry = block + paletteStart + index * 4;
                    pixel[0] = entry[0];
                    pixel[1] = entry[1];
                    pixel[2] = entry[2];
                }
                pixel[3] = 255;
            }
        }
        // The old block can go only now: the loop above reads both its indexes and its palette.
        Free();
        paddedRows = false;
        Attach(converted, newSize);
    }
    return block != nullptr;
}

// The self test comes first because Free would destroy the source.
void TBitmap::CopyFrom(const IBitmap& other) {
    if (&other == this) return;
    Free();
    width = other.GetWidth();
    height = other.GetHeight();
    ComputePitch();
    if (!other.Block() || other.BlockSize() == 0) return;
    auto* tother = dynamic_cast<const TBitmap*>(&other);
    // The padding flag has to travel with the block or ReadHeader would compute another pitch. An
    // implementation other than TBitmap is taken to have unpadded rows.
    paddedRows = tother ? tother->paddedRows : false;
    blockSize = other.BlockSize();
    block = static_cast<uint8_t*>(MEMORY_ALLOC_RAW(blockSize));
    std::memcpy(block, other.Block(), blockSize);
    // The pixel pointer must point into the new block, so it is derived again and not copied.
    ReadHeader();
}

// Owns newBlock from here on, even when it is refused and freed, so the caller must not use or
// free it afterwards.
void TBitmap::Attach(uint8_t* newBlock, uint32_t size) {
    Free();
    if (!newBlock) return;
    block = newBlock;
    blockSize = size;
    paddedRows = false;
    format = BITMAP_32BIT;
    // ReadHeader replaces the format set above with the header's, which is why it is tested again.
    if (!ReadHeader() || format != BITMAP_32BIT) {
        // Not a runner-built 32-bit block.
        Free();
        width = height = 0;
        format = BITMAP_32BIT;
        ComputePitch();
    }
}

uint8_t* Bitmap_NewBlock(int32_t width, int32_t height, uint32_t* size) {
    if (size) *size = 0;
    if (!Bitmap_SizeIsSensible(width, height)) return nullptr;
    // Cannot overflow after the size check: at most 2^26 pixels x 4 + 52 bytes.
    uint32_t bytes = BITMAP_HEADER_SIZE + static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    auto* block = static_cast<uint8_t*>(MEMORY_ALLOC(bytes));
    FillHeader(block, width, height, BITMAP_32BIT);
    if (size) *size = bytes;
    return block;
}

// `pixels` must hold width x height words. Null still gives one image, a cleared one; a refused
// size leaves the count at 0, so Create returns null.
BitmapLoader::BitmapLoader(const uint32_t* pixels, int32_t width, int32_t height) {
    block = Bitmap_NewBlock(width, height, &blockSize);
    if (!block) return;
    if (pixels) std::memcpy(block + BITMAP_HEADER_SIZE, pixels, blockSize - BITMAP_HEADER_SIZE);
    imageCount = 1;
}

BitmapLoader::~BitmapLoader() { Memory_Free(block); }

// Attach takes ownership, so it gets a copy. The loader's block stays for further calls, and the
// bitmaps may outlive the loader.
IBitmap* BitmapLoader::Create(int32_t index) {
    if (index < 0 || index >= imageCount || !block) return nullptr;
    auto* copy = static_cast<uint8_t*>(MEMORY_ALLOC_RAW(blockSize));
    std::memcpy(copy, block, blockSize);
    TBitmap* bitmap = TBitmap_New();
    bitmap->Attach(copy, blockSize);
    return bitmap;
}

BitmapLoader* BitmapLoader_Create(const uint32_t* pixels, int32_t width, int32_t height) {
    return new BitmapLoader(pixels, width, height);
}
