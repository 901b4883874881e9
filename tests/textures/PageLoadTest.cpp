// The texture pages of a container built by the builder: each TXTR page
// becomes a texture slot, the TPAG entries name their pages' slots, and
// page-entry handles name table entries.
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_Crc32.h"
#include "Linux/SystemM.h"
#include "Files/Runner/Runner_Load.h"
#include "Platform/MemoryManager.h"
#include "tests/textures/TexturesSupport.h"

namespace {

class PageLoadTest : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        Form_ClearChunkReaders();
        Textures_InstallPageCreator();
        container = ReadFileBytes(PICTURES_CONTAINER);
        ASSERT_FALSE(container.empty());
    }
    void TearDown() override {
        Runtime_Reset();
        TexturePages_SetCreator(nullptr);
        TextureTest::TearDown();
    }

    bool Load() {
        testing::internal::CaptureStdout();
        bool ok = RunnerLoadGame_FromMemory(container.data(), static_cast<uint32_t>(container.size()), "p.hgd") &&
                  Form_PreLoad() && LoadGameData();
        log = testing::internal::GetCapturedStdout();
        return ok;
    }

    // The page number each TPAG entry holds in the file.
    std::vector<int16_t> FilePages() {
        std::vector<int16_t> pages;
        for (uint32_t offset : Form_PageEntries().offsets)
            pages.push_back(static_cast<int16_t>(container[offset + 20] | container[offset + 21] << 8));
        return pages;
    }

    std::vector<uint8_t> container;
    std::string log;
};

TEST_F(PageLoadTest, PagesBecomeSlotsAndEntriesNameThem) {
    ASSERT_TRUE(Load()) << Form_LoadError();
    std::vector<TexturePage>& pages = Form_TexturePages();
    ASSERT_GE(pages.size(), 2u) << "the fixture spreads over several pages";
    for (size_t p = 0; p < pages.size(); p++) {
        EXPECT_EQ(pages[p].slot, static_cast<int32_t>(p)) << "pages made first in an empty table";
        TextureSlot* slot = Texture_GetSlot(static_cast<int32_t>(p));
        ASSERT_NE(slot, nullptr);
        // Pages are as large as their pictures need, at most the fixture's 64.
        EXPECT_LE(slot->width, 64);
        EXPECT_LE(slot->height, 64);
        EXPECT_FLOAT_EQ(slot->texelWidth, 1.0f / slot->width);
        EXPECT_FLOAT_EQ(slot->texelHeight, 1.0f / slot->height);
        ASSERT_NE(slot->record, nullptr);
        ASSERT_NE(slot->record->texture, nullptr) << "the page's PNG decoded";
    }
    std::vector<int16_t> filePages = FilePages();
    const std::vector<TPageEntry>& entries = Form_PageEntries().entries;
    ASSERT_EQ(filePages.size(), entries.size());
    for (size_t i = 0; i < entries.size(); i++) EXPECT_EQ(entries[i].texture, pages[filePages[i]].slot) << i;
    EXPECT_EQ(log.find("what!!!!"), std::string::npos);

    // The picture of spr_tall (40 x 48, yellow) lies on its page as drawn.
    bool found = false;
    for (const TPageEntry& e : entries) {
        if (e.untrimmedW != 40 || e.untrimmedH != 48) continue;
        found = true;
        TextureRecord* page = Texture_GetNative(e.texture);
        std::vector<uint8_t> pixels = DevicePixels(page);
        size_t at = (static_cast<size_t>(e.y + 10) * page->Width() + e.x + 10) * 4;
        ASSERT_LE(at + 4, pixels.size());
        uint32_t word;
        std::memcpy(&word, pixels.data() + at, 4);
        EXPECT_EQ(word, 0xFFFFFF00u);
    }
    EXPECT_TRUE(found);
}

