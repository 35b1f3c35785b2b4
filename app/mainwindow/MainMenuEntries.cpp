#include "app/mainwindow/MainMenuEntries.h"

#include "core/types/FException.h"

std::shared_ptr<platform::MenuItem> MainMenuEntries::Entry(const std::string& name) const {
    const auto bar = OwnMenuBar();
    if (!bar)
        throw FException("The window has no menu bar to find the entry " + name + " in");
    return bar->Find(name);
}

std::shared_ptr<platform::MenuItem> MainMenuEntries::FileQuit() const {
    auto entry = Entry("FileQuit");
    if (entry && entry->ItemKind() != platform::MenuItem::Kind::Quit)
        throw FException("The menu entry FileQuit is not the quit command");
    return entry;
}
