/*
 * Creates, fills, binds and frees the device textures behind the texture records and keeps those
 * records in one linked list. Texture_Create makes a record that also has a copy of its pixels in
 * memory, which Texture_Upload and Texture_UpdateRect send on to the device; Texture_CreateFilled
 * makes one without that copy and lets a callback write straight into the locked texture. File
 * data is sorted by its first bytes into the raw form, PNG or another picture format, and built-in
 * images are found through a table and then take the same path. Binding goes through
 * Texture_SetStage, which resolves a drawn-to target first and counts texture changes. The device
 * must exist before a texture can be made, and Texture_Free is what takes a record off the list.
 */
#include "Files/Graphics/Graphics_TextureRecord.h"

#include <cstdint>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Platform/MemoryManager.h"

// Goes up when Texture_SetStage binds a texture other than LastBound: binding A, A, B, A from a
// fresh start counts 3.
uint32_t Texture_SwapCount = 0;

namespace {

// Head of the list, newest record first; linked through TextureRecord::next.
TextureRecord* RecordList = nullptr;
// Shared by all stages and used for counting only, not to skip a bind. It is compared by address,
// so it is cleared when its texture is released; otherwise a new texture at the same address would
// not be counted.
DeviceTexture* LastBound = nullptr;

// The smallest power of two that is not below size, with growth stopping once TEXTURE_MAX_SIZE is
// reached: 256 stays 256, 257 becomes 512, and 0 gives 1.
uint32_t PowerOfTwoSize(uint32_t size) {
    uint32_t result = 1;
    while (result < size && result < TEXTURE_MAX_SIZE) result <<= 1;
    return result;
}

}  // namespace

// A format without a case here becomes DFMT_UNKNOWN, which Texture_Create passes on to the device
// unchanged.
DeviceFormat Texture_DeviceFormat(int32_t format) {
    switch (format) {
        case TEXFMT_DXT1: return DFMT_DXT1;
        case TEXFMT_DXT2: return DFMT_DXT2;
        case TEXFMT_DXT3: return DFMT_DXT3;
        case TEXFMT_DXT4: return DFMT_DXT4;
        case TEXFMT_DXT5: return DFMT_DXT5;
        case TEXFMT_A8R8G8B8: return DFMT_A8R8G8B8;
        case TEXFMT_D32: return DFMT_D32;
        case TEXFMT_D24S8: return DFMT_D24S8;
        case TEXFMT_R16F: return DFMT_R16F;
        case TEXFMT_R32F: return DFMT_R32F;
        case TEXFMT_A4R4G4B4: return DFMT_A4R4G4B4;
        default: return DFMT_UNKNOWN;
    }
}

