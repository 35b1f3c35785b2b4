// Every edit the wall's tools make is one undo step that undo takes back whole, answers the
// rectangles of the wall it changed, and records nothing when it would change nothing.
#include "../GalleryFixture.h"

#include "gallery/data/GalleryData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/layout/FrameGroup.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FakeClock.h"
#include "support/FakePageCanvas.h"

#include <functional>
#include <sstream>

namespace wall_edits_test {

using namespace galleryfixtures;
namespace WallEdits = GD::Data::WallEdits;
using GD::Data::WallChange;
using GD::Data::WallLanding;

// The wall's stored state: its room, material and wrap, and for every canvas where it hangs, its
// size, its page's ground, its zones' place and contrast and what its pictures show, how.
std::string Describe(WallData& wall) {
    std::ostringstream text;
    text << "room " << wall.WallTemplateId().GuidString() << " material " << wall.SelectedMaterial()
         << " colour wrap " << wall.ColorWrap() << " " << wall.ColorWrapColor().value;
    for (const auto& frame : wall.Children()) {
        const auto page = frame->Content();
        text << " | " << frame->Id().GuidString() << " at " << frame->OffsetLeft() << ","
             << frame->OffsetTop() << " " << frame->Width() << "x" << frame->Height() << " on "
             << page->GetBackgroundColor().value;
        for (const auto& item : page->Children())
            if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
                text << " zone " << zone->LeftPercent() << "," << zone->TopPercent() << " "
                     << zone->WidthPercent() << "x" << zone->HeightPercent() << " contrast "
                     << zone->Contrast();
                for (const auto& picture : zone->ImageFrames())
                    text << " [" << picture->ImageId().GuidString() << " " << picture->CenterX() << ","
                         << picture->CenterY() << " filter " << static_cast<int>(picture->RecolorType())
                         << " contrast " << picture->Contrast() << "]";
            }
    }
    return text.str();
}

std::vector<std::vector<double>> Values(const std::vector<Math::AABB>& areas) {
    std::vector<std::vector<double>> values;
    for (const auto& r : areas)
        values.push_back({r.X, r.Y, r.Width, r.Height});
    return values;
}

class WallEditsTest : public StoredGalleryTest {
protected:
    WallEditsTest() { platform::SetClock(clock); }
    ~WallEditsTest() override {
        History::Reset();
        platform::SetClock(nullptr);
    }

    // A 200 x 100 inch room with a landscape canvas at (10, 10) and a portrait one at (40, 10),
    // each filled by a photograph of a camera's 3:2 frame and shown at 4 pixels to the inch; the
    // lab's sizes offered, as the project keeps them; the wall the target of undo.
    void HangTheWall() {
        History::Reset();
        wall = WallIn(Room(200, 100));
        wall->SetAvailableSizes(
            {Stored(Size(10, 10)), Stored(Size(15, 20)), Stored(Size(20, 15)), Stored(Size(18, 18))});
        landscape = Hang(wall, wall->AvailableSizes()[2], 10, 10);
        portrait = Hang(wall, wall->AvailableSizes()[1], 40, 10);
        for (const auto& frame : {landscape, portrait}) {
            Show(*frame->Content(), {Photo(3000, 2000)})->SetFill(true, {});
            frame->Prepare(4, {false, false, false, false});
        }
        History::SetTarget(wall, false);
    }

    std::shared_ptr<Image> Photo(int width, int height) {
        return Photograph("_MG_" + std::to_string(7000 + ++shot) + ".CR2", "/photos/card3", width, height);
    }
    static std::shared_ptr<ImageFrame> PictureOf(const FrameData& frame) {
        return std::dynamic_pointer_cast<DropZone>(frame.Content()->Children().front())
            ->ImageFrames()
            .front();
    }

    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<WallData> wall;
    std::shared_ptr<FrameData> landscape;
    std::shared_ptr<FrameData> portrait;
    const Guid selection;
    int shot = 0;
};

} // namespace wall_edits_test

