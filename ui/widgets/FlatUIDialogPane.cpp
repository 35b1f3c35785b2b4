#include "ui/widgets/FlatUIDialogPane.h"

#include "platform/SurfaceHost.h"
#include "ui/widgets/FlatUIPushButton.h"

bool FlatUIDialogPane::Event_KeyDown(const KeyEvent& e) {
    if (e.Named() != platform::KeyCodes::kEscape)
        return false;
    const auto button = mCancelButton.lock();
    if (!button || !button->Enabled())
        return false;
    button->Action().Raise(*button);
    return true;
}
