#include "PageFixtures.h"
#include "model/dropzones/PlacedZone.h"
#include "model/dropzones/ZoneLineEdits.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

using namespace pagefixtures;

namespace {

// A zone of the given pixel size on a canvas whose page area is pageW x pageH, with frames
// showing images of the given proportions.
class LayoutTest : public ModelTest {
protected:
    void Arrange(int pageW, int pageH, double zoneW, double zoneH, const std::vector<double>& ratios) {
        page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        page->SetWidth(pageW);
        page->SetHeight(pageH);
        canvas = std::make_shared<FakeCanvas>(pageW, pageH);
        canvas->page = page;
        zone = DropZone::Create(page->Engine(), 0, 0, zoneW / pageW, zoneH / pageH, page->Id());
        // The worked examples lay out rows; a new zone lays out columns.
        zone->SetLineStyle(GlobalDefs::EnumLineStyles::Rows, {});
        placed = std::make_shared<PlacedZone>(zone);
        placed->PlaceOn(*canvas);
        for (double r : ratios) {
            auto frame = ImageFrame::Create(MakeImage(static_cast<int>(1000 * r), 1000), zone);
            frame->SetAspectRatioSetting(static_cast<std::int32_t>(GlobalDefs::EnumAspectRatio::Original),
                                         {});
            zone->AddImageFrame(frame, {});
        }
    }
    // The zone laid out where the canvas places it, as the editing canvas does: the page's zone
    // takes the lines its layout chose.
    void LayOut() {
        placed->Follow(*canvas);
        placed->GenerateLayout();
        placed->GiveChoicesToPage({});
    }
    std::vector<Box> Boxes() const {
        std::vector<Box> out;
        for (const auto& f : placed->ImageFrames())
            out.push_back({f->Left(), f->Top(), f->Width(), f->Height()});
        return out;
    }

    std::shared_ptr<CanvasContent> page;
    std::shared_ptr<FakeCanvas> canvas;
    std::shared_ptr<DropZone> zone;
    std::shared_ptr<PlacedZone> placed;
};

TEST_F(LayoutTest, TwoRowsOfThreeTwoFramesArePixelExact) {
    Arrange(1200, 800, 1000, 600, {1.5, 1.5, 1.5});
    ASSERT_EQ(placed->Width(), 1000);
    ASSERT_EQ(placed->Height(), 600);
    zone->SetOuterBufferHorizontal(0.02, {});
    zone->SetOuterBufferVertical(0.02, {});
    zone->SetImageBuffer(0.01, {});
    zone->SetDynamicLineCount(false, {});
    zone->SetLineCount(2, {});
    LayOut();
    EXPECT_EQ(Boxes(), (std::vector<Box>{{215, 12, 281, 188}, {504, 12, 281, 188}, {215, 208, 570, 380}}));
    EXPECT_FALSE(placed->LayoutInvalid());
    EXPECT_EQ(zone->RowSizeString(), "2-F,1-F");
}

TEST_F(LayoutTest, FixedLineCountIsBoundedByTheFrames) {
    struct Case {
        int stored, expected;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{9, 3}, Case{2, 2}}) {
        Arrange(1200, 800, 1000, 600, {1.5, 1.5, 1.5});
        zone->SetDynamicLineCount(false, {});
        zone->SetLineCount(c.stored, {});
        LayOut();
        EXPECT_EQ(zone->LineCount(), c.expected) << c.stored;
        EXPECT_EQ(zone->RowSizes().size(), static_cast<std::size_t>(c.expected));
    }
}

TEST_F(LayoutTest, EmptyZoneKeepsItsState) {
    Arrange(1200, 800, 1000, 600, {});
    zone->SetLineCount(7, {});
    zone->LayoutChanged();
    LayOut();
    EXPECT_TRUE(placed->LayoutInvalid());
    EXPECT_EQ(zone->LineCount(), 7);
}