namespace {

// A record of exactly w x h (the callers have rounded the size already),
// with its memory copy when asked.
TextureRecord* CreateRecord(uint32_t w, uint32_t h, uint32_t levels, bool renderTarget, int32_t format,
                            DeviceFormat deviceFormat, bool memoryCopy = true) {
    if (!GR_Device) return nullptr;
    // Direct3D accepts render targets in the default pool only, so the display's pool flag decides
    // for plain textures alone.
    DevicePool pool = renderTarget ? DPOOL_DEFAULT : (GR_Display.poolFlag ? DPOOL_MANAGED : DPOOL_DEFAULT);

    // Every device call is checked: a render target needs its texture, its
    // drawing surface and its depth surface, and a half-made record is
    // released rather than handed out.
    DeviceTexture* texture = nullptr;
    DeviceSurface* drawing = nullptr;
    DeviceSurface* depth = nullptr;
    // Starts as a failure, so that a size or level count outside the limits takes the same exit as
    // a failed device call.
    DeviceResult result = DEVICE_INVALID_CALL;
    // These limits are what the packed size field can hold: 13 bits each for width - 1 and height
    // - 1, 6 bits for levels - 1.
    if (w >= 1 && h >= 1 && w <= 0x2000 && h <= 0x2000 && levels <= 64) {
        uint32_t samples = GR_Display.parameters.multiSampleType;
        result = GR_Device->CreateTexture(w, h, renderTarget ? 1 : levels,
                                          renderTarget ? DUSAGE_RENDERTARGET : 0, deviceFormat, pool, &texture);
        // A target without multisampling is drawn straight into its texture;
        // a multisampled one draws into a surface of its own, resolved into
        // the texture when the texture is next bound.
        if (Device_Succeeded(result) && renderTarget)
            result = samples == 0 ? texture->GetSurfaceLevel(0, &drawing)
                                  : GR_Device->CreateRenderTarget(w, h, deviceFormat, samples, false, &drawing);
        if (Device_Succeeded(result) && renderTarget)
            result = GR_Device->CreateDepthStencilSurface(w, h, GR_Display.parameters.autoDepthStencilFormat,
                                                          samples, &depth);
        // A plain texture keeps its level 0 as the drawing surface; that reference is the record's
        // own and is released in Texture_Free or DropTexture.
        if (Device_Succeeded(result) && !renderTarget) result = texture->GetSurfaceLevel(0, &drawing);
    }
    if (!Device_Succeeded(result)) {
        Console_Debug->Output("CreateTexture failed - %08x\n", static_cast<uint32_t>(result));
        if (depth) depth->Release();
        if (drawing) drawing->Release();
        if (texture) texture->Release();
        return nullptr;
    }

    auto* record = new TextureRecord;
    // A reported count of 0 is taken as 1, since levelCount - 1 would otherwise wrap and fill the
    // level bits.
    uint32_t levelCount = texture->levels == 0 ? 1 : texture->levels;
    record->format = format;
    // Each value is stored less one, so that 8192 fits in 13 bits. A 256 x 128 texture with one
    // level gives 255 | 127 << 13 | 0 = 0xFE0FF.
    record->size = (w - 1) | (h - 1) << 13 | (levelCount - 1) << 26;
    record->texture = texture;
    record->drawingSurface = drawing;
    record->depthSurface = depth;
    // A render target is drawn by the device: a memory copy of it would only
    // hold zeros.
    if (memoryCopy && !renderTarget) {
        // Four bytes a pixel whatever the format, so a two-byte format uses half of it. The 16
        // extra bytes leave room to move pixels up to a 16-byte boundary: a block at 0x1008 gives
        // pixels at 0x1010. The block's own address is kept because that is the one to free.
        record->memoryBlock = MEMORY_ALLOC(static_cast<size_t>(w) * h * 4 + 16);
        record->pixels = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(record->memoryBlock) + 15) &
                                                    ~uintptr_t{15});
    }
    record->flags = pool == DPOOL_DEFAULT ? TEXTURE_FLAG_DEFAULT : TEXTURE_FLAG_MANAGED;
    record->next = RecordList;
    RecordList = record;
    return record;
}

}  // namespace

// Plain textures are rounded up to powers of two, so the record can be larger than asked: 300 x
// 200 becomes 512 x 256 where the maximum size allows it. Render targets keep their exact size.
// Answers null when there is no device or a device call fails.
TextureRecord* Texture_Create(uint32_t width, uint32_t height, uint32_t levels, uint32_t flags, int32_t format) {
    bool renderTarget = flags & TEXTURE_CREATE_RENDER_TARGET;
    uint32_t w = renderTarget ? width : PowerOfTwoSize(width);
    uint32_t h = renderTarget ? height : PowerOfTwoSize(height);
    return CreateRecord(w, h, levels, renderTarget, format, Texture_DeviceFormat(format));
}

void Texture_Free(TextureRecord* record) {
    if (!record) return;
    // The batch is told first, while the record and its texture still exist.
    Batch_ForgetTexture(record);
    if (record->texture == LastBound) LastBound = nullptr;
    DeviceObject* objects[] = {record->drawingSurface, record->depthSurface, record->texture};
    for (DeviceObject* object : objects)
        if (object) object->Release();
    Memory_Free(record->memoryBlock);
    // Walks the links rather than the records, so the head and a record further down are unlinked
    // by the same assignment.
    for (TextureRecord** link = &RecordList; *link; link = &(*link)->next) {
        if (*link == record) {
            *link = record->next;
            break;
        }
    }
    delete record;
}

// Start of a walk over all records through next; null when there are none.
TextureRecord* Texture_FirstRecord() { return RecordList; }

