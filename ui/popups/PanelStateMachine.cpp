#include "ui/popups/PanelStateMachine.h"

#include "core/types/FException.h"

void PanelStateMachine::ShowPanel(const std::shared_ptr<OrvixPopup>& popup) {
    if (!popup)
        throw FException("PanelStateMachine.ShowPanel: no panel to show");
    if (mCurrentPanel && mCurrentPanel != popup)
        mCurrentPanel->Close();
    mCurrentPanel = popup;
    AddChild(popup);
    CentrePanel();
}

void PanelStateMachine::Event_Resized() {
    CentrePanel();
}

void PanelStateMachine::CentrePanel() {
    if (mCurrentPanel)
        mCurrentPanel->Reposition(
            {(Width() - mCurrentPanel->Width()) / 2, (Height() - mCurrentPanel->Height()) / 2, -1, -1});
}
