// The path object: curves built from the points, the length, positions
// along straight and smooth paths, the setters' ranges and the transforms.
#include <gtest/gtest.h>

#include "Files/Path/Path_Class.h"

namespace {

struct P {
    float x, y;
};

CPath* Make(std::initializer_list<P> points, bool closed, int32_t kind = 0, int32_t precision = 4) {
    auto* path = new CPath();
    path->SetKind(kind);
    path->SetClosed(closed ? 1 : 0);
    path->SetPrecision(precision);
    for (const P& p : points) path->AddPoint(p.x, p.y, 100);
    return path;
}

void ExpectCurve(const CPath& path, std::initializer_list<P> expected) {
    ASSERT_EQ(path.CurveCount(), static_cast<int32_t>(expected.size()));
    int32_t i = 0;
    for (const P& p : expected) {
        EXPECT_FLOAT_EQ(path.CurvePoint(i).x, p.x) << i;
        EXPECT_FLOAT_EQ(path.CurvePoint(i).y, p.y) << i;
        i++;
    }
}

TEST(PathClass, ANewPathIsEmptyStraightAndClosed) {
    CPath path;
    EXPECT_EQ(path.GetKind(), 0);
    EXPECT_EQ(path.GetClosed(), 1);
    EXPECT_EQ(path.GetPrecision(), 4);
    EXPECT_EQ(path.GetNumber(), 0);
    EXPECT_EQ(path.GetLength(), 0);
    for (float t : {-1.0f, 0.0f, 0.5f, 2.0f}) {
        float x, y, speed;
        path.GetPosition(t, &x, &y, &speed);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(speed, 100);
    }
    PathPoint none = path.GetPoint(0);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.speed, 0);
}

TEST(PathClass, StraightPathsOpenAndClosed) {
    CPath* closed = Make({{0, 0}, {100, 0}, {100, 100}}, true);
    ExpectCurve(*closed, {{0, 0}, {100, 0}, {100, 100}, {0, 0}});
    EXPECT_NEAR(closed->GetLength(), 341.42136f, 1e-3);
    float x, y, speed;
    // Half of 341.42 lies 70.71 down the second side.
    closed->GetPosition(0.5f, &x, &y, &speed);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_NEAR(y, 70.71068, 1e-3);
    // Three quarters lie 56.07 along the closing diagonal.
    closed->GetPosition(0.75f, &x, &y, &speed);
    EXPECT_NEAR(x, 100 - 56.066 / 141.42136 * 100, 1e-2);
    EXPECT_NEAR(y, x, 1e-3);
    closed->GetPosition(1, &x, &y, &speed);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);

    closed->SetClosed(0);
    EXPECT_FLOAT_EQ(closed->GetLength(), 200);
    closed->GetPosition(0.25f, &x, &y, &speed);
    EXPECT_FLOAT_EQ(x, 50);
    EXPECT_FLOAT_EQ(y, 0);
    closed->GetPosition(1.5f, &x, &y, &speed);  // past the end: the end
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 100);
    delete closed;
}

TEST(PathClass, SpeedIsInterpolatedLikeThePosition) {
    CPath path;
    path.SetClosed(0);
    path.AddPoint(0, 0, 50);
    path.AddPoint(100, 0, 150);
    float x, y, speed;
    path.GetPosition(0.5f, &x, &y, &speed);
    EXPECT_FLOAT_EQ(x, 50);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FLOAT_EQ(speed, 100);
    path.GetPosition(-0.5f, &x, &y, &speed);
    EXPECT_FLOAT_EQ(speed, 50);
}

TEST(PathClass, SmoothPathsRoundTheirCorners) {
    // One point for the corner at precision 1: M of S = (50, 0), K = (100, 0),
    // E = (100, 50).
    CPath* open = Make({{0, 0}, {100, 0}, {100, 100}}, false, 1, 1);
    ExpectCurve(*open, {{0, 0}, {87.5f, 12.5f}, {100, 100}});
    // Precision 0: the segment from the first point to the last.
    open->SetPrecision(0);
    ExpectCurve(*open, {{0, 0}, {100, 100}});
    // Deeper corners: many points, all within the corner's triangle, and
    // the curve is shorter than the straight path.
    open->SetPrecision(8);
    EXPECT_GT(open->CurveCount(), 20);
    EXPECT_LE(open->CurveCount(), 2 + 255);
    EXPECT_LT(open->GetLength(), 200);
    EXPECT_GT(open->GetLength(), 141.42f);
    float x, y, speed;
    open->GetPosition(1, &x, &y, &speed);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 100);
    delete open;

    // Short paths: one point gives two curve points, two points a segment.
    CPath* one = Make({{5, 6}}, false, 1);
    ExpectCurve(*one, {{5, 6}, {5, 6}});
    delete one;
    CPath* two = Make({{0, 0}, {30, 40}}, false, 1);
    ExpectCurve(*two, {{0, 0}, {30, 40}});
    EXPECT_FLOAT_EQ(two->GetLength(), 50);
    delete two;
}

