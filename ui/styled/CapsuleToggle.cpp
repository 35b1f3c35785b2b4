#include "ui/styled/CapsuleToggle.h"

namespace v7Controls {

CapsuleToggle::CapsuleToggle(std::shared_ptr<CapsuleButtonStyle> style) : CapsuleButton(std::move(style)) {
    SetFocusKind(KeyboardFocus::Choice);
}

void CapsuleToggle::SetSelected(bool selected) {
    mSelected = selected;
    UpdateUI();
}

void CapsuleToggle::UpdateUI() {
    if (mSelected)
        SetCurrentState(ButtonState::Down);
    else
        SetCurrentState(MouseIsOver() ? ButtonState::Hover : ButtonState::Base);
    Invalidate();
}

bool CapsuleToggle::HandleMouseDown(platform::Point) {
    return true;
}

void CapsuleToggle::HandleMouseExit() {
    UpdateUI();
}

void CapsuleToggle::HandleMouseUp(platform::Point) {
    if (!MouseIsOver())
        return;
    SetSelected(!mSelected);
    RaiseAction();
}

bool CapsuleToggle::Push() {
    SetSelected(!mSelected);
    RaiseAction();
    return true;
}

} // namespace v7Controls
