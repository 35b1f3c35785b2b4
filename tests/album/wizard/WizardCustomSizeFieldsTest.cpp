// The custom size fields: the rows a wizard step builds into its latest radio choice, what each
// edit stores, and how a change of units converts the row and its linked single-page row.
#include "album/wizard/WizardCustomSizeUIController.h"
#include "album/wizard/WizardSize.h"
#include "modules/wizard/WizardStepBase.h"
#include "platform/GuiSession.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUINumberField.h"
#include "ui/widgets/FlatUIPopupMenu.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class CustomSizeFieldsTest : public testing::Test {
protected:
    CustomSizeFieldsTest() {
        platform::EnsureGuiApplication();
        step->Reposition({0, 0, 700, 600});
        step->AddRadioChoice("Spreads Only", "", "Enter your spread size.", nullptr, nullptr);
    }

    FlatUIObject& Panel() { return *step->LastRadioChoice(); }

    template <typename T> std::vector<std::shared_ptr<T>> ChildrenAt(int top) {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : Panel().Children())
            if (auto typed = std::dynamic_pointer_cast<T>(child); typed && child->Top() == top)
                found.push_back(typed);
        return found;
    }
    // The number fields and the labels of the row at `top`, left to right as built.
    std::vector<std::shared_ptr<FlatUINumberField>> Fields(int top) {
        return ChildrenAt<FlatUINumberField>(top);
    }
    std::vector<std::shared_ptr<FlatUILabel>> Labels(int top) { return ChildrenAt<FlatUILabel>(top); }
    std::shared_ptr<FlatUIPopupMenu> Popup(int top) {
        auto popups = ChildrenAt<FlatUIPopupMenu>(top);
        return popups.empty() ? nullptr : popups.front();
    }

    std::shared_ptr<WizardStepBase> step = std::make_shared<WizardStepBase>();
};

TEST_F(CustomSizeFieldsTest, RowsPlaceTheirFieldsByWhatTheSizeHas) {
    struct Case {
        std::string label;
        WizardSize size;
        std::vector<int> fieldLefts; // width, height, DPI
        std::vector<int> labelLefts; // caption, "X", "@"
        int popupLeft;               // -1: no popup
    };
    const std::vector<Case> cases = {
        {"Spread:", {20, 10, 300, "Inches"}, {105, 175, 255}, {5, 155, 230}, 325},
        {"", {20, 10, 300, "Inches"}, {5, 75, 155}, {55, 130}, 225},
        {"Cover:", {20, 10, WizardSize::kNoDPI, "Inches"}, {105, 175}, {5, 155}, 235},
        {"", {20, 10, WizardSize::kNoDPI, "Inches"}, {5, 75}, {55}, 135},
        {"Single Page:", {10, 10, WizardSize::kNoDPI, WizardSize::kNoUnits}, {105, 175}, {5, 155}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label + " dpi " + std::to_string(c.size.DPI) + " " + c.size.Units);
        step = std::make_shared<WizardStepBase>();
        step->AddRadioChoice("Choice", "", "Text.", nullptr, nullptr);
        const int top = step->SubLayoutY();
        WizardCustomSizeUIController::AddRow(*step, c.label, std::make_shared<WizardSize>(c.size), nullptr);

        std::vector<int> fieldLefts, labelLefts;
        for (const auto& field : Fields(top))
            fieldLefts.push_back(field->Left());
        for (const auto& label : Labels(top))
            labelLefts.push_back(label->Left());
        EXPECT_EQ(fieldLefts, c.fieldLefts);
        EXPECT_EQ(labelLefts, c.labelLefts);
        const auto popup = Popup(top);
        EXPECT_EQ(popup ? popup->Left() : -1, c.popupLeft);
    }
}

TEST_F(CustomSizeFieldsTest, AnEmptySizeShowsCueTextsAndNoUnitsChosen) {
    const int top = step->SubLayoutY();
    auto controller =
        WizardCustomSizeUIController::AddRow(*step, "", std::make_shared<WizardSize>(0, 0, 0, ""), nullptr);
    ASSERT_TRUE(controller);
    const auto fields = Fields(top);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->CueText(), "Width");
    EXPECT_EQ(fields[1]->CueText(), "Height");
    EXPECT_EQ(fields[2]->CueText(), "DPI");
    for (const auto& field : fields) {
        EXPECT_EQ(field->Text(), "");
        EXPECT_TRUE(field->LiveUpdate());
    }
    const auto popup = Popup(top);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->List(), (std::vector<std::string>{"Inches", "Millimeters", "Pixels"}));
    EXPECT_EQ(popup->CueText(), "Units");
    EXPECT_EQ(popup->ListIndex(), -1);
}

TEST_F(CustomSizeFieldsTest, AFilledSizeShowsItsNumbersAndUnits) {
    const int top = step->SubLayoutY();
    WizardCustomSizeUIController::AddRow(*step, "Spread:", std::make_shared<WizardSize>(11.5, 8, 300, "MM"),
                                         nullptr);
    const auto fields = Fields(top);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->Text(), "11.5");
    EXPECT_EQ(fields[1]->Text(), "8");
    EXPECT_EQ(fields[2]->Text(), "300");
    EXPECT_EQ(Popup(top)->ListIndex(), 1);
    EXPECT_EQ(Labels(top).front()->Text(), "Spread:");
    EXPECT_EQ(Labels(top).front()->TextAlign(), FlatUILabel::Alignment::Right);
}

