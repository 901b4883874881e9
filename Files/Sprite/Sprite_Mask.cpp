// Bounding boxes, collision masks and the pixel tests of sprites.
//
// A room pixel (px, py) maps into a frame placed at (x, y), scaled and
// turned, by u = (dx cos a + dy sin a) / x scale + x origin and
// v = (dy cos a - dx sin a) / y scale + y origin, with d = p - (x, y) and
// a = -angle in radians; it lies in the frame when 0 <= u < width and
// 0 <= v < height. The sprite test truncates u and v toward zero and
// multiplies by the reciprocal scale; the other tests take the floor and
// divide. Without scaling or rotation every test takes an exact integer path.
#include <algorithm>
#include <cmath>

#include "Files/Sprite/Sprite_Class.h"

namespace {

// In degrees, compared with the angle before it is converted. The point and rectangle tests treat
// smaller turns as none, while the sprite test asks for exactly 0.
constexpr float SMALL_ANGLE = 0.0001f;

// 90 degrees gives about -1.5708.
float NegatedRadians(float degrees) { return -degrees * 3.1415927f / 180.0f; }

// A frame coordinate from its real value: false outside 0..size-1. The
// range is tested before any conversion to an integer.
bool Cell(float value, int32_t size, bool floor, int32_t* cell) {
    // The rounding matters just below zero: -0.4 floors to -1 and is rejected, but truncates to
    // zero and counts as cell 0.
    float whole = floor ? std::floor(value) : std::trunc(value);
    // Written as a negated range test so that NaN fails it too. Infinity, as from a division by a
    // zero scale, is also turned away before the cast.
    if (!(whole >= 0.0f && whole < static_cast<float>(size))) return false;
    *cell = static_cast<int32_t>(whole);
    return true;
}

// A sprite placed for the tests.
struct Placed {
    // Both pointers are borrowed, so a Placed must not outlive its sprite or a rebuild of the
    // sprite's masks. The cosine and sine are computed once, since the scans ask about many
    // pixels.
    const CSprite* sprite;
    const std::vector<uint8_t>* mask;  // null: the whole frame counts
    int32_t x, y;
    float xScale, yScale;
    float c, s;

    Placed(const CSprite* sp, int32_t frame, int32_t px, int32_t py, float xs, float ys, float angle)
        : sprite(sp), mask(sp->MaskOf(frame)), x(px), y(py), xScale(xs), yScale(ys),
          c(std::cos(NegatedRadians(angle))), s(std::sin(NegatedRadians(angle))) {}

    bool Solid(int32_t u, int32_t v) const {
        if (u < 0 || v < 0 || u >= sprite->width || v >= sprite->height) return false;
        if (!mask) return true;
        // Masks are stored row by row, one byte a pixel: with a width of 16, cell (3, 2) is byte
        // 35. A mask too short for the cell counts as not solid.
        size_t at = static_cast<size_t>(v) * static_cast<size_t>(sprite->width) + static_cast<size_t>(u);
        return at < mask->size() && (*mask)[at] != 0;
    }

    // The exact path: no scaling, no rotation.
    bool SolidInteger(int32_t px, int32_t py) const {
        // Worked out in 64 bits so that far-apart positions cannot overflow, and narrowed only
        // after the range test. With x = 100 and an x origin of 8, room pixel 95 is column 3.
        int64_t u = int64_t{px} - x + sprite->xOrigin, v = int64_t{py} - y + sprite->yOrigin;
        if (u < 0 || v < 0 || u >= sprite->width || v >= sprite->height) return false;
        return Solid(static_cast<int32_t>(u), static_cast<int32_t>(v));
    }

