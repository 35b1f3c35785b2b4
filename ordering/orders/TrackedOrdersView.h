#pragma once
// The whole content of the upload manager: one OrderDataTemplate row for every order the upload
// service holds, in a list the user sorts by four keys, with the count of orders waiting in the
// upload queue, a button that takes away every order the ordering service has taken over and one
// that opens the customer's order page in the web browser. The view carries out what the rows ask
// for: continue an order on the web, remove or cancel it, resume a paused or failed upload.
//
// The view keeps no order data of its own: the service's Orders and UploadQueue are the truth.
// The rows mirror Orders (following OrderAdded and OrderRemoved, a row matched to its order by the
// controller's identity), and every removal or cancellation goes through the service, which first
// takes the order out of the queue and pauses it and acts only once the upload thread has let go
// of it; a cancellation the service refuses keeps the order.
//
// Every action that talks to the ordering service first checks that the service answers, and
// otherwise only tells the user a connection is required. Messages and questions are the
// platform's modal message boxes. Main thread only; made with std::make_shared.
#include "online/orders/OrderEvent.h"
#include "online/orders/OrderStates.h"
#include "online/orders/OrderUploadService.h"
#include "ordering/orders/OrderReviewHost.h"
#include "platform/Timer.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FlatUIButton;
class FlatUILabel;
class FlatUIListBox;
class FlatUIPopupMenu;
class OrderDataTemplate;

class TrackedOrdersView : public FlatUIObject {
public:
    using ControllerPtr = OrderUploadService::ControllerPtr;
    using RowPtr = std::shared_ptr<OrderDataTemplate>;

    static constexpr const char* kCannotCancelOrder =
        "This order cannot be cancelled from within Orvix Vuzedido.  If you wish to cancel the order then "
        "please contact Orvix Software Support.";
    static constexpr const char* kClearCompleted = "Clear Completed";
    static constexpr const char* kConfirmOrderCancel = "Order number {0} will be cancelled.  Are you sure?";
    static constexpr const char* kItemsInQueue = "{0} Items in queue";
    static constexpr const char* kManageOrders = "Manage Orders";
    static constexpr const char* kServerConnectionRequired =
        "Orvix Vuzedido must have a server connection to complete this operation.  Please check your "
        "Interent connection or try again later.";
    static constexpr const char* kSortByAlbumName = "Album Name";
    static constexpr const char* kSortByCreated = "Order Date";
    static constexpr const char* kSortByLabel = "Sort by:";
    static constexpr const char* kSortByOrderStatus = "Order Status";
    static constexpr const char* kSortByUploadStatus = "Upload Status";
    static constexpr const char* kOrderNoLongerExists =
        "This order no longer exists on Orvix Servers.  This could be due to a long period of order "
        "inactivity.  It will be removed from the upload manager order list.";

    static constexpr platform::Colour kBackColor = 0xE1E1E1;
    static constexpr platform::Colour kListFrameColor = 0x828282;
    static constexpr int kRefreshPeriod = 500;

    // Makes no child: they are made when the view opens; each row shows its order's files through
    // `review`. Raises FException without a service.
    explicit TrackedOrdersView(std::shared_ptr<OrderUploadService> service, OrderReviewServices review = {});
    ~TrackedOrdersView() override;

    const std::shared_ptr<OrderUploadService>& OrderService() const { return mOrderService; }
    // The current sort key; writing it does not sort the list again.
    GlobalDefs::OrderCompareField OrderSortField() const { return mOrderSortField; }
    void SetOrderSortField(GlobalDefs::OrderCompareField field) { mOrderSortField = field; }

    // The children, from the opening on.
    const std::shared_ptr<FlatUIListBox>& OrdersList() const { return mOrdersList; }
    const std::shared_ptr<FlatUIPopupMenu>& puSortSelection() const { return mPuSortSelection; }
    const std::shared_ptr<FlatUILabel>& lblSortBy() const { return mLblSortBy; }
    const std::shared_ptr<FlatUILabel>& lblQueuedItemCount() const { return mLblQueuedItemCount; }
    const std::shared_ptr<FlatUIButton>& btnClearCompleted() const { return mBtnClearCompleted; }
    const std::shared_ptr<FlatUIButton>& btnManageOrders() const { return mBtnManageOrders; }
    const platform::Timer& UIUpdateTimer() const { return mUIUpdateTimer; }
    // The rows in list order, and the row showing the controller (by identity) or nothing.
    std::vector<RowPtr> Rows() const;
    RowPtr RowFor(const ControllerPtr& controller) const;

