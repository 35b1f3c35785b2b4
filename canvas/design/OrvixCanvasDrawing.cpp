// The design canvas's drawing: the paint order (the page with its items, the guide overlays, what
// a derived canvas shows over the page and the tools' decorations) over the areas to repaint, and
// the renders of the page into large pictures.
#include "canvas/design/OrvixCanvas.h"

#include "canvas/design/AlignTool.h"
#include "canvas/design/DropTool.h"
#include "canvas/design/TextTool.h"

#include "core/drawing/ClippedContext.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/project/ProjectContext.h"
#include "platform/Graphics.h"
#include "platform/MainThread.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

#include <cmath>

namespace {

using G = GlobalDefs::EnumGuideType;

constexpr platform::Colour kCutBandColour = 0xDDFF0000;
constexpr platform::Colour kSafeLineColour = 0x40F0B0;
constexpr platform::Colour kCanvasGuideLineColour = 0x36ABE9;

} // namespace

// --- Keeping the items up to date ---------------------------------------------------------------

void OrvixCanvas::UpdateItems(CanvasItemManager::Areas areas) {
    if (Page())
        Event_PrepareItems();
    mItems.Update(areas);
}

// --- Painting -----------------------------------------------------------------------------------

void OrvixCanvas::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    if (mBehaviour.IgnorePaint || !Page())
        return;
    ClippedContext::PaintAreas(
        g, areas, Width(), Height(),
        [this](IGraphicsContext& part, const Math::AABB& area) { PaintPage(part, area); });
}

void OrvixCanvas::Draw(IGraphicsContext& g, const Math::AABB* area) {
    if (AppLog::NilTestFailed(this, Page(), "Page"))
        return;
    UpdateItems(CanvasItemManager::Areas::Kept);
    PaintPage(g, area ? *area : Math::AABB(0, 0, Width(), Height()));
    // Pictures built at an export's size are never reused on the screen.
    if (mBehaviour.ExportMode)
        mItems.DropZoneCaches();
}

void OrvixCanvas::PaintPage(IGraphicsContext& g, const Math::AABB& area) const {
    const auto page = Page();
    if (!page)
        return;
    g.SetForeColor(PaintedBackground(*page).value);
    g.FillRect(0, 0, Width(), Height());
    mItems.Paint(g, mBehaviour.ExportMode, area);
    if (mBehaviour.ShowGuides && !mBehaviour.ExportMode)
        DrawGuides(g);
    Event_PaintOverPage(g);
    if (mBehaviour.ExportMode)
        return;
    for (const CanvasTool* tool :
         {static_cast<const CanvasTool*>(mDropTool.get()), static_cast<const CanvasTool*>(mAlignTool.get()),
          static_cast<const CanvasTool*>(mTextTool.get())})
        tool->PaintDecorations(g);
    if (mActiveTool)
        mActiveTool->PaintDecorations(g);
}

void OrvixCanvas::DrawGuideLines(IGraphicsContext& g, bool withCutAndSafe) const {
    const int l = mWorkArea.Left;
    const int t = mWorkArea.Top;
    const int w = mWorkArea.Width;
    const int h = mWorkArea.Height;
    const int r = l + w;
    const int b = t + h;
    g.SetPenSize(1);
    const auto guides = GetGuides();

    if (withCutAndSafe) {
        g.SetForeColor(kCutBandColour);
        for (const auto& guide : guides) {
            const int p = guide.PosPixels();
            switch (guide.GuideType()) {
            case G::CutTop:
                g.FillRect(l, t, w, p - t);
                break;
            case G::CutBottom:
                g.FillRect(l, p, w, b - p);
                break;
            case G::CutLeft: {
                // The side strips leave out the top and bottom bands they would overlap.
                const int d = p - l;
                g.FillRect(l, t + d, d, h - 2 * d);
                break;
            }
            case G::CutRight: {
                const int d = r - p;
                g.FillRect(p, t + d, d, h - 2 * d);
                break;
            }
            default:
                break;
            }
        }
    }

    // The safe lines span the safe area alone; a side without its safe line counts from 0.
    int safeTop = 0;
    int safeLeft = 0;
    int safeRight = 0;
    int safeBottom = 0;
    for (const auto& guide : guides) {
        switch (guide.GuideType()) {
        case G::SafeTop:
            safeTop = guide.PosPixels();
            break;
        case G::SafeLeft:
            safeLeft = guide.PosPixels();
            break;
        case G::SafeRight:
            safeRight = guide.PosPixels();
            break;
        case G::SafeBottom:
            safeBottom = guide.PosPixels();
            break;
        default:
            break;
        }
    }
    for (const auto& guide : guides) {
        if (guide.IsCut())
            continue;
        const bool safe = guide.IsSafe();
        if (safe && !withCutAndSafe)
            continue;
        g.SetForeColor(safe ? kSafeLineColour : kCanvasGuideLineColour);
        g.SetPenSize(guide.GuideType() == G::None ? 2 : 1);
        const int p = guide.PosPixels();
        if (guide.Horizontal())
            g.DrawLine(safe ? safeLeft : l, p, safe ? safeRight : r, p);
        else
            g.DrawLine(p, safe ? safeTop : t, p, safe ? safeBottom : b);
    }
}

