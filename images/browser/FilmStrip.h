#pragma once
// The image well of the module views and of the image browser's panels: a summary bar over a
// single-row thumbnail grid that selects the item it navigates to, and an empty-well panel shown
// over the grid while the well holds no images and ShowEmptyWellPanel is on. The summary bar's
// filter reaches the grid first, then the owner (FilterChanged). A new selection of the grid goes
// to the controller: its images, and the one selected image (in the constrained mode the current
// one while there are more).
//
// The well shares one image list with its controller: SetImages gives the list to both, and the
// grid drops from the selection what the new list no longer holds, so a deleted image is neither
// shown nor edited. Imports and changes of the project's images (events 28, 5 and 29) show the
// whole project's list; during an import only every twentieth image refreshes a large project.
//
// Dragging the summary bar resizes the well between MinHeight and MaxHeight, keeping its bottom
// edge; the two limits never cross (a maximum set below the minimum is taken as the minimum).
// A double click on the bar collapses the well to the bar at its parent's bottom edge, or expands
// it again. A double-clicked thumbnail opens the image browser; dropped files are imported; the
// thumbnails' menus run the image commands. All go through the services the strip's maker hands
// it: without one nothing happens.
// Main thread only.
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EmptyImageWellPanel;
class EventObject;
class GridCell;
class IImageActions;
class Image;
class ImageFilterSet;
class ImageGridControl;
class ImageMetaController;
class ImagesSummaryBar;
class ProjectManager;
namespace platform {
class DragItem;
class Timer;
} // namespace platform
namespace GlobalDefs {
enum class EnumListSelectionMode : std::int32_t;
enum class EnumImageSortField : std::int32_t;
} // namespace GlobalDefs

class FilmStrip : public FlatUIObject {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    // Opens the image browser on the images, starting on one of them.
    using ImageBrowserOpener =
        std::function<void(const ImageList& images, const std::shared_ptr<Image>& start)>;
    // Imports the files (a folder stands for its contents) dropped on a well into the open
    // project, returning once the import has ended.
    using FileDropImporter = std::function<void(const platform::DragItem& item)>;
    // What the layers above do for the strip; a missing one does nothing.
    struct Services {
        ImageBrowserOpener OpenImageBrowser;
        FileDropImporter ImportDroppedFiles;
        // The commands of the grid's thumbnail menus; they outlive the strip.
        IImageActions* ImageCommands = nullptr;
    };

    // The delay after the first opening before the initial image is selected.
    inline static constexpr int kInitialSelectionDelay = 250;
    inline static constexpr int kEmptyWellInset = 15;
    inline static constexpr int kDefaultMinHeight = 240;
    inline static constexpr int kDefaultMaxHeight = 400;
    inline static constexpr int kDefaultPreCollapseHeight = 200;
    // While an import loads images one by one, a project of more images than this refreshes the
    // well only on every kImportRefreshStep-th image.
    inline static constexpr int kImportRefreshAll = 50;
    inline static constexpr int kImportRefreshStep = 20;

    // Shows images of the open project of `projects`, which outlives the strip.
    FilmStrip(ProjectManager& projects, std::shared_ptr<ImageMetaController> controller,
              std::shared_ptr<ImagesSummaryBar> summaryBar, Services services);
    ~FilmStrip() override;

    const std::shared_ptr<ImageMetaController>& Controller() const { return mController; }
    const std::shared_ptr<ImageGridControl>& Grid() const { return mGrid; }
    const std::shared_ptr<ImagesSummaryBar>& SummaryBar() const { return mSummaryBar; }
    const std::shared_ptr<EmptyImageWellPanel>& EmptyWellPanel() const { return mEmptyWellPanel; }

