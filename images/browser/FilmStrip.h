#pragma once
// The image well of the module views and of the image browser's panels: a summary bar over a
// single-row thumbnail grid that selects the item it navigates to, and an empty-well panel shown
// instead of the grid while the well holds no images and ShowEmptyWellPanel is on. The summary
// bar's filter reaches the grid first, then the owner (FilterChanged). A new selection of the
// grid goes to the controller: in the constrained mode the image in focus becomes the one
// selected image, or the current item's when there are more or none.
//
// The height the photographer drags the well to is kept between MinHeight and MaxHeight; the two
// never cross: a maximum set below the minimum is taken as the minimum.
// Least form until the image browser's views and metadata are built: no resize dragging, sort
// requests or drops of files. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EmptyImageWellPanel;
class GridThumbnailDataTemplate;
class Image;
class ImageFilterSet;
class ImageGridControl;
class ImageMetaController;
class ImagesSummaryBar;
namespace platform {
class Timer;
}
namespace GlobalDefs {
enum class EnumListSelectionMode : std::int32_t;
}

class FilmStrip : public FlatUIObject {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    // The delay after the first opening before the initial image is selected.
    inline static constexpr int kInitialSelectionDelay = 250;
    inline static constexpr int kEmptyWellInset = 15;

    FilmStrip(std::shared_ptr<ImageMetaController> controller, std::shared_ptr<ImagesSummaryBar> summaryBar);
    ~FilmStrip() override;

    const std::shared_ptr<ImageGridControl>& Grid() const { return mGrid; }
    const std::shared_ptr<ImagesSummaryBar>& SummaryBar() const { return mSummaryBar; }
    const std::shared_ptr<EmptyImageWellPanel>& EmptyWellPanel() const { return mEmptyWellPanel; }

    bool ShowEmptyWellPanel() const { return mShowEmptyWellPanel; }
    void SetShowEmptyWellPanel(bool show);
    void SetClickDeselects(bool deselects);
    void SetSelectionMode(GlobalDefs::EnumListSelectionMode mode);
    void SetMaxSelections(std::int32_t maximum);
    void SetShowCurrentItemOutline(bool show);
    int MinHeight() const { return mMinHeight; }
    // Also raises MaxHeight to the new minimum when it lay below.
    void SetMinHeight(int height);
    int MaxHeight() const { return mMaxHeight; }
    // Never below MinHeight.
    void SetMaxHeight(int height);
    // The height the photographer dragged the well to, kept within the limits.
    virtual void ResizeTo(int draggedHeight);

    // One place right or left in the row, wrapping, and selected; without a current item the
    // first thumbnail becomes current.
    virtual void NextImage();
    virtual void PreviousImage();
    // Makes the image's thumbnail current (and selected when asked) and brings it into view;
    // nothing for an image without a thumbnail.
    virtual void SetCurrentItem(const std::shared_ptr<Image>& image, bool select);
    virtual void SetFilter(const std::shared_ptr<ImageFilterSet>& filter);
    // Shows every image of the list again; like SetFilter it raises no FilterChanged.
    virtual void ClearFilter();
    virtual void SetImages(ImageList images);
    // The grid's filter, selections, sort and layout, and the summary bar, again.
    virtual void UpdateUI();
    // The controller's initial image selected, or the first thumbnail made current; then it is
    // brought into view. Run once, a moment after the first opening.
    virtual void SelectInitialItem();

    Delegates<FilmStrip&, const std::shared_ptr<ImageFilterSet>&>& FilterChanged() { return mFilterChanged; }
    Delegates<FilmStrip&, const std::shared_ptr<Image>&>& ImagePropertyChanged() {
        return mImagePropertyChanged;
    }
    Delegates<FilmStrip&, const std::shared_ptr<GridThumbnailDataTemplate>&>& ItemClicked() {
        return mItemClicked;
    }

protected:
    void Event_Open() override;
    void Event_Resized() override { PositionControls(); }
    virtual void PositionControls();

private:
    void HandleSelectionsChanged();
    void ShowOrHideEmptyWell();

    std::shared_ptr<ImageMetaController> mController;
    std::shared_ptr<ImagesSummaryBar> mSummaryBar;
    std::shared_ptr<ImageGridControl> mGrid;
    std::shared_ptr<EmptyImageWellPanel> mEmptyWellPanel;
    std::unique_ptr<platform::Timer> mInitialSelectionTimer;
    bool mOpenedBefore = false;
    bool mShowEmptyWellPanel = true;
    int mMinHeight = 0;
    int mMaxHeight = 0;
    Delegates<FilmStrip&, const std::shared_ptr<ImageFilterSet>&> mFilterChanged;
    Delegates<FilmStrip&, const std::shared_ptr<Image>&> mImagePropertyChanged;
    Delegates<FilmStrip&, const std::shared_ptr<GridThumbnailDataTemplate>&> mItemClicked;
};
