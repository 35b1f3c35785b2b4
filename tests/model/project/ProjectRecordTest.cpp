// The project record in its own project file, and the previews built from a record or a file.
#include "support/ProjectFileFixture.h"

#include "core/types/FException.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

using projectfixtures::Photo;
using projectfixtures::SubProjectRow;

namespace {

class ProjectRecordFile : public projectfixtures::ProjectFileTest {
protected:
    static void SaveImages(int count) {
        for (int i = 0; i < count; ++i) {
            const auto name = "IMG_" + std::to_string(1000 + i) + ".jpg";
            Image image(PersistenceManager::Instance(), Photo(40, 30), name, "/photos/" + name,
                        Date::FromSQLDateTimeUtc("2024-01-01"));
            image.Save(SaveFlags::None);
        }
    }
    static void SaveSubProject(std::int32_t type, const std::string& name) {
        SubProjectRow item(PersistenceManager::Instance());
        item.Type = type;
        item.Name = name;
        item.Save(SaveFlags::None);
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<PersistentObject>>& items) {
        std::vector<std::string> names;
        for (const auto& item : items) {
            if (const auto image = std::dynamic_pointer_cast<Image>(item))
                names.push_back(image->FileName());
            else if (const auto row = std::dynamic_pointer_cast<SubProjectRow>(item))
                names.push_back(row->Name);
        }
        return names;
    }
};

} // namespace

TEST(ProjectRecord, NewRecords) {
    const Project first(PersistenceManager::Instance());
    const Project second(PersistenceManager::Instance());
    EXPECT_NE(first.Id(), second.Id());
    EXPECT_FALSE(first.Id().IsEmpty());
    EXPECT_TRUE(first.ProjectDb());
    EXPECT_EQ(first.Desc, ".");
    EXPECT_EQ(first.Name, "");
    EXPECT_TRUE(first.CreatedBy.IsEmpty());
    EXPECT_EQ(first.CreatedDate, std::nullopt);
    EXPECT_EQ(first.LastModified, std::nullopt);
    EXPECT_EQ(first.Thumb, nullptr);
    EXPECT_EQ(first.ProjectDbFile, std::nullopt);

    const Project named(PersistenceManager::Instance(), std::string("Smith wedding"));
    EXPECT_EQ(named.Name, "Smith wedding");
    EXPECT_EQ(named.Desc, ".");

    const Guid id("0a1b2c3d-0000-4000-8000-00000000abcd");
    EXPECT_EQ(Project(PersistenceManager::Instance(), id).Id(),
              Project(PersistenceManager::Instance(), id).Id());
}

TEST_F(ProjectRecordFile, FirstSaveCreatesTheFileAndTheRecordReadsBackFromIt) {
    auto project = std::make_shared<Project>(PersistenceManager::Instance(), std::string("Smith wedding"));
    project->Desc = "June, in the garden";
    project->Thumb = Photo(64, 48);
    project->LastModified = Date::FromSQLDateTimeUtc("2025-06-01 09:15:00");
    const platform::FolderItem file(Folder() / "Smith wedding.osd");
    project->ProjectDbFile = file;
    project->Save(SaveFlags::None);

    ASSERT_TRUE(file.Exists());
    EXPECT_EQ(DatabaseManager::Instance().ProjectDataFile(), file);
    EXPECT_EQ(Text(file, "SELECT COUNT(*) FROM Project"), "1");
    const auto created = Text(file, "SELECT CreateDate FROM Project");
    EXPECT_NE(created, "");

    const auto read = std::dynamic_pointer_cast<Project>(PersistenceManager::Instance().GetProject(file));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Id(), project->Id());
    EXPECT_EQ(read->Name, "Smith wedding");
    EXPECT_EQ(read->Desc, "June, in the garden");
    EXPECT_EQ(read->LastModified, project->LastModified);
    EXPECT_NE(read->CreatedDate, std::nullopt);
    EXPECT_TRUE(read->CreatedBy.IsEmpty());
    ASSERT_NE(read->Thumb, nullptr);
    EXPECT_EQ(read->Thumb->Width(), 64);
    EXPECT_EQ(read->ProjectDbFile, file); // the reader knows the file

    // Saving again updates the one row and keeps the date the file was created.
    project->Name = "Smith & Jones wedding";
    project->Save(SaveFlags::None);
    EXPECT_EQ(Text(file, "SELECT COUNT(*) || '/' || Name FROM Project"), "1/Smith & Jones wedding");
    EXPECT_EQ(Text(file, "SELECT CreateDate FROM Project"), created);
}

TEST_F(ProjectRecordFile, TheFileIsNotPartOfTheRow) {
    const auto project = NewProjectFile("Portraits");
    Project loaded(PersistenceManager::Instance(), project->Id());
    loaded.Load(false, nullptr);
    EXPECT_EQ(loaded.Name, "Portraits");
    EXPECT_EQ(loaded.ProjectDbFile, std::nullopt);
}

