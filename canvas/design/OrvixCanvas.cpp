#include "canvas/design/OrvixCanvas.h"

#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PixelStore.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "platform/Numbers.h"

OrvixCanvas::OrvixCanvas() : mWorkArea{0, 0, FlatUIObject::Width(), FlatUIObject::Height()} {}

std::shared_ptr<PageCanvas> OrvixCanvas::SelfAsCanvas() {
    return std::dynamic_pointer_cast<OrvixCanvas>(shared_from_this());
}

void OrvixCanvas::SetPage(std::shared_ptr<CanvasContent> page) {
    mPage = std::move(page);
    if (mPage) {
        const auto self = SelfAsCanvas();
        for (const auto& item : mPage->Children)
            if (item)
                item->SetParentCanvas(self);
    }
    Invalidate();
}

void OrvixCanvas::ScaleToExact(int width, int height) {
    SetWidth(width);
    SetHeight(height);
    mWorkArea = {0, 0, width, height};
    InvalidateLayouts();
}

void OrvixCanvas::InvalidateLayouts() {
    if (!mPage)
        return;
    for (const auto& item : mPage->Children)
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
            zone->Resize();
            zone->LayoutInvalid = true;
        }
}

std::shared_ptr<ImageHelper::LargePictureObject> OrvixCanvas::RenderToImage(int width, int height,
                                                                            const Math::AABB* area) {
    const auto page = mPage;
    const int pageWidth = page ? page->GetWidth() : 0;
    const int pageHeight = page ? page->GetHeight() : 0;
    // One side below a pixel follows the other in the page's proportions.
    if (width < 1 && height >= 1 && pageHeight > 0)
        width = platform::TruncateToInt32(static_cast<double>(height) * pageWidth / pageHeight);
    else if (height < 1 && width >= 1 && pageWidth > 0)
        height = platform::TruncateToInt32(static_cast<double>(width) * pageHeight / pageWidth);
    if (width < 1 || height < 1)
        return nullptr;

    // The canvas is back at its own size on every way out, exceptions included.
    class SizeRestore {
    public:
        explicit SizeRestore(OrvixCanvas& canvas)
            : mCanvas(canvas), mSize{canvas.FlatUIObject::Width(), canvas.FlatUIObject::Height()},
              mArea(canvas.mWorkArea) {}
        ~SizeRestore() {
            mCanvas.SetWidth(mSize.Width);
            mCanvas.SetHeight(mSize.Height);
            mCanvas.mWorkArea = mArea;
            mCanvas.InvalidateLayouts();
        }
        SizeRestore(const SizeRestore&) = delete;
        SizeRestore& operator=(const SizeRestore&) = delete;

    private:
        OrvixCanvas& mCanvas;
        platform::Size mSize;
        platform::Rect mArea;
    };
    const SizeRestore restore(*this);
    ScaleToExact(width, height);
    auto picture =
        std::make_shared<ImageHelper::LargePictureObject>(width, height, ImageHelper::ImageFormatRGB);
    DrawPage(*picture, area);
    return picture;
}

void OrvixCanvas::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    DrawPage(g, nullptr);
}

void OrvixCanvas::DrawPage(IGraphicsContext& g, const Math::AABB* area) {
    if (!mPage)
        return;
    g.SetForeColor(mPage->GetBackgroundColor().value);
    g.FillRect(mWorkArea.Left, mWorkArea.Top, mWorkArea.Width, mWorkArea.Height);
    const auto self = SelfAsCanvas();
    for (const auto& item : mPage->Children) {
        if (!item)
            continue;
        if (item->GetParentCanvas() != self)
            item->SetParentCanvas(self);
        item->Draw(g, mExportMode, area);
    }
}
