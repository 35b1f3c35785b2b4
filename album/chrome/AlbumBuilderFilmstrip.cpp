#include "album/chrome/AlbumBuilderFilmstrip.h"

#include "album/chrome/AlbumSummaryBar.h"
#include "images/assets/AssetGridControl.h"
#include "images/assets/BuiltInPatterns.h"
#include "images/grid/ImageGridControl.h"
#include "model/project/ProjectManager.h"

AlbumBuilderFilmstrip::AlbumBuilderFilmstrip(ProjectManager& projects,
                                             std::shared_ptr<ImageMetaController> controller,
                                             std::shared_ptr<AlbumSummaryBar> bar, Services services)
    : FilmStrip(projects, std::move(controller), bar, std::move(services)),
      mPatternsWell(AssetGridControl::Create(projects.Settings(),
                                             AssetLibrary::BuiltInPatternImages(projects.Settings()))) {
    bar->ShowImagesRequested().Add([this](AlbumSummaryBar& sender) { HandleShowImages(sender); });
    bar->ShowPatternsRequested().Add([this](AlbumSummaryBar& sender) { HandleShowPatterns(sender); });
    mPatternsWell->SetVisible(false);
    mPatternsWell->SetAlwaysShowScrollBar(true);
    // One pattern at a time, whatever modifier keys are held.
    mPatternsWell->SetSelectionMode(GlobalDefs::EnumListSelectionMode::Single);
    mPatternsWell->SelectOnNavigation = true;
    mPatternsWell->ShowCurrentItemOutline = false;
    mPatternsWell->LayoutMode = 2;
    mPatternsWell->AssetType = GlobalDefs::EnumAssetType::Pattern;
    mPatternsWell->SetBackColor(kPatternsBackColor);
    mPatternsWell->SetLocks(Anchors::Left | Anchors::Top);
}

void AlbumBuilderFilmstrip::Event_Open() {
    FilmStrip::Event_Open();
    // Over the image grid and its empty-well panel, under the summary bar.
    AdoptChild(mPatternsWell);
    PositionControls();
}

void AlbumBuilderFilmstrip::PositionControls() {
    FilmStrip::PositionControls();
    // Set one by one: a collapsed grid has no height, which a reposition would not pass on.
    if (const auto& grid = Grid()) {
        mPatternsWell->SetLeft(grid->Left());
        mPatternsWell->SetTop(grid->Top());
        mPatternsWell->SetWidth(grid->Width());
        mPatternsWell->SetHeight(grid->Height());
    }
    Invalidate();
}

void AlbumBuilderFilmstrip::HandleShowImages(AlbumSummaryBar&) {
    mPatternsWell->SetVisible(false);
    Grid()->SetVisible(true);
}

void AlbumBuilderFilmstrip::HandleShowPatterns(AlbumSummaryBar&) {
    mPatternsWell->SetVisible(true);
    mPatternsWell->UpdateUI();
    Grid()->SetVisible(false);
}
