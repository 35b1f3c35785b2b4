#pragma once
// The scrolling grid of image thumbnails of the image wells (film strips) of every module and of
// the image browser's group panel. Given an array of images, it filters them with an
// ImageFilterSet, sorts them by a field of GlobalDefs::EnumImageSortField (or as a story, the
// images of each image group together) and shows one GridThumbnailDataTemplate cell per image
// that passes, laid out in wrapping rows (LayoutMode 0) or in one horizontal strip (any other
// value), with link icons in the gaps between the images of a group. The cells can be selected
// in four modes, walked with the keyboard and dragged out onto the design modules' pages.
//
// The grid keeps one cell per image object (ImageContainers), so filtering and sorting move
// existing cells; only SetImages makes them anew. The sort last chosen in any grid is stored as
// the preference "ImageGridSortModeSettingsKey" and taken by every grid at its next SetImages.
// A refresh never writes image records: group ids that the group manager does not know are
// ignored, and their images are shown as ungrouped.
//
// Made with Create (the grid hands itself to its cells). Main thread only; the grid's events call
// their handlers synchronously, each with the grid first.
#include "images/grid/GridDrag.h"
#include "images/grid/GridRows.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ImageKinds.h"
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class FlatUIScrollbar;
class Image;
class ImageFilterSet;
class EventObject;
class Guid;

class ImageGridControl : public FlatUIObject {
public:
    using Cell = GridThumbnailDataTemplate;
    using CellRef = std::shared_ptr<Cell>;
    using CellList = std::vector<CellRef>;
    using ImageList = std::vector<std::shared_ptr<Image>>;
    using ReportSelectionsDelegate = Cell::ReportSelectionsDelegate;
    // The images of each image group among FilteredImages. In story order (SortMode 4) keyed by
    // the group's index, -1 holding the images in no known group, every group of the manager
    // present; otherwise keyed by the group's id text, only groups with an image shown.
    struct GroupMapData {
        std::map<std::int32_t, ImageList> ByIndex;
        std::map<std::string, ImageList> ById;
    };

    inline static constexpr const char* kSortModeSettingsKey = "ImageGridSortModeSettingsKey";
    inline static constexpr const char* kCouldNotFindGroup = "Could not find group with id ";
    // Pixels the mouse must move from the press, on either axis, before a cell is dragged.
    static constexpr int kDragThreshold = 4;
    // The height of the horizontal scroll bar over a single-row strip.
    static constexpr int kStripBarHeight = 15;
    // The thumbnail size the row layout fits columns of.
    static constexpr double kBaseThumbnailSize = 200.0;
    // Pixels a wheel step scrolls.
    // The character Control-A types.
    static constexpr std::int32_t kControlA = 1;

    // Builds the scroll bar and panel, takes the images (SetImages) and listens to image flag and
    // image group changes on the program's event bus when there is one.
    static std::shared_ptr<ImageGridControl> Create(ImageList images);
    ImageGridControl() = default;

    // --- Model (images, filter, sort, cells) ------------------------------------------------

    // The caller's array itself; the grid never reorders it. Makes every cell anew; the images of
    // the selection, anchor and current item that are still shown keep those roles in their new
    // cells, and the owner hears the new selection when there was one.
    virtual void SetImages(ImageList images);
    const ImageList& Images() const { return mImages; }
    // The images shown, in display order.
    const ImageList& FilteredImages() const { return mFilteredImages; }
    // Refilters, regroups, re-sorts, lays out again, then drops from the selection every cell
    // that is no longer shown.
    virtual void UpdateUI();
    virtual void Sort();
    // Stores the field (and the preference, when it changed), regroups, sorts and lays out.
    virtual void Sort(GlobalDefs::EnumImageSortField field);
    // A new array of every cached cell.
    virtual CellList GetImageContainers() const;
    // Has every shown cell redraw its image's marks.
    virtual void RefreshItems();
    virtual void HandleImageFlagsChanged(const std::shared_ptr<EventObject>& e);
    virtual void HandleImageGroupsChanged(const std::shared_ptr<EventObject>& e);

