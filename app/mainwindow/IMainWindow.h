#pragma once
// The main window as the application object asks it: where it lies, the window itself (the
// parent of the program's modal dialogs), whether an open window is it, which screen shows it;
// closing it as its close box does, and letting go of what the views left behind drew. The main
// window (MainFrame) is the one; the application object reaches the open one through its table of
// parts (AppParts), so that it includes nothing of the window. Main thread only.
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    virtual platform::Rect Bounds() const = 0;
    virtual platform::Window& Window() = 0;
    virtual bool IsWindow(const platform::OpenWindow& window) = 0;
    // The index of the screen that shows the window; 0 when none does.
    virtual int WhereAmI() const = 0;
    virtual void Close() = 0;
    // Another module or sub-project shown, or a window of views closed: once the views shown have
    // drawn themselves, what only the views left behind drew is let go.
    virtual void ViewsSwitched() = 0;
};
