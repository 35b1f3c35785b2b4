#pragma once
// Galleries for the gallery model's tests: canvas sizes, rooms whose photograph measures a given
// size in inches, walls in them and frames hung on them, over fresh singletons; and an
// open project file, with the gallery registered as at start-up, for the tests that store.
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryModelRegistration.h"
#include "gallery/data/WallData.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/ProjectModelServices.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/ColumnValues.h"
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace galleryfixtures {

using GD::Data::CanvasData;
using GD::Data::CanvasSizeData;
using GD::Data::FrameData;
using GD::Data::WallData;
using GD::Data::WallTemplateData;

// A wall-art size of that full size in inches at 300 dpi. Like every record these helpers make,
// it is stored through the test program's engine.
inline std::shared_ptr<CanvasSizeData> Size(double width, double height, const std::string& type = "CANVAS",
                                            double innerBleed = 0, double outerBleed = 0) {
    auto size = std::make_shared<CanvasSizeData>(PersistenceManager::Instance());
    size->SetWidth(width);
    size->SetHeight(height);
    size->ProductType = type;
    size->SetInnerBleed(innerBleed);
    size->SetOuterBleed(outerBleed);
    return size;
}

// A room width x height inches large, its photograph 10 pixels to the inch, with the preferred
// area at those fractions.
inline std::shared_ptr<WallTemplateData> Room(double width, double height, double left = 0.33,
                                              double right = 0.82, double top = 0.15, double bottom = 0.45) {
    auto room = std::make_shared<WallTemplateData>(
        PersistenceManager::Instance(),
        platform::Picture::Create(static_cast<int>(width * 10), static_cast<int>(height * 10), 32), nullptr,
        0, 0, 1000, 0, 100, left, right, top, bottom, Guid().GuidString());
    return room;
}

inline std::shared_ptr<WallData> WallIn(const std::shared_ptr<WallTemplateData>& room) {
    auto wall = std::make_shared<WallData>(PersistenceManager::Instance());
    wall->SetWallTemplate(room);
    return wall;
}

// A frame whose page has that size, hung on the wall with its top-left corner at (x, y).
inline std::shared_ptr<FrameData> Hang(const std::shared_ptr<WallData>& wall,
                                       const std::shared_ptr<CanvasSizeData>& size, double x, double y) {
    auto frame = std::make_shared<FrameData>(PersistenceManager::Instance());
    frame->SetContent(std::make_shared<CanvasData>(PersistenceManager::Instance()));
    frame->Content()->SetSize(size);
    frame->SetWall(wall);
    frame->MoveTo(x, y);
    wall->AddChild(frame);
    return frame;
}

// A zone over the whole page showing the images.
inline std::shared_ptr<DropZone> Show(CanvasData& page, const std::vector<std::shared_ptr<Image>>& images) {
    auto zone = DropZone::Create(page.Engine(), 0, 0, 1, 1, page.Id());
    for (const auto& image : images)
        zone->AddImage(image, {});
    page.AddChild(zone, {});
    return zone;
}

// A photograph of that pixel size as a camera names it, in the open project's image list.
inline std::shared_ptr<Image> Photograph(const std::string& name, const std::string& folder, int width,
                                         int height) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, name, folder, std::nullopt);
    image->SetOriginalWidth(width);
    image->SetOriginalHeight(height);
    image->SetProxyPicture(platform::Picture::Create(width / 100, height / 100, 32));
    ProjectManager::Instance().ImageRecords().AddImage(image);
    return image;
}

inline int LinesContaining(const std::string& text) {
    const auto lines = AppLog::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const auto& l) { return l.find(text) != std::string::npos; }));
}

class GalleryTest : public testing::Test {
protected:
    GalleryTest() { platform::EnsureGuiApplication(); }

    static ProjectManager& Manager() { return ProjectManager::Instance(); }

    testsupport::TempHome home;
    EventManager bus;
    testsupport::FreshSingletons singletons;
};

// An open project file, with the project model and the gallery registered as at start-up.
class StoredGalleryTest : public GalleryTest {
protected:
    StoredGalleryTest() {
        RegisterProjectModel();
        RegisterGalleryModel(Manager(), [] { return SettingsManager::Instance().GetGalleryWallTemplates(); });
        project = projectfixtures::NewProjectFile(home.Documents() / "Shoots", "Smith living room");
        Manager().SetCurrentProject(project);
    }
    ~StoredGalleryTest() override {
        // The history's background saves write through the database manager this fixture's
        // database takes with it: they end first (the singletons' reset, which waits for them
        // too, comes only after this fixture's members are gone).
        History::Reset();
        ProjectModelServices::Unregister();
    }

    // The size, stored in the open project as the copy a design keeps.
    static std::shared_ptr<CanvasSizeData> Stored(std::shared_ptr<CanvasSizeData> size) {
        size->SetProjectDb(true);
        size->Save(SaveFlags::None);
        return size;
    }

    // The first column of every row the query gives on the project file.
    std::vector<std::string> Column(const std::string& sql,
                                    const std::vector<platform::SqlValue>& values = {}) const {
        return testsupport::ColumnValues(project->ProjectDbFile->NativePath(),
                                         DatabaseKeys::Derived(DatabaseKeys::ProjectKey()), sql, values);
    }
    void Execute(const std::string& sql, const std::vector<platform::SqlValue>& values = {}) const {
        platform::SQLiteDatabase db(testsupport::Connections(), project->ProjectDbFile->NativePath(),
                                    DatabaseKeys::Derived(DatabaseKeys::ProjectKey()));
        ASSERT_TRUE(db.Connect()) << db.ErrorMessage();
        ASSERT_TRUE(db.SQLExecute(sql, values)) << sql << ": " << db.ErrorMessage();
    }
    // The catalogue without the built-in lab's canvas wraps, as a sync from a service that offers no
    // wall-art sizes leaves it.
    static void WithoutWallArtSizes() {
        EXPECT_TRUE(DirectSql::RunOnDatabase(
            PersistenceManager::Instance(), false, "test", "no database", [](platform::SQLiteDatabase& db) {
                EXPECT_TRUE(db.SQLExecute("DELETE FROM PrintSize WHERE ProductType = 'CANVAS'"))
                    << db.ErrorMessage();
            }));
    }

    testsupport::FreshAppDatabase database;
    std::shared_ptr<Project> project;
};

} // namespace galleryfixtures
