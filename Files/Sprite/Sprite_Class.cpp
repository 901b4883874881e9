/*
 * Builds, copies and draws animated sprites whose frames come either from the game data's texture
 * pages or from bitmaps the sprite owns. The loaders fill the frame list, size and origin, then
 * run the same chain: InitTexture makes one texture slot per bitmap, InitLocalTPE wraps those
 * slots in page entries, and the box and mask are worked out last. That order matters, because
 * each local entry stores the number of the slot made just before it. UsesGameDataPages separates
 * the two kinds throughout: on game-data entries both texture steps return at once. The drawing
 * methods wrap the frame number, cull where they can, then draw through the page entry, or in most
 * cases through the bare slot when there are no entries.
 */
#include "Files/Sprite/Sprite_Class.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/IO/LoadSave.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_RoomDrawState.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Pages.h"
#include "Platform/MemoryManager.h"

namespace {

// Degrees to radians with pi in single precision.
float Radians(float degrees) { return degrees * 3.1415927f / 180.0f; }

}  // namespace

// Goes through Clear so that a new sprite and an emptied one start from the same state: no frames,
// size 1 x 1, automatic box.
CSprite::CSprite() { Clear(); }

// The bitmaps are raw pointers and the texture slots plain numbers, so neither would be released
// by the vectors' own destructors.
CSprite::~CSprite() { Clear(); }

// Returns the sprite to the empty state and releases all it owns. The loaders call it before they
// set any field, since it resets size, origin and flags; a value set earlier would be lost.
void CSprite::Clear() {
    // Must run while the textures list still holds the slot numbers, as clearing the list alone
    // would not delete the slots.
    FreeTextures();
    for (CBitmap32* bitmap : bitmaps) delete bitmap;
    bitmaps.clear();
    textures.clear();
    pageEntries.clear();
    localEntries.clear();
    FreeMasks();
    boxMode = BBOX_AUTOMATIC;
    box = SpriteBox{};
    frameCount = 0;
    width = height = 1;
    xOrigin = yOrigin = 0;
    radius = 0;
    transparent = true;
    smooth = false;
    preload = true;
    precise = true;
    // With no entries and this flag off, UsesGameDataPages is false. A loader that then stores
    // game-data entries makes it true without touching the flag.
    localPageEntries = false;
    // The name and index are the table's: they stay.
}

// The remainder takes the sign of the frame in C++, so negative results are shifted up. With 4
// frames, 5 gives 1, and -1 gives -1 and then 3. Without frames the result is 0, which avoids a
// division by zero; callers test frameCount themselves.
int32_t CSprite::WrapFrame(int32_t frame) const {
    if (frameCount <= 0) return 0;
    int32_t wrapped = frame % frameCount;
    return wrapped < 0 ? wrapped + frameCount : wrapped;
}

// ---- Loading ----------------------------------------------------------------

