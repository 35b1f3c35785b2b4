#include "collage/view/BlogCollageView.h"

#include "canvas/design/SharedPicture.h"
#include "collage/canvas/CollageCanvas.h"
#include "collage/canvas/CollageDZControl.h"
#include "collage/layouts/CollageLayoutArray.h"
#include "collage/model/Collage.h"
#include "collage/model/CollageEdits.h"
#include "collage/settings/BCPanel.h"
#include "collage/view/CollageSetOperations.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/events/EventId.h"
#include "core/extensions/PictureExtensions.h"
#include "core/log/AppLog.h"
#include "images/browser/FilmStrip.h"
#include "looks/edits/LookEdits.h"
#include "looks/logos/IBLogoOverlay.h"
#include "looks/styles/StylesBrowserPanel.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduSummaryBar.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "persistence/settings/StyleEvents.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/BrandPictures.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/core/DragPayload.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/styled/CircleButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

namespace {

constexpr double kPlaceholderIconOpacity = 0.5;

int Trunc(double value) {
    return platform::TruncateToInt32(value);
}

bool HasFrames(const std::shared_ptr<DropZone>& zone) {
    return zone && !zone->ImageFrames().empty();
}

} // namespace

BlogCollageView::Description BlogCollageView::Describe(BlogCollageView& view) {
    return {.Kind = GlobalDefs::EnumSubProjects::BlogCollage,
            .Previous = [&view] { view.PreviousCollage(); },
            .Next = [&view] { view.NextCollage(); },
            .ShareUnderTopBar = true,
            .ShareToolTip = kShareToolTip,
            .Pins = {.Failed = kPinFailed, .FailureInMessage = true}};
}

BlogCollageView::BlogCollageView(const ProjectSession& session, ModuleServices services)
    : CanvasModuleView(session, GlobalDefs::EnumModuleView::BlogCollage, kModuleId, std::move(services),
                       Describe(*this)) {}

std::shared_ptr<OrvixCanvas> BlogCollageView::ConstructCanvas() {
    auto canvas = std::make_shared<CollageCanvas>();
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    canvas->ProportionsChanged().Add([weak] {
        if (const auto view = std::dynamic_pointer_cast<BlogCollageView>(weak.lock()))
            view->CenterCanvas();
    });
    canvas->CanvasClicked().Add([weak](int, int) {
        if (const auto view = std::dynamic_pointer_cast<BlogCollageView>(weak.lock()))
            view->CloseMenus();
    });
    return canvas;
}

// --- Opening ----------------------------------------------------------------------------------------

