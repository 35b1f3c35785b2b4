#include "gallery/rooms/RoomView.h"

#include "core/math/Math.h"
#include "core/types/TextCompare.h"
#include "gallery/rooms/RoomLengths.h"
#include "gallery/rooms/RoomViewHandle.h"
#include "imaging/helpers/PictureScaling.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

#include <algorithm>
#include <cmath>

namespace GD::RoomWizard {

namespace {

constexpr int kMarkSize = 7;
constexpr int kMarkOffset = 3;
constexpr int kWidePen = 3;
constexpr double kQuarterTurn = 1.570796326795;

int Int(double value) {
    return platform::TruncateToInt32(value);
}

void PlaceHandle(const std::shared_ptr<RoomViewHandle>& handle, double x, double y) {
    if (handle)
        handle->Reposition({Int(x - RoomViewHandle::kCentre), Int(y - RoomViewHandle::kCentre), 0, 0});
}

void CloseHandle(std::shared_ptr<RoomViewHandle>& handle) {
    if (handle) {
        handle->Close();
        handle.reset();
    }
}

} // namespace

std::string RoomView::MeasurementText(double inches, const std::string& units) {
    const std::string imperial =
        inches >= 12 ? DecimalText(inches / 12, 1, 2) + kFeet : DecimalText(inches, 1, 2) + kInches;
    const double millimetres = Math::ConvertUnits(inches, Math::kInches, Math::kMillimeters, 300);
    const std::string metric = millimetres >= 1000 ? DecimalText(millimetres / 1000, 2, 2) + kMeters
                                                   : DecimalText(millimetres / 10, 1, 1) + kCentimeters;
    if (EqualsIgnoringCase(units, "Inches"))
        return imperial;
    if (EqualsIgnoringCase(units, "MM"))
        return metric;
    return imperial + " / " + metric;
}

std::shared_ptr<platform::Picture> RoomView::Photograph() {
    return mTemplate ? mTemplate->BackgroundImage() : nullptr;
}

// --- Geometry --------------------------------------------------------------------------------------

Math::AABB RoomView::GetRoomBounds() {
    const auto photo = Photograph();
    if (!photo || photo->Width() <= 0 || photo->Height() <= 0 || Width() <= 0 || Height() <= 0)
        return {0, 0, 0, 0};
    const double w = photo->Width();
    const double h = photo->Height();
    const double viewWidth = Width();
    const double viewHeight = Height();
    if (w / h < viewWidth / viewHeight) {
        const int width = Int((viewHeight * w) / h);
        return {static_cast<double>(Int(viewWidth / 2.0 - width / 2.0)), 0, static_cast<double>(width),
                viewHeight};
    }
    const int height = Int((viewWidth * h) / w);
    return {0, static_cast<double>(Int(viewHeight / 2.0 - height / 2.0)), viewWidth,
            static_cast<double>(height)};
}

Math::AABB RoomView::GetPreferredArea() {
    const auto r = GetRoomBounds();
    if (!mTemplate || r.Width <= 0 || r.Height <= 0)
        return {0, 0, 0, 0};
    const int left = Int(mTemplate->PreferredAreaLeft * r.Width + r.Left());
    const int top = Int(mTemplate->PreferredAreaTop * r.Height + r.Top());
    const int width = Int(mTemplate->PreferredAreaRight * r.Width + r.Left() - left);
    const int height = Int(mTemplate->PreferredAreaBottom * r.Height + r.Top() - top);
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(width),
            static_cast<double>(height)};
}

std::optional<Math::LineSegment> RoomView::GetScaleSegment() {
    const auto photo = Photograph();
    const auto r = GetRoomBounds();
    if (!photo || r.Width <= 0 || r.Height <= 0)
        return std::nullopt;
    const double w = photo->Width();
    const double h = photo->Height();
    const auto x = [&](double px) { return static_cast<double>(Int(r.Width * (px / w) + r.Left())); };
    const auto y = [&](double py) { return static_cast<double>(Int(r.Height * (py / h) + r.Top())); };
    return Math::LineSegment(x(mTemplate->X1()), y(mTemplate->Y1()), x(mTemplate->X2()), y(mTemplate->Y2()));
}