// Copies a multisampled target's own surface into level 0 of its texture, where sampling can see
// it. The dirty mark goes even when there is nothing to copy, so later binds don't come back here.
void Texture_ResolveTarget(TextureRecord* record) {
    if (!record || !GR_Device) return;
    record->flags &= ~TEXTURE_FLAG_DIRTY;
    // A surface that is a level of the texture itself holds what was drawn.
    if (!record->texture || !record->drawingSurface ||
        record->drawingSurface->kind == DeviceSurfaceKind::TextureLevel)
        return;
    DeviceSurface* level = nullptr;
    if (!Device_Succeeded(record->texture->GetSurfaceLevel(0, &level))) return;
    GR_Device->StretchRect(record->drawingSurface, nullptr, level, nullptr, DTEXF_LINEAR);
    // GetSurfaceLevel hands out a counted reference, which would keep the texture alive if it were
    // not given back.
    level->Release();
}

// A null record unbinds the stage and leaves LastBound and the count alone, so binding A, null, A
// counts A once. Stages from 9 up are ignored.
void Texture_SetStage(uint32_t stage, TextureRecord* record) {
    if (stage >= 9 || !GR_Device) return;
    if (!record) {
        GR_Device->SetTexture(stage, nullptr);
        return;
    }
    // Must come before the bind, or the stage would sample what the texture held before the latest
    // drawing.
    if (record->flags & TEXTURE_FLAG_DIRTY) Texture_ResolveTarget(record);
    GR_Device->SetTexture(stage, record->texture);
    if (record->texture != LastBound) {
        Texture_SwapCount++;
        LastBound = record->texture;
    }
}

void TextureStage_SetCombine(bool textured) {
    if (!GR_Device) return;
    if (textured) {
        // Modulate multiplies texture by vertex colour, for colour and alpha alike: a white,
        // opaque vertex leaves the picture as it is, and a vertex alpha of 0.5 halves the
        // picture's alpha.
        GR_Device->SetTextureStageState(0, DTSS_COLOROP, DTOP_MODULATE);
        GR_Device->SetTextureStageState(0, DTSS_COLORARG1, DTA_TEXTURE);
        GR_Device->SetTextureStageState(0, DTSS_COLORARG2, DTA_DIFFUSE);
        GR_Device->SetTextureStageState(0, DTSS_ALPHAOP, DTOP_MODULATE);
        GR_Device->SetTextureStageState(0, DTSS_ALPHAARG1, DTA_TEXTURE);
        GR_Device->SetTextureStageState(0, DTSS_ALPHAARG2, DTA_DIFFUSE);
    } else {
        GR_Device->SetTextureStageState(0, DTSS_COLOROP, DTOP_SELECTARG1);
        GR_Device->SetTextureStageState(0, DTSS_ALPHAOP, DTOP_SELECTARG1);
    }
}

namespace {

uint32_t BytesPerPixel(const TextureRecord* record) { return record->format == TEXFMT_A4R4G4B4 ? 2 : 4; }

// Reads four bytes, low byte first, one at a time, so the address needs no alignment and the
// machine's byte order doesn't matter.
uint32_t GetU32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// Copies rows of the memory copy into a locked rectangle of level 0.
bool SendRect(TextureRecord* record, const DeviceRect& rect) {
    DeviceLockedRect locked;
    if (!Device_Succeeded(record->texture->LockRect(0, &locked, &rect, 0)) || !locked.bits) return false;
    uint32_t bytes = BytesPerPixel(record);
    // The two sides step differently. Rows in memory are a full texture width apart and counted
    // from the texture's top, while locked.bits points at the rectangle's top-left corner and its
    // rows are locked.pitch apart. With rect.top 10, memory row 10 goes to locked row 0.
    size_t memoryPitch = static_cast<size_t>(record->Width()) * bytes;
    size_t rowBytes = static_cast<size_t>(rect.right - rect.left) * bytes;
    for (int32_t row = rect.top; row < rect.bottom; row++)
        std::memcpy(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(row - rect.top) * locked.pitch,
                    record->pixels + static_cast<size_t>(row) * memoryPitch + static_cast<size_t>(rect.left) * bytes,
                    rowBytes);
    record->texture->UnlockRect(0);
    return true;
}

// The caller's table is kept by pointer, not copied, so it must stay in place for as long as
// built-in images are created.
const uint8_t* BuiltinTable = nullptr;
uint32_t BuiltinTableSize = 0;

}  // namespace

