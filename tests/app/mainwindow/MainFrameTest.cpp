// The main window: what its construction builds (or does not build), module switching over the
// event bus and what a switch lets go of, the screen it stands on, the end-user agreement, the
// dashboard timer and the popup layer.
#include "app/mainwindow/MainFrame.h"
#include "app/EULAWindow.h"
#include "app/chrome/RecentFilesMenu.h"
#include "app/dashboard/GetStartedView.h"
#include "app/mainwindow/ProjectHomeView.h"
#include "core/events/EventRecords.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "gallery/ui/MainView.h"
#include "imaging/drawing/FlatGLSurface.h"
#include "model/project/DecodedThumbnails.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ModuleTopBar.h"
#include "modules/framework/CanvasModuleView.h"
#include "modules/framework/MainTopBar.h"
#include "modules/framework/ModuleView.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DatabaseFailure.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"
#include "platform/db/SqlConnection.h"
#include "support/AppFixture.h"
#include "support/FakeClock.h"
#include "support/SingletonSession.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/FlatUINotification.h"
#include "ui/popups/OrvixPopup.h"
#include "ui/popups/OrvixPopupLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using GlobalDefs::EnumModuleView;

// A view of the album designer's number that counts its activations.
class CountingView : public ModuleView {
public:
    // Under the window's top bar, as the window's own views are.
    explicit CountingView(std::weak_ptr<MainTopBar> mainBar)
        : ModuleView(testsupport::SingletonSession(), EnumModuleView::AlbumZudodadu,
                     "A75E65F0-7D64-11E3-BAA7-0800200C9A66", true, UnderBar(std::move(mainBar))) {}
    int activated = 0;

protected:
    void Event_ViewActivated() override { ++activated; }

private:
    static ModuleServices UnderBar(std::weak_ptr<MainTopBar> mainBar) {
        ModuleServices services;
        services.MainBar = std::move(mainBar);
        return services;
    }
};

class MainFrameTest : public testsupport::AppWindowTest {
protected:
    MainFrameTest() : AppWindowTest(Agreement::NotYetAccepted) {}

    void AcceptAgreement() {
        SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
    }

    std::vector<EnumModuleView> VisibleViews(const MainFrame& frame) const {
        std::vector<EnumModuleView> visible;
        for (const auto& [module, view] : frame.ModuleViews())
            if (view->Visible())
                visible.push_back(module);
        return visible;
    }
};

TEST_F(MainFrameTest, TheWindowHoldsTheSixViewsThenTheTopBarAndShowsTheProjectHome) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    EXPECT_EQ(MainFrame::Instance(), frame) << "made once";
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_EQ(frame->Title(), "Orvix Vuzedido");
    ASSERT_TRUE(frame->FlatUI());
    EXPECT_EQ(frame->GLSurface(), nullptr) << "no OpenGL on the offscreen desktop";

    const std::vector<EnumModuleView> order = {EnumModuleView::ProjectHome,     EnumModuleView::AlbumZudodadu,
                                               EnumModuleView::BlogCollage,     EnumModuleView::ImageBrander,
                                               EnumModuleView::GalleryZudodadu, EnumModuleView::GetStarted};
    const auto& children = frame->FlatUI()->FlatUI()->Children();
    // Besides the views and the top bar the tree holds only the closed drop-downs of the views'
    // bars, which float at its top.
    std::vector<std::shared_ptr<ModuleView>> views;
    for (const auto& child : children)
        if (auto view = std::dynamic_pointer_cast<ModuleView>(child))
            views.push_back(std::move(view));
    ASSERT_EQ(views.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(views[i]->ModuleType(), order[i]);
        EXPECT_EQ(frame->GetModuleView(order[i]), views[i]);
    }
    EXPECT_EQ(children.back(), frame->MainNavBar());
    EXPECT_EQ(&MainTopBar::Instance(), frame->MainNavBar().get());
    EXPECT_EQ(frame->ModuleViews().size(), 6u);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<ProjectHomeView>(frame->GetModuleView(EnumModuleView::ProjectHome)));
    EXPECT_TRUE(std::dynamic_pointer_cast<GetStartedView>(frame->GetModuleView(EnumModuleView::GetStarted)));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<GD::UI::MainView>(frame->GetModuleView(EnumModuleView::GalleryZudodadu)));
    for (const auto module :
         {EnumModuleView::AlbumZudodadu, EnumModuleView::BlogCollage, EnumModuleView::ImageBrander})
        EXPECT_TRUE(std::dynamic_pointer_cast<CanvasModuleView>(frame->GetModuleView(module)))
            << static_cast<int>(module) << " owns a design canvas";
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), EnumModuleView::ProjectHome);
    EXPECT_EQ(VisibleViews(*frame), std::vector<EnumModuleView>{EnumModuleView::ProjectHome});
    EXPECT_EQ(frame->MainNavBar()->Width(), frame->ContentSize().Width);
    EXPECT_EQ(frame->GetModuleView(EnumModuleView::ProjectHome)->Top(), MainTopBar::kHeight);
    ASSERT_TRUE(app.RecentFiles());
}

