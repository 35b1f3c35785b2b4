// The gallery order wizard over a window, against the ordering service on the loopback HTTPS
// test server: the rooms chosen, their products reviewed, the order made on the service, its
// pieces written into the order folder and handed to the upload manager with a manifest; what
// stops it on the way; and the step lists of the exports.
#include "GalleryOrderFixture.h"

#include "core/extensions/TextExtensions.h"
#include "export/gallery/GDExportTimer.h"
#include "export/run/ExportFailures.h"
#include "export/run/ExportRun.h"
#include "export/run/PhotoWarnings.h"
#include "export/run/ReplacedFiles.h"
#include "gallery/pricing/CanvasProductSummaryDataTemplate.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "online/orders/Manifest.h"
#include "online/orders/Order.h"
#include "online/service/RoOrder.h"
#include "ordering/galleryorder/GDExportFiles.h"
#include "ordering/galleryorder/GDExportOptionsStep.h"
#include "ordering/galleryorder/GDExportReview.h"
#include "ordering/galleryorder/GDExportRoomSelect.h"
#include "ordering/galleryorder/GDExportUpload.h"
#include "ordering/galleryorder/GDExportVerify.h"
#include "ordering/galleryorder/GDExportWizard.h"
#include "ordering/galleryorder/GDExportWizardFactory.h"
#include "ordering/galleryorder/GDExportWizardMainPanel.h"
#include "ordering/galleryorder/GDRoomDataTemplate.h"
#include "ordering/galleryorder/WallPicture.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "support/DeliveredFiles.h"
#include "support/FakeRoot.h"
#include "support/FakeSurfaceHost.h"
#include "support/FileModes.h"
#include "ui/assets/GalleryPictures.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/ListItem.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

using namespace galleryorderfixtures;

namespace gallery_order_wizard_test {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GalleryOrderWizard : public GalleryOrderTest {
protected:
    void TearDown() override {
        if (mWizard && !mWizard->Closed())
            mWizard->Close();
        mWizard.reset();
        GalleryOrderTest::TearDown();
    }
    GDExportWizardMainPanel& Open(GlobalDefs::EnumExportType kind = GlobalDefs::EnumExportType::DirectOrder) {
        mWizard = GDExportWizardFactory::CreateWizard(Services(), kind);
        mRoot->AddChild(mWizard);
        return mWizard->ExportPanel();
    }
    GDExportWizardMainPanel& Panel() const { return mWizard->ExportPanel(); }
    template <typename T> T& Shown() const { return dynamic_cast<T&>(*Panel().CurrentStep()); }
    int StepIndex() const { return Panel().StepList()->CurrentStep(); }
    bool AwaitStep(int index) {
        return Await([&] { return StepIndex() == index; });
    }
    std::vector<std::string> StepNames() const {
        std::vector<std::string> names;
        for (const auto& step : Panel().Steps())
            names.push_back(step->Name());
        return names;
    }
    std::vector<std::string> Lines(const FlatUIListBox& list) const {
        std::vector<std::string> lines;
        for (const auto& item : list.Items())
            lines.push_back(item->ToString());
        return lines;
    }

