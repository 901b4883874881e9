// A path: control points, each with a speed factor, joined straight or
// rounded into a curve, open or closed. The curve and its length are rebuilt
// from the points after every change; positions along the path are looked up
// by a fraction of that length.
#pragma once

#include <cstdint>

struct PathPoint {
    float x, y;
    float speed;  // percent of the follower's path speed (100 = unchanged)
};

struct PathCurvePoint {
    float x, y;
    float speed;
    float distance;  // along the curve from its first point
};

// Subdivision depths outside 0..8 build as the nearest end of that range.
constexpr int32_t PATH_PRECISION_MAX = 8;

class CPath {
public:
    CPath() = default;
    ~CPath();
    CPath(const CPath&) = delete;
    CPath& operator=(const CPath&) = delete;

    // Copies kind, closed flag, precision and every point of the source.
    void Assign(const CPath& source);
    // Fills the path from stored fields; the kind and the precision are kept
    // as given (the closed flag as 0 or 1).
    void SetAll(int32_t kind, bool closed, int32_t precision, const PathPoint* points, int32_t count);

    // The new point's index.
    int32_t AddPoint(float x, float y, float speed);
    // Each does nothing for an index outside its range (0..count for
    // insertion, 0..count-1 otherwise).
    void InsertPoint(int32_t n, float x, float y, float speed);
    void ChangePoint(int32_t n, float x, float y, float speed);
    void DeletePoint(int32_t n);
    // No points, an empty curve and length 0.
    void Clear();

    // Point i, or the all-zero point outside 0..count-1.
    PathPoint GetPoint(int32_t i) const;
    int32_t GetNumber() const { return pointCount_; }
    int32_t GetKind() const { return kind_; }
    uint8_t GetClosed() const { return closed_; }
    int32_t GetPrecision() const { return precision_; }
    float GetLength() const { return length_; }
    int32_t CurveCount() const { return curveCount_; }
    const PathCurvePoint& CurvePoint(int32_t i) const { return curve_[i]; }

    // 1 is smooth; anything else stores 0 (straight).
    void SetKind(int32_t kind);
    void SetClosed(uint8_t closed);
    // Clamped to 0..8.
    void SetPrecision(int32_t precision);

    // The point and speed factor at t, a fraction of the length: the first
    // curve point at t <= 0, the last at t >= 1, linear in distance between.
    // A path without points answers (0, 0) with speed 100.
    void GetPosition(float t, float* x, float* y, float* speed) const;
    // The middle of the points' bounding box ((0, 0) without points).
    void GetCenter(float* cx, float* cy) const;

    void Shift(float dx, float dy);
    void Mirror();
    void Flip();
    // Anticlockwise on the screen for a positive angle, about the centre.
    void Rotate(float degrees);
    void Scale(float sx, float sy);
    void Reverse();
    // Appends copies of the other path's points (it may be this path).
    void Append(const CPath* other);

    // A line strip through positions 4 pixels of length apart, offset by
    // (x, y) when absolute, else moved so that it starts at (x, y).
    void Draw(float x, float y, bool absolute) const;

private:
    void Rebuild();
    void BuildStraight();
    void BuildSmooth();
    void Subdivide(int32_t depth, const PathPoint& s, const PathPoint& k, const PathPoint& e);
    void AppendCurve(float x, float y, float speed);
    void ComputeLength();
    void ReservePoints(int32_t count);

    int32_t pointCapacity_ = 0;
    PathPoint* points_ = nullptr;
    int32_t curveCapacity_ = 0;
    PathCurvePoint* curve_ = nullptr;
    int32_t pointCount_ = 0;
    int32_t kind_ = 0;
    uint8_t closed_ = 1;
    int32_t precision_ = 4;
    int32_t curveCount_ = 0;
    float length_ = 0;
};

// Null-safe forms for the path followers.
inline float CPath_GetLength(const CPath* path) { return path ? path->GetLength() : 0.0f; }
inline void CPath_GetPosition(const CPath* path, float t, float* x, float* y, float* speed) {
    if (path) {
        path->GetPosition(t, x, y, speed);
    } else {
        *x = *y = 0;
        *speed = 100;
    }
}
inline float CPath_GetX(const CPath* path, float t) {
    float x, y, speed;
    CPath_GetPosition(path, t, &x, &y, &speed);
    return x;
}
inline float CPath_GetY(const CPath* path, float t) {
    float x, y, speed;
    CPath_GetPosition(path, t, &x, &y, &speed);
    return y;
}
inline float CPath_GetSpeed(const CPath* path, float t) {
    float x, y, speed;
    CPath_GetPosition(path, t, &x, &y, &speed);
    return speed;
}
