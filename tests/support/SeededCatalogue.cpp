#include "support/SeededCatalogue.h"

#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace testsupport::catalogue {

namespace {

// Alpha, beta, Gamma and Delta offer album sizes besides these.
constexpr int kFillerLabs = kLabsWithAlbums - 4;

struct LabRow {
    std::string id;
    std::string name;
    bool active;
    bool direct;
};

struct SizeRow {
    std::string id;
    std::string lab;
    std::string type;
    std::string name;
    std::string line;
    bool active;
    bool direct;
    double width;
    double height;
    bool singleFirstLast = false;
};

// The id of the filler lab or size `n`, in a block of its own.
std::string Filler(const char* block, int n) {
    std::string digits = std::to_string(n);
    return std::string(block) + "-0000-4000-8000-" + std::string(12 - digits.size(), '0') + digits;
}

std::vector<LabRow> Labs() {
    std::vector<LabRow> labs = {
        {kAlpha, kAlphaName, true, true}, {kBeta, kBetaName, true, true}, {kGamma, kGammaName, true, false},
        {kDelta, "Delta", true, true},    {kEcho, "Echo", false, true},
    };
    // More labs of album sizes, so the counts pass ten labs.
    for (int n = 1; n <= kFillerLabs; ++n)
        labs.push_back({Filler("a4000000", n), "Lab " + std::to_string(n), true, false});
    return labs;
}

std::vector<SizeRow> Sizes() {
    std::vector<SizeRow> sizes = {
        {kAlphaLayflat12, kAlpha, "ALBUM", kLayflat12Name, "Layflat", true, true, 24, 12},
        {kAlphaLayflat10, kAlpha, "ALBUM", "Layflat 10x10", "Layflat", true, true, 20, 10},
        {kAlphaLayflat8Inactive, kAlpha, "ALBUM", "Layflat 8x8", "Layflat", false, true, 16, 8},
        {kAlphaNoLine6, kAlpha, "ALBUM", "Mini 6x6", "", true, true, 12, 6},
        {kAlphaClassic8x10, kAlpha, "ALBUM", "Classic 8x10", "Classic", true, false, 16, 10},
        {Filler("a2000000", 201), kBeta, "ALBUM", "Story 10x10", "Story", true, true, 20, 10},
        {Filler("a2000000", 202), kBeta, "ALBUM", "Story 8x8", "Story", true, true, 16, 8},
        {kGammaFlush12x10, kGamma, "ALBUM", kGammaFlush12x10Name, "Flush", true, false, 24, 10, true},
        {Filler("a2000000", 310), kGamma, "ALBUM", "Flush 10x8", "Flush", true, false, 20, 8},
        {Filler("a2000000", 308), kGamma, "ALBUM", "Press 8x8", "Press", true, false, 16, 8},
        {Filler("a2000000", 401), kDelta, "ALBUM", "Delta 10x10", "", true, false, 20, 10},
        {Filler("a2000000", 501), kEcho, "ALBUM", "Echo 10x10", "", true, true, 20, 10},
        {Filler("a2000000", 601), kAlpha, "CANVAS", "Canvas 20x16", "", true, true, 20, 16},
        // Covers of Alpha's Layflat 12x12 (windowed and whole) and their materials.
        {kLinenCover, kAlpha, "COVER", "Linen", "", true, true, 6, 6},
        {kLeatherCover, kAlpha, "COVER", kLeatherName, "", true, true, 12.5, 12.5},
        {kPaperCover, kAlpha, "COVER", "Paper", "", true, false, 12.5, 12.5},
        {Filler("a5000000", 1), kAlpha, "MATERIAL", "Tan", "", true, false, 1, 1},
        {Filler("a5000000", 2), kAlpha, "MATERIAL", "Black", "", true, false, 1, 1},
        {Filler("a5000000", 3), kAlpha, "MATERIAL", "Red", "", false, false, 1, 1},
        {Filler("a5000000", 4), kAlpha, "MATERIAL", "Grey", "", true, false, 1, 1},
    };
    // Twelve sizes of each further lab bring the active album sizes to kActiveAlbumSizes.
    int n = 0;
    for (int lab = 1; lab <= kFillerLabs; ++lab)
        for (int i = 0; i < 12; ++i, ++n)
            sizes.push_back({Filler("a6000000", n), Filler("a4000000", lab), "ALBUM",
                             "Size " + std::to_string(i + 5) + "x" + std::to_string(i + 5),
                             i % 2 ? "Even" : "Odd", true, false, 2.0 * (i + 5), i + 5.0});
    return sizes;
}

struct LinkRow {
    const char* type;
    std::string from;
    std::string to;
};

std::vector<LinkRow> Links() {
    return {
        {"ALBUMCOVER", kAlphaLayflat12, kLinenCover},
        {"ALBUMCOVER", kAlphaLayflat12, kLeatherCover},
        {"ALBUMCOVER", kAlphaLayflat12, kPaperCover},
        {"COVERMATERIAL", kLeatherCover, Filler("a5000000", 1)},
        {"COVERMATERIAL", kLeatherCover, Filler("a5000000", 2)},
        {"COVERMATERIAL", kLeatherCover, Filler("a5000000", 3)},
        {"COVERMATERIAL", kLinenCover, Filler("a5000000", 4)},
    };
}

std::int64_t Flag(bool value) {
    return value ? 1 : 0;
}

void Write(platform::SQLiteDatabase& db) {
    platform::SqlTransaction transaction(db);
    ASSERT_TRUE(transaction.Active()) << db.ErrorMessage();
    // In place of the built-in catalogue of a new installation, as a sync's would be.
    ASSERT_TRUE(db.SQLExecute("DELETE FROM PrintSize") && db.SQLExecute("DELETE FROM Company"))
        << db.ErrorMessage();
    for (const auto& lab : Labs())
        ASSERT_TRUE(
            db.SQLExecute("INSERT INTO Company (Id, Name, Active, Direct, ImageUrl) VALUES (?, ?, ?, ?, ?)",
                          {lab.id, lab.name, Flag(lab.active), Flag(lab.direct),
                           std::string(lab.direct ? "https://labs.example/logo.jpg" : "")}))
            << db.ErrorMessage();
    for (const auto& size : Sizes())
        ASSERT_TRUE(db.SQLExecute(
            "INSERT INTO PrintSize (Id, VendorId, ProductType, Name, GroupTag, Active, Direct, Width, "
            "Height, "
            "Units, Dpi, PrintType, SingleFirstLast, SingleWidth, SingleHeight) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Inches', 300, ?, ?, ?, ?)",
            {size.id, size.lab, size.type, size.name, size.line, Flag(size.active), Flag(size.direct),
             size.width, size.height, std::int64_t{size.type == "COVER" ? 2 : 1}, Flag(size.singleFirstLast),
             size.singleFirstLast ? size.width / 2 : 0.0, size.singleFirstLast ? size.height : 0.0}))
            << db.ErrorMessage();
    int n = 0;
    for (const auto& link : Links())
        ASSERT_TRUE(db.SQLExecute("INSERT INTO ProductLink (Id, LinkType, ProductA, ProductB, Active) "
                                  "VALUES (?, ?, ?, ?, 1)",
                                  {Filler("a7000000", ++n), std::string(link.type), link.from, link.to}))
            << db.ErrorMessage();
    ASSERT_TRUE(transaction.Commit()) << db.ErrorMessage();
}

} // namespace

void Seed() {
    DatabaseManager::Instance();
    const bool ran = DirectSql::RunOnDatabase(PersistenceManager::Instance(), false, "SeededCatalogue",
                                              "Cannot open the application database",
                                              [](platform::SQLiteDatabase& db) { Write(db); });
    ASSERT_TRUE(ran);
}

} // namespace testsupport::catalogue
