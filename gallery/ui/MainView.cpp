#include "gallery/ui/MainView.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/events/EventId.h"
#include "core/events/EventRecords.h"
#include "core/extensions/PatternTiling.h"
#include "core/log/AppLog.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/SavedWallLayouts.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/rooms/RoomService.h"
#include "gallery/ui/GDFilmstrip.h"
#include "gallery/ui/GDSummaryBar.h"
#include "gallery/ui/GalleryKeys.h"
#include "gallery/ui/GalleryWallActions.h"
#include "gallery/ui/GalleryWallMenus.h"
#include "gallery/wall/WallDropTool.h"
#include "gallery/wall/WallView.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "modules/framework/GenericPlannerView.h"
#include "modules/framework/ShownPlace.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/styled/CircleButton.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <algorithm>

namespace GD::UI {

namespace {

constexpr int kPlannerUnderTopBar = 3;
constexpr int kPlannerUnderWell = 2;
constexpr platform::Colour kBandLine = 0x000000;

// Below the top bar and above the film strip (the whole view without them), in pixels.
struct FreeArea {
    double top = 0;
    double height = 0;
};

FreeArea FreeAreaOf(const MainView& view) {
    if (view.ImageWell() && view.TopBar())
        return {static_cast<double>(view.TopBar()->Bottom()),
                static_cast<double>(view.Height() - view.ImageWell()->Height() - view.TopBar()->Bottom())};
    return {0, static_cast<double>(view.Height())};
}

DesignModuleView::Description GalleryDescription(MainView& view) {
    DesignModuleView::Description described;
    described.Kind = GlobalDefs::EnumSubProjects::Gallery;
    described.Previous = [&view] { view.Actions().PreviousRoom(); };
    described.Next = [&view] { view.Actions().NextRoom(); };
    described.ShareUnderTopBar = true;
    described.ShareHoverPicture = true;
    described.Pins = {.Limit = Data::kMaxSavedLayouts,
                      .TooMany = MainView::kTooManyPagesPinned,
                      .Pinned = MainView::kPagePinned,
                      .Failed = MainView::kDatabaseErrorNotice,
                      .TooManySeconds = MainView::kTooManyNoticeSeconds,
                      .PinnedSeconds = MainView::kPinnedNoticeSeconds,
                      .FailedSeconds = MainView::kErrorNoticeSeconds,
                      .FailureTellsWhy = true};
    return described;
}

} // namespace

MainView::MainView(const ProjectSession& session, ModuleServices services, GalleryViewServices gallery)
    : CanvasModuleView(session, GlobalDefs::EnumModuleView::GalleryZudodadu, kModuleId, std::move(services),
                       GalleryDescription(*this)),
      mGalleryServices(std::move(gallery)), mKeys(std::make_unique<GalleryKeys>(*this)),
      mMenus(std::make_unique<GalleryWallMenus>(*this, session.Settings())),
      mActions(std::make_unique<GalleryWallActions>(*this, mGalleryServices)) {}

MainView::~MainView() = default;

std::shared_ptr<GDFilmstrip> MainView::Filmstrip() const {
    return std::dynamic_pointer_cast<GDFilmstrip>(ImageWell());
}

std::shared_ptr<Data::GalleryData> MainView::CurrentGallery() const {
    return std::dynamic_pointer_cast<Data::GalleryData>(Session().CurrentGallery());
}

std::shared_ptr<Data::WallData> MainView::CurrentWall() const {
    return mWallView ? mWallView->Wall() : nullptr;
}

void MainView::SetCurrentWall(std::shared_ptr<Data::WallData> wall) {
    if (!mWallView)
        return;
    mWallView->SetWall(std::move(wall));
    CenterWallView();
    // The wall's own marks: its favourite button (placed by the view's new width) and room name.
    if (mWallView->Wall()) {
        mWallView->AddFavoriteButton(WallView::kFavoriteButtonSize);
        mWallView->AddRoomLabel();
    }
    NotePlace();
}

void MainView::NotePlace() {
    const auto gallery = CurrentGallery();
    const auto project = Session().CurrentProject();
    if (!gallery || !project)
        return;
    ShownPlace place;
    place.SubProject = gallery->Id();
    place.Shows = mPlannerViewObjects && mPlannerViewObjects->Visible() ? ShownPlace::Kind::Planner
                                                                        : ShownPlace::Kind::Wall;
    if (const auto wall = CurrentWall())
        place.Item = wall->Id();
    place.Write(Settings(), project->Id());
}

// ---- Opening --------------------------------------------------------------------------------------

void MainView::Event_CanvasOpenSecondary() {
    mOpened = true;
    const auto container = [this] {
        auto objects = std::make_shared<FlatUIObject>();
        objects->Reposition({0, 0, Width(), Height()});
        objects->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
        objects->SetVisible(false);
        AddChild(objects);
        return objects;
    };
    // Each of the skeleton's parts shows in one mode only: moved into that mode's container.
    const auto moveInto = [this](FlatUIObject& objects, const std::shared_ptr<FlatUIObject>& part) {
        RemoveChild(part);
        objects.AddChild(part);
    };
    mZudodaduViewObjects = container();
    mCanvasViewObjects = container();
    mPlannerViewObjects = container();
    mWallView = std::make_shared<WallView>(WallViewServices{&Settings(), mGalleryServices.AskRoomName});
    mWallView->SetGalleryFinder([this] { return CurrentGallery(); });
    // The wall the photographer works on marks damaged photographs as the film strip does.
    auto options = mWallView->DrawOptions();
    options.ShowDamage = true;
    mWallView->SetDrawOptions(options);
    mZudodaduViewObjects->AddChild(mWallView);
    // The canvas of canvas mode edits one canvas's page: no guides, and its photographs open no
    // image browser.
    Canvas()->SetShowGuides(false);
    Canvas()->SetImageBrowserOpener(nullptr);
    moveInto(*mCanvasViewObjects, Canvas());
    TopBar()->MoveToTop();

    AddEventListener(EventIds::kGalleryRoomSelected, &MainView::OnGalleryRoomSelected, false);
    AddEventListener(EventIds::kProjectItemUpdated, &MainView::OnProjectItemUpdated, false);
    AddEventListener(EventIds::kCanvasSizeChanged, &MainView::OnWallSizeChanged, false);
    AddEventListener(EventIds::kImageEditedComplete, &MainView::OnImageEditedComplete, false);
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    // A double click on one canvas of the wall edits its page in canvas mode.
    mWallView->EditCanvas().Add([weak](WallView&, const std::shared_ptr<Data::CanvasData>& canvas) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->OnEditCanvas(canvas);
    });
    // A room of another shape dropped on the wall shows in its own proportions at once.
    mWallView->ItemDropped().Add([weak](WallView&) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->CenterWallView();
    });
    TopBar()->UIUpdated().Add([weak](ZudodaduTopBar&) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->Actions().UpdateTopBarUI();
    });

    constexpr int kMenusUnderTopBar = 7;
    mMenus->Build(*mZudodaduViewObjects, TopBar()->Height() + kMenusUnderTopBar);
    moveInto(*mCanvasViewObjects, CanvasControls());
    CanvasControls()->SetVisible(true);
    mActions->BuildButtons(*mZudodaduViewObjects);
    moveInto(*mZudodaduViewObjects, NextButton());
    moveInto(*mZudodaduViewObjects, PreviousButton());
}

