#include "Files/Graphics/Graphics_Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Runner/Runner_Container.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

namespace {

// A growable array of slot pointers (tracked blocks, as the memory report
// counts them).
TextureSlot** Slots = nullptr;
int32_t SlotCount = 0;

uint32_t GetPageWord(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

float Reciprocal(uint32_t size) { return size ? 1.0f / static_cast<float>(size) : 1.0f; }

void FillSlot(int32_t id, TextureRecord* record, int32_t width, int32_t height, uint32_t textureWidth,
              uint32_t textureHeight) {
    TextureSlot* slot = Slots[id];
    slot->record = record;
    slot->width = width;
    slot->height = height;
    slot->texelWidth = Reciprocal(textureWidth);
    slot->texelHeight = Reciprocal(textureHeight);
    slot->used = true;
}

bool IsRawPage(const uint8_t* data, uint32_t size) { return size >= 4 && std::memcmp(data, "RAW ", 4) == 0; }

// A page's size from what can be read without inflating it (the raw form's
// header, a PNG's layout): the game data's load stays as quick as reading
// it. A page that passes and still does not decode is refused when it is
// first used (Realise).
bool CheckPageImage(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, std::string* why,
                    bool checksums) {
    if (IsRawPage(data, size)) {
        uint32_t w = size >= 16 ? GetPageWord(data + 4) : 0, h = size >= 16 ? GetPageWord(data + 8) : 0;
        uint32_t kind = size >= 16 ? GetPageWord(data + 12) : 2;
        uint64_t bytes = uint64_t{w} * h * (kind == 0 ? 4 : 2);
        if (kind > 1 || w < 1 || h < 1 || w > 0x2000 || h > 0x2000 || bytes > size - 16) {
            *why = "the raw page's header is wrong or its pixels run past the data";
            return false;
        }
        *width = static_cast<int32_t>(w);
        *height = static_cast<int32_t>(h);
        return true;
    }
    if (!Image_CheckLayout(data, size, width, height, checksums) || *width < 1 || *height < 1) {
        *why = Image_DecodeError();
        return false;
    }
    return true;
}

// FNV-1a over the page's bytes and its length: the key of a kept picture.
uint64_t PageFingerprint(const uint8_t* data, uint32_t size) {
    uint64_t hash = 0xcbf29ce484222325ull ^ size;
    for (uint32_t i = 0; i < size; i++) hash = (hash ^ data[i]) * 0x100000001b3ull;
    return hash;
}

// Decoded pictures of pages, kept for the process while keeping is on
// (Texture_KeepDecodedPages), by their bytes: a process that starts the
// same game data again makes its page textures from these instead of
// decoding the pages anew. Plain memory, outside the memory report: they
// belong to no game.
struct DecodedPage {
    std::unique_ptr<uint8_t[]> pixels;
    int32_t width = 0, height = 0;
};
std::unordered_map<uint64_t, DecodedPage> DecodedPages;
uint64_t DecodedBudget = 0, DecodedBytes = 0;

// ---- Which page entries are wholly opaque ----------------------------------
//
// A page's picture is not kept once it is on the device, so its entries'
// alpha is looked at while it is decoded, band by band. An entry is opaque
// when every texel of its rectangle has full alpha and every texel of the
// ring round it (which a sample on a quad's edge can reach) has none or full.
// An entry on the page's edge, whose ring wraps round the page, counts as not
// opaque.
struct OpacityScan {
    int32_t width = 0, height = 0;
    std::vector<int32_t> entries;  // the page's entries, by index
    std::vector<bool> opaque;
};

std::vector<const TextureRecord*> OpacityFor;  // by entry index: the texture the answer holds for
std::vector<bool> OpacityOpaque;

OpacityScan BeginOpacityScan(int32_t slot, int32_t width, int32_t height) {
    OpacityScan scan;
    scan.width = width;
    scan.height = height;
    const std::vector<TPageEntry>& entries = Form_PageEntries().entries;
    for (size_t i = 0; i < entries.size(); i++) {
        const TPageEntry& e = entries[i];
        if (e.texture != slot) continue;
        scan.entries.push_back(static_cast<int32_t>(i));
        scan.opaque.push_back(e.w > 0 && e.h > 0 && e.x > 0 && e.y > 0 && e.x + e.w < width && e.y + e.h < height);
    }
    return scan;
}

// Rows first .. first + count - 1 of the page, `pitch` bytes apart.
void ScanOpacityBand(OpacityScan& scan, int32_t first, int32_t count, const uint8_t* rows, size_t pitch) {
    const std::vector<TPageEntry>& entries = Form_PageEntries().entries;
    for (size_t k = 0; k < scan.entries.size(); k++) {
        if (!scan.opaque[k]) continue;
        const TPageEntry& e = entries[static_cast<size_t>(scan.entries[k])];
        int32_t top = std::max<int32_t>(e.y - 1, first), bottom = std::min<int32_t>(e.y + e.h, first + count - 1);
        for (int32_t y = top; y <= bottom && scan.opaque[k]; y++) {
            const uint8_t* row = rows + pitch * static_cast<size_t>(y - first);
            bool ring_row = y < e.y || y >= e.y + e.h;
            for (int32_t x = e.x - 1; x <= e.x + e.w; x++) {
                uint8_t alpha = row[static_cast<size_t>(x) * 4 + 3];
                bool inside = !ring_row && x >= e.x && x < e.x + e.w;
                if (inside ? alpha != 0xFF : alpha != 0 && alpha != 0xFF) {
                    scan.opaque[k] = false;
                    break;
                }
            }
        }
    }
}

void FinishOpacityScan(const OpacityScan& scan, const TextureRecord* record) {
    for (size_t k = 0; k < scan.entries.size(); k++) {
        auto index = static_cast<size_t>(scan.entries[k]);
        if (index >= OpacityFor.size()) {
            OpacityFor.resize(index + 1, nullptr);
            OpacityOpaque.resize(index + 1, false);
        }
        OpacityFor[index] = record;
        OpacityOpaque[index] = scan.opaque[k];
    }
}

// A PNG page decoded straight into its texture, its picture also kept when
// the budget allows (each band copied out once it is written).
TextureRecord* DecodeAndKeep(const uint8_t* data, uint32_t size, uint64_t key, int32_t slot) {
    TextureImageInfo info;
    int32_t w = 0, h = 0;
    if (!Image_ReadPNGSize(data, size, &w, &h)) return Texture_CreateFromImage(nullptr, 0, 0, &info, TEXFMT_A8R8G8B8);
    size_t rowBytes = static_cast<size_t>(w) * 4;
    uint64_t bytes = rowBytes * static_cast<uint64_t>(h);
    DecodedPage page;
    if (DecodedBytes + bytes <= DecodedBudget) page.pixels.reset(new uint8_t[bytes]);
    struct Written {
        const uint8_t* rows = nullptr;
        size_t pitch = 0;
        int32_t first = 0, count = 0;
    } last;
    OpacityScan scan = BeginOpacityScan(slot, w, h);
    auto keep = [&] {
        if (last.count > 0) ScanOpacityBand(scan, last.first, last.count, last.rows, last.pitch);
        for (int32_t row = 0; page.pixels && row < last.count; row++)
            std::memcpy(page.pixels.get() + rowBytes * static_cast<size_t>(last.first + row),
                        last.rows + last.pitch * static_cast<size_t>(row), rowBytes);
        last.count = 0;
    };
    TextureRecord* record = Texture_CreateFilled(
        w, h, TEXFMT_A8R8G8B8,
        [&](TextureBands& bands) {
            bool decoded = Image_DecodePNGBands(data, size, w, h, TEXTURE_BAND_ROWS,
                                                [&](int32_t first, int32_t count, size_t* pitch) {
                                                    keep();
                                                    uint8_t* rows = bands.Band(first, count, pitch);
                                                    last = {rows, *pitch, first, rows ? count : 0};
                                                    return rows;
                                                });
            keep();
            return decoded;
        },
        &info);
    if (record->texture) FinishOpacityScan(scan, record);
    if (page.pixels && record->texture) {
        page.width = w;
        page.height = h;
        DecodedPages.emplace(key, std::move(page));
        DecodedBytes += bytes;
    }
    return record;
}

// A page's texture from its image, through the kept pictures when keeping
// is on.
TextureRecord* MakePageTexture(const uint8_t* data, uint32_t size, bool flag, int32_t slot) {
    TextureImageInfo info;
    if (!Image_LooksLikePNG(data, size)) return Texture_CreateFromFileData(data, size, &info, TEXFMT_A8R8G8B8, flag);
    uint64_t key = DecodedBudget > 0 ? PageFingerprint(data, size) : 0;
    if (auto kept = DecodedPages.find(key); DecodedBudget > 0 && kept != DecodedPages.end()) {
        const DecodedPage& page = kept->second;
        TextureRecord* record =
            Texture_CreateFromImage(page.pixels.get(), page.width, page.height, &info, TEXFMT_A8R8G8B8);
        if (record && record->texture) {
            OpacityScan scan = BeginOpacityScan(slot, page.width, page.height);
            ScanOpacityBand(scan, 0, page.height, page.pixels.get(), static_cast<size_t>(page.width) * 4);
            FinishOpacityScan(scan, record);
        }
        return record;
    }
    return DecodeAndKeep(data, size, key, slot);
}

// The PNG pages whose checksums were all found right by the first look, by
// their data.
std::unordered_set<const uint8_t*> PagesWithChecksumsRight;

// The checksums of the game data's PNG pages are checked side by side, the
// most of the pages' check (each page's memory goes back as soon as it is
// done, as the check of the page alone would give it back); a page found
// wrong is checked again alone and refused with the reason.
void CheckPageChecksums(const std::vector<TexturePage>& pages) {
    PagesWithChecksumsRight.clear();
    std::vector<const TexturePage*> checked;
    for (const TexturePage& page : pages)
        if (page.data && Image_LooksLikePNG(page.data, page.size)) checked.push_back(&page);
    const size_t helpers = std::min<size_t>({3, checked.size() / 2, std::thread::hardware_concurrency()});
    if (helpers == 0) return;
    std::vector<char> right(checked.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < checked.size();) {
            right[i] = PNG_ChecksumsRight(checked[i]->data, checked[i]->size);
            System_ReleaseFilePages(checked[i]->data, checked[i]->size);
        }
    };
    std::vector<std::thread> threads;
    for (size_t k = 0; k < helpers; k++) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    for (size_t i = 0; i < checked.size(); i++)
        if (right[i]) PagesWithChecksumsRight.insert(checked[i]->data);
}

// A page's slot, its texture made later (Realise); a page whose image is
// refused makes none.
int32_t PageCreator(const uint8_t* data, uint32_t size, uint32_t flags, std::string* why) {
    int32_t width = 0, height = 0;
    if (!CheckPageImage(data, size, &width, &height, why, !PagesWithChecksumsRight.count(data))) return -1;
    // The check read every byte; a page of the container built into the
    // program is read again from the program's file when it is first drawn,
    // so its memory goes back now rather than once the whole game data is in
    // (the start-up's peak memory held every page).
    System_ReleaseFilePages(data, size);
    int32_t id = Texture_AllocSlot();
    if (id < 0) {
        *why = "no texture slot is free";
        return -1;
    }
    FillSlot(id, nullptr, width, height, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    TextureSlot* slot = Slots[id];
    slot->pendingData = data;
    slot->pendingSize = size;
    slot->pendingFlag = (flags & 1) != 0;
    return id;
}

// The page of the game data whose texture a slot holds, or -1.
int32_t PageOfSlot(int32_t id) {
    const std::vector<TexturePage>& pages = Form_TexturePages();
    for (size_t p = 0; p < pages.size(); p++)
        if (pages[p].slot == id) return static_cast<int32_t>(p);
    return -1;
}

// Makes a page's texture the first time the page is asked for. Pages that
// are never drawn (most cue cards and slides of a session) cost no texture.
// A page that does not decode then is never drawn: it is named with the
// reason in an error report that ends the game, and its slot gives no
// texture from then on.
TextureSlot* Realise(int32_t id) {
    TextureSlot* slot = Slots[id];
    if (slot->unusable) return nullptr;
    if (!slot->pendingData) return slot;
    const uint8_t* data = slot->pendingData;
    uint32_t size = slot->pendingSize;
    slot->pendingData = nullptr;
    slot->pendingSize = 0;
    slot->record = MakePageTexture(data, size, slot->pendingFlag, id);
    // The page is on the device now: a page of the container built into the
    // program gives its memory back, as it did once checked.
    System_ReleaseFilePages(data, size);
    if (slot->record && slot->record->texture) return slot;
    if (Image_LooksLikePNG(data, size) && *Image_DecodeError()) {
        slot->unusable = true;
        std::string message = "TXTR: page " + std::to_string(PageOfSlot(id)) + "'s image does not decode (" +
                              Image_DecodeError() + ")";
        Error_ShowReport(message.c_str(), true);
        return nullptr;
    }
    Console_Output->Output("A texture page could not be made on the device\n");
    return slot;
}
}  // namespace

void Texture_KeepDecodedPages(uint64_t budget) {
    DecodedBudget = budget;
    if (budget > 0) return;
    DecodedPages.clear();
    DecodedBytes = 0;
}

int32_t Texture_AllocSlot() {
    for (int32_t id = 0; id < SlotCount; id++)
        if (!Slots[id]->used) return id;
    if (SlotCount >= TEXTURE_PAGE_HANDLE_BASE) return -1;
    MEMORY_REALLOC_PTR(&Slots, sizeof(TextureSlot*) * static_cast<size_t>(SlotCount + 1));
    auto* slot = static_cast<TextureSlot*>(MEMORY_ALLOC(sizeof(TextureSlot)));
    *slot = TextureSlot{};
    Slots[SlotCount] = slot;
    return SlotCount++;
}

int32_t Texture_CreateEmpty(int32_t width, int32_t height, bool renderTarget) {
    if (width < 1 || height < 1) return -1;
    TextureRecord* record = Texture_Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                                           renderTarget ? TEXTURE_CREATE_RENDER_TARGET : 0, TEXFMT_A8R8G8B8);
    if (!record) return -1;
    int32_t id = Texture_AllocSlot();
    if (id < 0) {
        Texture_Free(record);
        return -1;
    }
    FillSlot(id, record, width, height, record->Width(), record->Height());
    return id;
}

