// A wall gallery from a fresh installation: a new project, one camera's card (landscapes, a photograph
// turned half round and portraits stored sideways) added, a gallery made for the built-in lab
// through its wizard (its order button refuses to make it an Orvix Direct gallery while no partner
// lab is known), a photograph of the client's room brought in through the room wizard (a line of
// nearly no length refused, then one dragged along the sofa and its length typed, the box where
// wall art goes dragged over the wall), four photographs dragged from the film strip onto it as
// canvases, laid out anew by a digit key and by a quick design, priced in the client price list
// (My Orders > Product Pricing, one price typed into a row found by the search and saved at once),
// totalled by the wall's pricing, and exported for print (the photographs it enlarges listed
// first): every canvas its own file at the lab's resolution. The test then reads the files and the
// saved project.
#include "JourneyFixture.h"
#include "SavedAlbum.h"
#include "Shoot.h"

#include "app/App.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/Currency.h"
#include "core/types/Guid.h"
#include "core/types/TextCompare.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/pricing/ProductPricingTotalsPanel.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/ProductPricing.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/BuiltInCatalogue.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "support/DeliveredFiles.h"
#include "support/PageRenders.h"
#include "support/RunProgram.h"
#include "support/StorageWiring.h"
#include "support/media/JpegFiles.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace journey;
using platform::Colour;
using platform::Picture;

// The wall's tools above it: Layouts (the quick design picker) and the pricing totals; the picker's
// seventh design (the middle row's third), the totals' Ok and the place of their sum.
constexpr At kGalleryLayouts{875, 189};
constexpr At kSeventhQuickDesign{981, 537};
constexpr At kPricingTotals{1061, 189};
// The wall's tools stand at the right edge of the room's picture: over the built-in room, which is
// narrower than the measured client's room, the totals' button stands further left.
constexpr At kPricingTotalsOverTheBuiltInRoom{1041, 189};
constexpr At kPricingTotalsOk{798, 724};
constexpr At kPricingTotalSum{1000, 634};
// The client price editor and the Product Totals, each in the same panel over the wall.
constexpr platform::Rect kPricingPanel{499, 249, 602, 500};
// My Orders > Product Pricing; the price editor's first row's first tier and its Save.
constexpr At kMyOrdersMenu{215, 8};
constexpr At kProductPricing{252, 119};
constexpr At kFirstTierOne{829, 404};
constexpr At kPricingSave{859, 724};
// The price editor's search field and the size looked for with it, and the price typed there.
constexpr At kPricingSearch{704, 369};
constexpr const char* kSearchedSize = "Canvas 16x20";
constexpr const char* kSearchedPrice = "219.50";
constexpr Currency kSearchedAmount{2195000};
// The top bar's order button (the cart).
constexpr At kOrderIcon{1506, 46};
// The gallery export wizard's Browse for the export folder.
constexpr At kGalleryExportBrowse{1119, 348};
// The export panel's proofer option, below Export for Print.
constexpr At kExportForProofer{1526, 194};
// A point of the module's white ground beside the wall, grey while a wizard dims the screen.
constexpr At kUndimmed{300, 300};
// The room wizard shows the room photograph of 2400 x 1600 pixels scaled by kRoomScale with its
// top left corner at kRoomOrigin; its measuring line starts between the two ends, its box of the
// designable area between the two corners; the field of the length in inches and its Next/Finish.
constexpr At kRoomOrigin{465, 192};
constexpr double kRoomScale = 920.0 / 2400.0;
constexpr At kMeasureStart{771, 396};
constexpr At kMeasureEnd{1078, 396};
constexpr At kAreaTopLeft{695, 296};
constexpr At kAreaBottomRight{1155, 499};
constexpr At kLengthInInches{858, 891};
constexpr At kRoomWizardNext{1319, 973};

// The room photograph: a flat wall over a wooden floor, a window on the right, and a sofa seven
// feet wide standing on the floor, in pixels of the 2400 x 1600 picture.
constexpr Colour kRoomWall = 0xCFC2A5;
constexpr int kSofaLeft = 700;
constexpr int kSofaRight = 1600;
constexpr int kSofaTop = 1000;
constexpr int kSofaInches = 84;
constexpr int kFloorTop = 1250;
// Where wall art goes: above the sofa, 65 by 37 inches.
constexpr int kAreaLeft = 800;
constexpr int kAreaRight = 1500;
constexpr int kAreaTop = 500;
constexpr int kAreaBottom = 900;

constexpr At OnRoom(int x, int y) {
    return At{kRoomOrigin.x + static_cast<int>(x * kRoomScale + 0.5),
              kRoomOrigin.y + static_cast<int>(y * kRoomScale + 0.5)};
}

// The four photographs hung: the card's third to sixth, one of each way a camera stores them.
constexpr int kFirstHung = 3;
constexpr int kHungCount = 4;

// Whether one of the program's message boxes stands in the middle of the screen (a long one reaches
// above the first point, a short one covers the second).
bool MessageShown(const Picture& screen) {
    return MostlyMessageGround(screen, {800, 345}) || MostlyMessageGround(screen, {800, 420});
}

