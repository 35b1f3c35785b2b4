#pragma once
// The ground of a small self-drawn window: fills the window in its colour and shows every key to
// its owner before the focused control, so the window's own keys (Escape, Return, shortcuts) work
// wherever the focus is.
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

    WindowFace(platform::Rect bounds, platform::Colour colour, KeyHandler keys);

    // Makes `window` a fixed window of that content size and title whose title bar offers no
    // more than closing, fills it with a new flat root (into `root`) and puts a face of the
    // colour into the root. The window's controls go into the face.
    static std::shared_ptr<WindowFace> Fill(platform::Window& window,
                                            std::shared_ptr<FlatUIRoot::FlatUIRoot>& root,
                                            const std::string& title, platform::Size size,
                                            platform::Colour colour, KeyHandler keys);

protected:
    // Every key reaches the owner first; the ones it did not use go on to the focused control.
    bool KeyDownFocusPass(const KeyEvent& e) override;

private:
    KeyHandler mKeys;
};
