// The designer's settings request toggles the album settings panel at its right edge.
#include "AlbumFixture.h"

#include "album/designer/AlbumZudodaduView.h"
#include "album/settings/ABSettingsPanel.h"
#include "core/events/EventManager.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "platform/Clock.h"
#include "platform/GuiSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/SingletonSession.h"

#include <gtest/gtest.h>

using namespace albumfixtures;

namespace {

class SettingsView : public AlbumZudodaduView {
public:
    using AlbumZudodaduView::AlbumZudodaduView;
    using AlbumZudodaduView::LaunchSettingsPanel;
    using AlbumZudodaduView::RightPopupPanel;
};

class AlbumSettingsRequestTest : public AlbumTest {
protected:
    AlbumSettingsRequestTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        parent->Reposition({0, 0, 1400, 900});
        OpenAlbum(Size(12, 6, 30));
        AddSpread(*album());
        parent->AddChild(view);
    }
    ~AlbumSettingsRequestTest() override { platform::SetClock(nullptr); }
    static std::shared_ptr<Album> album() {
        return std::dynamic_pointer_cast<Album>(ProjectManager::Instance().CurrentAlbum());
    }
    void Request(GlobalDefs::EnumSubProjects kind = GlobalDefs::EnumSubProjects::Album) {
        view->LaunchSettingsPanel(*view->TopBar(), kind);
    }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<SettingsView> view = std::make_shared<SettingsView>(testsupport::SingletonSession());
};

TEST_F(AlbumSettingsRequestTest, ARequestOpensThePanelAtTheRightEdgeAndASecondClosesIt) {
    Request();
    const auto panel = std::dynamic_pointer_cast<ABSettingsPanel>(view->RightPopupPanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Parent(), parent);
    EXPECT_EQ(panel->Right(), view->Width());

    Request();
    EXPECT_FALSE(view->RightPopupPanel());
    EXPECT_EQ(panel->Parent(), nullptr);
}

TEST_F(AlbumSettingsRequestTest, APanelClosedByCancelIsClearedByTheNextRequest) {
    Request();
    const auto first = std::dynamic_pointer_cast<ABSettingsPanel>(view->RightPopupPanel());
    ASSERT_TRUE(first);
    first->CancelPressed();
    Request();
    EXPECT_FALSE(view->RightPopupPanel());
    Request();
    const auto second = std::dynamic_pointer_cast<ABSettingsPanel>(view->RightPopupPanel());
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
}

TEST_F(AlbumSettingsRequestTest, OtherKindsOpenNothing) {
    Request(GlobalDefs::EnumSubProjects::BlogCollage);
    EXPECT_FALSE(view->RightPopupPanel());
}

} // namespace
