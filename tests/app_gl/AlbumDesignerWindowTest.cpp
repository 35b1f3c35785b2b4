// The album module in the main window on a real X server: an album of ten spreads shows its
// planner grid, and a double-click on a spread's tile opens that spread on the canvas.
#include "album/designer/AlbumZudodaduView.h"
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "album/planner/AlbumPlannerView.h"
#include "app/mainwindow/MainFrame.h"
#include "canvas/design/OrvixCanvas.h"
#include "imaging/drawing/FlatGLSurface.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/GenericPlannerPage.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/FolderItem.h"
#include "platform/MenuBar.h"
#include "platform/Picture.h"
#include "support/AppFixture.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// With ORVIX_KEEP_ALBUM_DESIGNER_FRAMES set to a folder, the window's picture is saved there.
void KeepFrame(MainFrame& frame, const std::string& name) {
    const char* folder = std::getenv("ORVIX_KEEP_ALBUM_DESIGNER_FRAMES");
    if (!folder || !frame.GLSurface())
        return;
    testsupport::ProcessDesktopEvents();
    if (const auto shown = frame.GLSurface()->Control().Grab())
        shown->Save(platform::FolderItem((std::filesystem::path(folder) / (name + ".png")).string()),
                    platform::Picture::FileFormat::PNG);
}

class AlbumDesignerWindowGL : public testsupport::AppWindowTest {};

TEST_F(AlbumDesignerWindowGL, AnAlbumOfTenSpreadsShowsItsPlannerAndADoubleClickOpensASpread) {
    const auto frame = MainFrame::Instance();
    ASSERT_TRUE(frame->IsVisible());
    testsupport::ProcessDesktopEventsUntil(
        [&] { return frame->FlatUI()->FlatUI()->Width() == frame->ContentSize().Width; });
    auto& projects = ProjectManager::Instance();
    std::filesystem::create_directories(home.Documents());
    projects.AddProject("Smith", platform::FolderItem(home.Documents() / "Smith.osd"), false);
    const auto item =
        projects.SubProjectList().GetFactory()(GlobalDefs::EnumSubProjects::Album, Guid(), "Spring");
    const auto album = std::dynamic_pointer_cast<Album>(item);
    ASSERT_TRUE(album);
    // Spreads of 12 x 6 inches at 30 pixels per inch: small renderings.
    auto size = std::make_shared<PrintSize>();
    size->SetDpi(30);
    size->SetWidth(12);
    size->SetHeight(6);
    album->SetPrintSize(size);
    for (int i = 0; i < 10; ++i)
        album->InsertPage(album->Pages.size(), std::make_shared<AlbumPage>(album->Id()));
    album->SetPageIndexProperties();
    projects.AddSubProject(item);
    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::AlbumZudodadu);
    testsupport::ProcessDesktopEvents();

    const auto view = std::dynamic_pointer_cast<AlbumZudodaduView>(
        frame->GetModuleView(GlobalDefs::EnumModuleView::AlbumZudodadu));
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->Visible());
    EXPECT_TRUE(view->InPlannerMode());
    ASSERT_EQ(view->Planner()->Pages().size(), 11u) << "ten spreads and the empty tile";
    EXPECT_FALSE(view->Canvas()->Visible());

    KeepFrame(*frame, "planner");
    const auto& tile = view->Planner()->Pages().at(1);
    ASSERT_TRUE(tile->Visible());
    const int menuHeight = frame->OwnMenuBar() ? frame->OwnMenuBar()->AttachedHeight() : 0;
    const platform::Point middle{tile->AbsoluteLeft() + tile->Width() / 2,
                                 menuHeight + tile->AbsoluteTop() + tile->Height() / 2};
    testsupport::SyntheticInput input(frame->Title());
    input.DoubleClick(middle);
    testsupport::ProcessDesktopEventsUntil([&] { return view->Canvas()->Visible(); });

    EXPECT_FALSE(view->InPlannerMode());
    EXPECT_TRUE(view->Canvas()->Visible());
    // The project manager holds the album as loaded back from the project.
    const auto current = std::dynamic_pointer_cast<Album>(ProjectManager::Instance().CurrentAlbum());
    ASSERT_TRUE(current);
    ASSERT_EQ(current->Pages.size(), 10u);
    EXPECT_EQ(view->Canvas()->Page(), current->Pages[1]);
    EXPECT_GT(view->Canvas()->Width(), 0);
    KeepFrame(*frame, "designer");
}

} // namespace