TEST_F(LayoutTest, LayoutWithoutCanvasFailsBeforeMovingFrames) {
    auto lone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    lone->AddImage(MakeImage(300, 200), {});
    PlacedZone unplaced(lone);
    unplaced.ImageFrames()[0]->SetPositionAndSize(3, 4, 5, 6);
    EXPECT_THROW(unplaced.GenerateLayout(), FException);
    EXPECT_EQ(unplaced.ImageFrames()[0]->Left(), 3);
    EXPECT_FALSE(unplaced.ImageFrames()[0]->SuppressMoveEvents());
}

TEST_F(LayoutTest, AutomaticCountRaisesTheEventAndFitsTheZone) {
    Arrange(1200, 800, 1000, 600, {1.5});
    std::vector<int> raised;
    zone->LineCountChanged = [&](int n) { raised.push_back(n); };
    LayOut();
    EXPECT_EQ(raised, std::vector<int>{1});
    EXPECT_FALSE(placed->ImageFrames()[0]->SuppressMoveEvents());
    // One 3:2 frame in a 1000x600 zone without margins: full height, centred (the fit to the
    // inner length keeps its extra pixel once the stack is corrected).
    EXPECT_EQ(Boxes(), (std::vector<Box>{{49, 0, 902, 600}}));
}

TEST_F(LayoutTest, RowsTooThickEndWithEqualLengthsAndAStackThatFits) {
    Arrange(1200, 800, 1000, 600, {1.5, 0.66, 1.2, 2.0, 0.8});
    zone->SetImageBuffer(0.01, {});
    zone->SetDynamicLineCount(false, {});
    zone->SetLineCount(2, {});
    LayOut();
    std::map<double, double> rowLength; // top -> right edge of the row
    double minLeft = 1e9, maxBottom = 0, minTop = 1e9;
    for (const auto& f : placed->ImageFrames()) {
        rowLength[f->Top()] = std::max(rowLength[f->Top()], f->Right());
        minLeft = std::min(minLeft, f->Left());
        minTop = std::min(minTop, f->Top());
        maxBottom = std::max(maxBottom, f->Bottom());
    }
    ASSERT_EQ(rowLength.size(), 2u);
    EXPECT_EQ(rowLength.begin()->second, rowLength.rbegin()->second);
    EXPECT_EQ(maxBottom - minTop, 600);
}

TEST_F(LayoutTest, FillStretchesTheStackToTheZone) {
    Arrange(1200, 800, 1000, 600, {1.5, 1.5, 1.5, 1.5});
    zone->SetFill(true, {});
    zone->SetDynamicLineCount(false, {});
    zone->SetLineCount(1, {});
    LayOut();
    for (const auto& f : placed->ImageFrames()) {
        EXPECT_EQ(f->Top(), 0);
        EXPECT_EQ(f->Height(), 600);
    }
    EXPECT_EQ(placed->ImageFrames().back()->Right(), 1000);
}

TEST_F(LayoutTest, DealingSpreadsExtraFramesToTheOuterLinesAndKeepsLocks) {
    struct Case {
        int frames;
        int lines;
        std::string stored;
        std::string expected;
        int linesKept;
    };
    const Case cases[] = {
        {7, 3, "", "3-F,2-F,2-F", 3},
        {8, 3, "", "3-F,2-F,3-F", 3},
        {9, 4, "", "3-F,2-F,2-F,2-F", 4},
        {3, 5, "", "1-F,1-F,1-F", 3}, // the count is bounded by the frames
        {7, 3, "1-F,4-T,1-F", "2-F,4-T,1-F", 3},
        {6, 2, "2-T,2-T", "4-F,2-T", 2},
        {4, 3, "5-T,1-F,1-F", "5-T,1-F,1-F", 1},
    };
    for (const auto& c : cases) {
        Arrange(1200, 800, 1000, 600, std::vector<double>(c.frames, 1.5));
        zone->SetRowSizeString(c.stored, {});
        zone->SetDynamicLineCount(false, {});
        zone->SetLineCount(c.lines, {});
        LayOut();
        EXPECT_EQ(zone->RowSizeString(), c.expected) << c.frames << "/" << c.lines << " " << c.stored;
        int used = 0;
        for (int r = 0; r < c.lines; ++r)
            used += zone->GetImageFramesInRow(r).empty() ? 0 : 1;
        EXPECT_EQ(used, c.linesKept) << c.stored;
    }
}