// --- Handles ---------------------------------------------------------------------------------------

std::shared_ptr<RoomViewHandle> RoomView::MakeHandle(platform::MouseCursor cursor,
                                                     void (RoomView::*dragged)(RoomViewHandle&)) {
    auto handle = std::make_shared<RoomViewHandle>();
    handle->SetMouseCursor(cursor);
    // The view owns its handles, so they never outlive it.
    handle->Dragged().Add([this, dragged](RoomViewHandle& moved) { (this->*dragged)(moved); });
    AddChild(handle);
    return handle;
}

void RoomView::SetEditPreferredArea(bool edit) {
    mEditPreferredArea = edit;
    using platform::MouseCursor;
    if (edit) {
        if (!mHandlePreferredBottomLeft)
            mHandlePreferredBottomLeft =
                MakeHandle(MouseCursor::ArrowNortheastSouthwest, &RoomView::PreferredBLDragged);
        if (!mHandlePreferredBottomRight)
            mHandlePreferredBottomRight =
                MakeHandle(MouseCursor::ArrowNorthwestSoutheast, &RoomView::PreferredBRDragged);
        if (!mHandlePreferredTopLeft)
            mHandlePreferredTopLeft =
                MakeHandle(MouseCursor::ArrowNorthwestSoutheast, &RoomView::PreferredTLDragged);
        if (!mHandlePreferredTopRight)
            mHandlePreferredTopRight =
                MakeHandle(MouseCursor::ArrowNortheastSouthwest, &RoomView::PreferredTRDragged);
    } else {
        CloseHandle(mHandlePreferredBottomLeft);
        CloseHandle(mHandlePreferredBottomRight);
        CloseHandle(mHandlePreferredTopLeft);
        CloseHandle(mHandlePreferredTopRight);
        mDraggingPreferredArea = false;
    }
    RepositionHandles();
}

void RoomView::SetEditScale(bool edit) {
    mEditScale = edit;
    if (edit) {
        if (!mHandleSegmentA)
            mHandleSegmentA =
                MakeHandle(platform::MouseCursor::ArrowAllDirections, &RoomView::SegmentADragged);
        if (!mHandleSegmentB)
            mHandleSegmentB =
                MakeHandle(platform::MouseCursor::ArrowAllDirections, &RoomView::SegmentBDragged);
    } else {
        CloseHandle(mHandleSegmentA);
        CloseHandle(mHandleSegmentB);
    }
    RepositionHandles();
}

void RoomView::RepositionHandles() {
    if (mEditPreferredArea) {
        const auto a = GetPreferredArea();
        PlaceHandle(mHandlePreferredBottomLeft, a.Left(), a.Bottom());
        PlaceHandle(mHandlePreferredBottomRight, a.Right(), a.Bottom());
        PlaceHandle(mHandlePreferredTopLeft, a.Left(), a.Top());
        PlaceHandle(mHandlePreferredTopRight, a.Right(), a.Top());
    }
    if (mEditScale) {
        if (const auto s = GetScaleSegment()) {
            PlaceHandle(mHandleSegmentA, s->A->X, s->A->Y);
            PlaceHandle(mHandleSegmentB, s->B->X, s->B->Y);
        }
    }
}

void RoomView::SegmentADragged(RoomViewHandle& handle) {
    SegmentEndDragged(handle, true);
}

void RoomView::SegmentBDragged(RoomViewHandle& handle) {
    SegmentEndDragged(handle, false);
}

