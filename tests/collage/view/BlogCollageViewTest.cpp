// The blog collage view: what it builds, its two states (a collage shown on the canvas, or the
// placeholder of an empty collage), the commands on the set (add, delete, next, previous, undo),
// photographs dropped on the view, and the right-hand panels.
#include "BlogCollageViewFixture.h"

#include "collage/canvas/CollageDZControl.h"
#include "collage/layouts/CollageLayoutArray.h"
#include "collage/layouts/CollagePageThumbnail.h"
#include "collage/model/CollagePage.h"
#include "collage/settings/BCPanel.h"
#include "images/browser/FilmStrip.h"
#include "looks/edits/LookEdits.h"
#include "model/page/DamagedBadge.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/SurfaceHost.h"
#include "support/FreshAppDatabase.h"
#include "support/StoredState.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/styled/CircleButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

using namespace viewfixtures;

namespace {

using Kind = GlobalDefs::EnumSubProjects;

TEST_F(BlogCollageViewTest, ASetWithoutCollagesShowsTheFirstAsAnEmptyCollageAskingForPhotographs) {
    OpenView(0);
    ASSERT_EQ(collage->Pages.size(), 1u) << "the first collage is made";
    EXPECT_EQ(view->Canvas()->Page(), collage->Pages[0]);
    EXPECT_EQ(History::Target(), collage->Pages[0]);
    EXPECT_FALSE(view->Canvas()->Visible());
    EXPECT_FALSE(view->CanvasControls()->Visible());
    EXPECT_EQ(view->DropZoneControls(), nullptr);
    EXPECT_EQ(view->PageNumber()->Text(), "1");
    EXPECT_EQ(Fired(std::string(EventIds::kOpenCollageImagesPanel)), 1);
    // The designer menu, the arrows, the number and the film strip stay.
    for (const auto& shown : std::vector<std::shared_ptr<FlatUIObject>>{
             view->ZudodaduMenu(), view->NextButton(), view->PreviousButton(), view->PageNumber(),
             view->ImageWell()})
        EXPECT_TRUE(shown->Visible());
    EXPECT_EQ(view->Children().back(), view->LayoutArray()) << "the layout chooser lies in front";
    EXPECT_FALSE(view->LayoutArray()->Visible());
}

TEST_F(BlogCollageViewTest, ACollageWithPhotographsFillsTheCanvasWithItsNumberBetweenCanvasAndFilmStrip) {
    OpenView(2, 1);
    const auto& canvas = view->Canvas();
    EXPECT_TRUE(canvas->Visible());
    EXPECT_TRUE(view->CanvasControls()->Visible());
    ASSERT_TRUE(view->DropZoneControls());
    EXPECT_EQ(view->DropZoneControls()->Parent(), canvas);
    const auto& controls = *view->DropZoneControls();
    EXPECT_TRUE(controls.Left() <= 0 && controls.Right() >= canvas->Width() && controls.Top() <= 0 &&
                controls.Bottom() >= canvas->Height())
        << "the control covers the canvas";
    EXPECT_EQ(view->DropZoneControls()->HandledDZ(), collage->Pages[0]->DZ());
    EXPECT_EQ(view->CanvasControls()->Children().size(), 5u);
    EXPECT_EQ(view->ZudodaduMenu()->Children().size(), 3u);
    EXPECT_EQ(view->DropZoneControls()->Menu()->Children().size(), 6u);

    const auto& number = view->PageNumber();
    EXPECT_GE(number->Top(), canvas->Bottom());
    EXPECT_LE(number->Bottom(), view->ImageWell()->Top());
    EXPECT_NEAR(number->Left() + number->GetTextWidth() / 2.0, canvas->Left() + canvas->Width() / 2.0, 1);
    // The arrows stand 20 pixels beside the canvas, at most 50 from the edges.
    EXPECT_EQ(view->PreviousButton()->Left(),
              std::max(20, std::min(50, canvas->Left() - view->PreviousButton()->Width() - 20)));
    EXPECT_EQ(view->NextButton()->Left(),
              std::min(1400 - view->NextButton()->Width() - 20,
                       std::max(1400 - view->NextButton()->Width() - 50, canvas->Right() + 20)));
    // The zone fills the collage: the canvas is as tall as its rows make it.
    const auto zone = canvas->Items().Placing(collage->Pages[0]->DZ());
    EXPECT_EQ(static_cast<int>(zone->Width()), canvas->WorkArea().Width);
    EXPECT_EQ(static_cast<int>(zone->Height()), canvas->WorkArea().Height);
}

// The collage's canvas only reads the collage: shown, sized to its rows and painted under its look,
// the page keeps every stored value and every count of change of its zone and frames as they were,
// though the canvas draws the zone in the look's styling and lays it out.
TEST_F(BlogCollageViewTest, TheCollageIsShownUnderItsLookWritingNothing) {
    collage = OpenCollage(1);
    const auto page = collage->Pages[0];
    FillPage(*page, ShownPhotos(5));
    const auto look = page->Look();
    ASSERT_TRUE(look);
    look->DropShadowAmount = 0.5;
    look->ImageSpacing = 0.02;
    look->Spacing = 0.03;
    look->BackgroundColor = Color(0x102030);
    const auto before = testsupport::StoredState(*page);
    root->FlatUI()->AddChild(view);
    view->Event_ViewActivated();
    root->Event_Paint({{0, 0, 1400, 900}}, 1.0);
    EXPECT_EQ(testsupport::StoredState(*page), before);
    const auto placed = view->Canvas()->Items().Placing(page->DZ());
    ASSERT_TRUE(placed);
    EXPECT_DOUBLE_EQ(placed->Style().DropShadowAmount, 0.5) << "drawn in the look's styling";
}

// A damaged photograph carries the film strip's damaged mark on the collage shown, over its
// frame's top left corner; the sound ones beside it do not.
TEST_F(BlogCollageViewTest, ADamagedPhotographIsMarkedOnTheCollageAsInTheFilmStrip) {
    OpenView(1, 1, 3);
    const auto zone = collage->Pages[0]->DZ();
    zone->ImageFrames()[1]->GetImage()->SetDamage("Premature end of JPEG file");
    view->Canvas()->Invalidate();
    const auto screen = root->Event_Paint({{0, 0, 1400, 900}}, 1.0);
    const auto& canvas = view->Canvas();
    // The zone as the canvas placed it.
    const auto placed = canvas->Items().Placing(zone);
    const auto markAt = [&](const PlacedFrame& frame) {
        const int x = canvas->AbsoluteLeft() + static_cast<int>(placed->Left() + frame.Left()) +
                      DamagedBadge::kInset + 2;
        const int y =
            canvas->AbsoluteTop() + static_cast<int>(placed->Top() + frame.Top()) + DamagedBadge::kInset + 2;
        return (screen->Pixel(x, y) & 0xFFFFFF) == DamagedBadge::kColor;
    };
    for (std::size_t i = 0; i < placed->ImageFrames().size(); ++i)
        EXPECT_EQ(markAt(*placed->ImageFrames()[i]), i == 1) << "frame " << i;
}

TEST_F(BlogCollageViewTest, AddingInsertsAnEmptyCollageWithTheSameLookAfterTheOneShown) {
    OpenView(4, 4);
    view->NextCollage();
    ASSERT_EQ(view->PageNumber()->Text(), "2");
    const auto shown = collage->Pages[1];
    shown->Look()->ShowBar = true;
    shown->Look()->BarColor = Color(0x123456);
    const auto former = collage->Pages;

    view->AddCollage();
    ASSERT_EQ(collage->Pages.size(), 5u);
    const auto added = collage->Pages[2];
    EXPECT_EQ(view->Canvas()->Page(), added);
    EXPECT_EQ(History::Target(), added);
    EXPECT_EQ(collage->ActivePageIndex, 2);
    EXPECT_EQ(view->PageNumber()->Text(), "3");
    EXPECT_EQ(collage->Pages[3], former[2]);
    EXPECT_EQ(collage->Pages[4], former[3]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(collage->Pages[static_cast<std::size_t>(i)]->PageIndex(), i);
    EXPECT_EQ(added->DZ(), nullptr);
    EXPECT_NE(added->Look(), shown->Look()) << "a copy, not the look itself";
    EXPECT_TRUE(added->Look()->ShowBar);
    EXPECT_EQ(added->Look()->BarColor.value, 0x123456u);
    EXPECT_FALSE(view->Canvas()->Visible()) << "the new collage asks for photographs";
    EXPECT_EQ(Fired(std::string(EventIds::kOpenImagesPanel)), 1);
}

TEST_F(BlogCollageViewTest, DeletingAsksFirstThenShowsTheCollageThatFollowed) {
    OpenView(4, 4);
    view->NextCollage();
    const auto second = collage->Pages[1];
    const auto third = collage->Pages[2];

    dialogs->QueueAnswer(1); // Cancel
    view->DeleteCollage();
    ASSERT_EQ(collage->Pages.size(), 4u);
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, BlogCollageView::kDeleteCollageQuestion);

    dialogs->QueueAnswer(0);
    view->DeleteCollage();
    ASSERT_EQ(collage->Pages.size(), 3u);
    EXPECT_EQ(std::count(collage->Pages.begin(), collage->Pages.end(), second), 0);
    EXPECT_EQ(view->Canvas()->Page(), third);
    EXPECT_EQ(view->PageNumber()->Text(), "2");
    EXPECT_EQ(third->PageIndex(), 1);
    EXPECT_EQ(History::Target(), third);
    EXPECT_EQ(Fired(EventIds::kImageRefsChanged), 1);

    // The last one deleted: the first is shown.
    view->NextCollage();
    dialogs->QueueAnswer(0);
    view->DeleteCollage();
    EXPECT_EQ(view->Canvas()->Page(), collage->Pages[0]);
    EXPECT_EQ(view->PageNumber()->Text(), "1");
}

TEST_F(BlogCollageViewTest, DeletingTheOnlyCollageLeavesANewEmptyOneWithItsLook) {
    OpenView(1, 1);
    const auto only = collage->Pages[0];
    only->Look()->ShowBar = true;
    dialogs->QueueAnswer(0);
    view->DeleteCollage();
    ASSERT_EQ(collage->Pages.size(), 1u);
    EXPECT_NE(collage->Pages[0], only);
    EXPECT_EQ(collage->Pages[0]->DZ(), nullptr);
    EXPECT_TRUE(collage->Pages[0]->Look()->ShowBar);
    EXPECT_EQ(view->PageNumber()->Text(), "1");
    EXPECT_FALSE(view->Canvas()->Visible());
}

// Deleting the set's only collage while it holds no photographs would leave the same empty
// collage: the photographer is told so instead of being asked.
TEST_F(BlogCollageViewTest, TheOnlyCollageEmptyHasNothingToDeleteAndSaysSo) {
    OpenView(0);
    const auto only = collage->Pages[0];
    view->DeleteCollage();
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, BlogCollageView::kNothingToDelete);
    ASSERT_EQ(collage->Pages.size(), 1u);
    EXPECT_EQ(collage->Pages[0], only);
    EXPECT_EQ(view->Canvas()->Page(), only);
}

