#include "app/WindowHelpers.h"
#include "app/App.h"
#include "app/commands/ProjectDocuments.h"
#include "app/dashboard/DashboardWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "core/events/EventObject.h"
#include "core/log/AppLog.h"
#include "core/log/DebugWindow.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Desktop.h"
#include "platform/TextWindow.h"
#include "platform/Window.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class WindowHelpersTest : public testsupport::AppWindowTest {};

} // namespace

TEST_F(WindowHelpersTest, ClosingTheExtraWindowsClosesEveryOneButTheMainAndDebugWindows) {
    const auto main = MainFrame::Instance();
    AppLog::SetDebugSwitch(true);
    AppLog::ShowDebugWindow();
    const auto debug = AppLog::CurrentDebugWindow();
    ASSERT_TRUE(debug);
    // Side by side, as a walk over the live list by index would pass over every other one.
    std::vector<std::unique_ptr<platform::Window>> extra;
    for (int i = 0; i < 4; ++i) {
        extra.push_back(std::make_unique<platform::Window>());
        extra.back()->SetTitle("extra " + std::to_string(i));
        extra.back()->Show();
    }
    platform::TextWindow text;
    text.Show();

    app.CloseExtraneousWindows();

    for (const auto& window : extra)
        EXPECT_FALSE(window->IsVisible()) << window->Title();
    EXPECT_FALSE(text.IsVisible());
    EXPECT_TRUE(main->IsVisible());
    EXPECT_TRUE(debug->Output().IsVisible());
    EXPECT_EQ(platform::OpenWindows().size(), 2u);
    debug->Close();
    AppLog::SetDebugSwitch(false);
}

TEST_F(WindowHelpersTest, AWindowIsCentredOnItsAreaWithTheAreasOwnOffset) {
    struct Case {
        platform::Rect area;
        platform::Size size;
        platform::Point expected;
    };
    for (const Case& c : {
             Case{{0, 0, 1920, 1080}, {1000, 640}, {460, 220}},
             Case{{1920, 0, 1920, 1080}, {1000, 640}, {2380, 220}},   // a second screen to the right
             Case{{0, 1080, 1920, 1200}, {1000, 640}, {460, 1360}},   // a screen below the first
             Case{{200, 100, 1001, 641}, {1000, 640}, {200, 100}},    // halves are dropped
             Case{{-1280, -50, 1280, 1024}, {300, 200}, {-790, 362}}, // left of and above the origin
         })
        EXPECT_EQ(::WindowHelpers::CentredIn(c.area, c.size), c.expected)
            << c.area.Left << "," << c.area.Top << " " << c.area.Width << "x" << c.area.Height;
}