// On a desktop without OpenGL the host paints the tree itself, through the event loop: a surface
// made there anyway brought the run down there.
TEST_F(MainFrameTest, WithoutOpenGLTheHostPaintsTheTopBarOverTheProjectHome) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    testsupport::ProcessDesktopEvents();
    auto* host = dynamic_cast<platform::SurfaceControl*>(&frame->FlatUI()->Host());
    ASSERT_TRUE(host);
    const auto shown = host->Grab();
    ASSERT_TRUE(shown);
    const double scale = host->DevicePixelRatio();
    const auto at = [&](int x, int y) {
        return shown->Pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    const int width = frame->ContentSize().Width;
    EXPECT_EQ(at(5, 5), MainTopBar::kBackColor);
    EXPECT_EQ(at(width - 5, MainTopBar::kHeight - 2), MainTopBar::kBackColor);
    EXPECT_EQ(at(5, MainTopBar::kHeight + 5), ModuleTopBar::kBackColor) << "the home view's own top bar";
    EXPECT_EQ(at(5, MainTopBar::kHeight + ModuleTopBar::kHeight + 5), 0xFFFFFFu) << "the home view's white";
}

TEST_F(MainFrameTest, TheTitleNamesTheOpenProject) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    EXPECT_EQ(frame->Title(), "Orvix Vuzedido");
    auto project = std::make_shared<Project>(PersistenceManager::Instance());
    project->Name = "Smith Wedding";
    app.EventManager().FireEvent(std::make_shared<ProjectLoadedEvent>(project));
    EXPECT_EQ(frame->Title(), "Smith Wedding - Orvix Vuzedido");
    app.EventManager().FireEvent(std::make_shared<ProjectUnloadingEvent>(project));
    EXPECT_EQ(frame->Title(), "Orvix Vuzedido");
    // A copy of the project's file, opened: the title names the copy, not the original.
    project->ProjectDbFile = platform::FolderItem(home.Documents() / "Smith Wedding copy.osd");
    app.EventManager().FireEvent(std::make_shared<ProjectLoadedEvent>(project));
    EXPECT_EQ(frame->Title(), "Smith Wedding copy - Orvix Vuzedido");
}

// While changes wait for the project file the title says the project is not saved; a notice tells
// when they start waiting, naming the file, and another once they are all saved.
TEST_F(MainFrameTest, TheTitleAndNoticesSayWhileChangesWaitForTheProjectFile) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    const platform::FolderItem file(home.Documents() / "Smith.osd");
    ProjectManager::Instance().AddProject("Smith", file);
    ASSERT_EQ(frame->Title(), "Smith - Orvix Vuzedido");
    const auto notices = [&] {
        std::vector<std::string> texts;
        for (const auto& child : frame->FlatUI()->FlatUI()->Children())
            if (const auto notice = std::dynamic_pointer_cast<FlatUINotification>(child))
                texts.push_back(notice->Message());
        return texts;
    };

    bool made = false;
    PersistenceManager::Instance().Kept().Keep(
        {"rating", "the rating of IMG_0001.JPG", file.NativePath(),
         [&](const std::filesystem::path&) { made = true; }},
        DatabaseFailure("database is locked", platform::SqlResult::kBusy, file.NativePath()));
    EXPECT_EQ(frame->Title(), "Smith (not saved) - Orvix Vuzedido");
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0], "Another program is using the project file \"Smith.osd\", so the rating of "
                            "IMG_0001.JPG could not be saved yet.");

    EXPECT_TRUE(PersistenceManager::Instance().Kept().Flush(file.NativePath()));
    EXPECT_TRUE(made);
    EXPECT_EQ(frame->Title(), "Smith - Orvix Vuzedido");
    ASSERT_EQ(notices().size(), 2u);
    EXPECT_EQ(notices()[1], MainFrame::kEveryChangeSaved);
}

