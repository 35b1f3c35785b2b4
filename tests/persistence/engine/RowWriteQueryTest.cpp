#include "GraphFixtures.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/ColumnValues.h"

#include <gtest/gtest.h>

using namespace fixtures;
using testsupport::FirstValue;

namespace {} // namespace

TEST(RowWrites, UpsertInsertsThenUpdatesWithoutTouchingNeverUpdatedColumns) {
    TestDatabase database;
    auto db = database.Open();
    Sample sample;
    sample.mLabel = "label";
    sample.mSealed = "first";
    Manager().Upsert(sample, *db);
    ASSERT_NE(sample.CachedCopy(), nullptr);
    EXPECT_EQ(database.Count("Samples"), 1);

    sample.mLabel = "LABEL"; // a change of letter case is a change
    sample.mSealed = "second";
    Manager().Upsert(sample, *db);
    EXPECT_EQ(FirstValue(*db, "SELECT Label FROM Samples"), "LABEL");
    EXPECT_EQ(FirstValue(*db, "SELECT Sealed FROM Samples"), "first");
    EXPECT_FALSE(sample.Dirty());
    EXPECT_EQ(database.Count("Samples"), 1);
}

TEST(RowWrites, RefusedWritesRaiseAndKeepTheSnapshot) {
    TestDatabase database;
    auto db = database.Open();

    Fixed unstored(1); // its table does not exist
    EXPECT_THROW(Manager().Upsert(unstored, *db), FException);
    EXPECT_THROW(Manager().Delete(unstored, *db), FException);
    EXPECT_EQ(unstored.CachedCopy(), nullptr);

    // A mapped column the table lacks: named in the error, the row stays as it was.
    ASSERT_TRUE(db->SQLExecute("DROP TABLE Keywords; CREATE TABLE Keywords (Id TEXT PRIMARY KEY, Name TEXT, "
                               "Editable INTEGER)"));
    StoredKeyword keyword;
    ASSERT_TRUE(
        db->SQLExecute("INSERT INTO Keywords (Id, Name) VALUES (?, 'old')", {keyword.Id().GuidString()}));
    keyword.mName = "new";
    try {
        Manager().Upsert(keyword, *db);
        ADD_FAILURE() << "the update was reported as done";
    } catch (const FException& error) {
        EXPECT_NE(error.Message().find("'Description'"), std::string::npos) << error.Message();
    }
    EXPECT_EQ(FirstValue(*db, "SELECT Name FROM Keywords"), "old");
    EXPECT_EQ(keyword.CachedCopy(), nullptr);

    // An object without an id cannot be written; deleting it has nothing to delete.
    StoredKeyword blank;
    blank.SetId(Guid(true));
    EXPECT_THROW(Manager().Upsert(blank, *db), FException);
    EXPECT_NO_THROW(Manager().Delete(blank, *db));
}

