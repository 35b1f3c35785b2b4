#pragma once
// The base of the popup panels a window shows on its popup layer: a 446 x 340 panel that centres
// itself in its parent when it opens, takes the presses on its empty area, and hands over to
// another panel of the same layer. The panels' common look and builders belong to the panels
// still to be made; this base carries what the layer and its windows rely on.
//
// Main thread only; made with std::make_shared.
#include "ui/core/FlatUIObject.h"

#include <memory>

class PanelStateMachine;

class OrvixPopup : public FlatUIObject {
public:
    static constexpr int kWidth = 446;
    static constexpr int kHeight = 340;
    static constexpr platform::Colour kBackColor = 0x40000000;

    OrvixPopup();

    // The layer showing the panel; nothing while it is on none.
    std::shared_ptr<PanelStateMachine> PanelManager() const;
    // Centres the panel in its parent, halves with the fraction dropped.
    virtual void Center();
    // Has the layer show `next` in this panel's place. Nothing while on no layer.
    virtual void ChangeState(const std::shared_ptr<OrvixPopup>& next);
    // Has the layer show its starting panel again. Nothing while on no layer.
    virtual void Reset();

protected:
    // At every opening: to (0, 0), kept there when the parent resizes, dimmed ground, centred.
    void Event_Open() override;
    bool Event_MouseDown(const MouseEvent& e) override;
};
