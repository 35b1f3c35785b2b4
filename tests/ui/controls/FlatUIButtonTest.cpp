// The flat button: its bevel from the background colour, a link's caption colours, the cursor
// while hovered, and the action on a release inside.
#include "ui/controls/FlatUIButton.h"
#include "ControlTestSupport.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

namespace {

using Style = UIConstants::FlatUIPushButtonStyle;

class FlatUIButtonTest : public FlatUIFixture {
protected:
    std::shared_ptr<FlatUIButton> Make(Style style) {
        auto button = std::make_shared<FlatUIButton>("Open");
        button->SetButtonStyle(style);
        button->Reposition({10, 10, 80, 24});
        parent = ParentOf(button);
        button->Action().Add([this](FlatUIButton&) { ++actions; });
        return button;
    }
    // The fill of the bevel as the button paints it now, over its background.
    static platform::Colour Fill(FlatUIButton& button) {
        const auto fills = PaintObject(button)->CallsNamed("FillRect");
        EXPECT_EQ(fills.at(0).colour, button.BackColor());
        return fills.at(1).colour;
    }

    std::shared_ptr<FlatUIObject> parent;
    int actions = 0;
};

TEST_F(FlatUIButtonTest, TheBevelFillComesFromTheBackColourByState) {
    const auto button = Make(Style::Bevel);
    button->SetBackColor(0xBBBBBB);
    EXPECT_EQ(Fill(*button), 0xBBBBBBu);
    parent->MouseMove({{20, 20}});
    ASSERT_TRUE(button->Hovered());
    EXPECT_EQ(Fill(*button), 0xE9E9E9u);
    button->SetEnabled(false);
    EXPECT_EQ(Fill(*button), 0x959595u);
    // The frame and lines are the standard bevel's: the disabled row.
    const auto lines = PaintObject(*button)->CallsNamed("DrawLine");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{1, 1, 78, 1}));
    EXPECT_EQ(lines[0].colour, 0xE0E0E0u);
}

TEST_F(FlatUIButtonTest, BrightenedColoursHoldEachChannelAt255) {
    const auto button = Make(Style::Bevel);
    // The orange of the links: red 226 brightened would reach 282 and carry into the next byte.
    button->SetBackColor(0xE25F21);
    testsupport::RecordingGraphicsContext g;
    button->DrawBevelBox(g, BevelState::Pressed);
    EXPECT_EQ(g.CallsNamed("FillRect").at(0).colour, 0xFF7227u); // x 1.2: 271, 114, 39
    button->DrawBevelBox(g, BevelState::Hovered);
    EXPECT_EQ(g.CallsNamed("FillRect").at(1).colour, 0xFF7629u); // x 1.25: 282, 118, 41
    // A translucent background still gives an opaque fill.
    EXPECT_EQ(UITheme::BrightenColor(0x80FFFFFF, 1.25), 0xFFFFFFu);
    EXPECT_EQ(UITheme::BrightenColor(0x102030, 0.8), 0x0C1926u);
}

TEST_F(FlatUIButtonTest, TheBevelCentresTheCaptionAboveTheBottomRowAndNeverLooksPressed) {
    const auto button = Make(Style::Bevel);
    parent->MouseMove({{20, 20}});
    parent->MouseDown({{20, 20}});
    const auto g = PaintObject(*button);
    EXPECT_EQ(g->CallsNamed("DrawLine").at(0).colour, 0xFFFFFFu)
        << "the hovered top line, not the pressed one";
    EXPECT_EQ(button->Label()->Bounds(), (platform::Rect{0, 0, 80, 23}));
    EXPECT_EQ(button->Label()->TextAlign(), FlatUILabel::Alignment::Centre);
}

TEST_F(FlatUIButtonTest, ALinkBrightensItsCaptionUnderThePointerAndRestoresItOnLeaving) {
    const auto button = Make(Style::Link);
    button->SetForeColor(0x336699);
    parent->MouseMove({{20, 20}});
    EXPECT_EQ(button->Label()->TextColor(), 0x3F7FBFu);
    parent->MouseMove({{200, 200}});
    EXPECT_EQ(button->Label()->TextColor(), 0x336699u);
    // A link draws no box of its own.
    EXPECT_TRUE(PaintObject(*button)->calls.empty());
}

TEST_F(FlatUIButtonTest, ALinkStyledAfterItsColourIsBlueUntilThePointerFirstLeaves) {
    auto button = std::make_shared<FlatUIButton>("Help");
    button->SetForeColor(0x336699);
    button->SetButtonStyle(Style::Link);
    button->Reposition({10, 10, 80, 24});
    parent = ParentOf(button);
    EXPECT_EQ(button->Label()->TextColor(), 0x0000FFu);
    EXPECT_EQ(button->ForeColor(), 0x336699u);
    parent->MouseMove({{20, 20}});
    parent->MouseMove({{200, 200}});
    EXPECT_EQ(button->Label()->TextColor(), 0x336699u);
}

TEST_F(FlatUIButtonTest, WithoutADerivedHoverColourALinkTakesTheHoverTextColour) {
    const auto button = Make(Style::Link);
    button->SetForeColor(0x336699);
    button->SetDeriveLabelHoverColor(false);
    parent->MouseMove({{20, 20}});
    EXPECT_EQ(button->Label()->TextColor(), 0x000000u);
}

TEST_F(FlatUIButtonTest, ThePointingHandShowsWhileHoveredAndTheFormerCursorComesBack) {
    const auto button = Make(Style::Bevel);
    button->SetMouseCursor(platform::MouseCursor::IBeam);
    parent->MouseMove({{20, 20}});
    EXPECT_EQ(button->MouseCursor(), platform::MouseCursor::FingerPointer);
    EXPECT_EQ(button->OriginalCursor(), platform::MouseCursor::IBeam);
    parent->MouseMove({{200, 200}});
    EXPECT_EQ(button->MouseCursor(), platform::MouseCursor::IBeam);
    EXPECT_FALSE(button->Hovered());
}

TEST_F(FlatUIButtonTest, ActionFollowsAReleaseInsideOnlyAndNeverADisabledButton) {
    const auto button = Make(Style::Bevel);
    Click(*parent, {20, 20}, {30, 25});
    EXPECT_EQ(actions, 1);
    Click(*parent, {20, 20}, {200, 200});
    EXPECT_EQ(actions, 1) << "a release outside cancels the press";
    button->SetEnabled(false);
    parent->MouseMove({{20, 20}});
    Click(*parent, {20, 20});
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(button->Hovered());
    EXPECT_FALSE(button->MouseCursor().has_value());
}

} // namespace
