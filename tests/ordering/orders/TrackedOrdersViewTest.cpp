// The upload manager's order list against the ordering service kept on the loopback HTTPS test
// server: its rows mirror the upload service's orders, and every removal, cancellation and
// continuation goes through the service, which lets go of an order only once the upload thread
// has.
#include "OrderRows.h"

#include "core/config/AppConfig.h"
#include "online/orders/OrderDataService.h"
#include "online/orders/OrderUploadService.h"
#include "ordering/orders/OrderDataTemplate.h"
#include "ordering/orders/TrackedOrdersView.h"
#include "platform/GuiSession.h"
#include "platform/MainThread.h"
#include "platform/WebBrowser.h"
#include "support/FakeSurfaceHost.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ScriptedDialogs.h"
#include "support/ServiceFixture.h"
#include "support/service/OrderFolders.h"
#include "support/service/OrderServiceDouble.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPopupMenu.h"

#include <filesystem>

using GlobalDefs::OrderCompareField;
using GlobalDefs::ProcessingStatus;
using GlobalDefs::UploadStatus;
using orderrows::MakeController;
using orderrows::OrderSpec;
using testsupport::NumberedPages;
using testsupport::WriteOrderFolder;

namespace {

class PaintedView : public TrackedOrdersView {
public:
    using TrackedOrdersView::TrackedOrdersView;
    void PaintOn(IGraphicsContext& g) { Event_Paint(g, {Math::AABB(0, 0, 1, 1)}); }
};

class TrackedOrdersView_ : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        platform::EnsureGuiApplication();
        mService = std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(),
                                                        std::make_shared<OrderDataService>());
        platform::SetURLHandlerForTesting([this](const std::string& url) { mOpened.push_back(url); });
    }
    void TearDown() override {
        platform::SetURLHandlerForTesting(nullptr);
        if (mView)
            mView->Close();
        mService->Stop();
        mServer.ReleaseAllHeld();
        ServiceFixture::TearDown();
    }

    // The view as its window makes it: 500 x 500 on a root.
    void Open() {
        mRoot = FlatUIRoot::FlatUIRoot::Create(std::make_unique<testsupport::FakeSurfaceHost>());
        mView = std::make_shared<PaintedView>(mService);
        mView->SetHeight(500);
        mView->SetWidth(500);
        mRoot->AddChild(mView);
    }
    // An order folder the service knows in the given state; its id.
    std::string OrderOnService(const std::string& status, int number = 7) {
        const auto id = WriteOrderFolder(NumberedPages(3));
        mDouble.AddOrder(id, status, number);
        return id;
    }
    // An order only in memory, created on the given day.
    std::shared_ptr<OrderController> AddInMemory(const std::string& album, int day) {
        const auto controller = MakeController(OrderSpec().Album(album).CreatedDay(day));
        mService->Orders().SetValue(controller->Order()->OrderId(), controller);
        return controller;
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& row : mView->Rows())
            names.push_back(row->Order()->Name());
        return names;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& shown : mDialogs->ShownDialogs())
            messages.push_back(shown.message);
        return messages;
    }
    bool FolderExists(const std::string& id) const {
        return std::filesystem::exists(AppConfig::OrdersFolder().NativePath() / id);
    }

    testsupport::OrderServiceDouble mDouble{mServer};
    testsupport::ScopedDialogs mDialogs;
    std::shared_ptr<OrderUploadService> mService;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot;
    std::shared_ptr<PaintedView> mView;
    std::vector<std::string> mOpened;
};

