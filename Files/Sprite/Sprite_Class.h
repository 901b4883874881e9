// CSprite: an indexed, named, animated image. A list of equally sized frames
// with one origin, a bounding box, optional per-pixel collision masks and
// what draws each frame.
//
// A frame reaches the device in one of two ways:
// - sprites of the game data (and copies of them not unpacked) have page
//   entries into the game data's texture pages and no bitmaps of their own;
// - sprites made while the game runs have one CBitmap32 and one texture slot
//   per frame, and page entries of their own (local page entries) that name
//   those slots.
// Frame numbers wrap: frame mod frame count, made non-negative.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Graphics/Graphics_Bitmap32.h"

class FormReader;
class IBitmap;
class IBitmapLoader;
class TBitmap;
struct TPageEntry;

enum SpriteBoxMode : int32_t { BBOX_AUTOMATIC = 0, BBOX_FULL = 1, BBOX_MANUAL = 2 };

// The collision-mask shapes of sprite_collision_mask.
enum SpriteMaskKind : int32_t { MASK_PRECISE = 0, MASK_RECTANGLE = 1, MASK_ELLIPSE = 2, MASK_DIAMOND = 3 };

// Inclusive pixel box (in frame pixels for the sprite, in room pixels for a
// placed instance).
struct SpriteBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class CSprite {
public:
    CSprite();
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // ---- Loading ------------------------------------------------------------
    // A SPRT record (the reader is bounded by the rest of the chunk). False,
    // with the reason recorded in the reader, for a record that does not fit.
    bool LoadFromChunk(const FormReader& record);
    // A PNG file of the save area, else of the bundle, as a strip of frames.
    bool LoadFromFile(const char* fileName, int32_t frames, bool precise, bool removeBackground, bool smooth,
                      bool preload, int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    bool LoadFromPNG(const uint8_t* data, uint32_t size, int32_t frames, bool precise, bool removeBackground,
                     bool smooth, int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    bool LoadFromJPEG(const uint8_t* data, uint32_t size, int32_t frames, bool precise, bool removeBackground,
                      bool smooth, int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    bool LoadFromGIF(const uint8_t* data, uint32_t size, int32_t frames, bool precise, bool removeBackground,
                     bool smooth, int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    // Decoded pixel words of image width x height cut into `frames` frames
    // (below 1: one). More frames than the image is wide are refused with an
    // error report, and false, leaving the sprite as it was.
    bool LoadFromBitmapData(const uint32_t* pixels, int32_t width, int32_t height, int32_t frames, bool precise,
                            bool removeBackground, bool smooth, int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    bool LoadStrip(IBitmapLoader* loader, bool removeBackground, bool smooth, int32_t frames, bool keepAlpha);
    // One frame from a bitmap (the screen, a surface).
    void CreateFromBitmap(IBitmap* bitmap, bool precise, bool removeBackground, bool smooth, bool preload,
                          int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    // Appends a frame, resized to the sprite's size.
    void AddFromBitmap(IBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha);

    // ---- Copies --------------------------------------------------------------
    void Assign(const CSprite& source);
    // Reads the frames of a sprite on texture pages back into bitmaps of the
    // untrimmed frame size.
    bool UnpackTexturePages();
    void Merge(const CSprite& source);
    void SetAlphaFromSprite(const CSprite& source);

    void Clear();
    void InitTexture();
    void InitLocalTPE();
    void FreeTextures();

    // ---- Queries ---------------------------------------------------------------
    // The frame's texture handle: -1 without frames, the page-entry handle on
    // game-data entries, else the frame's texture slot.
    int64_t GetTexture(int32_t frame) const;
    // The page entry that draws the frame (null without one).
    TPageEntry* GetPageEntry(int32_t frame) const;
    // The opaque box of a frame bitmap; zeros for a frame outside the list.
    BitmapBox GetFrameBox(int32_t frame) const;
    // A new bitmap of the frame for saving, or null.
    TBitmap* GetFrameForSave(int32_t frame) const;
    bool UsesGameDataPages() const { return !pageEntries.empty() && !localPageEntries; }
    int32_t WrapFrame(int32_t frame) const;

    // ---- Drawing (angles in degrees) ---------------------------------------------
    void Draw(int32_t frame, float x, float y);
    void DrawExt(int32_t frame, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                 float alpha);
    void DrawGeneral(int32_t frame, float left, float top, float width, float height, float x, float y,
                     float xScale, float yScale, float angle, uint32_t colourTopLeft, uint32_t colourTopRight,
                     uint32_t colourBottomRight, uint32_t colourBottomLeft, float alpha);
    void DrawPart(int32_t frame, float left, float top, float width, float height, float x, float y, float xScale,
                  float yScale, uint32_t colour, float alpha);
    void DrawStretched(int32_t frame, float x, float y, float width, float height, uint32_t colour, float alpha);
    void DrawTiled(int32_t frame, float x, float y, float xScale, float yScale, bool tileAcross, bool tileDown,
                   float regionLeft, float regionTop, float regionWidth, float regionHeight, uint32_t colour,
                   float alpha);
    void DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                 uint32_t colour, float alpha);

    // ---- Boxes and masks -------------------------------------------------------
    void ComputeBoundingBox();
    void SetBBoxMode(int32_t mode);
    void SetBBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetPrecise(bool on);
    void CreateMask();
    void CollisionMask(bool separate, int32_t boxMode, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t kind, int32_t tolerance);
    void BuildMask(const std::vector<uint8_t>* other, std::vector<uint8_t>* target, const CBitmap32* bitmap,
                   int32_t kind, int32_t tolerance) const;
    void FreeMasks();
    // The mask of a frame (frame mod mask count), or null without masks.
    const std::vector<uint8_t>* MaskOf(int32_t frame) const;

    // ---- Pixel tests (positions in room pixels; angles in degrees) ---------------
    bool CollisionSprite(int32_t frameA, const SpriteBox& boxA, int32_t xA, int32_t yA, float xScaleA,
                         float yScaleA, float angleA, const CSprite* spriteB, int32_t frameB, const SpriteBox& boxB,
                         int32_t xB, int32_t yB, float xScaleB, float yScaleB, float angleB) const;
    bool CollisionPoint(int32_t frame, const SpriteBox& box, int32_t x, int32_t y, float xScale, float yScale,
                        float angle, int32_t px, int32_t py) const;
    bool CollisionRectangle(int32_t frame, const SpriteBox& box, int32_t x, int32_t y, float xScale, float yScale,
                            float angle, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    bool CollisionEllipse(int32_t frame, const SpriteBox& box, int32_t x, int32_t y, float xScale, float yScale,
                          float angle, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    bool CollisionLine(int32_t frame, const SpriteBox& box, int32_t x, int32_t y, float xScale, float yScale,
                       float angle, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;

    // ---- Fields -----------------------------------------------------------------
    int32_t boxMode = BBOX_AUTOMATIC;
    SpriteBox box;
    int32_t frameCount = 0;
    int32_t width = 1, height = 1;
    int32_t xOrigin = 0, yOrigin = 0;
    int32_t radius = 0;
    bool precise = true;
    bool masksPresent = false;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    bool localPageEntries = false;
    std::vector<std::vector<uint8_t>> masks;  // width x height bytes each, 1 solid
    std::vector<CBitmap32*> bitmaps;           // owned
    std::vector<int32_t> textures;             // slot per bitmap, -1 for none
    std::vector<TPageEntry*> pageEntries;      // game-data entries, or into localEntries
    std::vector<TPageEntry> localEntries;
    const char* name = nullptr;  // the table's text
    int32_t index = 0;

private:
    // The frame's page entry or texture slot drawn by `draw`; false (and the
    // console message) when that fails.
    void ReportDrawFailure();
    bool Culled(float x, float y, float marginX, float marginY) const;
};
