#pragma once
// The brander designer's image filter and counter: which of the planner's pages the previous and
// next buttons step through and count, the drop-down that chooses it, and the "position/count"
// label in its white box, centred just above the film strip, with the drop-down left of it.
//
// Horizontal pages are less high than wide; square pages and pages without an image count as
// vertical; selected pages are those selected in the planner. Made by the brander view when it
// opens, which adds the drop-down and the label (both hidden) to itself. Main thread only.
#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <string>

class CanvasContent;
class FlatUILabel;
class FlatUIObject;
class FlatUIPopupMenu;
class IBPlannerView;

class IBImageFilter {
public:
    // The value is the filter's row in the drop-down.
    enum class Type : int { AllImages = 0, Horizontals = 1, Verticals = 2, Selected = 3 };
    inline static constexpr const char* kShowAllImages = "Show All Images";
    inline static constexpr const char* kShowHorizontals = "Show Horizontals";
    inline static constexpr const char* kShowVerticals = "Show Verticals";
    inline static constexpr const char* kShowSelected = "Show Selected";
    inline static constexpr int kCounterWidth = 100;
    inline static constexpr int kCounterHeight = 30;
    inline static constexpr int kCounterBottom = 40;
    inline static constexpr int kDropDownWidth = 220;
    inline static constexpr int kDropDownHeight = 24;
    inline static constexpr int kDropDownGap = 20;

    // `shown` answers the page the designer shows; the planner and the view outlive the filter.
    IBImageFilter(FlatUIObject& view, std::shared_ptr<IBPlannerView> planner,
                  std::function<std::shared_ptr<CanvasContent>()> shown);

    Type Filter() const { return mFilter; }
    // Also shows the filter's row in the drop-down.
    void SetFilter(Type filter);
    bool Contains(const std::shared_ptr<CanvasContent>& page, Type filter) const;
    // A caption of the drop-down was chosen: its filter becomes the filter and the counter counts
    // again. Records an undo step, as every change of the designer does.
    void Choose(const std::string& caption);
    // The next (previous) page in the filter after (before) the one shown, wrapping round; nothing
    // when no page passes.
    std::shared_ptr<CanvasContent> After() const;
    std::shared_ptr<CanvasContent> Before() const;
    // "position/count" of the shown page among the pages in the filter ("*/count" when it is not
    // one of them); the label then shows.
    void Count();
    // The counter's box for a view of that width whose film strip starts at `bottom`; the label
    // and the drop-down go there.
    void Place(int width, int bottom);
    const platform::Rect& CounterBox() const { return mCounterBox; }

    const std::shared_ptr<FlatUILabel>& Counter() const { return mCounter; }
    const std::shared_ptr<FlatUIPopupMenu>& DropDown() const { return mDropDown; }

private:
    void PlaceCounter();

    std::shared_ptr<IBPlannerView> mPlanner;
    std::function<std::shared_ptr<CanvasContent>()> mShown;
    std::shared_ptr<FlatUILabel> mCounter;
    std::shared_ptr<FlatUIPopupMenu> mDropDown;
    platform::Rect mCounterBox;
    Type mFilter = Type::AllImages;
};
