// Every screen of the program walked by Tab as a photographer walks it, through its window's
// root: each input control it shows is reached once in a round, with its ring, no stop goes
// unmarked, and Shift+Tab goes back the way Tab came. The screens come from one table: every step
// of the wizards, the export panels, the option dialogs and the main window's views.
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "app/App.h"
#include "app/ExportPanelServices.h"
#include "app/GalleryServices.h"
#include "app/ShowAndShareServices.h"
#include "app/WizardServices.h"
#include "app/dashboard/DashboardWindow.h"
#include "app/dashboard/InputWindow.h"
#include "app/dashboard/RecentProjects.h"
#include "app/finder/ImageFinderWizardFactory.h"
#include "app/mainwindow/MainFrame.h"
#include "export/album/ExportOptionsWindow.h"
#include "images/browser/ImageViewHostWindow.h"
#include "images/finder/ImageFinderData.h"
#include "images/grid/ImageGridControl.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "modules/wizard/WizardBase.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "modules/wizard/WizardStepBase.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "platform/FolderItem.h"
#include "platform/SurfaceHost.h"
#include "support/AppFixture.h"
#include "support/CameraPhotos.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshAppDatabase.h"
#include "support/KeyboardWalk.h"
#include "support/ProgramWizards.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/FlatUIDialogWindow.h"
#include "ui/dialogs/FlatUIInputPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Keys = platform::KeyCodes;

class EveryScreenByTab : public testsupport::RegisteredAppTest {
protected:
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = [] {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1600, 1000};
        return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }();

    bool Key(char key, platform::ModifierKeys held = {}) {
        return root->Event_KeyDown({std::string(1, key), held});
    }
    void Keys(const std::string& keys) {
        for (const char key : keys)
            Key(key);
    }
    std::shared_ptr<WizardBase> Wizard() const {
        return std::dynamic_pointer_cast<WizardBase>(root->FlatUI()->Children().back());
    }
    std::string StepName() const {
        const auto wizard = Wizard();
        const auto step = wizard ? wizard->MainPanel()->CurrentStep() : nullptr;
        return step ? step->Name() : std::string("(none)");
    }
    void Walk(const std::string& screen) {
        const auto walk = testsupport::WalkByTab(*root);
        EXPECT_TRUE(walk.faults.empty()) << screen << ":" << walk.Faults();
        if (!walk.faults.empty())
            for (const auto& stop : walk.stops)
                std::printf("  stop %s\n", testsupport::Described(*stop).c_str());
        EXPECT_FALSE(walk.stops.empty()) << screen << ": no stop";
    }
};

// Every step of the new-album wizard, for a lab's size and for a custom size in millimetres.
TEST_F(EveryScreenByTab, TheNewAlbumWizard) {
    const auto topBar = MainTopBarServices();
    struct Path {
        const char* name;
        // The keys on each step before it is walked; Return then goes on to the next.
        std::vector<std::string> keys;
    };
    const std::vector<Path> paths{
        {"a lab's size", {"", "\x1f", "\x1f", "\x1f", "", ""}},
        {"a custom size", {"\x1f", "\t300\t200\t300\t\x1f\x1f\r", "", ""}},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        topBar.OpenAlbumWizard(*root->FlatUI(), nullptr, false, {});
        ASSERT_TRUE(Wizard());
        for (const auto& keys : path.keys) {
            Keys(keys);
            std::printf("walking %s\n", StepName().c_str());
            if (const auto f = root->FlatUI()->FocusedObject())
                std::printf("focused %s\n", testsupport::Described(*f).c_str());
            Walk(StepName());
            Key(Keys::kReturn);
        }
        Wizard()->Close();
    }
}

// The other wizards, each step as the keys reach it: Return goes on where it can.
TEST_F(EveryScreenByTab, TheOtherWizards) {
    testsupport::ProgramWizards wizards(*root->FlatUI());
    for (const auto& [name, open] : wizards.Others()) {
        SCOPED_TRACE(name);
        open();
        const auto wizard = Wizard();
        ASSERT_TRUE(wizard);
        std::string last;
        for (int step = 0; step < 8 && !wizard->Closed() && StepName() != last; ++step) {
            last = StepName();
            std::printf("walking %s: %s\n", name, last.c_str());
            Walk(std::string(name) + ", " + last);
            dialogs->QueueAnswer(0);
            Key(Keys::kReturn);
            dialogs->DropQueued();
        }
        if (!wizard->Closed())
            wizard->Close();
    }
}

// The main window with a project of a few photographs and one sub-project of each kind, each
// module shown in turn.
class MainWindowByTab : public testsupport::AppWindowTest {
protected:
    MainWindowByTab() {
        const auto frame = MainFrame::Instance();
        testsupport::ProcessDesktopEventsUntil(
            [&] { return frame->FlatUI()->FlatUI()->Width() == frame->ContentSize().Width; });
    }

    void OpenProject() {
        auto& projects = ProjectManager::Instance();
        std::filesystem::create_directories(home.Documents());
        projects.AddProject("Smith", platform::FolderItem(home.Documents() / "Smith.osd"));
        for (int i = 0; i < 4; ++i)
            testsupport::CameraPhoto(home.Documents() / "Shoot", "A", "IMG_000" + std::to_string(i) + ".JPG",
                                     0x3060A0 + 0x101010 * static_cast<std::uint32_t>(i), 600, 400);
    }

