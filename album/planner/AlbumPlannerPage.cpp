#include "album/planner/AlbumPlannerPage.h"

#include "album/model/AlbumEdits.h"

#include "album/canvas/AlbumCanvas.h"
#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumPage.h"
#include "core/drawing/Texture.h"
#include "core/extensions/PatternTiling.h"
#include "core/extensions/TextExtensions.h"
#include "imaging/drawing/TextureManager.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "modules/framework/PlannerOfPages.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/core/DragPayload.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <cmath>

namespace {

// Lies 3 pixels left of and 2 above the tile, 6 pixels larger, and draws the tile's soft shadow.
class TileShadow : public FlatUIObject {
protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        // The box from (1, 0) to (W - 1, H) of the tile, W and H being the tile's size.
        ImageHelper::DrawDropShadow(g, Math::AABB(4, 2, Width() - 6 - 2, Height() - 6));
    }
};

bool IsType(const AlbumPage& page, const char* type) {
    return page.PageType() == type;
}

} // namespace

AlbumPlannerPage::AlbumPlannerPage(std::shared_ptr<AlbumPage> page) : GenericPlannerPage(std::move(page)) {}

std::shared_ptr<AlbumPage> AlbumPlannerPage::ShownPage() const {
    const auto& canvas = Canvas();
    return canvas ? std::dynamic_pointer_cast<AlbumPage>(canvas->Page()) : nullptr;
}

void AlbumPlannerPage::SetRightAlignSingles(bool right) {
    const bool repaint = right != mRightAlignSingles && Canvas();
    mRightAlignSingles = right;
    if (repaint)
        Invalidate();
}

void AlbumPlannerPage::Invalidate() {
    if (const auto page = ShownPage())
        page->SetThumbnail(nullptr);
    GenericPlannerPage::Invalidate();
}

// --- Opening and menu -------------------------------------------------------------------------

void AlbumPlannerPage::Event_Open() {
    GenericPlannerPage::Event_Open();
    mShadow = std::make_shared<TileShadow>();
    mShadow->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    mShadow->Reposition({-3, -2, Width() + 6, Height() + 6});
    AddChild(mShadow);

    auto label = std::make_shared<FlatUILabel>(KPageNumber, 12, "");
    AddChild(label);
    label->SetTop(-16);
    SetLabel(std::move(label));
}

std::shared_ptr<OrvixCanvas> AlbumPlannerPage::ConstructCanvas() {
    return std::make_shared<AlbumCanvas>();
}

void AlbumPlannerPage::MakeMenuItems() {
    const auto& page = Content();
    const auto& menu = Menu();
    if (!page || !menu)
        return;
    const bool spread = page->PageType() == AlbumPage::kTypeSpread;
    const std::weak_ptr<AlbumPlannerPage> weak =
        std::static_pointer_cast<AlbumPlannerPage>(shared_from_this());
    const auto to = [weak](void (AlbumPlannerPage::*method)(MiniMenuButton&)) {
        return [weak, method](MiniMenuButton& button) {
            if (const auto tile = weak.lock())
                ((*tile).*method)(button);
        };
    };
    const auto toBase = [weak](void (GenericPlannerPage::*method)(MiniMenuButton&)) {
        return [weak, method](MiniMenuButton& button) {
            if (const auto tile = weak.lock())
                ((*tile).*method)(button);
        };
    };
    if (spread) {
        auto handle = std::make_shared<MiniMenuDragHandle>(32, 32);
        handle->SetImage(AssetLibrary::PlannerNavigation());
        handle->SetToolTip(kDragHandleToolTip);
        handle->HandleDragged().Add([weak](MiniMenuDragHandle& h, int dx, int dy) {
            if (const auto tile = weak.lock())
                tile->HandleDragged(h, dx, dy);
        });
        handle->HandleReleased().Add([weak](MiniMenuDragHandle& h) {
            if (const auto tile = weak.lock())
                tile->HandleReleased(h);
        });
        menu->AddChild(handle);
    }
    menu->AddImageButton(AssetLibrary::ShuffleIcon(), to(&AlbumPlannerPage::ShufflePage), kShuffleToolTip,
                         true);
    menu->AddImageButton(AssetLibrary::PlannerAutoDesign(), to(&AlbumPlannerPage::AutoDesign),
                         kAutoDesignToolTip, true);
    menu->AddImageButton(AssetLibrary::LayoutsIcon(), toBase(&GenericPlannerPage::LayoutsButtonPressed),
                         kLayoutToolTip, true);
    if (spread)
        menu->AddImageButton(AssetLibrary::TextClose(), toBase(&GenericPlannerPage::DeletePage),
                             kDeleteToolTip, true);
}

