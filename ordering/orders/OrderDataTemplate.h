#pragma once
// One row of the upload manager's order list: the order's number and album name as a bold title,
// its print lab and book, a progress bar while its files upload, a status text and the buttons for
// what the user can do next with it (pause, resume, retry, remove, complete or track it, look at
// its files). The row acts on the order itself only to pause it; every other request goes to the
// list as one of the row's events, which pass only the row.
//
// Threads. The controller's status events come on whichever thread changed the order, the upload
// queue's included, so the row's handlers only raise the atomic refresh flag; the row's own 500 ms
// timer on the main thread clears it and lays the row out again. Everything else is main thread.
// The row's subscriptions to its controller end when the row is closed (or UnregisterEvents is
// called), so a row the list has let go of is never told of its order again.
#include "core/types/IComparer.h"
#include "online/orders/OrderController.h"
#include "online/orders/OrderEvent.h"
#include "ordering/orders/OrderReviewHost.h"
#include "platform/Timer.h"
#include "ui/lists/FlatUIControl.h"

#include <atomic>
#include <memory>
#include <string>

class FlatUIImageButton;
class FlatUILabel;
class OrvixDirectProgressBar;
namespace v7Controls {
class CapsuleButton;
}

class OrderDataTemplate : public FlatUIControl, public GlobalDefs::IComparer {
public:
    using UploadStatus = GlobalDefs::UploadStatus;
    using ProcessingStatus = GlobalDefs::ProcessingStatus;

    static constexpr const char* kCancelOrderTooltip = "Cancel this order";
    static constexpr const char* kCompletedStatus =
        "Completed Order - Click \"Track Order\" to view order status";
    static constexpr const char* kCompleteOrder = "Click \"Complete Order\" to complete";
    static constexpr const char* kContinueOrderButton = "Complete Order";
    static constexpr const char* kFailedUploadStatus = "Failed Upload";
    static constexpr const char* kPausedStatus = "Paused...";
    static constexpr const char* kPauseOrderTooltip = "Pause uploading of order files.";
    static constexpr const char* kPendingStatus = "Pending...";
    static constexpr const char* kProcessingStatus = "{0} of {1} images";
    static constexpr const char* kRemoveOrderTooltip =
        "Remove this order from the upload manager list.  If the order has not been fully submitted it "
        "will be cancelled.";
    static constexpr const char* kResumeOrderTooltip = "Resume uploading of order files";
    static constexpr const char* kRetryOrderTooltip = "Retry uploading of order files.";
    static constexpr const char* kTrackOrderButton = "Track Order";

    static constexpr int kRowHeight = 95;
    static constexpr int kRefreshPeriod = 500;
    static constexpr platform::Colour kStatusColor = 0x4B4B4B;
    static constexpr platform::Colour kFailedStatusColor = 0xFF0000;
    static constexpr platform::Point kTitleLocation{50, 20};
    static constexpr platform::Point kUploadedTitleLocation{50, 30};

    // Builds the row for the order and lays it out for its current state; its loupe button shows
    // the order's files through `review`. Raises FException without a controller.
    explicit OrderDataTemplate(std::shared_ptr<OrderController> order, OrderReviewServices review = {});
    ~OrderDataTemplate() override;

    // The order shown; never replaced.
    const std::shared_ptr<OrderController>& Order() const { return mOrder; }
    // Where the title is drawn.
    platform::Point AlbumNameLocation() const { return mAlbumNameLocation; }
    // "#", the order number, a blank and the album name.
    std::string Title() const;
    // A status event came since the last refresh. Any thread.
    bool RefreshRequired() const { return mRefreshRequired.load(); }

    const std::shared_ptr<FlatUIImageButton>& btnViewOrderFiles() const { return mBtnViewOrderFiles; }
    const std::shared_ptr<FlatUILabel>& lblCompanyAndBook() const { return mLblCompanyAndBook; }
    const std::shared_ptr<OrvixDirectProgressBar>& barProgress() const { return mBarProgress; }
    const std::shared_ptr<FlatUIImageButton>& btnUploadAction() const { return mBtnUploadAction; }
    const std::shared_ptr<FlatUIImageButton>& btnDeleteOrder() const { return mBtnDeleteOrder; }
    const std::shared_ptr<FlatUILabel>& lblStatus() const { return mLblStatus; }
    const std::shared_ptr<v7Controls::CapsuleButton>& btnContinueOrder() const { return mBtnContinueOrder; }
    const platform::Timer& UIUpdateTimer() const { return mUIUpdateTimer; }

