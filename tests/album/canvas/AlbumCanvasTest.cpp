#include "album/canvas/AlbumCanvas.h"

#include "AlbumFixture.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "canvas/design/AlignTool.h"
#include "canvas/design/FrameKeyCommands.h"
#include "canvas/design/FramesAtPrintSize.h"
#include "core/drawing/RenderSettings.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/PlacedGuidesCanvas.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ZoneKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace albumfixtures;

using G = GlobalDefs::EnumGuideType;

// An album canvas with guides at the positions the test gives, the cover template it is given,
// and a record of each description it makes.
class AlbumTestCanvas : public testsupport::PlacedGuidesCanvas<AlbumCanvas> {
public:
    std::shared_ptr<platform::Picture> CoverTemplate() const override { return cover; }
    SpreadDescriptor DescribePage(const PageDescriptorOptions& options) override {
        described.push_back(
            {Width(), Height(), WorkArea().Width, ExportMode(), RenderSettings::UseFullResolutionImages()});
        return AlbumCanvas::DescribePage(options);
    }
    using AlbumCanvas::CoverTemplateCache;

    struct Description {
        int width, height, workAreaWidth;
        bool exportMode, fullResolution;
        bool operator==(const Description&) const = default;
    };
    std::shared_ptr<platform::Picture> cover;
    std::vector<Description> described;
};

class AlbumCanvasTest : public AlbumTest {
protected:
    AlbumCanvasTest() { platform::EnsureGuiApplication(); }

    std::shared_ptr<AlbumCanvas> CanvasShowing(const std::shared_ptr<CanvasContent>& page) {
        auto canvas = std::make_shared<AlbumCanvas>();
        canvas->SetPage(page);
        canvas->ScaleToExact(1200, 600);
        return canvas;
    }

    static std::vector<int> Types(const std::vector<CanvasGuideLine>& guides) {
        std::vector<int> types;
        for (const auto& guide : guides)
            types.push_back(static_cast<int>(guide.GuideType()));
        return types;
    }

    std::shared_ptr<AlbumTestCanvas> Placed(const std::shared_ptr<CanvasContent>& page,
                                            std::vector<std::pair<G, int>> positions) {
        auto canvas = std::make_shared<AlbumTestCanvas>();
        canvas->SetPage(page);
        canvas->ScaleToOriginal();
        canvas->SetShowGuides(true);
        canvas->positions = std::move(positions);
        return canvas;
    }

    // An open album of two single 10 x 10 pages, with a bleed of 0.25 and a margin of 0.5.
    std::tuple<std::shared_ptr<Album>, std::shared_ptr<AlbumSinglePage>, std::shared_ptr<AlbumSinglePage>>
    TwoSinglePages() {
        auto size = Size(20, 10, 100, true);
        size->SingleWidth = 10;
        size->SingleHeight = 10;
        auto album = OpenAlbum(size);
        album->SetTrimLine(0.25);
        album->SetMarginLine(0.5);
        auto first = std::make_shared<AlbumSinglePage>(PersistenceManager::Instance(), album->Id());
        auto last = std::make_shared<AlbumSinglePage>(PersistenceManager::Instance(), album->Id());
        album->Pages = {first, last};
        album->AdoptPages();
        return {album, first, last};
    }

    static const CanvasGuideLine& Guide(const std::vector<CanvasGuideLine>& guides,
                                        GlobalDefs::EnumGuideType type) {
        for (const auto& guide : guides)
            if (guide.GuideType() == type)
                return guide;
        throw std::out_of_range("no such guide");
    }
};

TEST_F(AlbumCanvasTest, GuidesComeInTheOrderOfThePageKind) {
    auto album = OpenAlbum(Size(20, 10));
    auto spread = AddSpread(*album);
    EXPECT_EQ(Types(CanvasShowing(spread)->GetGuides()),
              (std::vector<int>{3, 4, 7, 8, 1, 5, 2, 6, 11, 12, 14, 13, 10, 9}));

    auto other = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    other->SetPageType("AlbumCover");
    EXPECT_EQ(Types(CanvasShowing(other)->GetGuides()), (std::vector<int>{3, 4, 7, 8, 1, 5, 2, 6, 11, 12}));

    auto first = std::make_shared<AlbumSinglePage>(PersistenceManager::Instance(), album->Id());
    auto last = std::make_shared<AlbumSinglePage>(PersistenceManager::Instance(), album->Id());
    album->InsertPage(0, first);
    album->InsertPage(album->Pages.size(), last);
    EXPECT_EQ(Types(CanvasShowing(first)->GetGuides()), (std::vector<int>{3, 4, 7, 8, 5, 2, 6, 11, 12}));
    EXPECT_EQ(Types(CanvasShowing(last)->GetGuides()), (std::vector<int>{3, 4, 7, 8, 1, 5, 6, 11, 12}));
}

