#include "album/designer/AlbumSpreadOperations.h"
#include "canvas/design/SharedPicture.h"
#include "model/page/PageWrite.h"

#include "AlbumDesignerFixture.h"
#include "album/autodesign/AutoDesignRun.h"
#include "album/model/AlbumQuickDesign.h"
#include "album/planner/AlbumPageThumbnail.h"
#include "core/math/Random.h"
#include "model/dropzones/Pagemold.h"
#include "model/page/CanvasText.h"
#include "model/project/PatternImage.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "support/PlacedOnCanvas.h"
#include "support/ZoneKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace designerfixtures;
namespace Ops = AlbumSpreadOperations;

class AlbumSpreadOperationsTest : public AlbumDesignerTest {
protected:
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const auto& page : album->Pages)
            types.push_back(page->PageType());
        return types;
    }
    void ExpectNumbered() const {
        for (std::size_t i = 0; i < album->Pages.size(); ++i)
            EXPECT_EQ(album->Pages[i]->PageIndex(), static_cast<int>(i));
    }
};

constexpr const char* C = AlbumPage::kTypeCover;
constexpr const char* S = AlbumPage::kTypeSingle;
constexpr const char* D = AlbumPage::kTypeSpread;

TEST_F(AlbumSpreadOperationsTest, NewSpreadKeepsSinglePagesInPlaceAndPagesAreRenumbered) {
    struct Case {
        std::vector<std::string> pages;
        int current; // -1: a page the album does not hold
        int expected;
    };
    const std::vector<Case> cases{
        {{C, S, D, D, S}, 0, 2}, // after the opening single page
        {{C, S, D, D, S}, 4, 4}, // before the closing single page
        {{C, D, D}, 0, 1},       {{C, S, S}, 0, 2}, {{S}, 0, 0}, {{C, D, D}, 1, 2}, {{C, D, D}, -1, 0},
    };
    for (const auto& c : cases) {
        ShowAlbum(c.pages);
        const auto current = c.current >= 0
                                 ? std::shared_ptr<CanvasContent>(album->Pages[c.current])
                                 : std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
        const auto added = AlbumEdits::InsertSpreadAfter(*album, current);
        ASSERT_EQ(Ops::PositionOf(*album, added), c.expected) << c.current;
        EXPECT_EQ(added->PageType(), D);
        EXPECT_TRUE(added->Children().empty());
        EXPECT_EQ(album->Pages.size(), c.pages.size() + 1);
        ExpectNumbered();
    }
}

TEST_F(AlbumSpreadOperationsTest, AnAddedSpreadIsShownAsOneUndoStepOfTheAlbum) {
    ShowAlbum({C, D, D});
    const auto before = album->Pages[1];
    ShowOnCanvas(before);
    History::Record(); // an edit of the page shown, just before

    const auto added = Ops::AddSpread(album, *canvas);
    EXPECT_EQ(canvas->Page(), added);
    EXPECT_EQ(Ops::PositionOf(*album, added), 2);
    EXPECT_EQ(History::Target(), album);
    ASSERT_TRUE(History::CanUndo()) << "never merged into the last edit of the page before";

    // The canvas goes from the added spread, gone, to the one before it; the redo brings the
    // added spread back and shows it, as the add did.
    const auto spreads = [&] {
        std::vector<Guid> ids;
        for (const auto& page : album->Pages)
            ids.push_back(page->Id());
        return ids;
    };
    auto ids = spreads();
    History::Undo();
    EXPECT_EQ(Types(), (std::vector<std::string>{C, D, D}));
    const auto back = Ops::PageAfterHistoryStep(*album, added, 2, ids);
    EXPECT_EQ(back->Id(), before->Id());
    ids = spreads();
    History::Redo();
    EXPECT_EQ(Types(), (std::vector<std::string>{C, D, D, D}));
    const auto again = Ops::PageAfterHistoryStep(*album, back, 1, ids);
    EXPECT_EQ(again->Id(), added->Id());
    EXPECT_EQ(again, album->Pages[2]);
    // A step that brings no spread back leaves the canvas on (the copy of) its page.
    ids = spreads();
    EXPECT_EQ(Ops::PageAfterHistoryStep(*album, album->Pages[1], 1, ids), album->Pages[1]);
    // The pages the steps put back answer from the album, as the pages they replace did.
    for (const auto& page : album->Pages)
        EXPECT_EQ(page->ParentAlbum(), album) << page->PageType();
}