void MainView::Event_ChromeOpened() {
    BuildPlanner();
}

CanvasModuleView::ImageWellParts
MainView::MakeImageWell(const std::shared_ptr<ImageMetaController>& controller) {
    auto bar = std::make_shared<GDSummaryBar>(Session(), controller, Services().OpenImageBrowser);
    auto well = std::make_shared<GDFilmstrip>(Session(), Settings(), controller, bar, mGalleryServices.Rooms,
                                              FilmStripServices());
    return {std::move(bar), std::move(well)};
}

void MainView::BuildPlanner() {
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    if (const auto& make = mGalleryServices.MakePlanner)
        mPlanner = make(Session(), *mWallView);
    if (!mPlanner.view)
        return;
    const auto& planner = mPlanner.view;
    mPlannerViewObjects->AddChild(planner);
    const int top = TopBar()->Height() - kPlannerUnderTopBar;
    planner->Reposition({0, top, Width(), ImageWell()->Top() - top + kPlannerUnderWell});
    planner->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    planner->PageSelectedHandlers().Add([weak](GenericPlannerView&, int index) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->OnPlannerPageSelected(index);
    });
    planner->PageDoubleClickedHandlers().Add([weak](GenericPlannerView&, int index) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->OnPlannerPageDoubleClicked(index);
    });
    if (mPlanner.setGallery)
        mPlanner.setGallery(CurrentGallery());
}

