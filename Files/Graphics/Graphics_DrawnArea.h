// Where a draw can change a target's pixels, worked out on the CPU from its
// vertices, so that a device can skip pixels a draw cannot change. A
// software rasteriser pays for every pixel it covers; a room-sized surface
// that holds a few stains costs a pass over the view each time it is drawn,
// and a clear of all of it a pass over the room, though nearly all of it
// stays transparent black.
//
// Rectangles are in the target's pixels, top row first, right and bottom
// exclusive. Every answer is conservative: a pixel outside the rectangle is
// left exactly as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Graphics/Graphics_Device.h"

struct PixelArea {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Covers(const PixelArea& other) const {
        return other.Empty() ||
               (left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom);
    }
};

// Which tiles of 32 x 32 pixels of a texture were drawn into, so that a
// few stains far apart stand for a few small areas rather than the
// rectangle around them all.
class DrawnTiles {
public:
    static constexpr int32_t TILE = 32;
    void Reset(uint32_t width, uint32_t height);
    void Mark(const PixelArea& area);
    bool Any() const { return !bounds_.Empty(); }
    const PixelArea& Bounds() const { return bounds_; }
    // The marked tiles as disjoint rectangles (runs along the rows, joined
    // down the columns where they match), cut to the texture; at most
    // `most` of them, else the one rectangle around them all.
    std::vector<PixelArea> Areas(size_t most) const;

private:
    int32_t width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<uint8_t> marked_;
    PixelArea bounds_;
};

PixelArea DrawnArea_Union(const PixelArea& a, const PixelArea& b);
PixelArea DrawnArea_Intersect(const PixelArea& a, const PixelArea& b);
PixelArea DrawnArea_Grow(const PixelArea& area, int32_t by);

// The pixels that vertices of the fixed vertex format `fvf` can cover when
// drawn through the row-major world-view-projection matrix onto the
// viewport, clipped to it (a margin of two pixels covers the pixel-centre
// convention and the rasteriser's rounding). False when the positions cannot
// be worked out (a w at or below zero, a value that is not finite).
bool DrawnArea_OfVertices(const uint8_t* vertices, uint32_t count, uint32_t stride, const float worldViewProjection[16],
                          const DeviceViewport& viewport, PixelArea* area);

// The pixels that an axis-aligned rectangle drawn as two triangles of the
// primitive type `type` (DPT_: a strip or a fan of its four corners, or a
// list of two triangles on opposite sides of one diagonal; a fan may close
// on its first corner again, as filled rectangles are drawn) covers for
// certain, clipped to the viewport. A pixel is covered when its centre
// lies inside, ties going to the top and the left edge; an edge within a
// thousandth of a pixel of a centre counts as on it (the rasteriser snaps
// positions to a far coarser grid). False when the vertices are no such
// rectangle.
bool DrawnArea_CoveredByRectangle(const uint8_t* vertices, uint32_t count, uint32_t stride, uint32_t type,
                                  const float worldViewProjection[16], const DeviceViewport& viewport,
                                  PixelArea* covered);

// What a texture of `width` x `height` texels that is transparent black
// outside `written` (texels) can change when a single axis-aligned quad
// (the vertices of one triangle fan, or of a list of two triangles, of the
// format `fvf`, with texture coordinates) maps it onto the target: the
// image of the written texels, grown by what filtering reaches. False when
// the vertices are no such quad or the texture wraps into the written part.
bool DrawnArea_ImageOfWritten(const uint8_t* vertices, uint32_t count, uint32_t stride, uint32_t fvf,
                              const float worldViewProjection[16], const DeviceViewport& viewport, uint32_t width,
                              uint32_t height, const PixelArea& written, bool wrapU, bool wrapV, PixelArea* image);

// Whether every pixel that the triangles of `count` vertices of the
// primitive type `type` (a list, strip or fan of triangles) of the fixed
// vertex format `fvf` cover samples a texture of `width` x `height` texels
// within 1/2048 of a texel centre: over each triangle the texel position
// follows the pixel position by whole texels a pixel (one texel a pixel
// along an axis, as a quad drawn one to one or turned by a right angle, or
// mirrored), from a pixel centre on a texel centre, and the positions lie
// close enough to the origin for the rasteriser's float interpolation to
// keep that. Bilinear filtering with weights of 8 bits (Mesa's software
// rasteriser, graphics hardware) gives such a sample the weight of that one
// texel alone, as the nearest texel does. False for points, lines and for
// anything it cannot work out.
bool DrawnArea_SamplesTexelCentres(const uint8_t* vertices, uint32_t count, uint32_t stride, uint32_t type,
                                   uint32_t fvf, const float worldViewProjection[16], const DeviceViewport& viewport,
                                   uint32_t width, uint32_t height);

// The states of a fixed-pipeline draw that decide whether a transparent
// black texel leaves the target as it was.
struct SampledBlend {
    bool blending = false;
    uint32_t source = 0, destination = 0, op = 0;  // DBLEND_ and DBLENDOP_ values
    uint32_t colourOp = 0, colourArg1 = 0, colourArg2 = 0, alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    bool fog = false;
};
// True when a sample of (0, 0, 0, 0) from stage 0's texture makes a source
// of (0, 0, 0, 0) and blending then keeps the destination exactly.
bool DrawnArea_TransparentKeepsTarget(const SampledBlend& state);
// True when a draw under these blend factors keeps transparent black pixels
// of the target transparent black (its source factor is zero).
bool DrawnArea_KeepsTransparentBlack(bool blending, uint32_t source, uint32_t op);
