#pragma once
// The scrolling grid of image thumbnails of the image wells (film strips) of every module and of
// the image browser's group panel. Given an array of images, it filters them with an
// ImageFilterSet, sorts them by a field of GlobalDefs::EnumImageSortField (or as a story, the
// images of each image group together) and shows one GridThumbnailDataTemplate cell per image
// that passes, laid out in wrapping rows (LayoutMode 0) or in one horizontal strip (any other
// value), with link icons in the gaps between the images of a group. The selection, keys and
// drag are the thumbnail grid's; a drag carries images, in multiple mode with every project image
// of their groups, out onto the design modules' pages.
//
// The grid keeps one cell per image object (ImageContainers), so filtering and sorting move
// existing cells; only SetImages makes them anew. Until the first screenful of a new list has
// drawn its thumbnails, its layouts make the cells from the top to a page past the view only; the
// rest are made after that paint, or as soon as anything asks for them (see ThumbnailGridControl).
// The sort last chosen in any grid is stored as the preference "ImageGridSortModeSettingsKey" and
// taken by every grid at its next SetImages. A refresh never writes image records: group ids that
// the group manager does not know are ignored, and their images are shown as ungrouped.
//
// The cells' menus run the image commands the grid is given (IImageActions), which outlive it.
// Made with Create. Main thread only.
#include "images/grid/GridThumbnailDataTemplate.h"
#include "images/grid/ThumbnailGridControl.h"
#include "model/project/ImageKinds.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class Image;
class ImageFilterSet;
class ImageGroupManager;
class EventObject;
class SettingsManager;

class ImageGridControl : public ThumbnailGridControl {
public:
    using ReportSelectionsDelegate = GridThumbnailDataTemplate::ReportSelectionsDelegate;
    // The images of each image group among FilteredImages. In story order (SortMode 4) keyed by
    // the group's index, -1 holding the images in no known group, every group of the manager
    // present; otherwise keyed by the group's id text, only groups with an image shown.
    struct GroupMapData {
        std::map<std::int32_t, ImageList> ByIndex;
        std::unordered_map<std::string, ImageList> ById;
    };

    inline static constexpr const char* kSortModeSettingsKey = GlobalDefs::kImageSortFieldPreference;
    inline static constexpr const char* kCouldNotFindGroup = "Could not find group with id ";
    // The height of the horizontal scroll bar over a single-row strip.
    static constexpr int kStripBarHeight = 15;
    // The thumbnail size the row layout fits columns of.
    static constexpr double kBaseThumbnailSize = 200.0;
    // Thumbnails fitted to their cells in one paint at most: a fast scroll brings two rows in.
    static constexpr int kFitsPerPaint = 6;

    // Builds the grid over the images (SetImages, which takes the sort stored in the settings)
    // and listens to image flag and image group changes on the program's event bus when there
    // is one. The cells' menus run the commands (nothing: their choices only refresh the cells).
    static std::shared_ptr<ImageGridControl> Create(SettingsManager& settings, ImageGroupManager& catalogue,
                                                    ImageList images, IImageActions* commands = nullptr);
    ImageGridControl(SettingsManager& settings, ImageGroupManager& catalogue,
                     IImageActions* commands = nullptr)
        : mSettings(settings), mCatalogue(catalogue), mCommands(commands) {}

    // --- Model (images, filter, sort, cells) ------------------------------------------------

    // The images shown, in display order.
    const ImageList& FilteredImages() const { return mFilteredImages; }
    // Refilters, regroups, re-sorts, lays out again, then drops from the selection every cell
    // that is no longer shown.
    void UpdateUI() override;
    virtual void Sort();
    // Stores the field (and the preference, when it changed), regroups, sorts and lays out.
    virtual void Sort(GlobalDefs::EnumImageSortField field);
    // Has every shown cell redraw its image's marks.
    virtual void RefreshItems();
    virtual void HandleImageFlagsChanged(const std::shared_ptr<EventObject>& e);
    virtual void HandleImageGroupsChanged(const std::shared_ptr<EventObject>& e);
    // Every cell made reads the file names' setting again.
    void HandleFileNamesToggled(const std::shared_ptr<EventObject>& e);

    // Setting one (nothing allowed: every image passes) refilters and lays out again.
    const std::shared_ptr<ImageFilterSet>& ImageFilter() const { return mImageFilter; }
    void SetImageFilter(std::shared_ptr<ImageFilterSet> filter);
    GlobalDefs::EnumImageSortField SortMode() const { return mSortMode; }
    // A change is stored as the shared preference and, unless it is the story order, becomes the
    // story's sub-sort; nothing is re-sorted.
    void SetSortMode(GlobalDefs::EnumImageSortField mode);
    GlobalDefs::EnumImageSortField StorySubsort() const { return mStorySubsort; }
    const GroupMapData& GroupMap() const { return mGroupMap; }

