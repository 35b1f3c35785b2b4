#pragma once
// The ground of a small self-drawn window: fills the window in its colour and shows every key to
// its owner before the focused control, so the window's own keys (Escape, Return, shortcuts) work
// wherever the focus is.
#include "ui/core/FlatUIObject.h"

#include <functional>

class WindowFace : public FlatUIObject {
public:
    using KeyHandler = std::function<bool(const KeyEvent&)>;

    WindowFace(platform::Rect bounds, platform::Colour colour, KeyHandler keys);

protected:
    // Every key reaches the owner first; the ones it did not use go on to the focused control.
    bool KeyDownFocusPass(const KeyEvent& e) override;

private:
    KeyHandler mKeys;
};
