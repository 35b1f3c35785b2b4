// The steps that bring an application database of an older release to the current schema. The
// driver (DatabaseManager::AppUpdate) backs the file up before each step and runs the step and
// its new version in one transaction; statement texts, log lines and messages are those every
// release has written, so logs of old and new releases read alike.
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/engine/SqlText.h"
#include "persistence/settings/BuiltInCatalogue.h"
#include "platform/db/SqlKeyChange.h"

namespace {

constexpr const char* kSender = "DatabaseManager";

// Statements that run as one script; the step's transaction encloses them.
std::string Script(std::initializer_list<const char*> statements) {
    std::string script;
    for (const char* statement : statements)
        script += std::string(statement) + "\n";
    return script;
}

} // namespace

void DatabaseManager::AppUpdateV01V02(platform::SQLiteDatabase&) {}

void DatabaseManager::AppUpdateV02V03(platform::SQLiteDatabase& db) {
    const std::string failure = "APPDB: Updating PrintSize Data ";
    const std::string exception = "Updating PrintSize Data ";
    Checked(db,
            "UPDATE PrintSizes SET SingleFirstLast = '0' WHERE CompanyId = "
            "'ACBD24FD-F072-4CDE-8C03-AFDCAE4D65FC'",
            failure, exception, "APPDB: Updated Millers Print Sizes");
    Checked(db,
            "UPDATE PrintSizes SET SingleFirstLast = '0' WHERE CompanyId = "
            "'7306B69F-5308-4479-985A-D6A89950E013'",
            failure, exception, "APPDB: Updated Renaissance Print Sizes");
    Checked(db, "UPDATE PrintSizes SET Dpi = '300' WHERE CompanyId = 'B568B5B5-8070-4CB9-80B2-47418D6E7365'",
            failure, exception, "APPDB: Updated West Coast Album Print Sizes");
}

void DatabaseManager::AppUpdateV03V04(platform::SQLiteDatabase& db) {
    const std::string failure = "APPDB: Updating PrintSize Data ";
    const std::string exception = "Updating PrintSize Data ";
    Checked(db, "INSERT INTO Company VALUES('00000000-0000-0000-0000-000000000000', 'Custom')", failure,
            exception, "APPDB: Added Custom Company");
    for (const char* pattern : {"%LayFlat%", "%Hard Cover%", "%Soft Cover%"})
        Checked(db,
                std::string("UPDATE PrintSizes SET SingleFirstLast = '1' WHERE CompanyId = "
                            "'ACBD24FD-F072-4CDE-8C03-AFDCAE4D65FC' AND Name LIKE '") +
                    pattern + "'",
                failure, exception, "APPDB: Updated Millers Print Sizes");

    const auto replace = [&](std::initializer_list<const char*> deletedIds, const char* companyId,
                             std::initializer_list<std::pair<const char*, bool>> inserted,
                             const std::string& success) {
        for (const char* id : deletedIds)
            Checked(db, std::string("DELETE FROM PrintSizes WHERE Id = '") + id + "'", failure, exception,
                    success);
        for (const auto& [id, portrait] : inserted)
            Checked(db,
                    std::string("INSERT INTO PrintSizes VALUES('") + id + "', '" + companyId + "', " +
                        (portrait ? "'Renzo Album 11x14', '11', '14'" : "'Renzo Album 14x11', '14', '11'") +
                        ", '300', 'INCHES', NULL, NULL, 'RGB', NULL, NULL, NULL, NULL, NULL, NULL, '0', "
                        "NULL, NULL)",
                    failure, exception, success);
    };
    replace({"bf4bd068-52d9-11e3-a860-7b9fab7c6aa1", "bf4bd28e-52d9-11e3-a860-7b9fab7c6aa1",
             "bf4bd34c-52d9-11e3-a860-7b9fab7c6aa1"},
            "3B854CEF-961A-4C2C-9C5B-F8F214081EA6",
            {{"bf4bf198-52d9-11e3-a860-7b9fab7c6aa1", true}, {"bf4bf242-52d9-11e3-a860-7b9fab7c6aa1", false}},
            "APPDB: Updated GTA Imaging Print Sizes");
    replace({"bf4b9d50-52d9-11e3-a860-7b9fab7c6aa1", "bf4b9f76-52d9-11e3-a860-7b9fab7c6aa1",
             "bf4ba034-52d9-11e3-a860-7b9fab7c6aa1"},
            "F69EA232-61B2-462D-9642-59F0871B1AE3",
            {{"bf4bef26-52d9-11e3-a860-7b9fab7c6aa1", true}, {"bf4bff13-52d9-11e3-a860-7b9fab7c6aa1", false}},
            "APPDB: Updated Willow Paper Works Print Sizes");
}

