#include "app/chrome/RecentFilesMenu.h"

#include "app/App.h"
#include "app/mainwindow/MainMenuBar.h"
#include "core/events/EventManager.h"
#include "core/extensions/TextExtensions.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "platform/Dialogs.h"
#include "platform/MenuItem.h"

#include <any>
#include <string>

namespace {

constexpr std::size_t kRecentFilesMenuSubmenuPosition = 1;

// The caption of a project file: its name without the extension.
std::string Caption(const platform::FolderItem& file) {
    return file.NativePath().filename().stem().string();
}

} // namespace

RecentFilesMenu::RecentFilesMenu() {
    AddProjectMenuItems();
    if (auto* bus = EventManager::Current())
        bus->AddEventListener(EventListener(
                                  EventIds::kProjectsChanged,
                                  [this](const auto& event) { HandleProjectsChangedEvent(*event); },
                                  mListenerToken),
                              false);
}

RecentFilesMenu::~RecentFilesMenu() {
    if (auto* bus = EventManager::Current())
        bus->RemoveEventListener(EventListener(EventIds::kProjectsChanged, {}, mListenerToken));
}

void RecentFilesMenu::AddFile(const platform::FolderItem& file) {
    mRecentProjectsCache.AddFile(file);
    AddProjectMenuItems();
}

void RecentFilesMenu::RemoveFile(const platform::FolderItem& file) {
    mRecentProjectsCache.RemoveFile(file);
    mRecentProjectsCache.SaveRecentFiles();
    // Rebuilt at once, so a file reported missing is not offered again.
    AddProjectMenuItems();
}

void RecentFilesMenu::HandleProjectsChangedEvent(const EventObject& event) {
    // A deleted project leaves the list with its file.
    const auto* changed = dynamic_cast<const ProjectsChangedEvent*>(&event);
    if (changed && changed->ChangeType == GlobalDefs::EnumChangeType::Removed && changed->Item &&
        changed->Item->ProjectDbFile) {
        RemoveFile(*changed->Item->ProjectDbFile);
        return;
    }
    AddProjectMenuItems();
}

void RecentFilesMenu::AddProjectMenuItems() {
    const auto fileMenu = MainMenuBar::Item("FileMenu");
    if (!fileMenu)
        return;
    if (mFIleRecentProjects)
        fileMenu->Remove(mFIleRecentProjects);
    mFIleRecentProjects = std::make_shared<platform::MenuItem>("FileOpenRecent", App::kFileOpenRecentProject);
    fileMenu->Insert(kRecentFilesMenuSubmenuPosition, mFIleRecentProjects);

    App* app = App::Instance();
    const auto& files = mRecentProjectsCache.RecentFiles();
    mFIleRecentProjects->SetEnabled(!files.empty());
    mFIleRecentProjects->SetAutoEnable(!files.empty());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Names are unique within the bar: two projects of one file name are two items.
        const std::string name = kItemNamePrefix + std::to_string(i);
        auto item = std::make_shared<platform::MenuItem>(name, Caption(files[i]));
        item->SetTag(files[i]);
        mFIleRecentProjects->Append(item);
        if (app && app->MenuBar())
            app->MenuBar()->AddHandler(name, [this, alive = std::weak_ptr<int>(mListenerToken), name] {
                if (!alive.lock() || !mFIleRecentProjects)
                    return false;
                const auto chosen = mFIleRecentProjects->FindNamed(name);
                return chosen ? HandleProjectClicked(*chosen) : false;
            });
    }
}

bool RecentFilesMenu::HandleProjectClicked(const platform::MenuItem& item) {
    const auto* file = std::any_cast<platform::FolderItem>(&item.Tag());
    if (!file)
        return true;
    // A copy: opening or removing rebuilds the submenu and frees the item.
    const platform::FolderItem chosen = *file;
    if (chosen.Exists()) {
        if (App* app = App::Instance())
            app->CloseExtraneousWindows();
        ProjectManager::Instance().Open(chosen, false);
    } else {
        platform::Dialogs().ShowMessage(
            Extensions::ReplaceFirst(kFileNotFind, "{0}", chosen.NativePathText()), kFileNotFindHint);
        RemoveFile(chosen);
    }
    return true;
}
