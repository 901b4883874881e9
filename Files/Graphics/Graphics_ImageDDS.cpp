// DDS images (the runner's built-in particle shapes and debug font are DXT5)
// and the choice of decoder for an image file.
#include <cstring>
#include <string>

#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Platform/MemoryManager.h"

namespace {

// The 4 bytes of magic plus the 124 of the header, the size that DDS_Decode requires the header to
// state.
constexpr uint32_t DDS_HEADER_BYTES = 128;  // magic and header
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40;

// Puts the value together byte by byte, lowest first, so neither the alignment of the address nor
// the byte order of the machine matters. The caller must have checked that four bytes are there.
uint32_t U32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}
uint16_t U16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// Widens 5, 6 and 5 bits to 8 by repeating each channel's top bits at the bottom, so that full
// stays full: 31 gives 248 | 7 = 255, where a plain shift would stop at 248. Red lands in bits 16
// to 23 and the alpha byte is left 0.
uint32_t Expand565(uint16_t c) {
    uint32_t r = c >> 11 & 31, g = c >> 5 & 63, b = c & 31;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// Weighted mean of the three colour bytes, each worked out apart so that no carry runs into its
// neighbour; wa + wb must equal total. 255 and 0 with weights 2 and 1 of 3 give 170. The top byte
// comes out 0, so callers add the alpha.
uint32_t Mix(uint32_t a, uint32_t b, int wa, int wb, int total) {
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8)
        result |= (((a >> shift & 0xFF) * wa + (b >> shift & 0xFF) * wb) / total) << shift;
    return result;
}

// The sixteen colours of a colour block (alpha 255; colour 3 of a
// three-colour DXT1 block is transparent black).
void ColourBlock(const uint8_t* block, bool threeColourAllowed, uint32_t out[16]) {
    uint16_t c0 = U16(block), c1 = U16(block + 2);
    uint32_t palette[4];
    palette[0] = Expand565(c0) | 0xFF000000u;
    palette[1] = Expand565(c1) | 0xFF000000u;
    // The order of the two end colours, compared as raw 16-bit values, selects the mode of a DXT1
    // block. DXT3 and DXT5 pass false and get four colours whatever the order, since their alpha
    // is stored separately.
    if (c0 > c1 || !threeColourAllowed) {
        palette[2] = Mix(palette[0], palette[1], 2, 1, 3) | 0xFF000000u;
        palette[3] = Mix(palette[0], palette[1], 1, 2, 3) | 0xFF000000u;
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1, 2) | 0xFF000000u;
        // Alpha 0 here is what makes the pixel transparent: for DXT1, DDS_Decode takes the alpha
        // from the top byte of these colours.
        palette[3] = 0;
    }
    // Two bits a pixel, lowest bits first, row by row: pixel 5 (second row, second column) uses
    // bits 10 and 11.
    uint32_t indexes = U32(block + 4);
    for (int i = 0; i < 16; i++) out[i] = palette[indexes >> (2 * i) & 3];
}

// Two end values and sixteen 3-bit indexes into a palette of eight. With a0 > a1 six steps lie
// between the ends: 255 and 0 give 218 as entry 2. Otherwise there are four steps, and entries 6
// and 7 are fixed at 0 and 255: 0 and 255 give 51 as entry 2.
void AlphaBlockDXT5(const uint8_t* block, uint8_t out[16]) {
    uint32_t a0 = block[0], a1 = block[1];
    uint32_t palette[8] = {a0, a1};
    if (a0 > a1) {
        for (int i = 1; i < 7; i++) palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (int i = 1; i < 5; i++) palette[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    // The 48 index bits are gathered in one 64-bit word because an index can straddle two bytes:
    // that of pixel 5 takes bits 15 to 17.
    uint64_t bits = 0;
    for (int i = 0; i < 6; i++) bits |= uint64_t{block[2 + i]} << (8 * i);
    for (int i = 0; i < 16; i++) out[i] = static_cast<uint8_t>(palette[bits >> (3 * i) & 7]);
}

int MaskShift(uint32_t mask) {
    // A zero mask has no set bit to stop the loop below.
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        shift++;
    }
    return shift;
}

// Scales a masked field of a pixel word to 0..255 by its own largest value, so the field need not
// be 8 bits wide: under mask 0xF800 a field of 16 gives 16 * 255 / 31 = 131.
uint32_t Channel(uint32_t word, uint32_t mask) {
    if (mask == 0) return 0;
    uint32_t value = (word & mask) >> MaskShift(mask);
    uint32_t top = mask >> MaskShift(mask);
    return top == 0 ? 0 : value * 255 / top;
}

}  // namespace

