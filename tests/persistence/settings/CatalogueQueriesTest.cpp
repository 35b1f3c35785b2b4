#include "SettingsFixture.h"

#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/ProductPricing.h"
#include "persistence/settings/AudioFile.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "support/StorageWiring.h"

#include <fstream>

namespace {

struct Lab {
    const char* id;
    const char* name;
    int active;
    int direct;
};

struct SizeRow {
    const char* id;
    const char* lab;
    const char* type;
    const char* group;
    int active;
    int direct;
    platform::SqlValue width;
    double height;
};

// Ids: labs end in their letter, sizes in a number.
const Lab kLabs[] = {
    {"00000000-0000-0000-0000-00000000000b", "Bravo", 1, 1},
    {"00000000-0000-0000-0000-00000000000a", "acme", 1, 0},
    {"00000000-0000-0000-0000-00000000000c", "Charlie", 1, 1}, // inactive album sizes only
    {"00000000-0000-0000-0000-00000000000d", "Delta", 0, 1},   // not offered
    {"00000000-0000-0000-0000-00000000000e", "acme", 1, 1},    // a second lab of the same name
    {"00000000-0000-0000-0000-00000000000f", "Foxtrot", 1, 1}, // wall art only
};

const char* const kBravo = "00000000-0000-0000-0000-00000000000b";
const char* const kAcme = "00000000-0000-0000-0000-00000000000a";
const char* const kFoxtrot = "00000000-0000-0000-0000-00000000000f";

std::vector<SizeRow> Sizes() {
    return {
        {"00000000-0000-0000-0000-000000000001", kBravo, "ALBUM", "Layflat", 1, 1, 12.0, 12},
        {"00000000-0000-0000-0000-000000000002", kBravo, "ALBUM", "layflat", 1, 0, 10.0, 8},
        {"00000000-0000-0000-0000-000000000003", kBravo, "ALBUM", "Press's Book", 1, 1, 10.0, 10},
        {"00000000-0000-0000-0000-000000000004", kBravo, "ALBUM", "Layflat", 1, 1, 10.0, 12},
        {"00000000-0000-0000-0000-000000000005", kBravo, "ALBUM", "Layflat", 0, 1, 8.0, 8},
        {"00000000-0000-0000-0000-000000000006", kAcme, "ALBUM", "Classic", 1, 0, 10.0, 10},
        {"00000000-0000-0000-0000-000000000007", "00000000-0000-0000-0000-00000000000c", "ALBUM", "Classic",
         0, 1, 10.0, 10},
        {"00000000-0000-0000-0000-000000000008", "00000000-0000-0000-0000-00000000000d", "ALBUM", "Classic",
         1, 1, 10.0, 10},
        {"00000000-0000-0000-0000-000000000009", "00000000-0000-0000-0000-00000000000e", "ALBUM", "Classic",
         1, 1, 10.0, 10},
        // Covers and materials of Bravo.
        {"00000000-0000-0000-0000-000000000021", kBravo, "COVER", "", 1, 1, 8.0, 8},
        {"00000000-0000-0000-0000-000000000022", kBravo, "COVER", "", 0, 1, 8.0, 8},
        {"00000000-0000-0000-0000-000000000023", kBravo, "COVER", "", 1, 0, 8.0, 8},
        {"00000000-0000-0000-0000-000000000031", kBravo, "MATERIAL", "", 1, 0, 1.0, 1},
        {"00000000-0000-0000-0000-000000000032", kBravo, "MATERIAL", "", 0, 0, 1.0, 1},
        // Wall art of Foxtrot.
        {"00000000-0000-0000-0000-000000000041", kFoxtrot, "CANVAS", "Gallery Wrap", 1, 1, 20.0, 16},
        {"00000000-0000-0000-0000-000000000042", kFoxtrot, "METALPRINT", "Brushed", 1, 0, 30.0, 20},
        {"00000000-0000-0000-0000-000000000043", kFoxtrot, "CANVAS", "Gallery Wrap", 1, 1,
         platform::SqlValue{}, 16},
        {"00000000-0000-0000-0000-000000000044", kFoxtrot, "CANVAS", "Zero", 1, 1, 0.0, 16},
        {"00000000-0000-0000-0000-000000000045", kFoxtrot, "CANVAS", "Blank", 1, 1, std::string(), 16},
        {"00000000-0000-0000-0000-000000000046", kFoxtrot, "CANVAS", "", 1, 1, 10.0, 10},
        {"00000000-0000-0000-0000-000000000047", kFoxtrot, "CANVAS", "Artist's Canvas", 1, 1, 16.0, 12},
        {"00000000-0000-0000-0000-000000000048", kFoxtrot, "CANVAS", "Gallery Wrap", 0, 1, 40.0, 30},
    };
}

class CatalogueQueriesTest : public SettingsTest {
protected:
    CatalogueQueriesTest() {
        // One transaction for the whole catalogue: a commit per row costs a disk sync each.
        platform::SqlTransaction transaction(*keeper);
        for (const auto& lab : kLabs)
            App("INSERT INTO Company (Id, Name, Active, Direct) VALUES (?, ?, ?, ?)",
                {std::string(lab.id), std::string(lab.name), std::int64_t{lab.active},
                 std::int64_t{lab.direct}});
        for (const auto& size : Sizes())
            InsertSize(
                "PrintSize", size,
                [this](const std::string& sql, const std::vector<platform::SqlValue>& v) { App(sql, v); });
        for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{
                 {"01", "21"}, {"01", "99"}, {"01", "22"}, {"01", "23"}, {"21", "31"}, {"21", "32"}}) {
            App("INSERT INTO ProductLink (Id, LinkType, ProductA, ProductB, Active) VALUES (?, ?, ?, ?, 0)",
                {Guid().GuidString(), std::string(a[0] == '2' ? "COVERMATERIAL" : "ALBUMCOVER"), SizeId(a),
                 SizeId(b)});
        }
        EXPECT_TRUE(transaction.Commit());
    }

