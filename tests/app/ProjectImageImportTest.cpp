// Importing a folder of photographs into an open project through the readers the application
// registers: records with capture dates, thumbnails loaded after the import, the colour profile
// found in the first file, and a second import of the same files adding nothing.
#include "app/ImageRecordFiles.h"
#include "app/ImportReadAhead.h"
#include "app/ImportSummary.h"
#include "app/ImportWindow.h"
#include "app/ProjectImageServices.h"
#include "core/events/EventRecords.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/CaptureDate.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/XMPData.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/Keyword.h"
#include "model/catalogue/KeywordManager.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/DecodedThumbnails.h"
#include "model/project/Image.h"
#include "model/project/ImageEvents.h"
#include "model/project/ImageTasks.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/SaveWorker.h"
#include "platform/DragItem.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/db/SqlConnection.h"
#include "platform/db/SqlRawKeys.h"
#include "support/AppFixture.h"
#include "support/Colours.h"
#include "support/CoresNarrowed.h"
#include "support/FileOpenCounter.h"
#include "support/LoggedLines.h"
#include "support/PeakMemory.h"
#include "support/RunProgram.h"
#include "support/ScopedTimeZone.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "support/media/JpegFiles.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/ImageButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace {

using testsupport::CoresNarrowed;

class ProjectImageImport : public testsupport::RegisteredAppTest {
protected:
    ProjectImageImport() {
        // Registered as start-up registers it: the thumbnail loading asks the running application.
        std::filesystem::create_directories(Shoot());
        project = std::make_shared<Project>(PersistenceManager::Instance(), "Import");
        project->ProjectDbFile = platform::FolderItem(home.Documents() / "Import.osd");
        project->Save(SaveFlags::None);
        ProjectManager::Instance();
    }

    std::filesystem::path Shoot() const { return home.Root() / "shoot"; }
    platform::FolderItem Photo(const std::string& name, const std::string& date, const std::string& profile) {
        testsupport::FixtureJpeg photo;
        photo.width = 800;
        photo.height = 600;
        if (!date.empty())
            photo.app1 = {testsupport::MakeExif(1, date)};
        photo.icc = profile;
        testsupport::WriteFixtureJpeg(Shoot() / name, photo);
        return platform::FolderItem(Shoot() / name);
    }
    static bool LoggedError(const std::string& text) {
        for (const auto& line : testsupport::LoggedLines())
            if (line.find("ERROR") != std::string::npos && line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Reads the images' ratings and keywords from their files, as "Read Ratings And Keywords From
    // Files" does, and returns once the batch has been read.
    void ReadRatingsAndKeywords(const std::vector<std::shared_ptr<Image>>& images) {
        bool read = false;
        const auto token = std::make_shared<int>(0);
        app.EventManager().AddEventListener(
            EventListener(
                MetadataReadEvent::kId, [&](const auto&) { read = true; }, token),
            false);
        ProjectManager::Instance().ImageRecords().ReadImageMetaData(images);
        ASSERT_TRUE(platform::RunEventsUntil([&] { return read; }, std::chrono::seconds(10)));
    }
    // The import-complete event of the next import, as posted.
    std::shared_ptr<ImageImportCompleteEvent> ImportReported(const std::vector<platform::FolderItem>& files) {
        std::shared_ptr<ImageImportCompleteEvent> reported;
        const auto token = std::make_shared<int>(0);
        app.EventManager().AddEventListener(
            EventListener(
                ImageImportCompleteEvent::kId,
                [&](const auto& e) { reported = std::static_pointer_cast<ImageImportCompleteEvent>(e); },
                token),
            false);
        ProjectManager::Instance().ImageRecords().AddFiles(files, false);
        platform::RunEventsUntil([&] { return reported != nullptr; }, std::chrono::seconds(5));
        return reported;
    }

    std::shared_ptr<Project> project;
};

TEST_F(ProjectImageImport, AFolderOfPhotographsBecomesImagesWithDatesThumbnailsAndProfile) {
    const auto adobe = Photo("IMG_0002.jpg", "2019:05:06 07:08:09", AdobeRGBProfile());
    const auto older = Photo("IMG_0001.jpg", "2015:01:02 03:04:05", "");
    const auto undated = Photo("IMG_0003.jpg", "", "");
    std::ofstream(Shoot() / "notes.jpg") << "not a photograph";
    std::vector<platform::FolderItem> files{adobe, older, undated,
                                            platform::FolderItem(Shoot() / "notes.jpg")};
    int completed = -1;
    const auto token = std::make_shared<int>(0);
    app.EventManager().AddEventListener(
        EventListener(
            ImageImportCompleteEvent::kId,
            [&](const auto& e) { completed = std::static_pointer_cast<ImageImportCompleteEvent>(e)->Count; },
            token),
        false);

    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddFiles(files, true);
    ASSERT_EQ(manager.Images().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& image = manager.Images()[i];
        SCOPED_TRACE(files[i].Name());
        EXPECT_EQ(image->FileName(), files[i].Name());
        EXPECT_EQ(image->FolderPath(), files[i].NativePathText());
        EXPECT_EQ(image->OriginalWidth(), 800);
        EXPECT_EQ(image->CaptureDate(), ImageHelper::ReadCaptureDate(files[i]));
        EXPECT_EQ(image->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);
        EXPECT_EQ(image->Proxy(), nullptr) << "no proxy is held after an import";
    }
    EXPECT_EQ(manager.ImageRecords().GetColorProfile(), AdobeRGBProfile());
    EXPECT_EQ(manager.Images()[1]->GetColorProfile(), "") << "an untagged file has no profile";
    const auto byDate = manager.ImageRecords().SortedImagesByDate(nullptr);
    EXPECT_EQ(byDate[0]->FileName(), "IMG_0001.jpg");
    EXPECT_EQ(byDate[1]->FileName(), "IMG_0002.jpg");

    manager.Thumbnails().Start();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return !manager.Thumbnails().Timer().IsRunning(); },
                                         std::chrono::seconds(10)));
    for (const auto& image : manager.Images()) {
        ASSERT_NE(image->Thumb(), nullptr) << image->FileName();
        EXPECT_EQ(image->Thumb()->Height(), Image::kThumbShortSide);
        EXPECT_NEAR(image->Thumb()->Width(), 800.0 * Image::kThumbShortSide / 600, 1.0);
    }
    ASSERT_TRUE(platform::RunEventsUntil([&] { return completed >= 0; }, std::chrono::seconds(5)));
    EXPECT_EQ(completed, 3);

    // The same files again: every name is known, so they refresh their records and add none.
    manager.ImageRecords().AddFiles(files, false);
    EXPECT_EQ(manager.Images().size(), 3u);
}

TEST_F(ProjectImageImport, ThumbnailsWaitWhileTheApplicationHasCrashed) {
    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddFiles({Photo("IMG_0001.jpg", "", "")}, false);
    ASSERT_EQ(manager.Images().size(), 1u);
    app.MarkCrashed();
    manager.Thumbnails().Start();
    platform::RunEventsFor(std::chrono::milliseconds(ProjectManager::kThumbLoadPeriod * 6));
    EXPECT_EQ(manager.Thumbnails().Index(), 0);
    EXPECT_TRUE(manager.Thumbnails().Timer().IsRunning());
}

// Keywords and ratings travel both ways between the files and the project: an import brings the
// catalogue's keywords a file carries and keeps its others as the photo's file keywords, writing
// puts the project's back without touching the keywords other programs set, and reading takes the
// file's again.
TEST_F(ProjectImageImport, KeywordsAndRatingsTravelBetweenFilesAndTheProject) {
    auto& keywords = KeywordManager::Instance();
    keywords.Refresh(); // the project here was not opened through the manager
    const auto photo = Photo("IMG_0001.jpg", "", "");
    {
        ImageHelper::XMPData xmp(photo.NativePath());
        xmp.Open();
        xmp.SetRating(3);
        for (const auto* name : {"Aunt Mary", "ceremony", "Panorama", "golden hour", "aunt mary"})
            xmp.AddKeyword(name);
        xmp.Save();
    }
    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddFiles({photo}, false);
    ASSERT_EQ(manager.Images().size(), 1u);
    const auto image = manager.Images()[0];
    const auto names = [](const Image& record) {
        std::vector<std::string> list;
        for (const auto& keyword : record.Keywords())
            list.push_back(std::static_pointer_cast<Keyword>(keyword)->Name);
        return list;
    };
    EXPECT_EQ(image->Rating(), 3);
    EXPECT_EQ(names(*image), (std::vector<std::string>{"Ceremony", "Panorama"}));
    EXPECT_EQ(image->FileKeywords(), (std::vector<std::string>{"Aunt Mary", "golden hour"}));
    EXPECT_TRUE(Extensions::IsPanoramaImage(*image));
    ASSERT_EQ(ImageGroupManager::Instance().Groups.size(), 1u) << "a panorama in no group is given one";
    EXPECT_EQ(image->Groups(), std::vector<Guid>{ImageGroupManager::Instance().Groups[0]->Id()});

    const auto fileKeywords = [&] {
        ImageHelper::XMPData xmp(photo.NativePath());
        xmp.ReadFile();
        return std::make_pair(xmp.Rating(), xmp.KeyWords());
    };

    keywords.SetImageKeywords(*image, {"Reception"});
    image->SetRating(5);
    manager.ImageRecords().WriteImageMetaData({image});
    ASSERT_TRUE(
        platform::RunEventsUntil([&] { return fileKeywords().first == 5; }, std::chrono::seconds(10)));
    EXPECT_EQ(fileKeywords().second,
              (std::vector<std::string>{"Aunt Mary", "golden hour", "aunt mary", "Reception"}));

    {
        ImageHelper::XMPData xmp(photo.NativePath());
        xmp.Open();
        xmp.SetRating(1);
        xmp.AddKeyword("Exit");
        xmp.DeleteKeyword("golden hour");
        xmp.AddKeyword("bride");
        xmp.Save();
    }
    ReadRatingsAndKeywords({image});
    EXPECT_EQ(image->Rating(), 1);
    EXPECT_EQ(names(*image), (std::vector<std::string>{"Reception", "Exit"}));
    EXPECT_EQ(image->FileKeywords(), (std::vector<std::string>{"Aunt Mary", "bride"}));

    // What the project stored is what a fresh load of the image finds.
    const auto reloaded = std::make_shared<Image>(PersistenceManager::Instance(), image->Id());
    reloaded->Load(false, nullptr);
    keywords.LoadImageKeywords(*reloaded);
    EXPECT_EQ(reloaded->Rating(), 1);
    EXPECT_EQ(names(*reloaded), (std::vector<std::string>{"Reception", "Exit"}));
    EXPECT_EQ(reloaded->FileKeywords(), (std::vector<std::string>{"Aunt Mary", "bride"}));
}

