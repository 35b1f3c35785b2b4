#pragma once
// The page-editing surface: a flat object that shows one page (CanvasContent) in its work area,
// keeps the selected item and frame with their overlay controls, draws the page with its guide
// lines, renders it off screen, scales it into the space it is given, answers what lies under a
// point and describes the page for the layered export. The album, brander, collage and wall-art
// canvases derive from it and set its behaviour flags when they open.
//
// Coordinates are the canvas's own pixels, origin at its top-left corner: drop zones and text
// items keep their rectangles in them, image frames theirs from their zone's top-left corner.
// The page, the selected item and frame and the look belong to the document and are held weakly:
// a page its project releases reads back as nothing here.
//
// Main thread only, except GetFullResolutionExport (see there). Made with std::make_shared, as
// every flat object.
#include "model/page/CanvasGuideLine.h"
#include "model/page/CanvasItem.h"
#include "model/page/DropZoneInsertionData.h"
#include "model/page/LayerDescriptors.h"
#include "platform/Timer.h"
#include "ui/core/Delegates.h"
#include "ui/core/DragAssistant.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BranderLook;
class CanvasContent;
class CanvasSelectionControl;
class DropZone;
class EventObject;
class Image;
class ImageFrame;
class ImageFrameControl;
namespace ImageHelper {
class LargePictureObject;
}
namespace platform {
class Picture;
}

class OrvixCanvas : public FlatUIObject, public PageCanvas {
public:
    // The work area starts as the canvas's size now (0 x 0 until its owner sizes it); the scaling
    // operations set it.
    OrvixCanvas();

    // Captions of the canvas's contextual menu.
    static std::string kDeleteImage() { return "Remove Image"; }
    static std::string kMakeBackground() { return "Make Background Image"; }

    // --- The page and the selection ---------------------------------------------------------

    // Setting a page (the same one or nothing included) drops the caches of the old page's zones
    // and frames and the cover template, then deselects everything. It neither lays out nor
    // scales: the owner scales the canvas afterwards.
    std::shared_ptr<CanvasContent> Page() const override { return mPage.lock(); }
    void SetPage(const std::shared_ptr<CanvasContent>& page);

    // The selected page item (a drop zone or a text item). Setting it closes the old overlay
    // control and, while AllowUI, puts the item's new one on the canvas.
    std::shared_ptr<ICanvasItem> SelectedChild() const { return mSelectedChild.lock(); }
    void SetSelectedChild(const std::shared_ptr<ICanvasItem>& item);
    // The selected item when it is a drop zone.
    std::shared_ptr<DropZone> SelectedDZ() const;
    // The selected image frame; setting it replaces the frame's overlay control the same way.
    std::shared_ptr<ImageFrame> SelectedImage() const { return mSelectedImage.lock(); }
    void SetSelectedImage(const std::shared_ptr<ImageFrame>& frame);

    // The overlay control of the selected item: owned by the canvas's child list alone. Setting
    // it drops the temporary guides, closes the old control and adds the new one.
    std::shared_ptr<CanvasSelectionControl> ChildControls() const { return mChildControls.lock(); }
    void SetChildControls(const std::shared_ptr<CanvasSelectionControl>& control);
    // The overlay control of the selected frame, and the loupe: kept by the canvas. Setting one
    // closes the one there (even when it is the same) and adds the new one.
    const std::shared_ptr<ImageFrameControl>& ImageControls() const { return mImageControls; }
    void SetImageControls(const std::shared_ptr<ImageFrameControl>& control);
    const std::shared_ptr<FlatUIObject>& Loupe() const { return mLoupe; }
    void SetLoupe(const std::shared_ptr<FlatUIObject>& loupe);
    // Makes the loupe shown over this canvas; set by the view that offers one.
    using LoupeMaker = std::function<std::shared_ptr<FlatUIObject>(const std::shared_ptr<OrvixCanvas>&)>;
    void SetLoupeMaker(LoupeMaker maker) { mLoupeMaker = std::move(maker); }

