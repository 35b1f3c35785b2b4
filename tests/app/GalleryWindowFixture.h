#pragma once
// The main window with the gallery module's view, and a project "Smith" in the documents folder
// with its wall gallery "Living room" open, as a photographer has them after making the gallery.
#include "app/mainwindow/MainFrame.h"
#include "gallery/data/GalleryData.h"
#include "gallery/ui/MainView.h"
#include "model/project/ProjectManager.h"
#include "platform/FolderItem.h"
#include "support/AppFixture.h"

#include <filesystem>
#include <memory>

class GalleryWindowTest : public testsupport::AppWindowTest {
protected:
    GalleryWindowTest() {
        view = std::dynamic_pointer_cast<GD::UI::MainView>(
            MainFrame::Instance()->GetModuleView(GlobalDefs::EnumModuleView::GalleryZudodadu));
        std::filesystem::create_directories(home.Documents() / "Shoots");
        auto& projects = ProjectManager::Instance();
        projects.AddProject("Smith.osd", platform::FolderItem(home.Documents() / "Shoots/Smith.osd"), false);
        projects.AddSubProject(GlobalDefs::EnumSubProjects::Gallery, "Living room");
        gallery = std::dynamic_pointer_cast<GD::Data::GalleryData>(projects.CurrentGallery());
    }

    std::shared_ptr<GD::UI::MainView> view;
    std::shared_ptr<GD::Data::GalleryData> gallery;
};
