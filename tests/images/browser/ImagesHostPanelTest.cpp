#include "images/browser/ImagesHostPanel.h"

#include "BrowserFixture.h"
#include "images/browser/BrowserPictures.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImageABPanel.h"
#include "images/browser/ImageGroupPanel.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/ImageReviewPanel.h"
#include "images/browser/MetaDataPanel.h"
#include "images/browser/RatingControl.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageFilters.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MenuItem.h"
#include "platform/Picture.h"
#include "support/RecordingImageActions.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <algorithm>

namespace {

using ImageList = ImagesHostPanel::ImageList;
using View = ImagesHostPanel::View;

class ImagesHostPanelTest : public CatalogueFixture {
protected:
    std::shared_ptr<ImagesHostPanel> Opened(std::shared_ptr<Image> start = nullptr,
                                            ImagesHostPanel::Services services = {}) {
        auto panel = std::make_shared<ImagesHostPanel>(ProjectManager::Instance(), images, std::move(start),
                                                       0, std::move(services));
        panel->Reposition({0, 0, 1200, 800});
        parent->AddChild(panel);
        return panel;
    }
    static int StoredView() {
        return SettingsManager::Instance().GetNumericPreference(ImagesHostPanel::kLastUsedViewSetting, -1);
    }
    // The button shows a copy of the picture.
    static bool Shows(const FlatUIImageButton& button, const std::shared_ptr<platform::Picture>& picture) {
        const auto& shown = button.Original();
        if (!shown || !picture || shown->Width() != picture->Width() || shown->Height() != picture->Height())
            return false;
        for (int y = 0; y < shown->Height(); ++y)
            for (int x = 0; x < shown->Width(); ++x)
                if (shown->Pixel(x, y) != picture->Pixel(x, y))
                    return false;
        return true;
    }
    // Which buttons show their filled picture: group, review, A/B.
    static std::tuple<bool, bool, bool> Filled(const ImagesHostPanel& panel) {
        return {Shows(*panel.GridButton(), AssetLibrary::ScreenViewGridFill()),
                Shows(*panel.ReviewButton(), AssetLibrary::ScreenViewFilmFill()),
                Shows(*panel.ABButton(), AssetLibrary::ScreenViewABFill())};
    }

