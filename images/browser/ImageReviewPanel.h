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
#include "images/browser/ImageBrowserPanelBase.h"
#include "images/browser/ImageMetadataFiles.h"

#include <memory>
#include <vector>

class EventObject;
class FilmStrip;
class Image;
class ImageBrowserSummaryBar;
class ImageMetaController;
class ImageReviewDataTemplate;
class MetaDataPanel;
class ProjectManager;
namespace v7Controls {
class CircleButton;
class CollapsablePanel;
} // namespace v7Controls

class ImageReviewPanel : public ImageBrowserPanelBase {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    inline static constexpr int kButtonInset = 60;

    // The images and the image to start on (may be nothing); the single-image view's menu reads
    // and writes the files' metadata through `metadata`.
    ImageReviewPanel(ProjectManager& projects, ImageList images, std::shared_ptr<Image> startImage,
                     FilmStrip::Services wells, ImageMetadataFiles metadata = {});

    // Shows the image in a new single-image view and makes it the film strip's current thumbnail
    // and the controller's selected image, so the metadata panel and the keys act on it; nothing
    // ignored.
    virtual void SetActiveImage(const std::shared_ptr<Image>& image);
    // The list for the film strip and the controller.
    virtual void SetImages(ImageList images);
    virtual void SetFilter(const std::shared_ptr<ImageFilterSet>& filter);
    virtual void NextImage();
    virtual void PreviousImage();
    // Lays out the film strip, the side panel, the buttons and the view.
    virtual void UpdateUI();
    virtual void OnMetaDataRead(const std::shared_ptr<EventObject>& e);

    const std::shared_ptr<Image>& ActiveImage() const { return mActiveImage; }
    std::shared_ptr<Image> ShownImage() const override { return mActiveImage; }
    int BottomPanelHeight() const { return mBottomPanelHeight; }
    const std::shared_ptr<ImageMetaController>& Controller() const { return mController; }
    const std::shared_ptr<::FilmStrip>& GetFilmStrip() const { return mFilmStrip; }
    const std::shared_ptr<ImageReviewDataTemplate>& ImageTemplate() const { return mImageTemplate; }
    const std::shared_ptr<MetaDataPanel>& MetaPanel() const { return mMetaPanel; }
    const std::shared_ptr<v7Controls::CircleButton>& NextButton() const { return mNextButton; }
    const std::shared_ptr<v7Controls::CircleButton>& PreviousButton() const { return mPreviousButton; }
    const std::shared_ptr<v7Controls::CollapsablePanel>& RightPanel() const { return mRightPanel; }
    int RightPanelWidth() const { return mRightPanelWidth; }
    bool ShowFileNames() const { return mShowFileNames; }
    const std::shared_ptr<ImageBrowserSummaryBar>& SummaryBar() const { return mSummaryBar; }
    int ThumbSize() const { return mThumbSize; }

protected:
    // The controller's hot keys; then the up and down arrows move on (the controller has already
    // marked the image when it toggles favourites with them).
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_Open() override;
    void Event_Resized() override { UpdateUI(); }

    virtual void HandleRightPanelResizeEvent();
    virtual void OnProjectImagesChanged(const std::shared_ptr<EventObject>& e);

private:
    void HandleFilmStripSelectionChanged();
    void HandleImagePropertyChanged();
    // The image in a new single-image view.
    void ShowImage(const std::shared_ptr<Image>& image);
    // Puts a photograph the film strip shows under review, when the one under review is not
    // shown (none yet, or a filter hid it).
    void ReviewAShownImage();
    void OnDisplayChange(const std::shared_ptr<EventObject>& e);
    // The single-image view's place: between the buttons, above the film strip.
    platform::Rect ImageTemplateBounds() const;

    ImageMetadataFiles mMetadata;
    std::shared_ptr<Image> mActiveImage;
    int mBottomPanelHeight = 200;
    std::shared_ptr<ImageMetaController> mController;
    std::shared_ptr<::FilmStrip> mFilmStrip;
    std::shared_ptr<ImageReviewDataTemplate> mImageTemplate;
    std::shared_ptr<MetaDataPanel> mMetaPanel;
    std::shared_ptr<v7Controls::CircleButton> mNextButton;
    std::shared_ptr<v7Controls::CircleButton> mPreviousButton;
    std::shared_ptr<v7Controls::CollapsablePanel> mRightPanel;
    int mRightPanelWidth = 300;
    bool mShowFileNames = true;
    std::shared_ptr<ImageBrowserSummaryBar> mSummaryBar;
    int mThumbSize = 120;
    bool mListening = false;
};
