#pragma once
// The layer a window lays over its whole flat interface while a popup panel is open: it covers
// its parent (following its size), dims it, takes every press so nothing beneath can be used,
// and keeps its panel centred.
//
// Added to the window's root by the window, taken away by closing it. Main thread only.
#include "ui/popups/PanelStateMachine.h"

#include <memory>

class OrvixPopupLayer : public PanelStateMachine {
public:
    // Black at transparency 0x40, filled by the flat interface behind the panel.
    static constexpr platform::Colour kDimColor = 0x40000000;

    // The layer is made with std::make_shared and then shown its first panel (ShowPanel), which
    // becomes its starting panel.
    static std::shared_ptr<OrvixPopupLayer> Create(const std::shared_ptr<OrvixPopup>& popup);

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_Open() override;
    void Event_Resized() override;
};