int32_t Texture_AttachRecord(TextureRecord* record, int32_t width, int32_t height) {
    int32_t id = Texture_AllocSlot();
    if (id < 0) return -1;
    FillSlot(id, record, width, height, width > 0 ? static_cast<uint32_t>(width) : 0,
             height > 0 ? static_cast<uint32_t>(height) : 0);
    return id;
}

int32_t Texture_CreateFromPixels(int32_t width, int32_t height, const uint8_t* data, uint32_t size) {
    TextureImageInfo info;
    TextureRecord* record;
    if (width > 0 && height > 0 && static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4 == size)
        record = Texture_CreateFromRaw(reinterpret_cast<const uint32_t*>(data), static_cast<uint32_t>(width),
                                       static_cast<uint32_t>(height), &info);
    else
        record = Texture_CreateFromFileData(data, size, &info, TEXFMT_A8R8G8B8, false);
    int32_t id = Texture_AllocSlot();
    if (id < 0) {
        Texture_Free(record);
        return -1;
    }
    FillSlot(id, record, width, height, info.width, info.height);
    return id;
}

int32_t Texture_CreateFromData(const uint8_t* data, uint32_t size, int32_t, bool flag) {
    TextureImageInfo info;
    TextureRecord* record = Texture_CreateFromFileData(data, size, &info, TEXFMT_A8R8G8B8, flag);
    int32_t id = Texture_AllocSlot();
    if (id < 0) {
        Texture_Free(record);
        return -1;
    }
    FillSlot(id, record, static_cast<int32_t>(info.width), static_cast<int32_t>(info.height), info.width,
             info.height);
    return id;
}

