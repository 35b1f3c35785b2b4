#include "album/designer/AlbumZudodaduView.h"

#include "album/canvas/AlbumCanvas.h"
#include "album/chrome/AlbumBuilderFilmstrip.h"
#include "album/chrome/AlbumSummaryBar.h"
#include "album/chrome/AlbumTopBar.h"
#include "album/designer/AlbumSpreadOperations.h"
#include "album/designer/CoverMaterialBox.h"
#include "album/designer/LoupeControl.h"
#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumEdits.h"
#include "album/model/AlbumPage.h"
#include "album/planner/AlbumLayoutArray.h"
#include "album/planner/AlbumPlannerView.h"
#include "album/settings/ABSettingsPanel.h"
#include "canvas/design/SharedPicture.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/dropzones/Pagemold.h"
#include "model/project/History.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/GuideKey.h"
#include "modules/framework/GenericPlannerPage.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "ui/assets/BrandPictures.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CircleButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTopBarOverlap = 3;
constexpr int kImageWellOverlap = 2;
constexpr int kLowerControlsWidth = 25;
constexpr double kLabelFontSize = 12;
constexpr platform::Colour kButtonBackground = 0xFFFFFF;
constexpr platform::Colour kButtonInk = 0x333333;
constexpr platform::Colour kButtonHover = 0xF2F2F2;

std::shared_ptr<Album> CurrentAlbum(const ProjectManager& projects) {
    return std::dynamic_pointer_cast<Album>(projects.CurrentAlbum());
}

void Fire(std::int32_t id) {
    if (auto* bus = EventManager::Current())
        bus->FireEvent(std::make_shared<EventObject>(id));
}

} // namespace

AlbumZudodaduView::Description AlbumZudodaduView::Describe(AlbumZudodaduView& view) {
    return {.Kind = GlobalDefs::EnumSubProjects::Album,
            .Previous = [&view] { view.PreviousPage(); },
            .Next = [&view] { view.NextPage(); },
            .ShareToolTip = kShareToolTip,
            .ClosedSettingsPanelShows = true,
            .Pins = {.Limit = kMaxPinnedDesigns,
                     .TooMany = kTooManyPagesPinned,
                     .Pinned = kPagePinned,
                     .Failed = kPinFailed,
                     .TooManySeconds = kTooManyNoticeSeconds,
                     .PinnedSeconds = kPinnedNoticeSeconds,
                     .FailedSeconds = kTooManyNoticeSeconds}};
}

AlbumZudodaduView::AlbumZudodaduView(const ProjectSession& session, ModuleServices services)
    : CanvasModuleView(session, GlobalDefs::EnumModuleView::AlbumZudodadu, kModuleId, std::move(services),
                       Describe(*this)) {}

std::shared_ptr<ZudodaduTopBar> AlbumZudodaduView::CreateTopBar() {
    return std::make_shared<AlbumTopBar>(Session());
}

std::shared_ptr<OrvixCanvas> AlbumZudodaduView::ConstructCanvas() {
    return std::make_shared<AlbumCanvas>();
}

void AlbumZudodaduView::Event_CanvasOpenSecondary() {
    if (mPlanner)
        return;
    const auto canvas = Canvas();
    PutCoverBoxBehind(canvas);
    ListenToAlbumEvents();
    canvas->SetLoupeMaker([](const std::shared_ptr<OrvixCanvas>& on) { return LoupeControl::Create(on); });
    ArrangeCanvasControls();
    MakeTopButtons();
    AddCanvasSideParts();
    NextButton()->SetVisible(false);
    PreviousButton()->SetVisible(false);
    MakePlanner(canvas);
    AddChild(mPlanner);
    // The planner lays its tiles out only once it is open.
    mPlanner->SetAlbum(CurrentAlbum(Session()));
    AddChild(mToggleViewButton);
    AddChild(mAddSpreadButton);
}