bool CSprite::LoadFromChunk(const FormReader& record) {
    // From here on a failed read leaves a partly filled sprite, not the earlier one, so the caller
    // must heed the result.
    Clear();
    width = record.I32(4);
    height = record.I32(8);
    box.left = record.I32(12);
    box.right = record.I32(16);
    box.bottom = record.I32(20);
    box.top = record.I32(24);
    transparent = record.U32(28) != 0;
    smooth = record.U32(32) != 0;
    preload = record.U32(36) != 0;
    boxMode = record.I32(40);
    precise = record.U32(44) != 0;
    xOrigin = record.I32(48);
    yOrigin = record.I32(52);
    uint32_t frames = record.U32(56);
    // One test covers all the header reads above, before any of their values is used as a size or
    // a count.
    if (!record.Ok()) return false;
    if (width < 0 || height < 0) return record.Fail("the frame size %d x %d is negative", width, height);
    // Checked before the resize, so a bad count cannot ask for a huge list. The product is taken
    // in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32 bits and pass. The extra 4
    // bytes are the mask count behind the offsets.
    if (!record.Has(60, uint64_t{frames} * 4 + 4))
        return record.Fail("%u frames do not fit the record", frames);
    frameCount = static_cast<int32_t>(frames);
    pageEntries.resize(frames);
    for (uint32_t i = 0; i < frames; i++) {
        uint32_t offset = record.U32(60 + 4 * i);
        pageEntries[i] = TPageEntry_AtOffset(offset);
        // Offset 0 is accepted as a frame without an entry; any other offset has to resolve to
        // one.
        if (offset != 0 && !pageEntries[i]) return record.Fail("frame %u names no texture-page entry", i);
    }
    // The mask count follows the offsets directly. With 3 frames the offsets lie at 60, 64 and 68,
    // the count at 72 and the first mask at 76.
    uint32_t after = 60 + 4 * frames;
    int32_t maskCount = record.I32(after);
    if (maskCount >= 1) {
        // Mask rows are packed one bit per pixel and padded to whole bytes: a width of 10 takes
        // (10 + 7) / 8 = 2 bytes, so 5 rows take 10 bytes.
        uint64_t stride = (static_cast<uint64_t>(width) + 7) / 8;
        uint64_t bytes = stride * static_cast<uint64_t>(height);
        if (!record.Has(after + 4, bytes * static_cast<uint64_t>(maskCount)))
            return record.Fail("%d masks of %d x %d do not fit the record", maskCount, width, height);
        const uint8_t* packed = record.Bytes(after + 4, bytes * static_cast<uint64_t>(maskCount));
        masks.resize(static_cast<size_t>(maskCount));
        for (int32_t m = 0; m < maskCount; m++) {
            std::vector<uint8_t>& mask = masks[static_cast<size_t>(m)];
            mask.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
            const uint8_t* rows = packed + bytes * static_cast<uint64_t>(m);
            // Unpacks each bit to a byte of 0 or 1, highest bit first. Pixel x = 9 is in byte 1 of
            // its row, shifted down by 7 - 1 = 6. The shift binds tighter than the and, so only
            // the wanted bit is left.
            for (int32_t y = 0; y < height; y++)
                for (int32_t x = 0; x < width; x++)
                    mask[static_cast<size_t>(y) * width + x] = rows[y * stride + x / 8] >> (7 - x % 8) & 1;
        }
        masksPresent = true;
    }
    // The record's box stands; only the radius is worked out.
    int32_t mode = boxMode;
    boxMode = BBOX_MANUAL;
    ComputeBoundingBox();
    // Puts the record's mode back, so that later box calculations follow it and not the manual
    // mode used just above.
    boxMode = mode;
    return record.Ok();
}

// Looks in the save area first, so a file there hides one of the same name in the bundle. The
// file's bytes belong to this method and are freed whether or not the decoding succeeds.
bool CSprite::LoadFromFile(const char* fileName, int32_t frames, bool precise_, bool removeBackground,
                           bool smooth_, bool, int32_t x, int32_t y, bool keepAlpha) {
    int32_t size = 0;
    uint8_t* data = nullptr;
    if (LoadSave_SaveFileExists(fileName))
        data = LoadSave_ReadSaveFile(fileName, &size);
    else if (LoadSave_BundleFileExists(fileName))
        data = LoadSave_ReadBundleFile(fileName, &size);
    if (!data) return false;
    bool loaded = LoadFromPNG(data, static_cast<uint32_t>(size), frames, precise_, removeBackground, smooth_, x, y, keepAlpha);
    Memory_Free(data);
    return loaded;
}

bool CSprite::LoadFromPNG(const uint8_t* data, uint32_t size, int32_t frames, bool precise_, bool removeBackground,
                          bool smooth_, int32_t x, int32_t y, bool keepAlpha) {
    int32_t w = 0, h = 0;
    uint8_t* pixels = PNG_Decode(data, size, &w, &h);
    if (!pixels) return false;
    bool loaded = LoadFromBitmapData(reinterpret_cast<const uint32_t*>(pixels), w, h, frames, precise_,
                                     removeBackground, smooth_, x, y, keepAlpha);
    // The decoded PNG pixels are given back through PNG_Release, whereas the JPEG and GIF loaders
    // free theirs with Memory_Free. It has to wait until the pixels have been cut into frames.
    PNG_Release();
    return loaded;
}

bool CSprite::LoadFromJPEG(const uint8_t* data, uint32_t size, int32_t frames, bool precise_, bool removeBackground,
                           bool smooth_, int32_t x, int32_t y, bool keepAlpha) {
    int32_t w = 0, h = 0;
    uint8_t* pixels = JPEG_Decode(data, size, &w, &h);
    if (!pixels) return false;
    bool loaded = LoadFromBitmapData(reinterpret_cast<const uint32_t*>(pixels), w, h, frames, precise_,
                                     removeBackground, smooth_, x, y, keepAlpha);
    Memory_Free(pixels);
    return loaded;
}

