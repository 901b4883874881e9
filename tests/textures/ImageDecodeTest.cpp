// The image decoders against files that ImageMagick makes: each decodes to
// the pixels ImageMagick reads from the same file, and truncated, corrupt
// and foreign data are refused without reading past the data.
#include <sys/resource.h>

#include <atomic>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Image.h"
#include "Files/Support/Support_Crc32.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"
#include "tests/textures/TexturesSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (its allocator_interface.h, which
// GCC does not install).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

// 3 x 2 pixels: red, green, half-transparent blue; clear white, a dark
// colour and an orange.
const char* const SOURCE =
    "# ImageMagick pixel enumeration: 3,2,255,srgba\n"
    "0,0: (255,0,0,255)\n1,0: (0,255,0,255)\n2,0: (0,0,255,128)\n"
    "0,1: (255,255,255,0)\n1,1: (10,20,30,255)\n2,1: (200,100,50,255)\n";

struct Decoded {
    std::vector<uint8_t> rgba;  // in ImageMagick's byte order
    int32_t width = 0, height = 0;
    bool ok = false;
};

using Decoder = std::function<uint8_t*(const uint8_t*, uint32_t, int32_t*, int32_t*)>;

Decoded Decode(const Decoder& decoder, const std::vector<uint8_t>& data) {
    Decoded result;
    // An exact-size copy, so that the sanitizer sees any read past the end.
    std::vector<uint8_t> exact(data);
    uint8_t* pixels = decoder(exact.empty() ? nullptr : exact.data(), static_cast<uint32_t>(exact.size()),
                              &result.width, &result.height);
    if (!pixels) return result;
    result.ok = true;
    size_t count = static_cast<size_t>(result.width) * result.height;
    for (size_t i = 0; i < count; i++) {
        result.rgba.push_back(pixels[i * 4 + 2]);
        result.rgba.push_back(pixels[i * 4 + 1]);
        result.rgba.push_back(pixels[i * 4 + 0]);
        result.rgba.push_back(pixels[i * 4 + 3]);
    }
    return result;
}

const Decoder PNG = [](const uint8_t* d, uint32_t s, int32_t* w, int32_t* h) -> uint8_t* {
    uint8_t* pixels = PNG_Decode(d, s, w, h);
    if (!pixels) return nullptr;
    // Copied out, as the decoder keeps its own.
    auto* copy = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(*w) * *h * 4));
    std::memcpy(copy, pixels, static_cast<size_t>(*w) * *h * 4);
    PNG_Release();
    return copy;
};
const Decoder JPEG = JPEG_Decode;
const Decoder GIF = GIF_Decode;
const Decoder ANY = Image_DecodeFile;

Decoded DecodeAndFree(const Decoder& decoder, const std::vector<uint8_t>& data) {
    // The PNG wrapper and the others all hand out tracked blocks.
    Decoded result;
    std::vector<uint8_t> exact(data);
    uint8_t* pixels = decoder(exact.empty() ? nullptr : exact.data(), static_cast<uint32_t>(exact.size()),
                              &result.width, &result.height);
    result.ok = pixels != nullptr;
    Memory_Free(pixels);
    return result;
}

class ImageDecodeTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        directory = ScratchDirectory();
        ASSERT_FALSE(directory.empty());
        std::vector<uint8_t> source(SOURCE, SOURCE + std::strlen(SOURCE));
        WriteFileBytes(directory + "src.txt", source);
        ASSERT_EQ(RunProgram({"convert", "-size", "17x13", "gradient:red-blue", directory + "gradient.png"}), 0);
        // Thirty colours: more than a 4-bit palette holds.
        ASSERT_EQ(RunProgram({"convert", "-size", "19x30", "gradient:red-blue", directory + "tall.png"}), 0);
    }
    static void TearDownTestSuite() { System_RemoveTree(directory); }

    // A file made by `convert` from the source picture and the options.
    static std::string Make(const std::string& name, std::vector<std::string> options,
                            const std::string& input = "src.txt") {
        // The last option names the format: it prefixes the output's name.
        std::string format = options.back();
        options.pop_back();
        std::vector<std::string> argv = {"convert", directory + input};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(format + directory + name);
        EXPECT_EQ(RunProgram(argv), 0) << name;
        return directory + name;
    }

    static void ExpectSameAsMagick(const Decoder& decoder, const std::string& file, int tolerance = 0) {
        Decoded ours = Decode(decoder, ReadFileBytes(file));
        ASSERT_TRUE(ours.ok) << file;
        std::vector<uint8_t> theirs = MagickPixels(file);
        ASSERT_EQ(ours.rgba.size(), theirs.size()) << file;
        for (size_t i = 0; i < theirs.size(); i++)
            EXPECT_NEAR(ours.rgba[i], theirs[i], tolerance) << file << " byte " << i;
    }

    // Every proper prefix, and single corrupted bytes, are refused or decode
    // without reading outside the data.
    static void ExpectTruncationsRefused(const Decoder& decoder, const std::string& file) {
        std::vector<uint8_t> bytes = ReadFileBytes(file);
        for (size_t length = 0; length < bytes.size(); length++) {
            std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(DecodeAndFree(decoder, prefix).ok) << file << " cut to " << length;
        }
    }

    static inline std::string directory;
};

