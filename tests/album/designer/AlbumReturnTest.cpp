// The album designer view coming back to an album: the album chosen again while it is shown, read
// anew from the project file, and the album shown when the project is opened again, come back to
// the spread (with the undo steps taken there) or the planner they were left on.
#include "../AlbumFixture.h"

#include "album/designer/AlbumZudodaduView.h"
#include "album/planner/AlbumPlannerView.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventManager.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/ShownPlace.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Clock.h"
#include "platform/GuiSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/SingletonSession.h"

#include <gtest/gtest.h>

using namespace albumfixtures;

namespace {

using Kind = GlobalDefs::EnumSubProjects;

class OpenView : public AlbumZudodaduView {
public:
    using AlbumZudodaduView::AlbumZudodaduView;
    using AlbumZudodaduView::Event_ViewActivated;
};

// The bus made before the fixture's project, which announces every sub-project loaded.
struct WithABus {
    EventManager bus;
};

class AlbumReturnTest : public WithABus, public StoredAlbumTest {
protected:
    AlbumReturnTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        parent->Reposition({0, 0, 1400, 900});
        auto made = std::make_shared<Album>(PersistenceManager::Instance());
        made->Name = "Smith wedding";
        made->SetPrintSize(Size(12, 6, 30));
        for (int i = 0; i < 3; ++i)
            AddSpread(*made);
        ProjectManager::Instance().AddSubProject(made);
    }
    ~AlbumReturnTest() override {
        History::Reset();
        platform::SetClock(nullptr);
    }

    static std::shared_ptr<Album> Shown() {
        return std::dynamic_pointer_cast<Album>(ProjectManager::Instance().CurrentAlbum());
    }
    // A view of the current album, as the module shows it when it is activated.
    std::shared_ptr<OpenView> Activated() {
        auto view = std::make_shared<OpenView>(testsupport::SingletonSession());
        parent->AddChild(view);
        view->Event_ViewActivated();
        return view;
    }
    // The album chosen again from the album list: read anew from the file and its module shown.
    static void ChooseAgain(OpenView& view) {
        auto& manager = ProjectManager::Instance();
        manager.LoadSubProject(
            manager.SubProjectList().Map()[static_cast<std::int32_t>(Kind::Album)].front());
        view.Event_ViewActivated();
    }
    // An edit of the spread on the canvas, one undo step: its background made red.
    void EditTheSpread(OpenView& view) {
        clock->AdvanceMilliseconds(1000);
        History::Record();
        view.Canvas()->Page()->SetBackgroundColor(Color(0x00C02020), {});
    }

    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    testsupport::ScopedDialogs dialogs;
};

TEST_F(AlbumReturnTest, TheAlbumChosenAgainComesBackToItsSpreadWithItsUndoSteps) {
    const auto view = Activated();
    ASSERT_TRUE(view->InPlannerMode());
    view->PlannerPageDoubleclicked(1);
    ASSERT_FALSE(view->InPlannerMode());
    const auto spread = view->Canvas()->Page();
    const auto background = spread->GetBackgroundColor();
    EditTheSpread(*view);
    ASSERT_TRUE(History::CanUndo());

    ChooseAgain(*view);
    EXPECT_NE(Shown()->Pages[1], spread) << "the album was not read anew";
    ASSERT_FALSE(view->InPlannerMode()) << "the album chosen again went to the planner";
    const auto again = view->Canvas()->Page();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Id(), spread->Id());
    EXPECT_EQ(again->GetBackgroundColor().value, 0x00C02020u)
        << "the edit was saved before the album was read";
    ASSERT_TRUE(History::CanUndo()) << "the step just made can no longer be undone";
    view->Undo();
    EXPECT_EQ(view->Canvas()->Page()->GetBackgroundColor(), background);
    EXPECT_TRUE(History::CanRedo());
    view->Redo();
    EXPECT_EQ(view->Canvas()->Page()->GetBackgroundColor().value, 0x00C02020u);
}

TEST_F(AlbumReturnTest, ChosenAgainOnThePlannerItStaysThereWithItsUndoSteps) {
    const auto view = Activated();
    clock->AdvanceMilliseconds(1000);
    History::Record();
    Shown()->Pages[2]->SetBackgroundColor(Color(0x002040C0), {});
    ChooseAgain(*view);
    EXPECT_TRUE(view->InPlannerMode());
    EXPECT_TRUE(History::CanUndo()) << "the planner's step was lost";
}

// The project opened again (a new view, as after a restart): the album shown last reopens on the
// spread or the planner it was left on; a spread no longer in the album, or another album's
// place, gives the planner.
TEST_F(AlbumReturnTest, TheAlbumReopensOnTheSpreadOrThePlannerItWasLeftOn) {
    {
        const auto view = Activated();
        view->PlannerPageDoubleclicked(2);
        view->PreviousPage();
        ASSERT_EQ(view->Canvas()->Page(), Shown()->Pages[1]);
        view->Close();
    }
    const auto leftOn = Shown()->Pages[1]->Id();
    ChooseAgain(*Activated());
    {
        const auto view = Activated();
        ASSERT_FALSE(view->InPlannerMode());
        EXPECT_EQ(view->Canvas()->Page()->Id(), leftOn);
        view->TogglePlanner(true);
        view->Close();
    }
    EXPECT_TRUE(Activated()->InPlannerMode()) << "left on the planner";

    const auto project = ProjectManager::Instance().CurrentProject()->Id();
    for (const auto& place : {ShownPlace{Shown()->Id(), ShownPlace::Kind::Page, Guid()},
                              ShownPlace{Guid(), ShownPlace::Kind::Page, leftOn}}) {
        place.Write(SettingsManager::Instance(), project);
        EXPECT_TRUE(Activated()->InPlannerMode());
    }
}

} // namespace
