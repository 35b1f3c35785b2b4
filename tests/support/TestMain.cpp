// The main function of every test program: the thread that runs the tests is the main thread.
#include "platform/MainThread.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    platform::MarkMainThread();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
