#include "gallery/ui/MainView.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/events/EventId.h"
#include "core/events/EventRecords.h"
#include "core/extensions/PatternTiling.h"
#include "core/log/AppLog.h"
#include "core/math/Math.h"
#include "core/math/Random.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/SavedWallLayouts.h"
#include "gallery/data/WallData.h"
#include "gallery/rooms/RoomService.h"
#include "gallery/ui/GDFilmstrip.h"
#include "gallery/ui/GDSummaryBar.h"
#include "gallery/ui/GalleryCanvasSizes.h"
#include "gallery/ui/GalleryKeys.h"
#include "gallery/ui/MiniMenuPopupMenu.h"
#include "gallery/ui/WallColorFilter.h"
#include "gallery/wall/WallView.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "modules/framework/GenericPlannerView.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/BrandPictures.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/assets/StyledControlIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CapsuleButtonStyle.h"
#include "ui/styled/CircleButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

namespace GD::UI {

namespace {

constexpr int kMenuSpacing = 5;
constexpr int kMenuHeight = 22;
constexpr int kWallControlsWidth = 30;
constexpr int kDropDownMenuLeft = 60;
constexpr int kButtonsBelowTopBar = 7;
constexpr int kViewButtonWidth = 70;
constexpr int kViewButtonRightInset = 25;
constexpr int kAddRoomWidth = 120;
constexpr int kAddRoomGap = 15;
constexpr int kLabButtonWidth = 100;
constexpr int kLabButtonGap = 25;
constexpr int kDropDownWidth = 200;
constexpr int kColorButtonSize = 32;
constexpr int kShareLeft = 10;
constexpr int kShareTop = 70;
constexpr int kShareSize = 32;
constexpr int kPlannerUnderTopBar = 3;
constexpr int kPlannerUnderWell = 2;
constexpr int kImageWellHeight = 240;
constexpr int kArrowGap = 20;
constexpr int kArrowOuterMost = 50;
constexpr int kColorFilterMinWidth = 160;
constexpr int kColorFilterGap = 4;
constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kInk = 0x333333;
constexpr platform::Colour kLabIcon = 0xB3B3B3;
constexpr platform::Colour kBandLine = 0x000000;
constexpr double kHoverDarkening = 0.05;

template <typename Hook> Hook& Slot() {
    static Hook hook;
    return hook;
}
struct ActualSizeSlot {
    MainView::WallOpener open;
};
struct PricingSlot {
    MainView::WallOpener open;
};

int Trunc(double value) {
    return platform::TruncateToInt32(value);
}

// The position of the wall in the gallery's list; -1 when it is not there.
int PositionOf(const Data::GalleryData& gallery, const std::shared_ptr<Data::WallData>& wall) {
    const auto it = std::find(gallery.Walls.begin(), gallery.Walls.end(), wall);
    return it == gallery.Walls.end() ? -1 : static_cast<int>(it - gallery.Walls.begin());
}

} // namespace

void MainView::SetPlannerMaker(PlannerMaker maker) {
    Slot<PlannerMaker>() = std::move(maker);
}
void MainView::SetQuickDesignPickerMaker(QuickDesignPickerMaker maker) {
    Slot<QuickDesignPickerMaker>() = std::move(maker);
}
void MainView::SetActualSizeOpener(WallOpener opener) {
    Slot<ActualSizeSlot>().open = std::move(opener);
}
void MainView::SetPricingOpener(WallOpener opener) {
    Slot<PricingSlot>().open = std::move(opener);
}
void MainView::SetLabPricingOpener(LabPricingOpener opener) {
    Slot<LabPricingOpener>() = std::move(opener);
}
void MainView::SetGalleryWizardOpener(GalleryWizardOpener opener) {
    Slot<GalleryWizardOpener>() = std::move(opener);
}
MainView::MainView(const ProjectSession& session, ModuleServices services)
    : DesignModuleView(session, GlobalDefs::EnumModuleView::GalleryZudodadu, kModuleId, std::move(services),
                       {.Kind = GlobalDefs::EnumSubProjects::Gallery}),
      mSettings(session.Settings()), mKeys(std::make_unique<GalleryKeys>(*this)) {}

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
}

// ---- Opening --------------------------------------------------------------------------------------

