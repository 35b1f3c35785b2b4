// The room view: where the photograph, the preferred area, the segment and the handles stand,
// what dragging the handles and the area writes into the room template, and what it draws.
#include "GalleryFixture.h"

#include "gallery/rooms/RoomView.h"
#include "gallery/rooms/RoomViewHandle.h"
#include "support/RecordingGraphicsContext.h"

#include <cmath>

namespace {

using GD::RoomWizard::RoomView;
using GD::RoomWizard::RoomViewHandle;

class RoomViewTest : public galleryfixtures::GalleryTest {
protected:
    // A 3000 x 2000 photograph, its segment from (1000, 666) to (2000, 666), the area the room
    // wizard starts new rooms with.
    std::shared_ptr<GD::Data::WallTemplateData> room = [] {
        auto made = galleryfixtures::Room(300, 200, 0.25, 0.75, 0.25, 0.5);
        made->SetX1(1000);
        made->SetY1(666);
        made->SetX2(2000);
        made->SetY2(666);
        made->SetSegmentLength(0);
        return made;
    }();
    std::shared_ptr<RoomView> view = std::make_shared<RoomView>();

    RoomViewTest() {
        view->SetTemplate(room);
        view->Reposition({0, 0, 600, 600});
    }
    static std::vector<int> Place(const RoomViewHandle& handle) { return {handle.Left(), handle.Top()}; }
    static std::vector<double> Box(const Math::AABB& box) { return {box.X, box.Y, box.Width, box.Height}; }
    // A press on the handle's centre pixel, a drag by (dx, dy) and the release, in view pixels.
    void DragHandle(const RoomViewHandle& handle, int dx, int dy) {
        const platform::Point from{handle.Left() + 2, handle.Top() + 2};
        ASSERT_TRUE(view->MouseDown({from}));
        view->MouseDrag({{from.X + dx, from.Y + dy}});
        view->MouseUp({{from.X + dx, from.Y + dy}});
    }
    void Drag(platform::Point from, platform::Point to) {
        view->MouseDown({from});
        view->MouseDrag({to});
        view->MouseUp({to});
    }
    std::shared_ptr<testsupport::RecordingGraphicsContext> Painted() {
        testsupport::RecordingGraphicsContext g;
        g.width = view->Width();
        g.height = view->Height();
        view->Paint({g, std::vector<Math::AABB>{Math::AABB(0, 0, 600, 600)}, 0, {}, {}});
        return g.clips.at(0);
    }
};

TEST_F(RoomViewTest, ThePhotographFillsOneDirectionAndIsCentredInTheOther) {
    view->Reposition({0, 0, 900, 400});
    EXPECT_EQ(Box(view->GetRoomBounds()), (std::vector<double>{150, 0, 600, 400}));
    view->Reposition({0, 0, 600, 600});
    EXPECT_EQ(Box(view->GetRoomBounds()), (std::vector<double>{0, 100, 600, 400}));
    view->Reposition({0, 0, 300, 200});
    EXPECT_EQ(Box(view->GetRoomBounds()), (std::vector<double>{0, 0, 300, 200}));
    view->SetTemplate(nullptr);
    EXPECT_EQ(Box(view->GetRoomBounds()), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_FALSE(view->GetScaleSegment());
}

TEST_F(RoomViewTest, HandlesStandOnTheAreasCornersAndTheSegmentsEnds) {
    view->SetEditPreferredArea(true);
    view->SetEditScale(true);
    EXPECT_EQ(Box(view->GetPreferredArea()), (std::vector<double>{150, 200, 300, 100}));
    EXPECT_EQ(Place(*view->HandlePreferredTopLeft()), (std::vector<int>{148, 198}));
    EXPECT_EQ(Place(*view->HandlePreferredTopRight()), (std::vector<int>{448, 198}));
    EXPECT_EQ(Place(*view->HandlePreferredBottomLeft()), (std::vector<int>{148, 298}));
    EXPECT_EQ(Place(*view->HandlePreferredBottomRight()), (std::vector<int>{448, 298}));
    EXPECT_EQ(Place(*view->HandleSegmentA()), (std::vector<int>{198, 231}));
    EXPECT_EQ(Place(*view->HandleSegmentB()), (std::vector<int>{398, 231}));
    EXPECT_EQ(view->HandleSegmentA()->Width(), 5);

    // Turned on twice: the same four handles; off and on again: four new ones.
    const auto first = view->HandlePreferredTopLeft();
    view->SetEditPreferredArea(true);
    EXPECT_EQ(view->HandlePreferredTopLeft(), first);
    EXPECT_EQ(view->Children().size(), 6u);
    view->SetEditPreferredArea(false);
    EXPECT_FALSE(view->HandlePreferredTopLeft());
    EXPECT_EQ(view->Children().size(), 2u);
    view->SetEditPreferredArea(true);
    EXPECT_NE(view->HandlePreferredTopLeft(), first);

    // A resize moves the photograph and the handles and leaves the room as it was.
    view->Reposition({0, 0, 900, 400});
    EXPECT_EQ(Place(*view->HandlePreferredTopLeft()), (std::vector<int>{148 + 150 - 0, 100 - 2}));
    EXPECT_DOUBLE_EQ(room->PreferredAreaLeft, 0.25);
    EXPECT_EQ(room->X1(), 1000);
}

TEST_F(RoomViewTest, DraggedCornersStayInsideThePhotographAndSixPixelsFromTheOppositeEdges) {
    view->SetEditPreferredArea(true);
    DragHandle(*view->HandlePreferredTopLeft(), 1000, 0);
    EXPECT_DOUBLE_EQ(room->PreferredAreaLeft, 444.0 / 600);
    EXPECT_DOUBLE_EQ(room->PreferredAreaTop, 0.25);
    EXPECT_EQ(view->GetPreferredArea().Right() - view->GetPreferredArea().Left(), 6);

    DragHandle(*view->HandlePreferredBottomRight(), 1000, 1000);
    EXPECT_DOUBLE_EQ(room->PreferredAreaRight, 1.0);
    EXPECT_DOUBLE_EQ(room->PreferredAreaBottom, 1.0);
    DragHandle(*view->HandlePreferredTopRight(), -1000, 0);
    EXPECT_DOUBLE_EQ(room->PreferredAreaRight, 450.0 / 600);
}

TEST_F(RoomViewTest, TheWholeAreaDragsWithinThePhotographFromAPressInsideIt) {
    view->SetEditPreferredArea(true);
    // Dragged far past the left border it stops there, keeping its size.
    Drag({200, 250}, {-500, 250});
    EXPECT_DOUBLE_EQ(room->PreferredAreaLeft, 0);
    EXPECT_DOUBLE_EQ(room->PreferredAreaRight, 0.5);
    // A press on the right edge is outside the area: nothing moves, and the press is still kept.
    const auto area = view->GetPreferredArea();
    EXPECT_TRUE(view->MouseDown({{static_cast<int>(area.Right()), 250}}));
    view->MouseDrag({{500, 250}});
    view->MouseUp({{500, 250}});
    EXPECT_DOUBLE_EQ(room->PreferredAreaLeft, 0);
    // A press on the left edge is inside.
    Drag({static_cast<int>(area.Left()), 250}, {static_cast<int>(area.Left()) + 60, 250});
    EXPECT_DOUBLE_EQ(room->PreferredAreaLeft, 0.1);
    EXPECT_DOUBLE_EQ(room->PreferredAreaRight, 0.6);
}

TEST_F(RoomViewTest, ASegmentEndDraggedOutsideStopsOnTheBorderOfThePhotograph) {
    view->SetEditScale(true);
    DragHandle(*view->HandleSegmentB(), 1000, 1000);
    EXPECT_EQ(room->X2(), 3000);
    EXPECT_EQ(room->Y2(), 2000);
    DragHandle(*view->HandleSegmentA(), -1000, -50);
    EXPECT_EQ(room->X1(), 0);
    EXPECT_EQ(room->Y1(), (233 - 50 - 100) * 2000 / 400);
}

TEST_F(RoomViewTest, HandlesOfAViewWithoutAPhotographWriteNothing) {
    view->SetEditScale(true);
    view->SetEditPreferredArea(true);
    // The photograph goes away under the handles.
    room->SetBackgroundImage(nullptr);
    DragHandle(*view->HandleSegmentA(), 40, 40);
    DragHandle(*view->HandlePreferredTopLeft(), 40, 40);
    Drag({1, 1}, {50, 50});
    EXPECT_EQ(room->X1(), 1000);
    EXPECT_EQ(room->Y1(), 666);
    EXPECT_DOUBLE_EQ(room->PreferredAreaLeft, 0.25);
    EXPECT_DOUBLE_EQ(room->PreferredAreaTop, 0.25);
}

TEST_F(RoomViewTest, TheSegmentIsLabelledWithItsLengthOnTheSideOfThePicturesCentre) {
    view->SetEditScale(true);
    EXPECT_TRUE(Painted()->CallsNamed("DrawString").empty()) << "no length, no label";

    room->SetSegmentLength(96);
    auto g = Painted();
    const auto strings = g->CallsNamed("DrawString");
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, "8.0ft / 2.44m");
    // The segment lies at y 233, above the picture's centre (300): the label's box lies below,
    // text height + 2 away from the midpoint, 2 pixels wider than the text on each side.
    const auto boxes = g->CallsNamed("FillRect");
    const auto& box = boxes.back();
    const int width = static_cast<int>(std::string("8.0ft / 2.44m").size() * 10);
    EXPECT_EQ(box.args, (std::vector<int>{300 - width / 2 - 2, 233 + 18 - 8, width + 4, 16}));
    EXPECT_EQ(box.colour, RoomView::kHighlightColor);

    // The shaded surround of the area covers the photograph outside it, in four bands.
    view->SetEditScale(false);
    view->SetEditPreferredArea(true);
    g = Painted();
    std::vector<std::vector<int>> shade;
    for (const auto& call : g->CallsNamed("FillRect"))
        if (call.colour == RoomView::kShadeColor)
            shade.push_back(call.args);
    EXPECT_EQ(shade,
              (std::vector<std::vector<int>>{
                  {0, 100, 150, 400}, {150, 100, 301, 100}, {451, 100, 149, 400}, {150, 301, 301, 199}}));
    ASSERT_EQ(g->CallsNamed("DrawString").size(), 1u);
    EXPECT_EQ(g->CallsNamed("DrawString")[0].text, RoomView::kImagesHere);
}

} // namespace
