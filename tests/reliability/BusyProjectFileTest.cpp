// Another process holding the project file, in a write transaction or reading in one, as a backup
// or sync program, a second copy of the program or the database shell does: every kind of write
// the photographer makes waits out a hold that ends while it waits, and one that outlasts its
// waiting is kept, shown as not saved yet and written once the hold ends. Nothing ends the program,
// nothing shown is lost, and the photographer is told who holds the file and what to do.
#include "HeldProjectFile.h"
#include "PageGenerationsFixture.h"

#include "core/types/FException.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/History.h"
#include "model/project/ImageRecordWrites.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/WritesWaiting.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/CaughtExceptions.h"
#include "support/ColumnValues.h"
#include "support/OpenProjectFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

using namespace reliability;

namespace {

// Each wait of the engine between its attempts on a busy file shortened, as is every connection's
// own wait for the file, so the attempts are made in a moment.
class ShortWaits {
public:
    ShortWaits() {
        platform::SqlConnection::SetBusyTimeout(std::chrono::milliseconds(20));
        testsupport::Connections()->CloseAllDatabaseConnections(); // opened again with it
    }
    ~ShortWaits() {
        PersistenceManager::SetSleep(nullptr);
        platform::SqlConnection::SetBusyTimeout(platform::SqlConnection::kDefaultBusyTimeout);
    }
    ShortWaits(const ShortWaits&) = delete;
    ShortWaits& operator=(const ShortWaits&) = delete;

    // Counts the engine's pauses; `atPause` runs at each with its number, from 1.
    void CountPauses(std::function<void(int)> atPause = {}) {
        pauses = 0;
        PersistenceManager::SetSleep([this, atPause = std::move(atPause)](int milliseconds) {
            ++pauses;
            if (atPause)
                atPause(pauses);
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        });
    }
    std::atomic<int> pauses = 0;
};

// The engine's page saves on a file made by the database manager.
class BusyProjectFile : public PageGenerationsTest {
protected:
    ShortWaits waits;
};

} // namespace

TEST_F(BusyProjectFile, ASaveWaitsThenIsKeptWritingNothingAndIsWrittenOnceTheFileIsFree) {
    auto page = MakePage(10);
    page->Save(SaveFlags::None);
    for (const bool connectionKept : {true, false}) {
        SCOPED_TRACE(connectionKept ? "with the kept connection" : "on a new connection");
        if (!connectionKept)
            testsupport::Connections()->CloseAllDatabaseConnections();
        auto holder = HoldFile(ProjectFile(), Hold::Writing);
        waits.CountPauses();
        SetGeneration(*page, 1);
        EXPECT_EQ(page->Save(SaveFlags::None), WriteOutcome::Pending);
        EXPECT_EQ(waits.pauses, PersistenceManager::kAttempts - 1);
        EXPECT_FALSE(Manager().ProjDbLock().Locked());
        EXPECT_TRUE(PersistenceManager::Instance().Kept().HasPending(ProjectFile()));

        holder->Kill();
        EXPECT_EQ(StoredPage(page->Id()).generation, 0);
        EXPECT_TRUE(PersistenceManager::Instance().Kept().Flush(ProjectFile()));
        EXPECT_EQ(StoredPage(page->Id()).generation, 1);
        SetGeneration(*page, 0);
        page->Save(SaveFlags::None);
    }
    EXPECT_EQ(IntegrityCheck(), "ok");
}

TEST_F(BusyProjectFile, OpeningWaitsThenRefusesSayingTheFileIsInUseAndOpensOnceItIsFree) {
    testsupport::ScopedDialogs dialogs;
    RegisterProjectModel();
    auto page = MakePage(10);
    page->Save(SaveFlags::None);
    Manager().SetProjectDataFile(std::nullopt);
    testsupport::Connections()->CloseAllDatabaseConnections();
    const auto bytes = testsupport::ReadFile(ProjectFile());
    const platform::FolderItem file(ProjectFile());

    auto holder = HoldFile(ProjectFile(), Hold::Writing);
    waits.CountPauses();
    const auto info = Info(ProjectFile());
    EXPECT_FALSE(Manager().LoadProjectDatabase(&info));
    EXPECT_EQ(waits.pauses, PersistenceManager::kAttempts - 1);
    EXPECT_EQ(Manager().ProjectFileProblem(file), DatabaseManager::kProjectFileBusy);
    EXPECT_FALSE(ProjectManager::Instance().Open(file, false));
    EXPECT_EQ(ProjectManager::Instance().CurrentProject(), nullptr);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().message, "The project file " + file.NativePathText() + " could not be opened.");
    EXPECT_EQ(shown.back().explanation, DatabaseManager::kProjectFileBusy);
    EXPECT_FALSE(Manager().ProjDbLock().Locked());

    holder->Kill();
    testsupport::Connections()->CloseAllDatabaseConnections();
    EXPECT_EQ(testsupport::ReadFile(ProjectFile()), bytes);
    EXPECT_EQ(StoredPage(page->Id()).zones, 10);
    EXPECT_TRUE(Manager().LoadProjectDatabase(&info));
    EXPECT_EQ(Manager().ProjectDataFile(), file);
}

