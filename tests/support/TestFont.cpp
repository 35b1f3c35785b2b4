#include "support/TestFont.h"

#include "platform/Fonts.h"
#include "platform/GuiSession.h"

#include <stdexcept>

namespace testsupport {

const std::string& TestFontFamily() {
    static const std::string family = [] {
        platform::EnsureGuiApplication();
        const auto added = platform::AddFontFile(std::string(ORVIX_TEST_DATA_DIR) + "/DejaVuSans.ttf");
        if (!added)
            throw std::runtime_error("The test font in tests/data could not be loaded");
        return *added;
    }();
    return family;
}

} // namespace testsupport
