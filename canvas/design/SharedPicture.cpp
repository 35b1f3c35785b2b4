#include "canvas/design/SharedPicture.h"

#include "canvas/design/OrvixCanvas.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/CanvasContent.h"
#include "platform/Picture.h"

namespace SharedPicture {

namespace {

// Export mode for the length of a rendering.
class ExportModeScope {
public:
    explicit ExportModeScope(OrvixCanvas& canvas) : mCanvas(canvas), mWas(canvas.ExportMode()) {
        canvas.SetExportMode(true);
    }
    ~ExportModeScope() { mCanvas.SetExportMode(mWas); }
    ExportModeScope(const ExportModeScope&) = delete;
    ExportModeScope& operator=(const ExportModeScope&) = delete;

private:
    OrvixCanvas& mCanvas;
    bool mWas;
};

} // namespace

std::shared_ptr<platform::Picture> SpreadAsImage(OrvixCanvas& canvas) {
    const auto page = canvas.Page();
    if (!page)
        return nullptr;
    ExportModeScope exporting(canvas);
    const int w = page->GetWidth();
    const int h = page->GetHeight();
    std::shared_ptr<ImageHelper::LargePictureObject> rendering;
    if (w <= kLargestSharedSide && h <= kLargestSharedSide)
        rendering = canvas.GetFullResolutionExport();
    else if (h < w)
        rendering = canvas.RenderToImage(kLargestSharedSide, -1);
    else
        rendering = canvas.RenderToImage(-1, kLargestSharedSide);
    return rendering ? rendering->GetHostPicture() : nullptr;
}

} // namespace SharedPicture
