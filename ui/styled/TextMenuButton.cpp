#include "ui/styled/TextMenuButton.h"

namespace v7Controls::DropDown {

TextMenuButton::TextMenuButton(std::string label) : mLabel(std::move(label)) {
    SetWidth(kDefaultWidth);
    SetHeight(kDefaultHeight);
}

} // namespace v7Controls::DropDown
