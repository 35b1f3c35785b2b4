#pragma once
// The bar along the top edge of an image well: a SORT drop-down (by date, name, rating,
// favourite status or story), a FILTER drop-down with the image filter list over the images of
// the bar's controller, the count "Showing {0} of {1} images", and the grip with which the
// photographer drags the well taller or shorter. The bar sorts, filters and resizes nothing
// itself: it tells its owner through SortRequest, FilterChanged, ResizeRequested and
// ResizeComplete. Subclasses add their own controls after HandleOpen.
//
// Resizing (only while Resizeable): a drag more than 4 pixels up or down from the press asks for
// the distance from the press (negative upward); the release after such a request completes it.
// The press point does not move during a drag. A press anywhere on the bar that no control takes
// is the bar's, whether it resizes or not.
//
// Rebuilding the filter list over new images starts it with nothing ticked, so the bar drops its
// active filters and tells its owner with FilterChanged (an empty filter set: every image shows).
// The bar recounts when an image is imported (event 1) and when the project's images change
// (event 29). Main thread only.
#include "model/project/ImageKinds.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EventObject;
class FlatUILabel;
class Image;
class ImageFilterSet;
class ImageMetaController;
class ProjectManager;
namespace v7Controls {
class FilterPanel;
namespace DropDown {
class CapsuleButton;
}
} // namespace v7Controls

class ImagesSummaryBar : public FlatUIObject {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    using FilterChangedDelegate =
        std::function<void(ImagesSummaryBar&, const std::shared_ptr<ImageFilterSet>& filters)>;
    using SortRequestDelegate = std::function<void(ImagesSummaryBar&, GlobalDefs::EnumImageSortField field)>;
    using ResizeRequestedDelegate = std::function<void(ImagesSummaryBar&, int delta)>;
    using ResizeCompleteDelegate = std::function<void(ImagesSummaryBar&)>;

    inline static constexpr const char* kByDate = "By Date";
    inline static constexpr const char* kByFavoriteStatus = "By Favorite Status";
    inline static constexpr const char* kByName = "By Name";
    inline static constexpr const char* kByRating = "By Rating";
    inline static constexpr const char* kByStory = "By Story";
    inline static constexpr const char* kFilterButtonLabel = "FILTER";
    inline static constexpr const char* kResizeTooltip =
        "Drag to make thumbnails larger, double click to hide or show image well.";
    inline static constexpr const char* kSortButtonLabel = "SORT";
    inline static constexpr const char* kShowingCount = "Showing {0} of {1} images";

    inline static constexpr int kHeight = 60;
    inline static constexpr int kSortButtonLeft = 40;
    inline static constexpr int kFilterButtonLeft = 190;
    inline static constexpr int kButtonTop = 15;
    inline static constexpr int kButtonWidth = 130;
    inline static constexpr int kSortMenuWidth = 240;
    inline static constexpr platform::Colour kBackColor = 0xF2F2F2;
    inline static constexpr platform::Colour kCountColor = 0xAEA1A0;
    inline static constexpr platform::Colour kGripColor = 0x333333;
    // A drag further than this from the press resizes.
    inline static constexpr int kResizeSlack = 4;
    // The rows from the top edge where the pointer shows that the bar resizes.
    inline static constexpr int kGripRows = 15;

    // The controller must be given: the filter list and the count are built from its images. The
    // filter list's usage entries ask `projects`, which outlives the bar.
    ImagesSummaryBar(ProjectManager& projects, std::shared_ptr<ImageMetaController> controller);

    const std::shared_ptr<ImageMetaController>& Controller() const { return mController; }
    // The gap between a drop-down button and the menu it opens above itself; read when the
    // buttons are built.
    int PopupMenuOffest() const { return mPopupMenuOffest; }
    void SetPopupMenuOffest(int offset) { mPopupMenuOffest = offset; }
    // Whether the bar is a resize grip (its picture, tooltip, cursor and resize requests); read
    // when the bar opens and on every pointer event.
    bool Resizeable() const { return mResizeable; }
    void SetResizeable(bool resizeable) { mResizeable = resizeable; }
    bool Resizing() const { return mResizing; }
    std::optional<platform::Point> ClickPoint() const { return mClickPoint; }

    // Gives the images to the controller, builds the filter list over them again, then UpdateUI.
    virtual void SetImages(ImageList images);
    // A new filter list over the controller's images in a new FILTER button, and a new count
    // label, in place of the earlier ones. Active filters of an earlier list are dropped and the
    // owner told.
    virtual void CreateFilterMenu();
    // The count text from the controller's images and the active filters; nothing before the
    // count label exists.
    void UpdateFilteredImageCount();
    // Nothing in the plain bar.
    virtual void UpdateUI() {}

    // The filter set last received from the filter list; nullptr while none applies.
    const std::shared_ptr<ImageFilterSet>& ActiveFilters() const { return mActiveFilters; }
    const std::shared_ptr<v7Controls::FilterPanel>& FilterControl() const { return mFilterControl; }
    const std::shared_ptr<v7Controls::DropDown::CapsuleButton>& FilterButton() const { return mFilterButton; }
    const std::shared_ptr<v7Controls::DropDown::CapsuleButton>& SortButton() const { return mSortButton; }
    const std::shared_ptr<FlatUILabel>& FilteredCountLabel() const { return mFilteredCountLabel; }

    void SetFilterChanged(FilterChangedDelegate handler) { mFilterChanged = std::move(handler); }
    void SetSortRequest(SortRequestDelegate handler) { mSortRequest = std::move(handler); }
    void SetResizeRequested(ResizeRequestedDelegate handler) { mResizeRequested = std::move(handler); }
    void SetResizeComplete(ResizeCompleteDelegate handler) { mResizeComplete = std::move(handler); }

protected:
    // Registers for event 29 at the first opening (the bar is shared only once made; the bus
    // holds it weakly), then HandleOpen.
    void Event_Open() override;
    void Event_Resized() override { HandleResized(); }
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override { HandlePaint(g); }
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseMove(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;

    // Builds the SORT button and its menu, then the filter list and the count.
    virtual void HandleOpen();
    virtual void HandleResized() {}
    virtual void HandlePaint(IGraphicsContext& g);
    virtual void HandleFiltersChanged(const std::shared_ptr<ImageFilterSet>& filters);
    virtual void HandleSortSelected(GlobalDefs::EnumImageSortField field);
    // Event 1: the count.
    virtual void OnImageImported(const std::shared_ptr<EventObject>& e);
    // Event 29: the count, then UpdateUI.
    virtual void OnImagesChanged(const std::shared_ptr<EventObject>& e);
    void RaiseFilterChanged(const std::shared_ptr<ImageFilterSet>& filters);
    void RaiseSortRequest(GlobalDefs::EnumImageSortField field);

private:
    ProjectManager& mProjects;
    std::shared_ptr<ImageMetaController> mController;
    int mPopupMenuOffest = 10;
    bool mResizeable = true;
    bool mResizing = false;
    std::optional<platform::Point> mClickPoint;
    std::shared_ptr<ImageFilterSet> mActiveFilters;
    std::shared_ptr<v7Controls::FilterPanel> mFilterControl;
    std::shared_ptr<v7Controls::DropDown::CapsuleButton> mFilterButton;
    std::shared_ptr<v7Controls::DropDown::CapsuleButton> mSortButton;
    std::shared_ptr<FlatUILabel> mFilteredCountLabel;
    bool mListening = false;
    FilterChangedDelegate mFilterChanged;
    SortRequestDelegate mSortRequest;
    ResizeRequestedDelegate mResizeRequested;
    ResizeCompleteDelegate mResizeComplete;
};
