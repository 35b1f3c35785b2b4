#include "core/math/Math.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

bool LoggedError(const std::string& message) {
    for (const auto& line : AppLog::Lines())
        if (line.find("] ERROR: " + message) != std::string::npos)
            return true;
    return false;
}

struct UnitCase {
    double value;
    const char* from;
    const char* to;
    double expected;
    const char* logged; // the error line, or nullptr when nothing is logged
};

} // namespace

TEST(MathUnits, ConvertsBetweenMillimetresInchesAndPixels) {
    const UnitCase cases[] = {
        {1, "Inches", "Millimeters", 25.4, nullptr},
        {25.4, "MM", "Inches", 1, nullptr},
        {1, "Inches", "Pixels", 300, nullptr},
        {10, "Millimeters", "Pixels", 118, nullptr}, // 118.11 rounded to whole pixels
        {150, "Pixels", "Inches", 0.5, nullptr},
        {300, "Pixels", "Millimeters", 25.4, nullptr},
        {5, "MM", "Millimeters", 5, nullptr},
        {2, "inches", "PIXELS", 600, nullptr}, // unit names ignore letter case
        {5, "Feet", "Inches", 5, "ConvertUnits failed because FromUnits = Feet"},
        {5, "Inches", "feet", 5, "ConvertUnits failed because ToUnits = Feet"},
        {5, "feet", "yards", 5, "ConvertUnits failed because FromUnits = Feet"},
        {7, "Feet", "FEET", 7, nullptr}, // the same name on both sides is answered before any check
    };
    for (const auto& c : cases) {
        testsupport::TempHome home;
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_NEAR(Math::ConvertUnits(c.value, c.from, c.to, 300), c.expected, 1e-9);
        if (c.logged)
            EXPECT_TRUE(LoggedError(c.logged));
        else
            EXPECT_TRUE(AppLog::Lines().empty());
    }
}

TEST(MathNumbers, ClampMapAndCompare) {
    EXPECT_EQ(Math::Clamp(0, 150, 100), 100);
    EXPECT_EQ(Math::Clamp(0, -5, 100), 0);
    EXPECT_EQ(Math::Clamp(10, 5, 3), 3); // lo above hi gives hi
    EXPECT_DOUBLE_EQ(Math::MapRange(25, 0, 100, 255, 0), 191.25);
    EXPECT_DOUBLE_EQ(Math::MapRange(150, 0, 100, 0, 10), 15); // no clamping
    EXPECT_FALSE(Math::NearlyEqual(1, 1.5, 0.5));
    EXPECT_TRUE(Math::NearlyEqual(1, 1.4, 0.5));
}

