#pragma once
// The first step of every gallery export and order: the rooms of the gallery, one row each with a
// thumbnail, the room's name and its products, to tick the rooms the run covers. The favourite
// rooms are ticked the first time, the confirmed choice afterwards, and a gallery with a single
// room has it ticked. Next refuses while the print-lab catalogue is being downloaded, without a
// ticked room, when image files of a ticked room are missing and when a ticked room's products
// are no longer what the catalogue offers; after a refusal for files or products every room of
// the page shows its marks. The choice goes to the order in the order the rooms were ticked.
// Then the photographs of the ticked rooms that the files would show enlarged beyond what shows
// sharp, or damaged, are listed once, before anything is written: Export Anyway goes on, Cancel
// (or the question dismissed) stays on the step.
//
// Making the step asks for a catalogue synchronisation (when the service answers, without waiting
// for it); while one runs the download panel shows over the list.
#include "ordering/galleryorder/GDExportStep.h"

#include <memory>
#include <vector>

class FlatUIListBox;
class GDRoomDataTemplate;
namespace GD::Data {
class WallData;
}

class GDExportRoomSelect : public GDExportStep {
public:
    inline static constexpr const char* kSelectAtLeastOneRoom = "Choose at least one room to continue.";
    inline static constexpr const char* kSelectRooms = "Select Rooms";
    inline static constexpr const char* kUnableToFindImages =
        "Orvix Vuzedido is unable to locate some of the full resolution originals for the images in this "
        "project. Please ReSync your image references to allow the gallery to be rendered at full "
        "resolution.";
    inline static constexpr const char* kWaitForDataSync =
        "Zivurad Adaverov must download the latest print sizes before you can continue. Please wait for "
        "Data Sync to complete.";
    inline static constexpr const char* kDiscontinuedProducts =
        "Some products specified in this Gallery order may have been discontinued since the Gallery was "
        "first designed. Please cancel export and review your Galleries to ensure the design remains "
        "correct.";
    static constexpr platform::Colour kListColor = 0xB3B3B3;
    static constexpr platform::Colour kSyncPanelColor = 0x555555;

    GDExportRoomSelect(std::shared_ptr<GD::Data::GalleryData> gallery, std::shared_ptr<GalleryOrder> order,
                       std::shared_ptr<const GalleryOrderServices> services);

    // Nothing until the step opens.
    const std::shared_ptr<FlatUIListBox>& RoomList() const { return mRoomList; }
    std::vector<std::shared_ptr<GDRoomDataTemplate>> Rows() const;
    // The walls of the ticked rows, in the order they were ticked.
    std::vector<std::shared_ptr<GD::Data::WallData>> GetSelectedWalls() const;
    // The two room checks: over the rows of the chosen walls, or over every row with `all`.
    bool ValidateImageLinks(bool all);
    bool ValidateProductData(bool all);

protected:
    void Event_Open() override;
    void Event_Closed() override;
    void Event_Tick(double dt) override;

private:
    bool Syncing() const;
    bool Looked(const GDRoomDataTemplate& row, bool all) const;
    bool CheckRooms();

    std::shared_ptr<FlatUIListBox> mRoomList;
    bool mSyncPanelShown = false;
    std::shared_ptr<void> mSyncStarts; // held while the step is open and hears of downloads starting
};
