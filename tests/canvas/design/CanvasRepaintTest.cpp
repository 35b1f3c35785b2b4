// What the design canvas repaints when its page changes, and what its painting changes: nothing.
#include "PointerFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"

#include "canvas/design/AlignTool.h"
#include "canvas/design/FramesAtPrintSize.h"
#include "core/drawing/Texture.h"
#include "support/PaintedAreas.h"
#include "support/RecordingGraphicsContext.h"
#include "support/RectText.h"

#include <gtest/gtest.h>

using namespace pointerfixtures;
using testsupport::Placed;
using testsupport::RecordingGraphicsContext;
using testsupport::Within;

namespace {

constexpr platform::Colour kRed = 0x00E02020;
constexpr platform::Colour kGreen = 0x0020E020;
constexpr platform::Colour kBlue = 0x002020E0;

class CanvasRepaintTest : public PointerTest {
protected:
    // A zone filled with its own colour, so its drawing can be told apart.
    std::shared_ptr<DropZone> ColouredZone(double left, double top, double width, double height,
                                           platform::Colour colour) {
        const auto zone = AddZone(left, top, width, height);
        zone->SetBackgroundColor(Color(colour), {});
        return zone;
    }
    // The root paints the areas, or everything, as the window asks it to.
    void PaintWindow(const std::vector<platform::Rect>& areas = {}) { root->Event_Paint(areas, 1); }
};

} // namespace

TEST_F(CanvasRepaintTest, DraggingAZoneRepaintsNoMoreThanTheRectanglesOfTheZonesItTouches) {
    const auto dragged = ColouredZone(0.1, 0.1, 0.2, 0.2, kRed); // (100, 60, 200, 120)
    ColouredZone(0.35, 0.15, 0.2, 0.2, kGreen);                  // (350, 90, 200, 120)
    ColouredZone(0.7, 0.6, 0.2, 0.2, kBlue);                     // (700, 360, 200, 120), far away
    PaintWindow();
    host->invalidated.clear();
    host->wholeInvalidations = 0;

    // A step of the zone's drag, as its overlay control makes it: onto the green zone.
    canvas->Aligning().DragChildTo(dragged, 250, 60, 200, 120);
    ASSERT_EQ(Placed(canvas, dragged)->GetPosition(), (platform::Point{250, 60}));
    const platform::Rect before{100, 60, 200, 120};
    const platform::Rect after{250, 60, 200, 120};
    EXPECT_EQ(host->wholeInvalidations, 0);
    ASSERT_FALSE(host->invalidated.empty());
    for (const auto& area : host->invalidated)
        EXPECT_TRUE(Within(area, before) || Within(area, after)) << testsupport::RectText(area);

    // The window's repaint of those areas draws only there, and only the zones that meet them.
    const auto [calls, clips] = testsupport::RepaintWindow(*root, host->invalidated, 1000, 600);
    const auto drawn = testsupport::FilledColours(calls);
    EXPECT_TRUE(drawn.contains(kRed));
    EXPECT_TRUE(drawn.contains(kGreen)) << "the zone under the moved one is drawn again where it was covered";
    EXPECT_FALSE(drawn.contains(kBlue)) << "a zone the drag never touched is left alone";
    // Past the window's top object's and the canvas's own clips, every clip is a repainted area.
    ASSERT_GE(clips.size(), 3u);
    for (std::size_t i = 2; i < clips.size(); ++i)
        EXPECT_TRUE(Within(clips[i], before) || Within(clips[i], after)) << testsupport::RectText(clips[i]);
}

TEST_F(CanvasRepaintTest, PaintingChangesNothingOfThePageItsItemsOrTheSelection) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5);
    for (int i = 0; i < 3; ++i)
        zone->AddImage(MakeImage(), {});
    PaintWindow(); // the first preparation at the canvas's place drops any selection and lays out
    const auto placed = Placed(canvas, zone);
    ASSERT_FALSE(placed->LayoutInvalid());
    canvas->SetSelectedChild(zone);
    const auto thumbnail = std::make_shared<Texture>(4, 4);
    page->SetThumbnail(thumbnail);
    std::vector<platform::Rect> frames;
    for (const auto& frame : placed->ImageFrames())
        frames.push_back({static_cast<int>(frame->Left()), static_cast<int>(frame->Top()),
                          static_cast<int>(frame->Width()), static_cast<int>(frame->Height())});
    host->invalidated.clear();

    RecordingGraphicsContext g;
    g.width = 1000;
    g.height = 600;
    const Math::AABB part(0, 0, 400, 300);
    for (int paint = 0; paint < 2; ++paint) {
        canvas->Paint({g, {}, 0, {}, {}});
        canvas->Paint({g, std::span<const Math::AABB>(&part, 1), 0, {}, {}});
    }
    EXPECT_EQ(canvas->SelectedChild(), zone);
    EXPECT_EQ(page->Thumbnail(), thumbnail);
    EXPECT_EQ(Placed(canvas, zone), placed) << "painting makes no copy again";
    EXPECT_FALSE(placed->LayoutInvalid());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], (platform::Rect{static_cast<int>(placed->ImageFrames()[i]->Left()),
                                             static_cast<int>(placed->ImageFrames()[i]->Top()),
                                             static_cast<int>(placed->ImageFrames()[i]->Width()),
                                             static_cast<int>(placed->ImageFrames()[i]->Height())}));
    EXPECT_TRUE(host->invalidated.empty());

    // A layout pending is made before the next paint, never during one.
    zone->AddImage(MakeImage(), {});
    canvas->Paint({g, {}, 0, {}, {}});
    EXPECT_TRUE(Placed(canvas, zone)->LayoutInvalid());
    PaintWindow();
    EXPECT_FALSE(Placed(canvas, zone)->LayoutInvalid());
}

