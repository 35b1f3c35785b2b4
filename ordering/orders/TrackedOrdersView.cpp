#include "ordering/orders/TrackedOrdersView.h"

#include "core/config/AppConfig.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/InterfaceColors.h"
#include "ordering/orders/OrderDataTemplate.h"
#include "platform/Dialogs.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/WebBrowser.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPopupMenu.h"

using GlobalDefs::OrderCompareField;
using GlobalDefs::ProcessingStatus;

namespace {

// Created on the service but not submitted (or no state known): the order can still be cancelled.
bool TakenOverByService(ProcessingStatus status) {
    return status != ProcessingStatus::Unknown && status != ProcessingStatus::Created;
}

std::shared_ptr<FlatUIButton> MakeLinkButton(const char* caption, int left, int top) {
    auto button = std::make_shared<FlatUIButton>(caption);
    button->Reposition({left, top, 140, 20});
    button->SetButtonStyle(UIConstants::FlatUIPushButtonStyle::Link);
    button->SetTextSize(12);
    button->SetForeColor(UITheme::Orange);
    return button;
}

// Only web pages go to the browser: the address comes from the installation's configuration.
void OpenWebPage(const std::string& url) {
    const auto parts = platform::ParseURL(url);
    if (!parts || (parts->Scheme != "http" && parts->Scheme != "https")) {
        AppLog::Info("TrackedOrdersView", "Unable to open a page that is not http or https: " + url);
        return;
    }
    platform::ShowURL(url);
}

} // namespace

TrackedOrdersView::TrackedOrdersView(std::shared_ptr<OrderUploadService> service, OrderReviewServices review)
    : mOrderService(std::move(service)), mReview(std::move(review)) {
    if (!mOrderService)
        throw FException("The orders view needs the order upload service.");
}

TrackedOrdersView::~TrackedOrdersView() {
    UnRegisterEvents();
}

std::vector<TrackedOrdersView::RowPtr> TrackedOrdersView::Rows() const {
    std::vector<RowPtr> rows;
    if (!mOrdersList)
        return rows;
    for (const auto& item : mOrdersList->Items())
        if (auto row = std::dynamic_pointer_cast<OrderDataTemplate>(item))
            rows.push_back(std::move(row));
    return rows;
}

TrackedOrdersView::RowPtr TrackedOrdersView::RowFor(const ControllerPtr& controller) const {
    for (const auto& row : Rows())
        if (row->Order() == controller)
            return row;
    return nullptr;
}

// ---- Opening, painting, closing ----

void TrackedOrdersView::Event_Open() {
    const int width = Width();
    const int height = Height();
    SetBackColor(kBackColor);

    mLblQueuedItemCount = std::make_shared<FlatUILabel>("", 12, "");
    mLblQueuedItemCount->SetLeft(12);
    mLblQueuedItemCount->SetTop(height - 30);
    AddChild(mLblQueuedItemCount);

    mBtnClearCompleted = MakeLinkButton(kClearCompleted, width - 150, height - 30);
    mBtnClearCompleted->Action().Add([this](FlatUIButton&) { HandleClearItemsClicked(); });
    AddChild(mBtnClearCompleted);

    mBtnManageOrders = MakeLinkButton(kManageOrders, width - 150, 12);
    mBtnManageOrders->Action().Add([this](FlatUIButton&) { HandleManageOrdersClicked(); });
    AddChild(mBtnManageOrders);

    ItemContainerProperties rowStyle;
    rowStyle.SelectionColor = GlobalDefs::ListSelectionColor().value;
    rowStyle.UnselectedColor = GlobalDefs::ListUnselectedColor().value;
    rowStyle.MouseOverColor = GlobalDefs::ListMouseOverColor().value;

    mOrdersList = std::make_shared<FlatUIListBox>();
    mOrdersList->Reposition({2, 40, width - 4, height - 80});
    mOrdersList->SetSelectionType(FlatUIListBox::SelectionKind::SelectionNone);
    mOrdersList->SetItemContainerStyle(rowStyle);
    AddChild(mOrdersList);

    mUIUpdateTimer.SetPeriod(kRefreshPeriod);
    mUIUpdateTimer.SetAction([this] { HandleUIUpdateTimerTick(); });
    mUIUpdateTimer.SetMode(platform::Timer::Mode::Multiple);

    RegisterEvents();

    mLblSortBy = std::make_shared<FlatUILabel>(kSortByLabel, 12, "");
    mLblSortBy->SetLeft(10);
    mLblSortBy->SetTop(12);
    AddChild(mLblSortBy);

    mPuSortSelection = std::make_shared<FlatUIPopupMenu>();
    mPuSortSelection->Reposition({mLblSortBy->Width() + 15, 10, 200, 20});
    mPuSortSelection->AddRows({kSortByAlbumName, kSortByCreated, kSortByOrderStatus, kSortByUploadStatus});
    mPuSortSelection->Change().Add(
        [this](FlatUIPopupMenu&, const std::string& text) { HandleOrderSortChanged(text); });
    AddChild(mPuSortSelection);

    RebuildOrdersList();
    UpdateUIState();
}