// A keyworded shoot on two busy cores while a backup program reads the project file again and again:
// the keyword rows of each photograph go into the project file with its record, in the import's own
// write, which waits for the reader; every photograph keeps its keywords, in the file and in memory,
// import after import, and the reader never finds a keyword row naming a photograph the file lacks.
TEST_F(ProjectImageImport, EveryPhotographOfAKeywordedShootKeepsItsKeywordsOnTwoBusyCores) {
    constexpr int kPhotos = 100;
    constexpr int kImports = 20;
    // Threads started from here on (the import's readers, the file's writer, the load) share two
    // cores.
    const CoresNarrowed twoCores(2);
    ASSERT_TRUE(twoCores.Narrowed());
    std::atomic<bool> loading{true};
    std::vector<std::thread> load;
    for (int i = 0; i < 2; ++i)
        load.emplace_back([&] {
            volatile std::uint64_t spin = 0;
            while (loading)
                spin = spin + 1;
        });
    struct StopLoad {
        std::atomic<bool>& loading;
        std::vector<std::thread>& threads;
        ~StopLoad() {
            loading = false;
            for (auto& thread : threads)
                thread.join();
        }
    } stopLoad{loading, load};

    KeywordManager::Instance().Refresh();
    // Four keyworded photographs; the shoot's files are copies of them under names of their own.
    const std::vector<std::vector<std::string>> kinds = {
        {"Ceremony", "bride"}, {"Reception", "Dance"}, {"Details"}, {"Formals", "Family", "golden hour"}};
    const std::vector<std::vector<std::string>> catalogued = {
        {"Ceremony"}, {"Reception", "Dance"}, {"Details"}, {"Formals", "Family"}};
    std::vector<std::string> kindBytes;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        testsupport::FixtureJpeg photo;
        photo.width = 320;
        photo.height = 240;
        const auto path = home.Root() / ("kind" + std::to_string(k) + ".jpg");
        testsupport::WriteFixtureJpeg(path, photo);
        ImageHelper::XMPData xmp(path);
        xmp.Open();
        for (const auto& name : kinds[k])
            xmp.AddKeyword(name);
        xmp.Save();
        kindBytes.push_back(testsupport::ReadFile(path));
    }
    const auto names = [](const Image& image) {
        std::vector<std::string> list;
        for (const auto& keyword : image.Keywords())
            list.push_back(std::static_pointer_cast<Keyword>(keyword)->Name);
        return list;
    };
    auto& manager = ProjectManager::Instance();
    const auto projectFile = PersistenceManager::Instance().Access().ProjectDataFile();
    // The file's key is derived once, by the first connection of the open file; every further one
    // takes it from there. A connection deriving it holds the file for reading all the while,
    // longer on busy cores, and the imports' writes wait for it.
    {
        auto db = PersistenceManager::Instance().Access().ProjectDb();
        ASSERT_TRUE(db && db->Connect());
    }
    const int derivations = testsupport::Connections()->Keys().KeyDerivationsOf(projectFile);
    // The backup program: a connection of its own that reads the file in transactions of a few
    // milliseconds, one after another, as long as the imports run, on the same two cores.
    std::atomic<bool> backingUp{true};
    std::atomic<int> reads{0};
    std::atomic<int> orphans{0};
    std::thread backup([&] {
        auto db = PersistenceManager::Instance().Access().GetProjectDatabase(projectFile, true);
        while (backingUp) {
            if (db->Connect() && db->SQLExecute("BEGIN")) {
                auto rs =
                    db->SQLSelect("SELECT count(*) AS n FROM ProjectItemKeywords WHERE ProjectItemId NOT IN "
                                  "(SELECT Id FROM Images)");
                if (rs && !rs->AfterLastRow()) {
                    ++reads;
                    orphans = std::max<int>(orphans, static_cast<int>(rs->Field("n")->IntegerValue()));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                db->SQLExecute("COMMIT");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        db->Close();
    });
    struct StopBackup {
        std::atomic<bool>& running;
        std::thread& thread;
        ~StopBackup() {
            running = false;
            thread.join();
        }
    } stopBackup{backingUp, backup};
    for (int run = 0; run < kImports; ++run) {
        SCOPED_TRACE("import " + std::to_string(run + 1));
        const auto folder = Shoot() / ("card" + std::to_string(run));
        std::filesystem::create_directories(folder);
        std::vector<platform::FolderItem> files;
        for (int i = 0; i < kPhotos; ++i) {
            const auto path = folder / ("R" + std::to_string(run) + "_" + std::to_string(1000 + i) + ".JPG");
            testsupport::WriteFile(path, kindBytes[static_cast<std::size_t>(i) % kinds.size()]);
            files.emplace_back(path);
        }
        const auto before = manager.Images().size();
        manager.ImageRecords().AddFiles(files, false);
        ASSERT_EQ(manager.Images().size(), before + kPhotos);

        // What the file holds: each photograph's catalogue keywords, in its order.
        std::map<std::string, std::vector<std::string>> stored;
        {
            auto db = PersistenceManager::Instance().Access().ProjectDb();
            ASSERT_TRUE(db && db->Connect());
            auto rs =
                db->SQLSelect("SELECT I.FileName AS Name, P.KeywordId AS Keyword FROM ProjectItemKeywords P "
                              "JOIN Images I ON I.Id = P.ProjectItemId WHERE I.FileName LIKE ? ORDER BY "
                              "P.rowid",
                              {"R" + std::to_string(run) + "_%"});
            for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
                const auto keyword = KeywordManager::Instance().TranslateToManagedKeyword(
                    Guid(rs->Field("Keyword")->StringValue()));
                stored[rs->Field("Name")->StringValue()].push_back(keyword ? keyword->Name : "?");
            }
            db->Close();
        }
        int lost = 0;
        for (std::size_t i = before; i < manager.Images().size(); ++i) {
            const auto& image = *manager.Images()[i];
            const auto& expected = catalogued[(i - before) % kinds.size()];
            if (names(image) != expected || stored[image.FileName()] != expected)
                ++lost;
        }
        ASSERT_EQ(lost, 0) << "photographs without their keywords";
        EXPECT_EQ(orphans, 0) << "keyword rows of photographs the file did not hold";
    }
    EXPECT_GT(reads, kImports) << "the backup read the file while the imports ran";
    EXPECT_EQ(testsupport::Connections()->Keys().KeyDerivationsOf(projectFile), derivations)
        << "connections of the file derived its key again";
}

// Another thread of the program writes to the project file, holding the project lock: the
// import's write opens the file only once it holds the lock in turn. Opened before, the file's
// first read would meet that write and wait on it in vain, as would the write on the open's key
// derivation.
TEST_F(ProjectImageImport, AnImportsWriteOpensTheProjectFileOnlyInsideTheProjectLock) {
    KeywordManager::Instance().Refresh();
    const auto path = Shoot() / "IMG_0001.JPG";
    testsupport::FixtureJpeg photo;
    photo.width = 320;
    photo.height = 240;
    testsupport::WriteFixtureJpeg(path, photo);
    {
        ImageHelper::XMPData xmp(path);
        xmp.Open();
        xmp.AddKeyword("Ceremony");
        xmp.Save();
    }
    const auto projectFile = PersistenceManager::Instance().Access().ProjectDataFile();
    auto& lock = PersistenceManager::Instance().Access().ProjDbLock();
    // The import's writer waiting for the lock, as it tells once it has waited a second.
    const std::string writerWaits = SaveWorker::For(projectFile, testsupport::Connections())->ThreadName() +
                                    " waiting 1s for " + lock.Name() + " lock";
    const auto logged = [](const std::string& text) {
        const auto lines = testsupport::LoggedLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.find(text) != std::string::npos; });
    };
    // Every thread opens the file afresh.
    testsupport::Connections()->CloseAllDatabaseConnections();
    const auto runOut = platform::SqlConnection::BusyWaitsRunOut();
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<bool> holding;
    std::atomic<bool> sawWriterWait{false};
    platform::Thread other("ProjectWriter");
    other.Start([&](std::stop_token) {
        std::optional<DatabaseTransaction> write;
        try {
            auto& engine = PersistenceManager::Instance();
            write.emplace(engine, engine.Access().GetProjectDatabase(projectFile, false));
        } catch (const FException&) {
        }
        {
            std::lock_guard guard(mutex);
            holding = write.has_value();
        }
        changed.notify_all();
        // Held until the import's writer waits for the lock (or, should it never come, for a
        // good while).
        for (int poll = 0; write && poll < 2000 && !sawWriterWait; ++poll) {
            sawWriterWait = logged(writerWaits);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (write)
            write->Commit();
    });
    {
        std::unique_lock guard(mutex);
        changed.wait(guard, [&] { return holding.has_value(); });
    }
    ASSERT_TRUE(*holding) << "the other thread could not begin its write";
    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddFiles({platform::FolderItem(path)}, false);
    other.Join();
    EXPECT_TRUE(sawWriterWait) << "the import's write did not wait for the lock";
    EXPECT_EQ(platform::SqlConnection::BusyWaitsRunOut() - runOut, 0u)
        << "a statement of the import met the other thread's write";
    ASSERT_EQ(manager.Images().size(), 1u);
    auto db = PersistenceManager::Instance().Access().ProjectDb();
    ASSERT_TRUE(db && db->Connect());
    auto rs = db->SQLSelect("SELECT count(*) AS n FROM ProjectItemKeywords WHERE ProjectItemId = ?",
                            {manager.Images()[0]->Id().GuidString()});
    ASSERT_TRUE(rs && !rs->AfterLastRow());
    EXPECT_EQ(rs->Field("n")->IntegerValue(), 1) << "the photograph's keyword is stored";
}

