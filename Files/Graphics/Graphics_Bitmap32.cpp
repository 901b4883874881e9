/*
 * Builds and edits images held as one array of 32-bit words. Every way of making pixels goes
 * through Allocate, except Resize, which swaps in its own buffer; a refused source or size leaves
 * the image invalid, and the editing methods test for that first. Background removal runs in a
 * fixed order: matching pixels lose their alpha, colours bleed into them from opaque neighbours,
 * and smoothing then lowers the alpha around them. Gradients mix script colours and turn the
 * result into pixel words only when storing it.
 */
#include "Files/Graphics/Graphics_Bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Bitmap.h"
#include "Platform/MemoryManager.h"

namespace {

uint32_t AlphaOf(uint32_t word) { return word >> 24; }

}  // namespace

// The channels are treated alike, so the result keeps the byte order of the inputs, with the top
// byte 0. Halves round away from zero: 0 and 255 at t = 0.5 give 127.5, stored as 128.
uint32_t Bitmap32_MergeColour(uint32_t colour1, uint32_t colour2, double t) {
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        double a = colour1 >> shift & 0xFF;
        double b = colour2 >> shift & 0xFF;
        double value = a * (1.0 - t) + b * t;
        if (!(value >= 0.0)) value = 0.0;  // NaN too
        // With both ends clamped, a t outside 0 to 1 cannot make one channel spill into the next.
        if (value > 255.0) value = 255.0;
        result |= static_cast<uint32_t>(std::lround(value)) << shift;
    }
    return result;
}

// Drops the old pixels before checking the size, so a refusal leaves an invalid 0 x 0 image and
// not the previous one. The check also keeps the byte count within 2^28, well inside 32 bits.
bool CBitmap32::Allocate(int32_t w, int32_t h) {
    Release();
    if (!Bitmap_SizeIsSensible(w, h)) return false;
    width = w;
    height = h;
    byteSize = static_cast<uint32_t>(w) * static_cast<uint32_t>(h) * 4;
    pixels = static_cast<uint32_t*>(MEMORY_ALLOC(byteSize));
    valid = true;
    return true;
}

void CBitmap32::Release() {
    Memory_Free(pixels);
    pixels = nullptr;
    valid = false;
    width = height = 0;
    byteSize = 0;
}

CBitmap32::~CBitmap32() { Release(); }

CBitmap32::CBitmap32(int32_t w, int32_t h, uint32_t colour) {
    // Sides below 1 are raised to 1, but a size that is too large still leaves the image invalid.
    if (!Allocate(std::max(w, 1), std::max(h, 1))) return;
    // The colour changes byte order on the way in: script red 0x0000FF becomes the word
    // 0xFFFF0000.
    std::fill(pixels, pixels + static_cast<size_t>(width) * height, Bitmap32_OpaqueWord(colour));
}

// Relies on the members' default initializers: Assign releases first and must find a null pointer
// there.
CBitmap32::CBitmap32(const CBitmap32& other) { Assign(other); }

// Assigning an image to itself has to stop here, since Release would free the pixels about to be
// copied. An invalid source makes this image invalid too.
void CBitmap32::Assign(const CBitmap32& other) {
    if (&other == this) return;
    Release();
    if (!other.valid || !Allocate(other.width, other.height)) return;
    std::memcpy(pixels, other.pixels, byteSize);
}

CBitmap32::CBitmap32(const CBitmap32& source, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!source.valid || x < 0 || y < 0 || w < 1 || h < 1) return;
    // A rectangle reaching outside is refused, not clipped: x = 90 with w = 20 in a source 100
    // wide gives 110 and no image. The sums are 64-bit so that large arguments cannot wrap past
    // the test.
    if (static_cast<int64_t>(x) + w > source.width || static_cast<int64_t>(y) + h > source.height) return;
    if (!Allocate(w, h)) return;
    // Copied row by row because the two images differ in row length. From a source 100 wide, x =
    // 10 and y = 5 start the first row at word 510.
    for (int32_t row = 0; row < h; row++)
        std::memcpy(pixels + static_cast<size_t>(row) * w, source.pixels + static_cast<size_t>(y + row) * source.width + x,
                    static_cast<size_t>(w) * 4);
}

