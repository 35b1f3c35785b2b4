#include "looks/canvas/BranderLookTool.h"

#include "looks/controls/BranderColorBarControl.h"
#include "looks/controls/BranderLogoControl.h"
#include "looks/controls/BranderTextControl.h"
#include "looks/drawing/LookDrawing.h"
#include "persistence/settings/BranderRecords.h"

namespace {

bool Holds(const std::optional<platform::Rect>& area, int x, int y) {
    return area && area->Contains({x, y});
}

} // namespace

std::shared_ptr<CanvasSelectionControl>
BranderLookTool::GetControlAtXY(const std::shared_ptr<BranderLook>& look, int x, int y) {
    if (!look)
        return nullptr;
    for (auto text = look->Texts.rbegin(); text != look->Texts.rend(); ++text)
        if (Holds((*text)->TextArea(), x, y))
            return std::make_shared<BranderTextControl>(look, *text);
    if (look->ShowLogo && Holds(look->LogoArea, x, y))
        return std::make_shared<BranderLogoControl>(look);
    if (look->ShowBar && Holds(look->BarArea, x, y))
        return std::make_shared<BranderColorBarControl>(look);
    return nullptr;
}

bool BranderLookTool::MouseDown(const MouseEvent& e) {
    auto& host = Host();
    const auto look = host.Look();
    if (!look)
        return false;
    const auto before = LookDrawing::GuideAreas(*look, host);
    const auto control = GetControlAtXY(look, e.X(), e.Y());
    host.ShownOn().SetChildControls(control);
    for (const auto& area : before)
        host.ShownOn().RepaintArea(area);
    for (const auto& area : LookDrawing::GuideAreas(*look, host))
        host.ShownOn().RepaintArea(area);
    return control != nullptr;
}