    // Turned and scaled, by division, with the floor.
    bool SolidMapped(float px, float py) const {
        // Takes real positions because CollisionLine steps between pixels on one axis.
        float dx = px - static_cast<float>(x), dy = py - static_cast<float>(y);
        int32_t u, v;
        // The order of the && chain matters: Solid may read u and v only after both Cell calls
        // have succeeded and set them.
        return Cell((dx * c + dy * s) / xScale + static_cast<float>(sprite->xOrigin), sprite->width, true, &u) &&
               Cell((dy * c - dx * s) / yScale + static_cast<float>(sprite->yOrigin), sprite->height, true, &v) &&
               Solid(u, v);
    }

    // The sprite test's forms: by the reciprocal scale, truncated.
    bool SolidUnturned(int32_t px, int32_t py) const {
        // At a scale of 2 with origin 0, a pixel 5 to the right gives 2.5 and so column 2. A
        // negative scale mirrors the frame: at -1, a pixel 3 to the left gives column 3.
        float dx = static_cast<float>(int64_t{px} - x), dy = static_cast<float>(int64_t{py} - y);
        int32_t u, v;
        return Cell(dx * (1.0f / xScale) + static_cast<float>(sprite->xOrigin), sprite->width, false, &u) &&
               Cell(dy * (1.0f / yScale) + static_cast<float>(sprite->yOrigin), sprite->height, false, &v) &&
               Solid(u, v);
    }

    bool SolidTurned(int32_t px, int32_t py) const {
        float dx = static_cast<float>(int64_t{px} - x), dy = static_cast<float>(int64_t{py} - y);
        int32_t u, v;
        // The offset is turned back into the frame's axes before it is scaled; with unequal scales
        // the other order would give a different cell.
        return Cell((dx * c + dy * s) * (1.0f / xScale) + static_cast<float>(sprite->xOrigin), sprite->width, false,
                    &u) &&
               Cell((dy * c - dx * s) * (1.0f / yScale) + static_cast<float>(sprite->yOrigin), sprite->height, false,
                    &v) &&
               Solid(u, v);
    }
};

}  // namespace

void CSprite::ComputeBoundingBox() {
    // The radius: the farthest frame corner from the origin, rounded up.
    radius = 0;
    // The origin may lie outside the frame, so the distances to both edges are tried on each axis.
    // A 32 by 32 frame with origin (16, 16) gives the root of 512, about 22.6, and so a radius of
    // 23.
    const int64_t dxs[2] = {xOrigin, int64_t{width} - xOrigin};
    const int64_t dys[2] = {yOrigin, int64_t{height} - yOrigin};
    for (int64_t dx : dxs)
        for (int64_t dy : dys) {
            float sum = static_cast<float>(dx * dx) + static_cast<float>(dy * dy);
            double distance = std::ceil(std::sqrt(static_cast<double>(sum)));
            // Capped before the cast, because converting a double beyond the int32_t range is
            // undefined.
            int32_t whole = distance >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(distance);
            radius = std::max(radius, whole);
        }

    // The radius is already updated at this point, so it follows the size and origin even when the
    // box is set by hand.
    if (boxMode == BBOX_MANUAL) return;
    if (boxMode == BBOX_FULL || !transparent) {
        // Box edges are inclusive: a width of 32 gives 0 to 31.
        box = {0, 0, width - 1, height - 1};
        return;
    }
    if (frameCount <= 0) {
        box = SpriteBox{};
        return;
    }
    // Frames on texture pages have no pixels here: their box stands.
    if (bitmaps.empty()) return;
    // Starts inside out so that the first valid bitmap replaces all four edges. Two frames opaque
    // in columns 4 to 10 and 2 to 8 unite to 2 to 10. If no bitmap is valid, this starting box is
    // what remains.
    SpriteBox unite{width - 1, height - 1, 0, 0};
    for (const CBitmap32* bitmap : bitmaps) {
        if (!bitmap->IsValid()) continue;
        BitmapBox opaque = bitmap->GetOpaqueBox();
        unite.left = std::min(unite.left, opaque.left);
        unite.top = std::min(unite.top, opaque.top);
        unite.right = std::max(unite.right, opaque.right);
        unite.bottom = std::max(unite.bottom, opaque.bottom);
    }
    box = unite;
}

