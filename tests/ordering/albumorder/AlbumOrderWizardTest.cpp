// The album ordering wizard against the ordering service on the loopback HTTPS test server: an
// album taken from review through verification (the order made on the service) and its print
// files to the order folder the upload service takes; what stops it (a page that cannot be
// written, a size the lab no longer offers, a service that does not answer); and cancelling,
// which undoes the order.
#include "AlbumOrderFixture.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/types/FException.h"
#include "export/album/AlbumPictureExport.h"
#include "export/run/PhotoWarnings.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedItem.h"
#include "online/orders/Manifest.h"
#include "online/orders/Order.h"
#include "online/service/RoOrder.h"
#include "ordering/albumorder/ABExportFiles.h"
#include "ordering/albumorder/ABExportReview.h"
#include "ordering/albumorder/ABExportUpload.h"
#include "ordering/albumorder/ABExportVerify.h"
#include "support/DeliveredFiles.h"
#include "support/PageRenders.h"
#include "support/StorageWiring.h"
#include "ui/core/FlatUIEvents.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

using namespace albumorderfixtures;
using platform::JSONItem;
using Status = VerifyTaskEntry::EnumTaskStatus;

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AlbumOrderWizard : public AlbumOrderTest {
protected:
    template <typename T> T& Shown() const { return dynamic_cast<T&>(*Panel().CurrentStep()); }
    std::filesystem::path OrderFolder(const std::string& orderId) const {
        return AppConfig::OrdersFolder().NativePath() / orderId;
    }
    // The print file of a page as it should be: the page put together from its photographs' own
    // pixels, bleed and all, at the size's resolution, in sRGB.
    testsupport::ExpectedDelivery PrintFileOf(const std::shared_ptr<CanvasContent>& page) const {
        const bool cover = page->PageType() == AlbumPage::kTypeCover;
        return {.shows = testsupport::PageFromItsPhotographs(page, 200),
                .size = cover ? platform::Size{kCoverPixels, kCoverPixels}
                              : platform::Size{kSpreadWidthPixels, kSpreadHeightPixels},
                .dpi = 100};
    }
    // The album's page whose print file is stored under that name.
    std::shared_ptr<CanvasContent> PageStoredAs(const std::string& fileData) const {
        for (const auto& page : mAlbum->Pages)
            if (page->Id().GuidString() == fileData)
                return page;
        return nullptr;
    }
    // Opens a new wizard, goes on from the review and waits for the verification's outcome: its
    // failure, or empty once the wizard has gone on to the print files.
    std::string Verify() {
        if (mWizard && !mWizard->Closed())
            mWizard->Close();
        Open();
        Panel().GotoNextStep();
        auto* verify = dynamic_cast<ABExportVerify*>(Panel().CurrentStep().get());
        if (!verify)
            return "not verifying";
        // A failure is only over once the step shows it under its checks.
        const bool ended = Await([&] {
            return StepIndex() == 2 || (!verify->FailureReason().empty() &&
                                        verify->ErrorMessage()->Text() == verify->FailureReason());
        });
        return ended ? verify->FailureReason() : "no outcome";
    }
    std::vector<Status> RowStatuses() const {
        std::vector<Status> statuses;
        for (const auto& row : Shown<ABExportVerify>().Tasks())
            statuses.push_back(row->TaskStatus());
        return statuses;
    }
    void PressClose() const { Panel().ClosePressed(*Panel().CloseButton()); }
};

