#include "GraphFixtures.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Thread.h"
#include "support/ColumnValues.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fixtures;

namespace {

std::string FileBytes(const std::filesystem::path& file) {
    testsupport::Connections()->CloseAllDatabaseConnections();
    return testsupport::ReadFile(file);
}

std::shared_ptr<DropZone> ZoneAt(const Page& page, std::size_t index) {
    return std::dynamic_pointer_cast<DropZone>(page.mItems.at(index));
}

std::vector<std::string> ItemNames(const Page& page) {
    std::vector<std::string> names;
    for (const auto& item : page.mItems) {
        if (auto zone = std::dynamic_pointer_cast<DropZone>(item))
            names.push_back("zone " + zone->mName + " " + std::to_string(zone->mIndex));
        else if (auto text = std::dynamic_pointer_cast<CanvasText>(item))
            names.push_back("text " + text->mText + " " + std::to_string(text->mIndex));
    }
    return names;
}

std::string Column(const TestProject& project, const std::string& sql, const std::string& id) {
    auto db = project.OpenProject();
    return testsupport::FirstValue(*db, sql, {id});
}

} // namespace

TEST(SavingGraphs, ChildrenAreWrittenDepthFirstWithTheirPositionsAndTheParentLast) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);

    EXPECT_EQ(project.Writes(),
              (std::vector<std::string>{"INSERT ImageFrame 0", "INSERT ImageFrame 1", "INSERT DropZone 0",
                                        "INSERT CanvasText 1", "INSERT ImageFrame 0", "INSERT DropZone 2",
                                        "INSERT Page -1"}));
    EXPECT_EQ(ItemNames(*page), (std::vector<std::string>{"zone left 0", "text caption 1", "zone right 2"}));
    EXPECT_FALSE(page->Dirty());
    EXPECT_FALSE(project.Access()->ProjDbLock().Locked());
}

TEST(SavingGraphs, AnUnchangedGraphSavedAgainWritesNothing) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    const auto afterFirst = project.Writes().size();

    page->Save(SaveFlags::None);
    EXPECT_EQ(project.Writes().size(), afterFirst);

    // Nor does a graph freshly loaded from its rows.
    Page loaded(PersistenceManager::Instance());
    loaded.SetId(page->Id());
    loaded.Load(false, nullptr);
    loaded.Save(SaveFlags::None);
    EXPECT_EQ(project.Writes().size(), afterFirst);

    // One changed value writes one row.
    ZoneAt(loaded, 2)->mName = "renamed";
    loaded.Save(SaveFlags::None);
    EXPECT_EQ(project.Writes().size(), afterFirst + 1);
    EXPECT_EQ(project.Writes().back(), "UPDATE DropZone 2");
}

TEST(SavingGraphs, ASaveAfterAnUnchangedSaveStillWritesALaterChange) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    page->Save(SaveFlags::None);
    const auto writes = project.Writes().size();

    ZoneAt(*page, 2)->mName = "later";
    ZoneAt(*page, 2)->mFrames[0]->mCaption = "later";
    page->Save(SaveFlags::None);
    EXPECT_EQ(project.Writes().size(), writes + 2);
    EXPECT_EQ(Column(project, "SELECT Name FROM DropZone WHERE Id = ?", ZoneAt(*page, 2)->Id().GuidString()),
              "later");
    EXPECT_EQ(Column(project, "SELECT Caption FROM ImageFrame WHERE Id = ?",
                     ZoneAt(*page, 2)->mFrames[0]->Id().GuidString()),
              "later");
}

// A save looks up each parent's stored children: through the parent column's index, or, where the
// column has none, inside one transaction the later lookups of a table are answered from one read
// of it. Either way they must give what the file holds at every moment.
class StoredChildLookups : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(SavingGraphs, StoredChildLookups, testing::Bool(), [](const auto& info) {
    return info.param ? "ThroughTheIndex" : "GroupedWithoutOne";
});

