#include "images/browser/ImageABPanel.h"

#include "BrowserFixture.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageFilters.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CollapsablePanel.h"

namespace {

class ImageABPanelTest : public CatalogueFixture {
protected:
    std::shared_ptr<ImageABPanel> Opened(std::shared_ptr<Image> initial = nullptr, int width = 1000,
                                         int height = 800) {
        auto panel = std::make_shared<ImageABPanel>(ProjectManager::Instance(), images, std::move(initial),
                                                    FilmStrip::Services{});
        panel->Reposition({0, 0, width, height});
        parent->AddChild(panel);
        return panel;
    }
    // A pick in the film strip, as its selection reaches the controller.
    static void Pick(ImageABPanel& panel, const std::shared_ptr<Image>& image) {
        panel.Controller()->SetSelectedImage(image);
        panel.Controller()->SetSelectedImages(image ? ImageABPanel::ImageList{image}
                                                    : ImageABPanel::ImageList{});
    }
    // Which view is the target, and what each shows.
    static std::tuple<std::shared_ptr<Image>, std::shared_ptr<Image>, char> State(const ImageABPanel& panel) {
        const char target = panel.AView()->Selected() ? 'A' : panel.BView()->Selected() ? 'B' : '-';
        return {panel.AView()->GetImage(), panel.BView()->GetImage(), target};
    }

