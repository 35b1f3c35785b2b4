// The steps that bring a project database of an older release to the current schema. Each step
// runs inside the transaction that also stores its new version (see RunProjUpdateStep), so the
// transaction statements of the historical scripts are left out: a step is applied whole or not
// at all.
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/ProjectSchema.h"
#include "persistence/engine/DirectSql.h"
#include "platform/db/SqlKeyChange.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kProjectMigrationsSender = "DatabaseManager";

// The statements joined into one text that a single execute call runs in order.
std::string JoinedScript(const std::vector<std::string>& statements) {
    std::string text;
    for (const auto& statement : statements)
        text += statement + "\n";
    return text;
}

// The last column of a table's current statement left out: the form in which an older step
// created the table.
std::string WithoutLastColumns(const std::string& statement, const std::string& endsWith) {
    const auto end = statement.find(endsWith);
    if (end == std::string::npos)
        throw FException("Unexpected table statement: " + statement);
    return statement.substr(0, end + endsWith.size()) + ")";
}

} // namespace

void DatabaseManager::RunProjUpdateStep(const platform::FolderItem& dbFile, int fromVersion) {
    const std::string stepName =
        "ProjUpdateV" + std::to_string(fromVersion) + "V" + std::to_string(fromVersion + 1);
    AppLog::Info(kProjectMigrationsSender, stepName);
    const std::string key = DatabaseKeys::ProjectKey();
    if (fromVersion == 15) {
        // A change of key cannot run inside a transaction; the version is stored right after it.
        ProjUpdateV15V16(dbFile);
        SetSchemaVersion(dbFile, key, 16);
        return;
    }
    // Files below version 16 are encrypted under the key itself, later ones under its derived key.
    platform::SQLiteDatabase db(mConnections, dbFile.NativePath(), fromVersion < 16 ? key : EncodeMD5(key));
    if (!db.Connect())
        Fail("PROJDB: Could not connect for " + stepName + ": " + db.ErrorMessage(),
             "Could not connect to the project database for " + stepName + ": " + db.ErrorMessage());
    // The historical steps rename tables as SQLite did when they were written: references in
    // other tables keep naming the old table.
    db.SQLExecute("PRAGMA legacy_alter_table = ON;");
    struct RestoreRenaming {
        platform::SQLiteDatabase& db;
        ~RestoreRenaming() { db.SQLExecute("PRAGMA legacy_alter_table = OFF;"); }
    } restore{db};
    platform::SqlTransaction transaction(db);
    if (!transaction.Active())
        Fail("PROJDB: Could not begin " + stepName + ": " + db.ErrorMessage(),
             "Could not begin " + stepName + ": " + db.ErrorMessage());
    RunProjStepOn(db, fromVersion);
    const std::string version = std::to_string(fromVersion + 1);
    if (!db.SQLExecute("PRAGMA user_version = " + version + ";") || !transaction.Commit())
        Fail("PROJDB: Could not store version " + version + ": " + db.ErrorMessage(),
             "Could not store project database version " + version + ": " + db.ErrorMessage());
}

void DatabaseManager::RunProjStepOn(platform::SQLiteDatabase& db, int fromVersion) {
    using Step = void (DatabaseManager::*)(platform::SQLiteDatabase&);
    static constexpr Step kSteps[] = {&DatabaseManager::ProjUpdateV1V2,
                                      &DatabaseManager::ProjUpdateV2V3,
                                      &DatabaseManager::ProjUpdateV3V4,
                                      &DatabaseManager::ProjUpdateV4V5,
                                      &DatabaseManager::ProjUpdateV5V6,
                                      &DatabaseManager::ProjUpdateV6V7,
                                      &DatabaseManager::ProjUpdateV7V8,
                                      &DatabaseManager::ProjUpdateV8V9,
                                      &DatabaseManager::ProjUpdateV9V10,
                                      &DatabaseManager::ProjUpdateV10V11,
                                      &DatabaseManager::ProjUpdateV11V12,
                                      &DatabaseManager::ProjUpdateV12V13,
                                      &DatabaseManager::ProjUpdateV13V14,
                                      &DatabaseManager::ProjUpdateV14V15,
                                      nullptr,
                                      &DatabaseManager::ProjUpdateV16V17,
                                      &DatabaseManager::ProjUpdateV17V18,
                                      &DatabaseManager::ProjUpdateV18V19,
                                      &DatabaseManager::ProjUpdateV19V20,
                                      &DatabaseManager::ProjUpdateV20V21,
                                      &DatabaseManager::ProjUpdateV21V22,
                                      &DatabaseManager::ProjUpdateV22V23,
                                      &DatabaseManager::ProjUpdateV23V24,
                                      &DatabaseManager::ProjUpdateV24V25,
                                      &DatabaseManager::ProjUpdateV25V26,
                                      &DatabaseManager::ProjUpdateV26V27,
                                      &DatabaseManager::ProjUpdateV27V28,
                                      &DatabaseManager::ProjUpdateV28V29,
                                      &DatabaseManager::ProjUpdateV29V30};
    (this->*kSteps[fromVersion - 1])(db);
}

