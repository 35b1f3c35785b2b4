#include "platform/ModalRun.h"

#include "platform/MainThread.h"
#include "platform/Window.h"
#include "platform/detail/WindowAccess.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

// How long the desktop's events wait at most while posted work and timers are run: short
// enough that a repaint or a key press is not felt.
constexpr std::chrono::milliseconds kDesktopSlice{10};

} // namespace

void ShowInFront(Window& window) {
    QWidget* host = WindowAccess::Host(window);
    // Qt takes the modality only from a hidden window.
    if (!host->isVisible())
        host->setWindowModality(Qt::ApplicationModal);
    WindowAccess::CentreUnplaced(window);
    window.Show();
    host->raise();
    host->activateWindow();
}

std::optional<std::string> ModalWindowTitle() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return std::nullopt;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return std::nullopt;
    return modal->windowTitle().toStdString();
}

void CloseModalWindow() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

bool RunDesktopEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + timeout;
    for (;;) {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(kDesktopSlice.count()));
        const auto now = Steady::now();
        if (now >= deadline)
            return done && done();
        const auto slice =
            std::min(kDesktopSlice, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
        if (RunEventsUntil(done, slice))
            return true;
    }
}

void RunDesktopEventsFor(std::chrono::milliseconds duration) {
    if (QCoreApplication::instance() == nullptr) {
        RunEventsFor(duration);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace platform
