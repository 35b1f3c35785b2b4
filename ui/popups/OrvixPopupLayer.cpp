#include "ui/popups/OrvixPopupLayer.h"

#include "ui/popups/OrvixPopup.h"

std::shared_ptr<OrvixPopupLayer> OrvixPopupLayer::Create(const std::shared_ptr<OrvixPopup>& popup) {
    auto layer = std::make_shared<OrvixPopupLayer>();
    layer->ShowPanel(popup);
    layer->SetStartingPanel(popup);
    return layer;
}

bool OrvixPopupLayer::Event_MouseDown(const MouseEvent&) {
    return true;
}

void OrvixPopupLayer::Event_Open() {
    if (const auto parent = Parent())
        Reposition({0, 0, parent->Width(), parent->Height()});
    SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    SetBackColor(kDimColor);
    RecenterPanel();
}

void OrvixPopupLayer::Event_Resized() {
    RecenterPanel();
}
