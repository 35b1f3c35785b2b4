#include "app/commands/MainMenuCommands.h"

#include "app/App.h"

MainMenuCommands::MainMenuCommands(App& app, ProjectManager& projects)
    : File(app, projects, app.EventManager()), Edit(app, projects, app.EventManager()),
      Images(projects, app.EventManager()), View(app, app.EventManager()), MyOrders(app, projects),
      Help(app.DataSyncManager()) {}
