#include "images/browser/FilterMenu.h"

#include "images/browser/FilterPanel.h"

namespace v7Controls::DropDown {

FilterMenu::FilterMenu(std::shared_ptr<FilterPanel> panel) : mMainPanel(std::move(panel)) {
    if (mMainPanel)
        Reposition({Left(), Top(), mMainPanel->Width(), mMainPanel->Height()});
}

void FilterMenu::Event_Open() {
    Content::Event_Open();
    if (!mMainPanel)
        return;
    // The panel joins the menu here, since the menu cannot add children while it is made; added
    // again, the menu takes it back.
    AdoptChild(mMainPanel);
    Reposition({Left(), Top(), mMainPanel->Width(), mMainPanel->Height()});
}

} // namespace v7Controls::DropDown