TEST_F(AlbumSpreadOperationsTest, DuplicateLandsAfterItsSpreadEmptiedWithOneUndoStep) {
    ShowAlbum({C, D, D, D});
    const auto spread = album->Pages[1];
    const auto zone = AddZone(*spread, {Landscape(), Portrait()}, 0.1, 0.2, 0.4, 0.5);
    auto caption = std::make_shared<CanvasText>(PersistenceManager::Instance(), spread->Id());
    caption->SetText("Ceremony", {});
    spread->AddChild(caption, {});
    // A stale number must not decide where the copy goes.
    spread->SetPageIndex(3);

    const auto copy = AlbumEdits::DuplicateSpread(*album, spread);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Ops::PositionOf(*album, copy), 2);
    EXPECT_EQ(Types(), (std::vector<std::string>{C, D, D, D, D}));
    ExpectNumbered();
    EXPECT_NE(copy->Id(), spread->Id());
    EXPECT_EQ(History::SnapshotCount(), 1u);

    const auto copiedZones = ZonesOf(*copy);
    ASSERT_EQ(copiedZones.size(), 1u);
    EXPECT_NE(copiedZones[0]->Id(), zone->Id());
    EXPECT_DOUBLE_EQ(copiedZones[0]->LeftPercent(), zone->LeftPercent());
    EXPECT_DOUBLE_EQ(copiedZones[0]->WidthPercent(), zone->WidthPercent());
    ASSERT_EQ(copiedZones[0]->ImageFrames().size(), 2u);
    for (const auto& frame : copiedZones[0]->ImageFrames()) {
        EXPECT_FALSE(frame->GetImage());
        EXPECT_EQ(frame->ParentDZ(), copiedZones[0]);
    }
    ASSERT_EQ(copy->Children().size(), 2u);
    const auto copiedCaption = std::dynamic_pointer_cast<CanvasText>(copy->Children()[1]);
    ASSERT_TRUE(copiedCaption);
    EXPECT_EQ(copiedCaption->Text(), "Ceremony");
    // The original keeps its images.
    EXPECT_EQ(ImagesOf(*zone).size(), 2u);
    EXPECT_TRUE(zone->ImageFrames()[0]->GetImage());
}

TEST_F(AlbumSpreadOperationsTest, LastSpreadIsDuplicatedToTheEnd) {
    ShowAlbum({D, D});
    const auto copy = AlbumEdits::DuplicateSpread(*album, album->Pages[1]);
    EXPECT_EQ(album->Pages.back(), copy);
    ExpectNumbered();
}

TEST_F(AlbumSpreadOperationsTest, CoversSinglePagesAndStrangersAreNotDuplicated) {
    ShowAlbum({C, S, D, S});
    for (const auto& page :
         {std::shared_ptr<CanvasContent>(album->Pages[0]), std::shared_ptr<CanvasContent>(album->Pages[1]),
          std::shared_ptr<CanvasContent>(),
          std::shared_ptr<CanvasContent>(
              std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id()))})
        EXPECT_FALSE(AlbumEdits::DuplicateSpread(*album, page));
    EXPECT_EQ(album->Pages.size(), 4u);
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

TEST_F(AlbumSpreadOperationsTest, DuplicatedZoneMovesTowardTheCanvasCentreAboveEverything) {
    ShowAlbum({D});
    ShowOnCanvas(album->Pages[0]);
    struct Case {
        double left, top;
        int dx, dy;
    };
    for (const auto& c : {Case{0.1, 0.1, 20, 20}, Case{0.5, 0.1, -20, 20}, Case{0.6, 0.6, -20, -20}}) {
        const auto zone = SelectZone({Landscape()}, c.left, c.top);
        const auto before = History::SnapshotCount();
        const auto copy = Ops::DuplicateDropZone(*canvas);
        ASSERT_TRUE(copy);
        EXPECT_EQ(canvas->Page()->Children().back(), copy);
        EXPECT_EQ(canvas->SelectedDZ(), zone);
        const auto at = [&](const std::shared_ptr<DropZone>& shown) {
            return canvas->Items().Placing(shown)->GetPosition();
        };
        EXPECT_EQ(at(copy).X - at(zone).X, c.dx) << c.left;
        EXPECT_EQ(at(copy).Y - at(zone).Y, c.dy) << c.top;
        ASSERT_EQ(copy->ImageFrames().size(), 1u);
        EXPECT_FALSE(copy->ImageFrames()[0]->GetImage());
        EXPECT_TRUE(zone->ImageFrames()[0]->GetImage());
        EXPECT_EQ(History::SnapshotCount(), before + 1);
        clock->AdvanceMilliseconds(200);
    }
    canvas->DeselectAll();
    EXPECT_FALSE(Ops::DuplicateDropZone(*canvas));
}

