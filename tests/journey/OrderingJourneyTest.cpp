// The ordering journey: a fresh installation pointed, as an installation is pointed at a staging
// server, at an ordering service this test runs on a loopback HTTPS server (its host, port and
// certificate authority in "installation.conf"). The program syncs the service's partner lab and
// its album and wall-art products, an album is made for ordering through it, designed
// automatically and ordered through the album order wizard after signing in; a wall gallery of the
// same kind gets photographs dropped on its wall and is ordered through its order wizard; the
// upload manager shows both orders uploaded, and the album's Photoshop export writes its
// manifest. The service's side is checked: the orders, their lines, every print file's pixels
// against the spread the planner showed or the canvas the wall showed (photographs marked so
// that another page or a shifted crop shows), its resolution, colour profile and placement, and
// the status updates. The photographer changes their mind once: the wall's first order is
// cancelled from its wizard's close box once its files are made, and the service holds it
// cancelled with nothing uploaded. Two uploads go wrong on the way, as they do for a
// photographer: the service refuses one of the album's print files, and the connection of one of
// the wall's pieces is cut off; each order shows as failed in the upload manager, and its retry
// sends what is missing. The journey waits on the program's answers, never on a fixed time.
#include "JourneyFixture.h"
#include "SavedAlbum.h"

#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "platform/JSONItem.h"
#include "support/DeliveredFiles.h"
#include "support/service/HttpsTestServer.h"
#include "support/service/OrderServiceDouble.h"

#include <cstdlib>
#include <set>

namespace {

using namespace std::chrono_literals;
using namespace journey;
using platform::Picture;

// The ordering service's partner lab, its album size (10 x 10 inch pages at 150 dots per inch,
// printed with a bleed of 0.2 inches beyond the trim on every outer edge), the cover of that size
// and two of its canvases, a portrait one and a landscape one wrapped round its frame by 1.5 inches.
constexpr const char* kOrderingLab = "1a2b3c4d-0000-4000-8000-00000000c0de";
constexpr const char* kOrderingLabName = "Kestrel Bindery";
constexpr const char* kLayflatSize = "1a2b3c4d-0000-4000-8000-0000000a1b01";
constexpr const char* kLinenCover = "1a2b3c4d-0000-4000-8000-0000000c0701";
constexpr const char* kCanvas20x30 = "1a2b3c4d-0000-4000-8000-0000000ca202";
constexpr const char* kCanvas30x20 = "1a2b3c4d-0000-4000-8000-0000000ca302";
constexpr double kAlbumBleed = 0.2;
constexpr int kAlbumDpi = 150;
constexpr double kCanvasWrap = 1.5;
constexpr int kCanvasDpi = 100;
// The album's print files: the cover, and each spread with its bleed.
constexpr int kCoverPixels = 10 * kAlbumDpi;
constexpr int kSpreadWidthPixels = static_cast<int>((20 + 2 * kAlbumBleed) * kAlbumDpi);
constexpr int kSpreadHeightPixels = static_cast<int>((10 + 2 * kAlbumBleed) * kAlbumDpi);
// The album's print file the service refuses the first time, and what it answers.
constexpr const char* kRefusedSpread = "005-006.jpg";
constexpr const char* kRefusal = "The file could not be read; please send it again.";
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
// The planner's tiles, three to a row: the top-left corner of the first one, and the distance
// between two tiles across and down.
constexpr At kFirstTile{50, 182};
constexpr int kTileStepX = 516;
constexpr int kTileStepY = 287;
// The album export panel's "Export to PSD".
constexpr At kExportToPsd{1533, 357};
// The Photoshop export's options: "Use Album Name" for the folder, the resolution, and Next.
constexpr At kPsdUseAlbumName{680, 443};
constexpr At kPsdDpi{1057, 677};
constexpr At kPsdNext{1128, 826};
// The close box of the wizards' frame (the Photoshop export's, the gallery order's).
constexpr At kWizardClose{1194, 178};
// A point of the message the Photoshop export shows when it cannot run its script, over the
// wizard's white step list.
constexpr At kScriptMessage{560, 480};
// The album order wizard's step list: "Create Print Files", grey once done.
constexpr At kPrintFilesStepDone{600, 450};
constexpr const char* kUploadManagerTitle = "Orvix Direct Upload Manager";
// The sign-in panel over the album.
constexpr platform::Rect kSignInPanel{545, 380, 511, 259};
// Where the upload manager's window is moved to leave the designers free: the screen's lower right.
constexpr At kUploadManagerAside{1300, 700};
// Where it is looked at: the screen's middle, where it first opens. Its rows start 40 pixels below
// its top, one every 96, each with its red "Failed Upload" and its retry button.
constexpr At kUploadManagerShown{550, 250};
constexpr int kUploadRowsTop = 40;
constexpr int kUploadRowStep = 96;
constexpr At kRowRetry{451, 91};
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
// Its first two rows, "Select Rooms" and "Preview Order", and the ground of the step shown.
constexpr At kRoomsStepRow{600, 224};
constexpr At kPreviewStepRow{600, 284};
constexpr Colour kShownStepGround = 0xF2F2F2;
// My Orders > Upload Manager.
constexpr At kOrderingMyOrdersMenu{215, 8};
constexpr At kUploadManagerItem{257, 72};
// The upload manager's first three rows, one an order.
constexpr At kUploadManagerFirstRow{600, 314};
constexpr At kUploadManagerSecondRow{600, 410};
constexpr At kUploadManagerThirdRow{600, 506};
// The part of the screen the wall and its canvases are shown in.
constexpr platform::Rect kWallArea{430, 210, 740, 500};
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
    double width; // printed, bleed or wrap included
    double height;
    int dpi;
    int minPages = 0;
    int maxPages = 0;
    double innerBleed = 0;
    double outerBleed = 0;
};

