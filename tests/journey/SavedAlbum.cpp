#include "SavedAlbum.h"

#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "app/App.h"
#include "canvas/design/FramesAtPrintSize.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "export/run/ExportTimer.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"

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
    FramesAtPrintSize::ForEach(page, [&](const DropZone& zone, const ImageFrame& frame) {
        if (const auto image = frame.GetImage())
            photos.push_back(
                {image->FileName(), static_cast<int>(zone.Left() + frame.Left() + frame.Width() / 2),
                 static_cast<int>(zone.Top() + frame.Top() + frame.Height() / 2),
                 ImageFrame::Enlargement(*image, frame.Width() * frame.Scale, frame.Height() * frame.Scale) >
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

} // namespace

std::vector<SavedPage> ReadSavedAlbum(const std::filesystem::path& projectFile, const std::string& render,
                                      std::vector<SavedImage>* images) {
    // The application's own registrations: the stored classes, the image services that load
    // the photographs' files.
    App app;
    app.Register();
    auto& projects = ProjectManager::Instance();
    if (!projects.Open(platform::FolderItem(projectFile), true))
        throw std::runtime_error("the project file cannot be opened");
    const auto& albums =
        projects.SubProjectList().Map()[static_cast<std::int32_t>(GlobalDefs::EnumSubProjects::Album)];
    if (albums.empty())
        throw std::runtime_error("the project holds no album");
    projects.LoadSubProject(albums.front());
    const auto album = std::dynamic_pointer_cast<Album>(projects.CurrentAlbum());
    if (!album)
        throw std::runtime_error("the album cannot be loaded");

    // Page numbers count from the first page after the cover, a single page taking one number
    // and a spread two.
    std::vector<SavedPage> pages;
    int next = 1;
    for (const auto& page : album->GetPages()) {
        SavedPage saved;
        if (page->PageType == AlbumPage::kTypeCover) {
            saved.fileName = "Cover.jpg";
        } else if (page->PageType == AlbumPage::kTypeSingle) {
            saved.fileName = ExportTimer::CreateFileName(std::to_string(next), std::string());
            next += 1;
        } else {
            saved.fileName = ExportTimer::CreateFileName(std::to_string(next), std::to_string(next + 1));
            next += 2;
        }
        if (saved.fileName == render)
            saved.rendering = Render(page);
        saved.photos = PlacedPhotos(page);
        for (const auto& child : page->Children)
            if (const auto zone = std::dynamic_pointer_cast<DropZone>(child); zone && !zone->BackgroundDZ)
                saved.zones.push_back(
                    {zone->LeftPercent, zone->RightPercent(), static_cast<int>(zone->ImageFrames.size())});
        pages.push_back(std::move(saved));
    }
    if (images)
        *images = ImagesOf(projects);
    projects.UnloadProject();
    ProjectManager::Reset();
    return pages;
}

std::vector<SavedImage> ReadSavedImages(const std::filesystem::path& projectFile) {
    App app;
    app.Register();
    auto& projects = ProjectManager::Instance();
    if (!projects.Open(platform::FolderItem(projectFile), true))
        throw std::runtime_error("the project file cannot be opened");
    auto images = ImagesOf(projects);
    projects.UnloadProject();
    ProjectManager::Reset();
    return images;
}

} // namespace journey
