// The album designer view's spread operations and keys as the user reaches them: through its
// buttons and the key and mouse dispatch of the interface tree.
#include "../AlbumFixture.h"

#include "album/canvas/AlbumCanvas.h"
#include "album/designer/AlbumZudodaduView.h"
#include "album/planner/AlbumPlannerView.h"
#include "core/events/EventManager.h"
#include "model/project/History.h"
#include "platform/Clock.h"
#include "platform/GuiSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CircleButton.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace albumfixtures;

namespace {

class TestView : public AlbumZudodaduView {
public:
    using AlbumZudodaduView::Event_ViewActivated;
};

class AlbumZudodaduViewCommandsTest : public AlbumTest {
protected:
    AlbumZudodaduViewCommandsTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        History::Reset();
        parent->Reposition({0, 0, 1400, 900});
        album = OpenAlbum(Size(12, 6, 30));
        for (int i = 0; i < 3; ++i)
            AddSpread(*album);
        parent->AddChild(view);
        view->Event_ViewActivated();
    }
    ~AlbumZudodaduViewCommandsTest() override {
        History::Reset();
        platform::SetClock(nullptr);
    }

    bool Press(const std::string& key, std::vector<GlobalDefs::EnumKeyboardModifier> modifiers = {}) {
        clock->AdvanceMilliseconds(200);
        return view->KeyDown(KeyEvent{key, std::move(modifiers)});
    }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<TestView> view = std::make_shared<TestView>();
    std::shared_ptr<Album> album;
};

TEST_F(AlbumZudodaduViewCommandsTest, AddSpreadButtonShowsTheNewSpreadAsTheUndoTarget) {
    view->PlannerPageDoubleclicked(0);
    ASSERT_TRUE(view->Canvas()->Visible());
    view->AddSpreadButton()->Action().Raise(*view->AddSpreadButton());
    ASSERT_EQ(album->Pages.size(), 4u);
    EXPECT_EQ(view->Canvas()->Page(), album->Pages[1]);
    EXPECT_EQ(History::Target(), album->Pages[1]);
    EXPECT_EQ(view->Planner()->Pages().size(), 5u) << "four pages and the empty tile";

    view->NextButton()->Action().Raise(*view->NextButton());
    EXPECT_EQ(view->Canvas()->Page(), album->Pages[2]);
}

TEST_F(AlbumZudodaduViewCommandsTest, KeysReachTheViewAfterItsChildren) {
    view->PlannerPageDoubleclicked(2);
    const auto zone = AddZone(*album->Pages[2], {Landscape()}, 0.1, 0.1, 0.3, 0.3);
    zone->SetParentCanvas(view->Canvas());
    view->Canvas()->SetSelectedChild(zone);

    EXPECT_TRUE(Press("d"));
    EXPECT_EQ(ZonesOf(*album->Pages[2]).size(), 2u);
    EXPECT_TRUE(Press(std::string(1, '\x1d')));
    EXPECT_EQ(view->Canvas()->Page(), album->Pages[0]) << "Right on the last spread wraps";

    EXPECT_TRUE(Press("v"));
    ASSERT_TRUE(view->Planner()->Visible());
    view->Planner()->SetSelectedPageIndex(1);
    EXPECT_TRUE(Press("D", {GlobalDefs::EnumKeyboardModifier::Shift}));
    EXPECT_EQ(album->Pages.size(), 4u);
    EXPECT_EQ(view->Planner()->Pages().size(), 5u);
    EXPECT_EQ(view->Planner()->SelectedPageIndex(), 1);
}

TEST_F(AlbumZudodaduViewCommandsTest, BackgroundColourIsAskedForAndACancelLeavesNoUndoStep) {
    view->PlannerPageDoubleclicked(1);
    const auto page = album->Pages[1];
    dialogs->QueueColor(std::nullopt);
    view->BackgroundButton();
    EXPECT_EQ(page->GetBackgroundColor(), album->Pages[0]->GetBackgroundColor());
    EXPECT_EQ(History::SnapshotCount(), 0u);

    dialogs->QueueColor(platform::Colour{0x336699});
    view->BackgroundButton();
    EXPECT_EQ(page->GetBackgroundColor(), Color{0x336699});
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(AlbumZudodaduViewCommandsTest, PressOnTheBackgroundDeselects) {
    view->PlannerPageDoubleclicked(0);
    const auto zone = AddZone(*album->Pages[0], {Landscape()}, 0.1, 0.1, 0.3, 0.3);
    view->Canvas()->SetSelectedChild(zone);
    EXPECT_TRUE(view->MouseDown(MouseEvent{{2, view->Height() / 2}}));
    EXPECT_FALSE(view->Canvas()->SelectedChild());
}

} // namespace

TEST_F(AlbumZudodaduViewCommandsTest, TheCanvasMenuFlipsTheShownSpread) {
    view->PlannerPageDoubleclicked(1);
    const auto zone = AddZone(*album->Pages[1], {Landscape()}, 0.1, 0.1, 0.3, 0.3);
    const auto children = view->CanvasControls()->Children();
    std::vector<std::string> tips;
    for (const auto& child : children)
        tips.push_back(child->ToolTip());
    ASSERT_EQ(tips, (std::vector<std::string>{
                        AlbumZudodaduView::kToggleLoupeToolTip, AlbumZudodaduView::kFlipToolTip,
                        AlbumZudodaduView::kBackgroundToolTip, AlbumZudodaduView::kToggleGuidesToolTip,
                        AlbumZudodaduView::kLayoutsToolTip}));

    auto flip = std::dynamic_pointer_cast<MiniMenuButton>(children[1]);
    ASSERT_NE(flip, nullptr);
    flip->Action().Raise(*flip);
    EXPECT_NEAR(zone->LeftPercent, 0.6, 1e-9);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(AlbumZudodaduViewCommandsTest, CopyListCommandListsThePhotosTheAlbumsFramesShow) {
    std::vector<std::shared_ptr<Image>> listed;
    int opened = 0;
    AlbumZudodaduView::SetCopyListOpener([&](const std::vector<std::shared_ptr<Image>>& images) {
        listed = images;
        ++opened;
    });
    const auto first = Landscape();
    const auto second = Portrait();
    AddZone(*album->Pages[0], {first}, 0.1, 0.1, 0.3, 0.3);
    AddZone(*album->Pages[2], {second, first}, 0.5, 0.1, 0.3, 0.3);

    bus.FireEvent(std::make_shared<EventObject>(std::string(AlbumZudodaduView::kCopyListEvent)));
    AlbumZudodaduView::SetCopyListOpener(nullptr);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(listed.size(), 2u) << "each photo once, however many frames show it";
    EXPECT_NE(std::find(listed.begin(), listed.end(), first), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), second), listed.end());

    // Without an opener the command does nothing.
    bus.FireEvent(std::make_shared<EventObject>(std::string(AlbumZudodaduView::kCopyListEvent)));
    EXPECT_EQ(opened, 1);
}