TEST_F(AlbumCanvasTest, WithoutAnOpenAlbumASinglePageHasBothCutLines) {
    auto page = std::make_shared<AlbumSinglePage>(PersistenceManager::Instance(), Guid());
    ASSERT_EQ(page->PageType(), AlbumPage::kTypeSingle);
    EXPECT_EQ(Types(CanvasShowing(page)->GetGuides()), (std::vector<int>{3, 4, 7, 8, 1, 5, 2, 6, 11, 12}));
}

TEST_F(AlbumCanvasTest, TheSafeLineOnTheUncutSideOfASinglePageMovesOutByTheBleed) {
    const auto [album, first, last] = TwoSinglePages();

    // 1200 canvas pixels over the page's width: the bleed and the margin in canvas pixels.
    const auto firstGuides = CanvasShowing(first)->GetGuides();
    const double scale = first->DPI() * 1200.0 / first->GetWidth();
    const int bleed = static_cast<int>(0.25 * scale);
    const int margin = static_cast<int>(0.5 * scale);
    ASSERT_GT(bleed, 0);
    EXPECT_EQ(Guide(firstGuides, GlobalDefs::EnumGuideType::SafeLeft).PosPixels(), margin - bleed);
    EXPECT_EQ(Guide(firstGuides, GlobalDefs::EnumGuideType::SafeRight).PosPixels(), 1200 - margin);

    const auto lastGuides = CanvasShowing(last)->GetGuides();
    EXPECT_EQ(Guide(lastGuides, GlobalDefs::EnumGuideType::SafeLeft).PosPixels(), margin);
    EXPECT_EQ(Guide(lastGuides, GlobalDefs::EnumGuideType::SafeRight).PosPixels(), 1200 + bleed - margin);
    EXPECT_TRUE(Guide(lastGuides, GlobalDefs::EnumGuideType::CutLeft).IsCut());
    EXPECT_TRUE(Guide(lastGuides, GlobalDefs::EnumGuideType::SafeLeft).IsSafe());
    EXPECT_FALSE(Guide(lastGuides, GlobalDefs::EnumGuideType::Spine).IsSafe());
    EXPECT_TRUE(Guide(lastGuides, GlobalDefs::EnumGuideType::CutTop).Horizontal());
}

// A zone on the safe lines of a single page is planned for print where the album's canvas shows it
// (its left safe line moved out on the uncut side), and neither moves what the page stores.
TEST_F(AlbumCanvasTest, APrintPlanPutsASnappedZoneOfASinglePageWhereTheAlbumCanvasDoes) {
    const auto [album, first, last] = TwoSinglePages();
    auto zone = DropZone::Create(first->Engine(), 0.2, 0.2, 0.5, 0.5, first->Id());
    first->AddChild(zone, {});
    zone->SetLeftSnap(G::SafeLeft, {});
    zone->SetRightSnap(G::SafeRight, {});
    zone->AddImage(Landscape(), {});

    const auto canvas = std::make_shared<AlbumCanvas>();
    canvas->SetPage(first);
    canvas->ScaleToOriginal();
    const auto designed = canvas->Items().Placing(zone);
    const double designedLeft = designed->Left();
    const double designedWidth = designed->Width();
    const std::vector stored{zone->LeftPercent(), zone->WidthPercent()};
    EXPECT_EQ(designedLeft, canvas->GuidePosition(G::SafeLeft));
    EXPECT_LT(designedLeft, 0.5 * first->DPI());

    int zones = 0;
    FramesAtPrintSize::ForEach(first, [&](const PlacedZone& planned, const PlacedFrame&) {
        ++zones;
        EXPECT_EQ(planned.Left(), designedLeft);
        EXPECT_EQ(planned.Width(), designedWidth);
    });
    EXPECT_EQ(zones, 1);
    EXPECT_EQ((std::vector{zone->LeftPercent(), zone->WidthPercent()}), stored);
}