    // Drop-target feedback of a drag, drawn by the zones. Setting another zone or frame
    // invalidates the zones concerned; setting an insertion with the same zone and rectangle
    // keeps the one there.
    std::shared_ptr<DropZone> HighlightedDZ() const override { return mHighlightedDZ; }
    void SetHighlightedDZ(const std::shared_ptr<DropZone>& zone);
    std::shared_ptr<ImageFrame> HighlightedImage() const override { return mHighlightedImage; }
    void SetHighlightedImage(const std::shared_ptr<ImageFrame>& frame);
    std::optional<DropZoneInsertionData> DropZoneInsert() const override { return mDropZoneInsert; }
    void SetDropZoneInsert(const std::optional<DropZoneInsertionData>& insert);

    // The drop zone and frame of the last press or contextual click.
    const std::shared_ptr<DropZone>& ClickedDZ() const { return mClickedDZ; }
    void SetClickedDZ(std::shared_ptr<DropZone> zone) { mClickedDZ = std::move(zone); }
    const std::shared_ptr<ImageFrame>& ClickedFrame() const { return mClickedFrame; }
    void SetClickedFrame(std::shared_ptr<ImageFrame> frame) { mClickedFrame = std::move(frame); }

    // A look shown in place of the page's own; the page's while none is set or it has gone.
    std::shared_ptr<BranderLook> Look() const;
    // What the brander layer does with a look around every drawing of a page: before, it copies
    // the look's zone settings to the page's zones; after, it draws the look's overlays.
    // Registered at start-up; without one a look draws nothing.
    struct LookPainter {
        std::function<void(BranderLook&, OrvixCanvas&)> PreProcess;
        std::function<void(BranderLook&, OrvixCanvas&, IGraphicsContext&)> PostProcess;
    };
    static void SetLookPainter(LookPainter painter);
    void SetLook(const std::shared_ptr<BranderLook>& look) { mLook = look; }
    // The page's whitespace buffer; needs a page.
    double WhitespaceBuffer() const;

    // --- Flags --------------------------------------------------------------------------------

    // No pointer input: no presses, double clicks, contextual menu, moves or drags.
    bool AllInputSuppressed() const { return mAllInputSuppressed; }
    void SetAllInputSuppressed(bool suppressed) { mAllInputSuppressed = suppressed; }
    // A selection also puts the item's overlay control on the canvas.
    bool AllowUI() const { return mAllowUI; }
    void SetAllowUI(bool allow) { mAllowUI = allow; }
    // Presses and drags feed the drag assistant; drags and drops are taken.
    bool DragEnabled() const { return mDragEnabled; }
    void SetDragEnabled(bool enabled) { mDragEnabled = enabled; }
    // The page's height follows its first drop zone's laid-out height.
    bool DynamicHeightMode() const override { return mDynamicHeightMode; }
    void SetDynamicHeightMode(bool on) { mDynamicHeightMode = on; }
    // Exported frames print their image's file name.
    bool ExportFileNames() const override { return mExportFileNames; }
    void SetExportFileNames(bool on) { mExportFileNames = on; }
    // Items draw their output form and no editing aids; no guides are drawn.
    bool ExportMode() const { return mExportMode; }
    void SetExportMode(bool exportMode) { mExportMode = exportMode; }
    // Read by nothing of the canvas; kept for its owners.
    bool ForceRedraw() const { return mForceRedraw; }
    void SetForceRedraw(bool on) { mForceRedraw = on; }
    // Presses, drags and double clicks are ignored until the end of the next paint.
    bool FrameInputSuppressed() const { return mFrameInputSuppressed; }
    void SetFrameInputSuppressed(bool suppressed) { mFrameInputSuppressed = suppressed; }
    // Painting draws nothing.
    bool IgnorePaint() const { return mIgnorePaint; }
    void SetIgnorePaint(bool ignore) { mIgnorePaint = ignore; }
    // A drag carries the pressed frame out of its place (set by the image drag).
    bool MakeDragItem() const { return mMakeDragItem; }
    void SetMakeDragItem(bool on) { mMakeDragItem = on; }
    bool ShowGuides() const { return mShowGuides; }
    void SetShowGuides(bool show) { mShowGuides = show; }
    // The page works with one drop zone that takes every drop (made when missing).
    bool SingleDZMode() const { return mSingleDZMode; }
    void SetSingleDZMode(bool on) { mSingleDZMode = on; }
    // A picture of the guide lines some owners keep here; the canvas does not use it.
    const std::shared_ptr<platform::Picture>& CachedGuidesImage() const { return mCachedGuidesImage; }
    void SetCachedGuidesImage(std::shared_ptr<platform::Picture> picture) {
        mCachedGuidesImage = std::move(picture);
    }

