#include "model/page/FrameEdits.h"

#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/dropzones/ZoneLineEdits.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageEditSteps.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"

#include <optional>

namespace PageEdits {

using namespace Steps;

namespace {

// As EditSettings for a frame: its zone's page and area, none for a frame of no zone.
template <typename Change>
PageChange EditFrameSettings(ImageFrame& frame, std::optional<History::Run> run, LineChoice lines,
                             Change&& change) {
    if (const auto zone = frame.ParentDZ())
        return EditSettings(*zone, std::move(run), lines, std::forward<Change>(change));
    change(Step(std::move(run)));
    return {true, {}};
}

} // namespace

PageChange SetFrameScale(CanvasContent& page, const std::shared_ptr<ImageFrame>& frame, double scale) {
    return frame ? EditZone(page, ListingZone(frame), RunOf(*frame, History::RunKind::Scale),
                            LineChoice::Untouched,
                            [&](DropZone&, const PageWrite& write) { frame->SetScale(scale, write); })
                 : PageChange{};
}

PageChange SetFrameOpacity(CanvasContent& page, const std::shared_ptr<ImageFrame>& frame, double opacity) {
    return frame ? EditZone(page, ListingZone(frame), RunOf(*frame, History::RunKind::Opacity),
                            LineChoice::Untouched,
                            [&](DropZone&, const PageWrite& write) { frame->SetOpacity(opacity, write); })
                 : PageChange{};
}

PageChange SetFrameValue(ImageFrame& frame, FrameValue value, double to) {
    switch (value) {
    case FrameValue::Opacity:
        return EditFrameSettings(frame, RunOf(frame, History::RunKind::Opacity), LineChoice::Untouched,
                                 [&](const PageWrite& write) { frame.SetOpacity(to, write); });
    case FrameValue::Zoom:
        return EditFrameSettings(frame, RunOf(frame, History::RunKind::Zoom), LineChoice::Untouched,
                                 [&](const PageWrite& write) { frame.SetScale(to, write); });
    case FrameValue::Tilt:
        break;
    }
    return EditFrameSettings(frame, RunOf(frame, History::RunKind::Tilt), LineChoice::Untouched,
                             [&](const PageWrite& write) { frame.SetTilt(to, write); });
}

PageChange ResetFrameTilt(ImageFrame& frame) {
    if (frame.Tilt() == 0)
        return {};
    return EditFrameSettings(frame, {}, LineChoice::Untouched,
                             [&](const PageWrite& write) { frame.SetTilt(0, write); });
}

PageChange SetFrameAspectRatio(ImageFrame& frame, std::int32_t ratio, bool wholeLine) {
    const auto zone = frame.ParentDZ();
    return EditFrameSettings(frame, {}, LineChoice::Chosen, [&](const PageWrite& write) {
        if (zone && wholeLine) {
            ChooseLines(zone, write);
            zone->Lock(write);
            for (const auto& inLine :
                 zone->GetImageFramesInRow(ZoneLineEdits::LineOf(*zone, frame.shared_from_this())))
                inLine->SetAspectRatioSetting(ratio, write);
        } else {
            frame.SetAspectRatioSetting(ratio, write);
        }
    });
}

PageChange FilterFrameColours(ImageFrame& frame, GlobalDefs::EnumRecolorType type, double contrast) {
    return EditFrameSettings(frame, {}, LineChoice::Untouched, [&](const PageWrite& write) {
        frame.SetRecolorType(type, write);
        frame.SetContrast(contrast, write);
    });
}

PageChange SetFrameContrast(ImageFrame& frame, double contrast) {
    return EditFrameSettings(frame, RunOf(frame, History::RunKind::Contrast), LineChoice::Untouched,
                             [&](const PageWrite& write) { frame.SetContrast(contrast, write); });
}

PageChange FlipFrame(ImageFrame& frame) {
    return EditFrameSettings(frame, {}, LineChoice::Untouched, [&](const PageWrite& write) {
        frame.SetFlipHorizontally(!frame.FlipHorizontally(), write);
    });
}

PageChange NudgeCrop(const PlacedZone& zone, PlacedFrame& frame, bool horizontal, int toward) {
    return EditSettings(*zone.Zone(), RunOf(*frame.Frame(), History::RunKind::MaskNudged),
                        LineChoice::Untouched, [&](const PageWrite& write) {
                            if (horizontal)
                                frame.SetShiftCenterX(frame.ShiftCenterX() - toward);
                            else
                                frame.SetShiftCenterY(frame.ShiftCenterY() - toward);
                            zone.CommitCenterChanges(frame, write);
                        });
}

} // namespace PageEdits
