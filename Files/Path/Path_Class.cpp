/*
 * Turns a path's control points into a polyline whose points know their distance from the start,
 * then answers positions by interpolating along it. An edit that takes effect changes points_ or a
 * setting and ends in Rebuild, which refills curve_ and then measures it; Clear instead empties
 * both arrays by hand. GetPosition and Draw work from curve_ and length_ alone, so a change to
 * points_ without Rebuild would leave them answering for the old shape. Both arrays belong to the
 * path and may move when they grow, so pointers into them do not outlast an edit.
 */
#include "Files/Path/Path_Class.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Primitive.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr float PI_SINGLE = 3.1415927f;
// A subdivision stops once a side of the corner is this short (squared).
constexpr double SUBDIVIDE_MIN_SQUARED = 16.0;
constexpr int32_t PRIMITIVE_LINE_STRIP = 3;

// Sums in double so that two large coordinates cannot overflow a float before the halving. Speed
// is averaged too: (0, 0, 100) and (10, 4, 50) give (5, 2, 75).
PathPoint Midpoint(const PathPoint& a, const PathPoint& b) {
    return PathPoint{static_cast<float>((double(a.x) + b.x) / 2), static_cast<float>((double(a.y) + b.y) / 2),
                     static_cast<float>((double(a.speed) + b.speed) / 2)};
}

double SquaredDistance(const PathPoint& a, const PathPoint& b) {
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return dx * dx + dy * dy;
}

// The capacity to grow an array of `capacity` entries to when it must hold
// `needed`: at least `needed`, and at least twice the old size so that
// adding entries one by one stays linear.
int32_t GrownCapacity(int32_t capacity, int32_t needed) {
    // Doubled in 64 bits because an int32_t would overflow from 2^30 on. The cap binds the
    // doubling alone; a larger `needed` still wins. Adding points one by one asks for 5, 10, 15,
    // 25 and gets 5, 10, 20, 40.
    int64_t doubled = int64_t(capacity) * 2;
    return static_cast<int32_t>(std::max<int64_t>(needed, std::min<int64_t>(doubled, INT32_MAX / 32)));
}

}  // namespace

CPath::~CPath() {
    Memory_Free(points_);
    Memory_Free(curve_);
}

void CPath::ReservePoints(int32_t count) {
    if (count <= pointCapacity_) return;
    MEMORY_REALLOC_PTR(&points_, sizeof(PathPoint) * size_t(count));
    pointCapacity_ = count;
}

void CPath::SetAll(int32_t kind, bool closed, int32_t precision, const PathPoint* points, int32_t count) {
    kind_ = kind;
    closed_ = closed ? 1 : 0;
    precision_ = precision;
    pointCount_ = 0;
    ReservePoints(count);
    // An empty source may come with a null pointer, which memcpy must not get even for 0 bytes.
    // `points` must not lie in this path's own array, since ReservePoints may have moved it.
    if (count > 0) std::memcpy(points_, points, sizeof(PathPoint) * size_t(count));
    pointCount_ = std::max(count, 0);
    Rebuild();
}

void CPath::Assign(const CPath& source) {
    // Going on would hand memcpy the same range as source and target.
    if (&source == this) return;
    SetAll(source.kind_, source.closed_ != 0, source.precision_, source.points_, source.pointCount_);
}

int32_t CPath::AddPoint(float x, float y, float speed) {
    InsertPoint(pointCount_, x, y, speed);
    return pointCount_ - 1;
}

void CPath::InsertPoint(int32_t n, float x, float y, float speed) {
    if (n < 0 || n > pointCount_) return;
    if (pointCount_ >= pointCapacity_) ReservePoints(GrownCapacity(pointCapacity_, pointCount_ + 5));
    // The ranges overlap, hence memmove. With 3 points and n = 1 two entries move up; with n equal
    // to the count none do, and the point is appended.
    std::memmove(points_ + n + 1, points_ + n, sizeof(PathPoint) * size_t(pointCount_ - n));
    points_[n] = PathPoint{x, y, speed};
    pointCount_++;
    Rebuild();
}

