// The rules of the image finder's pages: how a typed name list becomes search terms, which
// folders each action asks for, and the pages a choice leads to.
#include "ImageFinderTestFixture.h"

#include "app/finder/ImageFinderAction.h"
#include "app/finder/ImageFinderSearchList.h"
#include "app/finder/ImageFinderSearchLocation.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/TextInputUserControl.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

using findertest::ImageFinderTest;
using namespace std::chrono_literals;
using Action = ImageFinderData::ImageFinderAction;
using ImageFinderPages = ImageFinderTest;

TEST(ImageFinderSearchTerms, AreTheTrimmedPiecesOfTheListInTypedOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> terms;
    };
    const Case cases[] = {
        {"IMG_0001, IMG_0002\r\rIMG_0003,", {"IMG_0001", "IMG_0002", "IMG_0003"}},
        {"a.jpg\na.jpg", {"a.jpg", "a.jpg"}},
        {" , \r\t,", {}},
        {"  Wedding Day 1 ", {"Wedding Day 1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageFinderSearchList::SearchTerms(c.text), c.terms) << c.text;
}

TEST_F(ImageFinderPages, AnEmptyNameListStandsForEveryJpegAndIsShownAgain) {
    Launch();
    Current<ImageFinderAction>().CopyRadioButton()->SetSelected(true);
    Next();
    Next();
    EXPECT_EQ(Current<ImageFinderSearchLocation>().Name(), "Location");
    Panel().BackButtonPressed(*Panel().BackButton());
    auto& list = Current<ImageFinderSearchList>();
    EXPECT_EQ(list.TextField()->Text(), ImageFinderData::kDefaultSearchText);
    EXPECT_EQ(list.ImageFinderDataObject().SearchImageList(), (std::vector<std::string>{".jpg", ".jpeg"}));
    Panel().BackButtonPressed(*Panel().BackButton());
    EXPECT_TRUE(Current<ImageFinderAction>().CopyRadioButton()->Selected()) << "the choice is shown again";
}

// The names typed stay with the page however it is left: stepping back and forward again shows
// them as typed.
TEST_F(ImageFinderPages, TheTypedNamesAreKeptWhenThePhotographerStepsBackAndForward) {
    Launch();
    Current<ImageFinderAction>().CopyRadioButton()->SetSelected(true);
    Next();
    Current<ImageFinderSearchList>().TextField()->SetText("IMG_0001\rDSC_0002");
    Panel().BackButtonPressed(*Panel().BackButton());
    Next();
    EXPECT_EQ(Current<ImageFinderSearchList>().TextField()->Text(), "IMG_0001\rDSC_0002");
}

TEST_F(ImageFinderPages, TheLocationPageAsksForTheFoldersTheActionNeeds) {
    OpenProject("Studio");
    struct Case {
        Action action;
        bool destinationShown;
        bool structureShown;
        bool withSource;
        bool withDestination;
        const char* refusal; // nullptr: accepted
    };
    const Case cases[] = {
        {Action::AddToProject, false, false, false, true, ImageFinderSearchLocation::kProvideSource},
        {Action::AddToProject, false, false, true, false, nullptr},
        {Action::CopyToFolder, true, true, true, false,
         ImageFinderSearchLocation::kProvideSourceAndDestination},
        {Action::CopyToFolder, true, true, false, true,
         ImageFinderSearchLocation::kProvideSourceAndDestination},
        {Action::CopyToFolder, true, true, true, true, nullptr},
        {Action::CreateNewProject, true, false, false, true,
         ImageFinderSearchLocation::kProvideSourceAndDestination},
        {Action::CreateNewProject, true, false, true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        Launch();
        auto& action = Current<ImageFinderAction>();
        const auto& button = c.action == Action::AddToProject   ? action.AddRadioButton()
                             : c.action == Action::CopyToFolder ? action.CopyRadioButton()
                                                                : action.CreateProjectRadioButton();
        button->SetSelected(true);
        if (c.action == Action::CreateNewProject)
            for (const auto& child : action.ProjectNameInputControl()->Children())
                if (const auto field = std::dynamic_pointer_cast<FlatUITextField>(child))
                    field->SetText("Wedding");
        Next();
        Next();
        auto& location = Current<ImageFinderSearchLocation>();
        EXPECT_EQ(location.DestinationFolderControl()->VisibleInTree(), c.destinationShown);
        EXPECT_EQ(location.DestinationFolderControl()->StructureOption()->VisibleInTree(), c.structureShown);
        if (c.withSource)
            location.SourceFolderControl()->SetFolder(platform::FolderItem(Shoot()));
        if (c.withDestination)
            location.DestinationFolderControl()->SetFolder(platform::FolderItem(home.Documents()));
        const auto shown = dialogs->ShownDialogs().size();
        Next();
        if (c.refusal) {
            EXPECT_EQ(Messages().back(), c.refusal);
            EXPECT_EQ(Panel().CurrentStep()->Name(), "Location");
            EXPECT_FALSE(location.ImageFinderDataObject().SourceLocation()) << "nothing is stored";
        } else {
            EXPECT_EQ(dialogs->ShownDialogs().size(), shown);
            EXPECT_EQ(Panel().CurrentStep()->Name(), "Review");
        }
        wizard->Close();
    }
}

TEST_F(ImageFinderPages, TheFavouritesBoxFollowsTheChoice) {
    OpenProject("Studio");
    Launch();
    auto& page = Current<ImageFinderAction>();
    const auto& name = page.ProjectNameInputControl();
    const auto& box = page.MarkAsFavoritesCheckbox();
    EXPECT_TRUE(page.CreateProjectRadioButton()->Selected()) << "a new wizard opens on a new project";
    EXPECT_TRUE(name->Visible());
    EXPECT_EQ(box->Top(), name->Bottom() + 10);
    page.AddRadioButton()->SetSelected(true);
    EXPECT_FALSE(name->Visible());
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(box->Top(), name->Top()) << "in the name's place";
    page.CopyRadioButton()->SetSelected(true);
    EXPECT_FALSE(box->Visible());
    box->SetSelected(true);
    Next();
    EXPECT_TRUE(page.ImageFinderDataObject().MarkImportedImagesAsFavorites());
}

} // namespace
