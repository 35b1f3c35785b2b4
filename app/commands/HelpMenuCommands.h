#pragma once
// The Help menu's commands: the tutorials and support pages, the about box, the update check,
// bringing the print-size library up to date, and logging out. Each handler answers whether it
// handled the command. Main thread only.
class DataSyncManager;

class HelpMenuCommands {
public:
    inline static constexpr const char* kLoggedOut = "You are logged out of your Orvix account.";

    // `sync` is the run's and outlives the commands.
    explicit HelpMenuCommands(DataSyncManager& sync) : mSync(sync) {}
    HelpMenuCommands(const HelpMenuCommands&) = delete;
    HelpMenuCommands& operator=(const HelpMenuCommands&) = delete;

    bool _HelpTutorials_Action();
    bool _HelpAbout_Action();
    bool _HelpContactSupport_Action();
    bool _HelpCheckforUpdates_Action();
    bool _HelpSyncPrintSizes_Action();
    bool _HelpLogOut_Action();

private:
    DataSyncManager& mSync;
    // One about box at a time: the command does nothing while it is open.
    bool mShowingAbout = false;
};
