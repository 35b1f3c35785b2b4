#pragma once
// The order review: a modal window laid exactly over the main window (over the area it is given,
// once), without title or window buttons, whose flat interface is one OrderReviewPanel for the
// order (with a popup layer over it for in-window popups). The panel's close request closes the
// panel and the window; the modal show returns then.
//
// Made with Create; main thread only. Needs the GUI application.
#include "platform/Geometry.h"
#include "platform/Window.h"
#include "ui/popups/PopupHost.h"

#include <memory>

class Order;
class OrderReviewPanel;
class OrvixPopup;
class SettingsManager;
namespace FlatUIRoot {
class FlatUIRoot;
}

namespace OrderReviewWindow {

class OrderReviewWindow : public std::enable_shared_from_this<OrderReviewWindow> {
public:
    // The window over `area` (desktop pixels) with the panel for the order, already open. Raises
    // FException without an order.
    static std::shared_ptr<OrderReviewWindow> Create(std::shared_ptr<Order> order, bool squareThumbnails,
                                                     const platform::Rect& area, SettingsManager& settings);
    ~OrderReviewWindow();
    OrderReviewWindow(const OrderReviewWindow&) = delete;
    OrderReviewWindow& operator=(const OrderReviewWindow&) = delete;

    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }
    const std::shared_ptr<OrderReviewPanel>& MainPanel() const { return mMainPanel; }
    std::shared_ptr<OrvixPopupLayer> PopupLayer() const { return mPopups.PopupLayer(); }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    bool IsClosed() const { return mClosed; }

    // Returns once the review has closed.
    void ShowModal();
    // Closes the panel, then the window.
    void HandleCloseRequest();
    void AddPopup(const std::shared_ptr<OrvixPopup>& popup);
    void ClosePopupLayer();

private:
    OrderReviewWindow() = default;
    void Build(std::shared_ptr<Order> order, bool squareThumbnails, const platform::Rect& area,
               SettingsManager& settings);

    // Declared first, so that it outlives the root embedded in it.
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<OrderReviewPanel> mMainPanel;
    PopupHost mPopups;
    int mCloseRequestHandler = 0;
    bool mClosed = false;
};

} // namespace OrderReviewWindow
