// The ordering journey: a fresh installation pointed, as an installation is pointed at a staging
// server, at an ordering service this test runs on a loopback HTTPS server (its host, port and
// certificate authority in "installation.conf"). The program syncs the service's partner lab and
// its album and wall-art products, an album is made for ordering through it, designed
// automatically and ordered through the album order wizard after signing in; a wall gallery of the
// same kind gets photographs dropped on its wall and is ordered through its order wizard; the
// upload manager shows both orders uploaded, and the album's Photoshop export writes its
// manifest. The service's side is checked: the orders, their lines, the files uploaded and the
// status updates.
#include "JourneyFixture.h"

#include "core/log/AppLog.h"
#include "platform/JSONItem.h"
#include "support/service/HttpsTestServer.h"
#include "support/service/OrderServiceDouble.h"

namespace {

using namespace std::chrono_literals;
using namespace journey;
using platform::Picture;

// The ordering service's partner lab, its album size (10 x 10 inch pages, spreads of 20 x 10
// inches at 150 dots per inch), the cover of that size and two of its canvases.
constexpr const char* kOrderingLab = "1a2b3c4d-0000-4000-8000-00000000c0de";
constexpr const char* kOrderingLabName = "Kestrel Bindery";
constexpr const char* kLayflatSize = "1a2b3c4d-0000-4000-8000-0000000a1b01";
constexpr const char* kLinenCover = "1a2b3c4d-0000-4000-8000-0000000c0701";
constexpr const char* kCanvas16x20 = "1a2b3c4d-0000-4000-8000-0000000ca161";
constexpr const char* kCanvas20x30 = "1a2b3c4d-0000-4000-8000-0000000ca202";
constexpr const char* kAccountId = "5e6f7a8b-0000-4000-8000-0000000acc01";
constexpr const char* kAccountEmail = "ann@kestrel-photo.test";
constexpr const char* kAccountPassword = "wedding-2026";
constexpr std::size_t kOrderingShootSize = 16;
// The installation's access token: 128 hexadecimal digits, as the service's are.
const std::string kInstallationToken = std::string(64, 'e') + std::string(64, '7');
// The wizards' first choice, "Orvix Direct": its radio button, dark when chosen.
constexpr At kOrvixDirectChoice{672, 326};
constexpr platform::Colour kChosenChoice = 0x535353;
// The album export panel's Order.
constexpr At kOrderAlbum{1560, 153};
// The album export panel's "Export to PSD".
constexpr At kExportToPsd{1533, 357};
// The Photoshop export's options: "Use Album Name" for the folder, the resolution, and Next.
constexpr At kPsdUseAlbumName{680, 443};
constexpr At kPsdDpi{1057, 677};
constexpr At kPsdNext{1128, 826};
constexpr At kPsdClose{1194, 178};
// The album order wizard's step list: "Create Print Files", grey once done.
constexpr At kPrintFilesStepDone{600, 450};
constexpr const char* kUploadManagerTitle = "Orvix Direct Upload Manager";
// Where the upload manager's window is moved to leave the designers free: the screen's lower right.
constexpr At kUploadManagerAside{1300, 700};
// The wall gallery module's button and the new gallery in its list, and the gallery wizard's name.
constexpr At kOrderingGalleryModule{749, 105};
constexpr At kOrderingNewGallery{680, 175};
constexpr At kGalleryNameField{1039, 776};
// The film strip's photographs, 160 pixels apart, and a point of the wall above the sofa.
constexpr int kOrderingFilmStripStep = 160;
constexpr At kOrderingWall{806, 420};
// The top bar's order button (the shopping cart) of an Orvix Direct gallery.
constexpr At kOrderGallery{1506, 46};
// The gallery order wizard's step list: "Create Image Files", grey once done.
constexpr At kImageFilesStepDone{600, 400};
// My Orders > Upload Manager.
constexpr At kOrderingMyOrdersMenu{215, 8};
constexpr At kUploadManagerItem{257, 72};
// The upload manager's first two rows, one an order.
constexpr At kUploadManagerFirstRow{600, 314};
constexpr At kUploadManagerSecondRow{600, 410};
// The sign-in panel: its e-mail and password fields and "LOG IN NOW".
constexpr At kSignInEmail{798, 473};
constexpr At kSignInPassword{798, 533};
constexpr At kLogInNow{962, 597};
// The album order wizard's Next.
constexpr At kOrderWizardNext{1121, 721};
// The first tile of the wizards' tile steps (labs, sizes, covers).
constexpr At kFirstWizardTile{740, 320};

// A product record and its size record as the service sends them, every member present: the
// size's inches, dots per inch and page limits given, the rest at the service's defaults.
struct OrderingProduct {
    const char* id;
    const char* name;
    const char* type;
    const char* groupTag;
    int width;
    int height;
    int dpi;
    int minPages = 0;
    int maxPages = 0;
};

void ServeOrderingProduct(testsupport::OrderServiceDouble& service, const OrderingProduct& offered) {
    constexpr std::int64_t kModified = 1748736000000; // 1 June 2025
    auto product = platform::JSONItem::MakeObject();
    product.SetValue("id", offered.id);
    product.SetValue("vendorId", kOrderingLab);
    product.SetValue("name", offered.name);
    product.SetValue("description", offered.name);
    product.SetValue("lastModified", kModified);
    product.SetValue("active", true);
    product.SetValue("direct", true);
    product.SetValue("thumbUrl", "");
    product.SetValue("fileUrl", "");
    product.SetValue("fileLastModified", kModified);
    product.SetValue("groupTag", offered.groupTag);
    product.SetValue("productType", offered.type);
    auto size = platform::JSONItem::MakeObject();
    size.SetValue("units", "Inches");
    size.SetValue("width", offered.width);
    size.SetValue("height", offered.height);
    size.SetValue("dpi", offered.dpi);
    size.SetValue("innerBleed", 0);
    size.SetValue("outerBleed", 0);
    size.SetValue("colorSpace", "sRGB");
    size.SetValue("singleWidth", 0);
    size.SetValue("singleHeight", 0);
    size.SetValue("minPages", offered.minPages);
    size.SetValue("maxPages", offered.maxPages);
    size.SetValue("rotation", 0);
    size.SetValue("singleFirstLast", false);
    size.SetValue("exportAsSplits", false);
    service.AddProduct(offered.id, product.ToString(), size.ToString());
}

// The service's catalogue and account, and the installation pointed at the service as at a
// staging server: its host, port and certificate authority, and an access token.
void ServeTheOrderingCatalogue(testsupport::OrderServiceDouble& service) {
    service.AddPartnerLab(kOrderingLab, kOrderingLabName);
    ServeOrderingProduct(service, {kLayflatSize, "10x10 Layflat", "ALBUM", "Layflat", 20, 10, 150, 2, 40});
    ServeOrderingProduct(service, {kLinenCover, "Linen 10x10", "ALBUMCOVER", "Layflat", 10, 10, 150});
    service.AddProductLink("ALBUMCOVER", kLayflatSize, kLinenCover);
    ServeOrderingProduct(service, {kCanvas16x20, "Canvas 16x20", "CANVAS", "Canvas", 16, 20, 100});
    ServeOrderingProduct(service, {kCanvas20x30, "Canvas 20x30", "CANVAS", "Canvas", 20, 30, 100});
    service.AddAccount(kAccountId, kAccountEmail, kAccountPassword);
}

void PointTheInstallationAt(const testsupport::TempHome& home, const testsupport::HttpsTestServer& server) {
    const auto authority = home.Root() / "staging-authority.pem";
    testsupport::WriteFile(authority, testsupport::HttpsTestServer::TestAuthorityPem());
    home.WriteInstallationSettings("service.host.production = 127.0.0.1\n"
                                   "service.port.production = " +
                                   std::to_string(server.Port()) +
                                   "\nservice.trusted_authority_file = " + authority.string() +
                                   "\nservice.access_token = " + kInstallationToken + "\n");
}

// The Photoshop export's manifest under the folder: the album's name, the folder of its PSD
// files, and one spread a page image at the resolution asked, each photograph's file one of the
// shoot's.
void CheckThePsdManifest(const std::filesystem::path& pictures, const std::filesystem::path& shoot) {
    std::vector<std::filesystem::path> manifests;
    if (std::filesystem::exists(pictures))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(pictures))
            if (entry.path().filename() == "PsdExportManifest.json")
                manifests.push_back(entry.path());
    ASSERT_EQ(manifests.size(), 1u) << "no Photoshop manifest under " << pictures;
    EXPECT_TRUE(std::filesystem::exists(manifests[0].parent_path() / "AlbumImportBin.jsx"));
    const auto manifest = platform::JSONItem::Parse(testsupport::ReadFile(manifests[0]));
    EXPECT_EQ(manifest.Value("albumName").ToText(), "Smith Wedding");
    EXPECT_EQ(manifest.Value("psdFilesFolderName").ToText(), "Smith Wedding");
    EXPECT_FALSE(manifest.Value("flatten").ToBoolean());
    const auto& spreads = manifest.Value("spreads");
    ASSERT_EQ(spreads.Count(), 6u) << "the cover and five spreads";
    std::size_t photos = 0;
    for (std::size_t i = 0; i < spreads.Count(); ++i) {
        const auto& spread = spreads.At(i);
        SCOPED_TRACE(spread.Value("name").ToText());
        EXPECT_EQ(spread.Value("dpi").ToInt64(), 150);
        EXPECT_EQ(spread.Value("width").ToInt64(), i == 0 ? 1500 : 3000);
        EXPECT_EQ(spread.Value("height").ToInt64(), 1500);
        const auto& areas = spread.Value("areas");
        for (std::size_t a = 0; a < areas.Count(); ++a) {
            const auto& images = areas.At(a).Value("images");
            for (std::size_t m = 0; m < images.Count(); ++m) {
                ++photos;
                const std::filesystem::path file = images.At(m).Value("file").ToText();
                EXPECT_EQ(file.parent_path(), shoot) << file;
            }
        }
    }
    EXPECT_GE(photos, kOrderingShootSize) << "photographs missing from the manifest";
}