TEST_F(AlbumOrderWizard, AnAlbumGoesFromReviewToAnOrderFolderTheUploadServiceTakes) {
    Open();
    auto& review = Shown<ABExportReview>();
    EXPECT_EQ(review.GetPageCount(), 4);
    EXPECT_EQ(Panel().NextButton()->Label(), "Next");

    Panel().GotoNextStep();
    ASSERT_TRUE(AwaitStep(3)) << Shown<ABExportVerify>().FailureReason();
    const auto orders = mDouble.CreatedOrders();
    ASSERT_EQ(orders.size(), 1u);
    const std::string orderId = orders[0];
    EXPECT_EQ(mDouble.OrderLines(orderId),
              (std::vector<std::pair<std::string, int>>{{kPageSizeId, 1}, {kCoverSizeId, 1}}));
    EXPECT_EQ(mDouble.OrderMeta(orderId).at("Description"), "Smith wedding");
    EXPECT_EQ(LinkedOrders(), 1);
    EXPECT_EQ(Panel().NextButton()->Label(), ABExportWizardMainPanel::kAgreeAndUpload);

    // The print files: the cover and the two spreads, each the Base64 of a JPEG showing its own
    // page, stored under the page's id.
    const auto& state = Panel().State();
    ASSERT_EQ(state.FileData.size(), 3u);
    for (const auto& record : state.FileData) {
        SCOPED_TRACE(record.FileName);
        const auto page = PageStoredAs(record.FileData);
        ASSERT_TRUE(page) << "stored under no page's id";
        const auto expected = PrintFileOf(page);
        EXPECT_TRUE(testsupport::DeliveredFileShows(OrderFolder(orderId) / record.FileData, expected));
        EXPECT_EQ(record.Width, expected.size.Width);
        EXPECT_EQ(record.Height, expected.size.Height);
    }
    EXPECT_EQ(state.FileData[0].FileName, "Cover.jpg");
    EXPECT_EQ(state.FileData[2].FileName, "003-004.jpg");

    // Reviewing builds the manifest, writes nothing.
    Shown<ABExportUpload>().HandleReviewFilesClicked();
    ASSERT_EQ(mReviewed.size(), 1u);
    EXPECT_EQ(mReviewed[0]->Images().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(OrderFolder(orderId) / Manifest::kFileName));

    Panel().GotoNextStep();
    EXPECT_EQ(mUploaderShown, 1);
    EXPECT_TRUE(mWizard->Closed());
    const auto manifest = JSONItem::Parse(ReadText(OrderFolder(orderId) / Manifest::kFileName));
    EXPECT_EQ(manifest.Value("orderId").ToText(), orderId);
    EXPECT_EQ(manifest.Value("companyName").ToText(), testsupport::catalogue::kAlphaName);
    EXPECT_EQ(manifest.Value("bookName").ToText(), "Layflat 4x2");
    EXPECT_EQ(manifest.Value("albumName").ToText(), "Smith wedding");
    EXPECT_EQ(manifest.Value("uploadStatus").ToInt32(), 0);
    EXPECT_EQ(manifest.Value("orderType").ToText(), "");
    const auto& files = manifest.Value("files");
    ASSERT_EQ(files.Count(), 3u);
    const std::pair<int, std::string> placed[] = {
        {0, state.CoverOrderItemId}, {1, state.AlbumOrderItemId}, {2, state.AlbumOrderItemId}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(files.At(i).Value("pageNumber").ToInt32(), placed[i].first) << i;
        EXPECT_EQ(files.At(i).Value("orderItemId").ToText(), placed[i].second) << i;
        EXPECT_EQ(files.At(i).Value("fileData").ToText(), state.FileData[i].FileData) << i;
    }
    EXPECT_FALSE(state.AlbumOrderItemId.empty());
    EXPECT_NE(state.AlbumOrderItemId, state.CoverOrderItemId);

    mUploads->CheckForNewOrders();
    ASSERT_TRUE(mUploads->Orders().HasKey(orderId));
    const auto controller =
        std::any_cast<std::shared_ptr<OrderController>>(mUploads->Orders().GetValue(orderId));
    EXPECT_EQ(controller->Order()->FileCount(), 3u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AlbumOrderWizard, APageThatCannotBeWrittenStopsTheOrderBeforeItsManifest) {
    const std::string orderId = "4d0c8a8e-1111-4000-8000-00000000f00d";
    mDouble.SetNextOrderId(orderId);
    // The second spread's file cannot be made: a folder stands where it goes.
    std::filesystem::create_directories(OrderFolder(orderId) / mAlbum->Pages[1]->Id().GuidString());
    Open();
    Panel().GotoNextStep();
    ASSERT_TRUE(AwaitStep(2));
    auto& files = Shown<ABExportFiles>();
    ASSERT_TRUE(Await([&] { return !files.Failure().empty(); }));
    EXPECT_EQ(files.ProgFileCount()->Text(), files.Failure());
    EXPECT_EQ(files.Failure().find("The print file 001-002.jpg could not be made: "), 0u) << files.Failure();
    EXPECT_FALSE(files.ABExportTimer()->IsRunning());

    Panel().GotoNextStep();
    EXPECT_EQ(StepIndex(), 2);
    EXPECT_FALSE(std::filesystem::exists(OrderFolder(orderId) / Manifest::kFileName));
    // The last spread was never written after the gap.
    EXPECT_FALSE(std::filesystem::exists(OrderFolder(orderId) / mAlbum->Pages[2]->Id().GuidString()));
    mUploads->CheckForNewOrders();
    EXPECT_EQ(mUploads->Orders().Count(), 0u);
}

// An item of the page whose picture cannot be drawn: the page it is on fails while it is rendered.
// It places itself on every view, over the page's upper left quarter.
class UnpaintableItem final : public ICanvasItem, public PlacedItem {
public:
    GlobalDefs::EnumCanvasItemType CanvasItemType() const override {
        return GlobalDefs::EnumCanvasItemType::Text;
    }
    std::shared_ptr<ICanvasItemControl> GetUiControls() override { return nullptr; }
    void Invalidate() override {}

    std::shared_ptr<ICanvasItem> Item() const override { return self.lock(); }
    void PrepareToDraw(const PageCanvas&) override {}
    void Follow(const PageCanvas&) override {}
    void Draw(IGraphicsContext&, const PageCanvas&, bool, const Math::AABB*) override {
        throw FException("The item's picture could not be drawn");
    }
    bool Contains(int, int) const override { return false; }
    platform::Point GetPosition() const override { return {0, 0}; }
    platform::Point GetSize() const override { return {1, 1}; }
    void SetPosition(const PageView&, int, int, const PageWrite&) override {}
    void SetPositionAndSize(const PageView&, int, int, int, int, const PageWrite&) override {}
    void SetSize(const PageView&, int, int, const PageWrite&) override {}
    std::shared_ptr<PlacedItem> Copy() const override { return self.lock(); }

    std::weak_ptr<UnpaintableItem> self;
};

TEST_F(AlbumOrderWizard, APageThatCannotBeRenderedStopsTheOrderBeforeItsManifest) {
    struct Case {
        std::size_t page;
        std::string name;
    };
    for (const auto& c : {Case{0, "Cover.jpg"}, Case{2, "003-004.jpg"}}) {
        SCOPED_TRACE(c.name);
        mAlbum = WeddingAlbum();
        auto item = std::make_shared<UnpaintableItem>();
        item->self = item;
        mAlbum->Pages[c.page]->AddChild(item, {});
        if (mWizard && !mWizard->Closed())
            mWizard->Close();
        Open();
        Panel().GotoNextStep();
        ASSERT_TRUE(AwaitStep(2));
        const auto orderId = Panel().State().orderId;
        auto& files = Shown<ABExportFiles>();
        ASSERT_TRUE(Await([&] { return !files.Failure().empty(); }));
        EXPECT_EQ(files.Failure().find("The print file " + c.name + " could not be made: "), 0u)
            << files.Failure();
        EXPECT_NE(files.Failure().find("could not be drawn"), std::string::npos) << files.Failure();
        EXPECT_EQ(files.ProgFileCount()->Text(), files.Failure());
        EXPECT_FALSE(files.ABExportTimer()->IsRunning());

        Panel().GotoNextStep();
        EXPECT_EQ(StepIndex(), 2);
        EXPECT_FALSE(std::filesystem::exists(OrderFolder(orderId) / Manifest::kFileName));
        mUploads->CheckForNewOrders();
        EXPECT_EQ(mUploads->Orders().Count(), 0u);
    }
}

// A phone's snapshot too small for the cover's frame and a damaged photograph on both spreads:
// once the files are found, and before the order is made on the service, they are one question,
// each photograph once. Cancel makes no order; Export Anyway orders the album.
TEST_F(AlbumOrderWizard, EnlargedAndDamagedPhotographsAreOneQuestionBeforeTheOrderIsMade) {
    const auto snapshot =
        testsupport::CameraPhoto(mHome.Root() / "Shoot", "phone", "PXL_0001.jpg", 0x40A040, 40, 30);
    const auto damaged = Photo("Body B", "IMG_0042.jpg", 0x808020);
    damaged->SetDamage("Premature end of JPEG file");
    const auto place = [](const std::shared_ptr<CanvasContent>& page, const std::shared_ptr<Image>& photo,
                          double left) {
        auto zone = DropZone::Create(page->Engine(), left, 0.1, 0.3, 0.8, page->Id());
        zone->AddImage(photo, {});
        page->AddChild(zone, {});
    };
    place(mAlbum->Pages[0], snapshot, 0.6);
    place(mAlbum->Pages[1], damaged, 0.6);
    place(mAlbum->Pages[2], damaged, 0.1);
    mDialogs->QueueAnswer(1); // Cancel
    EXPECT_EQ(Verify(), ABExportVerify::kPhotosToChange);
    EXPECT_TRUE(mDouble.CreatedOrders().empty()) << "an order was made after Cancel";
    EXPECT_EQ(RowStatuses()[2], Status::Failed);
    mDialogs->QueueAnswer(0); // Export Anyway
    EXPECT_EQ(Verify(), "");
    EXPECT_EQ(mDouble.CreatedOrders().size(), 1u);

    const auto shown = mDialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, AlbumPictureExport::kEnlargedPhotosTxt);
    EXPECT_EQ(shown[0].explanation, shown[1].explanation);
    const auto& listed = shown[0].explanation;
    EXPECT_TRUE(listed.starts_with("Cover.jpg: PXL_0001.jpg enlarged ")) << listed;
    const auto damagedAt = listed.find(PhotoWarnings::kDamagedPhotosTxt);
    ASSERT_NE(damagedAt, std::string::npos) << listed;
    EXPECT_EQ(listed.substr(damagedAt + std::string(PhotoWarnings::kDamagedPhotosTxt).size()),
              "\n001-002.jpg: IMG_0042.jpg\n\n" + std::string(PhotoWarnings::kDamagedPhotosHint));
}

