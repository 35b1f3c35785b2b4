#include "modules/framework/CanvasModuleView.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/types/FException.h"
#include "images/browser/FilmStrip.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduSummaryBar.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"
#include "ui/assets/BrandPictures.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/styled/CircleButton.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <algorithm>
#include <cmath>

namespace {

// The top bar's lower 3 pixels and the image well's upper 2 lie under the canvas's band.
constexpr int kTopBarOverlap = 3;
constexpr int kImageWellOverlap = 2;

} // namespace

CanvasModuleView::CanvasModuleView(const ProjectSession& session, GlobalDefs::EnumModuleView moduleType,
                                   const std::string& moduleId, ModuleServices services,
                                   Description description)
    : DesignModuleView(session, moduleType, moduleId, std::move(services), std::move(description)) {}

void CanvasModuleView::Event_OpenSecondary() {
    mCanvas = ConstructCanvas();
    // The module's designer: its tools and keys edit the page it shows.
    mCanvas->SetRole(OrvixCanvas::PageRole::Edits);
    mCanvas->SetModules(Session().Modules());
    if (const auto& open = Services().OpenImageBrowser)
        mCanvas->SetImageBrowserOpener([open, &projects = Session()](const std::shared_ptr<Image>& shown) {
            open(projects.Images(), shown);
        });
    mCanvas->SetShowGuides(true);
    mCanvas->SetVisible(false);
    AddChild(mCanvas);

    mCanvasControls = std::make_shared<MiniMenu>(0, 0);
    mCanvasControls->SetVisible(false);
    mCanvasControls->SetHorizontal(true);
    mCanvasControls->SetHeight(kControlsHeight);
    mCanvasControls->SetSpacing(kControlsSpacing);
    AddChild(mCanvasControls);

    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    const auto step = [weak](std::function<void()> CanvasModuleView::Description::*which) {
        return [weak, which](auto&&...) {
            if (const auto view = std::dynamic_pointer_cast<CanvasModuleView>(weak.lock()))
                if (const auto& go = view->Described().*which)
                    go();
        };
    };
    using Direction = v7Controls::CircleButtonStyle::ArrowDirection;
    mNextButton = std::make_shared<v7Controls::CircleButton>(Direction::Right);
    mNextButton->SetLocks(Anchors::Right | Anchors::Top);
    mNextButton->Action().Add(step(&Description::Next));
    AddChild(mNextButton);
    mPreviousButton = std::make_shared<v7Controls::CircleButton>(Direction::Left);
    mPreviousButton->Action().Add(step(&Description::Previous));
    AddChild(mPreviousButton);

    Event_CanvasOpenSecondary();

    if (Described().ShareUnderTopBar && Services().Share) {
        mShareButton = Described().ShareHoverPicture
                           ? std::make_shared<FlatUIImageButton>(AssetLibrary::FBFLogoBlue144(),
                                                                 AssetLibrary::FBFLogoBlueMouseover144())
                           : std::make_shared<FlatUIImageButton>(AssetLibrary::FBFLogoBlue144());
        mShareButton->SetUseOverlay(false);
        mShareButton->SetToolTip(Described().ShareToolTip);
        mShareButton->Reposition(
            {kShareButtonInset, TopBar()->Bottom() + kShareButtonInset, kShareButtonSize, kShareButtonSize});
        mShareButton->Clicked().Add([weak](FlatUIImageButton&) {
            if (const auto view = std::dynamic_pointer_cast<CanvasModuleView>(weak.lock()))
                view->StartSharing();
        });
        AddChild(mShareButton);
    }
    AddImageWell();
    Event_ChromeOpened();
}

void CanvasModuleView::AddShareButton(MiniMenu& menu) {
    if (!Services().Share)
        return;
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    menu.AddImageButton(
        AssetLibrary::FBFLogoBlue144(),
        [weak](auto&&...) {
            if (const auto view = std::dynamic_pointer_cast<CanvasModuleView>(weak.lock()))
                view->StartSharing();
        },
        Described().ShareToolTip, false);
}

void CanvasModuleView::StartSharing() {
    // The share renders later, when it asks for the picture: by then the view may be gone.
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    Services().Share([weak] {
        const auto shown = std::dynamic_pointer_cast<CanvasModuleView>(weak.lock());
        return shown && shown->Canvas() ? shown->GetSpreadAsImage() : nullptr;
    });
}

CanvasModuleView::ImageWellParts
CanvasModuleView::MakeImageWell(const std::shared_ptr<ImageMetaController>& controller) {
    auto bar = std::make_shared<ZudodaduSummaryBar>(Session(), controller, Services().OpenImageBrowser);
    auto well = std::make_shared<FilmStrip>(Session(), controller, bar, FilmStripServices());
    return {std::move(bar), std::move(well)};
}

std::vector<std::shared_ptr<Image>> CanvasModuleView::ImagesPlacedByKey(const KeyEvent& e) const {
    namespace Keys = platform::KeyCodes;
    const auto code = e.Named();
    const auto& well = ImageWell();
    if (!e.Plain() || (code != Keys::kReturn && code != Keys::kEnter) || !well || !well->FocusedObject() ||
        !ImageWellController())
        return {};
    return ImageWellController()->GetSelectedImages();
}

