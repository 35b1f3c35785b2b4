#include "ui/minimenu/BranderLookMenuItems.h"

#include "core/math/Math.h"
#include "platform/Numbers.h"
#include "ui/minimenu/PropertyNumbers.h"
#include "ui/minimenu/PropertyRows.h"
#include "ui/styled/DropDownWhileAlive.h"
#include "ui/widgets/FlatUIPushButton.h"

#include <cmath>

using v7Controls::DropDown::WhileAlive;

namespace {

constexpr double kBorderTop = 0.1;
constexpr double kScaleTop = 100;
constexpr int kItemHeight = 66;
constexpr int kSquareItemHeight = 44;
constexpr int kFieldInset = 56;
constexpr int kSliderLeft = 70;
constexpr int kSliderGap = 6;
constexpr int kSegmentsWidth = 100;
constexpr platform::Colour kColourBits = 0x00FFFFFF;

} // namespace

// --- Background and border ----------------------------------------------------------------------

void BranderBGMenuItem::Event_ItemOpen() {
    SetHeight(kItemHeight);
    SetToolTip(kToolTip);
    AddLabel(12, 12, kBackgroundText, 16);
    mColorPicker =
        AddColorPicker(Width() - kFieldInset, 9,
                       WhileAlive(*this, [](BranderBGMenuItem& self, FlatUIColorPicker& p,
                                            platform::Colour c) { self.ColorValueChanged(p, c); }));
    AddLabel(12, 38, kBorderText, 12);
    mField = AddTextField(Width() - kFieldInset, 36,
                          WhileAlive(*this, [](BranderBGMenuItem& self, FlatUITextField& f,
                                               const std::string& t) { self.FieldValueChanged(f, t); }),
                          0);
    mSlider =
        AddSlider(kSliderLeft, 40, WhileAlive(*this, [](BranderBGMenuItem& self, FlatUISlider& s, int v) {
                      self.SliderValueChanged(s, v);
                  }));
    mSlider->SetWidth(mField->Left() - kSliderLeft - kSliderGap);
}

void BranderBGMenuItem::SetColor(platform::Colour c) {
    mColorPicker->SetColor(c & kColourBits);
    Invalidate();
}

void BranderBGMenuItem::SetSpacing(double value) {
    const double shown = Math::MapRange(value, 0, kBorderTop, 0, kScaleTop);
    ShowInRow(*mSlider, *mField, platform::TruncateToInt32(std::round(shown)),
              PropertyNumbers::WholeText(shown));
    Invalidate();
}

void BranderBGMenuItem::ColorValueChanged(FlatUIColorPicker&, platform::Colour c) {
    mColorChanged.Raise(*this, c);
}

void BranderBGMenuItem::FieldValueChanged(FlatUITextField&, const std::string& text) {
    SpacingChosen(PropertyNumbers::NumberFromText(text));
}

void BranderBGMenuItem::SliderValueChanged(FlatUISlider&, int v) {
    SpacingChosen(v);
}

void BranderBGMenuItem::SpacingChosen(double position) {
    const double value = Math::MapRange(Math::Clamp(0.0, position, kScaleTop), 0, kScaleTop, 0, kBorderTop);
    SetSpacing(value);
    mSpacingChanged.Raise(*this, value);
}

// --- Square canvas ------------------------------------------------------------------------------

void BranderSquareMenuItem::Event_ItemOpen() {
    SetHeight(kSquareItemHeight);
    AddLabel(12, 14, kSquareCanvas, 12);
    mSegments =
        AddSegmentedControl(Width() - kSegmentsWidth - 18, 12, kSegmentsWidth,
                            WhileAlive(*this, [](BranderSquareMenuItem& self, FlatUISegmentedControl& s,
                                                 const std::string& t) { self.SegmentChosen(s, t); }));
    mSegments->AddItem(kSquareOn);
    mSegments->AddItem(kSquareOff);
}

void BranderSquareMenuItem::SetValue(bool on) {
    for (const auto& segment : mSegments->Items())
        segment->SetDepressed((segment->Text() == kSquareOn) == on);
    mSegments->Invalidate();
}

bool BranderSquareMenuItem::Value() const {
    for (const auto& segment : mSegments->Items())
        if (segment->Text() == kSquareOn)
            return segment->Depressed();
    return false;
}

void BranderSquareMenuItem::SegmentChosen(FlatUISegmentedControl&, const std::string& text) {
    mValueChanged.Raise(*this, text == kSquareOn);
}