TEST_F(TrackedOrdersView_, OpensWithItsControlsAndOneRowPerOrderOldestFirst) {
    AddInMemory("Winter", 3);
    AddInMemory("Autumn", 1);
    AddInMemory("Summer", 2);
    Open();
    EXPECT_EQ(mView->BackColor(), TrackedOrdersView::kBackColor);
    EXPECT_EQ(mView->OrdersList()->Bounds(), (platform::Rect{2, 40, 496, 420}));
    EXPECT_EQ(mView->OrdersList()->SelectionType(), FlatUIListBox::SelectionKind::SelectionNone);
    EXPECT_EQ(mView->btnManageOrders()->Bounds(), (platform::Rect{350, 12, 140, 20}));
    EXPECT_EQ(mView->btnClearCompleted()->Bounds(), (platform::Rect{350, 470, 140, 20}));
    EXPECT_EQ(mView->btnClearCompleted()->Text(), TrackedOrdersView::kClearCompleted);
    EXPECT_EQ(mView->lblQueuedItemCount()->Top(), 470);
    EXPECT_EQ(mView->lblSortBy()->Text(), TrackedOrdersView::kSortByLabel);
    EXPECT_EQ(mView->puSortSelection()->Left(), mView->lblSortBy()->Width() + 15);
    EXPECT_EQ(mView->puSortSelection()->List(),
              (std::vector<std::string>{"Album Name", "Order Date", "Order Status", "Upload Status"}));
    EXPECT_EQ(mView->puSortSelection()->ListIndex(), -1);
    EXPECT_EQ(mView->OrderSortField(), OrderCompareField::ManifestDate);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Autumn", "Summer", "Winter"}));
    EXPECT_EQ(mView->lblQueuedItemCount()->Text(), "0 Items in queue");

    testsupport::RecordingGraphicsContext g;
    mView->PaintOn(g);
    const auto frames = g.CallsNamed("DrawRect");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].args, (std::vector<int>{1, 39, 498, 422}));
    EXPECT_EQ(frames[0].colour, TrackedOrdersView::kListFrameColor);
}

TEST_F(TrackedOrdersView_, AChosenSortKeySortsAtOnceAndTheSameKeyDoesNothing) {
    AddInMemory("Winter", 1);
    AddInMemory("Autumn", 2);
    Open();
    mView->HandleOrderSortChanged(TrackedOrdersView::kSortByAlbumName);
    EXPECT_EQ(mView->OrderSortField(), OrderCompareField::Name);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Autumn", "Winter"}));
    // Writing the key stores it only.
    mView->SetOrderSortField(OrderCompareField::ManifestDate);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Autumn", "Winter"}));
    mView->HandleOrderSortChanged(TrackedOrdersView::kSortByCreated);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Autumn", "Winter"}));
    mView->HandleOrderSortChanged("Something else");
    EXPECT_EQ(mView->OrderSortField(), OrderCompareField::ManifestDate);
    mView->HandleOrderSortChanged(TrackedOrdersView::kSortByAlbumName);
    mView->HandleOrderSortChanged(TrackedOrdersView::kSortByCreated);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Winter", "Autumn"}));
}

// Two orders made in the same second: the order taken away loses its own row, never the other's.
TEST_F(TrackedOrdersView_, RowsFollowTheServicesOrdersByTheControllersIdentity) {
    const auto first = AddInMemory("First", 1);
    Open();
    const auto twin = AddInMemory("Twin", 1);
    const auto later = AddInMemory("Later", 5);
    // Each goes before the first row created no later than itself.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Later", "Twin", "First"}));

    mService->Orders().Remove(first->Order()->OrderId());
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Later", "Twin"}));
    EXPECT_FALSE(mView->RowFor(first));
    // The removed row no longer follows its order.
    EXPECT_EQ(first->UploadStatusChanged.HandlerCount(), 0u);

    // A second store of the same controller makes no second row.
    mService->Orders().SetValue(twin->Order()->OrderId(), twin);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Later", "Twin"}));

    // Once detached, the view no longer follows the service.
    mView->UnRegisterEvents();
    mView->UnRegisterEvents();
    AddInMemory("Unseen", 9);
    mService->Orders().Remove(later->Order()->OrderId());
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Later", "Twin"}));
    mView->TearDownOrdersList();
    EXPECT_EQ(mView->OrdersList()->RowCount(), 0);
    EXPECT_EQ(twin->UploadStatusChanged.HandlerCount(), 0u);
}