void DatabaseManager::AppUpdateV04V05(platform::SQLiteDatabase& db) {
    // The cover measures of the user's own sizes become sizes of their own.
    struct Cover {
        std::string id;
        std::string sourceId;
        std::string name;
        std::string units;
        std::string colorSpace;
        double width = 0;
        double height = 0;
        int dpi = 0;
    };
    std::vector<Cover> covers;
    auto rows = db.SQLSelect("SELECT * FROM PrintSizes WHERE CompanyId = ?", {Guid::EmptyGuid()});
    if (rows == nullptr) {
        AppLog::Error(kSender, "Company Print Sizes: " + db.ErrorMessage());
    } else {
        const auto text = [&](const char* column) {
            const auto* field = rows->Field(column);
            return field != nullptr ? field->StringValue() : std::string();
        };
        const auto number = [&](const char* column) {
            const auto* field = rows->Field(column);
            return field != nullptr ? field->DoubleValue() : 0.0;
        };
        for (; !rows->AfterLastRow(); rows->MoveNext()) {
            const double width = number("CoverWidth");
            const double height = number("CoverHeight");
            if (width == 0 || height == 0)
                continue;
            covers.push_back(
                Cover{Guid().GuidString(), text("Id"),
                      "Cover " + SqlText::Decimal(width) + " x " + SqlText::Decimal(height), text("Units"),
                      text("ColorSpace"), width, height,
                      rows->Field("CoverDpi") != nullptr ? rows->Field("CoverDpi")->IntegerValue() : 0});
        }
    }

    Checked(
        db,
        Script(
            {"ALTER TABLE PrintSizes RENAME TO sqlitemanager_temp_table_86516186369;",
             "CREATE TABLE PrintSizes (Id VARCHAR(36) PRIMARY KEY NOT NULL, CompanyId VARCHAR(36) REFERENCES "
             "Company (Id), Name TEXT, Width DOUBLE, Height DOUBLE, Dpi INTEGER, Units TEXT, InnerBleed "
             "DOUBLE, "
             "OuterBleed DOUBLE, ColorSpace TEXT, PrintType INT, SingleFirstLast BOOLEAN, SingleWidth "
             "DOUBLE, "
             "SingleHeight DOUBLE, MinPages INT, MaxPages INT, ThumbUrl TEXT, FIleUrl TEXT, CoverId "
             "VARCHAR(36));",
             "INSERT INTO PrintSizes "
             "(Id,CompanyId,Name,Width,Height,Dpi,Units,InnerBleed,OuterBleed,ColorSpace,PrintType,"
             "SingleFirstLast,SingleWidth,SingleHeight) SELECT "
             "Id,CompanyId,Name,Width,Height,Dpi,Units,InnerBleed,OuterBleed,ColorSpace,PrintType,"
             "SingleFirstLast,SingleWidth,SingleHeight FROM sqlitemanager_temp_table_86516186369;",
             "DROP TABLE sqlitemanager_temp_table_86516186369;", "UPDATE PrintSizes SET PrintType = '1';"}),
        "APPDB: Altering PrintSize Table Schema ", "Altering PrintSize Table Schema ",
        "APPDB: Altered PrintSize Table Schema");

    for (const auto& cover : covers) {
        platform::DatabaseRecord record;
        record.Column("Id", cover.id);
        record.Column("CompanyId", Guid::EmptyGuid());
        record.IntegerColumn("PrintType", 2);
        record.DoubleColumn("Width", cover.width);
        record.DoubleColumn("Height", cover.height);
        record.Column("Name", cover.name);
        record.Column("Units", cover.units);
        record.IntegerColumn("Dpi", cover.dpi);
        record.Column("ColorSpace", cover.colorSpace);
        if (!db.InsertRecord("PrintSizes", record) ||
            !db.SQLExecute("UPDATE PrintSizes SET CoverId = ? WHERE Id = ?", {cover.id, cover.sourceId}))
            Fail("APPDB: Adding Cover Sizes " + db.ErrorMessage(), "Adding Cover Sizes " + db.ErrorMessage());
    }
    if (!covers.empty())
        AppLog::Info(kSender, "APPDB: Added Cover Sizes");
}

