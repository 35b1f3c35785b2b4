#pragma once
// The image well of the album designer: the film strip of the project's images with a second
// well, one row of the shipped background patterns, in the same place. The album summary bar's
// images and patterns buttons switch which of the two is visible; a hidden well keeps its
// contents. Patterns leave the well only by drag and drop, as pattern images that the design
// canvas lays as page backgrounds. The bar's sort and filter always act on the image grid. Both
// wells always have the same size, also while the strip is collapsed. Made with
// std::make_shared; main thread only.
#include "images/browser/FilmStrip.h"

#include <memory>

class AlbumSummaryBar;
class AssetGridControl;
class ProjectManager;

class AlbumBuilderFilmstrip : public FilmStrip {
public:
    inline static constexpr platform::Colour kPatternsBackColor = 0xF2F2F2;

    AlbumBuilderFilmstrip(ProjectManager& projects, std::shared_ptr<ImageMetaController> controller,
                          std::shared_ptr<AlbumSummaryBar> bar, Services services);

    const std::shared_ptr<AssetGridControl>& PatternsWell() const { return mPatternsWell; }

    // Hides the patterns and shows the images.
    void HandleShowImages(AlbumSummaryBar& bar);
    // Shows the patterns (laid out again, selections of patterns no longer shown dropped) and
    // hides the images.
    void HandleShowPatterns(AlbumSummaryBar& bar);

protected:
    void Event_Open() override;
    // The base's layout, then the patterns well over the image grid's place.
    void PositionControls() override;

private:
    std::shared_ptr<AssetGridControl> mPatternsWell;
};
