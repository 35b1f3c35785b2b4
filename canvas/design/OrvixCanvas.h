#pragma once
// The page-editing surface: a flat object that shows one page (CanvasContent) in its work area.
// The album, brander, collage and wall-art canvases derive from it and set its behaviour flags
// when they open.
//
// It is a host of the canvas framework (PageHost: its view conversion is the page view's, its
// document the page) and works with three collaborators, as a canvas framework does:
//  - the page view (PageView): the work area and the canvas's size, through which the page's
//    items place themselves and draw; the scaling operations change it, and every item is placed
//    on the new view at once;
//  - the item manager (PageItemManager, Items()): what lies where, the items kept placed and
//    ready to draw, and one item's change (PageCanvas::ItemChanged) turned into a repaint of the
//    areas it covered and covers;
//  - the tools (CanvasTool), which know the canvas only as their PageHost: the active tool takes
//    the pointer (SelectTool unless another is set), the drop tool the drags of the program's
//    payloads (DropTool), the align tool the moves and alignments of the overlay controls
//    (AlignTool), the text tool the edits of the text item's editor (TextTool). Each owns its
//    interaction's state and paints its decorations; the canvas holds them by pointer. A derived
//    canvas may add a tool that picks what it shows over the page (PickingTool).
// The canvas itself keeps the page, the view, the selection with its overlay controls, the flags,
// and the paint order: the page's background, its items first to last, the guide lines, what a
// derived canvas shows over the page (Event_PaintOverPage), then the tools' decorations. It knows
// no module: what a module shows over its pages (the brander's look) is its own canvas's.
//
// Painting changes nothing: the items are placed on the view and made ready to draw (laid out,
// rendered) before a paint, when the window prepares its tree (Event_PrepareToPaint), or first
// thing in a render (Draw); a paint of an area draws only what meets it. A change of the page
// repaints only what it concerns: an item's change (ItemChanged) its areas, a tool's feedback
// its own.
//
// Coordinates are the canvas's own pixels, origin at its top-left corner: drop zones and text
// items keep their rectangles in them, image frames theirs from their zone's top-left corner.
// The page and the selected item and frame belong to the document and are held weakly: a page its
// project releases reads back as nothing here.
//
// Main thread only, except GetFullResolutionExport (see there). Made with std::make_shared, as
// every flat object.
#include "canvas/design/CanvasTool.h"
#include "canvas/design/PageHost.h"
#include "canvas/design/PageItemManager.h"
#include "model/page/CanvasGuideLine.h"
#include "model/page/CanvasItem.h"
#include "model/page/LayerDescriptors.h"
#include "model/page/PageChange.h"
#include "model/page/PageView.h"
#include "ui/core/Delegates.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AlignTool;
class CanvasContent;
class CanvasSelectionControl;
class DropTool;
class DropZone;
class EventObject;
class Image;
class ImageFrame;
class ImageFrameControl;
class ModuleManager;
namespace ImageHelper {
class LargePictureObject;
}
class SelectTool;
class TextTool;

class OrvixCanvas : public FlatUIObject, public PageHost {
public:
    // The work area starts empty (0 x 0 until the owner sizes the canvas); the scaling operations
    // set it.
    OrvixCanvas();
    ~OrvixCanvas() override;

    std::shared_ptr<OrvixCanvas> Self();

    // --- The page and the view ---------------------------------------------------------------

    // Setting a page (the same one or nothing included) drops the caches of the old page's zones
    // and frames when this canvas placed any of its items (and whatever a derived canvas keeps for its page,
    // Event_PageSet), ends every tool's interaction and deselects everything, then places the new page's
    // items on the view. It does not scale: the owner scales the canvas afterwards.
    std::shared_ptr<CanvasContent> Page() const override { return mPage.lock(); }
    void SetPage(const std::shared_ptr<CanvasContent>& page);

    // The page's whitespace buffer; needs a page.
    double WhitespaceBuffer() const;

    // How the page is shown now.
    PageView View() const override { return {mWorkArea, {Width(), Height()}}; }
    // Fractions of the page in canvas pixels and back, through the view.
    Math::ViewConverter Converter() const override { return View().Converter(); }
    // The canvas itself while it is shared.
    std::shared_ptr<PageCanvas> PageSurface() const override;
    FlatUIObject& Surface() override { return *this; }
    const FlatUIObject& Surface() const override { return *this; }
    // Where the page lies, in canvas pixels; everything on the page is placed relative to it.
    const platform::Rect& WorkArea() const { return mWorkArea; }
    void SetWorkArea(const platform::Rect& area) { mWorkArea = area; }
    // The longer and the shorter side of the work area: the unit of proportional spacings.
    int MaxWH() const { return View().MaxWH(); }
    int MinWH() const { return View().MinWH(); }

