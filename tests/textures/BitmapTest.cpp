// 32-bit images and the BMP-style bitmaps: construction, sub-rectangles,
// background removal, colour bleeding, smoothing, gradients, resizing, the
// opaque box, alpha from another image and the conversion for saving.
#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"
#include "tests/textures/TexturesSupport.h"

namespace {

constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu;

// A 32-bit image with the given pixel words, row by row.
CBitmap32 Image(int32_t width, int32_t height, const std::vector<uint32_t>& words) {
    BitmapLoader loader(words.data(), width, height);
    IBitmap* bitmap = loader.Create(0);
    CBitmap32 image(bitmap, false, false, true);
    delete bitmap;
    return image;
}

std::vector<uint32_t> Words(const CBitmap32& image) {
    return std::vector<uint32_t>(image.GetPixels(), image.GetPixels() + image.GetWidth() * image.GetHeight());
}

TEST(BitmapTest, FilledImagesAreAtLeastOnePixel) {
    CBitmap32 image(0, -5, 0x0000FF);
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_EQ(image.GetHeight(), 1);
    EXPECT_EQ(image.Pixel(0, 0), RED);
    EXPECT_EQ(image.GetByteSize(), 4u);
    CBitmap32 huge(100000, 100000, 0);
    EXPECT_FALSE(huge.IsValid()) << "a size the runner cannot hold stays invalid";
}

TEST(BitmapTest, SubRectanglesMustLieInsideTheSource) {
    CBitmap32 source = Image(3, 2, {RED, GREEN, BLUE, GREEN, BLUE, RED});
    CBitmap32 part(source, 1, 0, 2, 2);
    ASSERT_TRUE(part.IsValid());
    EXPECT_EQ(Words(part), (std::vector<uint32_t>{GREEN, BLUE, BLUE, RED}));
    EXPECT_FALSE(CBitmap32(source, 1, 0, 3, 2).IsValid());  // one pixel beyond
    EXPECT_FALSE(CBitmap32(source, 0, 1, 3, 2).IsValid());
    EXPECT_FALSE(CBitmap32(source, -1, 0, 1, 1).IsValid());
    CBitmap32 copy(source);
    EXPECT_EQ(Words(copy), Words(source));
}

TEST(BitmapTest, BitmapsBecomeOpaqueUnlessTheirAlphaIsKept) {
    std::vector<uint32_t> words = {0x80112233u, 0x00445566u};
    BitmapLoader loader(words.data(), 2, 1);
    EXPECT_FALSE(loader.IsMultiImage());
    EXPECT_EQ(loader.GetImageCount(), 1);
    EXPECT_EQ(loader.Create(1), nullptr);
    IBitmap* bitmap = loader.Create(0);
    CBitmap32 kept(bitmap, false, false, true);
    EXPECT_EQ(Words(kept), words);
    CBitmap32 opaque(bitmap, false, false, false);
    EXPECT_EQ(Words(opaque), (std::vector<uint32_t>{0xFF112233u, 0xFF445566u}));
    delete bitmap;

    // 24-bit rows are blue, green, red.
    TBitmap rgb;
    rgb.SetWidth(2);
    rgb.SetHeight(1);
    rgb.SetFormat(BITMAP_24BIT);
    uint8_t* row = nullptr;
    int32_t pitch = 0;
    ASSERT_NE(rgb.Lock(0, &row, &pitch), nullptr);
    EXPECT_EQ(pitch, 6);
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(row, bytes, 6);
    CBitmap32 fromRGB(&rgb, false, false, true);
    EXPECT_EQ(Words(fromRGB), (std::vector<uint32_t>{0xFF030201u, 0xFF060504u}));

    // A bitmap whose size was changed after its block was made is not read
    // past its block.
    rgb.SetWidth(200);
    EXPECT_FALSE(CBitmap32(&rgb, false, false, false).IsValid());
    TBitmap eightBit;
    eightBit.SetFormat(BITMAP_8BIT);
    EXPECT_FALSE(CBitmap32(&eightBit, false, false, false).IsValid());
}

TEST(BitmapTest, BackgroundRemovalClearsTheBottomLeftColourAndBleeds) {
    // Pure red is the bottom-left colour; the red at (1, 0) goes whatever its
    // alpha, and each cleared pixel takes a neighbour's colour: left, else
    // right, else above, else below.
    const uint32_t R = 0xFFFF0000u, r = 0x40FF0000u;
    CBitmap32 image = Image(4, 3,
                            {GREEN, r, BLUE, R,  //
                             R, R, R, R,          //
                             R, 0xFF123456u, R, R});
    image.RemoveBackground();
    std::vector<uint32_t> out = Words(image);
    EXPECT_EQ(out[1], GREEN & 0xFFFFFF);      // left neighbour (green)
    EXPECT_EQ(out[3], BLUE & 0xFFFFFF);       // left is blue
    EXPECT_EQ(out[4], GREEN & 0xFFFFFF);      // no left or right opaque: above
    EXPECT_EQ(out[5], 0x00123456u);           // below
    EXPECT_EQ(out[6], BLUE & 0xFFFFFF);       // above
    EXPECT_EQ(out[7], 0x00FF0000u);           // no opaque neighbour: keeps its colour
    EXPECT_EQ(out[8], 0x00123456u);           // right
    EXPECT_EQ(out[10], 0x00123456u);          // left
    EXPECT_EQ(out[0], GREEN);
    EXPECT_EQ(out[9], 0xFF123456u);
}

TEST(BitmapTest, SmoothingTakesThirtyTwoForEachTransparentNeighbour) {
    CBitmap32 image = Image(3, 1, {0x00000000u, 0xFFFFFFFFu, 0x00000000u});
    image.Smooth();
    EXPECT_EQ(image.Pixel(1, 0) >> 24, 191u);
    // In place, row by row: a pixel worn down to 0 counts as transparent.
    CBitmap32 thin = Image(2, 1, {0x00000000u, 0x20FFFFFFu});
    thin.Smooth();
    EXPECT_EQ(thin.Pixel(1, 0) >> 24, 0u);
    // Through the constructor smoothing needs background removal.
    std::vector<uint32_t> words = {0xFF0000FFu, 0xFFFFFFFFu, 0xFF0000FFu};
    BitmapLoader loader(words.data(), 3, 1);
    IBitmap* bitmap = loader.Create(0);
    EXPECT_EQ(CBitmap32(bitmap, false, true, false).Pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(CBitmap32(bitmap, true, true, false).Pixel(1, 0) >> 24, 191u);
    delete bitmap;
}

TEST(BitmapTest, OpaqueBoxAndResize) {
    CBitmap32 clear = Image(10, 8, std::vector<uint32_t>(80, 0));
    BitmapBox box = clear.GetOpaqueBox();
    EXPECT_EQ(box.left, 9);
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.right, 0);
    EXPECT_EQ(box.bottom, 0);
    std::vector<uint32_t> words(80, 0);
    words[2 * 10 + 3] = 0x01000000u;
    words[5 * 10 + 7] = GREEN;
    box = Image(10, 8, words).GetOpaqueBox();
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.bottom, 5);
    box = CBitmap32().GetOpaqueBox();
    EXPECT_EQ(box.right, 0);