CBitmap32::CBitmap32(IBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha) {
    if (!bitmap) return;
    // Declared out here because `source` may point to it until the final Unlock.
    TBitmap copy;
    IBitmap* source = bitmap;
    int32_t format = bitmap->GetFormat();
    // Other formats get a second chance through a TBitmap copy, which takes its format from the
    // block's header. If that is not 24 or 32 bits either, the image stays invalid.
    if (format != BITMAP_24BIT && format != BITMAP_32BIT) {
        copy.CopyFrom(*bitmap);
        format = copy.GetFormat();
        if (format != BITMAP_24BIT && format != BITMAP_32BIT) return;
        source = &copy;
    }
    int32_t w = source->GetWidth(), h = source->GetHeight();
    if (!Bitmap_SizeIsSensible(w, h)) return;
    uint8_t* row0 = nullptr;
    int32_t pitch = 0;
    uint8_t* base = source->Lock(0, &row0, &pitch);
    int32_t bytes = format == BITMAP_24BIT ? 3 : 4;
    // Every row read must lie inside the bitmap's block.
    bool fits = base && row0 && pitch >= static_cast<int64_t>(w) * bytes;
    // The last row needs only its pixels, not its full pitch. A 3 x 2 image at 24 bits with pitch
    // 12 and start 52 needs 52 + 12 + 9 = 73 bytes.
    if (fits && source->Block()) {
        int64_t start = row0 - source->Block();
        fits = start >= 0 && start + static_cast<int64_t>(pitch) * (h - 1) + static_cast<int64_t>(w) * bytes <=
                                 static_cast<int64_t>(source->BlockSize());
    }
    if (!fits || !Allocate(w, h)) {
        // A successful Lock is paired with Unlock on this path as well.
        if (base) source->Unlock(base);
        return;
    }
    for (int32_t y = 0; y < h; y++) {
        const uint8_t* in = row0 + static_cast<size_t>(y) * pitch;
        uint32_t* out = pixels + static_cast<size_t>(y) * w;
        for (int32_t x = 0; x < w; x++) {
            const uint8_t* p = in + static_cast<size_t>(x) * bytes;
            // The format test also guards the read: a 24-bit pixel has no fourth byte, and p[3]
            // would belong to the next pixel or lie past the row.
            uint32_t alpha = keepAlpha && format == BITMAP_32BIT ? p[3] : 255;
            // The source bytes run blue, green, red: 0x10, 0x20, 0x30 become the opaque word
            // 0xFF302010.
            out[x] = alpha << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
    }
    source->Unlock(base);
    if (removeBackground) {
        RemoveBackground();
        // Smoothing looks for pixels with alpha 0, so it has to follow the removal that creates
        // them.
        if (smooth) Smooth();
    }
}

CBitmap32::CBitmap32(int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t kind) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (!Allocate(w, h)) return;
    int32_t m = std::min(w, h);
    // Kept as a double so that odd sides keep their half; as m is at least 1, it is never a zero
    // divisor.
    double halfM = m / 2.0;
    auto put = [this](int32_t x, int32_t y, uint32_t colour) {
        pixels[static_cast<size_t>(y) * width + x] = Bitmap32_OpaqueWord(colour);
    };
    switch (kind) {
        case GRADIENT_HORIZONTAL:
            for (int32_t x = 0; x < w; x++) {
                // t starts at 0 and stays below 1: with w = 4 the columns get 0, 0.25, 0.5 and
                // 0.75.
                uint32_t c = Bitmap32_MergeColour(colour1, colour2, static_cast<double>(x) / w);
                for (int32_t y = 0; y < h; y++) put(x, y, c);
            }
            break;
        case GRADIENT_VERTICAL:
            for (int32_t y = 0; y < h; y++) {
                uint32_t c = Bitmap32_MergeColour(colour1, colour2, static_cast<double>(y) / h);
                for (int32_t x = 0; x < w; x++) put(x, y, c);
            }
            break;
        case GRADIENT_RECTANGLE:
            for (int32_t y = 0; y < h; y++)
                for (int32_t x = 0; x < w; x++) {
                    // The distance to the nearest edge picks the colour. In a 5 x 5 image the
                    // border has d = 0, pure colour 1, and the centre d = 2, so t = 2 / 2.5 = 0.8.
                    int32_t d = std::min({x, w - 1 - x, y, h - 1 - y});
                    put(x, y, Bitmap32_MergeColour(colour1, colour2, d / halfM));
                }
            break;
        case GRADIENT_ELLIPSE: {
            // Rings i = 0, 1, ... while i < m / 2, each painting the pixels of
            // its shrinking ellipse, the later over the earlier. The rings are
            // nested, so a pixel ends with the colour of the last ring that
            // holds it: found by bisection instead of painting every ring.
            int32_t rings = m / 2;
            // Ring i is the ellipse inscribed in the image after i pixels are cut from each side.
            // With i at most rings - 1 the shorter side keeps at least 2 pixels, so neither radius
            // falls below 1 and the divisions hold.
            auto holds = [w, h](int32_t i, int32_t x, int32_t y) {
                if (x < i || x >= w - i || y < i || y >= h - i) return false;
                double rx = (w - 2.0 * i) / 2.0, ry = (h - 2.0 * i) / 2.0;
                double dx = (x - w / 2.0) / rx, dy = (y - h / 2.0) / ry;
                return dx * dx + dy * dy <= 1.0;
            };
            for (int32_t y = 0; y < h; y++)
                for (int32_t x = 0; x < w; x++) {
                    uint32_t c = colour1;
                    // Pixels outside the outermost ellipse, such as the corners of a larger image,
                    // keep colour 1, as does the whole image when a side is 1 and there are no
                    // rings.
                    if (rings > 0 && holds(0, x, y)) {
                        int32_t low = 0, high = rings - 1;  // holds(low) is true
                        while (low < high) {
                            // Rounds up on purpose: with low = 0 and high = 1 the middle is 1, so
                            // either outcome narrows the range. Rounding down would give 0 and
                            // repeat forever when ring 0 holds the pixel.
                            int32_t middle = low + (high - low + 1) / 2;
                            if (holds(middle, x, y))
                                low = middle;
                            else
                                high = middle - 1;
                        }
                        c = Bitmap32_MergeColour(colour1, colour2, low / halfM);
                    }
                    put(x, y, c);
                }
            break;
        }
        case GRADIENT_DOUBLE_HORIZONTAL:
            for (int32_t x = 0; x < w; x++) {
                // Rises to the middle and falls back: with w = 5 the columns get t = 0, 0.4, 0.8,
                // 0.4 and 0.
                uint32_t c = Bitmap32_MergeColour(colour1, colour2, std::min(x, w - 1 - x) / (w / 2.0));
                for (int32_t y = 0; y < h; y++) put(x, y, c);
            }
            break;
        case GRADIENT_DOUBLE_VERTICAL:
            for (int32_t y = 0; y < h; y++) {
                uint32_t c = Bitmap32_MergeColour(colour1, colour2, std::min(y, h - 1 - y) / (h / 2.0));
                for (int32_t x = 0; x < w; x++) put(x, y, c);
            }
            break;
        // An unknown kind still gives a valid image, filled with opaque black.
        default:
            for (int32_t y = 0; y < h; y++)
                for (int32_t x = 0; x < w; x++) put(x, y, 0);
            break;
    }
}