    std::shared_ptr<GDExportWizard> mWizard;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot = testsupport::RootOverFakeHost(1200, 800);
};

TEST_F(GalleryOrderWizard, TwoRoomsBecomeOneOrderWhosePiecesAreHandedToTheUploader) {
    Open();
    EXPECT_EQ(Panel().HeaderText(), GDExportWizardFactory::kOrderHeader);
    EXPECT_EQ(StepNames(), (std::vector<std::string>{"Select Rooms", "Preview Order", "Verify Gallery",
                                                     "Create Image Files", "Upload"}));
    EXPECT_EQ(mSyncRequests, 1);

    // Both rooms are favourites, so both are ticked.
    auto& rooms = Shown<GDExportRoomSelect>();
    ASSERT_EQ(rooms.Rows().size(), 2u);
    EXPECT_EQ(rooms.GetSelectedWalls(), mGallery->Walls);
    Panel().GotoNextStep();
    ASSERT_EQ(StepIndex(), 1);

    // The review lists the products of the walls, merged over the rooms and room by room.
    auto& review = Shown<GDExportReview>();
    EXPECT_EQ(review.Rooms(), (std::vector<std::string>{"All", "Living room", ""}));
    EXPECT_EQ(review.TotalRooms(), 2);
    EXPECT_EQ(review.TotalProducts(), 3);
    EXPECT_EQ(Lines(*review.ProductListControl()),
              (std::vector<std::string>{"2 - Canvas 2x2", "1 - Canvas 3x2"}));
    EXPECT_EQ(review.NumItemsLabel()->Text(), "3 items in All");
    review.UpdateProductList(2);
    EXPECT_EQ(Lines(*review.ProductListControl()), (std::vector<std::string>{"1 - Canvas 2x2"}));
    EXPECT_EQ(review.ClosingLabel()->Text(), std::string("This order will be placed with ") +
                                                 testsupport::catalogue::kAlphaName +
                                                 " through Orvix Direct.");

    // The verification makes the order and the wizard goes on by itself to the files, then to
    // the hand-over.
    Panel().GotoNextStep();
    ASSERT_TRUE(AwaitStep(4)) << (StepIndex() == 2 ? Shown<GDExportVerify>().FailureReason() : "");
    const auto created = mDouble.CreatedOrders();
    ASSERT_EQ(created.size(), 1u);
    const auto& orderId = created[0];
    EXPECT_EQ(mDouble.OrderLines(orderId).size(), 3u);
    const auto folder = OrdersPath() / orderId;
    const auto& order = *Panel().Order();
    const char* names[] = {"Wall001-Piece001-3x2.jpg", "Wall001-Piece002-2x2.jpg",
                           "Wall002-Piece001-2x2.jpg"};
    std::vector<std::string> written;
    for (const auto& [pageId, file] : order.Files()) {
        SCOPED_TRACE(file.FileName);
        EXPECT_EQ(file.FileData, pageId);
        written.push_back(file.FileName);
        const auto expected = PieceOf(pageId);
        EXPECT_TRUE(testsupport::DeliveredFileShows(folder / file.FileData, expected));
        EXPECT_EQ(file.Width, expected.size.Width);
        EXPECT_EQ(file.Height, expected.size.Height);
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, std::vector<std::string>(std::begin(names), std::end(names)));

    // Reviewing builds the manifest and writes nothing; the explanation comes first.
    auto& upload = Shown<GDExportUpload>();
    EXPECT_EQ(Panel().NextButton()->Label(), GDExportUpload::kAgreeAndUpload);
    upload.HandleReviewFilesClicked();
    EXPECT_EQ(mInformationShown, 1);
    ASSERT_EQ(mReviewed.size(), 1u);
    EXPECT_EQ(mReviewed[0]->Images().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(folder / Manifest::kFileName));

    Panel().GotoNextStep();
    EXPECT_EQ(mUploaderShown, 1);
    EXPECT_TRUE(mWizard->Closed());
    EXPECT_EQ(mDouble.Status(orderId), "CREATED");
    const auto manifest = platform::JSONItem::Parse(ReadText(folder / Manifest::kFileName));
    EXPECT_EQ(manifest.Value("orderId").ToText(), orderId);
    EXPECT_EQ(manifest.Value("orderType").ToText(), "WALLART");
    EXPECT_EQ(manifest.Value("albumName").ToText(), "Smith living room");
    EXPECT_EQ(manifest.Value("uploadStatus").ToInt32(), 0);
    const auto& files = manifest.Value("files");
    ASSERT_EQ(files.Count(), 3u);
    std::vector<int> pages;
    for (std::size_t i = 0; i < files.Count(); ++i) {
        const auto& file = files.At(i);
        pages.push_back(file.Value("pageNumber").ToInt32());
        EXPECT_FALSE(file.Value("orderItemId").ToText().empty());
        EXPECT_GT(file.Value("layoutWidth").ToDouble(), 0);
    }
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3}));
    // The order is the upload service's from here: its folder is a proper order folder.
    Manifest read(platform::FolderItem(folder / Manifest::kFileName));
    EXPECT_EQ(read.Files.size(), 3u);
}

TEST_F(GalleryOrderWizard, TheReviewTellsRoomsApartByPlaceNotByName) {
    // Two rooms of one name, and none may hide the merged list by being called "All".
    mGallery->Walls[1]->SetName("Living room");
    Open();
    Panel().GotoNextStep();
    auto& review = Shown<GDExportReview>();
    EXPECT_EQ(review.Rooms(), (std::vector<std::string>{"All", "Living room", "Living room"}));
    review.UpdateProductList(1);
    EXPECT_EQ(Lines(*review.ProductListControl()),
              (std::vector<std::string>{"1 - Canvas 2x2", "1 - Canvas 3x2"}));
    review.UpdateProductList(2);
    EXPECT_EQ(Lines(*review.ProductListControl()), (std::vector<std::string>{"1 - Canvas 2x2"}));
    mWizard->Close();

    mGallery->Walls[0]->SetName("All");
    Open();
    Panel().GotoNextStep();
    auto& again = Shown<GDExportReview>();
    again.UpdateProductList(0);
    EXPECT_EQ(Lines(*again.ProductListControl()),
              (std::vector<std::string>{"2 - Canvas 2x2", "1 - Canvas 3x2"}));
}

