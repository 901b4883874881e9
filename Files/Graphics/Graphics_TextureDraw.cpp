#include "Files/Graphics/Graphics_TextureDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_StateApply.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Runner/Runner_Pages.h"

namespace {

enum Corner { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_RIGHT = 2, BOTTOM_LEFT = 3 };

constexpr float EXT_ANGLE_THRESHOLD = 0.001f;
constexpr float GENERAL_ANGLE_THRESHOLD = 0.01f;

// The corner's marks: (blue low bit, red low bit).
uint32_t MarkCorner(uint32_t colour, int mark) {
    static const uint32_t blue[4] = {0, 1, 0, 1};
    static const uint32_t red[4] = {0, 0, 1, 1};
    if (!Draw_GetCornerId()) return colour;
    return (colour & ~0x00010001u) | blue[mark] | red[mark] << 16;
}

// An alpha byte from alpha x 255 limited to 0..255, rounded or truncated.
uint32_t AlphaByte(float alpha, bool round) {
    float scaled = alpha * 255.0f;
    if (!(scaled > 0.0f)) return 0;  // NaN too
    if (scaled >= 255.0f) return 255;
    return round ? static_cast<uint32_t>(std::lround(scaled)) : static_cast<uint32_t>(scaled);
}

uint32_t WithAlphaByte(uint32_t colour, uint32_t alphaByte) {
    return alphaByte << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

struct Point {
    float x, y;
};

// A corner at offset (dx, dy) from the anchor, turned by the angle unless it
// is below the threshold.
struct Placement {
    float x, y, c, s;
    bool rotate;

    Placement(float ax, float ay, float angle, float threshold)
        : x(ax), y(ay), c(std::cos(angle)), s(std::sin(angle)), rotate(!(std::fabs(angle) < threshold)) {}

    Point At(float dx, float dy) const {
        if (!rotate) return {x + dx, y + dy};
        return {x + dx * c + dy * s, y - dx * s + dy * c};
    }
};

void Put(Vertex24* v, Point p, uint32_t colour, float u, float w) { *v = {p.x, p.y, GR_View.drawDepth, colour, u, w}; }

TextureSlot* SlotOf(const TPageEntry* entry) { return entry ? Texture_GetSlot(entry->texture) : nullptr; }

// Whether a quad of an entry whose vertices all have this alpha byte leaves
// its target as it was, on a device that leaves such quads out: a zero alpha
// that the texture stage multiplies into the source, blending that then
// takes nothing of the source and all of the destination, and nothing else
// written (no depth, no stencil) or decided by a shader or the lights. The
// entry's page is not decoded for such a quad. With texture blending off the
// texture's own alpha reaches the blend, so nothing is left out then.
bool Unseen(const TPageEntry* entry, uint32_t alphaByte) {
    if (alphaByte != 0 || !GR_Display.caps.unseenQuadsLeftOut || !GR_Settings.textureBlending || !entry ||
        !Texture_Usable(entry->texture))
        return false;
    const uint32_t* state = RenderStateCache.pendingRender;
    if (!state[ERS_ALPHABLENDENABLE] || state[ERS_STENCILENABLE] || state[ERS_LIGHTING] ||
        (state[ERS_ZENABLE] && state[ERS_ZWRITEENABLE]) || Shader_Current())
        return false;
    uint32_t source = RenderState_MapBlend(state[ERS_SRCBLEND]);
    uint32_t destination = RenderState_MapBlend(state[ERS_DESTBLEND]);
    if (source == DBLEND_BOTHSRCALPHA) return true;  // the destination takes one minus the source's alpha
    return (source == DBLEND_SRCALPHA || source == DBLEND_ZERO) &&
           (destination == DBLEND_INVSRCALPHA || destination == DBLEND_ONE);
}

// Texture coordinates of an entry's page rectangle.
struct UVRect {
    float left, top, right, bottom;
};

UVRect EntryUV(const TPageEntry* e, const TextureSlot* slot) {
    return {e->x * slot->texelWidth, e->y * slot->texelHeight, (e->x + e->w) * slot->texelWidth,
            (e->y + e->h) * slot->texelHeight};
}

// Whether every texel of the entry's rectangle on its page has full alpha
// and each texel around the rectangle (which a sample on a quad's edge can
// reach) full alpha or none: then a quad of it drawn with full alpha covers
// its pixels wholly or not at all (see Batch_AllocOpaqueVertices). Known
// for the entries of the game data's pages, whose pictures do not change;
// worked out at the first draw of an entry on its page's texture.
bool EntryOpaque(const TPageEntry* entry, const TextureSlot* slot) {
    static std::vector<const TextureRecord*> knownFor;  // by entry: the page texture of the answer
    static std::vector<bool> opaque;
    int64_t handle = TPageEntry_GetHandle(entry);
    const TextureRecord* record = slot->record;
    if (handle < 0 || !record) return false;
    auto index = static_cast<size_t>(handle - TEXTURE_PAGE_HANDLE_BASE);
    if (index >= knownFor.size()) {
        knownFor.resize(index + 1, nullptr);
        opaque.resize(index + 1, false);
    }
    if (knownFor[index] == record) return opaque[index];
    // A page texture keeps no picture in memory: its entries were looked at
    // as it was decoded.
    bool seen = false;
    if (!record->pixels && Texture_EntryOpacityKnown(entry, record, &seen)) return seen;
    knownFor[index] = record;
    opaque[index] = false;
    int32_t format = record->format;
    if (!record->pixels || record->Levels() != 1 || (format != TEXFMT_DEFAULT && format != TEXFMT_A8R8G8B8) ||
        entry->w <= 0 || entry->h <= 0)
        return false;
    auto width = static_cast<int64_t>(record->Width()), height = static_cast<int64_t>(record->Height());
    const auto* pixels = reinterpret_cast<const uint8_t*>(record->pixels);
    for (int64_t y = int64_t{entry->y} - 1; y <= int64_t{entry->y} + entry->h; y++) {
        for (int64_t x = int64_t{entry->x} - 1; x <= int64_t{entry->x} + entry->w; x++) {
            // Outside the page a sample wraps round.
            int64_t px = (x % width + width) % width, py = (y % height + height) % height;
            uint8_t alpha = pixels[(static_cast<size_t>(py * width + px)) * 4 + 3];
            bool inside = x >= entry->x && x < entry->x + entry->w && y >= entry->y && y < entry->y + entry->h;
            if (inside ? alpha != 0xFF : alpha != 0 && alpha != 0xFF) return false;
        }
    }
    opaque[index] = true;
    return true;
}

// Room for a quad of an entry with this colour.
Vertex24* EntryQuadVertices(const TPageEntry* entry, const TextureSlot* slot, uint32_t colour) {
    if ((colour >> 24) == 0xFF && EntryOpaque(entry, slot))
        return static_cast<Vertex24*>(Batch_AllocOpaqueVertices(DPT_TRIANGLELIST, slot->record, 24, 6));
    return static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, slot->record, 24, 6));
}