// The album's order: its size and its cover, one each, described by the album's name; the cover
// and the five spreads uploaded as print files at the size's 150 dots per inch, each file's
// placement fields giving its pixels.
void CheckTheAlbumOrder(const testsupport::OrderServiceDouble& service, const std::string& order) {
    SCOPED_TRACE("the album's order");
    EXPECT_EQ(service.OrderLines(order),
              (std::vector<std::pair<std::string, int>>{{kLayflatSize, 1}, {kLinenCover, 1}}));
    EXPECT_EQ(service.OrderMeta(order),
              (std::map<std::string, std::string>{{"Description", "Smith Wedding"}}));
    const auto files = service.Files(order);
    std::vector<std::string> names;
    for (const auto& [name, file] : files) {
        names.push_back(name);
        SCOPED_TRACE(name);
        const auto jpeg = testsupport::ReadJpeg(file.Bytes);
        ASSERT_TRUE(jpeg) << "not a JPEG file";
        const bool cover = name == "Cover.jpg";
        EXPECT_EQ(jpeg->width, cover ? 1500 : 3000);
        EXPECT_EQ(jpeg->height, 1500);
        EXPECT_EQ(file.Fields.at("width"), std::to_string(jpeg->width));
        EXPECT_EQ(file.Fields.at("height"), std::to_string(jpeg->height));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"001-002.jpg", "003-004.jpg", "005-006.jpg", "007-008.jpg",
                                               "009-010.jpg", "Cover.jpg"}));
}