// A refused size leaves the picture as it was, unlike Allocate, which would drop it. The old
// pixels are freed only after the new buffer has been filled from them.
void CBitmap32::Resize(int32_t newWidth, int32_t newHeight) {
    if (!valid || (newWidth == width && newHeight == height)) return;
    if (!Bitmap_SizeIsSensible(newWidth, newHeight)) return;
    auto* resized = static_cast<uint32_t*>(MEMORY_ALLOC(static_cast<size_t>(newWidth) * newHeight * 4));
    for (int32_t y = 0; y < newHeight; y++) {
        // Rounds down, so the index stays below height. Going from 4 rows to 2 reads rows 0 and 2;
        // going from 2 to 4 reads 0, 0, 1 and 1.
        int64_t sy = static_cast<int64_t>(height) * y / newHeight;
        for (int32_t x = 0; x < newWidth; x++) {
            int64_t sx = static_cast<int64_t>(width) * x / newWidth;
            resized[static_cast<size_t>(y) * newWidth + x] = pixels[sy * width + sx];
        }
    }
    Memory_Free(pixels);
    pixels = resized;
    width = newWidth;
    height = newHeight;
    byteSize = static_cast<uint32_t>(newWidth) * static_cast<uint32_t>(newHeight) * 4;
}

BitmapBox CBitmap32::GetOpaqueBox() const {
    BitmapBox box;
    if (!valid || width < 1 || height < 1) return box;
    // Starts inverted so that the first visible pixel sets all four sides. A fully transparent 10
    // x 10 image returns 9, 9, 0, 0, with left greater than right.
    box = {width - 1, height - 1, 0, 0};
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            if (AlphaOf(Pixel(x, y)) == 0) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// The other image serves as a mask through its colours; its own alpha is ignored. Colour 30, 60,
// 90 gives 60, which lowers an alpha of 255 to 60 but leaves one of 40 alone. Pixels outside the
// overlap are not touched.
void CBitmap32::SetAlphaFrom(const CBitmap32* other) {
    if (!valid || !other || !other->valid) return;
    int32_t w = std::min(width, other->width), h = std::min(height, other->height);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            uint32_t source = other->Pixel(x, y);
            uint32_t grey = ((source >> 16 & 0xFF) + (source >> 8 & 0xFF) + (source & 0xFF)) / 3;
            uint32_t& pixel = pixels[static_cast<size_t>(y) * width + x];
            uint32_t alpha = std::min(AlphaOf(pixel), grey);
            pixel = (pixel & 0xFFFFFF) | alpha << 24;
        }
}

