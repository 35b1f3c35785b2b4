#include "ui/minimenu/BranderExtensionMenuItem.h"

#include "core/math/Math.h"
#include "platform/Numbers.h"
#include "ui/minimenu/PropertyNumbers.h"
#include "ui/minimenu/PropertyRows.h"
#include "ui/styled/DropDownWhileAlive.h"
#include "ui/widgets/FlatUILabel.h"

#include <cmath>

using v7Controls::DropDown::WhileAlive;

namespace {

constexpr double kSizeTop = 0.2;
constexpr double kBranderExtensionScaleTop = 100;

constexpr int kBranderExtensionItemHeight = 66;
constexpr int kPopupWidth = 140;
constexpr int kPopupHeight = 20;
constexpr int kRightMargin = 18;
constexpr int kBranderExtensionFieldInset = 56;
constexpr int kSliderAfterCaption = 10;
constexpr int kSliderGap = 6;

using Extension = BranderExtensionMenuItem::Extension;

// The popup's rows in order, bottom first, with the sides they stand for.
struct SideRow {
    const char* text;
    Extension side;
};
constexpr SideRow kRows[] = {
    {BranderExtensionMenuItem::kBottomText, Extension::Bottom},
    {BranderExtensionMenuItem::kTopText, Extension::Top},
    {BranderExtensionMenuItem::kLeftText, Extension::Left},
    {BranderExtensionMenuItem::kRightText, Extension::Right},
};

} // namespace

void BranderExtensionMenuItem::Event_ItemOpen() {
    SetHeight(kBranderExtensionItemHeight);
    SetToolTip(kToolTip);
    AddLabel(12, 12, kExtensionText, 16);

    mPopupMenu = std::make_shared<FlatUIPopupMenu>();
    mPopupMenu->Reposition({Width() - kPopupWidth - kRightMargin, 12, kPopupWidth, kPopupHeight});
    for (const auto& row : kRows)
        mPopupMenu->AddRow(row.text);
    mPopupMenu->Change().Add(
        WhileAlive(*this, [](BranderExtensionMenuItem& self, FlatUIPopupMenu& popup,
                             const std::string& text) { self.PopupChange(popup, text); }));
    mPopupMenu->SetLocks(Anchors::Top | Anchors::Right);
    AddChild(mPopupMenu);

    const auto caption = AddLabel(12, 38, kExtensionText, 12);
    mField = AddTextField(Width() - kBranderExtensionFieldInset, 36,
                          WhileAlive(*this, [](BranderExtensionMenuItem& self, FlatUITextField& f,
                                               const std::string& t) { self.FieldValueChanged(f, t); }),
                          0);
    // From the caption's width, not its right edge: the slider starts 12 pixels into the caption's
    // room and ends 8 pixels before the field.
    mSlider = AddSlider(caption->Width() + kSliderAfterCaption, 40,
                        WhileAlive(*this, [](BranderExtensionMenuItem& self, FlatUISlider& s, int v) {
                            self.SliderValueChanged(s, v);
                        }));
    mSlider->SetWidth(mField->Left() - caption->Right() - kSliderGap);
}

void BranderExtensionMenuItem::SetDirection(int side) {
    for (std::size_t row = 0; row < std::size(kRows); ++row)
        if (static_cast<int>(kRows[row].side) == side)
            mPopupMenu->SetListIndex(static_cast<int>(row));
    Invalidate();
}

void BranderExtensionMenuItem::SetSize(double value) {
    const double shown = Math::MapRange(value, 0, kSizeTop, 0, kBranderExtensionScaleTop);
    ShowInRow(*mSlider, *mField, platform::TruncateToInt32(std::round(shown)),
              PropertyNumbers::WholeText(shown));
    Invalidate();
}

void BranderExtensionMenuItem::PopupChange(FlatUIPopupMenu&, const std::string& text) {
    // A text naming no side raises nothing.
    for (const auto& row : kRows)
        if (text == row.text) {
            mDirectionChanged.Raise(*this, row.side);
            return;
        }
}

void BranderExtensionMenuItem::SizeChosen(double position) {
    const double size = Math::MapRange(Math::Clamp(0, position, kBranderExtensionScaleTop), 0,
                                       kBranderExtensionScaleTop, 0, kSizeTop);
    SetSize(size);
    mSizeChanged.Raise(*this, size);
}

void BranderExtensionMenuItem::SliderValueChanged(FlatUISlider&, int v) {
    // The slider being dragged is not set again: only the field follows it.
    const double size = Math::MapRange(Math::Clamp(0, v, kBranderExtensionScaleTop), 0,
                                       kBranderExtensionScaleTop, 0, kSizeTop);
    mField->SetText(
        PropertyNumbers::WholeText(Math::MapRange(size, 0, kSizeTop, 0, kBranderExtensionScaleTop)));
    mField->Invalidate();
    mSizeChanged.Raise(*this, size);
}

void BranderExtensionMenuItem::FieldValueChanged(FlatUITextField&, const std::string& text) {
    SizeChosen(PropertyNumbers::NumberFromText(text));
}
