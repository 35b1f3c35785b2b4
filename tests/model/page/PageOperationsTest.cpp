#include "PageFixtures.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

using namespace pagefixtures;
using GlobalDefs::EnumGuideType;
using GlobalDefs::EnumImageAlignment;

namespace {

class PageOperationsTest : public ModelTest {
protected:
    std::shared_ptr<DropZone> AddZone(double left, double top, double width, double height) {
        auto zone = DropZone::Create(page->Engine(), left, top, width, height, page->Id());
        page->AddChild(zone, {});
        return zone;
    }
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
};

TEST_F(PageOperationsTest, HorizontalFlipMirrorsPlacementSnapsAndAlignment) {
    const auto zone = AddZone(0.1, 0.2, 0.3, 0.4);
    zone->SetImageAlignment(EnumImageAlignment::Right, {});
    page->FlipHorizontally({});
    EXPECT_DOUBLE_EQ(zone->LeftPercent(), 0.6);
    EXPECT_DOUBLE_EQ(zone->TopPercent(), 0.2);
    EXPECT_EQ(zone->ImageAlignment(), EnumImageAlignment::Left);
    page->FlipHorizontally({});
    EXPECT_NEAR(zone->LeftPercent(), 0.1, 1e-12);
    EXPECT_EQ(zone->ImageAlignment(), EnumImageAlignment::Right);
    page->FlipVertically({});
    EXPECT_EQ(zone->ImageAlignment(), EnumImageAlignment::Right);
    EXPECT_NEAR(zone->TopPercent(), 0.4, 1e-12);
}

TEST_F(PageOperationsTest, FlipsMirrorSnapsByTheGuideTable) {
    struct Case {
        EnumGuideType first, second; // left/right or top/bottom before
        EnumGuideType firstAfter, secondAfter;
        bool vertical;
    };
    const std::vector<Case> cases{
        {EnumGuideType::CutLeft, EnumGuideType::None, EnumGuideType::None, EnumGuideType::CutRight, false},
        {EnumGuideType::SafeLeft, EnumGuideType::SafeSpineLeft, EnumGuideType::SafeSpineRight,
         EnumGuideType::SafeRight, false},
        {EnumGuideType::Spine, EnumGuideType::Spine, EnumGuideType::Spine, EnumGuideType::Spine, false},
        {EnumGuideType::LeftPageCenter, EnumGuideType::RightPageCenter, EnumGuideType::LeftPageCenter,
         EnumGuideType::RightPageCenter, false},
        {EnumGuideType::SafeTop, EnumGuideType::None, EnumGuideType::None, EnumGuideType::SafeBottom, true},
        {EnumGuideType::CutTop, EnumGuideType::HorizontalCenter, EnumGuideType::HorizontalCenter,
         EnumGuideType::CutBottom, true},
        {EnumGuideType::CutLeft, EnumGuideType::None, EnumGuideType::None, EnumGuideType::None, true},
    };
    for (const auto& c : cases) {
        page->SetChildren({}, {});
        const auto zone = AddZone(0.1, 0.1, 0.2, 0.2);
        if (c.vertical) {
            zone->SetTopSnap(c.first, {});
            zone->SetBottomSnap(c.second, {});
            page->FlipVertically({});
            EXPECT_EQ(zone->TopSnap(), c.firstAfter);
            EXPECT_EQ(zone->BottomSnap(), c.secondAfter);
        } else {
            zone->SetLeftSnap(c.first, {});
            zone->SetRightSnap(c.second, {});
            page->FlipHorizontally({});
            EXPECT_EQ(zone->LeftSnap(), c.firstAfter);
            EXPECT_EQ(zone->RightSnap(), c.secondAfter);
        }
    }
}

TEST_F(PageOperationsTest, TextItemsNeverMove) {
    auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    text->SetCentre(0.2, 0.3, {});
    page->AddChild(text, {});
    AddZone(0, 0, 0.5, 1);
    page->FlipHorizontally({});
    page->FlipVertically({});
    page->FlipSmart({});
    EXPECT_EQ(text->X(), 0.2);
    EXPECT_EQ(text->Y(), 0.3);
}

TEST_F(PageOperationsTest, SmartFlipAlsoFlipsVerticallyOnlyWhenNothingMovedSideways) {
    // Decided on the page's fractions, whatever view shows the page, if any (a layout picker's
    // candidate is shown by none).
    page->SetChildren({}, {});
    const auto full = AddZone(0, 0.1, 1, 0.3);
    page->FlipSmart({});
    EXPECT_NEAR(full->TopPercent(), 0.6, 1e-12)
        << "a full-width zone looks the same mirrored, so it is turned over";

    page->SetChildren({}, {});
    const auto left = AddZone(0, 0.1, 0.5, 0.3);
    const auto right = AddZone(0.5, 0.1, 0.5, 0.3);
    page->FlipSmart({});
    EXPECT_DOUBLE_EQ(left->LeftPercent(), 0.5);
    EXPECT_DOUBLE_EQ(left->TopPercent(), 0.1);
    EXPECT_DOUBLE_EQ(right->LeftPercent(), 0);

    page->SetChildren({}, {});
    const auto centred = AddZone(0.1, 0.2, 0.8, 0.3);
    const auto offCentre = AddZone(0.1, 0.6, 0.3, 0.3);
    page->FlipSmart({});
    EXPECT_NEAR(centred->LeftPercent(), 0.1, 1e-12);
    EXPECT_NEAR(offCentre->LeftPercent(), 0.6, 1e-12);
    EXPECT_NEAR(offCentre->TopPercent(), 0.6, 1e-12) << "one zone moved sideways, so none is turned over";

    page->SetChildren({}, {});
    page->FlipSmart({}); // an empty page flips vertically and changes nothing
}

TEST_F(PageOperationsTest, BackgroundImageGoesIntoOneFullPageZoneAtTheBottom) {
    const auto other = AddZone(0.1, 0.1, 0.2, 0.2);
    const auto first = MakeImage(3000, 2000);
    page->SetBackgroundImage(first, {});
    ASSERT_EQ(page->Children().size(), 2u);
    const auto background = std::dynamic_pointer_cast<DropZone>(page->Children()[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->BackgroundDZ());
    EXPECT_TRUE(background->Fill());
    EXPECT_EQ(background->PageId(), page->Id());
    EXPECT_DOUBLE_EQ(background->WidthPercent(), 1);
    EXPECT_DOUBLE_EQ(background->HeightPercent(), 1);

    page->SetBackgroundImage(MakeImage(100, 100), {});
    EXPECT_EQ(page->Children().size(), 2u);
    // A background zone holds one image: the new one replaces the old.
    ASSERT_EQ(background->ImageFrames().size(), 1u);
    EXPECT_EQ(background->ImageFrames()[0]->GetImage()->Width(), 100);

    page->RemoveBackgroundImage(other, {});
    page->RemoveBackgroundImage(other, {});
    EXPECT_EQ(page->Children().size(), 1u);
}

TEST_F(PageOperationsTest, FillsSpareZonesHoldingOneFrame) {
    const auto none = AddZone(0, 0, 0.3, 0.3);
    const auto one = AddZone(0.3, 0, 0.3, 0.3);
    const auto two = AddZone(0.6, 0, 0.3, 0.3);
    one->AddImage(MakeImage(10, 10), {});
    two->AddImage(MakeImage(10, 10), {});
    two->AddImage(MakeImage(10, 10), {});
    page->SetDropZoneFills(true, {});
    EXPECT_TRUE(none->Fill() && one->Fill() && two->Fill());
    page->SetDropZoneFills(false, {});
    EXPECT_FALSE(none->Fill());
    EXPECT_TRUE(one->Fill());
    EXPECT_FALSE(two->Fill());
}

TEST_F(PageOperationsTest, RatiosMakeEveryFrameFollowItsZone) {
    const auto zone = AddZone(0, 0, 1, 1);
    zone->AddImage(MakeImage(10, 10), {});
    zone->ImageFrames()[0]->SetAspectRatioSetting(3, {});
    const auto laidOut = zone->LayoutCount();
    page->SetDropZoneRatios(GlobalDefs::EnumAspectRatio::Square, {});
    EXPECT_EQ(zone->AspectRatio(), GlobalDefs::EnumAspectRatio::Square);
    EXPECT_EQ(zone->ImageFrames()[0]->StoredAspectRatioSetting(), ImageFrame::kFollowZone);
    EXPECT_GT(zone->LayoutCount(), laidOut) << "every view lays the zone out again";
}

TEST_F(PageOperationsTest, ImagesAreGatheredPerFrameAndCountedWithEmptyFrames) {
    const auto image = MakeImage(30, 20);
    const auto a = AddZone(0, 0, 0.5, 1);
    const auto b = AddZone(0.5, 0, 0.5, 1);
    a->AddImage(image, {});
    a->AddImage(image, {});
    b->AddImage(image, {});
    b->AddImage(MakeImage(10, 10), {});
    b->ImageFrames().back()->SetImage(nullptr, {});
    page->AddChild(std::make_shared<CanvasText>(PersistenceManager::Instance()), {});

    const auto kept = MakeImage(5, 5);
    std::vector<std::shared_ptr<Image>> images{kept};
    page->MarshallImages(images);
    EXPECT_EQ(images, (std::vector<std::shared_ptr<Image>>{kept, image, image, image}));
    EXPECT_EQ(page->GetImageCount(), 4);
}

} // namespace
