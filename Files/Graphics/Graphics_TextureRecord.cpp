#include "Files/Graphics/Graphics_TextureRecord.h"

#include <cstdint>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Platform/MemoryManager.h"

uint32_t Texture_SwapCount = 0;

namespace {

TextureRecord* RecordList = nullptr;
DeviceTexture* LastBound = nullptr;

uint32_t PowerOfTwoSize(uint32_t size) {
    uint32_t result = 1;
    while (result < size && result < TEXTURE_MAX_SIZE) result <<= 1;
    return result;
}

}  // namespace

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

TextureRecord* Texture_Create(uint32_t width, uint32_t height, uint32_t levels, uint32_t flags, int32_t format) {
    if (!GR_Device) return nullptr;
    bool renderTarget = flags & TEXTURE_CREATE_RENDER_TARGET;
    uint32_t w = renderTarget ? width : PowerOfTwoSize(width);
    uint32_t h = renderTarget ? height : PowerOfTwoSize(height);
    DevicePool pool = renderTarget ? DPOOL_DEFAULT : (GR_Display.poolFlag ? DPOOL_MANAGED : DPOOL_DEFAULT);
    DeviceFormat deviceFormat = Texture_DeviceFormat(format);

    // Every device call is checked: a render target needs its texture, its
    // drawing surface and its depth surface, and a half-made record is
    // released rather than handed out.
    DeviceTexture* texture = nullptr;
    DeviceSurface* drawing = nullptr;
    DeviceSurface* depth = nullptr;
    DeviceResult result = DEVICE_INVALID_CALL;
    if (w >= 1 && h >= 1 && w <= 0x2000 && h <= 0x2000 && levels <= 64) {
        uint32_t samples = GR_Display.parameters.multiSampleType;
        result = GR_Device->CreateTexture(w, h, renderTarget ? 1 : levels,
                                          renderTarget ? DUSAGE_RENDERTARGET : 0, deviceFormat, pool, &texture);
        if (Device_Succeeded(result) && renderTarget)
            result = GR_Device->CreateRenderTarget(w, h, deviceFormat, samples, false, &drawing);
        if (Device_Succeeded(result) && renderTarget)
            result = GR_Device->CreateDepthStencilSurface(w, h, GR_Display.parameters.autoDepthStencilFormat,
                                                          samples, &depth);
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
    uint32_t levelCount = texture->levels == 0 ? 1 : texture->levels;
    record->format = format;
    record->size = (w - 1) | (h - 1) << 13 | (levelCount - 1) << 26;
    record->texture = texture;
    record->drawingSurface = drawing;
    record->depthSurface = depth;
    record->memoryBlock = MEMORY_ALLOC(static_cast<size_t>(w) * h * 4 + 16);
    record->pixels = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(record->memoryBlock) + 15) &
                                                ~uintptr_t{15});
    record->flags = pool == DPOOL_DEFAULT ? TEXTURE_FLAG_DEFAULT : TEXTURE_FLAG_MANAGED;
    record->next = RecordList;
    RecordList = record;
    return record;
}

void Texture_Free(TextureRecord* record) {
    if (!record) return;
    Batch_ForgetTexture(record);
    if (record->texture == LastBound) LastBound = nullptr;
    DeviceObject* objects[] = {record->drawingSurface, record->depthSurface, record->texture};
    for (DeviceObject* object : objects)
        if (object) object->Release();
    Memory_Free(record->memoryBlock);
    for (TextureRecord** link = &RecordList; *link; link = &(*link)->next) {
        if (*link == record) {
            *link = record->next;
            break;
        }
    }
    delete record;
}

TextureRecord* Texture_FirstRecord() { return RecordList; }

void Texture_ResolveTarget(TextureRecord* record) {
    if (!record || !GR_Device) return;
    record->flags &= ~TEXTURE_FLAG_DIRTY;
    if (!record->texture || !record->drawingSurface) return;
    DeviceSurface* level = nullptr;
    if (!Device_Succeeded(record->texture->GetSurfaceLevel(0, &level))) return;
    GR_Device->StretchRect(record->drawingSurface, nullptr, level, nullptr, DTEXF_LINEAR);
    level->Release();
}

void Texture_SetStage(uint32_t stage, TextureRecord* record) {
    if (stage >= 9 || !GR_Device) return;
    if (!record) {
        GR_Device->SetTexture(stage, nullptr);
        return;
    }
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

void Texture_ResetSlots() {}
