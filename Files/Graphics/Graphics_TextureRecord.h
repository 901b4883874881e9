// Texture records: one per device texture, with its memory copy (every
// record keeps its pixels, 16-byte aligned, so partial updates need no
// read-back), its drawing surface and, for a render target, its own depth
// surface. Records are made from sizes, from 32-bit pixels or from image
// files in memory (the "RAW " page form, PNG, JPEG, GIF, BMP and DDS), are
// uploaded to the device, bound to sampler stages and freed. The slot table
// through which the rest of the runner names textures is Graphics_Texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Files/Graphics/Graphics_Device.h"

// The engine's texture format numbers.
enum TextureFormat : int32_t {
    TEXFMT_DEFAULT = 0,
    TEXFMT_DXT1 = 1,
    TEXFMT_DXT2 = 2,
    TEXFMT_DXT3 = 3,
    TEXFMT_DXT4 = 4,
    TEXFMT_DXT5 = 5,
    TEXFMT_A8R8G8B8 = 6,
    TEXFMT_D32 = 7,
    TEXFMT_D24S8 = 8,
    TEXFMT_R16F = 9,
    TEXFMT_R32F = 10,
    TEXFMT_A4R4G4B4 = 11,
};

constexpr uint32_t TEXTURE_FLAG_DIRTY = 0x1;     // a render target drawn to since its last resolve
constexpr uint32_t TEXTURE_FLAG_DEFAULT = 0x8;   // lives in the device's default pool
constexpr uint32_t TEXTURE_FLAG_MANAGED = 0x10;  // managed: can be locked directly

constexpr uint32_t TEXTURE_CREATE_RENDER_TARGET = 0x1;
constexpr uint32_t TEXTURE_MAX_SIZE = 4096;

struct TextureRecord {
    int32_t format = 0;
    uint32_t size = 0;  // bits 0-12 width - 1, 13-25 height - 1, 26-31 levels - 1
    uint32_t flags = 0;
    DeviceTexture* texture = nullptr;
    DeviceSurface* drawingSurface = nullptr;
    DeviceSurface* depthSurface = nullptr;
    void* memoryBlock = nullptr;
    uint8_t* pixels = nullptr;  // the 16-byte aligned memory copy inside the block
    TextureRecord* next = nullptr;

    uint32_t Width() const { return (size & 0x1FFF) + 1; }
    uint32_t Height() const { return (size >> 13 & 0x1FFF) + 1; }
    uint32_t Levels() const { return (size >> 26) + 1; }
};

// The device format an engine format number asks for (DFMT_UNKNOWN when the
// device has none).
DeviceFormat Texture_DeviceFormat(int32_t format);

// A texture of width x height (rounded up to powers of two, at most 4096,
// unless it is a render target), or null with "CreateTexture failed - %08x\n"
// on the debug console. Its memory copy starts cleared; a render target has
// none (the device draws it).
TextureRecord* Texture_Create(uint32_t width, uint32_t height, uint32_t levels, uint32_t flags, int32_t format);
// Releases everything of the record and unlinks it; null does nothing.
void Texture_Free(TextureRecord* record);
// Binds a record (or nothing) to a sampler stage 0..8; a dirty render target
// is resolved first.
void Texture_SetStage(uint32_t stage, TextureRecord* record);
// Copies a render target's drawing surface into its texture (a target drawn
// straight into its texture has nothing to copy).
void Texture_ResolveTarget(TextureRecord* record);
// Stage 0's combination: textured modulates texture and diffuse colour,
// untextured selects argument 1 for colour and alpha.
void TextureStage_SetCombine(bool textured);

// What a creation from pixels or a file reports: the texture's size for raw
// pixels, the picture's size for an image file.
struct TextureImageInfo {
    uint32_t width = 0, height = 0;
};