// One read of each photograph serves its header, pixels, dates and XMP, whether the import adds
// it or refreshes the image of its name; and the record the import saved is the one the list
// keeps and announces.
TEST_F(ProjectImageImport, AnImportOpensEachPhotographAtMostTwiceAndListsTheRecordItSaved) {
    std::vector<platform::FolderItem> files;
    for (const auto* name : {"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg"})
        files.push_back(Photo(name, "2019:05:06 07:08:09", ""));
    {
        ImageHelper::XMPData xmp(files[1].NativePath());
        xmp.Open();
        xmp.SetRating(2);
        xmp.Save();
    }
    std::vector<std::shared_ptr<Image>> handedOver, loaded;
    const auto token = std::make_shared<int>(0);
    app.EventManager().AddEventListener(
        EventListener(
            ImageImportedEvent::kId,
            [&](const auto& e) {
                if (const auto imported = std::dynamic_pointer_cast<ImageRecordImportedEvent>(e))
                    handedOver.push_back(imported->Image);
            },
            token),
        false);
    app.EventManager().AddEventListener(
        EventListener(
            ImportedImageLoadedEvent::kId,
            [&](const auto& e) {
                loaded.push_back(std::static_pointer_cast<ImportedImageLoadedEvent>(e)->Image);
            },
            token),
        false);

    auto& manager = ProjectManager::Instance();
    testsupport::FileOpenCounter counter(Shoot());
    for (const bool refresh : {false, true}) {
        SCOPED_TRACE(refresh ? "refreshed" : "added");
        manager.ImageRecords().AddFiles(files, false);
        auto opens = counter.TakeOpens();
        for (const auto& file : files) {
            EXPECT_GE(opens[file.Name()], 1) << file.Name();
            EXPECT_LE(opens[file.Name()], 2) << file.Name();
        }
    }
    ASSERT_EQ(manager.Images().size(), 3u);
    EXPECT_EQ(manager.Images(), handedOver);
    EXPECT_EQ(manager.Images()[1]->Rating(), 2);
    ASSERT_TRUE(platform::RunEventsUntil([&] { return loaded.size() == 3; }, std::chrono::seconds(5)));
    for (const auto& image : handedOver)
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), image), 1) << image->FileName();
}

// The image helper's import hook and metadata writer, on records of the project: a file's
// rating and catalogue keywords come into a record, and a record's go into its file.
// The program's own write of a rating changes the file's time; the photograph must not then show
// as changed on disk (in this run or the next). A file another program changed stays out of date.
TEST_F(ProjectImageImport, WritingRatingAndKeywordsLeavesThePhotographCurrent) {
    const auto photo = Photo("IMG_0001.jpg", "", "");
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(photo.NativePath(), hourAgo);
    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddFiles({photo}, false);
    ASSERT_EQ(manager.Images().size(), 1u);
    const auto image = manager.Images()[0];
    ASSERT_TRUE(image->FileCurrent());

    const auto fileRating = [&] {
        ImageHelper::XMPData xmp(photo.NativePath());
        xmp.ReadFile();
        return xmp.Rating();
    };
    image->SetRating(4);
    manager.ImageRecords().WriteImageMetaData({image});
    ASSERT_TRUE(platform::RunEventsUntil([&] { return fileRating() == 4 && image->FileCurrent(); },
                                         std::chrono::seconds(10)))
        << "the written photograph shows as out of date";
    const auto reloaded = std::make_shared<Image>(PersistenceManager::Instance(), image->Id());
    reloaded->Load(false, nullptr);
    EXPECT_TRUE(reloaded->FileCurrent()) << "the file's new time is stored";

    // Another program edits the file; a later write of ours leaves it out of date. The record was
    // made current an hour ago, so our write's new file time (now) cannot match it by chance.
    std::filesystem::last_write_time(photo.NativePath(), hourAgo);
    image->SetLastModified(Image::FileDate(photo.NativePathText()));
    ASSERT_TRUE(image->FileCurrent());
    std::filesystem::last_write_time(photo.NativePath(), hourAgo - std::chrono::hours(1));
    ASSERT_FALSE(image->FileCurrent());
    image->SetRating(2);
    manager.ImageRecords().WriteImageMetaData({image});
    ASSERT_TRUE(platform::RunEventsUntil([&] { return fileRating() == 2; }, std::chrono::seconds(10)));
    platform::RunEventsFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(image->FileCurrent());
}

TEST_F(ProjectImageImport, RatingAndKeywordsTravelBetweenARecordAndItsFile) {
    auto& keywords = KeywordManager::Instance();
    keywords.Refresh();
    const auto photo = Photo("IMG_0001.jpg", "", "");
    // A record of the open project's, stored through its engine.
    const auto record = [&](const platform::FolderItem& file) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, file.Name(),
                                             file.NativePathText(), std::nullopt);
        return image;
    };
    auto writer = record(photo);
    writer->SetRating(4);
    auto unmanaged = std::make_shared<Keyword>(PersistenceManager::Instance());
    unmanaged->Name = "Aunt Mary";
    writer->SetKeywords({keywords.TranslateToManagedKeyword("Ceremony"), unmanaged,
                         keywords.TranslateToManagedKeyword("Reception")});
    ASSERT_TRUE(ImageHelper::WriteMetadata(writer)) << AppLog::Lines().back();
    ImageHelper::XMPData file(photo.NativePath());
    file.ReadFile();
    EXPECT_EQ(file.Rating(), 4);
    EXPECT_EQ(file.KeyWords(), (std::vector<std::string>{"Ceremony", "Aunt Mary", "Reception"}));

    auto reader = record(photo);
    EXPECT_TRUE(ImageHelper::ImportMetadata(reader));
    EXPECT_EQ(reader->Rating(), 4);
    EXPECT_EQ(KeywordManager::KeywordNames(*reader), (std::vector<std::string>{"Ceremony", "Reception"}));

    // A file without XMP has no rating and no keywords.
    auto fresh = record(Photo("IMG_0002.jpg", "", ""));
    fresh->SetRating(3);
    EXPECT_TRUE(ImageHelper::ImportMetadata(fresh));
    EXPECT_EQ(fresh->Rating(), 0);
}

// "Read Ratings And Keywords From Files" and "Write Ratings And Keywords To Files" over a shoot:
// a photograph whose damaged EXIF directory the XMP toolkit's own file reading refuses gives the
// rating and keyword the import read from it; one whose XMP holds a property twice keeps the
// project's rating and keywords and is left as it was, and each command names it.
TEST_F(ProjectImageImport, TheFileCommandsReadWhatTheImportReadsAndNameTheFilesTheyCannotDo) {
    auto& keywords = KeywordManager::Instance();
    keywords.Refresh();
    const auto packet = [](const std::string& properties) {
        return testsupport::MakeXmpApp1(
            "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
            "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
            "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
            "xmlns:dc='http://purl.org/dc/elements/1.1/' " +
            properties + "</rdf:Description></rdf:RDF></x:xmpmeta>");
    };
    testsupport::ExifFields exif;
    exif.dateTimeOriginal = "2024:06:01 14:00:00";
    exif.damagedInteropDirectory = true;
    testsupport::FixtureJpeg photo;
    photo.width = 300;
    photo.height = 200;
    photo.app1 = {
        testsupport::MakeExif(exif),
        packet("xmp:Rating='2'><dc:subject><rdf:Bag><rdf:li>Reception</rdf:li></rdf:Bag></dc:subject>")};
    testsupport::WriteFixtureJpeg(Shoot() / "IMG_0001.jpg", photo);
    photo.app1 = {testsupport::MakeExif(1, "2024:06:01 14:05:00"),
                  packet("xmp:Rating='2'><xmp:Rating>3</xmp:Rating>")};
    testsupport::WriteFixtureJpeg(Shoot() / "IMG_0002.jpg", photo);
    const platform::FolderItem damaged(Shoot() / "IMG_0001.jpg");
    const platform::FolderItem doubled(Shoot() / "IMG_0002.jpg");
    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddFiles({damaged, doubled}, false);
    ASSERT_EQ(manager.Images().size(), 2u);
    const auto byName = [&](const std::string& name) {
        for (const auto& image : manager.Images())
            if (image->FileName() == name)
                return image;
        return std::shared_ptr<Image>();
    };
    const auto first = byName("IMG_0001.jpg");
    const auto second = byName("IMG_0002.jpg");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Rating(), 2);
    EXPECT_EQ(KeywordManager::KeywordNames(*first), std::vector<std::string>{"Reception"});
    // The photographer's own rating and keywords since.
    first->SetRating(0);
    keywords.SetImageKeywords(*first, {});
    second->SetRating(4);
    keywords.SetImageKeywords(*second, {"Ceremony"});

    const auto shownBefore = dialogs->ShownDialogs().size();
    ReadRatingsAndKeywords(manager.Images());
    EXPECT_EQ(first->Rating(), 2);
    EXPECT_EQ(KeywordManager::KeywordNames(*first), std::vector<std::string>{"Reception"});
    EXPECT_EQ(second->Rating(), 4);
    EXPECT_EQ(KeywordManager::KeywordNames(*second), std::vector<std::string>{"Ceremony"});
    auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), shownBefore + 1);
    EXPECT_EQ(shown.back().message, MetaDataReadTask::kCouldNotReadFiles);
    EXPECT_EQ(shown.back().explanation, "The XMP metadata of " + doubled.NativePathText() +
                                            " cannot be read: it holds a property twice, or a property in "
                                            "a form XMP does not allow");

    const std::string doubledBytes = testsupport::ReadFile(doubled.NativePath());
    first->SetRating(5);
    manager.ImageRecords().WriteImageMetaData(manager.Images());
    ASSERT_TRUE(platform::RunEventsUntil([&] { return dialogs->ShownDialogs().size() == shownBefore + 2; },
                                         std::chrono::seconds(10)));
    shown = dialogs->ShownDialogs();
    EXPECT_EQ(shown.back().message, MetaDataWriteTask::kCouldNotWriteFiles);
    EXPECT_EQ(shown.back().explanation, shown[shownBefore].explanation);
    EXPECT_EQ(testsupport::ReadFile(doubled.NativePath()), doubledBytes);
    ImageHelper::XMPData written(damaged.NativePath());
    written.ReadFile();
    EXPECT_EQ(written.Rating(), 5);
    EXPECT_EQ(written.KeyWords(), std::vector<std::string>{"Reception"});
}

TEST_F(ProjectImageImport, OnlyRegularJpegFilesGetARecordsRatingAndKeywords) {
    const auto photo = Photo("IMG_0001.jpg", "", "");
    const std::string original = testsupport::ReadFile(photo.NativePath());
    const auto link = Shoot() / "link.jpg";
    std::filesystem::create_symlink(photo.NativePath(), link);
    const auto text = Shoot() / "text.jpg";
    testsupport::WriteFile(text, "not a picture");
    const auto folder = Shoot() / "folder.jpg";
    std::filesystem::create_directory(folder);
    const auto png = Shoot() / "photo.png";
    std::filesystem::copy_file(photo.NativePath(), png);
    const auto rated = [](const std::filesystem::path& path) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), nullptr,
                                             path.filename().string(), path.string(), std::nullopt);
        image->SetRating(4);
        return image;
    };

    for (const auto& path : {link, text, folder, png}) {
        EXPECT_FALSE(ImageHelper::WriteMetadata(rated(path))) << path;
        EXPECT_TRUE(LoggedError("Could not write rating data to " + path.string() + "\\n")) << path;
    }
    EXPECT_EQ(testsupport::ReadFile(photo.NativePath()), original); // the link's target is untouched
    EXPECT_EQ(testsupport::ReadFile(text), "not a picture");

    const int lines = static_cast<int>(AppLog::Lines().size());
    EXPECT_FALSE(ImageHelper::WriteMetadata(rated(Shoot() / "missing.jpg")));
    EXPECT_FALSE(ImageHelper::ImportMetadata(rated(Shoot() / "missing.jpg")));
    EXPECT_EQ(static_cast<int>(AppLog::Lines().size()), lines); // nothing to report
}

