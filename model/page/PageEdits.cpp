#include "model/page/PageEdits.h"

#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/ZoneLineEdits.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"

#include <algorithm>

namespace {

bool Lists(const CanvasContent& page, const std::shared_ptr<DropZone>& zone) {
    return std::find(page.Children.begin(), page.Children.end(),
                     std::static_pointer_cast<ICanvasItem>(zone)) != page.Children.end();
}

// The zones an edit touches, with where those on the page were drawn before it.
class TouchedZones {
public:
    TouchedZones(const CanvasContent& page, std::vector<std::shared_ptr<DropZone>> zones)
        : mZones(std::move(zones)) {
        std::erase(mZones, nullptr);
        for (const auto& zone : mZones)
            if (zone->ParentCanvas() && Lists(page, zone))
                mBefore.push_back(zone->DrawnArea());
    }
    // The areas before and after, each once.
    PageChange Answer() const {
        PageChange change{true, mBefore};
        for (const auto& zone : mZones)
            if (zone->ParentCanvas())
                if (const auto now = zone->DrawnArea();
                    std::find(change.Areas.begin(), change.Areas.end(), now) == change.Areas.end())
                    change.Areas.push_back(now);
        return change;
    }

private:
    std::vector<std::shared_ptr<DropZone>> mZones;
    std::vector<platform::Rect> mBefore;
};

// Every edit starts here: the undo step, the page's thumbnail, and a zone the page does not list
// yet put on top of it.
void Begin(CanvasContent& page, const std::shared_ptr<DropZone>& zone) {
    History::Record({});
    page.SetThumbnail(nullptr);
    if (zone && !Lists(page, zone))
        page.Children.push_back(zone);
}

void DropShift(ImageFrame& frame) {
    frame.SetShiftCenterX(0);
    frame.SetShiftCenterY(0);
}

// A frame swapped or inserted belongs to whichever zone now lists it, from now on rather than
// from the zone's next update, which may come after the frame's old zone has already been
// updated (and claimed it back) or never, on a page not shown.
void ParentToListingZone(const std::shared_ptr<ImageFrame>& frame,
                         const std::vector<std::shared_ptr<DropZone>>& zones) {
    if (!frame)
        return;
    for (const auto& zone : zones)
        if (zone && std::find(zone->ImageFrames().begin(), zone->ImageFrames().end(), frame) !=
                        zone->ImageFrames().end()) {
            frame->SetParentDZ(zone);
            return;
        }
}

} // namespace

namespace PageEdits {

PageChange AddImages(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                     std::vector<std::shared_ptr<Image>> images, std::optional<std::size_t> maxFrames) {
    if (AppLog::NilTestFailed(&page, zone, "zone") || images.empty())
        return {};
    const TouchedZones touched(page, {zone});
    Begin(page, zone);
    if (maxFrames) {
        for (const auto& image : images) {
            if (zone->ImageFrames().size() >= *maxFrames)
                break;
            zone->AddImage(image);
        }
    } else {
        zone->BulkAddImages(std::move(images));
    }
    zone->Invalidate();
    return touched.Answer();
}

PageChange InsertFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame,
                       const DropZoneInsertionData& insert, std::shared_ptr<ImageFrame> hovered) {
    using GlobalDefs::EnumInsertionType;
    const auto& zone = insert.TargetDZ;
    if (AppLog::NilTestFailed(&page, frame, "frame") || AppLog::NilTestFailed(&page, zone, "TargetDZ"))
        return {};
    const auto source = frame->ParentDZ();
    if (insert.InsertionType == EnumInsertionType::SwapWithFrame) {
        const TouchedZones touched(page, {zone, source});
        Begin(page, nullptr);
        DropShift(*frame);
        zone->SetLayoutInvalid(true);
        if (hovered) {
            zone->SwapImages(frame, hovered);
            ParentToListingZone(frame, {zone, source});
            ParentToListingZone(hovered, {source, zone});
        }
        return touched.Answer();
    }
    const bool ownZone = zone == source;
    const TouchedZones touched(page, {zone});
    Begin(page, zone);
    DropShift(*frame);
    zone->SetLayoutInvalid(true);
    zone->Lock();
    if (insert.InsertionType == EnumInsertionType::InsertInLine)
        ZoneLineEdits::InsertIntoLine(*zone, frame, ownZone, insert.RowIndex, insert.ImageIndex);
    else
        ZoneLineEdits::InsertAsNewLine(*zone, frame, ownZone, insert.RowIndex);
    frame->SetParentDZ(zone);
    return touched.Answer();
}

PageChange SwapFrames(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                      std::shared_ptr<ImageFrame> frame, std::shared_ptr<ImageFrame> other) {
    if (AppLog::NilTestFailed(&page, zone, "zone") || AppLog::NilTestFailed(&page, frame, "frame") ||
        AppLog::NilTestFailed(&page, other, "other"))
        return {};
    const auto source = frame->ParentDZ();
    const TouchedZones touched(page, {zone, source});
    Begin(page, nullptr);
    DropShift(*frame);
    zone->SwapImages(frame, other);
    ParentToListingZone(frame, {zone, source});
    ParentToListingZone(other, {source, zone});
    return touched.Answer();
}

PageChange MoveFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame,
                     const std::shared_ptr<DropZone>& zone) {
    if (AppLog::NilTestFailed(&page, frame, "frame") || AppLog::NilTestFailed(&page, zone, "zone"))
        return {};
    const TouchedZones touched(page, {zone});
    Begin(page, zone);
    DropShift(*frame);
    zone->AddImageFrame(frame);
    zone->SetLayoutInvalid(true);
    return touched.Answer();
}

PageChange SetBackgroundImage(CanvasContent& page, const std::shared_ptr<Image>& image,
                              const std::shared_ptr<PageCanvas>& canvas) {
    if (AppLog::NilTestFailed(&page, image, "image"))
        return {};
    const auto backgrounds = [&page] {
        std::vector<std::shared_ptr<DropZone>> zones;
        for (const auto& child : page.Children)
            if (const auto zone = std::dynamic_pointer_cast<DropZone>(child); zone && zone->BackgroundDZ())
                zones.push_back(zone);
        return zones;
    };
    const auto before = backgrounds();
    const TouchedZones touched(page, before);
    Begin(page, nullptr);
    page.SetBackgroundImage(image);
    auto change = touched.Answer();
    // A background zone the page had to make is placed on the canvas to tell where it is drawn.
    for (const auto& zone : backgrounds())
        if (std::find(before.begin(), before.end(), zone) == before.end() && canvas) {
            zone->SetParentCanvas(canvas);
            change.Areas.push_back(zone->DrawnArea());
        }
    return change;
}

PageChange CommitCrop(CanvasContent& page, const std::shared_ptr<ImageFrame>& frame) {
    if (AppLog::NilTestFailed(&page, frame, "frame"))
        return {};
    const TouchedZones touched(page, {frame->ParentDZ()});
    Begin(page, nullptr);
    frame->CommitCenterChanges();
    return touched.Answer();
}

} // namespace PageEdits
