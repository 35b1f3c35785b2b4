#include "gallery/rooms/RoomLengths.h"

#include "core/math/Math.h"
#include "ui/widgets/FlatUINumberField.h"

#include <cmath>
#include <cstdio>

namespace GD::RoomWizard {

std::string DecimalText(double value, int minDecimals, int maxDecimals) {
    if (!std::isfinite(value))
        return "0";
    // Rounded half away from zero at the last place, then the optional places' zeros dropped. The
    // value is first cleared of the binary noise of its sums (6.25 x 25.4 is 158.74999999999997),
    // so that a value written with a 5 in the place after the last is rounded up.
    const double cleaned = std::round(value * 1e6) / 1e6;
    const double scale = std::pow(10.0, maxDecimals);
    double rounded = std::round(cleaned * scale) / scale;
    if (rounded == 0)
        rounded = 0; // never "-0.0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, rounded);
    std::string text = buffer;
    if (maxDecimals > minDecimals && text.find('.') != std::string::npos) {
        const auto point = text.find('.');
        std::size_t keep = text.size();
        while (keep > point + 1 + static_cast<std::size_t>(minDecimals) && text[keep - 1] == '0')
            --keep;
        text.erase(keep);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string InchesText(double inches) {
    return DecimalText(inches, 1, 2);
}

std::string InchesTextFromCentimetres(double inches) {
    return DecimalText(inches, 1, 3);
}

std::string CentimetresText(double inches) {
    const double millimetres = std::round(Math::ConvertUnits(inches, Math::kInches, Math::kMillimeters, 300));
    return FlatUINumberField::NumberText(millimetres / 10);
}

double LengthFromText(const std::string& text) {
    return FlatUINumberField::NumberIn(text).value_or(0.0);
}

bool IsMeasurableLength(double inches) {
    return std::isfinite(inches) && inches > 0 && inches <= kMaxSegmentLength;
}

bool IsUnlikelyScale(double wallInches, double segmentPixels, double photoPixels) {
    return wallInches > kMostLikelyWallWidth || segmentPixels < kLeastLikelySegmentShare * photoPixels;
}

bool IsUnlikelyNarrowWall(double wallInches) {
    return wallInches < kLeastLikelyWallWidth;
}

namespace {

// The whole number with a "," between every three digits.
std::string Grouped(double value) {
    std::string digits = DecimalText(value, 0, 0);
    const std::size_t first = !digits.empty() && digits.front() == '-' ? 1 : 0;
    for (std::size_t at = digits.size(); at > first + 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

} // namespace

std::string WallWidthText(double inches) {
    if (inches < 12)
        return Grouped(inches) + " in";
    return Grouped(inches / 12) + " ft (" + Grouped(inches) + " in)";
}

} // namespace GD::RoomWizard