TEST(PathClass, ClosedSmoothPathsEndWhereTheyBegin) {
    CPath* square = Make({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, 1, 3);
    ASSERT_GT(square->CurveCount(), 4);
    const PathCurvePoint& first = square->CurvePoint(0);
    const PathCurvePoint& last = square->CurvePoint(square->CurveCount() - 1);
    EXPECT_EQ(first.x, last.x);
    EXPECT_EQ(first.y, last.y);
    // The first corner point is that of corner (100, 0), rounded inwards.
    EXPECT_GT(first.x, 50);
    EXPECT_LT(first.x, 100);
    EXPECT_GT(square->GetLength(), 0);
    EXPECT_LT(square->GetLength(), 400);
    // Precision 0 leaves no corner point: the curve is the first control
    // point and nothing is read from an empty curve.
    square->SetPrecision(0);
    ExpectCurve(*square, {{0, 0}});
    float x, y, speed;
    square->GetPosition(0.5f, &x, &y, &speed);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    delete square;
}

TEST(PathClass, SettersKeepTheirRanges) {
    CPath path;
    struct Case {
        int32_t given, stored;
    };
    for (Case c : {Case{-3, 0}, Case{20, 8}, Case{5, 5}}) {
        path.SetPrecision(c.given);
        EXPECT_EQ(path.GetPrecision(), c.stored) << c.given;
    }
    for (Case c : {Case{2, 0}, Case{-1, 0}, Case{1, 1}, Case{0, 0}}) {
        path.SetKind(c.given);
        EXPECT_EQ(path.GetKind(), c.stored) << c.given;
    }
}

TEST(PathClass, StoredPrecisionOutsideTheRangeBuildsWithinIt) {
    // Kept as stored, but a huge depth builds as 8 and a negative one as 0,
    // so a stored path cannot ask for billions of curve points.
    const PathPoint points[] = {{0, 0, 100}, {1.0e6f, 0, 100}, {1.0e6f, 1.0e6f, 100}};
    CPath deep, eight;
    deep.SetAll(1, false, 1000000, points, 3);
    eight.SetAll(1, false, 8, points, 3);
    EXPECT_EQ(deep.GetPrecision(), 1000000);
    EXPECT_EQ(deep.CurveCount(), eight.CurveCount());
    EXPECT_EQ(deep.GetLength(), eight.GetLength());
    CPath negative;
    negative.SetAll(1, false, -5, points, 3);
    EXPECT_EQ(negative.GetPrecision(), -5);
    EXPECT_EQ(negative.CurveCount(), 2);
}

TEST(PathClass, PointEditsIgnoreIndexesOutsideTheList) {
    CPath* path = Make({{0, 0}, {10, 0}}, false);
    path->InsertPoint(3, 1, 1, 100);
    path->InsertPoint(-1, 1, 1, 100);
    path->ChangePoint(2, 1, 1, 100);
    path->DeletePoint(2);
    path->DeletePoint(-1);
    EXPECT_EQ(path->GetNumber(), 2);
    path->InsertPoint(1, 5, 5, 70);
    EXPECT_EQ(path->GetNumber(), 3);
    EXPECT_EQ(path->GetPoint(1).speed, 70);
    EXPECT_EQ(path->GetPoint(2).x, 10);
    path->DeletePoint(0);
    EXPECT_EQ(path->GetPoint(0).x, 5);
    path->ChangePoint(0, 0, 0, 100);
    EXPECT_FLOAT_EQ(path->GetLength(), 10);
    path->Clear();
    EXPECT_EQ(path->GetLength(), 0);
    EXPECT_EQ(path->GetNumber(), 0);
    delete path;
}

TEST(PathClass, Transforms) {
    CPath* path = Make({{0, 0}, {10, 0}}, false);
    path->Rotate(90);
    EXPECT_NEAR(path->GetPoint(0).x, 5, 1e-5);
    EXPECT_NEAR(path->GetPoint(0).y, 5, 1e-5);
    EXPECT_NEAR(path->GetPoint(1).x, 5, 1e-5);
    EXPECT_NEAR(path->GetPoint(1).y, -5, 1e-5);
    delete path;

    path = Make({{0, 0}, {10, 4}, {2, 8}}, false);  // centre (5, 4)
    path->Mirror();
    EXPECT_FLOAT_EQ(path->GetPoint(0).x, 10);
    EXPECT_FLOAT_EQ(path->GetPoint(2).x, 8);
    path->Flip();
    EXPECT_FLOAT_EQ(path->GetPoint(0).y, 8);
    EXPECT_FLOAT_EQ(path->GetPoint(1).y, 4);
    path->Scale(2, 0.5f);
    EXPECT_FLOAT_EQ(path->GetPoint(0).x, 15);
    EXPECT_FLOAT_EQ(path->GetPoint(0).y, 6);
    path->Shift(-15, 1);
    EXPECT_FLOAT_EQ(path->GetPoint(0).x, 0);
    EXPECT_FLOAT_EQ(path->GetPoint(0).y, 7);
    path->Reverse();
    EXPECT_FLOAT_EQ(path->GetPoint(2).x, 0);
    // Appended to itself, its points appear twice.
    path->Append(path);
    EXPECT_EQ(path->GetNumber(), 6);
    EXPECT_FLOAT_EQ(path->GetPoint(5).x, 0);
    EXPECT_FLOAT_EQ(path->GetPoint(3).x, path->GetPoint(0).x);
    path->Append(nullptr);
    EXPECT_EQ(path->GetNumber(), 6);
    delete path;
}

}  // namespace