void DatabaseManager::AppUpdateV05V06(platform::SQLiteDatabase& db) {
    Checked(db, "ALTER TABLE PrintSizes ADD Active BOOLEAN;", "APPDB: Updating PrintSize Schema ",
            "Updating PrintSize Schema ", "APPDB: Added Active Column to PrintSizes");
    Checked(db, "UPDATE PrintSizes SET Active = '1';", "APPDB: Set All Existing Print Sizes to Active ",
            "APPDB: Set All Existing Print Sizes to Active ",
            "APPDB:  Set All Existing Print Sizes to Active");

    const std::string redTree = BuiltInCatalogue::kRedTreeId;
    for (const std::string& statement :
         {"UPDATE Company SET Name = 'RedTree Albums' WHERE Id = '" + redTree + "';",
          "UPDATE PrintSizes SET SingleFirstLast = '0', SingleWidth = NULL, SingleHeight = NULL WHERE "
          "CompanyId = '" +
              redTree + "';"})
        Checked(db, statement, "APPDB: Error Updating RedTree Data: " + statement,
                "APPDB: Error Updating RedTree Data: " + statement,
                "APPDB: Updated RedTree Albums Print Sizes: " + statement);

    Checked(db, BuiltInCatalogue::LabInserts(), "APPDB: Error Inserting New Companies: ",
            "APPDB: Error Inserting New Companies: ", "APPDB: Added new company: ");
    Checked(db, BuiltInCatalogue::SizeInserts(), "APPDB: Error Inserting Print Sizes: ",
            "APPDB: Error Inserting Print Sizes: ", "APPDB: Added New Print Sizes");
    Checked(db, BuiltInCatalogue::RenameUpdates(), "APPDB: Error Updating PrintSize: ",
            "APPDB: Error Updating PrintSize: ", "APPDB: Updated PrintSize Data");
    // Every size becomes a standard print except the cover sizes made from the user's own
    // sizes one step earlier, which stay covers.
    const std::string printType = "UPDATE PrintSizes SET PrintType = '1' WHERE PrintType IS NOT 2";
    Checked(db, printType, "APPDB: Error Updating PrintSize.PrintType: " + printType,
            "APPDB: Error Updating PrintSize.PrintType: " + printType,
            "APPDB: Updating PrintSize Data: " + printType);
}

void DatabaseManager::AppUpdateV06V07(platform::SQLiteDatabase& db) {
    Checked(db,
            Script({"ALTER TABLE Company ADD CreatedDate DATETIME;",
                    "ALTER TABLE Company ADD LastModified DATETIME;",
                    "ALTER TABLE Company ADD Active BOOLEAN;", "ALTER TABLE Company ADD Direct BOOLEAN;",
                    "UPDATE Company SET Direct = 0;", "UPDATE Company SET Active = 1;"}),
            "APPDB: Altering Company Table Schema ", "Altering Company Table Schema ",
            "APPDB: Altered Company Table Schema");
    Checked(db,
            Script({"ALTER TABLE PrintSizes ADD Direct BOOLEAN;",
                    "ALTER TABLE PrintSizes ADD LastModified DATETIME;", "UPDATE PrintSizes SET Direct = 0;",
                    "UPDATE PrintSizes SET Active = 1;"}),
            "APPDB: Altering PrintSize Table Schema ", "Altering PrintSize Table Schema ",
            "APPDB: Altered PrintSize Table Schema");
}

