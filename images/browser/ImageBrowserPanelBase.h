#pragma once
// The base of the image browser's content panels (A/B comparison, review, groups): the two events
// through which the browser host hears of a panel, whichever it shows. A panel forwards its film
// strip's or grid's filter changes with RaiseFilterChanged and a thumbnail's double click with
// RaiseItemDoubleClicked; the host calls the panel's own operations directly the other way.
// Neither operation looks at its argument: nothing is passed on as nothing. A handler's exception
// reaches the raising call.
//
// The parts the panels share are made here: the collapsible "TAG OPTIONS" side panel around a
// metadata panel, the round previous and next buttons, and the film strip of the review and A/B
// views. Main thread only.
#include "images/browser/FilmStrip.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>

class GridCell;
class Image;
class ImageBrowserSummaryBar;
class ImageFilterSet;
class ImageMetaController;
class ProjectManager;
namespace v7Controls {
class CircleButton;
class CollapsablePanel;
} // namespace v7Controls

class ImageBrowserPanelBase : public FlatUIObject {
public:
    inline static constexpr const char* kNextToolTip = "Navigate to the next image.  You can also use the "
                                                       "Right Arrow key on your keyboard to navigate to the "
                                                       "next image.";
    inline static constexpr const char* kPreviousToolTip =
        "Navigate to the the previous image.  You can also use the left arrow key on your keyboard to "
        "navigate to the previous image.";
    inline static constexpr const char* kTagOptions = "TAG OPTIONS";
    inline static constexpr platform::Colour kRightPanelColor = 0xE6E6E6;
    inline static constexpr platform::Colour kRightPanelLabelColor = 0x333333;
    inline static constexpr int kRightPanelTop = 15;
    inline static constexpr int kFilmStripMinHeight = 225;
    inline static constexpr int kFilmStripMaxHeight = 600;
    // The film strip leaves at least this much of the panel's height to the images over it.
    inline static constexpr int kFilmStripHeadroom = 400;

    // Shows images of the open project of `projects`, which outlives the panel; the film strips
    // it makes (MakeFilmStrip) get the services.
    ImageBrowserPanelBase(ProjectManager& projects, FilmStrip::Services wells)
        : mProjects(projects), mWells(std::move(wells)) {}

    using FilterChangedDelegate =
        std::function<void(ImageBrowserPanelBase&, const std::shared_ptr<ImageFilterSet>&)>;
    using ItemDoubleClickedDelegate =
        std::function<void(ImageBrowserPanelBase&, const std::shared_ptr<GridCell>&)>;

    // The one image the view has on screen as its current image (the image shown large, or the
    // single selected thumbnail); nothing when it has none. The host carries it to the next view.
    virtual std::shared_ptr<Image> ShownImage() const { return nullptr; }

    // One handler each, bound by the panel's owner; binding again replaces it.
    void SetFilterChanged(FilterChangedDelegate handler) { mFilterChanged = std::move(handler); }
    void SetItemDoubleClicked(ItemDoubleClickedDelegate handler) { mItemDoubleClicked = std::move(handler); }

protected:
    ProjectManager& Projects() const { return mProjects; }
    // The side panel around `content`; every change of its size reaches `resized`.
    static std::shared_ptr<v7Controls::CollapsablePanel>
    MakeTagOptionsPanel(std::shared_ptr<FlatUIObject> content, std::function<void()> resized);
    // A round button pointing left (previous) or right (next), with its tooltip and action.
    static std::shared_ptr<v7Controls::CircleButton> MakeArrowButton(bool next, std::function<void()> action);
    // The film strip of a view that shows images large over it: no empty well, 225 to 600 pixels
    // high, a click keeps the selection. Its filter changes are the panel's.
    std::shared_ptr<FilmStrip> MakeFilmStrip(const std::shared_ptr<ImageMetaController>& controller,
                                             const std::shared_ptr<ImageBrowserSummaryBar>& bar);
    // The film strip at the bottom edge at full width (no taller than all but kFilmStripHeadroom)
    // once it is a child, and the side panel at the right edge down to the strip. Answers the
    // strip's height; before the strip is a child it has none of its own and `height` is kept.
    int LayOutStripAndSidePanel(FilmStrip& strip, int height, v7Controls::CollapsablePanel& side);

    virtual void RaiseFilterChanged(const std::shared_ptr<ImageFilterSet>& filter);
    virtual void RaiseItemDoubleClicked(const std::shared_ptr<GridCell>& cell);

private:
    ProjectManager& mProjects;
    FilmStrip::Services mWells;
    FilterChangedDelegate mFilterChanged;
    ItemDoubleClickedDelegate mItemDoubleClicked;
};
