#include "album/canvas/AlbumCanvas.h"

#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumPage.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "model/page/PlacedItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <algorithm>

namespace {

using G = GlobalDefs::EnumGuideType;

// Grey 170 of 255 as a mask: the template shows about one third opaque.
constexpr platform::Colour kCoverTemplateMask = 0xAAAAAA;

// The cover image at its own size, made about one third opaque.
std::shared_ptr<platform::Picture> ComposeCoverTemplate(const platform::Picture& cover) {
    const int w = cover.Width();
    const int h = cover.Height();
    auto composed = platform::Picture::Create(w, h);
    composed->Graphics()->DrawPicture(cover, 0, 0);
    const auto mask = platform::Picture::Create(w, h);
    const auto g = mask->Graphics();
    g->SetForeColor(kCoverTemplateMask);
    g->FillRect(0, 0, w, h);
    composed->ApplyMask(*mask);
    return composed;
}

} // namespace

void AlbumCanvas::Event_Open() {
    OrvixCanvas::Event_Open();
    AcceptTextDrop();
    SetDragEnabled(true);
}

AlbumCanvas::SinglePage AlbumCanvas::SinglePageKind() const {
    const auto page = Page();
    if (!page || !EqualsIgnoringCase(page->PageType(), AlbumPage::kTypeSingle))
        return SinglePage::No;
    const auto albumPage = std::dynamic_pointer_cast<AlbumPage>(page);
    if (!albumPage || !albumPage->ParentAlbum())
        return SinglePage::No;
    // The page's own rule, which its trims (and so its guides) follow; a page not in the album is
    // not its last one.
    return albumPage->IsLastPageOfItsAlbum() ? SinglePage::Last : SinglePage::NotLast;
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
    if (EqualsIgnoringCase(page->PageType(), AlbumPage::kTypeSpread))
        types.insert(types.end(),
                     {G::RightPageCenter, G::LeftPageCenter, G::SafeSpineRight, G::SafeSpineLeft});

    std::vector<CanvasGuideLine> guides;
    guides.reserve(types.size());
    for (const auto type : types)
        guides.emplace_back(self, type);
    return guides;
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

// --- The cover ----------------------------------------------------------------------------------

bool AlbumCanvas::IsCover() const {
    const auto page = Page();
    return page && page->PageType() == AlbumPage::kTypeCover;
}

std::shared_ptr<platform::Picture> AlbumCanvas::CoverTemplate() const {
    const auto cover = std::dynamic_pointer_cast<AlbumCover>(Page());
    if (!cover)
        return nullptr;
    const auto album = cover->ParentAlbum();
    return album ? album->CoverImage() : nullptr;
}

bool AlbumCanvas::GuidesShown() const {
    return OrvixCanvas::GuidesShown() && !(IsCover() && CoverTemplate());
}

void AlbumCanvas::DrawGuides(IGraphicsContext& g) const {
    if (!IsCover()) {
        OrvixCanvas::DrawGuides(g);
        return;
    }
    const auto coverImage = CoverTemplate();
    if (!coverImage) {
        DrawGuideLines(g, false);
        return;
    }
    if (!mCoverTemplateCache)
        mCoverTemplateCache = ComposeCoverTemplate(*coverImage);
    const auto area = WorkArea();
    g.DrawPicture(*mCoverTemplateCache, area.Left, area.Top, area.Width, area.Height, 0, 0,
                  mCoverTemplateCache->Width(), mCoverTemplateCache->Height());
}

// --- The layered export and the presets -------------------------------------------------------

std::vector<GuideDescriptor> AlbumCanvas::GetGuidesDescriptor(const PageDescriptorOptions& options) {
    // Covers carry no guides in the export.
    if (IsCover())
        return {};
    return OrvixCanvas::GetGuidesDescriptor(options);
}

std::optional<SpreadDescriptor> AlbumCanvas::GetPageDescriptor(const PageDescriptorOptions& options) {
    if (!std::dynamic_pointer_cast<AlbumPage>(Page()))
        return std::nullopt;
    // The page is described on a placement of the canvas's own: copies of its zones, frames and
    // texts are placed at full size, laid out and described, and the page's own stay as the
    // views showing them left them (a key acting on a zone afterwards reads that view's pixels).
    // It lives until the canvas is back at its size, so that nothing of the page is placed again.
    const PageItemManager::OwnPlacement own(Items());
    // The canvas goes back to its size and export flag, and the thread to its resolution, on
    // every way out.
    class Restore {
    public:
        explicit Restore(AlbumCanvas& canvas)
            : mCanvas(canvas), mWidth(canvas.Width()), mHeight(canvas.Height()),
              mExportMode(canvas.ExportMode()) {}
        ~Restore() {
            mCanvas.ScaleToExact(mWidth, mHeight);
            mCanvas.SetExportMode(mExportMode);
        }
        Restore(const Restore&) = delete;
        Restore& operator=(const Restore&) = delete;

    private:
        AlbumCanvas& mCanvas;
        int mWidth;
        int mHeight;
        bool mExportMode;
    };
    const Restore restore(*this);
    SetExportMode(true);
    const RenderSettings::ThreadFullResolutionScope fullResolution;
    // At the page's own size every position below is in page pixels from its top-left corner.
    ScaleToOriginal();
    if (Width() < 1 || Height() < 1)
        return std::nullopt;
    PrepareDescriptor();
    auto onThisView = options;
    onThisView.View = View();
    auto descriptor = DescribePage(onThisView);
    if (options.ExportGuides)
        descriptor.Guides = GetGuidesDescriptor(options);
    return descriptor;
}

SpreadDescriptor AlbumCanvas::DescribePage(const PageDescriptorOptions& options) {
    const auto page = std::dynamic_pointer_cast<AlbumPage>(Page());
    if (!page)
        return {};
    // The items as this canvas places them (its own placement while it renders on its own).
    std::vector<std::shared_ptr<PlacedItem>> items;
    for (const auto& item : page->Children())
        if (auto placed = Items().Placing(item))
            items.push_back(std::move(placed));
    return page->GetDescriptor(options, items);
}

void AlbumCanvas::PageLayout(GlobalDefs::EnumPageLayoutPreset preset) {
    const auto page = std::dynamic_pointer_cast<AlbumPage>(Page());
    if (!page) {
        AppLog::Error(this, "Unable to lay out a page that is not an album page");
        return;
    }
    page->AutoLayout(preset, nullptr);
    DeselectAll();
    Invalidate();
}
