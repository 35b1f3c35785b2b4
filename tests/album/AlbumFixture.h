#pragma once
// Albums for the album model's tests: a fresh project manager with the album registered, a
// seeded random source, print sizes in inches, photographs of a given pixel size known to the
// project, pages with zones holding them, and an open project file for the tests that save.
#include "album/model/Album.h"
#include "album/model/AlbumModelRegistration.h"
#include "core/log/AppLog.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/ProjectModelServices.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace albumfixtures {

using Images = std::vector<std::shared_ptr<Image>>;
using Zones = std::vector<std::shared_ptr<DropZone>>;

// A print size of width x height inches at the resolution.
inline std::shared_ptr<PrintSize> Size(double width, double height, int dpi = 300,
                                       bool singleFirstLast = false) {
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    size->SetDpi(dpi);
    size->SetWidth(width);
    size->SetHeight(height);
    size->SingleFirstLast = singleFirstLast;
    return size;
}

// A photograph of that pixel size, known to the project manager.
inline std::shared_ptr<Image> Photo(int width, int height) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetOriginalSize(width, height);
    ProjectManager::Instance().ImageRecords().AddImage(image);
    return image;
}
inline std::shared_ptr<Image> Landscape() {
    return Photo(3000, 2000);
}
inline std::shared_ptr<Image> Portrait() {
    return Photo(2000, 3000);
}

// A zone of the page at the fractions, holding the images in order, added to the page.
inline std::shared_ptr<DropZone> AddZone(CanvasContent& page, const Images& images, double left = 0,
                                         double top = 0, double width = 1, double height = 1) {
    auto zone = DropZone::Create(page.Engine(), left, top, width, height, page.Id());
    for (const auto& image : images)
        zone->AddImage(image, {});
    page.AddChild(zone, {});
    return zone;
}

// An empty frame appended to the zone.
inline std::shared_ptr<ImageFrame> AddEmptyFrame(const std::shared_ptr<DropZone>& zone) {
    auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    frame->SetParentDZ(zone, {});
    zone->AppendFrame(frame, {});
    return frame;
}

inline Zones ZonesOf(const CanvasContent& page) {
    Zones zones;
    for (const auto& child : page.Children())
        if (auto zone = std::dynamic_pointer_cast<DropZone>(child))
            zones.push_back(std::move(zone));
    return zones;
}

inline Images ImagesOf(const DropZone& zone) {
    Images images;
    for (const auto& frame : zone.ImageFrames())
        images.push_back(frame->GetImage());
    return images;
}

// Every image placed on the page, sorted by Id, so that two placements can be compared as sets.
inline std::vector<std::string> ImageIdsOn(const CanvasContent& page) {
    std::vector<std::string> ids;
    for (const auto& zone : ZonesOf(page))
        for (const auto& image : ImagesOf(*zone))
            if (image)
                ids.push_back(image->Id().GuidString());
    std::sort(ids.begin(), ids.end());
    return ids;
}

inline int LinesContaining(const std::string& text) {
    const auto lines = AppLog::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const auto& l) { return l.find(text) != std::string::npos; }));
}

class AlbumTest : public ::testing::Test {
protected:
    AlbumTest() {
        RegisterAlbumModel(ProjectManager::Instance());
        // The catalogue is not asked: sizes come from the albums themselves.
        ProjectManager::Instance().SetPrintSizeLookup([](const Guid&) { return nullptr; });
        Random::SetShared(std::make_shared<Random>(kSeed));
    }
    ~AlbumTest() override { Random::SetShared(nullptr); }

    // A new album of that print size, open in the designer.
    static std::shared_ptr<Album> OpenAlbum(const std::shared_ptr<PrintSize>& size) {
        auto album = std::make_shared<Album>(PersistenceManager::Instance());
        album->SetPrintSize(size);
        ProjectManager::Instance().SetCurrentAlbum(album);
        return album;
    }

    // A spread of the album, placed at the end of its pages.
    static std::shared_ptr<AlbumPage> AddSpread(Album& album) {
        auto page = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album.Id());
        album.InsertPage(album.Pages.size(), page);
        album.SetPageIndexProperties();
        return page;
    }

    static constexpr std::uint64_t kSeed = 20240501;
    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
};

// An open project whose file the albums are saved into.
class StoredAlbumTest : public AlbumTest {
protected:
    StoredAlbumTest() {
        // As at start-up: the project model's classes first, then the album's.
        RegisterProjectModel();
        RegisterAlbumModel(ProjectManager::Instance());
        project = projectfixtures::NewProjectFile(home.Documents() / "Shoots", "Smith wedding");
        ProjectManager::Instance().SetCurrentProject(project);
    }
    ~StoredAlbumTest() override { ProjectModelServices::Unregister(); }

    // The album as the project file holds it, read into a new object.
    static std::shared_ptr<Album> Reloaded(const Album& album) {
        auto loaded = std::make_shared<Album>(PersistenceManager::Instance(), album.Id());
        loaded->Load(true, nullptr);
        return loaded;
    }

    testsupport::FreshAppDatabase database;
    std::shared_ptr<Project> project;
};

// The page layout preset of the given number.
inline GlobalDefs::EnumPageLayoutPreset Preset(int value) {
    return static_cast<GlobalDefs::EnumPageLayoutPreset>(value);
}

} // namespace albumfixtures
