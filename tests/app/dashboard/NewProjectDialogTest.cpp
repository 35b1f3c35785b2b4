// The new-project dialog: the checks of its view model in their order, the panel that binds the
// fields to it, and the dialogs the project manager asks for.
#include "app/dashboard/NewProjectDialog.h"
#include "app/dashboard/CreateFilePanel.h"
#include "app/dashboard/NewProjectViewModel.h"
#include "core/events/EventManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelServices.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/SurfaceHost.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/FolderSelector.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class NewProjectDialogTest : public testing::Test {
protected:
    NewProjectDialogTest() {
        ProjectModelServices::Register(
            [](PersistenceManager& engine) { return std::make_shared<ProjectItem>(engine); });
        fs::create_directories(Shoots());
    }
    ~NewProjectDialogTest() override { ProjectModelServices::Unregister(); }

    fs::path Shoots() const { return home.Documents() / "Shoots"; }
    fs::path V6Folder() const { return home.Documents() / "OrvixSoftware/OrvixZudodadu/Projects"; }
    static void Touch(const fs::path& file) { std::ofstream(file) << "old project"; }

    std::shared_ptr<NewProjectViewModel> Model(const std::string& name, const fs::path& folder) {
        auto model = std::make_shared<NewProjectViewModel>();
        model->SetFileName(name);
        model->SetFolder(platform::FolderItem(folder));
        return model;
    }

    testsupport::TempHome home;
    testsupport::TestApplication application;
    testsupport::ScopedDialogs dialogs;
    testsupport::FreshAppDatabase database;
    testsupport::FreshSingletons singletons;
};

} // namespace

TEST_F(NewProjectDialogTest, ANameOrFolderThatCannotHoldAProjectIsRefusedWithoutAQuestion) {
    struct Case {
        std::string name;
        bool withFolder;
        const char* message;
    };
    const std::string invalidName = "cannot be used as a project name";
    for (const auto& c :
         {Case{"", true, NewProjectViewModel::kInvalidNameOrDestination},
          Case{"   ", true, NewProjectViewModel::kInvalidNameOrDestination},
          Case{"Wedding", false, NewProjectViewModel::kInvalidNameOrDestination}, Case{".osd", true, nullptr},
          Case{".OSD.osd", true, nullptr}, Case{"../Wedding", true, nullptr}}) {
        NewProjectViewModel model;
        model.SetFileName(c.name);
        model.SetFolder(c.withFolder ? std::optional(platform::FolderItem(Shoots())) : std::nullopt);
        EXPECT_FALSE(model.Validate()) << c.name;
        if (c.message)
            EXPECT_EQ(model.GetLastError(), c.message) << c.name;
        else
            EXPECT_NE(model.GetLastError().find(invalidName), std::string::npos) << c.name;
    }
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(NewProjectDialogTest, TheEarlierVersionsFolderItselfIsRefusedAndNeverCreated) {
    auto model = Model("Wedding", V6Folder());
    EXPECT_FALSE(model->Validate());
    EXPECT_EQ(model->GetLastError(),
              "To avoid conflicts with projects created for Orvix Vuzedido V6, please choose a different "
              "directory.\n\n" +
                  V6Folder().string() + " is reserved for V6 projects.");
    EXPECT_FALSE(fs::exists(V6Folder())) << "checking creates no folder";

    model->SetFolder(platform::FolderItem(V6Folder().string() + "/"));
    EXPECT_FALSE(model->Validate()) << "a trailing separator names the same folder";
    fs::create_directories(V6Folder() / "Clients");
    model->SetFolder(platform::FolderItem(V6Folder() / "Clients"));
    EXPECT_TRUE(model->Validate()) << "a folder inside it may be used";
    EXPECT_EQ(model->GetLastError(), "");
}

TEST_F(NewProjectDialogTest, AnExistingFileIsReplacedOnlyWithConsentAndNeverTheOpenProject) {
    Touch(Shoots() / "Wedding.osd");
    auto model = Model("Wedding.OSD", Shoots());
    // Return: Cancel, the first answer.
    EXPECT_FALSE(model->Validate());
    EXPECT_EQ(model->GetLastError(), NewProjectViewModel::kNewProjectCancelled);
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, "A file by the name of Wedding.osd already exists in the "
                                                  "destination folder.  Do you want to overwrite it?");
    EXPECT_EQ(dialogs->ShownDialogs()[0].explanation, NewProjectViewModel::kOverwriteExplanation);
    EXPECT_EQ(dialogs->ShownDialogs()[0].buttons, (std::vector<std::string>{"Cancel", "Replace"}));

    dialogs->QueueAnswer(1); // Replace
    EXPECT_TRUE(model->Validate());
    EXPECT_EQ(model->GetLastError(), "");
    EXPECT_TRUE(fs::exists(Shoots() / "Wedding.osd")) << "validating deletes nothing";

    // The open project: asked first, then refused. A project of that name elsewhere is no clash.
    auto open = std::make_shared<Project>(PersistenceManager::Instance(), "Smith.osd");
    open->ProjectDbFile = platform::FolderItem(Shoots() / "Smith.osd");
    Touch(open->ProjectDbFile->NativePath());
    ProjectManager::Instance().SetCurrentProject(open);
    auto same = Model("Smith", Shoots());
    dialogs->QueueAnswer(1);
    EXPECT_FALSE(same->Validate());
    EXPECT_EQ(same->GetLastError(),
              "Smith.osd is currently in use and cannot be overwritten to create a new project.");
    fs::create_directories(home.Documents() / "Other");
    EXPECT_TRUE(Model("smith", home.Documents() / "Other")->Validate());
    EXPECT_EQ(dialogs->ShownDialogs().size(), 3u);
}

