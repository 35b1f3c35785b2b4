// Styled buttons in a real window: a painter that raises during the paint is reported at the
// window's paint dispatch, and the window goes on painting.
#include "support/CaughtExceptions.h"
#include "support/FlatUIWindowFixture.h"
#include "ui/styled/CircleButton.h"

#include <gtest/gtest.h>

namespace {

using Direction = v7Controls::CircleButtonStyle::ArrowDirection;

class StyledButtonWindow : public FlatUIWindowFixture {};

TEST_F(StyledButtonWindow, APainterThatRaisesIsReportedAtThePaintDispatchAndTheWindowPaintsOn) {
    testsupport::CaughtExceptions caught;
    const auto style = std::make_shared<v7Controls::CircleButtonStyle>(static_cast<Direction>(2));
    const auto button = std::make_shared<v7Controls::CircleButton>(style);
    button->Reposition({20, 20, 40, 40});
    root->AddChild(button);
    ShowWindow();
    control->Grab();
    const auto messages = caught.Messages();
    ASSERT_FALSE(messages.empty());
    for (const auto& message : messages)
        EXPECT_EQ(message, v7Controls::CircleButtonStyle::kUnimplementedDirection);
    EXPECT_FALSE(root->InsidePaint());

    style->Direction = Direction::Right;
    button->Invalidate();
    const auto shown = control->Grab();
    ASSERT_TRUE(shown);
    const int scale = static_cast<int>(control->DevicePixelRatio());
    EXPECT_EQ(shown->Pixel(25 * scale, 40 * scale), 0xF2F2F2u); // inside the disc, off the arrow
}

} // namespace
