#pragma once
// A quick design of one album page: the page laid out for one preset, and a fixed list of design
// variations it steps through, forwards or backwards, skipping variations that do not pass the
// layout picker's filters or would not change the look of the page. A variation is applied to
// the page's variable zones (every zone but the main-image zone and background zones).
//
// The list has 16 variations, or 12 on a page with at most one variable zone and no main-image
// zone (the alignments that need several zones are left out). Main thread only.
#include "album/model/AlbumQuickDesignVariation.h"
#include "model/page/PageKinds.h"

#include <memory>
#include <optional>
#include <vector>

class AlbumPage;
class DropZone;

class AlbumQuickDesign {
public:
    // Lays the page out for the preset and applies the first variation, untested. Raises
    // FException without a page or for a number that names no preset.
    AlbumQuickDesign(std::shared_ptr<AlbumPage> page, GlobalDefs::EnumPageLayoutPreset preset);

    // Filters: `ratio` Any passes every shape, `fill` none passes fill and fit.
    // The next (previous) valid variation, wrapping around the list, is applied; when none but
    // the current one is valid nothing is applied and the current variation stays.
    void NextValidVariation(GlobalDefs::EnumAspectRatio ratio, std::optional<bool> fill);
    void PreviousValidVariation(GlobalDefs::EnumAspectRatio ratio, std::optional<bool> fill);
    // Applies the current variation again when it is valid, else the next valid one.
    void VerifyValidVariation(GlobalDefs::EnumAspectRatio ratio, std::optional<bool> fill);

    const std::shared_ptr<AlbumPage>& Page() const { return mPage; }
    // The zone of the page's main image; nullptr for presets without one.
    const std::shared_ptr<DropZone>& MainImageDZ() const { return mMainImageDZ; }
    const std::vector<std::shared_ptr<DropZone>>& VariableDZs() const { return mVariableDZs; }
    const std::vector<AlbumQuickDesignVariation>& Variations() const { return mVariations; }
    int CurrentVariation() const { return mCurrentVariation; }

private:
    void GenerateVariations();
    void ApplyVariation(const AlbumQuickDesignVariation& variation);
    void Distribute(DropZone& zone, GlobalDefs::EnumImageDistribution distribution) const;
    bool IsValid(int index, GlobalDefs::EnumAspectRatio ratio, std::optional<bool> fill) const;
    // Steps by `step` (1 or -1) to the next valid variation and applies it.
    void Step(int step, GlobalDefs::EnumAspectRatio ratio, std::optional<bool> fill);

    int mCurrentVariation = 0;
    std::shared_ptr<DropZone> mMainImageDZ;
    std::shared_ptr<AlbumPage> mPage;
    std::vector<std::shared_ptr<DropZone>> mVariableDZs;
    std::vector<AlbumQuickDesignVariation> mVariations;
};
