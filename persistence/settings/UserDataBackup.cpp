#include "persistence/settings/UserDataBackup.h"

#include "core/files/Extensions.h"
#include "core/types/TextCompare.h"
#include "persistence/settings/SettingsHooks.h"
#include "platform/SpecialFolders.h"

namespace UserDataBackup {

BackupFileChooser::Request RememberedFileRequest(BackupFileChooser::Request::Kind kind) {
    BackupFileChooser::Request request;
    request.kind = kind;
    const std::string folder = SettingsHooks::GetPreference(kExportFolderPreference);
    if (!folder.empty() && Extensions::PathExists(folder))
        request.initialDirectory = platform::FolderItem(std::filesystem::path(folder));
    else if (const auto documents = platform::SpecialFolders::Documents())
        request.initialDirectory = *documents;
    const std::string name = SettingsHooks::GetPreference(kExportFileNamePreference);
    request.suggestedFileName = name.empty() ? kSuggestedExportFileName : name;
    return request;
}

const std::vector<Table>& Tables() {
    static const std::vector<Table> tables = {
        {"Preferences",
         "CREATE TABLE Preferences (Id VARCHAR(36) PRIMARY KEY NOT NULL UNIQUE, \"Key\" TEXT NOT NULL, Value "
         "BINARY NOT NULL)"},
        {"BatchExportSize", "CREATE TABLE BatchExportSize (Id VARCHAR(36) PRIMARY KEY NOT NULL, DPI INTEGER, "
                            "Format TEXT, LastUsed "
                            "DATE, MaxSize INTEGER, Quality INTEGER)"},
        {"Logo", "CREATE TABLE Logo (Id VARCHAR(36) PRIMARY KEY NOT NULL, LastUsed DATE, Pic BINARY)"},
        {"BranderLook",
         "CREATE TABLE BranderLook (Id VARCHAR(36) PRIMARY KEY NOT NULL, BackgroundColor TEXT, BarColor "
         "TEXT, "
         "BarCorner INTEGER, BarSize DOUBLE, BarY DOUBLE, DropShadowAmount DOUBLE, DropShadowBlur DOUBLE, "
         "DropShadowColor TEXT, DropShadowDirection DOUBLE, DropShadowDistance DOUBLE, ExtensionAmount "
         "DOUBLE, "
         "ExtensionSide INTEGER, KeylineColor TEXT, KeylineThickness DOUBLE, Logo BINARY, LogoAnchorType "
         "INTEGER, LogoCorner INTEGER, LogoOpacity DOUBLE, LogoRotation DOUBLE, LogoSize DOUBLE, LogoX "
         "DOUBLE, "
         "LogoY DOUBLE, RecolorType INTEGER, ShowBar BOOLEAN, ShowLogo BOOLEAN, Spacing DOUBLE, "
         "ProjectItemId "
         "VARCHAR(36), LastUsed DATE, Pinned BOOLEAN, ItemIndex INTEGER, Name TEXT, ImageSpacing DOUBLE, "
         "SquareCanvas BOOLEAN, Contrast DOUBLE DEFAULT 0, PersonalLogo BOOLEAN DEFAULT 0)"},
        {"BranderText",
         "CREATE TABLE BranderText (Id VARCHAR(36) PRIMARY KEY NOT NULL, AnchorType INTEGER, Bold BOOLEAN, "
         "Corner INTEGER, Font TEXT, Italic BOOLEAN, LineHeightPercent DOUBLE, Opacity DOUBLE, RawText TEXT, "
         "Rotation DOUBLE, TextColor TEXT, XPercent DOUBLE, YPercent DOUBLE, LookId VARCHAR(36), ItemIndex "
         "INTEGER)"},
        {"Pagemold",
         "CREATE TABLE Pagemold (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Pinned BOOLEAN, ItemIndex "
         "INTEGER, LastUsed DATE)"},
        {"DropZone",
         "CREATE TABLE DropZone (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36) REFERENCES Pagemold "
         "(Id) ON DELETE CASCADE ON UPDATE CASCADE, HeightPercent DOUBLE, WidthPercent DOUBLE, TopPercent "
         "DOUBLE, LeftPercent DOUBLE, ItemIndex INTEGER, ImageAspectRatio INTEGER, DynamicLineCount BOOLEAN, "
         "LineCount INTEGER, LineStyle INTEGER, ImageSpacing DOUBLE, KeylineColor TEXT, KeylineThickness "
         "DOUBLE, DropShadowColor TEXT, DropShadowDistance DOUBLE, DropShadowAmount DOUBLE, "
         "DropShadowDirection "
         "DOUBLE, Opacity DOUBLE, Fill BOOLEAN, RowSize TEXT, BackgroundColor TEXT, DropShadowBlur DOUBLE, "
         "RecolorType INTEGER, OuterBufferHorizontal DOUBLE, OuterBufferVertical DOUBLE, SnapLeft INTEGER, "
         "SnapTop INTEGER, SnapRight INTEGER, SnapBottom INTEGER, MainImage INTEGER DEFAULT 0, Background "
         "INTEGER DEFAULT 0, ImageAlignment INTEGER DEFAULT 0, Contrast DOUBLE DEFAULT 0)"},
        {"ImageFrame",
         "CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY NOT NULL, DropzoneId VARCHAR(36) REFERENCES "
         "DropZone (Id) ON DELETE CASCADE ON UPDATE CASCADE, ImageId VARCHAR(36), CenterX DOUBLE, CenterY "
         "DOUBLE, Scale DOUBLE, FrameIndex INTEGER, Opacity DOUBLE, Tilt DOUBLE, FlipHorizontal BOOLEAN, "
         "RecolorType INT, LastAspectRatio DOUBLE, AspectRatioSetting INTEGER DEFAULT 5, Contrast DOUBLE "
         "DEFAULT 0)"},
        {"AudioFile",
         "CREATE TABLE AudioFile (Id VARCHAR(36) PRIMARY KEY, Path VARCHAR, Album VARCHAR, Artist VARCHAR, "
         "Title VARCHAR, Year VARCHAR, Comment VARCHAR, HasArt BOOLEAN DEFAULT FALSE)"},
        {"GallerySavedLayout",
         "CREATE TABLE GallerySavedLayout (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Pinned BOOLEAN, "
         "ItemIndex INTEGER, LastUsed DATE)"},
        {"GalleryFrameTemplate", "CREATE TABLE GalleryFrameTemplate (Id VARCHAR(36) PRIMARY KEY NOT NULL, "
                                 "\"Left\" REAL, \"Top\" REAL, "
                                 "Width REAL, Height REAL, GallerySavedLayoutId VARCHAR(36) NOT NULL "
                                 "REFERENCES GallerySavedLayout (Id) "
                                 "ON DELETE CASCADE ON UPDATE CASCADE)"},
        {"ProductPricing",
         "CREATE TABLE ProductPricing (Id VARCHAR(36) PRIMARY KEY, Tier1 CURRENCY DEFAULT 0, Tier2 CURRENCY "
         "DEFAULT 0, Tier3 CURRENCY)"},
        {"Keywords",
         "CREATE TABLE Keywords (Id VARCHAR(36) PRIMARY KEY, Name TEXT, Description TEXT, Editable BOOLEAN "
         "DEFAULT 1)"},
    };
    return tables;
}

const std::vector<std::string>& ExportOrder() {
    static const std::vector<std::string> order = {
        "Preferences", "BranderLook",        "BranderText",          "BatchExportSize",
        "Pagemold",    "DropZone",           "ImageFrame",           "Logo",
        "AudioFile",   "GallerySavedLayout", "GalleryFrameTemplate", "ProductPricing",
        "Keywords"};
    return order;
}

bool KeyContainsAny(const std::string& key, const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
        if (FindIgnoringCase(key, text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace UserDataBackup