// A zone whose stored edges lie off the safe lines they are snapped to (as a change of the album's
// size leaves them until the size's edit gives them the lines' fractions) is placed on the lines by
// every canvas that shows the page, the designer's too, and none of them writes the page.
TEST_F(AlbumCanvasTest, TheCanvasesPlaceASnappedZoneOnItsGuidesAndWriteNothing) {
    const auto album = OpenAlbum(Size(20, 10));
    const auto spread = AddSpread(*album);
    auto zone = DropZone::Create(spread->Engine(), 0.2, 0.2, 0.5, 0.5, spread->Id());
    spread->AddChild(zone, {});
    zone->SetLeftSnap(G::SafeLeft, {});
    zone->SetRightSnap(G::SafeRight, {});
    const auto safeLeft = spread->GuideFraction(G::SafeLeft);
    ASSERT_TRUE(safeLeft);
    ASSERT_GT(std::abs(zone->LeftPercent() - *safeLeft), 0.01);

    const auto preview = CanvasShowing(spread);
    preview->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    preview->PrepareToPaint();
    const auto designer = CanvasShowing(spread);
    designer->PrepareToPaint();
    EXPECT_DOUBLE_EQ(zone->LeftPercent(), 0.2);
    EXPECT_DOUBLE_EQ(zone->WidthPercent(), 0.5);
    EXPECT_EQ(designer->Items().Placing(zone)->Left(), designer->GuidePosition(G::SafeLeft));
    EXPECT_EQ(preview->Items().Placing(zone)->Left(), preview->GuidePosition(G::SafeLeft));
}

TEST_F(AlbumCanvasTest, OpeningTheCanvasEnablesDragging) {
    auto canvas = std::make_shared<AlbumCanvas>();
    canvas->SetDragEnabled(false);
    std::make_shared<FlatUIObject>()->AddChild(canvas);
    EXPECT_TRUE(canvas->DragEnabled());
}

TEST_F(AlbumCanvasTest, AnAlbumPageIsDescribedAtItsOwnSizeWithItsGuides) {
    auto album = OpenAlbum(Size(20, 10));
    auto spread = AddSpread(*album);
    const auto canvas = CanvasShowing(spread);
    PageDescriptorOptions options;
    options.ExportGuides = true;
    const auto described = canvas->GetPageDescriptor(options);
    ASSERT_TRUE(described);
    EXPECT_EQ(described->Width, spread->GetWidth());
    EXPECT_EQ(described->Guides.size(), canvas->GetGuides().size());
    // The cut line at the page's own scale: 0.125 in at 300 dpi, truncated.
    EXPECT_EQ(described->Guides[0].Location, 37);
    EXPECT_EQ(canvas->Width(), 1200);
    EXPECT_FALSE(canvas->ExportMode());

    const auto plain = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    EXPECT_FALSE(CanvasShowing(plain)->GetPageDescriptor(options));
}

TEST_F(AlbumCanvasTest, APresetLaysTheAlbumPageOutAndDeselects) {
    auto album = OpenAlbum(Size(20, 10));
    auto spread = AddSpread(*album);
    const auto canvas = CanvasShowing(spread);
    canvas->PageLayout(GlobalDefs::EnumPageLayoutPreset::Preset4);
    EXPECT_FALSE(spread->Children().empty());
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
}

TEST_F(AlbumCanvasTest, TheCoverShowsTheAlbumsTemplateOverItsItems) {
    auto album = OpenAlbum(Size(20, 10));
    auto cover = std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id());
    album->InsertPage(0, cover);
    const auto canvas = CanvasShowing(cover);
    canvas->SetShowGuides(true);
    testsupport::RecordingGraphicsContext without;
    canvas->Draw(without, nullptr);
    EXPECT_TRUE(without.draws.empty());

    album->SetCoverImage(platform::Picture::Create(40, 20));
    testsupport::RecordingGraphicsContext with;
    canvas->Draw(with, nullptr);
    ASSERT_EQ(with.draws.size(), 1u);
    EXPECT_EQ(with.draws[0].sourceWidth, 40);
    EXPECT_TRUE(with.CallsNamed("DrawLine").empty());
}

