#include "SavedAlbum.h"

#include <algorithm>

#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "app/App.h"
#include "canvas/design/FramesAtPrintSize.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "export/album/AlbumExportTimer.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/PrintSize.h"
#include "support/StorageWiring.h"

#include <stdexcept>

namespace journey {

namespace {

std::shared_ptr<platform::Picture> Render(const std::shared_ptr<CanvasContent>& page) {
    auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetPage(page);
    canvas->SetExportMode(true);
    canvas->ScaleToOriginal();
    auto picture = platform::Picture::Create(canvas->Width(), canvas->Height(), 32);
    if (!picture)
        throw std::runtime_error("no picture for the reference rendering");
    HostGraphicsContext g(picture->Graphics());
    const RenderSettings::FullResolutionScope fullResolution;
    canvas->Draw(g, nullptr);
    return picture;
}

// Where the page's photographs lie once it is laid out at its print size.
std::vector<PlacedPhoto> PlacedPhotos(const std::shared_ptr<CanvasContent>& page) {
    std::vector<PlacedPhoto> photos;
    FramesAtPrintSize::ForEach(page, [&](const PlacedZone& zone, const PlacedFrame& frame) {
        const double scale = frame.Frame()->Scale();
        if (const auto image = frame.Frame()->GetImage())
            photos.push_back({image->FileName(),
                              static_cast<int>(zone.Left() + frame.Left() + frame.Width() / 2),
                              static_cast<int>(zone.Top() + frame.Top() + frame.Height() / 2),
                              ImageFrame::Enlargement(*image, frame.Width() * scale, frame.Height() * scale) >
                                  ImageFrame::kSharpEnlargement});
    });
    return photos;
}

std::vector<SavedImage> ImagesOf(ProjectManager& projects) {
    std::vector<SavedImage> images;
    for (const auto& image : projects.Images())
        images.push_back({image->FileName(), image->FolderPath(), image->Width(), image->Height(),
                          image->IsDamaged(),
                          image->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite});
    return images;
}

// The project opened with the application's own registrations (the stored classes, the image
// services that load the photographs' files), which `app` keeps while the project is read.
ProjectManager& OpenProject(App& app, const std::filesystem::path& projectFile) {
    app.Register();
    auto& projects = ProjectManager::Instance();
    if (!projects.Open(platform::FolderItem(projectFile), true))
        throw std::runtime_error("the project file cannot be opened");
    return projects;
}

// The project's sub-project of the kind named `name` (the first one when `name` is empty), loaded
// as the current one.
void LoadNamed(ProjectManager& projects, GlobalDefs::EnumSubProjects kind, const std::string& what,
               const std::string& name = {}) {
    const auto& items = projects.SubProjectList().Map()[static_cast<std::int32_t>(kind)];
    if (items.empty())
        throw std::runtime_error("the project holds no " + what);
    const auto named = std::find_if(items.begin(), items.end(),
                                    [&](const auto& item) { return item && item->Name == name; });
    if (!name.empty() && named == items.end())
        throw std::runtime_error("the project holds no " + what + " named " + name);
    projects.LoadSubProject(name.empty() ? items.front() : *named);
}

} // namespace

std::vector<SavedPage> ReadSavedAlbum(const std::filesystem::path& projectFile, const std::string& render,
                                      std::vector<SavedImage>* images, const std::string& albumName,
                                      SavedPrintSize* size) {
    App app{testsupport::Connections()};
    auto& projects = OpenProject(app, projectFile);
    LoadNamed(projects, GlobalDefs::EnumSubProjects::Album, "album", albumName);
    const auto album = std::dynamic_pointer_cast<Album>(projects.CurrentAlbum());
    if (!album)
        throw std::runtime_error("the album cannot be loaded");

    // Page numbers count from the first page after the cover, a single page taking one number
    // and a spread two.
    std::vector<SavedPage> pages;
    int next = 1;
    for (const auto& page : album->GetPages()) {
        SavedPage saved;
        if (page->PageType() == AlbumPage::kTypeCover) {
            saved.fileName = "Cover.jpg";
        } else if (page->PageType() == AlbumPage::kTypeSingle) {
            saved.fileName = AlbumExportTimer::CreateFileName(std::to_string(next), std::string());
            next += 1;
        } else {
            saved.fileName = AlbumExportTimer::CreateFileName(std::to_string(next), std::to_string(next + 1));
            next += 2;
        }
        if (saved.fileName == render)
            saved.rendering = Render(page);
        saved.photos = PlacedPhotos(page);
        for (const auto& child : page->Children())
            if (const auto zone = std::dynamic_pointer_cast<DropZone>(child); zone && !zone->BackgroundDZ())
                saved.zones.push_back({zone->LeftPercent(), zone->RightPercent(),
                                       static_cast<int>(zone->ImageFrames().size())});
        pages.push_back(std::move(saved));
    }
    if (images)
        *images = ImagesOf(projects);
    if (const auto printSize = album->PrintSize(); size && printSize)
        *size = {printSize->Width(), printSize->Height(), printSize->Dpi(), printSize->Units()};
    projects.CloseProject();
    ProjectManager::Reset();
    return pages;
}

std::vector<std::vector<SavedCanvas>> ReadSavedWalls(const std::filesystem::path& projectFile) {
    App app{testsupport::Connections()};
    auto& projects = OpenProject(app, projectFile);
    LoadNamed(projects, GlobalDefs::EnumSubProjects::Gallery, "gallery");
    const auto gallery = std::dynamic_pointer_cast<GD::Data::GalleryData>(projects.CurrentGallery());
    if (!gallery)
        throw std::runtime_error("the gallery cannot be loaded");
    std::vector<std::vector<SavedCanvas>> walls;
    for (const auto& wall : gallery->Walls) {
        auto& canvases = walls.emplace_back();
        wall->AttachFrames();
        for (const auto& frame : wall->Children()) {
            auto& canvas = canvases.emplace_back();
            canvas.left = frame->Left();
            canvas.top = frame->Top();
            canvas.width = frame->Width();
            canvas.height = frame->Height();
            canvas.productId = frame->SizeId().GuidString();
            std::vector<std::shared_ptr<Image>> shown;
            if (const auto page = frame->Content())
                page->MarshallImages(shown);
            if (!shown.empty() && shown.front()) {
                canvas.photoName = shown.front()->FileName();
                canvas.photoWidth = shown.front()->Width();
                canvas.photoHeight = shown.front()->Height();
            }
        }
    }
    projects.CloseProject();
    ProjectManager::Reset();
    return walls;
}

std::vector<SavedImage> ReadSavedImages(const std::filesystem::path& projectFile) {
    App app{testsupport::Connections()};
    auto& projects = OpenProject(app, projectFile);
    auto images = ImagesOf(projects);
    projects.CloseProject();
    ProjectManager::Reset();
    return images;
}

} // namespace journey
