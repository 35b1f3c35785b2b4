// The module view with a design canvas: its canvas and controls, fitting and centring the canvas
// between the top bar and the image well, the controls above it, its shadow, and re-centring before
// painting (never in it) only when the canvas has drifted; and the skeleton it gives every design module from
// the module's description: the arrows, the film strip (and its thumbnails' image commands), the
// share button, the menu bar's commands, the shared keys, the right-hand panels and pinned
// designs.
#include "modules/framework/CanvasModuleView.h"
#include "canvas/controls/DropZoneControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImagesSummaryBar.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/catalogue/KeywordManager.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/GuiSession.h"
#include "platform/MenuItem.h"
#include "platform/Picture.h"
#include "support/FreshAppDatabase.h"
#include "support/Notices.h"
#include "support/RecordingGraphicsContext.h"
#include "support/RecordingImageActions.h"
#include "support/SingletonSession.h"
#include "support/TempHome.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/styled/CircleButton.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The album designer's view, counting its centrings and what its base hands on.
class CountingView : public CanvasModuleView {
public:
    CountingView()
        : CanvasModuleView(testsupport::SingletonSession(), GlobalDefs::EnumModuleView::AlbumZudodadu,
                           "A75E65F0-7D64-11E3-BAA7-0800200C9A66", {}, {}) {}

    void CenterCanvas() override {
        ++centred;
        CanvasModuleView::CenterCanvas();
    }
    using CanvasModuleView::Event_Paint;

    int centred = 0;
    bool openedWithCanvas = false;
    int painted = 0;

protected:
    void Event_CanvasOpenSecondary() override { openedWithCanvas = Canvas() && CanvasControls(); }
    void Event_CanvasPaint(IGraphicsContext&, const std::vector<Math::AABB>&) override { ++painted; }
};

class CanvasModuleViewTest : public testing::Test {
protected:
    CanvasModuleViewTest() {
        platform::EnsureGuiApplication();
        host->SetWidth(1000);
        host->SetHeight(800);
    }

    // The view opened in its 1000 x 800 host, with a top bar 50 high and a well 150 high.
    std::shared_ptr<CountingView> OpenView() {
        auto view = std::make_shared<CountingView>();
        host->AddChild(view);
        view->TopBar()->SetHeight(50);
        const auto controller = std::make_shared<ImageMetaController>(KeywordManager::Instance());
        auto well = std::make_shared<FilmStrip>(
            ProjectManager::Instance(), controller,
            std::make_shared<ImagesSummaryBar>(ProjectManager::Instance(), controller),
            FilmStrip::Services{});
        well->SetHeight(150);
        view->SetImageWell(well);
        return view;
    }
    // Shows the page on the view's canvas, with one button in its controls.
    void ShowPage(CountingView& view) {
        view.Canvas()->SetPage(page);
        view.Canvas()->SetVisible(true);
        view.CanvasControls()->AddTextButton(
            "Guides", [](MiniMenuButton&) {}, "");
        view.CanvasControls()->ArrangeChildren();
        view.CanvasControls()->SetVisible(true);
    }
    // The view prepared and painted, as the window does; answers how many draws the paint made.
    int Paint(CountingView& view) {
        testsupport::RecordingGraphicsContext g;
        view.PrepareToPaint();
        const auto placed = view.Canvas()->Bounds();
        view.Event_Paint(g, {Math::AABB(0, 0, 1000, 800)});
        EXPECT_EQ(view.Canvas()->Bounds(), placed) << "the paint itself moved the canvas";
        return static_cast<int>(g.calls.size());
    }

    testsupport::TempHome home;
    EventManager bus;
    std::shared_ptr<FlatUIObject> host = std::make_shared<FlatUIObject>();
    std::shared_ptr<CanvasContent> page = [] {
        auto content = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        content->SetWidth(3000);
        content->SetHeight(2000);
        return content;
    }();
};

TEST_F(CanvasModuleViewTest, OpeningMakesTheHiddenCanvasAndItsHiddenControlsBeforeTheSubclassHears) {
    const auto view = std::make_shared<CountingView>();
    EXPECT_EQ(view->Canvas(), nullptr);
    host->AddChild(view);
    ASSERT_NE(view->Canvas(), nullptr);
    EXPECT_TRUE(view->openedWithCanvas);
    EXPECT_TRUE(view->Canvas()->ShowGuides());
    EXPECT_FALSE(view->Canvas()->Visible());
    const auto& controls = view->CanvasControls();
    EXPECT_FALSE(controls->Visible());
    EXPECT_TRUE(controls->Horizontal());
    EXPECT_EQ(controls->Height(), 22);
    EXPECT_EQ(controls->Spacing(), 5);
    EXPECT_EQ(view->Canvas()->Parent(), view);
    EXPECT_EQ(controls->Parent(), view);
}

