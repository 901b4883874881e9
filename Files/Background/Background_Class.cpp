/*
 * Fills a background from a chunk record, encoded image data, raw pixels, a plain colour, a
 * gradient or another background, and draws it. The PNG, JPEG and GIF loaders decode to pixels and
 * pass them through LoadFromBitmapData to CreateFromBitmap, which builds the bitmap and then the
 * texture from it. A chunk record instead only points the background at a texture-page entry, and
 * UnpackTexturePage can later turn that into a bitmap of its own. The bitmap and texture slot
 * belong to the background and go in Clear, while the page entry is borrowed. Each drawing method
 * prefers the page entry and falls back to the texture.
 */
#include "Files/Background/Background_Class.h"

#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/IO/LoadSave.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Pages.h"
#include "Platform/MemoryManager.h"

namespace {

float Radians(float degrees) { return degrees * 3.1415927f / 180.0f; }

}  // namespace

CBackground::~CBackground() { Clear(); }

// Can be called on an empty background too: deleting a null bitmap does nothing and FreeTexture
// skips slot -1. The page entry is only forgotten, since other backgrounds may point at the same
// one.
void CBackground::Clear() {
    delete bitmap;
    bitmap = nullptr;
    FreeTexture();
    width = height = 0;
    transparent = smooth = preload = false;
    pageEntry = nullptr;
}

bool CBackground::LoadFromChunk(const FormReader& record) {
    Clear();
    transparent = record.U32(4) != 0;
    smooth = record.U32(8) != 0;
    preload = record.U32(12) != 0;
    uint32_t entryOffset = record.U32(16);
    // One check covers the four reads above, and it must come before the offset is used to look up
    // an entry.
    if (!record.Ok()) return false;
    pageEntry = TPageEntry_AtOffset(entryOffset);
    // Offset 0 is allowed to yield no entry; the background then keeps size 0 by 0. Any other
    // offset must name one.
    if (entryOffset != 0 && !pageEntry) return record.Fail("the background names no texture-page entry");
    if (pageEntry) {
        // The size is that of the untrimmed image, which can differ from the w and h of the
        // rectangle stored on the page.
        width = pageEntry->untrimmedW;
        height = pageEntry->untrimmedH;
    }
    return true;
}

bool CBackground::LoadFromFile(const char* fileName, bool transparent_, bool smooth_, bool preload_,
                               bool keepAlpha) {
    int32_t size = 0;
    uint8_t* data = nullptr;
    // The save area is asked first, so a saved file hides a bundled one of the same name.
    if (LoadSave_SaveFileExists(fileName))
        data = LoadSave_ReadSaveFile(fileName, &size);
    else if (LoadSave_BundleFileExists(fileName))
        data = LoadSave_ReadBundleFile(fileName, &size);
    FreeTexture();
    bool loaded = data && size > 0 && LoadFromPNG(data, static_cast<uint32_t>(size), transparent_, smooth_, preload_, keepAlpha);
    // The encoded bytes are needed only until the decoder has run, so they are released here
    // whether or not it succeeded.
    Memory_Free(data);
    // Nothing read or decoded: the background is left empty, not half-made.
    if (!loaded) Clear();
    return loaded;
}

bool CBackground::LoadFromPNG(const uint8_t* data, uint32_t size, bool transparent_, bool smooth_, bool preload_,
                              bool keepAlpha) {
    int32_t w = 0, h = 0;
    uint8_t* pixels = PNG_Decode(data, size, &w, &h);
    // A failed decode returns before anything is changed, so the earlier bitmap and flags stay.
    // Clearing is left to the caller, as LoadFromFile does.
    if (!pixels) return false;
    LoadFromBitmapData(reinterpret_cast<const uint32_t*>(pixels), w, h, transparent_, smooth_, preload_, keepAlpha);
    // This decoder's pixels are given back through its own release call, not Memory_Free as for
    // JPEG and GIF. It has to wait until the bitmap has been built from them.
    PNG_Release();
    return true;
}

bool CBackground::LoadFromJPEG(const uint8_t* data, uint32_t size, bool transparent_, bool smooth_, bool preload_,
                               bool keepAlpha) {
    int32_t w = 0, h = 0;
    uint8_t* pixels = JPEG_Decode(data, size, &w, &h);
    if (!pixels) return false;
    LoadFromBitmapData(reinterpret_cast<const uint32_t*>(pixels), w, h, transparent_, smooth_, preload_, keepAlpha);
    Memory_Free(pixels);
    return true;
}

