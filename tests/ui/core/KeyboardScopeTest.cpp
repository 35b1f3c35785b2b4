// The keyboard in the program's dialogs, wizards and popup panels, built once in the toolkit: Tab
// goes round a scope's controls in reading order, Return presses the focused button or else the
// default button, Space the focused button or choice, the arrows move a radio group's choice, and
// the focused control is drawn with a mark.
#include "support/FlatUIFixture.h"
#include "support/KeyText.h"

#include "platform/SurfaceHost.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace Keys = platform::KeyCodes;

// A dialog as the program's are laid out, added in an order of its own: two fields one above the
// other, a check box, a radio group of two, and Cancel and OK along the bottom (OK the default).
struct Dialog {
    std::shared_ptr<FlatUIObject> panel = std::make_shared<FlatUIObject>();
    std::shared_ptr<v7Controls::CapsuleButton> ok = Button("OK");
    std::shared_ptr<v7Controls::CapsuleButton> cancel = Button("Cancel");
    std::shared_ptr<FlatUITextField> second = std::make_shared<FlatUITextField>(false);
    std::shared_ptr<FlatUITextField> first = std::make_shared<FlatUITextField>(false);
    std::shared_ptr<FlatUICheckBox> check = std::make_shared<FlatUICheckBox>("Keep", 12);
    std::shared_ptr<FlatUIRadioButton> print = std::make_shared<FlatUIRadioButton>("Print", 12, false, "", 0);
    std::shared_ptr<FlatUIRadioButton> web = std::make_shared<FlatUIRadioButton>("Web", 12, false, "", 0);
    std::vector<std::string> pressed;

    static std::shared_ptr<v7Controls::CapsuleButton> Button(const std::string& caption) {
        auto button = std::make_shared<v7Controls::CapsuleButton>(v7Controls::CapsuleButtonStyle::MediumFill,
                                                                  0x2020C0, 0xFFFFFF);
        button->SetLabel(caption);
        return button;
    }

    explicit Dialog(FlatUIObject& top) {
        panel->Reposition({20, 20, 300, 200});
        panel->SetBackColor(0xF2F2F2);
        panel->SetKeyboardScope(true);
        top.AddChild(panel);
        ok->Reposition({200, 160, 80, 24});
        cancel->Reposition({100, 160, 80, 24});
        second->Reposition({20, 50, 200, 20});
        first->Reposition({20, 20, 200, 20});
        check->Reposition({20, 80, 0, 0});
        print->Reposition({20, 110, 0, 0});
        web->Reposition({120, 110, 0, 0});
        for (const auto& control :
             std::vector<std::shared_ptr<FlatUIObject>>{ok, cancel, second, first, check, print, web})
            panel->AddChild(control);
        ok->Action().Add([this](v7Controls::Button&) { pressed.push_back("OK"); });
        cancel->Action().Add([this](v7Controls::Button&) { pressed.push_back("Cancel"); });
        panel->SetDefaultButton(ok);
    }
};

class KeyboardScopeTest : public FlatUIFixture {
protected:
    // The controls measure their captions as they are made.
    bool gui = (platform::EnsureGuiApplication(), true);
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = MakeRoot(400, 300);
    Dialog dialog{*root->FlatUI()};

    bool Press(char key, platform::ModifierKeys held = {}) {
        return root->Event_KeyDown({std::string(1, key), held});
    }
    std::shared_ptr<FlatUIObject> Focused() { return root->FlatUI()->FocusedObject(); }
};