// A zone's menu on the designer's canvas offers what the module the window shows does with a zone:
// the canvas asks the module state of the view's session, so the album's line-count lock is there.
TEST_F(CanvasModuleViewTest, TheZoneMenuOnTheCanvasOffersWhatTheActiveModuleDoes) {
    DropZoneControl::RegisterMaker();
    const auto view = std::make_shared<CountingView>();
    host->AddChild(view);
    view->Session().Modules().SetActiveModule(GlobalDefs::EnumModuleView::AlbumZudodadu);
    const auto zone = DropZone::Create(page->Engine(), 0.1, 0.1, 0.3, 0.4, page->Id());
    page->AddChild(zone, {});
    ShowPage(*view);
    view->Canvas()->SetSelectedChild(zone);
    const auto control = std::dynamic_pointer_cast<DropZoneControl>(view->Canvas()->ChildControls());
    ASSERT_NE(control, nullptr);
    EXPECT_NE(control->LockButton(), nullptr);
    EXPECT_NE(control->ToggleRowColumnButton(), nullptr);
    CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::DropZone, nullptr);
}

struct FitCase {
    const char* name;
    int extraSpacing;
    int inset;
    int pageWidth;
    int pageHeight;
    int canvasWidth;
    int canvasHeight;
    int canvasTop;
};

class CanvasFitTest : public CanvasModuleViewTest, public testing::WithParamInterface<FitCase> {};

