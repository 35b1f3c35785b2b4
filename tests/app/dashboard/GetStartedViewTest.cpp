// The get-started module of the main window: its image well along the lower edge and the images
// of the project open at each activation.
#include "app/dashboard/GetStartedView.h"
#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/Version.h"
#include "app/mainwindow/MainFrame.h"
#include "images/browser/FilmStrip.h"
#include "images/grid/ImageGridControl.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class GetStartedViewTest : public testing::Test {
protected:
    GetStartedViewTest() {
        app.Register();
        app.Event_Open();
        SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
    }
    ~GetStartedViewTest() override {
        MainFrame::ReleaseInstance();
        ProjectManager::Reset();
        DatabaseManager::ResetForTesting();
    }

    testsupport::TempHome home;
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    testsupport::ScopedDialogs dialogs;
    App app;
};

} // namespace

TEST_F(GetStartedViewTest, TheWellShowsTheOpenProjectsImagesAtEveryActivation) {
    const auto frame = MainFrame::Instance();
    const auto view = std::dynamic_pointer_cast<GetStartedView>(
        frame->GetModuleView(GlobalDefs::EnumModuleView::GetStarted));
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->ImageWell());
    EXPECT_EQ(view->ImageWell()->Bottom(), view->Height()) << "along the lower edge";
    EXPECT_EQ(view->ImageWell()->Width(), view->Width());

    std::filesystem::create_directories(home.Documents() / "Shoots");
    auto& projects = ProjectManager::Instance();
    projects.AddProject("Smith.osd", platform::FolderItem(home.Documents() / "Shoots/Smith.osd"), false);
    auto image = std::make_shared<Image>(nullptr, "IMG_0001.jpg", "/photos", std::nullopt);
    image->Save(false, false);
    projects.AddImage(image);

    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::GetStarted);
    EXPECT_TRUE(view->Visible());
    ASSERT_EQ(view->ImageWell()->Grid()->Images().size(), 1u);
    EXPECT_EQ(view->ImageWell()->Grid()->Images()[0], image);

    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::ProjectHome);
    projects.AddImage(std::make_shared<Image>(nullptr, "IMG_0002.jpg", "/photos", std::nullopt));
    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::GetStarted);
    EXPECT_EQ(view->ImageWell()->Grid()->Images().size(), 2u);
}