std::weak_ptr<AlbumZudodaduView> AlbumZudodaduView::Weak() {
    return std::static_pointer_cast<AlbumZudodaduView>(shared_from_this());
}

void AlbumZudodaduView::PutCoverBoxBehind(const std::shared_ptr<OrvixCanvas>& canvas) {
    // The cover box lies directly behind the canvas.
    mCanvasOuterBounds = std::make_shared<CoverMaterialBox>();
    mCanvasOuterBounds->SetVisible(false);
    RemoveChild(canvas);
    SetTopExtraCanvasSpacing(kTopExtraSpacing);
    SetCanvasInset(0);
    AddChild(mCanvasOuterBounds);
    AddChild(canvas);
}

void AlbumZudodaduView::ListenToAlbumEvents() {
    AddEventListener(EventIds::kCanvasSizeChanged, &AlbumZudodaduView::OnCanvasSizeChanged, false);
    AddEventListener(EventIds::kAlbumSettingsConfirmed, &AlbumZudodaduView::OnCanvasDefaultsChanged, false);
    AddEventListener(EventIds::kExportStarted, &AlbumZudodaduView::OnExport, false);
    AddEventListener(EventIds::kAlbumBackgroundSelected, &AlbumZudodaduView::OnAlbumBackgroundSelected,
                     false);
    AddEventListener(EventIds::kPatternRemovedFromAllPages, &AlbumZudodaduView::OnRemovePatternBackgrounds,
                     false);
    AddEventListener(std::string(kToggleGuidesEvent), &AlbumZudodaduView::OnToggleGuidesMenu, false);
}

void AlbumZudodaduView::ArrangeCanvasControls() {
    const auto& controls = CanvasControls();
    mActions.FillCanvasMenu(*controls);
    controls->SetHorizontal(true);
    controls->SetHeight(kControlsHeight);
    controls->ArrangeChildren();
    PositionCanvasControls();
}

void AlbumZudodaduView::MakeTopButtons() {
    auto style = std::make_shared<v7Controls::CapsuleButtonStyle>();
    style->ButtonShape = v7Controls::CapsuleButtonStyle::MediumFillLine;
    style->BackgroundColor = kButtonBackground;
    style->IconColor = kButtonInk;
    style->TextColor = kButtonInk;
    auto hover = std::static_pointer_cast<v7Controls::CapsuleButtonStyle>(style->Clone());
    hover->BackgroundColor = kButtonHover;
    const int buttonsTop = TopBar()->Height() + kButtonsBelowTopBar;
    const auto weak = Weak();

    mToggleViewButton = std::make_shared<v7Controls::CapsuleButton>(style);
    mToggleViewButton->SetHoverStyle(hover);
    mToggleViewButton->SetLabel(kViewButtonText);
    mToggleViewButton->SetToolTip(kSwitchToPlannerToolTip);
    mToggleViewButton->Action().Add([weak](v7Controls::Button&) {
        if (const auto view = weak.lock())
            view->TogglePlanner(false);
    });
    mToggleViewButton->SetWidth(kViewButtonWidth);
    mToggleViewButton->SetLeft(Width() - kViewButtonWidth - kViewButtonRightInset);
    mToggleViewButton->SetTop(buttonsTop);
    mToggleViewButton->SetLocks(Anchors::Right | Anchors::Top);

    mAddSpreadButton = std::make_shared<v7Controls::CapsuleButton>(style);
    mAddSpreadButton->SetHoverStyle(hover);
    mAddSpreadButton->SetLabel(kAddSpread);
    mAddSpreadButton->SetToolTip(kAddSpreadToolTip);
    mAddSpreadButton->SetWidth(kAddSpreadWidth);
    mAddSpreadButton->SetLeft(mToggleViewButton->Left() - kAddSpreadWidth - kAddSpreadGap);
    mAddSpreadButton->SetTop(buttonsTop);
    mAddSpreadButton->SetLocks(Anchors::Right | Anchors::Top);
    mAddSpreadButton->SetVisible(false);
    mAddSpreadButton->Action().Add([weak](v7Controls::Button&) {
        if (const auto view = weak.lock())
            view->Actions().AddSpread();
    });
}

