#include "ui/minimenu/BranderLookMenuItems.h"

#include "core/extensions/TextPictures.h"
#include "core/math/Math.h"
#include "core/types/TextCompare.h"
#include "platform/Numbers.h"
#include "ui/assets/BrandPictures.h"
#include "ui/minimenu/PropertyNumbers.h"
#include "ui/minimenu/PropertyRows.h"
#include "ui/styled/DropDownWhileAlive.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUIPushButton.h"

#include <cmath>

using v7Controls::DropDown::WhileAlive;

namespace {

constexpr double kBorderTop = 0.1;
constexpr double kBranderLookScaleTop = 100;
constexpr int kBranderLookItemHeight = 66;
constexpr int kSquareItemHeight = 44;
constexpr int kBranderLookFieldInset = 56;
constexpr int kSliderLeft = 70;
constexpr int kBranderLookSliderGap = 6;
// The segments' captions are measured in this font, plus this much room.
constexpr const char* kSegmentFont = "Open Sans";
constexpr int kSegmentsPadding = 15;
constexpr platform::Colour kColourBits = 0x00FFFFFF;

} // namespace

// --- Background and border ----------------------------------------------------------------------

void BranderBGMenuItem::Event_ItemOpen() {
    SetHeight(kBranderLookItemHeight);
    SetToolTip(kToolTip);
    AddLabel(12, 12, kBackgroundText, 16);
    mColorPicker =
        AddColorPicker(Width() - kBranderLookFieldInset, 9,
                       WhileAlive(*this, [](BranderBGMenuItem& self, FlatUIColorPicker& p,
                                            platform::Colour c) { self.ColorValueChanged(p, c); }));
    AddLabel(12, 38, kBorderText, 12);
    mField = AddTextField(Width() - kBranderLookFieldInset, 36,
                          WhileAlive(*this, [](BranderBGMenuItem& self, FlatUITextField& f,
                                               const std::string& t) { self.FieldValueChanged(f, t); }),
                          0);
    mSlider =
        AddSlider(kSliderLeft, 40, WhileAlive(*this, [](BranderBGMenuItem& self, FlatUISlider& s, int v) {
                      self.SliderValueChanged(s, v);
                  }));
    mSlider->SetWidth(mField->Left() - kSliderLeft - kBranderLookSliderGap);
}

void BranderBGMenuItem::SetColor(platform::Colour c) {
    mColorPicker->SetColor(c & kColourBits);
    Invalidate();
}

void BranderBGMenuItem::SetSpacing(double value) {
    const double shown = Math::MapRange(value, 0, kBorderTop, 0, kBranderLookScaleTop);
    ShowInRow(*mSlider, *mField, platform::TruncateToInt32(std::round(shown)),
              PropertyNumbers::WholeText(shown));
    Invalidate();
}

void BranderBGMenuItem::ColorValueChanged(FlatUIColorPicker&, platform::Colour c) {
    mColorChanged.Raise(*this, c);
}

void BranderBGMenuItem::FieldValueChanged(FlatUITextField&, const std::string& text) {
    const double value = SpacingAt(PropertyNumbers::NumberFromText(text));
    SetSpacing(value);
    mSpacingChanged.Raise(*this, value);
}

void BranderBGMenuItem::SliderValueChanged(FlatUISlider&, int v) {
    // The slider being dragged is not set again: only the field follows it.
    const double value = SpacingAt(v);
    mField->SetText(
        PropertyNumbers::WholeText(Math::MapRange(value, 0, kBorderTop, 0, kBranderLookScaleTop)));
    mField->Invalidate();
    mSpacingChanged.Raise(*this, value);
}

double BranderBGMenuItem::SpacingAt(double position) {
    return Math::MapRange(Math::Clamp(0.0, position, kBranderLookScaleTop), 0, kBranderLookScaleTop, 0,
                          kBorderTop);
}

// --- Square canvas ------------------------------------------------------------------------------

void BranderSquareMenuItem::Event_ItemOpen() {
    SetHeight(kSquareItemHeight);
    SetToolTip(kToolTip);
    AddLabel(38, 12, kSquareCanvas, 14);
    // Sized before it is given its picture, which it renders at its size.
    mLogo = std::make_shared<FlatUIImageButton>();
    mLogo->Reposition({12, 12, 20, 20});
    mLogo->SetButtonImage(AssetLibrary::InstagramIcon());
    // Tinted as the panel's other icons, so it shows on the row's background.
    mLogo->SetUseOverlay(true);
    AddChild(mLogo);
    const int width =
        platform::TruncateToInt32(Extensions::StringWidth(kSquareOn, kSegmentFont, 12, false, false)) +
        platform::TruncateToInt32(Extensions::StringWidth(kSquareOff, kSegmentFont, 12, false, false)) +
        kSegmentsPadding;
    mSegments =
        AddSegmentedControl(Width() - width - 18, 12, width,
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
    if (EqualsIgnoringCase(text, kSquareOn))
        mValueChanged.Raise(*this, true);
    else if (EqualsIgnoringCase(text, kSquareOff))
        mValueChanged.Raise(*this, false);
}