// The second camera's card pulled while the photographer reads the question: its photograph
// cannot be read when its spread is written, and the order stops there, naming the photograph's
// file, instead of sending the lab a spread with an empty frame.
TEST_F(AlbumOrderWizard, APhotographGoneWhileThePrintFilesAreMadeStopsTheOrderNamingIt) {
    const auto damaged = Photo("Body A", "IMG_0009.jpg", 0x808020);
    damaged->SetDamage("Premature end of JPEG file");
    auto zone = DropZone::Create(mAlbum->Pages[2]->Engine(), 0.1, 0.1, 0.8, 0.8, mAlbum->Pages[2]->Id());
    zone->AddImage(damaged, {});
    mAlbum->Pages[2]->AddChild(zone, {});
    const auto pulled = mHome.Root() / "Shoot" / "Body B" / "IMG_0001.jpg";
    mDialogs->QueueAnswer(0, [&] { std::filesystem::rename(pulled, mHome.Root() / "pulled.jpg"); });
    EXPECT_EQ(Verify(), "");
    const auto orderId = Panel().State().orderId;
    auto& files = Shown<ABExportFiles>();
    ASSERT_TRUE(Await([&] { return !files.Failure().empty(); }));
    EXPECT_EQ(files.Failure().find("The print file 001-002.jpg could not be made: the photograph \"" +
                                   pulled.string() + "\" could not be read"),
              0u)
        << files.Failure();
    Panel().GotoNextStep();
    EXPECT_EQ(StepIndex(), 2);
    EXPECT_FALSE(std::filesystem::exists(OrderFolder(orderId) / mAlbum->Pages[1]->Id().GuidString()));
    mUploads->CheckForNewOrders();
    EXPECT_EQ(mUploads->Orders().Count(), 0u);
}

