#include "ui/minimenu/BackgroundMenuItem.h"

#include "core/math/Math.h"
#include "platform/Numbers.h"
#include "ui/minimenu/PropertyNumbers.h"
#include "ui/minimenu/PropertyRows.h"
#include "ui/styled/DropDownWhileAlive.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <cmath>

using v7Controls::DropDown::WhileAlive;

namespace {

constexpr double kBufferTop = 0.1;
constexpr double kScaleTop = 100;
constexpr double kTransparent = 255;
constexpr platform::Colour kRGBMask = 0x00FFFFFF;

constexpr int kItemHeight = 120;
constexpr int kWidthPastSliders = 128;
constexpr int kSliderWidth = 70;
constexpr int kFieldInset = 48;

double TypedPercent(const std::string& text) {
    return Math::Clamp(0, PropertyNumbers::NumberFromText(text), kScaleTop);
}

double BufferAt(double percent) {
    return Math::MapRange(Math::Clamp(0, percent, kScaleTop), 0, kScaleTop, 0, kBufferTop);
}

void ShowBuffer(FlatUISlider& slider, FlatUITextField& field, double value) {
    const double shown = Math::MapRange(value, 0, kBufferTop, 0, kScaleTop);
    ShowInRow(slider, field, platform::TruncateToInt32(std::round(shown)), PropertyNumbers::WholeText(shown));
}

} // namespace

BackgroundMenuItem::BackgroundMenuItem() {
    mOpacityLabel = MakeLabel(12, 38, kOpacityText, 12);
    mHBufferLabel = MakeLabel(12, 65, kHorizontalText, 12);
    mVBufferLabel = MakeLabel(12, 92, kVerticalText, 12);
    mSliderOffset = std::max({mOpacityLabel->Width(), mHBufferLabel->Width(), mVBufferLabel->Width()}) + 20;
}

platform::Colour BackgroundMenuItem::RGBAColor() const {
    return (mRGBColor & kRGBMask) | (static_cast<platform::Colour>(mAlphaValue) << 24);
}

void BackgroundMenuItem::Event_ItemOpen() {
    // The captions were made with the item, to measure them; they join it now it is in the tree.
    for (const auto& label : {mOpacityLabel, mHBufferLabel, mVBufferLabel})
        AddChild(label);
    SetHeight(kItemHeight);
    SetWidth(mSliderOffset + kWidthPastSliders);
    SetToolTip(kToolTip);
    AddLabel(12, 12, kBackgroundText, 16);
    mColorPicker =
        AddColorPicker(Width() - kFieldInset, 9,
                       WhileAlive(*this, [](BackgroundMenuItem& self, FlatUIColorPicker& p,
                                            platform::Colour c) { self.ColorValueChanged(p, c); }));
    const int fieldLeft = mColorPicker->Left();
    const auto slider = [this](int top, void (BackgroundMenuItem::*handler)(FlatUISlider&, int)) {
        auto made = AddSlider(mSliderOffset, top,
                              WhileAlive(*this, [handler](BackgroundMenuItem& self, FlatUISlider& s, int v) {
                                  (self.*handler)(s, v);
                              }));
        made->SetWidth(kSliderWidth);
        return made;
    };
    const auto field = [this, fieldLeft](int top, void (BackgroundMenuItem::*handler)(FlatUITextField&,
                                                                                      const std::string&)) {
        return AddTextField(fieldLeft, top,
                            WhileAlive(*this, [handler](BackgroundMenuItem& self, FlatUITextField& f,
                                                        const std::string& t) { (self.*handler)(f, t); }),
                            0);
    };
    mAField = field(36, &BackgroundMenuItem::AFieldValueChanged);
    mASlider = slider(40, &BackgroundMenuItem::ASliderValueChanged);
    mHField = field(63, &BackgroundMenuItem::HFieldValueChanged);
    mHSlider = slider(67, &BackgroundMenuItem::HSliderValueChanged);
    mVField = field(90, &BackgroundMenuItem::VFieldValueChanged);
    mVSlider = slider(94, &BackgroundMenuItem::VSliderValueChanged);
}

void BackgroundMenuItem::SetColor(platform::Colour c) {
    mRGBColor = c & kRGBMask;
    mAlphaValue = static_cast<int>(c >> 24);
    mColorPicker->SetColor(mRGBColor);
    const double percent = Math::MapRange(mAlphaValue, 0, kTransparent, kScaleTop, 0);
    ShowInRow(*mASlider, *mAField, platform::TruncateToInt32(std::round(percent)),
              PropertyNumbers::WholeText(percent));
    Invalidate();
}

void BackgroundMenuItem::SetHSpacing(double value) {
    ShowBuffer(*mHSlider, *mHField, value);
    Invalidate();
}

void BackgroundMenuItem::SetVSpacing(double value) {
    ShowBuffer(*mVSlider, *mVField, value);
    Invalidate();
}

void BackgroundMenuItem::OpacityChosen(double percent) {
    mAlphaValue = platform::TruncateToInt32(Math::MapRange(percent, 0, kScaleTop, kTransparent, 0));
    SetColor(RGBAColor());
    mColorChanged.Raise(*this, RGBAColor());
}

void BackgroundMenuItem::ASliderValueChanged(FlatUISlider&, int v) {
    OpacityChosen(v);
}

void BackgroundMenuItem::AFieldValueChanged(FlatUITextField&, const std::string& text) {
    OpacityChosen(TypedPercent(text));
}

void BackgroundMenuItem::ColorValueChanged(FlatUIColorPicker&, platform::Colour c) {
    // A background nobody could see takes the chosen colour whole, so that choosing an opaque
    // colour makes it visible; otherwise the opacity the user set stays.
    if (mAlphaValue == kTransparent)
        SetColor(c);
    else
        mRGBColor = c & kRGBMask;
    mColorChanged.Raise(*this, RGBAColor());
}

void BackgroundMenuItem::HSliderValueChanged(FlatUISlider&, int v) {
    const double value = BufferAt(v);
    SetHSpacing(value);
    mHSpacingChanged.Raise(*this, value);
}

void BackgroundMenuItem::HFieldValueChanged(FlatUITextField&, const std::string& text) {
    const double value = BufferAt(TypedPercent(text));
    SetHSpacing(value);
    mHSpacingChanged.Raise(*this, value);
}

void BackgroundMenuItem::VSliderValueChanged(FlatUISlider&, int v) {
    const double value = BufferAt(v);
    SetVSpacing(value);
    mVSpacingChanged.Raise(*this, value);
}

void BackgroundMenuItem::VFieldValueChanged(FlatUITextField&, const std::string& text) {
    const double value = BufferAt(TypedPercent(text));
    SetVSpacing(value);
    mVSpacingChanged.Raise(*this, value);
}