// Six vertices top-left, top-right, bottom-right, bottom-right, bottom-left,
// top-left of a quad, in the room given.
void PutListQuad(Vertex24* v, const Point corners[4], const UVRect& uv, uint32_t colour);

// The same for a quad of a texture that is no page entry.
void EmitListQuad(TextureRecord* record, const Point corners[4], const UVRect& uv, uint32_t colour) {
    PutListQuad(static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, record, 24, 6)), corners, uv, colour);
}

// The same for a quad of a page entry.
void EmitEntryQuad(const TPageEntry* entry, const TextureSlot* slot, const Point corners[4], uint32_t colour) {
    PutListQuad(EntryQuadVertices(entry, slot, colour), corners, EntryUV(entry, slot), colour);
}

void PutListQuad(Vertex24* v, const Point corners[4], const UVRect& uv, uint32_t colour) {
    Put(&v[0], corners[TOP_LEFT], MarkCorner(colour, TOP_LEFT), uv.left, uv.top);
    Put(&v[1], corners[TOP_RIGHT], MarkCorner(colour, TOP_RIGHT), uv.right, uv.top);
    Put(&v[2], corners[BOTTOM_RIGHT], MarkCorner(colour, BOTTOM_RIGHT), uv.right, uv.bottom);
    v[3] = v[2];
    Put(&v[4], corners[BOTTOM_LEFT], MarkCorner(colour, BOTTOM_LEFT), uv.left, uv.bottom);
    v[5] = v[0];
}

