#pragma once
// The scrollable list of filter rows over a list of images. Whenever a leaf row changes, the panel
// collects the filters of every ticked leaf (top-level rows in order, each group's leaves in the
// order added) into ActiveFilter, the same set object refilled each time, and raises
// FiltersChanged with it: ticked criteria of one group of filters are alternatives, the groups
// all apply, and with nothing ticked every image passes.
//
// Whenever the panel is revealed (each time its filter menu opens) it summarises its images once
// and runs its reveal hook once, then each row's reveal callback (rows before their child rows),
// so the owner can write counts into the row labels.
//
// A panel W x H holds the rows' container (W - 10) x H, grey between the white rows, and a
// vertical scroll bar over it at its right edge; top-level rows are 4 narrower than the container,
// 1 from its left and 1 apart, and move when a group above them opens or closes.
// Made with std::make_shared, sized by its owner and filled before it is added. Main thread only.
#include "model/catalogue/ImageFilters.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

class FlatUIScrollbar;
class ImagesSummary;

namespace v7Controls {

class FilterControl;

class FilterPanel : public FlatUIObject {
public:
    using ImageList = ImageFilterSet::ImageList;
    static constexpr platform::Colour kItemsPanelColor = 0xE6E6E6;
    static constexpr int kScrollbarWidth = 10;

    explicit FilterPanel(ImageList images);

    // The set built from the ticked leaves; an owner may put its own set there.
    const std::shared_ptr<ImageFilterSet>& ActiveFilter() const { return mActiveFilter; }
    void SetActiveFilter(std::shared_ptr<ImageFilterSet> filter) { mActiveFilter = std::move(filter); }
    const ImageList& Images() const { return mImages; }
    // The images summarised at the next reveal.
    void SetImages(ImageList images) { mImages = std::move(images); }
    const std::shared_ptr<FlatUIObject>& ItemsPanel() const { return mItemsPanel; }
    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }
    // Run once at every reveal, before the rows' callbacks.
    const GlobalDefs::SimpleActionDelegate& OnReveal() const { return mOnReveal; }
    void SetOnReveal(GlobalDefs::SimpleActionDelegate onReveal) { mOnReveal = std::move(onReveal); }

    // Appends a top-level row and lays the rows out again.
    void AddFilter(const std::shared_ptr<FilterControl>& control);
    // Places the top-level rows for the scroll bar's value and resynchronises the bar.
    void LayoutItems();
    // Appends to `filters` the filters of the ticked leaves under control.
    static void AggregateFilters(const FilterControl& control, ImageFilterSet::FilterList& filters);

    // Raised after every leaf change, with ActiveFilter.
    Delegates<FilterPanel&, const std::shared_ptr<ImageFilterSet>&>& FiltersChanged() {
        return mFiltersChanged;
    }

protected:
    void Event_Open() override;
    void Event_Revealed() override { HandleRevealed(); }
    virtual void HandleFilterChanged(FilterControl& control);
    virtual void HandleChildResized(FlatUIObject& control);
    virtual void HandleRevealed();
    virtual void RaiseFiltersChanged(const std::shared_ptr<ImageFilterSet>& filter) {
        mFiltersChanged.Raise(*this, filter);
    }
    // The reveal callbacks of the row and its descendants.
    virtual void Reveal(FilterControl& control, const ImagesSummary& summary);

private:
    std::shared_ptr<ImageFilterSet> mActiveFilter = std::make_shared<ImageFilterSet>();
    ImageList mImages;
    std::shared_ptr<FlatUIObject> mItemsPanel = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    std::vector<std::shared_ptr<FilterControl>> mRows;
    GlobalDefs::SimpleActionDelegate mOnReveal;
    Delegates<FilterPanel&, const std::shared_ptr<ImageFilterSet>&> mFiltersChanged;
};

} // namespace v7Controls