TEST_F(TrackedOrdersView_, WithoutTheServiceNothingIsRemovedAndTheUserIsToldOncePerRow) {
    const auto ids = std::vector<std::string>{OrderOnService("SHIPPED"), OrderOnService("SHIPPED"),
                                              OrderOnService("COMPLETED")};
    mService->CheckForNewOrders();
    for (const auto& id : ids)
        mService->Controller(id)->SetOrderProcessingStatus(ProcessingStatus::Shipped);
    Open();
    mDouble.SetHealthy(false);
    mView->HandleClearItemsClicked();
    EXPECT_EQ(Messages(), std::vector<std::string>(3, TrackedOrdersView::kServerConnectionRequired));
    EXPECT_EQ(mView->OrdersList()->RowCount(), 3);
    for (const auto& id : ids)
        EXPECT_TRUE(FolderExists(id));
}

TEST_F(TrackedOrdersView_, ClearCompletedRemovesOnlyOrdersTheServiceHasTakenOverWithoutAQuestion) {
    const auto shipped = OrderOnService("SHIPPED");
    const auto created = OrderOnService("CREATED");
    mService->CheckForNewOrders();
    mService->Controller(shipped)->SetOrderProcessingStatus(ProcessingStatus::Shipped);
    Open();
    mView->HandleClearItemsClicked();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(mService->Controller(shipped));
    EXPECT_FALSE(FolderExists(shipped));
    ASSERT_EQ(mView->Rows().size(), 1u);
    EXPECT_EQ(mView->Rows()[0]->Order(), mService->Controller(created));
    EXPECT_TRUE(mDouble.StatusUpdates().empty());
}

