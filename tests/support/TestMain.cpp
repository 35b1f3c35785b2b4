// The main function of every test program: the thread that runs the tests is the main thread.
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#ifdef ORVIX_SOFTWARE_GL_DRIVER
#include <dlfcn.h>

#include <cstdlib>
#include <string_view>
#endif

int main(int argc, char** argv) {
#ifdef ORVIX_SOFTWARE_GL_DRIVER
    // Mesa unloads its OpenGL driver when the window system connection closes, before
    // LeakSanitizer looks at the heap at exit: the blocks the driver keeps for the life of the
    // process, held by its own globals, would then be reported lost, with stacks ending in a module
    // no longer there and so not to be told from ours. Loaded here first and never unloaded, the
    // driver is the one Mesa's own load finds, and what it keeps stays reachable.
    if (const char* platformName = std::getenv("QT_QPA_PLATFORM");
        platformName && std::string_view(platformName) == "xcb")
        dlopen(ORVIX_SOFTWARE_GL_DRIVER, RTLD_NOW | RTLD_NODELETE);
#endif
    platform::MarkMainThread();
    // A test that hangs ends at its harness's TERM, as `timeout` sends it.
    platform::Application::SetOutsideTerminationEndsAtOnce(true);
    testsupport::WireStorageAsTheProgramDoes();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::RunEndingStops();
    return result;
}
