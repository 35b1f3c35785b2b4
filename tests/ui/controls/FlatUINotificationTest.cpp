// The fading notification: where it rests, how later ones stack and glide into a gap, how it
// fades and when it closes.
#include "ui/dialogs/FlatUINotification.h"
#include "ControlTestSupport.h"
#include "core/extensions/TextPictures.h"
#include "core/types/FException.h"
#include "platform/Picture.h"
#include "support/FakeClock.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

namespace {

class FlatUINotificationTest : public FlatUIFixture {
protected:
    std::shared_ptr<FlatUINotification> Show(const std::string& text, double seconds) {
        auto notification = std::make_shared<FlatUINotification>(text, seconds);
        top->AddChild(notification);
        return notification;
    }
    void Advance(int milliseconds) { pump.Clock().AdvanceMilliseconds(milliseconds); }

    testsupport::TimerPump pump;
    std::shared_ptr<FlatUIObject> top = ParentOf(std::make_shared<FlatUIObject>(), 1200, 800);
};

TEST_F(FlatUINotificationTest, TheMessageIsWrappedInABoxThatRestsAtTheBottomRight) {
    const auto notification = Show("Two lines of text: " + std::string(60, 'w'), 4);
    const auto& label = *notification->Label();
    EXPECT_EQ(label.Bounds(), (platform::Rect{20, 20, 390, label.Height()}));
    EXPECT_EQ(label.FontSize(), 18);
    EXPECT_EQ(label.TextColor(), 0xFFFFFFu);
    EXPECT_TRUE(label.Multiline());
    EXPECT_EQ(label.Parent(), nullptr) << "the label only draws into the box";
    EXPECT_GT(label.Height(), label.GetTextHeight() / 2) << "as tall as its wrapped lines";
    EXPECT_EQ(notification->Width(), 450);
    EXPECT_EQ(notification->Height(), label.Height() + 40);
    EXPECT_EQ(notification->Left(), 710);
    EXPECT_EQ(notification->Top(), 800 - 20 - notification->Height() - 20);
}

TEST_F(FlatUINotificationTest, LaterNotificationsStackUpwardsAndGlideDownIntoAGap) {
    const auto first = Show("Saved", 1);
    const auto second = Show("Exported", 10);
    EXPECT_EQ(second->Top(), first->Top() - second->Height() - 20);
    Advance(1001);
    top->Tick(15);
    EXPECT_TRUE(first->Closed());
    const int target = 800 - 20 - second->Height() - 20;
    int previous = second->Top();
    while (second->Top() != target) {
        top->Tick(15);
        const int moved = second->Top() - previous;
        ASSERT_TRUE(moved == 4 || second->Top() == target) << "4.5 pixels a tick, the fraction dropped";
        previous = second->Top();
    }
    top->Tick(15);
    EXPECT_EQ(second->Top(), target);
}

TEST_F(FlatUINotificationTest, ItFadesInItsLastHalfSecondAndClosesOnlyAfterItsTime) {
    const auto notification = Show("Saved", 4);
    EXPECT_DOUBLE_EQ(notification->Opacity(), 0.7);
    Advance(3500);
    top->Tick(15);
    EXPECT_DOUBLE_EQ(notification->Opacity(), 0.7);
    Advance(250);
    top->Tick(15);
    EXPECT_DOUBLE_EQ(notification->Opacity(), 0.35);
    Advance(250);
    top->Tick(15);
    EXPECT_FALSE(notification->Closed()) << "at its expiration exactly it still shows";
    Advance(1);
    top->Tick(15);
    EXPECT_TRUE(notification->Closed());

    EXPECT_DOUBLE_EQ(Show("Quick", 0.25)->Opacity(), 0.35);
    const auto instant = Show("Gone", 0);
    Advance(1);
    top->Tick(15);
    EXPECT_TRUE(instant->Closed());
}

// In a window the root's own ticks move and fade it until it closes; then nothing there ticks.
TEST_F(FlatUINotificationTest, InAWindowItLivesOnTheRootsTicksWhichStopWhenItCloses) {
    auto root = MakeRoot(1200, 800);
    auto view = std::make_shared<FlatUIObject>();
    root->AddChild(view);
    EXPECT_FALSE(root->Ticking());
    view->FireNotification("Saved", 1);
    ASSERT_EQ(root->FlatUI()->Children().size(), 2u);
    const auto notification = std::dynamic_pointer_cast<FlatUINotification>(root->FlatUI()->Children()[1]);
    ASSERT_TRUE(notification);
    EXPECT_TRUE(root->Ticking());
    pump.Advance(750);
    EXPECT_LT(notification->Opacity(), FlatUINotification::kMaximumOpacity)
        << "fading in its last half second";
    pump.Advance(300);
    EXPECT_TRUE(notification->Closed());
    EXPECT_FALSE(root->Ticking());
}

TEST_F(FlatUINotificationTest, TheRenderedBoxIsDrawnAtTheCurrentOpacity) {
    const auto notification = Show("Saved", 4);
    const auto& box = *notification->RenderedNotification();
    EXPECT_EQ(box.Width(), 450);
    EXPECT_EQ(box.Pixel(0, 0) >> 24, 0xFFu) << "a rounded corner";
    EXPECT_EQ(box.Pixel(225, box.Height() - 5), 0x00000000u);
    const auto paint = [&] {
        auto target = platform::Picture::Create(1200, 800);
        const auto g = Extensions::ToGraphicsContext(target->Graphics());
        top->Paint({*g, {}, 1, {0, 0}, {0, 0}});
        return target->Pixel(notification->Left() + 225, notification->Bottom() - 5) >> 24;
    };
    EXPECT_NEAR(static_cast<int>(paint()), 255 - 0.7 * 255, 2) << "black at 70 % opacity";
    Advance(3750);
    top->Tick(15);
    EXPECT_NEAR(static_cast<int>(paint()), 255 - 0.35 * 255, 2)
        << "at half of that a quarter second before the end";
}

TEST_F(FlatUINotificationTest, PlacingOneWithoutAParentIsAnError) {
    FlatUINotification notification("Nowhere", 4);
    EXPECT_THROW(notification.PositionNotification(15), FException);
}

} // namespace