bool CBackground::LoadFromGIF(const uint8_t* data, uint32_t size, bool transparent_, bool smooth_, bool preload_,
                              bool keepAlpha) {
    int32_t w = 0, h = 0;
    uint8_t* pixels = GIF_Decode(data, size, &w, &h);
    if (!pixels) return false;
    LoadFromBitmapData(reinterpret_cast<const uint32_t*>(pixels), w, h, transparent_, smooth_, preload_, keepAlpha);
    Memory_Free(pixels);
    return true;
}

// Wraps the raw pixels in a loader and a temporary image. Both can be deleted at the end because
// CreateFromBitmap builds a separate CBitmap32 and does not keep the image.
bool CBackground::LoadFromBitmapData(const uint32_t* pixels, int32_t w, int32_t h, bool transparent_, bool smooth_,
                                     bool preload_, bool keepAlpha) {
    BitmapLoader* loader = BitmapLoader_Create(pixels, w, h);
    IBitmap* image = loader->Create(0);
    CreateFromBitmap(image, transparent_, smooth_, preload_, keepAlpha);
    delete image;
    delete loader;
    return true;
}

// The caller keeps ownership of the image. Clear has to run before the flags are stored, because
// it resets them; with a null image the flags are set but size, bitmap and texture stay empty.
void CBackground::CreateFromBitmap(IBitmap* image, bool transparent_, bool smooth_, bool preload_, bool keepAlpha) {
    Clear();
    transparent = transparent_;
    smooth = smooth_;
    preload = preload_;
    if (!image) return;
    width = image->GetWidth();
    height = image->GetHeight();
    TBitmap* replacement = nullptr;
    int32_t limit = static_cast<int32_t>(Texture_GetMaxSize());
    // Each side is cut on its own, and the picture is replaced, not scaled. With a limit of 4096,
    // an image of 5000 by 300 becomes a blue one of 4096 by 300.
    if (width > limit || height > limit) {
        Console_Debug->Output(
            "Error creating background: image width or height exceeds maximum texture size of %d\n", limit);
        if (width > limit) width = limit;
        if (height > limit) height = limit;
        // A plain blue picture (16711680 is blue, red in the low byte), in the
        // pixel-word order the bitmap is read in.
        CBitmap32 blue(width, height, 16711680);
        uint32_t size = 0;
        uint8_t* block = Bitmap_NewBlock(width, height, &size);
        if (block) {
            // The block begins with a bitmap header, so the pixels go in behind it.
            std::memcpy(block + BITMAP_HEADER_SIZE, blue.GetPixels(), blue.GetByteSize());
            replacement = TBitmap_New();
            replacement->Attach(block, size);
        }
        image = replacement;
    }
    bitmap = new CBitmap32(image, transparent, smooth, keepAlpha);
    delete replacement;
    InitTexture();
}

// Transparent and smooth stay false from Clear. Preload is set before InitTexture, which reads it.
void CBackground::CreateColour(int32_t w, int32_t h, uint32_t colour, bool preload_) {
    Clear();
    preload = preload_;
    width = w;
    height = h;
    bitmap = new CBitmap32(w, h, colour);
    InitTexture();
}

void CBackground::CreateGradient(int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t kind,
                                 bool preload_) {
    Clear();
    preload = preload_;
    width = w;
    height = h;
    bitmap = new CBitmap32(w, h, colour1, colour2, kind);
    InitTexture();
}

void CBackground::SetAlphaFromBackground(const CBackground& source) {
    // Alpha is copied between bitmaps, so a background that still draws from a texture page does
    // not qualify until UnpackTexturePage has given it one.
    if (!bitmap || !source.bitmap) {
        Console_Debug->Output("Both bitmaps need to be duplicated first\n");
        return;
    }
    bitmap->SetAlphaFrom(source.bitmap);
    // The texture was made from the old pixels and has to be built again to show the new alpha.
    InitTexture();
}

// Slot -1 means no texture. Resetting to it makes a second call do nothing, so the same slot is
// not deleted twice.
void CBackground::FreeTexture() {
    if (texture >= 0) Texture_Delete(texture);
    texture = -1;
}

// Frees the earlier slot first, so it can be called again after each change to the bitmap without
// piling up textures.
void CBackground::InitTexture() {
    FreeTexture();
    texture = Texture_CreateFromBitmap32(bitmap);
    if (preload && texture >= 0) Texture_Preload(texture);
}

int64_t CBackground::GetTexture() const { return pageEntry ? TPageEntry_GetHandle(pageEntry) : texture; }

