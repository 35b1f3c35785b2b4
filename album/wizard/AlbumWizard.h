#pragma once
// The new-album wizard: the wizard frame over the whole window holding the album wizard's main
// panel (WizardMainPanel). On the album given (nothing: a new album) it runs the album type,
// lab, book line, size, cover and review steps; when the user finishes it raises
// AlbumWizardFinished with the page size, the cover size (nothing unless it is the page size's
// own cover), the cover picture's path and the album's name, and closes. Cancelling closes it
// and raises nothing. The wizard never changes the album: its caller applies the result.
//
// The caller subscribes, then adds the wizard to the top-most object of the interface tree.
// A run is not reused. Made with std::make_shared; main thread only.
#include "modules/framework/MainTopBar.h"
#include "modules/wizard/AlbumType.h"
#include "modules/wizard/WizardBase.h"

#include <memory>

class Album;
class ProjectManager;
class WizardMainPanel;

class AlbumWizard : public WizardBase {
public:
    using EnumAlbumType = AlbumType;

    // An album of the open project of `projects`, which outlives the wizard. `convertToDirect`: an
    // existing album that is not ordered through the ordering service is to become one; the
    // wizard opens on the album type step with that type chosen. `sync`: where the wizard sees
    // the catalogue synchronisation (nothing: it never sees one).
    AlbumWizard(ProjectManager& projects, const std::shared_ptr<Album>& album, bool convertToDirect,
                CatalogueSyncSource sync = {});

    WizardMainPanel& AlbumPanel() const;

    Delegates<AlbumWizard&, const MainTopBar::AlbumWizardResult&>& AlbumWizardFinished() {
        return mAlbumWizardFinished;
    }

private:
    Delegates<AlbumWizard&, const MainTopBar::AlbumWizardResult&> mAlbumWizardFinished;
};