// Inside a transaction, an object that was never read nor written has its row put in without a
// query for it first: wherever the file holds a row of its Id already, that row is the one
// written, whether or not the table's Id is a key, and a row the table refuses still raises.
TEST(RowWrites, AnObjectNeverStoredWritesTheRowOfItsIdWhateverKeysTheTable) {
    struct Case {
        const char* idColumn;
        const char* nameColumn;
    };
    for (const auto& [idColumn, nameColumn] :
         {Case{"Id TEXT PRIMARY KEY", "Name TEXT"}, Case{"Id TEXT UNIQUE", "Name TEXT"},
          Case{"Id TEXT COLLATE NOCASE PRIMARY KEY", "Name TEXT"}, Case{"Id TEXT", "Name TEXT"},
          Case{"Key INTEGER PRIMARY KEY, Id TEXT", "Name TEXT"}}) {
        SCOPED_TRACE(idColumn);
        TestDatabase database;
        auto db = database.Open();
        ASSERT_TRUE(db->SQLExecute(std::string("DROP TABLE Keywords; CREATE TABLE Keywords (") + idColumn +
                                   ", " + nameColumn + ", Description TEXT, Editable INTEGER)"));
        StoredKeyword stored;
        ASSERT_TRUE(
            db->SQLExecute("INSERT INTO Keywords (Id, Name) VALUES (?, 'old')", {stored.Id().GuidString()}));
        db->Close();
        StoredKeyword owner;
        DatabaseTransaction tx(owner);
        StoredKeyword again;
        again.SetId(stored.Id());
        again.mName = "new";
        StoredKeyword fresh;
        fresh.mName = "fresh";
        Manager().Upsert(again, tx.Database());
        Manager().Upsert(fresh, tx.Database());
        tx.Commit();
        EXPECT_EQ(database.Count("Keywords"), 2);
        EXPECT_EQ(FirstValue(*database.Open(), "SELECT Name FROM Keywords WHERE Id = ?",
                             {stored.Id().GuidString()}),
                  "new");
        EXPECT_NE(again.CachedCopy(), nullptr);
        EXPECT_NE(fresh.CachedCopy(), nullptr);
    }

    TestDatabase database;
    auto db = database.Open();
    ASSERT_TRUE(db->SQLExecute("DROP TABLE Keywords; CREATE TABLE Keywords (Id TEXT PRIMARY KEY, Name TEXT "
                               "CHECK (Name <> 'refused'), Description TEXT, Editable INTEGER)"));
    db->Close();
    {
        StoredKeyword owner;
        DatabaseTransaction tx(owner);
        StoredKeyword keyword;
        keyword.mName = "refused";
        EXPECT_THROW(Manager().Upsert(keyword, tx.Database()), FException);
        EXPECT_EQ(keyword.CachedCopy(), nullptr);
    }
    EXPECT_EQ(database.Count("Keywords"), 0);
}

// The rows a transaction inserts one after another each hold their own values only: a lazy
// value one row had and the next lacks, or a text longer in the row before, is not carried on.
TEST(RowWrites, RowsInsertedInOneTransactionHoldOnlyTheirOwnValues) {
    TestDatabase database;
    database.Open()->Close();
    Sample first;
    first.mLabel = "a label longer than the next one";
    first.mProxy = MakePicture(false);
    first.mOwner = Guid("0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d");
    Sample second;
    second.mLabel = "short";
    Sample third;
    third.mProxy = MakePicture(true);
    {
        StoredKeyword owner; // of the same file
        DatabaseTransaction tx(owner);
        for (auto* sample : {&first, &second, &third})
            Manager().Upsert(*sample, tx.Database());
        tx.Commit();
    }
    auto db = database.Open();
    const auto row = [&](const Sample& sample, const char* column) {
        return FirstValue(*db, std::string("SELECT ") + column + " FROM Samples WHERE Id = ?",
                          {sample.Id().GuidString()});
    };
    EXPECT_EQ(row(first, "Label"), first.mLabel);
    EXPECT_EQ(row(first, "OwnerId"), first.mOwner.GuidString());
    EXPECT_EQ(row(second, "Label"), "short");
    EXPECT_EQ(row(second, "OwnerId"), Guid::EmptyGuid());
    EXPECT_EQ(row(second, "Proxy IS NULL"), "1");
    EXPECT_EQ(row(third, "Label"), "");
    EXPECT_EQ(row(third, "Proxy IS NULL"), "0");
}

TEST(RowWrites, DeletesClearTheSnapshotAndDeleteByIdUsesItsOwnConnection) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    auto db = project.OpenProject();
    const auto zone = page->mItems[0];
    Manager().Delete(*zone, *db);
    EXPECT_EQ(zone->CachedCopy(), nullptr);
    EXPECT_NO_THROW(Manager().Delete(*zone, *db)); // no row left: nothing to do

    Manager().Delete("Page", page->Id(), true);
    EXPECT_EQ(project.CountRows("Page"), 0);
    EXPECT_FALSE(project.Access()->ProjDbLock().Locked());
}

