#include "gallery/wizard/GalleryWizard.h"

#include "gallery/data/GalleryData.h"
#include "gallery/wizard/CompanyStep.h"
#include "gallery/wizard/DirectCompanyStep.h"
#include "gallery/wizard/GalleryReviewStep.h"
#include "gallery/wizard/TypeStep.h"
#include "model/project/GallerySizes.h"
#include "model/project/ProjectKinds.h"
#include "model/project/ProjectManager.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "modules/wizard/WizardStepListBase.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"

namespace GD::GalleryWizard {

namespace {

using Gallery = std::shared_ptr<Data::GalleryData>;

WizardMainPanelBase::StepArray StepsOf(const Wizard::Route& route) {
    return {route.begin(), route.end()};
}

// The main panel of the wizard: it opens on the review page when a gallery is edited.
class GalleryWizardPanel : public WizardMainPanelBase {
public:
    GalleryWizardPanel(const Wizard::Route& route, Gallery copy, bool openOnReview, CatalogueSyncSource sync)
        : WizardMainPanelBase(Wizard::kGalleryWizardTitle, StepsOf(route), std::move(copy), nullptr,
                              std::move(sync)),
          mOpenOnReview(openOnReview) {}

protected:
    std::shared_ptr<WizardStepBase> OpeningStep() const override {
        return mOpenOnReview ? Steps().back() : Steps().front();
    }

private:
    bool mOpenOnReview;
};

Gallery WorkingCopyOf(SettingsManager& settings, const Gallery& gallery, bool direct) {
    auto copy = std::make_shared<Data::GalleryData>(settings.Engine());
    if (gallery) {
        copy->Name = gallery->Name;
        copy->SetCompany(gallery->Company(settings));
        copy->SetDirect(gallery->Direct());
    } else {
        // A new gallery is ordered through the ordering service unless the user says otherwise, or
        // the catalogue knows no partner lab with wall-art sizes yet (a new installation, which has
        // not reached the service) while it offers a lab for Design & Export files.
        copy->SetDirect(!settings.GetCanvasPrintCompanies(true).empty() ||
                        settings.GetCanvasPrintCompanies(false).empty());
    }
    if (direct)
        copy->SetDirect(true);
    return copy;
}

} // namespace

struct Wizard::Routes {
    Gallery copy;
    std::shared_ptr<TypeStep> type;
    Route basic;
    Route direct;
};

Wizard::Wizard(ProjectManager& projects, const std::shared_ptr<Data::GalleryData>& gallery, bool direct,
               CatalogueSyncSource sync)
    : Wizard(
          [&] {
              Routes routes;
              routes.copy = WorkingCopyOf(projects.Settings(), gallery, direct);
              routes.type = std::make_shared<TypeStep>(routes.copy);
              routes.basic = {routes.type, std::make_shared<CompanyStep>(routes.copy, projects.Settings()),
                              std::make_shared<ReviewStep>(routes.copy, projects, gallery)};
              routes.direct = {
                  routes.type,
                  std::make_shared<DirectCompanyStep>(routes.copy, gallery != nullptr, projects.Settings()),
                  std::make_shared<ReviewStep>(routes.copy, projects, gallery)};
              return routes;
          }(),
          gallery != nullptr && !direct, projects.Settings(), std::move(sync)) {}

Wizard::Wizard(Routes routes, bool openOnReview, SettingsManager& settings, CatalogueSyncSource sync)
    : WizardBase(std::make_shared<GalleryWizardPanel>(routes.copy->Direct() ? routes.direct : routes.basic,
                                                      routes.copy, openOnReview, std::move(sync))),
      mSettings(settings), mBasicList(std::move(routes.basic)), mDirectList(std::move(routes.direct)) {
    // Attached before the panel opens on the type page, whose opening choice is reported too.
    routes.type->TypeSelected().Add([this](TypeStep&, AlbumType type) { ChangeType(type); });
}

std::shared_ptr<Wizard> Wizard::Show(ProjectManager& projects, FlatUIObject& host,
                                     const std::shared_ptr<Data::GalleryData>& gallery, bool direct,
                                     Finished finished, CatalogueSyncSource sync) {
    auto wizard = std::make_shared<Wizard>(projects, gallery, direct, std::move(sync));
    wizard->WizardFinished().Add([&projects, gallery, finished = std::move(finished)](WizardBase& frame) {
        const auto& done = static_cast<const Wizard&>(frame);
        // A new gallery is made only now, so a cancelled wizard leaves nothing behind.
        const auto target = gallery
                                ? gallery
                                : std::dynamic_pointer_cast<Data::GalleryData>(projects.SubProjectList().Make(
                                      GlobalDefs::EnumSubProjects::Gallery, Guid(), done.Name()));
        if (!target)
            return;
        done.ApplyTo(*target);
        if (finished)
            finished(target);
    });
    host.AddChild(wizard);
    return wizard;
}

std::shared_ptr<Data::GalleryData> Wizard::WorkingCopy() const {
    const auto* copy = std::any_cast<Gallery>(&WizardData());
    return copy ? *copy : nullptr;
}

std::shared_ptr<::Company> Wizard::Company() const {
    const auto copy = WorkingCopy();
    return copy ? copy->Company(mSettings) : nullptr;
}

std::string Wizard::Name() const {
    const auto copy = WorkingCopy();
    return copy ? copy->Name : std::string();
}

bool Wizard::Direct() const {
    const auto copy = WorkingCopy();
    return copy && copy->Direct();
}

void Wizard::ApplyTo(Data::GalleryData& gallery) const {
    const auto lab = Company();
    gallery.Name = Name();
    gallery.SetCompany(lab);
    gallery.SetDirect(Direct());
    if (lab)
        GallerySizes::UpdateProjectGallerySizes(mSettings, *lab, Direct());
}

void Wizard::ChangeType(AlbumType type) {
    const Route* route = type == AlbumType::Direct  ? &mDirectList
                         : type == AlbumType::Basic ? &mBasicList
                                                    : nullptr;
    if (route && MainPanel() && MainPanel()->StepList())
        MainPanel()->StepList()->BuildList(StepsOf(*route));
}

} // namespace GD::GalleryWizard