void DatabaseManager::ProjUpdateV1V2(platform::SQLiteDatabase& db) {
    Checked(db,
            "CREATE TABLE CanvasText (Id varchar(36) PRIMARY KEY NOT NULL UNIQUE, PageId varchar(36) NOT "
            "NULL, ItemIndex INTEGER NOT NULL, Bold BOOLEAN, Italic BOOLEAN, Rotation DOUBLE, Text TEXT, "
            "TextColor BINARY, TextFont TEXT, WidthPercent DOUBLE, X DOUBLE, Y DOUBLE)",
            "PROJDB: Creating CanvasText Table ",
            "Error Creating Table: ", "PROJDB: Created CanvasText Table");
    const std::string failure = "PROJDB: Updating Dropzones Table ";
    const std::string exception = "Error Updating Table: ";
    const std::string success = "PROJDB: Updated Dropzones Table";
    Checked(db,
            JoinedScript(
                {"ALTER TABLE Dropzones RENAME TO sqlitemanager_temp_table_73604798794;",
                 "CREATE TABLE Dropzones (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36) REFERENCES "
                 "Page (Id) ON DELETE CASCADE ON UPDATE CASCADE, HeightPercent DOUBLE, WidthPercent DOUBLE, "
                 "TopPercent DOUBLE, LeftPercent DOUBLE, ItemIndex INTEGER, ImageAspectRatio INTEGER, "
                 "DynamicLineCount BOOLEAN, LineCount INTEGER, LineStyle INTEGER, ImageSpacing DOUBLE, "
                 "KeylineColor TEXT, KeylineThickness DOUBLE, DropShadowColor TEXT, DropShadowDistance "
                 "DOUBLE, DropShadowAmount DOUBLE, DropShadowDirection DOUBLE, Opacity DOUBLE, Fill "
                 "BOOLEAN);",
                 "INSERT INTO Dropzones (Id,PageId,HeightPercent,WidthPercent,TopPercent,LeftPercent,"
                 "ItemIndex,ImageAspectRatio,DynamicLineCount,LineCount,LineStyle,ImageSpacing,KeylineColor,"
                 "KeylineThickness,DropShadowColor,DropShadowDistance,DropShadowAmount,DropShadowDirection,"
                 "Opacity,Fill) SELECT Id,PageId,HeightPercent,WidthPercent,TopPercent,LeftPercent,"
                 "DropzoneIndex,ImageAspectRatio,DynamicLineCount,LineCount,LineStyle,ImageSpacing,"
                 "KeylineColor,KeylineThickness,DropShadowColor,DropShadowDistance,DropShadowAmount,"
                 "DropShadowDirection,Opacity,Fill FROM sqlitemanager_temp_table_73604798794;",
                 "-- Update the following indexes:", "-- sqlite_autoindex_Dropzones_1",
                 "DROP TABLE sqlitemanager_temp_table_73604798794;"}),
            failure, exception, success);
    Checked(db, "ALTER TABLE Dropzones ADD RowSize TEXT;", failure, exception, success);
    Checked(db, "ALTER TABLE Images ADD LastModified DATE;", "PROJDB: Updating Images Table ", exception,
            "PROJDB: Updated Images Table");
    Checked(db, "ALTER TABLE Page ADD BackgroundColor TEXT;", "PROJDB: Updating Page Table ", exception,
            "PROJDB: Updated Page Table");
}