void CanvasModuleView::AddImageWell() {
    auto controller = std::make_shared<ImageMetaController>(Session().Keywords(), Session().Images());
    auto [bar, well] = MakeImageWell(controller);
    well->Reposition({0, Height() - kImageWellHeight, Width(), kImageWellHeight});
    well->SetLocks(Anchors::Left | Anchors::Right | Anchors::Bottom);
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    well->Resized().Add([weak](FlatUIObject&) {
        if (const auto view = std::dynamic_pointer_cast<CanvasModuleView>(weak.lock())) {
            view->Event_ImageWellResized();
            view->PositionRightPanel();
            view->CenterCanvas();
        }
    });
    SetImageWellController(controller);
    SetImageWellSummaryBar(bar);
    SetImageWell(well);
    AddChild(well);
}

bool CanvasModuleView::TextItemSelected() const {
    if (!mCanvas || !mCanvas->Visible())
        return false;
    const auto selected = mCanvas->SelectedChild();
    return selected && selected->CanvasItemType() == GlobalDefs::EnumCanvasItemType::Text;
}

void CanvasModuleView::Event_PrepareToPaint() {
    if (mCanvas)
        KeepCanvasCentred();
}

void CanvasModuleView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    DrawCanvas(g);
    Event_CanvasPaint(g, areas);
}

std::shared_ptr<OrvixCanvas> CanvasModuleView::ConstructCanvas() {
    return std::make_shared<OrvixCanvas>();
}

CanvasModuleView::Band CanvasModuleView::FreeBand() const {
    Band band;
    if (const auto& bar = TopBar())
        band.top = bar->Height() - kTopBarOverlap;
    band.top += mTopExtraCanvasSpacing;
    if (const auto& well = ImageWell())
        band.bottom = well->Height() - kImageWellOverlap;
    return band;
}

void CanvasModuleView::CenterCanvas() {
    if (!mCanvas || !mCanvas->Page())
        return;
    const Band band = FreeBand();
    const int available = Height() - band.top - band.bottom - mCanvasInset;
    mCanvas->ScaleToFit(Width() - kHorizontalInset, available);
    mCanvas->SetTop(
        platform::TruncateToInt32(band.top + (Height() - band.top - band.bottom - mCanvas->Height()) / 2.0));
    mCanvas->SetLeft(platform::TruncateToInt32((Width() - mCanvas->Width()) / 2.0));
    PositionCanvasControls();
}

void CanvasModuleView::KeepCanvasCentred() {
    if (!mCanvas || !mCanvas->Visible())
        return;
    // Measured against the place CenterCanvas gives the canvas: the middle of the view's width
    // and of the band between top bar and image well. Against the view's own middle, a band not
    // symmetric about it had every paint centre the canvas again.
    const Band band = FreeBand();
    const double centreX = Width() / 2.0;
    const double centreY = band.top + (Height() - band.top - band.bottom) / 2.0;
    if (std::abs(mCanvas->Left() + mCanvas->Width() / 2.0 - centreX) > kCentringTolerance ||
        std::abs(mCanvas->Top() + mCanvas->Height() / 2.0 - centreY) > kCentringTolerance)
        CenterCanvas();
}

void CanvasModuleView::DrawCanvas(IGraphicsContext& g) {
    if (!mCanvas)
        throw FException("CanvasModuleView::DrawCanvas: the view has no canvas before it opens");
    if (!mCanvas->Visible())
        return;
    ImageHelper::DrawDropShadow(
        g, Math::AABB(mCanvas->Left(), mCanvas->Top(), mCanvas->Width(), mCanvas->Height()));
}

void CanvasModuleView::PositionCanvasControls() {
    if (!mCanvas || !mCanvasControls)
        throw FException("CanvasModuleView::PositionCanvasControls: the view has no canvas before it opens");
    mCanvasControls->SetLeft(mCanvas->Right() - mCanvasControls->Width());
    mCanvasControls->SetTop(mCanvas->Top() - mCanvasControls->Height() - kControlsGap);
}

void CanvasModuleView::PlaceArrowButtons() const {
    if (!mCanvas)
        throw FException("CanvasModuleView::PlaceArrowButtons: the view has no canvas before it opens");
    PlaceArrowButtons(*mCanvas);
}

void CanvasModuleView::PlaceArrowButtons(const FlatUIObject& around) const {
    if (!mPreviousButton || !mNextButton)
        throw FException("CanvasModuleView::PlaceArrowButtons: the view has no arrows before it opens");
    auto& previous = *mPreviousButton;
    auto& next = *mNextButton;
    const int w = Width();
    previous.SetLeft(std::max(kArrowMinimumInset,
                              std::min(kArrowEdgeInset, around.Left() - previous.Width() - kArrowCanvasGap)));
    next.SetLeft(std::min(w - next.Width() - kArrowMinimumInset,
                          std::max(w - next.Width() - kArrowEdgeInset, around.Right() + kArrowCanvasGap)));
    const int wellTop = ImageWell() ? ImageWell()->Top() : Height();
    const int barHeight = TopBar() ? TopBar()->Height() : 0;
    for (auto* button : {&previous, &next})
        button->SetTop(platform::TruncateToInt32((wellTop + barHeight - button->Height()) / 2.0));
}

std::shared_ptr<MiniMenu> CanvasModuleView::AddTopLeftMenu() {
    auto menu = std::make_shared<MiniMenu>(0, 0);
    menu->SetTop(0);
    menu->SetLeft(0);
    menu->SetHeight(kTopLeftMenuHeight);
    menu->SetSpacing(kTopLeftMenuSpacing);
    menu->SetLocks(Anchors::Left | Anchors::Top);
    AddChild(menu);
    return menu;
}