TEST(RowQueries, RowsComeOrderedWhenAskedAndEmptyWhenNothingMatches) {
    TestProject project;
    auto page = MakePage();
    page->Save(SaveFlags::None);
    const auto zone = std::dynamic_pointer_cast<DropZone>(page->mItems[0]);
    std::swap(zone->mFrames[0], zone->mFrames[1]);
    page->Save(SaveFlags::None);

    auto db = project.OpenProject();
    auto rs = Manager().Retrieve("ImageFrame", "DropzoneId", zone->Id().GuidString(), *db, "FrameIndex");
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Field("Caption")->StringValue(), "left frame 1");

    auto none = Manager().Retrieve("ImageFrame", "DropzoneId", Guid().GuidString(), true);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_THROW(Manager().Retrieve("ImageFrame", "", "x", *db, ""), FException);
    EXPECT_THROW(Manager().Retrieve("Image Frame", "DropzoneId", "x", *db, ""), FException);
}

TEST(RowQueries, CountsAreExactAndAFailedCountRaisesInsteadOfReadingAsZero) {
    TestProject project;
    auto page = MakePage();
    const Guid image;
    std::dynamic_pointer_cast<DropZone>(page->mItems[0])->mFrames[1]->mImageId = image;
    std::dynamic_pointer_cast<DropZone>(page->mItems[2])->mFrames[0]->mImageId = image;
    page->Save(SaveFlags::None);

    EXPECT_EQ(Manager().Count("ImageFrame", "ImageId", Variant(image), true), 2);
    EXPECT_EQ(Manager().Count("ImageFrame", "ImageId", Variant(Guid()), true), 0);

    project.Execute("ALTER TABLE ImageFrame RENAME TO Frames");
    EXPECT_THROW(Manager().Count("ImageFrame", "ImageId", Variant(image), true), FException);
    EXPECT_FALSE(project.Access()->ProjDbLock().Locked());

    project.Access()->SetProjectDatabase({}, kProjectKey);
    EXPECT_THROW(Manager().Count("Frames", "ImageId", Variant(image), true), FException);
    EXPECT_FALSE(project.Access()->ProjDbLock().Locked());
}

TEST(RowQueries, RetrieveByObjectReadsLazyColumnsOnlyWhenAsked) {
    TestProject project;
    fixtures::StoredImage image;
    image.mFileName = "a.jpg";
    image.mProxy = MakePicture(true);
    image.Save(SaveFlags::None);

    fixtures::StoredImage plain;
    plain.SetId(image.Id());
    Manager().Retrieve(plain, false, nullptr);
    EXPECT_EQ(plain.mFileName, "a.jpg");
    EXPECT_EQ(plain.mProxy, nullptr);
    Manager().Retrieve(plain, true, nullptr);
    ASSERT_NE(plain.mProxy, nullptr);
    EXPECT_EQ(plain.mProxy->Width(), 8);

    fixtures::StoredImage absent; // no row: left as it is
    absent.mFileName = "kept";
    Manager().Retrieve(absent, true, nullptr);
    EXPECT_EQ(absent.mFileName, "kept");
}

TEST(RowQueries, JoinWhereFindsTheRowThatAnotherRowPointsTo) {
    TestProject project;
    fixtures::StoredImage image;
    image.mFileName = "b.jpg";
    image.Save(SaveFlags::None);
    ImageFrame frame(PersistenceManager::Instance());
    frame.mImageId = image.Id();
    frame.Save(SaveFlags::None);

    auto rs = Manager().JoinWhere("Images", "Id", "ImageFrame", "ImageId", frame.Id(), nullptr);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Field("FileName")->StringValue(), "b.jpg");
    EXPECT_EQ(rs->FieldCount(), 11); // the first table's columns only

    frame.mImageId = Guid(); // points at no image
    frame.Save(SaveFlags::None);
    EXPECT_EQ(
        Manager().JoinWhere("Images", "Id", "ImageFrame", "ImageId", frame.Id(), nullptr)->RecordCount(), 0);
}

TEST(RowQueries, ACountInsideTheCallersTransactionLeavesThatTransactionOpen) {
    TestDatabase database;
    StoredKeyword owner; // of the application database, whose object is shared
    DatabaseTransaction tx(owner);
    StoredKeyword keyword;
    keyword.mName = "inside";
    Manager().Upsert(keyword, tx.Database());
    EXPECT_EQ(Manager().Count("Keywords", "Name", Variant("inside"), false), 1);
    EXPECT_TRUE(tx.Database().InTransaction());
    tx.Commit();
    EXPECT_EQ(database.Count("Keywords"), 1);
}
