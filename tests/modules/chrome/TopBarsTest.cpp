// The module top bar and its pointer, and the designer top bar: docking, the open sub-project's
// icon and name, the module buttons and the sub-module panel they open and close, the main top
// bar's callbacks and the requests that reach the module view.
#include "ChromeFixture.h"

#include "core/events/EventManager.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ModulePointer.h"
#include "modules/chrome/ModuleTopBar.h"
#include "modules/chrome/SubModulePanel.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "platform/SurfaceHost.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/assets/ChromePictures.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using GlobalDefs::EnumSubProjects;

using chromefixtures::Click;

// A plain bar that counts the sub-project sets it hears of.
class CountingBar : public ModuleTopBar {
public:
    int sets = 0;

protected:
    void OnSubProjectSet() override {
        ++sets;
        ModuleTopBar::OnSubProjectSet();
    }
};

// The drawing hooks, called directly with a recording context.
class PaintableBar : public ModuleTopBar {
public:
    using ModuleTopBar::Event_Paint;
};
class PaintablePointer : public ModulePointer {
public:
    using ModulePointer::Event_Paint;
};

class TopBarsTest : public chromefixtures::ChromeTest {
protected:
    // A view of that width at the top of the tree, and a bar of the kind added to it.
    template <class Bar> std::shared_ptr<Bar> AddBar(int viewWidth) {
        view = std::make_shared<FlatUIObject>();
        view->Reposition({0, 57, viewWidth, 800});
        root->FlatUI()->AddChild(view);
        std::shared_ptr<Bar> bar;
        if constexpr (std::is_constructible_v<Bar, ProjectManager&>)
            bar = std::make_shared<Bar>(ProjectManager::Instance());
        else
            bar = std::make_shared<Bar>();
        view->AddChild(bar);
        return bar;
    }

    std::shared_ptr<FlatUIObject> view;
};

TEST_F(TopBarsTest, TheBarDocksAcrossTheTopOfItsViewAndFollowsItsWidth) {
    const auto bar = AddBar<ModuleTopBar>(900);
    EXPECT_EQ(bar->Bounds(), (platform::Rect{0, 0, 900, 60}));
    view->SetWidth(1200);
    EXPECT_EQ(bar->Bounds(), (platform::Rect{0, 0, 1200, 60}));
    view->SetHeight(500);
    EXPECT_EQ(bar->Height(), 60);
}

TEST_F(TopBarsTest, TheBarShowsTheOpenSubProjectsBlackIconAndNameOrNothing) {
    const auto bar = AddBar<CountingBar>(900);
    EXPECT_FALSE(bar->ActiveModuleButton()->Visible());
    EXPECT_EQ(bar->SubprojectName(), "");

    const auto wedding =
        std::make_shared<ProjectItem>(PersistenceManager::Instance(), EnumSubProjects::Album, "Wedding");
    bar->SetActiveSubProject(wedding);
    const auto icon = AssetLibrary::ABBlack();
    EXPECT_EQ(bar->SubProjectIcon(), icon);
    const auto& button = *bar->ActiveModuleButton();
    EXPECT_TRUE(button.Visible());
    EXPECT_EQ(button.Bounds(), (platform::Rect{13, 30 - icon->Height() / 2, icon->Width(), icon->Height()}));
    const auto& label = *bar->ActiveSubprojectLabel();
    EXPECT_TRUE(label.Visible());
    EXPECT_EQ(label.Text(), "Wedding");
    EXPECT_EQ(label.FontSize(), 16);
    EXPECT_EQ(label.Left(), 60);
    EXPECT_EQ(label.Top(), static_cast<int>(30 - label.Height() / 2.0));

    bar->SetActiveSubProject(wedding);
    EXPECT_EQ(bar->sets, 2) << "the same sub-project set again is set again";

    bar->SetActiveSubProject(nullptr);
    EXPECT_FALSE(bar->ActiveModuleButton()->Visible());
    EXPECT_FALSE(bar->ActiveSubprojectLabel()->Visible());
    EXPECT_EQ(bar->SubProjectIcon(), nullptr);
}

