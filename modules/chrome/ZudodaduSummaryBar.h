#pragma once
// The bar over the image well of a design module: the image summary bar (filter drop-down and
// filtered count, sort and resizing as the base offers them) with two buttons at its right end,
// both following the right edge: "+ ADD PHOTOS", whose left edge stays 230 pixels from the right
// edge, picks JPEG files and imports them into the open project (files already in it are
// refreshed from disk); and a grid button, 60 pixels from the right edge, that opens the image
// browser on the well's images at the current image, else the first selected one.
//
// The image browser window lives above this library: the bar's maker hands it how it is opened;
// without an opener the grid button does nothing. Made with std::make_shared; main thread only.
#include "images/browser/ImagesSummaryBar.h"

#include <functional>
#include <memory>

class ProjectManager;

namespace v7Controls {
class Button;
class CapsuleButton;
} // namespace v7Controls

class ZudodaduSummaryBar : public ImagesSummaryBar {
public:
    inline static constexpr const char* kAddPhotos = "+ ADD PHOTOS";
    inline static constexpr const char* kImportCaption = "Import";
    inline static constexpr const char* kSelectJpgFiles = "Select jpg files";
    // The folder of the photographs added last: the next "+ ADD PHOTOS" starts there (in the
    // Documents folder the first time, or when that folder has gone).
    inline static constexpr const char* kLastPhotoFolderKey = "LastPhotoFolder";
    // The grid button's left edge from the right edge, its side, and the add-photos button's
    // width and distance left of the grid button.
    static constexpr int kGridRightInset = 60;
    static constexpr int kGridSize = 31;
    static constexpr int kAddPhotosWidth = 130;
    static constexpr int kAddPhotosGap = 170;

    // The images to show and the image to start at (nothing: the first).
    using ImageBrowserOpener =
        std::function<void(const ImageList& images, const std::shared_ptr<Image>& start)>;

    ZudodaduSummaryBar(ProjectManager& projects, std::shared_ptr<ImageMetaController> controller,
                       ImageBrowserOpener openImageBrowser);

    // Made when the bar opens.
    const std::shared_ptr<v7Controls::CapsuleButton>& AddPhotosButton() const { return mAddPhotosButton; }
    const std::shared_ptr<v7Controls::Button>& GridButton() const { return mGridButton; }
    // The side of, and gap between, the square buttons that subclasses centre in the bar.
    int CenterButtonsSize() const { return mCenterButtonsSize; }
    void SetCenterButtonsSize(int size) { mCenterButtonsSize = size; }
    int CenterButtonsSpacing() const { return mCenterButtonsSpacing; }
    void SetCenterButtonsSpacing(int spacing) { mCenterButtonsSpacing = spacing; }

protected:
    // The base's controls, then the grid and add-photos buttons.
    void HandleOpen() override;
    // Opens the image browser over the controller's images.
    virtual void OnGridPressed(v7Controls::Button& button);

private:
    // The JPEG files chosen, imported through the project's image import.
    void HandleAddPhotos();

    ProjectManager& mProjects;
    ImageBrowserOpener mOpenImageBrowser;
    std::shared_ptr<v7Controls::CapsuleButton> mAddPhotosButton;
    std::shared_ptr<v7Controls::Button> mGridButton;
    int mCenterButtonsSize = 22;
    int mCenterButtonsSpacing = 30;
};