namespace {

// Sends the memory copy's first rows to a level of the texture: the whole
// level is written, so the device need not keep what it held.
bool SendLevel(TextureRecord* record, uint32_t level) {
    if (!record->texture || level >= record->Levels()) return false;
    uint32_t W = record->Width(), H = record->Height();
    uint32_t bytes = BytesPerPixel(record);
    // Each level halves the one before and never falls below 1: an 8 x 2 texture has a level 2 of
    // 2 x 1.
    uint32_t levelWidth = W >> level ? W >> level : 1, levelHeight = H >> level ? H >> level : 1;
    DeviceLockedRect locked;
    if (!Device_Succeeded(record->texture->LockRect(level, &locked, nullptr, DLOCK_DISCARD)) || !locked.bits)
        return false;
    for (uint32_t row = 0; row < levelHeight; row++)
        std::memcpy(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(row) * locked.pitch,
                    record->pixels + static_cast<size_t>(row) * W * bytes, static_cast<size_t>(levelWidth) * bytes);
    record->texture->UnlockRect(level);
    return true;
}

}  // namespace

// Updates the memory copy first and then sends the level from it. Records without a memory copy,
// such as render targets and those from Texture_CreateFilled, are refused.
bool Texture_Upload(TextureRecord* record, uint32_t level, uint32_t width, uint32_t height, const void* pixels) {
    if (!record || !record->pixels || !pixels) return false;
    uint32_t W = record->Width(), H = record->Height();
    uint32_t bytes = BytesPerPixel(record);
    // The memory copy holds W x H pixels: what lies beyond is left out.
    uint32_t rows = height < H ? height : H;
    // Source rows are width pixels apart and rows of the copy W pixels apart. With four-byte
    // pixels, a 300-wide picture in a 512-wide texture copies 1200 bytes a row and steps 2048
    // bytes in the copy.
    size_t rowBytes = static_cast<size_t>(width < W ? width : W) * bytes;
    for (uint32_t row = 0; row < rows; row++)
        std::memcpy(record->pixels + static_cast<size_t>(row) * W * bytes,
                    static_cast<const uint8_t*>(pixels) + static_cast<size_t>(row) * width * bytes, rowBytes);
    return SendLevel(record, level);
}

// Sends a changed part of the memory copy to level 0; the caller has already written the pixels
// there. A rectangle that lies wholly outside, or is empty, counts as success.
bool Texture_UpdateRect(TextureRecord* record, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!record || !record->pixels) return false;
    if (!record->texture) return true;
    // Worked out in 64 bits because x + width can exceed 32. For x = -10 and width = 50 the part
    // sent runs from 0 to 40: clipping the left edge doesn't move the right one.
    int64_t left = x < 0 ? 0 : x, top = y < 0 ? 0 : y;
    int64_t right = static_cast<int64_t>(x) + width, bottom = static_cast<int64_t>(y) + height;
    if (right > record->Width()) right = record->Width();
    if (bottom > record->Height()) bottom = record->Height();
    if (left >= right || top >= bottom) return true;
    DeviceRect rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                    static_cast<int32_t>(bottom)};
    return SendRect(record, rect);
}

// The pixels go in as they are, without any change of byte order. info receives the size of the
// rounded texture, not of the picture: 100 x 60 pixels report 128 x 64.
TextureRecord* Texture_CreateFromRaw(const uint32_t* pixels, uint32_t width, uint32_t height, TextureImageInfo* info) {
    if (info) *info = TextureImageInfo{};
    if (!pixels || width < 1 || height < 1) return nullptr;
    TextureRecord* record = Texture_Create(width, height, 1, 0, TEXFMT_A8R8G8B8);
    if (!record) return nullptr;
    if (info) *info = {record->Width(), record->Height()};
    Texture_Upload(record, 0, width, height, pixels);
    return record;
}

