// Whether an OpenGL surface can be shown, on a desktop that draws its windows in software only
// (the other answer is tested on a real X server, in the OpenGL suites).
#include "platform/gl/GLSurface.h"

#include "platform/GuiSession.h"

#include <gtest/gtest.h>

TEST(GLSurface, NoneCanBeMadeWhereTheDesktopDrawsInSoftwareOnly) {
    platform::EnsureGuiApplication();
    EXPECT_FALSE(platform::GLSurface::CanBeMade());
    EXPECT_FALSE(platform::GLSurface::CanBeMade()) << "asked again";
}
