#include "ui/minimenu/SliderFieldMenuItems.h"

#include "core/math/Math.h"
#include "platform/Numbers.h"
#include "ui/minimenu/PropertyNumbers.h"
#include "ui/styled/DropDownWhileAlive.h"

#include <algorithm>
#include <cmath>

using v7Controls::DropDown::WhileAlive;

namespace {

// Spacing and stroke weight run from 0 to 0.1 of the drop zone's size and are shown as 0 to 100.
constexpr double kZoneTop = 0.1;
constexpr double kShownPerZoneUnit = 1000;
constexpr double kSliderFieldSliderTop = 100;
constexpr double kSmallestPoints = 1;
constexpr double kLargestPoints = 144;

constexpr int kCaptionInset = 12;
constexpr int kSliderFieldCaptionSize = 16;
constexpr int kSliderFieldTop = 36;
constexpr int kSliderFieldInset = 48; // from the item's right edge to the field's left
constexpr int kFieldLimit = 3;
constexpr int kSliderTopEdge = 42;
constexpr int kSliderFieldSliderGap = 6; // between the slider's end and the field
constexpr int kWellTop = 9;

int ZoneSliderPosition(double x) {
    return platform::TruncateToInt32(std::round(Math::MapRange(x, 0, kZoneTop, 0, kSliderFieldSliderTop)));
}

double ZoneValueAt(int v) {
    return Math::MapRange(v, 0, kSliderFieldSliderTop, 0, kZoneTop);
}

} // namespace

void SliderFieldMenuItem::OpenWithCaption(const std::string& caption, const std::string& toolTip) {
    SetHeight(kItemHeight);
    SetToolTip(toolTip);
    AddLabel(kCaptionInset, kCaptionInset, caption, kSliderFieldCaptionSize);
}

void SliderFieldMenuItem::AddFieldAndSlider(FlatUITextField::TextChangedDelegate committed,
                                            FlatUISlider::ValueChangedDelegate moved, int fieldLeft) {
    mTextField = AddTextField(fieldLeft, kSliderFieldTop, std::move(committed), kFieldLimit);
    mSlider = AddSlider(kCaptionInset, kSliderTopEdge, std::move(moved));
    mSlider->SetWidth(fieldLeft - kSliderFieldSliderGap - kCaptionInset);
}

void SliderFieldMenuItem::Show(const std::string& fieldText, int sliderPosition) {
    mTextField->SetText(fieldText);
    mTextField->Invalidate();
    mSlider->SetValue(sliderPosition);
}

// Spacing

void SpacingMenuItem::Event_ItemOpen() {
    OpenWithCaption(kSpacingText, kToolTip);
    AddFieldAndSlider(WhileAlive(*this, [](SpacingMenuItem& self, FlatUITextField& f,
                                           const std::string& t) { self.ValueChanged(f, t); }),
                      WhileAlive(*this, [](SpacingMenuItem& self, FlatUISlider& s,
                                           int v) { self.SliderValueChanged(s, v); }),
                      Width() - kSliderFieldInset);
}

void SpacingMenuItem::SetValue(double x) {
    Show(PropertyNumbers::WholeText(x * kShownPerZoneUnit), ZoneSliderPosition(x));
}

void SpacingMenuItem::SliderValueChanged(FlatUISlider&, int v) {
    const double value = ZoneValueAt(v);
    SetValue(value);
    mValueChanged.Raise(*this, value * kShownPerZoneUnit);
}

void SpacingMenuItem::ValueChanged(FlatUITextField&, const std::string& text) {
    const double n = std::max(0.0, PropertyNumbers::NumberFromText(text));
    SetValue(n / kShownPerZoneUnit);
    mValueChanged.Raise(*this, n);
}

// Stroke

void StrokeMenuItem::Event_ItemOpen() {
    OpenWithCaption(kStrokeText, kToolTip);
    mColorPicker =
        AddColorPicker(Width() - kSliderFieldInset, kWellTop,
                       WhileAlive(*this, [](StrokeMenuItem& self, FlatUIColorPicker& p, platform::Colour c) {
                           self.ColorValueChanged(p, c);
                       }));
    AddFieldAndSlider(WhileAlive(*this, [](StrokeMenuItem& self, FlatUITextField& f,
                                           const std::string& t) { self.FieldValueChanged(f, t); }),
                      WhileAlive(*this, [](StrokeMenuItem& self, FlatUISlider& s,
                                           int v) { self.SliderValueChanged(s, v); }),
                      mColorPicker->Left());
}

