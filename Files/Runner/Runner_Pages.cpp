/*
 * Turns the TPAG and TXTR chunks into a table of page rectangles and a list of page images, then
 * ties the two together. Both loaders build into a local and move it to the caller's object only
 * when the chunk is still good, so a refused chunk leaves that object as it was. TexturePages_Bind
 * works on the results of both and must come after them. It replaces page numbers in place, so
 * with a creator installed it may run only once per loaded table.
 */
#include "Files/Runner/Runner_Pages.h"

#include <algorithm>
#include <string>

#include "Files/Base/Console_Class.h"

namespace {
TexturePageCreator page_creator = nullptr;
TexturePagesFirstLook page_first_look = nullptr;
}  // namespace

void TexturePages_SetCreator(TexturePageCreator creator, TexturePagesFirstLook firstLook) {
    page_creator = creator;
    page_first_look = firstLook;
}

// Binary search through byOffset, since the entries themselves keep list order. With offsets {300,
// 100, 200}, byOffset is {1, 2, 0}: a search for 200 stops at the second place and gives index 2,
// while 250 stops at 300, which differs, and gives -1.
int32_t TPageTable::IndexOf(uint32_t offset) const {
    auto at = std::lower_bound(byOffset.begin(), byOffset.end(), offset,
                               [this](uint32_t index, uint32_t wanted) { return offsets[index] < wanted; });
    if (at == byOffset.end() || offsets[*at] != offset) return -1;
    return static_cast<int32_t>(*at);
}

const TPageEntry* TPageTable::Find(uint32_t offset) const {
    int32_t index = IndexOf(offset);
    return index < 0 ? nullptr : &entries[index];
}

bool TPageEntries_Load(const FormReader& chunk, TPageTable* table) {
    FormList list = chunk.List(0, "TPAG list");
    TPageTable loaded;
    loaded.entries.reserve(list.count);
    loaded.offsets.reserve(list.count);
    for (uint32_t i = 0; i < list.count && chunk.Ok(); i++) {
        uint32_t offset = list.Offset(i);
        FormReader r = chunk.Record(offset, TPAGE_ENTRY_SIZE, "TPAG entry " + std::to_string(i));
        TPageEntry e;
        e.x = r.I16(0);
        e.y = r.I16(2);
        e.w = r.I16(4);
        e.h = r.I16(6);
        e.xOffset = r.I16(8);
        e.yOffset = r.I16(10);
        e.targetW = r.I16(12);
        e.targetH = r.I16(14);
        e.untrimmedW = r.I16(16);
        e.untrimmedH = r.I16(18);
        e.texture = r.I16(20);
        loaded.entries.push_back(e);
        loaded.offsets.push_back(offset);
    }
    if (!chunk.Ok()) return false;
    loaded.byOffset.resize(loaded.offsets.size());
    for (uint32_t i = 0; i < loaded.byOffset.size(); i++) loaded.byOffset[i] = i;
    // Stable, so entries that share an offset stay in list order and IndexOf gives the first of
    // them.
    std::stable_sort(loaded.byOffset.begin(), loaded.byOffset.end(),
                     [&loaded](uint32_t a, uint32_t b) { return loaded.offsets[a] < loaded.offsets[b]; });
    *table = std::move(loaded);
    return true;
}

bool TexturePages_Load(const FormReader& chunk, std::vector<TexturePage>* pages) {
    FormList list = chunk.List(0, "TXTR list");
    std::vector<TexturePage> loaded(list.count);
    for (uint32_t i = 0; i < list.count && chunk.Ok(); i++) {
        std::string what = "TXTR page " + std::to_string(i);
        FormReader r = chunk.Record(list.Offset(i), 8, what);
        loaded[i].flags = r.U32(0);
        uint32_t image = r.U32(4);
        // An offset of 0 leaves data null and slot at -1, and TexturePages_Bind then makes no
        // texture for the page.
        if (image == 0 || !chunk.Ok()) continue;
        FormReader data = chunk.From(image, what + " image");
        if (!chunk.Ok()) break;
        if (data.Size() == 0) {
            data.Fail("the image starts at the end of the chunk");
            break;
        }
        loaded[i].data = data.Bytes(0, data.Size());
        loaded[i].size = data.Size();
    }
    if (!chunk.Ok()) return false;
    *pages = std::move(loaded);
    return true;
}

bool TexturePages_Bind(std::vector<TexturePage>* pages, TPageTable* table, const FormReader& chunk) {
    if (page_creator) {
        if (page_first_look) page_first_look(*pages);
        for (size_t i = 0; i < pages->size(); i++) {
            TexturePage& page = (*pages)[i];
            if (!page.data) continue;
            std::string why;
            page.slot = page_creator(page.data, page.size, page.flags & 1, &why);
            if (page.slot < 0) {
                return chunk.Fail("page %zu's image does not decode (%s)", i, why.empty() ? "no reason given" : why.c_str());
            }
        }
    }
    int32_t count = static_cast<int32_t>(pages->size());
    for (TPageEntry& entry : table->entries) {
        // Checked with or without a creator, before the number is used as an index; with 4 pages,
        // -1 and 4 are both reported and left alone.
        if (entry.texture < 0 || entry.texture >= count) {
            Console_Debug->Output("what!!!!\n");
            continue;
        }
        // A page without an image still has slot -1, whose low 16 bits become -1 again in the
        // entry.
        if (page_creator) entry.texture = static_cast<int16_t>((*pages)[entry.texture].slot & 0xFFFF);
    }
    return true;
}
