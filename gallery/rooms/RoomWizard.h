#pragma once
// The room wizard, "Customize Gallery Background": two pages over a room template, the scale
// segment with its real length (DetermineScaleStep), then the designable area (AlignRoomStep).
//
// The pages edit a working copy (the wizard's data object); the room the wizard was made for is
// changed only when the user finishes: then the copy's segment, length, units and area are
// written into it and it is saved in the open project, and the bus hears event 12 (the images in
// use are recounted), a ProjectItemUpdatedEvent and a CanvasSizeChangedEvent for the gallery
// module, in that order, before the handlers of WizardFinished run. Cancelling changes nothing
// and fires nothing.
//
// The caller connects to WizardFinished and adds the wizard to the top-most object of the
// interface tree; the main panel grows with the window up to 1200 x 1000. Made with
// std::make_shared; main thread only.
#include "modules/wizard/WizardBase.h"

#include <memory>
#include <vector>

class PersistenceManager;

namespace platform {
class Picture;
}
namespace GD::Data {
class WallTemplateData;
}

namespace GD::RoomWizard {

class RoomWizard : public WizardBase {
public:
    inline static constexpr const char* kRoomWizardTitle = "Customize Gallery Background";
    static constexpr int kMaxPanelWidth = 1200;
    static constexpr int kMaxPanelHeight = 1000;
    // A photograph wider or taller than this is scaled to kScaledLongSide on its long side.
    static constexpr int kLargestWidth = 3000;
    static constexpr int kLargestHeight = 2400;
    static constexpr int kScaledLongSide = 2400;

    // A new room (not stored yet, stored through `engine`) on the photograph, scaled down as above: its
    // segment level from a third to two thirds of the width, a third down, of no length yet; its area the
    // middle half of the width between a sixth and a half of the height. Given the file it was read from, the
    // room stores the photograph as that file gave it (WallTemplateData::SetOwnPhotograph).
    static std::shared_ptr<Data::WallTemplateData>
    NewRoom(PersistenceManager& engine, const std::shared_ptr<platform::Picture>& photograph,
            const std::vector<std::uint8_t>& file = {});

    // Edits the room, stored or new. Raises FException for no room.
    explicit RoomWizard(std::shared_ptr<Data::WallTemplateData> room);

    // The room the wizard was made for, changed only when the wizard finishes.
    const std::shared_ptr<Data::WallTemplateData>& Room() const { return mRoom; }
    // What the pages edit.
    std::shared_ptr<Data::WallTemplateData> WorkingCopy() const;

private:
    RoomWizard(std::shared_ptr<Data::WallTemplateData> room, std::shared_ptr<Data::WallTemplateData> copy);
    void Commit();
    void FitPanel();

    std::shared_ptr<Data::WallTemplateData> mRoom;
};

} // namespace GD::RoomWizard