    // --- Events raised to the owner -----------------------------------------------------------

    // A press the canvas took, after the selection (canvas pixels).
    Delegates<int, int>& CanvasClicked() { return mCanvasClicked; }
    // A double click that opened no image browser.
    Delegates<int, int>& DoubleClicked() { return mDoubleClicked; }
    // A completed drop.
    Delegates<>& ItemDropped() { return mItemDropped; }
    // A drop onto a zone of a canvas in DynamicHeightMode, before ItemDropped.
    Delegates<>& ProportionsChanged() { return mProportionsChanged; }

    // --- Geometry and scaling -----------------------------------------------------------------

    int Width() const override { return FlatUIObject::Width(); }
    int Height() const override { return FlatUIObject::Height(); }
    using FlatUIObject::Invalidate;
    void Invalidate() override { FlatUIObject::Invalidate(); }
    // Where the page lies, in canvas pixels; everything on the page is placed relative to it.
    platform::Rect WorkArea() const override { return mWorkArea; }
    void SetWorkArea(const platform::Rect& area) { mWorkArea = area; }
    // The longer and the shorter side of the work area: the unit of proportional spacings.
    virtual int MaxWH() const;
    int MinWH() const override;

    // The canvas and its work area at the page's own pixel size (the look's extension and
    // square shape added); without a page the work area covers the canvas as it is.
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
    // Lays the album page out by the preset and deselects; logged and ignored for other pages.
    virtual void PageLayout(GlobalDefs::EnumPageLayoutPreset preset);

    // --- Drawing and rendering ----------------------------------------------------------------

    // The page's background over the whole canvas, its items in order (the last on top), then,
    // while ShowGuides and not exporting, the cover template or the cut band and guide lines,
    // then the look's overlays. `area` (canvas pixels; nothing is the whole canvas) is handed to
    // the items. Without a page it logs and draws nothing.
    virtual void Draw(IGraphicsContext& g, const Math::AABB* area);
    // The page drawn into a new picture of width x height (a side below 1 follows the other side
    // in the page's proportions; neither gives the page's own size); nothing when the picture
    // would have no area. The canvas is back at its width and height on every way out.
    virtual std::shared_ptr<ImageHelper::LargePictureObject> RenderToImage(int width, int height,
                                                                           const Math::AABB* area = nullptr);
    // The page at its own pixel size from the full-resolution image files, rendered by a private
    // off-screen canvas, so this canvas's size, flags and selection stay as they are. The render
    // switches full resolution on for its own thread alone. Safe on a worker only while the main
    // thread leaves the page alone.
    virtual std::shared_ptr<ImageHelper::LargePictureObject> GetFullResolutionExport();
    // Drops the cached renderings of the page's zones and frames and of its text items' saved
    // copies, and the page's thumbnail; no repaint. Nothing without a page.
    virtual void ClearCaches();

    // --- Hit testing (canvas pixels) ----------------------------------------------------------

    // The front-most page item containing the point; nothing without a page or a hit.
    std::shared_ptr<ICanvasItem> GetChildAt(int x, int y) const;
    // The front-most drop zone containing the point (any point in SingleDZMode), background
    // zones passed over when skipBackground. In SingleDZMode a page without one gets a new zone
    // over the whole page.
    std::shared_ptr<DropZone> GetDropZoneAt(int x, int y, bool skipBackground);
    // The frame under the point in the front-most zone under it.
    std::shared_ptr<ImageFrame> GetImageFrameAt(int x, int y);
    // Frames of every drop zone of the page, empty ones included.
    virtual int ImageCount() const;

    // --- Guides and descriptors ---------------------------------------------------------------

