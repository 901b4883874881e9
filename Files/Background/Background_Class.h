// CBackground: an indexed, named, single image without frames or origin.
// Backgrounds of the game data are rectangles of the texture pages (a page
// entry); backgrounds made while the game runs own a CBitmap32 and a texture
// slot made from it. A background draws from its page entry when it has
// one, otherwise from its own texture.
#pragma once

#include <cstdint>

class CBitmap32;
class FormReader;
class IBitmap;
struct TPageEntry;

class CBackground {
public:
    CBackground() = default;
    ~CBackground();
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;

    // A BGND record; false, with the reason in the reader, when it does not fit.
    bool LoadFromChunk(const FormReader& record);
    // A PNG file of the save area, else of the bundle. False, with the
    // background left empty, when nothing was read or it does not decode.
    bool LoadFromFile(const char* fileName, bool transparent, bool smooth, bool preload, bool keepAlpha);
    bool LoadFromPNG(const uint8_t* data, uint32_t size, bool transparent, bool smooth, bool preload, bool keepAlpha);
    bool LoadFromJPEG(const uint8_t* data, uint32_t size, bool transparent, bool smooth, bool preload, bool keepAlpha);
    bool LoadFromGIF(const uint8_t* data, uint32_t size, bool transparent, bool smooth, bool preload, bool keepAlpha);
    bool LoadFromBitmapData(const uint32_t* pixels, int32_t width, int32_t height, bool transparent, bool smooth,
                            bool preload, bool keepAlpha);
    // Images beyond the largest texture become plain blue images of the
    // largest size.
    void CreateFromBitmap(IBitmap* bitmap, bool transparent, bool smooth, bool preload, bool keepAlpha);
    void CreateColour(int32_t width, int32_t height, uint32_t colour, bool preload);
    void CreateGradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind, bool preload);
    void SetAlphaFromBackground(const CBackground& source);
    void InitTexture();
    void FreeTexture();
    // The texture handle: the page entry's handle, else the texture slot.
    int64_t GetTexture() const;
    void Assign(const CBackground& source);
    // A copy of a game-data background takes the page rectangle's pixels.
    bool UnpackTexturePage();
    // Back to the empty background.
    void Clear();

    // Drawing (angles in degrees). Nothing is culled; failures are silent.
    void Draw(float x, float y);
    void DrawExt(float x, float y, float xScale, float yScale, float angle, uint32_t colour, float alpha);
    void DrawStretched(float x, float y, float width, float height, uint32_t colour, float alpha);
    void DrawPart(float left, float top, float width, float height, float x, float y, float xScale, float yScale,
                  uint32_t colour, float alpha);
    void DrawGeneral(float left, float top, float width, float height, float x, float y, float xScale, float yScale,
                     float angle, uint32_t colourTopLeft, uint32_t colourTopRight, uint32_t colourBottomRight,
                     uint32_t colourBottomLeft, float alpha);
    void DrawTiled(float x, float y, float xScale, float yScale, bool tileAcross, bool tileDown, float regionLeft,
                   float regionTop, float regionWidth, float regionHeight, uint32_t colour, float alpha);

    int32_t width = 0, height = 0;
    bool transparent = false;
    bool smooth = false;
    bool preload = false;
    int32_t texture = -1;
    CBitmap32* bitmap = nullptr;
    TPageEntry* pageEntry = nullptr;
};
