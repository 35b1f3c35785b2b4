#include "album/canvas/AlbumCanvas.h"

#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumPage.h"
#include "core/types/TextCompare.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace {
using G = GlobalDefs::EnumGuideType;
}

void AlbumCanvas::Event_Open() {
    OrvixCanvas::Event_Open();
    AcceptTextDrop();
    SetDragEnabled(true);
}

AlbumCanvas::SinglePage AlbumCanvas::SinglePageKind() const {
    const auto page = Page();
    if (!page || !EqualsIgnoringCase(page->PageType, AlbumPage::kTypeSingle))
        return SinglePage::No;
    const auto albumPage = std::dynamic_pointer_cast<AlbumPage>(page);
    const auto album = albumPage ? albumPage->ParentAlbum() : nullptr;
    if (!album)
        return SinglePage::No;
    // A page not in the album is treated as not its last one.
    const auto& pages = album->Pages;
    const bool last = !pages.empty() && pages.back() == page;
    return last ? SinglePage::Last : SinglePage::NotLast;
}

std::vector<CanvasGuideLine> AlbumCanvas::GetGuides() const {
    const auto page = Page();
    if (!page)
        return {};
    const auto self = std::dynamic_pointer_cast<const PageCanvas>(shared_from_this());
    const auto single = SinglePageKind();
    std::vector<G> types{G::CutTop, G::CutBottom, G::SafeTop, G::SafeBottom};
    if (single != SinglePage::NotLast)
        types.push_back(G::CutLeft);
    types.push_back(G::SafeLeft);
    if (single != SinglePage::Last)
        types.push_back(G::CutRight);
    types.insert(types.end(), {G::SafeRight, G::Spine, G::HorizontalCenter});
    if (EqualsIgnoringCase(page->PageType, AlbumPage::kTypeSpread))
        types.insert(types.end(),
                     {G::RightPageCenter, G::LeftPageCenter, G::SafeSpineRight, G::SafeSpineLeft});

    std::vector<CanvasGuideLine> guides;
    guides.reserve(types.size());
    for (const auto type : types)
        guides.emplace_back(self, type);
    return guides;
}

int AlbumCanvas::GuidePosition(G type) const {
    const int plain = OrvixCanvas::GuidePosition(type);
    if (type != G::SafeLeft && type != G::SafeRight)
        return plain;
    const auto single = SinglePageKind();
    const bool moves = (type == G::SafeLeft && single == SinglePage::NotLast) ||
                       (type == G::SafeRight && single == SinglePage::Last);
    if (!moves)
        return plain;
    const auto page = Page();
    const auto area = WorkArea();
    const double scale =
        page->GetWidth() > 0 ? page->DPI() * static_cast<double>(area.Width) / page->GetWidth() : 0;
    const int bleed = platform::TruncateToInt32(page->GetTrimLine() * scale);
    return type == G::SafeLeft ? plain - bleed : plain + bleed;
}

CanvasAlignment::TrimSides AlbumCanvas::CenterTrim() const {
    switch (SinglePageKind()) {
    case SinglePage::NotLast:
        return CanvasAlignment::TrimSides::RightOnly;
    case SinglePage::Last:
        return CanvasAlignment::TrimSides::LeftOnly;
    case SinglePage::No:
        break;
    }
    return CanvasAlignment::TrimSides::Both;
}

std::shared_ptr<platform::Picture> AlbumCanvas::CoverTemplate() const {
    const auto cover = std::dynamic_pointer_cast<AlbumCover>(Page());
    if (!cover)
        return nullptr;
    const auto album = cover->ParentAlbum();
    return album ? album->CoverImage() : nullptr;
}

bool AlbumCanvas::DescribesPage() const {
    return std::dynamic_pointer_cast<AlbumPage>(Page()) != nullptr;
}

SpreadDescriptor AlbumCanvas::DescribePage(const PageDescriptorOptions& options) {
    const auto page = std::dynamic_pointer_cast<AlbumPage>(Page());
    return page ? page->GetDescriptor(options) : SpreadDescriptor{};
}

bool AlbumCanvas::LaysOutPage(GlobalDefs::EnumPageLayoutPreset preset) {
    const auto page = std::dynamic_pointer_cast<AlbumPage>(Page());
    if (!page)
        return false;
    page->AutoLayout(preset, nullptr);
    return true;
}
