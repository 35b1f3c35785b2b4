#include "ordering/orders/OrvixDirectUploadWindow.h"

#include "core/types/FException.h"
#include "online/orders/OrderUploadService.h"
#include "ordering/orders/TrackedOrdersView.h"
#include "platform/SurfaceControl.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/popups/OrvixPopup.h"
#include "ui/popups/OrvixPopupLayer.h"

std::shared_ptr<OrvixDirectUploadWindow>
OrvixDirectUploadWindow::Create(std::shared_ptr<OrderUploadService> service, OrderReviewServices review) {
    std::shared_ptr<OrvixDirectUploadWindow> window(
        new OrvixDirectUploadWindow(std::move(service), std::move(review)));
    // The close box and Close both end here; a window already gone is not reached.
    window->mWindow.OnClosed = [weak = std::weak_ptr<OrvixDirectUploadWindow>(window)] {
        if (const auto self = weak.lock())
            self->Event_Close();
    };
    window->mWindow.Show();
    return window;
}

OrvixDirectUploadWindow::OrvixDirectUploadWindow(std::shared_ptr<OrderUploadService> service,
                                                 OrderReviewServices review)
    : mOrderService(std::move(service)) {
    if (!mOrderService)
        throw FException("The upload manager needs the order upload service.");
    mWindow.SetVisible(false);
    Layout();
    mFlatUI = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    mOrdersView = std::make_shared<TrackedOrdersView>(mOrderService, std::move(review));
    mOrdersView->SetHeight(kSize.Height);
    mOrdersView->SetWidth(kSize.Width);
    mFlatUI->AddChild(mOrdersView);
    mFlatUI->Host().EmbedWithin(mWindow, {0, 0, kSize.Width, kSize.Height});
}

OrvixDirectUploadWindow::~OrvixDirectUploadWindow() {
    // A window dropped without closing still lets go of the service.
    if (!mClosed && mOrdersView)
        mOrdersView->UnRegisterEvents();
}

void OrvixDirectUploadWindow::Layout() {
    mWindow.SetTitle(kWindowTitle);
    mWindow.Resize(kSize.Width, kSize.Height);
    mWindow.SetFixedContentSize(kSize.Width, kSize.Height);
    mWindow.SetCloseButtonOnly();
    mWindow.SetClosesOnEscape(true);
}

void OrvixDirectUploadWindow::Event_Close() {
    if (mClosed)
        return;
    mClosed = true;
    mOrdersView->UnRegisterEvents();
    mOrdersView->TearDownOrdersList();
    if (Closed)
        Closed();
}

void OrvixDirectUploadWindow::AddPopup(const std::shared_ptr<OrvixPopup>& popup) {
    mPopups.AddPopup(*mFlatUI, popup);
}

void OrvixDirectUploadWindow::ClosePopupLayer() {
    mPopups.ClosePopupLayer();
}