TEST_F(GalleryOrderWizard, RoomsWithMissingPhotographsOrNoRoomTickedStayOnTheFirstStep) {
    // While the catalogue is downloaded nothing goes on, and no sync is asked for on top.
    mSyncing = true;
    Open();
    EXPECT_EQ(mSyncRequests, 0);
    Panel().GotoNextStep();
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_EQ(Messages().back(), GDExportRoomSelect::kWaitForDataSync);
    EXPECT_TRUE(Panel().Order()->SelectedWalls().empty());
    mSyncing = false;

    auto& rooms = Shown<GDExportRoomSelect>();
    // Untick both: nothing to order.
    for (const auto& row : rooms.Rows())
        rooms.RoomList()->SelectItem(row);
    ASSERT_TRUE(rooms.GetSelectedWalls().empty());
    Panel().GotoNextStep();
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_EQ(Messages().back(), GDExportRoomSelect::kSelectAtLeastOneRoom);

    // The second room's photograph is gone: ticking it is refused and its row shows the badge.
    std::filesystem::remove(mHome.Root() / "Shoot" / "Body A" / "IMG_0002.jpg");
    Panel().GotoStep(0);
    auto& again = Shown<GDExportRoomSelect>();
    const auto rows = again.Rows();
    ASSERT_EQ(rows.size(), 2u);
    Panel().GotoNextStep();
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_EQ(Messages().back(), GDExportRoomSelect::kUnableToFindImages);
    EXPECT_TRUE(rows[0]->ImagesValid());
    EXPECT_FALSE(rows[1]->ImagesValid());
    EXPECT_TRUE(mDouble.CreatedOrders().empty());
}

TEST_F(GalleryOrderWizard, ALabThatIsNoPartnerStopsTheVerificationBeforeAnyOrder) {
    mServer.SetHandler("/users/query", [](const testsupport::ReceivedRequest&) {
        return testsupport::JsonReply(200, std::string(R"({"id":")") + testsupport::catalogue::kAlpha +
                                               R"(","direct":false})");
    });
    Open();
    Panel().GotoNextStep();
    Panel().GotoNextStep();
    auto& verify = Shown<GDExportVerify>();
    ASSERT_TRUE(
        Await([&] { return !verify.FailureReason().empty() && verify.ErrorMessage()->Text() != ""; }));
    EXPECT_NE(verify.FailureReason().find(testsupport::catalogue::kAlphaName), std::string::npos);
    EXPECT_EQ(verify.Tasks()[1]->TaskStatus(), VerifyTaskEntry::EnumTaskStatus::Pending);
    EXPECT_TRUE(mDouble.CreatedOrders().empty());
    EXPECT_EQ(StepIndex(), 2);
}

TEST_F(GalleryOrderWizard, AnOrderWithAPieceGoneFromItsFolderIsNotHandedOver) {
    Open();
    Panel().GotoNextStep();
    Panel().GotoNextStep();
    ASSERT_TRUE(AwaitStep(4));
    const auto orderId = mDouble.CreatedOrders().at(0);
    const auto& [pageId, file] = *Panel().Order()->Files().begin();
    std::filesystem::remove(OrdersPath() / orderId / file.FileData);
    Panel().GotoNextStep();
    EXPECT_FALSE(mWizard->Closed());
    EXPECT_EQ(mUploaderShown, 0);
    EXPECT_FALSE(std::filesystem::exists(OrdersPath() / orderId / Manifest::kFileName));
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find(file.FileName), std::string::npos);
}

TEST_F(GalleryOrderWizard, CancellingAfterTheOrderWasMadeCancelsItAndDeletesItsFolder) {
    Open();
    Panel().GotoNextStep();
    Panel().GotoNextStep();
    ASSERT_TRUE(AwaitStep(4));
    const auto orderId = mDouble.CreatedOrders().at(0);
    ASSERT_TRUE(std::filesystem::exists(OrdersPath() / orderId));
    Panel().ClosePressed(*Panel().CloseButton());
    EXPECT_TRUE(mWizard->Closed());
    EXPECT_EQ(mDouble.Status(orderId), GalleryOrder::kCancelledStatus);
    EXPECT_FALSE(std::filesystem::exists(OrdersPath() / orderId));
    EXPECT_EQ(mUploaderShown, 0);
}

// Whichever step the wizard is cancelled on, the order already made on the service goes with it.
TEST_F(GalleryOrderWizard, CancellingOnAnyStepCancelsTheOrderMadeOnTheService) {
    const auto services = std::make_shared<const GalleryOrderServices>(Services());
    for (std::size_t index = 0; index < 5; ++index) {
        const auto order = NewOrder();
        order->SetSelectedWalls(mGallery->Walls);
        ASSERT_TRUE(order->CreateOrder(Settings())) << order->FailureReason();
        const auto id = order->Order()->Id;
        const auto steps = GDExportWizardFactory::GetSteps(services, order);
        ASSERT_EQ(steps.size(), 5u);
        steps[index]->Cancel();
        EXPECT_EQ(mDouble.Status(id), GalleryOrder::kCancelledStatus) << steps[index]->Name();
        EXPECT_FALSE(std::filesystem::exists(OrdersPath() / id)) << steps[index]->Name();
    }
}

