// The image finder's main jobs through its pages, as the photographer runs them: the files of a
// list of names found in a shoot and added to the open project, made into a new project, copied
// to a folder flat and keeping their folders, and the project's own images marked as favourites.
#include "ImageFinderTestFixture.h"

#include "app/ProjectImageServices.h"
#include "app/finder/ImageFinderAction.h"
#include "app/finder/ImageFinderNewProjectAction.h"
#include "app/finder/ImageFinderSearchList.h"
#include "app/finder/ImageFinderSearchLocation.h"
#include "app/mainwindow/MainMenuBar.h"
#include "core/events/EventListener.h"
#include "core/events/EventRecords.h"
#include "images/finder/FIleCopyErrorControl.h"
#include "images/finder/FIleCopyProgressControl.h"
#include "images/finder/FileErrorDataTemplate.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIMessageOverlay.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/TextInputUserControl.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUITextField.h"

#include <algorithm>

namespace {

using findertest::ImageFinderTest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Action = ImageFinderData::ImageFinderAction;

class ImageFinderWizard : public ImageFinderTest {
protected:
    // The name list typed, Next.
    void Names(const std::string& text) {
        Current<ImageFinderSearchList>().TextField()->SetText(text);
        Next();
    }
    // The search folder with its sub-folders and, when given, the second folder, Next.
    void Folders(const fs::path& source, const fs::path& destination = {}, bool structure = false) {
        auto& page = Current<ImageFinderSearchLocation>();
        page.SourceFolderControl()->SetFolder(platform::FolderItem(source));
        page.SourceFolderControl()->StructureOption()->SetSelected(true);
        if (!destination.empty()) {
            fs::create_directories(destination);
            page.DestinationFolderControl()->SetFolder(platform::FolderItem(destination));
            page.DestinationFolderControl()->StructureOption()->SetSelected(structure);
        }
        Next();
    }
    void NameProject(const std::string& name, bool favourites) {
        auto& page = Current<ImageFinderAction>();
        page.CreateProjectRadioButton()->SetSelected(true);
        Type(*page.ProjectNameInputControl(), name);
        page.MarkAsFavoritesCheckbox()->SetSelected(favourites);
    }
    static void Type(TextInputUserControl& input, const std::string& text) {
        for (const auto& child : input.Children())
            if (const auto field = std::dynamic_pointer_cast<FlatUITextField>(child))
                field->SetText(text);
    }
    static std::vector<std::string> Listed(const FIleCopyErrorControl& failures) {
        std::vector<std::string> listed;
        for (const auto& item : failures.FileList()->Items()) {
            const auto& file = std::dynamic_pointer_cast<FileErrorDataTemplate>(item)->File();
            listed.push_back(file.SourceFile.Name() + ": " + file.Reason);
        }
        return listed;
    }
    std::vector<std::string> FilesIn(const fs::path& folder) const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(folder).string());
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(ImageFinderWizard, FindsTheNamesOfAListAndAddsThemToTheOpenProject) {
    OpenProject("Studio", {"bodyA/IMG_0003.JPG"});
    // Every import's count; the bus delivers what is queued newest first.
    std::vector<int> imported;
    const auto token = std::make_shared<int>(0);
    app.EventManager().AddEventListener(
        EventListener(
            ImageImportCompleteEvent::kId,
            [&](const auto& e) {
                imported.push_back(std::static_pointer_cast<ImageImportCompleteEvent>(e)->Count);
            },
            token),
        false);

    Launch();
    EXPECT_EQ(Panel().HeaderText(), "Image Finder");
    Current<ImageFinderAction>().AddRadioButton()->SetSelected(true);
    Next();
    // Names with and without their extension, a part of a name, blank lines, a damaged file.
    Names("IMG_0002.jpg, 0003\r\r  PXL_ ,\rIMG_0005");
    EXPECT_EQ(Current<ImageFinderSearchLocation>().Name(), "Location");
    Folders(Shoot());
    EXPECT_FALSE(Panel().NextButton()->Visible()) << "Next waits for the search";
    EXPECT_EQ(Reviewed(), (std::vector<std::string>{"IMG_0002.JPG", "IMG_0003.JPG", "IMG_0005.jpg",
                                                    "PXL_20230612_101500.jpg"}));
    EXPECT_TRUE(Panel().NextButton()->Visible());
    EXPECT_EQ(Current<ImageFinderReviewStep>().ImagesFoundLabel()->Text().rfind("4 files found", 0), 0u);

    dialogs->QueueAnswer(1);
    Next();
    EXPECT_EQ(Messages().back(), ImageFinderReviewStep::kImportBehavior);
    EXPECT_EQ(Panel().CurrentStep()->Name(), "Review") << "No keeps the page";
    dialogs->QueueAnswer(0);
    Next();

    auto& results = Current<ImageFinderExecuteStep>();
    EXPECT_FALSE(Panel().NextButton()->Visible()) << "no Finish while the import runs";
    EXPECT_FALSE(Panel().BackButton()->Visible()) << "no Back while the import runs";
    Results();
    EXPECT_TRUE(Panel().NextButton()->Visible());
    EXPECT_TRUE(Panel().BackButton()->Visible());

    auto names = ProjectFileNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"IMG_0002.JPG", "IMG_0003.JPG", "PXL_20230612_101500.jpg"}));
    // The damaged file is told, never counted as imported.
    ASSERT_TRUE(results.FailedFilesControl());
    EXPECT_TRUE(results.FailedFilesControl()->Visible());
    EXPECT_EQ(results.FailedFilesControl()->Title(), ImageFinderExecuteStep::kSomeImagesCouldNotBeImported);
    EXPECT_EQ(
        Listed(*results.FailedFilesControl()),
        (std::vector<std::string>{std::string("IMG_0005.jpg: ") + ImageFinderExecuteStep::kNotAPhotograph}));
    EXPECT_FALSE(results.SuccessPanel());
    // Two imported, one updated; the damaged file is not counted.
    EXPECT_TRUE(platform::RunEventsUntil(
        [&] { return std::find(imported.begin(), imported.end(), 3) != imported.end(); }, 5s));

    Next();
    EXPECT_TRUE(wizard->Closed()) << "Finish closes the wizard";
}