    // A new list of new guide lines at every call; none on a plain canvas.
    virtual std::vector<CanvasGuideLine> GetGuides() const { return {}; }
    // The guides as the layered export writes them; none on an album cover. Needs a page.
    virtual std::vector<GuideDescriptor> GetGuidesDescriptor(const PageDescriptorOptions& options);
    // The album page at its own pixel size described for the layered export, with its guides
    // when the options ask; nothing for other pages. The canvas keeps its size and flags.
    virtual std::optional<SpreadDescriptor> GetPageDescriptor(const PageDescriptorOptions& options);
    // Every item placed on this canvas and brought up to date for its descriptor. Needs a page.
    virtual void PrepareDescriptor();

    // --- Item commands ------------------------------------------------------------------------

    // Clears the selection, the loupe, the clicked and highlighted items, and repaints.
    virtual void DeselectAll();
    // Whether the canvas has painted at its present place and size: until it has, the next paint
    // drops the selection.
    bool HasPaintedInPlace() const { return mLastPaintedSize == Bounds(); }
    // Removes the item from the page, deselecting when it is, or holds, what is selected.
    virtual void DeleteChild(const std::shared_ptr<ICanvasItem>& item);
    // Deselects, mirrors the page's zones left to right, repaints. Needs a page.
    virtual void FlipPageHorizontally();
    // Moves the item `offset` places in the drawing order (+1 one step forward); nothing for no
    // item or one not on the page. Needs a page.
    virtual void OrderChild(const std::shared_ptr<ICanvasItem>& item, int offset);
    // The image, or the frame, into the page's background zone. Need a page; no repaint.
    virtual void SetBackgroundImage(const std::shared_ptr<Image>& image);
    virtual void SetBackgroundImage(const std::shared_ptr<ImageFrame>& frame);
    // Closes the loupe when shown; else deselects and shows a new one.
    virtual void ToggleLoupe();
    // Whether drops may insert frames or images into the zone; always on a plain canvas.
    virtual bool ValidateCanInsertIntoDZ(const std::shared_ptr<DropZone>& zone);
    // The overlay controls placed over their items again.
    void ResyncControls() override;

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // A new size takes effect at the next paint, which drops the selection.
    void Event_Resized() override {}

    // The album canvas's hooks: the cover template picture shown over an album cover, whether the
    // page is an album page the layered export describes, its description, and its layout by a
    // preset. The plain canvas has no template, describes no page and lays out nothing.
    virtual std::shared_ptr<platform::Picture> CoverTemplate() const { return nullptr; }
    virtual bool DescribesPage() const { return false; }
    virtual SpreadDescriptor DescribePage(const PageDescriptorOptions& options);
    virtual bool LaysOutPage(GlobalDefs::EnumPageLayoutPreset preset);

    bool CanSelectBranderObjects() const { return mCanSelectBranderObjects; }
    void SetCanSelectBranderObjects(bool on) { mCanSelectBranderObjects = on; }
    bool CanSelectDirectChildren() const { return mCanSelectDirectChildren; }
    void SetCanSelectDirectChildren(bool on) { mCanSelectDirectChildren = on; }
    bool CanSelectImages() const { return mCanSelectImages; }
    void SetCanSelectImages(bool on) { mCanSelectImages = on; }
    bool SwapImages() const { return mSwapImages; }
    void SetSwapImages(bool on) { mSwapImages = on; }
    const std::optional<platform::Point>& DragHoverPoint() const { return mDragHoverPoint; }
    void SetDragHoverPoint(std::optional<platform::Point> point) { mDragHoverPoint = point; }
    const std::shared_ptr<platform::Picture>& CoverTemplateCache() const { return mCoverTemplateCache; }
    // Temporary guides shown while an item is moved.
    const std::optional<CanvasGuideLine>& TempGuideH() const { return mTempGuideH; }
    void SetTempGuideH(std::optional<CanvasGuideLine> guide) { mTempGuideH = std::move(guide); }
    const std::optional<CanvasGuideLine>& TempGuideV() const { return mTempGuideV; }
    void SetTempGuideV(std::optional<CanvasGuideLine> guide) { mTempGuideV = std::move(guide); }

private:
    // The page type of album covers, which show no cut band or safe lines and export no guides.
    static constexpr const char* kCoverPageType = "AlbumCover";
    static LookPainter& RegisteredLookPainter();

