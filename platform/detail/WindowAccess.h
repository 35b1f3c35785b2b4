#pragma once
// Inside platform/ only: the Qt widget of a window, for controls that place themselves in it.
#include "platform/TextWindow.h"
#include "platform/Window.h"

#include <functional>

class QObject;
class QWidget;

namespace platform {

struct WindowAccess {
    static QWidget* Host(Window& window);
    static QWidget* Host(TextWindow& window);
    // Runs `action` when the window has closed, for as long as `control` exists.
    static void WhenClosed(Window& window, QObject* control, std::function<void()> action);
    // A hidden window the program did not place goes over the middle of the window in front (the
    // main window), else of its screen, never at the desktop's corner: for every way of showing a
    // window modally.
    static void CentreUnplaced(Window& window);
};

} // namespace platform
