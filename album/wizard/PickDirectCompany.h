#pragma once
// The lab step of an album ordered through the ordering service: the service's partner labs that
// offer at least one album size through it, as logo tiles in name order. The step opens with the
// wizard's lab selected, keeps the selected lab (by id) when a catalogue synchronisation ends and
// reloads the tiles, and Next makes the selected lab the wizard's lab. While the catalogue holds
// no such lab it shows the synchronisation's progress, and once no synchronisation runs it says why
// the page is empty.
#include "album/wizard/WizardStep.h"
#include "core/types/Guid.h"

#include <memory>
#include <optional>
#include <vector>

class Company;
class FlatUILabel;

class PickDirectCompany : public WizardStep {
public:
    inline static constexpr const char* kAlbumCompany = "Album Company";
    inline static constexpr const char* kSelectCompany = "Please select an album company.";
    inline static constexpr const char* kNoPartnerLabs =
        "No Orvix Direct lab that makes albums is loaded yet: the catalogue of labs arrives when Orvix "
        "Vuzedido "
        "reaches the ordering service. Until then an album cannot be made or reformatted for Orvix Direct.";

    PickDirectCompany();

    bool Validate() override;

    // Tile i of the box shows lab i.
    const std::vector<std::shared_ptr<Company>>& Companies() const { return mCompanies; }
    const std::shared_ptr<TileBox>& Box() const { return mBox; }
    // The note that no lab can be offered, while shown.
    const std::shared_ptr<FlatUILabel>& NoLabsNote() const { return mNoLabsNote; }

protected:
    void Event_Open() override;
    virtual void OnDataSyncComplete();

private:
    // Loads the labs and makes their tiles, selecting the lab with that id.
    void Fill(const std::optional<Guid>& selected);
    // Shows kNoPartnerLabs while there are no labs and no synchronisation runs, else takes it away.
    void UpdateNoLabsNote();

    std::vector<std::shared_ptr<Company>> mCompanies;
    std::shared_ptr<TileBox> mBox;
    std::shared_ptr<FlatUILabel> mNoLabsNote;
};
