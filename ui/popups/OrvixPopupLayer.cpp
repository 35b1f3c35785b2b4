#include "ui/popups/OrvixPopupLayer.h"

#include "core/types/FException.h"
#include "ui/dialogs/LoginPanel.h"

OrvixPopupLayer::OrvixPopupLayer() : OrvixPopupLayer(OrvixPopup::Create<LoginPanel>()) {}

OrvixPopupLayer::OrvixPopupLayer(std::shared_ptr<OrvixPopup> popup) {
    if (!popup)
        throw FException("OrvixPopupLayer: no popup to show");
    SetStartingPanel(std::move(popup));
    SetBlockMouse(true);
}

void OrvixPopupLayer::Event_Open() {
    if (const auto parent = Parent())
        Reposition({0, 0, parent->Width(), parent->Height()});
    SetLocks(Anchors::All);
    SetBackColor(kDimColor);
    if (!CurrentPanel())
        ShowPanel(StartingPanel());
    else
        RecenterPanel();
}

bool OrvixPopupLayer::Event_MouseDown(const MouseEvent&) {
    return true;
}

void OrvixPopupLayer::CurrentPanelClosedItself() {
    Close();
}