    std::vector<uint32_t> grid(16);
    for (uint32_t i = 0; i < 16; i++) grid[i] = 0xFF000000u | i;
    CBitmap32 image = Image(4, 4, grid);
    image.Resize(2, 2);
    EXPECT_EQ(Words(image), (std::vector<uint32_t>{0xFF000000u, 0xFF000002u, 0xFF000008u, 0xFF00000Au}));
    EXPECT_EQ(image.GetByteSize(), 16u);
    image.Resize(0, 3);  // no such size: unchanged
    EXPECT_EQ(image.GetWidth(), 2);
}

TEST(BitmapTest, GradientsMergeTheirColours) {
    CBitmap32 vertical(2, 4, 0x000000, 0xFFFFFF, GRADIENT_VERTICAL);
    const uint32_t rows[4] = {0, 64, 128, 191};
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 2; x++)
            EXPECT_EQ(vertical.Pixel(x, y), 0xFF000000u | rows[y] << 16 | rows[y] << 8 | rows[y]) << y;
    CBitmap32 horizontal(4, 1, 0x0000FF, 0xFF0000, GRADIENT_HORIZONTAL);
    EXPECT_EQ(horizontal.Pixel(0, 0), RED);
    EXPECT_EQ(horizontal.Pixel(2, 0), 0xFF800080u);  // red and blue half and half, rounded
    CBitmap32 rectangle(5, 5, 0x000000, 0xFFFFFF, GRADIENT_RECTANGLE);
    EXPECT_EQ(rectangle.Pixel(0, 2), 0xFF000000u);
    EXPECT_EQ(rectangle.Pixel(2, 2) & 0xFF, 204u);  // d = 2 of m / 2 = 2.5
    CBitmap32 doubled(4, 1, 0x000000, 0xFFFFFF, GRADIENT_DOUBLE_HORIZONTAL);
    EXPECT_EQ(Words(doubled), (std::vector<uint32_t>{0xFF000000u, 0xFF808080u, 0xFF808080u, 0xFF000000u}));
    CBitmap32 other(2, 2, 0xFFFFFF, 0xFFFFFF, 9);
    EXPECT_EQ(other.Pixel(1, 1), 0xFF000000u);
    // The ellipse: the outer ring holds the middle, each inner ring paints over it.
    CBitmap32 ellipse(8, 8, 0x000000, 0xFFFFFF, GRADIENT_ELLIPSE);
    EXPECT_EQ(ellipse.Pixel(0, 0), 0xFF000000u);     // outside every ring
    EXPECT_EQ(ellipse.Pixel(4, 4) & 0xFF, 191u);     // ring 3 of m / 2 = 4
    EXPECT_EQ(ellipse.Pixel(0, 4) & 0xFF, 0u);       // ring 0 only
    EXPECT_EQ(ellipse.Pixel(1, 4) & 0xFF, 64u);      // ring 1
    CBitmap32 line(1, 1, 0x000000, 0xFFFFFF, GRADIENT_RECTANGLE);
    EXPECT_EQ(line.Pixel(0, 0), 0xFF000000u) << "a one-pixel side divides by nothing";
}