    ImageABPanel::ImageList images = {MakeImage(40, 30, "x.jpg"), MakeImage(40, 30, "y.jpg"),
                                      MakeImage(40, 30, "z.jpg")};
    std::shared_ptr<Image>& x = images[0];
    std::shared_ptr<Image>& y = images[1];
    std::shared_ptr<Image>& z = images[2];
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(ImageABPanelTest, LaysOutTheFilmStripRightPanelButtonsAndViews) {
    const auto panel = Opened();
    EXPECT_EQ(panel->GetFilmStrip()->Bounds(), (platform::Rect{0, 600, 1000, 200}));
    EXPECT_EQ(panel->RightPanel()->Bounds(), (platform::Rect{700, 15, 300, 600}));
    EXPECT_EQ(panel->RightPanel()->Label(), "TAG OPTIONS");
    EXPECT_EQ(panel->PreviousButton()->Left(), 20);
    EXPECT_EQ(panel->PreviousButton()->Top(), 300);
    EXPECT_EQ(panel->NextButton()->Left(), 1000 - 300 - panel->NextButton()->Width() - 20);
    EXPECT_EQ(panel->AView()->Bounds(), (platform::Rect{70, 20, 270, 560}));
    EXPECT_EQ(panel->BView()->Bounds(), (platform::Rect{360, 20, 270, 560}));
    // Collapsing the right panel widens the views and moves the next button by the difference.
    panel->RightPanel()->Collapse();
    EXPECT_EQ(panel->RightPanelWidth(), 41);
    EXPECT_EQ(panel->AView()->Width(), 479 - 80);
    EXPECT_EQ(panel->NextButton()->Left(), 1000 - 41 - panel->NextButton()->Width() - 20);
}

TEST_F(ImageABPanelTest, PicksFillAFirstThenBAndGoToTheTarget) {
    const auto panel = Opened();
    EXPECT_EQ(State(*panel), std::make_tuple(nullptr, nullptr, 'A'));
    Pick(*panel, x);
    EXPECT_EQ(State(*panel), std::make_tuple(x, nullptr, 'B'));
    EXPECT_EQ(panel->Controller()->SelectedImage(), x);
    Pick(*panel, y);
    EXPECT_EQ(State(*panel), std::make_tuple(x, y, 'B'));
    Pick(*panel, z);
    EXPECT_EQ(State(*panel), std::make_tuple(x, z, 'B'));
    // Clicking A makes it the target and its image the controller's.
    panel->AView()->SetSelected(true);
    EXPECT_EQ(State(*panel), std::make_tuple(x, z, 'A'));
    EXPECT_EQ(panel->Controller()->SelectedImage(), x);
    Pick(*panel, y);
    EXPECT_EQ(State(*panel), std::make_tuple(y, z, 'A'));
    // A pick of nothing empties the target; the next pick fills A again.
    Pick(*panel, nullptr);
    EXPECT_EQ(State(*panel), std::make_tuple(nullptr, z, 'A'));
    Pick(*panel, x);
    EXPECT_EQ(State(*panel), std::make_tuple(x, z, 'A'));
}

TEST_F(ImageABPanelTest, ClicksThatWouldFillTheViewsOutOfOrderAreRefused) {
    const auto panel = Opened();
    panel->BView()->SetSelected(true);
    EXPECT_EQ(State(*panel), std::make_tuple(nullptr, nullptr, 'A'));
    Pick(*panel, x);
    panel->AView()->SetSelected(true);
    EXPECT_EQ(State(*panel), std::make_tuple(x, nullptr, 'B'));
}

TEST_F(ImageABPanelTest, TheInitialImageIsPickedIntoAWhenTheFilmStripSelectsIt) {
    const auto panel = Opened(y);
    panel->GetFilmStrip()->SelectInitialItem();
    EXPECT_EQ(State(*panel), std::make_tuple(y, nullptr, 'B'));
    // Next and previous step the film strip and pick its neighbours into the target.
    panel->NextImage();
    EXPECT_EQ(panel->BView()->GetImage(), panel->GetFilmStrip()->Grid()->CurrentItem()->Image());
    EXPECT_NE(panel->BView()->GetImage(), nullptr);
}

TEST_F(ImageABPanelTest, WithoutAnInitialImageNothingIsPickedAndTheFilmStripShowsNoEmptyWell) {
    images.clear();
    const auto panel = Opened();
    panel->GetFilmStrip()->SelectInitialItem();
    panel->NextImage();
    EXPECT_EQ(State(*panel), std::make_tuple(nullptr, nullptr, 'A'));
    EXPECT_FALSE(panel->GetFilmStrip()->ShowEmptyWellPanel());
}

TEST_F(ImageABPanelTest, TheFilmStripsHeightLimitsNeverInvert) {
    const auto panel = Opened(nullptr, 1000, 500);
    const auto& strip = panel->GetFilmStrip();
    // The summary bar dragged so that the strip would be `height` high.
    const auto dragTo = [&](int height) { strip->HandleResizeRequested(strip->Height() - height); };
    EXPECT_EQ(strip->MinHeight(), 225);
    EXPECT_EQ(strip->MaxHeight(), 225);
    dragTo(400);
    EXPECT_EQ(strip->Height(), 225);
    dragTo(10);
    EXPECT_EQ(strip->Height(), 225);
    panel->SetHeight(1000);
    EXPECT_EQ(strip->MaxHeight(), 600);
    dragTo(400);
    EXPECT_EQ(strip->Height(), 400);
    EXPECT_EQ(panel->GetFilmStrip()->Top(), 600);
}

TEST_F(ImageABPanelTest, HotKeysActOnTheImageInFocusAndFiltersAreForwarded) {
    const auto panel = Opened();
    Pick(*panel, x);
    EXPECT_TRUE(panel->KeyDown(KeyEvent{"3", {}}));
    EXPECT_EQ(x->Rating(), 3);
    EXPECT_EQ(panel->AView()->ImageRect().Width, 40);
    std::shared_ptr<ImageFilterSet> forwarded;
    panel->SetFilterChanged([&](ImageBrowserPanelBase&, const auto& set) { forwarded = set; });
    const auto set = std::make_shared<ImageFilterSet>();
    panel->GetFilmStrip()->FilterChanged().Raise(*panel->GetFilmStrip(), set);
    EXPECT_EQ(forwarded, set);
    panel->SetActiveImage(nullptr);
    EXPECT_EQ(panel->ActiveImage(), nullptr);
    panel->SetActiveImage(z);
    EXPECT_EQ(panel->Controller()->SelectedImage(), z);
}

} // namespace