void BlogCollageView::Event_CanvasOpenSecondary() {
    if (mLayoutArray)
        return;
    const std::weak_ptr<BlogCollageView> weak = std::static_pointer_cast<BlogCollageView>(shared_from_this());
    const auto bound = [weak](void (BlogCollageView::*method)()) {
        return [weak, method](auto&&...) {
            if (const auto view = weak.lock())
                ((*view).*method)();
        };
    };

    const auto& controls = CanvasControls();
    controls->AddImageButton(AssetLibrary::ColorBarIcon(), bound(&BlogCollageView::ColorBarBtnPressed),
                             kColorBarToolTip, true);
    controls->AddImageButton(AssetLibrary::CanvasTextIcon(), bound(&BlogCollageView::TextBtnPressed),
                             kTextToolTip, true);
    controls->AddImageButton(AssetLibrary::LogoIcon(), bound(&BlogCollageView::LogoBtnPressed), kLogoToolTip,
                             true);
    controls->AddImageTextButton(AssetLibrary::PinIcon(), kPinStyle, bound(&BlogCollageView::PinStyleButton),
                                 kPinStyleToolTip);
    controls->AddImageTextButton(AssetLibrary::CanvasLayoutIcon(), kLayouts,
                                 bound(&BlogCollageView::LayoutsBtnPressed), kLayoutsToolTip);
    controls->ArrangeChildren();

    mZudodaduMenu = AddTopMenu(nullptr);
    mZudodaduMenu->AddImageTextButton(AssetLibrary::TextClose(), kDeleteCollage,
                                      bound(&BlogCollageView::DeleteCollage), kDeleteCollageToolTip);
    mZudodaduMenu->AddImageTextButton(AssetLibrary::NavigationAdd(), kAddCollage,
                                      bound(&BlogCollageView::AddCollage), kAddCollageToolTip);
    mZudodaduMenu->AddImageButton(AssetLibrary::StylesIcon(), bound(&BlogCollageView::LaunchStylesPanel),
                                  kLaunchStylesPanelTooltip, true);
    mZudodaduMenu->ArrangeChildren();

    mLayoutArray = std::make_shared<CollageLayoutArray>(Session());
    mLayoutArray->SetCanvas(CollageCanvasShown());
    mLayoutArray->SetVisible(false);
    mLayoutArray->LayoutSelected().Add(bound(&BlogCollageView::OnLayoutSelected));
    mLayoutArray->RedrawComplete().Add(bound(&BlogCollageView::CenterCanvas));

    mPageNumber = std::make_shared<FlatUILabel>("", 12, "");
    AddChild(mPageNumber);

    AddEventListener(EventIds::kCanvasSizeChanged, &BlogCollageView::OnCanvasSizeChanged, false);
    // The photographs dragged from the film strip arrive as a drag of the program's own.
    AcceptTextDrop();

    if (auto icon = Extensions::CopyPicture(AssetLibrary::AddImagesIcon())) {
        Extensions::SetOpacity(icon, kPlaceholderIconOpacity);
        mPlaceholderIcon = std::move(icon);
    }
}

void BlogCollageView::Event_ChromeOpened() {
    AddChild(mLayoutArray);
}

void BlogCollageView::Event_Close() {
    RemoveEventListener(EventIds::kCanvasSizeChanged, &BlogCollageView::OnCanvasSizeChanged);
    CanvasModuleView::Event_Close();
}

// --- Activation and loading -------------------------------------------------------------------------

void BlogCollageView::Event_DesignViewActivated() {
    AddEventListener(std::string(EventIds::kStyleSelected), &BlogCollageView::OnStyleSelected, true);
    AppLog::Info(this, "ViewActivated");
    // The program isolates this module only once a collage set is current; without one the view
    // keeps what it shows.
    const auto collage = CurrentCollage();
    if (!collage || !mLayoutArray)
        return;
    if (const auto& well = ImageWell())
        well->SetImages(Session().Images());
    // The set chosen again while it is shown, read anew, shows the collage it showed, whose steps
    // the history keeps (Follow).
    if (const auto shown = CollageShown(); shown && shown->ProjectItemId() == collage->Id())
        for (std::size_t index = 0; index < collage->Pages.size(); ++index)
            if (collage->Pages[index] && collage->Pages[index]->Id() == shown->Id())
                collage->ActivePageIndex = static_cast<int>(index);
    if (collage->ActivePageIndex < 0 || collage->ActivePageIndex >= static_cast<int>(collage->Pages.size()))
        collage->ActivePageIndex = 0;
    const auto page = collage->Page();
    Canvas()->SetPage(page);
    Session().FlushProxies();
    History::Follow(page, false);
    if (HasFrames(page->DZ())) {
        ShowCanvas();
    } else {
        HideCanvas();
        FireSimpleEvent(std::string(EventIds::kOpenCollageImagesPanel));
    }
    ShowPageNumber();
    CenterCanvas();
}

void BlogCollageView::Event_SubProjectLoaded(GlobalDefs::EnumSubProjects) {
    if (mDropZoneControls)
        mDropZoneControls->SetDropDown(nullptr);
}

void BlogCollageView::Event_ViewResized() {
    CenterCanvas();
}

std::shared_ptr<CollageCanvas> BlogCollageView::CollageCanvasShown() const {
    return std::dynamic_pointer_cast<CollageCanvas>(Canvas());
}

