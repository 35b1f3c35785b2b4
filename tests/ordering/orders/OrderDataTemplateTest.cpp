// One row of the upload manager: its layout for every state of its order, the refresh driven by
// its timer from status events of any thread, its buttons' requests, and its end.
#include "OrderRows.h"

#include "ordering/orders/OrderDataTemplate.h"
#include "ordering/orders/OrvixDirectProgressBar.h"
#include "ordering/review/OrderReviewInformationPanel.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/GuiSession.h"
#include "support/FakeClock.h"
#include "support/FreshAppDatabase.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TempHome.h"
#include "ui/assets/OrderPictures.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <thread>

using GlobalDefs::ProcessingStatus;
using GlobalDefs::UploadStatus;
using orderrows::MakeController;
using orderrows::OrderSpec;

namespace {

class CountingRow : public OrderDataTemplate {
public:
    using OrderDataTemplate::OrderDataTemplate;
    void UpdateUIState() override {
        ++refreshes;
        OrderDataTemplate::UpdateUIState();
    }
    void PaintTitle(IGraphicsContext& g) { Event_Paint(g, {Math::AABB(0, 0, 1, 1)}); }
    int refreshes = 0;
};

class OrderRow : public testing::Test {
protected:
    OrderRow() { platform::EnsureGuiApplication(); }
    std::shared_ptr<CountingRow> RowFor(const std::shared_ptr<OrderController>& controller,
                                        OrderReviewServices review = {}) {
        return std::make_shared<CountingRow>(controller, std::move(review));
    }

    testsupport::TempHome mHome;
    testsupport::TimerPump mPump;
};

TEST_F(OrderRow, ShowsTheTitleAndTheLabAndBookOfItsOrder) {
    const auto row = RowFor(MakeController(OrderSpec().Album("Spring").Company("Lab").Book("Book")));
    EXPECT_EQ(row->Height(), OrderDataTemplate::kRowHeight);
    EXPECT_EQ(row->lblCompanyAndBook()->Text(), "Lab - Book");
    EXPECT_EQ(RowFor(MakeController(OrderSpec().Company("Lab").Book("")))->lblCompanyAndBook()->Text(),
              "Lab");

    // The number is 0 until the service gives one.
    testsupport::RecordingGraphicsContext g;
    row->PaintTitle(g);
    const auto drawn = g.CallsNamed("DrawString");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "#0 Spring");
    EXPECT_EQ(drawn[0].args, (std::vector<int>{50, 20, 0, 0}));
    EXPECT_TRUE(g.Bold());
    row->Order()->Order()->SetNumber(4711);
    EXPECT_EQ(row->Title(), "#4711 Spring");
}

struct LayoutCase {
    const char* name;
    UploadStatus upload;
    ProcessingStatus processing;
    bool uploadActionShown;
    std::shared_ptr<platform::Picture> (*uploadActionHover)();
    std::string uploadActionTip;
    bool deleteShown;
    int deleteLeft;
    bool barShown;
    std::string status;
    platform::Colour statusColour;
    platform::Point title;
};

