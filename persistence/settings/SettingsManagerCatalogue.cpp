// The settings manager's questions about imported music, the album catalogue and wall art.
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/ProductPricing.h"
#include "persistence/settings/AudioFile.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "persistence/settings/SettingsManagerQueries.h"
#include "platform/db/SQLiteDatabase.h"

using namespace SettingsQueries;
using platform::SqlValue;

namespace {

constexpr const char* kWallArtTypes = "(P.ProductType = 'CANVAS' OR P.ProductType = 'METALPRINT' OR "
                                      "P.ProductType = 'WOODPRINT' OR P.ProductType = 'ACRYLICPRINT')";
constexpr const char* kWallArtTypesPlain = "(ProductType = 'CANVAS' OR ProductType = 'METALPRINT' OR "
                                           "ProductType = 'WOODPRINT' OR ProductType = 'ACRYLICPRINT')";

std::string Direct(bool directOnly, const char* text) {
    return directOnly ? text : "";
}

} // namespace

void SettingsManager::GetAudioFiles(std::vector<std::shared_ptr<AudioFile>>& list) {
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT * FROM AudioFile ORDER BY Title");
        LogDatabaseError(db, "AudioFile: ");
        AppendRecords(Engine(), rs.get(), list);
    });
}

void SettingsManager::DeleteAudioFile(const AudioFile& file) {
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        db.SQLExecute("DELETE FROM AudioFile WHERE Id = ?", {file.Id().GuidString()});
        LogDatabaseError(db, "AudioFile: ");
    });
}

std::optional<std::int32_t> SettingsManager::GetABLabCount(bool directOnly) {
    std::optional<std::int32_t> count;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect(
            "SELECT COUNT(DISTINCT C.Name) FROM 'Company' C INNER JOIN 'PrintSize' P ON C.Id = "
            "P.VendorId WHERE C.Active = 1 AND P.Active = 1" +
            Direct(directOnly, " AND C.Direct = 1 AND P.Direct = 1") + " AND P.ProductType = 'ALBUM'");
        LogDatabaseError(db, "Companies: ");
        if (rs != nullptr && !rs->AfterLastRow())
            count = rs->IdxField(1)->IntegerValue();
    });
    return count;
}

std::optional<std::int32_t> SettingsManager::GetAlbumCount(bool directOnly) {
    std::optional<std::int32_t> count;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT COUNT(*) FROM 'PrintSize' P WHERE P.Active = 1" +
                               Direct(directOnly, " AND P.Direct = 1") + " AND P.ProductType = 'ALBUM'");
        LogDatabaseError(db, "Album SIzes: ");
        if (rs != nullptr && !rs->AfterLastRow())
            count = rs->IdxField(1)->IntegerValue();
    });
    return count;
}

std::vector<std::shared_ptr<Company>> SettingsManager::GetAlbumCompanies(bool directOnly) {
    std::vector<std::shared_ptr<Company>> list;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs =
            db.SQLSelect("SELECT DISTINCT C.* FROM 'Company' C INNER JOIN 'PrintSize' P ON C.Id = P.VendorId "
                         "WHERE C.Active = 1 AND P.Active = 1" +
                         Direct(directOnly, " AND C.Direct = 1 AND P.Direct = 1") +
                         " AND P.ProductType = 'ALBUM' ORDER BY C.Name COLLATE NOCASE");
        LogDatabaseError(db, "Companies: ");
        AppendRecords(Engine(), rs.get(), list);
    });
    return list;
}

std::vector<std::string> SettingsManager::GetBookLines(const Guid& companyId, bool directOnly) {
    std::vector<std::string> list;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect(
            "SELECT DISTINCT GroupTag FROM PrintSize WHERE ProductType = 'ALBUM' AND VendorId = ? "
            "AND Active = 1" +
                Direct(directOnly, " AND Direct = 1") + " ORDER BY GroupTag COLLATE NOCASE",
            {companyId.GuidString()});
        LogDatabaseError(db, "Company Print Sizes: ");
        for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext())
            list.push_back(rs->Field("GroupTag")->StringValue());
    });
    return list;
}

std::vector<std::shared_ptr<PrintSize>>
SettingsManager::GetPrintSizes(const Guid& companyId, const std::string& bookLine, bool directOnly) {
    std::vector<std::shared_ptr<PrintSize>> list;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        std::vector<SqlValue> values = {companyId.GuidString()};
        std::string sql = "SELECT * FROM PrintSize WHERE ProductType = 'ALBUM' AND VendorId = ?";
        if (!bookLine.empty()) {
            sql += " AND GroupTag = ?";
            values.emplace_back(bookLine);
        }
        sql += " AND Active = 1" + Direct(directOnly, " AND Direct = 1") +
               " ORDER BY Width, Height COLLATE NOCASE";
        auto rs = db.SQLSelect(sql, values);
        LogDatabaseError(db, "Company Print Sizes: ");
        AppendRecords(Engine(), rs.get(), list);
    });
    return list;
}