TEST_F(BlogCollageViewTest, TheArrowsStepThroughTheSetWrappingAroundAndEachCollageIsItsOwnUndoTarget) {
    OpenView(3, 3);
    view->PreviousCollage();
    EXPECT_EQ(view->PageNumber()->Text(), "3");
    view->NextCollage();
    EXPECT_EQ(view->PageNumber()->Text(), "1");
    EXPECT_EQ(collage->ActivePageIndex, 0);
    EXPECT_TRUE(view->Canvas()->Visible());

    // An edit of the first, then the second shown: undo reaches nothing of the first.
    const auto first = collage->Pages[0];
    const auto zone = first->DZ();
    History::Record();
    zone->SetImageFrames({zone->ImageFrames().begin(), zone->ImageFrames().end() - 1}, {});
    Later();
    view->NextCollage();
    EXPECT_EQ(History::Target(), collage->Pages[1]);
    view->Undo();
    EXPECT_EQ(first->DZ()->ImageFrames().size(), 3u);
    EXPECT_EQ(Fired(EventIds::kImageRefsChanged), 1) << "undo tells the project all the same";
}

TEST_F(BlogCollageViewTest, UndoThatEmptiesTheCollageHidesTheCanvasAndRedoShowsItAgain) {
    OpenView(1);
    ASSERT_FALSE(view->Canvas()->Visible());
    EXPECT_TRUE(DropOnView(ShownPhotos(3)));
    ASSERT_TRUE(view->Canvas()->Visible());
    EXPECT_EQ(collage->Pages[0]->DZ()->ImageFrames().size(), 3u);
    Later();
    view->Undo();
    EXPECT_FALSE(view->Canvas()->Visible());
    EXPECT_EQ(view->DropZoneControls(), nullptr);
    view->Redo();
    EXPECT_TRUE(view->Canvas()->Visible());
    EXPECT_TRUE(view->DropZoneControls());
}

