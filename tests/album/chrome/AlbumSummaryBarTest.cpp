// The album summary bar: its buttons' places, the choice of well, the filter handed to the
// automatic design, and Clear.
#include "album/chrome/AlbumSummaryBar.h"
#include "model/catalogue/KeywordManager.h"

#include "../AlbumFixture.h"
#include "album/autodesign/AutoDesignPanel.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "core/events/EventManager.h"
#include "images/browser/FilterPanel.h"
#include "model/catalogue/ImageFilters.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/History.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "support/ScriptedDialogs.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/DropDownCapsuleButton.h"
#include "ui/widgets/FlatUIImageButton.h"

namespace {

using albumfixtures::AlbumTest;
using albumfixtures::Size;

class AlbumSummaryBarTest : public AlbumTest {
protected:
    AlbumSummaryBarTest() { platform::EnsureGuiApplication(); }

    std::shared_ptr<AlbumSummaryBar> Opened(int width) {
        parent->Reposition({0, 0, width, 300});
        auto bar = std::make_shared<AlbumSummaryBar>(
            ProjectManager::Instance(), std::make_shared<ImageMetaController>(KeywordManager::Instance()),
            nullptr);
        bar->SetWidth(width);
        bar->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
        parent->AddChild(bar);
        bar->AutoDesignComplete().Add([this](AlbumSummaryBar&) { ++designsComplete; });
        bar->ShowImagesRequested().Add([this](AlbumSummaryBar&) { requests.push_back("images"); });
        bar->ShowPatternsRequested().Add([this](AlbumSummaryBar&) { requests.push_back("patterns"); });
        return bar;
    }
    // A cover, a single page with a zone, and ten spreads with zones.
    std::shared_ptr<Album> FullAlbum() {
        const auto album = OpenAlbum(Size(24, 12));
        album->InsertPage(album->Pages.size(),
                          std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id()));
        auto single = std::make_shared<AlbumSinglePage>(PersistenceManager::Instance(), album->Id());
        albumfixtures::AddZone(*single, {albumfixtures::Portrait()});
        album->InsertPage(album->Pages.size(), single);
        for (int i = 0; i < 10; ++i)
            albumfixtures::AddZone(*AddSpread(*album), {albumfixtures::Landscape()});
        return album;
    }
    void Clear(AlbumSummaryBar& bar, int answer) {
        dialogs->QueueAnswer(answer);
        bar.ClearButton()->Action().Raise(*bar.ClearButton());
    }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    int designsComplete = 0;
    std::vector<std::string> requests;
};

TEST_F(AlbumSummaryBarTest, ButtonsStandFromTheRightEdgeAndTheIconsStayCentred) {
    const auto bar = Opened(1000);
    EXPECT_EQ(bar->PopupMenuOffest(), 20);
    // Too narrow to centre the icons: they stand 20 left of "AUTO DESIGN" instead of over it.
    EXPECT_EQ(bar->ImagesButton()->Bounds(), (platform::Rect{336, 19, 22, 22}));
    EXPECT_EQ(bar->PatternsButton()->Bounds(), (platform::Rect{388, 19, 22, 22}));
    EXPECT_EQ(bar->AddPhotosButton()->Left(), 770);
    EXPECT_EQ(bar->ClearButton()->Left(), 600);
    EXPECT_EQ(bar->AutoDesignButton()->Left(), 430);
    EXPECT_EQ(bar->ClearButton()->Width(), 130);
    EXPECT_EQ(bar->ClearButton()->Label(), "CLEAR");
    EXPECT_EQ(bar->AutoDesignButton()->Label(), "AUTO DESIGN");
    EXPECT_EQ(bar->AutoDesignButton()->GetContent(), bar->ADP());

    // At the smallest window's width, the same.
    parent->SetWidth(1200);
    EXPECT_LE(bar->PatternsButton()->Right() + 20, bar->AutoDesignButton()->Left());
    parent->SetWidth(1400);
    EXPECT_EQ(bar->ImagesButton()->Left(), 663);
    EXPECT_EQ(bar->ClearButton()->Left(), 1000);
    EXPECT_EQ(bar->AutoDesignButton()->Left(), 830);
}