namespace {

// The sizes named by the ProductB of each link of the type from `productA`, in link order, each
// when it passes `sizeCondition`, stored through `engine`. The links are read in full before any
// size is looked up.
std::vector<std::shared_ptr<PrintSize>> LinkedSizes(PersistenceManager& engine, platform::SQLiteDatabase& db,
                                                    const char* linkType, const Guid& productA,
                                                    const std::string& sizeCondition,
                                                    std::string_view errorPrefix) {
    std::vector<std::shared_ptr<PrintSize>> list;
    auto links = db.SQLSelect("SELECT * FROM ProductLink WHERE LinkType = ? AND ProductA = ?",
                              {std::string(linkType), productA.GuidString()});
    if (db.Error())
        AppLog::Error(kSender, std::string(errorPrefix) + db.ErrorMessage());
    std::vector<std::shared_ptr<ProductLink>> linkRecords;
    AppendRecords(engine, links.get(), linkRecords);
    for (const auto& link : linkRecords) {
        // A link without a second product names no size.
        if (link->ProductB.IsEmpty())
            continue;
        auto sizes = db.SQLSelect("SELECT * FROM PrintSize WHERE Id = ?" + sizeCondition,
                                  {link->ProductB.GuidString()});
        if (auto size = FirstRecord<PrintSize>(engine, sizes.get()))
            list.push_back(std::move(size));
    }
    return list;
}

} // namespace

std::vector<std::shared_ptr<PrintSize>> SettingsManager::GetLinkedCovers(const Guid& sizeId,
                                                                         bool directOnly) {
    std::vector<std::shared_ptr<PrintSize>> list;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        list =
            LinkedSizes(Engine(), db, "ALBUMCOVER", sizeId,
                        " AND Active=1" + Direct(directOnly, " AND Direct = 1"), "Get Size->Cover Links: ");
    });
    return list;
}

std::vector<std::shared_ptr<PrintSize>> SettingsManager::GetMaterials(const PrintSize*,
                                                                      const PrintSize& cover) {
    std::vector<std::shared_ptr<PrintSize>> list;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        list = LinkedSizes(Engine(), db, "COVERMATERIAL", cover.Id(), " AND Active = 1",
                           "Get Cover->Material Links: ");
    });
    return list;
}

std::shared_ptr<Company> SettingsManager::GetPrintCompany(const std::optional<Guid>& id) {
    if (!id)
        return nullptr;
    std::shared_ptr<Company> company;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT * FROM Company WHERE Id = ?", {id->GuidString()});
        LogDatabaseError(db, "Companies: ");
        company = FirstRecord<Company>(Engine(), rs.get());
    });
    return company;
}

std::shared_ptr<PrintSize> SettingsManager::GetPrintSize(const std::optional<Guid>& id) {
    if (!id)
        return nullptr;
    std::shared_ptr<PrintSize> size;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT * FROM PrintSize WHERE Id = ?", {id->GuidString()});
        LogDatabaseError(db, "Company Print Sizes: ");
        size = FirstRecord<PrintSize>(Engine(), rs.get());
    });
    return size;
}

std::int32_t SettingsManager::GetIncrement(const Guid& sizeId) {
    std::int32_t increment = 1;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT IntVal FROM ProductMeta WHERE ProductId = ? AND FieldName = "
                               "'AlbumPageIncrement'",
                               {sizeId.GuidString()});
        LogDatabaseError(db, "Reading Album Increment Meta: ");
        if (rs != nullptr && rs->HasField("IntVal") && !rs->AfterLastRow())
            increment = rs->Field("IntVal")->IntegerValue();
    });
    return increment;
}

std::string SettingsManager::GetCurrencySymbol() {
    const Variant value = GetPreference("CurrencySymbol");
    return value.IsNil() ? "$" : value.ToText();
}

std::vector<std::shared_ptr<Company>> SettingsManager::GetCanvasPrintCompanies(bool directOnly) {
    std::vector<std::shared_ptr<Company>> list;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs =
            db.SQLSelect("SELECT DISTINCT C.* FROM 'Company' C INNER JOIN 'PrintSize' P ON C.Id = P.VendorId "
                         "WHERE C.Active = 1 AND P.Active = 1" +
                         Direct(directOnly, " AND C.Direct = 1 AND P.Direct = 1") + " AND " + kWallArtTypes +
                         " ORDER BY C.Name COLLATE NOCASE");
        LogDatabaseError(db, "GetCanvasPrintCompanies: ");
        AppendRecords(Engine(), rs.get(), list);
    });
    return list;
}