void AlbumZudodaduView::AddCanvasSideParts() {
    mLowerCanvasControls = std::make_shared<MiniMenu>(0, 0);
    mLowerCanvasControls->SetVisible(false);
    mLowerCanvasControls->SetHorizontal(false);
    mLowerCanvasControls->SetWidth(kLowerControlsWidth);
    mLowerCanvasControls->SetSpacing(kControlsSpacing);
    AddChild(mLowerCanvasControls);

    mPageNumber = std::make_shared<FlatUILabel>();
    mPageNumber->SetFontSize(kLabelFontSize);
    mPageNumber->SetVisible(false);
    AddChild(mPageNumber);

    mKey = std::make_shared<GuideKey>();
    mKey->SetVisible(false);
    AddChild(mKey);

    mMinMaxSpreadsLabel = std::make_shared<FlatUILabel>();
    mMinMaxSpreadsLabel->SetFontSize(kLabelFontSize);
    mMinMaxSpreadsLabel->Reposition({20, 10, 800, 50});
    mMinMaxSpreadsLabel->SetMultiline(true);
    AddChild(mMinMaxSpreadsLabel);
}

void AlbumZudodaduView::MakePlanner(const std::shared_ptr<OrvixCanvas>& canvas) {
    mLayoutArray = std::make_shared<AlbumLayoutArray>(Settings().Engine(), canvas);
    mLayoutArray->Reposition({0, 0, Width(), Height()});
    mLayoutArray->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    mLayoutArray->SetVisible(false);
    mLayoutArray->SetIncludeCloseButton(true);

    // A planner that cannot lay out an album of no size sends the user back to the album's size,
    // as the album-size button of the top bar does.
    mPlanner = std::make_shared<AlbumPlannerView>(
        mLayoutArray,
        [mainBar = Services().MainBar](const std::shared_ptr<Album>&, const std::shared_ptr<FlatUIObject>&) {
            if (const auto bar = mainBar.lock())
                bar->HandleCreateAlbum(false);
        });
    const auto weak = Weak();
    mPlanner->Renumbered().Add([weak](AlbumPlannerView&) {
        if (const auto view = weak.lock())
            view->CountSpreads();
    });
    const int plannerTop = TopBar()->Height() - kTopBarOverlap;
    const int wellTop = Height() - kImageWellHeight;
    mPlanner->Reposition({0, plannerTop, Width(), wellTop - plannerTop + kImageWellOverlap});
    mPlanner->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    mPlanner->PageDoubleClickedHandlers().Add([weak](GenericPlannerView&, int index) {
        if (const auto view = weak.lock())
            view->PlannerPageDoubleclicked(index);
    });
}

void AlbumZudodaduView::Event_ChromeOpened() {
    TopBar()->MoveToTop();
    AddChild(mLayoutArray);
}

CanvasModuleView::ImageWellParts
AlbumZudodaduView::MakeImageWell(const std::shared_ptr<ImageMetaController>& controller) {
    auto bar = std::make_shared<AlbumSummaryBar>(Session(), controller, Services().OpenImageBrowser);
    auto well = std::make_shared<AlbumBuilderFilmstrip>(Session(), controller, bar, FilmStripServices());
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    bar->AutoDesignComplete().Add([weak](AlbumSummaryBar&) {
        if (const auto view = std::dynamic_pointer_cast<AlbumZudodaduView>(weak.lock()))
            view->AutoDesignComplete();
    });
    return {std::move(bar), std::move(well)};
}