// What photographers get from the card: the files a camera writes are not all photographs. An
// empty file and a text file under a JPEG name are logged and named to the user, so is a file
// cut short, which is still imported with what the decoder could make of it, and marked damaged
// for good; files of other kinds are named as passed over.
TEST_F(ProjectImageImport, FilesThatAreNoPhotographOrAreDamagedAreLoggedAndReported) {
    testsupport::WriteFile(Shoot() / "IMG_0005.CR2", "raw");
    testsupport::WriteFile(Shoot() / ".index", "camera's own");
    const auto good = Photo("IMG_0001.jpg", "", "");
    testsupport::WriteFile(Shoot() / "IMG_0002.jpg", "");
    testsupport::WriteFile(Shoot() / "IMG_0003.jpg", "not a photograph");
    testsupport::FixtureJpeg large;
    large.width = 512;
    large.height = 384;
    const std::string whole = testsupport::MakeFixtureJpeg(large);
    testsupport::WriteFile(Shoot() / "IMG_0004.jpg", whole.substr(0, whole.size() / 2));
    // Files made to hold a reader up: a thousand scans, and a huge picture claimed in a few bytes.
    testsupport::WriteFile(Shoot() / "IMG_0006.jpg", testsupport::ProgressiveGrayJpegOfScans(1000));
    testsupport::WriteFile(Shoot() / "IMG_0007.jpg", testsupport::JpegClaimingSize(12000, 12000, 3));
    const std::vector<platform::FolderItem> files{good,
                                                  platform::FolderItem(Shoot() / "IMG_0002.jpg"),
                                                  platform::FolderItem(Shoot() / "IMG_0003.jpg"),
                                                  platform::FolderItem(Shoot() / "IMG_0004.jpg"),
                                                  platform::FolderItem(Shoot() / "IMG_0005.CR2"),
                                                  platform::FolderItem(Shoot() / "IMG_0006.jpg"),
                                                  platform::FolderItem(Shoot() / "IMG_0007.jpg"),
                                                  platform::FolderItem(Shoot() / ".index")};
    const auto reported = ImportReported(files);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->Count, 2);
    EXPECT_EQ(reported->UnreadableFiles, (std::vector<std::string>{"IMG_0002.jpg", "IMG_0003.jpg"}));
    EXPECT_EQ(reported->DamagedFiles, std::vector<std::string>{"IMG_0004.jpg"});
    for (const auto* name : {"IMG_0002.jpg", "IMG_0003.jpg"})
        EXPECT_TRUE(LoggedError("File Import Error: " + (Shoot() / name).string())) << name;
    EXPECT_TRUE(LoggedError((Shoot() / "IMG_0004.jpg").string() + " is damaged"));
    ASSERT_EQ(ProjectManager::Instance().Images().size(), 2u);
    const auto damaged = ProjectManager::Instance().Images()[1];
    EXPECT_EQ(damaged->OriginalWidth(), 512);
    EXPECT_TRUE(damaged->IsDamaged());
    EXPECT_FALSE(ProjectManager::Instance().Images()[0]->IsDamaged());

    // The photographer is told, file by file.
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "2 photographs imported.");
    using Summary = ImportWindow::ImportSummary;
    EXPECT_EQ(shown[0].explanation, std::string(Summary::kDamagedHeader) + "\n    IMG_0004.jpg\n\n" +
                                        Summary::kUnreadableHeader +
                                        "\n    IMG_0002.jpg\n    IMG_0003.jpg\n\n" + Summary::kRefusedHeader +
                                        "\n    IMG_0006.jpg\n    IMG_0007.jpg\n\n" + Summary::kNotJpegHeader +
                                        "\n    IMG_0005.CR2");
    for (const auto* name : {"IMG_0006.jpg", "IMG_0007.jpg"})
        EXPECT_TRUE(LoggedError("File Import Error: " + (Shoot() / name).string() + ": The JPEG file "))
            << name;

    // The mark is the record's: the project's list of images read again has it.
    const auto listed = PersistenceManager::Instance().GetProjectImages(*project, false);
    ASSERT_EQ(listed.size(), 2u);
    for (const auto& record : listed) {
        const auto& image = static_cast<const Image&>(*record);
        EXPECT_EQ(image.IsDamaged(), image.Id() == damaged->Id()) << image.FileName();
    }
}

// Files whose decoding would take far more than their bytes carry, whatever their scan layout,
// imported beside a camera's photographs: none is stored as a sound photograph, each is refused
// and named, or marked damaged, and the import stays within a few hundred megabytes; the camera's
// photographs, in every layout a camera or an editor writes, come in sound.
TEST_F(ProjectImageImport, FilesBeyondTheirBytesAreRefusedBesideACamerasPhotographs) {
    std::vector<platform::FolderItem> files;
    std::set<std::string> hostile;
    int number = 0;
    const auto add = [&](const std::string& bytes) {
        char name[16];
        std::snprintf(name, sizeof name, "IMG_%04d.jpg", ++number);
        testsupport::WriteFile(Shoot() / name, bytes);
        files.emplace_back(Shoot() / name);
        return std::string(name);
    };
    for (const auto& photo : testsupport::JpegsOfEveryCameraLayout())
        add(photo.bytes);
    const int cameraFiles = number;
    for (const auto& file : testsupport::JpegsBeyondTheirBytes())
        hostile.insert(add(file.bytes));
    testsupport::StartPeakMemoryOver();
    const auto reported = ImportReported(files);
    ASSERT_TRUE(reported);
    EXPECT_LT(testsupport::PeakMemoryMegabytes(), 256);
    const auto& images = ProjectManager::Instance().Images();
    int sound = 0;
    for (const auto& image : images) {
        if (!hostile.count(image->FileName())) {
            EXPECT_FALSE(image->IsDamaged()) << image->FileName();
            ++sound;
            continue;
        }
        EXPECT_TRUE(image->IsDamaged()) << image->FileName() << " stored as a sound photograph";
    }
    EXPECT_EQ(sound, cameraFiles);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    for (const auto& name : hostile) {
        const bool imported = std::any_of(images.begin(), images.end(),
                                          [&](const auto& image) { return image->FileName() == name; });
        if (!imported)
            EXPECT_TRUE(LoggedError("File Import Error: " + (Shoot() / name).string() + ": The JPEG file "))
                << name;
        else
            EXPECT_TRUE(LoggedError((Shoot() / name).string() + " is damaged")) << name;
        EXPECT_NE(shown.back().explanation.find("    " + name), std::string::npos) << name;
    }
}

// The new records are written away from the window, many in one transaction: a file that refuses
// them (a full disk, say) leaves no image in the project that its file does not hold, and the
// import does not count them as imported.
TEST_F(ProjectImageImport, PhotographsTheProjectFileRefusesAreNeitherListedNorCounted) {
    {
        auto db = PersistenceManager::Instance().Access().ProjectDb();
        ASSERT_TRUE(db && db->Connect());
        ASSERT_TRUE(db->SQLExecute("CREATE TRIGGER Refuse BEFORE INSERT ON Images BEGIN "
                                   "SELECT RAISE(ABORT, 'the disk is full'); END"));
    }
    const std::vector<platform::FolderItem> files{Photo("IMG_0001.jpg", "", ""),
                                                  Photo("IMG_0002.jpg", "", "")};
    const auto reported = ImportReported(files);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->Count, 0);
    EXPECT_TRUE(ProjectManager::Instance().Images().empty());
    EXPECT_TRUE(PersistenceManager::Instance().GetProjectImages(*project, false).empty());
    EXPECT_TRUE(LoggedError("The imported photographs could not be stored"));
    for (const auto& shown : dialogs->ShownDialogs())
        EXPECT_EQ(shown.message.find("2 photographs"), std::string::npos) << shown.message;
    // The photographer is told which photographs did not come in.
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty()) << "the refused photographs went without a word";
    EXPECT_EQ(shown.back().message, "0 photographs imported.");
    const std::string told = shown.back().explanation;
    EXPECT_NE(told.find(ImportWindow::ImportSummary::kNotStoredHeader), std::string::npos) << told;
    for (const auto* name : {"IMG_0001.jpg", "IMG_0002.jpg"})
        EXPECT_NE(told.find(name), std::string::npos) << told;
}

// The file keeps an import in order: a photograph the file refuses is tried again, and once it is
// refused for good nothing after it goes in, so the file holds the first photographs of the shoot
// and the summary names every other one.
TEST_F(ProjectImageImport, AnImportTheFileRefusesPartWayKeepsTheFirstPhotographsInOrder) {
    {
        auto db = PersistenceManager::Instance().Access().ProjectDb();
        ASSERT_TRUE(db && db->Connect());
        ASSERT_TRUE(db->SQLExecute("CREATE TRIGGER Refuse BEFORE INSERT ON Images WHEN NEW.FileName = "
                                   "'IMG_0006.jpg' BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    }
    std::vector<platform::FolderItem> files;
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) {
        names.push_back("IMG_" + std::string(i < 10 ? "000" : "00") + std::to_string(i) + ".jpg");
        files.push_back(Photo(names.back(), "", ""));
    }
    ProjectManager::Instance().ImageRecords().AddFiles(files, false);

    std::vector<std::string> stored;
    for (const auto& record : PersistenceManager::Instance().GetProjectImages(*project, false))
        stored.push_back(static_cast<const Image&>(*record).FileName());
    ASSERT_LT(stored.size(), 6u);
    EXPECT_EQ(stored, std::vector<std::string>(names.begin(), names.begin() + stored.size()));
    EXPECT_EQ(ProjectManager::Instance().Images().size(), stored.size());
    const auto lines = testsupport::LoggedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("could not be stored, trying again") != std::string::npos;
    }));
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    std::string notStored;
    for (auto name = names.begin() + static_cast<std::ptrdiff_t>(stored.size()); name != names.end(); ++name)
        notStored += "\n    " + *name;
    EXPECT_NE(shown.back().explanation.find(ImportWindow::ImportSummary::kNotStoredHeader + notStored),
              std::string::npos)
        << shown.back().explanation;
}

