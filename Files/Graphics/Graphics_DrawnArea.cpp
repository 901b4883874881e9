#include "Files/Graphics/Graphics_DrawnArea.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Two pixels of margin: the half-pixel shift of positions, the rasteriser's
// snapping and rounding of the float results.
constexpr int32_t MARGIN = 2;
// Bilinear filtering reads a texel beyond the one a sample falls in.
constexpr int32_t FILTER_TEXELS = 2;

struct Corner {
    double x, y;     // target pixels
    double u, v;     // texture coordinates
};

bool Project(const uint8_t* vertex, const float m[16], const DeviceViewport& viewport, double* px, double* py) {
    float p[3];
    std::memcpy(p, vertex, sizeof p);
    double x = p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12];
    double y = p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13];
    double w = p[0] * m[3] + p[1] * m[7] + p[2] * m[11] + m[15];
    if (!(w > 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w)) return false;
    *px = (x / w + 1.0) * 0.5 * viewport.width + viewport.x;
    *py = (1.0 - y / w) * 0.5 * viewport.height + viewport.y;
    return std::isfinite(*px) && std::isfinite(*py);
}

PixelArea ViewportArea(const DeviceViewport& viewport) {
    return {static_cast<int32_t>(viewport.x), static_cast<int32_t>(viewport.y),
            static_cast<int32_t>(viewport.x + viewport.width), static_cast<int32_t>(viewport.y + viewport.height)};
}

int32_t Clamped(double value) {
    return static_cast<int32_t>(std::clamp(value, -1e8, 1e8));
}

PixelArea AreaOf(double left, double top, double right, double bottom) {
    return {Clamped(std::floor(left)) - MARGIN, Clamped(std::floor(top)) - MARGIN, Clamped(std::ceil(right)) + MARGIN,
            Clamped(std::ceil(bottom)) + MARGIN};
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::max(std::fabs(a), std::fabs(b))); }

}  // namespace

void DrawnTiles::Reset(uint32_t width, uint32_t height) {
    width_ = static_cast<int32_t>(width);
    height_ = static_cast<int32_t>(height);
    columns_ = (width_ + TILE - 1) / TILE;
    rows_ = (height_ + TILE - 1) / TILE;
    marked_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    bounds_ = {};
}

void DrawnTiles::Mark(const PixelArea& area) {
    PixelArea cut = DrawnArea_Intersect(area, {0, 0, width_, height_});
    if (cut.Empty()) return;
    bounds_ = DrawnArea_Union(bounds_, cut);
    for (int32_t row = cut.top / TILE; row <= (cut.bottom - 1) / TILE; row++)
        for (int32_t column = cut.left / TILE; column <= (cut.right - 1) / TILE; column++)
            marked_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)] = 1;
}

std::vector<PixelArea> DrawnTiles::Areas(size_t most) const {
    std::vector<PixelArea> areas;
    if (!Any()) return areas;
    // Runs of marked tiles of the row before, still open below.
    std::vector<size_t> open, next;
    for (int32_t row = 0; row < rows_; row++) {
        next.clear();
        const uint8_t* line = marked_.data() + static_cast<size_t>(row) * static_cast<size_t>(columns_);
        for (int32_t column = 0; column < columns_;) {
            if (!line[column]) {
                column++;
                continue;
            }
            int32_t end = column;
            while (end < columns_ && line[end]) end++;
            PixelArea run{column * TILE, row * TILE, std::min(end * TILE, width_), std::min((row + 1) * TILE, height_)};
            bool joined = false;
            for (size_t index : open) {
                PixelArea& above = areas[index];
                if (above.left == run.left && above.right == run.right && above.bottom == run.top) {
                    above.bottom = run.bottom;
                    next.push_back(index);
                    joined = true;
                    break;
                }
            }
            if (!joined) {
                next.push_back(areas.size());
                areas.push_back(run);
                if (areas.size() > most) return {bounds_};
            }
            column = end;
        }
        open.swap(next);
    }
    return areas;
}

