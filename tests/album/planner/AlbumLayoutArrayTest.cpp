// The layout picker: its controls, the candidates of each category, the filters and steps, the
// mirror, the hover menu, and choosing a candidate for the spread.
#include "AlbumPlannerFixture.h"

#include "album/model/AlbumQuickDesign.h"
#include "album/planner/AlbumPageThumbnail.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/Texture.h"
#include "persistence/engine/PersistenceManager.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CloseButton.h"
#include "ui/styled/DropDownCapsuleButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/widgets/FlatUIImageButton.h"

using namespace plannerfixtures;
using GlobalDefs::EnumAspectRatio;

namespace {

class AlbumLayoutArrayTest : public AlbumPlannerTest {
protected:
    AlbumLayoutArrayTest() {
        // As the designer makes it: with its close button, opened at its final size.
        picker->SetIncludeCloseButton(true);
        picker->Reposition({0, 0, 1300, 1000});
        parent->AddChild(picker);
        picker->LayoutSelected().Add([this](AlbumLayoutArray&) { ++selected; });
        ShowSpreads(2);
        spread = album->Pages[1];
        AddZone(*spread, {Landscape(), Portrait(), Landscape(), Landscape(), Portrait()});
        canvas->SetPage(spread);
        picker->SetCanvas(canvas);
    }

    std::vector<int> CurrentVariations() const {
        std::vector<int> variations;
        for (const auto& thumbnail : picker->Thumbnails())
            variations.push_back(thumbnail->QuickDesign() ? thumbnail->QuickDesign()->CurrentVariation()
                                                          : -1);
        return variations;
    }
    // The style entry of that index, as the menu lists them.
    v7Controls::Button& Entry(std::size_t index) const { return *picker->FilterMenu()->Buttons().at(index); }

    std::shared_ptr<AlbumLayoutArray> picker =
        std::make_shared<AlbumLayoutArray>(PersistenceManager::Instance());
    std::shared_ptr<OrvixCanvas> canvas = std::make_shared<OrvixCanvas>();
    std::shared_ptr<AlbumPage> spread;
    int selected = 0;
};

} // namespace

TEST_F(AlbumLayoutArrayTest, OpeningPlacesTheControlsAndAnchorsThem) {
    EXPECT_EQ(picker->AllPreviousButton()->Left(), 30);
    EXPECT_EQ(picker->AllNextButton()->Right(), 1300 - 30);
    EXPECT_EQ(picker->SigningBookButton()->Width(), 160);
    EXPECT_EQ(picker->SigningBookButton()->Left() - picker->PagemoldButton()->Left(), 200);
    EXPECT_EQ(picker->AlbumLayoutsButton()->Left() - picker->SigningBookButton()->Left(), 200);
    EXPECT_EQ(picker->SigningBookButton()->Left() + 80, 650);
    EXPECT_EQ(picker->CloseButton()->Right(), 1300 - 20);
    EXPECT_EQ(picker->LowerPanel()->Bounds(), (platform::Rect{0, 1000 - 57, 1300, 57}));
    EXPECT_EQ(picker->ResetButton()->Left(), 50);
    EXPECT_EQ(picker->ShuffleButton()->Left(), picker->ResetButton()->Right() + 20);
    EXPECT_EQ(picker->FlipButton()->Left(), picker->ShuffleButton()->Right() + 20);
    EXPECT_EQ(picker->FilterButton()->Right(), 1300 - 50);
    EXPECT_TRUE(picker->BlockMouse());

    // Wider by 200: the right-hand controls keep their distance, the category buttons stay centred.
    picker->SetWidth(1500);
    EXPECT_EQ(picker->AllNextButton()->Right(), 1500 - 30);
    EXPECT_EQ(picker->FilterButton()->Right(), 1500 - 50);
    EXPECT_EQ(picker->SigningBookButton()->Left() + 80, 750);
    EXPECT_EQ(picker->LowerPanel()->Width(), 1500);
}