    std::shared_ptr<OrvixCanvas> Self();
    // The listener of "image edit complete": every zone of the page placed and laid out again,
    // every frame reloaded.
    void OnImageEditedComplete(const std::shared_ptr<EventObject>& event);
    // The cut band and guide lines, or the cover template, over the page.
    void DrawGuides(IGraphicsContext& g, CanvasContent& page);
    // Each item of the page placed on this canvas, then handed to `action`. Items may change the
    // list meanwhile: its size is read again at every step.
    void ForEachPlacedItem(CanvasContent& page, const std::function<void(ICanvasItem&)>& action);
    // ScaleToWidth and ScaleToHeight: one side set, everything else scaled by its ratio.
    void ScaleBy(double ratio, int width, int height);

    std::weak_ptr<CanvasContent> mPage;
    std::weak_ptr<ICanvasItem> mSelectedChild;
    std::weak_ptr<ImageFrame> mSelectedImage;
    std::weak_ptr<CanvasSelectionControl> mChildControls;
    std::shared_ptr<ImageFrameControl> mImageControls;
    std::shared_ptr<FlatUIObject> mLoupe;
    LoupeMaker mLoupeMaker;
    std::shared_ptr<DropZone> mHighlightedDZ;
    std::shared_ptr<ImageFrame> mHighlightedImage;
    std::optional<DropZoneInsertionData> mDropZoneInsert;
    std::shared_ptr<DropZone> mClickedDZ;
    std::shared_ptr<ImageFrame> mClickedFrame;
    std::weak_ptr<BranderLook> mLook;
    std::optional<CanvasGuideLine> mTempGuideH;
    std::optional<CanvasGuideLine> mTempGuideV;
    std::shared_ptr<platform::Picture> mCoverTemplateCache;
    std::shared_ptr<platform::Picture> mCachedGuidesImage;
    std::optional<platform::Rect> mLastPaintedSize;
    std::optional<platform::Point> mDragHoverPoint;
    platform::Rect mWorkArea;
    bool mListening = false;

    bool mAllInputSuppressed = false;
    bool mAllowUI = true;
    bool mCanSelectBranderObjects = false;
    bool mCanSelectDirectChildren = true;
    bool mCanSelectImages = true;
    bool mDragEnabled = true;
    bool mDynamicHeightMode = false;
    bool mExportFileNames = false;
    bool mExportMode = false;
    bool mForceRedraw = false;
    bool mFrameInputSuppressed = false;
    bool mIgnorePaint = false;
    bool mMakeDragItem = false;
    bool mShowGuides = false;
    bool mSingleDZMode = false;
    bool mSwapImages = false;

    Delegates<int, int> mCanvasClicked;
    Delegates<int, int> mDoubleClicked;
    Delegates<> mItemDropped;
    Delegates<> mProportionsChanged;

public:
    // Pointer, drag and drop, alignment and snapping

    // --- Pointer and deletion -----------------------------------------------------------------

    // Removes the frame from its zone (its line shrinking, or going with its last frame), or the
    // whole background zone when the frame is the background's; repaints and tells the project
    // that image placements changed. No undo step, and the zone is not invalidated: the caller
    // does both. Nothing for a frame without a zone or one its zone does not hold.
    virtual void DeleteImage(const std::shared_ptr<ImageFrame>& frame);
    // DeleteImage of the selected frame, which is then deselected; nothing without one.
    virtual void DeleteSelectedImage();
    // The length of the canvas's diagonal in pixels.
    virtual double DiagonalLength() const;
    // Opens the image browser on all the project's images, showing one; registered at start-up
    // by the application. Without one a double click on an image opens nothing.
    using ImageBrowserOpener = std::function<void(const std::vector<std::shared_ptr<Image>>& images,
                                                  const std::shared_ptr<Image>& shown)>;
    static void SetImageBrowserOpener(ImageBrowserOpener opener);
    // The overlay control of the brander object (logo, text, colour bar) of a look under a point;
    // registered by the brander layer. Without one a press picks no brander object.
    using BranderControlFinder =
        std::function<std::shared_ptr<CanvasSelectionControl>(BranderLook& look, int x, int y)>;
    static void SetBranderControlFinder(BranderControlFinder finder);