TEST_F(CustomSizeFieldsTest, AnEntryGrowsTheChoice) {
    const int choiceHeight = Panel().Height();
    const int top = step->SubLayoutY();
    auto spread = std::make_shared<WizardSize>(20, 10, 300, "Inches");
    auto single = std::make_shared<WizardSize>(10, 10, WizardSize::kNoDPI, WizardSize::kNoUnits);
    WizardCustomSizeUIController::AddEntry(*step, "Spread:", spread, "Single Page:", single);

    EXPECT_EQ(step->SubLayoutY(), top + 80);
    EXPECT_EQ(Panel().Height(), top + 80);
    EXPECT_GT(Panel().Height(), choiceHeight);
    EXPECT_EQ(step->LayoutY(), Panel().Bottom() + 20);
    EXPECT_EQ(Fields(top).size() + Fields(top + 40).size(), 5u);
    EXPECT_FALSE(Popup(top + 40));
}

TEST_F(CustomSizeFieldsTest, EditsAreStoredAsTheyAreTyped) {
    const int top = step->SubLayoutY();
    auto size = std::make_shared<WizardSize>(0, 0, 0, "Inches");
    WizardCustomSizeUIController::AddRow(*step, "", size, nullptr);
    auto fields = Fields(top);
    fields[0]->ValueChanged().Raise(*fields[0], 12.25);
    fields[1]->ValueChanged().Raise(*fields[1], 8);
    fields[2]->ValueChanged().Raise(*fields[2], 300.7);
    EXPECT_DOUBLE_EQ(size->Width, 12.25);
    EXPECT_DOUBLE_EQ(size->Height, 8);
    EXPECT_EQ(size->DPI, 300);

    fields[2]->ValueChanged().Raise(*fields[2], 1e20);
    EXPECT_EQ(size->DPI, std::numeric_limits<int>::max());
}

TEST_F(CustomSizeFieldsTest, AChangeOfUnitsConvertsTheRowToHundredths) {
    struct Case {
        WizardSize size;
        std::string units;
        double width, height;
        std::string widthText, heightText;
    };
    const std::vector<Case> cases = {
        {{8.5, 11, 300, "Inches"}, "Millimeters", 215.9, 279.4, "215.9", "279.4"},
        {{8.5, 11, 300, "Inches"}, "Pixels", 2550, 3300, "2550", "3300"},
        {{210, 297, 300, "Millimeters"}, "Inches", 8.27, 11.69, "8.27", "11.69"},
        // The units already shown: the numbers are only rounded.
        {{8.333, 4.2, 72, "Inches"}, "Inches", 8.33, 4.2, "8.33", "4.2"},
        // No units yet: the typed numbers are kept.
        {{12.346, 9, 300, ""}, "Inches", 12.35, 9, "12.35", "9"},
        // Pixels without a resolution have no length: the numbers stay.
        {{2550, 3300, 0, "Pixels"}, "Inches", 2550, 3300, "2550", "3300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.Units + " to " + c.units);
        step = std::make_shared<WizardStepBase>();
        step->AddRadioChoice("Choice", "", "Text.", nullptr, nullptr);
        const int top = step->SubLayoutY();
        auto size = std::make_shared<WizardSize>(c.size);
        WizardCustomSizeUIController::AddRow(*step, "", size, nullptr);
        auto popup = Popup(top);
        popup->Change().Raise(*popup, c.units);

        EXPECT_NEAR(size->Width, c.width, 1e-9);
        EXPECT_NEAR(size->Height, c.height, 1e-9);
        EXPECT_EQ(size->Units, c.units);
        EXPECT_EQ(Fields(top)[0]->Text(), c.widthText);
        EXPECT_EQ(Fields(top)[1]->Text(), c.heightText);
    }
}

TEST_F(CustomSizeFieldsTest, TheLinkedSinglePageConvertsWithTheSpread) {
    const int top = step->SubLayoutY();
    auto spread = std::make_shared<WizardSize>(20, 10, 300, "Inches");
    auto single = std::make_shared<WizardSize>(10, 10, WizardSize::kNoDPI, WizardSize::kNoUnits);
    WizardCustomSizeUIController::AddEntry(*step, "Spread:", spread, "Single Page:", single);
    auto popup = Popup(top);
    popup->Change().Raise(*popup, "Pixels");

    EXPECT_DOUBLE_EQ(spread->Width, 6000);
    EXPECT_DOUBLE_EQ(single->Width, 3000);
    EXPECT_DOUBLE_EQ(single->Height, 3000);
    EXPECT_EQ(single->Units, WizardSize::kNoUnits);
    EXPECT_EQ(single->DPI, WizardSize::kNoDPI);
    EXPECT_EQ(Fields(top + 40)[0]->Text(), "3000");

    popup->Change().Raise(*popup, "Millimeters");
    EXPECT_DOUBLE_EQ(spread->Width, 508);
    EXPECT_DOUBLE_EQ(single->Height, 254);
    EXPECT_EQ(spread->Units, "Millimeters");
}

TEST_F(CustomSizeFieldsTest, ARowNeedsARadioChoice) {
    auto bare = std::make_shared<WizardStepBase>();
    EXPECT_THROW(WizardCustomSizeUIController::AddRow(*bare, "", std::make_shared<WizardSize>(), nullptr),
                 std::logic_error);
}

TEST(WizardSizeTest, KeepsMillimetersUnderTheirLongName) {
    EXPECT_EQ(WizardSize(1, 1, 300, "MM").Units, "Millimeters");
    EXPECT_EQ(WizardSize(1, 1, 300, "Pixels").Units, "Pixels");
    EXPECT_FALSE(WizardSize(1, 1, -1, "nil").HasOwnUnits());
}

} // namespace
