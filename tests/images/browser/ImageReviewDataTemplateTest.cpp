#include "images/browser/ImageReviewDataTemplate.h"

#include "BrowserFixture.h"
#include "core/events/EventId.h"
#include "images/browser/FavoriteControl.h"
#include "images/browser/ImageMetadataFiles.h"
#include "images/browser/RatingControl.h"
#include "model/page/DamagedBadge.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ScriptedDialogs.h"
#include "ui/styled/StyledSlider.h"
#include "ui/theme/UITheme.h"

namespace {

// An image whose working picture is its proxy, at any size, with no project open.
class ProxyImage : public Image {
public:
    ProxyImage(int width, int height)
        : Image(PersistenceManager::Instance()), mProxy(platform::Picture::Create(width, height, 32)) {
        SetFileName("shot.jpg");
    }
    std::shared_ptr<platform::Picture> ProxyPicture() const override { return mProxy; }

private:
    std::shared_ptr<platform::Picture> mProxy;
};

// The view with its protected steps reachable, as its events reach them.
class TestView : public ImageReviewDataTemplate {
public:
    using ImageReviewDataTemplate::HandleImageContainerPaint;
    using ImageReviewDataTemplate::HandleImagePan;
    using ImageReviewDataTemplate::HandleMouseDown;
    using ImageReviewDataTemplate::HandleMouseUp;
    using ImageReviewDataTemplate::HandlePaint;
    using ImageReviewDataTemplate::ImageReviewDataTemplate;
};

class ImageReviewDataTemplateTest : public CatalogueFixture {
protected:
    std::shared_ptr<TestView> Opened(const std::shared_ptr<Image>& image, int width = 800, int height = 600,
                                     ImageMetadataFiles metadata = {}) {
        auto view = std::make_shared<TestView>(SettingsManager::Instance(), std::move(metadata));
        view->SetRatingStore([this](const Image& image) {
            stored.emplace_back(image.Rating(), image.ReviewStatus());
            return storeAnswer;
        });
        view->SetPropertyChanged([this](auto&, const auto&) { ++propertyChanges; });
        view->SetSelectedChanged([this](auto&) { ++selectedChanges; });
        parent->AddChild(view);
        view->Reposition({0, 0, width, height});
        view->SetImage(image);
        return view;
    }
    // A drag on the image from `from` to `to`, in the image's coordinates.
    static void Drag(TestView& view, platform::Point from, platform::Point to) {
        view.HandleMouseDown(from);
        view.HandleImagePan(to);
        view.HandleMouseUp();
    }
    // The source corner of the visible window of the zoomed picture, as the next paint draws it.
    static platform::Point PaintedSource(TestView& view) {
        testsupport::RecordingGraphicsContext g;
        view.HandleImageContainerPaint(g);
        const auto& draw = g.draws.at(0);
        return {draw.sourceX, draw.sourceY};
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::vector<std::pair<std::int32_t, GlobalDefs::EnumReviewStatus>> stored;
    WriteOutcome storeAnswer = WriteOutcome::Written;
    int propertyChanges = 0;
    int selectedChanges = 0;
    testsupport::ScopedDialogs dialogs;
};

TEST_F(ImageReviewDataTemplateTest, FitsTheProxyShrinkingByHeightThenWidthAndPlacesTheControls) {
    const auto view = Opened(std::make_shared<ProxyImage>(1000, 750));
    EXPECT_EQ(view->ImageRatingControl()->Width(), 92);
    EXPECT_EQ(view->ImageRect(), (platform::Rect{3, 29, 683, 512}));
    EXPECT_EQ(view->ImageContainer()->Bounds(), view->ImageRect());
    EXPECT_EQ(view->ImageFavoriteControl()->Left(), 3 + 683 + 20);
    EXPECT_EQ(view->ImageFavoriteControl()->Top(), 29);
    EXPECT_EQ(view->ImageRatingControl()->Top(), view->ImageFavoriteControl()->Bottom() + 5);
    EXPECT_EQ(view->ZoomSlider()->Bounds(), (platform::Rect{3 + 341 - 100 + 30, 29 + 512 + 10, 200, 15}));
    EXPECT_EQ(view->KeywordIconPosition(), (platform::Point{view->ImageRatingControl()->Left(),
                                                            view->ImageRatingControl()->Bottom() + 10}));
    // A small picture is shown at its own size, centred.
    view->SetImage(std::make_shared<ProxyImage>(100, 50));
    EXPECT_EQ(view->ImageRect(), (platform::Rect{(683 - 100) / 2 + 3, (564 - 50) / 2 + 3, 100, 50}));
}

// The large picture of a damaged photograph carries the mark its film strip thumbnail carries, with
// the same tooltip; a sound one carries none.
TEST_F(ImageReviewDataTemplateTest, ADamagedPhotographIsMarkedAsItsThumbnailIs) {
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        const auto image = std::make_shared<ProxyImage>(400, 300);
        if (damaged)
            image->SetDamage("Premature end of JPEG file");
        const auto view = Opened(image);
        testsupport::RecordingGraphicsContext g;
        view->HandleImageContainerPaint(g);
        const bool marked = std::any_of(g.calls.begin(), g.calls.end(), [](const auto& call) {
            return call.name == "DrawString" && call.text == DamagedBadge::kMark;
        });
        EXPECT_EQ(marked, damaged);
        EXPECT_EQ(view->ImageContainer()->ToolTip(), damaged ? DamagedBadge::Tooltip(*image) : "");
    }
}

TEST_F(ImageReviewDataTemplateTest, TheSliderZoomsFromOneToTwoAndANewImageStartsUnzoomed) {
    const auto view = Opened(std::make_shared<ProxyImage>(400, 300));
    for (const auto& [value, factor] :
         std::vector<std::pair<int, double>>{{0, 1.0}, {37, 1.37}, {100, 2.0}}) {
        view->HandleZoomSliderChanged(value);
        EXPECT_DOUBLE_EQ(view->ScaleFactor(), factor);
    }
    view->ZoomSlider()->SetValue(100);
    view->SetImage(std::make_shared<ProxyImage>(400, 300));
    EXPECT_DOUBLE_EQ(view->ScaleFactor(), 1.0);
    EXPECT_EQ(view->ZoomSlider()->Value(), 0);
}

TEST_F(ImageReviewDataTemplateTest, AZoomedPicturePansOnEitherAxisFromWhereThePanWasWithinItsLimits) {
    const auto view = Opened(std::make_shared<ProxyImage>(400, 300));
    ASSERT_EQ(view->ImageRect().Width, 400);
    // Unzoomed, a drag moves nothing.
    Drag(*view, {100, 100}, {50, 80});
    EXPECT_EQ(view->Pan(), (platform::Point{0, 0}));
    view->HandleZoomSliderChanged(100);
    EXPECT_EQ(PaintedSource(*view), (platform::Point{200, 150}));
    // A purely horizontal drag pans, and so does a purely vertical one.
    Drag(*view, {100, 100}, {50, 100});
    EXPECT_EQ(view->Pan(), (platform::Point{50, 0}));
    Drag(*view, {100, 100}, {100, 70});
    EXPECT_EQ(view->Pan(), (platform::Point{50, 30}));
    // A second drag goes on from there; the pan is held within -200..200 and -150..150.
    Drag(*view, {100, 100}, {-400, 100});
    EXPECT_EQ(view->Pan(), (platform::Point{200, 30}));
    EXPECT_EQ(PaintedSource(*view), (platform::Point{400, 180}));
    Drag(*view, {0, 0}, {20, 500});
    EXPECT_EQ(view->Pan(), (platform::Point{180, -150}));
    EXPECT_EQ(PaintedSource(*view), (platform::Point{380, 0}));
    // Moving the slider brings the centred window back.
    view->HandleZoomSliderChanged(50);
    EXPECT_EQ(view->Pan(), (platform::Point{0, 0}));
}

TEST_F(ImageReviewDataTemplateTest, FavouriteAndRatingChangesAreStoredAndAnnounced) {
    auto image = std::make_shared<ProxyImage>(40, 30);
    image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    const auto view = Opened(image);
    EXPECT_TRUE(view->ImageFavoriteControl()->IsFavorite());
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(propertyChanges, 0);
    view->ImageFavoriteControl()->SetIsFavorite(false);
    EXPECT_EQ(image->ReviewStatus(), GlobalDefs::EnumReviewStatus::NotFavorite);
    view->ImageRatingControl()->SetRating(4);
    EXPECT_EQ(image->Rating(), 4);
    view->SetRating(2);
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored.back(), std::make_pair(2, GlobalDefs::EnumReviewStatus::NotFavorite));
    EXPECT_EQ(propertyChanges, 3);
}

