#pragma once
// The application object with its menu bar built and bound, as start-up leaves it, in a
// temporary home; and listeners on the event bus standing in for the views.
#include "app/App.h"
#include "app/commands/EditMenuCommands.h"
#include "app/commands/HelpMenuCommands.h"
#include "app/commands/ImagesMenuCommands.h"
#include "app/commands/MyOrdersMenuCommands.h"
#include "app/commands/ViewMenuCommands.h"
#include "app/mainwindow/MainMenuBar.h"
#include "core/events/EventListener.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class MenuTest : public testsupport::AppTest {
protected:
    MenuTest() {
        MainMenuBar::Reset();
        app.Register();
        app.SetMenuBar(MainMenuBar::Instance());
        app.AddMenuHandlers();
    }
    ~MenuTest() override {
        Projects().SetCurrentSubproject(nullptr);
        Projects().SetCurrentProject(std::shared_ptr<Project>());
        MainMenuBar::Reset();
    }

    static ProjectManager& Projects() { return ProjectManager::Instance(); }
    // A project record in the application's databases, not loaded from a file.
    void OpenProject() {
        DatabaseManager::Instance();
        Projects().SetCurrentProject(std::make_shared<Project>(PersistenceManager::Instance()));
    }
    void OpenSubProject(GlobalDefs::EnumSubProjects kind) {
        Projects().SetCurrentSubproject(
            std::make_shared<ProjectItem>(PersistenceManager::Instance(), kind, "Spring"));
    }
    std::shared_ptr<platform::MenuItem> Item(const std::string& name) const {
        return app.MenuBar()->Find(name);
    }

    // A view listening for the id; the registration dies with the returned object.
    std::shared_ptr<int> Listen(EventId id, std::vector<std::shared_ptr<EventObject>>* heard = nullptr) {
        auto view = std::make_shared<int>(0);
        app.EventManager().AddEventListener(EventListener(
                                                id,
                                                [heard](const std::shared_ptr<EventObject>& e) {
                                                    if (heard)
                                                        heard->push_back(e);
                                                },
                                                view),
                                            false);
        return view;
    }

    // Commands the tests run without the menu bar, made on the run's services as the application
    // makes its own.
    EditMenuCommands editCommands{app, Projects(), app.EventManager()};
    ImagesMenuCommands imagesCommands{Projects(), app.EventManager()};
    ViewMenuCommands viewCommands{app, app.EventManager()};
    MyOrdersMenuCommands myOrdersCommands{app, Projects()};
    HelpMenuCommands helpCommands{app.DataSyncManager()};
};
