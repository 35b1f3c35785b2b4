#include "ui/theme/UITheme.h"

#include "platform/Numbers.h"

#include <algorithm>

namespace UITheme {
namespace {

using Style = v7Controls::CapsuleButtonStyle;

platform::Colour WithTransparency(platform::Colour rgb, unsigned transparency) {
    return (transparency << 24) | (rgb & 0xFFFFFF);
}

std::shared_ptr<Style> MakeStyle(platform::Colour base, int state, bool outline) {
    auto style = std::make_shared<Style>();
    style->ButtonShape = outline ? Style::MediumLine : Style::MediumFill;
    if (!outline) {
        style->TextColor = ButtonTextColor;
        style->IconColor = ButtonTextColor;
    }
    const auto colour = state == 1 ? HoverColor(base) : base;
    style->BackgroundColor = colour;
    if (outline) {
        style->TextColor = colour;
        style->IconColor = colour;
    }
    return style;
}

} // namespace

platform::Colour TranslucentBlue() {
    return WithTransparency(Blue, 154);
}
platform::Colour TranslucentRed() {
    return WithTransparency(0xFF0000, 154);
}

platform::Colour BrightenColor(platform::Colour base, double factor) {
    auto lighter = [&](int shift) {
        const auto channel = platform::TruncateToInt32(((base >> shift) & 0xFF) * factor);
        return static_cast<platform::Colour>(std::clamp(channel, 0, 255)) << shift;
    };
    return lighter(16) | lighter(8) | lighter(0);
}

platform::Colour HoverColor(platform::Colour base) {
    return BrightenColor(base, 1.25);
}

std::shared_ptr<v7Controls::CapsuleButtonStyle> OrangeCapsuleStyle(int state) {
    return MakeStyle(Orange, state, false);
}
std::shared_ptr<v7Controls::CapsuleButtonStyle> OrangeOutlineCapsuleStyle(int state) {
    return MakeStyle(Orange, state, true);
}
std::shared_ptr<v7Controls::CapsuleButtonStyle> BlueCapsuleStyle(int state) {
    return MakeStyle(Blue, state, false);
}
std::shared_ptr<v7Controls::CapsuleButtonStyle> BlueOutlineCapsuleStyle(int state) {
    return MakeStyle(Blue, state, true);
}
std::shared_ptr<v7Controls::CapsuleButtonStyle> DarkCapsuleStyle(int state) {
    return MakeStyle(DarkGrey, state, false);
}

} // namespace UITheme