void CPath::ChangePoint(int32_t n, float x, float y, float speed) {
    if (n < 0 || n >= pointCount_) return;
    points_[n] = PathPoint{x, y, speed};
    Rebuild();
}

void CPath::DeletePoint(int32_t n) {
    if (n < 0 || n >= pointCount_) return;
    std::memmove(points_ + n, points_ + n + 1, sizeof(PathPoint) * size_t(pointCount_ - n - 1));
    pointCount_--;
    Rebuild();
}

void CPath::Clear() {
    Memory_Free(points_);
    Memory_Free(curve_);
    points_ = nullptr;
    curve_ = nullptr;
    // Zero capacities match the null arrays, so the next point allocates afresh. Kind, closed flag
    // and precision survive.
    pointCapacity_ = curveCapacity_ = 0;
    pointCount_ = curveCount_ = 0;
    length_ = 0;
}

PathPoint CPath::GetPoint(int32_t i) const {
    if (i < 0 || i >= pointCount_) return PathPoint{0, 0, 0};
    return points_[i];
}

void CPath::SetKind(int32_t kind) {
    kind_ = kind == 1 ? 1 : 0;
    Rebuild();
}

void CPath::SetClosed(uint8_t closed) {
    closed_ = closed;
    Rebuild();
}

void CPath::SetPrecision(int32_t precision) {
    precision_ = std::clamp(precision, 0, PATH_PRECISION_MAX);
    Rebuild();
}

// ---- Building the curve --------------------------------------------------------------

void CPath::Rebuild() {
    if (kind_ == 1)
        BuildSmooth();
    else
        BuildStraight();
    // Must follow the build: AppendCurve leaves each distance at 0.
    ComputeLength();
}

// Takes its values by copy, so BuildSmooth can pass the fields of curve_[0] even when this call
// moves the array. The builders reset only the count, so later rebuilds reuse the buffer.
void CPath::AppendCurve(float x, float y, float speed) {
    if (curveCount_ >= curveCapacity_) {
        int32_t capacity = GrownCapacity(curveCapacity_, curveCount_ + 10);
        MEMORY_REALLOC_PTR(&curve_, sizeof(PathCurvePoint) * size_t(capacity));
        curveCapacity_ = capacity;
    }
    curve_[curveCount_++] = PathCurvePoint{x, y, speed, 0};
}

void CPath::BuildStraight() {
    curveCount_ = 0;
    for (int32_t i = 0; i < pointCount_; i++) AppendCurve(points_[i].x, points_[i].y, points_[i].speed);
    // 3 closed points make 4 curve points. A single closed point gives two equal ones and length
    // 0, which GetPosition catches.
    if (closed_ && pointCount_ > 0) AppendCurve(points_[0].x, points_[0].y, points_[0].speed);
}

// Rounds each corner as a quadratic curve from the midpoint before it to the midpoint after it,
// with the corner as control point. Neighbouring corners share a midpoint, so the pieces join
// without a kink.
void CPath::BuildSmooth() {
    curveCount_ = 0;
    const int32_t n = pointCount_;
    if (n == 0) return;
    // A depth read from a file is kept as stored but builds within the
    // setter's range: deeper corners would only add points beyond any use.
    const int32_t depth = std::clamp(precision_, 0, PATH_PRECISION_MAX);
    if (!closed_) AppendCurve(points_[0].x, points_[0].y, points_[0].speed);
    // Closed, i runs to n and the modulo wraps it, so each point is a corner. Open, the two ends
    // are not: 4 points round corners 1 and 2, and 2 points give a plain line.
    const int32_t last_corner = closed_ ? n : n - 2;
    for (int32_t i = 1; i <= last_corner; i++) {
        const PathPoint& before = points_[(i - 1) % n];
        const PathPoint& corner = points_[i % n];
        const PathPoint& after = points_[(i + 1) % n];
        Subdivide(depth, Midpoint(before, corner), corner, Midpoint(corner, after));
    }
    if (closed_) {
        // With depth 0 no corner adds a point: the curve is then the first
        // control point alone.
        if (curveCount_ > 0)
            AppendCurve(curve_[0].x, curve_[0].y, curve_[0].speed);
        else
            AppendCurve(points_[0].x, points_[0].y, points_[0].speed);
    } else {
        AppendCurve(points_[n - 1].x, points_[n - 1].y, points_[n - 1].speed);
    }
}

