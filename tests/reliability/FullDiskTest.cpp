// Writes that run out of room (a small file system filled up, where the machine lets the test
// mount one, and the file size limit of the writing process) report the failure and leave the
// file as it was; a project on a full disk opens all the same and says why it cannot be saved.
#include "ChildProcess.h"
#include "PageGenerationsFixture.h"

#include "core/events/EventManager.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "model/project/Project.h"
#include "model/project/ProjectModelRegistration.h"
#include "online/orders/Manifest.h"
#include "persistence/databases/FileCopy.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/ColumnValues.h"
#include "support/LegacyProjectDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallFileSystem.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

using namespace reliability;
using testsupport::SmallFileSystem;

namespace {

enum Outcome { kRaised = 0, kNoError = 1, kOtherError = 2, kRaisedWithoutMessage = 3 };

template <typename Write> int Outcome(Write write) {
    try {
        write();
    } catch (const FException& e) {
        return e.Message().empty() ? kRaisedWithoutMessage : kRaised;
    } catch (...) {
        return kOtherError;
    }
    return kNoError;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class FullDisk : public PageGenerationsTest {
protected:
    // A small file system over the projects folder, which then holds no file and no file is
    // current; nullptr, with the system's reason, when the machine refuses the mount.
    std::unique_ptr<SmallFileSystem> MountOverProjects(std::size_t bytes, std::string& refusal) {
        testsupport::Connections()->CloseAllDatabaseConnections();
        Manager().SetProjectDataFile(std::nullopt);
        return SmallFileSystem::Mount(ProjectFile().parent_path(), bytes, refusal);
    }
    std::filesystem::path Filler() const { return ProjectFile().parent_path() / "filler"; }
    std::filesystem::path Backup() const {
        return ProjectFile().parent_path() / "Backup_Wedding_v30_1KB.osd";
    }
    static std::string Rating(const std::filesystem::path& file) {
        platform::SQLiteDatabase db(testsupport::Connections(), file,
                                    DatabaseKeys::Derived(DatabaseKeys::ProjectKey()));
        db.SetReadOnly(true);
        if (!db.Connect())
            return "cannot connect: " + db.ErrorMessage();
        return testsupport::FirstValue(db, "SELECT Rating FROM Images WHERE Id = ?",
                                       {std::string(testsupport::kPreviousReleasePhotoId)});
    }

    testsupport::ScopedDialogs dialogs;
    EventManager bus;
};

TEST_F(FullDisk, ASaveOnAFullFileSystemRaisesAndLeavesTheLastSaveOpenable) {
    // The project file is made again on a small file system mounted over its folder.
    std::string refusal;
    auto disk = MountOverProjects(4 << 20, refusal);
    if (!disk)
        GTEST_SKIP() << "this machine does not let the test mount a small file system: " << refusal;
    const auto info = Info(ProjectFile());
    Manager().CreateProjectDatabase(info);
    ASSERT_TRUE(Manager().LoadProjectDatabase(&info));
    auto page = MakePage(20);
    page->Save(SaveFlags::None);
    const auto filler = ProjectFile().parent_path() / "filler";
    disk->Fill(filler, 32 * 1024);

    for (int i = 0; i < 4000; ++i)
        page->AddChild(DropZone::Create(page->Engine(), 0, 0, 0.5, 0.5, page->Id()), {});
    SetGeneration(*page, 1);
    // Kept to be made again, never reported as done.
    EXPECT_EQ(page->Save(SaveFlags::None), WriteOutcome::Pending);
    const auto problems = PersistenceManager::Instance().Kept().Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Reason, PendingWrites::Cause::DiskFull) << problems[0].Detail;

    EXPECT_EQ(IntegrityCheck(), "ok");
    EXPECT_EQ(Manager().ProjectFileProblem(platform::FolderItem(ProjectFile())), "");
    const auto stored = StoredPage(page->Id());
    EXPECT_EQ(stored.generation, 0);
    EXPECT_EQ(stored.zones, 20);

    // Once there is room again, the same save goes through.
    std::filesystem::remove(filler);
    testsupport::Connections()->CloseAllDatabaseConnections();
    page->Save(SaveFlags::None);
    const auto saved = StoredPage(page->Id());
    EXPECT_EQ(saved.generation, 1);
    EXPECT_EQ(saved.zones, 4020);
}

TEST_F(FullDisk, AProjectOpensOnAFullDiskAsItIsSaysWhyItCannotBeSavedAndIsSavedOnceThereIsRoom) {
    RegisterProjectModel();
    struct Case {
        const char* name;
        bool previousRelease;
        const char* reason; // in what the photographer is shown
    };
    for (const Case& c : {Case{"of the previous release", true, "written by an earlier version"},
                          Case{"of this version", false, "is full. Free some space on it"}}) {
        SCOPED_TRACE(c.name);
        std::string refusal;
        auto disk = MountOverProjects(4 << 20, refusal);
        if (!disk)
            GTEST_SKIP() << "this machine does not let the test mount a small file system: " << refusal;
        if (c.previousRelease) {
            testsupport::WritePreviousReleaseProject(testsupport::Connections(), ProjectFile());
        } else {
            auto info = Info(ProjectFile());
            info.Id = Guid();
            Manager().CreateProjectDatabase(info);
            // Last opened some days ago, with a page of a deleted album left over, which an open
            // removes when it can.
            platform::SQLiteDatabase db(testsupport::Connections(), ProjectFile(),
                                        DatabaseKeys::Derived(DatabaseKeys::ProjectKey()));
            ASSERT_TRUE(
                db.Connect() && db.SQLExecute("UPDATE Project SET LastModified = '2026-06-02 10:00:00'") &&
                db.SQLExecute("INSERT INTO Page (Id, ProjectItem) VALUES ('orphan', 'no-such-album')"));
        }
        testsupport::Connections()->CloseAllDatabaseConnections();
        const auto original = testsupport::ReadFile(ProjectFile());
        disk->Fill(Filler(), 0);
        auto& projects = ProjectManager::Instance();
        const platform::FolderItem file(ProjectFile());

        ASSERT_TRUE(projects.Open(file, false));
        ASSERT_NE(projects.CurrentProject(), nullptr);
        auto shown = dialogs->ShownDialogs();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().message, Extensions::ReplaceFirst(ProjectManager::kProjectCannotBeSaved, "{0}",
                                                                 projects.CurrentProject()->Name));
        EXPECT_NE(shown.back().explanation.find(ProjectFile().string()), std::string::npos)
            << shown.back().explanation;
        EXPECT_NE(shown.back().explanation.find(c.reason), std::string::npos) << shown.back().explanation;
        testsupport::Connections()->CloseAllDatabaseConnections();
        EXPECT_TRUE(testsupport::ReadFile(ProjectFile()) == original) << "the open wrote to the file";

        // Once there is room, the next save goes through; an earlier release's file is kept as it
        // was first.
        std::filesystem::remove(Filler());
        projects.SaveProject("Saving");
        EXPECT_EQ(dialogs->ShownDialogs().size(), shown.size()) << dialogs->ShownDialogs().back().explanation;
        if (c.previousRelease) {
            EXPECT_TRUE(testsupport::ReadFile(Backup()) == original)
                << "the backup is not the file as it was";
            const auto photo = projects.GetImage(Guid(testsupport::kPreviousReleasePhotoId));
            ASSERT_NE(photo, nullptr);
            photo->SetRating(4);
            EXPECT_EQ(Extensions::SaveRating(*photo), WriteOutcome::Written);
            EXPECT_EQ(Rating(ProjectFile()), "4");
        }
        projects.CloseProject();
        disk.reset();
    }
}