void StrokeMenuItem::SetColor(platform::Colour c) {
    mColorPicker->SetColor(c);
}

void StrokeMenuItem::SetWeight(double x) {
    Show(PropertyNumbers::DecimalText(x * kShownPerZoneUnit), ZoneSliderPosition(x));
    Invalidate();
}

void StrokeMenuItem::ColorValueChanged(FlatUIColorPicker&, platform::Colour c) {
    mColorChanged.Raise(*this, c);
}

void StrokeMenuItem::SliderValueChanged(FlatUISlider&, int v) {
    const double value = ZoneValueAt(v);
    SetWeight(value);
    mWeightChanged.Raise(*this, value);
}

void StrokeMenuItem::FieldValueChanged(FlatUITextField&, const std::string& text) {
    const double value = std::max(0.0, PropertyNumbers::NumberFromText(text)) / kShownPerZoneUnit;
    SetWeight(value);
    mWeightChanged.Raise(*this, value);
}

// Contrast

void ContrastMenuItem::Event_ItemOpen() {
    OpenWithCaption(kContrastText, kToolTip);
    // Its own arrangement: a taller slider nearer the edges and a plain field further in.
    mSlider = std::make_shared<FlatUISlider>();
    mSlider->Reposition({9, 38, Width() - 67, 14});
    mSlider->SetMaximum(kMaximum);
    mSlider->SetMinimum(0);
    mSlider->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    mSlider->ValueChanged().Add(WhileAlive(
        *this, [](ContrastMenuItem& self, FlatUISlider& s, int v) { self.SliderValueChanged(s, v); }));
    AddChild(mSlider);

    mTextField = std::make_shared<FlatUITextField>(false);
    mTextField->Reposition({Width() - 56, kSliderFieldTop, kFieldWidth, 20});
    mTextField->SetLimitText(kFieldLimit);
    mTextField->SetAlignment(OneLineTextObject::TextAlignment::Right);
    mTextField->SetLocks(Anchors::Top | Anchors::Right);
    mTextField->TextChanged().Add(WhileAlive(*this, [](ContrastMenuItem& self, FlatUITextField& f,
                                                       const std::string& t) { self.ValueChanged(f, t); }));
    mTextField->SetText(PropertyNumbers::DecimalText(mSlider->Value()));
    AddChild(mTextField);
}

void ContrastMenuItem::SetValue(double x) {
    Show(PropertyNumbers::DecimalText(x), platform::TruncateToInt32(std::round(x)));
    Invalidate();
}

void ContrastMenuItem::SliderValueChanged(FlatUISlider&, int v) {
    const double value = platform::TruncateToInt32(Math::Clamp(0, v, kMaximum));
    SetValue(value);
    mValueChanged.Raise(*this, value);
}

void ContrastMenuItem::ValueChanged(FlatUITextField&, const std::string& text) {
    const double value = Math::Clamp(0, PropertyNumbers::NumberFromText(text), kMaximum);
    SetValue(value);
    mValueChanged.Raise(*this, value);
}

// Font size

void FontSizeMenuItem::Event_ItemOpen() {
    OpenWithCaption(kFontSizeText, "");
    AddFieldAndSlider(WhileAlive(*this, [](FontSizeMenuItem& self, FlatUITextField& f,
                                           const std::string& t) { self.ValueChanged(f, t); }),
                      WhileAlive(*this, [](FontSizeMenuItem& self, FlatUISlider& s,
                                           int v) { self.SliderValueChanged(s, v); }),
                      Width() - kSliderFieldInset);
}

void FontSizeMenuItem::SetValue(double x) {
    Show(PropertyNumbers::WholeText(x), platform::TruncateToInt32(std::round(Math::MapRange(
                                            x, kSmallestPoints, kLargestPoints, 0, kSliderFieldSliderTop))));
}

void FontSizeMenuItem::SliderValueChanged(FlatUISlider&, int v) {
    const double value = Math::MapRange(v, 0, kSliderFieldSliderTop, kSmallestPoints, kLargestPoints);
    SetValue(value);
    mValueChanged.Raise(*this, value);
}

void FontSizeMenuItem::ValueChanged(FlatUITextField&, const std::string& text) {
    const double n = std::max(kSmallestPoints, PropertyNumbers::NumberFromText(text));
    SetValue(n);
    mValueChanged.Raise(*this, n);
}