namespace {

// An open project with two photographs on disk, from two camera bodies that both number their files
// from IMG_0001, and an album; the writes the photographer makes in it, each with what the file
// holds once it is stored.
class BusyProjectFileWrites : public projectfixtures::OpenProjectTest {
protected:
    BusyProjectFileWrites() {
        Create("Wedding.osd");
        KeywordManager::Instance().Refresh();
        for (const auto* body : {"CanonR5", "NikonZ6"}) {
            const auto path = Folder() / body / "IMG_0001.JPG";
            std::filesystem::create_directories(path.parent_path());
            testsupport::WriteFile(path, std::string("photograph of ") + body);
            auto image = std::make_shared<Image>(
                PersistenceManager::Instance(), projectfixtures::Photo(40, 30), "IMG_0001.JPG", path.string(),
                Date::FromSQLDateTimeUtc("2024-05-01 10:00:00"));
            image->SetLastModified(Image::FileDate(path.string()));
            image->Save(SaveFlags::None);
            Manager().ImageRecords().AddImage(image);
            images.push_back(image);
        }
        album = std::make_shared<ProjectItem>(PersistenceManager::Instance(),
                                              GlobalDefs::EnumSubProjects::Album, "Ceremony");
        album->Save(true);
        Manager().SubProjectList().Map()[0].push_back(album);
        Manager().SetCurrentAlbum(album);
        // "Write Ratings And Keywords To Files": the file's side moves the file on by an hour, as a
        // rewrite of its XMP does; the record then follows the file.
        ProjectImageFiles::Services files;
        files.WriteXmp = [](const std::string& path, std::int32_t, const std::vector<std::string>&) {
            std::filesystem::last_write_time(path,
                                             std::filesystem::last_write_time(path) + std::chrono::hours(1));
            return true;
        };
        ProjectImageFiles::Register(std::move(files));
        PersistenceManager::Instance().Kept().SetListener([this] { ++windowTold; });
    }
    ~BusyProjectFileWrites() override { ProjectImageFiles::Register({}); }

    std::filesystem::path File() const { return (Folder() / "Wedding.osd"); }
    std::string Stored(const std::string& select, const std::vector<platform::SqlValue>& values = {}) {
        return Text(FileIn("Wedding.osd"), select, values);
    }

    struct Write {
        const char* what;
        std::function<void()> make;
        // Whether the file holds it.
        std::function<bool()> stored;
    };
    // Each round writes values of its own, so that what the file holds tells whether that round's
    // write reached it.
    std::vector<Write> Writes(int round) {
        const auto first = images[0]->Id().GuidString();
        const auto second = images[1]->Id().GuidString();
        const auto rating = std::to_string(round % 5 + 1);
        const auto person = "Guest " + std::to_string(round);
        const auto name = "Ceremony " + std::to_string(round);
        return {
            {"a rating",
             [=, this] {
                 images[0]->SetRating(round % 5 + 1);
                 Extensions::SaveRating(*images[0]);
             },
             [=, this] { return Stored("SELECT Rating FROM Images WHERE Id = ?", {first}) == rating; }},
            {"keywords",
             [=, this] {
                 KeywordManager::Instance().SetImageKeywords(*images[0], {"Ceremony", person});
             },
             [=, this] {
                 return Stored("SELECT count(*) FROM ProjectItemKeywords WHERE ProjectItemId = ?", {first}) ==
                            "1" &&
                        Stored("SELECT FileKeywords FROM Images WHERE Id = ?", {first}) == person;
             }},
            {"a group",
             [this] {
                 group = ImageGroupManager::Instance().CreateImageGroup({images[0], images[1]});
             },
             [this] {
                 const auto id = group->Id().GuidString();
                 return Stored("SELECT count(*) FROM ImageGroup WHERE Id = ?", {id}) == "1" &&
                        Stored("SELECT count(*) FROM ImageGroupImages WHERE GroupId = ?", {id}) == "2";
             }},
            {"an XMP write's record",
             [this] {
                 written = images[1]->LastModified();
                 Manager().ImageRecords().WriteImageMetaData({images[1]});
                 ASSERT_TRUE(platform::RunEventsUntil([&] { return images[1]->LastModified() != written; },
                                                      std::chrono::seconds(10)));
                 written = images[1]->LastModified();
             },
             [=, this] {
                 return Stored("SELECT LastModified FROM Images WHERE Id = ?", {second}) ==
                        written->SQLDateTime();
             }},
            {"a save",
             [=, this] {
                 album->Name = name;
                 Manager().SaveProject("Saving");
             },
             [=, this] { return Stored("SELECT Name FROM ProjectItem") == name; }},
        };
    }