// Every save that reports to the photographer (File > Save, and the one made before closing) says
// in their words that the disk is full and what to do, never what the database said.
TEST_F(FullDisk, ASaveOnAFullDiskSaysSoInThePhotographersWordsWhereverItReports) {
    RegisterProjectModel();
    struct Case {
        const char* name;
        std::function<void(ProjectManager&)> save;
    };
    for (const Case& c :
         {Case{"File > Save", [](ProjectManager& projects) { projects.SaveProject("Saving"); }},
          Case{"closing", [this](ProjectManager& projects) {
                   dialogs->QueueAnswer(1); // Close Without Saving
                   projects.CloseProject();
               }}}) {
        SCOPED_TRACE(c.name);
        std::string refusal;
        auto disk = MountOverProjects(4 << 20, refusal);
        if (!disk)
            GTEST_SKIP() << "this machine does not let the test mount a small file system: " << refusal;
        auto info = Info(ProjectFile());
        info.Id = Guid();
        Manager().CreateProjectDatabase(info);
        testsupport::Connections()->CloseAllDatabaseConnections();
        auto& projects = ProjectManager::Instance();
        ASSERT_TRUE(projects.Open(platform::FolderItem(ProjectFile()), false));
        const auto before = dialogs->ShownDialogs().size();
        disk->Fill(Filler(), 0);
        // A change that needs room.
        projects.CurrentProject()->Desc = std::string(1 << 20, 'x');

        c.save(projects);
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(
            shown.back().message.rfind("The disk that holds the project file \"Wedding.osd\" is full", 0), 0u)
            << shown.back().message;
        EXPECT_EQ(shown.back().message.find("SQL"), std::string::npos) << shown.back().message;
        EXPECT_NE(shown.back().explanation.find("Free some space on that disk"), std::string::npos)
            << shown.back().explanation;
        std::filesystem::remove(Filler());
        PersistenceManager::Instance().Kept().Forget(ProjectFile());
        // Closed without the change, whatever the small disk still refuses of it.
        dialogs->QueueAnswer(1);
        projects.CloseProject();
        dialogs->DropQueued();
        disk.reset();
    }
}