bool CSprite::LoadFromGIF(const uint8_t* data, uint32_t size, int32_t frames, bool precise_, bool removeBackground,
                          bool smooth_, int32_t x, int32_t y, bool keepAlpha) {
    int32_t w = 0, h = 0;
    uint8_t* pixels = GIF_Decode(data, size, &w, &h);
    if (!pixels) return false;
    bool loaded = LoadFromBitmapData(reinterpret_cast<const uint32_t*>(pixels), w, h, frames, precise_,
                                     removeBackground, smooth_, x, y, keepAlpha);
    Memory_Free(pixels);
    return loaded;
}

// The common end of the PNG, JPEG and GIF loaders. The pixels stay the caller's; the frames are
// bitmaps of their own.
bool CSprite::LoadFromBitmapData(const uint32_t* pixels, int32_t w, int32_t h, int32_t frames, bool precise_,
                                 bool removeBackground, bool smooth_, int32_t x, int32_t y, bool keepAlpha) {
    BitmapLoader* loader = BitmapLoader_Create(pixels, w, h);
    bool cut = LoadStrip(loader, removeBackground, smooth_, frames, keepAlpha);
    delete loader;
    if (!cut) return false;
    // Set only after LoadStrip, which clears the sprite and would reset the origin, the box mode
    // and the flags.
    xOrigin = x;
    yOrigin = y;
    boxMode = BBOX_AUTOMATIC;
    preload = true;
    precise = precise_;
    // The slots come first because InitLocalTPE copies their numbers into the entries.
    InitTexture();
    InitLocalTPE();
    ComputeBoundingBox();
    CreateMask();
    return true;
}

// Cuts one image into equally wide frames, left to right, and makes only the bitmaps; textures,
// box and mask are the caller's next steps. False means the strip was refused and the sprite is
// untouched. An image that could not be made gives true with an empty sprite.
bool CSprite::LoadStrip(IBitmapLoader* loader, bool removeBackground, bool smooth_, int32_t frames, bool keepAlpha) {
    Console_Debug->Output("calling pLoader->Create\n");
    IBitmap* image = loader ? loader->Create(0) : nullptr;
    // More frames than the image has columns would leave frames without a
    // pixel: refused, and the sprite keeps what it had.
    if (image && frames > image->GetWidth()) {
        Error_ShowReport(("Cannot cut an image " + std::to_string(image->GetWidth()) + " pixels wide into " +
                          std::to_string(frames) + " frames.")
                             .c_str(),
                         false);
        delete image;
        return false;
    }
    Console_Debug->Output("calling Clear()\n");
    // Comes after the width test, so that a refused strip does not cost the sprite its present
    // frames.
    Clear();
    frameCount = frames;
    transparent = removeBackground;
    smooth = smooth_;
    if (!image) {
        Console_Debug->Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        // A count of 0 makes the queries and drawing methods return early instead of reaching for
        // frames that do not exist.
        frameCount = 0;
        return true;
    }
    Console_Debug->Output("About to get widths and heights\n");
    // Counts of 0 or less pass the width test above and are treated as a single frame, which also
    // keeps the division below valid.
    if (frameCount < 1) frameCount = 1;
    // The columns left over on the right are not used.
    width = image->GetWidth() / frameCount;
    height = image->GetHeight();
    Console_Debug->Output("TBitmap has w=%d, h=%d\n", image->GetWidth(), image->GetHeight());
    // The whole image is converted once and the frames are cut from the result. With keepAlpha the
    // image's own alpha is used, and neither background removal nor smoothing is applied to the
    // pixels, though the fields still record what was asked for.
    CBitmap32 whole = keepAlpha ? CBitmap32(image, false, false, true) : CBitmap32(image, removeBackground, smooth_,
                                                                                    false);
    delete image;
    bitmaps.reserve(static_cast<size_t>(frameCount));
    // Frame i starts at column i * width: an image 100 wide cut into 3 gives frames of 33 starting
    // at 0, 33 and 66.
    for (int32_t i = 0; i < frameCount; i++)
        bitmaps.push_back(new CBitmap32(whole, i * width, 0, width, height));
    return true;
}

