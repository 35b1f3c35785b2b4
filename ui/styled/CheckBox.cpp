#include "ui/styled/CheckBox.h"

namespace v7Controls {

void CheckBox::DrawCheckBox(IGraphicsContext& g) {
    const int x = TextPlacement() == TextPlacementEnum::TextLeft ? MeasureText() + 5 : 0;
    if (Selected() || Hovered()) {
        g.SetForeColor(Selected() ? kSelectedColor : kHoveredColor);
        g.FillRect(x, 0, CheckSize(), CheckSize());
        return;
    }
    g.SetForeColor(CheckOutlineColor());
    g.SetPenSize(2);
    g.DrawRect(x, 0, CheckSize(), CheckSize());
}

} // namespace v7Controls
