#pragma once
// The size step of an album ordered through the ordering service: the album sizes the wizard's
// lab sells through the service in the wizard's book line (every line for the empty one), as
// tiles shaped like one page, narrowest first. The step opens with the wizard's page size selected
// (matched by id), keeps the selected size when a catalogue synchronisation ends and reloads the
// tiles, and Next makes the selected size the wizard's page size.
//
// Without a lab (an existing album whose lab has left the catalogue) the box is empty.
#include "album/wizard/WizardStep.h"
#include "core/types/Guid.h"

#include <memory>
#include <optional>
#include <vector>

class PickDirectSize : public WizardStep {
public:
    inline static constexpr const char* kAlbumSize = "Album Size";
    inline static constexpr const char* kSelectSize = "Please select an album size.";

    PickDirectSize();

    bool Validate() override;

    // Tile i of the box shows size i.
    const std::vector<std::shared_ptr<::PrintSize>>& Sizes() const { return mSizes; }
    const std::shared_ptr<TileBox>& Box() const { return mBox; }

protected:
    void Event_Open() override;
    virtual void OnDataSyncComplete();

private:
    void Fill(const std::optional<Guid>& selected);

    std::vector<std::shared_ptr<::PrintSize>> mSizes;
    std::shared_ptr<TileBox> mBox;
};
