// The module view base: its registrations on the event bus, switching on module isolation, the
// navigation panel, the right panel's place, the top menu, the requests of its top bar and what
// it hands on to its subclass.
#include "modules/framework/ModuleView.h"
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImagesSummaryBar.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshSingletons.h"
#include "support/RecordingGraphicsContext.h"
#include "support/SingletonSession.h"
#include "support/TempHome.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GlobalDefs::EnumModuleView;
using GlobalDefs::EnumSubProjects;

// A module view that writes down what its base hands on to it.
class RecordingView : public ModuleView {
public:
    explicit RecordingView(EnumModuleView module = EnumModuleView::AlbumZudodadu)
        : ModuleView(testsupport::SingletonSession(), module, "A75E65F0-7D64-11E3-BAA7-0800200C9A66", true) {}

    std::vector<std::string> heard;
    bool launchPanels = false;
    std::shared_ptr<FlatUIObject> panel;
    bool panelOpenWhenLoading = false;

    using ModuleView::PositionRightPanel;
    using ModuleView::RightPopupPanel;
    using ModuleView::SetRightPopupPanel;

protected:
    void Event_OpenSecondary() override { heard.push_back("OpenSecondary"); }
    void Event_ProjectLoaded() override { heard.push_back("ProjectLoaded"); }
    void Event_ViewResized() override { heard.push_back("Resized"); }
    void Event_SubProjectLoaded(EnumSubProjects kind) override {
        heard.push_back("SubProjectLoaded " + std::to_string(static_cast<int>(kind)));
    }
    void Event_ThemeLoaded() override {
        heard.push_back(AlreadyInvalid() ? "ThemeLoaded late" : "ThemeLoaded");
    }
    void Event_ViewActivated() override { heard.push_back("ViewActivated"); }
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        heard.push_back("Paint");
        g.FillRect(1, 2, 3, 4);
    }
    void HandleSubprojectLoaded(EnumSubProjects) override {
        panelOpenWhenLoading = RightPopupPanel() != nullptr;
        heard.push_back("HandleSubprojectLoaded");
    }
    void LaunchExportPanel(ZudodaduTopBar&, EnumSubProjects kind) override {
        if (launchPanels)
            OpenPanel("Export " + std::to_string(static_cast<int>(kind)));
    }
    void LaunchSettingsPanel(ZudodaduTopBar&, EnumSubProjects kind) override {
        if (launchPanels)
            OpenPanel("Settings " + std::to_string(static_cast<int>(kind)));
    }

private:
    void OpenPanel(const std::string& name) {
        heard.push_back(name);
        panel = std::make_shared<FlatUIObject>();
        panel->SetWidth(300);
        SetRightPopupPanel(panel);
        RecursiveParent()->AddChild(panel);
        PositionRightPanel();
    }
};

// A well that counts what the view asks of it.
class CountingWell : public FilmStrip {
public:
    CountingWell() : CountingWell(std::make_shared<ImageMetaController>(KeywordManager::Instance())) {}
    explicit CountingWell(const std::shared_ptr<ImageMetaController>& controller)
        : FilmStrip(ProjectManager::Instance(), controller,
                    std::make_shared<ImagesSummaryBar>(ProjectManager::Instance(), controller), Services{}) {}
    int setImages = 0;
    int clearFilter = 0;
    void SetImages(ImageList images) override {
        ++setImages;
        FilmStrip::SetImages(std::move(images));
    }
    void ClearFilter() override { ++clearFilter; }
};

class ModuleViewTest : public testing::Test {
protected:
    ModuleViewTest() {
        platform::EnsureGuiApplication();
        RegisterProjectModel();
        DatabaseManager::Instance();
    }

    // A root of 1200 x 900 without a window, and a view added to it.
    std::shared_ptr<RecordingView> AddView(EnumModuleView module = EnumModuleView::AlbumZudodadu) {
        auto view = std::make_shared<RecordingView>(module);
        root->AddChild(view);
        return view;
    }
    // A sub-project of that kind open in the project manager and shown by the view's top bar.
    static void OpenSubProject(RecordingView& view, EnumSubProjects kind) {
        const auto item = std::make_shared<ProjectItem>(PersistenceManager::Instance(), kind, "Open");
        ProjectManager::Instance().SetCurrentSubproject(item);
        view.TopBar()->SetActiveSubProject(item);
    }
    std::size_t Listeners(std::int32_t id) const { return bus.ListenerCount(id).value_or(0); }
    void Fire(std::shared_ptr<EventObject> e) { bus.FireEvent(e); }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::FreshSingletons singletons;
    EventManager bus;
    testsupport::FakeSurfaceHost* host = nullptr;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = [this] {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1200, 900};
        host = fake.get();
        return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }();
};