// A client's list names photographs the shoot does not hold: the review names them under the
// count, once each, whatever their letter case was typed; a list left empty names none.
TEST_F(ImageFinderWizard, TheReviewNamesTheListsNamesThatFoundNoFile) {
    const struct {
        const char* list;
        std::vector<std::string> found;
        const char* notFound; // nothing when the label stays hidden
    } cases[] = {
        {"img_0002\rIMG_0099.JPG, IMG_0003\rPXL_2024\rIMG_0099.JPG",
         {"IMG_0002.JPG", "IMG_0002.xmp", "IMG_0003.JPG"},
         "Not found: IMG_0099.JPG, PXL_2024"},
        {"IMG_0002, 0003", {"IMG_0002.JPG", "IMG_0002.xmp", "IMG_0003.JPG"}, nullptr},
        {"",
         {"IMG_0001.JPG", "IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG", "IMG_0004.JPG", "IMG_0005.jpg",
          "PXL_20230612_101500.jpg"},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Launch();
        Current<ImageFinderAction>().CopyRadioButton()->SetSelected(true);
        Next();
        Names(c.list);
        Folders(Shoot(), home.Root() / "Selects");
        EXPECT_EQ(Reviewed(), c.found);
        const auto& label = Current<ImageFinderReviewStep>().NamesNotFoundLabel();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->Visible(), c.notFound != nullptr);
        if (c.notFound) {
            EXPECT_EQ(label->Text(), c.notFound);
        }
        wizard->Close();
    }
}

TEST_F(ImageFinderWizard, RefusesClashingNamesAndAnEmptySelectionKeepingTheAction) {
    OpenProject("Studio");
    Launch();
    Current<ImageFinderAction>().AddRadioButton()->SetSelected(true);
    Next();
    Names("IMG_0001");
    Folders(Shoot());
    ASSERT_EQ(Reviewed(), (std::vector<std::string>{"IMG_0001.JPG", "IMG_0001.JPG"}));

    auto& review = Current<ImageFinderReviewStep>();
    Next();
    EXPECT_EQ(Messages().back(), ImageFinderReviewStep::KDuplicateFiles);
    EXPECT_EQ(Panel().CurrentStep()->Name(), "Review");

    const auto list = review.FileReviewList();
    for (const auto& item : list->Items())
        list->SelectItem(item);
    EXPECT_TRUE(review.ImageFinderDataObject().GetSelectedImages().empty());
    Next();
    EXPECT_EQ(Messages().back(), ImageFinderReviewStep::kNoActionBehavior);
    EXPECT_EQ(review.ImageFinderDataObject().Action(), Action::AddToProject) << "the choice stays";

    list->SelectItem(list->Items().front());
    dialogs->QueueAnswer(0);
    Next();
    EXPECT_EQ(Results().Name(), "Results");
    EXPECT_EQ(ProjectFileNames().size(), 1u);
}

