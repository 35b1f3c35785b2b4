#include "AppDatabaseFixture.h"

#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/settings/BuiltInCatalogue.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "support/LegacyAppDatabase.h"
#include "support/StorageWiring.h"

#include <cctype>
#include <set>

namespace {

class BuiltInLabs : public AppDatabaseTest {
protected:
    BuiltInLabs() {
        std::filesystem::create_directories(home.AppData());
        testsupport::WriteLegacyAppDatabase(testsupport::Connections(), DbPath(), AppKey());
        DatabaseManager::Instance();
        db = Open(DbPath(), DerivedKey());
    }

    std::unique_ptr<platform::SQLiteDatabase> db;
};

} // namespace

TEST_F(BuiltInLabs, FiveLabsAndTheirSizesArrive) {
    const std::vector<std::tuple<std::string, std::string, int>> labs = {
        {"67F8933F-354F-41C0-A3DA-6BC25AEC6D5A", "WHCC", 27},
        {"43678E5F-9CBB-4720-9BE7-E4A0CABE3339", "Queensberry", 29},
        {"5CA00EDB-6CCA-4C19-8329-07726CCEE4D8", "The Boudoir Album", 12},
        {"D6AA2DBF-47C2-4855-8F7E-23D2442861FF", "H&H", 40},
        {"C16FFA71-17B2-4240-8192-2C7CBE9343C7", "Venice", 19},
        {"7306B69F-5308-4479-985A-D6A89950E013", "Renaissance", 10},
        {"5A2D821B-B032-4BB0-ADD8-113DFAAEF9AE", "Next", 10},
        // The seed's own three sizes of this lab stay beside the six new ones.
        {"019FB5A9-B14A-459B-BE64-C5EB3A232B8B", "Press Lab", 6 + 3},
    };
    int total = 0;
    for (const auto& [id, name, sizes] : labs) {
        EXPECT_EQ(Text(*db, "SELECT Name FROM Company WHERE Id = ?", {id}), name);
        EXPECT_EQ(Count(*db, "SELECT count(*) FROM PrintSize WHERE VendorId = ?", {id}), sizes) << name;
        total += sizes;
    }
    EXPECT_EQ(total - 3, 153);
}

