#include "album/designer/LoupeControl.h"

#include "album/designer/LoupeDisplay.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/math/Math.h"
#include "core/math/Vector2D.h"
#include "model/page/CanvasContent.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {} // namespace

std::shared_ptr<LoupeControl> LoupeControl::Create(const std::shared_ptr<OrvixCanvas>& canvas) {
    if (!canvas || canvas->Width() < 1 || canvas->Height() < 1)
        return nullptr;
    const auto page = canvas->Page();
    if (!page || page->GetWidth() < 1 || page->GetHeight() < 1)
        return nullptr;
    auto loupe = std::make_shared<LoupeControl>(canvas);
    loupe->mDisplay = LoupeDisplay::Create(loupe, canvas);
    loupe->mDisplay->SetLeft(loupe->Width());
    loupe->mDisplay->SetTop(loupe->Height());
    loupe->AddChild(loupe->mDisplay);
    return loupe;
}

LoupeControl::LoupeControl(const std::shared_ptr<OrvixCanvas>& canvas) : mCanvas(canvas) {
    SetMouseCursor(platform::MouseCursor::HandOpen);
}

bool LoupeControl::Event_MouseDown(const MouseEvent&) {
    SetMouseCursor(platform::MouseCursor::HandClosed);
    return true;
}

void LoupeControl::Event_MouseDrag(const MouseEvent& e) {
    const auto canvas = Canvas();
    const auto& grabbed = MouseDownPoint();
    if (!canvas || !grabbed)
        return;
    SetLeft(platform::TruncateToInt32(
        Math::Clamp(0, Left() + e.Position.X - grabbed->X, canvas->Width() - Width())));
    SetTop(platform::TruncateToInt32(
        Math::Clamp(0, Top() + e.Position.Y - grabbed->Y, canvas->Height() - Height())));
}

void LoupeControl::Event_MouseUp(const MouseEvent&) {
    SetMouseCursor(platform::MouseCursor::HandOpen);
}

void LoupeControl::Event_Moved() {
    RepositionDisplay();
}

void LoupeControl::RepositionDisplay() {
    const auto canvas = Canvas();
    if (!canvas || !mDisplay)
        return;
    const double w = Width();
    const double h = Height();
    const double dw = mDisplay->Width();
    const double dh = mDisplay->Height();
    Math::Vector2D v(canvas->Width() / 2.0 - (Left() + w / 2), canvas->Height() / 2.0 - (Top() + h / 2));
    // A loupe centred on the canvas has no direction to the centre: its display goes to the
    // bottom right, where a new loupe has it.
    if (v.MagSquared() == 0)
        v = Math::Vector2D(1, 1);
    const double r = platform::TruncateToInt32(dw / 2 + w / 2);
    v.Normalize();
    v.SetMagnitude(std::min(r / std::max(std::abs(v.X), 0.001), r / std::max(std::abs(v.Y), 0.001)));
    int left = platform::TruncateToInt32(v.X - dw / 2 + w / 2);
    int top = platform::TruncateToInt32(v.Y - dh / 2 + h / 2);
    const auto parent = Parent();
    const int parentWidth = parent ? parent->Width() : canvas->Width();
    const int parentHeight = parent ? parent->Height() : canvas->Height();
    if (Left() + left < 0)
        left = 0;
    else if (Left() + left + dw > parentWidth)
        left = platform::TruncateToInt32(parentWidth - dw - Left());
    if (Top() + top < 0)
        top = 0;
    else if (Top() + top + dh > parentHeight)
        top = platform::TruncateToInt32(parentHeight - dh - Top());
    mDisplay->SetLeft(left);
    mDisplay->SetTop(top);
}

void LoupeControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kFrameFill);
    g.FillRect(0, 0, Width(), Height());
    g.SetForeColor(kOutline);
    g.DrawRect(0, 0, Width(), Height());
}
