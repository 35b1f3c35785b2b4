#pragma once
// An application database as the first release wrote it (schema version 1, encrypted under the
// application key itself), with catalogue rows for every change the migration steps make.
// Header-only so that benchmarks can use it too.
#include "platform/db/SQLiteDatabase.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

inline constexpr const char* kLegacyCustomSizeWithCover = "c1a55e00-0000-4000-8000-000000000001";
inline constexpr const char* kLegacyRedTreeSize = "c1a55e00-0000-4000-8000-000000000003";

inline void WriteLegacyAppDatabase(const std::shared_ptr<platform::SqlConnectionPool>& connections,
                                   const std::filesystem::path& file, const std::string& key) {
    platform::SQLiteDatabase db(connections, file, key);
    if (!db.CreateDatabaseFile())
        throw std::runtime_error("cannot create " + file.string() + ": " + db.ErrorMessage());
    const char* script = R"(
BEGIN;
CREATE TABLE Company (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT);
CREATE TABLE PrintSizes (Id VARCHAR(36) PRIMARY KEY NOT NULL, CompanyId VARCHAR(36), Name TEXT, Width DOUBLE,
  Height DOUBLE, Dpi INTEGER, Units TEXT, InnerBleed DOUBLE, OuterBleed DOUBLE, ColorSpace TEXT, PrintType INT,
  SingleFirstLast BOOLEAN, SingleWidth DOUBLE, SingleHeight DOUBLE, CoverWidth DOUBLE, CoverHeight DOUBLE,
  CoverDpi INTEGER, CoverUnits TEXT, Notes TEXT);
CREATE TABLE Preferences (Id VARCHAR(36) PRIMARY KEY NOT NULL UNIQUE, Key TEXT NOT NULL, Value BINARY NOT NULL);
CREATE TABLE UserInfo (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Address1 TEXT, Address2 TEXT, State TEXT,
  Zip TEXT, Country TEXT, Phone TEXT, Email TEXT);
INSERT INTO Company VALUES ('ACBD24FD-F072-4CDE-8C03-AFDCAE4D65FC', 'Millers');
INSERT INTO Company VALUES ('7306B69F-5308-4479-985A-D6A89950E013', 'Renaissance');
INSERT INTO Company VALUES ('B568B5B5-8070-4CB9-80B2-47418D6E7365', 'West Coast Album');
INSERT INTO Company VALUES ('3B854CEF-961A-4C2C-9C5B-F8F214081EA6', 'GTA Imaging');
INSERT INTO Company VALUES ('F69EA232-61B2-462D-9642-59F0871B1AE3', 'Willow Paper Works');
INSERT INTO Company VALUES ('E9F78332-72F7-4D67-A1F3-67A403AEAE12', 'Red Tree');
INSERT INTO Company VALUES ('5A2D821B-B032-4BB0-ADD8-113DFAAEF9AE', 'Next');
INSERT INTO Company VALUES ('019FB5A9-B14A-459B-BE64-C5EB3A232B8B', 'Press Lab');
INSERT INTO PrintSizes VALUES ('c1a55e00-0000-4000-8000-000000000001', '00000000-0000-0000-0000-000000000000',
  'My 10x10', 20, 10, 300, 'INCHES', 0.5, NULL, 'RGB', 3, 0, NULL, NULL, 21.5, 11, 250, 'INCHES', NULL);
INSERT INTO PrintSizes VALUES ('c1a55e00-0000-4000-8000-000000000002', '00000000-0000-0000-0000-000000000000',
  'My 8x8', 16, 8, 300, 'INCHES', 0.5, NULL, 'RGB', NULL, 0, NULL, NULL, 0, 0, 0, NULL, NULL);
INSERT INTO PrintSizes VALUES ('c1a55e00-0000-4000-8000-000000000003', 'E9F78332-72F7-4D67-A1F3-67A403AEAE12',
  'Red 10x10', 20, 10, 300, 'INCHES', 0.25, NULL, 'RGB', NULL, 1, 10, 10, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PrintSizes VALUES ('c1a55e00-0000-4000-8000-000000000004', 'ACBD24FD-F072-4CDE-8C03-AFDCAE4D65FC',
  'LayFlat 12x12', 24, 12, 300, 'INCHES', 0.25, NULL, 'RGB', NULL, 1, 12, 12, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PrintSizes VALUES ('c1a55e00-0000-4000-8000-000000000005', 'B568B5B5-8070-4CB9-80B2-47418D6E7365',
  'West 8x10', 16, 10, 250, 'INCHES', 0.25, NULL, 'RGB', NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PrintSizes VALUES ('bf4bd068-52d9-11e3-a860-7b9fab7c6aa1', '3B854CEF-961A-4C2C-9C5B-F8F214081EA6',
  'Old Renzo', 22, 14, 300, 'INCHES', NULL, NULL, 'RGB', NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PrintSizes VALUES ('bf4b9d50-52d9-11e3-a860-7b9fab7c6aa1', 'F69EA232-61B2-462D-9642-59F0871B1AE3',
  'Old Renzo', 22, 14, 300, 'INCHES', NULL, NULL, 'RGB', NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PrintSizes (Id, CompanyId, Name, Width, Height, Dpi, Units, ColorSpace) VALUES
  ('bf526478-52d9-11e3-a860-7b9fab7c6aa1', '019FB5A9-B14A-459B-BE64-C5EB3A232B8B', 'PA 5x5', 10, 5, 300, 'INCHES', 'RGB'),
  ('bf52655e-52d9-11e3-a860-7b9fab7c6aa1', '019FB5A9-B14A-459B-BE64-C5EB3A232B8B', 'PA 8x8', 16, 8, 300, 'INCHES', 'RGB'),
  ('bf5275bc-52d9-11e3-a860-7b9fab7c6aa1', '019FB5A9-B14A-459B-BE64-C5EB3A232B8B', 'PB 13x10', 26, 10, 300, 'INCHES', 'RGB');
INSERT INTO Preferences VALUES ('c1a55e00-0000-4000-8000-0000000000f1', 'ProjectsFolder', X'2F746D70');
PRAGMA user_version = 1;
COMMIT;
)";
    if (!db.SQLExecute(script))
        throw std::runtime_error("cannot write the legacy database: " + db.ErrorMessage());
    db.Close();
    connections->CloseDatabaseConnections(file);
}

} // namespace testsupport