    FlatUIRoot::FlatUIRoot& Root() const { return *MainFrame::Instance()->FlatUI(); }
    bool Key(char key, platform::ModifierKeys held = {}) {
        return Root().Event_KeyDown({std::string(1, key), held});
    }
    // A sub-project made as its wizard or name prompt makes it, and opened.
    void Add(GlobalDefs::EnumSubProjects kind, const std::string& name) {
        auto& projects = ProjectManager::Instance();
        const auto item = projects.SubProjectList().Make(kind, Guid(), name);
        // An album has its size and spreads from its wizard.
        if (const auto album = std::dynamic_pointer_cast<Album>(item)) {
            auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
            size->SetDpi(30);
            size->SetWidth(12);
            size->SetHeight(6);
            album->SetPrintSize(size);
            for (int i = 0; i < 4; ++i)
                album->InsertPage(album->Pages.size(),
                                  std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id()));
            album->SetPageIndexProperties();
        }
        projects.AddSubProject(item);
    }
    void Show(GlobalDefs::EnumModuleView module) {
        ModuleManager::Instance().IsolateModule(module);
        testsupport::ProcessDesktopEvents();
    }
    void Walk(const std::string& screen, const testsupport::LeftOutOfTheKeyboard& leftOut = {}) {
        WalkIn(Root(), screen, leftOut);
    }
    // Tab to the film strip, Ctrl+A and Return, as a photographer fills a design by the keys.
    void FillFromTheFilmStrip() {
        for (int press = 0; press < 60; ++press) {
            const auto focused = Root().FlatUI()->FocusedObject();
            if (focused && dynamic_cast<ImageGridControl*>(focused.get()))
                break;
            Key(Keys::kTab);
        }
        Key('a', {.Command = true});
        Key(Keys::kReturn);
        testsupport::ProcessDesktopEvents();
    }
    void WalkIn(FlatUIRoot::FlatUIRoot& root, const std::string& screen,
                const testsupport::LeftOutOfTheKeyboard& leftOut = {}) {
        testsupport::ProcessDesktopEvents();
        const auto walk = testsupport::WalkByTab(root, leftOut);
        EXPECT_TRUE(walk.faults.empty()) << screen << ":" << walk.Faults();
        EXPECT_FALSE(walk.stops.empty()) << screen << ": no stop";
        for (const auto& stop : walk.stops)
            std::printf("  %s stop %s\n", screen.c_str(), testsupport::Described(*stop).c_str());
    }
};

TEST_F(MainWindowByTab, TheDashboard) {
    std::filesystem::create_directories(home.Documents());
    std::ofstream(home.Documents() / "Smith.osd") << "project";
    RecentProjects().AddFile(platform::FolderItem(home.Documents() / "Smith.osd"));
    app.ShowDashboard(false);
    ASSERT_TRUE(app.OrvixDashboard());
    WalkIn(*app.OrvixDashboard()->FlatUI(), "dashboard");
}

TEST_F(MainWindowByTab, EveryModule) {
    OpenProject();
    Walk("project home");
    const struct {
        const char* name;
        GlobalDefs::EnumSubProjects kind;
        GlobalDefs::EnumModuleView module;
    } modules[] = {
        {"album", GlobalDefs::EnumSubProjects::Album, GlobalDefs::EnumModuleView::AlbumZudodadu},
        {"brander", GlobalDefs::EnumSubProjects::ImageBrander, GlobalDefs::EnumModuleView::ImageBrander},
        {"collage", GlobalDefs::EnumSubProjects::BlogCollage, GlobalDefs::EnumModuleView::BlogCollage},
        {"gallery", GlobalDefs::EnumSubProjects::Gallery, GlobalDefs::EnumModuleView::GalleryZudodadu},
    };
    const auto& bar = MainFrame::Instance()->MainNavBar();
    for (const auto& module : modules) {
        Add(module.kind, std::string("A ") + module.name);
        Show(module.module);
        Walk(module.name);
        if (module.kind == GlobalDefs::EnumSubProjects::BlogCollage) {
            // Filled by the keys, the collage shows its canvas's tools and its frames' too.
            FillFromTheFilmStrip();
            Walk("collage with photographs");
        }
        // Its export panel, opened as the keyboard opens it.
        ASSERT_TRUE(bar->ExportButton());
        bar->ExportButton()->SetHasFocus(true);
        Key(' ');
        Walk(std::string(module.name) + "'s export panel");
        Key(platform::KeyCodes::kEscape);
    }
}

// The image browser and the slideshow's options over it, as its slideshow button opens them.
TEST_F(MainWindowByTab, TheImageBrowserAndTheSlideshowOptions) {
    OpenProject();
    app.ShowImageBrowser(ProjectManager::Instance().ImageRecords().Images(), nullptr);
    const auto browser = app.ImageBrowser();
    ASSERT_TRUE(browser);
    testsupport::ProcessDesktopEventsUntil([&] { return browser->FlatUI()->FlatUI()->Width() > 0; });
    WalkIn(*browser->FlatUI(), "image browser");
    LaunchSlideshowOptions(app);
    WalkIn(*browser->FlatUI(), "slideshow options");
}

// The option dialogs in their own windows, each walked as it opens.
TEST_F(MainWindowByTab, TheOptionDialogs) {
    {
        ExportOptionsWindow window;
        WalkIn(*window.FlatUI(), "album export options");
    }
    {
        InputWindow window("Enter name for new Blog Collage");
        WalkIn(*window.FlatUI(), "name of a new collage");
    }
    {
        const auto window = FlatUIDialogWindow::Create(std::make_shared<FlatUIInputPanel>());
        WalkIn(*window->FlatUI(), "new keyword");
    }
}

} // namespace
