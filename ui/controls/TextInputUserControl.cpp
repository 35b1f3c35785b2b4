#include "ui/controls/TextInputUserControl.h"

#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/TitledFrame.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

constexpr platform::Colour kTextInputUserControlFrameColor = 0x9B9B9B;

} // namespace

TextInputUserControl::TextInputUserControl(std::string label, std::string customText)
    : mControlLabel(std::move(label)), mCustomText(std::move(customText)) {
    SetHeight(80);
}

TextInputUserControl::TextInputUserControl(std::string label, std::string optionText, std::string defaultText,
                                           std::string customText)
    : mControlLabel(std::move(label)), mDefaultText(std::move(defaultText)),
      mCustomText(std::move(customText)), mOptionText(std::move(optionText)) {
    SetHeight(110);
}

std::string TextInputUserControl::Text() const {
    return mSourceTextBox ? mSourceTextBox->Text() : std::string();
}

void TextInputUserControl::Event_Open() {
    if (mSourceTextBox) {
        // Added again to the same parent, the control was closed and lost its children.
        AdoptChild(mSourceTextBox);
        AdoptChild(mOverrideOption);
        return;
    }
    const bool hasOption = !mDefaultText.empty();
    mSourceTextBox = std::make_shared<FlatUITextField>(false);
    mSourceTextBox->SetTop(hasOption ? 60 : 30);
    mSourceTextBox->SetLeft(12);
    mSourceTextBox->SetHeight(30);
    mSourceTextBox->SetWidth(Width() - 24);
    mSourceTextBox->SetLiveUpdate(true);
    mSourceTextBox->SetText(mCustomText);
    // The control owns the field and the option, so neither outlives it.
    mSourceTextBox->TextChanged().Add(
        [this](FlatUITextField& field, const std::string& text) { OnTextChanged(field, text); });
    AddChild(mSourceTextBox);
    if (!hasOption)
        return;
    mOverrideOption = std::make_shared<FlatUICheckBox>(mOptionText, 12);
    mOverrideOption->SetTextPlacement(FlatUICheckBox::TextPlacementEnum::TextRight);
    mOverrideOption->SetTop(35);
    mOverrideOption->SetLeft(12);
    mOverrideOption->SetVisible(true);
    mOverrideOption->SetTextColor(mTextColor);
    mOverrideOption->SelectedChanged().Add([this](FlatUICheckBox& box) { OnSelectedChanged(box); });
    mOverrideOption->SetSelected(true);
    AddChild(mOverrideOption);
}

void TextInputUserControl::OnSelectedChanged(FlatUICheckBox& box) {
    if (box.Selected()) {
        mSourceTextBox->SetText(mDefaultText);
        mSourceTextBox->SetEditable(false);
    } else {
        mSourceTextBox->SetText(mCustomText);
        mSourceTextBox->SetEditable(true);
    }
    Invalidate();
}

void TextInputUserControl::OnTextChanged(FlatUITextField&, const std::string& text) {
    mCustomText = text;
    Invalidate();
}

void TextInputUserControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    DrawTitledFrame(g, mControlLabel, mTextColor, kTextInputUserControlFrameColor, Width(), Height());
}
