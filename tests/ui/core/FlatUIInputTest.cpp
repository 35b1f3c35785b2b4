// Pointer, keys, focus, tab order and context menus inside the tree.
#include "support/FlatUIFixture.h"

#include <gtest/gtest.h>

using platform::Point;
using testsupport::RecordingFlatObject;

namespace {

using Modifier = GlobalDefs::EnumKeyboardModifier;

class FlatUIInput : public FlatUIFixture {
protected:
    // top (0, 0, 300, 300) holding a panel (10, 10, 200, 200) with a button (10, 10, 50, 20)
    // and a field (10, 50, 50, 20), and a popup (220, 10, 60, 60) beside the panel.
    std::shared_ptr<RecordingFlatObject> top = std::make_shared<RecordingFlatObject>("top", log);
    std::shared_ptr<RecordingFlatObject> panel;
    std::shared_ptr<RecordingFlatObject> button;
    std::shared_ptr<RecordingFlatObject> field;
    std::shared_ptr<RecordingFlatObject> popup;

    void SetUp() override {
        FlatUIFixture::SetUp();
        top->Reposition({0, 0, 300, 300});
        panel = RecordingFlatObject::AddTo(top, "panel", {10, 10, 200, 200}, log);
        button = RecordingFlatObject::AddTo(panel, "button", {10, 10, 50, 20}, log);
        field = RecordingFlatObject::AddTo(panel, "field", {10, 50, 50, 20}, log);
        popup = RecordingFlatObject::AddTo(top, "popup", {220, 10, 60, 60}, log);
        log->clear();
    }
    static MouseEvent At(int x, int y) { return {{x, y}}; }
    static KeyEvent Key(std::string key) { return {std::move(key), {}}; }
};

TEST_F(FlatUIInput, AClickIsTakenByTheFrontMostObjectAndTheRestOfTheTreeHearsItLandedElsewhere) {
    struct Case {
        const char* name;
        Point at;
        std::vector<std::string> clickedElsewhere; // objects told, in order
        bool taken;
    };
    const std::vector<Case> cases = {
        {"button", {25, 25}, {"field", "popup"}, true},
        {"field", {25, 65}, {"button", "popup"}, true},
        {"popup", {230, 20}, {"button", "field", "panel"}, true},
        {"panel itself", {150, 150}, {"button", "field", "popup"}, true},
        {"nothing takes it", {290, 290}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& object : {button, field, popup})
            object->takeMouseDown = true;
        panel->takeMouseDown = true;
        log->clear();
        EXPECT_EQ(top->MouseDown({c.at}), c.taken);
        std::vector<std::string> told;
        for (const auto& line : *log)
            if (line.ends_with(" ClickedElsewhere"))
                told.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(told, c.clickedElsewhere);
    }
}

TEST_F(FlatUIInput, TheRestOfAGestureFollowsThePathOfItsPress) {
    button->takeMouseDown = true;
    ASSERT_TRUE(top->MouseDown(At(25, 25)));
    EXPECT_EQ(button->lastPosition, (Point{5, 5}));
    EXPECT_EQ(button->MouseDownPoint(), (Point{5, 5}));
    EXPECT_EQ(button->AbsoluteMouseDownPoint(), (Point{25, 25}));
    top->MouseDrag(At(100, 120));
    EXPECT_EQ(button->lastPosition, (Point{80, 100}));
    EXPECT_EQ(button->LastDragPoint(), (Point{80, 100}));
    top->MouseUp(At(100, 120));
    EXPECT_EQ(button->Count("MouseUp"), 1);
    EXPECT_EQ(panel->Count("ChildMouseUp"), 1);
    EXPECT_EQ(top->Count("ChildMouseUp"), 1);
    EXPECT_EQ(panel->lastPosition, (Point{90, 110}));
    EXPECT_FALSE(button->LastDragPoint());
    EXPECT_FALSE(button->AbsoluteMouseDownPoint());
    EXPECT_EQ(button->MouseDownPoint(), (Point{5, 5}));
    top->DoubleClick(At(0, 0)); // no hit test: the path of the press
    EXPECT_EQ(button->Count("DoubleClick"), 1);
}

TEST_F(FlatUIInput, APressNobodyTakesClearsTheTopsCaptureAndItsReleaseStaysWithTheTop) {
    button->takeMouseDown = true;
    ASSERT_TRUE(top->MouseDown(At(25, 25)));
    top->MouseUp(At(25, 25));
    button->takeMouseDown = false;
    EXPECT_FALSE(top->MouseDown(At(290, 290)));
    top->MouseUp(At(290, 290));
    EXPECT_EQ(button->Count("MouseUp"), 1);
    EXPECT_EQ(top->Count("MouseUp"), 1);
}

TEST_F(FlatUIInput, ABlockingObjectTakesPressesWithoutAHandler) {
    popup->SetBlockMouse(true);
    auto inside = RecordingFlatObject::AddTo(popup, "inside", {0, 0, 10, 10}, log);
    log->clear();
    ASSERT_TRUE(top->MouseDown(At(250, 50)));
    top->MouseDrag(At(251, 51));
    top->MouseUp(At(251, 51));
    EXPECT_EQ(popup->Count("MouseDrag"), 1);
    EXPECT_EQ(popup->Count("MouseUp"), 1);
    EXPECT_EQ(inside->Count("ClickedElsewhere"), 1);
}

TEST_F(FlatUIInput, ChildrenOutsideAConstrainingParentGetNoPress) {
    auto hanging = RecordingFlatObject::AddTo(panel, "hanging", {190, 190, 40, 40}, log);
    hanging->takeMouseDown = true;
    EXPECT_TRUE(top->MouseDown(At(230, 230)));
    panel->SetConstrainChildren(true);
    EXPECT_FALSE(top->MouseDown(At(230, 230)));
    EXPECT_EQ(hanging->Count("MouseDown"), 1);
}

TEST_F(FlatUIInput, OfTwoOverlappingChildrenTheFrontOneIsAskedFirst) {
    auto back = RecordingFlatObject::AddTo(panel, "back", {100, 100, 50, 50}, log);
    auto front = RecordingFlatObject::AddTo(panel, "front", {120, 120, 50, 50}, log);
    back->takeMouseDown = true;
    log->clear();
    ASSERT_TRUE(top->MouseDown(At(140, 140)));
    EXPECT_EQ(*log, (testsupport::EventLog{"front MouseDown", "back MouseDown", "button ClickedElsewhere",
                                           "field ClickedElsewhere", "front ClickedElsewhere",
                                           "popup ClickedElsewhere"}));
}

TEST_F(FlatUIInput, APopupClosesOnAClickTakenElsewhereButNotOnItsOwnChild) {
    popup->SetCloseOnClickElsewhere(true);
    auto item = RecordingFlatObject::AddTo(popup, "item", {0, 0, 20, 20}, log);
    item->takeMouseDown = true;
    ASSERT_TRUE(top->MouseDown(At(225, 15)));
    EXPECT_FALSE(popup->Closed());
    button->takeMouseDown = true;
    ASSERT_TRUE(top->MouseDown(At(25, 25)));
    EXPECT_TRUE(popup->Closed());
    EXPECT_EQ(popup->Count("Closed"), 1);
    EXPECT_EQ(top->Children(), FlatUIObject::ObjectList{panel});
}

TEST_F(FlatUIInput, AFocusedObjectLosesTheFocusOnceWhenAClickIsTakenElsewhere) {
    field->SetHasFocus(true);
    button->takeMouseDown = true;
    log->clear();
    ASSERT_TRUE(top->MouseDown(At(25, 25)));
    EXPECT_EQ(field->Events(), (std::vector<std::string>{"FocusLost", "ClickedElsewhere"}));
    EXPECT_FALSE(field->HasFocus());
}

TEST_F(FlatUIInput, TheFirstMoveOverAnObjectEntersAndABlockingFrontChildShieldsWhatIsBehind) {
    top->MouseMove(At(25, 25));
    EXPECT_EQ(button->Events(), std::vector<std::string>{"MouseEnter"});
    top->MouseMove(At(26, 25));
    EXPECT_EQ(button->Events(), (std::vector<std::string>{"MouseEnter", "MouseMove"}));

    auto shield = RecordingFlatObject::AddTo(panel, "shield", {0, 0, 100, 100}, log);
    shield->SetBlockMouse(true);
    log->clear();
    top->MouseMove(At(27, 25));
    EXPECT_EQ(shield->Events(), std::vector<std::string>{"MouseEnter"});
    EXPECT_EQ(button->Events(), std::vector<std::string>{"MouseExit"});
    EXPECT_EQ(panel->Events(), std::vector<std::string>{"MouseExit"});
    EXPECT_FALSE(panel->MouseIsOver());
}

TEST_F(FlatUIInput, ABlockingObjectConsumesWheelTurnsUnlessItNeverBlocksTheWheel) {
    popup->SetBlockMouse(true);
    EXPECT_TRUE(top->MouseWheel({{250, 50}, 0, 1}));
    popup->SetNeverBlockScrollWheel(true);
    EXPECT_FALSE(top->MouseWheel({{250, 50}, 0, 1}));
    button->takeWheel = true;
    EXPECT_TRUE(top->MouseWheel({{25, 25}, 0, -2}));
    EXPECT_EQ(button->lastPosition, (Point{5, 5}));
}

TEST_F(FlatUIInput, OutsideAKeyboardScopeTabGoesToTheKeyHandlers) {
    field->takeKeys = true;
    EXPECT_TRUE(top->KeyDown({"\t", {Modifier::Shift}}));
    EXPECT_EQ(field->Count("KeyDown"), 1);
}

TEST_F(FlatUIInput, KeysReachFocusedObjectsFirstThenEveryObjectFrontMostFirst) {
    field->SetHasFocus(true);
    field->takeKeys = true;
    log->clear();
    ASSERT_TRUE(top->KeyDownFocusPass(Key("a")));
    EXPECT_EQ(*log, testsupport::EventLog{"field KeyDown"});

    field->takeKeys = false;
    log->clear();
    EXPECT_FALSE(top->KeyDownFocusPass(Key("b")));
    EXPECT_FALSE(top->KeyDown(Key("b")));
    EXPECT_EQ(*log, (testsupport::EventLog{"field KeyDown", "popup KeyDown", "field KeyDown",
                                           "button KeyDown", "panel KeyDown", "top KeyDown"}));
}

TEST_F(FlatUIInput, HiddenAndDisabledObjectsGetKeyReleasesOnly) {
    panel->SetVisible(false);
    popup->SetEnabled(false);
    popup->takeKeys = true;
    log->clear();
    EXPECT_FALSE(top->KeyDown(Key("x")));
    top->KeyUp(Key("x"));
    EXPECT_EQ(*log, (testsupport::EventLog{"top KeyDown", "popup KeyUp", "field KeyUp", "button KeyUp",
                                           "panel KeyUp", "top KeyUp"}));
}

TEST_F(FlatUIInput, FocusOnOneObjectTakesItFromTheRestOfTheTreeButNotFromItsAncestors) {
    panel->SetHasFocus(true);
    field->SetHasFocus(true);
    log->clear();
    button->SetHasFocus(true);
    EXPECT_TRUE(button->HasFocus());
    EXPECT_TRUE(panel->HasFocus());
    EXPECT_FALSE(field->HasFocus());
    EXPECT_EQ(*log, (testsupport::EventLog{"field FocusLost", "button FocusGained"}));
    button->SetHasFocus(true);
    EXPECT_EQ(button->Count("FocusGained"), 2);
}

TEST_F(FlatUIInput, TheDeepestObjectBuildsTheMenuAndItsChoiceGoesBackUpTheTree) {
    panel->SetEnabled(false); // disabled objects build their menus too
    button->menuItem = "Copy";
    panel->takeMenuAction = true;
    platform::MenuItem menu;
    ASSERT_TRUE(top->ConstructContextualMenu(menu, {25, 25}));
    ASSERT_EQ(menu.Count(), 1u);
    EXPECT_EQ(button->lastPosition, (Point{5, 5}));
    EXPECT_EQ(panel->Count("ConstructContextualMenu"), 0);
    ASSERT_TRUE(top->ContextualMenuAction(menu.Children().front()));
    EXPECT_EQ(button->Count("ContextualMenuAction"), 1);
    EXPECT_EQ(panel->Count("ContextualMenuAction"), 1);
    EXPECT_EQ(top->Count("ContextualMenuAction"), 0);
}

TEST_F(FlatUIInput, CursorsAndTooltipsComeFromTheFrontMostObjectThatHasOne) {
    panel->SetMouseCursor(platform::MouseCursor::IBeam);
    button->SetMouseCursor(platform::MouseCursor::FingerPointer);
    EXPECT_EQ(top->GetMouseCursor({25, 25}), platform::MouseCursor::FingerPointer);
    EXPECT_EQ(top->GetMouseCursor({25, 45}), platform::MouseCursor::IBeam);
    EXPECT_EQ(top->GetMouseCursor({250, 250}), std::nullopt);

    panel->SetToolTip("Panel");
    EXPECT_EQ(top->GetToolTipTarget({25, 25}), panel);
    button->SetBlockMouse(true);
    EXPECT_EQ(top->GetToolTipTarget({25, 25}), button);
}

TEST_F(FlatUIInput, BringingToTheFrontKeepsTheOthersInOrderAndRepaints) {
    auto root = MakeRoot();
    auto a = RecordingFlatObject::AddTo(root->FlatUI(), "a", {0, 0, 10, 10}, log);
    auto b = RecordingFlatObject::AddTo(root->FlatUI(), "b", {0, 0, 10, 10}, log);
    auto c = RecordingFlatObject::AddTo(root->FlatUI(), "c", {0, 0, 10, 10}, log);
    a->MoveToTop();
    EXPECT_EQ(root->FlatUI()->Children(), (FlatUIObject::ObjectList{b, c, a}));
    host->invalidated.clear();
    a->MoveToTop();
    EXPECT_EQ(root->FlatUI()->Children(), (FlatUIObject::ObjectList{b, c, a}));
    EXPECT_EQ(host->invalidated.size(), 1u);
}

} // namespace