void DatabaseManager::ProjUpdateV2V3(platform::SQLiteDatabase& db) {
    Checked(db,
            JoinedScript(
                {"ALTER TABLE ProjectItemData RENAME TO sqlitemanager_temp_table_114223000918;",
                 "CREATE TABLE ProjectItemData (Id VARCHAR(36) PRIMARY KEY NOT NULL, ItemId VARCHAR(36) NOT "
                 "NULL REFERENCES ProjectItem (Id), Name TEXT NOT NULL, Value BINARY);",
                 "INSERT INTO ProjectItemData (Id,ItemId,Name,Value) SELECT Id,ItemId,Name,Value FROM "
                 "sqlitemanager_temp_table_114223000918;",
                 "DROP TABLE sqlitemanager_temp_table_114223000918;"}),
            "PROJDB: Altering ProjectItemData Table Schema ", "Altering ProjectItemData Table Schema ",
            "PROJDB: Altered ProjectItemData Table Schema");
    for (const char* column : {"BackgroundColor TEXT", "DropShadowBlur DOUBLE", "RecolorType INT"})
        Checked(db, std::string("ALTER TABLE Dropzones ADD ") + column + ";",
                "PROJDB: Updating Dropzones Table ",
                "Error Updating Dropzones Table: ", "PROJDB: Updated Dropzones Table");
    for (const char* column : {"Tilt DOUBLE", "FlipHorizontal BOOLEAN", "RecolorType INT"})
        Checked(db, std::string("ALTER TABLE ImageFrame ADD ") + column + ";",
                "PROJDB: Updating ImageFrame Table ",
                "Error Updating ImageFrame Table: ", "PROJDB: Updated ImageFrame Table");
    Checked(db, "ALTER TABLE ProjectItem ADD CoverSizeId VARCHAR(36);", "PROJDB: Updating ProjectItem Table ",
            "Error Updating ProjectItem Table: ", "PROJDB: Updated ProjectItem Table");
}

void DatabaseManager::ProjUpdateV3V4(platform::SQLiteDatabase& db) {
    for (const char* column : {"OuterBufferHorizontal DOUBLE", "OuterBufferVertical DOUBLE"})
        Checked(db, std::string("ALTER TABLE Dropzones ADD ") + column + ";",
                "PROJDB: Updating Dropzones Table ",
                "Error Updating Dropzones Table: ", "PROJDB: Updated Dropzones Table");
}

void DatabaseManager::ProjUpdateV4V5(platform::SQLiteDatabase& db) {
    Checked(db,
            WithoutLastColumns(ProjectSchema::CreateStatement("BranderLook"),
                               "Pinned BOOLEAN, ItemIndex INTEGER"),
            "PROJDB: Creating BranderLook Table ",
            "Error Creating BranderLook Table: ", "PROJDB: Created BranderLook Table");
    Checked(db, ProjectSchema::CreateStatement("BranderText"), "PROJDB: Creating BranderText Table ",
            "Error Creating BranderText Table: ", "PROJDB: Created BranderText Table");
    Checked(db, "ALTER TABLE Page ADD LookId VARCHAR(36)", "PROJDB: Updating Page Table ",
            "Error Updating Page Table: ", "PROJDB: Updated Page Table");
}

void DatabaseManager::ProjUpdateV5V6(platform::SQLiteDatabase& db) {
    Checked(db, "ALTER TABLE BranderLook ADD Name TEXT", "PROJDB: Adding Name to BranderLook Table: ",
            "Error Adding Name to BranderLook Table: ", "PROJDB: Adding Name to BranderLook Table");
}

void DatabaseManager::ProjUpdateV6V7(platform::SQLiteDatabase& db) {
    Checked(db, "ALTER TABLE BranderLook ADD ImageSpacing DOUBLE",
            "PROJDB: Adding ImageSpacing to BranderLook Table: ",
            "Error Adding ImageSpacing to BranderLook Table: ",
            "PROJDB: Adding ImageSpacing to BranderLook Table");
}

void DatabaseManager::ProjUpdateV7V8(platform::SQLiteDatabase& db) {
    Checked(db, "ALTER TABLE ImageFrame ADD LastAspectRatio DOUBLE",
            "PROJDB: Adding LastAspectRatio to ImageFrame Table: ",
            "Error Adding LastAspectRatio to ImageFrame Table: ",
            "PROJDB: Adding LastAspectRatio to ImageFrame Table");
}

