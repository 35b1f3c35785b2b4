#include "ui/dialogs/WindowFace.h"

#include "platform/SurfaceControl.h"
#include "platform/SurfaceHost.h"
#include "platform/Window.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/core/ScopeKeyboard.h"

#include <cstdlib>

WindowFace::WindowFace(platform::Rect bounds, platform::Colour colour, KeyHandler keys)
    : mKeys(std::move(keys)) {
    Reposition(bounds);
    SetBackColor(colour);
    SetKeyboardScope(true);
}

bool WindowFace::Event_MouseDown(const MouseEvent& e) {
    if (!mDrag)
        return false;
    mMouseClickPoint = e.Position;
    return true;
}

void WindowFace::Event_MouseDrag(const MouseEvent& e) {
    const platform::Point offset{e.X() - mMouseClickPoint.X, e.Y() - mMouseClickPoint.Y};
    if (mDrag && (std::abs(offset.X) > kDragThreshold || std::abs(offset.Y) > kDragThreshold))
        mDrag(offset);
}

bool WindowFace::KeyDownFocusPass(const KeyEvent& e) {
    if (ScopeKeyboard(*this).KeyDown(e))
        return true;
    if (mKeys && mKeys(e))
        return true;
    return FlatUIObject::KeyDownFocusPass(e);
}

std::shared_ptr<WindowFace> WindowFace::Fill(platform::Window& window,
                                             std::shared_ptr<FlatUIRoot::FlatUIRoot>& root,
                                             const std::string& title, platform::Size size,
                                             platform::Colour colour, KeyHandler keys) {
    window.SetTitle(title);
    window.Resize(size.Width, size.Height);
    window.SetFixedContentSize(size.Width, size.Height);
    window.SetCloseButtonOnly();
    window.SetBackColor(colour);
    root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    auto face =
        std::make_shared<WindowFace>(platform::Rect{0, 0, size.Width, size.Height}, colour, std::move(keys));
    root->AddChild(face);
    root->Host().EmbedWithin(window, {0, 0, size.Width, size.Height});
    return face;
}