void MainView::Event_OpenSecondary() {
    if (mOpened)
        return;
    mOpened = true;
    const auto container = [this] {
        auto objects = std::make_shared<FlatUIObject>();
        objects->Reposition({0, 0, Width(), Height()});
        objects->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
        objects->SetVisible(false);
        AddChild(objects);
        return objects;
    };
    mZudodaduViewObjects = container();
    mCanvasViewObjects = container();
    mPlannerViewObjects = container();
    mWallView = std::make_shared<WallView>();
    mWallView->SetGalleryFinder([this] { return CurrentGallery(); });
    // The wall the photographer works on marks damaged photographs as the film strip does.
    auto options = mWallView->DrawOptions();
    options.ShowDamage = true;
    mWallView->SetDrawOptions(options);
    mZudodaduViewObjects->AddChild(mWallView);
    mCanvasView = std::make_shared<OrvixCanvas>();
    mCanvasView->SetVisible(false);
    mCanvasViewObjects->AddChild(mCanvasView);
    TopBar()->MoveToTop();

    AddEventListener(EventIds::kGalleryRoomSelected, &MainView::OnGalleryRoomSelected, false);
    AddEventListener(EventIds::kProjectItemUpdated, &MainView::OnProjectItemUpdated, false);
    AddEventListener(EventIds::kCanvasSizeChanged, &MainView::OnWallSizeChanged, false);
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    // A double click on one canvas of the wall edits its page in canvas mode.
    mWallView->EditCanvas().Add([weak](WallView&, const std::shared_ptr<Data::CanvasData>& canvas) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->OnEditCanvas(canvas);
    });
    TopBar()->UIUpdated().Add([weak](ZudodaduTopBar&) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->UpdateTopBarUI();
    });

    BuildWallMenu();
    BuildButtons();
    BuildFilmstrip();
    BuildPlanner();
    AddChild(ImageWell());
}

void MainView::BuildWallMenu() {
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    const auto bound = [weak](void (MainView::*method)()) {
        return [weak, method](auto&&...) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                ((*view).*method)();
        };
    };
    mActualSizeViewMenu = std::make_shared<MiniMenu>(0, 0);
    mActualSizeViewMenu->SetSpacing(kMenuSpacing);
    mActualSizeViewMenu->SetHeight(kMenuHeight);
    mActualSizeViewMenu->AddImageTextButton(AssetLibrary::LayoutsIcon(), kLayouts,
                                            bound(&MainView::OnLayoutsButton), kLayoutsToolTip);
    mActualSizeViewMenu->AddImageButton(AssetLibrary::ShuffleIcon(), bound(&MainView::OnShuffleWall),
                                        kShuffleToolTip, true);
    mActualSizeViewMenu->AddImageButton(AssetLibrary::PinDesignIcon(), bound(&MainView::PinLayout),
                                        kPinLayoutToolTip, true);
    mActualSizeViewMenu->AddImageButton(
        AssetLibrary::ImagezoneBlackandwhite(),
        [weak](MiniMenuButton& button) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                view->OnBWButton(button);
        },
        kColorFilterToolTip, true);
    mActualSizeViewMenu->AddImageButton(AssetLibrary::CalculatorIconWhite(),
                                        bound(&MainView::OnPricingClicked), kPricingToolTip, true);
    mActualSizeViewMenu->AddImageTextButton(AssetLibrary::ActualSizeIcon(), kActualSizeView,
                                            bound(&MainView::OnActualSizeView), kActualSizeViewToolTip);
    mZudodaduViewObjects->AddChild(mActualSizeViewMenu);
    mActualSizeViewMenu->ArrangeChildren();

    if (const auto& share = Services().Share) {
        auto button = std::make_shared<FlatUIImageButton>(AssetLibrary::FBFLogoBlue144(),
                                                          AssetLibrary::FBFLogoBlueMouseover144());
        button->SetUseOverlay(false);
        button->Reposition({kShareLeft, kShareTop, kShareSize, kShareSize});
        button->Clicked().Add([weak, share](FlatUIImageButton&) {
            share([weak] {
                const auto view = std::dynamic_pointer_cast<MainView>(weak.lock());
                return view ? view->GetFacebookImage() : nullptr;
            });
        });
        mShareButton = button;
        AddChild(mShareButton);
    }

    mWallControls = std::make_shared<MiniMenu>(0, 0);
    mWallControls->SetHorizontal(false);
    mWallControls->SetWidth(kWallControlsWidth);
    mWallControls->SetSpacing(kMenuSpacing);
    mZudodaduViewObjects->AddChild(mWallControls);

    mCanvasControls = std::make_shared<MiniMenu>(0, 0);
    mCanvasControls->SetHorizontal(true);
    mCanvasControls->SetHeight(kMenuHeight);
    mCanvasControls->SetSpacing(kMenuSpacing);
    mCanvasViewObjects->AddChild(mCanvasControls);

    mDropDownMenu = std::make_shared<MiniMenu>(kDropDownMenuLeft, TopBar()->Height() + kButtonsBelowTopBar);
    mDropDownMenu->SetSpacing(kMenuSpacing);
    mZudodaduViewObjects->AddChild(mDropDownMenu);
    const auto popup = [&](const char* toolTip, void (MainView::*picked)(const std::string&)) {
        auto menu = std::make_shared<MiniMenuPopupMenu>();
        menu->SetWidth(kDropDownWidth);
        menu->SetHeight(mDropDownMenu->Height());
        menu->SetToolTip(toolTip);
        menu->Change().Add([weak, picked](FlatUIPopupMenu&, const std::string& value) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                ((*view).*picked)(value);
        });
        mDropDownMenu->AddChild(menu);
        return menu;
    };
    mMaterialDropDown = popup(kMaterialDropDownToolTip, &MainView::SetMaterialChoice);
    mWrapDropDown = popup(kWrapDropDownToolTip, &MainView::SetWrapChoice);
    mDropDownMenu->AddColorButton(
        kWhite,
        [weak](MiniMenuColorButton&, platform::Colour colour) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                view->SetWrapColor(colour);
        },
        kWrapColorButtonToolTip);
    for (const auto& child : mDropDownMenu->Children()) {
        if (auto colour = std::dynamic_pointer_cast<MiniMenuColorButton>(child))
            mWrapColorButton = colour;
    }
    if (mWrapColorButton) {
        mWrapColorButton->SetWidth(kColorButtonSize);
        mWrapColorButton->SetHeight(kColorButtonSize);
        mWrapColorButton->SetVisible(false);
    }
    mDropDownMenu->ArrangeChildren();
}