void DatabaseManager::ProjUpdateV8V9(platform::SQLiteDatabase& db) {
    Checked(db, "ALTER TABLE BranderLook ADD SquareCanvas BOOLEAN;",
            "PROJDB: Adding SquareCanvas Column to BranderLook ",
            "Error Adding SquareCanvas Column to BranderLook: ",
            "PROJDB: Added SquareCanvas Column to BranderLook");
}

void DatabaseManager::ProjUpdateV9V10(platform::SQLiteDatabase& db) {
    Checked(
        db,
        "ALTER TABLE Dropzones ADD SnapLeft INTEGER; ALTER TABLE Dropzones ADD SnapTop INTEGER; ALTER TABLE "
        "Dropzones ADD SnapRight INTEGER; ALTER TABLE Dropzones ADD SnapBottom INTEGER;",
        "PROJDB: Adding SnapDirection Columns to Dropzones ",
        "Error Adding SnapDirection Columns to Dropzones: ",
        "PROJDB: Added SnapDirection Columns to Dropzones");
}

void DatabaseManager::ProjUpdateV10V11(platform::SQLiteDatabase& db) {
    Checked(db,
            "ALTER TABLE Dropzones ADD MainImage INTEGER DEFAULT 0; ALTER TABLE Dropzones ADD Background "
            "INTEGER DEFAULT 0;",
            "PROJDB: Adding MainImage Column to Dropzones ",
            "Error Adding MainImage Column to Dropzones: ", "PROJDB: Added MainImage Column to Dropzones");
}

void DatabaseManager::ProjUpdateV11V12(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'ImageFrame' ADD 'AspectRatioSetting' INTEGER DEFAULT 5;",
               "Adding AspectRatioSetting Column to ImageFrame");
}

void DatabaseManager::ProjUpdateV12V13(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'Dropzones' ADD 'ImageAlignment' INTEGER DEFAULT 0;",
               "Adding ImageAlignment Column to Dropzones");
}

void DatabaseManager::ProjUpdateV13V14(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'Dropzones' ADD 'Contrast' DOUBLE DEFAULT 0;",
               "Adding Contrast Column to Dropzones");
    SQLExecute(db, "ALTER TABLE 'ImageFrame' ADD 'Contrast' DOUBLE DEFAULT 0;",
               "Adding Contrast Column to ImageFrame");
    SQLExecute(db, "ALTER TABLE 'BranderLook' ADD 'Contrast' DOUBLE DEFAULT 0;",
               "Adding Constrat Column to BranderLook");
}

void DatabaseManager::ProjUpdateV14V15(platform::SQLiteDatabase& db) {
    Checked(db, ProjectSchema::CreateStatement("ProjectItemOrders"),
            "PROJDB: Creating ProjectItemsOrder Table ",
            "Error Creating ProjectItemsOrder Table: ", "PROJDB: Created ProjectItemsOrder Table");
}

void DatabaseManager::ProjUpdateV15V16(const platform::FolderItem& dbFile) {
    const std::string key = DatabaseKeys::ProjectKey();
    const std::string derived = EncodeMD5(key);
    AppLog::StartTimer("ProjDB ReEncryption");
    platform::SqlStatus status;
    if (!platform::ChangeDatabaseKey(*mConnections, dbFile.NativePath(), key, derived, status)) {
        // A run that re-keyed the file but stopped before storing its version left it under the
        // derived key already: the change is done.
        platform::SQLiteDatabase probe(mConnections, dbFile.NativePath(), derived);
        if (!probe.Connect())
            Fail("ProjDB ReEncryption: " + status.message, "Error in ProjDB ReEncryption: " + status.message);
    }
    AppLog::LogTimer("ProjDB ReEncryption", 0);
    AppLog::Info(kProjectMigrationsSender, "ProjDB ReEncryption Complete");
}

