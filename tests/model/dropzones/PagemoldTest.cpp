#include "PageFixtures.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include "model/dropzones/Pagemold.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/ColumnValues.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pagefixtures;

namespace {

constexpr const char* kKey = "pagemold-test-key";

// An application database at the current schema and no project open: templates belong to no
// project.
class PagemoldTest : public ModelTest {
protected:
    PagemoldTest() {
        std::string error;
        EXPECT_TRUE(ApplicationSchema::WriteSeed(testsupport::Connections(), appFile, kKey, error)) << error;
        PersistenceManager::Instance().UseAccess(std::make_shared<FileDatabaseAccess>(
            PersistenceManager::Instance(), testsupport::Connections(), appFile, kKey));
    }
    ~PagemoldTest() override {
        PersistenceManager::Instance().UseAccess(nullptr);
        testsupport::Connections()->CloseAllDatabaseConnections();
    }

    // A template of zones at the given left fractions, used at the given time.
    std::shared_ptr<Pagemold> Template(const std::string& name, std::int64_t lastUsed,
                                       const std::vector<double>& zoneLefts) {
        auto pagemold = std::make_shared<Pagemold>(PersistenceManager::Instance());
        pagemold->Name = name;
        pagemold->Pinned = true;
        pagemold->LastUsed = Date::FromUnixSeconds(lastUsed);
        for (const double left : zoneLefts)
            pagemold->DropZones.push_back(
                DropZone::Create(pagemold->Engine(), left, 0.1, 0.2, 0.3, pagemold->Id()));
        return pagemold;
    }

    std::vector<std::string> Column(const std::string& sql,
                                    const std::vector<platform::SqlValue>& values = {}) {
        return testsupport::ColumnValues(appFile, kKey, sql, values);
    }

    static std::vector<double> Lefts(const Pagemold& pagemold) {
        std::vector<double> lefts;
        for (const auto& zone : pagemold.DropZones)
            lefts.push_back(zone->LeftPercent());
        return lefts;
    }

