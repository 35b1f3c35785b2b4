#pragma once
// How a canvas host shows its document: document units (fractions of a page, inches of a wall)
// to view pixels and back, over rectangles both ways. Each axis has its own scale, `Pixels` view
// pixels for `Units` document units, and the view pixel where the document's origin lies.
//
// Towards the view a length is multiplied by Pixels, divided by Units and rounded to the nearest
// whole pixel (halves away from zero), and a position is such a length from the origin; towards
// the document nothing is rounded. An axis without extent (Pixels or Units not above 0) maps every
// length to 0 and every position to the origin, both ways, so that nothing is divided by zero.
//
// A value, made afresh by its host whenever it converts; any thread.
#include "core/math/AABB.h"

#include <cmath>

namespace Math {

class ViewConverter {
public:
    struct Axis {
        double Pixels = 0;
        double Units = 0;
        double Origin = 0;

        bool HasExtent() const { return Pixels > 0 && Units > 0; }
        double ToViewLength(double units) const {
            return HasExtent() ? std::round(units * Pixels / Units) : 0;
        }
        double ToViewPosition(double units) const { return Origin + ToViewLength(units); }
        double ToDocumentLength(double pixels) const { return HasExtent() ? pixels * Units / Pixels : 0; }
        double ToDocumentPosition(double pixels) const { return ToDocumentLength(pixels - Origin); }

        bool operator==(const Axis&) const = default;
    };

    ViewConverter() = default;
    ViewConverter(Axis x, Axis y) : mX(x), mY(y) {}

    const Axis& X() const { return mX; }
    const Axis& Y() const { return mY; }

    // A rectangle of the document in view pixels, each of its four numbers rounded by itself
    // (the right edge is not rounded as an edge).
    AABB DocumentToView(const AABB& document) const {
        return {mX.ToViewPosition(document.X), mY.ToViewPosition(document.Y), mX.ToViewLength(document.Width),
                mY.ToViewLength(document.Height)};
    }
    // A rectangle of view pixels in document units, unrounded.
    AABB ViewToDocument(const AABB& view) const {
        return {mX.ToDocumentPosition(view.X), mY.ToDocumentPosition(view.Y), mX.ToDocumentLength(view.Width),
                mY.ToDocumentLength(view.Height)};
    }

    bool operator==(const ViewConverter&) const = default;

private:
    Axis mX;
    Axis mY;
};

} // namespace Math
