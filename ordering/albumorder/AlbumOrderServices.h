#pragma once
// What the album ordering wizard needs of the program around it, handed over by whoever opens it
// (the application registers the opener at start-up): the album to order and the project it
// belongs to, the catalogue of print labs, the upload service whose orders folder receives the order, the
// open project's database, the JPEG quality of print files, and the two windows the wizard opens.
#include <cstdint>
#include <functional>
#include <memory>

class Album;
class Order;
class OrderUploadService;
class ProjectManager;
class SettingsManager;
namespace platform {
class SQLiteDatabase;
}

struct AlbumOrderServices {
    // The album open in the designer; nothing is logged and leaves the album's choices unset.
    std::shared_ptr<::Album> Album;
    // The project the album belongs to: the print files are rendered with its export settings.
    ProjectManager* Projects = nullptr;
    // The print labs of the catalogue; none leaves the lab unknown.
    SettingsManager* Settings = nullptr;
    // Holds the orders folder and deletes a cancelled order's folder.
    std::shared_ptr<OrderUploadService> OrderService;
    // The open project's database, where the order is linked to the album; nothing without one.
    std::function<std::shared_ptr<platform::SQLiteDatabase>()> ProjectDb;
    // The JPEG quality of print files; empty: 100.
    std::function<std::int32_t()> DirectExportQuality;
    // Opens the upload manager (and the watch of the orders folder) when the wizard hands over.
    std::function<void()> ShowUploader;
    // Shows an order's print files for review, modally over the main window.
    std::function<void(const std::shared_ptr<Order>&)> ShowOrderReview;
};