TEST_F(AlbumSummaryBarTest, TheChosenWellIsTintedOrangeAndAskedForEveryTime) {
    const auto bar = Opened(1000);
    EXPECT_EQ(bar->ImagesButton()->OverlayColor(), AlbumSummaryBar::kChosenColour);
    EXPECT_EQ(bar->PatternsButton()->OverlayColor(), AlbumSummaryBar::kOtherColour);
    bar->PatternsButton()->Clicked().Raise(*bar->PatternsButton());
    bar->PatternsButton()->Clicked().Raise(*bar->PatternsButton());
    EXPECT_EQ(bar->PatternsButton()->OverlayColor(), AlbumSummaryBar::kChosenColour);
    EXPECT_EQ(bar->ImagesButton()->OverlayColor(), AlbumSummaryBar::kOtherColour);
    bar->ImagesButton()->Clicked().Raise(*bar->ImagesButton());
    EXPECT_EQ(bar->ImagesButton()->OverlayColor(), AlbumSummaryBar::kChosenColour);
    EXPECT_EQ(requests, (std::vector<std::string>{"patterns", "patterns", "images"}));
}

TEST_F(AlbumSummaryBarTest, AFinishedDesignIsAnnouncedByTheBar) {
    const auto bar = Opened(1000);
    bar->ADP()->AutoDesignComplete().Raise(*bar->ADP());
    EXPECT_EQ(designsComplete, 1);
}

TEST_F(AlbumSummaryBarTest, ClearLeavesTheCoverAndSinglePagesEmptyAndCanBeUndone) {
    const auto bar = Opened(1000);
    const auto album = FullAlbum();
    ASSERT_EQ(album->Pages.size(), 12u);
    Clear(*bar, 0);
    ASSERT_EQ(album->Pages.size(), 2u);
    EXPECT_EQ(album->Pages[0]->PageType(), AlbumPage::kTypeCover);
    EXPECT_EQ(album->Pages[1]->PageType(), AlbumPage::kTypeSingle);
    EXPECT_TRUE(album->Pages[1]->Children().empty());
    EXPECT_FALSE(album->Pages[1]->Thumbnail());
    EXPECT_EQ(designsComplete, 1);
    // Asked once for the whole album.
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u);

    ASSERT_TRUE(History::CanUndo());
    History::Undo();
    EXPECT_EQ(album->Pages.size(), 12u);
}

TEST_F(AlbumSummaryBarTest, ARefusedClearChangesNothingAndAnnouncesNothing) {
    const auto bar = Opened(1000);
    const auto album = FullAlbum();
    Clear(*bar, 1);
    EXPECT_EQ(album->Pages.size(), 12u);
    EXPECT_FALSE(album->Pages[1]->Children().empty());
    EXPECT_EQ(designsComplete, 0);
    EXPECT_FALSE(History::CanUndo());
}

TEST_F(AlbumSummaryBarTest, ClearWithoutAnAlbumDoesNothingAndAnEmptyAlbumAsksNothing) {
    const auto bar = Opened(1000);
    Clear(*bar, 0);
    EXPECT_EQ(designsComplete, 0);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());

    const auto album = OpenAlbum(Size(24, 12));
    album->InsertPage(album->Pages.size(),
                      std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id()));
    bar->ClearButton()->Action().Raise(*bar->ClearButton());
    EXPECT_EQ(album->Pages.size(), 1u);
    EXPECT_EQ(designsComplete, 1);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(AlbumSummaryBarTest, AChosenFilterAlsoReachesTheAutomaticDesign) {
    const auto bar = Opened(1000);
    std::shared_ptr<ImageFilterSet> heard;
    bar->SetFilterChanged(
        [&heard](ImagesSummaryBar&, const std::shared_ptr<ImageFilterSet>& f) { heard = f; });
    const auto filter = std::make_shared<ImageFilterSet>();
    bar->FilterControl()->FiltersChanged().Raise(*bar->FilterControl(), filter);
    EXPECT_EQ(heard, filter);
    EXPECT_EQ(bar->ADP()->Filter(), filter);
}

} // namespace
