#include "persistence/databases/ApplicationSchema.h"

#include "persistence/databases/FileCopy.h"
#include "platform/db/SQLiteDatabase.h"

#include <system_error>

namespace ApplicationSchema {

const std::vector<std::string>& CreateStatements() {
    static const std::vector<std::string> statements = {
        "CREATE TABLE Company (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, CreatedDate DATETIME, "
        "LastModified DATETIME, Active BOOLEAN, Direct BOOLEAN, ImageUrl TEXT)",
        "CREATE TABLE PrintSize (Id VARCHAR(36) PRIMARY KEY NOT NULL, VendorId VARCHAR(36), ProductType "
        "TEXT, "
        "Name TEXT, Description TEXT, LastModified DATETIME, Active BOOLEAN, Direct BOOLEAN, ThumbUrl TEXT, "
        "FileUrl TEXT, GroupTag TEXT, Width DOUBLE, Height DOUBLE, Dpi INTEGER, Units TEXT, InnerBleed "
        "DOUBLE, "
        "OuterBleed DOUBLE, ColorSpace TEXT, PrintType INT, SingleFirstLast BOOLEAN, SingleWidth DOUBLE, "
        "SingleHeight DOUBLE, MinPages INT, MaxPages INT, ExportAsSplits BOOLEAN DEFAULT False, "
        "Rotation INTEGER DEFAULT 0)",
        "CREATE TABLE Preferences (Id VARCHAR(36) PRIMARY KEY NOT NULL UNIQUE, Key TEXT NOT NULL, "
        "Value BINARY NOT NULL)",
        "CREATE TABLE UserInfo (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Address1 TEXT, Address2 "
        "TEXT, "
        "State TEXT, Zip TEXT, Country TEXT, Phone TEXT, Email TEXT)",
        "CREATE TABLE BranderLook (Id VARCHAR(36) PRIMARY KEY NOT NULL, BackgroundColor TEXT, BarColor TEXT, "
        "BarCorner INTEGER, BarSize DOUBLE, BarY DOUBLE, DropShadowAmount DOUBLE, DropShadowBlur DOUBLE, "
        "DropShadowColor TEXT, DropShadowDirection DOUBLE, DropShadowDistance DOUBLE, ExtensionAmount "
        "DOUBLE, "
        "ExtensionSide INTEGER, KeylineColor TEXT, KeylineThickness DOUBLE, Logo BINARY, LogoAnchorType "
        "INTEGER, "
        "LogoCorner INTEGER, LogoOpacity DOUBLE, LogoRotation DOUBLE, LogoSize DOUBLE, LogoX DOUBLE, LogoY "
        "DOUBLE, "
        "RecolorType INTEGER, ShowBar BOOLEAN, ShowLogo BOOLEAN, Spacing DOUBLE, ProjectItemId VARCHAR(36), "
        "LastUsed DATE, Pinned BOOLEAN, ItemIndex INTEGER, Name TEXT, ImageSpacing DOUBLE, SquareCanvas "
        "BOOLEAN, "
        "Contrast DOUBLE DEFAULT 0, PersonalLogo BOOLEAN DEFAULT 0)",
        "CREATE TABLE BranderText (Id VARCHAR(36) PRIMARY KEY NOT NULL, AnchorType INTEGER, Bold BOOLEAN, "
        "Corner INTEGER, Font TEXT, Italic BOOLEAN, LineHeightPercent DOUBLE, Opacity DOUBLE, RawText TEXT, "
        "Rotation DOUBLE, TextColor TEXT, XPercent DOUBLE, YPercent DOUBLE, LookId VARCHAR(36), ItemIndex "
        "INTEGER)",
        "CREATE TABLE Logo (Id VARCHAR(36) PRIMARY KEY NOT NULL, LastUsed DATE, Pic BINARY)",
        "CREATE TABLE BatchExportSize (Id VARCHAR(36) PRIMARY KEY NOT NULL, DPI INTEGER, Format TEXT, "
        "LastUsed DATE, MaxSize INTEGER, Quality INTEGER)",
        "CREATE TABLE ProductLink (Id VARCHAR(36) PRIMARY KEY, LinkType TEXT, ProductA VARCHAR(36), "
        "ProductB VARCHAR(36), Active BOOLEAN)",
        "CREATE TABLE ProductMeta (Id VARCHAR(36) PRIMARY KEY, ProductId VARCHAR(36), FieldName TEXT, "
        "ValueType TEXT, BoolVal BOOLEAN, StringVal TEXT, IntVal INTEGER, DblVal DOUBLE, DateVal DATETIME, "
        "BigDecVal CURRENCY)",
        "CREATE TABLE Pagemold (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Pinned BOOLEAN, "
        "ItemIndex INTEGER, LastUsed DATE)",
        "CREATE TABLE DropZone (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36) REFERENCES Pagemold "
        "(Id) "
        "ON DELETE CASCADE ON UPDATE CASCADE, HeightPercent DOUBLE, WidthPercent DOUBLE, TopPercent DOUBLE, "
        "LeftPercent DOUBLE, ItemIndex INTEGER, ImageAspectRatio INTEGER, DynamicLineCount BOOLEAN, "
        "LineCount INTEGER, LineStyle INTEGER, ImageSpacing DOUBLE, KeylineColor TEXT, KeylineThickness "
        "DOUBLE, "
        "DropShadowColor TEXT, DropShadowDistance DOUBLE, DropShadowAmount DOUBLE, DropShadowDirection "
        "DOUBLE, "
        "Opacity DOUBLE, Fill BOOLEAN, RowSize TEXT, BackgroundColor TEXT, DropShadowBlur DOUBLE, "
        "RecolorType INTEGER, OuterBufferHorizontal DOUBLE, OuterBufferVertical DOUBLE, SnapLeft INTEGER, "
        "SnapTop INTEGER, SnapRight INTEGER, SnapBottom INTEGER, MainImage INTEGER DEFAULT 0, "
        "Background INTEGER DEFAULT 0, ImageAlignment INTEGER DEFAULT 0, Contrast DOUBLE DEFAULT 0)",
        "CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY NOT NULL, DropzoneId VARCHAR(36) REFERENCES "
        "DropZone (Id) ON DELETE CASCADE ON UPDATE CASCADE, ImageId VARCHAR(36), CenterX DOUBLE, CenterY "
        "DOUBLE, "
        "Scale DOUBLE, FrameIndex INTEGER, Opacity DOUBLE, Tilt DOUBLE, FlipHorizontal BOOLEAN, RecolorType "
        "INT, "
        "LastAspectRatio DOUBLE, AspectRatioSetting INTEGER DEFAULT 5, Contrast DOUBLE DEFAULT 0)",
        "CREATE TABLE GalleryWallTemplate (Id VARCHAR(36) PRIMARY KEY NOT NULL, BackgroundImage BLOB NOT "
        "NULL, "
        "SegmentLength REAL NOT NULL, X1 INTEGER NOT NULL, Y1 INTEGER NOT NULL, X2 INTEGER NOT NULL, "
        "Y2 INTEGER NOT NULL, Units TEXT NOT NULL, PreferredLeft REAL NOT NULL, PreferredRight REAL NOT "
        "NULL, "
        "PreferredBottom REAL NOT NULL, PreferredTop REAL NOT NULL)",
        "CREATE TABLE AudioFile (Id VARCHAR(36) PRIMARY KEY, Path VARCHAR, Album VARCHAR, Artist VARCHAR, "
        "Title VARCHAR, Year VARCHAR, Comment VARCHAR, HasArt BOOLEAN DEFAULT FALSE)",
        "CREATE TABLE GallerySavedLayout (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Pinned BOOLEAN, "
        "ItemIndex INTEGER, LastUsed DATE)",
        "CREATE TABLE GalleryFrameTemplate (Id VARCHAR(36) PRIMARY KEY NOT NULL, Left REAL, Top REAL, Width "
        "REAL, "
        "Height REAL, GallerySavedLayoutId VARCHAR(36) NOT NULL REFERENCES GallerySavedLayout (Id) "
        "ON DELETE CASCADE ON UPDATE CASCADE)",
        "CREATE TABLE ProductPricing (Id VARCHAR(36) PRIMARY KEY, Tier1 CURRENCY DEFAULT 0, "
        "Tier2 CURRENCY DEFAULT 0, Tier3 CURRENCY)",
        "CREATE TABLE KeywordCategory (Id VarChar(36) PRIMARY KEY, Name TEXT, Description TEXT)",
        "CREATE TABLE Keywords (Id Varchar(36) PRIMARY KEY, Name TEXT, Description TEXT, "
        "Editable BOOLEAN DEFAULT 1)",
        "CREATE TABLE KeywordCategoryAssignment (CategoryId VARCHAR(36) REFERENCES KeywordCategory (Id) "
        "ON DELETE RESTRICT, KeywordId VARCAHR(36) REFERENCES Keywords (Id) ON DELETE RESTRICT)",
    };
    return statements;
}

bool WriteSeed(const std::shared_ptr<platform::SqlConnectionPool>& connections,
               const std::filesystem::path& file, const std::string& encryptionKey, std::string& error) {
    const auto temporary = FileCopy::TemporaryBeside(file);
    bool written = false;
    {
        platform::SQLiteDatabase db(connections, temporary, encryptionKey);
        if (!db.CreateDatabaseFile()) {
            error = "Could not create " + temporary.string() + ": " + db.ErrorMessage();
        } else {
            platform::SqlTransaction transaction(db);
            written = transaction.Active();
            for (const auto& statement : CreateStatements()) {
                if (!written)
                    break;
                written = db.SQLExecute(statement);
            }
            written = written && db.SQLExecute("PRAGMA user_version = " + std::to_string(kVersion) + ";") &&
                      transaction.Commit();
            if (!written)
                error = "Could not write the schema: " + db.ErrorMessage();
        }
    }
    connections->CloseDatabaseConnections(temporary);
    std::error_code fileError;
    if (written) {
        std::filesystem::rename(temporary, file, fileError);
        if (fileError)
            error = "Could not rename the seed into place: " + fileError.message();
    }
    if (!written || fileError) {
        std::filesystem::remove(temporary, fileError);
        return false;
    }
    return true;
}

} // namespace ApplicationSchema