void MainView::BuildButtons() {
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    const auto bound = [weak](void (MainView::*method)()) {
        return [weak, method](auto&&...) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                ((*view).*method)();
        };
    };
    auto plain = std::make_shared<v7Controls::CapsuleButtonStyle>();
    plain->ButtonShape = v7Controls::CapsuleButtonStyle::MediumFillLine;
    plain->BackgroundColor = kWhite;
    plain->IconColor = kInk;
    plain->TextColor = kInk;
    auto hover = std::static_pointer_cast<v7Controls::CapsuleButtonStyle>(plain->Clone());
    hover->BackgroundColor = Math::LerpColor(Color(kWhite), Color(0x000000), kHoverDarkening).value;
    const int buttonsTop = TopBar()->Height() + kButtonsBelowTopBar;

    mViewButton = std::make_shared<v7Controls::CapsuleButton>(plain);
    mViewButton->SetHoverStyle(hover);
    mViewButton->SetLabel(kView);
    mViewButton->SetToolTip(kViewToolTip);
    mViewButton->Action().Add(bound(&MainView::OnViewButton));
    mViewButton->SetWidth(kViewButtonWidth);
    mViewButton->SetLeft(Width() - kViewButtonWidth - kViewButtonRightInset);
    mViewButton->SetTop(buttonsTop);
    mViewButton->SetLocks(Anchors::Right | Anchors::Top);
    AddChild(mViewButton);

    mAddRoomButton = std::make_shared<v7Controls::CapsuleButton>(plain);
    mAddRoomButton->SetHoverStyle(hover);
    mAddRoomButton->SetLabel(kAddRoom);
    mAddRoomButton->SetToolTip(kAddRoomToolTip);
    mAddRoomButton->Action().Add(bound(&MainView::AddRoom));
    mAddRoomButton->SetWidth(kAddRoomWidth);
    mAddRoomButton->SetLeft(mViewButton->Left() - kAddRoomWidth - kAddRoomGap);
    mAddRoomButton->SetTop(buttonsTop);
    mAddRoomButton->SetLocks(Anchors::Right | Anchors::Top);
    mZudodaduViewObjects->AddChild(mAddRoomButton);

    using Direction = v7Controls::CircleButtonStyle::ArrowDirection;
    mNextButton = std::make_shared<v7Controls::CircleButton>(Direction::Right);
    mNextButton->SetLocks(Anchors::Right | Anchors::Top);
    mNextButton->Action().Add(bound(&MainView::NextRoom));
    mZudodaduViewObjects->AddChild(mNextButton);
    mPreviousButton = std::make_shared<v7Controls::CircleButton>(Direction::Left);
    mPreviousButton->Action().Add(bound(&MainView::PreviousRoom));
    mZudodaduViewObjects->AddChild(mPreviousButton);

    auto lab = std::make_shared<v7Controls::CapsuleButtonStyle>();
    lab->ButtonShape = v7Controls::CapsuleButtonStyle::MediumFillLine;
    lab->BackgroundColor = kWhite;
    lab->IconColor = kLabIcon;
    lab->TextColor = kInk;
    lab->IconRight = true;
    mUpdateLabButton = std::make_shared<v7Controls::CapsuleButton>(lab);
    mUpdateLabButton->SetIcon(AssetLibrary::EditImageIcon());
    mUpdateLabButton->SetLabel(kPrintLab);
    mUpdateLabButton->SetLocks(Anchors::Left);
    mUpdateLabButton->SetWidth(kLabButtonWidth);
    mUpdateLabButton->SetTop(Trunc((TopBar()->Height() - mUpdateLabButton->Height()) / 2.0));
    mUpdateLabButton->Action().Add(bound(&MainView::OnEditLabButton));
    TopBar()->AddChild(mUpdateLabButton);
    UpdateTopBarUI();
}

