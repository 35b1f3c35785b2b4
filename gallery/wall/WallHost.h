#pragma once
// The wall view as its tools see it (the select and drop tools): the wall shown (ShownWall) with
// its canvases' item manager, and what the tools work with besides: the settings a dragged room is
// looked up in, the selection (the control over what is selected, and the canvases a rubber band
// caught), the landing preview of the drag under way, and what the view tells its owner. Main
// thread only.
#include "gallery/wall/FrameList.h"
#include "gallery/wall/ShownWall.h"
#include "gallery/wall/WallItemManager.h"

#include <memory>

class SettingsManager;
namespace GD::Data {
class CanvasData;
}

namespace GD::UI {

class GenericWallControl;
struct LandingPreview;

class WallHost : public ShownWall {
public:
    WallItemManager& Items() override = 0;
    const WallItemManager& Items() const override = 0;

    // Where a dragged room is looked up; nothing for a view that only draws.
    virtual SettingsManager* Settings() const = 0;
    // The room picture is scaled again at the next drawing (the wall's room changed).
    virtual void DropBackgroundCache() = 0;

    // --- The selection ------------------------------------------------------------------------

    // The control over what is selected; setting one closes the old and adopts the new. Nothing:
    // no selection.
    virtual const std::shared_ptr<GenericWallControl>& PrimaryControl() const = 0;
    virtual void SetPrimaryControl(std::shared_ptr<GenericWallControl> control) = 0;
    // The canvases caught by the rubber band, in wall order, drawn veiled.
    virtual const FrameList& SelectedFrames() const = 0;
    virtual void SetSelectedFrames(FrameList frames) = 0;
    // Takes the primary control's canvases off the wall.
    virtual void DeleteSelected() = 0;

    // The landing preview of the drag under way.
    virtual LandingPreview& Preview() = 0;
    virtual const LandingPreview& Preview() const = 0;

    // --- What the view tells its owner --------------------------------------------------------

    // A press on the wall.
    virtual void RaiseClicked() = 0;
    // A double click; answers whether the owner took it.
    virtual bool RaiseDoubleClicked() = 0;
    // A double click on a single canvas the owner did not take: edit its page.
    virtual void RaiseEditCanvas(const std::shared_ptr<Data::CanvasData>& page) = 0;
    // A completed drop.
    virtual void RaiseItemDropped() = 0;
};

} // namespace GD::UI
