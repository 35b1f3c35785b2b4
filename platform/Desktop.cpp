#include "platform/Desktop.h"

#include "platform/TextWindow.h"
#include "platform/Window.h"
#include "platform/detail/WindowAccess.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <mutex>

namespace platform {
namespace {
std::mutex gKeyMutex;
std::optional<bool> gOptionKeyForTesting;
std::optional<ModifierKeys> gHeldKeysForTesting;
} // namespace

std::vector<Rect> ScreenBounds() {
    std::vector<Rect> bounds;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        bounds.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    return bounds;
}

struct OpenWindow::Impl {
    QPointer<QWidget> widget;
};

bool OpenWindow::IsOpen() const {
    return mImpl && mImpl->widget && mImpl->widget->isVisible();
}

std::string OpenWindow::Title() const {
    return mImpl && mImpl->widget ? mImpl->widget->windowTitle().toStdString() : std::string();
}

bool OpenWindow::Is(Window& window) const {
    return mImpl && mImpl->widget && mImpl->widget == WindowAccess::Host(window);
}

bool OpenWindow::Is(TextWindow& window) const {
    return mImpl && mImpl->widget && mImpl->widget == WindowAccess::Host(window);
}

void OpenWindow::Close() const {
    if (mImpl && mImpl->widget)
        mImpl->widget->close();
}

std::vector<OpenWindow> OpenWindows() {
    std::vector<OpenWindow> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isWindow() || !widget->isVisible())
            continue;
        OpenWindow window;
        window.mImpl = std::make_shared<OpenWindow::Impl>();
        window.mImpl->widget = widget;
        windows.push_back(std::move(window));
    }
    return windows;
}

bool OptionKeyDown() {
    {
        std::lock_guard lock(gKeyMutex);
        if (gOptionKeyForTesting)
            return *gOptionKeyForTesting;
    }
    if (!QGuiApplication::instance())
        return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

void SetOptionKeyForTesting(std::optional<bool> down) {
    std::lock_guard lock(gKeyMutex);
    gOptionKeyForTesting = down;
}

ModifierKeys HeldModifierKeys() {
    {
        std::lock_guard lock(gKeyMutex);
        if (gHeldKeysForTesting)
            return *gHeldKeysForTesting;
    }
    if (!QGuiApplication::instance())
        return {};
    const auto held = QGuiApplication::queryKeyboardModifiers();
    ModifierKeys keys;
    keys.Command = held.testFlag(Qt::ControlModifier);
    keys.Shift = held.testFlag(Qt::ShiftModifier);
    keys.Option = held.testFlag(Qt::AltModifier);
    keys.Control = held.testFlag(Qt::MetaModifier);
    return keys;
}

void SetHeldModifierKeysForTesting(std::optional<ModifierKeys> held) {
    std::lock_guard lock(gKeyMutex);
    gHeldKeysForTesting = held;
}

} // namespace platform