// A collage's layout is chosen by the keys: Space on the canvas bar's Layouts shows the chooser
// with the focus on its first alternative, Tab goes on to the next, Return takes that one as one
// undo step and the focus comes back to Layouts; Escape keeps the layout.
TEST_F(BlogCollageViewTest, TheLayoutIsChosenByTheKeys) {
    OpenView(1, 1, 5);
    root->Event_Paint({}, 1);
    std::shared_ptr<FlatUIObject> layouts;
    for (const auto& item : view->CanvasControls()->Children())
        if (item->ToolTip() == BlogCollageView::kLayoutsToolTip)
            layouts = item;
    ASSERT_TRUE(layouts);
    const auto zone = collage->Pages[0]->DZ();
    const auto& chooser = view->LayoutArray();
    const auto press = [this](char key) {
        const bool taken = root->Event_KeyDown({std::string(1, key), {}});
        root->Event_Paint({}, 1);
        return taken;
    };

    layouts->SetHasFocus(true);
    EXPECT_TRUE(press(' '));
    ASSERT_TRUE(chooser->Visible());
    ASSERT_EQ(chooser->Thumbnails().size(), 12u);
    EXPECT_EQ(root->FlatUI()->FocusedObject(), chooser->Thumbnails()[0]);
    EXPECT_TRUE(press(platform::KeyCodes::kTab));
    const auto& second = chooser->Thumbnails()[1];
    ASSERT_EQ(root->FlatUI()->FocusedObject(), second);
    const auto frames = second->Page()->DZ()->ImageFrames();
    Later();
    const auto steps = History::SnapshotCount();
    EXPECT_TRUE(press(platform::KeyCodes::kReturn));
    EXPECT_FALSE(chooser->Visible());
    EXPECT_EQ(zone->ImageFrames(), frames);
    EXPECT_EQ(History::SnapshotCount(), steps + 1);
    EXPECT_EQ(root->FlatUI()->FocusedObject(), layouts);

    EXPECT_TRUE(press(' '));
    ASSERT_TRUE(chooser->Visible());
    EXPECT_TRUE(press(platform::KeyCodes::kEscape));
    EXPECT_FALSE(chooser->Visible());
    EXPECT_EQ(zone->ImageFrames(), frames);
    EXPECT_EQ(History::SnapshotCount(), steps + 1);
}