void DatabaseManager::ProjUpdateV16V17(platform::SQLiteDatabase& db) {
    try {
        SQLExecute(db, "ALTER TABLE Images ADD ReviewStatus Integer DEFAULT 0",
                   "Adding Favorite Column to Images");
    } catch (const FException& e) {
        // Some files of this version have the column already; any other failure is real.
        if (e.Message().find("duplicate column") == std::string::npos)
            throw;
        AppLog::Error(kProjectMigrationsSender, e.Message());
    }
}

void DatabaseManager::ProjUpdateV17V18(platform::SQLiteDatabase& db) {
    SQLExecute(
        db,
        "CREATE TABLE 'GalleryFrame' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'GalleryCanvasId' VARCHAR(36) "
        "NOT NULL, 'Left' REAL NOT NULL DEFAULT 0, 'Top' REAL NOT NULL DEFAULT 0, 'WallId' VARCHAR(36) NOT "
        "NULL, 'PrintSizeId' VARCHAR(36) NOT NULL);",
        "Adding GalleryFrame Table");
    SQLExecute(
        db,
        "CREATE TABLE 'GalleryWall' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'ParentGalleryId' VARCHAR(36) "
        "NOT NULL REFERENCES 'ProjectItem' ('Id') ON DELETE CASCADE ON UPDATE CASCADE, 'ItemIndex' INTEGER "
        "NOT NULL, 'WallTemplateId' VARCHAR(36) NOT NULL, 'ColorWrap' BOOLEAN NOT NULL, 'ColorWrapColor' "
        "TEXT NOT NULL, 'SelectedMaterial' TEXT NOT NULL, 'CompanyId' VARCHAR(36) NOT NULL);",
        "Adding GalleryWall Table");
    SQLExecute(db, ProjectSchema::CreateStatement("GalleryWallTemplate"), "Adding GalleryWallTemplate Table");
    SQLExecute(db, "ALTER TABLE 'Dropzones' RENAME TO 'DropZone';", "Executing SQL command");
}

void DatabaseManager::ProjUpdateV18V19(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'GalleryFrame' RENAME TO temp_table_914538511160;",
               "Renaming GalleryFrame to temp");
    SQLExecute(
        db,
        "CREATE TABLE 'GalleryFrame' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'Left' REAL NOT NULL DEFAULT 0, "
        "'Top' REAL NOT NULL DEFAULT 0, 'WallId' VARCHAR(36) NOT NULL, 'PrintSizeId' VARCHAR(36) NOT NULL);",
        "Creating updated GalleryFrame");
    SQLExecute(db,
               "INSERT INTO GalleryFrame ('Id','Left','Top','WallId','PrintSizeId') SELECT "
               "t.Id,t.Left,t.Top,t.WallId,t.PrintSizeId FROM temp_table_914538511160 t;",
               "Copying Into GalleryFrame");
    SQLExecute(db, "DROP TABLE temp_table_914538511160;", "Dropping Temp Table");
    SQLExecute(db, "ALTER TABLE 'Page' ADD 'GalleryFrameId' VARCHAR(36);", "Adding Page.GalleryFrameId");
}

void DatabaseManager::ProjUpdateV19V20(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'GalleryWall' RENAME TO temp_table_624935641211;",
               "Renaming GalleryWall to temp");
    SQLExecute(
        db,
        "CREATE TABLE 'GalleryWall' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'ParentGalleryId' VARCHAR(36) "
        "NOT NULL REFERENCES 'ProjectItem' ('Id') ON DELETE CASCADE ON UPDATE CASCADE, 'ItemIndex' INTEGER "
        "NOT NULL, 'WallTemplateId' VARCHAR(36) NOT NULL, 'ColorWrap' BOOLEAN NOT NULL, 'ColorWrapColor' "
        "TEXT NOT NULL, 'SelectedMaterial' TEXT NOT NULL);",
        "Creating updated GalleryWall");
    SQLExecute(
        db,
        "INSERT INTO GalleryWall ('Id','ParentGalleryId','ItemIndex','WallTemplateId','ColorWrap',"
        "'ColorWrapColor','SelectedMaterial') SELECT t.Id,t.ParentGalleryid,t.ItemIndex,t.WallTemplateId,"
        "t.ColorWrap,t.ColorWrapColor,t.SelectedMaterial FROM temp_table_624935641211 t;",
        "Copying Into GalleryWall");
    SQLExecute(db, "DROP TABLE temp_table_624935641211;", "Dropping Temp Table");
}