// A power-of-two texture of format 6 holding width x height pixel words;
// null when it cannot be made.
TextureRecord* Texture_CreateFromRaw(const uint32_t* pixels, uint32_t width, uint32_t height, TextureImageInfo* info);
// From an image file in memory: the "RAW " form (16-byte header "RAW ",
// width, height, kind 0 for 32-bit R, G, B, A pixels or 1 for 16-bit words
// with alpha in bits 0-3, red 4-7, green 8-11, blue 12-15; one level of a
// power-of-two texture, with its memory copy), or a file the image decoders
// take (a texture of the picture's size and one level, without a memory
// copy; a PNG is decoded straight into the device's memory). A raw image of
// another kind, or whose pixels do not fit `size`, gives null. A file that
// does not decode gives a record without a texture (it draws untextured;
// Image_DecodeError says why). The data is never changed.
TextureRecord* Texture_CreateFromFileData(const uint8_t* data, uint32_t size, TextureImageInfo* info, int32_t format,
                                          bool flag);
// The rows of a new texture's one level, handed to whoever fills it band
// by band, in the device's memory: each band is locked for writing whole
// (what it held is not kept, so the device needs no copy of the level) and
// is sent when the next is asked for or the filling ends.
class TextureBands {
public:
    explicit TextureBands(DeviceTexture* texture) : texture_(texture) {}
    TextureBands(const TextureBands&) = delete;
    TextureBands& operator=(const TextureBands&) = delete;
    ~TextureBands() { Close(); }
    // Rows first .. first + count - 1: row `first` at the answer, rows *pitch
    // bytes apart; null when the device refuses them.
    uint8_t* Band(int32_t first, int32_t count, size_t* pitch);
    // Sends the band asked for last.
    void Close();

private:
    DeviceTexture* texture_;
    bool locked_ = false;
};

// A record of the picture's own size whose one level `fill` writes straight
// into the device's memory through the bands (32-bit pixel words), with no
// memory copy. A fill that answers false leaves a record without a texture,
// as for a file that does not decode: part of a picture is never shown. The
// info receives the size only when the texture was filled.
TextureRecord* Texture_CreateFilled(int32_t w, int32_t h, int32_t format,
                                    const std::function<bool(TextureBands& bands)>& fill, TextureImageInfo* info);
// The rows of a band in which pictures are decoded into textures.
constexpr int32_t TEXTURE_BAND_ROWS = 64;
// A record of the picture's own size holding decoded pixels (32-bit words,
// w x h), through Texture_CreateFilled; with no pixels or no device
// texture, a record without a texture, as for a file that does not decode.
TextureRecord* Texture_CreateFromImage(const uint8_t* pixels, int32_t w, int32_t h, TextureImageInfo* info,
                                       int32_t format);
// Copies width x height pixels (2 bytes each for format 11, else 4) into the
// memory copy and sends the level to the device. Pixels beyond the texture's
// size are left out.
bool Texture_Upload(TextureRecord* record, uint32_t level, uint32_t width, uint32_t height, const void* pixels);
// Sends a rectangle of the memory copy to the device (clipped to the
// texture; nothing to send is success).
bool Texture_UpdateRect(TextureRecord* record, int32_t x, int32_t y, int32_t width, int32_t height);
// Residency hints; the device keeps every texture resident, so these only
// answer success.
DeviceResult TextureRecord_Preload(TextureRecord* record);
DeviceResult TextureRecord_SetPriority(TextureRecord* record, uint32_t priority);
// Called for every record by draw_texture_flush; nothing to do here.
void Texture_FlushHook(TextureRecord* record);
// The largest texture side the runner creates.
uint32_t Texture_GetMaxSize();

// The runner's table of built-in images: u32 count, then count pairs
// {u32 byte size, u32 offset of the image from the table's start}. The
// table must stay for the whole run.
void Textures_SetBuiltinImages(const uint8_t* table, uint32_t size);
// A record of built-in image n; null when n or its entry is outside the table.
TextureRecord* Texture_CreateBuiltin(int32_t n);

// Every live record, newest first.
TextureRecord* Texture_FirstRecord();
// Texture changes on the stages (for the overlay), and the texture last bound.
extern uint32_t Texture_SwapCount;