TEST_F(MainFrameTest, AModuleNumberWithoutAViewGivesNoView) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    for (const int number : {2, 5, 8, -1})
        EXPECT_EQ(frame->GetModuleView(static_cast<EnumModuleView>(number)), nullptr) << number;
    ModuleManager::Instance().SetActiveModule(static_cast<EnumModuleView>(5));
    EXPECT_EQ(ModuleManager::Instance().GetActiveModule(), nullptr);
}

TEST_F(MainFrameTest, IsolatingAModuleOverTheEventBusShowsExactlyItsView) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    for (const auto module :
         {EnumModuleView::AlbumZudodadu, EnumModuleView::BlogCollage, EnumModuleView::ImageBrander,
          EnumModuleView::GalleryZudodadu, EnumModuleView::GetStarted, EnumModuleView::ProjectHome}) {
        app.EventManager().FireEvent(std::make_shared<ModuleIsolateEvent>(module));
        EXPECT_EQ(VisibleViews(*frame), std::vector<EnumModuleView>{module});
        ModuleManager::Instance().IsolateModule(module);
        EXPECT_EQ(ModuleManager::Instance().GetActiveModule(), frame->GetModuleView(module));
    }
}

// A switch of module or sub-project, and the end of an import, let go of the decoded thumbnails
// that only the views left behind drew (or the import made), once the views shown have had the
// time to draw theirs; what they drew stays.
TEST_F(MainFrameTest, ThumbnailsOnlyTheViewsLeftBehindDrewAreLetGoOnceTheViewsShownHaveDrawn) {
    AcceptAgreement();
    testsupport::TimerPump pump;
    const auto frame = MainFrame::Instance();
    auto& decoded = DecodedThumbnails::Shared();
    const auto photo = [](const std::string& name) {
        return std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(8, 8), name,
                                       "/photos/" + name, std::nullopt);
    };
    const std::vector<std::shared_ptr<EventObject>> switches = {
        std::make_shared<ModuleIsolateEvent>(EnumModuleView::BlogCollage),
        std::make_shared<SubProjectLoadedEvent>(GlobalDefs::EnumSubProjects::Album),
        std::make_shared<ImageImportCompleteEvent>()};
    for (const auto& switched : switches) {
        SCOPED_TRACE(EventIdText(switched->EventType));
        const auto left = photo("left.jpg");
        const auto shown = photo("shown.jpg");
        decoded.Keep(*left, platform::Picture::Create(8, 8));
        decoded.Keep(*shown, platform::Picture::Create(8, 8));
        app.EventManager().FireEvent(switched);
        ASSERT_NE(decoded.Find(*shown), nullptr) << "the view shown draws its thumbnail";
        const auto before = decoded.Count();
        pump.Advance(MainFrame::kLeftViewsMilliseconds - 10);
        EXPECT_EQ(decoded.Count(), before) << "let go before the views shown have drawn";
        pump.Advance(20);
        EXPECT_NE(decoded.Find(*shown), nullptr);
        EXPECT_EQ(decoded.Find(*left), nullptr) << "the thumbnail only the view left drew is kept";
    }
}

// And what the main thread's connections cached for the saves of the switch, once the views
// shown have drawn.
TEST_F(MainFrameTest, ASwitchOfViewsGivesBackWhatTheMainThreadsConnectionsCached) {
    AcceptAgreement();
    testsupport::TimerPump pump;
    const auto frame = MainFrame::Instance();
    auto& settings = SettingsManager::Instance();
    settings.SetPreference("ProbeOfTheCaches", Variant(std::string("written")));
    ASSERT_GT(testsupport::Connections()->ReleaseConnectionCachesOfThisThread(), 0)
        << "a write caches what it read";

    settings.SetPreference("ProbeOfTheCaches", Variant(std::string("written again")));
    app.EventManager().FireEvent(std::make_shared<ModuleIsolateEvent>(EnumModuleView::BlogCollage));
    pump.Advance(MainFrame::kLeftViewsMilliseconds + 10);
    EXPECT_EQ(testsupport::Connections()->ReleaseConnectionCachesOfThisThread(), 0);
}