// Four vertices of a fan: top-left, top-right, bottom-right, bottom-left.
void EmitFanQuad(TextureRecord* record, const Point corners[4], const UVRect& uv, const uint32_t colours[4]) {
    auto* v = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLEFAN, record, 24, 4));
    Put(&v[0], corners[TOP_LEFT], colours[0], uv.left, uv.top);
    Put(&v[1], corners[TOP_RIGHT], colours[1], uv.right, uv.top);
    Put(&v[2], corners[BOTTOM_RIGHT], colours[2], uv.right, uv.bottom);
    Put(&v[3], corners[BOTTOM_LEFT], colours[3], uv.left, uv.bottom);
}

void RectCorners(const Placement& p, float left, float top, float right, float bottom, Point out[4]) {
    out[TOP_LEFT] = p.At(left, top);
    out[TOP_RIGHT] = p.At(right, top);
    out[BOTTOM_RIGHT] = p.At(right, bottom);
    out[BOTTOM_LEFT] = p.At(left, bottom);
}

// Regions larger than this (or not finite) are refused by the tilers, which
// would otherwise step through them one tile at a time.
constexpr double REGION_LIMIT = 1.0e9;

bool RegionIsSensible(float x, float y, float w, float h) {
    for (float value : {x, y, w, h})
        if (!(std::fabs(value) < REGION_LIMIT)) return false;
    return true;
}

// Narrows a tiling region to the part of the room the target shows, so that
// only the tiles that meet the view or surface being drawn are made (a room
// may be far larger than what is seen of it). False when none can be seen.
bool ClipToVisible(float* x, float* y, float* w, float* h) {
    double left, top, right, bottom;
    if (!GR_VisibleRect(&left, &top, &right, &bottom)) return true;
    double x1 = std::max<double>(*x, left), y1 = std::max<double>(*y, top);
    double x2 = std::min<double>(static_cast<double>(*x) + *w, right);
    double y2 = std::min<double>(static_cast<double>(*y) + *h, bottom);
    if (x2 <= x1 || y2 <= y1) return false;
    // Whole units, so that the tile grid is found as for the full region.
    x1 = std::floor(x1);
    y1 = std::floor(y1);
    *x = static_cast<float>(x1);
    *y = static_cast<float>(y1);
    *w = static_cast<float>(std::ceil(x2 - x1));
    *h = static_cast<float>(std::ceil(y2 - y1));
    return true;
}

// X += step while start > X + step, computed in one jump.
int64_t RaiseTo(int64_t X, int64_t step, double start) {
    if (start > static_cast<double>(X + step)) {
        double jumps = std::floor((start - static_cast<double>(X + step)) / static_cast<double>(step));
        if (jumps > 0) X += static_cast<int64_t>(jumps) * step;
        while (start > static_cast<double>(X + step)) X += step;
    }
    return X;
}

// X -= step while X >= end.
int64_t LowerBelow(int64_t X, int64_t step, double end) {
    if (static_cast<double>(X) >= end) {
        double jumps = std::floor((static_cast<double>(X) - end) / static_cast<double>(step));
        if (jumps > 0) X -= static_cast<int64_t>(jumps) * step;
        while (static_cast<double>(X) >= end) X -= step;
    }
    return X;
}