// --- Rendering ----------------------------------------------------------------------------------

std::shared_ptr<ImageHelper::LargePictureObject> OrvixCanvas::RenderToImage(int width, int height,
                                                                            const Math::AABB* area) {
    // A render on a placement of its own, a copy of this canvas's: what the render lays out and
    // composes is its own, and this canvas finds its placement as it left it.
    const PageItemManager::OwnPlacement own(mItems);
    // The canvas is back at its width and height however the render ends.
    class SizeRestore {
    public:
        explicit SizeRestore(OrvixCanvas& canvas)
            : mCanvas(canvas), mWidth(canvas.Width()), mHeight(canvas.Height()) {}
        ~SizeRestore() { mCanvas.ScaleToExact(mWidth, mHeight); }
        SizeRestore(const SizeRestore&) = delete;
        SizeRestore& operator=(const SizeRestore&) = delete;

    private:
        OrvixCanvas& mCanvas;
        int mWidth;
        int mHeight;
    };
    const SizeRestore restore(*this);

    if (width >= 1 && height >= 1) {
        if (Width() != width || Height() != height)
            ScaleToExact(width, height);
    } else if (height >= 1) {
        if (Height() != height)
            ScaleToHeight(height, true);
    } else if (width >= 1) {
        if (Width() != width)
            ScaleToWidth(width, true);
    } else {
        ScaleToOriginal();
    }
    if (Width() < 1 || Height() < 1)
        return nullptr;
    auto picture =
        std::make_shared<ImageHelper::LargePictureObject>(Width(), Height(), ImageHelper::ImageFormatRGB);
    // An export into another profile than sRGB has the page's own colours drawn in that profile,
    // as its photographs are.
    picture->SetColourMapping(RenderSettings::ExportColours());
    Draw(*picture, area);
    return picture;
}

std::shared_ptr<ImageHelper::LargePictureObject> OrvixCanvas::RenderShown() {
    if (Width() < 1 || Height() < 1)
        return nullptr;
    auto picture =
        std::make_shared<ImageHelper::LargePictureObject>(Width(), Height(), ImageHelper::ImageFormatRGB);
    picture->SetColourMapping(RenderSettings::ExportColours());
    Draw(*picture, nullptr);
    return picture;
}

std::shared_ptr<ImageHelper::LargePictureObject> OrvixCanvas::GetFullResolutionExport() {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return nullptr;
    if (platform::IsMainThread())
        if (auto* project = ProjectContext::Current())
            project->FlushProxies();

    // A canvas of its own does the render, so this one, which the interface may paint meanwhile,
    // keeps its size and flags, and full resolution is switched on for this thread alone.
    const auto offscreen = NewRenderingCanvas();
    offscreen->SetRole(PageRole::ShowsOnly);
    offscreen->mPage = page;
    offscreen->mBehaviour.ExportMode = true;
    offscreen->mBehaviour.ExportFileNames = mBehaviour.ExportFileNames;
    offscreen->mBehaviour.DynamicHeightMode = mBehaviour.DynamicHeightMode;
    // What this canvas shows is rendered, as this canvas laid it out; a render on a worker starts
    // from the page's items.
    if (platform::IsMainThread())
        offscreen->mItems.CopyPlacementOf(mItems);
    const RenderSettings::ThreadFullResolutionScope fullResolution;
    return offscreen->RenderToImage(-1, -1, nullptr);
}

Color OrvixCanvas::PaintedBackground(const CanvasContent& page) const {
    return page.GetBackgroundColor();
}

std::shared_ptr<OrvixCanvas> OrvixCanvas::NewRenderingCanvas() const {
    return std::make_shared<OrvixCanvas>();
}

void OrvixCanvas::ClearCaches() {
    const auto page = Page();
    if (!page)
        return;
    page->SetThumbnail(nullptr);
    mItems.DropZoneCaches();
    for (const auto& item : page->Children()) {
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
            if (const auto placed = mItems.Placing(zone))
                for (const auto& frame : placed->ImageFrames())
                    if (frame)
                        frame->SetImageCacheTexture(nullptr);
        } else if (const auto text = std::dynamic_pointer_cast<CanvasText>(item);
                   text && !mItems.ShowsOnly()) {
            // The stored copy kept for the page's text, by the canvas that edits it.
            text->SetCachedCopy(nullptr);
        }
    }
}
