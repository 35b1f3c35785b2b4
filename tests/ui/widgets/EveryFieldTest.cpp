// What every kind of field answers alike: Ctrl+A (Command-A) and Meta+A (Control-A) select its
// whole text and type nothing into it, wherever the caret stood.
#include "TextFieldFixture.h"
#include "ui/widgets/FlatUIDynamicLabel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

namespace {

template <typename Field> class EveryField : public TextFieldFixture<Field> {
protected:
    void SetUp() override { this->SetUpField(200, 40); }
};

using Fields = ::testing::Types<FlatUITextField, FlatUIDynamicLabel, FlatUIMultiLineTextField>;
TYPED_TEST_SUITE(EveryField, Fields);

TYPED_TEST(EveryField, SelectAllSelectsTheWholeTextAndTypesNothing) {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    for (const auto held : {Modifier::Command, Modifier::Control}) {
        this->Focus("Lounge");
        this->Select(0, 0);
        EXPECT_TRUE(this->Key("a", {held}));
        EXPECT_EQ(this->field->Text(), "Lounge");
        EXPECT_EQ(this->field->SelText(), "Lounge");
        EXPECT_TRUE(this->Key("A", {held, Modifier::Shift}));
        EXPECT_EQ(this->field->Text(), "Lounge");
    }
}

} // namespace