// ---- Activation, painting, resizing ---------------------------------------------------------------

void MainView::Event_DesignViewActivated() {
    // Added beside the other views' listeners, once: every activation adding it again would
    // repaint the view once more per activation.
    if (!mSizesListening) {
        AddEventListener(std::string(kViewSizesEvent), &MainView::OnViewSizesToggled, false);
        mSizesListening = true;
    }
    AppLog::Info(this, "Zivurad Adaverov View Activated");
    if (const auto gallery = CurrentGallery()) {
        // The gallery shown last goes back to the room and the mode it was left in (the room's
        // undo steps with it); else one room is shown on the wall, several in the planner.
        const auto project = Session().CurrentProject();
        const auto place = project ? ShownPlace::Read(Settings(), project->Id()) : std::nullopt;
        const auto left = place && place->SubProject == gallery->Id()
                              ? std::find_if(gallery->Walls.begin(), gallery->Walls.end(),
                                             [&](const auto& wall) { return wall->Id() == place->Item; })
                              : gallery->Walls.end();
        std::shared_ptr<Data::WallData> wall;
        bool onTheWall = false;
        if (left != gallery->Walls.end()) {
            wall = *left;
            onTheWall = place->Shows != ShownPlace::Kind::Planner;
        } else if (gallery->Walls.size() == 1) {
            wall = gallery->Walls.front();
            onTheWall = true;
        }
        // A gallery read from the project file names its canvases' sizes only by Id: every wall
        // finds them again before any wall or planner page is drawn. The switch to the wall finds
        // them itself, for the wall it shows (and they take a query per wall).
        if (!onTheWall || !mWallView)
            mMenus->UpdateLabMenu();
        if (wall)
            SetCurrentWall(wall);
        if (onTheWall)
            SwitchToZudodaduView();
        else
            SwitchToPlannerView();
    }
    if (const auto well = Filmstrip()) {
        well->SetImages(Session().Images());
        well->ListStoredRoomsWhenShown();
    }
    if (const auto& bar = ImageWellSummaryBar())
        bar->SetImages(Session().Images());
}

void MainView::DrawCanvas(IGraphicsContext&) {}

void MainView::KeepCanvasCentred() {}

void MainView::Event_CanvasPaint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kBackground);
    g.FillRect(0, 0, Width(), Height());
    g.SetForeColor(kBandColor);
    g.FillRect(0, 0, Width(), kBandHeight);
    g.SetForeColor(kBandLine);
    g.DrawLine(0, kBandHeight, Width(), kBandHeight);
    g.SetForeColor(kBandColor);
    g.FillRect(0, Height() - kBandHeight, Width(), Height());
    g.SetForeColor(kBandLine);
    g.DrawLine(0, Height() - kBandHeight, Width(), Height() - kBandHeight);
}

void MainView::Event_ViewResized() {
    CenterWallView();
    CenterCanvas();
}

bool MainView::Event_MouseDown(const MouseEvent&) {
    if (Canvas())
        Canvas()->DeselectAll();
    return true;
}

bool MainView::Event_ModuleKeyDown(const KeyEvent& e) {
    // Return in the film strip hangs its chosen photographs on the wall, as their drop does.
    if (const auto images = ImagesPlacedByKey(e); !images.empty() && InWallMode() && mWallView)
        return mWallView->Dropping().PlaceImages(images);
    return mKeys->KeyDown(e);
}

void MainView::Event_ImageWellResized() {
    // The skeleton then places the right panel and the canvas.
    CenterWallView();
    if (const auto& planner = mPlanner.view; planner && ImageWell()) {
        planner->SetHeight(ImageWell()->Top() - planner->Top() + kPlannerUnderWell);
        planner->Invalidate();
        Invalidate();
    }
}

// ---- Modes ----------------------------------------------------------------------------------------