void DatabaseManager::AppUpdateV07V08(platform::SQLiteDatabase& db) {
    Checked(
        db,
        "CREATE TABLE BranderLook (Id VARCHAR(36) PRIMARY KEY NOT NULL, BackgroundColor TEXT, BarColor TEXT, "
        "BarCorner INTEGER, BarSize DOUBLE, BarY DOUBLE, DropShadowAmount DOUBLE, DropShadowBlur DOUBLE, "
        "DropShadowColor TEXT, DropShadowDirection DOUBLE, DropShadowDistance DOUBLE, ExtensionAmount "
        "DOUBLE, "
        "ExtensionSide INTEGER, KeylineColor TEXT, KeylineThickness DOUBLE, Logo BINARY, LogoAnchorType "
        "INTEGER, "
        "LogoCorner INTEGER, LogoOpacity DOUBLE, LogoRotation DOUBLE, LogoSize DOUBLE, LogoX DOUBLE, LogoY "
        "DOUBLE, "
        "RecolorType INTEGER, ShowBar BOOLEAN, ShowLogo BOOLEAN, Spacing DOUBLE, ProjectItemId VARCHAR(36), "
        "LastUsed DATE, Pinned BOOLEAN, ItemIndex INTEGER)",
        "APPDB: Creating BranderLook Table ",
        "Error Creating BranderLook Table: ", "APPDB: Created BranderLook Table");
    Checked(
        db,
        "CREATE TABLE BranderText (Id VARCHAR(36) PRIMARY KEY NOT NULL, AnchorType INTEGER, Bold BOOLEAN, "
        "Corner INTEGER, Font TEXT, Italic BOOLEAN, LineHeightPercent DOUBLE, Opacity DOUBLE, RawText TEXT, "
        "Rotation DOUBLE, TextColor TEXT, XPercent DOUBLE, YPercent DOUBLE, LookId VARCHAR(36), ItemIndex "
        "INTEGER)",
        "APPDB: Creating BranderText Table ",
        "Error Creating BranderText Table: ", "APPDB: Created BranderText Table");
    Checked(db, "CREATE TABLE Logo (Id VARCHAR(36) PRIMARY KEY NOT NULL, LastUsed DATE, Pic BINARY);",
            "APPDB: Creating Logo Table ", "Error Creating Logo Table: ", "APPDB: Created Logo Table");
    Checked(db,
            "CREATE TABLE BatchExportSize (Id VARCHAR(36) PRIMARY KEY NOT NULL, DPI INTEGER,Format TEXT, "
            "LastUsed DATE, "
            "MaxSize INTEGER, Quality INTEGER)",
            "APPDB: Creating BatchExportSize Table ",
            "Error Creating BatchExportSize Table: ", "APPDB: Created BatchExportSize Table");
}

void DatabaseManager::AppUpdateV08V09(platform::SQLiteDatabase& db) {
    Checked(db, "ALTER TABLE BranderLook ADD Name TEXT", "APPDB: Adding Name to BranderLook Table: ",
            "Error Adding Name to BranderLook Table: ", "APPDB: Adding Name to BranderLook Table");
}

void DatabaseManager::AppUpdateV09V10(platform::SQLiteDatabase& db) {
    Checked(db, "ALTER TABLE BranderLook ADD ImageSpacing DOUBLE",
            "APPDB: Adding ImageSpacing to BranderLook Table: ",
            "Error Adding ImageSpacing to BranderLook Table: ",
            "APPDB: Adding ImageSpacing to BranderLook Table");
}

