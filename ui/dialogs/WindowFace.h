#pragma once
// The ground of a small self-drawn window: fills the window in its colour and shows every key to
// its owner before the focused control, so the window's own keys (Escape, Return, shortcuts) work
// wherever the focus is. It is a keyboard scope: Tab goes round the window's controls, and a
// focused button takes Return and Space before the owner does.
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Window;
}
namespace FlatUIRoot {
class FlatUIRoot;
}

class WindowFace : public FlatUIObject {
public:
    using KeyHandler = std::function<bool(const KeyEvent&)>;
    // How far the window is to move; the face reports a drag on its bare ground once it has
    // gone more than kDragThreshold pixels on either axis from the press.
    using DragHandler = std::function<void(platform::Point offset)>;
    static constexpr int kDragThreshold = 2;

    WindowFace(platform::Rect bounds, platform::Colour colour, KeyHandler keys);

    // Makes `window` a fixed window of that content size and title whose title bar offers no
    // more than closing, fills it with a new flat root (into `root`) and puts a face of the
    // colour into the root. The window's controls go into the face.
    static std::shared_ptr<WindowFace> Fill(platform::Window& window,
                                            std::shared_ptr<FlatUIRoot::FlatUIRoot>& root,
                                            const std::string& title, platform::Size size,
                                            platform::Colour colour, KeyHandler keys);

    // Dragging the bare ground moves the window: the window follows the pointer, so the press
    // keeps its place on the face and each drag reports its offset from it.
    void SetDragHandler(DragHandler drag) { mDrag = std::move(drag); }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    // Every key reaches the owner first, after Tab and the focused button's own keys; the ones it
    // did not use go on to the focused control.
    bool KeyDownFocusPass(const KeyEvent& e) override;

private:
    KeyHandler mKeys;
    DragHandler mDrag;
    platform::Point mMouseClickPoint;
};
