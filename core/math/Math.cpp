#include "core/math/Math.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace Math {
namespace {

template <typename Integer> Integer Truncate(double value) {
    if (std::isnan(value))
        return 0;
    // Both ends are exact in a double for 32-bit integers; for 64-bit the upper end rounds up to
    // 2^63, which the comparison keeps out of the cast.
    constexpr double low = static_cast<double>(std::numeric_limits<Integer>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Integer>::max());
    if (value <= low)
        return std::numeric_limits<Integer>::min();
    if (value >= high)
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

// "MM" is the short name of millimetres; every name is then put in title case.
std::string NormalisedUnit(std::string_view name) {
    std::string text = EqualsIgnoringCase(name, "MM") ? std::string(kMillimeters) : std::string(name);
    bool wordStart = true;
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(wordStart ? std::toupper(byte) : std::tolower(byte));
        wordStart = std::isspace(byte) != 0;
    }
    return text;
}

bool IsKnownUnit(const std::string& name) {
    return name == kMillimeters || name == kInches || name == kPixels;
}

} // namespace

std::int32_t TruncateToInt(double value) {
    return Truncate<std::int32_t>(value);
}

std::int64_t TruncateToInt64(double value) {
    return Truncate<std::int64_t>(value);
}

double Clamp(double lo, double value, double hi) {
    return std::min(hi, std::max(lo, value));
}

double MapRange(double value, double inMin, double inMax, double outMin, double outMax) {
    return outMin + (outMax - outMin) * (value - inMin) / (inMax - inMin);
}

bool NearlyEqual(double a, double b, double tolerance) {
    return std::abs(a - b) < tolerance;
}

ColorValue LerpColor(ColorValue from, ColorValue to, double t) {
    if (!(t > 0))
        return from;
    if (!(t < 1))
        return to;
    const auto channel = [&](int shift) {
        const int a = ColorChannels::Channel(from, shift);
        const int b = ColorChannels::Channel(to, shift);
        return TruncateToInt(a + t * (b - a));
    };
    return ColorChannels::Make(channel(ColorChannels::kRedShift), channel(ColorChannels::kGreenShift),
                               channel(ColorChannels::kBlueShift),
                               channel(ColorChannels::kTransparencyShift));
}

ColorValue MultiplyColor(ColorValue a, ColorValue b) {
    const auto channel = [&](int shift) {
        return ColorChannels::Channel(a, shift) * ColorChannels::Channel(b, shift) / 255;
    };
    return ColorChannels::Make(channel(ColorChannels::kRedShift), channel(ColorChannels::kGreenShift),
                               channel(ColorChannels::kBlueShift),
                               channel(ColorChannels::kTransparencyShift));
}

double DegreesToRadians(double degrees) {
    return std::fmod(degrees, 360.0) * kPi / 180;
}

double RadiansToDegrees(double radians) {
    return radians * 180 / kPi;
}

double MirrorAngle(double degrees) {
    const double negated = -degrees;
    return negated < 0 ? negated + 180 : negated - 180;
}

double ConvertUnits(double value, std::string_view fromUnits, std::string_view toUnits, double dpi) {
    if (EqualsIgnoringCase(fromUnits, toUnits))
        return value;
    const std::string from = NormalisedUnit(fromUnits);
    const std::string to = NormalisedUnit(toUnits);
    if (!IsKnownUnit(from)) {
        AppLog::Error(nullptr, "ConvertUnits failed because FromUnits = " + from);
        return value;
    }
    if (!IsKnownUnit(to)) {
        AppLog::Error(nullptr, "ConvertUnits failed because ToUnits = " + to);
        return value;
    }
    if (from == to)
        return value;
    if (from == kMillimeters)
        return to == kInches ? value / 25.4 : std::round(dpi * (value / 25.4));
    if (from == kInches)
        return to == kMillimeters ? value * 25.4 : std::round(value * dpi);
    return to == kMillimeters ? (value / dpi) * 25.4 : value / dpi;
}

int NextLargerPowerOf2(int n) {
    if (n > 65536)
        throw FException("NextLargerPowerOf2 does not support numbers larger than 65536 (" +
                         std::to_string(n) + ")");
    if (n < 1)
        throw FException("NextLargerPowerOf2 does not support numbers smaller than 1 (" + std::to_string(n) +
                         ")");
    int power = 1;
    while (power < n)
        power *= 2;
    return power;
}

const std::vector<int>& SmallPrimes() {
    static const std::vector<int> primes = [] {
        std::vector<int> found;
        for (int candidate = 2; found.size() < 50; ++candidate) {
            const bool prime =
                std::none_of(found.begin(), found.end(), [&](int p) { return candidate % p == 0; });
            if (prime)
                found.push_back(candidate);
        }
        return found;
    }();
    return primes;
}

bool IsPrime(int n) {
    const auto& primes = SmallPrimes();
    if (n <= primes.back())
        return std::binary_search(primes.begin(), primes.end(), n);
    // Trial division by every candidate up to the square root, not only by the table: a number
    // whose smallest factor lies beyond the table (233 x 233) is not prime either.
    const std::int64_t value = n;
    for (int p : primes) {
        if (std::int64_t{p} * p > value)
            return true;
        if (value % p == 0)
            return false;
    }
    for (std::int64_t d = primes.back() + 2; d * d <= value; d += 2)
        if (value % d == 0)
            return false;
    return true;
}

bool PointInRect(double x, double y, const platform::Rect& r) {
    return x >= r.Left && x < static_cast<double>(r.Left) + r.Width && y >= r.Top &&
           y < static_cast<double>(r.Top) + r.Height;
}

double CrossProduct(const Vector2D& a, const Vector2D& b) {
    return a.X * b.Y - a.Y * b.X;
}

std::optional<Vector2D> SegmentIntersection(const Vector2D& p1, const Vector2D& p2, const Vector2D& p3,
                                            const Vector2D& p4) {
    const Vector2D r = p2 - p1;
    const Vector2D s = p4 - p3;
    const double denominator = CrossProduct(r, s);
    if (denominator == 0)
        return std::nullopt;
    const Vector2D q = p3 - p1;
    const double t = CrossProduct(q, s) / denominator;
    const double u = CrossProduct(q, r) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return std::nullopt;
    return Vector2D(p1.X + t * r.X, p1.Y + t * r.Y);
}

Vector2D RotatePoint(const Vector2D& point, const Vector2D& centre, double degrees) {
    const Vector2D v = point - centre;
    const double a = DegreesToRadians(degrees);
    return {std::cos(a) * v.X - std::sin(a) * v.Y + centre.X,
            std::sin(a) * v.X + std::cos(a) * v.Y + centre.Y};
}

std::array<Vector2D, 4> RotatedCorners(const AABB& box, double degrees) {
    const Vector2D centre(box.Left() + box.Width / 2, box.Top() + box.Height / 2);
    return {RotatePoint({box.Left(), box.Top()}, centre, degrees),
            RotatePoint({box.Right(), box.Top()}, centre, degrees),
            RotatePoint({box.Right(), box.Bottom()}, centre, degrees),
            RotatePoint({box.Left(), box.Bottom()}, centre, degrees)};
}

} // namespace Math
