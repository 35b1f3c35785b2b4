#include "canvas/preview/PreviewPanel.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/types/FException.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "persistence/databases/ProjectPreview.h"
#include "platform/Picture.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr platform::Colour kWhite = 0x00FFFFFF;
// Grey 50, 50, 50, a little translucent.
constexpr platform::Colour kBarColour = 0x32323232;

template <typename F> void ForEachImage(const ProjectPreview* preview, F f) {
    if (!preview)
        return;
    for (const auto& record : preview->Images())
        if (const auto image = std::dynamic_pointer_cast<Image>(record))
            f(image);
}

} // namespace

PreviewPanel::PreviewPanel(std::shared_ptr<const ProjectPreview> preview)
    : mProjectPreview(std::move(preview)) {}

std::shared_ptr<CanvasContent> PreviewPanel::MakePreviewPage() const {
    if (!mProjectPreview || !mProjectPreview->Project())
        return nullptr;
    // Shown only, through the engine the project's record is read through.
    std::vector<std::shared_ptr<Image>> images;
    ForEachImage(mProjectPreview.get(), [&](const auto& image) { images.push_back(image); });
    return CanvasContent::ShowingPhotographs(mProjectPreview->Project()->Engine(), images, Color(kWhite));
}

void PreviewPanel::CalculateSize() {
    const auto host = ParentHostCanvas();
    if (!host)
        throw FException("The preview panel is opened only in a hosted tree.");
    const auto bounds = host->Host().Bounds();
    SetWidth(bounds.Width);
    SetHeight(bounds.Height);
    Invalidate();
}

void PreviewPanel::Event_Open() {
    SetBackColor(kWhite);
    CalculateSize();

    mCanvas = std::make_shared<OrvixCanvas>();
    mCanvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    mCanvas->SetExportMode(true);
    mCanvas->SetLeft(kCanvasInset);
    mCanvas->SetTop(kCanvasInset);
    mCanvas->SetAllInputSuppressed(true);
    AddChild(mCanvas);
    mPage = MakePreviewPage();
    mCanvas->SetPage(mPage);
    mCanvas->ScaleToExact(Width() - 2 * kCanvasInset, Height() - 2 * kCanvasInset);

    mColorBar = std::make_shared<FlatUIObject>();
    mColorBar->SetBackColor(kBarColour);
    mColorBar->Reposition(
        {kCanvasInset, Height() - kBarBottomDistance, Width() - 2 * kCanvasInset, kBarHeight});
    mColorBar->SetLocks(Anchors::Left | Anchors::Right | Anchors::Bottom);
    AddChild(mColorBar);

    // Added after the bar, so it is painted over it.
    mProjectNameLabel = std::make_shared<FlatUILabel>(
        mProjectPreview ? mProjectPreview->Name() : std::string(), kNameSize, "");
    mProjectNameLabel->SetTextColor(kWhite);
    mProjectNameLabel->Reposition(
        {kNameLeft, Height() - kBarBottomDistance, Width() - kNameLeft - kCanvasInset, kBarHeight});
    mProjectNameLabel->SetLocks(Anchors::Left | Anchors::Right | Anchors::Bottom);
    AddChild(mProjectNameLabel);
}

void PreviewPanel::Event_Resized() {
    if (Parent())
        CalculateSize();
    if (mCanvas)
        mCanvas->ScaleToExact(Width() - 2 * kCanvasInset, Height() - 2 * kCanvasInset);
}

void PreviewPanel::Event_Close() {
    ForEachImage(mProjectPreview.get(), [](const auto& image) { image->SetProxy(nullptr); });
}

std::shared_ptr<platform::Picture> PreviewPanel::DrawPreview(int marginWidth, int marginHeight) {
    const int width = Width() - marginWidth;
    const int height = Height() - marginHeight;
    // Nothing to draw on: an empty picture rather than none, so callers can always show it.
    if (width < 1 || height < 1)
        return platform::Picture::Create(1, 1);

    const auto page = MakePreviewPage();
    const auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetExportMode(true);
    canvas->SetPage(page);
    const auto rendered = canvas->RenderToImage(width, height);
    // The temporary page, zone, frames and canvas keep nothing alive: the page, with its zone and
    // frames, goes with the canvas letting go of it.
    canvas->SetPage(nullptr);
    return rendered ? rendered->GetHostPicture() : platform::Picture::Create(1, 1);
}
