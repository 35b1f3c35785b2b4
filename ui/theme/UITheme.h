#pragma once
// The palette of the self-drawn interface and the standard capsule button styles built from it.
// Every value is fixed at compile time, so any thread may read them.
#include "platform/Colour.h"
#include "ui/styled/CapsuleButtonStyle.h"

#include <memory>
#include <string>

namespace UITheme {

inline constexpr platform::Colour Orange = 0xE25F21;
inline constexpr platform::Colour WizardIncompleteColor = 0xFFFFFF;
inline constexpr platform::Colour ButtonTextColor = 0xFFFFFF;
inline constexpr platform::Colour CircleButtonColor = 0xF2F2F2;
inline constexpr platform::Colour CircleButtonActiveColor = 0xCCCCCC;
inline constexpr platform::Colour CircleButtonOutlineColor = 0xE6E6E6;
inline constexpr platform::Colour CircleButtonActiveOutlineColor = 0xB3B3B3;
// Empty: the platform's interface font.
inline const std::string FontName;
inline constexpr platform::Colour MenuBackColor = 0x31312F;
inline constexpr platform::Colour MenuHoverColor = 0x57575A;
inline constexpr platform::Colour DashboardBackColor = 0xFFFFFF;
inline constexpr platform::Colour Blue = 0x63A7C1;
inline constexpr platform::Colour MutedTextColor = 0xAEA1A0;
inline constexpr platform::Colour DefaultTextColor = 0x000000;
inline constexpr platform::Colour PanelBackColor = 0xE6E6E6;
inline constexpr platform::Colour PanelLabelColor = 0x333333;
inline constexpr platform::Colour DarkPanelColor = 0x333333;
inline constexpr platform::Colour DarkPanelTextColor = 0xFFFFFF;
inline constexpr platform::Colour LightBackColor = 0xF2F2F2;
inline constexpr platform::Colour OutlineButtonColor = 0x333333;
inline constexpr platform::Colour SecondaryTextColor = 0xB3B3B3;
inline constexpr platform::Colour MiniMenuColor = 0xF2F2F2;
inline constexpr platform::Colour MiniMenuDownColor = 0x999999;
inline constexpr platform::Colour MiniMenuTextColor = 0x333333;
inline constexpr platform::Colour MiniMenuStrokeColor = 0xB3B3B3;
inline constexpr platform::Colour MiniMenuOverColor = 0xB3B3B3;
inline constexpr platform::Colour ScrollbarColor = 0x333333;
inline constexpr platform::Colour ScrollbarTrackColor = 0xCCCCCC;
inline constexpr platform::Colour SubMenuFillColor = 0xFFFFFF;
inline constexpr platform::Colour SliderColor = 0x333333;
inline constexpr platform::Colour SliderTrackColor = 0xD6D6D6;
inline constexpr platform::Colour SelectionBorderColor = 0xE25F21;
inline constexpr platform::Colour WizardBackColor = 0xFFFFFF;
inline constexpr platform::Colour WizardActiveColor = 0xF2F2F2;
inline constexpr platform::Colour WizardFinishedColor = 0xB3B3B3;
inline constexpr platform::Colour ViewBackColor = 0xFFFFFF;
inline constexpr platform::Colour DarkGrey = 0x333333;
// The frame of colour wells, direction dials and text fields.
inline constexpr platform::Colour LightGrey = 0xD6D6D6;

// Blue and pure red at transparency 154: drop highlights (accepted and refused).
platform::Colour TranslucentBlue();
platform::Colour TranslucentRed();

// Each of red, green and blue times the factor (fraction dropped) and held at 255, opaque: a
// bright colour such as the orange of the links (red 226) would otherwise carry into the next
// channel.
platform::Colour BrightenColor(platform::Colour base, double factor);
// The lighter shade of a colour that a hovered button shows: BrightenColor by 1.25.
platform::Colour HoverColor(platform::Colour base);

// New styles on every call. State 1 is hover (the lighter shade); every other state the base colour.
std::shared_ptr<v7Controls::CapsuleButtonStyle> OrangeCapsuleStyle(int state);
std::shared_ptr<v7Controls::CapsuleButtonStyle> OrangeOutlineCapsuleStyle(int state);
std::shared_ptr<v7Controls::CapsuleButtonStyle> BlueCapsuleStyle(int state);
std::shared_ptr<v7Controls::CapsuleButtonStyle> BlueOutlineCapsuleStyle(int state);
std::shared_ptr<v7Controls::CapsuleButtonStyle> DarkCapsuleStyle(int state);

} // namespace UITheme