    // Setting one (nothing allowed: every image passes) refilters and lays out again.
    const std::shared_ptr<ImageFilterSet>& ImageFilter() const { return mImageFilter; }
    void SetImageFilter(std::shared_ptr<ImageFilterSet> filter);
    GlobalDefs::EnumImageSortField SortMode() const { return mSortMode; }
    // A change is stored as the shared preference and, unless it is the story order, becomes the
    // story's sub-sort; nothing is re-sorted.
    void SetSortMode(GlobalDefs::EnumImageSortField mode);
    GlobalDefs::EnumImageSortField StorySubsort() const { return mStorySubsort; }
    double ThumbnailSize() const { return mThumbnailSize; }
    // Limited to MinThumbnailSize..MaxThumbnailSize; repaints, lays out nothing.
    void SetThumbnailSize(double size);
    double MinThumbnailSize = 120.0;
    double MaxThumbnailSize = 600.0;
    // 0: wrapping rows; any other value: one horizontal strip.
    std::int32_t LayoutMode = 0;
    bool AlwaysShowScrollBar() const;
    void SetAlwaysShowScrollBar(bool show);
    bool RequireFocusForHotKeys = true;

    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }
    // The plain object whose children are the cells shown, in placement order.
    const std::shared_ptr<FlatUIObject>& ScrollPanel() const { return mScrollPanel; }
    const std::unordered_map<const Image*, CellRef>& ImageContainers() const { return mImageContainers; }
    const GroupMapData& GroupMap() const { return mGroupMap; }
    int Gutter() const { return mGutter; }
    int Margin() const { return mMargin; }

    // --- Layout ------------------------------------------------------------------------------

    // Rebuilds GroupMap from FilteredImages in their present order.
    virtual void RefreshGroups();
    // Row number to the cells of that row, left to right.
    const std::map<std::int32_t, CellList>& ItemPositionMap() const { return mItemPositionMap; }
    // The top-left corners of the link icons in content coordinates (see the layout).
    const std::vector<platform::Point>& LinkPositions() const { return mLinkPositions; }

    // --- Scrolling ---------------------------------------------------------------------------

    // Scrolls the least that brings the cell's far edge, else its near edge, into the page.
    virtual void ScrollToItem(const CellRef& cell);
    virtual void ScrollToItem(const std::shared_ptr<Image>& image);
    virtual void ScrollToCurrentItem();
    virtual void HandleScrollValueChanged(FlatUIScrollbar& sender, int value);

    // --- Selection ---------------------------------------------------------------------------

    GlobalDefs::EnumListSelectionMode SelectionMode() const { return mSelectionMode; }
    // Only stores the mode: the present selection stays.
    void SetSelectionMode(GlobalDefs::EnumListSelectionMode mode) { mSelectionMode = mode; }
    // The largest selection in the constrained mode; -1 leaves no room.
    std::int32_t MaxSelections = -1;
    bool ClickDeselects = true;
    bool SelectOnNavigation = false;
    bool ShowCurrentItemOutline = true;
    // The selected cells in selection order.
    const CellList& SelectedItems() const { return mSelectedItems; }
    const CellRef& CurrentItem() const { return mCurrentItem; }
    const CellRef& LastSelected() const { return mLastSelected; }

    // Empties the list and unmarks its cells and every shown cell; raises nothing.
    virtual void ClearSelections();
    // Unmarks and drops from the selection every cell that is not shown, and forgets an anchor
    // or current item that is not shown; the owner hears the selection when it changed.
    virtual void CleanupSelections();
    // Multiple mode only: every shown cell, in placement order.
    virtual void SelectAll();
    // As a click that selects the cell, with the modifier keys held now.
    virtual void SelectItem(const CellRef& cell);
    virtual void SelectItem(const std::shared_ptr<Image>& image);
    virtual CellList GetSelectedItems() const;

    // --- Current item and keys ---------------------------------------------------------------

    virtual void SetCurrentItem(const CellRef& cell);
    virtual void SetCurrentItem(const CellRef& cell, bool select);
    virtual void SetCurrentItem(const std::shared_ptr<Image>& image);
    virtual void SetCurrentItem(const std::shared_ptr<Image>& image, bool select);
    virtual void SetCurrentToHome();
    virtual void MoveCurrentTo(const CellRef& cell);
    virtual void MoveLeft();
    virtual void MoveRight();
    virtual void MoveUp();
    virtual void MoveDown();

    // --- Events ------------------------------------------------------------------------------

    Delegates<ImageGridControl&, const std::shared_ptr<Image>&>& ImagePropertyChanged() {
        return mImagePropertyChanged;
    }
    Delegates<ImageGridControl&, const CellRef&>& ItemClicked() { return mItemClicked; }
    Delegates<ImageGridControl&, const CellRef&>& ItemDoubleClicked() { return mItemDoubleClicked; }
    // A fresh copy of the selection each time.
    Delegates<ImageGridControl&, const CellList&>& SelectionsChanged() { return mSelectionsChanged; }

    // How a drag of images leaves the grid. The platform's drag by default; tests put their own.
    using ImageDrag = GridDrag;
    using DragStarter = std::function<void(ImageGridControl& grid, const ImageDrag& drag)>;
    void SetDragStarter(DragStarter starter) { mDragStarter = std::move(starter); }

