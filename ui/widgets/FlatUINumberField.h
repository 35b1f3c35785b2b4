#pragma once
// A text field for numbers: only digits, "." and "," are typed (the editing and caret keys still
// work), a digit typed into a field holding a lone "0" replaces it, and every reported change
// rewrites the text in the number's own form unless the user is still typing into a live field,
// then raises ValueChanged with the number the text reads as.
//
// "." and "," are both decimal points, whichever the user's habit. A text that holds no number
// (emptied, only a separator, pasted letters) reads as the field's last value: the last number
// it reported, or the number its text held when it last gained the focus.
#include "ui/widgets/FlatUITextField.h"

#include <functional>
#include <optional>
#include <string>

class FlatUINumberField : public FlatUITextField {
public:
    using ValueChangedDelegate = std::function<void(FlatUINumberField&, double)>;
    using FlatUITextField::FlatUITextField;

    // The leading number of a text, with "," read as ".", when it has one.
    static std::optional<double> NumberIn(const std::string& text);
    // A number's text form ("3", "2.5", "-0.125").
    static std::string NumberText(double value);

    // The number the field last reported or held on gaining the focus; 0 before either.
    double LastValue() const { return mLastValue; }

    Delegates<FlatUINumberField&, double>& ValueChanged() { return mValueChanged; }

protected:
    void Event_FieldFocusGained() override;
    bool Event_FieldKeyDown(const std::string& key) override;
    void Event_TextChanged(const std::string& text) override;

private:
    double mLastValue = 0;
    Delegates<FlatUINumberField&, double> mValueChanged;
};