// A canvas of the lab: its face, and its printed size, wrap included.
struct LabCanvas {
    const char* id;
    int faceWidth;
    int faceHeight;
    double wrap;
    double Width() const { return faceWidth + 2 * wrap; }
    double Height() const { return faceHeight + 2 * wrap; }
};
// A portrait photograph of the shoot hangs as the portrait canvas, a landscape one as the wrapped
// landscape canvas.
constexpr LabCanvas kLabCanvases[] = {{kCanvas20x30, 20, 30, 0}, {kCanvas30x20, 30, 20, kCanvasWrap}};

const LabCanvas* CanvasOf(const std::string& productId) {
    for (const auto& canvas : kLabCanvases)
        if (productId == canvas.id)
            return &canvas;
    return nullptr;
}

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
    size.SetValue("innerBleed", offered.innerBleed);
    size.SetValue("outerBleed", offered.outerBleed);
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
    ServeOrderingProduct(service, {kLayflatSize, "10x10 Layflat", "ALBUM", "Layflat", 20 + 2 * kAlbumBleed,
                                   10 + 2 * kAlbumBleed, kAlbumDpi, 2, 40, 0, kAlbumBleed});
    ServeOrderingProduct(service, {kLinenCover, "Linen 10x10", "ALBUMCOVER", "Layflat", 10, 10, kAlbumDpi});
    service.AddProductLink("ALBUMCOVER", kLayflatSize, kLinenCover);
    for (const auto& canvas : kLabCanvases) {
        const std::string name =
            "Canvas " + std::to_string(canvas.faceWidth) + "x" + std::to_string(canvas.faceHeight);
        ServeOrderingProduct(service, {canvas.id, name.c_str(), "CANVAS", "Canvas", canvas.Width(),
                                       canvas.Height(), kCanvasDpi, 0, 0, canvas.wrap, canvas.wrap});
    }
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
        EXPECT_EQ(spread.Value("dpi").ToInt64(), kAlbumDpi);
        EXPECT_EQ(spread.Value("width").ToInt64(), i == 0 ? kCoverPixels : kSpreadWidthPixels);
        EXPECT_EQ(spread.Value("height").ToInt64(), i == 0 ? kCoverPixels : kSpreadHeightPixels);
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

// The EXIF orientation a viewer would turn the picture by: 1 (upright) when the file has none.
int ExifOrientation(const testsupport::JpegContents& jpeg) {
    for (const auto& segment : jpeg.app1) {
        // Past the APP1 marker and length: "Exif\0\0", then the TIFF block.
        const auto at = segment.find(std::string("Exif\0\0", 6));
        if (at == std::string::npos || segment.size() < at + 14)
            continue;
        const std::string tiff = segment.substr(at + 6);
        const bool little = tiff[0] == 'I';
        const auto read = [&](std::size_t offset, int bytes) {
            unsigned value = 0;
            for (int i = 0; i < bytes; ++i) {
                const auto byte = static_cast<unsigned char>(tiff.at(offset + (little ? bytes - 1 - i : i)));
                value = value << 8 | byte;
            }
            return value;
        };
        const std::size_t ifd = read(4, 4);
        const unsigned entries = read(ifd, 2);
        for (unsigned e = 0; e < entries; ++e)
            if (read(ifd + 2 + 12 * e, 2) == 0x0112)
                return static_cast<int>(read(ifd + 2 + 12 * e + 8, 2));
    }
    return 1;
}

// What a lab's printer reads from a print file beside its pixels: its resolution in dots per inch,
// its colour profile (sRGB, as the program writes print files) and no turn left to a viewer.
void CheckPrintFileTags(const testsupport::JpegContents& jpeg, int dpi) {
    EXPECT_EQ(jpeg.densityUnit, 1) << "the resolution is not in dots per inch";
    EXPECT_EQ(jpeg.xDensity, dpi);
    EXPECT_EQ(jpeg.yDensity, dpi);
    EXPECT_NE(jpeg.iccProfile.find("sRGB"), std::string::npos) << "no sRGB profile in the print file";
    EXPECT_EQ(ExifOrientation(jpeg), 1) << "the print file is not stored upright";
}

double Field(const testsupport::OrderServiceDouble::StoredFile& file, const std::string& name) {
    return std::stod(file.Fields.at(name));
}

// The line of the order with the product, by the id the service gave it.
std::string LineOf(const std::map<std::string, std::string>& lines, const std::string& product) {
    for (const auto& [id, lineProduct] : lines)
        if (lineProduct == product)
            return id;
    return {};
}

