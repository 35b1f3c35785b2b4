#include "core/log/AppLog.h"
#include "core/math/AABB.h"
#include "core/math/LineSegment.h"
#include "core/math/Math.h"
#include "core/math/Vector2D.h"
#include "core/types/FException.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using Math::AABB;
using Math::LineSegment;
using Math::Vector2D;

namespace {

void ExpectBox(const AABB& box, double x, double y, double width, double height) {
    EXPECT_DOUBLE_EQ(box.X, x);
    EXPECT_DOUBLE_EQ(box.Y, y);
    EXPECT_DOUBLE_EQ(box.Width, width);
    EXPECT_DOUBLE_EQ(box.Height, height);
}

} // namespace

TEST(Vector2DTest, ConstructorsStartFromTheUnitXVector) {
    EXPECT_EQ(Vector2D().X, 1);
    EXPECT_EQ(Vector2D().Y, 0);
    EXPECT_EQ(Vector2D(0.0).X, 1);
    const Vector2D up(std::numbers::pi / 2);
    EXPECT_NEAR(up.X, 0, 1e-15);
    EXPECT_DOUBLE_EQ(up.Y, 1);
    EXPECT_DOUBLE_EQ(Vector2D(2.5).GetRadians(), 2.5);
    const Vector2D fromPoint(platform::Point{3, -4});
    EXPECT_EQ(fromPoint.X, 3);
    EXPECT_EQ(fromPoint.Y, -4);
}

TEST(Vector2DTest, LengthOperations) {
    const Vector2D v(3, 4);
    EXPECT_EQ(v.Magnitude(), 5);
    EXPECT_EQ(v.MagSquared(), 25);

    Vector2D normalised = v;
    normalised.Normalize();
    EXPECT_DOUBLE_EQ(normalised.X, 0.6);
    EXPECT_DOUBLE_EQ(normalised.Y, 0.8);

    Vector2D scaled = v;
    scaled.Scale(2);
    EXPECT_DOUBLE_EQ(scaled.X, 6);
    EXPECT_DOUBLE_EQ(scaled.Y, 8);

    Vector2D reversed = v;
    reversed.SetMagnitude(-5);
    EXPECT_DOUBLE_EQ(reversed.X, -3);
    EXPECT_DOUBLE_EQ(reversed.Y, -4);

    // The zero vector has no direction.
    Vector2D zero(0, 0);
    EXPECT_EQ(zero.GetRadians(), 0);
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero.X) && std::isnan(zero.Y));
}

TEST(Vector2DTest, OperatorsMakeNewVectors) {
    const Vector2D a(3, 4);
    const Vector2D b(1, -2);
    const struct {
        Vector2D result;
        double x, y;
    } cases[] = {{a + b, 4, 2}, {a - b, 2, 6}, {a * 2, 6, 8}, {a * -1, -3, -4}, {Vector2D(6, 8) / 2, 3, 4}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.result.X, c.x);
        EXPECT_DOUBLE_EQ(c.result.Y, c.y);
    }
    EXPECT_EQ(a.X, 3); // operands unchanged
    EXPECT_EQ(a.Y, 4);
    EXPECT_EQ(a.Dot(b), -5);
    EXPECT_EQ(Vector2D(1, 0).Dot(Vector2D(0, 1)), 0);

    const Vector2D byZero = a * 0;
    EXPECT_EQ(byZero.X, 0);
    EXPECT_EQ(byZero.Y, 0);
}

TEST(Vector2DTest, DivisionByZeroIsLoggedAndGivesTheZeroVector) {
    testsupport::TempHome home;
    const Vector2D v(3, 4);
    const Vector2D result = v / 0;
    EXPECT_EQ(result.X, 0);
    EXPECT_EQ(result.Y, 0);
    EXPECT_EQ(v.X, 3);
    const auto lines = AppLog::Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ERROR: Math.Vector2D | Division by 0; returning 0,0"), std::string::npos)
        << lines[0];
}