TEST_P(StoredChildLookups, FollowEveryWriteOfTheTransaction) {
    TestProject project;
    if (GetParam())
        project.Execute("CREATE INDEX ImageFrameDropzoneIdIndex ON ImageFrame (DropzoneId)");
    auto page = MakePage();
    page->Save(SaveFlags::None);
    const auto left = ZoneAt(*page, 0)->Id().GuidString();
    const auto right = ZoneAt(*page, 2)->Id().GuidString();
    const auto none = Guid().GuidString();
    auto& manager = PersistenceManager::Instance();

    DatabaseTransaction transaction(*page);
    auto& db = transaction.Database();
    auto lookup = [&](const std::string& parent) {
        auto ids = manager.StoredIds("ImageFrame", "DropzoneId", parent, db);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    auto frameIds = [](const DropZone& zone) {
        std::vector<std::string> ids;
        for (const auto& frame : zone.mFrames)
            ids.push_back(frame->Id().GuidString());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const auto leftFrames = frameIds(*ZoneAt(*page, 0));
    auto rightFrames = frameIds(*ZoneAt(*page, 2));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(lookup(left), leftFrames);
        EXPECT_EQ(lookup(right), rightFrames);
        EXPECT_TRUE(lookup(none).empty());
    }

    // A row written by hand inside the transaction is a child from then on.
    const auto stray = Guid().GuidString();
    ASSERT_TRUE(db.SQLExecute("INSERT INTO ImageFrame (Id, DropzoneId, FrameIndex) VALUES (?, ?, 9)",
                              {stray, right}));
    rightFrames.push_back(stray);
    std::sort(rightFrames.begin(), rightFrames.end());
    EXPECT_EQ(lookup(right), rightFrames);

    // A parent column holding a blob compares by other rules than text: lookups still match the file.
    ASSERT_TRUE(db.SQLExecute("INSERT INTO ImageFrame (Id, DropzoneId, FrameIndex) VALUES (?, ?, 0)",
                              {Guid().GuidString(), platform::SqlBlob(left.begin(), left.end())}));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(lookup(left), leftFrames);
        EXPECT_EQ(lookup(right), rightFrames);
    }

    // A save walking the graph again finds the stray row and deletes it.
    page->Save(db, false);
    transaction.Commit();
    EXPECT_EQ(project.CountRows("ImageFrame"), 4);
    EXPECT_EQ(Column(project, "SELECT COUNT(*) FROM ImageFrame WHERE Id = ?", stray), "0");
}

// Once a transaction has read a table's children grouped, the engine's own writes (a frame moved to
// another zone, one deleted, one added) keep the grouping up to date instead of dropping it, and
// the lookups still give what the file holds. (The fixture's parent columns have no index.)
TEST(SavingGraphs, StoredChildLookupsFollowTheEnginesOwnWrites) {
    TestProject project;
    // The fixture logs every write with a trigger, whose rows would make each write count twice.
    for (const char* op : {"INSERT", "UPDATE", "DELETE"})
        project.Execute(std::string("DROP TRIGGER LogImageFrame") + op);
    auto page = MakePage();
    page->Save(SaveFlags::None);
    const auto left = ZoneAt(*page, 0);
    const auto right = ZoneAt(*page, 2);
    auto& manager = PersistenceManager::Instance();

    DatabaseTransaction transaction(*page);
    auto& db = transaction.Database();
    auto lookup = [&](const DropZone& zone) {
        auto ids = manager.StoredIds("ImageFrame", "DropzoneId", zone.Id().GuidString(), db);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    auto inFile = [&](const DropZone& zone) {
        auto ids = testsupport::ColumnValues(db, "SELECT Id FROM ImageFrame WHERE DropzoneId = ?",
                                             {zone.Id().GuidString()});
        for (auto& id : ids)
            id = Guid(id).GuidString();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    lookup(*left);
    lookup(*right); // read grouped from here on

    const auto moved = left->mFrames[0];
    moved->mDropzoneId = right->Id();
    moved->mCaption = "moved";
    manager.Upsert(*moved, db);
    EXPECT_EQ(lookup(*left), inFile(*left));
    EXPECT_EQ(lookup(*right), inFile(*right));
    EXPECT_EQ(lookup(*right).size(), 2u);

    manager.Delete(*right->mFrames[0], db);
    auto added = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    added->mDropzoneId = left->Id();
    manager.Upsert(*added, db);
    added->mCaption = "renamed, same zone";
    manager.Upsert(*added, db);
    for (const auto* zone : {left.get(), right.get()})
        EXPECT_EQ(lookup(*zone), inFile(*zone));
    EXPECT_EQ(lookup(*left).size(), 2u);
    EXPECT_EQ(lookup(*right).size(), 1u);
    transaction.Commit();
}

// A rolled-back save leaves the rows as they were, however far it got: the objects it wrote
// before failing must not be taken for stored by the next save.
TEST(SavingGraphs, RowsWrittenBeforeAFailureAreWrittenAgainByTheNextSave) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);

    ZoneAt(*page, 0)->mName = "renamed"; // written before the right zone's refused frame
    auto refused = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    refused->mCaption = "fail";
    ZoneAt(*page, 2)->mFrames.push_back(refused);
    EXPECT_EQ(page->Save(SaveFlags::None), WriteOutcome::Pending);

    ZoneAt(*page, 2)->mFrames.pop_back();
    page->Save(SaveFlags::None);
    EXPECT_EQ(Column(project, "SELECT Name FROM DropZone WHERE Id = ?", ZoneAt(*page, 0)->Id().GuidString()),
              "renamed");
}

