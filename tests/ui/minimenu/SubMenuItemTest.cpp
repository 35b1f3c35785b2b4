// The rows of the mini menu's drop-down: the base every row shares (opening, background,
// builders of the standard widgets) and the text-choice button (acting on the press, painting
// its caption and hover look).
#include "MiniMenuTestRows.h"
#include "core/types/FException.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"
#include "ui/minimenu/SubMenuButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

namespace {

class SubMenuItemTest : public FlatUIFixture {
protected:
    // A row of `width` x 60, opened under a plain parent.
    std::shared_ptr<TestRow> OpenRow(int width) {
        auto row = std::make_shared<TestRow>();
        row->Reposition({0, 0, width, 60});
        parent->AddChild(row);
        return row;
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(SubMenuItemTest, OpeningBlocksTheMouseBeforeTheRowBuildsItself) {
    const auto row = OpenRow(100);
    EXPECT_TRUE(row->BlockMouse());
    EXPECT_EQ(row->seen, std::vector<std::string>{"open after block"});
    // A press on a row without widgets stops at the row.
    EXPECT_TRUE(parent->MouseDown({{10, 10}}));
}

TEST_F(SubMenuItemTest, ARowOutsideAPanelPaintsItsBlackBackgroundBeforeItsOwnDrawing) {
    const auto row = OpenRow(100);
    const auto g = PaintObject(*row);
    const auto fills = g->CallsNamed("FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().args, (std::vector<int>{0, 0, 100, 60}));
    EXPECT_EQ(fills.front().colour, 0x000000u);
    EXPECT_EQ(row->seen.back(), "paint");
}

TEST_F(SubMenuItemTest, TheSliderReachesToElevenPixelsFromTheRightEdgeAndStretchesWithTheRow) {
    const auto row = OpenRow(200);
    int reported = -1;
    const auto slider = row->AddSlider(12, 42, [&](FlatUISlider&, int value) { reported = value; });
    EXPECT_EQ(slider->Bounds(), (platform::Rect{12, 42, 177, 7}));
    EXPECT_EQ(slider->Parent(), row);
    row->SetWidth(250);
    EXPECT_EQ(slider->Width(), 227);
    EXPECT_EQ(slider->Left(), 12);
}

TEST_F(SubMenuItemTest, FieldAndColourWellKeepTheirDistanceFromTheRightEdge) {
    const auto row = OpenRow(160);
    const auto field = row->AddTextField(
        160 - 48, 36, [](FlatUITextField&, const std::string&) {}, 3);
    const auto well = row->AddColorPicker(160 - 48, 10, [](FlatUIColorPicker&, platform::Colour) {});
    EXPECT_EQ(field->Bounds(), (platform::Rect{112, 36, 38, 20}));
    EXPECT_EQ(field->LimitText(), 3);
    EXPECT_EQ(field->Alignment(), OneLineTextObject::TextAlignment::Right);
    EXPECT_TRUE(field->UseV7Style());
    EXPECT_EQ(well->Bounds(), (platform::Rect{112, 10, 38, 20}));
    row->SetWidth(300);
    EXPECT_EQ(row->Width() - field->Right(), 10);
    EXPECT_EQ(row->Width() - well->Right(), 10);
    EXPECT_EQ(field->Width(), 38);
}

TEST_F(SubMenuItemTest, TheSegmentedControlTakesAWidthOnlyWhenGivenOneAndFollowsTheRightEdge) {
    const auto row = OpenRow(200);
    const auto own = row->AddSegmentedControl(10, 5, 0, [](FlatUISegmentedControl&, const std::string&) {});
    const auto sized =
        row->AddSegmentedControl(10, 30, 120, [](FlatUISegmentedControl&, const std::string&) {});
    EXPECT_EQ(own->Height(), 20);
    EXPECT_EQ(own->Width(), FlatUISegmentedControl().Width());
    EXPECT_EQ(sized->Bounds(), (platform::Rect{10, 30, 120, 20}));
    row->SetWidth(240);
    EXPECT_EQ(sized->Left(), 50);
}

TEST_F(SubMenuItemTest, ALabelIsDarkGreyAndSizedToItsText) {
    const auto row = OpenRow(200);
    const auto label = row->AddLabel(6, 8, "Blur", 12);
    EXPECT_EQ(label->Left(), 6);
    EXPECT_EQ(label->Top(), 8);
    EXPECT_EQ(label->TextColor(), 0x333333u);
    EXPECT_GT(label->Width(), 0);
}

TEST_F(SubMenuItemTest, ABuilderWithoutAHandlerRaisesAndAddsNothing) {
    const auto row = OpenRow(200);
    EXPECT_THROW(row->AddSlider(0, 0, {}), FException);
    EXPECT_THROW(row->AddTextField(0, 0, {}, 3), FException);
    EXPECT_THROW(row->AddColorPicker(0, 0, {}), FException);
    EXPECT_THROW(row->AddSegmentedControl(0, 0, 0, {}), FException);
    EXPECT_TRUE(row->Children().empty());
}

class SubMenuButtonTest : public FlatUIFixture {
protected:
    std::shared_ptr<SubMenuButton> OpenButton(std::string text, SubMenuButton::SMBDelegate callback = {}) {
        auto button = std::make_shared<SubMenuButton>(std::move(text), std::move(callback), 12);
        button->Reposition({0, 0, 160, 32});
        parent->AddChild(button);
        return button;
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(SubMenuButtonTest, ThePressItselfActsAndIsTakenWhateverTheRelease) {
    std::vector<SubMenuButton*> pressed;
    const auto button = OpenButton("Left", [&](SubMenuButton& b) { pressed.push_back(&b); });
    EXPECT_EQ(button->TextSize(), 12);
    EXPECT_TRUE(parent->MouseDown({{20, 10}}));
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed.front(), button.get());
    parent->MouseUp({{500, 500}});
    EXPECT_EQ(pressed.size(), 1u);
    // Without a callback a press is still taken.
    const auto bare = OpenButton("Right");
    EXPECT_TRUE(bare->MouseDown({{5, 5}}));
}

TEST_F(SubMenuButtonTest, TheCaptionIsPlacedByItsMarginOrHalfALineRightOfTheCentre) {
    const auto button = OpenButton("Bring to Front");
    button->SetBGColor(0xFFFFFF);
    const auto centred = PaintObject(*button);
    ASSERT_EQ(centred->draws.size(), 1u);
    const auto& c = centred->draws.front();
    const int lineHeight = centred->lineHeight;
    EXPECT_EQ(c.destX, static_cast<int>(160 / 2.0 - (c.destWidth - lineHeight) / 2.0));
    EXPECT_EQ(c.destY, static_cast<int>(32 * 3.0 / 4.0 - centred->ascent));

    button->SetCenterText(false);
    const auto left = PaintObject(*button);
    ASSERT_EQ(left->draws.size(), 1u);
    EXPECT_EQ(left->draws.front().destX, 8);
}

TEST_F(SubMenuButtonTest, TheHoverLookIsDarkAndGoesWithThePointer) {
    const auto button = OpenButton("Send Backward");
    button->SetBGColor(0xFFFFFF);
    const auto darkFills = [&] {
        const auto fills = PaintObject(*button)->CallsNamed("FillRect");
        return std::count_if(fills.begin(), fills.end(), [](const auto& f) { return f.colour == 0x333333u; });
    };
    EXPECT_EQ(darkFills(), 0);
    button->MouseMove({{10, 10}});
    EXPECT_EQ(darkFills(), 1);
    button->MouseExit();
    EXPECT_EQ(darkFills(), 0);
}

TEST_F(SubMenuButtonTest, AnEmptyCaptionDrawsNoPicture) {
    const auto button = OpenButton("");
    button->SetCenterText(false);
    EXPECT_TRUE(PaintObject(*button)->draws.empty());
}

} // namespace