void RoomView::SegmentEndDragged(RoomViewHandle& handle, bool firstEnd) {
    const auto photo = Photograph();
    const auto r = GetRoomBounds();
    // Without a photograph in the view there is nothing to measure against: the handle only goes
    // back where it was.
    if (photo && r.Width > 0 && r.Height > 0) {
        const int dx =
            Int(Math::Clamp(r.Left(), handle.Left() + RoomViewHandle::kCentre, r.Right()) - r.Left());
        const int dy =
            Int(Math::Clamp(r.Top(), handle.Top() + RoomViewHandle::kCentre, r.Bottom()) - r.Top());
        const int x = Int((dx / r.Width) * photo->Width());
        const int y = Int((dy / r.Height) * photo->Height());
        if (firstEnd) {
            mTemplate->SetX1(x);
            mTemplate->SetY1(y);
        } else {
            mTemplate->SetX2(x);
            mTemplate->SetY2(y);
        }
    }
    RepositionHandles();
    InvalidateAll();
}

void RoomView::PreferredTLDragged(RoomViewHandle& handle) {
    CornerDragged(handle, Corner::TopLeft);
}

void RoomView::PreferredTRDragged(RoomViewHandle& handle) {
    CornerDragged(handle, Corner::TopRight);
}

void RoomView::PreferredBLDragged(RoomViewHandle& handle) {
    CornerDragged(handle, Corner::BottomLeft);
}

void RoomView::PreferredBRDragged(RoomViewHandle& handle) {
    CornerDragged(handle, Corner::BottomRight);
}

void RoomView::CornerDragged(RoomViewHandle& handle, Corner corner) {
    const auto r = GetRoomBounds();
    const bool complete = mHandlePreferredTopLeft && mHandlePreferredTopRight && mHandlePreferredBottomLeft &&
                          mHandlePreferredBottomRight;
    if (mTemplate && complete && r.Width > 0 && r.Height > 0) {
        const double dx =
            Int(Math::Clamp(r.Left(), handle.Left() + RoomViewHandle::kCentre, r.Right()) - r.Left());
        const double dy =
            Int(Math::Clamp(r.Top(), handle.Top() + RoomViewHandle::kCentre, r.Bottom()) - r.Top());
        // Measured against the opposite handles, which stand 2 pixels before their corners: -4
        // and +8 on a handle's edge both keep the moved edge kMinimumAreaGap from the other one.
        const double gapBefore = kMinimumAreaGap - RoomViewHandle::kCentre;
        const double gapAfter = kMinimumAreaGap + RoomViewHandle::kCentre;
        const double leftLimit = mHandlePreferredTopRight->Left() - gapBefore - r.Left();
        const double topLimit = mHandlePreferredBottomRight->Top() - gapBefore - r.Top();
        switch (corner) {
        case Corner::TopLeft:
            mTemplate->PreferredAreaLeft = Int(std::min(leftLimit, dx)) / r.Width;
            mTemplate->PreferredAreaTop = Int(std::min(topLimit, dy)) / r.Height;
            break;
        case Corner::TopRight:
            mTemplate->PreferredAreaRight =
                Int(std::max(mHandlePreferredTopLeft->Left() + gapAfter - r.Left(), dx)) / r.Width;
            mTemplate->PreferredAreaTop = Int(std::min(topLimit, dy)) / r.Height;
            break;
        case Corner::BottomLeft:
            mTemplate->PreferredAreaLeft =
                Int(std::min(mHandlePreferredBottomRight->Left() - gapBefore - r.Left(), dx)) / r.Width;
            mTemplate->PreferredAreaBottom =
                Int(std::max(mHandlePreferredTopLeft->Top() + gapAfter - r.Top(), dy)) / r.Height;
            break;
        case Corner::BottomRight:
            mTemplate->PreferredAreaRight =
                Int(std::max(mHandlePreferredBottomLeft->Left() + gapAfter - r.Left(), dx)) / r.Width;
            mTemplate->PreferredAreaBottom =
                Int(std::max(mHandlePreferredTopRight->Top() + gapAfter - r.Top(), dy)) / r.Height;
            break;
        }
    }
    RepositionHandles();
    InvalidateAll();
}