// The page of the planner's tile `index` (the cover first, then the spreads in album order,
// three to a row), found on the screen near where the grid puts it, from the middle of each side
// inward past the planner's white ground and the tile's shadow: the page starts at its frame's
// top and left lines (which its photographs cover) and ends before its right and bottom ones.
std::optional<platform::Rect> TileOnScreen(const Picture& planner, int index) {
    const At corner{kFirstTile.x + index % 3 * kTileStepX, kFirstTile.y + index / 3 * kTileStepY};
    const auto outside = [&](int x, int y) {
        const Colour p = planner.Pixel(x, y);
        for (const Colour ground : {0xFFFFFFu, 0xF8F8F8u, 0xF0F0F0u, 0xD8D8D8u})
            if (Near(p, ground, 3))
                return true;
        return false;
    };
    const int middleX = corner.x + kTileStepX / 2 - 25;
    const int middleY = corner.y + kTileStepY / 2 - 25;
    int left = corner.x - 12;
    while (left < middleX && outside(left, middleY))
        ++left;
    int right = corner.x + kTileStepX - 40;
    while (right > middleX && outside(right, middleY))
        --right;
    int top = corner.y - 12;
    while (top < middleY && outside(middleX, top))
        ++top;
    int bottom = corner.y + kTileStepY - 30;
    while (bottom > middleY && outside(middleX, bottom))
        --bottom;
    if (left >= middleX || right <= middleX || top >= middleY || bottom <= middleY)
        return std::nullopt;
    return platform::Rect{left, top, right - left, bottom - top};
}

// A delivered file checked against what the screen showed of it; what the comparison found goes
// to the output, beside the journey's timings.
void CheckShown(const std::string& name, const testsupport::DeliveredFile& file,
                const testsupport::ExpectedDelivery& expected) {
    const auto result = testsupport::Delivers(file, expected);
    EXPECT_TRUE(result) << "the file does not show what the screen showed";
    std::printf("%s against the screen: %s\n", name.c_str(), result.message());
}

// The album's order: its size and its cover, one each, described by the album's name; the cover
// and the five spreads uploaded as print files at the size's 150 dots per inch, each spread with
// its bleed's pixels on every outer edge, showing what the planner showed of it (the front cover
// the right-hand square of the cover's tile). The cover belongs to the cover's line as page 0,
// the spreads to the album's line as pages 1 to 5 in album order; a file names its own pixels.
void CheckTheAlbumOrder(const testsupport::OrderServiceDouble& service, const std::string& order,
                        const Picture& planner) {
    SCOPED_TRACE("the album's order");
    EXPECT_EQ(service.OrderLines(order),
              (std::vector<std::pair<std::string, int>>{{kLayflatSize, 1}, {kLinenCover, 1}}));
    EXPECT_EQ(service.OrderMeta(order),
              (std::map<std::string, std::string>{{"Description", "Smith Wedding"}}));
    const auto lines = service.LineProducts(order);
    const std::string albumLine = LineOf(lines, kLayflatSize);
    const std::string coverLine = LineOf(lines, kLinenCover);
    ASSERT_FALSE(albumLine.empty() || coverLine.empty());
    const auto files = service.Files(order);
    std::vector<std::string> names;
    int spread = 0;
    for (const auto& [name, file] : files) {
        names.push_back(name);
        SCOPED_TRACE(name);
        const auto jpeg = testsupport::ReadJpeg(file.Bytes);
        ASSERT_TRUE(jpeg) << "not a JPEG file";
        const bool cover = name == "Cover.jpg";
        EXPECT_EQ(jpeg->width, cover ? kCoverPixels : kSpreadWidthPixels);
        EXPECT_EQ(jpeg->height, cover ? kCoverPixels : kSpreadHeightPixels);
        EXPECT_EQ(file.Fields.at("width"), std::to_string(jpeg->width));
        EXPECT_EQ(file.Fields.at("height"), std::to_string(jpeg->height));
        CheckPrintFileTags(*jpeg, kAlbumDpi);
        const auto tile = TileOnScreen(planner, cover ? 0 : (std::stoi(name) + 1) / 2);
        ASSERT_TRUE(tile) << "no tile of the page on the planner";
        const auto delivered = testsupport::ParseDeliveredFile(file.Bytes);
        ASSERT_TRUE(delivered);
        // The front cover is the right-hand square of its tile, whose left edge meets the back
        // cover's grey: compared without its outermost two pixels, as the file without the
        // same share of its own.
        constexpr int kCoverEdge = 2;
        const int coverFileEdge = kCoverEdge * kCoverPixels / tile->Height;
        testsupport::ExpectedDelivery shown{
            .shows = testsupport::Cropped(
                planner,
                cover ? platform::Rect{tile->Right() - tile->Height + kCoverEdge, tile->Top + kCoverEdge,
                                       tile->Height - 2 * kCoverEdge, tile->Height - 2 * kCoverEdge}
                      : *tile),
            .area = cover ? std::optional<platform::Rect>({coverFileEdge, coverFileEdge,
                                                           kCoverPixels - 2 * coverFileEdge,
                                                           kCoverPixels - 2 * coverFileEdge})
                          : std::nullopt,
            .size = {jpeg->width, jpeg->height},
            .dpi = kAlbumDpi};
        // A tile a few hundred pixels wide, its edge a pixel either way, drawn from the
        // photographs' proxies: a band a pixel or two wide there may come out a pixel wider or
        // narrower than in the file, which one small tile of the comparison sees; another page
        // or a missing photograph moves the whole. The cover's square, smaller still, shows its
        // photograph from the thumbnail the project file stores, as the project opened afresh
        // does, a little softer than the file.
        shown.tolerance = {.mean = cover ? 7.0 : 6.0, .tile = 64, .shape = 0.02};
        CheckShown(name, *delivered, shown);
        EXPECT_EQ(file.Fields.at("orderItemId"), cover ? coverLine : albumLine);
        EXPECT_EQ(file.Fields.at("pageNumber"), std::to_string(cover ? 0 : ++spread));
        // A print file is the whole spread: no place within a layout of its own.
        for (const char* placement : {"posX", "posY", "posWidth", "posHeight", "cropX", "cropY", "cropWidth",
                                      "cropHeight", "layoutWidth", "layoutHeight"})
            EXPECT_EQ(Field(file, placement), 0) << placement;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"001-002.jpg", "003-004.jpg", "005-006.jpg", "007-008.jpg",
                                               "009-010.jpg", "Cover.jpg"}));
}