TEST_F(BuiltInLabs, SizesHoldTheirMeasuresExactly) {
    // Id ->
    // Name|Width|Height|Dpi|Units|InnerBleed|OuterBleed|SingleFirstLast|SingleWidth|SingleHeight|Min|Max
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"83B46D2D-8431-4AE0-99AB-032DB9139BBC",
         "5x5 pressbook hinged|9.975|5.25|300|INCHES|0.25|-|0|-|-|-|-"},
        {"D261F2CB-E116-4C8B-89E3-C2DC4705D0D0", "8x8 pressbook|15.9|8.25|300|INCHES|0.25|-|1|7.95|8.25|-|-"},
        {"0FFB3B13-09D1-4E25-B708-71A80482BCB1", "12x6 press album|24.25|6.25|300|INCHES|0.25|-|0|-|-|-|-"},
        {"EFB77D15-3F20-442E-8237-3D85BAB96180", "12x12 press ablum|24.25|12.25|300|INCHES|0.25|-|0|-|-|-|-"},
        {"C65B7F97-7000-466B-A0B8-1254288A8FE1",
         "Flushmount 3.5x5|177.8|127.0|300|MM|0.125|-|1|88.9|127.0|-|-"},
        {"059689B2-83D4-4251-A43D-FAB8C77BEDC4", "6x8 Album|12.0|8.0|300|INCHES|0.33|0.125|0|-|-|-|-"},
        {"A3E5223F-52F2-4251-814A-0A87E7CAD120", "7x5.5 Album|14.0|5.5|300|INCHES|0.5|-|0|-|-|-|-"},
        {"4A52B84C-F73C-4F56-A378-10CCFD4C3BC2", "10x15 Album|20.0|15.0|300|INCHES|0.75|-|0|-|-|-|-"},
        {"279A0129-B6C7-48B0-8812-AE3915665B4F", "7x10 Album|14.0|10.0|300|INCHES|0.6|-|0|-|-|-|-"},
        {"F904A6FB-FB99-4517-9BED-79E31FA53BB7", "Pano Book  5x5|10.0|5.0|300|INCHES|0.5|-|1|-|-|10|40"},
        {"54F3BC6C-8A63-4FCE-8624-E01470E5C712", "Pano Book 14x11|28.0|11.0|300|INCHES|1.0|-|1|-|-|10|40"},
        {"E7D3CE66-7EA9-4B7D-BA13-BECFBB1C7528", "12X16 Album|23.39|15.43|254|INCHES|0.51|-|0|-|-|-|-"},
        {"527EB51D-9A47-4677-AD14-291D0FBBE0C1",
         "12x12 Essex Book |24.0|12.0|300|INCHES|0.375|0.125|0|-|-|-|-"},
        {"F149C393-5661-4C28-BCED-0A87C3A4415D",
         "11x15 Bowery Book |22.0|15.0|300|INCHES|0.375|0.125|1|11.0|15.0|-|-"},
        {"9B160715-E286-49D0-87F9-1D9B59A9E054",
         "NextONE 18x12|36.0|12.0|300|INCHES|0.375|-|1|18.0|12.0|10|32"},
        {"0EC3070F-CCF4-4AB8-A900-42738B07AF34", "Press Book 11x14|22.0|14.0|300|INCHES|-|-|1|11.0|14.0|-|-"},
        {"B331B5A7-2B38-4EA3-B39C-F38C0F6528B5", "Press Album 12x9|24.25|9.25|300|INCHES|-|-|0|-|-|-|-"},
    };
    const std::string sql = "SELECT Name || '|' || Width || '|' || Height || '|' || Dpi || '|' || Units || "
                            "'|' || ifnull(InnerBleed, '-') "
                            "|| '|' || ifnull(OuterBleed, '-') || '|' || SingleFirstLast || '|' || "
                            "ifnull(SingleWidth, '-') || '|' || "
                            "ifnull(SingleHeight, '-') || '|' || ifnull(MinPages, '-') || '|' || "
                            "ifnull(MaxPages, '-') FROM PrintSize "
                            "WHERE Id = ?";
    for (const auto& [id, expected] : rows)
        EXPECT_EQ(Text(*db, sql, {id}), expected) << id;
}

TEST_F(BuiltInLabs, BuiltInRowsFollowTheCatalogueRules) {
    const std::string builtIn =
        " FROM PrintSize WHERE (VendorId IN ('67F8933F-354F-41C0-A3DA-6BC25AEC6D5A', "
        "'43678E5F-9CBB-4720-9BE7-E4A0CABE3339', '5CA00EDB-6CCA-4C19-8329-07726CCEE4D8', "
        "'D6AA2DBF-47C2-4855-8F7E-23D2442861FF', 'C16FFA71-17B2-4240-8192-2C7CBE9343C7', "
        "'7306B69F-5308-4479-985A-D6A89950E013', '5A2D821B-B032-4BB0-ADD8-113DFAAEF9AE') OR Id IN "
        "('0EC3070F-CCF4-4AB8-A900-42738B07AF34', '395289CD-7C57-4EE9-A583-58AB38C3B62D', "
        "'1200DA4F-EF2F-4669-9E81-64007EEF7202', 'C61CAE44-147A-476F-8ABF-453F3F2CF436', "
        "'FFEC29C9-756A-4CE1-8509-3F50D636D100', 'B331B5A7-2B38-4EA3-B39C-F38C0F6528B5'))";
    EXPECT_EQ(Count(*db, "SELECT count(*)" + builtIn), 153);
    const std::vector<std::pair<std::string, std::string>> rules = {
        {"SELECT count(*)" + builtIn +
             " AND (ColorSpace IS NOT 'RGB' OR Active IS NOT 1 OR PrintType IS NOT 1)",
         "0"},
        {"SELECT count(*)" + builtIn + " AND (ThumbUrl IS NOT NULL OR FileUrl IS NOT NULL)", "0"},
        {"SELECT count(*)" + builtIn + " AND typeof(Width) <> 'real'", "0"},
        {"SELECT count(*)" + builtIn +
             " AND SingleWidth IS NOT NULL AND (SingleWidth <> Width / 2 OR SingleHeight <> "
             "Height OR SingleFirstLast <> 1)",
         "0"},
        {"SELECT count(*)" + builtIn + " AND SingleFirstLast = 1 AND SingleWidth IS NULL", "19"},
        {"SELECT count(DISTINCT Id)" + builtIn + " AND Id = upper(Id)", "153"},
        {"SELECT count(*)" + builtIn + " AND Name LIKE '% '", "10"},
    };
    for (const auto& [sql, expected] : rules)
        EXPECT_EQ(Text(*db, sql), expected) << sql;
}

