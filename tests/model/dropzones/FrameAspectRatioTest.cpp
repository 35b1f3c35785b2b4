#include "PageFixtures.h"

#include "core/types/FException.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

using namespace pagefixtures;

namespace {

struct Size {
    double width, height;
};

class FrameAspectRatioTest : public ModelTest {
protected:
    std::shared_ptr<DropZone> zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());

    std::shared_ptr<ImageFrame> AddFrame(int w, int h) {
        auto frame = ImageFrame::Create(MakeImage(w, h), zone);
        zone->AppendFrame(frame, {});
        return frame;
    }
    std::shared_ptr<ImageFrame> AddEmptyFrame(double lastAspectRatio) {
        auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
        frame->SetLastAspectRatio(lastAspectRatio, {});
        zone->AppendFrame(frame, {});
        return frame;
    }
    // The zone's frames shaped where a view places the zone.
    void SetFrameAspectRatios() {
        placed = std::make_shared<PlacedZone>(zone);
        placed->SetFrameAspectRatios();
    }
    void ExpectSize(const ImageFrame& frame, Size expected, const std::string& what) const {
        const auto shown = placed->FrameOf(frame);
        ASSERT_NE(shown, nullptr) << what;
        EXPECT_NEAR(shown->Width(), expected.width, 0.005) << what;
        EXPECT_NEAR(shown->Height(), expected.height, 0.005) << what;
    }

    std::shared_ptr<PlacedZone> placed;
};

TEST_F(FrameAspectRatioTest, FramesFollowingTheZoneTakeTheLargestShapeInsideTheirImage) {
    struct Case {
        int w, h;
        Size bySetting[5]; // three-to-two, square, the image's own, upright, flat
    };
    const Case cases[] = {
        {3000, 2000, {{3000, 2000}, {2000, 2000}, {3000, 2000}, {1333.33, 2000}, {3000, 2000}}},
        {4000, 2000, {{3000, 2000}, {2000, 2000}, {4000, 2000}, {1333.33, 2000}, {3000, 2000}}},
        {2000, 2400, {{1600, 2400}, {2000, 2000}, {2000, 2400}, {1600, 2400}, {2000, 1333.33}}},
        {1000, 3000, {{1000, 1500}, {1000, 1000}, {1000, 3000}, {1000, 1500}, {1000, 666.67}}},
        {2000, 2000, {{2000, 1333.33}, {2000, 2000}, {2000, 2000}, {1333.33, 2000}, {2000, 1333.33}}},
        {2000, 3000, {{2000, 3000}, {2000, 2000}, {2000, 3000}, {2000, 3000}, {2000, 1333.33}}},
    };
    std::vector<std::shared_ptr<ImageFrame>> frames;
    for (const auto& c : cases)
        frames.push_back(AddFrame(c.w, c.h));
    for (int setting = 0; setting < 5; ++setting) {
        zone->SetAspectRatio(static_cast<GlobalDefs::EnumAspectRatio>(setting), {});
        SetFrameAspectRatios();
        for (std::size_t i = 0; i < frames.size(); ++i)
            ExpectSize(*frames[i], cases[i].bySetting[setting],
                       std::to_string(cases[i].w) + "x" + std::to_string(cases[i].h) + " setting " +
                           std::to_string(setting));
    }
    // Exactly a third: the doubling is on whole pixels, the division in Doubles.
    zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::ThreeTwo, {});
    SetFrameAspectRatios();
    EXPECT_EQ(placed->FrameOf(*frames[4])->Height(), 4000.0 / 3);
}

TEST_F(FrameAspectRatioTest, EmptyFramesTakeNominalShapesFromTheirLastDrawnRatio) {
    struct Case {
        int setting;
        double lastAspectRatio;
        Size expected;
    };
    const Case cases[] = {
        {0, 1.0, {600, 900}},   {0, 1.5, {900, 600}},  {0, 0.5, {600, 900}}, {1, 1.5, {1000, 1000}},
        {2, 1.5, {1500, 1000}}, {2, 0.5, {500, 1000}}, {3, 1.5, {600, 900}}, {4, 0.5, {900, 600}},
    };
    for (const auto& c : cases) {
        zone->SetImageFrames({}, {});
        const auto frame = AddEmptyFrame(c.lastAspectRatio);
        frame->SetAspectRatioSetting(c.setting, {});
        SetFrameAspectRatios();
        ExpectSize(*frame, c.expected,
                   "setting " + std::to_string(c.setting) + " last " + std::to_string(c.lastAspectRatio));
    }
}

TEST_F(FrameAspectRatioTest, AFrameOwnSettingOverridesTheZone) {
    const auto left = AddFrame(3000, 2000);
    const auto square = AddFrame(3000, 2000);
    const auto right = AddFrame(1000, 3000);
    square->SetAspectRatioSetting(1, {});
    SetFrameAspectRatios(); // the zone starts at the images' own ratio
    ExpectSize(*left, {3000, 2000}, "left");
    ExpectSize(*square, {2000, 2000}, "square");
    ExpectSize(*right, {1000, 3000}, "right");
}

TEST_F(FrameAspectRatioTest, SettingsThatNameNoShapeLeaveTheFrameAsItIs) {
    const auto following = AddFrame(3000, 2000);
    const auto beyond = AddFrame(3000, 2000);
    const auto empty = AddEmptyFrame(1.5);
    beyond->SetAspectRatioSetting(6, {});
    placed = std::make_shared<PlacedZone>(zone);
    for (const auto& frame : placed->ImageFrames())
        frame->SetSize(70, 30);
    // A zone whose stored value is "follow the zone" itself.
    zone->SetAspectRatio(static_cast<GlobalDefs::EnumAspectRatio>(ImageFrame::kFollowZone), {});
    placed->SetFrameAspectRatios();
    for (const auto& frame : {following, beyond, empty})
        ExpectSize(*frame, {70, 30}, "unchanged");
}

TEST_F(FrameAspectRatioTest, AFrameFollowsTheZoneItIsPlacedInWhateverZoneItNames) {
    const auto other = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    other->SetAspectRatio(GlobalDefs::EnumAspectRatio::Square, {});
    const auto frame = ImageFrame::Create(MakeImage(4000, 2000), other);
    zone->AppendFrame(frame, {});
    zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::ThreeTwo, {});
    SetFrameAspectRatios();
    ExpectSize(*frame, {3000, 2000}, "follows the zone it is placed in");
    EXPECT_EQ(frame->ParentDZ(), other) << "a view's placement writes nothing of the frame";
}

TEST_F(FrameAspectRatioTest, AnImageOfUnknownSizeIsShapedLikeAnEmptyFrame) {
    const auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    // No stored size and no proxy.
    frame->SetImage(std::make_shared<Image>(PersistenceManager::Instance(), Guid()), {});
    frame->SetLastAspectRatio(1.5, {});
    zone->AppendFrame(frame, {});
    SetFrameAspectRatios();
    ExpectSize(*frame, {1500, 1000}, "nominal shape, no zero side");
}

TEST_F(FrameAspectRatioTest, AMissingFrameInTheListFails) {
    AddFrame(3000, 2000);
    zone->AppendFrame(nullptr, {});
    EXPECT_THROW(SetFrameAspectRatios(), FException);
}

} // namespace
