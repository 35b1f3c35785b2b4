#include "ui/styled/Button.h"

namespace v7Controls {

void Button::SetCurrentState(ButtonState state) {
    if (state == mCurrentState)
        return;
    Invalidate();
    mCurrentState = state;
}

std::shared_ptr<ButtonStyle> Button::CurrentStyle() const {
    std::shared_ptr<ButtonStyle> style;
    switch (mCurrentState) {
    case ButtonState::Base:
        style = mBaseStyle;
        break;
    case ButtonState::Hover:
        style = mHoverStyle;
        break;
    case ButtonState::Down:
        style = mDownStyle;
        break;
    }
    return style ? style : mBaseStyle;
}

bool Button::HandleMouseDown(platform::Point) {
    SetCurrentState(ButtonState::Down);
    Invalidate();
    return true;
}

void Button::HandleMouseEnter(platform::Point) {
    SetCurrentState(ButtonState::Hover);
}

void Button::HandleMouseExit() {
    SetCurrentState(ButtonState::Base);
}

void Button::HandleMouseUp(platform::Point at) {
    const bool inside = at.X >= 0 && at.X < Width() && at.Y >= 0 && at.Y < Height();
    if (inside) {
        // The handlers still see the pressed state.
        RaiseAction();
        SetCurrentState(ButtonState::Hover);
    } else {
        SetCurrentState(ButtonState::Base);
    }
    Invalidate();
}

void Button::HandlePaint(IGraphicsContext& g) {
    if (const auto style = CurrentStyle())
        style->PaintButton(*this, g);
}

bool Button::Push() {
    RaiseAction();
    return true;
}

void Button::RaiseAction() {
    Event_Action();
    mAction.Raise(*this);
}

bool Button::Event_DragEnter(const DragEvent&) {
    SetCurrentState(ButtonState::Down);
    Invalidate();
    return false;
}

void Button::Event_DragExit(const DragEvent&) {
    SetCurrentState(ButtonState::Hover);
    Invalidate();
}

} // namespace v7Controls