PixelArea DrawnArea_Union(const PixelArea& a, const PixelArea& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

PixelArea DrawnArea_Intersect(const PixelArea& a, const PixelArea& b) {
    PixelArea area{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
    return area.Empty() ? PixelArea{} : area;
}

PixelArea DrawnArea_Grow(const PixelArea& area, int32_t by) {
    if (area.Empty()) return area;
    return {area.left - by, area.top - by, area.right + by, area.bottom + by};
}

bool DrawnArea_OfVertices(const uint8_t* vertices, uint32_t count, uint32_t stride, const float m[16],
                          const DeviceViewport& viewport, PixelArea* area) {
    if (!vertices || count == 0 || stride < 12) return false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (uint32_t k = 0; k < count; k++) {
        double x, y;
        if (!Project(vertices + static_cast<size_t>(k) * stride, m, viewport, &x, &y)) return false;
        if (k == 0) {
            left = right = x;
            top = bottom = y;
        } else {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    *area = DrawnArea_Intersect(AreaOf(left, top, right, bottom), ViewportArea(viewport));
    return true;
}

bool DrawnArea_CoveredByRectangle(const uint8_t* vertices, uint32_t count, uint32_t stride, uint32_t type,
                                  const float m[16], const DeviceViewport& viewport, PixelArea* covered) {
    if (!vertices || stride < 12) return false;
    // A fan back to its first corner ends on a triangle without area.
    if (type == DPT_TRIANGLEFAN && count == 5 &&
        std::memcmp(vertices, vertices + static_cast<size_t>(4) * stride, 12) == 0)
        count = 4;
    bool list = type == DPT_TRIANGLELIST && count == 6;
    if (!list && !((type == DPT_TRIANGLESTRIP || type == DPT_TRIANGLEFAN) && count == 4)) return false;
    double xs[6], ys[6];
    for (uint32_t k = 0; k < count; k++)
        if (!Project(vertices + static_cast<size_t>(k) * stride, m, viewport, &xs[k], &ys[k])) return false;
    // Two columns and two rows; each vertex on one of the four corners.
    double left = *std::min_element(xs, xs + count), right = *std::max_element(xs, xs + count);
    double top = *std::min_element(ys, ys + count), bottom = *std::max_element(ys, ys + count);
    if (!(right > left) || !(bottom > top)) return false;
    int corner[6];
    for (uint32_t k = 0; k < count; k++) {
        bool atLeft = Near(xs[k], left), atTop = Near(ys[k], top);
        if (!atLeft && !Near(xs[k], right)) return false;
        if (!atTop && !Near(ys[k], bottom)) return false;
        corner[k] = (atLeft ? 0 : 1) | (atTop ? 0 : 2);
    }
    // The corner each triangle leaves out: 0 top left, 1 top right, 2 bottom
    // left, 3 bottom right; opposite corners differ in both bits.
    auto missing = [&](const int* three) {
        int seen = 0;
        for (int k = 0; k < 3; k++) seen |= 1 << three[k];
        if (__builtin_popcount(static_cast<unsigned>(seen)) != 3) return -1;
        return __builtin_ctz(static_cast<unsigned>(~seen & 15));
    };
    int first, second;
    if (list) {
        first = missing(corner), second = missing(corner + 3);
    } else if (type == DPT_TRIANGLESTRIP) {
        first = missing(corner), second = missing(corner + 1);
    } else {
        int fanSecond[3] = {corner[0], corner[2], corner[3]};
        first = missing(corner), second = missing(fanSecond);
    }
    if (first < 0 || second < 0 || (first ^ second) != 3) return false;
    constexpr double SLACK = 1e-3;
    auto firstCovered = [](double edge) { return Clamped(std::ceil(edge - SLACK)); };
    PixelArea area{firstCovered(left), firstCovered(top), firstCovered(right), firstCovered(bottom)};
    *covered = DrawnArea_Intersect(area, ViewportArea(viewport));
    return true;
}

bool DrawnArea_ImageOfWritten(const uint8_t* vertices, uint32_t count, uint32_t stride, uint32_t fvf,
                              const float m[16], const DeviceViewport& viewport, uint32_t width, uint32_t height,
                              const PixelArea& written, bool wrapU, bool wrapV, PixelArea* image) {
    if (!(fvf & DFVF_TEX1) || (count != 4 && count != 6) || width == 0 || height == 0) return false;
    uint32_t texOffset = 12 + (fvf & DFVF_NORMAL ? 12 : 0) + (fvf & DFVF_DIFFUSE ? 4 : 0);
    if (stride < texOffset + 8) return false;
    Corner corners[6];
    for (uint32_t k = 0; k < count; k++) {
        const uint8_t* vertex = vertices + static_cast<size_t>(k) * stride;
        if (!Project(vertex, m, viewport, &corners[k].x, &corners[k].y)) return false;
        float uv[2];
        std::memcpy(uv, vertex + texOffset, sizeof uv);
        if (!std::isfinite(uv[0]) || !std::isfinite(uv[1])) return false;
        corners[k].u = uv[0];
        corners[k].v = uv[1];
    }
    // Axis-aligned: u follows x alone and v follows y alone, over two
    // distinct columns and rows of corners.
    const Corner& a = corners[0];
    const Corner* acrossX = nullptr;
    const Corner* acrossY = nullptr;
    for (uint32_t k = 1; k < count; k++) {
        const Corner& c = corners[k];
        bool sameX = Near(c.x, a.x), sameY = Near(c.y, a.y);
        if (sameX != Near(c.u, a.u) || sameY != Near(c.v, a.v)) return false;
        if (!sameX) {
            if (acrossX && (!Near(acrossX->x, c.x) || !Near(acrossX->u, c.u))) return false;
            acrossX = &c;
        }
        if (!sameY) {
            if (acrossY && (!Near(acrossY->y, c.y) || !Near(acrossY->v, c.v))) return false;
            acrossY = &c;
        }
    }
    if (!acrossX || !acrossY) return false;
    // The texture coordinates stay inside the texture, or the texture is
    // clamped: a wrapping sample finds no written texel at the other edge.
    auto inside = [](double t) { return t >= -1e-6 && t <= 1.0 + 1e-6; };
    if ((wrapU && (!inside(a.u) || !inside(acrossX->u))) || (wrapV && (!inside(a.v) || !inside(acrossY->v))))
        return false;
    PixelArea texels = DrawnArea_Grow(written, FILTER_TEXELS);
    // Filtering at an edge of a wrapping texture reaches the other edge.
    if (wrapU && (texels.left <= 0 || texels.right >= static_cast<int32_t>(width)))
        texels.left = 0, texels.right = static_cast<int32_t>(width);
    if (wrapV && (texels.top <= 0 || texels.bottom >= static_cast<int32_t>(height)))
        texels.top = 0, texels.bottom = static_cast<int32_t>(height);
    // Pixels as an affine function of texels along each axis.
    auto map = [](double t, double t0, double t1, double p0, double p1) { return p0 + (t - t0) * (p1 - p0) / (t1 - t0); };
    double x0 = map(texels.left / double(width), a.u, acrossX->u, a.x, acrossX->x);
    double x1 = map(texels.right / double(width), a.u, acrossX->u, a.x, acrossX->x);
    double y0 = map(texels.top / double(height), a.v, acrossY->v, a.y, acrossY->y);
    double y1 = map(texels.bottom / double(height), a.v, acrossY->v, a.y, acrossY->y);
    PixelArea quad = AreaOf(std::min(a.x, acrossX->x), std::min(a.y, acrossY->y), std::max(a.x, acrossX->x),
                            std::max(a.y, acrossY->y));
    PixelArea mapped = AreaOf(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    *image = DrawnArea_Intersect(DrawnArea_Intersect(mapped, quad), ViewportArea(viewport));
    return true;
}

namespace {

// A vertex in target pixels (a pixel's centre at its whole coordinates) and
// texels, with its clip w.
struct TexelPoint {
    double x, y, t, s, w;
};

// How far a corner's sample may lie from a texel centre (the float rounding
// of texture coordinates of up to 4096 texels is less): with the
// rasteriser's own rounding it stays inside the half of 1/256 below which
// a bilinear weight of 8 bits rounds to nothing.
constexpr double CENTRE_SLACK = 1.0 / 2048;
// Texel and pixel positions beyond this lose the slack to the float
// interpolation of the rasteriser.
constexpr double CENTRE_EXTENT = 4096;

bool HalfWhole(double value) {
    double offset = value - 0.5 - std::floor(value - 0.5);
    return offset <= CENTRE_SLACK || offset >= 1 - CENTRE_SLACK;
}

// One texture axis over a triangle: texel = a * x + b * y + c with whole a
// and b and c half a texel off whole, at each corner.
bool FollowsByWholeTexels(const TexelPoint* p[3], double TexelPoint::*texel) {
    double ax = p[1]->x - p[0]->x, ay = p[1]->y - p[0]->y, bx = p[2]->x - p[0]->x, by = p[2]->y - p[0]->y;
    double at = p[1]->*texel - p[0]->*texel, bt = p[2]->*texel - p[0]->*texel;
    double determinant = ax * by - ay * bx;
    double a = std::nearbyint((at * by - bt * ay) / determinant);
    double b = std::nearbyint((bt * ax - at * bx) / determinant);
    double c = p[0]->*texel - a * p[0]->x - b * p[0]->y;
    if (!HalfWhole(c)) return false;
    for (int k = 1; k < 3; k++)
        if (std::fabs(p[k]->*texel - a * p[k]->x - b * p[k]->y - c) > CENTRE_SLACK) return false;
    return true;
}

}  // namespace

bool DrawnArea_SamplesTexelCentres(const uint8_t* vertices, uint32_t count, uint32_t stride, uint32_t type,
                                   uint32_t fvf, const float m[16], const DeviceViewport& viewport, uint32_t width,
                                   uint32_t height) {
    if (!vertices || !(fvf & DFVF_XYZ) || !(fvf & DFVF_TEX1) || width == 0 || height == 0) return false;
    uint32_t texOffset = 12 + (fvf & DFVF_NORMAL ? 12 : 0) + (fvf & DFVF_DIFFUSE ? 4 : 0);
    if (stride < texOffset + 8) return false;
    uint32_t triangles = 0;
    switch (type) {
        case DPT_TRIANGLELIST: triangles = count / 3; break;
        case DPT_TRIANGLESTRIP:
        case DPT_TRIANGLEFAN: triangles = count >= 3 ? count - 2 : 0; break;
        default: return false;
    }
    if (triangles == 0) return false;
    std::vector<TexelPoint> points(type == DPT_TRIANGLELIST ? triangles * 3 : count);
    for (size_t k = 0; k < points.size(); k++) {
        const uint8_t* vertex = vertices + k * stride;
        float p[3], uv[2];
        std::memcpy(p, vertex, sizeof p);
        std::memcpy(uv, vertex + texOffset, sizeof uv);
        TexelPoint& point = points[k];
        point.w = p[0] * m[3] + p[1] * m[7] + p[2] * m[11] + m[15];
        if (!Project(vertex, m, viewport, &point.x, &point.y)) return false;
        point.t = static_cast<double>(uv[0]) * width;
        point.s = static_cast<double>(uv[1]) * height;
        // The same w at every corner: the rasteriser's perspective-correct
        // interpolation is then the affine one.
        if (!(std::fabs(point.t) <= CENTRE_EXTENT && std::fabs(point.s) <= CENTRE_EXTENT &&
              std::fabs(point.x) <= CENTRE_EXTENT && std::fabs(point.y) <= CENTRE_EXTENT) ||
            std::fabs(point.w - points[0].w) > 1e-6 * std::fabs(points[0].w))
            return false;
    }
    for (uint32_t triangle = 0; triangle < triangles; triangle++) {
        const TexelPoint* corner[3];
        if (type == DPT_TRIANGLELIST) {
            for (int k = 0; k < 3; k++) corner[k] = &points[triangle * 3 + k];
        } else {
            corner[0] = &points[type == DPT_TRIANGLEFAN ? 0 : triangle];
            corner[1] = &points[triangle + 1];
            corner[2] = &points[triangle + 2];
        }
        double area = (corner[1]->x - corner[0]->x) * (corner[2]->y - corner[0]->y) -
                      (corner[1]->y - corner[0]->y) * (corner[2]->x - corner[0]->x);
        // A triangle of (almost) no area covers no pixel centre worth a
        // mapping; one thinner than that is refused below, being too thin
        // for its mapping to be read from its corners.
        if (std::fabs(area) < 1e-6) continue;
        if (std::fabs(area) < 1e-2) return false;
        if (!FollowsByWholeTexels(corner, &TexelPoint::t) || !FollowsByWholeTexels(corner, &TexelPoint::s))
            return false;
    }
    return true;
}

bool DrawnArea_TransparentKeepsTarget(const SampledBlend& s) {
    if (!s.blending || s.fog) return false;
    // A stage-0 result of zero from a zero texel.
    auto zeroFromTexture = [](uint32_t op, uint32_t arg1, uint32_t arg2) {
        switch (op) {
            case DTOP_SELECTARG1: return arg1 == DTA_TEXTURE;
            case DTOP_SELECTARG2: return arg2 == DTA_TEXTURE;
            case DTOP_MODULATE:
            case DTOP_MODULATE2X:
            case DTOP_MODULATE4X: return arg1 == DTA_TEXTURE || arg2 == DTA_TEXTURE;
            default: return false;
        }
    };
    if (!zeroFromTexture(s.colourOp, s.colourArg1, s.colourArg2) ||
        !zeroFromTexture(s.alphaOp, s.alphaArg1, s.alphaArg2))
        return false;
    // A zero source adds nothing whatever its factor; the destination stays
    // when its factor is one for a zero source.
    if (s.op != DBLENDOP_ADD && s.op != DBLENDOP_REVSUBTRACT) return false;
    if (s.source == DBLEND_BOTHSRCALPHA) return true;  // the destination takes 1 - source alpha
    if (s.source == DBLEND_BOTHINVSRCALPHA) return false;
    return s.destination == DBLEND_ONE || s.destination == DBLEND_INVSRCALPHA || s.destination == DBLEND_INVSRCCOLOR;
}

bool DrawnArea_KeepsTransparentBlack(bool blending, uint32_t source, uint32_t op) {
    return blending && source == DBLEND_ZERO && (op == DBLENDOP_ADD || op == DBLENDOP_REVSUBTRACT ||
                                                 op == DBLENDOP_SUBTRACT || op == DBLENDOP_MIN);
}
