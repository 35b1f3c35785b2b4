#include "modules/chrome/ZudodaduTopBar.h"

void ZudodaduTopBar::Event_Open() {
    if (const auto parent = Parent())
        Reposition({0, 0, parent->Width(), 0});
    SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
}

void ZudodaduTopBar::RequestExport() {
    if (mSubProjectType)
        mExportRequest.Raise(*this, *mSubProjectType);
}

void ZudodaduTopBar::RequestSettings() {
    if (mSubProjectType)
        mShowSettingsRequest.Raise(*this, *mSubProjectType);
}
