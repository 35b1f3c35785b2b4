// Every edit the design tools make to a page is one undo step and answers where it changed the
// canvas: the zones it touched, and no other.
#include "HistoryFixtures.h"

#include "core/drawing/Texture.h"
#include "core/math/Random.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/DropEdits.h"
#include "model/page/FrameEdits.h"
#include "model/page/ItemEdits.h"
#include "model/page/PageEdits.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedText.h"
#include "model/page/TextEdits.h"
#include "model/page/ZoneEdits.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/RectText.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

using namespace historyfixtures;

namespace {

class PageEditsTest : public HistoryTest {
protected:
    PageEditsTest() {
        // The page's zone at (100, 60, 500, 300) of the canvas and another at (700, 60, 200, 120).
        page = MakePage();
        canvas->page = page;
        zone = ZoneOf(*page);
        other = DropZone::Create(page->Engine(), 0.7, 0.1, 0.2, 0.2, page->Id());
        other->AddImage(pagefixtures::MakeImage(300, 200), {});
        page->AddChild(other, {});
        History::SetTarget(page, false);
    }

    // The page's items made afresh and `arrange`d, the history emptied and aimed at the page, and a
    // thumbnail the page holds, for each case of a table.
    void Afresh(const std::function<void()>& arrange = {}) {
        History::Reset();
        page->SetChildren(MakePage()->Children(), {});
        zone = ZoneOf(*page);
        if (arrange)
            arrange();
        History::SetTarget(page, false);
        page->SetThumbnail(std::make_shared<Texture>(4, 4));
    }

    // Where the zone lies on the canvas, its fractions of the page in the canvas's pixels: the
    // area an edit answers for a zone it touched.
    platform::Rect AreaOf(const std::shared_ptr<DropZone>& z) const {
        PlacedZone placed(z);
        placed.PlaceOn(*canvas);
        return {static_cast<int>(placed.Left()), static_cast<int>(placed.Top()),
                static_cast<int>(placed.Width()), static_cast<int>(placed.Height())};
    }

    // The item as the canvas places it.
    std::shared_ptr<PlacedItem> Shown(const std::shared_ptr<ICanvasItem>& item) const {
        PagePlacement placement;
        const auto placed = placement.Of(item);
        placed->Follow(*canvas);
        return placed;
    }

    // Where the canvas draws the zone as its fractions stand now.
    platform::Rect DrawnAreaOf(const std::shared_ptr<DropZone>& z) const {
        PlacedZone placed(z);
        placed.PlaceOn(*canvas);
        return placed.DrawnArea(canvas->View());
    }

    // The areas the change answered, in the pixels of the canvas.
    std::vector<platform::Rect> Pixels(const PageChange& change) const {
        std::vector<platform::Rect> pixels;
        for (const auto& area : change.Areas) {
            const auto at = canvas->View().Converter().DocumentToView(area);
            pixels.push_back({static_cast<int>(at.X), static_cast<int>(at.Y), static_cast<int>(at.Width),
                              static_cast<int>(at.Height)});
        }
        return pixels;
    }

    // The text placed and rendered on the canvas by a placement of its own.
    std::shared_ptr<PlacedText> DrawnCopy(const std::shared_ptr<CanvasText>& text) const {
        auto placed = std::make_shared<PlacedText>(text);
        placed->PrepareToDraw(*canvas);
        return placed;
    }
    // The text as the canvas places it, not rendered.
    std::shared_ptr<PlacedText> ShownText(const std::shared_ptr<CanvasText>& text) const {
        auto placed = std::make_shared<PlacedText>(text);
        placed->Follow(*canvas);
        return placed;
    }
    // The text's box put at (x, y, w, h) of the canvas, its fractions given to the text.
    void PlaceText(const std::shared_ptr<CanvasText>& text, int x, int y, int w, int h) const {
        PlacedText(text).SetPositionAndSize(canvas->View(), x, y, w, h, {});
    }

    std::shared_ptr<CanvasContent> page;
    std::shared_ptr<pagefixtures::FakeCanvas> canvas = std::make_shared<pagefixtures::FakeCanvas>(1000, 600);
    std::shared_ptr<DropZone> zone;
    std::shared_ptr<DropZone> other;
};

} // namespace