void MainView::BuildFilmstrip() {
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    auto controller = std::make_shared<ImageMetaController>();
    controller->SetImages(Session().Images());
    auto bar = std::make_shared<GDSummaryBar>(Session(), controller);
    auto well = std::make_shared<GDFilmstrip>(Session(), controller, bar);
    well->Reposition({0, Height() - kImageWellHeight, Width(), kImageWellHeight});
    well->SetLocks(Anchors::Left | Anchors::Right | Anchors::Bottom);
    well->Resized().Add([weak](FlatUIObject&) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->ImageWellResized();
    });
    SetImageWellController(controller);
    SetImageWellSummaryBar(bar);
    SetImageWell(well);
}

void MainView::BuildPlanner() {
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    if (const auto& make = Slot<PlannerMaker>())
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

void MainView::UpdateTopBarUI() {
    if (!mUpdateLabButton || !TopBar())
        return;
    if (const auto& label = TopBar()->ActiveSubprojectLabel())
        mUpdateLabButton->SetLeft(label->Left() + label->GetTextWidth() + kLabButtonGap);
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
        // A gallery read from the project file names its canvases' sizes only by Id: every wall
        // finds them again before any wall or planner page is drawn.
        UpdateLabMenu();
        if (gallery->Walls.size() == 1) {
            SetCurrentWall(gallery->Walls.front());
            SwitchToZudodaduView();
        } else {
            SwitchToPlannerView();
        }
    }
    if (const auto well = Filmstrip()) {
        well->SetImages(Session().Images());
        well->SetRoomImages(GDFilmstrip::StoredRooms());
    }
    if (const auto& bar = ImageWellSummaryBar())
        bar->SetImages(Session().Images());
}

void MainView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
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
    CenterCanvasView();
}

bool MainView::Event_MouseDown(const MouseEvent&) {
    if (mCanvasView)
        mCanvasView->DeselectAll();
    return true;
}

bool MainView::Event_ModuleKeyDown(const KeyEvent& e) {
    return mKeys->KeyDown(e);
}

void MainView::ImageWellResized() {
    if (const auto& planner = mPlanner.view; planner && ImageWell()) {
        planner->SetHeight(ImageWell()->Top() - planner->Top() + kPlannerUnderWell);
        CenterWallView();
        CenterCanvasView();
        planner->Invalidate();
        Invalidate();
    } else {
        CenterWallView();
        CenterCanvasView();
    }
    PositionRightPanel();
}

// ---- Modes ----------------------------------------------------------------------------------------

bool MainView::InCanvasMode() const {
    return mCanvasViewObjects && mCanvasViewObjects->Visible();
}

bool MainView::InWallMode() const {
    return !InCanvasMode() && mZudodaduViewObjects && mZudodaduViewObjects->Visible();
}

void MainView::TargetWall(const std::shared_ptr<Data::WallData>& wall) {
    if (wall)
        History::SetTarget(wall, true);
}

void MainView::SwitchToZudodaduView() {
    const auto gallery = CurrentGallery();
    if (!mWallView || !CurrentWall() || !gallery || gallery->Walls.empty()) {
        AppLog::Info(this, kNotSwitching);
        return;
    }
    if (PositionOf(*gallery, CurrentWall()) < 0)
        SetCurrentWall(gallery->Walls.front());
    TargetWall(CurrentWall());
    ResetWallControls();
    if (mShareButton)
        mShareButton->SetVisible(true);
    mZudodaduViewObjects->SetVisible(true);
    mCanvasViewObjects->SetVisible(false);
    mPlannerViewObjects->SetVisible(false);
    UpdateLabMenu();
    CenterWallView();
    Invalidate();
}

void MainView::SwitchToPlannerView() {
    if (!mPlannerViewObjects)
        return;
    const auto gallery = CurrentGallery();
    if (gallery)
        History::SetTarget(gallery, true);
    if (mShareButton)
        mShareButton->SetVisible(false);
    mPlannerViewObjects->SetVisible(true);
    mZudodaduViewObjects->SetVisible(false);
    mCanvasViewObjects->SetVisible(false);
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
    if (!mCanvasView || !canvas)
        return;
    mCanvasView->DeselectAll();
    mZudodaduViewObjects->SetVisible(false);
    mCanvasViewObjects->SetVisible(true);
    mCanvasView->SetPage(canvas);
    mCanvasView->SetVisible(true);
    CenterCanvasView();
    Invalidate();
}

