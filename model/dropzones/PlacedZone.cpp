#include "model/dropzones/PlacedZone.h"

#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "platform/Numbers.h"

#include <algorithm>

PlacedZone::PlacedZone(std::shared_ptr<DropZone> zone) : mZone(std::move(zone)) {
    if (!mZone)
        throw FException("A drop zone's placement needs the zone");
    mFrames.reserve(mZone->ImageFrames().size());
    for (const auto& frame : mZone->ImageFrames())
        mFrames.push_back(frame ? std::make_shared<PlacedFrame>(frame) : nullptr);
    mFollowed = NowFollowed();
    TakeLinesOfZone();
    Resize();
}

std::shared_ptr<ICanvasItem> PlacedZone::Item() const {
    return mZone;
}

std::shared_ptr<PlacedFrame> PlacedZone::FrameOf(const ImageFrame& frame) const {
    const auto found = std::find_if(mFrames.begin(), mFrames.end(), [&](const auto& placed) {
        return placed && placed->Frame().get() == &frame;
    });
    return found != mFrames.end() ? *found : nullptr;
}

std::shared_ptr<PlacedFrame> PlacedZone::FrameAt(platform::Point point) const {
    // Frames lie in the zone's coordinates, from its whole-pixel corner.
    const int x = platform::TruncateToInt32(point.X - Left());
    const int y = platform::TruncateToInt32(point.Y - Top());
    for (const auto& frame : mFrames)
        if (frame && frame->Contains(x, y))
            return frame;
    return nullptr;
}

std::shared_ptr<PlacedItem> PlacedZone::Copy() const {
    auto copy = std::make_shared<PlacedZone>(*this);
    for (auto& frame : copy->mFrames)
        if (frame)
            frame = frame->Copy();
    return copy;
}

PlacedZone::Followed PlacedZone::NowFollowed() const {
    const auto& zone = *mZone;
    return {{zone.LeftPercent(), zone.TopPercent(), zone.WidthPercent(), zone.HeightPercent()},
            {zone.LeftSnap(), zone.TopSnap(), zone.RightSnap(), zone.BottomSnap()},
            zone.LayoutCount(),
            zone.ComposedCount(),
            zone.ShadowCount()};
}

void PlacedZone::TakeLinesOfZone() {
    mLineCount = mZone->LineCount();
    mRowSizes = mZone->RowSizes();
    mRowSizeLocked = mZone->RowSizeLocked();
    mSeenLines = {mLineCount, mRowSizes, mRowSizeLocked};
}

bool PlacedZone::LinesEditedOnPage() {
    const auto& zone = *mZone;
    if (zone.LineCount() == mSeenLines.Count && zone.RowSizes() == mSeenLines.Sizes &&
        zone.RowSizeLocked() == mSeenLines.Locked)
        return false;
    // An edit gave the zone the very lines laid out here (it chose them as this layout did): there
    // is nothing to lay out again.
    if (zone.LineCount() == mLineCount && zone.RowSizes() == mRowSizes &&
        zone.RowSizeLocked() == mRowSizeLocked) {
        mSeenLines = {mLineCount, mRowSizes, mRowSizeLocked};
        return false;
    }
    return true;
}

void PlacedZone::FollowFrames() {
    const auto& frames = mZone->ImageFrames();
    const bool same =
        frames.size() == mFrames.size() &&
        std::equal(frames.begin(), frames.end(), mFrames.begin(), [](const auto& frame, const auto& placed) {
            return frame == (placed ? placed->Frame() : nullptr);
        });
    if (same) {
        for (const auto& placed : mFrames)
            if (placed && placed->Follow())
                mLayoutInvalid = true;
        return;
    }
    // Frames came, went or changed places: each stands where it stood here until the zone is laid
    // out again, with no pending pan and no picture.
    std::vector<std::shared_ptr<PlacedFrame>> placed;
    placed.reserve(frames.size());
    for (const auto& frame : frames) {
        if (!frame) {
            placed.push_back(nullptr);
            continue;
        }
        auto fresh = std::make_shared<PlacedFrame>(frame);
        if (const auto before = FrameOf(*frame))
            fresh->PlaceAt(before->Left(), before->Top(), before->Width(), before->Height());
        placed.push_back(std::move(fresh));
    }
    mFrames = std::move(placed);
    mLayoutInvalid = true;
    mImagesCache = nullptr;
    mDropShadowCache = nullptr;
    TakeLinesOfZone();
}