TEST_F(BlogCollageViewTest, ThePanelsToggleOneAtATimeAndAPanelThatClosedItselfCountsAsClosed) {
    OpenView(1, 1);
    auto& bar = *view->TopBar();
    view->LaunchSettingsPanel(bar, Kind::Album);
    EXPECT_EQ(view->RightPopupPanel(), nullptr) << "another kind of sub-project";

    view->LaunchSettingsPanel(bar, Kind::BlogCollage);
    const auto settings = std::dynamic_pointer_cast<BCPanel>(view->RightPopupPanel());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Parent(), root->FlatUI()) << "above everything in the window";
    EXPECT_EQ(settings->Left(), view->Width() - settings->Width());
    view->LaunchSettingsPanel(bar, Kind::BlogCollage);
    EXPECT_EQ(view->RightPopupPanel(), nullptr) << "a second press closes it";
    EXPECT_TRUE(settings->Closed());

    // Cancel closes the panel itself: the view lets go of it, and the next press opens one.
    view->LaunchSettingsPanel(bar, Kind::BlogCollage);
    const auto again = std::dynamic_pointer_cast<BCPanel>(view->RightPopupPanel());
    ASSERT_TRUE(again);
    again->CancelClicked();
    EXPECT_EQ(view->RightPopupPanel(), nullptr);
    view->LaunchSettingsPanel(bar, Kind::BlogCollage);
    EXPECT_TRUE(std::dynamic_pointer_cast<BCPanel>(view->RightPopupPanel()));

    // Another kind replaces it.
    auto exportPanel = std::make_shared<FlatUIObject>();
    exportPanel->SetWidth(250);
    exportPanels = [&](const ProjectSession&) { return exportPanel; };
    view->LaunchExportPanel(bar, Kind::BlogCollage);
    EXPECT_EQ(view->RightPopupPanel(), exportPanel);
    // The export panel closes itself when the export starts: the next press opens a new one.
    exportPanel->Close();
    auto second = std::make_shared<FlatUIObject>();
    exportPanel = second;
    view->LaunchExportPanel(bar, Kind::BlogCollage);
    EXPECT_EQ(view->RightPopupPanel(), second);
}