// The gallery's order: one line a canvas on the wall, each of one of the lab's canvases, and one
// file a canvas named by its wall, its piece and its size, at the canvases' 100 dots per inch.
void CheckTheGalleryOrder(const testsupport::OrderServiceDouble& service, const std::string& order) {
    SCOPED_TRACE("the gallery's order");
    const auto lines = service.OrderLines(order);
    EXPECT_EQ(lines.size(), 3u) << "one line a canvas";
    for (const auto& [product, quantity] : lines) {
        EXPECT_TRUE(product == kCanvas16x20 || product == kCanvas20x30) << product;
        EXPECT_EQ(quantity, 1);
    }
    const auto files = service.Files(order);
    EXPECT_EQ(files.size(), lines.size());
    int piece = 0;
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        int width = 0;
        int height = 0;
        char expected[64];
        ++piece;
        ASSERT_EQ(std::sscanf(name.c_str(), "Wall001-Piece%*03d-%dx%d.jpg", &width, &height), 2);
        std::snprintf(expected, sizeof expected, "Wall001-Piece%03d-%dx%d.jpg", piece, width, height);
        EXPECT_EQ(name, expected);
        EXPECT_TRUE((width == 16 && height == 20) || (width == 20 && height == 30))
            << "not a canvas of the lab";
        const auto jpeg = testsupport::ReadJpeg(file.Bytes);
        ASSERT_TRUE(jpeg) << "not a JPEG file";
        EXPECT_EQ(jpeg->width, width * 100);
        EXPECT_EQ(jpeg->height, height * 100);
    }
}

