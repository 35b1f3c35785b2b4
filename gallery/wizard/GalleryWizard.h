#pragma once
// The new-gallery wizard, "Zivurad Adaverov": how a wall gallery is printed (through the ordering
// service's partner labs, or as files for a lab of the catalogue), which lab, and its name. Each
// kind has its route of pages: the type page (one page heading both), that kind's print-lab page,
// and a review page of its own; choosing a kind on the type page switches the route at once.
//
// The pages work on a working copy of the gallery; the wizard never changes the gallery it was
// opened on. When the user finishes, the opener reads the copy (Name, Company, Direct) and applies
// it. A new gallery starts on the type page as an ordering-service gallery, or as a Design & Export
// one while the catalogue has labs with wall-art sizes but no partner lab among them; an existing one brings
// its name, lab and kind and opens on its route's review page, unless `direct` asks to make it an
// ordering-service gallery, which opens on the type page with that kind chosen.
//
// The caller connects to WizardFinished and adds the wizard to the top-most object of the
// interface tree. Made with std::make_shared; main thread only.
#include "modules/wizard/AlbumType.h"
#include "modules/wizard/WizardBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Company;
class ProjectManager;
class SettingsManager;
namespace GD::Data {
class GalleryData;
}

namespace GD::GalleryWizard {

class StepBase;

class Wizard : public WizardBase {
public:
    inline static constexpr const char* kGalleryWizardTitle = "Zivurad Adaverov";
    using Route = std::vector<std::shared_ptr<StepBase>>;
    // The gallery made or changed, once the wizard has finished.
    using Finished = std::function<void(const std::shared_ptr<Data::GalleryData>& gallery)>;

    // The wizard as a child of `host` on the gallery (nothing: a new one). When it finishes, the
    // gallery, or a new sub-project gallery of the open project of `projects` named as the user
    // asked (not yet added to the project), is given the wizard's choices (ApplyTo) and handed
    // to `finished`.
    static std::shared_ptr<Wizard> Show(ProjectManager& projects, FlatUIObject& host,
                                        const std::shared_ptr<Data::GalleryData>& gallery, bool direct,
                                        Finished finished, CatalogueSyncSource sync = {});

    // On the gallery of the open project of `projects` (which outlives the wizard), nothing for a
    // new gallery. The lab pages wait for a synchronisation seen through `sync` (nothing: they
    // never see one).
    Wizard(ProjectManager& projects, const std::shared_ptr<Data::GalleryData>& gallery, bool direct,
           CatalogueSyncSource sync = {});

    // The routes: for a catalogue lab, and for the ordering service.
    const Route& BasicList() const { return mBasicList; }
    const Route& DirectList() const { return mDirectList; }

    // What the pages chose so far: the working copy.
    std::shared_ptr<Data::GalleryData> WorkingCopy() const;
    std::shared_ptr<::Company> Company() const;
    std::string Name() const;
    bool Direct() const;

    // Gives the gallery the copy's name, lab and kind and copies the lab's wall-art sizes (its
    // ordering-service ones for an ordering-service gallery) into the open project. Raises
    // FException when the sizes cannot be stored.
    void ApplyTo(Data::GalleryData& gallery) const;

    // Follows the route of the kind (Direct or Basic; any other changes nothing). The page shown
    // stays: the type page heads both routes.
    void ChangeType(AlbumType type);

private:
    struct Routes;
    Wizard(Routes routes, bool openOnReview, SettingsManager& settings, CatalogueSyncSource sync);

    SettingsManager& mSettings;
    Route mBasicList;
    Route mDirectList;
};

} // namespace GD::GalleryWizard
