#include "ui/popups/PanelStateMachine.h"

#include "core/types/FException.h"
#include "ui/popups/OrvixPopup.h"

void PanelStateMachine::ShowPanel(const std::shared_ptr<OrvixPopup>& panel) {
    if (!panel)
        throw FException("PanelStateMachine.ShowPanel: no panel");
    if (mCurrentPanel)
        mCurrentPanel->Close();
    mCurrentPanel = panel;
    AddChild(panel);
    RecenterPanel();
}

void PanelStateMachine::Reset() {
    ShowPanel(mStartingPanel);
}

void PanelStateMachine::RecenterPanel() {
    if (!mCurrentPanel)
        return;
    mCurrentPanel->SetLeft((Width() - mCurrentPanel->Width()) / 2);
    mCurrentPanel->SetTop((Height() - mCurrentPanel->Height()) / 2);
}