// A null bitmap leaves the sprite empty. The bitmap is not deleted here, so it remains the
// caller's.
void CSprite::CreateFromBitmap(IBitmap* bitmap, bool precise_, bool removeBackground, bool smooth_, bool preload_,
                               int32_t x, int32_t y, bool keepAlpha) {
    Clear();
    if (!bitmap) return;
    frameCount = 1;
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    transparent = removeBackground;
    smooth = smooth_;
    preload = preload_;
    precise = precise_;
    xOrigin = x;
    yOrigin = y;
    boxMode = BBOX_AUTOMATIC;
    bitmaps.push_back(new CBitmap32(bitmap, removeBackground, smooth_, keepAlpha));
    Console_Debug->Output("Init Texture\n");
    InitTexture();
    Console_Debug->Output("Init local TPE\n");
    InitLocalTPE();
    Console_Debug->Output("Compute Bounding Box\n");
    ComputeBoundingBox();
    Console_Debug->Output("Create Mask\n");
    CreateMask();
}

// The first frame added to an empty sprite sets its size; later ones are resized to fit. Slots,
// entries, box and mask are then rebuilt for the whole list, so the cost of each call grows with
// the number of frames.
void CSprite::AddFromBitmap(IBitmap* bitmap, bool removeBackground, bool smooth_, bool keepAlpha) {
    if (!bitmap) return;
    if (frameCount == 0) {
        width = bitmap->GetWidth();
        height = bitmap->GetHeight();
    }
    frameCount++;
    auto* added = new CBitmap32(bitmap, removeBackground, smooth_, keepAlpha);
    // Dropping the entries before InitTexture matters: while game-data entries are present that
    // method makes no slots.
    pageEntries.clear();
    localEntries.clear();
    localPageEntries = false;
    added->Resize(width, height);
    bitmaps.push_back(added);
    InitTexture();
    InitLocalTPE();
    ComputeBoundingBox();
    CreateMask();
}

// ---- Copies ---------------------------------------------------------------------

void CSprite::Assign(const CSprite& source) {
    // Without this test, assigning a sprite to itself would clear the source before it is read.
    if (&source == this) return;
    Clear();
    width = source.width;
    height = source.height;
    box = source.box;
    transparent = source.transparent;
    smooth = source.smooth;
    preload = source.preload;
    boxMode = source.boxMode;
    precise = source.precise;
    xOrigin = source.xOrigin;
    yOrigin = source.yOrigin;
    frameCount = source.frameCount;
    radius = source.radius;
    // Game-data entries can be shared, since they belong to the game data. Local entries cannot:
    // their pointers lead into the source's own localEntries, so InitLocalTPE builds new ones. The
    // entries are set before InitTexture, which relies on them to tell the two kinds apart.
    bool gameData = source.UsesGameDataPages();
    if (gameData) pageEntries = source.pageEntries;
    for (const CBitmap32* bitmap : source.bitmaps) bitmaps.push_back(new CBitmap32(*bitmap));
    InitTexture();
    if (!gameData) InitLocalTPE();
    CreateMask();
}

// Replaces the bitmaps with pixels read back from the texture pages. The page entries are left
// alone, so UsesGameDataPages stays true and drawing still goes through the pages. On failure it
// returns at once, and the frames unpacked so far remain in the list.
bool CSprite::UnpackTexturePages() {
    for (CBitmap32* bitmap : bitmaps) delete bitmap;
    bitmaps.clear();
    for (int32_t frame = 0; frame < frameCount; frame++) {
        const TPageEntry* e = frame < static_cast<int32_t>(pageEntries.size()) ? pageEntries[frame] : nullptr;
        if (!e || e->untrimmedW < 1 || e->untrimmedH < 1) return false;
        uint8_t* pixels = GR_ReadTexturePixels(Texture_GetNative(e->texture), e->x, e->y, e->w, e->h);
        if (!pixels) return false;
        // The page rectangle goes back to its place in the untrimmed frame.
        uint32_t size = 0;
        uint8_t* block = Bitmap_NewBlock(e->untrimmedW, e->untrimmedH, &size);
        if (!block) {
            Memory_Free(pixels);
            return false;
        }
        TBitmap frameBitmap;
        frameBitmap.Attach(block, size);
        // Limits the copy to the untrimmed frame: a piece 20 wide at offset 16 in a frame 32 wide
        // copies min(20, 16) = 16 columns. Rows that fall outside the frame are skipped below.
        int32_t columns = std::min<int32_t>(e->w, e->untrimmedW - e->xOffset);
        for (int32_t row = 0; row < e->h; row++) {
            int32_t y = e->yOffset + row;
            if (y < 0 || y >= e->untrimmedH || columns <= 0 || e->xOffset < 0) continue;
            std::memcpy(frameBitmap.Pixels() + (static_cast<size_t>(y) * e->untrimmedW + e->xOffset) * 4,
                        pixels + static_cast<size_t>(row) * e->w * 4, static_cast<size_t>(columns) * 4);
        }
        Memory_Free(pixels);
        // The frame keeps its transparency.
        bitmaps.push_back(new CBitmap32(&frameBitmap, false, false, true));
    }
    return true;
}

