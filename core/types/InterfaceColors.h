#pragma once
// The colours of panels, lists, buttons and highlights shared by the whole interface. All are
// opaque and keep these values for the whole run.
#include "core/types/ColorValue.h"

namespace GlobalDefs {

// Hover colour of push buttons and the colour of the wizards' next buttons.
inline constexpr ColorValue kAccentGreen = 0x677732;

constexpr ColorValue IconOverlayColor() {
    return 0xFFFFFF;
}
constexpr ColorValue ListSelectionColor() {
    return 0xCDBEBC;
}
constexpr ColorValue ListUnselectedColor() {
    return 0xFFFFFF;
}
constexpr ColorValue ListMouseOverColor() {
    return 0xE4DEDC;
}
constexpr ColorValue ListItemSelectedColor() {
    return 0xE6DEDC;
}
constexpr ColorValue LabelTextColor() {
    return 0xFFFFFF;
}
constexpr ColorValue ButtonBackgroundColor() {
    return 0x272C33;
}
constexpr ColorValue DarkPanelBackColor() {
    return 0x484F5A;
}
constexpr ColorValue WindowBackColor() {
    return 0xB0B0B0;
}
constexpr ColorValue LightPanelBackColor() {
    return 0xDDDDDD;
}
constexpr ColorValue CloseButtonBackColor() {
    return 0xE62005;
}
constexpr ColorValue ControlPanelColor() {
    return 0xEEEEEE;
}
constexpr ColorValue HoverHighlightColor() {
    return 0x83A8B4;
}
constexpr ColorValue HighlightColor() {
    return 0xFFE100;
}

} // namespace GlobalDefs
