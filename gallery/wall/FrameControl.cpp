#include "gallery/wall/FrameControl.h"

#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/FrameGroupDetection.h"
#include "gallery/wall/WallHost.h"
#include "gallery/wall/WallScale.h"
#include "model/project/History.h"
#include "platform/Numbers.h"

#include <cmath>

namespace GD::UI {

namespace {

// A share of the selection's size; a selection of no extent on that side gives no share.
double Share(double part, double whole) {
    return whole != 0 ? part / whole : 0;
}

} // namespace

FrameControl::FrameControl(const std::shared_ptr<Data::FrameData>& frame)
    : FrameControl(std::vector<std::shared_ptr<Layout::IFrameGroup>>{frame}) {}

FrameControl::FrameControl(const std::vector<std::shared_ptr<Layout::IFrameGroup>>& groups)
    : mFrameGroups(groups) {
    SetBorderThickness(2);
    SetCircleRadius(4);
    ScanForGroups();
}

void FrameControl::ScanForGroups() {
    std::erase(mFrameGroups, nullptr);
    Layout::GroupAlignedFrames(mFrameGroups);
}

Math::AABB FrameControl::FrameBounds() const {
    std::vector<Math::AABB> boxes;
    for (const auto& group : mFrameGroups)
        boxes.push_back(group->GetBounds());
    return Math::AABB(boxes);
}

std::vector<std::shared_ptr<Data::FrameData>> FrameControl::GetFrames() const {
    std::vector<std::shared_ptr<Data::FrameData>> frames;
    for (const auto& group : mFrameGroups)
        group->GetFrames(frames);
    return frames;
}

void FrameControl::ResyncPosition() {
    const auto view = View();
    if (!view || mFrameGroups.empty())
        return;
    const double scale = WallScale(view->Converter()).PixelsPerInch();
    std::vector<Math::Vector2D> corners;
    for (const auto& group : mFrameGroups) {
        const auto b = group->GetBounds();
        corners.emplace_back(b.Left() * scale, b.Top() * scale);
        corners.emplace_back(b.Right() * scale, b.Bottom() * scale);
    }
    const Math::AABB box(corners);
    ResetPosition(platform::TruncateToInt32(box.X), platform::TruncateToInt32(box.Y),
                  platform::TruncateToInt32(box.Width), platform::TruncateToInt32(box.Height));
}

double FrameControl::PinFraction(double unitStart, double selectionStart, double selection, double unit) {
    // A unit within a hair of the selection's size leaves no free space to take a fraction of:
    // the plain quotient would be huge or not a number.
    constexpr double kNoFreeSpace = 1e-9;
    const double free = selection - unit;
    if (std::fabs(free) < kNoFreeSpace)
        return 0.5;
    return (unitStart - selectionStart) / free;
}

void FrameControl::Event_CornerMouseDown() {
    mPinPoints.clear();
    mTargetRects.clear();
    const auto s = FrameBounds();
    for (const auto& group : mFrameGroups) {
        const auto b = group->GetBounds();
        mPinPoints.emplace_back(PinFraction(b.Left(), s.Left(), s.Width, b.Width),
                                PinFraction(b.Top(), s.Top(), s.Height, b.Height));
        mTargetRects.emplace_back(Share(b.Left() - s.Left(), s.Width), Share(b.Top() - s.Top(), s.Height),
                                  Share(b.Width, s.Width), Share(b.Height, s.Height));
        group->BeginResize();
    }
}

void FrameControl::Event_CornerDragged(int left, int top, int width, int height) {
    const auto view = View();
    const auto wall = view ? view->Wall() : nullptr;
    if (!wall)
        return;
    History::Record(mId.GuidString() + " Resized");
    const WallScale scale(view->Converter());
    const double L = scale.PixelToInch(left);
    const double T = scale.PixelToInch(top);
    const double W = scale.PixelToInch(width);
    const double H = scale.PixelToInch(height);
    if (mFrameGroups.size() == 1) {
        const auto& group = mFrameGroups.front();
        group->ResizeTo(W, H, *wall, false);
        const auto b = group->GetBounds();
        const double newLeft = left == OriginalLeft() ? L : L + W - b.Width;
        const double newTop = top == OriginalTop() ? T : T + H - b.Height;
        group->MoveTo(newLeft, newTop);
        return;
    }
    // The fractions are those of the press; a unit added since has none and stays.
    for (std::size_t i = 0; i < mFrameGroups.size() && i < mTargetRects.size() && i < mPinPoints.size();
         ++i) {
        const auto& group = mFrameGroups[i];
        const auto& r = mTargetRects[i];
        const auto& p = mPinPoints[i];
        const double tl = W * r.Left();
        const double tt = H * r.Top();
        const double tw = W * r.Right() - tl;
        const double th = H * r.Bottom() - tt;
        group->ResizeTo(tw, th, *wall, false);
        const auto b = group->GetBounds();
        group->MoveTo(L + tl + p.X * (tw - b.Width), T + tt + p.Y * (th - b.Height));
    }
}

void FrameControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    History::Record(mId.GuidString() + " Moved");
    if (!mDragToPoint.Empty() && DragPoint()) {
        const auto& press = *DragPoint();
        const int dx = platform::TruncateToInt32(delta.X);
        const int dy = platform::TruncateToInt32(delta.Y);
        const int x = Left() + platform::TruncateToInt32(press.X) + dx;
        const int y = Top() + platform::TruncateToInt32(press.Y) + dy;
        mDragToPoint.Raise(*this, x, y, dx, dy);
    }
    ResyncPosition();
}

void FrameControl::Event_BoxMouseUp(int, int) {
    mDragFinished.Raise(*this);
}

} // namespace GD::UI
