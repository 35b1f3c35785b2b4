// The upload manager's window against the ordering service kept on the loopback HTTPS test
// server: it lists the order being uploaded with its progress, lets go of the service when it
// closes while the upload goes on, and shows in-window popups on one layer.
#include "ordering/orders/OrvixDirectUploadWindow.h"
#include "core/config/AppConfig.h"
#include "online/orders/OrderDataService.h"
#include "online/orders/OrderUploadService.h"
#include "ordering/orders/OrderDataTemplate.h"
#include "ordering/orders/OrvixDirectProgressBar.h"
#include "ordering/orders/TrackedOrdersView.h"
#include "platform/GuiSession.h"
#include "support/ServiceFixture.h"
#include "support/SyntheticInput.h"
#include "support/service/OrderFolders.h"
#include "support/service/OrderServiceDouble.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/popups/OrvixPopup.h"
#include "ui/popups/OrvixPopupLayer.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

using GlobalDefs::UploadStatus;
using testsupport::NumberedPages;
using testsupport::WriteOrderFolder;

namespace {

class OrvixDirectUploadWindow_ : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        platform::EnsureGuiApplication();
        mServer.ServeConcurrently();
        mService = std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(),
                                                        std::make_shared<OrderDataService>());
    }
    void TearDown() override {
        if (mWindow)
            mWindow->Close();
        mService->Stop();
        mServer.ReleaseAllHeld();
        ServiceFixture::TearDown();
    }

    // A pending order of three pages whose second page the service holds back.
    std::string OrderUploadingItsSecondPage() {
        const auto id = WriteOrderFolder(NumberedPages(3));
        mDouble.AddOrder(id);
        mService->CheckForNewOrders();
        mDouble.HoldUploadsFrom(2);
        mService->Start(10);
        return id;
    }
    std::shared_ptr<OrderDataTemplate> RowOf(const std::string& id) const {
        return mWindow->OrdersView()->RowFor(mService->Controller(id));
    }
    bool RowShows(const std::string& id, const std::string& status) const {
        const auto row = RowOf(id);
        return row && row->lblStatus()->Text() == status;
    }

    testsupport::OrderServiceDouble mDouble{mServer};
    std::shared_ptr<OrderUploadService> mService;
    std::shared_ptr<OrvixDirectUploadWindow> mWindow;
};

TEST_F(OrvixDirectUploadWindow_, ListsTheOrderBeingUploadedWithItsProgress) {
    const auto id = OrderUploadingItsSecondPage();
    ASSERT_TRUE(Await([&] { return mServer.HeldNow() == 1; }));

    mWindow = OrvixDirectUploadWindow::Create(mService);
    EXPECT_TRUE(mWindow->IsVisible());
    EXPECT_EQ(mWindow->Title(), OrvixDirectUploadWindow::kWindowTitle);
    EXPECT_EQ(mWindow->FlatUI()->FlatUI()->Children().front(), mWindow->OrdersView());
    EXPECT_EQ(mWindow->OrdersView()->Width(), 500);
    EXPECT_EQ(mWindow->OrdersView()->Height(), 500);
    ASSERT_EQ(mWindow->OrdersView()->OrdersList()->RowCount(), 1);
    ASSERT_TRUE(Await([&] { return RowShows(id, "1 of 3 images"); }));
    EXPECT_EQ(RowOf(id)->barProgress()->Value(), 33);
    EXPECT_TRUE(RowOf(id)->barProgress()->VisibleInTree());
    EXPECT_EQ(RowOf(id)->Title(), "#1 " + mService->Controller(id)->Name());

    mServer.ReleaseAllHeld();
    ASSERT_TRUE(Await([&] { return RowShows(id, OrderDataTemplate::kCompleteOrder); }));
    EXPECT_EQ(mService->Controller(id)->OrderUploadStatus(), UploadStatus::Uploaded);
    EXPECT_FALSE(RowOf(id)->barProgress()->Visible());
}