    // The rows' controllers compared by OrderController::Compare. Raises FException when either
    // object is no row.
    std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t field) const override;

    // Lays the row out for the controller's upload status (and, once uploaded, its processing
    // status) and repaints it. Main thread.
    virtual void UpdateUIState();
    // Ends the two subscriptions to the controller; harmless when they have ended already.
    virtual void UnregisterEvents();

    // The status events: they only raise the refresh flag.
    virtual void HandleUploadStatusChanged(OrderController& controller, UploadStatus previous,
                                           UploadStatus current);
    virtual void HandleProcessingStatusChanged(OrderController& controller, ProcessingStatus previous,
                                               ProcessingStatus current);
    // Each tick: when the flag is up, clears it first and then refreshes.
    virtual void HandleUIUpdateTimerTick();
    // Pending or uploading: pauses the order. Uploaded: DeleteRequest. Failed or paused:
    // ResumeOrderRequest. Any other status: nothing.
    virtual void HandleUploadActionClicked();
    virtual void HandleDeleteOrderClicked();
    virtual void HandleContinueOrderClicked();
    // A wall-art order first shows the review information unless the user asked not to see it
    // again; then the order's files are shown for review.
    virtual void HandleViewOrderFilesClicked();

    // The requests to the list.
    Delegates<OrderDataTemplate&>& ContinueRequest() { return mContinueRequest; }
    Delegates<OrderDataTemplate&>& DeleteRequest() { return mDeleteRequest; }
    Delegates<OrderDataTemplate&>& ResumeOrderRequest() { return mResumeOrderRequest; }

    // What the loupe button opens.
    const OrderReviewServices& Review() const { return mReview; }

protected:
    // Adds the parts at every opening, in their stacking order.
    void Event_Open() override;
    // Ends the subscriptions and the timer: a closed row is done with its order.
    void Event_Close() override;
    // The bold title; the font, its size and colour are the context's.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    void RegisterEvents();
    // The upload action's picture, hover picture and tooltip, and shows it.
    void SetUploadAction(const std::shared_ptr<platform::Picture>& picture,
                         const std::shared_ptr<platform::Picture>& hover, const std::string& tooltip);
    void ShowDeleteAt(int left);
    void LayOutUploaded();
    // The share of the order's files sent, in percent; 0 while the order has no files.
    int ProgressPercent() const;

    std::shared_ptr<OrderController> mOrder;
    OrderReviewServices mReview;
    platform::Point mAlbumNameLocation = kTitleLocation;
    std::shared_ptr<FlatUIImageButton> mBtnViewOrderFiles;
    std::shared_ptr<FlatUILabel> mLblCompanyAndBook;
    std::shared_ptr<OrvixDirectProgressBar> mBarProgress;
    std::shared_ptr<FlatUIImageButton> mBtnUploadAction;
    std::shared_ptr<FlatUIImageButton> mBtnDeleteOrder;
    std::shared_ptr<FlatUILabel> mLblStatus;
    std::shared_ptr<v7Controls::CapsuleButton> mBtnContinueOrder;
    platform::Timer mUIUpdateTimer;
    std::atomic<bool> mRefreshRequired{false};

    Delegates<OrderDataTemplate&> mContinueRequest;
    Delegates<OrderDataTemplate&> mDeleteRequest;
    Delegates<OrderDataTemplate&> mResumeOrderRequest;

    // Declared last: ended first when the row goes, before anything their handlers touch.
    OrderEvent<OrderController&, UploadStatus, UploadStatus>::Subscription mUploadStatusSubscription;
    OrderEvent<OrderController&, ProcessingStatus, ProcessingStatus>::Subscription
        mProcessingStatusSubscription;
};
