#include "app/ImageServices.h"

#include "app/App.h"
#include "app/ImageRecordFiles.h"
#include "app/ImageService.h"
#include "app/commands/ImportRequest.h"
#include "images/browser/ImageMetadataFiles.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/Image.h"
#include "model/project/ImageWatcher.h"
#include "platform/DragItem.h"

void RegisterImageServices(App& app) {
    Image::Services services;
    services.MakeImageFromFile = [](const platform::FolderItem& file) {
        return ImageHelper::MakeImageFromFile(file);
    };
    services.ReadMetaData = [](const std::string& path) -> std::optional<Image::MetaData> {
        const auto header = ImageHelper::ReadJPEGHeader(path);
        if (!header)
            return std::nullopt;
        return Image::MetaData{header->EXIFData, header->XMPData, header->ProfileData};
    };
    services.EditorPath = [&app] { return app.UserPrefs().EditAppPath; };
    services.ChooseEditor = [&app] { app.ChooseEditor(); };
    services.LoadFullPicture = [](const std::string& path, const std::string& outputProfile, int width,
                                  int height) {
        return ImageHelper::LoadFullPicture(platform::FolderItem(path), outputProfile, width, height);
    };
    services.LoadDecodedPicture = [](const std::string& path, const std::string& outputProfile, int width,
                                     int height) {
        return ImageHelper::LoadDecodedPicture(platform::FolderItem(path), outputProfile, width, height);
    };
    services.SRGBProfile = &SRGBProfile;
    Image::SetServices(std::move(services));
}

void ImportDroppedFiles(const platform::DragItem& item) {
    ImportRequest request;
    for (const auto& path : item.Files()) {
        const platform::FolderItem dropped(path);
        if (dropped.IsFolder()) {
            for (auto& file : ImportOfFolder(dropped, request.behavior).files)
                request.files.push_back(std::move(file));
        } else {
            request.files.push_back(dropped);
        }
    }
    ShowImportWindow(request);
}

IImageActions* ImageCommands() {
    return &ApplicationServices::ImageService::Instance();
}

ImageMetadataFiles MetadataFileActions() {
    using Helper = bool (*)(const std::shared_ptr<Image>&, std::string*);
    const auto withFailure = [](Helper helper) {
        return [helper](const std::shared_ptr<Image>& image) -> std::optional<std::string> {
            std::string failure;
            if (helper(image, &failure))
                return std::nullopt;
            return failure;
        };
    };
    return {withFailure(&ImageHelper::WriteMetadata), withFailure(&ImageHelper::ImportMetadata)};
}

void StartImageWatcher() {
    ImageWatcher::SetApplicationWatcher(std::make_shared<ImageWatcher>(false, true));
}

void UnregisterImageServices() {
    ImageWatcher::SetApplicationWatcher(nullptr);
    Image::SetServices({});
}