// The gallery's order: one line a canvas on the wall, each of one of the lab's canvases, more
// than one of them; and one file a canvas, named by its wall, its piece and its face, at the
// canvases' 100 dots per inch. Each file belongs to the line of its own canvas, whose face its
// name gives and whose printed size, wrap included, its pixels have; its page number is its
// piece's, and its crop and position place the canvas's face and its whole print on the wall as
// the saved wall has it, as fractions of the canvases' bounds; its face shows what the wall
// showed of the canvas (`shown`, where `onScreen` holds the canvases' faces, in any order).
void CheckTheGalleryOrder(const testsupport::OrderServiceDouble& service, const std::string& order,
                          const std::vector<journey::SavedCanvas>& wall, const Picture& shown,
                          const std::vector<platform::Rect>& onScreen) {
    SCOPED_TRACE("the gallery's order");
    const auto lines = service.LineProducts(order);
    ASSERT_EQ(lines.size(), wall.size()) << "one line a canvas";
    for (const auto& [product, quantity] : service.OrderLines(order)) {
        EXPECT_TRUE(CanvasOf(product)) << product;
        EXPECT_EQ(quantity, 1);
    }
    double left = wall.at(0).left;
    double top = wall.at(0).top;
    double right = left;
    double bottom = top;
    std::set<std::string> products;
    for (const auto& canvas : wall) {
        left = std::min(left, canvas.left);
        top = std::min(top, canvas.top);
        right = std::max(right, canvas.left + canvas.width);
        bottom = std::max(bottom, canvas.top + canvas.height);
        products.insert(canvas.productId);
    }
    EXPECT_GT(products.size(), 1u) << "the wall's canvases are all of one size";
    const auto files = service.Files(order);
    EXPECT_EQ(files.size(), wall.size());
    int piece = 0;
    constexpr double kClose = 1e-6;
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        int width = 0;
        int height = 0;
        char expected[64];
        ++piece;
        ASSERT_EQ(std::sscanf(name.c_str(), "Wall001-Piece%*03d-%dx%d.jpg", &width, &height), 2);
        std::snprintf(expected, sizeof expected, "Wall001-Piece%03d-%dx%d.jpg", piece, width, height);
        EXPECT_EQ(name, expected);
        EXPECT_EQ(file.Fields.at("pageNumber"), std::to_string(piece));
        const auto line = lines.find(file.Fields.at("orderItemId"));
        ASSERT_NE(line, lines.end()) << "the file names no line of its order";
        const LabCanvas* product = CanvasOf(line->second);
        ASSERT_TRUE(product) << "not a canvas of the lab";
        EXPECT_EQ(width, product->faceWidth) << "the file is not of its line's canvas";
        EXPECT_EQ(height, product->faceHeight) << "the file is not of its line's canvas";
        const auto& canvas = wall.at(static_cast<std::size_t>(piece - 1));
        EXPECT_TRUE(EqualsIgnoringCase(canvas.productId, line->second))
            << "the line is not of the wall's canvas";
        EXPECT_NEAR(canvas.width, product->faceWidth, kClose);
        EXPECT_NEAR(canvas.height, product->faceHeight, kClose);

        const auto jpeg = testsupport::ReadJpeg(file.Bytes);
        ASSERT_TRUE(jpeg) << "not a JPEG file";
        EXPECT_EQ(jpeg->width, static_cast<int>(product->Width() * kCanvasDpi)) << "the wrap's pixels";
        EXPECT_EQ(jpeg->height, static_cast<int>(product->Height() * kCanvasDpi)) << "the wrap's pixels";
        EXPECT_EQ(file.Fields.at("width"), std::to_string(jpeg->width));
        EXPECT_EQ(file.Fields.at("height"), std::to_string(jpeg->height));
        CheckPrintFileTags(*jpeg, kCanvasDpi);
        // The canvases lie left to right on the screen as on the wall: the face seen where this
        // piece's canvas is takes the same place among the faces shown.
        const auto rank = [](std::vector<double> values, double value) {
            std::sort(values.begin(), values.end());
            return std::lower_bound(values.begin(), values.end(), value) - values.begin();
        };
        std::vector<double> lefts;
        for (const auto& hung : wall)
            lefts.push_back(hung.left);
        std::vector<double> screenLefts;
        for (const auto& area : onScreen)
            screenLefts.push_back(area.Left);
        ASSERT_EQ(screenLefts.size(), lefts.size()) << "not every canvas was seen hung";
        const auto place = rank(lefts, canvas.left);
        const auto seen = std::find_if(onScreen.begin(), onScreen.end(), [&](const platform::Rect& area) {
            return rank(screenLefts, area.Left) == place;
        });
        ASSERT_NE(seen, onScreen.end());
        // What changed when the canvas was hung is its face and its shadow, three pixels wide
        // round it. The face is compared without its outermost screen pixels, where the canvas's
        // edge is drawn, with the same part of the file's face, inside its wrap.
        constexpr int kShadow = 3;
        const platform::Rect onWall{seen->Left + kShadow, seen->Top + kShadow, seen->Width - 2 * kShadow,
                                    seen->Height - 2 * kShadow};
        constexpr int kEdge = 2;
        const double filePerScreen = product->faceWidth * kCanvasDpi / static_cast<double>(onWall.Width);
        const int wrap = static_cast<int>(product->wrap * kCanvasDpi);
        const int fileEdge = static_cast<int>(kEdge * filePerScreen);
        const auto delivered = testsupport::ParseDeliveredFile(file.Bytes);
        ASSERT_TRUE(delivered);
        testsupport::ExpectedDelivery face{
            .shows = testsupport::Cropped(shown, {onWall.Left + kEdge, onWall.Top + kEdge,
                                                  onWall.Width - 2 * kEdge, onWall.Height - 2 * kEdge}),
            .area = platform::Rect{wrap + fileEdge, wrap + fileEdge,
                                   product->faceWidth * kCanvasDpi - 2 * fileEdge,
                                   product->faceHeight * kCanvasDpi - 2 * fileEdge},
            .dpi = kCanvasDpi};
        // A canvas the wall shows a hundred pixels wide, its face placed within a pixel (about
        // 1%) of where the file has it, which moves every edge of the photographs' marks: a
        // crop shifted by 4% differs twice as much.
        face.tolerance = {.comparedSide = 64, .mean = 13, .tile = 80, .shape = 0.04};
        CheckShown(name, *delivered, face);

        const double layoutWidth = Field(file, "layoutWidth");
        const double layoutHeight = Field(file, "layoutHeight");
        EXPECT_NEAR(layoutWidth, right - left, kClose);
        EXPECT_NEAR(layoutHeight, bottom - top, kClose);
        EXPECT_NEAR(Field(file, "cropX") * layoutWidth, canvas.left - left, kClose);
        EXPECT_NEAR(Field(file, "cropY") * layoutHeight, canvas.top - top, kClose);
        EXPECT_NEAR(Field(file, "cropWidth") * layoutWidth, canvas.width, kClose);
        EXPECT_NEAR(Field(file, "cropHeight") * layoutHeight, canvas.height, kClose);
        EXPECT_NEAR(Field(file, "posX") * layoutWidth, canvas.left - left - product->wrap, kClose);
        EXPECT_NEAR(Field(file, "posY") * layoutHeight, canvas.top - top - product->wrap, kClose);
        EXPECT_NEAR(Field(file, "posWidth") * layoutWidth, product->Width(), kClose);
        EXPECT_NEAR(Field(file, "posHeight") * layoutHeight, product->Height(), kClose);
    }
}

