#include "images/browser/MetaDataPanel.h"
#include "model/catalogue/KeywordManager.h"

#include "BrowserFixture.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "images/browser/FavoriteControl.h"
#include "images/browser/KeywordPanel.h"
#include "images/browser/RatingControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "support/ScriptedDialogs.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/styled/CapsuleToggle.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

using ImageList = ImageMetaController::ImageList;

// A controller that counts the edits reaching it, and can refuse them.
class RecordingController : public ImageMetaController {
public:
    using ImageMetaController::ImageMetaController;
    void SetRating(std::int32_t rating) override {
        ++ratings;
        if (refuse)
            throw FException("The rating could not be stored.");
        ImageMetaController::SetRating(rating);
    }
    void SetFavoriteStatus(bool favourite) override {
        ++favourites;
        ImageMetaController::SetFavoriteStatus(favourite);
    }
    int ratings = 0;
    int favourites = 0;
    bool refuse = false;
};

class MetaDataPanelTest : public CatalogueFixture {
protected:
    std::shared_ptr<MetaDataPanel> Opened(bool showLinkButton = false) {
        controller->ShowLinkButton = showLinkButton;
        auto panel = std::make_shared<MetaDataPanel>(controller);
        panel->Reposition({0, 0, 300, 700});
        parent->Reposition({0, 0, 1000, 800});
        parent->AddChild(panel);
        return panel;
    }
    void Select(const ImageList& selection) {
        controller->SetSelectedImage(selection.size() == 1 ? selection.front() : nullptr);
        controller->SetSelectedImages(selection);
    }
    // Favourite, stars, and the main-image, cover and panorama toggles as shown.
    static std::tuple<bool, int, bool, bool, bool> Shown(const MetaDataPanel& panel) {
        return {panel.Favorite()->IsFavorite(), panel.Rating()->Rating(), panel.MainImageButton()->Selected(),
                panel.CoverButton()->Selected(), panel.PanoramaButton()->Selected()};
    }

    ImageList images = {MakeImage(40, 30, "a.jpg"), MakeImage(40, 30, "b.jpg")};
    std::shared_ptr<RecordingController> controller =
        std::make_shared<RecordingController>(KeywordManager::Instance(), images);
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    testsupport::ScopedDialogs dialogs;
};

TEST_F(MetaDataPanelTest, ShowsWhatEverySelectedImageShares) {
    const auto panel = Opened();
    const auto a = images[0];
    const auto b = images[1];
    EXPECT_EQ(Shown(*panel), std::make_tuple(false, 0, false, false, false));
    EXPECT_EQ(panel->LinkButton()->Label(), "UNGROUP");

    a->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    a->SetRating(4);
    a->SetKeywords({KeywordManager::Instance().MainImageKeyword()});
    Select({a});
    panel->UpdateUI();
    EXPECT_EQ(Shown(*panel), std::make_tuple(true, 4, true, false, false));

    b->SetRating(4);
    Select({a, b});
    panel->UpdateUI();
    EXPECT_EQ(Shown(*panel), std::make_tuple(false, 4, false, false, false));
    b->SetRating(3);
    panel->UpdateUI();
    EXPECT_EQ(std::get<1>(Shown(*panel)), 0);
    // Showing never writes back.
    EXPECT_EQ(controller->ratings, 0);
    EXPECT_EQ(controller->favourites, 0);
    EXPECT_EQ(a->Rating(), 4);
}

// The keywords a photo's file carries outside the catalogue are shown under the keyword panel:
// those every selected photo carries, none when they share none.
TEST_F(MetaDataPanelTest, ShowsTheKeywordsFromThePhotosFilesUnderTheKeywordPanel) {
    const auto panel = Opened();
    const auto a = images[0];
    const auto b = images[1];
    a->SetFileKeywords({"bride", "golden hour"});
    b->SetFileKeywords({"Golden Hour"});
    Select({a});
    panel->UpdateUI();
    const auto& label = panel->FileKeywordsLabel();
    EXPECT_TRUE(label->Visible());
    EXPECT_EQ(label->Text(), "Also in the file: bride, golden hour");
    EXPECT_GE(label->Top(), panel->GetKeywordPanel()->Bottom());
    Select({a, b});
    panel->UpdateUI();
    EXPECT_EQ(label->Text(), "Also in the file: golden hour");
    b->SetFileKeywords({});
    panel->UpdateUI();
    EXPECT_FALSE(label->Visible());
    // A keyword list that grows pushes the line down with it.
    Select({a});
    panel->UpdateUI();
    panel->GetKeywordPanel()->SetHeight(panel->GetKeywordPanel()->Height() + 100);
    EXPECT_GE(label->Top(), panel->GetKeywordPanel()->Bottom());
}

