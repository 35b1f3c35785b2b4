#pragma once
// A point or direction in the plane. x grows to the right and y downward, so a positive angle
// turns clockwise on screen. The operators make new vectors; Normalize, the rotations, Scale and
// SetMagnitude change the vector they are called on.
#include "platform/Geometry.h"

namespace Math {

class Vector2D {
public:
    double X = 1;
    double Y = 0;

    // The unit vector along the x axis, not the zero vector.
    Vector2D() = default;
    // The unit vector at the angle: (cos radians, sin radians).
    explicit Vector2D(double radians);
    Vector2D(double x, double y) : X(x), Y(y) {}
    explicit Vector2D(platform::Point p) : X(p.X), Y(p.Y) {}

    double Magnitude() const;
    // Keeps the direction and makes the length `length`; a negative length reverses the direction.
    // The zero vector has no direction: its components become NaN.
    void SetMagnitude(double length);
    double MagSquared() const { return X * X + Y * Y; }

    double Dot(const Vector2D& other) const { return X * other.X + Y * other.Y; }
    // The angle in -pi..pi: 0 along +x, positive toward +y.
    double GetRadians() const;
    // The rectangle's test of the point with both coordinates truncated toward zero.
    bool InRect(const platform::Rect& r) const;

    void Normalize() { SetMagnitude(1); }
    void RotateDegrees(double degrees);
    void RotateRadians(double radians);
    void Scale(double factor) { SetMagnitude(factor * Magnitude()); }

    Vector2D operator+(const Vector2D& other) const { return {X + other.X, Y + other.Y}; }
    Vector2D operator-(const Vector2D& other) const { return {X - other.X, Y - other.Y}; }
    Vector2D operator*(double factor) const;
    // Division by exactly 0 is logged and gives (0, 0).
    Vector2D operator/(double divisor) const;
};

} // namespace Math
