#pragma once
// The base of the four steps of the album ordering wizard. The order state the steps share (the
// order, its id, its two order lines, the order folder, the files written) and the album's
// choices live on the wizard's main panel; a step reaches them through the accessors below only
// while it is shown, its parent being that panel, and FException is raised otherwise. A step
// builds its page in Event_Open every time it is shown.
//
// Made with std::make_shared by a subclass; main thread only.
#include "modules/wizard/WizardStepBase.h"
#include "ordering/albumorder/ABExportWizardMainPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ExportStep : public WizardStepBase {
public:
    using OrderState = ABExportWizardMainPanel::OrderState;
    using AlbumChoices = ABExportWizardMainPanel::AlbumChoices;

    // Set by the wizard's cancel; a step with running work stops it.
    bool Cancelled() const { return mCancelled; }
    void Cancel() override { mCancelled = true; }

    std::string GetAlbumOrderItemId() const { return State().AlbumOrderItemId; }
    void SetAlbumOrderItemId(std::string id) { State().AlbumOrderItemId = std::move(id); }
    std::string GetCoverOrderItemId() const { return State().CoverOrderItemId; }
    void SetCoverOrderItemId(std::string id) { State().CoverOrderItemId = std::move(id); }
    // The panel's own lists: appending to them changes the shared state.
    std::vector<std::string>& GetFileNames() const { return State().FileNames; }
    std::vector<RoFile>& GetFilesData() const { return State().FileData; }
    const std::optional<platform::FolderItem>& exportFolder() const { return State().exportFolder; }
    const std::shared_ptr<RoOrder>& Order() const { return State().Order; }
    const std::string& orderId() const { return State().orderId; }

protected:
    // The main panel showing the step.
    ABExportWizardMainPanel& Panel() const;
    OrderState& State() const { return Panel().State(); }
    AlbumChoices& Choices() const { return Panel().Choices(); }
    const AlbumOrderServices& Services() const { return Panel().Services(); }

private:
    bool mCancelled = false;
};
