#include "ui/popups/OrvixPopup.h"

#include "ui/popups/PanelStateMachine.h"

OrvixPopup::OrvixPopup() {
    SetWidth(kWidth);
    SetHeight(kHeight);
}

std::shared_ptr<PanelStateMachine> OrvixPopup::PanelManager() const {
    return std::dynamic_pointer_cast<PanelStateMachine>(Parent());
}

void OrvixPopup::Center() {
    const auto parent = Parent();
    if (!parent)
        return;
    SetLeft((parent->Width() - Width()) / 2);
    SetTop((parent->Height() - Height()) / 2);
}

void OrvixPopup::ChangeState(const std::shared_ptr<OrvixPopup>& next) {
    // The layer lets go of this panel while showing the next one.
    const auto self = shared_from_this();
    if (const auto manager = PanelManager())
        manager->ShowPanel(next);
}

void OrvixPopup::Reset() {
    if (const auto manager = PanelManager())
        manager->Reset();
}

void OrvixPopup::Event_Open() {
    SetLeft(0);
    SetTop(0);
    SetLocks(Anchors::Left | Anchors::Top);
    SetBackColor(kBackColor);
    Center();
}

bool OrvixPopup::Event_MouseDown(const MouseEvent&) {
    return true;
}