TEST_F(ImageReviewDataTemplateTest, AFailedSaveIsShownAndTheViewKeepsWhatWasStored) {
    auto image = std::make_shared<ProxyImage>(40, 30);
    image->SetRating(3);
    const auto view = Opened(image);
    storeAnswer = WriteOutcome::Failed;
    view->ImageRatingControl()->SetRating(5);
    EXPECT_EQ(image->Rating(), 3);
    EXPECT_EQ(view->ImageRatingControl()->Rating(), 3);
    view->ImageFavoriteControl()->SetIsFavorite(true);
    EXPECT_EQ(image->ReviewStatus(), GlobalDefs::EnumReviewStatus::NotReviewed);
    EXPECT_FALSE(view->ImageFavoriteControl()->IsFavorite());
    EXPECT_EQ(propertyChanges, 0);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].message.find("shot.jpg"), std::string::npos);
}

// A rating that waits for the project file (another program holds it) stays as the photographer set
// it: the window says the project is not saved, the view says nothing of its own.
TEST_F(ImageReviewDataTemplateTest, ARatingKeptUntilTheFileTakesItStaysShown) {
    auto image = std::make_shared<ProxyImage>(40, 30);
    image->SetRating(3);
    const auto view = Opened(image);
    storeAnswer = WriteOutcome::Pending;
    view->ImageRatingControl()->SetRating(5);
    EXPECT_EQ(image->Rating(), 5);
    EXPECT_EQ(view->ImageRatingControl()->Rating(), 5);
    EXPECT_EQ(propertyChanges, 1);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(ImageReviewDataTemplateTest, ReleasesSelectASelectableViewAndTheFrameFollowsTheImage) {
    const auto view = Opened(std::make_shared<ProxyImage>(400, 300));
    view->HandleMouseUp();
    view->HandleMouseUp();
    EXPECT_TRUE(view->Selected());
    EXPECT_EQ(selectedChanges, 2);
    testsupport::RecordingGraphicsContext g;
    view->HandlePaint(g);
    const auto r = view->ImageRect();
    const auto frames = g.CallsNamed("DrawRect");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].args, (std::vector<int>{r.Left - 3, r.Top - 3, r.Width + 6, r.Height + 6}));
    EXPECT_EQ(frames[0].colour, UITheme::Blue);
    EXPECT_EQ(frames[0].pen, 3);
    view->SetSelectable(false);
    EXPECT_FALSE(view->Selected());
    view->HandleMouseUp();
    view->SelectItem();
    EXPECT_FALSE(view->Selected());
    EXPECT_EQ(selectedChanges, 2);
}