// Appends copies of the source's frames, resized to this sprite's size: 4 frames merged with 3
// give 7, the source's first one at index 4. Both sprites need bitmaps, so one that has only
// texture pages is reported and nothing is appended.
void CSprite::Merge(const CSprite& source) {
    if (frameCount == 0) {
        width = source.width;
        height = source.height;
    }
    if (bitmaps.empty()) {
        Error_ShowReport("sprite_merge() requires the destination sprite to have been duplicated", false);
        return;
    }
    if (source.bitmaps.empty()) {
        Error_ShowReport("sprite_merge() requires the source sprite to have been duplicated", false);
        return;
    }
    // Copied first: the source may be this sprite.
    std::vector<CBitmap32*> added;
    for (const CBitmap32* bitmap : source.bitmaps) {
        auto* copy = new CBitmap32(*bitmap);
        copy->Resize(width, height);
        added.push_back(copy);
    }
    bitmaps.insert(bitmaps.end(), added.begin(), added.end());
    frameCount += static_cast<int32_t>(added.size());
    InitTexture();
    InitLocalTPE();
    ComputeBoundingBox();
    CreateMask();
}

// Gives each frame the alpha of a source frame, repeating the source when it has fewer: with 2
// source frames, frames 0 to 4 use 0, 1, 0, 1, 0. Sprites on game-data pages are passed over. The
// slots are remade because they were created from the earlier pixels; box and mask are not
// recalculated.
void CSprite::SetAlphaFromSprite(const CSprite& source) {
    if (source.frameCount == 0 || source.bitmaps.empty() || UsesGameDataPages() || source.UsesGameDataPages())
        return;
    for (size_t i = 0; i < bitmaps.size(); i++)
        bitmaps[i]->SetAlphaFrom(source.bitmaps[i % source.bitmaps.size()]);
    InitTexture();
    InitLocalTPE();
}

void CSprite::FreeTextures() {
    for (int32_t& texture : textures) {
        if (texture >= 0) Texture_Delete(texture);
        // Marks the slot as gone, so a second call does not delete a number that may by then
        // belong to another texture.
        texture = -1;
    }
}

// Remakes every slot, so after it any local entries hold old numbers until InitLocalTPE has run.
void CSprite::InitTexture() {
    FreeTextures();
    textures.clear();
    if (UsesGameDataPages()) return;
    for (const CBitmap32* bitmap : bitmaps) {
        int32_t id = Texture_CreateFromBitmap32(bitmap);
        // Stored even when the creation gives a negative number, which keeps slot i in step with
        // bitmap i.
        textures.push_back(id);
        if (preload && id >= 0) Texture_Preload(id);
    }
}

// Gives each bitmap an entry that covers its whole slot with no trimming, so that run-time sprites
// draw by the same path as game-data ones.
void CSprite::InitLocalTPE() {
    if (UsesGameDataPages()) return;
    pageEntries.clear();
    localEntries.clear();
    for (size_t i = 0; i < bitmaps.size(); i++) {
        auto w = static_cast<int16_t>(bitmaps[i]->GetWidth());
        auto h = static_cast<int16_t>(bitmaps[i]->GetHeight());
        int32_t texture = i < textures.size() ? textures[i] : -1;
        localEntries.push_back({0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(texture)});
    }
    // The pointers are taken only when localEntries is complete, as adding to that vector may move
    // its elements and leave earlier pointers dangling.
    for (TPageEntry& entry : localEntries) pageEntries.push_back(&entry);
    localPageEntries = true;
}