// The photographs are stored from the start of an import on: the start delay holds none of them
// back, so it adds nothing to the time the last one is in.
TEST_F(ProjectImageImport, StoringBeginsAsTheImportStartsNotAfterTheStartDelay) {
    // Little photographs, read and stored in a few milliseconds however slow the build.
    std::vector<platform::FolderItem> files;
    for (int i = 1; i <= 4; ++i) {
        testsupport::FixtureJpeg photo;
        photo.width = 32;
        photo.height = 24;
        const auto path = Shoot() / ("IMG_000" + std::to_string(i) + ".jpg");
        testsupport::WriteFixtureJpeg(path, photo);
        files.emplace_back(path);
    }
    ImportWindow::ImportRun run(files, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    std::optional<bool> firstInTheDelay;
    run.OnChanged = [&] {
        if (run.Progress() > 0 && !firstInTheDelay)
            firstInTheDelay = run.InStartDelay();
    };
    ASSERT_TRUE(platform::RunEventsUntil([&] { return run.IsFinished(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(firstInTheDelay);
    EXPECT_TRUE(*firstInTheDelay) << "nothing was stored before the start delay passed";
    EXPECT_EQ(ProjectManager::Instance().Images().size(), files.size());
}

// The views hear of an import (the photographs announced, the import's end) before its summary
// covers them: an import quicker than the event bus's tick would otherwise show its summary over
// views without the new photographs.
TEST_F(ProjectImageImport, TheViewsHearOfAnImportBeforeItsSummaryIsShown) {
    std::vector<platform::FolderItem> files{Photo("IMG_0001.jpg", "", ""), Photo("IMG_0002.jpg", "", "")};
    std::ofstream(Shoot() / "IMG_0003.jpg") << "not a photograph";
    files.emplace_back(Shoot() / "IMG_0003.jpg");
    const auto before = dialogs->ShownDialogs().size();
    std::optional<std::size_t> shownWhenHeard;
    const auto token = std::make_shared<int>(0);
    app.EventManager().AddEventListener(
        EventListener(
            ImageImportCompleteEvent::kId,
            [&](const auto&) { shownWhenHeard = dialogs->ShownDialogs().size(); }, token),
        false);
    ImportWindow::ImportWindow window(std::vector<platform::FolderItem>(files.rbegin(), files.rend()),
                                      GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    // Storing outlasts the start delay, so the summary follows the import's end at once.
    static const char kSlowHook = 0;
    window.Run().AddHook(&kSlowHook, [](const auto&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ImportWindow::ImportRun::kStartDelay + 100));
        return true;
    });
    window.ShowModal();
    window.Close();
    ASSERT_EQ(dialogs->ShownDialogs().size(), before + 1) << "the summary names the unreadable file";
    ASSERT_TRUE(shownWhenHeard) << "the import's end was not heard by the time its window closed";
    EXPECT_EQ(*shownWhenHeard, before) << "the import's end was heard only after its summary";
    EXPECT_EQ(ProjectManager::Instance().Images().size(), 2u);
}

// An import hands back what it decoded: once its photographs are in the project file, each holds
// its thumbnail as the file stores it, as the project opened afresh does, and no decoded thumbnail
// or proxy of the run is held anywhere; a thumbnail drawn later is decoded again at its size.
TEST_F(ProjectImageImport, AnImportKeepsNoDecodedPictureOnceItsPhotographsAreStored) {
    std::vector<platform::FolderItem> files;
    for (int i = 1; i <= 6; ++i)
        files.push_back(Photo("IMG_000" + std::to_string(i) + ".jpg", "2019:05:06 07:08:09", ""));
    // What each new record held as the hooks saw it, in the order imported.
    struct Decoded {
        std::string name;
        std::weak_ptr<platform::Picture> thumb, proxy;
        int width = 0, height = 0;
    };
    std::vector<Decoded> decoded;
    {
        ImportWindow::ImportRun run(files, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
        AddFileMetadataHook(run);
        static const char kWatch = 0;
        run.AddHook(&kWatch, [&](const std::shared_ptr<Image>& image) {
            const auto thumb = image->DecodedThumb();
            decoded.push_back({image->FileName(), thumb, image->Proxy(), thumb ? thumb->Width() : 0,
                               thumb ? thumb->Height() : 0});
            return true;
        });
        ASSERT_TRUE(platform::RunEventsUntil([&] { return run.IsFinished(); }, std::chrono::seconds(10)));
    }
    const auto& images = ProjectManager::Instance().Images();
    ASSERT_EQ(images.size(), files.size());
    ASSERT_EQ(decoded.size(), files.size());
    EXPECT_EQ(Image::ProxyCount(), 0);
    EXPECT_EQ(DecodedThumbnails::Shared().Count(), 0u);
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(decoded[i].name);
        EXPECT_TRUE(decoded[i].thumb.expired()) << "the decoded thumbnail is still held";
        EXPECT_TRUE(decoded[i].proxy.expired()) << "the proxy is still held";
        EXPECT_EQ(images[i]->FileName(), decoded[i].name);
        EXPECT_FALSE(images[i]->DecodedThumb());
        EXPECT_TRUE(images[i]->StoredThumb());
        const auto thumb = images[i]->Thumb();
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->Width(), decoded[i].width);
        EXPECT_EQ(thumb->Height(), decoded[i].height);
    }
}

// A photograph whose XMP cannot be read comes in without its rating and keywords, and the summary
// says so, beside the count of files the project held already.
TEST_F(ProjectImageImport, TheSummaryNamesUnreadableMetadataAndCountsFilesAlreadyThere) {
    const auto known = Photo("IMG_0001.jpg", "", "");
    ProjectManager::Instance().ImageRecords().AddFiles({known}, false);
    testsupport::FixtureJpeg broken;
    broken.width = 64;
    broken.height = 48;
    broken.app1 = {testsupport::MakeXmpApp1("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF")};
    testsupport::WriteFixtureJpeg(Shoot() / "IMG_0002.jpg", broken);
    const auto before = dialogs->ShownDialogs().size();
    // New files only, as a drop imports them.
    ImportImageFiles({known, platform::FolderItem(Shoot() / "IMG_0002.jpg"), Photo("IMG_0003.jpg", "", "")},
                     static_cast<int>(GlobalDefs::EnumImportBehaviorType::AddNew), false, false);

    EXPECT_EQ(ProjectManager::Instance().Images().size(), 3u);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), before + 1);
    using Summary = ImportWindow::ImportSummary;
    EXPECT_EQ(shown.back().message, "2 photographs imported.");
    EXPECT_EQ(shown.back().explanation, std::string(Summary::kMetadataUnreadableHeader) +
                                            "\n    IMG_0002.jpg\n\n" + Summary::kInProjectOne);
}

// Files added again, however they come (the summary bar's + ADD PHOTOS and the Images menu add and
// update them, the menu's add again reads them, a drop adds new files only): the photographer is
// told how many of them the project held already and what became of those, beside the photograph
// that is new.
TEST_F(ProjectImageImport, FilesAddedAgainAreCountedAsInTheProjectAlreadyOnEveryPath) {
    using Behavior = GlobalDefs::EnumImportBehaviorType;
    using Summary = ImportWindow::ImportSummary;
    const std::vector<platform::FolderItem> shoot{Photo("IMG_0001.jpg", "", ""),
                                                  Photo("IMG_0002.jpg", "", "")};
    ImportImageFiles(shoot, static_cast<int>(Behavior::AddNew), false, false);
    ASSERT_EQ(ProjectManager::Instance().Images().size(), 2u);
    struct Case {
        Behavior behavior;
        bool force;
        std::string told;
    };
    const std::string updated = Extensions::ReplaceFirst(Summary::kUpdatedInProject, "{0}", "2");
    // Read again (Re-Sync Images) byte for byte as they were: updated, but not from changed files.
    const Case cases[] = {
        {Behavior::AddAndUpdate, false, updated},
        {Behavior::AddAndUpdate, true, updated},
        {Behavior::AddNew, false, Extensions::ReplaceFirst(Summary::kInProject, "{0}", "2")},
    };
    int added = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        auto files = shoot;
        files.push_back(Photo("IMG_010" + std::to_string(added) + ".jpg", "", ""));
        const auto before = dialogs->ShownDialogs().size();
        ImportImageFiles(files, static_cast<int>(c.behavior), c.force, false);
        EXPECT_EQ(ProjectManager::Instance().Images().size(), static_cast<std::size_t>(++added));
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().message, "1 photograph imported.");
        EXPECT_EQ(shown.back().explanation, c.told);
    }
    // Only files the project holds (a card added again, Re-Sync Images): told as an update, not
    // as "0 photographs imported.".
    for (const auto& [files, told] : std::vector<std::pair<std::vector<platform::FolderItem>, std::string>>{
             {{shoot.front()}, "1 photograph updated."}, {shoot, "2 photographs updated."}}) {
        const auto before = dialogs->ShownDialogs().size();
        ImportImageFiles(files, static_cast<int>(Behavior::UpdateOnly), false, false);
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().message, told);
        EXPECT_EQ(shown.back().explanation, "");
    }
}