    // After a question, has the service cancel the row's order; the row goes once the service has
    // taken the order away. A cancellation the service refuses keeps the order and says so.
    virtual void CancelOrder(const RowPtr& row);
    // Removes every order whose processing status is neither 0 nor 11, as the remove request does.
    virtual void HandleClearItemsClicked();
    // Opens the order's page in the web browser; an order the service no longer knows is taken
    // away instead, and the user told so afterwards.
    virtual void HandleContinueOrderRequested(const RowPtr& row);
    // Opens the customer's order page of the online account in the web browser.
    virtual void HandleManageOrdersClicked();
    // A row for the new order, placed before the first row whose order was created no later.
    virtual void HandleOrderAdded(OrderUploadService& service, const ControllerPtr& controller);
    // Takes away the row showing that very controller, if any.
    virtual void HandleOrderRemoved(OrderUploadService& service, const ControllerPtr& controller);
    // A popup row's text chooses the sort key; a new key sorts the list.
    virtual void HandleOrderSortChanged(const std::string& text);
    // An order the service has not taken over is cancelled instead (CancelOrder); any other is
    // removed from the service without a question.
    virtual void HandleRemoveOrderRequested(const RowPtr& row);
    // Back to pending and into the upload queue (which ignores a controller it holds already).
    virtual void HandleResumeOrderRequested(const RowPtr& row);
    virtual void HandleUIUpdateTimerTick();
    // One row per order of the service, sorted by the current key.
    virtual void RebuildOrdersList();
    virtual void RegisterEvents();
    // Detaches and closes every row and empties the list.
    virtual void TearDownOrdersList();
    // Ends the subscriptions to the service; harmless when they have ended already.
    virtual void UnRegisterEvents();
    // The items-in-queue text, from the queue's count.
    virtual void UpdateUIState();

protected:
    void Event_Open() override;
    // Stops following the service and the queue: a closed view is done.
    void Event_Close() override;
    // A one-pixel grey frame just outside the list.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    struct RowHandlers {
        int continueRequest = 0;
        int deleteRequest = 0;
        int resumeOrderRequest = 0;
    };

    RowPtr MakeRow(const ControllerPtr& controller);
    // Removes the view's handlers from the row and the row's from its controller.
    void DetachRow(const RowPtr& row);
    // Detaches the row and takes it out of the list, which closes it.
    void DropRow(const RowPtr& row);
    // Whether the ordering service answers; if not, tells the user.
    bool RequireConnection();
    // The order's state on the service refreshed; the answer is not needed, the status is.
    GlobalDefs::ProcessingStatus RefreshedStatus(const ControllerPtr& controller);

    std::shared_ptr<OrderUploadService> mOrderService;
    OrderReviewServices mReview;
    GlobalDefs::OrderCompareField mOrderSortField = GlobalDefs::OrderCompareField::ManifestDate;
    std::shared_ptr<FlatUIListBox> mOrdersList;
    std::shared_ptr<FlatUIPopupMenu> mPuSortSelection;
    std::shared_ptr<FlatUILabel> mLblSortBy;
    std::shared_ptr<FlatUILabel> mLblQueuedItemCount;
    std::shared_ptr<FlatUIButton> mBtnClearCompleted;
    std::shared_ptr<FlatUIButton> mBtnManageOrders;
    platform::Timer mUIUpdateTimer;
    std::unordered_map<const OrderDataTemplate*, RowHandlers> mRowHandlers;

    // Declared last: ended first when the view goes.
    OrderEvent<OrderUploadService&, const ControllerPtr&>::Subscription mOrderAddedSubscription;
    OrderEvent<OrderUploadService&, const ControllerPtr&>::Subscription mOrderRemovedSubscription;
};