void MainView::OnEditCanvasFinished() {
    if (mCanvasView)
        mCanvasView->DeselectAll();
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

// ---- Rooms and centring ---------------------------------------------------------------------------

void MainView::AddRoom() {
    AppLog::Info(this, "Add Room");
    const auto gallery = CurrentGallery();
    if (!gallery || !mWallView)
        return;
    const auto current = CurrentWall();
    const int position = PositionOf(*gallery, current);
    const auto model = current ? current : (gallery->Walls.empty() ? nullptr : gallery->Walls.front());
    auto room = std::make_shared<Data::WallData>();
    room->ParentGalleryID = gallery->Id();
    room->Name = gallery->GenerateRoomName();
    if (model) {
        room->SetWallTemplate(model->WallTemplate());
        room->SelectedMaterial = model->SelectedMaterial;
        room->ColorWrap = model->ColorWrap;
        room->ColorWrapColor = model->ColorWrapColor;
    }
    gallery->Walls.insert(gallery->Walls.begin() + (position + 1), room);
    SetCurrentWall(room);
    // Undo works on the room shown: the new room's edits are undone, not the old room's.
    TargetWall(room);
    UpdateCanvasSizes();
    for (std::size_t i = 0; i < gallery->Walls.size(); ++i)
        gallery->Walls[i]->Index = static_cast<std::int32_t>(i);
    if (mPlanner.syncToProject)
        mPlanner.syncToProject(false);
    CenterWallView();
    ResetWallControls();
    Invalidate();
}

void MainView::NextRoom() {
    AppLog::Info(this, "Next Room");
    StepRoom(1);
}

void MainView::PreviousRoom() {
    AppLog::Info(this, "Previous Room");
    StepRoom(-1);
}

void MainView::StepRoom(int step) {
    const auto gallery = CurrentGallery();
    if (!gallery || !mWallView || gallery->Walls.empty())
        return;
    const int count = static_cast<int>(gallery->Walls.size());
    int index = PositionOf(*gallery, CurrentWall()) + step;
    if (index >= count)
        index = 0;
    if (index < 0)
        index = count - 1;
    SetCurrentWall(gallery->Walls[static_cast<std::size_t>(index)]);
    TargetWall(CurrentWall());
    UpdateMaterialMenu();
    CenterWallView();
    ResetWallControls();
    Invalidate();
}

MainView::Area MainView::FreeArea() const {
    if (ImageWell() && TopBar())
        return {static_cast<double>(TopBar()->Bottom()),
                static_cast<double>(Height() - ImageWell()->Height() - TopBar()->Bottom())};
    return {0, static_cast<double>(Height())};
}

void MainView::CenterWallView() {
    const auto wall = CurrentWall();
    if (!wall || !mWallView)
        return;
    const double wallWidth = wall->Width();
    const double wallHeight = wall->Height();
    if (!(wallWidth > 0) || !(wallHeight > 0))
        return;
    const double width = Width();
    const auto [top, free] = FreeArea();
    const int spacing = mOpened ? kTopExtraCanvasSpacing : 0;
    // The top spacing narrows both bounds, so the wall keeps its own proportions.
    const double freeWidth = width - kWallMargin;
    const double freeHeight = free - kWallMargin - spacing;
    const double viewWidth = std::min(freeWidth, freeHeight * wallWidth / wallHeight);
    const double viewHeight = std::min(freeHeight, freeWidth * wallHeight / wallWidth);
    if (!(viewWidth > 0) || !(viewHeight > 0))
        return;
    mWallView->SetWidth(Trunc(viewWidth));
    mWallView->SetHeight(Trunc(viewHeight));
    mWallView->SetLeft(Trunc(width / 2 - viewWidth / 2));
    mWallView->SetTop(Trunc(free / 2 - viewHeight / 2 + top + spacing));
    if (mWallControls) {
        mWallControls->SetTop(mWallView->Top());
        mWallControls->SetLeft(mWallView->Right() + 5);
    }
    if (mActualSizeViewMenu) {
        mActualSizeViewMenu->SetTop(mWallView->Top() - mActualSizeViewMenu->Height() - 5);
        mActualSizeViewMenu->SetLeft(mWallView->Right() - mActualSizeViewMenu->Width());
        mActualSizeViewMenu->ArrangeChildren();
    }
    if (mPreviousButton && mNextButton && ImageWell() && TopBar()) {
        mPreviousButton->SetLeft(std::max(
            kArrowGap, std::min(kArrowOuterMost, mWallView->Left() - mPreviousButton->Width() - kArrowGap)));
        const int nextWidth = mNextButton->Width();
        mNextButton->SetLeft(
            std::min(Width() - nextWidth - kArrowGap,
                     std::max(Width() - nextWidth - kArrowOuterMost, mWallView->Right() + kArrowGap)));
        for (const auto& arrow : {mPreviousButton, mNextButton})
            arrow->SetTop(Trunc((ImageWell()->Top() + TopBar()->Height() - arrow->Height()) / 2.0));
    }
    Invalidate();
}

void MainView::CenterCanvasView() {
    if (!mCanvasView || !mCanvasView->Page())
        return;
    const double width = Width();
    const auto [top, free] = FreeArea();
    const int boundWidth = Trunc(width - kWallMargin);
    const int boundHeight = Trunc(free - kTopExtraCanvasSpacing - kWallMargin);
    if (boundWidth <= 0 || boundHeight <= 0)
        return;
    mCanvasView->ScaleToFit(boundWidth, boundHeight);
    mCanvasView->SetLeft(Trunc(width / 2 - mCanvasView->Width() / 2.0));
    mCanvasView->SetTop(Trunc(free / 2 - mCanvasView->Height() / 2.0 + top + kTopExtraCanvasSpacing));
    if (mCanvasControls) {
        mCanvasControls->SetTop(mCanvasView->Top() - mCanvasControls->Height() - 5);
        mCanvasControls->SetLeft(mCanvasView->Right() - mCanvasControls->Width());
    }
}

void MainView::ResetWallControls() {
    if (mWallView)
        mWallView->Invalidate();
}

// ---- Lab, materials, sizes and wraps --------------------------------------------------------------

void MainView::Guarded(const char* what, const std::function<void(Data::GalleryData&)>& step) {
    const auto gallery = CurrentGallery();
    if (!gallery)
        return;
    try {
        step(*gallery);
    } catch (const FException& e) {
        AppLog::Error(this, std::string(what) + ": " + e.what());
        FireNotification(kDatabaseErrorNotice + std::string(e.what()), kErrorNoticeSeconds);
    }
}

void MainView::UpdateLabMenu() {
    Guarded("UpdateLabMenu", [this](Data::GalleryData& gallery) {
        GalleryCanvasSizes(mSettings).EnsureLab(gallery);
        UpdateMaterialMenu();
    });
}

void MainView::UpdateMaterialMenu() {
    Guarded("UpdateMaterialMenu", [this](Data::GalleryData& gallery) {
        mMaterialOptions = GalleryCanvasSizes(mSettings).UpdateMaterials(gallery);
        if (const auto wall = CurrentWall(); wall && mMaterialDropDown) {
            mMaterialDropDown->DeleteAllRows();
            mMaterialDropDown->AddRows(mMaterialOptions);
            const auto it =
                std::find_if(mMaterialOptions.begin(), mMaterialOptions.end(), [&](const std::string& m) {
                    return EqualsIgnoringCase(m, wall->SelectedMaterial);
                });
            mMaterialDropDown->SetListIndex(
                it == mMaterialOptions.end() ? 0 : static_cast<int>(it - mMaterialOptions.begin()));
            mMaterialDropDown->Invalidate();
        }
        UpdateCanvasSizes();
    });
}

void MainView::UpdateCanvasSizes() {
    Guarded("UpdateCanvasSizes", [this](Data::GalleryData& gallery) {
        const auto wall = CurrentWall();
        const bool common = GalleryCanvasSizes(mSettings).UpdateSizes(gallery, wall);
        if (common && mToldCommonSizes != gallery.Id()) {
            mToldCommonSizes = gallery.Id();
            FireNotification(kCommonSizesNotice, kErrorNoticeSeconds);
        }
        if (wall && mWallView && mWallView->Visible() && !wall->AvailableSizes.empty() && mWrapDropDown) {
            const auto& first = wall->AvailableSizes.front();
            if (first && EqualsIgnoringCase(first->ProductType, Data::CanvasSizeData::kCanvasProduct)) {
                mWrapDropDown->SetVisible(true);
                UpdateWrapMenu();
            } else {
                mWrapDropDown->SetVisible(false);
                if (mWrapColorButton)
                    mWrapColorButton->SetVisible(false);
            }
            mDropDownMenu->ArrangeChildren();
        }
        InvalidateAll();
    });
}

void MainView::UpdateWrapMenu() {
    const auto wall = CurrentWall();
    if (!wall || !mWrapDropDown)
        return;
    mWrapDropDown->DeleteAllRows();
    mWrapDropDown->AddRow(kImageWrap);
    mWrapDropDown->AddRow(kColorWrap);
    mWrapDropDown->SetListIndex(wall->ColorWrap ? 1 : 0);
    mWrapDropDown->Invalidate();
    if (mWrapColorButton) {
        mWrapColorButton->SetVisible(wall->ColorWrap);
        mWrapColorButton->SetSelectedColor(wall->ColorWrapColor.value);
    }
}

void MainView::SetMaterialChoice(const std::string& material) {
    const auto wall = CurrentWall();
    if (!wall)
        return;
    History::Record("");
    wall->SelectedMaterial = material;
    UpdateCanvasSizes();
    if (wall->ColorWrap) {
        for (const auto& frame : wall->Children)
            if (frame)
                frame->ApplyColorWrap();
    }
}

void MainView::SetWrapChoice(const std::string& choice) {
    const auto wall = CurrentWall();
    if (!wall)
        return;
    History::Record("");
    const bool image = EqualsIgnoringCase(choice, kImageWrap);
    if (image || EqualsIgnoringCase(choice, kColorWrap)) {
        wall->ColorWrap = !image;
        if (mWrapColorButton)
            mWrapColorButton->SetVisible(!image);
        mDropDownMenu->ArrangeChildren();
        for (const auto& frame : wall->Children) {
            if (!frame)
                continue;
            image ? frame->ApplyImageWrap() : frame->ApplyColorWrap();
        }
    }
    InvalidateAll();
}

void MainView::SetWrapColor(platform::Colour colour) {
    const auto wall = CurrentWall();
    if (!wall)
        return;
    History::Record("");
    wall->ColorWrapColor = Color(colour);
    for (const auto& frame : wall->Children) {
        if (const auto page = frame ? frame->Content() : nullptr)
            page->SetBackgroundColor(Color(colour));
    }
    InvalidateAll();
}

// ---- Colour filter --------------------------------------------------------------------------------

void MainView::CloseDropDown() {
    if (mDropDown)
        mDropDown->Close();
    mDropDown.reset();
    mContrastSlider.reset();
}

void MainView::AddContrastSlider() {
    if (!mDropDown)
        return;
    mContrastSlider = std::make_shared<ContrastMenuItem>();
    mContrastSlider->SetWidth(mDropDown->Width());
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    mContrastSlider->ValueChanged().Add([weak](ContrastMenuItem&, double value) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->OnContrastChanged(value);
    });
    mDropDown->AddChild(mContrastSlider);
}

