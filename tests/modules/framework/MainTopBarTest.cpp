// The main top bar: its look, the layout of its three buttons by their callbacks, and what it
// does when a project or a sub-project loads.
#include "modules/framework/MainTopBar.h"
#include "core/events/EventManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/GuiSession.h"
#include "support/FakeRoot.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshSingletons.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TempHome.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/Button.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainTopBarTest : public testing::Test {
protected:
    MainTopBarTest() {
        platform::EnsureGuiApplication();
        RegisterProjectModel();
        DatabaseManager::Instance();
        root->AddChild(bar);
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::FreshSingletons singletons;
    EventManager bus;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = testsupport::RootOverFakeHost(1200, 800);
    std::shared_ptr<MainTopBar> bar =
        std::make_shared<MainTopBar>(ProjectManager::Instance(), SettingsManager::Instance());
};

TEST_F(MainTopBarTest, TheBarSpansTheWindowAndShowsOnlyTheLogoAndTitleUntilACallbackIsSet) {
    EXPECT_EQ(bar->Bounds(), (platform::Rect{0, 0, 1200, 57}));
    EXPECT_EQ(bar->Locks(), Anchors::Left | Anchors::Top | Anchors::Right);
    ASSERT_TRUE(bar->ProjectNameLabel());
    EXPECT_EQ(bar->ProjectNameLabel()->Text(), MainTopBar::kOrvixZudodadu);
    EXPECT_EQ(bar->ProjectNameLabel()->Left(), 60);
    EXPECT_EQ(bar->ProjectNameLabel()->Width(), 1200 - 400);
    for (const auto& button : {bar->ExportButton(), bar->OrderButton(), bar->SettingsButton()}) {
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->Visible());
    }
    testsupport::RecordingGraphicsContext g;
    bar->Paint({g, std::vector<Math::AABB>{Math::AABB(0, 0, 1200, 57)}, 0, {}, {}});
    ASSERT_FALSE(g.clips.empty());
    const auto& calls = g.clips[0]->calls;
    const auto fill = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.name == "FillRect" && call.args == std::vector<int>{0, 0, 1200, 57};
    });
    ASSERT_NE(fill, calls.end());
    EXPECT_EQ(fill->colour, MainTopBar::kBackColor);
    ASSERT_FALSE(g.clips[0]->draws.empty());
    EXPECT_EQ(g.clips[0]->draws[0].destX, 13);
    EXPECT_EQ(g.clips[0]->draws[0].destWidth, 30);
}

TEST_F(MainTopBarTest, ButtonsLineUpFromTheRightEdgeByTheirCallbacks) {
    // Half the 57-pixel bar is 28.5: the right edge lies at 1171.5, fraction dropped, the gap 28.
    const int right = 1171;
    const int half = 28;
    const auto& order = *bar->OrderButton();
    const auto& exportButton = *bar->ExportButton();
    int clicked = 0;
    bar->SetOrderCallback([&] { ++clicked; });
    EXPECT_TRUE(order.Visible());
    EXPECT_EQ(order.Right(), right);
    EXPECT_EQ(order.Top(), static_cast<int>(half - order.Height() / 2.0));

    bar->SetExportCallback([] {});
    EXPECT_EQ(exportButton.Right(), right);
    EXPECT_EQ(order.Right(), right - exportButton.Width() - half);

    bar->SetExportCallback(nullptr);
    EXPECT_FALSE(exportButton.Visible());
    EXPECT_EQ(order.Right(), right) << "the gap closes";

    bar->OrderButton()->Action().Raise(*bar->OrderButton());
    EXPECT_EQ(clicked, 1);
    bar->ExportButton()->Action().Raise(*bar->ExportButton()); // no callback: nothing
}

TEST_F(MainTopBarTest, WideningTheWindowKeepsTheButtonsRightAndStretchesTheTitle) {
    bar->SetSettingsCallback([] {});
    root->FlatUI()->SetWidth(1500);
    EXPECT_EQ(bar->Width(), 1500);
    EXPECT_EQ(bar->SettingsButton()->Right(), 1471);
    EXPECT_EQ(bar->ProjectNameLabel()->Width(), 1500 - 400);
}

TEST_F(MainTopBarTest, AProjectWithoutSubProjectsOpensTheGetStartedModule) {
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::ProjectHome);
    bus.FireEvent(std::make_shared<ProjectLoadedEvent>(
        std::make_shared<Project>(PersistenceManager::Instance(), "Empty")));
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::GetStarted);
}

TEST_F(MainTopBarTest, EverySubProjectLoadIsPassedOnAsEvent12) {
    int recounts = 0;
    const auto token = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             EventIds::kImageRefsChanged, [&](const auto&) { ++recounts; }, token),
                         false);
    bus.FireEvent(std::make_shared<SubProjectLoadedEvent>(GlobalDefs::EnumSubProjects::Album));
    bus.FireEvent(std::make_shared<SubProjectLoadedEvent>(GlobalDefs::EnumSubProjects::Gallery));
    EXPECT_EQ(recounts, 2);
}

} // namespace
