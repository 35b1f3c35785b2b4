// The main top bar's new-sub-project and ordering flows: collages and branders named through the
// prompt and made unique, blank names refused, albums and galleries through their wizards (a
// wizard the application did not register is a fault of its wiring, never a message to the user),
// and the checks an order passes before its wizard opens.
#include "modules/framework/MainTopBar.h"

#include "core/events/EventManager.h"
#include "core/types/FException.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "platform/GuiSession.h"
#include "support/FakeRoot.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = GlobalDefs::EnumSubProjects;

class MainTopBarSubProjects : public testing::Test {
protected:
    MainTopBarSubProjects() {
        platform::EnsureGuiApplication();
        RegisterProjectModel();
        DatabaseManager::Instance();
        root->AddChild(bar);
        std::filesystem::create_directories(home.Documents());
        auto project = std::make_shared<Project>(PersistenceManager::Instance(), "Smith wedding");
        project->ProjectDbFile = platform::FolderItem(home.Documents() / "Smith wedding.osd");
        project->Save(SaveFlags::None);
        projects.SetCurrentProject(project);
        services.AskName = [this](const std::string& prompt) {
            prompts.push_back(prompt);
            auto name = names.empty() ? std::nullopt : names.front();
            if (!names.empty())
                names.pop_front();
            return name;
        };
        services.IsOnline = [this] { return online; };
        services.HasDirectLab = [this](Kind kind) {
            return kind == Kind::Gallery ? directWallArtLab : directAlbumLab;
        };
        services.GetOrderState = [this](const std::string&) {
            const auto state = states.front();
            if (states.size() > 1)
                states.pop_front();
            return state;
        };
        bar->SetServices(services);
    }

    void Request(Kind kind) {
        bus.FireEvent(std::make_shared<NewProjectSubItemRequestedEvent>(kind, nullptr));
    }
    std::vector<std::string> Names(Kind kind) {
        std::vector<std::string> result;
        for (const auto& item : projects.SubProjectList().Map()[static_cast<std::int32_t>(kind)])
            result.push_back(item->Name);
        return result;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> result;
        for (const auto& shown : dialogs->ShownDialogs())
            result.push_back(shown.message);
        return result;
    }
    // An album of the Orvix Direct catalogue, current.
    void OpenDirectAlbum() {
        projects.AddSubProject(Kind::Album, "");
        auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
        size->Direct = true;
        projects.CurrentAlbum()->SetPrintSize(size);
    }
    // The album wizard registered: it records how it was opened and keeps its finish.
    void RegisterAlbumWizard() {
        services.OpenAlbumWizard = [this](FlatUIObject& host, const std::shared_ptr<ProjectItem>& album,
                                          bool direct, MainTopBar::AlbumWizardFinished finished) {
            wizardHost = &host;
            wizardAlbum = album;
            wizardDirect = direct;
            finishAlbum = std::move(finished);
        };
        services.ApplyAlbumWizard = [](ProjectItem& album, const MainTopBar::AlbumWizardResult& result) {
            album.Name = result.Name;
        };
        bar->SetServices(services);
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::FreshSingletons singletons;
    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = testsupport::RootOverFakeHost(1200, 800);
    // A fresh project manager, which the bar works on.
    ProjectManager& projects = (ProjectManager::Reset(), ProjectManager::Instance());
    std::shared_ptr<MainTopBar> bar = std::make_shared<MainTopBar>(projects, projects.Settings());
    MainTopBar::Services services;
    std::deque<std::optional<std::string>> names;
    std::vector<std::string> prompts;
    bool online = true;
    bool directAlbumLab = true;
    bool directWallArtLab = true;
    std::deque<ProjectItemOrderState> states{ProjectItemOrderState::NotOrdered};
    FlatUIObject* wizardHost = nullptr;
    std::shared_ptr<ProjectItem> wizardAlbum;
    bool wizardDirect = false;
    MainTopBar::AlbumWizardFinished finishAlbum;
};

// The blanks typed around a name are left off: "Blog " is the first collage's name again.
TEST_F(MainTopBarSubProjects, CollagesAndBrandersAreNamedByThePromptAndMadeUnique) {
    names = {"Blog", "Blog ", "\tLooks "};
    Request(Kind::BlogCollage);
    Request(Kind::BlogCollage);
    Request(Kind::ImageBrander);
    EXPECT_EQ(prompts,
              (std::vector<std::string>{"Enter name for new Blog Collage", "Enter name for new Blog Collage",
                                        "Enter name for new Image Brander"}));
    const auto collages = Names(Kind::BlogCollage);
    ASSERT_EQ(collages.size(), 2u);
    EXPECT_EQ(collages[0], "Blog");
    EXPECT_NE(collages[1], "Blog");
    EXPECT_EQ(Names(Kind::ImageBrander), (std::vector<std::string>{"Looks"}));
    EXPECT_EQ(projects.CurrentBrander()->Name, "Looks") << "the new sub-project is opened";
}

TEST_F(MainTopBarSubProjects, ABlankNameIsAskedAgainAndACancelledPromptAddsNothing) {
    names = {"  ", std::nullopt};
    Request(Kind::BlogCollage);
    EXPECT_EQ(prompts.size(), 2u);
    EXPECT_EQ(Messages(), (std::vector<std::string>{MainTopBar::kNameRequired}));
    EXPECT_TRUE(Names(Kind::BlogCollage).empty());
    names = {"", "Spring"};
    Request(Kind::ImageBrander);
    EXPECT_EQ(Names(Kind::ImageBrander), (std::vector<std::string>{"Spring"}));
}

// The open album was deleted, then the project closed: opened again, the project opens none of
// its sub-projects, and shows the page inviting to choose a module rather than an empty screen.
TEST_F(MainTopBarSubProjects, AProjectWhoseRememberedSubProjectIsGoneShowsThePageToChooseAModule) {
    names = {"Blog"};
    Request(Kind::BlogCollage);
    projects.AddSubProject(Kind::Album, "Smith");
    const auto deleted = projects.CurrentAlbum();
    projects.Settings().SetLastUsedSubproject(projects.CurrentProject()->Id(), deleted->Id());
    projects.DeleteSubProject(deleted);
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::ProjectHome);
    bus.FireEvent(std::make_shared<ProjectLoadedEvent>(projects.CurrentProject()));
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::GetStarted);
    EXPECT_EQ(projects.SubProjectList().Current(), nullptr);
}