TEST_F(OrderRow, LaysItselfOutForItsOrdersState) {
    using R = OrderDataTemplate;
    // clang-format off
    const LayoutCase cases[] = {
        {"pending", UploadStatus::Pending, ProcessingStatus::Unknown,
         true, AssetLibrary::PauseHoverIcon, R::kPauseOrderTooltip, true, 460, true, R::kPendingStatus, R::kStatusColor, {50, 20}},
        {"failed", UploadStatus::Failed, ProcessingStatus::Unknown,
         true, AssetLibrary::RetryHoverIcon, R::kRetryOrderTooltip, true, 460, true, R::kFailedUploadStatus, R::kFailedStatusColor, {50, 20}},
        {"paused", UploadStatus::Paused, ProcessingStatus::Unknown,
         true, AssetLibrary::StartHoverIcon, R::kResumeOrderTooltip, true, 460, true, R::kPausedStatus, R::kStatusColor, {50, 20}},
        {"uploaded, not completed", UploadStatus::Uploaded, ProcessingStatus::Created,
         false, AssetLibrary::PauseHoverIcon, "", true, 440, false, R::kCompleteOrder, R::kStatusColor, {50, 30}},
        {"uploaded, no state", UploadStatus::Uploaded, ProcessingStatus::Unknown,
         false, AssetLibrary::PauseHoverIcon, "", true, 440, false, R::kCompleteOrder, R::kStatusColor, {50, 30}},
        {"uploaded and taken over", UploadStatus::Uploaded, ProcessingStatus::Shipped,
         true, AssetLibrary::RemoveHoverIcon, R::kRemoveOrderTooltip, false, 460, false, R::kCompletedStatus, R::kStatusColor, {50, 30}},
        {"uploaded, unknown to the service", UploadStatus::Uploaded, ProcessingStatus::NotFound,
         true, AssetLibrary::RemoveHoverIcon, R::kRemoveOrderTooltip, false, 460, false, R::kCompletedStatus, R::kStatusColor, {50, 30}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto controller = MakeController(OrderSpec());
        controller->SetOrderProcessingStatus(c.processing);
        controller->SetOrderUploadStatus(c.upload);
        const auto row = RowFor(controller);
        EXPECT_EQ(row->btnUploadAction()->Visible(), c.uploadActionShown);
        EXPECT_EQ(row->btnUploadAction()->MouseOverImage(), c.uploadActionHover());
        EXPECT_EQ(row->btnUploadAction()->ToolTip(), c.uploadActionTip);
        EXPECT_EQ(row->btnDeleteOrder()->Visible(), c.deleteShown);
        EXPECT_EQ(row->btnDeleteOrder()->Left(), c.deleteLeft);
        EXPECT_EQ(row->btnDeleteOrder()->ToolTip(), R::kCancelOrderTooltip);
        EXPECT_EQ(row->barProgress()->Visible(), c.barShown);
        EXPECT_EQ(row->lblStatus()->Text(), c.status);
        EXPECT_EQ(row->lblStatus()->TextColor(), c.statusColour);
        EXPECT_EQ(row->AlbumNameLocation(), c.title);
        const int uploadedTop = c.upload == UploadStatus::Uploaded ? 35 : 42;
        EXPECT_EQ(row->btnUploadAction()->Top(), uploadedTop);
        EXPECT_EQ(row->btnDeleteOrder()->Top(), uploadedTop);
        EXPECT_EQ(row->lblCompanyAndBook()->Top(), c.upload == UploadStatus::Uploaded ? 35 : 25);
        // Complete or track an uploaded order, by whether the service has taken it over.
        const auto& next = *row->btnContinueOrder();
        EXPECT_EQ(next.Visible(), c.upload == UploadStatus::Uploaded);
        if (c.upload == UploadStatus::Uploaded) {
            EXPECT_EQ(next.Label(), c.uploadActionShown ? R::kTrackOrderButton : R::kContinueOrderButton);
        }
        EXPECT_EQ(next.Bounds(), (platform::Rect{290, 28, 140, v7Controls::CapsuleButton::DefaultHeight()}));
    }
}

TEST_F(OrderRow, WhileUploadingShowsTheShareOfFilesSent) {
    const auto controller = MakeController(OrderSpec().Files(12));
    controller->SetOrderUploadStatus(UploadStatus::Uploading);
    controller->SetUploadedFileCount(3);
    const auto row = RowFor(controller);
    EXPECT_EQ(row->barProgress()->Value(), 25);
    EXPECT_EQ(row->lblStatus()->Text(), "3 of 12 images");
    EXPECT_TRUE(row->barProgress()->Visible());

    // An order without files shows no progress rather than a division by nothing.
    const auto empty = MakeController(OrderSpec().Files(0));
    empty->SetOrderUploadStatus(UploadStatus::Uploading);
    EXPECT_EQ(RowFor(empty)->barProgress()->Value(), 0);
}

// The status events come on the upload queue's thread: the row only notes them, and its timer
// lays it out once per period on the main thread, however many came.
TEST_F(OrderRow, StatusEventsOfAnyThreadRefreshTheRowOnceAtTheNextTick) {
    const auto controller = MakeController(OrderSpec().Files(12));
    const auto row = RowFor(controller);
    // The constructor's own layout is the base's.
    ASSERT_EQ(row->refreshes, 0);
    EXPECT_FALSE(row->RefreshRequired());

    std::thread queue([&] {
        controller->SetOrderUploadStatus(UploadStatus::Uploading);
        for (int sent = 1; sent <= 4; ++sent)
            controller->SetUploadedFileCount(sent);
    });
    queue.join();
    EXPECT_TRUE(row->RefreshRequired());
    EXPECT_EQ(row->refreshes, 0);
    EXPECT_EQ(row->lblStatus()->Text(), OrderDataTemplate::kPendingStatus);

    mPump.Advance(OrderDataTemplate::kRefreshPeriod);
    EXPECT_EQ(row->refreshes, 1);
    EXPECT_FALSE(row->RefreshRequired());
    EXPECT_EQ(row->lblStatus()->Text(), "4 of 12 images");
    EXPECT_EQ(row->barProgress()->Value(), 33);

    // A tick with nothing new does nothing.
    mPump.Advance(OrderDataTemplate::kRefreshPeriod);
    EXPECT_EQ(row->refreshes, 1);

    // From "Complete Order" to "Track Order" once the service takes the order over.
    controller->SetOrderUploadStatus(UploadStatus::Uploaded);
    mPump.Advance(OrderDataTemplate::kRefreshPeriod);
    EXPECT_EQ(row->lblStatus()->Text(), OrderDataTemplate::kCompleteOrder);
    controller->SetOrderProcessingStatus(ProcessingStatus::Completed);
    mPump.Advance(OrderDataTemplate::kRefreshPeriod);
    EXPECT_EQ(row->lblStatus()->Text(), OrderDataTemplate::kCompletedStatus);
    EXPECT_TRUE(row->btnUploadAction()->Visible());
    EXPECT_FALSE(row->btnDeleteOrder()->Visible());
}

TEST_F(OrderRow, AFailedUploadRetriedShowsItsStatusInGreyAgain) {
    const auto controller = MakeController(OrderSpec());
    controller->SetOrderUploadStatus(UploadStatus::Failed);
    const auto row = RowFor(controller);
    EXPECT_EQ(row->lblStatus()->TextColor(), OrderDataTemplate::kFailedStatusColor);
    controller->Resume();
    mPump.Advance(OrderDataTemplate::kRefreshPeriod);
    EXPECT_EQ(row->lblStatus()->TextColor(), OrderDataTemplate::kStatusColor);
    EXPECT_EQ(row->lblStatus()->Text(), OrderDataTemplate::kPendingStatus);
}

TEST_F(OrderRow, TheUploadActionPausesItselfOrAsksTheListByStatus) {
    struct Case {
        UploadStatus status;
        UploadStatus after;
        int deletes;
        int resumes;
    };
    const Case cases[] = {
        {UploadStatus::Pending, UploadStatus::Paused, 0, 0},
        {UploadStatus::Uploading, UploadStatus::Paused, 0, 0},
        {UploadStatus::Uploaded, UploadStatus::Uploaded, 1, 0},
        {UploadStatus::Failed, UploadStatus::Failed, 0, 1},
        {UploadStatus::Paused, UploadStatus::Paused, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        const auto controller = MakeController(OrderSpec());
        controller->SetOrderUploadStatus(c.status);
        const auto row = RowFor(controller);
        int deletes = 0, resumes = 0, continues = 0;
        row->DeleteRequest().Add([&](OrderDataTemplate& sender) {
            EXPECT_EQ(&sender, row.get());
            ++deletes;
        });
        row->ResumeOrderRequest().Add([&](OrderDataTemplate&) { ++resumes; });
        row->ContinueRequest().Add([&](OrderDataTemplate&) { ++continues; });
        row->HandleUploadActionClicked();
        EXPECT_EQ(controller->OrderUploadStatus(), c.after);
        EXPECT_EQ(deletes, c.deletes);
        EXPECT_EQ(resumes, c.resumes);
        row->HandleDeleteOrderClicked();
        // The capsule button's action is the continue request.
        row->btnContinueOrder()->Action().Raise(*row->btnContinueOrder());
        EXPECT_EQ(deletes, c.deletes + 1);
        EXPECT_EQ(continues, 1);
    }
}

// A row the list has let go of must not hear of its order again: its subscriptions end with its
// closing, and ending them twice is harmless.
TEST_F(OrderRow, AClosedRowNoLongerFollowsItsOrder) {
    const auto controller = MakeController(OrderSpec());
    const std::size_t before = controller->UploadStatusChanged.HandlerCount();
    const auto row = RowFor(controller);
    EXPECT_EQ(controller->UploadStatusChanged.HandlerCount(), before + 1);
    EXPECT_EQ(controller->ProcessingStatusChanged.HandlerCount(), 1u);

    row->Close();
    EXPECT_EQ(controller->UploadStatusChanged.HandlerCount(), before);
    EXPECT_EQ(controller->ProcessingStatusChanged.HandlerCount(), 0u);
    EXPECT_FALSE(row->UIUpdateTimer().IsRunning());
    controller->Pause();
    EXPECT_FALSE(row->RefreshRequired());
    row->UnregisterEvents();
    row->UnregisterEvents();

    // A row dropped without closing lets go as well.
    std::weak_ptr<CountingRow> dropped = RowFor(controller);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(controller->UploadStatusChanged.HandlerCount(), before);
}

TEST_F(OrderRow, RowsCompareAsTheirOrdersDo) {
    const auto older = RowFor(MakeController(OrderSpec().Album("Zebra").CreatedDay(1)));
    const auto newer = RowFor(MakeController(OrderSpec().Album("Apple").CreatedDay(2)));
    const auto byDate = static_cast<std::int32_t>(GlobalDefs::OrderCompareField::ManifestDate);
    const auto byName = static_cast<std::int32_t>(GlobalDefs::OrderCompareField::Name);
    EXPECT_LT(older->Compare(*older, *newer, byDate), 0);
    EXPECT_GT(older->Compare(*newer, *older, byDate), 0);
    EXPECT_GT(older->Compare(*older, *newer, byName), 0);
}

class RecordingReviewHost : public IOrderReviewHost {
public:
    void ShowReviewInformation() override { shown.push_back("information"); }
    void ShowOrderReview(const std::shared_ptr<Order>& order) override { shown.push_back(order->OrderId()); }
    std::vector<std::string> shown;
};

// A wall-art order's pictures are reviewed after the information on the review, until the user
// asks not to see it again; an album order goes straight to its files.
TEST_F(OrderRow, TheLoupeShowsTheReviewInformationOnlyForWallArtUntilDeclined) {
    testsupport::FreshAppDatabase database;
    const auto host = std::make_shared<RecordingReviewHost>();
    const OrderReviewServices review{host, &SettingsManager::Instance()};
    const auto wallArt = RowFor(MakeController(OrderSpec().Type("WALLART").Id("wall")), review);
    const auto album = RowFor(MakeController(OrderSpec().Type("ALBUM").Id("album")), review);

    wallArt->HandleViewOrderFilesClicked();
    album->HandleViewOrderFilesClicked();
    SettingsManager::Instance().SetPreference(OrderReviewInformationPanel::kDontShowOrderReviewInfoKey,
                                              Variant(true));
    wallArt->HandleViewOrderFilesClicked();
    EXPECT_EQ(host->shown, (std::vector<std::string>{"information", "wall", "album", "wall"}));

    SettingsManager::ResetForTesting();
}

} // namespace
