#pragma once
// A top-level window of the desktop, and the container controls that hold a window's content.
#include "platform/Geometry.h"
#include "platform/KeyPress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetTitle(const std::string& title);
    std::string Title() const;
    void Resize(int width, int height);
    // The size of the window's content area.
    Size ContentSize() const;
    // Places the window's top-left corner on the screen.
    void Move(int left, int top);
    // Keeps the content at its size: the user cannot resize the window.
    void SetFixedContentSize(int width, int height);
    // The title bar offers only the close button: no minimise, maximise or full-screen button.
    void SetCloseButtonOnly();
    // A window without title bar or frame, as dialogs that draw their whole face are. Set before
    // the window is first shown.
    void SetFrameless(bool frameless);
    // The window's place on the desktop: its top-left corner in desktop pixels (the corner of
    // its frame, where it has one) and its size.
    Rect Bounds() const;
    // The smallest content size the user can resize the window to.
    void SetMinimumSize(int width, int height);
    // The largest content size the user can resize the window to.
    void SetMaximumSize(int width, int height);
    // The colour of the window's ground where no control covers it (0xRRGGBB).
    void SetBackColor(std::uint32_t colour);
    // Gives the window the size of the available area of its screen, as a maximised window has,
    // without showing it; a shown window is maximised at once.
    void Maximize();
    void Show();
    // Maximised, and asking to become the active window.
    void ShowMaximized();
    // Shows the window in front of every other window of the program, which take no input
    // meanwhile, and returns once it has closed, or once the program is asked to quit (at once,
    // without showing it, when it has been asked already). Posted work, timers and window events
    // go on running while it waits.
    void ShowModal();
    void Close();
    // Brings the shown window to the front and gives it the keyboard, as the desktop does when the
    // window in front of it closes; without a window manager nothing else does.
    void Activate();
    // Whether the window has the keyboard now.
    bool IsActive() const;
    bool IsVisible() const;
    void SetVisible(bool visible);

    // A tool window: an Escape that neither a control nor OnKeyDown used closes it, as the close
    // button does, with or without a window manager.
    bool ClosesOnEscape() const { return mClosesOnEscape; }
    void SetClosesOnEscape(bool closes) { mClosesOnEscape = closes; }

    // Called on the main thread after the window has closed, by the user or by Close.
    std::function<void()> OnClosed;
    // Called on the main thread when the user asks the window to close (its close box, the
    // desktop's close), before it closes: answers whether it may. Unset, it may; a close the
    // program asks for (Close) is never asked about.
    std::function<bool()> OnCloseRequested;
    // Called on the main thread with a key (see KeyPress) that no control of the window used;
    // answers whether the window used it.
    std::function<bool(const KeyPress& key)> OnKeyDown;
    // Called on the main thread each time the window becomes the active window.
    std::function<void()> OnActivated;
    // From now on `moved` is called on the main thread for every pointer move over the window or
    // any of its controls, with the position in the window's content.
    void WatchMouseMoves(std::function<void(Point)> moved);

private:
    friend class ContainerControl;
    friend struct WindowAccess;
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    bool mClosesOnEscape = false;
};

// A control that holds other controls, placed inside a window. Its own visibility is kept apart
// from its window's: a visible control shows whenever its window does.
class ContainerControl {
public:
    ContainerControl();
    ~ContainerControl();
    ContainerControl(const ContainerControl&) = delete;
    ContainerControl& operator=(const ContainerControl&) = delete;

    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible);
    // Whether it is on screen now: visible itself and in a window that is shown.
    bool IsShown() const;
    // Places the control in the window, its top-left corner at (left, top) of the window's content.
    void EmbedWithin(Window& window, int left, int top, int width, int height);
    bool IsEmbeddedIn(const Window& window) const;
    Rect Bounds() const;
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    bool mVisible = true;
};

} // namespace platform