TEST_F(GalleryOrderWizard, ExportsChooseTheirStepsAndRememberTheirFolder) {
    struct Case {
        GlobalDefs::EnumExportType kind;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {GlobalDefs::EnumExportType::Print,
         {"Select Rooms", "Export Options", "Preview Export", "Verify Export", "Create Image Files"}},
        {GlobalDefs::EnumExportType::Proofer,
         {"Select Rooms", "Export Options", "Verify Export", "Create Image Files"}},
        {GlobalDefs::EnumExportType::Web,
         {"Select Rooms", "Export Options", "Verify Export", "Create Image Files"}},
    };
    for (const auto& c : cases) {
        Open(c.kind);
        EXPECT_EQ(Panel().HeaderText(), GDExportWizardFactory::kExportHeader);
        EXPECT_EQ(StepNames(), c.steps);
        mWizard->Close();
    }

    // A print export of the living room into a folder of the user's choice, which the next
    // export starts with.
    const auto destination = mHome.Root() / "Client proofs";
    std::filesystem::create_directories(destination);
    Open(GlobalDefs::EnumExportType::Print);
    auto& rooms = Shown<GDExportRoomSelect>();
    rooms.RoomList()->SelectItem(rooms.Rows()[1]);
    Panel().GotoNextStep();
    auto& options = Shown<GDExportOptionsStep>();
    options.DestinationFolderControl()->SetFolder(platform::FolderItem(destination));
    Panel().GotoNextStep();
    EXPECT_EQ(Shown<GDExportReview>().ClosingLabel()->Text(),
              "Files will be saved at : " + destination.string());
    Panel().GotoNextStep();
    ASSERT_TRUE(Await([&] { return mWizard->Closed(); }));
    EXPECT_TRUE(std::filesystem::exists(destination / "Wall001-Piece001-3x2.jpg"));
    EXPECT_TRUE(std::filesystem::exists(destination / "Wall001-Piece002-2x2.jpg"));
    EXPECT_FALSE(std::filesystem::exists(destination / "Wall002-Piece001-2x2.jpg"));
    EXPECT_EQ(mOpenedFolders, std::vector<std::filesystem::path>{destination});
    EXPECT_TRUE(mDouble.CreatedOrders().empty());
    Open(GlobalDefs::EnumExportType::Web);
    EXPECT_EQ(Panel().Order()->OrdersFolder().NativePath(), destination);
    mWizard->Close();

    // The room's print files again into that folder: Next asks first, and Cancel keeps the step
    // and the files.
    const auto before = std::filesystem::last_write_time(destination / "Wall001-Piece001-3x2.jpg");
    Open(GlobalDefs::EnumExportType::Print);
    auto& again = Shown<GDExportRoomSelect>();
    again.RoomList()->SelectItem(again.Rows()[1]);
    Panel().GotoNextStep();
    mDialogs->QueueAnswer(0);
    Panel().GotoNextStep();
    EXPECT_NE(dynamic_cast<GDExportOptionsStep*>(Panel().CurrentStep().get()), nullptr);
    EXPECT_EQ(mDialogs->ShownDialogs().back().message,
              "2 files in \"" + destination.string() + "\" would be replaced by this export.");
    EXPECT_EQ(std::filesystem::last_write_time(destination / "Wall001-Piece001-3x2.jpg"), before);
}

// An export of the rooms whose rows are at `kept` (the others unticked) into `folder`, up to the
// question that Next on the room step asks, or further when it asks none or `answer` goes on.
class GalleryExportWizard : public GalleryOrderWizard {
protected:
    void ChooseRooms(GlobalDefs::EnumExportType kind, const std::vector<std::size_t>& kept) {
        Open(kind);
        auto& rooms = Shown<GDExportRoomSelect>();
        const auto rows = rooms.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (std::find(kept.begin(), kept.end(), i) == kept.end())
                rooms.RoomList()->SelectItem(rows[i]);
        Panel().GotoNextStep();
    }
    // From the folder step to the end of the run: true once the wizard closed by itself.
    bool ExportInto(const std::filesystem::path& folder) {
        Shown<GDExportOptionsStep>().DestinationFolderControl()->SetFolder(platform::FolderItem(folder));
        Panel().GotoNextStep();
        if (dynamic_cast<GDExportReview*>(Panel().CurrentStep().get()))
            Panel().GotoNextStep();
        return Await([&] { return mWizard->Closed(); });
    }
    static std::vector<std::string> Listing(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every file the export of both rooms of the kind delivered into `folder`, checked against what
    // it comes from; the files' bytes by name.
    std::map<std::string, std::string> CheckDelivered(GlobalDefs::EnumExportType kind,
                                                      const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        const auto& walls = mGallery->Walls;
        const auto check = [&](const std::string& name, const testsupport::ExpectedDelivery& expected) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(testsupport::DeliveredFileShows(folder / name, expected));
            files[name] = testsupport::ReadFile(folder / name);
        };
        if (kind == GlobalDefs::EnumExportType::Print) {
            for (std::size_t w = 0; w < walls.size(); ++w)
                for (std::size_t f = 0; f < walls[w]->Children().size(); ++f) {
                    const auto& page = walls[w]->Children()[f]->Content();
                    const auto size = std::dynamic_pointer_cast<CanvasSizeData>(page->Size());
                    check(GDExportTimer::CreateFileName(static_cast<int>(w), static_cast<int>(f), size.get()),
                          PieceOf(page->Id().GuidString()));
                }
        } else {
            const bool proofer = kind == GlobalDefs::EnumExportType::Proofer;
            for (std::size_t w = 0; w < walls.size(); ++w)
                check(GDExportTimer::CreateFileName(static_cast<int>(w), -1, nullptr),
                      WallOf(walls[w], proofer));
            if (proofer)
                for (const char* cover : {GDExportTimer::kCoverFileName, GDExportTimer::kBackCoverFileName})
                    files[cover] = testsupport::ReadFile(folder / cover);
        }
        EXPECT_EQ(Listing(folder).size(), files.size());
        return files;
    }
    // The end's message, when one was shown.
    std::optional<testsupport::ScriptedDialogs::Shown> EndMessage() {
        for (const auto& shown : mDialogs->ShownDialogs())
            if (shown.message.rfind(ExportRun::kExportComplete, 0) == 0)
                return shown;
        return std::nullopt;
    }
    // The questions asked so far that list photographs.
    std::vector<testsupport::ScriptedDialogs::Shown> PhotoQuestions() {
        std::vector<testsupport::ScriptedDialogs::Shown> asked;
        for (const auto& shown : mDialogs->ShownDialogs())
            if (shown.buttons ==
                std::vector<std::string>{PhotoWarnings::kExportAnywayTxt, PhotoWarnings::kCancelTxt})
                asked.push_back(shown);
        return asked;
    }