void DatabaseManager::AppUpdateV10V11(platform::SQLiteDatabase& db) {
    Checked(db, "ALTER TABLE Company ADD ImageUrl TEXT", "APPDB: Adding ImageUrl to Company Table: ",
            "Error Adding ImageUrl to Company Table: ", "APPDB: Adding ImageUrl to Company Table");
    Checked(
        db,
        Script(
            {"ALTER TABLE PrintSizes RENAME TO sqlitemanager_temp_table_369742904686;",
             "CREATE TABLE PrintSizes (Id VARCHAR(36) PRIMARY KEY NOT NULL, VendorId VARCHAR(36), "
             "ProductType "
             "TEXT,Name TEXT, Description TEXT, LastModified DATETIME, Active BOOLEAN, Direct BOOLEAN, "
             "ThumbUrl "
             "TEXT, FileUrl TEXT, GroupTag TEXT, Width DOUBLE, Height DOUBLE, Dpi INTEGER, Units TEXT, "
             "InnerBleed DOUBLE, OuterBleed DOUBLE, ColorSpace TEXT, PrintType INT, SingleFirstLast BOOLEAN, "
             "SingleWidth DOUBLE, SingleHeight DOUBLE, MinPages INT, MaxPages INT);",
             "INSERT INTO PrintSizes "
             "(Id,VendorId,Name,LastModified,Active,Direct,ThumbUrl,FileUrl,Width,Height,Dpi,Units,"
             "InnerBleed,"
             "OuterBleed,ColorSpace,PrintType,SingleFirstLast,SingleWidth,SingleHeight,MinPages,MaxPages) "
             "SELECT Id,CompanyId,Name,LastModified,Active,Direct,ThumbUrl,FileUrl,Width,Height,Dpi,Units,"
             "InnerBleed,OuterBleed,ColorSpace,PrintType,SingleFirstLast,SingleWidth,SingleHeight,MinPages,"
             "MaxPages FROM sqlitemanager_temp_table_369742904686;",
             "DROP TABLE sqlitemanager_temp_table_369742904686;"}),
        "APPDB: Error Updating PrintSizes Table: ", "Error Updating PrintSizes Table: ",
        "APPDB: Updated PrintSizes Table ");
}

void DatabaseManager::AppUpdateV11V12(platform::SQLiteDatabase& db) {
    Checked(
        db,
        "CREATE TABLE ProductLink (Id VARCHAR(36) PRIMARY KEY, LinkType TEXT, ProductA VARCHAR(36), ProductB "
        "VARCHAR(36), Active BOOLEAN)",
        "APPDB: Creating ProductLink Table ",
        "Error Creating ProductLink Table: ", "APPDB: Created ProductLink Table");
}

void DatabaseManager::AppUpdateV12V13(platform::SQLiteDatabase& db) {
    Checked(
        db,
        "CREATE TABLE ProductMeta (Id VARCHAR(36) PRIMARY KEY,ProductId VARCHAR(36), FieldName TEXT, "
        "ValueType "
        "TEXT, BoolVal BOOLEAN, StringVal TEXT, IntVal INTEGER, DblVal DOUBLE, DateVal DATETIME, BigDecVal "
        "CURRENCY)",
        "APPDB: Creating ProductMeta Table ",
        "Error Creating ProductMeta Table: ", "APPDB: Created ProductMeta Table");
}

void DatabaseManager::AppUpdateV13V14(platform::SQLiteDatabase& db) {
    Checked(db, "ALTER TABLE BranderLook ADD SquareCanvas BOOLEAN;", "APPDB: Adding SquareCanvas Column ",
            "Error Adding SquareCanvas Column: ", "APPDB: Added SquareCanvas Column");
}

