// Texture slots: the table through which the runner names textures by a
// small integer, the texture slot id. A slot holds a texture record, the
// size of the picture in it and the reciprocals of the texture's size (the
// texel width and height), so that a pixel position times the texel size is
// a texture coordinate. Slots are never removed, only marked free; a new
// texture takes the lowest free slot.
//
// Texture handles that scripts hold are either slot ids or page-entry
// handles: numbers from TEXTURE_PAGE_HANDLE_BASE up that name an entry of
// the game data's page-entry table (never an address). The slot table never
// grows into that range.
#pragma once

#include <cstdint>

struct TextureRecord;
struct TPageEntry;
class CBitmap32;

struct TextureSlot {
    TextureRecord* record = nullptr;
    int32_t width = 0, height = 0;  // the picture's size
    float texelWidth = 0, texelHeight = 0;
    bool used = false;
    // A game-data page is checked as the game data loads and made on the
    // device when it is first asked for: until then these name its image
    // in the loaded game data.
    const uint8_t* pendingData = nullptr;
    uint32_t pendingSize = 0;
    bool pendingFlag = false;
    // A page whose image did not decode when it was first asked for: the
    // slot stays used and gives no texture.
    bool unusable = false;
};

constexpr int32_t TEXTURE_PAGE_HANDLE_BASE = 1 << 20;

// The lowest free slot, or a new one; -1 when the table is full.
int32_t Texture_AllocSlot();
// A texture of width x height (a render target when asked); -1, with no slot
// taken, when the texture cannot be made.
int32_t Texture_CreateEmpty(int32_t width, int32_t height, bool renderTarget);
// A slot for an existing record, texel sizes 1 / width and 1 / height.
int32_t Texture_AttachRecord(TextureRecord* record, int32_t width, int32_t height);
// width x height pixel words when size is width x height x 4, else an image
// file of that size. The slot is used even when no texture could be made.
int32_t Texture_CreateFromPixels(int32_t width, int32_t height, const uint8_t* data, uint32_t size);
// An image file (or the "RAW " page form); the slot takes the picture's size.
int32_t Texture_CreateFromData(const uint8_t* data, uint32_t size, int32_t unused = 0, bool flag = false);
// -1 for no image or an invalid one.
int32_t Texture_CreateFromBitmap32(const CBitmap32* bitmap);
// White pixels whose alpha is the byte of `alpha` (rows of width bytes).
int32_t Texture_CreateFromAlpha8(int32_t width, int32_t height, const uint8_t* alpha);

bool Texture_Exists(int32_t id);
// True when the slot is used and has not failed to give a texture; a page
// is not decoded for the answer.
bool Texture_Usable(int32_t id);
// Null for a bad or free id, and for a game-data page that does not decode
// (the first ask reports it with an error that ends the game).
TextureSlot* Texture_GetSlot(int32_t id);
TextureRecord* Texture_GetNative(int32_t id);
void Texture_Delete(int32_t id);
int32_t Texture_SlotCount();
// The part of the texture the picture covers; 1.0 for a bad or free id.
float Texture_GetWidthUV(int32_t id);
float Texture_GetHeightUV(int32_t id);
void Texture_Preload(int32_t id);
void Texture_SetPriority(int32_t id, int32_t priority);

// Graphics start-up: frees every slot and the table (the textures stay).
void Texture_ResetSlots();
// Exit: deletes every slot's texture, then the table.
void Texture_FreeAll();
void Texture_Shutdown();
// draw_texture_flush: the batch is flushed, every record's flush hook runs
// and every surface is freed, textures included.
void Texture_Flush();

// A script colour (red in the low byte) and an alpha 0..1 as a device ARGB
// word; the alpha byte is alpha x 255 truncated and limited to 0..255.
uint32_t GR_ColourToARGB(uint32_t colour, double alpha);

// ---- Page entries and texture handles --------------------------------------

// The handle of a page entry of the game data's table; -1 for any other
// entry (an entry a sprite owns has its slot id as its handle).
int64_t TPageEntry_GetHandle(const TPageEntry* entry);
// The entry a handle names, or null.
TPageEntry* TPageEntry_FromHandle(int64_t handle);
// Whether a game-data page entry's picture, on the page texture given, has
// full alpha inside and none or full in the ring round it, as its page was
// seen when it was decoded; false when that page texture was not looked at.
bool Texture_EntryOpacityKnown(const TPageEntry* entry, const TextureRecord* record, bool* opaque);
// The game data's entry at a container offset (null for 0 or none).
TPageEntry* TPageEntry_AtOffset(uint32_t offset);

// Installs the page step of the game-data loader: each TXTR page becomes a
// texture slot through Texture_CreateFromData, and the pages' slots are
// deleted again when the game data is unloaded or refused.
void Textures_InstallPageCreator();
// Keeps the decoded pictures of the pages drawn, up to `budget` bytes, for
// the rest of the process, so that a later start of the same game data
// (one test program's many games) makes its page textures without decoding
// them again; 0 stops keeping and drops what was kept. Off by default: a
// program that loads its game data once would only hold a second copy.
void Texture_KeepDecodedPages(uint64_t budget);
