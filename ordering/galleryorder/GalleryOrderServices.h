#pragma once
// What the gallery export and order wizard needs of the program around it, handed over by
// whoever opens it (the application registers the opener at start-up): the gallery and the
// project it belongs to, the catalogue and preferences, the print-lab catalogue synchronisation,
// the JPEG quality of order files, and the windows the wizard opens. Any hook may be left empty:
// the wizard then does without it.
#include "modules/wizard/CatalogueSyncSource.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class FolderItem;
}
class Order;
class ProjectManager;
class SettingsManager;
namespace GD::Data {
class GalleryData;
}

struct GalleryOrderServices {
    std::shared_ptr<GD::Data::GalleryData> Gallery;
    // The project of the gallery: the files are rendered with its export settings. Required.
    ProjectManager* Projects = nullptr;
    // The catalogue of sizes and labs, and the preferences. Required.
    SettingsManager* Settings = nullptr;
    // The print-lab catalogue's synchronisation: whether it runs and how far it is.
    CatalogueSyncSource CatalogueSync;
    // Starts a synchronisation of the catalogue when the service answers its health check,
    // without waiting for the answer.
    std::function<void()> RequestSync;
    // The JPEG quality of the files of an order; empty: 100.
    std::function<std::int32_t()> DirectExportQuality;
    // Opens the upload manager (and the watch of the orders folder).
    std::function<void()> ShowUploader;
    // The explanation shown before an order's files are first reviewed; returns once closed.
    std::function<void()> ShowReviewInformation;
    // Shows an order's files for review, modally over the main window.
    std::function<void(const std::shared_ptr<Order>&)> ShowOrderReview;
    // Opens the folder of an export's files once they are written; empty: the desktop's file
    // browser.
    std::function<void(const platform::FolderItem&)> OpenFolder;
};