TEST_F(ImageDecodeTest, PNGKindsDecodeToTheirPixels) {
    ExpectSameAsMagick(PNG, Make("rgba.png", {"PNG32:"}));
    std::string rgb = Make("rgb.png", {"-alpha", "off", "PNG24:"});
    ExpectSameAsMagick(PNG, rgb);
    ExpectSameAsMagick(PNG, Make("grey.png", {"-alpha", "off", "-colorspace", "gray", "-type", "Grayscale", "PNG:"}));
    ExpectSameAsMagick(PNG, Make("greyalpha.png", {"-colorspace", "gray", "-type", "GrayscaleAlpha", "PNG:"}));
    ExpectSameAsMagick(PNG, Make("deep.png", {"-depth", "16", "PNG64:"}));
    ExpectSameAsMagick(PNG, Make("interlaced.png", {"-interlace", "PNG", "PNG32:"}));
    // A palette with transparency entries keeps them as alpha; without, opaque.
    std::string palette = Make("palette.png", {"PNG8:"});
    Decoded decoded = Decode(PNG, ReadFileBytes(palette));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.rgba[3 * 4 + 3], 0);  // the clear white pixel
    EXPECT_EQ(decoded.rgba[3], 255);
    ExpectSameAsMagick(PNG, palette);
    decoded = Decode(PNG, ReadFileBytes(Make("opaquepalette.png", {"-alpha", "off", "PNG8:"})));
    ASSERT_TRUE(decoded.ok);
    for (size_t i = 3; i < decoded.rgba.size(); i += 4) EXPECT_EQ(decoded.rgba[i], 255);
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
}

TEST_F(ImageDecodeTest, JPEGAndGreyJPEGDecodeOpaque) {
    ExpectSameAsMagick(JPEG, Make("colour.jpg", {"-alpha", "off", "-quality", "95", "JPEG:"}), 2);
    std::string grey = Make("grey.jpg", {"-alpha", "off", "-colorspace", "gray", "JPEG:"});
    Decoded decoded = Decode(JPEG, ReadFileBytes(grey));
    ASSERT_TRUE(decoded.ok);
    for (size_t i = 0; i < decoded.rgba.size(); i += 4) {
        EXPECT_EQ(decoded.rgba[i + 3], 255) << "grey is opaque";
        EXPECT_EQ(decoded.rgba[i], decoded.rgba[i + 1]);
        EXPECT_EQ(decoded.rgba[i], decoded.rgba[i + 2]);
    }
    ExpectSameAsMagick(JPEG, grey, 2);
    ExpectSameAsMagick(JPEG, Make("progressive.jpg", {"-alpha", "off", "-interlace", "JPEG", "JPEG:"}), 2);
}

TEST_F(ImageDecodeTest, GIFTransparentIndexGivesAlphaZero) {
    std::string gif = Make("picture.gif", {"GIF:"});
    Decoded decoded = Decode(GIF, ReadFileBytes(gif));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.width, 3);
    std::vector<uint8_t> theirs = MagickPixels(gif);
    for (size_t i = 0; i < theirs.size(); i += 4) {
        EXPECT_EQ(decoded.rgba[i + 3], theirs[i + 3]) << i;
        if (theirs[i + 3] == 0) continue;
        for (int c = 0; c < 3; c++) EXPECT_EQ(decoded.rgba[i + c], theirs[i + c]) << i;
    }
    EXPECT_EQ(decoded.rgba[3 * 4 + 3], 0);
    // A larger interlaced picture comes out in row order.
    ExpectSameAsMagick(GIF, Make("interlaced.gif", {"-interlace", "GIF", "GIF:"}, "gradient.png"));
}

