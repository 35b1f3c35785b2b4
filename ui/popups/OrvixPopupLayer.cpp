#include "ui/popups/OrvixPopupLayer.h"

#include "core/types/FException.h"

OrvixPopupLayer::OrvixPopupLayer(std::shared_ptr<OrvixPopup> popup) : mStartingPanel(std::move(popup)) {
    if (!mStartingPanel)
        throw FException("OrvixPopupLayer: no popup to show");
    SetBlockMouse(true);
    SetLocks(Anchors::All);
}

void OrvixPopupLayer::Event_Open() {
    if (const auto parent = Parent())
        Reposition({0, 0, parent->Width(), parent->Height()});
    if (!CurrentPanel())
        ShowPanel(mStartingPanel);
}
