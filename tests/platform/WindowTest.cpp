// Windows whose owners let go of them from inside their own close handler.
#include "platform/Window.h"
#include "platform/GuiSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// A hidden window takes the size of its screen's available area without showing.
TEST(Window, AHiddenWindowMaximisedHasItsScreensAvailableSizeAndStaysHidden) {
    platform::EnsureGuiApplication();
    platform::Window window;
    window.SetTitle("Maximised hidden");
    window.Resize(300, 200);
    window.Maximize();
    const auto host = TopLevelTitled("Maximised hidden");
    ASSERT_FALSE(host.isNull());
    ASSERT_TRUE(host->screen());
    const QSize available = host->screen()->availableGeometry().size();
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.ContentSize().Width, available.width());
    EXPECT_EQ(window.ContentSize().Height, available.height());
}

// Pointer moves over a control of the window reach the window's watcher in window coordinates;
// moves over another window do not.
TEST(Window, PointerMovesOverTheWindowsControlsReachItsWatcher) {
    platform::EnsureGuiApplication();
    platform::Window window;
    window.SetTitle("Watched moves");
    window.Resize(300, 200);
    platform::Window other;
    other.SetTitle("Unwatched moves");
    std::vector<platform::Point> moves;
    window.WatchMouseMoves([&](platform::Point at) { moves.push_back(at); });
    window.Show();
    other.Show();
    const auto host = TopLevelTitled("Watched moves");
    const auto otherHost = TopLevelTitled("Unwatched moves");
    ASSERT_FALSE(host.isNull());
    auto* child = new QWidget(host.data());
    child->setGeometry(40, 30, 100, 100);
    child->show();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 6), QPointF(5, 6), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(child, &move);
    QCoreApplication::sendEvent(otherHost.data(), &move);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (platform::Point{45, 36}));
}

TEST(Window, ActivatingTheWindowCallsItsActivationHandler) {
    platform::EnsureGuiApplication();
    platform::Window window;
    window.SetTitle("Activated");
    int activated = 0;
    window.OnActivated = [&] { ++activated; };
    window.Show();
    const auto host = TopLevelTitled("Activated");
    ASSERT_FALSE(host.isNull());
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(host.data(), &activate);
    EXPECT_GE(activated, 1);
}

// A modal window the program did not place (an export's or an import's progress) opens centred
// over the window in front, never at the desktop's corner; one it placed opens where it was put.
TEST(Window, AModalWindowNotPlacedOpensCentredOverTheWindowInFront) {
    platform::EnsureGuiApplication();
    platform::Window main;
    main.SetTitle("Main window");
    main.Resize(1000, 700);
    main.Move(200, 100);
    main.Show();
    main.Activate();
    const auto mainHost = TopLevelTitled("Main window");
    ASSERT_FALSE(mainHost.isNull());
    QApplication::setActiveWindow(mainHost);
    for (const bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "placed" : "not placed");
        platform::Window progress;
        progress.SetTitle("Export");
        progress.Resize(580, 184);
        if (placed)
            progress.Move(10, 20);
        QPoint shownAt;
        QTimer::singleShot(20, [&] {
            if (const auto host = TopLevelTitled("Export"))
                shownAt = host->pos();
            progress.Close();
        });
        progress.ShowModal();
        const QPoint centred = mainHost->frameGeometry().center() - QPoint(580 / 2, 184 / 2);
        EXPECT_EQ(shownAt, placed ? QPoint(10, 20) : centred);
    }
    main.Close();
}