TEST(Vector2DTest, RotationIsClockwiseOnScreenAndKeepsFractionsOfADegree) {
    Vector2D v(1, 0);
    v.RotateDegrees(90);
    EXPECT_NEAR(v.X, 0, 1e-12);
    EXPECT_DOUBLE_EQ(v.Y, 1);

    Vector2D w(1, 0);
    w.RotateDegrees(45.5);
    EXPECT_NEAR(Math::RadiansToDegrees(w.GetRadians()), 45.5, 1e-9);

    EXPECT_DOUBLE_EQ(Vector2D(0, 1).GetRadians(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(Vector2D(-1, 0).GetRadians(), std::numbers::pi);
}

TEST(Vector2DTest, InRectUsesHalfOpenEdges) {
    const AABB box(0, 0, 10, 10);
    EXPECT_TRUE(box.Contains(Vector2D(0, 0)));
    EXPECT_TRUE(box.Contains(Vector2D(9.999, 9.999)));
    EXPECT_FALSE(box.Contains(Vector2D(10, 5)));
    EXPECT_FALSE(box.Contains(Vector2D(5, 10)));

    // The framework rectangle tests the point truncated toward zero.
    const platform::Rect r{0, 0, 10, 10};
    EXPECT_TRUE(Vector2D(9.9, 9.9).InRect(r));
    EXPECT_TRUE(Vector2D(-0.5, 3).InRect(r));
    EXPECT_FALSE(Vector2D(-1, 3).InRect(r));
    EXPECT_FALSE(Vector2D(std::nan(""), 3).InRect(platform::Rect{1, 0, 10, 10}));
}

TEST(AABBTest, DerivedMeasures) {
    const AABB box(10, 20, 30, 40);
    EXPECT_EQ(box.Right(), 40);
    EXPECT_EQ(box.Bottom(), 60);
    EXPECT_EQ(box.Center().X, 25);
    EXPECT_EQ(box.Center().Y, 40);
    EXPECT_EQ(box.Size().X, 30);
    EXPECT_EQ(box.Size().Y, 40);
    EXPECT_EQ(box.DiagonalLength(), 50);
}

TEST(AABBTest, ContainsIncludesOnlyTheLeftAndTopEdges) {
    const AABB box(0, 0, 10, 10);
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{0, 0, true},   {9.99, 9.99, true}, {10, 5, false},
                 {5, 10, false}, {-0.01, 5, false},  {5, -0.01, false}};
    for (const auto& c : cases)
        EXPECT_EQ(box.Contains({c.x, c.y}), c.inside) << c.x << ", " << c.y;
    EXPECT_FALSE(AABB(0, 0, -10, 10).Contains({-5, 5})); // nothing is normalised
}

TEST(AABBTest, IntersectsStrictlyAndNotWhenOnlyTouching) {
    const AABB box(0, 0, 10, 10);
    const struct {
        AABB other;
        bool intersects;
    } cases[] = {
        {{10, 0, 10, 10}, false},  // shared edge
        {{0, 10, 10, 10}, false},  // shared edge below
        {{10, 10, 5, 5}, false},   // shared corner
        {{9.99, 0, 10, 10}, true}, // overlap
        {{5, 5, 0, 0}, true},      // a point strictly inside
        {{0, 0, 0, 0}, false},     // a point on the corner
        {{0, 5, 0, 0}, false},     // a point on the left edge
        {{2, 2, 3, 3}, true},      // inside
        {{-5, -5, 30, 30}, true},  // around
        {{20, 0, 5, 5}, false},    // apart
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.Intersects(c.other), c.intersects) << c.other.X << ", " << c.other.Y;
        EXPECT_EQ(c.other.Intersects(box), c.intersects) << "reversed " << c.other.X << ", " << c.other.Y;
    }
}

TEST(AABBTest, BoundsOfBoxesAndPoints) {
    ExpectBox(AABB(std::vector<AABB>{{0, 0, 10, 10}, {20, 5, 5, 20}}), 0, 0, 25, 25);
    ExpectBox(AABB(std::vector<Vector2D>{{3, 4}, {-1, 7}, {2, -2}}), -1, -2, 4, 9);
    ExpectBox(AABB(std::vector<platform::Point>{{3, 4}, {-1, 7}, {2, -2}}), -1, -2, 4, 9);

    const AABB empty{std::vector<AABB>{}};
    ExpectBox(empty, 1e9, 1e9, -2e9, -2e9);
    EXPECT_FALSE(empty.Contains({0, 0}));
    EXPECT_FALSE(empty.Intersects(AABB(-100, -100, 200, 200)));
}

TEST(AABBTest, InscribeWithinCentresTheLargestFittingBox) {
    ExpectBox(AABB(7, 7, 200, 100).InscribeWithin({0, 0, 100, 100}), 0, 25, 100, 50);
    ExpectBox(AABB(0, 0, 100, 200).InscribeWithin({0, 0, 100, 100}), 25, 0, 50, 100);
    ExpectBox(AABB(0, 0, 50, 50).InscribeWithin({10, 10, 40, 20}), 20, 10, 20, 20);
}

TEST(AABBTest, ScaleAndMoveKeepOrSetTheCentre) {
    AABB box(10, 10, 10, 10);
    box.Scale(2);
    ExpectBox(box, 5, 5, 20, 20);

    AABB flipped(10, 10, 10, 10);
    flipped.Scale(-1);
    ExpectBox(flipped, 20, 20, -10, -10);

    AABB moved(10, 10, 10, 10);
    moved.MoveCenterTo({0, 0});
    ExpectBox(moved, -5, -5, 10, 10);

    AABB original(1, 2, 3, 4);
    AABB copy = original.Copy();
    copy.Scale(3);
    ExpectBox(original, 1, 2, 3, 4);
}

TEST(LineSegmentTest, Measures) {
    const LineSegment segment(1, 2, 4, 6);
    EXPECT_EQ(segment.Width(), 3);
    EXPECT_EQ(segment.Height(), 4);
    EXPECT_EQ(segment.LengthSquared(), 25);
    EXPECT_EQ(segment.Length(), 5);
    EXPECT_EQ(segment.Midpoint().X, 2.5);
    EXPECT_EQ(segment.Midpoint().Y, 4);
}

TEST(LineSegmentTest, FollowsTheVectorsItWasMadeFrom) {
    auto a = std::make_shared<Vector2D>(0, 0);
    auto b = std::make_shared<Vector2D>(3, 4);
    const LineSegment segment(a, b);
    EXPECT_EQ(segment.Length(), 5);
    a->X = -3;
    a->Y = -4;
    EXPECT_EQ(segment.Length(), 10);
}

TEST(LineSegmentTest, AMissingEndIsReported) {
    testsupport::TempHome home;
    const LineSegment segment(std::make_shared<Vector2D>(0, 0), nullptr);
    EXPECT_THROW(segment.Length(), FException);
}