// Whether a message box stands over the export wizard's room list: the list's grey gives way to
// the box's ground down the middle of the screen.
bool PhotoListShown(const Picture& screen) {
    int ground = 0;
    // Exactly the box's ground: the wizard's own pages are a shade lighter.
    for (int y = 300; y < 650; y += 2)
        ground += Near(screen.Pixel(800, y), kMessageGround, 1);
    return ground > 40;
}

// A canvas of the saved wall: its product and the photograph it shows, with what its print file
// should show: the canvas put together from the photograph as its frame crops it.
struct HungCanvas {
    std::string sizeName;
    double width = 0;
    double height = 0;
    int dpi = 0;
    std::string imageName;
    Currency tierOne;
    std::shared_ptr<platform::Picture> shows;
    // Where its photograph's crop lies: (0.5, 0.5) until a pan moves it.
    double centreX = 0.5;
    double centreY = 0.5;
};

struct SavedWall {
    std::string lab;
    double roomWidth = 0;
    double segmentLength = 0;
    std::vector<HungCanvas> canvases;
    // The sum the wall's pricing totals show for it.
    std::string total;
    // The stored tier 1 price of the size typed while searching.
    Currency searchedPrice;
};

// The gallery of the saved project, read as the program reads it, with the prices stored for its
// canvases' products.
SavedWall ReadSavedWall(const std::filesystem::path& projectFile) {
    SavedWall saved;
    App app{testsupport::Connections()};
    app.Register();
    auto& projects = ProjectManager::Instance();
    if (!projects.Open(platform::FolderItem(projectFile), true)) {
        ADD_FAILURE() << "the project file cannot be opened";
        return saved;
    }
    const auto& galleries =
        projects.SubProjectList().Map()[static_cast<std::int32_t>(GlobalDefs::EnumSubProjects::Gallery)];
    if (galleries.empty()) {
        ADD_FAILURE() << "the project holds no gallery";
        return saved;
    }
    projects.LoadSubProject(galleries.front());
    const auto gallery = std::dynamic_pointer_cast<GD::Data::GalleryData>(projects.CurrentGallery());
    if (!gallery || gallery->Walls.empty() || !gallery->Walls.front()) {
        ADD_FAILURE() << "the gallery cannot be loaded";
        return saved;
    }
    auto& settings = SettingsManager::Instance();
    if (const auto lab = gallery->Company(settings))
        saved.lab = lab->Name;
    const auto& wall = gallery->Walls.front();
    if (const auto room = wall->WallTemplate()) {
        saved.roomWidth = room->Width();
        saved.segmentLength = room->SegmentLength();
    }
    for (const auto& frame : wall->Children()) {
        HungCanvas canvas;
        if (const auto size = settings.GetCanvasSize(frame->SizeId(), false)) {
            canvas.sizeName = size->Name;
            canvas.width = size->FrontWidthInches();
            canvas.height = size->FrontHeightInches();
            canvas.dpi = size->Dpi();
        }
        if (const auto pricing = settings.GetProductPricing(frame->SizeId()))
            canvas.tierOne = pricing->Tier1;
        if (const auto page = frame->Content()) {
            std::vector<std::shared_ptr<Image>> images;
            page->MarshallImages(images);
            for (const auto& item : page->Children())
                if (const auto zone = std::dynamic_pointer_cast<DropZone>(item);
                    zone && !zone->ImageFrames().empty()) {
                    canvas.centreX = zone->ImageFrames().front()->CenterX();
                    canvas.centreY = zone->ImageFrames().front()->CenterY();
                }
            if (!images.empty() && images.front()) {
                const auto& image = *images.front();
                canvas.imageName = image.FileName();
                // Its own pixels, upright, as the card holds them.
                if (!image.Proxy())
                    if (const auto read =
                            ImageHelper::ReadPhotoFile(platform::FolderItem(image.FolderPath())))
                        images.front()->SetProxy(read->Proxy);
            }
            canvas.shows = testsupport::PageFromItsPhotographs(page, 2 * testsupport::kComparedSide);
        }
        saved.canvases.push_back(canvas);
    }
    for (const auto& size : BuiltInCatalogue::WallArtSizes())
        if (size.name == kSearchedSize)
            if (const auto pricing = settings.GetProductPricing(Guid(size.id)))
                saved.searchedPrice = pricing->Tier1;
    const ProductPricingTotalsPanel totals(wall, gallery->Company(settings), settings);
    saved.total = totals.TotalAmountLabel()->Text();
    return saved;
}

// A point in the middle of a canvas the wall shows on `hung` and not on `empty`: the middle of the
// widest run of changed pixels across the wall, and of the run down through it.
std::optional<At> InsideACanvas(const Picture& empty, const Picture& hung) {
    const auto changed = [&](int x, int y) {
        const Colour a = empty.Pixel(x, y);
        const Colour b = hung.Pixel(x, y);
        int d = 0;
        for (const int shift : {0, 8, 16})
            d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        return d > 60;
    };
    const auto runThrough = [&](int x, int y, int dx, int dy, int limit) {
        int n = 0;
        while (n < limit && changed(x + n * dx, y + n * dy))
            ++n;
        return n;
    };
    int bestLength = 0;
    At best{0, 0};
    for (int y = 230; y < 640; y += 10)
        for (int x = 430; x < 1170;) {
            const int length = runThrough(x, y, 1, 0, 1170 - x);
            if (length > bestLength) {
                bestLength = length;
                best = {x + length / 2, y};
            }
            x += std::max(length, 1);
        }
    if (bestLength < 80)
        return std::nullopt;
    const int up = runThrough(best.x, best.y, 0, -1, best.y - 200);
    const int down = runThrough(best.x, best.y, 0, 1, 660 - best.y);
    if (up + down < 80)
        return std::nullopt;
    return At{best.x, best.y - up + (up + down) / 2};
}

