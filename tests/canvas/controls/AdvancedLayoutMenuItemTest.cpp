// The advanced layout item: one row per line of a drop zone, the counts, locks and limits it
// shows from the zone, and what a row's change writes into the zone before laying it out again,
// also when the counts asked for add up to more images than the zone holds. The item works as
// the zone's control sets it up: on a design canvas showing the page that lists the zone, the
// zone laid out where that canvas places it.
#include "canvas/controls/AdvancedLayoutMenuItem.h"
#include "canvas/controls/DropZoneControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FreshSingletons.h"
#include "support/PropertyItemTestSupport.h"
#include "support/TempHome.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

class AdvancedLayoutMenuItemTest : public PropertyItemFixture {
protected:
    AdvancedLayoutMenuItemTest() {
        page->SetWidth(1200);
        page->SetHeight(800);
        canvas->SetPage(page);
        canvas->ScaleToOriginal();
    }
    ~AdvancedLayoutMenuItemTest() override {
        if (control)
            control->Close();
    }

    // A zone of 1000 x 600 on the 1200 x 800 page holding `images` landscape images, laid out on
    // the canvas in `lines` fixed rows with the counts and locks of `stored` ("3-T,2-F"; empty:
    // none fixed), its control open with the item.
    void MakeZone(int images, int lines, const std::string& stored = "") {
        if (control)
            control->Close();
        page->SetChildren({}, {});
        zone = DropZone::Create(page->Engine(), 0, 0, 1000.0 / 1200, 600.0 / 800, page->Id());
        zone->SetLineStyle(GlobalDefs::EnumLineStyles::Rows, {});
        for (int i = 0; i < images; ++i) {
            auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
            image->SetOriginalSize(1500, 1000);
            image->SetProxyPicture(platform::Picture::Create(15, 10, 32));
            zone->AddImageFrame(ImageFrame::Create(image, zone), {});
        }
        page->AddChild(zone, {});
        zone->SetRowSizeString(stored, {});
        zone->SetDynamicLineCount(false, {});
        zone->SetLineCount(lines, {});
        // The lines as the zone's edits leave them: chosen as the canvas lays them out.
        PagePlacement::ChooseForThePrint(zone, {});
        canvas->Items().LayOut(zone);
        control = std::make_shared<DropZoneControl>(zone, nullptr);
        canvas->AddChild(control);
        item = Add<AdvancedLayoutMenuItem>();
        control->SetAdvancedLayout(item);
        item->SetDropZone(zone);
    }
    std::vector<int> Caps() const {
        std::vector<int> caps;
        for (const auto& row : item->Lines())
            caps.push_back(row->Slider()->UpperCap());
        return caps;
    }
    // Every frame lies inside the zone with an area where the canvas places them, and no two
    // share a place.
    void ExpectEveryFrameLaidOutInTheZone() const {
        const auto placed = canvas->Items().Placing(zone);
        ASSERT_EQ(placed->ImageFrames().size(), zone->ImageFrames().size());
        std::vector<std::pair<double, double>> places;
        for (const auto& frame : placed->ImageFrames()) {
            EXPECT_GT(frame->Width(), 0);
            EXPECT_GT(frame->Height(), 0);
            EXPECT_GE(frame->Left(), 0);
            EXPECT_GE(frame->Top(), 0);
            EXPECT_LE(frame->Right(), placed->Width() + 1);
            EXPECT_LE(frame->Bottom(), placed->Height() + 1);
            places.emplace_back(frame->Left(), frame->Top());
        }
        std::sort(places.begin(), places.end());
        EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
    }

    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::shared_ptr<OrvixCanvas> canvas = std::make_shared<OrvixCanvas>();
    std::shared_ptr<DropZone> zone;
    std::shared_ptr<DropZoneControl> control;
    std::shared_ptr<AdvancedLayoutMenuItem> item;
};

TEST_F(AdvancedLayoutMenuItemTest, OneRowOfSliderLockAndFieldPerLineStackedWithoutGaps) {
    MakeZone(8, 4);
    EXPECT_EQ(item->ToolTip(), "Adjust the number of images in each column or row.");
    EXPECT_EQ(item->HandledDZ(), zone);
    ASSERT_EQ(item->Lines().size(), 4u);
    EXPECT_EQ(item->Height(), 96);
    for (int i = 0; i < 4; ++i) {
        const auto& row = item->Lines()[static_cast<std::size_t>(i)];
        EXPECT_EQ(row->Index, i);
        EXPECT_EQ(row->Top(), 24 * i);
        EXPECT_EQ(row->Parent(), item);
    }
    const auto& row = item->Lines()[0];
    EXPECT_EQ(row->Height(), 24);
    EXPECT_EQ(row->TextField()->Bounds(), (platform::Rect{250, 2, 38, 20}));
    EXPECT_EQ(row->TextField()->LimitText(), 2);
    EXPECT_FALSE(row->TextField()->UseV7Style());
    EXPECT_EQ(row->Slider()->Bounds(), (platform::Rect{9, 7, 208, 10}));
    EXPECT_EQ(row->Slider()->Minimum(), 1);
    EXPECT_EQ(row->LockPicLeft(), 219);
    EXPECT_EQ(row->LockPicTop(), 2);
    // The lock is painted where it is hit.
    const auto pictures = PaintObject(*row)->CallsNamed("DrawPicture");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].args[0], 219);

    // Setting the zone again replaces the rows.
    const auto old = item->Lines()[0];
    zone->SetRowSizeString("4-F,4-F", {});
    item->SetDropZone(zone);
    EXPECT_EQ(old->Parent(), nullptr);
    EXPECT_EQ(item->Lines().size(), 2u);
    EXPECT_EQ(item->Children().size(), 2u);
    EXPECT_EQ(item->Height(), 48);
}