// On a short screen the line stops above the panel's foot: it names the keywords that fit in
// whole lines and ends with an ellipsis, the whole list in its tooltip.
TEST_F(MetaDataPanelTest, TheFileKeywordsLineNamesWhatFitsAboveThePanelsFootAndTheRestInItsTip) {
    const auto panel = Opened();
    panel->SetHeight(2000);
    const auto a = images[0];
    a->SetFileKeywords({"bride", "golden hour", "body A", "first dance", "confetti", "grandparents"});
    Select({a});
    panel->UpdateUI();
    const auto& label = panel->FileKeywordsLabel();
    const std::string whole =
        "Also in the file: bride, golden hour, body A, first dance, confetti, grandparents";
    EXPECT_EQ(label->Text(), whole) << "a tall panel has room for them all";
    EXPECT_EQ(label->ToolTip(), whole);
    const int lineHeight = [&] {
        FlatUILabel one("Also", 12, "");
        return one.GetTextHeight();
    }();
    for (const int lines : {2, 1}) {
        SCOPED_TRACE(lines);
        panel->SetHeight(label->Top() + lines * lineHeight + MetaDataPanel::kInfoButtonInset);
        ASSERT_TRUE(label->Visible());
        EXPECT_LE(label->Bottom(), panel->Height() - MetaDataPanel::kInfoButtonInset);
        EXPECT_EQ(label->Text().substr(0, 18), "Also in the file: ");
        EXPECT_EQ(label->Text().substr(label->Text().size() - 3), "...");
        EXPECT_LT(label->Text().size(), whole.size());
        EXPECT_EQ(label->ToolTip(), whole);
    }
    panel->SetHeight(label->Top() + MetaDataPanel::kInfoButtonInset);
    EXPECT_FALSE(label->Visible()) << "no room for a line: nothing half drawn";
}

TEST_F(MetaDataPanelTest, TheConstrainedModeShowsTheImageInFocusAlone) {
    const auto panel = Opened();
    images[0]->SetRating(2);
    images[1]->SetRating(5);
    controller->SelectionMode = GlobalDefs::EnumListSelectionMode::Constrained;
    controller->SetSelectedImages(images);
    controller->SetSelectedImage(images[1]);
    panel->UpdateUI();
    EXPECT_EQ(panel->Rating()->Rating(), 5);
}

TEST_F(MetaDataPanelTest, ATagToggleTagsEverySelectedImageAndUntagsThemAgain) {
    const auto panel = Opened();
    // Grouped already, the images need no group of their own for a tag.
    const Guid group;
    for (const auto& image : images)
        image->SetGroups({group});
    images[0]->SetKeywords({KeywordManager::Instance().CoverKeyword()});
    Select(images);
    panel->UpdateUI();
    ASSERT_FALSE(panel->CoverButton()->Selected());
    panel->CoverButton()->SetSelected(true);
    panel->HandleMetaButtonClicked(*panel->CoverButton());
    EXPECT_TRUE(Extensions::IsCoverImage(*images[0]));
    EXPECT_TRUE(Extensions::IsCoverImage(*images[1]));
    EXPECT_TRUE(panel->CoverButton()->Selected());
    panel->CoverButton()->SetSelected(false);
    panel->HandleMetaButtonClicked(*panel->CoverButton());
    EXPECT_FALSE(Extensions::IsCoverImage(*images[0]));
    EXPECT_FALSE(Extensions::IsCoverImage(*images[1]));
}

TEST_F(MetaDataPanelTest, TheGroupButtonSaysUngroupOnlyForOneSharedFirstGroup) {
    const auto panel = Opened(true);
    const Guid one;
    const Guid other;
    struct Case {
        std::vector<std::vector<Guid>> groups;
        const char* caption;
    } const cases[] = {
        {{{}}, "GROUP"},        {{{one}}, "UNGROUP"},        {{{one}, {one, other}}, "UNGROUP"},
        {{{one}, {}}, "GROUP"}, {{{one}, {other}}, "GROUP"},
    };
    for (const auto& c : cases) {
        ImageList selection;
        for (std::size_t i = 0; i < c.groups.size(); ++i) {
            images[i]->SetGroups(c.groups[i]);
            selection.push_back(images[i]);
        }
        Select(selection);
        panel->UpdateUI();
        EXPECT_EQ(panel->LinkButton()->Label(), c.caption) << c.groups.size();
    }
}

TEST_F(MetaDataPanelTest, TheKeywordsAndClearButtonMoveUpWithoutTheGroupButton) {
    for (const bool link : {false, true}) {
        const auto panel = Opened(link);
        EXPECT_EQ(panel->LinkButton()->Visible(), link);
        EXPECT_EQ(panel->GetKeywordPanel()->Top(), link ? 370 : 335);
        EXPECT_EQ(panel->ClearTagsButton()->Top(), link ? 330 : 295);
        EXPECT_EQ(panel->Left(), 700) << "flush with the parent's right edge";
        EXPECT_EQ(panel->Rating()->Left(), 150 - 138 / 2);
        EXPECT_EQ(panel->MainImageButton()->Top(), 180);
        parent->RemoveChild(panel);
    }
}

TEST_F(MetaDataPanelTest, AnEditTheControllerRefusesIsShownAndTheStarsShowTheImage) {
    const auto panel = Opened();
    images[0]->SetRating(2);
    Select({images[0]});
    panel->UpdateUI();
    controller->refuse = true;
    panel->HandleRatingChanged(5);
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs().front().message, "The rating could not be stored.");
    EXPECT_EQ(panel->Rating()->Rating(), 2);
}

} // namespace

namespace {

// On a short screen (the browser of a 1366 x 768 window leaves the panel under 500 pixels) the
// keyword list ends at the panel's foot instead of running under the bottom bar; a tall panel
// shows the whole set.
TEST_F(MetaDataPanelTest, TheKeywordListKeepsAboveThePanelsBottom) {
    const auto panel = Opened();
    const auto& keywords = panel->GetKeywordPanel();
    const int whole = keywords->Height();
    for (const int height : {480, 420, 700}) {
        SCOPED_TRACE(height);
        panel->SetHeight(height);
        EXPECT_LE(keywords->Bottom(), height - MetaDataPanel::kInfoButtonInset);
        EXPECT_EQ(keywords->Height() == whole,
                  keywords->Top() + whole <= height - MetaDataPanel::kInfoButtonInset);
    }
}

} // namespace
