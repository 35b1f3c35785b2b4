// Quick designs: the twelve or sixteen variations of a page laid out for a preset, stepping
// through those that pass the layout picker's filters, and how a variation groups wide and tall
// images.
#include "AlbumFixture.h"

#include "album/model/AlbumQuickDesign.h"
#include "model/page/ImageFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

using namespace albumfixtures;
using GlobalDefs::EnumAspectRatio;
using GlobalDefs::EnumImageAlignment;
using GlobalDefs::EnumImageDistribution;
using GlobalDefs::EnumPageLayoutPreset;

namespace {

constexpr auto kAny = EnumAspectRatio::Any;

// Ratio, fill, alignment and distribution as one comparable value.
using Settings = std::tuple<EnumAspectRatio, bool, EnumImageAlignment, EnumImageDistribution>;
Settings Of(const AlbumQuickDesignVariation& v) {
    return {v.AspectRatio, v.Fill, v.ImageAlignment, v.ImageDistribution};
}
Settings Of(const DropZone& zone) {
    return {zone.AspectRatio(), zone.Fill(), zone.ImageAlignment(), EnumImageDistribution::None};
}

class AlbumQuickDesignTest : public AlbumTest {
protected:
    AlbumQuickDesignTest() : album(OpenAlbum(Size(24, 12))) {}

    // A spread whose one zone holds the images.
    std::shared_ptr<AlbumPage> Spread(const Images& images) {
        const auto page = AddSpread(*album);
        AddZone(*page, images);
        return page;
    }
    static Images Mixed(int count) {
        Images images;
        for (int i = 0; i < count; ++i)
            images.push_back(i % 3 == 1 ? Portrait() : Landscape());
        return images;
    }

