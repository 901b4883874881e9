// Texture records and slots on the null device: sizes and texture
// coordinates, the raw page forms, slot reuse, the render-target stack, the
// swap counter, texture read-back and the built-in image table.
#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Platform/MemoryManager.h"
#include "tests/textures/TexturesSupport.h"

namespace {

// Builds a raw page in memory: the four letters, then width, height and kind as 32-bit words,
// which makes a 16-byte header, then the pixel bytes as given. Nothing checks the pixel count
// against width and height, so a test can build a page that is deliberately short.
std::vector<uint8_t> RawPage(uint32_t width, uint32_t height, uint32_t kind, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> data = {'R', 'A', 'W', ' '};
    // Each word is written byte by byte, lowest first, so the layout does not depend on the
    // machine: 300 becomes 2C 01 00 00.
    for (uint32_t value : {width, height, kind})
        for (int i = 0; i < 4; i++) data.push_back(static_cast<uint8_t>(value >> (8 * i)));
    data.insert(data.end(), pixels.begin(), pixels.end());
    return data;
}

using TextureSlotTest = TextureTest;

// The slot keeps the size asked for while the record behind it is rounded up, so 300 x 5 lies in
// 512 x 8. Texel sizes follow the record, and the UV extents are the share of it in use, 300/512
// and 5/8. A render target is not rounded, so its extent is the full 1.0.
TEST_F(TextureSlotTest, EmptyTexturesArePowersOfTwoAndRenderTargetsExact) {
    int32_t id = Texture_CreateEmpty(300, 5, false);
    ASSERT_GE(id, 0);
    TextureSlot* slot = Texture_GetSlot(id);
    EXPECT_EQ(slot->width, 300);
    EXPECT_EQ(slot->height, 5);
    EXPECT_EQ(slot->record->Width(), 512u);
    EXPECT_EQ(slot->record->Height(), 8u);
    EXPECT_FLOAT_EQ(slot->texelWidth, 1.0f / 512);
    EXPECT_FLOAT_EQ(slot->texelHeight, 1.0f / 8);
    EXPECT_FLOAT_EQ(Texture_GetWidthUV(id), 300.0f / 512);
    EXPECT_FLOAT_EQ(Texture_GetHeightUV(id), 5.0f / 8);

    int32_t target = Texture_CreateEmpty(300, 5, true);
    ASSERT_GE(target, 0);
    EXPECT_EQ(Texture_GetNative(target)->Width(), 300u);
    EXPECT_EQ(Texture_GetNative(target)->Height(), 5u);
    EXPECT_FLOAT_EQ(Texture_GetWidthUV(target), 1.0f);

    // Rounding 5000 up would give 8192; the width stops at 4096 instead.
    int32_t wide = Texture_CreateEmpty(5000, 1, false);
    ASSERT_GE(wide, 0);
    EXPECT_EQ(Texture_GetNative(wide)->Width(), 4096u);

    // A failed creation takes no slot.
    int32_t before = Texture_SlotCount();
    EXPECT_EQ(Texture_CreateEmpty(0, 5, false), -1);
    EXPECT_EQ(Texture_SlotCount(), before);
}

// The expected identifiers 0 to 9 hold only if the slot table is empty when the test starts.
TEST_F(TextureSlotTest, SlotsAreCheckedAndReusedLowestFirst) {
    EXPECT_FALSE(Texture_Exists(-1));
    EXPECT_FALSE(Texture_Exists(0));
    std::vector<int32_t> ids;
    for (int i = 0; i < 10; i++) ids.push_back(Texture_CreateEmpty(4, 4, false));
    for (int i = 0; i < 10; i++) EXPECT_EQ(ids[i], i);
    // The count is one past the last valid identifier, so it must itself be refused.
    EXPECT_FALSE(Texture_Exists(Texture_SlotCount()));
    Texture_Delete(3);
    EXPECT_FALSE(Texture_Exists(3));
    EXPECT_EQ(Texture_GetNative(3), nullptr);
    // A deleted slot and an identifier out of range both give an extent of 1.0, so callers get a
    // usable number without checking first.
    EXPECT_FLOAT_EQ(Texture_GetWidthUV(3), 1.0f);
    EXPECT_FLOAT_EQ(Texture_GetHeightUV(-7), 1.0f);
    Texture_Delete(3);  // twice is harmless
    // The hole left at 3 is filled before the table grows, so an old identifier can come to name a
    // new texture. The count stays 10.
    EXPECT_EQ(Texture_CreateEmpty(4, 4, false), 3);
    EXPECT_EQ(Texture_SlotCount(), 10);
}

TEST_F(TextureSlotTest, RawPagesTurnTheirPixelsIntoDeviceOrderWithoutChangingTheData) {
    // 32-bit: bytes R, G, B, A become B, G, R, A.
    std::vector<uint8_t> raw32 = RawPage(1, 1, 0, {1, 2, 3, 4});
    // Kept for comparison: the reordering has to happen in the record's own pixels, not in the
    // caller's buffer.
    const std::vector<uint8_t> kept32 = raw32;
    int32_t id = Texture_CreateFromData(raw32.data(), static_cast<uint32_t>(raw32.size()));
    ASSERT_TRUE(Texture_Exists(id));
    TextureRecord* record = Texture_GetNative(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->format, TEXFMT_A8R8G8B8);
    EXPECT_EQ(std::vector<uint8_t>(record->pixels, record->pixels + 4), (std::vector<uint8_t>{3, 2, 1, 4}));
    EXPECT_EQ(raw32, kept32);
    EXPECT_EQ(Texture_GetSlot(id)->width, 1);

    // 16-bit: the word 0x1234 becomes 0x4321 (alpha moves to the top nibble).
    std::vector<uint8_t> raw16 = RawPage(2, 1, 1, {0x34, 0x12, 0xF0, 0x0F});
    // The four nibbles are reversed: the lowest is alpha, then red, green and blue. The second
    // word, 0x0FF0, reads the same both ways and so stays as it is.
    id = Texture_CreateFromData(raw16.data(), static_cast<uint32_t>(raw16.size()));
    record = Texture_GetNative(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->format, TEXFMT_A4R4G4B4);
    uint16_t first, second;
    std::memcpy(&first, record->pixels, 2);
    std::memcpy(&second, record->pixels + 2, 2);
    EXPECT_EQ(first, 0x4321);
    EXPECT_EQ(second, 0x0FF0);
    // The device texture received the same words.
    DeviceLockedRect locked;
    ASSERT_TRUE(Device_Succeeded(record->texture->LockRect(0, &locked, nullptr, DLOCK_READONLY)));
    std::memcpy(&first, locked.bits, 2);
    record->texture->UnlockRect(0);
    EXPECT_EQ(first, 0x4321);
}

TEST_F(TextureSlotTest, BadRawPagesAreRefused) {
    TextureImageInfo info;
    // Kinds 0 and 1 are the 32-bit and 16-bit forms used above; 2 is neither.
    std::vector<uint8_t> otherKind = RawPage(1, 1, 2, {0, 0, 0, 0});
    EXPECT_EQ(Texture_CreateFromFileData(otherKind.data(), static_cast<uint32_t>(otherKind.size()), &info, 6, false),
              nullptr);
    // A 4 x 4 page of 32-bit pixels needs 64 bytes, so 63 is one short.
    std::vector<uint8_t> shortPixels = RawPage(4, 4, 0, std::vector<uint8_t>(63));
    EXPECT_EQ(Texture_CreateFromFileData(shortPixels.data(), static_cast<uint32_t>(shortPixels.size()), &info, 6,
                                         false),
              nullptr);
    std::vector<uint8_t> header = RawPage(1, 1, 0, {});
    // Only 10 of the 16 header bytes are offered, so kind and part of the height are cut off.
    EXPECT_EQ(Texture_CreateFromFileData(header.data(), 10, &info, 6, false), nullptr);
    // A file that decodes as nothing still takes a slot, without a texture.
    std::vector<uint8_t> junk = {'J', 'U', 'N', 'K', 1, 2, 3};
    int32_t id = Texture_CreateFromData(junk.data(), static_cast<uint32_t>(junk.size()));
    // Texture_Exists is true and the record is not null here, yet the device texture is. Code that
    // needs the texture has to test that pointer as well.
    EXPECT_TRUE(Texture_Exists(id));
    ASSERT_NE(Texture_GetNative(id), nullptr);
    EXPECT_EQ(Texture_GetNative(id)->texture, nullptr);
}

TEST_F(TextureSlotTest, PicturesWiderThanTheLargestTextureAreCutNotOverrun) {
    std::vector<uint32_t> pixels(5000 * 2, 0xFF00FF00u);
    // Index 4095 is the last column of row 0 that survives the cut, so the white pixel must keep
    // its place.
    pixels[4095] = 0xFFFFFFFFu;
    TextureImageInfo info;
    TextureRecord* record = Texture_CreateFromRaw(pixels.data(), 5000, 2, &info);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(info.width, 4096u);
    EXPECT_EQ(info.height, 2u);
    uint32_t last;
    std::memcpy(&last, record->pixels + 4095 * 4, 4);
    EXPECT_EQ(last, 0xFFFFFFFFu);
    std::memcpy(&last, record->pixels + 4096 * 4, 4);  // row 1 starts with the source's row 1
    EXPECT_EQ(last, 0xFF00FF00u);
    // This record was made directly and not through a slot, so the test frees it itself.
    Texture_Free(record);
}

TEST_F(TextureSlotTest, BitmapsAndAlphaMapsBecomeTextures) {
    CBitmap32 bitmap(3, 2, 0x0000FF);
    int32_t id = Texture_CreateFromBitmap32(&bitmap);
    ASSERT_TRUE(Texture_Exists(id));
    TextureSlot* slot = Texture_GetSlot(id);
    EXPECT_EQ(slot->width, 3);
    EXPECT_FLOAT_EQ(slot->texelWidth, 1.0f / 4);
    uint32_t word;
    std::memcpy(&word, slot->record->pixels, 4);
    EXPECT_EQ(word, 0xFFFF0000u);  // red with red in the low byte of the script colour
    EXPECT_EQ(Texture_CreateFromBitmap32(nullptr), -1);
    CBitmap32 invalid;
    EXPECT_EQ(Texture_CreateFromBitmap32(&invalid), -1);

    const uint8_t alpha[6] = {0, 50, 100, 150, 200, 255};
    id = Texture_CreateFromAlpha8(3, 2, alpha);
    ASSERT_TRUE(Texture_Exists(id));
    TextureRecord* record = Texture_GetNative(id);
    // The source is 3 wide and the texture 4, so rows must be copied one at a time. Row 1, column
    // 1 is alpha[1 * 3 + 1] = 200 = 0xC8 in the source, and byte (1 * 4 + 1) * 4 = 20 in the
    // record. The colour is filled with white.
    std::memcpy(&word, record->pixels + 4 * 4 + 4, 4);  // row 1 of a 4-wide texture, column 1
    EXPECT_EQ(word, 0xC8FFFFFFu);
}

// A ninth push and a ninth pop both fail and leave the count at its limit, 8 or 0.
TEST_F(TextureSlotTest, RenderTargetStackHoldsEightLevels) {
    for (int level = 0; level < 8; level++) EXPECT_TRUE(RenderTarget_Push()) << level;
    EXPECT_FALSE(RenderTarget_Push());
    EXPECT_EQ(GR_TargetStack.count, 8);
    for (int level = 0; level < 8; level++) EXPECT_TRUE(RenderTarget_Pop());
    EXPECT_FALSE(RenderTarget_Pop());
    EXPECT_EQ(GR_TargetStack.count, 0);
}

TEST_F(TextureSlotTest, SwapCounterCountsOnlyChanges) {
    TextureRecord* a = Texture_GetNative(Texture_CreateEmpty(4, 4, false));
    TextureRecord* b = Texture_GetNative(Texture_CreateEmpty(4, 4, false));
    Texture_SetStage(0, a);
    // The baseline is read after the first set, so whatever was bound before does not matter.
    uint32_t start = Texture_SwapCount;
    Texture_SetStage(0, a);
    // The same texture on another stage adds nothing.
    Texture_SetStage(3, a);
    EXPECT_EQ(Texture_SwapCount, start);
    Texture_SetStage(1, b);
    EXPECT_EQ(Texture_SwapCount, start + 1);
    // The texture differs from b, set just before, so the unchanged count comes from the stage
    // number.
    Texture_SetStage(9, a);  // no such stage
    EXPECT_EQ(Texture_SwapCount, start + 1);
}

TEST_F(TextureSlotTest, TextureReadBackIsTheSizeAskedForAndZeroPastTheEdge) {
    std::vector<uint32_t> pixels(4 * 4);
    for (uint32_t i = 0; i < pixels.size(); i++) pixels[i] = 0xFF000000u | i;
    TextureImageInfo info;
    TextureRecord* record = Texture_CreateFromRaw(pixels.data(), 4, 4, &info);
    ASSERT_NE(record, nullptr);
    // Reading starts at column 2 of row 3, index 3 * 4 + 2 = 14. Only 14 and 15 lie inside; the
    // other two columns and the whole second row are zero. The caller frees the buffer.
    uint8_t* read = GR_ReadTexturePixels(record, 2, 3, 4, 2);
    ASSERT_NE(read, nullptr);
    std::vector<uint32_t> words(8);
    std::memcpy(words.data(), read, 32);
    Memory_Free(read);
    EXPECT_EQ(words, (std::vector<uint32_t>{0xFF00000Eu, 0xFF00000Fu, 0, 0, 0, 0, 0, 0}));
    // Column 4 is the first past the edge. With no overlap at all the result is null, not a zeroed
    // buffer.
    EXPECT_EQ(GR_ReadTexturePixels(record, 4, 0, 2, 2), nullptr);
    EXPECT_EQ(GR_ReadTexturePixels(record, 0, 0, 0, 2), nullptr);
    EXPECT_EQ(GR_ReadTexturePixels(nullptr, 0, 0, 1, 1), nullptr);

    // A 16-bit page reads back as pixel words.
    std::vector<uint8_t> raw16 = RawPage(1, 1, 1, {0x8F, 0xF4});  // alpha F, red 8, green 4, blue F
    int32_t id = Texture_CreateFromData(raw16.data(), static_cast<uint32_t>(raw16.size()));
    read = GR_ReadTexturePixels(Texture_GetNative(id), 0, 0, 1, 1);
    ASSERT_NE(read, nullptr);
    // Bytes come in the order blue, green, red, alpha, and each nibble is doubled: 4 becomes 0x44.
    EXPECT_EQ((std::vector<uint8_t>(read, read + 4)), (std::vector<uint8_t>{0xFF, 0x44, 0x88, 0xFF}));
    Memory_Free(read);
    Texture_Free(record);
}

TEST_F(TextureSlotTest, BuiltinImagesComeFromTheirTableOnly) {
    // One entry: a 4 x 4 DXT5 image, every texel the first colour with alpha a0.
    std::vector<uint8_t> dds(128 + 16, 0);
    std::memcpy(dds.data(), "DDS ", 4);
    dds[4] = 124;
    dds[12] = 4;  // height
    dds[16] = 4;  // width
    dds[80] = 0x4;
    std::memcpy(&dds[84], "DXT5", 4);
    dds[128] = 0x80;  // a0
    dds[129] = 0x00;  // a1, index bits 0: a0
    dds[136] = 0x00;
    dds[137] = 0xF8;  // colour 0 = pure red 565
    // Three little-endian words: the entry count 1, the entry's size, filled in below as 144, and
    // its offset 12, just past these words.
    std::vector<uint8_t> table = {1, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0};
    table[4] = static_cast<uint8_t>(dds.size());
    table.insert(table.end(), dds.begin(), dds.end());
    // The table is read in place, as the later change to its size byte shows. It must be complete
    // before this call, since growing the vector could move it.
    Textures_SetBuiltinImages(table.data(), static_cast<uint32_t>(table.size()));
    TextureRecord* record = Texture_CreateBuiltin(0);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->texture, nullptr);
    EXPECT_EQ(record->Width(), 4u);
    uint32_t word;
    std::vector<uint8_t> pixels = DevicePixels(record);
    ASSERT_GE(pixels.size(), 4u);
    std::memcpy(&word, pixels.data(), 4);
    EXPECT_EQ(word, 0x80FF0000u);
    Texture_Free(record);
    EXPECT_EQ(Texture_CreateBuiltin(1), nullptr);
    EXPECT_EQ(Texture_CreateBuiltin(-1), nullptr);
    // An entry that reaches past the table is refused.
    table[4] = 0xFF;
    // The size is now 255, and 12 + 255 = 267 passes the table's 156 bytes.
    EXPECT_EQ(Texture_CreateBuiltin(0), nullptr);
    // Detaches the table before the local vector is destroyed; otherwise later lookups would read
    // freed memory.
    Textures_SetBuiltinImages(nullptr, 0);
}

// Script colours hold red in the low byte, so 0x123456 turns into 0x563412. Alpha 0.5 gives 127.5,
// cut to 0x7F. Values outside 0 to 1 are limited, and NaN gives alpha 0.
TEST_F(TextureSlotTest, ColourConversionTruncatesAndLimitsTheAlpha) {
    EXPECT_EQ(GR_ColourToARGB(0x0000FF, 1.0), 0xFFFF0000u);
    EXPECT_EQ(GR_ColourToARGB(0x123456, 0.5), 0x7F563412u);
    EXPECT_EQ(GR_ColourToARGB(0xFFFFFF, 2.0), 0xFFFFFFFFu);
    EXPECT_EQ(GR_ColourToARGB(0xFFFFFF, -1.0), 0x00FFFFFFu);
    EXPECT_EQ(GR_ColourToARGB(0, std::nan("")), 0u);
}

}  // namespace