void AlbumZudodaduView::Event_DesignViewActivated() {
    AppLog::Info(this, "ViewActivated");
    // The program isolates this module only once an album is current; without one the view
    // keeps what it shows.
    const auto album = CurrentAlbum(Session());
    if (!album || !mPlanner)
        return;
    Canvas()->SetPage(album->Pages.empty() ? nullptr : album->Pages.front());
    if (const auto& well = ImageWell())
        well->SetImages(Session().Images());
    CenterCanvas();
    // The album shown last goes back to where it was left: the spread in the designer (its undo
    // steps with it), else the planner.
    const auto place = NotedPlace();
    const auto left = place && place->SubProject == album->Id() && place->Shows == ShownPlace::Kind::Page
                          ? std::find_if(album->Pages.begin(), album->Pages.end(),
                                         [&](const auto& page) { return page->Id() == place->Item; })
                          : album->Pages.end();
    if (left != album->Pages.end()) {
        mPlanner->SetAlbum(album);
        mPlanner->SetSelectedPageIndex(static_cast<int>(left - album->Pages.begin()));
        ShowDesigner();
    } else {
        TogglePlanner(true);
    }
    CountSpreads();
}

void AlbumZudodaduView::Event_SubProjectLoaded(GlobalDefs::EnumSubProjects kind) {
    if (kind == GlobalDefs::EnumSubProjects::Album && mLayoutArray)
        mLayoutArray->SetActiveAlbum(Session().CurrentAlbum());
}

void AlbumZudodaduView::Event_ViewResized() {
    Invalidate();
}

void AlbumZudodaduView::Event_Close() {
    RemoveEventListener(EventIds::kCanvasSizeChanged, &AlbumZudodaduView::OnCanvasSizeChanged);
    RemoveEventListener(EventIds::kExportStarted, &AlbumZudodaduView::OnExport);
    RemoveEventListener(EventIds::kAlbumBackgroundSelected, &AlbumZudodaduView::OnAlbumBackgroundSelected);
    RemoveEventListener(EventIds::kPatternRemovedFromAllPages,
                        &AlbumZudodaduView::OnRemovePatternBackgrounds);
    RemoveEventListener(std::string(kToggleGuidesEvent), &AlbumZudodaduView::OnToggleGuidesMenu);
    CanvasModuleView::Event_Close();
}

bool AlbumZudodaduView::InPlannerMode() const {
    return mPlanner && mPlanner->Visible();
}

void AlbumZudodaduView::TogglePlanner(bool toPlanner) {
    if (!mPlanner)
        return;
    if (toPlanner || !mPlanner->Visible())
        ShowPlanner();
    else
        ShowDesigner();
}

void AlbumZudodaduView::DropPageOfAnotherAlbum() {
    const auto album = CurrentAlbum(Session());
    const auto& canvas = Canvas();
    if (const auto shown = canvas->Page()) {
        const bool inAlbum = album && std::any_of(album->Pages.begin(), album->Pages.end(),
                                                  [&](const auto& page) { return page == shown; });
        if (!inAlbum)
            canvas->SetPage(nullptr);
    }
}

const std::vector<std::shared_ptr<FlatUIObject>>& AlbumZudodaduView::DesignerOnly() {
    if (mDesignerOnly.empty())
        mDesignerOnly = {Canvas(), mCanvasOuterBounds, CanvasControls(), mLowerCanvasControls, mPageNumber,
                         mKey,     NextButton(),       PreviousButton(), mAddSpreadButton,     mLayoutArray};
    return mDesignerOnly;
}

void AlbumZudodaduView::ShowPlanner() {
    DropPageOfAnotherAlbum();
    const auto album = CurrentAlbum(Session());
    AppLog::Info(this, "Switch To Planner");
    mPlanner->SetAlbum(album);
    mPlanner->ResetView();
    mPlanner->SetVisible(true);
    mMinMaxSpreadsLabel->SetVisible(true);
    for (const auto& object : DesignerOnly())
        object->SetVisible(false);
    Canvas()->DeselectAll();
    mPlanner->Scrollbar()->SetValue(mPlannerScrollPosition);
    History::Follow(album, true);
    NotePlace();
    Invalidate();
    CenterCanvas();
}