    template <class Run> static void InsertSize(const char* table, const SizeRow& size, Run run) {
        run(std::string("INSERT INTO ") + table +
                " (Id, VendorId, ProductType, GroupTag, Active, Direct, Width, Height, Units, Dpi, Name) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Inches', 300, ?)",
            {std::string(size.id), std::string(size.lab), std::string(size.type), std::string(size.group),
             std::int64_t{size.active}, std::int64_t{size.direct}, size.width, size.height,
             std::string("Size ") + std::string(size.id).substr(34)});
    }

    static std::string SizeId(const std::string& suffix) {
        return "00000000-0000-0000-0000-0000000000" + suffix;
    }

    template <class T>
    static std::vector<std::string> Suffixes(const std::vector<std::shared_ptr<T>>& records) {
        std::vector<std::string> ids;
        for (const auto& record : records)
            ids.push_back(record->Id().GuidString().substr(34));
        return ids;
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Company>>& labs) {
        std::vector<std::string> names;
        for (const auto& lab : labs)
            names.push_back(lab->Name);
        return names;
    }
    using Strings = std::vector<std::string>;
};

TEST_F(CatalogueQueriesTest, AlbumLabsAreActiveLabsWithActiveAlbumSizesByNameIgnoringCase) {
    EXPECT_EQ(Names(Settings().GetAlbumCompanies(false)), (Strings{"acme", "acme", "Bravo"}));
    EXPECT_EQ(Suffixes(Settings().GetAlbumCompanies(true)), (Strings{"0e", "0b"}));
    EXPECT_EQ(Settings().GetABLabCount(false), 2); // acme counts once by name
    EXPECT_EQ(Settings().GetABLabCount(true), 2);
    EXPECT_EQ(Settings().GetAlbumCount(false), 7); // the lab itself is not asked about
    EXPECT_EQ(Settings().GetAlbumCount(true), 5);
}