TEST_F(LayoutTest, UnlockReleasesEveryLine) {
    Arrange(1200, 800, 1000, 600, {});
    zone->SetDynamicLineCount(false, {});
    zone->SetRowSizeString("3-T,2-T", {});
    placed->Follow(*canvas);
    placed->SetLayoutInvalid(false);
    zone->Unlock({});
    EXPECT_EQ(zone->RowSizeString(), "3-F,2-F");
    EXPECT_TRUE(zone->DynamicLineCount());
    placed->Follow(*canvas);
    EXPECT_TRUE(placed->LayoutInvalid());
}

TEST_F(LayoutTest, LockedLineHoldsItsFrames) {
    Arrange(1200, 800, 1000, 600, std::vector<double>(7, 1.5));
    zone->SetRowSizeString("1-F,4-T,1-F", {});
    zone->SetDynamicLineCount(false, {});
    zone->SetLineCount(3, {});
    LayOut();
    const auto middle = zone->GetImageFramesInRow(1);
    ASSERT_EQ(middle.size(), 4u);
    EXPECT_EQ(middle[0], zone->ImageFrames()[2]);
    EXPECT_EQ(middle[3], zone->ImageFrames()[5]);
    EXPECT_EQ(ZoneLineEdits::LineOf(*zone, zone->ImageFrames()[6]), 2);
    EXPECT_EQ(ZoneLineEdits::LineOf(*zone, ImageFrame::Create(MakeImage(30, 20), zone)), -1);
    EXPECT_TRUE(zone->GetImageFramesInRow(-1).empty());
    EXPECT_TRUE(zone->GetImageFramesInRow(3).empty());
}

TEST_F(LayoutTest, RowSizeStringReadsDefensively) {
    Arrange(1200, 800, 1000, 600, {});
    const std::pair<std::string, std::string> cases[] = {
        {"3-T,2-F", "3-T,2-F"}, {"0-T,x-F,,2", "1-T,2-F"}, {"", ""}, {"-4-T", ""}};
    for (const auto& [in, out] : cases) {
        zone->SetRowSizeString(in, {});
        EXPECT_EQ(zone->RowSizeString(), out) << in;
    }
}

TEST_F(LayoutTest, AlignmentPlacesTheBlock) {
    enum Where { Start, Middle, End };
    struct Case {
        GlobalDefs::EnumImageAlignment alignment;
        double zoneLeftFraction;
        Where horizontal, vertical;
    };
    using A = GlobalDefs::EnumImageAlignment;
    // One 3:2 frame 380 high in a 1000x600 zone; the outside alignment follows the zone's side
    // of the page.
    const Case cases[] = {
        {A::Center, 0, Middle, Middle}, {A::Left, 0, Start, Middle},     {A::Right, 0, End, Middle},
        {A::Top, 0, Middle, Start},     {A::Bottom, 0, Middle, End},     {A::Outside, 0, Start, End},
        {A::Outside, 0.5, End, End},    {A::Outside, 0.25, Middle, End},
    };
    for (const auto& c : cases) {
        Arrange(2000, 1000, 1000, 600, {1.5});
        zone->Resize(c.zoneLeftFraction, 0, 0.5, 0.6, {});
        zone->SetOuterBufferHorizontal(0.11, {}); // 110 px above and below
        zone->SetImageAlignment(c.alignment, {});
        LayOut();
        const auto f = placed->ImageFrames()[0];
        ASSERT_EQ(f->Height(), 380);
        const double freeX = 1000 - f->Width();
        const double expectedLeft = c.horizontal == Start ? 0
                                    : c.horizontal == End ? freeX
                                                          : std::trunc(freeX / 2);
        const double expectedTop = c.vertical == Start ? 0 : c.vertical == End ? 220 : 110;
        EXPECT_EQ(f->Left(), expectedLeft) << static_cast<int>(c.alignment) << " at " << c.zoneLeftFraction;
        EXPECT_EQ(f->Top(), expectedTop) << static_cast<int>(c.alignment);
    }
}