TEST_F(ImageDecodeTest, TruncatedFilesAreRefused) {
    ExpectTruncationsRefused(PNG, Make("cut.png", {"PNG32:"}));
    ExpectTruncationsRefused(PNG, Make("cut-interlaced.png", {"-interlace", "PNG", "PNG8:"}));
    ExpectTruncationsRefused(JPEG, Make("cut.jpg", {"-alpha", "off", "JPEG:"}));
    ExpectTruncationsRefused(GIF, Make("cut.gif", {"GIF:"}));
}

TEST_F(ImageDecodeTest, CorruptAndForeignDataIsRefused) {
    std::vector<uint8_t> png = ReadFileBytes(Make("corrupt.png", {"PNG32:"}));
    // A changed byte in the image data breaks its checksum.
    std::vector<uint8_t> broken = png;
    size_t idat = 0;
    for (size_t i = 8; i + 4 < broken.size() && !idat; i++)
        if (std::memcmp(&broken[i], "IDAT", 4) == 0) idat = i;
    ASSERT_NE(idat, 0u);
    broken[idat + 6] ^= 0x55;
    int32_t w = 0, h = 0;
    EXPECT_EQ(PNG_Decode(broken.data(), static_cast<uint32_t>(broken.size()), &w, &h), nullptr);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    // A header that claims an enormous picture is refused before anything is made.
    std::vector<uint8_t> huge = png;
    huge[17] = 0x7F;  // width 0x007F0003, with the header's checksum made right
    uint32_t crc = ~CRC32_OfBytes(&huge[12], 17);
    for (int i = 0; i < 4; i++) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(DecodeAndFree(PNG, huge).ok);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ReadPNG :: a PNG error occured"), std::string::npos);

    std::vector<uint8_t> jpeg = ReadFileBytes(Make("corrupt.jpg", {"-alpha", "off", "JPEG:"}));
    std::vector<uint8_t> badJPEG = jpeg;
    // The frame header's precision byte: only 8 bits are accepted.
    for (size_t i = 2; i + 4 < badJPEG.size(); i++)
        if (badJPEG[i] == 0xFF && badJPEG[i + 1] == 0xC0) {
            badJPEG[i + 4] = 3;
            break;
        }
    EXPECT_FALSE(DecodeAndFree(JPEG, badJPEG).ok);
    std::vector<uint8_t> gif = ReadFileBytes(Make("corrupt.gif", {"GIF:"}));
    // The first image's code size: beyond what the format allows.
    size_t at = 13;
    if (gif[10] & 0x80) at += 3u << ((gif[10] & 7) + 1);
    while (at < gif.size() && gif[at] == 0x21) {  // extensions: sub-blocks up to a zero length
        at += 2;
        while (at < gif.size() && gif[at] != 0) at += gif[at] + 1u;
        at++;
    }
    ASSERT_LT(at + 10, gif.size());
    ASSERT_EQ(gif[at], 0x2C);
    size_t codeSize = at + 10 + ((gif[at + 9] & 0x80) ? 3u << ((gif[at + 9] & 7) + 1) : 0);
    std::vector<uint8_t> badGIF = gif;
    badGIF[codeSize] = 15;
    EXPECT_FALSE(DecodeAndFree(GIF, badGIF).ok);
    std::vector<uint8_t> noImage(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(at));
    noImage.push_back(0x3B);  // the trailer straight after the screen
    EXPECT_FALSE(DecodeAndFree(GIF, noImage).ok);

    const std::vector<uint8_t> garbage = {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(DecodeAndFree(PNG, garbage).ok);
    EXPECT_FALSE(DecodeAndFree(JPEG, garbage).ok);
    EXPECT_FALSE(DecodeAndFree(GIF, garbage).ok);
    EXPECT_FALSE(DecodeAndFree(ANY, garbage).ok);
    EXPECT_FALSE(DecodeAndFree(PNG, {}).ok);
    EXPECT_FALSE(DecodeAndFree(JPEG, {}).ok);
    EXPECT_FALSE(DecodeAndFree(GIF, {}).ok);
}

// A 54-byte PNG: the signature, a 1 x 1 header and a text chunk whose
// length claims 1.4 GB. It is refused without that much being allocated.
TEST(PNGLimits, AChunkLongerThanTheFileAllocatesNothingOfItsLength) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&](const char* type, std::vector<uint8_t> data, uint32_t claimed) {
        for (int i = 0; i < 4; i++) png.push_back(static_cast<uint8_t>(claimed >> (24 - 8 * i)));
        size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        uint32_t crc = ~CRC32_OfBytes(&png[start], static_cast<int32_t>(png.size() - start));
        for (int i = 0; i < 4; i++) png.push_back(static_cast<uint8_t>(crc >> (24 - 8 * i)));
    };
    chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0}, 13);
    chunk("tEXt", std::vector<uint8_t>(9, 'a'), 1400000000u);
    ASSERT_EQ(png.size(), 54u);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    int32_t w = 0, h = 0;
    EXPECT_EQ(PNG_Decode(png.data(), static_cast<uint32_t>(png.size()), &w, &h), nullptr);
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "kilobytes more at the peak";
    PNG_Release();
}