// Photographs of every shape a camera, a stitching program or a damaged card gives: a panorama, a
// tower, a line a pixel high, and a small file whose header claims 32767 x 100. Each imports with
// its full size and a thumbnail, and the import window's square thumbnail of it ends nothing. A
// line longer than any picture may be, which no export could load, is refused at once and named,
// with the words the export's load would give.
TEST_F(ProjectImageImport, PhotographsOfAnyShapeImportWithTheirThumbnails) {
    struct Shape {
        std::string name;
        int width, height;
    };
    const std::vector<Shape> shapes{{"panorama.jpg", 30000, 100},
                                    {"tower.jpg", 100, 30000},
                                    {"line.jpg", 32767, 1},
                                    {"claims-wide.jpg", 32767, 100}};
    const std::vector<Shape> beyond{{"long-line.jpg", 65000, 1}, {"tall-line.jpg", 1, 65000}};
    std::vector<platform::FolderItem> files;
    for (const auto& shape : beyond) {
        testsupport::FixtureJpeg photo;
        photo.width = shape.width;
        photo.height = shape.height;
        testsupport::WriteFile(Shoot() / shape.name, testsupport::MakeFixtureJpeg(photo));
        files.emplace_back(Shoot() / shape.name);
    }
    for (const auto& shape : shapes) {
        testsupport::FixtureJpeg photo;
        photo.width = shape.name == "claims-wide.jpg" ? 64 : shape.width;
        photo.height = shape.height;
        std::string bytes = testsupport::MakeFixtureJpeg(photo);
        if (shape.name == "claims-wide.jpg") {
            const auto sof = bytes.find("\xFF\xC0");
            ASSERT_NE(sof, std::string::npos);
            bytes[sof + 7] = static_cast<char>(shape.width >> 8);
            bytes[sof + 8] = static_cast<char>(shape.width & 0xFF);
        }
        testsupport::WriteFile(Shoot() / shape.name, bytes);
        files.emplace_back(Shoot() / shape.name);
    }
    const auto reported = ImportReported(files);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->Count, 4);
    EXPECT_TRUE(reported->UnreadableFiles.empty());
    EXPECT_EQ(reported->DamagedFiles, std::vector<std::string>{"claims-wide.jpg"});
    ASSERT_EQ(ProjectManager::Instance().Images().size(), shapes.size());
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto& images = ProjectManager::Instance().Images();
        const auto image = std::find_if(images.begin(), images.end(),
                                        [&](const auto& i) { return i->FileName() == shape.name; });
        ASSERT_NE(image, images.end());
        EXPECT_EQ((*image)->OriginalWidth(), shape.width);
        EXPECT_EQ((*image)->OriginalHeight(), shape.height);
        const auto thumb = (*image)->Thumb();
        ASSERT_TRUE(thumb);
        EXPECT_GE(std::min(thumb->Width(), thumb->Height()), 1);
        EXPECT_LE(std::max(thumb->Width(), thumb->Height()), ImageHelper::kProxySize);
    }
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    for (const auto& shape : beyond) {
        SCOPED_TRACE(shape.name);
        const std::string words = "The JPEG file claims a " + std::to_string(shape.width) + " x " +
                                  std::to_string(shape.height) +
                                  " picture, longer on a side than the 32767 pixels";
        EXPECT_TRUE(LoggedError("File Import Error: " + (Shoot() / shape.name).string() + ": " + words));
        EXPECT_NE(shown.back().explanation.find("    " + shape.name), std::string::npos);
        std::string failure;
        EXPECT_FALSE(platform::Picture::Open(platform::FolderItem(Shoot() / shape.name), &failure));
        EXPECT_EQ(failure.find(words), 0u) << failure;
    }
}

// What jpegtran does to an upright picture to store it as a camera of each orientation stores it.
const std::vector<std::string> kStoredAs[] = {
    {},
    {"-flip", "horizontal"},
    {"-rotate", "180"},
    {"-flip", "vertical"},
    {"-transpose"},
    {"-rotate", "270"},
    {"-transverse"},
    {"-rotate", "90"},
};

// A shoot as cameras store it: the same upright photograph, landscape and portrait, in each of
// the eight EXIF orientations, its pixels turned and mirrored as the orientation says (by
// jpegtran, losslessly, the EXIF kept), and a file whose EXIF gives the zone of its capture time.
// Every one is imported upright, sorts into the frame of its shape, and exports upright with
// orientation 1; capture times read as the camera's clock showed them.
TEST_F(ProjectImageImport, CameraPhotosImportUprightSortByTheirShapeAndExportUpright) {
    if (!testsupport::RunProgram({"jpegtran", "-version"}) || !testsupport::RunProgram({"exiftool", "-ver"}))
        GTEST_SKIP() << "jpegtran or exiftool is not installed";
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    struct Shot {
        platform::FolderItem file;
        int width, height; // upright
    };
    std::vector<Shot> shots;
    for (const bool portrait : {false, true}) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            testsupport::FixtureJpeg upright;
            upright.width = portrait ? 48 : 64;
            upright.height = portrait ? 64 : 48;
            upright.pixel = [&](int x, int y) {
                return testsupport::Quarters().At(x, y, upright.width, upright.height);
            };
            upright.app1 = {testsupport::MakeExif(
                {.orientation = orientation, .dateTimeOriginal = "2024:06:01 15:56:00"})};
            const auto name = std::string(portrait ? "P" : "L") + std::to_string(orientation) + ".jpg";
            testsupport::WriteFixtureJpeg(home.Root() / name, upright);
            const auto stored =
                testsupport::TransformedByJpegtran(home.Root() / name, kStoredAs[orientation - 1]);
            ASSERT_TRUE(stored) << name;
            testsupport::WriteFile(Shoot() / name, *stored);
            shots.push_back({platform::FolderItem(Shoot() / name), upright.width, upright.height});
        }
    }
    testsupport::FixtureJpeg travel;
    travel.app1 = {testsupport::MakeExif(
        {.orientation = 1, .dateTimeOriginal = "2024:06:01 15:56:00", .offsetTimeOriginal = "-04:00"})};
    testsupport::WriteFixtureJpeg(Shoot() / "travel.jpg", travel);

    const testsupport::Quarters upright;
    std::vector<platform::FolderItem> files;
    for (const auto& shot : shots)
        files.push_back(shot.file);
    files.push_back(platform::FolderItem(Shoot() / "travel.jpg"));
    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddFiles(files, false);
    ASSERT_EQ(manager.Images().size(), files.size());
    std::vector<std::string> exported;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const auto& shot = shots[i];
        const auto image = manager.Images()[i];
        SCOPED_TRACE(shot.file.Name());
        EXPECT_EQ(image->Width(), shot.width);
        EXPECT_EQ(image->Height(), shot.height);
        const auto thumb = image->Thumb();
        ASSERT_TRUE(thumb);
        ASSERT_EQ(thumb->Width(), shot.width);
        EXPECT_TRUE(
            upright.ShownBy(shot.width, shot.height, [&](int x, int y) { return thumb->Pixel(x, y); }));
        ASSERT_TRUE(image->CaptureDate());
        EXPECT_EQ(image->CaptureDate()->SQLDateTime(), "2024-06-01 15:56:00");

        // Into the empty frame of its own shape.
        const auto zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
        for (const double shape : {0.75, 1.5}) {
            auto frame = ImageFrame::Create(image, zone);
            frame->SetImage(nullptr, {});
            frame->SetLastAspectRatio(shape, {});
            zone->AppendFrame(frame, {});
        }
        zone->AddImage(image, {});
        EXPECT_EQ(zone->ImageFrames()[shot.width > shot.height ? 1 : 0]->GetImage(), image);

        // Exported at full resolution with the photograph's EXIF: upright, and so labelled.
        const auto full = ImageHelper::LoadLargePicture(shot.file, SRGBProfile(), 0, 0);
        ASSERT_TRUE(full);
        JpgExporter exporter;
        exporter.ExifData = image->GetExifData();
        const auto target = home.Documents() / ("export-" + shot.file.Name());
        exporter.SaveFile(platform::FolderItem(target), full, 300);
        const auto written = testsupport::ReadJpeg(testsupport::ReadFile(target));
        ASSERT_TRUE(written);
        ASSERT_EQ(written->width, shot.width);
        ASSERT_EQ(written->height, shot.height);
        EXPECT_TRUE(
            upright.ShownBy(shot.width, shot.height, [&](int x, int y) { return written->Pixel(x, y); }));
        exported.push_back(target.string());
    }
    std::vector<std::string> command{"exiftool", "-T", "-n", "-Orientation"};
    command.insert(command.end(), exported.begin(), exported.end());
    const auto orientations = testsupport::RunProgram(command);
    ASSERT_TRUE(orientations);
    std::string allUpright;
    for (std::size_t i = 0; i < exported.size(); ++i)
        allUpright += "1\n";
    EXPECT_EQ(*orientations, allUpright);

    // 15:56 at UTC-4 was 21:56 in Berlin.
    const auto travelled = manager.Images().back();
    ASSERT_TRUE(travelled->CaptureDate());
    EXPECT_EQ(travelled->CaptureDate()->SQLDateTime(), "2024-06-01 21:56:00");
}

// A project imported before photographs were turned upright holds them as stored. Opening it
// rebuilds those records once, as their thumbnails load; the others are left alone.
TEST_F(ProjectImageImport, RecordsImportedSidewaysAreTurnedUprightOnceWhenTheProjectLoads) {
    testsupport::FixtureJpeg stored;
    stored.width = 64;
    stored.height = 48;
    // The upright 48 x 64 portrait as a camera held on its side stores it, shown turned right.
    stored.pixel = [](int x, int y) { return testsupport::Quarters().At(47 - y, x, 48, 64); };
    stored.app1 = {testsupport::MakeExif(6, "")};
    testsupport::WriteFixtureJpeg(Shoot() / "turned.jpg", stored);
    const auto plain = Photo("plain.jpg", "", "");
    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddFiles({platform::FolderItem(Shoot() / "turned.jpg"), plain}, false);
    ASSERT_EQ(manager.Images().size(), 2u);
    // As the import used to leave it: the stored size, the stored pixels.
    const auto turned = manager.Images()[0];
    turned->SetOriginalSize(64, 48);
    turned->SetThumb(platform::Picture::Create(64, 48, 32));
    turned->Save(SaveFlags::None);

    const auto services = ProjectImageFiles::Current();
    int rebuilt = 0;
    auto counting = services;
    counting.UpdateFromFile = [&](Image& image, const platform::FolderItem& file, bool favourite) {
        ++rebuilt;
        return services.UpdateFromFile(image, file, favourite);
    };
    ProjectImageFiles::Register(counting);
    for (int opening = 0; opening < 2; ++opening) {
        manager.Thumbnails().Start();
        ASSERT_TRUE(platform::RunEventsUntil([&] { return !manager.Thumbnails().Timer().IsRunning(); },
                                             std::chrono::seconds(10)));
    }
    ProjectImageFiles::Register(services);
    EXPECT_EQ(rebuilt, 1);
    const auto reloaded = std::make_shared<Image>(PersistenceManager::Instance(), turned->Id());
    reloaded->Load(false, nullptr);
    EXPECT_EQ(reloaded->OriginalWidth(), 48);
    EXPECT_EQ(reloaded->OriginalHeight(), 64);
    ASSERT_TRUE(reloaded->Thumb());
    EXPECT_TRUE(testsupport::Quarters().ShownBy(
        48, 64, [&](int x, int y) { return reloaded->Thumb()->Pixel(x, y); }));
}