TEST_F(ProjectRecordFile, PreviewHoldsAtMostFifteenImagesAndEverySubProject) {
    const auto project = NewProjectFile();
    SaveImages(17);
    SaveSubProject(0, "Album");
    SaveSubProject(2, "Brander");

    const ProjectPreview preview(project);
    EXPECT_EQ(preview.Project(), project);
    EXPECT_EQ(preview.Id(), project->Id());
    EXPECT_EQ(preview.Name(), "Smith wedding");
    ASSERT_EQ(preview.Images().size(), 15u);
    const auto image = std::dynamic_pointer_cast<Image>(preview.Images()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FileName(), "IMG_1000.jpg");
    ASSERT_NE(image->Thumb(), nullptr);
    EXPECT_EQ(image->Proxy(), nullptr);
    EXPECT_EQ(Names(preview.SubProjects()), (std::vector<std::string>{"Album", "Brander"}));
}

// The open project's previews read their images when first shown: those saved after the preview
// was made are there, with their thumbnails, where a preview read at once has none.
TEST_F(ProjectRecordFile, APreviewReadOnFirstUseShowsTheImagesSavedBeforeItIsShown) {
    const auto project = NewProjectFile();
    const ProjectPreview atOnce(project);
    const ProjectPreview onFirstUse(project, ProjectPreview::ImagesRead::OnFirstUse);
    SaveImages(17);

    EXPECT_TRUE(atOnce.Images().empty());
    ASSERT_EQ(onFirstUse.Images().size(), 15u);
    const auto image = std::dynamic_pointer_cast<Image>(onFirstUse.Images()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FileName(), "IMG_1000.jpg");
    EXPECT_NE(image->Thumb(), nullptr);
}

TEST_F(ProjectRecordFile, PreviewFromTheFileOfAnEmptyProject) {
    const auto project = NewProjectFile();
    const ProjectPreview preview(project->Engine(), *project->ProjectDbFile);
    const auto read = std::dynamic_pointer_cast<Project>(preview.Project());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Id(), project->Id());
    EXPECT_EQ(preview.Name(), "Smith wedding");
    EXPECT_TRUE(preview.Images().empty());
    EXPECT_TRUE(preview.SubProjects().empty());
}

TEST_F(ProjectRecordFile, PreviewIsASnapshotUntilItsArraysAreReadAgain) {
    const auto project = NewProjectFile();
    ProjectPreview preview(project);

    project->Name = "Renamed";
    project->Save(SaveFlags::None);
    SaveImages(1);
    SaveSubProject(1, "Collage");
    EXPECT_TRUE(preview.Images().empty());
    EXPECT_TRUE(preview.SubProjects().empty());

    preview.UpdateImages();
    preview.UpdateSubProjects();
    EXPECT_EQ(Names(preview.Images()), (std::vector<std::string>{"IMG_1000.jpg"}));
    EXPECT_EQ(Names(preview.SubProjects()), (std::vector<std::string>{"Collage"}));
    EXPECT_EQ(preview.Name(), "Smith wedding");
}

TEST_F(ProjectRecordFile, PreviewOfANewRecordWithoutItsFileYetIsEmpty) {
    auto project = std::make_shared<Project>(PersistenceManager::Instance(), std::string("Not saved"));
    project->ProjectDbFile = platform::FolderItem(Folder() / "Not saved.osd");
    const ProjectPreview preview(project);
    EXPECT_EQ(preview.Name(), "Not saved");
    EXPECT_TRUE(preview.Images().empty());
    EXPECT_TRUE(preview.SubProjects().empty());
    EXPECT_FALSE(project->ProjectDbFile->Exists()); // reading made no file
}

TEST_F(ProjectRecordFile, PreviewWithoutARecordRaises) {
    EXPECT_THROW(ProjectPreview{std::shared_ptr<PersistentObject>()}, FException);

    const auto project = NewProjectFile();
    Execute(*project->ProjectDbFile, "DELETE FROM Project");
    EXPECT_THROW((ProjectPreview{project->Engine(), *project->ProjectDbFile}), FException);

    const auto notes = Folder() / "notes.osd";
    testsupport::WriteFile(notes, "not a database");
    EXPECT_THROW((ProjectPreview{project->Engine(), platform::FolderItem(notes)}), FException);
}

namespace {

TEST_F(ProjectRecordFile, SettingTheOpenProjectMakesAFreshPreviewAndAllowsExport) {
    auto& manager = ProjectManager::Instance();
    const auto project = NewProjectFile();
    manager.Export().SetDisallowExport(true);
    manager.SetCurrentProject(project);
    EXPECT_EQ(manager.CurrentProject(), project);
    const auto first = manager.CurrentProjectPreview();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Project(), project);
    EXPECT_FALSE(manager.Export().DisallowExport());

    // Setting the same project again still summarises it anew.
    manager.SetCurrentProject(project);
    EXPECT_NE(manager.CurrentProjectPreview(), first);

    manager.SetCurrentProject<Project>(nullptr);
    EXPECT_EQ(manager.CurrentProject(), nullptr);
    EXPECT_EQ(manager.CurrentProjectPreview(), nullptr);
}

} // namespace
