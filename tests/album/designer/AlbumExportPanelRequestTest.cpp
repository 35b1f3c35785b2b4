// The album designer's export request: it shows the export panel at the view's right edge, and
// the next request hides it again.
#include "../AlbumFixture.h"

#include "album/designer/AlbumZudodaduView.h"
#include "core/events/EventManager.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "platform/GuiSession.h"
#include "support/ScriptedDialogs.h"
#include "support/SingletonSession.h"

#include <gtest/gtest.h>

using namespace albumfixtures;

namespace {

class ExportPanelView : public AlbumZudodaduView {
public:
    using AlbumZudodaduView::AlbumZudodaduView;
    using AlbumZudodaduView::Event_ViewActivated;
    using AlbumZudodaduView::LaunchExportPanel;
    using AlbumZudodaduView::RightPopupPanel;
};

class AlbumExportPanelRequestTest : public AlbumTest {
protected:
    AlbumExportPanelRequestTest() {
        platform::EnsureGuiApplication();
        parent->Reposition({0, 0, 1400, 900});
        AddSpread(*OpenAlbum(Size(12, 6, 30)));
        parent->AddChild(view);
        view->Event_ViewActivated();
    }

    // The export service hands out a new panel 240 wide each time.
    ModuleServices PanelMaker() {
        ModuleServices services;
        services.MakeExportPanel = [this](const ProjectSession&) {
            auto panel = std::make_shared<FlatUIObject>();
            panel->SetWidth(240);
            made.push_back(panel);
            return panel;
        };
        return services;
    }

    void Request(GlobalDefs::EnumSubProjects kind = GlobalDefs::EnumSubProjects::Album) {
        view->LaunchExportPanel(*view->TopBar(), kind);
    }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<ExportPanelView> view =
        std::make_shared<ExportPanelView>(testsupport::SingletonSession(), PanelMaker());
    std::vector<std::shared_ptr<FlatUIObject>> made;
};

TEST_F(AlbumExportPanelRequestTest, ARequestShowsThePanelAtTheRightEdgeAndTheNextHidesIt) {
    Request();
    ASSERT_EQ(made.size(), 1u);
    const auto panel = made[0];
    EXPECT_EQ(view->RightPopupPanel(), panel);
    EXPECT_EQ(panel->Parent(), view->RecursiveParent()) << "in the top object of the tree, over the view";
    EXPECT_EQ(panel->Left() + panel->Width(), view->Width());
    EXPECT_GT(panel->Height(), 0);

    Request();
    EXPECT_TRUE(panel->Closed());
    EXPECT_EQ(view->RightPopupPanel(), nullptr);
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(AlbumExportPanelRequestTest, APanelThatClosedItselfIsReplacedByTheNextRequest) {
    Request();
    made[0]->Close(); // an option was chosen
    Request();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(view->RightPopupPanel(), made[1]);
    EXPECT_FALSE(made[1]->Closed());
}

TEST_F(AlbumExportPanelRequestTest, OtherKindsOfSubProjectOpenNothing) {
    Request(GlobalDefs::EnumSubProjects::Gallery);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(view->RightPopupPanel(), nullptr);
}

} // namespace
