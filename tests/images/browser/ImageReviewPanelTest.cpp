#include "images/browser/ImageReviewPanel.h"

#include "BrowserFixture.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/FilterControl.h"
#include "images/browser/FilterPanel.h"
#include "images/browser/ImageBrowserSummaryBar.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/MetaDataPanel.h"
#include "images/browser/RatingControl.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "platform/SurfaceHost.h"
#include "support/FakeClock.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CollapsablePanel.h"

namespace {

using ImageList = ImageReviewPanel::ImageList;

class ImageReviewPanelTest : public CatalogueFixture {
protected:
    std::shared_ptr<ImageReviewPanel> Opened(std::shared_ptr<Image> start = nullptr, int width = 1200,
                                             int height = 800) {
        auto panel = std::make_shared<ImageReviewPanel>(ProjectManager::Instance(), images, std::move(start),
                                                        FilmStrip::Services{});
        panel->Reposition({0, 0, width, height});
        parent->AddChild(panel);
        return panel;
    }
    static bool Key(ImageReviewPanel& panel, char key) { return panel.KeyDown({std::string(1, key), {}}); }

    ImageList images = {MakeImage(40, 30, "x.jpg"), MakeImage(40, 30, "y.jpg"), MakeImage(40, 30, "z.jpg")};
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(ImageReviewPanelTest, LaysTheViewOutBetweenTheButtonsAboveTheFilmStrip) {
    const auto unopened = std::make_shared<ImageReviewPanel>(ProjectManager::Instance(), images, nullptr,
                                                             FilmStrip::Services{});
    EXPECT_EQ(unopened->BottomPanelHeight(), 200);
    EXPECT_EQ(unopened->RightPanelWidth(), 300);
    EXPECT_EQ(unopened->ThumbSize(), 120);
    EXPECT_EQ(unopened->ImageTemplate(), nullptr);

    const auto panel = Opened(images[0]);
    panel->SetActiveImage(images[0]);
    const int b = panel->PreviousButton()->Width();
    EXPECT_EQ(panel->GetFilmStrip()->Bounds(), (platform::Rect{0, 600, 1200, 200}));
    EXPECT_EQ(panel->GetFilmStrip()->MaxHeight(), 400);
    EXPECT_EQ(panel->RightPanel()->Bounds(), (platform::Rect{900, 15, 300, 600}));
    EXPECT_EQ(panel->PreviousButton()->Left(), 60);
    EXPECT_EQ(panel->PreviousButton()->Top(), 300);
    EXPECT_EQ(panel->NextButton()->Left(), 840);
    EXPECT_EQ(panel->ImageTemplate()->Bounds(), (platform::Rect{70 + b, 0, 760 - b, 600}));
    EXPECT_EQ(panel->RightPanel()->Label(), "TAG OPTIONS");
    // Collapsing the side panel gives its room to the view and the next button.
    panel->RightPanel()->Collapse();
    EXPECT_EQ(panel->RightPanelWidth(), 41);
    EXPECT_EQ(panel->NextButton()->Left(), 1099);
    EXPECT_EQ(panel->ImageTemplate()->Width(), 760 - b + 259);
    panel->RightPanel()->Expand();
    EXPECT_EQ(panel->RightPanelWidth(), 300);
}

TEST_F(ImageReviewPanelTest, TheFilmStripsSelectionIsTheImageShown) {
    const auto panel = Opened();
    const auto& controller = panel->Controller();
    controller->SetSelectedImage(images[1]);
    controller->SetSelectedImages({images[1]});
    EXPECT_EQ(panel->ActiveImage(), images[1]);
    ASSERT_TRUE(panel->ImageTemplate());
    EXPECT_EQ(panel->ImageTemplate()->GetImage(), images[1]);
    EXPECT_EQ(panel->ImageTemplate()->Parent(), panel);
    EXPECT_FALSE(panel->ImageTemplate()->Selectable());
    // Nothing keeps the shown image; the same image gets a new view.
    const auto shown = panel->ImageTemplate();
    panel->SetActiveImage(nullptr);
    EXPECT_EQ(panel->ImageTemplate(), shown);
    panel->SetActiveImage(images[1]);
    EXPECT_NE(panel->ImageTemplate(), shown);
    EXPECT_EQ(shown->Parent(), nullptr);
}

TEST_F(ImageReviewPanelTest, KeysRateAndFavouriteTheShownImageAndMoveOn) {
    const auto panel = Opened();
    const auto& grid = panel->GetFilmStrip()->Grid();
    grid->SetCurrentItem(images[0], true);
    ASSERT_EQ(panel->ActiveImage(), images[0]);
    EXPECT_TRUE(Key(*panel, '5'));
    EXPECT_EQ(images[0]->Rating(), 5);
    EXPECT_EQ(panel->MetaPanel()->Rating()->Rating(), 5);
    EXPECT_FALSE(Key(*panel, 'x'));
    // Up marks the image a favourite and shows the next one.
    EXPECT_TRUE(Key(*panel, platform::KeyCodes::kUp));
    EXPECT_EQ(images[0]->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);
    EXPECT_EQ(panel->ActiveImage(), images[1]);
    EXPECT_TRUE(Key(*panel, platform::KeyCodes::kDown));
    EXPECT_NE(images[1]->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);
    EXPECT_EQ(panel->ActiveImage(), images[2]);
    // The strip wraps: after the last image comes the first.
    panel->NextImage();
    EXPECT_EQ(panel->ActiveImage(), images[0]);
}

TEST_F(ImageReviewPanelTest, AnEmptyListOpensWithoutAView) {
    images.clear();
    const auto panel = Opened();
    panel->NextImage();
    panel->PreviousImage();
    EXPECT_EQ(panel->ActiveImage(), nullptr);
    EXPECT_EQ(panel->ImageTemplate(), nullptr);
}

TEST_F(ImageReviewPanelTest, ANewListLeavesTheControllerWithoutDeletedImages) {
    const auto panel = Opened();
    panel->GetFilmStrip()->Grid()->SetCurrentItem(images[2], true);
    ASSERT_EQ(panel->Controller()->SelectedImage(), images[2]);
    panel->SetImages({images[0], images[1]});
    EXPECT_EQ(panel->Controller()->Images(), (ImageList{images[0], images[1]}));
    EXPECT_TRUE(panel->Controller()->GetSelectedImages().empty());
}

} // namespace

namespace {

// The review opens on a photograph: the one it was started on, else the first the film strip
// shows; and a filter that hides the photograph under review moves the review to one it shows.
TEST_F(ImageReviewPanelTest, TheReviewOpensOnAPhotographAndFollowsTheFilter) {
    testsupport::TimerPump pump;
    const auto panel = Opened();
    pump.Advance(400);
    ASSERT_TRUE(panel->ActiveImage()) << "an empty review";
    const auto& strip = *panel->GetFilmStrip()->Grid();
    ASSERT_FALSE(strip.ItemPositionMap().empty());
    EXPECT_EQ(panel->ActiveImage(), strip.ItemPositionMap().begin()->second.front()->Image());
    EXPECT_EQ(panel->Controller()->SelectedImage(), panel->ActiveImage());

    // Only five stars: the photograph under review is hidden, the one shown comes under review.
    const auto hidden = panel->ActiveImage();
    const auto rated = hidden == images[1] ? images[2] : images[1];
    rated->SetRating(5);
    const auto filters = panel->SummaryBar()->FilterControl();
    ASSERT_TRUE(filters);
    std::dynamic_pointer_cast<v7Controls::FilterControl>(filters->ItemsPanel()->Children().at(2))
        ->SetSelected(true);
    EXPECT_EQ(panel->ActiveImage(), rated);
    EXPECT_EQ(panel->Controller()->SelectedImage(), rated);
    ASSERT_TRUE(panel->ImageTemplate());
    EXPECT_EQ(panel->ImageTemplate()->GetImage(), rated);
}

} // namespace