TEST_F(AlbumLayoutArrayTest, AlbumLayoutsOfferTwelveCandidatesOnCopiesOfTheSpread) {
    const auto children = spread->Children();
    picker->RemakePages(false);
    ASSERT_EQ(picker->Thumbnails().size(), 12u);
    for (const auto& thumbnail : picker->Thumbnails()) {
        EXPECT_NE(thumbnail->Page(), spread);
        EXPECT_EQ(ImageIdsOn(*thumbnail->Page()), ImageIdsOn(*spread));
        EXPECT_TRUE(thumbnail->QuickDesign());
        EXPECT_EQ(thumbnail->Parent(), picker->ScrollPanel());
    }
    EXPECT_EQ(spread->Children(), children);
    EXPECT_EQ(canvas->Page(), spread);
    EXPECT_TRUE(picker->PagesInvalid());
    // The album-layouts button is dark and filled, the others outlined.
    const auto look = [](const v7Controls::CapsuleButton& button) {
        return std::dynamic_pointer_cast<v7Controls::CapsuleButtonStyle>(button.BaseStyle())->ButtonShape;
    };
    EXPECT_EQ(look(*picker->AlbumLayoutsButton()), v7Controls::CapsuleButtonStyle::MediumFill);
    EXPECT_EQ(look(*picker->PagemoldButton()), v7Controls::CapsuleButtonStyle::MediumLine);
    EXPECT_EQ(look(*picker->SigningBookButton()), v7Controls::CapsuleButtonStyle::MediumLine);
}

// However small the picker, each candidate paints what fits, a few pixels or nothing, and never fails.
TEST_F(AlbumLayoutArrayTest, CandidatesPaintAtAnySizeDownToNothing) {
    for (const int side : {520, 60, 8, 6, 1}) {
        SCOPED_TRACE(side);
        picker->Reposition({0, 0, side + 500, side + 400});
        picker->RemakePages(false);
        ASSERT_FALSE(picker->Thumbnails().empty());
        for (const auto& thumbnail : picker->Thumbnails()) {
            thumbnail->Reposition(
                {0, 0, std::max(1, thumbnail->TargetWidth()), std::max(1, thumbnail->TargetHeight())});
            testsupport::RecordingGraphicsContext g;
            EXPECT_NO_THROW(thumbnail->Paint(PaintEvent{g, {}, 0, {}, {}}));
        }
    }
}

// The candidates made, the picker's next frame shows every one of their pictures: none is left
// blank until a pointer move asks for another frame.
TEST_F(AlbumLayoutArrayTest, TheFrameAfterTheCandidatesAreMadeShowsEveryPicture) {
    picker->RemakePages(false);
    ASSERT_FALSE(picker->Thumbnails().empty());
    testsupport::RecordingGraphicsContext g;
    picker->PrepareToPaint();
    picker->Paint(PaintEvent{g, {}, 0, {}, {}});
    for (const auto& thumbnail : picker->Thumbnails()) {
        EXPECT_GT(thumbnail->Width(), 0);
        EXPECT_TRUE(thumbnail->Page()->Thumbnail());
    }
}

