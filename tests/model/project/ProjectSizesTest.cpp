// Canvas sizes and room templates of the open project, and copying a lab's canvas sizes from the
// catalogue into it.
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"

#include "model/project/GallerySizes.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "platform/Thread.h"
#include "support/ColumnValues.h"

#include <future>

using projectfixtures::Photo;

namespace {

class ProjectSizesTest : public projectfixtures::ProjectFileTest {
protected:
    ProjectSizesTest() {
        // The context that reads the project's canvas sizes and rooms.
        ProjectManager::Instance();
    }
    ~ProjectSizesTest() override { PersistenceManager::SetSleep(nullptr); }

    static ProjectManager& Manager() { return ProjectManager::Instance(); }

    // A canvas size stored in the open project.
    static std::string StoreSize(const std::string& name, double width, double height) {
        auto size = std::make_shared<GD::Data::CanvasSizeData>(PersistenceManager::Instance());
        size->Name = name;
        size->SetWidth(width);
        size->SetHeight(height);
        size->SetProjectDb(true);
        size->Save(SaveFlags::None);
        return size->Id().GuidString();
    }

    static void App(const std::string& sql, const std::vector<platform::SqlValue>& values) {
        auto db = PersistenceManager::Instance().Access().AppDataDb();
        ASSERT_TRUE(db && db->Connect());
        EXPECT_TRUE(db->SQLExecute(sql, values)) << db->ErrorMessage();
        db->Close();
    }

    // A catalogue size of the lab.
    static void CatalogueSize(const std::string& lab, const std::string& id, const std::string& type,
                              const std::string& material, int active, int direct, const std::string& name) {
        App("INSERT INTO PrintSize (Id, VendorId, ProductType, GroupTag, Active, Direct, Width, Height, "
            "Units, "
            "Dpi, Name) VALUES (?, ?, ?, ?, ?, ?, 20, 16, 'Inches', 300, ?)",
            {id, lab, type, material, std::int64_t{active}, std::int64_t{direct}, name});
    }

    // The names of the lab's sizes in the open project, in name order.
    std::vector<std::string> ProjectSizeNames(const std::string& lab) const {
        auto db = OpenFile(*project->ProjectDbFile);
        return testsupport::ColumnValues(*db, "SELECT Name FROM PrintSize WHERE VendorId = ? ORDER BY Name",
                                         {lab});
    }

    std::shared_ptr<Project> project;
    testsupport::FreshSingletons singletons;
};

TEST_F(ProjectSizesTest, ACanvasSizeIsReadByItsIdFromTheOpenProject) {
    project = NewProjectFile();
    const auto id = StoreSize("Gallery Wrap 20x16", 20, 16);
    const auto size = Manager().GetCanvasSize(Guid(id));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->Id().GuidString(), id);
    EXPECT_EQ(size->Name, "Gallery Wrap 20x16");
    EXPECT_EQ(size->Width(), 20);

    // No id and an id no row has: nothing, and nothing worth an error line.
    const auto lines = AppLog::Lines().size();
    EXPECT_EQ(Manager().GetCanvasSize(Guid(true)), nullptr);
    EXPECT_EQ(Manager().GetCanvasSize(Guid()), nullptr);
    EXPECT_EQ(AppLog::Lines().size(), lines);
}

TEST_F(ProjectSizesTest, ACanvasSizeReadWaitsOutAWriterHoldingTheFile) {
    project = NewProjectFile();
    const auto id = StoreSize("Before", 20, 16);
    std::promise<void> holding;
    std::promise<void> release;
    platform::Thread writer("CanvasSizeWriter");
    writer.Start([&](std::stop_token) {
        auto db = OpenFile(*project->ProjectDbFile);
        EXPECT_TRUE(db->BeginTransaction());
        EXPECT_TRUE(db->SQLExecute("UPDATE PrintSize SET Name = 'After' WHERE Id = ?", {id}));
        holding.set_value();
        release.get_future().wait();
        EXPECT_TRUE(db->Commit());
    });
    holding.get_future().wait();
    int pauses = 0;
    const auto finishWriter = [&] {
        release.set_value();
        writer.Join();
    };
    PersistenceManager::SetSleep([&](int) {
        if (pauses++ == 0)
            finishWriter();
    });

    const auto size = Manager().GetCanvasSize(Guid(id));
    if (pauses == 0)
        finishWriter(); // the read did not wait
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->Name, "After");
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(Logged("Company Print Sizes"));
}

