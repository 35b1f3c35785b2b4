#pragma once
// A titled frame around a one-line text field. Given a default text it also shows an override
// option above the field: ticked, the field shows the default and cannot be typed into; unticked,
// it shows and edits the user's own text, which the control remembers across ticks. Text is what
// the field shows. The field and the option are made at the first opening, from the control's
// width then.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUICheckBox;
class FlatUITextField;

class TextInputUserControl : public FlatUIObject {
public:
    // Without an override option; 80 high.
    TextInputUserControl(std::string label, std::string customText);
    // With an override option when defaultText is not empty; 110 high.
    TextInputUserControl(std::string label, std::string optionText, std::string defaultText,
                         std::string customText);

    // What the field shows; empty before the control opens.
    std::string Text() const;
    // The title's colour, and the option's caption's when the option is made.
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour) { mTextColor = colour; }
    // Nothing without a default text or before opening. Setting its Selected switches the field
    // as a click does.
    const std::shared_ptr<FlatUICheckBox>& OverrideOption() const { return mOverrideOption; }

    // The option's state shown in the field: the default, read-only, or the user's own text.
    virtual void OnSelectedChanged(FlatUICheckBox& box);
    // Remembers the user's text.
    virtual void OnTextChanged(FlatUITextField& field, const std::string& text);

protected:
    // Makes the field and the option at the first opening only; later openings keep them.
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

    const std::string& ControlLabel() const { return mControlLabel; }
    const std::shared_ptr<FlatUITextField>& SourceTextBox() const { return mSourceTextBox; }

private:
    std::string mControlLabel;
    std::string mDefaultText;
    std::string mCustomText;
    std::string mOptionText;
    std::shared_ptr<FlatUICheckBox> mOverrideOption;
    std::shared_ptr<FlatUITextField> mSourceTextBox;
    platform::Colour mTextColor = 0x000000;
};