namespace {

// A record without a texture: its slot stays used and draws untextured.
TextureRecord* EmptyRecord(int32_t format) {
    auto* record = new TextureRecord;
    record->format = format;
    record->next = RecordList;
    RecordList = record;
    return record;
}

// The texture's device objects go; the record stays, without a texture.
void DropTexture(TextureRecord* record) {
    Batch_ForgetTexture(record);
    if (record->texture == LastBound) LastBound = nullptr;
    if (record->drawingSurface) record->drawingSurface->Release();
    if (record->texture) record->texture->Release();
    record->drawingSurface = nullptr;
    record->texture = nullptr;
}

// The raw page form's pixels, turned into the device's order on the way into
// the memory copy (rows of the texture's width); the page stays as the
// container has it.
void ConvertRaw(const uint8_t* in, uint32_t w, uint32_t h, uint32_t kind, TextureRecord* record) {
    uint32_t pitch = record->Width() * (kind == 0 ? 4 : 2);
    for (uint32_t row = 0; row < h; row++) {
        uint8_t* out = record->pixels + static_cast<size_t>(row) * pitch;
        if (kind == 0) {
            for (uint32_t x = 0; x < w; x++, in += 4, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = in[3];
            }
        } else {
            for (uint32_t x = 0; x < w; x++, in += 2, out += 2) {
                uint16_t word = static_cast<uint16_t>(in[0] | in[1] << 8);
                uint16_t turned = static_cast<uint16_t>((word & 0xF) << 12 | (word >> 4 & 0xF) << 8 |
                                                        (word >> 8 & 0xF) << 4 | word >> 12);
                out[0] = static_cast<uint8_t>(turned);
                out[1] = static_cast<uint8_t>(turned >> 8);
            }
        }
    }
}

}  // namespace

// Null data and a bad raw header answer null, while a PNG or other picture that can't be read
// still gives a record, only without a texture. So a non-null answer doesn't mean there is a
// picture.
TextureRecord* Texture_CreateFromFileData(const uint8_t* data, uint32_t size, TextureImageInfo* info, int32_t format,
                                          bool) {
    if (info) *info = TextureImageInfo{};
    if (!data) return nullptr;
    if (size >= 4 && std::memcmp(data, "RAW ", 4) == 0) {
        // The raw header is 16 bytes: the mark, width, height and kind. Checking this first also
        // keeps size - 16 below from wrapping.
        if (size < 16) return nullptr;
        uint32_t w = GetU32(data + 4), h = GetU32(data + 8), kind = GetU32(data + 12);
        if (kind > 1 || w < 1 || h < 1 || w > 0x2000 || h > 0x2000) return nullptr;
        uint64_t bytes = uint64_t{w} * h * (kind == 0 ? 4 : 2);
        if (bytes > size - 16) return nullptr;
        // The picture's own size, although the texture made next may be rounded up to a larger
        // one.
        if (info) *info = {w, h};
        // One level: the runner fills no others.
        TextureRecord* record = Texture_Create(w, h, 1, 0, kind == 0 ? TEXFMT_A8R8G8B8 : TEXFMT_A4R4G4B4);
        if (!record) return nullptr;
        ConvertRaw(data + 16, w, h, kind, record);
        SendLevel(record, 0);
        return record;
    }

    if (Image_LooksLikePNG(data, size)) {
        // Decoded once, straight into the device's memory.
        int32_t w = 0, h = 0;
        if (!Image_ReadPNGSize(data, size, &w, &h)) return EmptyRecord(format);
        return Texture_CreateFilled(
            w, h, format,
            [&](TextureBands& bands) {
                return Image_DecodePNGBands(data, size, w, h, TEXTURE_BAND_ROWS,
                                            [&](int32_t first, int32_t count, size_t* pitch) {
                                                return bands.Band(first, count, pitch);
                                            });
            },
            info);
    }
    int32_t w = 0, h = 0;
    uint8_t* pixels = Image_DecodeFile(data, size, &w, &h);
    TextureRecord* record = Texture_CreateFromImage(pixels, w, h, info, format);
    // Texture_CreateFromImage copies the pixels and doesn't keep them, so the decoded buffer is
    // freed here.
    Memory_Free(pixels);
    return record;
}

// Locks count full-width rows starting at first and gives the address of the first of them. Only
// one band is open at a time: asking for the next unlocks the previous one, whose pointer must not
// be used any more. On failure the answer is null and pitch is left unset.
uint8_t* TextureBands::Band(int32_t first, int32_t count, size_t* pitch) {
    Close();
    DeviceRect rows{0, first, static_cast<int32_t>(texture_->width), first + count};
    DeviceLockedRect locked;
    if (!Device_Succeeded(texture_->LockRect(0, &locked, &rows, DLOCK_DISCARD)) || !locked.bits) return nullptr;
    locked_ = true;
    *pitch = static_cast<size_t>(locked.pitch);
    return static_cast<uint8_t*>(locked.bits);
}