void TrackedOrdersView::Event_Close() {
    UnRegisterEvents();
    mUIUpdateTimer.SetMode(platform::Timer::Mode::Off);
}

void TrackedOrdersView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!mOrdersList)
        return;
    g.SetForeColor(kListFrameColor);
    g.DrawRect(mOrdersList->Left() - 1, mOrdersList->Top() - 1, mOrdersList->Width() + 2,
               mOrdersList->Height() + 2);
}

// ---- The service's events and the rows ----

void TrackedOrdersView::RegisterEvents() {
    mOrderAddedSubscription = mOrderService->OrderAdded.Subscribe(
        [this](OrderUploadService& service, const ControllerPtr& controller) {
            HandleOrderAdded(service, controller);
        });
    mOrderRemovedSubscription = mOrderService->OrderRemoved.Subscribe(
        [this](OrderUploadService& service, const ControllerPtr& controller) {
            HandleOrderRemoved(service, controller);
        });
}

void TrackedOrdersView::UnRegisterEvents() {
    mOrderAddedSubscription.Cancel();
    mOrderRemovedSubscription.Cancel();
}

TrackedOrdersView::RowPtr TrackedOrdersView::MakeRow(const ControllerPtr& controller) {
    auto row = std::make_shared<OrderDataTemplate>(controller, mReview);
    const std::weak_ptr<TrackedOrdersView> weakView =
        std::static_pointer_cast<TrackedOrdersView>(shared_from_this());
    // Each request passes only the row; the view looks the row up again as it is now.
    const auto forward = [weakView](void (TrackedOrdersView::*handler)(const RowPtr&)) {
        return [weakView, handler](OrderDataTemplate& row) {
            if (const auto view = weakView.lock())
                ((*view).*handler)(std::static_pointer_cast<OrderDataTemplate>(row.shared_from_this()));
        };
    };
    RowHandlers handlers;
    handlers.continueRequest =
        row->ContinueRequest().Add(forward(&TrackedOrdersView::HandleContinueOrderRequested));
    handlers.deleteRequest =
        row->DeleteRequest().Add(forward(&TrackedOrdersView::HandleRemoveOrderRequested));
    handlers.resumeOrderRequest =
        row->ResumeOrderRequest().Add(forward(&TrackedOrdersView::HandleResumeOrderRequested));
    mRowHandlers[row.get()] = handlers;
    return row;
}

void TrackedOrdersView::DetachRow(const RowPtr& row) {
    if (const auto found = mRowHandlers.find(row.get()); found != mRowHandlers.end()) {
        row->ContinueRequest().Remove(found->second.continueRequest);
        row->DeleteRequest().Remove(found->second.deleteRequest);
        row->ResumeOrderRequest().Remove(found->second.resumeOrderRequest);
        mRowHandlers.erase(found);
    }
    row->UnregisterEvents();
}

void TrackedOrdersView::DropRow(const RowPtr& row) {
    if (!row || !mOrdersList || mOrdersList->IndexOf(row) < 0)
        return;
    DetachRow(row);
    mOrdersList->Remove(row);
}

void TrackedOrdersView::RebuildOrdersList() {
    TearDownOrdersList();
    for (const auto& controller : mOrderService->Controllers())
        mOrdersList->Add(MakeRow(controller));
    mOrdersList->Sort(static_cast<std::int32_t>(mOrderSortField));
}

void TrackedOrdersView::TearDownOrdersList() {
    if (!mOrdersList || mOrdersList->RowCount() == 0)
        return;
    for (const auto& row : Rows()) {
        DetachRow(row);
        row->Close();
    }
    mOrdersList->Clear();
}

void TrackedOrdersView::HandleOrderAdded(OrderUploadService&, const ControllerPtr& controller) {
    if (!controller || !mOrdersList || RowFor(controller))
        return;
    const auto row = MakeRow(controller);
    const auto rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& shown = rows[i]->Order();
        if (shown->Compare(*shown, *controller, static_cast<std::int32_t>(OrderCompareField::ManifestDate)) <=
            0) {
            mOrdersList->Insert(static_cast<int>(i), row);
            return;
        }
    }
    mOrdersList->Add(row);
}