void PlacedZone::FollowZone() {
    const auto now = NowFollowed();
    // The zone's lines set on the page (by a control, an undo) are laid out as set.
    if (now.Layout != mFollowed.Layout || LinesEditedOnPage()) {
        DropCaches();
        TakeLinesOfZone();
    } else {
        if (now.Composed != mFollowed.Composed)
            mImagesCache = nullptr;
        if (now.Shadow != mFollowed.Shadow)
            mDropShadowCache = nullptr;
    }
    const bool moved = now.Fractions != mFollowed.Fractions || now.Snaps != mFollowed.Snaps;
    mFollowed = now;
    if (moved)
        Resize();
}

void PlacedZone::Follow(const PageCanvas& canvas) {
    FollowFrames();
    FollowZone();
    if (!mPlacement || !(mPlacement->View() == canvas.View()) || mPlacement->Page() != canvas.Page() ||
        mPlacement->DynamicHeightMode() != canvas.DynamicHeightMode() ||
        mPlacement->ShownStyle() != canvas.ShownZoneStyle())
        PlaceOn(canvas);
}

void PlacedZone::GiveChoicesToPage(const PageWrite& write) {
    auto& zone = *mZone;
    // A snapped edge's fraction is its guide's on the page.
    using Guide = GlobalDefs::EnumGuideType;
    const auto snapped = [&](Guide now, std::size_t edge) {
        return now != Guide::None && now == mFollowed.Snaps[edge];
    };
    if (snapped(zone.LeftSnap(), 0))
        zone.SetLeftPercent(mFractions[0], write);
    if (snapped(zone.TopSnap(), 1))
        zone.SetTopPercent(mFractions[1], write);
    if (snapped(zone.RightSnap(), 2))
        zone.SetWidthPercent(mFractions[2], write);
    if (snapped(zone.BottomSnap(), 3))
        zone.SetHeightPercent(mFractions[3], write);
    mFollowed.Fractions = {zone.LeftPercent(), zone.TopPercent(), zone.WidthPercent(), zone.HeightPercent()};
    if (zone.ImageFrames().size() != mFrames.size())
        return;
    zone.SetLineCount(mLineCount, write);
    if (zone.RowSizes() != mRowSizes)
        zone.SetRowSizes(mRowSizes, write);
    if (zone.RowSizeLocked() != mRowSizeLocked)
        zone.SetRowSizeLocked(mRowSizeLocked, write);
    mSeenLines = {mLineCount, mRowSizes, mRowSizeLocked};
}

double PlacedZone::ImageBuffer() const {
    const auto page = PlacedPage();
    if (mPlacement && mPlacement->ShownStyle())
        return mZone->ImageBuffer(*mPlacement->ShownStyle(), page.get());
    return mZone->ImageBuffer(page.get());
}

ZoneStyle PlacedZone::Style() const {
    if (mPlacement && mPlacement->ShownStyle())
        return *mPlacement->ShownStyle();
    return mZone->OwnStyle();
}

void PlacedZone::DropCaches() {
    mLayoutInvalid = true;
    mImagesCache = nullptr;
    mDropShadowCache = nullptr;
    for (const auto& frame : mFrames)
        if (frame)
            frame->SetImageCache(nullptr);
}

void PlacedZone::CommitCenterChanges(PlacedFrame& frame, const PageWrite& write) const {
    // The view and page the zone was placed on, as the drawing code asks a canvas for them.
    class PlacedView : public PageCanvas {
    public:
        explicit PlacedView(const ZonePlacement& placement) : mPlacement(placement) {}
        PageView View() const override { return mPlacement.View(); }
        std::shared_ptr<CanvasContent> Page() const override { return mPlacement.Page(); }

    private:
        const ZonePlacement& mPlacement;
    };
    if (!mPlacement) {
        frame.CommitCenterChanges(nullptr, write);
        return;
    }
    const PlacedView placed(*mPlacement);
    frame.CommitCenterChanges(&placed, write);
}