TEST_F(PageEditsTest, EachEditIsOneUndoStepAndAnswersTheAreasOfTheZonesItTouched) {
    struct Case {
        const char* name;
        std::function<PageChange()> edit;
        bool touchesOther;
        std::vector<platform::Rect> also = {}; // areas of zones the edit made
    };
    const auto photo = [] { return pagefixtures::MakeImage(300, 200); };
    // Draws the order of two frames that is not theirs.
    Random shuffler(1);
    const auto looseFrame = [&] {
        auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
        frame->SetImage(photo(), {});
        return frame;
    };
    const std::vector<Case> cases{
        {"photos into a zone",
         [&] {
             return PageEdits::AddImages(*page, zone, {photo(), photo()});
         },
         false},
        {"photos up to a limit",
         [&] {
             return PageEdits::AddImages(*page, zone, {photo(), photo(), photo()}, 3);
         },
         false},
        {"a frame as a new line",
         [&] {
             return PageEdits::InsertFrame(*page, looseFrame(),
                                           {zone, {}, 0, 0, GlobalDefs::EnumInsertionType::InsertNewLine},
                                           nullptr);
         },
         false},
        {"frames swapped across zones",
         [&] { return PageEdits::SwapFrames(*page, zone, other->ImageFrames()[0], zone->ImageFrames()[1]); },
         true},
        {"a frame moved into a zone", [&] { return PageEdits::MoveFrame(*page, looseFrame(), zone); }, false},
        {"a frame removed", [&] { return PageEdits::RemoveFrame(*page, zone->ImageFrames()[0]); }, false},
        {"a frame's photograph made the background",
         [&] { return PageEdits::MakeBackground(*page, zone->ImageFrames()[1]); },
         false,
         {{0, 0, 1000, 600}}},
        // The design keys'.
        {"the frames shuffled", [&] { return PageEdits::ShuffleFrames(*page, zone, shuffler); }, false},
        {"the zone's fill", [&] { return PageEdits::SetZoneFill(*page, zone, !zone->Fill()); }, false},
        {"the zone's opacity", [&] { return PageEdits::SetZoneOpacity(*page, zone, 0.3); }, false},
        {"a frame's zoom", [&] { return PageEdits::SetFrameScale(*page, zone->ImageFrames()[1], 1.4); },
         false},
        {"a frame's opacity", [&] { return PageEdits::SetFrameOpacity(*page, zone->ImageFrames()[0], 0.6); },
         false},
        {"the zone brought forward",
         [&] { return PageEdits::OrderItem(*page, zone, 1, *Shown(zone), canvas->View()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh([&] { page->AddChild(other, {}); });
        const auto before = Describe(*page);
        const auto otherArea = AreaOf(other);

        const auto change = c.edit();
        ASSERT_TRUE(change.Made);
        const auto after = Describe(*page);
        EXPECT_NE(after, before);
        EXPECT_EQ(page->Thumbnail(), nullptr);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        // Where the zones lay before (the same for `zone` throughout) and lie now.
        std::vector<platform::Rect> expected{AreaOf(zone)};
        if (c.touchesOther)
            for (const auto& area : {otherArea, AreaOf(other)})
                if (std::ranges::count(expected, area) == 0)
                    expected.push_back(area);
        expected.insert(expected.end(), c.also.begin(), c.also.end());
        EXPECT_EQ(Pixels(change), expected);

        History::Undo();
        EXPECT_EQ(Describe(*page), before);
        History::Redo();
        EXPECT_EQ(Describe(*page), after);
    }
}

// A frame that changed zones belongs to the one that lists it now, not from that zone's next
// update, which may come after the old zone claimed it back, or never on a page not shown.
TEST_F(PageEditsTest, FramesSwappedAcrossZonesBelongAtOnceToTheZoneThatListsThem) {
    using Swap = std::function<PageChange(std::shared_ptr<ImageFrame>, std::shared_ptr<ImageFrame>)>;
    const std::vector<std::pair<const char*, Swap>> cases{
        {"swapped",
         [&](auto carried, auto hovered) { return PageEdits::SwapFrames(*page, zone, carried, hovered); }},
        {"swapped at the insertion point",
         [&](auto carried, auto hovered) {
             return PageEdits::InsertFrame(
                 *page, carried, {zone, {}, 0, 1, GlobalDefs::EnumInsertionType::SwapWithFrame}, hovered);
         }},
    };
    for (const auto& [name, swap] : cases) {
        SCOPED_TRACE(name);
        Afresh([&] {
            other = DropZone::Create(page->Engine(), 0.7, 0.1, 0.2, 0.2, page->Id());
            other->AddImage(pagefixtures::MakeImage(300, 200), {});
            page->AddChild(other, {});
        });
        const auto carried = other->ImageFrames()[0];
        const auto hovered = zone->ImageFrames()[1];
        ASSERT_TRUE(swap(carried, hovered).Made);
        EXPECT_EQ(zone->ImageFrames()[1], carried);
        EXPECT_EQ(other->ImageFrames()[0], hovered);
        EXPECT_EQ(carried->ParentDZ(), zone);
        EXPECT_EQ(hovered->ParentDZ(), other);
    }
}

// A frame carried out of its zone into another, away from the lines or into one of them, is one
// move: it leaves the zone it came from (its line going with it when it was alone there) in the
// same step that puts it into the other, and one undo takes both back.
TEST_F(PageEditsTest, AFrameCarriedIntoAnotherZoneLeavesItsOwnInTheSameStep) {
    using Move = std::function<PageChange(std::shared_ptr<ImageFrame>)>;
    const std::vector<std::pair<const char*, Move>> cases{
        {"moved", [&](auto carried) { return PageEdits::MoveFrame(*page, carried, zone); }},
        {"inserted in a line",
         [&](auto carried) {
             return PageEdits::InsertFrame(
                 *page, carried, {zone, {}, 0, 1, GlobalDefs::EnumInsertionType::InsertInLine}, nullptr);
         }},
        {"inserted as a new line",
         [&](auto carried) {
             return PageEdits::InsertFrame(
                 *page, carried, {zone, {}, 1, 0, GlobalDefs::EnumInsertionType::InsertNewLine}, nullptr);
         }},
    };
    for (const auto& [name, move] : cases) {
        SCOPED_TRACE(name);
        Afresh([&] {
            other = DropZone::Create(page->Engine(), 0.7, 0.1, 0.2, 0.2, page->Id());
            other->AddImage(pagefixtures::MakeImage(300, 200), {});
            other->AddImage(pagefixtures::MakeImage(300, 200), {});
            page->AddChild(other, {});
        });
        const auto before = Describe(*page);
        const auto carried = other->ImageFrames()[0];
        const auto stays = other->ImageFrames()[1];
        const auto frames = zone->ImageFrames().size();
        const auto change = move(carried);
        ASSERT_TRUE(change.Made);
        EXPECT_EQ(zone->ImageFrames().size(), frames + 1);
        EXPECT_NE(std::find(zone->ImageFrames().begin(), zone->ImageFrames().end(), carried),
                  zone->ImageFrames().end());
        EXPECT_EQ(other->ImageFrames(), (std::vector<std::shared_ptr<ImageFrame>>{stays}));
        EXPECT_EQ(carried->ParentDZ(), zone);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        EXPECT_EQ(std::ranges::count(Pixels(change), AreaOf(other)), 1) << "the zone left repaints";
        History::Undo();
        EXPECT_EQ(Describe(*page), before);
    }
}

// The advanced layout's rows change a zone's lines through its edits: a count set on a line keeps
// it and fixes the zone's line count, the steps of one slider's run being one undo step; a line's
// lock is a step of its own; the line count locked from the line-count item takes none, as what
// the zone shows stays. The zone's lines are those it shows once each edit is made.
TEST_F(PageEditsTest, TheLinesOfAZoneChangeThroughItsEditsAsTheAdvancedLayoutAsks) {
    for (int i = 0; i < 4; ++i)
        zone->AddImage(pagefixtures::MakeImage(300, 200), {});
    PagePlacement::ChooseForThePrint(zone, {});
    ASSERT_TRUE(zone->DynamicLineCount());
    ASSERT_GE(zone->RowSizes().size(), 2u);
    // The page's zone as it now is: an undo puts back new objects.
    const auto lines = [&] { return ZoneOf(*page)->RowSizeString(); };
    const auto before = Describe(*page) + lines();
    const auto count = zone->LineCount();

    PageEdits::KeepZoneLineCount(*zone);
    EXPECT_FALSE(zone->DynamicLineCount());
    EXPECT_EQ(zone->LineCount(), count);
    EXPECT_EQ(History::SnapshotCount(), 0u) << "locking the count the zone shows";

    ASSERT_TRUE(PageEdits::SetZoneLineSize(*zone, 0, 1).Made);
    ASSERT_TRUE(PageEdits::SetZoneLineSize(*zone, 0, 2).Made);
    EXPECT_EQ(History::SnapshotCount(), 1u) << "a slider's run";
    EXPECT_EQ(zone->RowSizes().front(), 2);
    EXPECT_TRUE(zone->RowSizeLocked().front());
    const auto sized = lines();

    clock->AdvanceMilliseconds(200);
    ASSERT_TRUE(PageEdits::LockZoneLine(*zone, 1, true).Made);
    EXPECT_TRUE(zone->RowSizeLocked()[1]);
    EXPECT_EQ(History::SnapshotCount(), 2u);
    EXPECT_FALSE(PageEdits::LockZoneLine(*zone, 40, true).Made) << "a line the zone has not";

    History::Undo();
    EXPECT_EQ(lines(), sized);
    History::Undo();
    EXPECT_EQ(Describe(*page) + lines(), before);
}

TEST_F(PageEditsTest, AZoneTheEditNamesThatThePageLacksGoesOnItWithinTheSameStep) {
    const auto before = Describe(*page);
    const auto made = DropZone::Create(page->Engine(), 0.2, 0.7, 0.3, 0.2, page->Id());
    const auto change = PageEdits::AddImages(*page, made, {pagefixtures::MakeImage(300, 200)});
    ASSERT_TRUE(change.Made);
    EXPECT_EQ(page->Children().back(), made);
    EXPECT_EQ(Pixels(change), (std::vector<platform::Rect>{AreaOf(made)}));
    EXPECT_EQ(History::SnapshotCount(), 1u);
    History::Undo();
    EXPECT_EQ(Describe(*page), before);
}

TEST_F(PageEditsTest, TheAreasAreThePagesWhateverViewsShowIt) {
    // The wall shows the page at half the canvas's size; the change is the page's, in fractions.
    pagefixtures::FakeCanvas wall(500, 300);
    wall.page = page;
    PlacedZone onTheWall(zone);
    onTheWall.PlaceOn(wall);
    const auto change = PageEdits::AddImages(*page, zone, {pagefixtures::MakeImage(300, 200)});
    ASSERT_TRUE(change.Made);
    ASSERT_EQ(change.Areas.size(), 1u);
    EXPECT_DOUBLE_EQ(change.Areas[0].X, onTheWall.Left() / 500.0);
    EXPECT_DOUBLE_EQ(change.Areas[0].Height, onTheWall.Height() / 300.0);
    EXPECT_EQ(Pixels(change), (std::vector<platform::Rect>{AreaOf(zone)}))
        << "where the design canvas, at twice the wall's size, has the zone";
}

TEST_F(PageEditsTest, ABackgroundPhotographAnswersTheWholePageAndAnEditThatChangesNothingRecordsNothing) {
    EXPECT_FALSE(PageEdits::AddImages(*page, zone, {}).Made);
    EXPECT_FALSE(PageEdits::AddImages(*page, nullptr, {pagefixtures::MakeImage(300, 200)}).Made);
    EXPECT_FALSE(
        PageEdits::RemoveFrame(*page, std::make_shared<ImageFrame>(PersistenceManager::Instance())).Made);
    EXPECT_EQ(History::SnapshotCount(), 0u);

    const auto change = PageEdits::SetBackgroundImage(*page, pagefixtures::MakeImage(300, 200));
    ASSERT_TRUE(change.Made);
    const auto background = ZoneOf(*page);
    ASSERT_TRUE(background->BackgroundDZ());
    EXPECT_EQ(Pixels(change), (std::vector<platform::Rect>{{0, 0, 1000, 600}}));
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(PageEditsTest, PlacingAnItemAnswersWhereItWasAndIsDrawnForAMoveAndAResize) {
    const auto text = std::dynamic_pointer_cast<CanvasText>(page->Children().at(1));
    ASSERT_TRUE(text);
    // The items as the canvas places them, where the drag is made.
    const auto placedZone = std::make_shared<PlacedZone>(zone);
    placedZone->PlaceOn(*canvas);
    const auto placedText = std::make_shared<PlacedText>(text);
    placedText->SetPositionAndSize(canvas->View(), 100, 400, 300, 80, {});
    struct Case {
        const char* name;
        std::shared_ptr<PlacedItem> item;
        platform::Rect box;
    };
    const std::vector<Case> cases{
        {"a zone moved", placedZone, {150, 90, 500, 300}},
        {"a zone resized", placedZone, {150, 90, 320, 200}},
        {"a text moved", placedText, {40, 480, 300, 80}},
        {"a text resized", placedText, {40, 480, 420, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = c.item->DrawnArea(canvas->View());
        const auto change = PageEdits::PlaceItem(*c.item, {c.box}, canvas->View());
        ASSERT_TRUE(change.Made);
        EXPECT_EQ(c.item->GetPosition(), (platform::Point{c.box.Left, c.box.Top}));
        EXPECT_EQ(c.item->GetSize(), (platform::Point{c.box.Width, c.box.Height}));
        EXPECT_EQ(Pixels(change), (std::vector<platform::Rect>{before, c.item->DrawnArea(canvas->View())}));
    }
    EXPECT_DOUBLE_EQ(zone->LeftPercent(), 0.15) << "the page's zone takes the fractions";
    EXPECT_DOUBLE_EQ(text->X(), (40 + 210) / 1000.0) << "the page's text takes its centre";
    // A step of a zone's drag keeps what its moved edges snapped to.
    PageEdits::PlaceItem(*placedZone, {{150, 90, 320, 200}, GlobalDefs::EnumGuideType::SafeLeft},
                         canvas->View());
    EXPECT_EQ(zone->LeftSnap(), GlobalDefs::EnumGuideType::SafeLeft);
    EXPECT_EQ(History::SnapshotCount(), 0u) << "a step takes no undo step of its own";
}

TEST_F(PageEditsTest, AWholeDragOfAnItemIsTheOneUndoStepItsPressTook) {
    const auto before = Describe(*page);
    PlacedZone placedZone(zone);
    placedZone.PlaceOn(*canvas);
    PageEdits::BeginItemDrag(*page, *zone, ItemDrag::Move);
    for (int step = 1; step <= 5; ++step) {
        clock->AdvanceMilliseconds(200); // past the history's merge time between steps
        PageEdits::PlaceItem(placedZone, {{100 + 20 * step, 60 + 10 * step, 500, 300}}, canvas->View());
    }
    EXPECT_EQ(History::SnapshotCount(), 1u);
    const auto moved = Describe(*page);
    ASSERT_NE(moved, before);

    // A text's drag begins again at every step: the history keeps the one step.
    const auto text = std::dynamic_pointer_cast<CanvasText>(page->Children().at(1));
    const std::pair textAt{text->X(), text->Y()};
    PlacedText placedText(text);
    clock->AdvanceMilliseconds(200);
    for (int step = 0; step < 3; ++step) {
        PageEdits::BeginItemDrag(*page, *text, ItemDrag::Resize);
        PageEdits::PlaceItem(placedText, {{10, 10, 100 + 10 * step, 40}}, canvas->View());
        clock->AdvanceMilliseconds(200);
    }
    EXPECT_EQ(History::SnapshotCount(), 2u);

    History::Undo();
    EXPECT_EQ(Describe(*page), moved);
    const auto undone = std::dynamic_pointer_cast<CanvasText>(page->Children().at(1));
    EXPECT_EQ((std::pair{undone->X(), undone->Y()}), textAt);
    History::Undo();
    EXPECT_EQ(Describe(*page), before) << "undo takes the zone's whole drag back";
}

// Every edit of a text item is one undo step of the page that the history takes back and makes
// again, drops the page's thumbnail, and answers where the text was drawn before and is drawn
// now, rendered anew for the canvas of the edit.
TEST_F(PageEditsTest, EachTextEditIsOneUndoStepAndAnswersWhereTheTextWasAndIsDrawn) {
    using Edit = std::function<PageChange(const std::shared_ptr<CanvasText>&)>;
    struct Case {
        const char* name;
        Edit edit;
        bool drawnBefore = true;
        bool drawnAfter = true;
        bool measured = true; // the edit renders the text for the canvas
    };
    const auto view = canvas->View();
    const std::vector<Case> cases{
        {"words", [&](const auto& t) { return PageEdits::SetText(*page, t, "Second caption", canvas); }},
        {"font", [&](const auto& t) { return PageEdits::SetTextFont(*page, t, "DejaVu Serif", canvas); }},
        {"size", [&](const auto& t) { return PageEdits::SetTextSize(*page, t, 40, canvas); }},
        {"bold", [&](const auto& t) { return PageEdits::SetTextBold(*page, t, true, canvas); }},
        {"italic", [&](const auto& t) { return PageEdits::SetTextItalic(*page, t, true, canvas); }},
        {"colour",
         [&](const auto& t) { return PageEdits::SetTextColour(*page, t, Color(0x336699), canvas); }},
        {"a quarter turn", [&](const auto& t) { return PageEdits::TurnText(*page, t, canvas); }},
        {"behind the zone",
         [&](const auto& t) { return PageEdits::ReorderItem(*page, t, 0, *ShownText(t), view); }, true, true,
         false},
        {"off the page", [&](const auto& t) { return PageEdits::RemoveItem(*page, t, *ShownText(t), view); },
         true, false, false},
        {"a new text on top",
         [&](const auto&) {
             auto added = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
             PlaceText(added, 100, 400, 300, 80);
             added->SetText("Third caption", {});
             return PageEdits::AddText(*page, added, canvas);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        History::Reset();
        page->SetChildren(MakePage()->Children(), {});
        History::SetTarget(page, false);
        const auto text = std::dynamic_pointer_cast<CanvasText>(page->Children().back());
        ASSERT_TRUE(text);
        text->SetTextFont(testsupport::TestFontFamily(), {});
        PlaceText(text, 100, 400, 300, 80);
        page->SetThumbnail(std::make_shared<Texture>(4, 4));
        const auto before = Describe(*page);
        // A reorder or a removal answers the area the text's placement given it has, not rendered.
        const auto drawnBefore =
            c.measured ? DrawnCopy(text)->DrawnArea(view) : ShownText(text)->DrawnArea(view);

        const auto change = c.edit(text);
        ASSERT_TRUE(change.Made);
        const auto after = Describe(*page);
        EXPECT_NE(after, before);
        EXPECT_EQ(page->Thumbnail(), nullptr);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        // The text edited, or the one added on top.
        const auto shown =
            c.drawnBefore ? text : std::dynamic_pointer_cast<CanvasText>(page->Children().back());
        ASSERT_TRUE(shown);
        // The areas are measured on a placement of the edit's own; the page's text keeps what the
        // render measured (its height and text size), as the canvas's placement would give it.
        const auto drawn = DrawnCopy(shown);
        if (c.measured) {
            EXPECT_EQ(shown->HeightPercent(), drawn->HeightPercent());
            EXPECT_EQ(shown->TextSizeRatio(), drawn->TextSizeRatio());
        }
        std::vector<platform::Rect> expected;
        if (c.drawnBefore)
            expected.push_back(drawnBefore);
        const auto drawnAfter = c.measured ? drawn->DrawnArea(view) : ShownText(shown)->DrawnArea(view);
        if (c.drawnAfter && std::ranges::count(expected, drawnAfter) == 0)
            expected.push_back(drawnAfter);
        EXPECT_EQ(Pixels(change), expected);

        History::Undo();
        EXPECT_EQ(Describe(*page), before);
        History::Redo();
        EXPECT_EQ(Describe(*page), after);
    }
}

// A run of like edits of one text is one step however long it takes (typing, the size slider);
// an edit that changes nothing, or of a text the page does not list, records nothing.
TEST_F(PageEditsTest, ARunOfTypingOrOfSizesIsOneStepAndAnEditThatChangesNothingIsNone) {
    const auto text = std::dynamic_pointer_cast<CanvasText>(page->Children().at(1));
    ASSERT_TRUE(text);
    text->SetTextSizeInPoints(*page, 18, {});
    const auto loose = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    const std::vector<std::pair<const char*, std::function<PageChange()>>> nothing{
        {"the same words", [&] { return PageEdits::SetText(*page, text, text->Text(), canvas); }},
        {"the same font", [&] { return PageEdits::SetTextFont(*page, text, text->TextFont(), canvas); }},
        {"the same size", [&] { return PageEdits::SetTextSize(*page, text, 18, canvas); }},
        {"the same style", [&] { return PageEdits::SetTextBold(*page, text, false, canvas); }},
        {"the same place",
         [&] { return PageEdits::ReorderItem(*page, text, 1, *ShownText(text), canvas->View()); }},
        {"a text not on the page", [&] { return PageEdits::SetText(*page, loose, "Loose", canvas); }},
        {"removing a text not on the page",
         [&] { return PageEdits::RemoveItem(*page, loose, *ShownText(loose), canvas->View()); }},
    };
    for (const auto& [name, edit] : nothing) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(edit().Made);
    }
    EXPECT_EQ(History::SnapshotCount(), 0u);

    const auto before = Describe(*page);
    for (const char* words : {"F", "Fi", "Fin"}) {
        clock->AdvanceMilliseconds(2000);
        EXPECT_TRUE(PageEdits::SetText(*page, text, words, canvas).Made);
    }
    const auto typed = Describe(*page);
    for (const int points : {20, 24, 30}) {
        clock->AdvanceMilliseconds(2000);
        EXPECT_TRUE(PageEdits::SetTextSize(*page, text, points, canvas).Made);
    }
    EXPECT_EQ(text->TextSizeInPoints(*page), 30);
    EXPECT_EQ(History::SnapshotCount(), 2u);
    History::Undo();
    EXPECT_EQ(Describe(*page), typed) << "the sizes go back together, and the typing stays";
    History::Undo();
    EXPECT_EQ(Describe(*page), before);
}

// A key that would change nothing records nothing; presses on one value of one object (a frame's
// zoom, a zone's opacity) are one step however long they take, and another object's start one.
TEST_F(PageEditsTest, AKeyThatChangesNothingTakesNoStepAndARunOfPressesOnOneValueIsOneStep) {
    const auto single = DropZone::Create(page->Engine(), 0.1, 0.7, 0.2, 0.2, page->Id());
    single->AddImage(pagefixtures::MakeImage(300, 200), {});
    page->AddChild(single, {});
    const auto loose = DropZone::Create(page->Engine(), 0.5, 0.7, 0.2, 0.2, page->Id());
    loose->AddImage(pagefixtures::MakeImage(300, 200), {});
    loose->AddImage(pagefixtures::MakeImage(300, 200), {});
    Random random(7);
    const std::vector<std::pair<const char*, std::function<PageChange()>>> nothing{
        {"one frame shuffled", [&] { return PageEdits::ShuffleFrames(*page, single, random); }},
        {"the fill it has", [&] { return PageEdits::SetZoneFill(*page, zone, zone->Fill()); }},
        {"the front-most brought forward",
         [&] {
             return PageEdits::OrderItem(*page, page->Children().back(), 1, *Shown(page->Children().back()),
                                         canvas->View());
         }},
        {"the back-most sent back",
         [&] { return PageEdits::OrderItem(*page, zone, -1, *Shown(zone), canvas->View()); }},
        {"a zone not on the page", [&] { return PageEdits::SetZoneOpacity(*page, loose, 0.5); }},
        {"a frame of a zone not on the page",
         [&] { return PageEdits::SetFrameScale(*page, loose->ImageFrames()[0], 1.2); }},
    };
    for (const auto& [name, edit] : nothing) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(edit().Made);
    }
    EXPECT_EQ(History::SnapshotCount(), 0u);

    const auto before = Describe(*page);
    for (const double scale : {1.1, 1.5, 1.9}) {
        clock->AdvanceMilliseconds(2000);
        EXPECT_TRUE(PageEdits::SetFrameScale(*page, zone->ImageFrames()[0], scale).Made);
    }
    const auto zoomed = Describe(*page);
    for (const double opacity : {0.2, 0.4}) {
        clock->AdvanceMilliseconds(2000);
        EXPECT_TRUE(PageEdits::SetZoneOpacity(*page, zone, opacity).Made);
    }
    EXPECT_EQ(History::SnapshotCount(), 2u);
    History::Undo();
    EXPECT_EQ(Describe(*page), zoomed);
    History::Undo();
    EXPECT_EQ(Describe(*page), before);
}

// The flip moves every zone: one step, answering where each zone was drawn and is drawn now; an
// undo puts the design back. A planner's drag of the page takes its one step as it begins.
TEST_F(PageEditsTest, TheFlipIsOneStepAnsweringEveryZoneBeforeAndAfterAndAPageMoveBeginsWithOne) {
    page->SetThumbnail(std::make_shared<Texture>(4, 4));
    const auto before = Describe(*page);
    const std::vector<platform::Rect> wereDrawn{DrawnAreaOf(zone), DrawnAreaOf(other)};
    const auto change = PageEdits::FlipPage(*page);
    ASSERT_TRUE(change.Made);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_EQ(page->Thumbnail(), nullptr);
    const auto after = Describe(*page);
    EXPECT_NE(after, before);
    for (const auto& area : {wereDrawn[0], wereDrawn[1], DrawnAreaOf(zone), DrawnAreaOf(other)})
        EXPECT_EQ(std::ranges::count(Pixels(change), area), 1) << testsupport::RectText(area);
    History::Undo();
    EXPECT_EQ(Describe(*page), before);
    History::Redo();
    EXPECT_EQ(Describe(*page), after);

    History::Reset();
    History::SetTarget(page, false);
    PageEdits::BeginPageMove(*page);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

namespace {

// What the controls set on a zone and its frames, and the page's own colour and items, as one text.
std::string Settings(const CanvasContent& page) {
    std::ostringstream text;
    text << "bg " << page.GetBackgroundColor().value << " items " << page.Children().size();
    for (const auto& item : page.Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (!zone)
            continue;
        text << " | zone " << zone->LeftPercent() << "," << zone->TopPercent() << " " << zone->WidthPercent()
             << "x" << zone->HeightPercent() << " ratio " << int(zone->AspectRatio()) << " align "
             << int(zone->ImageAlignment()) << " style " << int(zone->LineStyle()) << " lines "
             << zone->LineCount() << (zone->DynamicLineCount() ? " chosen" : " kept") << " spacing "
             << zone->ImageBuffer() << " keyline " << zone->KeylineColor().value << "/"
             << zone->KeylineThickness() << " shadow " << zone->DropShadowBlur() << "/"
             << zone->DropShadowDirection() << "/" << zone->DropShadowDistance() << "/"
             << zone->DropShadowAmount() << "/" << zone->DropShadowColor().value << " outer "
             << zone->OuterBufferHorizontal() << "/" << zone->OuterBufferVertical() << " back "
             << zone->BackgroundColor().value << " filter " << int(zone->RecolorType()) << "/"
             << zone->Contrast();
        for (const auto& frame : zone->ImageFrames())
            text << " [o" << frame->Opacity() << " s" << frame->Scale() << " t" << frame->Tilt() << " r"
                 << frame->StoredAspectRatioSetting() << " f" << int(frame->RecolorType()) << "/"
                 << frame->Contrast() << (frame->FlipHorizontally() ? " flipped" : "") << "]";
    }
    return text.str();
}

} // namespace

// Each change a zone's or a frame's control makes, and the design keys' nudge, the page's mirror,
// colour, new zone and candidate taken: one undo step that an undo takes back and a redo makes
// again, dropping the page's thumbnail and answering the zone it changed (or the whole page).
TEST_F(PageEditsTest, EachChangeOfAControlIsOneUndoStepAnsweringWhereItChanged) {
    using GlobalDefs::EnumRecolorType;
    using PageEdits::ZoneValue;
    // The zone's area; the whole page; where the zone was drawn, among others; some area.
    enum class Answer { Zone, WholePage, Drawn, Some };
    struct Case {
        const char* name;
        std::function<PageChange()> edit;
        Answer answer = Answer::Zone;
    };
    const auto frame = [&](std::size_t i) { return zone->ImageFrames()[i]; };
    const std::vector<Case> cases{
        // A seed that swaps the two frames.
        {"the frames dealt anew",
         [&] {
             Random dealer(1);
             return PageEdits::DealZoneFrames(*zone, dealer);
         }},
        {"the frames' shape",
         [&] { return PageEdits::SetZoneAspectRatio(*zone, GlobalDefs::EnumAspectRatio::Square); }},
        {"the photographs aligned",
         [&] { return PageEdits::AlignZoneImages(*zone, GlobalDefs::EnumImageAlignment::Left); }},
        {"the other lines",
         [&] {
             using GlobalDefs::EnumLineStyles;
             return PageEdits::SetZoneLineStyle(*zone, zone->LineStyle() == EnumLineStyles::Rows
                                                           ? EnumLineStyles::Columns
                                                           : EnumLineStyles::Rows);
         }},
        {"a line count", [&] { return PageEdits::SetZoneLineCount(*zone, 3); }},
        {"no lines asked, one kept", [&] { return PageEdits::SetZoneLineCount(*zone, 0); }},
        {"the line count chosen again", [&] { return PageEdits::LetZoneChooseLineCount(*zone); }},
        {"the spacing", [&] { return PageEdits::SetZoneValue(*zone, ZoneValue::Spacing, 0.02); }},
        {"the keyline's weight", [&] { return PageEdits::SetZoneValue(*zone, ZoneValue::KeylineWeight, 3); }},
        {"the shadow's blur", [&] { return PageEdits::SetZoneValue(*zone, ZoneValue::ShadowBlur, 4); }},
        {"the shadow's direction",
         [&] { return PageEdits::SetZoneValue(*zone, ZoneValue::ShadowDirection, 45); }},
        {"the shadow's distance",
         [&] { return PageEdits::SetZoneValue(*zone, ZoneValue::ShadowDistance, 6); }},
        {"the shadow's opacity",
         [&] { return PageEdits::SetZoneValue(*zone, ZoneValue::ShadowOpacity, 0.5); }},
        {"the margin across",
         [&] { return PageEdits::SetZoneValue(*zone, ZoneValue::OuterHorizontal, 0.05); }},
        {"the margin down", [&] { return PageEdits::SetZoneValue(*zone, ZoneValue::OuterVertical, 0.05); }},
        {"the keyline's colour",
         [&] { return PageEdits::SetZoneColour(*zone, PageEdits::ZoneColour::Keyline, Color{0xFF0000}); }},
        {"the shadow's colour",
         [&] { return PageEdits::SetZoneColour(*zone, PageEdits::ZoneColour::Shadow, Color{0x00FF00}); }},
        {"the background's colour",
         [&] { return PageEdits::SetZoneColour(*zone, PageEdits::ZoneColour::Background, Color{0x0000FF}); }},
        {"the zone's colour filter",
         [&] { return PageEdits::FilterZoneColours(*zone, EnumRecolorType::Sepia10, 0.3); }},
        {"the zone's contrast", [&] { return PageEdits::SetZoneContrast(*zone, 0.4); }},
        {"a frame's opacity",
         [&] { return PageEdits::SetFrameValue(*frame(0), PageEdits::FrameValue::Opacity, 0.5); }},
        {"a frame's zoom",
         [&] { return PageEdits::SetFrameValue(*frame(1), PageEdits::FrameValue::Zoom, 1.5); }},
        {"a frame's tilt",
         [&] { return PageEdits::SetFrameValue(*frame(0), PageEdits::FrameValue::Tilt, -8); }},
        {"a frame stood straight", [&] { return PageEdits::ResetFrameTilt(*frame(1)); }},
        {"a frame's shape", [&] { return PageEdits::SetFrameAspectRatio(*frame(0), 2, false); }},
        {"a frame's colour filter",
         [&] { return PageEdits::FilterFrameColours(*frame(1), EnumRecolorType::Grayscale2, 0.2); }},
        {"a frame's contrast", [&] { return PageEdits::SetFrameContrast(*frame(0), 0.7); }},
        {"a frame flipped", [&] { return PageEdits::FlipFrame(*frame(1)); }},
        {"the zone nudged",
         [&] { return PageEdits::NudgeItem(*page, *Shown(zone), true, 1, canvas->View()); }, Answer::Drawn},
        {"the page mirrored", [&] { return PageEdits::MirrorPage(*page); }, Answer::Drawn},
        {"the page's colour", [&] { return PageEdits::SetBackgroundColour(*page, Color{0x336699}); },
         Answer::WholePage},
        {"a zone added",
         [&] {
             return PageEdits::AddZone(*page,
                                       DropZone::Create(page->Engine(), 0.1, 0.7, 0.2, 0.2, page->Id()));
         },
         Answer::Some},
        {"a candidate's items taken",
         [&] {
             CanvasContent design(PersistenceManager::Instance());
             design.AddChild(DropZone::Create(page->Engine(), 0.2, 0.2, 0.6, 0.6, page->Id()), {});
             return PageEdits::TakeItemsOf(*page, design);
         },
         Answer::WholePage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh([&] {
            zone->SetDynamicLineCount(false, {});
            zone->SetLineCount(2, {});
            frame(1)->SetTilt(5, {});
        });
        const auto before = Settings(*page);
        const auto wasDrawn = DrawnAreaOf(zone);

        const auto change = c.edit();
        ASSERT_TRUE(change.Made);
        const auto after = Settings(*page);
        EXPECT_NE(after, before);
        EXPECT_EQ(page->Thumbnail(), nullptr);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        const auto pixels = Pixels(change);
        switch (c.answer) {
        case Answer::Zone:
            EXPECT_EQ(pixels, std::vector{AreaOf(zone)});
            break;
        case Answer::WholePage:
            EXPECT_EQ(pixels, (std::vector<platform::Rect>{{0, 0, 1000, 600}}));
            break;
        case Answer::Drawn:
            EXPECT_EQ(std::ranges::count(pixels, wasDrawn), 1) << testsupport::RectText(wasDrawn);
            break;
        case Answer::Some:
            EXPECT_FALSE(pixels.empty());
            break;
        }

        History::Undo();
        EXPECT_EQ(Settings(*page), before);
        History::Redo();
        EXPECT_EQ(Settings(*page), after);
    }
}

// A run of one value of one zone or frame is one step; the keyline's colour picks, two alignments
// of the photographs or two frames' values are steps of their own. A setting the zone has already,
// or a page's colour it has, takes none.
TEST_F(PageEditsTest, ARunOfOneValueOfOneObjectIsOneStepAndOtherChangesAreStepsOfTheirOwn) {
    using GlobalDefs::EnumImageAlignment;
    using PageEdits::FrameValue;
    struct Case {
        const char* name;
        std::function<void()> first;
        std::function<void()> second;
        std::size_t steps;
    };
    const auto frame = [&](std::size_t i) { return zone->ImageFrames()[i]; };
    const std::vector<Case> cases{
        {"the spacing slider", [&] { PageEdits::SetZoneValue(*zone, PageEdits::ZoneValue::Spacing, 0.01); },
         [&] { PageEdits::SetZoneValue(*zone, PageEdits::ZoneValue::Spacing, 0.02); }, 1},
        {"a frame's zoom slider", [&] { PageEdits::SetFrameValue(*frame(0), FrameValue::Zoom, 1.2); },
         [&] { PageEdits::SetFrameValue(*frame(0), FrameValue::Zoom, 1.4); }, 1},
        {"two frames' zoom", [&] { PageEdits::SetFrameValue(*frame(0), FrameValue::Zoom, 1.2); },
         [&] { PageEdits::SetFrameValue(*frame(1), FrameValue::Zoom, 1.2); }, 2},
        {"a frame's zoom, then its tilt", [&] { PageEdits::SetFrameValue(*frame(0), FrameValue::Zoom, 1.2); },
         [&] { PageEdits::SetFrameValue(*frame(0), FrameValue::Tilt, 3); }, 2},
        {"two keyline colours",
         [&] { PageEdits::SetZoneColour(*zone, PageEdits::ZoneColour::Keyline, Color{0xFF0000}); },
         [&] { PageEdits::SetZoneColour(*zone, PageEdits::ZoneColour::Keyline, Color{0x00FF00}); }, 2},
        {"left, then right", [&] { PageEdits::AlignZoneImages(*zone, EnumImageAlignment::Left); },
         [&] { PageEdits::AlignZoneImages(*zone, EnumImageAlignment::Right); }, 2},
        {"the shape it has", [&] { PageEdits::SetZoneAspectRatio(*zone, zone->AspectRatio()); }, [] {}, 0},
        {"the page's colour it has",
         [&] { PageEdits::SetBackgroundColour(*page, page->GetBackgroundColor()); }, [] {}, 0},
        {"a straight frame stood straight", [&] { PageEdits::ResetFrameTilt(*frame(0)); }, [] {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        c.first();
        clock->AdvanceMilliseconds(2000);
        c.second();
        EXPECT_EQ(History::SnapshotCount(), c.steps);
    }
}

// A tool may name the item by the page's own list, whose entry the move shifts.
TEST_F(PageEditsTest, AnItemNamedByAnEntryOfThePagesListTakesItsNewPlaceOnce) {
    const auto first = page->Children()[0];
    const auto shown = Shown(first);
    ASSERT_TRUE(
        PageEdits::ReorderItem(*page, page->Children()[0], page->Children().size(), *shown, canvas->View())
            .Made);
    EXPECT_EQ(page->Children().back(), first);
    EXPECT_EQ(std::ranges::count(page->Children(), first), 1);
}