TEST(SavingGraphs, ARowDeletedSinceItWasStoredIsWrittenAgainForItsUnchangedObject) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);

    auto& manager = PersistenceManager::Instance();
    manager.Delete("ImageFrame", ZoneAt(*page, 0)->mFrames[1]->Id(), true);
    manager.Delete("CanvasText", page->mItems[1]->Id(), true);
    manager.Delete("Page", page->Id(), true);
    page->Save(SaveFlags::None);
    EXPECT_EQ(project.CountRows("ImageFrame"), 3);
    EXPECT_EQ(project.CountRows("CanvasText"), 1);
    EXPECT_EQ(project.CountRows("Page"), 1);

    // Nor does a delete inside the transaction that found the row leave it taken for stored.
    {
        DatabaseTransaction transaction(*page);
        page->Save(transaction.Database(), false);
        manager.Delete("DropZone", page->mItems[0]->Id(), true);
        page->Save(transaction.Database(), false);
        transaction.Commit();
    }
    EXPECT_EQ(project.CountRows("DropZone"), 2);
}

// Rows of the same ids in another file hold what that file was last given, not what the objects'
// snapshots say.
TEST(SavingGraphs, ASaveIntoAnotherFileWritesWhatDiffersThere) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    testsupport::Connections()->CloseAllDatabaseConnections();
    const auto copy = project.ProjectFolder() / "Copy.osp";
    std::filesystem::copy_file(project.ProjectFile(), copy);

    ZoneAt(*page, 0)->mName = "renamed";
    page->Save(SaveFlags::None);
    project.Access()->SetProjectDatabase(copy, kProjectKey);
    page->Save(SaveFlags::None);
    EXPECT_EQ(testsupport::FirstValue(*project.OpenProject(copy), "SELECT Name FROM DropZone WHERE Id = ?",
                                      {ZoneAt(*page, 0)->Id().GuidString()}),
              "renamed");
}

TEST(SavingGraphs, ARemovedChildIsDeletedWithItsSubtreeAndStoredStrangersToo) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    // A stored item of this page that the object never held.
    project.Execute("INSERT INTO CanvasText (Id, PageId, ItemIndex, Text) VALUES (?, ?, 7, 'stray')",
                    {Guid().GuidString(), page->Id().GuidString()});
    // Another page's item is not this page's to delete.
    project.Execute("INSERT INTO CanvasText (Id, PageId, ItemIndex, Text) VALUES (?, ?, 0, 'other')",
                    {Guid().GuidString(), Guid().GuidString()});

    page->mItems.erase(page->mItems.begin()); // the left zone with its two frames
    page->Save(SaveFlags::None);

    EXPECT_EQ(project.CountRows("DropZone"), 1);
    EXPECT_EQ(project.CountRows("ImageFrame"), 1);
    EXPECT_EQ(project.CountRows("CanvasText"), 2); // the page's caption and the other page's text
    EXPECT_EQ(ItemNames(*page), (std::vector<std::string>{"text caption 0", "zone right 1"}));
}

TEST(SavingGraphs, AFailureHalfWayLeavesTheDatabaseAsItWas) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    const auto before = FileBytes(project.ProjectFile());

    page->mTitle = "changed";
    ZoneAt(*page, 0)->mName = "changed";
    page->mItems.pop_back();
    auto refused = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    refused->mCaption = "fail";
    ZoneAt(*page, 0)->mFrames.push_back(refused);

    // Kept to be made again, the page holding its changes meanwhile.
    EXPECT_EQ(page->Save(SaveFlags::None), WriteOutcome::Pending);
    EXPECT_EQ(FileBytes(project.ProjectFile()), before);
    EXPECT_FALSE(project.Access()->ProjDbLock().Locked());
    EXPECT_EQ(page->mTitle, "changed");

    // The database is usable afterwards.
    refused->mCaption = "accepted";
    page->Save(SaveFlags::None);
    EXPECT_EQ(Column(project, "SELECT Title FROM Page WHERE Id = ?", page->Id().GuidString()), "changed");
}

