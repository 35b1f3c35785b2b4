#include "PageFixtures.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <map>

using namespace pagefixtures;

namespace {

// Zone A holds A0 A1 A2, zone B holds B0 B1; each frame shows an image unless made empty.
struct TwoZones {
    TwoZones() {
        for (const char* name : {"A0", "A1", "A2"})
            Add(zoneA, name);
        for (const char* name : {"B0", "B1"})
            Add(zoneB, name);
    }

    void Add(const std::shared_ptr<DropZone>& zone, const std::string& name) {
        auto frame = ImageFrame::Create(MakeImage(3000, 2000), zone);
        zone->AppendFrame(frame, {});
        frames[name] = frame;
    }

    std::vector<std::string> Names(const DropZone& zone) const {
        std::vector<std::string> out;
        for (const auto& frame : zone.ImageFrames())
            for (const auto& [name, f] : frames)
                if (f == frame)
                    out.push_back(name);
        return out;
    }

    std::shared_ptr<DropZone> zoneA = DropZone::Create(PersistenceManager::Instance(), 0, 0, 0.5, 1, Guid());
    std::shared_ptr<DropZone> zoneB =
        DropZone::Create(PersistenceManager::Instance(), 0.5, 0, 0.5, 1, Guid());
    std::map<std::string, std::shared_ptr<ImageFrame>> frames;
};

class SwapImagesTest : public ModelTest, protected TwoZones {};

TEST_F(SwapImagesTest, FramesTradePlacesWhilePlacesKeepTheirKeys) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        const char* a;
        const char* b;
        bool aEmpty, bEmpty;
        Names expectedA, expectedB;
    };
    const Case cases[] = {
        {"same zone", "A0", "A2", false, false, {"A2", "A1", "A0"}, {"B0", "B1"}},
        {"same zone, empty frames", "A0", "A2", true, true, {"A2", "A1", "A0"}, {"B0", "B1"}},
        {"images, other zones", "A1", "B0", false, false, {"A0", "B0", "A2"}, {"A1", "B1"}},
        {"image onto an empty frame", "A1", "B0", false, true, {"A0", "A2"}, {"A1", "B1"}},
        {"empty frame onto an image", "A1", "B0", true, false, {"A0", "B0", "A2"}, {"B1"}},
        {"empty frames, other zones", "A1", "B0", true, true, {"A0", "A2"}, {"B1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TwoZones fresh;
        if (c.aEmpty)
            fresh.frames[c.a]->SetImage(nullptr, {});
        if (c.bEmpty)
            fresh.frames[c.b]->SetImage(nullptr, {});
        const auto a = fresh.frames[c.a];
        const auto b = fresh.frames[c.b];
        const Guid idA = a->Id();
        const Guid idB = b->Id();
        const auto laidOutA = fresh.zoneA->LayoutCount();
        const auto laidOutB = fresh.zoneB->LayoutCount();

        fresh.zoneA->SwapImages(a, b, {});

        EXPECT_EQ(fresh.Names(*fresh.zoneA), c.expectedA);
        EXPECT_EQ(fresh.Names(*fresh.zoneB), c.expectedB);
        EXPECT_EQ(a->Id(), idB);
        EXPECT_EQ(b->Id(), idA);
        EXPECT_GT(fresh.zoneA->LayoutCount(), laidOutA);
        EXPECT_EQ(fresh.zoneB->LayoutCount() > laidOutB, a->ParentDZ() != b->ParentDZ());
    }
}

TEST_F(SwapImagesTest, EachPlaceKeepsItsShape) {
    const auto a = frames["A0"]; // follows zone A, set to three-to-two
    const auto b = frames["B1"]; // square of its own
    zoneA->SetAspectRatio(GlobalDefs::EnumAspectRatio::ThreeTwo, {});
    b->SetAspectRatioSetting(1, {});
    a->SetImage(MakeImage(2000, 2000), {});
    b->SetImage(MakeImage(2000, 2000), {});

    zoneB->SwapImages(a, b, {});

    EXPECT_EQ(b->StoredAspectRatioSetting(), 0); // fixed, no longer following the zone
    EXPECT_EQ(a->StoredAspectRatioSetting(), 1);
    // The next layouts show each image in its new place's shape.
    PlacedZone placedA(zoneA);
    PlacedZone placedB(zoneB);
    placedA.SetFrameAspectRatios();
    placedB.SetFrameAspectRatios();
    EXPECT_NEAR(placedA.FrameOf(*b)->Height(), 1333.33, 0.01);
    EXPECT_EQ(placedB.FrameOf(*a)->Height(), 2000);
}

TEST_F(SwapImagesTest, AFrameSwappedWithItselfFixesTheZoneShape) {
    const auto a = frames["A1"];
    const Guid id = a->Id();
    zoneA->SetAspectRatio(GlobalDefs::EnumAspectRatio::Portrait, {});
    zoneA->SwapImages(a, a, {});
    EXPECT_EQ(Names(*zoneA), (std::vector<std::string>{"A0", "A1", "A2"}));
    EXPECT_EQ(a->Id(), id);
    EXPECT_EQ(a->StoredAspectRatioSetting(), 3);
}

TEST_F(SwapImagesTest, AFrameWithoutAZoneTakesThePlace) {
    auto loose = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    loose->SetImage(MakeImage(3000, 2000), {});
    const Guid placeId = frames["B0"]->Id();
    zoneA->SwapImages(loose, frames["B0"], {});
    EXPECT_EQ(zoneB->ImageFrames().front(), loose);
    EXPECT_EQ(loose->Id(), placeId);
}

TEST_F(SwapImagesTest, MissingFramesAreLoggedAndChangeNothing) {
    const auto laidOut = zoneA->LayoutCount();
    zoneA->SwapImages(nullptr, frames["A0"], {});
    zoneA->SwapImages(frames["A0"], nullptr, {});
    EXPECT_EQ(LinesContaining("NilObjectError test failed: SwapImages(nil, _)"), 1);
    EXPECT_EQ(LinesContaining("NilObjectError test failed: SwapImages(_, nil)"), 1);
    EXPECT_EQ(Names(*zoneA), (std::vector<std::string>{"A0", "A1", "A2"}));
    EXPECT_EQ(zoneA->LayoutCount(), laidOut);
}

TEST_F(SwapImagesTest, AFrameItsZoneDoesNotListIsRefused) {
    // Names zone A but was never put in its list.
    const auto stray = ImageFrame::Create(MakeImage(3000, 2000), zoneA);
    const Guid strayId = stray->Id();
    const Guid placeId = frames["B0"]->Id();
    const auto laidOut = zoneB->LayoutCount();
    for (const bool strayFirst : {true, false}) {
        if (strayFirst)
            zoneA->SwapImages(stray, frames["B0"], {});
        else
            zoneA->SwapImages(frames["B0"], stray, {});
        EXPECT_EQ(Names(*zoneA), (std::vector<std::string>{"A0", "A1", "A2"}));
        EXPECT_EQ(Names(*zoneB), (std::vector<std::string>{"B0", "B1"}));
        EXPECT_EQ(stray->Id(), strayId);
        EXPECT_EQ(frames["B0"]->Id(), placeId);
        EXPECT_EQ(zoneB->LayoutCount(), laidOut);
    }
    EXPECT_EQ(LinesContaining("SwapImages refused"), 2);
}

} // namespace
