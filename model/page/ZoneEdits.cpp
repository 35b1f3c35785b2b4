#include "model/page/ZoneEdits.h"

#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageEditSteps.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/settings/BranderRecords.h"

#include <algorithm>
#include <optional>

namespace PageEdits {

using namespace Steps;

namespace {

// The run of each alignment of a zone's photographs.
History::RunKind AlignmentRun(GlobalDefs::EnumImageAlignment alignment) {
    using GlobalDefs::EnumImageAlignment;
    using History::RunKind;
    switch (alignment) {
    case EnumImageAlignment::Left:
        return RunKind::ImagesLeftAligned;
    case EnumImageAlignment::Right:
        return RunKind::ImagesRightAligned;
    case EnumImageAlignment::Top:
        return RunKind::ImagesTopAligned;
    case EnumImageAlignment::Bottom:
        return RunKind::ImagesBottomAligned;
    case EnumImageAlignment::Center:
    case EnumImageAlignment::Outside:
        break;
    }
    return RunKind::ImagesCentered;
}

// A zone's background under a look, which paints it behind the whole branded picture: fully
// transparent black, which a zone does not paint.
constexpr Color kTransparentBlack{0xFF000000};

} // namespace

// --- What the design keys change -----------------------------------------------------------------

PageChange ShuffleFrames(CanvasContent& page, const std::shared_ptr<DropZone>& zone, Random& random) {
    if (!zone)
        return {};
    auto frames = zone->ImageFrames();
    random.Shuffle(frames);
    if (frames == zone->ImageFrames())
        return {};
    return EditZone(page, zone, {}, LineChoice::Chosen,
                    [&](DropZone& z, const PageWrite& write) { z.SetImageFrames(std::move(frames), write); });
}

PageChange SetZoneFill(CanvasContent& page, const std::shared_ptr<DropZone>& zone, bool fill) {
    if (!zone || zone->Fill() == fill)
        return {};
    return EditZone(page, zone, {}, LineChoice::Untouched,
                    [&](DropZone& z, const PageWrite& write) { z.SetFill(fill, write); });
}

PageChange SetZoneOpacity(CanvasContent& page, const std::shared_ptr<DropZone>& zone, double opacity,
                          const PersistentObject* runOf) {
    if (!zone)
        return {};
    return EditZone(page, zone, RunOf(runOf ? *runOf : *zone, History::RunKind::Opacity),
                    LineChoice::Untouched,
                    [&](DropZone& z, const PageWrite& write) { z.SetOpacity(opacity, write); });
}

// --- What the zone's and the frame's controls change -------------------------------------------

PageChange DealZoneFrames(DropZone& zone, Random& random) {
    return EditSettings(zone, {}, LineChoice::Chosen, [&](const PageWrite& write) {
        auto frames = zone.ImageFrames();
        random.Shuffle(frames);
        zone.SetImageFrames(std::move(frames), write);
        zone.Invalidate();
    });
}

void ToggleZoneLock(DropZone& zone) {
    // No step of its own (see the header).
    const PageWrite write;
    if (zone.DynamicLineCount())
        zone.Lock(write);
    else
        zone.Unlock(write);
}

void CommitZoneSpacing(DropZone& zone) {
    // Within the drag's step, taken as it began (BeginItemDrag).
    const PageWrite write;
    zone.CommitImageBufferChanges(write);
    ChooseLines(zone.weak_from_this().lock(), write);
}

PageChange SetZoneAspectRatio(DropZone& zone, GlobalDefs::EnumAspectRatio ratio) {
    if (zone.AspectRatio() == ratio)
        return {};
    return EditSettings(zone, {}, LineChoice::Chosen, [&](const PageWrite& write) {
        zone.SetAspectRatio(ratio, write);
        zone.Invalidate();
    });
}

PageChange AlignZoneImages(DropZone& zone, GlobalDefs::EnumImageAlignment alignment) {
    return EditSettings(zone, RunOf(zone, AlignmentRun(alignment)), LineChoice::Untouched,
                        [&](const PageWrite& write) { zone.SetImageAlignment(alignment, write); });
}

PageChange SetZoneLineStyle(DropZone& zone, GlobalDefs::EnumLineStyles style) {
    return EditSettings(zone, {}, LineChoice::Chosen, [&](const PageWrite& write) {
        zone.SetLineStyle(style, write);
        zone.Invalidate();
    });
}

PageChange SetZoneLineCount(DropZone& zone, int count) {
    // A zone of no lines has nowhere to put its images.
    const int kept = std::max(1, count);
    auto change = EditSettings(
        zone, RunOf(zone, History::RunKind::LineCount), LineChoice::Chosen, [&](const PageWrite& write) {
            ChooseLines(zone.weak_from_this().lock(), write);
            zone.SetDynamicLineCount(false, write);
            zone.SetLineCount(kept, write);
            zone.SetRowSizeLocked(std::vector<bool>(zone.RowSizeLocked().size(), false), write);
            zone.Invalidate();
        });
    // The count asked for is kept though the zone has fewer frames, which show in as many lines:
    // still the edit's step.
    zone.SetLineCount(kept, PageWrite{});
    return change;
}

PageChange LetZoneChooseLineCount(DropZone& zone) {
    return EditSettings(zone, RunOf(zone, History::RunKind::Unlocked), LineChoice::Chosen,
                        [&](const PageWrite& write) {
                            zone.SetDynamicLineCount(true, write);
                            zone.Invalidate();
                        });
}

void KeepZoneLineCount(DropZone& zone) {
    if (!zone.DynamicLineCount())
        return;
    // No step: the zone shows what it showed.
    const PageWrite write;
    ChooseLines(zone.weak_from_this().lock(), write);
    zone.SetDynamicLineCount(false, write);
}

PageChange LockZoneLine(DropZone& zone, std::size_t line, bool locked) {
    if (line >= zone.RowSizeLocked().size())
        return {};
    return EditSettings(zone, std::nullopt, LineChoice::Chosen, [&](const PageWrite& write) {
        ChooseLines(zone.weak_from_this().lock(), write);
        zone.SetDynamicLineCount(false, write);
        auto locks = zone.RowSizeLocked();
        if (line < locks.size())
            locks[line] = locked;
        zone.SetRowSizeLocked(std::move(locks), write);
        zone.Invalidate();
    });
}

PageChange SetZoneLineSize(DropZone& zone, std::size_t line, int count) {
    if (line >= zone.RowSizes().size() || zone.RowSizeLocked().size() != zone.RowSizes().size())
        return {};
    return EditSettings(zone, RunOf(zone, History::RunKind::LineSize), LineChoice::Chosen,
                        [&](const PageWrite& write) {
                            ChooseLines(zone.weak_from_this().lock(), write);
                            auto locks = zone.RowSizeLocked();
                            auto sizes = zone.RowSizes();
                            if (line >= sizes.size() || locks.size() != sizes.size())
                                return;
                            // Some other line stays free to take the photographs left over, but in a zone of
                            // one line.
                            bool otherFree = false;
                            for (std::size_t j = 0; j < locks.size(); ++j)
                                otherFree = otherFree || (j != line && !locks[j]);
                            if (!otherFree)
                                locks[line == 0 && locks.size() >= 2 ? 1 : 0] = false;
                            zone.SetDynamicLineCount(false, write);
                            sizes[line] = count;
                            zone.SetRowSizes(std::move(sizes), write);
                            locks[line] = true;
                            zone.SetRowSizeLocked(std::move(locks), write);
                            zone.Invalidate();
                        });
}

PageChange ShrinkZoneToFrames(PlacedZone& placed) {
    auto& zone = *placed.Zone();
    return EditSettings(zone, RunOf(zone, History::RunKind::ShrunkToFit), LineChoice::Chosen,
                        [&](const PageWrite& write) {
                            placed.CollapseToImages(write);
                            zone.Invalidate();
                        });
}

PageChange SetZoneValue(DropZone& zone, ZoneValue value, double to, BranderLook* look) {
    struct Row {
        History::RunKind run;
        double BranderLook::*field; // the look's, or none
        void (DropZone::*set)(double, const PageWrite&);
        bool shadow;      // the zone's shadow is drawn anew
        LineChoice lines; // whether the layout's choices may change
    };
    static const Row kRows[] = {
        {History::RunKind::Spacing, &BranderLook::ImageSpacing, &DropZone::SetImageBuffer, false,
         LineChoice::Chosen},
        {History::RunKind::StrokeWeight, &BranderLook::KeylineThickness, &DropZone::SetKeylineThickness,
         false, LineChoice::Untouched},
        {History::RunKind::ShadowBlur, &BranderLook::DropShadowBlur, &DropZone::SetDropShadowBlur, true,
         LineChoice::Untouched},
        {History::RunKind::ShadowDirection, &BranderLook::DropShadowDirection,
         &DropZone::SetDropShadowDirection, false, LineChoice::Untouched},
        {History::RunKind::ShadowDistance, &BranderLook::DropShadowDistance, &DropZone::SetDropShadowDistance,
         false, LineChoice::Untouched},
        {History::RunKind::ShadowOpacity, &BranderLook::DropShadowAmount, &DropZone::SetDropShadowAmount,
         true, LineChoice::Untouched},
        {History::RunKind::HSpacing, nullptr, &DropZone::SetOuterBufferHorizontal, false, LineChoice::Chosen},
        {History::RunKind::VSpacing, nullptr, &DropZone::SetOuterBufferVertical, false, LineChoice::Chosen},
    };
    const auto& row = kRows[static_cast<std::size_t>(value)];
    return EditSettings(zone, RunOf(zone, row.run), row.lines, [&](const PageWrite& write) {
        if (look && row.field)
            look->*row.field = to;
        (zone.*row.set)(to, write);
        if (row.shadow)
            zone.ShadowChanged();
    });
}

PageChange SetZoneColour(DropZone& zone, ZoneColour which, Color colour, BranderLook* look) {
    switch (which) {
    case ZoneColour::Keyline:
        return EditSettings(zone, {}, LineChoice::Untouched, [&](const PageWrite& write) {
            if (look)
                look->KeylineColor = colour;
            zone.SetKeylineColor(colour, write);
        });
    case ZoneColour::Shadow:
        return EditSettings(zone, RunOf(zone, History::RunKind::ShadowColor), LineChoice::Untouched,
                            [&](const PageWrite& write) {
                                if (look)
                                    look->DropShadowColor = colour;
                                zone.SetDropShadowColor(colour, write);
                                zone.ShadowChanged();
                            });
    case ZoneColour::Background:
        break;
    }
    return EditSettings(zone, RunOf(zone, History::RunKind::BackColor), LineChoice::Untouched,
                        [&](const PageWrite& write) {
                            if (look)
                                look->BackgroundColor = colour;
                            zone.SetBackgroundColor(look ? kTransparentBlack : colour, write);
                        });
}

PageChange FilterZoneColours(DropZone& zone, GlobalDefs::EnumRecolorType type, double contrast,
                             BranderLook* look) {
    return EditSettings(zone, RunOf(zone, History::RunKind::ColorFilter), LineChoice::Untouched,
                        [&](const PageWrite& write) {
                            for (const auto& frame : zone.ImageFrames()) {
                                frame->SetRecolorType(GlobalDefs::EnumRecolorType::None, write);
                                frame->SetContrast(contrast, write);
                                frame->Invalidate();
                            }
                            if (look) {
                                look->RecolorType = static_cast<std::int32_t>(type);
                                look->Contrast = contrast;
                            }
                            zone.SetContrast(contrast, write);
                            zone.SetRecolorType(type, write);
                        });
}

PageChange SetZoneContrast(DropZone& zone, double contrast, BranderLook* look) {
    return EditSettings(zone, RunOf(zone, History::RunKind::Contrast), LineChoice::Untouched,
                        [&](const PageWrite& write) {
                            for (const auto& frame : zone.ImageFrames()) {
                                frame->SetContrast(contrast, write);
                                frame->Invalidate();
                            }
                            if (look)
                                look->Contrast = contrast;
                            zone.SetContrast(contrast, write);
                        });
}

} // namespace PageEdits