// Two camera bodies both write IMG_0001.JPG. A photograph of the second never replaces the
// first's (in the project, its albums and its files): it is added beside it under a name that
// tells them apart, and the import's summary says so. The same photograph again (the same file,
// a copy, an edit exported under its name with the camera's serial and capture time) updates the
// image as the behaviour asks; an update-only run leaves a different photograph alone and says so.
TEST_F(ProjectImageImport, AnotherCamerasPhotographOfTheSameNameIsAddedBesideTheFirst) {
    const auto shot = [&](const std::string& folder, const std::string& serial, std::uint32_t colour) {
        std::filesystem::create_directories(Shoot() / folder);
        testsupport::FixtureJpeg photo;
        photo.width = 600;
        photo.height = 400;
        photo.pixel = [colour](int, int) { return colour; };
        testsupport::ExifFields exif;
        exif.dateTimeOriginal = "2026:06:13 14:05:09"; // both bodies fired in the same second
        exif.subSecTimeOriginal = "25";
        exif.bodySerialNumber = serial;
        photo.app1 = {testsupport::MakeExif(exif)};
        const auto path = Shoot() / folder / "IMG_0001.JPG";
        testsupport::WriteFixtureJpeg(path, photo);
        return platform::FolderItem(path);
    };
    const auto bodyA = shot("bodyA", "SN-A", 0x2060C0);
    const auto bodyB = shot("bodyB", "SN-B", 0xC06020);
    const auto centre = [](const Image& image) {
        const auto thumb = image.Thumb();
        return thumb ? thumb->Pixel(thumb->Width() / 2, thumb->Height() / 2) & 0xFFFFFF : 0u;
    };
    const auto import = [&](const platform::FolderItem& file, GlobalDefs::EnumImportBehaviorType behavior) {
        ImportImageFiles({file}, static_cast<int>(behavior), false, false);
        const auto shown = dialogs->ShownDialogs();
        return shown.empty() ? std::string() : shown.back().message + "\n" + shown.back().explanation;
    };
    using Behavior = GlobalDefs::EnumImportBehaviorType;
    auto& manager = ProjectManager::Instance();

    EXPECT_EQ(import(bodyA, Behavior::AddAndUpdate), "") << "a plain import says nothing";
    ASSERT_EQ(manager.Images().size(), 1u);
    const auto first = manager.Images()[0];
    const std::uint32_t firstColour = centre(*first);
    EXPECT_TRUE(testsupport::Near(firstColour, 0x2060C0, 12));

    const std::string told = import(bodyB, Behavior::AddAndUpdate);
    ASSERT_EQ(manager.Images().size(), 2u) << "the second body's photograph replaced the first";
    EXPECT_EQ(first->FolderPath(), bodyA.NativePathText());
    EXPECT_EQ(first->FileName(), "IMG_0001.JPG");
    EXPECT_EQ(centre(*first), firstColour);
    const auto second = manager.Images()[1];
    EXPECT_EQ(second->FolderPath(), bodyB.NativePathText());
    EXPECT_EQ(second->FileName(), "IMG_0001 (2).JPG");
    EXPECT_NE(told.find(ImportWindow::ImportSummary::kRenamedHeader), std::string::npos) << told;
    EXPECT_NE(told.find("bodyB/IMG_0001.JPG as IMG_0001 (2).JPG"), std::string::npos) << told;
    // Stored so: the project opened again holds both.
    const auto reloaded = std::make_shared<Image>(PersistenceManager::Instance(), second->Id());
    reloaded->Load(false, nullptr);
    EXPECT_EQ(reloaded->FileName(), "IMG_0001 (2).JPG");

    struct Case {
        const char* name;
        platform::FolderItem file;
        Behavior behavior;
        std::size_t images;
        const char* told; // what the summary shows
    };
    // An edit of the first body's photograph, exported again: another picture, the same shot.
    const auto edited = shot("edited", "SN-A", 0x20C060);
    std::filesystem::last_write_time(edited.NativePath(),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    const auto thirdBody = shot("bodyC", "SN-C", 0x808080);
    std::filesystem::copy_file(bodyB.NativePath(), Shoot() / "copy.JPG");
    std::filesystem::create_directories(Shoot() / "copies");
    std::filesystem::rename(Shoot() / "copy.JPG", Shoot() / "copies" / "IMG_0001.JPG");
    const Case cases[] = {
        {"the same file again", bodyB, Behavior::AddAndUpdate, 2, ImportWindow::ImportSummary::kUpdatedOne},
        {"a copy, by a drop (new files only)", platform::FolderItem(Shoot() / "copies" / "IMG_0001.JPG"),
         Behavior::AddNew, 2, ImportWindow::ImportSummary::kInProjectOne},
        {"a different photograph, update only", thirdBody, Behavior::UpdateOnly, 2,
         ImportWindow::ImportSummary::kNotUpdatedHeader},
        {"the first body's shot edited", edited, Behavior::AddAndUpdate, 2,
         ImportWindow::ImportSummary::kReplacedHeader},
        {"a third body's", thirdBody, Behavior::AddNew, 3, ImportWindow::ImportSummary::kRenamedHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = dialogs->ShownDialogs().size();
        import(c.file, c.behavior);
        EXPECT_EQ(manager.Images().size(), c.images);
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), before + 1);
        const auto said = shown.back().message + "\n" + shown.back().explanation;
        EXPECT_NE(said.find(c.told), std::string::npos) << said;
    }
    EXPECT_EQ(first->FolderPath(), edited.NativePathText()) << "the edit updates the first body's image";
    EXPECT_TRUE(testsupport::Near(centre(*first), 0x20C060, 12));
    EXPECT_EQ(second->FolderPath(), bodyB.NativePathText());
    EXPECT_EQ(manager.Images()[2]->FileName(), "IMG_0001 (3).JPG");
}

