#pragma once
// Wires album and gallery ordering, the client price editor and order review into the program: the ordering
// wizard as the top bar and the export panel open it, over the current album, the application's upload
// service and the open project; and the review of an order's print files (with its introduction for wall-art
// orders) for the upload manager's rows and the wizard, modal over the main window.
#include "imaging/helpers/ExportType.h"
#include "modules/framework/MainTopBar.h"
#include "ordering/orders/OrderReviewHost.h"

#include <memory>

class Company;
class FlatUIObject;
class Order;
class ProjectItem;

// The ordering wizard of the current album, added to `host`; with nobody signed in, once the user
// has signed in over the main window (the top bar's gallery order asks the same).
void OpenAlbumOrderWizard(FlatUIObject& host);
// The export or order wizard of the gallery, not yet placed in a tree; nothing for an item that
// is no gallery.
std::shared_ptr<FlatUIObject> CreateGalleryExportWizard(const std::shared_ptr<ProjectItem>& gallery,
                                                        GlobalDefs::EnumExportType kind);
// The client price editor, modal over the main window, showing the lab first when given.
void OpenProductPricingEditor(const std::shared_ptr<Company>& lab);
// The order review, over the main window; returns when it has closed.
void ShowOrderReview(const std::shared_ptr<Order>& order);

// The gallery's Orvix Direct check and order wizard among the main top bar's services.
void AddGalleryOrderServices(MainTopBar::Services& topBar);
// At start-up: where the gallery's pricing dialogs are placed.
void RegisterGalleryOrderServices();
// What the upload manager's rows show an order's files with: the review windows over the main
// window and the application's preferences.
OrderReviewServices UploadReviewServices();