void MainView::OnBWButton(FlatUIObject& button) {
    const auto wall = CurrentWall();
    if (!wall)
        return;
    if (mDropDown && !mDropDown->Closed()) {
        CloseDropDown();
        return;
    }
    mDropDown = std::make_shared<SubMenuPanel>(true);
    mDropDown->SetIdString("ColorFilter");
    mDropDown->SetCloseOnClickElsewhere(true);
    mDropDown->SetMinWidth(kColorFilterMinWidth);
    mContrastSlider.reset();
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    for (const char* caption : WallColorFilter::kOfferedCaptions) {
        mDropDown->AddButton(
            caption,
            [weak](SubMenuButton& chosen) {
                if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                    view->ChangeColorFilter(chosen.Text());
            },
            "");
    }
    mDropDown->SetLeft(-mDropDown->Width() - kColorFilterGap);
    button.AddChild(mDropDown);
    const auto survey = WallColorFilter::SurveyWall(*wall);
    if (!survey.anyUnfiltered) {
        AddContrastSlider();
        if (survey.count > 0 && mContrastSlider)
            mContrastSlider->SetValue(static_cast<double>(survey.sum) / survey.count);
    }
}

void MainView::ChangeColorFilter(const std::string& caption) {
    const auto wall = CurrentWall();
    if (!wall)
        return;
    History::Record(wall->Id().GuidString() + " Contrast");
    const auto type = WallColorFilter::TypeOfCaption(caption);
    const int contrast = WallColorFilter::RememberedContrast(mSettings, type);
    WallColorFilter::ApplyFilter(*wall, type, contrast);
    Invalidate();
    if (type == GlobalDefs::EnumRecolorType::NoRecolor) {
        CloseDropDown();
        return;
    }
    if (!mContrastSlider)
        AddContrastSlider();
    if (mContrastSlider) {
        mContrastSlider->SetValue(contrast);
        mContrastSlider->Invalidate();
    }
    if (mDropDown)
        mDropDown->Invalidate();
}

