#pragma once
// A project database as the first release wrote it: schema version 1, encrypted under the project
// key itself, with the tables of that release and a small album (one page, a drop zone, a frame).
#include "persistence/databases/DatabaseKeys.h"
#include "platform/db/SQLiteDatabase.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

inline void WriteFirstReleaseProject(const std::filesystem::path& file) {
    platform::SQLiteDatabase db(file, DatabaseKeys::ProjectKey());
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
    platform::CloseDatabaseConnections(file);
}

} // namespace testsupport