    ImageList images = {MakeImage(40, 30, "x.jpg"), MakeImage(40, 30, "y.jpg")};
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(ImagesHostPanelTest, OpensOnTheReviewViewUnderTheStripAndRemembersIt) {
    ASSERT_TRUE(AssetLibrary::ScreenViewFilmFill()) << "the build draws the view pictures";
    const auto panel = Opened();
    ASSERT_TRUE(panel->ImageReview());
    EXPECT_EQ(panel->ActivePanel(), panel->ImageReview());
    EXPECT_EQ(panel->ImageReview()->Bounds(), (platform::Rect{0, 60, 1200, 740}));
    EXPECT_EQ(Filled(*panel), std::make_tuple(false, true, false));
    EXPECT_EQ(StoredView(), 0);
    EXPECT_EQ(panel->GroupView(), nullptr) << "made on first use";
    EXPECT_EQ(panel->SlideShowButton()->Bounds(), (platform::Rect{20, 15, 29, 29}));
    EXPECT_EQ(panel->GridButton()->Left(), 1000);
    EXPECT_EQ(panel->ReviewButton()->Left(), 1044);
    EXPECT_EQ(panel->ABButton()->Left(), 1088);
    // The tooltips name the views.
    EXPECT_EQ(panel->GridButton()->ToolTip(), ImagesHostPanel::kGroupViewToolTip);
    EXPECT_EQ(panel->ReviewButton()->ToolTip(), ImagesHostPanel::kReviewViewToolTip);
    EXPECT_EQ(panel->ABButton()->ToolTip(), ImagesHostPanel::kABViewToolTip);
    // A resize follows.
    panel->SetWidth(1400);
    EXPECT_EQ(panel->ImageReview()->Width(), 1400);
    EXPECT_EQ(panel->GridButton()->Left(), 1200);
}

TEST_F(ImagesHostPanelTest, TheStoredViewOpensAndTheShownViewsButtonChangesNothing) {
    SettingsManager::Instance().SetPreference(ImagesHostPanel::kLastUsedViewSetting, Variant(2));
    const auto panel = Opened();
    EXPECT_EQ(panel->ActivePanel(), panel->ABView());
    EXPECT_EQ(Filled(*panel), std::make_tuple(false, false, true));
    SettingsManager::Instance().SetPreference(ImagesHostPanel::kLastUsedViewSetting, Variant(7));
    panel->ViewButtonClicked(*panel->ABButton());
    EXPECT_EQ(StoredView(), 7) << "nothing written";
    panel->ViewButtonClicked(*panel->SlideShowButton());
    EXPECT_EQ(panel->ActivePanel(), panel->ABView());
}

TEST_F(ImagesHostPanelTest, ViewsAreKeptAndTakeTheFilterChosenLast) {
    const auto panel = Opened();
    panel->ViewButtonClicked(*panel->GridButton());
    const auto groups = panel->GroupView();
    ASSERT_TRUE(groups);
    EXPECT_EQ(StoredView(), 1);
    EXPECT_EQ(std::count(panel->Children().begin(), panel->Children().end(), panel->ImageReview()), 0);
    EXPECT_FALSE(panel->ImageReview()->GetFilmStrip()->Children().empty()) << "not closed";
    panel->ViewButtonClicked(*panel->ReviewButton());
    const auto filter = std::make_shared<ImageFilterSet>();
    panel->HandleFilterChanged(filter);
    panel->ViewButtonClicked(*panel->GridButton());
    EXPECT_EQ(panel->GroupView(), groups);
    EXPECT_EQ(groups->Parent(), panel);
    EXPECT_EQ(groups->ImageGrid()->ImageFilter(), filter);
    EXPECT_FALSE(groups->ImageGrid()->Children().empty()) << "the grid keeps its parts";
}

TEST_F(ImagesHostPanelTest, AGroupViewDoubleClickShowsTheImageInTheReviewViewThroughItsButton) {
    const auto panel = Opened();
    panel->ViewButtonClicked(*panel->GridButton());
    const auto& grid = panel->GroupView()->ImageGrid();
    grid->ItemDoubleClicked().Raise(*grid, grid->ImageContainers().at(images[1].get()));
    EXPECT_EQ(panel->ActivePanel(), panel->ImageReview());
    EXPECT_EQ(panel->ImageReview()->ActiveImage(), images[1]);
    EXPECT_EQ(panel->InitialSelection(), images[1]);
    EXPECT_EQ(Filled(*panel), std::make_tuple(false, true, false));
    EXPECT_EQ(StoredView(), 0);
}

// The view, the film strip, the metadata panel and the keys act on one image: the one on screen.
TEST_F(ImagesHostPanelTest, EveryViewActsOnTheImageOnScreen) {
    const auto panel = Opened(images[0]);
    const auto& review = panel->ImageReview();
    ASSERT_EQ(review->ActiveImage(), images[0]);
    EXPECT_EQ(review->Controller()->SelectedImage(), images[0]);

    // A double click in the group view shows the other image, and rating keys rate it.
    panel->ViewButtonClicked(*panel->GridButton());
    const auto& grid = panel->GroupView()->ImageGrid();
    grid->ItemDoubleClicked().Raise(*grid, grid->ImageContainers().at(images[1].get()));
    ASSERT_EQ(review->ActiveImage(), images[1]);
    EXPECT_EQ(review->Controller()->SelectedImage(), images[1]);
    EXPECT_EQ(review->GetFilmStrip()->Grid()->CurrentItem()->Image(), images[1]);
    EXPECT_TRUE(review->KeyDown({"2", {}}));
    EXPECT_EQ(images[1]->Rating(), 2);
    EXPECT_EQ(images[0]->Rating(), 0);

    // Stepping on in the review view, then the group view selects the image shown, and its
    // metadata panel shows the image as the review view left it.
    review->NextImage();
    ASSERT_EQ(review->ActiveImage(), images[0]);
    EXPECT_TRUE(review->KeyDown({"3", {}}));
    EXPECT_TRUE(panel->KeyDown({"v", {}}));
    EXPECT_EQ(panel->GroupView()->Controller()->SelectedImage(), images[0]);
    EXPECT_EQ(panel->GroupView()->MetaPanel()->Rating()->Rating(), 3);

    // The image selected in the group view is the one the review view opens on.
    grid->SetCurrentItem(images[1], true);
    EXPECT_TRUE(panel->KeyDown({"r", {}}));
    EXPECT_EQ(review->ActiveImage(), images[1]);
    EXPECT_EQ(review->Controller()->SelectedImage(), images[1]);
    EXPECT_TRUE(review->KeyDown({"4", {}}));
    EXPECT_EQ(images[1]->Rating(), 4);
    EXPECT_EQ(images[0]->Rating(), 3);
}

TEST_F(ImagesHostPanelTest, LettersSwitchViewsInEitherCase) {
    const auto panel = Opened();
    struct Case {
        const char* key;
        View view;
    } const cases[] = {{"v", View::Group}, {"S", View::AB}, {"R", View::Review}, {"V", View::Group}};
    for (const auto& c : cases) {
        EXPECT_TRUE(panel->KeyDown({c.key, {}})) << c.key;
        EXPECT_EQ(StoredView(), static_cast<int>(c.view)) << c.key;
    }
    EXPECT_FALSE(panel->KeyDown({"q", {}}));
}

TEST_F(ImagesHostPanelTest, TheSlideshowButtonStartsTheLauncherItWasGivenOverTheWholeTree) {
    Opened()->LaunchSlideShowOptionsDialog(); // no launcher: nothing happens
    FlatUIObject* over = nullptr;
    ImagesHostPanel::Services services;
    services.LaunchSlideshow = [&](FlatUIObject& top) { over = &top; };
    const auto panel = Opened(nullptr, std::move(services));
    panel->SlideShowButton()->Clicked().Raise(*panel->SlideShowButton());
    EXPECT_EQ(over, parent.get());
}

} // namespace

namespace {

// Opened on nothing, the browser is still on a photograph: the group view opened first selects
// the first it shows, so its metadata panel shows that photograph's stars.
TEST_F(ImagesHostPanelTest, TheGroupViewOpenedOnNothingSelectsTheFirstPhotographShown) {
    images[0]->SetRating(3);
    SettingsManager::Instance().SetPreference(ImagesHostPanel::kLastUsedViewSetting,
                                              Variant(static_cast<std::int32_t>(View::Group)));
    const auto panel = Opened();
    ASSERT_EQ(panel->ActivePanel(), panel->GroupView());
    const auto& rows = panel->GroupView()->ImageGrid()->ItemPositionMap();
    ASSERT_FALSE(rows.empty());
    const auto first = rows.begin()->second.front()->Image();
    EXPECT_EQ(panel->GroupView()->Controller()->SelectedImage(), first);
    EXPECT_EQ(panel->GroupView()->ShownImage(), first);
}

// The thumbnails' menus of every view run the image commands the browser's maker handed it (the
// group view's grid, the film strips of the review and A/B views), and the large views' menus its
// metadata actions.
TEST_F(ImagesHostPanelTest, EveryViewsMenusRunWhatThePanelsMakerHandedIt) {
    testsupport::RecordingImageActions commands;
    std::vector<std::string> written;
    ImagesHostPanel::Services services;
    services.Wells.ImageCommands = &commands;
    services.Metadata.Write = [&](const std::shared_ptr<Image>& image) {
        written.push_back(image->FileName());
        return std::optional<std::string>();
    };
    const auto panel = Opened(images[1], std::move(services));
    panel->OpenGroupPanel();
    panel->OpenABPanel();
    const auto choose = [](const char* name) { return std::make_shared<platform::MenuItem>(name, name); };
    for (const auto& grid : {panel->ImageReview()->GetFilmStrip()->Grid(), panel->GroupView()->ImageGrid(),
                             panel->ABView()->GetFilmStrip()->Grid()}) {
        grid->ClearSelections();
        grid->SelectItem(images[0]);
        const auto& thumbnail = grid->ImageContainers().at(images[0].get());
        thumbnail->ContextualMenuAction(choose(GridThumbnailDataTemplate::kMakeFavorite));
    }
    const testsupport::RecordingImageActions::Call favourite{"Favorite", {"x.jpg"}};
    EXPECT_EQ(commands.calls, std::vector(3, favourite));

    // The review view shows the thumbnail selected in its strip.
    const auto& review = panel->ImageReview()->ImageTemplate();
    ASSERT_EQ(review->GetImage(), images[0]);
    const auto& a = panel->ABView()->AView();
    a->SetImage(images[1]);
    for (const auto& view : {review, a})
        view->ContextualMenuAction(choose(ImageReviewDataTemplate::kWriteRatingAndKeywords));
    EXPECT_EQ(written, (std::vector<std::string>{"x.jpg", "y.jpg"}));
}

} // namespace
