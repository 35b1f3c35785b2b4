#include "ui/widgets/LinkText.h"

LinkText::LinkText(std::string text, double size, std::string font)
    : FlatUILabel(std::move(text), size, std::move(font)) {
    SetMouseCursor(platform::MouseCursor::FingerPointer);
    SetFocusKind(KeyboardFocus::Button);
}

bool LinkText::Push() {
    mAction.Raise(*this);
    return true;
}

bool LinkText::Event_MouseDown(const MouseEvent&) {
    mAction.Raise(*this);
    return true;
}