void DatabaseManager::AppUpdateV14V15(platform::SQLiteDatabase& db) {
    Checked(db,
            "CREATE TABLE Pagemolt (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Pinned BOOLEAN, "
            "ItemIndex INTEGER, "
            "LastUsed DATE);",
            "APPDB: Adding Pagemolt Table ", "Error Adding Pagemolt Table: ", "APPDB: Added Pagemolt Table");
    Checked(
        db,
        "CREATE TABLE DropZones (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36) REFERENCES Pagemolt "
        "(Id) "
        "ON DELETE CASCADE ON UPDATE CASCADE, HeightPercent DOUBLE, WidthPercent DOUBLE, TopPercent DOUBLE, "
        "LeftPercent DOUBLE, ItemIndex INTEGER, ImageAspectRatio INTEGER, DynamicLineCount BOOLEAN, "
        "LineCount "
        "INTEGER, LineStyle INTEGER, ImageSpacing DOUBLE, KeylineColor TEXT, KeylineThickness DOUBLE, "
        "DropShadowColor TEXT, DropShadowDistance DOUBLE, DropShadowAmount DOUBLE, DropShadowDirection "
        "DOUBLE, "
        "Opacity DOUBLE, Fill BOOLEAN, RowSize TEXT, BackgroundColor TEXT, DropShadowBlur DOUBLE, "
        "RecolorType "
        "INTEGER, OuterBufferHorizontal DOUBLE, OuterBufferVertical DOUBLE, SnapLeft INTEGER, SnapTop "
        "INTEGER, "
        "SnapRight INTEGER, SnapBottom INTEGER, MainImage INTEGER DEFAULT 0, Background INTEGER DEFAULT 0);",
        "APPDB: Adding DropZones Table ", "Error Adding DropZones Table: ", "APPDB: Added DropZones Table");
    Checked(
        db,
        "CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY NOT NULL, DropzoneId VARCHAR(36) REFERENCES "
        "Dropzones "
        "(Id) ON DELETE CASCADE ON UPDATE CASCADE, ImageId VARCHAR(36), CenterX DOUBLE, CenterY DOUBLE, "
        "Scale "
        "DOUBLE, FrameIndex INTEGER, Opacity DOUBLE, Tilt DOUBLE, FlipHorizontal BOOLEAN, RecolorType INT, "
        "LastAspectRatio DOUBLE);",
        "APPDB: Adding ImageFrame Table ",
        "Error Adding ImageFrame Table: ", "APPDB: Added ImageFrame Table");
}

void DatabaseManager::AppUpdateV15V16(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'ImageFrame' ADD 'AspectRatioSetting' INTEGER DEFAULT 5;",
               "Adding AspectRatioSetting Column to ImageFrame");
}

void DatabaseManager::AppUpdateV16V17(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'Dropzones' ADD 'ImageAlignment' INTEGER DEFAULT 0;",
               "Adding ImageAlignment Column to Dropzones");
    SQLExecute(db, "ALTER TABLE 'Pagemolt' RENAME TO 'Pagemold';", "Executing SQL command");
}

void DatabaseManager::AppUpdateV17V18(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'Dropzones' ADD 'Contrast' DOUBLE DEFAULT 0;",
               "Adding Contrast Column to Dropzones");
    SQLExecute(db, "ALTER TABLE 'ImageFrame' ADD 'Contrast' DOUBLE DEFAULT 0;",
               "Adding Contrast Column to ImageFrame");
    SQLExecute(db, "ALTER TABLE 'BranderLook' ADD 'Contrast' DOUBLE DEFAULT 0;",
               "Adding Contrast Column to BranderLook");
}

void DatabaseManager::AppUpdateV18V19(const platform::FolderItem& dbFile) {
    const std::string key = DatabaseKeys::ApplicationKey();
    const std::string derived = EncodeMD5(key);
    AppLog::StartTimer("AppDB ReEncryption");
    platform::SqlStatus status;
    if (!platform::ChangeDatabaseKey(*mConnections, dbFile.NativePath(), key, derived, status)) {
        // A run that stopped between the change of key and storing version 19 left a file that
        // is already under the derived key; that is the outcome this step makes.
        platform::SQLiteDatabase already(mConnections, dbFile.NativePath(), derived);
        if (!already.Connect())
            Fail("AppDB ReEncryption: " + status.message, "Error in AppDB ReEncryption: " + status.message);
    }
    AppLog::LogTimer("AppDB ReEncryption", 0);
    AppLog::Info(kSender, "AppDB ReEncryption Complete");
}

void DatabaseManager::AppUpdateV19V20(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'PrintSizes' ADD 'ExportAsSplits' BOOLEAN DEFAULT False;",
               "Adding ExportAsSplits Column to PrintSizes");
}

