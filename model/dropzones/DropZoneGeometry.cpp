// A drop zone's place on the page: stored as fractions of the canvas's page area (with edges
// that may sit on guide lines), shown as a rectangle in pixels of the view it was placed on. The
// conversions both ways, the pixel-box placements the canvas makes, and the collapse of a zone
// onto its frames.
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

using Guide = GlobalDefs::EnumGuideType;

// A fraction of an extent that can be zero (a canvas not laid out yet): the old fraction stays
// rather than becoming infinite or NaN.
double Fraction(double part, double whole, double unchanged) {
    return whole != 0 ? part / whole : unchanged;
}

} // namespace

const ZonePlacement& DropZone::PlacedOrRefused() const {
    if (!mPlacement)
        throw FException("The drop zone is not on a canvas.");
    return *mPlacement;
}

std::shared_ptr<CanvasContent> DropZone::PlacedPage() const {
    return mPlacement ? mPlacement->Page() : nullptr;
}

void DropZone::PlaceOn(const PageCanvas& canvas) {
    PlaceOn(ZonePlacement::On(canvas));
}

void DropZone::PlaceOn(const ZonePlacement& placement) {
    mPlacement = placement;
    Resize();
}

void DropZone::Resize() {
    const double oldWidth = Width();
    const double oldHeight = Height();
    if (const auto& canvas = mPlacement) {
        const auto& view = canvas->View();
        // A snapped edge sits on its guide's whole pixel on the view, and its fraction is the
        // guide's on the page, which no view's size or rounding changes.
        const auto page = canvas->Page();
        const auto guideAt = [&](Guide guide, double unchanged) {
            const auto fraction = page ? page->GuideFraction(guide) : std::nullopt;
            return fraction.value_or(unchanged);
        };
        if (mLeftSnap != Guide::None) {
            SetLeft(canvas->GuidePosition(mLeftSnap));
            mLeftPercent = guideAt(mLeftSnap, mLeftPercent);
        } else {
            SetLeft(view.ToCanvasX(mLeftPercent));
        }
        if (mTopSnap != Guide::None) {
            SetTop(canvas->GuidePosition(mTopSnap));
            mTopPercent = guideAt(mTopSnap, mTopPercent);
        } else {
            SetTop(view.ToCanvasY(mTopPercent));
        }
        if (mRightSnap != Guide::None) {
            SetWidth(canvas->GuidePosition(mRightSnap) - Left());
            mWidthPercent = guideAt(mRightSnap, mLeftPercent + mWidthPercent) - mLeftPercent;
        } else {
            SetWidth(view.ToCanvasWidth(mWidthPercent));
        }
        if (mBottomSnap != Guide::None) {
            SetHeight(canvas->GuidePosition(mBottomSnap) - Top());
            mHeightPercent = guideAt(mBottomSnap, mTopPercent + mHeightPercent) - mTopPercent;
        } else {
            SetHeight(view.ToCanvasHeight(mHeightPercent));
        }
    } else {
        PlaceAt(0, 0, 100, 100);
    }
    // A move alone keeps the layout.
    if (Width() != oldWidth || Height() != oldHeight)
        SetLayoutInvalid(true);
}

void DropZone::Resize(double left, double top, double width, double height) {
    mLeftPercent = left;
    mTopPercent = top;
    mWidthPercent = width;
    mHeightPercent = mDynamicHeightMode ? 1 : height;
    Resize();
}

void DropZone::SetBoundingBox(int left, int top, int right, int bottom) {
    const auto& view = PlacedOrRefused().View();
    const double canvasWidth = view.CanvasWidth();
    const double canvasHeight = view.CanvasHeight();
    const double oldRight = Right();
    const double oldBottom = Bottom();
    SetLeft(std::min(std::max(0.0, static_cast<double>(left)), oldRight - 1));
    SetTop(std::min(std::max(0.0, static_cast<double>(top)), oldBottom - 1));
    SetWidth(std::min(std::max(right - Left(), 1.0), canvasWidth - Left()));
    SetHeight(std::min(std::max(bottom - Top(), 1.0), canvasHeight - Top()));
    mLeftPercent = Fraction(Left(), canvasWidth, mLeftPercent);
    mTopPercent = Fraction(Top(), canvasHeight, mTopPercent);
    mWidthPercent = Fraction(Width(), canvasWidth, mWidthPercent);
    mHeightPercent = Fraction(Height(), canvasHeight, mHeightPercent);
    Resize();
}