int64_t Truncate(double value) { return static_cast<int64_t>(value); }  // callers check the range first

// The tile starts along one axis of a tiler: `first`, then on by `step`
// while below `end` (only `first` when the axis is not tiled), each tile's
// quad spanning [start + low, start + high) with texture coordinates from
// `uvLow` to `uvHigh`.
//
// Where the quads are thinner than the target's pixels (a huge room squeezed
// onto the screen whole), drawing them all would cost seconds a frame and
// leave to the device's sub-pixel snapping which of them colour anything.
// Then only the tiles whose quad holds a pixel centre are given, and each is
// placed as the whole pixel it lands in, showing the texel at that centre:
// a few quads a pixel, however many tiles the room has.
class TileSteps {
public:
    TileSteps(int axis, bool tiled, int64_t first, int64_t step, double end, float low, float high, float uvLow,
              float uvHigh)
        : tiled_(tiled), next_(first), step_(step), end_(end), low_(low), high_(high), uvLow_(uvLow), uvHigh_(uvHigh) {
        if (tiled && GR_PixelCentres(axis, &centre_, &spacing_, &centres_) && static_cast<double>(step) < spacing_ &&
            static_cast<double>(high) - low < spacing_)
            sparse_ = true;
    }

    // The next tile: its quad's extent along the axis and its texture
    // coordinates there.
    struct Tile {
        float from, to, uvFrom, uvTo;
    };

    bool Next(Tile* tile) {
        if (!first_ && !tiled_) return false;
        bool first = first_;
        first_ = false;
        while (first || static_cast<double>(next_) < end_) {
            first = false;
            int64_t start = next_;
            if (!sparse_) {
                next_ += step_;
                float at = static_cast<float>(start);
                *tile = {at + low_, at + high_, uvLow_, uvHigh_};
                return true;
            }
            // The first pixel centre at or past the quad's low side.
            double from = static_cast<double>(start) + low_, to = static_cast<double>(start) + high_;
            double index = std::max(0.0, std::ceil((from - centre_) / spacing_));
            if (index >= centres_) return false;
            double centre = centre_ + index * spacing_;
            if (centre < to) {
                next_ += step_;
                double along = (centre - from) / (to - from);
                float uv = static_cast<float>(uvLow_ + along * (uvHigh_ - uvLow_));
                *tile = {static_cast<float>(centre - spacing_ / 2), static_cast<float>(centre + spacing_ / 2), uv, uv};
                return true;
            }
            // On to the first tile whose quad reaches that centre.
            double jumps = std::ceil((centre - to) / static_cast<double>(step_));
            next_ += std::max<int64_t>(1, static_cast<int64_t>(jumps)) * step_;
        }
        return false;
    }

private:
    bool tiled_;
    bool first_ = true;
    bool sparse_ = false;
    int64_t next_, step_;
    double end_;
    float low_, high_, uvLow_, uvHigh_;
    double centre_ = 0, spacing_ = 1;
    int32_t centres_ = 0;
};