// The view under the window's top bar over a collage set saved in the project's file, so that
// choosing it again from its list reads it anew and shows its module again.
class StoredCollageViewTest : public BlogCollageViewTest {
protected:
    StoredCollageViewTest() {
        RegisterProjectModel();
        RegisterCollageModel(ProjectManager::Instance());
        project = projectfixtures::NewProjectFile(home.Documents() / "Shoots", "Beach day");
        ProjectManager::Instance().SetCurrentProject(project);
        MainTopBar::SetInstance(bar);
        root->FlatUI()->AddChild(bar);
    }
    ~StoredCollageViewTest() override {
        History::Reset();
        ProjectModelServices::Unregister();
    }

    testsupport::FreshAppDatabase database;
    std::shared_ptr<Project> project;
    std::shared_ptr<MainTopBar> bar =
        std::make_shared<MainTopBar>(ProjectManager::Instance(), SettingsManager::Instance());
};

// The collage set chosen again from its list while it is shown keeps the step just made on the
// collage shown: undo and redo reach the collage read anew.
TEST_F(StoredCollageViewTest, TheCollageChosenAgainKeepsItsUndoSteps) {
    auto& manager = ProjectManager::Instance();
    auto made = std::make_shared<Collage>(PersistenceManager::Instance(), Guid(), "Beach");
    made->Pages.push_back(std::make_shared<CollagePage>(PersistenceManager::Instance(), made->Id()));
    made->SetPageIndexProperties();
    manager.AddSubProject(made);
    root->FlatUI()->AddChild(view);
    view->Event_ViewActivated();
    const auto before = view->Canvas()->Page()->GetBackgroundColor();
    Later();
    History::Record();
    view->Canvas()->Page()->SetBackgroundColor(Color(0x00C02020), {});
    ASSERT_TRUE(History::CanUndo());

    manager.LoadSubProject(
        manager.SubProjectList().Map()[static_cast<std::int32_t>(Kind::BlogCollage)].front());
    const auto again = view->Canvas()->Page();
    ASSERT_NE(again, made->Pages[0]) << "the collage was not read anew";
    ASSERT_EQ(again->GetBackgroundColor().value, 0x00C02020u) << "the edit was saved before it was read";
    ASSERT_TRUE(History::CanUndo()) << "the step just made can no longer be undone";
    view->Undo();
    EXPECT_EQ(view->Canvas()->Page()->GetBackgroundColor(), before);
    ASSERT_TRUE(History::CanRedo());
    view->Redo();
    EXPECT_EQ(view->Canvas()->Page()->GetBackgroundColor().value, 0x00C02020u);
}