    ShortWaits waits;
    testsupport::CaughtExceptions unhandled;
    std::vector<std::shared_ptr<Image>> images;
    std::shared_ptr<ProjectItem> album;
    std::shared_ptr<ImageGroup> group;
    std::optional<Date> written;
    int windowTold = 0;
};

} // namespace

// Shorter than the program's waiting: the write waits for the file and is stored, as if no one had
// held it.
TEST_F(BusyProjectFileWrites, EachKindOfWriteWaitsOutAHoldThatEndsWhileItWaits) {
    int round = 0;
    for (const auto hold : {Hold::Writing, Hold::Reading}) {
        for (const auto& write : Writes(++round)) {
            SCOPED_TRACE(std::string(write.what) + ", the file " + NameOf(hold));
            auto holder = HoldFile(File(), hold);
            waits.CountPauses([&](int pause) {
                if (pause == 2)
                    holder->Kill();
            });
            write.make();
            EXPECT_GE(waits.pauses, 2);
            EXPECT_TRUE(write.stored());
            EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
            waits.CountPauses();
        }
    }
    EXPECT_EQ(dialogs->ShownDialogs().size(), 0u);
    EXPECT_TRUE(unhandled.Messages().empty());
}

// Longer than the program's waiting: every write is kept, the window still showing it and told
// that it is not saved, the save naming who holds the file; once the hold ends the kept writes
// reach the file within a retry, in the order they were made.
TEST_F(BusyProjectFileWrites, EachKindOfWriteOutlastedByAHoldIsKeptShownAndWrittenOnceItEnds) {
    int round = 0;
    for (const auto hold : {Hold::Writing, Hold::Reading}) {
        SCOPED_TRACE(std::string("the file ") + NameOf(hold));
        auto holder = HoldFile(File(), hold);
        waits.CountPauses();
        const auto writes = Writes(++round);
        const auto shownBefore = dialogs->ShownDialogs().size();
        windowTold = 0;
        for (const auto& write : writes) {
            SCOPED_TRACE(write.what);
            write.make();
            // A reader lets others read; a writer lets no one, until it ends.
            if (hold == Hold::Reading) {
                EXPECT_FALSE(write.stored());
            }
        }
        // Only the first write waited for the file; the others saw it held still.
        EXPECT_EQ(waits.pauses, PersistenceManager::kAttempts - 1);
        EXPECT_GT(windowTold, 0);
        EXPECT_EQ(images[0]->Rating(), round % 5 + 1);
        EXPECT_EQ(images[0]->FileKeywords(), std::vector<std::string>{"Guest " + std::to_string(round)});
        EXPECT_EQ(images[0]->Groups().back(), group->Id());
        EXPECT_EQ(album->Name, "Ceremony " + std::to_string(round));

        const auto problems = PersistenceManager::Instance().Kept().Problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].Reason, PendingWrites::Cause::InUse);
        ASSERT_FALSE(problems[0].Users.empty());
        EXPECT_EQ(problems[0].Users[0].ProcessId, holder->Pid());
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), shownBefore + 1) << "the save tells";
        EXPECT_EQ(shown.back().message.rfind("Another copy of Orvix Vuzedido is using the project file "
                                             "\"Wedding.osd\", so the rating of IMG_0001.JPG",
                                             0),
                  0u)
            << shown.back().message;
        EXPECT_EQ(shown.back().message.find("BeginTransaction"), std::string::npos);
        EXPECT_EQ(shown.back().explanation, WritesWaiting::kInUseAdvice);

        // Still held: the retries leave everything kept.
        pump.Advance(PendingWrites::kRetryMilliseconds);
        EXPECT_TRUE(PersistenceManager::Instance().Kept().HasPending());
        holder->Kill();
        for (const auto& write : writes)
            EXPECT_FALSE(write.stored()) << write.what;
        pump.Advance(PendingWrites::kRetryMilliseconds);
        for (const auto& write : writes)
            EXPECT_TRUE(write.stored()) << write.what;
        EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
    }
    EXPECT_TRUE(unhandled.Messages().empty());
}

