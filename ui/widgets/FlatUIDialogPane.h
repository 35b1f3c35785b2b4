#pragma once
// The face of a small dialog window made of flat controls: the window's whole content in its
// BackColor, holding the controls, and the window's cancel button, which the Escape key presses
// when no control used the key (as a dialog's cancel button answers the cancel key). The pane
// holds the button weakly; its controls are its children.
#include "ui/core/FlatUIObject.h"

#include <memory>

class FlatUIPushButton;

class FlatUIDialogPane : public FlatUIObject {
public:
    std::shared_ptr<FlatUIPushButton> CancelButton() const { return mCancelButton.lock(); }
    void SetCancelButton(const std::shared_ptr<FlatUIPushButton>& button) { mCancelButton = button; }

protected:
    // Escape raises the cancel button's Action, unless the button is disabled.
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    std::weak_ptr<FlatUIPushButton> mCancelButton;
};
