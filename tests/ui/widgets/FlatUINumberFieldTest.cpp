// The number field: which keys it types, and the number it reports and writes back.
#include "ui/widgets/FlatUINumberField.h"
#include "../FlatUIFixture.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

class NumberFieldTest : public FlatUIFixture {
protected:
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<FlatUINumberField> field = std::make_shared<FlatUINumberField>(false);
    std::vector<double> values;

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
    struct Case {
        const char* typed;
        const char* shown;
        double value;
    };
    const std::vector<Case> cases = {{"007", "7", 7}, {"2.50", "2.5", 2.5}, {"3,5", "3", 3}, {".", "0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText("");
        field->SetHasFocus(true);
        values.clear();
        Type(c.typed);
        field->SetHasFocus(false);
        EXPECT_EQ(field->Text(), c.shown);
        EXPECT_EQ(values, (std::vector<double>{c.value}));
    }
}

TEST_F(NumberFieldTest, ALiveFieldReportsEveryKeyButLeavesTheTextAloneWhileFocused) {
    field->SetLiveUpdate(true);
    Type("1.");
    EXPECT_EQ(field->Text(), "1.");
    EXPECT_EQ(values, (std::vector<double>{1, 1}));
}

} // namespace
