#pragma once
// The gallery planner: every wall of the current gallery as one page, in the gallery's wall
// order, then the blank page on which a dropped room or photographs make a new wall. Dragging a
// page by its handle moves its wall in the gallery's list; a page's delete button removes its wall
// (after an undo step, without asking); its layouts button opens the quick design picker on that
// wall. The pages follow the gallery's walls: whenever the two differ (or when forced) they are
// made again.
//
// A new wall takes the gallery's id, the room, material and colour wrap of the walls before it
// (else the lab's first material and no colour wrap) and the lab's canvas sizes in its material,
// smallest area first; a lab without wall-art materials gives it neither material nor sizes.
//
// The host view handles PageSelected and PageDoubleClicked. Main thread only; made with
// std::make_shared.
#include "gallery/wall/WallViewServices.h"
#include "modules/framework/GenericPlannerView.h"

#include <memory>

class SettingsManager;
namespace GD::Data {
class GalleryData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

class PlannerPage;
class QuickDesignPicker;

class PlannerView : public GenericPlannerView {
public:
    // Pages 1.5 times as wide as high.
    inline static constexpr double kPageRatio = 1.5;

    // No page until the first SyncToProject. `picker` belongs to the host view; a picker in no
    // view when a layouts button is pressed is added over the whole of the module view the
    // planner is part of (else of the planner's parent). The pages' walls ask for a room's new
    // name with `askRoomName` (none: a rename asks nothing).
    PlannerView(SettingsManager& settings, std::shared_ptr<Data::GalleryData> gallery,
                std::shared_ptr<QuickDesignPicker> picker, WallViewServices::RoomNameAsker askRoomName = {});

    // The sub-project shown when it is a gallery. Setting it synchronises without force.
    std::shared_ptr<Data::GalleryData> CurrentGallery() const;
    void SetCurrentGallery(std::shared_ptr<Data::GalleryData> gallery);
    const std::shared_ptr<QuickDesignPicker>& PlannerLayoutsArray() const { return mPicker; }

    // Makes the pages again when they no longer show the gallery's walls one by one (the same
    // wall objects in the same order, then the blank page), or always when forced. Nothing
    // without a gallery.
    void SyncToProject(bool force);
    void SyncToProject() override { SyncToProject(false); }

    // The page handlers: a new wall from the blank page, a wall to delete, the picker for a wall,
    // a dragged page that moved to another index.
    void WallCreated(PlannerPage& page, const std::shared_ptr<Data::WallData>& wall);
    void DeleteWall(PlannerPage& page);
    void OnLayoutsButtonPressed(GenericPlannerPage& page);
    void PageIndexChanged(GenericPlannerPage& page, int index);

protected:
    void Event_Open() override;
    void Event_Resized() override;
    void AddHandlersToPage(const std::shared_ptr<GenericPlannerPage>& page) override;
    std::shared_ptr<GenericPlannerPage> ConstructPage() override;
    // New walls come through WallCreated: no blank page is added here.
    void PageCreated(GenericPlannerPage&, const std::shared_ptr<CanvasContent>&) override {}
    double PageWHRatio() const override { return kPageRatio; }

private:
    bool InStep() const;
    int IndexOfPage(const GenericPlannerPage& page) const;

    SettingsManager& mSettings;
    std::shared_ptr<QuickDesignPicker> mPicker;
    WallViewServices::RoomNameAsker mAskRoomName;
    bool mIndexHandlerAttached = false;
};

} // namespace GD::UI
