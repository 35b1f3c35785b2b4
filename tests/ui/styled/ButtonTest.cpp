// The styled button base: which painter paints each state, clicks that act on a release inside,
// repaints on state changes, and drags that show the pressed look without claiming the drag.
#include "ui/styled/Button.h"
#include "support/FlatUIFixture.h"
#include "support/StyledTestSupport.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using v7Controls::Button;
using State = Button::ButtonState;

class ButtonTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot();
        button = std::make_shared<Button>();
        button->Reposition({10, 10, 40, 20});
        root->AddChild(button);
        button->Action().Add([this](Button& clicked) {
            EXPECT_EQ(&clicked, button.get());
            statesSeenByAction.push_back(clicked.CurrentState());
        });
    }
    std::shared_ptr<LoggingStyle> Style(const char* name) {
        return std::make_shared<LoggingStyle>(name, painted);
    }
    // The painter that paints the state now.
    std::string PaintedIn(State state) {
        button->SetCurrentState(state);
        painted->clear();
        PaintObject(*button);
        return painted->empty() ? "nothing" : painted->back();
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<Button> button;
    std::shared_ptr<std::vector<std::string>> painted = std::make_shared<std::vector<std::string>>();
    std::vector<State> statesSeenByAction;
};

TEST_F(ButtonTest, EachStatePaintsWithItsOwnPainterOrFallsBackToTheBase) {
    EXPECT_EQ(PaintedIn(State::Base), "nothing");
    button->SetBaseStyle(Style("base"));
    for (const State state : {State::Base, State::Hover, State::Down})
        EXPECT_EQ(PaintedIn(state), "base");
    button->SetHoverStyle(Style("hover"));
    button->SetDownStyle(Style("down"));
    EXPECT_EQ(PaintedIn(State::Base), "base");
    EXPECT_EQ(PaintedIn(State::Hover), "hover");
    EXPECT_EQ(PaintedIn(State::Down), "down");
    EXPECT_EQ(v7Controls::ButtonStyle().Clone(), nullptr);
}

TEST_F(ButtonTest, AReleaseActsOnlyInsideTheButtonAndTheActionSeesItPressed) {
    struct Case {
        platform::Point release; // in root coordinates; the button spans 10..49 x 10..29
        bool acts;
        State after;
    };
    const Case cases[] = {
        {{49, 29}, true, State::Hover},   // the last pixel
        {{50, 15}, false, State::Base},   // one past the right edge
        {{20, 30}, false, State::Base},   // one past the bottom edge
        {{200, 200}, false, State::Base}, // moved out and released far away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.X << "," << c.release.Y);
        statesSeenByAction.clear();
        ASSERT_TRUE(root->Event_MouseDown({15, 15}, false));
        EXPECT_EQ(button->CurrentState(), State::Down);
        root->Event_MouseDrag(c.release);
        root->Event_MouseUp(c.release);
        EXPECT_EQ(statesSeenByAction, c.acts ? std::vector<State>{State::Down} : std::vector<State>{});
        EXPECT_EQ(button->CurrentState(), c.after);
    }
}

TEST_F(ButtonTest, WithoutAnyPainterTheButtonStillTakesClicks) {
    ASSERT_TRUE(root->Event_MouseDown({15, 15}, false));
    root->Event_MouseUp({15, 15});
    EXPECT_EQ(statesSeenByAction.size(), 1u);
    EXPECT_EQ(PaintedIn(State::Hover), "nothing");
}

TEST_F(ButtonTest, PointerEnteringAndLeavingSwitchesHoverAndOnlyAChangeRepaints) {
    root->Event_MouseMove({15, 15});
    EXPECT_EQ(button->CurrentState(), State::Hover);
    root->Event_MouseMove({100, 100});
    EXPECT_EQ(button->CurrentState(), State::Base);

    host->invalidated.clear();
    button->SetCurrentState(State::Base);
    EXPECT_TRUE(host->invalidated.empty());
    button->SetCurrentState(State::Down);
    EXPECT_EQ(host->invalidated.size(), 1u);
}

TEST_F(ButtonTest, ADragOverShowsThePressedLookWithoutClaimingTheDragAndLeavingShowsHover) {
    button->SetBaseStyle(Style("base"));
    button->SetHoverStyle(Style("hover"));
    button->SetDownStyle(Style("down"));
    button->AcceptTextDrop();
    platform::DragItem item;
    EXPECT_FALSE(button->DragOver({{5, 5}, item, platform::DragAction::Copy}));
    EXPECT_EQ(button->CurrentState(), State::Down);
    button->DragOver({{100, 5}, item, platform::DragAction::Copy});
    EXPECT_EQ(button->CurrentState(), State::Hover);
    painted->clear();
    PaintObject(*button);
    EXPECT_EQ(*painted, std::vector<std::string>{"hover"});
}

} // namespace