TEST_F(AlbumCanvasTest, ACoverShowsItsTemplateInPlaceOfGuidesElseOnlyItsCentreLines) {
    constexpr platform::Colour kBand = 0xDDFF0000;
    const auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetWidth(1000);
    page->SetHeight(800);
    page->SetPageType("AlbumCover");
    const auto canvas = Placed(page, {{G::CutTop, 36}, {G::SafeLeft, 150}, {G::Spine, 500}});
    testsupport::RecordingGraphicsContext plain;
    canvas->Draw(plain, nullptr);
    for (const auto& fill : plain.CallsNamed("FillRect"))
        EXPECT_NE(fill.colour, kBand);
    const auto lines = plain.CallsNamed("DrawLine");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{500, 0, 500, 800}));
    EXPECT_TRUE(canvas->GuidesShown());

    canvas->cover = platform::Picture::Create(300, 200);
    canvas->SetWorkArea({10, 20, 980, 760});
    EXPECT_FALSE(canvas->GuidesShown()) << "the template stands in for the guides";
    testsupport::RecordingGraphicsContext g;
    canvas->Draw(g, nullptr);
    ASSERT_EQ(g.draws.size(), 1u);
    const auto& drawn = g.draws[0];
    EXPECT_EQ((std::vector<int>{drawn.destX, drawn.destY, drawn.destWidth, drawn.destHeight, drawn.sourceX,
                                drawn.sourceY, drawn.sourceWidth, drawn.sourceHeight}),
              (std::vector<int>{10, 20, 980, 760, 0, 0, 300, 200}));
    EXPECT_TRUE(g.CallsNamed("DrawLine").empty());

    // Composed once, about a third opaque, and kept until the page is set again.
    const auto cached = canvas->CoverTemplateCache();
    ASSERT_NE(cached, nullptr);
    EXPECT_NEAR(static_cast<int>(cached->Pixel(5, 5) >> 24), 170, 2);
    canvas->Draw(g, nullptr);
    EXPECT_EQ(canvas->CoverTemplateCache(), cached);
    canvas->SetPage(page);
    EXPECT_EQ(canvas->CoverTemplateCache(), nullptr);

    // A cover exports no guides; another page exports its own.
    EXPECT_TRUE(canvas->GetGuidesDescriptor({}).empty());
    page->SetPageType("AlbumDouble");
    EXPECT_EQ(canvas->GetGuidesDescriptor({}).size(), 3u);
}

TEST_F(AlbumCanvasTest, APageDescriptorIsTakenAtThePagesSizeAndLeavesTheCanvasAsItWas) {
    auto album = OpenAlbum(Size(4, 3, 100));
    auto spread = AddSpread(*album);
    const auto canvas = Placed(spread, {{G::CutTop, 37}});
    canvas->ScaleToFit(200, 150);
    const auto zone = DropZone::Create(spread->Engine(), 0.1, 0.1, 0.5, 0.5, spread->Id());
    spread->AddChild(zone, {});
    const auto standing = [&] {
        const auto placed = canvas->Items().Placing(zone);
        return std::tuple(placed->Left(), placed->Top(), placed->Width(), placed->Height(),
                          placed->Placement() ? std::optional(placed->Placement()->View()) : std::nullopt);
    };
    const auto shown = standing();

    // Not an album page: nothing, and nothing touched.
    const auto plain = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    plain->SetWidth(400);
    plain->SetHeight(300);
    const auto other = Placed(plain, {{G::CutTop, 37}});
    EXPECT_FALSE(other->GetPageDescriptor({}));
    EXPECT_TRUE(other->described.empty());

    PageDescriptorOptions options;
    auto described = canvas->GetPageDescriptor(options);
    ASSERT_TRUE(described);
    EXPECT_TRUE(described->Guides.empty());
    // Every item is described as placed on the canvas at the page's size, and the page's own
    // zone stays placed on the canvas as it showed it.
    const int w = spread->GetWidth();
    const int h = spread->GetHeight();
    ASSERT_EQ(described->Areas.size(), 1u);
    EXPECT_EQ(described->Areas[0].Area,
              (CornerArray{
                  {{w / 10, h * 6 / 10}, {w * 6 / 10, h * 6 / 10}, {w * 6 / 10, h / 10}, {w / 10, h / 10}}}));
    EXPECT_EQ(std::get<4>(shown).value_or(PageView{}).WorkArea(), canvas->WorkArea());
    EXPECT_EQ(standing(), shown);
    options.ExportGuides = true;
    described = canvas->GetPageDescriptor(options);
    ASSERT_EQ(described->Guides.size(), 1u);
    EXPECT_EQ(described->Guides[0].Location, 37);
    using D = AlbumTestCanvas::Description;
    EXPECT_EQ(canvas->described, (std::vector<D>{{w, h, w, true, true}, {w, h, w, true, true}}));

    EXPECT_EQ(canvas->Width(), 200);
    EXPECT_EQ(canvas->Height(), 150);
    EXPECT_FALSE(canvas->ExportMode());
    EXPECT_FALSE(RenderSettings::UseFullResolutionImages());
}