// Closing the project while changes still wait for the file asks what to do: trying again once the
// hold has ended writes them; closing without them leaves the file as it was, and nothing waits.
TEST_F(BusyProjectFileWrites, ClosingWhileChangesWaitAsksWhetherToTryAgain) {
    int round = 0;
    for (const bool tryAgain : {true, false}) {
        SCOPED_TRACE(tryAgain ? "trying again" : "closing without them");
        // Each round closes the project: the next opens it again.
        if (!Manager().CurrentProject()) {
            ASSERT_TRUE(Manager().Open(platform::FolderItem(File()), false));
            images = Manager().Images();
        }
        const auto rating = Writes(++round)[0];
        auto holder = HoldFile(File(), Hold::Writing);
        waits.CountPauses();
        rating.make();
        ASSERT_TRUE(PersistenceManager::Instance().Kept().HasPending());
        // The hold ends while the program tries again.
        waits.CountPauses([&](int) { holder->Kill(); });
        dialogs->QueueAnswer(tryAgain ? 0 : 1);
        const auto before = dialogs->ShownDialogs().size();
        Manager().CloseProject();
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().explanation, ProjectManager::kClosingAdvice);
        EXPECT_EQ(shown.back().buttons,
                  (std::vector<std::string>{ProjectManager::kTryAgain, ProjectManager::kCloseWithoutSaving}));
        EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
        holder->Kill();
        waits.CountPauses();
        EXPECT_EQ(rating.stored(), tryAgain);
    }
    EXPECT_TRUE(unhandled.Messages().empty());
}

namespace {

// Messages the photographer reads, with what happens meanwhile while the first is open.
class ReadSlowly final : public platform::IDialogs {
public:
    void ShowMessage(const std::string& message, const std::string&) override {
        read.push_back(message);
        if (auto meanwhile = std::exchange(whileOpen, {}))
            meanwhile();
    }
    int Ask(const std::string& message, const std::string&, const std::vector<std::string>&) override {
        read.push_back(message);
        return 0;
    }
    std::vector<std::string> read;
    std::function<void()> whileOpen;
};

} // namespace

// A save's message that the file is held stays true as read: when the retries write everything
// while it is open, the photographer is told so once it closes.
TEST_F(BusyProjectFileWrites, WhatASaveSaysOfTheHeldFileIsTrueWhenThePhotographerHasReadIt) {
    int round = 0;
    for (const bool freedWhileOpen : {true, false}) {
        SCOPED_TRACE(freedWhileOpen ? "freed while the message is open" : "held still");
        const auto save = Writes(++round).back();
        auto holder = HoldFile(File(), Hold::Writing);
        waits.CountPauses();
        auto reading = std::make_shared<ReadSlowly>();
        platform::SetDialogs(reading);
        if (freedWhileOpen)
            reading->whileOpen = [&] {
                holder->Kill();
                pump.Advance(PendingWrites::kRetryMilliseconds);
            };
        save.make();
        ASSERT_FALSE(reading->read.empty());
        EXPECT_NE(reading->read[0].find("could not be saved yet"), std::string::npos) << reading->read[0];
        EXPECT_EQ(reading->read.size(), freedWhileOpen ? 2u : 1u);
        EXPECT_EQ(reading->read.back() == kEveryChangeSaved, freedWhileOpen);
        holder->Kill();
        pump.Advance(PendingWrites::kRetryMilliseconds);
        EXPECT_TRUE(save.stored());
    }
    EXPECT_TRUE(unhandled.Messages().empty());
}

// A design edit the undo history saves in the background while the file is held is kept as a save
// of the live sub-project, and written once the hold ends.
TEST_F(BusyProjectFileWrites, ABackgroundSaveTheFileRefusesIsKeptAndWrittenOnceTheHoldEnds) {
    History::SetTarget(album, false);
    History::Record();
    album->Name = "Reception";
    auto holder = HoldFile(File(), Hold::Writing);
    History::StartBackgroundSave();
    ASSERT_NE(History::SaveThread(), nullptr);
    History::SaveThread()->Join();
    pump.RunPending();
    EXPECT_TRUE(
        PersistenceManager::Instance().Kept().IsPending(File(), "object " + album->Id().GuidString()));

    holder->Kill();
    pump.Advance(PendingWrites::kRetryMilliseconds);
    EXPECT_EQ(Stored("SELECT Name FROM ProjectItem"), "Reception");
    EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
    EXPECT_TRUE(unhandled.Messages().empty());
}