TEST(SavingGraphs, ABackgroundSaveGivesWayToAnotherThreadsTransaction) {
    TestProject project;
    auto page = MakePage();
    platform::Thread holder("holder");
    std::atomic<bool> held = false;
    std::atomic<bool> release = false;
    holder.Start([&](std::stop_token) {
        project.Access()->ProjDbLock().Enter();
        held = true;
        while (!release)
            platform::SleepMilliseconds(1);
        project.Access()->ProjDbLock().Leave();
    });
    while (!held)
        platform::SleepMilliseconds(1);
    page->Save(SaveFlags::Forward | SaveFlags::TryLock);
    release = true;
    holder.Join();
    EXPECT_EQ(project.CountRows("Page"), 0);
}

TEST(LoadingGraphs, ItemsOfSeveralTablesAreMergedByPositionAndEachChildHasItsSnapshot) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);

    Page loaded(PersistenceManager::Instance());
    loaded.SetId(page->Id());
    loaded.Load(false, nullptr);
    EXPECT_EQ(loaded.mTitle, "page");
    EXPECT_EQ(ItemNames(loaded), (std::vector<std::string>{"zone left 0", "text caption 1", "zone right 2"}));
    const auto zone = ZoneAt(loaded, 0);
    ASSERT_EQ(zone->mFrames.size(), 2u);
    EXPECT_EQ(zone->mFrames[0]->mCaption, "left frame 0");
    EXPECT_EQ(zone->mFrames[1]->mCaption, "left frame 1");
    EXPECT_EQ(loaded.CachedCopy(), nullptr);
    for (const auto& item : loaded.mItems) {
        ASSERT_NE(item->CachedCopy(), nullptr);
        EXPECT_FALSE(item->Dirty());
    }
    zone->mName = "edited";
    EXPECT_TRUE(zone->Dirty());
}

TEST(LoadingGraphs, LoadingAgainReplacesTheChildrenAndAMissingSingleChildIsNone) {
    TestProject project;
    auto page = MakePage();
    page->mNote = std::make_shared<PageNote>();
    page->mNote->mPageId = page->Id();
    page->mNote->mText = "note";
    page->Save(SaveFlags::None);

    Page loaded(PersistenceManager::Instance());
    loaded.SetId(page->Id());
    loaded.Load(false, nullptr);
    ASSERT_NE(loaded.mNote, nullptr);
    EXPECT_EQ(loaded.mNote->mText, "note");

    project.Execute("DELETE FROM PageNote");
    loaded.Load(false, nullptr);
    EXPECT_EQ(loaded.mItems.size(), 3u);
    EXPECT_EQ(loaded.mNote, nullptr);
}

TEST(LoadingGraphs, AFailedReadRaisesInsteadOfLeavingAPartialGraphToBeSaved) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    project.Execute("DROP TABLE CanvasText");

    Page loaded(PersistenceManager::Instance());
    loaded.SetId(page->Id());
    EXPECT_THROW(loaded.Load(false, nullptr), FException);
    EXPECT_FALSE(project.Access()->ProjDbLock().Locked());

    // With no project open, nothing can be read either.
    project.Access()->SetProjectDatabase({}, kProjectKey);
    Page orphan(PersistenceManager::Instance());
    orphan.SetId(page->Id());
    EXPECT_THROW(orphan.Load(false, nullptr), FException);
    EXPECT_EQ(orphan.mTitle, "");
    EXPECT_FALSE(project.Access()->ProjDbLock().Locked());
}

