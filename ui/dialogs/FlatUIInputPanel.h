#pragma once
// The one-line text question: a 400 x 160 dialog panel with a header (the HeaderText the panel
// held when it opened), one text box and Cancel and OK. Value follows every edit of the box; the
// creator reads it when the window's Result is true. Any text is accepted, an empty one too, and
// the dialog closes only through its buttons (Return and Escape do nothing).
#include "ui/dialogs/FlatUIDialogPanelBase.h"

#include <memory>

class FlatUIInputPanel : public FlatUIDialogPanelBase {
public:
    FlatUIInputPanel();

    const std::shared_ptr<FlatUITextField>& InputTextBox() const { return mInputTextBox; }

    // Result true, then the close request.
    void OkButtonPressed(v7Controls::Button& button);
    // Result false, then the close request.
    void CancelButtonPressed(v7Controls::Button& button);

protected:
    // The buttons' layout, the text box, then the header from HeaderText at top 20.
    void HandleOpen() override;

private:
    std::shared_ptr<FlatUITextField> mInputTextBox;
};