TEST_F(KeyboardScopeTest, TabGoesRoundTheControlsInReadingOrderAndShiftTabBack) {
    const std::vector<std::shared_ptr<FlatUIObject>> order{
        dialog.first, dialog.second, dialog.check, dialog.print, dialog.web, dialog.cancel, dialog.ok};
    EXPECT_EQ(ScopeKeyboard(*dialog.panel).TabOrder(), order);
    for (std::size_t i = 0; i < order.size() + 1; ++i) {
        EXPECT_TRUE(Press(Keys::kTab));
        EXPECT_EQ(Focused(), order[i % order.size()]) << "Tab " << i + 1;
    }
    EXPECT_TRUE(Press(Keys::kTab, {.Shift = true}));
    EXPECT_EQ(Focused(), order.back()) << "Shift-Tab from the first goes round to the last";

    // Hidden and disabled controls, and a read-only field, are passed by; a nested scope keeps its
    // own controls.
    dialog.second->SetVisible(false);
    dialog.check->SetEnabled(false);
    dialog.first->SetEditable(false);
    auto nested = std::make_shared<FlatUIObject>();
    nested->Reposition({240, 20, 50, 50});
    nested->SetKeyboardScope(true);
    dialog.panel->AddChild(nested);
    auto inner = Dialog::Button("Inner");
    inner->Reposition({0, 0, 40, 20});
    nested->AddChild(inner);
    EXPECT_EQ(
        ScopeKeyboard(*dialog.panel).TabOrder(),
        (std::vector<std::shared_ptr<FlatUIObject>>{dialog.print, dialog.web, dialog.cancel, dialog.ok}));
}