// Splits the curve at its middle m = (s + 2k + e) / 4 and recurses into both halves. With s (0,
// 0), k (8, 0) and e (8, 8), m is (6, 2); the first half's control point is (4, 0), whose squared
// distance 16 from s stops that side one level down. A corner adds at most 2^depth - 1 points, 15
// at depth 4.
void CPath::Subdivide(int32_t depth, const PathPoint& s, const PathPoint& k, const PathPoint& e) {
    if (depth <= 0) return;
    PathPoint m{static_cast<float>((double(s.x) + 2.0 * k.x + e.x) / 4),
                static_cast<float>((double(s.y) + 2.0 * k.y + e.y) / 4),
                static_cast<float>((double(s.speed) + 2.0 * k.speed + e.speed) / 4)};
    if (SquaredDistance(s, k) > SUBDIVIDE_MIN_SQUARED) Subdivide(depth - 1, s, Midpoint(s, k), m);
    // Added between the two halves so that the points come out in order along the path.
    AppendCurve(m.x, m.y, m.speed);
    if (SquaredDistance(k, e) > SUBDIVIDE_MIN_SQUARED) Subdivide(depth - 1, m, Midpoint(k, e), e);
}

void CPath::ComputeLength() {
    length_ = 0;
    if (curveCount_ == 0) return;
    curve_[0].distance = 0;
    float total = 0;
    for (int32_t i = 1; i < curveCount_; i++) {
        double dx = double(curve_[i].x) - curve_[i - 1].x, dy = double(curve_[i].y) - curve_[i - 1].y;
        total += static_cast<float>(std::sqrt(dx * dx + dy * dy));
        curve_[i].distance = total;
    }
    length_ = total;
}

// ---- Positions ----------------------------------------------------------------------------

void CPath::GetPosition(float t, float* x, float* y, float* speed) const {
    *x = 0;
    *y = 0;
    *speed = 100;
    if (curveCount_ == 0) return;
    const PathCurvePoint* p = curve_;
    if (curveCount_ == 1 || length_ == 0 || t <= 0) {
        *x = p[0].x, *y = p[0].y, *speed = p[0].speed;
        return;
    }
    if (t >= 1) {
        const PathCurvePoint& end = p[curveCount_ - 1];
        *x = end.x, *y = end.y, *speed = end.speed;
        return;
    }
    // With distances 0, 10, 30 and t = 0.5, d is 15, so the search stops at i = 1 and f becomes
    // (15 - 10) / 20 = 0.25. It walks from the start on each call.
    float d = length_ * t;
    int32_t i = 0;
    while (i < curveCount_ - 2 && !(d < p[i + 1].distance)) i++;
    float s = p[i + 1].distance - p[i].distance;
    // Zero only in the last leg, where the loop stops without comparing d; repeated end points
    // cause it, and the division below needs it ruled out.
    if (s == 0) {
        *x = p[i].x, *y = p[i].y, *speed = p[i].speed;
        return;
    }
    float f = (d - p[i].distance) / s;
    *x = p[i].x + f * (p[i + 1].x - p[i].x);
    *y = p[i].y + f * (p[i + 1].y - p[i].y);
    *speed = p[i].speed + f * (p[i + 1].speed - p[i].speed);
}

// ---- Transforms -------------------------------------------------------------------------

