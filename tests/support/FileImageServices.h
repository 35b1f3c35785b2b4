#pragma once
// Image records read their pictures from their files, at full resolution when asked, as the
// program's image services have them read, for as long as this lives.
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/Image.h"
#include "platform/FolderItem.h"

namespace testsupport {

class FileImageServices {
public:
    FileImageServices() {
        Image::Services services;
        services.LoadFullPicture = [](const std::string& path, const std::string& profile, int width,
                                      int height) -> std::shared_ptr<platform::Picture> {
            const auto large =
                ImageHelper::LoadLargePicture(platform::FolderItem(path), profile, width, height);
            return large ? large->GetHostPicture() : nullptr;
        };
        services.LoadDecodedPicture = [](const std::string& path, const std::string& profile, int width,
                                         int height) {
            return ImageHelper::LoadDecodedPicture(platform::FolderItem(path), profile, width, height);
        };
        Image::SetServices(std::move(services));
    }
    ~FileImageServices() { Image::SetServices({}); }
    FileImageServices(const FileImageServices&) = delete;
    FileImageServices& operator=(const FileImageServices&) = delete;
};

} // namespace testsupport