// --- Menu actions -----------------------------------------------------------------------------

void AlbumPlannerPage::AutoDesign(MiniMenuButton&) {
    const auto page = ShownPage();
    if (!page)
        return;
    AlbumEdits::DesignPage(*page);
    Canvas()->Invalidate();
}

void AlbumPlannerPage::ShufflePage(MiniMenuButton&) {
    const auto page = std::dynamic_pointer_cast<AlbumPage>(Content());
    if (!page)
        return;
    AlbumEdits::ShufflePage(*page);
    if (const auto& canvas = Canvas())
        CanvasClicked(*canvas, 0, 0);
    Invalidate();
}

// --- Drops ------------------------------------------------------------------------------------

bool AlbumPlannerPage::Event_DropObject(const DropEvent& e) {
    using Kind = DragPayload::Kind;
    const auto* images = e.Payload ? e.Payload->Records<Image>(Kind::Images) : nullptr;
    const auto frame = e.Payload ? e.Payload->Item<ImageFrame>(Kind::ImageFrame) : nullptr;
    if (!images && !frame)
        return false;
    // A drag that carries nothing would leave an empty spread behind in the album.
    if (!Canvas() && !(images && !images->empty()) && !frame)
        return false;
    const auto album = ShownAlbum();
    if (!Canvas() && !album)
        return false;
    AlbumEdits::BeginPlannerDrop();
    if (!Canvas()) {
        SetContent(std::make_shared<AlbumPage>(album->Engine()));
        PageCreated();
        MakeCanvas();
    }
    const auto& canvas = Canvas();
    canvas->SetAllowUI(true);
    bool taken = false;
    try {
        taken = canvas->DropObject(e, {-1, -1});
    } catch (...) {
        canvas->SetAllowUI(false);
        throw;
    }
    canvas->SetAllowUI(false);
    if (const auto page = ShownPage()) {
        if (mAutoDesignWhenPopulated)
            page->AutoSelectLayout(nullptr, false, false);
        else
            page->AutoLayout(GlobalDefs::EnumPageLayoutPreset{0}, nullptr);
    }
    Invalidate();
    return taken;
}

void AlbumPlannerPage::Event_DragExit(const DragEvent&) {
    Invalidate();
}

// --- Painting ---------------------------------------------------------------------------------

std::shared_ptr<Album> AlbumPlannerPage::ShownAlbum() const {
    const auto* planner = Planner();
    return planner ? std::dynamic_pointer_cast<Album>(planner->CurrentSubProject()) : nullptr;
}

// The cover of an ordering-service album shows its material on the right half of the tile, the
// canvas fitted to the cover's printed part within it; every other page fills the tile.
AlbumPlannerPage::CanvasFit AlbumPlannerPage::FitFor(Album& album, const AlbumPage& page) const {
    CanvasFit fit{Width(), Width(), Height(), false};
    const auto cover = dynamic_cast<const AlbumCover*>(&page);
    const auto size = album.PrintSize();
    if (cover && IsType(page, AlbumPage::kTypeCover) && size && size->Direct && cover->OuterHeight() > 0) {
        const double scale = static_cast<double>(Height()) / cover->OuterHeight();
        fit.areaWidth = Width() / 2;
        fit.width = platform::TruncateToInt32(scale * cover->GetWidth());
        fit.height = cover->IsWindowed() ? Height() : platform::TruncateToInt32(scale * cover->GetHeight());
        fit.material = true;
    }
    return fit;
}