// Checks the header, works out how many bytes level 0 needs, and only then allocates and decodes.
// Width and height are zeroed first and set at the very end, so a refusal leaves them 0. Data
// beyond level 0 is ignored.
uint8_t* DDS_Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    if (!data || size < DDS_HEADER_BYTES || std::memcmp(data, "DDS ", 4) != 0 || U32(data + 4) != 124) return nullptr;
    uint32_t h = U32(data + 12), w = U32(data + 16);
    if (!Bitmap_SizeIsSensible(w, h)) return nullptr;
    uint32_t formatFlags = U32(data + 80);
    uint32_t fourCC = U32(data + 84);
    const uint8_t* in = data + DDS_HEADER_BYTES;
    uint64_t available = size - DDS_HEADER_BYTES;
    // Rounded up, as a partly used block is stored whole: a width of 5 takes 2 blocks.
    uint64_t blocksAcross = (w + 3) / 4, blocksDown = (h + 3) / 4;
    int kind = 0;  // 1 DXT1, 3 DXT3, 5 DXT5, 32 plain 32-bit
    if (formatFlags & DDPF_FOURCC) {
        // The code is four letters read lowest byte first. Kinds 3 and 5 each accept two codes
        // that are decoded alike; any other code leaves kind 0, which is refused below.
        if (fourCC == 0x31545844) kind = 1;
        if (fourCC == 0x33545844 || fourCC == 0x32545844) kind = 3;
        if (fourCC == 0x35545844 || fourCC == 0x34545844) kind = 5;
    } else if ((formatFlags & DDPF_RGB) && U32(data + 88) == 32) {
        kind = 32;
    }
    // Worked out in 64 bits so that the product cannot wrap. The loops below read without bounds
    // tests and rely on this comparison: a 5 x 5 DXT1 image needs 2 * 2 * 8 = 32 bytes.
    uint64_t needed = kind == 32 ? uint64_t{w} * h * 4 : blocksAcross * blocksDown * (kind == 1 ? 8 : 16);
    if (kind == 0 || needed > available) return nullptr;

    auto* pixels = static_cast<uint32_t*>(MEMORY_ALLOC(static_cast<size_t>(w) * h * 4));
    if (kind == 32) {
        uint32_t rMask = U32(data + 92), gMask = U32(data + 96), bMask = U32(data + 100), aMask = U32(data + 104);
        bool alpha = formatFlags & DDPF_ALPHAPIXELS;
        for (size_t i = 0; i < size_t{w} * h; i++) {
            uint32_t word = U32(in + i * 4);
            uint32_t a = alpha ? Channel(word, aMask) : 255;
            pixels[i] = a << 24 | Channel(word, rMask) << 16 | Channel(word, gMask) << 8 | Channel(word, bMask);
        }
    } else {
        size_t blockBytes = kind == 1 ? 8 : 16;
        for (uint64_t by = 0; by < blocksDown; by++)
            for (uint64_t bx = 0; bx < blocksAcross; bx++) {
                const uint8_t* block = in + (by * blocksAcross + bx) * blockBytes;
                uint32_t colours[16];
                uint8_t alphas[16];
                if (kind == 1) {
                    ColourBlock(block, true, colours);
                    for (int i = 0; i < 16; i++) alphas[i] = static_cast<uint8_t>(colours[i] >> 24);
                } else {
                    // In 16-byte blocks the alpha half comes first and the colour half starts at
                    // byte 8.
                    ColourBlock(block + 8, false, colours);
                    if (kind == 3) {
                        // Four bits a pixel, low half of each byte first; times 17 maps 0..15
                        // exactly onto 0..255.
                        for (int i = 0; i < 16; i++) alphas[i] = static_cast<uint8_t>((block[i / 2] >> (4 * (i % 2)) & 15) * 17);
                    } else {
                        AlphaBlockDXT5(block, alphas);
                    }
                }
                for (int i = 0; i < 16; i++) {
                    uint64_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                    // Blocks on the right and bottom edges reach beyond the picture. At width 5
                    // the second block supplies only column 4; writing the rest would spill into
                    // the next row or past the allocation.
                    if (x >= w || y >= h) continue;
                    pixels[y * w + x] = (colours[i] & 0xFFFFFF) | uint32_t{alphas[i]} << 24;
                }
            }
    }
    if (width) *width = static_cast<int32_t>(w);
    if (height) *height = static_cast<int32_t>(h);
    return reinterpret_cast<uint8_t*>(pixels);
}

namespace {

// The reason left by the latest decode or check in this file. Image_DecodeError hands out a
// pointer into it, so that text holds only until the next such call.
std::string DecodeError;

// The decoder's answer, with the reason when it refused the data.
uint8_t* Decoded(uint8_t* pixels, const char* why) {
    DecodeError = pixels ? "" : why;
    return pixels;
}

}  // namespace

const char* Image_DecodeError() { return DecodeError.c_str(); }

