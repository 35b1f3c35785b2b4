// Input-method text in a real window: the desktop's composed and committed text, typed text and
// editing keys reach the focused text-input object through the window's host and the root, and
// nothing does once the object has lost the focus.
#include "ui/core/FlatUITextInputObject.h"

#include "platform/GuiSession.h"
#include "platform/SurfaceControl.h"
#include "platform/Window.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::TextRange;
using testsupport::SpecialKey;

// A one-line text of ASCII characters that composes and commits input-method text and performs
// Backspace as its command, drawn 10 pixels a character.
class ComposingInput : public FlatUITextInputObject {
public:
    std::string text;
    int caret = 0;
    TextRange marked;
    std::vector<std::string> commands;

    bool DoCommand(const std::string& command) override {
        commands.push_back(command);
        if (command != platform::TextInputCommands::kDeleteBackward || caret == 0)
            return false;
        Replace({caret - 1, 1}, "");
        return true;
    }
    void DiscardIncompleteText() override {
        Replace(marked, "");
        marked = {};
    }
    TextRange GetIncompleteTextRange() override { return marked; }
    TextRange GetSelectedRange() override { return {caret, 0}; }
    platform::Rect GetRectForRange(TextRange& range) override { return {range.Location * 10, 2, 1, 20}; }
    std::string GetTextForRange(const TextRange& range) override {
        return text.substr(range.Location, range.Length);
    }
    int GetTextLength() override { return static_cast<int>(text.size()); }
    bool IsEditable() override { return true; }
    void InsertText(const std::string& inserted, const TextRange& range) override {
        Replace(range, inserted);
        marked = {};
    }
    void SetIncompleteText(const std::string& composed, const TextRange& replacement,
                           const TextRange& selection) override {
        Replace(replacement, composed);
        marked = {replacement.Location, static_cast<int>(composed.size())};
        caret = replacement.Location + selection.Location;
    }

private:
    void Replace(const TextRange& range, const std::string& with) {
        text.replace(range.Location, range.Length, with);
        caret = range.Location + static_cast<int>(with.size());
    }
};

class FlatUITextInputWindowTest : public testing::Test {
protected:
    void SetUp() override {
        platform::EnsureGuiApplication();
        window = std::make_unique<platform::Window>();
        window->SetTitle(title);
        window->Resize(400, 300);
        auto surface = std::make_unique<platform::SurfaceControl>();
        auto* control = surface.get();
        root = FlatUIRoot::FlatUIRoot::Create(std::move(surface));
        input->Reposition({20, 30, 200, 24});
        root->AddChild(input);
        other->Reposition({20, 100, 50, 50});
        root->AddChild(other);
        control->EmbedWithin(*window, {0, 0, 400, 300});
        window->Show();
        desktop = std::make_unique<testsupport::SyntheticInput>(title);
    }

    const std::string title =
        "Text input " + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<platform::Window> window;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<ComposingInput> input = std::make_shared<ComposingInput>();
    std::shared_ptr<FlatUIObject> other = std::make_shared<FlatUIObject>();
    std::unique_ptr<testsupport::SyntheticInput> desktop;
};

TEST_F(FlatUITextInputWindowTest, ComposedAndCommittedTextReachesTheFocusedObject) {
    EXPECT_FALSE(desktop->CommitText("x")); // nothing takes input-method text yet
    input->SetHasFocus(true);

    EXPECT_TRUE(desktop->ComposeText("n", 1));
    EXPECT_TRUE(desktop->ComposeText("ni", 2));
    EXPECT_EQ(input->text, "ni");
    EXPECT_EQ(input->marked, (TextRange{0, 2}));
    EXPECT_TRUE(desktop->CommitText("NI")); // replaces what was composed
    EXPECT_EQ(input->text, "NI");
    EXPECT_EQ(input->marked, TextRange{});

    EXPECT_TRUE(desktop->ComposeText("x", 1));
    EXPECT_TRUE(desktop->ComposeText("", 0)); // given up
    EXPECT_EQ(input->text, "NI");

    // The input method places its window at the caret, in the window's coordinates.
    EXPECT_EQ(desktop->InputMethodCursorRectangle(), (platform::Rect{40, 32, 1, 20}));
}

TEST_F(FlatUITextInputWindowTest, TypedTextAndEditingKeysGoToTheObjectWhileItHasTheFocus) {
    input->SetHasFocus(true);
    EXPECT_TRUE(desktop->Type('a'));
    EXPECT_TRUE(desktop->Type('b', {.shift = true}));
    EXPECT_EQ(input->text, "aB");
    EXPECT_TRUE(desktop->PressKey(SpecialKey::Backspace));
    EXPECT_EQ(input->text, "a");
    EXPECT_TRUE(desktop->PressKey(SpecialKey::Left)); // refused: a key nobody uses stays here
    EXPECT_EQ(input->commands, (std::vector<std::string>{"deleteBackward:", "moveLeft:"}));

    other->SetHasFocus(true);
    EXPECT_FALSE(desktop->CommitText("x"));
    EXPECT_FALSE(desktop->Type('c'));
    EXPECT_EQ(input->text, "a");
}

} // namespace