TEST_F(AlbumCanvasTest, APageOfNoAlbumIsNotLaidOut) {
    const auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    const auto canvas = CanvasShowing(page);
    const auto zone = DropZone::Create(page->Engine(), 0, 0, 0.5, 0.5, page->Id());
    page->AddChild(zone, {});
    canvas->SetSelectedChild(zone);
    const auto logged = [] {
        const auto lines = AppLog::Lines();
        return std::count_if(lines.begin(), lines.end(), [](const auto& l) {
            return l.find("Unable to lay out a page that is not an album page") != std::string::npos;
        });
    };
    const auto before = logged();
    canvas->PageLayout(GlobalDefs::EnumPageLayoutPreset::Preset3);
    EXPECT_EQ(canvas->SelectedChild(), zone);
    EXPECT_EQ(logged(), before + 1);
}

TEST_F(AlbumCanvasTest, ACanvasWithoutAPageHasNoGuides) {
    EXPECT_TRUE(std::make_shared<AlbumCanvas>()->GetGuides().empty());
}

} // namespace

// The keys act on the pixels of the canvas showing the page whatever a layered export of the page
// did meanwhile, on that canvas or on one of its own as the export makes: the export describes
// copies of the zones placed at the page's size, and the canvas's placement of the zone and its
// frames stays as the canvas left it.
TEST_F(AlbumCanvasTest, KeysMoveAZoneAsOnTheCanvasShowingItWhateverALayeredExportDidMeanwhile) {
    auto album = OpenAlbum(Size(20, 10));
    auto spread = AddSpread(*album);
    const auto canvas = CanvasShowing(spread);
    canvas->SetShowGuides(true);
    const std::vector<std::pair<const char*, std::function<void()>>> meanwhile{
        {"nothing", [] {}},
        {"a layered export on this canvas", [&] { EXPECT_TRUE(canvas->GetPageDescriptor({})); }},
        {"a layered export on a canvas of its own",
         [&] {
             const auto own = std::make_shared<AlbumCanvas>();
             own->SetPage(spread);
             EXPECT_TRUE(own->GetPageDescriptor({}));
             own->Close();
         }},
    };
    const auto keys = testsupport::KeysMovingAZone(*canvas);
    const auto rects = testsupport::ZoneAndFrameRects;
    for (const auto& [key, press] : keys) {
        std::optional<std::array<double, 2>> unexported;
        for (const auto& [what, run] : meanwhile) {
            SCOPED_TRACE(std::string(key) + " after " + what);
            const auto zone = AddZone(*spread, {Landscape(), Portrait()}, 0.3, 0.4, 0.2, 0.2);
            testsupport::RecordingGraphicsContext g;
            canvas->Draw(g, nullptr);
            // The zone as the canvas laid it out: its copy there.
            ASSERT_FALSE(canvas->Items().Placing(zone)->LayoutInvalid());
            const auto placed = rects(*canvas->Items().Placing(zone));
            ASSERT_EQ(placed.size(), 3u);
            run();
            EXPECT_EQ(rects(*canvas->Items().Placing(zone)), placed);
            EXPECT_FALSE(canvas->Items().Placing(zone)->LayoutInvalid());
            press(zone);
            const std::array moved{zone->LeftPercent(), zone->TopPercent()};
            if (!unexported)
                unexported = moved;
            EXPECT_EQ(moved, *unexported);
            spread->RemoveChild(zone, {});
        }
    }
}