TEST_F(AlbumOrderWizard, CancellingUndoesTheOrderWithTheCloseBoxOrEscape) {
    for (const bool escape : {false, true}) {
        Open();
        Panel().GotoNextStep();
        ASSERT_TRUE(AwaitStep(2)) << escape;
        const auto orderId = Panel().State().orderId;
        auto& files = Shown<ABExportFiles>();
        EXPECT_EQ(LinkedOrders(), 1) << escape;
        if (escape)
            mRoot->Event_KeyDown({std::string(1, '\x1b'), {}});
        else
            PressClose();
        EXPECT_TRUE(files.Cancelled()) << escape;
        EXPECT_FALSE(files.ABExportTimer()->IsRunning()) << escape;
        EXPECT_TRUE(mWizard->Closed()) << escape;
        EXPECT_EQ(mDouble.Status(orderId), "CANCELLED") << escape;
        EXPECT_EQ(LinkedOrders(), 0) << escape;
        EXPECT_FALSE(std::filesystem::exists(OrderFolder(orderId))) << escape;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AlbumOrderWizard, CancellingBeforeAnOrderExistsAsksNothingOfTheService) {
    Open();
    mServer.ClearRequests();
    PressClose();
    EXPECT_TRUE(mWizard->Closed());
    EXPECT_TRUE(mServer.Requests().empty());
    EXPECT_EQ(mUploaderShown, 0);
}

TEST_F(AlbumOrderWizard, ACancelTheServiceRefusesIsReportedAndTheOrderStillGoes) {
    Open();
    Panel().GotoNextStep();
    ASSERT_TRUE(AwaitStep(3));
    const auto orderId = Panel().State().orderId;
    mDouble.SetUpdatesRefused(true);
    PressClose();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(orderId), std::string::npos) << Messages()[0];
    EXPECT_EQ(LinkedOrders(), 0);
    EXPECT_FALSE(std::filesystem::exists(OrderFolder(orderId)));
}

