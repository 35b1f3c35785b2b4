#pragma once
// A segment between two points that it shares with whoever made them: moving a point passed to
// the constructor moves that end of the segment.
#include "core/math/Vector2D.h"

#include <memory>

namespace Math {

class LineSegment {
public:
    std::shared_ptr<Vector2D> A;
    std::shared_ptr<Vector2D> B;

    LineSegment(double x1, double y1, double x2, double y2);
    LineSegment(std::shared_ptr<Vector2D> a, std::shared_ptr<Vector2D> b)
        : A(std::move(a)), B(std::move(b)) {}

    // The measures raise FException while an end is missing.
    double Width() const;
    double Height() const;
    double LengthSquared() const;
    double Length() const;
    Vector2D Midpoint() const;

private:
    const Vector2D& EndA() const;
    const Vector2D& EndB() const;
};

} // namespace Math
