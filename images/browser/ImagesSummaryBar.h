#pragma once
// The bar over an image well: its light grey ground, the filter drop-down built over the image
// list of the bar's controller, and the count of the images the filter lets through. The filter
// set the drop-down fills is kept as the bar's ActiveFilter and passed to the owner through
// FilterChanged. The bar recounts when the project's images change (event 29).
// Least form until the image browser's views and metadata are built: no sort button, no resize
// grip or dragging, no tooltip. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <vector>

class EventObject;
class FlatUILabel;
class Image;
class ImageFilterSet;
class ImageMetaController;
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
        std::function<void(ImagesSummaryBar&, const std::shared_ptr<ImageFilterSet>&)>;

    inline static constexpr const char* kFilter = "Filter";
    inline static constexpr int kHeight = 60;
    inline static constexpr int kFilterButtonLeft = 190;
    inline static constexpr int kButtonTop = 15;
    inline static constexpr int kButtonWidth = 130;

    explicit ImagesSummaryBar(std::shared_ptr<ImageMetaController> controller);

    const std::shared_ptr<ImageMetaController>& Controller() const { return mController; }
    // The gap between the top of the drop-down buttons and the bottom of the menu they open above
    // themselves; read when the buttons are built.
    int PopupMenuOffest() const { return mPopupMenuOffest; }
    void SetPopupMenuOffest(int offset) { mPopupMenuOffest = offset; }
    // Gives the images to the controller, builds the filter drop-down over them again, then
    // UpdateUI.
    virtual void SetImages(ImageList images);
    // A new filter panel over the controller's images in a new drop-down button, replacing the
    // earlier one and its ticks.
    virtual void CreateFilterMenu();
    // Nothing in the plain bar.
    virtual void UpdateUI() {}

    const std::shared_ptr<ImageFilterSet>& ActiveFilter() const { return mActiveFilter; }
    const std::shared_ptr<v7Controls::FilterPanel>& FilterPanel() const { return mFilterPanel; }
    const std::shared_ptr<FlatUILabel>& FilteredCountLabel() const { return mFilteredCountLabel; }
    void SetFilterChanged(FilterChangedDelegate handler) { mFilterChanged = std::move(handler); }

protected:
    // Registers for event 29 at the first opening (the bar is shared only once made; the bus
    // holds it weakly), then HandleOpen.
    void Event_Open() override;
    void Event_Resized() override { HandleResized(); }
    // Builds the filter drop-down and the filtered-count label.
    virtual void HandleOpen();
    virtual void HandleResized() {}
    virtual void HandleFiltersChanged(const std::shared_ptr<ImageFilterSet>& filter);
    // Event 29: the filtered count, then UpdateUI.
    virtual void OnImagesChanged(const std::shared_ptr<EventObject>& e);
    // Whether the bar has registered its event-bus listeners; subclasses register theirs then.
    bool Listening() const { return mListening; }

private:
    void UpdateFilteredCount();

    std::shared_ptr<ImageMetaController> mController;
    int mPopupMenuOffest = 10;
    std::shared_ptr<ImageFilterSet> mActiveFilter;
    std::shared_ptr<v7Controls::FilterPanel> mFilterPanel;
    std::shared_ptr<v7Controls::DropDown::CapsuleButton> mFilterButton;
    std::shared_ptr<FlatUILabel> mFilteredCountLabel;
    bool mListening = false;
    FilterChangedDelegate mFilterChanged;
};