void CSprite::SetBBoxMode(int32_t mode) {
    // Unknown modes and the current mode change nothing. Switching to BBOX_MANUAL keeps the
    // present box as the starting point, because ComputeBoundingBox then leaves it alone.
    if (mode < BBOX_AUTOMATIC || mode > BBOX_MANUAL || mode == boxMode) return;
    boxMode = mode;
    ComputeBoundingBox();
}

void CSprite::SetBBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Takes effect only in manual mode, so SetBBoxMode has to be called first. The edges are
    // stored as given, without clipping to the frame.
    if (boxMode == BBOX_MANUAL) box = {left, top, right, bottom};
}

void CSprite::SetPrecise(bool on) {
    if (on == precise) return;
    precise = on;
    // Also needed when turning precise off: CreateMask then drops the old masks and builds none.
    CreateMask();
}

void CSprite::FreeMasks() {
    // An empty list has a meaning of its own: the point, rectangle, ellipse and line tests answer
    // true at once, and the sprite test counts the whole frame as solid.
    masks.clear();
    masksPresent = false;
}

const std::vector<uint8_t>* CSprite::MaskOf(int32_t frame) const {
    if (masks.empty()) return nullptr;
    int32_t count = static_cast<int32_t>(masks.size());
    // The remainder of a negative frame is negative in C++, so it is lifted back into range: with
    // 4 masks, frame -1 becomes 3 and frame 6 becomes 2. The returned pointer is good only until
    // the masks change.
    int32_t wrapped = frame % count;
    if (wrapped < 0) wrapped += count;
    return &masks[static_cast<size_t>(wrapped)];
}

void CSprite::CreateMask() {
    // The old masks go before the conditions are checked, so an early return leaves none.
    FreeMasks();
    if (!precise || !transparent || frameCount <= 0 || UsesGameDataPages()) return;
    size_t pixels = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    // Filled with zeros for every frame, so a frame whose bitmap is absent or invalid is nowhere
    // solid.
    masks.assign(static_cast<size_t>(frameCount), std::vector<uint8_t>(pixels, 0));
    for (int32_t frame = 0; frame < frameCount && frame < static_cast<int32_t>(bitmaps.size()); frame++) {
        const CBitmap32* bitmap = bitmaps[static_cast<size_t>(frame)];
        if (!bitmap->IsValid()) continue;
        // A bitmap may differ in size from the sprite. The smaller extent keeps reads inside the
        // bitmap and writes inside the mask.
        int32_t w = std::min(width, bitmap->GetWidth()), h = std::min(height, bitmap->GetHeight());
        // Alpha is the top byte of a pixel, and any value from 1 up makes it solid.
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++)
                masks[static_cast<size_t>(frame)][static_cast<size_t>(y) * width + x] = (bitmap->Pixel(x, y) >> 24) >= 1;
    }
    masksPresent = true;
}

void CSprite::CollisionMask(bool separate, int32_t mode, int32_t left, int32_t top, int32_t right, int32_t bottom,
                            int32_t kind, int32_t tolerance) {
    FreeMasks();
    if (UsesGameDataPages()) return;
    masks.assign(static_cast<size_t>(std::max(frameCount, 0)), std::vector<uint8_t>());
    // The box has to be settled before the loop below, because BuildMask fits its shapes to it.
    // Any other mode keeps the present box.
    if (mode == BBOX_AUTOMATIC || mode == BBOX_FULL)
        box = {0, 0, width - 1, height - 1};
    else if (mode == BBOX_MANUAL)
        box = {left, top, right, bottom};
    auto bitmapOf = [this](int32_t frame) -> const CBitmap32* {
        // Null when there are fewer bitmaps than frames; BuildMask then finds no solid pixels of
        // its own in precise mode.
        return frame < static_cast<int32_t>(bitmaps.size()) ? bitmaps[static_cast<size_t>(frame)] : nullptr;
    };
    for (int32_t frame = 0; frame < frameCount; frame++) {
        // Without separate masks, each later frame also takes in the solid pixels of frame 0, so
        // frame 0 has to be built first. The list is not resized in this loop, which keeps both
        // pointers valid.
        const std::vector<uint8_t>* other = separate || frame == 0 ? nullptr : &masks[0];
        BuildMask(other, &masks[static_cast<size_t>(frame)], bitmapOf(frame), kind, tolerance);
    }
    masksPresent = true;
}

