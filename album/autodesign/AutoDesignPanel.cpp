#include "album/autodesign/AutoDesignPanel.h"

AutoDesignPanel::AutoDesignPanel() {
    SetWidth(kWidth);
    SetHeight(kHeight);
}
