#include "gallery/ui/MainView.h"

#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/wall/WallView.h"
#include "images/browser/FilmStrip.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/History.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduSummaryBar.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace GD::UI {

MainView::MainView(ProjectManager& session, SettingsManager& settings)
    : ModuleView(session, GlobalDefs::EnumModuleView::GalleryZudodadu, kModuleId, true), mSettings(settings) {
}

std::shared_ptr<Data::GalleryData> MainView::CurrentGallery() const {
    return std::dynamic_pointer_cast<Data::GalleryData>(Session().CurrentGallery());
}

std::shared_ptr<Data::WallData> MainView::CurrentWall() const {
    return mWallView ? mWallView->Wall() : nullptr;
}

void MainView::SetCurrentWall(std::shared_ptr<Data::WallData> wall) {
    if (!mWallView)
        return;
    if (wall != mWallView->Wall())
        History::SetTarget(wall, true);
    mWallView->SetVisible(wall != nullptr);
    mWallView->SetWall(std::move(wall));
    CenterWallView();
    // The wall's own marks: its favourite button (placed by the view's new width) and room name.
    if (mWallView->Wall()) {
        mWallView->AddFavoriteButton(WallView::kFavoriteButtonSize);
        mWallView->AddRoomLabel();
    }
}

void MainView::Event_OpenSecondary() {
    const auto controller = std::make_shared<ImageMetaController>(Session().Images());
    SetImageWellController(controller);
    SetImageWellSummaryBar(std::make_shared<ZudodaduSummaryBar>(Session(), controller));
    auto well = std::make_shared<FilmStrip>(Session(), controller, ImageWellSummaryBar());
    SetImageWell(well);
    well->SetLocks(Anchors::Left | Anchors::Bottom | Anchors::Right);
    // The view owns the well, so the handler may refer to the view directly.
    well->Resized().Add([this](FlatUIObject&) {
        PositionRightPanel();
        CenterWallView();
    });
    well->SetTop(Height() - well->Height());
    well->SetWidth(Width());
    AddChild(well);

    mWallView = std::make_shared<WallView>();
    mWallView->SetVisible(false);
    AddChild(mWallView);
}

void MainView::Event_ViewActivated() {
    const auto& images = Session().Images();
    if (ImageWell())
        ImageWell()->SetImages(images);
    if (ImageWellSummaryBar())
        ImageWellSummaryBar()->SetImages(images);
    ShowGallery();
}

void MainView::Event_ViewResized() {
    CenterWallView();
}

void MainView::Event_SubProjectLoaded(GlobalDefs::EnumSubProjects kind) {
    if (kind == GlobalDefs::EnumSubProjects::Gallery)
        ShowGallery();
}

void MainView::ShowGallery() {
    const auto gallery = CurrentGallery();
    SetCurrentWall(gallery && !gallery->Walls.empty() ? gallery->Walls.front() : nullptr);
    UpdateCanvasSizes();
}

void MainView::UpdateCanvasSizes() {
    const auto gallery = CurrentGallery();
    const auto wall = CurrentWall();
    if (!gallery || !wall)
        return;
    auto company = gallery->Company(mSettings);
    if (!company) {
        const auto labs = mSettings.GetCanvasPrintCompanies(false);
        if (labs.empty()) {
            AppLog::Info(this, "No lab of the catalogue offers wall-art sizes");
            return;
        }
        company = labs.front();
        gallery->SetCompany(company);
    }
    const auto materials = mSettings.GetCanvasMaterialsByCompany(*company, gallery->Direct(), false);
    const bool offered = std::any_of(materials.begin(), materials.end(), [&](const std::string& material) {
        return EqualsIgnoringCase(material, wall->SelectedMaterial);
    });
    if (!offered && !materials.empty())
        wall->SelectedMaterial = materials.front();
    auto sizes = mSettings.GetCanvasSizes(company->Id(), wall->SelectedMaterial, gallery->Direct(), false);
    if (sizes.empty())
        return;
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a->Width() * a->Height() < b->Width() * b->Height();
    });
    wall->AvailableSizes = std::move(sizes);
}

void MainView::CenterWallView() {
    const auto wall = CurrentWall();
    if (!wall || !mWallView)
        return;
    const double wallWidth = wall->Width();
    const double wallHeight = wall->Height();
    if (!(wallWidth > 0) || !(wallHeight > 0))
        return;
    const double width = Width();
    double top = 0;
    double free = Height();
    if (ImageWell() && TopBar()) {
        top = TopBar()->Bottom();
        free = Height() - ImageWell()->Height() - TopBar()->Bottom();
    }
    const double freeHeight = free - kWallMargin;
    const double viewWidth = std::min(width - kWallMargin, freeHeight / wallHeight * wallWidth);
    const double viewHeight = std::min(freeHeight, (width - kWallMargin) / wallWidth * wallHeight);
    if (!(viewWidth > 0) || !(viewHeight > 0))
        return;
    mWallView->SetWidth(platform::TruncateToInt32(viewWidth));
    mWallView->SetHeight(platform::TruncateToInt32(viewHeight));
    mWallView->SetLeft(platform::TruncateToInt32(width / 2 - viewWidth / 2));
    mWallView->SetTop(platform::TruncateToInt32(free / 2 - viewHeight / 2 + top));
    Invalidate();
}

} // namespace GD::UI