    // The canvas and its work area at the page's own pixel size (in DynamicHeightMode as tall as
    // the page's first zone lays itself out across the page); without a page the work area covers
    // the canvas as it is.
    virtual void ScaleToOriginal();
    // The page stretched to exactly width x height; the stretch after ScaleToOriginal is
    // written to the stored size alone, unannounced.
    virtual void ScaleToExact(int width, int height);
    // The page's proportions kept, within width x height (equal ratios scale by width).
    virtual void ScaleToFit(int width, int height);
    // One side set, the other and the work area scaled by the same ratio, rounded; from the
    // page's own size when resetFirst. A canvas with no extent on that side is left as it is.
    virtual void ScaleToWidth(int width, bool resetFirst);
    virtual void ScaleToHeight(int height, bool resetFirst);
    // The zoom of the image in the selected zone's selected frame.
    virtual void ZoomChanged(double zoom);

    // --- The items and what is where --------------------------------------------------------

    // What lies where (also PageHost::ZoneAt and FrameAt, which know SingleDZMode).
    PageItemManager& Items() override { return mItems; }
    // Which of the two kinds of canvas this is: the one that edits its page (its tools and keys
    // change it), which gives the page what its placement chose that the file keeps, or one that
    // only shows it (a preview beside the designer), which gives the page nothing
    // (PageItemManager::SetShowsOnly). Each keeps its own placement of the page's items. A canvas
    // whose only edits are drops (a planner's tile) only shows: a drop is a page edit that reads
    // nothing but the canvas's own placement of the zones it lands in.
    // Chosen where the canvas is made, before its page is set; an editing canvas by default.
    enum class PageRole { Edits, ShowsOnly };
    PageRole Role() const { return mItems.ShowsOnly() ? PageRole::ShowsOnly : PageRole::Edits; }
    void SetRole(PageRole role) { mItems.SetShowsOnly(role == PageRole::ShowsOnly); }
    const PageItemManager& Items() const override { return mItems; }
    std::shared_ptr<DropZone> NewSingleZone() override;
    // The item changed (its place, its size or what it shows): the areas it covered and covers
    // repaint; it is made ready to draw before the next paint. For items of this canvas's page
    // only; a change to one of them is heard from the page too.
    virtual void ItemChanged(ICanvasItem& item) { mItems.ItemChanged(item); }
    // Repaints an area of the canvas, in canvas pixels.
    void RepaintArea(const platform::Rect& area) override { FlatUIObject::Invalidate(area); }
    // Repaints an area where the drawing of the page changed: the page's thumbnail no longer
    // shows it either (unless the canvas paints nothing, IgnorePaint).
    void RepaintPageArea(const platform::Rect& area) override;
    // Repaints the whole canvas; something of the page may have changed, so the page's thumbnail
    // no longer shows it (unless the canvas paints nothing, IgnorePaint).
    using FlatUIObject::Invalidate;
    void Invalidate() override;
    // Whether the canvas has been made ready to paint at its present place and size: until it
    // has, the next paint drops the selection (overlay controls would sit where the items were).
    bool IsSettled() const { return mSettledBounds == Bounds(); }

    // --- The selection ----------------------------------------------------------------------

    // The selected page item (a drop zone or a text item). Setting it closes the old overlay
    // control and, while AllowUI, puts the item's new one on the canvas.
    std::shared_ptr<ICanvasItem> SelectedChild() const override { return mSelectedChild.lock(); }
    void SetSelectedChild(const std::shared_ptr<ICanvasItem>& item) override;
    // The selected item when it is a drop zone.
    std::shared_ptr<DropZone> SelectedDZ() const override;
    // The selected image frame; setting it replaces the frame's overlay control the same way.
    std::shared_ptr<ImageFrame> SelectedImage() const override { return mSelectedImage.lock(); }
    void SetSelectedImage(const std::shared_ptr<ImageFrame>& frame) override;

