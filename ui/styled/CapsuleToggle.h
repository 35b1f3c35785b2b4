#pragma once
// A capsule button with an on/off state. A selected toggle shows its DownStyle, except while the
// pointer is over it after entering, when it shows HoverStyle; a press shows nothing pressed. A
// release while the pointer is over the toggle flips it and raises Action once; setting Selected
// from code raises nothing.
#include "ui/styled/CapsuleButton.h"

namespace v7Controls {

class CapsuleToggle : public CapsuleButton {
public:
    // The caller also sets DownStyle to the painter of the selected look.
    explicit CapsuleToggle(std::shared_ptr<CapsuleButtonStyle> style);

    bool Selected() const { return mSelected; }
    // Stores the state and shows it.
    void SetSelected(bool selected);
    // Down when selected, else Hover or Base by the pointer; repaints.
    virtual void UpdateUI();
    // Space turns the toggle over, as a click does; Return is left to the dialog's default.
    bool Push() override;

protected:
    bool HandleMouseDown(platform::Point at) override;
    void HandleMouseExit() override;
    // The pointer being over the toggle decides, not the release position.
    void HandleMouseUp(platform::Point at) override;

private:
    bool mSelected = false;
};

} // namespace v7Controls
