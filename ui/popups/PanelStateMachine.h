#pragma once
// A flat object that shows one popup panel at a time, centred on itself: showing a panel closes
// the one shown before. The first panel of a flow is kept as the starting panel, to go back to.
//
// Main thread only; made with std::make_shared.
#include "ui/core/FlatUIObject.h"

#include <memory>

class OrvixPopup;

class PanelStateMachine : public FlatUIObject {
public:
    const std::shared_ptr<OrvixPopup>& CurrentPanel() const { return mCurrentPanel; }
    const std::shared_ptr<OrvixPopup>& StartingPanel() const { return mStartingPanel; }
    void SetStartingPanel(std::shared_ptr<OrvixPopup> panel) { mStartingPanel = std::move(panel); }

    // Closes the current panel, then adds `panel` as the last child (which opens it) and centres
    // it. Showing the current panel again closes it and adds it anew.
    virtual void ShowPanel(const std::shared_ptr<OrvixPopup>& panel);
    // Shows the starting panel again.
    virtual void Reset();
    // Centres the current panel on this object, halves with the fraction dropped.
    virtual void RecenterPanel();

private:
    std::shared_ptr<OrvixPopup> mCurrentPanel;
    std::shared_ptr<OrvixPopup> mStartingPanel;
};
