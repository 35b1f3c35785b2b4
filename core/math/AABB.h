#pragma once
// The program's rectangle of Doubles: left edge X, top edge Y, Width and Height, in the y-down
// coordinates of screen and page. Nothing normalises it: a negative width or height puts Right
// left of Left or Bottom above Top. Layout lines derive from it, so its operations can be
// overridden.
#include "core/math/Vector2D.h"
#include "platform/Geometry.h"

#include <vector>

namespace Math {

class AABB {
public:
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;

    AABB(double x, double y, double width, double height) : X(x), Y(y), Width(width), Height(height) {}
    // The smallest box holding every box, or every point. With nothing to hold the box is
    // (1e9, 1e9, -2e9, -2e9): it contains no point and intersects nothing of ordinary size.
    explicit AABB(const std::vector<AABB>& boxes);
    explicit AABB(const std::vector<Vector2D>& points);
    explicit AABB(const std::vector<platform::Point>& points);

    virtual ~AABB() = default;
    AABB(const AABB&) = default;
    AABB& operator=(const AABB&) = default;
    AABB(AABB&&) = default;
    AABB& operator=(AABB&&) = default;

    double Left() const { return X; }
    void SetLeft(double left) { X = left; }
    double Top() const { return Y; }
    void SetTop(double top) { Y = top; }
    double Right() const { return X + Width; }
    double Bottom() const { return Y + Height; }
    Vector2D Center() const { return {X + Width / 2, Y + Height / 2}; }
    Vector2D Size() const { return {Width, Height}; }

    // Left <= x < Right and Top <= y < Bottom.
    virtual bool Contains(const Vector2D& p) const;
    AABB Copy() const { return AABB(X, Y, Width, Height); }
    virtual double DiagonalLength() const;
    // A new box of this box's proportions, as large as fits in the container and centred in it.
    // A box or container of zero height gives an infinite or NaN size.
    virtual AABB InscribeWithin(const AABB& container) const;
    // Whether the boxes overlap; sharing only an edge or a corner does not count.
    virtual bool Intersects(const AABB& other) const;
    virtual void MoveCenterTo(const Vector2D& centre);
    // Multiplies the size by the factor about the centre; a negative factor gives a negative size.
    virtual void Scale(double factor);
};

} // namespace Math