// A zone choosing its own line count shows as many lines on every canvas as its print has: the
// wall's small view, a planner's tile and the design canvas at any zoom choose what the page at its
// own size chooses. Each row of photographs is one shoot's run of landscape (L) and portrait (P)
// frames for which whole-pixel trial layouts on some canvas sizes chose one line more or fewer.
TEST_F(LayoutTest, AnAutomaticLineCountIsThePrintsOnEveryCanvas) {
    for (const std::string photos : {"LLPPPPLL", "LLPLLLLLPP", "PLLLLLPLLPLPPP"}) {
        auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        page->SetWidth(3000);
        page->SetHeight(2000);
        const auto zone = DropZone::Create(page->Engine(), 0.05, 0.05, 0.9, 0.9, page->Id());
        for (const char kind : photos)
            zone->AddImage(kind == 'L' ? MakeImage(3000, 2000) : MakeImage(2000, 3000), {});
        std::optional<int> printed;
        for (const int width : {3000, 150, 240, 600, 733, 900, 1000, 1237, 1500}) {
            const auto shown = std::make_shared<FakeCanvas>(width, width * 2 / 3);
            shown->page = page;
            PlacedZone placement(zone);
            placement.PlaceOn(*shown);
            placement.GenerateLayout();
            if (!printed)
                printed = placement.LineCount();
            EXPECT_EQ(placement.LineCount(), *printed) << photos << " shown " << width << " pixels wide";
        }
    }
}

TEST_F(LayoutTest, EstimateForManyFrames) {
    Arrange(1200, 800, 1000, 500, std::vector<double>(60, 1.5));
    LayOut();
    EXPECT_EQ(zone->LineCount(), 9);
}

// The choice between rows and columns is tried on a placement of its own at the print's size: a
// view's placement of the zone keeps its frames' shapes and places, and the zone takes the style
// and the lines the print chose.
TEST_F(LayoutTest, RowsOrColumnsAreChosenOnACopyAtThePrintsSize) {
    std::vector<std::string> chosen;
    for (const std::string photos : {"LLPPL", "PPPPPP", "LLLLLLLL", "LPLPLLPPL"}) {
        auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        page->SetWidth(3000);
        page->SetHeight(2000);
        const auto zone = DropZone::Create(page->Engine(), 0.05, 0.05, 0.6, 0.9, page->Id());
        for (const char kind : photos)
            zone->AddImage(kind == 'L' ? MakeImage(3000, 2000) : MakeImage(2000, 3000), {});
        page->AddChild(zone, {});
        const auto shown = std::make_shared<FakeCanvas>(900, 600);
        shown->page = page;
        PlacedZone placement(zone);
        placement.PlaceOn(*shown);
        placement.GenerateLayout();
        const auto boxes = [&] {
            std::vector<Box> out;
            for (const auto& f : placement.ImageFrames())
                out.push_back({f->Left(), f->Top(), f->Width(), f->Height()});
            return out;
        };
        const auto before = boxes();

        PlacedZone::AutoChooseRowsColumns(*zone, page, {});
        EXPECT_EQ(placement.Placement()->View(), shown->View()) << photos;
        EXPECT_EQ(boxes(), before) << photos;
        std::string choice = std::to_string(static_cast<int>(zone->LineStyle())) + "/" +
                             std::to_string(zone->LineCount()) + ":";
        for (const auto size : zone->RowSizes())
            choice += std::to_string(size) + ",";
        chosen.push_back(choice);
    }
    // Line style (1: columns) / line count: the frames of each line. Rows are only tried, so their
    // count is left to the next layout.
    EXPECT_EQ(chosen, (std::vector<std::string>{"1/2:3,2,", "1/3:2,2,2,", "0/0:3,2,3,2,", "1/3:3,3,3,"}));
}
} // namespace