// A sub-project left while its save waits for the file is opened again as the window showed it,
// not as the file still holds it.
TEST_F(BusyProjectFileWrites, ASubProjectLeftWhileItsSaveWaitsOpensAgainAsItWasShown) {
    Manager().SubProjectList().SetFactory([](PersistenceManager&, GlobalDefs::EnumSubProjects kind,
                                             const Guid& id, const std::string& name, SubProjects::MadeFor) {
        return std::make_shared<ProjectItem>(PersistenceManager::Instance(), id, kind, name);
    });
    auto other = std::make_shared<ProjectItem>(PersistenceManager::Instance(),
                                               GlobalDefs::EnumSubProjects::Album, "Portraits");
    other->Save(true);
    Manager().SubProjectList().Map()[0].push_back(other);
    Manager().LoadSubProject(album);
    const auto shown = Manager().SubProjectList().Current();
    shown->Name = "Ceremony and vows";

    auto holder = HoldFile(File(), Hold::Reading);
    Manager().LoadSubProject(other);
    EXPECT_TRUE(PersistenceManager::Instance().Kept().HasPending());
    Manager().LoadSubProject(album);
    EXPECT_EQ(Manager().SubProjectList().Current()->Name, "Ceremony and vows");
    holder->Kill();
    pump.Advance(PendingWrites::kRetryMilliseconds);
    EXPECT_EQ(Stored("SELECT Name FROM ProjectItem WHERE Id = ?", {album->Id().GuidString()}),
              "Ceremony and vows");
}

// A sub-project deleted while another program holds the file stays deleted: the delete waits,
// worded as a delete, and reaches the file once the hold ends, though nothing in the window holds
// the album any more.
TEST_F(BusyProjectFileWrites, ASubProjectDeletedWhileTheFileIsHeldIsDeletedOnceItIsFree) {
    for (const auto hold : {Hold::Reading, Hold::Writing}) {
        SCOPED_TRACE(std::string("the file ") + NameOf(hold));
        if (!album) {
            album = std::make_shared<ProjectItem>(PersistenceManager::Instance(),
                                                  GlobalDefs::EnumSubProjects::Album, "Ceremony");
            album->Save(true);
            Manager().SubProjectList().Map()[0].push_back(album);
            Manager().SetCurrentAlbum(album);
        }
        const auto id = album->Id().GuidString();
        auto holder = HoldFile(File(), hold);
        waits.CountPauses();
        Manager().DeleteSubProject(album);
        const std::weak_ptr<ProjectItem> deleted = album;
        album.reset();
        const auto problems = PersistenceManager::Instance().Kept().Problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].What, std::vector<std::string>{"the deletion of the album \"Ceremony\""});
        holder->Kill();
        pump.Advance(PendingWrites::kRetryMilliseconds);
        EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
        EXPECT_EQ(Stored("SELECT count(*) FROM ProjectItem WHERE Id = ?", {id}), "0");
        EXPECT_TRUE(deleted.expired()) << "kept alive only while its delete waited";
    }
    EXPECT_TRUE(unhandled.Messages().empty());
}

