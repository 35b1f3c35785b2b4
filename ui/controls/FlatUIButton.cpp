#include "ui/controls/FlatUIButton.h"

#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr platform::Colour kLinkColor = 0x0000FF;
constexpr platform::Colour kCaptionColor = 0x000000;

} // namespace

FlatUIButton::FlatUIButton(const std::string& text) : mLabel(std::make_shared<FlatUILabel>(text, 12, "")) {
    mLabel->SetTextAlign(FlatUILabel::Alignment::Centre);
    mLabel->SetTextColor(mForeColor);
    mLabel->Reposition({0, 0, Width(), Height()});
    SetFocusKind(KeyboardFocus::Button);
}

bool FlatUIButton::Push() {
    mAction.Raise(*this);
    return true;
}

void FlatUIButton::Event_Open() {
    AdoptChild(mLabel);
}

const std::string& FlatUIButton::Text() const {
    return mLabel->Text();
}

void FlatUIButton::SetText(std::string text) {
    mLabel->SetText(std::move(text));
}

int FlatUIButton::TextSize() const {
    return static_cast<int>(mLabel->FontSize());
}

void FlatUIButton::SetTextSize(int size) {
    mLabel->SetFontSize(size);
}

bool FlatUIButton::Underline() const {
    return mLabel->Underline();
}

void FlatUIButton::SetUnderline(bool underline) {
    mLabel->SetUnderline(underline);
}

void FlatUIButton::SetForeColor(platform::Colour colour) {
    mForeColor = colour;
    mLabel->SetTextColor(colour);
}

void FlatUIButton::SetButtonStyle(Style style) {
    mStyle = style;
    mLabel->SetTextColor(style == Style::Link ? kLinkColor : kCaptionColor);
}

void FlatUIButton::SetLabelColor(platform::Colour colour) {
    mLabel->SetTextColor(colour);
    mLabel->Invalidate();
}

void FlatUIButton::DrawBevelBox(IGraphicsContext& g, BevelState state) {
    platform::Colour fill = BackColor();
    if (!Enabled())
        fill = UITheme::BrightenColor(BackColor(), 0.8);
    else if (state == BevelState::Pressed)
        fill = UITheme::BrightenColor(BackColor(), 1.2);
    else if (state == BevelState::Hovered)
        fill = UITheme::BrightenColor(BackColor(), 1.25);
    DrawBevelBoxFilled(g, state, fill);
}

bool FlatUIButton::Event_MouseDown(const MouseEvent&) {
    return true;
}

void FlatUIButton::Event_MouseUp(const MouseEvent& e) {
    // A release outside the button cancels the press.
    if (e.X() >= 0 && e.Y() >= 0 && e.X() < Width() && e.Y() < Height())
        mAction.Raise(*this);
    Invalidate();
}

void FlatUIButton::Event_MouseEnter(const MouseEvent&) {
    mOriginalCursor = MouseCursor();
    SetMouseCursor(platform::MouseCursor::FingerPointer);
    if (mStyle == Style::Link)
        SetLabelColor(mDeriveLabelHoverColor ? UITheme::BrightenColor(mForeColor, 1.25) : mHoverTextColor);
    mHovered = true;
    Invalidate();
}

void FlatUIButton::Event_MouseExit() {
    SetMouseCursor(mOriginalCursor);
    if (mStyle == Style::Link)
        SetLabelColor(mForeColor);
    mHovered = false;
    Invalidate();
}

void FlatUIButton::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mStyle != Style::Bevel)
        return;
    DrawBevelBox(g, mHovered ? BevelState::Hovered : BevelState::Normal);
    mLabel->Reposition({0, 0, Width(), Height() - 1});
}