TEST_F(ModuleViewTest, TheConstructorsSixRegistrationsGoWithTheView) {
    const std::vector<std::int32_t> ids = {3, 2, 4, 6, 8, 29};
    {
        const auto view = std::make_shared<RecordingView>();
        for (const auto id : ids)
            EXPECT_EQ(Listeners(id), 1u) << id;
        EXPECT_EQ(Listeners(7), 0u) << "the redraw listeners wait for the opening";
    }
    for (const auto id : ids)
        EXPECT_EQ(Listeners(id), 0u) << id;
}

TEST_F(ModuleViewTest, TheRedrawListenersAreRemovedWhenTheViewCloses) {
    const auto view = AddView();
    EXPECT_EQ(Listeners(7), 1u);
    EXPECT_EQ(Listeners(17), 1u);
    view->Close();
    EXPECT_EQ(Listeners(7), 0u);
    EXPECT_EQ(Listeners(17), 0u);
    root->AddChild(view);
    EXPECT_EQ(Listeners(7), 1u) << "opened again, registered once";
    EXPECT_EQ(Listeners(17), 1u);
}

TEST_F(ModuleViewTest, OpeningFillsTheHostMakesTheTopBarAndHandsOnLast) {
    const auto view = AddView();
    EXPECT_EQ(view->Bounds(), (platform::Rect{0, 0, 1200, 900}));
    EXPECT_EQ(view->Locks(), Anchors::All);
    ASSERT_TRUE(view->TopBar());
    EXPECT_EQ(view->TopBar()->Parent(), view);
    EXPECT_EQ(view->ModuleId().GuidString(), "A75E65F0-7D64-11E3-BAA7-0800200C9A66");
    // Taking the host's width and then its height are two changes of size.
    EXPECT_EQ(view->heard, (std::vector<std::string>{"Resized", "Resized", "OpenSecondary"}));
}

TEST_F(ModuleViewTest, IsolationBeforeTheViewIsInAWindowChangesNothing) {
    const auto view = std::make_shared<RecordingView>(EnumModuleView::BlogCollage);
    view->SetVisible(false);
    ModuleManager::Instance().IsolateModule(EnumModuleView::BlogCollage);
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(view->Bounds(), (platform::Rect{0, 0, 0, 0}));
    EXPECT_TRUE(view->heard.empty());
}

TEST_F(ModuleViewTest, TheNavigationPanelNarrowsOrHidesOnlyTheActiveView) {
    struct Case {
        int menuWidth;
        bool active;
        bool visible;
        int left;
        int width;
    };
    const Case cases[] = {{200, true, true, 200, 1000},
                          {1200, true, false, 0, 1200},
                          {1500, true, false, 0, 1200},
                          {200, false, true, 0, 1200}};
    for (const auto& c : cases) {
        const auto view = AddView(EnumModuleView::BlogCollage);
        ModuleManager::Instance().SetActiveModule(c.active ? EnumModuleView::BlogCollage
                                                           : EnumModuleView::ProjectHome);
        Fire(std::make_shared<NavPanelResizedEvent>(c.menuWidth));
        EXPECT_EQ(view->Visible(), c.visible) << c.menuWidth;
        EXPECT_EQ(view->Left(), c.left) << c.menuWidth;
        EXPECT_EQ(view->Width(), c.width) << c.menuWidth;
        view->Close();
    }
}

TEST_F(ModuleViewTest, TheRightPanelSitsBetweenTheTopBarAndTheImageWell) {
    const auto view = AddView();
    view->TopBar()->SetHeight(60);
    view->launchPanels = true;
    OpenSubProject(*view, EnumSubProjects::Album);
    view->TopBar()->LaunchExportPanel();
    ASSERT_TRUE(view->panel);
    EXPECT_EQ(view->panel->Parent(), root->FlatUI());
    EXPECT_EQ(view->panel->Bounds(), (platform::Rect{900, 58, 300, 844}));

    const auto well = std::make_shared<CountingWell>();
    well->SetHeight(150);
    view->SetImageWell(well);
    view->PositionRightPanel();
    EXPECT_EQ(view->panel->Height(), 694);
}

TEST_F(ModuleViewTest, TheTopBarShowsTheSubProjectsLoadedForTheViewsOwnModule) {
    const auto view = AddView(EnumModuleView::ImageBrander);
    const auto brand =
        std::make_shared<ProjectItem>(PersistenceManager::Instance(), EnumSubProjects::ImageBrander, "Logo");
    ProjectManager::Instance().SetCurrentSubproject(brand);
    Fire(std::make_shared<SubProjectLoadedEvent>(EnumSubProjects::Album));
    EXPECT_EQ(view->TopBar()->ActiveSubProject(), nullptr) << "another module's kind";
    Fire(std::make_shared<SubProjectLoadedEvent>(EnumSubProjects::ImageBrander));
    EXPECT_EQ(view->TopBar()->ActiveSubProject(), brand);
    EXPECT_EQ(view->TopBar()->SubprojectName(), "Logo");
}

