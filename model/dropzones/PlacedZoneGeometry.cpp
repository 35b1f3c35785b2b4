// A drop zone's place on the page: stored as fractions of the canvas's page area (with edges
// that may sit on guide lines), shown as a rectangle in pixels of the view it is placed on. The
// conversions both ways, the pixel-box placements the canvas makes, and the collapse of a zone
// onto its frames.
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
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

const ZonePlacement& PlacedZone::PlacedOrRefused() const {
    if (!mPlacement)
        throw FException("The drop zone is not on a canvas.");
    return *mPlacement;
}

std::shared_ptr<CanvasContent> PlacedZone::PlacedPage() const {
    return mPlacement ? mPlacement->Page() : nullptr;
}

void PlacedZone::PlaceOn(const PageCanvas& canvas) {
    PlaceOn(ZonePlacement::On(canvas));
}

void PlacedZone::PlaceOn(const ZonePlacement& placement) {
    // Drawn in another style, the zone is laid out and composed again.
    if (Style() != (placement.ShownStyle() ? *placement.ShownStyle() : mZone->OwnStyle()))
        DropCaches();
    mPlacement = placement;
    Resize();
}

void PlacedZone::Resize() {
    const double oldWidth = Width();
    const double oldHeight = Height();
    const auto& zone = *mZone;
    // Placed as the zone stands now: its place on the page is followed.
    mFollowed.Fractions = {zone.LeftPercent(), zone.TopPercent(), zone.WidthPercent(), zone.HeightPercent()};
    mFollowed.Snaps = {zone.LeftSnap(), zone.TopSnap(), zone.RightSnap(), zone.BottomSnap()};
    auto& [left, top, width, height] = mFractions;
    left = zone.LeftPercent();
    top = zone.TopPercent();
    width = zone.WidthPercent();
    height = zone.HeightPercent();
    if (const auto& canvas = mPlacement) {
        const auto& view = canvas->View();
        // A snapped edge sits on its guide's whole pixel on the view, and its fraction is the
        // guide's on the page, which no view's size or rounding changes.
        const auto page = canvas->Page();
        const auto guideAt = [&](Guide guide, double unchanged) {
            const auto fraction = page ? page->GuideFraction(guide) : std::nullopt;
            return fraction.value_or(unchanged);
        };
        if (zone.LeftSnap() != Guide::None) {
            SetLeft(canvas->GuidePosition(zone.LeftSnap()));
            left = guideAt(zone.LeftSnap(), left);
        } else {
            SetLeft(view.ToCanvasX(left));
        }
        if (zone.TopSnap() != Guide::None) {
            SetTop(canvas->GuidePosition(zone.TopSnap()));
            top = guideAt(zone.TopSnap(), top);
        } else {
            SetTop(view.ToCanvasY(top));
        }
        if (zone.RightSnap() != Guide::None) {
            SetWidth(canvas->GuidePosition(zone.RightSnap()) - Left());
            width = guideAt(zone.RightSnap(), left + width) - left;
        } else {
            SetWidth(view.ToCanvasWidth(width));
        }
        if (zone.BottomSnap() != Guide::None) {
            SetHeight(canvas->GuidePosition(zone.BottomSnap()) - Top());
            height = guideAt(zone.BottomSnap(), top + height) - top;
        } else {
            SetHeight(view.ToCanvasHeight(height));
        }
    } else {
        PlaceAt(0, 0, 100, 100);
    }
    // A move alone keeps the layout and the pictures; what was laid out and composed at another
    // size goes.
    if (Width() != oldWidth || Height() != oldHeight) {
        SetLayoutInvalid(true);
        mImagesCache = nullptr;
        mDropShadowCache = nullptr;
        for (const auto& frame : mFrames)
            if (frame)
                frame->SetImageCache(nullptr);
    }
}

void PlacedZone::SetBoundingBox(int left, int top, int right, int bottom, const PageWrite& write) {
    const auto& view = PlacedOrRefused().View();
    const double canvasWidth = view.CanvasWidth();
    const double canvasHeight = view.CanvasHeight();
    const double oldRight = Right();
    const double oldBottom = Bottom();
    SetLeft(std::min(std::max(0.0, static_cast<double>(left)), oldRight - 1));
    SetTop(std::min(std::max(0.0, static_cast<double>(top)), oldBottom - 1));
    SetWidth(std::min(std::max(right - Left(), 1.0), canvasWidth - Left()));
    SetHeight(std::min(std::max(bottom - Top(), 1.0), canvasHeight - Top()));
    const auto& zone = *mZone;
    mZone->SetLeftPercent(Fraction(Left(), canvasWidth, zone.LeftPercent()), write);
    mZone->SetTopPercent(Fraction(Top(), canvasHeight, zone.TopPercent()), write);
    mZone->SetWidthPercent(Fraction(Width(), canvasWidth, zone.WidthPercent()), write);
    mZone->SetHeightPercent(Fraction(Height(), canvasHeight, zone.HeightPercent()), write);
    mFollowed = NowFollowed();
    Resize();
}