    // --- Image drag and drop ------------------------------------------------------------------

    // Places several dropped images in the zone (empty frames first); answers whether they were
    // placed. A collage canvas limits them.
    virtual bool AddImagesToDZ(const std::shared_ptr<DropZone>& zone,
                               std::vector<std::shared_ptr<Image>> images);
    // One step of a drag over the canvas (or of the pressed frame on it): pans the pressed frame
    // while the pointer is over it, else shows where the images or frame would land. When the
    // pointer then rests, the hover timer turns the drop into a swap (ChangeDropMode).
    void Drag(int x, int y, const std::vector<std::shared_ptr<Image>>* images,
              const std::shared_ptr<ImageFrame>& frame);
    // The hover timer's action: the drop swaps with the frame under the pointer.
    void ChangeDropMode();
    // How long a drag rests before it turns into a swap, in milliseconds.
    inline static constexpr int kDragHoverDelay = 1000;
    const platform::Timer& DragHoverTimer() const { return *mDragHoverTimer; }

    // --- Drop-target feedback -----------------------------------------------------------------

    // Outlines the zone under the point (nothing when none), for several images.
    void HighlightDropZoneForAdd(int x, int y);
    // Chooses the insertion point under the point in the zone there, for one image or frame;
    // nothing changes when the point is on none.
    void HighlightImageForSwap(int x, int y);

    // --- Alignment and item dragging ----------------------------------------------------------

    // Moves the item within the free space around it: "Center", "CenterH" (vertically only),
    // "CenterV" (horizontally only), "Top", "Bottom", "Left" or "Right"; other text moves
    // nothing. A zone loses its guide attachments either way, the temporary guides go and the
    // overlay controls follow. No undo step and no repaint: the callers do those.
    virtual void AlignChild(const std::shared_ptr<ICanvasItem>& item, const std::string& keyword);
    void CenterChild(const std::shared_ptr<ICanvasItem>& item) { AlignChild(item, "Center"); }
    void LeftAlignChild(const std::shared_ptr<ICanvasItem>& item) { AlignChild(item, "Left"); }
    void RightAlignChild(const std::shared_ptr<ICanvasItem>& item) { AlignChild(item, "Right"); }
    // Puts the item an overlay control moves or resizes at (x, y, width, height), its edges or
    // centre snapped within 7 pixels to other zones and guides (not while Control or Option is
    // held) and kept in the work area, and repaints. A zone records the guides its moved edges
    // now lie on and takes the spacing of a zone it snapped to for the rest of the drag.
    virtual void DragChildTo(const std::shared_ptr<ICanvasItem>& item, double x, double y, double width,
                             double height);

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseMove(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_DoubleClick(const MouseEvent& e) override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;
    bool Event_DragOver(const DragEvent& e) override;
    void Event_DragExit(const DragEvent& e) override;
    bool Event_DropObject(const DropEvent& e) override;

    // The drag assistant's callbacks: a drag step of the pressed frame past the tolerance starts
    // the platform drag that carries it out; every 15 ms the drag step runs.
    void BeginDrag(int x, int y);
    void MidDrag(int x, int y);

private:
    DragAssistant& Assistant();
    // The frame of the drop's payload and what it becomes; see OrvixCanvasDrop.cpp.
    std::optional<DragPayload::Result> DropFrame(const std::shared_ptr<ImageFrame>& payload,
                                                 std::shared_ptr<DropZone> target,
                                                 const std::shared_ptr<ImageFrame>& hovered,
                                                 const std::optional<DropZoneInsertionData>& insert);
    void FinishDrop(const std::shared_ptr<DropZone>& target, bool images);

    std::unique_ptr<DragAssistant> mDragAssistant;
    std::unique_ptr<platform::Timer> mDragHoverTimer = std::make_unique<platform::Timer>();
};