TEST_F(MainFrameTest, OnlyTheIsolatedViewIsActivatedAndItIsActivatedEveryTime) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    const auto view = std::make_shared<CountingView>(frame->MainNavBar());
    frame->FlatUI()->AddChild(view);
    ModuleManager::Instance().IsolateModule(EnumModuleView::BlogCollage);
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(view->activated, 0);
    ModuleManager::Instance().IsolateModule(EnumModuleView::AlbumZudodadu);
    ModuleManager::Instance().IsolateModule(EnumModuleView::AlbumZudodadu);
    EXPECT_EQ(view->activated, 2) << "isolated again, laid out and activated again";
    const auto size = frame->FlatUI()->Host().Bounds();
    EXPECT_EQ(view->Bounds(),
              (platform::Rect{0, MainTopBar::kHeight, size.Width, size.Height - MainTopBar::kHeight}));
}

TEST_F(MainFrameTest, AnUpdateBeingInstalledLeavesTheWindowHiddenAndEmpty) {
    AcceptAgreement();
    app.SetQuitBecauseUpdate(true);
    const auto frame = MainFrame::Instance();
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_EQ(frame->FlatUI(), nullptr);
    EXPECT_EQ(frame->MainNavBar(), nullptr);
    EXPECT_TRUE(frame->ModuleViews().empty());
    EXPECT_THROW(MainTopBar::Instance(), FException);
}

TEST_F(MainFrameTest, TheScreenIsTheLastOneWhoseSpanStrictlyHoldsTheWindowsCentre) {
    struct Case {
        std::vector<platform::Rect> screens;
        platform::Rect window;
        int expected;
    };
    const Case cases[] = {
        {{{0, 0, 1000, 800}, {1000, 0, 1000, 800}}, {1200, 0, 400, 300}, 1},
        {{{0, 0, 1000, 800}, {1000, 0, 1000, 800}}, {800, 0, 400, 300}, 0}, // centre on the edge
        {{{0, 0, 1000, 800}, {0, 800, 1000, 800}}, {100, 0, 400, 300}, 1},  // stacked: the higher index
        {{{0, 0, 1000, 800}}, {2000, 0, 400, 300}, 0},
        {{{0, 0, 1000, 800}, {1000, 0, 1000, 800}}, {1500, 0, 1, 300}, 1}, // a centre of 1500.5
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainFrame::WhereAmI(c.screens, c.window), c.expected) << c.window.Left;
}

TEST_F(MainFrameTest, AnAgreementClosedWithoutAgreeingEndsTheRunBeforeAnythingIsBuilt) {
    dialogs->QueueModal([] {}); // shown, and closed without an answer
    const auto frame = MainFrame::Instance();
    EXPECT_TRUE(platform::Application::QuitRequested());
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_EQ(frame->FlatUI(), nullptr);
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, EULAWindow::kTitle);
}

TEST_F(MainFrameTest, AnAgreementThatCannotBeShownNeitherStopsTheRunNorCountsAsGiven) {
    const auto frame = MainFrame::Instance(); // no screen to show the agreement on
    EXPECT_FALSE(platform::Application::QuitRequested());
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_FALSE(SettingsManager::Instance().GetBooleanPreference(EULAWindow::kAcceptedPreference, false));
}

TEST_F(MainFrameTest, AgreeingIsStoredAndTheNextStartAsksNoMore) {
    for (const bool agree : {false, true}) {
        dialogs->QueueModal([agree] {
            testsupport::SyntheticInput input(EULAWindow::kTitle);
            const auto button = agree ? EULAWindow::kAgreeBounds : EULAWindow::kDisagreeBounds;
            input.Click({button.Left + button.Width / 2, button.Top + button.Height / 2});
        });
        EULAWindow agreement("<p>The terms.</p>");
        platform::Window parent;
        agreement.ShowModalWithin(parent);
        EXPECT_EQ(agreement.EulaAccepted(), agree);
        EXPECT_EQ(SettingsManager::Instance().GetPreference(EULAWindow::kAcceptedPreference).ToBoolean(),
                  agree);
    }
    const auto asked = dialogs->ShownDialogs().size();
    const auto frame = MainFrame::Instance();
    EXPECT_EQ(dialogs->ShownDialogs().size(), asked);
    EXPECT_TRUE(frame->IsVisible());
}