TEST_F(ImageFinderWizard, MakesANewProjectFromTheFinds) {
    OpenProject("Studio");
    Launch();
    NameProject("Wedding", true);
    Next();
    Names("IMG_0004, PXL_");
    Folders(Shoot(), home.Documents() / "Projects");
    EXPECT_EQ(Reviewed().size(), 2u);
    Next();
    Results();

    ASSERT_TRUE(Projects().CurrentProject());
    EXPECT_EQ(Projects().CurrentProject()->Name, "Wedding");
    EXPECT_TRUE(fs::exists(home.Documents() / "Projects/Wedding.osd"));
    EXPECT_TRUE(fs::exists(home.Documents() / "Studio.osd")) << "the project open before is left alone";
    auto names = ProjectFileNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"IMG_0004.JPG", "PXL_20230612_101500.jpg"}));
    for (const auto& image : Projects().Images())
        EXPECT_EQ(image->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite) << image->FileName();
    EXPECT_EQ(Current<ImageFinderExecuteStep>().SuccessPanel()->Text(),
              ImageFinderExecuteStep::kFileImportSuccess);
}

TEST_F(ImageFinderWizard, NeverMakesAProjectOverAnotherOrOutsideTheChosenFolder) {
    Launch();
    EXPECT_FALSE(Current<ImageFinderAction>().AddRadioButton()->Enabled()) << "no project is open";
    EXPECT_FALSE(Current<ImageFinderAction>().FavoriteRadioButton()->Enabled());
    EXPECT_TRUE(Current<ImageFinderAction>().CreateProjectRadioButton()->Selected());

    for (const char* refused : {"", "<ENTER NEW PROJECT NAME>", "../Wedding", "a/b"}) {
        NameProject(refused, false);
        Next();
        EXPECT_EQ(Current<ImageFinderAction>().Name(), "Action") << refused;
    }
    NameProject("Wedding", false);
    Next();
    Names("PXL_");
    testsupport::WriteFile(home.Documents() / "Wedding.osd", "another project");
    Folders(Shoot(), home.Documents());
    EXPECT_EQ(Messages().back(), ProjectChoiceStep::KProjectNameExists);
    EXPECT_EQ(Current<ImageFinderSearchLocation>().Name(), "Location");
    EXPECT_EQ(testsupport::ReadFile(home.Documents() / "Wedding.osd"), "another project");
}

TEST_F(ImageFinderWizard, ClosingDuringTheImportDeletesOnlyTheProjectItMade) {
    OpenProject("Studio");
    Launch();
    NameProject("Wedding", false);
    Next();
    Names(".jpg");
    Folders(Shoot(), home.Documents() / "Projects");
    Reviewed();
    auto& review = Current<ImageFinderReviewStep>();
    const auto list = review.FileReviewList();
    list->SelectItem(list->Items().front()); // one of the two IMG_0001.JPG
    Next();
    ASSERT_TRUE(platform::RunEventsUntil(
        [&] { return Projects().CurrentProject() && Projects().CurrentProject()->Name == "Wedding"; }, 10s));
    Panel().ClosePressed(*Panel().CloseButton());
    EXPECT_TRUE(wizard->Closed());
    EXPECT_FALSE(fs::exists(home.Documents() / "Projects/Wedding.osd"));
    EXPECT_TRUE(fs::exists(home.Documents() / "Studio.osd"));
}

TEST_F(ImageFinderWizard, CopiesTheFindsFlatAndKeepingTheirFolders) {
    for (const bool structure : {false, true}) {
        SCOPED_TRACE(structure);
        const auto selects = home.Root() / (structure ? "Kept" : "Flat");
        fs::create_directories(selects);
        if (structure)
            testsupport::WriteFile(selects / "bodyB", "a file in the way of a folder");
        Launch();
        Current<ImageFinderAction>().CopyRadioButton()->SetSelected(true);
        Next();
        Names("IMG_0001\rnotes");
        Folders(Shoot(), selects, structure);
        // Copies take files of any type, and clashing names are no reason to stop.
        EXPECT_EQ(Reviewed(), (std::vector<std::string>{"IMG_0001.JPG", "IMG_0001.JPG", "notes.txt"}));
        Next();
        auto& results = Results();
        if (!structure) {
            EXPECT_EQ(FilesIn(selects),
                      (std::vector<std::string>{"IMG_0001.JPG", "IMG_0001_duplicate_1.JPG", "notes.txt"}));
            ASSERT_TRUE(results.SuccessPanel());
            EXPECT_TRUE(results.SuccessPanel()->Visible());
            EXPECT_NE(results.SuccessPanel()->Text().find(ImageFinderExecuteStep::kCopiedWithNewNameOne),
                      std::string::npos);
            // The two bodies' files of the fixture hold the same bytes: the second is the first again.
            EXPECT_NE(results.SuccessPanel()->Text().find(ImageFinderExecuteStep::kCopiedAgainOne),
                      std::string::npos);
            EXPECT_EQ(results.SuccessPanel()->Text().find(" are the very"), std::string::npos);
        } else {
            EXPECT_EQ(FilesIn(selects),
                      (std::vector<std::string>{"bodyA/IMG_0001.JPG", "bodyB", "notes.txt"}));
            ASSERT_TRUE(results.FailedFilesControl());
            EXPECT_TRUE(results.FailedFilesControl()->Visible());
            EXPECT_EQ(results.FailedFilesControl()->Bounds(), results.FileCopyStatusPanel()->Bounds())
                << "the list takes the progress panel's place";
            ASSERT_EQ(results.FailedFiles().size(), 1u);
            EXPECT_EQ(results.FailedFiles()[0].SourceFile.NativePath(), Shoot() / "bodyB/IMG_0001.JPG");
        }
        Next();
    }
}

