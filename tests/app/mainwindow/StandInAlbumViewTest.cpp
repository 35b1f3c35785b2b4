// The album module's view shows the album top bar and the album summary bar over its well, and
// its counters follow the album loaded.
#include "../MenuTestFixture.h"

#include "album/chrome/AlbumBuilderFilmstrip.h"
#include "album/chrome/AlbumSummaryBar.h"
#include "album/chrome/AlbumTopBar.h"
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "app/mainwindow/StandInModuleView.h"
#include "platform/GuiSession.h"
#include "ui/widgets/FlatUILabel.h"

#include <filesystem>

namespace {

using StandInAlbumViewTest = MenuTest;

TEST_F(StandInAlbumViewTest, TheAlbumViewCountsTheLoadedAlbumsPages) {
    platform::EnsureGuiApplication();
    DatabaseManager::Instance();
    std::filesystem::create_directories(home.Documents());
    auto host = std::make_shared<FlatUIObject>();
    host->Reposition({0, 0, 1400, 900});
    const auto view = StandInModuleViews::Create(GlobalDefs::EnumModuleView::AlbumZudodadu);
    host->AddChild(view);
    const auto bar = std::dynamic_pointer_cast<AlbumTopBar>(view->TopBar());
    ASSERT_TRUE(bar);
    ASSERT_TRUE(std::dynamic_pointer_cast<AlbumSummaryBar>(view->ImageWellSummaryBar()));
    ASSERT_TRUE(view->ImageWell());
    EXPECT_EQ(view->ImageWell()->Bottom(), 900);

    Projects().AddProject("Smith", platform::FolderItem(home.Documents() / "Smith.osd"), false);
    auto item = Projects().GetSubProjectFactory()(GlobalDefs::EnumSubProjects::Album, Guid(), "Spring");
    const auto album = std::dynamic_pointer_cast<Album>(item);
    ASSERT_TRUE(album);
    for (int i = 0; i < 3; ++i)
        album->Pages.push_back(std::make_shared<AlbumPage>(album->Id()));
    album->SetPageIndexProperties();
    Projects().AddSubProject(item);
    EXPECT_EQ(bar->TotalPagesNum()->Text(), "6");
}

} // namespace
