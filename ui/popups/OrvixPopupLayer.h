#pragma once
// The layer a window lays over its whole flat interface to show popup panels: it covers its
// parent (following its size), keeps the pointer from everything beneath it and shows one panel
// at a time, starting with the one it was made with. Closing the layer ends the popups.
#include "ui/popups/PanelStateMachine.h"

#include <memory>

class OrvixPopupLayer : public PanelStateMachine {
public:
    // Raises FException for a missing popup.
    explicit OrvixPopupLayer(std::shared_ptr<OrvixPopup> popup);

    const std::shared_ptr<OrvixPopup>& StartingPanel() const { return mStartingPanel; }

protected:
    // Spreads over the parent and shows the starting panel when none shows yet.
    void Event_Open() override;

private:
    std::shared_ptr<OrvixPopup> mStartingPanel;
};
