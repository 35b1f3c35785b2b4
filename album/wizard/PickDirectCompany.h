#pragma once
// The lab step of an album ordered through the ordering service: the service's partner labs that
// offer at least one album size through it, as logo tiles in name order. The step opens with the
// wizard's lab selected, keeps the selected lab (by id) when a catalogue synchronisation ends and
// reloads the tiles, and Next makes the selected lab the wizard's lab. While the catalogue holds
// no such lab it shows the synchronisation's progress.
#include "album/wizard/WizardStep.h"
#include "core/types/Guid.h"

#include <memory>
#include <optional>
#include <vector>

class Company;

class PickDirectCompany : public WizardStep {
public:
    inline static constexpr const char* kAlbumCompany = "Album Company";
    inline static constexpr const char* kSelectCompany = "Please select an album company.";

    PickDirectCompany();

    bool Validate() override;

    // Tile i of the box shows lab i.
    const std::vector<std::shared_ptr<Company>>& Companies() const { return mCompanies; }
    const std::shared_ptr<TileBox>& Box() const { return mBox; }

protected:
    void Event_Open() override;
    virtual void OnDataSyncComplete();

private:
    // Loads the labs and makes their tiles, selecting the lab with that id.
    void Fill(const std::optional<Guid>& selected);

    std::vector<std::shared_ptr<Company>> mCompanies;
    std::shared_ptr<TileBox> mBox;
};