    const std::filesystem::path mDestination = [this] {
        const auto folder = mHome.Root() / "Smith delivery";
        std::filesystem::create_directories(folder);
        return folder;
    }();
};

// Every wall export delivers what the wall shows: each print file its canvas, wrap and all, each
// web or proofer picture its wall; the end names the files' profile and where they went. The same
// export again into that folder asks first, and Cancel keeps every file as it was.
TEST_F(GalleryExportWizard, EachWallExportDeliversWhatTheWallShowsAndCancelKeepsItByteForByte) {
    struct Case {
        GlobalDefs::EnumExportType kind;
        std::size_t files;
    };
    for (const Case c :
         {Case{GlobalDefs::EnumExportType::Print, 3}, Case{GlobalDefs::EnumExportType::Proofer, 4},
          Case{GlobalDefs::EnumExportType::Web, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::filesystem::remove_all(mDestination);
        std::filesystem::create_directories(mDestination);
        const auto asked = mDialogs->ShownDialogs().size();
        ChooseRooms(c.kind, {0, 1});
        ASSERT_TRUE(ExportInto(mDestination));
        const auto files = CheckDelivered(c.kind, mDestination);
        ASSERT_EQ(files.size(), c.files);
        const auto& shown = mDialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), asked + 1) << "one message, nothing asked";
        EXPECT_EQ(
            shown.back().message.rfind("Export Complete\n\nWe've exported your images for printing using "
                                       "the sRGB IEC61966-2.1 color profile.",
                                       0),
            0u)
            << shown.back().message;
        EXPECT_EQ(shown.back().explanation,
                  std::to_string(c.files) + " files were written in \"" + mDestination.string() + "\".");

        ChooseRooms(c.kind, {0, 1});
        Shown<GDExportOptionsStep>().DestinationFolderControl()->SetFolder(
            platform::FolderItem(mDestination));
        mDialogs->QueueAnswer(0); // Cancel
        Panel().GotoNextStep();
        EXPECT_NE(dynamic_cast<GDExportOptionsStep*>(Panel().CurrentStep().get()), nullptr);
        EXPECT_EQ(mDialogs->ShownDialogs().back().buttons[0], ReplacedFiles::kCancel);
        mWizard->Close();
        for (const auto& [name, bytes] : files) {
            EXPECT_TRUE(testsupport::ReadFile(mDestination / name) == bytes) << name;
        }
    }
}

// A folder that cannot be written (locked) is told with the reason when it is chosen; the wizard
// stays on the folder step, nothing is written, and another folder goes on.
TEST_F(GalleryExportWizard, AFolderThatCannotBeWrittenIsRefusedWithTheReason) {
    const testsupport::ScopedImmutable locked(mDestination);
    if (!locked.Held())
        GTEST_SKIP() << "the file system here cannot lock a folder";
    for (const auto kind : {GlobalDefs::EnumExportType::Print, GlobalDefs::EnumExportType::Proofer,
                            GlobalDefs::EnumExportType::Web}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ChooseRooms(kind, {0, 1});
        Shown<GDExportOptionsStep>().DestinationFolderControl()->SetFolder(
            platform::FolderItem(mDestination));
        Panel().GotoNextStep();
        EXPECT_NE(dynamic_cast<GDExportOptionsStep*>(Panel().CurrentStep().get()), nullptr);
        EXPECT_EQ(
            mDialogs->ShownDialogs().back().message,
            Extensions::ReplaceFirst(ExportFailures::kFolderNotWriteable, "{0}", mDestination.string()));
        EXPECT_TRUE(std::filesystem::is_empty(mDestination));
        const auto other = mHome.Root() / "Smith other";
        ASSERT_TRUE(ExportInto(other));
        EXPECT_FALSE(std::filesystem::is_empty(other));
        std::filesystem::remove_all(other);
    }
}

