#pragma once
// The lab step of an album with a preset lab size: every lab that offers at least one active
// album size, one row each in name order. The step opens with the wizard's lab selected, keeps
// the selection on the screen when a catalogue synchronisation ends and reloads the list, and
// Next makes the selected lab the wizard's lab. While the catalogue is empty it shows the
// synchronisation's progress.
#include "album/wizard/WizardStep.h"
#include "core/types/Guid.h"

#include <memory>
#include <optional>
#include <vector>

class CompanyListEntry;

class PickBasicCompany : public WizardStep {
public:
    inline static constexpr const char* kAlbumCompany = "Album Company";

    PickBasicCompany();

    // The selected lab becomes the wizard's lab; without one the user is asked to pick one.
    bool Validate() override;

    // The rows of the form shown, in list order.
    const std::vector<std::shared_ptr<CompanyListEntry>>& CompanyList() const { return mCompanyList; }
    const std::shared_ptr<FlatUIListBox>& ListBox() const { return mListBox; }

protected:
    void Event_Open() override;
    // Reloads the labs, keeping the lab selected on the screen.
    virtual void OnDataSyncComplete();

private:
    // Fills the list afresh with the catalogue's labs, selecting the one with that id.
    void Fill(const std::optional<Guid>& selected);

    std::vector<std::shared_ptr<CompanyListEntry>> mCompanyList;
    std::shared_ptr<FlatUIListBox> mListBox;
};
