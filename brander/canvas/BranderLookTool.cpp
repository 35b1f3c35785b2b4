#include "brander/canvas/BranderLookTool.h"

#include "brander/controls/BranderColorBarControl.h"
#include "brander/controls/BranderLogoControl.h"
#include "brander/controls/BranderTextControl.h"
#include "brander/looks/LookDrawing.h"
#include "canvas/design/OrvixCanvas.h"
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

std::vector<platform::Rect> BranderLookTool::LookAreas(const BranderLook& look, const OrvixCanvas& canvas) {
    auto areas = LookDrawing::GuideAreas(look, canvas);
    if (look.ShowBar && look.BarArea)
        areas.push_back(*look.BarArea);
    if (look.ShowLogo && look.LogoArea)
        areas.push_back(*look.LogoArea);
    for (const auto& text : look.Texts)
        if (text && text->TextArea())
            areas.push_back(*text->TextArea());
    // A pixel around each: a picture scaled into its rectangle may smooth into its edge.
    for (auto& area : areas)
        area = {area.Left - 1, area.Top - 1, area.Width + 2, area.Height + 2};
    return areas;
}

void BranderLookTool::ElementChanged(BranderLook& look, OrvixCanvas& canvas,
                                     const std::vector<platform::Rect>& before) {
    LookDrawing::Layout(look, canvas);
    for (const auto& area : before)
        canvas.RepaintPageArea(area);
    for (const auto& area : LookAreas(look, canvas))
        canvas.RepaintPageArea(area);
}

bool BranderLookTool::MouseDown(const MouseEvent& e) {
    auto& canvas = dynamic_cast<OrvixCanvas&>(Host());
    const auto look = canvas.Look();
    if (!look)
        return false;
    const auto before = LookDrawing::GuideAreas(*look, canvas);
    const auto control = GetControlAtXY(look, e.X(), e.Y());
    canvas.SetChildControls(control);
    for (const auto& area : before)
        canvas.RepaintArea(area);
    for (const auto& area : LookDrawing::GuideAreas(*look, canvas))
        canvas.RepaintArea(area);
    return control != nullptr;
}

void BranderLookTool::PrepareLook(BranderLook& look, OrvixCanvas& canvas) const {
    LookDrawing::PreProcess(look, canvas);
}

void BranderLookTool::PaintLook(BranderLook& look, const OrvixCanvas& canvas, IGraphicsContext& g) const {
    LookDrawing::PostProcess(look, canvas, g);
}