    // With a budget of thumbnails fitted per paint (GridThumbnailDataTemplate::FitBudget). The
    // first paint of a new list with cells in view decodes their stored thumbnails together
    // first (Image::DecodeThumbsTogether), so that it shows them; later paints, a scroll's among
    // them, wait for no decode.
    void Paint(const PaintEvent& e) override;

    // --- Layout ------------------------------------------------------------------------------

    // Rebuilds GroupMap from FilteredImages in their present order.
    virtual void RefreshGroups();
    // The top-left corners of the link icons in content coordinates (see the layout).
    const std::vector<platform::Point>& LinkPositions() const { return mLinkPositions; }

    // --- Events ------------------------------------------------------------------------------

    Delegates<ImageGridControl&, const std::shared_ptr<Image>&>& ImagePropertyChanged() {
        return mImagePropertyChanged;
    }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;

    CellRef MakeCell(const std::shared_ptr<Image>& image, int size) override;
    void ConnectCell(const CellRef& cell) override;
    // The sort last chosen in any grid.
    void Event_ImagesReplaced() override;
    void MakeDeferredCells() override;
    // A strip has one row: up and down go on to the objects behind it.
    bool PassesVerticalKeys() const override { return LayoutMode == 2; }
    DragPayload::Kind DragKind() const override { return DragPayload::Kind::Images; }
    // Multiple mode, Option not held: the cells of every project image that shares a group with a
    // selected image join the selection.
    bool ExpandDragSelection() override;

    virtual void FilterImages();
    virtual void SortNormal(GlobalDefs::EnumImageSortField field);
    virtual void SortForStory(GlobalDefs::EnumImageSortField field);
    virtual void HandleImagePropertyChanged(GridThumbnailDataTemplate& cell);
    virtual void HandleGroupStatusChanged(GridThumbnailDataTemplate& cell);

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

private:
    // One layout pass's flow position.
    struct Flow {
        int x = 0;
        int y = 0;
        int row = 0;
        int column = 0;
        // False while the grid has no area: the cells are made and listed, not placed; the grid's
        // first size places them.
        bool placing = true;
        // Where the pass stops making cells: the far edge of the page past the view (down the
        // rows, along a strip); no limit when every cell is made.
        std::optional<int> limit;
    };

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
    // Whether the pass stops before the next cell, leaving the rest for later.
    bool StopsHere(const Flow& flow);
    // After a pass that stopped: the bar scrolls as far as every cell would reach.
    void ScrollOverEveryCell();
    // After a paint: once every cell in view has drawn its thumbnail, the rest are made.
    void MakeRestAfterScreenful();
    void LayoutNormal(bool rebuild);
    void LayoutStory(bool rebuild);
    // The bar's wheel line: a third of a row (of a column in a strip).
    void SetWheelLine();
    void CloseGridPass();
    void CloseStripPass();
    int LinkIconHeight() const;
    bool Strip() const { return LayoutMode != 0; }

    SettingsManager& mSettings;
    ImageGroupManager& mCatalogue;
    IImageActions* mCommands = nullptr;
    ImageList mFilteredImages;
    std::shared_ptr<ImageFilterSet> mImageFilter;
    // The empty set the grid filters with while no filter is set.
    std::shared_ptr<ImageFilterSet> mPassEveryImage;
    GlobalDefs::EnumImageSortField mSortMode = GlobalDefs::EnumImageSortField::Name;
    GlobalDefs::EnumImageSortField mStorySubsort = GlobalDefs::EnumImageSortField::Date;
    GroupMapData mGroupMap;
    std::vector<platform::Point> mLinkPositions;
    // A new list's layouts may leave cells for later, until they are all made once; whatever gives
    // a cell a role (selected, current past the first row) makes them all first.
    bool mCellsMayWait = false;
    // The latest pass left cells for later.
    bool mCellsWaiting = false;
    bool mRestAsked = false;
    // A new list has not drawn a screenful yet: its first paint with cells in view decodes their
    // thumbnails together and shows them, rather than empty cells until the decodes arrive.
    bool mFirstScreenful = false;

    Delegates<ImageGridControl&, const std::shared_ptr<Image>&> mImagePropertyChanged;
};