void DatabaseManager::AppUpdateV20V21(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'DropZones' RENAME TO 'DropZone';", "Executing SQL command");
    SQLExecute(db, "ALTER TABLE 'PrintSizes' RENAME TO 'PrintSize';", "Executing SQL command");
    SQLExecute(
        db,
        "CREATE TABLE 'GalleryWallTemplate' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'BackgroundImage' BLOB "
        "NOT "
        "NULL, 'SegmentLength' REAL NOT NULL, 'X1' INTEGER NOT NULL, 'Y1' INTEGER NOT NULL, 'X2' INTEGER NOT "
        "NULL, 'Y2' INTEGER NOT NULL, 'Units' TEXT NOT NULL, 'PreferredLeft' REAL NOT NULL, 'PreferredRight' "
        "REAL NOT NULL, 'PreferredBottom' REAL NOT NULL, 'PreferredTop' REAL NOT NULL);",
        "Creating GalleryWallTemplate Table");
}

void DatabaseManager::AppUpdateV21V22(platform::SQLiteDatabase& db) {
    SQLExecute(
        db,
        "CREATE TABLE 'AudioFile' ('Id' VARCHAR(36) PRIMARY KEY, 'Path' VARCHAR, 'Album' VARCHAR, 'Artist' "
        "VARCHAR, 'Title' VARCHAR, 'Year' VARCHAR, 'Comment' VARCHAR, 'HasArt' BOOLEAN DEFAULT FALSE);",
        "Executing SQL command");
}

void DatabaseManager::AppUpdateV22V23(platform::SQLiteDatabase& db) {
    SQLExecute(
        db,
        "CREATE TABLE 'GallerySavedLayout' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'Name' TEXT, 'Pinned' "
        "BOOLEAN, 'ItemIndex' INTEGER, 'LastUsed' DATE);CREATE TABLE 'GalleryFrameTemplate' ('Id' "
        "VARCHAR(36) "
        "PRIMARY KEY NOT NULL, 'Left' REAL, 'Top' REAL, 'Width' REAL, 'Height' REAL, 'GallerySavedLayoutId' "
        "VARCHAR(36) NOT NULL REFERENCES 'GallerySavedLayout' ('Id') ON DELETE CASCADE ON UPDATE CASCADE);",
        "Adding Saved Gallery Templates");
}

void DatabaseManager::AppUpdateV23V24(platform::SQLiteDatabase& db) {
    SQLExecute(
        db,
        "CREATE TABLE 'ProductPricing' ('Id' VARCHAR(36) PRIMARY KEY, 'Tier1' CURRENCY DEFAULT 0, 'Tier2' "
        "CURRENCY DEFAULT 0, 'Tier3' CURRENCY)",
        "Adding ProductPricing Table");
}

void DatabaseManager::AppUpdateV24V25(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'PrintSize' ADD 'Rotation' INTEGER DEFAULT 0;",
               "Adding Rotation Column to PrintSize Table");
}

void DatabaseManager::AppUpdateV25V26(platform::SQLiteDatabase& db) {
    SQLExecute(
        db, "CREATE TABLE 'KeywordCategory' ('Id' VarChar(36) PRIMARY KEY, 'Name' TEXT, 'Description' TEXT);",
        "Creating Table Keyword Category");
    SQLExecute(
        db,
        "CREATE TABLE 'Keywords' ('Id' Varchar(36) PRIMARY KEY, 'Name' TEXT, 'Description' TEXT, 'Editable' "
        "BOOLEAN DEFAULT 1)",
        "Creating Table Keywords");
    SQLExecute(
        db,
        "CREATE TABLE 'KeywordCategoryAssignment' ('CategoryId' VARCHAR(36) REFERENCES 'KeywordCategory' "
        "('Id') "
        "ON DELETE RESTRICT, 'KeywordId' VARCAHR(36) REFERENCES 'Keywords' ('Id') ON DELETE RESTRICT);",
        "Creating Table KeywordCategoryAssignment");
    PopulateKeywordData(db);
}

void DatabaseManager::AppUpdateV26V27(platform::SQLiteDatabase& db) {
    // A file made with the column and marked older (a step that stopped after it) keeps it.
    if (!DirectSql::HasColumn(db, "BranderLook", "PersonalLogo"))
        SQLExecute(db, "ALTER TABLE 'BranderLook' ADD 'PersonalLogo' BOOLEAN DEFAULT 0;",
                   "Adding PersonalLogo Column to BranderLook");
}