TEST_F(ImageFinderWizard, MarksTheProjectsOwnMatchingImagesAsFavourites) {
    OpenProject("Studio", {"bodyA/IMG_0001.JPG", "bodyA/IMG_0002.JPG", "phone/PXL_20230612_101500.jpg"});
    std::vector<std::shared_ptr<EventObject>> flagsChanged;
    const auto token = std::make_shared<int>(0);
    app.EventManager().AddEventListener(
        EventListener(
            EventIds::kImageFlagsChanged, [&](const auto& e) { flagsChanged.push_back(e); }, token),
        false);
    Launch();
    Current<ImageFinderAction>().FavoriteRadioButton()->SetSelected(true);
    Next();
    Names("img_000");
    EXPECT_EQ(Reviewed(), (std::vector<std::string>{"IMG_0001.JPG", "IMG_0002.JPG"})) << "no folder asked";
    Next();
    auto& results = Results();
    EXPECT_EQ(results.SuccessPanel()->Text(), ImageFinderExecuteStep::kFileFavoriteSuccess);
    EXPECT_FALSE(results.FileCopyStatusPanel());
    for (const auto& image : Projects().Images())
        EXPECT_EQ(image->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite,
                  image->FileName().starts_with("IMG_"))
            << image->FileName();
    EXPECT_FALSE(flagsChanged.empty());

    // Saved: the records read again from the project's file say so too.
    const auto file = Projects().CurrentProject()->ProjectDbFile;
    ASSERT_TRUE(file);
    Projects().CloseProject();
    ASSERT_TRUE(Projects().Open(*file, false));
    int favourites = 0;
    for (const auto& image : Projects().Images())
        favourites += image->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
    EXPECT_EQ(favourites, 2);
}

// Two camera bodies both wrote IMG_0015.JPG, and the import added the second photograph beside the
// first as "IMG_0015 (2).JPG". The client's line names the camera's file: it finds both, and the
// review says that line found more than one.
TEST_F(ImageFinderWizard, AClientsLineFindsEveryPhotographThatCameInUnderItsCameraName) {
    OpenProject("Studio", {"bodyA/IMG_0003.JPG"});
    for (const auto& [body, colour] : {std::pair{"cardA", 0x2060C0u}, std::pair{"cardB", 0xC06020u}}) {
        testsupport::FixtureJpeg photo;
        photo.width = 96;
        photo.height = 64;
        photo.pixel = [fill = colour](int, int) { return fill; };
        const auto file = Shoot() / body / "IMG_0015.JPG";
        fs::create_directories(file.parent_path());
        testsupport::WriteFixtureJpeg(file, photo);
        ImportImageFiles({platform::FolderItem(file)},
                         static_cast<int>(GlobalDefs::EnumImportBehaviorType::AddAndUpdate), false, false);
    }
    ASSERT_EQ(ProjectFileNames(),
              (std::vector<std::string>{"IMG_0003.JPG", "IMG_0015.JPG", "IMG_0015 (2).JPG"}));

    Launch();
    Current<ImageFinderAction>().FavoriteRadioButton()->SetSelected(true);
    Next();
    Names("img_0015.jpg\rIMG_0003.JPG");
    EXPECT_EQ(Reviewed(), (std::vector<std::string>{"IMG_0003.JPG", "IMG_0015 (2).JPG", "IMG_0015.JPG"}));
    auto& review = Current<ImageFinderReviewStep>();
    EXPECT_FALSE(review.NamesNotFoundLabel()->Visible());
    const auto& several = review.NamesFoundSeveralLabel();
    ASSERT_TRUE(several);
    EXPECT_TRUE(several->Visible());
    EXPECT_EQ(several->Text(), "Names that found more than one file: img_0015.jpg (2 files)");
    EXPECT_EQ(several->Top(), review.ImagesFoundLabel()->Bounds().Bottom()) << "right under the count";

    Next();
    Results();
    for (const auto& image : Projects().Images())
        EXPECT_EQ(image->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite) << image->FileName();
}