void DatabaseManager::ProjUpdateV20V21(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'GalleryWall' ADD 'Name' TEXT;", "Adding GalleryWall.Name");
    SQLExecute(db, "ALTER TABLE 'GalleryWall' ADD 'Description' TEXT;", "Adding GalleryWall.Description");
    SQLExecute(db, "ALTER TABLE 'GalleryWall' ADD 'ReviewStatus' Integer DEFAULT 0;",
               "Adding GalleryWall.ReviewStatus");
}

void DatabaseManager::ProjUpdateV21V22(platform::SQLiteDatabase& db) {
    SQLExecute(db,
               WithoutLastColumns(ProjectSchema::CreateStatement("PrintSize"),
                                  "'ExportAsSplits' BOOLEAN DEFAULT "
                                  "False") +
                   ";",
               "Adding PrintSize Table");
}

void DatabaseManager::ProjUpdateV22V23(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'GalleryFrame' ADD 'PricingTier' INTEGER DEFAULT 1;",
               "Adding Pricing Tier Column To GalleryFrame");
}

void DatabaseManager::ProjUpdateV23V24(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'PrintSize' ADD 'Rotation' INTEGER DEFAULT 0;",
               "Adding Rotation Column To PrintSize");
}

void DatabaseManager::ProjUpdateV24V25(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE Images ADD Rating INTEGER DEFAULT 0;",
               "Adding Rating Column to Images Table");
}

void DatabaseManager::ProjUpdateV25V26(platform::SQLiteDatabase& db) {
    SQLExecute(db,
               "CREATE TABLE 'ProjectItemKeywords' ('ProjectItemId' VARCHAR(36), 'KeywordId' VARCHAR(36) "
               "REFERENCES 'Keywords' ('Id') ON DELETE RESTRICT);",
               "Creating Table ProjectItemKeywords");
    SQLExecute(db, ProjectSchema::CreateStatement("ImageGroup"), "Adding ImageGroup Table");
    SQLExecute(db, ProjectSchema::CreateStatement("ImageGroupImages"), "Create ImageGroupImages table");
}

void DatabaseManager::ProjUpdateV26V27(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE 'CanvasText' ADD 'HeightPercent' DOUBLE DEFAULT 0;",
               "Adding HeightPercent to CanvasText Table");
    SQLExecute(db, "ALTER TABLE 'CanvasText' ADD 'TextSizeRatio' DOUBLE DEFAULT 0;",
               "Adding TextSizeRatio to CanvasText Table");
}

void DatabaseManager::ProjUpdateV27V28(platform::SQLiteDatabase& db) {
    SQLExecute(db, "ALTER TABLE Images ADD FileKeywords TEXT;", "Adding FileKeywords Column to Images Table");
}

void DatabaseManager::ProjUpdateV28V29(platform::SQLiteDatabase& db) {
    // Files of earlier releases get the column of damage marks only when they open for work.
    const std::string damage = DirectSql::HasColumn(db, "Images", "Damage") ? "Damage" : "NULL";
    const std::string columns = "Id, FileName, FolderPath, Width, Height, CaptureDate, LastModified, "
                                "ReviewStatus, Rating, FileKeywords, ";
    SQLExecute(db, "ALTER TABLE Images RENAME TO ImagesBeforeV29;", "Setting the Images Table aside");
    SQLExecute(db, ProjectSchema::ImagesStatement(), "Creating the Images Table with its pictures last");
    SQLExecute(db,
               "INSERT INTO Images (" + columns + "Damage, Thumb, Proxy) SELECT " + columns + damage +
                   ", Thumb, Proxy FROM ImagesBeforeV29;",
               "Copying the Images");
    SQLExecute(db, "DROP TABLE ImagesBeforeV29;", "Dropping the Images Table set aside");
}

void DatabaseManager::ProjUpdateV29V30(platform::SQLiteDatabase& db) {
    // A file made with the column and marked older (a step that stopped after it) keeps it.
    if (!DirectSql::HasColumn(db, "BranderLook", "PersonalLogo"))
        SQLExecute(db, "ALTER TABLE BranderLook ADD PersonalLogo BOOLEAN DEFAULT 0;",
                   "Adding PersonalLogo Column to BranderLook Table");
}