// The Part and General forms over a page entry.
bool DrawEntryRect(TPageEntry* e, float left, float top, float width, float height, float x, float y, float sx,
                   float sy, float angle, const uint32_t colours[4], bool general) {
    TextureSlot* slot = SlotOf(e);
    if (!slot) return false;
    float c = std::cos(angle), s = std::sin(angle);
    float sourceLeft, sourceTop;
    if (e->xOffset > left) {
        float d = e->xOffset - left;
        x += std::trunc(d * c * sx);
        y -= std::trunc(d * s * sy);
        width -= d;
        sourceLeft = 0;
    } else {
        sourceLeft = left - e->xOffset;
    }
    if (e->yOffset > top) {
        float d = e->yOffset - top;
        x += std::trunc(d * s * sx);
        y += std::trunc(d * c * sy);
        height -= d;
        sourceTop = 0;
    } else {
        sourceTop = top - e->yOffset;
    }
    // Only what the page holds of the frame: past the trimmed picture lie
    // other pictures of the page.
    if (width > e->targetW - sourceLeft) width = e->targetW - sourceLeft;
    if (height > e->targetH - sourceTop) height = e->targetH - sourceTop;
    if (!(width > 0) || !(height > 0)) return true;

    float qw = width * sx, qh = height * sy;
    Placement p(x, y, angle, general ? GENERAL_ANGLE_THRESHOLD : EXT_ANGLE_THRESHOLD);
    Point corners[4];
    RectCorners(p, 0, 0, qw, qh, corners);
    UVRect uv;
    if (general) {
        uv = {(e->x + sourceLeft) * slot->texelWidth, (e->y + sourceTop) * slot->texelHeight,
              (e->x + sourceLeft + width) * slot->texelWidth, (e->y + sourceTop + height) * slot->texelHeight};
        return Batch_AddQuad(slot->record, corners[0].x, corners[0].y, corners[1].x, corners[1].y, corners[2].x,
                             corners[2].y, corners[3].x, corners[3].y, uv.left, uv.top, uv.right, uv.bottom, colours[0],
                             colours[1], colours[2], colours[3]);
    }
    float kx = e->targetW ? static_cast<float>(e->w) / e->targetW : 1.0f;
    float ky = e->targetH ? static_cast<float>(e->h) / e->targetH : 1.0f;
    uv = {(e->x + kx * sourceLeft) * slot->texelWidth, (e->y + ky * sourceTop) * slot->texelHeight,
          (e->x + kx * sourceLeft + kx * width) * slot->texelWidth,
          (e->y + ky * sourceTop + ky * height) * slot->texelHeight};
    // Top-left, top-right, bottom-left, top-right, bottom-right, bottom-left.
    uint32_t colour = colours[0];
    Vertex24* v = EntryQuadVertices(e, slot, colour);
    Put(&v[0], corners[TOP_LEFT], MarkCorner(colour, TOP_LEFT), uv.left, uv.top);
    Put(&v[1], corners[TOP_RIGHT], MarkCorner(colour, TOP_RIGHT), uv.right, uv.top);
    Put(&v[2], corners[BOTTOM_LEFT], MarkCorner(colour, BOTTOM_LEFT), uv.left, uv.bottom);
    v[3] = v[1];
    Put(&v[4], corners[BOTTOM_RIGHT], MarkCorner(colour, BOTTOM_RIGHT), uv.right, uv.bottom);
    v[5] = v[2];
    return true;
}

}  // namespace

bool Batch_AddQuad(TextureRecord* record, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                   float y4, float uLeft, float vTop, float uRight, float vBottom, uint32_t colour1, uint32_t colour2,
                   uint32_t colour3, uint32_t colour4) {
    auto* v = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, record, 24, 6));
    Put(&v[0], {x1, y1}, MarkCorner(colour1, TOP_LEFT), uLeft, vTop);
    Put(&v[1], {x2, y2}, MarkCorner(colour2, TOP_RIGHT), uRight, vTop);
    Put(&v[2], {x3, y3}, MarkCorner(colour3, BOTTOM_RIGHT), uRight, vBottom);
    v[3] = v[2];
    Put(&v[4], {x4, y4}, MarkCorner(colour4, BOTTOM_LEFT), uLeft, vBottom);
    v[5] = v[0];
    return true;
}

// ---- Slot forms ------------------------------------------------------------

bool GR_Texture_Draw(int32_t id, float x, float y) {
    TextureSlot* slot = Texture_GetSlot(id);
    if (!slot) return false;
    Point corners[4];
    RectCorners(Placement(x, y, 0, 1), 0, 0, static_cast<float>(slot->width), static_cast<float>(slot->height),
                corners);
    UVRect uv{0, 0, slot->width * slot->texelWidth, slot->height * slot->texelHeight};
    EmitListQuad(slot->record, corners, uv, GR_ColourToARGB(0xFFFFFF, Draw_GetAlpha()));
    return true;
}

