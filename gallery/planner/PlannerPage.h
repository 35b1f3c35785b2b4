#pragma once
// One page of the gallery planner: a wall of the gallery drawn small by a wall view of its own,
// fitted into the page in the wall's proportions over a grey wash, with a column of commands
// beside it (drag handle, automatic design, shuffle, quick designs, delete); or the blank page at
// the end of the planner, which becomes a new wall when a room or photographs are dropped on it.
//
// A press on the page selects it and a double click opens its wall (the planner's PageSelected
// and PageDoubleClicked). A page shows one wall for its whole life. Main thread only; made with
// std::make_shared.
#include "gallery/wall/WallViewServices.h"
#include "modules/framework/GenericPlannerPage.h"

#include <memory>

class SettingsManager;
namespace GD::Data {
class WallData;
}

namespace GD::UI {

class WallView;

class PlannerPage : public GenericPlannerPage {
public:
    inline static constexpr const char* kAutoDesignToolTip =
        "Click to apply a random layout to the canvases on this wall";
    inline static constexpr const char* kDeleteToolTip = "Click here to delete this wall";
    inline static constexpr const char* kDragHandleToolTip = "Grab to rearrange rooms";
    inline static constexpr const char* kLayoutToolTip = "Click here to open the Quick Design Picker";
    inline static constexpr const char* kNoExport = "There is no wall art on this wall to export";
    inline static constexpr const char* kShuffleToolTip =
        "Click to rearrange the canvases while maintaining the existing layout";
    inline static constexpr const char* kDroppedTemplateLog = "Creating wall from dropped template";
    inline static constexpr const char* kDroppedImagesLog = "Creating wall from dropped images";
    // The wash under the wall: grey, a little transparent.
    inline static constexpr platform::Colour kWash = 0xD0808080;

    // The blank page, or the page of a wall; the rooms of drops come from `settings`, the wall's
    // new room names from `askRoomName`.
    explicit PlannerPage(SettingsManager& settings, std::shared_ptr<Data::WallData> wall = nullptr,
                         WallViewServices::RoomNameAsker askRoomName = {})
        : mSettings(settings), mAskRoomName(std::move(askRoomName)), mWall(std::move(wall)) {}

    // Nothing on the blank page.
    const std::shared_ptr<Data::WallData>& Wall() const { return mWall; }
    const std::shared_ptr<WallView>& WallViewControl() const { return mWallView; }

    bool IsEmpty() const override { return mWall == nullptr; }
    // A press on a wall page selects it, a double click opens its wall; its canvases are not
    // edited in the planner.
    bool MouseDown(const MouseEvent& e) override;
    void DoubleClick(const MouseEvent& e) override;

    // The menu's actions, each one edit of the wall (WallEdits::LayOutAnew, WallEdits::Shuffle).
    // The automatic design gives the frames one of the twelve designs drawn at random (every
    // photograph in a place of its own shape), each frame keeping its size where the wall offers
    // none; the shuffle deals the frames' places out anew among photographs of one orientation.
    // Delete raises DeleteRequested and nothing else.
    void AutoDesign();
    void Shuffle();
    void DeleteWall();

    // The delete button was pressed.
    Delegates<PlannerPage&>& DeleteRequestedHandlers() { return mDeleteRequested; }
    // A drop gave the blank page its wall, before the dropped room or photographs reach it.
    Delegates<PlannerPage&, const std::shared_ptr<Data::WallData>&>& WallCreatedHandlers() {
        return mWallCreated;
    }

protected:
    // 99 x 66 until the planner lays the page out; the wall view and menu of a wall page.
    void Event_Open() override;
    void Event_Resized() override;
    void Event_PrepareToPaint() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    // A room or photographs dragged onto the blank page; a wall page takes no drop itself.
    bool Event_DropObject(const DropEvent& e) override;
    void MakeMenuItems() override;

private:
    // The wall view (a child) and the hidden menu beside the page.
    void MakeWallView();
    // The wall view fitted into the page in the wall's proportions and centred; over the whole
    // page for a wall without a size.
    void FitWallView();
    // The blank page takes `wall` and announces it.
    void BecomeWall(std::shared_ptr<Data::WallData> wall);

    SettingsManager& mSettings;
    WallViewServices::RoomNameAsker mAskRoomName;
    std::shared_ptr<Data::WallData> mWall;
    std::shared_ptr<WallView> mWallView;
    Delegates<PlannerPage&> mDeleteRequested;
    Delegates<PlannerPage&, const std::shared_ptr<Data::WallData>&> mWallCreated;
};

} // namespace GD::UI
