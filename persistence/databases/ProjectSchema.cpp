#include "persistence/databases/ProjectSchema.h"

#include "core/types/FException.h"

#include <utility>

namespace ProjectSchema {

namespace {

Table Checked(std::string name, std::string statement, std::string label, std::string exceptionText) {
    return Table{std::move(name),
                 std::move(statement),
                 "PROJDB: Creating " + label + " Table ",
                 std::move(exceptionText),
                 "PROJDB: Created " + label + " Table",
                 {}};
}

Table Described(std::string name, std::string statement) {
    std::string description = "Creating " + name + " Table";
    return Table{std::move(name), std::move(statement), {}, {}, {}, std::move(description)};
}

} // namespace

const std::vector<Table>& Tables() {
    static const std::vector<Table> tables = {
        Checked("Project",
                "CREATE TABLE Project (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, \"Desc\" TEXT, "
                "Thumb BINARY, CreateDate DATE, LastModified DATE, CreatedBy VARCHAR(36))",
                "Project", "Error Creating Table: "),
        Checked("Images", ImagesStatement(), "Image", "Error Creating Table: "),
        Checked("ProjectItem",
                "CREATE TABLE ProjectItem (Id VARCHAR(36) PRIMARY KEY NOT NULL, Type INTEGER, Name TEXT, "
                "\"Desc\" TEXT, Thumb BINARY, PrintSizeId VARCHAR(36), CoverSizeId VARCHAR(36))",
                "Project Item", "Error Creating Table: "),
        Checked("ProjectItemData",
                "CREATE TABLE ProjectItemData (Id VARCHAR(36) PRIMARY KEY NOT NULL, ItemId VARCHAR(36) NOT "
                "NULL REFERENCES ProjectItem (Id), Name TEXT NOT NULL, Value BINARY)",
                "Project Item Data", "Error Creating Table: "),
        Checked("Page",
                "CREATE TABLE Page (Id VARCHAR(36) PRIMARY KEY NOT NULL, ProjectItem VARCHAR(36) REFERENCES "
                "ProjectItem (Id) ON DELETE CASCADE ON UPDATE CASCADE, Thumb BINARY, Width INTEGER, Height "
                "INTEGER, PageIndex INTEGER, PageType INTEGER, BackgroundColor TEXT, LookId VARCHAR(36), "
                "GalleryFrameId VARCHAR(36))",
                "Page", "Error Creating Table: "),
        Checked(
            "DropZone",
            "CREATE TABLE DropZone (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36) REFERENCES "
            "Page (Id) ON DELETE CASCADE ON UPDATE CASCADE, HeightPercent DOUBLE, WidthPercent DOUBLE, "
            "TopPercent DOUBLE, LeftPercent DOUBLE, ItemIndex INTEGER, ImageAspectRatio INTEGER, "
            "DynamicLineCount BOOLEAN, LineCount INTEGER, LineStyle INTEGER, ImageSpacing DOUBLE, "
            "KeylineColor TEXT, KeylineThickness DOUBLE, DropShadowColor TEXT, DropShadowDistance DOUBLE, "
            "DropShadowAmount DOUBLE, DropShadowDirection DOUBLE, Opacity DOUBLE, Fill BOOLEAN, RowSize "
            "TEXT, BackgroundColor TEXT, DropShadowBlur DOUBLE, RecolorType INT, OuterBufferHorizontal "
            "DOUBLE, OuterBufferVertical DOUBLE, SnapLeft INTEGER, SnapRight INTEGER, SnapTop INTEGER, "
            "SnapBottom INTEGER, MainImage INTEGER DEFAULT 0, Background INTEGER DEFAULT 0, "
            "ImageAlignment INTEGER DEFAULT 0, Contrast DOUBLE DEFAULT 0)",
            "DropZone", "Error Creating Table: "),
        Checked("ImageFrame",
                "CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY NOT NULL, DropzoneId VARCHAR(36) "
                "REFERENCES Dropzones (Id) ON DELETE CASCADE ON UPDATE CASCADE, ImageId VARCHAR(36), CenterX "
                "DOUBLE, CenterY DOUBLE, Scale DOUBLE, FrameIndex INTEGER, Opacity DOUBLE, Tilt DOUBLE, "
                "FlipHorizontal BOOLEAN, RecolorType INT, LastAspectRatio DOUBLE, AspectRatioSetting INTEGER "
                "DEFAULT 5, Contrast DOUBLE DEFAULT 0)",
                "ImageFrame", "Error Creating Table: "),
        Checked("CanvasText",
                "CREATE TABLE CanvasText (Id varchar(36) PRIMARY KEY NOT NULL UNIQUE, PageId varchar(36) NOT "
                "NULL, ItemIndex INTEGER NOT NULL, Bold BOOLEAN, Italic BOOLEAN, Rotation DOUBLE, Text TEXT, "
                "TextColor BINARY, TextFont TEXT, WidthPercent DOUBLE, X DOUBLE, Y DOUBLE, HeightPercent "
                "DOUBLE DEFAULT 0, TextSizeRatio DOUBLE DEFAULT 0)",
                "CanvasText", "Error Creating Table: "),
        Checked(
            "BranderLook",
            "CREATE TABLE BranderLook (Id VARCHAR(36) PRIMARY KEY NOT NULL, BackgroundColor TEXT, "
            "BarColor TEXT, BarCorner INTEGER, BarSize DOUBLE, BarY DOUBLE, DropShadowAmount DOUBLE, "
            "DropShadowBlur DOUBLE, DropShadowColor TEXT, DropShadowDirection DOUBLE, DropShadowDistance "
            "DOUBLE, ExtensionAmount DOUBLE, ExtensionSide INTEGER, KeylineColor TEXT, KeylineThickness "
            "DOUBLE, Logo BINARY, LogoAnchorType INTEGER, LogoCorner INTEGER, LogoOpacity DOUBLE, "
            "LogoRotation DOUBLE, LogoSize DOUBLE, LogoX DOUBLE, LogoY DOUBLE, RecolorType INTEGER, "
            "ShowBar BOOLEAN, ShowLogo BOOLEAN, Spacing DOUBLE, ProjectItemId VARCHAR(36), LastUsed DATE, "
            "Pinned BOOLEAN, ItemIndex INTEGER, Name TEXT, ImageSpacing DOUBLE, SquareCanvas BOOLEAN, "
            "Contrast DOUBLE DEFAULT 0, PersonalLogo BOOLEAN DEFAULT 0)",
            "BranderLook", "Error Creating BranderLook Table: "),
        Checked(
            "BranderText",
            "CREATE TABLE BranderText (Id VARCHAR(36) PRIMARY KEY NOT NULL, AnchorType INTEGER, Bold "
            "BOOLEAN, Corner INTEGER, Font TEXT, Italic BOOLEAN, LineHeightPercent DOUBLE, Opacity DOUBLE, "
            "RawText TEXT, Rotation DOUBLE, TextColor TEXT, XPercent DOUBLE, YPercent DOUBLE, LookId "
            "VARCHAR(36), ItemIndex INTEGER)",
            "BranderText", "Error Creating BranderText Table: "),
        Checked("ProjectItemOrders",
                "CREATE TABLE ProjectItemOrders (ProjectItemId VARCHAR(36) NOT NULL, OrderId VARCHAR(36) NOT "
                "NULL)",
                "ProjectItemsOrder", "Error Creating ProjectItemsOrder Table: "),
        Described("GalleryFrame",
                  "CREATE TABLE 'GalleryFrame' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'Left' REAL NOT NULL "
                  "DEFAULT 0, 'Top' REAL NOT NULL DEFAULT 0, 'WallId' VARCHAR(36) NOT NULL, 'PrintSizeId' "
                  "VARCHAR(36) NOT NULL, 'PricingTier' INTEGER DEFAULT 1);"),
        Described("GalleryWall",
                  "CREATE TABLE 'GalleryWall' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'ParentGalleryId' "
                  "VARCHAR(36) NOT NULL REFERENCES 'ProjectItem' ('Id') ON DELETE CASCADE ON UPDATE CASCADE, "
                  "'ItemIndex' INTEGER NOT NULL, 'WallTemplateId' VARCHAR(36) NOT NULL, 'ColorWrap' BOOLEAN "
                  "NOT NULL, 'ColorWrapColor' TEXT NOT NULL, 'SelectedMaterial' TEXT NOT NULL, 'Name' TEXT, "
                  "'Description' TEXT, 'ReviewStatus' Integer DEFAULT 0);"),
        Described(
            "GalleryWallTemplate",
            "CREATE TABLE 'GalleryWallTemplate' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, "
            "'BackgroundImage' BLOB NOT NULL, 'SegmentLength' REAL NOT NULL, 'X1' INTEGER NOT NULL, "
            "'Y1' INTEGER NOT NULL, 'X2' INTEGER NOT NULL, 'Y2' INTEGER NOT NULL, 'Units' TEXT NOT NULL, "
            "'PreferredLeft' REAL NOT NULL, 'PreferredRight' REAL NOT NULL, 'PreferredBottom' REAL NOT "
            "NULL, 'PreferredTop' REAL NOT NULL);"),
        Described(
            "PrintSize",
            "CREATE TABLE 'PrintSize' ('Id' VARCHAR(36) PRIMARY KEY NOT NULL, 'VendorId' VARCHAR(36), "
            "'Name' TEXT, 'Description' TEXT, 'LastModified' DATETIME, 'Active' BOOLEAN, 'Direct' "
            "BOOLEAN, 'ThumbUrl' TEXT, 'FileUrl' TEXT, 'GroupTag' TEXT, 'PrintType' INT, 'Units' TEXT, "
            "'Width' DOUBLE, 'Height' DOUBLE, 'Dpi' INTEGER, 'InnerBleed' DOUBLE, 'OuterBleed' DOUBLE, "
            "'ColorSpace' TEXT, 'SingleFirstLast' BOOLEAN, 'SingleWidth' DOUBLE, 'SingleHeight' DOUBLE, "
            "'MinPages' INT, 'MaxPages' INT, 'ProductType' TEXT, 'ExportAsSplits' BOOLEAN DEFAULT "
            "False, 'Rotation' INT);"),
        Described("ProjectItemKeywords",
                  "CREATE TABLE ProjectItemKeywords (ProjectItemId Varchar(36), KeywordId Varchar(36));"),
        Described("ImageGroup",
                  "CREATE TABLE ImageGroup (Id VARCHAR(36) PRIMARY KEY, GroupIndex INTEGER, SubProjectId "
                  "VARCHAR(36));"),
        Described("ImageGroupImages",
                  "CREATE TABLE ImageGroupImages (GroupId Varchar(36), ImageId Varchar(36));"),
    };
    return tables;
}

const std::vector<std::string>& IndexStatements() {
    static const std::vector<std::string> statements = [] {
        static constexpr std::pair<const char*, const char*> kColumns[] = {
            {"Page", "ProjectItem"},
            {"Page", "GalleryFrameId"},
            {"DropZone", "PageId"},
            {"ImageFrame", "DropzoneId"},
            {"CanvasText", "PageId"},
            {"ProjectItemData", "ItemId"},
            {"ProjectItemOrders", "ProjectItemId"},
            {"ProjectItemKeywords", "ProjectItemId"},
            {"GalleryFrame", "WallId"},
            {"GalleryWall", "ParentGalleryId"},
            {"ImageGroupImages", "GroupId"},
        };
        std::vector<std::string> made;
        for (const auto& [table, column] : kColumns)
            made.push_back(std::string("CREATE INDEX IF NOT EXISTS ") + table + column + "Index ON " + table +
                           " (" + column + ");");
        return made;
    }();
    return statements;
}

const std::string& ImageListingColumns() {
    static const std::string columns = "Id, FileName, CaptureDate, LastModified, Height, Width, FolderPath, "
                                       "ReviewStatus, Rating, Damage, FileKeywords";
    return columns;
}

const std::string& ImageListingStatement() {
    static const std::string statement = std::string("CREATE INDEX IF NOT EXISTS ") + kImageListingIndex +
                                         " ON Images (" + ImageListingColumns() + ");";
    return statement;
}

const std::vector<std::string>& RetiredIndexes() {
    // Frames are looked up by their image only when photographs are deleted, while every frame a
    // save writes would take a place at random in an index of their images.
    static const std::vector<std::string> names = {"ImageFrameImageIdIndex"};
    return names;
}

const std::string& ImagesStatement() {
    // The pictures last, the proxy after the thumbnail: a row's later columns are reached only
    // by reading through the pages of the large values before them.
    static const std::string statement =
        "CREATE TABLE Images (Id VARCHAR(36) PRIMARY KEY NOT NULL, FileName TEXT, FolderPath TEXT, Width "
        "INTEGER, Height INTEGER, CaptureDate DATE, LastModified DATE, ReviewStatus INTEGER DEFAULT 0, "
        "Rating "
        "INTEGER DEFAULT 0, FileKeywords TEXT, Damage TEXT, Thumb BINARY, Proxy BINARY)";
    return statement;
}

const std::string& CreateStatement(const std::string& table) {
    for (const auto& entry : Tables()) {
        if (entry.name == table)
            return entry.createStatement;
    }
    throw FException("No project table named " + table);
}

} // namespace ProjectSchema