// May be called repeatedly, as only an open lock is undone.
void TextureBands::Close() {
    if (locked_) texture_->UnlockRect(0);
    locked_ = false;
}

// fill writes the whole picture through the bands and answers whether it succeeded. The texture is
// always A8R8G8B8 on the device; format is only noted in the record. Failure still gives a record,
// without a texture, and info then stays at its default.
TextureRecord* Texture_CreateFilled(int32_t w, int32_t h, int32_t format,
                                    const std::function<bool(TextureBands& bands)>& fill, TextureImageInfo* info) {
    if (info) *info = TextureImageInfo{};
    if (w < 1 || h < 1) return EmptyRecord(format);
    // A picture in a texture of its own size, so that pixel positions divided
    // by the picture's size are its texture coordinates.
    TextureRecord* record =
        CreateRecord(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 1, false, format, DFMT_A8R8G8B8, false);
    if (!record) return EmptyRecord(format);
    bool filled;
    {
        // The inner block ends the life of bands before DropTexture can release the texture it
        // points to.
        TextureBands bands(record->texture);
        filled = fill(bands);
    }
    if (!filled) {
        // Part of a picture is never shown.
        DropTexture(record);
        return record;
    }
    if (info) *info = {static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
    return record;
}

// Expects tightly packed rows of four bytes a pixel, already in the device's order, and takes the
// whole picture as one band. The rows are copied singly because the device's pitch may be wider
// than w * 4.
TextureRecord* Texture_CreateFromImage(const uint8_t* pixels, int32_t w, int32_t h, TextureImageInfo* info,
                                       int32_t format) {
    if (!pixels) {
        if (info) *info = TextureImageInfo{};
        return EmptyRecord(format);
    }
    return Texture_CreateFilled(
        w, h, format,
        [&](TextureBands& bands) {
            size_t pitch = 0;
            uint8_t* out = bands.Band(0, h, &pitch);
            if (!out) return false;
            size_t rowBytes = static_cast<size_t>(w) * 4;
            for (int32_t row = 0; row < h; row++)
                std::memcpy(out + pitch * static_cast<size_t>(row), pixels + rowBytes * static_cast<size_t>(row),
                            rowBytes);
            return true;
        },
        info);
}

// No device work is done here or in TextureRecord_SetPriority; the answer only tells whether there
// is a record.
DeviceResult TextureRecord_Preload(TextureRecord* record) { return record ? DEVICE_OK : DEVICE_INVALID_CALL; }

DeviceResult TextureRecord_SetPriority(TextureRecord* record, uint32_t) {
    return record ? DEVICE_OK : DEVICE_INVALID_CALL;
}

void Texture_FlushHook(TextureRecord*) {}

uint32_t Texture_GetMaxSize() { return TEXTURE_MAX_SIZE; }

void Textures_SetBuiltinImages(const uint8_t* table, uint32_t size) {
    BuiltinTable = table;
    BuiltinTableSize = table ? size : 0;
}

// The table is a count followed by eight-byte entries, each a byte size and an offset from the
// table's start. For n = 2 the size is read at byte 20 and the offset at byte 24, so the table
// must be at least 28 bytes long.
TextureRecord* Texture_CreateBuiltin(int32_t n) {
    if (!BuiltinTable || BuiltinTableSize < 4 || n < 0) return nullptr;
    uint32_t count = GetU32(BuiltinTable);
    if (static_cast<uint32_t>(n) >= count || 4 + (uint64_t{static_cast<uint32_t>(n)} + 1) * 8 > BuiltinTableSize)
        return nullptr;
    uint32_t bytes = GetU32(BuiltinTable + 4 + 8 * n), offset = GetU32(BuiltinTable + 8 + 8 * n);
    // The offset is tested first so that the subtraction can't wrap; adding offset and bytes
    // instead could overflow 32 bits.
    if (offset > BuiltinTableSize || bytes > BuiltinTableSize - offset) return nullptr;
    TextureImageInfo info;
    return Texture_CreateFromFileData(BuiltinTable + offset, bytes, &info, TEXFMT_DEFAULT, false);
}
