#include "ui/controls/FlatUIRadioButton.h"

#include "core/extensions/TextPictures.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

constexpr platform::Colour kDisabledColor = 0xAAAAAA;
constexpr platform::Colour kDiscColor = 0xFFFFFF;
constexpr platform::Colour kSelectedDot = 0x535353;
constexpr platform::Colour kHoveredDot = 0xB3B3B3;

} // namespace

FlatUIRadioButton::FlatUIRadioButton(int diameter) : mDiameter(diameter), mBaseWidth(diameter) {
    SetWidth(diameter);
    SetHeight(diameter);
}

FlatUIRadioButton::FlatUIRadioButton(const std::string& label, int diameter, bool hasTextInput,
                                     const std::string& cueText, int inputWidth)
    : mBaseWidth(static_cast<int>(diameter + Extensions::StringWidth(label) + 10)) {
    if (hasTextInput) {
        mTextInput = std::make_shared<FlatUITextField>(false);
        mTextInput->SetCueText(cueText);
        mTextInput->SetWidth(inputWidth);
        mTextInput->SetHeight(20);
        SetWidth(mTextInput->Width() + mBaseWidth);
        SetHeight(diameter >= 30 ? diameter : 30);
    } else {
        SetHeight(diameter);
        SetWidth(mBaseWidth);
    }
    mLabel = label;
}

void FlatUIRadioButton::SetSelected(bool selected) {
    if (selected == mSelected)
        return;
    Invalidate();
    const auto parent = Parent();
    if (selected && parent) {
        const auto siblings = parent->Children();
        for (const auto& sibling : siblings)
            if (auto radio = std::dynamic_pointer_cast<FlatUIRadioButton>(sibling);
                radio && radio.get() != this)
                radio->SetSelected(false);
    }
    // Stored before the event: a handler asking the sender finds it selected.
    mSelected = selected;
    if (selected && parent)
        mSelectedEvent.Raise(*this);
}

std::string FlatUIRadioButton::Text() const {
    return mTextInput ? mTextInput->Text() : std::string();
}

void FlatUIRadioButton::SetText(const std::string& text) {
    if (mTextInput)
        mTextInput->SetText(text);
}

void FlatUIRadioButton::HandleTextFocusGained(FlatUITextField&) {
    SetSelected(true);
}

void FlatUIRadioButton::Event_Open() {
    if (!mTextInput)
        return;
    AdoptChild(mTextInput);
    const int top = static_cast<int>(Height() / 2.0 - mTextInput->Height());
    mTextInput->Reposition({mBaseWidth + 5, top, -1, -1});
    // Opened again at every adding: one handler is enough.
    mTextInput->FocusGainedHandlers().Remove(mFocusHandler);
    mFocusHandler = mTextInput->FocusGainedHandlers().Add(
        [this](FlatUITextField& field) { HandleTextFocusGained(field); });
}

void FlatUIRadioButton::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int d = mDiameter;
    g.SetForeColor(Enabled() ? mForeColor : kDisabledColor);
    if (!mLabel.empty())
        g.DrawString(mLabel, d + 5, d, 0, false);
    g.DrawOval(0, 0, d, d);
    g.SetForeColor(kDiscColor);
    g.FillOval(0, 0, d, d);
    const int dot = static_cast<int>(d * 0.5);
    const int offset = (d - dot) / 2;
    if (mSelected)
        g.SetForeColor(kSelectedDot);
    else if (mHovered)
        g.SetForeColor(kHoveredDot);
    else
        return;
    g.FillOval(offset, offset, dot, dot);
}

bool FlatUIRadioButton::Event_MouseDown(const MouseEvent&) {
    SetSelected(true);
    return true;
}

void FlatUIRadioButton::Event_MouseEnter(const MouseEvent&) {
    mHovered = true;
    Invalidate();
}

void FlatUIRadioButton::Event_MouseExit() {
    mHovered = false;
    Invalidate();
}
