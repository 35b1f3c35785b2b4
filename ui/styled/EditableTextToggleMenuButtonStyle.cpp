#include "ui/styled/EditableTextToggleMenuButtonStyle.h"

#include "core/types/FException.h"
#include "ui/styled/EditableTextToggleMenuButton.h"

namespace v7Controls::DropDown {

void EditableTextToggleMenuButtonStyle::PaintButton(Button& button, IGraphicsContext& g) {
    const auto* entry = dynamic_cast<const EditableTextToggleMenuButton*>(&button);
    if (!entry)
        throw FException("The editable menu style paints only editable menu entries");
    if (entry->Editing())
        return;
    // Only the colours are this style's: the text is always the plain centred default.
    TextMenuButtonStyle(BackColor, TextColor).PaintButton(button, g);
}

} // namespace v7Controls::DropDown
