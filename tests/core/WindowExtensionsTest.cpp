#include "core/extensions/WindowExtensions.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace {

class WindowExtensions : public testing::Test {
protected:
    testsupport::TestApplication application;
};

} // namespace

TEST_F(WindowExtensions, EmbedWithinHiddenKeepsTheControlsVisibility) {
    platform::Window window;
    window.Resize(400, 300);
    window.Show();
    for (const bool visible : {true, false}) {
        platform::ContainerControl content;
        content.SetVisible(visible);
        Extensions::EmbedWithinHidden(content, window, 0, 0, 400, 300);
        EXPECT_TRUE(content.IsEmbeddedIn(window));
        EXPECT_EQ(content.IsVisible(), visible);
        EXPECT_EQ(content.IsShown(), visible);
        const platform::Rect bounds = content.Bounds();
        EXPECT_EQ(bounds.Width, 400);
        EXPECT_EQ(bounds.Height, 300);
    }
}

TEST_F(WindowExtensions, HideAndCloseClosesWindowsAndControls) {
    platform::Window window;
    bool closed = false;
    window.OnClosed = [&] { closed = true; };
    window.Show();
    platform::ContainerControl content;
    content.EmbedWithin(window, 10, 20, 100, 50);
    EXPECT_TRUE(content.IsShown());

    Extensions::HideAndClose(content);
    EXPECT_FALSE(content.IsVisible());
    EXPECT_FALSE(content.IsShown());
    EXPECT_TRUE(window.IsVisible());

    Extensions::HideAndClose(window);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_TRUE(closed);
}

TEST_F(WindowExtensions, AControlOutlivesTheWindowThatHeldIt) {
    platform::ContainerControl content;
    {
        platform::Window window;
        content.EmbedWithin(window, 0, 0, 10, 10);
    }
    EXPECT_FALSE(content.IsShown());
    content.SetVisible(true);
    content.Close();
}
