#pragma once
// The rectangle a view's placement of a drop zone or an image frame is built on (PlacedZone,
// PlacedFrame): four real edges in the pixels of the view it was placed on, a hit test, whole-pixel
// corners, and the Moved and Resized hooks raised on every assignment of an edge (also of an
// unchanged value). The page's own zones and frames hold no rectangle: they keep fractions.
//
// A constructor cannot reach a subclass's hooks in C++, so a subclass that wants the hooks raised
// for its initial edges assigns them after construction through PlaceAt.
#include "platform/Geometry.h"

#include <array>

class FRect {
public:
    FRect() = default;
    virtual ~FRect() = default;
    FRect(const FRect&) = default;
    FRect& operator=(const FRect&) = default;

    double Left() const { return mLeft; }
    void SetLeft(double value);
    double Top() const { return mTop; }
    void SetTop(double value);
    double Width() const { return mWidth; }
    void SetWidth(double value);
    double Height() const { return mHeight; }
    void SetHeight(double value);
    double Right() const { return mLeft + mWidth; }
    double Bottom() const { return mTop + mHeight; }

    // Left and top edges inside, right and bottom outside; no area contains nothing.
    virtual bool Contains(int x, int y) const;
    bool Contains(const platform::Point& point) const { return Contains(point.X, point.Y); }
    // Rows bottom-left, bottom-right, top-right, top-left; columns x, y; edges truncated.
    std::array<std::array<int, 2>, 4> GetBoundingCoordinates() const;

    // Left, Top, Width, Height through their setters, in this order.
    void PlaceAt(double left, double top, double width, double height);

protected:
    virtual void Event_Moved() {}
    virtual void Event_Resized() {}

private:
    double mLeft = 0;
    double mTop = 0;
    double mWidth = 0;
    double mHeight = 0;
};