uint8_t* Image_DecodeFile(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    // The signature tests below look at up to four bytes without checking the size again.
    if (!data || size < 4) return Decoded(nullptr, "there are fewer than four bytes");
    if (Image_LooksLikePNG(data, size)) {
        int32_t w = 0, h = 0;
        // The decoder's block is the caller's: no second copy of the picture.
        uint8_t* decoded = PNG_Decode(data, size, &w, &h) ? PNG_TakeImage() : nullptr;
        if (decoded) {
            if (width) *width = w;
            if (height) *height = h;
        }
        // The reason is copied before the decoder is released. It is built after a success too,
        // and Decoded then drops it.
        std::string why = std::string("the PNG does not decode: ") + PNG_LastError();
        PNG_Release();
        return Decoded(decoded, why.c_str());
    }
    if (Image_LooksLikeJPEG(data, size))
        return Decoded(JPEG_Decode(data, size, width, height), "the JPEG is truncated or corrupt");
    if (Image_LooksLikeGIF(data, size))
        return Decoded(GIF_Decode(data, size, width, height), "the GIF is truncated or corrupt");
    if (std::memcmp(data, "DDS ", 4) == 0)
        return Decoded(DDS_Decode(data, size, width, height), "the DDS is truncated, corrupt or of a kind not read");
    if (data[0] == 'B' && data[1] == 'M') {
        const char* why = "the BMP is truncated or corrupt, or not of 24 or 32 bits";
        TBitmap bitmap;
        if (!bitmap.LoadBMPData(data, size)) return Decoded(nullptr, why);
        int32_t format = bitmap.GetFormat();
        if (format != BITMAP_24BIT && format != BITMAP_32BIT) return Decoded(nullptr, why);
        int32_t w = bitmap.GetWidth(), h = bitmap.GetHeight();
        auto* pixels = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(w) * h * 4));
        int32_t bytes = format == BITMAP_24BIT ? 3 : 4;
        for (int32_t y = 0; y < h; y++) {
            // Rows are stepped by the pitch, since a bitmap row may be padded beyond w * bytes.
            const uint8_t* row = bitmap.Pixels() + static_cast<size_t>(y) * bitmap.GetPitch();
            for (int32_t x = 0; x < w; x++) {
                uint8_t* out = pixels + (static_cast<size_t>(y) * w + x) * 4;
                // Both formats start a pixel with the same three colour bytes; a 32-bit file's
                // fourth byte is skipped and the pixel made opaque.
                std::memcpy(out, row + static_cast<size_t>(x) * bytes, 3);
                out[3] = 255;  // BMP files carry no alpha the decoder trusts
            }
        }
        if (width) *width = w;
        if (height) *height = h;
        return Decoded(pixels, why);
    }
    return Decoded(nullptr, "it is neither PNG, JPEG, GIF, DDS nor BMP");
}

// A PNG goes through PNG_Check, which keeps no picture. Other kinds are decoded in full and freed
// at once, so checking them costs as much memory as decoding them.
bool Image_CheckFile(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height) {
    if (data && size >= 4 && Image_LooksLikePNG(data, size)) {
        int32_t w = 0, h = 0;
        bool ok = PNG_Check(data, size, &w, &h);
        if (width) *width = ok ? w : 0;
        if (height) *height = ok ? h : 0;
        DecodeError = ok ? "" : std::string("the PNG does not decode: ") + PNG_LastError();
        return ok;
    }
    uint8_t* pixels = Image_DecodeFile(data, size, width, height);
    Memory_Free(pixels);
    return pixels != nullptr;
}

namespace {

// A PNG answer, with the reason when it refused the data.
bool PNGAnswer(bool ok) {
    DecodeError = ok ? "" : std::string("the PNG does not decode: ") + PNG_LastError();
    return ok;
}

}  // namespace

bool Image_ReadPNGSize(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height) {
    return PNGAnswer(PNG_ReadSize(data, size, width, height));
}

bool Image_DecodePNGBands(const uint8_t* data, uint32_t size, int32_t width, int32_t height, int32_t bandRows,
                          const ImageRowBand& band) {
    return PNGAnswer(PNG_DecodeBands(data, size, width, height, bandRows, band));
}

// Only a PNG gets the cheap check; for the rest `checksums` has no effect and the file is decoded.
bool Image_CheckLayout(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, bool checksums) {
    if (data && size >= 4 && Image_LooksLikePNG(data, size)) {
        int32_t w = 0, h = 0;
        bool ok = PNGAnswer(PNG_CheckLayout(data, size, &w, &h, checksums));
        if (width) *width = ok ? w : 0;
        if (height) *height = ok ? h : 0;
        return ok;
    }
    return Image_CheckFile(data, size, width, height);
}
