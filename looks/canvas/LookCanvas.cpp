#include "looks/canvas/LookCanvas.h"

#include "looks/canvas/BranderLookTool.h"
#include "looks/drawing/LookDrawing.h"
#include "looks/drawing/LookGeometry.h"
#include "model/page/CanvasContent.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"

LookCanvas::LookCanvas(LookScaling scaling)
    : mScaling(scaling), mLookTool(std::make_unique<BranderLookTool>(static_cast<LookHost&>(*this))) {}

LookCanvas::~LookCanvas() = default;

std::shared_ptr<BranderLook> LookCanvas::Look() const {
    if (auto look = mLook.lock())
        return look;
    const auto page = Page();
    return page ? page->Look() : nullptr;
}

CanvasTool* LookCanvas::PickingTool() {
    return mCanSelectBranderObjects && AllowUI() ? mLookTool.get() : nullptr;
}

void LookCanvas::ScaleToOriginal() {
    OrvixCanvas::ScaleToOriginal();
    const auto look = Look();
    if (!Page() || !look)
        return;
    auto area = WorkArea();
    const int extension = platform::TruncateToInt32(look->ExtensionAmount * MinWH());
    if (extension > 0) {
        switch (look->ExtensionSide) {
        case 0: // above
            area.Top = extension;
            SetHeight(extension + area.Height);
            break;
        case 1: // below
            SetHeight(extension + area.Height);
            break;
        case 2: // left
            area.Left = extension;
            SetWidth(extension + area.Width);
            break;
        case 3: // right
            SetWidth(extension + area.Width);
            break;
        default:
            break;
        }
    }
    if (look->SquareCanvas) {
        if (Height() < Width()) {
            area.Top += (Width() - Height()) / 2;
            SetHeight(Width());
        } else if (Width() < Height()) {
            area.Left += (Height() - Width()) / 2;
            SetWidth(Height());
        }
    }
    SetWorkArea(area);
}

std::optional<ZoneStyle> LookCanvas::ShownZoneStyle() const {
    const auto look = Look();
    if (!look)
        return std::nullopt;
    return ZoneStyle::OfLook(*look, LookGeometry::IsCollageCanvas(*this));
}

void LookCanvas::Event_PrepareItems() {
    if (const auto look = Look(); look && Page())
        LookDrawing::Layout(*look, *this);
}

Color LookCanvas::PaintedBackground(const CanvasContent& page) const {
    const auto look = Look();
    return look ? look->BackgroundColor : OrvixCanvas::PaintedBackground(page);
}

void LookCanvas::Event_PaintOverPage(IGraphicsContext& g) const {
    if (const auto look = Look())
        LookDrawing::PostProcess(*look, *this, g);
}

std::shared_ptr<OrvixCanvas> LookCanvas::NewRenderingCanvas() const {
    auto canvas = std::make_shared<LookCanvas>(mScaling);
    canvas->mLook = mLook;
    return canvas;
}
