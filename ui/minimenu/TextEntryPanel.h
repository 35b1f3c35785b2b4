#pragma once
// The drop-down below a text item's mini menu that edits the item's text: one multi-line field
// filling the panel less a 4-pixel border, reporting the whole text after every change.
//
// The owner sets the panel's size and shows it, which builds the field; it then writes the
// item's text into TextField and only afterwards attaches to TextChanged, since writing the text
// is reported like an edit. Main thread only.
#include "ui/minimenu/SubMenuPanel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"

#include <memory>
#include <string>

class TextEntryPanel : public SubMenuPanel {
public:
    static constexpr int kBorder = 4;

    using SubMenuPanel::SubMenuPanel;

    // Nothing until the panel is opened; the owner reads and writes its text directly.
    const std::shared_ptr<FlatUIMultiLineTextField>& TextField() const { return mTextField; }

    // Raised with the whole text after every change.
    Delegates<const std::string&>& TextChanged() { return mTextChanged; }

protected:
    void Event_Open() override;

private:
    void TextChanged(FlatUIMultiLineTextField& field, const std::string& text);

    std::shared_ptr<FlatUIMultiLineTextField> mTextField;
    Delegates<const std::string&> mTextChanged;
};