bool MainView::InCanvasMode() const {
    return mCanvasViewObjects && mCanvasViewObjects->Visible();
}

bool MainView::InWallMode() const {
    return !InCanvasMode() && mZudodaduViewObjects && mZudodaduViewObjects->Visible();
}

void MainView::SwitchToZudodaduView() {
    const auto gallery = CurrentGallery();
    if (!mWallView || !CurrentWall() || !gallery || gallery->Walls.empty()) {
        AppLog::Info(this, kNotSwitching);
        return;
    }
    if (GalleryWallActions::WallPosition(*gallery, CurrentWall()) < 0)
        SetCurrentWall(gallery->Walls.front());
    // What the canvas mode edited (a page, or the canvases its undo brought back) is drawn anew.
    if (InCanvasMode())
        for (const auto& frame : CurrentWall()->Children())
            if (frame)
                frame->SetCache(nullptr);
    // The room's undo steps outlive a visit to one of its canvases (canvas mode edits the room),
    // and so do the gallery's while an added room shows.
    const auto target = History::Target();
    History::Follow(InCanvasMode() && target && target == gallery ? target : CurrentWall(), true);
    ResetWallControls();
    if (ShareButton())
        ShareButton()->SetVisible(true);
    mZudodaduViewObjects->SetVisible(true);
    mCanvasViewObjects->SetVisible(false);
    mPlannerViewObjects->SetVisible(false);
    NotePlace();
    mMenus->UpdateLabMenu();
    CenterWallView();
    Invalidate();
}

void MainView::SwitchToPlannerView() {
    if (!mPlannerViewObjects)
        return;
    const auto gallery = CurrentGallery();
    if (gallery)
        History::Follow(gallery, true);
    if (ShareButton())
        ShareButton()->SetVisible(false);
    mPlannerViewObjects->SetVisible(true);
    mZudodaduViewObjects->SetVisible(false);
    mCanvasViewObjects->SetVisible(false);
    NotePlace();
    if (mPlanner.setGallery)
        mPlanner.setGallery(gallery);
    if (mPlanner.view)
        mPlanner.view->ResetView();
    Invalidate();
}

void MainView::OnViewButton() {
    if (mZudodaduViewObjects && mZudodaduViewObjects->Visible())
        SwitchToPlannerView();
    else
        SwitchToZudodaduView();
}

void MainView::OnEditCanvas(const std::shared_ptr<Data::CanvasData>& canvas) {
    if (!Canvas() || !canvas)
        return;
    Canvas()->DeselectAll();
    mZudodaduViewObjects->SetVisible(false);
    mCanvasViewObjects->SetVisible(true);
    Canvas()->SetPage(canvas);
    Canvas()->SetVisible(true);
    CenterCanvas();
    Invalidate();
}

void MainView::OnEditCanvasFinished() {
    if (Canvas())
        Canvas()->DeselectAll();
    SwitchToZudodaduView();
}

void MainView::OnPlannerPageSelected(int index) {
    const auto gallery = CurrentGallery();
    if (!gallery || index < 0 || index >= static_cast<int>(gallery->Walls.size()))
        return;
    SetCurrentWall(gallery->Walls[static_cast<std::size_t>(index)]);
}

void MainView::OnPlannerPageDoubleClicked(int index) {
    OnPlannerPageSelected(index);
    SwitchToZudodaduView();
}

// ---- Centring ------------------------------------------------------------------------------------

void MainView::CenterWallView() {
    const auto wall = CurrentWall();
    if (!wall || !mWallView)
        return;
    const double wallWidth = wall->Width();
    const double wallHeight = wall->Height();
    if (!(wallWidth > 0) || !(wallHeight > 0))
        return;
    const double width = Width();
    const auto [top, free] = FreeAreaOf(*this);
    const int spacing = mOpened ? kTopExtraCanvasSpacing : 0;
    // The top spacing narrows both bounds, so the wall keeps its own proportions.
    const double freeWidth = width - kWallMargin;
    const double freeHeight = free - kWallMargin - spacing;
    const double viewWidth = std::min(freeWidth, freeHeight * wallWidth / wallHeight);
    const double viewHeight = std::min(freeHeight, freeWidth * wallHeight / wallWidth);
    if (!(viewWidth > 0) || !(viewHeight > 0))
        return;
    mWallView->SetWidth(platform::TruncateToInt32(viewWidth));
    mWallView->SetHeight(platform::TruncateToInt32(viewHeight));
    mWallView->SetLeft(platform::TruncateToInt32(width / 2 - viewWidth / 2));
    mWallView->SetTop(platform::TruncateToInt32(free / 2 - viewHeight / 2 + top + spacing));
    mMenus->PlaceAround(*mWallView);
    if (ImageWell() && TopBar())
        PlaceArrowButtons(*mWallView);
    Invalidate();
}