TEST_P(CanvasFitTest, TheCanvasFitsTheBandBetweenTopBarAndWellAndIsCentredInIt) {
    const auto& fit = GetParam();
    page->SetWidth(fit.pageWidth);
    page->SetHeight(fit.pageHeight);
    const auto view = OpenView();
    view->SetTopExtraCanvasSpacing(fit.extraSpacing);
    view->SetCanvasInset(fit.inset);
    ShowPage(*view);
    view->CenterCanvas();
    const auto& canvas = view->Canvas();
    EXPECT_EQ(canvas->Width(), fit.canvasWidth);
    EXPECT_EQ(canvas->Height(), fit.canvasHeight);
    EXPECT_EQ(canvas->Top(), fit.canvasTop);
    EXPECT_EQ(canvas->Left(), (1000 - fit.canvasWidth) / 2);
    // The controls' right edge on the canvas's, 6 pixels above it.
    EXPECT_EQ(view->CanvasControls()->Right(), canvas->Right());
    EXPECT_EQ(view->CanvasControls()->Bottom(), canvas->Top() - 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasFitTest,
                         testing::Values(
                             // The box is 900 x 505; the band runs from 47 to 652.
                             FitCase{"DefaultInset", 0, 100, 3000, 2000, 758, 505, 97},
                             // The box is 900 x 385 below 40 extra pixels; the band runs from 87 to 652.
                             FitCase{"InsetAndSpacing", 40, 180, 3000, 1000, 900, 300, 219}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CanvasModuleViewTest, ACanvasWithoutAPageIsNotMoved) {
    const auto view = OpenView();
    view->Canvas()->SetVisible(true);
    const auto canvasBefore = view->Canvas()->Bounds();
    const auto controlsBefore = view->CanvasControls()->Bounds();
    view->CenterCanvas();
    EXPECT_EQ(view->Canvas()->Bounds(), canvasBefore);
    EXPECT_EQ(view->CanvasControls()->Bounds(), controlsBefore);
}

TEST_F(CanvasModuleViewTest, AHiddenCanvasGetsNoShadowAndIsNotCentredByPainting) {
    const auto view = OpenView();
    view->Canvas()->SetPage(page);
    EXPECT_EQ(Paint(*view), 0);
    EXPECT_EQ(view->centred, 0);
    EXPECT_EQ(view->painted, 1);
}

TEST_F(CanvasModuleViewTest, PaintingCentresOnlyACanvasThatHasDriftedFromItsPlace) {
    const auto view = OpenView(); // the band from 47 to 652 is not symmetric about the middle
    ShowPage(*view);
    view->CenterCanvas();
    const auto placed = view->Canvas()->Bounds();
    EXPECT_GT(Paint(*view), 0); // the shadow
    Paint(*view);
    EXPECT_EQ(view->centred, 1);

    view->Canvas()->SetTop(placed.Top + 5);
    Paint(*view);
    EXPECT_EQ(view->centred, 2);
    EXPECT_EQ(view->Canvas()->Bounds(), placed);

    // A resize moves the canvas off its place; the next paint brings it and its controls back.
    host->SetWidth(1200);
    Paint(*view);
    EXPECT_EQ(view->centred, 3);
    EXPECT_EQ(view->Canvas()->Left(), (1200 - view->Canvas()->Width()) / 2);
    EXPECT_EQ(view->CanvasControls()->Right(), view->Canvas()->Right());
    EXPECT_EQ(view->CanvasControls()->Bottom(), view->Canvas()->Top() - 6);
}

TEST_F(CanvasModuleViewTest, TheTopLeftMenuIsAnEmptyMenuAnchoredAtTheViewsCorner) {
    const auto view = OpenView();
    const auto menu = view->AddTopLeftMenu();
    EXPECT_EQ(menu->Parent(), view);
    EXPECT_EQ(menu->Left(), 0);
    EXPECT_EQ(menu->Top(), 0);
    EXPECT_EQ(menu->Height(), 15);
    EXPECT_EQ(menu->Spacing(), 4);
    EXPECT_EQ(menu->Locks(), Anchors::Left | Anchors::Top);
}

// A design module of the skeleton alone: what it hands on to the module is counted.
class DescribedView : public CanvasModuleView {
public:
    DescribedView(ModuleServices services, Description description)
        : CanvasModuleView(testsupport::SingletonSession(), GlobalDefs::EnumModuleView::BlogCollage,
                           "71261C8C-63E5-4731-896B-E0CD0A6291F3", std::move(services),
                           std::move(description)) {}
    using CanvasModuleView::Event_KeyDown;
    using CanvasModuleView::Event_ViewActivated;
    using CanvasModuleView::LaunchExportPanel;
    using CanvasModuleView::LaunchSettingsPanel;
    using CanvasModuleView::PinDesign;
    using CanvasModuleView::RightPopupPanel;
    using CanvasModuleView::ShownPanel;

    int historySteps = 0;
    std::vector<std::string> moduleKeys;
    std::vector<std::shared_ptr<Image>> listed;
    std::shared_ptr<FlatUIObject> settingsPanel;

protected:
    void AfterHistoryStep() override { ++historySteps; }
    bool Event_ModuleKeyDown(const KeyEvent& e) override {
        moduleKeys.push_back(e.Described());
        return false;
    }
    std::optional<std::vector<std::shared_ptr<Image>>> CopyListImages() const override { return listed; }
    std::shared_ptr<FlatUIObject> MakeSettingsPanel() override {
        settingsPanel = std::make_shared<FlatUIObject>();
        return settingsPanel;
    }
};

class DesignSkeletonTest : public CanvasModuleViewTest {
protected:
    std::shared_ptr<DescribedView> Open(ModuleServices services, CanvasModuleView::Description description) {
        auto view = std::make_shared<DescribedView>(std::move(services), std::move(description));
        host->AddChild(view);
        view->Event_ViewActivated();
        return view;
    }
    std::vector<std::string> Notices() const { return testsupport::NoticesUnder(*host); }
};

TEST_F(DesignSkeletonTest, TheArrowsStepAsTheModuleSaysAndTheFilmStripLiesAlongTheBottom) {
    std::vector<std::string> steps;
    CanvasModuleView::Description description;
    description.Previous = [&] { steps.push_back("previous"); };
    description.Next = [&] { steps.push_back("next"); };
    const auto view = Open({}, description);
    view->PreviousButton()->Action().Raise(*view->PreviousButton());
    view->NextButton()->Action().Raise(*view->NextButton());
    EXPECT_EQ(steps, (std::vector<std::string>{"previous", "next"}));
    const auto& well = view->ImageWell();
    ASSERT_TRUE(well);
    EXPECT_EQ(well->Parent(), view);
    EXPECT_EQ(well->Bounds(), (platform::Rect{0, 800 - 240, 1000, 240}));
    EXPECT_TRUE(view->ImageWellSummaryBar());
    EXPECT_TRUE(view->ImageWellController());
}

TEST_F(DesignSkeletonTest, TheShareButtonUnderTheTopBarIsThereOnlyWhereTheProgramCanShare) {
    CanvasModuleView::Description description;
    description.ShareUnderTopBar = true;
    description.ShareToolTip = "Share this.";
    EXPECT_FALSE(Open({}, description)->ShareButton());

    int shared = 0;
    ModuleServices services;
    services.Share = [&](std::function<std::shared_ptr<platform::Picture>()> render) {
        ++shared;
        EXPECT_FALSE(render()) << "the skeleton itself has no design to render";
    };
    const auto view = Open(services, description);
    const auto& button = view->ShareButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->ToolTip(), "Share this.");
    EXPECT_EQ(button->Bounds(), (platform::Rect{10, view->TopBar()->Bottom() + 10, 32, 32}));
    button->Clicked().Raise(*button);
    EXPECT_EQ(shared, 1);
}

TEST_F(DesignSkeletonTest, TheFilmStripsThumbnailMenusRunTheImageCommandsTheViewWasHanded) {
    testsupport::RecordingImageActions commands;
    ModuleServices services;
    services.ImageCommands = &commands;
    const auto view = Open(services, {});
    const auto photo =
        std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(40, 30, 32),
                                "IMG_0001.jpg", "/nonexistent/IMG_0001.jpg", std::nullopt);
    view->ImageWell()->SetImages({photo});
    const auto& grid = view->ImageWell()->Grid();
    grid->SelectItem(photo);
    const auto& thumbnail = grid->ImageContainers().at(photo.get());
    thumbnail->ContextualMenuAction(std::make_shared<platform::MenuItem>(
        GridThumbnailDataTemplate::kDeleteImage, GridThumbnailDataTemplate::kDeleteImage));
    EXPECT_EQ(commands.calls,
              (std::vector<testsupport::RecordingImageActions::Call>{{"Delete", {"IMG_0001.jpg"}}}));
}