TEST_F(ProjectSizesTest, WithoutAnOpenProjectTheReadersAnswerNothingAndLeaveTheLockFree) {
    EXPECT_EQ(Manager().GetCanvasSize(Guid()), nullptr);
    EXPECT_EQ(Manager().GetGalleryWallTemplate(Guid()), nullptr);
    EXPECT_FALSE(PersistenceManager::Instance().Access().ProjDbLock().Locked());
}

TEST_F(ProjectSizesTest, AProjectFileThatCannotBeOpenedGivesNoRoomTemplate) {
    project = NewProjectFile();
    // Overwritten in place, the very file opened no longer reads as a database; no connection
    // kept from before answers from what it read then.
    const auto file = project->ProjectDbFile->NativePath();
    testsupport::WriteFile(file, "not a database");
    Manager().Storage().Connections->CloseDatabaseConnections(file);

    EXPECT_EQ(Manager().GetGalleryWallTemplate(Guid()), nullptr);
    const auto lines = AppLog::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("ProjectManager | Could Not Connect to Project Database") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_FALSE(PersistenceManager::Instance().Access().ProjDbLock().Locked());
}

TEST_F(ProjectSizesTest, ARoomTemplateComesWithItsRoomPicture) {
    project = NewProjectFile();
    const auto room = std::make_shared<GD::Data::WallTemplateData>(
        PersistenceManager::Instance(), Photo(64, 48), Photo(32, 24), 0, 0, 3000, 0, 170, 0.3, 0.7, 0.2, 0.6,
        Guid().GuidString());
    room->Units = "Inches";
    room->Save(SaveFlags::None);

    const auto read = Manager().GetGalleryWallTemplate(room->Id());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Id(), room->Id());
    EXPECT_EQ(read->SegmentLength(), 170);
    EXPECT_EQ(read->PreferredAreaTop, 0.2);
    // Measured from the size the row's photograph declares, which is decoded only when asked for.
    EXPECT_EQ(read->HeldBackgroundImage(), nullptr);
    EXPECT_DOUBLE_EQ(read->Width(), 64 * 170.0 / 3000);
    EXPECT_EQ(read->HeldBackgroundImage(), nullptr);
    ASSERT_NE(read->BackgroundImage(), nullptr);
    EXPECT_EQ(read->BackgroundImage()->Width(), 64);

    EXPECT_EQ(Manager().GetGalleryWallTemplate(Guid()), nullptr);
    EXPECT_EQ(Manager().GetGalleryWallTemplate(Guid(true)), nullptr);
    EXPECT_FALSE(PersistenceManager::Instance().Access().ProjDbLock().Locked());
}

TEST_F(ProjectSizesTest, ALabsCanvasSizesAreCopiedIntoTheProjectOncePerSize) {
    project = NewProjectFile();
    const std::string lab = Guid().GuidString();
    App("INSERT INTO Company (Id, Name, Active, Direct) VALUES (?, 'Wallworks', 1, 1)", {lab});
    CatalogueSize(lab, Guid().GuidString(), "CANVAS", "Wrap", 1, 1, "Wrap direct");
    CatalogueSize(lab, Guid().GuidString(), "CANVAS", "Wrap", 1, 0, "Wrap lab");
    const std::string metal = Guid().GuidString();
    CatalogueSize(lab, metal, "METALPRINT", "Brushed", 1, 0, "Metal");
    CatalogueSize(lab, Guid().GuidString(), "CANVAS", "Wrap", 0, 1, "Retired in the catalogue");
    CatalogueSize(lab, Guid().GuidString(), "ALBUM", "Wrap", 1, 1, "An album size");
    // A size copied earlier that the lab no longer offers.
    Execute(*project->ProjectDbFile, "INSERT INTO PrintSize (Id, VendorId, Name) VALUES (?, ?, 'Old copy')",
            {Guid().GuidString(), lab});
    const Company company{PersistenceManager::Instance(), Guid(lab)};

    GallerySizes::UpdateProjectGallerySizes(Manager().Settings(), company, true);
    EXPECT_EQ(ProjectSizeNames(lab), (std::vector<std::string>{"Old copy", "Wrap direct"}));

    GallerySizes::UpdateProjectGallerySizes(Manager().Settings(), company, false);
    App("UPDATE PrintSize SET Name = 'Metal renamed' WHERE Id = ?", {metal});
    GallerySizes::UpdateProjectGallerySizes(Manager().Settings(), company, false);
    EXPECT_EQ(ProjectSizeNames(lab),
              (std::vector<std::string>{"Metal renamed", "Old copy", "Wrap direct", "Wrap lab"}));
}

} // namespace