    // The overlay control of the selected item: owned by the canvas's child list alone. Setting
    // it ends the align tool's interaction, closes the old control and adds the new one.
    std::shared_ptr<CanvasSelectionControl> ChildControls() const override { return mChildControls.lock(); }
    void SetChildControls(const std::shared_ptr<CanvasSelectionControl>& control) override;
    // The overlay control of the selected frame, and the loupe: kept by the canvas. Setting one
    // closes the one there (even when it is the same) and adds the new one.
    const std::shared_ptr<ImageFrameControl>& ImageControls() const override { return mImageControls; }
    void SetImageControls(const std::shared_ptr<ImageFrameControl>& control);
    const std::shared_ptr<FlatUIObject>& Loupe() const { return mLoupe; }
    void SetLoupe(const std::shared_ptr<FlatUIObject>& loupe);
    // Makes the loupe shown over this canvas; set by the view that offers one.
    using LoupeMaker = std::function<std::shared_ptr<FlatUIObject>(const std::shared_ptr<OrvixCanvas>&)>;
    void SetLoupeMaker(LoupeMaker maker) { mLoupeMaker = std::move(maker); }

    // --- The tools --------------------------------------------------------------------------

    SelectTool& Selecting() { return *mSelectTool; }
    DropTool& Dropping() { return *mDropTool; }
    AlignTool& Aligning() { return *mAlignTool; }
    TextTool& Texting() { return *mTextTool; }
    // The tool that takes the pointer: the select tool unless another is set. Setting one (nothing
    // gives the select tool back) ends the interaction of the one there.
    CanvasTool& ActiveTool();
    void SetActiveTool(std::shared_ptr<CanvasTool> tool);

    // --- Flags (see CanvasBehaviour) ---------------------------------------------------------

    const CanvasBehaviour& Behaviour() const override { return mBehaviour; }
    bool AllInputSuppressed() const { return mBehaviour.AllInputSuppressed; }
    void SetAllInputSuppressed(bool suppressed) { mBehaviour.AllInputSuppressed = suppressed; }
    bool AllowUI() const { return mBehaviour.AllowUI; }
    void SetAllowUI(bool allow) { mBehaviour.AllowUI = allow; }
    bool DragEnabled() const { return mBehaviour.DragEnabled; }
    void SetDragEnabled(bool enabled) { mBehaviour.DragEnabled = enabled; }
    bool DynamicHeightMode() const override { return mBehaviour.DynamicHeightMode; }
    void SetDynamicHeightMode(bool on) { mBehaviour.DynamicHeightMode = on; }
    bool ExportFileNames() const override { return mBehaviour.ExportFileNames; }
    void SetExportFileNames(bool on) { mBehaviour.ExportFileNames = on; }
    bool ExportMode() const { return mBehaviour.ExportMode; }
    void SetExportMode(bool exportMode) { mBehaviour.ExportMode = exportMode; }
    bool FrameInputSuppressed() const { return mBehaviour.FrameInputSuppressed; }
    void SetFrameInputSuppressed(bool suppressed) { mBehaviour.FrameInputSuppressed = suppressed; }
    bool IgnorePaint() const { return mBehaviour.IgnorePaint; }
    void SetIgnorePaint(bool ignore) { mBehaviour.IgnorePaint = ignore; }
    bool ShowGuides() const { return mBehaviour.ShowGuides; }
    void SetShowGuides(bool show) { mBehaviour.ShowGuides = show; }
    bool SingleDZMode() const { return mBehaviour.SingleDZMode; }
    void SetSingleDZMode(bool on) { mBehaviour.SingleDZMode = on; }
    bool CanSelectDirectChildren() const { return mBehaviour.CanSelectDirectChildren; }
    bool CanSelectImages() const { return mBehaviour.CanSelectImages; }

    // --- Events raised to the owner (see CanvasEvents) ----------------------------------------

    CanvasEvents& Events() override { return mEvents; }
    using ImageBrowserOpener = CanvasEvents::ImageBrowserOpener;
    const ImageBrowserOpener& OpenImageBrowser() const { return mEvents.OpenImageBrowser; }
    void SetImageBrowserOpener(ImageBrowserOpener opener) { mEvents.OpenImageBrowser = std::move(opener); }
    Delegates<int, int>& CanvasClicked() { return mEvents.CanvasClicked; }
    Delegates<int, int>& DoubleClicked() { return mEvents.DoubleClicked; }
    Delegates<>& ItemDropped() { return mEvents.ItemDropped; }
    Delegates<>& ProportionsChanged() { return mEvents.ProportionsChanged; }

    // The window's module state, handed on by the module view that shows the canvas: a zone's
    // menu offers what the active module does with a zone. Nothing for a canvas made elsewhere (a
    // preview, an export, a planner's tile): its zones' menus offer what every module does.
    const ModuleManager* Modules() const { return mModules; }
    void SetModules(const ModuleManager& modules) { mModules = &modules; }

    // --- Drawing and rendering ----------------------------------------------------------------