bool GR_Texture_DrawExt(int32_t id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                        float angle, uint32_t colour, float alpha) {
    TextureSlot* slot = Texture_GetSlot(id);
    if (!slot) return false;
    if (slot->width == 0 || slot->height == 0) {
        slot->width = slot->height = 8;
        slot->texelWidth = slot->texelHeight = 1.0f / 8;
    }
    float left = -xOrigin * xScale, top = -yOrigin * yScale;
    Point corners[4];
    RectCorners(Placement(x, y, angle, EXT_ANGLE_THRESHOLD), left, top, left + slot->width * xScale,
                top + slot->height * yScale, corners);
    UVRect uv{0, 0, slot->width * slot->texelWidth, slot->height * slot->texelHeight};
    uint32_t c = GR_ColourToARGB(colour, alpha);
    const uint32_t colours[4] = {c, c, c, c};
    EmitFanQuad(slot->record, corners, uv, colours);
    return true;
}

bool GR_Texture_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                         float yScale, float angle, uint32_t colour, float alpha) {
    TextureSlot* slot = Texture_GetSlot(id);
    if (!slot) return false;
    Point corners[4];
    RectCorners(Placement(x, y, angle, EXT_ANGLE_THRESHOLD), 0, 0, width * xScale, height * yScale, corners);
    UVRect uv{left * slot->texelWidth, top * slot->texelHeight, (left + width) * slot->texelWidth,
              (top + height) * slot->texelHeight};
    uint32_t c = GR_ColourToARGB(colour, alpha);
    const uint32_t colours[4] = {c, c, c, c};
    EmitFanQuad(slot->record, corners, uv, colours);
    return true;
}

bool GR_Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xScale, float yScale, float angle, uint32_t colourTopLeft, uint32_t colourTopRight,
                            uint32_t colourBottomRight, uint32_t colourBottomLeft, float alpha) {
    TextureSlot* slot = Texture_GetSlot(id);
    if (!slot) return false;
    float qw = width * xScale, qh = height * yScale;
    Placement p(x, y, angle, GENERAL_ANGLE_THRESHOLD);
    Point corners[4];
    if (p.rotate) {
        corners[TOP_LEFT] = p.At(-0.5f, -0.5f);
        corners[TOP_RIGHT] = p.At(qw, -0.5f);
        corners[BOTTOM_RIGHT] = p.At(qw, qh);
        corners[BOTTOM_LEFT] = p.At(-0.5f, qh);
    } else {
        RectCorners(p, 0, 0, qw, qh, corners);
    }
    UVRect uv{left * slot->texelWidth, top * slot->texelHeight, (left + width) * slot->texelWidth,
              (top + height) * slot->texelHeight};
    uint32_t a = AlphaByte(alpha, false);
    const uint32_t colours[4] = {WithAlphaByte(colourTopLeft, a), WithAlphaByte(colourTopRight, a),
                                 WithAlphaByte(colourBottomRight, a), WithAlphaByte(colourBottomLeft, a)};
    EmitFanQuad(slot->record, corners, uv, colours);
    return true;
}

