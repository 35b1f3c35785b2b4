#pragma once
// What the main window hands the wall gallery's module view beside its ModuleServices: the parts
// other modules provide (the planner, the quick-design picker, the actual-size window, the pricing
// dialogs, the gallery wizard), the room service's commands behind the film strip's rooms well and
// the asking of a room name. The view hands them on to the collaborators it makes. A service left
// empty leaves its command doing nothing (planner mode then shows an empty page). Main thread
// only.
#include "gallery/wall/WallViewServices.h"

#include <functional>
#include <memory>
#include <string>

class Company;
class FlatUIObject;
class GenericPlannerView;
class Image;
class ProjectManager;
namespace GD::Data {
class GalleryData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

class WallView;

struct GalleryViewServices {
    // The gallery planner of planner mode: the page grid, and how it is given a gallery and brought
    // back in step with it (`force` rebuilds every page).
    struct PlannerParts {
        std::shared_ptr<GenericPlannerView> view;
        std::function<void(const std::shared_ptr<Data::GalleryData>& gallery)> setGallery;
        std::function<void(bool force)> syncToProject;
    };
    using PlannerMaker = std::function<PlannerParts(ProjectManager& session, WallView& wallView)>;
    // The quick-design picker over the whole view, working on the wall view, generated and shown.
    using QuickDesignPickerMaker =
        std::function<std::shared_ptr<FlatUIObject>(ProjectManager& session, WallView& wallView)>;
    // Shows something of the wall (a copy at real size in a window of its own; its pricing totals
    // in a modal dialog).
    using WallOpener = std::function<void(const std::shared_ptr<Data::WallData>& wall)>;
    // The product-pricing dialog of the lab (may be none), modal.
    using LabPricingOpener = std::function<void(const std::shared_ptr<Company>& lab)>;
    // The gallery wizard on the gallery, to change its lab, a child of `host`.
    using GalleryWizardOpener =
        std::function<void(FlatUIObject& host, const std::shared_ptr<Data::GalleryData>&)>;

    // What the gallery's room service does for the film strip's rooms well. A missing command
    // does nothing.
    struct RoomCommands {
        // A new room from the file (asked for in an open dialog when the text is empty), its room
        // wizard a child of `host`.
        std::function<void(FlatUIObject& host, const std::string& file)> importRoom;
        std::function<void(FlatUIObject& host, const std::shared_ptr<Image>& room)> modifyRoom;
        std::function<void(const std::shared_ptr<Image>& room)> deleteRoom;
    };

    PlannerMaker MakePlanner;
    QuickDesignPickerMaker MakeQuickDesignPicker;
    WallOpener OpenActualSize;
    WallOpener OpenPricing;
    LabPricingOpener OpenLabPricing;
    GalleryWizardOpener OpenGalleryWizard;
    RoomCommands Rooms;
    // The wall's "Rename Room"; without one a rename asks nothing.
    WallViewServices::RoomNameAsker AskRoomName;
};

} // namespace GD::UI