// The canvas is fitted and placed, and the page rendered, before the tile paints: scaling a
// canvas asks for repaints, which a paint must never do.
void AlbumPlannerPage::Event_PrepareToPaint() {
    const auto album = ShownAlbum();
    const auto& canvas = Canvas();
    const auto page = ShownPage();
    if (!album || !canvas || !page)
        return;
    const auto fit = FitFor(*album, *page);
    FitCanvas(fit.width, fit.height);
    PositionCanvas(fit.areaWidth, Height());
    canvas->SetIgnorePaint(true);
    // A tile scrolled out of sight renders when it comes into view.
    if (!InParentView())
        return;
    const auto& cached = page->Thumbnail();
    if (!cached || cached->Height() != canvas->Height()) {
        // Drawn on the tile's own placement, whose badges the tooltip reads. A canvas of no height
        // renders nothing; the tile then shows no picture.
        const auto rendered = canvas->RenderShown();
        const auto picture = rendered ? rendered->GetHostPicture() : nullptr;
        page->SetThumbnail(picture ? std::make_shared<Texture>(picture, false) : nullptr);
    }
}

void AlbumPlannerPage::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const auto album = ShownAlbum();
    if (!album)
        return;
    const auto& canvas = Canvas();
    const auto page = ShownPage();
    if (!canvas || !page) {
        SetToolTip(kEmptyPageToolTip);
        DrawEmptyPage(g);
        return;
    }
    const int w = Width();
    const int h = Height();
    if (!IsType(*page, AlbumPage::kTypeSpread)) {
        g.SetForeColor(kSingleBackdrop);
        g.FillRect(0, 0, w, h);
    }
    if (const auto fit = FitFor(*album, *page); fit.material) {
        if (const auto material = AssetLibrary::CoverMaterialPattern()) {
            const auto texture = TextureManager::GetTexture(material, 0xFF000000, -1, -1);
            Extensions::DrawPattern(&g, texture.get(), w - fit.areaWidth, 0, fit.areaWidth, h);
        }
        g.SetForeColor(kMaterialOutline);
        g.DrawRect(w - fit.areaWidth, 0, fit.areaWidth, h);
    }
    if (const auto& thumbnail = page->Thumbnail())
        g.DrawPicture(*thumbnail, canvas->Left(), canvas->Top(), -1, -1, 0, 0, -1, -1);
    SetToolTip(BadgesToolTip(*canvas));
}

std::string AlbumPlannerPage::BadgesToolTip(const OrvixCanvas& canvas) {
    const auto page = canvas.Page();
    if (!page)
        return {};
    // The badges as the tile drew them: its own placement of the page's frames.
    std::vector<std::shared_ptr<PlacedFrame>> badged;
    for (const auto& child : page->Children())
        if (const auto zone = canvas.Items().Placing(std::dynamic_pointer_cast<DropZone>(child)))
            for (const auto& frame : zone->ImageFrames())
                if (frame && frame->OversizeWarningRect() && frame->Frame()->GetImage())
                    badged.push_back(frame);
    if (badged.empty())
        return {};
    std::string names;
    for (const auto& frame : badged) {
        const auto image = frame->Frame()->GetImage();
        const double times =
            ImageFrame::Enlargement(*image, frame->FullFrameWidth(), frame->FullFrameHeight());
        names += (names.empty() ? "" : ", ") + ImageFrame::EnlargedPhotoText(image->FileName(), times);
    }
    if (badged.size() == 1)
        return Extensions::ReplaceFirst(kEnlargedPhotoToolTip, "{0}", names);
    return Extensions::ReplaceFirst(
        Extensions::ReplaceFirst(kEnlargedPhotosToolTip, "{0}", std::to_string(badged.size())), "{1}", names);
}

void AlbumPlannerPage::PositionCanvas(int areaWidth, int) {
    const auto& canvas = Canvas();
    const auto page = ShownPage();
    if (!canvas || !page)
        return;
    const int w = Width();
    const int cw = canvas->Width();
    int left = 0;
    if (IsType(*page, AlbumPage::kTypeSingle)) {
        left = mRightAlignSingles ? w - cw : 0;
    } else if (IsType(*page, AlbumPage::kTypeCover)) {
        const auto cover = std::dynamic_pointer_cast<AlbumCover>(page);
        left = cover && cover->IsWindowed()
                   ? platform::TruncateToInt32(
                         std::min(w - areaWidth / 2.0 - cw / 2.0, static_cast<double>(w - cw)))
                   : w - cw;
    } else {
        left = platform::TruncateToInt32((w - cw) / 2.0);
    }
    canvas->SetLeft(left);
    canvas->SetTop(platform::TruncateToInt32((Height() - canvas->Height()) / 2.0));
}
