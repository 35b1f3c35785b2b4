#pragma once
// The program's numeric, colour, angle, unit and plane-geometry functions. Coordinates grow to the
// right and downward, so a positive angle turns clockwise on screen.
#include "core/math/AABB.h"
#include "core/math/Angles.h"
#include "core/math/Vector2D.h"
#include "core/types/Color.h"
#include "platform/Geometry.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace Math {

// The larger of lo and value, then the smaller of that and hi (hi when lo > hi).
double Clamp(double lo, double value, double hi);
// Linear remapping without clamping; inMin == inMax divides by zero.
double MapRange(double value, double inMin, double inMax, double outMin, double outMax);
// Whether |a - b| is strictly below tolerance.
bool NearlyEqual(double a, double b, double tolerance);

// The colour a fraction t of the way from `from` (t <= 0 or NaN) to `to` (t >= 1), every channel
// (transparency included) interpolated on its own.
Color LerpColor(Color from, Color to, double t);
// Channel by channel a x b / 255.
Color MultiplyColor(Color a, Color b);

// The angle reduced modulo 360 (keeping its sign) in radians; fractions of a degree count.
double DegreesToRadians(double degrees);
double RadiansToDegrees(double radians);
// The direction mirrored left to right: 45 gives 135, 0 gives -180, 180 gives 0.
double MirrorAngle(double degrees);

inline constexpr const char* kMillimeters = "Millimeters";
inline constexpr const char* kInches = "Inches";
inline constexpr const char* kPixels = "Pixels";
// A length between "Millimeters" (or "MM"), "Inches" and "Pixels", names in any letter case; dpi is
// used only for pixels, and pixel results are rounded to whole pixels. An unknown unit name is
// logged and the value comes back unchanged.
double ConvertUnits(double value, std::string_view fromUnits, std::string_view toUnits, double dpi);

// The smallest power of two that is at least n; raises FException outside 1..65536.
int NextLargerPowerOf2(int n);
// The first fifty primes, 2 to 229.
const std::vector<int>& SmallPrimes();
bool IsPrime(int n);

// Left and top edges inside, right and bottom edges outside.
bool PointInRect(double x, double y, const platform::Rect& r);

// Positive when b lies clockwise from a on screen.
double CrossProduct(const Vector2D& a, const Vector2D& b);
// Where segment p1-p2 crosses segment p3-p4, end points included; none for parallel or collinear
// segments and for a segment of length zero.
std::optional<Vector2D> SegmentIntersection(const Vector2D& p1, const Vector2D& p2, const Vector2D& p3,
                                            const Vector2D& p4);
// The point turned about the centre by the angle (clockwise on screen for a positive angle).
Vector2D RotatePoint(const Vector2D& point, const Vector2D& centre, double degrees);
// The box's corners turned about its centre: top-left, top-right, bottom-right, bottom-left.
std::array<Vector2D, 4> RotatedCorners(const AABB& box, double degrees);

} // namespace Math
