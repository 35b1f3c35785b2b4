// Album pages: their geometry read from the open album, the trims of single pages, working
// copies, the spread records of the layered export, and the sizes of covers and single pages.
#include "AlbumFixture.h"

#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "model/dropzones/ImageBucket.h"
#include "model/dropzones/PageAtItsOwnSize.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedItem.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace albumfixtures;

namespace {

// The page's spread as a view at the page's own size describes it: the page's items placed and
// laid out there (`AsSpread`: a cover described as a spread is).
SpreadDescriptor Described(AlbumPage& page, const PageDescriptorOptions& options, bool asSpread = false) {
    const PageAtItsOwnSize print(std::static_pointer_cast<CanvasContent>(page.shared_from_this()));
    PagePlacement placement;
    std::vector<std::shared_ptr<PlacedItem>> items;
    for (const auto& child : page.Children())
        if (auto placed = placement.Of(child)) {
            placed->PrepareDescriptor(print);
            items.push_back(std::move(placed));
        }
    return asSpread ? page.AlbumPage::GetDescriptor(options, items) : page.GetDescriptor(options, items);
}

class AlbumPageGeometryTest : public AlbumTest {};

TEST_F(AlbumPageGeometryTest, APageOfNoAlbumGivesThePlainPageValuesWhateverAlbumIsOpen) {
    OpenAlbum(Size(20, 10));
    AlbumPage spread(PersistenceManager::Instance(), Guid{});
    spread.SetWidth(1234);
    spread.SetHeight(567);
    AlbumSinglePage single(PersistenceManager::Instance(), Guid{});
    AlbumCover cover(PersistenceManager::Instance(), Guid{});
    for (const AlbumPage* page : std::initializer_list<const AlbumPage*>{&spread, &single, &cover}) {
        EXPECT_EQ(page->DPI(), 300) << page->PageType();
        EXPECT_DOUBLE_EQ(page->GetTrimLine(), 0.125);
        EXPECT_DOUBLE_EQ(page->GetMarginLine(), 0.5);
        EXPECT_DOUBLE_EQ(page->GetKeyLineWidth(), 0);
        EXPECT_EQ(page->GetKeyLineColor(), Color(0x000000));
        EXPECT_DOUBLE_EQ(page->GetImageSpacing(), 0.005);
        EXPECT_DOUBLE_EQ(page->GetWhitespaceBuffer(), 0.05);
        EXPECT_DOUBLE_EQ(page->GetLeftTrim(), 0.125);
        EXPECT_DOUBLE_EQ(page->GetRightTrim(), 0.125);
        // No colour of its own and no album to take one from.
        EXPECT_EQ(page->GetBackgroundColor(), AlbumPage::kNoColor);
    }
    EXPECT_EQ(spread.GetWidth(), 1234);
    EXPECT_EQ(spread.GetHeight(), 567);
    EXPECT_EQ(single.GetWidth(), 1000);
    EXPECT_EQ(single.GetHeight(), 1000);
    EXPECT_EQ(cover.GetWidth(), 0);
    EXPECT_EQ(cover.GetHeight(), 0);
    EXPECT_FALSE(cover.IsWindowed());
}

TEST_F(AlbumPageGeometryTest, APageReadsItsGeometryFromItsAlbumOnEveryCall) {
    const auto album = std::make_shared<Album>(PersistenceManager::Instance());
    album->SetPrintSize(Size(20, 10));
    // Neither the album open in the designer nor the Id the page names counts: its album does.
    OpenAlbum(Size(5, 5, 100));
    AlbumPage page(PersistenceManager::Instance(), Guid{});
    page.SetParentAlbum(album);
    EXPECT_EQ(page.PageType(), AlbumPage::kTypeSpread);
    EXPECT_TRUE(page.Bucket() && page.Bucket()->Bucket.empty());
    EXPECT_EQ(page.GetWidth(), 6000);
    EXPECT_EQ(page.GetHeight(), 3000);
    EXPECT_DOUBLE_EQ(page.GetImageSpacing(), 15.0 / 3000);
    EXPECT_DOUBLE_EQ(page.GetWhitespaceBuffer(), 150.0 / 3000);
    EXPECT_EQ(page.GetBackgroundColor(), Color(0xFFFFFF));
    EXPECT_DOUBLE_EQ(page.GetCenterLine(), 0.5);

    album->SetPrintSize(Size(12, 12, 400));
    album->SetTrimLine(0.25);
    album->SetMarginLine(0.75);
    album->SetKeyLineWidth(3);
    album->SetKeyLineColor(Color(0x112233));
    album->SetImageSpacing(48);
    album->SetPageBuffer(240);
    album->SetBackgroundColor(Color(0x445566));
    EXPECT_EQ(page.DPI(), 400);
    EXPECT_EQ(page.GetWidth(), 4800);
    EXPECT_DOUBLE_EQ(page.GetTrimLine(), 0.25);
    EXPECT_DOUBLE_EQ(page.GetMarginLine(), 0.75);
    EXPECT_DOUBLE_EQ(page.GetKeyLineWidth(), 3);
    EXPECT_EQ(page.GetKeyLineColor(), Color(0x112233));
    EXPECT_DOUBLE_EQ(page.GetImageSpacing(), 0.01);
    EXPECT_DOUBLE_EQ(page.GetWhitespaceBuffer(), 0.05);
    EXPECT_EQ(page.GetBackgroundColor(), Color(0x445566));
    page.SetBackgroundColor(Color(0x00ABCDEF), {});
    EXPECT_EQ(page.GetBackgroundColor(), Color(0x00ABCDEF));
}

TEST_F(AlbumPageGeometryTest, APageWithoutSizeKeepsThePlainFractions) {
    // A print size of no area would otherwise give spacing and buffer that are not numbers, and
    // with them zones placed nowhere.
    const auto album = OpenAlbum(Size(0, 0));
    const auto page = AddSpread(*album);
    EXPECT_DOUBLE_EQ(page->GetImageSpacing(), 0.005);
    EXPECT_DOUBLE_EQ(page->GetWhitespaceBuffer(), 0.05);
    EXPECT_DOUBLE_EQ(page->GetCenterLine(), 0.5);
    AddZone(*page, {Landscape(), Portrait()});
    page->AutoLayout(static_cast<GlobalDefs::EnumPageLayoutPreset>(10), nullptr);
    for (const auto& zone : ZonesOf(*page))
        for (const double value :
             {zone->LeftPercent(), zone->TopPercent(), zone->WidthPercent(), zone->HeightPercent()})
            EXPECT_TRUE(std::isfinite(value));
}

TEST_F(AlbumPageGeometryTest, ASinglePageCarriesItsTrimOnItsOuterEdge) {
    auto size = Size(20, 10, 300, true);
    size->SingleWidth = 10;
    size->SingleHeight = 10;
    const auto album = OpenAlbum(size);
    AddSpread(*album);
    ASSERT_EQ(album->Pages.size(), 3u);
    album->Pages.push_back(album->Pages[1]);
    album->Pages.erase(album->Pages.begin() + 1);
    const auto& first = album->Pages[0];
    const auto& spread = album->Pages[1];
    const auto& last = album->Pages[2];
    ASSERT_EQ(first->PageType(), AlbumPage::kTypeSingle);
    ASSERT_EQ(last->PageType(), AlbumPage::kTypeSingle);

    EXPECT_DOUBLE_EQ(first->GetLeftTrim(), 0);
    EXPECT_DOUBLE_EQ(first->GetRightTrim(), 0.125);
    EXPECT_LT(first->GetCenterLine(), 0.5);
    EXPECT_DOUBLE_EQ(last->GetLeftTrim(), 0.125);
    EXPECT_DOUBLE_EQ(last->GetRightTrim(), 0);
    EXPECT_GT(last->GetCenterLine(), 0.5);
    EXPECT_DOUBLE_EQ(spread->GetCenterLine(), 0.5);
    EXPECT_DOUBLE_EQ(spread->GetLeftTrim(), 0.125);
    EXPECT_DOUBLE_EQ(spread->GetRightTrim(), 0.125);

    // A single page that is not among the album's pages is no last page, also when the album
    // has no pages at all.
    AlbumSinglePage stray(PersistenceManager::Instance(), album->Id());
    stray.SetParentAlbum(album);
    EXPECT_DOUBLE_EQ(stray.GetLeftTrim(), 0);
    album->Pages.clear();
    EXPECT_DOUBLE_EQ(stray.GetLeftTrim(), 0);
    EXPECT_DOUBLE_EQ(stray.GetRightTrim(), 0.125);
}

TEST_F(AlbumPageGeometryTest, ACoverTakesTheCoverSizesResolutionOnlyWhenItHasOne) {
    const auto album = OpenAlbum(Size(20, 10, 300));
    AlbumCover cover(PersistenceManager::Instance(), album->Id());
    AlbumPage spread(PersistenceManager::Instance(), album->Id());
    cover.SetParentAlbum(album);
    spread.SetParentAlbum(album);
    EXPECT_EQ(cover.DPI(), 300);
    album->SetCoverSize(Size(10, 10, 400));
    EXPECT_EQ(cover.DPI(), 400);
    EXPECT_EQ(spread.DPI(), 300);
    album->SetCoverSize(Size(10, 10, 0));
    EXPECT_EQ(cover.DPI(), 300);
}

class AlbumPageCopyTest : public AlbumTest {};

TEST_F(AlbumPageCopyTest, ACopyKeepsTheIdsOfPageZonesAndTextButNotOfFrames) {
    const auto album = OpenAlbum(Size(20, 10));
    const auto page = AddSpread(*album);
    const auto left = AddZone(*page, {Landscape(), Portrait(), Landscape()}, 0, 0, 0.5, 1);
    const auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    page->AddChild(text, {});
    const auto right = AddZone(*page, {Portrait(), Portrait(), Landscape()}, 0.5, 0, 0.5, 1);

    const auto copy = page->CopyPage();
    EXPECT_EQ(copy->Id(), page->Id());
    EXPECT_EQ(copy->PageType(), page->PageType());
    EXPECT_EQ(copy->ProjectItemId(), page->ProjectItemId());
    ASSERT_EQ(copy->Children().size(), 3u);
    EXPECT_EQ(copy->Children()[1]->CanvasItemType(), GlobalDefs::EnumCanvasItemType::Text);
    const auto zones = ZonesOf(*copy);
    ASSERT_EQ(zones.size(), 2u);
    const Zones originals{left, right};
    for (std::size_t z = 0; z < 2; ++z) {
        EXPECT_NE(zones[z], originals[z]);
        EXPECT_EQ(zones[z]->Id(), originals[z]->Id());
        EXPECT_EQ(ImagesOf(*zones[z]), ImagesOf(*originals[z]));
        ASSERT_EQ(zones[z]->ImageFrames().size(), 3u);
        for (std::size_t f = 0; f < 3; ++f) {
            const auto& frame = zones[z]->ImageFrames()[f];
            EXPECT_NE(frame->Id(), originals[z]->ImageFrames()[f]->Id());
            EXPECT_EQ(frame->ParentDZ(), zones[z]);
            EXPECT_EQ(frame->DropzoneId(), zones[z]->Id());
        }
    }
    // The copy shares nothing: changing it leaves the page as it was.
    zones[0]->ImageFrames()[0]->SetImage(nullptr, {});
    zones[1]->SetLeftPercent(0.7, {});
    EXPECT_NE(left->ImageFrames()[0]->GetImage(), nullptr);
    EXPECT_DOUBLE_EQ(right->LeftPercent(), 0.5);

    AlbumCover cover(PersistenceManager::Instance(), album->Id());

    cover.SetParentAlbum(album);
    EXPECT_NE(std::dynamic_pointer_cast<AlbumCover>(cover.CopyPage()), nullptr);
}

class AlbumPageDescriptorTest : public AlbumTest {};

TEST_F(AlbumPageDescriptorTest, ASpreadDescribesItsSizeNameBackgroundAreasAndTexts) {
    // Text layers measure their text.
    testsupport::TestApplication application;
    const auto album = OpenAlbum(Size(20, 10));
    const auto page = AddSpread(*album);
    page->SetPageIndex(3);
    const auto first = AddZone(*page, {Landscape()}, 0, 0, 0.5, 1);
    auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    text->SetText("Anna & Ben", {});
    page->AddChild(text, {});
    AddZone(*page, {Portrait()}, 0.5, 0, 0.5, 1);

    PageDescriptorOptions options;
    options.View = PageAtItsOwnSize(page).View();
    const auto spread = Described(*page, options);
    EXPECT_EQ(spread.Width, 6000);
    EXPECT_EQ(spread.Height, 3000);
    EXPECT_EQ(spread.DPI, 300);
    EXPECT_EQ(spread.Name, "Pages 3");
    EXPECT_EQ(spread.Background, "FFFFFF");
    ASSERT_EQ(spread.Areas.size(), 2u);
    EXPECT_EQ(spread.TextItems.size(), 1u);
    EXPECT_TRUE(spread.Guides.empty());

    page->SetPageIndex(0);
    page->SetBackgroundColor(Color(0x00102030), {});
    const auto again = Described(*page, options);
    EXPECT_EQ(again.Name, "Pages 0");
    EXPECT_EQ(again.Background, "102030");
}

class AlbumCoverTest : public AlbumTest {
protected:
    static std::shared_ptr<platform::Picture> Picture(int width, int height) {
        return platform::Picture::Create(width, height, 32);
    }
};

TEST_F(AlbumCoverTest, TheCoverIsAsLargeAsItsPictureElseItsCoverSize) {
    const auto album = OpenAlbum(Size(20, 10));
    AlbumCover cover(PersistenceManager::Instance(), album->Id());
    cover.SetParentAlbum(album);
    EXPECT_EQ(cover.GetWidth(), 0);
    EXPECT_EQ(cover.GetHeight(), 0);
    album->SetCoverSize(Size(10, 20.0 / 3));
    EXPECT_EQ(cover.GetWidth(), 3000);
    EXPECT_EQ(cover.GetHeight(), 2000);
    album->SetCoverImage(Picture(1200, 800));
    EXPECT_EQ(cover.GetWidth(), 1200);
    EXPECT_EQ(cover.GetHeight(), 800);
    // Not of the ordering service: never windowed, the outer size is the page's.
    EXPECT_FALSE(cover.IsWindowed());
    EXPECT_EQ(cover.OuterWidth(), 1200);
    EXPECT_EQ(cover.OuterHeight(), 800);
}

TEST_F(AlbumCoverTest, AWindowedCoverKnowsTheBookCoverAroundIt) {
    auto book = Size(20, 10);
    book->Direct = true;
    const auto album = OpenAlbum(book);
    auto window = Size(5, 5);
    window->Direct = true;
    album->SetCoverSize(window);
    AlbumCover cover(PersistenceManager::Instance(), album->Id());
    cover.SetParentAlbum(album);
    EXPECT_TRUE(cover.IsWindowed());
    EXPECT_EQ(cover.OuterWidth(), 3075);
    EXPECT_EQ(cover.OuterHeight(), 3075);
    EXPECT_EQ(cover.GetWidth(), 1500);
    EXPECT_EQ(cover.GetHeight(), 1500);
}

TEST_F(AlbumCoverTest, TheCoverTemplateLayerJoinsTheFirstArea) {
    const auto album = OpenAlbum(Size(20, 10));
    album->SetCoverSize(Size(10, 10));
    album->SetCoverFileName("/photos/cover.jpg");
    const auto cover = std::dynamic_pointer_cast<AlbumCover>(album->Pages.front());
    ASSERT_NE(cover, nullptr);
    AddZone(*cover, {Landscape(), Portrait()}, 0, 0, 0.5, 1);
    AddZone(*cover, {Landscape()}, 0.5, 0, 0.5, 1);
    PageDescriptorOptions options;
    options.ExportCoverTemplate = true;

    // Without a cover picture, or without the option, a cover is described as a spread is.
    const auto plain = Described(*cover, options);
    const auto spreadLike = Described(*cover, options, true);
    ASSERT_EQ(plain.Areas.size(), 2u);
    EXPECT_EQ(plain.Areas[0].Images.size(), spreadLike.Areas[0].Images.size());
    album->SetCoverImage(Picture(1500, 1000));
    EXPECT_EQ(Described(*cover, PageDescriptorOptions{}).Areas[0].Images.size(),
              spreadLike.Areas[0].Images.size());

    const auto spread = Described(*cover, options);
    ASSERT_EQ(spread.Areas.size(), 2u);
    ASSERT_EQ(spread.Areas[0].Images.size(), spreadLike.Areas[0].Images.size() + 1);
    EXPECT_EQ(spread.Areas[1].Images.size(), spreadLike.Areas[1].Images.size());
    const auto& layer = spread.Areas[0].Images.back();
    EXPECT_EQ(layer.Name, "Cover");
    EXPECT_EQ(layer.FilePath, "/photos/cover.jpg");
    EXPECT_EQ(layer.Opacity, 60);
    EXPECT_DOUBLE_EQ(layer.Zoom, 100.0);
    const CornerArray wholePage{{{0, 1000}, {1500, 1000}, {1500, 0}, {0, 0}}};
    EXPECT_EQ(layer.MaskArea, wholePage);
}

TEST_F(AlbumCoverTest, ACoverWithoutZonesGetsAnAreaForItsTemplateLayer) {
    const auto album = OpenAlbum(Size(20, 10));
    album->SetCoverImage(Picture(1500, 1000));
    const auto cover = std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id());
    cover->SetParentAlbum(album);
    PageDescriptorOptions options;
    options.ExportCoverTemplate = true;
    const auto spread = Described(*cover, options);
    ASSERT_EQ(spread.Areas.size(), 1u);
    const CornerArray wholePage{{{0, 1000}, {1500, 1000}, {1500, 0}, {0, 0}}};
    EXPECT_EQ(spread.Areas[0].Area, wholePage);
    ASSERT_EQ(spread.Areas[0].Images.size(), 1u);
    EXPECT_EQ(spread.Areas[0].Images[0].Name, "Cover");
}

TEST_F(AlbumCoverTest, ASinglePageIsThePrintSizesSinglePage) {
    auto size = Size(12, 8, 300, true);
    size->SingleWidth = 6;
    size->SingleHeight = 8;
    const auto album = OpenAlbum(size);
    AlbumSinglePage single(PersistenceManager::Instance(), album->Id());
    single.SetParentAlbum(album);
    EXPECT_EQ(single.GetWidth(), 1800);
    EXPECT_EQ(single.GetHeight(), 2400);
}

} // namespace
