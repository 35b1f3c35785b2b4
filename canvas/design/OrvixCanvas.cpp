#include "canvas/design/OrvixCanvas.h"

#include "canvas/controls/CanvasSelectionControl.h"
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/AlignTool.h"
#include "canvas/design/DropTool.h"
#include "canvas/design/SelectTool.h"
#include "canvas/design/TextTool.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/DropEdits.h"
#include "model/page/ImageFrame.h"
#include "model/page/ItemEdits.h"
#include "model/page/PageEdits.h"

#include <algorithm>

namespace {

// The canvas keeps the control, and its child list shows it: the old one is closed, even when it
// comes again, and the new one added.
template <typename T>
void ReplaceKeptChild(FlatUIObject& canvas, std::shared_ptr<T>& kept, const std::shared_ptr<T>& control) {
    if (kept)
        kept->Close();
    if (control)
        canvas.AddChild(control);
    kept = control;
}

} // namespace

OrvixCanvas::OrvixCanvas()
    : mWorkArea{0, 0, FlatUIObject::Width(), FlatUIObject::Height()},
      mItems(*this, [this] { return PageSurface(); }), mDropTool(std::make_unique<DropTool>(*this)),
      mSelectTool(std::make_unique<SelectTool>(*this, *mDropTool)),
      mAlignTool(std::make_unique<AlignTool>(*this)),
      mTextTool(std::make_unique<TextTool>(*this, *mAlignTool)) {}

OrvixCanvas::~OrvixCanvas() = default;

std::shared_ptr<PageCanvas> OrvixCanvas::PageSurface() const {
    return std::dynamic_pointer_cast<OrvixCanvas>(
        std::const_pointer_cast<FlatUIObject>(weak_from_this().lock()));
}

std::shared_ptr<OrvixCanvas> OrvixCanvas::Self() {
    return std::dynamic_pointer_cast<OrvixCanvas>(shared_from_this());
}

void OrvixCanvas::Event_Open() {
    // The bus holds listeners weakly, and a listener needs the canvas shared: it is registered
    // at the first opening rather than in the constructor. A canvas of a run without a bus (a
    // tool drawing pages) listens to nothing.
    if (mListening || !EventManager::Current())
        return;
    mListening = true;
    AddEventListener(EventIds::kImageEditedComplete, &OrvixCanvas::OnImageEditedComplete, false);
}

void OrvixCanvas::Event_Close() {
    SetPage(nullptr);
}

void OrvixCanvas::Event_PrepareToPaint() {
    if (mBehaviour.IgnorePaint || !Page())
        return;
    if (mSettledBounds != Bounds())
        DeselectAll();
    mSettledBounds = Bounds();
    UpdateItems(CanvasItemManager::Areas::Repainted);
    mBehaviour.FrameInputSuppressed = false;
}

// --- The page ------------------------------------------------------------------------------------

void OrvixCanvas::SetPage(const std::shared_ptr<CanvasContent>& page) {
    // What this canvas composed of the page it leaves goes; a canvas that placed nothing of it
    // (one that described or rendered it on a placement of its own) leaves the page's zones as
    // the views showing them left them.
    if (mItems.PlacedAny())
        mItems.DropZoneCaches();
    mItems.ForgetPage();
    mPage = page;
    // A change to one of the page's items, made through whatever placed it last, repaints here;
    // an edit made here was shown here already.
    mPageItemsHeard = page ? page->ListenToItems([this](ICanvasItem& item) {
        if (mItems.TellingPage())
            return;
        ItemChanged(item);
        ResyncControls();
    })
                           : nullptr;
    // Zones the page gets or loses, however it does (a layout, an undo, the automatic design, a
    // text added), or zones flipped: the placements of items gone go, and a canvas that shows
    // only repaints. A canvas that paints nothing itself (a planner's tile, whose page kind draws
    // the page from its thumbnail) repaints whole, so its tile draws the page anew.
    mPageZonesHeard = page ? page->ListenToZones([this] {
        mItems.PlaceZones();
        if (mBehaviour.IgnorePaint)
            Invalidate();
    })
                           : nullptr;
    Event_PageSet();
    for (CanvasTool* tool :
         {static_cast<CanvasTool*>(mSelectTool.get()), static_cast<CanvasTool*>(mDropTool.get()),
          static_cast<CanvasTool*>(mAlignTool.get()), static_cast<CanvasTool*>(mTextTool.get())})
        tool->Reset();
    if (mActiveTool)
        mActiveTool->Reset();
    DeselectAll();
}

double OrvixCanvas::WhitespaceBuffer() const {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return 0;
    return page->GetWhitespaceBuffer();
}

// --- The items ----------------------------------------------------------------------------------

std::shared_ptr<DropZone> OrvixCanvas::NewSingleZone() {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return nullptr;
    auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    mItems.Placing(zone);
    return zone;
}

void OrvixCanvas::Invalidate() {
    if (const auto page = Page(); page && !mBehaviour.IgnorePaint)
        page->SetThumbnail(nullptr);
    FlatUIObject::Invalidate();
}

void OrvixCanvas::RepaintPageArea(const platform::Rect& area) {
    if (const auto page = Page(); page && !mBehaviour.IgnorePaint)
        page->SetThumbnail(nullptr);
    RepaintArea(area);
}

void OrvixCanvas::OnImageEditedComplete(const std::shared_ptr<EventObject>&) {
    // The photographs changed on their disk: what this canvas composed of them goes, and the page's
    // thumbnail with it (a planner's tile shows the page through it).
    if (const auto page = Page())
        page->SetThumbnail(nullptr);
    mItems.DropZoneCaches();
    Invalidate();
}

// --- The selection ------------------------------------------------------------------------------

