#pragma once
// Project databases as earlier releases wrote them, each with a small album (one page, a drop
// zone, a frame): the first release's, and the last one before project files took 4 KB pages.
#include "persistence/databases/DatabaseKeys.h"
#include "platform/db/SQLiteDatabase.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

// Schema version 1, encrypted under the project key itself, with the tables of that release.
inline void WriteFirstReleaseProject(const std::shared_ptr<platform::SqlConnectionPool>& connections,
                                     const std::filesystem::path& file) {
    platform::SQLiteDatabase db(connections, file, DatabaseKeys::ProjectKey());
    if (!db.CreateDatabaseFile())
        throw std::runtime_error("cannot create " + file.string());
    const char* const statements[] = {
        "PRAGMA user_version = 1",
        "CREATE TABLE Project (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, \"Desc\" TEXT, Thumb BINARY, "
        "CreateDate DATE, LastModified DATE, CreatedBy VARCHAR(36))",
        "CREATE TABLE Images (Id VARCHAR(36) PRIMARY KEY NOT NULL, FileName TEXT, FolderPath TEXT, Thumb "
        "BINARY, "
        "Proxy BINARY, Width INTEGER, Height INTEGER, CaptureDate DATE)",
        "CREATE TABLE ProjectItem (Id VARCHAR(36) PRIMARY KEY NOT NULL, Type INTEGER, Name TEXT, \"Desc\" "
        "TEXT, "
        "Thumb BINARY, PrintSizeId VARCHAR(36))",
        "CREATE TABLE ProjectItemData (Id VARCHAR(36) PRIMARY KEY NOT NULL, ItemId VARCHAR(36), Name TEXT "
        "NOT "
        "NULL, Value BINARY)",
        "CREATE TABLE Page (Id VARCHAR(36) PRIMARY KEY NOT NULL, ProjectItem VARCHAR(36) REFERENCES "
        "ProjectItem "
        "(Id) ON DELETE CASCADE ON UPDATE CASCADE, Thumb BINARY, Width INTEGER, Height INTEGER, PageIndex "
        "INTEGER, PageType INTEGER)",
        "CREATE TABLE Dropzones (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36), HeightPercent "
        "DOUBLE, "
        "WidthPercent DOUBLE, TopPercent DOUBLE, LeftPercent DOUBLE, DropzoneIndex INTEGER, ImageAspectRatio "
        "INTEGER, DynamicLineCount BOOLEAN, LineCount INTEGER, LineStyle INTEGER, ImageSpacing DOUBLE, "
        "KeylineColor TEXT, KeylineThickness DOUBLE, DropShadowColor TEXT, DropShadowDistance DOUBLE, "
        "DropShadowAmount DOUBLE, DropShadowDirection DOUBLE, Opacity DOUBLE, Fill BOOLEAN)",
        "CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY NOT NULL, DropzoneId VARCHAR(36) REFERENCES "
        "Dropzones (Id) ON DELETE CASCADE ON UPDATE CASCADE, ImageId VARCHAR(36), CenterX DOUBLE, CenterY "
        "DOUBLE, Scale DOUBLE, FrameIndex INTEGER, Opacity DOUBLE)",
        "INSERT INTO Project VALUES ('11111111-1111-1111-1111-111111111111', 'Smith wedding', 'June', NULL, "
        "'2012-06-01 10:00:00', '2012-06-02 10:00:00', '')",
        "INSERT INTO Images VALUES ('22222222-2222-2222-2222-222222222222', 'a.jpg', '/photos', NULL, NULL, "
        "4000, 3000, '2012-05-30 14:00:00')",
        "INSERT INTO ProjectItem VALUES ('33333333-3333-3333-3333-333333333333', 1, 'Album', '', NULL, "
        "'44444444-4444-4444-4444-444444444444')",
        "INSERT INTO ProjectItemData VALUES ('55555555-5555-5555-5555-555555555555', "
        "'33333333-3333-3333-3333-333333333333', 'Style', x'0102')",
        "INSERT INTO Page VALUES ('66666666-6666-6666-6666-666666666666', "
        "'33333333-3333-3333-3333-333333333333', NULL, 3000, 2000, 0, 1)",
        "INSERT INTO Dropzones VALUES ('77777777-7777-7777-7777-777777777777', "
        "'66666666-6666-6666-6666-666666666666', 50, 40, 10, 5, 7, 1, 0, 1, 0, 2.5, '&h00000000', 1, "
        "'&h00000000', 3, 0.5, 45, 1, 1)",
        "INSERT INTO ImageFrame VALUES ('88888888-8888-8888-8888-888888888888', "
        "'77777777-7777-7777-7777-777777777777', '22222222-2222-2222-2222-222222222222', 0.5, 0.5, 1.25, 0, "
        "1)",
    };
    for (const char* statement : statements) {
        if (!db.SQLExecute(statement))
            throw std::runtime_error(std::string(statement) + ": " + db.ErrorMessage());
    }
    db.Close();
    connections->CloseDatabaseConnections(file);
}

