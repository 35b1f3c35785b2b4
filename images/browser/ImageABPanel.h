#pragma once
// The A/B comparison panel of the image browser: two large review views side by side (A left,
// B right), a film strip of the images across the bottom headed by the browser's summary bar, a
// collapsible "TAG OPTIONS" panel with the metadata panel at the right, and round previous and
// next buttons beside the views.
//
// Exactly one view is normally the target (its selected flag): every image picked in the film
// strip goes into it. A is filled first, then the target moves to B, so the first two picks give
// a pair; afterwards a click on a view makes it the target. Ratings, favourites and tags typed on
// the keyboard or set in the metadata panel act on the controller's image in focus: the image of
// the view last picked into or clicked. The browser host makes the panel once and reuses it.
// Main thread only.
#include "images/browser/ImageBrowserPanelBase.h"
#include "images/browser/ImageMetadataFiles.h"

#include <memory>
#include <vector>

class EventObject;
class FilmStrip;
class GridCell;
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

class ImageABPanel : public ImageBrowserPanelBase {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    // The images (kept as given, shared with the controller) and the image to pick first, if any;
    // the two views' menus read and write the files' metadata through `metadata`.
    ImageABPanel(ProjectManager& projects, ImageList images, std::shared_ptr<Image> initialSelection,
                 FilmStrip::Services wells, ImageMetadataFiles metadata = {});

    // The film strip's images; the controller keeps its own list.
    virtual void SetImages(ImageList images);
    virtual void SetFilter(const std::shared_ptr<ImageFilterSet>& filter);
    // Nothing ignored; otherwise the controller's image in focus (announced to no one).
    virtual void SetActiveImage(const std::shared_ptr<Image>& image);
    virtual void NextImage();
    virtual void PreviousImage();
    // Lays out the film strip, the right panel, the buttons and the views.
    virtual void UpdateUI();
    virtual void OnMetaDataRead(const std::shared_ptr<EventObject>& e);

    const std::shared_ptr<Image>& ActiveImage() const { return mActiveImage; }
    std::shared_ptr<Image> ShownImage() const override { return mActiveImage; }
    const std::shared_ptr<ImageReviewDataTemplate>& AView() const { return mAView; }
    const std::shared_ptr<ImageReviewDataTemplate>& BView() const { return mBView; }
    const std::shared_ptr<ImageMetaController>& Controller() const { return mController; }
    const std::shared_ptr<::FilmStrip>& GetFilmStrip() const { return mFilmStrip; }
    const ImageList& Images() const { return mImages; }
    const std::shared_ptr<MetaDataPanel>& MetaPanel() const { return mMetaPanel; }
    const std::shared_ptr<v7Controls::CircleButton>& NextButton() const { return mNextButton; }
    const std::shared_ptr<v7Controls::CircleButton>& PreviousButton() const { return mPreviousButton; }
    const std::shared_ptr<v7Controls::CollapsablePanel>& RightPanel() const { return mRightPanel; }
    int RightPanelWidth() const { return mRightPanelWidth; }
    bool ShowFileNames() const { return mShowFileNames; }
    const std::shared_ptr<ImageBrowserSummaryBar>& SummaryBar() const { return mSummaryBar; }

protected:
    // Hot keys of the controller (ratings, favourite, tags, groups), once no child took the key.
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_Open() override;
    void Event_Resized() override { UpdateUI(); }

    // The target rule: a view that became selected takes the target unless it would leave the
    // views filled out of order.
    virtual void HandleABSelectedChanged(ImageReviewDataTemplate& view);
    // The pick rule: the controller's image in focus goes into the target view.
    virtual void HandleFilmStripSelectionChanged();
    virtual void HandleFilmStripItemClicked(const std::shared_ptr<GridCell>& cell);
    virtual void HandleRightPanelResizeEvent();
    virtual void OnProjectImagesChanged(const std::shared_ptr<EventObject>& e);

private:
    void OnDisplayChange(const std::shared_ptr<EventObject>& e);
    void RefreshViews();
    std::shared_ptr<ImageReviewDataTemplate> MakeView();

    ImageMetadataFiles mMetadata;
    std::shared_ptr<Image> mActiveImage;
    std::shared_ptr<ImageReviewDataTemplate> mAView;
    int mBottomPanelHeight = 200;
    std::shared_ptr<ImageReviewDataTemplate> mBView;
    std::shared_ptr<ImageMetaController> mController;
    std::shared_ptr<::FilmStrip> mFilmStrip;
    ImageList mImages;
    std::shared_ptr<MetaDataPanel> mMetaPanel;
    std::shared_ptr<v7Controls::CircleButton> mNextButton;
    std::shared_ptr<v7Controls::CircleButton> mPreviousButton;
    std::shared_ptr<v7Controls::CollapsablePanel> mRightPanel;
    int mRightPanelWidth = 300;
    bool mShowFileNames = true;
    std::shared_ptr<ImageBrowserSummaryBar> mSummaryBar;
    bool mListening = false;
};
