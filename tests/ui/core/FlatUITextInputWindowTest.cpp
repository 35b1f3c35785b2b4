// Input-method text in a real window: the desktop's composed and committed text, typed text and
// editing keys reach the focused text-input object through the window's host and the root, and
// nothing does once the object has lost the focus.
#include "ui/core/FlatUITextInputObject.h"

#include "support/FlatUIWindowFixture.h"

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

class FlatUITextInputWindowTest : public FlatUIWindowFixture {
protected:
    void SetUp() override {
        FlatUIWindowFixture::SetUp();
        composer->Reposition({20, 30, 200, 24});
        root->AddChild(composer);
        other->Reposition({20, 100, 50, 50});
        root->AddChild(other);
        ShowWindow();
    }

    std::shared_ptr<ComposingInput> composer = std::make_shared<ComposingInput>();
    std::shared_ptr<FlatUIObject> other = std::make_shared<FlatUIObject>();
};

TEST_F(FlatUITextInputWindowTest, ComposedAndCommittedTextReachesTheFocusedObject) {
    EXPECT_FALSE(input->CommitText("x")); // nothing takes input-method text yet
    composer->SetHasFocus(true);

    EXPECT_TRUE(input->ComposeText("n", 1));
    EXPECT_TRUE(input->ComposeText("ni", 2));
    EXPECT_EQ(composer->text, "ni");
    EXPECT_EQ(composer->marked, (TextRange{0, 2}));
    EXPECT_TRUE(input->CommitText("NI")); // replaces what was composed
    EXPECT_EQ(composer->text, "NI");
    EXPECT_EQ(composer->marked, TextRange{});

    EXPECT_TRUE(input->ComposeText("x", 1));
    EXPECT_TRUE(input->ComposeText("", 0)); // given up
    EXPECT_EQ(composer->text, "NI");

    // The input method places its window at the caret, in the window's coordinates.
    EXPECT_EQ(input->InputMethodCursorRectangle(), (platform::Rect{40, 32, 1, 20}));
}

TEST_F(FlatUITextInputWindowTest, TypedTextAndEditingKeysGoToTheObjectWhileItHasTheFocus) {
    composer->SetHasFocus(true);
    EXPECT_TRUE(input->Type('a'));
    EXPECT_TRUE(input->Type('b', {.shift = true}));
    EXPECT_EQ(composer->text, "aB");
    EXPECT_TRUE(input->PressKey(SpecialKey::Backspace));
    EXPECT_EQ(composer->text, "a");
    EXPECT_TRUE(input->PressKey(SpecialKey::Left)); // refused: a key nobody uses stays here
    EXPECT_EQ(composer->commands, (std::vector<std::string>{"deleteBackward:", "moveLeft:"}));

    other->SetHasFocus(true);
    EXPECT_FALSE(input->CommitText("x"));
    EXPECT_FALSE(input->Type('c'));
    EXPECT_EQ(composer->text, "a");
}

} // namespace
