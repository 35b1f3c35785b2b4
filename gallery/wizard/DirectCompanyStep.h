#pragma once
// The print-lab page of a gallery ordered through the ordering service: the service's partner
// labs with a wall-art size offered through it, as logo tiles in name order (a lab without a
// readable logo shows its name alone), the gallery's lab selected. It waits behind the catalogue
// synchronisation and refills after one as the catalogue-lab page does; Next makes the selected
// lab the gallery's. A gallery that already has walls is never reformatted without a partner lab:
// while the catalogue offers none, the page says so and Next stays on it. Made with
// std::make_shared; main thread only.
#include "core/types/Guid.h"
#include "gallery/wizard/GalleryStepBase.h"

#include <memory>
#include <optional>
#include <vector>

class Company;
class SettingsManager;

namespace GD::GalleryWizard {

class DirectCompanyStep : public StepBase {
public:
    // Said while no partner lab is known and the gallery being edited would need one.
    inline static constexpr const char* kNoPartnerLabs =
        "No Orvix Direct partner lab with wall-art sizes is loaded yet: the catalogue of labs arrives when "
        "Orvix Vuzedido reaches the ordering service. This gallery keeps its lab and its canvases until a "
        "partner lab can be chosen here.";

    // `existing`: the wizard edits a gallery, which is never left without a lab.
    DirectCompanyStep(std::shared_ptr<Data::GalleryData> gallery, bool existing, SettingsManager& settings);

    bool Validate() override;

    // Tile i of the box shows lab i.
    const std::vector<std::shared_ptr<::Company>>& Companies() const { return mCompanies; }
    const std::shared_ptr<TileBox>& Box() const { return mBox; }

protected:
    void Event_Open() override;

private:
    void Fill(const std::optional<Guid>& selected);
    void OnDataSyncComplete();
    std::shared_ptr<::Company> SelectedLab() const;

    std::vector<std::shared_ptr<::Company>> mCompanies;
    std::shared_ptr<TileBox> mBox;
    bool mExisting = false;
    SettingsManager& mSettings;
};

} // namespace GD::GalleryWizard