TEST_F(AlbumSpreadOperationsTest, SteppingWrapsAndEmptiesTheHistory) {
    ShowAlbum({C, D, S});
    ShowOnCanvas(album->Pages[2]);
    History::Record();
    EXPECT_EQ(Ops::NextPage(*album, *canvas), album->Pages[0]);
    EXPECT_EQ(canvas->Page(), album->Pages[0]);
    EXPECT_EQ(History::Target(), album->Pages[0]);
    EXPECT_FALSE(History::CanUndo());
    EXPECT_EQ(Ops::PreviousPage(*album, *canvas), album->Pages[2]);
    EXPECT_EQ(Ops::NextPage(*album, *canvas), album->Pages[0]);
    EXPECT_EQ(Ops::NextPage(*album, *canvas), album->Pages[1]);
}

// Each edit of the album's pages, and of a page as a whole, is one undo step of the album that an
// undo takes back and a redo makes again; clearing an album without a design takes none.
TEST_F(AlbumSpreadOperationsTest, EachEditOfTheAlbumsPagesIsOneUndoStepThatAnUndoTakesBack) {
    const auto state = [&] {
        std::string text;
        for (const auto& page : album->Pages) {
            text += std::string(" | ") + page->PageType() + " " + std::to_string(page->PageIndex());
            for (const auto& zone : ZonesOf(*page)) {
                text +=
                    " [" + std::to_string(zone->LeftPercent()) + "," + std::to_string(zone->WidthPercent());
                for (const auto& image : ImagesOf(*zone))
                    text += " " + image->Id().GuidString();
                text += "]";
            }
        }
        return text;
    };
    struct Case {
        const char* name;
        std::function<bool()> edit;
    };
    const std::vector<Case> cases{
        {"a spread taken away", [&] { return AlbumEdits::RemovePage(*album, album->Pages[2]); }},
        {"the album cleared", [&] { return AlbumEdits::ClearAlbum(album); }},
        {"a spread laid out by a preset",
         [&] {
             AlbumEdits::LayOutPage(album->Pages[2].get(), Preset(10));
             return true;
         }},
        {"a spread designed",
         [&] {
             AlbumEdits::DesignPage(*album->Pages[2]);
             return true;
         }},
        {"a spread's photographs shuffled",
         [&] {
             AlbumEdits::ShufflePage(*album->Pages[2]);
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Random::SetShared(std::make_shared<Random>(kSeed));
        ShowAlbum({C, S, D, D, S});
        AddZone(*album->Pages[1], {Landscape()}, 0.1, 0.1, 0.8, 0.8);
        AddZone(*album->Pages[2], {Landscape(), Portrait(), Landscape()}, 0.05, 0.1, 0.4, 0.8);
        AddZone(*album->Pages[2], {Portrait(), Landscape(), Portrait()}, 0.55, 0.1, 0.4, 0.8);
        History::Clear();
        const auto before = state();

        ASSERT_TRUE(c.edit());
        const auto after = state();
        EXPECT_NE(after, before);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        History::Undo();
        EXPECT_EQ(state(), before);
        History::Redo();
        EXPECT_EQ(state(), after);
    }

    ShowAlbum({C, S, S});
    History::Clear();
    EXPECT_FALSE(AlbumEdits::ClearAlbum(album));
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

TEST_F(AlbumSpreadOperationsTest, FlipAndBackgroundColourAreOneUndoStepEach) {
    ShowAlbum({D});
    ShowOnCanvas(album->Pages[0]);
    const auto zone = SelectZone({Landscape()}, 0.1, 0.1);
    Ops::FlipPage(*canvas);
    EXPECT_NEAR(zone->LeftPercent(), 0.6, 1e-9);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    clock->AdvanceMilliseconds(200);
    Ops::SetBackgroundColor(*canvas, Color{0x00336699});
    EXPECT_EQ(canvas->Page()->GetBackgroundColor(), Color{0x00336699});
    EXPECT_EQ(History::SnapshotCount(), 2u);
    History::Undo();
    EXPECT_NE(album->Pages[0]->GetBackgroundColor(), Color{0x00336699});
}

TEST_F(AlbumSpreadOperationsTest, LayoutPresetGoesToTheShownCanvasOrThePlannersSelection) {
    ShowAlbum({D, D});
    ShowOnCanvas(album->Pages[0]);
    AddZone(*album->Pages[0], {Landscape(), Portrait()}, 0.1, 0.1, 0.3, 0.3);
    AddZone(*album->Pages[0], {Landscape()}, 0.5, 0.1, 0.3, 0.3);
    canvas->SetVisible(true);
    planner->SetVisible(false);
    Ops::LayoutPage(*canvas, *planner, GlobalDefs::EnumPageLayoutPreset(0));
    ASSERT_EQ(ZonesOf(*album->Pages[0]).size(), 1u);
    EXPECT_DOUBLE_EQ(ZonesOf(*album->Pages[0])[0]->WidthPercent(), 1.0);
    EXPECT_EQ(ImagesOf(*ZonesOf(*album->Pages[0])[0]).size(), 3u);
    EXPECT_EQ(History::SnapshotCount(), 1u);

    clock->AdvanceMilliseconds(200);
    History::SetTarget(album, false);
    canvas->SetVisible(false);
    planner->SetVisible(true);
    AddZone(*album->Pages[1], {Landscape()}, 0.1, 0.1, 0.3, 0.3);
    planner->SetSelectedPageIndex(1);
    Ops::LayoutPage(*canvas, *planner, GlobalDefs::EnumPageLayoutPreset(0));
    EXPECT_DOUBLE_EQ(ZonesOf(*album->Pages[1])[0]->WidthPercent(), 1.0);

    // Nothing to lay out still takes the snapshot.
    clock->AdvanceMilliseconds(200);
    planner->SetVisible(false);
    const auto before = History::SnapshotCount();
    Ops::LayoutPage(*canvas, *planner, GlobalDefs::EnumPageLayoutPreset(0));
    EXPECT_EQ(History::SnapshotCount(), before + 1);
}

// The zones a page shown on the designer's canvas gets, whichever way it gets them (a layout, a
// candidate of the layout picker, a quick design, an undo, the automatic design), and its zones
// flipped, are that canvas's to place: a key pressed before the canvas painted them moves a zone
// as after it painted.
TEST_F(AlbumSpreadOperationsTest, KeysMoveAZoneOfANewLayoutBeforeThePaintAsAfterIt) {
    ShowAlbum({C, S, D, S});
    const auto single = album->Pages[1];
    const auto spread = album->Pages[2];
    canvas->SetVisible(true);
    canvas->SetShowGuides(true);
    AddZone(*spread, {Landscape(), Portrait(), Landscape(), Portrait()});
    struct Route {
        const char* name;
        std::shared_ptr<AlbumPage> page;
        std::function<void()> layOut;
    };
    // The left and right pages' preset; the layout picker's first candidate of several zones. The
    // automatic design comes last: it takes the spread out of the album, and designs the single page
    // shown.
    const std::vector<Route> routes{
        {"a preset of the designer", spread, [&] { Ops::LayoutPage(*canvas, *planner, Preset(10)); }},
        {"a preset of the canvas", spread, [&] { canvas->PageLayout(Preset(10)); }},
        {"a candidate of the layout picker", spread,
         [&] {
             layouts->SetCanvas(canvas);
             layouts->RemakePages(false);
             const auto& candidates = layouts->Thumbnails();
             const auto several =
                 std::find_if(candidates.begin(), candidates.end(),
                              [](const auto& thumbnail) { return ZonesOf(*thumbnail->Page()).size() > 1; });
             ASSERT_NE(several, candidates.end());
             layouts->PreviewClicked(**several);
         }},
        {"a step of a quick design of the page", spread,
         [&] {
             AlbumQuickDesign design(spread, Preset(10));
             design.NextValidVariation(GlobalDefs::EnumAspectRatio::Any, std::nullopt);
         }},
        {"a flip of the page", spread,
         [&] {
             canvas->PageLayout(Preset(10));
             Ops::FlipPage(*canvas);
         }},
        {"an undo of a layout", spread,
         [&] {
             History::Clear();
             canvas->PageLayout(Preset(10));
             clock->AdvanceMilliseconds(200);
             Ops::LayoutPage(*canvas, *planner, Preset(0));
             History::Undo();
         }},
        {"the automatic design", single,
         [&] {
             Random::SetShared(std::make_shared<Random>(kSeed));
             AutoDesignRun::Design(
                 ProjectManager::Instance(), *album,
                 {2, 12, AutoDesignRun::Style::Album, AutoDesignRun::AspectRatios::Mixed, nullptr},
                 [] { return true; });
         }},
    };
    // The right-hand zone of the page.
    const auto laidOut = [&](const Route& route) -> std::shared_ptr<DropZone> {
        route.layOut();
        const auto zones = ZonesOf(*route.page);
        const auto right = std::max_element(zones.begin(), zones.end(), [](const auto& a, const auto& b) {
            return a->LeftPercent() < b->LeftPercent();
        });
        return right != zones.end() ? *right : nullptr;
    };
    for (const auto& route : routes) {
        ShowOnCanvas(route.page);
        for (const auto& [key, press] : testsupport::KeysMovingAZone(*canvas)) {
            SCOPED_TRACE(std::string(key) + " after " + route.name);
            const auto painted = laidOut(route);
            ASSERT_TRUE(painted);
            testsupport::RecordingGraphicsContext g;
            canvas->Draw(g, nullptr);
            press(painted);
            const std::array afterThePaint{painted->LeftPercent(), painted->TopPercent()};

            const auto unpainted = laidOut(route);
            ASSERT_TRUE(unpainted);
            press(unpainted);
            EXPECT_EQ((std::array{unpainted->LeftPercent(), unpainted->TopPercent()}), afterThePaint);
        }
    }
}

TEST_F(AlbumSpreadOperationsTest, LayoutsButtonShowsFreshCandidatesThenHidesThePicker) {
    ShowAlbum({D});
    ShowOnCanvas(album->Pages[0]);
    AddZone(*album->Pages[0], {Landscape(), Portrait()});
    layouts->SetPagesInvalid(false);
    Ops::ToggleLayoutPicker(*layouts, canvas);
    EXPECT_TRUE(layouts->Visible());
    EXPECT_EQ(layouts->Canvas(), canvas);
    EXPECT_TRUE(layouts->PagesInvalid());
    EXPECT_FALSE(layouts->Thumbnails().empty());
    Ops::ToggleLayoutPicker(*layouts, canvas);
    EXPECT_FALSE(layouts->Visible());
}

TEST_F(AlbumSpreadOperationsTest, SharedPictureIsAtMost2400PixelsASide) {
    struct Case {
        double width, height; // inches at 100 pixels per inch
        int expectedWidth, expectedHeight;
    };
    for (const auto& c : {Case{24, 16, 2400, 1600}, Case{30, 20, 2400, 1600}, Case{20, 30, 1600, 2400},
                          Case{30, 30, 2400, 2400}}) {
        album = OpenAlbum(Size(c.width, c.height, 100));
        const auto spread = AddSpread(*album);
        ShowOnCanvas(spread);
        canvas->SetExportMode(false);
        const auto picture = SharedPicture::SpreadAsImage(*canvas);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), c.expectedWidth) << c.width;
        EXPECT_EQ(picture->Height(), c.expectedHeight) << c.width;
        EXPECT_FALSE(canvas->ExportMode());
    }
}

} // namespace