void OrvixCanvas::SetSelectedChild(const std::shared_ptr<ICanvasItem>& item) {
    SetChildControls(nullptr);
    if (item && mBehaviour.AllowUI)
        SetChildControls(std::dynamic_pointer_cast<CanvasSelectionControl>(item->GetUiControls()));
    mSelectedChild = item;
}

std::shared_ptr<DropZone> OrvixCanvas::SelectedDZ() const {
    const auto item = SelectedChild();
    if (!item || item->CanvasItemType() != GlobalDefs::EnumCanvasItemType::DropZone)
        return nullptr;
    return std::dynamic_pointer_cast<DropZone>(item);
}

void OrvixCanvas::SetSelectedImage(const std::shared_ptr<ImageFrame>& frame) {
    SetImageControls(nullptr);
    if (frame && mBehaviour.AllowUI) {
        SetImageControls(std::dynamic_pointer_cast<ImageFrameControl>(frame->GetUiControls()));
        if (mImageControls)
            mImageControls->SetIFrameCanvas(Self());
    }
    mSelectedImage = frame;
}

void OrvixCanvas::SetChildControls(const std::shared_ptr<CanvasSelectionControl>& control) {
    mAlignTool->Reset();
    mTextTool->Reset();
    if (const auto old = mChildControls.lock())
        old->Close();
    if (control)
        AddChild(control);
    mChildControls = control;
}

void OrvixCanvas::SetImageControls(const std::shared_ptr<ImageFrameControl>& control) {
    ReplaceKeptChild(*this, mImageControls, control);
}

void OrvixCanvas::SetLoupe(const std::shared_ptr<FlatUIObject>& loupe) {
    ReplaceKeptChild(*this, mLoupe, loupe);
}

CanvasTool& OrvixCanvas::ActiveTool() {
    return mActiveTool ? *mActiveTool : *mSelectTool;
}

bool OrvixCanvas::Event_DragOver(const DragEvent& e) {
    mDropTool->DragOver(e);
    return false;
}

void OrvixCanvas::Event_DragExit(const DragEvent&) {
    mDropTool->DragExit();
}

bool OrvixCanvas::Event_DropObject(const DropEvent& e) {
    return mDropTool->Drop(e);
}

void OrvixCanvas::SetActiveTool(std::shared_ptr<CanvasTool> tool) {
    ActiveTool().Reset();
    mActiveTool = std::move(tool);
}

// --- Item commands ------------------------------------------------------------------------------

void OrvixCanvas::DeselectAll() {
    ClearSelection();
    Invalidate();
}

void OrvixCanvas::ClearSelection() {
    SetSelectedImage(nullptr);
    SetSelectedChild(nullptr);
    SetLoupe(nullptr);
    mSelectTool->Reset();
    mDropTool->SetHighlightedZone(nullptr);
}

void OrvixCanvas::DeleteChild(const std::shared_ptr<ICanvasItem>& item) {
    const auto page = Page();
    if (!item || AppLog::NilTestFailed(this, page, "Page"))
        return;
    const auto shown = mItems.Placing(item);
    if (!shown || !PageEdits::RemoveItem(*page, item, *shown, View()).Made)
        return;
    // The selected frame goes with its zone: a control left on it would edit a frame no longer
    // on the page.
    const auto selectedImage = SelectedImage();
    const bool holdsSelectedImage = selectedImage && selectedImage->ParentDZ() &&
                                    std::static_pointer_cast<ICanvasItem>(selectedImage->ParentDZ()) == item;
    if (SelectedChild() == item || holdsSelectedImage)
        DeselectAll();
    Invalidate();
    if (EventManager::Current())
        FireSimpleEvent(EventIds::kImageRefsChanged);
}

void OrvixCanvas::FlipPageHorizontally() {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    DeselectAll();
    PageEdits::MirrorPage(*page);
    Invalidate();
}

void OrvixCanvas::OrderChild(const std::shared_ptr<ICanvasItem>& item, int offset) {
    if (!item)
        return;
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    if (std::find(page->Children().begin(), page->Children().end(), item) == page->Children().end())
        return;
    // The item's place among the page's items is the page's: its edit takes the undo step.
    if (const auto shown = mItems.Placing(item))
        PageEdits::OrderItem(*page, item, offset, *shown, View());
    Invalidate();
}

void OrvixCanvas::SetBackgroundImage(const std::shared_ptr<Image>& image) {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    PageEdits::SetBackgroundImage(*page, image);
}

void OrvixCanvas::SetBackgroundImage(const std::shared_ptr<ImageFrame>& frame) {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    PageEdits::MakeBackground(*page, frame);
}

void OrvixCanvas::ToggleLoupe() {
    if (mLoupe) {
        SetLoupe(nullptr);
        return;
    }
    DeselectAll();
    if (AppLog::NilTestFailed(this, !mLoupeMaker, "LoupeMaker"))
        return;
    SetLoupe(mLoupeMaker(Self()));
}

PageChange OrvixCanvas::AddImagesToDZ(const std::shared_ptr<DropZone>& zone,
                                      std::vector<std::shared_ptr<Image>> images) {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return {};
    return PageEdits::AddImages(*page, zone, std::move(images));
}

void OrvixCanvas::DeleteImage(const std::shared_ptr<ImageFrame>& frame) {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page") || !PageEdits::RemoveFrame(*page, frame).Made)
        return;
    Invalidate();
    FireSimpleEvent(EventIds::kImageRefsChanged);
}

void OrvixCanvas::DeleteSelectedImage() {
    const auto frame = SelectedImage();
    if (!frame)
        return;
    DeleteImage(frame);
    SetSelectedImage(nullptr);
}

void OrvixCanvas::ResyncControls() {
    if (const auto control = ChildControls())
        control->ResyncPosition();
    if (mImageControls)
        mImageControls->ResyncPosition();
}