TEST_F(WindowHelpersTest, TheMainWindowsScreenIsTheLastWhoseEdgesLieStrictlyAroundItsCentre) {
    const std::vector<platform::Rect> screens{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
    struct Case {
        platform::Rect window;
        int expected;
    };
    for (const Case& c : {
             Case{{100, 0, 1000, 800}, 0}, Case{{2000, 0, 1000, 800}, 1},
             Case{{1420, 0, 1000, 800}, 0}, // centre exactly on the boundary: neither
             Case{{1500, 0, 1000, 800}, 1}, Case{{5000, 0, 1000, 800}, 0}, // on no screen
         })
        EXPECT_EQ(MainFrame::WhereAmI(screens, c.window), c.expected) << c.window.Left;
    // Overlapping screens: the last one that qualifies.
    EXPECT_EQ(MainFrame::WhereAmI({{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, {100, 0, 1000, 800}), 1);
    // Without a main window its windows go to the first screen.
    EXPECT_EQ(App::WhereAmI(), 0);
    EXPECT_EQ(App::CentreOnMainScreen({100, 50}),
              ::WindowHelpers::CentredIn(platform::ScreenBounds().at(0), {100, 50}));
}

TEST_F(WindowHelpersTest, TheDashboardIsCentredOverTheMainWindowAndOnlyTheLastOneStaysOpen) {
    app.ShowDashboard(false);
    EXPECT_FALSE(app.OrvixDashboard()); // no main window, no dashboard

    const auto main = MainFrame::Instance();
    app.ShowDashboard(false);
    const auto first = app.OrvixDashboard();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsVisible());
    const platform::Rect placed = first->Bounds();
    EXPECT_EQ((platform::Point{placed.Left, placed.Top}),
              ::WindowHelpers::CentredIn(main->Bounds(), DashboardWindow::kSize));

    app.ShowDashboard(false);
    EXPECT_NE(app.OrvixDashboard(), first);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(app.OrvixDashboard()->IsVisible());
}

TEST_F(WindowHelpersTest, TheDisplaySwitchesAreStoredInvertedAndAnnounced) {
    // A fresh installation shows everything.
    EXPECT_TRUE(app.ShowGDShadows());
    EXPECT_TRUE(app.ShowGDSizes());
    EXPECT_TRUE(app.ShowWarnings());

    auto listener = std::make_shared<int>(0);
    std::vector<std::string> fired;
    const auto record = [&](const std::shared_ptr<EventObject>& e) {
        fired.push_back(EventIdText(e->EventType));
    };
    app.EventManager().AddEventListener(EventListener(std::string(App::kViewSizes), record, listener), false);
    app.EventManager().AddEventListener(EventListener(EventIds::kWarningsToggled, record, listener), false);

    app.SetShowGDSizes(false);
    app.SetShowGDSizes(false);
    EXPECT_FALSE(app.ShowGDSizes());
    EXPECT_TRUE(SettingsManager::Instance().GetBooleanPreference("HideGDSizes", false));
    app.SetShowGDShadows(false);
    EXPECT_FALSE(app.ShowGDShadows());
    EXPECT_TRUE(SettingsManager::Instance().GetBooleanPreference("HideGDShadows", false));
    EXPECT_EQ(fired, (std::vector<std::string>{"Toggle Visible Sizes", "Toggle Visible Sizes"}));

    // The gallery switches are read once per run; the warnings every time.
    SettingsManager::Instance().SetPreference("HideGDSizes", Variant(false));
    EXPECT_FALSE(app.ShowGDSizes());
    SettingsManager::Instance().SetPreference("HideWarnings", Variant(true));
    EXPECT_FALSE(app.ShowWarnings());
    app.SetShowWarnings(true);
    EXPECT_TRUE(app.ShowWarnings());
    EXPECT_FALSE(SettingsManager::Instance().GetBooleanPreference("HideWarnings", true));
    EXPECT_EQ(fired.back(), "17");
}

TEST_F(WindowHelpersTest, OnlyProjectFilesAreOpenedFromTheDesktop) {
    platform::Window extra;
    extra.Show();
    std::filesystem::create_directories(home.Documents());
    const auto picture = home.Documents() / "holiday.jpg";
    testsupport::WriteFile(picture, "not a project");

    app.Event_OpenDocument(platform::FolderItem(picture));

    EXPECT_TRUE(app.SuppressDashboard());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, kNotAProjectDocument);
    EXPECT_TRUE(extra.IsVisible());
    EXPECT_EQ(ProjectManager::Instance().CurrentProject(), nullptr);

    // A project file (whatever the letter case of its extension) goes to the project manager,
    // after the extra windows have closed.
    const auto project = home.Documents() / "Wedding.OSD";
    testsupport::WriteFile(project, "a damaged project");
    app.Event_OpenDocument(platform::FolderItem(project));
    EXPECT_FALSE(extra.IsVisible());
    const auto later = dialogs->ShownDialogs();
    EXPECT_EQ(std::count_if(later.begin(), later.end(),
                            [](const auto& dialog) { return dialog.message == kNotAProjectDocument; }),
              1);
}