TEST_F(NewProjectDialogTest, TheFolderOfTheLastProjectIsWhereTheNextDialogStarts) {
    EXPECT_EQ(NewProjectViewModel().Folder()->NativePath(), home.Documents());
    NewProjectViewModel none;
    none.SetFolder(std::nullopt);
    none.SetDefaultFileLocation();
    EXPECT_TRUE(SettingsManager::Instance().GetPreference(NewProjectViewModel::kLocationKey).IsNil());

    Model("Wedding", Shoots())->SetDefaultFileLocation();
    EXPECT_EQ(NewProjectViewModel().Folder()->NativePath(), Shoots());
    fs::remove_all(Shoots());
    EXPECT_EQ(NewProjectViewModel().Folder()->NativePath(), home.Documents())
        << "a vanished folder is forgotten";
}

TEST_F(NewProjectDialogTest, OkClosesOnlyOnceTheViewModelAcceptsAndThenRemembersTheFolder) {
    auto model = Model("", Shoots());
    const auto panel = std::make_shared<CreateFilePanel>(model);
    EXPECT_EQ(panel->Folder()->NativePath(), Shoots()) << "the row starts in the view model's folder";
    int closeRequests = 0;
    panel->CloseRequest().Add([&](FlatUIDialogPanelBase&) { ++closeRequests; });
    v7Controls::Button& ok = *panel->OkButton();

    panel->OkButtonPressed(ok);
    EXPECT_EQ(closeRequests, 0);
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, NewProjectViewModel::kInvalidNameOrDestination);

    // Every edit reaches the view model, so OK validates what is typed.
    panel->InputTextBox()->TextChanged().Raise(*panel->InputTextBox(), "Wedding");
    EXPECT_EQ(model->FileName(), "Wedding");
    panel->OkButtonPressed(ok);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_TRUE(panel->Result());
    EXPECT_EQ(SettingsManager::Instance().GetPreference(NewProjectViewModel::kLocationKey).ToText(),
              Shoots().string());
}

// A blank typed after the name (or before it) is not kept in the project's file name.
TEST_F(NewProjectDialogTest, TheProjectFileIsNamedWithoutTheBlanksTypedAroundTheName) {
    auto model = Model("", Shoots());
    const auto panel = std::make_shared<CreateFilePanel>(model);
    panel->InputTextBox()->TextChanged().Raise(*panel->InputTextBox(), " \u0141ukasz & Ana ");
    panel->OkButtonPressed(*panel->OkButton());
    ASSERT_TRUE(panel->Result());
    EXPECT_EQ(model->FileName(), "\u0141ukasz & Ana");

    auto& projects = ProjectManager::Instance();
    projects.Shell().AskNewProject = [&] {
        return std::optional<ProjectManager::NewProjectChoice>({model->FileName(), *model->Folder()});
    };
    EventManager bus;
    ASSERT_TRUE(projects.NewProject());
    EXPECT_TRUE(fs::exists(Shoots() / "\u0141ukasz & Ana.osd"));
    EXPECT_FALSE(fs::exists(Shoots() / " \u0141ukasz & Ana .osd"));
    projects.CloseProject();
}