void CSprite::BuildMask(const std::vector<uint8_t>* other, std::vector<uint8_t>* target, const CBitmap32* bitmap,
                        int32_t kind, int32_t tolerance) const {
    int32_t w = std::max(width, 0), h = std::max(height, 0);
    target->assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Does no range check, so the loops that call it must stay within w and h.
    auto set = [&](int32_t x, int32_t y) { (*target)[static_cast<size_t>(y) * w + x] = 1; };
    if (kind == MASK_PRECISE) {
        if (bitmap && bitmap->IsValid()) {
            int32_t bw = std::min(w, bitmap->GetWidth()), bh = std::min(h, bitmap->GetHeight());
            uint32_t limit = static_cast<uint32_t>(tolerance);
            for (int32_t y = 0; y < bh; y++)
                for (int32_t x = 0; x < bw; x++)
                    if ((bitmap->Pixel(x, y) & 0xFF000000u) > limit) set(x, y);
        }
    } else if (kind >= MASK_RECTANGLE && kind <= MASK_DIAMOND) {
        // Only the scan is clipped to the frame. Centre and radii come from the whole box, so a
        // box reaching past the frame gives a cut-off shape and not a squeezed one.
        int32_t left = std::max(box.left, 0), top = std::max(box.top, 0);
        int32_t right = std::min(box.right, w - 1), bottom = std::min(box.bottom, h - 1);
        int32_t cx = static_cast<int32_t>((int64_t{box.left} + box.right) / 2);
        int32_t cy = static_cast<int32_t>((int64_t{box.top} + box.bottom) / 2);
        // The half pixel makes the edge pixels count and keeps the radius above zero for a box one
        // pixel wide. A box from 0 to 14 has centre 7 and radius 7.5, so x = 0 gives about -0.93,
        // inside on the middle row; the corner (0, 0) of such a square box sums to about 1.74 and
        // is left out of the ellipse.
        float rx = static_cast<float>(int64_t{cx} - box.left) + 0.5f;
        float ry = static_cast<float>(int64_t{cy} - box.top) + 0.5f;
        for (int32_t y = top; y <= bottom; y++)
            for (int32_t x = left; x <= right; x++) {
                float ex = static_cast<float>(int64_t{x} - cx) / rx, ey = static_cast<float>(int64_t{y} - cy) / ry;
                bool solid = kind == MASK_RECTANGLE ||
                             (kind == MASK_ELLIPSE && ex * ex + ey * ey < 1.0f) ||
                             (kind == MASK_DIAMOND && std::fabs(ex) + std::fabs(ey) < 1.0f);
                if (solid) set(x, y);
            }
    }
    // Solid pixels are only added here, never cleared.
    if (other)
        for (size_t i = 0; i < target->size() && i < other->size(); i++)
            if ((*other)[i]) (*target)[i] = 1;
}

