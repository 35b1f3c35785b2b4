#pragma once
// A flat object that shows one panel at a time, centred in itself: showing another closes the
// one shown.
#include "ui/popups/OrvixPopup.h"

#include <memory>

class PanelStateMachine : public FlatUIObject {
public:
    // Closes the panel shown, if any, and shows `popup` centred in this object. Raises FException
    // for a missing popup.
    virtual void ShowPanel(const std::shared_ptr<OrvixPopup>& popup);
    const std::shared_ptr<OrvixPopup>& CurrentPanel() const { return mCurrentPanel; }

protected:
    void Event_Resized() override;

private:
    void CentrePanel();

    std::shared_ptr<OrvixPopup> mCurrentPanel;
};