// A page is checked as the game data loads but made on the device only
// when it is first asked for, and then once.
TEST_F(PageLoadTest, APageIsMadeOnTheDeviceWhenFirstAskedFor) {
    ASSERT_TRUE(Load()) << Form_LoadError();
    auto records = [] {
        int n = 0;
        for (TextureRecord* r = Texture_FirstRecord(); r; r = r->next) n++;
        return n;
    };
    int before = records();
    ASSERT_TRUE(Texture_Exists(1));
    TextureRecord* page = Texture_GetNative(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(records(), before + 1);
    EXPECT_EQ(Texture_GetNative(1), page);
    EXPECT_EQ(Texture_GetSlot(1)->record, page);
    EXPECT_EQ(records(), before + 1);
}

// On a device that leaves out quads that change nothing, a quad of an entry
// drawn without alpha under normal blending neither decodes its page nor
// reaches the batch; a device that records every call gets it all the same.
TEST_F(PageLoadTest, AQuadLeftOutDecodesNoPage) {
    ASSERT_TRUE(Load()) << Form_LoadError();
    auto records = [] {
        int n = 0;
        for (TextureRecord* r = Texture_FirstRecord(); r; r = r->next) n++;
        return n;
    };
    TPageEntry* entry = &Form_PageEntries().entries[0];
    int before = records();
    GR_Display.caps.unseenQuadsLeftOut = true;
    ForgetVertices();
    EXPECT_TRUE(GR_TPE_DrawExt(entry, 0, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 0));
    EXPECT_TRUE(GR_TPE_DrawPart(entry, 0, 0, 4, 4, 10, 10, 1, 1, 0, 0xFFFFFF, 0));
    EXPECT_TRUE(BatchVertices().empty());
    EXPECT_EQ(records(), before) << "no page was decoded";
    EXPECT_TRUE(GR_TPE_DrawExt(entry, 0, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 0.5f));
    EXPECT_EQ(BatchVertices().size(), 6u);
    EXPECT_EQ(records(), before + 1);
    GR_Display.caps.unseenQuadsLeftOut = false;
    ForgetVertices();
    EXPECT_TRUE(GR_TPE_DrawExt(entry, 0, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 0));
    EXPECT_EQ(BatchVertices().size(), 6u);
}

// With keeping on, a later load of the same game data makes its pages from
// the pictures kept by the first: the same pixels, the same sizes, and
// nothing counted in the memory report for what is kept.
TEST_F(PageLoadTest, KeptPicturesMakeTheSamePagesAsADecode) {
    auto pagePixels = [] {
        std::vector<std::vector<uint8_t>> all;
        for (const TexturePage& page : Form_TexturePages()) {
            TextureRecord* record = Texture_GetNative(page.slot);
            EXPECT_NE(record, nullptr);
            all.push_back(DevicePixels(record));
        }
        return all;
    };
    ASSERT_TRUE(Load()) << Form_LoadError();
    uint64_t start = Memory_Total();
    std::vector<std::vector<uint8_t>> decoded = pagePixels();
    uint64_t made = Memory_Total() - start;  // the pages live in the device: no memory copies
    ASSERT_FALSE(decoded.empty());
    for (const std::vector<uint8_t>& page : decoded) EXPECT_FALSE(page.empty());
    Runtime_Reset();
    Form_ClearChunkReaders();
    Textures_InstallPageCreator();

    Texture_KeepDecodedPages(uint64_t{64} << 20);
    for (int load = 0; load < 2; load++) {
        ASSERT_TRUE(Load()) << Form_LoadError();
        uint64_t before = Memory_Total();
        EXPECT_EQ(pagePixels(), decoded) << "load " << load;
        EXPECT_EQ(Memory_Total() - before, made) << "load " << load << ": the kept pictures are not reported";
        Runtime_Reset();
        Form_ClearChunkReaders();
        Textures_InstallPageCreator();
    }
    Texture_KeepDecodedPages(0);
}

TEST_F(PageLoadTest, PageEntryHandlesNameTableEntries) {
    ASSERT_TRUE(Load()) << Form_LoadError();
    std::vector<TPageEntry>& entries = Form_PageEntries().entries;
    ASSERT_FALSE(entries.empty());
    for (size_t i = 0; i < entries.size(); i++) {
        int64_t handle = TPageEntry_GetHandle(&entries[i]);
        EXPECT_GT(handle, 16384);
        EXPECT_GT(handle, Texture_SlotCount());
        double script = static_cast<double>(handle);  // as a script holds it
        EXPECT_EQ(TPageEntry_FromHandle(static_cast<int64_t>(script)), &entries[i]);
        EXPECT_EQ(TPageEntry_AtOffset(Form_PageEntries().offsets[i]), &entries[i]);
    }
    EXPECT_EQ(TPageEntry_FromHandle(TEXTURE_PAGE_HANDLE_BASE + static_cast<int64_t>(entries.size())), nullptr);
    EXPECT_EQ(TPageEntry_FromHandle(16385), nullptr);
    EXPECT_EQ(TPageEntry_FromHandle(-1), nullptr);
    TPageEntry loose;
    EXPECT_EQ(TPageEntry_GetHandle(&loose), -1);
    EXPECT_EQ(TPageEntry_GetHandle(nullptr), -1);
    EXPECT_EQ(TPageEntry_AtOffset(0), nullptr);
    EXPECT_EQ(TPageEntry_AtOffset(3), nullptr);
}

TEST_F(PageLoadTest, UnloadingTheGameDataFreesThePages) {
    ASSERT_TRUE(Load()) << Form_LoadError();
    int32_t pages = static_cast<int32_t>(Form_TexturePages().size());
    Form_Unload();
    for (int32_t p = 0; p < pages; p++) EXPECT_FALSE(Texture_Exists(p));
}

TEST_F(PageLoadTest, APageThatDoesNotDecodeRefusesTheLoad) {
    std::vector<size_t> images;
    for (size_t i = 0; i + 8 < container.size(); i++)
        if (std::memcmp(&container[i], "\x89PNG\r\n", 6) == 0) images.push_back(i);
    ASSERT_GE(images.size(), 2u);
    size_t idat = images[1];
    while (idat + 4 < container.size() && std::memcmp(&container[idat], "IDAT", 4) != 0) idat++;
    struct Case {
        const char* label;
        size_t at;        // the byte of the second page that is changed
        const char* why;  // what the error says
    };
    const Case cases[] = {
        {"the header's checksum", images[1] + 29, "IHDR: CRC error"},
        {"the compressed pixels", idat + 6, "IDAT"},
    };
    const std::vector<uint8_t> good = container;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        container = good;
        container[c.at] ^= 0x55;
        EXPECT_FALSE(Load());
        const std::string& error = Form_LoadError();
        EXPECT_NE(error.find("TXTR: page 1's image does not decode"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // The page made before it went with the refused load.
        EXPECT_FALSE(Texture_Exists(0));
        EXPECT_TRUE(Form_TexturePages().empty());
    }
}

// A page whose layout is right but whose compressed pixels do not inflate
// loads, as nothing at load inflates it; the first draw from it refuses it:
// nothing is drawn, the error names the page and why and ends the game, and
// the page gives no texture from then on (and is not reported again).
TEST_F(PageLoadTest, APageThatFailsToDecodeWhenFirstDrawnEndsTheGame) {
    std::vector<size_t> images;
    for (size_t i = 0; i + 8 < container.size(); i++)
        if (std::memcmp(&container[i], "\x89PNG\r\n", 6) == 0) images.push_back(i);
    ASSERT_GE(images.size(), 2u);
    size_t idat = images[1];
    while (idat + 4 < container.size() && std::memcmp(&container[idat], "IDAT", 4) != 0) idat++;
    uint32_t length = uint32_t{container[idat - 4]} << 24 | uint32_t{container[idat - 3]} << 16 |
                      uint32_t{container[idat - 2]} << 8 | container[idat - 1];
    container[idat + 6] = 0x07;  // the first deflate block: a block type that does not exist
    uint32_t crc = ~CRC32_OfBytes(&container[idat], static_cast<int32_t>(length + 4));
    for (int i = 0; i < 4; i++) container[idat + 4 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));

    ASSERT_TRUE(Load()) << Form_LoadError();
    int32_t slot = Form_TexturePages()[1].slot;
    TPageEntry* entry = nullptr;
    for (TPageEntry& e : Form_PageEntries().entries)
        if (e.texture == slot) entry = &e;
    ASSERT_NE(entry, nullptr);
    Error_Reset();
    Run_RoomRequest = ROOM_REQUEST_NONE;
    ForgetVertices();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GR_TPE_Draw(entry, 10, 10));
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(BatchVertices().empty()) << "nothing of the page is drawn";
    EXPECT_NE(output.find("ERROR!!! :: "), std::string::npos) << output;
    EXPECT_NE(output.find("TXTR: page 1's image does not decode (the PNG does not decode: "), std::string::npos)
        << output;
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT) << "the game ends";
    EXPECT_TRUE(Texture_Exists(slot));
    Error_Reset();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Texture_GetSlot(slot), nullptr);
    EXPECT_EQ(Texture_GetNative(slot), nullptr);
    EXPECT_FALSE(GR_TPE_Draw(entry, 10, 10));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "reported once";
    // The other pages draw as ever.
    TextureSlot* first = Texture_GetSlot(Form_TexturePages()[0].slot);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->record->texture, nullptr);
    Error_Reset();
    Run_RoomRequest = ROOM_REQUEST_NONE;
    System_TakeQuit();
}

}  // namespace