TEST(BitmapTest, AlphaFromAnotherImageAndSaving) {
    CBitmap32 image(3, 1, 0xFFFFFF);
    CBitmap32 mask = Image(2, 1, {0xFF0000FFu, 0xFF303030u});
    image.SetAlphaFrom(&mask);
    EXPECT_EQ(Words(image), (std::vector<uint32_t>{0x55FFFFFFu, 0x30FFFFFFu, 0xFFFFFFFFu}));
    image.SetAlphaFrom(nullptr);

    CBitmap32 picture = Image(2, 1, {0x80112233u, 0xFF445566u});
    TBitmap* saved = picture.ToTBitmap();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetFormat(), BITMAP_32BIT);
    EXPECT_EQ(saved->GetWidth(), 2);
    EXPECT_EQ(std::vector<uint8_t>(saved->Pixels(), saved->Pixels() + 8),
              (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x80, 0x44, 0x55, 0x66, 0xFF}));
    delete saved;
    EXPECT_EQ(CBitmap32().ToTBitmap(), nullptr);
}

// A BMP file of 3 x 2 pixels, 24 bits, rows padded to 12 bytes, bottom row first.
std::vector<uint8_t> BMPFile(uint16_t bits, int32_t height = 2) {
    std::vector<uint8_t> file(54, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    uint32_t paletteBytes = bits == 8 ? 4 * 2 : 0;
    put32(10, 54 + paletteBytes);
    put32(14, 40);
    put32(18, 3);
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = static_cast<uint8_t>(bits);
    if (bits == 8) {
        const uint8_t palette[8] = {10, 20, 30, 0, 40, 50, 60, 0};
        file.insert(file.end(), palette, palette + 8);
        // Rows of 3 indexes padded to 4; index 7 lies outside the palette.
        const uint8_t rows[8] = {0, 1, 7, 0, 1, 1, 0, 0};
        file.insert(file.end(), rows, rows + 8);
    } else {
        for (int row = 0; row < 2; row++) {
            for (int x = 0; x < 3; x++) {
                file.push_back(static_cast<uint8_t>(row * 100 + x));  // blue
                file.push_back(2);
                file.push_back(3);
            }
            for (int pad = 0; pad < 3; pad++) file.push_back(0xEE);
        }
    }
    put32(2, static_cast<uint32_t>(file.size()));
    return file;
}

TEST(BitmapTest, BMPFilesLoadTopDownWithPaddedRows) {
    std::vector<uint8_t> file = BMPFile(24);
    CStream stream(static_cast<int32_t>(file.size()));
    std::memcpy(stream.GetData(), file.data(), file.size());
    TBitmap bitmap;
    bitmap.LoadBMP(&stream);
    ASSERT_EQ(bitmap.GetFormat(), BITMAP_24BIT);
    EXPECT_EQ(bitmap.GetPitch(), 12);
    CBitmap32 image(&bitmap, false, false, false);
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.Pixel(0, 0), 0xFF030264u);  // the file's last row is the top
    EXPECT_EQ(image.Pixel(2, 1), 0xFF030202u);

    TBitmap eight;
    std::vector<uint8_t> eightFile = BMPFile(8);
    ASSERT_TRUE(eight.LoadBMPData(eightFile.data(), static_cast<uint32_t>(eightFile.size())));
    EXPECT_EQ(eight.GetFormat(), BITMAP_32BIT);
    CBitmap32 paletted(&eight, false, false, true);
    EXPECT_EQ(Words(paletted), (std::vector<uint32_t>{0xFF3C3228u, 0xFF3C3228u, 0xFF1E140Au,  //
                                                     0xFF1E140Au, 0xFF3C3228u, 0xFF000000u}));

    // Headers that promise more than the file holds leave the bitmap empty.
    std::vector<uint8_t> cut = BMPFile(24);
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(bitmap.LoadBMPData(cut.data(), static_cast<uint32_t>(cut.size())));
    EXPECT_EQ(bitmap.Block(), nullptr);
    std::vector<uint8_t> upsideDown = BMPFile(24, -2);
    EXPECT_FALSE(bitmap.LoadBMPData(upsideDown.data(), static_cast<uint32_t>(upsideDown.size())));
    std::vector<uint8_t> notBMP = {'B', 'N', 0, 0};
    CStream other(4);
    std::memcpy(other.GetData(), notBMP.data(), 4);
    bitmap.LoadBMP(&other);
    EXPECT_EQ(bitmap.Block(), nullptr);

    TBitmap copy;
    copy.CopyFrom(eight);
    EXPECT_EQ(Words(CBitmap32(&copy, false, false, true)), Words(paletted));
}

}  // namespace