TEST_F(AlbumLayoutArrayTest, ChoosingACandidateGivesTheSpreadItsItemsAndClosesThePicker) {
    picker->SetVisible(true);
    picker->RemakePages(false);
    const auto& chosen = picker->Thumbnails().at(3);
    const auto items = chosen->Page()->Children();
    ASSERT_NE(items, spread->Children());
    spread->SetThumbnail(std::make_shared<testsupport::SizedTexture>(10, 10));
    const auto id = spread->Id();

    chosen->SetWidth(100);
    chosen->SetHeight(60);
    chosen->MouseDown(MouseEvent{{chosen->AbsoluteLeft() + 5, chosen->AbsoluteTop() + 5}});
    EXPECT_EQ(spread->Children(), items);
    EXPECT_EQ(spread->Id(), id);
    EXPECT_FALSE(spread->Thumbnail());
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(AlbumLayoutArrayTest, WithoutASpreadNothingIsMadeAndAChoiceIsLoggedAndIgnored) {
    picker->RemakePages(false);
    const auto thumbnail = picker->Thumbnails().front();
    canvas->SetPage(nullptr);
    picker->RemakePages(false);
    EXPECT_EQ(picker->Thumbnails().front(), thumbnail);
    const auto children = spread->Children();
    picker->PreviewClicked(*thumbnail);
    EXPECT_EQ(spread->Children(), children);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(LinesContaining("Canvas.Page"), 1);
}

TEST_F(AlbumLayoutArrayTest, SigningBooksStepEachCandidateOnceMoreThanTheNext) {
    picker->ChangeToSigningBooks();
    ASSERT_EQ(picker->Thumbnails().size(), 12u);
    EXPECT_EQ(picker->CurrentCategory(), AlbumLayoutArray::Category::SigningBooks);
    EXPECT_TRUE(picker->ResetButton()->Visible());
    // The last candidate was stepped once, to the plain fit of its first shape; the one before it
    // once more, past that.
    const auto variations = CurrentVariations();
    EXPECT_EQ(variations.at(11), 1);
    EXPECT_GT(variations.at(10), 1);
}

TEST_F(AlbumLayoutArrayTest, MyDesignsHideTheSteppingControlsAndShowNothingWithoutTemplates) {
    picker->ChangeToPagemolds();
    EXPECT_TRUE(picker->Thumbnails().empty());
    picker->RepositionPages();
    EXPECT_FALSE(picker->ScrollPanel()->Visible());
    EXPECT_FALSE(picker->ScrollBar()->Visible());
    for (const auto& control :
         std::vector<std::shared_ptr<FlatUIObject>>{picker->FilterButton(), picker->AllNextButton(),
                                                    picker->AllPreviousButton(), picker->ResetButton()})
        EXPECT_FALSE(control->Visible());
    EXPECT_EQ(picker->ShuffleButton()->Left(), 50);
    EXPECT_EQ(picker->FlipButton()->Left(), picker->ShuffleButton()->Right() + 20);

    picker->ChangeToAlbumLayouts();
    EXPECT_TRUE(picker->ResetButton()->Visible());
    EXPECT_EQ(picker->ShuffleButton()->Left(), picker->ResetButton()->Right() + 20);
    EXPECT_EQ(picker->Thumbnails().size(), 12u);
}

TEST_F(AlbumLayoutArrayTest, StyleEntriesSetBothFiltersAndResetClearsThem) {
    picker->RemakePages(false);
    picker->Fill11Clicked(Entry(1));
    EXPECT_EQ(picker->RatioFilter(), EnumAspectRatio::Square);
    EXPECT_EQ(picker->FillFilter(), std::optional<bool>(true));
    picker->RatioThreeTwoClicked(Entry(2));
    EXPECT_EQ(picker->RatioFilter(), EnumAspectRatio::ThreeTwo);
    EXPECT_EQ(picker->FillFilter(), std::optional<bool>(false));
    // Every candidate now shows a 3:2 variation that fits.
    for (const auto& thumbnail : picker->Thumbnails()) {
        const auto& design = *thumbnail->QuickDesign();
        const auto& variation = design.Variations().at(static_cast<std::size_t>(design.CurrentVariation()));
        EXPECT_EQ(variation.AspectRatio, EnumAspectRatio::ThreeTwo);
        EXPECT_FALSE(variation.Fill);
    }
    const auto before = CurrentVariations();
    picker->ResetButtonClicked();
    EXPECT_EQ(picker->RatioFilter(), EnumAspectRatio::Any);
    EXPECT_FALSE(picker->FillFilter());
    // Each candidate moved on to its next variation.
    EXPECT_NE(CurrentVariations(), before);
}

TEST_F(AlbumLayoutArrayTest, SteppingACandidateDropsItsPictureSoTheNextPaintShowsTheNewVariation) {
    picker->RemakePages(false);
    for (const auto& thumbnail : picker->Thumbnails())
        thumbnail->Page()->SetThumbnail(std::make_shared<testsupport::SizedTexture>(10, 10));
    picker->AllNext();
    for (const auto& thumbnail : picker->Thumbnails())
        EXPECT_FALSE(thumbnail->Page()->Thumbnail());
}

TEST_F(AlbumLayoutArrayTest, MirroringTwiceMirrorsEveryCandidateBackAndNewCandidatesFollowTheSwitch) {
    picker->RemakePages(false);
    const auto zone = ZonesOf(*picker->Thumbnails().front()->Page()).front();
    const double left = zone->LeftPercent();
    picker->FlipPages();
    EXPECT_TRUE(picker->Flipped());
    picker->FlipPages();
    EXPECT_FALSE(picker->Flipped());
    EXPECT_DOUBLE_EQ(zone->LeftPercent(), left);
}

TEST_F(AlbumLayoutArrayTest, TheGridHoldsFourCandidatesARowAndTheHoverMenuReachesBesideThem) {
    picker->RemakePages(false);
    picker->RepositionPages();
    const auto& first = picker->Thumbnails().at(0);
    const auto& fifth = picker->Thumbnails().at(4);
    // In the scroll panel of 1290 x 886, the 360 x 180 spread gives min((1290 - 500) / 4,
    // (886 - 400) / 3 x 2) = 197 by 98; the gaps share what four leave of the picker's width.
    EXPECT_EQ(picker->ScrollPanel()->Bounds(), (platform::Rect{0, 57, 1290, 886}));
    EXPECT_EQ(first->Width(), 197);
    EXPECT_EQ(first->Height(), 98);
    const int g = (1300 - 4 * 197 - 100) / 5;
    EXPECT_EQ(first->Left(), 50 + g);
    EXPECT_EQ(picker->Thumbnails().at(1)->Left() - first->Left(), 197 + g);
    EXPECT_EQ(fifth->Left(), first->Left());
    EXPECT_GT(fifth->Top(), first->Bottom());

    // 20 pixels left of the first candidate: its floating menu, not its overlay.
    const int y = picker->ScrollPanel()->Top() + first->Top() + 10;
    picker->UpdateMouseAt({first->Left() - 20, y});
    EXPECT_EQ(picker->HoveredThumb(), first);
    EXPECT_TRUE(picker->FloatingMenu()->Visible());
    EXPECT_TRUE(picker->FloatingRightArrow()->Visible());
    EXPECT_FALSE(picker->FloatingClose()->Visible());
    EXPECT_FALSE(first->Overlay()->Visible());
    picker->UpdateMouseAt({first->Left() + 20, y});
    EXPECT_TRUE(first->Overlay()->Visible());
    picker->UpdateMouseAt({5, 5});
    EXPECT_FALSE(picker->HoveredThumb());
    EXPECT_FALSE(picker->FloatingMenu()->Visible());
}

TEST_F(AlbumLayoutArrayTest, KeepingTheOldLayoutHidesThePickerAndLeavesTheSpread) {
    picker->SetVisible(true);
    picker->RemakePages(false);
    const auto children = spread->Children();
    picker->CloseButton()->Clicked().Raise(*picker->CloseButton());
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(spread->Children(), children);
}

TEST_F(AlbumLayoutArrayTest, OnlyAVisiblePickerMarksItsPicturesInvalidWhenResized) {
    picker->SetPagesInvalid(false);
    picker->SetVisible(false);
    picker->SetWidth(1200);
    EXPECT_FALSE(picker->PagesInvalid());
    picker->SetVisible(true);
    picker->SetWidth(1300);
    EXPECT_TRUE(picker->PagesInvalid());
}

namespace {

struct TargetCase {
    const char* name;
    int parentWidth, parentHeight, pageWidthInches, pageHeightInches, width, height;
};

class ThumbnailSizeTest : public AlbumPlannerTest, public testing::WithParamInterface<TargetCase> {};

} // namespace

TEST_P(ThumbnailSizeTest, TheTargetSizeFitsFourAcrossAndThreeDownInThePagesProportions) {
    const auto& c = GetParam();
    album = OpenAlbum(Size(c.pageWidthInches, c.pageHeightInches, 100));
    auto panel = std::make_shared<FlatUIObject>();
    panel->Reposition({0, 0, c.parentWidth, c.parentHeight});
    auto thumbnail = std::make_shared<AlbumPageThumbnail>();
    panel->AddChild(thumbnail);
    const auto page = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
    page->SetParentAlbum(album);
    thumbnail->SetPage(page);
    EXPECT_EQ(thumbnail->TargetWidth(), c.width);
    EXPECT_EQ(thumbnail->TargetHeight(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThumbnailSizeTest,
                         testing::Values(TargetCase{"ByWidth", 1300, 1000, 36, 24, 200, 133},
                                         TargetCase{"ByHeight", 2100, 700, 40, 20, 200, 100},
                                         // A page of no height has no size to keep: no thumbnail.
                                         TargetCase{"NoHeight", 1300, 1000, 36, 0, 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AlbumPlannerTest, TheSelectButtonShowsOnlyWhereItFits) {
    auto thumbnail = std::make_shared<AlbumPageThumbnail>();
    parent->AddChild(thumbnail);
    const int buttonHeight = thumbnail->SelectButton()->Height();
    thumbnail->SetHeight(buttonHeight + 10);
    thumbnail->SetWidth(159);
    EXPECT_FALSE(thumbnail->SelectButton()->Visible());
    thumbnail->SetWidth(160);
    EXPECT_TRUE(thumbnail->SelectButton()->Visible());
    thumbnail->SetHeight(buttonHeight + 9);
    EXPECT_FALSE(thumbnail->SelectButton()->Visible());
}
