// Bitmaps in the exchange form: IBitmap, the abstract bitmap the decoders,
// the screen, surfaces and the makers of sprites and backgrounds pass around,
// TBitmap, its implementation as a BMP-style block (header and pixels in one
// tracked allocation), and BitmapLoader, which wraps one decoded 32-bit image
// and hands out TBitmaps of it.
//
// A TBitmap block is the image of a BMP file without its first two bytes (the
// "BM" signature), so that the header fields fall on 4-byte boundaries:
// offset 8 the pixel offset, 12 the header size (40), 16 width, 20 height,
// 24 planes, 26 bits per pixel, 28 compression. The pixels start two bytes
// before the file's pixel offset; in blocks the runner builds they start at
// 52, rows top to bottom without padding.
#pragma once

#include <cstdint>

class CStream;

// Pixel formats: number, BMP bit count, row pitch.
enum BitmapFormat : int32_t {
    BITMAP_1BIT = 1,   // width / 8
    BITMAP_4BIT = 2,   // width / 2
    BITMAP_8BIT = 3,   // width
    BITMAP_15BIT = 4,  // width x 2
    BITMAP_16BIT = 5,  // width x 2
    BITMAP_24BIT = 6,  // width x 3: blue, green, red
    BITMAP_32BIT = 7,  // width x 4: one pixel word
};

constexpr uint32_t BITMAP_HEADER_SIZE = 52;  // the block's header, up to the pixels of runner-built blocks

class IBitmap {
public:
    virtual ~IBitmap() = default;
    virtual void LoadBMP(CStream* stream) = 0;
    virtual void SetWidth(int32_t width) = 0;
    virtual int32_t GetWidth() const = 0;
    virtual void SetHeight(int32_t height) = 0;
    virtual int32_t GetHeight() const = 0;
    virtual void SetFormat(int32_t format) = 0;
    virtual int32_t GetFormat() const = 0;
    // The pixel base; *rowAddress the start of `row`, *pitch the row pitch.
    // A bitmap without a block gets a cleared one first.
    virtual uint8_t* Lock(int32_t row, uint8_t** rowAddress, int32_t* pitch) = 0;
    virtual void Unlock(uint8_t* base) = 0;
    virtual void CopyFrom(const IBitmap& other) = 0;
    virtual void Free() = 0;
    virtual uint32_t GetFlags() const = 0;
    // Takes ownership of a runner-built block of `size` bytes.
    virtual void Attach(uint8_t* block, uint32_t size) = 0;

    // The block and its size, for copies (null and 0 without a block).
    virtual const uint8_t* Block() const = 0;
    virtual uint32_t BlockSize() const = 0;
};

class TBitmap final : public IBitmap {
public:
    TBitmap() = default;
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Reads a BMP file from the stream's position (see LoadBMPData).
    void LoadBMP(CStream* stream) override;
    // Reads a whole BMP file from memory. The bitmap is freed first; a file
    // whose header does not fit what is really there leaves it empty. Rows
    // are turned to run top to bottom; 8-bit images become 32-bit pixel
    // words through their palette.
    bool LoadBMPData(const uint8_t* data, uint32_t size);

    void SetWidth(int32_t width) override;
    int32_t GetWidth() const override { return width; }
    void SetHeight(int32_t height) override;
    int32_t GetHeight() const override { return height; }
    void SetFormat(int32_t format) override;
    int32_t GetFormat() const override { return format; }
    uint8_t* Lock(int32_t row, uint8_t** rowAddress, int32_t* pitch) override;
    void Unlock(uint8_t*) override {}
    void CopyFrom(const IBitmap& other) override;
    void Free() override;
    uint32_t GetFlags() const override { return flags; }
    void Attach(uint8_t* block, uint32_t size) override;
    const uint8_t* Block() const override { return block; }
    uint32_t BlockSize() const override { return blockSize; }

    int32_t GetPitch() const { return pitch; }
    uint8_t* Pixels() const { return pixels; }

private:
    void ComputePitch();
    // Reads pixel offset, size, format and pitch from the block's header;
    // false (and the bitmap freed) when the pixels do not fit the block.
    bool ReadHeader();

    uint8_t* block = nullptr;
    uint8_t* pixels = nullptr;
    uint32_t blockSize = 0;
    int32_t format = BITMAP_32BIT;
    int32_t width = 0, height = 0, pitch = 0;
    uint32_t flags = 0;
    // Rows of a BMP file are padded to whole 4-byte words; blocks the
    // runner builds have none.
    bool paddedRows = false;
};

// An empty bitmap: no block, 32-bit, 0 x 0.
TBitmap* TBitmap_New();

// A runner-built 32-bit block of width x height (header filled, pixels
// cleared), or null when the size is not sensible. Its size goes to *size.
uint8_t* Bitmap_NewBlock(int32_t width, int32_t height, uint32_t* size);

class IBitmapLoader {
public:
    virtual ~IBitmapLoader() = default;
    virtual bool IsMultiImage() const = 0;
    virtual int32_t GetImageCount() const = 0;
    // A new bitmap of image `index` (the caller deletes it), or null.
    virtual IBitmap* Create(int32_t index) = 0;
};

class BitmapLoader final : public IBitmapLoader {
public:
    BitmapLoader(const uint32_t* pixels, int32_t width, int32_t height);
    ~BitmapLoader() override;
    BitmapLoader(const BitmapLoader&) = delete;
    BitmapLoader& operator=(const BitmapLoader&) = delete;

    bool IsMultiImage() const override { return false; }
    int32_t GetImageCount() const override { return imageCount; }
    IBitmap* Create(int32_t index) override;

private:
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
    int32_t imageCount = 0;
};

// A loader over a copy of width x height pixel words (the caller deletes
// it). A size that cannot be held gives a loader with no image.
BitmapLoader* BitmapLoader_Create(const uint32_t* pixels, int32_t width, int32_t height);

// The largest picture the runner holds in memory, in pixels (256 MB of
// pixel words); decoders and bitmaps refuse larger sizes.
constexpr int64_t BITMAP_MAX_PIXELS = int64_t{1} << 26;
constexpr int32_t BITMAP_MAX_SIDE = 32768;
inline bool Bitmap_SizeIsSensible(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= BITMAP_MAX_SIDE && height <= BITMAP_MAX_SIDE &&
           width * height <= BITMAP_MAX_PIXELS;
}
