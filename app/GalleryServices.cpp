#include "app/GalleryServices.h"

#include "app/mainwindow/MainFrame.h"
#include "gallery/data/GalleryData.h"
#include "gallery/rooms/RoomService.h"
#include "gallery/ui/GDFilmstrip.h"
#include "gallery/ui/MainView.h"
#include "gallery/wizard/GalleryWizard.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/settings/SettingsManager.h"

#include <memory>

namespace {

std::unique_ptr<GD::Services::RoomService>& Rooms() {
    static std::unique_ptr<GD::Services::RoomService> rooms;
    return rooms;
}

std::shared_ptr<GD::UI::MainView> GalleryView() {
    const auto main = MainFrame::Current();
    return main ? std::dynamic_pointer_cast<GD::UI::MainView>(
                      main->GetModuleView(GlobalDefs::EnumModuleView::GalleryZudodadu))
                : nullptr;
}

GD::UI::GDFilmstrip::RoomCommands RoomCommands() {
    GD::UI::GDFilmstrip::RoomCommands commands;
    commands.importRoom = [](FlatUIObject& host, const std::string& file) {
        if (!Rooms())
            return;
        if (file.empty())
            Rooms()->ImportRoom(host);
        else
            Rooms()->ImportRoom(host, file);
    };
    commands.modifyRoom = [](FlatUIObject& host, const std::shared_ptr<Image>& room) {
        if (Rooms() && room)
            Rooms()->ModifyRoom(*room, host);
    };
    commands.deleteRoom = [](const std::shared_ptr<Image>& room) {
        if (Rooms() && room)
            Rooms()->DeleteRoom(*room);
    };
    return commands;
}

} // namespace

void RegisterGalleryServices() {
    Rooms() =
        std::make_unique<GD::Services::RoomService>(ProjectManager::Instance(), SettingsManager::Instance());
    Rooms()->RoomsModified().Add([](GD::Services::RoomService&) {
        if (const auto view = GalleryView())
            if (const auto strip = view->Filmstrip())
                strip->HandleRoomsModified();
    });
    GD::UI::GDFilmstrip::SetRoomCommands(RoomCommands());
    // The Lab button changes the gallery's lab in the same wizard File > New opens, on the gallery
    // shown; the top bar then tells the views that the gallery changed.
    GD::UI::MainView::SetGalleryWizardOpener(
        [](FlatUIObject& host, const std::shared_ptr<GD::Data::GalleryData>& gallery) {
            GD::GalleryWizard::Wizard::Show(ProjectManager::Instance(), host, gallery, false,
                                            [](const std::shared_ptr<GD::Data::GalleryData>& changed) {
                                                if (const auto bar = MainTopBar::Registered())
                                                    bar->UpdateGalleryFromWizard(changed);
                                            });
        });
}

void UnregisterGalleryServices() {
    GD::UI::MainView::SetGalleryWizardOpener(nullptr);
    GD::UI::GDFilmstrip::SetRoomCommands({});
    Rooms().reset();
}