void MainView::OnContrastChanged(double contrast) {
    const auto wall = CurrentWall();
    if (!wall)
        return;
    History::Record(wall->Id().GuidString() + " Contrast");
    WallColorFilter::ApplyContrast(*wall, contrast, mSettings);
    Invalidate();
}

// ---- Commands -------------------------------------------------------------------------------------

void MainView::OnLayoutsButton() {
    if (!mWallView || !CurrentWall())
        return;
    if (mQuickDesignPicker && mQuickDesignPicker->Visible() && !mQuickDesignPicker->Closed())
        return;
    const auto& make = Slot<QuickDesignPickerMaker>();
    if (!make)
        return;
    if (mQuickDesignPicker)
        mQuickDesignPicker->Close();
    mQuickDesignPicker = make(Session(), *mWallView);
    if (!mQuickDesignPicker)
        return;
    mQuickDesignPicker->Reposition({0, 0, Width(), Height()});
    mQuickDesignPicker->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    mQuickDesignPicker->SetVisible(true);
    AddChild(mQuickDesignPicker);
}

void MainView::OnShuffleWall() {
    const auto wall = CurrentWall();
    if (!wall || wall->Children.size() < 2)
        return;
    History::Record("");
    wall->AttachFrames();
    wall->Shuffle(Random::Shared());
    InvalidateAll();
}

void MainView::PinLayout() {
    const auto wall = CurrentWall();
    if (!wall)
        return;
    Guarded("PinLayout", [&](Data::GalleryData&) {
        if (Data::SaveWallLayout(*wall, mSettings) == Data::LayoutSaveResult::LimitReached)
            FireNotification(kTooManyPagesPinned, kTooManyNoticeSeconds);
        else
            FireNotification(kPagePinned, kPinnedNoticeSeconds);
    });
}

void MainView::OnPricingClicked() {
    if (const auto& open = Slot<PricingSlot>().open; open && CurrentWall())
        open(CurrentWall());
}

void MainView::OnActualSizeView() {
    if (const auto& open = Slot<ActualSizeSlot>().open; open && CurrentWall())
        open(CurrentWall());
}

void MainView::OnEditLabButton() {
    const auto gallery = CurrentGallery();
    const auto host = RecursiveParent();
    if (const auto& open = Slot<GalleryWizardOpener>(); open && gallery && host)
        open(*host, gallery);
}

