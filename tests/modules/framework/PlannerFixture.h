#pragma once
// A planner 1350 x 600 at the top-left corner of a plain parent, its pages with content of their
// own (3000 x 2000 unless asked otherwise), an undo history on a page with a clock the tests
// move, the event bus, scripted message boxes and the keyboard's modifier keys as the tests set
// them.
#include "core/events/EventManager.h"
#include "model/page/CanvasContent.h"
#include "model/project/History.h"
#include "modules/framework/GenericPlannerPage.h"
#include "modules/framework/GenericPlannerView.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/GuiSession.h"
#include "support/FakeClock.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace plannerfixtures {

// The planner with its protected operations open to the tests; its pages are made with the
// content queued in `nextContent` (nothing: an empty page).
class TestPlanner : public GenericPlannerView {
public:
    using GenericPlannerView::Event_MouseMove;
    using GenericPlannerView::Event_MouseWheel;
    using GenericPlannerView::Event_Paint;
    using GenericPlannerView::MakeBlankPage;

    std::shared_ptr<CanvasContent> nextContent;

protected:
    std::shared_ptr<GenericPlannerPage> ConstructPage() override {
        return std::make_shared<GenericPlannerPage>(std::move(nextContent));
    }
};

class PlannerTest : public testing::Test {
protected:
    PlannerTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{});
        parent->SetWidth(2000);
        parent->SetHeight(2000);
        planner->SetWidth(1350);
        planner->SetHeight(600);
        parent->AddChild(planner);
    }
    ~PlannerTest() override {
        platform::SetHeldModifierKeysForTesting(std::nullopt);
        platform::SetClock(nullptr);
    }

    static std::shared_ptr<CanvasContent> MakeContent(int width = 3000, int height = 2000) {
        auto content = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        content->SetWidth(width);
        content->SetHeight(height);
        return content;
    }

    // A page appended to the planner, with content unless `empty`; laid out afterwards.
    std::shared_ptr<GenericPlannerPage> AddPage(bool empty = false) {
        planner->nextContent = empty ? nullptr : MakeContent();
        auto page = planner->MakeBlankPage();
        planner->Pages().push_back(page);
        planner->PositionPages();
        return page;
    }
    void AddPages(int count) {
        for (int i = 0; i < count; ++i)
            AddPage();
    }
    std::shared_ptr<GenericPlannerPage> Page(std::size_t index) const { return planner->Pages().at(index); }

    // The undo history watches a page of its own.
    void WatchUndo() { History::SetTarget(MakeContent(), false); }

    static void Hold(platform::ModifierKeys keys) { platform::SetHeldModifierKeysForTesting(keys); }
    // Which pages are marked selected, in order.
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        for (const auto& page : planner->Pages())
            marks.push_back(page->Selected());
        return marks;
    }

    testsupport::TempHome home;
    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<TestPlanner> planner = std::make_shared<TestPlanner>();
    std::shared_ptr<MiniMenuDragHandle> handle = std::make_shared<MiniMenuDragHandle>(22, 22);
    std::shared_ptr<MiniMenuButton> button = std::make_shared<MiniMenuButton>(22, 22);
    testsupport::FreshSingletons singletons;
};

} // namespace plannerfixtures
