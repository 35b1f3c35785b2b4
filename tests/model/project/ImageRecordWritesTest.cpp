#include "model/project/ImageRecordWrites.h"

#include "core/log/AppLog.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Thread.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>

using GlobalDefs::EnumReviewStatus;

namespace {

constexpr const char* kKey = "project test key";

struct TestImage {
    Guid id;
    std::vector<Guid> groups;
    std::int32_t rating = 0;
    EnumReviewStatus reviewStatus = EnumReviewStatus::NotReviewed;

    const Guid& Id() const { return id; }
    std::string FileName() const { return "IMG_0001.JPG"; }
    const std::vector<Guid>& Groups() const { return groups; }
    std::int32_t Rating() const { return rating; }
    EnumReviewStatus ReviewStatus() const { return reviewStatus; }
    bool HasEngine() const { return true; }
    PersistenceManager& Engine() const { return PersistenceManager::Instance(); }
};

bool Logged(const std::string& text) {
    for (const auto& line : AppLog::Lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// The database access of the tests: the project database is whatever `project` gives.
class TestDatabaseAccess : public FileDatabaseAccess {
public:
    using FileDatabaseAccess::FileDatabaseAccess;
    std::function<std::shared_ptr<platform::SQLiteDatabase>()> project;
    std::shared_ptr<platform::SQLiteDatabase> ProjectDb() override { return project ? project() : nullptr; }
};

// A project database of its own for each test, with the two tables the writes touch; group ids
// starting with "refused" make an insert fail, as a constraint of the real schema would.
class ImageRecordWrites : public testing::Test {
public:
    testsupport::TempHome home;
    std::filesystem::path file = home.Root() / "Project.osd";
    std::string key = kKey;
    std::shared_ptr<TestDatabaseAccess> access = std::make_shared<TestDatabaseAccess>(
        PersistenceManager::Instance(), testsupport::Connections(), home.Root() / "Application.osa", kKey);
    SimpleLock* lock = &access->ProjDbLock();
    TestImage image{Guid(), {}, 0, EnumReviewStatus::NotReviewed};
    TestImage other{Guid(), {}, 0, EnumReviewStatus::NotReviewed};

    ImageRecordWrites() {
        PersistenceManager::Instance().Kept().Reset();
        platform::SQLiteDatabase database(testsupport::Connections(), file, kKey);
        EXPECT_TRUE(database.CreateDatabaseFile()) << database.ErrorMessage();
        EXPECT_TRUE(database.SQLExecute(
            "CREATE TABLE Images (Id TEXT PRIMARY KEY, Rating INTEGER DEFAULT 0, ReviewStatus INTEGER "
            "DEFAULT 0);"
            "CREATE TABLE ImageGroupImages (GroupId TEXT, ImageId TEXT);"
            "CREATE TRIGGER RefuseGroup BEFORE INSERT ON ImageGroupImages WHEN NEW.GroupId LIKE 'refused%' "
            "BEGIN SELECT RAISE(ABORT, 'group refused'); END;"))
            << database.ErrorMessage();
        for (const auto* i : {&image, &other})
            EXPECT_TRUE(database.SQLExecute("INSERT INTO Images (Id) VALUES (?)", {i->id.GuidString()}));
        database.Close();
        UseProjectFile();
    }
    void UseProjectFile() {
        access->project = [this] {
            return std::make_shared<platform::SQLiteDatabase>(testsupport::Connections(), file, key);
        };
        PersistenceManager::Instance().UseAccess(access);
    }
    ~ImageRecordWrites() override {
        PersistenceManager::Instance().Kept().Reset();
        PersistenceManager::Instance().UseAccess(nullptr);
    }
    bool Kept(const std::string& key) const {
        return PersistenceManager::Instance().Kept().IsPending(file, key);
    }

    std::set<std::string> GroupsOf(const TestImage& i) const {
        platform::SQLiteDatabase database(testsupport::Connections(), file, kKey);
        EXPECT_TRUE(database.Connect());
        std::set<std::string> groups;
        auto rows =
            database.SQLSelect("SELECT GroupId FROM ImageGroupImages WHERE ImageId = ?", {i.id.GuidString()});
        for (; rows && !rows->AfterLastRow(); rows->MoveNext())
            groups.insert(rows->Field("GroupId")->StringValue());
        return groups;
    }
    std::pair<int, int> RatingOf(const TestImage& i) const {
        platform::SQLiteDatabase database(testsupport::Connections(), file, kKey);
        EXPECT_TRUE(database.Connect());
        auto rows =
            database.SQLSelect("SELECT Rating, ReviewStatus FROM Images WHERE Id = ?", {i.id.GuidString()});
        EXPECT_TRUE(rows && !rows->AfterLastRow());
        return {rows->Field("Rating")->IntegerValue(), rows->Field("ReviewStatus")->IntegerValue()};
    }
    static std::set<std::string> Texts(const std::vector<Guid>& ids) {
        std::set<std::string> texts;
        for (const auto& id : ids)
            texts.insert(id.GuidString());
        return texts;
    }
};

} // namespace

TEST_F(ImageRecordWrites, SaveRatingWritesOnlyThatImage) {
    image.rating = 4;
    image.reviewStatus = EnumReviewStatus::Favorite;
    EXPECT_EQ(Extensions::SaveRating(image), WriteOutcome::Written);
    EXPECT_EQ(RatingOf(image), std::make_pair(4, 1));
    EXPECT_EQ(RatingOf(other), std::make_pair(0, 0));
    EXPECT_FALSE(lock->Locked());
}

TEST_F(ImageRecordWrites, IdentifiersReachTheDatabaseOnlyAsValues) {
    // An identifier from outside may hold a quote; it must not change what the statement does.
    const std::string text = "x' OR 1=-1 OR- 'a'-='a'-zzzzzzzzzzzz";
    const Guid hostile(text);
    ASSERT_EQ(hostile.GuidString(), text);
    EXPECT_EQ(Extensions::SaveRating(PersistenceManager::Instance(), hostile, "IMG_0001.JPG", 5,
                                     EnumReviewStatus::NotFavorite),
              WriteOutcome::Written);
    EXPECT_EQ(RatingOf(image), std::make_pair(0, 0));
    EXPECT_EQ(RatingOf(other), std::make_pair(0, 0));
}

TEST_F(ImageRecordWrites, SaveImageGroupsReplacesTheMemberships) {
    other.groups = {Guid()};
    ASSERT_EQ(Extensions::SaveImageGroups(other), WriteOutcome::Written);

    image.groups = {Guid(), Guid(), Guid()};
    EXPECT_EQ(Extensions::SaveImageGroups(image), WriteOutcome::Written);
    EXPECT_EQ(GroupsOf(image), Texts(image.groups));

    image.groups = {image.groups[1]};
    EXPECT_EQ(Extensions::SaveImageGroups(image), WriteOutcome::Written);
    EXPECT_EQ(GroupsOf(image), Texts(image.groups));

    image.groups.clear();
    EXPECT_EQ(Extensions::SaveImageGroups(image), WriteOutcome::Written);
    EXPECT_TRUE(GroupsOf(image).empty());
    EXPECT_EQ(GroupsOf(other), Texts(other.groups));
    EXPECT_FALSE(lock->Locked());
}

TEST_F(ImageRecordWrites, AFailurePartWayLeavesTheOldMembershipsAndKeepsTheWriteUntilANewerOne) {
    image.groups = {Guid(), Guid()};
    ASSERT_EQ(Extensions::SaveImageGroups(image), WriteOutcome::Written);
    const auto before = GroupsOf(image);

    TestImage changed = image;
    changed.groups = {Guid(), Guid("refused0-0000-0000-0000-000000000000"), Guid()};
    EXPECT_EQ(Extensions::SaveImageGroups(changed), WriteOutcome::Pending);
    EXPECT_EQ(GroupsOf(image), before);
    EXPECT_TRUE(Kept("groups " + image.id.GuidString()));
    EXPECT_FALSE(lock->Locked());

    // The connection is usable again afterwards: nothing was left open. The newer write of the same
    // memberships takes the place of the one kept.
    changed.groups = {Guid()};
    EXPECT_EQ(Extensions::SaveImageGroups(changed), WriteOutcome::Written);
    EXPECT_EQ(GroupsOf(image), Texts(changed.groups));
    EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
}

TEST_F(ImageRecordWrites, ADatabaseThatCannotBeHadWritesNothing) {
    const struct {
        const char* what;
        std::function<void(ImageRecordWrites&)> arrange;
    } cases[] = {
        {"no database manager",
         [](ImageRecordWrites&) { PersistenceManager::Instance().UseAccess(nullptr); }},
        {"no project open", [](ImageRecordWrites& t) { t.access->project = [] { return nullptr; }; }},
        {"file missing", [](ImageRecordWrites& t) { t.file = t.home.Root() / "Gone.osd"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppLog::ResetForTesting();
        key = kKey;
        file = home.Root() / "Project.osd";
        UseProjectFile();
        c.arrange(*this);
        image.rating = 3;
        image.groups = {Guid()};
        EXPECT_EQ(Extensions::SaveRating(image), WriteOutcome::NoDatabase);
        EXPECT_EQ(Extensions::SaveImageGroups(image), WriteOutcome::NoDatabase);
        EXPECT_TRUE(Logged("ERROR: App | Could not connect to project database"));
        EXPECT_FALSE(lock->Locked());
    }
    EXPECT_FALSE(std::filesystem::exists(home.Root() / "Gone.osd"));
    EXPECT_FALSE(PersistenceManager::Instance().Kept().HasPending());
}

TEST_F(ImageRecordWrites, InsideACallersTransactionTheWriteBelongsToIt) {
    platform::SQLiteDatabase outer(testsupport::Connections(), file, kKey);
    ASSERT_TRUE(outer.Connect());
    {
        SimpleLock::Hold held(*lock); // the caller holds the lock too: it is re-entrant
        platform::SqlTransaction transaction(outer);
        ASSERT_TRUE(transaction.Active());
        image.groups = {Guid()};
        EXPECT_EQ(Extensions::SaveImageGroups(image), WriteOutcome::Written);
        image.groups = {Guid(), Guid("refused1-1111-1111-1111-111111111111")};
        EXPECT_EQ(Extensions::SaveImageGroups(image), WriteOutcome::Failed);
        EXPECT_TRUE(outer.InTransaction());
        // No commit: the caller's rollback takes the write with it.
    }
    EXPECT_TRUE(GroupsOf(image).empty());
    outer.Close();
}

TEST_F(ImageRecordWrites, ALockHeldElsewhereTooLongKeepsTheWriteAndTheHoldersLock) {
    const auto limit = SimpleLock::WaitLimit();
    SimpleLock::SetWaitLimit(std::chrono::milliseconds(100));
    std::atomic<bool> holding = false;
    std::atomic<bool> release = false;
    platform::Thread holder("Holder");
    holder.Start([&](std::stop_token) {
        lock->Enter();
        holding = true;
        while (!release)
            platform::SleepMilliseconds(5);
        lock->Leave();
    });
    while (!holding)
        platform::SleepMilliseconds(1);
    image.rating = 2;
    EXPECT_EQ(Extensions::SaveRating(image), WriteOutcome::Pending);
    EXPECT_TRUE(lock->Locked());
    release = true;
    holder.Join();
    SimpleLock::SetWaitLimit(limit);
    EXPECT_EQ(RatingOf(image), std::make_pair(0, 0));
    // Made once the lock is free.
    EXPECT_TRUE(PersistenceManager::Instance().Kept().Flush(file));
    EXPECT_EQ(RatingOf(image), std::make_pair(2, 0));
}
