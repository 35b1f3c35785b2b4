// A photographer who clicks in the film strip and then keeps to the keys: a collage made from its
// tile, filled by a click on a photograph, Ctrl+A and Return, its layout chosen in the layout
// chooser by the keys; then a wall of canvases filled the same way from its film strip.
#include "JourneyFixture.h"

#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using namespace journey;
using platform::Picture;

TEST_F(Journey, ACollagesLayoutAndAWallFilledByKeysAfterAClickInTheFilmStrip) {
    // A click on the film strip's first photograph, then Ctrl+A and Return: the screen once what
    // they put on the design is drawn.
    const auto clickThenReturn = [&](const std::string& shot) {
        ClickAndWait(kFirstFilmStripPhoto);
        KeyAndWait("ctrl+a", 5s);
        KeyAndWait("Return", 30s);
        WaitForStill(30s);
        return Capture(shot);
    };

    StartWithTheFirstCardImported();
    if (HasFatalFailure())
        return;

    Mark("a collage filled after a click in the film strip");
    ASSERT_TRUE(TabTo(kCollageModule, "2-collage-tile")) << "Tab never reached the collage's tile" << Why();
    KeyAndWait("Return");
    KeyAndWait("Return");
    TypeAndWait("Beach");
    KeyAndWait("Return", 30s);
    const auto collage = clickThenReturn("2-collage-filled");
    ASSERT_FALSE(Near(collage->Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey))
        << "Return after a click in the film strip put no photograph in the collage" << Why();

    Mark("the collage's layout chosen by keys");
    // From the film strip back along the ring: the bar under the collage (its Save, its Share, the
    // two drop-downs), the arrows at its sides, the zone's six tools, then the canvas bar's
    // Layouts.
    for (int press = 0; press < 13; ++press)
        KeyAndWait("shift+Tab", 5s);
    Shot("3-layouts-focused");
    KeyAndWait("space", 30s);
    const auto chooser = WaitForStill(30s);
    Shot("3-layout-chooser");
    // The chooser covers the whole module, the film strip too.
    ASSERT_GT(MeanDifference(*collage, *chooser, 0, 850, 1600, 120), 10.0)
        << "Space on Layouts showed no layout chooser" << Why();
    KeyAndWait("Tab", 5s);
    KeyAndWait("Return", 30s);
    const auto relaid = WaitForStill(30s);
    Shot("3-layout-chosen");
    EXPECT_LT(MeanDifference(*collage, *relaid, 0, 850, 1600, 120), 3.0)
        << "the chooser is still shown" << Why();
    EXPECT_GT(MeanDifference(*collage, *relaid, 300, 200, 1000, 500), 3.0)
        << "Return on an alternative did not lay the collage out anew" << Why();

    Mark("a wall filled after a click in the film strip");
    MakeAGalleryForTheBuiltInLab("Smith living room");
    const auto empty = WaitForStill(30s);
    Shot("4-empty-wall");
    const auto wall = clickThenReturn("4-wall-filled");
    // The room's photograph lies in the middle of the screen, the canvases over it.
    EXPECT_GT(MeanDifference(*empty, *wall, 430, 210, 740, 510), 2.0)
        << "Return after a click in the film strip hung no canvas on the wall" << Why();
    std::printf("%6.1f s: done\n", Seconds(testStart));
}

} // namespace