// Matches the colour anywhere in the image, connected to the corner or not, and ignores alpha in
// the comparison.
void CBitmap32::RemoveBackground() {
    if (!valid) return;
    uint32_t background = Pixel(0, height - 1) & 0xFFFFFF;
    size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; i++)
        if ((pixels[i] & 0xFFFFFF) == background) pixels[i] &= 0xFFFFFF;
    BleedColours();
}

void CBitmap32::BleedColours() {
    if (!valid) return;
    // A pixel that takes a colour keeps alpha 0 and so gives none on: the
    // pass may work in place.
    auto opaque = [this](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < width && y < height && AlphaOf(Pixel(x, y)) > 0;
    };
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            uint32_t& pixel = pixels[static_cast<size_t>(y) * width + x];
            if (AlphaOf(pixel) != 0) continue;
            // The order decides which colour wins: left, right, above, below, with the first
            // opaque one taken. Colours therefore travel one pixel only, and a transparent pixel
            // with no opaque neighbour keeps its own.
            const int32_t neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : neighbours) {
                if (opaque(n[0], n[1])) {
                    pixel = Pixel(n[0], n[1]) & 0xFFFFFF;
                    break;
                }
            }
        }
}

// Each transparent pixel takes 32 from the alpha of the up to eight pixels around it, so the loss
// adds up: an opaque pixel touching three of them ends at 255 - 96 = 159.
void CBitmap32::Smooth() {
    if (!valid) return;
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            if (AlphaOf(Pixel(x, y)) != 0) continue;
            for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ny++)
                for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); nx++) {
                    uint32_t& pixel = pixels[static_cast<size_t>(ny) * width + nx];
                    // The test stops the subtraction from wrapping to a high alpha. From 255,
                    // seven steps lead to 31 and an eighth is skipped, so a fully opaque pixel
                    // never vanishes. The colour bits are not affected.
                    if (AlphaOf(pixel) >= 32) pixel -= uint32_t{32} << 24;
                }
        }
}

TBitmap* CBitmap32::ToTBitmap() const {
    if (!valid) return nullptr;
    uint32_t size = 0;
    uint8_t* block = Bitmap_NewBlock(width, height, &size);
    if (!block) return nullptr;
    uint8_t* out = block + BITMAP_HEADER_SIZE;
    size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; i++) {
        uint32_t word = pixels[i];
        // Red goes first here, while the constructor from an IBitmap expects blue first, so
        // reading this bitmap back that way would swap the two. The word 0x80112233 is stored as
        // 0x11, 0x22, 0x33, 0x80.
        out[i * 4 + 0] = static_cast<uint8_t>(word >> 16);
        out[i * 4 + 1] = static_cast<uint8_t>(word >> 8);
        out[i * 4 + 2] = static_cast<uint8_t>(word);
        out[i * 4 + 3] = static_cast<uint8_t>(word >> 24);
    }
    TBitmap* bitmap = TBitmap_New();
    // The block belongs to the bitmap from here on, and the caller deletes the bitmap.
    bitmap->Attach(block, size);
    return bitmap;
}