int32_t Texture_CreateFromBitmap32(const CBitmap32* bitmap) {
    if (!bitmap || !bitmap->IsValid()) return -1;
    return Texture_CreateFromPixels(bitmap->GetWidth(), bitmap->GetHeight(),
                                    reinterpret_cast<const uint8_t*>(bitmap->GetPixels()), bitmap->GetByteSize());
}

int32_t Texture_CreateFromAlpha8(int32_t width, int32_t height, const uint8_t* alpha) {
    if (!alpha || width < 1 || height < 1) return -1;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto* image = static_cast<uint32_t*>(MEMORY_ALLOC_RAW(count * 4));
    for (size_t i = 0; i < count; i++) image[i] = uint32_t{alpha[i]} << 24 | 0xFFFFFF;
    int32_t id = Texture_CreateEmpty(width, height, false);
    if (id >= 0 && !Texture_Upload(Slots[id]->record, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                   image)) {
        Texture_Delete(id);
        id = -1;
    }
    Memory_Free(image);
    return id;
}

bool Texture_Exists(int32_t id) { return id >= 0 && id < SlotCount && Slots[id]->used; }

bool Texture_Usable(int32_t id) { return Texture_Exists(id) && !Slots[id]->unusable; }

TextureSlot* Texture_GetSlot(int32_t id) { return Texture_Exists(id) ? Realise(id) : nullptr; }

