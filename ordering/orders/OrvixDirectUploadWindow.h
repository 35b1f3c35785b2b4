#pragma once
// The upload manager: a small window of its own, 500 x 500 and fixed, whose flat interface is
// one TrackedOrdersView over the application's order upload service, with a popup layer for
// in-window popup panels. Closing the window detaches the view from the service and closes its
// rows; the service, its queue thread and the order watch go on, so orders keep uploading.
// Opening the upload manager again makes a new window and a new view over the same service.
//
// Made with Create; main thread only. Needs the GUI application.
#include "ordering/orders/OrderReviewHost.h"
#include "platform/Geometry.h"
#include "platform/Window.h"
#include "ui/popups/PopupHost.h"

#include <functional>
#include <memory>

class OrderUploadService;
class OrvixPopup;
class TrackedOrdersView;
namespace FlatUIRoot {
class FlatUIRoot;
}

class OrvixDirectUploadWindow : public std::enable_shared_from_this<OrvixDirectUploadWindow> {
public:
    static constexpr const char* kWindowTitle = "Orvix Direct Upload Manager";
    static constexpr platform::Size kSize{500, 500};

    // Builds the window with its root and the orders view over `service`, whose rows show the
    // files of their orders through `review`, and shows it where the platform puts it. Raises
    // FException without a service.
    static std::shared_ptr<OrvixDirectUploadWindow> Create(std::shared_ptr<OrderUploadService> service,
                                                           OrderReviewServices review = {});
    ~OrvixDirectUploadWindow();
    OrvixDirectUploadWindow(const OrvixDirectUploadWindow&) = delete;
    OrvixDirectUploadWindow& operator=(const OrvixDirectUploadWindow&) = delete;

    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }
    const std::shared_ptr<TrackedOrdersView>& OrdersView() const { return mOrdersView; }
    // The popup layer while one is open.
    std::shared_ptr<OrvixPopupLayer> PopupLayer() const { return mPopups.PopupLayer(); }

    platform::Size Size() const { return kSize; }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    void MoveTo(platform::Point topLeft) { mWindow.Move(topLeft.X, topLeft.Y); }
    void Show() { mWindow.Show(); }
    bool IsVisible() const { return mWindow.IsVisible(); }
    std::string Title() const { return mWindow.Title(); }
    void Close() { mWindow.Close(); }
    bool IsClosed() const { return mClosed; }

    // Shows the popup on the open layer in place of its panel, or opens a layer with it over the
    // orders view.
    void AddPopup(const std::shared_ptr<OrvixPopup>& popup);
    // Closes and forgets the layer; nothing without one.
    void ClosePopupLayer();

    // Run after the window has closed and detached its view, by the user or by Close.
    std::function<void()> Closed;

private:
    OrvixDirectUploadWindow(std::shared_ptr<OrderUploadService> service, OrderReviewServices review);
    // The window's fixed size, its buttons and its title.
    void Layout();
    void Event_Close();

    std::shared_ptr<OrderUploadService> mOrderService;
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<TrackedOrdersView> mOrdersView;
    PopupHost mPopups;
    bool mClosed = false;
};
