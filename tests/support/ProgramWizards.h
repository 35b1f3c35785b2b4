#pragma once
// Every wizard the program opens, each opened over `host` through the services the program wires
// itself, so that a test walking the wizards by keys reaches a wizard added to the program without
// being told of it twice.
#include "album/model/Album.h"
#include "app/ExportPanelServices.h"
#include "app/GalleryServices.h"
#include "app/WizardServices.h"
#include "app/finder/ImageFinderWizardFactory.h"
#include "images/finder/ImageFinderData.h"
#include "model/project/ProjectManager.h"
#include "modules/wizard/WizardBase.h"
#include "persistence/engine/PersistenceManager.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

class ProgramWizards {
public:
    using Openers = std::vector<std::pair<const char*, std::function<void()>>>;

    explicit ProgramWizards(FlatUIObject& host) : mHost(host) {}
    ProgramWizards(const ProgramWizards&) = delete;
    ProgramWizards& operator=(const ProgramWizards&) = delete;

    // The new album's wizard, which the other wizards' list leaves out.
    void OpenNewAlbum() { mTopBar.OpenAlbumWizard(mHost, nullptr, false, {}); }
    // The other wizards, each with the name a failure is traced under.
    Openers Others() {
        return {
            {"new gallery", [this] { mTopBar.OpenGalleryWizard(mHost, nullptr, false, {}); }},
            {"gallery's lab", [this] { mGallery.OpenGalleryWizard(mHost, nullptr); }},
            {"image finder", [this] { mHost.AddChild(Finder(false)); }},
            {"image finder's new project", [this] { mHost.AddChild(Finder(true)); }},
            {"Photoshop export", [this] { mHost.AddChild(mExports.CreatePhotoshopWizard(mAlbum)); }},
        };
    }
    // Every wizard: the new album's first, then the others.
    Openers All() {
        auto all = Others();
        all.insert(all.begin(), {"new album", [this] { OpenNewAlbum(); }});
        return all;
    }

private:
    static std::shared_ptr<WizardBase> Finder(bool newProject) {
        return ImageFinderWizardFactory::CreateWizard(
            std::make_shared<ImageFinderData>(ProjectManager::Instance()), newProject);
    }

    FlatUIObject& mHost;
    MainTopBar::Services mTopBar = MainTopBarServices();
    GD::UI::GalleryViewServices mGallery = MakeGalleryViewServices();
    ABExporterPanel::Services mExports = AlbumExportPanelServices();
    std::shared_ptr<Album> mAlbum = std::make_shared<Album>(PersistenceManager::Instance());
};

} // namespace testsupport
