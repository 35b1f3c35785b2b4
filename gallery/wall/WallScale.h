#pragma once
// How a wall view shows its wall: one scale for both axes, the view's width in pixels over the
// wall's width in inches, with no offset (the wall's top-left corner is the view's). Wall inches
// become whole view pixels, halves rounded away from zero, and view pixels become inches
// unrounded. The view's height does not enter: its owner gives it the wall's proportions.
//
// A value, made afresh from the view and its wall whenever the view converts, or read from the
// wall view's converter (the canvas framework's, whose conversions these are). A scale of a view
// or a wall without width maps every length to 0, both ways, so that nothing is divided by zero.
#include "core/math/AABB.h"
#include "core/math/ViewConverter.h"

namespace GD::UI {

class WallScale {
public:
    WallScale() = default;
    WallScale(int viewWidth, double wallWidth) : mAxis{static_cast<double>(viewWidth), wallWidth, 0} {}
    // The scale of a wall view's converter: its horizontal axis, which its vertical one repeats.
    explicit WallScale(const Math::ViewConverter& converter) : mAxis(converter.X()) {}

    // The view width's pixels for the wall width's inches on both axes, the origins together.
    Math::ViewConverter Converter() const { return {mAxis, mAxis}; }
    // Pixels per inch; 0 without a width on either side.
    double PixelsPerInch() const;
    bool HasExtent() const { return PixelsPerInch() > 0; }

    // d x view width / wall width (multiplied first), rounded to the nearest pixel.
    int InchToPixel(double inches) const;
    // Each component scaled and rounded by itself: the right edge is not rounded as an edge.
    Math::AABB InchToPixel(const Math::AABB& inches) const;
    // p x wall width / view width, unrounded.
    double PixelToInch(int pixels) const;

    bool operator==(const WallScale&) const = default;

private:
    Math::ViewConverter::Axis mAxis;
};

} // namespace GD::UI