// Matched by identity: two orders may share their creation time, and the row of the other one
// must stay.
void TrackedOrdersView::HandleOrderRemoved(OrderUploadService&, const ControllerPtr& controller) {
    DropRow(RowFor(controller));
}

void TrackedOrdersView::HandleOrderSortChanged(const std::string& text) {
    const OrderCompareField field = GlobalDefs::OrderCompareFieldFromCaption(text);
    if (field == mOrderSortField)
        return;
    mOrderSortField = field;
    mOrdersList->Sort(static_cast<std::int32_t>(field));
}

// ---- The queue text ----

void TrackedOrdersView::HandleUIUpdateTimerTick() {
    UpdateUIState();
}

void TrackedOrdersView::UpdateUIState() {
    mLblQueuedItemCount->SetText(
        Extensions::ReplaceFirst(kItemsInQueue, "{0}", std::to_string(mOrderService->UploadQueue().Count())));
    Invalidate();
}

// ---- The user's requests ----

bool TrackedOrdersView::RequireConnection() {
    if (mOrderService->OrderDataService()->IsOnline())
        return true;
    platform::Dialogs().ShowMessage(kServerConnectionRequired);
    return false;
}

ProcessingStatus TrackedOrdersView::RefreshedStatus(const ControllerPtr& controller) {
    // A failed refresh leaves the status as it was, and the decision uses that.
    mOrderService->OrderDataService()->FillOrderDetails(*controller->Order());
    return controller->OrderProcessingStatus();
}

void TrackedOrdersView::HandleManageOrdersClicked() {
    OpenWebPage(AppConfig::CustomerOrdersUrl());
}

void TrackedOrdersView::HandleClearItemsClicked() {
    // Collected first: each removal changes the list.
    std::vector<RowPtr> completed;
    for (const auto& row : Rows())
        if (TakenOverByService(row->Order()->OrderProcessingStatus()))
            completed.push_back(row);
    for (const auto& row : completed)
        HandleRemoveOrderRequested(row);
}

void TrackedOrdersView::HandleRemoveOrderRequested(const RowPtr& row) {
    if (!row || !RequireConnection())
        return;
    const auto controller = row->Order();
    if (!TakenOverByService(RefreshedStatus(controller))) {
        CancelOrder(row);
        return;
    }
    const std::weak_ptr<TrackedOrdersView> weakView =
        std::static_pointer_cast<TrackedOrdersView>(shared_from_this());
    mOrderService->RemoveOrder(controller, [weakView, row](bool taken) {
        if (const auto view = weakView.lock(); view && taken)
            view->DropRow(row);
    });
}

void TrackedOrdersView::CancelOrder(const RowPtr& row) {
    if (!row || !RequireConnection())
        return;
    const auto controller = row->Order();
    if (TakenOverByService(RefreshedStatus(controller))) {
        platform::Dialogs().ShowMessage(kCannotCancelOrder);
        return;
    }
    const std::string question =
        Extensions::ReplaceFirst(kConfirmOrderCancel, "{0}", std::to_string(controller->Number()));
    if (platform::Dialogs().Ask(question, {}, {"OK", "Cancel"}) != 0)
        return;
    const std::weak_ptr<TrackedOrdersView> weakView =
        std::static_pointer_cast<TrackedOrdersView>(shared_from_this());
    mOrderService->CancelOrder(controller, [weakView, row](bool taken) {
        const auto view = weakView.lock();
        if (!view)
            return;
        if (taken) {
            view->DropRow(row);
            return;
        }
        // The service still has the order: it stays here as it was, and the user learns why.
        AppLog::Info(view.get(), "Unable to cancel order " + row->Order()->Order()->OrderId());
        platform::Dialogs().ShowMessage(kCannotCancelOrder);
    });
}

void TrackedOrdersView::HandleContinueOrderRequested(const RowPtr& row) {
    if (!row || !RequireConnection())
        return;
    const auto controller = row->Order();
    if (RefreshedStatus(controller) != ProcessingStatus::NotFound) {
        mOrderService->ContinueOrder(*controller->Order());
        return;
    }
    const std::weak_ptr<TrackedOrdersView> weakView =
        std::static_pointer_cast<TrackedOrdersView>(shared_from_this());
    mOrderService->RemoveOrder(controller, [weakView, row](bool taken) {
        const auto view = weakView.lock();
        if (view && taken)
            view->DropRow(row);
        platform::Dialogs().ShowMessage(kOrderNoLongerExists);
    });
}

void TrackedOrdersView::HandleResumeOrderRequested(const RowPtr& row) {
    if (!row)
        return;
    row->Order()->Resume();
    mOrderService->UploadQueue().Enqueue(row->Order());
}