// A photograph's file that goes away once the export has started (a card unplugged) fails the file
// that shows it, named with the photograph's path: no "Export Complete", no order handed over.
TEST_F(GalleryExportWizard, APhotographGoneDuringTheExportFailsItsFileByName) {
    const auto gone = mHome.Root() / "Shoot" / "Body A" / "IMG_0002.jpg";
    const auto kept = mHome.Root() / "IMG_0002.jpg";
    struct Case {
        GlobalDefs::EnumExportType kind;
        const char* file;
    };
    for (const Case c : {Case{GlobalDefs::EnumExportType::Print, "Wall002-Piece001-2x2.jpg"},
                         Case{GlobalDefs::EnumExportType::Proofer, "Wall002.jpg"},
                         Case{GlobalDefs::EnumExportType::Web, "Wall002.jpg"},
                         Case{GlobalDefs::EnumExportType::DirectOrder, "Wall002-Piece001-2x2.jpg"}}) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(mDestination);
        std::filesystem::create_directories(mDestination);
        ChooseRooms(c.kind, {0, 1});
        std::filesystem::rename(gone, kept);
        // To the files: past the folder of an export, and the review.
        if (c.kind != GlobalDefs::EnumExportType::DirectOrder) {
            Shown<GDExportOptionsStep>().DestinationFolderControl()->SetFolder(
                platform::FolderItem(mDestination));
            Panel().GotoNextStep();
        }
        if (dynamic_cast<GDExportReview*>(Panel().CurrentStep().get()))
            Panel().GotoNextStep();
        ASSERT_TRUE(Await([&] {
            const auto* files = dynamic_cast<GDExportFiles*>(Panel().CurrentStep().get());
            return mWizard->Closed() || (files && !files->Failure().empty());
        }));
        ASSERT_FALSE(mWizard->Closed());
        const auto& failure = Shown<GDExportFiles>().Failure();
        EXPECT_NE(failure.find(c.file), std::string::npos) << failure;
        EXPECT_NE(failure.find(gone.string()), std::string::npos) << failure;
        EXPECT_FALSE(EndMessage()) << EndMessage()->message;
        EXPECT_FALSE(std::filesystem::exists(mDestination / c.file));
        EXPECT_EQ(mUploaderShown, 0);
        mWizard->Close();
        std::filesystem::rename(kept, gone);
    }
}

// A room exported alone into the folder of an export of both keeps the names of its place in the
// gallery: only its own files are offered for replacing, and the other room's stay as they were.
TEST_F(GalleryExportWizard, ARoomExportedAloneKeepsItsNamesBesideTheOtherRoomsFiles) {
    struct Case {
        GlobalDefs::EnumExportType kind;
        std::vector<std::string> both;
        std::string second;
    };
    const Case cases[] = {
        {GlobalDefs::EnumExportType::Print,
         {"Wall001-Piece001-3x2.jpg", "Wall001-Piece002-2x2.jpg", "Wall002-Piece001-2x2.jpg"},
         "Wall002-Piece001-2x2.jpg"},
        {GlobalDefs::EnumExportType::Web, {"Wall001.jpg", "Wall002.jpg"}, "Wall002.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        std::filesystem::remove_all(mDestination);
        std::filesystem::create_directories(mDestination);
        ChooseRooms(c.kind, {0, 1});
        ASSERT_TRUE(ExportInto(mDestination));
        ASSERT_EQ(Listing(mDestination), c.both);
        std::map<std::string, std::string> before;
        for (const auto& name : c.both)
            before[name] = testsupport::ReadFile(mDestination / name);

        ChooseRooms(c.kind, {1});
        mDialogs->QueueAnswer(2); // Replace
        ASSERT_TRUE(ExportInto(mDestination));
        const auto& asked = mDialogs->ShownDialogs();
        const auto question = std::find_if(asked.rbegin(), asked.rend(), [](const auto& dialog) {
            return dialog.buttons.size() == 3 && dialog.buttons[2] == ReplacedFiles::kReplace;
        });
        ASSERT_NE(question, asked.rend());
        EXPECT_EQ(question->message,
                  "1 file in \"" + mDestination.string() + "\" would be replaced by this export.");
        EXPECT_EQ(question->explanation.rfind(c.second + "\n", 0), 0u) << question->explanation;
        EXPECT_EQ(Listing(mDestination), c.both);
        for (const auto& name : c.both) {
            if (name != c.second) {
                EXPECT_TRUE(testsupport::ReadFile(mDestination / name) == before[name]) << name;
            }
        }
    }
}

// A wall exported into the folder of its earlier design, whose canvases were of other sizes: the
// replace question names the earlier design's files of that wall with those the export replaces,
// and none of another wall's. Cancel keeps them all; Replace leaves the new set alone, without
// the earlier one beside it.
TEST_F(GalleryExportWizard, AWallExportedOverItsEarlierDesignAsksAboutThatDesignsFilesToo) {
    ChooseRooms(GlobalDefs::EnumExportType::Print, {0, 1});
    ASSERT_TRUE(ExportInto(mDestination));
    const std::vector<std::string> earlier{"Wall002-Piece001-40x30.jpg", "Wall002-Piece002-16x20.jpg"};
    for (const auto& name : earlier)
        testsupport::WriteFile(mDestination / name, "the earlier design's print");
    const std::vector<std::string> others{"Wall001-Piece001-40x30.jpg", "notes.txt"};
    for (const auto& name : others)
        testsupport::WriteFile(mDestination / name, "kept");
    const auto listed = Listing(mDestination);

    ChooseRooms(GlobalDefs::EnumExportType::Print, {1});
    mDialogs->QueueAnswer(0); // Cancel
    Shown<GDExportOptionsStep>().DestinationFolderControl()->SetFolder(platform::FolderItem(mDestination));
    Panel().GotoNextStep();
    const auto& asked = mDialogs->ShownDialogs();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().message,
              "3 files in \"" + mDestination.string() + "\" would be replaced by this export.");
    EXPECT_EQ(asked.back().explanation.rfind(
                  "Wall002-Piece001-2x2.jpg\n" + earlier[0] + "\n" + earlier[1] + "\n\n", 0),
              0u)
        << asked.back().explanation;
    EXPECT_EQ(Listing(mDestination), listed);

    mDialogs->QueueAnswer(2); // Replace
    ASSERT_TRUE(ExportInto(mDestination));
    EXPECT_EQ(
        Listing(mDestination),
        (std::vector<std::string>{"Wall001-Piece001-3x2.jpg", "Wall001-Piece001-40x30.jpg",
                                  "Wall001-Piece002-2x2.jpg", "Wall002-Piece001-2x2.jpg", "notes.txt"}));
    for (const auto& name : others)
        EXPECT_EQ(testsupport::ReadFile(mDestination / name), "kept");
}

