#include "ui/widgets/FlatUIPushButton.h"

#include "ui/widgets/FlatUILabel.h"

FlatUIPushButton::FlatUIPushButton(const std::string& text)
    : mLabel(std::make_shared<FlatUILabel>(text, kCaptionSize, "")) {
    mLabel->SetTextAlign(FlatUILabel::Alignment::Centre);
    mLabel->Reposition({0, 0, Width(), Height()});
    SetFocusKind(KeyboardFocus::Button);
}

bool FlatUIPushButton::Push() {
    mAction.Raise(*this);
    return true;
}

void FlatUIPushButton::Event_Open() {
    // A tree takes children only once its objects are shared, so the caption joins here.
    if (mLabel->Parent().get() != this)
        AddChild(mLabel);
}

const std::string& FlatUIPushButton::Text() const {
    return mLabel->Text();
}

void FlatUIPushButton::SetText(std::string text) {
    mLabel->SetText(std::move(text));
}

bool FlatUIPushButton::Event_MouseDown(const MouseEvent&) {
    mDepressed = true;
    Invalidate();
    return true;
}

void FlatUIPushButton::Event_MouseUp(const MouseEvent&) {
    mDepressed = false;
    Invalidate();
    mAction.Raise(*this);
}

void FlatUIPushButton::Event_MouseEnter(const MouseEvent&) {
    mHovered = true;
    Invalidate();
}

void FlatUIPushButton::Event_MouseExit() {
    mHovered = false;
    Invalidate();
}

void FlatUIPushButton::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    DrawBevelBox(g, mDepressed ? BevelState::Pressed : mHovered ? BevelState::Hovered : BevelState::Normal);
    mLabel->Reposition({0, 0, Width(), Height() - 1});
    if (mDepressed && Enabled())
        mLabel->SetTop(1);
}