TEST_F(FullDisk, WhileAnEarlierReleasesFileCannotBeBackedUpNothingIsWrittenToIt) {
    RegisterProjectModel();
    std::string refusal;
    auto disk = MountOverProjects(4 << 20, refusal);
    if (!disk)
        GTEST_SKIP() << "this machine does not let the test mount a small file system: " << refusal;
    testsupport::WritePreviousReleaseProject(testsupport::Connections(), ProjectFile());
    const auto original = testsupport::ReadFile(ProjectFile());
    // Room for a small write, not for a copy of the file.
    disk->Fill(Filler(), original.size() / 2);
    auto& projects = ProjectManager::Instance();
    ASSERT_TRUE(projects.Open(platform::FolderItem(ProjectFile()), false));
    const auto photo = projects.GetImage(Guid(testsupport::kPreviousReleasePhotoId));
    ASSERT_NE(photo, nullptr);

    photo->SetRating(5);
    EXPECT_EQ(Extensions::SaveRating(*photo), WriteOutcome::Pending);
    const auto held = Manager().ProjectWritesHeld();
    EXPECT_NE(held.find("Free at least"), std::string::npos) << held;
    // The save waits with the rating, for the reason the photographer was told.
    EXPECT_EQ(projects.CurrentProject()->Save(SaveFlags::None), WriteOutcome::Pending)
        << "a save into a file that could not be backed up was let through";
    const auto waiting = PersistenceManager::Instance().Kept().Problems();
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ(waiting.front().Detail, held);
    testsupport::Connections()->CloseAllDatabaseConnections();
    EXPECT_TRUE(testsupport::ReadFile(ProjectFile()) == original) << "the file was written without a backup";
    EXPECT_FALSE(std::filesystem::exists(Backup()));

    std::filesystem::remove(Filler());
    projects.CurrentProject()->Save(SaveFlags::None);
    EXPECT_EQ(Manager().ProjectWritesHeld(), "");
    EXPECT_TRUE(testsupport::ReadFile(Backup()) == original);
    EXPECT_EQ(Extensions::SaveRating(*photo), WriteOutcome::Written);
    EXPECT_EQ(Rating(ProjectFile()), "5");
    projects.CloseProject();
}