// The release before the 4 KB pages: schema version 30 under the derived key, in pages of 1 KB,
// with that release's tables and indexes, among them one of the frames' photos that later
// releases no longer keep ("ImageFrameImageIdIndex"). Its statements stand here as that release
// ran them, so that no later change of the program's own schema reaches this file.
// The photograph of that file (rated 2), placed in its album's frame.
inline constexpr const char* kPreviousReleasePhotoId = "22222222-2222-2222-2222-222222222222";
inline void WritePreviousReleaseProject(const std::shared_ptr<platform::SqlConnectionPool>& connections,
                                        const std::filesystem::path& file) {
    platform::SQLiteDatabase db(connections, file, DatabaseKeys::Derived(DatabaseKeys::ProjectKey()));
    db.SetNewFilePageSize(1024);
    if (!db.CreateDatabaseFile())
        throw std::runtime_error("cannot create " + file.string());
    const char* const tables[] = {
        "CREATE TABLE Project (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, \"Desc\" TEXT, "
        "Thumb BINARY, CreateDate DATE, LastModified DATE, CreatedBy VARCHAR(36))",
        "CREATE TABLE Images (Id VARCHAR(36) PRIMARY KEY NOT NULL, FileName TEXT, FolderPath "
        "TEXT, Width INTEGER, Height INTEGER, CaptureDate DATE, LastModified DATE, ReviewStatus "
        "INTEGER DEFAULT 0, Rating INTEGER DEFAULT 0, FileKeywords TEXT, Damage TEXT, Thumb "
        "BINARY, Proxy BINARY)",
        "CREATE TABLE ProjectItem (Id VARCHAR(36) PRIMARY KEY NOT NULL, Type INTEGER, Name TEXT, "
        "\"Desc\" TEXT, Thumb BINARY, PrintSizeId VARCHAR(36), CoverSizeId VARCHAR(36))",
        "CREATE TABLE ProjectItemData (Id VARCHAR(36) PRIMARY KEY NOT NULL, ItemId VARCHAR(36) "
        "NOT NULL REFERENCES ProjectItem (Id), Name TEXT NOT NULL, Value BINARY)",
        "CREATE TABLE Page (Id VARCHAR(36) PRIMARY KEY NOT NULL, ProjectItem VARCHAR(36) "
        "REFERENCES ProjectItem (Id) ON DELETE CASCADE ON UPDATE CASCADE, Thumb BINARY, Width "
        "INTEGER, Height INTEGER, PageIndex INTEGER, PageType INTEGER, BackgroundColor TEXT, "
        "LookId VARCHAR(36), GalleryFrameId VARCHAR(36))",
        "CREATE TABLE DropZone (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36) "
        "REFERENCES Page (Id) ON DELETE CASCADE ON UPDATE CASCADE, HeightPercent DOUBLE, "
        "WidthPercent DOUBLE, TopPercent DOUBLE, LeftPercent DOUBLE, ItemIndex INTEGER, "
        "ImageAspectRatio INTEGER, DynamicLineCount BOOLEAN, LineCount INTEGER, LineStyle "
        "INTEGER, ImageSpacing DOUBLE, KeylineColor TEXT, KeylineThickness DOUBLE, "
        "DropShadowColor TEXT, DropShadowDistance DOUBLE, DropShadowAmount DOUBLE, "
        "DropShadowDirection DOUBLE, Opacity DOUBLE, Fill BOOLEAN, RowSize TEXT, BackgroundColor "
        "TEXT, DropShadowBlur DOUBLE, RecolorType INT, OuterBufferHorizontal DOUBLE, "
        "OuterBufferVertical DOUBLE, SnapLeft INTEGER, SnapRight INTEGER, SnapTop INTEGER, "
        "SnapBottom INTEGER, MainImage INTEGER DEFAULT 0, Background INTEGER DEFAULT 0, "
        "ImageAlignment INTEGER DEFAULT 0, Contrast DOUBLE DEFAULT 0)",
        "CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY NOT NULL, DropzoneId VARCHAR(36) "
        "REFERENCES Dropzones (Id) ON DELETE CASCADE ON UPDATE CASCADE, ImageId VARCHAR(36), "
        "CenterX DOUBLE, CenterY DOUBLE, Scale DOUBLE, FrameIndex INTEGER, Opacity DOUBLE, Tilt "
        "DOUBLE, FlipHorizontal BOOLEAN, RecolorType INT, LastAspectRatio DOUBLE, "
        "AspectRatioSetting INTEGER DEFAULT 5, Contrast DOUBLE DEFAULT 0)",
        "CREATE TABLE CanvasText (Id varchar(36) PRIMARY KEY NOT NULL UNIQUE, PageId varchar(36) "
        "NOT NULL, ItemIndex INTEGER NOT NULL, Bold BOOLEAN, Italic BOOLEAN, Rotation DOUBLE, "
        "Text TEXT, TextColor BINARY, TextFont TEXT, WidthPercent DOUBLE, X DOUBLE, Y DOUBLE, "
        "HeightPercent DOUBLE DEFAULT 0, TextSizeRatio DOUBLE DEFAULT 0)",
        "CREATE TABLE BranderLook (Id VARCHAR(36) PRIMARY KEY NOT NULL, BackgroundColor TEXT, "
        "BarColor TEXT, BarCorner INTEGER, BarSize DOUBLE, BarY DOUBLE, DropShadowAmount DOUBLE, "
        "DropShadowBlur DOUBLE, DropShadowColor TEXT, DropShadowDirection DOUBLE, "
        "DropShadowDistance DOUBLE, ExtensionAmount DOUBLE, ExtensionSide INTEGER, KeylineColor "
        "TEXT, KeylineThickness DOUBLE, Logo BINARY, LogoAnchorType INTEGER, LogoCorner INTEGER, "
        "LogoOpacity DOUBLE, LogoRotation DOUBLE, LogoSize DOUBLE, LogoX DOUBLE, LogoY DOUBLE, "
        "RecolorType INTEGER, ShowBar BOOLEAN, ShowLogo BOOLEAN, Spacing DOUBLE, ProjectItemId "
        "VARCHAR(36), LastUsed DATE, Pinned BOOLEAN, ItemIndex INTEGER, Name TEXT, ImageSpacing "
        "DOUBLE, SquareCanvas BOOLEAN, Contrast DOUBLE DEFAULT 0, PersonalLogo BOOLEAN DEFAULT 0)",
        "CREATE TABLE BranderText (Id VARCHAR(36) PRIMARY KEY NOT NULL, AnchorType INTEGER, Bold "
        "BOOLEAN, Corner INTEGER, Font TEXT, Italic BOOLEAN, LineHeightPercent DOUBLE, Opacity "
        "DOUBLE, RawText TEXT, Rotation DOUBLE, TextColor TEXT, XPercent DOUBLE, YPercent DOUBLE, "
        "LookId VARCHAR(36), ItemIndex INTEGER)",
        "CREATE TABLE ProjectItemOrders (ProjectItemId VARCHAR(36) NOT NULL, OrderId VARCHAR(36) "
        "NOT NULL)",
        "CREATE TABLE 'GalleryFrame' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'Left' REAL NOT NULL "
        "DEFAULT 0, 'Top' REAL NOT NULL DEFAULT 0, 'WallId' VARCHAR(36) NOT NULL, 'PrintSizeId' "
        "VARCHAR(36) NOT NULL, 'PricingTier' INTEGER DEFAULT 1);",
        "CREATE TABLE 'GalleryWall' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'ParentGalleryId' "
        "VARCHAR(36) NOT NULL REFERENCES 'ProjectItem' ('Id') ON DELETE CASCADE ON UPDATE "
        "CASCADE, 'ItemIndex' INTEGER NOT NULL, 'WallTemplateId' VARCHAR(36) NOT NULL, "
        "'ColorWrap' BOOLEAN NOT NULL, 'ColorWrapColor' TEXT NOT NULL, 'SelectedMaterial' TEXT "
        "NOT NULL, 'Name' TEXT, 'Description' TEXT, 'ReviewStatus' Integer DEFAULT 0);",
        "CREATE TABLE 'GalleryWallTemplate' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, "
        "'BackgroundImage' BLOB NOT NULL, 'SegmentLength' REAL NOT NULL, 'X1' INTEGER NOT NULL, "
        "'Y1' INTEGER NOT NULL, 'X2' INTEGER NOT NULL, 'Y2' INTEGER NOT NULL, 'Units' TEXT NOT "
        "NULL, 'PreferredLeft' REAL NOT NULL, 'PreferredRight' REAL NOT NULL, 'PreferredBottom' "
        "REAL NOT NULL, 'PreferredTop' REAL NOT NULL);",
        "CREATE TABLE 'PrintSize' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'VendorId' VARCHAR(36), "
        "'Name' TEXT, 'Description' TEXT, 'LastModified' DATETIME, 'Active' BOOLEAN, 'Direct' "
        "BOOLEAN, 'ThumbUrl' TEXT, 'FileUrl' TEXT, 'GroupTag' TEXT, 'PrintType' INT, 'Units' "
        "TEXT, 'Width' DOUBLE, 'Height' DOUBLE, 'Dpi' INTEGER, 'InnerBleed' DOUBLE, 'OuterBleed' "
        "DOUBLE, 'ColorSpace' TEXT, 'SingleFirstLast' BOOLEAN, 'SingleWidth' DOUBLE, "
        "'SingleHeight' DOUBLE, 'MinPages' INT, 'MaxPages' INT, 'ProductType' TEXT, "
        "'ExportAsSplits' BOOLEAN DEFAULT False, 'Rotation' INT);",
        "CREATE TABLE ProjectItemKeywords (ProjectItemId Varchar(36), KeywordId Varchar(36));",
        "CREATE TABLE ImageGroup (Id VARCHAR(36) PRIMARY KEY, GroupIndex INTEGER, SubProjectId "
        "VARCHAR(36));",
        "CREATE TABLE ImageGroupImages (GroupId Varchar(36), ImageId Varchar(36));",
    };
    const char* const indexedColumns[][2] = {
        {"Page", "ProjectItem"},
        {"Page", "GalleryFrameId"},
        {"DropZone", "PageId"},
        {"ImageFrame", "DropzoneId"},
        {"ImageFrame", "ImageId"},
        {"CanvasText", "PageId"},
        {"ProjectItemData", "ItemId"},
        {"ProjectItemOrders", "ProjectItemId"},
        {"ProjectItemKeywords", "ProjectItemId"},
        {"GalleryFrame", "WallId"},
        {"GalleryWall", "ParentGalleryId"},
        {"ImageGroupImages", "GroupId"},
    };
    const char* const rows[] = {
        "INSERT INTO Project VALUES ('11111111-1111-1111-1111-111111111111', 'Smith wedding', 'June', NULL, "
        "'2026-06-01 10:00:00', '2026-06-02 10:00:00', '')",
        "INSERT INTO Images (Id, FileName, FolderPath, Width, Height, CaptureDate, Rating) VALUES "
        "('22222222-2222-2222-2222-222222222222', 'a.jpg', '/photos', 4000, 3000, '2026-05-30 14:00:00', 2)",
        "INSERT INTO ProjectItem (Id, Type, Name, \"Desc\") VALUES ('33333333-3333-3333-3333-333333333333', "
        "1, "
        "'Album', '')",
        "INSERT INTO Page (Id, ProjectItem, Width, Height, PageIndex, PageType) VALUES "
        "('66666666-6666-6666-6666-666666666666', '33333333-3333-3333-3333-333333333333', 3000, 2000, 0, 1)",
        "INSERT INTO DropZone (Id, PageId, HeightPercent, WidthPercent, TopPercent, LeftPercent, ItemIndex) "
        "VALUES ('77777777-7777-7777-7777-777777777777', '66666666-6666-6666-6666-666666666666', 50, 40, 10, "
        "5, 0)",
        "INSERT INTO ImageFrame (Id, DropzoneId, ImageId, CenterX, CenterY, Scale, FrameIndex, Opacity) "
        "VALUES ('88888888-8888-8888-8888-888888888888', '77777777-7777-7777-7777-777777777777', "
        "'22222222-2222-2222-2222-222222222222', 0.5, 0.5, 1.25, 0, 1)",
    };
    const auto run = [&db](const std::string& statement) {
        if (!db.SQLExecute(statement))
            throw std::runtime_error(statement + ": " + db.ErrorMessage());
    };
    run("PRAGMA user_version = 30");
    for (const char* statement : tables)
        run(statement);
    for (const auto& [table, column] : indexedColumns)
        run(std::string("CREATE INDEX IF NOT EXISTS ") + table + column + "Index ON " + table + " (" +
            column + ");");
    for (const char* statement : rows)
        run(statement);
    db.Close();
    connections->CloseDatabaseConnections(file);
}

} // namespace testsupport