    std::shared_ptr<Album> album;
};

TEST_F(AlbumQuickDesignTest, APageGetsSixteenVariationsOrTwelveWithOneZoneAndNoMainZone) {
    using R = EnumAspectRatio;
    using A = EnumImageAlignment;
    using D = EnumImageDistribution;
    std::vector<Settings> sixteen;
    for (const auto ratio : {R::ThreeTwo, R::Square}) {
        sixteen.insert(sixteen.end(), {{ratio, true, A::Center, D::None},
                                       {ratio, false, A::Center, D::None},
                                       {ratio, true, A::Center, D::AlternateMirrored},
                                       {ratio, true, A::Center, D::Alternate},
                                       {ratio, false, A::Center, D::AlternateMirrored},
                                       {ratio, false, A::Outside, D::AlternateMirrored},
                                       {ratio, false, A::Center, D::Alternate},
                                       {ratio, false, A::Outside, D::Alternate}});
    }
    std::vector<Settings> twelve;
    std::copy_if(sixteen.begin(), sixteen.end(), std::back_inserter(twelve),
                 [](const Settings& s) { return std::get<2>(s) != A::Outside; });

    const struct {
        int preset;
        std::size_t variableZones;
        bool main;
        const std::vector<Settings>& want;
    } cases[] = {
        {0, 1, false, twelve}, {21, 1, false, twelve}, {10, 2, false, sixteen}, {2, 1, true, sixteen}};
    for (const auto& c : cases) {
        const AlbumQuickDesign design(Spread(Mixed(4)), Preset(c.preset));
        EXPECT_EQ(design.VariableDZs().size(), c.variableZones) << c.preset;
        EXPECT_EQ(design.MainImageDZ() != nullptr, c.main) << c.preset;
        std::vector<Settings> got;
        for (const auto& v : design.Variations())
            got.push_back(Of(v));
        EXPECT_EQ(got, c.want) << c.preset;
        EXPECT_EQ(design.CurrentVariation(), 0);
        // The first variation is applied at once, to the variable zones only.
        for (const auto& zone : design.VariableDZs())
            EXPECT_EQ(Of(*zone), Settings(R::ThreeTwo, true, A::Center, D::None)) << c.preset;
        if (c.main) {
            EXPECT_EQ(design.MainImageDZ()->AspectRatio(), R::Original);
        }
        EXPECT_EQ(ImageIdsOn(*design.Page()).size(), 4u);
    }
}

TEST_F(AlbumQuickDesignTest, SteppingSkipsVariationsTheFiltersRefuseAndWraps) {
    AlbumQuickDesign design(Spread(Mixed(6)), Preset(0));
    ASSERT_EQ(design.Variations().size(), 12u);
    const auto& zone = *design.VariableDZs().front();

    design.NextValidVariation(EnumAspectRatio::Square, false);
    EXPECT_EQ(design.CurrentVariation(), 7);
    EXPECT_EQ(Of(zone), Of(design.Variations()[7]));
    design.NextValidVariation(EnumAspectRatio::Square, false);
    EXPECT_EQ(design.CurrentVariation(), 10);
    design.PreviousValidVariation(EnumAspectRatio::Square, false);
    EXPECT_EQ(design.CurrentVariation(), 7);

    // The current variation passes: it stays and is applied again.
    design.VerifyValidVariation(kAny, std::nullopt);
    EXPECT_EQ(design.CurrentVariation(), 7);
    // It does not pass: the next that does is taken.
    design.VerifyValidVariation(EnumAspectRatio::ThreeTwo, true);
    EXPECT_EQ(design.CurrentVariation(), 0);
    // Backwards from the first, the last comes next.
    design.PreviousValidVariation(kAny, std::nullopt);
    EXPECT_EQ(design.CurrentVariation(), 11);
}

TEST_F(AlbumQuickDesignTest, WithNoOtherValidVariationNothingIsApplied) {
    // Two images: no zone to group, so only ungrouped variations count.
    AlbumQuickDesign design(Spread(Mixed(2)), Preset(0));
    const auto& zone = *design.VariableDZs().front();
    design.NextValidVariation(EnumAspectRatio::ThreeTwo, true);
    EXPECT_EQ(design.CurrentVariation(), 0);
    EXPECT_EQ(Of(zone), Of(design.Variations()[0]));
    design.NextValidVariation(kAny, std::nullopt);
    EXPECT_EQ(design.CurrentVariation(), 1);
    design.NextValidVariation(kAny, std::nullopt);
    EXPECT_EQ(design.CurrentVariation(), 6);
}

TEST_F(AlbumQuickDesignTest, TheValidityTestLeavesThePageAsItWas) {
    AlbumQuickDesign design(Spread(Mixed(5)), Preset(10));
    const auto zones = design.VariableDZs();
    const auto snapshot = [&] {
        std::vector<std::tuple<bool, double, double, std::int32_t, std::vector<std::int32_t>, std::size_t>>
            state;
        for (const auto& zone : zones)
            state.emplace_back(zone->Fill(), zone->LeftPercent(), zone->WidthPercent(), zone->LineCount(),
                               zone->RowSizes(), zone->ImageFrames().size());
        return state;
    };
    const auto before = snapshot();
    for (const auto& alignment :
         {EnumImageAlignment::Left, EnumImageAlignment::Bottom, EnumImageAlignment::Outside}) {
        const AlbumQuickDesignVariation variation{EnumAspectRatio::ThreeTwo, false, alignment,
                                                  EnumImageDistribution::None};
        variation.IsDistinct(*design.Page(), zones, kAny, std::nullopt);
        EXPECT_EQ(snapshot(), before) << static_cast<int>(alignment);
    }
}

TEST_F(AlbumQuickDesignTest, AlignmentsCountOnlyWhereTheyHaveRoom) {
    AlbumQuickDesign design(Spread(Mixed(2)), Preset(0));
    const auto& page = *design.Page();
    const auto& zones = design.VariableDZs();
    const auto distinct = [&](bool fill, EnumImageAlignment alignment) {
        return AlbumQuickDesignVariation{EnumAspectRatio::ThreeTwo, fill, alignment,
                                         EnumImageDistribution::None}
            .IsDistinct(const_cast<AlbumPage&>(page), zones, kAny, std::nullopt);
    };
    // Two 3:2 frames fitted side by side on a 2:1 spread leave no room across, plenty down.
    EXPECT_TRUE(distinct(false, EnumImageAlignment::Center));
    EXPECT_FALSE(distinct(false, EnumImageAlignment::Left));
    // The filters come first.
    const AlbumQuickDesignVariation square{EnumAspectRatio::Square, true, EnumImageAlignment::Center,
                                           EnumImageDistribution::None};
    auto& target = const_cast<AlbumPage&>(page);
    EXPECT_TRUE(square.IsDistinct(target, zones, kAny, true));
    EXPECT_FALSE(square.IsDistinct(target, zones, EnumAspectRatio::ThreeTwo, std::nullopt));
    EXPECT_FALSE(square.IsDistinct(target, zones, kAny, false));
}

TEST_F(AlbumQuickDesignTest, AlternatingLinesPreferWideAndTallImagesInTurn) {
    // One zone right of the middle, three tall and three wide images.
    const auto page = AddSpread(*album);
    const Images images{Portrait(), Portrait(), Portrait(), Landscape(), Landscape(), Landscape()};
    AddZone(*page, images, 0.5, 0, 0.5, 1);
    AlbumQuickDesign design(page, Preset(17));
    const auto& zone = *design.VariableDZs().front();
    ASSERT_EQ(design.Variations().size(), 12u);

    design.NextValidVariation(kAny, true); // 2: 3:2, fill, alternating reversed
    ASSERT_EQ(design.CurrentVariation(), 2);
    design.NextValidVariation(kAny, true); // 3: 3:2, fill, alternating
    ASSERT_EQ(design.CurrentVariation(), 3);
    EXPECT_FALSE(zone.DynamicLineCount());
    ASSERT_GE(zone.RowSizes().size(), 2u);
    // Alternating right of the middle: line 0 prefers wide images and is locked, line 1 tall.
    for (std::size_t j = 0; j < zone.RowSizes().size(); ++j)
        EXPECT_EQ(zone.RowSizeLocked()[j], j % 2 == 0) << j;
    const auto first = ImagesOf(zone).front();
    EXPECT_LT(first->Height(), first->Width());
    int placed = 0;
    for (const auto size : zone.RowSizes())
        placed += size;
    EXPECT_GE(placed, 6);
    EXPECT_EQ(ImagesOf(zone).size(), 6u);

    // With square frames every image counts as wide: the order stays.
    design.NextValidVariation(EnumAspectRatio::Square, true); // 6: square, fill, ungrouped
    const auto ungrouped = ImagesOf(zone);
    design.NextValidVariation(EnumAspectRatio::Square, true); // 8: square, fill, alternating reversed
    EXPECT_EQ(design.CurrentVariation(), 8);
    EXPECT_EQ(ImagesOf(zone), ungrouped);
    EXPECT_EQ(ImageIdsOn(*page).size(), 6u);
}

TEST_F(AlbumQuickDesignTest, SeveralZonesAreTurnedIntoColumnsByAGrouping) {
    AlbumQuickDesign design(Spread(Mixed(8)), Preset(10));
    ASSERT_EQ(design.Variations().size(), 16u);
    design.NextValidVariation(kAny, true);
    ASSERT_EQ(design.CurrentVariation(), 2);
    for (const auto& zone : design.VariableDZs()) {
        EXPECT_EQ(zone->LineStyle(), GlobalDefs::EnumLineStyles::Columns);
        // The wide-first line of each pair is the locked one; the left zone reverses the pattern.
        const bool leftHalf = zone->LeftPercent() < 0.5;
        for (std::size_t j = 0; j < zone->RowSizeLocked().size(); ++j)
            EXPECT_EQ(zone->RowSizeLocked()[j], ((j % 2 == 0) != true) != leftHalf) << j;
    }
}

// Each variation lays its zones out on placements of its own at the print's size: the page's zones
// keep the lines, locks and order of frames the print chose.
TEST_F(AlbumQuickDesignTest, EachVariationLeavesThePagesZonesWithThePrintsChoices) {
    AlbumQuickDesign design(Spread(Mixed(10)), Preset(0));
    std::vector<const Image*> images;
    for (const auto& zone : design.VariableDZs())
        for (const auto& frame : zone->ImageFrames())
            images.push_back(frame->GetImage().get());
    const auto choices = [&] {
        std::string text;
        for (const auto& zone : design.VariableDZs()) {
            text += std::to_string(static_cast<int>(zone->LineStyle())) + "/" +
                    std::to_string(zone->LineCount()) + (zone->DynamicLineCount() ? "d" : "") + ":";
            for (std::size_t j = 0; j < zone->RowSizes().size(); ++j)
                text += std::to_string(zone->RowSizes()[j]) +
                        (j < zone->RowSizeLocked().size() && zone->RowSizeLocked()[j] ? "L" : "") + ",";
            text += " ";
            for (const auto& frame : zone->ImageFrames()) {
                text +=
                    std::to_string(std::ranges::find(images, frame->GetImage().get()) - images.begin()) + ".";
            }
            text += "; ";
        }
        return text;
    };
    std::vector<std::string> seen{choices()};
    for (std::size_t i = 1; i < design.Variations().size(); ++i) {
        design.NextValidVariation(kAny, std::nullopt);
        seen.push_back(choices());
    }
    // Line style / line count ("d": chosen at each layout): each line's frames ("L": locked), then
    // the frames' photographs in their order, as the print's layouts chose them.
    const std::vector<std::string> want{
        "1/4d:3,2,2,3, 0.1.2.3.4.5.6.7.8.9.; ",  "1/4d:3,2,2,3, 0.1.2.3.4.5.6.7.8.9.; ",
        "1/4:2L,3,1L,4, 0.2.1.4.7.3.5.6.8.9.; ", "1/4:4,1L,3,2L, 1.4.7.0.2.3.5.6.8.9.; ",
        "1/4:2L,3,1L,4, 0.2.1.4.7.3.5.6.8.9.; ", "1/4:4,1L,3,2L, 1.4.7.0.2.3.5.6.8.9.; ",
        "1/4d:3,2,2,3, 1.4.7.0.2.3.5.6.8.9.; ",  "1/4d:3,2,2,3, 1.4.7.0.2.3.5.6.8.9.; ",
        "1/4:2L,3,1L,4, 1.4.7.0.2.3.5.6.8.9.; ", "1/4:4,1L,3,2L, 1.4.7.0.2.3.5.6.8.9.; ",
        "1/4:2L,3,1L,4, 1.4.7.0.2.3.5.6.8.9.; ", "1/4:4,1L,3,2L, 1.4.7.0.2.3.5.6.8.9.; ",
    };
    EXPECT_EQ(seen, want);
}

} // namespace
