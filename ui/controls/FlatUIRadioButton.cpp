#include "ui/controls/FlatUIRadioButton.h"

#include "core/extensions/TextPictures.h"
#include "platform/SurfaceHost.h"
#include "ui/widgets/FlatUITextField.h"

#include <algorithm>

namespace {

constexpr platform::Colour kDisabledColor = 0xAAAAAA;
constexpr platform::Colour kDiscColor = 0xFFFFFF;
constexpr platform::Colour kSelectedDot = 0x535353;
constexpr platform::Colour kHoveredDot = 0xB3B3B3;

} // namespace

FlatUIRadioButton::FlatUIRadioButton(int diameter) : mDiameter(diameter), mBaseWidth(diameter) {
    SetWidth(diameter);
    SetHeight(diameter);
    SetFocusKind(KeyboardFocus::Choice);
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
    SetFocusKind(KeyboardFocus::Choice);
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

bool FlatUIRadioButton::Push() {
    SetSelected(true);
    return true;
}

std::vector<std::shared_ptr<FlatUIRadioButton>> FlatUIRadioButton::Group() const {
    std::vector<std::shared_ptr<FlatUIRadioButton>> group;
    const auto parent = Parent();
    if (!parent)
        return group;
    for (const auto& sibling : parent->Children())
        if (auto radio = std::dynamic_pointer_cast<FlatUIRadioButton>(sibling);
            radio && radio->Visible() && radio->Enabled())
            group.push_back(std::move(radio));
    std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
        return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    return group;
}

bool FlatUIRadioButton::PassedOverByTab() const {
    if (mSelected)
        return false;
    const auto group = Group();
    return std::any_of(group.begin(), group.end(), [](const auto& radio) { return radio->Selected(); });
}

bool FlatUIRadioButton::Event_KeyDown(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const auto code = e.Named();
    const bool back = code == Keys::kUp || code == Keys::kLeft;
    if (!HasFocus() || !e.Plain() || !(back || code == Keys::kDown || code == Keys::kRight))
        return false;
    const auto group = Group();
    const auto self =
        std::find_if(group.begin(), group.end(), [this](const auto& radio) { return radio.get() == this; });
    if (self == group.end())
        return false;
    const auto index = static_cast<std::size_t>(self - group.begin());
    const auto& next = group[(index + (back ? group.size() - 1 : 1)) % group.size()];
    next->SetSelected(true);
    // The choice's own handler may turn it down and choose another (a chooser it opens cancelled):
    // the focus goes with the choice that holds.
    const auto held = Group();
    const auto chosen =
        std::find_if(held.begin(), held.end(), [](const auto& radio) { return radio->Selected(); });
    (chosen != held.end() ? *chosen : next)->SetHasFocus(true);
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