// What the program asked of the service, beside the screenshots.
void KeepTheServiceRecord(const testsupport::HttpsTestServer& server, const std::filesystem::path& screens) {
    std::string requests;
    for (const auto& request : server.Requests())
        requests += request.Method + " " + request.Path + "\n";
    testsupport::WriteFile(screens / "service-requests.txt", requests);
}

TEST_F(Journey, AnAlbumAndAWallOrderedFromTheLoopbackService) {
    testsupport::HttpsTestServer server;
    server.ServeConcurrently();
    testsupport::OrderServiceDouble service(server);
    service.RequireAccessToken(kInstallationToken);
    ServeTheOrderingCatalogue(service);
    PointTheInstallationAt(home, server);
    // Kept however the journey ends.
    const struct KeepOnExit {
        std::function<void()> keep;
        ~KeepOnExit() { keep(); }
    } record{[&] { KeepTheServiceRecord(server, screens); }};
    journey::WriteShoot(ShootFolder(), kOrderingShootSize);
    Mark("new project");
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    // The catalogue sync starts once the service answered its health check.
    const auto syncStart = std::chrono::steady_clock::now();
    while (service.SyncPackages() == 0 && Seconds(syncStart) < 20)
        Pause(200ms);
    ASSERT_EQ(service.SyncPackages(), 1u) << "the catalogue was not synced" << Why();
    Pause(2s);

    Mark("adding photos");
    AddPhotos(ShootFolder().filename().string(), "3");
    if (HasFatalFailure())
        return;
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    Shot("3-imported");

    Mark("album wizard");
    OpenTheNewAlbumWizard();
    if (HasFatalFailure())
        return;
    // With the service's partner lab known, a new album starts on the ordering service.
    const auto albumType = Capture("4-wizard-type");
    EXPECT_TRUE(Near(albumType->Pixel(kOrvixDirectChoice.x, kOrvixDirectChoice.y), kChosenChoice, 20))
        << "the new album does not start on Orvix Direct";
    Click(kWizardNext);
    Pause(1s);
    Shot("4-wizard-labs");
    Click(kFirstWizardTile); // the partner lab
    Click(kWizardNext);
    Pause(1s);
    Click(ListRow(1)); // its book line "Layflat"
    Click(kWizardNext);
    Pause(1s);
    Click(kFirstWizardTile); // 10x10 Layflat
    Shot("4-wizard-size");
    Click(kWizardNext);
    Pause(1s);
    Click(kFirstWizardTile); // its linen cover
    Shot("4-wizard-cover");
    Click(kWizardNext);
    Pause(1s);
    Click(kAlbumName);
    desktop.Type("Smith Wedding");
    Shot("4-wizard-review");
    Click(kWizardNext); // Create Album
    Pause(3s);
    Shot("4-new-album");
    DesignAutomatically(10);

    Mark("Photoshop export");
    Click(kExportIcon);
    Pause(1500ms);
    Shot("5-export-panel");
    Click(kExportToPsd);
    Pause(2s);
    Shot("5-psd-wizard");
    Click(kPsdUseAlbumName);
    Click(kPsdDpi);
    desktop.Key("ctrl+a");
    desktop.Type("150");
    Shot("5-psd-options");
    Click(kPsdNext);
    Pause(2s);
    Shot("5-psd-export-step");
    Click(kPsdNext); // Create PSDs: the manifest, the page images and the script
    // Photoshop is no part of this system: the program says it cannot run the script.
    Pause(5s);
    Shot("5-psd-script-not-run");
    desktop.Key("Return");
    Pause(1s);
    Click(kPsdClose);
    Pause(1s);
    Shot("5-psd-closed");
    Mark("album order");
    Click(kExportIcon);
    Pause(1500ms);
    Click(kOrderAlbum);
    Pause(2s);
    // Nobody is signed in on a fresh installation: the order asks for the account first.
    Shot("6-sign-in");
    Click(kSignInEmail);
    desktop.Type(kAccountEmail);
    Click(kSignInPassword);
    desktop.Type(kAccountPassword);
    Click(kLogInNow);
    Pause(3s);
    Shot("6-order-review");
    EXPECT_EQ(service.SignIns(), 1u) << "the account did not sign in" << Why();
    // The verification and the print files run on their own, then the upload step waits.
    Click(kOrderWizardNext);
    const auto uploadStep = WaitForColour(kPrintFilesStepDone, 0xB3B3B3, 60s);
    Shot("6-order-upload-step");
    ASSERT_TRUE(Near(uploadStep->Pixel(kPrintFilesStepDone.x, kPrintFilesStepDone.y), 0xB3B3B3))
        << "the order wizard did not reach its upload step" << Why();
    Click(kOrderWizardNext); // Upload
    ASSERT_TRUE(desktop.WaitForWindow(kUploadManagerTitle, 10s)) << "no upload manager" << Why();
    const auto albumOrders = service.CreatedOrders();
    ASSERT_EQ(albumOrders.size(), 1u) << Why();
    const auto uploadStart = std::chrono::steady_clock::now();
    while (service.Files(albumOrders[0]).size() < 6 && Seconds(uploadStart) < 60)
        Pause(500ms);
    Pause(2s);
    Shot("6-upload-manager");
    // The upload manager stays open beside the designers, moved aside as a user would drag it.
    testsupport::RunProgram({"xdotool", "search", "--name", kUploadManagerTitle, "windowmove",
                             std::to_string(kUploadManagerAside.x), std::to_string(kUploadManagerAside.y)});
    Pause(1s);

    Mark("wall gallery");
    Click(kOrderingGalleryModule);
    Pause(1500ms);
    Click(kOrderingNewGallery);
    Pause(1500ms);
    const auto galleryType = Capture("7-gallery-wizard-type");
    EXPECT_TRUE(Near(galleryType->Pixel(kOrvixDirectChoice.x, kOrvixDirectChoice.y), kChosenChoice, 20))
        << "the new gallery does not start on Orvix Direct";
    Click(kWizardNext);
    Pause(1s);
    Shot("7-gallery-wizard-labs");
    Click(kFirstWizardTile);
    Click(kWizardNext);
    Pause(1s);
    Shot("7-gallery-wizard-next");
    Click(kGalleryNameField);
    desktop.Type("Smith living room");
    Shot("7-gallery-wizard-review");
    Click(kWizardNext);
    Pause(3s);
    const auto emptyWall = Capture("7-new-gallery");

    Mark("photographs on the wall");
    // Three photographs of the film strip, chosen with a click and a shift-click, dragged onto the
    // wall: they hang as canvases of the lab.
    const At lastHung{kFirstFilmStripPhoto.x + 2 * kOrderingFilmStripStep, kFirstFilmStripPhoto.y};
    Click(kFirstFilmStripPhoto);
    testsupport::RunProgram({"xdotool", "keydown", "shift"});
    Click(lastHung);
    testsupport::RunProgram({"xdotool", "keyup", "shift"});
    Pause(500ms);
    desktop.Drag(kFirstFilmStripPhoto.x, kFirstFilmStripPhoto.y, kOrderingWall.x, kOrderingWall.y);
    desktop.WaitForScreen(
        [&](const Picture& screen) { return MeanDifference(*emptyWall, screen, 430, 210, 740, 500) > 3; },
        20s);
    Pause(2s);
    const auto hung = Capture("7-canvases-hung");
    EXPECT_GT(MeanDifference(*emptyWall, *hung, 430, 210, 740, 500), 3) << "no canvases on the wall" << Why();

    Mark("gallery order");
    // Rooms, preview, then the verification and the image files run on their own and the upload
    // step waits; Upload hands the order to the upload manager.
    Click(kOrderGallery);
    Pause(2s);
    Shot("8-gallery-order-rooms");
    Click(kWizardNext);
    Pause(1500ms);
    Shot("8-gallery-order-preview");
    Click(kWizardNext);
    // The image files written, the program says so, naming their colour profile, over the wizard.
    const auto filesNotice = desktop.WaitForScreen(ExportCompleteShown, 60s);
    Shot("8-gallery-order-files-written");
    EXPECT_TRUE(ExportCompleteShown(*filesNotice))
        << "no message once the order's image files were written" << Why();
    desktop.Key("Return");
    const auto galleryUploadStep = WaitForColour(kImageFilesStepDone, 0xB3B3B3, 60s);
    Shot("8-gallery-order-upload-step");
    ASSERT_TRUE(Near(galleryUploadStep->Pixel(kImageFilesStepDone.x, kImageFilesStepDone.y), 0xB3B3B3))
        << "the gallery order wizard did not reach its upload step" << Why();
    Click(kWizardNext); // Upload
    const auto orders = service.CreatedOrders();
    ASSERT_EQ(orders.size(), 2u) << Why();
    const auto galleryUploadStart = std::chrono::steady_clock::now();
    while (service.Files(orders[1]).size() < service.OrderLines(orders[1]).size() &&
           Seconds(galleryUploadStart) < 60)
        Pause(500ms);
    Pause(2s);
    Shot("8-upload-manager");

    Mark("the upload manager from My Orders");
    Click(kOrderingMyOrdersMenu);
    Pause(700ms);
    Shot("9-my-orders-menu");
    Click(kUploadManagerItem);
    ASSERT_TRUE(desktop.WaitForWindow(kUploadManagerTitle, 10s)) << "no upload manager" << Why();
    Pause(2s);
    const auto managed = Capture("9-my-orders-upload-manager");
    EXPECT_TRUE(HasText(*managed, kUploadManagerFirstRow) && HasText(*managed, kUploadManagerSecondRow))
        << "the upload manager lists fewer than the two orders";
    const double journeySeconds = Seconds(testStart);

    Mark("checks on the service's side");
    CheckTheAlbumOrder(service, orders[0]);
    CheckTheGalleryOrder(service, orders[1]);
    // Both orders uploaded whole, each then marked as waiting for the user's checkout.
    EXPECT_EQ(service.UploadCount(), 9u);
    EXPECT_EQ(service.StatusUpdates(), (std::vector<std::string>{"PENDING", "PENDING"}));
    EXPECT_EQ(service.Status(orders[0]), "PENDING");
    EXPECT_EQ(service.Status(orders[1]), "PENDING");
    EXPECT_TRUE(service.Faults().empty()) << service.Faults().front();
    EXPECT_EQ(service.RefusedTokens(), 0u) << "a call without the installation's access token";
    // The installation's secrets and the account's password never reach the log.
    const std::string log = testsupport::ReadFile(home.AppData() / AppLog::kLogFileName);
    EXPECT_NE(log.find("App Started"), std::string::npos) << "no application log";
    EXPECT_EQ(log.find(kInstallationToken), std::string::npos) << "the access token was logged";
    EXPECT_EQ(log.find(kAccountPassword), std::string::npos) << "the password was logged";
    std::printf("the journey through the program: %.1f s\n", journeySeconds);
    CheckThePsdManifest(home.Root() / "Pictures", ShootFolder());
}

} // namespace
