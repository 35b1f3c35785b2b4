#pragma once
// A flat object that shows one panel at a time, centred in itself: showing another closes the
// one shown, and Reset brings back the first. Missing panels and parents are logged and ignored:
// a popup flow that lost its panel must not take the window down with it.
#include "core/types/Dictionary.h"
#include "ui/popups/OrvixPopup.h"

#include <memory>

class PanelStateMachine : public FlatUIObject {
public:
    // Closes the panel shown, if any, and shows `panel` centred in this object; showing the
    // current panel closes and adds it again. A missing panel is logged and changes nothing.
    virtual void ShowPanel(const std::shared_ptr<OrvixPopup>& panel);
    // Shows StartingPanel again.
    virtual void Reset();
    // Centres the current panel; logged and ignored when there is none.
    virtual void RecenterPanel();

    const std::shared_ptr<OrvixPopup>& CurrentPanel() const { return mCurrentPanel; }
    const std::shared_ptr<OrvixPopup>& StartingPanel() const { return mStartingPanel; }
    void SetStartingPanel(std::shared_ptr<OrvixPopup> panel) { mStartingPanel = std::move(panel); }
    // Room for the flags of a flow built on the state machine; nothing here uses it.
    std::shared_ptr<Dictionary> Flags;

    void Close() override;
    // Told by a panel of this object once it has closed, whichever way.
    void PanelClosed(const OrvixPopup& panel);

protected:
    void Event_Resized() override;
    // The current panel closed itself (not replaced, not closed with this object).
    virtual void CurrentPanelClosedItself() {}

private:
    std::shared_ptr<OrvixPopup> mCurrentPanel;
    std::shared_ptr<OrvixPopup> mStartingPanel;
    bool mReplacing = false;
    bool mClosing = false;
};
