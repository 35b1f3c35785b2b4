#pragma once
// The print-lab page of a gallery ordered through the ordering service: the service's partner
// labs with a wall-art size offered through it, as logo tiles in name order (a lab without a
// readable logo shows its name alone), the gallery's lab selected. It waits behind the catalogue
// synchronisation and refills after one as the catalogue-lab page does; Next makes the selected
// lab the gallery's. Made with std::make_shared; main thread only.
#include "core/types/Guid.h"
#include "gallery/wizard/GalleryStepBase.h"

#include <memory>
#include <optional>
#include <vector>

class Company;

namespace GD::GalleryWizard {

class DirectCompanyStep : public StepBase {
public:
    explicit DirectCompanyStep(std::shared_ptr<Data::GalleryData> gallery);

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
};

} // namespace GD::GalleryWizard