TEST_F(ProjectImageImport, TheImportWindowShowsTheFileInHandAndClosingItCancelsTheRest) {
    const std::vector<platform::FolderItem> files{
        Photo("IMG_0003.jpg", "", ""), Photo("IMG_0002.jpg", "", ""), Photo("IMG_0001.jpg", "", "")};
    std::shared_ptr<ImageImportCompleteEvent> reported;
    int completions = 0;
    const auto token = std::make_shared<int>(0);
    app.EventManager().AddEventListener(EventListener(
                                            ImageImportCompleteEvent::kId,
                                            [&](const auto& e) {
                                                reported =
                                                    std::static_pointer_cast<ImageImportCompleteEvent>(e);
                                                ++completions;
                                            },
                                            token),
                                        false);
    ImportWindow::ImportWindow window(files, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    std::shared_ptr<platform::Picture> shown;
    static const char kKey = 0;
    int imported = 0;
    window.Run().AddHook(&kKey, [&](const auto&) {
        if (++imported == 2) {
            shown = window.Shown();
            window.Close();
        }
        return true;
    });
    window.ShowModal();
    EXPECT_TRUE(window.Cancelled());
    ASSERT_TRUE(shown);
    // The grey of the window, not an empty one: the face drawn for the first file is on screen.
    EXPECT_EQ(shown->Pixel(5, 5) & 0x00FFFFFFu, ImportWindow::ImportWindow::kWindowBackColor);
    ASSERT_TRUE(platform::RunEventsUntil([&] { return reported != nullptr; }, std::chrono::seconds(5)));
    EXPECT_TRUE(reported->Cancelled);
    EXPECT_EQ(reported->Count, 2);
    platform::RunEventsUntil([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_EQ(completions, 1) << "the run ends once";
    // The file in hand when the window closed is finished; the one after it is not started.
    EXPECT_EQ(ProjectManager::Instance().Images().size(), 2u);
}

// A Cancel that reaches the run once its last file is in hand (a quick import, a press the window
// took late) cancels nothing: every photograph is stored and the import is not said to be
// cancelled over a whole import.
TEST_F(ProjectImageImport, ACancelAfterTheLastFileIsInHandIsNoCancel) {
    const std::vector<platform::FolderItem> files{
        Photo("IMG_0003.jpg", "", ""), Photo("IMG_0002.jpg", "", ""), Photo("IMG_0001.jpg", "", "")};
    ImportWindow::ImportWindow window(files, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    static const char kKey = 0;
    int imported = 0;
    window.Run().AddHook(&kKey, [&](const auto&) {
        if (++imported == 3)
            window.Close();
        return true;
    });
    const auto toldBefore = dialogs->ShownDialogs().size();
    window.ShowModal();
    EXPECT_FALSE(window.Cancelled());
    EXPECT_EQ(ProjectManager::Instance().Images().size(), 3u);
    for (auto i = toldBefore; i < dialogs->ShownDialogs().size(); ++i)
        EXPECT_EQ(dialogs->ShownDialogs()[i].message.find("cancelled"), std::string::npos)
            << dialogs->ShownDialogs()[i].message;
}

TEST_F(ProjectImageImport, ADragQueuesItsFolderOrItsFilesAndACancelledChooserImportsNothing) {
    const auto a = Photo("IMG_0001.jpg", "", "");
    const auto b = Photo("IMG_0002.jpg", "", "");
    platform::DragItem files;
    files.AddFile(b.NativePathText());
    files.AddFile(a.NativePathText());
    const auto queued = ImportWindow::ImportRun::QueueOf(files);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued.back().Name(), "IMG_0002.jpg") << "the first dragged file is handled first";
    platform::DragItem folder;
    folder.AddFile(Shoot().string());
    folder.AddFile(a.NativePathText());
    EXPECT_EQ(ImportWindow::ImportRun::QueueOf(folder).size(),
              ImportWindow::ImportRun::QueueOf(platform::FolderItem(Shoot())).size());
    EXPECT_TRUE(ImportWindow::ImportRun::QueueOf(platform::DragItem()).empty());

    ImportWindow::ImportWindow chooser(GlobalDefs::EnumImportBehaviorType::AddNew, false);
    EXPECT_TRUE(chooser.Cancelled());
    chooser.ShowModal();
    EXPECT_TRUE(ProjectManager::Instance().Images().empty());

    dialogs->QueueFile(Shoot().string());
    ImportWindow::ImportWindow chosen(GlobalDefs::EnumImportBehaviorType::AddNew, false);
    chosen.ShowModal();
    EXPECT_FALSE(chosen.Cancelled());
    EXPECT_EQ(ProjectManager::Instance().Images().size(), 2u);
}

TEST_F(ProjectImageImport, TheShownWindowsCancelButtonAndEscapeCancelTheRestOfTheRun) {
    struct Case {
        const char* prefix; // of files new to the project, so each run imports and calls its hooks
        const char* name;
        std::function<void(testsupport::SyntheticInput&)> act;
    };
    const platform::Rect button = ImportWindow::ImportWindow::kCancelButton;
    const Case cases[] = {
        {"A", "a click beside the button",
         [](auto& input) {
             input.Click({300, 160});
         }},
        {"B", "a click on the button",
         [&](auto& input) {
             input.Click({button.Left + button.Width / 2, button.Top + button.Height / 2});
         }},
        {"C", "Escape", [](auto& input) { input.PressKey(testsupport::SpecialKey::Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = c.prefix;
        const std::vector<platform::FolderItem> files{Photo(prefix + "_3.jpg", "", ""),
                                                      Photo(prefix + "_2.jpg", "", ""),
                                                      Photo(prefix + "_1.jpg", "", "")};
        ImportWindow::ImportWindow window(files, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
        static const char kKey = 0;
        bool acted = false;
        window.Run().AddHook(&kKey, [&](const auto&) {
            if (!std::exchange(acted, true)) {
                testsupport::SyntheticInput input(ImportWindow::ImportWindow::kImageImporter);
                c.act(input);
            }
            return true;
        });
        const auto toldBefore = dialogs->ShownDialogs().size();
        window.ShowModal();
        const bool beside = c.name == std::string("a click beside the button");
        EXPECT_EQ(window.Cancelled(), !beside);
        // The file in hand is finished, the rest is left, and a cancel says how many came in.
        EXPECT_EQ(window.Run().Progress(), beside ? 3 : 1);
        const auto told = dialogs->ShownDialogs();
        if (beside) {
            EXPECT_EQ(told.size(), toldBefore) << "a plain import says nothing";
        } else {
            ASSERT_EQ(told.size(), toldBefore + 1);
            EXPECT_EQ(told.back().message, "Import cancelled: 1 photograph imported.");
        }
        window.Close();
    }
}

// A shoot of two camera bodies whose file names clash, every third photograph stored sideways,
// imported through the shown window: between photographs the window dialogs and shows the
// photograph in hand, its name, the count and the time left; Escape pressed as the desktop
// delivers it stops the import after the photograph in hand, and what was imported stays, in
// the order given.
TEST_F(ProjectImageImport, TheWindowShowsEachPhotographAsItGoesAndEscapeKeepsWhatWasImported) {
    constexpr int kPerBody = 15;
    std::vector<platform::FolderItem> files;
    std::vector<std::string> names;
    for (const std::string body : {"bodyA", "bodyB"}) {
        std::filesystem::create_directories(Shoot() / body);
        for (int i = 1; i <= kPerBody; ++i) {
            const std::string name = "IMG_" + std::to_string(1000 + i) + ".JPG";
            testsupport::FixtureJpeg photo;
            photo.width = 1600;
            photo.height = 1200;
            photo.app1 = {testsupport::MakeExif(
                i % 3 == 0 ? 6 : 1, "2024:06:0" + std::to_string(body == "bodyA" ? 1 : 2) + " 10:00:00")};
            testsupport::WriteFixtureJpeg(Shoot() / body / name, photo);
            files.emplace_back(Shoot() / body / name);
            names.push_back(body == "bodyA" ? name : "IMG_" + std::to_string(1000 + i) + " (2).JPG");
        }
    }
    // The queue is taken from its end.
    std::vector<platform::FolderItem> queue(files.rbegin(), files.rend());
    ImportWindow::ImportWindow window(queue, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    const auto total = static_cast<int>(files.size());
    std::set<std::string> counts;
    bool sawTimeLeft = false;
    bool sawThumbnail = false;
    int escapedAt = 0;
    // Looks more often than the import's ticks come, so that it sees what each tick showed.
    platform::Timer watcher;
    watcher.SetPeriod(1);
    watcher.SetAction([&] {
        if (window.Run().IsFinished() || window.Run().Progress() == 0)
            return;
        counts.insert(window.CountLabel()->Text());
        EXPECT_EQ(window.CurrentObjectLabel()->Text(), names[window.Run().Progress() - 1]);
        sawTimeLeft = sawTimeLeft || !window.TimeLeftLabel()->Text().empty();
        const auto& shown = window.ProgImage()->Original();
        sawThumbnail = sawThumbnail || (shown && shown->Width() == 150 && shown->Height() == 150);
        // A tick shows a few photographs at the most: by the twelfth the count moved several times.
        if (escapedAt == 0 && window.Run().Progress() >= 12) {
            escapedAt = window.Run().Progress();
            testsupport::SyntheticInput(ImportWindow::ImportWindow::kImageImporter)
                .PressKey(testsupport::SpecialKey::Escape);
        }
    });
    watcher.SetMode(platform::Timer::Mode::Multiple);
    window.ShowModal();
    watcher.SetMode(platform::Timer::Mode::Off);

    EXPECT_TRUE(window.Cancelled());
    ASSERT_GE(escapedAt, 12) << "the window answered while it imported";
    EXPECT_GE(counts.size(), 3u) << "the count moved on screen between photographs";
    EXPECT_TRUE(sawTimeLeft);
    EXPECT_TRUE(sawThumbnail);
    const auto& images = ProjectManager::Instance().Images();
    const int imported = window.Run().Progress();
    EXPECT_GE(imported, escapedAt);
    EXPECT_LT(imported, total) << "Escape stopped the import";
    ASSERT_EQ(static_cast<int>(images.size()), imported) << "what was imported stays";
    for (int i = 0; i < imported; ++i)
        EXPECT_EQ(images[i]->FileName(), names[i]) << "in the order given";
    // Written several to a transaction, away from the window: every one is in the file, and the
    // records know their rows, so the next save leaves them alone.
    const auto listed = PersistenceManager::Instance().GetProjectImages(*project, false);
    ASSERT_EQ(static_cast<int>(listed.size()), imported);
    for (const auto& image : images)
        EXPECT_NE(image->SnapshotOrigin(), nullptr) << image->FileName();
    EXPECT_EQ(window.CountLabel()->Text(), std::to_string(imported) + " of " + std::to_string(total));
}

// Escape at the first photograph a shoot of thirty shows, while the readers already hold the next
// photographs read ahead (one reader a core): the import stops after the photograph in hand, what the readers
// hold is dropped, and the summary counts what came in.
TEST_F(ProjectImageImport, EscapeAtTheFirstOfThirtyPhotographsKeepsOnlyThePhotographInHand) {
    constexpr int kPerBody = 15;
    std::vector<platform::FolderItem> files;
    for (const std::string body : {"bodyA", "bodyB"}) {
        std::filesystem::create_directories(Shoot() / body);
        for (int i = 1; i <= kPerBody; ++i) {
            testsupport::FixtureJpeg photo;
            photo.width = 1600;
            photo.height = 1200;
            photo.app1 = {testsupport::MakeExif(i % 3 == 0 ? 6 : 1, "2024:06:01 10:00:00")};
            const auto path = Shoot() / body / ("IMG_" + std::to_string(1000 + i) + ".JPG");
            testsupport::WriteFixtureJpeg(path, photo);
            files.emplace_back(path);
        }
    }
    std::vector<platform::FolderItem> queue(files.rbegin(), files.rend());
    ImportWindow::ImportWindow window(queue, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    int pressedAt = 0;
    std::string shownWhenPressed;
    platform::Timer watcher;
    watcher.SetPeriod(1);
    watcher.SetAction([&] {
        if (pressedAt != 0 || window.Run().IsFinished() || window.Run().Progress() == 0)
            return;
        pressedAt = window.Run().Progress();
        shownWhenPressed = window.CountLabel()->Text();
        testsupport::SyntheticInput(ImportWindow::ImportWindow::kImageImporter)
            .PressKey(testsupport::SpecialKey::Escape);
    });
    watcher.SetMode(platform::Timer::Mode::Multiple);
    const auto toldBefore = dialogs->ShownDialogs().size();
    window.ShowModal();
    watcher.SetMode(platform::Timer::Mode::Off);

    // The first count the window shows: a tick of the import takes a few photographs at the most.
    ASSERT_GE(pressedAt, 1);
    ASSERT_LT(pressedAt, 10);
    EXPECT_EQ(shownWhenPressed, std::to_string(pressedAt) + " of 30");
    EXPECT_TRUE(window.Cancelled());
    const int imported = static_cast<int>(ProjectManager::Instance().Images().size());
    EXPECT_LE(imported, pressedAt + 1) << "at most the photograph in hand came in after the press";
    EXPECT_EQ(imported, window.Run().Progress());
    EXPECT_EQ(static_cast<int>(PersistenceManager::Instance().GetProjectImages(*project, false).size()),
              imported);
    const auto told = dialogs->ShownDialogs();
    ASSERT_EQ(told.size(), toldBefore + 1);
    EXPECT_EQ(told.back().message, "Import cancelled: " + std::to_string(imported) +
                                       (imported == 1 ? " photograph" : " photographs") + " imported.");
}

TEST(ImportTimeLeft, ReadsInFivesOfSecondsThenInMinutes) {
    using Run = ImportWindow::ImportRun;
    using std::chrono::seconds;
    const std::pair<std::optional<seconds>, const char*> cases[] = {
        {std::nullopt, ""},
        {seconds(0), "A few seconds left"},
        {seconds(4), "A few seconds left"},
        {seconds(5), "About 5 seconds left"},
        {seconds(12), "About 15 seconds left"},
        {seconds(54), "About 55 seconds left"},
        {seconds(55), "About a minute left"},
        {seconds(89), "About a minute left"},
        {seconds(90), "About 2 minutes left"},
        {seconds(3600), "About 60 minutes left"},
    };
    for (const auto& [left, text] : cases)
        EXPECT_EQ(Run::TimeLeftText(left), text) << (left ? left->count() : -1);
}

TEST(ImportImageLimit, NewFilesCountWithTheProjectsImagesOnlyWhenImportingNewFilesOnly) {
    using Run = ImportWindow::ImportRun;
    using Behavior = Run::Behavior;
    struct Case {
        std::int64_t entries;
        std::int64_t projectImages;
        Behavior behavior;
        Run::LimitCheck expected;
    };
    const Case cases[] = {
        {10, 0, Behavior::AddNew, Run::LimitCheck::Within},
        {11, 0, Behavior::AddNew, Run::LimitCheck::Refuse},
        {11, 0, Behavior::UpdateOnly, Run::LimitCheck::Refuse},
        {6, 5, Behavior::AddNew, Run::LimitCheck::Warn},
        {6, 5, Behavior::AddAndUpdate, Run::LimitCheck::Within},
        {11, 5, Behavior::AddAndUpdate, Run::LimitCheck::Warn},
        {11, 5, Behavior::UpdateOnly, Run::LimitCheck::Within},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run::CheckImageLimit(c.entries, c.projectImages, c.behavior, 10), c.expected)
            << c.entries << " files, " << c.projectImages << " images, behaviour "
            << static_cast<int>(c.behavior);
    EXPECT_EQ(Run::CheckImageLimit(99000000, 0, Behavior::AddNew), Run::LimitCheck::Within);
    EXPECT_EQ(Run::CheckImageLimit(99000000, 1, Behavior::AddNew), Run::LimitCheck::Warn);
}

} // namespace
