// The labelled text input: its layout with and without the override option, and the switch
// between the default text and the user's own.
#include "ui/controls/TextInputUserControl.h"
#include "ControlTestSupport.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

namespace {

class TextInputUserControlTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot(600, 400);
    }
    void Open(const std::shared_ptr<TextInputUserControl>& control) {
        control->Reposition({10, 10, 400, -1});
        root->AddChild(control);
    }
    static std::shared_ptr<FlatUITextField> Field(const TextInputUserControl& control) {
        for (const auto& child : control.Children())
            if (auto field = std::dynamic_pointer_cast<FlatUITextField>(child))
                return field;
        return nullptr;
    }
    static void Type(FlatUITextField& field, const std::string& text) {
        field.SetHasFocus(true);
        field.SetSelStart(static_cast<int>(field.Text().size()));
        for (const char c : text)
            field.KeyDown(KeyEvent{std::string(1, c), {}});
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
};

TEST_F(TextInputUserControlTest, WithoutADefaultTheFieldEditsTheUsersTextUnderTheTitle) {
    const auto control = std::make_shared<TextInputUserControl>("Project name", "Wedding");
    EXPECT_EQ(control->Text(), "") << "nothing before opening";
    Open(control);
    EXPECT_EQ(control->Height(), 80);
    EXPECT_EQ(control->OverrideOption(), nullptr);
    const auto field = Field(*control);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Bounds(), (platform::Rect{12, 30, 376, 30}));
    EXPECT_EQ(control->Text(), "Wedding");
    Type(*field, "s");
    EXPECT_EQ(control->Text(), "Weddings");
    EXPECT_EQ(PaintObject(*control)->CallsNamed("DrawLine").back().args, (std::vector<int>{5, 70, 395, 70}));
}

TEST_F(TextInputUserControlTest, WithADefaultTheTickedOptionShowsItReadOnly) {
    const auto control =
        std::make_shared<TextInputUserControl>("Folder", "Use the album's name", "Smith Album", "");
    Open(control);
    EXPECT_EQ(control->Height(), 110);
    const auto option = control->OverrideOption();
    ASSERT_TRUE(option);
    EXPECT_TRUE(option->Selected());
    EXPECT_EQ(option->Bounds().Left, 12);
    EXPECT_EQ(option->Bounds().Top, 35);
    EXPECT_EQ(option->TextPlacement(), FlatUICheckBox::TextPlacementEnum::TextRight);
    const auto field = Field(*control);
    EXPECT_EQ(field->Top(), 60);
    EXPECT_EQ(control->Text(), "Smith Album");
    Type(*field, "x");
    EXPECT_EQ(control->Text(), "Smith Album");
}

TEST_F(TextInputUserControlTest, TheUsersTextComesBackAfterTickingAndUnticking) {
    const auto control =
        std::make_shared<TextInputUserControl>("Folder", "Use the album's name", "Smith Album", "");
    Open(control);
    const auto option = control->OverrideOption();
    const auto field = Field(*control);
    option->SetSelected(false);
    EXPECT_TRUE(field->Editable());
    EXPECT_EQ(control->Text(), "");
    Type(*field, "Mine");
    option->SetSelected(true);
    EXPECT_EQ(control->Text(), "Smith Album");
    EXPECT_FALSE(field->Editable());
    option->SetSelected(false);
    EXPECT_EQ(control->Text(), "Mine");
}

TEST_F(TextInputUserControlTest, AnEmptyDefaultGivesNoOptionAndTheOptionKeepsItsColour) {
    const auto plain = std::make_shared<TextInputUserControl>("Resolution", "", "", "300");
    Open(plain);
    EXPECT_EQ(plain->Height(), 110);
    EXPECT_EQ(plain->OverrideOption(), nullptr);
    EXPECT_EQ(Field(*plain)->Top(), 30);

    const auto control = std::make_shared<TextInputUserControl>("Folder", "Use the name", "Smith", "");
    Open(control);
    control->SetTextColor(0xFF0000);
    EXPECT_EQ(control->OverrideOption()->TextColor(), 0x000000u);
    EXPECT_EQ(PaintObject(*control)->CallsNamed("DrawString").at(0).colour, 0xFF0000u);
    root->AddChild(control); // opened again: still one field and one option
    EXPECT_EQ(control->Children().size(), 2u);
}

} // namespace