// How many pixels of the picture's rectangle show the enlargement badge's yellow (every second
// pixel each way); nothing of the rooms, the canvases or the proofer's backdrop is that colour.
int BadgePixels(const Picture& picture, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height && y < picture.Height(); y += 2)
        for (int x = left; x < left + width && x < picture.Width(); x += 2) {
            const Colour c = picture.Pixel(x, y);
            const int r = (c >> 16) & 0xFF;
            const int g = (c >> 8) & 0xFF;
            const int b = c & 0xFF;
            count += r > 220 && g > 170 && g < 240 && b < 90;
        }
    return count;
}

// The client's price of a canvas, by its size: a photographer's list, dearer by the square inch,
// a landscape a little dearer than its portrait twin.
int ClientPrice(int width, int height) {
    return 40 + width * height / 4 + width;
}

TEST_F(Journey, ARoomMeasuredAndAWallOfCanvasesPricedAndExportedForPrint) {
    // A message box the program shows now: kept as a screenshot and closed with Return. False
    // when none came.
    const auto closeMessage = [&](const std::string& shot) {
        const auto seen = desktop.WaitForScreen(MessageShown, 10s);
        Shot(shot);
        if (!seen || !MessageShown(*seen))
            return false;
        KeyAndWait("Return");
        return true;
    };
    const auto shoot = home.Documents() / "Two cameras";
    // Marked, so that a print file showing another crop of its photograph is told apart.
    journey::WriteTwoBodiesShoot(shoot, true);
    const auto roomPhoto = home.Documents() / "Smith living room.jpg";
    {
        const auto draw = [](int left, int top, int right, int bottom) {
            return "rectangle " + std::to_string(left) + "," + std::to_string(top) + " " +
                   std::to_string(right) + "," + std::to_string(bottom);
        };
        char wall[16];
        std::snprintf(wall, sizeof wall, "#%06X", kRoomWall);
        ASSERT_TRUE(testsupport::RunProgram(
            {"convert", "-size", "2400x1600", std::string("xc:") + wall, "-fill", "#F4F1EA", "-draw",
             draw(1800, 300, 2200, 950), "-fill", "#6B4F3A", "-draw", draw(0, kFloorTop, 2399, 1599), "-fill",
             "#4A5A3A", "-draw", draw(kSofaLeft, kSofaTop, kSofaRight, kFloorTop + 40), "-quality", "90",
             roomPhoto.string()}))
            << "ImageMagick cannot draw the room";
    }
    Mark("new project");
    StartAFreshInstallationWithANewProject();
    if (HasFatalFailure())
        return;
    Mark("adding the card");
    AddPhotos("Two cameras/bodyA", "1-card");
    if (HasFatalFailure())
        return;
    CloseImportSummary("1-import-summary");

    Mark("gallery wizard");
    // 2. A new gallery in the wall gallery module: Design & Export files for the built-in lab.
    ClickAndWait(kGalleryModule);
    Shot("2-gallery-list");
    ClickAndWait(kNewGallery);
    // Without the ordering service's partner labs, a new gallery starts on Design & Export.
    const auto type = GuideShot("2-wizard-type", "gallery-wizard-type", kWizardArea);
    EXPECT_TRUE(Near(type->Pixel(kGalleryDesignAndExport.x, kGalleryDesignAndExport.y), kChosenRadio, 20))
        << "the wizard does not start on Design & Export";
    Click(kGalleryDesignAndExport);
    ClickAndWait(kWizardNext);
    Shot("2-wizard-labs");
    ClickAndWait(ListRow(1)); // WHCC, the lab of the built-in canvas wraps
    ClickAndWait(kWizardNext);
    Click(kGalleryName);
    desktop.Type("Smith living room");
    const auto review = GuideShot("2-wizard-review", "gallery-wizard", kWizardArea);
    EXPECT_TRUE(HasText(*review, kReviewedLab)) << "a fresh installation offers no lab with wall-art sizes";
    ClickAndWait(kWizardNext, 30s); // Finish
    const auto builtInRoom = GuideShot("2-new-gallery", "gallery-new");

    Mark("order refused");
    // The cart on a Design & Export gallery while no partner lab is known: the program says the
    // gallery cannot be made an Orvix Direct one yet, and nothing opens that could change it.
    Click(kOrderIcon);
    EXPECT_TRUE(closeMessage("2-order-refused")) << "the order button said nothing" << Why();
    // Anything the refusal opened has been drawn.
    WaitForStill();
    const auto afterRefusal = Capture("2-after-order-refused");
    EXPECT_TRUE(Near(afterRefusal->Pixel(kUndimmed.x, kUndimmed.y), 0xFFFFFF))
        << "a wizard opened to reformat the gallery";
    EXPECT_FALSE(MessageShown(*afterRefusal));

    Mark("room wizard");
    // 3. The client's room: "+ ADD ROOM", the photograph chosen, the sofa measured and the box where
    // wall art goes dragged over the wall above it.
    const auto noChooser = desktop.Screen();
    Click(kAddRoom);
    ASSERT_TRUE(desktop.WaitForWindow("Import Room Background", 10s)) << "no room chooser" << Why();
    // The chooser takes the keys once it is drawn.
    WaitForAnswer(*noChooser, 10s);
    TypeAndWait(roomPhoto.string());
    desktop.Key("Return");
    ASSERT_TRUE(desktop.WaitForNoWindow("Import Room Background", 10s)) << "the room was not taken" << Why();
    const At wallPoint = OnRoom(300, 500);
    const auto measuring = WaitForColour(wallPoint, kRoomWall, 20s);
    Shot("3-room-wizard");
    ASSERT_TRUE(measuring && Near(measuring->Pixel(wallPoint.x, wallPoint.y), kRoomWall, 10))
        << "the room wizard does not show the room" << Why();
    const At sofaLeft = OnRoom(kSofaLeft, kSofaTop);
    const At sofaRight = OnRoom(kSofaRight, kSofaTop);
    DragAndWait(kMeasureStart, sofaLeft);
    // The line's end dropped just beside its start (its handle clear of the start's, 16 pixels of
    // the photograph away), and the length typed: a line of nearly no length measures nothing, and
    // Next says so and stays on the page.
    const At nearlyStart{sofaLeft.x + 6, sofaLeft.y};
    DragAndWait(kMeasureEnd, nearlyStart);
    Click(kLengthInInches);
    TypeAndWait(std::to_string(kSofaInches));
    desktop.Key("Tab");
    Click(kRoomWizardNext);
    EXPECT_TRUE(closeMessage("3-line-too-short")) << "a line of no length was taken" << Why();
    // The end goes on to the sofa's other end.
    DragAndWait(nearlyStart, sofaRight);
    const auto measured = GuideShot("3-sofa-measured", "room-wizard");
    // "7.0ft / 2.13m" stands over the middle of the line.
    EXPECT_TRUE(HasText(*measured, At{(sofaLeft.x + sofaRight.x) / 2 - 30, sofaLeft.y - 16}))
        << "the measured length is not shown beside the line";
    ClickAndWait(kRoomWizardNext);
    Shot("3-designable-area");
    const At areaTopLeft = OnRoom(kAreaLeft, kAreaTop);
    const At areaBottomRight = OnRoom(kAreaRight, kAreaBottom);
    DragAndWait(kAreaTopLeft, areaTopLeft);
    DragAndWait(kAreaBottomRight, areaBottomRight);
    GuideShot("3-area-marked", "room-wizard-area");
    ClickAndWait(kRoomWizardNext, 30s); // Finish
    // The new room waits in the rooms well, first of all; dragged onto the wall it hangs behind it.
    ClickAndWait(kRoomsWell);
    GuideShot("3-rooms-well", "rooms-well");
    desktop.Drag(kFirstRoomInWell.x, kFirstRoomInWell.y, kWallMiddle.x, kWallMiddle.y);
    const auto clientRoom = desktop.WaitForScreen(
        [&](const Picture& screen) {
            return Near(screen.Pixel(kWallMiddle.x, kWallMiddle.y), kRoomWall, 12);
        },
        10s);
    Shot("3-client-room");
    ASSERT_TRUE(clientRoom && Near(clientRoom->Pixel(kWallMiddle.x, kWallMiddle.y), kRoomWall, 12))
        << "the wall does not show the client's room" << Why();
    EXPECT_GT(MeanDifference(*builtInRoom, *clientRoom, 400, 200, 800, 500), 10) << "the room did not change";

    Mark("photographs hung and designed");
    // 4. Four photographs of the film strip, chosen with a click and a shift-click, dragged onto the
    // empty wall: they hang as canvases in an automatic design.
    ClickAndWait(kImagesWell);
    const At firstHung{kFirstFilmStripPhoto.x + (kFirstHung - 1) * kFilmStripStep, kFirstFilmStripPhoto.y};
    const At lastHung{firstHung.x + (kHungCount - 1) * kFilmStripStep, firstHung.y};
    ChooseFromTheFilmStrip(firstHung, lastHung);
    const auto emptyWall = GuideShot("4-photos-chosen", "wall-photos-chosen");
    desktop.Drag(firstHung.x, firstHung.y, kWallMiddle.x, kWallMiddle.y);
    desktop.WaitForScreen(
        [&](const Picture& screen) { return ChangedFraction(*emptyWall, screen, 430, 210, 740, 500) > 0.01; },
        20s);
    // Every canvas's photograph drawn.
    WaitForStill(30s);
    const auto hung = GuideShot("4-canvases-hung", "wall-canvases-hung");
    EXPECT_GT(ChangedFraction(*emptyWall, *hung, 430, 210, 740, 500), 0.01)
        << "no canvases on the wall" << Why();
    // A digit key lays the wall out anew in its kind of design (the drop's design may have been of
    // that kind already: two digits make two designs); the quick design picker offers the twelve.
    desktop.Move(kWallMiddle.x, kWallMiddle.y);
    auto before = hung;
    bool relaid = false;
    for (const char* digit : {"3", "5"}) {
        KeyAndWait(digit);
        const auto design = Capture(std::string("4-digit-design-") + digit);
        relaid = relaid || ChangedFraction(*before, *design, 430, 210, 740, 500) > 0.005;
        before = design;
    }
    EXPECT_TRUE(relaid) << "the digit keys changed nothing";
    ClickAndWait(kGalleryLayouts, 30s);
    GuideShot("4-quick-designs", "quick-design-picker");
    ClickAndWait(kSeventhQuickDesign, 30s);
    const auto designed = Capture("4-quick-design");
    // A photograph panned in its canvas, dragged across it: the pan reaches the file saved and the
    // canvas's print (the checks of the exported files below).
    const auto canvas = InsideACanvas(*emptyWall, *designed);
    ASSERT_TRUE(canvas) << "no canvas found on the wall" << Why();
    desktop.Drag(canvas->x, canvas->y, canvas->x - 30, canvas->y - 20);
    WaitForStill(10s);
    const auto panned = Capture("4-panned");
    EXPECT_GT(ChangedFraction(*designed, *panned, canvas->x - 40, canvas->y - 40, 80, 80), 0.05)
        << "the photograph did not move in its canvas" << Why();

    Mark("client prices");
    // 5. The wall's totals before any price, then every canvas of the lab priced in the client price
    // list, its rows in name order (the numbers in a name by value), each tier 1 field reached
    // from the one above with Down.
    ClickAndWait(kPricingTotals);
    const auto unpriced = Capture("5-totals-unpriced");
    ClickAndWait(kPricingTotalsOk);
    Menu(kMyOrdersMenu, kProductPricing);
    Shot("5-price-editor");
    auto catalogue = BuiltInCatalogue::WallArtSizes();
    std::sort(catalogue.begin(), catalogue.end(),
              [](const auto& a, const auto& b) { return CompareInNaturalOrder(a.name, b.name) < 0; });
    std::map<std::string, Currency> typed;
    Click(kFirstTierOne);
    for (const auto& size : catalogue) {
        const int price = ClientPrice(static_cast<int>(size.width), static_cast<int>(size.height));
        typed[size.name] = Currency::FromDouble(price);
        desktop.Key("ctrl+a");
        desktop.Type(std::to_string(price));
        desktop.Key("Down");
    }
    WaitForStill(10s);
    GuideShot("5-prices-typed", "client-pricing", kPricingPanel);
    // One size found with the search as it is typed, its price typed in the first row shown and
    // saved at once, the field never left.
    Click(kPricingSearch);
    // The first row shown is the size searched for once the list is filtered.
    TypeAndWait(std::string(kSearchedSize).substr(7));
    Click(kFirstTierOne);
    desktop.Key("ctrl+a");
    TypeAndWait(kSearchedPrice);
    typed[kSearchedSize] = kSearchedAmount;
    Shot("5-price-typed-while-searching");
    ClickAndWait(kPricingSave);
    ClickAndWait(kPricingTotals);
    const auto priced = GuideShot("5-totals-priced", "wall-pricing-totals", kPricingPanel);
    EXPECT_GT(MeanDifference(*unpriced, *priced, kPricingTotalSum.x - 40, kPricingTotalSum.y - 8, 100, 16), 2)
        << "the wall's total did not change with its prices";
    ClickAndWait(kPricingTotalsOk);

    Mark("wall export");
    // 6. The gallery export wizard: its rooms, the print folder, the preview, the checks and the
    // files of every canvas.
    ClickAndWait(kExportIcon);
    Shot("6-export-menu");
    ClickAndWait(kExportForPrint);
    GuideShot("6-export-rooms", "gallery-export-rooms", kWizardArea);
    Click(kWizardNext);
    // The card's photographs are enlarged on canvases this large: they are listed before any file
    // is written, over the room list, and Export Anyway (the default) goes on.
    const auto listed = desktop.WaitForScreen(PhotoListShown, 10s);
    Shot("6-enlarged-photos");
    EXPECT_TRUE(listed && PhotoListShown(*listed)) << "the enlarged photographs were not listed" << Why();
    KeyAndWait("Return");
    ChooseFolder(kGalleryExportBrowse, "Export Location", PrintFolder());
    if (HasFatalFailure())
        return;
    // The wizard's page shows the folder chosen.
    WaitForStill(10s);
    Shot("6-export-options");
    ClickAndWait(kWizardNext, 30s);
    GuideShot("6-export-preview", "gallery-export-preview", kWizardArea);
    const auto exportStart = std::chrono::steady_clock::now();
    Click(kWizardNext);
    const auto exportedCount = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(PrintFolder()))
            count += entry.path().extension() == ".jpg";
        return count;
    };
    // Ctrl+Q once the first file is written in the wizard, which has no window of its own: the
    // program asks about the export, in words, and "Quit When It Ends" (the question's default,
    // or the export's end when it comes first) quits, the project saved, once the last file is
    // written, without waiting for the message of the end (naming the files' colour profile) to
    // be read.
    ASSERT_TRUE(WaitUntil([&] { return exportedCount() >= 1; }, 60s)) << "no file was written" << Why();
    desktop.Key("ctrl+q");
    const bool asked = WaitUntil([&] { return MessageBoxShown(); }, 10s);
    desktop.Key("Return");
    Shot("6-exporting-quit-asked");
    ASSERT_TRUE(asked) << "Ctrl+Q during the export asked nothing" << Why();
    ASSERT_TRUE(desktop.WaitForProgramEnd(120s)) << "the program did not quit at the export's end" << Why();
    const double exportSeconds = Seconds(exportStart);
    std::printf("wall export of %d canvases: %.1f s\n", exportedCount(), exportSeconds);
    const auto logged = testsupport::ReadFile(home.AppData() / AppLog::kLogFileName);
    EXPECT_NE(logged.find("QuitDuringWork | The export of " + std::to_string(kHungCount) + " files into \"" +
                          PrintFolder().string() + "\" is still at work. Quit when it has ended?"),
              std::string::npos)
        << "the question did not name the export";

    Mark("checks of the saved project and the exported files");
    const auto saved = ReadSavedWall(ProjectFile());
    EXPECT_EQ(saved.lab, "WHCC");
    EXPECT_EQ(saved.segmentLength, kSofaInches);
    EXPECT_EQ(saved.searchedPrice, typed[kSearchedSize]) << "the price typed while searching was lost";
    // The sofa, 900 of the photograph's 2400 pixels, is seven feet long.
    EXPECT_NEAR(saved.roomWidth, 2400.0 * kSofaInches / (kSofaRight - kSofaLeft), 3) << "the room's scale";
    ASSERT_EQ(saved.canvases.size(), static_cast<std::size_t>(kHungCount));
    EXPECT_TRUE(std::any_of(saved.canvases.begin(), saved.canvases.end(), [](const HungCanvas& c) {
        return c.centreX != 0.5 || c.centreY != 0.5;
    })) << "the pan did not reach the file";
    // A portrait hangs as a portrait while the design has a portrait place left for it: no
    // portrait photograph is on a landscape canvas while a landscape one is on a portrait canvas.
    const auto portraitPhoto = [](const HungCanvas& canvas) {
        const int orientation = journey::BodyOrientation(std::stoi(canvas.imageName.substr(4, 4)));
        return orientation == 6 || orientation == 8;
    };
    for (const auto& a : saved.canvases)
        for (const auto& b : saved.canvases)
            EXPECT_FALSE(portraitPhoto(a) && a.width > a.height && !portraitPhoto(b) && b.height > b.width)
                << a.imageName << " (a portrait) on " << a.sizeName << ", " << b.imageName << " on "
                << b.sizeName;
    Currency expectedTotal;
    for (std::size_t piece = 0; piece < saved.canvases.size(); ++piece) {
        const auto& canvas = saved.canvases[piece];
        SCOPED_TRACE(canvas.imageName + " on " + canvas.sizeName);
        ASSERT_FALSE(canvas.sizeName.empty()) << "the canvas is not a product of the lab";
        ASSERT_TRUE(typed.contains(canvas.sizeName));
        EXPECT_EQ(canvas.tierOne, typed[canvas.sizeName]) << "not the price typed";
        expectedTotal.tenThousandths += typed[canvas.sizeName].tenThousandths;
        // Every canvas its own file, named by the wall, the piece and its size, at the lab's
        // resolution, in sRGB.
        char name[64];
        std::snprintf(name, sizeof name, "Wall001-Piece%03zu-%dx%d.jpg", piece + 1,
                      static_cast<int>(canvas.width), static_cast<int>(canvas.height));
        const auto file = PrintFolder() / name;
        ASSERT_TRUE(std::filesystem::exists(file)) << name;
        const auto jpeg = testsupport::ReadJpeg(testsupport::ReadFile(file));
        ASSERT_TRUE(jpeg);
        EXPECT_EQ(jpeg->width, static_cast<int>(std::lround(canvas.width * canvas.dpi)));
        EXPECT_EQ(jpeg->height, static_cast<int>(std::lround(canvas.height * canvas.dpi)));
        EXPECT_EQ(jpeg->iccProfile, SRGBProfile());
        const auto read = testsupport::RunProgram({"identify", "-format", "%x %y %U", file.string()});
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, "300 300 PixelsPerInch");
        // The canvas as its frame crops its photograph, upright as the camera meant whatever the
        // canvas's shape: another crop (a few percent off), a turn or another photograph fails.
        ASSERT_TRUE(canvas.shows) << "the canvas cannot be put together from its photograph";
        EXPECT_TRUE(testsupport::DeliveredFileShows(file, {.shows = canvas.shows}));
    }
    EXPECT_EQ(exportedCount(), kHungCount);
    EXPECT_EQ(saved.total, Extensions::FormatCurrency(expectedTotal, "$"))
        << "the wall's total is not the sum typed";
    std::printf("the wall's total at the prices typed: %s\n",
                Extensions::FormatCurrency(expectedTotal, "$").c_str());
    std::printf("%6.1f s: done\n", Seconds(testStart));
}