    bool ShowEmptyWellPanel() const { return mShowEmptyWellPanel; }
    void SetShowEmptyWellPanel(bool show);
    void SetClickDeselects(bool deselects);
    GlobalDefs::EnumListSelectionMode SelectionMode() const;
    void SetSelectionMode(GlobalDefs::EnumListSelectionMode mode);
    void SetMaxSelections(std::int32_t maximum);
    void SetShowCurrentItemOutline(bool show);
    void SetRequireFocusForHotKeys(bool require);
    int MinHeight() const { return mMinHeight; }
    // Also raises MaxHeight to the new minimum when it lay below.
    void SetMinHeight(int height);
    int MaxHeight() const { return mMaxHeight; }
    // Never below MinHeight.
    void SetMaxHeight(int height);
    int PreCollapseHeight() const { return mPreCollapseHeight; }
    // Collapsed exactly while the grid has no height.
    bool IsCollapsed() const;

    // The summary bar was dragged `dy` pixels (downward positive) from where the drag began: the
    // well takes the height the drag asks for, within the limits, and keeps its bottom edge.
    virtual void HandleResizeRequested(int dy);
    // The grid sorted by the field, then given the keyboard focus.
    virtual void HandleSortRequest(GlobalDefs::EnumImageSortField field);
    // The bar alone at the parent's bottom edge; the height is kept for Expand. Needs a parent.
    virtual void Collapse();
    // Back to the height Collapse kept (without consulting the limits). Needs a parent.
    virtual void Expand();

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
    // The list for the controller and the grid alike.
    virtual void SetImages(ImageList images);
    // The grid's filter, selections, sort and layout, and the summary bar, again.
    virtual void UpdateUI();
    // The controller's initial image selected, or the first thumbnail made current; then it is
    // brought into view. Run once, a moment after the first opening.
    virtual void SelectInitialItem();
    // Events 28 (throttled by the project's size), 5 and 29: the project's whole image list.
    virtual void OnImportedImageLoaded(const std::shared_ptr<EventObject>& e);

    Delegates<FilmStrip&, const std::shared_ptr<ImageFilterSet>&>& FilterChanged() { return mFilterChanged; }
    Delegates<FilmStrip&, const std::shared_ptr<Image>&>& ImagePropertyChanged() {
        return mImagePropertyChanged;
    }
    Delegates<FilmStrip&, const std::shared_ptr<GridCell>&>& ItemClicked() { return mItemClicked; }

protected:
    void Event_Open() override;
    void Event_Resized() override { PositionControls(); }
    bool Event_DragEnter(const DragEvent& e) override;
    void Event_DragExit(const DragEvent& e) override;
    bool Event_DropObject(const DropEvent& e) override;
    virtual void PositionControls();
    // The images the owner's selection names, or all of them for fewer than two, in the browser,
    // starting on the double-clicked one.
    virtual void HandleItemDoubleClicked(const std::shared_ptr<GridCell>& cell);

private:
    void HandleSelectionsChanged(const std::vector<std::shared_ptr<GridCell>>& cells);
    void ShowOrHideEmptyWell();
    void SetDropReady(bool ready);

    ProjectManager& mProjects;
    Services mServices;
    std::shared_ptr<ImageMetaController> mController;
    std::shared_ptr<ImagesSummaryBar> mSummaryBar;
    std::shared_ptr<ImageGridControl> mGrid;
    std::shared_ptr<EmptyImageWellPanel> mEmptyWellPanel;
    std::unique_ptr<platform::Timer> mInitialSelectionTimer;
    bool mOpenedBefore = false;
    bool mListening = false;
    bool mShowEmptyWellPanel = true;
    int mMinHeight = kDefaultMinHeight;
    int mMaxHeight = kDefaultMaxHeight;
    int mPreCollapseHeight = kDefaultPreCollapseHeight;
    Delegates<FilmStrip&, const std::shared_ptr<ImageFilterSet>&> mFilterChanged;
    Delegates<FilmStrip&, const std::shared_ptr<Image>&> mImagePropertyChanged;
    Delegates<FilmStrip&, const std::shared_ptr<GridCell>&> mItemClicked;
};