TEST_F(TrackedOrdersView_, RemovingAnOrderNotSubmittedAsksAndCancelsItOnTheService) {
    const auto id = OrderOnService("CREATED", 42);
    mService->CheckForNewOrders();
    Open();
    const auto row = mView->RowFor(mService->Controller(id));
    ASSERT_TRUE(row);

    mDialogs->QueueAnswer(1); // Cancel
    mView->HandleRemoveOrderRequested(row);
    ASSERT_EQ(mDialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(mDialogs->ShownDialogs()[0].message, "Order number 42 will be cancelled.  Are you sure?");
    EXPECT_EQ(mDialogs->ShownDialogs()[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_TRUE(mService->Controller(id));
    EXPECT_TRUE(mDouble.StatusUpdates().empty());

    mDialogs->QueueAnswer(0); // OK
    mView->HandleRemoveOrderRequested(row);
    EXPECT_EQ(mDouble.Status(id), "CANCELLED");
    EXPECT_FALSE(mService->Controller(id));
    EXPECT_FALSE(FolderExists(id));
    EXPECT_EQ(mView->OrdersList()->RowCount(), 0);
}

// The service keeps an order whose cancellation it refused: so does the list, and the user is
// told rather than shown a removal that did not happen.
TEST_F(TrackedOrdersView_, ACancellationTheServiceRefusesKeepsTheOrderAndItsRow) {
    const auto id = OrderOnService("CREATED");
    mService->CheckForNewOrders();
    Open();
    mDouble.SetUpdatesRefused(true);
    mDialogs->QueueAnswer(0);
    mView->CancelOrder(mView->RowFor(mService->Controller(id)));
    EXPECT_TRUE(mService->Controller(id));
    EXPECT_TRUE(FolderExists(id));
    EXPECT_EQ(mService->Controller(id)->OrderUploadStatus(), UploadStatus::Pending);
    EXPECT_EQ(mService->UploadQueue().Count(), 1);
    EXPECT_EQ(Messages().back(), TrackedOrdersView::kCannotCancelOrder);
    EXPECT_TRUE(mView->RowFor(mService->Controller(id)));

    // An order the service has taken over cannot be cancelled from here at all.
    mDouble.SetUpdatesRefused(false);
    const auto shipped = OrderOnService("SHIPPED");
    mService->CheckForNewOrders();
    mView->CancelOrder(mView->RowFor(mService->Controller(shipped)));
    EXPECT_EQ(Messages().back(), TrackedOrdersView::kCannotCancelOrder);
    EXPECT_TRUE(mService->Controller(shipped));
}

// The order being sent is cancelled only once the upload thread has let go of it, between two
// files; until then its row stays.
TEST_F(TrackedOrdersView_, CancellingAnOrderBeingUploadedWaitsForTheUploadThread) {
    mServer.ServeConcurrently();
    const auto id = OrderOnService("CREATED");
    mService->CheckForNewOrders();
    mDouble.HoldUploadsFrom(1);
    mService->Start(10);
    ASSERT_TRUE(Await([&] { return mServer.HeldNow() == 1; }));
    Open();
    mDialogs->QueueAnswer(0);
    mView->HandleRemoveOrderRequested(mView->RowFor(mService->Controller(id)));
    EXPECT_EQ(mService->UploadQueue().Count(), 0);
    EXPECT_EQ(mService->Controller(id)->OrderUploadStatus(), UploadStatus::Paused);
    platform::RunEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(mView->OrdersList()->RowCount(), 1);
    EXPECT_TRUE(FolderExists(id));

    mServer.ReleaseAllHeld();
    ASSERT_TRUE(Await([&] { return mView->OrdersList()->RowCount() == 0; }));
    EXPECT_EQ(mDouble.Status(id), "CANCELLED");
    EXPECT_FALSE(FolderExists(id));
    EXPECT_EQ(mServer.RequestsFor("/order/attachFileMultipart").size(), 1u);
}

TEST_F(TrackedOrdersView_, ContinuingOpensTheOrdersPageOrTakesAwayAnOrderTheServiceNoLongerKnows) {
    const auto kept = OrderOnService("CREATED");
    const auto forgotten = OrderOnService("CREATED");
    mService->CheckForNewOrders();
    Open();
    mView->HandleContinueOrderRequested(mView->RowFor(mService->Controller(kept)));
    // The service opens the page that finishes the order; the test's shop is plain http, which
    // the service's browser link refuses.
    EXPECT_TRUE(LogContains(mService->Controller(kept)->Order()->ContinueURL()));
    EXPECT_TRUE(mOpened.empty());
    EXPECT_TRUE(Messages().empty());

    mDouble.ForgetOrder(forgotten);
    const auto row = mView->RowFor(mService->Controller(forgotten));
    row->HandleContinueOrderClicked();
    EXPECT_FALSE(mService->Controller(forgotten));
    EXPECT_FALSE(FolderExists(forgotten));
    EXPECT_FALSE(mView->RowFor(row->Order()));
    EXPECT_EQ(Messages(), std::vector<std::string>{TrackedOrdersView::kOrderNoLongerExists});
}

TEST_F(TrackedOrdersView_, ResumingQueuesThePausedOrderOnce) {
    const auto id = OrderOnService("CREATED");
    mService->CheckForNewOrders();
    Open();
    const auto controller = mService->Controller(id);
    controller->Pause();
    mService->UploadQueue().Remove(controller);
    const auto row = mView->RowFor(controller);
    row->HandleUploadActionClicked();
    EXPECT_EQ(controller->OrderUploadStatus(), UploadStatus::Pending);
    EXPECT_EQ(mService->UploadQueue().Count(), 1);
    controller->Pause();
    mView->HandleResumeOrderRequested(row);
    EXPECT_EQ(controller->OrderUploadStatus(), UploadStatus::Pending);
    EXPECT_EQ(mService->UploadQueue().Count(), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TrackedOrdersView_, TheQueueCountIsReadEveryHalfSecondAndManageOrdersOpensTheOrdersPage) {
    Open();
    OrderOnService("CREATED");
    mService->CheckForNewOrders();
    EXPECT_EQ(mView->lblQueuedItemCount()->Text(), "0 Items in queue");
    ASSERT_TRUE(Await([&] { return mView->lblQueuedItemCount()->Text() == "1 Items in queue"; }));

    mView->HandleManageOrdersClicked();
    EXPECT_EQ(mOpened, std::vector<std::string>{AppConfig::CustomerOrdersUrl()});
}

} // namespace