// --- Mouse -----------------------------------------------------------------------------------------

bool RoomView::Event_MouseDown(const MouseEvent& e) {
    if (mEditPreferredArea) {
        const auto a = GetPreferredArea();
        if (a.Width > 0 && a.Height > 0 && a.Contains(Math::Vector2D(e.X(), e.Y()))) {
            mDraggingPreferredArea = true;
            mPADragPoint = {Int(e.X() - a.Left()), Int(e.Y() - a.Top())};
        }
    }
    return true;
}

void RoomView::Event_MouseDrag(const MouseEvent& e) {
    if (!mDraggingPreferredArea || !mTemplate)
        return;
    const auto r = GetRoomBounds();
    if (r.Width <= 0 || r.Height <= 0)
        return;
    const auto a = GetPreferredArea();
    int dx = Int((e.X() - mPADragPoint.X) - a.Left());
    int dy = Int((e.Y() - mPADragPoint.Y) - a.Top());
    dx = Int(Math::Clamp(r.Left() - a.Left(), dx, r.Right() - a.Right()));
    dy = Int(Math::Clamp(r.Top() - a.Top(), dy, r.Bottom() - a.Bottom()));
    mTemplate->PreferredAreaLeft += dx / r.Width;
    mTemplate->PreferredAreaRight += dx / r.Width;
    mTemplate->PreferredAreaTop += dy / r.Height;
    mTemplate->PreferredAreaBottom += dy / r.Height;
    RepositionHandles();
    InvalidateAll();
}

void RoomView::Event_MouseUp(const MouseEvent&) {
    mDraggingPreferredArea = false;
}

void RoomView::Event_MouseMove(const MouseEvent& e) {
    if (!mEditPreferredArea)
        return;
    const bool over = GetPreferredArea().Contains(Math::Vector2D(e.X(), e.Y()));
    SetMouseCursor(over ? platform::MouseCursor::HandOpen : platform::MouseCursor::StandardPointer);
}

void RoomView::Event_Resized() {
    mCache.reset();
    RepositionHandles();
}

// --- Painting --------------------------------------------------------------------------------------

void RoomView::MakeCache() {
    if (mTemplate)
        mCache = ImageHelper::MakeThumbnailAtSize(mTemplate->BackgroundImage(), Width(), Height(), false);
}

void RoomView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kBackgroundColor);
    g.FillRect(0, 0, Width(), Height());
    if (!Photograph() || Width() <= 0 || Height() <= 0)
        return;
    if (!mCache)
        MakeCache();
    if (mCache)
        g.DrawPicture(*mCache, 0, 0, -1, -1, 0, 0, -1, -1);
    if (mEditScale)
        PaintScaleOverlay(g);
    if (mEditPreferredArea)
        PaintAreaOverlay(g);
}