namespace {

using namespace designerfixtures;
namespace Ops = AlbumSpreadOperations;

class PinnedDesignTest : public AlbumDesignerTest {
protected:
    PinnedDesignTest() {
        ShowSpreads(1);
        page = album->Pages[0];
    }
    std::shared_ptr<AlbumPage> page;
};

TEST_F(PinnedDesignTest, TheLargestSingleFrameZoneIsTheMainZoneAndTheCopiesAreEmptiedAndLocked) {
    const auto twoFrames = AddZone(*page, {Landscape(), Portrait()}, 0, 0, 0.6, 0.9);
    const auto small = AddZone(*page, {Landscape()}, 0.6, 0, 0.2, 0.2);
    const auto large = AddZone(*page, {Portrait()}, 0.6, 0.3, 0.3, 0.3);
    const auto sameAsLarge = AddZone(*page, {Portrait()}, 0.1, 0.3, 0.3, 0.3);
    const auto background = AddZone(*page, {Landscape()}, 0, 0, 1, 1);
    background->SetBackgroundDZ(true, {});
    twoFrames->SetDynamicLineCount(false, {});
    twoFrames->SetRowSizes({1, 1}, {});
    twoFrames->SetRowSizeLocked({false, false}, {});
    small->SetDynamicLineCount(true, {});
    small->SetRowSizes({1}, {});
    small->SetRowSizeLocked({false}, {});
    page->AddChild(std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id()), {});