std::shared_ptr<CollagePage> BlogCollageView::CollageShown() const {
    const auto canvas = CollageCanvasShown();
    return canvas ? canvas->CollagePageShown() : nullptr;
}

std::shared_ptr<Collage> BlogCollageView::CurrentCollage() const {
    return std::dynamic_pointer_cast<Collage>(Session().CurrentCollage());
}

// --- Showing and laying out ---------------------------------------------------------------------------

void BlogCollageView::ShowCanvas() {
    const auto canvas = CollageCanvasShown();
    const auto page = CollageShown();
    if (!canvas || !page)
        return;
    canvas->SetVisible(true);
    CanvasControls()->SetVisible(true);
    if (mDropZoneControls) {
        mDropZoneControls->SetHandledDZ(page->DZ());
        mDropZoneControls->SetHandledLook(page->Look());
    } else {
        AttachZoneControls(page->DZ(), page->Look());
    }
    mDropZoneControls->SetVisible(true);
}

void BlogCollageView::AttachZoneControls(const std::shared_ptr<DropZone>& zone,
                                         const std::shared_ptr<BranderLook>& look) {
    mDropZoneControls = std::make_shared<CollageDZControl>(zone, look);
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    mDropZoneControls->CanvasSizeChanged().Add([weak] {
        if (const auto view = std::dynamic_pointer_cast<BlogCollageView>(weak.lock()))
            view->CenterCanvas();
    });
    Canvas()->AddChild(mDropZoneControls);
}

void BlogCollageView::HideCanvas() {
    Canvas()->SetVisible(false);
    CanvasControls()->SetVisible(false);
    if (const auto controls = std::exchange(mDropZoneControls, nullptr))
        controls->Close();
}

void BlogCollageView::CloseMenus() {
    if (!mDropZoneControls)
        return;
    mDropZoneControls->SetDropDown(nullptr);
    CenterCanvas();
}

void BlogCollageView::CenterCanvas() {
    const auto canvas = CollageCanvasShown();
    const auto page = CollageShown();
    if (canvas && page && Width() > kHorizontalInset && Height() > 0) {
        CanvasModuleView::CenterCanvas();
        const auto zone = page->DZ();
        if (!HasFrames(zone)) {
            HideCanvas();
        } else {
            canvas->SetVisible(true);
            if (mDropZoneControls) {
                mDropZoneControls->SetHandledDZ(zone);
                mDropZoneControls->ResyncPosition();
                mDropZoneControls->RefreshButtons();
            }
        }
    }
    if (NextButton() && canvas)
        PlaceArrowButtons();
    if (mPageNumber && canvas) {
        mPageNumber->SetFontSize(kPageNumberFontSize);
        mPageNumber->SetLeft(
            Trunc(canvas->Left() + canvas->Width() / 2.0 - mPageNumber->GetTextWidth() / 2.0));
        // Between the canvas and the film strip, in the middle of the band left there.
        const int wellTop = ImageWell() ? ImageWell()->Top() : Height();
        mPageNumber->SetTop(
            Trunc(canvas->Bottom() + (wellTop - canvas->Bottom() - mPageNumber->Height()) / 2.0));
    }
    if (mLayoutArray)
        mLayoutArray->Reposition({0, 0, Width(), Height()});
    Invalidate();
}

void BlogCollageView::ShowPageNumber() {
    if (mPageNumber)
        mPageNumber->SetText(std::to_string(CurrentPosition() + 1));
}

