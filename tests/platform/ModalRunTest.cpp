// A progress window run by its caller's own loop: shown modally in front, repainted and given
// its input between the caller's timer ticks.
#include "platform/ModalRun.h"
#include "platform/GuiSession.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ModalRun, TheWindowTakesItsInputBetweenTheCallersTicksAndTheOthersNone) {
    platform::EnsureGuiApplication();
    platform::Window other;
    other.SetTitle("Main");
    other.Show();
    platform::Window progress;
    progress.SetTitle("Progress");
    bool escaped = false;
    progress.OnKeyDown = [&](const platform::KeyPress& key) {
        escaped = escaped || key.Named() == 27;
        return true;
    };
    platform::ShowInFront(progress);
    ASSERT_TRUE(progress.IsVisible());
    QWidget* host = nullptr;
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == "Progress")
            host = widget;
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->windowModality(), Qt::ApplicationModal) << "the other windows take no input";

    // The caller's work ticks on a timer; a key the desktop queued for the window arrives
    // between two ticks, as a user's Escape does.
    int ticks = 0;
    platform::Timer work;
    work.SetPeriod(5);
    work.SetAction([&] {
        if (++ticks == 3)
            QCoreApplication::postEvent(host,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    work.SetMode(platform::Timer::Mode::Multiple);
    EXPECT_TRUE(platform::RunDesktopEventsUntil([&] { return escaped; }, std::chrono::seconds(5)));
    EXPECT_GE(ticks, 3);
    work.SetMode(platform::Timer::Mode::Off);
    EXPECT_FALSE(platform::RunDesktopEventsUntil([] { return false; }, std::chrono::milliseconds(30)));
    progress.Close();
    other.Close();
}

} // namespace
