// Gallery frames: placed in inches from the centre of the wall's preferred area, sized by their
// canvas size, resized to the nearest offered size, adapted to the wall's wrap, listening for the
// size-label switch while they live, and stored with their page.
#include "../GalleryFixture.h"

#include "core/events/EventObject.h"
#include "core/types/FException.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/PageWrite.h"
#include "support/RecordingGraphicsContext.h"

namespace {

using namespace galleryfixtures;
using Guide = GlobalDefs::EnumGuideType;

class FrameDataTest : public GalleryTest {
protected:
    // A room 120 x 80 inches whose preferred area centres on (69, 24).
    std::shared_ptr<WallData> wall = WallIn(Room(120, 80));
};

TEST_F(FrameDataTest, APlaceIsStoredAsTheOffsetFromTheWallCentre) {
    ASSERT_EQ(wall->CenterX(), 69);
    ASSERT_EQ(wall->CenterY(), 24);
    const auto frame = Hang(wall, Size(20, 16), 50, 10);
    EXPECT_DOUBLE_EQ(frame->OffsetLeft(), -19);
    EXPECT_DOUBLE_EQ(frame->OffsetTop(), -14);
    EXPECT_DOUBLE_EQ(frame->Right(), 70);
    EXPECT_DOUBLE_EQ(frame->Bottom(), 26);

    // The left and top edges belong to the frame, the right and bottom edges do not.
    EXPECT_TRUE(frame->Contains(50, 10));
    EXPECT_TRUE(frame->Contains(69.99, 25.99));
    EXPECT_FALSE(frame->Contains(70, 20));
    EXPECT_FALSE(frame->Contains(60, 26));

    // Without a wall the bounds are the stored offsets and nothing is inside.
    frame->SetWall(nullptr);
    const auto bounds = frame->GetBounds();
    EXPECT_DOUBLE_EQ(bounds.X, -19);
    EXPECT_DOUBLE_EQ(bounds.Y, -14);
    EXPECT_DOUBLE_EQ(bounds.Width, 20);
    EXPECT_FALSE(frame->Contains(50, 10));
    EXPECT_THROW(frame->MoveTo(0, 0), FException);
}

TEST_F(FrameDataTest, ResizingTakesTheNearestOfferedSizeKeepingTheTopLeftCorner) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> offered;
        double width, height;
        bool within;
        double chosenWidth;
    };
    const Case cases[] = {
        {"one size is always taken", {{30, 30}}, 10, 10, true, 30},
        {"the earlier of two equally near", {{18, 18}, {22, 22}}, 20, 20, false, 18},
        {"the nearest that fits, not the first", {{30, 30}, {11, 11}, {19, 19}}, 20, 20, true, 19},
        {"a nearer one that does not fit is passed over", {{21, 21}, {16, 16}}, 20, 20, true, 16},
        {"nearest overall when none fits", {{40, 40}, {24, 24}}, 20, 20, true, 24},
        {"nearest overall without within", {{21, 21}, {16, 16}}, 20, 20, false, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wall->SetChildren({});
        std::vector<std::shared_ptr<CanvasSizeData>> offered;
        for (const auto& [w, h] : c.offered)
            offered.push_back(Size(w, h));
        wall->SetAvailableSizes(std::move(offered));
        const auto frame = Hang(wall, Size(8, 8), 40, 30);
        frame->ResizeTo(c.width, c.height, *wall, c.within);
        EXPECT_DOUBLE_EQ(frame->Width(), c.chosenWidth);
        EXPECT_EQ(frame->SizeId(), frame->Content()->Size()->Id());
        EXPECT_DOUBLE_EQ(frame->Left(), 40);
        EXPECT_DOUBLE_EQ(frame->Top(), 30);
    }
    // Nothing offered changes nothing.
    wall->SetAvailableSizes({});
    const auto frame = Hang(wall, Size(8, 8), 40, 30);
    frame->ResizeTo(20, 20, *wall, false);
    EXPECT_DOUBLE_EQ(frame->Width(), 8);
}

