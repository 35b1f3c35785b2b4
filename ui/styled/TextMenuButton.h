#pragma once
// One item of a text menu: a styled button that shows a label (painted by a TextMenuButtonStyle)
// and carries its owner's value for the choice in Tag. Its Action runs when it is clicked.
#include "ui/styled/Button.h"

#include <string>

namespace v7Controls::DropDown {

class TextMenuButton : public Button {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    // 100 x 25, no styles.
    explicit TextMenuButton(std::string label);

    // Setting it repaints nothing.
    const std::string& Label() const { return mLabel; }
    void SetLabel(std::string label) { mLabel = std::move(label); }

private:
    std::string mLabel;
};

} // namespace v7Controls::DropDown
