#pragma once
// The project manager over real project files in a private home, made fresh for each test with
// fresh settings, image groups, keywords, module state and undo history: an event bus whose
// project events are recorded, scripted dialogs, a clock the tests move, and a shell that records
// what the windows above the model would have shown. Any suite's fixture may stand on it.
#include "support/ProjectFileFixture.h"

#include "core/events/EventManager.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace projectfixtures {

class OpenProjectTest : public ProjectFileTest {
protected:
    OpenProjectTest() {
        ProjectModelServices::Register(
            [](PersistenceManager& engine) { return std::make_shared<ProjectItem>(engine); });
        for (const auto id :
             {EventIds::kProjectLoaded, EventIds::kProjectUnloading, EventIds::kProjectsChanged})
            bus.AddEventListener(
                EventListener(
                    id, [this](const std::shared_ptr<EventObject>& e) { Record(e); }, listener),
                false);
        auto& shell = Manager().Shell();
        shell.ShowProgress = [this](const std::string& text) {
            progress.push_back(text);
            ++openProgressWindows;
            return [this] { --openProgressWindows; };
        };
        shell.AddRecentFile = [this](const platform::FolderItem& file) {
            recentFiles.push_back(file.Name());
        };
        shell.StopImageFlagsTask = [this] { ++imageFlagStops; };
    }
    static ProjectManager& Manager() { return ProjectManager::Instance(); }

    platform::FolderItem FileIn(const std::string& name) const {
        return platform::FolderItem(Folder() / name);
    }

    // A new project made the open one through the manager.
    std::shared_ptr<Project> Create(const std::string& name) {
        Manager().AddProject(name, FileIn(name));
        return Manager().CurrentProject();
    }

    // An image record saved into the open project and added to its list.
    std::shared_ptr<Image> AddSavedImage(const std::string& fileName) {
        auto image =
            std::make_shared<Image>(PersistenceManager::Instance(), Photo(40, 30), fileName,
                                    "/photos/" + fileName, Date::FromSQLDateTimeUtc("2024-05-01 10:00:00"));
        image->Save(SaveFlags::None);
        Manager().ImageRecords().AddImage(image);
        return image;
    }

    // `count` records of `photo`, "IMG_1000.jpg" on, without a capture time (scans, screenshots),
    // saved into the open project in one transaction and added to its list.
    void AddSavedPhotos(int count, const std::shared_ptr<platform::Picture>& photo) {
        std::optional<DatabaseTransaction> transaction;
        for (int i = 0; i < count; ++i) {
            const std::string name = "IMG_" + std::to_string(1000 + i) + ".jpg";
            auto image = std::make_shared<Image>(PersistenceManager::Instance(), photo, name,
                                                 "/photos/" + name, std::nullopt);
            if (!transaction)
                transaction.emplace(*image);
            image->Save(transaction->Database(), false);
            Manager().ImageRecords().AddImage(image);
        }
        if (transaction)
            transaction->Commit();
    }

    void Record(const std::shared_ptr<EventObject>& e) {
        std::string text = EventIdText(e->EventType);
        std::shared_ptr<Project> project;
        if (const auto loaded = std::dynamic_pointer_cast<ProjectLoadedEvent>(e))
            project = loaded->Project;
        else if (const auto unloading = std::dynamic_pointer_cast<ProjectUnloadingEvent>(e))
            project = unloading->Project;
        else if (const auto changed = std::dynamic_pointer_cast<ProjectsChangedEvent>(e)) {
            project = changed->Item;
            text += changed->ChangeType == GlobalDefs::EnumChangeType::Added ? " Added" : " Removed";
        }
        events.push_back(text + " " + (project ? project->Name : "none"));
    }

    testsupport::TimerPump pump;
    testsupport::ScopedDialogs dialogs;
    EventManager bus;
    testsupport::FreshSingletons singletons;
    std::shared_ptr<int> listener = std::make_shared<int>(0);
    std::vector<std::string> events;
    std::vector<std::string> progress;
    int openProgressWindows = 0;
    std::vector<std::string> recentFiles;
    int imageFlagStops = 0;
};

} // namespace projectfixtures