void CBackground::Assign(const CBackground& source) {
    // Without this check, Clear would wipe the source before it is read.
    if (&source == this) return;
    Clear();
    width = source.width;
    height = source.height;
    transparent = source.transparent;
    smooth = source.smooth;
    preload = source.preload;
    pageEntry = source.pageEntry;
    // The bitmap is duplicated and gets its own texture below, so either background can be changed
    // or deleted without the other. A page entry is shared by pointer.
    if (source.bitmap) bitmap = new CBitmap32(*source.bitmap);
    InitTexture();
}

// Reads the page rectangle back from the texture, puts it behind a bitmap header and builds an own
// bitmap from it. Each failure returns with the page entry still set, so the background goes on
// drawing from the page.
bool CBackground::UnpackTexturePage() {
    if (bitmap || !pageEntry) return false;
    const TPageEntry* e = pageEntry;
    uint8_t* pixels = GR_ReadTexturePixels(Texture_GetNative(e->texture), e->x, e->y, e->w, e->h);
    if (!pixels) return false;
    uint32_t size = 0;
    uint8_t* block = Bitmap_NewBlock(e->w, e->h, &size);
    if (!block) {
        Memory_Free(pixels);
        return false;
    }
    std::memcpy(block + BITMAP_HEADER_SIZE, pixels, size - BITMAP_HEADER_SIZE);
    Memory_Free(pixels);
    TBitmap image;
    image.Attach(block, size);
    // The background keeps the page's alpha.
    bitmap = new CBitmap32(&image, false, false, true);
    // Drawing and GetTexture prefer the page entry, so it must be dropped before the new texture
    // comes into use.
    pageEntry = nullptr;
    InitTexture();
    return true;
}

// ---- Drawing -------------------------------------------------------------------

void CBackground::Draw(float x, float y) {
    if (pageEntry)
        GR_TPE_Draw(pageEntry, x, y);
    else
        GR_Texture_Draw(texture, x, y);
}

void CBackground::DrawExt(float x, float y, float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    if (pageEntry)
        GR_TPE_DrawExt(pageEntry, 0, 0, x, y, xScale, yScale, Radians(angle), colour, alpha);
    else
        GR_Texture_DrawExt(texture, 0, 0, x, y, xScale, yScale, Radians(angle), colour, alpha);
}

void CBackground::DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha) {
    // Written as "not greater than 0" so that a NaN size is refused as well. An empty background
    // has size 0 and would otherwise divide by zero.
    if (!(w > 0) || !(h > 0) || width <= 0 || height <= 0) return;
    // Turns the wanted size into a scale: a background 50 wide drawn 200 wide gets 4.
    float xScale = w / static_cast<float>(width), yScale = h / static_cast<float>(height);
    if (pageEntry)
        GR_TPE_DrawExt(pageEntry, 0, 0, x, y, xScale, yScale, 0, colour, alpha);
    else
        GR_Texture_DrawExt(texture, 0, 0, x, y, xScale, yScale, 0, colour, alpha);
}

// The size given is that of the part taken from the image; the scale then sets how large it
// appears. The part is drawn with angle 0, and DrawGeneral is the one that takes an angle.
void CBackground::DrawPart(float left, float top, float w, float h, float x, float y, float xScale, float yScale,
                           uint32_t colour, float alpha) {
    if (pageEntry)
        GR_TPE_DrawPart(pageEntry, left, top, w, h, x, y, xScale, yScale, 0, colour, alpha);
    else
        GR_Texture_DrawPart(texture, left, top, w, h, x, y, xScale, yScale, 0, colour, alpha);
}

void CBackground::DrawGeneral(float left, float top, float w, float h, float x, float y, float xScale, float yScale,
                              float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    if (pageEntry)
        GR_TPE_DrawGeneral(pageEntry, left, top, w, h, x, y, xScale, yScale, Radians(angle), c1, c2, c3, c4, alpha);
    else
        GR_Texture_DrawGeneral(texture, left, top, w, h, x, y, xScale, yScale, Radians(angle), c1, c2, c3, c4, alpha);
}

// Passes the tiling switches and the region through unchanged; the repeating itself is done by the
// graphics call.
void CBackground::DrawTiled(float x, float y, float xScale, float yScale, bool tileAcross, bool tileDown,
                            float regionLeft, float regionTop, float regionWidth, float regionHeight, uint32_t colour,
                            float alpha) {
    if (pageEntry)
        GR_TPE_DrawTiled(pageEntry, 0, 0, x, y, xScale, yScale, tileAcross, tileDown, regionLeft, regionTop,
                         regionWidth, regionHeight, colour, alpha);
    else
        GR_Texture_DrawTiled(texture, 0, 0, x, y, xScale, yScale, tileAcross, tileDown, regionLeft, regionTop,
                             regionWidth, regionHeight, colour, alpha);
}