TEST_F(KeyboardScopeTest, ReturnPressesTheFocusedButtonOrElseTheDefaultOne) {
    struct Case {
        const char* focus;
        std::shared_ptr<FlatUIObject> control;
        std::vector<std::string> pressed;
    };
    const std::vector<Case> cases{
        {"nothing", nullptr, {"OK"}},          {"a field", dialog.first, {"OK"}},
        {"a check box", dialog.check, {"OK"}}, {"a radio button", dialog.print, {"OK"}},
        {"Cancel", dialog.cancel, {"Cancel"}}, {"OK", dialog.ok, {"OK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        dialog.pressed.clear();
        if (c.control)
            c.control->SetHasFocus(true);
        else if (const auto focused = Focused())
            focused->SetHasFocus(false);
        EXPECT_TRUE(Press(Keys::kReturn));
        EXPECT_EQ(dialog.pressed, c.pressed);
    }
    // Enter on the number pad is Return; a chord with Return is no Return.
    dialog.pressed.clear();
    dialog.first->SetHasFocus(true);
    EXPECT_TRUE(Press(Keys::kEnter));
    EXPECT_FALSE(Press(Keys::kReturn, {.Command = true}));
    EXPECT_EQ(dialog.pressed, std::vector<std::string>{"OK"});
    // A default button that is hidden is not pressed.
    dialog.ok->SetVisible(false);
    EXPECT_FALSE(Press(Keys::kReturn));
    EXPECT_EQ(dialog.pressed, std::vector<std::string>{"OK"});
}

TEST_F(KeyboardScopeTest, SpaceTogglesTheFocusedChoiceOrPressesTheFocusedButtonAndIsTypedInAField) {
    dialog.check->SetHasFocus(true);
    Press(' ');
    EXPECT_TRUE(dialog.check->Selected());
    Press(' ');
    EXPECT_FALSE(dialog.check->Selected());
    dialog.web->SetHasFocus(true);
    Press(' ');
    EXPECT_TRUE(dialog.web->Selected());
    dialog.cancel->SetHasFocus(true);
    Press(' ');
    EXPECT_EQ(dialog.pressed, std::vector<std::string>{"Cancel"});
    dialog.first->SetHasFocus(true);
    Press('a');
    Press(' ');
    Press('b');
    EXPECT_EQ(dialog.first->Text(), "a b");
}

TEST_F(KeyboardScopeTest, ARadioGroupIsOneTabStopWhoseArrowsMoveTheChoice) {
    dialog.web->SetSelected(true);
    dialog.check->SetHasFocus(true);
    Press(Keys::kTab);
    EXPECT_EQ(Focused(), dialog.web) << "Tab enters the group at its chosen button";
    Press(Keys::kTab);
    EXPECT_EQ(Focused(), dialog.cancel) << "and leaves it at the next Tab";
    dialog.web->SetHasFocus(true);
    for (const char arrow : {Keys::kRight, Keys::kDown}) {
        Press(arrow);
        EXPECT_EQ(Focused(), dialog.print) << "round from the last";
        EXPECT_TRUE(dialog.print->Selected());
        EXPECT_FALSE(dialog.web->Selected());
        Press(Keys::kLeft);
        EXPECT_TRUE(dialog.web->Selected());
    }
}

// The ring lies around the focused control, whatever its kind, and goes with the focus.
TEST_F(KeyboardScopeTest, TheFocusedControlIsDrawnWithARing) {
    constexpr platform::Colour kMark = 0x308DC8;
    const auto markAround = [&](const FlatUIObject& control) {
        const auto shown = PaintRoot(*root);
        const int y = control.AbsoluteTop() + control.Height() / 2;
        int marked = 0;
        for (int x = control.AbsoluteLeft() - 6; x < control.AbsoluteLeft(); ++x)
            marked += shown->Pixel(x, y) == kMark;
        return marked > 0;
    };
    EXPECT_FALSE(markAround(*dialog.cancel));
    dialog.cancel->SetHasFocus(true);
    EXPECT_TRUE(markAround(*dialog.cancel));
    dialog.check->SetHasFocus(true);
    EXPECT_FALSE(markAround(*dialog.cancel));
    EXPECT_TRUE(markAround(*dialog.check));
    dialog.first->SetHasFocus(true);
    EXPECT_TRUE(markAround(*dialog.first));
    EXPECT_FALSE(markAround(*dialog.check));
}

} // namespace

namespace {

// A control whose press opens a scope over the window, as the album list's New Album opens the
// wizard, with the focus on the scope's field.
class Opener : public FlatUIObject {
public:
    std::shared_ptr<FlatUITextField> field;

protected:
    bool Event_MouseDown(const MouseEvent&) override {
        auto scope = std::make_shared<FlatUIObject>();
        scope->Reposition({0, 200, 200, 60});
        scope->SetKeyboardScope(true);
        RecursiveParent()->AddChild(scope);
        field = std::make_shared<FlatUITextField>(false);
        field->Reposition({10, 10, 100, 20});
        scope->AddChild(field);
        ScopeKeyboard(*scope).FocusFirstControl();
        return true;
    }
};

TEST_F(KeyboardScopeTest, AScopeThatAPressOpensKeepsTheFocusItGaveItsFirstControl) {
    auto opener = std::make_shared<Opener>();
    opener->Reposition({350, 10, 40, 40});
    root->FlatUI()->AddChild(opener);
    dialog.cancel->SetHasFocus(true);
    root->Event_MouseDown({360, 20}, false);
    root->Event_MouseUp({360, 20});
    ASSERT_TRUE(opener->field);
    EXPECT_EQ(Focused(), opener->field);
    EXPECT_FALSE(dialog.cancel->HasFocus()) << "what was there before the press still hears of it";
}

// A design behind the dialogs: it takes every key that reaches it, as a designer's hot keys do.
class KeyTakingView : public FlatUIObject {
public:
    std::vector<std::string> keys;

protected:
    bool Event_KeyDown(const KeyEvent& e) override {
        keys.push_back(testsupport::KeyText(e));
        return true;
    }
};

TEST_F(KeyboardScopeTest, KeysTypedForAScopeThatClosedReachNoViewUntilAPressOrTheWindowIsBackInFront) {
    auto view = std::make_shared<KeyTakingView>();
    view->Reposition({0, 0, 400, 300});
    root->FlatUI()->AddChild(view);
    dialog.panel->MoveToTop();
    dialog.ok->SetHasFocus(true);
    dialog.panel->Close();
    Press('n');
    EXPECT_TRUE(view->keys.empty()) << "a key meant for the closed dialog reached the view behind";

    // A press on the view puts the keys back where they work, and so does the window coming to
    // the front again once a message over it was answered.
    root->Event_MouseDown({200, 250}, false);
    root->Event_MouseUp({200, 250});
    Press('n');
    EXPECT_EQ(view->keys, std::vector<std::string>{"n"});

    Dialog again{*root->FlatUI()};
    again.ok->SetHasFocus(true);
    again.panel->Close();
    Press('n');
    EXPECT_EQ(view->keys, std::vector<std::string>{"n"});
    root->WindowActivated();
    Press('n');
    EXPECT_EQ(view->keys, (std::vector<std::string>{"n", "n"}));
}

} // namespace