    // Renders the page into g: the items placed and made ready, then painted in the paint order
    // over `area` (canvas pixels; nothing is the whole canvas). Without a page it logs and draws
    // nothing. After a render in ExportMode the zones lay themselves out for the screen again.
    virtual void Draw(IGraphicsContext& g, const Math::AABB* area);
    // The page drawn into a new picture of width x height (a side below 1 follows the other side
    // in the page's proportions; neither gives the page's own size); nothing when the picture
    // would have no area. The canvas is back at its width and height on every way out. The
    // render lays out and draws a placement of its own of the page's zones, frames and texts
    // (PageItemManager::OwnPlacement): a render for a file, a thumbnail or another size leaves
    // every view's placement, layouts and composed pictures alone. The
    // picture maps the page's own colours as an export into its profile asks
    // (RenderSettings::ExportColours).
    virtual std::shared_ptr<ImageHelper::LargePictureObject> RenderToImage(int width, int height,
                                                                           const Math::AABB* area = nullptr);
    // The page drawn into a new picture of the canvas's own size as the canvas shows it, from its
    // own placement, which keeps what the drawing laid out, composed and badged (Draw); nothing
    // when the canvas has no area. The picture by which a canvas that paints nothing itself shows
    // its page (a planner's tile): what its drops and tooltips read is what it drew.
    std::shared_ptr<ImageHelper::LargePictureObject> RenderShown();
    // The page at its own pixel size from the full-resolution image files, rendered by a private
    // off-screen canvas on a placement of its own of the page's zones, frames and texts
    // (RenderToImage), so this canvas's size, flags, selection and placement of the page stay as
    // they are and nothing of the page's items is written: the interface may paint the page while
    // the render runs on a worker, as long as the page itself is not changed meanwhile. The render
    // switches full resolution on for its own thread alone.
    virtual std::shared_ptr<ImageHelper::LargePictureObject> GetFullResolutionExport();
    // Drops the pictures this canvas's placement composed of the page's zones, frames and texts,
    // and the page's thumbnail; no repaint. Nothing without a page.
    virtual void ClearCaches();

    // --- Guides and descriptors ---------------------------------------------------------------

    // The guides as the layered export writes them. Needs a page.
    virtual std::vector<GuideDescriptor> GetGuidesDescriptor(const PageDescriptorOptions& options);
    // Every item placed on this canvas and brought up to date for its descriptor, on the placement
    // the item manager works on (its own while it plans: PageItemManager::OwnPlacement). Needs a
    // page.
    virtual void PrepareDescriptor();

    // --- Item commands ------------------------------------------------------------------------

    // Clears the selection, the loupe and every tool's interaction, and repaints.
    void DeselectAll() override;
    // The same without the repaint of the canvas: only the closing controls and the drop tool's
    // feedback repaint where they were (the canvas draws nothing else of a selection).
    void ClearSelection() override;
    // Removes the item from the page as one edit of the page, deselecting when it is, or holds,
    // what is selected.
    void DeleteChild(const std::shared_ptr<ICanvasItem>& item) override;
    // Deselects, mirrors the page's zones left to right as one edit (PageEdits::MirrorPage),
    // repaints. Needs a page.
    virtual void FlipPageHorizontally();
    // Moves the item `offset` places in the drawing order (+1 one step forward); nothing for no
    // item or one not on the page. Needs a page.
    virtual void OrderChild(const std::shared_ptr<ICanvasItem>& item, int offset);
    // The photograph becomes the page's background (PageEdits::SetBackgroundImage), or the frame's
    // does, the frame leaving its zone (PageEdits::MakeBackground), each one edit. Need a page; no
    // repaint.
    virtual void SetBackgroundImage(const std::shared_ptr<Image>& image);
    virtual void SetBackgroundImage(const std::shared_ptr<ImageFrame>& frame);
    // Closes the loupe when shown; else deselects and shows a new one.
    virtual void ToggleLoupe();
    // PageEdits::AddImages; a collage canvas limits them.
    PageChange AddImagesToDZ(const std::shared_ptr<DropZone>& zone,
                             std::vector<std::shared_ptr<Image>> images) override;
    // PageEdits::RemoveFrame.
    void DeleteImage(const std::shared_ptr<ImageFrame>& frame) override;
    // DeleteImage of the selected frame, which is then deselected; nothing without one.
    virtual void DeleteSelectedImage();
    // The overlay controls placed over their items again.
    void ResyncControls() override;

protected:
    void Event_Open() override;
    void Event_Close() override;
    // Unless the canvas paints nothing: a canvas moved or resized since it was last made ready
    // drops its selection, the items are placed and made ready (the ones whose areas change
    // repainting), and input suppression ends.
    void Event_PrepareToPaint() override;
    // Only the parts of the page within the areas are painted; nothing changes.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override { return ActiveTool().MouseDown(e); }
    void Event_MouseDrag(const MouseEvent& e) override { ActiveTool().MouseDrag(e); }
    void Event_MouseMove(const MouseEvent& e) override { ActiveTool().MouseMove(e); }
    void Event_MouseUp(const MouseEvent& e) override { ActiveTool().MouseUp(e); }
    void Event_DoubleClick(const MouseEvent& e) override { ActiveTool().DoubleClick(e); }
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override {
        return ActiveTool().ContextMenu(base, point);
    }
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override {
        return ActiveTool().ContextMenuAction(hitItem);
    }
    // The canvas never claims a drag-over: the drop stays open to it.
    bool Event_DragOver(const DragEvent& e) override;
    void Event_DragExit(const DragEvent&) override;
    // What a drag step or a drop reads of the items is placed on this canvas's view as it reads
    // it (PageItemManager::Placing), also on a canvas that paints nothing of its page.
    bool Event_DropObject(const DropEvent& e) override;

