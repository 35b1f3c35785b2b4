#include "app/mainwindow/StandInModuleView.h"

#include "core/types/FException.h"

namespace {

struct StandIn {
    const char* id;
    const char* caption;
    bool canvas;
};

StandIn Describe(GlobalDefs::EnumModuleView module) {
    using GlobalDefs::EnumModuleView;
    switch (module) {
    case EnumModuleView::BlogCollage:
        return {"71261C8C-63E5-4731-896B-E0CD0A6291F3", "Blog Collage", true};
    case EnumModuleView::GalleryZudodadu:
        return {"938C91A8-9039-4BBD-9CC8-144B41C34272", "Zivurad Adaverov", false};
    default:
        break;
    }
    throw FException("StandInModuleView: no module view " + std::to_string(static_cast<int>(module)));
}

void PaintCaption(IGraphicsContext& g, const std::string& caption, int width, int height) {
    g.SetForeColor(0x808080);
    g.SetTextSize(18);
    const double captionWidth = g.StringWidth(caption);
    g.DrawString(caption, static_cast<int>((width - captionWidth) / 2.0), height / 2);
}

} // namespace

std::shared_ptr<ModuleView> StandInModuleViews::Create(ProjectManager& session,
                                                       GlobalDefs::EnumModuleView module) {
    const StandIn standIn = Describe(module);
    if (standIn.canvas)
        return std::make_shared<StandInCanvasModuleView>(session, module, standIn.id, standIn.caption);
    return std::make_shared<StandInModuleView>(session, module, standIn.id, standIn.caption);
}

StandInModuleView::StandInModuleView(ProjectManager& session, GlobalDefs::EnumModuleView module,
                                     const std::string& moduleId, std::string caption)
    : ModuleView(session, module, moduleId, true), mCaption(std::move(caption)) {}

void StandInModuleView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    PaintCaption(g, mCaption, Width(), Height());
}

StandInCanvasModuleView::StandInCanvasModuleView(ProjectManager& session, GlobalDefs::EnumModuleView module,
                                                 const std::string& moduleId, std::string caption)
    : CanvasModuleView(session, module, moduleId, true), mCaption(std::move(caption)) {}

void StandInCanvasModuleView::Event_CanvasPaint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    PaintCaption(g, mCaption, Width(), Height());
}
