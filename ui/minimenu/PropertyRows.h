#pragma once
// A number row of the property items (shadow, background, brander extension): a slider of whole
// positions 0 to 100 and a field, both showing the value on that scale. Writing them raises no
// event of either widget.
#include "ui/widgets/FlatUISlider.h"
#include "ui/widgets/FlatUITextField.h"

#include <string>

inline void ShowInRow(FlatUISlider& slider, FlatUITextField& field, int position, std::string text) {
    slider.SetValue(position);
    field.SetText(std::move(text));
    field.Invalidate();
}