    const auto design = Pagemold::OfPage(*page, "(Pinned Pagemold)");
    EXPECT_EQ(design->Name, "(Pinned Pagemold)");
    EXPECT_TRUE(design->Pinned);
    EXPECT_TRUE(design->LastUsed.has_value());
    ASSERT_EQ(design->DropZones.size(), 5u) << "text items are left out";
    const std::vector<bool> main{false, false, true, false, false};
    for (std::size_t i = 0; i < main.size(); ++i) {
        const auto& zone = design->DropZones[i];
        EXPECT_EQ(zone->MainImage(), main[i]) << i;
        EXPECT_TRUE(zone->ImageFrames().empty()) << i;
        EXPECT_EQ(zone->PageId(), design->Id()) << i;
        EXPECT_NE(zone->Id(), ZonesOf(*page)[i]->Id()) << i;
    }
    EXPECT_EQ(design->DropZones[0]->RowSizeLocked(), (std::vector<bool>{true, true}));
    EXPECT_EQ(design->DropZones[1]->RowSizeLocked(), (std::vector<bool>{false}))
        << "a zone that chooses its line count keeps its locks";
    EXPECT_EQ(ImagesOf(*twoFrames).size(), 2u) << "the page is not changed";
}

TEST_F(PinnedDesignTest, EqualZonesKeepTheFirstAsMainAndPagesWithoutCandidatesHaveNone) {
    AddZone(*page, {Landscape()}, 0, 0, 0.4, 0.4);
    AddZone(*page, {Portrait()}, 0.5, 0, 0.4, 0.4);
    auto design = Pagemold::OfPage(*page, "p");
    EXPECT_TRUE(design->DropZones[0]->MainImage());
    EXPECT_FALSE(design->DropZones[1]->MainImage());

    page->SetChildren({}, {});
    AddZone(*page, {Landscape(), Portrait()}, 0, 0, 0.4, 0.4);
    design = Pagemold::OfPage(*page, "p");
    EXPECT_FALSE(design->DropZones[0]->MainImage());
    page->SetChildren({}, {});
    EXPECT_TRUE(Pagemold::OfPage(*page, "p")->DropZones.empty());
}