bool GR_Texture_DrawTiled(int32_t id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                          bool tileAcross, bool tileDown, float regionX, float regionY, float regionWidth,
                          float regionHeight, uint32_t colour, float alpha) {
    TextureSlot* slot = Texture_GetSlot(id);
    if (!slot) return false;
    float scaledWidth = slot->width * xScale, scaledHeight = slot->height * yScale;
    if (!RegionIsSensible(regionX, regionY, regionWidth, regionHeight) ||
        !RegionIsSensible(x, y, scaledWidth, scaledHeight))
        return false;
    int64_t tw = Truncate(scaledWidth), th = Truncate(scaledHeight);
    if (tw < 1 || th < 1) return false;
    if (!ClipToVisible(&regionX, &regionY, &regionWidth, &regionHeight)) return true;
    float left = -xOrigin * xScale, top = -yOrigin * yScale;
    float right = left + scaledWidth, bottom = top + scaledHeight;
    double regionRight = static_cast<double>(regionX) + regionWidth;
    double regionBottom = static_cast<double>(regionY) + regionHeight;

    int64_t X = static_cast<int64_t>(std::nearbyint(x));
    if (tileAcross) {
        X %= tw;
        if (X > 0) X -= tw;
        X = RaiseTo(X, tw, regionX);
    }
    if (regionRight <= static_cast<double>(X)) return true;
    int64_t firstY = static_cast<int64_t>(std::nearbyint(y));
    if (tileDown) {
        firstY %= th;
        if (firstY > 0) firstY -= th;
        firstY = RaiseTo(firstY, th, regionY);
    }
    uint32_t c = WithAlphaByte(colour, AlphaByte(alpha, true));
    const uint32_t colours[4] = {c, c, c, c};
    UVRect uv{0, 0, slot->width * slot->texelWidth, slot->height * slot->texelHeight};
    TileSteps columns(0, tileAcross, X, tw, regionRight, left, right, uv.left, uv.right);
    for (TileSteps::Tile column; columns.Next(&column);) {
        TileSteps rows(1, tileDown, firstY, th, regionBottom, top, bottom, uv.top, uv.bottom);
        for (TileSteps::Tile row; rows.Next(&row);) {
            Point corners[4] = {
                {column.from, row.from}, {column.to, row.from}, {column.to, row.to}, {column.from, row.to}};
            EmitFanQuad(slot->record, corners, {column.uvFrom, row.uvFrom, column.uvTo, row.uvTo}, colours);
        }
    }
    return true;
}

// ---- Page-entry forms --------------------------------------------------------

bool GR_TPE_Draw(TPageEntry* entry, float x, float y) {
    uint32_t colour = GR_ColourToARGB(0xFFFFFF, Draw_GetAlpha());
    if (Unseen(entry, colour >> 24)) return true;
    TextureSlot* slot = SlotOf(entry);
    if (!slot) return false;
    if (entry->targetW == 0) entry->targetW = 1;
    if (entry->targetH == 0) entry->targetH = 1;
    float left = x + entry->xOffset, top = y + entry->yOffset;
    Point corners[4] = {{left, top},
                        {left + entry->targetW, top},
                        {left + entry->targetW, top + entry->targetH},
                        {left, top + entry->targetH}};
    EmitEntryQuad(entry, slot, corners, colour);
    return true;
}

bool GR_TPE_DrawExt(TPageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                    float angle, uint32_t colour, float alpha) {
    uint32_t argb = GR_ColourToARGB(colour, alpha);
    if (Unseen(entry, argb >> 24)) return true;
    TextureSlot* slot = SlotOf(entry);
    if (!slot) return false;
    if (entry->targetW == 0) entry->targetW = 1;
    if (entry->targetH == 0) entry->targetH = 1;
    float left = (entry->xOffset - xOrigin) * xScale, top = (entry->yOffset - yOrigin) * yScale;
    Point corners[4];
    RectCorners(Placement(x, y, angle, EXT_ANGLE_THRESHOLD), left, top, left + entry->targetW * xScale,
                top + entry->targetH * yScale, corners);
    EmitEntryQuad(entry, slot, corners, argb);
    return true;
}

