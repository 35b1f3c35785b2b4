#include "ui/minimenu/LineCountMenuItems.h"

#include "ui/minimenu/PropertyNumbers.h"
#include "ui/styled/DropDownWhileAlive.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

using v7Controls::DropDown::WhileAlive;

namespace {

constexpr int kCaptionLeft = 12;
constexpr int kCaptionSize = 16;
constexpr int kTypeItemHeight = 38;
constexpr int kLineCountPopupWidth = 90;
constexpr int kLineCountPopupHeight = 20;
constexpr int kLineCountRightMargin = 18;

constexpr int kCountItemHeight = 66;
constexpr int kFieldWidth = 38;
constexpr int kFieldHeight = 20;
constexpr int kFieldTop = 36;
constexpr int kCountLimit = 2;
constexpr int kLineCountSliderLeft = 9;
constexpr int kSliderTop = 38;
constexpr int kSliderHeight = 14;
constexpr int kLineCountSliderGap = 2; // between the slider's end and the field

} // namespace

// Line type

void LineTypeMenuItem::Event_ItemOpen() {
    SetHeight(kTypeItemHeight);
    SetToolTip(kToolTip);
    const auto label = MakeLabel(kCaptionLeft, 0, kLayoutTypeText, kCaptionSize);
    label->SetTop((kTypeItemHeight - label->Height()) / 2);

    mPopupMenu = std::make_shared<FlatUIPopupMenu>();
    mPopupMenu->Reposition({Width() - kLineCountPopupWidth - kLineCountRightMargin,
                            (kTypeItemHeight - kLineCountPopupHeight) / 2, kLineCountPopupWidth,
                            kLineCountPopupHeight});
    mPopupMenu->AddRows({kRowsRow, kColumnsRow});
    mPopupMenu->SetLocks(Anchors::Top | Anchors::Right);
    mPopupMenu->Change().Add(
        WhileAlive(*this, [](LineTypeMenuItem& self, FlatUIPopupMenu& popup, const std::string& text) {
            self.PopupChange(popup, text);
        }));
    AddChild(label);
    AddChild(mPopupMenu);
}

void LineTypeMenuItem::SetColumns() {
    Select(kColumnsRow);
}

void LineTypeMenuItem::SetRows() {
    Select(kRowsRow);
}

void LineTypeMenuItem::Select(const std::string& text) {
    const auto& list = mPopupMenu->List();
    const auto found = std::find(list.begin(), list.end(), text);
    if (found != list.end())
        mPopupMenu->SetListIndex(static_cast<int>(found - list.begin()));
    mPopupMenu->Invalidate();
}

void LineTypeMenuItem::PopupChange(FlatUIPopupMenu&, const std::string& text) {
    mLineTypeChanged.Raise(*this, text);
}

// Line count

void LineCountMenuItem::Event_ItemOpen() {
    SetHeight(kCountItemHeight);
    SetToolTip(kToolTip);
    mLabel = MakeLabel(kCaptionLeft, kCaptionLeft, kRowsText, kCaptionSize);

    mTextField = std::make_shared<FlatUITextField>(false);
    mTextField->Reposition(
        {Width() - kFieldWidth - kLineCountRightMargin, kFieldTop, kFieldWidth, kFieldHeight});
    mTextField->SetLimitText(kCountLimit);
    mTextField->SetAlignment(OneLineTextObject::TextAlignment::Right);
    mTextField->SetLocks(Anchors::Top | Anchors::Right);
    mTextField->TextChanged().Add(
        WhileAlive(*this, [](LineCountMenuItem& self, FlatUITextField& field, const std::string& text) {
            self.ValueChanged(field, text);
        }));

    mSlider = std::make_shared<FlatUISlider>();
    mSlider->Reposition({kLineCountSliderLeft, kSliderTop,
                         mTextField->Left() - kLineCountSliderGap - kLineCountSliderLeft, kSliderHeight});
    mSlider->SetMinimum(1);
    mSlider->SetMaximum(mMaxLineCount);
    mSlider->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    mSlider->ValueChanged().Add(WhileAlive(*this, [](LineCountMenuItem& self, FlatUISlider& slider,
                                                     int value) { self.SliderValueChanged(slider, value); }));

    mLockPicLeft = LockPicLeft();
    mLock.Locked() ? SetLocked() : SetUnlocked();
    AddChild(mLabel);
    AddChild(mTextField);
    AddChild(mSlider);
}

int LineCountMenuItem::LockPicLeft() const {
    if (!mTextField)
        return mLockPicLeft;
    return mTextField->Left() + (mTextField->Width() - CountLock::kSize) / 2;
}

void LineCountMenuItem::SetValue(int value) {
    mTextField->SetText(PropertyNumbers::WholeText(value));
    mTextField->Invalidate();
    mSlider->SetValue(value);
}

void LineCountMenuItem::SetMaxLineCount(int count) {
    mSlider->SetMaximum(count);
    mMaxLineCount = count;
    Invalidate();
}

void LineCountMenuItem::SetRows() {
    mLabel->SetText(kRowsText);
    Invalidate();
}

void LineCountMenuItem::SetColumns() {
    mLabel->SetText(kColumnsText);
    Invalidate();
}

void LineCountMenuItem::SetLocked() {
    mLock.Show(true);
    Invalidate();
}

void LineCountMenuItem::SetUnlocked() {
    mLock.Show(false);
    Invalidate();
}

void LineCountMenuItem::Event_ItemPaint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    mLock.Paint(g, LockPicLeft(), LockPicTop());
}

bool LineCountMenuItem::Event_MouseDown(const MouseEvent& e) {
    if (!mLock.Contains(e.X(), e.Y(), LockPicLeft(), LockPicTop()))
        return false;
    ToggleLock();
    return true;
}

void LineCountMenuItem::ToggleLock() {
    Locked() ? SetUnlocked() : SetLocked();
    mLockChanged.Raise(*this, Locked());
}

void LineCountMenuItem::SliderValueChanged(FlatUISlider&, int value) {
    SetValue(value);
    SetLocked();
    mValueChanged.Raise(*this, value);
}

void LineCountMenuItem::ValueChanged(FlatUITextField&, const std::string& text) {
    const int count = TypedCount(text, mMaxLineCount);
    SetValue(count);
    SetLocked();
    mValueChanged.Raise(*this, count);
}
