#pragma once
// The well along the bottom of the wall gallery: the film strip of the project's images with a
// second well in the same place, one row of the room photographs a wall can be designed over (one
// cell per room template, beside the add-room drop panel). The gallery summary bar's buttons
// switch which well is visible; a hidden well keeps its contents, and both always have the same
// size. A double-click on a room cell puts the room behind the current wall (the cell raises the
// event; the main view handles it). The strip passes the summary bar's add-room request and the
// cells' add, edit and delete requests to the room commands it was made with (the gallery's room
// service's), and rebuilds the rooms well from the stored templates when that service reports a
// change.
// While the rooms well shows, the strip itself refuses drags; drops of room photographs go to the
// drop panel. Made with std::make_shared; main thread only.
#include "gallery/ui/GalleryViewServices.h"
#include "images/browser/FilmStrip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AddRoomDropPanel;
class AssetGridControl;
class Image;
class RoomDataTemplate;
class SettingsManager;

namespace GD::UI {

class GDSummaryBar;

class GDFilmstrip : public FilmStrip {
public:
    inline static constexpr platform::Colour kRoomsBackColor = 0xF2F2F2;

    using RoomCommands = GalleryViewServices::RoomCommands;

    // The stored room templates come from `settings`, which outlives the strip; the rooms well's
    // requests go to `rooms`.
    GDFilmstrip(ProjectManager& projects, SettingsManager& settings,
                std::shared_ptr<ImageMetaController> controller, std::shared_ptr<GDSummaryBar> bar,
                RoomCommands rooms, Services services);

    const std::shared_ptr<AssetGridControl>& RoomsWell() const { return mRoomsWell; }
    const std::shared_ptr<AddRoomDropPanel>& NewRoomDropPanel() const { return mNewRoomDropPanel; }

    // One record per stored room template (its Id and thumbnail), in the catalogue's order;
    // records made for the well only, never stored.
    std::vector<std::shared_ptr<Image>> StoredRooms() const;
    // Shows the rooms in the rooms well; every cell's requests go to the room commands.
    void SetRoomImages(std::vector<std::shared_ptr<Image>> rooms);
    // The rooms well shows the stored rooms the next time it is shown, at once when it shows now:
    // listing them decodes the shipped rooms' thumbnails, which a strip that shows the images does
    // not need yet.
    void ListStoredRoomsWhenShown();
    // The room service changed the rooms: the well shows the stored rooms again.
    void HandleRoomsModified();

    void HandleShowImages();
    void HandleShowRooms();
    void HandleAddRoom();
    void HandleRoomServiceRequest(int request, const std::shared_ptr<Image>& room);

protected:
    void Event_Open() override;
    void PositionControls() override;
    bool Event_DragEnter(const DragEvent& e) override;
    void Event_DragExit(const DragEvent& e) override;
    bool Event_DropObject(const DropEvent& e) override;

private:
    bool RoomsShown() const;

    SettingsManager& mSettings;
    RoomCommands mRoomCommands;
    std::shared_ptr<AddRoomDropPanel> mNewRoomDropPanel;
    std::shared_ptr<AssetGridControl> mRoomsWell;
    // The rooms well is to list the stored rooms when it next shows.
    bool mRoomsToList = false;
};

} // namespace GD::UI