// Closing the window stops nothing but the window: the upload goes on, and the next window
// shows where it got to.
TEST_F(OrvixDirectUploadWindow_, ClosingLetsGoOfTheServiceWhileTheUploadGoesOn) {
    const auto id = OrderUploadingItsSecondPage();
    ASSERT_TRUE(Await([&] { return mServer.HeldNow() == 1; }));
    mWindow = OrvixDirectUploadWindow::Create(mService);
    const auto row = RowOf(id);
    ASSERT_TRUE(row);
    int closed = 0;
    mWindow->Closed = [&] { ++closed; };

    mWindow->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(mWindow->IsClosed());
    EXPECT_EQ(mService->OrderAdded.HandlerCount(), 0u);
    EXPECT_EQ(mService->OrderRemoved.HandlerCount(), 0u);
    EXPECT_EQ(mWindow->OrdersView()->OrdersList()->RowCount(), 0);
    EXPECT_EQ(mService->Controller(id)->UploadStatusChanged.HandlerCount(), 0u);

    mServer.ReleaseAllHeld();
    ASSERT_TRUE(
        Await([&] { return mService->Controller(id)->OrderUploadStatus() == UploadStatus::Uploaded; }));
    mWindow = OrvixDirectUploadWindow::Create(mService);
    EXPECT_TRUE(RowShows(id, OrderDataTemplate::kCompleteOrder));
}

// The rows show the files of their orders through the review the window was handed.
TEST_F(OrvixDirectUploadWindow_, EveryRowShowsItsOrdersFilesThroughTheReviewTheWindowWasHanded) {
    struct Reviews : IOrderReviewHost {
        void ShowReviewInformation() override {}
        void ShowOrderReview(const std::shared_ptr<Order>& order) override { reviewed.push_back(order); }
        std::vector<std::shared_ptr<Order>> reviewed;
    };
    const auto reviews = std::make_shared<Reviews>();
    const auto id = WriteOrderFolder(NumberedPages(2));
    mDouble.AddOrder(id);
    mService->CheckForNewOrders();
    mWindow = OrvixDirectUploadWindow::Create(mService, {reviews, nullptr});
    const auto row = RowOf(id);
    ASSERT_TRUE(row);
    row->btnViewOrderFiles()->Clicked().Raise(*row->btnViewOrderFiles());
    ASSERT_EQ(reviews->reviewed.size(), 1u);
    EXPECT_EQ(reviews->reviewed[0], mService->Controller(id)->Order());
}

// A panel of a fixed size, as the popups are.
std::shared_ptr<OrvixPopup> Panel() {
    auto panel = std::make_shared<OrvixPopup>();
    panel->Reposition({0, 0, 446, 340});
    return panel;
}

TEST_F(OrvixDirectUploadWindow_, PopupsShareOneLayerOverTheOrdersView) {
    mWindow = OrvixDirectUploadWindow::Create(mService);
    mWindow->ClosePopupLayer();
    EXPECT_FALSE(mWindow->PopupLayer());

    const auto first = Panel();
    const auto second = Panel();
    mWindow->AddPopup(first);
    const auto layer = mWindow->PopupLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(mWindow->FlatUI()->FlatUI()->Children().back(), layer);
    EXPECT_EQ(layer->Bounds(), (platform::Rect{0, 0, 500, 500}));
    EXPECT_EQ(layer->CurrentPanel(), first);
    EXPECT_EQ(first->Bounds(), (platform::Rect{27, 80, 446, 340}));

    mWindow->AddPopup(second);
    EXPECT_EQ(mWindow->PopupLayer(), layer);
    EXPECT_EQ(layer->CurrentPanel(), second);
    EXPECT_TRUE(first->Closed());
    EXPECT_EQ(std::count(layer->Children().begin(), layer->Children().end(), second), 1);

    mWindow->ClosePopupLayer();
    EXPECT_FALSE(mWindow->PopupLayer());
    EXPECT_TRUE(layer->Closed());
    EXPECT_EQ(mWindow->FlatUI()->FlatUI()->Children().back(), mWindow->OrdersView());
}

TEST_F(OrvixDirectUploadWindow_, EscapeClosesItsPopupThenTheWindowWithoutAWindowManager) {
    mWindow = OrvixDirectUploadWindow::Create(mService);
    const auto popup = Panel();
    mWindow->AddPopup(popup);
    testsupport::SyntheticInput input(OrvixDirectUploadWindow::kWindowTitle);
    input.PressKey(testsupport::SpecialKey::Escape);
    EXPECT_TRUE(popup->Closed());
    EXPECT_FALSE(mWindow->IsClosed());
    input.PressKey(testsupport::SpecialKey::Escape);
    EXPECT_TRUE(mWindow->IsClosed());
}

} // namespace