TEST_F(AdvancedLayoutMenuItemTest, ACountSetOnARowIsStoredLockedAndTheOtherLinesFollow) {
    MakeZone(10, 3);
    for (const auto& row : item->Lines())
        EXPECT_EQ(row->Slider()->Maximum(), 9);
    EXPECT_EQ(Caps(), (std::vector<int>{8, 8, 8}));

    TypeAndReturn(*item->Lines()[1]->TextField(), "5");
    EXPECT_EQ(zone->RowSizeString(), "3-F,5-T,2-F");
    EXPECT_EQ(Caps(), (std::vector<int>{4, 8, 4}));
    EXPECT_TRUE(item->Lines()[1]->Locked());
    EXPECT_EQ(item->Lines()[0]->TextField()->Text(), "3");
    EXPECT_EQ(item->Lines()[2]->Slider()->Value(), 2);
    ExpectEveryFrameLaidOutInTheZone();
}

TEST_F(AdvancedLayoutMenuItemTest, AChangeLeavesAnotherLineFreeForTheImagesLeftOver) {
    struct Case {
        int images, lines;
        std::string stored;
        int row;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        // Rows 0 and 2 fixed: line 0 is released before row 1 is stored.
        {10, 3, "3-T,4-F,3-T", 1, "2", "5-F,2-T,3-T"},
        // Two lines, line 1 fixed: changing line 0 releases it.
        {6, 2, "2-T,4-T", 0, "1", "1-T,5-F"},
        // One line stays fixed with its count.
        {4, 1, "", 0, "3", "4-F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MakeZone(c.images, c.lines, c.stored);
        TypeAndReturn(*item->Lines()[static_cast<std::size_t>(c.row)]->TextField(), c.typed);
        EXPECT_EQ(zone->RowSizeString(), c.expected);
    }
}

TEST_F(AdvancedLayoutMenuItemTest, ClickingALockReleasesTheLineForTheZoneToFill) {
    MakeZone(10, 3, "3-F,5-T,2-F");
    const auto& row = item->Lines()[1];
    ASSERT_TRUE(row->Locked());
    row->MouseDown({{row->LockPicLeft() + 5, 5}});
    EXPECT_EQ(zone->RowSizeString(), "4-F,3-F,3-F");
    EXPECT_FALSE(row->Locked());
    EXPECT_EQ(Caps(), (std::vector<int>{8, 8, 8})); // spare + 1 on every free line
    row->MouseDown({{row->LockPicLeft() + 5, 5}});
    EXPECT_EQ(zone->RowSizeString(), "4-F,3-T,3-F");
    EXPECT_FALSE(zone->DynamicLineCount());
}

TEST_F(AdvancedLayoutMenuItemTest, TypedNothingCountsOneAndLocksTheLine) {
    for (const std::string typed : {"0", "xy"}) {
        MakeZone(6, 2);
        TypeAndReturn(*item->Lines()[0]->TextField(), typed);
        EXPECT_EQ(zone->RowSizes()[0], 1) << typed;
        EXPECT_TRUE(zone->RowSizeLocked()[0]);
        EXPECT_EQ(item->Lines()[0]->TextField()->Text(), "1");
    }
}

// Typed counts stop at the slider's top, yet together they may still ask for more images than
// the zone holds: the zone lays out the images it has, in lines that each hold some.
TEST_F(AdvancedLayoutMenuItemTest, CountsAddingUpPastTheImagesLayOutWhatThereIs) {
    MakeZone(4, 3, "1-F,1-F,2-T");
    TypeAndReturn(*item->Lines()[0]->TextField(), "99");
    EXPECT_EQ(zone->RowSizes()[0], 3); // 4 images - 3 lines + 2
    EXPECT_TRUE(zone->RowSizeLocked()[0]);
    ExpectEveryFrameLaidOutInTheZone();
    int filled = 0;
    for (int line = 0; line < 3; ++line)
        filled += zone->GetImageFramesInRow(line).empty() ? 0 : 1;
    EXPECT_EQ(filled, 2); // no line is laid out empty
    // The rows still show the zone's state and take further changes.
    TypeAndReturn(*item->Lines()[2]->TextField(), "3");
    ExpectEveryFrameLaidOutInTheZone();
}

TEST_F(AdvancedLayoutMenuItemTest, OnlyACanvasFollowingItsContentHearsOfTheChange) {
    MakeZone(6, 2);
    int raised = 0;
    item->CanvasSizeChanged().Add([&](AdvancedLayoutMenuItem& sender) {
        EXPECT_EQ(&sender, item.get());
        ++raised;
    });
    TypeAndReturn(*item->Lines()[0]->TextField(), "2");
    EXPECT_EQ(raised, 0);
    canvas->SetDynamicHeightMode(true);
    TypeAndReturn(*item->Lines()[0]->TextField(), "3");
    item->Lines()[1]->MouseDown({{item->Lines()[1]->LockPicLeft() + 1, 3}});
    EXPECT_EQ(raised, 2);
}

} // namespace
