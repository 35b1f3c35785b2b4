#include "app/ImageServices.h"

#include "app/App.h"
#include "app/ImageRecordFiles.h"
#include "app/ImageService.h"
#include "images/browser/ImageMetadataFiles.h"
#include "images/grid/IImageActions.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/Image.h"
#include "model/project/ImageWatcher.h"

void RegisterImageServices(App& app) {
    Image::Services services;
    services.MakeImageFromFile = &ImageHelper::MakeImageFromFile;
    services.ReadMetaData = [](const std::string& path) -> std::optional<Image::MetaData> {
        const auto header = ImageHelper::ReadJPEGHeader(path);
        if (!header)
            return std::nullopt;
        return Image::MetaData{header->EXIFData, header->XMPData, header->ProfileData};
    };
    services.EditorPath = [&app] { return app.UserPrefs.EditAppPath; };
    services.ChooseEditor = [&app] { app.ChooseEditor(); };
    services.LoadFullPicture = [](const std::string& path, const std::string& outputProfile, int width,
                                  int height) -> std::shared_ptr<platform::Picture> {
        const auto large =
            ImageHelper::LoadLargePicture(platform::FolderItem(path), outputProfile, width, height);
        return large ? large->GetHostPicture() : nullptr;
    };
    Image::SetServices(std::move(services));
    ImageMetadataFiles::Register(&ImageHelper::WriteMetadata, &ImageHelper::ImportMetadata);
    IImageActions::Register(&ApplicationServices::ImageService::Instance());
}

void StartImageWatcher() {
    ImageWatcher::SetApplicationWatcher(std::make_shared<ImageWatcher>(false, true));
}

void UnregisterImageServices() {
    ImageWatcher::SetApplicationWatcher(nullptr);
    Image::SetServices({});
    ImageMetadataFiles::Register({}, {});
    IImageActions::Register(nullptr);
}