// A room added between two, as Add Gallery puts it after the room shown, takes a number of its
// own: exported alone into the folder of the others it asks to replace nothing and leaves their
// files as they were, and exported with them every room keeps its number, whatever its place.
TEST_F(GalleryExportWizard, ARoomAddedBetweenTwoTakesNoNameTheOtherRoomsFilesCarry) {
    const auto folder = mDestination;
    ChooseRooms(GlobalDefs::EnumExportType::Print, {0, 1});
    ASSERT_TRUE(ExportInto(folder));
    const std::vector<std::string> both = {"Wall001-Piece001-3x2.jpg", "Wall001-Piece002-2x2.jpg",
                                           "Wall002-Piece001-2x2.jpg"};
    ASSERT_EQ(Listing(folder), both);
    std::map<std::string, std::string> before;
    for (const auto& name : both)
        before[name] = testsupport::ReadFile(folder / name);

    auto added = Room("Room 3");
    Hang(added, mSquare, 20, 20, {Photo("Body B", "IMG_0002.jpg", 0x996633)});
    mGallery->Walls.insert(mGallery->Walls.begin() + 1, added);
    const auto replaceQuestions = [&] {
        const auto& shown = mDialogs->ShownDialogs();
        return std::count_if(shown.begin(), shown.end(), [](const auto& dialog) {
            return dialog.buttons.size() == 3 && dialog.buttons[2] == ReplacedFiles::kReplace;
        });
    };
    ChooseRooms(GlobalDefs::EnumExportType::Print, {1});
    ASSERT_TRUE(ExportInto(folder));
    EXPECT_EQ(replaceQuestions(), 0) << "asked to replace another room's files";
    auto three = both;
    three.push_back("Wall003-Piece001-2x2.jpg");
    EXPECT_EQ(Listing(folder), three);
    for (const auto& name : both)
        EXPECT_TRUE(testsupport::ReadFile(folder / name) == before[name]) << name << " was overwritten";

    // All three into a fresh folder: each room under its own number, the added one in the middle.
    const auto again = mHome.Root() / "All rooms";
    std::filesystem::create_directories(again);
    ChooseRooms(GlobalDefs::EnumExportType::Print, {0, 1, 2});
    ASSERT_TRUE(ExportInto(again));
    EXPECT_EQ(Listing(again), three);
    EXPECT_TRUE(testsupport::ReadFile(again / "Wall002-Piece001-2x2.jpg") ==
                before["Wall002-Piece001-2x2.jpg"])
        << "the second room's canvas is not under its own name";
}

