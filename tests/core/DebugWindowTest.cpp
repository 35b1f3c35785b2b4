#include "core/log/DebugWindow.h"
#include "core/log/AppLog.h"
#include "platform/GuiSession.h"
#include "support/FakeClock.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

class DebugWindowTest : public testing::Test {
protected:
    void SetUp() override {
        platform::EnsureGuiApplication();
        AppLog::SetDebugSwitch(true);
    }
    void TearDown() override {
        if (auto window = AppLog::CurrentDebugWindow())
            window->Close();
        pump.RunPending();
        AppLog::SetDebugSwitch(wasOn);
    }

    std::string Output() { return AppLog::CurrentDebugWindow()->Output().Text(); }
    std::string LogFileText() { return testsupport::ReadFile(home.AppData() / AppLog::kLogFileName); }

    bool wasOn = AppLog::DebugSwitch();
    testsupport::TempHome home;
    testsupport::TimerPump pump;
};

} // namespace

TEST_F(DebugWindowTest, OpensAsARealWindowShowingItsTitleLine) {
    AppLog::ShowDebugWindow();
    auto window = AppLog::CurrentDebugWindow();
    ASSERT_TRUE(window);
    auto& output = window->Output();
    EXPECT_TRUE(output.IsVisible());
    EXPECT_EQ(output.Title(), "Orvix Debugger");
    EXPECT_EQ(output.Width(), 600);
    EXPECT_EQ(output.Height(), 400);
    EXPECT_EQ(output.Text(), "Orvix Debugger\n");
    EXPECT_EQ(output.TextFont(), "System");
    EXPECT_TRUE(window->AsyncTimer().IsRunning());
    EXPECT_EQ(window->AsyncTimer().Period(), 15);
}

TEST_F(DebugWindowTest, QueuedLinesMoveInOrderAtTheFirstTick) {
    AppLog::Debug("first");
    AppLog::Debug("second", 2);
    AppLog::ShowDebugWindow();
    EXPECT_EQ(Output(), "Orvix Debugger\n");
    pump.Advance(15);
    EXPECT_EQ(Output(), "Orvix Debugger\nfirst \nsecond 2 \n");
    EXPECT_TRUE(AppLog::PendingDebugLines().empty());
    EXPECT_EQ(AppLog::CurrentDebugWindow()->Output().TextFont(), "Menlo");
}

TEST_F(DebugWindowTest, LogLinesReachTheWindowAndTheFileWithinOneTick) {
    AppLog::ShowDebugWindow();
    AppLog::Info("Sender", "an info line");
    AppLog::Error(nullptr, "an error line");
    pump.Advance(15);
    const std::string output = Output();
    EXPECT_NE(output.find("] INFO: Sender | an info line \n"), std::string::npos);
    EXPECT_NE(output.find("] ERROR: an error line \n"), std::string::npos);
    const std::string file = LogFileText();
    EXPECT_NE(file.find("] INFO: Sender | an info line"), std::string::npos);
    EXPECT_NE(file.find("] ERROR: an error line"), std::string::npos);
}

TEST_F(DebugWindowTest, AfterClosingLinesStayQueuedAndFocusDoesNothing) {
    AppLog::ShowDebugWindow();
    AppLog::CurrentDebugWindow()->Close();
    EXPECT_FALSE(AppLog::CurrentDebugWindow());
    pump.Advance(30); // the closed window is released and ticks no more
    AppLog::Debug("later");
    pump.Advance(30);
    EXPECT_EQ(AppLog::PendingDebugLines(), std::vector<std::string>{"later "});
    AppLog::FocusDebugWindow();
}