// The upload status the order's manifest holds, and its error: what the upload manager shows and
// what survives the program's end; -1 while there is no manifest.
std::pair<int, std::string> ManifestStatus(const testsupport::TempHome& home, const std::string& order) {
    const auto file = home.AppData() / "Orders" / order / "manifest.json";
    if (!std::filesystem::exists(file))
        return {-1, {}};
    try {
        const auto manifest = platform::JSONItem::Parse(testsupport::ReadFile(file));
        return {static_cast<int>(manifest.Value("uploadStatus").ToInt64()), manifest.Value("error").ToText()};
    } catch (const std::exception&) {
        return {-1, {}}; // being written
    }
}

// The row of the upload manager (at kUploadManagerShown) whose status is the red "Failed Upload".
std::optional<int> FailedRow(const Picture& screen) {
    for (int row = 0; row < 4; ++row) {
        const int top = kUploadManagerShown.y + kUploadRowsTop + row * kUploadRowStep;
        for (int y = top; y < top + kUploadRowStep - 1; ++y)
            for (int x = kUploadManagerShown.x + 40; x < kUploadManagerShown.x + 440; ++x)
                if (Near(screen.Pixel(x, y), 0xFF0000, 60))
                    return row;
    }
    return std::nullopt;
}

// The bounding box of what changed between the two screens inside the area, by more than a
// faint change: what was drawn there anew (a canvas hung, with its shadow); nothing when nothing
// changed.
std::optional<platform::Rect> ChangedArea(const Picture& before, const Picture& after, platform::Rect area) {
    int left = area.Right();
    int top = area.Bottom();
    int right = area.Left - 1;
    int bottom = area.Top - 1;
    for (int y = area.Top; y < area.Bottom(); ++y)
        for (int x = area.Left; x < area.Right(); ++x)
            if (!Near(before.Pixel(x, y), after.Pixel(x, y), 12)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < left)
        return std::nullopt;
    return platform::Rect{left, top, right - left, bottom - top};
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
    // The pictures of every failed comparison of a delivered file, beside the screenshots.
    const struct KeepComparisons {
        explicit KeepComparisons(const std::filesystem::path& folder) {
            ::setenv("ORVIX_COMPARED_PICTURES", folder.c_str(), 1);
        }
        ~KeepComparisons() { ::unsetenv("ORVIX_COMPARED_PICTURES"); }
    } comparisons{screens / "compared"};
    // Kept however the journey ends.
    const struct KeepOnExit {
        std::function<void()> keep;
        ~KeepOnExit() { keep(); }
    } record{[&] { KeepTheServiceRecord(server, screens); }};
    // An order whose upload stopped at a file: its manifest keeps it failed with the service's
    // reason, the upload manager shows it failed in red, and its retry sends the files the service
    // does not hold yet, until the order is uploaded.
    const auto RetryTheFailedOrder = [&](const std::string& order, std::size_t files,
                                         const std::string& reason, const std::string& shot) {
        const auto start = std::chrono::steady_clock::now();
        while (ManifestStatus(home, order).first != 3 && Seconds(start) < 60)
            Pause(500ms);
        const auto [status, error] = ManifestStatus(home, order);
        ASSERT_EQ(status, 3) << "the upload did not end failed" << Why();
        EXPECT_EQ(error, reason) << "the order does not keep the service's reason";
        EXPECT_LT(service.Files(order).size(), files) << "a failed order's files all reached the service";
        service.StopRefusing(kRefusedSpread);
        testsupport::RunProgram({"xdotool", "search", "--name", kUploadManagerTitle, "windowmove",
                                 std::to_string(kUploadManagerShown.x),
                                 std::to_string(kUploadManagerShown.y)});
        // Moved, the window is drawn where it now is, its rows red when failed.
        const auto failed =
            desktop.WaitForScreen([](const Picture& screen) { return FailedRow(screen).has_value(); }, 10s);
        if (shot == "6-album-upload")
            GuideWindowShot(shot + "-failed", "upload-failed", kUploadManagerTitle);
        else
            Shot(shot + "-failed");
        const auto row = FailedRow(*failed);
        ASSERT_TRUE(row) << "the upload manager does not show the order failed" << Why();
        Click({kUploadManagerShown.x + kRowRetry.x,
               kUploadManagerShown.y + kRowRetry.y + *row * kUploadRowStep});
        const auto retried = std::chrono::steady_clock::now();
        while ((service.Files(order).size() < files || ManifestStatus(home, order).first != 2) &&
               Seconds(retried) < 60)
            Pause(500ms);
        Shot(shot + "-retried");
        EXPECT_EQ(service.Files(order).size(), files) << "the retry did not send the rest" << Why();
        EXPECT_EQ(ManifestStatus(home, order), (std::pair<int, std::string>{2, ""}));
    };
    journey::WriteShoot(ShootFolder(), kOrderingShootSize, true);
    Mark("new project");
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    // The catalogue sync starts once the service answered its health check; the album and
    // gallery wizards offer its partner lab once it has replaced the built-in catalogue.
    const auto syncStart = std::chrono::steady_clock::now();
    while (service.SyncPackages() == 0 && Seconds(syncStart) < 20)
        Pause(200ms);
    ASSERT_EQ(service.SyncPackages(), 1u) << "the catalogue was not synced" << Why();
    ASSERT_TRUE(WaitForLogLine("The built-in print-lab catalogue was replaced by the service's", 30s))
        << "the synced catalogue was not taken" << Why();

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
    ClickAndWait(kWizardNext);
    Shot("4-wizard-labs");
    ClickAndWait(kFirstWizardTile); // the partner lab
    ClickAndWait(kWizardNext);
    ClickAndWait(ListRow(1)); // its book line "Layflat"
    ClickAndWait(kWizardNext);
    ClickAndWait(kFirstWizardTile); // 10x10 Layflat
    Shot("4-wizard-size");
    ClickAndWait(kWizardNext);
    ClickAndWait(kFirstWizardTile); // its linen cover
    Shot("4-wizard-cover");
    NameAndCreateTheAlbum("Smith Wedding");
    DesignAutomatically(10);
    // What the planner shows of every page: what its print file must show.
    const auto planner = Capture("4-planner-pages");

    Mark("Photoshop export");
    ClickAndWait(kExportIcon);
    Shot("5-export-panel");
    ClickAndWait(kExportToPsd);
    Shot("5-psd-wizard");
    Click(kPsdUseAlbumName);
    Click(kPsdDpi);
    desktop.Key("ctrl+a");
    desktop.Type("150");
    GuideShot("5-psd-options", "photoshop-export", kWizardArea);
    ClickAndWait(kPsdNext);
    GuideShot("5-psd-export-step", "photoshop-export-step", kWizardArea);
    Click(kPsdNext); // Create PSDs: the manifest, the page images and the script
    // Photoshop is no part of this system: once the files are written, the program says it
    // cannot run the script, and logs it.
    ExpectLoggedError("AlbumImportBin.jsx");
    const auto notRun = desktop.WaitForScreen(
        [&](const Picture& screen) { return MostlyMessageGround(screen, kScriptMessage); }, 120s);
    Shot("5-psd-script-not-run");
    ASSERT_TRUE(notRun && MostlyMessageGround(*notRun, kScriptMessage))
        << "no message once the Photoshop files were written" << Why();
    desktop.Key("Return");
    WaitForColour(kScriptMessage, 0xFFFFFF);
    // The message's Return ends the wizard with it; the close box is pressed in case it stayed.
    Click(kWizardClose);
    WaitForStill();
    Shot("5-psd-closed");
    Mark("album order");
    ClickAndWait(kExportIcon);
    ClickAndWait(kOrderAlbum);
    // Nobody is signed in on a fresh installation: the order asks for the account first.
    GuideShot("6-sign-in", "sign-in", kSignInPanel);
    Click(kSignInEmail);
    desktop.Type(kAccountEmail);
    Click(kSignInPassword);
    desktop.Type(kAccountPassword);
    const auto signIn = desktop.Screen();
    Click(kLogInNow);
    const auto signInStart = std::chrono::steady_clock::now();
    while (service.SignIns() == 0 && Seconds(signInStart) < 30)
        Pause(200ms);
    WaitForAnswer(*signIn);
    GuideShot("6-order-review", "album-order-review", kOrderAlbumWizard);
    EXPECT_EQ(service.SignIns(), 1u) << "the account did not sign in" << Why();
    // The verification and the print files run on their own, then the upload step waits.
    Click(kOrderWizardNext);
    const auto uploadStep = WaitForColour(kPrintFilesStepDone, 0xB3B3B3, 60s);
    GuideShot("6-order-upload-step", "album-order-upload", kOrderAlbumWizard);
    ASSERT_TRUE(Near(uploadStep->Pixel(kPrintFilesStepDone.x, kPrintFilesStepDone.y), 0xB3B3B3))
        << "the order wizard did not reach its upload step" << Why();
    // The service refuses one of the spreads the first time it comes.
    service.RefuseFile(kRefusedSpread, kRefusal);
    Click(kOrderWizardNext); // Upload
    ASSERT_TRUE(desktop.WaitForWindow(kUploadManagerTitle, 10s)) << "no upload manager" << Why();
    const auto albumOrders = service.CreatedOrders();
    ASSERT_EQ(albumOrders.size(), 1u) << Why();
    ExpectLoggedError("OrderUploadService | Could not upload order: " +
                      std::to_string(service.OrderNumber(albumOrders[0])));
    RetryTheFailedOrder(albumOrders[0], 6, kRefusal, "6-album-upload");
    if (HasFatalFailure())
        return;
    // Uploaded, the order waits for the user's checkout.
    const auto checkout = std::chrono::steady_clock::now();
    while (service.Status(albumOrders[0]) != "PENDING" && Seconds(checkout) < 30)
        Pause(200ms);
    Shot("6-upload-manager");
    // The upload manager stays open beside the designers, moved aside as a user would drag it.
    const auto managerShown = desktop.Screen();
    testsupport::RunProgram({"xdotool", "search", "--name", kUploadManagerTitle, "windowmove",
                             std::to_string(kUploadManagerAside.x), std::to_string(kUploadManagerAside.y)});
    WaitForAnswer(*managerShown);

    Mark("wall gallery");
    ClickAndWait(kOrderingGalleryModule);
    ClickAndWait(kOrderingNewGallery);
    const auto galleryType = Capture("7-gallery-wizard-type");
    EXPECT_TRUE(Near(galleryType->Pixel(kOrvixDirectChoice.x, kOrvixDirectChoice.y), kChosenChoice, 20))
        << "the new gallery does not start on Orvix Direct";
    ClickAndWait(kWizardNext);
    Shot("7-gallery-wizard-labs");
    ClickAndWait(kFirstWizardTile);
    ClickAndWait(kWizardNext);
    Shot("7-gallery-wizard-next");
    Click(kGalleryNameField);
    desktop.Type("Smith living room");
    Shot("7-gallery-wizard-review");
    ClickAndWait(kWizardNext, 30s);
    const auto emptyWall = Capture("7-new-gallery");

    Mark("photographs on the wall");
    // The first three photographs of the film strip, a landscape, a portrait and a landscape one,
    // dragged onto the wall one by one, each where the wall is still bare: each hangs as the lab's
    // canvas of its own shape, the landscape ones wrapped. Where each shows is what changed.
    const At drops[] = {kOrderingWall, {kOrderingWall.x - 246, 360}, {kOrderingWall.x + 244, 360}};
    auto before = emptyWall;
    std::vector<platform::Rect> hung;
    for (int i = 0; i < 3; ++i) {
        const At photo{kFirstFilmStripPhoto.x + i * kOrderingFilmStripStep, kFirstFilmStripPhoto.y};
        const At drop = drops[i];
        ClickAndWait(photo);
        const auto chosen = desktop.Screen();
        desktop.Drag(photo.x, photo.y, drop.x, drop.y);
        WaitForAnswer(*chosen);
        const auto after = Capture("7-canvases-hung-" + std::to_string(i + 1));
        const auto canvas = ChangedArea(*before, *after, kWallArea);
        ASSERT_TRUE(canvas) << "photograph " << i + 1 << " did not hang" << Why();
        hung.push_back(*canvas);
        before = after;
    }
    EXPECT_GT(MeanDifference(*emptyWall, *before, 430, 210, 740, 500), 3)
        << "no canvases on the wall" << Why();
    const auto wallShown = before;

    Mark("gallery order, cancelled");
    // Rooms, preview, then the verification and the image files run on their own and the upload
    // step waits. The photographer closes the wizard there: the order goes, with its files.
    // Each step is gone on from once the wizard shows it: on a busy machine the wizard can still
    // be drawing the step before when the screen first holds still.
    const auto OrderTheGallery = [&](const std::string& shot) {
        ClickAndWait(kOrderGallery);
        const auto rooms = WaitForColour(kRoomsStepRow, kShownStepGround);
        Shot(shot + "-rooms");
        ASSERT_TRUE(Near(rooms->Pixel(kRoomsStepRow.x, kRoomsStepRow.y), kShownStepGround))
            << "the gallery order wizard does not show its rooms" << Why();
        ClickAndWait(kWizardNext);
        const auto preview = WaitForColour(kPreviewStepRow, kShownStepGround);
        Shot(shot + "-preview");
        ASSERT_TRUE(Near(preview->Pixel(kPreviewStepRow.x, kPreviewStepRow.y), kShownStepGround))
            << "the gallery order wizard did not go on to its preview" << Why();
        Click(kWizardNext);
        // The image files written, the program says so, naming their colour profile, over the
        // wizard.
        const auto filesNotice = WaitForMessage(60s);
        Shot(shot + "-files-written");
        EXPECT_TRUE(MessageBoxShown()) << "no message once the order's image files were written" << Why();
        desktop.Key("Return");
        const auto uploadStep = WaitForColour(kImageFilesStepDone, 0xB3B3B3, 60s);
        Shot(shot + "-upload-step");
        ASSERT_TRUE(Near(uploadStep->Pixel(kImageFilesStepDone.x, kImageFilesStepDone.y), 0xB3B3B3))
            << "the gallery order wizard did not reach its upload step" << Why();
    };
    OrderTheGallery("8-gallery-order-cancelled");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(service.CreatedOrders().size(), 2u) << Why();
    const auto cancelledOrder = service.CreatedOrders()[1];
    const auto cancelledFolder = home.AppData() / "Orders" / cancelledOrder;
    EXPECT_TRUE(std::filesystem::exists(cancelledFolder)) << "the order's files were not written";
    const auto closed = ClickAndWait(kWizardClose);
    Shot("8-gallery-order-closed");
    // The wall comes back as it was before the order, with no question or message over it.
    EXPECT_LT(MeanDifference(*wallShown, *closed, 430, 210, 740, 500), 1)
        << "the wall is not shown as before the order" << Why();
    const auto cancelStart = std::chrono::steady_clock::now();
    while (service.Status(cancelledOrder) != "CANCELLED" && Seconds(cancelStart) < 10)
        Pause(200ms);
    EXPECT_EQ(service.Status(cancelledOrder), "CANCELLED") << "the service still holds the order open";
    EXPECT_TRUE(service.Files(cancelledOrder).empty()) << "a cancelled order's files were uploaded";
    EXPECT_FALSE(std::filesystem::exists(cancelledFolder)) << "the cancelled order's files stay";

    Mark("gallery order");
    // Ordered again; Upload hands the order to the upload manager.
    OrderTheGallery("8-gallery-order");
    if (HasFatalFailure())
        return;
    // The connection of the wall's second piece is cut off on its way.
    service.CutUpload(2);
    Click(kWizardNext); // Upload
    ASSERT_TRUE(desktop.WaitForWindow(kUploadManagerTitle, 10s)) << "no upload manager" << Why();
    const auto orders = service.CreatedOrders();
    ASSERT_EQ(orders.size(), 3u) << Why();
    ExpectLoggedError("OrderUploadService | Could not upload order: " +
                      std::to_string(service.OrderNumber(orders[2])));
    RetryTheFailedOrder(orders[2], service.OrderLines(orders[2]).size(), "", "8-gallery-upload");
    if (HasFatalFailure())
        return;
    const auto galleryCheckout = std::chrono::steady_clock::now();
    while (service.Status(orders[2]) != "PENDING" && Seconds(galleryCheckout) < 30)
        Pause(200ms);
    Shot("8-upload-manager");

    Mark("the upload manager from My Orders");
    Menu(kOrderingMyOrdersMenu, kUploadManagerItem);
    ASSERT_TRUE(desktop.WaitForWindow(kUploadManagerTitle, 10s)) << "no upload manager" << Why();
    const auto managed = desktop.WaitForScreen(
        [](const Picture& screen) { return HasText(screen, kUploadManagerSecondRow); }, 10s);
    GuideWindowShot("9-my-orders-upload-manager", "upload-manager", kUploadManagerTitle);
    // The two orders; the cancelled one is not among them.
    EXPECT_TRUE(HasText(*managed, kUploadManagerFirstRow) && HasText(*managed, kUploadManagerSecondRow))
        << "the upload manager lists fewer than the two orders";
    EXPECT_FALSE(HasText(*managed, kUploadManagerThirdRow)) << "the upload manager lists the cancelled order";
    const double journeySeconds = Seconds(testStart);

    Mark("checks on the service's side");
    SaveTheProject();
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();
    const auto walls = journey::ReadSavedWalls(ProjectFile());
    ASSERT_FALSE(walls.empty()) << "the gallery has no wall";
    CheckTheAlbumOrder(service, orders[0], *planner);
    CheckTheGalleryOrder(service, orders[2], walls.front(), *wallShown, hung);
    // Each order uploaded whole, the refused spread and the cut-off piece once their retries sent
    // them, no file twice, each then marked as waiting for the user's checkout; the cancelled
    // order marked cancelled, with nothing uploaded.
    EXPECT_EQ(service.UploadCount(), 9u);
    EXPECT_EQ(service.StatusUpdates(), (std::vector<std::string>{"PENDING", "CANCELLED", "PENDING"}));
    EXPECT_EQ(service.Status(orders[0]), "PENDING");
    EXPECT_EQ(service.Status(orders[1]), "CANCELLED");
    EXPECT_EQ(service.Status(orders[2]), "PENDING");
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
