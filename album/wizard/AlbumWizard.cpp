#include "album/wizard/AlbumWizard.h"

#include "album/wizard/WizardMainPanel.h"

AlbumWizard::AlbumWizard(ProjectManager& projects, const std::shared_ptr<Album>& album, bool convertToDirect,
                         CatalogueSyncSource sync)
    : WizardBase(std::make_shared<WizardMainPanel>(projects, album, convertToDirect, std::move(sync))) {
    SetOuterShadow(true);
    // Raised by the frame before it closes, once the panel has finished.
    WizardFinished().Add([this](WizardBase&) { mAlbumWizardFinished.Raise(*this, AlbumPanel().Result()); });
}

WizardMainPanel& AlbumWizard::AlbumPanel() const {
    return static_cast<WizardMainPanel&>(*MainPanel());
}