void MainView::ApplyDesign(Layout::AutoDesign kind, bool shuffle) {
    const auto wall = CurrentWall();
    if (!wall || wall->Children.empty())
        return;
    History::Record("");
    wall->AttachFrames();
    std::vector<Math::AABB> rects;
    for (const auto& frame : wall->Children)
        rects.push_back(frame ? frame->GetBounds() : Math::AABB(0, 0, 0, 0));
    auto& random = Random::Shared();
    auto design = Layout::RunAutoDesign(rects, *wall, kind, random);
    if (shuffle)
        random.Shuffle(design);
    for (std::size_t i = 0; i < wall->Children.size() && i < design.size(); ++i) {
        const auto& frame = wall->Children[i];
        if (!frame)
            continue;
        frame->MoveTo(design[i].X, design[i].Y);
        frame->ResizeTo(design[i].Width, design[i].Height, *wall, false);
    }
    InvalidateAll();
}

void MainView::BeforeHistoryStep() {
    mPageBeforeHistoryStep = mCanvasView ? mCanvasView->Page() : nullptr;
}

void MainView::AfterHistoryStep() {
    const auto page = std::exchange(mPageBeforeHistoryStep, nullptr);
    if (const auto wall = CurrentWall(); page && wall) {
        for (const auto& frame : wall->Children) {
            const auto content = frame ? frame->Content() : nullptr;
            if (content && content->Id() == page->Id()) {
                mCanvasView->SetPage(content);
                break;
            }
        }
    }
    SyncToProject(false);
    if (mWallView)
        mWallView->FollowHistoryStep();
    FireSimpleEvent(EventIds::kImagePlacementChanged);
    if (mCanvasView)
        mCanvasView->DeselectAll();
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

void MainView::SyncToProject(bool forcePlanner) {
    if (mPlanner.syncToProject)
        mPlanner.syncToProject(forcePlanner);
    if (mWallView && mWallView->Wall()) {
        // Undo and redo bring the wall's frames back as fresh copies: they are given the wall again.
        mWallView->Wall()->AttachFrames();
        UpdateLabMenu();
    }
    if (mCanvasView)
        mCanvasView->Invalidate();
    if (mDropDownMenu)
        mDropDownMenu->Invalidate();
    Invalidate();
}

std::shared_ptr<platform::Picture> MainView::GetFacebookImage() {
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

void MainView::LaunchExportPanel(ZudodaduTopBar&, GlobalDefs::EnumSubProjects kind) {
    if (kind != GlobalDefs::EnumSubProjects::Gallery)
        return;
    if (const auto shown = RightPopupPanel()) {
        shown->Close();
        SetRightPopupPanel(nullptr);
        return;
    }
    const auto& make = Services().MakeExportPanel;
    const auto host = RecursiveParent();
    if (!make || !host)
        return;
    auto panel = make(OpenSession());
    if (!panel)
        return;
    SetRightPopupPanel(panel);
    host->AddChild(panel);
    PositionRightPanel();
}

void MainView::LaunchSettingsPanel(ZudodaduTopBar&, GlobalDefs::EnumSubProjects kind) {
    if (kind != GlobalDefs::EnumSubProjects::Gallery)
        return;
    if (const auto shown = RightPopupPanel()) {
        shown->Close();
        SetRightPopupPanel(nullptr);
    }
    const auto gallery = CurrentGallery();
    if (const auto& open = Slot<LabPricingOpener>())
        open(gallery ? gallery->Company(mSettings) : nullptr);
}

// ---- Bus events -----------------------------------------------------------------------------------

void MainView::OnGalleryRoomSelected(const std::shared_ptr<EventObject>& e) {
    const auto* picked = dynamic_cast<const GalleryRoomSelectedEvent*>(e.get());
    const auto wall = CurrentWall();
    if (!picked || !wall || !mWallView || !mWallView->Visible())
        return;
    const auto room = Services::RoomService::RoomForWall(mSettings, picked->TemplateId);
    if (!room)
        return;
    History::Record("");
    wall->SetWallTemplateId(picked->TemplateId);
    wall->SetWallTemplate(room);
    CenterWallView();
    InvalidateAll();
}

void MainView::OnProjectItemUpdated(const std::shared_ptr<EventObject>& e) {
    const auto* updated = dynamic_cast<const ProjectItemUpdatedEvent*>(e.get());
    if (updated && updated->ModuleType == GlobalDefs::EnumModuleView::GalleryZudodadu)
        UpdateLabMenu();
}

void MainView::OnWallSizeChanged(const std::shared_ptr<EventObject>& e) {
    const auto* changed = dynamic_cast<const CanvasSizeChangedEvent*>(e.get());
    if (!changed || changed->ModuleType != GlobalDefs::EnumModuleView::GalleryZudodadu || !CurrentGallery())
        return;
    Guarded("OnWallSizeChanged", [](Data::GalleryData& gallery) {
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