TEST_F(AlbumOrderWizard, AnOrderMadeAfterTheWizardWasCancelledIsCancelledToo) {
    mDouble.SetOrderInsertDelay(400);
    Open();
    Panel().GotoNextStep();
    ASSERT_TRUE(Await([&] { return !mServer.RequestsFor("/order/insert").empty(); }));
    PressClose();
    ASSERT_TRUE(Await([&] { return mDouble.CreatedOrders().size() == 1; }));
    const auto orderId = mDouble.CreatedOrders()[0];
    EXPECT_TRUE(Await([&] { return mDouble.Status(orderId) == "CANCELLED"; })) << mDouble.Status(orderId);
    EXPECT_EQ(LinkedOrders(), 0);
    EXPECT_FALSE(std::filesystem::exists(OrderFolder(orderId)));
}

// The checks run on threads of their own; what they find is applied where the album and the
// project live: the newer size of the catalogue to the album, the order to the project's
// database, on the main thread.
TEST_F(AlbumOrderWizard, TheChecksFindingsAreAppliedOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::thread::id> linkedOn;
    auto services = Services();
    services.ProjectDb = [&, file = mProjectFile] {
        const std::lock_guard lock(mutex);
        linkedOn.push_back(std::this_thread::get_id());
        return std::make_shared<platform::SQLiteDatabase>(testsupport::Connections(), file, "");
    };
    // The same size, dated a day later by the catalogue: the album takes the service's record.
    Serve(*PageSize(),
          R"("singleWidth":0,"singleHeight":0,"singleFirstLast":false,"minPages":1,"maxPages":0)",
          kCatalogueDate + 86400);
    const auto laidOutWith = mAlbum->PrintSize();
    mWizard = std::make_shared<ABExportWizard>(std::move(services));
    mRoot->AddChild(mWizard);
    Panel().GotoNextStep();
    ASSERT_TRUE(AwaitStep(2)) << Shown<ABExportVerify>().FailureReason();
    EXPECT_NE(mAlbum->PrintSize(), laidOutWith);
    ASSERT_TRUE(mAlbum->PrintSize()->LastModified);
    EXPECT_EQ(mAlbum->PrintSize()->LastModified->UnixSeconds(), kCatalogueDate + 86400);
    EXPECT_EQ(LinkedOrders(), 1);
    const std::lock_guard lock(mutex);
    ASSERT_FALSE(linkedOn.empty());
    for (const auto& thread : linkedOn)
        EXPECT_EQ(thread, mainThread);
}

