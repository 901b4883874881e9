// Texture pages: the TPAG chunk (rectangles of the pages that sprites,
// backgrounds and fonts draw from) and the TXTR chunk (the page images).
//
// The loader copies the page entries into its own table; the chunks that
// name an entry by its container offset find it with TPageEntries_Find.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"

// One rectangle of a texture page (22 bytes in the file, eleven 16-bit
// fields, all read as signed).
struct TPageEntry {
    int16_t x = 0, y = 0;  // on the page
    int16_t w = 0, h = 0;  // of the rectangle on the page
    int16_t xOffset = 0, yOffset = 0;  // of the trimmed picture inside the frame
    int16_t targetW = 0, targetH = 0;  // size the rectangle covers inside the frame
    int16_t untrimmedW = 0, untrimmedH = 0;  // size of the whole frame
    int16_t texture = 0;  // in the file the page index; once the pages exist, the page's texture slot
};

constexpr uint32_t TPAGE_ENTRY_SIZE = 22;

struct TPageTable {
    std::vector<TPageEntry> entries;  // in list order
    std::vector<uint32_t> offsets;    // container offset of each entry, in list order
    std::vector<uint32_t> byOffset;   // entry indexes sorted by offset

    // The entry at a container offset; null when no entry starts there.
    const TPageEntry* Find(uint32_t offset) const;
    // Its index in the list, or -1.
    int32_t IndexOf(uint32_t offset) const;
};

// One page of the TXTR chunk. `data` and `size` bound the image: from its
// offset to the end of the chunk, as the image decoder is told. A page whose
// offset is 0 has no image.
struct TexturePage {
    uint32_t flags = 0;  // bit 0 is passed to the texture creation
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    int32_t slot = -1;  // the texture slot once the page's texture exists
};

// Makes a texture from a page image; answers the texture slot id, or -1
// with the reason in `why` when the image does not decode. The texture
// module installs it; without it the pages stay images and the entries keep
// their page numbers.
using TexturePageCreator = int32_t (*)(const uint8_t* data, uint32_t size, uint32_t flags, std::string* why);
// What the texture module may look at in all pages at once before the
// creator is called for each (null: nothing).
using TexturePagesFirstLook = void (*)(const std::vector<TexturePage>& pages);
void TexturePages_SetCreator(TexturePageCreator creator, TexturePagesFirstLook firstLook = nullptr);

// TPAG: a counted list of entries.
[[nodiscard]] bool TPageEntries_Load(const FormReader& chunk, TPageTable* table);

// TXTR: a counted list of {flags, image offset} records; every image offset
// lies inside the chunk.
bool TexturePages_Load(const FormReader& chunk, std::vector<TexturePage>* pages);

// Makes every page's texture with the installed creator and rebinds the
// entries: each entry's page number becomes the low 16 bits of its page's
// slot. An entry naming a page that does not exist writes "what!!!!\n" to
// Console_Debug and keeps its number. Nothing happens without a creator.
// A page whose image does not decode refuses the chunk (through `chunk`'s
// status, naming the page and why) and answers false; the textures made
// until then stay in the pages' slots, for the unload to free.
bool TexturePages_Bind(std::vector<TexturePage>* pages, TPageTable* table, const FormReader& chunk);