TEST_F(BuiltInLabs, SeedSizesReceiveTheirNewNames) {
    EXPECT_EQ(Text(*db, "SELECT group_concat(Name, ',') FROM (SELECT Name FROM PrintSize WHERE Id IN "
                        "('bf526478-52d9-11e3-a860-7b9fab7c6aa1', 'bf52655e-52d9-11e3-a860-7b9fab7c6aa1', "
                        "'bf5275bc-52d9-11e3-a860-7b9fab7c6aa1') ORDER BY Name)"),
              "Press Album 5x5,Press Album 8x8,Press Book 13x10");
}

namespace {

// A new installation, whose application database is made from the seed.
class FreshInstallationCatalogue : public AppDatabaseTest {
protected:
    FreshInstallationCatalogue() {
        SettingsManager::ResetForTesting();
        DatabaseManager::Instance();
    }
    ~FreshInstallationCatalogue() override { SettingsManager::ResetForTesting(); }
};

} // namespace

// A wall gallery on a new installation has a lab to design for before any catalogue sync: the
// built-in lab offers canvas wraps in one material, portrait and landscape, each a product the
// client price list and the gallery export find again by its Id.
TEST_F(FreshInstallationCatalogue, OffersALabWithCanvasWraps) {
    auto& settings = SettingsManager::Instance();
    const auto labs = settings.GetCanvasPrintCompanies(false);
    ASSERT_EQ(labs.size(), 1u) << "one lab with wall-art sizes";
    EXPECT_EQ(labs[0]->Name, "WHCC");
    EXPECT_TRUE(settings.GetCanvasPrintCompanies(true).empty()) << "nothing is orderable through the service";
    EXPECT_EQ(settings.GetCanvasMaterialsByCompany(*labs[0], false, false),
              std::vector<std::string>{"Canvas"});
    const auto sizes = settings.GetCanvasSizes(labs[0]->Id(), "Canvas", false, false);
    ASSERT_EQ(sizes.size(), 22u);
    std::set<std::string> names;
    for (const auto& size : sizes) {
        SCOPED_TRACE(size->Name);
        names.insert(size->Name);
        EXPECT_EQ(size->ProductType, "CANVAS");
        EXPECT_EQ(size->Dpi(), 300);
        EXPECT_EQ(size->Name, "Canvas " + std::to_string(static_cast<int>(size->FrontWidthInches())) + "x" +
                                  std::to_string(static_cast<int>(size->FrontHeightInches())));
        const auto again = settings.GetCanvasSize(size->Id(), false);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Name, size->Name);
    }
    for (const char* name : {"Canvas 8x8", "Canvas 16x20", "Canvas 20x16", "Canvas 30x20", "Canvas 40x30"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_EQ(settings.GetProductPricing(labs[0]->Id(), "CANVAS").size(), sizes.size())
        << "the client price editor lists every canvas";
    // The first sync retires them with the album sizes.
    std::set<std::string> fresh;
    for (auto id : ::BuiltInCatalogue::FreshSizeIds()) {
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
        fresh.insert(id);
    }
    for (const auto& size : sizes) {
        auto id = size->Id().GuidString();
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
        EXPECT_TRUE(fresh.contains(id)) << size->Name;
    }
}