TEST_F(DesignSkeletonTest, UndoRedoAndFileNameKeysAreTheSkeletonsAndTheRestGoToTheModule) {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    // The preferences live in the application database of the test's home.
    testsupport::FreshAppDatabase database;
    SettingsManager::ResetForTesting();
    struct ResetAfter {
        ~ResetAfter() { SettingsManager::ResetForTesting(); }
    } resetAfter;
    auto view = Open({}, {});
    struct Case {
        std::string key;
        std::vector<Modifier> modifiers;
        int historySteps; // 1: the skeleton took an undo or redo
    };
    const Case cases[] = {{"z", {Modifier::Control}, 1},
                          {"Z", {Modifier::Command}, 1},
                          {"z", {Modifier::Control, Modifier::Shift}, 1},
                          {"y", {Modifier::Command}, 1},
                          {"y", {Modifier::Control}, 1},
                          {"z", {}, 0},
                          {"y", {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int steps = view->historySteps;
        const auto passed = view->moduleKeys.size();
        const bool taken = view->Event_KeyDown(KeyEvent{c.key, c.modifiers});
        EXPECT_EQ(view->historySteps - steps, c.historySteps);
        EXPECT_EQ(taken, c.historySteps == 1);
        EXPECT_EQ(view->moduleKeys.size() - passed, c.historySteps == 1 ? 0u : 1u);
    }

    int toggled = 0;
    const auto token = std::make_shared<int>(0);
    bus.AddEventListener(
        EventListener(
            EventIds::kFileNamesToggled, [&](const std::shared_ptr<EventObject>&) { ++toggled; }, token),
        false);
    auto& settings = SettingsManager::Instance();
    const bool shown = settings.GetPreference(CanvasModuleView::kViewFileNames).ToBoolean();
    EXPECT_TRUE(view->Event_KeyDown(KeyEvent{"n", {}}));
    EXPECT_NE(settings.GetPreference(CanvasModuleView::kViewFileNames).ToBoolean(), shown);
    EXPECT_TRUE(view->Event_KeyDown(KeyEvent{"N", {}}));
    EXPECT_EQ(settings.GetPreference(CanvasModuleView::kViewFileNames).ToBoolean(), shown);
    EXPECT_EQ(toggled, 2);
    view->Close();
    host->RemoveChild(view);
    view.reset();
}

TEST_F(DesignSkeletonTest, TheMenuBarsCommandsReachTheViewShownLast) {
    std::vector<std::shared_ptr<Image>> opened;
    int lists = 0;
    ModuleServices services;
    services.OpenCopyList = [&](const std::vector<std::shared_ptr<Image>>& images) {
        opened = images;
        ++lists;
    };
    const auto first = Open(services, {});
    const auto shown = Open(services, {});
    shown->listed = {std::make_shared<Image>(PersistenceManager::Instance())};
    for (const char* command :
         {CanvasModuleView::kUndoEvent, CanvasModuleView::kRedoEvent, CanvasModuleView::kCopyListEvent})
        bus.FireEvent(std::make_shared<EventObject>(std::string(command)));
    EXPECT_EQ(first->historySteps, 0);
    EXPECT_EQ(shown->historySteps, 2);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(opened, shown->listed);
}

// A module shown starts a history of its own: what another module recorded is not undone from it
// (a view that shows nothing to edit, as the album's without an album, leaves none to undo).
TEST_F(DesignSkeletonTest, AViewShownStartsAHistoryOfItsOwn) {
    const auto edited = std::make_shared<ProjectItem>(PersistenceManager::Instance(),
                                                      GlobalDefs::EnumSubProjects::ImageBrander, "Web");
    History::SetTarget(edited, false);
    History::Record();
    ASSERT_TRUE(History::CanUndo());
    const auto view = Open({}, {});
    EXPECT_EQ(History::Target(), nullptr);
    EXPECT_FALSE(History::CanUndo());
    History::Reset();
}

TEST_F(DesignSkeletonTest, OnePanelShowsAtATimeAndARequestForTheShownKindClosesIt) {
    const auto exportPanel = std::make_shared<FlatUIObject>();
    ModuleServices services;
    services.MakeExportPanel = [&](const ProjectSession&) { return exportPanel; };
    CanvasModuleView::Description description;
    description.Kind = GlobalDefs::EnumSubProjects::BlogCollage;
    const auto view = Open(services, description);
    auto& bar = *view->TopBar();
    using Kind = GlobalDefs::EnumSubProjects;

    view->LaunchExportPanel(bar, Kind::Album);
    EXPECT_FALSE(view->RightPopupPanel()) << "another module's request";
    view->LaunchExportPanel(bar, Kind::BlogCollage);
    EXPECT_EQ(view->RightPopupPanel(), exportPanel);
    EXPECT_EQ(exportPanel->Parent(), host);
    EXPECT_EQ(view->ShownPanel(), CanvasModuleView::SidePanel::Export);

    view->LaunchSettingsPanel(bar, Kind::BlogCollage);
    EXPECT_TRUE(exportPanel->Closed());
    const auto settings = view->settingsPanel;
    EXPECT_EQ(view->RightPopupPanel(), settings);
    view->LaunchSettingsPanel(bar, Kind::BlogCollage);
    EXPECT_FALSE(view->RightPopupPanel());
    EXPECT_TRUE(settings->Closed());

    // A panel that closed itself no longer shows: the next request opens a new one.
    view->LaunchSettingsPanel(bar, Kind::BlogCollage);
    view->settingsPanel->Close();
    view->LaunchSettingsPanel(bar, Kind::BlogCollage);
    EXPECT_TRUE(view->RightPopupPanel());
    EXPECT_FALSE(view->RightPopupPanel()->Closed());
}

TEST_F(DesignSkeletonTest, AModuleWhoseClosedSettingsPanelStillShowsOnlyClearsItOnTheNextRequest) {
    CanvasModuleView::Description description;
    description.Kind = GlobalDefs::EnumSubProjects::Album;
    description.ClosedSettingsPanelShows = true;
    const auto view = Open({}, description);
    auto& bar = *view->TopBar();
    view->LaunchSettingsPanel(bar, GlobalDefs::EnumSubProjects::Album);
    view->settingsPanel->Close();
    view->LaunchSettingsPanel(bar, GlobalDefs::EnumSubProjects::Album);
    EXPECT_FALSE(view->RightPopupPanel());
    view->LaunchSettingsPanel(bar, GlobalDefs::EnumSubProjects::Album);
    EXPECT_TRUE(view->RightPopupPanel());
}

TEST_F(DesignSkeletonTest, PinnedDesignsStopAtTheLimitAndAFailedSaveIsToldNotHidden) {
    CanvasModuleView::Description description;
    description.Pins = {.Limit = 2,
                        .TooMany = "too many",
                        .Pinned = "pinned",
                        .Failed = "failed",
                        .TooManySeconds = 7,
                        .PinnedSeconds = 6,
                        .FailedSeconds = 7};
    const auto view = Open({}, description);
    int saved = 0;
    const auto save = [&] { ++saved; };
    EXPECT_TRUE(view->PinDesign(1, save));
    EXPECT_FALSE(view->PinDesign(2, save));
    EXPECT_EQ(saved, 1) << "nothing is saved beyond the limit";
    EXPECT_FALSE(view->PinDesign(0, [] { throw std::runtime_error("disk full"); }));
    EXPECT_EQ(Notices(), (std::vector<std::string>{"pinned", "too many", "failed"}));
}

TEST_F(DesignSkeletonTest, AFailedPinCanSayWhatFailed) {
    CanvasModuleView::Description description;
    description.Pins = {.Failed = "could not save: ", .FailedSeconds = 6, .FailureTellsWhy = true};
    const auto view = Open({}, description);
    EXPECT_FALSE(view->PinDesign(0, [] { throw FException("disk full"); }));
    EXPECT_EQ(Notices(), (std::vector<std::string>{"could not save: disk full"}));
}

} // namespace
