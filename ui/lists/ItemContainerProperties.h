#pragma once
// The style a list box gives every row it makes. Spacing and border always reach the row; a colour
// reaches it only when set, kNotSet leaving the row's own default.
#include "platform/Colour.h"

struct ItemContainerProperties {
    static constexpr platform::Colour kNotSet = 0xFEFF00FF;

    platform::Colour BorderColor = 0x00000000;
    int BorderThickness = 0;
    int Margin = 0;
    platform::Colour MouseOverColor = kNotSet;
    int Padding = 0;
    platform::Colour SelectionColor = kNotSet;
    platform::Colour UnselectedColor = kNotSet;
};