// Every level of a graph lives in its root's database, whichever database a child's class
// would choose on its own.
TEST(LoadingGraphs, GrandchildrenComeFromTheDatabaseOfTheirRoot) {
    TestProject project;
    ASSERT_TRUE(project.Open()->SQLExecute(R"(
        CREATE TABLE Page (Id TEXT PRIMARY KEY, ProjectItem TEXT, PageIndex INTEGER, Title TEXT);
        CREATE TABLE DropZone (Id TEXT PRIMARY KEY, PageId TEXT, ItemIndex INTEGER, Name TEXT);
        CREATE TABLE CanvasText (Id TEXT PRIMARY KEY, PageId TEXT, ItemIndex INTEGER, Text TEXT);
        CREATE TABLE ImageFrame (Id TEXT PRIMARY KEY, DropzoneId TEXT, FrameIndex INTEGER, ImageId TEXT,
            Caption TEXT);
        CREATE TABLE PageNote (Id TEXT PRIMARY KEY, PageId TEXT, Text TEXT);
    )"));
    auto page = MakePage("kept with the application");
    page->SetProjectDb(false);
    page->Save(SaveFlags::None);
    ASSERT_EQ(project.Count("ImageFrame"), 3);
    ASSERT_EQ(project.CountRows("ImageFrame"), 0);

    Page loaded(PersistenceManager::Instance());
    loaded.SetProjectDb(false);
    loaded.SetId(page->Id());
    loaded.Load(false, nullptr);
    ASSERT_EQ(ItemNames(loaded), (std::vector<std::string>{"zone left 0", "text caption 1", "zone right 2"}));
    EXPECT_EQ(ZoneAt(loaded, 0)->mFrames.size(), 2u);
    EXPECT_EQ(ZoneAt(loaded, 2)->mFrames.size(), 1u);
    for (const auto& item : loaded.mItems)
        EXPECT_FALSE(item->ProjectDb());
}

TEST(DeletingGraphs, DeleteRemovesTheGraphLeavesFirstIncludingChildrenNeverLoaded) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    const auto writes = project.Writes().size();

    Page unloaded(PersistenceManager::Instance()); // only the id: none of its children are in memory
    unloaded.SetId(page->Id());
    unloaded.Delete();
    for (const char* table : {"Page", "DropZone", "CanvasText", "ImageFrame"})
        EXPECT_EQ(project.CountRows(table), 0) << table;
    const auto log = project.Writes();
    EXPECT_EQ(log.back(), "DELETE Page -1");
    EXPECT_EQ(log[writes], "DELETE ImageFrame 0"); // leaves first

    // Deleting what is no longer stored does nothing and raises nothing.
    page->Delete();
    EXPECT_EQ(page->CachedCopy(), nullptr);
}

TEST(CopyingGraphs, ADeepCopyStoresNewRowsUnderNewIdsLinkedToTheirNewParents) {
    TestProject project;
    Album album(PersistenceManager::Instance());
    album.mName = "wedding";
    for (int i = 0; i < 2; ++i) {
        auto page = std::make_shared<Page>();
        page->mAlbumId = album.Id();
        auto zone = std::make_shared<DropZone>(PersistenceManager::Instance());
        zone->mPageId = page->Id();
        auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
        frame->mDropzoneId = zone->Id();
        zone->mFrames.push_back(frame);
        page->mItems.push_back(zone);
        album.mPages.push_back(page);
    }
    album.Save(SaveFlags::None);
    const auto oldAlbum = album.Id();
    const auto oldPage = album.mPages[0]->Id();

    PersistentObject& copy = album.Copy(true);
    EXPECT_EQ(&copy, &album);
    EXPECT_NE(album.Id(), oldAlbum);
    EXPECT_NE(album.mPages[0]->Id(), oldPage);
    EXPECT_EQ(project.CountRows("ProjectItem") + project.CountRows("Page") + project.CountRows("DropZone") +
                  project.CountRows("ImageFrame"),
              14);
    const auto page = album.mPages[1];
    const auto zone = std::dynamic_pointer_cast<DropZone>(page->mItems[0]);
    EXPECT_EQ(Column(project, "SELECT ProjectItem FROM Page WHERE Id = ?", page->Id().GuidString()),
              album.Id().GuidString());
    EXPECT_EQ(Column(project, "SELECT PageId FROM DropZone WHERE Id = ?", zone->Id().GuidString()),
              page->Id().GuidString());
    EXPECT_EQ(Column(project, "SELECT DropzoneId FROM ImageFrame WHERE Id = ?",
                     zone->mFrames[0]->Id().GuidString()),
              zone->Id().GuidString());
    EXPECT_EQ(Column(project, "SELECT ProjectItem FROM Page WHERE Id = ?", oldPage.GuidString()),
              oldAlbum.GuidString());
}