void CPath::GetCenter(float* cx, float* cy) const {
    // Without points the opposite start values cancel to 0. The middle lies between the extremes
    // and is no average: x values 0, 0, 0, 10 give 5.
    float min_x = 100000000.0f, min_y = 100000000.0f, max_x = -100000000.0f, max_y = -100000000.0f;
    for (int32_t i = 0; i < pointCount_; i++) {
        min_x = std::min(min_x, points_[i].x);
        max_x = std::max(max_x, points_[i].x);
        min_y = std::min(min_y, points_[i].y);
        max_y = std::max(max_y, points_[i].y);
    }
    *cx = (min_x + max_x) / 2;
    *cy = (min_y + max_y) / 2;
}

void CPath::Shift(float dx, float dy) {
    for (int32_t i = 0; i < pointCount_; i++) {
        points_[i].x += dx;
        points_[i].y += dy;
    }
    Rebuild();
}

void CPath::Mirror() {
    float cx, cy;
    GetCenter(&cx, &cy);
    for (int32_t i = 0; i < pointCount_; i++) points_[i].x = -(points_[i].x - cx) + cx;
    Rebuild();
}

void CPath::Flip() {
    float cx, cy;
    GetCenter(&cx, &cy);
    for (int32_t i = 0; i < pointCount_; i++) points_[i].y = -(points_[i].y - cy) + cy;
    Rebuild();
}

void CPath::Rotate(float degrees) {
    float cx, cy;
    GetCenter(&cx, &cy);
    float a = static_cast<float>(double(degrees) * double(PI_SINGLE) / 180);
    float c = std::cos(a), s = std::sin(a);
    for (int32_t i = 0; i < pointCount_; i++) {
        // Both offsets are read before either coordinate is written. At 90 degrees the offset (1,
        // 0) becomes (0, -1), which is upwards with y pointing down.
        float x = points_[i].x - cx, y = points_[i].y - cy;
        points_[i].x = (c * x + s * y) + cx;
        points_[i].y = (c * y - s * x) + cy;
    }
    Rebuild();
}

void CPath::Scale(float sx, float sy) {
    float cx, cy;
    GetCenter(&cx, &cy);
    for (int32_t i = 0; i < pointCount_; i++) {
        points_[i].x = sx * (points_[i].x - cx) + cx;
        points_[i].y = sy * (points_[i].y - cy) + cy;
    }
    Rebuild();
}

void CPath::Reverse() {
    if (pointCount_ < 2) return;
    std::reverse(points_, points_ + pointCount_);
    Rebuild();
}

void CPath::Append(const CPath* other) {
    if (!other || other->pointCount_ == 0) return;
    // Read before pointCount_ changes: a path of 3 points appended to itself must end with 6.
    const int32_t added = other->pointCount_;
    const int64_t total = int64_t(pointCount_) + added;
    if (total > INT32_MAX / int64_t(sizeof(PathPoint))) return;
    ReservePoints(static_cast<int32_t>(total));
    // `other` may be this path: its points are read after the array has
    // grown, so they are copied from where they now are.
    std::memmove(points_ + pointCount_, other->points_, sizeof(PathPoint) * size_t(added));
    pointCount_ = static_cast<int32_t>(total);
    Rebuild();
}

// ---- Drawing ----------------------------------------------------------------------------

void CPath::Draw(float x, float y, bool absolute) const {
    float ox = x, oy = y;
    if (!absolute) {
        float x0, y0, speed;
        GetPosition(0, &x0, &y0, &speed);
        ox = x - x0;
        oy = y - y0;
    }
    // The step is fitted so that the last vertex falls on the end: length 100 gives 25 steps and
    // 26 vertices. Length 2 rounds to 0 steps and draws nothing.
    double k = std::nearbyint(double(length_) / 4);
    if (!(k >= 1)) return;
    // A user primitive keeps its first vertices only; the rest are not made.
    const int64_t last = static_cast<int64_t>(std::min<double>(k, USER_PRIMITIVE_MAX_VERTICES - 1));
    Draw_PrimitiveBegin(PRIMITIVE_LINE_STRIP, -1);
    for (int64_t i = 0; i <= last; i++) {
        float px, py, speed;
        GetPosition(static_cast<float>(double(i) / k), &px, &py, &speed);
        Draw_Vertex(px + ox, py + oy);
    }
    Draw_PrimitiveEnd();
}