TEST_F(MainFrameTest, TheDashboardTimerStartsOnceAtTheFirstActivation) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    EXPECT_FALSE(frame->Initialized());
    frame->HandleActivation();
    ASSERT_TRUE(frame->DashboardTImer());
    const auto* first = frame->DashboardTImer().get();
    EXPECT_EQ(first->Period(), MainFrame::kDashboardDelay);
    EXPECT_EQ(first->GetMode(), platform::Timer::Mode::Single);
    frame->HandleActivation();
    EXPECT_EQ(frame->DashboardTImer().get(), first) << "no second timer";
}

TEST_F(MainFrameTest, ADocumentOpenedBeforeTheFirstActivationKeepsTheDashboardClosedAllRun) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    app.SetSuppressDashboard(true);
    frame->HandleActivation();
    app.SetSuppressDashboard(false);
    frame->HandleActivation();
    EXPECT_TRUE(frame->Initialized());
    EXPECT_EQ(frame->DashboardTImer(), nullptr);
}

TEST_F(MainFrameTest, PopupsShareOneLayerOverTheWholeInterfaceUntilItCloses) {
    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    MainFrame::ClosePopupLayer(); // nothing to close
    const auto first = OrvixPopup::Create(true, true);
    const auto second = OrvixPopup::Create(true, true);
    frame->AddPopup(first);
    const auto layer = frame->PopupLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(frame->FlatUI()->FlatUI()->Children().back(), layer) << "over the top bar and the views";
    frame->AddPopup(second);
    EXPECT_EQ(frame->PopupLayer(), layer);
    EXPECT_EQ(layer->CurrentPanel(), second);
    EXPECT_TRUE(first->Closed());

    MainFrame::ClosePopupLayer();
    EXPECT_EQ(frame->PopupLayer(), nullptr);
    EXPECT_TRUE(layer->Closed());
    MainFrame::ClosePopupLayer();
    frame->AddPopup(OrvixPopup::Create(true, true));
    ASSERT_TRUE(frame->PopupLayer());
    EXPECT_NE(frame->PopupLayer(), layer) << "a fresh layer";
}

} // namespace

// A save blocks the main thread; the main window shows the spinner over it meanwhile, with the
// caption and the project's name, and takes it away however the save ends.
class SaveProgressTest : public MainFrameTest {
protected:
    SaveProgressTest() {
        auto& shell = ProjectManager::Instance().Shell();
        real = shell.ShowProgress;
        shell.ShowProgress = [this](const std::string& text) -> std::function<void()> {
            texts.push_back(text);
            auto close = real ? real(text) : nullptr;
            if (!close)
                return nullptr;
            ++shown;
            ++open;
            return [this, close] {
                --open;
                close();
            };
        };
    }
    ~SaveProgressTest() override { ProjectManager::Instance().Shell().ShowProgress = nullptr; }

    std::function<std::function<void()>(const std::string&)> real;
    std::vector<std::string> texts;
    int shown = 0;
    int open = 0;
};

TEST_F(SaveProgressTest, TheMainWindowShowsTheSpinnerWhileAProjectSaves) {
    ASSERT_TRUE(real) << "the program sets the progress hook at start-up";
    EXPECT_EQ(real("Saving: nothing"), nullptr) << "without a main window a save shows nothing";

    AcceptAgreement();
    const auto frame = MainFrame::Instance();
    const platform::FolderItem file(home.Documents() / "Smith.osd");
    ProjectManager::Instance().AddProject("Smith", file);
    ASSERT_TRUE(ProjectManager::Instance().CurrentProject());
    ProjectManager::Instance().SaveProject("Saving");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Saving: " + ProjectManager::Instance().CurrentProject()->Name);
    EXPECT_GE(shown, 1) << "the main window showed the spinner";
    EXPECT_EQ(open, 0) << "and took it away again";
    EXPECT_TRUE(frame->IsVisible());
}