void AlbumZudodaduView::ShowDesigner() {
    DropPageOfAnotherAlbum();
    const auto album = CurrentAlbum(Session());
    const auto& canvas = Canvas();
    mPlannerScrollPosition = mPlanner->Scrollbar()->Value();
    std::shared_ptr<CanvasContent> page = mPlanner->SelectedPage();
    if (!page)
        page = canvas->Page();
    if (!page && album && !album->Pages.empty())
        page = album->Pages.front();
    if (page) {
        canvas->SetPage(page);
        AppLog::Info(this, "Switch To Vuzedido");
        mPlanner->SetVisible(false);
        mMinMaxSpreadsLabel->SetVisible(false);
        // The double click that opened the page must not also act on it.
        canvas->SetFrameInputSuppressed(true);
        const std::shared_ptr<FlatUIObject> shown[] = {
            canvas,       CanvasControls(), mLowerCanvasControls, mPageNumber,
            NextButton(), PreviousButton(), mAddSpreadButton};
        for (const auto& object : shown)
            object->SetVisible(true);
        History::Follow(page, true);
        NotePlace();
    }
    Invalidate();
    CenterCanvas();
}

std::optional<ShownPlace> AlbumZudodaduView::NotedPlace() {
    const auto project = Session().CurrentProject();
    return project ? ShownPlace::Read(Settings(), project->Id()) : std::nullopt;
}

void AlbumZudodaduView::NotePlace() {
    const auto album = CurrentAlbum(Session());
    const auto project = Session().CurrentProject();
    if (!album || !project || !mPlanner)
        return;
    ShownPlace place;
    place.SubProject = album->Id();
    const auto page = Canvas()->Page();
    if (!InPlannerMode() && page) {
        place.Shows = ShownPlace::Kind::Page;
        place.Item = page->Id();
    }
    place.Write(Settings(), project->Id());
}

void AlbumZudodaduView::PlannerPageDoubleclicked(int index) {
    const auto album = CurrentAlbum(Session());
    if (!album || album->Pages.empty() || index < 0)
        return;
    const auto& page = album->Pages[std::min<std::size_t>(index, album->Pages.size() - 1)];
    if (std::dynamic_pointer_cast<AlbumCover>(page) && (page->GetWidth() <= 0 || page->GetHeight() <= 0))
        return;
    // The tile's own page goes on the canvas, not a selection left from before.
    mPlanner->SetSelectedPageIndex(static_cast<int>(std::min<std::size_t>(index, album->Pages.size() - 1)));
    CenterCanvas();
    TogglePlanner(false);
}

void AlbumZudodaduView::PreviousPage() {
    AppLog::Info(this, "Previous Page");
    if (const auto album = CurrentAlbum(Session());
        album && AlbumSpreadOperations::PreviousPage(*album, *Canvas())) {
        NotePlace();
        CenterCanvas();
        Invalidate();
    }
}

void AlbumZudodaduView::NextPage() {
    AppLog::Info(this, "Next Page");
    if (const auto album = CurrentAlbum(Session());
        album && AlbumSpreadOperations::NextPage(*album, *Canvas())) {
        NotePlace();
        CenterCanvas();
        Invalidate();
    }
}

void AlbumZudodaduView::ShowPage(const std::shared_ptr<CanvasContent>& page) {
    Canvas()->SetPage(page);
    History::SetTarget(page, true);
    NotePlace();
    CenterCanvas();
    Invalidate();
}

void AlbumZudodaduView::BeforeHistoryStep() {
    const auto album = CurrentAlbum(Session());
    mPositionBeforeHistoryStep =
        album && Canvas() ? AlbumSpreadOperations::PositionOf(*album, Canvas()->Page()) : -1;
    mSpreadsBeforeHistoryStep.clear();
    if (album)
        for (const auto& spread : album->Pages)
            mSpreadsBeforeHistoryStep.push_back(spread->Id());
}