TEST_F(CanvasRepaintTest, AZoneLaidOutAtItsPrintSizeMeanwhileStillRepaintsWhereItsPageIsShown) {
    const auto zone = ColouredZone(0.1, 0.1, 0.3, 0.3, kRed); // (100, 60, 300, 180)
    zone->AddImage(MakeImage(), {});
    PaintWindow();
    // The exports' enlargement check lays the page out on a canvas of its own, which goes.
    FramesAtPrintSize::ForEach(page, [](const PlacedZone&, const PlacedFrame&) {});
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), page->GetImageSpacing()) << "the zone still follows its page";
    host->invalidated.clear();
    host->wholeInvalidations = 0;

    // The spacing slider's change.
    zone->SetTempImageBuffer(0.02, {});
    zone->Invalidate();
    root->FlatUI()->PrepareToPaint();
    EXPECT_FALSE(host->invalidated.empty()) << "the canvas showing the page repaints the zone";
    EXPECT_EQ(host->wholeInvalidations, 0);
    PaintWindow();
    const auto placed = Placed(canvas, zone);
    EXPECT_EQ((std::vector{placed->Left(), placed->Top(), placed->Width(), placed->Height()}),
              (std::vector<double>{100, 60, 300, 180}))
        << "back on the canvas's view";
}

// An export renders the page, and plans it at print size, on canvases of its own; the photographer's
// next drop, before the design canvas paints again, lands where the design canvas draws the zone.
TEST_F(CanvasRepaintTest, AZoneLaidOutAtItsPrintSizeTakesTheNextDropWhereTheCanvasDrawsIt) {
    const auto zone = ColouredZone(0.3, 0.3, 0.3, 0.3, kRed); // (300, 180, 300, 180)
    PaintWindow();
    FramesAtPrintSize::ForEach(page, [](const PlacedZone&, const PlacedFrame&) {});
    ASSERT_EQ(Placed(canvas, zone)->Placement().value_or(ZonePlacement{}).View(), canvas->View())
        << "the plan left the zone on the canvas's view";

    auto payload = Images({MakeImage()});
    DragOver(payload, 450, 270);
    ASSERT_TRUE(Drop(payload, 450, 270));
    EXPECT_EQ(zone->ImageFrames().size(), 1u) << "the drop found the zone under the pointer";
    const auto placed = Placed(canvas, zone);
    EXPECT_EQ((std::vector{placed->Left(), placed->Top(), placed->Width(), placed->Height()}),
              (std::vector<double>{300, 180, 300, 180}));
}

TEST_F(CanvasRepaintTest, APhotoDroppedIntoAZoneRepaintsOnlyTheZoneItsEditAnswered) {
    const auto target = ColouredZone(0.1, 0.1, 0.3, 0.3, kRed); // (100, 60, 300, 180)
    ColouredZone(0.6, 0.5, 0.3, 0.3, kBlue);                    // (600, 300, 300, 180), far away
    PaintWindow();
    auto payload = Images({MakeImage()});
    DragOver(payload, 240, 150);
    DragOver(payload, 250, 150);
    host->invalidated.clear();
    host->wholeInvalidations = 0;

    ASSERT_TRUE(Drop(payload, 250, 150));
    ASSERT_EQ(target->ImageFrames().size(), 1u);
    // The window prepares its tree before it paints: the zone is laid out there.
    root->FlatUI()->PrepareToPaint();
    const platform::Rect zoneArea{100, 60, 300, 180};
    EXPECT_EQ(host->wholeInvalidations, 0);
    ASSERT_FALSE(host->invalidated.empty());
    for (const auto& area : host->invalidated)
        EXPECT_TRUE(Within(area, zoneArea)) << testsupport::RectText(area);

    const auto [calls, clips] = testsupport::RepaintWindow(*root, host->invalidated, 1000, 600);
    const auto drawn = testsupport::FilledColours(calls);
    EXPECT_TRUE(drawn.contains(kRed));
    EXPECT_FALSE(drawn.contains(kBlue)) << "a zone the drop never touched is left alone";
}