using namespace wall_edits_test;

TEST_F(WallEditsTest, EachEditIsOneUndoStepAndAnswersTheRectanglesItChanged) {
    using Areas = std::vector<std::vector<double>>;
    const Areas landscapeArea{{10, 10, 20, 15}};
    const Areas bothAreas{{10, 10, 20, 15}, {40, 10, 15, 20}};
    struct Case {
        const char* name;
        std::function<WallChange()> edit;
        std::function<Areas()> expected;
        // The canvases whose rendering shows what the edit changed, and must be made again.
        std::function<std::vector<std::shared_ptr<FrameData>>()> rerendered = [] {
            return std::vector<std::shared_ptr<FrameData>>{};
        };
    };
    const std::vector<Case> cases{
        {"photographs hung as canvases centred on the drop",
         [&] {
             WallLanding landing;
             landing.Point = {0.5, 0.5};
             return WallEdits::AddCanvases(wall, {Photo(6000, 4000), Photo(4000, 6000)}, landing, nullptr);
         },
         [] {
             return Areas{{92.5, 40, 15, 20}, {90, 42.5, 20, 15}};
         }},
        {"a picture replaced by a photograph",
         [&] { return WallEdits::ReplacePicture(*wall, *PictureOf(*landscape), Photo(4000, 4000)); },
         [&] { return landscapeArea; }, [&] { return std::vector{landscape}; }},
        {"two pictures swapped",
         [&] { return WallEdits::SwapPictures(*wall, *PictureOf(*landscape), *PictureOf(*portrait)); },
         [&] {
             return Areas{{10, 10, 20, 15}, {40, 10, 15, 20}};
         },
         [&] {
             return std::vector{landscape, portrait};
         }},
        {"a pan kept",
         [&] {
             const auto picture = PictureOf(*landscape);
             EXPECT_TRUE(WallEdits::PanPicture(*wall, *picture, 12, -4).Made);
             EXPECT_EQ(History::SnapshotCount(), 0u) << "a step of a pan is pending";
             return WallEdits::CommitPan(*wall, *picture);
         },
         [&] { return landscapeArea; }, [&] { return std::vector{landscape}; }},
        {"a picture carried out of its canvas, which leaves the wall",
         [&] { return WallEdits::CarryOut(*wall, PictureOf(*landscape), true); },
         [&] { return landscapeArea; }},
        {"a canvas moved",
         [&] {
             return WallEdits::MoveUnits(*wall, {landscape}, {5, -20}, selection);
         },
         [] {
             return Areas{{10, 10, 20, 15}, {15, 0, 20, 15}};
         }},
        {"canvases put into places",
         [&] {
             return WallEdits::PlaceCanvases(wall, {landscape, portrait},
                                             {{60, 50, 18, 18}, {90, 50, 18, 18}}, selection);
         },
         [] {
             return Areas{{10, 10, 20, 15}, {60, 50, 18, 18}, {40, 10, 15, 20}, {90, 50, 18, 18}};
         }},
        {"a canvas resized from its right edge",
         [&] {
             return WallEdits::ResizeUnits(*wall, {{landscape, {16, 10, 14, 22}, {1, 0}}}, selection);
         },
         [] {
             return Areas{{10, 10, 20, 15}, {15, 10, 15, 20}};
         }},
        {"a canvas removed",
         [&] {
             return WallEdits::RemoveCanvases(*wall, {landscape, landscape});
         },
         [&] { return landscapeArea; }},
        {"the room previewed during a drag kept",
         [&] {
             const auto before = wall->WallTemplate();
             wall->SetWallTemplate(Room(300, 150));
             return WallEdits::KeepRoom(*wall, before);
         },
         [] {
             return Areas{{0, 0, 300, 150}};
         }},
        {"another material chosen", [&] { return WallEdits::ChooseMaterial(*wall, "Metal", nullptr); },
         [&] { return bothAreas; },
         [&] {
             return std::vector{landscape, portrait};
         }},
        {"the canvases wrapped in colour", [&] { return WallEdits::ChooseWrap(*wall, !wall->ColorWrap()); },
         [&] { return bothAreas; },
         [&] {
             return std::vector{landscape, portrait};
         }},
        {"another wrap colour", [&] { return WallEdits::ChooseWrapColour(*wall, Color(0xFF336699)); },
         [&] { return bothAreas; },
         [&] {
             return std::vector{landscape, portrait};
         }},
        {"a colour filter",
         [&] { return WallEdits::FilterColours(*wall, GlobalDefs::EnumRecolorType::Grayscale1, 5); },
         [&] { return bothAreas; },
         [&] {
             return std::vector{landscape, portrait};
         }},
        {"a contrast", [&] { return WallEdits::SetContrast(*wall, 12); }, [&] { return bothAreas; },
         [&] {
             return std::vector{landscape, portrait};
         }},
        {"the canvases of a design picked",
         [&] {
             const auto design = WallIn(Room(200, 100));
             Show(*Hang(design, wall->AvailableSizes()[2], 70, 50)->Content(), {Photo(3000, 2000)});
             const auto change = WallEdits::TakeDesign(*wall, *design);
             EXPECT_TRUE(design->Children().empty()) << "the design keeps none";
             return change;
         },
         [] {
             return Areas{{10, 10, 20, 15}, {40, 10, 15, 20}, {70, 50, 20, 15}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HangTheWall();
        const auto before = Describe(*wall);

        const auto change = c.edit();
        ASSERT_TRUE(change.Made);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        EXPECT_EQ(Values(change.Areas), c.expected());
        for (const auto& frame : c.rerendered())
            EXPECT_FALSE(frame->Cache()) << "a canvas keeps the rendering of what it showed before";
        const auto after = Describe(*wall);
        EXPECT_NE(after, before);

        History::Undo();
        EXPECT_EQ(Describe(*wall), before);
        History::Redo();
        EXPECT_EQ(Describe(*wall), after);
    }
}

// The planner's edits of the gallery's walls: a drop on its empty page takes its one step before
// the wall it makes joins the gallery, the canvases it hangs joining that step, and a wall taken
// off the gallery comes back on an undo.
TEST_F(WallEditsTest, ANewWallWithItsCanvasesIsOneStepAndAWallTakenOffComesBackOnAnUndo) {
    using GD::Data::GalleryData;
    const auto gallery = std::make_shared<GalleryData>(PersistenceManager::Instance(), Guid(), "Living room");
    HangTheWall();
    gallery->Walls.push_back(wall);
    History::SetTarget(gallery, false);
    const auto walls = [&] {
        std::vector<std::string> ids;
        for (const auto& each : gallery->Walls)
            ids.push_back(each->Id().GuidString() + " " + std::to_string(each->Children().size()));
        return ids;
    };
    const auto before = walls();

    const auto made = WallIn(Room(200, 100));
    {
        const History::Gesture drop;
        WallEdits::BeginNewWall();
        gallery->Walls.push_back(made);
        WallLanding landing;
        landing.Point = {0.5, 0.5};
        clock->AdvanceMilliseconds(500);
        ASSERT_TRUE(WallEdits::AddCanvases(made, {Photo(6000, 4000)}, landing, nullptr).Made);
    }
    EXPECT_EQ(History::SnapshotCount(), 1u);
    const auto withNew = walls();
    History::Undo();
    EXPECT_EQ(walls(), before);
    History::Redo();
    EXPECT_EQ(walls(), withNew);

    clock->AdvanceMilliseconds(500);
    EXPECT_FALSE(WallEdits::RemoveWall(*gallery, WallIn(Room(100, 100))));
    EXPECT_EQ(History::SnapshotCount(), 1u) << "no step for a wall the gallery does not hold";
    ASSERT_TRUE(WallEdits::RemoveWall(*gallery, gallery->Walls.front()));
    EXPECT_EQ(History::SnapshotCount(), 2u);
    EXPECT_EQ(gallery->Walls.size(), 1u);
    History::Undo();
    EXPECT_EQ(walls(), withNew);
}

TEST_F(WallEditsTest, AnEditThatWouldChangeNothingRecordsNothing) {
    struct Case {
        const char* name;
        std::function<WallChange()> edit;
        std::function<void()> setUp = [] {};
    };
    const std::vector<Case> cases{
        {"no photographs to hang", [&] { return WallEdits::AddCanvases(wall, {}, {}, nullptr); }},
        {"a picture replaced by the photograph it shows, centred",
         [&] {
             const auto picture = PictureOf(*landscape);
             return WallEdits::ReplacePicture(*wall, *picture, picture->GetImage());
         }},
        {"a picture dropped on itself",
         [&] { return WallEdits::SwapPictures(*wall, *PictureOf(*landscape), *PictureOf(*landscape)); }},
        {"a press on a picture released without a pan",
         [&] {
             const auto picture = PictureOf(*landscape);
             EXPECT_FALSE(WallEdits::PanPicture(*wall, *picture, 0, 0).Made);
             return WallEdits::CommitPan(*wall, *picture);
         }},
        {"a picture carried out and copied",
         [&] { return WallEdits::CarryOut(*wall, PictureOf(*landscape), false); }},
        {"a picture carried out of a page no canvas of the wall holds",
         [&] {
             const auto page = std::make_shared<CanvasData>(PersistenceManager::Instance());
             return WallEdits::CarryOut(*wall, Show(*page, {Photo(3000, 2000)})->ImageFrames().front(), true);
         }},
        {"a drag step that did not move",
         [&] {
             return WallEdits::MoveUnits(*wall, {landscape}, {0, 0}, selection);
         }},
        {"a canvas at the wall's edge dragged beyond it",
         [&] {
             return WallEdits::MoveUnits(*wall, {landscape}, {-5, 0}, selection);
         },
         [&] { landscape->MoveTo(0, 10); }},
        {"canvases put where they stand with the sizes they have",
         [&] {
             return WallEdits::PlaceCanvases(wall, {landscape, portrait},
                                             {landscape->GetBounds(), portrait->GetBounds()}, selection);
         }},
        {"a resize to the size and place the canvas has",
         [&] {
             return WallEdits::ResizeUnits(*wall, {{landscape, landscape->GetBounds(), {0, 0}}}, selection);
         }},
        {"a canvas no longer on the wall removed",
         [&] {
             return WallEdits::RemoveCanvases(*wall, {Hang(WallIn(Room(200, 100)), Size(10, 10), 0, 0)});
         }},
        {"the room dropped that the wall shows",
         [&] { return WallEdits::KeepRoom(*wall, wall->WallTemplate()); }},
        {"the material the wall has",
         [&] { return WallEdits::ChooseMaterial(*wall, wall->SelectedMaterial(), nullptr); }},
        {"the wrap the wall has", [&] { return WallEdits::ChooseWrap(*wall, wall->ColorWrap()); }},
        {"the wrap colour every page has",
         [&] { return WallEdits::ChooseWrapColour(*wall, Color(0xFF336699)); },
         [&] {
             wall->SetColorWrapColor(Color(0xFF336699));
             for (const auto& page : wall->Canvases())
                 page->SetBackgroundColor(Color(0xFF336699), {});
         }},
        {"the filter and contrast every picture carries",
         [&] { return WallEdits::FilterColours(*wall, GlobalDefs::EnumRecolorType::Sepia10, 3); },
         [&] {
             for (const auto& frame : {landscape, portrait}) {
                 const auto zone = std::dynamic_pointer_cast<DropZone>(frame->Content()->Children().front());
                 zone->SetContrast(3, {});
                 for (const auto& picture : zone->ImageFrames()) {
                     picture->SetRecolorType(GlobalDefs::EnumRecolorType::Sepia10, {});
                     picture->SetContrast(3, {});
                 }
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HangTheWall();
        c.setUp();
        const auto before = Describe(*wall);
        const auto change = c.edit();
        EXPECT_FALSE(change.Made);
        EXPECT_TRUE(change.Areas.empty());
        EXPECT_EQ(History::SnapshotCount(), 0u);
        EXPECT_EQ(Describe(*wall), before);
    }
}

TEST_F(WallEditsTest, TheStepsOfOneDragAreOneUndoStepAndTheNextDragAnother) {
    HangTheWall();
    const auto before = Describe(*wall);
    for (int step = 0; step < 5; ++step) {
        EXPECT_TRUE(WallEdits::MoveUnits(*wall, {landscape, portrait}, {2, 1}, selection).Made);
        clock->AdvanceMilliseconds(15);
    }
    clock->AdvanceMilliseconds(200);
    EXPECT_TRUE(
        WallEdits::PlaceCanvases(wall, {landscape, portrait}, {{60, 50, 18, 18}, {90, 50, 18, 18}}, selection)
            .Made);
    EXPECT_EQ(History::SnapshotCount(), 1u) << "the placement at the release is part of the drag";
    const auto moved = Describe(*wall);

    clock->AdvanceMilliseconds(200);
    // Square boxes the corner drag passes through, each taking another offered size.
    for (const double side : {10, 18, 10}) {
        EXPECT_TRUE(
            WallEdits::ResizeUnits(*wall, {{landscape, {60, 50, side, side}, {0, 0}}}, selection).Made);
        clock->AdvanceMilliseconds(200);
    }
    EXPECT_EQ(History::SnapshotCount(), 2u) << "a resize of the same selection is a step of its own";
    History::Undo();
    EXPECT_EQ(Describe(*wall), moved);
    History::Undo();
    EXPECT_EQ(Describe(*wall), before);
}

// Drops, pictures replaced and filters picked are steps of their own however alike and however
// close (past the merge window): each undo takes back one. Only a run of like changes of one item
// (the contrast slider's steps on the wall) is one step.
TEST_F(WallEditsTest, EveryDropIsAStepOfItsOwnAndARunOfOneSliderIsOne) {
    HangTheWall();
    WallLanding left;
    left.Point = {0.2, 0.5};
    WallLanding right;
    right.Point = {0.8, 0.5};
    std::vector<std::string> states{Describe(*wall)};
    const std::vector<std::function<WallChange()>> edits{
        [&] {
            return WallEdits::AddCanvases(wall, {Photo(6000, 4000), Photo(4000, 6000)}, left, nullptr);
        },
        [&] { return WallEdits::AddCanvases(wall, {Photo(6000, 4000)}, right, nullptr); },
        [&] { return WallEdits::ReplacePicture(*wall, *PictureOf(*landscape), Photo(4000, 4000)); },
        [&] { return WallEdits::ReplacePicture(*wall, *PictureOf(*landscape), Photo(4000, 4000)); },
        [&] { return WallEdits::FilterColours(*wall, GlobalDefs::EnumRecolorType::Grayscale1, 5); },
        [&] { return WallEdits::FilterColours(*wall, GlobalDefs::EnumRecolorType::Sepia15, 5); },
    };
    for (const auto& edit : edits) {
        clock->AdvanceMilliseconds(5000);
        ASSERT_TRUE(edit().Made);
        states.push_back(Describe(*wall));
    }
    for (const double contrast : {10, 20, 30}) {
        clock->AdvanceMilliseconds(5000);
        ASSERT_TRUE(WallEdits::SetContrast(*wall, contrast).Made);
    }
    const auto contrasted = Describe(*wall);
    ASSERT_EQ(History::SnapshotCount(), edits.size() + 1);

    History::Undo();
    EXPECT_EQ(Describe(*wall), states.back()) << "the slider's run is one step";
    for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
        History::Undo();
        EXPECT_EQ(Describe(*wall), *state) << "one undo took back more or less than one edit";
    }
    for (auto state = states.begin() + 1; state != states.end(); ++state) {
        History::Redo();
        EXPECT_EQ(Describe(*wall), *state) << "one redo brought back more or less than one edit";
    }
    History::Redo();
    EXPECT_EQ(Describe(*wall), contrasted);
}

// A picture carried out of its canvas onto the wall is one gesture: its new canvas and its
// canvas's leaving are one step, which one undo takes back whole, after a drop just before it.
TEST_F(WallEditsTest, APictureCarriedOutOfItsCanvasOntoTheWallIsOneStep) {
    HangTheWall();
    WallLanding left;
    left.Point = {0.2, 0.7};
    ASSERT_TRUE(WallEdits::AddCanvases(wall, {Photo(6000, 4000)}, left, nullptr).Made);
    clock->AdvanceMilliseconds(5000);
    const auto before = Describe(*wall);
    const auto carried = PictureOf(*landscape);
    {
        const History::Gesture carry;
        WallLanding right;
        right.Point = {0.8, 0.7};
        ASSERT_TRUE(WallEdits::AddCanvases(wall, {carried->GetImage()}, right, carried.get()).Made);
        clock->AdvanceMilliseconds(300);
        ASSERT_TRUE(WallEdits::CarryOut(*wall, carried, true).Made);
    }
    EXPECT_EQ(wall->Children().size(), 3u) << "the canvas left, the new one came";
    EXPECT_EQ(History::SnapshotCount(), 2u);
    History::Undo();
    EXPECT_EQ(Describe(*wall), before);
    History::Undo();
    EXPECT_EQ(wall->Children().size(), 2u) << "the drop before it is a step of its own";
}

TEST_F(WallEditsTest, APictureCarriedOutOfACanvasWithOthersLeavesItsPageAndTheCanvasStays) {
    HangTheWall();
    const auto zone = std::dynamic_pointer_cast<DropZone>(landscape->Content()->Children().front());
    zone->AddImage(Photo(3000, 2000), {});
    const auto canvas = std::make_shared<testsupport::FakePageCanvas>(600, 450);
    canvas->Show(landscape->Content());
    const auto carried = zone->ImageFrames().front();
    // A pan pending on the wall's placement of the picture.
    ASSERT_TRUE(WallEdits::PanPicture(*wall, *carried, 30, 0).Made);
    const auto panned = landscape->RenderedPlacement()->Kept(*carried);
    ASSERT_NE(panned->ShiftCenterX(), 0);
    const auto before = Describe(*wall);

    const auto change = WallEdits::CarryOut(*wall, carried, true);
    ASSERT_TRUE(change.Made);
    EXPECT_EQ(Values(change.Areas), (std::vector<std::vector<double>>{{10, 10, 20, 15}}));
    EXPECT_EQ(wall->Children().size(), 2u);
    ASSERT_EQ(zone->ImageFrames().size(), 1u);
    EXPECT_NE(zone->ImageFrames().front(), carried);
    EXPECT_EQ(panned->ShiftCenterX(), 0) << "the pan made before it left is dropped";
    EXPECT_FALSE(landscape->Cache());
    EXPECT_GT(canvas->invalidations, 0) << "the canvas showing the page is told";
    EXPECT_EQ(History::SnapshotCount(), 1u);
    History::Undo();
    EXPECT_EQ(Describe(*wall), before);
}

// A page no canvas of the wall holds (one a page canvas shows): the picture still leaves the page
// that lists its zone.
TEST_F(WallEditsTest, APictureCarriedOutOfAPageNoCanvasOfTheWallHoldsLeavesThatPage) {
    HangTheWall();
    const auto page = std::make_shared<CanvasData>(PersistenceManager::Instance());
    const auto zone = Show(*page, {Photo(3000, 2000), Photo(2000, 3000)});
    const auto carried = zone->ImageFrames().front();

    ASSERT_TRUE(WallEdits::CarryOut(*wall, carried, true).Made);
    ASSERT_EQ(zone->ImageFrames().size(), 1u);
    EXPECT_NE(zone->ImageFrames().front(), carried);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}
