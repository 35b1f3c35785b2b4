#include "app/mainwindow/StandInModuleView.h"

#include "core/types/FException.h"

std::shared_ptr<StandInModuleView> StandInModuleView::Create(GlobalDefs::EnumModuleView module) {
    using GlobalDefs::EnumModuleView;
    switch (module) {
    case EnumModuleView::AlbumZudodadu:
        return std::make_shared<StandInModuleView>(module, "A75E65F0-7D64-11E3-BAA7-0800200C9A66",
                                                   "Vevez Uruduve");
    case EnumModuleView::BlogCollage:
        return std::make_shared<StandInModuleView>(module, "71261C8C-63E5-4731-896B-E0CD0A6291F3",
                                                   "Blog Collage");
    case EnumModuleView::ImageBrander:
        return std::make_shared<StandInModuleView>(module, "F4898471-584A-4C6A-9FC9-B776359EDE25",
                                                   "Image Brander");
    case EnumModuleView::GalleryZudodadu:
        return std::make_shared<StandInModuleView>(module, "938C91A8-9039-4BBD-9CC8-144B41C34272",
                                                   "Zivurad Adaverov");
    case EnumModuleView::GetStarted:
        return std::make_shared<StandInModuleView>(module, "665e9a1c-daac-4c2e-b974-c208a7bf1ff8",
                                                   "Get Started");
    default:
        break;
    }
    throw FException("StandInModuleView: no module view " + std::to_string(static_cast<int>(module)));
}

StandInModuleView::StandInModuleView(GlobalDefs::EnumModuleView module, const std::string& moduleId,
                                     std::string caption)
    : ModuleView(module, moduleId, true), mCaption(std::move(caption)) {}

void StandInModuleView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(0x808080);
    g.SetTextSize(18);
    const double width = g.StringWidth(mCaption);
    g.DrawString(mCaption, static_cast<int>((Width() - width) / 2.0), Height() / 2);
}
