// The radio button: its sizes, the group its parent makes, the order of storing and reporting a
// selection, the inline text field and the drawing of the circle.
#include "ui/controls/FlatUIRadioButton.h"
#include "ControlTestSupport.h"
#include "core/extensions/TextPictures.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FlatUIRadioButtonTest : public FlatUIFixture {
protected:
    // A bare 16-pixel button at (left, 0), added to `parent` when given.
    std::shared_ptr<FlatUIRadioButton> Make(const std::string& name, int left,
                                            const std::shared_ptr<FlatUIObject>& parent) {
        auto button = std::make_shared<FlatUIRadioButton>(16);
        button->SetLeft(left);
        button->SelectedEvent().Add([this, name](FlatUIRadioButton&) { raised.push_back(name); });
        if (parent)
            parent->AddChild(button);
        return button;
    }
    std::shared_ptr<FlatUIObject> NewParent() {
        auto parent = std::make_shared<FlatUIObject>();
        parent->Reposition({0, 0, 200, 100});
        return parent;
    }
    std::vector<std::string> raised;
};

TEST_F(FlatUIRadioButtonTest, TheSizesFollowTheConstruction) {
    const auto bare = std::make_shared<FlatUIRadioButton>(16);
    EXPECT_EQ(bare->Bounds(), (platform::Rect{0, 0, 16, 16}));
    EXPECT_EQ(bare->Diameter(), 16);

    const int labelWidth = static_cast<int>(12 + Extensions::StringWidth("Custom") + 10);
    const auto labelled = std::make_shared<FlatUIRadioButton>("Custom", 12, false, "", 0);
    EXPECT_EQ(labelled->Width(), labelWidth);
    EXPECT_EQ(labelled->Height(), 12);
    EXPECT_EQ(labelled->Diameter(), 12);

    const auto withField = std::make_shared<FlatUIRadioButton>("Custom", 12, true, "Name", 300);
    EXPECT_EQ(withField->Width(), labelWidth + 300);
    EXPECT_EQ(withField->Height(), 30);
    EXPECT_EQ(withField->TextInput()->CueText(), "Name");
    EXPECT_EQ(withField->TextInput()->Height(), 20);
    const auto tall = std::make_shared<FlatUIRadioButton>("Custom", 40, true, "", 100);
    EXPECT_EQ(tall->Height(), 40);
    EXPECT_EQ(tall->Diameter(), 12) << "the labelled button keeps its 12-pixel circle";
}