// Chosen again while its second collage is shown, the set shows that collage read anew, and the
// drop just made on it is undone and redone there.
TEST_F(StoredCollageViewTest, TheSetChosenAgainShowsItsCollageShownAndKeepsItsUndoSteps) {
    auto& manager = ProjectManager::Instance();
    auto made = std::make_shared<Collage>(PersistenceManager::Instance(), Guid(), "Beach");
    for (int i = 0; i < 2; ++i)
        made->Pages.push_back(std::make_shared<CollagePage>(PersistenceManager::Instance(), made->Id()));
    made->SetPageIndexProperties();
    manager.AddSubProject(made);
    root->FlatUI()->AddChild(view);
    view->Event_ViewActivated();
    view->NextCollage();
    const auto second = view->Canvas()->Page();
    ASSERT_EQ(second->Id(), made->Pages[1]->Id());
    Later();
    ASSERT_TRUE(DropOnView(ShownPhotos(2)));
    ASSERT_TRUE(History::CanUndo());

    manager.LoadSubProject(
        manager.SubProjectList().Map()[static_cast<std::int32_t>(Kind::BlogCollage)].front());
    const auto again = std::dynamic_pointer_cast<CollagePage>(view->Canvas()->Page());
    ASSERT_TRUE(again);
    ASSERT_NE(again, second) << "the set was not read anew";
    EXPECT_EQ(again->Id(), second->Id()) << "the set chosen again shows another collage";
    ASSERT_TRUE(again->DZ());
    ASSERT_TRUE(History::CanUndo()) << "the drop just made can no longer be undone";
    view->Undo();
    const auto undone = std::dynamic_pointer_cast<CollagePage>(view->Canvas()->Page());
    EXPECT_TRUE(!undone->DZ() || undone->DZ()->ImageFrames().empty()) << "the drop stays";
    ASSERT_TRUE(History::CanRedo());
    view->Redo();
    ASSERT_TRUE(again->DZ());
    EXPECT_EQ(again->DZ()->ImageFrames().size(), 2u);
}

// The collage's texts live in its look: a text added, made bold, then italic are three steps that
// three Ctrl+Z take back one by one and three Ctrl+Y bring back.
TEST_F(StoredCollageViewTest, ATextAddedAndStyledOnACollageIsUndoneAndRedoneStepByStep) {
    auto& manager = ProjectManager::Instance();
    auto made = std::make_shared<Collage>(PersistenceManager::Instance(), Guid(), "Beach");
    made->Pages.push_back(std::make_shared<CollagePage>(PersistenceManager::Instance(), made->Id()));
    made->SetPageIndexProperties();
    manager.AddSubProject(made);
    root->FlatUI()->AddChild(view);
    view->Event_ViewActivated();
    ASSERT_TRUE(DropOnView(ShownPhotos(3)));
    const auto page = view->Canvas()->Page();
    const auto texts = [&] {
        std::string words;
        for (const auto& text : page->Look()->Texts)
            words +=
                text->RawText() + (text->Bold() ? " bold" : "") + (text->Italic() ? " italic" : "") + ";";
        return words;
    };
    std::vector<std::string> states{texts()};
    Later();
    view->TextBtnPressed();
    ASSERT_EQ(page->Look()->Texts.size(), 1u);
    states.push_back(texts());
    Later();
    ASSERT_TRUE(LookEdits::SetTextBold(*page->Look(), nullptr, page->Look()->Texts.front(), true).Made);
    states.push_back(texts());
    Later();
    ASSERT_TRUE(LookEdits::SetTextItalic(*page->Look(), nullptr, page->Look()->Texts.front(), true).Made);
    states.push_back(texts());

    for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
        view->Undo();
        EXPECT_EQ(texts(), *state);
    }
    for (auto state = states.begin() + 1; state != states.end(); ++state) {
        view->Redo();
        EXPECT_EQ(texts(), *state);
    }
}

} // namespace
