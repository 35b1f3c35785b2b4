#pragma once
// The main window with the gallery module's view, and a project "Smith" in the documents folder
// with its wall gallery "Living room" open, as a photographer has them after making the gallery.
#include "app/mainwindow/MainFrame.h"
#include "gallery/data/GalleryData.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/WallView.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "platform/DragItem.h"
#include "platform/FolderItem.h"
#include "support/AppFixture.h"
#include "ui/core/DragPayload.h"

#include <filesystem>
#include <memory>
#include <vector>

class GalleryWindowTest : public testsupport::AppWindowTest {
protected:
    GalleryWindowTest() {
        view = std::dynamic_pointer_cast<GD::UI::MainView>(
            MainFrame::Instance()->GetModuleView(GlobalDefs::EnumModuleView::GalleryZudodadu));
        std::filesystem::create_directories(home.Documents() / "Shoots");
        auto& projects = ProjectManager::Instance();
        projects.AddProject("Smith.osd", platform::FolderItem(home.Documents() / "Shoots/Smith.osd"));
        projects.AddSubProject(GlobalDefs::EnumSubProjects::Gallery, "Living room");
        gallery = std::dynamic_pointer_cast<GD::Data::GalleryData>(projects.CurrentGallery());
    }

    // The photographs dragged from the film strip over the wall view's corner and dropped there.
    void DropOnTheWall(const std::vector<std::shared_ptr<Image>>& photos) {
        auto& shown = *view->WallViewControl();
        platform::DragItem item;
        DragPayload payload(DragPayload::Kind::Images, photos);
        shown.DragOver({{10, 10}, item, platform::DragAction::Copy, &payload});
        item.SetDropPosition({shown.AbsoluteLeft() + 10, shown.AbsoluteTop() + 10});
        ASSERT_TRUE(shown.DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1}));
    }

    std::shared_ptr<GD::UI::MainView> view;
    std::shared_ptr<GD::Data::GalleryData> gallery;
};
