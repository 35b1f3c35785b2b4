// The layouts of album pages: the thirty presets and how they deal a page's images, saved page
// templates, the random choice of a preset, and shuffling.
#include "AlbumFixture.h"

#include "album/model/PageLayoutPresets.h"
#include "core/types/FException.h"
#include "model/dropzones/ImageBucket.h"
#include "model/dropzones/Pagemold.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <set>

using namespace albumfixtures;
using GlobalDefs::EnumAspectRatio;
using GlobalDefs::EnumImageAlignment;
using GlobalDefs::EnumPageLayoutPreset;

namespace {

class AlbumPageLayoutTest : public AlbumTest {
protected:
    // A spread of 24 x 12 inches at 300 dpi (7200 x 3600 pixels), trim 0.125 inch, buffer 150
    // pixels: the buffer is 1/24 of the height and 1/48 of the width, the trim 1/96 and 1/192.
    AlbumPageLayoutTest() : album(OpenAlbum(Size(24, 12))), page(AddSpread(*album)) {}

    std::shared_ptr<Album> album;
    std::shared_ptr<AlbumPage> page;
};

TEST_F(AlbumPageLayoutTest, EveryPresetLaysOutItsZones) {
    const double tx = 1.0 / 192, ty = 1.0 / 96, bx = 1.0 / 48, by = 1.0 / 24;
    const double mx = bx + tx, my = by + ty;
    struct Zone {
        double l, t, w, h;
        EnumAspectRatio ratio = EnumAspectRatio::ThreeTwo;
        bool fill = true;
        EnumImageAlignment alignment = EnumImageAlignment::Center;
    };
    const auto L = [&](EnumAspectRatio r = EnumAspectRatio::ThreeTwo, bool f = true,
                       EnumImageAlignment a = EnumImageAlignment::Center) {
        return Zone{mx, my, 0.5 - 2 * mx + tx, 1 - 2 * my, r, f, a};
    };
    const auto R = [&](bool f = true, EnumImageAlignment a = EnumImageAlignment::Center) {
        return Zone{0.5 + bx, my, 0.5 - 2 * mx + tx, 1 - 2 * my, EnumAspectRatio::ThreeTwo, f, a};
    };
    const auto original = EnumAspectRatio::Original;
    const auto vertical = EnumAspectRatio::Portrait;
    const auto right = EnumImageAlignment::Right;
    const auto left = EnumImageAlignment::Left;
    const auto bottom = EnumImageAlignment::Bottom;
    const auto center = EnumImageAlignment::Center;
    struct Case {
        int preset;
        bool main;
        std::vector<Zone> zones;
    };
    const std::vector<Case> cases = {
        {0, false, {{0, 0, 1, 1}}},
        {1, false, {{0, 0, 0.5, 1}, {0.5, 0, 0.5, 1}}},
        {2, true, {{0, 0, 0.5, 1, original}, R()}},
        {3, true, {{0, 0, 0.7, 1, original}, {0.7 + bx, my, 0.3 - 2 * mx + tx, 1 - 2 * my}}},
        {4, false, {{mx, my, 1 - 2 * mx, 1 - 2 * my}}},
        {5, false, {{0, 0.25, 1, 0.5}}},
        {6, false, {{0, 0.25, 0.5, 0.5}, {0.5, 0.25, 0.5, 0.5}}},
        {7, true, {{0, 0, 1, 0.5, original}, {mx, 0.5 + by, 1 - 2 * mx, 0.5 - 2 * my + ty}}},
        {8, true, {{0, 0.1, 0.72, 0.8, original}, {0.72 + bx, 0, 0.28 - 2 * mx + tx, 1}}},
        // At most 2:3 upright in pixels: 2/3 x 3600 / 7200 of the width.
        {9, true, {{mx, 0, 1.0 / 3, 1}, R()}},
        {10, false, {L(), R()}},
        {11, true, {L(), R()}},
        {12, false, {{0.5, 0, 0.5, 1, EnumAspectRatio::ThreeTwo, false, right}}},
        {13, false, {{0.625, 0, 0.25, 1, EnumAspectRatio::ThreeTwo, false, right}}},
        {14, true, {{0.5, 0, 0.5, 1, original}, {0, 0, 0.3, 1, EnumAspectRatio::ThreeTwo, false, left}}},
        {15, false, {{0.3, 0.2, 0.7, 0.6, original, false, right}}},
        {16, false, {{0.5 + mx, my, 0.5 - 2 * mx + tx, 1 - 2 * my, EnumAspectRatio::ThreeTwo, false, right}}},
        {17, false, {{0.5, 0, 0.375, 1}}},
        {18,
         false,
         {{mx, my, 0.25 - mx, 1 - 2 * my, EnumAspectRatio::ThreeTwo, false, bottom}, R(false, bottom)}},
        {19, false, {{0.25, 0.2, 0.75 - tx / 2 - mx, 0.6, EnumAspectRatio::ThreeTwo, false, center}}},
        {20, false, {{0, 0, 0.28, 1}, {0.72, 0, 0.28, 1}}},
        {21, false, {{0.25, 0, 0.5, 1, EnumAspectRatio::ThreeTwo, false, center}}},
        {22, false, {{0, 0.4, 1, 0.6}}},
        {23, false, {{0, 0, 1, 0.6}}},
        {24, false, {{0, my, 1, 1 - 2 * my}}},
        {25, false, {{0, by + my, 1, 1 - 2 * by - 2 * my}}},
        {26, true, {{0, 0, 0.5, 1, vertical, false, left}, R()}},
        {27, true, {L(vertical, false, left), R()}},
        {28, true, {{0, my, 0.7, 1 - 2 * my, original}, {0.7 + bx, my, 0.3 - 2 * mx + tx, 1 - 2 * my}}},
        {29, false, {{0, my, 0.5 - bx, 1 - 2 * my}, {0.5 + bx, my, 0.5 - bx, 1 - 2 * my}}},
    };
    ASSERT_EQ(cases.size(), 30u);
    for (const auto& c : cases) {
        const auto main = page->AutoLayout(Preset(c.preset), nullptr);
        const auto zones = ZonesOf(*page);
        ASSERT_EQ(zones.size(), c.zones.size()) << c.preset;
        EXPECT_EQ(main, c.main ? zones[0] : nullptr) << c.preset;
        for (std::size_t i = 0; i < zones.size(); ++i) {
            const auto& zone = *zones[i];
            const auto& want = c.zones[i];
            const auto where = "preset " + std::to_string(c.preset) + " zone " + std::to_string(i);
            EXPECT_NEAR(zone.LeftPercent(), want.l, 1e-12) << where;
            EXPECT_NEAR(zone.TopPercent(), want.t, 1e-12) << where;
            EXPECT_NEAR(zone.WidthPercent(), want.w, 1e-12) << where;
            EXPECT_NEAR(zone.HeightPercent(), want.h, 1e-12) << where;
            EXPECT_EQ(zone.AspectRatio(), want.ratio) << where;
            EXPECT_EQ(zone.Fill(), want.fill) << where;
            EXPECT_EQ(zone.ImageAlignment(), want.alignment) << where;
            EXPECT_EQ(zone.PageId(), page->Id()) << where;
        }
    }
    page->AutoLayout(Preset(15), nullptr);
    const auto lines = ZonesOf(*page).front();
    EXPECT_EQ(lines->LineCount(), 2);
    EXPECT_FALSE(lines->DynamicLineCount());
    EXPECT_EQ(lines->RowSizes(), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(lines->RowSizeLocked(), (std::vector<bool>{false, true}));
}

TEST_F(AlbumPageLayoutTest, TheMainZoneTakesTheImageThatSuitsItAndTheOthersShareTheRest) {
    const auto portrait = Portrait(), landscape = Landscape(), second = Portrait();
    AddZone(*page, {portrait, landscape, second});
    const auto main = page->AutoLayout(Preset(2), nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ImagesOf(*main), Images{landscape});
    EXPECT_EQ(ImagesOf(*ZonesOf(*page)[1]), (Images{portrait, second}));
    EXPECT_TRUE(page->Bucket()->Bucket.empty());

    // The vertical main zone of preset 26 takes a portrait; a given image goes in whatever it is.
    const auto vertical = page->AutoLayout(Preset(26), nullptr);
    EXPECT_EQ(ImagesOf(*vertical).at(0)->Height(), 3000);
    const auto chosen = page->AutoLayout(Preset(11), landscape);
    EXPECT_EQ(ImagesOf(*chosen), Images{landscape});
    EXPECT_EQ(ImageIdsOn(*page).size(), 3u);
}

TEST_F(AlbumPageLayoutTest, ImagesAreDealtOutAcrossTheNewZones) {
    Images images;
    for (int i = 0; i < 5; ++i)
        images.push_back(Landscape());
    AddZone(*page, images);
    page->AutoLayout(Preset(1), nullptr);
    const auto zones = ZonesOf(*page);
    EXPECT_EQ(ImagesOf(*zones[0]), (Images{images[0], images[2], images[4]}));
    EXPECT_EQ(ImagesOf(*zones[1]), (Images{images[1], images[3]}));

    // Back to one zone: the images of the page's last zone come first.
    page->AutoLayout(Preset(0), nullptr);
    EXPECT_EQ(ImagesOf(*ZonesOf(*page).at(0)),
              (Images{images[1], images[3], images[0], images[2], images[4]}));
}

TEST_F(AlbumPageLayoutTest, TextsStayAheadOfTheNewZones) {
    const auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    AddZone(*page, {Landscape()});
    page->AddChild(text, {});
    page->AutoLayout(Preset(10), nullptr);
    ASSERT_EQ(page->Children().size(), 3u);
    EXPECT_EQ(page->Children()[0], text);
}

TEST_F(AlbumPageLayoutTest, ANumberThatNamesNoPresetIsRefusedBeforeAnythingChanges) {
    const auto photo = Landscape();
    const auto zone = AddZone(*page, {photo});
    for (const int value : {-1, 30, 99}) {
        EXPECT_THROW(page->AutoLayout(Preset(value), nullptr), FException) << value;
        EXPECT_EQ(ZonesOf(*page), Zones{zone}) << value;
        EXPECT_EQ(ImagesOf(*zone), Images{photo});
        EXPECT_TRUE(page->Bucket()->Bucket.empty());
    }
}

TEST_F(AlbumPageLayoutTest, ABackgroundPictureComesBackOnceAndIsThenForgotten) {
    const auto backdrop = Landscape();
    const auto background = AddZone(*page, {backdrop});
    background->SetBackgroundDZ(true, {});
    AddZone(*page, {Portrait(), Landscape()});

    page->AutoLayout(Preset(10), nullptr);
    auto zones = ZonesOf(*page);
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_TRUE(zones[0]->BackgroundDZ());
    EXPECT_NE(zones[0], background);
    EXPECT_EQ(ImagesOf(*zones[0]), Images{backdrop});
    EXPECT_EQ(page->Bucket()->BackgroundDZ, nullptr);

    // The photographer removes the background; later layouts do not bring it back.
    page->RemoveChild(page->Children().front(), {});
    page->AutoLayout(Preset(0), nullptr);
    zones = ZonesOf(*page);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_FALSE(zones[0]->BackgroundDZ());
    EXPECT_EQ(ImagesOf(*zones[0]).size(), 2u);
}

TEST(PresetMarginsTest, ASpreadWithoutSizeTakesTheBufferAlikeOnBothAxes) {
    const auto m = PresetMargins::Of(0, 0, 0.125, 300, 0.05);
    EXPECT_DOUBLE_EQ(m.bx, 0.05);
    EXPECT_DOUBLE_EQ(m.by, 0.05);
    EXPECT_DOUBLE_EQ(m.tx, 0);
    const auto square = PresetMargins::Of(3000, 3000, 0.125, 300, 0.05);
    EXPECT_DOUBLE_EQ(square.bx, 0.05);
    EXPECT_DOUBLE_EQ(square.by, 0.05);
}

class PagemoldLayoutTest : public AlbumPageLayoutTest {
protected:
    static std::shared_ptr<DropZone> TemplateZone(Pagemold& mold, double left, bool background, bool main) {
        auto zone = DropZone::Create(mold.Engine(), left, 0, 0.3, 1, mold.Id());
        zone->SetBackgroundDZ(background, {});
        zone->SetMainImage(main, {});
        AddEmptyFrame(zone);
        mold.DropZones.push_back(zone);
        return zone;
    }
};

TEST_F(PagemoldLayoutTest, ATemplateTakesThePagesImagesAndKeepsItsBackgroundPicture) {
    const auto backdrop = Landscape();
    const auto background = AddZone(*page, {backdrop});
    background->SetBackgroundDZ(true, {});
    const auto a = Landscape(), b = Portrait(), c = Portrait(), d = Landscape();
    AddZone(*page, {a, b}, 0, 0, 0.5, 1);
    AddZone(*page, {c, d}, 0.5, 0, 0.5, 1);
    const auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    page->AddChild(text, {});

    Pagemold mold(PersistenceManager::Instance());
    TemplateZone(mold, 0, true, false);
    const auto mainTemplate = TemplateZone(mold, 0.1, false, true);
    TemplateZone(mold, 0.6, false, false);
    page->AutoLayoutFromPagemold(mold, nullptr);

    ASSERT_EQ(page->Children().size(), 4u);
    EXPECT_EQ(page->Children()[0], text);
    const auto zones = ZonesOf(*page);
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_TRUE(zones[0]->BackgroundDZ());
    EXPECT_EQ(ImagesOf(*zones[0]), Images{backdrop});
    // The main zone, a column 7.2 inches wide and 12 high on the spread, takes the bucket's first
    // portrait (zone 2 came first).
    EXPECT_EQ(ImagesOf(*zones[1]), Images{c});
    EXPECT_EQ(ImagesOf(*zones[2]), (Images{d, a, b}));
    EXPECT_EQ(page->Bucket()->BackgroundDZ, nullptr);
    for (const auto& zone : zones) {
        EXPECT_EQ(zone->PageId(), page->Id());
        // Each frame names its own zone, so the page saves and loads whole.
        for (const auto& frame : zone->ImageFrames()) {
            EXPECT_EQ(frame->DropzoneId(), zone->Id());
            EXPECT_EQ(frame->ParentDZ(), zone);
        }
    }
    EXPECT_NE(zones[1]->Id(), mainTemplate->Id());
    // The template itself is left as it was.
    EXPECT_EQ(ImagesOf(*mainTemplate), Images{nullptr});
}

TEST_F(PagemoldLayoutTest, WhatATemplateLacksIsMadeUpFor) {
    // No background zone in the template: the page keeps its background picture, first.
    const auto backdrop = Landscape();
    AddZone(*page, {backdrop})->SetBackgroundDZ(true, {});
    AddZone(*page, {Landscape(), Portrait()});
    Pagemold mains(PersistenceManager::Instance());
    TemplateZone(mains, 0, false, true);
    TemplateZone(mains, 0.5, false, true);
    page->AutoLayoutFromPagemold(mains, nullptr);
    auto zones = ZonesOf(*page);
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_EQ(ImagesOf(*zones[0]), Images{backdrop});
    // Only main zones: they take the extra images, and lose the empty frames they came with.
    EXPECT_EQ(ImagesOf(*zones[1]).size() + ImagesOf(*zones[2]).size(), 2u);
    for (const auto& zone : {zones[1], zones[2]})
        for (const auto& image : ImagesOf(*zone))
            EXPECT_NE(image, nullptr);

    // A background zone in the template and no picture to keep: it takes a main image. A zone
    // that gets no image keeps its empty frame.
    const auto lone = AlbumTest::AddSpread(*album);
    const auto photo = Landscape();
    AddZone(*lone, {photo});
    Pagemold withBackground(PersistenceManager::Instance());
    TemplateZone(withBackground, 0, true, false);
    TemplateZone(withBackground, 0.5, false, false);
    lone->AutoLayoutFromPagemold(withBackground, nullptr);
    zones = ZonesOf(*lone);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(ImagesOf(*zones[0]), Images{photo});
    EXPECT_EQ(ImagesOf(*zones[1]), Images{nullptr});
}

class AutoSelectLayoutTest : public AlbumPageLayoutTest {};

TEST_F(AutoSelectLayoutTest, TheCandidatesFollowTheImagesAndTheProportions) {
    using List = std::vector<int>;
    const auto ints = [](const std::vector<EnumPageLayoutPreset>& presets) {
        List values;
        for (const auto preset : presets)
            values.push_back(static_cast<int>(preset));
        return values;
    };
    struct Case {
        const char* name;
        bool signing, oriented;
        double buffer;
        bool landscape, portrait;
        int width, height;
        List want;
    };
    const Case cases[] = {
        {"wide, landscapes",
         false,
         false,
         0.3,
         true,
         false,
         7000,
         3000,
         {0, 4, 24, 25, 10, 29, 3, 28, 2, 11}},
        {"wide, portraits", false, false, 0.3, false, true, 7000, 3000, {0, 4, 24, 25, 10, 29, 26, 27}},
        {"both, narrow",
         false,
         false,
         0.1,
         true,
         true,
         6000,
         3000,
         {0, 4, 24, 25, 10, 29, 3, 28, 26, 27, 2, 11}},
        {"oriented, squares", false, true, 0.1, false, false, 6000, 3000, {2, 11}},
        {"large buffer", false, false, 0.31, true, true, 6000, 3000, {0}},
        {"signing book",
         true,
         false,
         0.5,
         true,
         true,
         6000,
         3000,
         {22, 21, 14, 12, 20, 15, 19, 18, 16, 17, 23, 13}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ints(LayoutCandidates(c.signing, c.oriented, c.buffer, c.landscape, c.portrait, c.width,
                                        c.height)),
                  c.want)
            << c.name;
}

TEST_F(AutoSelectLayoutTest, ASeededSourceRepeatsItsChoicesAmongTheCandidates) {
    const auto layOut = [&](std::uint64_t seed) {
        Random::SetShared(std::make_shared<Random>(seed));
        const auto spread = AlbumTest::AddSpread(*album);
        AddZone(*spread, {Landscape(), Landscape(), Portrait()});
        spread->AutoSelectLayout(nullptr, false, false);
        std::vector<double> placement;
        for (const auto& zone : ZonesOf(*spread))
            placement.insert(placement.end(),
                             {zone->LeftPercent(), zone->TopPercent(), zone->WidthPercent(),
                              zone->HeightPercent(), static_cast<double>(zone->ImageFrames().size())});
        EXPECT_EQ(ImageIdsOn(*spread).size(), 3u);
        return placement;
    };
    std::set<std::vector<double>> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const auto first = layOut(seed);
        EXPECT_EQ(layOut(seed), first) << seed;
        seen.insert(first);
    }
    // Twelve seeds over twelve presets and four mirrorings give more than one design.
    EXPECT_GT(seen.size(), 3u);
}

TEST_F(AutoSelectLayoutTest, OneImageTakesTheWholeSpreadUnmirrored) {
    for (const bool signing : {false, true}) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            Random::SetShared(std::make_shared<Random>(seed));
            const auto spread = AlbumTest::AddSpread(*album);
            AddZone(*spread, {Landscape()});
            spread->AutoSelectLayout(nullptr, false, signing);
            const auto zones = ZonesOf(*spread);
            ASSERT_EQ(zones.size(), 1u);
            EXPECT_DOUBLE_EQ(zones[0]->LeftPercent(), signing ? 0.25 : 0) << seed;
            EXPECT_DOUBLE_EQ(zones[0]->WidthPercent(), signing ? 0.5 : 1) << seed;
        }
    }
}

