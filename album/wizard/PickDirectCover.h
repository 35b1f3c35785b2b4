#pragma once
// The cover step of an album ordered through the ordering service: the service's active covers
// linked to the wizard's page size as tiles in two columns, in name order, and beside them a white
// panel listing the selected cover's materials, one a line, scrolled with the wheel or its bar.
// The step opens with the wizard's cover selected (matched by id) and its materials listed, keeps
// the selected cover when a catalogue synchronisation ends and reloads the tiles, and Next makes
// the selected cover the wizard's cover: its template file becomes the cover path and the page
// size names it as its cover.
#include "album/wizard/WizardStep.h"
#include "core/types/Guid.h"

#include <memory>
#include <optional>
#include <vector>

class CoverTile;
class FlatUILabel;
class FlatUIScrollbar;
class TileBoxTile;

class PickDirectCover : public WizardStep {
public:
    inline static constexpr const char* kAvailableMaterials = "Available Materials";
    inline static constexpr const char* kCover = "Cover";
    inline static constexpr const char* kSelectCover = "Please select a cover.";
    static constexpr int kBoxWidth = 350;
    static constexpr int kMaterialsLeft = 375;

    PickDirectCover();

    bool Validate() override;

    // Tile i of the box shows cover i.
    const std::vector<std::shared_ptr<::PrintSize>>& Covers() const { return mCovers; }
    const std::shared_ptr<TileBox>& Box() const { return mBox; }
    // The selected cover's materials, one a line.
    const std::shared_ptr<FlatUILabel>& ListLabel() const { return mListLabel; }
    const std::shared_ptr<FlatUIScrollbar>& ListScrollBar() const { return mListScrollBar; }
    // The clipped view of the materials text, which the wheel scrolls.
    const std::shared_ptr<FlatUIObject>& ListScrollPlate() const { return mListScrollPlate; }

protected:
    void Event_Open() override;
    virtual void OnDataSyncComplete();
    // Lists the materials of the tile's cover.
    virtual void OnCoverSelected(TileBoxTile& tile);

private:
    void BuildMaterialsPanel();
    // Makes the covers' tiles, selecting (and listing the materials of) the cover with that id.
    void MakeTiles(const std::optional<Guid>& selected);

    std::vector<std::shared_ptr<::PrintSize>> mCovers;
    std::shared_ptr<TileBox> mBox;
    std::shared_ptr<FlatUILabel> mListLabel;
    std::shared_ptr<FlatUIScrollbar> mListScrollBar;
    std::shared_ptr<FlatUIObject> mListScrollPlate;
};
