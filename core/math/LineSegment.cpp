#include "core/math/LineSegment.h"

#include "core/types/FException.h"

#include <cmath>

namespace Math {

LineSegment::LineSegment(double x1, double y1, double x2, double y2)
    : A(std::make_shared<Vector2D>(x1, y1)), B(std::make_shared<Vector2D>(x2, y2)) {}

const Vector2D& LineSegment::EndA() const {
    if (!A)
        throw FException("LineSegment has no end point A");
    return *A;
}

const Vector2D& LineSegment::EndB() const {
    if (!B)
        throw FException("LineSegment has no end point B");
    return *B;
}

double LineSegment::Width() const {
    return std::abs(EndA().X - EndB().X);
}

double LineSegment::Height() const {
    return std::abs(EndA().Y - EndB().Y);
}

double LineSegment::LengthSquared() const {
    const double dx = EndA().X - EndB().X;
    const double dy = EndA().Y - EndB().Y;
    return dx * dx + dy * dy;
}

double LineSegment::Length() const {
    return std::sqrt(LengthSquared());
}

Vector2D LineSegment::Midpoint() const {
    return (EndA() + EndB()) / 2;
}

} // namespace Math
