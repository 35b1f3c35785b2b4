// The canvas that edits a wall canvas's page shows the cut lines of its size's outer bleed (top,
// bottom, left, right) and then the safe lines of its inner bleed (top, bottom, right, left).
#include "../GalleryFixture.h"

#include "canvas/design/FramesAtPrintSize.h"
#include "gallery/wall/WallArtCanvas.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedText.h"
#include "model/page/TextEdits.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TestFont.h"

#include <cmath>

namespace wall_art_canvas_test {

using namespace galleryfixtures;
using G = GlobalDefs::EnumGuideType;

class WallArtCanvasTest : public GalleryTest {
protected:
    std::vector<G> GuidesFor(double innerBleed, double outerBleed) {
        const auto page = std::make_shared<CanvasData>(PersistenceManager::Instance());
        page->SetSize(Size(20, 16, "CANVAS", innerBleed, outerBleed));
        const auto canvas = std::make_shared<GD::UI::WallArtCanvas>();
        canvas->SetPage(page);
        std::vector<G> kinds;
        for (const auto& guide : canvas->GetGuides())
            kinds.push_back(guide.GuideType());
        return kinds;
    }
};

TEST_F(WallArtCanvasTest, TheGuidesFollowTheCanvasSizesBleeds) {
    EXPECT_TRUE(GuidesFor(0, 0).empty());
    EXPECT_EQ(GuidesFor(0, 1.5), (std::vector<G>{G::CutTop, G::CutBottom, G::CutLeft, G::CutRight}));
    EXPECT_EQ(GuidesFor(0.75, 0), (std::vector<G>{G::SafeTop, G::SafeBottom, G::SafeRight, G::SafeLeft}));
    EXPECT_EQ(GuidesFor(0.75, 1.5), (std::vector<G>{G::CutTop, G::CutBottom, G::CutLeft, G::CutRight,
                                                    G::SafeTop, G::SafeBottom, G::SafeRight, G::SafeLeft}));
}

TEST_F(WallArtCanvasTest, OpenedItShowsItsGuidesAndNeverOpenedItKeepsThemOff) {
    const auto canvas = std::make_shared<GD::UI::WallArtCanvas>();
    EXPECT_FALSE(canvas->ShowGuides());
    const auto parent = std::make_shared<FlatUIObject>();
    parent->AddChild(canvas);
    EXPECT_TRUE(canvas->ShowGuides());
    EXPECT_TRUE(canvas->DragEnabled());
    EXPECT_FALSE(canvas->ExportMode());
}

// A canvas print wrapped in colour keeps its photograph's zone on the size's safe lines. The page is
// shown by the canvas that edits it, painted on the wall at two zooms and planned at print size:
// what the page stores of the zone is the same after each, and each puts the zone on its own
// whole-pixel safe line. A text on the page keeps its place and size as the edit that put it there
// measured them.
TEST_F(WallArtCanvasTest, AWrappedPageKeepsItsStoredPlaceWhateverShowsIt) {
    const auto wall = WallIn(Room(120, 80));
    const auto frame = Hang(wall, Size(20, 24, "CANVAS", 0.75, 1.5), 3, 4);
    const auto page = frame->Content();
    const auto zone = Show(*page, {Photograph("IMG_0042.JPG", "/shoot/A", 6000, 4000)});
    frame->ApplyColorWrap();
    ASSERT_EQ(zone->LeftSnap(), G::SafeLeft);
    const auto editor = std::make_shared<GD::UI::WallArtCanvas>();
    editor->SetPage(page);
    editor->ScaleToExact(733, 879);
    const auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    text->SetTextFont(testsupport::TestFontFamily(), {});
    text->SetText("Anna & Ben", {});
    text->SetWidthPercent(0.5, {});
    text->SetCentre(0.5, 0.8, {});
    PageEdits::AddText(*page, text, editor->PageSurface());
    const auto storedNow = [&] {
        return std::vector{zone->LeftPercent(), zone->TopPercent(), zone->WidthPercent(),
                           zone->HeightPercent()};
    };
    const auto textNow = [&] {
        return std::vector{text->X(), text->Y(), text->WidthPercent(), text->HeightPercent(),
                           text->TextSizeRatio()};
    };

    testsupport::RecordingGraphicsContext shown;
    editor->Draw(shown, nullptr);
    EXPECT_EQ(editor->Items().Placing(zone)->Left(), editor->GuidePosition(G::SafeLeft));
    // The size's 0.75" inner bleed on its 20 x 24 inches.
    const auto stored = storedNow();
    EXPECT_EQ(stored, (std::vector{0.75 / 20, 0.75 / 24, 18.5 / 20, 22.5 / 24}));
    const auto shownText =
        std::dynamic_pointer_cast<PlacedText>(editor->Items().Placing(std::shared_ptr<ICanvasItem>(text)));
    ASSERT_TRUE(shownText);
    ASSERT_NE(shownText->Cache(), nullptr);
    EXPECT_DOUBLE_EQ(shownText->Width(), 0.5 * 733);
    const auto textStored = textNow();
    EXPECT_GT(textStored[3], 0) << "the edit measured the text's height";
    EXPECT_GT(textStored[4], 0) << "and fitted its size to the box";

    testsupport::RecordingGraphicsContext g;
    for (const double zoom : {10.0, 23.0}) {
        frame->Draw(g, zoom, false, {false, false, false, false});
        EXPECT_EQ(storedNow(), stored) << "the wall at " << zoom << " pixels per inch";
        EXPECT_EQ(textNow(), textStored) << "the wall at " << zoom << " pixels per inch";
    }

    int planned = 0;
    FramesAtPrintSize::ForEach(page, [&](const PlacedZone& printed, const PlacedFrame&) {
        ++planned;
        EXPECT_EQ(printed.Left(), std::trunc(0.75 * page->DPI()));
    });
    EXPECT_EQ(planned, 1);
    EXPECT_EQ(storedNow(), stored) << "the print plan";
    EXPECT_EQ(textNow(), textStored) << "the print plan";

    editor->Draw(shown, nullptr);
    EXPECT_EQ(storedNow(), stored) << "shown again";
    EXPECT_EQ(textNow(), textStored) << "shown again";
    const auto again =
        std::dynamic_pointer_cast<PlacedText>(editor->Items().Placing(std::shared_ptr<ICanvasItem>(text)));
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(again->Width(), 0.5 * 733) << "placed on the editor's view again";
}

} // namespace wall_art_canvas_test