void PlacedZone::CollapseToImages(const PageWrite& write) {
    if (mFrames.empty())
        return;
    const auto& view = PlacedOrRefused().View();
    int left = platform::TruncateToInt32(Width());
    int top = platform::TruncateToInt32(Height());
    int right = 0;
    int bottom = 0;
    for (const auto& frame : mFrames) {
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
    const auto style = Style();
    const int aboveAndBelow = platform::TruncateToInt32(longSide * style.OuterBufferHorizontal / 2);
    const int leftAndRight = platform::TruncateToInt32(longSide * style.OuterBufferVertical / 2);
    left -= leftAndRight;
    right += leftAndRight;
    top -= aboveAndBelow;
    bottom += aboveAndBelow;
    PlaceAt(Left() + left, Top() + top, right - left, bottom - top);

    auto& zone = *mZone;
    zone.SetLeftSnap(Guide::None, write);
    zone.SetTopSnap(Guide::None, write);
    zone.SetRightSnap(Guide::None, write);
    zone.SetBottomSnap(Guide::None, write);
    const double canvasWidth = view.CanvasWidth();
    const double canvasHeight = view.CanvasHeight();
    zone.Resize(Fraction(Left(), canvasWidth, zone.LeftPercent()),
                Fraction(Top(), canvasHeight, zone.TopPercent()),
                Fraction(Width(), canvasWidth, zone.WidthPercent()),
                Fraction(Height(), canvasHeight, zone.HeightPercent()), write);
    mFollowed = NowFollowed();
    Resize();
    zone.SetFill(true, write);
    GenerateLayout();
}

void PlacedZone::SetPosition(const PageView& view, int x, int y, const PageWrite& write) {
    const auto& area = view.WorkArea();
    // The far edge wins over the near one: a zone larger than the page area ends on its far edge.
    SetLeft(
        std::min(std::max(static_cast<double>(area.Left), static_cast<double>(x)), area.Right() - Width()));
    SetTop(
        std::min(std::max(static_cast<double>(area.Top), static_cast<double>(y)), area.Bottom() - Height()));
    const auto& zone = *mZone;
    mZone->SetLeftPercent(view.ToPageX(Left(), zone.LeftPercent()), write);
    mZone->SetTopPercent(view.ToPageY(Top(), zone.TopPercent()), write);
    mFractions[0] = zone.LeftPercent();
    mFractions[1] = zone.TopPercent();
    mFollowed.Fractions = NowFollowed().Fractions;
}

void PlacedZone::SetSize(const PageView& view, int w, int h, const PageWrite& write) {
    const auto& area = view.WorkArea();
    SetWidth(std::max(std::min(area.Right() - Left(), static_cast<double>(w)), 1.0));
    SetHeight(std::max(std::min(area.Bottom() - Top(), static_cast<double>(h)), 1.0));
    // The fractions of the size as kept, so the zone stays inside the page area at the next
    // resize too.
    const auto& zone = *mZone;
    mZone->SetWidthPercent(view.ToPageWidth(Width(), zone.WidthPercent()), write);
    mZone->SetHeightPercent(view.ToPageHeight(Height(), zone.HeightPercent()), write);
    mFractions[2] = zone.WidthPercent();
    mFractions[3] = zone.HeightPercent();
    mFollowed.Fractions = NowFollowed().Fractions;
}

void PlacedZone::SetPositionAndSize(const PageView& view, int x, int y, int w, int h,
                                    const PageWrite& write) {
    PlaceAt(x, y, w, h);
    SetPosition(view, x, y, write);
    SetSize(view, w, h, write);
}

platform::Point PlacedZone::GetPosition() const {
    return {platform::TruncateToInt32(Left()), platform::TruncateToInt32(Top())};
}

platform::Point PlacedZone::GetSize() const {
    return {platform::TruncateToInt32(Width()), platform::TruncateToInt32(Height())};
}

void PlacedZone::PrepareDescriptor(const PageCanvas& canvas) {
    FollowFrames();
    FollowZone();
    PlaceOn(canvas);
    GenerateLayout();
}