TEST_F(FullDisk, OnANearlyFullDiskAFileKeepsItsPagesWithoutASaveCopyingItAgain) {
    std::string refusal;
    auto disk = MountOverProjects(8 << 20, refusal);
    if (!disk)
        GTEST_SKIP() << "this machine does not let the test mount a small file system: " << refusal;
    testsupport::WritePreviousReleaseProject(testsupport::Connections(), ProjectFile());
    const auto info = Info(ProjectFile());
    ASSERT_TRUE(Manager().LoadProjectDatabase(&info));
    ASSERT_TRUE(std::filesystem::exists(Backup()));
    auto page = MakePage(2000);
    page->Save(SaveFlags::None);
    testsupport::Connections()->CloseAllDatabaseConnections();
    // Room for the photographer's small changes, not for a copy of the file.
    disk->Fill(Filler(), std::filesystem::file_size(ProjectFile()) / 2);

    AppLog::ResetForTesting();
    for (int rating = 1; rating <= 3; ++rating) {
        SCOPED_TRACE("rated " + std::to_string(rating));
        platform::SQLiteDatabase db(testsupport::Connections(), ProjectFile(),
                                    DatabaseKeys::Derived(DatabaseKeys::ProjectKey()));
        ASSERT_TRUE(db.Connect() &&
                    db.SQLExecute("UPDATE Images SET Rating = ? WHERE Id = ?",
                                  {std::int64_t{rating}, std::string(testsupport::kPreviousReleasePhotoId)}))
            << db.ErrorMessage();
        db.Close();
        page->Save(SaveFlags::None);
        EXPECT_EQ(Rating(ProjectFile()), std::to_string(rating));
    }
    EXPECT_EQ(PageSize(ProjectFile()), platform::kLegacyDatabasePageSize);
    int waits = 0;
    for (const auto& line : AppLog::Lines()) {
        EXPECT_EQ(line.find("PROJDB: Writing Wedding.osd"), std::string::npos) << line;
        waits += line.find("keeps its pages of 1 KB until its disk has") != std::string::npos;
    }
    EXPECT_EQ(waits, 1);

    std::filesystem::remove(Filler());
    page->Save(SaveFlags::None);
    EXPECT_EQ(PageSize(ProjectFile()), platform::kDatabasePageSize);
    EXPECT_EQ(StoredPage(page->Id()).zones, 2000);
    EXPECT_EQ(Rating(ProjectFile()), "3");
}

TEST_F(FullDisk, AFileToUpdateIsRefusedUntouchedOnAFullDiskSayingSo) {
    std::string refusal;
    auto disk = MountOverProjects(4 << 20, refusal);
    if (!disk)
        GTEST_SKIP() << "this machine does not let the test mount a small file system: " << refusal;
    testsupport::WriteFirstReleaseProject(testsupport::Connections(), ProjectFile());
    const auto original = testsupport::ReadFile(ProjectFile());
    disk->Fill(Filler(), 0);
    const auto info = Info(ProjectFile());
    try {
        Manager().LoadProjectDatabase(&info);
        ADD_FAILURE() << "a file was updated without its backup";
    } catch (const FException& e) {
        EXPECT_NE(
            e.Message().find("The disk that holds the project file " + ProjectFile().string() + " is full"),
            std::string::npos)
            << e.Message();
    }
    testsupport::Connections()->CloseAllDatabaseConnections();
    EXPECT_TRUE(testsupport::ReadFile(ProjectFile()) == original);
}

