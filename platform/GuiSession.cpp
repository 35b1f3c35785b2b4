#include "platform/GuiSession.h"

#include <QApplication>

namespace platform {

namespace {
// The application made here, kept to the end of the process.
QApplication* gApplication = nullptr;
} // namespace

void EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "orvix-vuzedido";
    static char* argv[] = {name, nullptr};
    // Made anew whenever none exists: an application of a test may have come and gone before.
    gApplication = new QApplication(argc, argv);
}

} // namespace platform
