#pragma once
// The File menu's commands: opening a project, making a project or a sub-project of one of the
// four kinds, saving, and quitting. A new sub-project is not made here: the request is announced
// on the event bus, where the top bar takes it up. Each handler answers whether it handled the
// command. Main thread only.
class App;
class EventManager;
class ProjectManager;

class FileMenuCommands {
public:
    // `app` closes the extra windows; `projects` and `bus` are the run's and outlive the commands.
    FileMenuCommands(App& app, ProjectManager& projects, EventManager& bus)
        : mApp(app), mProjects(projects), mBus(bus) {}
    FileMenuCommands(const FileMenuCommands&) = delete;
    FileMenuCommands& operator=(const FileMenuCommands&) = delete;

    bool _FileOpen_Action();
    bool _FileNewProject_Action();
    bool _FileNewAlbumBuilder_Action();
    bool _FileNewImageBrander_Action();
    bool _FileNewBlogCollage_Action();
    bool _FileNewGalleryZudodadu_Action();
    bool _FileSaveProject_Action();
    bool _FileQuit_Action();

private:
    App& mApp;
    ProjectManager& mProjects;
    EventManager& mBus;
};