TEST_F(PinnedDesignTest, ATextAreaLiesCentredInTheUpperHalfAsOneUndoStep) {
    ShowOnCanvas(page);
    const auto text = Ops::AddTextArea(*canvas, "Custom Text Area");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "Custom Text Area");
    EXPECT_EQ(page->Children().back(), text);
    EXPECT_EQ(text->PageId(), page->Id());
    const auto placed = testsupport::Placed(canvas, text);
    EXPECT_DOUBLE_EQ(placed->Width(), 600);
    EXPECT_DOUBLE_EQ(placed->Height(), 150);
    EXPECT_DOUBLE_EQ(placed->Left(), 300);
    EXPECT_DOUBLE_EQ(placed->Top(), 150);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_FALSE(canvas->SelectedChild());

    canvas->SetPage(nullptr);
    EXPECT_EQ(Ops::AddTextArea(*canvas, "x"), nullptr);
}

TEST_F(PinnedDesignTest, OnlyTheFirstPatternBackgroundOfEachPageIsRemoved) {
    ShowSpreads(3);
    const Guid patternId("2100ff00-1373-4770-9ea3-3aea032e78ed");
    const auto pattern = std::make_shared<PatternImage>(nullptr, nullptr, patternId);
    const auto backgroundOf = [&](AlbumPage& p, const std::shared_ptr<Image>& image) {
        auto zone = AddZone(p, {image});
        zone->SetBackgroundDZ(true, {});
        return zone;
    };
    const auto photoBackground = backgroundOf(*album->Pages[0], Landscape());
    const auto first = backgroundOf(*album->Pages[0], pattern);
    const auto second = backgroundOf(*album->Pages[0], pattern);
    const auto plainZone = AddZone(*album->Pages[1], {pattern}, 0.1, 0.1, 0.3, 0.3);
    const auto onCover = backgroundOf(*album->Pages[2], pattern);

    EXPECT_EQ(AlbumEdits::RemovePatternBackgrounds(*album, {patternId}), 2);
    EXPECT_EQ(ZonesOf(*album->Pages[0]), (Zones{photoBackground, second}));
    EXPECT_EQ(ZonesOf(*album->Pages[1]), (Zones{plainZone})) << "only background zones";
    EXPECT_TRUE(ZonesOf(*album->Pages[2]).empty());
    EXPECT_EQ(AlbumEdits::RemovePatternBackgrounds(*album, {}), 0);
}

} // namespace
