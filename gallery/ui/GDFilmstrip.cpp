#include "gallery/ui/GDFilmstrip.h"

#include "gallery/ui/AddRoomDropPanel.h"
#include "gallery/ui/GDSummaryBar.h"
#include "images/assets/AssetGridControl.h"
#include "images/assets/RoomDataTemplate.h"
#include "images/grid/ImageGridControl.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"

namespace GD::UI {

GDFilmstrip::GDFilmstrip(ProjectManager& projects, SettingsManager& settings,
                         std::shared_ptr<ImageMetaController> controller, std::shared_ptr<GDSummaryBar> bar,
                         RoomCommands rooms, Services services)
    : FilmStrip(projects, std::move(controller), bar, std::move(services)), mSettings(settings),
      mRoomCommands(std::move(rooms)),
      mNewRoomDropPanel(std::make_shared<AddRoomDropPanel>(mRoomCommands.importRoom)),
      mRoomsWell(AssetGridControl::Create(settings, {})) {
    bar->ShowImagesRequested().Add([this](GDSummaryBar&) { HandleShowImages(); });
    bar->ShowRoomsRequested().Add([this](GDSummaryBar&) { HandleShowRooms(); });
    bar->AddRoomRequest().Add([this](GDSummaryBar&) { HandleAddRoom(); });
    mRoomsWell->SetVisible(false);
    mRoomsWell->SetAlwaysShowScrollBar(true);
    mRoomsWell->SetSelectionMode(GlobalDefs::EnumListSelectionMode::Normal);
    mRoomsWell->SelectOnNavigation = true;
    mRoomsWell->ShowCurrentItemOutline = false;
    mRoomsWell->LayoutMode = 2;
    mRoomsWell->AssetType = GlobalDefs::EnumAssetType::Room;
    mRoomsWell->SetBackColor(kRoomsBackColor);
    mRoomsWell->SetLocks(Anchors::Left | Anchors::Top);
    mRoomsWell->SetAssetDropPanel(mNewRoomDropPanel);
}

void GDFilmstrip::Event_Open() {
    FilmStrip::Event_Open();
    // In front of the image grid and its empty-well panel.
    AdoptChild(mRoomsWell);
    PositionControls();
}

void GDFilmstrip::PositionControls() {
    FilmStrip::PositionControls();
    // Set one by one: a collapsed grid has no height, which a reposition would not pass on.
    if (const auto& grid = Grid()) {
        mRoomsWell->SetLeft(grid->Left());
        mRoomsWell->SetTop(grid->Top());
        mRoomsWell->SetWidth(grid->Width());
        mRoomsWell->SetHeight(grid->Height());
    }
    Invalidate();
}

std::vector<std::shared_ptr<Image>> GDFilmstrip::StoredRooms() const {
    std::vector<std::shared_ptr<Image>> rooms;
    for (const auto& room : mSettings.GetGalleryWallTemplates()) {
        if (!room)
            continue;
        // Shown among the photographs, a room is stored nowhere as one.
        auto record = std::make_shared<Image>(StoredNowhere{}, room->Id());
        record->SetThumb(room->Thumbnail());
        rooms.push_back(std::move(record));
    }
    return rooms;
}

void GDFilmstrip::SetRoomImages(std::vector<std::shared_ptr<Image>> rooms) {
    mRoomsToList = false;
    mRoomsWell->SetImages(std::move(rooms));
    const std::weak_ptr<FlatUIObject> weak = shared_from_this();
    for (const auto& cell : mRoomsWell->GetImageContainers()) {
        const auto room = std::dynamic_pointer_cast<RoomDataTemplate>(cell);
        if (!room)
            continue;
        room->RoomServiceRequest().Add([weak](RoomDataTemplate&, RoomDataTemplate::RoomRequest request,
                                              const std::shared_ptr<Image>& image) {
            if (const auto strip = std::dynamic_pointer_cast<GDFilmstrip>(weak.lock()))
                strip->HandleRoomServiceRequest(static_cast<int>(request), image);
        });
    }
}

void GDFilmstrip::HandleRoomsModified() {
    SetRoomImages(StoredRooms());
}

void GDFilmstrip::HandleShowImages() {
    mRoomsWell->SetVisible(false);
    Grid()->SetVisible(true);
}

void GDFilmstrip::ListStoredRoomsWhenShown() {
    mRoomsToList = true;
    if (RoomsShown())
        SetRoomImages(StoredRooms());
}

void GDFilmstrip::HandleShowRooms() {
    if (mRoomsToList)
        SetRoomImages(StoredRooms());
    mRoomsWell->SetVisible(true);
    mRoomsWell->UpdateUI();
    Grid()->SetVisible(false);
}

void GDFilmstrip::HandleAddRoom() {
    const auto host = RecursiveParent();
    if (const auto& import = mRoomCommands.importRoom; import && host)
        import(*host, "");
}

void GDFilmstrip::HandleRoomServiceRequest(int request, const std::shared_ptr<Image>& room) {
    const auto host = RecursiveParent();
    const auto& commands = mRoomCommands;
    switch (static_cast<RoomDataTemplate::RoomRequest>(request)) {
    case RoomDataTemplate::RoomRequest::Add:
        if (commands.importRoom && host)
            commands.importRoom(*host, "");
        break;
    case RoomDataTemplate::RoomRequest::Modify:
        if (commands.modifyRoom && host)
            commands.modifyRoom(*host, room);
        break;
    case RoomDataTemplate::RoomRequest::Delete:
        if (commands.deleteRoom)
            commands.deleteRoom(room);
        break;
    }
}

bool GDFilmstrip::RoomsShown() const {
    return mRoomsWell->Visible();
}

bool GDFilmstrip::Event_DragEnter(const DragEvent& e) {
    return !RoomsShown() && FilmStrip::Event_DragEnter(e);
}

void GDFilmstrip::Event_DragExit(const DragEvent& e) {
    if (!RoomsShown())
        FilmStrip::Event_DragExit(e);
}

bool GDFilmstrip::Event_DropObject(const DropEvent& e) {
    return !RoomsShown() && FilmStrip::Event_DropObject(e);
}

} // namespace GD::UI
