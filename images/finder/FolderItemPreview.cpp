#include "images/finder/FolderItemPreview.h"

#include "model/project/ClashNames.h"
#include "model/project/Image.h"

FolderItemPreview::FolderItemPreview(platform::FolderItem file)
    : mItem(std::move(file)), mKey(mItem->NativePathText()) {}

FolderItemPreview::FolderItemPreview(std::shared_ptr<Image> image, std::string key)
    : mProjectImage(std::move(image)), mKey(std::move(key)) {}

std::string FolderItemPreview::FileName() const {
    return mProjectImage ? mProjectImage->FileName() : mItem->Name();
}

std::vector<std::string> FolderItemPreview::SearchedNames() const {
    std::vector<std::string> names{FileName()};
    if (mProjectImage)
        if (auto camera = ClashNames::NameBeforeClash(*mProjectImage); !camera.empty())
            names.push_back(std::move(camera));
    return names;
}
