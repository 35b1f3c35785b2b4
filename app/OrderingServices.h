#pragma once
// Wires album ordering and order review into the program: the ordering wizard as the top bar and
// the export panel open it, over the current album, the application's upload service and the
// open project; and the review of an order's print files (with its introduction for wall-art
// orders) for the upload manager's rows and the wizard, modal over the main window.
#include <memory>

class FlatUIObject;
class Order;

// The ordering wizard of the current album, added to `host`.
void OpenAlbumOrderWizard(FlatUIObject& host);
// The order review, over the main window; returns when it has closed.
void ShowOrderReview(const std::shared_ptr<Order>& order);

// At start-up, and when the application object goes.
void RegisterOrderReviewHost();
void UnregisterOrderReviewHost();
