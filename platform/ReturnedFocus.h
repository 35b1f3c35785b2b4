#pragma once
// For the life of a modal window or dialog: the window in front when it opens gets the keyboard
// back when it closes. Without a parent, a closed dialog leaves the choice of the next active
// window to the desktop's window manager, which may give it to no window of the program: the
// keys (a designer's digit keys, undo) would go nowhere until the photographer clicked again.
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

class ReturnedFocus {
public:
    ReturnedFocus() : mWindow(QApplication::activeWindow()) {}
    ~ReturnedFocus() {
        if (mWindow && mWindow->isVisible() && QApplication::activeWindow() != mWindow) {
            mWindow->raise();
            mWindow->activateWindow();
        }
    }
    ReturnedFocus(const ReturnedFocus&) = delete;
    ReturnedFocus& operator=(const ReturnedFocus&) = delete;

private:
    QPointer<QWidget> mWindow;
};

} // namespace platform