// Next on the rooms lists once what the files would show enlarged beyond what shows sharp (at the
// size each file is written) or damaged: Cancel stays on the rooms with nothing written, and a
// single Export Anyway writes the files.
TEST_F(GalleryExportWizard, EnlargedAndDamagedPhotographsAreListedOnceBeforeAnyFile) {
    // A photograph of 12 x 8 pixels on a canvas of 20 x 20, and one damaged at import.
    Hang(mGallery->Walls[1], mSquare, 55, 40,
         {testsupport::CameraPhoto(mHome.Root() / "Shoot", "Phone", "IMG_0099.jpg", 0x6633CC, 12, 8)});
    std::vector<std::shared_ptr<Image>> shown;
    mGallery->Walls[0]->Children()[0]->Content()->MarshallImages(shown);
    shown.front()->SetDamage("Premature end of JPEG file");
    struct Case {
        GlobalDefs::EnumExportType kind;
        const char* heading;
        const char* enlargedIn;
        const char* damagedIn;
    };
    const Case cases[] = {
        {GlobalDefs::EnumExportType::Print, GDExportTimer::kEnlargedPiecesTxt, "Wall002-Piece002-2x2.jpg",
         "Wall001-Piece001-3x2.jpg"},
        {GlobalDefs::EnumExportType::Proofer, GDExportTimer::kEnlargedWallsTxt, "Wall002.jpg", "Wall001.jpg"},
        {GlobalDefs::EnumExportType::Web, GDExportTimer::kEnlargedWallsTxt, "Wall002.jpg", "Wall001.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enlargedIn);
        std::filesystem::remove_all(mDestination);
        std::filesystem::create_directories(mDestination);
        const auto asked = PhotoQuestions().size();
        mDialogs->QueueAnswer(1); // Cancel
        ChooseRooms(c.kind, {0, 1});
        ASSERT_EQ(PhotoQuestions().size(), asked + 1);
        const auto question = PhotoQuestions().back();
        EXPECT_EQ(question.message, c.heading);
        // The small photograph's line names the file it lands in.
        const auto small = question.explanation.find("IMG_0099.jpg enlarged ");
        ASSERT_NE(small, std::string::npos) << question.explanation;
        const auto line = question.explanation.rfind('\n', small);
        EXPECT_EQ(question.explanation.compare(line == std::string::npos ? 0 : line + 1,
                                               std::string(c.enlargedIn).size(), c.enlargedIn),
                  0)
            << question.explanation;
        EXPECT_NE(question.explanation.find(std::string(PhotoWarnings::kDamagedPhotosTxt) + "\n" +
                                            c.damagedIn + ": " + shown.front()->FileName()),
                  std::string::npos)
            << question.explanation;
        EXPECT_EQ(StepIndex(), 0);
        EXPECT_TRUE(std::filesystem::is_empty(mDestination));
        mWizard->Close();

        mDialogs->QueueAnswer(0); // Export Anyway
        ChooseRooms(c.kind, {0, 1});
        ASSERT_TRUE(ExportInto(mDestination));
        EXPECT_EQ(PhotoQuestions().size(), asked + 2);
        EXPECT_TRUE(std::filesystem::exists(mDestination / c.enlargedIn));
    }
}

// Choose Another Folder on the question about files already in the folder opens the chooser, and
// the files go into the folder chosen there.
TEST_F(GalleryExportWizard, ChooseAnotherFolderOpensTheChooser) {
    testsupport::WriteFile(mDestination / "Wall001.jpg", "another gallery's wall");
    const auto other = mHome.Root() / "Smith web";
    std::filesystem::create_directories(other);
    ChooseRooms(GlobalDefs::EnumExportType::Web, {0, 1});
    mDialogs->QueueAnswer(1); // Choose Another Folder
    mDialogs->QueueFile(other.string());
    ASSERT_TRUE(ExportInto(mDestination));
    EXPECT_EQ(Listing(other), (std::vector<std::string>{"Wall001.jpg", "Wall002.jpg"}));
    EXPECT_EQ(testsupport::ReadFile(mDestination / "Wall001.jpg"), "another gallery's wall");
    EXPECT_EQ(Settings().GetPreference(GDExportOptionsStep::kLastUsedExportLocation).ToText(),
              other.string());
}

// A proofer's covers are files of the export like its walls: an album proofer's "Cover.jpg" in the
// folder is asked about, and Cancel keeps it.
TEST_F(GalleryExportWizard, AProofersCoversAreAskedAboutBeforeTheyReplaceAFile) {
    testsupport::WriteFile(mDestination / "Cover.jpg", "the album's cover");
    ChooseRooms(GlobalDefs::EnumExportType::Proofer, {0, 1});
    Shown<GDExportOptionsStep>().DestinationFolderControl()->SetFolder(platform::FolderItem(mDestination));
    mDialogs->QueueAnswer(0); // Cancel
    Panel().GotoNextStep();
    EXPECT_NE(dynamic_cast<GDExportOptionsStep*>(Panel().CurrentStep().get()), nullptr);
    ASSERT_FALSE(mDialogs->ShownDialogs().empty()) << "nothing was asked";
    EXPECT_EQ(mDialogs->ShownDialogs().back().message,
              "1 file in \"" + mDestination.string() + "\" would be replaced by this export.");
    EXPECT_EQ(mDialogs->ShownDialogs().back().explanation.rfind("Cover.jpg\n", 0), 0u);
    EXPECT_EQ(Listing(mDestination), std::vector<std::string>{"Cover.jpg"});
    EXPECT_EQ(testsupport::ReadFile(mDestination / "Cover.jpg"), "the album's cover");
}

} // namespace gallery_order_wizard_test