void MainView::CenterCanvas() {
    if (!Canvas() || !Canvas()->Page())
        return;
    const double width = Width();
    const auto [top, free] = FreeAreaOf(*this);
    const int boundWidth = platform::TruncateToInt32(width - kWallMargin);
    const int boundHeight = platform::TruncateToInt32(free - kTopExtraCanvasSpacing - kWallMargin);
    if (boundWidth <= 0 || boundHeight <= 0)
        return;
    Canvas()->ScaleToFit(boundWidth, boundHeight);
    Canvas()->SetLeft(platform::TruncateToInt32(width / 2 - Canvas()->Width() / 2.0));
    Canvas()->SetTop(
        platform::TruncateToInt32(free / 2 - Canvas()->Height() / 2.0 + top + kTopExtraCanvasSpacing));
    constexpr int kCanvasMenuGap = 5;
    if (const auto& menu = CanvasControls()) {
        menu->SetTop(Canvas()->Top() - menu->Height() - kCanvasMenuGap);
        menu->SetLeft(Canvas()->Right() - menu->Width());
    }
}

void MainView::ResetWallControls() {
    if (mWallView)
        mWallView->Invalidate();
}

void MainView::BeforeHistoryStep() {
    mPageBeforeHistoryStep = Canvas() ? Canvas()->Page() : nullptr;
    mRoomsBeforeHistoryStep.clear();
    if (const auto gallery = CurrentGallery())
        for (const auto& wall : gallery->Walls)
            if (wall)
                mRoomsBeforeHistoryStep.push_back(wall->Id());
    mRoomShownBeforeHistoryStep = CurrentWall() ? CurrentWall()->Id() : Guid();
}

void MainView::ShowRoomAfterHistoryStep() {
    const auto gallery = CurrentGallery();
    if (!gallery || gallery->Walls.empty() || History::Target() != gallery ||
        (mPlannerViewObjects && mPlannerViewObjects->Visible()))
        return;
    const auto& before = mRoomsBeforeHistoryStep;
    const auto held = [&](const Guid& id) {
        return std::find(before.begin(), before.end(), id) != before.end();
    };
    std::shared_ptr<Data::WallData> shown;
    for (const auto& wall : gallery->Walls)
        if (wall && !held(wall->Id()))
            shown = wall;
    for (const auto& wall : gallery->Walls)
        if (!shown && wall && wall->Id() == mRoomShownBeforeHistoryStep)
            shown = wall;
    if (!shown) {
        const auto was = std::find(before.begin(), before.end(), mRoomShownBeforeHistoryStep);
        const auto place = was == before.end() ? 0 : std::max<std::ptrdiff_t>(was - before.begin() - 1, 0);
        shown = gallery->Walls[std::min(static_cast<std::size_t>(place), gallery->Walls.size() - 1)];
    }
    if (shown && shown != CurrentWall())
        SetCurrentWall(shown);
}

void MainView::AfterHistoryStep() {
    ShowRoomAfterHistoryStep();
    const auto page = std::exchange(mPageBeforeHistoryStep, nullptr);
    if (const auto wall = CurrentWall(); page && wall) {
        for (const auto& frame : wall->Children()) {
            const auto content = frame ? frame->Content() : nullptr;
            if (content && content->Id() == page->Id()) {
                Canvas()->SetPage(content);
                break;
            }
        }
    }
    SyncToProject(false);
    if (mWallView)
        mWallView->FollowHistoryStep();
    FireSimpleEvent(EventIds::kImageRefsChanged);
    if (Canvas())
        Canvas()->DeselectAll();
}

