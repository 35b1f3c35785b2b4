#include "album/canvas/AlbumCanvas.h"

#include "AlbumFixture.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace albumfixtures;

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

    auto other = std::make_shared<CanvasContent>();
    other->PageType = "AlbumCover";
    EXPECT_EQ(Types(CanvasShowing(other)->GetGuides()), (std::vector<int>{3, 4, 7, 8, 1, 5, 2, 6, 11, 12}));

    auto first = std::make_shared<AlbumSinglePage>(album->Id());
    auto last = std::make_shared<AlbumSinglePage>(album->Id());
    album->InsertPage(0, first);
    album->InsertPage(album->Pages.size(), last);
    EXPECT_EQ(Types(CanvasShowing(first)->GetGuides()), (std::vector<int>{3, 4, 7, 8, 5, 2, 6, 11, 12}));
    EXPECT_EQ(Types(CanvasShowing(last)->GetGuides()), (std::vector<int>{3, 4, 7, 8, 1, 5, 6, 11, 12}));
}

TEST_F(AlbumCanvasTest, WithoutAnOpenAlbumASinglePageHasBothCutLines) {
    auto page = std::make_shared<AlbumSinglePage>(Guid());
    ASSERT_EQ(page->PageType, AlbumPage::kTypeSingle);
    EXPECT_EQ(Types(CanvasShowing(page)->GetGuides()), (std::vector<int>{3, 4, 7, 8, 1, 5, 2, 6, 11, 12}));
}

TEST_F(AlbumCanvasTest, TheSafeLineOnTheUncutSideOfASinglePageMovesOutByTheBleed) {
    auto size = Size(20, 10, 100, true);
    size->SingleWidth = 10;
    size->SingleHeight = 10;
    auto album = OpenAlbum(size);
    album->SetTrimLine(0.25);
    album->SetMarginLine(0.5);
    auto first = std::make_shared<AlbumSinglePage>(album->Id());
    auto last = std::make_shared<AlbumSinglePage>(album->Id());
    album->Pages = {first, last};
    album->AdoptPages();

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

    const auto plain = std::make_shared<CanvasContent>();
    EXPECT_FALSE(CanvasShowing(plain)->GetPageDescriptor(options));
}

TEST_F(AlbumCanvasTest, APresetLaysTheAlbumPageOutAndDeselects) {
    auto album = OpenAlbum(Size(20, 10));
    auto spread = AddSpread(*album);
    const auto canvas = CanvasShowing(spread);
    canvas->PageLayout(GlobalDefs::EnumPageLayoutPreset::Preset4);
    EXPECT_FALSE(spread->Children.empty());
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
}

TEST_F(AlbumCanvasTest, TheCoverShowsTheAlbumsTemplateOverItsItems) {
    auto album = OpenAlbum(Size(20, 10));
    auto cover = std::make_shared<AlbumCover>(album->Id());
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

TEST_F(AlbumCanvasTest, ACanvasWithoutAPageHasNoGuides) {
    EXPECT_TRUE(std::make_shared<AlbumCanvas>()->GetGuides().empty());
}

} // namespace