// ---- Queries ---------------------------------------------------------------------

TPageEntry* CSprite::GetPageEntry(int32_t frame) const {
    if (frame < 0 || frame >= static_cast<int32_t>(pageEntries.size())) return nullptr;
    return pageEntries[static_cast<size_t>(frame)];
}

int64_t CSprite::GetTexture(int32_t frame) const {
    if (frameCount <= 0) return -1;
    frame = WrapFrame(frame);
    // Game-data sprites have no slots, so the handle is made from the page entry instead.
    if (UsesGameDataPages()) return TPageEntry_GetHandle(GetPageEntry(frame));
    return frame < static_cast<int32_t>(textures.size()) ? textures[static_cast<size_t>(frame)] : -1;
}

// The number is not wrapped here. A sprite on texture pages that was never unpacked has no bitmaps
// and gives the zero box too.
BitmapBox CSprite::GetFrameBox(int32_t frame) const {
    if (frame < 0 || frame >= frameCount || frame >= static_cast<int32_t>(bitmaps.size())) return BitmapBox{};
    return bitmaps[static_cast<size_t>(frame)]->GetOpaqueBox();
}

TBitmap* CSprite::GetFrameForSave(int32_t frame) const {
    if (frame < 0 || frame >= frameCount || frame >= static_cast<int32_t>(bitmaps.size())) return nullptr;
    return bitmaps[static_cast<size_t>(frame)]->ToTBitmap();
}

// ---- Drawing -------------------------------------------------------------------

void CSprite::ReportDrawFailure() { Console_Debug->Output("Error attempting to draw sprite %s\n", name ? name : ""); }

// Tests a box of the given margins around the position against the cull rectangle. The comparisons
// are strict, so a sprite that just touches an edge is drawn: with the left edge at 0 and a margin
// of 16, x = -16 is kept and x = -17 is culled.
bool CSprite::Culled(float x, float y, float marginX, float marginY) const {
    CullRect cull = RoomDraw_GetCullRect();
    return y + marginY < static_cast<float>(cull.top) || y - marginY > static_cast<float>(cull.bottom) ||
           x + marginX < static_cast<float>(cull.left) || x - marginX > static_cast<float>(cull.right);
}

namespace {

// Tests only the upper bound, so the frame has to be wrapped first.
int32_t SlotOf(const std::vector<int32_t>& textures, int32_t frame) {
    return frame < static_cast<int32_t>(textures.size()) ? textures[static_cast<size_t>(frame)] : -1;
}

// Whether the plain and general forms cull: not while a surface is the target.
bool PlainCulling() { return Surface_GetTarget(0) == -1 && !Surface_GetDrawingFlag(); }

}  // namespace

void CSprite::Draw(int32_t frame, float x, float y) {
    if (frameCount <= 0) return;
    frame = WrapFrame(frame);
    float r = static_cast<float>(radius);
    if (PlainCulling() && Culled(x, y, r, r)) return;
    // The plain calls take the top-left corner, so the origin is subtracted here; the extended
    // form passes it on, as scaling and rotation need it.
    float left = x - static_cast<float>(xOrigin), top = y - static_cast<float>(yOrigin);
    bool drawn = !pageEntries.empty() ? GR_TPE_Draw(GetPageEntry(frame), left, top)
                                      : GR_Texture_Draw(SlotOf(textures, frame), left, top);
    if (!drawn) ReportDrawFailure();
}

void CSprite::DrawExt(int32_t frame, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                      float alpha) {
    if (frameCount <= 0) return;
    frame = WrapFrame(frame);
    // The larger scaled radius serves both axes, because rotation can turn the long side either
    // way: radius 10 with scales 3 and 1 gives 30 in each direction. The absolute values allow for
    // negative, mirroring scales.
    float margin = std::max(std::fabs(radius * xScale), std::fabs(radius * yScale));
    if (!GR_View.mode3D && !Surface_GetDrawingFlag() && Culled(x, y, margin, margin)) return;
    float ox = static_cast<float>(xOrigin), oy = static_cast<float>(yOrigin);
    bool drawn = !pageEntries.empty()
                     ? GR_TPE_DrawExt(GetPageEntry(frame), ox, oy, x, y, xScale, yScale, Radians(angle), colour, alpha)
                     : GR_Texture_DrawExt(SlotOf(textures, frame), ox, oy, x, y, xScale, yScale, Radians(angle),
                                          colour, alpha);
    if (!drawn) ReportDrawFailure();
}

