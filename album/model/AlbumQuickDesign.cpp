#include "album/model/AlbumQuickDesign.h"

#include "album/model/AlbumPage.h"
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PageAtItsOwnSize.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"

#include <deque>

using GlobalDefs::EnumAspectRatio;
using GlobalDefs::EnumImageAlignment;
using GlobalDefs::EnumImageDistribution;

namespace {

struct VariationRow {
    AlbumQuickDesignVariation Variation;
    // Added only to a page with two or more variable zones or a main-image zone.
    bool NeedsSeveralZones = false;
};

// The variations in list order: each shape with fill and fit, grouped or not, and the outer
// placements that need several zones.
std::vector<VariationRow> VariationTable() {
    using Dist = EnumImageDistribution;
    std::vector<VariationRow> rows;
    for (const auto ratio : {EnumAspectRatio::ThreeTwo, EnumAspectRatio::Square}) {
        const auto row = [&](bool fill, EnumImageAlignment alignment, Dist distribution, bool several) {
            rows.push_back({{ratio, fill, alignment, distribution}, several});
        };
        row(true, EnumImageAlignment::Center, Dist::None, false);
        row(false, EnumImageAlignment::Center, Dist::None, false);
        row(true, EnumImageAlignment::Center, Dist::AlternateMirrored, false);
        row(true, EnumImageAlignment::Center, Dist::Alternate, false);
        row(false, EnumImageAlignment::Center, Dist::AlternateMirrored, false);
        row(false, EnumImageAlignment::Outside, Dist::AlternateMirrored, true);
        row(false, EnumImageAlignment::Center, Dist::Alternate, false);
        row(false, EnumImageAlignment::Outside, Dist::Alternate, true);
    }
    return rows;
}

// Frames without an image, and square images, count as wide.
bool IsTall(const ImageFrame& frame) {
    const auto image = frame.GetImage();
    return image && image->Height() > image->Width();
}

} // namespace

AlbumQuickDesign::AlbumQuickDesign(std::shared_ptr<AlbumPage> page, GlobalDefs::EnumPageLayoutPreset preset)
    : mPage(std::move(page)) {
    if (!mPage)
        throw FException("A quick design needs a page");
    mMainImageDZ = mPage->AutoLayout(preset, nullptr);
    for (const auto& child : mPage->Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(child);
        if (zone && zone != mMainImageDZ && !zone->BackgroundDZ())
            mVariableDZs.push_back(zone);
    }
    GenerateVariations();
    ApplyVariation(mVariations.front());
}

void AlbumQuickDesign::GenerateVariations() {
    mVariations.clear();
    const bool several = mVariableDZs.size() >= 2 || mMainImageDZ;
    for (const auto& row : VariationTable())
        if (several || !row.NeedsSeveralZones)
            mVariations.push_back(row.Variation);
}

void AlbumQuickDesign::ApplyVariation(const AlbumQuickDesignVariation& variation) {
    const PageWrite write;
    // The candidate's picture showed the variation before: whoever draws the page next renders it
    // in the new one.
    mPage->SetThumbnail(nullptr);
    // The variation's lines are those of the print: each zone is laid out on the page at its own
    // size by a placement of its own, and the zone takes the lines it chose, which the grouping
    // below reads. Each view lays the zones out again when it next draws.
    const PageAtItsOwnSize print(mPage);
    for (const auto& zone : mVariableDZs) {
        zone->SetFill(variation.Fill, write);
        zone->SetImageAlignment(variation.ImageAlignment, write);
        zone->SetAspectRatio(variation.AspectRatio, write);
        zone->Unlock(write);
        PlacedZone::AutoChooseRowsColumns(*zone, mPage, write);
        PagePlacement::ChooseOn(zone, print, write);
        if (variation.ImageDistribution != EnumImageDistribution::None)
            Distribute(*zone, variation.ImageDistribution);
        zone->LayoutChanged();
    }
}

