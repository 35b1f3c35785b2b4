#pragma once
// A text field for numbers: only digits, "." and "," are typed (the editing and caret keys still
// work), and every reported change rewrites the text in the number's own form unless the user is
// still typing into a live field, then raises ValueChanged with the number the text reads as
// (its leading number; 0 when it has none).
#include "ui/widgets/FlatUITextField.h"

#include <functional>
#include <string>

class FlatUINumberField : public FlatUITextField {
public:
    using ValueChangedDelegate = std::function<void(FlatUINumberField&, double)>;
    using FlatUITextField::FlatUITextField;

    // The number a text reads as, and a number's text form ("3", "2.5", "-0.125").
    static double NumberIn(const std::string& text);
    static std::string NumberText(double value);

    Delegates<FlatUINumberField&, double>& ValueChanged() { return mValueChanged; }

protected:
    bool Event_FieldKeyDown(const std::string& key) override;
    void Event_TextChanged(const std::string& text) override;

private:
    Delegates<FlatUINumberField&, double> mValueChanged;
};
