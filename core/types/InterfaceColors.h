#pragma once
// The colours of panels, lists, buttons and highlights shared by the whole interface. All are
// opaque and keep these values for the whole run.
#include "core/types/Color.h"

namespace GlobalDefs {

// Hover colour of push buttons and the colour of the wizards' next buttons.
inline constexpr Color kAccentGreen{0x677732};

constexpr Color IconOverlayColor() {
    return Color(0xFFFFFF);
}
constexpr Color ListSelectionColor() {
    return Color(0xCDBEBC);
}
constexpr Color ListUnselectedColor() {
    return Color(0xFFFFFF);
}
constexpr Color ListMouseOverColor() {
    return Color(0xE4DEDC);
}
constexpr Color ListItemSelectedColor() {
    return Color(0xE6DEDC);
}
constexpr Color LabelTextColor() {
    return Color(0xFFFFFF);
}
constexpr Color ButtonBackgroundColor() {
    return Color(0x272C33);
}
constexpr Color DarkPanelBackColor() {
    return Color(0x484F5A);
}
constexpr Color WindowBackColor() {
    return Color(0xB0B0B0);
}
constexpr Color LightPanelBackColor() {
    return Color(0xDDDDDD);
}
constexpr Color CloseButtonBackColor() {
    return Color(0xE62005);
}
constexpr Color ControlPanelColor() {
    return Color(0xEEEEEE);
}
constexpr Color HoverHighlightColor() {
    return Color(0x83A8B4);
}
constexpr Color HighlightColor() {
    return Color(0xFFE100);
}

} // namespace GlobalDefs
