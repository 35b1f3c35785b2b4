#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/Timer.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(Application, TheLoopDrivesTimersAndPostedWork) {
    testsupport::TestApplication application;
    int ticks = 0;
    platform::Timer timer;
    timer.SetPeriod(5);
    timer.SetAction([&] {
        if (++ticks == 3) {
            timer.SetMode(platform::Timer::Mode::Off);
            platform::PostToMainThread([] { platform::Application::Quit(7); });
        }
    });
    timer.SetMode(platform::Timer::Mode::Multiple);
    EXPECT_EQ(application.Run(), 7);
    EXPECT_EQ(ticks, 3);
}

TEST(Application, ATerminationRequestEndsTheLoopNormally) {
    testsupport::TestApplication application;
    platform::Timer::CallLater(10, [] { std::raise(SIGTERM); });
    EXPECT_EQ(application.Run(), 0);
}