TEST_F(FullDisk, ACopyThatRunsOutOfRoomSaysTheDiskIsFullAndLeavesNothing) {
    const auto source = home.Root() / "large.bin";
    testsupport::WriteFile(source, std::string(2 << 20, 'x'));
    std::string refusal;
    auto disk = MountOverProjects(1 << 20, refusal);
    if (!disk)
        GTEST_SKIP() << "this machine does not let the test mount a small file system: " << refusal;
    std::error_code error;
    EXPECT_FALSE(FileCopy::CopyThroughTemporary(source, ProjectFile().parent_path() / "copy.bin", error));
    EXPECT_TRUE(FileCopy::IsDiskFull(error)) << error.message();
    EXPECT_EQ(FolderEntries(ProjectFile().parent_path()), std::vector<std::string>{});
}

TEST_F(FullDisk, AProjectSaveThatCannotGrowTheFileRaisesAndLeavesTheLastSave) {
    auto page = MakePage(20);
    page->Save(SaveFlags::None);
    testsupport::Connections()->CloseAllDatabaseConnections();
    const auto size = std::filesystem::file_size(ProjectFile());

    ChildProcess child([&](int) {
        ChildProcess::LimitFileSize(size);
        for (int i = 0; i < 4000; ++i)
            page->AddChild(DropZone::Create(page->Engine(), 0, 0, 0.5, 0.5, page->Id()), {});
        SetGeneration(*page, 1);
        return page->Save(SaveFlags::None) == WriteOutcome::Pending ? kRaised : kNoError;
    });
    EXPECT_EQ(child.Wait(), kRaised) << "kept, not reported as done";

    EXPECT_EQ(IntegrityCheck(), "ok");
    const auto stored = StoredPage(page->Id());
    EXPECT_EQ(stored.generation, 0);
    EXPECT_EQ(stored.zones, 20);
}

TEST(FullDiskExport, AnExportThatCannotBeWrittenRaisesAndLeavesTheOldFileAlone) {
    testsupport::TempHome home;
    const auto folder = home.Root() / "Export";
    std::filesystem::create_directories(folder);
    const auto target = folder / "Page 1.jpg";
    JpgExporter exporter;
    exporter.SaveFile(platform::FolderItem(target), ImageHelper::CreateLargePicture(32, 24, false), 300);
    const auto before = testsupport::ReadFile(target);

    ChildProcess child([&](int) {
        ChildProcess::LimitFileSize(before.size() + 1024);
        auto picture = ImageHelper::CreateLargePicture(1200, 900, false);
        picture->SetForeColor(0x00C08040);
        picture->FillOval(0, 0, 1200, 900);
        return Outcome([&] { exporter.SaveFile(platform::FolderItem(target), picture, 300); });
    });
    EXPECT_EQ(child.Wait(), kRaised);
    EXPECT_EQ(testsupport::ReadFile(target), before);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"Page 1.jpg"}) << "a partial file was left";
}

TEST(FullDiskManifest, AManifestThatCannotBeWrittenRaisesAndLeavesTheOldOneAlone) {
    testsupport::TempHome home;
    Manifest manifest;
    manifest.OrderId = "o-1";
    manifest.WriteManifest(GlobalDefs::UploadStatus::Pending);
    const auto folder = AppConfig::OrdersFolder().NativePath() / "o-1";
    const auto before = testsupport::ReadFile(folder / Manifest::kFileName);

    ChildProcess child([&](int) {
        ChildProcess::LimitFileSize(before.size() + 100);
        Manifest bigger;
        bigger.OrderId = "o-1";
        bigger.Files.assign(200, platform::JSONItem::Parse(R"({"fileData":"page.jpg","posX":0.25})"));
        return Outcome([&] { bigger.WriteManifest(GlobalDefs::UploadStatus::Uploading); });
    });
    EXPECT_EQ(child.Wait(), kRaised);
    EXPECT_EQ(testsupport::ReadFile(folder / Manifest::kFileName), before);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"manifest.json"}) << "a partial file was left";
}