void BlogCollageView::Event_CanvasPaint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (Canvas()->Visible() || !TopBar())
        return;
    const int barBottom = TopBar()->Bottom();
    const int wellTop = ImageWell() ? ImageWell()->Top() : Height();
    const int cy = barBottom + (wellTop - barBottom) / 2;
    const int cx = Width() / 2;
    g.SetForeColor(kPlaceholderColor);
    g.FillRect(cx - kPlaceholderSide / 2, cy - kPlaceholderSide / 2, kPlaceholderSide, kPlaceholderSide);
    if (mPlaceholderIcon)
        g.DrawPicture(*mPlaceholderIcon, cx - kPlaceholderIconSide / 2, cy - kPlaceholderIconSide / 2,
                      kPlaceholderIconSide, kPlaceholderIconSide, 0, 0, -1, -1);
    g.SetForeColor(0x000000);
    g.SetTextSize(kPlaceholderTextSize);
    g.DrawString(kDragImagesTxt, Trunc(cx - g.StringWidth(kDragImagesTxt) / 2),
                 cy + kPlaceholderSide / 2 + kPlaceholderTextGap);
}

bool BlogCollageView::Event_MouseDown(const MouseEvent&) {
    CloseMenus();
    Canvas()->DeselectAll();
    return true;
}

bool BlogCollageView::Event_ModuleKeyDown(const KeyEvent& e) {
    // Return in the film strip puts its chosen photographs on the collage, as their drag does.
    if (const auto images = ImagesPlacedByKey(e); !images.empty()) {
        PlaceImages(images);
        return true;
    }
    return mKeys.KeyDown(e);
}

bool BlogCollageView::Event_DropObject(const DropEvent& e) {
    const auto* images = e.Payload ? e.Payload->Records<Image>(DragPayload::Kind::Images) : nullptr;
    if (!images)
        return false;
    if (const auto placed = PlaceImages(*images))
        e.Payload->SetDropResult(*placed ? DragPayload::Result::Copied : DragPayload::Result::NotTaken);
    return true;
}

std::optional<bool> BlogCollageView::PlaceImages(const std::vector<std::shared_ptr<Image>>& images) {
    const auto canvas = CollageCanvasShown();
    const auto page = CollageShown();
    if (!canvas || !page)
        return std::nullopt;
    // The zone made for the first photographs and the photographs are one step.
    const History::Gesture drop;
    const auto steps = History::SnapshotCount();
    const bool hadZone = page->DZ() != nullptr;
    const auto zone = canvas->CollageZone();
    ShowCanvas();
    if (canvas->AddImagesToDZ(zone, images).Made) {
        CenterCanvas();
        FireSimpleEvent(EventIds::kImageRefsChanged);
        return true;
    }
    // Refused or cancelled: the collage is as it was, without a zone the drop made for nothing,
    // and without its step.
    CollageEdits::LeaveUnfilled(*page, zone, hadZone, steps);
    CenterCanvas();
    return false;
}

void BlogCollageView::OnCanvasSizeChanged(const std::shared_ptr<EventObject>&) {
    CenterCanvas();
}

// --- The collage set --------------------------------------------------------------------------------

int BlogCollageView::CurrentPosition() const {
    const auto collage = CurrentCollage();
    return collage ? CollageSetOperations::PositionOf(*collage, CollageShown().get()) : -1;
}

void BlogCollageView::ShowCollage(int index) {
    const auto collage = CurrentCollage();
    if (!collage || index < 0 || index >= static_cast<int>(collage->Pages.size()))
        return;
    collage->ActivePageIndex = index;
    Canvas()->SetPage(collage->Pages[static_cast<std::size_t>(index)]);
    ShowPageNumber();
}

void BlogCollageView::AddCollage() {
    AppLog::Info(this, "Add Collage");
    const auto collage = CurrentCollage();
    if (!collage)
        return;
    const auto shown = CollageShown();
    const auto look = shown ? shown->Look() : nullptr;
    ShowNewCollage(CollageSetOperations::AddAfter(*collage, CurrentPosition(), look.get()));
}

void BlogCollageView::ShowNewCollage(const std::shared_ptr<CollagePage>& page) {
    Canvas()->SetPage(page);
    History::SetTarget(page, true);
    ShowPageNumber();
    FireSimpleEvent(std::string(EventIds::kOpenImagesPanel));
    CenterCanvas();
}

