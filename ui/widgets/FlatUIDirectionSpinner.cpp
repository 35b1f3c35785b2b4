#include "ui/widgets/FlatUIDirectionSpinner.h"

#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"
#include "ui/theme/UITheme.h"

#include <algorithm>
#include <cmath>

void FlatUIDirectionSpinner::SetDirection(double radians) {
    mDirection = Math::Vector2D(radians);
}

void FlatUIDirectionSpinner::Event_Open() {
    mDirection = Math::Vector2D(-1, -1);
}

bool FlatUIDirectionSpinner::Event_MouseDown(const MouseEvent&) {
    return true;
}

void FlatUIDirectionSpinner::Event_MouseDrag(const MouseEvent& e) {
    Math::Vector2D towards(e.X() - Width() / 2.0, e.Y() - Height() / 2.0);
    // The zero vector has no direction: normalising it would show and report NaN.
    if (towards.MagSquared() == 0)
        return;
    towards.Normalize();
    Point(towards);
}

bool FlatUIDirectionSpinner::Event_KeyDown(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const auto code = e.Named();
    const bool clockwise = code == Keys::kRight || code == Keys::kDown;
    if (!HasFocus() || !e.Plain() || (!clockwise && code != Keys::kLeft && code != Keys::kUp))
        return false;
    Math::Vector2D towards(mDirection ? mDirection->GetRadians() : 0.0);
    towards.RotateDegrees(clockwise ? kKeyStepDegrees : -kKeyStepDegrees);
    Point(towards);
    return true;
}

void FlatUIDirectionSpinner::Point(const Math::Vector2D& towards) {
    mDirection = towards;
    mDirectionChanged.Raise(*this, *mDirection);
    Invalidate();
}

void FlatUIDirectionSpinner::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    const int d = std::min(w, h);
    const int x0 = (w - d) / 2;
    const int y0 = (h - d) / 2;
    g.SetForeColor(kDiscColor);
    g.FillOval(x0, y0, d, d);
    g.SetPenSize(2);
    g.SetForeColor(UITheme::LightGrey);
    g.DrawOval(x0, y0, d, d);
    if (!mDirection)
        return;
    Math::Vector2D dot = *mDirection;
    dot.SetMagnitude(d / 2.0 - kDotInset);
    g.SetForeColor(UITheme::Orange);
    g.FillOval(platform::TruncateToInt32(std::round(w / 2.0 - kDotSize / 2.0 + dot.X)),
               platform::TruncateToInt32(std::round(h / 2.0 - kDotSize / 2.0 + dot.Y)), kDotSize, kDotSize);
}