TEST(CopyingGraphs, AFailedCopyPutsTheIdsLinksAndSnapshotsBack) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    const auto zone = ZoneAt(*page, 2);
    const auto zoneId = zone->Id();
    const auto frameLink = zone->mFrames[0]->mDropzoneId;
    const auto snapshot = zone->CachedCopy();
    zone->mFrames[0]->mCaption = "fail";
    const auto rows = project.CountRows("DropZone");

    EXPECT_THROW(page->Copy(true), FException);
    EXPECT_EQ(zone->Id(), zoneId);
    EXPECT_EQ(zone->mFrames[0]->mDropzoneId, frameLink);
    EXPECT_EQ(zone->CachedCopy(), snapshot);
    EXPECT_EQ(project.CountRows("DropZone"), rows);

    // A shallow copy writes the one row and leaves the children as they were.
    zone->mFrames[0]->mCaption = "fine";
    const auto itemId = page->mItems[0]->Id();
    page->Copy(false);
    EXPECT_EQ(project.CountRows("Page"), 2);
    EXPECT_EQ(page->mItems[0]->Id(), itemId);
}

TEST(ImageParents, AFrameLoadsTheImageItPointsToButNeverCopiesOrDeletesIt) {
    TestProject project;
    fixtures::StoredImage image;
    image.mFileName = "shown.jpg";
    image.Save(SaveFlags::None);
    auto page = MakePage();
    const auto frame = ZoneAt(*page, 2)->mFrames[0];
    frame->mImageId = image.Id();
    page->Save(SaveFlags::None);

    Page loaded(PersistenceManager::Instance());
    loaded.SetId(page->Id());
    loaded.Load(false, nullptr);
    const auto loadedFrame = ZoneAt(loaded, 2)->mFrames[0];
    ASSERT_NE(loadedFrame->mImage, nullptr);
    EXPECT_EQ(loadedFrame->mImage->mFileName, "shown.jpg");
    EXPECT_EQ(ZoneAt(loaded, 0)->mFrames[0]->mImage, nullptr); // points at no image

    loaded.Copy(true); // the copied frame shows the same image
    EXPECT_EQ(project.CountRows("Images"), 1);
    EXPECT_EQ(loadedFrame->mImage->Id(), image.Id());
    EXPECT_EQ(Column(project, "SELECT ImageId FROM ImageFrame WHERE Id = ?", loadedFrame->Id().GuidString()),
              image.Id().GuidString());

    loadedFrame->mImage = nullptr; // no longer shown: still the project's image
    loaded.Save(SaveFlags::None);
    EXPECT_EQ(project.CountRows("Images"), 1);
    loaded.Delete();
    EXPECT_EQ(project.CountRows("Images"), 1);
    EXPECT_EQ(project.CountRows("ImageFrame"), 3); // the source page's frames remain
}

namespace {

// A storage engine of its own that counts the rows written through it.
class CountingEngine : public PersistenceManager {
public:
    CountingEngine() = default;
    ~CountingEngine() override = default;
    void Upsert(PersistentObject& object, platform::SQLiteDatabase& db) override {
        ++upserts;
        PersistenceManager::Upsert(object, db);
    }
    int upserts = 0;
};

} // namespace

// The engine a graph is stored through is its own: every level of a graph is written through the
// engine its root was made with and read back through the one that read it.
TEST(SavingGraphs, EveryLevelOfAGraphIsWrittenThroughTheEngineItsRootHas) {
    TestProject project;
    // Each engine reaches the project's databases through the access made with it.
    const auto accessOf = [&](PersistenceManager& engine) {
        auto access =
            std::make_shared<FileDatabaseAccess>(engine, testsupport::Connections(), project.File(), kAppKey);
        access->SetProjectDatabase(project.ProjectFile(), kProjectKey);
        access->SetProjectDataFolder(project.ProjectFolder());
        engine.UseAccess(access);
    };
    CountingEngine given;
    accessOf(given);
    auto page = MakePage("page", given);
    page->Save(SaveFlags::None);
    EXPECT_EQ(given.upserts, static_cast<int>(project.Writes().size()));
    EXPECT_EQ(given.upserts, 7);

    // Read back through another engine, the graph's children are written through that one.
    CountingEngine reader;
    accessOf(reader);
    Page loaded(reader);
    loaded.SetId(page->Id());
    loaded.Load(false, nullptr);
    ZoneAt(loaded, 2)->mFrames[0]->mCaption = "changed";
    const int before = given.upserts;
    loaded.Save(SaveFlags::None);
    EXPECT_EQ(given.upserts, before);
    EXPECT_EQ(reader.upserts, 7) << "every row is offered to the reader's engine, the changed one written";
    EXPECT_EQ(project.Writes().back(), "UPDATE ImageFrame 0");
}