TEST_F(ImageReviewDataTemplateTest, WithoutAnImageTheControlsHideAndAPlaceholderIsFramed) {
    const auto view = Opened(nullptr);
    EXPECT_FALSE(view->ImageRatingControl()->Visible());
    EXPECT_FALSE(view->ImageFavoriteControl()->Visible());
    EXPECT_FALSE(view->ZoomSlider()->Visible());
    view->SelectItem();
    testsupport::RecordingGraphicsContext g;
    view->HandlePaint(g);
    EXPECT_EQ(g.CallsNamed("FillRect").at(0).args, (std::vector<int>{100, 100, 600, 400}));
    EXPECT_EQ(g.CallsNamed("DrawRect").at(0).args, (std::vector<int>{100, 100, 600, 400}));
    view->SetRating(3);
    EXPECT_TRUE(stored.empty());
    platform::MenuItem base;
    view->HandleContextMenuConstruction(base);
    EXPECT_TRUE(base.Children().empty());
}

TEST_F(ImageReviewDataTemplateTest, ATinyViewPaintsNoPicture) {
    const auto view = Opened(std::make_shared<ProxyImage>(400, 300), 60, 30);
    testsupport::RecordingGraphicsContext g;
    view->HandleZoomSliderChanged(100);
    EXPECT_NO_THROW(view->HandleImageContainerPaint(g));
    EXPECT_TRUE(g.draws.empty());
}

