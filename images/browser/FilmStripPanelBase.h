#pragma once
// The base of the image browser's panels that show images large over a film strip (the review
// and A/B comparison panels): the film strip of the images across the bottom, headed by the
// browser's summary bar, a collapsible "TAG OPTIONS" panel holding the metadata panel at the
// right, round previous and next buttons beside the large views, and one controller that the
// strip, the summary bar and the metadata panel share.
//
// The base wires the parts to each other: a change the controller, the strip or a large view
// makes to an image's metadata refreshes the metadata panel, the strip and the large views; the
// buttons step through the strip; the controller's single-key commands act on its image. A
// subclass makes and lays out its large views and decides what the controller's selection shows.
// The browser host makes a panel once and adds it again whenever it shows it. Main thread only.
#include "images/browser/ImageBrowserPanelBase.h"
#include "images/browser/ImageMetadataFiles.h"

#include <memory>
#include <vector>

class EventObject;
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

class FilmStripPanelBase : public ImageBrowserPanelBase {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    // The list for the film strip; the controller keeps its own.
    virtual void SetImages(ImageList images);
    virtual void SetFilter(const std::shared_ptr<ImageFilterSet>& filter);
    // Step through the film strip, wrapping; the buttons' actions.
    virtual void NextImage();
    virtual void PreviousImage();
    // Lays out the film strip, the side panel, the buttons and the large views.
    virtual void UpdateUI() = 0;
    virtual void OnMetaDataRead(const std::shared_ptr<EventObject>& e);

    int BottomPanelHeight() const { return mBottomPanelHeight; }
    const std::shared_ptr<ImageMetaController>& Controller() const { return mController; }
    const std::shared_ptr<::FilmStrip>& GetFilmStrip() const { return mFilmStrip; }
    const std::shared_ptr<MetaDataPanel>& MetaPanel() const { return mMetaPanel; }
    const std::shared_ptr<v7Controls::CircleButton>& NextButton() const { return mNextButton; }
    const std::shared_ptr<v7Controls::CircleButton>& PreviousButton() const { return mPreviousButton; }
    const std::shared_ptr<v7Controls::CollapsablePanel>& RightPanel() const { return mRightPanel; }
    int RightPanelWidth() const { return mRightPanelWidth; }
    // The "ViewFileNames" preference, read at every opening and whenever it is toggled.
    bool ShowFileNames() const { return mShowFileNames; }
    const std::shared_ptr<ImageBrowserSummaryBar>& SummaryBar() const { return mSummaryBar; }

protected:
    // The parts over the images of `controller`, made and set up by the subclass; the large views
    // read and write the files' metadata through `metadata`.
    FilmStripPanelBase(ProjectManager& projects, std::shared_ptr<ImageMetaController> controller,
                       FilmStrip::Services wells, ImageMetadataFiles metadata);

    // The controller's hot keys, once no child took the key.
    bool Event_KeyDown(const KeyEvent& e) override;
    // Registers on the event bus at the first opening (shared only once made, the panel cannot
    // before; the bus holds it weakly), then joins the large views, the buttons, the side panel and
    // the film strip as children and lays them out.
    void Event_Open() override;
    void Event_Resized() override { UpdateUI(); }

    virtual void HandleRightPanelResizeEvent();
    virtual void OnProjectImagesChanged(const std::shared_ptr<EventObject>& e);
    // The controller's selection changed (a pick in the film strip or a key).
    virtual void HandleFilmStripSelectionChanged() = 0;
    // The large views show their images' metadata afresh.
    virtual void RefreshViews() = 0;
    // The large views there are, in the order they join the panel at its opening.
    virtual std::vector<std::shared_ptr<FlatUIObject>> LargeViews() const = 0;

    // A rating or favourite the view sets shows in the metadata panel and the film strip.
    void WatchLargeView(ImageReviewDataTemplate& view);
    // The film strip along the bottom edge and the side panel at the right, then the arrow buttons
    // halfway down the space over the strip: the previous one `previousLeft` from the left edge,
    // the next one's left edge `nextGap` short of the side panel's place.
    void LayOutStripPanelAndButtons(int previousLeft, int nextGap);
    const ImageMetadataFiles& Metadata() const { return mMetadata; }

private:
    void HandleImagePropertyChanged();
    void OnDisplayChange(const std::shared_ptr<EventObject>& e);
    void ReadShowFileNames();

    ImageMetadataFiles mMetadata;
    int mBottomPanelHeight = 200;
    std::shared_ptr<ImageMetaController> mController;
    std::shared_ptr<::FilmStrip> mFilmStrip;
    std::shared_ptr<MetaDataPanel> mMetaPanel;
    std::shared_ptr<v7Controls::CircleButton> mNextButton;
    std::shared_ptr<v7Controls::CircleButton> mPreviousButton;
    std::shared_ptr<v7Controls::CollapsablePanel> mRightPanel;
    int mRightPanelWidth = 300;
    bool mShowFileNames = true;
    std::shared_ptr<ImageBrowserSummaryBar> mSummaryBar;
    bool mListening = false;
};