void CSprite::DrawGeneral(int32_t frame, float left, float top, float w, float h, float x, float y, float xScale,
                          float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    if (frameCount <= 0) return;
    frame = WrapFrame(frame);
    if (PlainCulling() && Culled(x, y, std::fabs(radius * xScale), std::fabs(radius * yScale))) return;
    bool drawn = !pageEntries.empty() ? GR_TPE_DrawGeneral(GetPageEntry(frame), left, top, w, h, x, y, xScale, yScale,
                                                           Radians(angle), c1, c2, c3, c4, alpha)
                                      : GR_Texture_DrawGeneral(SlotOf(textures, frame), left, top, w, h, x, y, xScale,
                                                               yScale, Radians(angle), c1, c2, c3, c4, alpha);
    if (!drawn) ReportDrawFailure();
}

// There is no cull test here, and the sprite's origin is not passed on.
void CSprite::DrawPart(int32_t frame, float left, float top, float w, float h, float x, float y, float xScale,
                       float yScale, uint32_t colour, float alpha) {
    if (frameCount <= 0) return;
    frame = WrapFrame(frame);
    bool drawn = !pageEntries.empty()
                     ? GR_TPE_DrawPart(GetPageEntry(frame), left, top, w, h, x, y, xScale, yScale, 0, colour, alpha)
                     : GR_Texture_DrawPart(SlotOf(textures, frame), left, top, w, h, x, y, xScale, yScale, 0, colour,
                                           alpha);
    if (!drawn) ReportDrawFailure();
}

void CSprite::DrawStretched(int32_t frame, float x, float y, float w, float h, uint32_t colour, float alpha) {
    // Written as a negated comparison so that NaN sizes are refused as well as zero and negative
    // ones. The test of the frame size protects the divisions below.
    if (frameCount <= 0 || !(w > 0) || !(h > 0) || width <= 0 || height <= 0) return;
    frame = WrapFrame(frame);
    // The size is turned into scales: a sprite 64 wide stretched to 160 is drawn at 2.5. The
    // origin is passed as 0, so x and y are the top-left corner.
    float xScale = w / static_cast<float>(width), yScale = h / static_cast<float>(height);
    bool drawn = !pageEntries.empty()
                     ? GR_TPE_DrawExt(GetPageEntry(frame), 0, 0, x, y, xScale, yScale, 0, colour, alpha)
                     : GR_Texture_DrawExt(SlotOf(textures, frame), 0, 0, x, y, xScale, yScale, 0, colour, alpha);
    if (!drawn) ReportDrawFailure();
}

// Not culled by radius, since the repeated copies can reach far from x and y.
void CSprite::DrawTiled(int32_t frame, float x, float y, float xScale, float yScale, bool tileAcross, bool tileDown,
                        float regionLeft, float regionTop, float regionWidth, float regionHeight, uint32_t colour,
                        float alpha) {
    if (frameCount <= 0) return;
    frame = WrapFrame(frame);
    float ox = static_cast<float>(xOrigin), oy = static_cast<float>(yOrigin);
    bool drawn = !pageEntries.empty()
                     ? GR_TPE_DrawTiled(GetPageEntry(frame), ox, oy, x, y, xScale, yScale, tileAcross, tileDown,
                                        regionLeft, regionTop, regionWidth, regionHeight, colour, alpha)
                     : GR_Texture_DrawTiled(SlotOf(textures, frame), ox, oy, x, y, xScale, yScale, tileAcross,
                                            tileDown, regionLeft, regionTop, regionWidth, regionHeight, colour, alpha);
    if (!drawn) ReportDrawFailure();
}

// Draws by page entry only, with no form for bare slots; a sprite without entries draws nothing
// and reports nothing.
void CSprite::DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      uint32_t colour, float alpha) {
    if (frameCount <= 0 || pageEntries.empty()) return;
    frame = WrapFrame(frame);
    if (!GR_TPE_DrawPos(GetPageEntry(frame), x1, y1, x2, y2, x3, y3, x4, y4, colour, alpha)) ReportDrawFailure();
}