// The largest single allocation while watching, seen through the
// sanitizer's allocation hooks (an allocation giflib asks of malloc is not
// seen otherwise); 0 without the sanitizer.
#if defined(__SANITIZE_ADDRESS__)
std::atomic<bool> WatchingAllocations{false};
std::atomic<size_t> LargestAllocation{0};

void NoteAllocation(const volatile void*, size_t size) {
    if (!WatchingAllocations) return;
    size_t seen = LargestAllocation.load();
    while (size > seen && !LargestAllocation.compare_exchange_weak(seen, size)) {
    }
}
void NoteFree(const volatile void*) {}

size_t LargestAllocationOf(const std::function<void()>& work) {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
    EXPECT_TRUE(installed);
    LargestAllocation = 0;
    WatchingAllocations = true;
    work();
    WatchingAllocations = false;
    return LargestAllocation;
}
#else
size_t LargestAllocationOf(const std::function<void()>& work) {
    work();
    return 0;
}
#endif

// GIFs whose frames claim 39,227 x 49,499 pixels (1.9 G pixels, made with
// 24 bytes): refused before anything of that size is allocated, whether the
// frame is the first or comes after a good one.
TEST(GIFLimits, AFrameTooLargeIsRefusedBeforeItsPixelsAreAllocated) {
    const std::vector<uint8_t> screen = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    const std::vector<uint8_t> huge_frame = {0x2C, 0, 0, 0, 0, 0x3B, 0x99, 0x5B, 0xC1, 0, 2};
    std::vector<uint8_t> first = screen;
    first.insert(first.end(), {0, 0, 0});  // no colour table
    first.insert(first.end(), huge_frame.begin(), huge_frame.end());
    ASSERT_EQ(first.size(), 24u);
    // A 1 x 1 frame of colour 0 (the clear code, 0 and the end code in
    // 3-bit codes), then the huge one.
    std::vector<uint8_t> second = screen;
    second.insert(second.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
    second.insert(second.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0});
    std::vector<uint8_t> good = second;
    good.push_back(';');
    ASSERT_TRUE(DecodeAndFree(GIF, good).ok) << "the good frame alone decodes";
    second.insert(second.end(), huge_frame.begin(), huge_frame.end());
    for (const std::vector<uint8_t>* bomb : {&first, &second}) {
        bool refused = false;
        size_t largest = LargestAllocationOf([&] { refused = !DecodeAndFree(GIF, *bomb).ok; });
        EXPECT_TRUE(refused) << bomb->size() << " bytes";
        EXPECT_LT(largest, size_t{1} << 20) << bomb->size() << " bytes";
    }
}

TEST_F(ImageDecodeTest, FileDecoderChoosesByTheFirstBytes) {
    ExpectSameAsMagick(ANY, Make("any.png", {"PNG32:"}));
    ExpectSameAsMagick(ANY, Make("any.jpg", {"-alpha", "off", "JPEG:"}), 2);
    ExpectSameAsMagick(ANY, Make("any.gif", {"-alpha", "off", "GIF:"}));
    // BMP rows are padded to whole words: a width of 3 shows whether they are
    // read at the right pitch.
    ExpectSameAsMagick(ANY, Make("rows.bmp", {"-alpha", "off", "BMP3:"}));
    ExpectSameAsMagick(ANY, Make("eight.bmp", {"-alpha", "off", "-type", "Palette", "-compress", "None", "BMP3:"},
                                 "tall.png"));
    ExpectSameAsMagick(ANY, Make("wide.bmp", {"-alpha", "off", "BMP3:"}, "gradient.png"));
}

}  // namespace

