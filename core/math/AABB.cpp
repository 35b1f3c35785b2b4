#include "core/math/AABB.h"

#include <algorithm>
#include <cmath>

namespace Math {
namespace {

// The start of every bounds: far enough out that entries within +-1e9 always replace it.
struct Bounds {
    double minX = 1e9;
    double minY = 1e9;
    double maxX = -1e9;
    double maxY = -1e9;

    void Widen(double left, double top, double right, double bottom) {
        minX = std::min(minX, left);
        minY = std::min(minY, top);
        maxX = std::max(maxX, right);
        maxY = std::max(maxY, bottom);
    }
};

} // namespace

AABB::AABB(const std::vector<AABB>& boxes) {
    Bounds bounds;
    for (const auto& box : boxes)
        bounds.Widen(box.X, box.Y, box.Right(), box.Bottom());
    *this = AABB(bounds.minX, bounds.minY, bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
}

AABB::AABB(const std::vector<Vector2D>& points) {
    Bounds bounds;
    for (const auto& p : points)
        bounds.Widen(p.X, p.Y, p.X, p.Y);
    *this = AABB(bounds.minX, bounds.minY, bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
}

AABB::AABB(const std::vector<platform::Point>& points)
    : AABB(std::vector<Vector2D>(points.begin(), points.end())) {}

bool AABB::Contains(const Vector2D& p) const {
    return p.X >= Left() && p.X < Right() && p.Y >= Top() && p.Y < Bottom();
}

double AABB::DiagonalLength() const {
    return std::sqrt(Width * Width + Height * Height);
}

AABB AABB::InscribeWithin(const AABB& container) const {
    double width = container.Width;
    double height = container.Height;
    if (Width / Height < container.Width / container.Height)
        width = (container.Height / Height) * Width;
    else
        height = (container.Width / Width) * Height;
    const Vector2D centre = container.Center();
    return AABB(centre.X - width / 2, centre.Y - height / 2, width, height);
}

bool AABB::Intersects(const AABB& other) const {
    const Vector2D a = Center();
    const Vector2D b = other.Center();
    if (!(std::abs(a.X - b.X) < (Width + other.Width) / 2))
        return false;
    return std::abs(a.Y - b.Y) < (Height + other.Height) / 2;
}

void AABB::MoveCenterTo(const Vector2D& centre) {
    const Vector2D current = Center();
    X += centre.X - current.X;
    Y += centre.Y - current.Y;
}

void AABB::Scale(double factor) {
    const Vector2D centre = Center();
    Width *= factor;
    Height *= factor;
    MoveCenterTo(centre);
}

} // namespace Math