TEST_F(MainTopBarSubProjects, WithoutAnOpenProjectNothingIsCreated) {
    projects.SetCurrentProject<Project>(nullptr);
    names = {"Blog"};
    Request(Kind::BlogCollage);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(Messages(), (std::vector<std::string>{MainTopBar::kNoActiveProject}));
}

TEST_F(MainTopBarSubProjects, ACommandWhoseWizardWasNotRegisteredFailsLoudlyAndMakesNothing) {
    OpenDirectAlbum();
    const std::vector<std::pair<std::string, std::function<void()>>> commands = {
        {"new album", [&] { Request(Kind::Album); }},
        {"new gallery", [&] { Request(Kind::Gallery); }},
        {"album size", [&] { bar->HandleCreateAlbum(false); }},
        {"gallery lab", [&] { bar->HandleCreateGallery(false); }},
        {"album order", [&] { bar->HandleDirectAlbumOrder(); }},
        {"image finder", [&] { bar->LaunchImageFinder(false); }},
        {"new project from images", [&] { bar->LaunchImageFinder(true); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        EXPECT_THROW(command(), FException);
    }
    EXPECT_EQ(Names(Kind::Album).size(), 1u) << "no album of a standard size made in the wizard's place";
    EXPECT_TRUE(Names(Kind::Gallery).empty()) << "no gallery named in the wizard's place";
    EXPECT_TRUE(Messages().empty()) << "nothing said to the user in the wizard's place";
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(services.Missing(),
              (std::vector<std::string>{"OpenAlbumWizard", "ApplyAlbumWizard", "OpenGalleryWizard",
                                        "IsDirectGallery", "OpenAlbumOrderWizard", "OpenGalleryOrderWizard",
                                        "OpenImageFinder"}));
}

TEST_F(MainTopBarSubProjects, TheAlbumWizardMakesANewAlbumOverTheWholeWindow) {
    RegisterAlbumWizard();
    Request(Kind::Album);
    EXPECT_EQ(wizardHost, root->FlatUI().get());
    EXPECT_FALSE(wizardAlbum);
    ASSERT_TRUE(finishAlbum);
    finishAlbum({nullptr, nullptr, "", "Without size"});
    EXPECT_TRUE(Names(Kind::Album).empty()) << "a wizard without a page size adds nothing";
    finishAlbum({std::make_shared<PrintSize>(PersistenceManager::Instance()), nullptr, "", "Smith"});
    EXPECT_EQ(Names(Kind::Album), (std::vector<std::string>{"Smith"}));
    EXPECT_EQ(projects.CurrentAlbum()->Name, "Smith");
}

TEST_F(MainTopBarSubProjects, EditingWithNoCurrentAlbumMakesANewAlbumInsteadOfLosingTheChoices) {
    RegisterAlbumWizard();
    bar->HandleCreateAlbum(false);
    ASSERT_TRUE(finishAlbum);
    finishAlbum({std::make_shared<PrintSize>(PersistenceManager::Instance()), nullptr, "", "Jones"});
    EXPECT_EQ(Names(Kind::Album), (std::vector<std::string>{"Jones"}));
}

TEST_F(MainTopBarSubProjects, AWizardFinishingAfterTheProjectClosedAddsNothing) {
    RegisterAlbumWizard();
    Request(Kind::Album);
    projects.SetCurrentProject<Project>(nullptr);
    finishAlbum({std::make_shared<PrintSize>(PersistenceManager::Instance()), nullptr, "", "Late"});
    EXPECT_EQ(Messages(), (std::vector<std::string>{MainTopBar::kNoActiveProject}));
}

TEST_F(MainTopBarSubProjects, NoAlbumWizardOpensWithoutAProjectToTakeTheAlbum) {
    RegisterAlbumWizard();
    projects.SetCurrentProject<Project>(nullptr);
    bar->HandleCreateAlbum(false);
    EXPECT_FALSE(finishAlbum);
    EXPECT_EQ(Messages(), (std::vector<std::string>{MainTopBar::kNoActiveProject}));
}

TEST_F(MainTopBarSubProjects, OrderingACollageOnlySavesTheProject) {
    names = {"Blog"};
    Request(Kind::BlogCollage);
    bar->HandleDirectOrder();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainTopBarSubProjects, AnAlbumOutsideTheCatalogueIsOfferedTheWizardBeforeAnyServiceCheck) {
    RegisterAlbumWizard();
    projects.AddSubProject(Kind::Album, "");
    online = false;
    dialogs->QueueAnswer(0);
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages(), (std::vector<std::string>{MainTopBar::kNotADirectOrder}));
    EXPECT_TRUE(wizardDirect) << "the wizard makes it an Orvix Direct album";
    EXPECT_EQ(wizardAlbum, projects.CurrentAlbum());
}

TEST_F(MainTopBarSubProjects, NothingIsOfferedToBeReformattedWhileNoPartnerLabIsKnown) {
    RegisterAlbumWizard();
    bool galleryWizard = false;
    services.IsDirectGallery = [](const ProjectItem&) { return false; };
    services.OpenGalleryWizard = [&](FlatUIObject&, const std::shared_ptr<ProjectItem>&, bool,
                                     MainTopBar::GalleryWizardFinished) { galleryWizard = true; };
    bar->SetServices(services);
    directAlbumLab = false;
    directWallArtLab = false;
    projects.AddSubProject(Kind::Album, "");
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages(), (std::vector<std::string>{MainTopBar::kNoDirectLabForAlbum}));
    EXPECT_FALSE(wizardAlbum) << "no wizard that could only empty the album";

    projects.AddSubProject(Kind::Gallery, "Living room");
    dialogs->QueueAnswer(0);
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages().back(), MainTopBar::kNoDirectLabForGallery);
    EXPECT_FALSE(galleryWizard);

    // A partner lab for wall art only: the gallery is offered, the album still is not.
    directWallArtLab = true;
    dialogs->QueueAnswer(0);
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages().back(), MainTopBar::kNotADirectGalleryOrder);
    EXPECT_TRUE(galleryWizard);
}

