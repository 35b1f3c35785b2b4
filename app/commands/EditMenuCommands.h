#pragma once
// The Edit menu's commands. Undo, redo and the image commands act on what the photographer is
// editing: they are announced on the event bus under their item's caption, and the view that can
// carry one out listens for that text. The duplicates act on the album designer's selection; the
// others choose the image editor, change the album's size and move the user's own data in and
// out. Each handler answers whether it handled the command. Main thread only.
class App;
class EventManager;
class ProjectManager;

class EditMenuCommands {
public:
    // `app` asks for the image editor; `projects` and `bus` are the run's and outlive the
    // commands.
    EditMenuCommands(App& app, ProjectManager& projects, EventManager& bus)
        : mApp(app), mProjects(projects), mBus(bus) {}
    EditMenuCommands(const EditMenuCommands&) = delete;
    EditMenuCommands& operator=(const EditMenuCommands&) = delete;

    bool _EditUndo_Action();
    bool _EditRedo_Action();
    bool _EditImageExternally_Action();
    bool _EditChooseEditor_Action();
    bool _EditDuplicateSpread_Action();
    bool _EditDuplicateDZ_Action();
    bool _EditDeleteImage_Action();
    bool _EditAlbumSize_Action();
    bool _EditExportUserData_Action();
    bool _EditImportUserData_Action();

private:
    App& mApp;
    ProjectManager& mProjects;
    EventManager& mBus;
};
