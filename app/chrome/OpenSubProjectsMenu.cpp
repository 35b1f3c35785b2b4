#include "app/chrome/OpenSubProjectsMenu.h"

#include "app/App.h"
#include "app/mainwindow/MainMenuBar.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "platform/MenuItem.h"

#include <any>
#include <array>
#include <string>
#include <utility>

namespace {

using GlobalDefs::EnumSubProjects;

constexpr std::size_t kSubmenuPosition = 2;
constexpr std::array<EnumSubProjects, 4> kKinds = {EnumSubProjects::Album, EnumSubProjects::BlogCollage,
                                                   EnumSubProjects::ImageBrander, EnumSubProjects::Gallery};
constexpr std::array<std::int32_t, 4> kRebuildingEvents = {
    EventIds::kProjectLoaded, EventIds::kSubProjectLoaded, EventIds::kSubItemsChanged,
    EventIds::kProjectItemUpdated};

const char* KindCaption(EnumSubProjects kind) {
    switch (kind) {
    case EnumSubProjects::Album:
        return OpenSubProjectsMenu::kAlbum;
    case EnumSubProjects::BlogCollage:
        return OpenSubProjectsMenu::kBlogCollage;
    case EnumSubProjects::ImageBrander:
        return OpenSubProjectsMenu::kImageBrander;
    case EnumSubProjects::Gallery:
        return OpenSubProjectsMenu::kGalleryZudodadu;
    }
    return "";
}

} // namespace

OpenSubProjectsMenu::OpenSubProjectsMenu() {
    AddProjectMenuItems();
    if (auto* bus = EventManager::Current())
        for (const auto id : kRebuildingEvents)
            bus->AddEventListener(EventListener(
                                      id, [this](const auto&) { AddProjectMenuItems(); }, mListenerToken),
                                  false);
}

OpenSubProjectsMenu::~OpenSubProjectsMenu() {
    if (auto* bus = EventManager::Current())
        for (const auto id : kRebuildingEvents)
            bus->RemoveEventListener(EventListener(id, {}, mListenerToken));
}

void OpenSubProjectsMenu::Refresh() {
    AddProjectMenuItems();
}

void OpenSubProjectsMenu::AddProjectMenuItems() {
    const auto fileMenu = MainMenuBar::Item("FileMenu");
    if (!fileMenu)
        return;
    if (mFIleOpenSubProject) {
        fileMenu->Remove(mFIleOpenSubProject);
        mFIleOpenSubProject.reset();
    }
    auto& projects = ProjectManager::Instance();
    if (!projects.CurrentProject())
        return;
    mFIleOpenSubProject =
        std::make_shared<platform::MenuItem>("FileOpenSubProject", App::kFileOpenSubProject);
    fileMenu->Insert(kSubmenuPosition, mFIleOpenSubProject);

    App* app = App::Instance();
    const auto& current = projects.SubProjectList().Current();
    auto& lists = projects.SubProjectList().Map();
    std::size_t index = 0;
    for (const auto kind : kKinds) {
        auto kindMenu = std::make_shared<platform::MenuItem>(
            "FileOpenSubProjectKind" + std::to_string(static_cast<std::int32_t>(kind)), KindCaption(kind));
        mFIleOpenSubProject->Append(kindMenu);
        const auto found = lists.find(static_cast<std::int32_t>(kind));
        if (found != lists.end()) {
            for (const auto& item : found->second) {
                if (!item)
                    continue;
                // The loaded sub-project is a fresh object of its own: its name is the latest.
                const bool loaded = current && current->Id() == item->Id();
                const std::string name = kItemNamePrefix + std::to_string(index++);
                auto entry = std::make_shared<platform::MenuItem>(name, loaded ? current->Name : item->Name);
                entry->SetTag(Entry{kind, item->Id()});
                kindMenu->Append(entry);
                if (const auto bar = app ? app->MenuBar() : nullptr)
                    bar->AddHandler(name, [this, alive = std::weak_ptr<int>(mListenerToken), name] {
                        if (!alive.lock() || !mFIleOpenSubProject)
                            return false;
                        const auto chosen = mFIleOpenSubProject->FindNamed(name);
                        return chosen ? HandleProjectClicked(*chosen) : false;
                    });
            }
        }
        // An empty kind shows greyed out rather than as an item that does nothing.
        kindMenu->SetEnabled(kindMenu->Count() > 0);
        kindMenu->SetAutoEnable(kindMenu->Count() > 0);
    }
}

bool OpenSubProjectsMenu::HandleProjectClicked(const platform::MenuItem& item) {
    const auto* entry = std::any_cast<Entry>(&item.Tag());
    if (!entry)
        return true;
    auto& projects = ProjectManager::Instance();
    if (!projects.CurrentProject())
        return true;
    // Copied: loading rebuilds the submenu and frees the item.
    const Entry chosen = *entry;
    if (const auto subProject = projects.SubProjectList().Find(chosen.Kind, chosen.Id)) {
        try {
            projects.LoadSubProject(subProject);
        } catch (const std::exception& e) {
            AppLog::Error(this, std::string("Could not open the sub-project: ") + e.what());
        }
    }
    return true;
}