// The shuffle button among the wall's tools, right of Layouts.
constexpr At kShuffleWall{940, 189};

// A landscape and two portraits of one camera's card (the portraits stored sideways, as the camera
// turned) dragged together onto the built-in room of a new gallery: each hangs as a product of its
// own shape, as the wall's Product Totals list them, and still after a digit key lays the wall out
// anew and after the shuffle button. The project is saved at each step; the saved walls are read
// back once the program has quit.
TEST_F(Journey, ALandscapeAndTwoPortraitsDroppedOnAnEmptyWallKeepTheirShapesThroughADigitKeyAndTheShuffle) {
    StartWithTheFirstCardImported();
    if (HasFatalFailure())
        return;

    Mark("gallery for the built-in lab");
    MakeAGalleryForTheBuiltInLab("Smith living room");
    Shot("2-new-gallery");

    // The wall's Product Totals looked at, and the project saved and kept as it is now.
    const auto keep = [&](const std::string& step) {
        const auto wall = desktop.Screen();
        const auto totals = ClickAndWait(kPricingTotalsOverTheBuiltInRoom);
        Shot(step + "-product-totals");
        EXPECT_GT(ChangedFraction(*wall, *totals, kPricingPanel.Left, kPricingPanel.Top, kPricingPanel.Width,
                                  kPricingPanel.Height),
                  0.3)
            << "the Product Totals did not open after " << step << Why();
        ClickAndWait(kPricingTotalsOk);
        SaveTheProject();
        const auto kept = home.Documents() / (step + ".osd");
        std::filesystem::copy_file(ProjectFile(), kept, std::filesystem::copy_options::overwrite_existing);
        return kept;
    };

    Mark("a landscape and two portraits dropped");
    // The card's third (a landscape turned half round), fourth and fifth (portraits stored
    // sideways), chosen with a click and a shift-click and dragged onto the empty room. The new
    // gallery already shows the photographs' well: the click may change nothing.
    Click(kImagesWell);
    WaitForStill();
    const At first{kFirstFilmStripPhoto.x + 2 * kFilmStripStep, kFirstFilmStripPhoto.y};
    const At last{first.x + 2 * kFilmStripStep, first.y};
    ChooseFromTheFilmStrip(first, last);
    const auto emptyWall = Capture("3-photos-chosen");
    desktop.Drag(first.x, first.y, kWallMiddle.x, kWallMiddle.y);
    desktop.WaitForScreen(
        [&](const Picture& screen) { return ChangedFraction(*emptyWall, screen, 430, 210, 740, 500) > 0.01; },
        20s);
    // Every canvas's photograph drawn.
    WaitForStill(30s);
    const auto hung = GuideShot("3-canvases-hung", "wall-own-shapes");
    EXPECT_GT(ChangedFraction(*emptyWall, *hung, 430, 210, 740, 500), 0.01)
        << "no canvases on the wall" << Why();
    std::vector<std::pair<std::string, std::filesystem::path>> steps = {{"the drop", keep("3-dropped")}};

    Mark("a digit key and the shuffle");
    desktop.Move(kWallMiddle.x, kWallMiddle.y);
    KeyAndWait("3");
    Shot("4-digit-design");
    steps.emplace_back("the digit key", keep("4-digit-design"));
    // Three photographs may be shuffled into the very wall they were on: no change to wait for.
    Click(kShuffleWall);
    WaitForStill(30s);
    Shot("5-shuffled");
    steps.emplace_back("the shuffle", keep("5-shuffled"));
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();

    Mark("checks of the saved walls");
    std::map<std::string, std::pair<double, double>> products;
    for (const auto& size : BuiltInCatalogue::WallArtSizes())
        products[size.id] = {size.width, size.height};
    const auto orientation = [](double width, double height) {
        return width < height ? "portrait" : height < width ? "landscape" : "square";
    };
    for (const auto& [step, file] : steps) {
        SCOPED_TRACE("after " + step);
        const auto walls = journey::ReadSavedWalls(file);
        ASSERT_EQ(walls.size(), 1u);
        ASSERT_EQ(walls.front().size(), 3u);
        std::vector<std::string> photos;
        for (const auto& canvas : walls.front()) {
            photos.push_back(canvas.photoName);
            const auto product = products.find(canvas.productId);
            ASSERT_NE(product, products.end()) << canvas.photoName << " is not on a product of the lab";
            EXPECT_EQ(std::string(orientation(product->second.first, product->second.second)),
                      orientation(canvas.photoWidth, canvas.photoHeight))
                << canvas.photoName << " on the " << product->second.first << "x" << product->second.second
                << " canvas";
        }
        std::sort(photos.begin(), photos.end());
        EXPECT_EQ(photos, (std::vector<std::string>{"IMG_0003.JPG", "IMG_0004.JPG", "IMG_0005.JPG"}));
    }
    std::printf("%6.1f s: done\n", Seconds(testStart));
}

