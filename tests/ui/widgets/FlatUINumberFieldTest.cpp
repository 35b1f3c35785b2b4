// The number field: which keys it types, and the number it reports and writes back.
#include "ui/widgets/FlatUINumberField.h"
#include "support/FakeClipboard.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

class NumberFieldTest : public FlatUIFixture {
protected:
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<FlatUINumberField> field = std::make_shared<FlatUINumberField>(false);
    std::vector<double> values;
    testsupport::ScopedFakeClipboard clipboard;

    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot();
        field->Reposition({0, 0, 100, 20});
        root->AddChild(field);
        field->ValueChanged().Add([this](FlatUINumberField&, double v) { values.push_back(v); });
        PaintObject(*field);
        field->SetHasFocus(true);
    }
    void Type(const std::string& keys) {
        for (const char c : keys)
            field->KeyDown(KeyEvent{std::string(1, c), {}});
    }
};

TEST_F(NumberFieldTest, OnlyDigitsAndDecimalSignsAreTyped) {
    Type("1a2.5x,-3 ");
    EXPECT_EQ(field->Text(), "12.5,3");
}

TEST_F(NumberFieldTest, EndingAnEditWritesTheNumbersOwnFormAndReportsIt) {
    // Each edit replaces the field's text "4" with what is typed.
    struct Case {
        const char* typed;
        const char* shown;
        double value;
    };
    const std::vector<Case> cases = {{"007.50", "7.5", 7.5}, {"2.50", "2.5", 2.5},  {"3,5", "3.5", 3.5},
                                     {"12..5", "12", 12},    {",25", "0.25", 0.25}, {".", "4", 4},
                                     {"\b", "4", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetHasFocus(false);
        field->SetText("4");
        field->SetHasFocus(true);
        field->SelectAll();
        values.clear();
        Type(c.typed);
        field->SetHasFocus(false);
        EXPECT_EQ(field->Text(), c.shown);
        EXPECT_EQ(values, (std::vector<double>{c.value}));
    }
}

TEST_F(NumberFieldTest, PastedTextWithoutANumberRestoresTheLastValue) {
    Type("25");
    field->SetHasFocus(false);
    field->SetHasFocus(true);
    field->SelectAll();
    clipboard->text = "abc";
    field->KeyDown(KeyEvent{"v", {GlobalDefs::EnumKeyboardModifier::Command}});
    EXPECT_EQ(field->Text(), "abc");
    field->SetHasFocus(false);
    EXPECT_EQ(field->Text(), "25");
    EXPECT_EQ(values, (std::vector<double>{25, 25}));
}

TEST_F(NumberFieldTest, ALiveFieldReportsEveryKeyButLeavesTheTextAloneWhileFocused) {
    field->SetLiveUpdate(true);
    Type("1.");
    EXPECT_EQ(field->Text(), "1.");
    EXPECT_EQ(values, (std::vector<double>{1, 1}));
}

} // namespace