// Groups the zone's wide and tall images into lines that alternately prefer one and the other.
// The new order, the locked line sizes and the line style take effect at the zone's next layout.
void AlbumQuickDesign::Distribute(DropZone& zone, EnumImageDistribution distribution) const {
    const PageWrite write;
    zone.SetDynamicLineCount(false, write);
    if (mVariableDZs.size() >= 2)
        zone.SetLineStyle(GlobalDefs::EnumLineStyles::Columns, write);

    std::deque<std::shared_ptr<ImageFrame>> wide;
    std::deque<std::shared_ptr<ImageFrame>> tall;
    const bool square = zone.AspectRatio() == EnumAspectRatio::Square;
    for (const auto& frame : zone.ImageFrames())
        (!square && IsTall(*frame) ? tall : wide).push_back(frame);

    // A zone that starts in the left half of the page mirrors the pattern of one that starts at
    // or right of the middle.
    const bool reversed = distribution == EnumImageDistribution::AlternateMirrored;
    const bool leftHalf = zone.LeftPercent() < 0.5;
    const auto wideFirst = [&](std::size_t line) { return ((line % 2 == 0) != reversed) != leftHalf; };

    auto sizes = zone.RowSizes();
    std::vector<bool> locked(sizes.size());
    for (std::size_t j = 0; j < sizes.size(); ++j) {
        locked[j] = wideFirst(j);
        if (j % 2 == 0)
            continue;
        // In each pair the wide-first line gives one frame to its partner, keeping at least one.
        if (wideFirst(j) && sizes[j] > 1) {
            ++sizes[j - 1];
            --sizes[j];
        } else if (!wideFirst(j) && sizes[j - 1] > 1) {
            --sizes[j - 1];
            ++sizes[j];
        }
    }
    zone.SetRowSizes(sizes, write);
    zone.SetRowSizeLocked(std::move(locked), write);

    std::vector<std::shared_ptr<ImageFrame>> order;
    order.reserve(zone.ImageFrames().size());
    for (std::size_t j = 0; j < sizes.size(); ++j) {
        for (std::int32_t n = 0; n < sizes[j]; ++n) {
            auto& preferred = wideFirst(j) ? wide : tall;
            auto& other = wideFirst(j) ? tall : wide;
            auto& pool = preferred.empty() ? other : preferred;
            if (pool.empty())
                break;
            order.push_back(std::move(pool.front()));
            pool.pop_front();
        }
    }
    zone.SetImageFrames(std::move(order), write);
}

bool AlbumQuickDesign::IsValid(int index, EnumAspectRatio ratio, std::optional<bool> fill) const {
    return mVariations[static_cast<std::size_t>(index)].IsDistinct(*mPage, mVariableDZs, ratio, fill);
}

void AlbumQuickDesign::Step(int step, EnumAspectRatio ratio, std::optional<bool> fill) {
    if (mVariations.empty())
        return;
    const int count = static_cast<int>(mVariations.size());
    const int start = mCurrentVariation;
    for (;;) {
        mCurrentVariation = (mCurrentVariation + step + count) % count;
        if (mCurrentVariation == start)
            return;
        if (IsValid(mCurrentVariation, ratio, fill)) {
            ApplyVariation(mVariations[static_cast<std::size_t>(mCurrentVariation)]);
            return;
        }
    }
}

void AlbumQuickDesign::NextValidVariation(EnumAspectRatio ratio, std::optional<bool> fill) {
    Step(1, ratio, fill);
}

void AlbumQuickDesign::PreviousValidVariation(EnumAspectRatio ratio, std::optional<bool> fill) {
    Step(-1, ratio, fill);
}

void AlbumQuickDesign::VerifyValidVariation(EnumAspectRatio ratio, std::optional<bool> fill) {
    if (mVariations.empty())
        return;
    if (IsValid(mCurrentVariation, ratio, fill)) {
        ApplyVariation(mVariations[static_cast<std::size_t>(mCurrentVariation)]);
        return;
    }
    Step(1, ratio, fill);
}