std::vector<std::string> SettingsManager::GetCanvasMaterialsByCompany(const Company& company, bool directOnly,
                                                                      bool projectDb) {
    std::vector<std::string> list;
    RunOnDatabase(projectDb, kConnectDb, [&](platform::SQLiteDatabase& db) {
        auto rs =
            db.SQLSelect("SELECT DISTINCT GroupTag FROM 'PrintSize' WHERE VendorId = ? AND Active = 1 AND "
                         "Width IS NOT NULL AND WIDTH <> 0 AND Width <> '' AND " +
                             std::string(kWallArtTypesPlain) + Direct(directOnly, " AND Direct = 1"),
                         {company.Id().GuidString()});
        LogDatabaseError(db, "GetCanvasCanvasMaterialsByCompany: ");
        for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext())
            list.push_back(rs->Field("GroupTag")->StringValue());
    });
    return list;
}

std::vector<std::shared_ptr<GD::Data::CanvasSizeData>>
SettingsManager::GetCanvasSizes(const std::optional<Guid>& companyId, const std::string& material,
                                bool directOnly, bool projectDb) {
    std::vector<std::shared_ptr<GD::Data::CanvasSizeData>> list;
    if (!companyId)
        return list;
    RunOnDatabase(projectDb, kConnectDb, [&](platform::SQLiteDatabase& db) {
        auto rs =
            db.SQLSelect("SELECT * FROM 'PrintSize' WHERE Active = 1 AND Width IS NOT NULL AND Width <> 0 " +
                             Direct(directOnly, "AND Direct = 1 ") + "AND " + kWallArtTypesPlain +
                             " AND VendorId = ? AND GroupTag = ? COLLATE NOCASE",
                         {companyId->GuidString(), material});
        LogDatabaseError(db, "GetCanvasSizes: ");
        AppendRecords(Engine(), rs.get(), list);
    });
    return list;
}

std::shared_ptr<GD::Data::CanvasSizeData> SettingsManager::GetCanvasSize(const std::optional<Guid>& id,
                                                                         bool projectDb) {
    if (!id)
        return nullptr;
    std::shared_ptr<GD::Data::CanvasSizeData> size;
    RunOnDatabase(projectDb, projectDb ? kConnectDb : kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        // A writer holding the file is waited out: a gallery frame must not lose its size to it.
        std::unique_ptr<platform::RecordSet> rs;
        try {
            rs = Engine().PatientSQLSelect(db, "SELECT * FROM PrintSize WHERE Id = ?", {id->GuidString()});
        } catch (const FException&) {
            // The database's own message is logged next.
        }
        LogDatabaseError(db, "Company Print Sizes: ");
        size = FirstRecord<GD::Data::CanvasSizeData>(Engine(), rs.get());
    });
    return size;
}

std::shared_ptr<GD::Data::ProductPricing>
SettingsManager::GetProductPricing(const std::optional<Guid>& productId) {
    if (!productId)
        return nullptr;
    // Unsaved prices carry the product's id, so saving them stores them as that product's prices.
    auto pricing = std::make_shared<GD::Data::ProductPricing>(Engine(), *productId);
    RunOnDatabase(false, kConnectDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("select * from ProductPricing where Id = ?", {productId->GuidString()});
        LogDatabaseError(db, "GetProductPricing: ");
        if (rs != nullptr && !rs->AfterLastRow()) {
            pricing = std::make_shared<GD::Data::ProductPricing>(Engine(), *productId);
            pricing->FromRecord(rs.get(), true, false);
            pricing->SetId(*productId);
        }
    });
    return pricing;
}

std::vector<std::shared_ptr<GD::Data::CanvasProductSummary>>
SettingsManager::GetProductPricing(const std::optional<Guid>& companyId, const std::string& productType) {
    std::vector<std::shared_ptr<GD::Data::CanvasProductSummary>> list;
    if (!companyId)
        return list;
    RunOnDatabase(false, kConnectDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect(
            "select * from PrintSize ps left outer join ProductPricing pp on ps.Id = pp.Id where "
            "ps.producttype = ? and ps.VendorId = ? and active=1",
            {productType, companyId->GuidString()});
        LogDatabaseError(db, "GetCanvasSizes: ");
        for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext()) {
            // The row has two Id columns: the size's first, then the pricing's (NULL when unpriced).
            const Guid sizeId(rs->IdxField(1)->StringValue());
            auto size = std::make_shared<GD::Data::CanvasSizeData>(Engine());
            size->FromRecord(rs.get(), true, false);
            size->SetId(sizeId);
            auto pricing = std::make_shared<GD::Data::ProductPricing>(Engine());
            pricing->FromRecord(rs.get(), true, false);
            pricing->SetId(sizeId);
            list.push_back(std::make_shared<GD::Data::CanvasProductSummary>(size, pricing));
            platform::YieldToNextThread();
        }
    });
    return list;
}