TEST_F(CatalogueQueriesTest, FailedCountsAreReportedAsFailures) {
    App("DROP TABLE PrintSize");
    EXPECT_EQ(Settings().GetABLabCount(false), std::nullopt);
    EXPECT_EQ(Settings().GetAlbumCount(true), std::nullopt);
    EXPECT_TRUE(Logged("Companies: "));
    EXPECT_TRUE(Logged("Album SIzes: "));
    std::filesystem::remove(appFile);
    EXPECT_EQ(Settings().GetAlbumCount(false), std::nullopt);
    EXPECT_TRUE(Settings().GetAlbumCompanies(false).empty());
    EXPECT_EQ(Settings().GetIncrement(Guid(SizeId("01"))), 1);
    EXPECT_FALSE(access->AppDbLock().Locked());
}

TEST_F(CatalogueQueriesTest, BookLinesAndSizesOfALab) {
    const Guid bravo(kBravo);
    EXPECT_EQ(Settings().GetBookLines(bravo, false), (Strings{"Layflat", "layflat", "Press's Book"}));
    EXPECT_EQ(Settings().GetBookLines(bravo, true), (Strings{"Layflat", "Press's Book"}));
    EXPECT_EQ(Suffixes(Settings().GetPrintSizes(bravo, "", false)), (Strings{"02", "03", "04", "01"}));
    EXPECT_EQ(Suffixes(Settings().GetPrintSizes(bravo, "Layflat", true)), (Strings{"04", "01"}));
    EXPECT_EQ(Suffixes(Settings().GetPrintSizes(bravo, "Press's Book", false)), (Strings{"03"}));
    const auto sizes = Settings().GetPrintSizes(bravo, "Layflat", false);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front()->PixelWidth(), 3000);
    EXPECT_EQ(sizes.front()->VendorId, bravo);
}

TEST_F(CatalogueQueriesTest, LinkedCoversAndMaterialsSkipMissingInactiveAndNonDirectSizes) {
    EXPECT_EQ(Suffixes(Settings().GetLinkedCovers(Guid(SizeId("01")), false)), (Strings{"21", "23"}));
    EXPECT_EQ(Suffixes(Settings().GetLinkedCovers(Guid(SizeId("01")), true)), (Strings{"21"}));
    const auto cover = Settings().GetPrintSize(Guid(SizeId("21")));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(Suffixes(Settings().GetMaterials(nullptr, *cover)), (Strings{"31"}));
    const auto album = Settings().GetPrintSize(Guid(SizeId("04")));
    EXPECT_EQ(Suffixes(Settings().GetMaterials(album.get(), *cover)), (Strings{"31"}));
}

TEST_F(CatalogueQueriesTest, LookUpsByIdIgnoreActiveAndAnswerNothingForUnknownIds) {
    const auto lab = Settings().GetPrintCompany(Guid("00000000-0000-0000-0000-00000000000d"));
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->Name, "Delta");
    EXPECT_FALSE(lab->Active);
    EXPECT_NE(Settings().GetPrintSize(Guid(SizeId("05"))), nullptr);
    EXPECT_EQ(Settings().GetPrintCompany(Guid()), nullptr);
    EXPECT_EQ(Settings().GetPrintSize(Guid()), nullptr);
    EXPECT_EQ(Settings().GetPrintCompany(std::nullopt), nullptr);
    EXPECT_EQ(Settings().GetPrintSize(std::nullopt), nullptr);
}