void BlogCollageView::DeleteCollage() {
    const auto collage = CurrentCollage();
    const auto shown = CollageShown();
    if (!collage || !shown)
        return;
    if (collage->Pages.size() == 1 && !HasFrames(shown->DZ())) {
        platform::Dialogs().ShowMessage(kNothingToDelete);
        return;
    }
    // A collage's design cannot be undone back into the set: the photographer says so first.
    if (platform::Dialogs().Ask(kDeleteCollageQuestion, kDeleteCollageExplanation, {kDelete, kCancel}) != 0)
        return;
    const auto look = shown->Look();
    const int next = CollageSetOperations::Remove(*collage, CurrentPosition());
    FireSimpleEvent(EventIds::kImageRefsChanged);
    if (next < 0)
        // The deleted collage's look is still at hand: the new one takes it.
        ShowNewCollage(CollageSetOperations::AddAfter(*collage, -1, look.get()));
    else
        StepTo(next, false);
}

void BlogCollageView::NextCollage() {
    AppLog::Info(this, "Next Collage");
    if (const auto collage = CurrentCollage())
        StepTo(CollageSetOperations::Next(*collage, CurrentPosition()), true);
}

void BlogCollageView::PreviousCollage() {
    AppLog::Info(this, "Previous Collage");
    if (const auto collage = CurrentCollage())
        StepTo(CollageSetOperations::Previous(*collage, CurrentPosition()), true);
}

void BlogCollageView::StepTo(int index, bool showCanvas) {
    ShowCollage(index);
    const auto shown = CollageShown();
    if (!shown)
        return;
    if (shown->Children().empty())
        FireSimpleEvent(std::string(EventIds::kOpenImagesPanel));
    else if (showCanvas)
        ShowCanvas();
    History::SetTarget(shown, true);
    CenterCanvas();
}

void BlogCollageView::AfterHistoryStep() {
    const auto canvas = Canvas();
    if (!canvas)
        return;
    canvas->ClearCaches();
    canvas->DeselectAll();
    const auto page = CollageShown();
    if (page && HasFrames(page->DZ()))
        ShowCanvas();
    else
        HideCanvas();
    CenterCanvas();
    FireSimpleEvent(EventIds::kImageRefsChanged);
}

std::shared_ptr<platform::Picture> BlogCollageView::GetSpreadAsImage() {
    const auto& canvas = Canvas();
    if (!canvas || !canvas->Page())
        return nullptr;
    auto picture = SharedPicture::SpreadAsImage(*canvas);
    CenterCanvas();
    return picture;
}

std::optional<std::vector<std::shared_ptr<Image>>> BlogCollageView::CopyListImages() const {
    const auto page = CollageShown();
    return page ? CollageSetOperations::ImagesOf(*page) : std::vector<std::shared_ptr<Image>>{};
}

// --- The look, the layout and the panels ------------------------------------------------------------

void BlogCollageView::ColorBarBtnPressed() {
    AppLog::Info(this, "Color Bar Button");
    const auto page = CollageShown();
    if (!page || !page->Look())
        return;
    LookEdits::ToggleBar(*page->Look(), nullptr);
    Canvas()->DeselectAll();
    Canvas()->Invalidate();
    Invalidate();
}

void BlogCollageView::TextBtnPressed() {
    AppLog::Info(this, "Text Button");
    const auto page = CollageShown();
    if (!page || !page->Look())
        return;
    LookEdits::AddText(*page->Look(), nullptr, kText);
    Canvas()->DeselectAll();
    Canvas()->Invalidate();
    Invalidate();
}

void BlogCollageView::LogoBtnPressed() {
    AppLog::Info(this, "Logo Button");
    const auto page = CollageShown();
    const auto look = page ? page->Look() : nullptr;
    if (!look)
        return;
    AddChild(std::make_shared<IBLogoOverlay>(look, Settings()));
    Canvas()->DeselectAll();
    Invalidate();
}