void AlbumZudodaduView::AfterHistoryStep() {
    if (!mPlanner)
        return;
    mPlanner->SyncToProject(true);
    // An undo or redo of the whole album (an added spread) replaces its pages by copies: the
    // canvas shows the spread the step brought back, or goes on with the copy of its page, or with
    // the page before one taken away.
    const auto album = CurrentAlbum(Session());
    if (album && History::Target() == album && !InPlannerMode()) {
        const auto shown = Canvas()->Page();
        if (const auto next = AlbumSpreadOperations::PageAfterHistoryStep(
                *album, shown, mPositionBeforeHistoryStep, mSpreadsBeforeHistoryStep);
            next != shown)
            Canvas()->SetPage(next);
    }
    Canvas()->ClearCaches();
    Canvas()->DeselectAll();
    NotePlace();
    Fire(EventIds::kImageRefsChanged);
    Invalidate();
}

void AlbumZudodaduView::AutoDesignComplete() {
    TogglePlanner(true);
    mPlanner->SyncToProject(false);
    Fire(EventIds::kImageRefsChanged);
}

std::shared_ptr<platform::Picture> AlbumZudodaduView::GetSpreadAsImage() {
    auto picture = SharedPicture::SpreadAsImage(*Canvas());
    CenterCanvas();
    return picture;
}

bool AlbumZudodaduView::Event_ModuleKeyDown(const KeyEvent& e) {
    return mKeys.KeyDown(e);
}

bool AlbumZudodaduView::Event_MouseDown(const MouseEvent&) {
    return mKeys.MouseDown();
}

void AlbumZudodaduView::CountSpreads() {
    const auto bar = std::dynamic_pointer_cast<AlbumTopBar>(TopBar());
    const auto album = CurrentAlbum(Session());
    if (bar && album)
        bar->CountSpreads(*album);
}

AlbumZudodaduView::Placement AlbumZudodaduView::CurrentPlacement() const {
    Placement placement;
    placement.viewWidth = Width();
    placement.viewHeight = Height();
    if (const auto& bar = TopBar())
        placement.topBarHeight = bar->Height();
    if (const auto& well = ImageWell())
        placement.wellHeight = well->Height();
    if (const auto& canvas = Canvas()) {
        if (const auto page = canvas->Page()) {
            placement.page = page.get();
            placement.pageWidth = page->GetWidth();
            placement.pageHeight = page->GetHeight();
        }
        placement.canvas = canvas->Bounds();
    }
    return placement;
}

void AlbumZudodaduView::CenterCanvas() {
    const auto& canvas = Canvas();
    const auto album = CurrentAlbum(Session());
    if (!canvas || !canvas->Page() || !album || !mPlanner)
        return;
    const auto page = canvas->Page();
    // A page without size cannot be scaled into the band: nothing moves.
    if (page->GetWidth() <= 0 || page->GetHeight() <= 0)
        return;
    const int t = TopBar() ? TopBar()->Height() - kTopBarOverlap : 0;
    const int f = ImageWell() ? ImageWell()->Height() - kImageWellOverlap : 0;
    const auto size = album->PrintSize();
    const auto cover = std::dynamic_pointer_cast<AlbumCover>(page);
    bool boxed = false;
    if (cover && size && size->Direct)
        boxed = CenterCoverInBox(*album, t, f);
    if (boxed) {
        mKey->SetVisible(false);
    } else {
        if (Width() - kHorizontalInset <= 0 ||
            Height() - (t + TopExtraCanvasSpacing() + f + CanvasInset()) <= 0)
            return;
        CanvasModuleView::CenterCanvas();
        mCanvasOuterBounds->SetVisible(false);
        PositionCanvasControls();
        mLowerCanvasControls->SetTop(canvas->Bottom() - mLowerCanvasControls->Height());
        mLowerCanvasControls->SetLeft(CanvasControls()->Left());
        mPageNumber->SetTop(canvas->Top() - kPageNumberAbove);
        mPageNumber->SetLeft(canvas->Left());
        mKey->SetTop(canvas->Bottom() + kKeyBelow);
        mKey->SetLeft(canvas->Left());
        mKey->SetVisible(canvas->Visible() && canvas->ShowGuides() && !cover);
    }
    PlaceArrowButtons();
    KeepCanvasControlsClear();
    ShowPageNumber();
    mLastPlacement = CurrentPlacement();
}

