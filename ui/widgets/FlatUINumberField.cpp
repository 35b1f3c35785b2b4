#include "ui/widgets/FlatUINumberField.h"

#include "platform/SurfaceHost.h"

#include <charconv>
#include <cmath>

double FlatUINumberField::NumberIn(const std::string& text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return 0;
    if (text[start] == '+')
        ++start;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

std::string FlatUINumberField::NumberText(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

bool FlatUINumberField::Event_FieldKeyDown(const std::string& key) {
    namespace Keys = platform::KeyCodes;
    const char c = key.empty() ? '\0' : key[0];
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == ',' || c == Keys::kHome ||
                         c == Keys::kEnd || c == Keys::kBackspace || c == Keys::kTab || c == Keys::kLeft ||
                         c == Keys::kRight || c == Keys::kDelete;
    return !allowed;
}

void FlatUINumberField::Event_TextChanged(const std::string& text) {
    const double value = NumberIn(text);
    if (!LiveUpdate() || !HasFocus())
        SetText(NumberText(value));
    mValueChanged.Raise(*this, value);
}
