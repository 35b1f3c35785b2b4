#include "ui/widgets/FlatUINumberField.h"

#include "platform/SurfaceHost.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::optional<double> FlatUINumberField::NumberIn(const std::string& text) {
    std::string number = text;
    std::replace(number.begin(), number.end(), ',', '.');
    std::size_t start = number.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    if (number[start] == '+')
        ++start;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string FlatUINumberField::NumberText(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

void FlatUINumberField::Event_FieldFocusGained() {
    if (const auto value = NumberIn(Text()))
        mLastValue = *value;
    FlatUITextField::Event_FieldFocusGained();
}

bool FlatUINumberField::Event_FieldKeyDown(const std::string& key) {
    namespace Keys = platform::KeyCodes;
    const char c = key.empty() ? '\0' : key[0];
    // Return is let through: it ends the typing, and in a dialog presses the default button.
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == ',' || c == Keys::kHome ||
                         c == Keys::kEnd || c == Keys::kBackspace || c == Keys::kTab || c == Keys::kLeft ||
                         c == Keys::kRight || c == Keys::kDelete || c == Keys::kReturn || c == '\n' ||
                         c == Keys::kEnter;
    // A lone 0 stands for no number yet: the first digit typed takes its place, so that a click
    // into the field and 610 typed give 610, not 0610.
    if (c >= '0' && c <= '9' && Text() == "0" && !HasSelection())
        SelectAll();
    return !allowed;
}

void FlatUINumberField::Event_TextChanged(const std::string& text) {
    mLastValue = NumberIn(text).value_or(mLastValue);
    if (!LiveUpdate() || !HasFocus())
        SetText(NumberText(mLastValue));
    mValueChanged.Raise(*this, mLastValue);
}