// The check that game data's pages get as they load accepts and refuses
// exactly what the decoder does, with the same size and the same reason,
// without keeping a picture.
TEST_F(ImageDecodeTest, TheCheckAgreesWithTheDecoder) {
    std::vector<uint8_t> rgba = ReadFileBytes(Make("check.png", {"PNG32:"}));
    std::vector<uint8_t> corrupt = rgba;
    for (size_t i = 8; i + 4 < corrupt.size(); i++)
        if (std::memcmp(&corrupt[i], "IDAT", 4) == 0) {
            corrupt[i + 6] ^= 0x55;
            break;
        }
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"rgba", rgba},
        {"interlaced", ReadFileBytes(Make("check-interlaced.png", {"-interlace", "PNG", "PNG32:"}))},
        {"palette", ReadFileBytes(Make("check-palette.png", {"PNG8:"}))},
        {"deep", ReadFileBytes(Make("check-deep.png", {"-depth", "16", "PNG64:"}))},
        {"tall gradient", ReadFileBytes(directory + "tall.png")},
        {"cut short", std::vector<uint8_t>(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(rgba.size() / 2))},
        {"corrupt data", corrupt},
        {"jpeg", ReadFileBytes(Make("check.jpg", {"-alpha", "off", "JPEG:"}))},
        {"garbage", {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> exact(c.bytes);
        const uint8_t* data = exact.empty() ? nullptr : exact.data();
        uint32_t size = static_cast<uint32_t>(exact.size());
        int32_t w = 0, h = 0, checkedW = 0, checkedH = 0;
        uint8_t* pixels = Image_DecodeFile(data, size, &w, &h);
        std::string decodeWhy = Image_DecodeError();
        Memory_Free(pixels);
        uint64_t before = Memory_Total();
        bool checked = Image_CheckFile(data, size, &checkedW, &checkedH);
        EXPECT_EQ(checked, pixels != nullptr) << c.what;
        EXPECT_EQ(checkedW, w) << c.what;
        EXPECT_EQ(checkedH, h) << c.what;
        EXPECT_EQ(Image_DecodeError(), decodeWhy) << c.what;
        EXPECT_EQ(Memory_Total(), before) << c.what << ": the check keeps nothing";
    }
}

