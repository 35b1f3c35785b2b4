#include "ordering/review/OrderReviewWindow.h"

#include "core/types/FException.h"
#include "ordering/review/OrderReviewPanel.h"
#include "platform/Dialogs.h"
#include "platform/SurfaceControl.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/popups/OrvixPopupLayer.h"

namespace OrderReviewWindow {

std::shared_ptr<OrderReviewWindow> OrderReviewWindow::Create(std::shared_ptr<Order> order,
                                                             bool squareThumbnails,
                                                             const platform::Rect& area,
                                                             SettingsManager& settings) {
    if (!order)
        throw FException("The order review needs the order it shows");
    std::shared_ptr<OrderReviewWindow> window(new OrderReviewWindow);
    window->Build(std::move(order), squareThumbnails, area, settings);
    return window;
}

void OrderReviewWindow::Build(std::shared_ptr<Order> order, bool squareThumbnails, const platform::Rect& area,
                              SettingsManager& settings) {
    mWindow.SetTitle("");
    mWindow.SetFrameless(true);
    mWindow.Resize(area.Width, area.Height);
    mWindow.SetFixedContentSize(area.Width, area.Height);
    mWindow.Move(area.Left, area.Top);
    mWindow.OnClosed = [this] { mClosed = true; };
    mFlatUI = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    mMainPanel = std::make_shared<OrderReviewPanel>(std::move(order), squareThumbnails, settings);
    mMainPanel->Reposition({0, 0, area.Width, area.Height});
    mCloseRequestHandler = mMainPanel->CloseRequest().Add([weak = weak_from_this()](OrderReviewPanel&) {
        if (const auto self = weak.lock())
            self->HandleCloseRequest();
    });
    // Placed before it is added, so it lays its children out at its final size.
    mFlatUI->AddChild(mMainPanel);
    mFlatUI->Host().EmbedWithin(mWindow, {0, 0, area.Width, area.Height});
    mFlatUI->Event_Resized();
}

OrderReviewWindow::~OrderReviewWindow() {
    mWindow.OnClosed = nullptr;
    mMainPanel->CloseRequest().Remove(mCloseRequestHandler);
    if (!mMainPanel->Closed())
        mMainPanel->Close();
}

void OrderReviewWindow::ShowModal() {
    platform::Dialogs().RunModal(mWindow);
}

void OrderReviewWindow::HandleCloseRequest() {
    if (!mMainPanel->Closed())
        mMainPanel->Close();
    mWindow.Close();
}

void OrderReviewWindow::AddPopup(const std::shared_ptr<OrvixPopup>& popup) {
    mPopups.AddPopup(*mFlatUI, popup);
}

void OrderReviewWindow::ClosePopupLayer() {
    mPopups.ClosePopupLayer();
}

} // namespace OrderReviewWindow