TEST_F(ImageReviewDataTemplateTest, FileNamesFollowThePreferenceAndMetadataReadsRefreshTheStars) {
    const auto image = std::make_shared<ProxyImage>(100, 80);
    const auto view = Opened(image);
    EXPECT_FALSE(view->ShowFileNames());
    SettingsManager::Instance().SetPreference(ImageReviewDataTemplate::kViewFileNames, true);
    bus->FireEvent(std::make_shared<EventObject>(EventIds::kFileNamesToggled));
    EXPECT_TRUE(view->ShowFileNames());
    testsupport::RecordingGraphicsContext g;
    view->HandleImageContainerPaint(g);
    EXPECT_EQ(g.CallsNamed("DrawString").at(0).text, "shot.jpg");
    // A read that changes the shown rating stores it once more and announces it.
    image->SetRating(4);
    bus->FireEvent(std::make_shared<EventObject>(EventIds::kMetadataRead));
    EXPECT_EQ(view->ImageRatingControl()->Rating(), 4);
    EXPECT_EQ(stored.size(), 1u);
    bus->FireEvent(std::make_shared<EventObject>(EventIds::kMetadataRead));
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(propertyChanges, 1);
}

TEST_F(ImageReviewDataTemplateTest, TheMenuOffersTheFileActionsDisabledWhenTheFileIsMissing) {
    const auto image = std::make_shared<ProxyImage>(100, 80);
    int reads = 0;
    const auto view = Opened(image, 800, 600, {{}, [&](const std::shared_ptr<Image>& read) {
                                                   ++reads;
                                                   read->SetRating(5);
                                                   return std::optional<std::string>();
                                               }});
    platform::MenuItem base;
    view->HandleContextMenuConstruction(base);
    ASSERT_EQ(base.Children().size(), 2u);
    EXPECT_EQ(base.Children()[0]->Text(), "Write Rating and Keywords to File");
    EXPECT_EQ(base.Children()[1]->Text(), "Read Rating and Keywords from File");
    EXPECT_FALSE(base.Children()[0]->Enabled());
    base.Children()[1]->SetText(base.Children()[0]->Text()); // one caption for both, as a translation may
    view->HandleContextualMenuAction(*base.Children()[1]);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(view->ImageRatingControl()->Rating(), 5);
    EXPECT_TRUE(stored.empty());
}

} // namespace

namespace {

// A file whose metadata cannot be read or written is named with the reason, and the view keeps
// what it shows.
TEST_F(ImageReviewDataTemplateTest, AFileThatCannotBeReadOrWrittenIsNamedAndTheViewKeepsItsStars) {
    const auto image = std::make_shared<ProxyImage>(100, 80);
    image->SetRating(3);
    const std::string reason =
        "The XMP metadata of /shoot/shot.jpg cannot be read: it is not well-formed XML";
    const auto fails = [&](const std::shared_ptr<Image>&) { return std::optional<std::string>(reason); };
    const auto view = Opened(image, 800, 600, {fails, fails});
    const auto choose = [](const char* name) { return platform::MenuItem(name, name); };
    view->HandleContextualMenuAction(choose(ImageReviewDataTemplate::kReadRatingAndKeywords));
    view->HandleContextualMenuAction(choose(ImageReviewDataTemplate::kWriteRatingAndKeywords));
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, ImageReviewDataTemplate::kCouldNotReadFile);
    EXPECT_EQ(shown[1].message, ImageReviewDataTemplate::kCouldNotWriteFile);
    EXPECT_EQ(shown[0].explanation, reason);
    EXPECT_EQ(shown[1].explanation, reason);
    EXPECT_EQ(view->ImageRatingControl()->Rating(), 3);
}

} // namespace
