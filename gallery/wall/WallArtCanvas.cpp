#include "gallery/wall/WallArtCanvas.h"

#include "model/page/CanvasContent.h"

namespace GD::UI {

void WallArtCanvas::Event_Open() {
    OrvixCanvas::Event_Open();
    AcceptTextDrop();
    SetDragEnabled(true);
    SetExportMode(false);
    SetShowGuides(true);
}

std::vector<CanvasGuideLine> WallArtCanvas::GetGuides() const {
    using G = GlobalDefs::EnumGuideType;
    const auto page = Page();
    if (!page)
        return {};
    std::vector<G> types;
    if (page->GetTrimLine() != 0)
        types.insert(types.end(), {G::CutTop, G::CutBottom, G::CutLeft, G::CutRight});
    if (page->GetMarginLine() != 0)
        types.insert(types.end(), {G::SafeTop, G::SafeBottom, G::SafeRight, G::SafeLeft});
    const auto self = std::dynamic_pointer_cast<const PageCanvas>(shared_from_this());
    std::vector<CanvasGuideLine> guides;
    guides.reserve(types.size());
    for (const auto type : types)
        guides.emplace_back(self, type);
    return guides;
}

} // namespace GD::UI
