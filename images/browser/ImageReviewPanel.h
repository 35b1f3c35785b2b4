#pragma once
// The review view of the image browser: one image at a time, large, between round previous and
// next buttons, over a film strip of the images headed by the browser's summary bar, with a
// collapsible "TAG OPTIONS" panel holding the metadata panel at the right.
//
// One controller holds the image list and its selection; the film strip, the summary bar and the
// metadata panel share it. The film strip's current thumbnail is the image shown: every change of
// the controller's selection shows its image in a new single-image view. The arrow buttons and
// the left and right arrow keys step through the strip (wrapping); the controller's single-key
// commands rate, favourite, tag and group, and the up and down arrow keys mark the image as
// favourite or not and move on. A change of the project's images (event 29) gives the project's
// whole list to the film strip and its controller, so deleted images leave both.
//
// The browser host makes the panel once and adds it again whenever it shows it. Main thread only.
#include "images/browser/FilmStripPanelBase.h"

#include <memory>
#include <vector>

class ImageReviewDataTemplate;

class ImageReviewPanel : public FilmStripPanelBase {
public:
    inline static constexpr int kButtonInset = 60;

    // The images and the image to start on (may be nothing); the single-image view's menu reads
    // and writes the files' metadata through `metadata`.
    ImageReviewPanel(ProjectManager& projects, ImageList images, std::shared_ptr<Image> startImage,
                     FilmStrip::Services wells, ImageMetadataFiles metadata = {});

    // Shows the image in a new single-image view and makes it the film strip's current thumbnail
    // and the controller's selected image, so the metadata panel and the keys act on it; nothing
    // ignored.
    virtual void SetActiveImage(const std::shared_ptr<Image>& image);
    void UpdateUI() override;

    const std::shared_ptr<Image>& ActiveImage() const { return mActiveImage; }
    std::shared_ptr<Image> ShownImage() const override { return mActiveImage; }
    const std::shared_ptr<ImageReviewDataTemplate>& ImageTemplate() const { return mImageTemplate; }
    int ThumbSize() const { return mThumbSize; }

protected:
    // The controller's hot keys; then the up and down arrows move on (the controller has already
    // marked the image when it toggles favourites with them).
    bool Event_KeyDown(const KeyEvent& e) override;
    // Shown again after another view changed the photographs: the panel shows them as they are,
    // and never an empty review while the film strip shows photographs.
    void Event_Open() override;

    void HandleFilmStripSelectionChanged() override;
    void RefreshViews() override;
    std::vector<std::shared_ptr<FlatUIObject>> LargeViews() const override;

private:
    // The image in a new single-image view.
    void ShowImage(const std::shared_ptr<Image>& image);
    // Puts a photograph the film strip shows under review, when the one under review is not
    // shown (none yet, or a filter hid it).
    void ReviewAShownImage();
    // The single-image view between the buttons, above the film strip (its top stays).
    void PlaceImageTemplate();

    std::shared_ptr<Image> mActiveImage;
    std::shared_ptr<ImageReviewDataTemplate> mImageTemplate;
    int mThumbSize = 120;
};
