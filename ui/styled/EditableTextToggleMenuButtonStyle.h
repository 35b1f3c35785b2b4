#pragma once
// The painter of the entries of an editable toggle menu: the entry filled in BackColor with its
// label centred in 12-pixel TextColor text; the style's other text fields are not used. An entry
// being edited is not painted at all: its text field draws itself, framed by the items panel.
#include "ui/styled/TextMenuButtonStyle.h"

namespace v7Controls::DropDown {

class EditableTextToggleMenuButtonStyle : public TextMenuButtonStyle {
public:
    using TextMenuButtonStyle::TextMenuButtonStyle;

    // Paints an EditableTextToggleMenuButton; raises FException for any other button.
    void PaintButton(Button& button, IGraphicsContext& g) override;
};

} // namespace v7Controls::DropDown
