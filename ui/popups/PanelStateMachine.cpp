#include "ui/popups/PanelStateMachine.h"

#include "core/log/AppLog.h"
#include "ui/core/ScopedFlag.h"

void PanelStateMachine::ShowPanel(const std::shared_ptr<OrvixPopup>& panel) {
    if (AppLog::NilTestFailed(this, panel, "PanelStateMachine.ShowPanel"))
        return;
    if (mCurrentPanel) {
        ScopedFlag replacing(mReplacing);
        mCurrentPanel->Close();
    }
    mCurrentPanel = panel;
    AddChild(panel);
    RecenterPanel();
}

void PanelStateMachine::Reset() {
    ShowPanel(mStartingPanel);
}

void PanelStateMachine::RecenterPanel() {
    if (AppLog::NilTestFailed(this, mCurrentPanel, "PanelStateMachine.RecenterPanel"))
        return;
    // Halves drop their fraction: 555 / 2 gives 277.
    mCurrentPanel->Reposition(
        {(Width() - mCurrentPanel->Width()) / 2, (Height() - mCurrentPanel->Height()) / 2, -1, -1});
}

void PanelStateMachine::Close() {
    {
        ScopedFlag closing(mClosing);
        FlatUIObject::Close();
    }
    mCurrentPanel.reset();
}

void PanelStateMachine::PanelClosed(const OrvixPopup& panel) {
    if (mReplacing || mCurrentPanel.get() != &panel)
        return;
    mCurrentPanel.reset();
    if (!mClosing && !Closed())
        CurrentPanelClosedItself();
}

void PanelStateMachine::Event_Resized() {
    if (mCurrentPanel)
        RecenterPanel();
}
