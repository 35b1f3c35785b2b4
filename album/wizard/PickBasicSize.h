#pragma once
// The size step of an album with a preset lab size: the wizard's lab's active album sizes of the
// wizard's book line (every line for the empty one), narrowest first. The step opens with the
// wizard's page size selected (matched by id), keeps the selection on the screen when a
// catalogue synchronisation ends and reloads the list, and Next makes the selected size the
// wizard's page size, marked as not ordered through the ordering service.
//
// Without a lab (an existing album whose lab has left the catalogue) the list is empty.
#include "album/wizard/WizardStep.h"
#include "core/types/Guid.h"

#include <memory>
#include <optional>
#include <vector>

class PrintSizeListEntry;

class PickBasicSize : public WizardStep {
public:
    inline static constexpr const char* kAlbumSize = "Album Size";
    inline static constexpr const char* kSelectPrintSize = "Please select a size.";

    PickBasicSize();

    bool Validate() override;

    const std::vector<std::shared_ptr<PrintSizeListEntry>>& SizeList() const { return mSizeList; }
    const std::shared_ptr<FlatUIListBox>& ListBox() const { return mListBox; }

protected:
    void Event_Open() override;
    virtual void OnDataSyncComplete();

private:
    void Fill(const std::optional<Guid>& selected);

    std::vector<std::shared_ptr<PrintSizeListEntry>> mSizeList;
    std::shared_ptr<FlatUIListBox> mListBox;
};
