#pragma once
// The styled check box: the flat check box with a plain square box, outlined in
// CheckOutlineColor, filled light grey while hovered and dark grey when selected (selection wins),
// without an inner mark. Everything but the box is the flat check box's.
#include "ui/controls/FlatUICheckBox.h"

#include <string>

namespace v7Controls {

class CheckBox : public FlatUICheckBox {
public:
    static constexpr platform::Colour kSelectedColor = 0x535353;
    static constexpr platform::Colour kHoveredColor = 0xB3B3B3;

    // checkSize is the box's side and the control's height.
    CheckBox(const std::string& text, int checkSize) : FlatUICheckBox(text, checkSize) {}

protected:
    // After the measured text and 5 pixels with the text on the left, else at the left edge.
    void DrawCheckBox(IGraphicsContext& g) override;
};

} // namespace v7Controls