// Two camera bodies both wrote IMG_0101.JPG to IMG_0112.JPG and the client's list names all twelve:
// the review's line of the names found twice says so in words no file name has, stays in its room
// beside the thumbnail button however long it is, ends in an ellipsis there, and shows whole as
// its tooltip.
TEST_F(ImageFinderWizard, ALongLineOfNamesFoundTwiceStaysClearOfTheThumbnailButton) {
    std::string list;
    std::string several;
    for (int n = 101; n <= 112; ++n) {
        const std::string name = "IMG_0" + std::to_string(n) + ".JPG";
        for (const char* body : {"bodyA", "bodyB"})
            fs::copy_file(Shoot() / "bodyA/IMG_0001.JPG", Shoot() / body / name);
        list += name + "\r";
        several += (several.empty() ? "" : ", ") + name + " (2 files)";
    }
    Launch();
    Current<ImageFinderAction>().CopyRadioButton()->SetSelected(true);
    Next();
    Names(list);
    Folders(Shoot(), home.Root() / "Selects");
    EXPECT_EQ(Reviewed().size(), 24u);
    auto& review = Current<ImageFinderReviewStep>();
    const auto& line = review.NamesFoundSeveralLabel();
    ASSERT_TRUE(line->Visible());
    const std::string whole = "Names that found more than one file: " + several;
    EXPECT_EQ(line->Text(), whole);
    EXPECT_LE(line->Bounds().Right(), review.VerifyImagesButton()->Left()) << "it runs under the button";
    EXPECT_TRUE(line->ShownText().ends_with(FlatUILabel::kEllipsis)) << line->ShownText();
    EXPECT_EQ(line->ToolTip(), whole);
}

TEST_F(ImageFinderWizard, ImagesNewProjectFromImagesOpensTheNewProjectVariantOverTheWindow) {
    MainMenuBar::Reset();
    app.SetMenuBar(MainMenuBar::Instance());
    app.AddMenuHandlers();
    const auto bar =
        std::make_shared<MainTopBar>(Projects(), SettingsManager::Instance(), MainTopBarServices());
    root->AddChild(bar);
    MainTopBar::SetInstance(bar);
    OpenProject("Smith wedding");

    EXPECT_TRUE(app.MenuBar()->Choose("ImagesNewProjectFromImages"));
    wizard = std::dynamic_pointer_cast<WizardBase>(root->FlatUI()->Children().back());
    ASSERT_TRUE(wizard) << "the wizard lies over the whole window";
    EXPECT_EQ(Panel().HeaderText(), "Create Project");
    Current<ImageFinderNewProjectAction>();
    EXPECT_EQ(Projects().CurrentProject()->Name, "Smith wedding") << "nothing is made before the wizard ends";
    MainTopBar::SetInstance(nullptr);
    MainMenuBar::Reset();
}

TEST_F(ImageFinderWizard, TheNewProjectVariantMakesAnEmptyProjectWithoutSearching) {
    Launch(true);
    EXPECT_EQ(Panel().HeaderText(), "Create Project");
    auto& action = Current<ImageFinderNewProjectAction>();
    action.CreateEmptyRadioButton()->SetSelected(true);
    EXPECT_FALSE(action.MarkAsFavoritesCheckbox()->Visible());
    // The blanks typed around the name stay out of the project's file name.
    Type(*action.ProjectNameInputControl(), " Portraits ");
    Next();
    auto& location = Current<ImageFinderSearchLocation>();
    EXPECT_FALSE(location.SourceFolderControl()->Visible());
    EXPECT_FALSE(Panel().AllowBacktracking());
    location.DestinationFolderControl()->SetFolder(platform::FolderItem(home.Documents()));
    Next();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return wizard->Closed(); }, 10s));
    EXPECT_TRUE(fs::exists(home.Documents() / "Portraits.osd"));
    ASSERT_TRUE(Projects().CurrentProject());
    EXPECT_EQ(Projects().CurrentProject()->Name, "Portraits");
    EXPECT_TRUE(Projects().Images().empty());
}

} // namespace