bool GR_TPE_DrawPos(TPageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                    uint32_t colour, float alpha) {
    uint32_t argb = GR_ColourToARGB(colour, alpha);
    if (Unseen(entry, argb >> 24)) return true;
    TextureSlot* slot = SlotOf(entry);
    if (!slot) return false;
    Point corners[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    EmitEntryQuad(entry, slot, corners, argb);
    return true;
}

bool GR_TPE_DrawPart(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                     float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    uint32_t c = GR_ColourToARGB(colour, alpha);
    if (Unseen(entry, c >> 24)) return true;
    const uint32_t colours[4] = {c, c, c, c};
    return DrawEntryRect(entry, left, top, width, height, x, y, xScale, yScale, angle, colours, false);
}

bool GR_TPE_DrawGeneral(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                        float xScale, float yScale, float angle, uint32_t colourTopLeft, uint32_t colourTopRight,
                        uint32_t colourBottomRight, uint32_t colourBottomLeft, float alpha) {
    uint32_t a = AlphaByte(alpha, true);
    if (Unseen(entry, a)) return true;
    const uint32_t colours[4] = {WithAlphaByte(colourTopLeft, a), WithAlphaByte(colourTopRight, a),
                                 WithAlphaByte(colourBottomRight, a), WithAlphaByte(colourBottomLeft, a)};
    return DrawEntryRect(entry, left, top, width, height, x, y, xScale, yScale, angle, colours, true);
}

bool GR_TPE_DrawTiled(TPageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                      bool tileAcross, bool tileDown, float regionX, float regionY, float regionWidth,
                      float regionHeight, uint32_t colour, float alpha) {
    TextureSlot* slot = SlotOf(entry);
    if (!slot) return false;
    float cellWidth = entry->untrimmedW * xScale, cellHeight = entry->untrimmedH * yScale;
    if (!RegionIsSensible(regionX, regionY, regionWidth, regionHeight) ||
        !RegionIsSensible(x, y, cellWidth, cellHeight))
        return false;
    int64_t tw = Truncate(cellWidth), th = Truncate(cellHeight);
    if (tw <= 0 || th <= 0) return false;
    if (!ClipToVisible(&regionX, &regionY, &regionWidth, &regionHeight)) return true;
    int64_t qx = Truncate((entry->xOffset - xOrigin) * xScale), qy = Truncate((entry->yOffset - yOrigin) * yScale);
    float quadWidth = entry->targetW * xScale, quadHeight = entry->targetH * yScale;
    double regionRight = static_cast<double>(regionX) + regionWidth;
    double regionBottom = static_cast<double>(regionY) + regionHeight;

    // A start brought to the region, then one cell back, so that a tile
    // whose trimmed picture starts inside the previous cell is drawn too.
    auto bring = [](int64_t start, int64_t step, double regionStart, double regionEnd) {
        start %= step;
        if (start > 0) start -= step;
        start = RaiseTo(start, step, regionStart);
        start = LowerBelow(start, step, regionEnd);
        return start - step;
    };
    int64_t X = Truncate(x) + qx;
    if (tileAcross) X = bring(X, tw, regionX, regionRight);
    if (regionRight <= static_cast<double>(X)) return true;
    int64_t firstY = Truncate(y) + qy;
    if (tileDown) firstY = bring(firstY, th, regionY, regionBottom);
    UVRect uv = EntryUV(entry, slot);
    uint32_t c = GR_ColourToARGB(colour, alpha);
    TileSteps columns(0, tileAcross, X, tw, regionRight, 0, quadWidth, uv.left, uv.right);
    for (TileSteps::Tile column; columns.Next(&column);) {
        TileSteps rows(1, tileDown, firstY, th, regionBottom, 0, quadHeight, uv.top, uv.bottom);
        for (TileSteps::Tile row; rows.Next(&row);) {
            Vertex24* v = EntryQuadVertices(entry, slot, c);
            // Bottom-left, top-left, top-right, top-right, bottom-right,
            // bottom-left; the marks start at the bottom-left.
            Put(&v[0], {column.from, row.to}, MarkCorner(c, 0), column.uvFrom, row.uvTo);
            Put(&v[1], {column.from, row.from}, MarkCorner(c, 1), column.uvFrom, row.uvFrom);
            Put(&v[2], {column.to, row.from}, MarkCorner(c, 2), column.uvTo, row.uvFrom);
            v[3] = v[2];
            Put(&v[4], {column.to, row.to}, MarkCorner(c, 3), column.uvTo, row.uvTo);
            v[5] = v[0];
        }
    }
    return true;
}
