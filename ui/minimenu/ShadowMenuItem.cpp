#include "ui/minimenu/ShadowMenuItem.h"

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

constexpr double kOpacityTop = 1;
constexpr double kDistanceTop = 0.1;
constexpr double kBlurTop = 0.05;
constexpr double kShadowSliderTop = 100;

constexpr int kShadowItemHeight = 100;
constexpr int kShadowWidthPastSliders = 158;
constexpr int kShadowSliderWidth = 100;
constexpr int kShadowFieldInset = 48;
constexpr int kDialSize = 20;
constexpr int kDialBeforeWell = 30;
constexpr int kTopEdge = 9;

void Show(FlatUISlider& slider, FlatUITextField& field, double value, double top) {
    const double shown = Math::MapRange(value, 0, top, 0, kShadowSliderTop);
    ShowInRow(slider, field, platform::TruncateToInt32(std::round(shown)),
              PropertyNumbers::DecimalText(shown));
}

double Typed(const std::string& text, double top) {
    return PropertyNumbers::NumberFromText(text) * top / kShadowSliderTop;
}

} // namespace

ShadowMenuItem::ShadowMenuItem() {
    mDropShadowLabel = MakeLabel(12, 12, kDropShadowText, 16);
    mOpacityLabel = MakeLabel(12, 32, kOpacityText, 12);
    mDistanceLabel = MakeLabel(12, 52, kDistanceText, 12);
    mBlurLabel = MakeLabel(12, 72, kBlurText, 12);
    mSliderOffset = std::max({mOpacityLabel->Width(), mDistanceLabel->Width(), mBlurLabel->Width()}) + 20;
}

void ShadowMenuItem::Event_ItemOpen() {
    // The captions were made with the item, to measure them; they become children now that the
    // item is in the tree.
    for (const auto& label : {mDropShadowLabel, mOpacityLabel, mDistanceLabel, mBlurLabel})
        AddChild(label);
    SetHeight(kShadowItemHeight);
    SetWidth(mSliderOffset + kShadowWidthPastSliders);
    SetToolTip(kToolTip);
    const int fieldLeft = Width() - kShadowFieldInset;

    mOpacitySlider =
        AddSlider(mSliderOffset, 38, WhileAlive(*this, [](ShadowMenuItem& self, FlatUISlider& s, int v) {
                      self.OpacitySliderChanged(s, v);
                  }));
    mOpacitySlider->SetWidth(kShadowSliderWidth);
    mOpacityField =
        AddTextField(fieldLeft, 32,
                     WhileAlive(*this, [](ShadowMenuItem& self, FlatUITextField& f,
                                          const std::string& t) { self.OpacityFieldChanged(f, t); }),
                     0);

    mDistanceSlider =
        AddSlider(mSliderOffset, 58, WhileAlive(*this, [](ShadowMenuItem& self, FlatUISlider& s, int v) {
                      self.DistanceSliderChanged(s, v);
                  }));
    mDistanceSlider->SetWidth(kShadowSliderWidth);
    mDistanceField =
        AddTextField(fieldLeft, 52,
                     WhileAlive(*this, [](ShadowMenuItem& self, FlatUITextField& f,
                                          const std::string& t) { self.DistanceFieldChanged(f, t); }),
                     0);

    mBlurSlider =
        AddSlider(mSliderOffset, 80, WhileAlive(*this, [](ShadowMenuItem& self, FlatUISlider& s, int v) {
                      self.BlurSliderChanged(s, v);
                  }));
    mBlurSlider->SetWidth(kShadowSliderWidth);
    mBlurField = AddTextField(fieldLeft, 72,
                              WhileAlive(*this, [](ShadowMenuItem& self, FlatUITextField& f,
                                                   const std::string& t) { self.BlurFieldChanged(f, t); }),
                              0);

    mColorPicker =
        AddColorPicker(fieldLeft, kTopEdge,
                       WhileAlive(*this, [](ShadowMenuItem& self, FlatUIColorPicker& p, platform::Colour c) {
                           self.ColorValueChanged(p, c);
                       }));

    mDirectionSpinner = std::make_shared<FlatUIDirectionSpinner>();
    mDirectionSpinner->Reposition({mColorPicker->Left() - kDialBeforeWell, kTopEdge, kDialSize, kDialSize});
    mDirectionSpinner->DirectionChanged().Add(
        WhileAlive(*this, [](ShadowMenuItem& self, FlatUIDirectionSpinner& dial,
                             const Math::Vector2D& direction) { self.DirectionChanged(dial, direction); }));
    AddChild(mDirectionSpinner);
}

void ShadowMenuItem::SetBlur(double value) {
    Show(*mBlurSlider, *mBlurField, value, kBlurTop);
    Invalidate();
}

void ShadowMenuItem::SetColor(platform::Colour c) {
    mColorPicker->SetColor(c);
}

void ShadowMenuItem::SetDirection(double angle) {
    mDirectionSpinner->SetDirection(angle);
    mDirectionSpinner->Invalidate();
}

void ShadowMenuItem::SetDistance(double value) {
    Show(*mDistanceSlider, *mDistanceField, value, kDistanceTop);
    Invalidate();
}

void ShadowMenuItem::SetOpacity(double value) {
    Show(*mOpacitySlider, *mOpacityField, value, kOpacityTop);
    Invalidate();
}

void ShadowMenuItem::BlurSliderChanged(FlatUISlider&, int v) {
    const double value = Math::MapRange(v, 0, kShadowSliderTop, 0, kBlurTop);
    SetBlur(value);
    mBlurChanged.Raise(*this, value);
}

void ShadowMenuItem::BlurFieldChanged(FlatUITextField&, const std::string& text) {
    const double value = std::max(0.0, Typed(text, kBlurTop));
    SetBlur(value);
    mBlurChanged.Raise(*this, value);
}

void ShadowMenuItem::ColorValueChanged(FlatUIColorPicker&, platform::Colour c) {
    mColorChanged.Raise(*this, c);
}

void ShadowMenuItem::DirectionChanged(FlatUIDirectionSpinner&, const Math::Vector2D& direction) {
    mDirectionChanged.Raise(*this, direction.GetRadians());
}

void ShadowMenuItem::DistanceSliderChanged(FlatUISlider&, int v) {
    const double value = Math::MapRange(v, 0, kShadowSliderTop, 0, kDistanceTop);
    SetDistance(value);
    mDistanceChanged.Raise(*this, value);
}

void ShadowMenuItem::DistanceFieldChanged(FlatUITextField&, const std::string& text) {
    const double value = std::max(0.0, Typed(text, kDistanceTop));
    SetDistance(value);
    mDistanceChanged.Raise(*this, value);
}

void ShadowMenuItem::OpacitySliderChanged(FlatUISlider&, int v) {
    const double value = Math::MapRange(v, 0, kShadowSliderTop, 0, kOpacityTop);
    SetOpacity(value);
    mOpacityChanged.Raise(*this, value);
}

void ShadowMenuItem::OpacityFieldChanged(FlatUITextField&, const std::string& text) {
    const double value = std::clamp(Typed(text, kOpacityTop), 0.0, kOpacityTop);
    SetOpacity(value);
    mOpacityChanged.Raise(*this, value);
}
