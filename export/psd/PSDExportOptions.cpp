#include "export/psd/PSDExportOptions.h"

#include "album/model/Album.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/SpecialFolders.h"

PSDExportOptions::PSDExportOptions(std::shared_ptr<::Album> album, SettingsManager& settings)
    : mAlbum(std::move(album)), mSettings(settings) {
    if (!mAlbum)
        throw FException("The Photoshop export needs the album it exports");
    ExportCoverTemplate = true;
    // A tilted picture's rotated copy is written like the export's other pictures: a JPEG with
    // the profile of its pixels and the page's resolution.
    WriteJpeg = [](const std::filesystem::path& file, const platform::Picture& picture,
                   const std::string& colorProfile, int dpi, int quality) {
        JpgExporter writer;
        if (!colorProfile.empty())
            writer.ColorProfile = colorProfile;
        writer.Quality = quality;
        writer.SaveFile(platform::FolderItem(file),
                        std::make_shared<ImageHelper::LargePictureObject>(picture), dpi);
        return platform::FolderItem(file).Exists();
    };
    ReadOptions();
}

void PSDExportOptions::SetExportFolder(std::optional<platform::FolderItem> folder) {
    mExportFolder = std::move(folder);
    OutputFolder = mExportFolder ? mExportFolder->NativePath() : std::filesystem::path();
}

void PSDExportOptions::SetUseAlbumName(bool use) {
    mUseAlbumName = use;
    if (use)
        PSDFilesFolderName = mAlbum->Name;
}

void PSDExportOptions::ReadOptions() {
    const std::string path = mSettings.GetPreference(kExportFolderKey).ToText();
    if (!path.empty()) {
        try {
            if (Extensions::PathExists(path))
                SetExportFolder(platform::FolderItem(path));
        } catch (const std::exception&) {
            AppLog::Info(this, kErrorCheckingPath);
        }
    }
    if (!mExportFolder)
        SetExportFolder(platform::SpecialFolders::Pictures());

    // A key never stored leaves its choice as it is; the folder name is read after the album-name
    // choice, so a stored name wins over the album's.
    if (const auto value = mSettings.GetPreference(kExportCoverTemplateKey); !value.IsNil())
        ExportCoverTemplate = value.ToBoolean();
    if (const auto value = mSettings.GetPreference(kDPIKey); !value.IsNil())
        DPI = value.ToInt32();
    if (const auto value = mSettings.GetPreference(kExportGuidesKey); !value.IsNil())
        ExportGuides = value.ToBoolean();
    if (const auto value = mSettings.GetPreference(kUseAlbumNameKey); !value.IsNil())
        SetUseAlbumName(value.ToBoolean());
    if (const auto value = mSettings.GetPreference(kFlattenKey); !value.IsNil())
        Flatten = value.ToBoolean();
    if (const auto value = mSettings.GetPreference(kLastUsedExportNameKey); !value.IsNil())
        PSDFilesFolderName = value.ToText();
}

void PSDExportOptions::SaveOptions() {
    if (mExportFolder)
        mSettings.SetPreference(kExportFolderKey, mExportFolder->NativePathText());
    mSettings.SetPreference(kExportCoverTemplateKey, ExportCoverTemplate);
    mSettings.SetPreference(kExportGuidesKey, ExportGuides);
    mSettings.SetPreference(kUseAlbumNameKey, mUseAlbumName);
    mSettings.SetPreference(kLastUsedExportNameKey, PSDFilesFolderName);
    mSettings.SetPreference(kDPIKey, DPI);
    mSettings.SetPreference(kFlattenKey, Flatten);
}
