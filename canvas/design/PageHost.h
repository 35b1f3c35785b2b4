#pragma once
// A design canvas as its tools see it (the select, drop, align and text tools, and the look tool
// the brander and collage add): a canvas host that shows one page and is the canvas the page's
// items are placed on (PageCanvas: its view, through which they place themselves and draw). Its
// document is the page, in fractions of the page from the work area's corner; its items are the
// page's (PageItemManager).
//
// Besides what every host offers it gives its tools the page and the flags the canvas's kind set
// (Behaviour), the events it raises to its owner, the selection of one page item and one image
// frame with their overlay controls, and what a kind of canvas decides for itself: where a drop
// of several images goes, whether a zone takes one more frame, its guides, the zone of a page
// that has none. A plain canvas's answers are the defaults here. Main thread only.
#include "canvas/design/CanvasAlignment.h"
#include "canvas/design/CanvasHost.h"
#include "canvas/design/PageItemManager.h"
#include "model/page/CanvasGuideLine.h"
#include "model/page/CanvasItem.h"
#include "model/page/PageChange.h"
#include "ui/core/Delegates.h"

#include <functional>
#include <memory>
#include <vector>

class CanvasSelectionControl;
class CanvasTool;
class DropZone;
class Image;
class ImageFrame;
class ImageFrameControl;

// The flags a canvas's kind sets when it opens, and that it switches while it works.
struct CanvasBehaviour {
    // No pointer input: no presses, double clicks, contextual menu, moves or drags.
    bool AllInputSuppressed = false;
    // A selection also puts the item's overlay control on the canvas.
    bool AllowUI = true;
    bool CanSelectDirectChildren = true;
    bool CanSelectImages = true;
    // Presses and drags feed the drag assistant; drags and drops are taken.
    bool DragEnabled = true;
    // The page's height follows its first drop zone's laid-out height.
    bool DynamicHeightMode = false;
    // Exported frames print their image's file name.
    bool ExportFileNames = false;
    // Items draw their output form and no editing aids; no guides or decorations are drawn.
    bool ExportMode = false;
    // Presses, drags and double clicks are ignored until the canvas is next painted: the gesture
    // that opened the page must not also act on it.
    bool FrameInputSuppressed = false;
    // Painting draws nothing.
    bool IgnorePaint = false;
    bool ShowGuides = false;
    // The page works with one drop zone that takes every drop (made when missing).
    bool SingleDZMode = false;
};

// What the canvas tells its owner.
struct CanvasEvents {
    // What a double click on a frame's image opens: the image browser on it, as the module view
    // that made the canvas wires it; a canvas without one opens nothing.
    using ImageBrowserOpener = std::function<void(const std::shared_ptr<Image>& shown)>;

    // A press the canvas took, after the selection (canvas pixels).
    Delegates<int, int> CanvasClicked;
    // A double click that opened no image browser.
    Delegates<int, int> DoubleClicked;
    // A completed drop.
    Delegates<> ItemDropped;
    // A drop onto a zone of a canvas in DynamicHeightMode, before ItemDropped.
    Delegates<> ProportionsChanged;
    ImageBrowserOpener OpenImageBrowser;
};

class PageHost : public CanvasHost, public PageCanvas {
public:
    PageItemManager& Items() override = 0;
    const PageItemManager& Items() const override = 0;
    // What the page's items are placed on and draw through: the host itself while it is shared;
    // nothing otherwise.
    virtual std::shared_ptr<PageCanvas> PageSurface() const = 0;
    // Brings the on-canvas editors in line with their items' geometry.
    virtual void ResyncControls() = 0;

    virtual const CanvasBehaviour& Behaviour() const = 0;
    virtual CanvasEvents& Events() = 0;

    // --- The selection ------------------------------------------------------------------------

    // The selected page item (a drop zone or a text item); setting it replaces the item's
    // overlay control.
    virtual std::shared_ptr<ICanvasItem> SelectedChild() const = 0;
    virtual void SetSelectedChild(const std::shared_ptr<ICanvasItem>& item) = 0;
    // The selected item when it is a drop zone.
    virtual std::shared_ptr<DropZone> SelectedDZ() const = 0;
    // The selected image frame; setting it replaces the frame's overlay control.
    virtual std::shared_ptr<ImageFrame> SelectedImage() const = 0;
    virtual void SetSelectedImage(const std::shared_ptr<ImageFrame>& frame) = 0;
    // The overlay control of the selected item (or of what a tool picked over the page).
    virtual std::shared_ptr<CanvasSelectionControl> ChildControls() const = 0;
    virtual void SetChildControls(const std::shared_ptr<CanvasSelectionControl>& control) = 0;
    // The overlay control of the selected frame.
    virtual const std::shared_ptr<ImageFrameControl>& ImageControls() const = 0;
    // DeselectAll without the repaint of the whole canvas.
    virtual void ClearSelection() = 0;

    // --- What a kind of canvas decides --------------------------------------------------------

    // The front-most drop zone containing the point (in SingleDZMode the front-most one
    // wherever), background zones passed over when skipBackground. Never makes a zone.
    std::shared_ptr<DropZone> ZoneAt(platform::Point point, bool skipBackground) const {
        return Items().ZoneAt(point, skipBackground, Behaviour().SingleDZMode);
    }
    // The frame under the point in the zone ZoneAt finds there (background zones included).
    std::shared_ptr<ImageFrame> FrameAt(platform::Point point) const;
    // SingleDZMode's one zone, over the whole page, for a page that has none: made for the page
    // and placed on this canvas, and added to the page by the edit that fills it. Needs a page.
    virtual std::shared_ptr<DropZone> NewSingleZone() = 0;
    // Places several dropped images in the zone (empty frames first) as one edit of the page and
    // answers it; no repaint. Needs a page.
    virtual PageChange AddImagesToDZ(const std::shared_ptr<DropZone>& zone,
                                     std::vector<std::shared_ptr<Image>> images) = 0;
    // Whether drops may insert frames or images into the zone.
    virtual bool ValidateCanInsertIntoDZ(const std::shared_ptr<DropZone>&) { return true; }
    // Removes the item from the page as one edit of the page (PageEdits::RemoveItem), deselecting
    // when it is, or holds, what is selected; repaints and tells the project that image placements
    // changed. Nothing for an item the page does not list. Needs a page.
    virtual void DeleteChild(const std::shared_ptr<ICanvasItem>& item) = 0;
    // Removes the frame from its zone, or the whole background zone when the frame is the
    // background's, as one edit of the page; repaints and tells the project that image placements
    // changed. Nothing for a frame without a zone or one its zone does not hold. Needs a page.
    virtual void DeleteImage(const std::shared_ptr<ImageFrame>& frame) = 0;
    // A new list of new guide lines at every call.
    virtual std::vector<CanvasGuideLine> GetGuides() const { return {}; }
    // Whether the guide lines are drawn now: while ShowGuides and not exporting, with a page.
    virtual bool GuidesShown() const;
    // Which sides of the work area the trim margin insets when an item is centred.
    virtual CanvasAlignment::TrimSides CenterTrim() const { return CanvasAlignment::TrimSides::Both; }
    // Repaints an area where the drawing of the page changed: the page's thumbnail no longer
    // shows it either.
    virtual void RepaintPageArea(const platform::Rect& area) = 0;
    // The tool a press is offered before the page's items, while the canvas lets it pick what it
    // shows over the page (a look's elements); nothing on a plain canvas.
    virtual CanvasTool* PickingTool() { return nullptr; }
};
