#include "app/chrome/RecentFilesMenu.h"

#include "app/App.h"
#include "app/mainwindow/MainMenuBar.h"
#include "core/events/EventManager.h"
#include "platform/MenuItem.h"

namespace {
constexpr std::size_t kSubmenuPosition = 1;
} // namespace

RecentFilesMenu::RecentFilesMenu() {
    AddProjectMenuItems();
    if (auto* bus = EventManager::Current())
        bus->AddEventListener(
            EventListener(
                EventIds::kProjectsChanged, [this](const auto&) { AddProjectMenuItems(); }, mListenerToken),
            false);
}

RecentFilesMenu::~RecentFilesMenu() {
    if (auto* bus = EventManager::Current())
        bus->RemoveEventListener(EventListener(EventIds::kProjectsChanged, {}, mListenerToken));
}

void RecentFilesMenu::AddProjectMenuItems() {
    const auto file = MainMenuBar::Item("FileMenu");
    if (!file)
        return;
    if (mSubmenu)
        file->Remove(mSubmenu);
    mSubmenu = std::make_shared<platform::MenuItem>(App::kFileOpenRecentProject);
    file->Insert(kSubmenuPosition, mSubmenu);
}
