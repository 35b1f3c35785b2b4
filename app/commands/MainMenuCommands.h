#pragma once
// The command objects of the main menu, one per menu (the Debug menu's only in builds made for
// debugging): made with the application object, in the menus' order, from the run's project
// manager, event bus and catalogue synchronisation, and bound to its menu bar under their item
// names (App::AddMenuHandlers). They live as long as the application object. Main thread only.
#include "app/commands/DebugMenuCommands.h"
#include "app/commands/EditMenuCommands.h"
#include "app/commands/FileMenuCommands.h"
#include "app/commands/HelpMenuCommands.h"
#include "app/commands/ImagesMenuCommands.h"
#include "app/commands/MyOrdersMenuCommands.h"
#include "app/commands/ViewMenuCommands.h"

class App;
class ProjectManager;

struct MainMenuCommands {
    MainMenuCommands(App& app, ProjectManager& projects);
    MainMenuCommands(const MainMenuCommands&) = delete;
    MainMenuCommands& operator=(const MainMenuCommands&) = delete;

    FileMenuCommands File;
    EditMenuCommands Edit;
    ImagesMenuCommands Images;
    ViewMenuCommands View;
    MyOrdersMenuCommands MyOrders;
    HelpMenuCommands Help;
#if ORVIX_DEBUG_OUTPUT
    DebugMenuCommands Debug;
#endif
};