TEST_F(TopBarsTest, EachKindShowsItsModulePictureAndAnUnknownKindKeepsTheLastOne) {
    const auto bar = AddBar<ModuleTopBar>(900);
    const std::vector<std::pair<EnumSubProjects, std::shared_ptr<platform::Picture>>> cases = {
        {EnumSubProjects::Album, AssetLibrary::ABBlack()},
        {EnumSubProjects::Gallery, AssetLibrary::GDBlack()},
        {EnumSubProjects::ImageBrander, AssetLibrary::IBBlack()},
        {EnumSubProjects::BlogCollage, AssetLibrary::BCBlack()},
        {static_cast<EnumSubProjects>(5), AssetLibrary::BCBlack()}};
    for (const auto& [kind, picture] : cases) {
        bar->SetActiveSubProject(std::make_shared<ProjectItem>(
            PersistenceManager::Instance(), kind, "Kind " + std::to_string(static_cast<int>(kind))));
        EXPECT_EQ(bar->SubProjectIcon(), picture) << static_cast<int>(kind);
        EXPECT_EQ(bar->ActiveSubprojectLabel()->Text(), "Kind " + std::to_string(static_cast<int>(kind)));
    }
}

TEST_F(TopBarsTest, TheGreyStripLeavesTheBottomRowsToTheShadow) {
    const auto bar = AddBar<PaintableBar>(900);
    testsupport::RecordingGraphicsContext g;
    bar->Event_Paint(g, {});
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().args, (std::vector<int>{0, 0, 900, 57}));
    EXPECT_EQ(fills.front().colour, ModuleTopBar::kBackColor);
    for (const auto& fill : fills) {
        if (fill.args[1] >= 57) {
            EXPECT_NE(fill.colour, ModuleTopBar::kBackColor) << "only shadow lines below the strip";
        }
    }
}

TEST_F(TopBarsTest, ThePointerIsItsRimsSizeWithTheArrowCentredOnePixelHigher) {
    const auto pointer = std::make_shared<PaintablePointer>();
    const auto rim = AssetLibrary::ModuleArrowShadow();
    const auto arrow = AssetLibrary::ModuleArrowBase();
    EXPECT_EQ(pointer->Width(), rim->Width());
    EXPECT_EQ(pointer->Height(), rim->Height());
    testsupport::RecordingGraphicsContext g;
    pointer->Event_Paint(g, {});
    ASSERT_EQ(g.draws.size(), 2u);
    EXPECT_EQ(g.draws[0].destX, 0);
    EXPECT_EQ(g.draws[0].destY, 0);
    EXPECT_EQ(g.draws[1].destX, static_cast<int>(rim->Width() / 2.0 - arrow->Width() / 2.0));
    EXPECT_EQ(g.draws[1].destY, -1);
    EXPECT_EQ(g.draws[1].destWidth, arrow->Width());
}

TEST_F(TopBarsTest, TheModuleButtonsStandCentredAsAGroupThatIsNeverShrunk) {
    const auto bar = AddBar<ZudodaduTopBar>(1000);
    const int w = AssetLibrary::BCGrey()->Width();
    const int left = static_cast<int>(500 - (4 * w + 180) / 2.0);
    EXPECT_EQ(bar->AlbumButton()->Left(), left);
    EXPECT_EQ(bar->GalleryButton()->Left(), bar->AlbumButton()->Right() + 60);
    EXPECT_EQ(bar->CollageButton()->Left(), bar->GalleryButton()->Right() + 60);
    EXPECT_EQ(bar->BranderButton()->Left(), bar->CollageButton()->Right() + 60);
    EXPECT_EQ(bar->AlbumButton()->Top(), static_cast<int>(30 - AssetLibrary::BCGrey()->Height() / 2.0));
    if (w == 40) {
        EXPECT_EQ(left, 330);
    }

    view->SetWidth(200);
    EXPECT_LT(bar->AlbumButton()->Left(), 0);
    EXPECT_EQ(bar->AlbumButton()->Width(), AssetLibrary::ABGrey()->Width());
}

