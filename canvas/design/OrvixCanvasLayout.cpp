// Where the page lies on the design canvas: scaling into the space given (every change of the
// view places the items on it), and the page's guides and items prepared for the layered export.
#include "canvas/design/OrvixCanvas.h"

#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/FrameEdits.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedItem.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

int Rounded(double value) {
    return platform::TruncateToInt32(std::round(value));
}

} // namespace

// --- Scaling ----------------------------------------------------------------------------------

void OrvixCanvas::ScaleToOriginal() {
    const auto page = Page();
    if (!page) {
        mWorkArea = {0, 0, Width(), Height()};
        return;
    }
    mWorkArea = {0, 0, page->GetWidth(), page->GetHeight()};
    if (mBehaviour.DynamicHeightMode && !page->Children().empty()) {
        // Collage pages start with their one zone; a page that does not keeps its own height.
        const auto shown = std::dynamic_pointer_cast<DropZone>(page->Children().front());
        if (shown) {
            Event_PrepareItems();
            // The zone as this canvas places it, on the view as it stands now, sets the height.
            if (const auto zone = mItems.Placing(shown))
                mWorkArea.Height = zone->HeightFollowingRows(mWorkArea.Width);
        }
    }
    SetWidth(mWorkArea.Width);
    SetHeight(mWorkArea.Height);
}

void OrvixCanvas::ScaleToExact(int width, int height) {
    ScaleToOriginal();
    // Stretched quietly: the scale to the page's size above was announced already.
    int storedWidth = Width();
    int storedHeight = Height();
    if (storedHeight > 0) {
        const double hr = static_cast<double>(height) / storedHeight;
        if (hr != 1.0) {
            storedHeight = height;
            mWorkArea.Height = platform::TruncateToInt32(mWorkArea.Height * hr);
        }
    } else {
        storedHeight = height;
    }
    if (storedWidth > 0) {
        const double wr = static_cast<double>(width) / storedWidth;
        if (wr != 1.0) {
            storedWidth = width;
            mWorkArea.Width = platform::TruncateToInt32(mWorkArea.Width * wr);
        }
    } else {
        storedWidth = width;
    }
    SetStoredSize(storedWidth, storedHeight);
}

void OrvixCanvas::ScaleToFit(int width, int height) {
    ScaleToOriginal();
    if (Width() <= 0 || Height() <= 0)
        return;
    const double heightRatio = static_cast<double>(height) / Height();
    const double widthRatio = static_cast<double>(width) / Width();
    if (heightRatio < widthRatio)
        ScaleToHeight(height, false);
    else
        ScaleToWidth(width, false);
}

void OrvixCanvas::ScaleToWidth(int width, bool resetFirst) {
    if (resetFirst)
        ScaleToOriginal();
    // A canvas without width has no ratio to scale by.
    if (Width() <= 0)
        return;
    const double ratio = static_cast<double>(width) / Width();
    ScaleBy(ratio, width, Rounded(Height() * ratio));
}

void OrvixCanvas::ScaleToHeight(int height, bool resetFirst) {
    if (resetFirst)
        ScaleToOriginal();
    if (Height() <= 0)
        return;
    const double ratio = static_cast<double>(height) / Height();
    ScaleBy(ratio, Rounded(Width() * ratio), height);
}

void OrvixCanvas::ScaleBy(double ratio, int width, int height) {
    SetWidth(width);
    SetHeight(height);
    mWorkArea = {Rounded(mWorkArea.Left * ratio), Rounded(mWorkArea.Top * ratio),
                 Rounded(mWorkArea.Width * ratio), Rounded(mWorkArea.Height * ratio)};
}

void OrvixCanvas::ZoomChanged(double zoom) {
    const auto zone = SelectedDZ();
    const auto frame = zone ? zone->SelectedImage() : nullptr;
    if (AppLog::NilTestFailed(this, frame, "SelectedDZ.SelectedImage"))
        return;
    PageEdits::SetFrameValue(*frame, PageEdits::FrameValue::Zoom, zoom);
    frame->Invalidate();
    Invalidate();
}

// --- Descriptors ------------------------------------------------------------------------------

std::vector<GuideDescriptor> OrvixCanvas::GetGuidesDescriptor(const PageDescriptorOptions&) {
    std::vector<GuideDescriptor> descriptors;
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return descriptors;
    for (const auto& guide : GetGuides())
        descriptors.push_back({guide.PosPixels(), guide.Horizontal() ? "horizontal" : "vertical"});
    return descriptors;
}

void OrvixCanvas::PrepareDescriptor() {
    const auto page = Page();
    if (AppLog::NilTestFailed(this, page, "Page"))
        return;
    // Items may change the list as they are prepared: its size is read again at every step. While
    // the canvas works on a placement of its own, that one is prepared.
    for (std::size_t i = 0; i < page->Children().size(); ++i)
        if (const auto item = mItems.Placing(page->Children()[i]))
            item->PrepareDescriptor(*this);
}
