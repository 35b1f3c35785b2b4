#pragma once
// How a design canvas shows its page: the canvas's size and its work area, the rectangle in
// canvas pixels that the whole page fills. Page items place themselves and draw through it:
// fractions of the page (0 at its left or top edge, 1 at its right or bottom edge) become canvas
// pixels and back, and the shorter and longer sides of the work area are the units of the
// proportional spacings (gaps, margins, keylines, shadows).
//
// A value: the canvas hands out its current view; when the view changes, the canvas places its
// items on it again. A view without extent (a canvas not laid out yet) maps every fraction to the
// work area's corner and every pixel back to the fraction the caller keeps.
#include "core/math/ViewConverter.h"
#include "platform/Geometry.h"

class PageView {
public:
    PageView() = default;
    PageView(platform::Rect workArea, platform::Size canvas) : mWorkArea(workArea), mCanvas(canvas) {}

    const platform::Rect& WorkArea() const { return mWorkArea; }
    int CanvasWidth() const { return mCanvas.Width; }
    int CanvasHeight() const { return mCanvas.Height; }
    // The shorter and the longer side of the work area.
    int MinWH() const;
    int MaxWH() const;

    // The view as a converter: fractions of the page to canvas pixels and back, the work area's
    // corner the page's origin. The conversions below are its own.
    Math::ViewConverter Converter() const;

    // A fraction of the page's width or height as a length in canvas pixels, rounded to a whole
    // pixel, and as a canvas position (the work area's corner added).
    double ToCanvasWidth(double fraction) const;
    double ToCanvasHeight(double fraction) const;
    double ToCanvasX(double fraction) const { return ToCanvasWidth(fraction) + mWorkArea.Left; }
    double ToCanvasY(double fraction) const { return ToCanvasHeight(fraction) + mWorkArea.Top; }
    // A length or position in canvas pixels as a fraction of the page; `unchanged` when the work
    // area has no extent on that side.
    double ToPageWidth(double pixels, double unchanged) const;
    double ToPageHeight(double pixels, double unchanged) const;
    double ToPageX(double x, double unchanged) const { return ToPageWidth(x - mWorkArea.Left, unchanged); }
    double ToPageY(double y, double unchanged) const { return ToPageHeight(y - mWorkArea.Top, unchanged); }

    bool operator==(const PageView&) const = default;

private:
    platform::Rect mWorkArea;
    platform::Size mCanvas;
};