// A photograph deleted while another program holds the file stays deleted, though the project's
// list held its last reference: the delete waits, named as a deletion, and reaches the file once
// the hold ends, and neither a save nor a reopen brings the photograph back. A rating or keywords
// kept for it before it was deleted change nothing of that.
TEST_F(BusyProjectFileWrites, APhotographDeletedWhileTheFileIsHeldStaysDeletedAfterASaveAndAReopen) {
    const std::vector<std::pair<const char*, std::function<void(Image&)>>> keptBefore{
        {"nothing", [](Image&) {}},
        {"a rating",
         [](Image& image) {
             image.SetRating(4);
             Extensions::SaveRating(image);
         }},
        {"keywords", [](Image& image) { KeywordManager::Instance().SetImageKeywords(image, {"Ceremony"}); }},
    };
    std::vector<std::string> deletedIds;
    int number = 1000;
    for (const auto hold : {Hold::Reading, Hold::Writing}) {
        for (const auto& [what, write] : keptBefore) {
            SCOPED_TRACE(std::string(what) + " kept before, the file " + NameOf(hold));
            const std::string name = "IMG_" + std::to_string(++number) + ".JPG";
            auto image = AddSavedImage(name);
            const auto id = image->Id().GuidString();
            deletedIds.push_back(id);
            auto holder = HoldFile(File(), hold);
            waits.CountPauses();
            write(*image);
            Manager().ImageRecords().DeleteImage(image->Id());
            const std::weak_ptr<Image> deleted = image;
            image.reset();
            const auto problems = PersistenceManager::Instance().Kept().Problems();
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].What.back(), "the deletion of the photograph " + name);
            holder->Kill();
            pump.Advance(PendingWrites::kRetryMilliseconds);
            EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
            EXPECT_EQ(Stored("SELECT count(*) FROM Images WHERE Id = ?", {id}), "0");
            EXPECT_EQ(Stored("SELECT count(*) FROM ProjectItemKeywords WHERE ProjectItemId = ?", {id}), "0");
            EXPECT_TRUE(deleted.expired()) << "kept alive only while its delete waited";
        }
    }
    Manager().SaveProject("Saving");
    ASSERT_TRUE(Manager().Open(FileIn("Wedding.osd"), false));
    for (const auto& image : Manager().Images())
        EXPECT_EQ(std::count(deletedIds.begin(), deletedIds.end(), image->Id().GuidString()), 0)
            << image->FileName() << " is back";
    EXPECT_EQ(Manager().Images().size(), 2u) << "the two photographs not deleted";
    EXPECT_TRUE(unhandled.Messages().empty());
}

// While another program writes the file, a sub-project cannot be read: the one open stays open and
// the photographer is told who holds the file; a new sub-project made meanwhile opens as made.
TEST_F(BusyProjectFileWrites, OpeningASubProjectWhileTheFileIsWrittenElsewhereSaysWhoHoldsIt) {
    auto other = std::make_shared<ProjectItem>(PersistenceManager::Instance(),
                                               GlobalDefs::EnumSubProjects::Album, "Portraits");
    other->Save(true);
    Manager().SubProjectList().Map()[0].push_back(other);
    Manager().LoadSubProject(album);
    const auto open = Manager().SubProjectList().Current();

    auto holder = HoldFile(File(), Hold::Writing);
    Manager().LoadSubProject(other);
    EXPECT_EQ(Manager().SubProjectList().Current(), open);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().message, "\"Portraits\" could not be opened.");
    EXPECT_EQ(shown.back().explanation,
              "Another copy of Orvix Vuzedido is using the project file \"Wedding.osd\"" +
                  std::string(ProjectManager::kTryAgainOnceFree));

    Manager().AddSubProject(GlobalDefs::EnumSubProjects::BlogCollage, "Blog");
    const auto made = Manager().SubProjectList().Current();
    ASSERT_NE(made, open);
    EXPECT_EQ(made->ItemType, GlobalDefs::EnumSubProjects::BlogCollage);
    holder->Kill();
    pump.Advance(PendingWrites::kRetryMilliseconds);
    EXPECT_EQ(Stored("SELECT count(*) FROM ProjectItem WHERE Id = ?", {made->Id().GuidString()}), "1");
    EXPECT_TRUE(unhandled.Messages().empty());
}

// A copy of an album made while another program reads the file cannot be written: nothing of it is
// stored and the photographer is told who holds the file; once it is free the copy is made.
TEST_F(BusyProjectFileWrites, CopyingAnAlbumWhileTheFileIsHeldSaysWhoHoldsItAndStoresNothing) {
    Manager().SetCurrentSubproject(nullptr);
    const auto rows = Stored("SELECT count(*) FROM ProjectItem");
    auto holder = HoldFile(File(), Hold::Reading);
    Manager().DuplicateSubProject(album);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().message, "\"Ceremony\" could not be copied.");
    EXPECT_EQ(shown.back().explanation,
              "Another copy of Orvix Vuzedido is using the project file \"Wedding.osd\"" +
                  std::string(ProjectManager::kTryAgainOnceFree));
    holder->Kill();
    EXPECT_EQ(Stored("SELECT count(*) FROM ProjectItem"), rows);
    Manager().DuplicateSubProject(album);
    EXPECT_EQ(Stored("SELECT count(*) FROM ProjectItem WHERE Name = ?",
                     {"Ceremony " + std::string(ProjectManager::kCopy)}),
              "1");
    EXPECT_TRUE(unhandled.Messages().empty());
}