TEST(MathNumbers, TruncationNeverCastsNaNOrOutOfRangeValues) {
    EXPECT_EQ(Math::TruncateToInt(12.7), 12);
    EXPECT_EQ(Math::TruncateToInt(-12.7), -12);
    EXPECT_EQ(Math::TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(Math::TruncateToInt(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Math::TruncateToInt(-std::numeric_limits<double>::infinity()),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Math::TruncateToInt64(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Math::TruncateToInt64(-1e30), std::numeric_limits<std::int64_t>::min());
}

TEST(MathColors, LerpAndMultiplyWorkPerChannel) {
    const ColorValue black = 0x00000000;
    const ColorValue white = 0x00FFFFFF;
    EXPECT_EQ(Math::LerpColor(black, white, 0.5), 0x007F7F7Fu);
    EXPECT_EQ(Math::LerpColor(black, white, -1), black);
    EXPECT_EQ(Math::LerpColor(black, white, 2), white);
    EXPECT_EQ(Math::LerpColor(black, white, std::nan("")), black);
    // A fifth of the way toward black, transparency included in the interpolation.
    EXPECT_EQ(Math::LerpColor(0x80C86432, 0x00000000, 0.2), 0x66A05028u);
    EXPECT_EQ(Math::MultiplyColor(0xFFFFFFFF, 0x80FF8000), 0x80FF8000u);
    EXPECT_EQ(Math::MultiplyColor(0x00808080, 0x00808080), 0x00404040u);
}

TEST(MathAngles, DegreesKeepTheirFractionAndReduceModulo360) {
    EXPECT_DOUBLE_EQ(Math::DegreesToRadians(90), Math::kPi / 2);
    EXPECT_DOUBLE_EQ(Math::DegreesToRadians(90.9), 90.9 * Math::kPi / 180);
    EXPECT_DOUBLE_EQ(Math::DegreesToRadians(450), Math::DegreesToRadians(90));
    EXPECT_DOUBLE_EQ(Math::DegreesToRadians(-370), Math::DegreesToRadians(-10));
    EXPECT_EQ(Math::DegreesToRadians(720), 0);
    EXPECT_LT(Math::DegreesToRadians(-90), 0);
    EXPECT_DOUBLE_EQ(Math::RadiansToDegrees(Math::kPi), 180);
}

TEST(MathAngles, MirrorAngleReflectsAboutTheVerticalAxis) {
    const std::pair<double, double> cases[] = {{45, 135}, {90, 90}, {180, 0}, {-45, -135}, {0, -180}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Math::MirrorAngle(in), out) << in;
}

TEST(MathIntegers, NextLargerPowerOf2) {
    const std::pair<int, int> cases[] = {{1, 1},       {3, 4},         {1024, 1024},
                                         {1025, 2048}, {32769, 65536}, {65536, 65536}};
    for (const auto& [n, power] : cases)
        EXPECT_EQ(Math::NextLargerPowerOf2(n), power) << n;

    testsupport::TempHome home;
    try {
        Math::NextLargerPowerOf2(65537);
        FAIL();
    } catch (const FException& e) {
        EXPECT_EQ(e.Message(), "NextLargerPowerOf2 does not support numbers larger than 65536 (65537)");
    }
    try {
        Math::NextLargerPowerOf2(0);
        FAIL();
    } catch (const FException& e) {
        EXPECT_EQ(e.Message(), "NextLargerPowerOf2 does not support numbers smaller than 1 (0)");
    }
}

TEST(MathIntegers, IsPrimeDividesUpToTheSquareRoot) {
    const auto& primes = Math::SmallPrimes();
    ASSERT_EQ(primes.size(), 50u);
    EXPECT_EQ(primes.front(), 2);
    EXPECT_EQ(primes.back(), 229);
    EXPECT_EQ(&Math::SmallPrimes(), &primes);

    for (int n : {2, 83, 229, 233, 2147483647})
        EXPECT_TRUE(Math::IsPrime(n)) << n;
    // 233 x 233 and 233 x 239 have no factor in the small-prime table.
    for (int n : {-7, 0, 1, 38, 231, 6889, 233 * 233, 233 * 239})
        EXPECT_FALSE(Math::IsPrime(n)) << n;
}

TEST(MathGeometry, PointInRectIsHalfOpen) {
    const platform::Rect r{10, 10, 5, 5};
    EXPECT_TRUE(Math::PointInRect(10, 10, r));
    EXPECT_TRUE(Math::PointInRect(14.9, 14.9, r));
    EXPECT_FALSE(Math::PointInRect(15, 12, r));
    EXPECT_FALSE(Math::PointInRect(12, 15, r));
    EXPECT_FALSE(Math::PointInRect(9.99, 12, r));
}

TEST(MathGeometry, SegmentIntersection) {
    using V = Math::Vector2D;
    const auto crossing = Math::SegmentIntersection(V(0, 0), V(10, 0), V(5, -5), V(5, 5));
    ASSERT_TRUE(crossing);
    EXPECT_EQ(crossing->X, 5);
    EXPECT_EQ(crossing->Y, 0);
    const auto atEnd = Math::SegmentIntersection(V(0, 0), V(10, 0), V(10, 0), V(10, 5));
    ASSERT_TRUE(atEnd);
    EXPECT_EQ(atEnd->X, 10);
    EXPECT_EQ(atEnd->Y, 0);
    EXPECT_FALSE(Math::SegmentIntersection(V(0, 0), V(10, 0), V(0, 1), V(10, 1)));   // parallel
    EXPECT_FALSE(Math::SegmentIntersection(V(0, 0), V(10, 0), V(2, 0), V(8, 0)));    // collinear
    EXPECT_FALSE(Math::SegmentIntersection(V(0, 0), V(10, 0), V(11, -5), V(11, 5))); // beyond the end
    EXPECT_FALSE(Math::SegmentIntersection(V(0, 0), V(0, 0), V(0, -1), V(0, 1)));    // no length
}

TEST(MathGeometry, RotatedCornersTurnClockwiseAboutTheCentre) {
    const Math::AABB box(0, 0, 10, 10);
    const auto turned = Math::RotatedCorners(box, 90);
    const double expected[4][2] = {{10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(turned[i].X, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(turned[i].Y, expected[i][1], 1e-9) << i;
    }
    const auto same = Math::RotatedCorners(box, 0);
    EXPECT_EQ(same[0].X, 0);
    EXPECT_EQ(same[0].Y, 0);
    EXPECT_EQ(same[2].X, 10);
    EXPECT_EQ(same[2].Y, 10);

    // Fractions of a degree turn the point too.
    const auto p = Math::RotatePoint({10, 0}, {0, 0}, 0.5);
    EXPECT_NEAR(std::atan2(p.Y, p.X), 0.5 * Math::kPi / 180, 1e-12);
    EXPECT_GT(p.Y, 0); // clockwise on screen: toward +y
}
