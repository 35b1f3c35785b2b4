// The basic widgets in a real window under an X server, driven by the desktop's own input events:
// typing into a text field, dragging a slider's ball and a scroll bar's slider, and what the
// window shows afterwards.
#include "platform/Clipboard.h"
#include "platform/Picture.h"
#include "support/FlatUIWindowFixture.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"
#include "ui/widgets/FlatUISlider.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <string>

using platform::Point;

namespace {

constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kDark = 0x333333;

class Panel : public FlatUIObject {
public:
    explicit Panel(platform::Colour colour) { SetBackColor(colour); }
};

class FlatUIWidgetsWindow : public FlatUIWindowFixture {
protected:
    void SetUp() override {
        FlatUIWindowFixture::SetUp();
        root->FlatUI()->SetBackColor(kWhite);

        label = std::make_shared<FlatUILabel>("Nothing yet", 14, "");
        label->SetLeft(10);
        label->SetTop(10);
        root->AddChild(label);
        field = std::make_shared<FlatUITextField>(true);
        field->Reposition({10, 40, 200, 24});
        field->SetTextSize(14);
        field->SetLiveUpdate(true);
        field->TextChanged().Add([this](FlatUITextField&, const std::string& text) { label->SetText(text); });
        root->AddChild(field);
        slider = std::make_shared<FlatUISlider>();
        slider->Reposition({10, 80, 200, 20});
        slider->SetValue(50);
        slider->ValueChanged().Add(
            [this](FlatUISlider&, int value) { label->SetText(std::to_string(value)); });
        root->AddChild(slider);
        list = std::make_shared<Panel>(0xEEEEEE);
        list->Reposition({10, 120, 200, 100});
        for (int i = 0; i < 4; ++i) {
            auto row = std::make_shared<Panel>(i % 2 ? 0x63A7C1 : 0xE25F21);
            row->Reposition({0, i * 50, 200, 50});
            list->AddChild(row);
        }
        list->SetConstrainChildren(true);
        root->AddChild(list);
        bar = std::make_shared<FlatUIScrollbar>();
        bar->Reposition({0, 0, 15, 100});
        root->AddChild(bar);
        bar->SetControlledObject(list);

        ShowWindow();
    }

    platform::Colour Shown(int x, int y) {
        testsupport::ProcessDesktopEvents();
        const auto shown = control->Grab();
        const int scale = static_cast<int>(control->DevicePixelRatio());
        return shown->Pixel(x * scale, y * scale) & 0xFFFFFF;
    }

    std::shared_ptr<FlatUILabel> label;
    std::shared_ptr<FlatUITextField> field;
    std::shared_ptr<FlatUISlider> slider;
    std::shared_ptr<Panel> list;
    std::shared_ptr<FlatUIScrollbar> bar;
};

TEST_F(FlatUIWidgetsWindow, TypingIntoTheFieldEditsItsTextAndTheLabelShowsIt) {
    input->Click({100, 52});
    ASSERT_TRUE(field->HasFocus());
    for (const char c : std::string("Hello"))
        EXPECT_TRUE(input->Type(c));
    EXPECT_TRUE(input->PressKey(testsupport::SpecialKey::Backspace));
    EXPECT_TRUE(input->Type('p', {.shift = true}));
    EXPECT_EQ(field->Text(), "HellP");
    EXPECT_EQ(label->Text(), "HellP");
    EXPECT_FALSE(input->PressKey(testsupport::SpecialKey::Escape)); // types nothing
    EXPECT_EQ(field->Text(), "HellP");
    // The label has grown to its new text and shows it in black.
    bool inked = false;
    for (int x = label->Left(); x < label->Right() && !inked; ++x)
        for (int y = label->Top(); y < label->Bottom() && !inked; ++y)
            inked = Shown(x, y) == 0x000000;
    EXPECT_TRUE(inked);
}

TEST_F(FlatUIWidgetsWindow, CopyAndPasteGoThroughTheDesktopClipboard) {
    input->Click({100, 52});
    for (const char c : std::string("abc"))
        input->Type(c);
    input->Type('a', {.ctrl = true}); // Command is Ctrl on this desktop; A is not a field command
    field->SelectAll();
    EXPECT_TRUE(input->Type('c', {.ctrl = true}));
    EXPECT_EQ(platform::Clipboard().Text(), "abc");
    for (int i = 0; i < 3; ++i) // from the caret at the selection's start to the end
        EXPECT_TRUE(input->PressKey(testsupport::SpecialKey::Right));
    EXPECT_TRUE(input->Type('v', {.ctrl = true}));
    EXPECT_EQ(field->Text(), "abcabc");
}

TEST_F(FlatUIWidgetsWindow, DraggingTheSlidersBallChangesItsValueAndMovesTheBall) {
    EXPECT_EQ(Shown(10 + 100, 90), kDark); // the ball at 90..110 on the slider
    input->Press({10 + 95, 90});
    input->Move({10 + 95 + 9, 90}, true);
    input->Move({10 + 95 + 18, 90}, true);
    input->Release({10 + 95 + 18, 90});
    EXPECT_EQ(slider->Value(), 60);
    EXPECT_EQ(label->Text(), "60");
    EXPECT_EQ(Shown(10 + 108 + 10, 90), kDark);
    EXPECT_EQ(Shown(10 + 92, 90 - 8), kWhite);
}

TEST_F(FlatUIWidgetsWindow, DraggingTheScrollBarScrollsTheObjectItControls) {
    EXPECT_EQ(bar->Bounds(), (platform::Rect{210, 120, 15, 100}));
    EXPECT_EQ(bar->Maximum(), 100); // four rows of 50 in a page of 100
    EXPECT_EQ(Shown(100, 125), 0xE25F21u);
    input->Press({217, 130}); // on the 50-pixel slider
    input->Move({217, 155}, true);
    input->Move({217, 180}, true);
    input->Release({217, 180});
    EXPECT_EQ(bar->Value(), 100);
    EXPECT_EQ(list->ScrollY(), 100);
    EXPECT_EQ(Shown(100, 125), 0xE25F21u); // the third row now at the top
    EXPECT_EQ(Shown(100, 175), 0x63A7C1u);
    EXPECT_EQ(Shown(217, 200), kDark); // the slider at the bottom
    input->Wheel({100, 150}, 0, 120);  // a notch away from the user: back up the desktop's three lines
    EXPECT_EQ(bar->Value(), 100 - 3 * bar->LineStep());
}

} // namespace
