// Texture records: one per device texture, with its memory copy, its drawing
// surface and, for a render target, its own depth surface. This holds what
// the display, the batch and the render-target stack need of textures:
// creation from sizes, freeing, binding to a stage and resolving a render
// target. Creation from pixels and image files, uploads and the slot table
// are the textures module's, which builds on these records.
#pragma once

#include <cstdint>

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
// on the debug console.
TextureRecord* Texture_Create(uint32_t width, uint32_t height, uint32_t levels, uint32_t flags, int32_t format);
// Releases everything of the record and unlinks it; null does nothing.
void Texture_Free(TextureRecord* record);
// Binds a record (or nothing) to a sampler stage 0..8; a dirty render target
// is resolved first.
void Texture_SetStage(uint32_t stage, TextureRecord* record);
// Copies a render target's drawing surface into its texture.
void Texture_ResolveTarget(TextureRecord* record);
// Stage 0's combination: textured modulates texture and diffuse colour,
// untextured selects argument 1 for colour and alpha.
void TextureStage_SetCombine(bool textured);
// Empties the texture slot table at graphics start-up (the slot table is the
// textures module's; until it exists there is nothing to empty).
void Texture_ResetSlots();

// Every live record, newest first.
TextureRecord* Texture_FirstRecord();
// Texture changes on the stages (for the overlay), and the texture last bound.
extern uint32_t Texture_SwapCount;