TextureRecord* Texture_GetNative(int32_t id) {
    TextureSlot* slot = Texture_GetSlot(id);
    return slot ? slot->record : nullptr;
}

int32_t Texture_SlotCount() { return SlotCount; }

void Texture_Delete(int32_t id) {
    if (!Texture_Exists(id)) return;
    Texture_Free(Slots[id]->record);
    *Slots[id] = TextureSlot{};
}

float Texture_GetWidthUV(int32_t id) {
    const TextureSlot* slot = Texture_GetSlot(id);
    return slot ? static_cast<float>(slot->width) * slot->texelWidth : 1.0f;
}

float Texture_GetHeightUV(int32_t id) {
    const TextureSlot* slot = Texture_GetSlot(id);
    return slot ? static_cast<float>(slot->height) * slot->texelHeight : 1.0f;
}

void Texture_Preload(int32_t id) {
    if (TextureSlot* slot = Texture_GetSlot(id)) TextureRecord_Preload(slot->record);
}

void Texture_SetPriority(int32_t id, int32_t priority) {
    if (TextureSlot* slot = Texture_GetSlot(id)) TextureRecord_SetPriority(slot->record, static_cast<uint32_t>(priority));
}

void Texture_ResetSlots() {
    for (int32_t id = 0; id < SlotCount; id++) Memory_Free(Slots[id]);
    Memory_Free(Slots);
    Slots = nullptr;
    SlotCount = 0;
}