class ShuffleImagesTest : public AlbumPageLayoutTest {};

TEST_F(ShuffleImagesTest, ShufflingKeepsTheImagesAndEachZonesFrameCount) {
    Images left, right;
    for (int i = 0; i < 4; ++i)
        left.push_back(i % 2 ? Landscape() : Portrait());
    for (int i = 0; i < 3; ++i)
        right.push_back(Landscape());
    const auto a = AddZone(*page, left, 0, 0, 0.5, 1);
    const auto b = AddZone(*page, right, 0.5, 0, 0.5, 1);
    const auto backdrop = Landscape();
    const auto background = AddZone(*page, {backdrop});
    background->SetBackgroundDZ(true, {});
    const auto excluded = AddZone(*page, {Portrait()}, 0.2, 0.2, 0.1, 0.1);
    const auto excludedFrame = excluded->ImageFrames().front();
    const auto before = ImageIdsOn(*page);

    std::set<Images> orders;
    for (int round = 0; round < 10; ++round) {
        page->ShuffleImages(excluded);
        EXPECT_EQ(ImageIdsOn(*page), before);
        EXPECT_EQ(a->ImageFrames().size(), 4u);
        EXPECT_EQ(b->ImageFrames().size(), 3u);
        EXPECT_EQ(ImagesOf(*background), Images{backdrop});
        EXPECT_EQ(excluded->ImageFrames(), (std::vector{excludedFrame}));
        orders.insert(ImagesOf(*a));
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(ShuffleImagesTest, AnEmptyPlaceDrawnBeforeAnImageIsFilledByIt) {
    // Two zones of two places, one empty: the three images stay on the page, and a zone that
    // draws the empty place and then an image ends with one frame.
    std::set<std::size_t> counts;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random::SetShared(std::make_shared<Random>(seed));
        const auto spread = AlbumTest::AddSpread(*album);
        const auto first = AddZone(*spread, {Landscape()}, 0, 0, 0.5, 1);
        AddEmptyFrame(first);
        const auto second = AddZone(*spread, {Portrait(), Landscape()}, 0.5, 0, 0.5, 1);
        const auto ids = ImageIdsOn(*spread);
        spread->ShuffleImages(nullptr);
        EXPECT_EQ(ImageIdsOn(*spread), ids) << seed;
        counts.insert(first->ImageFrames().size() + second->ImageFrames().size());
    }
    EXPECT_TRUE(counts.contains(3u));
    EXPECT_TRUE(counts.contains(4u));
}

} // namespace
