#pragma once
// The commands of the gallery view's wall mode: the wall-tool menu's (layouts, shuffle, pin layout,
// pricing, actual size), the quick designs, the rooms (add, next, previous) and the buttons that
// run them (the "View" button, "Add Gallery" in the wall container and the top bar's "Lab"
// button). Each command that changes the wall records an undo step first; the parts other modules
// provide come from the view's GalleryViewServices. Owned by the view; main thread only.
#include "gallery/layout/AutoDesign.h"

#include <memory>

class FlatUIObject;
namespace v7Controls {
class CapsuleButton;
}
namespace GD::Data {
class GalleryData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

struct GalleryViewServices;
class MainView;

class GalleryWallActions {
public:
    GalleryWallActions(MainView& view, const GalleryViewServices& services);
    ~GalleryWallActions();

    // The position of the wall in the gallery's list; -1 when it is not there.
    static int WallPosition(const Data::GalleryData& gallery, const std::shared_ptr<Data::WallData>& wall);

    // Makes the "View" button on the view, "Add Gallery" in the wall container and the "Lab"
    // button in the top bar.
    void BuildButtons(FlatUIObject& container);
    // The "Lab" button follows the top bar's sub-project name.
    void UpdateTopBarUI();
    const std::shared_ptr<v7Controls::CapsuleButton>& ViewButton() const { return mViewButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& AddRoomButton() const { return mAddRoomButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& UpdateLabButton() const { return mUpdateLabButton; }
    const std::shared_ptr<FlatUIObject>& QuickDesignPicker() const { return mQuickDesignPicker; }

    void OnLayoutsButton();
    void OnShuffleWall();
    void PinLayout();
    void OnPricingClicked();
    void OnActualSizeView();
    void OnEditLabButton();
    // The design of the kind over the current wall's frames, each photograph in a place of its own
    // shape, the places of one orientation dealt at random among its photographs when `shuffle`.
    void ApplyDesign(Layout::AutoDesign kind, bool shuffle);

    // Rooms: a new room after the current one (its room, material and wrap copied, named by the
    // gallery, shown and made the undo target); the next or previous room, wrapping round, made
    // the undo target. Nothing without a gallery or a wall view.
    void AddRoom();
    void NextRoom();
    void PreviousRoom();

private:
    void StepRoom(int step);

    MainView& mView;
    const GalleryViewServices& mServices;
    std::shared_ptr<v7Controls::CapsuleButton> mViewButton;
    std::shared_ptr<v7Controls::CapsuleButton> mAddRoomButton;
    std::shared_ptr<v7Controls::CapsuleButton> mUpdateLabButton;
    std::shared_ptr<FlatUIObject> mQuickDesignPicker;
};

} // namespace GD::UI