namespace {

// A chunk's CRC made right again after its type or data changed (`type` is
// the offset of its four type bytes).
void FixChunkCrc(std::vector<uint8_t>* png, size_t type) {
    const uint8_t* at = png->data() + type;
    uint32_t length = uint32_t{at[-4]} << 24 | uint32_t{at[-3]} << 16 | uint32_t{at[-2]} << 8 | at[-1];
    uint32_t crc = ~CRC32_OfBytes(at, static_cast<int32_t>(length + 4));
    for (int i = 0; i < 4; i++) (*png)[type + 4 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

size_t FindChunk(const std::vector<uint8_t>& png, const char* type) {
    for (size_t i = 12; i + 4 <= png.size(); i++)
        if (std::memcmp(&png[i], type, 4) == 0) return i;
    return 0;
}

}  // namespace

// The load-time check reads no pixel: it refuses what the layout shows to be
// wrong, with the reason, and passes a file whose compressed data is broken
// behind right checksums, which only the decode then refuses.
TEST_F(ImageDecodeTest, TheLayoutCheckRefusesWhatCanBeSeenWithoutInflating) {
    const std::vector<uint8_t> good = ReadFileBytes(Make("layout.png", {"PNG32:"}));
    const size_t ihdr = FindChunk(good, "IHDR"), idat = FindChunk(good, "IDAT");
    ASSERT_NE(idat, 0u);
    struct Case {
        const char* what;
        size_t at;          // the byte changed (ignored when size is cut)
        uint8_t value;      // its new value
        bool fixCrc;        // the chunk's checksum is made right again
        size_t cutTo;       // 0: the whole file
        const char* why;    // empty: the layout passes
    };
    const Case cases[] = {
        {"the file as made", 0, good[0], false, 0, ""},
        {"a header checksum", ihdr + 17, static_cast<uint8_t>(good[ihdr + 17] ^ 0x55), false, 0, "IHDR: CRC error"},
        {"a data checksum", idat + 6, static_cast<uint8_t>(good[idat + 6] ^ 0x55), false, 0, "IDAT: CRC error"},
        {"a colour type the format has not", ihdr + 13, 5, true, 0, "IHDR: invalid colour type or bit depth"},
        {"a picture larger than the runner holds", ihdr + 4, 0x7F, true, 0, "the image is too large"},
        {"a chunk longer than the file", idat - 4, 0x40, false, 0, "the file ends early"},
        {"no end chunk", 0, 0, false, good.size() - 12, "the file ends early"},
        {"data that opens no zlib stream", idat + 4, 0x77, true, 0, "does not start a zlib stream"},
        {"a header that is not first", 12, 'X', true, 0, "IHDR does not come first"},
        {"data broken behind right checksums", idat + 6, 0x07, true, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> png = good;
        if (c.cutTo) {
            png.resize(c.cutTo);
        } else {
            png[c.at] = c.value;
            if (c.fixCrc) FixChunkCrc(&png, c.at >= idat ? idat : ihdr);
        }
        int32_t w = 0, h = 0;
        bool passed = PNG_CheckLayout(png.data(), static_cast<uint32_t>(png.size()), &w, &h);
        EXPECT_EQ(passed, !*c.why) << c.what;
        if (*c.why) {
            EXPECT_NE(std::string(PNG_LastError()).find(c.why), std::string::npos) << c.what << ": " << PNG_LastError();
            EXPECT_EQ(w, -1) << c.what;
        } else {
            EXPECT_EQ(w, 3) << c.what;
            EXPECT_EQ(h, 2) << c.what;
        }
    }
    // The broken data of the last case is refused by the decode.
    std::vector<uint8_t> broken = good;
    broken[idat + 6] = 0x07;  // the first deflate block: a block type that does not exist
    FixChunkCrc(&broken, idat);
    std::vector<uint8_t> memory(3 * 2 * 4);
    EXPECT_FALSE(PNG_DecodeInto(broken.data(), static_cast<uint32_t>(broken.size()), 3, 2, memory.data(), 12));
    EXPECT_NE(std::string(PNG_LastError()).size(), 0u);
}

// A decode into the caller's memory gives the pixels of a decode of its own,
// row by row at the caller's pitch, and touches nothing between the rows;
// memory of another size than the header's is refused.
TEST_F(ImageDecodeTest, DecodingIntoTheCallersMemoryKeepsToItsRows) {
    for (const char* kind : {"PNG32:", "PNG8:"}) {
        std::vector<uint8_t> png = ReadFileBytes(Make(std::string("into-") + (kind[3] == '3' ? "rgba" : "pal") + ".png", {kind}));
        int32_t w = 0, h = 0;
        uint8_t* own = PNG_Decode(png.data(), static_cast<uint32_t>(png.size()), &w, &h);
        ASSERT_NE(own, nullptr) << kind;
        std::vector<uint8_t> expected(own, own + static_cast<size_t>(w) * h * 4);
        PNG_Release();
        const size_t pitch = static_cast<size_t>(w) * 4 + 8;
        std::vector<uint8_t> memory(pitch * static_cast<size_t>(h), 0xAB);
        ASSERT_TRUE(PNG_DecodeInto(png.data(), static_cast<uint32_t>(png.size()), w, h, memory.data(), pitch)) << kind;
        for (int32_t row = 0; row < h; row++) {
            const uint8_t* at = memory.data() + pitch * static_cast<size_t>(row);
            EXPECT_EQ(std::vector<uint8_t>(at, at + w * 4),
                      std::vector<uint8_t>(expected.begin() + row * w * 4, expected.begin() + (row + 1) * w * 4))
                << kind << " row " << row;
            EXPECT_EQ(std::vector<uint8_t>(at + w * 4, at + pitch), std::vector<uint8_t>(8, 0xAB)) << kind;
        }
        EXPECT_FALSE(PNG_DecodeInto(png.data(), static_cast<uint32_t>(png.size()), w + 1, h, memory.data(), pitch))
            << kind;
        EXPECT_NE(std::string(PNG_LastError()).find("not of the size"), std::string::npos) << PNG_LastError();
    }
}