bool CSprite::CollisionSprite(int32_t frameA, const SpriteBox& boxA, int32_t xA, int32_t yA, float xScaleA,
                              float yScaleA, float angleA, const CSprite* spriteB, int32_t frameB,
                              const SpriteBox& boxB, int32_t xB, int32_t yB, float xScaleB, float yScaleB,
                              float angleB) const {
    if (!spriteB || frameCount <= 0 || spriteB->frameCount <= 0) return false;
    Placed a(this, frameA, xA, yA, xScaleA, yScaleA, angleA);
    Placed b(spriteB, frameB, xB, yB, xScaleB, yScaleB, angleB);
    // The boxes are in room pixels, and only their shared part is scanned. Edges are inclusive: 10
    // to 20 and 18 to 30 leave 18 to 20.
    int32_t left = std::max(boxA.left, boxB.left), right = std::min(boxA.right, boxB.right);
    int32_t top = std::max(boxA.top, boxB.top), bottom = std::min(boxA.bottom, boxB.bottom);
    if (left > right || top > bottom) return false;
    // The reciprocals are compared because the scaled paths multiply by them.
    bool exact = 1.0f / xScaleA == 1.0f && 1.0f / yScaleA == 1.0f && 1.0f / xScaleB == 1.0f &&
                 1.0f / yScaleB == 1.0f && angleA == 0.0f && angleB == 0.0f;
    bool unturned = angleA == 0.0f && angleB == 0.0f;
    // The counters are 64 bits wide so that a right or bottom edge at the int32_t maximum still
    // ends the loop.
    for (int64_t x = left; x <= right; x++)
        for (int64_t y = top; y <= bottom; y++) {
            auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
            // One path serves both sprites, so a single turned sprite sends the other through
            // SolidTurned as well. A hit needs both solid at the same room pixel, and the first
            // one ends the scan.
            bool hit = exact      ? a.SolidInteger(px, py) && b.SolidInteger(px, py)
                       : unturned ? a.SolidUnturned(px, py) && b.SolidUnturned(px, py)
                                  : a.SolidTurned(px, py) && b.SolidTurned(px, py);
            if (hit) return true;
        }
    return false;
}

bool CSprite::CollisionPoint(int32_t frame, const SpriteBox&, int32_t x, int32_t y, float xScale, float yScale,
                             float angle, int32_t px, int32_t py) const {
    // Comes before the frame count check, so a sprite without masks answers true even when it has
    // no frames. The box is not consulted here; a caller that wants it to count must test it
    // beforehand.
    if (masks.empty()) return true;
    if (frameCount <= 0) return false;
    Placed placed(this, frame, x, y, xScale, yScale, angle);
    // Leaves the turn out altogether, so the tiny sine of a nearly zero angle cannot push an edge
    // pixel into the next cell.
    if (std::fabs(angle) < SMALL_ANGLE) {
        int32_t u, v;
        return Cell(static_cast<float>(int64_t{px} - x) / xScale + static_cast<float>(xOrigin), width, true, &u) &&
               Cell(static_cast<float>(int64_t{py} - y) / yScale + static_cast<float>(yOrigin), height, true, &v) &&
               placed.Solid(u, v);
    }
    return placed.SolidMapped(static_cast<float>(px), static_cast<float>(py));
}

namespace {

// The scan of the rectangle tests over the box's overlap with a rectangle;
// `inside` decides which pixels are tested.
template <typename Inside>
bool ScanRectangle(const CSprite& sprite, int32_t frame, const SpriteBox& box, int32_t x, int32_t y, float xScale,
                   float yScale, float angle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   Inside inside) {
    Placed placed(&sprite, frame, x, y, xScale, yScale, angle);
    // The integer path is taken only when both scales are exactly 1; otherwise each pixel is
    // mapped in floating point.
    bool exact = xScale == 1.0f && yScale == 1.0f && std::fabs(angle) < SMALL_ANGLE;
    int32_t x0 = std::max(box.left, left), x1 = std::min(box.right, right);
    int32_t y0 = std::max(box.top, top), y1 = std::min(box.bottom, bottom);
    for (int64_t px = x0; px <= x1; px++)
        for (int64_t py = y0; py <= y1; py++) {
            auto ix = static_cast<int32_t>(px), iy = static_cast<int32_t>(py);
            // The shape is asked first, which spares the mask lookup for pixels outside it.
            if (!inside(ix, iy)) continue;
            if (exact ? placed.SolidInteger(ix, iy)
                      : placed.SolidMapped(static_cast<float>(ix), static_cast<float>(iy)))
                return true;
        }
    return false;
}

}  // namespace

