// CBitmap32: a plain 32-bit image, one pixel word per pixel (alpha in bits
// 24-31, red 16-23, green 8-15, blue 0-7), rows top to bottom, owned. It
// carries the operations sprites and backgrounds need: building from an
// IBitmap with optional background removal and edge smoothing, filling with
// a colour or a gradient, sub-rectangles, resizing, the box of the opaque
// pixels, alpha from another image, and conversion back to a TBitmap for
// saving. Colours given to it are script colours (red in the low byte).
//
// An image whose source is missing, of another format or of a size that
// cannot be held stays invalid (no pixels); operations on it do nothing.
#pragma once

#include <cstdint>

class IBitmap;
class TBitmap;

// Inclusive pixel box.
struct BitmapBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

enum GradientKind : int32_t {
    GRADIENT_HORIZONTAL = 0,
    GRADIENT_VERTICAL = 1,
    GRADIENT_RECTANGLE = 2,
    GRADIENT_ELLIPSE = 3,
    GRADIENT_DOUBLE_HORIZONTAL = 4,
    GRADIENT_DOUBLE_VERTICAL = 5,
};

class CBitmap32 {
public:
    CBitmap32() = default;
    // At least 1 x 1; every pixel the colour with alpha 255.
    CBitmap32(int32_t width, int32_t height, uint32_t colour);
    CBitmap32(const CBitmap32& other);
    // The rectangle of the source; valid only when it lies inside the source.
    CBitmap32(const CBitmap32& source, int32_t x, int32_t y, int32_t width, int32_t height);
    // From a 24- or 32-bit bitmap: opaque unless `keepAlpha` and 32 bits;
    // with `removeBackground` the background colour goes, and with both
    // that and `smooth` the edges are softened.
    CBitmap32(IBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha);
    // The gradient from colour 1 to colour 2 of a kind (opaque).
    CBitmap32(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind);
    ~CBitmap32();
    CBitmap32& operator=(const CBitmap32&) = delete;

    void Assign(const CBitmap32& other);

    bool IsValid() const { return valid; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    uint32_t GetByteSize() const { return byteSize; }
    uint32_t* GetPixels() const { return pixels; }
    uint32_t Pixel(int32_t x, int32_t y) const { return pixels[static_cast<int64_t>(y) * width + x]; }

    // Nearest-neighbour scaling to width x height.
    void Resize(int32_t newWidth, int32_t newHeight);
    // The smallest box of the pixels with alpha above 0; with none, the
    // inverted start box (width - 1, height - 1, 0, 0); all zero when invalid.
    BitmapBox GetOpaqueBox() const;
    // Each alpha becomes the smaller of itself and the other's (r + g + b) / 3
    // over the overlapping rectangle.
    void SetAlphaFrom(const CBitmap32* other);
    // Pixels of the bottom-left pixel's colour become transparent; then the
    // colours bleed into them.
    void RemoveBackground();
    void BleedColours();
    void Smooth();
    // A new 32-bit TBitmap with the pixel bytes red, green, blue, alpha (the
    // order the PNG writer takes); null when invalid.
    TBitmap* ToTBitmap() const;

private:
    bool Allocate(int32_t w, int32_t h);
    void Release();

    bool valid = false;
    int32_t width = 0, height = 0;
    uint32_t byteSize = 0;
    uint32_t* pixels = nullptr;
};

// One channel step of a gradient: c1 x (1 - t) + c2 x t per colour channel,
// rounded to the nearest integer (script colours).
uint32_t Bitmap32_MergeColour(uint32_t colour1, uint32_t colour2, double t);

// A script colour (red in the low byte) as an opaque pixel word.
inline uint32_t Bitmap32_OpaqueWord(uint32_t colour) {
    return 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}
