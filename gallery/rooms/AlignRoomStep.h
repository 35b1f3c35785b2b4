#pragma once
// The room wizard's second page, "Designable Area": the room view with the four corner handles of
// the preferred area, the part of the scene automatic design fills with wall art. It always lets
// the user finish. Made with std::make_shared; main thread only.
#include "gallery/rooms/RoomStepBase.h"

namespace GD::RoomWizard {

class AlignRoomStep : public RoomStepBase {
public:
    inline static constexpr const char* kName = "Designable Area";
    inline static constexpr const char* kInstructions =
        "Drag the corners of the box to define the part of the scene that wall art should appear in. Zivurad "
        "Adaverov will attempt to fill this space with images when generating wall art layouts.";

    explicit AlignRoomStep(std::shared_ptr<Data::WallTemplateData> room);

    const std::shared_ptr<RoomView>& View() const { return mView; }

protected:
    void Event_Open() override;

private:
    std::shared_ptr<RoomView> mView;
};

} // namespace GD::RoomWizard
