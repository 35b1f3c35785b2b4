#include "core/math/Vector2D.h"

#include "core/log/AppLog.h"
#include "core/math/Angles.h"
#include "platform/Numbers.h"

#include <cmath>

namespace Math {

Vector2D::Vector2D(double radians) {
    RotateRadians(radians);
}

double Vector2D::Magnitude() const {
    return std::sqrt(X * X + Y * Y);
}

void Vector2D::SetMagnitude(double length) {
    const double current = Magnitude();
    X = (X / current) * length;
    Y = (Y / current) * length;
}

double Vector2D::GetRadians() const {
    return std::atan2(Y, X);
}

bool Vector2D::InRect(const platform::Rect& r) const {
    return r.Contains({platform::TruncateToInt32(X), platform::TruncateToInt32(Y)});
}

void Vector2D::RotateDegrees(double degrees) {
    RotateRadians(degrees * kPi / 180);
}

void Vector2D::RotateRadians(double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double x = X;
    X = c * x - s * Y;
    Y = s * x + c * Y;
}

Vector2D Vector2D::operator*(double factor) const {
    Vector2D result = *this;
    result.Scale(factor);
    return result;
}

Vector2D Vector2D::operator/(double divisor) const {
    if (divisor == 0) {
        AppLog::Error(this, "Division by 0; returning 0,0");
        return {0, 0};
    }
    Vector2D result = *this;
    result.Scale(1 / divisor);
    return result;
}

} // namespace Math
