#include "canvas/preview/SpinnerProgress.h"

#include "ProjectPreviewFixture.h"
#include "platform/Picture.h"
#include "platform/Window.h"
#include "support/FakeSurfaceHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SpinnerProgressTest : public ProjectPreviewTest {
protected:
    std::shared_ptr<SpinnerProgress::SpinnerProgress> Show(int width, int height) {
        window.Resize(width, height);
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        host = fake.get();
        return SpinnerProgress::SpinnerProgress::Create(window, "Saving: Smith wedding", preview,
                                                        std::move(fake));
    }

    platform::Window window;
    testsupport::FakeSurfaceHost* host = nullptr;
};

TEST_F(SpinnerProgressTest, ThePanelCoversTheWindowAndPaintsAtOnce) {
    const auto panel = Show(800, 600);
    EXPECT_EQ(host->bounds, (platform::Rect{0, 0, 800, 600}));
    EXPECT_TRUE(host->inWindow);
    EXPECT_EQ(host->refreshes, 1);
    ASSERT_NE(panel->Background(), nullptr);
    EXPECT_EQ(panel->Background()->Width(), 800);
    EXPECT_EQ(panel->LabelText(), "Saving: Smith wedding");
    EXPECT_FALSE(panel->ProgWheel().has_value());
}

TEST_F(SpinnerProgressTest, TheTextStartsLeftOfTheCentreWithTheWheelBeforeIt) {
    const auto panel = Show(800, 600);
    const auto shown = panel->Event_Paint({}, 1);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(panel->ProgWheel().has_value());
    const auto wheel = *panel->ProgWheel();
    EXPECT_EQ(wheel.Left, 400 - 150 - 42);
    EXPECT_EQ(wheel.Width, 32);
    // The white page under the faint veil stays white; the text is drawn in black on it.
    EXPECT_EQ(shown->Pixel(5, 5) & 0x00FFFFFF, 0x00FFFFFFu);

    // After a resize the text and the wheel follow the new centre; the background keeps its size.
    host->bounds = {0, 0, 300, 400};
    panel->Event_Paint({}, 1);
    EXPECT_EQ(panel->ProgWheel()->Left, 150 - 150 - 42);
    EXPECT_EQ(panel->Background()->Width(), 800);
}

} // namespace