std::optional<std::vector<std::shared_ptr<Image>>> MainView::CopyListImages() const {
    const auto gallery = CurrentGallery();
    if (!gallery)
        return std::nullopt;
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& wall : gallery->Walls) {
        if (!wall)
            continue;
        for (const auto& page : wall->Canvases())
            if (page)
                page->MarshallImages(images);
    }
    return images;
}

void MainView::SyncPlanner(bool force) {
    if (mPlanner.syncToProject)
        mPlanner.syncToProject(force);
}

void MainView::SyncToProject(bool forcePlanner) {
    SyncPlanner(forcePlanner);
    if (mWallView && mWallView->Wall()) {
        // Undo and redo bring the wall's frames back as fresh copies: they are given the wall again.
        mWallView->Wall()->AttachFrames();
        mMenus->UpdateLabMenu();
    }
    if (Canvas())
        Canvas()->Invalidate();
    if (const auto& menu = mMenus->DropDownMenu())
        menu->Invalidate();
    Invalidate();
}

std::shared_ptr<platform::Picture> MainView::GetSpreadAsImage() {
    const auto wall = CurrentWall();
    if (!wall)
        return nullptr;
    const auto size = Extensions::WallPictureSizeFor(wall->Width(), wall->Height(), kFacebookImageSize);
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    const auto view = std::make_shared<WallView>();
    view->SetWall(wall);
    view->SetWidth(size.width);
    view->SetHeight(size.height);
    auto picture = platform::Picture::Create(size.width, size.height);
    HostGraphicsContext context(picture->Graphics());
    view->Draw(context, false);
    return picture;
}

std::shared_ptr<FlatUIObject> MainView::MakeSettingsPanel() {
    const auto gallery = CurrentGallery();
    if (const auto& open = mGalleryServices.OpenLabPricing)
        open(gallery ? gallery->Company(Settings()) : nullptr);
    return nullptr;
}

// ---- Bus events -----------------------------------------------------------------------------------

void MainView::OnGalleryRoomSelected(const std::shared_ptr<EventObject>& e) {
    const auto* picked = dynamic_cast<const GalleryRoomSelectedEvent*>(e.get());
    const auto wall = CurrentWall();
    if (!picked || !wall || !mWallView || !mWallView->Visible())
        return;
    const auto room = Services::RoomService::RoomForWall(Settings(), picked->TemplateId);
    if (!room)
        return;
    if (!Data::WallEdits::PickRoom(*wall, room).Made)
        return;
    CenterWallView();
    InvalidateAll();
}

void MainView::OnProjectItemUpdated(const std::shared_ptr<EventObject>& e) {
    const auto* updated = dynamic_cast<const ProjectItemUpdatedEvent*>(e.get());
    if (updated && updated->ModuleType == GlobalDefs::EnumModuleView::GalleryZudodadu)
        mMenus->UpdateLabMenu();
}

void MainView::OnImageEditedComplete(const std::shared_ptr<EventObject>&) {
    const auto gallery = CurrentGallery();
    if (!gallery)
        return;
    for (const auto& wall : gallery->Walls) {
        if (!wall)
            continue;
        for (const auto& frame : wall->Children()) {
            if (!frame)
                continue;
            if (const auto& page = frame->Content())
                page->DropZoneCaches();
            frame->SetCache(nullptr);
        }
    }
    Invalidate();
}

void MainView::OnWallSizeChanged(const std::shared_ptr<EventObject>& e) {
    const auto* changed = dynamic_cast<const CanvasSizeChangedEvent*>(e.get());
    if (!changed || changed->ModuleType != GlobalDefs::EnumModuleView::GalleryZudodadu || !CurrentGallery())
        return;
    mMenus->Guarded("OnWallSizeChanged", [](Data::GalleryData& gallery) {
        for (const auto& wall : gallery.Walls) {
            const auto room = wall ? wall->WallTemplate() : nullptr;
            if (!room)
                continue;
            room->Load(true, nullptr);
            room->RecalculateScale();
        }
    });
    SyncToProject(true);
    CenterWallView();
}

void MainView::OnViewSizesToggled(const std::shared_ptr<EventObject>&) {
    Invalidate();
}

} // namespace GD::UI
