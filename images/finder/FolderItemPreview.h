#pragma once
// One file the image finder found: the file itself or, when the open project's images were
// searched, the project's image record (never both), the preview the review builds on request,
// and whether the photographer keeps it for the wizard's action (every new record is selected).
// The list box of the review selects and deselects it through ISelectable.
//
// Made on the main thread from what the search handed over, and used there only.
#include "platform/FolderItem.h"
#include "ui/lists/ISelectable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Image;
namespace platform {
class Picture;
}

class FolderItemPreview : public ISelectable {
public:
    // The side of the square a preview is made to fit.
    static constexpr int kPreviewSide = 70;

    explicit FolderItemPreview(platform::FolderItem file);
    // `key` is the image's stored path, under which the found list keeps it.
    FolderItemPreview(std::shared_ptr<Image> image, std::string key);

    // The found file; nothing for a project image.
    const std::optional<platform::FolderItem>& Item() const { return mItem; }
    // The project image; nothing for a file.
    const std::shared_ptr<Image>& ProjectImage() const { return mProjectImage; }
    // The found list's key: the file's native path, or the project image's stored path.
    const std::string& Key() const { return mKey; }
    // The project image's stored file name, or the file's name.
    std::string FileName() const;
    // The names the record is found by: FileName and, for a project photograph the import
    // renamed beside another of the same name, the camera's name it came in under.
    std::vector<std::string> SearchedNames() const;

    // Nothing until the review builds one; it fits kPreviewSide x kPreviewSide.
    const std::shared_ptr<platform::Picture>& Preview() const { return mPreview; }
    void SetPreview(std::shared_ptr<platform::Picture> preview) { mPreview = std::move(preview); }

    bool IsSelected() const { return mIsSelected; }
    void DeselectItem() override { mIsSelected = false; }
    bool IsItemSelected() const override { return mIsSelected; }
    void SelectItem() override { mIsSelected = true; }

private:
    std::optional<platform::FolderItem> mItem;
    std::shared_ptr<Image> mProjectImage;
    std::string mKey;
    std::shared_ptr<platform::Picture> mPreview;
    bool mIsSelected = true;
};
