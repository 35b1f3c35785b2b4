#pragma once
// The layer a window lays over its whole flat interface to show popup panels: it covers its
// parent (following its size), dims it, takes every press so nothing beneath can be used and
// shows one panel at a time, starting with the one it was made with. Closing the layer ends the
// popups; a panel that closes itself closes the layer too, so the window is never left dimmed
// and blocked behind an empty layer.
#include "ui/popups/PanelStateMachine.h"

#include <memory>

class OrvixPopupLayer : public PanelStateMachine {
public:
    // The dimming of the window under the layer.
    static constexpr platform::Colour kDimColor = 0x40000000;

    // A layer that starts with the sign-in panel.
    OrvixPopupLayer();
    // Raises FException for a missing popup. The popup shows once the layer is opened.
    explicit OrvixPopupLayer(std::shared_ptr<OrvixPopup> popup);

protected:
    // Spreads over the parent, dims it and shows the starting panel when none shows yet.
    void Event_Open() override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void CurrentPanelClosedItself() override;
};