TEST_F(CatalogueQueriesTest, PageIncrementAndCurrencySymbol) {
    App("INSERT INTO ProductMeta (Id, ProductId, FieldName, IntVal) VALUES (?, ?, 'AlbumPageIncrement', 2)",
        {Guid().GuidString(), SizeId("01")});
    EXPECT_EQ(Settings().GetIncrement(Guid(SizeId("01"))), 2);
    EXPECT_EQ(Settings().GetIncrement(Guid(SizeId("04"))), 1);
    const auto size = Settings().GetPrintSize(Guid(SizeId("01")));
    EXPECT_EQ(size->Increment(Settings()), 2);

    EXPECT_EQ(Settings().GetCurrencySymbol(), "$");
    Settings().SetPreference("CurrencySymbol", Variant("\xE2\x82\xAC"));
    EXPECT_EQ(Settings().GetCurrencySymbol(), "\xE2\x82\xAC");
}

TEST_F(CatalogueQueriesTest, WallArtLabsMaterialsAndSizes) {
    EXPECT_EQ(Suffixes(Settings().GetCanvasPrintCompanies(false)), (Strings{"0f"}));
    EXPECT_EQ(Suffixes(Settings().GetCanvasPrintCompanies(true)), (Strings{"0f"}));
    const Company foxtrot{PersistenceManager::Instance(), Guid(kFoxtrot)};
    auto materials = Settings().GetCanvasMaterialsByCompany(foxtrot, false, false);
    std::sort(materials.begin(), materials.end());
    EXPECT_EQ(materials, (Strings{"", "Artist's Canvas", "Brushed", "Gallery Wrap"}));
    materials = Settings().GetCanvasMaterialsByCompany(foxtrot, true, false);
    EXPECT_EQ(std::count(materials.begin(), materials.end(), "Brushed"), 0);

    EXPECT_EQ(Suffixes(Settings().GetCanvasSizes(Guid(kFoxtrot), "Gallery Wrap", false, false)),
              (Strings{"41"}));
    EXPECT_EQ(Suffixes(Settings().GetCanvasSizes(Guid(kFoxtrot), "Artist's Canvas", true, false)),
              (Strings{"47"}));
    EXPECT_EQ(Suffixes(Settings().GetCanvasSizes(Guid(kFoxtrot), "", false, false)), (Strings{"46"}));
    EXPECT_EQ(Suffixes(Settings().GetCanvasSizes(Guid(kFoxtrot), "Brushed", true, false)), Strings{});
    EXPECT_TRUE(Settings().GetCanvasSizes(std::nullopt, "Gallery Wrap", false, false).empty());

    const auto size = Settings().GetCanvasSize(Guid(SizeId("48")), false);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->PixelWidth(), 12000);
    EXPECT_EQ(Settings().GetCanvasSize(Guid(), false), nullptr);
}

TEST_F(CatalogueQueriesTest, WallArtFromTheOpenProject) {
    MakeProjectDatabase();
    InsertSize("PrintSize",
               {"00000000-0000-0000-0000-000000000051", kFoxtrot, "ACRYLICPRINT", "Retired", 1, 1, 24.0, 18},
               [this](const std::string& sql, const std::vector<platform::SqlValue>& v) { Project(sql, v); });
    EXPECT_EQ(Settings().GetCanvasMaterialsByCompany(Company(PersistenceManager::Instance(), Guid(kFoxtrot)),
                                                     false, true),
              (Strings{"Retired"}));
    EXPECT_EQ(Suffixes(Settings().GetCanvasSizes(Guid(kFoxtrot), "Retired", false, true)), (Strings{"51"}));
    EXPECT_NE(Settings().GetCanvasSize(Guid(SizeId("51")), true), nullptr);
    EXPECT_EQ(Settings().GetCanvasSize(Guid(SizeId("51")), false), nullptr);
}

TEST_F(CatalogueQueriesTest, WallArtFromAProjectWhenNoneIsOpenFailsCleanly) {
    EXPECT_TRUE(Settings().GetCanvasSizes(Guid(kFoxtrot), "Gallery Wrap", false, true).empty());
    EXPECT_EQ(Settings().GetCanvasSize(Guid(SizeId("41")), true), nullptr);
    EXPECT_TRUE(Logged("Could Not Connect to Database"));
    EXPECT_FALSE(access->ProjDbLock().Locked());
}

