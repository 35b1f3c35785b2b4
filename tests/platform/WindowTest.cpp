// Windows whose owners let go of them from inside their own close handler.
#include "platform/Window.h"
#include "platform/GuiSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

QPointer<QWidget> TopLevelTitled(const std::string& title) {
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == QString::fromStdString(title))
            return widget;
    return nullptr;
}

} // namespace

// Qt is still delivering the close event when the handler runs: the window it is delivered to
// must outlive the handler, and go once the event has been handled.
TEST(Window, AWindowReleasedInItsOwnCloseHandlerLivesUntilTheHandlerReturns) {
    platform::EnsureGuiApplication();
    for (const bool byUser : {false, true}) {
        SCOPED_TRACE(byUser ? "closed by the user" : "closed by the program");
        const std::string title = byUser ? "Released by the user" : "Released by the program";
        auto window = std::make_unique<platform::Window>();
        window->SetTitle(title);
        window->Show();
        const auto host = TopLevelTitled(title);
        ASSERT_FALSE(host.isNull());
        int closed = 0;
        window->OnClosed = [&] {
            ++closed;
            window.reset();
            EXPECT_FALSE(host.isNull());
        };

        if (byUser)
            host->close();
        else
            window->Close();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(window, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(host.isNull());
    }
}

// A window let go of anywhere else goes at once.
TEST(Window, AWindowReleasedOutsideItsHandlersGoesAtOnce) {
    platform::EnsureGuiApplication();
    auto window = std::make_unique<platform::Window>();
    window->SetTitle("Released at once");
    window->Show();
    const auto host = TopLevelTitled("Released at once");
    ASSERT_FALSE(host.isNull());
    window.reset();
    EXPECT_TRUE(host.isNull());
}

// A window with only a close button offers neither minimising nor maximising, and one already
// shown stays shown.
TEST(Window, AWindowWithOnlyACloseButtonOffersNoOtherButton) {
    platform::EnsureGuiApplication();
    platform::Window window;
    const std::string title = "Close button only";
    window.SetTitle(title);
    window.Show();
    window.SetCloseButtonOnly();
    const auto host = TopLevelTitled(title);
    ASSERT_FALSE(host.isNull());
    const Qt::WindowFlags flags = host->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
    EXPECT_TRUE(window.IsVisible());
}