TEST_F(TopBarsTest, AModuleButtonOpensThePanelOfItsKindUnderItselfAndAnyButtonClosesIt) {
    OpenProject();
    const auto album = AddSubProject(EnumSubProjects::Album, "Wedding");
    const auto bar = AddBar<ZudodaduTopBar>(1200);
    bar->SetProjectPreview(Manager().CurrentProjectPreview());
    bar->SetActiveSubProject(album);

    Click(*bar->GalleryButton());
    const auto panel = bar->ModuleItemsPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->SubProjectType(), EnumSubProjects::Gallery);
    EXPECT_EQ(panel->Parent(), root->FlatUI());
    EXPECT_EQ(panel->ActiveSubProject(), album);
    const int centre = bar->GalleryButton()->AbsoluteLeft() + bar->GalleryButton()->Width() / 2;
    EXPECT_LE(std::abs(panel->Left() + panel->Width() / 2 - centre), 1);
    EXPECT_EQ(panel->Top(), bar->AbsoluteTop() + 60 - 4);
    EXPECT_TRUE(panel->HasFocus());
    EXPECT_EQ(bar->GDIcon(), AssetLibrary::GDBlack()) << "the listed kind is black";
    EXPECT_EQ(bar->ABIcon(), AssetLibrary::ABGrey()) << "even the open sub-project's kind is grey";

    Click(*bar->AlbumButton());
    EXPECT_TRUE(panel->Closed());
    EXPECT_EQ(bar->ModuleItemsPanel(), nullptr) << "the click only closed the panel";
    EXPECT_EQ(bar->ABIcon(), AssetLibrary::ABBlack());
    EXPECT_EQ(bar->GDIcon(), AssetLibrary::GDGrey());

    Click(*bar->AlbumButton());
    ASSERT_TRUE(bar->ModuleItemsPanel());
    EXPECT_EQ(bar->ModuleItemsPanel()->SubProjectType(), EnumSubProjects::Album);

    const auto albumPanel = bar->ModuleItemsPanel();
    bar->SetProjectPreview(Manager().CurrentProjectPreview());
    EXPECT_TRUE(albumPanel->Closed()) << "a new project summary closes the panel";
    EXPECT_EQ(bar->ModuleItemsPanel(), nullptr);
}

// Opened from the keyboard (Return on a module button Tab reached), the panel has its first
// control focused, with its ring, so that the next Return makes a new sub-project.
TEST_F(TopBarsTest, AModuleButtonPressedByAKeyOpensItsPanelWithTheFocusInIt) {
    OpenProject();
    const auto bar = AddBar<ZudodaduTopBar>(1200);
    bar->SetProjectPreview(Manager().CurrentProjectPreview());
    bar->AlbumButton()->SetHasFocus(true);
    EXPECT_TRUE(root->Event_KeyDown({std::string(1, platform::KeyCodes::kReturn), {}}));
    const auto panel = bar->ModuleItemsPanel();
    ASSERT_TRUE(panel);
    root->Event_Paint({}, 1);
    const auto focused = root->FlatUI()->FocusedObject();
    ASSERT_TRUE(focused);
    EXPECT_NE(focused, panel) << "the panel holds the keys with no control focused";
    EXPECT_TRUE(panel->Holds(*focused));
}

TEST_F(TopBarsTest, WithoutAProjectTheModuleButtonsOpenNothing) {
    const auto bar = AddBar<ZudodaduTopBar>(1200);
    Click(*bar->CollageButton());
    EXPECT_EQ(bar->ModuleItemsPanel(), nullptr);
    EXPECT_EQ(root->FlatUI()->Children().size(), 1u);
}