void Texture_FreeAll() {
    for (int32_t id = 0; id < SlotCount; id++) Texture_Delete(id);
    Texture_ResetSlots();
}

void Texture_Shutdown() { Texture_FreeAll(); }

void Texture_Flush() {
    Batch_Flush();
    for (TextureRecord* record = Texture_FirstRecord(); record; record = record->next) Texture_FlushHook(record);
    // Every surface goes, and with it its texture slot and render-target
    // texture: nothing is left allocated without a surface naming it.
    Surface_FreeAll();
}

uint32_t GR_ColourToARGB(uint32_t colour, double alpha) {
    double scaled = alpha * 255.0;
    uint32_t a = 0;
    if (scaled >= 255.0)
        a = 255;
    else if (scaled > 0.0)
        a = static_cast<uint32_t>(scaled);
    return a << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

// ---- Page entries ------------------------------------------------------------

int64_t TPageEntry_GetHandle(const TPageEntry* entry) {
    const std::vector<TPageEntry>& entries = Form_PageEntries().entries;
    if (!entry || entries.empty() || entry < entries.data() || entry >= entries.data() + entries.size()) return -1;
    return TEXTURE_PAGE_HANDLE_BASE + (entry - entries.data());
}

bool Texture_EntryOpacityKnown(const TPageEntry* entry, const TextureRecord* record, bool* opaque) {
    int64_t handle = TPageEntry_GetHandle(entry);
    if (handle < 0 || !record) return false;
    auto index = static_cast<size_t>(handle - TEXTURE_PAGE_HANDLE_BASE);
    if (index >= OpacityFor.size() || OpacityFor[index] != record) return false;
    *opaque = OpacityOpaque[index];
    return true;
}

TPageEntry* TPageEntry_FromHandle(int64_t handle) {
    std::vector<TPageEntry>& entries = Form_PageEntries().entries;
    if (handle < TEXTURE_PAGE_HANDLE_BASE) return nullptr;
    uint64_t index = static_cast<uint64_t>(handle - TEXTURE_PAGE_HANDLE_BASE);
    return index < entries.size() ? &entries[index] : nullptr;
}

TPageEntry* TPageEntry_AtOffset(uint32_t offset) {
    if (offset == 0) return nullptr;
    TPageTable& table = Form_PageEntries();
    int32_t index = table.IndexOf(offset);
    return index < 0 ? nullptr : &table.entries[static_cast<size_t>(index)];
}

namespace {

// The pages' textures go with the game data that made them (a refused load
// and the unload at exit alike).
void ClearPages() {
    PagesWithChecksumsRight.clear();
    for (TexturePage& page : Form_TexturePages()) {
        Texture_Delete(page.slot);
        page.slot = -1;
    }
}

}  // namespace

void Textures_InstallPageCreator() {
    TexturePages_SetCreator(PageCreator, CheckPageChecksums);
    Form_RegisterChunkReader(Form_Tag("TXTR"), nullptr, ClearPages);
}