    // A page was set (SetPage), before the tools are reset and the selection dropped: a derived
    // canvas lets go of what it kept for the page shown before.
    virtual void Event_PageSet() {}
    // The guide lines over the page, in the paint order, while GuidesShown; all of them on a plain
    // canvas.
    virtual void DrawGuides(IGraphicsContext& g) const { DrawGuideLines(g, true); }
    // The cut band and guide lines over the work area; without the cut band and the safe lines
    // unless withCutAndSafe.
    void DrawGuideLines(IGraphicsContext& g, bool withCutAndSafe) const;
    // Before the page's items are placed and made ready (never without a page): a canvas that
    // shows something over its page brings it to the page first.
    virtual void Event_PrepareItems() {}
    // After the page's items and guides are painted, in exports too: what the canvas shows over
    // the page. Changes nothing.
    virtual void Event_PaintOverPage(IGraphicsContext& /*g*/) const {}
    // The colour the page's background is painted in: the page's own on a plain canvas.
    virtual Color PaintedBackground(const CanvasContent& page) const;
    // The private canvas a full-resolution render draws on: one that draws as this one does (a
    // derived canvas that shows something over its page gives one showing it too), unshared and
    // never opened. A plain canvas here.
    virtual std::shared_ptr<OrvixCanvas> NewRenderingCanvas() const;
    void SetCanSelectDirectChildren(bool on) { mBehaviour.CanSelectDirectChildren = on; }
    void SetCanSelectImages(bool on) { mBehaviour.CanSelectImages = on; }

private:
    // The listener of "image edit complete": every item of the page placed and made ready again,
    // every frame reloaded.
    void OnImageEditedComplete(const std::shared_ptr<EventObject>& event);
    // The items placed and made ready, after Event_PrepareItems.
    void UpdateItems(CanvasItemManager::Areas areas);
    // The paint order over `area`; changes nothing.
    void PaintPage(IGraphicsContext& g, const Math::AABB& area) const;
    // ScaleToWidth and ScaleToHeight: one side set, everything else scaled by its ratio.
    void ScaleBy(double ratio, int width, int height);

    std::weak_ptr<CanvasContent> mPage;
    platform::Rect mWorkArea;
    PageItemManager mItems;
    std::unique_ptr<DropTool> mDropTool;
    std::unique_ptr<SelectTool> mSelectTool;
    std::unique_ptr<AlignTool> mAlignTool;
    std::unique_ptr<TextTool> mTextTool;
    std::shared_ptr<CanvasTool> mActiveTool;

    std::weak_ptr<ICanvasItem> mSelectedChild;
    std::weak_ptr<ImageFrame> mSelectedImage;
    std::weak_ptr<CanvasSelectionControl> mChildControls;
    std::shared_ptr<ImageFrameControl> mImageControls;
    std::shared_ptr<FlatUIObject> mLoupe;
    LoupeMaker mLoupeMaker;
    std::optional<platform::Rect> mSettledBounds;
    bool mListening = false;

    CanvasBehaviour mBehaviour;
    CanvasEvents mEvents;
    const ModuleManager* mModules = nullptr;
    // While kept, the page's item and zone changes are heard (SetPage). Last, so that they go
    // first: no change is heard while the members they reach go.
    std::shared_ptr<void> mPageItemsHeard;
    std::shared_ptr<void> mPageZonesHeard;
};