TEST_F(FlatUIRadioButtonTest, PressingOneOfThreeClearsTheOthersAndReportsOnceOnItAlone) {
    const auto parent = NewParent();
    const auto first = Make("first", 0, parent);
    const auto second = Make("second", 20, parent);
    const auto third = Make("third", 40, parent);
    first->SetSelected(true);
    raised.clear();
    Click(*parent, {25, 5});
    EXPECT_EQ(raised, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(first->Selected());
    EXPECT_TRUE(second->Selected());
    EXPECT_FALSE(third->Selected());
    Click(*parent, {25, 5});
    EXPECT_EQ(raised.size(), 1u) << "pressing the selected button again changes nothing";
}

TEST_F(FlatUIRadioButtonTest, TheSelectionIsStoredBeforeItIsReported) {
    const auto parent = NewParent();
    const auto first = Make("first", 0, parent);
    const auto second = Make("second", 20, parent);
    first->SetSelected(true);
    bool senderSelected = false;
    bool otherSelected = true;
    second->SelectedEvent().Add([&](FlatUIRadioButton& sender) {
        senderSelected = sender.Selected();
        otherSelected = first->Selected();
    });
    second->SetSelected(true);
    EXPECT_TRUE(senderSelected);
    EXPECT_FALSE(otherSelected);
}

TEST_F(FlatUIRadioButtonTest, ButtonsOfDifferentParentsDoNotAffectEachOther) {
    const auto window = NewParent();
    const auto left = NewParent();
    const auto right = NewParent();
    window->AddChild(left);
    window->AddChild(right);
    const auto a = Make("a", 0, left);
    const auto b = Make("b", 0, right);
    a->SetSelected(true);
    b->SetSelected(true);
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(b->Selected());
}

TEST_F(FlatUIRadioButtonTest, ASelectionWithoutAParentIsStoredSilentlyAndKeptWhenAdded) {
    const auto first = Make("first", 0, nullptr);
    const auto second = Make("second", 20, nullptr);
    first->SetSelected(true);
    second->SetSelected(true);
    EXPECT_TRUE(raised.empty());
    const auto parent = NewParent();
    parent->AddChild(first);
    parent->AddChild(second);
    EXPECT_TRUE(first->Selected());
    EXPECT_TRUE(second->Selected());
    Click(*parent, {5, 5});
    EXPECT_TRUE(raised.empty()) << "pressing a selected button changes nothing";
    const auto third = Make("third", 40, parent);
    third->SetSelected(true);
    EXPECT_FALSE(first->Selected());
    EXPECT_FALSE(second->Selected());
    EXPECT_EQ(raised, (std::vector<std::string>{"third"}));
    third->SetSelected(false);
    EXPECT_EQ(raised.size(), 1u) << "clearing never reports";
}

TEST_F(FlatUIRadioButtonTest, TheInlineFieldSitsBesideTheCircleAndSelectsItsOptionOnFocus) {
    const auto parent = NewParent();
    auto option = std::make_shared<FlatUIRadioButton>("Other", 12, true, "", 100);
    option->SelectedEvent().Add([this](FlatUIRadioButton&) { raised.push_back("other"); });
    parent->AddChild(option);
    parent->AddChild(option); // opened again: still one handler on the field
    EXPECT_EQ(option->TextInput()->Bounds(), (platform::Rect{option->BaseWidth() + 5, -5, 100, 20}));
    option->TextInput()->SetHasFocus(true);
    EXPECT_TRUE(option->Selected());
    EXPECT_EQ(raised, (std::vector<std::string>{"other"}));
    option->SetText("42");
    EXPECT_EQ(option->Text(), "42");

    const auto plain = std::make_shared<FlatUIRadioButton>("Plain", 12, false, "", 0);
    plain->SetText("ignored");
    EXPECT_EQ(plain->Text(), "");
}

TEST_F(FlatUIRadioButtonTest, TheCircleIsOutlinedFilledWhiteAndDottedByState) {
    auto button = std::make_shared<FlatUIRadioButton>("Label", 12, false, "", 0);
    button->SetForeColor(0x222222);
    const auto parent = NewParent();
    parent->AddChild(button);
    auto g = PaintObject(*button);
    ASSERT_EQ(g->calls.size(), 3u) << "label, outline and disc; no dot";
    EXPECT_EQ(g->calls[0].args, (std::vector<int>{17, 12, 0, 0}));
    EXPECT_EQ(g->calls[0].colour, 0x222222u);
    EXPECT_EQ(g->calls[1].name, "DrawOval");
    EXPECT_EQ(g->calls[2].colour, 0xFFFFFFu);

    parent->MouseMove({{3, 3}});
    EXPECT_EQ(PaintObject(*button)->calls.back().colour, 0xB3B3B3u);
    button->SetSelected(true);
    button->SetEnabled(false);
    g = PaintObject(*button);
    EXPECT_EQ(g->calls[0].colour, 0xAAAAAAu) << "a disabled label";
    EXPECT_EQ(g->calls[1].colour, 0xAAAAAAu) << "a disabled outline";
    EXPECT_EQ(g->calls.back().args, (std::vector<int>{3, 3, 6, 6}));
    EXPECT_EQ(g->calls.back().colour, 0x535353u) << "the dot of a disabled selected button";

    const auto large = Make("large", 100, parent);
    large->SetSelected(true);
    EXPECT_EQ(PaintObject(*large)->calls.back().args, (std::vector<int>{4, 4, 8, 8}));
}

} // namespace
