#include "app/mainwindow/StandInAlbumView.h"

#include "album/chrome/AlbumBuilderFilmstrip.h"
#include "album/chrome/AlbumSummaryBar.h"
#include "album/chrome/AlbumTopBar.h"
#include "album/model/Album.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"

StandInAlbumView::StandInAlbumView(const std::string& moduleId, std::string caption)
    : StandInCanvasModuleView(GlobalDefs::EnumModuleView::AlbumZudodadu, moduleId, std::move(caption)) {}

std::shared_ptr<ZudodaduTopBar> StandInAlbumView::CreateTopBar() {
    return std::make_shared<AlbumTopBar>();
}

void StandInAlbumView::Event_CanvasOpenSecondary() {
    if (ImageWell())
        return;
    auto controller = std::make_shared<ImageMetaController>();
    controller->SetImages(ProjectManager::Instance().Images());
    auto bar = std::make_shared<AlbumSummaryBar>(controller);
    auto well = std::make_shared<AlbumBuilderFilmstrip>(controller, bar);
    well->Reposition({0, Height() - kImageWellHeight, Width(), kImageWellHeight});
    well->SetLocks(Anchors::Left | Anchors::Right | Anchors::Bottom);
    SetImageWellController(controller);
    SetImageWellSummaryBar(bar);
    SetImageWell(well);
    AddChild(well);
}

void StandInAlbumView::Event_ProjectLoaded() {
    if (const auto& well = ImageWell())
        well->SetImages(ProjectManager::Instance().Images());
    CountSpreads();
}

void StandInAlbumView::Event_SubProjectLoaded(GlobalDefs::EnumSubProjects kind) {
    if (kind == GlobalDefs::EnumSubProjects::Album)
        CountSpreads();
}

void StandInAlbumView::Event_ViewActivated() {
    CountSpreads();
}

void StandInAlbumView::CountSpreads() {
    const auto bar = std::dynamic_pointer_cast<AlbumTopBar>(TopBar());
    const auto album = std::dynamic_pointer_cast<Album>(ProjectManager::Instance().CurrentAlbum());
    if (bar && album)
        bar->CountSpreads(*album);
}
