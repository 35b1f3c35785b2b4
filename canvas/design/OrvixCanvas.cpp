#include "canvas/design/OrvixCanvas.h"

#include "canvas/controls/CanvasSelectionControl.h"
#include "canvas/controls/ImageFrameControl.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"

#include <algorithm>

namespace {

// The cached renderings of a zone and its frames; the zone lays itself out again when next drawn.
void DropZoneCaches(DropZone& zone) {
    zone.LayoutInvalid = true;
    zone.ImagesCache = nullptr;
    zone.SetDropShadowCache(nullptr);
    for (const auto& frame : zone.ImageFrames)
        if (frame)
            frame->SetImageCache(nullptr);
}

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

OrvixCanvas::OrvixCanvas() : mWorkArea{0, 0, FlatUIObject::Width(), FlatUIObject::Height()} {}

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

// --- The page and the selection ---------------------------------------------------------------

void OrvixCanvas::SetPage(const std::shared_ptr<CanvasContent>& page) {
    if (const auto old = Page())
        for (const auto& item : old->Children)
            if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
                DropZoneCaches(*zone);
    mPage = page;
    mCoverTemplateCache = nullptr;
    DeselectAll();
}

void OrvixCanvas::SetSelectedChild(const std::shared_ptr<ICanvasItem>& item) {
    SetChildControls(nullptr);
    if (item && mAllowUI)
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
    if (frame && mAllowUI) {
        SetImageControls(std::dynamic_pointer_cast<ImageFrameControl>(frame->GetUiControls()));
        if (mImageControls)
            mImageControls->SetIFrameCanvas(Self());
    }
    mSelectedImage = frame;
}

void OrvixCanvas::SetChildControls(const std::shared_ptr<CanvasSelectionControl>& control) {
    mTempGuideH.reset();
    mTempGuideV.reset();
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

void OrvixCanvas::SetHighlightedDZ(const std::shared_ptr<DropZone>& zone) {
    if (zone == mHighlightedDZ)
        return;
    const auto old = std::exchange(mHighlightedDZ, zone);
    if (old)
        old->Invalidate();
    if (zone)
        zone->Invalidate();
}

void OrvixCanvas::SetHighlightedImage(const std::shared_ptr<ImageFrame>& frame) {
    if (frame == mHighlightedImage)
        return;
    const auto old = std::exchange(mHighlightedImage, frame);
    if (old)
        if (const auto zone = old->ParentDZ())
            zone->Invalidate();
    if (frame)
        if (const auto zone = frame->ParentDZ())
            zone->Invalidate();
}

void OrvixCanvas::SetDropZoneInsert(const std::optional<DropZoneInsertionData>& insert) {
    const auto target = [](const std::optional<DropZoneInsertionData>& data) {
        return data ? data->TargetDZ : nullptr;
    };
    const auto rect = [](const std::optional<DropZoneInsertionData>& data) {
        return data ? data->HighlightRect : platform::Rect{};
    };
    if (target(insert) == target(mDropZoneInsert) && rect(insert) == rect(mDropZoneInsert))
        return;
    if (target(mDropZoneInsert))
        Invalidate();
    mDropZoneInsert = insert;
}

std::shared_ptr<BranderLook> OrvixCanvas::Look() const {
    if (auto look = mLook.lock())
        return look;
    const auto page = Page();
    return page ? page->Look() : nullptr;
}

double OrvixCanvas::WhitespaceBuffer() const {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return 0;
    return page->GetWhitespaceBuffer();
}

// --- Painting and caches ----------------------------------------------------------------------

void OrvixCanvas::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mIgnorePaint)
        return;
    const auto page = Page();
    if (!page)
        return;
    // A moved or resized canvas drops its selection: the overlay controls sit where the items
    // were.
    const platform::Rect bounds = Bounds();
    if (mLastPaintedSize != bounds)
        DeselectAll();
    mLastPaintedSize = bounds;
    Draw(g, nullptr);
    page->SetThumbnail(nullptr);
    mFrameInputSuppressed = false;
}

void OrvixCanvas::ClearCaches() {
    const auto page = Page();
    if (!page)
        return;
    page->SetThumbnail(nullptr);
    for (const auto& item : page->Children) {
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
            DropZoneCaches(*zone);
            for (const auto& frame : zone->ImageFrames)
                if (frame)
                    frame->SetImageCacheTexture(nullptr);
        } else if (const auto text = std::dynamic_pointer_cast<CanvasText>(item)) {
            text->SetCachedCopy(nullptr);
        }
    }
}

void OrvixCanvas::OnImageEditedComplete(const std::shared_ptr<EventObject>&) {
    Invalidate();
    const auto page = Page();
    if (!page)
        return;
    const auto self = Self();
    for (const auto& item : page->Children) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (!zone)
            continue;
        zone->SetParentCanvas(self);
        zone->Invalidate();
        for (const auto& frame : zone->ImageFrames) {
            if (!frame)
                continue;
            frame->SetParentDZ(zone);
            frame->Invalidate();
        }
    }
}

// --- Item commands ----------------------------------------------------------------------------

void OrvixCanvas::DeselectAll() {
    SetSelectedImage(nullptr);
    SetSelectedChild(nullptr);
    SetLoupe(nullptr);
    mClickedDZ = nullptr;
    mClickedFrame = nullptr;
    SetHighlightedDZ(nullptr);
    SetHighlightedImage(nullptr);
    Invalidate();
}

void OrvixCanvas::DeleteChild(const std::shared_ptr<ICanvasItem>& item) {
    const auto page = Page();
    if (!item || AppLog::NilTestFailed(this, page, "Page"))
        return;
    std::erase(page->Children, item);
    // The selected frame goes with its zone: a control left on it would edit a frame no longer
    // on the page.
    const auto selectedImage = SelectedImage();
    const bool holdsSelectedImage = selectedImage && selectedImage->ParentDZ() &&
                                    std::static_pointer_cast<ICanvasItem>(selectedImage->ParentDZ()) == item;
    if (SelectedChild() == item || holdsSelectedImage)
        DeselectAll();
    Invalidate();
    if (EventManager::Current())
        FireSimpleEvent(EventIds::kImagePlacementChanged);
}

void OrvixCanvas::FlipPageHorizontally() {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    DeselectAll();
    page->FlipHorizontally();
    Invalidate();
}

void OrvixCanvas::OrderChild(const std::shared_ptr<ICanvasItem>& item, int offset) {
    if (!item)
        return;
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    if (std::find(page->Children.begin(), page->Children.end(), item) == page->Children.end())
        return;
    page->OrderChild(item, offset);
    Invalidate();
}

void OrvixCanvas::SetBackgroundImage(const std::shared_ptr<Image>& image) {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    page->SetBackgroundImage(image);
}

void OrvixCanvas::SetBackgroundImage(const std::shared_ptr<ImageFrame>& frame) {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    page->SetBackgroundImage(frame);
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

bool OrvixCanvas::ValidateCanInsertIntoDZ(const std::shared_ptr<DropZone>&) {
    return true;
}

void OrvixCanvas::ResyncControls() {
    if (const auto control = ChildControls())
        control->ResyncPosition();
    if (mImageControls)
        mImageControls->ResyncPosition();
}