TEST_F(AlbumOrderWizard, VerificationRefusesWhatCannotBeOrdered) {
    // The service does not answer: only the first check runs.
    mDouble.SetHealthy(false);
    EXPECT_EQ(Verify(), ABExportVerify::kUnableToConnect);
    EXPECT_EQ(RowStatuses(),
              (std::vector<Status>{Status::Failed, Status::Pending, Status::Pending, Status::Pending}));
    EXPECT_EQ(Shown<ABExportVerify>().ErrorMessage()->Text(), ABExportVerify::kUnableToConnect);
    Panel().GotoNextStep();
    EXPECT_EQ(StepIndex(), 1);
    mDouble.SetHealthy(true);

    // The lab stopped offering the size, or the service stopped taking the cover, without the
    // catalogue's date moving: refused all the same.
    Serve(*PageSize(), "\"minPages\":1", kCatalogueDate, false);
    EXPECT_EQ(Verify(), ABExportVerify::kAlbumDisabled);
    Serve(*PageSize(), "\"minPages\":1");
    Serve(*CoverSize(), "\"minPages\":0", kCatalogueDate, true, false);
    EXPECT_EQ(Verify(), ABExportVerify::kCoverNotDirect);
    Serve(*CoverSize(), "\"minPages\":0");

    // The size was changed since the album was laid out: refused, and the album takes the new one.
    auto wider = PageSize();
    wider->SetWidth(5);
    Serve(*wider, "\"minPages\":1", kCatalogueDate + 86400);
    EXPECT_EQ(Verify(), ABExportVerify::kAlbumSizeChanged);
    EXPECT_DOUBLE_EQ(mAlbum->PrintSize()->Width(), 5.0);
    EXPECT_EQ(mAlbum->PrintSize()->CoverId, std::optional<Guid>(Guid(kCoverSizeId)));
    mAlbum = WeddingAlbum();
    Serve(*PageSize(), "\"minPages\":1");

    // Too few spreads for the size.
    Serve(*PageSize(), "\"minPages\":10", kCatalogueDate + 86400);
    EXPECT_EQ(Verify(),
              "This album must have at least 20 pages. You currently have 4. You must add additional "
              "spreads to meet the minimum requirement.");
    mAlbum = WeddingAlbum();
    Serve(*PageSize(), "\"minPages\":1");

    // A photograph that is no longer on the disk.
    std::filesystem::remove(mHome.Root() / "Shoot" / "Body B" / "IMG_0001.jpg");
    EXPECT_EQ(Verify(), ABExportVerify::kUnableToFindImages);
    EXPECT_TRUE(mDouble.CreatedOrders().empty());
}

TEST_F(AlbumOrderWizard, AnOrderTheServiceCannotCompleteIsRefusedAndCancelledWithTheWizard) {
    // An id that could name a folder outside the orders folder.
    mDouble.SetNextOrderId("../../elsewhere");
    EXPECT_EQ(Verify(), ABExportVerify::kBadOrderId);
    EXPECT_FALSE(std::filesystem::exists(AppConfig::OrdersFolder().NativePath() / ".." / ".." / "elsewhere"));
    EXPECT_EQ(LinkedOrders(), 0);

    // Its lines cannot be made: the order made stays known to the wizard, which cancels it.
    mDouble.SetInsertsFail(false, true);
    EXPECT_EQ(Verify(), ABExportVerify::kUnableToConnect);
    const auto orderId = Panel().State().orderId;
    ASSERT_FALSE(orderId.empty());
    PressClose();
    EXPECT_EQ(mDouble.Status(orderId), "CANCELLED");
}

TEST(AlbumOrderConstraints, PageCountsAreCheckedInSpreadsAndShownInPages) {
    using Counts = ABExportVerify::PageCounts;
    struct Case {
        Counts counts;
        std::string failure;
    };
    const Case cases[] = {
        {{0, 0, 1, 0, 0, false}, ABExportVerify::kNoPages},
        {{9, 8, 10, 0, 0, false},
         "This album must have at least 20 pages. You currently have 16. You must add additional spreads to "
         "meet "
         "the minimum requirement."},
        {{11, 9, 10, 0, 0, true}, ""},
        {{31, 30, 1, 0, 0, false}, ""},
        {{31, 30, 1, 20, 0, false},
         "This album may have at most 40 pages. You currently have 60. You must remove spreads to meet the "
         "maximum requirement."},
        {{12, 11, 1, 0, 2, false},
         "This album must a multiple of 4 pages. You currently have 22. You must add or remove pages to meet "
         "the "
         "requirement."},
        {{11, 10, 1, 0, 1, false}, ""},
        {{3, 2, 4, 1, 3, false},
         "This album must have at least 8 pages. You currently have 4. You must add additional spreads to "
         "meet "
         "the minimum requirement."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ABExportVerify::AlbumConstraintsFailure(c.counts), c.failure) << c.counts.Spreads;
}

} // namespace