TEST_F(MainTopBarSubProjects, TheOrderChecksTheServiceAndEarlierOrdersBeforeItsWizard) {
    int ordered = 0;
    services.OpenAlbumOrderWizard = [&](FlatUIObject&) { ++ordered; };
    bar->SetServices(services);
    OpenDirectAlbum();

    online = false;
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages().back(), MainTopBar::kUnableToConnect);
    online = true;

    bar->HandleDirectOrder();
    EXPECT_EQ(ordered, 1) << "no earlier order: no question";

    states = {ProjectItemOrderState::NotSubmitted};
    dialogs->QueueAnswer(0);
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages().back(), MainTopBar::kOrdersCreatedForAlbum);
    EXPECT_EQ(dialogs->ShownDialogs().back().buttons.front(), MainTopBar::kOrderButtonText);
    EXPECT_EQ(ordered, 2);

    states = {ProjectItemOrderState::Submitted};
    dialogs->QueueAnswer(1);
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages().back(), MainTopBar::kOrdersExistForAlbum);
    EXPECT_EQ(ordered, 2) << "cancelled";
}

TEST_F(MainTopBarSubProjects, AnUnreadableOrderStateIsNeverTakenForNotSubmitted) {
    int ordered = 0;
    services.OpenAlbumOrderWizard = [&](FlatUIObject&) { ++ordered; };
    bar->SetServices(services);
    OpenDirectAlbum();
    states = {ProjectItemOrderState::Unknown, ProjectItemOrderState::Submitted};
    dialogs->QueueAnswer(1); // retry
    dialogs->QueueAnswer(0); // submit a new order
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{MainTopBar::kOrderStateUnknown, MainTopBar::kOrdersExistForAlbum}));
    EXPECT_EQ(ordered, 1);

    states = {ProjectItemOrderState::Unknown};
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages().back(), MainTopBar::kOrderStateUnknown);
    EXPECT_EQ(ordered, 1) << "cancel is the default answer";
}

TEST_F(MainTopBarSubProjects, AGalleryOrderSpeaksOfTheGallery) {
    std::shared_ptr<ProjectItem> ordered;
    services.IsDirectGallery = [](const ProjectItem&) { return true; };
    services.OpenGalleryOrderWizard = [&](FlatUIObject&, const std::shared_ptr<ProjectItem>& g) {
        ordered = g;
    };
    bar->SetServices(services);
    projects.AddSubProject(Kind::Gallery, "Living room");
    ASSERT_EQ(Names(Kind::Gallery), (std::vector<std::string>{"Living room"}));
    states = {ProjectItemOrderState::NotSubmitted};
    dialogs->QueueAnswer(0);
    bar->HandleDirectOrder();
    EXPECT_EQ(Messages().back(), MainTopBar::kOrdersCreatedForGallery);
    EXPECT_EQ(ordered, projects.CurrentGallery());
}

} // namespace