void RoomView::PaintScaleOverlay(IGraphicsContext& g) {
    const auto segment = GetScaleSegment();
    if (!segment)
        return;
    const auto& a = *segment->A;
    const auto& b = *segment->B;
    g.SetForeColor(kHighlightColor);
    g.FillRect(Int(a.X - kMarkOffset), Int(a.Y - kMarkOffset), kMarkSize, kMarkSize);
    g.FillRect(Int(b.X - kMarkOffset), Int(b.Y - kMarkOffset), kMarkSize, kMarkSize);
    g.SetPenSize(kWidePen);
    g.DrawLine(Int(a.X - 1), Int(a.Y - 1), Int(b.X - 1), Int(b.Y - 1));
    g.SetForeColor(kInkColor);
    g.SetPenSize(1);
    g.DrawLine(Int(a.X), Int(a.Y), Int(b.X), Int(b.Y));

    const double length = mTemplate->SegmentLength();
    // Ends that meet give the label no direction to stand off in: the segment shows unlabelled.
    if (!(length > 0) || (a.X == b.X && a.Y == b.Y))
        return;
    const std::string text = MeasurementText(length, mTemplate->Units);

    auto d = b - a;
    d.Normalize();
    const auto c = GetRoomBounds().Center();
    const auto o = c - a;
    const auto u = o - d * d.Dot(o);
    Math::Vector2D n = u;
    if (u.Magnitude() != 0) {
        n.Normalize();
    } else {
        n = d;
        n.RotateRadians(kQuarterTurn);
    }
    const auto m = segment->Midpoint();
    const auto h = m - a;
    const double s = std::sin(std::acos(h.X / h.Magnitude()));
    const int labelWidth = Int(g.StringWidth(text));
    const int labelHeight = g.TextHeight();
    const double r = std::max(labelHeight + 2.0, s * (labelWidth / 2.0 + 3));
    n.Scale(r);
    const auto centre = m + n;
    g.SetForeColor(kHighlightColor);
    g.FillRect(Int(centre.X - labelWidth / 2.0 - 2), Int(centre.Y - labelHeight / 2.0), labelWidth + 4,
               labelHeight);
    g.SetForeColor(kInkColor);
    g.DrawString(text, Int(centre.X - labelWidth / 2.0), Int(centre.Y - labelHeight / 2.0 + g.TextAscent()),
                 0, false);
}

void RoomView::PaintAreaOverlay(IGraphicsContext& g) {
    const auto p = GetRoomBounds();
    auto q = GetPreferredArea();
    g.SetForeColor(kHighlightColor);
    g.FillRect(Int(q.Left() - kMarkOffset), Int(q.Top() - kMarkOffset), kMarkSize, kMarkSize);
    g.FillRect(Int(q.Left() - kMarkOffset), Int(q.Bottom() - kMarkOffset), kMarkSize, kMarkSize);
    g.FillRect(Int(q.Right() - kMarkOffset), Int(q.Top() - kMarkOffset), kMarkSize, kMarkSize);
    g.FillRect(Int(q.Right() - kMarkOffset), Int(q.Bottom() - kMarkOffset), kMarkSize, kMarkSize);
    q.Width += 1;
    q.Height += 1;
    g.SetPenSize(kWidePen);
    g.DrawRect(Int(q.Left() - 1), Int(q.Top() - 1), Int(q.Width + 2), Int(q.Height + 2));
    g.SetForeColor(kShadeColor);
    g.FillRect(Int(p.Left()), Int(p.Top()), Int(q.Left() - p.Left()), Int(p.Height));
    g.FillRect(Int(q.Left()), Int(p.Top()), Int(q.Width), Int(q.Top() - p.Top()));
    g.FillRect(Int(q.Right()), Int(p.Top()), Int(p.Right() - q.Right()), Int(p.Height));
    g.FillRect(Int(q.Left()), Int(q.Bottom()), Int(q.Width), Int(p.Bottom() - q.Bottom()));
    g.SetForeColor(kInkColor);
    g.SetPenSize(1);
    g.DrawRect(Int(q.Left()), Int(q.Top()), Int(q.Width), Int(q.Height));

    const double labelWidth = g.StringWidth(kImagesHere);
    const int labelHeight = g.TextHeight();
    if (labelWidth < q.Width - 5) {
        const double centreX = q.Center().X;
        g.SetForeColor(kHighlightColor);
        g.FillRect(Int(centreX - labelWidth / 2 - 2), Int(q.Bottom() - labelHeight - 3), Int(labelWidth + 4),
                   labelHeight);
        g.SetForeColor(kInkColor);
        g.DrawString(kImagesHere, Int(centreX - labelWidth / 2),
                     Int(q.Bottom() - labelHeight + g.TextAscent() - 3), 0, false);
    }
}

} // namespace GD::RoomWizard
