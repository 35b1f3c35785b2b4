// The get-started module of the main window: its image well along the lower edge and the images
// of the project open at each activation, and photographs added from its summary bar before any
// sub-project exists.
#include "app/dashboard/GetStartedView.h"
#include "app/mainwindow/MainFrame.h"
#include "core/drawing/Texture.h"
#include "images/browser/FilmStrip.h"
#include "images/grid/ImageGridControl.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduSummaryBar.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/AppFixture.h"
#include "support/media/JpegFiles.h"
#include "ui/styled/CapsuleButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class GetStartedViewTest : public testsupport::AppWindowTest {};

} // namespace

TEST_F(GetStartedViewTest, TheWellShowsTheOpenProjectsImagesAtEveryActivation) {
    const auto frame = MainFrame::Instance();
    const auto view = std::dynamic_pointer_cast<GetStartedView>(
        frame->GetModuleView(GlobalDefs::EnumModuleView::GetStarted));
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->ImageWell());
    EXPECT_EQ(view->ImageWell()->Bottom(), view->Height()) << "along the lower edge";
    EXPECT_EQ(view->ImageWell()->Width(), view->Width());
    ASSERT_TRUE(view->ChooseModuleTexture()) << "the shipped invitation";
    EXPECT_EQ(view->ChooseModuleTexture()->Width(), 600);

    std::filesystem::create_directories(home.Documents() / "Shoots");
    auto& projects = ProjectManager::Instance();
    projects.AddProject("Smith.osd", platform::FolderItem(home.Documents() / "Shoots/Smith.osd"));
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, "IMG_0001.jpg", "/photos",
                                         std::nullopt);
    image->Save(SaveFlags::None);
    projects.ImageRecords().AddImage(image);

    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::GetStarted);
    EXPECT_TRUE(view->Visible());
    ASSERT_EQ(view->ImageWell()->Grid()->Images().size(), 1u);
    EXPECT_EQ(view->ImageWell()->Grid()->Images()[0], image);

    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::ProjectHome);
    projects.ImageRecords().AddImage(std::make_shared<Image>(PersistenceManager::Instance(), nullptr,
                                                             "IMG_0002.jpg", "/photos", std::nullopt));
    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::GetStarted);
    EXPECT_EQ(view->ImageWell()->Grid()->Images().size(), 2u);
}

TEST_F(GetStartedViewTest, AddPhotosImportsTheChosenFilesIntoTheOpenProject) {
    const auto frame = MainFrame::Instance();
    const auto view = std::dynamic_pointer_cast<GetStartedView>(
        frame->GetModuleView(GlobalDefs::EnumModuleView::GetStarted));
    ASSERT_TRUE(view);
    std::filesystem::create_directories(home.Documents() / "Shoots");
    auto& projects = ProjectManager::Instance();
    projects.AddProject("Wedding.osd", platform::FolderItem(home.Documents() / "Shoots/Wedding.osd"));
    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::GetStarted);
    const auto bar = std::dynamic_pointer_cast<ZudodaduSummaryBar>(view->ImageWellSummaryBar());
    ASSERT_TRUE(bar) << "the designers' bar, with its add-photos button";
    ASSERT_TRUE(bar->AddPhotosButton());
    EXPECT_EQ(bar->AddPhotosButton()->Label(), ZudodaduSummaryBar::kAddPhotos);

    const auto photo = home.Documents() / "IMG_0100.jpg";
    testsupport::WriteFixtureJpeg(photo, {});
    dialogs->QueueFiles({photo.string()});
    bar->AddPhotosButton()->MouseDown({{1, 1}});
    bar->AddPhotosButton()->MouseUp({{1, 1}});
    ASSERT_EQ(projects.Images().size(), 1u);
    EXPECT_EQ(projects.Images()[0]->FolderPath(), photo.string());
}