// A wall whose canvases show the enlargement badge: its print export lists the enlarged
// photographs before anything is written, and Escape there keeps the export from writing and the
// question from coming back; its proofer (whose pictures enlarge nothing) shows the canvases
// without the badge the screen shows on them.
TEST_F(Journey, AWallsProoferShowsTheCanvasesWithoutTheScreensBadge) {
    StartWithTheFirstCardImported();
    if (HasFatalFailure())
        return;

    Mark("gallery");
    MakeAGalleryForTheBuiltInLab("Smith proofs");
    const auto emptyWall = Capture("2-new-gallery");
    // Four photographs of the card, far smaller than the canvases they hang on.
    // A new gallery already shows the photographs' well: the click may change nothing.
    Click(kImagesWell);
    WaitForStill();
    const At firstHung{kFirstFilmStripPhoto.x + (kFirstHung - 1) * kFilmStripStep, kFirstFilmStripPhoto.y};
    const At lastHung{firstHung.x + (kHungCount - 1) * kFilmStripStep, firstHung.y};
    ChooseFromTheFilmStrip(firstHung, lastHung);
    desktop.Drag(firstHung.x, firstHung.y, kWallMiddle.x, kWallMiddle.y);
    const auto hung = desktop.WaitForScreen(
        [&](const Picture& screen) { return BadgePixels(screen, 430, 210, 740, 500) > 0; }, 20s);
    Shot("2-canvases-hung");
    ASSERT_TRUE(hung && BadgePixels(*hung, 430, 210, 740, 500) > 0)
        << "the canvases show no enlargement badge" << Why();
    EXPECT_EQ(BadgePixels(*emptyWall, 430, 210, 740, 500), 0) << "the room itself has the badge's colour";

    Mark("print export escaped");
    ClickAndWait(kExportIcon);
    ClickAndWait(kExportForPrint);
    Click(kWizardNext);
    const auto listed = desktop.WaitForScreen(PhotoListShown, 10s);
    Shot("3-enlarged-photos");
    ASSERT_TRUE(listed && PhotoListShown(*listed)) << "the enlarged photographs were not listed" << Why();
    KeyAndWait("Escape");
    const auto kept = Capture("3-escaped");
    EXPECT_FALSE(PhotoListShown(*kept)) << "the list came straight back";
    EXPECT_FALSE(Near(kept->Pixel(kUndimmed.x, kUndimmed.y), 0xFFFFFF)) << "the wizard went away";
    EXPECT_TRUE(std::filesystem::is_empty(PrintFolder())) << "files were written after Escape";
    // The wizard's own Escape ends it.
    desktop.Key("Escape");
    const auto ended = WaitForColour(kUndimmed, 0xFFFFFF);
    ASSERT_TRUE(ended && Near(ended->Pixel(kUndimmed.x, kUndimmed.y), 0xFFFFFF))
        << "the wizard did not end" << Why();

    Mark("proofer export");
    // The export panel, dark below its options; after a cancelled wizard the first click on the
    // export icon may be taken for closing the panel the wizard replaced.
    constexpr At kBelowExportOptions{1500, 400};
    Click(kExportIcon);
    auto menu = WaitForColour(kBelowExportOptions, 0x333333, 3s);
    if (!menu || !Near(menu->Pixel(kBelowExportOptions.x, kBelowExportOptions.y), 0x333333)) {
        Click(kExportIcon);
        menu = WaitForColour(kBelowExportOptions, 0x333333, 5s);
    }
    Shot("4-export-menu");
    ASSERT_TRUE(menu && Near(menu->Pixel(kBelowExportOptions.x, kBelowExportOptions.y), 0x333333))
        << "the export panel did not open" << Why();
    ClickAndWait(kExportForProofer);
    Shot("4-export-rooms");
    ClickAndWait(kWizardNext);
    ChooseFolder(kGalleryExportBrowse, "Export Location", PrintFolder());
    if (HasFatalFailure())
        return;
    // The wizard's page shows the folder chosen.
    WaitForStill(10s);
    Click(kWizardNext);
    const auto complete = WaitForMessage(120s);
    Shot("4-export-complete");
    EXPECT_TRUE(complete && MessageBoxShown()) << "no export-complete message" << Why();
    KeyAndWait("Return"); // its OK

    Mark("digit keys after the export");
    // The keyboard is the wall's again at once, without a click: two design keys lay it out anew.
    desktop.Move(kWallMiddle.x, kWallMiddle.y);
    WaitForStill(10s);
    const auto beforeKeys = Capture("5-before-digit-keys");
    KeyAndWait("1");
    const auto one = Capture("5-digit-1");
    KeyAndWait("2");
    const auto two = Capture("5-digit-2");
    EXPECT_TRUE(ChangedFraction(*beforeKeys, *one, 430, 210, 740, 500) > 0.005 ||
                ChangedFraction(*one, *two, 430, 210, 740, 500) > 0.005)
        << "the wall took no design key after the export wizard closed" << Why();
    Menu(kFileMenu, kFileQuit);
    ASSERT_TRUE(desktop.WaitForProgramEnd(30s)) << "the program did not quit" << Why();

    Mark("the client's picture");
    for (const char* cover : {"Cover.jpg", "BackCover.jpg"})
        EXPECT_TRUE(std::filesystem::exists(PrintFolder() / cover)) << cover;
    const auto proofer = testsupport::ReadDeliveredFile(PrintFolder() / "Wall001.jpg");
    ASSERT_TRUE(proofer) << "no proofer picture of the wall";
    EXPECT_EQ(proofer->iccProfile, SRGBProfile());
    const auto& picture = *proofer->picture;
    EXPECT_EQ(BadgePixels(picture, 0, 0, picture.Width(), picture.Height()), 0)
        << "the screen's badge was delivered";
}

} // namespace