void DropZone::CollapseToImages() {
    if (mImageFrames.empty())
        return;
    const auto& view = PlacedOrRefused().View();
    int left = platform::TruncateToInt32(Width());
    int top = platform::TruncateToInt32(Height());
    int right = 0;
    int bottom = 0;
    for (const auto& frame : mImageFrames) {
        if (frame->Top() < top)
            top = platform::TruncateToInt32(frame->Top());
        if (bottom < frame->Bottom())
            bottom = platform::TruncateToInt32(frame->Bottom());
        if (frame->Left() < left)
            left = platform::TruncateToInt32(frame->Left());
        if (right < frame->Right())
            right = platform::TruncateToInt32(frame->Right());
    }
    // The margins the line layout keeps (the horizontal buffer above and below the frames, the
    // vertical one left and right of them, each a whole number of pixels), so the layout that
    // follows puts the frames back where they were.
    const double longSide = view.MaxWH();
    const int aboveAndBelow = platform::TruncateToInt32(longSide * OuterBufferHorizontal() / 2);
    const int leftAndRight = platform::TruncateToInt32(longSide * OuterBufferVertical() / 2);
    left -= leftAndRight;
    right += leftAndRight;
    top -= aboveAndBelow;
    bottom += aboveAndBelow;
    PlaceAt(Left() + left, Top() + top, right - left, bottom - top);

    mLeftSnap = Guide::None;
    mTopSnap = Guide::None;
    mRightSnap = Guide::None;
    mBottomSnap = Guide::None;
    const double canvasWidth = view.CanvasWidth();
    const double canvasHeight = view.CanvasHeight();
    Resize(Fraction(Left(), canvasWidth, mLeftPercent), Fraction(Top(), canvasHeight, mTopPercent),
           Fraction(Width(), canvasWidth, mWidthPercent), Fraction(Height(), canvasHeight, mHeightPercent));
    mFill = true;
    GenerateLayout();
}

void DropZone::SetPosition(const PageView& view, int x, int y) {
    const auto& area = view.WorkArea();
    // The far edge wins over the near one: a zone larger than the page area ends on its far edge.
    SetLeft(
        std::min(std::max(static_cast<double>(area.Left), static_cast<double>(x)), area.Right() - Width()));
    SetTop(
        std::min(std::max(static_cast<double>(area.Top), static_cast<double>(y)), area.Bottom() - Height()));
    mLeftPercent = view.ToPageX(Left(), mLeftPercent);
    mTopPercent = view.ToPageY(Top(), mTopPercent);
}

void DropZone::SetSize(const PageView& view, int w, int h) {
    const auto& area = view.WorkArea();
    SetWidth(std::max(std::min(area.Right() - Left(), static_cast<double>(w)), 1.0));
    SetHeight(std::max(std::min(area.Bottom() - Top(), static_cast<double>(h)), 1.0));
    // The fractions of the size as kept, so the zone stays inside the page area at the next
    // resize too.
    mWidthPercent = view.ToPageWidth(Width(), mWidthPercent);
    mHeightPercent = view.ToPageHeight(Height(), mHeightPercent);
}

void DropZone::SetPositionAndSize(const PageView& view, int x, int y, int w, int h) {
    PlaceAt(x, y, w, h);
    SetPosition(view, x, y);
    SetSize(view, w, h);
}

platform::Point DropZone::GetPosition() const {
    return {platform::TruncateToInt32(Left()), platform::TruncateToInt32(Top())};
}

platform::Point DropZone::GetSize() const {
    return {platform::TruncateToInt32(Width()), platform::TruncateToInt32(Height())};
}

void DropZone::PrepareDescriptor(const std::shared_ptr<PageCanvas>& canvas) {
    if (canvas)
        PlaceOn(*canvas);
    GenerateLayout();
}
