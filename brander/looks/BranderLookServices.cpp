#include "brander/looks/BranderLookServices.h"

#include "brander/controls/BranderColorBarControl.h"
#include "brander/controls/BranderLogoControl.h"
#include "brander/controls/BranderTextControl.h"
#include "brander/looks/LookDrawing.h"
#include "canvas/design/OrvixCanvas.h"
#include "canvas/design/SelectTool.h"
#include "persistence/settings/BranderRecords.h"
#include "ui/assets/BrandPictures.h"

namespace BranderLookServices {

namespace {

bool Holds(const std::optional<platform::Rect>& area, int x, int y) {
    return area && area->Contains({x, y});
}

} // namespace

std::shared_ptr<CanvasSelectionControl> GetControlAtXY(const std::shared_ptr<BranderLook>& self,
                                                       OrvixCanvas& canvas, int x, int y) {
    if (!self)
        return nullptr;
    auto& look = *self;
    for (auto text = look.Texts.rbegin(); text != look.Texts.rend(); ++text)
        if (Holds((*text)->TextArea(), x, y)) {
            canvas.Invalidate();
            return std::make_shared<BranderTextControl>(self, *text);
        }
    if (look.ShowLogo && Holds(look.LogoArea, x, y))
        return std::make_shared<BranderLogoControl>(self);
    if (look.ShowBar && Holds(look.BarArea, x, y)) {
        canvas.Invalidate();
        return std::make_shared<BranderColorBarControl>(self);
    }
    return nullptr;
}

void Register() {
    BranderLook::SetDefaultLogoSource([] { return AssetLibrary::ZudodaduLogoWhite(); });
    OrvixCanvas::SetLookPainter({
        [](BranderLook& look, OrvixCanvas& canvas) { LookDrawing::PreProcess(look, canvas); },
        [](BranderLook& look, const OrvixCanvas& canvas, IGraphicsContext& g) {
            LookDrawing::PostProcess(look, canvas, g);
        },
    });
    SelectTool::SetBranderControlFinder([](const std::shared_ptr<BranderLook>& look, OrvixCanvas& canvas,
                                           int x, int y) { return GetControlAtXY(look, canvas, x, y); });
}

} // namespace BranderLookServices