TEST_F(ModuleViewTest, LoadingASubProjectClosesTheRightPanelBeforeTheSubclassLoadsIt) {
    const auto view = AddView();
    view->launchPanels = true;
    OpenSubProject(*view, EnumSubProjects::BlogCollage);
    view->TopBar()->LaunchSettingsPanel();
    const auto panel = view->panel;
    ASSERT_TRUE(panel);
    view->heard.clear();
    Fire(std::make_shared<SubProjectLoadedEvent>(EnumSubProjects::ImageBrander));
    EXPECT_TRUE(panel->Closed());
    EXPECT_EQ(view->RightPopupPanel(), nullptr);
    EXPECT_FALSE(view->panelOpenWhenLoading);
    EXPECT_EQ(view->heard, (std::vector<std::string>{"HandleSubprojectLoaded", "SubProjectLoaded 2"}));
}

TEST_F(ModuleViewTest, TheTopBarsRequestsReachOnlyAViewThatTakesThem) {
    const auto view = AddView();
    view->TopBar()->LaunchExportPanel();
    EXPECT_EQ(view->panel, nullptr) << "no sub-project open: no request";
    OpenSubProject(*view, EnumSubProjects::Gallery);
    view->TopBar()->LaunchExportPanel();
    EXPECT_EQ(view->panel, nullptr) << "a view that opens no panel ignores the request";
    view->launchPanels = true;
    view->TopBar()->LaunchExportPanel();
    EXPECT_EQ(view->heard.back(), "Export 6");
}

TEST_F(ModuleViewTest, TheTopMenuSitsAtTheTopRightCornerAndFollowsTheRightEdge) {
    const auto view = AddView();
    const auto menu = view->AddTopMenu(nullptr);
    EXPECT_EQ(menu->Parent(), view);
    EXPECT_EQ(menu->Left(), 1187);
    EXPECT_EQ(menu->Top(), 17);
    EXPECT_EQ(menu->Height(), 22);
    EXPECT_EQ(menu->Spacing(), 4);
    EXPECT_EQ(menu->Locks(), Anchors::Top | Anchors::Right);

    const auto holder = std::make_shared<FlatUIObject>();
    view->AddChild(holder);
    EXPECT_EQ(view->AddTopMenu(holder)->Parent(), holder);
}

TEST_F(ModuleViewTest, ProjectThemeAndImageNewsReachTheBarTheWellAndTheSubclass) {
    const auto view = AddView();
    const auto well = std::make_shared<CountingWell>();
    view->SetImageWell(well);
    view->heard.clear();

    Fire(std::make_shared<ProjectLoadedEvent>(
        std::make_shared<Project>(PersistenceManager::Instance(), "Wedding")));
    ASSERT_TRUE(view->TopBar()->ProjectPreview());
    EXPECT_EQ(view->TopBar()->ProjectPreview()->Name(), "Wedding");
    EXPECT_EQ(well->clearFilter, 1);

    Fire(std::make_shared<ImagesChangedEvent>());
    EXPECT_EQ(well->setImages, 1);

    root->Event_Paint({}, 1); // nothing is pending
    std::erase(view->heard, "Paint");
    Fire(std::make_shared<ThemeLoadedEvent>());
    EXPECT_EQ(view->heard, (std::vector<std::string>{"ProjectLoaded", "ThemeLoaded"}));
}

TEST_F(ModuleViewTest, SwitchingTheFileNameOrWarningsDisplayRedrawsEveryOpenView) {
    const auto first = AddView(EnumModuleView::AlbumZudodadu);
    const auto second = AddView(EnumModuleView::BlogCollage);
    for (const std::int32_t id : {EventIds::kFileNamesToggled, EventIds::kWarningsToggled}) {
        root->Event_Paint({}, 1);
        host->invalidated.clear();
        Fire(std::make_shared<EventObject>(id));
        EXPECT_EQ(host->invalidated.size(), 2u) << id;
    }
}

TEST_F(ModuleViewTest, TheViewPaintsWhiteUnderTheSubclassesDrawing) {
    const auto view = AddView();
    testsupport::RecordingGraphicsContext g;
    const std::vector<Math::AABB> areas{Math::AABB(0, 0, 1200, 900)};
    view->Paint({g, areas, 0, {}, {}});
    ASSERT_FALSE(g.clips.empty());
    const auto& calls = g.clips[0]->calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "FillRect");
    EXPECT_EQ(calls[0].colour, ModuleView::kBackground);
    EXPECT_EQ(calls[0].args, (std::vector<int>{0, 0, 1200, 900}));
    EXPECT_EQ(calls[1].args, (std::vector<int>{1, 2, 3, 4})) << "the subclass draws over it";
}

} // namespace