TEST_F(FrameDataTest, TheWrapChoiceSnapsOrSpreadsTheSoleZone) {
    struct Case {
        const char* type;
        bool startWrapped;
        bool wrappedAfterColorWrap;
    };
    const Case cases[] = {
        {"CANVAS", false, true},
        {"METALPRINT", false, false},
        {"METALPRINT", true, false}, // a colour wrap left over from a canvas is undone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.startWrapped ? " wrapped" : ""));
        const auto frame = Hang(wall, Size(20, 16, c.type, 1.5, 0.5), 0, 0);
        const auto zone = Show(*frame->Content(), {});
        zone->SetLeftPercent(0.25, {});
        if (c.startWrapped) {
            zone->SetLeftSnap(Guide::SafeLeft, {});
            zone->SetTopSnap(Guide::SafeTop, {});
            zone->SetRightSnap(Guide::SafeRight, {});
            zone->SetBottomSnap(Guide::SafeBottom, {});
        }
        frame->ApplyColorWrap();
        const bool wrapped = zone->LeftSnap() == Guide::SafeLeft && zone->TopSnap() == Guide::SafeTop &&
                             zone->RightSnap() == Guide::SafeRight && zone->BottomSnap() == Guide::SafeBottom;
        EXPECT_EQ(wrapped, c.wrappedAfterColorWrap);
        // A colour wrap puts the zone's edges on the safe lines' fractions, as its print lays it out;
        // an image wrap left untouched only the unwrapped print.
        EXPECT_DOUBLE_EQ(zone->LeftPercent(), c.wrappedAfterColorWrap ? 1.5 / 20
                                              : !c.startWrapped       ? 0.25
                                                                      : 0.0);

        frame->ApplyImageWrap();
        EXPECT_EQ(zone->LeftSnap(), Guide::None);
        EXPECT_EQ(zone->BottomSnap(), Guide::None);
        EXPECT_DOUBLE_EQ(zone->LeftPercent(), 0);
        EXPECT_DOUBLE_EQ(zone->WidthPercent(), 1);
        EXPECT_DOUBLE_EQ(zone->HeightPercent(), 1);
    }

    // A page that holds more than one item, or none, is left alone.
    const auto twoZones = Hang(wall, Size(20, 16), 0, 0);
    Show(*twoZones->Content(), {});
    const auto second = Show(*twoZones->Content(), {});
    second->SetLeftPercent(0.5, {});
    twoZones->ApplyImageWrap();
    twoZones->ApplyColorWrap();
    EXPECT_DOUBLE_EQ(second->LeftPercent(), 0.5);
    EXPECT_EQ(second->LeftSnap(), Guide::None);
}

TEST_F(FrameDataTest, AFrameRendersAgainAfterTheSizeLabelsAreSwitchedAndStopsListeningWhenItGoes) {
    platform::EnsureGuiApplication();
    const auto before = bus.ListenerCount(std::string(EventIds::kViewSizes)).value_or(0);
    auto frame = Hang(wall, Size(2, 1.5), 0, 0);
    EXPECT_EQ(bus.ListenerCount(std::string(EventIds::kViewSizes)), before + 1);
    testsupport::RecordingGraphicsContext g;
    const GD::Data::FrameDrawOptions plain{false, false, false};
    frame->DrawAtPos(g, 0, 0, 10, false, plain);
    const auto rendering = frame->Cache();
    frame->DrawAtPos(g, 0, 0, 10, false, plain);
    EXPECT_EQ(frame->Cache(), rendering);

    bus.FireEvent(std::make_shared<EventObject>(std::string(EventIds::kViewSizes)));
    frame->DrawAtPos(g, 0, 0, 10, false, plain);
    ASSERT_NE(frame->Cache(), nullptr);
    EXPECT_NE(frame->Cache(), rendering);

    wall->SetChildren({});
    frame.reset();
    EXPECT_EQ(bus.ListenerCount(std::string(EventIds::kViewSizes)), before);
    // The bus calls nothing of a frame that has gone.
    bus.FireEvent(std::make_shared<EventObject>(std::string(EventIds::kViewSizes)));
}

} // namespace