bool AlbumZudodaduView::CenterCoverInBox(Album& album, int t, int f) {
    const auto& canvas = Canvas();
    const auto cover = std::dynamic_pointer_cast<AlbumCover>(canvas->Page());
    const auto size = album.PrintSize();
    const int W = Width();
    const int H = Height();
    int aw = W - kHorizontalInset;
    const int ah = H - (t + f + CanvasInset());
    double ow = cover->OuterWidth();
    const double oh = cover->OuterHeight();
    const double pw = cover->GetWidth();
    const double ph = cover->GetHeight();
    const bool windowed = cover->IsWindowed();
    if (!windowed) {
        if (size->PixelHeight() <= 0)
            return false;
        ow = platform::TruncateToInt32(platform::TruncateToInt32(size->PixelWidth() / 2.0) * ph /
                                       size->PixelHeight());
    }
    if (aw <= 0 || ah <= 0 || ow <= 0 || oh <= 0)
        return false;
    double s = aw / ow;
    int bh = platform::TruncateToInt32(oh * s);
    if (bh <= 0)
        return false;
    if (ah < bh) {
        s = s * ah / bh;
        aw = platform::TruncateToInt32(static_cast<double>(static_cast<long long>(aw) * ah) / bh);
        bh = ah;
    }
    const int cw = windowed ? platform::TruncateToInt32(pw * s) : platform::TruncateToInt32(pw / ph * bh);
    const int ch = windowed ? platform::TruncateToInt32(ph * s) : bh;
    if (cw <= 0 || ch <= 0)
        return false;
    if (canvas->Visible())
        mCanvasOuterBounds->SetVisible(true);
    canvas->ScaleToFit(aw, ah);
    mCanvasOuterBounds->Reposition({platform::TruncateToInt32((W - aw) / 2.0),
                                    platform::TruncateToInt32(t + (H - t - f - bh) / 2.0), aw, bh});
    canvas->ScaleToExact(cw, ch);
    const auto& box = *mCanvasOuterBounds;
    canvas->SetTop(platform::TruncateToInt32(box.Top() + (box.Height() - canvas->Height()) / 2.0));
    canvas->SetLeft(windowed ? platform::TruncateToInt32((W - canvas->Width()) / 2.0)
                             : box.Right() - canvas->Width());
    PositionCanvasControls();
    mLowerCanvasControls->SetTop(box.Top() + box.Height() - mLowerCanvasControls->Height());
    mLowerCanvasControls->SetLeft(CanvasControls()->Left());
    mPageNumber->SetTop(box.Top() - kPageNumberAbove);
    mPageNumber->SetLeft(box.Left());
    return true;
}

void AlbumZudodaduView::KeepCanvasControlsClear() {
    const auto& controls = CanvasControls();
    const auto& button = *mAddSpreadButton;
    const bool sameBand = controls->Top() < button.Bottom() && button.Top() < controls->Bottom();
    const int limit = button.Left() - kAddSpreadGap;
    if (sameBand && controls->Right() > limit)
        controls->SetLeft(std::max(0, limit - controls->Width()));
}

void AlbumZudodaduView::ShowPageNumber() {
    const auto page = Canvas()->Page();
    for (const auto& tile : mPlanner->Pages()) {
        if (tile->Content() == page && tile->Label()) {
            mPageNumber->SetText(tile->Label()->Text());
            return;
        }
    }
}