TEST_F(CatalogueQueriesTest, PricesOfAProductKeepItsIdWhetherStoredOrNot) {
    const Guid canvas(SizeId("41"));
    const auto unpriced = Settings().GetProductPricing(canvas);
    ASSERT_NE(unpriced, nullptr);
    EXPECT_EQ(unpriced->Id(), canvas);
    EXPECT_EQ(unpriced->Tier1, Currency());
    EXPECT_TRUE(AppColumn("SELECT Id FROM ProductPricing").empty());

    // Saving the unsaved prices makes them the product's prices.
    unpriced->Tier1 = Currency::FromDouble(49.5);
    platform::DatabaseRecord record;
    unpriced->ToRecord(record);
    platform::SQLiteDatabase db(testsupport::Connections(), appFile, AppKey());
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.InsertRecord("ProductPricing", record));
    db.Close();
    const auto stored = Settings().GetProductPricing(canvas);
    EXPECT_EQ(stored->Id(), canvas);
    EXPECT_DOUBLE_EQ(stored->Tier1.ToDouble(), 49.5);
    EXPECT_EQ(Settings().GetProductPricing(std::nullopt), nullptr);
}

TEST_F(CatalogueQueriesTest, PriceListHasEveryActiveSizeOfTheTypePricedOrNot) {
    App("INSERT INTO ProductPricing (Id, Tier1, Tier2, Tier3) VALUES (?, 10, 20, 30)", {SizeId("41")});
    auto list = Settings().GetProductPricing(Guid(kFoxtrot), "CANVAS");
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->Product->Id().GuidString() < b->Product->Id().GuidString();
    });
    std::vector<std::string> ids;
    for (const auto& summary : list) {
        ids.push_back(summary->Product->Id().GuidString().substr(34));
        EXPECT_EQ(summary->Pricing->Id(), summary->Product->Id());
    }
    EXPECT_EQ(ids, (Strings{"41", "43", "44", "45", "46", "47"}));
    EXPECT_DOUBLE_EQ(list[0]->Pricing->Tier3.ToDouble(), 30);
    EXPECT_DOUBLE_EQ(list[1]->Pricing->Tier1.ToDouble(), 0);
    EXPECT_TRUE(Settings().GetProductPricing(std::optional<Guid>(), "CANVAS").empty());
}

TEST_F(CatalogueQueriesTest, MusicListsAfterTheCallersTracksByTitleAndDeletesRowsOnly) {
    const auto track = home.Root() / "song.mp3";
    std::ofstream(track) << "audio";
    for (const char* title : {"beta", "Alpha", ""}) {
        AudioFile file(PersistenceManager::Instance());
        file.Title = title;
        file.Path = track.string();
        platform::DatabaseRecord record;
        file.ToRecord(record);
        platform::SQLiteDatabase db(testsupport::Connections(), appFile, AppKey());
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.InsertRecord("AudioFile", record));
    }
    std::vector<std::shared_ptr<AudioFile>> list = {
        std::make_shared<AudioFile>(PersistenceManager::Instance())};
    list.front()->UserImport = false;
    list.front()->Title = "Built-in";
    Settings().GetAudioFiles(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->Title, "Built-in");
    EXPECT_EQ(list[1]->Title, "");
    EXPECT_EQ(list[2]->Title, "Alpha");
    EXPECT_EQ(list[3]->Title, "beta");
    EXPECT_TRUE(list[3]->UserImport);

    Settings().DeleteAudioFile(*list[2]);
    Settings().DeleteAudioFile(
        AudioFile(PersistenceManager::Instance())); // no such row: nothing changes, nothing logged
    EXPECT_FALSE(Logged("AudioFile: "));
    std::vector<std::shared_ptr<AudioFile>> after;
    Settings().GetAudioFiles(after);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1]->Title, "beta");
    EXPECT_TRUE(std::filesystem::exists(track));
}

} // namespace
