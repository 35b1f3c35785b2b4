#pragma once
// The choices of one Photoshop export of an album: the folder that receives the manifest and the
// script, the name of the folder for the PSD files, the resolution, the pages and the flags. It
// starts from the choices of the previous export, kept as preferences; the options step of the
// wizard fills it and stores it again; the exporter, the manifest and the pages (through the
// descriptor options it builds on) read it. One object serves one run and is shared by the
// wizard, its steps and the exporter. Main thread only.
#include "model/page/LayerDescriptors.h"
#include "platform/FolderItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Album;
class CanvasContent;
class SettingsManager;

class PSDExportOptions : public PageDescriptorOptions {
public:
    // The preference keys; "Nmae" is how earlier versions stored the choice, so it stays.
    inline static constexpr const char* kExportFolderKey = "PSDAlbumExportFolder";
    inline static constexpr const char* kExportCoverTemplateKey = "PSDExportCoverTemplateOption";
    inline static constexpr const char* kDPIKey = "PSDDPIOption";
    inline static constexpr const char* kExportGuidesKey = "PSDExportGuidesOption";
    inline static constexpr const char* kUseAlbumNameKey = "PSDUseAlbumNmaeOption";
    inline static constexpr const char* kFlattenKey = "PSDFlattenOption";
    inline static constexpr const char* kLastUsedExportNameKey = "LastUsedExportName";
    inline static constexpr const char* kErrorCheckingPath = "Error checking previous PSD export path.";
    static constexpr std::int32_t kDefaultDPI = 300;

    // Loads the stored choices: a stored folder that is gone leaves the user's Pictures folder.
    // Raises FException without an album.
    PSDExportOptions(std::shared_ptr<::Album> album, SettingsManager& settings);

    const std::shared_ptr<::Album>& Album() const { return mAlbum; }

    // Copied into the manifest; never stored.
    bool CloseDocumentsUponCreation = true;
    // The resolution every spread of the manifest carries.
    std::int32_t DPI = kDefaultDPI;
    bool Flatten = false;
    // The chosen pages, in export order, and their positions in the album.
    std::vector<std::shared_ptr<CanvasContent>> Pages;
    std::vector<std::int32_t> Indexes;
    // The folder the script gives the PSD documents.
    std::string PSDFilesFolderName;

    // Where the manifest and the script go; the pages' tilted copies go there too.
    const std::optional<platform::FolderItem>& ExportFolder() const { return mExportFolder; }
    void SetExportFolder(std::optional<platform::FolderItem> folder);

    // True also names the PSD folder after the album; false leaves the name as it is.
    bool UseAlbumName() const { return mUseAlbumName; }
    void SetUseAlbumName(bool use);

    // Stores the choices as preferences (the folder only when there is one).
    void SaveOptions();

private:
    void ReadOptions();

    std::shared_ptr<::Album> mAlbum;
    SettingsManager& mSettings;
    std::optional<platform::FolderItem> mExportFolder;
    bool mUseAlbumName = false;
};