TEST_F(TopBarsTest, APanelThatClosesItselfGivesTheButtonsBackToTheOpenSubProjectsKind) {
    OpenProject();
    const auto brand = AddSubProject(EnumSubProjects::ImageBrander, "Logo");
    const auto bar = AddBar<ZudodaduTopBar>(1200);
    bar->SetProjectPreview(Manager().CurrentProjectPreview());
    bar->SetActiveSubProject(brand);
    Click(*bar->CollageButton());
    ASSERT_TRUE(bar->ModuleItemsPanel());
    bar->ModuleItemsPanel()->Close();
    EXPECT_EQ(bar->ModuleItemsPanel(), nullptr);
    EXPECT_EQ(bar->IBIcon(), AssetLibrary::IBBlack());
    EXPECT_EQ(bar->BCIcon(), AssetLibrary::BCGrey());
}

TEST_F(TopBarsTest, TheBarWithASubProjectHoldsTheMainTopBarsCallbacks) {
    const auto mainBar =
        std::make_shared<MainTopBar>(ProjectManager::Instance(), SettingsManager::Instance());
    const auto bar = AddBar<ZudodaduTopBar>(1200);
    bar->SetMainBar(mainBar);
    std::vector<std::string> requests;
    bar->ExportRequest().Add([&](ZudodaduTopBar&, EnumSubProjects kind) {
        requests.push_back("export " + std::to_string(static_cast<int>(kind)));
    });
    bar->ShowSettingsRequest().Add([&](ZudodaduTopBar&, EnumSubProjects kind) {
        requests.push_back("settings " + std::to_string(static_cast<int>(kind)));
    });

    const auto collage =
        std::make_shared<ProjectItem>(PersistenceManager::Instance(), EnumSubProjects::BlogCollage, "Blog");
    bar->SetActiveSubProject(collage);
    ASSERT_TRUE(mainBar->ExportCallback());
    ASSERT_TRUE(mainBar->SettingsCallback());
    EXPECT_TRUE(mainBar->OrderCallback());

    mainBar->ExportCallback()();
    EXPECT_TRUE(requests.empty()) << "the project manager has no current sub-project";
    Manager().SetCurrentSubproject(collage);
    mainBar->ExportCallback()();
    mainBar->SettingsCallback()();
    EXPECT_EQ(requests, (std::vector<std::string>{"export 1", "settings 1"}));

    bar->SetActiveSubProject(nullptr);
    EXPECT_FALSE(mainBar->ExportCallback());
    EXPECT_FALSE(mainBar->SettingsCallback());
    EXPECT_FALSE(mainBar->OrderCallback());
}

TEST_F(TopBarsTest, EveryUpdateOfTheBarIsAnnouncedOnce) {
    OpenProject();
    auto bar = std::make_shared<ZudodaduTopBar>(ProjectManager::Instance());
    int updates = 0;
    bar->UIUpdated().Add([&](ZudodaduTopBar&) { ++updates; });
    view = std::make_shared<FlatUIObject>();
    view->SetWidth(1200);
    root->FlatUI()->AddChild(view);
    view->AddChild(bar);
    EXPECT_EQ(updates, 1) << "opening";
    bar->SetActiveSubProject(nullptr);
    EXPECT_EQ(updates, 2);
    bar->SetProjectPreview(Manager().CurrentProjectPreview());
    EXPECT_EQ(updates, 3);
    bus.FireEvent(std::make_shared<ProjectItemUpdatedEvent>(GlobalDefs::EnumModuleView::AlbumZudodadu));
    EXPECT_EQ(updates, 4) << "a sub-project was updated";
    Click(*bar->AlbumButton());
    EXPECT_EQ(updates, 5) << "the panel opened";
}

TEST_F(TopBarsTest, TheBarStopsListeningWhenItGoes) {
    const auto before = bus.ListenerCount(EventIds::kProjectItemUpdated).value_or(0);
    {
        const auto bar = std::make_shared<ZudodaduTopBar>(ProjectManager::Instance());
        EXPECT_EQ(bus.ListenerCount(EventIds::kProjectItemUpdated).value_or(0), before + 1);
    }
    EXPECT_EQ(bus.ListenerCount(EventIds::kProjectItemUpdated).value_or(0), before);
}

} // namespace