    std::filesystem::path appFile = home.Root() / "ApplicationDb.osa";
};

TEST_F(PagemoldTest, NewTemplateBelongsToTheApplicationDatabase) {
    const Pagemold pagemold(PersistenceManager::Instance());
    EXPECT_FALSE(pagemold.ProjectDb());
    EXPECT_FALSE(pagemold.Id().IsEmpty());
    EXPECT_NE(pagemold.Id(), Pagemold(PersistenceManager::Instance()).Id());
    EXPECT_TRUE(pagemold.DropZones.empty());
    EXPECT_FALSE(pagemold.Pinned);
    EXPECT_FALSE(pagemold.LastUsed.has_value());
}

TEST_F(PagemoldTest, SavedTemplateComesBackWithItsZonesInOrder) {
    const auto saved = Template("(Pinned Pagemold)", 1'700'000'000, {0.5, 0.1, 0.3});
    saved->DropZones[1]->SetBackgroundDZ(true, {});
    saved->Save(SaveFlags::None);

    Pagemold loaded(PersistenceManager::Instance());
    loaded.SetId(saved->Id());
    loaded.Load(false, nullptr);
    EXPECT_EQ(loaded.Name, "(Pinned Pagemold)");
    EXPECT_TRUE(loaded.Pinned);
    EXPECT_EQ(loaded.LastUsed, Date::FromUnixSeconds(1'700'000'000));
    EXPECT_EQ(Lefts(loaded), (std::vector<double>{0.5, 0.1, 0.3}));
    for (std::size_t i = 0; i < loaded.DropZones.size(); ++i) {
        EXPECT_EQ(loaded.DropZones[i]->PageId(), saved->Id());
        EXPECT_EQ(loaded.DropZones[i]->Index(), static_cast<std::int32_t>(i));
        EXPECT_EQ(loaded.DropZones[i]->BackgroundDZ(), i == 1);
        EXPECT_TRUE(loaded.DropZones[i]->ImageFrames().empty());
    }
}

TEST_F(PagemoldTest, SavingDropsTheRowsOfZonesNoLongerHeld) {
    const auto pagemold = Template("t", 1'700'000'000, {0.1, 0.2, 0.3});
    pagemold->Save(SaveFlags::None);
    pagemold->DropZones.erase(pagemold->DropZones.begin());
    pagemold->Save(SaveFlags::None);
    EXPECT_EQ(
        Column("SELECT Id FROM DropZone WHERE PageId = ? ORDER BY ItemIndex", {pagemold->Id().GuidString()}),
        (std::vector<std::string>{pagemold->DropZones[0]->Id().GuidString(),
                                  pagemold->DropZones[1]->Id().GuidString()}));
}

TEST_F(PagemoldTest, ListingIsOldestFirstWithEveryTemplateLoaded) {
    Template("middle", 1'700'000'200, {0.2, 0.4})->Save(SaveFlags::None);
    Template("oldest", 1'700'000'100, {0.1})->Save(SaveFlags::None);
    Template("newest", 1'700'000'300, {})->Save(SaveFlags::None);
    Template("saved now", Date::Now().UnixSeconds(), {0.7})->Save(SaveFlags::None);

    const auto listed = Pagemold::GetPagemolds(PersistenceManager::Instance());
    std::vector<std::string> names;
    for (const auto& pagemold : listed)
        names.push_back(pagemold->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"oldest", "middle", "newest", "saved now"}));
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(Lefts(*listed[1]), (std::vector<double>{0.2, 0.4}));
    EXPECT_TRUE(listed[2]->DropZones.empty());
    EXPECT_FALSE(listed[0]->ProjectDb());
}

TEST_F(PagemoldTest, DeletingATemplateRemovesItsZoneRows) {
    const auto kept = Template("kept", 1'700'000'000, {0.1});
    const auto deleted = Template("deleted", 1'700'000'100, {0.2, 0.3});
    kept->Save(SaveFlags::None);
    deleted->Save(SaveFlags::None);

    deleted->Delete();
    EXPECT_TRUE(Column("SELECT Id FROM DropZone WHERE PageId = ?", {deleted->Id().GuidString()}).empty());
    EXPECT_TRUE(Column("SELECT Id FROM Pagemold WHERE Id = ?", {deleted->Id().GuidString()}).empty());
    EXPECT_EQ(Column("SELECT Id FROM DropZone WHERE PageId = ?", {kept->Id().GuidString()}).size(), 1u);
    const auto listed = Pagemold::GetPagemolds(PersistenceManager::Instance());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->Name, "kept");
}

TEST_F(PagemoldTest, ListingFailuresAreLoggedAndGiveNoTemplates) {
    Template("t", 1'700'000'000, {0.1})->Save(SaveFlags::None);
    {
        platform::SQLiteDatabase db(testsupport::Connections(), appFile, kKey);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute("ALTER TABLE Pagemold RENAME TO Pagemolt"));
    }
    EXPECT_TRUE(Pagemold::GetPagemolds(PersistenceManager::Instance()).empty());
    EXPECT_EQ(LinesContaining("ERROR: SettingsManager | Pagemold: "), 1);

    PersistenceManager::Instance().UseAccess(std::make_shared<FileDatabaseAccess>(
        PersistenceManager::Instance(), testsupport::Connections(), home.Root() / "missing.osa", kKey));
    EXPECT_TRUE(Pagemold::GetPagemolds(PersistenceManager::Instance()).empty());
    EXPECT_EQ(LinesContaining("Could Not Connect to Application Database"), 1);
}

TEST_F(PagemoldTest, ATemplateThatCannotBeReadIsLeftOutOfTheList) {
    Template("with zones", 1'700'000'000, {0.1})->Save(SaveFlags::None);
    Template("empty", 1'700'000'100, {})->Save(SaveFlags::None);
    {
        // The zones' frames cannot be read any more.
        platform::SQLiteDatabase db(testsupport::Connections(), appFile, kKey);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute("ALTER TABLE ImageFrame RENAME TO Frames"));
    }
    const auto listed = Pagemold::GetPagemolds(PersistenceManager::Instance());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->Name, "empty");
    EXPECT_EQ(LinesContaining("ERROR: SettingsManager | Pagemold: "), 1);
}

} // namespace