protected:
    bool Event_KeyDown(const KeyEvent& e) override;
    bool Event_MouseWheel(const WheelEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;

    virtual void FilterImages();
    virtual void SortNormal(GlobalDefs::EnumImageSortField field);
    virtual void SortForStory(GlobalDefs::EnumImageSortField field);
    // The image's cell, made on first use and given the grid's size and flags.
    virtual CellRef GetContainterForItem(const std::shared_ptr<Image>& image);
    virtual void HandleImagePropertyChanged(Cell& cell);
    virtual void HandleGroupStatusChanged(Cell& cell);

    virtual void LayoutImages(bool rebuild);
    virtual void LayoutGrid(bool rebuild);
    virtual void LayoutGridNormal(bool rebuild);
    virtual void LayoutGridStory(bool rebuild);
    virtual void LayoutSingleRow(bool rebuild);
    virtual void LayoutSingleRowNormal(bool rebuild);
    virtual void LayoutSingleRowStory(bool rebuild);
    virtual void CalculateOptimalThumbnailSize();

    virtual void PaintLinks(IGraphicsContext& g);
    virtual void PaintLinksGrid(IGraphicsContext& g);
    virtual void PaintLinksSingleRow(IGraphicsContext& g);

    virtual void HandleThumbSelectedChanged(Cell& cell);
    virtual void HandleThumbSelectedChangedNormal(Cell& cell);
    virtual void HandleThumbSelectedChangedConstrained(Cell& cell);
    virtual void AppendSelection(const CellRef& cell);
    virtual void AppendSelectionConstrained(const CellRef& cell);
    virtual void SelectSingle(const CellRef& cell);
    virtual void SelectSingleConstrained(const CellRef& cell);
    virtual void SelectRange(const CellRef& cell);
    virtual void SelectRangeConstrained(const CellRef& cell);
    virtual void RemoveSelection(const CellRef& cell);
    virtual void RaiseSelectionsChanged();
    virtual void HandleItemClicked(Cell& cell);
    virtual void HandleItemDoubleClicked(Cell& cell);
    virtual void HandleListItemsDragged(Cell& cell, int x, int y);

private:
    // One layout pass's flow position.
    struct Flow {
        int x = 0;
        int y = 0;
        int row = 0;
        int column = 0;
    };

    std::shared_ptr<ImageGridControl> Self();
    CellRef Shared(Cell& cell) const;
    bool IsShown(const CellRef& cell) const;
    void MakeCurrent(const CellRef& cell);
    void UpdatePositionMap(const CellRef& cell, int row, int column);
    // Places the image's cell at the flow position and advances the flow, breaking the row when
    // the next cell would not fit (rows) or never (strip). At a break, the flow's position just
    // before it.
    std::optional<platform::Point> PlaceCell(const std::shared_ptr<Image>& image, Flow& flow,
                                             bool addToPanel);
    // The group's images from the flow position on, with link icons between them.
    void PlaceGroupInGrid(const std::string& key, Flow& flow, bool addToPanel);
    void PlaceGroupInRow(const std::string& key, Flow& flow, bool addToPanel);
    void PlaceMembers(ImageList members, Flow& flow, bool addToPanel);
    // The key of the image's group in GroupMap (normal orders): its first group id that the map
    // holds; empty for an image shown as ungrouped.
    std::string GroupKeyOf(const Image& image) const;
    // Empties the row map (and the panel when rebuilding), sizes the cells and gives the first
    // cell's position.
    Flow StartPass(bool rebuild);
    void LayoutNormal(bool rebuild);
    void LayoutStory(bool rebuild);
    // The bar's wheel line: a third of a row (of a column in a strip).
    void SetWheelLine();
    void CloseGridPass();
    void CloseStripPass();
    int LinkIconHeight() const;
    bool Strip() const { return LayoutMode != 0; }
    // A held key in the live keyboard state.
    static bool CommandHeld();
    static bool ShiftHeld();
    static bool OptionHeld();
    // The current item one place that way over the row map; the first move finds the first cell.
    void MoveCurrent(GridRows::Move move);
    // The common end of a selection change under the rules of modes 0 to 2.
    void FinishSelectionChange(const CellRef& cell);
    // Mode 1: the cells of every project image that shares a group with a selected image join
    // the selection; whether any did.
    bool ExpandSelectionToGroups();
    void StartDrag(Cell& cell, int x, int y, ImageList images);

    ImageList mImages;
    ImageList mFilteredImages;
    std::unordered_map<const Image*, CellRef> mImageContainers;
    std::shared_ptr<ImageFilterSet> mImageFilter;
    GlobalDefs::EnumImageSortField mSortMode = GlobalDefs::EnumImageSortField::Name;
    GlobalDefs::EnumImageSortField mStorySubsort = GlobalDefs::EnumImageSortField::Date;
    double mThumbnailSize = 200.0;
    int mGutter = 20;
    int mMargin = 20;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    std::shared_ptr<FlatUIObject> mScrollPanel;
    std::map<std::int32_t, CellList> mItemPositionMap;
    GroupMapData mGroupMap;
    std::vector<platform::Point> mLinkPositions;
    bool mDoingLayout = false;

    CellRef mCurrentItem;
    CellRef mLastSelected;
    CellList mSelectedItems;
    CellList mPriorSelections;
    GlobalDefs::EnumListSelectionMode mSelectionMode = GlobalDefs::EnumListSelectionMode::Normal;

    DragStarter mDragStarter;

    Delegates<ImageGridControl&, const std::shared_ptr<Image>&> mImagePropertyChanged;
    Delegates<ImageGridControl&, const CellRef&> mItemClicked;
    Delegates<ImageGridControl&, const CellRef&> mItemDoubleClicked;
    Delegates<ImageGridControl&, const CellList&> mSelectionsChanged;
};
