#pragma once
// The View menu's commands: the stored display switches, the guides of the view in front, and
// the dashboard. Each handler answers whether it handled the command. Main thread only.
class App;
class EventManager;

class ViewMenuCommands {
public:
    // `app` keeps the sizes switch and the dashboard; `bus` is the run's and outlives the
    // commands.
    ViewMenuCommands(App& app, EventManager& bus) : mApp(app), mBus(bus) {}
    ViewMenuCommands(const ViewMenuCommands&) = delete;
    ViewMenuCommands& operator=(const ViewMenuCommands&) = delete;

    bool _ViewFileNames_Action();
    bool _ViewWarnings_Action();
    bool _ViewGuides_Action();
    bool _ViewSizes_Action();
    bool _ViewShowDashboard_Action();

private:
    App& mApp;
    EventManager& mBus;
};
