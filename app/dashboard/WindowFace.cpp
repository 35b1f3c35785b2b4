#include "app/dashboard/WindowFace.h"

WindowFace::WindowFace(platform::Rect bounds, platform::Colour colour, KeyHandler keys)
    : mKeys(std::move(keys)) {
    Reposition(bounds);
    SetBackColor(colour);
}

bool WindowFace::KeyDownFocusPass(const KeyEvent& e) {
    if (mKeys && mKeys(e))
        return true;
    return FlatUIObject::KeyDownFocusPass(e);
}