TEST_F(NewProjectDialogTest, TheNameFieldTakesTheKeysReturnConfirmsAndEscapeCancels) {
    struct Case {
        std::string closing;
        bool result;
    } const cases[] = {{"\r", true},
                       {std::string(1, platform::KeyCodes::kEnter), true},
                       {std::string(1, platform::KeyCodes::kEscape), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.closing[0]));
        const auto panel = std::make_shared<CreateFilePanel>(Model("", Shoots()));
        const auto holder = std::make_shared<FlatUIObject>();
        holder->AddChild(panel);
        EXPECT_TRUE(panel->InputTextBox()->HasFocus());
        int closeRequests = 0;
        panel->CloseRequest().Add([&](FlatUIDialogPanelBase&) { ++closeRequests; });
        for (const char key : std::string("Wedding"))
            holder->KeyDown({std::string(1, key), {}});
        EXPECT_EQ(panel->ViewModel()->FileName(), "Wedding");
        EXPECT_TRUE(holder->KeyDown({c.closing, {}}));
        EXPECT_EQ(closeRequests, 1);
        EXPECT_EQ(panel->Result(), c.result);
    }
}

TEST_F(NewProjectDialogTest, AFolderChosenInTheRowReachesTheViewModelAtOkAndACancelledChooserKeepsIt) {
    auto model = Model("Wedding", Shoots());
    const auto panel = std::make_shared<CreateFilePanel>(model);
    fs::create_directories(home.Documents() / "Chosen");
    dialogs->QueueFile((home.Documents() / "Chosen").string());
    panel->FolderSelector()->HandleBrowseButtonClicked(*panel->FolderSelector()->BrowseButton());
    dialogs->QueueFile(std::nullopt);
    panel->FolderSelector()->HandleBrowseButtonClicked(*panel->FolderSelector()->BrowseButton());
    EXPECT_EQ(model->Folder()->NativePath(), Shoots()) << "not before OK";
    panel->OkButtonPressed(*panel->OkButton());
    EXPECT_EQ(model->Folder()->NativePath(), home.Documents() / "Chosen");
}

TEST_F(NewProjectDialogTest, TheImportFlowPrefillsTheNameAndCancelLeavesEverything) {
    const auto panel = std::make_shared<CreateFilePanel>(Model("", Shoots()));
    panel->SetFileName("Smith v7 Upgrade");
    EXPECT_EQ(panel->InputTextBox()->Text(), "Smith v7 Upgrade");
    EXPECT_EQ(panel->ViewModel()->FileName(), "Smith v7 Upgrade");
    panel->CancelButtonPressed(*panel->CancelButton());
    EXPECT_FALSE(panel->Result());
    EXPECT_TRUE(SettingsManager::Instance().GetPreference(NewProjectViewModel::kLocationKey).IsNil());
}

TEST_F(NewProjectDialogTest, WithoutAScreenTheDialogAnswersCancelled) {
    EXPECT_EQ(NewProjectDialog::AskNewProject(), std::nullopt);
    EXPECT_EQ(NewProjectDialog::AskImportDestination({platform::FolderItem(Shoots()), "Smith v7 Upgrade"},
                                                     "IMPORT V6 PROJECT"),
              std::nullopt);
}

// A first start whose home has no Documents folder: the window proposes it all the same, and the
// new project is made there, the folder with it; a folder that cannot be made is named with why.
TEST_F(NewProjectDialogTest, ANewProjectGoesIntoTheFolderTheWindowProposesThoughItIsNotThereYet) {
    fs::remove_all(home.Documents());
    const auto model = std::make_shared<NewProjectViewModel>();
    ASSERT_TRUE(model->Folder());
    EXPECT_EQ(model->Folder()->NativePath(), home.Documents());
    model->SetFileName("Wedding");
    ASSERT_TRUE(model->Validate()) << model->GetLastError();

    auto& projects = ProjectManager::Instance();
    projects.Shell().AskNewProject = [&] {
        return std::optional<ProjectManager::NewProjectChoice>({model->FileName(), *model->Folder()});
    };
    EventManager bus;
    EXPECT_TRUE(projects.NewProject());
    EXPECT_TRUE(fs::exists(home.Documents() / "Wedding.osd"));
    EXPECT_TRUE(dialogs->ShownDialogs().empty()) << dialogs->ShownDialogs().front().explanation;
    projects.CloseProject();

    const auto inTheWay = home.Root() / "notes.txt";
    testsupport::WriteFile(inTheWay, "Ceremony at four.\n");
    model->SetFolder(platform::FolderItem(inTheWay / "Shoots"));
    EXPECT_FALSE(projects.NewProject());
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    const auto said = dialogs->ShownDialogs().front().message;
    EXPECT_NE(said.find("The folder " + (inTheWay / "Shoots").string() + " cannot be made"),
              std::string::npos)
        << said;
}