void BlogCollageView::ApplyStyle(const StyleSelectedEvent& style) {
    AppLog::Info(this, "Style Selected");
    const auto page = CollageShown();
    if (!page || !style.Look)
        return;
    mLastLoadedLook = style.Look;
    const auto look = CollageLookOperations::LookForStyle(*mLastLoadedLook, style.Personal, *page->Look());
    CollageEdits::TakeLook(*page, look);
    if (mDropZoneControls)
        mDropZoneControls->SetHandledLook(look);
    else if (const auto zone = page->DZ())
        AttachZoneControls(zone, look);
    Canvas()->DeselectAll();
    CenterCanvas();
}

void BlogCollageView::PinStyleButton() {
    AppLog::Info(this, "Style Pinned");
    const auto page = CollageShown();
    if (!page)
        return;
    mLastLoadedLook = page->Look()->DeepCopy();
    mLastLoadedLook->Name = kPinnedCollageStyle;
    if (!PinDesign(0, [this] { Settings().SaveCustomLook(*mLastLoadedLook, true); }))
        return;
    FireSimpleEvent(std::string(EventIds::kOpenStylesPanel));
    FireComplexEvent(std::make_shared<SaveStyleEvent>(mLastLoadedLook, std::string(EventIds::kPinStyle)));
}

void BlogCollageView::LayoutsBtnPressed() {
    AppLog::Info(this, "Layouts Button");
    if (!mLayoutArray)
        return;
    if (mLayoutArray->Visible()) {
        mLayoutArray->SetVisible(false);
        return;
    }
    mLayoutArray->Reposition({0, 0, Width(), Height()});
    mLayoutArray->SetPagesInvalid(true);
    mLayoutArray->RemakePages(false);
    mLayoutArray->SetVisible(true);
    mLayoutArray->MoveToTop();
    if (mDropZoneControls)
        mDropZoneControls->SetVisible(false);
}

void BlogCollageView::OnLayoutSelected() {
    AppLog::Info(this, "Layout Selected");
    const auto page = CollageShown();
    if (mDropZoneControls && page) {
        mDropZoneControls->SetHandledDZ(page->DZ());
        mDropZoneControls->RefreshButtons();
        mDropZoneControls->SetVisible(true);
    }
    CenterCanvas();
}

std::shared_ptr<FlatUIObject> BlogCollageView::MakeSettingsPanel() {
    const auto collage = CurrentCollage();
    if (!collage)
        return nullptr;
    auto panel = BCPanel::Create(collage);
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    panel->CloseHandlers().Add([weak](BCPanel& closed) {
        if (const auto view = std::dynamic_pointer_cast<BlogCollageView>(weak.lock()))
            view->SettingsPanelClosed(closed);
    });
    return panel;
}

void BlogCollageView::LaunchStylesPanel() {
    TogglePanel(SidePanel::Styles, [this]() -> std::shared_ptr<FlatUIObject> {
        ProjectManager& session = Session();
        // Each tile renders the style over a deep copy of the collage shown (its zone and frames
        // copied too), which the tile's canvas lays out and restyles without touching the collage.
        return std::make_shared<StylesBrowserPanel>(OpenSession(), [&session] {
            const auto collage = std::dynamic_pointer_cast<Collage>(session.CurrentCollage());
            const auto page = collage ? collage->Page() : nullptr;
            auto copy = page ? std::dynamic_pointer_cast<CollagePage>(page->CloneDeep()) : nullptr;
            if (!copy)
                return StylePreview::PreviewPage{};
            auto canvas = std::make_shared<CollageCanvas>();
            canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
            canvas->SetPage(copy);
            return StylePreview::PreviewPage{std::move(copy), std::move(canvas)};
        });
    });
}

// --- Bus events ---------------------------------------------------------------------------------------

void BlogCollageView::OnStyleSelected(const std::shared_ptr<EventObject>& e) {
    if (const auto style = std::dynamic_pointer_cast<StyleSelectedEvent>(e))
        ApplyStyle(*style);
}
