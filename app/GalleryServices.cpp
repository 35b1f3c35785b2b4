#include "app/GalleryServices.h"

#include "app/OrderingServices.h"
#include "app/ProgramCatalogueSync.h"
#include "app/dashboard/InputWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "export/album/ABExporterPanel.h"
#include "gallery/actualsize/ActualSizeView.h"
#include "gallery/actualsize/ClientViewWindow.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/planner/PlannerView.h"
#include "gallery/planner/QuickDesignPicker.h"
#include "gallery/pricing/PricingDialogs.h"
#include "gallery/pricing/ProductPricingTotalsPanel.h"
#include "gallery/rooms/RoomService.h"
#include "gallery/ui/GDFilmstrip.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/WallView.h"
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

// Room names are asked over the main window; a cancel asks nothing more.
std::optional<std::string> AskRoomName(const std::string& prompt) {
    return InputWindow::Ask(prompt);
}

GD::UI::GalleryViewServices::RoomCommands RoomCommands() {
    GD::UI::GalleryViewServices::RoomCommands commands;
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

std::shared_ptr<GD::UI::QuickDesignPicker> PickerOver(ProjectManager& session, GD::UI::WallView& wallView) {
    auto picker = std::make_shared<GD::UI::QuickDesignPicker>(session, SettingsManager::Instance());
    picker->SetWallView(std::static_pointer_cast<GD::UI::WallView>(wallView.shared_from_this()));
    return picker;
}

GD::UI::GalleryViewServices::PlannerParts MakePlanner(ProjectManager& session, GD::UI::WallView& wallView) {
    // The planner's own picker: a page's layouts button turns it to that page's wall.
    auto picker = PickerOver(session, wallView);
    auto planner = std::make_shared<GD::UI::PlannerView>(
        SettingsManager::Instance(),
        std::dynamic_pointer_cast<GD::Data::GalleryData>(session.CurrentGallery()), std::move(picker),
        &AskRoomName);
    const std::weak_ptr<GD::UI::PlannerView> weak = planner;
    GD::UI::GalleryViewServices::PlannerParts parts;
    parts.view = planner;
    parts.setGallery = [weak](const std::shared_ptr<GD::Data::GalleryData>& gallery) {
        if (const auto shown = weak.lock())
            shown->SetCurrentGallery(gallery);
    };
    parts.syncToProject = [weak](bool force) {
        if (const auto shown = weak.lock())
            shown->SyncToProject(force);
    };
    return parts;
}

// The pricing totals of the wall, at the prices of its gallery's lab.
void OpenPricing(const std::shared_ptr<GD::Data::WallData>& wall) {
    const auto gallery =
        std::dynamic_pointer_cast<GD::Data::GalleryData>(ProjectManager::Instance().CurrentGallery());
    auto& settings = SettingsManager::Instance();
    PricingDialogs::Show(std::make_shared<ProductPricingTotalsPanel>(
        wall, gallery ? gallery->Company(settings) : nullptr, settings));
}

} // namespace

GD::UI::GalleryViewServices MakeGalleryViewServices() {
    GD::UI::GalleryViewServices services;
    services.MakePlanner = &MakePlanner;
    services.MakeQuickDesignPicker = [](ProjectManager& session,
                                        GD::UI::WallView& wallView) -> std::shared_ptr<FlatUIObject> {
        auto picker = PickerOver(session, wallView);
        picker->GenerateDesigns(false);
        return picker;
    };
    services.OpenActualSize = [](const std::shared_ptr<GD::Data::WallData>& wall) {
        GD::UI::ActualSizeView::OpenInWindow(SettingsManager::Instance(), wall);
    };
    services.OpenPricing = &OpenPricing;
    services.Rooms = RoomCommands();
    services.AskRoomName = &AskRoomName;
    services.OpenLabPricing = &OpenProductPricingEditor;
    // The Lab button changes the gallery's lab in the same wizard File > New opens, on the gallery
    // shown; the top bar then tells the views that the gallery changed.
    services.OpenGalleryWizard = [](FlatUIObject& host,
                                    const std::shared_ptr<GD::Data::GalleryData>& gallery) {
        GD::GalleryWizard::Wizard::Show(
            ProjectManager::Instance(), host, gallery, false,
            [](const std::shared_ptr<GD::Data::GalleryData>& changed) {
                if (const auto bar = MainTopBar::Registered())
                    bar->UpdateGalleryFromWizard(changed);
            },
            ProgramCatalogueSync());
    };
    return services;
}

void RegisterGalleryServices() {
    Rooms() =
        std::make_unique<GD::Services::RoomService>(ProjectManager::Instance(), SettingsManager::Instance());
    Rooms()->RoomsModified().Add([](GD::Services::RoomService&) {
        if (const auto view = GalleryView())
            if (const auto strip = view->Filmstrip())
                strip->HandleRoomsModified();
    });
}

void UnregisterGalleryServices() {
    // While the desktop connection is still there.
    ClientViewWindow::ClientViewWindow::CloseAll();
    Rooms().reset();
}