bool CSprite::CollisionRectangle(int32_t frame, const SpriteBox& box_, int32_t x, int32_t y, float xScale,
                                 float yScale, float angle, int32_t left, int32_t top, int32_t right,
                                 int32_t bottom) const {
    if (masks.empty()) return true;
    if (frameCount <= 0) return false;
    return ScanRectangle(*this, frame, box_, x, y, xScale, yScale, angle, left, top, right, bottom,
                         [](int32_t, int32_t) { return true; });
}

bool CSprite::CollisionEllipse(int32_t frame, const SpriteBox& box_, int32_t x, int32_t y, float xScale,
                               float yScale, float angle, int32_t left, int32_t top, int32_t right,
                               int32_t bottom) const {
    if (masks.empty()) return true;
    if (frameCount <= 0) return false;
    // Widened before adding, as the sum of two large edges could overflow 32 bits.
    int64_t cx = (int64_t{left} + right) / 2, cy = (int64_t{top} + bottom) / 2;
    int64_t rx = (int64_t{right} - left) / 2, ry = (int64_t{bottom} - top) / 2;
    auto inEllipse = [=](int32_t px, int32_t py) {
        // With edges 10 and 20 the centre is 15 and the radius 5, so pixel 20 gives exactly 1 and
        // still counts. A rectangle one pixel wide has radius 0 and yields 0 / 0, which is NaN;
        // the negated comparison below lets that pixel count as inside.
        double ex = static_cast<double>(px - cx) / static_cast<double>(rx);
        double ey = static_cast<double>(py - cy) / static_cast<double>(ry);
        return !(ex * ex + ey * ey > 1.0);
    };
    return ScanRectangle(*this, frame, box_, x, y, xScale, yScale, angle, left, top, right, bottom, inEllipse);
}

bool CSprite::CollisionLine(int32_t frame, const SpriteBox& box_, int32_t x, int32_t y, float xScale, float yScale,
                            float angle, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    if (masks.empty()) return true;
    if (frameCount <= 0) return false;
    if (x1 == x2 || y1 == y2)
        return CollisionRectangle(frame, box_, x, y, xScale, yScale, angle, x1, std::min(y1, y2), x2,
                                  std::max(y1, y2));
    Placed placed(this, frame, x, y, xScale, yScale, angle);
    // Steps along the longer axis, so that no row or column of the line is skipped. Equal lengths
    // take the second branch.
    if (std::llabs(int64_t{x2} - x1) < std::llabs(int64_t{y2} - y1)) {
        // Both coordinates are swapped together, which keeps the same line but lets the loop run
        // upward.
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // The divisor cannot be 0, since lines with equal y values have already returned. From (0,
        // 0) to (4, 8) the slope is 0.5, so row 3 is tested at x = 1.5.
        float slope = static_cast<float>(int64_t{x2} - x1) / static_cast<float>(int64_t{y2} - y1);
        // Only the rows are clipped to the box; a point beside the frame is turned away by the
        // range test in SolidMapped.
        for (int64_t py = std::max(box_.top, y1); py <= std::min(box_.bottom, y2); py++)
            if (placed.SolidMapped(static_cast<float>(x1) + static_cast<float>(py - y1) * slope,
                                   static_cast<float>(py)))
                return true;
        return false;
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    float slope = static_cast<float>(int64_t{y2} - y1) / static_cast<float>(int64_t{x2} - x1);
    // The same walk by columns, clipped to the box's left and right edges, with y as the real
    // value.
    for (int64_t px = std::max(box_.left, x1); px <= std::min(box_.right, x2); px++)
        if (placed.SolidMapped(static_cast<float>(px),
                               static_cast<float>(y1) + static_cast<float>(px - x1) * slope))
            return true;
    return false;
}
