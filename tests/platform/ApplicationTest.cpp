#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {
int argc = 1;
char name[] = "test";
char* argv[] = {name, nullptr};
} // namespace

TEST(Application, TheLoopDrivesTimersAndPostedWork) {
    platform::Application application(argc, argv, "test", "1");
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
    platform::Application application(argc, argv, "test", "1");
    platform::Timer::CallLater(10, [] { std::raise(SIGTERM); });
    EXPECT_EQ(application.Run(), 0);
}