void AlbumZudodaduView::KeepCanvasCentred() {
    const auto& canvas = Canvas();
    if (!canvas || !canvas->Visible())
        return;
    if (!mLastPlacement || *mLastPlacement != CurrentPlacement())
        CenterCanvas();
}

void AlbumZudodaduView::DrawCanvas(IGraphicsContext& g) {
    const auto& canvas = Canvas();
    if (!canvas || !canvas->Visible())
        return;
    const std::shared_ptr<FlatUIObject> shadowed =
        mCanvasOuterBounds->Visible() ? std::static_pointer_cast<FlatUIObject>(mCanvasOuterBounds) : canvas;
    ImageHelper::DrawDropShadow(
        g, Math::AABB(shadowed->Left(), shadowed->Top(), shadowed->Width(), shadowed->Height()));
}

void AlbumZudodaduView::Event_ImageWellResized() {
    if (mPlanner && ImageWell())
        mPlanner->SetHeight(ImageWell()->Top() - mPlanner->Top() + kImageWellOverlap);
}

void AlbumZudodaduView::OnRedrawNeeded(const std::shared_ptr<EventObject>& e) {
    CanvasModuleView::OnRedrawNeeded(e);
    if (const auto album = CurrentAlbum(Session()))
        for (const auto& page : album->Pages)
            page->SetThumbnail(nullptr);
}

void AlbumZudodaduView::OnCanvasSizeChanged(const std::shared_ptr<EventObject>& e) {
    const auto changed = std::dynamic_pointer_cast<CanvasSizeChangedEvent>(e);
    if (!changed || changed->ModuleType != GlobalDefs::EnumModuleView::AlbumZudodadu || !mPlanner)
        return;
    mPlanner->SyncToProject(true);
    TogglePlanner(true);
    CenterCanvas();
    Invalidate();
    History::Clear();
}

void AlbumZudodaduView::OnCanvasDefaultsChanged(const std::shared_ptr<EventObject>&) {
    if (mPlanner)
        mPlanner->SyncToProject(true);
    CenterCanvas();
    Invalidate();
}

std::shared_ptr<FlatUIObject> AlbumZudodaduView::MakeSettingsPanel() {
    const auto album = Session().CurrentAlbum();
    return album ? ABSettingsPanel::Create(album) : nullptr;
}

void AlbumZudodaduView::OnExport(const std::shared_ptr<EventObject>&) {
    Canvas()->DeselectAll();
}

void AlbumZudodaduView::OnAlbumBackgroundSelected(const std::shared_ptr<EventObject>& e) {
    const auto chosen = std::dynamic_pointer_cast<AlbumBackgroundSelectedEvent>(e);
    const auto album = CurrentAlbum(Session());
    if (!chosen || !chosen->BackgroundImage || !album)
        return;
    AlbumEdits::SetEveryBackground(*album, chosen->BackgroundImage);
    Invalidate();
}

void AlbumZudodaduView::OnRemovePatternBackgrounds(const std::shared_ptr<EventObject>&) {
    const auto album = CurrentAlbum(Session());
    if (!album)
        return;
    std::vector<Guid> patternIds;
    for (const auto& pattern : Settings().GetBackgroundPatterns())
        patternIds.push_back(pattern.Id);
    AlbumEdits::RemovePatternBackgrounds(*album, patternIds);
    Invalidate();
}

void AlbumZudodaduView::OnToggleGuidesMenu(const std::shared_ptr<EventObject>&) {
    mActions.ToggleGuides();
}

std::optional<std::vector<std::shared_ptr<Image>>> AlbumZudodaduView::CopyListImages() const {
    const auto album = CurrentAlbum(Session());
    if (!album)
        return std::nullopt;
    album->UpdateUsedImages();
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& [id, image] : *album->UsedImages())
        images.push_back(image);
    return images;
}
